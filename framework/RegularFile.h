#pragma once
// Reading the files the program reads on its own (preferences, the user dictionary, language
// sets, word lists): only a regular file is read. A pipe at such a name would hold the program
// before its first window, a device would never end; they are passed over with a line in the
// system log.
#include <QByteArray>
#include <QString>

#include <limits>
#include <optional>

namespace RegularFile {

// The whole file; none when nothing is there, or else when it is no regular file, has more than
// largestBytes or cannot be read: these are logged, and whyNot (when given) says why.
std::optional<QByteArray> Read(const QString& path, QString* whyNot = nullptr,
                               qint64 largestBytes = std::numeric_limits<qint64>::max());

}  // namespace RegularFile
