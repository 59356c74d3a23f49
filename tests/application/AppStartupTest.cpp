#include "AppFixture.h"

#include "application/DebugSettingsWindow.h"
#include "core/MyRandom.h"
#include "core/xString.h"
#include "framework/Resources.h"
#include "making/GridwellLibrary.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QLocalServer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <chrono>
#include <future>
#include <mutex>
#include <thread>

#include <sys/stat.h>

namespace {

class AppStartupTest : public AppFixture {
 protected:
  AppStartupTest() { Globals::gAppInited = false; }
};

TEST_F(AppStartupTest, StartUpPreparesTheProgramOnceAndOpensOneUntitledWindow) {
  Globals::gRandom.reset();
  Globals::gStartingPointFileName.clear();
  Globals::gShowPuzzleStatusWindow = false;
  Prefs::gLangSet.clear();
  xString::InitCombiningMarks("769\r", false);

  app.Event_Open();

  EXPECT_TRUE(Globals::gAppInited);
  ASSERT_NE(Globals::gRandom, nullptr);
  EXPECT_NE(Globals::gRandom->randSeed, 0);
  EXPECT_EQ(Globals::gStartingPointFileName, "Wordloom New.wlz");
  EXPECT_FALSE(Prefs::gLangSet.empty());
  EXPECT_TRUE(Globals::gShowPuzzleStatusWindow);
  // The combining marks come from the program's table: U+0300 is not in the one set above.
  EXPECT_TRUE(xString::IsCombiningMark(0x0300));
  EXPECT_TRUE(GridwellLibrary::IsLoaded());
  ASSERT_EQ(app.MainWindows().size(), 1u);
  MainWindow* first = app.MainWindows().front();
  EXPECT_TRUE(first->isVisible());
  EXPECT_EQ(first->WindowName(), "Untitled");
  EXPECT_FALSE(first->GetProjectFolder().has_value());
  EXPECT_NE(app.GetRevealFileTimer(), nullptr);

  app.Event_Open();
  EXPECT_EQ(app.MainWindows().size(), 1u);
}

TEST_F(AppStartupTest, ADocumentOfTheLaunchIsReadIntoTheFirstUntitledWindow) {
  const QFileInfo file = SavedDocument("Launch.wlz");
  app.Event_Open();
  MainWindow* first = app.MainWindows().front();
  app.Event_OpenDocument(file);
  ASSERT_EQ(app.MainWindows().size(), 1u);
  EXPECT_EQ(app.MainWindows().front(), first);
  ASSERT_TRUE(first->GetProjectFolder().has_value());
  EXPECT_EQ(first->GetProjectFolder()->absoluteFilePath(), file.absoluteFilePath());
  EXPECT_EQ(RecentItemMenu::GetFolderItem(0)->absoluteFilePath(), file.absoluteFilePath());
}

// A document opened through a link keeps the name the user opened: in the window, its title and
// the recent items. Saving writes the file the link leads to and leaves the link.
TEST_F(AppStartupTest, ADocumentOpenedThroughALinkKeepsTheLinksName) {
  ASSERT_TRUE(QDir(documents.path()).mkpath("real"));
  ASSERT_TRUE(QDir(documents.path()).mkpath("docs"));
  const QString real = SavedDocument("real/doc.wlz").absoluteFilePath();
  const QString link = documents.filePath("docs/doc.wlz");
  ASSERT_TRUE(QFile::link("../real/doc.wlz", link));
  const auto fileNumber = [](const QString& path) {
    struct stat status {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_ino : 0;
  };
  const ino_t before = fileNumber(real);
  app.Event_Open();
  app.Event_OpenDocument(QFileInfo(link));
  MainWindow& window = *app.MainWindows().front();
  window.SetDirtyFlag();
  ASSERT_TRUE(window._FileSave_Action());
  EXPECT_TRUE(QFileInfo(link).isSymLink());
  // A save puts a new file in the old one's place.
  EXPECT_NE(fileNumber(real), before);
  EXPECT_EQ(QDir(documents.filePath("docs")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList{"doc.wlz"});
  EXPECT_EQ(window.GetProjectFolder()->absoluteFilePath(), link);
  EXPECT_EQ(window.windowFilePath(), link);
  EXPECT_EQ(window.WindowName(), "doc.wlz");
  EXPECT_EQ(RecentItemMenu::GetFolderItem(0)->absoluteFilePath(), link);
}

TEST_F(AppStartupTest, WithShiftHeldTheDebugSettingsComeFirstAndADocumentAskedForMeanwhileWaits) {
  const QFileInfo file = SavedDocument("Waiting.wlz");
  keyboard.Press(Qt::Key_Shift);
  bool debugWindowShown = false;
  size_t windowsWhileShown = 99;
  QTimer::singleShot(0, &app, [&] {
    auto* window = qobject_cast<DebugSettingsWindow*>(QApplication::activeModalWidget());
    debugWindowShown = window != nullptr;
    app.Event_OpenDocument(file);
    windowsWhileShown = app.MainWindows().size();
    if (window) window->CancelButton()->click();
  });
  app.Event_Open();
  keyboard.Release(Qt::Key_Shift);

  EXPECT_TRUE(debugWindowShown);
  EXPECT_EQ(windowsWhileShown, 0u);
  // Opened once start-up had finished, into the untitled window it made.
  ASSERT_EQ(app.MainWindows().size(), 1u);
  ASSERT_TRUE(app.MainWindows().front()->GetProjectFolder().has_value());
  EXPECT_EQ(app.MainWindows().front()->GetProjectFolder()->absoluteFilePath(), file.absoluteFilePath());
}

TEST_F(AppStartupTest, AStartWhoseHandOverIsNotAnsweredOpensItsDocumentItself) {
  const QFileInfo file = SavedDocument("Unanswered.wlz");
  QTemporaryDir folder;
  const QString name = folder.filePath("wordloom-test");
  // A program that takes connections and never answers them.
  QLocalServer mute;
  ASSERT_TRUE(mute.listen(name));
  EXPECT_FALSE(app.HandOverOrStart(name, {file.absoluteFilePath()}, 200));
  ASSERT_EQ(app.MainWindows().size(), 1u);
  ASSERT_TRUE(app.MainWindows().front()->GetProjectFolder().has_value());
  EXPECT_EQ(app.MainWindows().front()->GetProjectFolder()->absoluteFilePath(), file.absoluteFilePath());
}

TEST_F(AppStartupTest, AHandOverToAProgramWhoseWindowsAreBusyIsTakenAtOnceAndOpenedInItOnceFree) {
  Globals::gAppInited = true;
  QTemporaryDir folder;
  const QString name = folder.filePath("wordloom-test");
  ASSERT_TRUE(app.ListenForLaterStarts(name));
  const QFileInfo file = SavedDocument("other.wlz");
  // A later start, as another process runs it: it waits for the answer as long as a start does.
  std::future<InstanceServer::HandOver> later = std::async(
      std::launch::async, [&] { return InstanceServer::Forward(name, {file.absoluteFilePath()}); });
  // The program's windows do nothing for longer than the later start waits, as while a dialog
  // lists a slow folder.
  std::this_thread::sleep_for(std::chrono::seconds(5));
  ASSERT_EQ(later.wait_for(std::chrono::seconds(0)), std::future_status::ready);
  EXPECT_EQ(later.get(), InstanceServer::HandOver::Taken) << "the later start would open the document itself";
  EXPECT_TRUE(app.MainWindows().empty());
  // Opened once the program is free, in this program.
  ASSERT_TRUE(QTest::qWaitFor([this] { return !app.MainWindows().empty(); }, 5000));
  ASSERT_EQ(app.MainWindows().size(), 1u);
  ASSERT_TRUE(app.MainWindows().front()->GetProjectFolder().has_value());
  EXPECT_EQ(app.MainWindows().front()->GetProjectFolder()->absoluteFilePath(), file.absoluteFilePath());
}

// The running program's listener, on a thread of its own, and the paths it took.
class RunningProgram {
 public:
  RunningProgram() {
    auto* server = new InstanceServer([this](const QStringList& paths) {
      const std::lock_guard hold(mTakenLock);
      mTaken.push_back(paths);
    });
    mServer = server;
    server->moveToThread(&mThread);
    QObject::connect(&mThread, &QThread::finished, server, &QObject::deleteLater);
    mThread.start();
  }
  ~RunningProgram() { Stop(); }

  bool Listen(const QString& name) {
    bool listening = false;
    QMetaObject::invokeMethod(mServer, [&] { listening = mServer->Listen(name); }, Qt::BlockingQueuedConnection);
    return listening;
  }
  // It answers nothing meanwhile (a loaded machine, a program stopped).
  void Sleep(int milliseconds) {
    QMetaObject::invokeMethod(mServer, [milliseconds] { QThread::msleep(static_cast<unsigned long>(milliseconds)); });
  }
  void Stop() {
    mThread.quit();
    mThread.wait();
  }
  std::vector<QStringList> Taken() {
    const std::lock_guard hold(mTakenLock);
    return mTaken;
  }

 private:
  std::mutex mTakenLock;
  std::vector<QStringList> mTaken;
  QThread mThread;
  InstanceServer* mServer = nullptr;
};

TEST_F(AppStartupTest, ALaterStartWaitsForAProgramThatIsSlowToAnswerAndNeverOpensTheDocumentItself) {
  const QFileInfo file = SavedDocument("Waited.wlz");
  QTemporaryDir folder;
  const QString name = folder.filePath("wordloom-test");
  RunningProgram running;
  ASSERT_TRUE(running.Listen(name));
  // It answers nothing for five times as long as the start waits for an answer.
  running.Sleep(1000);
  EXPECT_TRUE(app.HandOverOrStart(name, {file.absoluteFilePath()}, 200));
  EXPECT_TRUE(app.MainWindows().empty()) << "the later start opened the document itself";
  EXPECT_TRUE(QTest::qWaitFor([&] { return !running.Taken().empty(); }, 5000));
  running.Stop();
  EXPECT_EQ(running.Taken(), std::vector<QStringList>{{file.absoluteFilePath()}});
}

// A running program that does not answer for the whole patience may be hung for good: the later
// start says so and asks; told to quit, it ends, opening nothing, and the program, once it wakes,
// is not given the files either.
TEST_F(AppStartupTest, ALaterStartToAProgramThatDoesNotAnswerAsksAndQuitsWhenTold) {
  const QFileInfo file = SavedDocument("Hung.wlz");
  QTemporaryDir folder;
  const QString name = folder.filePath("wordloom-test");
  RunningProgram running;
  ASSERT_TRUE(running.Listen(name));
  running.Sleep(1500);
  dialogs.WillPress(QStringLiteral("Quit"));
  EXPECT_TRUE(app.HandOverOrStart(name, {file.absoluteFilePath()}, 100, 300));
  ASSERT_EQ(dialogs.Questions().size(), 1u);
  EXPECT_EQ(dialogs.Questions().front().Dialog.Message, "The running Wordloom does not answer.");
  EXPECT_EQ(dialogs.PendingAnswers(), 0);
  EXPECT_TRUE(app.MainWindows().empty()) << "the start that quit opened the document";
  running.Stop();
  EXPECT_TRUE(running.Taken().empty()) << "the files went to the program after the start had quit";
}

// Task bars and window switchers show the program's own picture, not the toolkit's stand-in: a
// blue square with a crossword corner, drawn by the SVG plug-in.
TEST_F(AppStartupTest, EveryWindowCarriesTheProgramsIcon) {
  MainWindow& window = NewWindow();
  ASSERT_FALSE(window.windowIcon().isNull());
  const QImage drawn = window.windowIcon().pixmap(QSize(64, 64)).toImage();
  ASSERT_FALSE(drawn.isNull()) << "no plug-in draws the SVG icon";
  ASSERT_EQ(drawn.size(), QSize(64, 64));
  const QColor frame = drawn.pixelColor(4, 32);
  EXPECT_NEAR(frame.red(), 0x2F, 2);
  EXPECT_NEAR(frame.green(), 0x5D, 2);
  EXPECT_NEAR(frame.blue(), 0x8A, 2);
  EXPECT_EQ(drawn.pixelColor(0, 0).alpha(), 0) << "its rounded corner is clear";
}

TEST_F(AppStartupTest, CommandLineFilesAreAbsoluteAndOptionsAreLeftOut) {
  const QString here = QDir::currentPath();
  EXPECT_EQ(App::CommandLineFiles({"wordloom", "a.wlz", "-reverse", "/tmp/b.wlz", "--", "-c.wlz"}),
            QStringList({here + "/a.wlz", "/tmp/b.wlz", here + "/-c.wlz"}));
  EXPECT_TRUE(App::CommandLineFiles({"wordloom"}).isEmpty());
}

TEST_F(AppStartupTest, ALaterStartOpensItsDocumentsOrBringsAWindowBack) {
  Globals::gAppInited = true;
  const QFileInfo a = SavedDocument("a.wlz");
  const QFileInfo b = SavedDocument("b.wlz");
  app.HandleLaterStart({a.absoluteFilePath(), b.absoluteFilePath()});
  ASSERT_EQ(app.MainWindows().size(), 2u);
  EXPECT_EQ(app.MainWindows()[0]->WindowName(), "a.wlz");
  EXPECT_EQ(app.MainWindows()[1]->WindowName(), "b.wlz");

  while (!app.MainWindows().empty()) delete app.MainWindows().back();
  // With every window closed, a later start without documents brings a new one.
  app.HandleLaterStart({});
  ASSERT_EQ(app.MainWindows().size(), 1u);
  EXPECT_TRUE(app.MainWindows().front()->isVisible());
}

TEST_F(AppStartupTest, QuittingSavesThePreferencesWithTheRecentDocuments) {
  Globals::gAppInited = true;
  const QFileInfo file = SavedDocument("Recent.wlz");
  RecentItemMenu::AddItem(file);
  app.Event_Close();
  EXPECT_TRUE(app.IsQuitting());
  QFile prefs(config.PrefsFilePath());
  ASSERT_TRUE(prefs.open(QIODevice::ReadOnly));
  EXPECT_TRUE(prefs.readAll().contains(file.absoluteFilePath().toUtf8()));

  RecentItemMenu::ClearItems();
  Prefs::LoadPrefs();
  ASSERT_EQ(RecentItemMenu::Count(), 1);
  EXPECT_EQ(RecentItemMenu::GetFolderItem(0)->absoluteFilePath(), file.absoluteFilePath());
}

// Settings that cannot be kept at quit are not lost without a word: the user is told once, with
// the reason.
TEST_F(AppStartupTest, PreferencesThatCannotBeSavedAtQuitAreToldOnceWithTheReason) {
  Globals::gAppInited = true;
  ASSERT_TRUE(QDir().mkpath(config.PrefsFilePath()));
  app.Event_Close();
  EXPECT_TRUE(app.IsQuitting());
  ASSERT_EQ(dialogs.Questions().size(), 1u);
  EXPECT_EQ(dialogs.Questions()[0].Dialog.Message, "The preferences could not be saved.");
  EXPECT_TRUE(dialogs.Questions()[0].Dialog.Explanation.endsWith(": Is a directory"))
      << dialogs.Questions()[0].Dialog.Explanation.toStdString();
}

TEST_F(AppStartupTest, TheRevealWaitsForItsTimerAndShowsTheLastFileAskedFor) {
  app.Event_Open();
  RevealFileTimer* timer = app.GetRevealFileTimer();
  ASSERT_NE(timer, nullptr);
  app.RevealFileInFinder(QFileInfo("/tmp/first.png"));
  app.RevealFileInFinder(QFileInfo("/tmp/second.png"));
  EXPECT_TRUE(timer->isActive());
  EXPECT_TRUE(timer->isSingleShot());
  EXPECT_EQ(timer->interval(), 100);
  EXPECT_TRUE(desktop.RevealedFiles().isEmpty());
  timer->stop();
  timer->Event_Action();
  EXPECT_EQ(desktop.RevealedFiles(), QStringList({"/tmp/second.png"}));

  app.RevealFileInFinder(std::nullopt);
  timer->stop();
  timer->Event_Action();
  EXPECT_EQ(desktop.RevealedFiles().size(), 1);
}

}  // namespace
