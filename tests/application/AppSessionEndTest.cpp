#include "AppFixture.h"

#include "framework/Clock.h"
#include "framework/FileStamp.h"
#include "framework/Menus.h"
#include "framework/SessionEnd.h"
#include "framework/WorkInTurns.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QPointer>
#include <QTest>

#include <QTimer>

#include <csignal>
#include <functional>
#include <vector>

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
  // Closes the window, its changes let go.
  static void CloseWindowUnasked(MainWindow& window) {
    window.ClearDirtyFlag();
    CloseWindow(window);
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

// A terminate, hang-up or interrupt signal quits the program as Quit does: each changed document
// is asked about, those the user saves are written, then the preferences with the recent
// documents.
TEST_F(AppSessionEndTest, ATerminateHangUpOrInterruptSignalQuitsTheWayQuitDoes) {
  for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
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

// The program's own message boxes on the screen, as the user answers them.
class RealQuestions {
 public:
  // Called with each box that comes up, once a tick while it stays up.
  explicit RealQuestions(std::function<void(QMessageBox&)> read) : mRead(std::move(read)) {
    QObject::connect(&mTick, &QTimer::timeout, [this] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); box && box->isVisible())
        mRead(*box);
    });
    mTick.start(kTickMilliseconds);
  }

  // The box's answer as the keyboard gives it, through its window.
  static void Press(QMessageBox& box, Qt::Key key) { QTest::keyClick(box.windowHandle(), key); }

  // Longer than the program's look at the work while it waits.
  static constexpr int kTickMilliseconds = 60;

 private:
  Seam::StandIn<DialogService> mReal{Seam::RealService<DialogService>()};
  std::function<void(QMessageBox&)> mRead;
  QTimer mTick;
};

// A progress window on the screen.
bool ProgressShown() {
  for (QWidget* window : QApplication::topLevelWidgets())
    if (window->isVisible() && window->windowTitle().startsWith("Saving")) return true;
  return false;
}

// A save that fails reports it from inside the work done in turns. The user reads the report for
// well over the progress window's delay: the report stays in front with the keyboard, Return
// answers it, and the program goes on, the document still open and changed. Alike for Save, for
// Save in the quit's question and for the session's end.
TEST_F(AppSessionEndTest, AFailedSavesReportIsAnsweredHoweverLongTheUserReadsIt) {
  const struct {
    const char* path;
    std::function<void(MainWindow&)> save;
  } cases[] = {
      {"Save", [](MainWindow& window) { window._FileSave_Action(); }},
      {"Quit", [](MainWindow&) { Menus::QuitWhenEveryWindowCloses(); }},
      {"the session's end", [](MainWindow&) { ::raise(SIGTERM); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    ASSERT_TRUE(QDir(documents.path()).mkpath("gone"));
    QFile::copy(SavedDocument("a.wlz").absoluteFilePath(), documents.filePath("gone/a.wlz"));
    MainWindow* window = app.HandleOpen(QFileInfo(documents.filePath("gone/a.wlz")));
    ASSERT_NE(window, nullptr);
    window->SetDirtyFlag();
    // Writing anything there fails: its folder is gone.
    ASSERT_TRUE(QDir(documents.filePath("gone")).removeRecursively());
    Clock::ManualClock clock;
    int reportTicks = 0;
    bool progressOverTheReport = false;
    bool reportActive = false;
    RealQuestions user([&](QMessageBox& box) {
      if (box.text().contains("Do you want to save changes")) return RealQuestions::Press(box, Qt::Key_Return);
      if (!box.text().contains("Couldn't save the file")) return box.done(0);
      ++reportTicks;
      if (reportTicks == 1) clock.AdvanceMicroseconds(2 * WorkInTurns::kProgressAfterMicroseconds);
      if (reportTicks < 3) return;
      progressOverTheReport = progressOverTheReport || ProgressShown();
      reportActive = QApplication::activeWindow() == &box;
      if (reportTicks == 3) RealQuestions::Press(box, Qt::Key_Return);
      if (reportTicks > 6) box.done(0);  // the key never reached it: the test fails, not hangs
    });
    QTimer::singleShot(0, [&] { c.save(*window); });
    // Until the user has answered and the save is over; the bound only keeps a fault from
    // hanging the test.
    for (int turn = 0; turn < 100 && (reportTicks < 3 || QApplication::activeModalWidget() || WorkInTurns::UnderWay());
         ++turn)
      QTest::qWait(RealQuestions::kTickMilliseconds);
    EXPECT_EQ(reportTicks, 3) << "Return answered the report at once";
    EXPECT_FALSE(progressOverTheReport);
    EXPECT_TRUE(reportActive) << "the report has the keyboard";
    ASSERT_EQ(app.MainWindows().size(), 1u);
    EXPECT_TRUE(window->GetDirtyFlag());
    CloseWindowUnasked(*window);
  }
}

// Quit chosen in one document while another's save-changes question is up (a sheet holds only
// its own window) closes no question unanswered: the question stays up until the user answers
// it, then the quit asks about the other documents and quits.
TEST_F(AppSessionEndTest, QuitFromAnotherDocumentWaitsForTheQuestionThatIsUp) {
  MainWindow& first = ChangedDocument("a.wlz");
  MainWindow& second = ChangedDocument("b.wlz");
  std::vector<QWidget*> askedAbout;
  bool quitGaveWay = false;
  bool stayedUp = false;
  QPointer<QMessageBox> firstQuestion;
  RealQuestions user([&](QMessageBox& box) {
    if (firstQuestion == &box) {
      stayedUp = true;
      return RealQuestions::Press(box, Qt::Key_Return);
    }
    askedAbout.push_back(box.parentWidget());
    if (askedAbout.size() == 1) {
      firstQuestion = &box;
      second.activateWindow();
      quitGaveWay = !Menus::QuitWhenEveryWindowCloses();
      return;
    }
    RealQuestions::Press(box, Qt::Key_Return);
  });
  ASSERT_TRUE(RunsUntilItQuits([&] { first.close(); }));
  EXPECT_TRUE(quitGaveWay);
  EXPECT_TRUE(stayedUp) << "the question was still up after the quit";
  EXPECT_EQ(askedAbout, (std::vector<QWidget*>{&first, &second}));
  EXPECT_FALSE(HoldsADocument());
  for (const char* name : {"a.wlz", "b.wlz"}) EXPECT_NE(Bytes(documents.filePath(name)), kMark) << name;
}

}  // namespace
