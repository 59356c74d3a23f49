#pragma once
// "Puzzle Making Status": the progress window of one puzzle-making run. The controller writes
// its texts and progress; its two buttons end the run early through the controller's Cancel.
#include "making/StatusWindowLogic.h"

#include <QDialog>

#include <cstdint>

class ProgressWheel;
class PuzzleMakingWindow;
class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QToolButton;

class PuzzleMakingStatusWindow : public QDialog {
  Q_OBJECT

 public:
  // Builds the window for the document window's run, shows it and applies the remembered
  // state of the details.
  explicit PuzzleMakingStatusWindow(PuzzleMakingWindow& mainWindow);

  QLabel* MissingWdz() const { return mMissingWdz; }
  QProgressBar* Progress() const { return mProgress; }
  QPushButton* CancelButton() const { return mCancelButton; }
  QLabel* BestMatch() const { return mBestMatch; }
  QToolButton* DiscloseDetails() const { return mDiscloseDetails; }
  QLabel* ElapsedTimeText() const { return mElapsedTimeText; }
  QLabel* TimeLeftText() const { return mTimeLeftText; }
  QLabel* CurrentMatchText() const { return mCurrentMatchText; }
  QLabel* StaticText2() const { return mStaticText2; }
  QCheckBox* BuildPuzzlePreview() const { return mBuildPuzzlePreview; }
  ProgressWheel* ProgressWheel1() const { return mProgressWheel1; }
  QPushButton* CancelUsePrevious() const { return mCancelUsePrevious; }

  // Refreshes the elapsed and remaining time from the run's start, the end of its preparation
  // (both in ticks) and the progress just shown.
  void UpdateTimingInfo(int32_t startTicks, int32_t prepEndTicks, int32_t progress);

  // The state of the disclosure triangle, shared by every status window until the program quits.
  static bool GetDiscloseDetails();
  static void SetDiscloseDetails(bool open);

  // Escape: the window's cancel button, which keeps the best match.
  void reject() override;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void CreateControls();
  void Event_Open();
  void AddMenuHandlers();
  void SizeWindow();
  void Cancel(int32_t strategy);
  void CancelButton_Action() { Cancel(0); }
  void CancelUsePrevious_Action() { Cancel(-1); }
  void DiscloseDetails_Action(bool open);
  void BuildPuzzlePreview_Action(bool checked);

  StatusWindowTiming mTiming;
  PuzzleMakingWindow& mMainWindow;

  QLabel* mBestMatch = nullptr;
  QLabel* mTimeLeftText = nullptr;
  QProgressBar* mProgress = nullptr;
  ProgressWheel* mProgressWheel1 = nullptr;
  QCheckBox* mBuildPuzzlePreview = nullptr;
  QPushButton* mCancelUsePrevious = nullptr;
  QPushButton* mCancelButton = nullptr;
  QToolButton* mDiscloseDetails = nullptr;
  QLabel* mElapsedTimeText = nullptr;
  QLabel* mCurrentMatchText = nullptr;
  QLabel* mStaticText2 = nullptr;
  QLabel* mMissingWdz = nullptr;
};
