#pragma once
// The special-character palette: one small window, in front of all others, that shows the
// letters of the active document's language set as a grid and types the one clicked into the
// edit field that document window is editing. It takes no keyboard focus, so typing goes on in
// the field. A case button, Shift and Caps Lock switch the letters between lower and upper case:
// upper case from the button or Shift lasts for one letter, caps lock until it is turned off.
#include "docwindow/MainWindow.h"
#include "docwindow/SpecialCharPaletteService.h"
#include "wordideas/PaletteGrid.h"

#include <QPointer>
#include <QString>
#include <QTableWidget>
#include <QWidget>

#include <functional>
#include <memory>

class LangItem;
class QPushButton;
class QTimer;
class SpecialCharPalette;
class TriStateButton;

// The grid of letters: cells 28 pixels square, drawn by the palette.
class PaletteCharListbox : public QTableWidget {
 public:
  explicit PaletteCharListbox(SpecialCharPalette& palette);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  SpecialCharPalette& mPalette;
};

class SpecialCharPalette : public QWidget {
  Q_OBJECT

 public:
  // isWindowValid tells whether a document window is still open; uncheckAlphabetItems takes the
  // check mark off the Window menu's "Alphabet" items.
  SpecialCharPalette(std::function<bool(MainWindow*)> isWindowValid, std::function<void()> uncheckAlphabetItems);
  ~SpecialCharPalette() override;

  PaletteCharListbox* CharListbox() const { return mCharListbox; }
  QPushButton* InsertButton() const { return mInsertButton; }
  QPushButton* InsertCharacterJoinerButton() const { return mInsertCharacterJoinerButton; }
  QTimer* ShiftKeyTimer() const { return mShiftKeyTimer; }
  TriStateButton* CapsButton() const { return mCapsButton; }

  // Serves the window from now on (null: none): its edit field's font and, when its language
  // set is another one or force is set, that set's letters, the title and the height.
  void LoadWindow(MainWindow* window, bool force);
  // Types the text (empty: the selected cell's letter) into the served window's current edit
  // field, then returns to lower case unless caps lock is on.
  void InsertChar(const QString& text);

  // The user asked for the palette to be shown.
  bool mInUse = false;

  // Before the palette is shown. The first time, moves it, since it stays in front of every
  // window, to where it hides nothing of the other windows: free space nearest to the right of
  // the document window it serves, else such a place over none of the other windows' buttons,
  // bars and links; else it stays where it is. Later, where the user left it, moved back inside
  // the screen if it is off it.
  void PlaceForShowing();

  // --- The controls' events
  void CharListbox_CellClick(int row, int column);
  void CharListbox_MouseDown();
  void CharListbox_KeyDown(const QString& key);
  void CharListbox_DoubleClick();
  void InsertButton_Action();
  void InsertCharacterJoinerButton_Action();
  // The shift-key timer's tick: Caps Lock (where the platform tells it) and each press of Shift.
  void ShiftKeyTimer_Action();
  void CapsButton_ButtonOff();
  void CapsButton_ButtonOn1();
  void CapsButton_ButtonOn2();

  // --- What the palette shows, for its cells and for tests
  const PaletteGrid& Grid() const { return mGrid; }
  bool IsUpperCase() const { return mUpperCase; }
  bool IsCapsLock() const { return mCapsLock; }
  QString CharFont() const { return mCharFont; }
  const LangItem* ShownLangItem() const { return mLangItem.get(); }
  MainWindow* ServedWindow() const { return mMainWindow; }
  // The side of the square cells, in pixels: what the cell font's letters need, at least 28.
  int CellSize() const { return mCellSize; }

  static constexpr QRgb kCellColor = 0xFFFFFF;
  static constexpr QRgb kSelectedCellColor = 0x3875D7;
  static constexpr QRgb kEmptyCellColor = 0xECECEC;
  static constexpr QRgb kOutlineColor = 0xC3C3C3;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void CreateControls();
  void LayOutControls();
  void LoadCharacters();
  void FitCellsToFont();
  void AdjustSize();
  void RepaintCells();
  void ShiftKeyTimerActivate();
  void ShiftKeyTimerDeActivate();
  void LoadUpperCaseAlphabet();
  void LoadLowerCaseAlphabet();
  void LoadCapsLockAlphabet();
  void ToggleAlphabetCase();
  void ToggleCapsLock();

  std::function<bool(MainWindow*)> mIsWindowValid;
  std::function<void()> mUncheckAlphabetItems;
  std::shared_ptr<LangItem> mLangItem;
  PaletteGrid mGrid;
  QPointer<MainWindow> mMainWindow;
  // Where the palette opens is chosen once; after that it opens where the user left it.
  bool mPlaced = false;
  bool mUpperCase = false;
  bool mShiftDown = false;
  bool mCapsLock = false;
  QString mCharFont = QStringLiteral("System");
  int mCellSize = PaletteGrid::kCellSize;

  PaletteCharListbox* mCharListbox = nullptr;
  TriStateButton* mCapsButton = nullptr;
  QPushButton* mInsertCharacterJoinerButton = nullptr;
  QPushButton* mInsertButton = nullptr;
  QTimer* mShiftKeyTimer = nullptr;
};

// The application's one palette, made hidden on first use, as the document windows reach it.
class SpecialCharPaletteAccess : public SpecialCharPaletteService {
 public:
  SpecialCharPaletteAccess(std::function<bool(MainWindow*)> isWindowValid, std::function<void()> uncheckAlphabetItems);
  ~SpecialCharPaletteAccess() override;

  SpecialCharPalette& Palette();
  void LoadWindow(MainWindow* window, bool force) override;
  void ToggleVisible() override;
  bool IsVisible() override;
  // The program came to the front or went behind another: a palette in use follows it.
  void ApplicationActivated();
  void ApplicationDeactivated();

 private:
  std::function<bool(MainWindow*)> mIsWindowValid;
  std::function<void()> mUncheckAlphabetItems;
  std::unique_ptr<SpecialCharPalette> mPalette;
};
