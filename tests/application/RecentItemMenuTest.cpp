/*
 * Exercises the list of recent documents through its static interface and through a real QMenu
 * that mirrors it. Files are made in a temporary folder, added to the list, and then checked by
 * caption, by index or as the stored text; triggering a menu action sends the choice to an open
 * handler that only records it. The list and its handler are shared by the whole process, so the
 * fixture empties the list before and after each test and takes its handler away at the end.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <optional>
#include <vector>

#include "application/RecentItemMenu.h"
#include "framework/Dialogs.h"
#include "tests/support/OrdinaryUser.h"

#include <sys/stat.h>
#include <unistd.h>

namespace {

class RecentItemMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(mFolder.isValid());
    // The list is static and may hold entries from an earlier test, so it is emptied before this
    // fixture's menu joins it.
    RecentItemMenu::ClearItems();
    RecentItemMenu::AddMenu(&mMenu);
    RecentItemMenu::SetOpenHandler(
        [this](const std::optional<QFileInfo>& file) { mOpened.push_back(file); });
  }
  void TearDown() override {
    RecentItemMenu::ClearItems();
    // The handler captures this fixture, so it must be replaced before the fixture is destroyed.
    RecentItemMenu::SetOpenHandler({});
  }

  // Creates an empty file, since AddItem ignores a path where nothing exists. A name may contain a
  // folder, which must already be there. EXPECT is used because ASSERT cannot return from a
  // function that has a result.
  QFileInfo MakeFile(const QString& name) {
    QFile file(mFolder.filePath(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    return QFileInfo(file.fileName());
  }

  QStringList Captions() const {
    QStringList captions;
    for (QAction* item : mMenu.actions()) captions << (item->isSeparator() ? "-" : item->text());
    return captions;
  }

  QTemporaryDir mFolder;
  QMenu mMenu;  // dropped from the list's menus when the fixture goes
  // One element for each call of the open handler; an empty optional is a request to open without
  // a file already chosen.
  std::vector<std::optional<QFileInfo>> mOpened;
};

TEST_F(RecentItemMenuTest, NewestComesFirstWithOneEntryPerFile) {
  const QFileInfo first = MakeFile("First.wlz");
  const QFileInfo second = MakeFile("Second.wlz");
  RecentItemMenu::AddItem(first);
  RecentItemMenu::AddItem(second);
  RecentItemMenu::AddItem(first);
  EXPECT_EQ(Captions(), QStringList({"First", "Second", "-", "Clear Menu"}));
  // A link names the same document; a name that differs only in letter case names another.
  ASSERT_TRUE(QFile::link(second.absoluteFilePath(), mFolder.filePath("Link.wlz")));
  // The link takes the place of Second instead of joining it: the list is now Link, First, and the
  // entry shows the name added last.
  RecentItemMenu::AddItem(QFileInfo(mFolder.filePath("Link.wlz")));
  EXPECT_EQ(RecentItemMenu::Count(), 2);
  RecentItemMenu::AddItem(MakeFile("SECOND.wlz"));
  EXPECT_EQ(Captions(), QStringList({"SECOND", "Link", "First", "-", "Clear Menu"}));
}

TEST_F(RecentItemMenuTest, KeepsTenAfterAnAddition) {
  // Eleven additions, Doc0 to Doc10, push out the oldest: Doc10 is at index 0, Doc1 at index 9,
  // and Doc0 is gone. Indexes outside the list give an empty optional.
  for (int i = 0; i < 11; ++i) RecentItemMenu::AddItem(MakeFile(QString("Doc%1.wlz").arg(i)));
  ASSERT_EQ(RecentItemMenu::Count(), 10);
  EXPECT_EQ(RecentItemMenu::GetFolderItem(0)->fileName(), "Doc10.wlz");
  EXPECT_EQ(RecentItemMenu::GetFolderItem(9)->fileName(), "Doc1.wlz");
  EXPECT_FALSE(RecentItemMenu::GetFolderItem(10).has_value());
  EXPECT_FALSE(RecentItemMenu::GetFolderItem(-1).has_value());
}

TEST_F(RecentItemMenuTest, AFileThatDoesNotExistChangesNothing) {
  RecentItemMenu::AddItem(QFileInfo(mFolder.filePath("Gone.wlz")));
  EXPECT_EQ(RecentItemMenu::Count(), 0);
  // An empty list leaves the menu without any action, so not even the separator and Clear Menu are
  // there.
  EXPECT_TRUE(mMenu.actions().isEmpty());
}

TEST_F(RecentItemMenuTest, StoredTextIsNewestFirstSeparatedByNul) {
  const QFileInfo a = MakeFile("A.wlz"), b = MakeFile("B.wlz"), c = MakeFile("C.wlz");
  RecentItemMenu::AddItem(a);
  RecentItemMenu::AddItem(b);
  RecentItemMenu::AddItem(c);
  // A string of one NUL character, not an empty string. A file path cannot contain NUL, so the
  // stored text splits without any escaping.
  const QString nul(QChar(0));
  EXPECT_EQ(RecentItemMenu::ItemsToString(),
            c.absoluteFilePath() + nul + b.absoluteFilePath() + nul + a.absoluteFilePath());
  RecentItemMenu::ClearItems();
  EXPECT_EQ(RecentItemMenu::ItemsToString(), "");
  EXPECT_TRUE(mMenu.actions().isEmpty());
}

TEST_F(RecentItemMenuTest, ReadingAStoredTextKeepsUsablePathsAndDuplicatesUntilTheNextAddition) {
  QStringList paths;
  for (int i = 0; i < 12; ++i) paths << MakeFile(QString("Doc%1.wlz").arg(i)).absoluteFilePath();
  // Sixteen pieces in all: twelve files, Doc0 a second time, and three that are unusable. Reading
  // keeps thirteen, since neither the limit of ten nor the rule of one entry per file applies
  // until AddItem runs.
  paths << paths[0] << mFolder.filePath("Missing.wlz") << "relative/path.wlz"
        << "";
  RecentItemMenu::ItemsFromString(paths.join(QChar(0)));
  EXPECT_EQ(RecentItemMenu::Count(), 13);
  RecentItemMenu::AddItem(QFileInfo(paths[0]));
  EXPECT_EQ(RecentItemMenu::Count(), 10);
  EXPECT_EQ(RecentItemMenu::GetFolderItem(0)->fileName(), "Doc0.wlz");

  // A null string must give an empty list, not a list with one empty path.
  RecentItemMenu::ItemsFromString(QString());
  EXPECT_EQ(RecentItemMenu::Count(), 0);
  EXPECT_TRUE(mMenu.actions().isEmpty());
}

TEST_F(RecentItemMenuTest, CaptionsDoubleAmpersandsAndDropTheExtension) {
  struct Case {
    const char* fileName;
    const char* caption;
  };
  // Only the last extension goes, so ".final" stays. The ampersand is doubled because Qt takes a
  // single one in a menu text as a mnemonic mark. A name that is nothing but an extension gives an
  // empty caption, yet still has its entry.
  for (const Case& c : {Case{"Notes & Sketches.final.wlz", "Notes && Sketches.final"},
                        Case{"NoDot", "NoDot"}, Case{".wlz", ""}}) {
    RecentItemMenu::ClearItems();
    RecentItemMenu::AddItem(MakeFile(c.fileName));
    ASSERT_EQ(RecentItemMenu::Count(), 1) << c.fileName;
    EXPECT_EQ(mMenu.actions().first()->text(), c.caption) << c.fileName;
  }
}

TEST_F(RecentItemMenuTest, ChoosingAnEntryOpensItsDocument) {
  const QFileInfo file = MakeFile("Open me.wlz");
  RecentItemMenu::AddItem(file);
  mMenu.actions().first()->trigger();
  ASSERT_EQ(mOpened.size(), 1u);
  EXPECT_EQ(mOpened[0]->absoluteFilePath(), file.absoluteFilePath());
}

TEST_F(RecentItemMenuTest, AnEntryWhoseFileHasGoneIsDroppedBeforeTheQuestion) {
  struct Case {
    const char* press;
    bool opensDialog;
  };
  for (const Case& c : {Case{"Search", true}, Case{"Don't Search", false}}) {
    mOpened.clear();
    const QFileInfo file = MakeFile("Gone soon.wlz");
    RecentItemMenu::AddItem(file);
    // The file goes only after it was added, as AddItem would have ignored a missing one.
    QFile::remove(file.absoluteFilePath());
    ScriptedDialogs dialogs;
    dialogs.WillPress(c.press);
    mMenu.actions().first()->trigger();
    ASSERT_EQ(dialogs.Questions().size(), 1u) << c.press;
    // The name stands between Unicode isolate characters, which keep a right-to-left file name
    // from reordering the sentence around it.
    EXPECT_EQ(dialogs.Questions()[0].Dialog.Message,
              "Wordloom couldn't find \"\u2068Gone soon.wlz\u2069\".  Would you like to search for it?");
    EXPECT_EQ(RecentItemMenu::Count(), 0) << c.press;
    EXPECT_TRUE(mMenu.actions().isEmpty());
    // Search calls the handler once without a file; Don't Search does not call it. The entry is
    // gone either way.
    ASSERT_EQ(mOpened.size(), c.opensDialog ? 1u : 0u) << c.press;
    if (c.opensDialog) {
      EXPECT_FALSE(mOpened[0].has_value());
    }
  }
}

// A file the system cannot reach for another reason than its absence (a folder the user may not
// search, a loop of links) is still there: the entry stays and is opened, and the open says why.
TEST_F(RecentItemMenuTest, AnEntryThatCannotBeReachedStaysAndIsOpened) {
  ASSERT_TRUE(QDir(mFolder.path()).mkdir("closed"));
  const QFileInfo closed = MakeFile("closed/Kept.wlz");
  // A link that points to itself: resolving any path through it fails with an error other than "no
  // such file".
  ASSERT_TRUE(QFile::link(mFolder.filePath("loop"), mFolder.filePath("loop")));
  const QFileInfo looped(mFolder.filePath("loop/Kept.wlz"));
  const OrdinaryUser::Id user = OrdinaryUser::Who();
  // QTemporaryDir makes its folder accessible to its owner alone, so the ordinary user must own it
  // to reach anything inside.
  ASSERT_EQ(::chown(QFile::encodeName(mFolder.path()).constData(), user.uid, user.gid), 0);
  ASSERT_EQ(::chown(QFile::encodeName(mFolder.filePath("closed")).constData(), user.uid, user.gid), 0);
  // Mode 0600 lacks the search bit, so the user may list the folder but not reach Kept.wlz in it.
  // Root would pass regardless, which is why the steps below run as an ordinary user.
  ASSERT_EQ(::chmod(QFile::encodeName(mFolder.filePath("closed")).constData(), 0600), 0);
  struct Case {
    const char* what;
    QFileInfo file;
  };
  const Case cases[] = {{"a folder the user may not search", closed}, {"a loop of links", looped}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<bool> kept = OrdinaryUser::Run([&] {
      RecentItemMenu::ClearItems();
      mOpened.clear();
      RecentItemMenu::AddItem(c.file);
      // With an empty menu, first() below would have no action to return.
      if (RecentItemMenu::Count() != 1) return false;
      ScriptedDialogs dialogs;
      mMenu.actions().first()->trigger();
      return dialogs.Questions().empty() && mOpened.size() == 1 &&
             mOpened[0]->absoluteFilePath() == c.file.absoluteFilePath() && RecentItemMenu::Count() == 1;
    });
    // An empty optional means the steps did not run as an ordinary user; a false value means they
    // ran and a check failed.
    if (!kept) GTEST_SKIP() << "the test cannot become an ordinary user here";
    EXPECT_TRUE(*kept);
  }
  ::chmod(QFile::encodeName(mFolder.filePath("closed")).constData(), 0700);
}

TEST_F(RecentItemMenuTest, ClearMenuEmptiesTheList) {
  RecentItemMenu::AddItem(MakeFile("One.wlz"));
  // Clear Menu is the last action, and exists only while the list has an entry, hence the addition
  // first.
  QAction* clear = mMenu.actions().last();
  ASSERT_EQ(clear->text(), "Clear Menu");
  clear->trigger();
  EXPECT_EQ(RecentItemMenu::Count(), 0);
  EXPECT_EQ(RecentItemMenu::ItemsToString(), "");
}

}  // namespace
