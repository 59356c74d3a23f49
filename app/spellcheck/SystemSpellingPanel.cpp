/*
 * Joins one spelling window to whichever pass currently owns it. The pass fills the window through
 * Update and suspends; a button stores its action in the pass, or the pop-up switches the
 * checker's language, and ResumeSpellingThread then wakes the pass to read what changed. The
 * owner, the window and the flag set by Initialize are the shared state, and no window is made
 * until that flag is true. Closing the window detaches the owner from its document window but
 * leaves it the owner.
 */
#include "spellcheck/SystemSpellingPanel.h"

#include "framework/AccessibleControls.h"
#include "framework/AlertSound.h"
#include "framework/SystemLog.h"
#include "spellcheck/SystemSpellChecker.h"
#include "spellcheck/SystemSpellingThread.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

bool gInitSuccessful = false;
// Shared ownership keeps the owner alive after WillClose has made its document window drop it.
std::shared_ptr<SystemSpellingThread> gSpellingThread;
QPointer<SpellingPanelWindow> gWindow;

}  // namespace

SpellingPanelWindow::SpellingPanelWindow() : QDialog(nullptr, Qt::Tool) {
  setWindowTitle(QStringLiteral("Spelling"));
  setModal(false);
  setAttribute(Qt::WA_DeleteOnClose, false);
  auto* layout = new QGridLayout(this);
  mWordField = new QLineEdit(this);
  mGuesses = new QListWidget(this);
  mGuesses->setSelectionMode(QAbstractItemView::SingleSelection);
  mLanguages = new QComboBox(this);
  // The captions keep to the left column: the buttons run down the right one from row 1.
  // Each caption names the control below it, for a screen reader too.
  const auto caption = [this](const char* text, QWidget& control) {
    auto* label = new QLabel(QLatin1String(text), this);
    AccessibleControls::NameByLabel(*label, control);
    return label;
  };
  layout->addWidget(caption("Word:", *mWordField), 0, 0);
  layout->addWidget(mWordField, 1, 0);
  layout->addWidget(caption("Guesses:", *mGuesses), 2, 0);
  layout->addWidget(mGuesses, 3, 0, 6, 1);
  layout->addWidget(caption("Dictionary:", *mLanguages), 9, 0);
  layout->addWidget(mLanguages, 10, 0);
  // Indexes match the Action codes, so "Learn" at 3 reaches the pass as case 3.
  const char* captions[] = {"Correct", "Find Next", "Ignore", "Learn", "Forget"};
  for (int action = 0; action < 5; ++action) {
    mButtons[action] = new QPushButton(QLatin1String(captions[action]), this);
    // A dialog's buttons are auto-default by nature and would take Enter when focused; this leaves
    // Enter to Correct.
    mButtons[action]->setAutoDefault(false);
    layout->addWidget(mButtons[action], 1 + action, 1);
    connect(mButtons[action], &QPushButton::clicked, this,
            [action] { SystemSpellingPanel::SpellButtonPushed(action); });
  }
  mButtons[Correct]->setDefault(true);
  // A double click on a guess corrects the word with it.
  connect(mGuesses, &QListWidget::itemDoubleClicked, this, [this] { mButtons[Correct]->click(); });
  connect(mLanguages, &QComboBox::activated, this, [this](int index) {
    // Switched before the pass is told, because its DictionaryChanged records whatever language
    // the checker has by then.
    SystemSpellChecker::SetDictionary(mLanguages->itemData(index).toString());
    SystemSpellingPanel::DictionaryChanged();
  });
}

QPushButton& SpellingPanelWindow::Button(int action) { return *mButtons[action]; }

void SpellingPanelWindow::ShowWord(const QString& word) {
  mWordField->setText(word);
  mGuesses->clear();
  mGuesses->addItems(SystemSpellChecker::Guesses(word));
  LoadLanguages();
}

void SpellingPanelWindow::LoadLanguages() {
  // Refilling moves the current index; blocking keeps listeners from hearing that as a change.
  const QSignalBlocker quiet(mLanguages);
  mLanguages->clear();
  const QString current = SystemSpellChecker::GetDictionary();
  for (const QString& language : Seam::Current<SystemSpellCheckerService>().Languages())
    mLanguages->addItem(language, language);
  mLanguages->setCurrentIndex(mLanguages->findData(current));
}

void SpellingPanelWindow::closeEvent(QCloseEvent* event) {
  SystemSpellingPanel::WillClose();
  QDialog::closeEvent(event);
}

namespace SystemSpellingPanel {

bool IsInitialized() { return gInitSuccessful; }

bool Initialize() {
  gInitSuccessful = !Seam::Current<SystemSpellCheckerService>().Languages().isEmpty();
  if (!gInitSuccessful) Alert::Beep();
  return gInitSuccessful;
}

void Reset() {
  std::shared_ptr<SystemSpellingThread> pass = std::move(gSpellingThread);
  // An attached pass still belongs to its window's record, which ends it with the window.
  if (pass && !pass->IsAttached()) pass->Abandon();
  delete gWindow.data();
  gInitSuccessful = false;
}

std::shared_ptr<SystemSpellingThread> CurrentPass() { return gSpellingThread; }

void SetCurrentPass(std::shared_ptr<SystemSpellingThread> pass) {
  // Without this, a pass taking a panel it already owns would be treated as the loser too, and
  // lose mIsPanelBoss or be abandoned.
  if (pass == gSpellingThread) return;
  std::shared_ptr<SystemSpellingThread> previous = std::exchange(gSpellingThread, std::move(pass));
  if (!previous) return;
  if (!previous->IsAttached()) {
    previous->Abandon();
  } else if (gSpellingThread) {
    // Taken without its window having resigned first (the windows' activation may come in either
    // order): the pass keeps its language for when its window takes the panel back.
    previous->mIsPanelBoss = false;
    // Right only while the newcomer has not yet switched the checker, so callers take the panel
    // first and set the dictionary after.
    previous->mReloadDictionaryLanguage = SystemSpellChecker::GetDictionary();
  }
}

SpellingPanelWindow* Window() {
  if (!gInitSuccessful) return nullptr;
  if (!gWindow) gWindow = new SpellingPanelWindow;
  return gWindow;
}

void Show() {
  if (SpellingPanelWindow* window = Window()) {
    window->show();
    window->raise();
  }
}

void Close() {
  if (gInitSuccessful && gWindow && gWindow->isVisible()) gWindow->close();
}

bool Visible() { return gInitSuccessful && gWindow && gWindow->isVisible(); }

void Update(const QString& word) {
  SpellingPanelWindow* window = Window();
  if (!window) return;
  window->ShowWord(word);
  if (!Visible()) Show();
}

// For "teh", a field edited to "tea" returns "tea" even with a guess selected; an untouched field
// with "the" selected returns "the".
QString GetReplacementWord(const QString& word) {
  if (!gWindow) return word;
  const QString field = gWindow->WordField().text();
  if (field != word) return field;
  const QList<QListWidgetItem*> selected = gWindow->GuessesList().selectedItems();
  if (selected.isEmpty() || selected.first()->text().isEmpty()) return word;
  return selected.first()->text();
}

void SpellButtonPushed(int action) {
  if (!gSpellingThread) return;
  // Stored before the resume, since the pass reads mAction once it runs on.
  gSpellingThread->SetAction(action);
  ResumeSpellingThread();
}

void DictionaryChanged() {
  if (!gSpellingThread) return;
  gSpellingThread->DictionaryChanged();
  ResumeSpellingThread();
}

// The pass stays the owner, without a window; the next SetCurrentPass with another pass or null
// abandons it.
void WillClose() {
  if (gSpellingThread) gSpellingThread->DisconnectFromMainWindow();
}

void ResumeSpellingThread() {
  if (gSpellingThread) {
    gSpellingThread->Resume();
    // Running is the only state taken as success; anything else falls through to the close, which
    // detaches the pass by way of WillClose.
    if (gSpellingThread->GetState() == CooperativeThread::State::Running) return;
    Alert::Beep();
    SystemLog::Write(SystemLogLevel::Debug, QStringLiteral("Thread didn't resume"));
  } else {
    Alert::Beep();
    SystemLog::Write(SystemLogLevel::Debug, QStringLiteral("Thread is nil"));
  }
  Close();
}

}  // namespace SystemSpellingPanel
