#include "application/AboutBox.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QUrl>

#include <algorithm>

#include "shell/ActionText.h"
#include "batch/BatchAccessWindow.h"
#include "core/Assertions.h"
#include "framework/AccessibleControls.h"
#include "framework/Desktop.h"
#include "framework/KeyState.h"
#include "framework/Resources.h"
#include "framework/ThemeColours.h"
#include "framework/WindowLayers.h"
#include "shell/SupportSettings.h"
#include "docfile/Version.h"

namespace {

// The box is white in every theme. Its design's greys and blue read faintly there, so each text
// takes the nearest of its colour that keeps a text's least contrast on white.
const QColor kBoxBackground(0xFF, 0xFF, 0xFF);

void SetTextColour(QWidget& text, QRgb designColour) {
  QPalette colours = text.palette();
  colours.setColor(QPalette::WindowText, ThemeColours::ReadableOn(QColor(designColour), kBoxBackground));
  text.setPalette(colours);
}

QLabel* AddLabel(QWidget* parent, const QString& text, const QFont& font, QRgb colour, Qt::Alignment alignment) {
  auto* label = new QLabel(text, parent);
  label->setTextFormat(Qt::PlainText);
  label->setFont(font);
  SetTextColour(*label, colour);
  label->setAlignment(alignment);
  return label;
}

// The design's text sizes are the Mac's points, a pixel each on its screen: taken as pixels here
// too, so that the texts take the room the design gives them whatever this screen's resolution.
QFont SizedFont(const QFont& base, int size, bool bold = false) {
  QFont font = base;
  font.setPixelSize(size);
  font.setBold(bold);
  return font;
}

QLabel* AddPicture(QWidget* parent, const QString& fileName, const QSize& size) {
  auto* picture = new QLabel(parent);
  picture->resize(size);
  picture->setPixmap(QPixmap(Resources::Path(fileName)));
  return picture;
}

// The height a label needs for its text at that width, its lines wrapped as a multi-line label
// wraps them; never less than the design's height. Empty lines at the end draw nothing and
// need no room.
int FittedHeight(const QLabel& label, int width, int designHeight) {
  const int flags = int(label.alignment()) | (label.wordWrap() ? Qt::TextWordWrap : 0);
  QString text = label.text();
  while (text.endsWith(QLatin1Char('\n'))) text.chop(1);
  const QRect needs = label.fontMetrics().boundingRect(QRect(0, 0, width, 1 << 20), flags, text);
  return std::max(designHeight, needs.height());
}

}  // namespace

AboutBox::AboutBox(QWidget* parent) : QWidget(parent, Qt::Tool) {
  WindowLayers::SetTitleButtons(*this, WindowLayers::kCloseButton);
  setAttribute(Qt::WA_DeleteOnClose);
  // The window has no title. An empty one is no help: the platform shows the program's name in
  // its place, so the title bar is given a blank instead.
  setWindowTitle(QStringLiteral(" "));
  // The title bar stays blank; a screen reader names the window, as a window.
  setAccessibleName(QStringLiteral("About Wordloom"));
  AccessibleControls::Describe(*this, QAccessible::Window);
  QPalette background = palette();
  background.setColor(QPalette::Window, kBoxBackground);
  setPalette(background);
  setAutoFillBackground(true);

  QLabel* productPicture = AddPicture(this, QStringLiteral("wlm_splash_v7.png"), QSize(245, 258));
  productPicture->setObjectName(QStringLiteral("Canvas1"));
  // An invisible square on the product picture: the way into the batch modes.
  mBatchCanvas = new QWidget(productPicture);
  mBatchCanvas->setGeometry(92 - 5, 186 - 88, 60, 60);
  mBatchCanvas->installEventFilter(this);
  QLabel* logo = AddPicture(this, QStringLiteral("Quillmere.png"), QSize(255, 97));
  logo->setObjectName(QStringLiteral("Canvas3"));

  const QFont systemFont = font();
  mAppNameLabel = AddLabel(this, QStringLiteral("Wordloom"), SizedFont(QFont(QStringLiteral("Verdana")), 50, true),
                           0x898989, Qt::AlignHCenter | Qt::AlignTop);
  mVersionLabel = AddLabel(this, Version::GetVersionString(), SizedFont(QFont(QStringLiteral("Verdana")), 10), 0xA4A4A4,
                           Qt::AlignLeft | Qt::AlignTop);
  mVersionLabel->setWordWrap(true);
  QLabel* by = AddLabel(this, QStringLiteral("By"), SizedFont(systemFont, 14), 0xA4A4A4, Qt::AlignRight | Qt::AlignTop);
  mContactText = AddLabel(this, QStringLiteral("Support: %1\nDownloads & Info:\n\n").arg(Globals::gSupportEmailAddress),
                          SizedFont(systemFont, 12), 0xA4A4A4, Qt::AlignLeft | Qt::AlignTop);
  mContactText->setWordWrap(true);
  // The link lies on the contact text, over its empty lines under "Downloads & Info:".
  mQuillmereLinkText = new ActionText(QStringLiteral("https://%1").arg(Globals::gHelpWebHost), mContactText);
  QFont linkFont = SizedFont(systemFont, 12);
  linkFont.setUnderline(true);
  mQuillmereLinkText->setFont(linkFont);
  SetTextColour(*mQuillmereLinkText, 0x7575FF);
  // The browser opens on the press; releasing elsewhere does not cancel it.
  mQuillmereLinkText->installEventFilter(this);
  mCredits = AddLabel(this,
                      QStringLiteral("Engineering: The Wordloom team\n"
                                     "Testing: The Wordloom team\n"
                                     "German: The Wordloom team\n"
                                     "\n"
                                     "For everyone who makes puzzles for others to solve."),
                      SizedFont(systemFont, 12), 0xA4A4A4, Qt::AlignLeft | Qt::AlignTop);
  mCredits->setWordWrap(true);

  // The design's places hold the Mac's fonts. Where this system's fonts draw larger, the texts
  // get the room they need: the name its height, pushing everything below it down by what it
  // needs beyond its design's height; the multi-line texts their wrapped lines; and the window
  // grows to hold it all. "By" stands over the blank corner of the product picture, as designed.
  const QSize name = mAppNameLabel->fontMetrics().size(0, mAppNameLabel->text());
  const int nameWidth = std::max(483, name.width());
  const int nameHeight = std::max(60, name.height());
  const int down = nameHeight - 60;
  mAppNameLabel->setGeometry(60, 15, nameWidth, nameHeight);
  const int versionLeft = 60 + nameWidth;
  const int versionWidth = std::max(48, mVersionLabel->fontMetrics().size(0, mVersionLabel->text()).width());
  mVersionLabel->setGeometry(versionLeft, 55 + down, versionWidth, FittedHeight(*mVersionLabel, versionWidth, 47));
  logo->move(255, 67 + down);
  const QSize byText = by->fontMetrics().size(0, by->text());
  by->setGeometry(255 - std::max(34, byText.width()), 109 + down, std::max(34, byText.width()),
                  std::max(20, byText.height()));
  productPicture->move(5, 88 + down);

  const QSize link = mQuillmereLinkText->fontMetrics()
                         .boundingRect(QRect(0, 0, 1 << 20, 1 << 20), int(mQuillmereLinkText->alignment()),
                                       mQuillmereLinkText->text())
                         .size();
  const int contactWidth = std::max(320, link.width());
  // The link starts where the contact's empty lines do, under "Downloads & Info:".
  const int linkTop = FittedHeight(*mContactText, contactWidth, 0);
  mContactText->setGeometry(255, 173 + down, contactWidth,
                            std::max(FittedHeight(*mContactText, contactWidth, 54), linkTop + link.height()));
  mQuillmereLinkText->setGeometry(0, linkTop, std::max(277, link.width()), std::max(15, link.height()));
  const int creditsTop = std::max(239 + down, mContactText->geometry().bottom() + 1 + 12);
  mCredits->setGeometry(255, creditsTop, 324, FittedHeight(*mCredits, 324, 107));

  const int right = std::max({603, versionLeft + versionWidth + 12, mContactText->geometry().right() + 1 + 28});
  const int bottom =
      std::max({392, productPicture->geometry().bottom() + 1 + 46, mCredits->geometry().bottom() + 1 + 46});
  setFixedSize(right, bottom);

  if (const QScreen* screen = WindowLayers::FrontScreen()) {
    move(screen->geometry().center() - rect().center());
  }
}

bool AboutBox::eventFilter(QObject* watched, QEvent* event) {
  if (watched == mQuillmereLinkText && event->type() == QEvent::MouseButtonPress) {
    QuillmereLinkText_MouseDown();
  }
  if (watched == mBatchCanvas && event->type() == QEvent::MouseButtonPress) return true;
  if (watched == mBatchCanvas && event->type() == QEvent::MouseButtonRelease) {
    BatchCanvas_MouseUp();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void AboutBox::BatchCanvas_MouseUp() {
  // The keyboard as it is now, not as the click recorded it.
  const Qt::KeyboardModifiers held = KeyState::Modifiers();
  if (!held.testFlag(Qt::AltModifier) || held.testFlag(Qt::ShiftModifier)) return;
  close();
  WindowLayers::BringToFront(BatchAccessWindow::Shared());
}

void AboutBox::QuillmereLinkText_MouseDown() { Desktop::OpenUrl(QUrl(mQuillmereLinkText->text())); }
