// Every window and dialog of the program, opened as the user meets it, holds its texts in this
// system's fonts: nothing cut off, no text field lower than a line of its font, nothing outside
// its window or on top of its neighbour, no table column narrower than its heading. With
// WORDLOOM_TEST_FONT_POINTS set, the program's font is that large, as a user with large fonts
// has it, before the first window opens.
#include "AppFixture.h"

#include "application/AboutBox.h"
#include "application/DebugSettingsWindow.h"
#include "batch/BatchAccessWindow.h"
#include "cluelist/ClueOptionsWindow.h"
#include "docwindow/PuzzleInfoWindow.h"
#include "exchange/ExportDialog.h"
#include "exchange/ImportDialog.h"
#include "exchange/MarginsDialog.h"
#include "exchange/PrintDialog.h"
#include "making/PuzzleMakingStatusWindow.h"
#include "maskeditor/ClearGridWindow.h"
#include "maskeditor/PuzzleMaskEditor.h"
#include "maskeditor/SyncMaskWindow.h"
#include "model/ClueAndAnswer.h"
#include "model/PuzzleState.h"
#include "model/WLMLiveSettings.h"
#include "prefswindow/PrefsWindow.h"
#include "spellcheck/SpellingWindow.h"
#include "spellcheck/SystemSpellingPanel.h"
#include "tests/support/WindowFit.h"
#include "web/HintCheckLimitsWindow.h"
#include "web/WLMLInteractivePreviewDialog.h"
#include "web/WLMLiveHelp.h"
#include "wordideas/WordIdeas.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <map>
#include <memory>

namespace {

class WindowFitTest;

// One window of the table: how the user comes to see it. The opener returns it shown and laid out.
// check adds what the general check cannot see, such as texts a window paints itself.
struct WindowCase {
  const char* name;
  std::function<QWidget*(WindowFitTest&)> open;
  std::function<QStringList(QWidget&)> check = nullptr;
  QStringList overlays = {};
};

// The palette paints its letters: in its cell font at 20 points, 6 from a cell's left edge with
// the baseline at the ascent + 3 from its top, inside the cell's 1-pixel outline.
QStringList PaletteLettersFit(QWidget& window) {
  auto& palette = static_cast<SpecialCharPalette&>(window);
  QFont font = QApplication::font();
  if (palette.CharFont() != QLatin1String("System")) font.setFamily(palette.CharFont());
  font.setPointSize(20);
  const QFontMetrics metrics(font);
  const QTableWidget& cells = *palette.CharListbox();
  QStringList problems;
  for (int row = 0; row < palette.Grid().Rows(); ++row) {
    for (int column = 0; column < palette.Grid().Columns(); ++column) {
      const QString letter = palette.Grid().CellText(row, column);
      if (letter.isEmpty()) continue;
      const QSize needs(6 + metrics.horizontalAdvance(letter) + 1, metrics.ascent() + 3 + metrics.descent() + 1);
      const QSize has(cells.columnWidth(column), cells.rowHeight(row));
      if (needs.width() > has.width() || needs.height() > has.height())
        problems << QStringLiteral("letter \"%1\" needs a cell of %2x%3, its cell is %4x%5")
                        .arg(letter)
                        .arg(needs.width())
                        .arg(needs.height())
                        .arg(has.width())
                        .arg(has.height());
    }
  }
  return problems;
}

// With WINDOW_FIT_SHOTS naming a folder, and a real display with a window manager, each window is
// also saved there as the screen shows it, frame and title bar included, for a person to look at.
void SaveShot(QWidget& window, const char* name) {
  const QString folder = qEnvironmentVariable("WINDOW_FIT_SHOTS");
  if (folder.isEmpty()) return;
  window.raise();
  window.activateWindow();
  (void)QTest::qWaitForWindowExposed(&window);
  QTest::qWait(300);  // the window manager draws the frame after the window is exposed
  const QRect frame = window.frameGeometry();
  QScreen* screen = window.screen();
  screen->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height())
      .save(folder + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png"));
}

// What of the window is out of the user's reach on its screen (below, by KeepsItsButtonsOnTheScreen).
QStringList OutOfReach(QWidget& window);

// Message dialogs are built as the program shows them and checked in place of being answered,
// their texts and their reach; the answer is Cancel where there is one.
class FitCheckingDialogs : public DialogService {
 public:
  MessageButton ShowModal(const MessageDialog& dialog) override { return Check(dialog, nullptr); }
  MessageButton ShowSheet(const MessageDialog& dialog, QWidget* parent) override { return Check(dialog, parent); }

  QStringList mProblems;
  int mAsked = 0;

 private:
  MessageButton Check(const MessageDialog& dialog, QWidget* parent) {
    ++mAsked;
    const std::unique_ptr<QMessageBox> box = Dialogs::MakeMessageBox(dialog, parent ? parent->window() : nullptr);
    box->show();
    QApplication::processEvents();
    SaveShot(*box, dialog.AlternateVisible ? "SaveQuestion" : "Message");
    for (const QString& problem : WindowFit::Problems(*box) + OutOfReach(*box))
      mProblems << dialog.Message.left(30) + ": " + problem;
    box->hide();
    return dialog.CancelVisible ? MessageButton::Cancel : MessageButton::Action;
  }

  Seam::StandIn<DialogService> mInstalled{*this};
};

class WindowFitTest : public AppFixture, public ::testing::WithParamInterface<WindowCase> {
 protected:
  ~WindowFitTest() override {
    for (const QPointer<QWidget>& window : mOwned) delete window.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

 public:
  using AppFixture::app;
  // A shown document window with a few clues, its tabs and panes as the user meets them.
  MainWindow& Document() {
    if (mDocument == nullptr) {
      mDocument = app.NewMainWindow(true, true);
      QApplication::processEvents();
    }
    return *mDocument;
  }
  // Takes the window for the test to close, shows it and lets it lay itself out.
  QWidget* Shown(QWidget* window) {
    mOwned << window;
    window->show();
    QApplication::processEvents();
    return window;
  }
  // A window the program keeps: shown and laid out, left for the program to close.
  static QWidget* Kept(QWidget* window) {
    window->show();
    QApplication::processEvents();
    return window;
  }
  std::shared_ptr<ClueAndAnswer> Clue(const QString& clue, const QString& answer) {
    auto entry = std::make_shared<ClueAndAnswer>(&Document().ActionWindow());
    entry->clue = clue;
    entry->answer = answer;
    return entry;
  }

 private:
  MainWindow* mDocument = nullptr;
  QList<QPointer<QWidget>> mOwned;
};

const WindowCase kWindows[] = {
    // The pane dividers are drag strips over the panes' edges; the preview pane's canvas and
    // scroll bars share their edges with the pane's.
    {"DocumentWindow", [](WindowFitTest& t) -> QWidget* { return &t.Document(); }, nullptr,
     {"VPaneDivider", "HPaneDivider", "PreviewPane"}},
    {"PuzzleMakingStatus",
     [](WindowFitTest& t) -> QWidget* {
       auto* status = new PuzzleMakingStatusWindow(t.Document());
       status->DiscloseDetails()->setChecked(true);
       return t.Shown(status);
     }},
    {"PuzzleInfo", [](WindowFitTest& t) -> QWidget* {
       t.Document();
       return WindowFitTest::Kept(&PuzzleInfoWindow::ShowPuzzleInfo());
     }},
    // The product picture and the maker's logo lie under "By" and the name's lower edge, where
    // neither draws.
    {"About", [](WindowFitTest& t) -> QWidget* { return t.Shown(new AboutBox()); },
     [](QWidget& window) {
       // The design's size holds everything in this system's fonts.
       return window.size() == QSize(603, 392)
                  ? QStringList()
                  : QStringList{QStringLiteral("it is %1x%2, not 603x392").arg(window.width()).arg(window.height())};
     },
     {"Canvas1", "Canvas3"}},
    {"Preferences", [](WindowFitTest&) -> QWidget* { return WindowFitTest::Kept(&PrefsWindow::Get()); }},
    {"MaskEditor",
     [](WindowFitTest& t) -> QWidget* {
       t.Document().ShowPuzzleMaskEditor();
       return WindowFitTest::Kept(dynamic_cast<QWidget*>(t.Document().PuzzleMaskEditor()));
     }},
    {"ClearGrid", [](WindowFitTest& t) -> QWidget* { return t.Shown(new ClearGridWindow(&t.Document())); }},
    {"UpdateWordListFromMask",
     [](WindowFitTest& t) -> QWidget* {
       std::vector<SyncMask::SyncAction> proposals;
       proposals.emplace_back(t.Clue("", "FROG"), SyncMask::MaskOnly, SyncMask::Add, false);
       proposals.emplace_back(t.Clue("A bird of the night", "OWL"), SyncMask::WordListOnly, SyncMask::Remove, true);
       proposals.emplace_back(t.Clue("Slow mover", "SNAIL"), SyncMask::WordListAndMask, SyncMask::UpdatePosition,
                              false);
       return t.Shown(new SyncMaskWindow(t.Document(), proposals));
     }},
    {"WordIdeas",
     [](WindowFitTest& t) -> QWidget* {
       t.app.ShowNewWordIdeasWindow();
       return WindowFitTest::Kept(t.app.WordIdeasWindows().back());
     }},
    {"WordIdeasUsageHelp",
     [](WindowFitTest& t) -> QWidget* { return WindowFitTest::Kept(t.app.ShowWordIdeasUsageHelp(40, 40)); }},
    {"SpecialCharacterPalette",
     [](WindowFitTest& t) -> QWidget* {
       SpecialCharPalette& palette = t.app.GetSpecialCharPalette();
       palette.LoadWindow(&t.Document(), true);
       return WindowFitTest::Kept(&palette);
     },
     PaletteLettersFit},
    {"SpellingDialog", [](WindowFitTest& t) -> QWidget* { return t.Shown(new SpellingWindow(t.Document())); }},
    {"SpellingPanel", [](WindowFitTest& t) -> QWidget* { return t.Shown(new SpellingPanelWindow()); }},
    {"ExportImage",
     [](WindowFitTest& t) -> QWidget* { return t.Shown(new ExportDialog(t.Document(), ExportDialog::ImagePage)); }},
    {"ExportText",
     [](WindowFitTest& t) -> QWidget* { return t.Shown(new ExportDialog(t.Document(), ExportDialog::TextPage)); }},
    {"ExportPDF",
     [](WindowFitTest& t) -> QWidget* { return t.Shown(new ExportDialog(t.Document(), ExportDialog::PDFPage)); }},
    {"ExportWebAndItsSettings",
     [](WindowFitTest& t) -> QWidget* { return t.Shown(new ExportDialog(t.Document(), ExportDialog::WebPage)); }},
    {"Import", [](WindowFitTest& t) -> QWidget* { return t.Shown(new Exchange::ImportDialog(t.Document())); }},
    {"Print", [](WindowFitTest& t) -> QWidget* { return t.Shown(new Exchange::PrintDialog(t.Document())); }},
    {"PageMargins", [](WindowFitTest& t) -> QWidget* { return t.Shown(new Exchange::MarginsDialog(t.Document())); }},
    {"HintLimits",
     [](WindowFitTest& t) -> QWidget* {
       return t.Shown(new HintCheckLimitsWindow(std::make_shared<HintLimits>(QStringLiteral("Hint")), &t.Document()));
     }},
    {"WebPreview",
     [](WindowFitTest& t) -> QWidget* { return t.Shown(new WLMLInteractivePreviewDialog(t.Document())); }},
    {"WebExportHelp",
     [](WindowFitTest& t) -> QWidget* {
       WebExportResult results;
       results.insert(QStringLiteral("folder"), QStringLiteral("/home/someone/Documents/Puzzles/Untitled Web Puzzle"));
       results.insert(QStringLiteral("success"), true);
       return t.Shown(new WLMLiveHelp(results, &t.Document()));
     }},
    {"ClueOptions",
     [](WindowFitTest& t) -> QWidget* {
       return t.Shown(new ClueOptionsWindow(t.Document(), t.Clue("A bird of the night", "OWL"), nullptr));
     }},
    {"BatchAccess", [](WindowFitTest&) -> QWidget* { return WindowFitTest::Kept(&BatchAccessWindow::Shared()); }},
    {"DebugSettings", [](WindowFitTest& t) -> QWidget* { return t.Shown(new DebugSettingsWindow()); }},
};

TEST_P(WindowFitTest, HoldsItsTexts) {
  QWidget* window = GetParam().open(*this);
  ASSERT_NE(window, nullptr);
  SaveShot(*window, GetParam().name);
  QStringList problems = WindowFit::Problems(*window, GetParam().overlays);
  if (GetParam().check) problems += GetParam().check(*window);
  EXPECT_TRUE(problems.isEmpty()) << GetParam().name << " (" << window->width() << "x" << window->height()
                                  << "):\n  " << problems.join("\n  ").toStdString();
  window->close();
}

// The texts a 14-point font used to cut off, by the window that shows them (as the general check
// names them: the start of the text, with the caption's shortcut mark). With the large font they
// keep the room their text needs, whatever else of their window a large font still crowds.
const std::map<std::string, QStringList> kTextsALargeFontCut = {
    {"DocumentWindow", {"Show Answers In Preview", "&Make Puzzle", "Previous", "Underline", "Plain Text"}},
    {"Preferences", {"Word Search Answer Key Style:", "Load Defaults"}},
    {"MaskEditor", {"Update Word List"}},
    {"SpecialCharacterPalette", {"Insert Character Joiner"}},
};

TEST_P(WindowFitTest, KeepsWholeTheTextsALargeFontCut) {
  const auto texts = kTextsALargeFontCut.find(GetParam().name);
  if (texts == kTextsALargeFontCut.end()) GTEST_SKIP() << "no such text in this window";
  QWidget* window = GetParam().open(*this);
  ASSERT_NE(window, nullptr);
  QStringList cut;
  for (const QString& problem : WindowFit::Problems(*window, GetParam().overlays))
    for (const QString& text : texts->second)
      if (problem.contains(QLatin1Char('"') + text) && problem.contains(QLatin1String("its text needs"))) cut << problem;
  EXPECT_TRUE(cut.isEmpty()) << GetParam().name << " at " << QApplication::font().pointSize() << " points:\n  "
                             << cut.join("\n  ").toStdString();
  window->close();
}

// Whether the widget lies in a view that scrolls, below the window.
bool InAScrollingView(const QWidget& widget, const QWidget& window) {
  for (const QWidget* up = widget.parentWidget(); up && up != &window; up = up->parentWidget())
    if (qobject_cast<const QAbstractScrollArea*>(up)) return true;
  return false;
}

// The window's contents in reach: no layout given less than its least size, which would crush
// its controls onto each other, and no control outside its window but in a view that scrolls.
QStringList ContentsOutOfReach(QWidget& window) {
  QStringList problems;
  for (const QLayout* layout : window.findChildren<QLayout*>()) {
    const QWidget* owner = layout->parentWidget();
    if (owner == nullptr || !owner->isVisible() || owner->window() != &window) continue;
    const QSize has = owner->size();
    const QSize needs = layout->totalMinimumSize();
    if (has.width() < needs.width() || has.height() < needs.height())
      problems << QStringLiteral("a layout of %1 needs %2x%3, it has %4x%5")
                      .arg(QString::fromLatin1(owner->metaObject()->className()))
                      .arg(needs.width())
                      .arg(needs.height())
                      .arg(has.width())
                      .arg(has.height());
  }
  for (const QWidget* control : window.findChildren<QWidget*>()) {
    if (!control->isVisible() || control->window() != &window || InAScrollingView(*control, window)) continue;
    const QRect place(control->mapTo(&window, QPoint(0, 0)), control->size());
    if (!window.rect().contains(place))
      problems << QStringLiteral("%1 at %2,%3 lies outside the window")
                      .arg(QString::fromLatin1(control->metaObject()->className()))
                      .arg(place.x())
                      .arg(place.y());
  }
  return problems;
}

// Every push button the user confirms or leaves a window with is in reach: the window lies inside
// the screen's available area, frame and all, and the button inside the window, unless it sits in
// a view that scrolls to it; the rest of its contents is in reach too. The CTest entries
// window_fit_18pt and window_fit_scale_* run it on small screens at an 18-point font and at scales
// of 1.5 and 2.
QStringList OutOfReach(QWidget& window) {
  const QRect available = window.screen()->availableGeometry();
  QStringList problems;
  const QRect frame = window.frameGeometry();
  if (!available.contains(frame))
    problems << QStringLiteral("the window's frame, %1x%2 at %3,%4, passes the edges of the screen's %5x%6")
                    .arg(frame.width())
                    .arg(frame.height())
                    .arg(frame.x())
                    .arg(frame.y())
                    .arg(available.width())
                    .arg(available.height());
  for (const QPushButton* button : window.findChildren<QPushButton*>()) {
    if (!button->isVisibleTo(&window) || button->window() != &window) continue;
    const QRect place(button->mapTo(&window, QPoint(0, 0)), button->size());
    if (!InAScrollingView(*button, window) && !window.rect().contains(place))
      problems << QStringLiteral("\"%1\" at %2,%3 lies outside the window")
                      .arg(button->text())
                      .arg(place.x())
                      .arg(place.y());
  }
  return problems + ContentsOutOfReach(window);
}

TEST_P(WindowFitTest, KeepsItsButtonsOnTheScreen) {
  QWidget* window = GetParam().open(*this);
  ASSERT_NE(window, nullptr);
  const QStringList problems = OutOfReach(*window);
  EXPECT_TRUE(problems.isEmpty()) << GetParam().name << " (" << window->width() << "x" << window->height()
                                  << "):\n  " << problems.join("\n  ").toStdString();
  window->close();
}

// The desktop's font at the size the run names, set before any window of the program is made.
class LargeFont : public ::testing::Environment {
 public:
  void SetUp() override {
    const int points = qEnvironmentVariableIntValue("WORDLOOM_TEST_FONT_POINTS");
    if (points <= 0) return;
    QFont font = QApplication::font();
    font.setPointSize(points);
    QApplication::setFont(font);
  }
};
const ::testing::Environment* const kLargeFont = ::testing::AddGlobalTestEnvironment(new LargeFont);

INSTANTIATE_TEST_SUITE_P(EveryWindow, WindowFitTest, ::testing::ValuesIn(kWindows),
                         [](const ::testing::TestParamInfo<WindowCase>& info) { return std::string(info.param.name); });

// The check itself: a text field lower than a line of its font inside its frame is named, and the
// same field at the height it asks for is not.
TEST(WindowFitCheck, ATextFieldTooLowForALineOfItsFontIsNamed) {
  struct Case {
    const char* name;
    std::function<QWidget*(QWidget&)> make;
  };
  const Case cases[] = {
      {"line edit", [](QWidget& window) -> QWidget* { return new QLineEdit(QStringLiteral("Across"), &window); }},
      {"combo box",
       [](QWidget& window) -> QWidget* {
         auto* combo = new QComboBox(&window);
         combo->addItem(QStringLiteral("Unlimited"));
         return combo;
       }},
      {"editable combo box",
       [](QWidget& window) -> QWidget* {
         auto* combo = new QComboBox(&window);
         combo->setEditable(true);
         combo->addItem(QStringLiteral("Tab"));
         return combo;
       }},
      {"spin box", [](QWidget& window) -> QWidget* { return new QSpinBox(&window); }},
  };
  for (const Case& field : cases) {
    SCOPED_TRACE(field.name);
    QWidget window;
    window.resize(300, 100);
    QWidget* control = field.make(window);
    window.show();
    control->setGeometry(10, 10, 150, control->sizeHint().height());
    QApplication::processEvents();
    const QStringList asked = WindowFit::Problems(window);
    EXPECT_TRUE(asked.isEmpty()) << asked.join("\n").toStdString();
    // As high as the line alone: the frame takes its share of it.
    control->setGeometry(10, 10, 150, QFontMetrics(control->font()).height());
    QApplication::processEvents();
    const QStringList low = WindowFit::Problems(window);
    ASSERT_EQ(low.size(), 1) << low.join("\n").toStdString();
    EXPECT_TRUE(low[0].contains("its text needs")) << low[0].toStdString();
  }
}

// The message dialogs: the save-changes question of a changed document, and a message with a
// long path in it.
class MessageFitTest : public AppFixture {
 protected:
  FitCheckingDialogs fitting;
};

TEST_F(MessageFitTest, TheSaveQuestionAndMessagesHoldTheirTexts) {
  MainWindow& window = NewWindow();
  window.show();
  window.SetDirtyFlag();
  window.close();
  Dialogs::ShowMessage(QStringLiteral("The document could not be saved."),
                       QStringLiteral("/home/someone/Documents/Puzzles and more puzzles/A crossword for the "
                                      "spring issue of the school paper.wlz: Permission denied"));
  EXPECT_EQ(fitting.mAsked, 2);
  EXPECT_TRUE(fitting.mProblems.isEmpty()) << fitting.mProblems.join("\n").toStdString();
}

}  // namespace
