/*
 * Builds the two panes over a prepared model and carries out the setting changes asked of the
 * window. A typical Act_ setter returns early when the model already holds the value and force is
 * false. Otherwise it updates the pane's control under suppression, stores the value, appends a
 * line to the log and sets dirty. Suppression lets a pane's handler tell such a change from a
 * user's edit. The setters reach through mPane, so they can run only once both panes are built.
 */
#include "tests/panes/PaneTestWindow.h"

#include "cluelist/LineBasedEditField.h"
#include "framework/Text.h"
#include "model/WebPlayerSettings.h"
#include "panes/ColorCanvas.h"
#include "panes/GuardedPopup.h"
#include "panes/PaneWidgets.h"
#include "prefs/Prefs.h"
#include "shell/UberEditField.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>

// --- The window

PaneTestWindow::PaneTestWindow() : mState(std::make_unique<WebPlayerSettings>()) {
  // What a new document holds before the starting-point document fills it.
  PuzzleSettings& settings = *mState.mPuzzleSettings;
  // These values go straight into the model because the setters need mPane, which does not exist
  // yet. This also leaves the log and the dirty flag untouched.
  settings.mAnswersVisible = true;
  settings.mBackdropHasSolidColorFill = true;
  settings.mImagePlacement = 1;
  settings.mWSShowClues = false;
  settings.mNextPuzzleWidth = 25;
  settings.mNextPuzzleHeight = 17;
  settings.mDesiredBlockSize = 22;
  mStylePane = std::make_unique<FontsPaneControl>(*this, this, mStyleTimers.Factory());
  mPane = std::make_unique<EditorPaneControl>(*this, this, mEditorTimers.Factory());
  // Both panes are built before either opens, because callbacks such as SetCurrentEditField and
  // the Act_ setters dereference the pane pointers directly.
  mStylePane->Open();
  mPane->Open();
}

PaneTestWindow::~PaneTestWindow() {
  // The panes go first, newest before oldest, while the model, suppressor, log and timer lists
  // they were built on still exist.
  mPane.reset();
  mStylePane.reset();
}

QString PaneTestWindow::TopStep() const {
  Action* top = undoState.GetLastAction();
  return top ? top->GetDescription() : QString();
}

// Matches from the start of a line, with case, and keeps log order. A short prefix can cover
// several setters: "Act_SetBackdrop" finds the colour and the type lines, while
// "Act_SetShowOptions 1" finds only those for the clues option.
QStringList PaneTestWindow::Calls(const QString& prefix) const {
  QStringList found;
  for (const QString& line : log)
    if (line.startsWith(prefix)) found << line;
  return found;
}

// A null control is still logged, with nothing after the space; a control without an object name
// gives the same line.
void PaneTestWindow::RevealControl(QWidget* control) {
  log << "RevealControl " + (control ? control->objectName() : QString());
}

// The field is stored before the style pane hears of it, so a call back to GetCurrentEditField
// already gives the new one. Null disables the style pane.
void PaneTestWindow::SetCurrentEditField(StyledEditField* field) {
  currentEditField = field;
  log << (field ? "SetCurrentEditField field" : "SetCurrentEditField none");
  if (field)
    mStylePane->UpdateFontPane(field);
  else
    mStylePane->setEnabled(false);
}

// Only records the path; the image and path in the model change through Act_SetBackdropImage.
void PaneTestWindow::SetFolderItemToBackdropPicture(const QString& filePath) {
  log << "SetFolderItemToBackdropPicture " + filePath;
}

// Applies the settings one setter at a time, so without force only the differing ones touch
// controls, log and dirty flag. With force the equal ones are redone too, which brings the
// controls in line with the model. The puzzle type itself is not changed.
void PaneTestWindow::Act_SetAllPuzzleSettings(const PuzzleSettings& settings, bool force) {
  Act_SetActiveLanguage(settings.mActiveLang, force);
  Act_SetAnswersVisible(settings.mAnswersVisible, force);
  Act_SetBackdropImage(settings, force);
  Act_SetBackdropColor(settings.mBackdropColor, force);
  Act_SetBackdropType(settings.GetPuzzleBackdropType(), force);
  Act_SetDesiredBlockSize(settings.mDesiredBlockSize, force);
  Act_SetImagePlacement(settings.mImagePlacement, force);
  Act_SetNextPuzzleSize(0, settings.mNextPuzzleWidth, force);
  Act_SetNextPuzzleSize(1, settings.mNextPuzzleHeight, force);
  Act_SetShowOptions(0, settings.mCWShowWordBank, force);
  Act_SetShowOptions(1, settings.mCWShowClues, force);
  Act_SetAllowIslandsCW(settings.mAllowIslandsCW, force);
  // Only the current puzzle type's flag is copied: with type 1, mWordBankScramble[1] is set and
  // entries 0 and 2 keep their values.
  const int type = mState.mPuzzleType;
  Act_SetWordBankScramble(type, settings.mWordBankScramble[size_t(type)], force);
  Act_SetWSPlacementOptions(0, settings.mAllowDiagonalPlacement, force);
  Act_SetWSPlacementOptions(1, settings.mAllowBackwardPlacement, force);
  Act_SetMinMaxAnswerCount(settings.mMinAnswerCount, settings.mMaxAnswerCount, force);
  Act_ToggleCluesAndWordBank(settings.mWSShowClues ? 0 : 1, force);
}

void PaneTestWindow::Act_SetActiveLanguage(int32_t index, bool force) {
  if (index == Settings().mActiveLang && !force) return;
  WithSuppressed(mPane->ActiveLangPop(), [&] { mPane->ActiveLangPop()->setCurrentIndex(index); });
  // An index that Prefs rejects is still passed to the popup and logged, but the model keeps its
  // previous language.
  if (Prefs::ValidLangIndex(index)) Settings().mActiveLang = index;
  log << QString("Act_SetActiveLanguage %1").arg(index);
  dirty = true;
}

void PaneTestWindow::Act_SetAnswersVisible(bool visible, bool force) {
  if (visible == Settings().mAnswersVisible && !force) return;
  WithSuppressed(mPane->ShowAnswerCheckBox(), [&] { mPane->ShowAnswerCheckBox()->setChecked(visible); });
  Settings().mAnswersVisible = visible;
  // The flag is written as a digit, so showing the answers logs "Act_SetAnswersVisible 1".
  log << QString("Act_SetAnswersVisible %1").arg(visible);
  dirty = true;
}

// The image alone decides whether there is a change; the path is copied along with it. No log line
// is written, so a test sees the effect in the settings and the dirty flag.
void PaneTestWindow::Act_SetBackdropImage(const PuzzleSettings& settings, bool force) {
  if (settings.mBackdropImage == Settings().mBackdropImage && !force) return;
  Settings().mBackdropImage = settings.mBackdropImage;
  Settings().mBackdropImagePath = settings.mBackdropImagePath;
  mPane->ImagePreview()->update();
  dirty = true;
}

void PaneTestWindow::Act_SetBackdropColor(const QColor& colour, bool force) {
  if (colour == Settings().mBackdropColor && !force) return;
  WithSuppressed(mPane->BackdropColorCanvas(), [&] { mPane->BackdropColorCanvas()->SetColor(colour); });
  Settings().mBackdropColor = colour;
  // name() gives #rrggbb without alpha, so pure red logs "Act_SetBackdropColor #ff0000".
  log << "Act_SetBackdropColor " + colour.name();
  dirty = true;
}

void PaneTestWindow::Act_SetBackdropType(int32_t type, bool force) {
  if (type == Settings().GetPuzzleBackdropType() && !force) return;
  WithSuppressed(mPane->BackgroundRadio(type), [&] { mPane->BackgroundRadio(type)->setChecked(true); });
  // Both flags are read back from the radio buttons, so the button has to be checked before this
  // point.
  Settings().mBackdropHasSolidColorFill = mPane->BackgroundRadio(1)->isChecked();
  Settings().mBackdropHasImageFill = mPane->BackgroundRadio(2)->isChecked();
  log << QString("Act_SetBackdropType %1").arg(type);
  dirty = true;
}

void PaneTestWindow::Act_SetDesiredBlockSize(int32_t size, bool force) {
  if (size == Settings().mDesiredBlockSize && !force) return;
  // Zero is shown as an empty field, not as "0".
  const QString text = size == 0 ? QString() : Text::FormatInteger(size);
  // A field that already shows the text is left alone, so a size that came from typing does not
  // rewrite the field being edited.
  if (mPane->BlockSizeEdit()->text() != text)
    WithSuppressed(mPane->BlockSizeEdit(), [&] { mPane->BlockSizeEdit()->setText(text); });
  Settings().mDesiredBlockSize = size;
  log << QString("Act_SetDesiredBlockSize %1").arg(size);
  dirty = true;
}

void PaneTestWindow::Act_SetImagePlacement(int32_t placement, bool force) {
  if (placement == Settings().mImagePlacement && !force) return;
  WithSuppressed(mPane->ImagePlacementPop(), [&] { mPane->ImagePlacementPop()->setCurrentIndex(placement); });
  Settings().mImagePlacement = placement;
  log << QString("Act_SetImagePlacement %1").arg(placement);
  dirty = true;
}

void PaneTestWindow::Act_SetNextPuzzleSize(int32_t index, int32_t value, bool force) {
  // A reference into the settings: index 0 is the width, any other index the height. If the width
  // is 25, a call with 0 and 25 returns early, while 0 and 30 stores 30 and logs
  // "Act_SetNextPuzzleSize 0 30".
  int& stored = index == 0 ? Settings().mNextPuzzleWidth : Settings().mNextPuzzleHeight;
  if (value == stored && !force) return;
  const QString text = value == 0 ? QString() : Text::FormatInteger(value);
  UberEditField* field = mPane->PuzzleSizeEdit(index);
  if (field->text() != text) WithSuppressed(field, [&] { field->setText(text); });
  stored = value;
  log << QString("Act_SetNextPuzzleSize %1 %2").arg(index).arg(value);
  dirty = true;
}

void PaneTestWindow::Act_SetShowOptions(int32_t index, bool show, bool force) {
  bool& stored = index == 0 ? Settings().mCWShowWordBank : Settings().mCWShowClues;
  if (show == stored && !force) return;
  WithSuppressed(mPane->CrosswordOptions(index), [&] { mPane->CrosswordOptions(index)->setChecked(show); });
  stored = show;
  // The scramble box can be used only while the word bank is shown; the clues option leaves it
  // alone. An unforced call with an unchanged value returns before reaching this.
  if (index == 0) mPane->WordBankScramble(0)->setEnabled(show);
  log << QString("Act_SetShowOptions %1 %2").arg(index).arg(show);
  dirty = true;
}

void PaneTestWindow::Act_SetAllowIslandsCW(bool allow, bool force) {
  if (allow == Settings().mAllowIslandsCW && !force) return;
  WithSuppressed(mPane->AllowIslandsBox(), [&] { mPane->AllowIslandsBox()->setChecked(allow); });
  Settings().mAllowIslandsCW = allow;
  log << QString("Act_SetAllowIslandsCW %1").arg(allow);
  dirty = true;
}

void PaneTestWindow::Act_SetWordBankScramble(int32_t index, bool scramble, bool force) {
  // The range check must precede the array access, and it holds even with force; a rejected index
  // leaves no log line.
  if (index < 0 || index > 2) return;
  bool& stored = Settings().mWordBankScramble[size_t(index)];
  if (scramble == stored && !force) return;
  WithSuppressed(mPane->WordBankScramble(index), [&] { mPane->WordBankScramble(index)->setChecked(scramble); });
  stored = scramble;
  log << QString("Act_SetWordBankScramble %1 %2").arg(index).arg(scramble);
  dirty = true;
}

void PaneTestWindow::Act_SetWSPlacementOptions(int32_t index, bool allow, bool force) {
  // Index 0 is diagonal placement, any other index backward placement.
  bool& stored = index == 0 ? Settings().mAllowDiagonalPlacement : Settings().mAllowBackwardPlacement;
  if (allow == stored && !force) return;
  WithSuppressed(mPane->WordSearchOptions(index), [&] { mPane->WordSearchOptions(index)->setChecked(allow); });
  stored = allow;
  log << QString("Act_SetWSPlacementOptions %1 %2").arg(index).arg(allow);
  dirty = true;
}

void PaneTestWindow::Act_SetMinMaxAnswerCount(int32_t minimum, int32_t maximum, bool force) {
  if (minimum == Settings().mMinAnswerCount && maximum == Settings().mMaxAnswerCount && !force) return;
  UberEditField* minField = mPane->MinAnswerCountEdit();
  UberEditField* maxField = mPane->MaxAnswerCountEdit();
  // WithSuppressed covers one control, but the block below changes several together, so these
  // three are suppressed by hand and released after the last change.
  Suppress(minField);
  Suppress(maxField);
  Suppress(mPane->AnswerCountLimitRadio());
  if (minimum > 0 || maximum > 0) {
    // A limit starts at 1 or more: a call with 0 and 10 shows, stores and logs 1 and 10.
    if (minimum == 0) minimum = 1;
    mPane->AnswerCountLimitRadio()->setChecked(true);
    minField->setText(Text::FormatInteger(minimum));
    maxField->setText(Text::FormatInteger(maximum));
  } else {
    // With both counts zero the two fields keep their old text; the stored counts still become
    // zero.
    mPane->AnswerCountNoLimitRadio()->setChecked(true);
  }
  Unsuppress(mPane->AnswerCountLimitRadio());
  Unsuppress(maxField);
  Unsuppress(minField);
  Settings().mMinAnswerCount = minimum;
  Settings().mMaxAnswerCount = maximum;
  log << QString("Act_SetMinMaxAnswerCount %1 %2").arg(minimum).arg(maximum);
  dirty = true;
}

void PaneTestWindow::Act_ToggleCluesAndWordBank(int32_t index, bool force) {
  // Page 0 shows the clues, so the index is turned into a flag before comparing: index 1 while
  // mWSShowClues is false is no change.
  if ((index == 0) == Settings().mWSShowClues && !force) return;
  WithSuppressed(mPane->WSCluesWordBankToggle(), [&] { mPane->WSCluesWordBankToggle()->setCurrentIndex(index); });
  Settings().mWSShowClues = index == 0;
  mPane->WordBankScramble(1)->setEnabled(index == 1);
  log << QString("Act_ToggleCluesAndWordBank %1").arg(index);
  dirty = true;
}

// The same number picks the radio button and the options page, and it later selects the scramble
// flag that Act_SetAllPuzzleSettings copies. The type is kept in the puzzle state, not in its
// settings.
void PaneTestWindow::Act_SetPuzzleType(int32_t type, bool force) {
  if (type == mState.mPuzzleType && !force) return;
  WithSuppressed(mPane->PuzzleTypeRadio(type), [&] { mPane->PuzzleTypeRadio(type)->setChecked(true); });
  mPane->PuzzleOptionsPanel()->setCurrentIndex(type);
  mState.mPuzzleType = type;
  log << QString("Act_SetPuzzleType %1").arg(type);
  dirty = true;
}

void PaneTestWindow::Act_SetTitle(StyledEditField& field, const QString& text) {
  // The cast throws std::bad_cast for another kind of field, such as a TestStyledField. Nothing is
  // compared first, so setting the same title again still logs and marks the document dirty.
  auto& title = dynamic_cast<LineBasedEditField&>(field);
  WithSuppressed(&title, [&] { title.SetText(text, 0, true); });
  title.mStringStorage = text;
  log << "Act_SetTitle " + text;
  dirty = true;
}

void PaneTestWindow::Act_SetTitleAlignment(StyledEditField& field, int32_t alignment) {
  auto& title = dynamic_cast<LineBasedEditField&>(field);
  // The field is recognised by its address; anything but the first title counts as index 1.
  const int index = &title == &mPane->TitleEdit(0) ? 0 : 1;
  // Alignments count from 1 and popup rows from 0, so alignment 3 selects row 2.
  WithSuppressed(mPane->AlignPop(index), [&] { mPane->AlignPop(index)->setCurrentIndex(alignment - 1); });
  title.SetAlignment(alignment);
  log << QString("Act_SetTitleAlignment %1 %2").arg(index).arg(alignment);
  dirty = true;
}
