#pragma once
// Every file the program writes is written whole or not at all: under a short working name of
// its own in the target's folder, moved over the target only once every byte reached the disk.
// Whatever stood at the target's name, a link among them, is replaced, never written through.
#include "framework/Seam.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>

// The one place where the bytes of a written file reach the system, so that a test can fill the
// disk up part-way.
class FileWriteService {
 public:
  virtual ~FileWriteService() = default;
  // As pwrite(2): how many bytes were written, or -1 with errno set.
  virtual qint64 Write(int descriptor, const char* bytes, qint64 count, qint64 offset) = 0;
};

template <>
FileWriteService& Seam::RealService<FileWriteService>();

// The test stand-in: a disk with room for so many more bytes, which then fails as a full one
// does, after writing what still fitted.
class DiskThatFillsUp : public FileWriteService {
 public:
  explicit DiskThatFillsUp(qint64 room) : mRoom(room) {}
  qint64 Write(int descriptor, const char* bytes, qint64 count, qint64 offset) override;

 private:
  qint64 mRoom;
  Seam::StandIn<FileWriteService> mInstalled{*this};
};

class AtomicFile : public QIODevice {
  Q_OBJECT

 public:
  explicit AtomicFile(const QString& path);
  // A file opened and never committed is discarded; the target stays as it was.
  ~AtomicFile() override;

  // For writing only. Also clears what writes of this program that were killed left in the
  // folder.
  bool open(OpenMode mode) override;
  // Puts the file in the target's place, keeping the permissions of a file that was there.
  // False when anything written, the last write among them, did not reach the disk; then the
  // target is untouched and errorString is the system's reason.
  bool commit();

  // Written front to back.
  bool isSequential() const override;
  QString fileName() const { return mPath; }

  // Writes a whole file. Empty when written, else the system's reason.
  static QString Replace(const QString& path, const QByteArray& bytes);
  // Appends to a file that grows across runs (a log): only a regular file is continued, anything
  // else at the name, a link among them, is replaced by a new file holding the bytes. An append
  // that fails part-way is taken back, so the file keeps what it had. Empty when written, else
  // the system's reason.
  static QString Append(const QString& path, const QByteArray& bytes);

 protected:
  qint64 readData(char* data, qint64 maxSize) override;
  qint64 writeData(const char* data, qint64 count) override;

 private:
  bool Fail(int error);
  // What was gathered, written at the end of the file; false with errno set when it failed.
  bool WritePending();
  void Discard();

  QString mPath;
  QByteArray mTargetName;
  QByteArray mWorkingName;
  int mFolder = -1;
  int mDescriptor = -1;
  // The bytes written to the file so far, and those gathered for it.
  qint64 mSize = 0;
  QByteArray mPending;
  bool mFailed = false;
};
