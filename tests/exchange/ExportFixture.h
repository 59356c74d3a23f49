#pragma once
// A real document window holding a small laid-out puzzle for the exports: a title, answers laid
// into the grid by hand (no engine run), a save dialog answered from a script and a Desktop of
// the test's own.
#include "tests/docwindow/DocWindowFixture.h"

#include "core/SaveDialogs.h"
#include "model/GridMask.h"
#include "model/PuzzleState.h"

#include <QTemporaryDir>

#include <memory>

class ExportFixture : public DocWindowFixture {
 protected:
  ExportFixture() {
    State().mMasterClues.clear();
    SizeGrid(14, 14);
    Settings().mBlockWidth = 20;
    Settings().mBlockHeight = 20;
  }

  PuzzleState& State() { return *window->GetPuzzleState(); }
  PuzzleSettings& Settings() { return *State().mPuzzleSettings; }
  QString Path(const QString& name) const { return folder.filePath(name); }

  void SetTitle(const QString& title, const QString& subtitle = QString()) {
    window->EditorPane().TitleEdit(0).SetTextNoTextChange(title, 0);
    window->EditorPane().TitleEdit(1).SetTextNoTextChange(subtitle, 0);
  }

  // Empty cells from (0, 0) to (maxX, maxY), in the grid and the mask.
  void SizeGrid(int maxX, int maxY) {
    State().mWordGrid.Resize(-1, -1);
    State().mWordGrid.Resize(maxX, maxY);
    State().mWordGrid.NewCells(false);
    State().mGridMask->Resize(maxX, maxY);
  }

  // Adds a clue whose answer lies in the grid at (x, y), across (direction 0) or down (1).
  ClueAndAnswer& Lay(const QString& clueText, const QString& word, int x, int y, int direction) {
    auto clue = std::make_shared<ClueAndAnswer>(&window->ActionWindow());
    clue->clue = clueText;
    clue->answer = word;
    clue->answerLength = int(word.size());
    clue->answerPrepared4Grid = word;
    const int index = int(State().mMasterClues.size());
    for (int i = 0; i < word.size(); ++i) {
      const int cx = x + (direction == 0 ? i : 0);
      const int cy = y + (direction == 0 ? 0 : i);
      GridClass& cell = *State().mWordGrid.At(cx, cy);
      cell.c = word.mid(i, 1);
      cell.nums.append(index);
      clue->mPositions.emplace_back(cx, cy);
    }
    clue->SetPosition(x, y, direction, false, true);
    State().mMasterClues.push_back(clue);
    return *clue;
  }

  // A clue that is not in the grid.
  ClueAndAnswer& AddClue(const QString& clueText, const QString& answer) {
    auto clue = std::make_shared<ClueAndAnswer>(&window->ActionWindow());
    clue->clue = clueText;
    clue->answer = answer;
    State().mMasterClues.push_back(clue);
    return *clue;
  }

  // A crossword of three answers titled "Animals".
  void MakeSmallCrossword() {
    SetTitle(QStringLiteral("Animals"));
    Lay(QStringLiteral("Big striped cat"), QStringLiteral("TIGER"), 1, 1, 0);
    Lay(QStringLiteral("Wild dog of Australia"), QStringLiteral("DINGO"), 2, 0, 1);
    Lay(QStringLiteral("Horned beast"), QStringLiteral("RHINO"), 5, 1, 1);
  }

  QTemporaryDir folder;
  ScriptedSaveDialogs saves{folder.path()};
};
