#pragma once
// The program's one channel for unattended messages: warnings of batch runs and of document
// windows in logging mode go here instead of into dialogs.
#include <QByteArray>
#include <QString>

class AppLog {
 public:
  // The log file's path; empty means there is none and the system log is used.
  QString mLogFile;
  // The puzzle being processed, written in front of every line.
  QString mPuzzleIDForLog;

  // Writes "<puzzle id>: <text>" as one line: appended to the log file, which keeps every
  // earlier line (a link or anything else but a file at its name is replaced by a new log), or
  // to the system log when there is no log file. A log file that cannot be written is
  // announced aloud ("Couldn't append to log file") and the line goes to the system log
  // instead, with the system's reason.
  void LogErrorsWarningsMessages(const QString& text) const;

  // The bytes one call appends to a log file: the line in Windows Latin-1 (code page 1252,
  // "?" for a character it lacks), every line ending inside it (CR, LF or CR LF) made CR LF,
  // and a closing CR LF.
  static QByteArray LogFileLine(const QString& line);
};
