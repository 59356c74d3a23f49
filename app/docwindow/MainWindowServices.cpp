// Window state and the services the lower libraries call on the window.
#include "docwindow/MainWindow.h"

#include "making/PuzzleEngineManager.h"
#include "model/PuzzleState.h"
#include "render/PageRenderer.h"
#include "render/PreviewPaneControl.h"
#include "shell/EventSuppressor.h"
#include "undo/UndoState.h"

void MainWindow::SetWindowName(const QString& /*name*/) {
  // placeholder: core
}

void MainWindow::SetGridEmpty(bool /*empty*/) {
  // placeholder: core
}

StyledEditField* MainWindow::GetCurrentEditField() {
  return mCurrentEditField;
}

void MainWindow::SetCurrentEditField(StyledEditField* /*field*/) {
  // placeholder: core
}

void MainWindow::ShowPuzzleMaskEditor() {
  // placeholder: core
}

PuzzleState* MainWindow::GetPuzzleState() {
  return mPuzzleState.get();
}

QWidget* MainWindow::DialogParent() {
  return this;
}

QString MainWindow::ApplyGridWordPrefs(const QString& /*answer*/) {
  // placeholder: core
  return {};
}

bool MainWindow::IsTextRightToLeft() {
  // placeholder: core
  return false;
}

void MainWindow::SubmitClueChange(ClueAndAnswer& /*clue*/, int /*which*/, const QString& /*text*/, bool /*warn*/) {
  // placeholder: core
}

void MainWindow::RepaintPreview() {
  // placeholder: core
}

void MainWindow::UpdatePuzzleMaskEditor() {
  // placeholder: core
}

PuzzleMakingServices& MainWindow::PuzzleEngineManager() {
  return *mPuzzleEngineManager;
}

void MainWindow::UpdateNow() {
  // placeholder: core
}

void MainWindow::SetIdealBlockWidth(int32_t width) {
  mIdealBlockWidth = width;
}

void MainWindow::SetIdealBlockHeight(int32_t height) {
  mIdealBlockHeight = height;
}

DocumentWebSettings MainWindow::GetWebSettings() {
  // placeholder: core
  return {};
}

void MainWindow::SetWebSettings(const DocumentWebSettings& /*settings*/) {
  // placeholder: core
}

PageSetup& MainWindow::GetPageSetup() {
  return *mPageSetup;
}

PrinterSetup& MainWindow::GetPrinterSetup() {
  return *mPrinterSetup;
}

void MainWindow::ScrollPreviewToOrigin() {
  // placeholder: core
}

UndoState& MainWindow::GetUndoState() {
  return *mUndoState;
}

void MainWindow::SetSuppressDrawing(bool suppress) {
  mSuppressDrawing = suppress;
}

void MainWindow::SetPuzzlePageCount(int32_t /*count*/) {
  // placeholder: core
}

void MainWindow::ClearSpellingIgnoreList() {
  // placeholder: core
}

void MainWindow::SynchronizePuzzleEngine() {
  // placeholder: core
}

void MainWindow::ShowWindow() {
  // placeholder: core
}

std::optional<QFileInfo> MainWindow::GetProjectFolder() {
  return mProjectFolder;
}

void MainWindow::SetProjectFolder(const std::optional<QFileInfo>& /*file*/) {
  // placeholder: core
}

bool MainWindow::IsProjectAlreadyOpen(const QFileInfo& /*file*/) {
  // placeholder: core
  return false;
}

void MainWindow::AddRecentItem(const QFileInfo& /*file*/) {
  // placeholder: core
}

bool MainWindow::AskSaveChanges() {
  // placeholder: core
  return false;
}

void MainWindow::ClosePuzzleMaskEditor() {
  // placeholder: core
}

void MainWindow::RemoveMainWindow() {
  // placeholder: core
}

void MainWindow::HandleException(std::exception_ptr /*error*/) {
  // placeholder: core
}

PuzzleWindow& MainWindow::ModelWindow() {
  return ActionWindow();
}

LanguageWindow& MainWindow::LanguageSetWindow() {
  return *this;
}

void MainWindow::PaintPreviewNow() {
  // placeholder: core
}

void MainWindow::UpdateDataViews() {
  // placeholder: core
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
  // placeholder: core
}

bool MainWindow::LogsErrorsWarningsMessages() {
  return mLogErrorsWarningsMessages;
}

void MainWindow::LogErrorsWarningsMessages(const QString& /*text*/) {
  // placeholder: core
}

void MainWindow::QueueMakePuzzle() {
  // placeholder: core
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
  // placeholder: core
}

QString MainWindow::PuzzleTitle() {
  // placeholder: core
  return {};
}

void MainWindow::SetPuzzleTitle(const QString& /*title*/) {
  // placeholder: core
}

void MainWindow::HandleSaveCore(UberWriteable& /*stream*/) {
  // placeholder: core
}

bool MainWindow::HandleOpenCore(UberReadable& /*stream*/, const std::optional<QFileInfo>& /*folder*/) {
  // placeholder: core
  return false;
}

PuzzleMakingWindow* MainWindow::NewMainWindow(bool /*visible*/) {
  // placeholder: core
  return nullptr;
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

void MainWindow::SortCluesForGridOld(ClueList& /*across*/, ClueList& /*down*/, ClueList& /*wordSearch*/) {
  // placeholder: core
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
  // placeholder: core
}

QString MainWindow::SavedLanguageName() {
  return mSavedLanguageName;
}

void MainWindow::ShowLanguagePreferences() {
  // placeholder: core
}

void MainWindow::LoadSpecialChars(bool /*force*/) {
  // placeholder: core
}

void MainWindow::SpellingTextChanged() {
  // placeholder: core
}
