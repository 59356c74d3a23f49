// The platform seams whose real side a test can reach without side effects, and the stand-ins
// that other subsystems' tests rely on.
#include "framework/Desktop.h"
#include "framework/Dialogs.h"
#include "framework/Speaker.h"
#include "framework/SystemLog.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDesktopServices>
#include <QDir>
#include <QObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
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

TEST(Desktop, WhatTheDesktopCannotOpenIsToldWithItsAddressOrPath) {
  const struct {
    const char* name;
    std::function<void()> open;
    QString message;
  } cases[] = {
      {"a web page without a browser", [] { Desktop::OpenUrl(QUrl("https://example.org/help")); },
       "The desktop could not open \"https://example.org/help\"."},
      {"a file without a program for it", [] { Desktop::OpenFile("/tmp/Web Preview/index.html"); },
       "The desktop could not open \"/tmp/Web Preview/index.html\"."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedDialogs dialogs;
    RecordingDesktop desktop;
    desktop.SetOpenSucceeds(false);
    c.open();
    ASSERT_EQ(dialogs.Questions().size(), 1u);
    EXPECT_EQ(dialogs.Questions()[0].Dialog.Message, c.message);
  }
}

TEST(Desktop, AFolderThatCannotBeShownEitherIsTold) {
  if (QDBusConnection::sessionBus().isConnected()) GTEST_SKIP() << "a session bus is present";
  // No handler for file URLs: the offscreen desktop opens nothing.
  ScriptedDialogs dialogs;
  QTemporaryDir folder;
  Desktop::RevealInFileManager(QDir(folder.path()).filePath("Puzzle.pdf"));
  ASSERT_EQ(dialogs.Questions().size(), 1u);
  EXPECT_EQ(dialogs.Questions()[0].Dialog.Message, "The desktop could not open \"" + folder.path() + "\".");
}

TEST(Desktop, StandInRecordsWithoutOpening) {
  UrlCatcher catcher;
  ScriptedDialogs dialogs;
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
