#pragma once
// What a document window shows of its file in the title bar: the file it stands for and the
// modified mark. Both are cosmetic; nothing else depends on them.
#include <QFileInfo>

#include <optional>

class QWidget;

namespace WindowExtensions {

// The window stands for the file, and its modified mark is turned off (the window's own
// changed flag is not touched); without a file (an untitled document) it stands for none.
// A null window is left alone.
void SetProxyIcon(QWidget* window, const std::optional<QFileInfo>& file);
// Shows or hides the modified mark (the "[*]" of the window title).
void UpdateDirtyWindowUI(QWidget* window, bool modified);

}  // namespace WindowExtensions
