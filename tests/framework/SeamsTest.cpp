// The platform seams whose real side a test can reach without side effects, and the stand-ins
// that other subsystems' tests rely on.
#include "framework/Desktop.h"
#include "framework/Speaker.h"
#include "framework/SystemLog.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDesktopServices>
#include <QDir>
#include <QObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <vector>

namespace {

// Receives what QDesktopServices would hand to the desktop for "file" and "https" URLs.
class UrlCatcher : public QObject {
  Q_OBJECT
 public:
  UrlCatcher() {
    QDesktopServices::setUrlHandler("file", this, "Catch");
    QDesktopServices::setUrlHandler("https", this, "Catch");
  }
  ~UrlCatcher() override {
    QDesktopServices::unsetUrlHandler("file");
    QDesktopServices::unsetUrlHandler("https");
  }
  std::vector<QUrl> caught;

 public slots:
  void Catch(const QUrl& url) { caught.push_back(url); }
};

TEST(Desktop, OpensFilesAndAddressesThroughTheDesktopServices) {
  UrlCatcher catcher;
  EXPECT_TRUE(Desktop::OpenUrl(QUrl("https://example.org/help")));
  EXPECT_TRUE(Desktop::OpenFile("/tmp/a puzzle.wlz"));
  ASSERT_EQ(catcher.caught.size(), 2u);
  EXPECT_EQ(catcher.caught[0], QUrl("https://example.org/help"));
  EXPECT_EQ(catcher.caught[1], QUrl::fromLocalFile("/tmp/a puzzle.wlz"));
}

TEST(Desktop, RevealOpensTheFolderWhenNoFileManagerAnswers) {
  // Without a session bus (as on a build machine) the D-Bus request cannot be made.
  if (QDBusConnection::sessionBus().isConnected()) GTEST_SKIP() << "a session bus is present";
  UrlCatcher catcher;
  QTemporaryDir folder;
  const QString file = QDir(folder.path()).filePath("Puzzle.pdf");
  Desktop::RevealInFileManager(file);
  for (int i = 0; i < 100 && catcher.caught.empty(); ++i) QCoreApplication::processEvents();
  ASSERT_EQ(catcher.caught.size(), 1u);
  EXPECT_EQ(catcher.caught[0], QUrl::fromLocalFile(folder.path()));
}

TEST(Desktop, StandInRecordsWithoutOpening) {
  UrlCatcher catcher;
  RecordingDesktop desktop;
  desktop.SetOpenSucceeds(false);
  EXPECT_FALSE(Desktop::OpenFile("/tmp/x.html"));
  Desktop::RevealInFileManager("/tmp/x.html");
  EXPECT_TRUE(catcher.caught.empty());
  ASSERT_EQ(desktop.OpenedUrls().size(), 1u);
  EXPECT_EQ(desktop.OpenedUrls()[0], QUrl::fromLocalFile("/tmp/x.html"));
  EXPECT_EQ(desktop.RevealedFiles(), QStringList{"/tmp/x.html"});
}

TEST(SystemLog, OneCallIsOneLine) {
  RecordingSystemLog log;
  SystemLog::Write(SystemLogLevel::Error, "first\r\nsecond\nthird");
  ASSERT_EQ(log.Entries().size(), 1u);
  EXPECT_EQ(log.Entries()[0].Line, "first second third");
  EXPECT_EQ(log.Entries()[0].Level, SystemLogLevel::Error);
}

TEST(Speech, StandInHearsWhatWouldBeSpoken) {
  SilentSpeaker speaker;
  Speech::Speak("Tour Stopped");
  Speech::Speak("End of Tour", true);
  EXPECT_EQ(speaker.Spoken(), (QStringList{"Tour Stopped", "End of Tour"}));
  EXPECT_EQ(speaker.Interruptions(), 1);
}

}  // namespace

#include "SeamsTest.moc"
