// Paints the document window's toolbar pictures: 32 by 32 pixels, transparent around the
// drawing, one PNG per button, written into the resources folder. The drawings are plain
// shapes so the program ships only pictures it made itself.
#include <QColor>
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QRadialGradient>
#include <QTextStream>
#include <QTransform>

#include <functional>

namespace {

constexpr int kSide = 32;
const QColor kOutline(40, 40, 40);

QPen Outline(qreal width = 1.2) { return QPen(kOutline, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }

void HammerAndAnvil(QPainter& p) {
  // The anvil: a horn on the left, a flat face, a waist and a foot.
  QPainterPath anvil;
  anvil.moveTo(3, 18);
  anvil.quadTo(6, 18, 9, 17);
  anvil.lineTo(27, 17);
  anvil.lineTo(27, 21);
  anvil.lineTo(22, 23);
  anvil.lineTo(22, 26);
  anvil.lineTo(25, 29);
  anvil.lineTo(9, 29);
  anvil.lineTo(12, 26);
  anvil.lineTo(12, 23);
  anvil.quadTo(7, 21, 3, 18);
  QLinearGradient steel(0, 17, 0, 29);
  steel.setColorAt(0, QColor(150, 155, 165));
  steel.setColorAt(1, QColor(70, 75, 85));
  p.setPen(Outline());
  p.setBrush(steel);
  p.drawPath(anvil);
  // The hammer, raised over the face: a wooden handle and a steel head, turned 35 degrees.
  p.save();
  p.translate(19, 9);
  p.rotate(-35);
  p.setBrush(QColor(176, 120, 60));
  p.drawRoundedRect(QRectF(-1.5, -2, 3, 14), 1, 1);
  QLinearGradient head(0, -7, 0, -1);
  head.setColorAt(0, QColor(190, 195, 205));
  head.setColorAt(1, QColor(90, 95, 105));
  p.setBrush(head);
  p.drawRoundedRect(QRectF(-7, -7, 14, 6), 1.5, 1.5);
  p.restore();
}

void Masks(QPainter& p) {
  // A 5 by 5 grid whose blocked cells make the puzzle's shape.
  const bool blocked[5][5] = {{1, 0, 0, 0, 1}, {0, 0, 1, 0, 0}, {0, 1, 1, 1, 0}, {0, 0, 1, 0, 0}, {1, 0, 0, 0, 1}};
  const qreal cell = 5.6, origin = 2;
  p.setPen(QPen(kOutline, 1));
  for (int row = 0; row < 5; ++row) {
    for (int column = 0; column < 5; ++column) {
      p.setBrush(blocked[row][column] ? QColor(30, 30, 30) : QColor(255, 255, 255));
      p.drawRect(QRectF(origin + column * cell, origin + row * cell, cell, cell));
    }
  }
}

// An arrow pointing right, turned by angle degrees about the picture's centre.
void Arrow(QPainter& p, qreal angle) {
  p.translate(kSide / 2.0, kSide / 2.0);
  p.rotate(angle);
  QPainterPath arrow;
  arrow.moveTo(-12, -4.5);
  arrow.lineTo(1, -4.5);
  arrow.lineTo(1, -11);
  arrow.lineTo(13, 0);
  arrow.lineTo(1, 11);
  arrow.lineTo(1, 4.5);
  arrow.lineTo(-12, 4.5);
  arrow.closeSubpath();
  QLinearGradient blue(0, -11, 0, 11);
  blue.setColorAt(0, QColor(110, 170, 240));
  blue.setColorAt(1, QColor(30, 90, 190));
  p.setPen(QPen(QColor(20, 50, 120), 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(blue);
  p.drawPath(arrow);
}

void Trim(QPainter& p) {
  // A few letter cells inside crop marks that close in on them.
  p.setPen(QPen(kOutline, 1));
  p.setBrush(QColor(255, 255, 255));
  for (int i = 0; i < 3; ++i) p.drawRect(QRectF(9 + i * 5, 13.5, 5, 5));
  p.drawRect(QRectF(14, 8.5, 5, 5));
  p.drawRect(QRectF(14, 18.5, 5, 5));
  QPen marks(QColor(200, 30, 30), 2.4, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
  p.setPen(marks);
  p.setBrush(Qt::NoBrush);
  const qreal lo = 4, hi = 28, arm = 7;
  p.drawPolyline(QPolygonF({QPointF(lo, lo + arm), QPointF(lo, lo), QPointF(lo + arm, lo)}));
  p.drawPolyline(QPolygonF({QPointF(hi - arm, lo), QPointF(hi, lo), QPointF(hi, lo + arm)}));
  p.drawPolyline(QPolygonF({QPointF(hi, hi - arm), QPointF(hi, hi), QPointF(hi - arm, hi)}));
  p.drawPolyline(QPolygonF({QPointF(lo + arm, hi), QPointF(lo, hi), QPointF(lo, hi - arm)}));
}

void LightBulb(QPainter& p) {
  QPainterPath glass;
  glass.addEllipse(QPointF(16, 12), 9, 9);
  QPainterPath neck;
  neck.moveTo(11, 17);
  neck.lineTo(12, 23);
  neck.lineTo(20, 23);
  neck.lineTo(21, 17);
  neck.closeSubpath();
  QRadialGradient glow(QPointF(13, 9), 12);
  glow.setColorAt(0, QColor(255, 255, 220));
  glow.setColorAt(0.6, QColor(255, 225, 60));
  glow.setColorAt(1, QColor(235, 170, 20));
  p.setPen(Outline());
  p.setBrush(glow);
  p.drawPath(glass.united(neck));
  // The screw base.
  p.setBrush(QColor(150, 150, 155));
  p.drawRoundedRect(QRectF(12, 23, 8, 6), 1.5, 1.5);
  p.drawLine(QPointF(12, 25.5), QPointF(20, 25.5));
  p.setBrush(QColor(80, 80, 85));
  p.drawRoundedRect(QRectF(14, 29, 4, 2), 1, 1);
}

// A globe; coloured shows blue sea with land, otherwise shades of grey.
void Globe(QPainter& p, bool coloured) {
  const QPointF centre(16, 16);
  const qreal radius = 13.5;
  QRadialGradient sea(QPointF(12, 11), 18);
  sea.setColorAt(0, coloured ? QColor(150, 205, 255) : QColor(235, 235, 235));
  sea.setColorAt(1, coloured ? QColor(20, 90, 190) : QColor(110, 110, 110));
  p.setPen(Qt::NoPen);
  p.setBrush(sea);
  p.drawEllipse(centre, radius, radius);
  QPainterPath disc;
  disc.addEllipse(centre, radius, radius);
  p.save();
  p.setClipPath(disc);
  if (coloured) {
    p.setBrush(QColor(60, 160, 70));
    QPainterPath land;
    land.moveTo(6, 8);
    land.cubicTo(11, 4, 16, 7, 15, 11);
    land.cubicTo(14, 15, 10, 14, 11, 19);
    land.cubicTo(12, 24, 7, 25, 5, 19);
    land.closeSubpath();
    land.moveTo(19, 15);
    land.cubicTo(24, 12, 29, 15, 28, 20);
    land.cubicTo(27, 26, 21, 29, 20, 24);
    land.closeSubpath();
    p.drawPath(land);
  }
  // Meridians and parallels.
  p.setPen(QPen(coloured ? QColor(255, 255, 255, 170) : QColor(60, 60, 60, 170), 0.9));
  p.setBrush(Qt::NoBrush);
  for (qreal half : {4.5, 9.5}) p.drawEllipse(centre, half, radius);
  p.drawLine(QPointF(16, 2), QPointF(16, 30));
  for (qreal y : {9.0, 16.0, 23.0}) p.drawLine(QPointF(2, y), QPointF(30, y));
  p.restore();
  p.setPen(QPen(coloured ? QColor(10, 50, 120) : kOutline, 1.2));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(centre, radius, radius);
}

void Printer(QPainter& p) {
  // The sheet going in at the back.
  p.setPen(QPen(kOutline, 1));
  p.setBrush(QColor(255, 255, 255));
  p.drawRect(QRectF(9, 2.5, 14, 10));
  // The body.
  QLinearGradient body(0, 11, 0, 23);
  body.setColorAt(0, QColor(215, 215, 220));
  body.setColorAt(1, QColor(130, 130, 140));
  p.setPen(Outline());
  p.setBrush(body);
  p.drawRoundedRect(QRectF(2.5, 11, 27, 12), 2.5, 2.5);
  p.setBrush(QColor(90, 200, 90));
  p.drawEllipse(QPointF(25.5, 15), 1.3, 1.3);
  // The printed crossword coming out at the front.
  p.setBrush(QColor(255, 255, 255));
  p.drawRect(QRectF(8, 19, 16, 11.5));
  const bool blocked[2][4] = {{0, 1, 0, 0}, {0, 0, 0, 1}};
  p.setPen(QPen(kOutline, 0.8));
  for (int row = 0; row < 2; ++row) {
    for (int column = 0; column < 4; ++column) {
      p.setBrush(blocked[row][column] ? QColor(30, 30, 30) : QColor(255, 255, 255));
      p.drawRect(QRectF(10 + column * 3, 22 + row * 3, 3, 3));
    }
  }
}

// --- The mask editor's tool buttons and cursors.

// A pencil lying from the top right to the bottom left, its point at (2, 29).
void Pencil(QPainter& p) {
  p.save();
  p.translate(2, 29);
  p.rotate(-45);
  p.setPen(Outline());
  p.setBrush(QColor(240, 200, 60));
  p.drawRect(QRectF(8, -3.5, 24, 7));
  p.setBrush(QColor(230, 150, 160));
  p.drawRect(QRectF(32, -3.5, 5, 7));
  QPainterPath tip;
  tip.moveTo(0, 0);
  tip.lineTo(8, -3.5);
  tip.lineTo(8, 3.5);
  tip.closeSubpath();
  p.setBrush(QColor(235, 210, 170));
  p.drawPath(tip);
  p.restore();
}

// A stencil card with the letters A and Z cut out of it.
void Stencil(QPainter& p) {
  p.setPen(Outline());
  p.setBrush(QColor(120, 150, 200));
  p.drawRoundedRect(QRectF(2, 6, 28, 20), 3, 3);
  QFont font;
  font.setBold(true);
  font.setPixelSize(14);
  p.setFont(font);
  p.setPen(QColor(255, 255, 255));
  p.drawText(QRectF(2, 6, 28, 20), Qt::AlignCenter, QStringLiteral("AZ"));
}

// A tipped bucket pouring paint, the drop at (27, 25).
void PaintBucket(QPainter& p) {
  p.setPen(Outline());
  p.save();
  p.translate(13, 16);
  p.rotate(-30);
  p.setBrush(QColor(170, 175, 185));
  p.drawRect(QRectF(-8, -8, 16, 16));
  p.setBrush(Qt::NoBrush);
  p.drawArc(QRectF(-8, -16, 16, 14), 0, 180 * 16);
  p.restore();
  p.setBrush(QColor(200, 40, 40));
  p.drawEllipse(QRectF(24, 20, 6, 8));
}

// A 4 by 4 grid of cells with the mirror line through it: across (0), down (1), or both for the
// half turn (2), whose filled cells stand opposite each other.
void Mirror(QPainter& p, int kind) {
  const qreal cell = 6, origin = 4;
  p.setPen(QPen(kOutline, 1));
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) {
      const bool filled = (row == 0 && column == 0) || (kind == 0 && row == 3 && column == 0) ||
                          (kind == 1 && row == 0 && column == 3) || (kind == 2 && row == 3 && column == 3);
      p.setBrush(filled ? QColor(30, 30, 30) : QColor(255, 255, 255));
      p.drawRect(QRectF(origin + column * cell, origin + row * cell, cell, cell));
    }
  }
  p.setPen(QPen(QColor(210, 30, 30), 2, Qt::DashLine));
  if (kind == 0 || kind == 2) p.drawLine(QPointF(1, 16), QPointF(31, 16));
  if (kind == 1 || kind == 2) p.drawLine(QPointF(16, 1), QPointF(16, 31));
}

// A squeegee wiping a grid clean.
void Squeegee(QPainter& p) {
  p.setPen(Outline());
  p.setBrush(QColor(50, 50, 50));
  p.drawRect(QRectF(4, 18, 24, 5));
  p.setBrush(QColor(176, 120, 60));
  p.drawRoundedRect(QRectF(14, 2, 4, 16), 1.5, 1.5);
  p.setPen(QPen(QColor(120, 170, 220), 1.5));
  p.drawLine(QPointF(4, 27), QPointF(28, 27));
  p.drawLine(QPointF(8, 30), QPointF(24, 30));
}

bool Write(const QDir& folder, const QString& name, const std::function<void(QPainter&)>& draw) {
  QImage picture(kSide, kSide, QImage::Format_ARGB32_Premultiplied);
  picture.fill(Qt::transparent);
  {
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter);
  }
  const QString path = folder.filePath(name);
  if (picture.convertToFormat(QImage::Format_ARGB32).save(path, "PNG")) return true;
  QTextStream(stderr) << "make-toolbar-icons: cannot write " << path << "\n";
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    QTextStream(stderr) << "usage: make-toolbar-icons OUTPUT-FOLDER\n";
    return 2;
  }
  const QDir folder(QString::fromLocal8Bit(argv[1]));
  bool written = true;
  written &= Write(folder, "hammer_anvil_img.png", HammerAndAnvil);
  written &= Write(folder, "masks_img.png", Masks);
  written &= Write(folder, "arrowLeft_img.png", [](QPainter& p) { Arrow(p, 180); });
  written &= Write(folder, "arrowRight_img.png", [](QPainter& p) { Arrow(p, 0); });
  written &= Write(folder, "arrowUp_img.png", [](QPainter& p) { Arrow(p, -90); });
  written &= Write(folder, "arrowDown_img.png", [](QPainter& p) { Arrow(p, 90); });
  written &= Write(folder, "TrimImage.png", Trim);
  written &= Write(folder, "light_bulb.png", LightBulb);
  written &= Write(folder, "GlobeBW_img.png", [](QPainter& p) { Globe(p, false); });
  written &= Write(folder, "GlobeCol_img.png", [](QPainter& p) { Globe(p, true); });
  written &= Write(folder, "xword_printer_img.png", Printer);
  written &= Write(folder, "PencilImage.png", Pencil);
  written &= Write(folder, "pencil.png", Pencil);
  written &= Write(folder, "Stencil_AZ_img.png", Stencil);
  written &= Write(folder, "PaintBucketImage.png", PaintBucket);
  written &= Write(folder, "paint_bucket.png", PaintBucket);
  written &= Write(folder, "SymmetryHorizImage.png", [](QPainter& p) { Mirror(p, 0); });
  written &= Write(folder, "SymmetryVertImage.png", [](QPainter& p) { Mirror(p, 1); });
  written &= Write(folder, "SymmetryDiagImage.png", [](QPainter& p) { Mirror(p, 2); });
  written &= Write(folder, "SqueegeeImage.png", Squeegee);
  return written ? 0 : 1;
}
