#pragma once
// Helpers that measure and draw: caption shortening, multi-line widths, picture copies and
// rectangle outlines.
#include <QImage>
#include <QString>

class QPainter;

namespace Globals {

// The text, or as much of its start as fits followed by "...", measured in the system font;
// "..." alone when nothing fits (even when "..." itself does not fit).
QString TruncateTextForWidth(const QString& text, int maxWidth);
// The width of the widest line of the text in the painter's current font; 0 for the empty
// text. Lines end with the platform line end.
double StringWidthFix(QPainter& painter, const QString& text);
// A copy with exactly the source's colours and opacity per pixel: semi-transparent pixels are
// not blended into the copy.
QImage CopyPicture(const QImage& source);
// The outline of the width by height pixels whose top left is (left, top), in the painter's
// current pen colour.
void DrawRectHack(QPainter& painter, int left, int top, int width, int height);

}  // namespace Globals
