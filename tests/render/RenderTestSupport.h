#pragma once
// Stand-ins for the drawing tests: a graphics context that records what it is asked to do, and an
// application that records the failures reported to it.
#include "render/Graphics.h"
#include "render/RenderApplication.h"

#include <QImage>
#include <QString>
#include <QStringList>

#include <ostream>
#include <stdexcept>

// Test failures show texts as text.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

// Records each drawing call as one line of text, e.g. "DrawRect 10 10 21 6 #ff0000"; the
// colour is the fore colour at the time of the call. Text measures: width 5 per character,
// line height 12, ascent 9; StringHeight throws when told to.
class RecordingGraphics : public Graphics {
 public:
  void DrawRect(int x, int y, int w, int h) override { Record("DrawRect", {x, y, w, h}); }
  void FillRect(int x, int y, int w, int h) override { Record("FillRect", {x, y, w, h}); }
  void DrawOval(int x, int y, int w, int h) override { Record("DrawOval", {x, y, w, h}); }
  void FillOval(int x, int y, int w, int h) override { Record("FillOval", {x, y, w, h}); }
  void DrawLine(int x1, int y1, int x2, int y2) override { Record("DrawLine", {x1, y1, x2, y2}); }
  void ClearRect(int x, int y, int w, int h) override { Record("ClearRect", {x, y, w, h}); }
  void DrawString(const QString& text, int x, int y, int wrapWidth, bool condense) override {
    Record("DrawString " + text, {x, y, wrapWidth, condense ? 1 : 0});
  }
  void DrawPicture(const QImage& picture, int x, int y, int w, int h, int sx, int sy, int sw,
                   int sh) override {
    Record(QStringLiteral("DrawPicture %1x%2").arg(picture.width()).arg(picture.height()),
           {x, y, w, h, sx, sy, sw, sh});
  }
  void DrawObject(const VectorShape&, int x, int y) override { Record("DrawObject", {x, y}); }

  double StringWidth(const QString& text) override { return 5.0 * double(text.size()); }
  int StringHeight(const QString& text, int) override {
    if (failMeasuring) throw std::runtime_error("measuring failed");
    return text.isEmpty() ? 0 : 12;
  }
  int TextHeight() override { return 12; }
  int TextAscent() override { return 9; }

  RGBColor ForeColor() const override { return foreColor; }
  void ForeColor(RGBColor colour) override { foreColor = colour; }
  QString TextFont() const override { return font; }
  void TextFont(const QString& name) override { font = name; }
  double TextSize() const override { return size; }
  void TextSize(double value) override { size = value; }
  bool Bold() const override { return bold; }
  void Bold(bool on) override { bold = on; }
  bool Underline() const override { return underline; }
  void Underline(bool on) override { underline = on; }
  bool Italic() const override { return italic; }
  void Italic(bool on) override { italic = on; }

  int Width() const override { return 400; }
  int Height() const override { return 300; }
  void NextPage() override { Record("NextPage", {}); }
  bool UseOldRenderer() const override { return oldRenderer; }
  void UseOldRenderer(bool on) override { oldRenderer = on; }

  QStringList calls;
  RGBColor foreColor = 0;
  QString font;
  double size = 0;
  bool bold = false;
  bool underline = false;
  bool italic = false;
  bool oldRenderer = false;
  bool failMeasuring = false;

 private:
  void Record(const QString& name, std::initializer_list<int> values) {
    QString line = name;
    for (const int value : values) line += ' ' + QString::number(value);
    calls.append(line + QStringLiteral(" #%1").arg(foreColor, 6, 16, QLatin1Char('0')));
  }
};

// Installed for its lifetime; collects the texts of the reported failures.
class RecordingApplication : public RenderApplication {
 public:
  void HandleException(const std::exception& error) override {
    reports.append(QString::fromUtf8(error.what()));
  }
  QStringList reports;

 private:
  Seam::StandIn<RenderApplication> mInstalled{*this};
};
