/*
 * Flattens a text to one line and hands it to the current log service, whose real form passes it
 * to syslog as UTF-8.
 */
#include "framework/SystemLog.h"

#include <syslog.h>

namespace {

int SyslogPriority(SystemLogLevel level) {
  switch (level) {
    case SystemLogLevel::Emergency: return LOG_EMERG;
    case SystemLogLevel::Alert: return LOG_ALERT;
    case SystemLogLevel::Critical: return LOG_CRIT;
    case SystemLogLevel::Error: return LOG_ERR;
    case SystemLogLevel::Warning: return LOG_WARNING;
    case SystemLogLevel::Notice: return LOG_NOTICE;
    case SystemLogLevel::Information: return LOG_INFO;
    case SystemLogLevel::Debug: return LOG_DEBUG;
  }
  // Reached only by a value outside the enumeration.
  return LOG_ERR;
}

}  // namespace

void SyslogService::Write(SystemLogLevel level, const QString& line) {
  // The static's initialiser runs once, so openlog comes before the first entry and is not
  // repeated.
  static const bool opened = [] {
    openlog("wordloom", LOG_PID, LOG_USER);
    return true;
  }();
  (void)opened;
  // Passed as an argument, so that a "%" in the line is not read as a format.
  syslog(SyslogPriority(level), "%s", line.toUtf8().constData());
}

template <>
SystemLogService& Seam::RealService<SystemLogService>() {
  static SyslogService service;
  return service;
}

namespace SystemLog {

void Write(SystemLogLevel level, const QString& line) {
  QString oneLine = line;
  // Pairs go first; otherwise "\r\n" would leave two blanks.
  oneLine.replace(QLatin1String("\r\n"), QLatin1String(" "));
  oneLine.replace(QLatin1Char('\r'), QLatin1Char(' '));
  oneLine.replace(QLatin1Char('\n'), QLatin1Char(' '));
  Seam::Current<SystemLogService>().Write(level, oneLine);
}

}  // namespace SystemLog
