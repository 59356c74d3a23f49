#pragma once
// The window shown after a web export from the export window has worked: which folder was
// written and which page to link to, a box that turns the window off for later exports, and the
// help page about web export.
#include "web/WebExportResult.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

class WLMLiveHelp : public QDialog {
  Q_OBJECT

 public:
  explicit WLMLiveHelp(const WebExportResult& results, QWidget* parent = nullptr);

  QLabel* StepByStepText() const { return mStepByStepText; }
  QCheckBox* CheckBox1() const { return mCheckBox1; }
  QPushButton* PushButton1() const { return mPushButton1; }
  QPushButton* PushButton2() const { return mPushButton2; }

  // The address "More Help..." opens.
  static QUrl HelpPageUrl();

 private:
  void CheckBox1_Action();
  void PushButton1_Action();
  void PushButton2_Action();
  void Event_Open();

  WebExportResult mFlashExportResults;
  QLabel* mStepByStepText;
  QCheckBox* mCheckBox1;
  QPushButton* mPushButton1;
  QPushButton* mPushButton2;
};
