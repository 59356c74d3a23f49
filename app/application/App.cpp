// The application object: construction, start-up, the application's events, later starts of
// the program, the internal-error report and what the preferences ask of it.
#include "application/App.h"

#include "application/DebugSettingsWindow.h"
#include "application/DemoWindow.h"
#include "application/DocumentDrop.h"
#include "application/InstanceServer.h"
#include "application/RecentItemMenu.h"
#include "core/Assertions.h"
#include "core/MyRandom.h"
#include "core/xString.h"
#include "docwindow/MainWindow.h"
#include "framework/AccessibleControls.h"
#include "framework/Allocator.h"
#include "framework/Desktop.h"
#include "framework/Dialogs.h"
#include "framework/DocumentFonts.h"
#include "framework/KeyState.h"
#include "framework/Menus.h"
#include "framework/ScreenFit.h"
#include "framework/SystemLog.h"
#include "framework/WindowLayers.h"
#include "framework/WorkInTurns.h"
#include "making/GridwellLibrary.h"
#include "making/MakingGlobals.h"
#include "prefs/Prefs.h"
#include "prefs/SettingsGlobals.h"
#include "prefswindow/PrefsWindow.h"
#include "shell/ErrorReporting.h"
#include "shell/FileTypes.h"
#include "shell/ToolWindowCloseKey.h"
#include "spelling/DictionaryCore.h"

#include <QApplicationStateChangeEvent>
#include <QElapsedTimer>
#include <QDir>
#include <QIcon>
#include <QTimer>

#include <cstdio>
#include <stdexcept>

namespace Globals {

bool gAppInited = false;

}  // namespace Globals

namespace {

// How often a document handed over while another is read looks again.
constexpr int kOpenRetryMilliseconds = 100;

// The session ends where nobody may be asked: the documents stay as they are, the settings are
// kept, and a failure goes to the system log, the one place left to tell.
void KeepThePreferencesWithoutAsking() {
  QString failure;
  if (Globals::gAppInited && !Prefs::SavePrefs(&failure))
    SystemLog::Write(SystemLogLevel::Warning, QStringLiteral("The preferences could not be saved: ") + failure);
}

}  // namespace

App::App(int& argc, char** argv)
    : QApplication(argc, argv),
      mServiceHooks([this](std::exception_ptr error) { HandleException(error); }) {
  Allocator::ReturnLargeBlocksToTheSystem();
  setApplicationName(QStringLiteral("Wordloom"));
  // Every window carries the program's icon to task bars and window switchers: the desktop
  // theme's, where one is installed, else the picture the program holds.
  setWindowIcon(QIcon::fromTheme(QStringLiteral("wordloom"), QIcon(QStringLiteral(":/icons/wordloom.svg"))));
  DocumentFonts::UseMetricTwins();
  // Here no menu bar outlives the windows, so a program without windows could be neither reached
  // nor quit: the program ends when its last window closes (hidden windows do not count).
  setQuitOnLastWindowClosed(true);
  KeyState::StartTracking();
  Menus::UpdateBeforeShortcuts();
  AccessibleControls::UseKeyboardRules();
  AccessibleControls::ReadPopupsWithNameAndValue();
  Menus::ShowWholeCaptions();
  // Installed later, so asked earlier: in a tool window Ctrl+W closes that window, before the
  // menu shortcuts would take it to the document window behind it.
  installEventFilter(new ToolWindowCloseKey(this));
  installEventFilter(new ScreenFit::LeastSizeKeeper(this));
  installEventFilter(new DocumentDrop([this](const QFileInfo& file) { Event_OpenDocument(file); }, this));
  AddMenuHandlers();
  RecentItemMenu::SetOpenHandler([this](const std::optional<QFileInfo>& file) { HandleOpen(file); });
  connect(this, &QCoreApplication::aboutToQuit, this, [this] { Event_Close(); });
}

App::~App() {
  // The windows reach the application while they go; each one leaves the list as it goes.
  while (!mMainWindows.empty()) delete mMainWindows.back();
  delete PrefsWindow::Current();
  mDemoWindow.reset();
}

App& App::Instance() {
  auto* app = qobject_cast<App*>(QCoreApplication::instance());
  if (!app) throw std::logic_error("the application object is not a Wordloom App");
  return *app;
}

bool App::notify(QObject* receiver, QEvent* event) {
  try {
    if (event->type() == QEvent::WindowActivate && receiver->isWidgetType()) {
      NoteWindowActivated(static_cast<QWidget*>(receiver));
    }
    return QApplication::notify(receiver, event);
  } catch (...) {
    Event_UnhandledException(std::current_exception());
    return false;
  }
}

bool App::event(QEvent* event) {
  if (event->type() == QEvent::ApplicationStateChange) {
    const Qt::ApplicationState state = static_cast<QApplicationStateChangeEvent*>(event)->applicationState();
    if (state == Qt::ApplicationActive)
      Event_Activate();
    else if (state == Qt::ApplicationInactive && !WindowLayers::ActiveWindowIsTheProgramsOwn())
      // Not while the window manager moves one of the program's windows (the palette, say):
      // the program is still in front.
      Event_Deactivate();
  }
  return QApplication::event(event);
}

// --- Start-up

void App::Event_Open() {
  if (!Globals::gAppInited) InitWordloom();
}

void App::InitWordloom() {
  Globals::gAppInited = false;
  try {
    Globals::gBuildPuzzlePreview = false;
    Globals::gStartingPointFileName = QStringLiteral("Wordloom New.wlz");
    Globals::gNewPuzzleDefaultLanguage = Prefs::FindLangNum(QStringLiteral("English"));
    Globals::gRandom = std::make_unique<MyRandom>();
    Globals::gRandom->Randomize();
    if (!mRevealFileTimer) mRevealFileTimer = new RevealFileTimer(this);
    Prefs::LoadPrefs();
    // A preferences file that broke off before its language sets leaves the built-in ones.
    Prefs::LoadDefaultLangSetsIfNeeded();
    Prefs::InitDebugSettings();
    xString::InitCombiningMarks(AppFiles::GetStringResourceNamed(QStringLiteral("CombiningCodePoints.txt")).toUtf8(),
                                Globals::gGroupSpacingModifiersWithBase);
    QString whyNot;
    // Without the library new crosswords are made by the program itself.
    if (!GridwellLibrary::Load(GridwellLibrary::DefaultLocations(), whyNot)) {
      SystemLog::Write(SystemLogLevel::Warning,
                       QStringLiteral("The engine library Gridwell could not be loaded: ") + whyNot);
    }
    if (AppFiles::GetStringResourceNamed(QStringLiteral("wordList_en2.txt")).isEmpty())
      Globals::Assert(false, QStringLiteral("Missing Word Ideas Dictionary(s)"));
    if (mMainWindows.empty()) HandleNew(true);
    Globals::gAppInited = true;
  } catch (...) {
    Globals::gAppInited = true;
    HandleException(std::current_exception());
  }
  OpenQueuedDocuments();
}

void App::Event_OpenDocument(const QFileInfo& file) {
  if (mDebugWindowOpen) {
    mQueuedDocuments.push_back(file);
    return;
  }
  // A document read in turns could be the very window the new one would take: the new one
  // waits until that read has ended.
  if (WorkInTurns::UnderWay()) {
    QTimer::singleShot(kOpenRetryMilliseconds, this, [this, file] { Event_OpenDocument(file); });
    return;
  }
  HandleOpen(file);
}

void App::OpenQueuedDocuments() {
  std::vector<QFileInfo> queued;
  queued.swap(mQueuedDocuments);
  for (const QFileInfo& file : queued) HandleOpen(file);
}

void App::Event_Activate() {
  mSpecialChars.ApplicationActivated();
  if (Globals::gAppInited && mMainWindows.empty()) HandleNew(true);
}

void App::Event_Deactivate() { mSpecialChars.ApplicationDeactivated(); }

void App::Event_Close() {
  if (Globals::gAppInited) {
    // The last chance to keep the settings: the user learns that they are lost, and why.
    Prefs::SavePrefsOrTell();
  }
  mIsQuitting = true;
}

void App::QuitWhenTheSessionEnds() {
  if (mSessionEnd) return;
  mSessionEnd = std::make_unique<SessionEnd>([] { return Menus::QuitWhenEveryWindowCloses(); },
                                             [] { KeepThePreferencesWithoutAsking(); });
}

// --- Later starts

QStringList App::CommandLineFiles(const QStringList& arguments) {
  QStringList files;
  bool optionsEnded = false;
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    const QString& argument = arguments[i];
    if (!optionsEnded && argument == QLatin1String("--")) {
      optionsEnded = true;
    } else if (!optionsEnded && argument.startsWith('-')) {
      continue;  // Qt's own options (-platform, -style ...) are taken by QApplication
    } else {
      files << QDir::current().absoluteFilePath(argument);
    }
  }
  return files;
}

bool App::ListenForLaterStarts(const QString& serverName) {
  delete mInstanceListener;
  mInstanceListener = new InstanceListener([this](const QStringList& paths) { HandleLaterStart(paths); }, this);
  return mInstanceListener->Listen(serverName);
}

namespace {

// The running program has not taken the files for the whole patience: it may be hung for good.
// Told on the terminal the start was made from, and asked in a message; true to wait on.
bool WaitForTheRunningProgram() {
  const QString told = QStringLiteral("The running Wordloom does not answer.");
  fprintf(stderr, "wordloom: %s\n", told.toLocal8Bit().constData());
  MessageDialog dialog;
  dialog.Message = told;
  dialog.Explanation = QStringLiteral("It may be busy, or stopped for good. You can wait for it to answer, or quit.");
  dialog.Icon = MessageIcon::Caution;
  dialog.ActionCaption = QStringLiteral("Wait");
  dialog.CancelVisible = true;
  dialog.CancelCaption = QStringLiteral("Quit");
  dialog.DefaultButton = MessageButton::Action;
  return Dialogs::ShowModal(dialog) == MessageButton::Action;
}

}  // namespace

bool App::HandOverOrStart(const QString& serverName, const QStringList& files, int answerMilliseconds,
                          int patienceMilliseconds) {
  // A later start only hands its documents over: one program per user keeps the window list,
  // the recent documents and the preferences in one place.
  if (serverName.isEmpty()) {
    SystemLog::Write(SystemLogLevel::Warning,
                     QStringLiteral("No private folder for the single-instance socket: this Wordloom runs alone, "
                                    "and later starts open their own windows."));
  } else {
    bool toldOfTheWait = false;
    QElapsedTimer waited;
    waited.start();
    while (true) {
      const InstanceServer::HandOver handOver =
          InstanceServer::Forward(serverName, files, getuid(), answerMilliseconds);
      if (handOver == InstanceServer::HandOver::Taken) return true;
      // No program of the user's lives under the name: this start is the program. Another start
      // may take the name first, and the files then go to it.
      if (!InstanceServer::IsHeld(serverName)) {
        if (ListenForLaterStarts(serverName)) break;
        if (!InstanceServer::IsHeld(serverName)) {
          // A program that listens there but is none of ours, or a socket that cannot be made:
          // the files are opened here.
          SystemLog::Write(SystemLogLevel::Warning,
                           QStringLiteral("Cannot listen on %1: this Wordloom runs alone.").arg(serverName));
          break;
        }
        continue;
      }
      // The program lives but has not taken the files yet: it is starting, or stopped, or the
      // machine is loaded. It is asked again, after a pause, for as long as it lives.
      if (!toldOfTheWait)
        SystemLog::Write(SystemLogLevel::Notice, QStringLiteral("The running Wordloom has not answered yet; waiting for it."));
      toldOfTheWait = true;
      if (waited.hasExpired(patienceMilliseconds)) {
        if (!WaitForTheRunningProgram()) return true;
        waited.restart();
      }
      QThread::msleep(InstanceServer::kAskAgainMilliseconds);
    }
  }
  Event_Open();
  for (const QString& file : files) Event_OpenDocument(QFileInfo(file));
  return false;
}

void App::HandleLaterStart(const QStringList& paths) {
  if (paths.isEmpty()) {
    Event_Activate();
    if (MainWindow* window = GetTopMainWindow()) WindowLayers::BringToFront(*window);
    return;
  }
  for (const QString& path : paths) Event_OpenDocument(QFileInfo(path));
}

// --- Errors and the log

void App::HandleException(std::exception_ptr error) {
  if (const std::optional<QString> text = ErrorReporting::InternalErrorTextFor(error)) {
    ReportInternalError(*text);
  }
}

void App::HandleException(const std::exception& error) {
  if (const std::optional<QString> text = ErrorReporting::InternalErrorTextFor(error)) {
    ReportInternalError(*text);
  }
}

bool App::Event_UnhandledException(std::exception_ptr error) {
  HandleException(error);
  return true;
}

void App::ReportInternalError(const QString& text) {
  // An unattended run must not stop on a box nobody will close.
  if (IsLoggingMode()) {
    LogErrorsWarningsMessages(text);
  } else {
    ErrorReporting::ShowErrorMessageBox(text);
  }
}

bool App::IsLoggingMode() {
  if (!mLog.mLogFile.isEmpty()) return true;
  for (MainWindow* window : mMainWindows) {
    if (window->IsLoggingErrorsWarningsMessages()) return true;
  }
  return false;
}

void App::LogErrorsWarningsMessages(const QString& text) { mLog.LogErrorsWarningsMessages(text); }

void App::RevealFileInFinder(const std::optional<QFileInfo>& file) {
  if (!mRevealFileTimer) return;
  mRevealFileTimer->mFolderItem = file;
  mRevealFileTimer->start();
}

RevealFileTimer::RevealFileTimer(QObject* parent) : QTimer(parent) {
  setSingleShot(true);
  setInterval(100);
  connect(this, &QTimer::timeout, this, [this] { Event_Action(); });
}

void RevealFileTimer::Event_Action() {
  if (mFolderItem) Desktop::RevealInFileManager(mFolderItem->absoluteFilePath());
}

// --- The debug settings window

void App::ShowDebugSettingsWindow() {
  mDebugWindowOpen = true;
  DebugSettingsWindow window;
  window.exec();
  mDebugWindowOpen = false;
}

// --- What the preferences ask of the application

void App::LoadActiveLanguagePopups() {
  for (size_t i = 0; i < mMainWindows.size(); ++i) mMainWindows[i]->LanguageSetsReloaded();
}

bool App::UseNextGenPuzzleEngineDefault() { return DebugSettingsWindow::UseNextGenPuzzleEngineDefault(); }

bool App::IsPuzzleEngineFullSpeedDefault() { return DebugSettingsWindow::IsPuzzleEngineFullSpeedDefault(); }

QString App::RecentItemsToString() { return RecentItemMenu::ItemsToString(); }

void App::RecentItemsFromString(const QString& items) { RecentItemMenu::ItemsFromString(items); }

std::optional<QString> App::WebExportOtherSaveLocation() { return mWebExportOtherSaveLocation; }

void App::SetWebExportOtherSaveLocation(const std::optional<QString>& folder) {
  mWebExportOtherSaveLocation = folder;
}

bool App::LegacySaveUserDictionary(QString* errorMessage) {
  return DictionaryCore::LegacySaveUserDictionary(errorMessage);
}

void App::LegacyLoadUserDictionary() { DictionaryCore::LegacyLoadUserDictionary(); }
