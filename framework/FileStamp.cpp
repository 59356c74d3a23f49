/*
 * Turns stat results into stamps; path and descriptor lookups share Of, so both give equal stamps
 * for one unchanged file.
 */
#include "framework/FileStamp.h"

#include <QFile>

#include <sys/stat.h>

// Filled by position, so the values must keep the order of the struct's fields.
FileStamp FileStamp::Of(const struct stat& status) {
  return {quint64(status.st_dev), quint64(status.st_ino), qint64(status.st_mtim.tv_sec),
          qint64(status.st_mtim.tv_nsec), qint64(status.st_size)};
}

std::optional<FileStamp> FileStamp::OfPath(const QString& path) {
  struct stat status {};
  if (::stat(QFile::encodeName(path).constData(), &status) != 0) return std::nullopt;
  return Of(status);
}

// Still describes the opened file after another is renamed over its path.
std::optional<FileStamp> FileStamp::OfDescriptor(int descriptor) {
  struct stat status {};
  if (::fstat(descriptor, &status) != 0) return std::nullopt;
  return Of(status);
}
