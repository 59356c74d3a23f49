#pragma once
// The print window: a sheet on a document window that asks whether to print the puzzle or its
// answer key, then prints through the page routines with a copy of the document's settings, so
// printing never changes the document.
#include "shell/UberWindow.h"

class MainWindow;
class QPushButton;
class QRadioButton;

namespace Exchange {

class PrintDialog : public UberWindow {
  Q_OBJECT

 public:
  explicit PrintDialog(MainWindow& window);

  QRadioButton* POption() const { return mPOption; }
  QRadioButton* POptionAnswers() const { return mPOptionAnswers; }
  QPushButton* PrintButton() const { return mPrintButton; }
  QPushButton* DontPrintButton() const { return mDontPrintButton; }

  // Prints the document with the answers shown or not, then closes; a failure is reported and
  // the window stays.
  void Print(bool showAnswers);

 private:
  void PrintButton_Action();
  void DontPrintButton_Action();

  MainWindow& mMainWindow;
  QRadioButton* mPOption;
  QRadioButton* mPOptionAnswers;
  QPushButton* mPrintButton;
  QPushButton* mDontPrintButton;
};

}  // namespace Exchange
