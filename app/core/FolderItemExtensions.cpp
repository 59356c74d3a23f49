#include "core/FolderItemExtensions.h"

#include "core/TimeUtils.h"
#include "framework/CooperativeThread.h"
#include "framework/Text.h"

#include <QDir>

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <optional>
#include <utility>

namespace FolderItemExtensions {

namespace {

constexpr int kInUse = 104;
constexpr int kTooDeep = 1000;
constexpr int kDepthLimit = 3;
constexpr int kDeleteAttempts = 5;
constexpr int kTicksBetweenAttempts = 5;

// The file layer's code for the last failure of the system: 104 for an item in use, 101 for
// a missing one, 102 for one the user may not change, otherwise the system's own number.
int FileLayerError(int systemError) {
  switch (systemError) {
    case 0: return 0;
    case EBUSY:
    case ETXTBSY: return kInUse;
    case ENOENT: return 101;
    case EACCES:
    case EPERM:
    case EROFS: return 102;
    default: return systemError;
  }
}

// One delete of a file or an empty folder; the file layer's code of the result.
int DeleteItem(const QFileInfo& item) {
  const QByteArray path = QFile::encodeName(item.absoluteFilePath());
  errno = 0;
  if (std::remove(path.constData()) == 0) return 0;
  return FileLayerError(errno);
}

// The path with every link resolved, as the system finds the item; an item not yet there is
// its resolved folder's path and its own name, so two names of one new file still agree.
QString ResolvedPath(const QFileInfo& file) {
  const QString canonical = file.canonicalFilePath();
  if (!canonical.isEmpty()) return canonical;
  const QString folder = QFileInfo(file.absolutePath()).canonicalFilePath();
  if (folder.isEmpty()) return QDir::cleanPath(file.absoluteFilePath());
  return QDir(folder).filePath(file.fileName());
}

// The system's identity of an existing item, links followed: a hard link shares it with every
// other name of its file. None for an item that is not there.
std::optional<std::pair<dev_t, ino_t>> FileIdentity(const QFileInfo& file) {
  struct stat status {};
  if (::stat(QFile::encodeName(file.absoluteFilePath()).constData(), &status) != 0) return std::nullopt;
  return std::pair{status.st_dev, status.st_ino};
}

}  // namespace

int FindLastDotPosition(const QString& text) {
  int searchPosition = -1;
  int best = -1;
  while (searchPosition != 0) {
    searchPosition = Text::InStr(text, ".", searchPosition < 1 ? 1 : searchPosition + 1,
                                 Qt::CaseSensitive);
    if (searchPosition > 0) best = std::max(best, searchPosition);
    Threads::Yield();
  }
  return best;
}

QString GetBaseName(const QString& name) {
  const int dot = FindLastDotPosition(name);
  return dot > 0 ? Text::Left(name, dot - 1) : name;
}

QString GetBaseName(const QFileInfo& file) { return GetBaseName(file.fileName()); }

QString GetExtension(const QString& name) {
  const int dot = FindLastDotPosition(name);
  return dot > 0 ? Text::Mid(name, dot) : QString();
}

QString GetExtension(const QFileInfo& file) { return GetExtension(file.fileName()); }

QString StartExtensionWithPeriod(const QString& extension) {
  return extension.startsWith('.') ? extension : "." + extension;
}

QString NameWithNewExtension(const QFileInfo& file, const QString& extension) {
  return GetBaseName(file) + StartExtensionWithPeriod(extension);
}

std::optional<QFileInfo> GetFolderItemWithExtension(const std::optional<QFileInfo>& file,
                                                    const QString& extension) {
  if (!file) return std::nullopt;
  const QString newName = NameWithNewExtension(*file, extension);
  if (Text::Equal(file->fileName(), newName)) return file;
  return QFileInfo(file->dir(), newName);
}

bool Equals(const QFileInfo& file, const std::optional<QFileInfo>& other) {
  if (!other) return false;
  const auto identity = FileIdentity(file);
  const auto otherIdentity = FileIdentity(*other);
  if (identity && otherIdentity) return *identity == *otherIdentity;
  return ResolvedPath(file) == ResolvedPath(*other);
}

int DeleteFolderItemIfExists(const std::optional<QFileInfo>& file, int depth) {
  if (!file) return 0;
  const QFileInfo item(file->absoluteFilePath());
  // A dangling link is an item too: it is deleted, not looked through.
  if (!item.exists() && !item.isSymLink()) return 0;
  if (depth >= kDepthLimit) return kTooDeep;
  ++depth;
  if (item.isDir() && !item.isSymLink()) {
    const QFileInfoList entries =
        QDir(item.absoluteFilePath())
            .entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                           QDir::Name);
    for (qsizetype i = entries.size() - 1; i >= 0; --i) {
      const int result = DeleteFolderItemIfExists(entries[i], depth);
      if (result != 0) return result;
      Threads::Yield();
    }
  }
  int result = 0;
  for (int attempt = 0; attempt < kDeleteAttempts; ++attempt) {
    result = DeleteItem(item);
    if (result != kInUse) break;
    Globals::Delay(kTicksBetweenAttempts);
    Threads::Yield();
  }
  return result;
}

}  // namespace FolderItemExtensions
