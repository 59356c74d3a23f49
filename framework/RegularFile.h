#pragma once
// Reading the files the program reads on its own (preferences, the user dictionary, language
// sets, word lists): only a regular file is read. A pipe at such a name would hold the program
// before its first window, a device would never end; they are passed over with a line in the
// system log.
#include "framework/Seam.h"

#include <QByteArray>
#include <QString>

#include <limits>
#include <optional>

// The one place where the bytes of a document read reach the program, so that a test can
// stand in a disk that stalls.
class FileReadService {
 public:
  virtual ~FileReadService() = default;
  // As pread(2): how many bytes were read, 0 at the end, or -1 with errno set.
  virtual qint64 Read(int descriptor, char* bytes, qint64 count, qint64 offset) = 0;
};

template <>
FileReadService& Seam::RealService<FileReadService>();

namespace RegularFile {

// The whole file; none when nothing is there, or else when it is no regular file, has more than
// largestBytes or cannot be read: these are logged, and whyNot (when given) says why.
std::optional<QByteArray> Read(const QString& path, QString* whyNot = nullptr,
                               qint64 largestBytes = std::numeric_limits<qint64>::max());

// Every byte of an open file from its first; the system's errno when a read fails, else 0.
int ReadAll(int descriptor, QByteArray& bytes);

}  // namespace RegularFile
