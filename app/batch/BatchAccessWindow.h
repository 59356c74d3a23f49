#pragma once
// The "Batch Services Access" window, the way into the two client batch modes: the pass code
// typed decides which mode Setup Batch starts; the second mode's code also shows the row of
// the puzzle completion URL. One window at most, made by its accessor on first use.
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

class BatchAccessWindow : public QWidget {
  Q_OBJECT

 public:
  // The existing window, or a new one with its settings read anew; the caller shows it.
  static BatchAccessWindow& Shared();
  // The open window, or null.
  static BatchAccessWindow* Existing();
  ~BatchAccessWindow() override;

  QLabel* StaticText1() const { return mStaticText1; }
  QLineEdit* PassCodeField() const { return mPassCodeField; }
  QLabel* PuzzleCompLabel() const { return mPuzzleCompLabel; }
  QLineEdit* PuzzleCompletionURLField() const { return mPuzzleCompletionURLField; }
  QPushButton* SetupBatchButton() const { return mSetupBatchButton; }

  void PassCodeField_TextChange();
  // Starts the mode of the typed code and returns when its run has ended, or says
  // "Invalid PassCode".
  void SetupBatchButton_Action();
  void SetupBatchButton_Open();

 private:
  BatchAccessWindow();
  void Layout();
  void CreateControls();
  // The field holds the first mode's code.
  bool IsTolvanneCode() const;
  // The field holds the second mode's code (or its pre-filled stand-in) and not the first's.
  bool IsQuorvelCode() const;

  QLabel* mStaticText1 = nullptr;
  QLineEdit* mPassCodeField = nullptr;
  QLabel* mPuzzleCompLabel = nullptr;
  QLineEdit* mPuzzleCompletionURLField = nullptr;
  QPushButton* mSetupBatchButton = nullptr;
  // The pass-code field was filled for the login user: it counts as the second mode's code
  // until it is edited (only the code's digest is stored, never the code).
  bool mPrefilled = false;
};
