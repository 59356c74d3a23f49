#include "AppFixture.h"

#include "framework/FileStamp.h"
#include "framework/SessionEnd.h"

#include <QTimer>

#include <csignal>
#include <functional>

namespace {

// What a file holds until a save writes the document over it.
constexpr char kMark[] = "not saved since";

// A session manager's request to save the program's data before logout.
class ScriptedSessionManager : public SessionManagerRequest {
 public:
  explicit ScriptedSessionManager(bool allowsInteraction) : mAllowsInteraction(allowsInteraction) {}
  bool AllowsInteraction() override { return mAllowsInteraction; }
  void Cancel() override { cancelled = true; }

  bool cancelled = false;

 private:
  bool mAllowsInteraction;
};

class AppSessionEndTest : public AppFixture {
 protected:
  AppSessionEndTest() { app.QuitWhenTheSessionEnds(); }

  // A document opened from its file and changed; the file holds the mark until it is saved.
  MainWindow& ChangedDocument(const QString& name) {
    MainWindow* window = app.HandleOpen(SavedDocument(name));
    EXPECT_NE(window, nullptr);
    window->SetDirtyFlag();
    QFile file(documents.filePath(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(kMark);
    file.close();
    // The mark stands for the file as the window last read it, not for another program's change,
    // which a save would ask about.
    if (window && window->mFileAsRead) window->mFileAsRead->stamp = *FileStamp::OfPath(file.fileName());
    return *window;
  }
  QByteArray Bytes(const QString& path) const {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
  }
  // Whether the preferences file holds the document among the recent ones.
  bool PrefsName(const QString& name) const {
    return Bytes(config.PrefsFilePath()).contains(QFile::encodeName(documents.filePath(name)));
  }
  // Whether a document window is still open with a file or changes. (The program coming to the
  // front with no window open may open an untitled one while it quits.)
  bool HoldsADocument() const {
    for (MainWindow* window : app.MainWindows())
      if (window->GetProjectFolder() || window->GetDirtyFlag()) return true;
    return false;
  }
  // Runs the event loop as the program does, the step first, until the program quits. False when
  // it did not quit; the guard only keeps a fault from hanging the test.
  bool RunsUntilItQuits(const std::function<void()>& step) {
    QTimer start;
    start.setSingleShot(true);
    start.callOnTimeout(step);
    start.start(0);
    QTimer guard;
    guard.setSingleShot(true);
    guard.callOnTimeout([] { QCoreApplication::exit(1); });
    guard.start(60000);
    const int status = app.exec();
    // The loop is over; a quit still queued would end a later one.
    QCoreApplication::removePostedEvents(&app, QEvent::Quit);
    return status == 0;
  }
};

// A terminate or hang-up signal quits the program as Quit does: each changed document is asked
// about, those the user saves are written, then the preferences with the recent documents.
TEST_F(AppSessionEndTest, ATerminateOrHangUpSignalQuitsTheWayQuitDoes) {
  for (const int signal : {SIGTERM, SIGHUP}) {
    SCOPED_TRACE(signal);
    ScriptedDialogs questions;
    ChangedDocument("a.wlz");
    ChangedDocument("b.wlz");
    QFile::remove(config.PrefsFilePath());
    questions.WillPress("Save");
    questions.WillPress("Save");
    ASSERT_TRUE(RunsUntilItQuits([signal] { ::raise(signal); }));
    ASSERT_EQ(questions.Questions().size(), 2u);
    for (const ScriptedDialogs::Question& asked : questions.Questions())
      EXPECT_TRUE(asked.Dialog.Message.startsWith("Do you want to save changes to the document"))
          << asked.Dialog.Message.toStdString();
    EXPECT_FALSE(HoldsADocument());
    for (const char* name : {"a.wlz", "b.wlz"}) {
      EXPECT_NE(Bytes(documents.filePath(name)), kMark) << name;
      EXPECT_TRUE(PrefsName(name)) << name;
    }
  }
}

// A signal that comes while a document is read in turns waits for the read: the window the
// quit would close is the one being read into. Then the program quits as asked.
TEST_F(AppSessionEndTest, ASignalWhileADocumentIsReadQuitsOnceTheReadHasEnded) {
  ScriptedDialogs questions;
  ChangedDocument("a.wlz");
  QByteArray large = Bytes(SavedDocument("large.wlz").absoluteFilePath());
  for (int k = 0; k < 20000; ++k)
    large += "<ClueAnswerPair>\n<Clue>Clue " + QByteArray::number(k) + "</Clue>\n<Answer>WORD" +
             QByteArray::number(k) + "</Answer>\n</ClueAnswerPair>\n";
  QFile file(documents.filePath("large.wlz"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(large);
  file.close();
  questions.WillPress("Save");
  size_t readEntries = 0;
  ASSERT_TRUE(RunsUntilItQuits([&] {
    QTimer::singleShot(0, [] { ::raise(SIGTERM); });
    MainWindow* window = app.HandleOpen(QFileInfo(file.fileName()));
    readEntries = window->GetPuzzleState()->mMasterClues.size();
  }));
  EXPECT_EQ(readEntries, 20000u);
  EXPECT_EQ(questions.Questions().size(), 1u);
  EXPECT_FALSE(HoldsADocument());
  EXPECT_NE(Bytes(documents.filePath("a.wlz")), kMark);
}

// The session manager's request at logout. Where the user may be asked it runs the quit path:
// Cancel in a question cancels the logout with the documents open and changed, Save saves and the
// program quits. Where nobody may be asked, nothing is asked or closed and the preferences are
// kept.
TEST_F(AppSessionEndTest, TheSessionManagersRequestQuitsOrCancelsTheLogout) {
  ChangedDocument("a.wlz");
  ChangedDocument("b.wlz");
  {
    SCOPED_TRACE("Cancel");
    ScriptedDialogs questions;
    questions.WillPress("Cancel");
    ScriptedSessionManager manager(true);
    app.GetSessionEnd()->CommitData(manager);
    EXPECT_TRUE(manager.cancelled);
    EXPECT_EQ(questions.Questions().size(), 1u);
    ASSERT_EQ(app.MainWindows().size(), 2u);
    for (MainWindow* window : app.MainWindows()) EXPECT_TRUE(window->GetDirtyFlag());
  }
  {
    SCOPED_TRACE("nobody may be asked");
    ScriptedDialogs questions;
    QFile::remove(config.PrefsFilePath());
    ScriptedSessionManager manager(false);
    app.GetSessionEnd()->CommitData(manager);
    EXPECT_FALSE(manager.cancelled);
    EXPECT_TRUE(questions.Questions().empty());
    EXPECT_EQ(app.MainWindows().size(), 2u);
    EXPECT_TRUE(PrefsName("a.wlz"));
  }
  {
    SCOPED_TRACE("Save");
    ScriptedDialogs questions;
    questions.WillPress("Save");
    questions.WillPress("Save");
    QFile::remove(config.PrefsFilePath());
    ScriptedSessionManager manager(true);
    ASSERT_TRUE(RunsUntilItQuits([&] { app.GetSessionEnd()->CommitData(manager); }));
    EXPECT_FALSE(manager.cancelled);
    EXPECT_EQ(questions.Questions().size(), 2u);
    EXPECT_FALSE(HoldsADocument());
    for (const char* name : {"a.wlz", "b.wlz"}) {
      EXPECT_NE(Bytes(documents.filePath(name)), kMark) << name;
      EXPECT_TRUE(PrefsName(name)) << name;
    }
  }
}

}  // namespace
