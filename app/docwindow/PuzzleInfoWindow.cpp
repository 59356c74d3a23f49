// The Puzzle Info window and the document window's figures in it.
#include "docwindow/PuzzleInfoWindow.h"

#include "docwindow/DocumentApplication.h"
#include "docwindow/MainWindow.h"
#include "framework/AccessibleControls.h"
#include "framework/Seam.h"
#include "framework/WindowLayers.h"
#include "making/PuzzleEngineManager.h"
#include "model/PuzzleSettings.h"
#include "model/PuzzleState.h"
#include "panes/PaneFonts.h"
#include "shell/SuperWindow.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QResizeEvent>

#include <algorithm>
#include <iterator>

namespace {

// The one open window; it goes when the window closes, so the next request makes a new one.
QPointer<PuzzleInfoWindow>& OpenWindow() {
  static QPointer<PuzzleInfoWindow> window;
  return window;
}

constexpr int kWidth = 353;
constexpr int kHeight = 112;
constexpr int kMinimumWidth = 238;
constexpr int kTextHeight = 13;
constexpr int kLabelLeft = 20;
constexpr int kLabelWidth = 99;
constexpr int kTop = 7;
constexpr int kBottomMargin = kHeight - 85 - kTextHeight;
// The gap between a caption and its value, and the value texts' distance to the right edge as the
// window grows and shrinks.
constexpr int kValueGap = 123 - kLabelLeft - kLabelWidth;
constexpr int kValueRightMargin = kWidth - 123 - 214;

// The captions and the text line each sits on: the lines 1 and 4 stay empty, parting the groups.
struct Caption {
  const char* text;
  int line;
};
constexpr Caption kCaptions[] = {
    {"File Name:", 0}, {"Width:", 2}, {"Height:", 3}, {"Words Fit:", 5}, {"Puzzle Density:", 6}};

QLabel* AddText(QWidget* parent, const QString& text, Qt::Alignment alignment) {
  auto* label = new QLabel(text, parent);
  // Titles and file names are shown as typed, never read as markup.
  label->setTextFormat(Qt::PlainText);
  label->setFont(PaneFonts::Named(QStringLiteral("SmallSystem")));
  label->setAlignment(alignment | Qt::AlignVCenter);
  label->setTextInteractionFlags(Qt::NoTextInteraction);
  label->setWordWrap(false);
  return label;
}

}  // namespace

PuzzleInfoWindow::PuzzleInfoWindow()
    : QWidget(nullptr, Qt::Tool) {
  WindowLayers::SetTitleButtons(*this, WindowLayers::kCloseButton | WindowLayers::kMinimizeButton);
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Puzzle Info"));
  // A tool window reads as a window, named by its title.
  AccessibleControls::Describe(*this, QAccessible::Window);

  for (size_t i = 0; i < mLabels.size(); ++i)
    mLabels[i] = AddText(this, QString::fromLatin1(kCaptions[i].text), Qt::AlignRight);
  mPuzzleTitleText = AddText(this, QStringLiteral("Untitled"), Qt::AlignLeft);
  mWidthText = AddText(this, QStringLiteral("15"), Qt::AlignLeft);
  mHeightText = AddText(this, QStringLiteral("15"), Qt::AlignLeft);
  mWordFitText = AddText(this, QStringLiteral("42 of 60"), Qt::AlignLeft);
  mDensityText = AddText(this, QStringLiteral("100"), Qt::AlignLeft);

  // The design's 13-pixel lines and 99-pixel captions hold an 11-pixel font; a font that draws
  // larger gets taller lines and wider captions, and the window grows with them.
  const QFontMetrics metrics(mLabels[0]->font());
  mLineHeight = std::max(kTextHeight, metrics.height());
  mLabelWidth = kLabelWidth;
  for (const QLabel* label : mLabels) mLabelWidth = std::max(mLabelWidth, metrics.size(0, label->text()).width());
  const int growth = mLabelWidth - kLabelWidth;
  for (size_t i = 0; i < mLabels.size(); ++i)
    mLabels[i]->setGeometry(kLabelLeft, Top(kCaptions[i].line), mLabelWidth, mLineHeight);
  const int height = Top(kCaptions[4].line) + mLineHeight + kBottomMargin;
  resize(kWidth + growth, height);
  setMinimumSize(kMinimumWidth + growth, height);
  setMaximumSize(32000, height);
  LayOutValues();
}

int PuzzleInfoWindow::Top(int line) const { return kTop + line * mLineHeight; }

void PuzzleInfoWindow::LayOutValues() {
  const int left = kLabelLeft + mLabelWidth + kValueGap;
  const int valueWidth = width() - left - kValueRightMargin;
  QLabel* const values[] = {mPuzzleTitleText, mWidthText, mHeightText, mWordFitText, mDensityText};
  for (size_t i = 0; i < std::size(values); ++i)
    values[i]->setGeometry(left, Top(kCaptions[i].line), valueWidth, mLineHeight);
}

PuzzleInfoWindow* PuzzleInfoWindow::Current() {
  return OpenWindow().data();
}

PuzzleInfoWindow& PuzzleInfoWindow::ShowPuzzleInfo() {
  QPointer<PuzzleInfoWindow>& window = OpenWindow();
  if (window.isNull()) window = new PuzzleInfoWindow();
  window->UpdateStats();
  SuperWindow::ShowAtDefaultPlace(*window);
  return *window;
}

void PuzzleInfoWindow::UpdateStats() {
  // Without the application (a window made on its own) the frontmost document window is the
  // active one, when that is a document window.
  DocumentApplication* application = Seam::Find<DocumentApplication>();
  MainWindow* top = application ? application->GetTopMainWindow()
                                : qobject_cast<MainWindow*>(QApplication::activeWindow());
  if (top) top->UpdatePuzzleInfoWindow();
}

void PuzzleInfoWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  LayOutValues();
}

void MainWindow::UpdatePuzzleInfoWindow() {
  PuzzleInfoWindow* info = PuzzleInfoWindow::Current();
  if (info == nullptr) return;
  // The name on disk with its extension, not the display name of the window's title.
  const std::optional<QFileInfo> file = GetProjectFolder();
  info->PuzzleTitleText().setText(file ? file->fileName() : QStringLiteral("untitled"));
  const WordGrid& grid = mPuzzleState->mWordGrid;
  info->WidthText().setText(QString::number(grid.MaxX() + 1));
  info->HeightText().setText(QString::number(grid.MaxY() + 1));
  const int32_t placed = mPuzzleEngineManager->GetPositionedCount();
  const auto clues = static_cast<qsizetype>(mPuzzleState->mMasterClues.size());
  const PuzzleSettings& settings = *mPuzzleState->mPuzzleSettings;
  QString wordsFit = QStringLiteral("%1 clues out of %2").arg(placed).arg(clues);
  if (settings.mMinAnswerCount != 0) {
    wordsFit += QStringLiteral(" (%1-%2 desired)").arg(settings.mMinAnswerCount).arg(settings.mMaxAnswerCount);
  }
  info->WordFitText().setText(wordsFit);
  info->DensityText().setText(QLocale().toString(double(GetDensityRatio()), 'f', 3));
}
