#include "AppFixture.h"

#include "application/AboutBox.h"
#include "application/MainMenu.h"
#include "application/WindowMenuItem.h"
#include "cluelist/LineBasedEditField.h"
#include "docwindow/PuzzleInfoWindow.h"
#include "docwindow/WindowPlacement.h"
#include "framework/Menus.h"
#include "framework/WorkInTurns.h"
#include "model/InputLimits.h"
#include "shell/SpellingPanel.h"
#include "tests/support/AccessibleControlsCheck.h"
#include "wordideas/SpecialCharPalette.h"
#include "wordideas/WordIdeas.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QInputMethodEvent>
#include <QTest>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QTextEdit>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>

#include <unistd.h>

namespace {

class AppWindowsTest : public AppFixture {
 protected:
  // The document entries of a window's Window menu as the user sees them after a menu update:
  // caption and shortcut.
  static QStringList WindowEntries(MainWindow& window) {
    Menus::UpdateMenuBar(window.menuBar());
    QStringList entries;
    bool afterSeparator = false;
    for (QAction* item : MainMenu::Menu(&window, "WindowMenu")->actions()) {
      if (item->isSeparator()) {
        afterSeparator = true;
        continue;
      }
      if (!afterSeparator) continue;
      EXPECT_NE(qobject_cast<WindowMenuItem*>(item), nullptr);
      entries << item->text() + " " + item->shortcut().toString(QKeySequence::PortableText);
    }
    return entries;
  }

  static void Activate(QWidget& window) {
    window.activateWindow();
    QCoreApplication::processEvents();
  }

  // A saved document whose backdrop picture has gone from its stored place and its folder.
  QFileInfo DocumentWithMissingBackdrop(const QString& name) {
    QFile starting(Resources::Path("Wordloom New.wlz"));
    EXPECT_TRUE(starting.open(QIODevice::ReadOnly));
    QByteArray text = starting.readAll();
    text.replace("<BackgroundType>1</BackgroundType>",
                 "<BackgroundType>2</BackgroundType>\n"
                 "<BackgroundPicturePath>/no/such/folder/sky.png</BackgroundPicturePath>");
    QFile document(documents.filePath(name));
    EXPECT_TRUE(document.open(QIODevice::WriteOnly));
    document.write(text);
    return QFileInfo(document.fileName());
  }
};

TEST_F(AppWindowsTest, UntitledWindowsTakeTheFirstFreeNameAndDigitAndAFreedOneIsUsedAgain) {
  MainWindow& first = NewWindow();
  MainWindow& second = NewWindow();
  MainWindow& third = NewWindow();
  EXPECT_EQ(WindowEntries(first), QStringList({"Untitled Ctrl+1", "Untitled 2 Ctrl+2", "Untitled 3 Ctrl+3"}));
  // Every document window's Window menu lists them all.
  EXPECT_EQ(WindowEntries(third), WindowEntries(first));

  CloseWindow(second);
  EXPECT_EQ(WindowEntries(first), QStringList({"Untitled Ctrl+1", "Untitled 3 Ctrl+3"}));
  MainWindow& again = NewWindow();
  EXPECT_EQ(again.WindowName(), "Untitled 2");
  EXPECT_EQ(WindowEntries(first), QStringList({"Untitled Ctrl+1", "Untitled 2 Ctrl+2", "Untitled 3 Ctrl+3"}));
  EXPECT_EQ(app.MainWindows(), (std::vector<MainWindow*>{&first, &third, &again}));
}

TEST_F(AppWindowsTest, FromTheTenthWindowOnEntriesHaveNoDigitAndAFreedDigitGoesInItsPlace) {
  std::vector<MainWindow*> windows;
  for (int i = 0; i < 10; ++i) windows.push_back(&NewWindow());
  QStringList entries = WindowEntries(*windows[0]);
  ASSERT_EQ(entries.size(), 10);
  EXPECT_EQ(entries[8], "Untitled 9 Ctrl+9");
  EXPECT_EQ(entries[9], "Untitled 10 ");

  CloseWindow(*windows[3]);
  NewWindow();
  entries = WindowEntries(*windows[0]);
  ASSERT_EQ(entries.size(), 10);
  EXPECT_EQ(entries[3], "Untitled 4 Ctrl+4");
  EXPECT_EQ(entries[9], "Untitled 10 ");
}

TEST_F(AppWindowsTest, ASavedDocumentNamedUntitledBlocksTheNameAndEntriesFollowRenames) {
  MainWindow* saved = app.HandleOpen(SavedDocument("Untitled"));
  ASSERT_EQ(saved->WindowName(), "Untitled");
  MainWindow& untitled = NewWindow();
  EXPECT_EQ(untitled.WindowName(), "Untitled 2");

  untitled.SetWindowName("Notes & Sketches");
  EXPECT_EQ(WindowEntries(untitled), QStringList({"Untitled Ctrl+1", "Notes && Sketches Ctrl+2"}));
}

TEST_F(AppWindowsTest, TheFrontmostDocumentWindowFollowsActivationAndItsEntryIsChecked) {
  MainWindow& first = NewWindow();
  MainWindow& second = NewWindow();
  Activate(first);
  EXPECT_EQ(app.GetTopMainWindow(), &first);
  Activate(second);
  EXPECT_EQ(app.GetTopMainWindow(), &second);
  // A tool window in front leaves the frontmost document window as it was.
  QWidget palette(nullptr, Qt::Tool);
  palette.show();
  Activate(palette);
  EXPECT_EQ(app.GetTopMainWindow(), &second);

  WindowEntries(first);
  const std::vector<WindowMenuItem*>& items = app.WindowMenuItems();
  ASSERT_EQ(items.size(), 2u);
  EXPECT_FALSE(items[0]->isChecked());
  EXPECT_TRUE(items[1]->isChecked());

  // Choosing an entry brings its window to the front.
  items[0]->trigger();
  QCoreApplication::processEvents();
  EXPECT_EQ(app.GetTopMainWindow(), &first);
}

TEST_F(AppWindowsTest, CtrlAndADigitBringsThatDocumentWindowToTheFront) {
  MainWindow& first = NewWindow();
  MainWindow& second = NewWindow();
  Activate(second);
  ASSERT_EQ(QApplication::activeWindow(), &second);
  QTest::keyClick(&second, Qt::Key_1, Qt::ControlModifier);
  QCoreApplication::processEvents();
  EXPECT_EQ(app.GetTopMainWindow(), &first);
  QTest::keyClick(&first, Qt::Key_2, Qt::ControlModifier);
  QCoreApplication::processEvents();
  EXPECT_EQ(app.GetTopMainWindow(), &second);
}

TEST_F(AppWindowsTest, ADocumentGoesIntoTheFrontmostUnchangedUntitledWindowOrElseANewHiddenOne) {
  MainWindow* saved = app.HandleOpen(SavedDocument("saved.wlz"));
  MainWindow& changed = NewWindow();
  changed.SetDirtyFlag(true);
  bool created = false;
  MainWindow* target = app.GetMainWindowForDocument(created);
  EXPECT_TRUE(created);
  EXPECT_NE(target, saved);
  EXPECT_NE(target, &changed);
  EXPECT_FALSE(target->isVisible());
  CloseWindow(*target);

  MainWindow& unchanged = NewWindow();
  Activate(unchanged);
  Activate(changed);
  EXPECT_EQ(app.GetMainWindowForDocument(created), &unchanged);
  EXPECT_FALSE(created);

  // A sheet up on the untouched window (Export, say) keeps it for what the user does there; a
  // sheet on another window does not.
  QDialog otherSheet(&changed);
  otherSheet.setWindowModality(Qt::WindowModal);
  otherSheet.show();
  EXPECT_EQ(app.GetMainWindowForDocument(created), &unchanged);
  QDialog sheet(&unchanged);
  sheet.setWindowModality(Qt::WindowModal);
  sheet.show();
  target = app.GetMainWindowForDocument(created);
  EXPECT_TRUE(created);
  EXPECT_NE(target, &unchanged);
  CloseWindow(*target);
  sheet.hide();
  EXPECT_EQ(app.GetMainWindowForDocument(created), &unchanged);
}

TEST_F(AppWindowsTest, NewAndOpenedWindowsCascadeFromTheLastOneShown) {
  MainWindow& first = NewWindow();
  MainWindow& second = NewWindow();
  // Changed, neither takes the document: it gets a window of its own.
  first.SetDirtyFlag(true);
  second.SetDirtyFlag(true);
  MainWindow* opened = app.HandleOpen(SavedDocument("opened.wlz"));
  ASSERT_NE(opened, &first);
  ASSERT_NE(opened, &second);
  const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
  const QPoint corner = available.topLeft() + QPoint(WindowPlacement::kMargin, WindowPlacement::kMargin);
  EXPECT_EQ(first.frameGeometry().topLeft(), corner);
  // Each next window a title bar's height on, unless the screen has no room for that.
  const QPoint step(WindowPlacement::kTitleAllowance, WindowPlacement::kTitleAllowance);
  for (auto [previous, next] : {std::pair{&first, &second}, std::pair{&second, opened}}) {
    const QRect cascaded(previous->frameGeometry().topLeft() + step, next->frameGeometry().size());
    const bool room = available.adjusted(5, 5, -5, -5).contains(cascaded);
    EXPECT_EQ(next->frameGeometry().topLeft(), room ? cascaded.topLeft() : corner);
  }
  for (MainWindow* window : {&first, &second, opened}) EXPECT_TRUE(available.contains(window->frameGeometry()));
}

TEST_F(AppWindowsTest, AnUntitledWindowBehindOthersComesToTheFrontWithTheDocumentOpenedIntoIt) {
  MainWindow& untitled = NewWindow();
  MainWindow& changed = NewWindow();
  changed.SetDirtyFlag(true);
  Activate(changed);
  ASSERT_EQ(app.HandleOpen(SavedDocument("into.wlz")), &untitled);
  QCoreApplication::processEvents();
  EXPECT_EQ(QApplication::activeWindow(), &untitled);
  EXPECT_EQ(app.GetTopMainWindow(), &untitled);
}

TEST_F(AppWindowsTest, AFileAlreadyOpenComesToTheFrontAndTheWindowMadeForItCloses) {
  const QFileInfo a = SavedDocument("a.wlz");
  const QFileInfo b = SavedDocument("b.wlz");
  MainWindow* windowA = app.HandleOpen(a);
  MainWindow* windowB = app.HandleOpen(b);
  Activate(*windowB);
  ASSERT_EQ(app.MainWindows().size(), 2u);

  // A link to the file, symbolic or hard, is the file; a name differing only in letter case is
  // another file.
  ASSERT_TRUE(QFile::link(a.absoluteFilePath(), documents.filePath("link.wlz")));
  EXPECT_TRUE(app.IsProjectAlreadyOpen(QFileInfo(documents.filePath("link.wlz"))));
  ASSERT_EQ(::link(QFile::encodeName(a.absoluteFilePath()).constData(),
                   QFile::encodeName(documents.filePath("hard.wlz")).constData()),
            0);
  EXPECT_TRUE(app.IsProjectAlreadyOpen(QFileInfo(documents.filePath("hard.wlz"))));
  EXPECT_FALSE(app.IsProjectAlreadyOpen(SavedDocument("A.wlz")));
  EXPECT_FALSE(app.IsProjectAlreadyOpen(SavedDocument("c.wlz")));
  app.HandleOpen(a);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
  EXPECT_EQ(app.MainWindows(), (std::vector<MainWindow*>{windowA, windowB}));
  EXPECT_EQ(app.WindowMenuItems().size(), 2u);
  EXPECT_EQ(app.GetTopMainWindow(), windowA);
  // The recent list is as the two opens left it.
  EXPECT_EQ(RecentItemMenu::GetFolderItem(0)->absoluteFilePath(), b.absoluteFilePath());
}

TEST_F(AppWindowsTest, DocumentsWhosePathsDifferOnlyInLetterCaseOpenInTwoWindows) {
  const QFileInfo upper = SavedDocument("Puzzle.wlz");
  const QFileInfo lower = SavedDocument("puzzle.wlz");
  MainWindow* upperWindow = app.HandleOpen(upper);
  MainWindow* lowerWindow = app.HandleOpen(lower);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_NE(upperWindow, lowerWindow);
  EXPECT_EQ(app.MainWindows(), (std::vector<MainWindow*>{upperWindow, lowerWindow}));
  EXPECT_EQ(lowerWindow->GetProjectFolder()->absoluteFilePath(), lower.absoluteFilePath());
  ASSERT_EQ(RecentItemMenu::Count(), 2);
  EXPECT_EQ(RecentItemMenu::GetFolderItem(0)->absoluteFilePath(), lower.absoluteFilePath());
  EXPECT_EQ(RecentItemMenu::GetFolderItem(1)->absoluteFilePath(), upper.absoluteFilePath());
}

// Answers every question with Cancel and notes whether the front document's title showed the
// changed mark while it was asked.
class MarkWhileAsked : public DialogService {
 public:
  explicit MarkWhileAsked(App& app) : mApp(app) {}
  MessageButton ShowModal(const MessageDialog&) override { return Note(); }
  MessageButton ShowSheet(const MessageDialog&, QWidget*) override { return Note(); }
  std::vector<bool> marks;

 private:
  MessageButton Note() {
    for (MainWindow* window : mApp.MainWindows()) marks.push_back(window->isWindowModified());
    return MessageButton::Cancel;
  }
  App& mApp;
  Seam::StandIn<DialogService> mInstalled{*this};
};

TEST_F(AppWindowsTest, ADocumentReadIntoTheUntitledWindowNeverShowsTheChangedMark) {
  MainWindow& untitled = NewWindow();
  // A backdrop picture that has gone: the user is asked whether to search for it.
  const QFileInfo document = DocumentWithMissingBackdrop("sky.wlz");
  MarkWhileAsked dialogs(app);
  ASSERT_EQ(app.HandleOpen(document), &untitled);
  ASSERT_FALSE(dialogs.marks.empty());
  for (const bool marked : dialogs.marks) EXPECT_FALSE(marked);
  EXPECT_FALSE(untitled.isWindowModified());
  EXPECT_FALSE(untitled.GetDirtyFlag());
  // A change of the user's own is marked at once.
  untitled.SetDirtyFlag();
  EXPECT_TRUE(untitled.isWindowModified());
}

// Shows each question as the real service does, a box standing over the window it names and
// holding it, and while it is up hands the document over as a second start of the program does;
// then answers OK.
class HandOverWhileAsked : public DialogService {
 public:
  HandOverWhileAsked(App& app, const QFileInfo& document) : mApp(app), mDocument(document) {}
  MessageButton ShowModal(const MessageDialog& dialog) override {
    const std::unique_ptr<QMessageBox> box =
        Dialogs::MakeMessageBox(dialog, dialog.Over ? dialog.Over->window() : nullptr);
    box->setWindowModality(dialog.Over ? Qt::WindowModal : Qt::ApplicationModal);
    box->show();
    asked << dialog.Message;
    mApp.HandleLaterStart({mDocument.absoluteFilePath()});
    return MessageButton::Action;
  }
  MessageButton ShowSheet(const MessageDialog& dialog, QWidget*) override { return ShowModal(dialog); }
  QStringList asked;

 private:
  App& mApp;
  QFileInfo mDocument;
  Seam::StandIn<DialogService> mInstalled{*this};
};

TEST_F(AppWindowsTest, ADocumentHandedOverWhileTheUntitledWindowIsAskedAboutGetsAWindowOfItsOwnAndNeitherIsMarked) {
  // Every message about the untitled document that can be up when a later start hands a
  // document over.
  const struct {
    const char* command;
    std::function<void(MainWindow&)> ask;
    QString question;
  } cases[] = {
      // The make's step waits on the undo list while the user is asked.
      {"Make Puzzle", [](MainWindow& window) { window.MakePuzzle(); },
       "Wordloom can't make a puzzle without any answers defined."},
      {"Import From Clipboard",
       [](MainWindow& window) { EXPECT_TRUE(MenuHandlers::Of(&window).Handle("FileImportFromClipboard")); },
       "Wordloom can't import.  There is no text on the clipboard."},
  };
  QGuiApplication::clipboard()->clear();
  for (const auto& each : cases) {
    SCOPED_TRACE(each.command);
    MainWindow& untitled = NewWindow();
    Activate(untitled);
    const QFileInfo document = SavedDocument("mine.wlz");
    HandOverWhileAsked questions(app, document);
    each.ask(untitled);
    ASSERT_EQ(questions.asked, QStringList({each.question}));
    ASSERT_EQ(app.MainWindows().size(), 2u) << "the document was read into the window the question is about";
    MainWindow* opened = app.MainWindows().back();
    ASSERT_TRUE(opened->GetProjectFolder());
    EXPECT_EQ(opened->GetProjectFolder()->absoluteFilePath(), document.absoluteFilePath());
    EXPECT_FALSE(untitled.GetProjectFolder());
    EXPECT_EQ(untitled.WindowName(), "Untitled");
    for (MainWindow* window : {&untitled, opened}) {
      EXPECT_FALSE(window->GetDirtyFlag()) << window->WindowName().toStdString();
      EXPECT_FALSE(window->isWindowModified()) << window->WindowName().toStdString();
    }
    CloseWindow(*opened);
    CloseWindow(untitled);
    QFile::remove(document.absoluteFilePath());
  }
}

// Letters typed while a later start's document is read in turns, a letter a turn: each lands,
// in the order typed, in the control that had the keyboard when it was pressed (the window the
// user typed in, until the new one takes the keyboard), none is lost, and the new document is
// not changed by the letters meant for the other.
TEST_F(AppWindowsTest, LettersTypedWhileAHandedOverDocumentIsReadLandWhereTheKeyboardWas) {
  MainWindow* typing = app.HandleOpen(SavedDocument("typing.wlz"));
  ASSERT_NE(typing, nullptr);
  Activate(*typing);
  typing->EditorPane().ClueEditField(1).SetFocus();
  QFile starting(SavedDocument("large.wlz").absoluteFilePath());
  ASSERT_TRUE(starting.open(QIODevice::ReadOnly));
  QByteArray large = starting.readAll();
  starting.close();
  for (int k = 0; k < 20000; ++k)
    large += "<ClueAnswerPair>\n<Clue>Clue " + QByteArray::number(k) + "</Clue>\n<Answer>WORD" +
             QByteArray::number(k) + "</Answer>\n</ClueAnswerPair>\n";
  ASSERT_TRUE(starting.open(QIODevice::WriteOnly));
  starting.write(large);
  starting.close();

  const QString letters = "abcdefghijklmnopqrst";
  // For each control, what was typed while it had the keyboard.
  std::map<QTextEdit*, QString> aimedAt;
  int typed = 0;
  int typedWhileRead = 0;
  std::function<void()> typeOne = [&] {
    if (typed == letters.size()) return;
    QTimer::singleShot(1, typeOne);
    auto* field = qobject_cast<QTextEdit*>(QApplication::focusWidget());
    ASSERT_NE(field, nullptr);
    const QChar letter = letters[typed++];
    aimedAt[field] += letter;
    if (WorkInTurns::UnderWay()) ++typedWhileRead;
    QTest::keyClick(QApplication::focusWindow(), letter.toLatin1());
  };
  std::map<QTextEdit*, QString> before;
  for (MainWindow* window : app.MainWindows())
    for (QTextEdit* field : window->findChildren<QTextEdit*>()) before[field] = field->toPlainText();
  QTimer::singleShot(0, typeOne);
  app.HandleLaterStart({starting.fileName()});
  ASSERT_TRUE(QTest::qWaitFor([&] { return typed == letters.size(); }, 20000));
  QCoreApplication::processEvents();
  ASSERT_EQ(app.MainWindows().size(), 2u);
  EXPECT_GT(typedWhileRead, 0) << "some letters were typed while the document was read";
  for (const auto& [field, text] : aimedAt)
    EXPECT_EQ(field->toPlainText(), before[field] + text) << field->window()->windowTitle().toStdString();
  MainWindow* opened = app.MainWindows().back();
  if (std::ranges::none_of(aimedAt, [&](const auto& each) { return each.first->window() == opened; })) {
    EXPECT_FALSE(opened->GetDirtyFlag()) << "no letter meant for the other window changed it";
  }
}

TEST_F(AppWindowsTest, TheInputMethodCommittingNothingAsTheKeyboardMovesMarksNoDocumentChanged) {
  // A document whose first answer is placed: a change of it would ask before blanking the puzzle.
  const QString path = documents.filePath("placed.wlz");
  ASSERT_TRUE(QFile::copy(QStringLiteral(WL_TEST_DATA "/placed-answer.wlz"), path));
  MainWindow* window = app.HandleOpen(QFileInfo(path));
  ASSERT_TRUE(window->GetProjectFolder());
  auto* answer = dynamic_cast<LineBasedEditField*>(&window->ClueEdit(1));
  ASSERT_NE(answer, nullptr);
  ASSERT_EQ(answer->GetText(0), "CAT");
  answer->moveCursor(QTextCursor::End);
  // What the Wayland input method sends the focused field each time the keyboard goes to
  // another window (Word Ideas opening, a document handed over) and comes back.
  const auto keyboardMoves = [answer] {
    QInputMethodEvent nothing;
    QCoreApplication::sendEvent(answer, &nothing);
  };
  keyboardMoves();
  app.ShowNewWordIdeasWindow();
  keyboardMoves();
  app.HandleLaterStart({SavedDocument("other.wlz").absoluteFilePath()});
  keyboardMoves();
  // Text being composed is no text of the field's either.
  QInputMethodEvent composing(QStringLiteral("S"), {});
  QCoreApplication::sendEvent(answer, &composing);
  EXPECT_TRUE(dialogs.Questions().empty()) << dialogs.Questions().front().Dialog.Message.toStdString();
  for (MainWindow* open : app.MainWindows()) {
    EXPECT_FALSE(open->GetDirtyFlag()) << open->WindowName().toStdString();
    EXPECT_FALSE(open->isWindowModified()) << open->WindowName().toStdString();
  }
  // Committed, the text is the user's edit.
  QInputMethodEvent commit;
  commit.setCommitString(QStringLiteral("S"));
  QCoreApplication::sendEvent(answer, &commit);
  EXPECT_EQ(answer->GetText(0), "CATS");
  ASSERT_EQ(dialogs.Questions().size(), 1u);
  EXPECT_TRUE(dialogs.Questions().front().Dialog.Message.startsWith("This action changes a word that is already placed"));
  EXPECT_TRUE(window->GetDirtyFlag());
  // The keyboard given to a window ends the way of typed keys to the Word Ideas window opened
  // here, as it does for the user; the tests after this one type into windows of their own.
  Activate(*window);
}

// Notes over which window each question stands and whether that window is on the screen;
// "Search" is pressed, everything else cancelled.
class WhereAsked : public DialogService {
 public:
  struct Asked {
    QString message;
    QWidget* over = nullptr;
    bool overShown = false;
    QString title;
    QString overTitle;  // the title of the window it stands over, as the user reads it then
  };
  MessageButton ShowModal(const MessageDialog& dialog) override { return ShowSheet(dialog, dialog.Over); }
  MessageButton ShowSheet(const MessageDialog& dialog, QWidget* parent) override {
    QWidget* over = parent ? parent->window() : nullptr;
    asked.push_back({dialog.Message, over, over && over->isVisible(), dialog.Title,
                     over ? over->windowTitle().remove(QStringLiteral("[*]")) : QString()});
    return dialog.ActionCaption == "Search" ? MessageButton::Action : MessageButton::Cancel;
  }
  std::vector<Asked> asked;

 private:
  Seam::StandIn<DialogService> mInstalled{*this};
};

TEST_F(AppWindowsTest, TheMissingBackdropIsAskedForOverItsOwnShownDocumentAndSoughtInItsFolder) {
  MainWindow& other = NewWindow();
  other.SetDirtyFlag(true);
  Activate(other);
  const QFileInfo document = DocumentWithMissingBackdrop("sky.wlz");
  WhereAsked questions;
  openDialogs.WillCancel();
  MainWindow* opened = app.HandleOpen(document);
  ASSERT_NE(opened, &other);
  ASSERT_EQ(questions.asked.size(), 1u);
  EXPECT_EQ(questions.asked[0].message, "Can't find the picture named \"\u2068sky.png\u2069\".");
  EXPECT_EQ(questions.asked[0].over, opened);
  EXPECT_TRUE(questions.asked[0].overShown) << "the document's window is there when it is asked about";
  ASSERT_EQ(openDialogs.Requests().size(), 1u);
  const OpenDialogRequest& search = openDialogs.Requests()[0];
  EXPECT_EQ(search.Parent, opened);
  EXPECT_EQ(search.InitialLocation, document.absolutePath());
  EXPECT_EQ(opened->GetProjectFolder()->absoluteFilePath(), document.absoluteFilePath());
}

TEST_F(AppWindowsTest, EachQuestionOfAReadStandsOverItsOwnShownDocumentAndNamesIt) {
  QFile starting(Resources::Path("Wordloom New.wlz"));
  ASSERT_TRUE(starting.open(QIODevice::ReadOnly));
  const QByteArray text = starting.readAll();
  const auto with = [&text](const QByteArray& from, const QByteArray& to) {
    EXPECT_TRUE(text.contains(from));
    return QByteArray(text).replace(from, to);
  };
  // An answer stored where it runs off the 25 by 17 grid, whichever way it goes.
  const QByteArray offTheGrid =
      "<ClueAnswerPair>\n<Clue>c</Clue>\n<Answer>ABCDEFGHIJ</Answer>\n<XPos>20</XPos>\n<YPos>10</YPos>\n"
      "<Direction>0</Direction>\n<Positioned>True</Positioned>\n</ClueAnswerPair>\n";
  const struct {
    const char* name;
    QByteArray text;
    QString message;
    bool refused;
  } cases[] = {
      {"incomplete", text.chopped(5), "This document is incomplete; Wordloom has read what it still holds.", false},
      {"shortened",
       with("<PuzzleTitle>Untitled Puzzle<", "<PuzzleTitle>" + QByteArray(InputLimits::kMaxTitleLength + 1, 'A') + "<"),
       "Some texts of this document are longer than Wordloom takes; they were shortened.", false},
      {"out of range", with("<HintLetterLimit>-1<", "<HintLetterLimit>-5<"),
       "Some numbers of this document are outside what Wordloom takes; they have their usual settings.", false},
      {"invalid positions", text + offTheGrid,
       "Some words were saved in invalid grid positions.  Would you like Wordloom to find a new arrangement for the "
       "words in this puzzle?",
       false},
      {"damaged", "", "This document can't be opened because it is damaged or incomplete.", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MainWindow& other = NewWindow();
    other.SetDirtyFlag(true);
    Activate(other);
    const QString name = QString::fromLatin1(c.name) + ".wlz";
    QFile document(documents.filePath(name));
    ASSERT_TRUE(document.open(QIODevice::WriteOnly));
    document.write(c.text);
    document.close();
    WhereAsked questions;
    MainWindow* opened = app.HandleOpen(QFileInfo(document.fileName()));
    ASSERT_EQ(questions.asked.size(), 1u);
    const WhereAsked::Asked& asked = questions.asked[0];
    EXPECT_EQ(asked.message, c.message);
    EXPECT_EQ(asked.title, name) << "the question names its document";
    if (c.refused) {
      // Nothing of the document was read: it has no window to stand over, and it is not the other one.
      EXPECT_EQ(asked.over, nullptr);
    } else {
      EXPECT_EQ(asked.over, opened);
      EXPECT_NE(asked.over, &other);
      EXPECT_TRUE(asked.overShown) << "the document's window is there when it is asked about";
      EXPECT_EQ(asked.overTitle, name) << "the window is attached to its file when it is asked about";
    }
    while (!app.MainWindows().empty()) delete app.MainWindows().back();
  }
}

TEST_F(AppWindowsTest, CancellingTheOpenDialogLeavesOnlyTheWindowsThereWere) {
  MainWindow& changed = NewWindow();
  changed.SetDirtyFlag(true);
  openDialogs.WillCancel();
  app.HandleOpen(std::nullopt);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(openDialogs.Requests().size(), 1u);
  EXPECT_EQ(app.MainWindows(), std::vector<MainWindow*>{&changed});
  EXPECT_EQ(WindowEntries(changed), QStringList({"Untitled Ctrl+1"}));
  EXPECT_EQ(RecentItemMenu::Count(), 0);
}

class RecordingSpellingPanel : public SpellingPanel {
 public:
  bool Visible() override { return true; }
  void Close() override { ++closes; }
  void Show() override {}
  int closes = 0;

 private:
  Seam::StandIn<SpellingPanel> mInstalled{*this};
};

TEST_F(AppWindowsTest, TheLastWindowClosingClosesTheSpellingPanel) {
  RecordingSpellingPanel panel;
  MainWindow& first = NewWindow();
  MainWindow& second = NewWindow();
  CloseWindow(first);
  EXPECT_EQ(panel.closes, 0);
  CloseWindow(second);
  EXPECT_EQ(panel.closes, 1);
  EXPECT_TRUE(app.MainWindows().empty());
  EXPECT_TRUE(app.WindowMenuItems().empty());
}

TEST_F(AppWindowsTest, CtrlWClosesTheMaskEditorAndToolWindowsButNotTheDocument) {
  MainWindow& window = NewWindow();
  window.show();
  window.ShowPuzzleMaskEditor();
  auto* editor = dynamic_cast<QWidget*>(window.PuzzleMaskEditor());
  ASSERT_NE(editor, nullptr);
  QTest::keyClick(editor, Qt::Key_W, Qt::ControlModifier);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(window.PuzzleMaskEditor(), nullptr);
  EXPECT_TRUE(window.isVisible());

  QWidget& info = PuzzleInfoWindow::ShowPuzzleInfo();
  QTest::keyClick(&info, Qt::Key_W, Qt::ControlModifier);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(PuzzleInfoWindow::Current(), nullptr);
  EXPECT_EQ(app.MainWindows(), std::vector<MainWindow*>{&window});
}

// The program's tool windows read as windows, each named as its title names it, and the About
// box, whose title bar is blank, by what it is.
TEST_F(AppWindowsTest, TheToolWindowsReadAsWindowsWithTheirNames) {
  MainWindow& window = NewWindow();
  window.show();
  struct Case {
    const char* name;
    std::function<QWidget*()> open;
  };
  std::unique_ptr<AboutBox> about;
  const Case cases[] = {
      {"About Wordloom", [&about] { return (about = std::make_unique<AboutBox>()).get(); }},
      {"Puzzle Info", [] { return &PuzzleInfoWindow::ShowPuzzleInfo(); }},
      {"Word Ideas", [this]() -> QWidget* {
         app.ShowNewWordIdeasWindow();
         return app.WordIdeasWindows().back();
       }},
      {"Alphabet", [this, &window]() -> QWidget* {
         SpecialCharPalette& palette = app.GetSpecialCharPalette();
         palette.LoadWindow(&window, true);
         return &palette;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QWidget* shown = c.open();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(AccessibleControlsCheck::Role(shown), QAccessible::Window);
    EXPECT_TRUE(AccessibleControlsCheck::Name(shown).contains(QLatin1String(c.name)))
        << AccessibleControlsCheck::Name(shown).toStdString();
    shown->close();
  }
}

}  // namespace
