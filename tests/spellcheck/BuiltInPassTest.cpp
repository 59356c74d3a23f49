// The walk over a document's texts, the replace arithmetic and the built-in spelling dialog.
#include "tests/spellcheck/SpellCheckFixture.h"

#include "undo/UndoState.h"

#include <QLabel>
#include <QLineEdit>

#include <stdexcept>

namespace {

TEST(ReplaceWordTest, SplicesByCharactersAndMovesThePosition) {
  struct Case {
    const char* name;
    QString text;
    QString word;
    QString replacement;
    int position;
    QString expected;
    int expectedPosition;
  };
  const Case cases[] = {
      {"longer", "A teh cat", "teh", "their", 6, "A their cat", 8},
      {"shorter", "A teh cat", "teh", "a", 6, "A a cat", 4},
      {"last word", "cat teh", "teh", "the", 8, "cat the", 8},
      {"empty replacement", "A teh cat", "teh", "", 6, "A  cat", 3},
      {"accents", QStringLiteral("Ça naïf été"), QStringLiteral("naïf"), QStringLiteral("naïve"), 8,
       QStringLiteral("Ça naïve été"), 9},
      // A letter outside the Basic Multilingual Plane is one character, as the word splitter counts.
      {"astral letters", QStringLiteral("𝔸𝔹 teh 𝔸"), "teh", "the", 7, QStringLiteral("𝔸𝔹 the 𝔸"), 7},
      {"astral replacement", QStringLiteral("x teh y"), "teh", QStringLiteral("𝔸𝔹𝔸𝔹"), 6,
       QStringLiteral("x 𝔸𝔹𝔸𝔹 y"), 7},
  };
  for (const Case& c : cases) {
    QString text = c.text;
    int position = c.position;
    SpellingThread::ReplaceWord(text, c.word, c.replacement, position);
    EXPECT_EQ(text, c.expected) << c.name;
    EXPECT_EQ(position, c.expectedPosition) << c.name;
  }
}

class BuiltInPassTest : public SpellCheckFixture {
 protected:
  BuiltInPassTest() { checker.languages.clear(); }  // no dictionary: the built-in pass runs

  // Skips every word and lists them in the order the dialog showed them.
  QStringList SkipAll() {
    QStringList shown;
    for (int guard = 0; DialogUp() && guard < 50; ++guard) {
      shown << DialogWord();
      Press(SpellingWindow::Skip);
    }
    return shown;
  }
};

TEST_F(BuiltInPassTest, EmptyDocumentSaysNothingWasMisspelled) {
  CheckSpelling();
  EXPECT_EQ(Messages(), QStringList{kNothingFound});
  EXPECT_FALSE(DialogUp());
  EXPECT_EQ(beeps.Beeps(), 1) << "the system checker could not be set up";
}

TEST_F(BuiltInPassTest, WalksBothTitlesThenClueAndAnswerOfEachEntryAndCountsEveryShownWord) {
  KnowWords({"good"});
  SetTitle(0, "a Bigg good");  // one-letter words are never checked
  SetTitle(1, "Dayy");
  AddEntry("Redd fox", "Vixenn");
  AddEntry("", "Cubb");
  CheckSpelling();
  ASSERT_TRUE(DialogUp());
  EXPECT_EQ(Dialog()->windowTitle(), "Check Spelling");
  EXPECT_EQ(SkipAll(), (QStringList{"Bigg", "Dayy", "Redd", "fox", "Vixenn", "Cubb"}));
  EXPECT_FALSE(DialogUp()) << "the dialog goes when the walk ends";
  EXPECT_TRUE(Messages().isEmpty()) << "words were flagged, whatever the user chose";
  EXPECT_TRUE(window->GetUndoState().UndoListEmpty());
}

TEST_F(BuiltInPassTest, ReplaceCheckIgnoreAndLearnActOnTheTextAndTheUserLists) {
  KnowWords({"the", "cat", "sat"});
  SetTitle(0, "Kat the stt kat");
  AddEntry("Zorp zorp blib", "");
  CheckSpelling();

  // A suggestion chosen in the list goes into the word field, in the word's letter case.
  ASSERT_EQ(DialogWord(), "Kat");
  QListWidget& list = Dialog()->SuggestionsList();
  ASSERT_GE(list.count(), 1);
  EXPECT_EQ(list.item(0)->text(), "Cat");
  list.setCurrentRow(0);
  EXPECT_EQ(DialogWord(), "Cat");
  Press(SpellingWindow::Replace);

  // Check of a misspelled typed word shows it with its own suggestions and keeps waiting;
  // Check of a correct one says so; Replace then writes the typed word.
  ASSERT_EQ(DialogWord(), "stt");
  Dialog()->MisspelledWordField().setText("sta");
  Press(SpellingWindow::Check);
  EXPECT_EQ(DialogWord(), "sta");
  EXPECT_FALSE(Dialog()->wordCorrectLabel().isVisibleTo(Dialog()));
  Dialog()->MisspelledWordField().setText("sat");
  Press(SpellingWindow::Check);
  EXPECT_TRUE(Dialog()->wordCorrectLabel().isVisibleTo(Dialog()));
  EXPECT_EQ(Dialog()->SuggestionsList().count(), 0);
  Press(SpellingWindow::Replace);

  ASSERT_EQ(DialogWord(), "kat");
  Press(SpellingWindow::Ignore);
  EXPECT_EQ(Title(0).GetText(0), "Cat the sat kat");

  // Learn keeps the word as written, and later occurrences pass; Skip leaves them to be flagged.
  ASSERT_EQ(DialogWord(), "Zorp");
  Press(SpellingWindow::Learn);
  ASSERT_EQ(DialogWord(), "blib");
  Press(SpellingWindow::Skip);
  EXPECT_FALSE(DialogUp());
  EXPECT_EQ(DictionaryCore::mIgnoreWordList, QStringList{"kat"});
  EXPECT_EQ(DictionaryCore::mUserDictionary, QStringList{"Zorp"});

  // Each replacement in the title is an undoable title change.
  UndoState& undo = window->GetUndoState();
  undo.UndoIt();
  EXPECT_EQ(Title(0).GetText(0), "Cat the stt kat");
  undo.UndoIt();
  EXPECT_EQ(Title(0).GetText(0), "Kat the stt kat");
}

TEST_F(BuiltInPassTest, ReplacementsInAClueAreUndoableAndADoubleClickReplaces) {
  KnowWords({"cat"});
  ClueAndAnswer& entry = AddEntry("kat cat xq", "");
  CheckSpelling();
  ASSERT_EQ(DialogWord(), "kat");
  QListWidget& list = Dialog()->SuggestionsList();
  ASSERT_GE(list.count(), 1);
  list.setCurrentRow(0);
  emit list.itemDoubleClicked(list.item(0));
  RunPasses();
  ASSERT_EQ(DialogWord(), "xq");
  Dialog()->MisspelledWordField().clear();
  Press(SpellingWindow::Replace);  // an empty field deletes the word
  EXPECT_EQ(entry.clue, "cat cat ");
  window->GetUndoState().UndoIt();
  EXPECT_EQ(entry.clue, "cat cat xq");
}

TEST_F(BuiltInPassTest, AReplacementMarksTheDocumentChangedAndClosingItAsks) {
  KnowWords({"cat"});
  AddEntry("kat", "");
  window->show();
  CheckSpelling();
  ASSERT_EQ(DialogWord(), "kat");
  Dialog()->SuggestionsList().setCurrentRow(0);
  Press(SpellingWindow::Replace);
  EXPECT_FALSE(DialogUp());
  EXPECT_TRUE(window->GetDirtyFlag());
  EXPECT_TRUE(window->isWindowModified());
  dialogs.WillPress("Cancel");
  window->close();
  ASSERT_EQ(dialogs.Questions().size(), 1u);
  EXPECT_TRUE(dialogs.Questions()[0].Dialog.Message.startsWith("Do you want to save changes"));
  EXPECT_TRUE(window->isVisible());
}

TEST_F(BuiltInPassTest, CancelInATitleEndsThePassWithoutMessageOrRepaint) {
  SetTitle(0, "Wrongg");
  AddEntry("Other", "");
  CheckSpelling();
  ASSERT_EQ(DialogWord(), "Wrongg");
  Press(SpellingWindow::Cancel);
  EXPECT_FALSE(DialogUp());
  EXPECT_TRUE(Messages().isEmpty());
  // A press after the pass ended closes a dialog that is still up.
  Dialog()->show();
  Press(SpellingWindow::Skip);
  EXPECT_FALSE(DialogUp());
}

TEST_F(BuiltInPassTest, CancelInAClueLeavesItsAnswerAndAnEntryAddedMeanwhileIsChecked) {
  AddEntry("Firstt", "Secondd");
  CheckSpelling();
  ASSERT_EQ(DialogWord(), "Firstt");
  AddEntry("Addedd", "");
  Press(SpellingWindow::Skip);
  EXPECT_EQ(DialogWord(), "Secondd");
  Press(SpellingWindow::Skip);
  EXPECT_EQ(DialogWord(), "Addedd") << "the walk reads the entry list afresh";
  Press(SpellingWindow::Cancel);

  AddEntry("Thirdd", "Fourthh");
  CheckSpelling();
  for (int skipped = 0; skipped < 3; ++skipped) Press(SpellingWindow::Skip);
  ASSERT_EQ(DialogWord(), "Thirdd");
  Press(SpellingWindow::Cancel);
  EXPECT_FALSE(DialogUp()) << "the answer after a cancelled clue is not checked";
}

// A change of a placed answer may be declined; the pass's copy must then not keep the declined
// text, or the next accepted replacement would write both.
TEST_F(BuiltInPassTest, ADeclinedAnswerChangeIsNotWrittenByTheNextReplace) {
  ClueAndAnswer& entry = AddEntry("", "Abcc Deff");
  entry.SetPositioned(true, false);
  CheckSpelling();
  ASSERT_EQ(DialogWord(), "Abcc");
  Dialog()->MisspelledWordField().setText("Xyz");
  dialogs.WillAnswer(MessageButton::Cancel);
  Press(SpellingWindow::Replace);
  EXPECT_EQ(entry.answer, "Abcc Deff");
  ASSERT_EQ(DialogWord(), "Deff") << "the scan goes on after the original word";
  Dialog()->MisspelledWordField().setText("Uvw");
  dialogs.WillAnswer(MessageButton::Action);
  Press(SpellingWindow::Replace);
  EXPECT_EQ(entry.answer, "Abcc Uvw");
  ASSERT_EQ(dialogs.Questions().size(), 2u);
  EXPECT_TRUE(dialogs.Questions()[0].Dialog.Message.contains("the puzzle will be blanked out"));
}

// A pass that fails while its dialog is up.
class FailingBuiltInPass : public BuiltInSpellingThread {
 public:
  using BuiltInSpellingThread::BuiltInSpellingThread;

 protected:
  bool CheckSpellingCore(TextObject& text, int which) override {
    if (++mTexts == 2) throw std::runtime_error("disk full");
    return BuiltInSpellingThread::CheckSpellingCore(text, which);
  }

 private:
  int mTexts = 0;
};

TEST_F(BuiltInPassTest, AnExceptionInThePassTakesItsDialogDown) {
  std::vector<QString> failures;
  const Threads::ExceptionReporter previous = Threads::SetExceptionReporter(
      [&](CooperativeThread&, std::exception_ptr failure) { failures.push_back(Threads::DescribeFailure(failure)); });
  SetTitle(0, "Wrongg");
  auto pass = std::make_shared<FailingBuiltInPass>(*window);
  pass->Window()->mSpellingThread = pass;
  Track(pass);
  pass->Run();
  RunPasses();
  ASSERT_TRUE(pass->Window()->isVisible());
  Press(SpellingWindow::Skip);
  EXPECT_FALSE(pass->Window()->isVisible());
  EXPECT_EQ(failures, std::vector<QString>{"std::runtime_error: disk full"});
  Threads::SetExceptionReporter(previous);
}

TEST_F(BuiltInPassTest, ClosingTheWindowEndsAWaitingPass) {
  SetTitle(0, "Wrongg");
  CheckSpelling();
  ASSERT_TRUE(DialogUp());
  std::weak_ptr<CooperativeThread> pass = Dialog()->mSpellingThread;
  window.reset();
  RunPasses();
  EXPECT_TRUE(pass.expired());
}

}  // namespace
