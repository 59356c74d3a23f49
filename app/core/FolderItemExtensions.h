#pragma once
// The program's one rule for splitting a file name into base name and extension (the
// extension runs from the last period, period included), and the file operations built on it.
// Names count characters (code points); a file reference is a QFileInfo, which need not name an
// existing item, and std::nullopt stands for no reference.
#include <QFileInfo>
#include <QString>

#include <optional>

namespace FolderItemExtensions {

// 1-based position of the last "." of the text; -1 when it holds none.
int FindLastDotPosition(const QString& text);
// The characters before the last period; the whole text when there is none.
QString GetBaseName(const QString& name);
QString GetBaseName(const QFileInfo& file);
// From the last period to the end, period included; empty when there is none.
QString GetExtension(const QString& name);
QString GetExtension(const QFileInfo& file);
// "wlz" and ".wlz" both give ".wlz"; the empty text gives ".".
QString StartExtensionWithPeriod(const QString& extension);
// The file's base name followed by the extension (with its period).
QString NameWithNewExtension(const QFileInfo& file, const QString& extension);
// The file itself when its name already ends that way (letter case ignored), otherwise the item
// of the new name next to it.
std::optional<QFileInfo> GetFolderItemWithExtension(const std::optional<QFileInfo>& file,
                                                    const QString& extension);
// Whether both name the same item: two existing items are the same file of the same disk (a hard
// link is its file); otherwise their paths are equal once links are resolved. Letter case
// counts, as it does on this system's disks.
bool Equals(const QFileInfo& file, const std::optional<QFileInfo>& other);

// Deletes a file, or a folder with what it holds down to two levels below it, retrying for a
// while when the item is in use. 0 when it is gone or never was; 104 still in use; 1000 deeper
// than the limit (nothing of the too-deep branch is deleted); any other code as the file layer
// reports it. Callers pass depth 0.
int DeleteFolderItemIfExists(const std::optional<QFileInfo>& file, int depth);

}  // namespace FolderItemExtensions
