#include "core/FolderItemExtensions.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <unistd.h>

using namespace FolderItemExtensions;

namespace {

void MakeFile(const QString& path) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("x");
}

TEST(FolderItemExtensionsTest, SplitsAtTheLastPeriod) {
  struct Case {
    const char* name;
    const char* base;
    const char* extension;
    int lastDot;
  };
  const Case cases[] = {
      {"report.final.txt", "report.final", ".txt", 13},
      {"README", "README", "", -1},
      {".profile", "", ".profile", 1},
      {"notes.", "notes", ".", 6},
      {"", "", "", -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FindLastDotPosition(c.name), c.lastDot) << c.name;
    EXPECT_EQ(GetBaseName(QString(c.name)), c.base) << c.name;
    EXPECT_EQ(GetExtension(QString(c.name)), c.extension) << c.name;
  }
  // Positions count characters, not bytes.
  EXPECT_EQ(FindLastDotPosition(QString::fromUtf8("\xc3\xa9t\xc3\xa9.txt")), 4);
  EXPECT_EQ(StartExtensionWithPeriod("wlz"), ".wlz");
  EXPECT_EQ(StartExtensionWithPeriod(".wlz"), ".wlz");
  EXPECT_EQ(StartExtensionWithPeriod(""), ".");
}

TEST(FolderItemExtensionsTest, SiblingWithAnotherExtension) {
  const QFileInfo txt("/tmp/x/Puzzle.txt");
  EXPECT_EQ(NameWithNewExtension(txt, "wlz"), "Puzzle.wlz");
  EXPECT_EQ(NameWithNewExtension(QFileInfo("/tmp/x/Puzzle"), ".wlz"), "Puzzle.wlz");
  EXPECT_EQ(NameWithNewExtension(QFileInfo("/tmp/x/Puzzle"), ""), "Puzzle.");
  EXPECT_EQ(GetFolderItemWithExtension(txt, ".wlz")->absoluteFilePath(), "/tmp/x/Puzzle.wlz");
  EXPECT_EQ(GetFolderItemWithExtension(QFileInfo("/tmp/x/Puzzle.WLZ"), ".wlz")->fileName(),
            "Puzzle.WLZ");
  EXPECT_FALSE(GetFolderItemWithExtension(std::nullopt, ".wlz").has_value());
}

TEST(FolderItemExtensionsTest, EqualsComparesResolvedPathsWithLetterCase) {
  QTemporaryDir dir;
  MakeFile(dir.filePath("Puzzle.wlz"));
  MakeFile(dir.filePath("puzzle.wlz"));
  ASSERT_TRUE(QDir(dir.path()).mkdir("Sub"));
  ASSERT_TRUE(QFile::link(dir.filePath("Puzzle.wlz"), dir.filePath("Link.wlz")));
  ASSERT_TRUE(QFile::link(dir.filePath("Sub"), dir.filePath("SubLink")));
  ASSERT_EQ(::link(QFile::encodeName(dir.filePath("Puzzle.wlz")).constData(),
                   QFile::encodeName(dir.filePath("Sub/Hard.wlz")).constData()),
            0);
  const QFileInfo file(dir.filePath("Puzzle.wlz"));
  struct Case {
    const char* what;
    QString other;
    bool equal;
  };
  const Case cases[] = {
      {"itself", dir.filePath("Puzzle.wlz"), true},
      {"a path through its folder's parent", dir.filePath("Sub/../Puzzle.wlz"), true},
      {"a link to it", dir.filePath("Link.wlz"), true},
      {"a hard link to it, in another folder", dir.filePath("Sub/Hard.wlz"), true},
      {"a hard link to it, through a linked folder", dir.filePath("SubLink/Hard.wlz"), true},
      {"another file whose name differs only in case", dir.filePath("puzzle.wlz"), false},
      {"a name differing in case that does not exist", dir.filePath("PUZZLE.wlz"), false},
      {"another name", dir.filePath("Puzzle2.wlz"), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Equals(file, QFileInfo(c.other)), c.equal) << c.what;
  }
  EXPECT_FALSE(Equals(file, std::nullopt));
  // A file not yet written is found through its folder's links.
  const QFileInfo newFile(dir.filePath("Sub/New.wlz"));
  EXPECT_TRUE(Equals(newFile, QFileInfo(dir.filePath("SubLink/New.wlz"))));
  EXPECT_FALSE(Equals(newFile, QFileInfo(dir.filePath("Sub/new.wlz"))));
}

TEST(FolderItemExtensionsTest, DeletesUpToTwoLevelsBelowTheItem) {
  QTemporaryDir dir;
  EXPECT_EQ(DeleteFolderItemIfExists(QFileInfo(dir.filePath("missing")), 0), 0);
  EXPECT_EQ(DeleteFolderItemIfExists(std::nullopt, 0), 0);

  const QString file = dir.filePath("single.txt");
  MakeFile(file);
  EXPECT_EQ(DeleteFolderItemIfExists(QFileInfo(file), 3), 1000);
  EXPECT_TRUE(QFile::exists(file));
  EXPECT_EQ(DeleteFolderItemIfExists(QFileInfo(file), 0), 0);
  EXPECT_FALSE(QFile::exists(file));

  // A folder, its entries and their entries go; an empty folder two levels down is fine.
  const QString tree = dir.filePath("tree");
  ASSERT_TRUE(QDir().mkpath(tree + "/a/empty"));
  MakeFile(tree + "/top.txt");
  MakeFile(tree + "/a/inner.txt");
  EXPECT_EQ(DeleteFolderItemIfExists(QFileInfo(tree), 0), 0);
  EXPECT_FALSE(QFileInfo::exists(tree));

  // A file three levels down stops everything at once; the chain stays.
  const QString deep = dir.filePath("deep");
  ASSERT_TRUE(QDir().mkpath(deep + "/b/c"));
  MakeFile(deep + "/b/c/file.txt");
  EXPECT_EQ(DeleteFolderItemIfExists(QFileInfo(deep), 0), 1000);
  EXPECT_TRUE(QFile::exists(deep + "/b/c/file.txt"));
}

TEST(FolderItemExtensionsTest, ReportsAFailedDelete) {
  QTemporaryDir dir;
  const QString locked = dir.filePath("locked");
  ASSERT_TRUE(QDir().mkpath(locked));
  MakeFile(locked + "/file.txt");
  QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
  const int result = DeleteFolderItemIfExists(QFileInfo(locked + "/file.txt"), 0);
  QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                    QFileDevice::ExeOwner);
  if (result == 0) GTEST_SKIP() << "folder permissions do not bind this user (root)";
  EXPECT_EQ(result, 102);
  EXPECT_TRUE(QFile::exists(locked + "/file.txt"));
}

}  // namespace
