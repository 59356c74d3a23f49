/*
 * Checks what becomes of an exception that no other code caught. The application turns it into a
 * report holding a code and the exception's own text, then shows the report in a dialog or, in
 * logging mode, writes it to a log. The tests reach that handler through an event handler that
 * throws, through the application directly and through a window, and read the outcome from the
 * fixture's scripted dialogs, a log file or the recorded system log.
 */
#include "AppFixture.h"

#include <QFile>
#include <QTemporaryDir>

#include <stdexcept>

namespace {

// Raises its exception when it gets an event, as a faulty handler would.
class FaultyObject : public QObject {
 public:
  bool event(QEvent* event) override {
    if (event->type() == QEvent::User) throw std::out_of_range("index 12 of 3");
    return QObject::event(event);
  }
};

class AppErrorsTest : public AppFixture {};

TEST_F(AppErrorsTest, AnExceptionReachingTheEventLoopIsReportedInTheErrorBoxAndTheProgramGoesOn) {
  FaultyObject faulty;
  QEvent event(QEvent::User);
  // FaultyObject::event never returns here, so the false comes from whoever caught the exception:
  // the event counts as not handled.
  EXPECT_FALSE(QCoreApplication::sendEvent(&faulty, &event));
  ASSERT_EQ(dialogs.Questions().size(), 1u);
  const MessageDialog& box = dialogs.Questions()[0].Dialog;
  EXPECT_TRUE(box.Message.contains("APP-UHE-BOUNDS")) << box.Message.toStdString();
  EXPECT_TRUE(box.Message.contains("- std::out_of_range: index 12 of 3"));
  EXPECT_EQ(box.AlternateCaption, "Report Error");
}

TEST_F(AppErrorsTest, InLoggingModeTheReportGoesToTheLogAndNoBoxWaits) {
  QTemporaryDir folder;
  const QString logFile = folder.filePath("run.log");
  app.Log().mLogFile = logFile;
  app.Log().mPuzzleIDForLog = "17";
  app.HandleException(std::make_exception_ptr(std::bad_alloc()));
  // The request to quit is no error: nothing is logged for it.
  app.HandleException(std::make_exception_ptr(Prefs::QuitRequested()));
  EXPECT_TRUE(dialogs.Questions().empty());
  QFile log(logFile);
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  const QByteArray text = log.readAll();
  EXPECT_TRUE(text.startsWith("17: Internal Error: Please send an email to ")) << text.toStdString();
  EXPECT_TRUE(text.contains("APP-UHE-MEM\r\n\r\n- std::bad_alloc")) << text.toStdString();
  // The bad_alloc report holds the heading once, so a count of 1 shows that the quit request added
  // no second report.
  EXPECT_EQ(text.count("Internal Error"), 1);
}

TEST_F(AppErrorsTest, AWindowThatLogsItsWarningsPutsTheApplicationInLoggingMode) {
  MainWindow& window = NewWindow();
  EXPECT_FALSE(app.IsLoggingMode());
  window.SetLogErrorsWarningsMessages(true);
  EXPECT_TRUE(app.IsLoggingMode());
  window.HandleException(std::make_exception_ptr(std::runtime_error("while drawing")));
  EXPECT_TRUE(dialogs.Questions().empty());
  ASSERT_EQ(systemLog.Entries().size(), 1u);
  // No puzzle ID is set here, so nothing stands before the colon, where the test above gets "17:
  // ".
  EXPECT_TRUE(systemLog.Entries()[0].Line.startsWith(": Internal Error: "));
  EXPECT_TRUE(systemLog.Entries()[0].Line.contains("APP-UHE-UNK"));

  // With the window's switch off again, the same exception brings up a question instead of a log
  // line.
  window.SetLogErrorsWarningsMessages(false);
  window.HandleException(std::make_exception_ptr(std::runtime_error("while drawing")));
  EXPECT_EQ(dialogs.Questions().size(), 1u);
}

}  // namespace
