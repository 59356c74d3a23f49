#include "application/AboutBox.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QUrl>

#include "shell/ActionText.h"
#include "batch/BatchAccessWindow.h"
#include "core/Assertions.h"
#include "framework/Desktop.h"
#include "framework/KeyState.h"
#include "framework/Resources.h"
#include "shell/SupportSettings.h"
#include "docfile/Version.h"

namespace {

QLabel* AddLabel(QWidget* parent, const QString& text, const QRect& place, int size, QRgb colour,
                 Qt::Alignment alignment) {
  auto* label = new QLabel(text, parent);
  label->setGeometry(place);
  QFont font = label->font();
  font.setPointSize(size);
  label->setFont(font);
  QPalette colours = label->palette();
  colours.setColor(QPalette::WindowText, QColor(colour));
  label->setPalette(colours);
  label->setAlignment(alignment);
  return label;
}

QLabel* AddPicture(QWidget* parent, const QString& fileName, const QRect& place) {
  auto* picture = new QLabel(parent);
  picture->setGeometry(place);
  picture->setPixmap(QPixmap(Resources::Path(fileName)));
  return picture;
}

}  // namespace

AboutBox::AboutBox(QWidget* parent) : QWidget(parent, Qt::Tool) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QString());
  setFixedSize(603, 392);
  QPalette background = palette();
  background.setColor(QPalette::Window, QColor(0xFF, 0xFF, 0xFF));
  setPalette(background);
  setAutoFillBackground(true);

  AddPicture(this, QStringLiteral("wlm_splash_v7.png"), QRect(5, 88, 245, 258));
  // An invisible square over the product picture: the way into the batch modes.
  mBatchCanvas = new QWidget(this);
  mBatchCanvas->setGeometry(92, 186, 60, 60);
  mBatchCanvas->installEventFilter(this);
  AddPicture(this, QStringLiteral("Quillmere.png"), QRect(255, 67, 255, 97));

  mAppNameLabel = AddLabel(this, QStringLiteral("Wordloom"), QRect(60, 15, 483, 60), 50, 0x898989,
                           Qt::AlignHCenter | Qt::AlignTop);
  QFont nameFont(QStringLiteral("Verdana"), 50, QFont::Bold);
  mAppNameLabel->setFont(nameFont);
  mVersionLabel = AddLabel(this, Version::GetVersionString(), QRect(542, 55, 48, 47), 10, 0xA4A4A4,
                           Qt::AlignLeft | Qt::AlignTop);
  mVersionLabel->setFont(QFont(QStringLiteral("Verdana"), 10));
  mVersionLabel->setWordWrap(true);
  AddLabel(this, QStringLiteral("By"), QRect(221, 109, 36, 20), 14, 0xA4A4A4,
           Qt::AlignRight | Qt::AlignTop);

  mContactText = AddLabel(
      this, QStringLiteral("Support: %1\nDownloads & Info:\n\n").arg(Globals::gSupportEmailAddress),
      QRect(255, 173, 320, 54), 12, 0xA4A4A4, Qt::AlignLeft | Qt::AlignTop);
  // The link lies over the empty lines under "Downloads & Info:"; positions are the window's.
  mQuillmereLinkText =
      new ActionText(QStringLiteral("https://%1").arg(Globals::gHelpWebHost), this);
  mQuillmereLinkText->setGeometry(255, 211, 277, 15);
  QFont linkFont = mQuillmereLinkText->font();
  linkFont.setPointSize(12);
  linkFont.setUnderline(true);
  mQuillmereLinkText->setFont(linkFont);
  QPalette linkColours = mQuillmereLinkText->palette();
  linkColours.setColor(QPalette::WindowText, QColor(0x75, 0x75, 0xFF));
  mQuillmereLinkText->setPalette(linkColours);
  // The browser opens on the press; releasing elsewhere does not cancel it.
  mQuillmereLinkText->installEventFilter(this);

  mCredits = AddLabel(this,
                      QStringLiteral("Engineering: The Wordloom team\n"
                                     "Testing: The Wordloom team\n"
                                     "German: The Wordloom team\n"
                                     "\n"
                                     "For everyone who makes puzzles for others to solve."),
                      QRect(255, 239, 324, 107), 12, 0xA4A4A4, Qt::AlignLeft | Qt::AlignTop);

  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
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
  BatchAccessWindow& window = BatchAccessWindow::Shared();
  window.show();
  window.raise();
  window.activateWindow();
}

void AboutBox::QuillmereLinkText_MouseDown() { Desktop::OpenUrl(QUrl(mQuillmereLinkText->text())); }
