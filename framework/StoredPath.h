#pragma once
// A file location as documents store it: an absolute path, or the colon path of older documents
// (volume, folders and name joined by ":"), looked for on the startup disk first and then where
// the system mounts a volume of that name. The program and the thumbnailer read the documents'
// locations alike through it.
#include <QFileInfo>
#include <QString>

#include <optional>

namespace StoredPath {

// The item the stored location names; none when the folder it names does not exist. The item
// itself need not exist.
std::optional<QFileInfo> Item(const QString& path);

}  // namespace StoredPath
