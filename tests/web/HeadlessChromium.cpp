/*
 * Drives a headless Chromium over two pipes with the JSON messages of its DevTools protocol. The
 * constructor starts the browser, attaches to a blank page and keeps the session id that Call adds
 * to messages for that page. Call is the one way in and out: it sends a command, blocks until the
 * answer with the same id arrives and hands events met on the way to Event, which collects failed
 * requests. Navigation, script, input and capture methods are built on it. Errors become test
 * failures and an empty result, so a test goes on after them.
 */
#include "tests/web/HeadlessChromium.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace {

// Searches the executable path afresh on each call and gives an empty string when the browser is
// not installed, which is what Available tests.
QString Browser() { return QStandardPaths::findExecutable(QStringLiteral("chromium")); }

// Long enough for a loaded machine; a page that takes longer is broken.
constexpr int kAnswerLimitMs = 60000;

// One key that Press knows by name. The text is what the key types; an empty one marks a key that
// types nothing and changes the kind of key event sent.
struct NamedKey {
  const char* name;
  const char* key;
  int keyCode;
  const char* text;
};
constexpr NamedKey kNamedKeys[] = {
    {"Backspace", "Backspace", 8, ""}, {"Tab", "Tab", 9, ""},
    {"Enter", "Enter", 13, "\r"},      {"Escape", "Escape", 27, ""},
    {"Space", " ", 32, " "},           {"ArrowLeft", "ArrowLeft", 37, ""},
    {"ArrowUp", "ArrowUp", 38, ""},    {"ArrowRight", "ArrowRight", 39, ""},
    {"ArrowDown", "ArrowDown", 40, ""}, {"Delete", "Delete", 46, ""},
};
// The bit for Shift in the modifiers mask of the protocol's input events.
constexpr int kShift = 8;

}  // namespace

bool HeadlessChromium::Available() { return !Browser().isEmpty(); }

// An early return leaves mSession empty. The steps depend on each other: the process has to run
// before a page can be created, and the page settings need its session.
HeadlessChromium::HeadlessChromium(const QString& profileFolder, int width, int height, bool mobile,
                                   double scale) {
  // The browser reads commands on its descriptor 3 and answers on 4.
  int toBrowser[2];
  int fromBrowser[2];
  // Close-on-exec keeps these original descriptors out of started programs. The copies that dup2
  // makes on 3 and 4 do not inherit the flag, so the browser still gets them.
  if (pipe2(toBrowser, O_CLOEXEC) != 0 || pipe2(fromBrowser, O_CLOEXEC) != 0) return;
  mToBrowser = toBrowser[1];
  mFromBrowser = fromBrowser[0];
  const int childReads = toBrowser[0];
  const int childWrites = fromBrowser[1];
  // Runs in the child between fork and exec, where just simple system calls are allowed. The
  // descriptors are captured by value.
  mProcess.setChildProcessModifier([childReads, childWrites] {
    // Copies above 3 and 4 first, so neither end can be overwritten by the other's move.
    const int reads = fcntl(childReads, F_DUPFD, 10);
    const int writes = fcntl(childWrites, F_DUPFD, 10);
    dup2(reads, 3);
    dup2(writes, 4);
  });
  mProcess.setStandardOutputFile(QProcess::nullDevice());
  mProcess.setStandardErrorFile(QProcess::nullDevice());
  mProcess.start(Browser(), {"--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
                             "--disable-background-networking", "--disable-component-update", "--disable-sync",
                             "--allow-file-access-from-files", "--remote-debugging-pipe",
                             "--user-data-dir=" + profileFolder,
                             QStringLiteral("--window-size=%1,%2").arg(width).arg(height), "about:blank"});
  // The child has its own copies by now. If this process kept the writing end open, a read would
  // not report the end of the stream after the browser exits, and Call would wait for its full
  // limit instead.
  close(childReads);
  close(childWrites);
  if (!mProcess.waitForStarted()) return;

  // Sent without a session, because there is none yet and the command is meant for the browser as
  // a whole.
  const QJsonObject created = Call("Target.createTarget", {{"url", "about:blank"}}, false);
  // Flattened sessions let page messages use the same pipe with a sessionId beside the method,
  // which is the form Call writes.
  const QJsonObject attached =
      Call("Target.attachToTarget", {{"targetId", created["targetId"]}, {"flatten", true}}, false);
  mSession = attached["sessionId"].toString();
  if (mSession.isEmpty()) return;
  // Lets the page behave as focused although the headless window never receives real focus.
  Call("Emulation.setFocusEmulationEnabled", {{"enabled", true}});
  Call("Emulation.setDeviceMetricsOverride",
       {{"width", width}, {"height", height}, {"deviceScaleFactor", scale}, {"mobile", mobile}});
  Call("Emulation.setTouchEmulationEnabled", {{"enabled", true}, {"maxTouchPoints", 1}});
  // Without this the browser sends no network events, and Event would have nothing to collect.
  Call("Network.enable");
}

// Asks the browser to quit, then waits up to the limit before killing it. The second wait collects
// a killed process. The reading end is closed last, so the browser can still write while it shuts
// down.
HeadlessChromium::~HeadlessChromium() {
  if (mToBrowser >= 0) {
    Call("Browser.close", {}, false);
    close(mToBrowser);
  }
  if (!mProcess.waitForFinished(kAnswerLimitMs)) mProcess.kill();
  mProcess.waitForFinished();
  if (mFromBrowser >= 0) close(mFromBrowser);
}

// Returns the "result" object of the answer, or an empty object after adding a test failure. With
// inPage false the message goes to the browser instead of the page.
QJsonObject HeadlessChromium::Call(const QString& method, const QJsonObject& params, bool inPage) {
  const int id = mNextId++;
  QJsonObject message{{"id", id}, {"method", method}, {"params", params}};
  if (inPage) message["sessionId"] = mSession;
  // A zero byte ends each message on the pipe. It cannot occur inside one, since JSON escapes
  // control characters.
  const QByteArray bytes = QJsonDocument(message).toJson(QJsonDocument::Compact) + '\0';
  for (qsizetype sent = 0; sent < bytes.size();) {
    // A pipe may accept just part of a long message, such as a whole script, so the loop goes on
    // from the first unsent byte.
    const ssize_t n = write(mToBrowser, bytes.constData() + sent, size_t(bytes.size() - sent));
    if (n <= 0) {
      ADD_FAILURE() << "the browser stopped reading at " << method.toStdString();
      return {};
    }
    sent += n;
  }
  // Events arrive between the answers; only the answer to this call matters here.
  const QDeadlineTimer deadline(kAnswerLimitMs);
  // The deadline covers the whole call, so a steady flow of events cannot extend the wait.
  for (;;) {
    // One read can bring several messages or a piece of one. From "A\0B\0C" the first two are
    // handled, while C stays in mReceived until its end arrives. Messages behind the awaited
    // answer stay there for the next call.
    for (qsizetype end; (end = mReceived.indexOf('\0')) >= 0;) {
      const QJsonObject answer = QJsonDocument::fromJson(mReceived.left(end)).object();
      mReceived.remove(0, end + 1);
      if (answer.contains("method")) Event(answer);
      // Skips events and also late answers to earlier calls that gave up waiting.
      if (answer["id"].toInt() != id) continue;
      if (answer.contains("error"))
        ADD_FAILURE() << method.toStdString() << ": "
                      << QJsonDocument(answer["error"].toObject()).toJson().toStdString();
      return answer["result"].toObject();
    }
    pollfd readable{mFromBrowser, POLLIN, 0};
    // After the deadline the remaining time is 0, so poll returns at once and the call ends with a
    // failure.
    if (poll(&readable, 1, int(deadline.remainingTime())) <= 0) {
      ADD_FAILURE() << "no answer from the browser to " << method.toStdString();
      return {};
    }
    char buffer[65536];
    const ssize_t n = read(mFromBrowser, buffer, sizeof buffer);
    if (n <= 0) {
      ADD_FAILURE() << "the browser went away during " << method.toStdString();
      return {};
    }
    mReceived.append(buffer, n);
  }
}

void HeadlessChromium::Event(const QJsonObject& event) {
  const QJsonObject params = event["params"].toObject();
  const QString request = params["requestId"].toString();
  // Later events identify a request by id alone, so its address is remembered here for the failure
  // texts.
  if (event["method"] == "Network.requestWillBeSent") mRequests[request] = params["request"].toObject()["url"].toString();
  if (event["method"] == "Network.loadingFailed") mFailed << mRequests[request] + " (" + params["errorText"].toString() + ")";
  // A web server answers a file it does not have with an error status, not a failed load.
  if (event["method"] == "Network.responseReceived") {
    const int status = params["response"].toObject()["status"].toInt();
    if (status >= 400) mFailed << mRequests[request] + QStringLiteral(" (status %1)").arg(status);
  }
}

// The lists are cleared before navigating, so failures found later belong to the new page. The
// answer does not mean that loading has finished; use WaitFor for a condition on the page.
void HeadlessChromium::Open(const QUrl& url) {
  mRequests.clear();
  mFailed.clear();
  Call("Page.navigate", {{"url", url.toString()}});
}

QStringList HeadlessChromium::FailedRequests() {
  // The events of the page so far arrive before the answer to a call made after them.
  Evaluate("0");
  return mFailed;
}

// A promise is awaited and its settled value returned, copied as JSON. The script runs as if
// started by a user gesture, which some browser features require. An exception adds a test
// failure.
QJsonValue HeadlessChromium::Evaluate(const QString& expression) {
  const QJsonObject result = Call("Runtime.evaluate", {{"expression", expression},
                                                      {"awaitPromise", true},
                                                      {"returnByValue", true},
                                                      {"userGesture", true}});
  if (result.contains("exceptionDetails"))
    ADD_FAILURE() << expression.left(200).toStdString() << "\n"
                  << QJsonDocument(result["exceptionDetails"].toObject()).toJson().toStdString();
  return result["result"].toObject()["value"];
}

// The condition is pasted into an if, so it has to be a JavaScript expression. On a timeout Call
// has already added a failure and the empty result turns into false.
bool HeadlessChromium::WaitFor(const QString& condition) {
  // Polled from inside the page at its own frame rate; the call limit bounds the wait.
  return Evaluate("new Promise(function (done) { (function poll() { if (" + condition +
                  ") done(true); else requestAnimationFrame(poll); })(); })")
      .toBool();
}

void HeadlessChromium::Key(const QString& type, const QString& key, const QString& code, int keyCode,
                           const QString& text, int modifiers) {
  QJsonObject params{{"type", type},
                     {"key", key},
                     {"code", code},
                     {"windowsVirtualKeyCode", keyCode},
                     {"nativeVirtualKeyCode", keyCode},
                     {"modifiers", modifiers}};
  // A key that types nothing is sent without text fields.
  if (!text.isEmpty()) {
    params["text"] = text;
    params["unmodifiedText"] = text;
  }
  Call("Input.dispatchKeyEvent", params);
}

// Accepts a name from kNamedKeys or a character, either with "Shift+" in front: "Shift+Tab"
// becomes "Tab" with modifiers 8.
void HeadlessChromium::Press(const QString& key) {
  QString name = key;
  int modifiers = 0;
  if (name.startsWith("Shift+")) {
    modifiers = kShift;
    name = name.mid(6);
  }
  for (const NamedKey& named : kNamedKeys) {
    if (name != QLatin1String(named.name)) continue;
    const QString text = QString::fromLatin1(named.text);
    // Space is the row whose key, a blank, differs from its physical code, so the code is set
    // separately.
    const QString code = name == "Space" ? QStringLiteral("Space") : QString::fromLatin1(named.key);
    Key(text.isEmpty() ? "rawKeyDown" : "keyDown", named.key, code, named.keyCode, text, modifiers);
    Key("keyUp", named.key, code, named.keyCode, {}, modifiers);
    return;
  }
  const QChar first = name.isEmpty() ? QChar() : name.front();
  // ASCII letters and digits use their upper-case character code, so "a" gives 65 and "7" gives
  // 55. Other characters are sent with code 0 and are carried by their text.
  const int keyCode = first.isLetterOrNumber() && first.unicode() < 128 ? first.toUpper().unicode() : 0;
  Key("keyDown", name, {}, keyCode, name, modifiers);
  Key("keyUp", name, {}, keyCode, {}, modifiers);
}

// Characters outside the basic plane take two UTF-16 units and are pressed as one key. For such a
// pair at index 1, length is 2 and the loop goes on at index 3.
void HeadlessChromium::Type(const QString& text) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
    Press(text.mid(i, length));
    i += length - 1;
  }
}

// Puts the text into the focused element without key events, unlike Type.
void HeadlessChromium::InsertText(const QString& text) {
  Call("Input.insertText", {{"text", text}});
}

// The path needs at least one point. The first move repeats the starting point, and the end
// carries an empty list because no finger is left on the screen.
void HeadlessChromium::Touch(const std::vector<QPointF>& path) {
  auto point = [](const QPointF& at) { return QJsonArray{QJsonObject{{"x", at.x()}, {"y", at.y()}}}; };
  Call("Input.dispatchTouchEvent", {{"type", "touchStart"}, {"touchPoints", point(path.front())}});
  for (const QPointF& at : path) Call("Input.dispatchTouchEvent", {{"type", "touchMove"}, {"touchPoints", point(at)}});
  Call("Input.dispatchTouchEvent", {{"type", "touchEnd"}, {"touchPoints", QJsonArray()}});
}

// The path must not be empty. The left button counts as held (1) from the press through the moves
// and as released (0) at the end.
void HeadlessChromium::Drag(const std::vector<QPointF>& path, const QString& pointerType) {
  auto event = [&](const char* type, const QPointF& at, int buttons) {
    Call("Input.dispatchMouseEvent", {{"type", type},
                                      {"x", at.x()},
                                      {"y", at.y()},
                                      {"button", "left"},
                                      {"buttons", buttons},
                                      {"clickCount", 1},
                                      {"pointerType", pointerType}});
  };
  event("mousePressed", path.front(), 1);
  for (const QPointF& at : path) event("mouseMoved", at, 1);
  event("mouseReleased", path.back(), 0);
}

void HeadlessChromium::Pen(const std::vector<QPointF>& path) { Drag(path, "pen"); }

// A path of one point gives a press, a move and a release at the same place.
void HeadlessChromium::Click(const QPointF& at) { Drag({at}, "mouse"); }

QByteArray HeadlessChromium::PrintToPdf() {
  return QByteArray::fromBase64(Call("Page.printToPDF")["data"].toString().toLatin1());
}

// The picture arrives as base64 text; if the call failed, the result is a null image.
QImage HeadlessChromium::Screenshot() {
  const QByteArray png = QByteArray::fromBase64(Call("Page.captureScreenshot", {{"format", "png"}})["data"].toString().toLatin1());
  return QImage::fromData(png, "PNG");
}

// Loads the checker into the current page, runs it and returns one line for each violation whose
// impact is in impacts. A missing checker is returned as an entry too, so a test that expects an
// empty list fails instead of passing unchecked.
QStringList HeadlessChromium::AccessibilityViolations(const QStringList& impacts) {
  QFile checker(QStringLiteral(WL_NPM_MODULES "/axe-core/axe.min.js"));
  if (!checker.open(QIODevice::ReadOnly)) return {QStringLiteral("axe-core is not installed: run scripts/install-deps.sh")};
  Evaluate(QString::fromUtf8(checker.readAll()));
  const QJsonArray found =
      QJsonDocument::fromJson(
          Evaluate("axe.run(document, {resultTypes: ['violations']}).then(function (r) { return JSON.stringify("
                   "r.violations.map(function (v) { return [v.id, v.impact, v.nodes.slice(0, 4).map(function (n) {"
                   " return n.target.join(' '); }).join(', ')]; })); })")
              .toString()
              .toUtf8())
          .array();
  QStringList violations;
  for (const QJsonValue& v : found) {
    const QJsonArray rule = v.toArray();
    if (impacts.contains(rule[1].toString()))
      violations << rule[0].toString() + " (" + rule[1].toString() + "): " + rule[2].toString();
  }
  return violations;
}
