#include "making/PuzzleMakingStatusWindow.h"

#include "engine/EngineDocumentWindow.h"
#include "framework/Clock.h"
#include "framework/ControlFit.h"
#include "framework/CooperativeThread.h"
#include "framework/MenuItemNames.h"
#include "framework/Menus.h"
#include "framework/ProgressWheel.h"
#include "making/MakingGlobals.h"
#include "making/PuzzleEngineManager.h"
#include "making/PuzzleMakingWindow.h"
#include "model/PuzzleWindow.h"
#include "prefs/SettingsGlobals.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QToolButton>

namespace {

constexpr int kWindowWidth = 631;
constexpr int kLayoutHeight = 118;

bool sDiscloseDetails = false;

QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& text, const QRect& frame, bool multiLine) {
  auto* label = new QLabel(text, parent);
  // Answers and titles are shown as typed, never read as markup.
  label->setTextFormat(Qt::PlainText);
  label->setObjectName(name);
  label->setGeometry(frame);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label->setWordWrap(multiLine);
  label->setTextInteractionFlags(Qt::NoTextInteraction);
  return label;
}

}  // namespace

bool PuzzleMakingStatusWindow::GetDiscloseDetails() { return sDiscloseDetails; }
void PuzzleMakingStatusWindow::SetDiscloseDetails(bool open) { sDiscloseDetails = open; }

PuzzleMakingStatusWindow::PuzzleMakingStatusWindow(PuzzleMakingWindow& mainWindow)
    : QDialog(mainWindow.EngineWindow().ModelWindow().DialogParent(),
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      mMainWindow(mainWindow) {
  setWindowTitle(QStringLiteral("Puzzle Making Status"));
  setWindowModality(Qt::ApplicationModal);
  setAttribute(Qt::WA_DeleteOnClose, false);
  CreateControls();
  AddMenuHandlers();
  Event_Open();
  mDiscloseDetails->setChecked(sDiscloseDetails);
}

void PuzzleMakingStatusWindow::CreateControls() {
  // The best match's line ends where the next one starts (the design's 20 pixels ran 3 into it).
  mBestMatch = MakeLabel(this, "BestMatch", QStringLiteral("Best Match: "), {13, 13, 594, 17}, true);
  mTimeLeftText = MakeLabel(this, "TimeLeftText", QStringLiteral("Estimated Time Remaining (Worst Case): "),
                            {13, 30, 597, 20}, false);
  mProgress = new QProgressBar(this);
  mProgress->setObjectName("Progress");
  mProgress->setGeometry(13, 54, 567, 12);
  mProgress->setRange(0, 100);
  mProgress->setValue(0);
  mProgress->setTextVisible(false);
  mProgressWheel1 = new ProgressWheel(this);
  mProgressWheel1->setObjectName("ProgressWheel1");
  mProgressWheel1->setGeometry(591, 52, 16, 16);
  mBuildPuzzlePreview = new QCheckBox(QStringLiteral("Preview"), this);
  mBuildPuzzlePreview->setObjectName("BuildPuzzlePreview");
  mBuildPuzzlePreview->setGeometry(13, 82, 171, 20);
  mCancelUsePrevious = new QPushButton(QStringLiteral("Use Previous Match"), this);
  mCancelUsePrevious->setObjectName("CancelUsePrevious");
  mCancelUsePrevious->setGeometry(418, 82, 192, 20);
  mCancelUsePrevious->setAutoDefault(false);
  mCancelButton = new QPushButton(QStringLiteral("Use Best Match Yet"), this);
  mCancelButton->setObjectName("CancelButton");
  mCancelButton->setGeometry(418, 113, 192, 20);
  mCancelButton->setAutoDefault(false);
  mDiscloseDetails = new QToolButton(this);
  mDiscloseDetails->setObjectName("DiscloseDetails");
  mDiscloseDetails->setGeometry(13, 115, 16, 16);
  mDiscloseDetails->setCheckable(true);
  mDiscloseDetails->setArrowType(Qt::RightArrow);
  mDiscloseDetails->setAutoRaise(true);
  mElapsedTimeText = MakeLabel(this, "ElapsedTimeText", QStringLiteral("Elapsed Time: "), {13, 142, 594, 20}, false);
  mCurrentMatchText =
      MakeLabel(this, "CurrentMatchText", QStringLiteral("Previous Match: "), {13, 162, 597, 20}, false);
  mStaticText2 = MakeLabel(this, "StaticText2", QStringLiteral("Unplaced Word(s): "), {13, 183, 597, 20}, false);
  mMissingWdz = MakeLabel(this, "MissingWdz", QString(), {13, 204, 597, 88}, true);
  setFixedSize(kWindowWidth, kLayoutHeight);
  // In a larger font than the design's the window grows with it.
  ControlFit::ScaleWindow(*this);
  // The list shows whole lines only: its height is the most lines of its font that fit the
  // design's 88 pixels, and the window's height follows it.
  const QFontMetrics listMetrics(mMissingWdz->font());
  mMissingWdz->resize(mMissingWdz->width(), StatusWindowLogic::WholeLinesHeight(mMissingWdz->height(), listMetrics.height(),
                                                                                listMetrics.lineSpacing()));

  connect(mCancelButton, &QPushButton::clicked, this, [this] { CancelButton_Action(); });
  connect(mCancelUsePrevious, &QPushButton::clicked, this, [this] { CancelUsePrevious_Action(); });
  connect(mDiscloseDetails, &QToolButton::toggled, this, [this](bool open) { DiscloseDetails_Action(open); });
  connect(mBuildPuzzlePreview, &QCheckBox::toggled, this, [this](bool checked) { BuildPuzzlePreview_Action(checked); });
}

void PuzzleMakingStatusWindow::AddMenuHandlers() {
  // Quit while a puzzle is being made ends the run with its best match; the program stays.
  MenuHandlers& handlers = MenuHandlers::Of(this);
  handlers.Add(MenuItemNames::kFileQuit, [this] {
    mCancelButton->click();
    return true;
  });
  handlers.SetEnableMenuItems([] { Menus::EnableItemInEveryWindow(MenuItemNames::kFileQuit, true); });
  // The window blocks the document windows and their menu bars, so it hears Quit's keys itself.
  auto* quit = new QShortcut(QKeySequence::Quit, this);
  connect(quit, &QShortcut::activated, this, [this] { MenuHandlers::Of(this).Handle(MenuItemNames::kFileQuit); });
}

void PuzzleMakingStatusWindow::Event_Open() {
  // The remembered edges are those of the window's inside, which the window manager keeps
  // whatever frame it draws around it; its frame's edges would move the window by the frame's
  // size with each run.
  if (Globals::gBuildPuzzleStatusWindowLeft != -1 && Globals::gBuildPuzzleStatusWindowTop != -1)
    setGeometry(QRect(QPoint(Globals::gBuildPuzzleStatusWindowLeft, Globals::gBuildPuzzleStatusWindowTop), size()));
  mCancelButton->setVisible(true);
  mCancelUsePrevious->setVisible(true);
  mDiscloseDetails->setVisible(true);
  mBuildPuzzlePreview->setVisible(true);
  if (Globals::gBuildPuzzlePreview) mBuildPuzzlePreview->setChecked(true);
  if (Globals::gUseNextGenPuzzleEngine) {
    // The engine library's layout, whatever kind of run this is.
    mBuildPuzzlePreview->setVisible(false);
    mDiscloseDetails->setVisible(false);
    mCancelUsePrevious->setVisible(false);
    mCancelButton->move(mCancelButton->x(), mCancelUsePrevious->y());
    mElapsedTimeText->setGeometry(mBuildPuzzlePreview->x(), mBuildPuzzlePreview->y(), ControlFit::Scaled(393),
                                  mElapsedTimeText->height());
    mDiscloseDetails->move(mDiscloseDetails->x(), mBuildPuzzlePreview->y());
  } else {
    mElapsedTimeText->resize(ControlFit::Scaled(594), mElapsedTimeText->height());
  }
  mTimeLeftText->setText(QStringLiteral("Estimated Time Remaining (Worst Case): calculating..."));
  SizeWindow();
  show();
}

void PuzzleMakingStatusWindow::SizeWindow() {
  // The triangle's state counts even while the triangle is hidden.
  const int height = StatusWindowLogic::WindowHeight(mDiscloseDetails->isChecked(), mMissingWdz->geometry().bottom() + 1,
                                                     mDiscloseDetails->geometry().bottom() + 1);
  setFixedSize(ControlFit::Scaled(kWindowWidth), height);
  // A row of the details that the window's bottom edge would cut is not shown at all.
  for (QLabel* row : {mElapsedTimeText, mCurrentMatchText, mStaticText2, mMissingWdz})
    row->setVisible(row->geometry().bottom() < height);
}

void PuzzleMakingStatusWindow::DiscloseDetails_Action(bool open) {
  mDiscloseDetails->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
  sDiscloseDetails = open;
  SizeWindow();
}

void PuzzleMakingStatusWindow::BuildPuzzlePreview_Action(bool checked) { Globals::gBuildPuzzlePreview = checked; }

void PuzzleMakingStatusWindow::Cancel(int32_t strategy) { mMainWindow.GetPuzzleEngineManager().Cancel(strategy); }

void PuzzleMakingStatusWindow::UpdateTimingInfo(int32_t startTicks, int32_t prepEndTicks, int32_t progress) {
  const StatusWindowTiming::Refresh refresh = mTiming.Update(Clock::Ticks(), startTicks, prepEndTicks, progress,
                                                             mProgress->maximum(), Globals::gThreaded);
  if (refresh.processEvents) {
    // A button pressed in this pass may end the run and close this window.
    const QPointer<PuzzleMakingStatusWindow> self(this);
    Threads::ProcessPendingEvents();
    if (!self || !isVisible()) return;
  }
  if (refresh.elapsedText) mElapsedTimeText->setText(*refresh.elapsedText);
  if (refresh.timeLeftText) mTimeLeftText->setText(*refresh.timeLeftText);
}

void PuzzleMakingStatusWindow::closeEvent(QCloseEvent* event) {
  // The window has no close button; a close from the window manager counts as the cancel
  // button, and the controller closes the window once the run has ended.
  if (event->spontaneous()) {
    event->ignore();
    mCancelButton->click();
    return;
  }
  Globals::gBuildPuzzleStatusWindowLeft = geometry().x();
  Globals::gBuildPuzzleStatusWindowTop = geometry().y();
  QWidget::closeEvent(event);  // QDialog's own would reject, that is press the cancel button
}

void PuzzleMakingStatusWindow::reject() { mCancelButton->click(); }
