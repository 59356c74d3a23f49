/*
 * Turns a stored location into a file on this machine, testing only that its folders exist. A
 * colon path is split into a volume and names, and the names are walked under each candidate root
 * in turn; the first root that holds all the folders wins.
 */
#include "framework/StoredPath.h"

#include "framework/UserAccount.h"

#include <QDir>
#include <QStringList>

namespace StoredPath {

namespace {

QStringList VolumeRoots(const QString& volume) {
  QStringList roots = {QStringLiteral("/")};
  const QString user = UserAccount::Current().Account;
  if (!user.isEmpty()) {
    roots << "/media/" + user + "/" + volume << "/run/media/" + user + "/" + volume;
  }
  roots << "/mnt/" + volume << "/Volumes/" + volume;
  return roots;
}

std::optional<QFileInfo> ResolveInFolder(const QString& folder, const QStringList& names) {
  QString path = folder;
  for (qsizetype i = 0; i < names.size(); ++i) {
    // Tested before each name is added, so the last name itself goes unchecked: under "/",
    // "Disk:Docs:a.txt" needs the folder /Docs but not the file /Docs/a.txt.
    if (!QFileInfo(path).isDir()) return std::nullopt;
    // A "/" inside a name of a colon path is a ":" in the same name written as a slash path.
    path = QDir(path).filePath(QString(names[i]).replace('/', ':'));
  }
  return QFileInfo(path);
}

}  // namespace

std::optional<QFileInfo> Item(const QString& path) {
  if (path.startsWith('/')) {
    const QFileInfo item(path);
    if (!QFileInfo(item.absolutePath()).isDir()) return std::nullopt;
    return item;
  }
  if (!path.contains(':')) return std::nullopt;
  QStringList names = path.split(':');
  const QString volume = names.takeFirst();
  if (volume.isEmpty()) return std::nullopt;
  for (const QString& root : VolumeRoots(volume)) {
    if (std::optional<QFileInfo> item = ResolveInFolder(root, names)) return item;
  }
  return std::nullopt;
}

}  // namespace StoredPath
