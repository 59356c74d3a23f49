/*
 * Builds the settings pane of a puzzle window, five tabs with two controls below them, and turns
 * input into undoable actions on the document. Settings handlers end in SubmitSettingsChange,
 * which reads the controls into a snapshot and wraps it with a change selector in an action for
 * the undo list. Number fields first arm a single-shot timer; losing the focus or deactivating the
 * pane fires it early. Open must run before user changes can be submitted, as it sets mMainWindow,
 * which handlers test and the destructor clears again. Code that sets a control without wanting an
 * undo step suppresses that control's events first.
 */
#include "panes/EditorPaneControl.h"

#include "cluelist/ClueListWindow.h"
#include "cluelist/ClueListbox.h"
#include "core/SuppressedEvents.h"
#include "cluelist/CluesTab.h"
#include "cluelist/LineBasedEditField.h"
#include "cluelist/ListRecordViewButtonClass.h"
#include "core/DrawingHelpers.h"
#include "core/TextHelpers.h"
#include "framework/AccessibleControls.h"
#include "framework/ControlFit.h"
#include "framework/Desktop.h"
#include "framework/Dialogs.h"
#include "framework/Text.h"
#include "framework/MenuItemNames.h"
#include "framework/Menus.h"
#include "model/PuzzleState.h"
#include "model/InputLimits.h"
#include "panes/ColorCanvas.h"
#include "panes/EditorPaneWindow.h"
#include "panes/GuardedPopup.h"
#include "panes/PaneFonts.h"
#include "panes/PaneWidgets.h"
#include "prefs/Prefs.h"
#include "shell/UberEditField.h"
#include "undo/ChangePuzzleTypeAction.h"
#include "undo/MacroActionSentry.h"
#include "undo/UndoState.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <limits>

namespace {

// The rectangles given to mLayout in the Create functions are written for a pane of this size. The
// pane itself starts at the scaled size, and resizeEvent applies the layout again whenever the
// size changes.
constexpr QSize kDesignSize(427, 366);
// Where a tab page's top left lies in the pane at design size: the tab panel starts at (17, 14)
// and its pages below the tab bar.
constexpr QPoint kPageOrigin(19, 40);
// Controls whose parent is the pane itself already have their rectangles in its coordinates, so
// nothing is taken off.
constexpr QPoint kPaneOrigin(0, 0);

// Short names for the flags in the many layout calls below. They are combined with |, and 0 passes
// none of them.
constexpr int L = PaneLayout::Left;
constexpr int T = PaneLayout::Top;
constexpr int R = PaneLayout::Right;
constexpr int B = PaneLayout::Bottom;

const char kAnswerCountHelp[] = "Doesn't limit \"Bonus\" or \"Word Bank Only\" answers.";
const char kPuzzleSizeHelp[] = "Answers longer than the given width or height will not fit.";
const char kBlockSizeHelp[] = "Preferred pixel dimensions for puzzle block (72 pixels = 1 inch, 28 pixels = 1 cm)";
const char kLanguageHelp[] = "Sets labels for Across/Down etc.";
const char kScrambleHelp[] = "e.g. \"tree\" can turn to \"rete.\"";
const char kNoLimitCaption[] = "Attempt to fit every answer in puzzle";
const char kAnswersInPuzzle[] = "answers in puzzle";

// The record view's navigation row: margin on either side, gap between the four buttons.
constexpr int kNavigationMargin = 14;
constexpr int kNavigationGap = 10;

// The number a field's text reads as: its leading integer, 0 without one.
int32_t NumberIn(const QString& text) {
  // Read in 64 bits and then clamped, so a number too large for the settings does not wrap round
  // to a negative one: 3000000000 comes back as 2147483647.
  const qint64 value = Text::LeadingInteger(text);
  if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return int32_t(value);
}

int32_t NumberIn(const UberEditField* field) { return NumberIn(field->text()); }

// The grid size a size field asks for; past the largest grid the document's own size stays.
int32_t PuzzleSizeIn(const UberEditField* field, int32_t documentSize) {
  // Any control's change takes a snapshot of all the fields, possibly while an oversized number
  // here is still waiting for its timer. Falling back to the document's size keeps that number out
  // of the snapshot. Only the upper side is tested, so an empty field comes back as 0.
  const int32_t size = NumberIn(field);
  return size > WordGrid::kMaxSide ? documentSize : size;
}

QFrame* MakeSeparator(QWidget* parent) {
  auto* line = new QFrame(parent);
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  return line;
}

}  // namespace

EditorPaneControl::EditorPaneControl(EditorPaneWindow& window, QWidget* parent, PaneTimerFactory timers)
    : QWidget(parent), mWindow(window), mLayout(kDesignSize) {
  // The pane is not visible yet, so Qt holds the resize event back until it is shown. Sent at
  // once, the event would reach Event_Resized before the controls it uses exist.
  resize(ControlFit::Scaled(kDesignSize));
  CreateControls();
  CreateTimers(timers);
  // The first layout is done by hand, because the resize event that normally does it has not come
  // yet. ConnectEvents follows last: it needs both the controls and the timers, and the starting
  // values set before it reach no handler.
  mLayout.Apply(size());
  ConnectEvents();
}

EditorPaneControl::~EditorPaneControl() {
  // The window is going: handlers that still run while the controls go (a focus loss, a
  // selection change) find no window and do nothing, and the timers are still there for them.
  mMainWindow = nullptr;
  // Timers still armed are stopped, not fired, so a number typed just before the window closes is
  // not submitted from here.
  for (PaneTimer* timer : {mMinFitBroadcastTimer.get(), mMaxFitBroadcastTimer.get(), mBlockSizeBroadcastTimer.get(),
                           mPuzzleSizeBroadcastTimer[0].get(), mPuzzleSizeBroadcastTimer[1].get()})
    timer->Stop();
  // QWidget's own destructor would delete the children too, but only after this class's members
  // are gone. Deleting them here lets late focus and selection handlers still find the timers and
  // the cleared window pointer.
  qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
}

// --- Creation. Every control gets all its properties here; events are connected afterwards.

void EditorPaneControl::CreateControls() {
  mTabs = new QTabWidget(this);
  mTabs->setObjectName("Tabs");
  // It passes the keyboard to its tabs, yet a reader lists it among the controls: named too.
  mTabs->setAccessibleName(QStringLiteral("Document Settings"));
  for (const char* caption : {"Titles", "Clues", "Backdrop", "Puzzle", "Advanced"}) {
    auto* page = new QWidget;
    // count() is read before addTab raises it, so the first page gets slot 0. The order of the
    // captions must match the tab constants that index mPages, or controls would be created on the
    // wrong page.
    mPages[size_t(mTabs->count())] = page;
    mTabs->addTab(page, QString::fromLatin1(caption));
  }
  mTabs->setCurrentIndex(kTitlesTab);
  mLayout.Add(mTabs, QRect(17, 14, 390, 306), L | T | R | B, kPaneOrigin);

  CreateTitlesTab();
  CreateCluesTab();
  CreateBackdropTab();
  CreatePuzzleTab();
  CreateAdvancedTab();
  CreatePaneWideControls();
}

void EditorPaneControl::CreateTitlesTab() {
  QWidget* page = mPages[kTitlesTab];
  // The index is the label's slot in mLabels, which aLabel reads. The Advanced tab fills other
  // slots of the same array, so a number must not be used twice across the two tabs.
  auto label = [&](int index, const char* text, QRect rect, int locks, Qt::Alignment alignment) {
    auto* made = new QLabel(QString::fromLatin1(text), page);
    made->setAlignment(alignment | Qt::AlignVCenter);
    mLabels[size_t(index)] = made;
    mLayout.Add(made, rect, locks, kPageOrigin);
  };
  auto alignPop = [&](int index, int row, QRect rect) {
    auto* popup = new QComboBox(page);
    popup->setObjectName("AlignPop");
    popup->addItems({"Left", "Center", "Right"});
    popup->setCurrentIndex(row);
    mAlignPop[size_t(index)] = popup;
    mLayout.Add(popup, rect, R, kPageOrigin);
  };
  auto titleEdit = [&](int index, int pointSize, int32_t alignment, QRect rect, int locks) {
    auto* field = new LineBasedEditField(page);
    field->setObjectName("TitleEdit");
    field->SetMaxLength(InputLimits::kMaxTitleLength);
    field->SetEditFont("Helvetica", false);
    field->SetEditSize(pointSize, false);
    field->SetAlignment(alignment);
    field->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    field->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tab moves on to the next control instead of typing a tab character into the title.
    field->setTabChangesFocus(true);
    mTitleEdit[size_t(index)] = field;
    mLayout.Add(field, rect, locks, kPageOrigin);
  };
  label(0, "Primary:", QRect(31, 52, 100, 20), 0, Qt::AlignLeft);
  label(5, "Alignment:", QRect(196, 52, 91, 20), R, Qt::AlignRight);
  // Row 1, Center, and the alignment 2 given to the field on the next line mean the same, because
  // AlignPop_Change adds 1 to the row. The secondary title pairs row 2 with alignment 3. Changing
  // one of a pair means changing the other.
  alignPop(0, 1, QRect(290, 52, 100, 20));
  titleEdit(0, 18, 2, QRect(31, 79, 365, 90), L | R);
  label(1, "Secondary:", QRect(31, 186, 100, 20), 0, Qt::AlignLeft);
  label(9, "Alignment:", QRect(196, 186, 91, 20), R, Qt::AlignRight);
  alignPop(1, 2, QRect(290, 186, 100, 20));
  titleEdit(1, 14, 3, QRect(31, 213, 365, 90), L | T | R | B);
  AccessibleControls::NameByLabel(*mLabels[0], *mTitleEdit[0]);
  AccessibleControls::NameByLabel(*mLabels[1], *mTitleEdit[1]);
  // Both popups stand beside "Alignment:"; each is named with the title it aligns.
  mAlignPop[0]->setAccessibleName(QStringLiteral("Primary Alignment"));
  mAlignPop[1]->setAccessibleName(QStringLiteral("Secondary Alignment"));
}

void EditorPaneControl::CreateCluesTab() {
  auto* layout = new QVBoxLayout(mPages[kCluesTab]);
  layout->setContentsMargins(0, 0, 0, 0);
  mCluesTab = new CluesTab(mPages[kCluesTab]);
  layout->addWidget(mCluesTab);
}

void EditorPaneControl::CreateBackdropTab() {
  QWidget* page = mPages[kBackdropTab];
  mBackgroundGroup = new QButtonGroup(this);
  // The position in this table is the radio's index everywhere else: the snapshot reads index 1 as
  // the solid fill and index 2 as the picture fill, and BackgroundRadio_Action asks for a picture
  // on index 2.
  const struct {
    const char* caption;
    QRect rect;
    int locks;
  } radios[] = {{"No Backdrop", QRect(61, 59, 177, 20), 0},
                {"Solid Backdrop", QRect(61, 110, 177, 20), 0},
                {"Picture Backdrop", QRect(61, 161, 177, 20), B}};
  for (int i = 0; i < 3; ++i) {
    auto* radio = new QRadioButton(QString::fromLatin1(radios[i].caption), page);
    radio->setObjectName("BackgroundRadio");
    radio->setChecked(i == 1);
    mBackgroundGroup->addButton(radio, i);
    mBackgroundRadio[size_t(i)] = radio;
    mLayout.Add(radio, radios[i].rect, radios[i].locks, kPageOrigin);
  }

  mImagePreview = new BackdropPreview(page);
  mImagePreview->setObjectName("ImagePreview");
  mImagePreview->setAccessibleName(QStringLiteral("Backdrop Picture"));
  AccessibleControls::Describe(*mImagePreview, QAccessible::Graphic);
  mLayout.Add(mImagePreview, QRect(82, 193, 76, 52), B, kPageOrigin);

  mGetBackPictButton = new QPushButton("Choose Picture...", page);
  mGetBackPictButton->setObjectName("GetBackPictButton");
  mGetBackPictButton->setToolTip("Choose a picture for the backdrop.");
  mLayout.Add(mGetBackPictButton, QRect(170, 193, 132, 20), B, kPageOrigin);

  mImagePlacementPop = new QComboBox(page);
  mImagePlacementPop->setObjectName("ImagePlacementPop");
  // The row number itself is stored as mImagePlacement, so reordering these items or inserting one
  // would change what a stored number stands for.
  mImagePlacementPop->addItems({"Center", "Scale", "Tile", "Fill"});
  mImagePlacementPop->setCurrentIndex(1);
  mImagePlacementPop->setToolTip("Set the picture placement.");
  mImagePlacementPop->setAccessibleName(QStringLiteral("Picture Placement"));
  mLayout.Add(mImagePlacementPop, QRect(170, 225, 132, 20), B, kPageOrigin);

  mSeparator4 = MakeSeparator(page);
  mLayout.Add(mSeparator4, QRect(40, 260, 344, 8), L | R | B, kPageOrigin);

  mBackdropColorCanvas = new ColorCanvas(page);
  mBackdropColorCanvas->setObjectName("BackdropColorCanvas");
  // The swatch is a bare QWidget, which by default takes no focus. Without this the keys that open
  // its colour picker could not reach it.
  mBackdropColorCanvas->setFocusPolicy(Qt::StrongFocus);
  mBackdropColorCanvas->setToolTip("Choose a color for the backdrop and grid border");
  // Named here, not through the label: a label with a buddy would read its "&" as a mnemonic.
  mBackdropColorCanvas->setAccessibleName(QStringLiteral("Backdrop & Border Color"));
  mLayout.Add(mBackdropColorCanvas, QRect(61, 285, 14, 14), B, kPageOrigin);

  // A label without a buddy shows ampersands as they are: the caption's doubled one is one here.
  mColorLabel = new ClickLabel("Backdrop & Border Color", page);
  mColorLabel->setObjectName("ColorLabel");
  mColorLabel->setToolTip("Choose a color for the backdrop and grid border");
  mLayout.Add(mColorLabel, QRect(79, 282, 196, 20), B, kPageOrigin);
}

void EditorPaneControl::CreatePuzzleTab() {
  QWidget* page = mPages[kPuzzleTab];
  // The radio's index is the puzzle type handed to ChangePuzzleTypeAction. The option pages and
  // the slots of mWordBankScramble follow the same order: crossword, word search, matching.
  mPuzzleTypeGroup = new QButtonGroup(this);
  const struct {
    const char* caption;
    const char* help;
    QRect rect;
    int locks;
  } types[] = {{"Crossword", "Crossword puzzles are made when \"Make Puzzle\" is pressed.", QRect(61, 69, 304, 20), L | R},
               {"Word Search", "Word search puzzles are made when \"Make Puzzle\" is pressed.", QRect(61, 117, 304, 20), L | R},
               {"Matching", nullptr, QRect(249, 138, 150, 20), R}};
  for (int i = 0; i < 3; ++i) {
    auto* radio = new QRadioButton(QString::fromLatin1(types[i].caption), page);
    radio->setObjectName("PuzzleTypeRadio");
    radio->setChecked(i == 0);
    if (types[i].help) radio->setToolTip(QString::fromLatin1(types[i].help));
    mPuzzleTypeGroup->addButton(radio, i);
    mPuzzleTypeRadio[size_t(i)] = radio;
    mLayout.Add(radio, types[i].rect, types[i].locks, kPageOrigin);
  }
  // Matching exists in the model, but the user chooses only crossword or word search.
  mPuzzleTypeRadio[2]->setVisible(false);

  mGroupBox1 = new QGroupBox("Options", page);
  mLayout.Add(mGroupBox1, QRect(31, 155, 362, 152), L | T | R | B, kPageOrigin);
  mPuzzleOptionsPanel = new QStackedWidget(mGroupBox1);
  // The panel is a child of the group box, so the box's top left is taken off rather than the tab
  // page's: at design size the panel sits at (0, 15) inside the box.
  mLayout.Add(mPuzzleOptionsPanel, QRect(31, 170, 362, 137), L | T | R | B, QPoint(31, 155), mGroupBox1);
  // There is a page for matching as well, although its radio is hidden, since the snapshot reads
  // the scramble box of all three types.
  std::array<QWidget*, 3> optionPages{};
  for (QWidget*& optionPage : optionPages) {
    optionPage = new QWidget;
    mPuzzleOptionsPanel->addWidget(optionPage);
  }
  mPuzzleOptionsPanel->setCurrentIndex(0);
  // The pages' controls are given in pane coordinates; a page's top left is the panel's.
  const QPoint pageOrigin(31, 170);
  // Inside this helper page is the number of an option page and hides the outer page, which is the
  // tab's widget.
  auto checkBox = [&](int page, const char* caption, bool checked, const char* help, QRect rect, int locks) {
    auto* box = new QCheckBox(QString::fromLatin1(caption), optionPages[size_t(page)]);
    box->setChecked(checked);
    if (help) box->setToolTip(QString::fromLatin1(help));
    // The box at (60, 185) with the page origin (31, 170) lands at (29, 15) inside its option
    // page.
    mLayout.Add(box, rect, locks, pageOrigin, mPuzzleOptionsPanel);
    return box;
  };

  // The word lengths belong to the clues, so their box shares the clues' row.
  mCrosswordOptions[1] = checkBox(0, "Show clues", true, nullptr, QRect(60, 185, 130, 20), L);
  mWordLengthsBox = checkBox(0, "Show word lengths", false, "e.g. (6,4) after the clue of CARSON CITY",
                             QRect(195, 185, 185, 20), L | R);
  // Slot 0 is the word bank and slot 1 the clues, the reverse of the order on screen. The snapshot
  // reads them by slot, so swapping the two would swap the settings.
  mCrosswordOptions[0] =
      checkBox(0, "Show word bank", false, "Answers can be chosen from a list", QRect(60, 213, 280, 20), L | R);
  mWordBankScramble[0] =
      checkBox(0, "Scramble letters in word bank words", false, kScrambleHelp, QRect(79, 241, 305, 20), L | R);
  // Starts disabled to agree with the word bank box above it, which starts unchecked.
  mWordBankScramble[0]->setEnabled(false);
  mAllowIslandsBox = checkBox(0, "Allow islands in puzzle grid", false, nullptr, QRect(60, 268, 297, 20), 0);

  mStaticText1 = new QLabel("Show:", optionPages[1]);
  mStaticText1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  mLayout.Add(mStaticText1, QRect(31, 185, 68, 20), 0, pageOrigin, mPuzzleOptionsPanel);
  mWSCluesWordBankToggle = new QComboBox(optionPages[1]);
  mWSCluesWordBankToggle->setObjectName("WSCluesWordBankToggle");
  mWSCluesWordBankToggle->addItems({"clues", "word bank"});
  // Row 1 starts out as the word bank. The snapshot takes row 0 as showing the clues, so the order
  // of the two items matters.
  mWSCluesWordBankToggle->setCurrentIndex(1);
  AccessibleControls::NameByLabel(*mStaticText1, *mWSCluesWordBankToggle);
  mLayout.Add(mWSCluesWordBankToggle, QRect(103, 185, 140, 20), 0, pageOrigin, mPuzzleOptionsPanel);
  mWordBankScramble[1] =
      checkBox(1, "Scramble letters in word bank words", false, kScrambleHelp, QRect(103, 208, 280, 30), L | R);
  mWordSearchOptions[0] = checkBox(1, "Allow diagonal words", true, "in addition to horizontal and vertical",
                                   QRect(60, 242, 280, 19), L | R);
  mWordSearchOptions[1] =
      checkBox(1, "Allow reversed words", false, "e.g. \"tree\" becomes \"eert\"", QRect(60, 271, 280, 20), L | R);

  mWordBankScramble[2] = checkBox(2, "Scramble match words", false, "e.g. \"tree\" can turn to \"rete\"",
                                  QRect(60, 180, 321, 30), L | R);

  // The controls of one array share an object name, so the name alone does not tell them apart;
  // the index in the array does.
  for (QCheckBox* box : mCrosswordOptions) box->setObjectName("CrosswordOptions");
  for (QCheckBox* box : mWordBankScramble) box->setObjectName("WordBankScramble");
  for (QCheckBox* box : mWordSearchOptions) box->setObjectName("WordSearchOptions");
  mAllowIslandsBox->setObjectName("AllowIslandsBox");
  mWordLengthsBox->setObjectName("WordLengthsBox");
}

void EditorPaneControl::CreateAdvancedTab() {
  QWidget* page = mPages[kAdvancedTab];
  auto label = [&](int index, const char* text, QRect rect, int locks, Qt::Alignment alignment, const char* help) {
    auto* made = new QLabel(QString::fromLatin1(text), page);
    made->setAlignment(alignment | Qt::AlignVCenter);
    if (help) made->setToolTip(QString::fromLatin1(help));
    // An index of -1 keeps a label out of mLabels. The two labels made that way are held in
    // members of their own, because their text or font is set apart from the others.
    if (index >= 0) mLabels[size_t(index)] = made;
    mLayout.Add(made, rect, locks, kPageOrigin);
    return made;
  };
  auto field = [&](const char* name, const char* text, int maxLength, QRect rect, int locks, const char* help) {
    auto* made = new UberEditField(QString::fromLatin1(text), page);
    made->setObjectName(name);
    // A maxLength of 0 skips both the length limit and the Geneva font. The two answer count
    // fields are made that way.
    if (maxLength > 0) {
      made->setMaxLength(maxLength);
      made->setFont(PaneFonts::Named("Geneva", 12));
    }
    made->setToolTip(QString::fromLatin1(help));
    mLayout.Add(made, rect, locks, kPageOrigin);
    return made;
  };

  mAnswerCountGroup = new QButtonGroup(this);
  mAnswerCountNoLimitRadio = new QRadioButton(kNoLimitCaption, page);
  mAnswerCountNoLimitRadio->setObjectName("AnswerCountNoLimitRadio");
  mAnswerCountNoLimitRadio->setChecked(true);
  mLayout.Add(mAnswerCountNoLimitRadio, QRect(37, 61, 346, 20), L | R, kPageOrigin);
  mAnswerCountLimitRadio = new QRadioButton("Attempt to fit at least", page);
  mAnswerCountLimitRadio->setObjectName("AnswerCountLimitRadio");
  mAnswerCountLimitRadio->setToolTip(kAnswerCountHelp);
  mLayout.Add(mAnswerCountLimitRadio, QRect(37, 88, 158, 20), L, kPageOrigin);
  mAnswerCountGroup->addButton(mAnswerCountNoLimitRadio, 0);
  mAnswerCountGroup->addButton(mAnswerCountLimitRadio, 1);

  mMinAnswerCountEdit = field("MinAnswerCountEdit", "", 0, QRect(198, 87, 35, 22), L, kAnswerCountHelp);
  // The radio button beside it is its label.
  mMinAnswerCountEdit->setAccessibleName(QStringLiteral("Attempt to fit at least"));
  QLabel* maxLabel = label(13, "but not more than", QRect(48, 116, 146, 20), 0, Qt::AlignRight, kAnswerCountHelp);
  mMaxAnswerCountEdit = field("MaxAnswerCountEdit", "", 0, QRect(198, 115, 35, 22), L, kAnswerCountHelp);
  AccessibleControls::NameByLabel(*maxLabel, *mMaxAnswerCountEdit);
  mAnswersInPuzzleText = label(-1, kAnswersInPuzzle, QRect(238, 116, 143, 20), L | R, Qt::AlignLeft, kAnswerCountHelp);
  mSeparator3 = MakeSeparator(page);
  mLayout.Add(mSeparator3, QRect(39, 144, 344, 8), L | R, kPageOrigin);

  QLabel* widthLabel = label(2, "Puzzle Width:", QRect(33, 162, 161, 20), 0, Qt::AlignRight, kPuzzleSizeHelp);
  // Four characters still allow a number such as 9999, so the length limit does not replace the
  // size test made when the field's timer fires.
  mPuzzleSizeEdit[0] = field("PuzzleSizeEdit", "25", 4, QRect(198, 160, 35, 21), 0, kPuzzleSizeHelp);
  AccessibleControls::NameByLabel(*widthLabel, *mPuzzleSizeEdit[0]);
  label(8, "blocks", QRect(238, 162, 59, 20), 0, Qt::AlignLeft, kPuzzleSizeHelp);
  QLabel* heightLabel = label(3, "Puzzle Height:", QRect(33, 192, 161, 20), 0, Qt::AlignRight, kPuzzleSizeHelp);
  mPuzzleSizeEdit[1] = field("PuzzleSizeEdit", "17", 4, QRect(198, 190, 35, 21), 0, kPuzzleSizeHelp);
  AccessibleControls::NameByLabel(*heightLabel, *mPuzzleSizeEdit[1]);
  label(12, "blocks", QRect(238, 192, 59, 20), 0, Qt::AlignLeft, kPuzzleSizeHelp);
  QLabel* blockLabel = label(6, "Desired Block Size:", QRect(33, 222, 161, 20), 0, Qt::AlignRight, kBlockSizeHelp);
  mBlockSizeEdit = field("BlockSizeEdit", "22", 4, QRect(198, 220, 35, 21), 0, kBlockSizeHelp);
  AccessibleControls::NameByLabel(*blockLabel, *mBlockSizeEdit);
  label(7, "pixels", QRect(238, 222, 59, 20), 0, Qt::AlignLeft, kBlockSizeHelp);

  mActualAndMaxBlockSizeText = label(-1, "Actual Block Size", QRect(39, 249, 344, 15), L | R, Qt::AlignHCenter,
                                     "Determined by puzzle width, height and page size");
  mActualAndMaxBlockSizeText->setFont(PaneFonts::Named("SmallSystem", 9));
  mSeparator1 = MakeSeparator(page);
  mLayout.Add(mSeparator1, QRect(39, 269, 344, 8), L | R, kPageOrigin);

  QLabel* languageLabel = label(4, "Language:", QRect(48, 285, 146, 20), 0, Qt::AlignRight, kLanguageHelp);
  mActiveLangPop = new GuardedPopup(page);
  AccessibleControls::NameByLabel(*languageLabel, *mActiveLangPop);
  mActiveLangPop->setObjectName("ActiveLangPop");
  mActiveLangPop->setToolTip(kLanguageHelp);
  mLayout.Add(mActiveLangPop, QRect(198, 285, 113, 20), L, kPageOrigin);
}

void EditorPaneControl::CreatePaneWideControls() {
  mShowAnswerCheckBox = new QCheckBox("Show Answers In Preview", this);
  mShowAnswerCheckBox->setObjectName("ShowAnswerCheckBox");
  mShowAnswerCheckBox->setChecked(true);
  mShowAnswerCheckBox->setToolTip("Lets you see the answer key.");
  mLayout.Add(mShowAnswerCheckBox, QRect(20, 332, 186, 20), L | B, kPaneOrigin);

  mMakePuzzleButton = new QPushButton("&Make Puzzle", this);
  mMakePuzzleButton->setObjectName("MakePuzzleButton");
  // With default and auto-default both off, Return typed in a text field does not press this
  // button and start a puzzle run.
  mMakePuzzleButton->setAutoDefault(false);
  mMakePuzzleButton->setDefault(false);
  mMakePuzzleButton->setToolTip("Construct puzzle with current clue set.");
  mLayout.Add(mMakePuzzleButton, QRect(301, 332, 106, 20), R | B, kPaneOrigin);
}

void EditorPaneControl::CreateTimers(const PaneTimerFactory& timers) {
  // Each number field has its own timer. With a shared one, typing in a second field would disturb
  // the wait of the first, whose number might then not be submitted.
  mMinFitBroadcastTimer = timers();
  mMaxFitBroadcastTimer = timers();
  mBlockSizeBroadcastTimer = timers();
  mPuzzleSizeBroadcastTimer[0] = timers();
  mPuzzleSizeBroadcastTimer[1] = timers();
}

void EditorPaneControl::ConnectEvents() {
  connect(mTabs, &QTabWidget::currentChanged, this, [this] { Tabs_Change(); });
  for (int i = 0; i < 2; ++i) {
    // Qt raises currentIndexChanged, toggled and textChanged for changes made by code as well as
    // by the user. That is why handlers ask IsSuppressed before they create an undo step.
    connect(mAlignPop[size_t(i)], &QComboBox::currentIndexChanged, this, [this, i] { AlignPop_Change(i); });
    LineBasedEditField* field = mTitleEdit[size_t(i)];
    // A callback assigned to the field rather than a connected signal, since it has to hand back a
    // bool.
    field->CustomMouseDown = [this](LineBasedEditField& clicked, int, int) { return TitleEdit_CustomMouseDown(clicked); };
    connect(field, &LineBasedEditField::StyleChanged, this, [this] { TitleEdit_StyleChanged(); });
    connect(field, &LineBasedEditField::GotFocus, this, [this](LineBasedEditField* f) { TitleEdit_GotFocus(f); });
    connect(field, &LineBasedEditField::CustomOpen, this, [this](LineBasedEditField* f) { TitleEdit_CustomOpen(f); });
    connect(field, &LineBasedEditField::TextChange, this, [this](LineBasedEditField* f) { TitleEdit_TextChange(f); });
  }

  for (int i = 0; i < 3; ++i)
    connect(mBackgroundRadio[size_t(i)], &QRadioButton::toggled, this, [this, i](bool on) {
      // Choosing another radio toggles two buttons, the old one off and the new one on. Acting
      // only on the one going on gives a single submission for each choice.
      if (on) BackgroundRadio_Action(i);
    });
  connect(mImagePreview, &BackdropPreview::MouseUp, this, [this] { ImagePreview_MouseUp(); });
  connect(mImagePreview, &BackdropPreview::FileDropped, this,
          [this](const QString& file) { ImagePreview_DropObject(file); });
  connect(mImagePreview, &BackdropPreview::ContextMenuRequested, this,
          [this](const QPoint& position) { ImagePreview_ConstructContextualMenu(position); });
  connect(mGetBackPictButton, &QPushButton::clicked, this, [this] { GetBackPictButton_Action(); });
  connect(mImagePlacementPop, &QComboBox::currentIndexChanged, this, [this] { ImagePlacementPop_Change(); });
  connect(mBackdropColorCanvas, &ColorCanvas::ColorChanged, this, [this] { BackdropColorCanvas_ColorChanged(); });
  connect(mColorLabel, &ClickLabel::MouseUp, this, [this] { ColorLabel_MouseUp(); });

  for (int i = 0; i < 3; ++i)
    connect(mPuzzleTypeRadio[size_t(i)], &QRadioButton::toggled, this, [this, i](bool on) {
      if (on) PuzzleTypeRadio_Action(i);
    });
  for (int i = 0; i < 2; ++i)
    connect(mCrosswordOptions[size_t(i)], &QCheckBox::toggled, this, [this, i] { CrosswordOptions_Action(i); });
  for (int i = 0; i < 3; ++i)
    connect(mWordBankScramble[size_t(i)], &QCheckBox::toggled, this, [this, i] { WordBankScramble_Action(i); });
  connect(mAllowIslandsBox, &QCheckBox::toggled, this, [this] { AllowIslandsBox_Action(); });
  connect(mWordLengthsBox, &QCheckBox::toggled, this, [this] { WordLengthsBox_Action(); });
  connect(mWSCluesWordBankToggle, &QComboBox::currentIndexChanged, this, [this] { WSCluesWordBankToggle_Change(); });
  for (int i = 0; i < 2; ++i)
    connect(mWordSearchOptions[size_t(i)], &QCheckBox::toggled, this, [this, i] { WordSearchOptions_Action(i); });

  // Both answer-count radios act when their selection changes, by the user or by code.
  connect(mAnswerCountNoLimitRadio, &QRadioButton::toggled, this, [this] { AnswerCountNoLimitRadio_Action(); });
  connect(mAnswerCountLimitRadio, &QRadioButton::toggled, this, [this] { AnswerCountLimitRadio_Action(); });
  connect(mMinAnswerCountEdit, &QLineEdit::textChanged, this, [this] { MinAnswerCountEdit_TextChange(); });
  connect(mMaxAnswerCountEdit, &QLineEdit::textChanged, this, [this] { MaxAnswerCountEdit_TextChange(); });
  for (int i = 0; i < 2; ++i)
    connect(mPuzzleSizeEdit[size_t(i)], &QLineEdit::textChanged, this, [this, i] { PuzzleSizeEdit_TextChange(i); });
  connect(mBlockSizeEdit, &QLineEdit::textChanged, this, [this] { BlockSizeEdit_TextChange(); });
  // The filter watches for the loss of focus, so that eventFilter can submit a number typed just
  // before the user leaves the field without waiting out the delay.
  for (QObject* field : {static_cast<QObject*>(mMinAnswerCountEdit), static_cast<QObject*>(mMaxAnswerCountEdit),
                         static_cast<QObject*>(mPuzzleSizeEdit[0]), static_cast<QObject*>(mPuzzleSizeEdit[1]),
                         static_cast<QObject*>(mBlockSizeEdit)})
    field->installEventFilter(this);
  // eventFilter compares the watched object with this pointer, so it is set before the filter goes
  // on the panel. The filter then sees the panel's resizes and sizes the navigation buttons again.
  mCluesPanel = mCluesTab->CluesPanel();
  mCluesTab->CluesPanel()->installEventFilter(this);
  connect(mActiveLangPop, &GuardedPopup::Change, this, [this] { ActiveLangPop_Change(); });

  connect(mShowAnswerCheckBox, &QCheckBox::toggled, this, [this] { ShowAnswerCheckBox_Action(); });
  connect(mMakePuzzleButton, &QPushButton::clicked, this, [this] { MakePuzzleButton_Action(); });

  // The actions read their fields when they fire, not when the timer is armed, so it is the text
  // standing at the end of the delay that counts.
  mMinFitBroadcastTimer->SetAction([this] { MinFitBroadcastTimer_Action(); });
  mMaxFitBroadcastTimer->SetAction([this] { MaxFitBroadcastTimer_Action(); });
  mBlockSizeBroadcastTimer->SetAction([this] { BlockSizeBroadcastTimer_Action(); });
  for (int i = 0; i < 2; ++i)
    mPuzzleSizeBroadcastTimer[size_t(i)]->SetAction([this, i] { PuzzleSizeBroadcastTimer_Action(i); });
}

// --- Opening

void EditorPaneControl::Open() {
  // The clues tab is opened before the rest, because Tabs_Open switches to it and moves the focus
  // into its controls, and Event_Open then selects its first clue.
  mCluesTab->Open(mWindow.ClueWindow());
  Tabs_Open();
  mImagePreview->setAcceptDrops(true);
  // The preview gets a function instead of a picture, so each call reads the document as it is at
  // that moment. Without a document, or with no picture in it, the result is null.
  mImagePreview->mPictureSource = [this]() -> std::shared_ptr<const QImage> {
    PuzzleState* state = mWindow.GetPuzzleState();
    return state ? state->mPuzzleSettings->mBackdropImage : nullptr;
  };
  ActiveLangPop_Open();
  Event_Open();
}

void EditorPaneControl::Tabs_Open() {
  // Set before the tab is switched. The pane was created on the Titles tab, so selecting Clues
  // raises currentChanged, and Tabs_Change would return without moving the focus if the window
  // were still missing.
  mMainWindow = &mWindow;
  mTabs->setCurrentIndex(kCluesTab);
}

void EditorPaneControl::ActiveLangPop_Open() { mActiveLangPop->SetIndex(mWindow.GetLanguage()); }

void EditorPaneControl::Event_Open() {
  mMainWindow = &mWindow;
  mCluesTab->SetCurrentClue(0);
  if (PuzzleState* state = mWindow.GetPuzzleState()) {
    // These two flags are written straight into the document, past SubmitSettingsChange and the
    // undo list, so opening the pane leaves no step to undo for them.
    state->mPuzzleSettings->mAllowDiagonalPlacement = mWordSearchOptions[0]->isChecked();
    state->mPuzzleSettings->mAllowBackwardPlacement = mWordSearchOptions[1]->isChecked();
  }
  mPuzzleOptionsPanel->setCurrentIndex(0);
}

// --- Getters and what the window reads

QWidget* EditorPaneControl::TabPage(int32_t tab) const { return mPages.at(size_t(tab)); }

// at() checks the index against the array's bounds, so a wrong or negative index, which turns into
// a huge size_t, throws instead of reading past the end.
QLabel* EditorPaneControl::aLabel(int32_t index) const { return mLabels.at(size_t(index)); }

int32_t EditorPaneControl::SelectedTab() const { return mTabs->currentIndex(); }

// Selecting another tab also runs Tabs_Change, which may move the focus. Selecting the tab already
// shown raises no signal and leaves the focus alone, so a caller that needs it in a certain field
// must set it afterwards.
void EditorPaneControl::SelectTab(int32_t tab) { mTabs->setCurrentIndex(tab); }

// Finds the tab whose page contains the control at any depth, so a box inside the options panel
// counts as on the Puzzle tab. The result is -1 for null and for controls outside the pages, such
// as the Make Puzzle button.
int32_t EditorPaneControl::TabHolding(const QWidget* control) const {
  if (!control) return -1;
  for (size_t tab = 0; tab < mPages.size(); ++tab)
    if (mPages[tab]->isAncestorOf(control)) return int32_t(tab);
  return -1;
}

// This and the clue functions after it pass straight on to mCluesTab. The pane adds no checks of
// its own, so an index goes through as the caller gave it.
void EditorPaneControl::ShowClue(ClueAndAnswer& clue) { mCluesTab->ShowClue(clue); }

TextObject* EditorPaneControl::ClueEdit(int index) { return mCluesTab->ClueEdit(index); }

void EditorPaneControl::UpdateDataViews() { mCluesTab->UpdateDataViews(); }

int32_t EditorPaneControl::InsertClue(int32_t index, std::shared_ptr<ClueAndAnswer> clue) {
  return mCluesTab->InsertClue(index, std::move(clue));
}

void EditorPaneControl::DeleteClue(int32_t index, bool suppress) { mCluesTab->DeleteClue(index, suppress); }

// 0 is the clue field, any other index the answer field.
StyledEditField& EditorPaneControl::ClueEditField(int32_t index) { return *mCluesTab->ClueEdit(index == 0 ? 0 : 1); }

void EditorPaneControl::SetNextButtonEnabled(bool enabled) { mCluesTab->NextButton()->setEnabled(enabled); }

void EditorPaneControl::SetCurrentClue(int32_t index) { mCluesTab->SetCurrentClue(index); }

void EditorPaneControl::EnableDisableFirstPreviousNextLast() { mCluesTab->EnableDisableFirstPreviousNextLast(); }

bool EditorPaneControl::BackgroundRadioIsOn(int32_t index) const { return BackgroundRadio(index)->isChecked(); }

bool EditorPaneControl::CrosswordOptionsIsOn(int32_t index) const { return CrosswordOptions(index)->isChecked(); }

bool EditorPaneControl::AllowIslandsBoxIsOn() const { return mAllowIslandsBox->isChecked(); }

bool EditorPaneControl::WordSearchOptionsIsOn(int32_t index) const { return WordSearchOptions(index)->isChecked(); }

int32_t EditorPaneControl::WSCluesWordBankToggleRow() const { return mWSCluesWordBankToggle->currentIndex(); }

bool EditorPaneControl::WordBankScrambleIsOn(int32_t index) const { return WordBankScramble(index)->isChecked(); }

QString EditorPaneControl::BlockSizeEditText() const { return mBlockSizeEdit->text(); }

// Goes through the button rather than calling MakePuzzle, so a disabled button stops this route
// too: click() does nothing on one. The handler has run by the time click() returns.
void EditorPaneControl::PushMakePuzzleButton() { mMakePuzzleButton->click(); }

// --- The settings road

std::unique_ptr<PuzzleSettings> EditorPaneControl::GetPuzzleSettingsFromControlState() const {
  // Starting from a clone keeps the document's value for settings that have no control to read
  // here, such as the backdrop picture and its path. The document itself is not touched. The
  // window must have a puzzle state, as the pointer is used untested.
  std::unique_ptr<PuzzleSettings> settings = mWindow.GetPuzzleState()->mPuzzleSettings->Clone();
  settings->mAnswersVisible = mShowAnswerCheckBox->isChecked();
  settings->mBackdropColor = mBackdropColorCanvas->GetColor();
  // No Backdrop has no flag of its own: it is the case where both this one and the next are false.
  settings->mBackdropHasSolidColorFill = mBackgroundRadio[1]->isChecked();
  settings->mBackdropHasImageFill = mBackgroundRadio[2]->isChecked();
  settings->mImagePlacement = mImagePlacementPop->currentIndex();
  for (size_t i = 0; i < 3; ++i) settings->mWordBankScramble[i] = mWordBankScramble[i]->isChecked();
  settings->mCWShowClues = mCrosswordOptions[1]->isChecked();
  settings->mCWShowWordBank = mCrosswordOptions[0]->isChecked();
  settings->mAllowIslandsCW = mAllowIslandsBox->isChecked();
  settings->mShowWordLengths = mWordLengthsBox->isChecked();
  settings->mAllowDiagonalPlacement = mWordSearchOptions[0]->isChecked();
  settings->mAllowBackwardPlacement = mWordSearchOptions[1]->isChecked();
  settings->mWSShowClues = mWSCluesWordBankToggle->currentIndex() == 0;
  settings->mActiveLang = mActiveLangPop->currentIndex();
  // settings is still the clone at this point, so the second argument is the document's present
  // width, which stays if the field asks for too much.
  settings->mNextPuzzleWidth = PuzzleSizeIn(mPuzzleSizeEdit[0], settings->mNextPuzzleWidth);
  settings->mNextPuzzleHeight = PuzzleSizeIn(mPuzzleSizeEdit[1], settings->mNextPuzzleHeight);
  settings->mDesiredBlockSize = NumberIn(mBlockSizeEdit);
  settings->mMinAnswerCount = NumberIn(mMinAnswerCountEdit);
  settings->mMaxAnswerCount = NumberIn(mMaxAnswerCountEdit);
  return settings;
}

// The common end of the settings handlers: control is the source of the change and change says
// which part of the settings it concerns. Callers pass false for checkSuppressed when they have
// already tested for suppression, or when they run from a timer whose text handler tested it while
// arming.
void EditorPaneControl::SubmitSettingsChange(QWidget* control, const PuzzleSettingsChange& change,
                                             bool checkSuppressed) {
  if (!mMainWindow) return;
  if (checkSuppressed && IsSuppressed(control)) return;
  // The snapshot is destroyed when this function returns, so the action must copy what it needs
  // from it and not keep a reference.
  const std::unique_ptr<PuzzleSettings> snapshot = GetPuzzleSettingsFromControlState();
  mMainWindow->GetUndoState().DoAction(
      std::make_shared<ChangePuzzleSettingsAction>(*mMainWindow, control, *snapshot, change));
}

// Without a window nothing counts as suppressed. A text handler may therefore arm its timer before
// Open, but the timer's action tests for the window again through its own check or in
// SubmitSettingsChange.
bool EditorPaneControl::IsSuppressed(const QObject* control) const {
  return mMainWindow && mMainWindow->AreEventsSuppressed(control);
}

void EditorPaneControl::SetTextSuppressed(UberEditField* field, const QString& text) {
  // The suppression lasts as long as this object. setText raises textChanged before it returns, so
  // the field's handler runs inside that span and arms no timer. A timer armed earlier is left
  // running.
  SuppressedEvents suppressed(mWindow, field);
  field->setText(text);
}

// --- Tab panel and Titles tab

void EditorPaneControl::Tabs_Change() {
  if (!mMainWindow) return;
  const int tab = mTabs->currentIndex();
  // The style pane has nothing to show on the settings tabs.
  if (tab != kTitlesTab && tab != kCluesTab) mMainWindow->SetCurrentEditField(nullptr);
  // The focus makes the field it goes to the current styled field.
  if (tab == kTitlesTab) mTitleEdit[0]->setFocus(Qt::OtherFocusReason);
  if (tab == kCluesTab) {
    // In the record view the clue field takes the focus. In the list view that field is not on the
    // page being shown, so the list takes it instead.
    if (mCluesTab->CluesPanel()->currentIndex() == CluesTab::RecordPage)
      mCluesTab->ClueEdit(0)->setFocus(Qt::OtherFocusReason);
    else
      mCluesTab->ClueList()->setFocus(Qt::OtherFocusReason);
  }
}

void EditorPaneControl::AlignPop_Change(int32_t index) {
  QComboBox* popup = mAlignPop[size_t(index)];
  if (!mMainWindow || IsSuppressed(popup)) return;
  mMainWindow->GetUndoState().DoAction(
      std::make_shared<ChangeTitleAlignmentAction>(*mMainWindow, *mTitleEdit[size_t(index)], popup->currentIndex() + 1));
}

// A click into another title than the current field leaves no current field until the
// clicked one has the focus.
bool EditorPaneControl::TitleEdit_CustomMouseDown(LineBasedEditField& field) {
  if (!mMainWindow) return false;
  StyledEditField* current = mMainWindow->GetCurrentEditField();
  if (current && current != &field) mMainWindow->SetCurrentEditField(nullptr);
  return false;
}

// A style change is an undoable step of the style pane already; here only the preview follows.
void EditorPaneControl::TitleEdit_StyleChanged() {
  if (!mMainWindow) return;
  mMainWindow->RepaintPreview();
  mMainWindow->SetDirtyFlag();
}

void EditorPaneControl::TitleEdit_GotFocus(LineBasedEditField* field) {
  if (mMainWindow) mMainWindow->SetCurrentEditField(field);
}

void EditorPaneControl::TitleEdit_CustomOpen(LineBasedEditField* field) {
  field->mIntStorage = field->LineCount();
  field->mStringStorage = field->GetText(int32_t(0));
}

void EditorPaneControl::TitleEdit_TextChange(LineBasedEditField* field) {
  if (!mMainWindow || IsSuppressed(field)) return;
  // Titles have no delay timer: each change of the text goes to the undo list at once, unlike the
  // number fields on the Advanced tab.
  mMainWindow->GetUndoState().DoAction(std::make_shared<ChangeTitleAction>(*mMainWindow, *field));
}

// --- Backdrop tab

void EditorPaneControl::BackgroundRadio_Action(int32_t index) {
  if (!mMainWindow || IsSuppressed(mBackgroundRadio[size_t(index)])) return;
  SubmitSettingsChange(mBackgroundRadio[size_t(index)], PuzzleSettingsChanges::BackdropKind, false);
  // Choosing the picture backdrop while the document has no picture goes on to the same call as
  // the Choose Picture button. It comes after the submission, so the new backdrop kind has already
  // been handed to the undo list by then.
  if (index == 2 && !mMainWindow->GetPuzzleState()->mPuzzleSettings->mBackdropImage)
    mMainWindow->GetBackgroundPicture();
}

void EditorPaneControl::GetBackPictButton_Action() {
  if (mMainWindow) mMainWindow->GetBackgroundPicture();
}

void EditorPaneControl::ImagePlacementPop_Change() {
  SubmitSettingsChange(mImagePlacementPop, PuzzleSettingsChanges::BackdropPosition);
}

void EditorPaneControl::BackdropColorCanvas_ColorChanged() {
  // ColorCanvas raises ColorChanged for each SetColor, also when code calls it or when the colour
  // is the one already held. The signal alone therefore does not show that the user chose
  // something.
  SubmitSettingsChange(mBackdropColorCanvas, PuzzleSettingsChanges::BackdropColor);
}

// Opens the swatch's own picker. A confirmed colour comes back through ColorChanged, so a click on
// the label and one on the swatch end in the same submission.
void EditorPaneControl::ColorLabel_MouseUp() { mBackdropColorCanvas->ShowColorDialog(); }

// A click on the preview chooses the picture backdrop as a click on its radio button would.
void EditorPaneControl::ImagePreview_MouseUp() { mBackgroundRadio[2]->setChecked(true); }

void EditorPaneControl::ImagePreview_DropObject(const QString& filePath) {
  if (!mMainWindow) return;
  // The picture goes to the window before the radio is switched. In the other order
  // BackgroundRadio_Action could find the document without a picture and ask the user for one,
  // although a file has just been dropped.
  mMainWindow->SetFolderItemToBackdropPicture(filePath);
  ImagePreview_MouseUp();
}

std::optional<QString> EditorPaneControl::ContextualMenuFile() const {
  const QString path = mWindow.GetPuzzleState()->mPuzzleSettings->mBackdropImagePath;
  if (path.isEmpty()) return std::nullopt;
  const QFileInfo file(path);
  // A relative path would be resolved against the program's working directory and might name some
  // other file, so only an absolute path to a file that still exists is offered.
  if (!file.isAbsolute() || !file.exists()) return std::nullopt;
  return file.absoluteFilePath();
}

void EditorPaneControl::ImagePreview_ConstructContextualMenu(const QPoint& position) {
  const std::optional<QString> file = ContextualMenuFile();
  if (!file) return;
  QMenu menu(this);
  QAction* show = menu.addAction("Show in file manager");
  // exec blocks until the menu closes, so the menu can live on the stack. It returns null when the
  // user dismisses it, which never equals show. The position is in the preview's coordinates and
  // is mapped from there to the screen.
  if (menu.exec(mImagePreview->mapToGlobal(position)) == show) ImagePreview_ContextualMenuAction(*file);
}

void EditorPaneControl::ImagePreview_ContextualMenuAction(const QString& filePath) {
  Desktop::RevealInFileManager(filePath);
}

// --- Puzzle tab

void EditorPaneControl::PuzzleTypeRadio_Action(int32_t index) {
  if (!mMainWindow || IsSuppressed(mPuzzleTypeRadio[size_t(index)])) return;
  // The puzzle type has an action of its own instead of going through SubmitSettingsChange, so no
  // snapshot of the controls is taken here. The radio's index serves as the type number.
  mMainWindow->GetUndoState().DoAction(std::make_shared<ChangePuzzleTypeAction>(*mMainWindow, index));
}

void EditorPaneControl::CrosswordOptions_Action(int32_t index) {
  SubmitSettingsChange(mCrosswordOptions[size_t(index)], PuzzleSettingsChanges::PuzzleOptions);
}

void EditorPaneControl::WordBankScramble_Action(int32_t index) {
  SubmitSettingsChange(mWordBankScramble[size_t(index)], PuzzleSettingsChanges::PuzzleOptions);
}

void EditorPaneControl::AllowIslandsBox_Action() {
  // The islands box has a change selector of its own, while the other option boxes on this tab and
  // the clues or word bank popup share PuzzleOptions.
  SubmitSettingsChange(mAllowIslandsBox, PuzzleSettingsChanges::CrosswordIslands);
}

void EditorPaneControl::WordLengthsBox_Action() {
  SubmitSettingsChange(mWordLengthsBox, PuzzleSettingsChanges::PuzzleOptions);
}

void EditorPaneControl::WSCluesWordBankToggle_Change() {
  SubmitSettingsChange(mWSCluesWordBankToggle, PuzzleSettingsChanges::PuzzleOptions);
}

void EditorPaneControl::WordSearchOptions_Action(int32_t index) {
  SubmitSettingsChange(mWordSearchOptions[size_t(index)], PuzzleSettingsChanges::PuzzleOptions);
}

void EditorPaneControl::SetPuzzleType(int32_t type) { mWindow.Act_SetPuzzleType(type, true); }

void EditorPaneControl::ShowAnswerCheckBox_Action() {
  SubmitSettingsChange(mShowAnswerCheckBox, PuzzleSettingsChanges::AnswerVisibility);
}

void EditorPaneControl::MakePuzzleButton_Action() { mWindow.MakePuzzle(); }

// --- Asking for a puzzle without answers

void EditorPaneControl::WarnUserNoPuzzleData() {
  MessageDialog dialog;
  dialog.Message = "Wordloom can't make a puzzle without any answers defined.";
  // The text holds a no-break space, which is not ASCII, hence fromUtf8 here where plain captions
  // elsewhere use fromLatin1.
  dialog.Explanation = QString::fromUtf8(
      "You can add clues and answers in the clue tab of the puzzle window.\u00A0 Make sure your answers aren't "
      "larger than the puzzle width and height.");
  dialog.AlternateCaption = "Add an Example";
  dialog.AlternateVisible = true;
  // Asked while the make's step waits on the undo list: the window is not to be taken for an
  // untouched one meanwhile.
  dialog.Over = window();
  const MessageButton pressed = Dialogs::ShowModal(dialog);
  if (pressed == MessageButton::Action) {
    SelectTab(kCluesTab);
    // Needed after SelectTab as well: that call leaves the focus alone when the Clues tab is
    // already showing, and gives it to the list when the list view is open.
    mCluesTab->ClueEdit(0)->setFocus(Qt::OtherFocusReason);
  } else if (pressed == MessageButton::Alternate) {
    // Everything the example submits, the puzzle run included, is one step.
    MacroActionSentry example(mWindow.GetUndoState(), "Add an Example", nullptr);
    SelectTab(kCluesTab);
    mCluesTab->ClueEdit(0)->SetText("The Answer to Life, the Universe, and Everything.", 0, true);
    mCluesTab->ClueEdit(1)->SetText("Forty-two", 0, true);
    mCluesTab->ClueEdit(1)->setFocus(Qt::OtherFocusReason);
    // Comes last, while the sentry above is still alive. The click is handled before this call
    // returns, so the puzzle run falls inside the same undo step as the two texts.
    PushMakePuzzleButton();
  }
}

// --- Language popup

void EditorPaneControl::LoadActiveLanguagePopup() {
  // Refilling loses the selected row, and a language's row may have moved since the list last
  // changed. The active language is therefore looked up again by its saved name and not by its old
  // index.
  FillActiveLanguagePopup();
  mWindow.Act_SetActiveLanguage(Prefs::FindLangNum(mWindow.SavedLanguageName()), true);
}

void EditorPaneControl::FillActiveLanguagePopup() {
  // clear() sets the current row to -1 and the first addItem sets it to 0. The flag marks these
  // moves as the popup's own, so that they are not taken for the user choosing a language.
  mActiveLangPop->mInternalChange = true;
  mActiveLangPop->clear();
  // The languages fill the rows in the order of gLangSet, so a row number is also a language
  // index, and Customize comes right after them. With three languages, rows 0 to 2 are languages
  // and row 3 is Customize.
  for (const std::shared_ptr<LangItem>& set : Prefs::gLangSet) mActiveLangPop->addItem(set->langName);
  mActiveLangPop->addItem("Customize...");
  mActiveLangPop->mInternalChange = false;
}

void EditorPaneControl::ActiveLangPop_Change() {
  if (!mMainWindow) return;
  const int index = mActiveLangPop->currentIndex();
  // A popup with no current row reports -1, as it does while empty. That is neither a language nor
  // the Customize row, and without this test it would fall through to opening the preferences.
  if (index < 0) return;
  if (Prefs::ValidLangIndex(index)) {
    SubmitSettingsChange(mActiveLangPop, PuzzleSettingsChanges::Language);
    return;
  }
  // "Customize...": the popup shows the document's language again when the preferences
  // window refills it.
  mMainWindow->SaveCurrentLanguageName();
  // Opened only after the name has been saved, because LoadActiveLanguagePopup finds the language
  // by that name when the popup is filled again.
  mMainWindow->ShowLanguagePreferences();
}

// --- Advanced tab: answer counts, sizes and their delay timers

void EditorPaneControl::AnswerCountNoLimitRadio_Action() {
  // toggled is connected without a filter for these two radios, so a switch between them calls
  // both handlers. The last test makes the one that has just gone off return.
  if (!mMainWindow || IsSuppressed(mAnswerCountNoLimitRadio) || !mAnswerCountNoLimitRadio->isChecked()) return;
  SetTextSuppressed(mMinAnswerCountEdit, QString());
  // Not suppressed: the maximum's timer then applies both empty counts as one step, unless the
  // caller suppresses the field itself.
  mMaxAnswerCountEdit->setText(QString());
}

void EditorPaneControl::AnswerCountLimitRadio_Action() {
  if (!mMainWindow || IsSuppressed(mAnswerCountLimitRadio) || !mAnswerCountLimitRadio->isChecked()) return;
  const int32_t minimum = NumberIn(mMinAnswerCountEdit);
  const int32_t maximum = NumberIn(mMaxAnswerCountEdit);
  int32_t normalAnswers = mMainWindow->GetPuzzleState()->GetNormalAnswerCount();
  // A puzzle with no normal answers yet counts as one. Writing 0 would give the same value as an
  // empty field, which reads as 0.
  if (normalAnswers == 0) normalAnswers = 1;
  // Only a count of 0 is filled in. With 12 normal answers, a minimum of 5 and an empty maximum,
  // the minimum stays 5 and the maximum becomes 12. The field that is written arms its timer, so
  // the new number is submitted after the delay.
  if (minimum == 0) mMinAnswerCountEdit->setText(Text::FormatInteger(normalAnswers));
  if (maximum == 0) mMaxAnswerCountEdit->setText(Text::FormatInteger(normalAnswers));
  mMinAnswerCountEdit->setFocus(Qt::OtherFocusReason);
}

void EditorPaneControl::MinAnswerCountEdit_TextChange() {
  // Suppression has to be tested now, while the text is changing. It may be over when the timer
  // fires, which is why the timer actions pass false for checkSuppressed.
  if (!IsSuppressed(mMinAnswerCountEdit)) mMinFitBroadcastTimer->StartSingleShot(kDelayMilliseconds);
}

void EditorPaneControl::MaxAnswerCountEdit_TextChange() {
  if (!IsSuppressed(mMaxAnswerCountEdit)) mMaxFitBroadcastTimer->StartSingleShot(kDelayMilliseconds);
}

void EditorPaneControl::PuzzleSizeEdit_TextChange(int32_t index) {
  if (!IsSuppressed(mPuzzleSizeEdit[size_t(index)]))
    mPuzzleSizeBroadcastTimer[size_t(index)]->StartSingleShot(kDelayMilliseconds);
}

void EditorPaneControl::BlockSizeEdit_TextChange() {
  if (!IsSuppressed(mBlockSizeEdit)) mBlockSizeBroadcastTimer->StartSingleShot(kDelayMilliseconds);
}

// The field typed into wins: a minimum above the maximum raises the maximum to it.
void EditorPaneControl::MinFitBroadcastTimer_Action() {
  if (!mMainWindow) return;
  const int32_t minimum = NumberIn(mMinAnswerCountEdit);
  const int32_t maximum = NumberIn(mMaxAnswerCountEdit);
  // With a minimum of 30 and a maximum of 20, both fields show 30 afterwards. An empty maximum
  // reads as 0, so a minimum of 5 fills it with 5. The write comes before the submission, so the
  // snapshot holds the adjusted pair.
  if (maximum < minimum) SetTextSuppressed(mMaxAnswerCountEdit, Text::FormatInteger(minimum));
  SubmitSettingsChange(mMinAnswerCountEdit, PuzzleSettingsChanges::MinAnswerCount, false);
}

// A maximum below the minimum lowers the minimum to it.
void EditorPaneControl::MaxFitBroadcastTimer_Action() {
  if (!mMainWindow) return;
  const int32_t maximum = NumberIn(mMaxAnswerCountEdit);
  const int32_t minimum = NumberIn(mMinAnswerCountEdit);
  // A minimum of 10 with a maximum of 4 leaves both at 4. After the no-limit radio has emptied the
  // two fields both read as 0, so the test fails and they stay empty.
  if (maximum < minimum) SetTextSuppressed(mMinAnswerCountEdit, Text::FormatInteger(maximum));
  SubmitSettingsChange(mMaxAnswerCountEdit, PuzzleSettingsChanges::MaxAnswerCount, false);
}

void EditorPaneControl::PuzzleSizeBroadcastTimer_Action(int32_t index) {
  UberEditField* field = mPuzzleSizeEdit[size_t(index)];
  // A size of exactly kMaxSide still passes. A larger one is refused here with a message, whereas
  // the snapshot quietly keeps the document's size, so without this test the user would not learn
  // why nothing changed.
  if (NumberIn(field) > WordGrid::kMaxSide) {
    RefusePuzzleSize(field);
    return;
  }
  SubmitSettingsChange(field, PuzzleSettingsChanges::PuzzleSize, false);
}

void EditorPaneControl::RefusePuzzleSize(UberEditField* field) {
  MessageDialog dialog;
  // The message takes both numbers as typed, so it has to be put together before the refused field
  // gets its old value back.
  dialog.Message = WordGrid::SizeLimitMessage(NumberIn(mPuzzleSizeEdit[0]), NumberIn(mPuzzleSizeEdit[1]));
  dialog.Explanation = QStringLiteral("The puzzle keeps the size it had.");
  Dialogs::ShowSheet(dialog, window());
  const PuzzleSettings& settings = *mWindow.GetPuzzleState()->mPuzzleSettings;
  const int32_t kept = field == mPuzzleSizeEdit[0] ? settings.mNextPuzzleWidth : settings.mNextPuzzleHeight;
  // The number put back is the document's width or height, whichever this field edits. It is
  // written with events suppressed, so restoring it arms no timer and submits nothing.
  SetTextSuppressed(field, Globals::IntStr(kept));
}

void EditorPaneControl::BlockSizeBroadcastTimer_Action() {
  SubmitSettingsChange(mBlockSizeEdit, PuzzleSettingsChanges::BlockSize, false);
}

void EditorPaneControl::FireMinMaxTimer() {
  // The order decides which field wins when both are waiting. With 30 as the minimum and 20 as the
  // maximum, the minimum's action raises the maximum to 30 and the second action finds nothing to
  // adjust. The other way round, both would end at 20.
  mMinFitBroadcastTimer->FireIfArmed();
  mMaxFitBroadcastTimer->FireIfArmed();
}

void EditorPaneControl::FirePuzzleSizeTimer() {
  mPuzzleSizeBroadcastTimer[0]->FireIfArmed();
  mPuzzleSizeBroadcastTimer[1]->FireIfArmed();
}

void EditorPaneControl::FireBlockSizeTimer() { mBlockSizeBroadcastTimer->FireIfArmed(); }

void EditorPaneControl::FirePendingTimers() {
  FireMinMaxTimer();
  FirePuzzleSizeTimer();
  FireBlockSizeTimer();
}

bool EditorPaneControl::eventFilter(QObject* watched, QEvent* event) {
  if (watched == mCluesPanel && event->type() == QEvent::Resize) LayOutNavigationButtons();
  if (event->type() == QEvent::FocusOut) {
    // Leaving either count field fires the timers of both, and the same goes for the two size
    // fields. A timer that is not armed is left alone, so leaving a field without typing submits
    // nothing.
    if (watched == mMinAnswerCountEdit || watched == mMaxAnswerCountEdit)
      FireMinMaxTimer();
    else if (watched == mPuzzleSizeEdit[0] || watched == mPuzzleSizeEdit[1])
      FirePuzzleSizeTimer();
    else if (watched == mBlockSizeEdit)
      FireBlockSizeTimer();
  }
  // The filter only listens. The base class returns false, so the focus and resize events still
  // reach the controls they were meant for.
  return QWidget::eventFilter(watched, event);
}

// --- The pane's own events

void EditorPaneControl::Event_Activate() { mCluesTab->ListRecordViewButton()->Activate(); }

void EditorPaneControl::Event_Deactivate() {
  mCluesTab->ListRecordViewButton()->Deactivate();
  // Numbers still waiting out their delay are submitted now, so the document already has them
  // while the user works elsewhere.
  FirePendingTimers();
}

void EditorPaneControl::Event_EnableMenuItems() {
  // The menu item copies the button's state, so the two ways of making a puzzle are enabled and
  // disabled together.
  Menus::EnableItem(window(), MenuItemNames::kEditMakePuzzle, mMakePuzzleButton->isEnabled());
}

void EditorPaneControl::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The layout goes first, because Event_Resized shortens captions to the widths that the radio
  // button and the label have just been given.
  mLayout.Apply(size());
  Event_Resized();
}

std::array<QPushButton*, 4> EditorPaneControl::NavigationButtons() const {
  return {mCluesTab->FirstButton(), mCluesTab->PreviousButton(), mCluesTab->NextButton(), mCluesTab->LastButton()};
}

// The record view's four navigation buttons share the clue panel's width in equal parts; the
// panel takes its new width only after the pane has, so its own resize runs this again.
void EditorPaneControl::LayOutNavigationButtons() {
  // For a panel 390 wide, the two margins take 28 and the three gaps 30, which leaves 332 or 83
  // for each button. The division drops a remainder of up to three pixels.
  const int buttonWidth = (mCluesTab->CluesPanel()->width() - 2 * kNavigationMargin - 3 * kNavigationGap) / 4;
  // A panel narrower than 62 leaves less than one pixel for each button, as it can before it has
  // been laid out. The buttons then keep the width they had.
  if (buttonWidth <= 0) return;
  for (QPushButton* button : NavigationButtons()) button->setFixedWidth(buttonWidth);
}

void EditorPaneControl::Event_Resized() {
  // In the design's units: with a larger font the pane is as much wider before its captions crowd.
  const int paneWidth = ControlFit::Unscaled(width());
  QTabBar* tabBar = mTabs->tabBar();
  // The font shrinks in two steps. At 427 units the tabs use System, at 370 SmallSystem with a
  // size of 0, and at 350 SmallSystem with a size of 10. The navigation buttons follow only the
  // first step.
  QFont tabFont = PaneFonts::Named(paneWidth < 380 ? "SmallSystem" : "System", paneWidth < 360 ? 10 : 0);
  tabBar->setFont(tabFont);
  const QFont buttonFont = PaneFonts::Named(paneWidth < 380 ? "SmallSystem" : "System");
  for (QPushButton* button : NavigationButtons()) button->setFont(buttonFont);
  LayOutNavigationButtons();
  // Each resize starts from the whole caption, so widening brings it back.
  mAnswerCountNoLimitRadio->setText(Globals::TruncateTextForWidth(kNoLimitCaption, mAnswerCountNoLimitRadio->width() - 20));
  // A plain label has no indicator beside its text, so its whole width counts, unlike the radio
  // button above.
  mAnswersInPuzzleText->setText(Globals::TruncateTextForWidth(kAnswersInPuzzle, mAnswersInPuzzleText->width()));
}
