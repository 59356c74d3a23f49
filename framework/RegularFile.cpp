/*
 * Reads whole files into memory in chunks, trying again when a signal interrupts a read. By path,
 * the type and size are checked before the first byte is taken, and a refusal goes to the log and
 * the caller; by open descriptor, the bytes come through the replaceable read service and a
 * failure is returned as its errno.
 */
#include "framework/RegularFile.h"

#include "framework/SystemLog.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace RegularFile {

namespace {

std::optional<QByteArray> PassOver(const QString& path, const QString& why, QString* whyNot) {
  if (whyNot) *whyNot = why;
  SystemLog::Write(SystemLogLevel::Warning, QStringLiteral("The file \"%1\" is not read: %2").arg(path, why));
  return std::nullopt;
}

QString Reason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

class RealFileReads : public FileReadService {
 public:
  qint64 Read(int descriptor, char* bytes, qint64 count, qint64 offset) override {
    return ::pread(descriptor, bytes, size_t(count), off_t(offset));
  }
};

}  // namespace

std::optional<QByteArray> Read(const QString& path, QString* whyNot, qint64 largestBytes) {
  // Opened without waiting, so that a pipe with no writer cannot hold the program here.
  const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  // A missing file is an ordinary case: nothing is logged and whyNot stays as it was.
  if (descriptor < 0 && errno == ENOENT) return std::nullopt;
  if (descriptor < 0) return PassOver(path, Reason(errno), whyNot);
  struct stat opened {};
  std::optional<QByteArray> bytes;
  QString why;
  // Asked of the descriptor, not the path, so the answer is about the file that was opened.
  if (::fstat(descriptor, &opened) != 0) {
    why = Reason(errno);
  } else if (!S_ISREG(opened.st_mode)) {
    why = QStringLiteral("it is no regular file");
  } else if (opened.st_size > largestBytes) {
    why = QStringLiteral("it has more than %1 bytes").arg(largestBytes);
  } else {
    // An empty file thus gives an empty array, not none.
    bytes.emplace();
    bytes->reserve(qsizetype(std::min<qint64>(opened.st_size, 1 << 24)));
    char chunk[65536];
    for (;;) {
      const ssize_t count = ::read(descriptor, chunk, sizeof chunk);
      if (count < 0 && errno == EINTR) continue;
      if (count < 0) why = Reason(errno);
      if (count <= 0) break;
      // The file can grow after its size was checked, so the limit is held here too.
      if (bytes->size() + count > largestBytes) {
        why = QStringLiteral("it has more than %1 bytes").arg(largestBytes);
        break;
      }
      bytes->append(chunk, qsizetype(count));
    }
  }
  ::close(descriptor);
  // A read that failed midway gives none, not the part already read.
  if (!why.isEmpty()) return PassOver(path, why, whyNot);
  return bytes;
}

int ReadAll(int descriptor, QByteArray& bytes) {
  FileReadService& reads = Seam::Current<FileReadService>();
  bytes.clear();
  char chunk[65536];
  for (;;) {
    // The size so far is the offset, so reading starts at byte 0 wherever the descriptor's own
    // position stands.
    const qint64 count = reads.Read(descriptor, chunk, qint64(sizeof chunk), qint64(bytes.size()));
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return errno;
    if (count == 0) return 0;
    bytes.append(chunk, qsizetype(count));
  }
}

}  // namespace RegularFile

template <>
FileReadService& Seam::RealService<FileReadService>() {
  static RegularFile::RealFileReads real;
  return real;
}
