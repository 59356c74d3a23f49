/*
 * Runs the new and open commands of DocumentFile on a fake window and checks the document they
 * leave, the calls the window logged and the dialogs shown to the user. The fixture adds a
 * temporary folder, into which tests copy fixture documents, and scripted file dialogs. It also
 * saves and restores the global name of the starting point, which several tests change. Tests of
 * refused files give the window recognisable content first, or compare its whole log, to show that
 * nothing of the refused file stayed behind.
 */
#include "DocfileTestSupport.h"

#include "docfile/OpenDialogs.h"
#include "framework/Resources.h"
#include "model/ClueAndAnswer.h"
#include "prefs/SettingsGlobals.h"
#include "tests/support/OrdinaryUser.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTimer>

#include <stdexcept>

#include <sys/stat.h>

using namespace DocfileTest;

namespace {

// What a new document holds in the fields the new command sets.
void ExpectNewDocument(FakeDocumentWindow& window) {
  const FakePane& pane = window.pane;
  EXPECT_TRUE(window.State().mMasterClues.empty());
  EXPECT_EQ(pane.currentClue, 0);
  EXPECT_FALSE(pane.nextEnabled);
  EXPECT_EQ(window.pageCount, 1);
  EXPECT_EQ(pane.titles[0].text, "Untitled Puzzle");
  EXPECT_EQ(pane.titles[0].style.Font, "Helvetica");
  EXPECT_EQ(pane.titles[0].style.textSize(), 18.0);
  EXPECT_FALSE(pane.titles[0].style.Bold);
  EXPECT_EQ(pane.titles[0].style.TextColor, QColor(Qt::black));
  EXPECT_EQ(pane.titles[0].alignment, 2);
  EXPECT_EQ(pane.titles[1].text, "Header Info 1\rHeader Info 2\retc...");
  EXPECT_EQ(pane.titles[1].style.textSize(), 14.0);
  EXPECT_EQ(pane.titles[1].alignment, 3);
  EXPECT_EQ(pane.clueField.style.Font, "Helvetica");
  EXPECT_EQ(pane.clueField.style.textSize(), 12.0);
  EXPECT_EQ(window.Settings().mDesiredBlockSize, 22);
  EXPECT_EQ(window.State().mWordGrid.MaxX(), 24);
  EXPECT_EQ(window.State().mWordGrid.MaxY(), 16);
  EXPECT_TRUE(window.Settings().mAnswersVisible);
  EXPECT_EQ(pane.backgroundRadio, 1);
  EXPECT_EQ(window.Settings().mBackdropColor, QColor(Qt::black));
  // Compares addresses, so the window must come in by reference: a copy would have a clue field of
  // its own.
  EXPECT_EQ(window.currentEditField, &window.pane.clueField);
  EXPECT_FALSE(window.projectFolder);
  EXPECT_FALSE(window.dirty);
  // Drawing is held back while a document is put in place; a flag left on here would mean the
  // command ended without releasing it.
  EXPECT_FALSE(window.suppressDrawing);
}

class DocumentCommandsTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    // Saved for every test, whether it changes the name or not, so that TearDown can restore it
    // without knowing.
    mSavedStartingPoint = Globals::gStartingPointFileName;
  }
  void TearDown() override {
    Globals::gStartingPointFileName = mSavedStartingPoint;
    DocumentTest::TearDown();
  }
  // A copy of a fixture in the test's own folder.
  QFileInfo Copy(const QString& fixture, const QString& name) {
    // The name may include a subfolder, but that folder has to exist already, since opening a file
    // for writing creates no folders. If the write fails, the returned path names a file that
    // isn't there, and the test goes on with it.
    const QString path = folder.filePath(name);
    WriteFile(path, Fixture(fixture));
    return QFileInfo(path);
  }

  // Removed with its contents when the fixture is destroyed, which is after TearDown; each test
  // gets a folder of its own.
  QTemporaryDir folder;
  ScriptedOpenDialogs openDialogs;

 private:
  QString mSavedStartingPoint;
};

}  // namespace

TEST_F(DocumentCommandsTest, NewWithoutTheStartingPointGivesTheDefaults) {
  FakeDocumentWindow window;
  // The window starts changed and attached to a file, so the checks for a clean, untitled document
  // show that the command reset both rather than found them so.
  window.dirty = true;
  window.projectFolder = QFileInfo("/somewhere/old.wlz");
  DocumentFile::HandleNew(window, false);
  ExpectNewDocument(window);
  // Log entries carry their arguments, so comparing the whole list checks two things at once: the
  // grid was sized to 24 by 16, and this happened exactly once.
  EXPECT_EQ(window.Calls("InitGridWithNewSize"), QStringList{"InitGridWithNewSize 24 16 1"});
  EXPECT_EQ(window.Calls("StyleChanged"), QStringList{"StyleChanged clue field"});
  // Drawn once, at the end, after the block size is known.
  EXPECT_EQ(window.Calls("RepaintPreview"), QStringList{"RepaintPreview"});
  EXPECT_LT(window.log.indexOf("CalculateActualBlockSize"), window.log.indexOf("RepaintPreview"));
  EXPECT_TRUE(dialogs.Questions().empty());
}

TEST_F(DocumentCommandsTest, NewWithTheShippedStartingPointGivesTheSameUntitledDocument) {
  // An empty name selects the shipped starting point. The assertion after it makes sure the file
  // is really there; without it the command would fall back to the defaults, and most checks below
  // would pass without a file having been read.
  Globals::gStartingPointFileName.clear();
  ASSERT_TRUE(DocumentFile::StartingPointFile().isFile());
  FakeDocumentWindow window;
  DocumentFile::HandleNew(window, true);
  ExpectNewDocument(window);
  // Only the last call counts: the starting point is first attached like any opened file, and then
  // detached to leave the document untitled.
  EXPECT_EQ(window.Calls("SetProjectFolder").last(), "SetProjectFolder none");
  EXPECT_EQ(window.pane.answerField.style.Font, "Helvetica");
  EXPECT_EQ(window.idealBlockWidth, 22);
  EXPECT_EQ(window.Margins(), PageMargins{});
  EXPECT_EQ(window.pane.toggleRow, 1);
  EXPECT_EQ(window.web, DocumentWebSettings());
  // The starting point names no language: a new document keeps the one it was given.
  EXPECT_TRUE(window.Calls("LoadActiveLanguagePopup").isEmpty());
  EXPECT_TRUE(dialogs.Questions().empty());
}

TEST_F(DocumentCommandsTest, NewWithAMissingStartingPointGivesTheDefaultsWithoutAMessage) {
  // The first name is merely absent; the second tries to climb out of the resources folder. For
  // both, the resolved file must still lie directly in that folder, and the command must fall back
  // to the defaults silently.
  for (const char* name : {"No Such Starting Point.wlz", "../../etc/passwd"}) {
    Globals::gStartingPointFileName = name;
    EXPECT_EQ(DocumentFile::StartingPointFile().dir(), QDir(Resources::Folder()));
    FakeDocumentWindow window;
    DocumentFile::HandleNew(window, true);
    ExpectNewDocument(window);
    EXPECT_TRUE(window.Calls("ScrollPreviewToOrigin").isEmpty());
  }
  EXPECT_TRUE(dialogs.Questions().empty());
}

TEST_F(DocumentCommandsTest, NewOverADocumentKeepsItsHistoryTypeAndAnswerStyle) {
  FakeDocumentWindow window;
  // Type, answer font and undo step are set to values a full reset would lose, while the clue
  // entry is there to be removed. This separates what the new command clears from what it leaves
  // alone.
  window.State().mPuzzleType = 1;
  window.pane.answerField.style.Font = "Courier";
  window.undoState.DoAction(std::make_shared<EditStep>(&window));
  auto entry = std::make_shared<ClueAndAnswer>(&window);
  window.State().mMasterClues.push_back(entry);
  DocumentFile::HandleNew(window, false);
  EXPECT_TRUE(window.State().mMasterClues.empty());
  EXPECT_EQ(window.State().mPuzzleType, 1);
  // The background choice follows the puzzle type that was kept: 0 here for type 1, where
  // ExpectNewDocument finds 1 in a window whose type was not touched.
  EXPECT_EQ(window.pane.backgroundRadio, 0);
  EXPECT_EQ(window.pane.answerField.style.Font, "Courier");
  EXPECT_FALSE(window.undoState.UndoListEmpty());
}

TEST_F(DocumentCommandsTest, OpenAttachesTheDocumentToItsFileUnchanged) {
  const QFileInfo file = Copy("plain.wlz", "Tiny.wlz");
  FakeDocumentWindow window;
  ASSERT_TRUE(DocumentFile::MainWindowHandleOpen(window, file));
  EXPECT_EQ(window.pane.titles[0].text, "Tiny \"One\"");
  EXPECT_EQ(window.projectFolder->absoluteFilePath(), file.absoluteFilePath());
  EXPECT_FALSE(window.dirty);
  EXPECT_FALSE(window.suppressDrawing);
  const QStringList expectedOrder = {"SynchronizePuzzleEngineManager 1", "SynchronizePuzzleEngine",
                                     "ReAddAllWordsToGrid", "SetProjectFolder Tiny.wlz",
                                     "UpdatePuzzleInfoWindow", "PrepareNextPaint", "SetSuppressDrawing 0",
                                     "ShowWindow", "PrepareNextPaint", "RepaintPreview",
                                     "SetFocus answer field"};
  // Takes the log from the first engine call to its end, so a missing, extra or reordered call in
  // that stretch fails. The words are back in the grid before the file is attached, and drawing is
  // released before the window is shown and repainted, so no half-built document is drawn.
  EXPECT_EQ(window.log.mid(window.log.indexOf("SynchronizePuzzleEngineManager 1")), expectedOrder);
  EXPECT_TRUE(dialogs.Questions().empty());
}

TEST_F(DocumentCommandsTest, OpenAsksForTheFileWhenNoneIsGiven) {
  const QFileInfo file = Copy("plain.wlz", "Tiny.wlz");
  // The scripted answers are used up in order: the first open is cancelled and must leave the log
  // empty, the second gets the file.
  openDialogs.WillCancel();
  openDialogs.WillChoose(file.absoluteFilePath());
  FakeDocumentWindow window;
  EXPECT_FALSE(DocumentFile::MainWindowHandleOpen(window, std::nullopt));
  EXPECT_TRUE(window.log.isEmpty());
  EXPECT_TRUE(DocumentFile::MainWindowHandleOpen(window, std::nullopt));
  ASSERT_EQ(openDialogs.Requests().size(), 2u);
  // In Qt's filter format two semicolons separate the groups. The combined group stands first, so
  // documents and puzzles are both listed without the user switching filters.
  EXPECT_EQ(openDialogs.Requests()[0].FileTypes,
            "Wordloom and Puzzles (*.wlz *.ipuz *.puz *.jpz *.xd *.xml);;Wordloom (.wlz) (*.wlz);;"
            "Puzzles (*.ipuz *.puz *.jpz *.xd *.xml);;Text (*.txt)");
  EXPECT_EQ(openDialogs.Requests()[0].Parent, &window.widget);
}

TEST_F(DocumentCommandsTest, AFileOpenElsewhereIsNotReadAgain) {
  const QFileInfo file = Copy("plain.wlz", "Tiny.wlz");
  FakeDocumentWindow window;
  // The fake window reports this path as open in another window. The empty log shows that the
  // command stops before it even suppresses drawing, unlike a file that is tried and refused,
  // which logs suppression on and off.
  window.openElsewhere << file.absoluteFilePath();
  EXPECT_FALSE(DocumentFile::MainWindowHandleOpen(window, file));
  EXPECT_TRUE(window.log.isEmpty());
}

TEST_F(DocumentCommandsTest, AFileThatCannotBeOpenedSaysWhy) {
  QDir(folder.path()).mkdir("folder.wlz");
  // Sparse: the size is all that counts, the file is never read.
  QFile huge(folder.filePath("huge.wlz"));
  // One byte over the limit, the smallest size that has to be refused.
  ASSERT_TRUE(huge.open(QIODevice::WriteOnly) && huge.resize(DocumentFile::kMaxDocumentBytes + 1));
  huge.close();
  struct Case {
    QString name;
    QString reason;
  };
  const Case cases[] = {
      {"missing.wlz", "There is no such file; it may have been moved, renamed or deleted."},
      {"folder.wlz", "It is a folder, not a document."},
      {"huge.wlz", "It is larger than the 64 MB a Wordloom document can have."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name.toStdString());
    // A script for each case, in place of the fixture's, so that the count of questions starts
    // from zero every time.
    ScriptedDialogs questions;
    FakeDocumentWindow window;
    EXPECT_FALSE(DocumentFile::MainWindowHandleOpen(window, QFileInfo(folder.filePath(c.name))));
    // The whole log of a refusal: drawing is suppressed and released again, and nothing between
    // them touches the document.
    EXPECT_EQ(window.log, (QStringList{"SetSuppressDrawing 1", "SetSuppressDrawing 0"}));
    ASSERT_EQ(questions.Questions().size(), 1u);
    const MessageDialog& told = questions.Questions()[0].Dialog;
    // The characters U+2068 and U+2069 around the name isolate its text direction, so that a
    // right-to-left file name can't reorder the rest of the sentence.
    EXPECT_EQ(told.Message, QString::fromUtf8("The document \u201C\u2068") + c.name +
                                QString::fromUtf8("\u2069\u201D couldn't be opened."));
    EXPECT_EQ(told.Explanation, c.reason);
  }
}

// A document in a folder the user may not search is there all the same: the reason is the
// system's, not a missing file. Run as root, the step runs as an ordinary user, whom the system
// refuses.
TEST_F(DocumentCommandsTest, AFileInAFolderTheUserMayNotSearchIsRefusedForThatReason) {
  const OrdinaryUser::Id user = OrdinaryUser::Who();
  const QByteArray closed = QFile::encodeName(folder.filePath("closed"));
  ASSERT_TRUE(QDir(folder.path()).mkdir("closed"));
  const QFileInfo file = Copy("plain.wlz", "closed/Kept.wlz");
  // The temporary folder is open to its owner alone, so the folder, the subfolder and the file all
  // go to the ordinary user. Otherwise the outer folder could already refuse that user, and the
  // test would not reach the closed one.
  for (const QByteArray& path : {QFile::encodeName(folder.path()), closed, QFile::encodeName(file.absoluteFilePath())})
    ASSERT_EQ(::chown(path.constData(), user.uid, user.gid), 0);
  // Mode 0600 on a folder leaves out the search bit: its names can be listed, but nothing inside
  // can be reached, so even asking whether the file exists fails with a permission error.
  ASSERT_EQ(::chmod(closed.constData(), 0600), 0);
  // The step folds its checks into one bool, and the optional around it is empty when the step
  // could not run as an ordinary user. That keeps a wrong result apart from a test that can't be
  // done here.
  const std::optional<bool> told = OrdinaryUser::Run([&] {
    ScriptedDialogs questions;
    FakeDocumentWindow window;
    return !DocumentFile::MainWindowHandleOpen(window, file) && questions.Questions().size() == 1 &&
           questions.Questions()[0].Dialog.Explanation == "Permission denied";
  });
  // Opened again before the skip or the check below, so that the temporary folder can be emptied
  // on either path.
  ASSERT_EQ(::chmod(closed.constData(), 0700), 0);
  if (!told) GTEST_SKIP() << "the test cannot become an ordinary user here";
  EXPECT_TRUE(*told);
}

TEST_F(DocumentCommandsTest, ADamagedFileIsRefusedAndTheWindowKeepsItsDocument) {
  // The file stays well formed and only the puzzle type becomes 7. The fixture must contain the
  // searched text exactly; otherwise nothing is replaced, and the file opens instead of being
  // refused.
  WriteFile(folder.filePath("Damaged.wlz"),
            Fixture("plain.wlz").replace("<PuzzleType>0</PuzzleType>", "<PuzzleType>7</PuzzleType>"));
  FakeDocumentWindow window;
  window.pane.titles[0].text = "Mine";
  EXPECT_FALSE(DocumentFile::HandleOpen(window, QFileInfo(folder.filePath("Damaged.wlz"))));
  EXPECT_EQ(window.pane.titles[0].text, "Mine");
  EXPECT_FALSE(window.projectFolder);
  EXPECT_FALSE(window.suppressDrawing);
  ASSERT_EQ(dialogs.Questions().size(), 1u);
  EXPECT_EQ(dialogs.Questions()[0].Dialog.Icon, MessageIcon::Stop);
}

TEST_F(DocumentCommandsTest, ACutOffFileOpensWithWhatItHolds) {
  const QByteArray whole = Fixture("plain.wlz");
  // Dropping the last 40 bytes cuts into the end of the document, after the title and its one
  // entry. Such a file still opens and is attached, but the user gets one message, unlike the
  // damaged file above, which is refused.
  WriteFile(folder.filePath("Cut.wlz"), whole.left(whole.size() - 40));
  FakeDocumentWindow window;
  ASSERT_TRUE(DocumentFile::HandleOpen(window, QFileInfo(folder.filePath("Cut.wlz"))));
  EXPECT_EQ(window.pane.titles[0].text, "Tiny \"One\"");
  EXPECT_EQ(window.State().mMasterClues.size(), 1u);
  EXPECT_EQ(window.projectFolder->fileName(), "Cut.wlz");
  EXPECT_EQ(dialogs.Questions().size(), 1u);
}

// Fails at the block size, after the titles and styles of the new document are applied; only once,
// so that the document it held can be put back.
struct FailsOnceWhileReading : FakeDocumentWindow {
  void Act_SetDesiredBlockSize(int32_t size, bool force) override {
    if (!failed) {
      // Set before the throw, since nothing after the throw runs; the second call then reaches the
      // real setter.
      failed = true;
      throw std::runtime_error("window gone");
    }
    FakeDocumentWindow::Act_SetDesiredBlockSize(size, force);
  }
  bool failed = false;
};

TEST_F(DocumentCommandsTest, AnErrorWhileReadingIsReportedAndTheWindowKeepsItsDocument) {
  const QFileInfo file = Copy("plain.wlz", "Tiny.wlz");
  FailsOnceWhileReading window;
  // Title, font, grid size, entry and changed flag each mark the old document. The error strikes
  // when parts of the new one are already applied, so finding all of them again shows that the old
  // state was put back, not merely left alone.
  window.pane.titles[0].text = "Mine";
  window.pane.answerField.style.Font = "Mono";
  window.ResizePuzzle(7, 3, false);
  AddEntry(window, "kept", "KEPT");
  window.dirty = true;
  EXPECT_FALSE(DocumentFile::HandleOpen(window, file));
  // The exception's own text reaches the window's error report.
  EXPECT_EQ(window.reportedErrors, QStringList{"window gone"});
  EXPECT_EQ(window.pane.titles[0].text, "Mine");
  EXPECT_EQ(window.pane.answerField.style.Font, "Mono");
  EXPECT_EQ(window.State().mWordGrid.MaxX(), 7);
  ASSERT_EQ(window.State().mMasterClues.size(), 1u);
  EXPECT_EQ(window.State().mMasterClues[0]->clue, "kept");
  EXPECT_TRUE(window.dirty);
  EXPECT_FALSE(window.projectFolder);
  EXPECT_FALSE(window.suppressDrawing);
}

TEST_F(DocumentCommandsTest, AnswersThatNoLongerFitOfferANewArrangement) {
  const QFileInfo file = Copy("plain.wlz", "Tiny.wlz");
  for (const MessageButton answer : {MessageButton::Action, MessageButton::Cancel}) {
    ScriptedDialogs questions;
    questions.WillAnswer(answer);
    FakeDocumentWindow window;
    // Makes the fake window report that some answers found no place in the grid, whatever the file
    // holds, so an intact fixture can serve here.
    window.someAnswersDropped = true;
    ASSERT_TRUE(DocumentFile::HandleOpen(window, file));
    ASSERT_EQ(questions.Questions().size(), 1u);
    const ScriptedDialogs::Question& asked = questions.Questions()[0];
    EXPECT_FALSE(asked.AsSheet);
    EXPECT_EQ(asked.Dialog.Message,
              "Some words were saved in invalid grid positions.  Would you like Wordloom to find a "
              "new arrangement for the words in this puzzle?");
    EXPECT_EQ(asked.Dialog.Explanation,
              "If you cancel some words wil be left out of this puzzle arrangement.");
    EXPECT_EQ(asked.Dialog.ActionCaption, "&Make Puzzle");
    // Only the action button starts a new arrangement. With either answer the open succeeds and
    // the document stays attached to its file.
    EXPECT_EQ(window.Calls("PushMakePuzzleButton").size(), answer == MessageButton::Action ? 1 : 0);
    EXPECT_TRUE(window.projectFolder);
  }
}

TEST_F(DocumentCommandsTest, AStartingPointWithMisplacedAnswersAsksBeforeItBecomesUntitled) {
  Globals::gStartingPointFileName.clear();
  FakeDocumentWindow window;
  window.someAnswersDropped = true;
  dialogs.WillAnswer(MessageButton::Cancel);
  DocumentFile::HandleNew(window, true);
  ASSERT_EQ(dialogs.Questions().size(), 1u);
  // The two calls show the path of a new document: the starting point is attached under its own
  // name, then detached. Cancelling the question only declines a new arrangement; the command
  // still finishes with an untitled, unchanged document.
  EXPECT_EQ(window.Calls("SetProjectFolder"),
            (QStringList{"SetProjectFolder Wordloom New.wlz", "SetProjectFolder none"}));
  EXPECT_FALSE(window.projectFolder);
  EXPECT_FALSE(window.dirty);
}

TEST_F(DocumentCommandsTest, ATextFileOpensAsADocumentUnderItsOwnName) {
  // The content is an ordinary document and only the name ends in .txt, so the extension must not
  // keep it from being read as one.
  const QFileInfo file = Copy("plain.wlz", "notes.txt");
  FakeDocumentWindow window;
  ASSERT_TRUE(DocumentFile::MainWindowHandleOpen(window, file));
  EXPECT_EQ(window.projectFolder->fileName(), "notes.txt");
}

// The program's documents reach 100,000 entries, which take more than the largest mask or
// preferences file: a document saved so must open again, as it was, the program answering while
// it is read.
TEST_F(DocumentCommandsTest, ADocumentOfAHundredThousandEntriesOpensAgainAsItWasSaved) {
  FakeDocumentWindow saved;
  // Numbering makes every clue and answer different, so entries that were lost, doubled or swapped
  // would show in the comparisons below.
  for (int k = 0; k < 100000; ++k)
    AddEntry(saved, QStringLiteral("Clue number %1 of the largest list").arg(k + 1),
             QStringLiteral("ANSWER%1").arg(k + 1));
  const QFileInfo file(folder.filePath("Large.wlz"));
  ASSERT_TRUE(DocumentFile::HandleSave(saved, file, false));
  const QByteArray bytes = FileBytes(file.absoluteFilePath());
  // The file must exceed the general file limit, or the test would not show that documents have a
  // larger one of their own.
  EXPECT_GT(bytes.size(), InputLimits::kMaxFileBytes);
  EXPECT_LE(bytes.size(), DocumentFile::kMaxDocumentBytes);

  FakeDocumentWindow opened;
  bool answered = false;
  // A zero timer fires only when the event loop runs. Nothing else here runs it, so the flag can
  // be set only if HandleOpen handles events before it returns.
  QTimer::singleShot(0, [&] { answered = true; });
  ASSERT_TRUE(DocumentFile::HandleOpen(opened, file));
  EXPECT_TRUE(answered) << "the event loop ran while the document was read";
  ASSERT_EQ(opened.State().mMasterClues.size(), 100000u);
  // Samples eleven entries: 0, 9999, 19998 and so on up to 99990. The comparison of the written
  // documents further down covers the rest.
  for (size_t k = 0; k < 100000; k += 9999) {
    EXPECT_EQ(opened.State().mMasterClues[k]->clue, saved.State().mMasterClues[k]->clue);
    EXPECT_EQ(opened.State().mMasterClues[k]->answer, saved.State().mMasterClues[k]->answer);
  }
  // Reads the same bytes through the core reader, without the open command around it. Saving both
  // windows and comparing the bytes shows that reading in turns neither loses nor reorders
  // anything.
  FakeDocumentWindow direct;
  ASSERT_TRUE(Read(direct, bytes));
  EXPECT_EQ(Written(direct), Written(opened)) << "read in turns as read at once";
  EXPECT_TRUE(dialogs.Questions().empty());
}

namespace {

// The open command takes another program's puzzle as a new untitled document.
TEST_F(DocumentCommandsTest, OpenTakesAPuzzleAsAnUntitledDocumentAndARefusedOneChangesNothing) {
  const auto puzzle = [](const char* name) {
    // The slash is joined to the folder name at compile time, so the macro has to be a string
    // literal.
    return QFileInfo(QStringLiteral(WL_INTERCHANGE_TEST_DATA "/") + QLatin1String(name));
  };
  {
    FakeDocumentWindow window;
    EXPECT_TRUE(DocumentFile::HandleOpen(window, puzzle("circles-rebus.xd")));
    // Untitled and changed: the puzzle's own file is not taken as the document's file, so a later
    // save can't be aimed at it by way of the project folder.
    EXPECT_FALSE(window.projectFolder.has_value());
    EXPECT_TRUE(window.dirty);
    EXPECT_EQ(window.State().mMasterClues.size(), 6u);
    EXPECT_EQ(window.State().mMasterClues[0]->clue, "Pet");
    // The open succeeds, yet the user is told about the circled cells.
    ASSERT_EQ(dialogs.Questions().size(), 1u);
    EXPECT_TRUE(dialogs.Questions()[0].Dialog.Message.contains("circled cells"));
  }
  {
    FakeDocumentWindow window;
    const QFileInfo document = Copy("plain.wlz", "Tiny.wlz");
    ASSERT_TRUE(DocumentFile::HandleOpen(window, document));
    const size_t clues = window.State().mMasterClues.size();
    EXPECT_FALSE(DocumentFile::HandleOpen(window, puzzle("wrong-checksum.puz")));
    // Both blocks share the fixture's dialogs, so the count runs on: the message about circled
    // cells was the first, opening the plain document added none, and the refusal is the second,
    // at index 1.
    ASSERT_EQ(dialogs.Questions().size(), 2u);
    EXPECT_TRUE(dialogs.Questions()[1].Dialog.Explanation.contains("checksums"));
    EXPECT_EQ(window.State().mMasterClues.size(), clues) << "the window's document stays as it was";
    EXPECT_EQ(window.projectFolder->fileName(), "Tiny.wlz");
  }
}

}  // namespace
