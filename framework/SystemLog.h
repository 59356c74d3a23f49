#pragma once
// The system log (syslog), with a recording stand-in for tests.
#include "framework/Seam.h"

#include <QString>

#include <vector>

enum class SystemLogLevel { Emergency, Alert, Critical, Error, Warning, Notice, Information, Debug };

class SystemLogService {
 public:
  virtual ~SystemLogService() = default;
  virtual void Write(SystemLogLevel level, const QString& line) = 0;
};

template <>
SystemLogService& Seam::RealService<SystemLogService>();

namespace SystemLog {

// Writes one line under the program's name; line breaks inside it are written as blanks, so
// that one call is one entry.
void Write(SystemLogLevel level, const QString& line);

}  // namespace SystemLog

// The real service: syslog(3) with the identity "wordloom".
class SyslogService : public SystemLogService {
 public:
  void Write(SystemLogLevel level, const QString& line) override;
};

// The test stand-in, installed while it exists.
class RecordingSystemLog : public SystemLogService {
 public:
  struct Entry {
    SystemLogLevel Level;
    QString Line;
  };
  void Write(SystemLogLevel level, const QString& line) override { mEntries.push_back({level, line}); }
  const std::vector<Entry>& Entries() const { return mEntries; }

 private:
  std::vector<Entry> mEntries;
  Seam::StandIn<SystemLogService> mInstalled{*this};
};
