/*
 * Hangs a record on a document window as a child object, found again by its type, and on
 * destruction abandons the passes still alive over that window.
 */
#include "spellcheck/WindowSpelling.h"

#include "docwindow/MainWindow.h"
#include "spellcheck/SystemSpellingPanel.h"
#include "spellcheck/SystemSpellingThread.h"

WindowSpelling& WindowSpelling::Of(MainWindow& window) {
  if (WindowSpelling* found = Find(window)) return *found;
  // The constructor makes the window its parent, so the window deletes the record.
  return *new WindowSpelling(window);
}

WindowSpelling* WindowSpelling::Find(MainWindow& window) {
  return window.findChild<WindowSpelling*>(QString(), Qt::FindDirectChildrenOnly);
}

WindowSpelling::WindowSpelling(MainWindow& window) : QObject(&window) {}

WindowSpelling::~WindowSpelling() {
  // The window is going: a pass that waits over it would wait for good, over texts that are gone.
  const std::shared_ptr<SystemSpellingThread> current = SystemSpellingPanel::CurrentPass();
  mSystemSpellingThread.reset();
  for (const std::weak_ptr<SpellingThread>& weak : mPasses) {
    const std::shared_ptr<SpellingThread> pass = weak.lock();
    if (!pass) continue;
    if (pass == current) {
      // The panel is let go first, so the close that follows reaches no pass through WillClose.
      SystemSpellingPanel::SetCurrentPass(nullptr);
      SystemSpellingPanel::Close();
    }
    pass->Abandon();
  }
}

void WindowSpelling::AddPass(const std::shared_ptr<SpellingThread>& pass) {
  std::erase_if(mPasses, [](const std::weak_ptr<SpellingThread>& weak) { return weak.expired(); });
  mPasses.push_back(pass);
}
