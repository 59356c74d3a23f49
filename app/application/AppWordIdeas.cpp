// The application's word-ideas windows, their usage help and the special-character palette.
#include "application/App.h"

#include "docwindow/MainWindow.h"
#include "wordideas/WordIdeas.h"
#include "framework/MenuItemNames.h"
#include "framework/WindowLayers.h"

#include <QAction>

#include <algorithm>

void App::ShowNewWordIdeasWindow() {
  auto* window = new WordIdeas();
  window->setAttribute(Qt::WA_DeleteOnClose);
  connect(window, &WordIdeas::Closed, this, [this](WordIdeas* closed) { CloseWordIdeas(*closed); });
  connect(window, &WordIdeas::UsageHelpRequested, this,
          [this](int left, int top) { ShowWordIdeasUsageHelp(left, top); });
  const std::vector<WordIdeas*> open = WordIdeasWindows();
  if (open.empty()) {
    SuperWindow::ShowAtDefaultPlace(*window);
  } else {
    const QRect last = open.back()->geometry();
    window->setGeometry(QRect(last.topLeft() + QPoint(100, 50), window->size()));
    window->ShowKeepInScreenBounds();
  }
  mWordIdeas.emplace_back(window);
  // Opened to type a pattern in at once: it takes the keyboard, as a window opened by a command
  // for typing does; its pattern field has the focus. Shown, it would keep the keyboard where it was.
  WindowLayers::BringToFrontForTyping(*window);
}

void App::CloseWordIdeas(WordIdeas& window) {
  const auto found = std::ranges::find_if(mWordIdeas, [&window](const QPointer<WordIdeas>& open) {
    return open.data() == &window;
  });
  if (found != mWordIdeas.end()) mWordIdeas.erase(found);
}

std::vector<WordIdeas*> App::WordIdeasWindows() const {
  std::vector<WordIdeas*> windows;
  for (const QPointer<WordIdeas>& window : mWordIdeas)
    if (window) windows.push_back(window);
  return windows;
}

WordSuggestHelp* App::ShowWordIdeasUsageHelp(int left, int top) {
  WordSuggestHelp* help = nullptr;
  for (QWidget* window : WindowList()) {
    help = qobject_cast<WordSuggestHelp*>(window);
    if (help) break;
  }
  if (help == nullptr) {
    help = new WordSuggestHelp();
    help->setAttribute(Qt::WA_DeleteOnClose);
  }
  // Asked for below the word-ideas window whose link was clicked; where the screen has no room
  // there, it goes beside that window rather than over it or any other word-ideas window: the
  // user reads the help while typing a pattern.
  std::vector<QRect> wordIdeas;
  for (const WordIdeas* window : WordIdeasWindows())
    if (window->isVisible()) wordIdeas.push_back(WindowLayers::FrameGeometry(*window));
  help->ShowBeside(QPoint(left, top), wordIdeas);
  return help;
}

bool App::IsWindowValid(const MainWindow* window) const {
  return window != nullptr && std::ranges::find(mMainWindows, window) != mMainWindows.end();
}

void App::UncheckAlphabetItems() {
  for (QAction* item : ItemsNamed(MenuItemNames::kWindowAlphabet)) item->setChecked(false);
}
