#pragma once
// Between the program and the file system: safe file names, the save question with its
// held-key shortcuts, the replace question, scratch folders, stored file locations and opening
// a file as a double click would. File references are QFileInfo; std::nullopt is no reference.
#include <QByteArray>
#include <QFileInfo>
#include <QString>

#include <optional>

class QWidget;

namespace Globals {

// A file name for this system, whose names are UTF-8: the letters of every script stay. Runs
// of white space become one space, none is left at either end or before the extension;
// control characters, NUL and * : \ / < > | " ? are taken out, and so are dots and dashes at
// the start, which would hide the file or read as an option. "untitled" stands for a name
// left empty, also in front of an extension alone. At most 255 bytes (this system's limit),
// cut between characters, with the extension kept. A name that ends with the given ending (a
// suffix and its extension, made safe already) keeps all of it as it keeps an extension.
QString GetSafeFileName(const QString& name, const QString& ending = QString());

// Where to save. With F held: the first free "<base><n><extension>" on the Desktop, n from 0
// to 400, without a dialog (the Desktop folder is opened). With A held: the plain save dialog.
// Otherwise the full dialog, attached to parent when given. None when the user cancels.
std::optional<QFileInfo> GetSaveAsFolderItem(QWidget* parent, const QString& fileTypes,
                                             const QString& suggestedName,
                                             const std::optional<QFileInfo>& initialFolder,
                                             const QString& title, const QString& saveCaption,
                                             const QString& cancelCaption);

// Asks whether an existing file or folder may be replaced, over the window that would write it;
// true to go ahead.
bool WantToReplaceFolderItem(const std::optional<QFileInfo>& item, QWidget* over);

// A new, empty, private folder under the system's temporary folder that nobody else can have
// made; it stays until its user removes it. None (after telling the user) when it cannot be
// made.
std::optional<QFileInfo> CreateTempSubFolder();

// The stored form of a file location: its absolute path.
QString GetAbsolutePathHack(const QFileInfo& file);
// A stored location back: an absolute path, or the colon path of older documents (volume,
// folders and name joined by ":"). None when the folder it names does not exist; the item itself
// need not exist.
std::optional<QFileInfo> GetFolderItemHack(const QString& path);
// The last name of a colon path, or else of a slash path, or the path itself.
QString GetNameFromAbsolutePath(const QString& path);

// Why the file could not be written: the system's reason, unless the disk or mount the file
// would be on (where its link leads, for a link) is read-only, or the file's path or name is
// longer than the system takes, which the system's reason does not always say.
QString WriteFailureReason(const QFileInfo& target, const QString& systemReason);

// The whole file; none when it cannot be opened or read to its end.
std::optional<QByteArray> ReadWholeFile(const QString& path);

// Opens the file with its usual program, or the folder in the file manager.
void LaunchHack(const QFileInfo& file);

}  // namespace Globals
