#pragma once
// The About window: product name and version, the product picture, the maker's logo, the support
// and download contacts with a web link, and the credits. Each About command opens another one.
#include <QWidget>

class ActionText;
class QLabel;

class AboutBox : public QWidget {
  Q_OBJECT

 public:
  explicit AboutBox(QWidget* parent = nullptr);

  QLabel* AppNameLabel() const { return mAppNameLabel; }
  QLabel* VersionLabel() const { return mVersionLabel; }
  QLabel* ContactText() const { return mContactText; }
  ActionText* QuillmereLinkText() const { return mQuillmereLinkText; }
  QLabel* CreditsLabel() const { return mCredits; }
  // The hidden batch area over the product picture.
  QWidget* BatchCanvas() const { return mBatchCanvas; }
  // Released after a press on the batch area: with Option (Alt) held and Shift not, the About
  // window closes and the batch access window comes to the front.
  void BatchCanvas_MouseUp();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void QuillmereLinkText_MouseDown();

  QLabel* mAppNameLabel = nullptr;
  QLabel* mVersionLabel = nullptr;
  QLabel* mContactText = nullptr;
  ActionText* mQuillmereLinkText = nullptr;
  QLabel* mCredits = nullptr;
  QWidget* mBatchCanvas = nullptr;
};
