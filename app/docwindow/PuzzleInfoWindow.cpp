// The Puzzle Info window and the document window's figures in it.
#include "docwindow/PuzzleInfoWindow.h"

#include "docwindow/DocumentApplication.h"
#include "docwindow/MainWindow.h"
#include "framework/Seam.h"
#include "making/PuzzleEngineManager.h"
#include "model/PuzzleSettings.h"
#include "model/PuzzleState.h"
#include "panes/PaneFonts.h"

#include <QApplication>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QResizeEvent>

namespace {

// The one open window; it goes when the window closes, so the next request makes a new one.
QPointer<PuzzleInfoWindow>& OpenWindow() {
  static QPointer<PuzzleInfoWindow> window;
  return window;
}

constexpr int kWidth = 353;
constexpr int kHeight = 112;
constexpr int kTextHeight = 13;
constexpr int kValueLeft = 123;
// The value texts keep this distance to the right edge as the window grows and shrinks.
constexpr int kValueRightMargin = kWidth - kValueLeft - 214;

QLabel* AddText(QWidget* parent, const QString& text, int left, int top, int width, Qt::Alignment alignment) {
  auto* label = new QLabel(text, parent);
  label->setFont(PaneFonts::Named(QStringLiteral("SmallSystem")));
  label->setGeometry(left, top, width, kTextHeight);
  label->setAlignment(alignment | Qt::AlignVCenter);
  label->setTextInteractionFlags(Qt::NoTextInteraction);
  label->setWordWrap(false);
  return label;
}

}  // namespace

PuzzleInfoWindow::PuzzleInfoWindow()
    : QWidget(nullptr, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Puzzle Info"));
  resize(kWidth, kHeight);
  setMinimumSize(238, kHeight);
  setMaximumSize(32000, kHeight);

  const struct {
    const char* caption;
    int top;
  } captions[] = {{"File Name:", 7}, {"Width:", 33}, {"Height:", 46}, {"Words Fit:", 72}, {"Puzzle Density:", 85}};
  for (size_t i = 0; i < mLabels.size(); ++i) {
    mLabels[i] = AddText(this, QString::fromLatin1(captions[i].caption), 20, captions[i].top, 99, Qt::AlignRight);
  }
  const int valueWidth = kWidth - kValueLeft - kValueRightMargin;
  mPuzzleTitleText = AddText(this, QStringLiteral("Untitled"), kValueLeft, 7, valueWidth, Qt::AlignLeft);
  mWidthText = AddText(this, QStringLiteral("15"), kValueLeft, 33, valueWidth, Qt::AlignLeft);
  mHeightText = AddText(this, QStringLiteral("15"), kValueLeft, 46, valueWidth, Qt::AlignLeft);
  mWordFitText = AddText(this, QStringLiteral("42 of 60"), kValueLeft, 72, valueWidth, Qt::AlignLeft);
  mDensityText = AddText(this, QStringLiteral("100"), kValueLeft, 85, valueWidth, Qt::AlignLeft);
}

PuzzleInfoWindow* PuzzleInfoWindow::Current() {
  return OpenWindow().data();
}

PuzzleInfoWindow& PuzzleInfoWindow::ShowPuzzleInfo() {
  QPointer<PuzzleInfoWindow>& window = OpenWindow();
  if (window.isNull()) window = new PuzzleInfoWindow();
  window->UpdateStats();
  window->show();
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
  const int valueWidth = width() - kValueLeft - kValueRightMargin;
  for (QLabel* value : {mPuzzleTitleText, mWidthText, mHeightText, mWordFitText, mDensityText}) {
    value->resize(valueWidth, kTextHeight);
  }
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
