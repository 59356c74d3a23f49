#pragma once
// One title or style entry of a previewed document: its text with the font, colour and
// alignment set over it. Documents always style an entry as a whole, so one set of attributes
// stands for the attributes of every character; an empty text carries none.
#include <QColor>
#include <QString>

#include <optional>

struct StyledText {
  struct Font {
    QString face;
    double size = 12;
  };
  enum class Alignment { Left, Centre, Right };

  // A new entry holds this one character until the document gives it text; such an entry is
  // never drawn, yet carries the styles set on it over to the text that replaces it.
  static constexpr QChar kPlaceholder = QChar(0x0004);

  QString text = QString(kPlaceholder);
  std::optional<Font> font;
  std::optional<QColor> colour;
  std::optional<Alignment> alignment;

  bool IsPlaceholder() const { return text.size() == 1 && text.at(0) == kPlaceholder; }
  // The new text takes the attributes of the first character it replaces; an empty entry has
  // none to give, and an entry made empty keeps none.
  void Replace(const QString& newText) {
    if (text.isEmpty() || newText.isEmpty()) *this = StyledText{newText, {}, {}, {}};
    else text = newText;
  }
};
