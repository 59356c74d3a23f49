#include "framework/AtomicFile.h"

#include "framework/SystemThread.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace {

// ".wordloom-", ten small letters or digits, ".tmp": a name no user gives a file, the same short
// length whatever the target's name, so it fits every file system's limit.
constexpr char kWorkingPrefix[] = ".wordloom-";
constexpr char kWorkingSuffix[] = ".tmp";
// The copy of a file's old bytes kept beside it while new ones are written into the file itself.
// A write killed part-way leaves it for the user, so the next write does not clear it away.
// Its ten letters come from the file's identity, so that an open of the file finds it.
constexpr char kKeptCopySuffix[] = ".old";
// The access control list, the one attribute a file without it must not get from its folder's
// default.
constexpr char kAccessList[] = "system.posix_acl_access";
constexpr char kWorkingLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
constexpr int kWorkingRandomLetters = 10;
// Small writes (a document's lines) are gathered into writes of this size.
constexpr qsizetype kPendingBytes = 64 * 1024;
// The longest chain of links followed: the system's own limit.
constexpr int kMostLinks = 40;

class RealFileWrites : public FileWriteService {
 public:
  qint64 Write(int descriptor, const char* bytes, qint64 count, qint64 offset) override {
    return ::pwrite(descriptor, bytes, size_t(count), off_t(offset));
  }
};

QString Reason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

bool IsWorkingName(const QByteArray& name) {
  const qsizetype length = qsizetype(std::strlen(kWorkingPrefix)) + kWorkingRandomLetters + qsizetype(std::strlen(kWorkingSuffix));
  if (name.size() != length || !name.startsWith(kWorkingPrefix) || !name.endsWith(kWorkingSuffix)) return false;
  const QByteArray letters = name.mid(qsizetype(std::strlen(kWorkingPrefix)), kWorkingRandomLetters);
  return std::all_of(letters.begin(), letters.end(), [](char c) { return std::strchr(kWorkingLetters, c) != nullptr; });
}

QByteArray NewWorkingName(const char* suffix = kWorkingSuffix) {
  QByteArray letters(kWorkingRandomLetters, Qt::Uninitialized);
  for (char& letter : letters) letter = kWorkingLetters[QRandomGenerator::global()->bounded(int(sizeof kWorkingLetters - 1))];
  return kWorkingPrefix + letters + suffix;
}

// The name of the kept copy of the file with this identity.
QByteArray KeptCopyName(const struct stat& file) {
  quint64 mixed = quint64(file.st_ino) * 0x9E3779B97F4A7C15ull ^ quint64(file.st_dev);
  mixed = (mixed ^ (mixed >> 30)) * 0xBF58476D1CE4E5B9ull;
  mixed = (mixed ^ (mixed >> 27)) * 0x94D049BB133111EBull;
  mixed ^= mixed >> 31;
  QByteArray letters(kWorkingRandomLetters, Qt::Uninitialized);
  for (char& letter : letters) {
    letter = kWorkingLetters[mixed % (sizeof kWorkingLetters - 1)];
    mixed /= sizeof kWorkingLetters - 1;
  }
  return kWorkingPrefix + letters + kKeptCopySuffix;
}

// The kept copy of the file of this identity, open, when one stands in the folder; else -1.
// A copy someone else planted in a folder shared with others is no copy of this file's.
int OpenKeptCopy(int folder, const struct stat& file) {
  const int kept = ::openat(folder, KeptCopyName(file).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (kept < 0) return -1;
  struct stat status {};
  if (::fstat(kept, &status) == 0 && S_ISREG(status.st_mode) &&
      (status.st_uid == ::geteuid() || status.st_uid == file.st_uid))
    return kept;
  ::close(kept);
  return -1;
}

// The names of a file's extended attributes, each ended by a zero byte; false with errno set.
bool AttributeNames(const QByteArray& path, QByteArray& names) {
  for (;;) {
    const ssize_t length = ::llistxattr(path.constData(), nullptr, 0);
    if (length < 0 && (errno == ENOTSUP || errno == EOPNOTSUPP)) {
      names.clear();
      return true;
    }
    if (length < 0) return false;
    names.resize(length);
    const ssize_t listed = ::llistxattr(path.constData(), names.data(), size_t(names.size()));
    if (listed >= 0) {
      names.resize(listed);
      return true;
    }
    if (errno != ERANGE) return false;  // more were added meanwhile: asked again
  }
}

// One attribute's value; false with errno set.
template <typename Get>
bool AttributeValue(Get get, QByteArray& value) {
  for (;;) {
    const ssize_t length = get(nullptr, 0);
    if (length < 0) return false;
    value.resize(length);
    const ssize_t read = get(value.data(), size_t(value.size()));
    if (read >= 0) {
      value.resize(read);
      return true;
    }
    if (errno != ERANGE) return false;
  }
}

// All the bytes at the offset, or false with errno set.
bool WriteAll(FileWriteService& writes, int descriptor, const char* bytes, qint64 count, qint64 offset) {
  while (count > 0) {
    const qint64 written = writes.Write(descriptor, bytes, count, offset);
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return false;
    bytes += written;
    count -= written;
    offset += written;
  }
  return true;
}

bool WriteAll(int descriptor, const char* bytes, qint64 count, qint64 offset) {
  return WriteAll(Seam::Current<FileWriteService>(), descriptor, bytes, count, offset);
}

// The first count bytes of one file written over the start of another, which is then cut to
// that length and synchronised. False with errno set.
bool CopyInto(FileWriteService& writes, int from, int to, qint64 count) {
  QByteArray buffer(kPendingBytes, Qt::Uninitialized);
  for (qint64 done = 0; done < count;) {
    const ssize_t read = ::pread(from, buffer.data(), size_t(std::min<qint64>(buffer.size(), count - done)), off_t(done));
    if (read < 0 && errno == EINTR) continue;
    if (read < 0) return false;
    if (read == 0) {
      errno = EIO;  // the file is shorter than it was a moment ago
      return false;
    }
    if (!WriteAll(writes, to, buffer.constData(), read, done)) return false;
    done += read;
  }
  return ::ftruncate(to, off_t(count)) == 0 && (::fsync(to) == 0 || errno == EINVAL);
}

// The permissions the system gives a file made fresh: all but those the process's mask takes
// away. Read from the system's account of the process, since umask(2) can only be asked by
// changing the mask, for a moment, under the other threads too.
mode_t NewFileMode() {
  mode_t mask = 022;
  QFile status(QStringLiteral("/proc/self/status"));
  if (status.open(QIODevice::ReadOnly)) {
    for (const QByteArray& line : status.readAll().split('\n')) {
      if (!line.startsWith("Umask:")) continue;
      bool read = false;
      const uint value = line.mid(6).trimmed().toUInt(&read, 8);
      if (read) mask = mode_t(value);
      break;
    }
  }
  return 0666 & ~mask;
}

// Follows the links at an absolute path to the name where they end: one that is no link, or
// that names nothing yet. A relative link is read from its own folder, as the system reads it;
// the path is not tidied, since ".." after a linked folder is not the folder before it. False
// with errno set when the chain does not end or ends at a folder.
bool FollowLinks(QByteArray& path) {
  for (int links = 0;; ++links) {
    struct stat named {};
    // Nothing there yet, or a folder on the way that cannot be searched: opening the folder
    // tells which.
    if (::lstat(path.constData(), &named) != 0 || !S_ISLNK(named.st_mode)) break;
    if (links == kMostLinks) {
      errno = ELOOP;
      return false;
    }
    QByteArray target(PATH_MAX, Qt::Uninitialized);
    const ssize_t length = ::readlink(path.constData(), target.data(), size_t(target.size()));
    if (length < 0) return false;
    if (length == target.size()) {
      errno = ENAMETOOLONG;
      return false;
    }
    target.resize(length);
    path = target.startsWith('/') ? target : path.left(path.lastIndexOf('/') + 1) + target;
  }
  const QByteArray name = path.mid(path.lastIndexOf('/') + 1);
  if (name.isEmpty() || name == "." || name == "..") {
    errno = EISDIR;
    return false;
  }
  return true;
}

// What killed writes of this program left in the folder: working files by their name, ours by
// their owner, and held by no writer, as a writer keeps its working file locked until it is
// in place. The lock also tells a live writer's file from a dead one's on another machine
// that shares the folder.
void RemoveLeftovers(int folder) {
  // Listed through the folder held open, not by its path: the path of a folder reached through
  // links may hold "..", which a tidied path would take the wrong way.
  const int listed = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listed < 0) return;
  DIR* entries = ::fdopendir(listed);
  if (!entries) {
    ::close(listed);
    return;
  }
  while (const dirent* entry = ::readdir(entries)) {
    const QByteArray name(entry->d_name);
    if (!IsWorkingName(name)) continue;
    const int leftover = ::openat(folder, name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (leftover < 0) continue;
    struct stat opened {};
    struct stat named {};
    if (::fstat(leftover, &opened) == 0 && S_ISREG(opened.st_mode) && opened.st_uid == ::geteuid() &&
        ::flock(leftover, LOCK_EX | LOCK_NB) == 0 &&
        ::fstatat(folder, name.constData(), &named, AT_SYMLINK_NOFOLLOW) == 0 && named.st_dev == opened.st_dev &&
        named.st_ino == opened.st_ino)
      ::unlinkat(folder, name.constData(), 0);
    ::close(leftover);
  }
  ::closedir(entries);
}

}  // namespace

template <>
FileWriteService& Seam::RealService<FileWriteService>() {
  static RealFileWrites real;
  return real;
}

qint64 DiskThatFillsUp::Write(int descriptor, const char* bytes, qint64 count, qint64 offset) {
  if (mRoom == 0) {
    errno = ENOSPC;
    return -1;
  }
  const qint64 written = ::pwrite(descriptor, bytes, size_t(std::min(count, mRoom)), off_t(offset));
  if (written > 0) mRoom -= written;
  return written;
}

AtomicFile::AtomicFile(const QString& path, WriteTarget target) : mPath(path), mTarget(target) {}

AtomicFile::~AtomicFile() { Discard(); }

bool AtomicFile::open(OpenMode mode) {
  if (isOpen() || mFolder >= 0 || (mode & ReadOnly) || !(mode & WriteOnly)) return Fail(EINVAL);
  // A stalled disk (a frozen file system, a network share gone quiet) holds the clearing of the
  // folder and the making of the file: the program goes on answering meanwhile.
  if (!SystemThread::Run([this] { return MakeWorkingFile(); })) return false;
  return QIODevice::open(mode | Unbuffered);
}

bool AtomicFile::MakeWorkingFile() {
  QByteArray path = QFile::encodeName(QFileInfo(mPath).absoluteFilePath());
  if (mTarget == WriteTarget::UsersFile) {
    const QByteArray named = path;
    if (!FollowLinks(path)) return Fail(errno);
    if (path != named) mLinkedFile = QFile::decodeName(path);
  }
  // Written within its folder, a file could get a path longer than any program can open it by.
  if (path.size() >= PATH_MAX) return Fail(ENAMETOOLONG);
  const qsizetype slash = path.lastIndexOf('/');
  mTargetName = path.mid(slash + 1);
  const QByteArray folder = slash == 0 ? QByteArray("/") : path.left(slash);
  // The folder is held open and both names are given within it, so the working file's path is
  // never longer than the system allows where the target's is not.
  mFolder = ::open(folder.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (mFolder < 0) return Fail(errno);
  // A folder that is there is named as the user finds it, without the links' ".." on the way.
  if (char* resolved = mLinkedFile.isEmpty() ? nullptr : ::realpath(folder.constData(), nullptr)) {
    const QByteArray found(resolved);
    ::free(resolved);
    mLinkedFile = QFile::decodeName(found == "/" ? "/" + mTargetName : found + '/' + mTargetName);
  }
  RemoveLeftovers(mFolder);
  // A file of the user's that the user may not write stays as it is: its owner protected it,
  // and replacing it through the folder would undo that. The system decides, so the superuser,
  // who may write every file, still does.
  if (mTarget == WriteTarget::UsersFile && ::faccessat(mFolder, mTargetName.constData(), W_OK, AT_EACCESS) != 0 &&
      errno != ENOENT)
    return Fail(errno);
  mDescriptor = CreateWorkingFile(kWorkingSuffix, mWorkingName);
  return mDescriptor >= 0 || Fail(errno);
}

int AtomicFile::CreateWorkingFile(const char* suffix, QByteArray& name) const {
  // O_EXCL and O_NOFOLLOW take nothing that is already there. Readable by its owner alone from
  // the moment it exists: other users watching the folder could otherwise read a private file's
  // new bytes before it takes the file's own permissions.
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = NewWorkingName(suffix);
    const int descriptor =
        ::openat(mFolder, name.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (descriptor < 0 && errno == EEXIST) continue;
    if (descriptor < 0) return -1;
    // Another writer clearing leftovers may have taken the name between its making and the lock.
    struct stat opened {};
    if (::flock(descriptor, LOCK_EX) == 0 && ::fstat(descriptor, &opened) == 0 && opened.st_nlink == 0) {
      ::close(descriptor);
      continue;
    }
    return descriptor;
  }
  errno = EEXIST;
  return -1;
}

qint64 AtomicFile::readData(char*, qint64) { return -1; }

bool AtomicFile::isSequential() const { return true; }

qint64 AtomicFile::writeData(const char* data, qint64 count) {
  // After a failed write nothing more is written: the file is whole or it is not kept.
  if (mDescriptor < 0 || mFailed) return -1;
  if (mPending.size() + count < kPendingBytes) {
    mPending.append(data, count);
    return count;
  }
  // The caller's bytes are its own until the call returns.
  const int error = SystemThread::Run([&] {
    if (!WritePending() || !WriteAll(mDescriptor, data, count, mSize)) return errno;
    mSize += count;
    return 0;
  });
  if (error != 0) {
    Fail(error);
    return -1;
  }
  return count;
}

bool AtomicFile::WritePending() {
  if (!WriteAll(mDescriptor, mPending.constData(), mPending.size(), mSize)) return false;
  mSize += mPending.size();
  mPending.resize(0);
  return true;
}

QString AtomicFile::ChangedOnDisk() { return QStringLiteral("The file has been changed since it was opened"); }

std::optional<QString> AtomicFile::KeptCopyBeside(const QString& path) {
  const QFileInfo file(QFileInfo(path).canonicalFilePath());
  struct stat status {};
  if (file.filePath().isEmpty() || ::stat(QFile::encodeName(file.filePath()).constData(), &status) != 0) return std::nullopt;
  const int folder = ::open(QFile::encodeName(file.absolutePath()).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) return std::nullopt;
  const int kept = OpenKeptCopy(folder, status);
  ::close(folder);
  if (kept < 0) return std::nullopt;
  ::close(kept);
  return QDir(file.absolutePath()).filePath(QFile::decodeName(KeptCopyName(status)));
}

bool AtomicFile::commit() {
  if (!isOpen() || mDescriptor < 0) return Fail(EBADF);
  QIODevice::close();
  // Every step waits for the disk, the sync above all: a caller in turns goes on answering while
  // a large file reaches it, or while a stalled one does not.
  return SystemThread::Run([this] { return PutInPlace(); });
}

bool AtomicFile::PutInPlace() {
  bool written = !mFailed;
  if (written && !WritePending()) written = Fail(errno);
  // Some file systems cannot be synchronised (EINVAL); those that can tell here what a write
  // could not, a full disk of a network share among them.
  const int syncError = written && ::fsync(mDescriptor) != 0 ? errno : 0;
  if (syncError != 0 && syncError != EINVAL) written = Fail(syncError);
  struct stat existing {};
  const bool present = ::fstatat(mFolder, mTargetName.constData(), &existing, AT_SYMLINK_NOFOLLOW) == 0;
  const bool replacing = present && S_ISREG(existing.st_mode);
  // Another program's bytes are never lost in silence: the caller asks the user first.
  if (written && present && mExpected && FileStamp::Of(existing) != *mExpected) written = FailBecause(ChangedOnDisk());
  if (written && replacing && mTarget == WriteTarget::UsersFile) {
    // A file with other names is one file: every name is to see the new bytes. A file whose
    // owner or group the user cannot give a new file (one of a group the user writes as a member
    // of it) is to stay theirs, and one whose access control list or other attributes the user
    // cannot give a new file is to keep them. All are written into the file itself.
    bool inPlace = existing.st_nlink > 1;
    if (!inPlace && !GiveOwner(existing)) {
      // Giving a file away, or to a group one is no member of, is the superuser's right alone.
      if (errno == EPERM || errno == EINVAL)
        inPlace = true;
      else
        written = Fail(errno);
    }
    if (written && !inPlace && !GiveAttributes()) inPlace = true;
    if (written && inPlace) {
      written = WriteInPlace(existing);
      Discard();
      return written;
    }
  }
  // The owner's bits come last: a change of owner clears the set-user and set-group bits. On a
  // file with an access control list they are the list's own bits, given to it above.
  if (written && ::fchmod(mDescriptor, replacing ? existing.st_mode & 07777 : NewFileMode()) != 0)
    written = Fail(errno);
  // Moved while still locked, so that no other writer takes it for a leftover. A link at the
  // target's name (one not followed) is replaced by the file itself.
  if (written && ::renameat(mFolder, mWorkingName.constData(), mFolder, mTargetName.constData()) != 0)
    written = Fail(errno);
  if (written) {
    mWritten = FileStamp::OfDescriptor(mDescriptor);
    // The file a write killed part-way tore is gone now, and the copy of its earlier bytes
    // with it.
    if (replacing) {
      if (const int kept = OpenKeptCopy(mFolder, existing); kept >= 0) {
        ::unlinkat(mFolder, KeptCopyName(existing).constData(), 0);
        ::close(kept);
      }
    }
    // Every byte was synchronised above; closing can lose nothing now.
    ::close(std::exchange(mDescriptor, -1));
  }
  Discard();
  return written;
}

bool AtomicFile::GiveOwner(const struct stat& existing) {
  struct stat working {};
  if (::fstat(mDescriptor, &working) != 0) return false;
  if (working.st_uid == existing.st_uid && working.st_gid == existing.st_gid) return true;
  return ::fchown(mDescriptor, existing.st_uid, existing.st_gid) == 0;
}

bool AtomicFile::GiveAttributes() {
  // Named through the folder held open, so that the attributes are those of the file replaced
  // even when the folder is moved meanwhile.
  char held[64];
  std::snprintf(held, sizeof held, "/proc/self/fd/%d/", mFolder);
  const QByteArray target = held + mTargetName;
  QByteArray names;
  if (!AttributeNames(target, names)) return false;
  bool accessList = false;
  QByteArray value;
  QByteArray own;
  for (const QByteArray& name : names.split('\0')) {
    if (name.isEmpty()) continue;
    if (name == kAccessList) accessList = true;
    if (!AttributeValue([&](char* into, size_t size) { return ::lgetxattr(target.constData(), name.constData(), into, size); },
                        value))
      return false;
    // The attributes the system gave the new file already (its security label) need no right.
    if (AttributeValue([&](char* into, size_t size) { return ::fgetxattr(mDescriptor, name.constData(), into, size); }, own) &&
        own == value)
      continue;
    if (::fsetxattr(mDescriptor, name.constData(), value.constData(), size_t(value.size()), 0) != 0) return false;
  }
  // A list the folder's default gave the new file would give others rights the file never gave.
  if (!accessList && ::fremovexattr(mDescriptor, kAccessList) != 0 && errno != ENODATA && errno != ENOTSUP &&
      errno != EOPNOTSUPP)
    return false;
  return true;
}

bool AtomicFile::WriteInPlace(const struct stat& existing) {
  const int target = ::openat(mFolder, mTargetName.constData(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (target < 0) return Fail(errno);
  struct stat opened {};
  if (::fstat(target, &opened) != 0 || opened.st_dev != existing.st_dev || opened.st_ino != existing.st_ino) {
    ::close(target);
    // Another program put a file of its own in the target's place a moment ago.
    return Fail(EBUSY);
  }
  // The old bytes are first made safe beside the file, so that a write that fails part-way can
  // put them back and a program killed part-way leaves them for the user. The copy takes its
  // name only once it is whole. A copy that stands there already is what a killed write left:
  // the file itself is torn, and the copy holds its last whole bytes.
  const QByteArray keptName = KeptCopyName(opened);
  int kept = OpenKeptCopy(mFolder, opened);
  struct stat keptStatus {};
  qint64 keptSize = opened.st_size;
  if (kept >= 0 && ::fstat(kept, &keptStatus) == 0) {
    keptSize = keptStatus.st_size;
  } else {
    if (kept >= 0) ::close(kept);
    QByteArray copyName;
    kept = CreateWorkingFile(kWorkingSuffix, copyName);
    const bool copied = kept >= 0 && CopyInto(Seam::Current<FileWriteService>(), target, kept, opened.st_size) &&
                        ::renameat(mFolder, copyName.constData(), mFolder, keptName.constData()) == 0;
    if (!copied) {
      const int error = errno;
      if (kept >= 0) {
        ::unlinkat(mFolder, copyName.constData(), 0);
        ::close(kept);
      }
      ::close(target);
      return Fail(error);
    }
  }
  bool written = CopyInto(Seam::Current<FileWriteService>(), mDescriptor, target, mSize);
  QString keptAt;
  if (!written) {
    const int error = errno;
    // The old bytes go back over blocks the file already holds, so a full disk does not refuse
    // them.
    if (CopyInto(Seam::RealService<FileWriteService>(), kept, target, keptSize)) {
      ::unlinkat(mFolder, keptName.constData(), 0);
    } else {
      keptAt = QStringLiteral("; the file's earlier contents are kept in \"%1\"")
                   .arg(QFile::decodeName(FolderPath() + '/' + keptName));
    }
    errno = error;
  } else {
    ::unlinkat(mFolder, keptName.constData(), 0);
    mWritten = FileStamp::OfDescriptor(target);
  }
  const int error = errno;
  ::close(kept);
  ::close(target);
  return written || Fail(error, keptAt);
}

QByteArray AtomicFile::FolderPath() const {
  char held[64];
  std::snprintf(held, sizeof held, "/proc/self/fd/%d", mFolder);
  QByteArray path(PATH_MAX, Qt::Uninitialized);
  const ssize_t length = ::readlink(held, path.data(), size_t(path.size()));
  path.resize(length > 0 ? length : 0);
  return path;
}

bool AtomicFile::Fail(int error, const QString& more) { return FailBecause(Reason(error), more); }

bool AtomicFile::FailBecause(const QString& reason, const QString& more) {
  if (std::exchange(mFailed, true)) return false;
  // The user knows the file by the link's name; the folder that refused may be another one.
  setErrorString((mLinkedFile.isEmpty() ? reason
                                        : QStringLiteral("%1 (at \"%2\", where the link leads)").arg(reason, mLinkedFile)) +
                 more);
  return false;
}

void AtomicFile::Discard() {
  if (mDescriptor >= 0) {
    ::unlinkat(mFolder, mWorkingName.constData(), 0);
    ::close(std::exchange(mDescriptor, -1));
  }
  if (mFolder >= 0) ::close(std::exchange(mFolder, -1));
  if (isOpen()) QIODevice::close();
}

QString AtomicFile::Replace(const QString& path, WriteTarget target, const QByteArray& bytes) {
  // A file of many megabytes takes the system a while to take in and to put on the disk: a
  // caller in turns goes on answering meanwhile, the bytes being its own until the call returns.
  return SystemThread::Run([&] {
    AtomicFile file(path, target);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit()) return QString();
    return file.errorString();
  });
}

QString AtomicFile::Append(const QString& path, const QByteArray& bytes) {
  const int descriptor = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  // No file yet, a link (ELOOP) or a pipe nobody reads (ENXIO): a new file takes the name.
  if (descriptor < 0 && (errno == ENOENT || errno == ELOOP || errno == ENXIO))
    return Replace(path, WriteTarget::ProgramsName, bytes);
  if (descriptor < 0) return Reason(errno);
  struct stat opened {};
  if (::fstat(descriptor, &opened) != 0) {
    const int error = errno;
    ::close(descriptor);
    return Reason(error);
  }
  // A second name of a file elsewhere would carry the lines to wherever its other name is.
  if (!S_ISREG(opened.st_mode) || opened.st_nlink != 1) {
    ::close(descriptor);
    return Replace(path, WriteTarget::ProgramsName, bytes);
  }
  QString reason;
  if (!WriteAll(descriptor, bytes.constData(), bytes.size(), opened.st_size)) {
    reason = Reason(errno);
    // Half a line is taken back, so that the next append starts a line of its own.
    if (::ftruncate(descriptor, opened.st_size) != 0)
      reason += QStringLiteral("; the part written stays at the end (%1)").arg(Reason(errno));
  }
  if (::close(descriptor) != 0 && reason.isEmpty()) reason = Reason(errno);
  return reason;
}
