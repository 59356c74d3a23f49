/*
 * Shows a language's letters in a grid and types the chosen one into the document window's current
 * edit field. LoadWindow picks the font and the language set, LoadCharacters fills mGrid with the
 * letters in the current case, and the cells are painted from that grid. Clicks and keys set the
 * grid's selection and reach InsertChar, which writes to the field. The case button and the polled
 * Shift and Caps Lock keys meet in the Load...Alphabet methods, which keep mUpperCase, mCapsLock
 * and the button in step. SpecialCharPaletteAccess makes the palette on first use and shows or
 * hides it.
 */
#include "wordideas/SpecialCharPalette.h"

#include "cluelist/LineBasedEditField.h"
#include "core/xString.h"
#include "docwindow/MainWindow.h"
#include "framework/AccessibleControls.h"
#include "framework/AlertSound.h"
#include "framework/ControlFit.h"
#include "framework/KeyCodes.h"
#include "framework/KeyState.h"
#include "framework/WindowLayers.h"
#include "prefs/LangItem.h"
#include "prefs/Prefs.h"
#include "undo/StyledEditField.h"
#include "wordideas/TriStateButton.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QTimer>

#include <algorithm>

namespace {

constexpr int kDesignWidth = 304;
constexpr int kDesignHeight = 332;
constexpr int kTextSize = 20;
const QString kJoiner = QString(QChar(0x200D));
// The least room between Shift and the joiner's button.
constexpr int kLeastButtonGap = 8;
const QString kShiftCaption = QString(QChar(0x21E7));
const QString kCapsLockCaption = QString(QChar(0x21EA));

// The name "System" stands for the application's own font, of which only the size is changed; any
// other name is set as the family.
QFont CellFont(const QString& fontName) {
  QFont font = QApplication::font();
  if (fontName != QLatin1String("System")) font.setFamily(fontName);
  font.setPointSize(kTextSize);
  return font;
}

// Paints one cell: a letter on white (or white on blue when selected), an empty cell grey and
// never selected, and every cell outlined.
void PaintCell(QPainter& painter, const QRect& cell, const QString& text, bool selected, const QFont& font) {
  if (text.isEmpty()) {
    painter.fillRect(cell, QColor(SpecialCharPalette::kEmptyCellColor));
  } else {
    painter.fillRect(cell, QColor(selected ? SpecialCharPalette::kSelectedCellColor : SpecialCharPalette::kCellColor));
    painter.setFont(font);
    painter.setPen(selected ? Qt::white : Qt::black);
    const QFontMetrics metrics(font);
    // The baseline lies the font's ascent plus 3 below the cell's top: with an ascent of 19 that
    // is 22 pixels down. Text too wide for the cell ends in an ellipsis.
    painter.drawText(cell.left() + 6, cell.top() + metrics.ascent() + 3,
                     metrics.elidedText(text, Qt::ElideRight, cell.width() - 6));
  }
  painter.setPen(QColor(SpecialCharPalette::kOutlineColor));
  // The one-pixel pen adds a pixel to the rectangle's width and height, so a 28-pixel cell is
  // drawn as 27 to stay inside its own area.
  painter.drawRect(cell.adjusted(0, 0, -1, -1));
}

// Takes letter and highlight from the palette's grid by row and column, so the table's counts have
// to follow the grid's. The table itself is set to NoSelection and knows nothing of the selected
// cell.
class PaletteCellDelegate : public QStyledItemDelegate {
 public:
  explicit PaletteCellDelegate(SpecialCharPalette& palette, QObject* parent)
      : QStyledItemDelegate(parent), mPalette(palette) {}

  // What the cell's letter needs: the room PaintCell gives it.
  QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const override {
    const QFontMetrics metrics(CellFont(mPalette.CharFont()));
    const QString text = mPalette.Grid().CellText(index.row(), index.column());
    const int side = PaletteGrid::CellSizeFor(metrics.ascent(), metrics.descent(), metrics.horizontalAdvance(text));
    return QSize(side, side);
  }

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const PaletteGrid& grid = mPalette.Grid();
    const bool selected = index.row() == grid.mCurrentRow && index.column() == grid.mCurrentColumn;
    painter->save();
    PaintCell(*painter, option.rect, grid.CellText(index.row(), index.column()), selected,
              CellFont(mPalette.CharFont()));
    painter->restore();
  }

 private:
  SpecialCharPalette& mPalette;
};

}  // namespace

// --- The grid of letters

PaletteCharListbox::PaletteCharListbox(SpecialCharPalette& palette) : QTableWidget(&palette), mPalette(palette) {
  setItemDelegate(new PaletteCellDelegate(palette, this));
  horizontalHeader()->hide();
  verticalHeader()->hide();
  // A header's own minimum comes from the style and font and may exceed the cell size; 1 lets the
  // cells be as small as the palette wants.
  horizontalHeader()->setMinimumSectionSize(1);
  horizontalHeader()->setDefaultSectionSize(PaletteGrid::kCellSize);
  verticalHeader()->setMinimumSectionSize(1);
  verticalHeader()->setDefaultSectionSize(PaletteGrid::kCellSize);
  horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  setShowGrid(false);
  setSelectionMode(QAbstractItemView::NoSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setColumnCount(10);
  connect(this, &QTableWidget::cellClicked, &palette, &SpecialCharPalette::CharListbox_CellClick);
  connect(this, &QTableWidget::cellDoubleClicked, &palette, [&palette] { palette.CharListbox_DoubleClick(); });
}

// The selection is dropped on the press and set again by cellClicked, which comes on release over
// the same cell. A press below the last row, or one dragged off its cell, leaves nothing selected
// for InsertChar.
void PaletteCharListbox::mousePressEvent(QMouseEvent* event) {
  mPalette.CharListbox_MouseDown();
  QTableWidget::mousePressEvent(event);
}

// The table's own key handling is not called, so arrow keys move only the grid's selection. The
// event stays ignored, so Qt passes it on to the parent.
void PaletteCharListbox::keyPressEvent(QKeyEvent* event) {
  if (const auto key = KeyCodes::KeyDownText(*this, *event)) mPalette.CharListbox_KeyDown(*key);
  event->ignore();
}

void PaletteCharListbox::paintEvent(QPaintEvent* event) {
  QTableWidget::paintEvent(event);
  // Below the last row the list goes on as a grid of empty cells.
  const int size = mPalette.CellSize();
  // With three unscrolled rows of 28 pixels the last starts at 56, so the empty cells begin at 84;
  // with no rows they begin at the top.
  int top = rowCount() > 0 ? rowViewportPosition(rowCount() - 1) + size : 0;
  QPainter painter(viewport());
  const QFont font = CellFont(mPalette.CharFont());
  for (; top < viewport()->height(); top += size)
    for (int column = 0; column < columnCount(); ++column)
      PaintCell(painter, QRect(columnViewportPosition(column), top, size, size), QString(), false, font);
}

// --- The palette

SpecialCharPalette::SpecialCharPalette(std::function<bool(MainWindow*)> isWindowValid,
                                       std::function<void()> uncheckAlphabetItems)
    : QWidget(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint),
      mIsWindowValid(std::move(isWindowValid)),
      mUncheckAlphabetItems(std::move(uncheckAlphabetItems)) {
  setAttribute(Qt::WA_ShowWithoutActivating);
  setWindowTitle(QStringLiteral("Alphabet"));
  // A tool window reads as a window, named by its title.
  AccessibleControls::Describe(*this, QAccessible::Window);
  resize(kDesignWidth, kDesignHeight);
  setMinimumHeight(84);
  CreateControls();
  // A large font widens Shift and the joiner's button, side by side at the bottom, towards each
  // other: the palette is at least as wide as keeps them apart.
  const int buttonsWidth = ControlFit::Fitted(*mCapsButton, QRect(15, 0, 26, 22)).right() + 1 + kLeastButtonGap +
                           ControlFit::Fitted(*mInsertCharacterJoinerButton, QRect(0, 0, 156, 22)).width() +
                           (kDesignWidth - 290);
  setMinimumWidth(buttonsWidth);
  if (width() < buttonsWidth) resize(buttonsWidth, height());
  // A hidden window gets its resize event only when it is shown; the letters may come before
  // that, and their rows follow the columns the list has.
  LayOutControls();
  FitCellsToFont();
}

SpecialCharPalette::~SpecialCharPalette() = default;

void SpecialCharPalette::CreateControls() {
  mCharListbox = new PaletteCharListbox(*this);
  mCharListbox->setFocusPolicy(Qt::NoFocus);
  mCharListbox->setAccessibleName(QStringLiteral("Letters"));
  mCapsButton = new TriStateButton(kShiftCaption, this);
  mCapsButton->setAccessibleName(QStringLiteral("Shift"));
  mCapsButton->setFocusPolicy(Qt::NoFocus);
  mInsertCharacterJoinerButton = new QPushButton(QStringLiteral("Insert Character Joiner"), this);
  mInsertCharacterJoinerButton->setFocusPolicy(Qt::NoFocus);
  mInsertCharacterJoinerButton->setToolTip(
      QStringLiteral("The joiner is an invisible character that joins the characters it is placed between. These "
                     "joined characters are inserted into the same puzzle block when making a puzzle, e.g. if you "
                     "added the joiner between \"t\" and \"r\" in \"trap\" Wordloom would put \"tr\" into the same "
                     "puzzle block."));
  mInsertButton = new QPushButton(QStringLiteral("Insert"), this);
  mInsertButton->setFocusPolicy(Qt::NoFocus);
  // While this button is hidden, a single click on a cell types its letter; if it were shown, a
  // click would only select and a double click would type.
  mInsertButton->hide();
  mShiftKeyTimer = new QTimer(this);
  // Shift and Caps Lock are polled because a window without keyboard focus gets no key events for
  // them. enterEvent starts the timer; leaving, hiding or closing stops it.
  mShiftKeyTimer->setInterval(20);

  connect(mCapsButton, &TriStateButton::ButtonOff, this, &SpecialCharPalette::CapsButton_ButtonOff);
  connect(mCapsButton, &TriStateButton::ButtonOn1, this, &SpecialCharPalette::CapsButton_ButtonOn1);
  connect(mCapsButton, &TriStateButton::ButtonOn2, this, &SpecialCharPalette::CapsButton_ButtonOn2);
  connect(mInsertCharacterJoinerButton, &QPushButton::clicked, this,
          &SpecialCharPalette::InsertCharacterJoinerButton_Action);
  connect(mInsertButton, &QPushButton::clicked, this, &SpecialCharPalette::InsertButton_Action);
  connect(mShiftKeyTimer, &QTimer::timeout, this, &SpecialCharPalette::ShiftKeyTimer_Action);
}

// The list must have its new width before AdjustSize derives the number of columns from it.
void SpecialCharPalette::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  LayOutControls();
  AdjustSize();
}

// The list takes up the growth and the joiner's button moves with the right edge: at a width of
// 404, growX is 100, the list is 375 wide and the button's rectangle moves from x 134 to 234. A
// window below the design size gives negative growth.
void SpecialCharPalette::LayOutControls() {
  const int growX = width() - kDesignWidth;
  const int growY = height() - kDesignHeight;
  mCharListbox->setGeometry(15, 12, 275 + growX, 277 + growY);
  ControlFit::Place(*mCapsButton, QRect(15, 297 + growY, 26, 22));
  ControlFit::Place(*mInsertCharacterJoinerButton, QRect(134 + growX, 295 + growY, 156, 22), ControlFit::Anchor::Right);
  mInsertButton->setGeometry(230 + growX, 353 + growY, 60, 22);
}

void SpecialCharPalette::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  AdjustSize();
}

// The palette can be hidden with the mouse still over it, so leaveEvent alone would not be enough
// to stop the polling.
void SpecialCharPalette::hideEvent(QHideEvent* event) {
  ShiftKeyTimerDeActivate();
  QWidget::hideEvent(event);
}

void SpecialCharPalette::enterEvent(QEnterEvent* event) {
  QWidget::enterEvent(event);
  ShiftKeyTimerActivate();
}

void SpecialCharPalette::leaveEvent(QEvent* event) {
  QWidget::leaveEvent(event);
  ShiftKeyTimerDeActivate();
}

void SpecialCharPalette::closeEvent(QCloseEvent* event) {
  // Without this, ApplicationActivated would bring a closed palette back.
  mInUse = false;
  if (!mMainWindow || !mIsWindowValid(mMainWindow)) mUncheckAlphabetItems();
  ShiftKeyTimerDeActivate();
  // Closing only hides the palette: the same one, with its letters and selection, comes back.
  event->accept();
}

void SpecialCharPalette::ShiftKeyTimerActivate() { mShiftKeyTimer->start(); }

void SpecialCharPalette::ShiftKeyTimerDeActivate() { mShiftKeyTimer->stop(); }

void SpecialCharPalette::LoadWindow(MainWindow* window, bool force) {
  mCharFont = QStringLiteral("System");
  if (window) {
    mMainWindow = window;
    if (const StyledEditField* field = window->GetCurrentEditField()) {
      const QString font = field->GetEditStyle().Font;
      if (!font.isEmpty()) mCharFont = font;
    }
    const int32_t language = window->GetLanguage();
    if (Prefs::ValidLangIndex(language)) {
      const std::shared_ptr<LangItem>& langItem = Prefs::gLangSet[size_t(language)];
      // Sets are compared by identity, so a set whose letters were changed in place is reloaded
      // only with force.
      if (langItem != mLangItem || force) {
        mLangItem = langItem;
        LoadCharacters();
        setWindowTitle(mLangItem->langName + QStringLiteral(" Alphabet"));
        const QScreen* screen = WindowLayers::ScreenMostOn(WindowLayers::FrameGeometry(*this));
        const int screenHeight = screen ? screen->geometry().height() : 0;
        // The height follows from the row count, which is known only after LoadCharacters has
        // filled the grid.
        resize(width(), PaletteGrid::FittedHeight(mGrid.Rows(), geometry().top(), screenHeight, mCellSize));
      }
    }
  }
  if (force) RepaintCells();
}

// Rebuilds the grid, then the table, from the language set; without a set nothing changes.
// FitCellsToFont measures the grid's text, so it has to follow Fill. It may come back here through
// AdjustSize with another column count, so the table's counts are read from mGrid only afterwards.
void SpecialCharPalette::LoadCharacters() {
  if (!mLangItem) return;
  const QString letters =
      mUpperCase ? mLangItem->wordSearchLetterSet.toUpper() : mLangItem->wordSearchLetterSet.toLower();
  mGrid.Fill(xString(letters).GetData());
  FitCellsToFont();
  mCharListbox->setRowCount(0);
  mCharListbox->setColumnCount(mGrid.Columns());
  mCharListbox->setRowCount(mGrid.Rows());
  // The cells are painted from the grid; their items tell a screen reader their letters.
  for (int row = 0; row < mGrid.Rows(); ++row) {
    for (int column = 0; column < mGrid.Columns(); ++column) {
      auto* item = new QTableWidgetItem;
      item->setData(Qt::AccessibleTextRole, mGrid.CellText(row, column));
      mCharListbox->setItem(row, column, item);
    }
  }
  RepaintCells();
}

// Sizes the cells by the widest letter and the font's height. LoadCharacters, this method and
// AdjustSize can call each other in a ring, which ends because the new size is stored first: when
// cells go from 28 to 34 pixels, the nested pass measures the same letters, gets 34 again and
// returns.
void SpecialCharPalette::FitCellsToFont() {
  // The design's 28-pixel cells hold a 20-pixel font; a font that draws larger gets larger cells.
  const QFontMetrics metrics(CellFont(mCharFont));
  int widest = 0;
  for (int row = 0; row < mGrid.Rows(); ++row)
    for (int column = 0; column < mGrid.Columns(); ++column)
      widest = std::max(widest, metrics.horizontalAdvance(mGrid.CellText(row, column)));
  const int cellSize = PaletteGrid::CellSizeFor(metrics.ascent(), metrics.descent(), widest);
  if (cellSize == mCellSize) return;
  mCellSize = cellSize;
  mCharListbox->horizontalHeader()->setDefaultSectionSize(mCellSize);
  mCharListbox->verticalHeader()->setDefaultSectionSize(mCellSize);
  for (int column = 0; column < mCharListbox->columnCount(); ++column) mCharListbox->setColumnWidth(column, mCellSize);
  for (int row = 0; row < mCharListbox->rowCount(); ++row) mCharListbox->setRowHeight(row, mCellSize);
  // Another cell size fits another number of columns into the list.
  AdjustSize();
}

// Grid and table must agree on the column count, and the table starts with 10 whatever the grid
// holds, so both are compared. Another count spreads the letters over other rows, hence the
// reload.
void SpecialCharPalette::AdjustSize() {
  const int columns = PaletteGrid::ColumnsForWidth(mCharListbox->width(), mCellSize);
  if (columns == mGrid.Columns() && columns == mCharListbox->columnCount()) return;
  mGrid.SetColumns(columns);
  mCharListbox->setColumnCount(columns);
  LoadCharacters();
}

void SpecialCharPalette::RepaintCells() { mCharListbox->viewport()->update(); }

// --- Mouse and keys

void SpecialCharPalette::CharListbox_MouseDown() { mGrid.ClearSelection(); }

void SpecialCharPalette::CharListbox_CellClick(int row, int column) {
  mGrid.mCurrentRow = row;
  mGrid.mCurrentColumn = column;
  RepaintCells();
  // isHidden asks for the button's own state; isVisible would also be false whenever the whole
  // palette is hidden.
  if (mInsertButton->isHidden()) InsertChar(QString());
}

// With the Insert button hidden, the click has already typed the letter, so the double-click
// signal must not type it again.
void SpecialCharPalette::CharListbox_DoubleClick() {
  if (!mInsertButton->isHidden()) InsertChar(QString());
}

void SpecialCharPalette::InsertButton_Action() { InsertChar(QString()); }

// Space and Return type the selected letter; the other keys move the selection, column step first
// and row step second, so (-1, 0) is one cell to the left. Unhandled keys change nothing and cause
// no repaint.
void SpecialCharPalette::CharListbox_KeyDown(const QString& key) {
  if (key.size() != 1) return;
  switch (key[0].unicode()) {
    case u' ':
    case KeyCodes::Return: InsertChar(QString()); return;
    case KeyCodes::LeftArrow: mGrid.MoveSelection(-1, 0); break;
    case KeyCodes::RightArrow: mGrid.MoveSelection(1, 0); break;
    case KeyCodes::UpArrow: mGrid.MoveSelection(0, -1); break;
    case KeyCodes::DownArrow: mGrid.MoveSelection(0, 1); break;
    case KeyCodes::PageUp: mGrid.MoveSelectionToBeginOrEnd(0, -1); break;
    case KeyCodes::PageDown: mGrid.MoveSelectionToBeginOrEnd(0, 1); break;
    case KeyCodes::Home: mGrid.MoveSelectionToBeginOrEnd(-1, 0); break;
    case KeyCodes::End: mGrid.MoveSelectionToBeginOrEnd(1, 0); break;
    default: return;
  }
  RepaintCells();
}

// --- Inserting

void SpecialCharPalette::InsertChar(const QString& text) {
  // mMainWindow is a QPointer and turns null when the window is destroyed; one that still exists
  // must also pass the callback's test before it is used.
  if (!mMainWindow || !mIsWindowValid(mMainWindow)) {
    Alert::Beep();
    return;
  }
  if (!mGrid.SelectionInGrid()) return;
  StyledEditField* target = mMainWindow->GetCurrentEditField();
  const QString inserted = text.isEmpty() ? mGrid.CellText(mGrid.mCurrentRow, mGrid.mCurrentColumn) : text;
  // An empty tail cell has nothing to type; it must not wipe the field's selected text.
  if (inserted.isEmpty()) return;
  // The cast gives null for no field or a field of another kind; then nothing is typed, but the
  // case still returns to lower below.
  if (auto* field = dynamic_cast<LineBasedEditField*>(target)) field->SetSelText(inserted);
  if (!mCapsLock) LoadLowerCaseAlphabet();
}

void SpecialCharPalette::InsertCharacterJoinerButton_Action() { InsertChar(kJoiner); }

// --- Letter case

void SpecialCharPalette::LoadUpperCaseAlphabet() {
  // This guard ends a loop: SetTriValue(1) emits ButtonOn1, whose slot calls this method again.
  // mUpperCase is therefore set before the button is told, so the nested call returns and the
  // letters load once.
  if (mUpperCase) return;
  mUpperCase = true;
  mCapsButton->SetTriValue(1);
  LoadCharacters();
}

void SpecialCharPalette::LoadLowerCaseAlphabet() {
  // The same guard against the ButtonOff signal. Clearing both flags lets this one method end caps
  // lock as well as plain upper case.
  if (!mUpperCase) return;
  mUpperCase = false;
  mCapsLock = false;
  mCapsButton->SetTriValue(0);
  LoadCharacters();
}

void SpecialCharPalette::LoadCapsLockAlphabet() {
  // SetTriValue(2) comes back here through ButtonOn2. From lower case, the nested call finds
  // mCapsLock true, sets mUpperCase and loads the letters, so the outer call skips the second
  // block. From upper case the letters are already right and only the flag and the button change.
  if (!mCapsLock) {
    mCapsLock = true;
    mCapsButton->SetTriValue(2);
  }
  if (!mUpperCase) {
    mUpperCase = true;
    LoadCharacters();
  }
}

void SpecialCharPalette::ToggleAlphabetCase() {
  if (mUpperCase)
    LoadLowerCaseAlphabet();
  else
    LoadUpperCaseAlphabet();
}

void SpecialCharPalette::ToggleCapsLock() {
  if (mCapsLock)
    LoadLowerCaseAlphabet();
  else
    LoadCapsLockAlphabet();
}

void SpecialCharPalette::CapsButton_ButtonOff() {
  mCapsButton->setText(kShiftCaption);
  LoadLowerCaseAlphabet();
}

void SpecialCharPalette::CapsButton_ButtonOn1() {
  mCapsButton->setText(kShiftCaption);
  LoadUpperCaseAlphabet();
}

void SpecialCharPalette::CapsButton_ButtonOn2() {
  mCapsButton->setText(kCapsLockCaption);
  LoadCapsLockAlphabet();
}

void SpecialCharPalette::ShiftKeyTimer_Action() {
  // Where the platform does not tell the Caps Lock state, the case button and Shift decide.
  if (const std::optional<bool> capsLock = KeyState::CapsLockOn()) {
    if (*capsLock)
      LoadCapsLockAlphabet();
    else if (mCapsLock)
      LoadLowerCaseAlphabet();
  }
  // Only the change from up to down toggles: a press held for 100 ms spans about five ticks of 20
  // ms but switches the case once. Shift is not read while caps lock is on.
  if (!mCapsLock) {
    const bool shiftDown = KeyState::IsShiftDown();
    if (shiftDown && !mShiftDown) ToggleAlphabetCase();
    mShiftDown = shiftDown;
  }
}

void SpecialCharPalette::PlaceForShowing() {
  if (mPlaced) {
    // Where the user left it may be off the screen since (a smaller screen, a monitor gone).
    WindowLayers::KeepOnScreen(*this);
    return;
  }
  // Set before a place is found, so the search is made only once, even when it finds no screen or
  // no free place.
  mPlaced = true;
  const QRect frame = WindowLayers::FrameGeometry(*this);
  // On the monitor of its document window, else of the document in front.
  QScreen* shownOn = mMainWindow ? WindowLayers::ScreenMostOn(WindowLayers::FrameGeometry(*mMainWindow))
                                 : WindowLayers::FrontScreen();
  if (shownOn == nullptr) return;
  const QRect area = shownOn->availableGeometry();
  QPoint preferred = frame.topLeft();
  if (mMainWindow) {
    const QRect document = WindowLayers::FrameGeometry(*mMainWindow);
    // right() is the last pixel column inside a QRect: a document window 500 wide at x 100 ends at
    // 599, so the palette aims for x 600.
    preferred = QPoint(document.right() + 1, document.top());
  }
  std::optional<QPoint> place = WindowLayers::FreePlace(frame.size(), area, WindowLayers::VisibleWindowFrames(this), preferred);
  if (!place) place = WindowLayers::FreePlace(frame.size(), area, WindowLayers::VisibleControls(this), preferred);
  if (place) move(*place);
}

// --- The application's palette

SpecialCharPaletteAccess::SpecialCharPaletteAccess(std::function<bool(MainWindow*)> isWindowValid,
                                                   std::function<void()> uncheckAlphabetItems)
    : mIsWindowValid(std::move(isWindowValid)), mUncheckAlphabetItems(std::move(uncheckAlphabetItems)) {}

SpecialCharPaletteAccess::~SpecialCharPaletteAccess() = default;

SpecialCharPalette& SpecialCharPaletteAccess::Palette() {
  if (!mPalette) mPalette = std::make_unique<SpecialCharPalette>(mIsWindowValid, mUncheckAlphabetItems);
  return *mPalette;
}

void SpecialCharPaletteAccess::LoadWindow(MainWindow* window, bool force) { Palette().LoadWindow(window, force); }

void SpecialCharPaletteAccess::ToggleVisible() {
  SpecialCharPalette& palette = Palette();
  if (IsVisible()) {
    palette.hide();
  } else {
    // A minimized palette is visible to Qt but not to IsVisible, so it comes to this branch, keeps
    // its place and is restored instead of hidden.
    if (!palette.isVisible()) palette.PlaceForShowing();
    WindowLayers::ShowRestored(palette);
  }
  palette.mInUse = palette.isVisible();
}

bool SpecialCharPaletteAccess::IsVisible() { return mPalette && mPalette->isVisible() && !mPalette->isMinimized(); }

// If this call is the one that makes the palette, mInUse is still false and nothing appears.
void SpecialCharPaletteAccess::ApplicationActivated() {
  if (!Palette().mInUse) return;
  Palette().PlaceForShowing();
  Palette().show();
}

// mInUse stays true here, which is what makes ApplicationActivated show the palette again; hiding
// through ToggleVisible or closing clears it.
void SpecialCharPaletteAccess::ApplicationDeactivated() {
  if (mPalette && mPalette->mInUse) mPalette->hide();
}
