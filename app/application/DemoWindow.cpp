#include "application/DemoWindow.h"

#include "cluelist/CluesTab.h"
#include "cluelist/LineBasedEditField.h"
#include "core/LineEnd.h"
#include "docwindow/MainWindow.h"
#include "framework/Speaker.h"
#include "panes/EditorPaneControl.h"
#include "panes/GuardedPopup.h"
#include "prefs/Prefs.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace {

const QString kTourTitle = QStringLiteral("Wordloom Tour");

// Handed over without cutting off what is being said, and without waiting for it.
void Announce(const QString& text) { Speech::Speak(text, false); }

void SetClueText(EditorPaneControl& pane, int field, const QString& text) {
  pane.Clues().ClueEdit(field)->SetText(text, field, true);
}

}  // namespace

DemoTimer::DemoTimer(std::function<void()> tourEnded, QObject* parent)
    : QTimer(parent), mTourEnded(std::move(tourEnded)) {
  setInterval(kFirstPeriod);
  connect(this, &QTimer::timeout, this, [this] { Event_Action(); });
}

void DemoTimer::Event_Action() {
  if (!mMainWindow) return;
  if (demoTask >= kEndStep) {
    Announce(QStringLiteral("End of Tour"));
    demoTask = 0;
    stop();
    mMainWindow = nullptr;
    if (mTourEnded) mTourEnded();
    return;
  }
  // A step may run a nested event loop (a question before the puzzle is made): the number is
  // counted on first, so that a tick meanwhile goes on with the next step instead of this one.
  const int32_t step = demoTask++;
  PerformStep(*mMainWindow, step);
}

void DemoTimer::PerformStep(MainWindow& window, int32_t step) {
  EditorPaneControl& pane = window.EditorPane();
  switch (step) {
    case 0: {
      // The reset names the window anew, as any new document; the tour's window keeps its title.
      const QString tourName = window.WindowName();
      window.HandleNew(false);
      window.SetWindowName(tourName);
      Announce(QStringLiteral("Starting Tour."));
      break;
    }
    case 1:
      Announce(QStringLiteral("Entering Clues."));
      pane.PuzzleTypeRadio(0)->setChecked(true);
      pane.Tabs()->setCurrentIndex(EditorPaneControl::kCluesTab);
      SetClueText(pane, 0, QStringLiteral("How many s's are in Mississippi?"));
      break;
    case 2: SetClueText(pane, 1, QStringLiteral("Four")); break;
    case 3: pane.Clues().NextButton()->click(); break;
    case 4: SetClueText(pane, 0, QStringLiteral("What is the capital of California?")); break;
    case 5: SetClueText(pane, 1, QStringLiteral("Sacramento")); break;
    case 6: pane.Clues().NextButton()->click(); break;
    case 7: SetClueText(pane, 0, QStringLiteral("What is the northern most state in the U.S.A?")); break;
    case 8: SetClueText(pane, 1, QStringLiteral("Alaska")); break;
    case 9: pane.Clues().NextButton()->click(); break;
    case 10: SetClueText(pane, 0, QStringLiteral("What is the smallest state in the U.S.A.?")); break;
    case 11:
      SetClueText(pane, 1, QStringLiteral("Rhode Island"));
      setInterval(kLaterPeriod);
      break;
    case 12:
      Announce(QStringLiteral("Making Puzzle."));
      pane.MakePuzzleButton()->click();
      break;
    case 13: break;  // an idle tick while the puzzle is being made
    case 14:
      Announce(QStringLiteral("Changing Title."));
      pane.Tabs()->setCurrentIndex(EditorPaneControl::kTitlesTab);
      break;
    case 15: pane.TitleEdit(0).SetText(QStringLiteral("U.S. States Facts"), 0, true); break;
    case 16:
      pane.TitleEdit(1).SetText(QStringList({QStringLiteral("Name ______________"), QStringLiteral("Mrs. Alder"),
                                             QStringLiteral("5th Grade"), QStringLiteral("Geography")})
                                    .join(QString::fromLatin1(Globals::kPlatformLineEnd)),
                                0, true);
      break;
    case 17:
      Announce(QStringLiteral("Changing Backdrop."));
      pane.Tabs()->setCurrentIndex(EditorPaneControl::kBackdropTab);
      break;
    case 18: pane.BackgroundRadio(0)->setChecked(true); break;
    case 19:
      Announce(QStringLiteral("Changing Puzzle Options."));
      pane.Tabs()->setCurrentIndex(EditorPaneControl::kPuzzleTab);
      break;
    case 20: pane.CrosswordOptions(0)->setChecked(true); break;
    case 21:
      Announce(QStringLiteral("Changing the language."));
      pane.Tabs()->setCurrentIndex(EditorPaneControl::kAdvancedTab);
      break;
    case 22: pane.ActiveLangPop()->setCurrentIndex(Prefs::FindLangNum(QStringLiteral("Spanish"))); break;
    default: break;
  }
}

DemoWindow::DemoWindow(NewWindow newWindow)
    : mNewWindow(std::move(newWindow)), mTimer([this] { TourEnded(); }) {}

void DemoWindow::StartStopButton_Action() {
  if (!mMainWindow) {
    mMainWindow = mNewWindow ? mNewWindow() : nullptr;
    if (!mMainWindow) return;
    mTourTag = mMainWindow;
    // Every tour's window has this title, a second one's too while the first is still open: the
    // Window menu tells them apart by their digits.
    mMainWindow->SetWindowName(kTourTitle);
    mTimer.SetMainWindow(mMainWindow);
  }
  if (!mTimer.isActive()) {
    mTimer.start();
    mCaption = QStringLiteral("Stop");
    return;
  }
  mTimer.stop();
  mCaption = QStringLiteral("Start");
  Announce(QStringLiteral("Tour Stopped"));
  Close();
}

void DemoWindow::WIndowClosing(const MainWindow* window) {
  // A window is held only while its tour runs, so this stops that tour.
  if (window && window == mTourTag) StartStopButton_Action();
}

void DemoWindow::TourEnded() {
  mMainWindow = nullptr;
  mTourTag = nullptr;
  mCaption = QStringLiteral("Start");
}

void DemoWindow::Close() {
  mTimer.stop();
  mTimer.resetDemo();
  mTimer.SetMainWindow(nullptr);
  mTimer.setInterval(DemoTimer::kFirstPeriod);
  mMainWindow = nullptr;
  mTourTag = nullptr;
  mCaption = QStringLiteral("Start");
}
