/*
 * Exercises how documents are saved, opened, reverted and closed by calling DocumentFile on a fake
 * window and comparing the bytes on disk, the dialogs asked and the window's state afterwards. The
 * fixture gives a test its own temporary folder and a script for the save dialog, and message
 * boxes are scripted in the same way, so answers have to be queued before the call that asks. A
 * typical test prepares the window and files, makes one call, then checks the return value, the
 * dirty flag, the attached file and what is left in the folder. Failures are brought about by
 * links, permissions, read-only mounts, over-long paths, full or stalled disks and killed writes.
 * Where a check must run in another process or as another user, its outcome comes back as an
 * optional bool, and none skips the test.
 */
#include "DocfileTestSupport.h"

#include "core/SaveDialogs.h"
#include "framework/AtomicFile.h"
#include "framework/RegularFile.h"
#include "tests/support/KilledWrite.h"
#include "tests/support/OrdinaryUser.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>

#include <cerrno>
#include <cstring>
#include <functional>
#include <future>
#include <optional>

#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace DocfileTest;

namespace {

// Runs the step in a child process that sees the folder on a read-only mount, made in a mount
// namespace of its own; the result is the step's. None when the system lets no process of this
// user make such a mount.
std::optional<bool> OnReadOnlyMount(const QString& folder, const std::function<bool()>& step) {
  const QByteArray path = QFile::encodeName(folder);
  const pid_t child = fork();
  if (child == 0) {
    // A new user namespace gives the child the right to mount without being root, and the mount
    // namespace keeps its mounts out of the parent's view. Exit code 2 is kept for a setup that
    // failed, apart from the step's own 0 and 1.
    if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) _exit(2);
    // Marks the whole tree private first, so that the mounts made below do not propagate out of
    // this namespace.
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) _exit(2);
    // Binding the folder onto itself turns it into a mount point of its own, which can then be
    // made read-only without touching the rest of the file system.
    if (mount(path.constData(), path.constData(), nullptr, MS_BIND, nullptr) != 0) _exit(2);
    // The read-only flag takes effect on a bind mount through a remount, not on the first bind,
    // hence the second call.
    if (mount(nullptr, path.constData(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) != 0) _exit(2);
    // Leaves through _exit, so the child runs no destructors or exit handlers copied from the
    // parent; the temporary folder is still the parent's to remove. A failed EXPECT inside the
    // step would be recorded in the child alone, so the step has to report by its return value.
    _exit(step() ? 0 : 1);
  }
  int status = 0;
  // A negative child means the fork failed, and waitpid is then not called, since a negative id
  // would make it wait for other children.
  if (child < 0 || waitpid(child, &status, 0) != child) return std::nullopt;
  if (WIFEXITED(status) && WEXITSTATUS(status) == 2) return std::nullopt;
  // A step that returned false and a child ended by a signal both come out as false, so a crash
  // fails the test instead of skipping it.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Each test gets a new instance, so files and scripted answers do not carry over from one test to
// the next. Loops inside a test do share the folder and have to clean up between rounds
// themselves.
class DocumentSaveTest : public DocumentTest {
 protected:
  QString PathOf(const QString& name) const { return folder.filePath(name); }
  // A window whose document differs from every fixture: its title says which.
  void Retitle(FakeDocumentWindow& window, const QString& title) { window.pane.titles[0].text = title; }

  QTemporaryDir folder;
  ScriptedSaveDialogs saveDialogs{QDir::tempPath()};
};

}  // namespace

TEST(SuggestedFileNameTest, UsesTheFirstTitleLineWhenItMakesAUsableName) {
  struct Case {
    QString title;
    QString expected;
  };
  // The two lengths sit on either side of the limit: 27 characters plus the four of \".wlz\" make
  // 31 and are accepted, while 28 would make 32 and fall back to the default name.
  const QString line27(27, QLatin1Char('x'));
  const QString line28(28, QLatin1Char('x'));
  // Title lines are separated by a carriage return. An empty first line gives the default name
  // even when a second line has text, so the suggestion does not move on to later lines.
  const Case cases[] = {
      {"Animals\rSecond line", "Animals.wlz"},
      {"", "My Puzzle.wlz"},
      {"\rOnly a second line", "My Puzzle.wlz"},
      {line27, line27 + ".wlz"},
      {line28, "My Puzzle.wlz"},
      {"A", "A.wlz"},
  };
  for (const Case& c : cases) EXPECT_EQ(DocumentFile::SuggestedFileName(c.title), c.expected);
}

TEST_F(DocumentSaveTest, SavingAnUntitledDocumentAsksForTheFileAndAttachesTheWindow) {
  FakeDocumentWindow window;
  Retitle(window, "Animals\rfor children");
  window.dirty = true;
  saveDialogs.WillChoose(PathOf("Animals.wlz"));
  // No file is passed, which is what makes the save ask for one; the last argument is the Save As
  // flag.
  ASSERT_TRUE(DocumentFile::HandleSave(window, std::nullopt, false));
  // ASSERT rather than EXPECT, because the next line indexes the list and an empty one must end
  // the test here.
  ASSERT_EQ(saveDialogs.Requests().size(), 1u);
  const SaveDialogRequest& asked = saveDialogs.Requests()[0];
  EXPECT_EQ(asked.SuggestedName, "Animals.wlz");
  EXPECT_EQ(asked.FileTypes, "Wordloom (.wlz) (*.wlz)");
  // An untitled document has no folder to start from, so the request leaves the choice of folder
  // open.
  EXPECT_TRUE(asked.InitialFolder.isEmpty());
  EXPECT_EQ(asked.Parent, &window.widget);
  EXPECT_EQ(FileBytes(PathOf("Animals.wlz")), Written(window));
  EXPECT_EQ(window.projectFolder->absoluteFilePath(), QFileInfo(PathOf("Animals.wlz")).absoluteFilePath());
  EXPECT_FALSE(window.dirty);
  // Compares the full list of matching calls, so adding the file to the recent items twice fails
  // as well as not adding it.
  EXPECT_EQ(window.Calls("AddRecentItem"), QStringList{"AddRecentItem Animals.wlz"});
  EXPECT_EQ(window.Calls("WarnUserAboutDirtyAnswerPositions"),
            QStringList{"WarnUserAboutDirtyAnswerPositions &Save"});
}

TEST_F(DocumentSaveTest, TheChosenNameGetsTheDocumentExtension) {
  struct Case {
    QString chosen;
    QString written;
  };
  // Whatever follows the last dot is taken as an extension and replaced: \"puzzle v1.2\" loses its
  // \"2\" and becomes \"puzzle v1.wlz\". A name without a dot has the extension appended, and one
  // that already ends in .wlz is left as it is.
  const Case cases[] = {
      {"list.txt", "list.wlz"}, {"plain", "plain.wlz"}, {"puzzle v1.2", "puzzle v1.wlz"},
      {"done.wlz", "done.wlz"},
  };
  for (const Case& c : cases) {
    FakeDocumentWindow window;
    saveDialogs.WillChoose(PathOf(c.chosen));
    ASSERT_TRUE(DocumentFile::HandleSave(window, std::nullopt, false)) << c.chosen.toStdString();
    EXPECT_TRUE(QFileInfo::exists(PathOf(c.written))) << c.written.toStdString();
    EXPECT_EQ(window.projectFolder->fileName(), c.written);
    // When the name was changed, nothing may appear under the name as chosen; for \"done.wlz\"
    // both names are the same file, so the check would contradict the one above.
    if (c.chosen != c.written) {
      EXPECT_FALSE(QFileInfo::exists(PathOf(c.chosen)));
    }
  }
}

TEST_F(DocumentSaveTest, SaveAsSuggestsTheCurrentNameInItsFolder) {
  FakeDocumentWindow window;
  // First.wlz is not created on disk: the suggestion comes from the window's attached path, not
  // from a file that exists.
  window.projectFolder = QFileInfo(PathOf("First.wlz"));
  saveDialogs.WillChoose(PathOf("Second.wlz"));
  DocumentFile::HandleSaveAs(window);
  ASSERT_EQ(saveDialogs.Requests().size(), 1u);
  EXPECT_EQ(saveDialogs.Requests()[0].SuggestedName, "First.wlz");
  // Compared as QDir and not as text, so a different spelling of the same folder does not fail the
  // test.
  EXPECT_EQ(QDir(saveDialogs.Requests()[0].InitialFolder), QDir(folder.path()));
  EXPECT_EQ(window.projectFolder->fileName(), "Second.wlz");
  EXPECT_TRUE(QFileInfo::exists(PathOf("Second.wlz")));
}

TEST_F(DocumentSaveTest, APlainSaveWritesOverTheFileWithoutADialog) {
  WriteFile(PathOf("Mine.wlz"), "old contents");
  FakeDocumentWindow window;
  window.dirty = true;
  // The file to write is the one passed in; the window itself has no attached file yet.
  ASSERT_TRUE(DocumentFile::HandleSave(window, QFileInfo(PathOf("Mine.wlz")), false));
  EXPECT_TRUE(saveDialogs.Requests().empty());
  EXPECT_EQ(FileBytes(PathOf("Mine.wlz")), Written(window));
  EXPECT_FALSE(window.dirty);
}

// A document opened through a link is saved where the link leads, with that file's permissions;
// the link stays, and the window keeps the link's name, the one the user opened. When the
// folder the link leads into is gone, the save is refused with where the link leads.
TEST_F(DocumentSaveTest, ADocumentBehindALinkIsSavedWhereTheLinkLeads) {
  ASSERT_TRUE(QDir(folder.path()).mkpath("real"));
  ASSERT_TRUE(QDir(folder.path()).mkpath("docs"));
  WriteFile(PathOf("real/doc.wlz"), "old contents");
  const QByteArray real = QFile::encodeName(PathOf("real/doc.wlz"));
  // Mode 0640 differs from what a new file gets under the usual umask, so a save that replaced the
  // file without carrying its permissions over would show below.
  ASSERT_EQ(::chmod(real.constData(), 0640), 0);
  // The link's target is relative and is resolved from docs, the folder that holds the link, not
  // from the current directory.
  ASSERT_EQ(::symlink("../real/doc.wlz", QFile::encodeName(PathOf("docs/doc.wlz")).constData()), 0);
  const QFileInfo opened(PathOf("docs/doc.wlz"));
  FakeDocumentWindow window;
  window.projectFolder = opened;
  window.dirty = true;
  ASSERT_TRUE(DocumentFile::HandleSave(window, opened, false));
  EXPECT_TRUE(QFileInfo(PathOf("docs/doc.wlz")).isSymLink());
  EXPECT_EQ(FileBytes(PathOf("real/doc.wlz")), Written(window));
  struct stat status {};
  ASSERT_EQ(::stat(real.constData(), &status), 0);
  // The mask drops the file type bits that st_mode also holds and leaves the permission bits,
  // including set-id and sticky.
  EXPECT_EQ(status.st_mode & 07777, 0640u);
  EXPECT_EQ(window.projectFolder->absoluteFilePath(), opened.absoluteFilePath());
  EXPECT_FALSE(window.dirty);

  // From here on the link dangles. The expected message joins the link's folder and its target
  // unshortened, which gives docs/../real/doc.wlz.
  ASSERT_TRUE(QDir(PathOf("real")).removeRecursively());
  ScriptedDialogs questions;
  window.dirty = true;
  EXPECT_FALSE(DocumentFile::HandleSave(window, opened, false));
  ASSERT_EQ(questions.Questions().size(), 1u);
  EXPECT_EQ(questions.Questions()[0].Dialog.Explanation,
            QString("No such file or directory (at \"%1\", where the link leads)").arg(PathOf("docs/../real/doc.wlz")));
  EXPECT_TRUE(QFileInfo(PathOf("docs/doc.wlz")).isSymLink());
  // The save must not recreate the missing folder to make itself succeed.
  EXPECT_FALSE(QFileInfo::exists(PathOf("real")));
  EXPECT_TRUE(window.dirty);
}

// A save killed part-way leaves its copy in the folder under the program's working name; the
// next save there takes it away, and leaves the user's files alone, however alike their names.
TEST_F(DocumentSaveTest, ASaveRemovesTheCopiesThatCrashedSavesLeftInItsFolder) {
  struct Case {
    QString name;
    QByteArray contents;
    bool removed;
  };
  // The name's exact form decides, not the contents: empty files occur among both the removed and
  // the kept ones. The removed names have ten lowercase characters or digits between the dash and
  // .tmp; \"notes\" is too short, and the uppercase variant has the right length but the wrong
  // case.
  const Case cases[] = {
      {".wordloom-a1b2c3d4e5.tmp", "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<WrittenBy", true},
      {".wordloom-0000000000.tmp", "", true},  // made, nothing written yet
      {"Mine.wlz.backup", "my own notes", false},
      {".wordloom-notes.tmp", "my own notes", false},
      {".wordloom-A1B2C3D4E5.tmp", "", false},  // not a name the program makes
  };
  for (const Case& c : cases) WriteFile(PathOf(c.name), c.contents);
  FakeDocumentWindow window;
  // The saved document is a new one, so the cleanup has to come from saving into this folder and
  // not from replacing an earlier file.
  ASSERT_TRUE(DocumentFile::HandleSave(window, QFileInfo(PathOf("Mine.wlz")), false));
  for (const Case& c : cases) EXPECT_EQ(QFileInfo::exists(PathOf(c.name)), !c.removed) << c.name.toStdString();
}

TEST_F(DocumentSaveTest, ADocumentOpenedFromTextIsSavedBesideIt) {
  WriteFile(PathOf("notes.txt"), "the text it was opened from");
  FakeDocumentWindow window;
  ASSERT_TRUE(DocumentFile::HandleSave(window, QFileInfo(PathOf("notes.txt")), false));
  EXPECT_EQ(FileBytes(PathOf("notes.txt")), "the text it was opened from");
  EXPECT_EQ(FileBytes(PathOf("notes.wlz")), Written(window));
  EXPECT_EQ(window.projectFolder->fileName(), "notes.wlz");
  // Nothing called notes.wlz was there before, so there is nothing to ask about; the next test
  // covers the case where there is.
  EXPECT_TRUE(dialogs.Questions().empty());
}

TEST_F(DocumentSaveTest, ADocumentBesideTheConfirmedFileIsReplacedOnlyWhenTheUserAgrees) {
  for (const bool agree : {false, true}) {
    ScriptedDialogs questions;
    questions.WillAnswer(agree ? MessageButton::Action : MessageButton::Cancel);
    // Both files are written again in each round, so the second round does not depend on what the
    // first one left behind.
    WriteFile(PathOf("notes.txt"), "text");
    WriteFile(PathOf("notes.wlz"), "another document");
    FakeDocumentWindow window;
    window.dirty = true;
    EXPECT_EQ(DocumentFile::HandleSave(window, QFileInfo(PathOf("notes.txt")), false), agree);
    ASSERT_EQ(questions.Questions().size(), 1u);
    EXPECT_EQ(questions.Questions()[0].Dialog.ActionCaption, "Replace");
    // Both sides are booleans: after Cancel the old bytes must still be there, and after Replace
    // they must be gone.
    EXPECT_EQ(FileBytes(PathOf("notes.wlz")) == "another document", !agree);
    EXPECT_EQ(window.dirty, !agree);
  }
}

TEST_F(DocumentSaveTest, ReturnInTheReplaceQuestionOverwritesNothing) {
  // The real message box: Return must not answer it, only a click or Escape does.
  Seam::StandIn<DialogService> realDialogs(Seam::RealService<DialogService>());
  WriteFile(PathOf("notes.txt"), "text");
  WriteFile(PathOf("notes.wlz"), "another document");
  bool openAfterReturn = false;
  // HandleSave below blocks in the message box, so the key presses are queued beforehand; the
  // timer fires once the box's own event loop runs.
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    const auto press = [box](Qt::Key key) {
      // Keys go to the focused widget, as they do from a real keyboard, so a focused button would
      // get the Return; without a focused widget the box itself receives it.
      QWidget* target = box->focusWidget() ? box->focusWidget() : box;
      QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
      QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier);
      QApplication::sendEvent(target, &down);
      QApplication::sendEvent(target, &up);
    };
    press(Qt::Key_Return);
    // Lets events that the key press posted take effect before the box is examined, so a close
    // that is merely pending is not mistaken for none.
    QCoreApplication::processEvents();
    openAfterReturn = box->isVisible() && box->clickedButton() == nullptr;
    // Escape ends the box as a cancel, which lets the blocked HandleSave return false.
    press(Qt::Key_Escape);
  });
  FakeDocumentWindow window;
  window.dirty = true;
  EXPECT_FALSE(DocumentFile::HandleSave(window, QFileInfo(PathOf("notes.txt")), false));
  EXPECT_TRUE(openAfterReturn);
  EXPECT_EQ(FileBytes(PathOf("notes.wlz")), "another document");
  EXPECT_TRUE(window.dirty);
}

TEST_F(DocumentSaveTest, ASaveThatStopsEarlyChangesNothing) {
  struct Case {
    const char* name;
    std::function<void(FakeDocumentWindow&, ScriptedSaveDialogs&)> prepare;
  };
  const Case cases[] = {
      {"the answers question declined",
       [](FakeDocumentWindow& w, ScriptedSaveDialogs&) { w.answersDirtyGoOn = false; }},
      {"the save dialog cancelled", [](FakeDocumentWindow&, ScriptedSaveDialogs& d) { d.WillCancel(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeDocumentWindow window;
    window.dirty = true;
    c.prepare(window, saveDialogs);
    // Save As with no file, so the call passes both the answers question and the save dialog
    // unless one of them stops it.
    EXPECT_FALSE(DocumentFile::HandleSave(window, std::nullopt, true));
    EXPECT_TRUE(window.dirty);
    EXPECT_FALSE(window.projectFolder);
    EXPECT_TRUE(window.Calls("SetProjectFolder").isEmpty());
  }
  // Checked after both cases: neither may leave a document or a working copy behind.
  EXPECT_TRUE(QDir(folder.path()).isEmpty());
}

// The message names the file and gives the system's reason: a folder that is gone, one the user
// may not write to (for the superuser, who may write everywhere else, the kernel's own folder).
TEST_F(DocumentSaveTest, AFileThatCannotBeCreatedIsReportedWithTheSystemsReason) {
  QDir(folder.path()).mkdir("locked");
  // Read and search permission without write: paths inside can be looked up, but creating a file
  // there fails with EACCES.
  QFile::setPermissions(PathOf("locked"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
  const QString locked = geteuid() == 0 ? QStringLiteral("/sys") : PathOf("locked");
  const struct {
    const char* name;
    QString path;
    int error;
  } cases[] = {
      {"a folder that is gone", PathOf("gone/Mine.wlz"), ENOENT},
      {"a folder the user may not write to", locked + "/Mine.wlz", EACCES},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedDialogs questions;
    FakeDocumentWindow window;
    window.dirty = true;
    ASSERT_FALSE(DocumentFile::HandleSave(window, QFileInfo(c.path), false));
    ASSERT_EQ(questions.Questions().size(), 1u);
    // The characters around the name are Unicode directional isolates. They keep a right-to-left
    // file name from reordering the rest of the sentence, and they are part of the text being
    // compared.
    EXPECT_EQ(questions.Questions()[0].Dialog.Message, "Couldn't save the file \"\u2068Mine.wlz\u2069\".");
    // strerror gives its text in the locale's encoding, so it is converted before the search.
    // Looking for a part of the explanation allows more words around the reason.
    EXPECT_TRUE(questions.Questions()[0].Dialog.Explanation.contains(QString::fromLocal8Bit(strerror(c.error))))
        << questions.Questions()[0].Dialog.Explanation.toStdString();
    EXPECT_TRUE(window.dirty);
    EXPECT_FALSE(window.projectFolder);
  }
  QFile::setPermissions(PathOf("locked"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// A document the user may not write (mode 444, in a folder the user may write) is not replaced,
// by Save or by a Save As onto it: the save fails with the system's reason and the file keeps its
// bytes. Run as root, the saves run as an ordinary user, since the system lets root write it.
TEST_F(DocumentSaveTest, ADocumentTheUserMayNotWriteIsRefusedWithTheSystemsReason) {
  const OrdinaryUser::Id user = OrdinaryUser::Who();
  const QString path = PathOf("Protected.wlz");
  WriteFile(path, "protected");
  // The folder changes owner along with the file, since the ordinary user must be able to enter it
  // and create files there.
  for (const QString& name : {folder.path(), path})
    ASSERT_EQ(::chown(QFile::encodeName(name).constData(), user.uid, user.gid), 0);
  // Renaming a new file over this one needs write permission on the folder alone, so the system
  // would allow it. The refusal therefore has to come from the save heeding the file's own mode.
  ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0444), 0);
  // The conditions are folded into one returned bool, because that result is what the test reads
  // after the step has run.
  const std::optional<bool> refused = OrdinaryUser::Run([&] {
    for (const bool saveAs : {false, true}) {
      ScriptedDialogs questions;
      FakeDocumentWindow window;
      window.dirty = true;
      if (saveAs) saveDialogs.WillChoose(path);
      // Save passes the file itself; Save As passes none and gets the same path from the save
      // dialog scripted above.
      const bool saved = DocumentFile::HandleSave(window, saveAs ? std::nullopt : std::optional(QFileInfo(path)), saveAs);
      if (saved || !window.dirty || window.projectFolder || questions.Questions().size() != 1 ||
          questions.Questions()[0].Dialog.Message != "Couldn't save the file \"\u2068Protected.wlz\u2069\"." ||
          !questions.Questions()[0].Dialog.Explanation.contains("Permission denied"))
        return false;
    }
    return true;
  });
  if (!refused) GTEST_SKIP() << "the test cannot become an ordinary user here";
  EXPECT_TRUE(*refused);
  EXPECT_EQ(FileBytes(path), "protected");
  // Hidden entries are listed too, so a working copy left by either refused save would show up.
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList{"Protected.wlz"});
}

// Also through a link from a disk that can be written: the read-only one is named.
TEST_F(DocumentSaveTest, ASaveOntoAReadOnlyMountSaysSo) {
  QDir(folder.path()).mkdir("disk");
  const QString disk = PathOf("disk");
  WriteFile(disk + "/Old.wlz", "the saved document");
  ASSERT_TRUE(QFile::link(disk + "/Old.wlz", PathOf("Linked.wlz")));
  // The three names cover replacing a file, creating one, and reaching the disk through a link
  // that lies outside it.
  for (const char* name : {"disk/Old.wlz", "disk/New.wlz", "Linked.wlz"}) {
    SCOPED_TRACE(name);
    const std::optional<bool> told = OnReadOnlyMount(disk, [&] {
      ScriptedDialogs questions;
      FakeDocumentWindow window;
      window.dirty = true;
      const bool saved = DocumentFile::HandleSave(window, QFileInfo(PathOf(name)), false);
      // Runs in the child, so the checks are combined into the return value; the size is tested
      // before element 0 is read.
      return !saved && questions.Questions().size() == 1 &&
             questions.Questions()[0].Dialog.Explanation ==
                 QString("The disk or mount that holds \"\u2068%1\u2069\" is read-only, so no file can be written there.  Save "
                         "it on another disk, or mount this one for writing.")
                     .arg(disk);
    });
    if (!told) GTEST_SKIP() << "this system makes no read-only mount for the test";
    EXPECT_TRUE(*told);
  }
  EXPECT_EQ(FileBytes(disk + "/Old.wlz"), "the saved document");
}

// A path or a name past the system's limit is told with the limit. The copy a save writes first
// has a short name of its own in the document's folder, so a document named with the longest
// name the save dialog takes is saved again and again.
TEST_F(DocumentSaveTest, APathOrNamePastTheSystemsLimitIsToldWithTheLimit) {
  QString deep = folder.path();
  // Each round adds 201 characters, a slash and a 200-letter name, so the loop stops with a length
  // from 3800 to 4000 and leaves room for a last name that brings the path to the exact limit.
  while (deep.size() < 3800) {
    deep += "/" + QString(200, 'f');
    ASSERT_TRUE(QDir().mkdir(deep));
  }
  // The 5 stands for the slash and \".wlz\". With a folder path of 3850 bytes, 4096 - 3850 - 5
  // gives 241 letters, and 3850 + 1 + 241 + 4 is 4096. PATH_MAX counts the terminating null, which
  // is why 4095 is the most a path may have. The name case has 252 + 4 = 256 bytes.
  const struct {
    const char* name;
    QString path;
    QString explanation;
  } cases[] = {
      {"a path of 4,096 bytes", deep + "/" + QString(4096 - deep.size() - 5, 'p') + ".wlz",
       "The file's path is too long for this system: it has 4096 bytes, and paths here may have at most 4095 bytes "
       "(PATH_MAX).  Save it in a folder with a shorter path, or under a shorter name."},
      {"a name of 256 bytes", PathOf(QString(252, 'n') + ".wlz"),
       "The file's name is too long for this system: it has 256 bytes, and names here may have at most 255 bytes "
       "(NAME_MAX).  Save it under a shorter name."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedDialogs questions;
    FakeDocumentWindow window;
    window.dirty = true;
    ASSERT_FALSE(DocumentFile::HandleSave(window, QFileInfo(c.path), false));
    ASSERT_EQ(questions.Questions().size(), 1u);
    EXPECT_EQ(questions.Questions()[0].Dialog.Explanation, c.explanation);
    EXPECT_TRUE(window.dirty);
  }
  // Both paths sit exactly on a limit. The second name has 125 Greek letters of two bytes each in
  // UTF-8 plus the five bytes of \"n.wlz\", which makes 255 bytes from 130 characters, so counting
  // characters instead of bytes would judge it wrongly.
  for (const QString& longest : {deep + "/" + QString(4095 - deep.size() - 5, 'p') + ".wlz",
                                 PathOf(QString(125, QChar(0x03A9)) + "n.wlz")}) {
    SCOPED_TRACE(longest.size());
    FakeDocumentWindow window;
    // The first save creates the file and the second replaces it, so both ways of writing are
    // tried at the limit.
    for (const char* title : {"first", "second"}) {
      Retitle(window, title);
      window.dirty = true;
      ASSERT_TRUE(DocumentFile::HandleSave(window, QFileInfo(longest), false));
      EXPECT_FALSE(window.dirty);
      EXPECT_TRUE(FileBytes(longest).contains(title));
    }
    // One file means that no working copy stayed behind; the deep folders beside the second
    // document are not counted, since the filter takes files alone.
    EXPECT_EQ(QDir(QFileInfo(longest).absolutePath()).entryList(QDir::Files | QDir::Hidden).size(), 1);
  }
}

// A disk that fills up part-way through the save, at its last buffered bytes too, leaves the
// saved document whole and says so.
TEST_F(DocumentSaveTest, AFullDiskLeavesTheSavedDocumentWholeAndSaysSo) {
  FakeDocumentWindow window;
  Retitle(window, "Saved title");
  ASSERT_TRUE(DocumentFile::HandleSave(window, QFileInfo(PathOf("Mine.wlz")), false));
  const QByteArray saved = FileBytes(PathOf("Mine.wlz"));
  Retitle(window, "Edited title");
  // No room at all, room for the start, and room for nearly everything. In the last case the
  // shortage may not show until buffered bytes are flushed at the end, so a save that ignored
  // errors at that point would fail here. The casts give the list a single element type.
  for (const qint64 room : {qint64(0), qint64(100), saved.size() - 10}) {
    SCOPED_TRACE(room);
    ScriptedDialogs questions;
    window.dirty = true;
    {
      // Limited to the one save by the inner scope, so the checks and the next round do not run
      // against the full disk.
      DiskThatFillsUp disk(room);
      ASSERT_FALSE(DocumentFile::HandleSave(window, QFileInfo(PathOf("Mine.wlz")), false));
    }
    ASSERT_EQ(questions.Questions().size(), 1u);
    EXPECT_EQ(questions.Questions()[0].Dialog.Explanation, "No space left on device");
    EXPECT_EQ(FileBytes(PathOf("Mine.wlz")), saved);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Mine.wlz"});
    EXPECT_TRUE(window.dirty);
  }
}

TEST_F(DocumentSaveTest, AFailureWhileWritingLeavesTheOldDocumentWhole) {
  WriteFile(PathOf("Mine.wlz"), "the saved document");
  FakeDocumentWindow window;
  window.dirty = true;
  // Emptying this set is what makes the writing fail; the disk itself has nothing wrong with it.
  Prefs::gLangSet.clear();
  EXPECT_FALSE(DocumentFile::HandleSave(window, QFileInfo(PathOf("Mine.wlz")), false));
  // This failure reaches the user through the window's error report, unlike the system errors
  // above, which come as a scripted question.
  EXPECT_EQ(window.reportedErrors.size(), 1);
  EXPECT_EQ(FileBytes(PathOf("Mine.wlz")), "the saved document");
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"Mine.wlz"});
  EXPECT_TRUE(window.dirty);
  EXPECT_TRUE(window.Calls("SetProjectFolder").isEmpty());
}

// Another program's change to the document between its open and its save, in place or by a
// rename over it, is replaced only when the user says so; Save As keeps both and Cancel
// changes nothing.
TEST_F(DocumentSaveTest, ADocumentChangedOnDiskIsReplacedOnlyWhenTheUserSays) {
  struct Change {
    const char* what;
    std::function<void()> make;
  };
  // The rename puts a different file under the same name, so a check that watched just the file it
  // had opened would miss it.
  const Change changes[] = {
      {"rewritten", [&] { WriteFile(PathOf("Mine.wlz"), "another program's document"); }},
      {"replaced by a rename",
       [&] {
         WriteFile(PathOf("theirs"), "another program's document");
         ASSERT_EQ(::rename(QFile::encodeName(PathOf("theirs")).constData(), QFile::encodeName(PathOf("Mine.wlz")).constData()),
                   0);
       }},
  };
  struct Answer {
    MessageButton button;
    bool saved;
    QByteArray left;  // what Mine.wlz then holds; empty: the window's document
  };
  // Action overwrites the other program's document, Alternate goes on to a Save As under another
  // name, and Cancel stops the save.
  const Answer answers[] = {
      {MessageButton::Action, true, ""},
      {MessageButton::Alternate, true, "another program's document"},
      {MessageButton::Cancel, false, "another program's document"},
  };
  for (const Change& change : changes) {
    for (const Answer& answer : answers) {
      SCOPED_TRACE(testing::Message() << change.what << ", answered " << int(answer.button));
      // A copy left by the round before would satisfy the check for Copy.wlz further down.
      QFile::remove(PathOf("Copy.wlz"));
      {
        // Puts a valid document back over what the previous round left, through a window that is
        // gone before the one under test opens the file.
        FakeDocumentWindow writer;
        ASSERT_TRUE(DocumentFile::HandleSave(writer, QFileInfo(PathOf("Mine.wlz")), false));
      }
      FakeDocumentWindow window;
      ASSERT_TRUE(DocumentFile::HandleOpen(window, QFileInfo(PathOf("Mine.wlz"))));
      // Has to come after the open and before the save: the open records the file's state, and the
      // save compares against it.
      change.make();
      Retitle(window, "Edited");
      window.dirty = true;
      ScriptedDialogs questions;
      questions.WillAnswer(answer.button);
      if (answer.button == MessageButton::Alternate) saveDialogs.WillChoose(PathOf("Copy.wlz"));
      EXPECT_EQ(DocumentFile::HandleSave(window, window.projectFolder, false), answer.saved);
      ASSERT_EQ(questions.Questions().size(), 1u);
      const MessageDialog& asked = questions.Questions()[0].Dialog;
      EXPECT_EQ(asked.Message, "The file has been changed since it was opened");
      EXPECT_EQ(asked.ActionCaption, "Overwrite");
      EXPECT_EQ(asked.AlternateCaption, QString::fromUtf8("Save As…"));
      // With no default button, Return does not pick Overwrite by accident.
      EXPECT_FALSE(asked.DefaultButton);
      // After Save As the window's document is in Copy.wlz, so Mine.wlz must still hold the other
      // program's bytes; after Overwrite it must equal what the window writes.
      EXPECT_EQ(FileBytes(PathOf("Mine.wlz")), answer.left.isEmpty() ? Written(window) : answer.left);
      EXPECT_EQ(QFileInfo::exists(PathOf("Copy.wlz")), answer.button == MessageButton::Alternate);
      EXPECT_EQ(window.dirty, !answer.saved);
    }
  }
}

// Two programs on one document: each saves over its own last save without a question, and the
// second to save after the other asks before replacing the other's document.
TEST_F(DocumentSaveTest, TwoProgramsOnOneDocumentDoNotLoseEachOthersSaves) {
  {
    FakeDocumentWindow first;
    ASSERT_TRUE(DocumentFile::HandleSave(first, QFileInfo(PathOf("Shared.wlz")), false));
  }
  FakeDocumentWindow a;
  FakeDocumentWindow b;
  ASSERT_TRUE(DocumentFile::HandleOpen(a, QFileInfo(PathOf("Shared.wlz"))));
  ASSERT_TRUE(DocumentFile::HandleOpen(b, QFileInfo(PathOf("Shared.wlz"))));
  Retitle(a, "A's change");
  ASSERT_TRUE(DocumentFile::HandleSave(a, a.projectFolder, false));
  Retitle(a, "A's second change");
  // The second save passes without a question because the first one renewed the window's record of
  // the file; had it kept the state from the open, its own save would look like another program's
  // change.
  ASSERT_TRUE(DocumentFile::HandleSave(a, a.projectFolder, false));
  EXPECT_TRUE(dialogs.Questions().empty());
  Retitle(b, "B's change");
  dialogs.WillAnswer(MessageButton::Cancel);
  // Window b still holds the state from its open, which two saves by a have since made out of
  // date.
  EXPECT_FALSE(DocumentFile::HandleSave(b, b.projectFolder, false));
  ASSERT_EQ(dialogs.Questions().size(), 1u);
  EXPECT_EQ(dialogs.Questions()[0].Dialog.Message, "The file has been changed since it was opened");
  EXPECT_EQ(FileBytes(PathOf("Shared.wlz")), Written(a));
}

// A save into the document itself (a document with a second name) killed part-way: the torn file
// is never opened as a document. The user is told and may open the earlier contents, which the
// window then holds as changed; its save makes the file whole and takes the kept copy away.
TEST_F(DocumentSaveTest, ADocumentTornByAKilledSaveOpensOnlyAsItsEarlierContents) {
  FakeDocumentWindow window;
  Retitle(window, "Earlier");
  ASSERT_TRUE(DocumentFile::HandleSave(window, QFileInfo(PathOf("Mine.wlz")), false));
  const QByteArray earlier = Written(window);
  // The second name is a hard link. Renaming a new file over Mine.wlz would leave the other name
  // with the old contents, so this document has to be written in place, which is why a kill can
  // tear it.
  ASSERT_EQ(::link(QFile::encodeName(PathOf("Mine.wlz")).constData(),
                   QFile::encodeName(PathOf("Other name.wlz")).constData()),
            0);
  // Makes the later document much longer than the earlier one, so half of it is well short of a
  // whole document.
  for (int entry = 0; entry < 200; ++entry) AddEntry(window, "A clue long enough to fill the file", "ANSWER");
  const QByteArray later = Written(window);
  // The byte count adds one whole later document, the whole earlier one and half of the later one.
  // If they had 9000 and 1000 bytes, the kill would come at 14500, after the new contents and the
  // earlier ones have been put aside and halfway through the write into the document itself.
  ASSERT_TRUE(KilledWrite::Run(later.size() + earlier.size() + later.size() / 2, [&] {
    AtomicFile::Replace(PathOf("Mine.wlz"), WriteTarget::UsersFile, later);
  }));

  FakeDocumentWindow reader;
  dialogs.WillAnswer(MessageButton::Cancel);
  EXPECT_FALSE(DocumentFile::HandleOpen(reader, QFileInfo(PathOf("Mine.wlz"))));
  ASSERT_EQ(dialogs.Questions().size(), 1u);
  EXPECT_EQ(dialogs.Questions()[0].Dialog.Message,
            QString::fromUtf8("The document “\u2068Mine.wlz\u2069” was not saved to the end."));
  EXPECT_EQ(dialogs.Questions()[0].Dialog.ActionCaption, "Open Earlier Contents");
  EXPECT_FALSE(reader.projectFolder);

  // No answer is scripted for this second question, and the open succeeds, so it stands for the
  // action button. Cancelling the first time must have left the kept copy in place.
  ASSERT_TRUE(DocumentFile::HandleOpen(reader, QFileInfo(PathOf("Mine.wlz"))));
  EXPECT_EQ(reader.pane.titles[0].text, "Earlier");
  // What the window shows differs from the torn file on disk, so the document counts as changed
  // until it is saved.
  EXPECT_TRUE(reader.dirty);
  EXPECT_EQ(reader.projectFolder->fileName(), "Mine.wlz");
  ASSERT_TRUE(DocumentFile::HandleSave(reader, reader.projectFolder, false));
  // One question came from each open; the save that repairs the file adds none.
  EXPECT_EQ(dialogs.Questions().size(), 2u);
  EXPECT_EQ(FileBytes(PathOf("Mine.wlz")), Written(reader));
  // Both names show the new contents, so the repair too wrote in place and kept the hard link.
  EXPECT_EQ(FileBytes(PathOf("Other name.wlz")), Written(reader));
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"Mine.wlz", "Other name.wlz"}));
}

TEST_F(DocumentSaveTest, RevertReloadsTheFileAndForgetsTheHistory) {
  FakeDocumentWindow window;
  Retitle(window, "Saved title");
  ASSERT_TRUE(DocumentFile::HandleSave(window, QFileInfo(PathOf("Mine.wlz")), false));
  Retitle(window, "Edited title");
  // Gives the undo list an entry, without which the check for an empty history after the revert
  // would prove nothing.
  window.undoState.DoAction(std::make_shared<EditStep>(&window));
  window.dirty = true;

  dialogs.WillAnswer(MessageButton::Cancel);
  EXPECT_EQ(DocumentFile::Revert(window), DocumentFile::RevertResult::Cancelled);
  EXPECT_EQ(window.pane.titles[0].text, "Edited title");

  // The scripted Cancel was used up by the first call, so this question is answered with its
  // action button.
  EXPECT_EQ(DocumentFile::Revert(window), DocumentFile::RevertResult::Reverted);
  ASSERT_EQ(dialogs.Questions().size(), 2u);
  const ScriptedDialogs::Question& asked = dialogs.Questions()[1];
  EXPECT_TRUE(asked.AsSheet);
  EXPECT_EQ(asked.Dialog.Message,
            QString::fromUtf8("Do you want to revert to the most recently saved version of the "
                              "document “\u2068Mine.wlz\u2069”?"));
  EXPECT_EQ(asked.Dialog.Explanation, "Your current changes will be lost.");
  EXPECT_EQ(asked.Dialog.ActionCaption, "Revert");
  EXPECT_EQ(window.pane.titles[0].text, "Saved title");
  EXPECT_TRUE(window.undoState.UndoListEmpty());
  EXPECT_TRUE(window.undoState.RedoListEmpty());
  EXPECT_FALSE(window.dirty);
  // The repaint has to come last, or the preview would be drawn before the reload is complete.
  EXPECT_EQ(window.log.last(), "RepaintPreview");
}

// A stalled disk holds the open alone: the disk here gives the document's bytes only once the
// program's event loop has run, which it cannot while the read holds the program.
TEST_F(DocumentSaveTest, AStalledDiskHoldsTheOpenNotTheProgram) {
  // Stands in for file reads while it exists. The first read posts a call to the program's event
  // loop and then waits for it, so a read made on the main thread would block the very loop it
  // waits for, while one made elsewhere gets its answer.
  class DiskThatWaits : public FileReadService {
   public:
    qint64 Read(int descriptor, char* bytes, qint64 count, qint64 offset) override {
      // Posts the call once for each instance; setting the promise a second time would throw.
      // Later reads find the answer ready and go straight on.
      if (!mAsked) {
        mAsked = true;
        QMetaObject::invokeMethod(qApp, [this] { mAnswer.set_value(); }, Qt::QueuedConnection);
      }
      // Bounded, so that a program that does not answer fails the test instead of hanging it.
      if (mAnswered.wait_for(std::chrono::seconds(30)) != std::future_status::ready) {
        // Reported as an ordinary read error, so the open or revert fails and the expectation
        // below names the case.
        errno = EIO;
        return -1;
      }
      return ::pread(descriptor, bytes, size_t(count), off_t(offset));
    }

   private:
    bool mAsked = false;
    std::promise<void> mAnswer;
    std::shared_future<void> mAnswered = mAnswer.get_future().share();
    // Declared last, so it is installed after the promise and future exist and is taken out before
    // they are destroyed.
    Seam::StandIn<FileReadService> mInstalled{*this};
  };
  struct Case {
    const char* name;
    std::function<bool(FakeDocumentWindow&, const QFileInfo&)> read;
  };
  const Case cases[] = {
      {"open", [](FakeDocumentWindow& window, const QFileInfo& file) { return DocumentFile::HandleOpen(window, file); }},
      {"revert", [](FakeDocumentWindow& window, const QFileInfo&) {
         return DocumentFile::Revert(window) == DocumentFile::RevertResult::Reverted;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeDocumentWindow window;
    Retitle(window, "Saved title");
    const QFileInfo file(PathOf("Mine.wlz"));
    ASSERT_TRUE(DocumentFile::HandleSave(window, file, false));
    Retitle(window, "Edited title");
    window.dirty = true;
    // Created after the save, so the wait applies to the read under test; a new one in each round
    // starts with its question unasked.
    DiskThatWaits disk;
    EXPECT_TRUE(c.read(window, file)) << "the program answered while the disk stalled";
    EXPECT_EQ(window.pane.titles[0].text, "Saved title");
    ASSERT_TRUE(window.mFileAsRead);
    // The state noted during the read must match the file as it is now, or the next save would ask
    // about a change that nobody made.
    EXPECT_EQ(window.mFileAsRead->stamp, FileStamp::OfPath(file.absoluteFilePath()));
  }
}

// Covers both ways to have nothing to reload: a window with no attached file, and one whose
// attached file is no longer there. The result is NoFile, not Failed or Cancelled.
TEST_F(DocumentSaveTest, RevertWithoutAFileOnDiskAsksNothing) {
  FakeDocumentWindow untitled;
  EXPECT_EQ(DocumentFile::Revert(untitled), DocumentFile::RevertResult::NoFile);
  FakeDocumentWindow gone;
  gone.projectFolder = QFileInfo(PathOf("deleted.wlz"));
  EXPECT_EQ(DocumentFile::Revert(gone), DocumentFile::RevertResult::NoFile);
  EXPECT_TRUE(dialogs.Questions().empty());
}

TEST_F(DocumentSaveTest, ARevertThatFailsKeepsTheDocumentItsHistoryAndItsChangedFlag) {
  struct FailsOnceWhileReading : FakeDocumentWindow {
    // Throws while the document is being read into the window. The flag is cleared before the
    // throw, so later calls go through, including any made to put the old document back.
    void Act_SetDesiredBlockSize(int32_t size, bool force) override {
      if (failNext) {
        failNext = false;
        throw std::runtime_error("window gone");
      }
      FakeDocumentWindow::Act_SetDesiredBlockSize(size, force);
    }
    bool failNext = false;
  };
  for (const bool damaged : {true, false}) {
    SCOPED_TRACE(damaged ? "a damaged file" : "an error part-way");
    FailsOnceWhileReading window;
    Retitle(window, "Saved title");
    ASSERT_TRUE(DocumentFile::HandleSave(window, QFileInfo(PathOf("Mine.wlz")), false));
    // Swaps the dimension 24 for -2, which the reader must refuse. The rest of the file stays as
    // it was saved, so that value alone is the damage.
    if (damaged)
      WriteFile(PathOf("Mine.wlz"), Written(window).replace("<XPuzzleDim>24<", "<XPuzzleDim>-2<"));
    Retitle(window, "Edited title");
    window.undoState.DoAction(std::make_shared<EditStep>(&window));
    window.dirty = true;
    // One fault in each round: either the file is damaged or the window throws, not both.
    window.failNext = !damaged;
    ScriptedDialogs questions;
    questions.WillAnswer(MessageButton::Action);
    EXPECT_EQ(DocumentFile::Revert(window), DocumentFile::RevertResult::Failed);
    EXPECT_EQ(window.pane.titles[0].text, "Edited title");
    EXPECT_FALSE(window.undoState.UndoListEmpty());
    EXPECT_TRUE(window.dirty);
    EXPECT_EQ(window.projectFolder->fileName(), "Mine.wlz");
    // The exception is reported through the window; a damaged file adds nothing to that list.
    EXPECT_EQ(window.reportedErrors.size(), damaged ? 0 : 1);
  }
}

TEST_F(DocumentSaveTest, ClosingAsksOnlyAboutAChangedDocument) {
  FakeDocumentWindow clean;
  EXPECT_FALSE(DocumentFile::CancelClose(clean));
  EXPECT_TRUE(dialogs.Questions().empty());

  struct Case {
    const char* name;
    MessageButton answer;
    bool chooseFile;
    bool keptOpen;
  };
  // keptOpen is the expected result of CancelClose, where true means the window stays. Choosing
  // Save is not enough to close it: if the save dialog is then cancelled, the changes are still
  // unsaved.
  const Case cases[] = {
      {"Cancel keeps it open", MessageButton::Cancel, false, true},
      {"Don't Save closes it", MessageButton::Alternate, false, false},
      {"Save, then cancel the save dialog", MessageButton::Action, false, true},
      {"Save into a chosen file closes it", MessageButton::Action, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedDialogs questions;
    questions.WillAnswer(c.answer);
    // With nothing scripted, the save dialog counts as cancelled, which is what the third case
    // relies on.
    ScriptedSaveDialogs files(QDir::tempPath());
    if (c.chooseFile) files.WillChoose(PathOf("Closed.wlz"));
    FakeDocumentWindow window;
    window.dirty = true;
    EXPECT_EQ(DocumentFile::CancelClose(window), c.keptOpen);
    EXPECT_EQ(files.Requests().size(), c.answer == MessageButton::Action ? 1u : 0u);
    // The flag is cleared by a completed save alone; Don't Save lets the window close with its
    // document still marked as changed.
    EXPECT_EQ(window.dirty, !c.chooseFile);
  }
  EXPECT_TRUE(QFileInfo::exists(PathOf("Closed.wlz")));
}

TEST_F(DocumentSaveTest, ClosingTheWindowClosesItsMaskEditorFirst) {
  FakeDocumentWindow window;
  DocumentFile::Close(window);
  // The whole log is compared, so a missing call, an extra one or a different order fails. The
  // main window goes last, after what depends on it has been closed.
  EXPECT_EQ(window.log, (QStringList{"EndPuzzleMaking", "ClosePuzzleMaskEditor", "RemoveMainWindow"}));
}
