#pragma once
// The export fixture's document window with the puzzles every outside format is tried on: a
// freeform crossword, a masked one, a word search, a right-to-left one and an accented one.
#include "tests/exchange/ExportFixture.h"

#include "interchange/DocumentConversion.h"
#include "prefs/Prefs.h"

#include <QStringList>

#include <memory>

class InterchangeFixture : public ExportFixture {
 protected:
  ~InterchangeFixture() override {
    if (mHebrewAdded) Prefs::gLangSet.pop_back();
  }

  InterchangePuzzle Converted() { return Interchange::PuzzleFromDocument(*window); }

  // A document language read from right to left, made the document's.
  void UseHebrew() {
    auto hebrew = std::make_shared<LangItem>(*Prefs::gLangSet.front());
    hebrew->langName = hebrew->xmlLangName = QStringLiteral("Hebrew");
    hebrew->rightToLeftText = true;
    hebrew->wordSearchLetterSet = QString::fromUtf8("\u05D0\u05D1\u05D2\u05D3\u05D4\u05D5\u05D6\u05D7");
    Prefs::gLangSet.push_back(hebrew);
    mHebrewAdded = true;
    Settings().mActiveLang = int(Prefs::gLangSet.size()) - 1;
  }

  // An answer laid cell by cell from (x, y) with a step of (dx, dy), one grid letter a cell.
  ClueAndAnswer& LayLetters(const QString& clueText, const QString& answer, const QStringList& letters,
                            int x, int y, int dx, int dy, int direction) {
    ClueAndAnswer& clue = AddClue(clueText, answer);
    clue.answerLength = int(letters.size());
    clue.answerPrepared4Grid = letters.join(QString());
    const int index = int(State().mMasterClues.size()) - 1;
    for (int i = 0; i < letters.size(); ++i) {
      GridClass& cell = *State().mWordGrid.At(x + i * dx, y + i * dy);
      cell.c = letters[i];
      cell.nums.append(index);
      clue.mPositions.emplace_back(x + i * dx, y + i * dy);
    }
    clue.SetPosition(dx < 0 ? x - int(letters.size()) + 1 : x, y, direction, false, true);
    return clue;
  }

  static QStringList Letters(const QString& word) {
    QStringList letters;
    for (const QChar c : word) letters << QString(c);
    return letters;
  }

  // The puzzles, public so that a table of cases can name them.
 public:
  // TIGER across at (1, 1), DINGO down from (2, 0), RHINO down from (5, 1) on a 7 x 6 grid.
  void MakeFreeformCrossword() {
    SizeGrid(6, 5);
    MakeSmallCrossword();
  }

  // The freeform crossword with blocked cells and hidden cells in its mask.
  void MakeMaskedCrossword() {
    MakeFreeformCrossword();
    State().mGridMask->SetCoordValue(GridCoord(0, 0), QStringLiteral("2"));
    State().mGridMask->SetCoordValue(GridCoord(6, 5), QStringLiteral("2"));
    State().mGridMask->SetCoordValue(GridCoord(0, 1), QStringLiteral("1"));
  }

  // Two words and one diagonal on an 8 x 6 word search with its filler letters.
  void MakeWordSearch() {
    State().mPuzzleType = PuzzleState::WordSearch;
    Settings().mWordSearchRandomSeed = 4242;
    SizeGrid(7, 5);
    SetTitle(QStringLiteral("Hidden Cats"), QStringLiteral("Find them all"));
    Lay(QStringLiteral("Striped"), QStringLiteral("TIGER"), 1, 0, 0);
    Lay(QStringLiteral("Maned"), QStringLiteral("LION"), 7, 1, 1);
    LayLetters(QStringLiteral("Tufted ears"), QStringLiteral("LYNX"), Letters(QStringLiteral("LYNX")), 1, 1, 1, 1, 2);
  }

  // A Hebrew crossword: one answer read leftwards from the grid's right side, one down.
  void MakeRightToLeftCrossword() {
    UseHebrew();
    SizeGrid(5, 4);
    SetTitle(QString::fromUtf8("\u05EA\u05E9\u05D1\u05E5"));
    const QString peace = QString::fromUtf8("\u05E9\u05DC\u05D5\u05DD");
    LayLetters(QString::fromUtf8("\u05D1\u05E8\u05DB\u05D4"), peace, Letters(peace), 4, 1, -1, 0, 0);
    Lay(QString::fromUtf8("\u05EA\u05D5\u05D3\u05D4"), QString::fromUtf8("\u05DC\u05D1"), 3, 1, 1);
  }

  // A crossword of accented answers whose marks are typed as combining characters, with
  // typographic quotes and dashes in its clues.
  void MakeAccentedCrossword() {
    SizeGrid(6, 5);
    SetTitle(QString::fromUtf8("Caf\u00E9 \u2018Cr\u00E8me\u2019"), QString::fromUtf8("Deux \u2014 trois\u2026"));
    const QString acute = QString::fromUtf8("E\u0301");
    LayLetters(QString::fromUtf8("\u201CLe\u201D \u00E9t\u00E9"), QString::fromUtf8("E\u0301TE\u0301"),
               {acute, QStringLiteral("T"), acute}, 0, 3, 1, 0, 0);
    LayLetters(QString::fromUtf8("Petit noir \u2013 ou cr\u00E8me"), QString::fromUtf8("CAFE\u0301"),
               {QStringLiteral("C"), QStringLiteral("A"), QStringLiteral("F"), acute}, 2, 0, 0, 1, 1);
  }

 private:
  bool mHebrewAdded = false;
};
