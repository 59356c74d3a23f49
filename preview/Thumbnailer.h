#pragma once
// The thumbnailer command: `wordloom-thumbnailer -s SIZE INPUT OUTPUT.png` writes a thumbnail of
// a saved document, `wordloom-thumbnailer --preview INPUT OUTPUT.pdf` its one-page preview.
#include <QStringList>
#include <QTextStream>

namespace Thumbnailer {

// The exit status of the command with these arguments (the program's name not among them):
// 0 when the picture was written, 1 when the document or the output could not be handled,
// 2 for arguments it does not understand. What went wrong is written to errors.
int Run(const QStringList& arguments, QTextStream& errors);

}  // namespace Thumbnailer
