/*
 * Checks how text is split into words, how letter case is classified and applied, how the user
 * dictionary and ignore list are searched, and how the user dictionary is read from and written to
 * its file. The scanning functions count characters from 1 and move a position that the caller
 * passes in. Both lists are globals shared by the whole program, so the fixtures empty them around
 * each test. The file tests also point the configuration folder at a temporary one, which must
 * happen before the first load or save.
 */
#include "spelling/DictionaryCore.h"

#include "prefs/Prefs.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using namespace DictionaryCore;

// --- Words ---

TEST(DictionaryCoreWordsTest, WordCharactersAndDelimiters) {
  struct Case {
    const char16_t* character;
    bool delimiter;
  };
  // Letters, both apostrophes and the long dash belong to words, while the plain hyphen and digits
  // separate them. An empty string counts as a delimiter, so reading past the end of a text stops
  // a scan.
  const Case cases[] = {
      {u"a", false}, {u"Z", false},  {u"'", false},      {u"é", false},  {u"\u2019", false},
      {u"\u2014", false}, {u"0", true}, {u" ", true},    {u"\t", true},  {u"\r", true},
      {u"-", true},  {u",", true},   {u"", true},
  };
  for (const Case& c : cases) {
    const QString character = QString::fromUtf16(c.character);
    EXPECT_EQ(IsCharDelimiter(character), c.delimiter) << character.toStdString();
  }
}

TEST(DictionaryCoreWordsTest, GetNextWordWalksTheText) {
  struct Case {
    const char16_t* text;
    int start;
    const char16_t* word;
    int end;
  };
  // The end is the position just after the word. In "  Hello, world!" the H is character 3 and the
  // comma character 8, so the first call ends at 8 and the second, started there, at 15. With no
  // word left the result is empty and the position is one past the 15 characters, 16.
  const Case cases[] = {
      {u"  Hello, world!", 1, u"Hello", 8},
      {u"  Hello, world!", 8, u"world", 15},
      {u"  Hello, world!", 15, u"", 16},
      {u"Hello", 3, u"Hello", 6},  // from inside a word: the whole word
      {u"Hello there", 1, u"Hello", 6},
      {u"don't", 1, u"don't", 6},
      {u"café au lait", 1, u"café", 5},
      {u"rock'n'roll", 1, u"rock'n'roll", 12},
      {u"x-ray", 1, u"x", 2},
      {u"x-ray", 2, u"ray", 6},
      {u"R2D2", 1, u"R", 2},
      {u"R2D2", 2, u"D", 4},
      {u"abc123def", 4, u"def", 10},
      {u"", 1, u"", 1},
      {u"\U0001D49Cbc de", 1, u"\U0001D49Cbc", 4},  // a letter beyond 16 bits is one character
  };
  for (const Case& c : cases) {
    const QString text = QString::fromUtf16(c.text);
    // GetNextWord moves this variable, so the messages print the start from the table instead.
    int position = c.start;
    EXPECT_EQ(GetNextWord(text, position), QString::fromUtf16(c.word)) << text.toStdString() << " @" << c.start;
    EXPECT_EQ(position, c.end) << text.toStdString() << " @" << c.start;
  }
}

// In "ab cdefg" the space is character 3 and the e character 6, so backing up from 6 stops at 3.
// From the b at 2 nothing separates the word from the start of the text, and the position becomes
// 0.
TEST(DictionaryCoreWordsTest, BacktrackStopsAtTheDelimiterBeforeTheWord) {
  int position = 9;
  BacktrackToWordStart(QStringLiteral("ab cdefg"), position);
  EXPECT_EQ(position, 9) << "past the end reads as a delimiter";
  position = 6;
  BacktrackToWordStart(QStringLiteral("ab cdefg"), position);
  EXPECT_EQ(position, 3);
  position = 2;
  BacktrackToWordStart(QStringLiteral("ab cdefg"), position);
  EXPECT_EQ(position, 0);
}

// Each word is followed by exactly one space, the last one included, however many delimiters stood
// there. A text without words gives an empty result, not a lone space.
TEST(DictionaryCoreWordsTest, DelimitTextWithSpace) {
  EXPECT_EQ(DelimitTextWithSpace(QStringLiteral("apple,pear;  fig")), QStringLiteral("apple pear fig "));
  EXPECT_EQ(DelimitTextWithSpace(QStringLiteral("123 !!")), QString());
  EXPECT_EQ(DelimitTextWithSpace(QString()), QString());
}

// Only a lower-case s after a straight apostrophe at the very end is removed. Capitals, the curly
// apostrophe and an 's in the middle of a word are left alone.
TEST(DictionaryCoreWordsTest, StripPossesives) {
  const std::pair<const char16_t*, const char16_t*> cases[] = {
      {u"John's", u"John"}, {u"JOHN'S", u"JOHN'S"}, {u"o'sullivan", u"o'sullivan"},
      {u"'s", u""},         {u"John\u2019s", u"John\u2019s"}, {u"s", u"s"},
  };
  for (const auto& [word, stripped] : cases) {
    EXPECT_EQ(StripPossesives(QString::fromUtf16(word)), QString::fromUtf16(stripped));
  }
}

// --- Letter case ---

TEST(DictionaryCoreCaseTest, AnalyzeCase) {
  // Code 0 means no leading capital, 2 a single leading capital and 1 capitals. "HEllo" already
  // gives 1, so two leading capitals are enough. "'Tis" gives 1 as well, because the apostrophe
  // counts like a capital.
  const std::pair<const char16_t*, int> cases[] = {
      {u"hello", 0}, {u"Hello", 2}, {u"HELLO", 1}, {u"HEllo", 1}, {u"I", 2},
      {u"a", 0},     {u"", 0},      {u"'Tis", 1},  {u"Ärger", 2}, {u"ÉCOLE", 1},
      {u"ßa", 0},  // ß upper-cases to SS, so it is no capital
  };
  for (const auto& [word, code] : cases) {
    EXPECT_EQ(AnalyzeCase(QString::fromUtf16(word)), code) << QString::fromUtf16(word).toStdString();
  }
}

TEST(DictionaryCoreCaseTest, ChangeCase) {
  struct Case {
    const char16_t* word;
    int code;
    const char16_t* expected;
  };
  // Code 1 raises the whole word, and code 2 the first letter of each part between spaces, leaving
  // the rest as it is, so "McDonald" keeps its D. Codes 0 and 5 change nothing. The result can be
  // longer than the word: "straße" grows from 6 letters to 7.
  const Case cases[] = {
      {u"colour", 1, u"COLOUR"}, {u"colour", 2, u"Colour"}, {u"colour", 0, u"colour"},
      {u"colour", 5, u"colour"}, {u"new york", 2, u"New York"}, {u"o'clock", 2, u"O'clock"},
      {u"McDonald", 2, u"McDonald"}, {u"écrit", 2, u"Écrit"}, {u"straße", 1, u"STRASSE"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ChangeCase(QString::fromUtf16(c.word), c.code), QString::fromUtf16(c.expected));
  }
}

// --- The two lists ---

class DictionaryCoreListsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mUserDictionary.clear();
    mIgnoreWordList.clear();
  }
  // Empties the lists again, because tests outside this fixture read the same globals.
  void TearDown() override { SetUp(); }
};

TEST_F(DictionaryCoreListsTest, LookUpsIgnoreLetterCase) {
  mUserDictionary << QStringLiteral("paris");
  mIgnoreWordList << QStringLiteral("Ärger");
  EXPECT_TRUE(IsWordInUserWordList(QStringLiteral("Paris")));
  // "Ärger" is only on the ignore list, yet the user-word look-up finds it: that look-up covers
  // both lists. The reverse does not hold, as "paris" is not reported as ignored.
  EXPECT_TRUE(IsWordInUserWordList(QStringLiteral("äRGER")));
  EXPECT_TRUE(IsWordIgnored(QStringLiteral("ärger")));
  EXPECT_FALSE(IsWordIgnored(QStringLiteral("paris")));
  EXPECT_FALSE(IsWordInUserWordList(QStringLiteral("london")));
  EXPECT_FALSE(FindWord({}, QStringLiteral("x")));
}

TEST_F(DictionaryCoreListsTest, FileFormIsWordsJoinedWithCarriageReturns) {
  SetUserDictionary(QStringLiteral("alpha\rbeta\r"));
  // A carriage return at the end yields an empty last word, which stays in the list.
  EXPECT_EQ(mUserDictionary, (QStringList{"alpha", "beta", ""}));
  // A file edited elsewhere: CR LF and LF end lines too, and its words match.
  SetUserDictionary(QStringLiteral("one\r\ntwo\nthree\rfour"));
  // CR LF counts as one line end, so no empty word appears between "one" and "two". Writing the
  // list back uses a carriage return alone.
  EXPECT_EQ(mUserDictionary, (QStringList{"one", "two", "three", "four"}));
  EXPECT_TRUE(IsWordInUserWordList(QStringLiteral("Two")));
  EXPECT_EQ(GetUserDictionary(), QStringLiteral("one\rtwo\rthree\rfour"));
  SetUserDictionary(QString());
  // An empty text gives an empty list and not a list with one empty word.
  EXPECT_TRUE(mUserDictionary.isEmpty());
}

// --- The user dictionary file ---

// A private configuration folder, and both lists empty with no file remembered as read.
class UserDictionaryFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mPreviousConfig = qgetenv("XDG_CONFIG_HOME");
    // qgetenv returns an empty value both for an unset variable and for an empty one, so this flag
    // records which it was and TearDown can restore it exactly.
    mHadConfig = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
    // Has to come before the save below, which would otherwise work on the user's own
    // configuration folder.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(mConfig.path()));
    mUserDictionary.clear();
    mIgnoreWordList.clear();
    // Saving an empty list forgets the words last read or saved (and may leave an empty file).
    ASSERT_TRUE(LegacySaveUserDictionary());
    // Removes what that save may have left, so each test starts without a folder or file.
    QDir(FolderPath()).removeRecursively();
  }
  void TearDown() override {
    mUserDictionary.clear();
    if (mHadConfig) {
      qputenv("XDG_CONFIG_HOME", mPreviousConfig);
    } else {
      qunsetenv("XDG_CONFIG_HOME");
    }
  }

  QString FolderPath() const { return QDir(mConfig.path()).filePath(QStringLiteral("Wordloom Prefs Folder")); }
  QString FilePath() const { return QDir(FolderPath()).filePath(QStringLiteral("User Dictionary (Eng).txt")); }
  // Creates the folder if needed and replaces the whole content. The file closes when the function
  // returns, so the bytes are on hand for the next load.
  void WriteFile(const QByteArray& bytes) const {
    QDir().mkpath(FolderPath());
    QFile file(FilePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }
  QByteArray ReadFile() const {
    QFile file(FilePath());
    // The marker tells a missing or unreadable file from an empty one, which reads as an empty
    // array.
    if (!file.open(QIODevice::ReadOnly)) return "<no file>";
    return file.readAll();
  }

  QTemporaryDir mConfig;
  QByteArray mPreviousConfig;
  bool mHadConfig = false;
};

TEST_F(UserDictionaryFileTest, SavesTheWordsJoinedWithCarriageReturns) {
  mUserDictionary << QStringLiteral("alpha") << QStringLiteral("beta");
  ASSERT_TRUE(LegacySaveUserDictionary());
  EXPECT_EQ(ReadFile(), QByteArray("alpha\rbeta"));
  mUserDictionary << QStringLiteral("café");
  ASSERT_TRUE(LegacySaveUserDictionary());
  EXPECT_EQ(ReadFile(), QByteArray("alpha\rbeta\rcaf\xc3\xa9")) << "replaced whole, UTF-8";
}

// Nothing was loaded or saved before, so an empty list is not taken as a wish to delete the words,
// and the file is not written.
TEST_F(UserDictionaryFileTest, EmptyDictionaryLeavesAnExistingFileAlone) {
  WriteFile("kept");
  ASSERT_TRUE(LegacySaveUserDictionary());
  EXPECT_EQ(ReadFile(), QByteArray("kept"));
}

TEST_F(UserDictionaryFileTest, LoadReplacesTheListWithTheFilesWords) {
  WriteFile("alpha\rbeta\r");
  ASSERT_TRUE(LegacyLoadUserDictionary());
  EXPECT_EQ(mUserDictionary, (QStringList{"alpha", "beta", ""}));
}

// A missing file counts as success: there is simply nothing to take over.
TEST_F(UserDictionaryFileTest, MissingFileLeavesTheListAlone) {
  mUserDictionary << QStringLiteral("mine");
  EXPECT_TRUE(LegacyLoadUserDictionary());
  EXPECT_EQ(mUserDictionary, QStringList{"mine"});
  EXPECT_FALSE(QFileInfo::exists(FolderPath())) << "loading creates no folder";
}

// A reload merges instead of replacing. The first load remembers "alpha" and "beta"; against that,
// "gamma" is new and "beta" removed, so reading the same file again yields "alpha" and "gamma".
// The save then makes the file match.
TEST_F(UserDictionaryFileTest, ReloadKeepsWhatWasLearnedOrRemovedSince) {
  WriteFile("alpha\rbeta");
  ASSERT_TRUE(LegacyLoadUserDictionary());
  mUserDictionary << QStringLiteral("gamma");
  mUserDictionary.removeOne(QStringLiteral("beta"));
  ASSERT_TRUE(LegacyLoadUserDictionary());
  EXPECT_EQ(mUserDictionary, (QStringList{"alpha", "gamma"}));
  ASSERT_TRUE(LegacySaveUserDictionary());
  EXPECT_EQ(ReadFile(), QByteArray("alpha\rgamma"));
  ASSERT_TRUE(LegacyLoadUserDictionary());
  EXPECT_EQ(mUserDictionary, (QStringList{"alpha", "gamma"})) << "after a save the file holds it all";
}

TEST_F(UserDictionaryFileTest, ReloadTakesWordsAnotherWriterAddedToTheFile) {
  WriteFile("alpha");
  ASSERT_TRUE(LegacyLoadUserDictionary());
  // Stands in for another program writing the file. "delta" was not there at the last load, so it
  // counts as added and not as removed here.
  WriteFile("alpha\rdelta");
  ASSERT_TRUE(LegacyLoadUserDictionary());
  EXPECT_EQ(mUserDictionary, (QStringList{"alpha", "delta"}));
}

// The load has remembered "alpha", so the empty list now means that it was removed, and the save
// does write.
TEST_F(UserDictionaryFileTest, RemovingEveryLearnedWordEmptiesTheFile) {
  WriteFile("alpha");
  ASSERT_TRUE(LegacyLoadUserDictionary());
  mUserDictionary.clear();
  ASSERT_TRUE(LegacySaveUserDictionary());
  EXPECT_EQ(ReadFile(), QByteArray());
}

TEST_F(UserDictionaryFileTest, SaveFailureIsReportedAndKeepsTheOldFile) {
  // A folder where the file should be: nothing can be put in its place.
  ASSERT_TRUE(QDir().mkpath(FilePath()));
  mUserDictionary << QStringLiteral("alpha");
  QString message;
  EXPECT_FALSE(LegacySaveUserDictionary(&message));
  EXPECT_TRUE(message.contains(FilePath())) << message.toStdString();
  EXPECT_TRUE(QFileInfo(FilePath()).isDir());
}

// A folder or a pipe at the file's name is passed over (a pipe would hold the program before its
// first window), reported, and leaves the list alone.
TEST_F(UserDictionaryFileTest, UnreadableFileIsReportedAndLeavesTheListAlone) {
  for (const bool pipe : {false, true}) {
    SCOPED_TRACE(pipe ? "a pipe" : "a folder");
    // Clears the folder left by the first round, so the pipe can be made under the same name.
    QDir(FolderPath()).removeRecursively();
    if (pipe) {
      ASSERT_TRUE(QDir().mkpath(FolderPath()));
      ASSERT_EQ(::mkfifo(QFile::encodeName(FilePath()).constData(), 0600), 0);
    } else {
      ASSERT_TRUE(QDir().mkpath(FilePath()));
    }
    mUserDictionary = QStringList{"mine"};
    QString message;
    EXPECT_FALSE(LegacyLoadUserDictionary(&message));
    EXPECT_EQ(message, QString("The user dictionary \"%1\" could not be read: it is no regular file").arg(FilePath()));
    EXPECT_EQ(mUserDictionary, QStringList{"mine"});
  }
}

}  // namespace
