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

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void QuillmereLinkText_MouseDown();

  QLabel* mAppNameLabel = nullptr;
  QLabel* mVersionLabel = nullptr;
  QLabel* mContactText = nullptr;
  ActionText* mQuillmereLinkText = nullptr;
  QLabel* mCredits = nullptr;
};
