#pragma once
// The small floating "Puzzle Info" window: a document's file name, grid size, placed clues and
// density. There is at most one; it holds no document data, document windows fill its texts.
#include <QWidget>

#include <array>

class QLabel;

class PuzzleInfoWindow : public QWidget {
  Q_OBJECT

 public:
  // The open window, or null while none is open.
  static PuzzleInfoWindow* Current();
  // The Puzzle Info command: the open window, or a new one at the default placement, filled from
  // the frontmost document window and shown.
  static PuzzleInfoWindow& ShowPuzzleInfo();

  QLabel& PuzzleTitleText() { return *mPuzzleTitleText; }
  QLabel& WidthText() { return *mWidthText; }
  QLabel& HeightText() { return *mHeightText; }
  QLabel& WordFitText() { return *mWordFitText; }
  QLabel& DensityText() { return *mDensityText; }
  // One of the five captions on the left, 0 to 4.
  QLabel& aLabel(int index) { return *mLabels.at(static_cast<size_t>(index)); }

  // Has the frontmost document window fill the texts; with none they stay as they are.
  void UpdateStats();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  PuzzleInfoWindow();
  // The top of a text line, counted from 0.
  int Top(int line) const;
  // The value texts take the width the captions leave.
  void LayOutValues();

  int mLineHeight = 0;
  int mLabelWidth = 0;

  std::array<QLabel*, 5> mLabels{};
  QLabel* mPuzzleTitleText = nullptr;
  QLabel* mWidthText = nullptr;
  QLabel* mHeightText = nullptr;
  QLabel* mWordFitText = nullptr;
  QLabel* mDensityText = nullptr;
};
