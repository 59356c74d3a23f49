/*
 * Packs drawing calls into a byte buffer and plays them back on a target surface later, or passes
 * them on at once while still taking them down. A drawing method widens the bounds and appends its
 * kind and arguments, and Play reads them back in the same order, so the two sides must change
 * together. Two states are kept while recording: mState is what the calls so far leave,
 * mTargetState what the target has, and measuring brings the target's text state up to mState
 * first. DrawRecorded, SkipRecorded, a new page or a missing picture ends the recording, and from
 * then on calls go straight to the target.
 */
#include "render/DeferredSurface.h"

#include "render/VectorShape.h"
#include "framework/CooperativeThread.h"

#include <QImage>

#include <algorithm>
#include <cmath>

// The kind is the first byte of an entry. A new kind needs a case in Play that reads exactly what
// its method puts, because entries carry no length to skip by.
enum class DeferredSurface::Call : uint8_t {
  DrawRect, FillRect, ClearRect, DrawOval, FillOval, DrawLine, FillAndFrameRect, DrawString, DrawPicture,
  DrawObject, ForeColor, TextSize, TextFont, Bold, Underline, Italic, UseOldRenderer
};

namespace {

// Every mark a call makes lies within its rectangle widened by this much: an outline is one
// unit wider and taller than asked, and a line or an edge blends into the pixel beside it.
constexpr double kSpill = 2;
// Finite rather than infinite, so that the width 2 * kAnywhere and the later minimum and maximum
// stay ordinary numbers.
constexpr double kAnywhere = 1e9;

QRectF Around(double x, double y, double w, double h) {
  // Normalizing turns a negative width or height round first. A line from (10, 5) to (4, 9)
  // arrives as x 10, w -6, becomes 4 to 10 across and 5 to 9 down, and is widened to 2 to 12 and 3
  // to 11.
  return QRectF(x, y, w, h).normalized().adjusted(-kSpill, -kSpill, kSpill, kSpill);
}

// A line of text may reach across the whole surface; above its baseline it reaches no higher
// than three times its size, below it no lower than twice, accents and marks included. A
// wrapped text may reach anywhere.
QRectF AroundText(int y, int wrapWidth, double size) {
  if (wrapWidth > 0) return QRectF(-kAnywhere, -kAnywhere, 2 * kAnywhere, 2 * kAnywhere);
  size = std::abs(size);
  // For size 12 and baseline 100 the top is 100 - 36 - 2 = 62 and the height 60 + 4 = 64, so the
  // bottom is 126, two units below twice the size.
  return QRectF(-kAnywhere, y - 3 * size - kSpill, 2 * kAnywhere, 5 * size + 2 * kSpill);
}

// Which of the rectangle family a shape is; the drawing surfaces tell them apart the same way.
enum class ShapeKind : uint8_t { Other, Rectangle, Oval, RoundedRectangle };

}  // namespace

// Reads a recording's entries back in the order they were put.
class DeferredSurface::Reader {
 public:
  // Reads up to used, not to the end of the vector, whose remaining bytes are only room. The
  // pointers go straight into the buffer, so nothing may be appended while a reader is in use;
  // DrawRecorded closes the recording before it makes one.
  Reader(const SurfaceRecording& recording, size_t from)
      : mAt(recording.calls.data() + from), mEnd(recording.calls.data() + recording.used) {}
  bool AtEnd() const { return mAt >= mEnd; }
  template <typename Value>
  Value Get() {
    Value value;
    // Entries are packed without padding, so a value may start at any address; copying its bytes
    // avoids a misaligned read.
    std::memcpy(&value, mAt, sizeof value);
    mAt += sizeof value;
    return value;
  }
  QString GetText() {
    // Matches PutText: the count of UTF-16 units, then the units themselves.
    const auto length = Get<qsizetype>();
    QString text(reinterpret_cast<const QChar*>(mAt), length);
    mAt += size_t(length) * sizeof(QChar);
    return text;
  }

 private:
  const uint8_t* mAt;
  const uint8_t* mEnd;
};

DeferredSurface::DeferredSurface(SubGraphics& target, SurfaceRecording room, Drawing drawing)
    : mTarget(target), mRecording(std::move(room)), mAtOnce(drawing == Drawing::AtOnce) {
  // Resetting only the count keeps the lent buffer's size, so a recording of similar length needs
  // no new allocation.
  mRecording.used = 0;
  mRecording.start = SurfaceRecording::StateOf(target);
  mState = mTargetState = mRecording.start;
}

SurfaceRecording::State SurfaceRecording::StateOf(const SubGraphics& surface) {
  // The order must be that of the fields of State, which are filled by position.
  return {surface.ForeColor(), surface.TextFont(), surface.TextSize(), surface.Bold(),
          surface.Underline(), surface.Italic(),   surface.UseOldRenderer()};
}

// Compares with mTargetState instead of asking the target, so that copy must be true whenever this
// runs. It is while calls wait, since the target is then changed only through here.
void DeferredSurface::SetTarget(const SurfaceRecording::State& state) {
  SurfaceRecording::State& has = mTargetState;
  if (has.colour != state.colour) mTarget.ForeColor(state.colour);
  if (has.font != state.font) mTarget.TextFont(state.font);
  if (has.size != state.size) mTarget.TextSize(state.size);
  if (has.bold != state.bold) mTarget.Bold(state.bold);
  if (has.underline != state.underline) mTarget.Underline(state.underline);
  if (has.italic != state.italic) mTarget.Italic(state.italic);
  if (has.oldRenderer != state.oldRenderer) mTarget.UseOldRenderer(state.oldRenderer);
  has = state;
}

void DeferredSurface::GiveTargetTheTextState() {
  if (DrawsNow()) return;
  // Measuring does not depend on the colour, which a filled rectangle changes on the way.
  SurfaceRecording::State state = mState;
  state.colour = mTargetState.colour;
  SetTarget(state);
}

void DeferredSurface::MakeRoom(size_t count) {
  std::vector<uint8_t>& calls = mRecording.calls;
  // Doubling keeps the cost of growing low over many small calls: an empty buffer goes to 65536
  // bytes, then 131072. The used + count term matters for a single text longer than the doubled
  // room.
  calls.resize(std::max({2 * calls.size(), mRecording.used + count, size_t(1) << 16}));
}

QRectF DeferredSurface::Bounds() const {
  if (mLeft > mRight) return {};
  return QRectF(QPointF(mLeft, mTop), QPointF(mRight, mBottom));
}

void DeferredSurface::PutText(const QString& text) {
  Put(text.size());
  Append(text.constData(), size_t(text.size()) * sizeof(QChar));
}

// Puts only the kind; on true the caller must put the arguments at once, and on false it must put
// nothing.
bool DeferredSurface::BeginDrawing(Call call, const QRectF& bounds) {
  if (!mOpen) return false;
  Put(call);
  if (mLeft > mRight) {
    mLeft = bounds.left(), mTop = bounds.top(), mRight = bounds.right(), mBottom = bounds.bottom();
  } else {
    mLeft = std::min(mLeft, bounds.left()), mTop = std::min(mTop, bounds.top());
    mRight = std::max(mRight, bounds.right()), mBottom = std::max(mBottom, bounds.bottom());
  }
  return true;
}

void DeferredSurface::DrawRecorded() {
  // Asked before mOpen is cleared, since DrawsNow is true for any ended recording. This makes a
  // second call, or a call in AtOnce mode, draw nothing.
  const bool drawn = DrawsNow();
  mOpen = false;
  if (drawn) return;
  // Measuring may have moved the target ahead of the recording's start. If it began at size 10 and
  // a width was asked at size 14, the target is at 14 now and must go back to 10, or the marks
  // before the size change would come out at 14.
  SetTarget(mRecording.start);
  Reader reader(mRecording, mDrawn);
  // A call that fails ends the drawing, as it would have ended it drawn at once: nothing after
  // it is drawn by a later call.
  mDrawn = mRecording.used;
  // Drawn in turns, a large grid gives the others theirs as it goes.
  constexpr int kCallsBetweenYields = 4096;
  for (int calls = 1; !reader.AtEnd(); ++calls) {
    // Playing changes the target without updating mTargetState; that copy is not read again once
    // the recording has ended.
    Play(reader);
    if (calls % kCallsBetweenYields == 0) Threads::Yield();
  }
}

void DeferredSurface::SkipRecorded(const SurfaceRecording::State& end) {
  if (DrawsNow()) return;
  mOpen = false;
  mDrawn = mRecording.used;
  // The caller supplies the end state because mState follows only the state setters and
  // FillAndFrameRect, not what other drawing calls may do to the target.
  SetTarget(end);
}

double DeferredSurface::StringHeight(const QString& text, int wrapWidth) {
  // The answer is needed now, so the target must have the recorded font, size and styles before it
  // measures, though the marks still wait.
  GiveTargetTheTextState();
  return mTarget.StringHeight(text, wrapWidth);
}

double DeferredSurface::StringWidth(const QString& text) {
  GiveTargetTheTextState();
  return mTarget.StringWidth(text);
}

double DeferredSurface::TextHeight() {
  GiveTargetTheTextState();
  return mTarget.TextHeight();
}

int DeferredSurface::TextAscent() {
  GiveTargetTheTextState();
  return mTarget.TextAscent();
}

void DeferredSurface::Play(Reader& reader) {
  const auto call = reader.Get<Call>();
  switch (call) {
    case Call::DrawRect:
    case Call::FillRect:
    case Call::ClearRect:
    case Call::DrawOval:
    case Call::FillOval:
    case Call::DrawLine: {
      // Separate declarators are evaluated from left to right. Reads written as several arguments
      // of one call could run in any order and mix up the numbers.
      const auto a = reader.Get<int>(), b = reader.Get<int>(), c = reader.Get<int>(), d = reader.Get<int>();
      DrawBoxOnTarget(call, a, b, c, d);
      break;
    }
    case Call::FillAndFrameRect: {
      const auto x = reader.Get<int>(), y = reader.Get<int>(), w = reader.Get<int>(), h = reader.Get<int>();
      const auto fill = reader.Get<bool>();
      const auto fillColour = reader.Get<RGBColor>();
      const auto frame = reader.Get<bool>();
      const auto frameColour = reader.Get<RGBColor>();
      mTarget.FillAndFrameRect(x, y, w, h, fill, fillColour, frame, frameColour);
      break;
    }
    case Call::DrawString: {
      const QString text = reader.GetText();
      const auto x = reader.Get<int>(), y = reader.Get<int>(), wrapWidth = reader.Get<int>();
      // A single read inside the argument list is fine, as there is no other read for it to change
      // places with.
      mTarget.DrawString(text, x, y, wrapWidth, reader.Get<bool>());
      break;
    }
    case Call::DrawPicture: {
      const auto* picture = reader.Get<const QImage*>();
      reader.Get<qint64>();  // the picture's contents, for comparing recordings
      int a[8];
      for (int& value : a) value = reader.Get<int>();
      mTarget.DrawPicture(picture, a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]);
      break;
    }
    case Call::DrawObject: {
      const auto kind = reader.Get<ShapeKind>();
      RoundRectShape fields;
      fields.X = reader.Get<double>();
      fields.Y = reader.Get<double>();
      fields.Rotation = reader.Get<double>();
      fields.Fill = reader.Get<double>();
      fields.FillColor = reader.Get<RGBColor>();
      fields.Border = reader.Get<double>();
      fields.BorderColor = reader.Get<RGBColor>();
      fields.BorderWidth = reader.Get<double>();
      fields.Width = reader.Get<double>();
      fields.Height = reader.Get<double>();
      fields.CornerWidth = reader.Get<double>();
      fields.CornerHeight = reader.Get<double>();
      fields.Segments = reader.Get<int>();
      const auto x = reader.Get<int>(), y = reader.Get<int>();
      switch (kind) {
        // Copies just the base part, so the target sees the dynamic type that was recorded and not
        // a rounded rectangle.
        case ShapeKind::Other: mTarget.DrawObject(VectorShape(fields), x, y); break;
        case ShapeKind::Rectangle: mTarget.DrawObject(RectShape(fields), x, y); break;
        case ShapeKind::Oval: {
          OvalShape oval;
          static_cast<RectShape&>(oval) = fields;
          mTarget.DrawObject(oval, x, y);
          break;
        }
        case ShapeKind::RoundedRectangle: mTarget.DrawObject(fields, x, y); break;
      }
      break;
    }
    case Call::ForeColor: mTarget.ForeColor(reader.Get<RGBColor>()); break;
    case Call::TextSize: mTarget.TextSize(reader.Get<double>()); break;
    case Call::TextFont: mTarget.TextFont(reader.GetText()); break;
    case Call::Bold: mTarget.Bold(reader.Get<bool>()); break;
    case Call::Underline: mTarget.Underline(reader.Get<bool>()); break;
    case Call::Italic: mTarget.Italic(reader.Get<bool>()); break;
    case Call::UseOldRenderer: mTarget.UseOldRenderer(reader.Get<bool>()); break;
  }
}

void DeferredSurface::DrawBoxOnTarget(Call call, int a, int b, int c, int d) {
  switch (call) {
    case Call::DrawRect: mTarget.DrawRect(a, b, c, d); break;
    case Call::FillRect: mTarget.FillRect(a, b, c, d); break;
    case Call::ClearRect: mTarget.ClearRect(a, b, c, d); break;
    case Call::DrawOval: mTarget.DrawOval(a, b, c, d); break;
    case Call::FillOval: mTarget.FillOval(a, b, c, d); break;
    case Call::DrawLine: mTarget.DrawLine(a, b, c, d); break;
    default: break;
  }
}

void DeferredSurface::DrawBox(Call call, int a, int b, int c, int d, const QRectF& bounds) {
  // While calls wait only this line acts, after the end only the next one, and in AtOnce mode both
  // do.
  if (BeginDrawing(call, bounds)) Put(a), Put(b), Put(c), Put(d);
  if (DrawsNow()) DrawBoxOnTarget(call, a, b, c, d);
}

void DeferredSurface::DrawRect(int x, int y, int w, int h) { DrawBox(Call::DrawRect, x, y, w, h, Around(x, y, w, h)); }
void DeferredSurface::FillRect(int x, int y, int w, int h) { DrawBox(Call::FillRect, x, y, w, h, Around(x, y, w, h)); }
void DeferredSurface::ClearRect(int x, int y, int w, int h) { DrawBox(Call::ClearRect, x, y, w, h, Around(x, y, w, h)); }
void DeferredSurface::DrawOval(int x, int y, int w, int h) { DrawBox(Call::DrawOval, x, y, w, h, Around(x, y, w, h)); }
void DeferredSurface::FillOval(int x, int y, int w, int h) { DrawBox(Call::FillOval, x, y, w, h, Around(x, y, w, h)); }
void DeferredSurface::DrawLine(int x1, int y1, int x2, int y2) {
  DrawBox(Call::DrawLine, x1, y1, x2, y2, Around(x1, y1, x2 - x1, y2 - y1));
}

void DeferredSurface::FillAndFrameRect(int x, int y, int w, int h, bool fill, RGBColor fillColour, bool frame,
                                       RGBColor frameColour) {
  // Neither filled nor framed, the rectangle leaves no mark and changes nothing.
  if ((fill || frame) && BeginDrawing(Call::FillAndFrameRect, Around(x, y, w, h))) {
    Put(x), Put(y), Put(w), Put(h), Put(fill), Put(fillColour), Put(frame), Put(frameColour);
    // Playing the rectangle changes the target's colour, so mState must follow. With black set, a
    // red fill without a frame leaves red; were this missed, a following ForeColor(black) would
    // look like no change and be left out, and later marks would be red.
    mState.colour = frame ? frameColour : fillColour;
  }
  if (DrawsNow()) mTarget.FillAndFrameRect(x, y, w, h, fill, fillColour, frame, frameColour);
}

void DeferredSurface::DrawString(const QString& text, int x, int y, int wrapWidth, bool condense) {
  if (BeginDrawing(Call::DrawString, AroundText(y, wrapWidth, mState.size))) {
    PutText(text);
    Put(x), Put(y), Put(wrapWidth), Put(condense);
  }
  if (DrawsNow()) mTarget.DrawString(text, x, y, wrapWidth, condense);
}

void DeferredSurface::DrawPicture(const QImage* picture, int x, int y, int w, int h, int sx, int sy, int sw,
                                  int sh) {
  if (!picture && mOpen) {
    // The target refuses it before drawing anything: what came before is drawn first.
    DrawRecorded();
    mComplete = false;
  }
  // For a null picture the recording has ended by now, so this is false and cacheKey is not called
  // on null.
  if (BeginDrawing(Call::DrawPicture, Around(x, y, w, h))) {
    // The recording holds the pointer, not the image, so the picture must outlive DrawRecorded.
    // The key is there because an image altered in place keeps its address but gets a new key,
    // which makes the recordings differ.
    Put(picture), Put(picture->cacheKey());
    Put(x), Put(y), Put(w), Put(h), Put(sx), Put(sy), Put(sw), Put(sh);
  }
  if (DrawsNow()) mTarget.DrawPicture(picture, x, y, w, h, sx, sy, sw, sh);
}

void DeferredSurface::DrawObject(const VectorShape& shape, int x, int y) {
  // The widest of the shape types serves as one record for them all; fields the given shape lacks
  // keep their defaults, so equal shapes give equal bytes.
  RoundRectShape fields;
  static_cast<VectorShape&>(fields) = shape;
  ShapeKind kind = ShapeKind::Other;
  if (const auto* rectangle = dynamic_cast<const RectShape*>(&shape)) {
    static_cast<RectShape&>(fields) = *rectangle;
    kind = ShapeKind::Rectangle;
    // Ovals and rounded rectangles are rectangles too, so these narrower tests come after the
    // general one and override its kind.
    if (dynamic_cast<const OvalShape*>(&shape)) kind = ShapeKind::Oval;
    if (const auto* rounded = dynamic_cast<const RoundRectShape*>(&shape)) {
      fields = *rounded;
      kind = ShapeKind::RoundedRectangle;
    }
  }
  // Turned about its centre, the shape stays within the circle through its corners.
  const double reach = std::hypot(fields.Width, fields.Height) / 2 + std::abs(fields.BorderWidth);
  if (BeginDrawing(Call::DrawObject, Around(fields.X + x - reach, fields.Y + y - reach, 2 * reach, 2 * reach))) {
    Put(kind);
    // Put field by field, since the raw bytes of the object would bring its type pointer and any
    // padding into the comparison of recordings.
    Put(fields.X), Put(fields.Y), Put(fields.Rotation), Put(fields.Fill), Put(fields.FillColor), Put(fields.Border),
        Put(fields.BorderColor), Put(fields.BorderWidth), Put(fields.Width), Put(fields.Height),
        Put(fields.CornerWidth), Put(fields.CornerHeight), Put(fields.Segments);
    Put(x), Put(y);
  }
  if (DrawsNow()) mTarget.DrawObject(shape, x, y);
}

// A page change has no kind of its own, so the waiting marks must be drawn first or they would
// land on the new page.
void DeferredSurface::NextPage() {
  if (mOpen) {
    DrawRecorded();
    mComplete = false;
  }
  mTarget.NextPage();
}

// SubGraphics::ForeColor names both a setter and a getter; the parameter type of SetState selects
// the setter.
void DeferredSurface::ForeColor(RGBColor colour) { SetState(Call::ForeColor, mState.colour, colour, &SubGraphics::ForeColor); }

void DeferredSurface::TextSize(double size) { SetState(Call::TextSize, mState.size, size, &SubGraphics::TextSize); }

void DeferredSurface::TextFont(const QString& fontName) {
  // Written out instead of using SetState, because a string must be stored as its characters; the
  // bytes of the QString object itself would hold a pointer.
  if (Changes(mState.font, fontName)) {
    Put(Call::TextFont);
    PutText(fontName);
  }
  if (DrawsNow()) mTarget.TextFont(fontName);
}

void DeferredSurface::Bold(bool on) { SetState(Call::Bold, mState.bold, on, &SubGraphics::Bold); }

void DeferredSurface::Underline(bool on) { SetState(Call::Underline, mState.underline, on, &SubGraphics::Underline); }

void DeferredSurface::Italic(bool on) { SetState(Call::Italic, mState.italic, on, &SubGraphics::Italic); }

// Counts as text state like the font: it is given to the target before measuring and compared as
// part of a recording's start.
void DeferredSurface::UseOldRenderer(bool on) {
  SetState(Call::UseOldRenderer, mState.oldRenderer, on, &SubGraphics::UseOldRenderer);
}
