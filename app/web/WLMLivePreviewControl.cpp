/*
 * Draws a small mock-up of the player page from a borrowed settings object. The pictures are
 * loaded once into a function-local static and looked up by enum value. The Get...Image methods
 * turn settings into a picture and a position, and paintEvent layers background, menu bar, title,
 * grid and clues in that order. The settings are read afresh at every paint, so they must stay
 * alive as long as the control holds them.
 */
#include "web/WLMLivePreviewControl.h"

#include "framework/Resources.h"
#include "model/WLMLiveSettings.h"

#include <QPainter>

#include <array>

namespace {

// The values index the file name table in Pictures(), so both must keep the same order;
// kPictureCount stays last because it sizes both arrays.
enum Picture {
  kCluesBottom1List,
  kCluesBottom2Lists,
  kCluesSide1List,
  kCluesSide2Lists,
  kMenuCheck,
  kMenuHintCheck,
  kMenuHint,
  kMenu,
  kPuzzleSide,
  kPuzzleWide,
  kTitle,
  kPictureCount
};

// Each picture carries its own transparency, so one file stands for an image with its mask.
const std::array<QImage, kPictureCount>& Pictures() {
  // A local static is initialised on the first call only, so later calls just return the finished
  // array.
  static const std::array<QImage, kPictureCount> pictures = [] {
    const char* names[kPictureCount] = {"clues_bottom_1List", "clues_bottom_2Lists", "clues_side_1List",
                                        "clues_side_2Lists",  "menu_check",          "menu_hint_check",
                                        "menu_hint",          "menu",                "puzzle_side",
                                        "puzzle_wide",        "title"};
    std::array<QImage, kPictureCount> loaded;
    for (int i = 0; i < kPictureCount; ++i) {
      // A file that cannot be read gives a null image, which stays null through the conversion and
      // is skipped by DrawPicture.
      const QImage image(Resources::Path(QStringLiteral("web/%1.png").arg(QLatin1String(names[i]))));
      loaded[size_t(i)] = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }
    return loaded;
  }();
  return pictures;
}

const QImage& PictureOf(Picture picture) {
  return Pictures()[size_t(picture)];
}

// A missing picture leaves its place empty.
void DrawPicture(QPainter& g, const QImage* picture, int left, int top) {
  if (picture && !picture->isNull()) g.drawImage(left, top, *picture);
}

}  // namespace

WLMLivePreviewControl::WLMLivePreviewControl(QWidget* parent) : QWidget(parent) {
  resize(300, 200);
}

void WLMLivePreviewControl::SetWLMLiveSettings(const WLMLiveSettings* settings) {
  // Whoever replaces or destroys the settings object must set the new pointer, or null, before the
  // next paint.
  mWLMLiveSettings = settings;
}

const QImage& WLMLivePreviewControl::picMenuHintCheck() const { return PictureOf(kMenuHintCheck); }
const QImage& WLMLivePreviewControl::picCluesBottom2Lists() const { return PictureOf(kCluesBottom2Lists); }
const QImage& WLMLivePreviewControl::picCluesSide1List() const { return PictureOf(kCluesSide1List); }
const QImage& WLMLivePreviewControl::picCluesSide2Lists() const { return PictureOf(kCluesSide2Lists); }
const QImage& WLMLivePreviewControl::picMenuHint() const { return PictureOf(kMenuHint); }
const QImage& WLMLivePreviewControl::picMenu() const { return PictureOf(kMenu); }
const QImage& WLMLivePreviewControl::picPuzzleSide() const { return PictureOf(kPuzzleSide); }
const QImage& WLMLivePreviewControl::picPuzzleWide() const { return PictureOf(kPuzzleWide); }
const QImage& WLMLivePreviewControl::picCluesBottom1List() const { return PictureOf(kCluesBottom1List); }
const QImage& WLMLivePreviewControl::picMenuCheck() const { return PictureOf(kMenuCheck); }
const QImage& WLMLivePreviewControl::picTitle() const { return PictureOf(kTitle); }

void WLMLivePreviewControl::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // A widget can be shown many times; the flag lets the opening step run at the first show only.
  if (!mOpened) Event_Open();
}

void WLMLivePreviewControl::Event_Open() {
  mOpened = true;
  // Called for its loading effect, so that the pictures are in memory before Open is emitted.
  Pictures();
  emit Open();
}

// Needs settings to be set: paintEvent checks for null, this method does not. Both kinds off gives
// the bare menu; with one kind off, the picture shows the other. Hints off and checks allowed, for
// example, gives the check menu alone.
const QImage* WLMLivePreviewControl::GetMenuImage() const {
  const bool hintOff = mWLMLiveSettings->mHintLimits->AreAllOff();
  const bool checkOff = mWLMLiveSettings->mCheckLimits->AreAllOff();
  if (hintOff && checkOff) return &picMenu();
  if (hintOff) return &picMenuCheck();
  if (checkOff) return &picMenuHint();
  return &picMenuHintCheck();
}

// Grid and clue list take opposite sides. For "Left", lowercased first, the grid goes to x 155 and
// GetClueListImage puts the list at x 5; for "right" they are at 10 and 152.
const QImage* WLMLivePreviewControl::GetPuzzleGridImage(int& left, int& top) const {
  const QString position = mWLMLiveSettings->mClueListPosition.toLower();
  if (position == QLatin1String("left")) {
    left = 155;
    top = 45;
    return &picPuzzleSide();
  }
  if (position == QLatin1String("right")) {
    left = 10;
    top = 45;
    return &picPuzzleSide();
  }
  if (position == QLatin1String("bottom")) {
    left = 32;
    top = 45;
    return &picPuzzleWide();
  }
  return nullptr;
}

const QImage* WLMLivePreviewControl::GetClueListImage(int& left, int& top) const {
  const QString position = mWLMLiveSettings->mClueListPosition.toLower();
  const bool accordion = mWLMLiveSettings->mUseClueAccordion;
  if (position == QLatin1String("left") || position == QLatin1String("right")) {
    left = position == QLatin1String("left") ? 5 : 152;
    top = 44;
    // The accordion shows one list at a time, hence the one-list picture; without it both lists
    // are drawn.
    return accordion ? &picCluesSide1List() : &picCluesSide2Lists();
  }
  if (position == QLatin1String("bottom")) {
    left = 4;
    top = 120;
    return accordion ? &picCluesBottom1List() : &picCluesBottom2Lists();
  }
  return nullptr;
}

void WLMLivePreviewControl::paintEvent(QPaintEvent* /*event*/) {
  // Without settings nothing is painted, and the helpers below can use the pointer unchecked.
  if (!mWLMLiveSettings) return;
  QPainter g(this);
  PaintBackground(g);
  PaintMenuBar(g);
  PaintTitle(g);
  PaintPuzzleGrid(g);
  PaintClues(g);
}

void WLMLivePreviewControl::PaintBackground(QPainter& g) {
  g.fillRect(0, 0, width(), height(), mWLMLiveSettings->mPageColor);
  g.setPen(QColor(206, 206, 206));
  g.setBrush(Qt::NoBrush);
  // A one-pixel pen draws the right and bottom edges at x + width and y + height, so one is taken
  // off: at 300 by 200 the frame ends on pixel 299, 199, still inside the widget.
  g.drawRect(0, 0, width() - 1, height() - 1);
}

void WLMLivePreviewControl::PaintMenuBar(QPainter& g) {
  DrawPicture(g, GetMenuImage(), 5, 7);
  // About half opaque over whatever menu lies beneath it.
  QColor swatch = mWLMLiveSettings->mControlAccentColor;
  // Alpha runs from 0 to 255, so 127 lets about half of the menu picture show through.
  swatch.setAlpha(127);
  QImage accent(14, 14, QImage::Format_ARGB32);
  accent.fill(swatch);
  g.drawImage(8, 9, accent);
}

void WLMLivePreviewControl::PaintTitle(QPainter& g) {
  DrawPicture(g, &picTitle(), 107, 25);
}

void WLMLivePreviewControl::PaintPuzzleGrid(QPainter& g) {
  // The picture is chosen before its place is read: one call sets both.
  int left = 0;
  int top = 0;
  // An unknown position gives null here, and DrawPicture then draws nothing, so the zero place is
  // not used.
  const QImage* picture = GetPuzzleGridImage(left, top);
  DrawPicture(g, picture, left, top);
}

void WLMLivePreviewControl::PaintClues(QPainter& g) {
  // The picture is chosen before its place is read: one call sets both.
  int left = 0;
  int top = 0;
  const QImage* picture = GetClueListImage(left, top);
  DrawPicture(g, picture, left, top);
}
