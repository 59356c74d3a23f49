#pragma once
// A document window for model tests: it owns a puzzle state, prepares answers in upper case
// without blanks, and records what the model asks of the window and its editor pane.
#include "model/ClueEditorPane.h"
#include "model/PuzzleState.h"
#include "model/PuzzleWindow.h"
#include "model/TextObject.h"
#include "QtPrinters.h"
#include "core/xString.h"

#include <QStringList>
#include <QWidget>

#include <memory>

// The combining-mark table every xString needs: the acute accent and the diaeresis.
inline void InitTestCombiningMarks() {
  xString::InitCombiningMarks("769\r776\r", false);
}

class RecordingField : public TextObject {
public:
  QString GetText(int) override { return QString(); }
  void SetText(const QString&, int, bool) override {}
  void ShowWordContext(const QString& word, int position, int which) override {
    shown << QStringLiteral("%1@%2/%3").arg(word).arg(position).arg(which);
  }
  void SetTextNoTextChange(const QString&, int) override {}
  QStringList shown;
};

class RecordingEditorPane : public ClueEditorPane {
public:
  void ShowClue(ClueAndAnswer& clue) override { shownClue = &clue; calls << "ShowClue"; }
  TextObject* ClueEdit(int index) override { return index == 0 ? &clueField : index == 1 ? &answerField : nullptr; }
  void UpdateDataViews() override { calls << "UpdateDataViews"; }
  ClueAndAnswer* shownClue = nullptr;
  RecordingField clueField;
  RecordingField answerField;
  QStringList calls;
};

class FakePuzzleWindow : public PuzzleWindow {
public:
  FakePuzzleWindow() : state(std::make_unique<PuzzleState>(nullptr)) {}

  PuzzleState* GetPuzzleState() override { return state.get(); }
  ClueEditorPane& EditorPane() override { return pane; }
  QWidget* DialogParent() override { return &widget; }
  QString ApplyGridWordPrefs(const QString& answer) override {
    return QString(answer).remove(QLatin1Char(' ')).toUpper();
  }
  bool IsTextRightToLeft() override { return rightToLeft; }
  void SubmitClueChange(ClueAndAnswer& clue, int which, const QString& text, bool warn) override {
    calls << QStringLiteral("SubmitClueChange %1 %2 %3").arg(which).arg(text).arg(warn);
    pane.calls << "SubmitClueChange";
    changedClue = &clue;
  }
  void ResizePuzzle(int maxX, int maxY, bool repaint) override {
    calls << QStringLiteral("ResizePuzzle %1 %2 %3").arg(maxX).arg(maxY).arg(repaint);
    state->mWordGrid.Resize(maxX, maxY);
    state->mGridMask->Resize(maxX, maxY);
    state->mPuzzleSettings->mNextPuzzleWidth = maxX + 1;
    state->mPuzzleSettings->mNextPuzzleHeight = maxY + 1;
  }
  void RepaintPreview() override { calls << "RepaintPreview"; }
  void UpdatePuzzleInfoWindow() override { calls << "UpdatePuzzleInfoWindow"; }
  void UpdatePuzzleMaskEditor() override { calls << "UpdatePuzzleMaskEditor"; }

  // Gives grid and mask the size and fills every place of the grid with an empty cell.
  void SetUpGrid(int maxX, int maxY) {
    state->mWordGrid.Resize(maxX, maxY);
    state->mGridMask->Resize(maxX, maxY);
    for (int x = 0; x <= maxX; ++x) {
      for (int y = 0; y <= maxY; ++y) state->mWordGrid.Set(x, y, std::make_unique<GridClass>());
    }
  }
  // Writes the rows' letters into the grid; a blank is an empty cell.
  void SetLetters(const QStringList& rows) {
    for (int y = 0; y < rows.size(); ++y) {
      for (int x = 0; x < rows[y].size(); ++x) {
        state->mWordGrid.At(x, y)->c = rows[y][x] == QLatin1Char(' ') ? QString() : QString(rows[y][x]);
      }
    }
  }
  std::shared_ptr<ClueAndAnswer> AddClue(const QString& clue, const QString& answer, int type = 0) {
    auto entry = std::make_shared<ClueAndAnswer>(this);
    entry->clue = clue;
    entry->answer = answer;
    entry->mClueType = type;
    state->mMasterClues.push_back(entry);
    return entry;
  }

  std::unique_ptr<PuzzleState> state;
  QWidget widget;
  RecordingEditorPane pane;
  bool rightToLeft = false;
  QStringList calls;
  ClueAndAnswer* changedClue = nullptr;
};
