/*
 * Builds the preferences window in code and moves values between its controls, the Globals
 * settings and the open documents. ReloadWindow copies settings into the controls and
 * StoreSettings copies them back at OK, while Cancel reads the preferences file again and only
 * hides the window. The Languages tab is driven by mLanguages, a LanguageSetEditor that calls back
 * into the list and field methods at the end. Row i of the list must stay set i of
 * Prefs::gLangSet, and mSelectingFromCode keeps selections made by code from being taken for the
 * user's.
 */
#include "prefswindow/PrefsWindow.h"

#include "framework/ControlFit.h"
#include "framework/AccessibleControls.h"
#include "framework/Text.h"
#include "prefswindow/PrefsWindowRows.h"

#include "core/Assertions.h"
#include "docwindow/DocumentApplication.h"
#include "docwindow/MainWindow.h"
#include "framework/AlertSound.h"
#include "framework/CooperativeThread.h"
#include "framework/Dialogs.h"
#include "framework/KeyCodes.h"
#include "framework/Seam.h"
#include "framework/WindowLayers.h"
#include "making/PuzzleEngineManager.h"
#include "model/InputLimits.h"
#include "prefs/LangItem.h"
#include "prefs/Prefs.h"
#include "prefs/SettingsGlobals.h"
#include "shell/ErrorReporting.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QToolButton>

#include <algorithm>
#include <functional>
#include <utility>

namespace Globals {

// Event_Close writes the index of the open tab here. That happens only when the window really
// closes after OK, since Cancel just hides it.
int32_t gLastPrefsTab = 0;

}  // namespace Globals

// The list of language sets. A press on a row goes to the window, which selects the row itself
// and shows its set; only a press below the last row is left to the list (it clears the
// selection).
class LanguageListBox : public QListWidget {
 public:
  LanguageListBox(QWidget* parent, std::function<void(int)> cellClick)
      : QListWidget(parent), mCellClick(std::move(cellClick)) {}

 protected:
  // For a left press on a row the base class is not called, so the list neither changes its
  // selection nor starts a drag of its own; CellClick does the selecting. Other buttons and
  // presses outside the rows get the list's usual handling.
  void mousePressEvent(QMouseEvent* event) override {
    const QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid() && event->button() == Qt::LeftButton) {
      mCellClick(index.row());
      event->accept();
      return;
    }
    QListWidget::mousePressEvent(event);
  }

 private:
  std::function<void(int)> mCellClick;
};

// Typing a set's name in place: every change of the text and every key reach the window.
class LanguageNameDelegate : public QStyledItemDelegate {
 public:
  LanguageNameDelegate(QObject* parent, std::function<void(const QString&)> textChange,
                       std::function<bool(const QString&)> keyDown)
      : QStyledItemDelegate(parent), mTextChange(std::move(textChange)), mKeyDown(std::move(keyDown)) {}

  // textEdited is emitted for the user's typing but not for setText, so filling the editor with
  // the present name is not reported as a change. The editor is also the context of the
  // connection, which therefore ends with it.
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override {
    auto* editor = new QLineEdit(parent);
    editor->setMaxLength(InputLimits::kMaxTitleLength);
    QObject::connect(editor, &QLineEdit::textEdited, editor, [this](const QString& text) { mTextChange(text); });
    return editor;
  }

  // Keeps the text typed so far in the cell and closes the editor.
  void CommitEditor(QWidget* editor) {
    // The order matters: commitData makes the view write the text into the item, and closeEditor
    // then lets go of the editor. NoHint keeps the view from opening another cell for editing
    // afterwards.
    emit commitData(editor);
    emit closeEditor(editor, QAbstractItemDelegate::NoHint);
  }

 protected:
  // The view installs the delegate as the editor's event filter. The base class has its own
  // handling of Tab, Return and Escape in an editor, so the window must be offered the key first.
  // Returning true drops the key, which is how Tab can lead to the Across field rather than to
  // another cell.
  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) {
      const auto key = KeyCodes::KeyDownText(*static_cast<QWidget*>(object), *static_cast<QKeyEvent*>(event));
      if (key && mKeyDown(*key)) return true;
    }
    return QStyledItemDelegate::eventFilter(object, event);
  }

 private:
  std::function<void(const QString&)> mTextChange;
  std::function<bool(const QString&)> mKeyDown;
};

namespace {

// Null until Get makes a window. OkButton_Action clears it by hand, and a QPointer also becomes
// null by itself when its window is destroyed. After Cancel it still points to the hidden window.
QPointer<PrefsWindow> gPrefsWindow;

// The top-left corner of a tab page inside the window: positions are given in the window's
// coordinates, the controls live on their page.
constexpr int kPageLeft = 21;
constexpr int kPageTop = 42;

// Gives the control its place on the page from window coordinates and returns it with its own
// type, so creation and placing fit in one expression. A label given at 128, 129 ends up at 107,
// 87 on its page. It suits only controls whose parent is the page itself.
template <class Control>
Control* Place(Control* control, int left, int top, int width, int height) {
  control->setGeometry(left - kPageLeft, top - kPageTop, width, height);
  return control;
}

QLabel* Label(QWidget& page, const QString& text, int left, int top, int width, int height,
              Qt::Alignment alignment = Qt::AlignRight | Qt::AlignVCenter) {
  auto* label = Place(new QLabel(text, &page), left, top, width, height);
  // Language-set names are shown as typed, never read as markup.
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(alignment);
  return label;
}

QLabel* Heading(QWidget& page, const QString& text, int left, int top, int width, int height) {
  QLabel* label = Label(page, text, left, top, width, height, Qt::AlignHCenter | Qt::AlignVCenter);
  return label;
}

QLabel* BoldLabel(QWidget& page, const QString& text, int left, int top, int width, int height) {
  QLabel* label = Label(page, text, left, top, width, height, Qt::AlignLeft | Qt::AlignVCenter);
  QFont font = label->font();
  font.setBold(true);
  label->setFont(font);
  return label;
}

QLineEdit* Field(QWidget& page, const QString& text, int left, int top, int width, int height) {
  auto* field = Place(new QLineEdit(text, &page), left, top, width, height);
  field->setFrame(true);
  return field;
}

QFrame* Separator(QWidget& page, int left, int top, int width, int height) {
  auto* line = Place(new QFrame(&page), left, top, width, height);
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  return line;
}

QComboBox* Popup(QWidget& page, int left, int top, int width, int height) {
  return Place(new QComboBox(&page), left, top, width, height);
}

// Each row's code becomes the item's data, which StoreSettings reads back through currentData. A
// separator takes up an index of its own, so in a pop-up that was empty before, item i is rows[i].
// Row numbers found in the row tables can therefore be used directly as pop-up indexes.
void AddRows(QComboBox& popup, const std::vector<PrefsWindowRows::Row>& rows) {
  for (const PrefsWindowRows::Row& row : rows) {
    if (row.separator) {
      popup.insertSeparator(popup.count());
      continue;
    }
    // A doubled ampersand shows as one.
    QString text = row.text;
    popup.addItem(text.replace(QStringLiteral("&&"), QStringLiteral("&")), row.code);
  }
}

QFont SmallSystemFont(const QFont& base) {
  QFont font = base;
  font.setPointSize(10);
  return font;
}

// The placeholder in angle brackets is replaced by the application's folder in Event_Open. Until
// then the tooltip shows this text as it stands.
const QString kHelpTagTemplate = QStringLiteral(
    "App Location = <appFolderAbsolutePath>\n\n*If you occasionally need to create a new puzzle which is "
    "not based on the \"New Puzzle Starting Point\" file, hold down the option or shift key before "
    "selecting \"New\" in the \"File\" Menu.");

}  // namespace

// --- Creation

PrefsWindow& PrefsWindow::Get() {
  // A new window is filled by Event_Open before it is shown. A window that already exists is
  // returned as it is, even when Cancel has hidden it; bringing it back and reloading its values
  // is the work of Show.
  if (!gPrefsWindow) {
    gPrefsWindow = new PrefsWindow();  // deletes itself when closed with OK
    gPrefsWindow->Event_Open();
    gPrefsWindow->show();
  }
  return *gPrefsWindow;
}

// Unlike Get this never creates a window. The result is null before the first use and after OK,
// and it may be a hidden window after Cancel.
PrefsWindow* PrefsWindow::Current() { return gPrefsWindow; }

// The pages are built first, then the whole window is scaled once all controls have their design
// positions, and the signals are connected after that. Initial values set during creation thus
// reach no handler. The settings themselves are not shown here but in Event_Open.
PrefsWindow::PrefsWindow() : QDialog(nullptr) {
  // Deletion follows only a close that closeEvent accepts. Hiding the window, as Cancel does,
  // keeps it and its controls for the next Show.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Preferences"));
  // A dialog frame with a title and no close box; it cannot be resized.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setWindowModality(Qt::ApplicationModal);
  setFixedSize(768, 544);
  if (QScreen* screen = WindowLayers::FrontScreen()) {
    const QRect area = screen->availableGeometry();
    move(area.center() - QPoint(width() / 2, height() / 2));
  }

  mTabs = new QTabWidget(this);
  mTabs->setGeometry(20, 15, 729, 476);
  auto* general = new QWidget();
  auto* languages = new QWidget();
  auto* advanced = new QWidget();
  mTabs->addTab(general, QStringLiteral("General"));
  mTabs->addTab(languages, QStringLiteral("Languages"));
  mTabs->addTab(advanced, QStringLiteral("Advanced"));
  CreateGeneralTab(*general);
  CreateLanguagesTab(*languages);
  CreateAdvancedTab(*advanced);
  mTabs->setCurrentIndex(0);

  mLoadDefaultsButton = new QPushButton(QStringLiteral("Load Defaults"), this);
  mLoadDefaultsButton->setGeometry(20, 504, 115, 20);
  mLoadDefaultsButton->setToolTip(QStringLiteral("Restore the default languages."));
  // Push buttons in a QDialog are auto-default and would take over the Return key when focused.
  // Switching this off here and for Cancel leaves Return to OK.
  mLoadDefaultsButton->setAutoDefault(false);
  mCancelButton = new QPushButton(QStringLiteral("Cancel"), this);
  mCancelButton->setGeometry(550, 504, 93, 20);
  mCancelButton->setAutoDefault(false);
  mOkButton = new QPushButton(QStringLiteral("OK"), this);
  mOkButton->setGeometry(655, 504, 93, 20);
  mOkButton->setDefault(true);
  // In a larger font than the design's the window grows with it and the texts take the room
  // they need.
  ControlFit::ScaleWindow(*this);

  connect(mLoadDefaultsButton, &QPushButton::clicked, this, [this] { LoadDefaultsButton_Action(); });
  connect(mCancelButton, &QPushButton::clicked, this, [this] { CancelButton_Action(); });
  connect(mOkButton, &QPushButton::clicked, this, [this] { OkButton_Action(); });
  connect(mThwartBrowserCachingBox, &QCheckBox::toggled, this, [this] { ThwartBrowserCachingBox_Action(); });
  connect(mNewButton, &QToolButton::clicked, this, [this] { NewButton_Action(); });
  connect(mDeleteButton, &QToolButton::clicked, this, [this] { DeleteButton_Action(); });
  // The signal is also emitted when SelectRow, RemoveRow or RemoveAllRows changes the current row.
  // Those calls come from the editor in the middle of its own work, and passing them on would make
  // it store and show sets a second time.
  connect(mLanguageList, &QListWidget::currentRowChanged, this, [this](int row) {
    if (!mSelectingFromCode) mLanguages.SelectionChanged(row);
  });

  // The controls' own Open events run before the window's.
  WSAnswerStylePop_Open();
}

PrefsWindow::~PrefsWindow() = default;

void PrefsWindow::CreateGeneralTab(QWidget& page) {
  mLabels[12] = Label(page, QStringLiteral("Word Search Answer Key Style:"), 128, 129, 221, 20);
  mWSAnswerStylePop = Popup(page, 359, 129, 240, 20);
  mLabels[11] = Label(page, QStringLiteral("Name of the Default Template:"), 49, 233, 300, 20);
  mStartingPointFileEdit = Field(page, QStringLiteral("Wordloom New.wlz"), 359, 232, 240, 22);
  mStartingPointFileEdit->setMaxLength(InputLimits::kMaxTitleLength);
  mInstructionsText = Label(page,
                            QStringLiteral("Place a file with this name in the same folder as the Wordloom "
                                           "application and it will load whenever you create a new puzzle."),
                            216, 266, 337, 72, Qt::AlignHCenter | Qt::AlignTop);
  mInstructionsText->setWordWrap(true);
  mInstructionsText->setFont(SmallSystemFont(mInstructionsText->font()));
  mInstructionsText->setToolTip(kHelpTagTemplate);
  QLabel* branding = Label(page, QStringLiteral("Wordloom Branding:"), 111, 383, 236, 20);
  mHypeLevelPop = Popup(page, 359, 383, 240, 20);
  // Each control is named by the label beside it.
  AccessibleControls::NameByLabel(*mLabels[12], *mWSAnswerStylePop);
  AccessibleControls::NameByLabel(*mLabels[11], *mStartingPointFileEdit);
  AccessibleControls::NameByLabel(*branding, *mHypeLevelPop);
  AddRows(*mHypeLevelPop, PrefsWindowRows::HypeLevelRows());
  // This row only stands until ReloadWindow selects the one in gHypeLevel.
  mHypeLevelPop->setCurrentIndex(2);
}

void PrefsWindow::CreateLanguagesTab(QWidget& page) {
  mLabels[0] = BoldLabel(page, QStringLiteral("Language"), 36, 59, 88, 20);
  const auto bevel = [&page](const QString& caption, int left) {
    auto* button = Place(new QToolButton(&page), left, 59, 20, 20);
    button->setText(caption);
    QFont font = button->font();
    font.setBold(true);
    button->setFont(font);
    return button;
  };
  mNewButton = bevel(QStringLiteral("+"), 161);
  mDeleteButton = bevel(QStringLiteral("-"), 185);

  mLanguageList = Place(new LanguageListBox(&page, [this](int row) { LanguageList_CellClick(row); }), 36, 83, 169, 361);
  mLanguageList->setSelectionMode(QAbstractItemView::SingleSelection);
  // The list never opens a name for typing by itself on a double click or key. Editing starts
  // through EditCell alone, after the editor has shown the set that belongs to the row.
  mLanguageList->setEditTriggers(QAbstractItemView::NoEditTriggers);
  mLanguageList->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  mLanguageList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  mLanguageList->setDragEnabled(false);
  // A view does not take ownership of its delegate, so the list is made its parent and deletes it.
  // The two callbacks feed the typed text and the keys to the language editor.
  mNameDelegate = new LanguageNameDelegate(
      mLanguageList, [this](const QString& text) { mLanguages.CellTextChange(text); },
      [this](const QString& key) { return mLanguages.CellKeyDown(key); });
  mLanguageList->setItemDelegate(mNameDelegate);

  mActiveLangLabel = Label(page, QStringLiteral("Default language for new puzzles:"), 36, 452, 169, 36,
                           Qt::AlignLeft | Qt::AlignTop);
  mActiveLangLabel->setWordWrap(true);
  mActiveLangLabel->setFont(SmallSystemFont(mActiveLangLabel->font()));

  mLabels[1] = Heading(page, QStringLiteral("Puzzle Labels"), 220, 59, 512, 21);
  mLabels[2] = Label(page, QStringLiteral("Across:"), 230, 84, 235, 20);
  mAcrossEdit = Field(page, QStringLiteral("Across"), 477, 83, 256, 22);
  mLabels[3] = Label(page, QStringLiteral("Down:"), 230, 115, 235, 21);
  mDownEdit = Field(page, QStringLiteral("Down"), 477, 114, 256, 22);
  const QString wordSearchTip = QStringLiteral("instructions that appear below the word search grid");
  mLabels[4] = Label(page, QStringLiteral("Word Search Label:"), 230, 146, 235, 21);
  mLabels[4]->setToolTip(wordSearchTip);
  mWordSearchLabelEdit = Field(page, QString(), 477, 146, 256, 22);
  mWordSearchLabelEdit->setToolTip(wordSearchTip);
  // The fields take no more than the preferences file and documents read back.
  mAcrossEdit->setMaxLength(InputLimits::kMaxTitleLength);
  mDownEdit->setMaxLength(InputLimits::kMaxTitleLength);
  mWordSearchLabelEdit->setMaxLength(InputLimits::kMaxClueLength);
  mSeparators[0] = Separator(page, 220, 180, 513, 4);

  mLabels[5] = Heading(page, QStringLiteral("Grid Letters"), 220, 189, 512, 16);
  const QString spacesTip = QStringLiteral("e.g. \"New York\" becomes \"NewYork\"");
  mLabels[6] = Label(page, QStringLiteral("Extract Spaces:"), 230, 212, 235, 20);
  mLabels[6]->setToolTip(spacesTip);
  mExtractSpacesXBox = Place(new QCheckBox(&page), 476, 212, 20, 20);
  mExtractSpacesXBox->setToolTip(spacesTip);
  const QString symbolsTip = QStringLiteral("e.g. \"X-ray\" becomes \"Xray\"");
  mLabels[13] = Label(page, QStringLiteral("Extract Symbols and Marks:"), 230, 241, 235, 20);
  mLabels[13]->setToolTip(symbolsTip);
  mExtractSymbolsXBox = Place(new QCheckBox(&page), 476, 241, 20, 20);
  mExtractSymbolsXBox->setToolTip(symbolsTip);
  mExtractSymbolSetEdit = Field(page, Prefs::DefaultSymbolSet(), 503, 240, 229, 22);
  mExtractSymbolSetEdit->setMaxLength(InputLimits::kMaxAnswerLength);

  mLabels[7] = Label(page, QStringLiteral("Capitalization:"), 230, 273, 235, 20);
  mCapitalizationPop = Popup(page, 476, 273, 191, 20);
  AddRows(*mCapitalizationPop, PrefsWindowRows::CapitalizationRows());
  mLabels[9] = Label(page, QStringLiteral("Text Direction:"), 230, 303, 235, 20);
  mTextDirectionPop = Popup(page, 476, 302, 191, 20);
  AddRows(*mTextDirectionPop, PrefsWindowRows::TextDirectionRows());
  mLabels[10] = Label(page, QStringLiteral("Alphabet:"), 230, 333, 235, 20);
  mLabels[10]->setToolTip(QStringLiteral("Random Characters in Word Search"));
  mLetterSetEdit = Field(page, QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ"), 477, 332, 256, 22);
  mLetterSetEdit->setMaxLength(InputLimits::kMaxAnswerLength);
  mSeparators[1] = Separator(page, 220, 366, 513, 4);

  mLabels[8] = Heading(page, QStringLiteral("Prevent These Words From Forming in Word Search"), 220, 378, 512, 20);
  mRestrictedWordsEdit = Field(page, QString(), 220, 405, 512, 22);
  mRestrictedWordsEdit->setToolTip(QStringLiteral("Separate restricted words with a space."));

  // Each field is named by the label beside it; the list by its heading.
  const std::pair<QLabel*, QWidget*> named[] = {
      {mLabels[0], mLanguageList},       {mLabels[2], mAcrossEdit},         {mLabels[3], mDownEdit},
      {mLabels[4], mWordSearchLabelEdit}, {mLabels[6], mExtractSpacesXBox},  {mLabels[13], mExtractSymbolsXBox},
      {mLabels[7], mCapitalizationPop},  {mLabels[9], mTextDirectionPop},   {mLabels[10], mLetterSetEdit},
      {mLabels[8], mRestrictedWordsEdit}};
  for (const auto& [label, field] : named) AccessibleControls::NameByLabel(*label, *field);
  mNewButton->setAccessibleName(QStringLiteral("New Language"));
  mDeleteButton->setAccessibleName(QStringLiteral("Delete Language"));
  mExtractSymbolSetEdit->setAccessibleName(QStringLiteral("Symbols and Marks to Extract"));

  // Tab order of the tab: the list, then the fields from top to bottom.
  QWidget* order[] = {mNewButton, mDeleteButton, mLanguageList, mAcrossEdit, mDownEdit,
                      mWordSearchLabelEdit, mExtractSpacesXBox, mExtractSymbolsXBox, mExtractSymbolSetEdit,
                      mCapitalizationPop, mTextDirectionPop, mLetterSetEdit, mRestrictedWordsEdit};
  // Each call puts the second control right after the first, so the pairs must be linked from
  // front to back. A control added to the tab needs its place in the array above.
  for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
}

void PrefsWindow::CreateAdvancedTab(QWidget& page) {
  BoldLabel(page, QStringLiteral("Crossword Puzzle Engine"), 125, 87, 327, 20);
  QLabel* primary = Label(page, QStringLiteral("Starting Word Placement:"), 80, 120, 229, 20);
  mPrimaryPlacementPop = Popup(page, 314, 119, 224, 20);
  AccessibleControls::NameByLabel(*primary, *mPrimaryPlacementPop);
  QLabel* secondary = Label(page, QStringLiteral("Secondary Word Placement:"), 80, 152, 229, 20);
  mSecondaryPlacementPop = Popup(page, 314, 151, 224, 20);
  AccessibleControls::NameByLabel(*secondary, *mSecondaryPlacementPop);
  mRandomizePuzzleMakingBox =
      Place(new QCheckBox(QStringLiteral("Randomize Each Puzzle Making Attempt"), &page), 314, 183, 409, 20);
  mRandomizePuzzleMakingBox->setChecked(true);
  mAllowDenseWordClustersBox =
      Place(new QCheckBox(QStringLiteral("Allow Dense Word Clusters"), &page), 314, 215, 423, 20);
  mAllowDenseWordClustersBox->setChecked(true);

  // Each radio pair sits on a borderless canvas of its own, so the two pairs are two groups.
  Label(page, QStringLiteral("Prefer Words With:"), 80, 247, 229, 20);
  auto* canvas1 = Place(new QWidget(&page), 309, 238, 428, 60);
  // Radio buttons are placed in the window's coordinates like every control, on their canvas.
  const auto radio = [](QWidget* canvas, const QString& text, int left, int top, int width) {
    auto* button = new QRadioButton(text, canvas);
    // The canvas already has its position on the page, so that is taken off as well. The first
    // button, at 314, 247 in the window, is at 293, 205 on the page; its canvas is at 288, 196,
    // which leaves 5, 9 inside the canvas.
    button->setGeometry(left - kPageLeft - canvas->x(), top - kPageTop - canvas->y(), width, 20);
    return button;
  };
  // In both pairs button 1 stands for the setting being true and button 0 for false. ReloadWindow
  // and StoreSettings depend on this order: button 1 here is gPEFrequencyScoreIsWordLength, and in
  // the second pair gPEPreferDensityToWordCount.
  mLetterFrequencyScoreRadio[0] = radio(canvas1, QStringLiteral("More Frequently Used Letters"), 314, 247, 409);
  mLetterFrequencyScoreRadio[1] = radio(canvas1, QStringLiteral("More Letters"), 314, 271, 409);
  mLetterFrequencyScoreRadio[0]->setChecked(true);
  Label(page, QStringLiteral("Prefer Puzzles With:"), 80, 304, 229, 20);
  auto* canvas2 = Place(new QWidget(&page), 309, 301, 428, 56);
  mWordCountDensityRadio[0] = radio(canvas2, QStringLiteral("Higher Word Count"), 314, 304, 329);
  mWordCountDensityRadio[1] = radio(canvas2, QStringLiteral("Higher Density"), 314, 328, 329);
  mWordCountDensityRadio[0]->setChecked(true);

  Separator(page, 45, 369, 678, 4);
  BoldLabel(page, QStringLiteral("Web Export"), 125, 390, 186, 20);
  mThwartBrowserCachingBox =
      Place(new QCheckBox(QStringLiteral("Web Host Allows URL Parameters"), &page), 141, 422, 510, 20);
  mThwartBrowserCachingBox->setToolTip(QStringLiteral(
      "Some web hosting services do not allow web addresses with URL parameters (query strings), such as "
      "an address that ends in \"?version=7.4\".  Wordloom uses these strings to ensure that the exported "
      "puzzle is fresh.  Only uncheck this box if you use such a web hosting service."));
}

// Runs from the constructor so that the rows exist before ReloadWindow selects one of them. The
// texts are added unchanged, without the separators and doubled ampersands that AddRows deals
// with.
void PrefsWindow::WSAnswerStylePop_Open() {
  for (const PrefsWindowRows::Row& row : PrefsWindowRows::WSAnswerStyleRows()) {
    mWSAnswerStylePop->addItem(row.text, row.code);
    Threads::Yield();
  }
}

// --- Opening, showing, closing

void PrefsWindow::Event_Open() {
  // The placement pop-ups need their rows before ReloadWindow can select in them. oldIndex is -1
  // because the fields do not hold any set yet. The snapshot comes last and records the documents'
  // letter case before the user can change a set.
  QString folder = QCoreApplication::applicationDirPath();
  mInstructionsText->setToolTip(QString(kHelpTagTemplate).replace(QStringLiteral("<appFolderAbsolutePath>"), folder));
  LoadPrimaryPlacementPop();
  LoadSecondaryPlacementPop();
  mLanguages.oldIndex = -1;
  ReloadWindow();
  mDocumentCases.Take();
}

// After a Cancel the controls still hold the discarded values, so they are filled again here
// before the window appears. The snapshot is taken anew too, as documents may have been opened or
// changed in the meantime. A window that is already in use keeps its values and only comes to the
// front with the given tab.
void PrefsWindow::Show(int tab) {
  if (mNeedsReload) {
    mNeedsReload = false;
    mLanguages.oldIndex = -1;
    ReloadWindow();
    mDocumentCases.Take();
  }
  show();
  raise();
  activateWindow();
  mTabs->setCurrentIndex(tab);
}

void PrefsWindow::Event_Close() { Globals::gLastPrefsTab = mTabs->currentIndex(); }

void PrefsWindow::accept() { OkButton_Action(); }

// QDialog calls this for the Escape key. Without the override Escape would hide the window but
// leave the changed settings in memory.
void PrefsWindow::reject() { CancelButton_Action(); }

// mClosing is set by OkButton_Action just before it calls close, and only then does the close go
// through and the window get deleted. In every other case the event is ignored and the window
// lives on hidden.
void PrefsWindow::closeEvent(QCloseEvent* event) {
  if (mClosing) {
    Event_Close();
    QDialog::closeEvent(event);
    return;
  }
  // The window has no close box; a close asked by the system counts as Cancel.
  event->ignore();
  CancelButton_Action();
}

// Copies the settings in memory into the controls, without asking whether the controls hold
// unsaved changes. Setting the URL parameters box can trigger its toggled handler, which merely
// writes the same value back. The language list is filled last and shows the default language for
// new puzzles.
void PrefsWindow::ReloadWindow() {
  SetWSAnswerStylePopup(Globals::gWSAnswerStyle);
  mHypeLevelPop->setCurrentIndex(Globals::gHypeLevel);
  mStartingPointFileEdit->setText(Globals::gStartingPointFileName);
  mThwartBrowserCachingBox->setChecked(Globals::gWebURLParamsEnabled);
  // Checking one button of an exclusive pair unchecks the other. Unchecking the checked one
  // directly would have no effect, so the button to turn on is picked by index.
  mLetterFrequencyScoreRadio[Globals::gPEFrequencyScoreIsWordLength ? 1 : 0]->setChecked(true);
  mWordCountDensityRadio[Globals::gPEPreferDensityToWordCount ? 1 : 0]->setChecked(true);
  mRandomizePuzzleMakingBox->setChecked(Globals::gPERandomizePuzzleMaking);
  mAllowDenseWordClustersBox->setChecked(Globals::gPETryToMakeDensePuzzle);
  SetPrimaryPlacementPop(Globals::gPEStartingPositionType);
  SetSecondaryPlacementPop(Globals::gPEMaxNumPlacementAlternativesToCompare);
  mLanguages.FillList(Globals::gNewPuzzleDefaultLanguage);
}

// --- Pop-up rows

void PrefsWindow::LoadPrimaryPlacementPop() {
  // Clearing first keeps the item indexes equal to the row numbers, also when the rows are loaded
  // again.
  mPrimaryPlacementPop->clear();
  AddRows(*mPrimaryPlacementPop, PrefsWindowRows::PrimaryPlacementRows());
  SetPrimaryPlacementPop(Globals::gPEStartingPositionType);
}

void PrefsWindow::LoadSecondaryPlacementPop() {
  mSecondaryPlacementPop->clear();
  AddRows(*mSecondaryPlacementPop, PrefsWindowRows::SecondaryPlacementRows());
  SetSecondaryPlacementPop(Globals::gPEMaxNumPlacementAlternativesToCompare);
}

void PrefsWindow::SetPrimaryPlacementPop(const QString& code) {
  mPrimaryPlacementPop->setCurrentIndex(PrefsWindowRows::PrimaryPlacementRowForCode(code));
}

void PrefsWindow::SetSecondaryPlacementPop(int32_t count) {
  mSecondaryPlacementPop->setCurrentIndex(PrefsWindowRows::SecondaryPlacementRowForCount(count));
}

void PrefsWindow::SetWSAnswerStylePopup(int32_t code) {
  const int row = PrefsWindowRows::WSAnswerStyleRowForCode(code);
  // A negative row means the code has no row. The present selection is then kept, because
  // setCurrentIndex with -1 would leave the pop-up empty.
  if (row >= 0) mWSAnswerStylePop->setCurrentIndex(row);
}

int32_t PrefsWindow::GetWSAnswerStyleFromPopup() {
  return PrefsWindowRows::WSAnswerStyleCodeForRow(mWSAnswerStylePop->currentIndex());
}

// --- The buttons

void PrefsWindow::ThwartBrowserCachingBox_Action() {
  // This setting goes into memory at once, which is why StoreSettings does not mention it. Cancel
  // still takes it back by reading the file.
  Globals::gWebURLParamsEnabled = mThwartBrowserCachingBox->isChecked();
}

// Moves the controls' values into memory only; OkButton_Action writes them to the file afterwards.
// The language sets are not touched here, since LangSetUpdate has already stored the fields.
void PrefsWindow::StoreSettings() {
  Globals::gStartingPointFileName = mStartingPointFileEdit->text();
  Globals::gWSAnswerStyle = GetWSAnswerStyleFromPopup();
  Globals::gHypeLevel = mHypeLevelPop->currentIndex();
  // The row can be used as a set index because list and sets run in parallel. Without a current
  // row the value is -1, which is not a valid index, and the set named English takes its place.
  Globals::gNewPuzzleDefaultLanguage = mLanguageList->currentRow();
  if (!Prefs::ValidLangIndex(Globals::gNewPuzzleDefaultLanguage))
    Globals::gNewPuzzleDefaultLanguage = Prefs::FindLangNum(QStringLiteral("English"));
  // The two placement pop-ups are stored by the code attached to the row, not by its position. The
  // hype level above is stored as the position itself.
  Globals::gPEMaxNumPlacementAlternativesToCompare = mSecondaryPlacementPop->currentData().toInt();
  Globals::gPEStartingPositionType = mPrimaryPlacementPop->currentData().toString();
  Globals::gPETryToMakeDensePuzzle = mAllowDenseWordClustersBox->isChecked();
  Globals::gPERandomizePuzzleMaking = mRandomizePuzzleMakingBox->isChecked();
  Globals::gPEPreferDensityToWordCount = mWordCountDensityRadio[1]->isChecked();
  Globals::gPEFrequencyScoreIsWordLength = mLetterFrequencyScoreRadio[1]->isChecked();
}

// Needs the documents to have found their sets again and the settings to be stored, as
// OkButton_Action does it. Each document first gets the new engine strategies, and only those that
// have newly come to preserve case have their answers laid again.
void PrefsWindow::ApplyToDocuments() {
  // The list is drawn up before the loop, so laying out one document cannot influence which others
  // are chosen.
  const std::vector<MainWindow*> relay = mDocumentCases.NowPreservingCase();
  for (MainWindow* window : OpenDocuments::Windows()) {
    window->GetPuzzleEngineManager().UpdatePuzzleEngineStrategies();
    if (std::find(relay.begin(), relay.end(), window) != relay.end()) {
      // Submit returns false when an answer no longer fits, and the assertion then reports it. The
      // loop is meant to go through the remaining documents with the words that could be placed.
      Globals::Assert(CapitalizationChange::Submit(*window),
                      QStringLiteral("Some words failed to reload at their positions with the new "
                                     "capitalization strategy."));
    }
    Threads::Yield();
  }
}

// The order is fixed by what each step reads. The fields must be in their set before documents
// look up their sets, the documents must have their sets before ApplyToDocuments compares letter
// case, and sets and settings must both be in memory before they are saved.
void PrefsWindow::OkButton_Action() {
  mLanguages.LangSetUpdate();
  hide();
  // Every document finds its language again by the name it remembered, in the sets as they
  // are now.
  for (MainWindow* window : OpenDocuments::Windows()) window->LanguageSetsReloaded();
  StoreSettings();
  ApplyToDocuments();
  Prefs::SavePrefsOrTell();
  mClosing = true;
  // The next use of the accessor makes a fresh window, even before this one is gone.
  gPrefsWindow = nullptr;
  // With WA_DeleteOnClose the window is deleted later from the event loop, not inside this call,
  // so the method can run to its end.
  close();
  // All previews are painted again, not just those of documents whose answers were laid anew.
  for (MainWindow* window : OpenDocuments::Windows()) window->RepaintPreview();
  if (DocumentApplication* app = Seam::Find<DocumentApplication>()) {
    if (MainWindow* top = app->GetTopMainWindow()) top->LoadSpecialChars(true);
  }
}

void PrefsWindow::CancelButton_Action() {
  // Everything the window changed in memory comes back from the file. The user dictionary is
  // saved whenever a word is learned, and reading it keeps the words learned since.
  Prefs::LoadPrefs();
  // The window is kept with its outdated controls. Filling them is put off until Show finds
  // mNeedsReload, so nothing is loaded for a window that is not opened again.
  hide();
  mNeedsReload = true;
}

// Empties the lists of shown and hidden sets, so that built-in sets the user had deleted return as
// well and sets the user made are gone. This changes memory only: OK saves it, and Cancel brings
// the former sets back from the file.
void PrefsWindow::LoadDefaultsButton_Action() {
  Prefs::gLangSet.clear();
  Prefs::gHiddenLangSet.clear();
  Globals::gPEPreferDensityToWordCount = false;
  Globals::gPERandomizePuzzleMaking = true;
  Globals::gPETryToMakeDensePuzzle = true;
  Globals::gPEFrequencyScoreIsWordLength = false;
  if (Prefs::LoadDefaultLangSetsIfNeeded()) {
    // The fields still hold values of a set that has just been removed. With the flag on,
    // LangSetUpdate shows the selected set without first storing those values into a new set that
    // happens to have the old index.
    mLanguages.LoadLabels = true;
    ReloadWindow();
    mLanguages.LangSetUpdate();
  } else {
    Alert::Beep();
  }
  // When no defaults could be loaded ReloadWindow did not run, so the controls are set here for
  // both cases. The placement, file name and answer style choices reach Globals only when OK
  // stores them.
  mWordCountDensityRadio[0]->setChecked(true);
  mLetterFrequencyScoreRadio[0]->setChecked(true);
  mRandomizePuzzleMakingBox->setChecked(true);
  mAllowDenseWordClustersBox->setChecked(true);
  SetPrimaryPlacementPop(QStringLiteral("CENTER"));
  SetSecondaryPlacementPop(2001);
  mStartingPointFileEdit->setText(QStringLiteral("Wordloom New.wlz"));
  // If this changes the box, the toggled handler sets gWebURLParamsEnabled too. If the box was
  // checked already, the setting was on as well.
  mThwartBrowserCachingBox->setChecked(true);
  mWSAnswerStylePop->setCurrentIndex(1);
}

// --- The Languages tab

void PrefsWindow::LanguageList_CellClick(int row) { mLanguages.CellClick(row); }

void PrefsWindow::NewButton_Action() { mLanguages.NewButton_Action(); }

void PrefsWindow::DeleteButton_Action() { mLanguages.DeleteButton_Action(); }

int PrefsWindow::RowCount() { return mLanguageList->count(); }

// A row outside the list gives an empty text. While a name is being typed this is still the old
// name, as the item gets the new one only when the edit is committed.
QString PrefsWindow::CellText(int row) {
  QListWidgetItem* item = mLanguageList->item(row);
  return item ? item->text() : QString();
}

void PrefsWindow::AddRow(const QString& text) {
  auto* item = new QListWidgetItem(text, mLanguageList);
  // List items are not editable by default, and without this flag editItem would not open the
  // cell.
  item->setFlags(item->flags() | Qt::ItemIsEditable);
}

// takeItem hands the item over to the caller, so it is deleted here. Removing the current row
// makes the list choose another one, and the flag keeps that choice from being treated as the
// user's.
void PrefsWindow::RemoveRow(int row) {
  mSelectingFromCode = true;
  delete mLanguageList->takeItem(row);
  mSelectingFromCode = false;
}

void PrefsWindow::RemoveAllRows() {
  mSelectingFromCode = true;
  mLanguageList->clear();
  mSelectingFromCode = false;
}

// Qt keeps the current item and the selection apart. After a press below the last row there can be
// a current item that is not selected, and that counts as no selection here.
int PrefsWindow::SelectedRow() {
  QListWidgetItem* item = mLanguageList->currentItem();
  return item && item->isSelected() ? mLanguageList->row(item) : -1;
}

// A row outside the list is treated like -1. Clearing takes two calls because the current item and
// the selection are separate. mSelectingFromCode is a plain flag that goes back to false at the
// end, so the methods that set it must not be called from within one another.
void PrefsWindow::SelectRow(int row) {
  mSelectingFromCode = true;
  if (row >= 0 && row < mLanguageList->count()) {
    mLanguageList->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
  } else {
    mLanguageList->setCurrentRow(-1);
    mLanguageList->clearSelection();
  }
  mSelectingFromCode = false;
}

void PrefsWindow::EditCell(int row) {
  // editItem opens the cell even though the list has no edit triggers of its own.
  if (QListWidgetItem* item = mLanguageList->item(row)) mLanguageList->editItem(item);
}

// Looks for an open editor row by row, since the list does not say which cell is being edited.
// indexWidget also returns an editor opened by the delegate, and it is null for the other rows, so
// nothing happens when no name is being typed.
void PrefsWindow::CommitCellEdit() {
  for (int row = 0; row < mLanguageList->count(); ++row) {
    if (QWidget* editor = mLanguageList->indexWidget(mLanguageList->model()->index(row, 0)))
      mNameDelegate->CommitEditor(editor);
  }
}

// The commit comes first, because closing an editor can hand the focus back to the list and would
// take it away from the field. The Tab reason makes the line edit select its whole text, as if the
// user had tabbed into it.
void PrefsWindow::FocusAcrossEdit() {
  CommitCellEdit();
  mAcrossEdit->setFocus(Qt::TabFocusReason);
}

// The counterpart of ShowFields: a value added to LangSetFields has to be handled in both, or it
// is lost when another set is shown. Capitalization and direction are pop-up rows here, not the
// codes attached to them.
LangSetFields PrefsWindow::Fields() {
  LangSetFields fields;
  fields.acrossLabel = mAcrossEdit->text();
  fields.downLabel = mDownEdit->text();
  fields.wordSearchLabel = mWordSearchLabelEdit->text();
  fields.extractSpaces = mExtractSpacesXBox->isChecked();
  fields.extractSymbols = mExtractSymbolsXBox->isChecked();
  fields.extractSymbolSet = mExtractSymbolSetEdit->text();
  fields.capitalizationRow = mCapitalizationPop->currentIndex();
  fields.textDirectionRow = mTextDirectionPop->currentIndex();
  fields.letterSet = mLetterSetEdit->text();
  fields.restrictedWords = mRestrictedWordsEdit->text();
  return fields;
}

// None of these controls has a change handler connected, so showing a set does not cause it to be
// stored.
void PrefsWindow::ShowFields(const LangSetFields& fields) {
  mAcrossEdit->setText(fields.acrossLabel);
  mDownEdit->setText(fields.downLabel);
  mWordSearchLabelEdit->setText(fields.wordSearchLabel);
  mExtractSpacesXBox->setChecked(fields.extractSpaces);
  mExtractSymbolsXBox->setChecked(fields.extractSymbols);
  mExtractSymbolSetEdit->setText(fields.extractSymbolSet);
  mCapitalizationPop->setCurrentIndex(fields.capitalizationRow);
  mTextDirectionPop->setCurrentIndex(fields.textDirectionRow);
  mLetterSetEdit->setText(fields.letterSet);
  mRestrictedWordsEdit->setText(fields.restrictedWords);
}

void PrefsWindow::SetRestrictedWordsText(const QString& text) { mRestrictedWordsEdit->setText(text); }

void PrefsWindow::SetDeleteEnabled(bool enabled) { mDeleteButton->setEnabled(enabled); }

void PrefsWindow::SetActiveLangLabel(const QString& text) { mActiveLangLabel->setText(text); }

// The row also serves as the set index when the documents are looked up. Their names are added
// only when at least one document would lose its language. Any answer other than the Delete button
// returns false and keeps the set.
bool PrefsWindow::ConfirmDelete(int row) {
  MessageDialog dialog;
  dialog.Message = QStringLiteral("Delete the language set \"%1\"?").arg(Text::Isolated(CellText(row)));
  const QStringList documents = OpenDocuments::NamesUsingSet(row);
  if (!documents.isEmpty()) {
    dialog.Explanation = QStringLiteral("These open documents use it and will change to another language "
                                        "when you press OK: %1.")
                             .arg(documents.join(QStringLiteral(", ")));
  }
  dialog.Icon = MessageIcon::Caution;
  dialog.ActionCaption = QStringLiteral("Delete");
  dialog.CancelVisible = true;
  return Dialogs::ShowSheet(dialog, this) == MessageButton::Action;
}

// The application's own handler is preferred, and the general report is used only when no
// DocumentApplication is installed.
void PrefsWindow::HandleException(std::exception_ptr error) {
  if (DocumentApplication* app = Seam::Find<DocumentApplication>()) {
    app->HandleException(error);
    return;
  }
  ErrorReporting::HandleException(error);
}
