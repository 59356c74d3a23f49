#pragma once
// A dark desktop palette for the tests of readable colours: the one qt6ct's "darker" colour
// scheme gives the Fusion style (window #222020, fields #3D3D3D, white text, links #0986D3).
#include <QColor>
#include <QPalette>

#include <iterator>

inline QPalette DarkPalette() {
  // The scheme's colours in the order of QPalette's colour roles, WindowText to PlaceholderText.
  static const QRgb kActive[] = {0xffffffff, 0xff424245, 0xff979797, 0xff5e5c5b, 0xff302f2e, 0xff4a4947, 0xffffffff,
                                 0xffffffff, 0xffffffff, 0xff3d3d3d, 0xff222020, 0xffe7e4e0, 0xff12608a, 0xfff9f9f9,
                                 0xff0986d3, 0xffa70b06, 0xff5c5b5a, 0xffffffff, 0xff3f3f36, 0xffffffff, 0x80ffffff};
  QPalette palette;
  for (int role = 0; role < int(std::size(kActive)); ++role)
    palette.setColor(QPalette::ColorRole(role), QColor::fromRgba(kActive[role]));
  // Disabled texts are grey, as the scheme has them.
  for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::HighlightedText})
    palette.setColor(QPalette::Disabled, role, QColor(0x80, 0x80, 0x80));
  return palette;
}
