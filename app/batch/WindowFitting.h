#pragma once
// The fitting loops applied to a document window: title fields measured on a 1 by 1 picture
// at 72 dots per inch, so that a width in pixels is a width in points, and the word bank
// shrunk while the laid-out page count is 2 or more.
#include <QString>

#include <functional>

class MainWindow;

namespace WindowFitting {

// The width of the text's widest line in the font, bold and italic, at the size in points.
double TitleWidth(const QString& text, const QString& font, bool bold, bool italic, int size);

// Fits both title fields to the printable width of the window's page setup; logLine gives the
// log text of each new size.
void FitTitles(MainWindow& window, const std::function<void(int size)>& logLine);
// Fits the word bank (the answer style) onto one page; logLine as above.
void FitWordBank(MainWindow& window, const std::function<void(int size)>& logLine);

}  // namespace WindowFitting
