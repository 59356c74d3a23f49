#include "core/FolderItemExtensions.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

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

TEST(FolderItemExtensionsTest, EqualsIgnoresLetterCase) {
  const QFileInfo file("/tmp/x/Puzzle.wlz");
  EXPECT_FALSE(Equals(file, std::nullopt));
  EXPECT_TRUE(Equals(file, file));
  EXPECT_TRUE(Equals(file, QFileInfo("/TMP/x/puzzle.WLZ")));
  EXPECT_FALSE(Equals(file, QFileInfo("/tmp/x/Puzzle2.wlz")));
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
