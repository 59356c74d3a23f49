#pragma once
// Opening a file as a picture, as a backdrop is: every format this machine's picture loading
// reads, and PDF documents, whose first page becomes the picture.
#include <QImage>
#include <QString>

namespace PictureFile {

// The picture the plain file holds; a null picture for anything else (a folder, a device or a
// pipe is never read). A PDF page becomes one pixel per point, the size at which the page
// routines draw every picture.
QImage Open(const QString& path);

// The open dialog's filter of the files Open reads: "Pictures (*.bmp ... *.pdf)".
QString DialogFilter();

}  // namespace PictureFile
