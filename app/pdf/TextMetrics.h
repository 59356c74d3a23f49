#pragma once
// Text measuring for the PDF writer: one source of widths and line heights, shared with the
// screen drawing, behind an interface so that measurements can be fixed where needed.
#include <QString>

#include <memory>
#include <vector>

class QFont;
class QPaintDevice;

// A font by family name, size in points and style.
struct TextStyle {
  QString family;
  double size = 0;
  bool bold = false;
  bool italic = false;

  friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

// Where a font draws its underline: the stroke's middle this far below the baseline, this thick,
// in points.
struct TextUnderline {
  double offset = 0;
  double thickness = 0;
};

class TextMetrics {
 public:
  virtual ~TextMetrics() = default;
  // The advance width of the text as one line, in points.
  virtual double StringWidth(const TextStyle& style, const QString& text) const = 0;
  // The height of one line (ascent plus descent), in whole points.
  virtual int TextHeight(const TextStyle& style) const = 0;
  // The line ascent, in whole points.
  virtual int TextAscent(const TextStyle& style) const = 0;
  // The height of the text laid out as a block without a wrapping width, in points.
  virtual double TextBlockHeight(const TextStyle& style, const QString& text) const = 0;
  // The font's own underline.
  virtual TextUnderline Underline(const TextStyle& style) const = 0;
};

// The platform's font metrics: Qt's, taken at 72 dots per inch so that one point is one pixel.
class QtTextMetrics : public TextMetrics {
 public:
  double StringWidth(const TextStyle& style, const QString& text) const override;
  int TextHeight(const TextStyle& style) const override;
  int TextAscent(const TextStyle& style) const override;
  double TextBlockHeight(const TextStyle& style, const QString& text) const override;
  TextUnderline Underline(const TextStyle& style) const override;
};

// Another metrics' answers, remembered: a drawing measures the same few letters in the same
// few styles over and over (a grid asks for every cell), and each answer costs a layout. Keep
// one for a single drawing, on one thread: what the fonts give may change between drawings.
class RememberedTextMetrics : public TextMetrics {
 public:
  explicit RememberedTextMetrics(std::shared_ptr<const TextMetrics> source);
  ~RememberedTextMetrics() override;

  double StringWidth(const TextStyle& style, const QString& text) const override;
  int TextHeight(const TextStyle& style) const override;
  int TextAscent(const TextStyle& style) const override;
  double TextBlockHeight(const TextStyle& style, const QString& text) const override;
  TextUnderline Underline(const TextStyle& style) const override;

 private:
  struct StyleAnswers;
  StyleAnswers& AnswersFor(const TextStyle& style) const;

  std::shared_ptr<const TextMetrics> mSource;
  mutable std::vector<std::unique_ptr<StyleAnswers>> mStyles;
};

// The metrics new PDF text and font objects measure with unless they are given others.
std::shared_ptr<const TextMetrics> DefaultTextMetrics();

// The font and the device, at 72 dots per inch, that the platform's metrics measure with: text
// laid out with both takes exactly the widths that QtTextMetrics gives.
QFont QtFontFor(const TextStyle& style);
const QPaintDevice& QtMeasuringDevice();
