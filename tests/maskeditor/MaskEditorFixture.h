#pragma once
// A real document window with a new document whose grid and mask have the size a case asks for,
// empty, and the mask editor service installed as the application installs it.
#include "tests/docwindow/DocWindowFixture.h"

#include "framework/AlertSound.h"
#include "framework/KeyState.h"
#include "maskeditor/PuzzleMaskEditor.h"
#include "model/GridMask.h"
#include "model/PuzzleState.h"
#include "undo/UndoState.h"

#include <QString>

#include <vector>

class MaskEditorFixture : public DocWindowFixture {
 protected:
  MaskEditorFixture() {
    State().mMasterClues.clear();
    SizeGrid(14, 14);
  }

  PuzzleState& State() { return *window->GetPuzzleState(); }
  GridMask& Mask() { return *State().mGridMask; }
  UndoState& Undo() { return window->GetUndoState(); }

  void SizeGrid(int maxX, int maxY) {
    State().mWordGrid.Resize(-1, -1);
    State().mWordGrid.Resize(maxX, maxY);
    State().mWordGrid.NewCells(false);
    Mask().Resize(maxX, maxY);
    Mask().ResetToggles();
  }

  // A letter of a made puzzle in the word grid.
  void PuzzleLetter(int x, int y, const QString& letter) { State().mWordGrid.At(x, y)->c = letter; }

  // Mask rows from text: "." open, "#" blocked, "h" hidden, a letter fixed, "_" a locked blank.
  static void Paint(GridMask& mask, const std::vector<QString>& rows) {
    for (int y = 0; y < int(rows.size()); ++y) {
      for (int x = 0; x < rows[size_t(y)].size(); ++x) {
        const QChar c = rows[size_t(y)].at(x);
        QString value;
        if (c == '#') value = "1";
        else if (c == 'h') value = "2";
        else if (c == '_') value = "3 ";
        else if (c != '.') value = QStringLiteral("3") + c;
        mask.SetCoordValue(GridCoord(x, y), value);
      }
    }
  }
  // The mask as rows of the same code.
  static std::vector<QString> Picture(const GridMask& mask) {
    std::vector<QString> rows;
    for (int y = 0; y <= mask.GetGridMaxY(); ++y) {
      QString row;
      for (int x = 0; x <= mask.GetGridMaxX(); ++x) {
        const QString v = mask.GetCoordValue(GridCoord(x, y));
        if (v.isEmpty()) row += '.';
        else if (v == "1") row += '#';
        else if (v == "2") row += 'h';
        else if (v == "3 ") row += '_';
        else row += GridMask::GetStringPartOfValue(v);
      }
      rows.push_back(row);
    }
    return rows;
  }

  CountingAlertSound beeps;
  FakeKeyboard keyboard;
  PuzzleMaskEditorService maskEditors;
  Seam::StandIn<MaskEditorService> installedMaskEditors{maskEditors};
};
