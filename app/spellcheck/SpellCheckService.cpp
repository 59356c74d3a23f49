#include "spellcheck/SpellCheckService.h"

#include "docwindow/DocumentApplication.h"
#include "docwindow/MainWindow.h"
#include "framework/Text.h"
#include "prefs/Prefs.h"
#include "spellcheck/BuiltInSpellingThread.h"
#include "spellcheck/SystemSpellChecker.h"
#include "spellcheck/SystemSpellingThread.h"
#include "spellcheck/WindowSpelling.h"

#include <QTimer>

namespace {

constexpr int kReadAheadAfterMilliseconds = 3000;

SystemSpellingThread* PassOf(MainWindow* window) {
  if (!window) return nullptr;
  WindowSpelling* state = WindowSpelling::Find(*window);
  return state ? state->mSystemSpellingThread.get() : nullptr;
}

}  // namespace

void SpellCheckService::CheckSpelling(MainWindow& window, bool builtIn) {
  // The system pass is made whatever the Shift key: it takes the panel and the window.
  const std::shared_ptr<SystemSpellingThread> system = SystemSpellingThread::Create(window);
  if (!builtIn && system->mInitSuccessful) {
    system->Run();
    return;
  }
  const std::shared_ptr<BuiltInSpellingThread> pass = BuiltInSpellingThread::Create(window);
  WindowSpelling::Of(window).AddPass(pass);
  pass->Run();
}

void SpellCheckService::TextChanged(MainWindow& window) {
  if (SystemSpellingThread* pass = PassOf(&window)) pass->TextChanged();
}

void SpellCheckService::WindowActivated(MainWindow& window) {
  if (SystemSpellingThread* pass = PassOf(&window)) {
    pass->ReCommandeerPanel();
    return;
  }
  if (SystemSpellingPanel::Visible()) {
    // The panel belongs to another window's pass and would check the wrong text.
    SystemSpellingPanel::Close();
  }
  // The first check would wait for its dictionary to be read: it is read beside the program
  // once the window has settled, so that reading it takes nothing from the program's start.
  QTimer::singleShot(kReadAheadAfterMilliseconds, &window, [&window] {
    if (!PassOf(&window))
      Seam::Current<SystemSpellCheckerService>().Preload(SystemSpellingThread::FirstLanguage(window));
  });
}

void SpellCheckService::WindowDeactivated(MainWindow& window) {
  SystemSpellingThread* pass = PassOf(&window);
  if (!pass) return;
  DocumentApplication* application = Seam::Find<DocumentApplication>();
  MainWindow* top = application ? application->GetTopMainWindow() : nullptr;
  if (top == &window) return;
  pass->ResignAsPanelBoss();
  if (!top || !PassOf(top)) SystemSpellingPanel::Close();
}

void SpellCheckService::LanguageChanged(MainWindow& window, int32_t language) {
  if (!Prefs::ValidLangIndex(language)) return;
  const QString code = SystemSpellChecker::GetLanguageAbbreviation(Prefs::gLangSet[size_t(language)].get());
  WindowSpelling& state = WindowSpelling::Of(window);
  if (Text::Equal(code, state.mSpellCheckerLanguage)) return;
  if (state.mSystemSpellingThread) state.mSystemSpellingThread->PanelReloadDictionary(language);
  state.mSpellCheckerLanguage = code;
}

SpellCheckSubsystem::~SpellCheckSubsystem() { SystemSpellingPanel::Reset(); }
