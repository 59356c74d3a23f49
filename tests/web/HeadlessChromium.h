#pragma once
// A headless Chromium driven through its DevTools pipe, for browser tests of exported pages: key
// presses, committed text, touches, pen and mouse reach the page as a user's would (the browser's
// own default actions included), scripts run in it, and it prints itself to PDF. Every wait has a
// limit, so a page that never answers fails the test instead of hanging it.
#include <QByteArray>
#include <QImage>
#include <QJsonObject>
#include <QJsonValue>
#include <QPointF>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <map>
#include <vector>

class HeadlessChromium {
 public:
  // Whether a Chromium is installed to run the tests with.
  static bool Available();

  // A new browser with its own profile folder and one empty tab of the viewport's size in CSS
  // pixels; mobile lays the page out as a phone does (the page's viewport rule applies), and a
  // screen holds scale device pixels a CSS pixel each way.
  HeadlessChromium(const QString& profileFolder, int width, int height, bool mobile = false, double scale = 1);
  ~HeadlessChromium();
  HeadlessChromium(const HeadlessChromium&) = delete;
  HeadlessChromium& operator=(const HeadlessChromium&) = delete;

  bool Started() const { return !mSession.isEmpty(); }
  void Open(const QUrl& url);
  // The value of a script expression; a promise is awaited. A script error fails the test.
  QJsonValue Evaluate(const QString& expression);
  // Waits until the expression is true in the page.
  bool WaitFor(const QString& condition);

  // One key: a named key ("Backspace", "Tab", "Enter", "Escape", "Delete", "Space", the four
  // "Arrow..." keys), optionally after "Shift+", or a single character typed with its text.
  void Press(const QString& key);
  // Each character of the text as one key press.
  void Type(const QString& text);
  // Text as an input method commits it, without key events.
  void InsertText(const QString& text);
  // A finger put down at the first point, moved through the others and lifted at the last.
  void Touch(const std::vector<QPointF>& path);
  // The same with a pen, or a mouse with its left button.
  void Pen(const std::vector<QPointF>& path);
  void Click(const QPointF& at);
  QByteArray PrintToPdf();
  // The addresses the page asked for since it was opened that did not load, or that a web server
  // answered with an error status, each with the browser's reason or the status.
  QStringList FailedRequests();
  // The viewport as the screen shows it, in device pixels.
  QImage Screenshot();
  // What axe-core, the accessibility checker, finds wrong with the page, each rule it fails of the
  // given impacts as "rule (impact): the elements"; one line saying so when the checker is not
  // installed.
  QStringList AccessibilityViolations(const QStringList& impacts);
  // Any other command of the DevTools protocol to the page (the accessibility tree, the network's
  // conditions), with its answer.
  QJsonObject Command(const QString& method, const QJsonObject& params = {}) { return Call(method, params); }

 private:
  QJsonObject Call(const QString& method, const QJsonObject& params = {}, bool inPage = true);
  void Drag(const std::vector<QPointF>& path, const QString& pointerType);
  void Event(const QJsonObject& event);
  void Key(const QString& type, const QString& key, const QString& code, int keyCode, const QString& text,
           int modifiers);

  QProcess mProcess;
  int mToBrowser = -1;
  int mFromBrowser = -1;
  QByteArray mReceived;
  int mNextId = 1;
  QString mSession;
  std::map<QString, QString> mRequests;  // address by request
  QStringList mFailed;
};
