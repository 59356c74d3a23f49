// The system spell checker on Hunspell and the installed dictionaries (en_US is always there).
#include "tests/spellcheck/SpellCheckFixture.h"

#include "prefs/LangItem.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

TEST(SystemSpellCheckerTest, LanguageSetsMapToDictionaryNames) {
  // Names match in either letter case, as ENGLISH and swedish show, and an unknown name falls back
  // to en_US.
  const std::pair<const char*, const char*> cases[] = {
      {"Dutch", "nl"},       {"English", "en_US"},    {"ENGLISH", "en_US"}, {"French", "fr_FR"},
      {"German", "de_DE"},   {"Italian", "it_IT"},    {"Portuguese", "pt_PT"}, {"Spanish", "es_ES"},
      {"swedish", "sv_SE"},  {"Klingon", "en_US"},
  };
  for (const auto& [name, code] : cases) {
    LangItem item;
    item.xmlLangName = QLatin1String(name);
    EXPECT_EQ(SystemSpellChecker::GetLanguageAbbreviation(&item), QLatin1String(code)) << name;
  }
  // No language item gives an empty code, unlike an unknown name, which gives English.
  EXPECT_EQ(SystemSpellChecker::GetLanguageAbbreviation(nullptr), QString());
}

TEST(HunspellSpellCheckerTest, ChecksAndGuessesWithTheEnglishDictionary) {
  HunspellSpellChecker hunspell;
  ASSERT_TRUE(hunspell.HasDictionary("en_US"));
  EXPECT_TRUE(hunspell.Languages().contains("en_US"));
  hunspell.SetLanguage("en_US");
  EXPECT_EQ(hunspell.Language(), "en_US");
  EXPECT_FALSE(hunspell.IsMisspelled("puzzle"));
  EXPECT_TRUE(hunspell.IsMisspelled("puzzel"));
  // Looks for the word anywhere in the list, since the order of the guesses depends on the
  // installed dictionary.
  EXPECT_TRUE(hunspell.Guesses("puzzel").contains("puzzle"));

  // From here the static SystemSpellChecker calls reach this checker, so the next check covers the
  // handling of the typographic apostrophe as well.
  const Seam::StandIn<SystemSpellCheckerService> installed(hunspell);
  EXPECT_FALSE(SystemSpellChecker::FindNextMisspelling(QStringLiteral("don’t")));

  // A language without a dictionary, or a name that leads out of the folders, loads nothing.
  for (const char* code : {"xx_YY", "../hunspell/en_US", ""}) {
    EXPECT_FALSE(hunspell.HasDictionary(QLatin1String(code))) << code;
    // A failed choice also drops the dictionary in use: puzzel was flagged under en_US above and
    // must pass now.
    hunspell.SetLanguage(QLatin1String(code));
    EXPECT_EQ(hunspell.Language(), QString()) << code;
    EXPECT_FALSE(hunspell.IsMisspelled("puzzel")) << "without a dictionary nothing is flagged";
  }
}

// The dictionary read beside the program serves the language it was read for, and only that one;
// with a dictionary loaded nothing more is read beside it.
TEST(HunspellSpellCheckerTest, ADictionaryReadAheadServesItsOwnLanguageOnly) {
  // The folder and its files are removed when the test ends, after the checkers that read them are
  // gone.
  QTemporaryDir folder;
  for (const char* code : {"aa_AA", "bb_BB"}) {
    // Both files are closed at the end of each round, which writes out their contents before a
    // checker reads them.
    QFile aff(folder.filePath(QLatin1String(code) + ".aff"));
    ASSERT_TRUE(aff.open(QIODevice::WriteOnly));
    aff.write("SET UTF-8\n");
    QFile dic(folder.filePath(QLatin1String(code) + ".dic"));
    ASSERT_TRUE(dic.open(QIODevice::WriteOnly));
    // A .dic file starts with its word count. Each dictionary holds one word of its own, so the
    // word that passes tells which dictionary is in use.
    dic.write(QByteArray("1\n") + (code[0] == 'a' ? "alpha" : "beta") + "\n");
  }
  // The cases are a read-ahead that is used, one for another language than the one chosen, and one
  // for a dictionary that does not exist.
  const struct {
    const char* readAhead;
    const char* chosen;
  } cases[] = {{"aa_AA", "aa_AA"}, {"aa_AA", "bb_BB"}, {"xx_XX", "aa_AA"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.readAhead);
    HunspellSpellChecker hunspell({folder.path()});
    hunspell.Preload(QLatin1String(c.readAhead));
    hunspell.SetLanguage(QLatin1String(c.chosen));
    EXPECT_EQ(hunspell.Language(), QLatin1String(c.chosen));
    // With aa_AA chosen alpha passes and beta is flagged; with bb_BB it is the other way round.
    const bool a = c.chosen[0] == 'a';
    EXPECT_EQ(hunspell.IsMisspelled("alpha"), !a);
    EXPECT_EQ(hunspell.IsMisspelled("beta"), a);
    hunspell.Preload(QStringLiteral("bb_BB"));
    // Whatever was loaded before, choosing bb_BB must end with its own dictionary, so beta passes
    // in all three cases.
    hunspell.SetLanguage(QStringLiteral("bb_BB"));
    EXPECT_FALSE(hunspell.IsMisspelled("beta"));
  }
  HunspellSpellChecker unused({folder.path()});
  unused.Preload(QStringLiteral("aa_AA"));  // read ahead, never chosen: gone with the checker
}

// The fixture already installs its FakeSpellChecker. Tests that need real dictionaries put a
// HunspellSpellChecker in its place for their own scope.
class HunspellPassTest : public SpellCheckFixture {};

// Most dictionaries spell apostrophes plainly, so the typographic ones are made plain before a
// word reaches the checker.
TEST_F(HunspellPassTest, TypographicApostrophesReachTheCheckerPlain) {
  checker.SetLanguage("en_US");
  for (const QString& word : {QStringLiteral("don’t"), QStringLiteral("don‘t"), QStringLiteral("don't")}) {
    SystemSpellChecker::FindNextMisspelling(word);
    // The fake checker records the words as they reach it, after the apostrophes were changed.
    EXPECT_EQ(checker.asked.last(), "don't") << word.toStdString();
    SystemSpellChecker::Guesses(word);
  }
}

TEST_F(HunspellPassTest, ChecksTheDocumentWithTheInstalledEnglishDictionary) {
  HunspellSpellChecker hunspell;
  const Seam::StandIn<SystemSpellCheckerService> installed(hunspell);
  // The title is checked before the clue, so quikc comes up first and ovre second. The curly
  // apostrophe in doesn’t must neither be flagged nor be changed in the text.
  SetTitle(0, QStringLiteral("The quikc brown fox"));
  ClueAndAnswer& entry = AddEntry(QStringLiteral("It doesn’t jump ovre"), QStringLiteral("dog"));
  CheckSpelling();
  EXPECT_EQ(hunspell.Language(), "en_US");
  ASSERT_EQ(PanelWord(), "quikc");
  QListWidget& guesses = SystemSpellingPanel::Window()->GuessesList();
  // Finds the guess by its text, because its row in the list depends on the dictionary.
  const QList<QListWidgetItem*> quick = guesses.findItems("quick", Qt::MatchExactly);
  ASSERT_EQ(quick.size(), 1);
  guesses.setCurrentItem(quick[0]);
  PressPanel(SpellingPanelWindow::Correct);
  EXPECT_EQ(Title(0).GetText(0), "The quick brown fox");
  ASSERT_EQ(PanelWord(), "ovre");
  // This time the replacement is typed and not picked: Correct writes what the word field holds.
  SystemSpellingPanel::Window()->WordField().setText("over");
  PressPanel(SpellingPanelWindow::Correct);
  EXPECT_EQ(entry.clue, QStringLiteral("It doesn’t jump over"));
  // No flagged word is left after ovre, so the panel closes by itself.
  EXPECT_FALSE(SystemSpellingPanel::Visible());
}

TEST_F(HunspellPassTest, WithoutAnyDictionaryTheBuiltInPassRuns) {
  // An empty folder leaves the checker without a language, which is announced by one beep before
  // the built-in dialog opens.
  QTemporaryDir empty;
  HunspellSpellChecker hunspell({empty.path()});
  const Seam::StandIn<SystemSpellCheckerService> installed(hunspell);
  EXPECT_TRUE(hunspell.Languages().isEmpty());
  SetTitle(0, "Wrongg");
  CheckSpelling();
  EXPECT_EQ(beeps.Beeps(), 1);
  EXPECT_TRUE(DialogUp());
  EXPECT_EQ(DialogWord(), "Wrongg");
  // Ends the waiting pass while the local checker still exists; the fixture's own cleanup runs
  // only after it is destroyed.
  Press(SpellingWindow::Cancel);
}

}  // namespace
