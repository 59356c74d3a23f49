#pragma once
// What a file was when the program read or wrote it. The same name may come to hold another file
// (another program's save renamed over it) or other bytes (a rewrite in place); either shows as
// a different stamp.
#include <QString>

#include <optional>

struct stat;

struct FileStamp {
  quint64 device = 0;
  quint64 inode = 0;
  qint64 modifiedSeconds = 0;
  qint64 modifiedNanoseconds = 0;
  qint64 size = 0;

  static FileStamp Of(const struct stat& status);
  // The file at the path, links followed; none when nothing is there or it cannot be asked.
  static std::optional<FileStamp> OfPath(const QString& path);
  // The file open at the descriptor; none when it cannot be asked.
  static std::optional<FileStamp> OfDescriptor(int descriptor);

  friend bool operator==(const FileStamp&, const FileStamp&) = default;
};
