#pragma once
// Whether a shown window holds its texts in the fonts it has: every label, button, group box
// title, tab and table heading has the room its text needs, measured with its own font line by
// line; every line edit, combo box and spin box is as high as a line of its font; every child lies inside its parent and apart from its siblings; every table row is as
// high as its cells' texts. The answer is the list of what does not fit, each line naming the
// widget, so that a failing test says what to mend.
#include <QStringList>

class QWidget;

namespace WindowFit {

// What does not fit in the window as it is laid out now (each tab page of a tab widget is
// checked as the current page); empty when everything fits. Widgets named in overlays are laid
// over each other on purpose: drag strips over their neighbours' edges, or one control whose
// inner parts share their edges (their places are not checked, their texts are); the size grip
// in a window's corner always lies over the window's contents.
QStringList Problems(QWidget& window, const QStringList& overlays = {});

}  // namespace WindowFit
