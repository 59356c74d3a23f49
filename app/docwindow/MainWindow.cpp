// Construction, opening, activation, the document's language and the changed flag.
#include "docwindow/MainWindow.h"

#include "docwindow/MainWindowToolbar.h"
#include "making/PuzzleEngineManager.h"
#include "model/PuzzleState.h"
#include "model/WebPlayerSettings.h"
#include "panes/EditorPaneControl.h"
#include "panes/FontsPaneControl.h"
#include "render/PageRenderer.h"
#include "render/PageSetup.h"
#include "render/PreviewPaneControl.h"
#include "render/PrinterSetup.h"
#include "shell/EventSuppressor.h"
#include "shell/SaveChangesMessageDialog.h"
#include "undo/UndoState.h"

#include <QCloseEvent>
#include <QEvent>

MainWindow::MainWindow(PaneTimerFactory timers)
    : mPuzzleState(std::make_unique<PuzzleState>(std::make_unique<WebPlayerSettings>())),
      mUndoState(std::make_unique<UndoState>()),
      mEventSuppressor(std::make_unique<EventSuppressor>()),
      mPrinterSetup(std::make_unique<PrinterSetup>()),
      mPageSetup(std::make_unique<PageSetup>()),
      mPageRenderer(std::make_unique<PageRenderer>(*this)) {
  // placeholder: core (window properties, layout, dividers, the order of construction)
  setWindowTitle(QStringLiteral("Untitled[*]"));
  resize(1024, 768);
  auto* content = new QWidget(this);
  setCentralWidget(content);
  mPreviewPane = new PreviewPaneControl(*this, content);
  mPreviewPane->setObjectName(QStringLiteral("PreviewPane"));
  mFontPane = new FontsPaneControl(*this, content, timers);
  mFontPane->setObjectName(QStringLiteral("FontPane"));
  mEditorPane = new EditorPaneControl(*this, content, timers);
  mEditorPane->setObjectName(QStringLiteral("EditorPane"));
  mVPaneDivider = new QWidget(content);
  mVPaneDivider->setObjectName(QStringLiteral("VPaneDivider"));
  mHPaneDivider = new QWidget(content);
  mHPaneDivider->setObjectName(QStringLiteral("HPaneDivider"));
  mToolbar = new MainWindowToolbar(*this);
  addToolBar(mToolbar);
  ClearDirtyFlag();
  mPuzzleEngineManager = std::make_unique<::PuzzleEngineManager>(*this);
  mFontPane->Open();
  mEditorPane->Open();
  mPreviewPane->Event_Open();
  AddMenuHandlers();
  Event_Open();
}

MainWindow::~MainWindow() {
  // The controller and the panes reach the document while they go, so they go first.
  mPuzzleEngineManager.reset();
  delete mToolbar;
  delete mEditorPane;
  delete mFontPane;
  delete mPreviewPane;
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
  // placeholder: core
}

void MainWindow::Event_Activate() {
  // placeholder: core
}

void MainWindow::Event_Deactivate() {
  // placeholder: core
}

void MainWindow::SetActiveLanguage(int32_t /*language*/) {
  // placeholder: core
}

int32_t MainWindow::GetLanguage() {
  // placeholder: core
  return 0;
}

void MainWindow::SetDirtyFlag() {
  // placeholder: core
}

void MainWindow::SetDirtyFlag(bool /*dirty*/) {
  // placeholder: core
}

void MainWindow::ClearDirtyFlag() {
  // placeholder: core
}

bool MainWindow::GetDirtyFlag() {
  return mDirtyFlag;
}

void MainWindow::HandleNew(bool /*useStartingPoint*/) {
  // placeholder: core
}

bool MainWindow::HandleOpen(const std::optional<QFileInfo>& /*file*/) {
  // placeholder: core
  return false;
}

bool MainWindow::_FileSave_Action() {
  // placeholder: core
  return false;
}

bool MainWindow::_FileSaveAs_Action() {
  // placeholder: core
  return false;
}

bool MainWindow::_FileRevert_Action() {
  // placeholder: core
  return false;
}

bool MainWindow::_FileClose_Action() {
  // placeholder: core
  return false;
}

void MainWindow::SetLanguage(int32_t /*language*/) {
  // placeholder: core
}

void MainWindow::FitToScreen() {
  // placeholder: core
}

void MainWindow::changeEvent(QEvent* event) {
  // placeholder: core
  QMainWindow::changeEvent(event);
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // placeholder: core
  QMainWindow::closeEvent(event);
}
