/*
 * Runs the search window and the window with its usage help. A click on Suggest, Return in the
 * pattern field and a new choice in the language popup end in SuggestButton_Action, which splits
 * the text into one or two pattern words, has the pattern engine correct them or collect their
 * matches in a WordIdeasResults table, and fills the list from that table. Rejected input leaves
 * the earlier results in the list. Closing and the request for help go out as signals, so the
 * window needs no knowledge of who handles them.
 */
#include "wordideas/WordIdeas.h"

#include "core/TextHelpers.h"
#include "core/xString.h"
#include "framework/AccessibleControls.h"
#include "framework/ControlFit.h"
#include "framework/CooperativeThread.h"
#include "framework/Dialogs.h"
#include "framework/Text.h"
#include "framework/ThemeColours.h"
#include "framework/WindowLayers.h"
#include "shell/ActionText.h"
#include "wordideas/WordIdeasList.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The design size; the controls keep their distances to the edges they are anchored to.
constexpr int kDesignWidth = 387;
constexpr int kDesignHeight = 364;
// The usage help's design size and the margin around its text.
constexpr int kHelpDesignWidth = 606;
// 275 pixels of text plus the 20 pixel margin above and below.
constexpr int kHelpDesignHeight = 315;
constexpr int kHelpMargin = 20;

// The text is what the popup shows; the code travels as the item's data and becomes part of a word
// list's file name.
struct LanguageRow {
  const char* text;
  const char* code;
};

// The first row is the language a new window starts with. A code must match the names of the word
// lists: "en_GB" and length 5 ask for "wordList_en_GB5.txt", and a code without lists finds no
// words.
constexpr LanguageRow kLanguages[] = {
    {"U.S. English", "en"}, {"Australian English", "en_AU"}, {"British English", "en_GB"},
    {"Canadian English", "en_CA"}, {"Deutsch", "de"}, {"Espa\u00f1ol", "es"},
    {"Fran\u00e7ais", "fr"}, {"Italiano", "it"},
};

}  // namespace

WordIdeas::WordIdeas(QWidget* parent)
    : SuperWindow(parent, Qt::Tool) {
  WindowLayers::SetTitleButtons(*this, WindowLayers::kCloseButton | WindowLayers::kMinimizeButton);
  // The resize in Layout comes before the controls exist. That works because Qt holds back the
  // resize event of a hidden widget until it is shown, and resizeEvent uses the controls without
  // checking for null.
  Layout();
  CreateControls();
}

void WordIdeas::Layout() {
  setWindowTitle(QStringLiteral("Word Ideas"));
  // A tool window reads as a window, named by its title.
  AccessibleControls::Describe(*this, QAccessible::Window);
  resize(ControlFit::Scaled(QSize(kDesignWidth, kDesignHeight)));
  setMinimumSize(ControlFit::Scaled(QSize(320, 173)));
  setMaximumSize(32000, 32000);
}

void WordIdeas::CreateControls() {
  mPatternField = new QLineEdit(this);
  mSuggestButton = new QPushButton(QStringLiteral("Suggest"), this);
  mSuggestButton->setDefault(true);
  mSuggestionList = new WordIdeasList(this);
  mSuggestionList->SetColumns({QStringLiteral("80%"), QStringLiteral("*")},
                              {QStringLiteral("Words"), QStringLiteral("Length")});
  mUsageHelpLink = new ActionText(QStringLiteral("Usage Help"), this);
  // The palette is copied, changed and set back, so only the text colour differs; the dark blue is
  // fitted to the window's background to stay readable.
  QPalette linkColours = mUsageHelpLink->palette();
  linkColours.setColor(QPalette::WindowText,
                       ThemeColours::ReadableOn(QColor(0x00, 0x00, 0xAA), linkColours.color(QPalette::Window)));
  mUsageHelpLink->setPalette(linkColours);
  QFont underlined = mUsageHelpLink->font();
  underlined.setUnderline(true);
  mUsageHelpLink->setFont(underlined);
  mLangPop = new QComboBox(this);
  // The window has no labels: the pattern field and the popup are named by what they hold.
  mPatternField->setAccessibleName(QStringLiteral("Word Pattern"));
  mSuggestionList->setAccessibleName(QStringLiteral("Word Ideas"));
  mLangPop->setAccessibleName(QStringLiteral("Language"));
  // Each call starts at the control where the one before ended; in another order the chain would
  // break.
  setTabOrder(mPatternField, mSuggestButton);
  setTabOrder(mSuggestButton, mSuggestionList);
  setTabOrder(mSuggestionList, mUsageHelpLink);
  setTabOrder(mUsageHelpLink, mLangPop);

  // Return or Enter in the window pushes the default button.
  connect(mPatternField, &QLineEdit::returnPressed, mSuggestButton, &QPushButton::click);
  connect(mSuggestButton, &QPushButton::clicked, this, [this] { SuggestButton_Action(); });
  connect(mUsageHelpLink, &ActionText::Action, this, [this] { UsageHelpLink_Action(); });
  LangPop_Open();
  // Connected only after LangPop_Open: adding the first item to an empty popup changes its current
  // index, which would push Suggest while the window is still being built.
  connect(mLangPop, &QComboBox::currentIndexChanged, this, [this] { LangPop_Change(); });
}

// Places the controls by how far the window has grown beyond the design size; the growth is
// negative when it is smaller. At 487 by 364 design units growX is 100: the pattern field widens
// from 183 to 283 and the button moves from 215 to 315, keeping its right margin of 20. At the
// minimum height of 173 growY is -191, which leaves the list 72 high.
void WordIdeas::resizeEvent(QResizeEvent* event) {
  SuperWindow::resizeEvent(event);
  // In the design's units, scaled to a larger font than the design's.
  const int growX = ControlFit::Unscaled(width()) - kDesignWidth;
  const int growY = ControlFit::Unscaled(height()) - kDesignHeight;
  mPatternField->setGeometry(ControlFit::Scaled(QRect(20, 14, 183 + growX, 22)));
  mSuggestButton->setGeometry(ControlFit::Scaled(QRect(215 + growX, 15, 152, 20)));
  mSuggestionList->setGeometry(ControlFit::Scaled(QRect(20, 49, 347 + growX, 263 + growY)));
  mUsageHelpLink->setGeometry(ControlFit::Scaled(QRect(20, 324 + growY, 108, 20)));
  mLangPop->setGeometry(ControlFit::Scaled(QRect(215 + growX, 324 + growY, 152, 20)));
}

void WordIdeas::showEvent(QShowEvent* event) {
  SuperWindow::showEvent(event);
  // A window can be shown again after being hidden; only the first time moves the focus to the
  // pattern field.
  if (!mOpened) {
    mOpened = true;
    Event_Open();
  }
}

void WordIdeas::Event_Open() { mPatternField->setFocus(); }

void WordIdeas::closeEvent(QCloseEvent* event) {
  SuperWindow::closeEvent(event);
  // The base class may refuse the close, and then the window stays and must not be reported as
  // closed.
  if (event->isAccepted()) Event_Close();
}

void WordIdeas::Event_Close() { emit Closed(this); }

void WordIdeas::LangPop_Open() {
  mLangPop->clear();
  for (const LanguageRow& row : kLanguages)
    mLangPop->addItem(QString::fromUtf8(row.text), QString::fromLatin1(row.code));
  mLangPop->setCurrentIndex(0);
}

// Goes through the button so that the new language repeats the search as a click would; with an
// empty field nothing happens.
void WordIdeas::LangPop_Change() { mSuggestButton->click(); }

QString WordIdeas::GetCurrentLanguageString() const {
  // The index is -1 while nothing is chosen; the fallback is the code of the first row.
  const int row = mLangPop->currentIndex();
  if (row >= 0 && row < mLangPop->count()) return mLangPop->itemData(row).toString();
  return QStringLiteral("en");
}

void WordIdeas::UsageHelpLink_Action() {
  const QRect frame = geometry();
  // Asks for the help 20 pixels below this window: with its top at 100 and a height of 364, at
  // 484.
  emit UsageHelpRequested(frame.left(), frame.top() + frame.height() + 20);
}

void WordIdeas::SuggestButton_Action() {
  // Read once, so that both words of a pair are looked up in the same language.
  const QString language = GetCurrentLanguageString();
  const QString text = mPatternField->text();
  if (text.isEmpty()) return;
  // Empty parts are kept and count as words, so two spaces between two words make three parts and
  // bring up the message.
  QStringList patterns = text.split(QLatin1Char(' '));
  if (patterns.size() > 2) {
    Dialogs::ShowMessage(QStringLiteral("You can only specify up to 2 pattern words.  This pattern has ") +
                         Globals::IntStr(int(patterns.size())) + QStringLiteral(" pattern words."),
                         QString(), this);
    return;
  }
  bool malformed = false;
  // The loop does not stop at the first malformed word: IsPatternValid corrects each word in
  // place, and the message offers the whole corrected text. "c*t %a%" becomes "c?t %a?".
  for (QString& pattern : patterns) {
    Threads::Yield();
    if (!IsPatternValid(pattern)) malformed = true;
  }
  if (malformed) {
    const QString corrected = patterns.join(QLatin1Char(' '));
    Dialogs::ShowMessage(QStringLiteral("Malformed Pattern. Try ") + Text::Isolated(corrected) +
                         QStringLiteral(" instead.\r\r- * can only appear at the beginning or end of each pattern "
                                        "word.\r- Only one % is allowed per pattern word."),
                         QString(), this);
    // The correction is only put in the field; the user starts the search with it.
    mPatternField->setText(corrected);
    return;
  }
  PrepareListForResults();
  if (patterns.size() == 1) {
    AddResultSinglesToList(SuggestWords(WordIdeasResults(), patterns, 0, kSingleWordLimit, language));
  } else {
    // Both searches fill one table, so words with the same shared character meet in one entry. For
    // "ca% %ar" the first files "cab" under "b" and "cat" under "t" as word 0, and the second adds
    // "bar" and "tar" to the same entries as word 1. The table is moved into the second search to
    // spare a copy.
    WordIdeasResults results = SuggestWords(WordIdeasResults(), patterns, 0, kPairLimit, language);
    results = SuggestWords(std::move(results), patterns, 1, kPairLimit, language);
    AddResultPairsToList(results);
  }
}

void WordIdeas::PrepareListForResults() { mSuggestionList->DeleteAllRows(); }

void WordIdeas::AddResultSinglesToList(const WordIdeasResults& results) {
  mSuggestionList->SetColumns({QStringLiteral("80%"), QStringLiteral("*")},
                              {QStringLiteral("Suggestions"), QStringLiteral("Length")});
  // A single pattern word with a "%" has an entry for each character found there, so its words
  // come out grouped by that character.
  for (const WordIdeasResults::Entry& entry : results.Entries()) {
    if (entry.pair.mStringList.empty() || !entry.pair.mStringList[0]) continue;
    for (const QString& word : *entry.pair.mStringList[0]->mList) {
      Threads::Yield();
      mSuggestionList->AddRow({word, Globals::IntStr(xString(word).Len())});
    }
  }
  SetResultTitle();
}

void WordIdeas::AddResultPairsToList(const WordIdeasResults& results) {
  mSuggestionList->SetColumns({QStringLiteral("15%"), QStringLiteral("*"), QStringLiteral("*")},
                              {QStringLiteral("% Char"), QStringLiteral("Word 1"), QStringLiteral("Word 2")});
  for (const WordIdeasResults::Entry& entry : results.Entries()) {
    Threads::Yield();
    const auto& lists = entry.pair.mStringList;
    // A character found for only one of the two pattern words makes no pair: if "can" fits "ca%"
    // but no word fits with "n" in "%ar", "n" gets no row.
    if (lists.size() < 2 || !lists[0] || !lists[1]) continue;
    // The cells share these lists with the table and keep them alive after the results are gone.
    mSuggestionList->AddListRow(entry.key, lists[0]->mList, lists[1]->mList);
  }
  SetResultTitle();
}

// Counts rows, so it must run after the list is filled. For pairs that is the number of shared
// characters, not of words.
void WordIdeas::SetResultTitle() {
  // The count in decimal digits, 0 included: IntStr would leave an empty count as "()".
  setWindowTitle(QStringLiteral("Word Ideas (") + Text::FormatInteger(mSuggestionList->rowCount()) +
                 QStringLiteral(")"));
}

// --- The usage help

WordSuggestHelp::WordSuggestHelp(QWidget* parent)
    : SuperWindow(parent, Qt::Tool) {
  WindowLayers::SetTitleButtons(*this, WindowLayers::kCloseButton | WindowLayers::kMinimizeButton);
  setWindowTitle(QStringLiteral("Usage Help"));
  AccessibleControls::Describe(*this, QAccessible::Window);
  auto* text = new QLabel(this);
  text->setObjectName(QStringLiteral("HelpText"));
  text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  text->setWordWrap(true);
  // Keeps Qt from guessing at markup in the text.
  text->setTextFormat(Qt::PlainText);
  QFont font = text->font();
  font.setPointSize(12);
  text->setFont(font);
  // The label breaks lines at line feeds.
  text->setText(HelpText().replace(QLatin1Char('\r'), QLatin1Char('\n')));

  // The help is taller in some fonts than the design's 275 pixels: the window grows to show all
  // of it where the screen has room, and can be resized, the text scrolling when it is smaller.
  auto* view = new QScrollArea(this);
  view->setObjectName(QStringLiteral("HelpTextView"));
  view->setFrameShape(QFrame::NoFrame);
  // The label follows the width of the view, so its lines wrap anew when the window is resized and
  // no horizontal scrolling is needed.
  view->setWidgetResizable(true);
  view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  view->setWidget(text);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(kHelpMargin, kHelpMargin, kHelpMargin, kHelpMargin);
  layout->addWidget(view);

  // Measured at 606 - 2 * 20 = 566 pixels; the font and the text must be set by now, as both
  // decide the height.
  const int textHeight = text->heightForWidth(kHelpDesignWidth - 2 * kHelpMargin);
  int height = std::max(kHelpDesignHeight, textHeight + 2 * kHelpMargin);
  // At most three quarters of the usable screen height, so 810 of 1080 pixels; without a screen
  // the height stays uncapped.
  if (const QScreen* screen = WindowLayers::FrontScreen())
    height = std::min(height, screen->availableGeometry().height() * 3 / 4);
  setMinimumSize(300, 120);
  resize(kHelpDesignWidth, height);
}

QString WordSuggestHelp::HelpText() {
  const QStringList lines = {
      QStringLiteral("- Use ? as a placeholder for unknown characters."),
      QStringLiteral("- Use * as a placeholder for optional unknown characters.  You can only use these at the beginning "
                     "or end of your pattern. This is great if words of various length would fit."),
      QStringLiteral("- Use % as a placeholder for a common unknown characters between a pair of words.  Only one % can "
                     "be used for each word in the pair.  Separate the pair with a single space."),
      QStringLiteral("- Matching is not case sensitive."),
      QString(),
      QStringLiteral("Examples:"),
      QStringLiteral("- fr?g would match \"frog\"."),
      QStringLiteral("- **?ing would match \"sing\", \"thing\" and \"spring\"."),
      QStringLiteral("- ca% %ar would match these pairs: (\"cab\", \"bar\") and (\"cat\", \"tar\")."),
      QString(),
      QStringLiteral("Workflow Suggestions:"),
      QStringLiteral("- You can copy and paste suggestions into the clue editor."),
      QStringLiteral("- Multiple words can be selected at the same time, and can be pasted as a group into the list "
                     "view of the clue editor."),
      QStringLiteral("- Multiple \"Word Ideas\" windows can be opened simultaneously for solving complex positioning "
                     "issues."),
  };
  return lines.join(QLatin1Char('\r'));
}
