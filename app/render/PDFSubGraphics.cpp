#include "render/PDFSubGraphics.h"

#include "framework/Text.h"
#include "pdf/PDFDocument.h"
#include "pdf/PDFImage.h"
#include "pdf/PDFPage.h"
#include "pdf/PDFShapes.h"
#include "pdf/PDFText.h"
#include "pdf/PDFTextRun.h"
#include "render/MissingObjectError.h"
#include "render/PageSetup.h"
#include "render/RenderApplication.h"
#include "render/VectorShape.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <stdexcept>

namespace {

// The screen and the printer draw a one-unit line in the unit right of and below its
// coordinate, from x to x + 1; a PDF stroke is centred on its path, so an outline's path runs
// through the units' centres, half a point right of and below the coordinates.
constexpr double kUnitCentre = 0.5;
// The PDF line cap that carries a line half its width past its ends.
constexpr qint32 kProjectingSquareCap = 2;

// Shapes are made white and then given the colours they draw with.
template <class Shape, class... Arguments>
std::shared_ptr<Shape> MakeShape(Arguments... arguments) {
  return std::make_shared<Shape>(arguments..., kWhite);
}

}  // namespace

PDFSubGraphics::PDFSubGraphics(std::optional<QString> saveLocation, WriteTarget target,
                               std::shared_ptr<const PageSetup> pageSetup,
                               PDFFontServices services)
    : mSaveLocation(std::move(saveLocation)),
      mSaveTarget(target),
      mPageSetup(std::move(pageSetup)),
      mServices(std::move(services)) {
  if (!mPageSetup) throw MissingObjectError("A PDF drawing surface needs a page setup.");
  // One document is one drawing: the same letters are measured again and again.
  mServices.metrics = std::make_shared<RememberedTextMetrics>(mServices.metrics);
  mPDFContext = std::make_unique<PDFDocument>(QString(), QString());
  mCurrentPage = std::make_shared<PDFPage>(
      mPageSetup->LeftMargin(), mPageSetup->TopMargin(), mPageSetup->mWidth,
      mPageSetup->mHeight, mPageSetup->PageWidth(), mPageSetup->PageHeight());
  mPDFContext->Append(mCurrentPage);
}

PDFSubGraphics::~PDFSubGraphics() {
  QString reason;
  if (!Close(&reason)) {
    Render::HandleException(std::runtime_error(
        QStringLiteral("The PDF file \"%1\" could not be written: %2")
            .arg(Text::Isolated(*mSaveLocation), reason)
            .toStdString()));
  }
}

bool PDFSubGraphics::Close(QString* errorMessage) {
  if (mClosed || !mSaveLocation) return true;
  mClosed = true;
  return mPDFContext->Save(*mSaveLocation, mSaveTarget, errorMessage);
}

void PDFSubGraphics::ResetContentHeight(int height) {
  const int difference = height - mCurrentPage->mContentHeight;
  mCurrentPage->mContentHeight = height;
  mCurrentPage->Height += difference;
}

void PDFSubGraphics::NextPage() {
  const PDFPage& page = *mCurrentPage;
  mCurrentPage = std::make_shared<PDFPage>(page.mContentLeft, page.mContentTop,
                                           page.mContentWidth, page.mContentHeight, page.Width,
                                           page.Height);
  mPDFContext->Append(mCurrentPage);
}

// A w by h path through the units' centres, stroked one point wide, covers the w + 1 units of
// the native outline; a fill is a path one unit smaller, stroked in its colour, over the same w
// units as the native fill.
void PDFSubGraphics::DrawRect(int x, int y, int w, int h) {
  auto rectangle = MakeShape<PDFRectangle>(x + kUnitCentre, y + kUnitCentre, double(w), double(h));
  rectangle->BorderColor = Shown(mForeColor);
  rectangle->DrawFunction = QStringLiteral("S");
  mCurrentPage->Append(rectangle);
}

void PDFSubGraphics::FillRect(int x, int y, int w, int h) {
  auto rectangle = MakeShape<PDFRectangle>(x + kUnitCentre, y + kUnitCentre, w - 1.0, h - 1.0);
  rectangle->FillColor = Shown(mForeColor);
  rectangle->BorderColor = Shown(mForeColor);
  rectangle->DrawFunction = QStringLiteral("B");
  mCurrentPage->Append(rectangle);
}

void PDFSubGraphics::ClearRect(int x, int y, int w, int h) {
  auto rectangle = MakeShape<PDFRectangle>(x + kUnitCentre, y + kUnitCentre, w - 1.0, h - 1.0);
  rectangle->FillColor = kWhite;
  rectangle->BorderColor = kWhite;
  rectangle->DrawFunction = QStringLiteral("B");
  mCurrentPage->Append(rectangle);
}

void PDFSubGraphics::DrawOval(int x, int y, int w, int h) {
  auto oval = MakeShape<PDFOval>(x + kUnitCentre, y + kUnitCentre, w - 1.0, h - 1.0);
  oval->BorderColor = Shown(mForeColor);
  oval->DrawFunction = QStringLiteral("S");
  mCurrentPage->Append(oval);
}

void PDFSubGraphics::FillOval(int x, int y, int w, int h) {
  // A fill without an outline covers its box, as the native one does.
  auto oval = MakeShape<PDFOval>(double(x), double(y), double(w), double(h));
  oval->FillColor = Shown(mForeColor);
  oval->DrawFunction = QStringLiteral("f");
  mCurrentPage->Append(oval);
}

void PDFSubGraphics::FillAndFrameRect(int x, int y, int w, int h, bool fill, RGBColor fillColour,
                                      bool frame, RGBColor frameColour) {
  if (!fill && !frame) return;
  // Framed, the outline of DrawRect over the fill; filled alone, the w by h units themselves.
  const double shift = frame ? kUnitCentre : 0;
  auto rectangle = MakeShape<PDFRectangle>(x + shift, y + shift, double(w), double(h));
  rectangle->FillColor = Shown(fillColour);
  rectangle->BorderColor = Shown(frameColour);
  rectangle->DrawFunction = QString::fromLatin1(fill && frame ? "B" : fill ? "f" : "S");
  mCurrentPage->Append(rectangle);
}

// Through the units' centres with square caps, as the native line: both end units are covered.
void PDFSubGraphics::DrawLine(int x1, int y1, int x2, int y2) {
  auto line = std::make_shared<PDFLine>(x1 + kUnitCentre, y1 + kUnitCentre, x2 + kUnitCentre,
                                        y2 + kUnitCentre, Shown(mForeColor));
  line->LineCap = kProjectingSquareCap;
  mCurrentPage->Append(std::move(line));
}

void PDFSubGraphics::DrawString(const QString& text, int x, int y, int wrapWidth, bool) {
  // The writer sets the first baseline one text size below the text's top: this top puts it on
  // y, where the screen and the printer put it.
  auto pdfText = std::make_shared<PDFText>(text, mTextFont, mTextSize, double(x), y - mTextSize,
                                           Shown(mForeColor), mServices);
  pdfText->Width = wrapWidth;
  pdfText->Bold = mBold;
  pdfText->Italic = mItalic;
  pdfText->Underline = mUnderline;
  pdfText->ColourGlyphsInGray = mInGray;
  // Texts alike one after another, a grid's letters, share one run on the page.
  PDFPage& page = *mCurrentPage;
  if (page.Count() > 0) {
    const auto last = page.Item(page.Count() - 1);
    if (const auto run = std::dynamic_pointer_cast<PDFTextRun>(last); run && run->CanAdd(*pdfText)) {
      run->Add(*pdfText);
      return;
    }
    if (auto previous = std::dynamic_pointer_cast<PDFText>(last);
        previous && PDFTextRun::Alike(*previous, *pdfText)) {
      auto run = std::make_shared<PDFTextRun>(std::move(previous));
      run->Add(*pdfText);
      page.Remove(page.Count() - 1);
      page.Append(std::move(run));
      return;
    }
  }
  page.Append(pdfText);
}

void PDFSubGraphics::DrawPicture(const QImage* picture, int x, int y, int w, int h, int sx,
                                 int sy, int sw, int sh) {
  if (!picture) throw MissingObjectError("There is no picture to draw.");
  if (sw == -1) {
    const QSize size = picture->deviceIndependentSize().toSize();
    sw = size.width();
    sh = size.height();
  }
  // The picture covers the same units as on screen, x to x + w and y to y + h. It keeps the
  // source's own pixels where it has more than the destination has points, so a detailed
  // backdrop prints as sharp as it is; a smaller source is scaled up to a pixel a point, as the
  // screen draws it. The source is given in the picture's units, which hold ratio pixels each way.
  const qreal ratio = picture->devicePixelRatio();
  const QRectF source(sx * ratio, sy * ratio, sw * ratio, sh * ratio);
  QImage placed;
  if (w > 0 && h > 0) {
    placed = QImage(std::max(w, qRound(source.width())), std::max(h, qRound(source.height())),
                    QImage::Format_ARGB32);
    placed.fill(Qt::white);
    QPainter painter(&placed);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.drawImage(QRectF(placed.rect()), *picture, source);
    if (mInGray) {
      for (int row = 0; row < placed.height(); ++row) {
        auto* pixel = reinterpret_cast<QRgb*>(placed.scanLine(row));
        for (int column = 0; column < placed.width(); ++column) pixel[column] = Shown(pixel[column]) | 0xFF000000;
      }
    }
  }
  auto image = std::make_shared<PDFImage>(placed, x, y);
  image->Width = w;
  image->Height = h;
  mCurrentPage->Append(image);
}

void PDFSubGraphics::DrawObject(const VectorShape& shape, int x, int y) {
  const auto* rectangleShape = dynamic_cast<const RectShape*>(&shape);
  if (!rectangleShape) return;
  // The outline centred on the shape's box, as the native surface strokes it.
  const double left = shape.X - rectangleShape->Width / 2 + x;
  const double top = shape.Y - rectangleShape->Height / 2 + y;
  const double width = rectangleShape->Width;
  const double height = rectangleShape->Height;

  std::shared_ptr<PDFBoxShape> box;
  if (dynamic_cast<const OvalShape*>(&shape)) {
    box = MakeShape<PDFOval>(left, top, width, height);
  } else if (const auto* rounded = dynamic_cast<const RoundRectShape*>(&shape)) {
    box = MakeShape<PDFRoundRect>(left, top, width, height, rounded->CornerWidth,
                                  rounded->CornerHeight);
  } else {
    box = MakeShape<PDFRectangle>(left, top, width, height);
  }
  // The writer turns counter-clockwise with y upward; the shape's angle turns down the page.
  box->Rotation = -shape.Rotation;
  box->BorderColor = Shown(shape.BorderColor);
  box->FillColor = Shown(shape.FillColor);
  if (shape.Fill < 50) box->DrawFunction = QStringLiteral("S");
  mCurrentPage->Append(box);
}

RGBColor PDFSubGraphics::Shown(RGBColor colour) const {
  colour &= 0xFFFFFF;
  if (!mInGray) return colour;
  const int level = qGray(QRgb(colour));
  return RGBColor(qRgb(level, level, level) & 0xFFFFFF);
}

TextStyle PDFSubGraphics::Style() const { return TextStyle{mTextFont, mTextSize, mBold, mItalic}; }

std::unique_ptr<PDFText> PDFSubGraphics::MeasuringText(const QString& text) const {
  auto measuring = std::make_unique<PDFText>(text, mTextFont, mTextSize, 0, 0, kBlack, mServices);
  measuring->Bold = mBold;
  measuring->Italic = mItalic;
  return measuring;
}

double PDFSubGraphics::StringWidth(const QString& text) {
  return MeasuringText(text)->StringWidth(text);
}

double PDFSubGraphics::StringHeight(const QString& text, int wrapWidth) {
  const auto measuring = MeasuringText(text);
  measuring->Width = wrapWidth;
  return measuring->Height();
}

// The same metrics that PDF text and the native surface measure with: nothing to set up per
// call, so no measuring picture is kept.
double PDFSubGraphics::TextHeight() { return mServices.metrics->TextHeight(Style()); }

int PDFSubGraphics::TextAscent() { return mServices.metrics->TextAscent(Style()); }

int PDFSubGraphics::PageWidth() const { return mPageSetup->mWidth; }

int PDFSubGraphics::PageHeight() const { return mPageSetup->mHeight; }
