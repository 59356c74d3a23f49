// The document setters: each keeps the document's model, the editor pane control that shows the
// value and the changed flag in step. Without force a setter does nothing when the document
// already holds the value; the control is set with its events suppressed, so setting it makes no
// new undo step.
#include "docwindow/MainWindow.h"

#include "cluelist/LineBasedEditField.h"
#include "core/Assertions.h"
#include "core/TextHelpers.h"
#include "model/PuzzleSettings.h"
#include "model/PuzzleState.h"
#include "panes/ColorCanvas.h"
#include "panes/GuardedPopup.h"
#include "panes/PaneWidgets.h"
#include "prefs/Prefs.h"
#include "render/PageRenderer.h"
#include "shell/UberEditField.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QStackedWidget>

#include <algorithm>

namespace {

// A setter of paired options was given an index that names neither option: the user is asked
// to report it, and nothing is stored or marked changed.
void ReportBadOptionIndex(const QString& code) { Globals::msgBoxHack(Globals::InternalErrorMessage(code)); }

}  // namespace

bool MainWindow::Act_TwoIndexAlreadySetTest(int32_t index, bool first, bool second) {
  if (index == 0) return first;
  if (index == 1) return second;
  return false;
}

void MainWindow::SetSizeFieldText(QLineEdit* field, int32_t size) {
  const QString text = Globals::IntStr(size);
  if (field->text() == text) return;
  WithSuppressed(field, [&] {
    field->setText(text);
    field->setCursorPosition(int(text.size()));
  });
}

int32_t MainWindow::TitleIndex(const StyledEditField& field) {
  for (int32_t index = 0; index < 2; ++index)
    if (&field == static_cast<const StyledEditField*>(&mEditorPane->TitleEdit(index))) return index;
  return -1;
}

// The settings tabs are page panels inside the editor pane's tab panel; the tab that holds the
// control comes forward.
void MainWindow::RevealControl(QWidget* control) {
  if (!control) return;
  const int32_t tab = mEditorPane->TabHolding(control);
  if (tab >= 0 && mEditorPane->SelectedTab() != tab) mEditorPane->SelectTab(tab);
}

void MainWindow::Act_SetAllPuzzleSettings(const PuzzleSettings& settings, bool force) {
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
  Act_SetShowWordLengths(settings.mShowWordLengths, force);
  // Only the current type's scramble flag; the other types keep theirs. A type without a flag
  // has nothing to apply.
  const int32_t type = mPuzzleState->mPuzzleType;
  if (type >= 0 && type < int32_t(settings.mWordBankScramble.size()))
    Act_SetWordBankScramble(type, settings.mWordBankScramble[size_t(type)], force);
  Act_SetWSPlacementOptions(0, settings.mAllowDiagonalPlacement, force);
  Act_SetWSPlacementOptions(1, settings.mAllowBackwardPlacement, force);
  Act_SetMinMaxAnswerCount(settings.mMinAnswerCount, settings.mMaxAnswerCount, force);
  Act_ToggleCluesAndWordBank(settings.mWSShowClues ? 0 : 1, force);
}

void MainWindow::Act_SetPuzzleType(int32_t type, bool force) {
  if (!force && type == mPuzzleState->mPuzzleType) return;
  QRadioButton* radio = mEditorPane->PuzzleTypeRadio(type);
  WithSuppressed(radio, [&] { radio->setChecked(true); });
  mEditorPane->PuzzleOptionsPanel()->setCurrentIndex(type);
  // The grid is blanked and the views refreshed while the document still has its old type.
  const PuzzleSettings& settings = *mPuzzleState->mPuzzleSettings;
  InitGridWithNewSize(settings.mNextPuzzleWidth - 1, settings.mNextPuzzleHeight - 1, true);
  mEditorPane->UpdateDataViews();
  // A black solid backdrop would hide a crossword's black cells.
  const QColor colour = settings.mBackdropColor;
  if (mPuzzleState->mPuzzleType == 0 && colour.red() == 0 && colour.green() == 0 && colour.blue() == 0 &&
      settings.mBackdropHasSolidColorFill)
    Act_SetBackdropType(0, true);
  mPuzzleState->mPuzzleType = type;
  RepaintPreview();
  SetDirtyFlag();
}

void MainWindow::Act_SetBackdropType(int32_t type, bool force) {
  PuzzleSettings& settings = *mPuzzleState->mPuzzleSettings;
  if (!force && type == settings.GetPuzzleBackdropType()) return;
  QRadioButton* radio = mEditorPane->BackgroundRadio(type);
  WithSuppressed(radio, [&] { radio->setChecked(true); });
  settings.mBackdropHasSolidColorFill = mEditorPane->BackgroundRadio(1)->isChecked();
  settings.mBackdropHasImageFill = mEditorPane->BackgroundRadio(2)->isChecked();
  SetDirtyFlag();
}

void MainWindow::Act_SetTitle(StyledEditField& field, const QString& text) {
  auto& title = dynamic_cast<LineBasedEditField&>(field);
  WithSuppressed(&title, [&] { title.SetText(text, 0, true); });
  const int32_t lines = title.LineCount();
  // Only another line count moves what lies below the titles: the cell size may change and the
  // whole page is laid out again. Otherwise the cell size stays as it is.
  if (lines != title.mIntStorage) {
    title.mIntStorage = lines;
    CalculateActualBlockSize();
  }
  RepaintPreview();
  title.mStringStorage = title.GetText(int32_t(0));
  SetDirtyFlag();
}

void MainWindow::Act_SetTitleAlignment(StyledEditField& field, int32_t alignment) {
  auto& title = dynamic_cast<LineBasedEditField&>(field);
  const int32_t index = TitleIndex(title);
  if (index >= 0) {
    QComboBox* popup = mEditorPane->AlignPop(index);
    WithSuppressed(popup, [&] { popup->setCurrentIndex(alignment - 1); });
  }
  title.SetAlignment(alignment);
  SetDirtyFlag();
  RepaintPreview();
}

void MainWindow::Act_SetAnswersVisible(bool visible, bool force) {
  PuzzleSettings& settings = *mPuzzleState->mPuzzleSettings;
  if (!force && visible == settings.mAnswersVisible) return;
  QCheckBox* box = mEditorPane->ShowAnswerCheckBox();
  WithSuppressed(box, [&] { box->setChecked(visible); });
  settings.mAnswersVisible = visible;
  SetDirtyFlag();
}

void MainWindow::Act_SetImagePlacement(int32_t placement, bool force) {
  PuzzleSettings& settings = *mPuzzleState->mPuzzleSettings;
  if (!force && placement == settings.mImagePlacement) return;
  QComboBox* popup = mEditorPane->ImagePlacementPop();
  WithSuppressed(popup, [&] { popup->setCurrentIndex(placement); });
  settings.mImagePlacement = placement;
  SetDirtyFlag();
}

void MainWindow::Act_SetBackdropColor(const QColor& colour, bool force) {
  PuzzleSettings& settings = *mPuzzleState->mPuzzleSettings;
  if (!force && colour == settings.mBackdropColor) return;
  ColorCanvas* canvas = mEditorPane->BackdropColorCanvas();
  WithSuppressed(canvas, [&] { canvas->SetColor(colour); });
  settings.mBackdropColor = colour;
  SetDirtyFlag();
}

// The picture is compared by identity: settings cloned from the document share its picture.
void MainWindow::Act_SetBackdropImage(const PuzzleSettings& settings, bool force) {
  PuzzleSettings& document = *mPuzzleState->mPuzzleSettings;
  if (!force && settings.mBackdropImage == document.mBackdropImage) return;
  document.mBackdropImage = settings.mBackdropImage;
  document.mBackdropImagePath = settings.mBackdropImagePath;
  mEditorPane->ImagePreview()->update();
  SetDirtyFlag();
}

void MainWindow::Act_SetWSPlacementOptions(int32_t index, bool allow, bool force) {
  PuzzleSettings& settings = *mPuzzleState->mPuzzleSettings;
  if (!force && Act_TwoIndexAlreadySetTest(index, settings.mAllowDiagonalPlacement == allow,
                                           settings.mAllowBackwardPlacement == allow))
    return;
  if (!Globals::Assert(index == 0 || index == 1, QStringLiteral("UNK-WS-OPT"))) return;
  QCheckBox* box = mEditorPane->WordSearchOptions(index);
  WithSuppressed(box, [&] { box->setChecked(allow); });
  (index == 0 ? settings.mAllowDiagonalPlacement : settings.mAllowBackwardPlacement) = allow;
  SetDirtyFlag();
}

void MainWindow::Act_SetShowOptions(int32_t index, bool show, bool force) {
  PuzzleSettings& settings = *mPuzzleState->mPuzzleSettings;
  if (!force &&
      Act_TwoIndexAlreadySetTest(index, settings.mCWShowWordBank == show, settings.mCWShowClues == show))
    return;
  if (index != 0 && index != 1) {
    ReportBadOptionIndex(QStringLiteral("PW-SSO-OUT"));
    return;
  }
  QCheckBox* box = mEditorPane->CrosswordOptions(index);
  WithSuppressed(box, [&] { box->setChecked(show); });
  (index == 0 ? settings.mCWShowWordBank : settings.mCWShowClues) = show;
  // Scrambling a word bank that is not shown would mean nothing.
  if (index == 0) mEditorPane->WordBankScramble(0)->setEnabled(show);
  SetDirtyFlag();
}

void MainWindow::Act_ToggleCluesAndWordBank(int32_t index, bool force) {
  PuzzleSettings& settings = *mPuzzleState->mPuzzleSettings;
  if (!force && settings.mWSShowClues == (index == 0)) return;
  QComboBox* popup = mEditorPane->WSCluesWordBankToggle();
  WithSuppressed(popup, [&] { popup->setCurrentIndex(index); });
  settings.mWSShowClues = index == 0;
  mEditorPane->WordBankScramble(1)->setEnabled(index == 1);
  SetDirtyFlag();
}

void MainWindow::Act_SetWordBankScramble(int32_t index, bool scramble, bool force) {
  PuzzleSettings& settings = *mPuzzleState->mPuzzleSettings;
  if (index < 0 || index >= int32_t(settings.mWordBankScramble.size())) return;
  bool& stored = settings.mWordBankScramble[size_t(index)];
  if (!force && scramble == stored) return;
  QCheckBox* box = mEditorPane->WordBankScramble(index);
  WithSuppressed(box, [&] { box->setChecked(scramble); });
  stored = scramble;
  SetDirtyFlag();
}

void MainWindow::Act_SetDesiredBlockSize(int32_t size, bool force) {
  PuzzleSettings& settings = *mPuzzleState->mPuzzleSettings;
  if (!force && size == settings.mDesiredBlockSize) return;
  SetSizeFieldText(mEditorPane->BlockSizeEdit(), size);
  settings.mDesiredBlockSize = size;
  CalculateActualBlockSize();
  SetDirtyFlag();
}

void MainWindow::Act_SetActiveLanguage(int32_t index, bool force) {
  if (!force && index == mPuzzleState->mPuzzleSettings->mActiveLang) return;
  GuardedPopup* popup = mEditorPane->ActiveLangPop();
  WithSuppressed(popup, [&] { popup->SetIndex(index); });
  // The row past the language sets is "Customize...": the popup shows it, the document keeps
  // its language.
  if (!Prefs::ValidLangIndex(index)) return;
  SetActiveLanguage(std::max(0, index));
  if (Prefs::ValidLangIndex(GetLanguage())) mAppliedLangSet = *Prefs::gLangSet[size_t(GetLanguage())];
  GetPageRenderer().ApplyCaseToGrid();
  ResetClueNumbering();
  RepaintPreview();
  SetDirtyFlag();
}

void MainWindow::Act_SetNextPuzzleSize(int32_t index, int32_t value, bool force) {
  PuzzleSettings& settings = *mPuzzleState->mPuzzleSettings;
  if (!force && Act_TwoIndexAlreadySetTest(index, value == settings.mNextPuzzleWidth,
                                           value == settings.mNextPuzzleHeight))
    return;
  if (index != 0 && index != 1) {
    ReportBadOptionIndex(QStringLiteral("MW-ASNPS-OUT"));
    return;
  }
  SetSizeFieldText(mEditorPane->PuzzleSizeEdit(index), value);
  (index == 0 ? settings.mNextPuzzleWidth : settings.mNextPuzzleHeight) = value;
  CalculateActualBlockSize();
  SetDirtyFlag();
}
