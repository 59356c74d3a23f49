#pragma once
// The drawing surface that builds a PDF document: every drawing call appends one content object
// to the current page, and the whole file is written once, when the surface is closed or goes.
// Coordinates (0, 0) are the top-left corner of the page's content box, which lies at the page
// setup's left and top margins.
#include "framework/AtomicFile.h"
#include "pdf/PDFFont.h"
#include "render/SubGraphics.h"

#include <QString>

#include <memory>
#include <optional>

class PageSetup;
class PDFDocument;
class PDFPage;
class PDFText;

class PDFSubGraphics : public SubGraphics {
 public:
  // One empty page of the page setup's geometry; the file goes to the location when the surface
  // is closed or released, or nowhere when there is none; the target says what a link at the
  // location means. Throws MissingObjectError without a page setup.
  PDFSubGraphics(std::optional<QString> saveLocation, WriteTarget target,
                 std::shared_ptr<const PageSetup> pageSetup, PDFFontServices services = {});
  // Writes the file unless Close already did; a failure is reported through the application.
  ~PDFSubGraphics() override;
  PDFSubGraphics(const PDFSubGraphics&) = delete;
  PDFSubGraphics& operator=(const PDFSubGraphics&) = delete;

  // Writes the file now, once: later calls and the release write nothing. False, with the
  // reason in errorMessage when given, when the file could not be written; true when it was
  // written or there is no location.
  bool Close(QString* errorMessage = nullptr);

  // Cuts the current page short: its content height becomes the height, and the page height
  // changes by the same amount, so the bottom margin stays below the new content.
  void ResetContentHeight(int height);

  // Every colour and picture drawn from now on is made grey, as a grey printer makes it.
  void DrawInGray(bool on) { mInGray = on; }

  const PDFDocument& Document() const { return *mPDFContext; }
  const std::shared_ptr<PDFPage>& CurrentPage() const { return mCurrentPage; }

  void DrawRect(int x, int y, int w, int h) override;
  void FillRect(int x, int y, int w, int h) override;
  void NextPage() override;
  void ForeColor(RGBColor colour) override { mForeColor = colour & 0xFFFFFF; }
  RGBColor ForeColor() const override { return mForeColor; }
  void TextSize(double size) override { mTextSize = size; }
  double TextSize() const override { return mTextSize; }
  void TextFont(const QString& fontName) override { mTextFont = fontName; }
  QString TextFont() const override { return mTextFont; }
  void Bold(bool on) override { mBold = on; }
  bool Bold() const override { return mBold; }
  void Underline(bool on) override { mUnderline = on; }
  bool Underline() const override { return mUnderline; }
  void Italic(bool on) override { mItalic = on; }
  bool Italic() const override { return mItalic; }
  void ClearRect(int x, int y, int w, int h) override;
  double StringHeight(const QString& text, int wrapWidth) override;
  double StringWidth(const QString& text) override;
  // The page setup's printable area, not the whole page.
  int PageWidth() const override;
  int PageHeight() const override;
  double TextHeight() override;
  int TextAscent() override;
  // The first baseline lands on y, as on the native surface; later lines follow at the line
  // height. The condense flag changes nothing.
  void DrawString(const QString& text, int x, int y, int wrapWidth, bool condense) override;
  // The picture covers the w by h points from (x, y), as on screen, with the source's own pixels
  // where it has more than a pixel a point.
  void DrawPicture(const QImage* picture, int x, int y, int w, int h, int sx, int sy, int sw,
                   int sh) override;
  // Only the rectangle family is drawn, with a one-point outline; other shapes are skipped.
  void DrawObject(const VectorShape& shape, int x, int y) override;
  void DrawLine(int x1, int y1, int x2, int y2) override;
  // PDF has one renderer: the choice is ignored and always answered false.
  void UseOldRenderer(bool) override {}
  bool UseOldRenderer() const override { return false; }
  void DrawOval(int x, int y, int w, int h) override;
  void FillOval(int x, int y, int w, int h) override;
  // One rectangle of exactly w by h, filled, outlined or both; nothing when neither. The fore
  // colour does not change.
  void FillAndFrameRect(int x, int y, int w, int h, bool fill, RGBColor fillColour, bool frame,
                        RGBColor frameColour) override;

 private:
  TextStyle Style() const;
  // The colour as it goes on the page: grey when drawing in grey.
  RGBColor Shown(RGBColor colour) const;
  // A throw-away text object in the current font, size and styles, for measuring.
  std::unique_ptr<PDFText> MeasuringText(const QString& text) const;

  std::unique_ptr<PDFDocument> mPDFContext;
  std::shared_ptr<PDFPage> mCurrentPage;
  std::optional<QString> mSaveLocation;
  WriteTarget mSaveTarget;
  RGBColor mForeColor = kBlack;
  QString mTextFont;
  double mTextSize = 0;
  bool mBold = false;
  bool mItalic = false;
  bool mUnderline = false;
  std::shared_ptr<const PageSetup> mPageSetup;
  PDFFontServices mServices;
  bool mClosed = false;
  bool mInGray = false;
};
