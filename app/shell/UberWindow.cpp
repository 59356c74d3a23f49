#include "shell/UberWindow.h"

#include "shell/SpellingPanel.h"

#include <QApplication>
#include <QEvent>

namespace {

// Puts the window back at its place when the window manager's first move of it, as it maps it,
// takes it elsewhere; then goes. It goes as well when the window is first painted unmoved.
class PlaceKeeper : public QObject {
 public:
  PlaceKeeper(QWidget& window, QRect place) : QObject(&window), mPlace(place) { window.installEventFilter(this); }

  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() != QEvent::Move && event->type() != QEvent::Paint) return false;
    auto* window = static_cast<QWidget*>(object);
    window->removeEventFilter(this);
    if (event->type() == QEvent::Move && window->geometry() != mPlace) window->setGeometry(mPlace);
    deleteLater();
    return false;
  }

 private:
  const QRect mPlace;
};

}  // namespace

UberWindow::UberWindow(QWidget* parent, Qt::WindowFlags flags) : QDialog(parent, flags) {}

UberWindow::~UberWindow() {
  // A sheet deleted while it hides the floaters must not leave them hidden for good.
  if (!mFloatersHidden.empty()) ShowFloaters();
}

void UberWindow::done(int result) {
  QDialog::done(result);
  BadSheetHackEnd();
  Event_Close();
}

void UberWindow::enterEvent(QEnterEvent* event) {
  QDialog::enterEvent(event);
  BadSheetHackBegin();
  Event_MouseEnter();
}

void UberWindow::leaveEvent(QEvent* event) {
  QDialog::leaveEvent(event);
  BadSheetHackEnd();
  Event_MouseExit();
}

bool UberWindow::event(QEvent* event) {
  const bool handled = QDialog::event(event);
  if (event->type() == QEvent::WindowActivate) Event_Activate();
  else if (event->type() == QEvent::WindowDeactivate) Event_Deactivate();
  return handled;
}

void UberWindow::BadSheetHackBegin() {
  if (!IsSheet(this)) return;
  HideFloaters();
  HideSpellingPanel();
}

void UberWindow::BadSheetHackEnd() { ShowFloaters(); }

void UberWindow::HideFloaters() {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window == this || !IsFloater(window) || !window->isVisible()) continue;
    mFloatersHidden.push_back({window, window->geometry()});
    window->hide();
  }
}

void UberWindow::ShowFloaters() {
  for (const auto& [window, place] : mFloatersHidden) {
    if (!window) continue;
    // Shown again, a window is placed anew by the window manager unless it asks for a place,
    // and may still land a title bar's height off it (metacity): where the window manager first
    // puts it, it goes back to its place.
    window->setGeometry(place);
    window->show();
    new PlaceKeeper(*window, place);
  }
  mFloatersHidden.clear();
  ShowSpellingPanel();
}

void UberWindow::HideSpellingPanel() {
  SpellingPanel* panel = Seam::Find<SpellingPanel>();
  mSpellingWasVisible = panel && panel->Visible();
  if (mSpellingWasVisible) panel->Close();
}

void UberWindow::ShowSpellingPanel() {
  SpellingPanel* panel = Seam::Find<SpellingPanel>();
  if (mSpellingWasVisible && panel) panel->Show();
}

bool UberWindow::IsFloater(const QWidget* window) { return window->windowType() == Qt::Tool; }

bool UberWindow::IsSheet(const QWidget* window) { return window->windowType() == Qt::Sheet; }
