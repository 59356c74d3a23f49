// The platform seams whose real side a test can reach without side effects, and the stand-ins
// that other subsystems' tests rely on.
#include "framework/Desktop.h"
#include "framework/Dialogs.h"
#include "framework/Speaker.h"
#include "framework/SystemLog.h"

#include <QDBusConnection>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

// A stand-in for the desktop's opener command: it writes its arguments, one a line, next to
// itself and ends with the given status.
class OpenerScript {
 public:
  explicit OpenerScript(int exitStatus) {
    QFile script(Path());
    EXPECT_TRUE(script.open(QIODevice::WriteOnly));
    script.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1'\nexit %2\n")
                     .arg(ArgumentsPath())
                     .arg(exitStatus)
                     .toUtf8());
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }
  QString Path() const { return mFolder.filePath("opener"); }
  QString ArgumentsPath() const { return mFolder.filePath("arguments"); }
  QStringList Arguments() const {
    QFile file(ArgumentsPath());
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
  }

 private:
  QTemporaryDir mFolder;
};

// The openers are real programs: their answers come through the event loop.
constexpr int kOpenerWait = 10000;

TEST(Desktop, AddressesFilesAndMailGoToTheirOpenersAsOneArgument) {
  const struct {
    const char* name;
    QUrl url;
    bool mail;
    QString argument;
  } cases[] = {
      {"a web page", QUrl("https://example.org/help?topic=a b"), false,
       "https://example.org/help?topic=a%20b"},
      {"a file with a space in its path", QUrl::fromLocalFile("/tmp/a puzzle.wlz"), false,
       "/tmp/a puzzle.wlz"},
      {"a mail link", QUrl("mailto:help@example.org?subject=Error"), true,
       "mailto:help@example.org?subject=Error"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OpenerScript opener(0);
    OpenerScript mailOpener(0);
    FreedesktopService service(opener.Path(), mailOpener.Path());
    std::optional<bool> opened;
    service.OpenUrl(c.url, [&](bool result) { opened = result; });
    EXPECT_FALSE(opened.has_value());  // the answer never comes inside the request
    ASSERT_TRUE(QTest::qWaitFor([&] { return opened.has_value(); }, kOpenerWait));
    EXPECT_TRUE(*opened);
    EXPECT_EQ((c.mail ? mailOpener : opener).Arguments(), QStringList{c.argument});
    EXPECT_TRUE((c.mail ? opener : mailOpener).Arguments().isEmpty());
  }
}

TEST(Desktop, WhatAFailingOrMissingOpenerCouldNotOpenIsToldWithItsAddressOrPath) {
  OpenerScript failing(4);
  const struct {
    const char* name;
    QString opener;
    QUrl url;
    QString message;
  } cases[] = {
      {"a browser that does not start", failing.Path(), QUrl("https://example.org/help"),
       "The desktop could not open \"\u2068https://example.org/help\u2069\"."},
      {"a file without a program for it", failing.Path(), QUrl::fromLocalFile("/tmp/Web Preview/index.html"),
       "The desktop could not open \"\u2068/tmp/Web Preview/index.html\u2069\"."},
      {"no opener on the system", "/nonexistent/opener", QUrl("https://example.org/help"),
       "The desktop could not open \"\u2068https://example.org/help\u2069\"."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedDialogs dialogs;
    FreedesktopService service(c.opener, c.opener);
    Seam::StandIn<DesktopService> installed(service);
    Desktop::OpenUrl(c.url);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialogs.Questions().empty(); }, kOpenerWait));
    ASSERT_EQ(dialogs.Questions().size(), 1u);
    EXPECT_EQ(dialogs.Questions()[0].Dialog.Message, c.message);
  }
}

TEST(Desktop, RevealOpensTheFolderWhenNoFileManagerAnswersAndTellsWhenThatFailsToo) {
  // Without a session bus (as on a build machine) the D-Bus request cannot be made.
  if (QDBusConnection::sessionBus().isConnected()) GTEST_SKIP() << "a session bus is present";
  QTemporaryDir folder;
  const QString file = QDir(folder.path()).filePath("Puzzle.pdf");
  for (const int exitStatus : {0, 3}) {
    SCOPED_TRACE(exitStatus);
    ScriptedDialogs dialogs;
    OpenerScript opener(exitStatus);
    FreedesktopService service(opener.Path());
    Seam::StandIn<DesktopService> installed(service);
    Desktop::RevealInFileManager(file);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !opener.Arguments().isEmpty(); }, kOpenerWait));
    EXPECT_EQ(opener.Arguments(), QStringList{folder.path()});
    if (exitStatus == 0) continue;
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialogs.Questions().empty(); }, kOpenerWait));
    EXPECT_EQ(dialogs.Questions()[0].Dialog.Message, "The desktop could not open \"\u2068" + folder.path() + "\u2069\".");
  }
}

TEST(Desktop, StandInRecordsWithoutOpeningAndTellsWhatItRefused) {
  const struct {
    const char* name;
    std::function<void()> open;
    QUrl url;
    QString message;
  } cases[] = {
      {"a web page", [] { Desktop::OpenUrl(QUrl("https://example.org/help")); },
       QUrl("https://example.org/help"), "The desktop could not open \"\u2068https://example.org/help\u2069\"."},
      {"a file", [] { Desktop::OpenFile("/tmp/Web Preview/index.html"); },
       QUrl::fromLocalFile("/tmp/Web Preview/index.html"),
       "The desktop could not open \"\u2068/tmp/Web Preview/index.html\u2069\"."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedDialogs dialogs;
    RecordingDesktop desktop;
    desktop.SetOpenSucceeds(false);
    c.open();
    ASSERT_EQ(desktop.OpenedUrls().size(), 1u);
    EXPECT_EQ(desktop.OpenedUrls()[0], c.url);
    ASSERT_EQ(dialogs.Questions().size(), 1u);
    EXPECT_EQ(dialogs.Questions()[0].Dialog.Message, c.message);
  }
  ScriptedDialogs dialogs;
  RecordingDesktop desktop;
  Desktop::OpenFile("/tmp/x.html");
  Desktop::RevealInFileManager("/tmp/x.html");
  EXPECT_TRUE(dialogs.Questions().empty());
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
