/*
 * Stands in for the document window in tests, holding the grid, settings and pane values in
 * memory. Many methods add a line with their name and arguments to a log, so a test can check
 * which calls were made and in what order. Setters for options shown in the pane update the pane
 * and the settings together. Questions the application would work out or ask are answered from
 * plain members that a test sets beforehand. AskSaveChanges goes further and runs the save code of
 * DocumentFile.
 */
#include "FakeDocumentWindow.h"

#include "docfile/DocumentFile.h"
#include "model/WebPlayerSettings.h"
#include "prefs/Prefs.h"

#include <QDir>

// The style changes either way; notify decides only whether a line such as "StyleChanged clue
// field" is logged.
void FakeField::SetEditStyle(const UberStyleRun& newStyle, bool notify) {
  style = newStyle;
  if (notify) mLog << "StyleChanged " + mName;
}

FakePane::FakePane(CallLog& log)
    : titles{{FakeField(log, "puzzle title"), FakeField(log, "secondary title")}},
      clueField(log, "clue field"),
      answerField(log, "answer field"),
      mLog(log) {}

FakeDocumentWindow::FakeDocumentWindow() : mState(std::make_unique<WebPlayerSettings>()) {
  // Gives the mask the same extent as the word grid. Resizing it directly, not through
  // ResizePuzzle, adds no line to the log.
  mState.mGridMask->Resize(mState.mWordGrid.MaxX(), mState.mWordGrid.MaxY());
}

// Keeps the order of the calls. A short prefix can match several methods: "Act_SetBackdrop" finds
// both the type and the colour.
QStringList FakeDocumentWindow::Calls(const QString& prefix) const {
  QStringList calls;
  for (const QString& line : log) {
    if (line.startsWith(prefix)) calls << line;
  }
  return calls;
}

// Needs a mask, so it must not be called after a test has reset mGridMask. The repaint flag is
// only logged, as 0 or 1: "ResizePuzzle 2 1 0".
void FakeDocumentWindow::ResizePuzzle(int maxX, int maxY, bool repaint) {
  log << QString("ResizePuzzle %1 %2 %3").arg(maxX).arg(maxY).arg(repaint);
  mState.mWordGrid.Resize(maxX, maxY);
  mState.mGridMask->Resize(maxX, maxY);
  Settings().mNextPuzzleWidth = maxX + 1;
  Settings().mNextPuzzleHeight = maxY + 1;
}

void FakeDocumentWindow::Act_SetPuzzleType(int32_t type, bool force) {
  log << QString("Act_SetPuzzleType %1 %2").arg(type).arg(force);
  mState.mPuzzleType = type;
}

void FakeDocumentWindow::Act_SetBackdropType(int32_t type, bool force) {
  log << QString("Act_SetBackdropType %1 %2").arg(type).arg(force);
  pane.backgroundRadio = type;
  // At most one fill flag is on: type 1 sets the colour, 2 the image, and 0 clears both.
  Settings().mBackdropHasSolidColorFill = type == 1;
  Settings().mBackdropHasImageFill = type == 2;
}

void FakeDocumentWindow::Act_SetTitle(StyledEditField& field, const QString& text) {
  // The cast is unchecked, so the field has to be a FakeField, as those of FakePane are.
  static_cast<FakeField&>(field).text = text;
  dirty = true;
}

void FakeDocumentWindow::Act_SetTitleAlignment(StyledEditField& field, int32_t alignment) {
  static_cast<FakeField&>(field).alignment = alignment;
  dirty = true;
}

int32_t FakeDocumentWindow::GetLanguage() {
  // Reading can change the settings: an index that is not valid is replaced by 0 and stored.
  if (!Prefs::ValidLangIndex(Settings().mActiveLang)) Settings().mActiveLang = 0;
  return Settings().mActiveLang;
}

void FakeDocumentWindow::SetActiveLanguage(int32_t index) {
  log << QString("SetActiveLanguage %1").arg(index);
  // The hook runs before the new index is stored, so it still sees the previous language.
  if (onSetActiveLanguage) onSetActiveLanguage();
  Settings().mActiveLang = index;
}

void FakeDocumentWindow::Act_SetAnswersVisible(bool visible, bool force) {
  log << QString("Act_SetAnswersVisible %1 %2").arg(visible).arg(force);
  Settings().mAnswersVisible = visible;
  dirty = true;
}

void FakeDocumentWindow::Act_SetImagePlacement(int32_t placement, bool force) {
  log << QString("Act_SetImagePlacement %1 %2").arg(placement).arg(force);
  Settings().mImagePlacement = placement;
}

void FakeDocumentWindow::Act_SetBackdropColor(const QColor& colour, bool force) {
  // Logged in the form #rrggbb, so 255, 128, 0 reads "#ff8000".
  log << QString("Act_SetBackdropColor %1 %2").arg(colour.name()).arg(force);
  Settings().mBackdropColor = colour;
}

void FakeDocumentWindow::Act_SetWSPlacementOptions(int32_t index, bool allow, bool force) {
  log << QString("Act_SetWSPlacementOptions %1 %2 %3").arg(index).arg(allow).arg(force);
  // The index is not checked; it must be 0 for diagonal or 1 for backward placement.
  pane.wordSearchOptions[size_t(index)] = allow;
  (index == 0 ? Settings().mAllowDiagonalPlacement : Settings().mAllowBackwardPlacement) = allow;
}

void FakeDocumentWindow::Act_SetAllowIslandsCW(bool allow, bool force) {
  log << QString("Act_SetAllowIslandsCW %1 %2").arg(allow).arg(force);
  pane.allowIslands = allow;
  Settings().mAllowIslandsCW = allow;
}

// Not logged, so that the logs of documents without the element stay as they were.
void FakeDocumentWindow::Act_SetShowWordLengths(bool show, bool) { Settings().mShowWordLengths = show; }

void FakeDocumentWindow::Act_SetShowOptions(int32_t index, bool show, bool force) {
  log << QString("Act_SetShowOptions %1 %2 %3").arg(index).arg(show).arg(force);
  pane.crosswordOptions[size_t(index)] = show;
  (index == 0 ? Settings().mCWShowWordBank : Settings().mCWShowClues) = show;
}

void FakeDocumentWindow::Act_ToggleCluesAndWordBank(int32_t index, bool force) {
  log << QString("Act_ToggleCluesAndWordBank %1 %2").arg(index).arg(force);
  // Row 0 shows the clues; any other row turns them off.
  pane.toggleRow = index;
  Settings().mWSShowClues = index == 0;
}

void FakeDocumentWindow::Act_SetWordBankScramble(int32_t index, bool scramble, bool force) {
  log << QString("Act_SetWordBankScramble %1 %2 %3").arg(index).arg(scramble).arg(force);
  pane.scramble[size_t(index)] = scramble;
  Settings().mWordBankScramble[size_t(index)] = scramble;
}

void FakeDocumentWindow::Act_SetMinMaxAnswerCount(int32_t minimum, int32_t maximum, bool force) {
  // The limits are stored as given, without checking that the minimum is the smaller.
  log << QString("Act_SetMinMaxAnswerCount %1 %2 %3").arg(minimum).arg(maximum).arg(force);
  Settings().mMinAnswerCount = minimum;
  Settings().mMaxAnswerCount = maximum;
}

void FakeDocumentWindow::Act_SetDesiredBlockSize(int32_t size, bool force) {
  log << QString("Act_SetDesiredBlockSize %1 %2").arg(size).arg(force);
  // The pane holds the size as text and the settings as a number; both are set so that they agree.
  pane.blockSizeText = QString::number(size);
  Settings().mDesiredBlockSize = size;
}

PageMargins FakeDocumentWindow::Margins() const {
  return PageMargins{pageSetup.TopMargin(), pageSetup.LeftMargin(), pageSetup.RightMargin(),
                     pageSetup.BottomMargin()};
}

void FakeDocumentWindow::SetMargins(const PageMargins& margins) {
  pageSetup.TopMargin(margins.Top);
  pageSetup.LeftMargin(margins.Left);
  pageSetup.RightMargin(margins.Right);
  pageSetup.BottomMargin(margins.Bottom);
}

void FakeDocumentWindow::HandleException(std::exception_ptr error) {
  // Rethrowing is how the message is reached, since an exception_ptr gives no access to its
  // content. The pointer must not be null.
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& failure) {
    reportedErrors << failure.what();
  } catch (...) {
    reportedErrors << "unknown failure";
  }
}

void FakeDocumentWindow::SetSuppressDrawing(bool suppress) {
  log << QString("SetSuppressDrawing %1").arg(suppress);
  suppressDrawing = suppress;
}

void FakeDocumentWindow::InitGridWithNewSize(int32_t maxX, int32_t maxY, bool blank) {
  log << QString("InitGridWithNewSize %1 %2 %3").arg(maxX).arg(maxY).arg(blank);
  // Adds a second log line, so a call with 4 and 3 also leaves "ResizePuzzle 4 3 0".
  ResizePuzzle(maxX, maxY, false);
}

bool FakeDocumentWindow::ReAddAllWordsToGrid() {
  // Places no words; the result is whatever the test has set.
  log << "ReAddAllWordsToGrid";
  return someAnswersDropped;
}

void FakeDocumentWindow::SetProjectFolder(const std::optional<QFileInfo>& file) {
  // Logs the file name without its folder, so expected lines do not depend on where the test runs.
  log << "SetProjectFolder " + (file ? file->fileName() : QStringLiteral("none"));
  projectFolder = file;
}

bool FakeDocumentWindow::WarnUserAboutDirtyAnswerPositions(const QString& actionName) {
  log << "WarnUserAboutDirtyAnswerPositions " + actionName;
  return answersDirtyGoOn;
}

bool FakeDocumentWindow::IsProjectAlreadyOpen(const QFileInfo& file) {
  // Entries of openElsewhere must be absolute paths, or they will not match.
  return openElsewhere.contains(file.absoluteFilePath());
}

// The application's save-changes question.
bool FakeDocumentWindow::AskSaveChanges() {
  MessageDialog dialog;
  dialog.Message = QStringLiteral("Do you want to save changes to the document before closing?");
  dialog.ActionCaption = QStringLiteral("Save");
  dialog.CancelVisible = true;
  dialog.AlternateCaption = QStringLiteral("&Don't Save");
  dialog.AlternateVisible = true;
  switch (Dialogs::ShowSheet(dialog, &widget)) {
    case MessageButton::Action: {
      // The dirty flag is cleared only after a successful save. A save that returns false gives
      // the same result as Cancel, and the document stays dirty.
      const bool saved = DocumentFile::HandleSave(*this, projectFolder, false);
      if (saved) ClearDirtyFlag();
      return saved;
    }
    case MessageButton::Cancel:
      return false;
    case MessageButton::Alternate:
      return true;
  }
  // Reached only for a button value outside the three cases, and treated like Cancel.
  return false;
}
