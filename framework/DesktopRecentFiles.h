#pragma once
// The desktop's list of recently used files (the freedesktop recent-file list, recently-used.xbel
// in the user's data folder), which file choosers and the desktop's own menus show: a document
// the program opens or saves goes into it, as a GTK program puts its files there. The list is
// shared with every other program that writes it: what they wrote stays as they wrote it, and the
// whole list is replaced at once, never left half written.
#include <QDateTime>
#include <QString>

namespace DesktopRecentFiles {

// Where the list is: recently-used.xbel in $XDG_DATA_HOME, else in ~/.local/share.
QString ListPath();

// Puts the file, of that MIME type, into the list as used now by this program: a new entry, or
// the one there with its times and this program's count of uses brought up to date. Empty when
// written, else the reason it was not.
QString Add(const QString& path, const QString& mimeType, const QDateTime& now = QDateTime::currentDateTimeUtc());

}  // namespace DesktopRecentFiles
