#pragma once
// What the preview tests share: the data folder, parsing a document text with a delegate that
// counts its calls, and a paint device that records what is drawn on it, in page points.
#include "preview/WLZParser.h"
#include "preview/WLZRenderer.h"

#include <QFile>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QTemporaryDir>

#include <memory>
#include <vector>

namespace PreviewTest {

inline QString DataPath(const QString& name) { return QString::fromUtf8(WL_TEST_DATA) + QLatin1Char('/') + name; }

inline QByteArray FileBytes(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

inline bool WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

struct CountingDelegate : WLZParserDelegate {
  void finishedParsingWithWLZParser(const WLZParser&) override { ++calls; }
  int calls = 0;
};

// A parsed document text; the delegate has been called by the time it is returned.
struct Parsed {
  CountingDelegate delegate;
  WLZParser parser{&delegate};
};

inline std::unique_ptr<Parsed> Parse(const QString& text, const QDir& folder = QDir()) {
  auto parsed = std::make_unique<Parsed>();
  parsed->parser.parsePseudoXMLText(text, folder);
  return parsed;
}

// A document of the given elements after the declaration line.
inline QString Document(const QString& elements) {
  return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n") + elements;
}

// One drawing call as the page saw it: rectangles and pictures in page points.
struct DrawnItem {
  enum Kind { Rect, Text, Image } kind;
  QRectF rect;      // Rect and Image: the rectangle; Text: where the text starts (its origin)
  QString text;
  QColor fill;      // Rect: the brush colour, invalid without a brush
  QColor stroke;    // Rect and Text: the pen colour, invalid without a pen
  double penWidth = 0;
  double fontSize = 0;  // Text: in points
  QString fontFamily;
};

// Records every rectangle, text and picture drawn; a page of 612 by 792 points at 72 dpi unless
// told otherwise.
class RecordingPaintDevice : public QPaintDevice {
 public:
  explicit RecordingPaintDevice(QSize size = QSize(612, 792)) : mSize(size), mEngine(this) {}

  QPaintEngine* paintEngine() const override { return const_cast<Engine*>(&mEngine); }
  std::vector<DrawnItem> items;

 protected:
  int metric(PaintDeviceMetric metric) const override {
    switch (metric) {
      case PdmWidth: return mSize.width();
      case PdmHeight: return mSize.height();
      case PdmDpiX: case PdmDpiY: case PdmPhysicalDpiX: case PdmPhysicalDpiY: return 72;
      case PdmWidthMM: return qRound(mSize.width() * 25.4 / 72);
      case PdmHeightMM: return qRound(mSize.height() * 25.4 / 72);
      case PdmNumColors: return INT_MAX;
      case PdmDepth: return 32;
      case PdmDevicePixelRatio: return 1;
      case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
    }
    return 0;
  }

 private:
  class Engine : public QPaintEngine {
   public:
    explicit Engine(RecordingPaintDevice* device) : QPaintEngine(AllFeatures), mDevice(device) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return User; }
    void updateState(const QPaintEngineState& state) override {
      if (state.state() & DirtyTransform) mTransform = state.transform();
      if (state.state() & DirtyBrush) mBrush = state.brush();
      if (state.state() & DirtyPen) mPen = state.pen();
      if (state.state() & DirtyFont) mFont = state.font();
    }
    void drawRects(const QRectF* rects, int count) override {
      for (int i = 0; i < count; ++i) {
        DrawnItem item{DrawnItem::Rect, mTransform.mapRect(rects[i]), {}, {}, {}, 0, 0, {}};
        if (mBrush.style() != Qt::NoBrush) item.fill = mBrush.color();
        if (mPen.style() != Qt::NoPen) {
          item.stroke = mPen.color();
          item.penWidth = mPen.widthF();
        }
        mDevice->items.push_back(item);
      }
    }
    void drawTextItem(const QPointF& point, const QTextItem& textItem) override {
      DrawnItem item{DrawnItem::Text, QRectF(mTransform.map(point), QSizeF()), textItem.text(), {}, mPen.color(),
                     0, textItem.font().pointSizeF(), textItem.font().family()};
      mDevice->items.push_back(item);
    }
    void drawImage(const QRectF& rect, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {
      mDevice->items.push_back(DrawnItem{DrawnItem::Image, mTransform.mapRect(rect), {}, {}, {}, 0, 0, {}});
    }
    void drawPixmap(const QRectF& rect, const QPixmap&, const QRectF&) override {
      mDevice->items.push_back(DrawnItem{DrawnItem::Image, mTransform.mapRect(rect), {}, {}, {}, 0, 0, {}});
    }
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}

   private:
    RecordingPaintDevice* mDevice;
    QTransform mTransform;
    QBrush mBrush;
    QPen mPen;
    QFont mFont;
  };

  QSize mSize;
  Engine mEngine;
};

struct NoDelegate : WLZRendererDelegate {
  void finishedRendereningWithWLZRenderer(WLZRenderer&) override { ++calls; }
  int calls = 0;
};

// What the renderer draws for the document text on a recording page of the given size.
inline std::vector<DrawnItem> Recorded(const QString& text, QSize size = QSize(612, 792),
                                       const QDir& folder = QDir()) {
  RecordingPaintDevice device(size);
  NoDelegate done;
  {
    QPainter painter(&device);
    WLZRenderer renderer(painter, QSizeF(size), &done);
    WLZParser parser(&renderer);
    parser.parsePseudoXMLText(text, folder);
  }
  return device.items;
}

}  // namespace PreviewTest
