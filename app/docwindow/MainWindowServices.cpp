// Window state and the services the lower libraries call on the window.
#include "docwindow/MainWindow.h"

#include "docfile/DocumentFile.h"
#include "docwindow/DocumentApplication.h"
#include "docwindow/MaskEditorService.h"
#include "docwindow/SpellingService.h"
#include "docwindow/PreferencesService.h"
#include "docwindow/SpecialCharPaletteService.h"
#include "core/WindowExtensions.h"
#include "framework/Dialogs.h"
#include "framework/Seam.h"
#include "framework/WindowLayers.h"
#include "framework/WorkInTurns.h"
#include "making/PuzzleEngineManager.h"
#include "model/PuzzleState.h"
#include "model/WLMLiveSettings.h"
#include "panes/GuardedPopup.h"
#include "prefs/Prefs.h"
#include "render/PageRenderer.h"
#include "render/PreviewPaneControl.h"
#include "shell/AppLog.h"
#include "shell/ErrorReporting.h"
#include "shell/EventSuppressor.h"
#include "shell/SaveChangesMessageDialog.h"
#include "spelling/DictionaryCore.h"
#include "undo/ClueActions.h"
#include "undo/UndoState.h"

#include <QCoreApplication>
#include <QEvent>
#include <QScrollBar>
#include <QTimer>

#include <tuple>

namespace {

// How often a queued make looks again while other work runs in turns.
constexpr int kQueuedMakeRetryMilliseconds = 50;

// The application, when one is running; a window made on its own does the plain local thing.
DocumentApplication* App() {
  return Seam::Find<DocumentApplication>();
}

// Tells the user that a part of the program is not there yet, instead of doing nothing.
void ShowNotAvailable(QWidget* parent, const QString& what) {
  MessageDialog dialog;
  dialog.Message = what + QStringLiteral(" is not available yet.");
  dialog.Icon = MessageIcon::Note;
  Dialogs::ShowSheet(dialog, parent);
}

DocumentWebLimits StoredLimits(const HintLimits& limits) {
  return {limits.mLetterLimit, limits.mWordLimit, limits.mAllLimit};
}

// In place: whoever shares the limits object sees what the document holds.
void RestoreLimits(HintLimits& limits, const DocumentWebLimits& stored) {
  limits.mLetterLimit = stored.mLetterLimit;
  limits.mWordLimit = stored.mWordLimit;
  limits.mAllLimit = stored.mAllLimit;
}

}  // namespace

void MainWindow::SetWindowName(const QString& name) {
  mCoreWindowName = name;
  // "[*]" is where the modified mark shows; the title itself is the name alone.
  setWindowTitle(name + QStringLiteral("[*]"));
  if (DocumentApplication* app = App()) app->WindowNameChanged(*this);
}

void MainWindow::SetGridEmpty(bool empty) {
  mGridEmpty = empty;
}

StyledEditField* MainWindow::GetCurrentEditField() {
  return mCurrentEditField;
}

void MainWindow::SetCurrentEditField(StyledEditField* field) {
  mCurrentEditField = field;
  if (field)
    mFontPane->UpdateFontPane(field);
  else
    mFontPane->setEnabled(false);
}

void MainWindow::ShowPuzzleMaskEditor() {
  if (mPuzzleMaskEditor) {
    mPuzzleMaskEditor->SetMainWindow(*this);
  } else if (MaskEditorService* service = Seam::Find<MaskEditorService>()) {
    mPuzzleMaskEditor = &service->CreatePuzzleMaskEditor(*this);
  } else {
    ShowNotAvailable(this, QStringLiteral("The puzzle mask editor"));
    return;
  }
  // The user works in it next: it has the keyboard.
  WindowLayers::BringToFront(mPuzzleMaskEditor->EditorWindow());
}

PuzzleState* MainWindow::GetPuzzleState() {
  return mPuzzleState.get();
}

QWidget* MainWindow::DialogParent() {
  return this;
}

QString MainWindow::ApplyGridWordPrefs(const QString& answer) {
  return LangItem::ApplyGridWordPrefs(answer, *this);
}

bool MainWindow::IsTextRightToLeft() {
  const int32_t language = GetLanguage();
  return Prefs::ValidLangIndex(language) && Prefs::gLangSet[size_t(language)]->rightToLeftText;
}

void MainWindow::SubmitClueChange(ClueAndAnswer& clue, int which, const QString& text, bool warn) {
  mUndoState->DoAction(std::make_shared<ChangeClueAction>(ActionWindow(), clue, which, text, warn));
}

void MainWindow::RepaintPreview() {
  if (!mSuppressDrawing && mPreviewPane) mPreviewPane->PuzzleCanvas().update();
}

void MainWindow::PrepareNextPaint() {
  if (mPreviewPane) mPreviewPane->PreparePaint(mPuzzleState->mMasterClues);
}

void MainWindow::UpdatePuzzleMaskEditor() {
  if (mPuzzleMaskEditor) mPuzzleMaskEditor->UpdatePuzzleMaskEditorWithMainWindowState(*this);
}

PuzzleMakingServices& MainWindow::PuzzleEngineManager() {
  return *mPuzzleEngineManager;
}

void MainWindow::UpdateNow() {
  // What waits to be drawn is drawn now, as the window would draw it at its next turn; the rest
  // stays as it is on the screen. A repaint of the whole window would draw the page preview
  // afresh too, which takes a second on the largest grid, at every step undone.
  QEvent request(QEvent::UpdateRequest);
  QCoreApplication::sendEvent(this, &request);
}

void MainWindow::SetIdealBlockWidth(int32_t width) {
  mIdealBlockWidth = width;
}

void MainWindow::SetIdealBlockHeight(int32_t height) {
  mIdealBlockHeight = height;
}

DocumentWebSettings MainWindow::GetWebSettings() {
  const WLMLiveSettings& live = WLMLiveSettingsOf(*mPuzzleState);
  DocumentWebSettings stored;
  stored.mHintLimits = StoredLimits(*live.mHintLimits);
  stored.mCheckLimits = StoredLimits(*live.mCheckLimits);
  stored.mName = live.mName;
  stored.mUseClueAccordion = live.mUseClueAccordion;
  stored.mShowTimer = live.mShowTimer;
  stored.mClueListPosition = live.mClueListPosition;
  stored.mHypeLevel = live.mHypeLevel;
  stored.mPageColor = live.mPageColor;
  stored.mControlAccentColor = live.mControlAccentColor;
  return stored;
}

void MainWindow::SetWebSettings(const DocumentWebSettings& settings) {
  WLMLiveSettings& live = WLMLiveSettingsOf(*mPuzzleState);
  RestoreLimits(*live.mHintLimits, settings.mHintLimits);
  RestoreLimits(*live.mCheckLimits, settings.mCheckLimits);
  live.mName = settings.mName;
  live.mUseClueAccordion = settings.mUseClueAccordion;
  live.mShowTimer = settings.mShowTimer;
  live.mClueListPosition = settings.mClueListPosition;
  live.mHypeLevel = settings.mHypeLevel;
  live.mPageColor = settings.mPageColor;
  live.mControlAccentColor = settings.mControlAccentColor;
}

PageSetup& MainWindow::GetPageSetup() {
  return *mPageSetup;
}

PrinterSetup& MainWindow::GetPrinterSetup() {
  return *mPrinterSetup;
}

void MainWindow::ScrollPreviewToOrigin() {
  mPreviewPane->HScroller().setValue(0);
  mPreviewPane->VScroller().setValue(0);
}

UndoState& MainWindow::GetUndoState() {
  return *mUndoState;
}

void MainWindow::SetSuppressDrawing(bool suppress) {
  mSuppressDrawing = suppress;
}

void MainWindow::SetPuzzlePageCount(int32_t count) {
  mLayoutResults.mPuzzlePageCount = count;
}

void MainWindow::ClearSpellingIgnoreList() {
  DictionaryCore::mIgnoreWordList.clear();
}

void MainWindow::SynchronizePuzzleEngine() {
  mPuzzleEngineManager->mPuzzleEngine->SynchronizePuzzleEngine();
}

void MainWindow::ShowWindow() {
  WindowLayers::BringToFront(*this);
}

std::optional<QFileInfo> MainWindow::GetProjectFolder() {
  return mProjectFolder;
}

void MainWindow::SetProjectFolder(const std::optional<QFileInfo>& file) {
  mProjectFolder = file;
  if (file) {
    SetWindowName(file->fileName());
  } else {
    DocumentApplication* app = App();
    SetWindowName(app ? app->FindUniqueWindowName() : QStringLiteral("Untitled"));
  }
  WindowExtensions::SetProxyIcon(this, file);
  UpdatePuzzleMaskEditor();
  // The Puzzle Info window names the document's file, which a save may just have given it.
  UpdatePuzzleInfoWindow();
}

bool MainWindow::IsProjectAlreadyOpen(const QFileInfo& file) {
  DocumentApplication* app = App();
  return app && app->IsProjectAlreadyOpen(file);
}

void MainWindow::AddRecentItem(const QFileInfo& file) {
  if (DocumentApplication* app = App()) app->AddRecentItem(file);
}

bool MainWindow::AskSaveChanges() {
  mSaveChangesDialog = std::make_unique<SaveChangesMessageDialog>(*this);
  return mSaveChangesDialog->AskUser();
}

void MainWindow::ClosePuzzleMaskEditor() {
  if (mPuzzleMaskEditor) mPuzzleMaskEditor->CloseEditor();
}

void MainWindow::EndPuzzleMaking() {
  if (mPuzzleEngineManager) mPuzzleEngineManager->EndRunBeforeTheDocumentGoes();
}

void MainWindow::RemoveMainWindow() {
  if (DocumentApplication* app = App()) app->RemoveMainWindow(*this);
}

void MainWindow::HandleException(std::exception_ptr error) {
  if (DocumentApplication* app = App())
    app->HandleException(error);
  else
    ErrorReporting::HandleException(error);
}

PuzzleWindow& MainWindow::ModelWindow() {
  return ActionWindow();
}

LanguageWindow& MainWindow::LanguageSetWindow() {
  return *this;
}

void MainWindow::PaintPreviewNow() {
  // The grid as the engine has it this moment, shown before the run goes on.
  mPreviewPane->HandlePaint(mPuzzleState->mMasterClues, true);
  mPreviewPane->PuzzleCanvas().repaint();
}

void MainWindow::UpdateDataViews() {
  mEditorPane->UpdateDataViews();
}

int32_t MainWindow::MaxWSTryCount() {
  return mMaxWSTryCount;
}

void MainWindow::SetLastWSTryCount(int32_t tryNumber) {
  mLastWSTryCount = tryNumber;
}

QString MainWindow::GetRandomLetter() {
  return mPageRenderer->GetRandomLetter();
}

void MainWindow::RedrawPreviewPane() {
  mPreviewPane->PuzzleCanvas().repaint();
}

bool MainWindow::LogsErrorsWarningsMessages() {
  return mLogErrorsWarningsMessages;
}

void MainWindow::LogErrorsWarningsMessages(const QString& text) {
  // The application installs its log, with the batch run's log file; without one the line goes
  // to the system log.
  if (const AppLog* log = Seam::Find<AppLog>())
    log->LogErrorsWarningsMessages(text);
  else
    AppLog().LogErrorsWarningsMessages(text);
}

void MainWindow::QueueMakePuzzle() {
  QTimer::singleShot(0, this, [this] {
    // A make would start on a document still being read or written in turns: it waits until
    // that work has ended.
    if (WorkInTurns::UnderWay()) {
      QTimer::singleShot(kQueuedMakeRetryMilliseconds, this, [this] { QueueMakePuzzle(); });
      return;
    }
    mEditorPane->PushMakePuzzleButton();
  });
}

EngineDocumentWindow& MainWindow::EngineWindow() {
  return *this;
}

DocumentWindowServices& MainWindow::ActionWindow() {
  // The editor pane's path; the clue list reaches the same overriders through its own.
  return static_cast<EditorPaneWindow&>(*this);
}

::PuzzleEngineManager& MainWindow::GetPuzzleEngineManager() {
  return *mPuzzleEngineManager;
}

int32_t MainWindow::LastWSTryCount() {
  return mLastWSTryCount;
}

void MainWindow::WarnUserNoPuzzleData() {
  mEditorPane->WarnUserNoPuzzleData();
}

QString MainWindow::PuzzleTitle() {
  return mEditorPane->TitleEdit(0).GetText(0);
}

void MainWindow::SetPuzzleTitle(const QString& title) {
  Act_SetTitle(mEditorPane->TitleEdit(0), title);
}

void MainWindow::HandleSaveCore(UberWriteable& stream) {
  DocumentFile::HandleSaveCore(*this, stream);
}

bool MainWindow::HandleOpenCore(UberReadable& stream, const std::optional<QFileInfo>& folder) {
  return DocumentFile::HandleOpenCore(*this, stream, folder);
}

PuzzleMakingWindow* MainWindow::NewMainWindow(bool visible) {
  // Without the application there is no window list to hold a new window.
  DocumentApplication* app = App();
  return app ? app->NewMainWindow(false, visible) : nullptr;
}

PageRenderer& MainWindow::GetPageRenderer() {
  return *mPageRenderer;
}

void MainWindow::PuzzlePageCountChanged() {
  mPreviewPane->SetScrollBars();
}

StyledEditField& MainWindow::TitleEdit(int index) {
  return mEditorPane->TitleEdit(index);
}

StyledEditField& MainWindow::ClueEdit(int index) {
  return mEditorPane->ClueEditField(index);
}

void MainWindow::SortCluesForGridOld(ClueList& across, ClueList& down, ClueList& wordSearch) {
  mPuzzleEngineManager->SortCluesForGridOld(across, down, wordSearch);
}

ClueLayoutResults& MainWindow::LayoutResults() {
  return mLayoutResults;
}

int MainWindow::MaxColumnCount() {
  return mMaxColumnCount;
}

bool MainWindow::CenterWSColumns() {
  return mCenterWSColumns;
}

bool MainWindow::AreEventsSuppressed(const QObject* control) {
  return mEventSuppressor->AreEventsSuppressed(control);
}

void MainWindow::Suppress(const QObject* control) {
  mEventSuppressor->Suppress(control);
}

void MainWindow::Unsuppress(const QObject* control) {
  mEventSuppressor->Unsuppress(control);
}

ClueListWindow& MainWindow::ClueWindow() {
  return *this;
}

void MainWindow::SaveCurrentLanguageName() {
  const int32_t language = GetLanguage();
  if (Prefs::ValidLangIndex(language)) mSavedLanguageName = Prefs::gLangSet[size_t(language)]->xmlLangName;
}

QString MainWindow::SavedLanguageName() {
  return mSavedLanguageName;
}

namespace {

// Every field of a set, for telling whether a reload gave a document another set.
auto Fields(const LangItem& set) {
  return std::tie(set.acrossLabel, set.downLabel, set.langName, set.wordSearchLetterSet,
                  set.wordSearchLabel, set.extractSpaces, set.capitalization, set.xmlLangName,
                  set.animatePuzzleSolving, set.builtInLanguage, set.rightToLeftText,
                  set.restrictedWordList, set.hidden, set.extractSymbols, set.extractSymbolSet);
}

}  // namespace

void MainWindow::LanguageSetsReloaded() {
  const int32_t index = Prefs::FindLangNum(mSavedLanguageName);
  if (!Prefs::ValidLangIndex(index) || !mAppliedLangSet ||
      Fields(*mAppliedLangSet) != Fields(*Prefs::gLangSet[size_t(index)])) {
    mEditorPane->LoadActiveLanguagePopup();
    return;
  }
  mEditorPane->FillActiveLanguagePopup();
  SetLanguage(index);
  GuardedPopup* popup = mEditorPane->ActiveLangPop();
  WithSuppressed(popup, [&] { popup->SetIndex(index); });
}

void MainWindow::ShowLanguagePreferences() {
  if (PreferencesService* preferences = Seam::Find<PreferencesService>()) {
    preferences->ShowPreferences(1);
    return;
  }
  ShowNotAvailable(this, QStringLiteral("The preferences window"));
}

void MainWindow::LoadSpecialChars(bool force) {
  if (SpecialCharPaletteService* palette = Seam::Find<SpecialCharPaletteService>()) palette->LoadWindow(this, force);
}

void MainWindow::SpellingTextChanged() {
  if (SpellingService* spelling = Seam::Find<SpellingService>()) spelling->TextChanged(*this);
}
