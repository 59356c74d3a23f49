// Construction, opening, activation, the document's language and the changed flag, and the
// document file's commands on this window.
#include "docwindow/MainWindow.h"

#include "cluelist/CluesTab.h"
#include "core/WindowExtensions.h"
#include "docfile/DocumentFile.h"
#include "model/WLMLiveSettings.h"
#include "docwindow/MaskEditorService.h"
#include "docwindow/MainWindowToolbar.h"
#include "docwindow/SpellingService.h"
#include "docwindow/WindowPlacement.h"
#include "framework/ScreenFit.h"
#include "framework/Seam.h"
#include "framework/WindowLayers.h"
#include "making/PuzzleEngineManager.h"
#include "model/PuzzleState.h"
#include "panes/EditorPaneControl.h"
#include "panes/FontsPaneControl.h"
#include "prefs/Prefs.h"
#include "prefs/SettingsGlobals.h"
#include "render/PageRenderer.h"
#include "render/PageSetup.h"
#include "render/PreviewPaneControl.h"
#include "render/PrinterSetup.h"
#include "shell/EventSuppressor.h"
#include "shell/SaveChangesMessageDialog.h"
#include "shell/SpellingPanel.h"
#include "undo/UndoState.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QGuiApplication>
#include <QPixmapCache>
#include <QScopedValueRollback>
#include <QScreen>

MainWindow::MainWindow(PaneTimerFactory timers)
    : mPuzzleState(std::make_unique<PuzzleState>(std::make_unique<WLMLiveSettings>())),
      mUndoState(std::make_unique<UndoState>()),
      mEventSuppressor(std::make_unique<EventSuppressor>()),
      mPrinterSetup(std::make_unique<PrinterSetup>()),
      mPageSetup(std::make_unique<PageSetup>(mPrinterSetup.get())),
      mPageRenderer(std::make_unique<PageRenderer>(*this)) {
  setWindowTitle(QStringLiteral("Untitled[*]"));
  setMaximumSize(32000, 32000);
  WindowLayers::MakeDocumentWindow(*this);
  CreateControls(timers);
  mIdealBlockWidth = 20;
  mIdealBlockHeight = 20;
  mLayoutResults.mPuzzlePageCount = 1;
  mMaxColumnCount = -1;
  mCenterWSColumns = true;
  ClearDirtyFlag();
  mUndoState->SetChangeMark({[this] { return mDirtyFlag; }, [this](bool changed) { SetDirtyFlag(changed); }});
  mLastExportPanel = 0;
  // The controller takes the puzzle state it finds, so it comes after every other member.
  mPuzzleEngineManager = std::make_unique<::PuzzleEngineManager>(*this);
  // The controls open once the window they reach is complete; the panes learn their window here.
  mFontPane->Open();
  mEditorPane->Open();
  mPreviewPane->Event_Open();
  AddMenuHandlers();
  Event_Open();
}

MainWindow::~MainWindow() {
  // A run still under way works on this window: it ends while the window is whole. The
  // controller and the panes reach the document while they go, so they go first, the
  // controller before the panes it may still ask for.
  EndPuzzleMaking();
  mPuzzleEngineManager.reset();
  mCurrentEditField = nullptr;
  delete mToolbar;
  delete mEditorPane;
  delete mFontPane;
  delete mPreviewPane;
  mSaveChangesDialog.reset();
  // The style keeps pictures of controls (scroll bars) under a key of each palette they were
  // drawn with, and the fields' palettes are this window's own: no other window draws with
  // them, and they would stay until the cache is full.
  QPixmapCache::clear();
}

PreviewPaneControl& MainWindow::PreviewPane() {
  return *mPreviewPane;
}

EditorPaneControl& MainWindow::EditorPane() {
  return *mEditorPane;
}

FontsPaneControl& MainWindow::FontPane() {
  return *mFontPane;
}

MainWindowToolbar& MainWindow::TheMainWindowToolbar() {
  return *mToolbar;
}

QWidget& MainWindow::VPaneDivider() {
  return *mVPaneDivider;
}

QWidget& MainWindow::HPaneDivider() {
  return *mHPaneDivider;
}

void MainWindow::Event_Open() {
  mSaveChangesDialog = std::make_unique<SaveChangesMessageDialog>(*this);
  mMaxWSTryCount = 50;
  CalculateActualBlockSize();
  SetActiveLanguage(Globals::gNewPuzzleDefaultLanguage);
  // Filling the popup selects the document's own language again, which changes nothing of it.
  const bool dirty = mDirtyFlag;
  mEditorPane->LoadActiveLanguagePopup();
  SetDirtyFlag(dirty);
  mEditorPane->ClueEditField(0).SetFocus();
  PlaceOnScreen(WindowPlacement::EstimatedFrame(), std::nullopt);
}

void MainWindow::PlaceOnScreen(const QMargins& frame, const std::optional<QRect>& previousFrame) {
  // On the monitor of the document in front, where the user works.
  QScreen* screen = WindowLayers::FrontScreen();
  if (!screen) return;
  setScreen(screen);
  KeepLeastSizeInsideTheSmallestScreen();
  ScreenFit::KeepLeastSizeOnScreen(*this);
  const WindowPlacement::Placement placement =
      WindowPlacement::NewWindow(size(), minimumSizeHint().expandedTo(minimumSize()),
                                 screen->availableGeometry(), frame, previousFrame);
  resize(placement.size);
  // By the frame's corner, so the title bar lands inside the area whatever its height.
  WindowLayers::PlaceFrameAt(*this, placement.frameTopLeft);
}

void MainWindow::Event_Activate() {
  LoadSpecialChars(false);
  if (SpellingService* spelling = Seam::Find<SpellingService>()) {
    // The window's own pass takes the spelling panel back; without one the panel closes.
    spelling->WindowActivated(*this);
  } else if (SpellingPanel* panel = Seam::Find<SpellingPanel>(); panel && panel->Visible()) {
    // No spelling pass of this document owns the spelling panel, so another document's panel
    // would only check the wrong text.
    panel->Close();
  }
  UpdatePuzzleInfoWindow();
  mEditorPane->Event_Activate();
  if (mPuzzleMaskEditor && mPuzzleMaskEditor->EditorWindow().isHidden()) mPuzzleMaskEditor->EditorWindow().show();
}

void MainWindow::Event_Deactivate() {
  // The user may not come back to this window: numbers typed into it apply now.
  mEditorPane->Event_Deactivate();
  mFontPane->FireSizeTimer();
  // Its own editor taking the keyboard does not count: the editor floats over this window.
  if (mPuzzleMaskEditor && mPuzzleMaskEditor->HidesWhenParentDeactivates() &&
      QApplication::activeWindow() != &mPuzzleMaskEditor->EditorWindow())
    mPuzzleMaskEditor->EditorWindow().hide();
  if (SpellingService* spelling = Seam::Find<SpellingService>()) spelling->WindowDeactivated(*this);
}

void MainWindow::FirePendingTimers() {
  mEditorPane->FirePendingTimers();
  mFontPane->FireSizeTimer();
}

void MainWindow::SetActiveLanguage(int32_t language) {
  try {
    if (!Prefs::ValidLangIndex(language)) {
      language = Prefs::FindLangNum(QStringLiteral("English"));
      if (!Prefs::ValidLangIndex(language)) {
        Prefs::LoadDefaultLangSetsIfNeeded();
        return;
      }
    }
    SetLanguage(language);
    SaveCurrentLanguageName();
  } catch (const std::exception&) {
    HandleException(std::current_exception());
  }
}

int32_t MainWindow::GetLanguage() {
  PuzzleSettings& settings = *mPuzzleState->mPuzzleSettings;
  if (!Prefs::ValidLangIndex(settings.mActiveLang)) settings.mActiveLang = 0;
  return settings.mActiveLang;
}

void MainWindow::SetLanguage(int32_t language) {
  PuzzleSettings& settings = *mPuzzleState->mPuzzleSettings;
  const int32_t old = settings.mActiveLang;
  if (!Prefs::ValidLangIndex(language) || language == old) return;
  settings.mActiveLang = language;
  LoadSpecialChars(false);
  if (SpellingService* spelling = Seam::Find<SpellingService>()) spelling->LanguageChanged(*this, language);
  if (Prefs::ValidLangIndex(old) &&
      Prefs::gLangSet[size_t(old)]->rightToLeftText != Prefs::gLangSet[size_t(language)]->rightToLeftText)
    mEditorPane->Clues().RightToLeftChanged();
}

void MainWindow::SetDirtyFlag() {
  SetDirtyFlag(true);
}

void MainWindow::SetDirtyFlag(bool dirty) {
  mDirtyFlag = dirty;
  if (!mDirtyMarkHeld) WindowExtensions::UpdateDirtyWindowUI(this, dirty);
}

void MainWindow::ClearDirtyFlag() {
  SetDirtyFlag(false);
}

bool MainWindow::GetDirtyFlag() {
  return mDirtyFlag;
}

// The reader's setters mark the document changed one by one, and its questions stop it half-way:
// the title shows only how the reading ended, never a change the user did not make.
void MainWindow::HandleNew(bool useStartingPoint, bool show) {
  {
    const QScopedValueRollback holdMark(mDirtyMarkHeld, true);
    if (show)
      DocumentFile::MainWindowHandleNew(*this, useStartingPoint);
    else
      DocumentFile::HandleNew(*this, useStartingPoint);
  }
  WindowExtensions::UpdateDirtyWindowUI(this, mDirtyFlag);
}

bool MainWindow::HandleOpen(const std::optional<QFileInfo>& file) {
  bool opened = false;
  {
    const QScopedValueRollback holdMark(mDirtyMarkHeld, true);
    opened = DocumentFile::MainWindowHandleOpen(*this, file);
  }
  WindowExtensions::UpdateDirtyWindowUI(this, mDirtyFlag);
  return opened;
}

bool MainWindow::_FileSave_Action() {
  FirePendingTimers();
  DocumentFile::HandleSave(*this, GetProjectFolder(), false);
  return true;
}

bool MainWindow::_FileSaveAs_Action() {
  FirePendingTimers();
  DocumentFile::HandleSaveAs(*this);
  return true;
}

bool MainWindow::_FileRevert_Action() {
  DocumentFile::Revert(*this);
  return true;
}

bool MainWindow::_FileClose_Action() {
  close();
  return true;
}

void MainWindow::changeEvent(QEvent* event) {
  if (event->type() == QEvent::ActivationChange) {
    if (isActiveWindow())
      Event_Activate();
    else
      Event_Deactivate();
  }
  QMainWindow::changeEvent(event);
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // A number typed a moment ago is part of the document the question is about.
  FirePendingTimers();
  if (DocumentFile::CancelClose(*this)) {
    event->ignore();
    return;
  }
  DocumentFile::Close(*this);
  QMainWindow::closeEvent(event);
}
