#include "framework/AtomicFile.h"

#include "framework/CooperativeThread.h"
#include "framework/WorkInTurns.h"
#include "tests/support/KilledWrite.h"
#include "tests/support/OrdinaryUser.h"

#include <QTimer>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <functional>
#include <future>
#include <map>
#include <optional>

namespace {

class AtomicFileTest : public ::testing::Test {
 protected:
  // Within the folder as the system names it, links resolved, as a failure through a link does.
  QString PathOf(const QString& name) const {
    return QDir(QFileInfo(mFolder.path()).canonicalFilePath()).filePath(name);
  }
  void WriteFile(const QString& name, const QByteArray& bytes) const {
    QFile file(PathOf(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }
  QByteArray FileBytes(const QString& name) const {
    QFile file(PathOf(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
  }
  QStringList Names(const QString& folder = ".") const {
    return QDir(PathOf(folder)).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
  }
  // A link at the name holding the target as given, relative or not.
  void Link(const QByteArray& target, const QString& name) const {
    ASSERT_EQ(::symlink(target.constData(), QFile::encodeName(PathOf(name)).constData()), 0) << name.toStdString();
  }
  mode_t Mode(const QString& name) const {
    struct stat status {};
    return ::stat(QFile::encodeName(PathOf(name)).constData(), &status) == 0 ? status.st_mode & 07777 : 0;
  }
  struct stat Status(const QString& name) const {
    struct stat status {};
    ::lstat(QFile::encodeName(PathOf(name)).constData(), &status);
    return status;
  }
  void Own(const QString& name, uid_t owner, gid_t group, mode_t mode) const {
    const QByteArray path = QFile::encodeName(PathOf(name));
    ASSERT_EQ(::lchown(path.constData(), owner, group), 0) << name.toStdString();
    if (mode) {
      ASSERT_EQ(::chmod(path.constData(), mode), 0) << name.toStdString();
    }
  }
  // Every extended attribute of the file, by name.
  std::map<QByteArray, QByteArray> Attributes(const QString& name) const {
    const QByteArray path = QFile::encodeName(PathOf(name));
    QByteArray names(65536, '\0');
    const ssize_t listed = ::llistxattr(path.constData(), names.data(), size_t(names.size()));
    std::map<QByteArray, QByteArray> attributes;
    for (const QByteArray& attribute : names.left(listed > 0 ? listed : 0).split('\0')) {
      if (attribute.isEmpty()) continue;
      QByteArray value(65536, '\0');
      const ssize_t length = ::lgetxattr(path.constData(), attribute.constData(), value.data(), size_t(value.size()));
      attributes[attribute] = value.left(length > 0 ? length : 0);
    }
    return attributes;
  }
  bool SetAttribute(const QString& name, const char* attribute, const QByteArray& value) const {
    return ::lsetxattr(QFile::encodeName(PathOf(name)).constData(), attribute, value.constData(), size_t(value.size()),
                       0) == 0;
  }
  // What the writer says when the folder a link leads into refused.
  QString AtLinkTarget(const QString& reason, const QString& name) const {
    return QString("%1 (at \"%2\", where the link leads)").arg(reason, PathOf(name));
  }

  QTemporaryDir mFolder;
};

// A disk that fills up at any point of the write, the last buffered bytes among them, leaves the
// old file whole or no file at all, says why, and leaves no working file behind.
TEST_F(AtomicFileTest, AFullDiskLeavesTheOldFileWholeAndSaysWhy) {
  const QByteArray bytes = QByteArray(200000, 'n') + "%%EOF";
  for (const qint64 room : {qint64(0), qint64(10), qint64(70000), bytes.size() - 1}) {
    for (const bool existed : {true, false}) {
      SCOPED_TRACE(testing::Message() << room << " bytes of room, " << (existed ? "replacing a file" : "a new file"));
      QFile::remove(PathOf("out.pdf"));
      if (existed) WriteFile("out.pdf", "the old file");
      AtomicFile file(PathOf("out.pdf"), WriteTarget::ProgramsName);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      {
        DiskThatFillsUp disk(room);
        // Written in pieces, as the PDF writer and the text streams do.
        for (qsizetype done = 0; done < bytes.size(); done += 5000) file.write(bytes.mid(done, 5000));
        EXPECT_FALSE(file.commit());
      }
      EXPECT_EQ(file.errorString(), "No space left on device");
      EXPECT_EQ(Names(), existed ? QStringList{"out.pdf"} : QStringList());
      if (existed) {
        EXPECT_EQ(FileBytes("out.pdf"), "the old file");
      }
    }
  }
  EXPECT_EQ(AtomicFile::Replace(PathOf("out.pdf"), WriteTarget::ProgramsName, bytes), "");
  EXPECT_EQ(FileBytes("out.pdf"), bytes);
}

// A link where the program writes a file of its own is replaced by the file; what it pointed at
// stays as it was. A file that was there keeps its permissions.
TEST_F(AtomicFileTest, ALinkAtAProgramsNameIsReplacedAndAFileKeepsItsPermissions) {
  WriteFile("elsewhere.txt", "someone else's");
  ASSERT_TRUE(QFile::link(PathOf("elsewhere.txt"), PathOf("1.pdf")));
  ASSERT_TRUE(QFile::link(PathOf("nowhere"), PathOf("2.pdf")));
  for (const char* name : {"1.pdf", "2.pdf"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(AtomicFile::Replace(PathOf(name), WriteTarget::ProgramsName, "new"), "");
    EXPECT_FALSE(QFileInfo(PathOf(name)).isSymLink());
    EXPECT_EQ(FileBytes(name), "new");
  }
  EXPECT_EQ(FileBytes("elsewhere.txt"), "someone else's");
  EXPECT_FALSE(QFileInfo::exists(PathOf("nowhere")));

  const auto readOnly = QFileDevice::ReadOwner | QFileDevice::ReadGroup;
  ASSERT_TRUE(QFile::setPermissions(PathOf("elsewhere.txt"), readOnly));
  EXPECT_EQ(AtomicFile::Replace(PathOf("elsewhere.txt"), WriteTarget::ProgramsName, "mine now"), "");
  EXPECT_EQ(QFile::permissions(PathOf("elsewhere.txt")) & 0x7077, readOnly);
}

// A file of the user's behind a link, or a chain of links, absolute or relative, is written
// where the links lead: in that file's folder, with its permissions, and the links stay. A
// relative link is read from its own folder even when that was reached through a linked folder.
TEST_F(AtomicFileTest, AUsersFileIsWrittenWhereItsLinksLead) {
  ASSERT_TRUE(QDir(mFolder.path()).mkpath("real/sub"));
  ASSERT_TRUE(QDir(mFolder.path()).mkpath("docs"));
  WriteFile("real/doc.wlz", "old");
  ASSERT_EQ(::chmod(QFile::encodeName(PathOf("real/doc.wlz")).constData(), 0640), 0);
  Link(QFile::encodeName(PathOf("real/doc.wlz")), "docs/absolute.wlz");
  Link("../real/doc.wlz", "docs/relative.wlz");
  Link("relative.wlz", "docs/chain.wlz");
  Link("../real/sub", "docs/folder");
  // From real/sub, ".." is real; tidied as a path, "docs/folder/.." would be docs.
  Link("../doc.wlz", "real/sub/up.wlz");
  const QStringList links = Names("docs");

  for (const QString name : {"docs/absolute.wlz", "docs/relative.wlz", "docs/chain.wlz", "docs/folder/up.wlz"}) {
    SCOPED_TRACE(name.toStdString());
    AtomicFile file(PathOf(name), WriteTarget::UsersFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(name.toUtf8());
    // The working file stands beside the file it replaces, so that the move is within one disk.
    EXPECT_EQ(Names("docs"), links);
    EXPECT_EQ(Names("real").size(), 3);
    EXPECT_TRUE(file.commit());
    EXPECT_EQ(file.fileName(), PathOf(name));
    EXPECT_EQ(FileBytes("real/doc.wlz"), name.toUtf8());
    EXPECT_EQ(Mode("real/doc.wlz"), 0640u);
    EXPECT_EQ(Names("docs"), links);
    EXPECT_EQ(Names("real"), QStringList({"doc.wlz", "sub"}));
    EXPECT_EQ(Names("real/sub"), QStringList{"up.wlz"});
  }
  for (const QString& name : links) EXPECT_TRUE(QFileInfo(PathOf("docs/" + name)).isSymLink());

  // A full disk through the links leaves the file they lead to whole, and says where that is.
  {
    DiskThatFillsUp disk(2);
    EXPECT_EQ(AtomicFile::Replace(PathOf("docs/chain.wlz"), WriteTarget::UsersFile, "new bytes"),
              AtLinkTarget("No space left on device", "real/doc.wlz"));
  }
  EXPECT_EQ(FileBytes("real/doc.wlz"), "docs/folder/up.wlz");
  EXPECT_EQ(Names("real"), QStringList({"doc.wlz", "sub"}));
}

// A link of the user's that leads to no file yet gets the file where it points. A link into a
// folder that is not there, or one that leads round in a loop, is refused with the system's
// reason, and nothing is made anywhere.
TEST_F(AtomicFileTest, AUsersLinkThatLeadsNowhere) {
  Link("new.wlz", "dangling.wlz");
  EXPECT_EQ(AtomicFile::Replace(PathOf("dangling.wlz"), WriteTarget::UsersFile, "made"), "");
  EXPECT_EQ(FileBytes("new.wlz"), "made");
  EXPECT_TRUE(QFileInfo(PathOf("dangling.wlz")).isSymLink());

  Link("missing/new.wlz", "lost.wlz");
  EXPECT_EQ(AtomicFile::Replace(PathOf("lost.wlz"), WriteTarget::UsersFile, "lost"),
            AtLinkTarget("No such file or directory", "missing/new.wlz"));
  Link("loop.wlz", "loop.wlz");
  EXPECT_EQ(AtomicFile::Replace(PathOf("loop.wlz"), WriteTarget::UsersFile, "round"),
            "Too many levels of symbolic links");
  EXPECT_EQ(Names(), QStringList({"dangling.wlz", "loop.wlz", "lost.wlz", "new.wlz"}));
  EXPECT_TRUE(QFileInfo(PathOf("lost.wlz")).isSymLink());
}

// A link into a folder the user may not write: the system's reason, and the file there whole.
// Run as root, the step runs as an ordinary user, since the system lets root write there.
TEST_F(AtomicFileTest, AUsersLinkIntoAFolderTheUserCannotWrite) {
  const OrdinaryUser::Id user = OrdinaryUser::Who();
  Own(".", user.uid, user.gid, 0);
  ASSERT_TRUE(QDir(mFolder.path()).mkpath("theirs"));
  WriteFile("theirs/doc.wlz", "theirs");
  Link("theirs/doc.wlz", "mine.wlz");
  ASSERT_EQ(::chmod(QFile::encodeName(PathOf("theirs")).constData(), 0555), 0);
  const std::optional<bool> refused = OrdinaryUser::Run([&] {
    return AtomicFile::Replace(PathOf("mine.wlz"), WriteTarget::UsersFile, "mine") ==
           AtLinkTarget("Permission denied", "theirs/doc.wlz");
  });
  ASSERT_EQ(::chmod(QFile::encodeName(PathOf("theirs")).constData(), 0755), 0);
  if (!refused) GTEST_SKIP() << "the test cannot become an ordinary user here";
  EXPECT_TRUE(*refused);
  EXPECT_EQ(FileBytes("theirs/doc.wlz"), "theirs");
  EXPECT_EQ(Names("theirs"), QStringList{"doc.wlz"});
}

// Another user watching the folder never reads the new bytes: the working file is its owner's
// alone from the moment it exists, whatever the target, and takes the target's permissions (or a
// new file's usual ones) only once written.
TEST_F(AtomicFileTest, TheWorkingFileIsTheOwnersAloneUntilItIsInPlace) {
  const mode_t mask = ::umask(022);
  struct Case {
    const char* what;
    QString name;
    WriteTarget target;
    mode_t before;  // 0: no file yet
    mode_t after;
  };
  const Case cases[] = {
      {"a private document", "private.wlz", WriteTarget::UsersFile, 0600, 0600},
      {"the preferences, made anew", "Wordloom Preferences", WriteTarget::UsersFile, 0, 0644},
      {"an export of mode 664", "export.pdf", WriteTarget::UsersFile, 0664, 0664},
      {"a web file", "puzzle.html", WriteTarget::ProgramsName, 0644, 0644},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.before) {
      WriteFile(c.name, "old");
      ASSERT_EQ(::chmod(QFile::encodeName(PathOf(c.name)).constData(), c.before), 0);
    }
    const QStringList before = Names();
    AtomicFile file(PathOf(c.name), c.target);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    QStringList working = Names();
    for (const QString& name : before) working.removeOne(name);
    ASSERT_EQ(working.size(), 1);
    EXPECT_EQ(Mode(working[0]), 0600u);
    file.write(QByteArray(100000, 'p'));
    EXPECT_EQ(Mode(working[0]), 0600u);
    EXPECT_TRUE(file.commit());
    EXPECT_EQ(Mode(c.name), c.after);
  }
  ::umask(mask);
}

// A file the user may not write, of mode 444 in a folder the user may write or where a link
// leads, is refused with the system's reason and stays as it was, the same file. Run as root, the
// step runs as an ordinary user, since the system lets the superuser write it.
TEST_F(AtomicFileTest, AFileTheUserMayNotWriteIsRefusedAndStaysWhole) {
  const OrdinaryUser::Id user = OrdinaryUser::Who();
  Own(".", user.uid, user.gid, 0);
  ASSERT_TRUE(QDir(mFolder.path()).mkpath("mine"));
  Own("mine", user.uid, user.gid, 0755);
  WriteFile("mine/protected.wlz", "protected");
  Own("mine/protected.wlz", user.uid, user.gid, 0444);
  Link("protected.wlz", "mine/link.wlz");
  const ino_t before = Status("mine/protected.wlz").st_ino;
  const std::optional<bool> refused = OrdinaryUser::Run([&] {
    return AtomicFile::Replace(PathOf("mine/protected.wlz"), WriteTarget::UsersFile, "new") == "Permission denied" &&
           AtomicFile::Replace(PathOf("mine/link.wlz"), WriteTarget::UsersFile, "new") ==
               AtLinkTarget("Permission denied", "mine/protected.wlz");
  });
  if (!refused) GTEST_SKIP() << "the test cannot become an ordinary user here";
  EXPECT_TRUE(*refused);
  EXPECT_EQ(FileBytes("mine/protected.wlz"), "protected");
  EXPECT_EQ(Status("mine/protected.wlz").st_ino, before);
  EXPECT_EQ(Mode("mine/protected.wlz"), 0444u);
  EXPECT_EQ(Names("mine"), QStringList({"link.wlz", "protected.wlz"}));
}

// A file with two names stays one file: it is written into itself, so that both names see the
// new bytes. A write into it that fails part-way, or a copy of its old bytes that cannot be made
// first, leaves both names with the old bytes, and nothing beside them.
TEST_F(AtomicFileTest, AFileWithTwoNamesIsWrittenIntoItself) {
  const QByteArray old(100000, 'o');
  const QByteArray fresh(150000, 'n');
  struct Case {
    const char* what;
    qint64 room;  // -1: all the room there is
    QString reason;
    QByteArray held;
  };
  const Case cases[] = {
      {"room for all", -1, "", fresh},
      // The working file, the copy of the old bytes, then part of the new ones in the file.
      {"the disk fills up while the file is written", fresh.size() + old.size() + 70000, "No space left on device",
       old},
      {"no room for the copy of the old bytes", fresh.size() + 10, "No space left on device", old},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QFile::remove(PathOf("a.wlz"));
    QFile::remove(PathOf("b.wlz"));
    WriteFile("a.wlz", old);
    ASSERT_EQ(::link(QFile::encodeName(PathOf("a.wlz")).constData(), QFile::encodeName(PathOf("b.wlz")).constData()), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(PathOf("a.wlz")).constData(), 0640), 0);
    const ino_t before = Status("a.wlz").st_ino;
    std::optional<DiskThatFillsUp> disk;
    if (c.room >= 0) disk.emplace(c.room);
    EXPECT_EQ(AtomicFile::Replace(PathOf("a.wlz"), WriteTarget::UsersFile, fresh), c.reason);
    disk.reset();
    EXPECT_TRUE(FileBytes("a.wlz") == c.held);
    EXPECT_TRUE(FileBytes("b.wlz") == c.held);
    EXPECT_EQ(Status("a.wlz").st_ino, before);
    EXPECT_EQ(Status("a.wlz").st_nlink, 2u);
    EXPECT_EQ(Mode("a.wlz"), 0640u);
    EXPECT_EQ(Names(), QStringList({"a.wlz", "b.wlz"}));
  }
}

// A file keeps its owner and group. The superuser's save keeps both, through a link too. A member
// of the file's group keeps the group on a file of the member's own, and writes a file of another
// owner into itself, so that its owner and group still have it.
TEST_F(AtomicFileTest, AFileKeepsItsOwnerAndGroup) {
  if (::geteuid() != 0) GTEST_SKIP() << "files of other users and groups are made by root";
  const uid_t owner = 4243;
  const gid_t group = 4242;
  const OrdinaryUser::Id user = OrdinaryUser::Who();
  Own(".", user.uid, user.gid, 0);
  ASSERT_TRUE(QDir(mFolder.path()).mkpath("shared"));
  Own("shared", user.uid, group, 0775);
  for (const char* name : {"shared/theirs.wlz", "shared/mine.wlz", "shared/roots.wlz"}) WriteFile(name, "old");
  Own("shared/theirs.wlz", owner, group, 0660);
  Own("shared/mine.wlz", user.uid, group, 0660);
  Own("shared/roots.wlz", owner, group, 0640);
  Link("roots.wlz", "shared/link.wlz");
  const ino_t theirs = Status("shared/theirs.wlz").st_ino;

  EXPECT_EQ(AtomicFile::Replace(PathOf("shared/link.wlz"), WriteTarget::UsersFile, "by root"), "");
  const std::optional<bool> written = OrdinaryUser::Run(
      [&] {
        return AtomicFile::Replace(PathOf("shared/theirs.wlz"), WriteTarget::UsersFile, "by a member") == "" &&
               AtomicFile::Replace(PathOf("shared/mine.wlz"), WriteTarget::UsersFile, "by its owner") == "";
      },
      {group});
  if (!written) GTEST_SKIP() << "the test cannot become an ordinary user here";
  EXPECT_TRUE(*written);

  const struct {
    const char* name;
    QByteArray bytes;
    uid_t owner;
    mode_t mode;
  } expected[] = {
      {"shared/roots.wlz", "by root", owner, 0640},
      {"shared/theirs.wlz", "by a member", owner, 0660},
      {"shared/mine.wlz", "by its owner", user.uid, 0660},
  };
  for (const auto& e : expected) {
    SCOPED_TRACE(e.name);
    EXPECT_EQ(FileBytes(e.name), e.bytes);
    EXPECT_EQ(Status(e.name).st_uid, e.owner);
    EXPECT_EQ(Status(e.name).st_gid, group);
    EXPECT_EQ(Mode(e.name), e.mode);
  }
  EXPECT_EQ(Status("shared/theirs.wlz").st_ino, theirs);
  EXPECT_TRUE(QFileInfo(PathOf("shared/link.wlz")).isSymLink());
  EXPECT_EQ(Names("shared"), QStringList({"link.wlz", "mine.wlz", "roots.wlz", "theirs.wlz"}));
}

// The working name is short, so a target with the longest name the system allows is written
// again and again; a longer name is refused with the system's reason.
TEST_F(AtomicFileTest, TheLongestNameIsWrittenAgainAndAgain) {
  const QString longest = QString(125, QChar(0x03A9)) + "x.wlz";  // 255 bytes
  ASSERT_EQ(QFile::encodeName(longest).size(), 255);
  for (const char* bytes : {"first", "second", "third"}) {
    EXPECT_EQ(AtomicFile::Replace(PathOf(longest), WriteTarget::ProgramsName, bytes), "");
    EXPECT_EQ(FileBytes(longest), bytes);
  }
  EXPECT_EQ(Names(), QStringList{longest});
  EXPECT_EQ(AtomicFile::Replace(PathOf("y" + longest), WriteTarget::ProgramsName, "too long"), "File name too long");
}

// A write killed before its end leaves its working file; the next write in that folder takes
// it away. Files of the user that look alike, and the working file of a write still going on,
// stay.
TEST_F(AtomicFileTest, TheNextWriteInTheFolderClearsWhatKilledWritesLeft) {
  const QStringList leftovers = {".wordloom-0a1b2c3d4e.tmp", ".wordloom-zzzzzzzzzz.tmp"};
  for (const QString& name : leftovers) WriteFile(name, "%PDF-1.4 half a file");
  const QStringList alike = {".wordloom-notes.tmp", ".wordloom-0A1B2C3D4E.tmp", ".wordloom-0a1b2c3d4e.tmp.txt",
                             "p_puzzle.xml.5cyxrj", "Mine.wlz.Ab12Cd"};
  for (const QString& name : alike) WriteFile(name, "the user's");
  ASSERT_TRUE(QFile::link(PathOf("elsewhere"), PathOf(".wordloom-1111111111.tmp")));

  AtomicFile going(PathOf("a.txt"), WriteTarget::ProgramsName);
  ASSERT_TRUE(going.open(QIODevice::WriteOnly));
  going.write("still being written");

  EXPECT_EQ(AtomicFile::Replace(PathOf("b.txt"), WriteTarget::ProgramsName, "b"), "");
  QStringList expected = alike;
  expected << ".wordloom-1111111111.tmp" << "b.txt";
  QStringList names = Names();
  // The working file of the write going on is the one other name.
  ASSERT_EQ(names.size(), expected.size() + 1);
  for (const QString& name : expected) EXPECT_TRUE(names.removeOne(name)) << name.toStdString();
  EXPECT_TRUE(names.first().startsWith(".wordloom-")) << names.first().toStdString();

  EXPECT_TRUE(going.commit());
  EXPECT_EQ(FileBytes("a.txt"), "still being written");
}

// A file's access control list as the system stores it: the list's version, then each entry's
// kind, rights and user or group.
QByteArray AccessList(std::initializer_list<std::array<std::uint32_t, 3>> entries) {
  QByteArray list;
  const auto append = [&list](auto value) { list.append(reinterpret_cast<const char*>(&value), sizeof value); };
  append(std::uint32_t(2));
  for (const auto& [kind, rights, id] : entries) {
    append(std::uint16_t(kind));
    append(std::uint16_t(rights));
    append(id);
  }
  return list;
}

// A replaced file keeps its access control list (the group's own rights narrower than the
// list's mask, a named user's) and the user's own attributes; one the user cannot give a new
// file is kept by writing the file into itself. A file without a list does not get the one a
// folder's default would give it.
TEST_F(AtomicFileTest, AFileKeepsItsAccessListAndAttributes) {
  constexpr std::uint32_t kAnyone = 0xFFFFFFFF;
  // owner rw-, user 4243 rw-, group r--, mask rw-, others ---
  const QByteArray narrowGroup = AccessList({{0x01, 6, kAnyone}, {0x02, 6, 4243}, {0x04, 4, kAnyone},
                                             {0x10, 6, kAnyone}, {0x20, 0, kAnyone}});
  const QByteArray wideDefault = AccessList({{0x01, 7, kAnyone}, {0x02, 7, 4243}, {0x04, 7, kAnyone},
                                             {0x10, 7, kAnyone}, {0x20, 7, kAnyone}});
  struct Case {
    const char* what;
    std::map<QByteArray, QByteArray> attributes;
    bool folderDefault;
    bool rootOnly;  // only the superuser can give the file such an attribute
    bool inPlace;
  };
  const Case cases[] = {
      {"an access list and the user's notes",
       {{"system.posix_acl_access", narrowGroup}, {"user.note", "checked by Ann"}, {"user.empty", ""}},
       false, false, false},
      {"a label the user cannot give a file", {{"security.wordloom", "kept"}}, false, true, true},
      {"no list in a folder whose default grants more", {}, true, false, false},
  };
  const OrdinaryUser::Id user = OrdinaryUser::Who();
  Own(".", user.uid, user.gid, 0755);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.rootOnly && ::geteuid() != 0) continue;
    ASSERT_TRUE(QDir(mFolder.path()).mkpath(c.what));
    const QString name = QString(c.what) + "/doc.wlz";
    Own(c.what, user.uid, user.gid, 0755);
    if (c.folderDefault && !SetAttribute(c.what, "system.posix_acl_default", wideDefault))
      GTEST_SKIP() << "this file system keeps no access lists";
    WriteFile(name, "old");
    // The list the folder's default gave the file as it was made.
    ::lremovexattr(QFile::encodeName(PathOf(name)).constData(), "system.posix_acl_access");
    Own(name, user.uid, user.gid, 0640);
    for (const auto& [attribute, value] : c.attributes) {
      if (!SetAttribute(name, attribute.constData(), value)) GTEST_SKIP() << "this file system keeps no " << attribute.constData();
    }
    const struct stat before = Status(name);
    const std::optional<bool> written = OrdinaryUser::Run([&] { return AtomicFile::Replace(PathOf(name), WriteTarget::UsersFile, "new") == ""; });
    if (!written) GTEST_SKIP() << "the test cannot become an ordinary user here";
    EXPECT_TRUE(*written);
    EXPECT_EQ(FileBytes(name), "new");
    EXPECT_EQ(Status(name).st_mode, before.st_mode);
    EXPECT_EQ(Status(name).st_ino == before.st_ino, c.inPlace);
    std::map<QByteArray, QByteArray> kept = Attributes(name);
    kept.erase("security.selinux");
    EXPECT_EQ(kept, c.attributes);
    EXPECT_EQ(Names(c.what), QStringList{"doc.wlz"});
  }
}

// A write into a file itself (one with two names) killed part-way leaves the file torn and a
// whole copy of its earlier bytes beside it, which an open finds under either name; the next
// write that ends puts the file whole and takes the copy away. Killed while it was still copying
// the old bytes, it leaves the file whole and no copy to find.
TEST_F(AtomicFileTest, AWriteKilledInsideTheFileLeavesItsEarlierBytesForTheNextOpen) {
  const QByteArray old(100000, 'o');
  const QByteArray fresh(150000, 'n');
  struct Case {
    const char* what;
    qint64 room;  // the working file, the copy of the old bytes, then the new ones in the file
    bool torn;
  };
  const Case cases[] = {
      {"killed while writing into the file", fresh.size() + old.size() + 70000, true},
      {"killed while copying the old bytes", fresh.size() + 50000, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const QString& name : Names()) QFile::remove(PathOf(name));
    WriteFile("a.wlz", old);
    ASSERT_EQ(::link(QFile::encodeName(PathOf("a.wlz")).constData(), QFile::encodeName(PathOf("b.wlz")).constData()), 0);
    ASSERT_TRUE(KilledWrite::Run(c.room, [&] { AtomicFile::Replace(PathOf("a.wlz"), WriteTarget::UsersFile, fresh); }));
    const std::optional<QString> kept = AtomicFile::KeptCopyBeside(PathOf("b.wlz"));
    ASSERT_EQ(kept.has_value(), c.torn);
    if (c.torn) {
      EXPECT_EQ(AtomicFile::KeptCopyBeside(PathOf("a.wlz")), kept);
      EXPECT_TRUE(QFileInfo(*kept).fileName().endsWith(".old"));
      EXPECT_TRUE(FileBytes(QFileInfo(*kept).fileName()) == old);
      EXPECT_TRUE(FileBytes("a.wlz") == fresh.left(70000) + old.mid(70000));
    } else {
      EXPECT_TRUE(FileBytes("a.wlz") == old);
    }
    EXPECT_EQ(AtomicFile::Replace(PathOf("b.wlz"), WriteTarget::UsersFile, fresh), "");
    EXPECT_TRUE(FileBytes("a.wlz") == fresh);
    EXPECT_FALSE(AtomicFile::KeptCopyBeside(PathOf("a.wlz")));
    EXPECT_EQ(Names(), QStringList({"a.wlz", "b.wlz"}));
  }
}

// A file the caller read is replaced only while it is still that file: another program's file
// renamed over it, or its rewrite, is kept and the commit says why. A file gone is written anew.
TEST_F(AtomicFileTest, AFileChangedSinceItWasReadIsNotReplaced) {
  struct Case {
    const char* what;
    std::function<void()> change;
    bool refused;
  };
  const Case cases[] = {
      {"unchanged", [] {}, false},
      {"rewritten", [&] { WriteFile("doc.wlz", "another program's longer bytes"); }, true},
      {"replaced by a rename",
       [&] {
         WriteFile("theirs", "another program's");
         ASSERT_EQ(::rename(QFile::encodeName(PathOf("theirs")).constData(), QFile::encodeName(PathOf("doc.wlz")).constData()), 0);
       },
       true},
      {"removed", [&] { QFile::remove(PathOf("doc.wlz")); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFile("doc.wlz", "as read");
    const std::optional<FileStamp> read = FileStamp::OfPath(PathOf("doc.wlz"));
    ASSERT_TRUE(read);
    AtomicFile file(PathOf("doc.wlz"), WriteTarget::UsersFile);
    file.ExpectFile(*read);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("saved");
    c.change();
    const QByteArray there = FileBytes("doc.wlz");
    EXPECT_EQ(file.commit(), !c.refused);
    if (c.refused) {
      EXPECT_EQ(file.errorString(), AtomicFile::ChangedOnDisk());
      EXPECT_EQ(FileBytes("doc.wlz"), there);
      EXPECT_FALSE(file.Written());
    } else {
      EXPECT_EQ(FileBytes("doc.wlz"), "saved");
      EXPECT_EQ(file.Written(), FileStamp::OfPath(PathOf("doc.wlz")));
    }
    EXPECT_EQ(Names(), QStringList{"doc.wlz"});
  }
}

// A stalled disk holds the writer alone: every step of a write waits where the program goes on
// answering. The disk here takes bytes only once the program's event loop has run.
TEST_F(AtomicFileTest, AStalledDiskHoldsTheWriterNotTheProgram) {
  class DiskThatWaits : public FileWriteService {
   public:
    explicit DiskThatWaits(std::shared_future<void> answered) : mAnswered(std::move(answered)) {}
    qint64 Write(int descriptor, const char* bytes, qint64 count, qint64 offset) override {
      // Bounded, so that a program that does not answer fails the test instead of hanging it.
      if (mAnswered.wait_for(std::chrono::seconds(30)) != std::future_status::ready) {
        errno = EIO;
        return -1;
      }
      return ::pwrite(descriptor, bytes, size_t(count), off_t(offset));
    }

   private:
    std::shared_future<void> mAnswered;
    Seam::StandIn<FileWriteService> mInstalled{*this};
  };
  // Large writes go straight to the disk, small ones at the commit.
  for (const qsizetype size : {qsizetype(100), qsizetype(200000)}) {
    SCOPED_TRACE(size);
    std::promise<void> answer;
    DiskThatWaits disk(answer.get_future().share());
    bool written = false;
    WorkInTurns::Run(nullptr, "Saving", [&] {
      QTimer::singleShot(0, [&answer] { answer.set_value(); });
      AtomicFile file(PathOf("doc.wlz"), WriteTarget::UsersFile);
      written = file.open(QIODevice::WriteOnly) && file.write(QByteArray(size, 'x')) == size && file.commit();
    });
    EXPECT_TRUE(written) << "the program answered while the disk stalled";
    EXPECT_EQ(FileBytes("doc.wlz").size(), size);
  }
}

}  // namespace
