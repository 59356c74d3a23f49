#pragma once
// The puzzle drawn as a picture by the page routines, as the Image page of Export makes it, at a
// resolution for the screen (72 dots per inch) or for print (150, 300 or 600).
#include <QByteArray>
#include <QImage>
#include <QString>

#include <cstdint>

class MainWindow;

struct PictureOptions {
  int32_t layout = 0;  // 0 the whole puzzle, 1 the grid alone
  bool answersShown = false;
  int dotsPerInch = 72;
};

// The resolutions the Image page offers, the screen's first.
inline constexpr int kPictureResolutions[] = {72, 150, 300, 600};

// The puzzle drawn at the options' resolution, that resolution written in it; a null picture
// when there is no memory for it.
QImage PuzzlePicture(MainWindow& window, const PictureOptions& options);

// The picture in the format ("png", "jpg", ...) as a file holds it, or the writer's reason.
QString EncodePicture(const QImage& picture, const QByteArray& format, QByteArray& bytes);

// The puzzle as an SVG vector drawing, through the same page routines: text as text, in the
// families the document names; the resolution does not apply.
QByteArray PuzzleDrawingAsSVG(MainWindow& window, const PictureOptions& options);

// Draws the window's puzzle with the options and writes it to the path, in the picture format
// its extension names ("svg" as vector drawing; PNG when it names none the writer knows). The
// reason it could not, or empty when it is written.
QString WritePuzzlePicture(MainWindow& window, const PictureOptions& options, const QString& path);
// The same in the format named ("png", "jpg", "svg", ...), whatever the path's extension.
QString WritePuzzlePicture(MainWindow& window, const PictureOptions& options, const QString& path,
                           const QByteArray& format);
