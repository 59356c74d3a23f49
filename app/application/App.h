#pragma once
// The single application object of Wordloom: its start-up, the open document windows with their
// Window menu entries, opening documents, the application's own menu commands, the guided tour,
// the internal-error report and the log. It is the QApplication of the program, and the
// application every lower library reaches through its view (the preferences, drawing, the
// document windows).
#include "application/InstanceServer.h"
#include "docwindow/DocumentApplication.h"
#include "maskeditor/PuzzleMaskEditor.h"
#include "exchange/ImportPrintServices.h"
#include "exchange/ExportDialog.h"
#include "panes/PaneTimer.h"
#include "prefs/PrefsApplication.h"
#include "prefswindow/PrefsWindowHooks.h"
#include "render/RenderApplication.h"
#include "shell/AppLog.h"
#include "shell/AppServiceHooks.h"
#include "wordideas/SpecialCharPalette.h"
#include "web/WebPreview.h"
#include "spellcheck/SpellCheckService.h"

#include "framework/Seam.h"
#include "framework/SessionEnd.h"

#include <QApplication>
#include <QFileInfo>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <exception>
#include <memory>
#include <optional>
#include <vector>

class DemoWindow;
class QAction;
class MainWindow;
class WindowMenuItem;
class WordIdeas;
class WordSuggestHelp;

namespace Globals {

// False until the start-up routine has finished (or failed); the menu update, Activate and
// Close wait for it.
extern bool gAppInited;

}  // namespace Globals

// Reveals a file in the file manager once, a moment after it was asked to.
class RevealFileTimer : public QTimer {
  Q_OBJECT

 public:
  explicit RevealFileTimer(QObject* parent);

  // The item to reveal; a later request before the timer fires replaces it.
  std::optional<QFileInfo> mFolderItem;

  void Event_Action();
};

class App : public QApplication,
            public DocumentApplication,
            public PrefsApplication,
            public RenderApplication {
  Q_OBJECT

 public:
  App(int& argc, char** argv);
  ~App() override;

  // The running application object.
  static App& Instance();

  // Every event runs inside a catch-all: an exception that reaches the event loop is reported
  // and the program goes on.
  bool notify(QObject* receiver, QEvent* event) override;

  // --- Start-up and the application's events
  // Runs the start-up routine once.
  void Event_Open();
  // The start-up routine: settings, generator, preferences and language sets, debug settings,
  // combining marks, the engine library, then the first document window when none was opened
  // meanwhile.
  void InitWordloom();
  // The system (or a later start of the program) asks to open a document. While the debug
  // settings window of the start-up is shown the request waits until start-up has finished.
  void Event_OpenDocument(const QFileInfo& file);
  // The program came to the front: with no document window open, a new untitled one opens.
  void Event_Activate();
  // The program went behind another one: the special-character palette hides with it.
  void Event_Deactivate();
  // The program quits: the preferences are saved.
  void Event_Close();
  // From now on the session's end (the session manager's request at logout, a terminate or
  // hang-up signal) quits the program as its Quit command does.
  void QuitWhenTheSessionEnds();
  // The session's end as this program takes it; none before QuitWhenTheSessionEnds.
  SessionEnd* GetSessionEnd() const { return mSessionEnd.get(); }
  bool IsQuitting() const { return mIsQuitting; }

  // The documents a start named on its command line, as absolute paths (options left out).
  static QStringList CommandLineFiles(const QStringList& arguments);
  // Takes the requests of later starts of the program from now on, under that name alone;
  // false when another program already takes them there.
  bool ListenForLaterStarts(const QString& serverName);
  // A start of the program: its files handed to the program already running under the name
  // (true: this start ends), or else the program starts and opens them itself, taking later
  // starts' requests when it can. A program of the user's that lives there but has not answered
  // in time is asked again, for as long as it lives: the files are never opened by two. Once it
  // has not answered for the patience given, the start says so on its terminal and asks whether
  // to wait on (and asks again after as long again) or to quit (true: this start ends). An empty
  // name is no running program to ask.
  static constexpr int kHandOverPatienceMilliseconds = 5000;
  bool HandOverOrStart(const QString& serverName, const QStringList& files,
                       int answerMilliseconds = InstanceServer::kAnswerMilliseconds,
                       int patienceMilliseconds = kHandOverPatienceMilliseconds);
  // A later start asked for these documents; with none it only wants the program in front.
  void HandleLaterStart(const QStringList& paths);

  // --- Document windows
  // A new untitled document window, listed with a Window menu entry, shown or kept hidden.
  MainWindow* NewMainWindow(bool useStartingPoint, bool visible) override;
  // A new untitled document window, shown.
  void HandleNew(bool useStartingPoint);
  // Opens the document (none asks the user for it) in the frontmost unchanged untitled window,
  // or else a new one, which closes again when nothing was opened. The window used.
  MainWindow* HandleOpen(const std::optional<QFileInfo>& file);
  bool IsProjectAlreadyOpen(const QFileInfo& file) override;
  void AddRecentItem(const QFileInfo& file) override;
  void RemoveMainWindow(MainWindow& window) override;
  MainWindow* GetTopMainWindow() override;
  // The first of "Untitled", "Untitled 2", "Untitled 3" ... that no open document window is named.
  QString FindUniqueWindowName() override;
  void WindowNameChanged(MainWindow& window) override;
  // The window a document should be read into; created tells whether it was made for it.
  MainWindow* GetMainWindowForDocument(bool& created);
  // Where new document windows take their panes' delay timers from (tests fire them by hand).
  void SetPaneTimers(PaneTimerFactory timers) { mPaneTimers = std::move(timers); }
  // The open document windows in the order they were created.
  const std::vector<MainWindow*>& MainWindows() const { return mMainWindows; }
  // The windows of the program, frontmost (most recently activated) first, hidden ones too.
  std::vector<QWidget*> WindowList() const;
  // The Window menu's document entries in menu order.
  const std::vector<WindowMenuItem*>& WindowMenuItems() const { return mWindowMenuItems; }

  // Shows the file in the file manager about 100 ms from now.
  void RevealFileInFinder(const std::optional<QFileInfo>& file);
  // The timer of that; none before start-up.
  RevealFileTimer* GetRevealFileTimer() const { return mRevealFileTimer; }

  // --- Word ideas and the special-character palette (AppWordIdeas.cpp)
  // One more word-ideas window, placed below and right of the last one still open.
  void ShowNewWordIdeasWindow();
  // The window leaves the list of word-ideas windows; nothing for a window not listed.
  void CloseWordIdeas(WordIdeas& window);
  // The one usage-help window, made when there is none, at that place and shown.
  WordSuggestHelp* ShowWordIdeasUsageHelp(int left, int top);
  // The open word-ideas windows in the order they were opened.
  std::vector<WordIdeas*> WordIdeasWindows() const;
  // Whether the document window is one of the open ones.
  bool IsWindowValid(const MainWindow* window) const;
  // The one palette, made hidden on first use.
  SpecialCharPalette& GetSpecialCharPalette() { return mSpecialChars.Palette(); }

  // --- Errors and the log
  // The internal-error report: in the error box, or in logging mode written to the log.
  void HandleException(std::exception_ptr error) override;
  void HandleException(const std::exception& error) override;
  bool Event_UnhandledException(std::exception_ptr error);
  // Unattended runs: a log file is set, or a document window logs its warnings.
  bool IsLoggingMode();
  void LogErrorsWarningsMessages(const QString& text);
  AppLog& Log() { return mLog; }

  // --- Menu commands of the application object
  void Event_EnableMenuItems();
  void RunMenuEnableLogic();
  DemoWindow& GetDemoWindow();
  // The debug settings window, modally; open requests meanwhile wait for the start-up's end.
  void ShowDebugSettingsWindow() override;

  // --- What the preferences ask of the application
  void LoadActiveLanguagePopups() override;
  bool UseNextGenPuzzleEngineDefault() override;
  bool IsPuzzleEngineFullSpeedDefault() override;
  QString RecentItemsToString() override;
  void RecentItemsFromString(const QString& items) override;
  std::optional<QString> WebExportOtherSaveLocation() override;
  void SetWebExportOtherSaveLocation(const std::optional<QString>& folder) override;
  bool LegacySaveUserDictionary(QString* errorMessage) override;
  void LegacyLoadUserDictionary() override;

 protected:
  bool event(QEvent* event) override;

 private:
  void AddMenuHandlers();
  bool AppAbout();
  bool FileNew();
  bool FileOpen();
  bool EditPreferences();
  bool HelpWordloomHelp();
  bool HelpTour();
  bool HelpSupport();
  bool HelpForum();
  bool WindowWordIdeas();

  // Reports an internal-error text as the mode asks.
  void ReportInternalError(const QString& text);
  void NoteWindowActivated(QWidget* window);
  // Takes the window out of the list and the Window menu; nothing for a window not listed.
  void ForgetMainWindow(const MainWindow* window);
  void InsertNewMenuItem(WindowMenuItem* item);
  // Puts the document entries into every document window's Window menu, in menu order.
  void UpdateWindowMenus();
  void OpenQueuedDocuments();
  void UncheckAlphabetItems();
  // Items of this name in every document window's menu bar.
  std::vector<QAction*> ItemsNamed(const QString& itemName) const;

  AppServiceHooks mServiceHooks;
  SpecialCharPaletteAccess mSpecialChars{[this](MainWindow* window) { return IsWindowValid(window); },
                                         [this] { UncheckAlphabetItems(); }};
  Seam::StandIn<SpecialCharPaletteService> mAsSpecialCharService{mSpecialChars};
  std::vector<QPointer<WordIdeas>> mWordIdeas;
  ExportDialogs mExportDialogs;
  Seam::StandIn<ExportDialogService> mInstalledExportDialogs{mExportDialogs};
  // The document windows' web puzzle preview.
  WebPreview mWebPreview;
  Seam::StandIn<WebPreviewService> mInstalledWebPreview{mWebPreview};
  PuzzleMaskEditorService mMaskEditorService;
  Seam::StandIn<MaskEditorService> mInstalledMaskEditorService{mMaskEditorService};
  // Check Spelling in every document window, and the one spelling panel.
  SpellCheckSubsystem mSpellCheck;
  // The preferences window reaches the open documents, and they reach it, through these.
  PrefsWindowHooks mPrefsWindowHooks{[this] { return mMainWindows; }};
  ImportPrintServices mImportPrintServices;
  Seam::StandIn<DocumentApplication> mAsDocumentApplication{*this};
  Seam::StandIn<PrefsApplication> mAsPrefsApplication{*this};
  Seam::StandIn<RenderApplication> mAsRenderApplication{*this};
  // The document windows write their warnings to this log.
  AppLog mLog;
  Seam::StandIn<AppLog> mInstalledLog{mLog};

  PaneTimerFactory mPaneTimers = RealPaneTimers();
  bool mDebugWindowOpen = false;
  std::vector<QFileInfo> mQueuedDocuments;
  std::vector<MainWindow*> mMainWindows;
  std::vector<WindowMenuItem*> mWindowMenuItems;
  std::vector<QPointer<QWidget>> mActivationOrder;
  std::optional<QString> mWebExportOtherSaveLocation;
  RevealFileTimer* mRevealFileTimer = nullptr;
  bool mIsQuitting = false;
  std::unique_ptr<DemoWindow> mDemoWindow;
  InstanceListener* mInstanceListener = nullptr;
  std::unique_ptr<SessionEnd> mSessionEnd;
};
