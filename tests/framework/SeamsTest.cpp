// The platform seams whose real side a test can reach without side effects, and the stand-ins
// that other subsystems' tests rely on.
#include "framework/Desktop.h"
#include "framework/Dialogs.h"
#include "framework/Menus.h"
#include "framework/Speaker.h"
#include "framework/SystemLog.h"

#include <QDBusConnection>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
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
  // A waiting opener goes on only once it is released, as one that has started a program in the
  // foreground, and says when it has ended.
  explicit OpenerScript(int exitStatus, bool waits = false) {
    // Writes the script out in full before any test can start it. The arguments are saved first,
    // then comes the optional wait, then the "ended" mark and the exit, so a test can read the
    // arguments of an opener that is still held.
    QFile script(Path());
    EXPECT_TRUE(script.open(QIODevice::WriteOnly));
    const QString wait = waits ? QStringLiteral("while [ ! -e '%1' ]; do sleep 0.02; done\n").arg(Mark("released"))
                               : QString();
    // The three-part arg() fills %1 to %3 in one pass, so a percent sign in a path is not taken
    // for a place marker; the next arg() then fills %4. The %s belongs to printf and is left
    // alone.
    script.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1'\n%2: > '%3'\nexit %4\n")
                     .arg(ArgumentsPath(), wait, Mark("ended"))
                     .arg(exitStatus)
                     .toUtf8());
    // Closing flushes the text and ends the write access; Linux refuses to execute a file that is
    // still open for writing.
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }
  QString Path() const { return mFolder.filePath("opener"); }
  QString ArgumentsPath() const { return mFolder.filePath("arguments"); }
  // The script waits for the mark to exist, so opening it for writing, which creates it empty, is
  // enough.
  void Release() const { QFile(Mark("released")).open(QIODevice::WriteOnly); }
  bool Ended() const { return QFileInfo::exists(Mark("ended")); }
  // Empty until the script has written something, which is why tests poll this for a non-empty
  // list. Skipping empty parts drops the piece after the last newline; an empty argument would be
  // dropped too.
  QStringList Arguments() const {
    QFile file(ArgumentsPath());
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
  }

 private:
  QString Mark(const char* name) const { return mFolder.filePath(name); }

  // Each script has a folder of its own, so two openers in one test never mix their arguments or
  // marks. The folder is deleted with this object.
  QTemporaryDir mFolder;
};

// The openers are real programs: their answers come through the event loop.
constexpr int kOpenerWait = 10000;

// Gives the service two scripts, one for mail and one for the rest, and tells from the arguments
// each has saved which one ran. A space must not split the argument: the web address carries it as
// %20, the file arrives as a plain path with the space in it.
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
    // A script that never ran has no arguments file, which reads as an empty list.
    EXPECT_TRUE((c.mail ? opener : mailOpener).Arguments().isEmpty());
  }
}

// The first two cases share a script that exits with 4, the third names a program that does not
// exist. A web address is told as it is, a file by its path without the file scheme. U+2068 and
// U+2069 isolate the address, so its writing direction cannot disturb the sentence around it.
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
    // Declared after the service it refers to, so it is destroyed before it.
    Seam::StandIn<DesktopService> installed(service);
    Desktop::OpenUrl(c.url);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialogs.Questions().empty(); }, kOpenerWait));
    ASSERT_EQ(dialogs.Questions().size(), 1u);
    EXPECT_EQ(dialogs.Questions()[0].Dialog.Message, c.message);
  }
}

TEST(Desktop, AnOpenerIsToldWhenItFailsLateAndOneStillRunningAtQuitIsLeftToItself) {
  ScriptedDialogs dialogs;
  OpenerScript late(4, true);
  FreedesktopService service(late.Path());
  Seam::StandIn<DesktopService> installed(service);
  Desktop::OpenUrl(QUrl("https://example.org/late"));
  // The script saves its arguments before it waits, so seeing them proves that it has started and
  // is now held.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !late.Arguments().isEmpty(); }, kOpenerWait));
  EXPECT_TRUE(dialogs.Questions().empty()) << "nothing is told while the opener runs";
  late.Release();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !dialogs.Questions().empty(); }, kOpenerWait));
  EXPECT_EQ(dialogs.Questions()[0].Dialog.Message, "The desktop could not open \"\u2068https://example.org/late\u2069\".");

  // Quit, with the opener still running: the quit goes on at once, the opener is not stopped,
  // and its failure is told to nobody.
  OpenerScript lingering(4, true);
  FreedesktopService lingeringService(lingering.Path());
  Seam::StandIn<DesktopService> lingeringInstalled(lingeringService);
  Desktop::OpenUrl(QUrl("https://example.org/lingering"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !lingering.Arguments().isEmpty(); }, kOpenerWait));
  QMenu menu;
  Menus::AddQuitItem(&menu, "FileQuit", "Quit", QKeySequence())->trigger();
  lingering.Release();
  ASSERT_TRUE(QTest::qWaitFor([&] { return lingering.Ended(); }, kOpenerWait));
  // A request made after it is told as before, and alone.
  Desktop::OpenUrl(QUrl("https://example.org/after"));
  // The "released" mark is still there, so this run of the same script does not wait and goes
  // straight to its exit with 4.
  ASSERT_TRUE(QTest::qWaitFor([&] { return dialogs.Questions().size() > 1; }, kOpenerWait));
  // One question from the late opener and one from this request; a third would be the failure of
  // the opener left running at the quit.
  ASSERT_EQ(dialogs.Questions().size(), 2u);
  EXPECT_EQ(dialogs.Questions()[1].Dialog.Message, "The desktop could not open \"\u2068https://example.org/after\u2069\".");
}

// Runs the fallback twice: with status 0 the folder is opened and the round ends there, with
// status 3 the refusal must also reach the user.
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
    // The opener gets the folder that holds the file, not the file, which it would open instead of
    // showing.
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
  // The pair "\r\n" gives one space, not two, just as the single "\n" does.
  EXPECT_EQ(log.Entries()[0].Line, "first second third");
  EXPECT_EQ(log.Entries()[0].Level, SystemLogLevel::Error);
}

TEST(Speech, StandInHearsWhatWouldBeSpoken) {
  SilentSpeaker speaker;
  Speech::Speak("Tour Stopped");
  Speech::Speak("End of Tour", true);
  // The extra parentheses keep the macro from splitting its arguments at the comma inside the
  // braces.
  EXPECT_EQ(speaker.Spoken(), (QStringList{"Tour Stopped", "End of Tour"}));
  // Only the second call passes true, so one interruption is counted for two spoken texts.
  EXPECT_EQ(speaker.Interruptions(), 1);
}

}  // namespace
