#include "shell/AppLog.h"

#include "framework/AtomicFile.h"
#include "framework/Encodings.h"
#include "framework/Speaker.h"
#include "framework/SystemLog.h"

#include <QRegularExpression>

namespace {

// The one level the program logs at: its level 1003 counts from the system log's emergency
// level at 1000, which makes it the error level.
constexpr SystemLogLevel kLogLevel = SystemLogLevel::Error;

}  // namespace

QByteArray AppLog::LogFileLine(const QString& line) {
  static const QRegularExpression lineEnding(QStringLiteral("\r\n|\r|\n"));
  // Messages isolate the user's words in their own direction for the screen; Windows Latin-1
  // has no such marks, and they would stand in the log as stray "?".
  static const QRegularExpression directionIsolates(QStringLiteral("[\u2066-\u2069]"));
  QString withCrLf = line;
  withCrLf.remove(directionIsolates);
  withCrLf.replace(lineEnding, QStringLiteral("\r\n"));
  // Windows Latin-1 is what the tools of those who read the batch logs expect; a character it
  // lacks becomes "?".
  return Encodings::ToWindows1252(withCrLf) + "\r\n";
}

void AppLog::LogErrorsWarningsMessages(const QString& text) const {
  const QString line = mPuzzleIDForLog + QStringLiteral(": ") + text;
  if (mLogFile.isEmpty()) {
    SystemLog::Write(kLogLevel, line);
    return;
  }
  const QByteArray bytes = LogFileLine(line);
  // A line that could not be written completely counts as not appended: it must not vanish.
  const QString reason = AtomicFile::Append(mLogFile, bytes);
  if (reason.isEmpty()) return;
  Speech::Speak(QStringLiteral("Couldn't append to log file"));
  SystemLog::Write(kLogLevel, Encodings::FromWindows1252(bytes.chopped(2)) + QStringLiteral(" (not in the log file: %1)").arg(reason));
}
