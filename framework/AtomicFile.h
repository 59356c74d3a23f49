#pragma once
// Every file the program writes is written whole or not at all: under a short working name of
// its own in the target's folder, moved over the target only once every byte reached the disk.
// What a symbolic link at the target's name means depends on whose name it is (WriteTarget).
#include "framework/FileStamp.h"
#include "framework/Seam.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <optional>

struct stat;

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

// Whose name a file is written under, which decides what a symbolic link standing there means.
// Every writer names one; there is no default to fall back on.
enum class WriteTarget {
  // A file the user chose or keeps: a document (Save, Save As), an export's target (PDF, picture,
  // text, mask, a printed file), the preferences, the user dictionary. A link at the name, or a
  // chain of links, is the user's own: the file it leads to is written, in that file's folder and
  // with its permissions, and the link stays. A link that leads to no file yet gets one where it
  // points, when that folder is there; a link into a missing folder is refused.
  UsersFile,
  // A name the program makes inside a folder it writes: the web export's files, a batch's
  // results and logs. Whatever stands there, a link among them, is replaced, never written
  // through, so that a link planted in the folder cannot send the program's bytes elsewhere.
  ProgramsName,
};

class AtomicFile : public QIODevice {
  Q_OBJECT

 public:
  AtomicFile(const QString& path, WriteTarget target);
  // A file opened and never committed is discarded; the target stays as it was.
  ~AtomicFile() override;

  // For writing only. Also clears what writes of this program that were killed left in the
  // folder. A user's file that the user may not write is refused with the system's reason.
  bool open(OpenMode mode) override;
  // Puts the file in the target's place, keeping the permissions of a file that was there (and,
  // for a user's file, its owner and group). A user's file with other names, or one whose owner
  // or group the user cannot give a new file, is written into itself, a whole copy of its old
  // bytes kept beside it until the new ones are in. False when anything written, the last write
  // among them, did not reach the disk; then the target holds its old bytes and errorString is
  // the system's reason (with the place a link led to, when the file was written there).
  bool commit();

  // The file the caller read from the target: a file there that is not that one any more, which
  // another program put there or rewrote since, is not replaced, and commit fails with
  // kChangedOnDisk. Nothing there is no file to lose.
  void ExpectFile(const FileStamp& stamp) { mExpected = stamp; }
  // What the target is after a commit that succeeded, for a later ExpectFile.
  std::optional<FileStamp> Written() const { return mWritten; }
  // The reason of a commit that found another file, or other bytes, at the target.
  static QString ChangedOnDisk();

  // The whole copy of a file's earlier bytes that a write into the file itself keeps beside it
  // until the new bytes are in, when one stands there: the write was stopped part-way, and the
  // file at the path holds new bytes and old ones. Only a copy made by this user or the file's
  // owner counts. None when there is no such copy.
  static std::optional<QString> KeptCopyBeside(const QString& path);

  // Written front to back.
  bool isSequential() const override;
  // The name as given, a link's own name when it was followed.
  QString fileName() const { return mPath; }

  // Writes a whole file. Empty when written, else the system's reason.
  static QString Replace(const QString& path, WriteTarget target, const QByteArray& bytes);
  // Appends to a file the program keeps growing across runs in a folder it writes (a log): only
  // a regular file with no other name is continued; anything else at the name, a link or a second
  // name of a file elsewhere among them, is replaced by a new file holding the bytes. An append
  // that fails part-way is taken back, so the file keeps what it had. Empty when written, else
  // the system's reason.
  static QString Append(const QString& path, const QByteArray& bytes);

 protected:
  qint64 readData(char* data, qint64 maxSize) override;
  qint64 writeData(const char* data, qint64 count) override;

 private:
  // Sets the system's reason for the error, with more said after it; false.
  bool Fail(int error, const QString& more = QString());
  bool FailBecause(const QString& reason, const QString& more = QString());
  // The work of open and of commit, done where a stalled disk holds only the caller.
  bool MakeWorkingFile();
  bool PutInPlace();
  // Gives the working file the extended attributes of the file it replaces, its access control
  // list among them; false with errno set when one cannot be given.
  bool GiveAttributes();
  // A new file of the writer's own in the target's folder, held locked; -1 with errno set.
  int CreateWorkingFile(const char* suffix, QByteArray& name) const;
  // Gives the working file the owner and group of the file it replaces; false with errno set.
  bool GiveOwner(const struct stat& existing);
  // Writes what the working file holds into the target itself.
  bool WriteInPlace(const struct stat& existing);
  // The folder held open, as the system names it.
  QByteArray FolderPath() const;
  // What was gathered, written at the end of the file; false with errno set when it failed.
  bool WritePending();
  void Discard();

  QString mPath;
  WriteTarget mTarget;
  // Where the links at mPath led, when they were followed; else empty.
  QString mLinkedFile;
  QByteArray mTargetName;
  QByteArray mWorkingName;
  int mFolder = -1;
  int mDescriptor = -1;
  // The bytes written to the file so far, and those gathered for it.
  qint64 mSize = 0;
  QByteArray mPending;
  bool mFailed = false;
  std::optional<FileStamp> mExpected;
  std::optional<FileStamp> mWritten;
};
