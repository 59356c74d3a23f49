#pragma once
// A surface that takes down what is drawn on it, to be drawn on the surface it stands for later,
// or not at all when the same marks are already there. The text state and the colour go to that
// surface at once and every question (a width, whether a place shows) is answered by it, so the
// drawing code sees the surface as it is; only the marks wait. Two recordings that are equal,
// begun on surfaces in the same state, draw the same marks.
#include "render/SubGraphics.h"

#include <QRectF>
#include <QString>

#include <cstdint>
#include <cstring>
#include <vector>

class QImage;

// What a recording holds: the text state and colour the surface had at its start, and every call
// that sets the state or draws, in order. A grid's preview makes millions of calls, so each is
// held as a few bytes: its kind, then its arguments.
struct SurfaceRecording {
  struct State {
    RGBColor colour = kBlack;
    QString font;
    double size = 0;
    bool bold = false, underline = false, italic = false, oldRenderer = false;
    bool operator==(const State&) const = default;
  };
  // The surface's own state as it answers it.
  static State StateOf(const SubGraphics& surface);

  State start;
  std::vector<uint8_t> calls;  // the first used bytes hold the calls; the rest is room
  size_t used = 0;
  bool operator==(const SurfaceRecording& other) const {
    // An empty recording may have no bytes at all, and memcmp takes no null pointer even for none.
    return start == other.start && used == other.used &&
           (used == 0 || std::memcmp(calls.data(), other.calls.data(), used) == 0);
  }
};

class DeferredSurface : public SubGraphics {
 public:
  // Later: the marks wait for DrawRecorded. AtOnce: every call goes on to the target as it comes
  // and is taken down all the same, for a recording to compare the next with.
  enum class Drawing { Later, AtOnce };

  // Records for the target, whose state at this moment the recording starts from. A recording
  // given back (TakeRecording) lends its room to this one.
  explicit DeferredSurface(SubGraphics& target, SurfaceRecording room = {}, Drawing drawing = Drawing::Later);

  // Draws on the target what is recorded and not drawn yet, from the state the recording
  // started from, and ends the recording: calls made afterwards are drawn as they come.
  void DrawRecorded();
  // Gives the target the state that drawing the calls so far left it in (end), without drawing
  // them: for a recording whose marks are already there.
  void SkipRecorded(const SurfaceRecording::State& end);
  // The target's text state and colour as it answers them.
  SurfaceRecording::State TargetState() const { return SurfaceRecording::StateOf(mTarget); }
  const SurfaceRecording& Recording() const { return mRecording; }
  SurfaceRecording TakeRecording() { return std::move(mRecording); }
  // Whether the recording holds everything drawn since it began: a new page, or a missing
  // picture, is drawn through at once, and what was recorded with it.
  bool Complete() const { return mComplete; }
  // A rectangle, in surface units, that holds every mark the recorded calls make; an empty one
  // when they make none.
  QRectF Bounds() const;

  void DrawRect(int x, int y, int w, int h) override;
  void FillRect(int x, int y, int w, int h) override;
  void NextPage() override;
  void ForeColor(RGBColor colour) override;
  RGBColor ForeColor() const override { return DrawsNow() ? mTarget.ForeColor() : mState.colour; }
  void DrawString(const QString& text, int x, int y, int wrapWidth, bool condense) override;
  void TextSize(double size) override;
  double TextSize() const override { return DrawsNow() ? mTarget.TextSize() : mState.size; }
  void TextFont(const QString& fontName) override;
  QString TextFont() const override { return DrawsNow() ? mTarget.TextFont() : mState.font; }
  void Bold(bool on) override;
  bool Bold() const override { return DrawsNow() ? mTarget.Bold() : mState.bold; }
  void Underline(bool on) override;
  bool Underline() const override { return DrawsNow() ? mTarget.Underline() : mState.underline; }
  void Italic(bool on) override;
  bool Italic() const override { return DrawsNow() ? mTarget.Italic() : mState.italic; }
  void DrawPicture(const QImage* picture, int x, int y, int w, int h, int sx, int sy, int sw,
                   int sh) override;
  double StringHeight(const QString& text, int wrapWidth) override;
  double StringWidth(const QString& text) override;
  void ClearRect(int x, int y, int w, int h) override;
  void DrawObject(const VectorShape& shape, int x, int y) override;
  int PageWidth() const override { return mTarget.PageWidth(); }
  int PageHeight() const override { return mTarget.PageHeight(); }
  double TextHeight() override;
  int TextAscent() override;
  void DrawLine(int x1, int y1, int x2, int y2) override;
  void UseOldRenderer(bool on) override;
  bool UseOldRenderer() const override { return DrawsNow() ? mTarget.UseOldRenderer() : mState.oldRenderer; }
  void DrawOval(int x, int y, int w, int h) override;
  void FillOval(int x, int y, int w, int h) override;
  // Leaves the colour at the last colour it used, as the native surface does.
  void FillAndFrameRect(int x, int y, int w, int h, bool fill, RGBColor fillColour, bool frame,
                        RGBColor frameColour) override;
  bool MayShow(int x, int y, int w, int h) override { return mTarget.MayShow(x, y, w, h); }

 private:
  enum class Call : uint8_t;
  class Reader;

  // Whether calls reach the target as they come: drawn at once, or after the recording.
  bool DrawsNow() const { return mAtOnce || !mOpen; }
  // A call that draws, its marks inside bounds: begins its entry, false when none is taken down.
  bool BeginDrawing(Call call, const QRectF& bounds);
  // Whether a call that sets the state is taken down: not when the recording has ended, nor
  // when it sets what is set already.
  template <typename Value>
  bool Changes(Value& field, const Value& value) {
    if (!mOpen || field == value) return false;
    field = value;
    return true;
  }
  // A call that sets a value of the state: taken down when it changes the state, passed to the
  // target when calls reach it as they come.
  template <typename Value>
  void SetState(Call call, Value& field, Value value, void (SubGraphics::*set)(Value)) {
    if (Changes(field, value)) Put(call), Put(value);
    if (DrawsNow()) (mTarget.*set)(value);
  }
  void Put(Call call) { Append(&call, sizeof call); }
  template <typename Value>
  void Put(const Value& value) {
    Append(&value, sizeof value);
  }
  void PutText(const QString& text);
  void Append(const void* bytes, size_t count) {
    if (mRecording.used + count > mRecording.calls.size()) MakeRoom(count);
    std::memcpy(mRecording.calls.data() + mRecording.used, bytes, count);
    mRecording.used += count;
  }
  void MakeRoom(size_t count);
  // A call of the rectangle family, or a line: four numbers, its marks inside bounds.
  void DrawBox(Call call, int a, int b, int c, int d, const QRectF& bounds);
  void DrawBoxOnTarget(Call call, int a, int b, int c, int d);
  // Draws the entry the reader is at, and moves it past it.
  void Play(Reader& reader);
  // Gives the target the text state the calls so far leave, for a question that depends on it.
  void GiveTargetTheTextState();
  // Sets on the target what differs from the state it has.
  void SetTarget(const SurfaceRecording::State& state);

  SubGraphics& mTarget;
  SurfaceRecording mRecording;
  size_t mDrawn = 0;  // how many bytes of the recording have been drawn
  bool mOpen = true;  // calls are taken down; false once the recording has ended
  const bool mAtOnce;
  bool mComplete = true;
  SurfaceRecording::State mState;        // what the calls so far leave
  SurfaceRecording::State mTargetState;  // what the target has
  // The bounds of the marks taken down so far; left above right while there are none.
  double mLeft = 0, mTop = 0, mRight = -1, mBottom = -1;
};
