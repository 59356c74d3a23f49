/*
 * Passes each drawing call, text setting and query on to one graphics context, changing only a few
 * arguments on the way. Nearly every method reaches that context through Context(), which turns a
 * missing one into an exception before anything is drawn. StringHeight catches that exception, and
 * MayShow tests the pointer itself. Colour and text settings persist in the context between calls,
 * so they must be set before the drawing that relies on them.
 */
#include "render/NativeSubGraphics.h"

#include "render/Graphics.h"
#include "render/MissingObjectError.h"
#include "render/RenderApplication.h"

#include <QImage>

NativeSubGraphics::NativeSubGraphics(std::shared_ptr<Graphics> context)
    : mContext(std::move(context)) {}

// The aliasing constructor with an empty owner stores the bare pointer without a reference count,
// so destroying the surface never deletes the context.
NativeSubGraphics::NativeSubGraphics(Graphics* context)
    : mContext(std::shared_ptr<Graphics>(), context) {}

Graphics& NativeSubGraphics::Context() const {
  // Tests the stored pointer, not ownership, so a context held without an owner passes.
  if (!mContext) throw MissingObjectError("The drawing surface has no graphics context.");
  return *mContext;
}

void NativeSubGraphics::DrawRect(int x, int y, int w, int h) {
  // A width of 20 from x = 10 goes on as 21, so the outline covers units 10 to 30.
  Context().DrawRect(x, y, w + 1, h + 1);
}

void NativeSubGraphics::FillRect(int x, int y, int w, int h) {
  Graphics& context = Context();
  context.FillRect(x, y, w, h);
  // Calls the context's DrawRect, not this class's own, which would add a unit and let the outline
  // spill past the fill on the right and bottom.
  context.DrawRect(x, y, w, h);
}

void NativeSubGraphics::NextPage() { Context().NextPage(); }

void NativeSubGraphics::ForeColor(RGBColor colour) { Context().ForeColor(colour); }

RGBColor NativeSubGraphics::ForeColor() const { return Context().ForeColor(); }

void NativeSubGraphics::TextSize(double size) { Context().TextSize(size); }

double NativeSubGraphics::TextSize() const { return Context().TextSize(); }

void NativeSubGraphics::TextFont(const QString& fontName) { Context().TextFont(fontName); }

QString NativeSubGraphics::TextFont() const { return Context().TextFont(); }

void NativeSubGraphics::Bold(bool on) { Context().Bold(on); }

bool NativeSubGraphics::Bold() const { return Context().Bold(); }

void NativeSubGraphics::Underline(bool on) { Context().Underline(on); }

bool NativeSubGraphics::Underline() const { return Context().Underline(); }

void NativeSubGraphics::Italic(bool on) { Context().Italic(on); }

bool NativeSubGraphics::Italic() const { return Context().Italic(); }

double NativeSubGraphics::StringHeight(const QString& text, int wrapWidth) {
  try {
    // Context() is called inside the try, so a missing context is also reported and answered with
    // 0.
    return Context().StringHeight(text, wrapWidth);
  } catch (const std::exception& error) {
    Render::HandleException(error);
    return 0;
  }
}

double NativeSubGraphics::StringWidth(const QString& text) { return Context().StringWidth(text); }

void NativeSubGraphics::ClearRect(int x, int y, int w, int h) { Context().ClearRect(x, y, w, h); }

int NativeSubGraphics::PageWidth() const { return Context().Width(); }

int NativeSubGraphics::PageHeight() const { return Context().Height(); }

double NativeSubGraphics::TextHeight() { return Context().TextHeight(); }

int NativeSubGraphics::TextAscent() { return Context().TextAscent(); }

void NativeSubGraphics::DrawString(const QString& text, int x, int y, int wrapWidth,
                                   bool condense) {
  Context().DrawString(text, x, y, wrapWidth, condense);
}

void NativeSubGraphics::DrawPicture(const QImage* picture, int x, int y, int w, int h, int sx,
                                    int sy, int sw, int sh) {
  Graphics& context = Context();
  if (!picture) throw MissingObjectError("There is no picture to draw.");
  // A source width of -1 selects the whole picture size and overwrites sh too, while sx and sy
  // stay as given. The size is in device-independent units: 400 by 200 pixels at ratio 2 gives 200
  // by 100.
  if (sw == -1) {
    const QSize size = picture->deviceIndependentSize().toSize();
    sw = size.width();
    sh = size.height();
  }
  context.DrawPicture(*picture, x, y, w, h, sx, sy, sw, sh);
}

void NativeSubGraphics::DrawObject(const VectorShape& shape, int x, int y) {
  Context().DrawObject(shape, x, y);
}

void NativeSubGraphics::DrawLine(int x1, int y1, int x2, int y2) {
  Context().DrawLine(x1, y1, x2, y2);
}

void NativeSubGraphics::UseOldRenderer(bool on) { Context().UseOldRenderer(on); }

bool NativeSubGraphics::UseOldRenderer() const { return Context().UseOldRenderer(); }

void NativeSubGraphics::DrawOval(int x, int y, int w, int h) { Context().DrawOval(x, y, w, h); }

void NativeSubGraphics::FillOval(int x, int y, int w, int h) { Context().FillOval(x, y, w, h); }

void NativeSubGraphics::FillAndFrameRect(int x, int y, int w, int h, bool fill,
                                         RGBColor fillColour, bool frame, RGBColor frameColour) {
  Graphics& context = Context();
  // The fill comes first because it would otherwise paint over the frame's left and top edges.
  if (fill) {
    context.ForeColor(fillColour);
    FillRect(x, y, w, h);
  }
  if (frame) {
    context.ForeColor(frameColour);
    DrawRect(x, y, w, h);
  }
}

// Without a context it answers true: the drawing that follows reports the missing context.
bool NativeSubGraphics::MayShow(int x, int y, int w, int h) { return !mContext || mContext->MayShow(x, y, w, h); }
