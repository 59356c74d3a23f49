/*
 * Keeps one current clue, the zero-based mCurrentClue, in step across a number field, a record
 * page with two edit fields and a list page. Its value may equal the size of the master list,
 * which stands for the place where a new clue is typed. Moves by number, arrow or button end in
 * CurrentClueChanged, which refreshes what is visible; a selection made in the list comes back
 * through ClueList_Change. Typing, deleting and changing the type go out as undo actions, while
 * InsertClue and DeleteClue alter the list itself. Open must run first, since the list is reached
 * through the window it stores.
 */
#include "cluelist/CluesTab.h"

#include "cluelist/ClueListWindow.h"
#include "cluelist/ClueListbox.h"
#include "core/SuppressedEvents.h"
#include "cluelist/ClueOptionsWindow.h"
#include "framework/ControlFit.h"
#include "framework/AccessibleControls.h"
#include "framework/KeyCodes.h"
#include "cluelist/LineBasedEditField.h"
#include "cluelist/ListRecordViewButtonClass.h"
#include "core/Assertions.h"
#include "framework/CooperativeThread.h"
#include "framework/Dialogs.h"
#include "framework/Resources.h"
#include "framework/Text.h"
#include "model/PuzzleState.h"
#include "model/InputLimits.h"
#include "shell/ErrorReporting.h"
#include "undo/ClueActions.h"
#include "undo/UndoState.h"

#include <QApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

namespace {

constexpr int32_t kCluesTab = 1;

// A bundle picture for an icon button, or the stand-in when the bundle has none.
QIcon ButtonPicture(const QString& name, const QIcon& standIn) {
  const QString path = Resources::Path(name + QStringLiteral(".png"));
  return QFileInfo::exists(path) ? QIcon(path) : standIn;
}

// The delete button's picture, made once for the program: the style makes a new stand-in icon
// at every call, and each one's pixels stayed in Qt's pixmap cache under a key of its own long
// after its window had gone. Never freed, so that it outlives no application.
const QIcon& TrashPicture(const QStyle& style) {
  static const QIcon* const picture =
      new QIcon(ButtonPicture(QStringLiteral("TrashClosed"), style.standardIcon(QStyle::SP_TrashIcon)));
  return *picture;
}

QToolButton* IconButton(QWidget* parent, const QSize& size) {
  auto* button = new QToolButton(parent);
  button->setFixedSize(size);
  button->setAutoRaise(true);
  return button;
}

QPushButton* NavigationButton(QWidget* parent, const QString& caption, const QString& helpTag) {
  auto* button = new QPushButton(caption, parent);
  // The design's size, or the room the caption needs in a larger font.
  button->setFixedSize(ControlFit::Fitted(*button, QRect(0, 0, 84, 20)).size());
  button->setToolTip(helpTag);
  // Starts disabled; EnableDisableFirstPreviousNextLast turns it on once a clue is shown on the
  // record page and there is somewhere to go.
  button->setEnabled(false);
  return button;
}

UberStyleRun DefaultFieldStyle() {
  UberStyleRun style;
  style.Font = QStringLiteral("Helvetica");
  style.setTextSize(12);
  return style;
}

}  // namespace

// --- UpDownArrows

UpDownArrows::UpDownArrows(QWidget* parent) : QWidget(parent), mUp(new QToolButton(this)), mDown(new QToolButton(this)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  for (QToolButton* arrow : {mUp, mDown}) {
    arrow->setFocusPolicy(Qt::NoFocus);
    arrow->setFixedSize(13, 11);
    layout->addWidget(arrow);
  }
  mUp->setArrowType(Qt::UpArrow);
  mDown->setArrowType(Qt::DownArrow);
  // The number field's up and down keys do what the arrows do, so the arrows are no Tab stops.
  mUp->setAccessibleName(QStringLiteral("Next Clue"));
  mDown->setAccessibleName(QStringLiteral("Previous Clue"));
  setFocusPolicy(Qt::NoFocus);
  connect(mUp, &QToolButton::clicked, this, &UpDownArrows::Up);
  connect(mDown, &QToolButton::clicked, this, &UpDownArrows::Down);
}

// --- Creation

CluesTab::CluesTab(QWidget* parent)
    : QWidget(parent),
      Beep([] { QApplication::beep(); }),
      mCurrentClueField(new QLineEdit(QStringLiteral("1"), this)),
      mCurrentClueChanger(new UpDownArrows(this)),
      mSetClueTypeButton(IconButton(this, QSize(22, 24))),
      mDeleteButton(IconButton(this, QSize(21, 24))),
      mListRecordViewButton(new ListRecordViewButtonClass(this)),
      mCluesPanel(new QStackedWidget(this)),
      mClueList(new ClueListbox(mCluesPanel)) {
  auto* recordPage = new QWidget(mCluesPanel);
  mClueEdit[0] = new LineBasedEditField(recordPage);
  mClueEdit[1] = new LineBasedEditField(recordPage);
  mClueEdit[0]->SetMaxLength(InputLimits::kMaxClueLength);
  mClueEdit[1]->SetMaxLength(InputLimits::kMaxAnswerLength);
  mAnswerLabel = new QLabel(QStringLiteral("Answer:"), recordPage);
  mFirstButton = NavigationButton(recordPage, QStringLiteral("First"), QStringLiteral("Jump to first clue."));
  mPreviousButton = NavigationButton(recordPage, QStringLiteral("Previous"), QStringLiteral("Jump to previous clue."));
  mNextButton = NavigationButton(recordPage, QStringLiteral("Next"), QStringLiteral("Jump to next clue."));
  mLastButton = NavigationButton(recordPage, QStringLiteral("Last"), QStringLiteral("Jump to last clue."));
  mNextButton->setDefault(true);

  mCurrentClueField->setAccessibleName(QStringLiteral("Clue Number"));
  mCurrentClueField->setFixedWidth(35);
  mCurrentClueField->setMaxLength(4);
  // The field is a plain QLineEdit, so its keys and its loss of focus reach this class only
  // through eventFilter.
  mCurrentClueField->installEventFilter(this);
  mSetClueTypeButton->setIcon(ButtonPicture(QStringLiteral("circleStarImageBtn"), QIcon()));
  if (mSetClueTypeButton->icon().isNull()) mSetClueTypeButton->setText(QStringLiteral("★"));
  mSetClueTypeButton->setToolTip(QStringLiteral("Set clue type"));
  mSetClueTypeButton->setAccessibleName(QStringLiteral("Set Clue Type"));
  mDeleteButton->setAccessibleName(QStringLiteral("Delete Clue"));
  QFont buttonFont = mSetClueTypeButton->font();
  buttonFont.setPointSize(12);
  mSetClueTypeButton->setFont(buttonFont);

  auto* top = new QHBoxLayout;
  auto* numberLabel = new QLabel(QStringLiteral("Clue:"), this);
  numberLabel->setBuddy(mCurrentClueField);
  top->addWidget(numberLabel);
  top->addWidget(mCurrentClueField);
  top->addWidget(mCurrentClueChanger);
  top->addWidget(mSetClueTypeButton);
  top->addWidget(mDeleteButton);
  top->addStretch();
  top->addWidget(mListRecordViewButton);

  for (int index = 0; index < 2; ++index) {
    mClueEdit[index]->SetEditStyle(DefaultFieldStyle(), false);
    mClueEdit[index]->setObjectName(QStringLiteral("ClueEdit"));
  }
  // The clue field has no label of its own: the answer's label names the field below it.
  mClueEdit[0]->setAccessibleName(QStringLiteral("Clue"));
  AccessibleControls::NameByLabel(*mAnswerLabel, *mClueEdit[1]);
  mClueEdit[1]->setFixedHeight(44);
  mClueEdit[1]->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  mClueEdit[0]->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  auto* navigation = new QHBoxLayout;
  for (QPushButton* button : {mFirstButton, mPreviousButton, mNextButton, mLastButton}) navigation->addWidget(button);
  navigation->addStretch();
  auto* record = new QVBoxLayout(recordPage);
  record->addWidget(mClueEdit[0], 1);
  record->addWidget(mAnswerLabel);
  record->addWidget(mClueEdit[1]);
  record->addLayout(navigation);
  setTabOrder(mClueEdit[0], mClueEdit[1]);

  // The order of these two calls fixes the page indexes: the list gets 0 and the record page 1.
  // ListPage and RecordPage have to match them, because ShowPage and CurrentPage pass the index
  // straight through.
  mCluesPanel->addWidget(mClueList);
  mCluesPanel->addWidget(recordPage);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(mCluesPanel, 1);

  connect(mCurrentClueField, &QLineEdit::textChanged, this, &CluesTab::CurrentClueField_TextChange);
  connect(mCurrentClueChanger, &UpDownArrows::Up, this, &CluesTab::CurrentClueChangeUp);
  connect(mCurrentClueChanger, &UpDownArrows::Down, this, &CluesTab::CurrentClueChangeDown);
  connect(mSetClueTypeButton, &QToolButton::clicked, this, &CluesTab::SetClueTypeButton_Action);
  connect(mDeleteButton, &QToolButton::clicked, this, &CluesTab::DeleteButton_Action);
  for (LineBasedEditField* field : mClueEdit) {
    connect(field, &LineBasedEditField::StyleChanged, this, &CluesTab::ClueEdit_StyleChanged);
    connect(field, &LineBasedEditField::TextChange, this, &CluesTab::ClueEdit_TextChange);
    connect(field, &LineBasedEditField::GotFocus, this, &CluesTab::ClueEdit_GotFocus);
    // A callback instead of a signal, because the field needs an answer: true means the key has
    // been dealt with here.
    field->KeyDown = [this](LineBasedEditField& edit, const QString& key) { return ClueEdit_KeyDown(edit, key); };
  }
  // No SetFocus is needed as with Previous and Next: going to index 0 disables this button, and
  // the disabling code hands the keyboard to the clue field.
  connect(mFirstButton, &QPushButton::clicked, this, [this] {
    mCurrentClue = 0;
    CurrentClueChanged(true);
  });
  connect(mPreviousButton, &QPushButton::clicked, this, [this] {
    CurrentClueChangeDown();
    ClueEdit(0)->SetFocus();
  });
  connect(mNextButton, &QPushButton::clicked, this, [this] {
    CurrentClueChangeUp();
    ClueEdit(0)->SetFocus();
  });
  connect(mLastButton, &QPushButton::clicked, this, [this] {
    // Goes one past the last clue, to the new-clue place: with 5 clues mCurrentClue becomes 5 and
    // the number field shows 6.
    mCurrentClue = int32_t(MasterClues().size());
    CurrentClueChanged(true);
  });
  connect(mCluesPanel, &QStackedWidget::currentChanged, this, &CluesTab::CluesPanel_Change);
  connect(mListRecordViewButton, &ListRecordViewButtonClass::LeftSegmentAction, this,
          &CluesTab::ListRecordViewButton_LeftSegmentAction);
  connect(mListRecordViewButton, &ListRecordViewButtonClass::RightSegmentAction, this,
          &CluesTab::ListRecordViewButton_RightSegmentAction);
  connect(mClueList, &ClueListbox::Change, this, &CluesTab::ClueList_Change);
  connect(mClueList, &ClueListbox::GotFocus, this, &CluesTab::ClueList_GotFocus);
  connect(mClueList, &ClueListbox::NewRecordCreated, this, &CluesTab::UpdateTotalCluesLabel);
  connect(mClueList, &ClueListbox::DeleteSelectedClues, this, &CluesTab::ClueList_DeleteSelectedClues);
}

void CluesTab::Open(ClueListWindow& window) {
  // Has to come first, since MasterClues gives an empty list until the window is set. The page is
  // then chosen while mWindowOpen is still unset, so CluesPanel_Change ignores that switch and
  // moves no focus.
  mMainWindow = &window;
  mCurrentClue = 0;
  ShowPage(RecordPage);
  ListRecordViewButton_Open();
  CurrentClueField_Open();
  mDeleteButton->setIcon(TrashPicture(*style()));
  ClueList_Open();
}

LineBasedEditField* CluesTab::ClueEdit(int32_t index) const {
  return index == 0 || index == 1 ? mClueEdit[index] : nullptr;
}

::ClueList& CluesTab::MasterClues() const {
  // Stands in when there is no window or no puzzle, so callers need no null test. The function
  // returns a reference, so whatever a caller adds or erases changes the document's own list.
  static ::ClueList noClues;
  PuzzleState* state = mMainWindow ? mMainWindow->GetPuzzleState() : nullptr;
  return state ? state->mMasterClues : noClues;
}

int CluesTab::CurrentPage() const { return mCluesPanel->currentIndex(); }

void CluesTab::ShowPage(int page) { mCluesPanel->setCurrentIndex(page); }

// --- The current clue

void CluesTab::CurrentClueChanged(bool syncList) {
  // Brings the page, the number and the tool tips in line with mCurrentClue, which the caller has
  // already set. Pass syncList as false when the change came from the list itself: selecting a row
  // there selects it alone and would collapse a selection of several rows.
  const int page = CurrentPage();
  if (page == RecordPage) {
    // Both ends are tested before the list is indexed; at the new-clue place the fields are
    // emptied instead.
    const bool newCluePlace = mCurrentClue > LastIndex() || mCurrentClue < 0;
    const ClueAndAnswer* clue = newCluePlace ? nullptr : MasterClues()[size_t(mCurrentClue)].get();
    // Loading a clue must not count as typing: a TextChange from here would run
    // UpdateMasterCluesFromRecordView and submit the loaded text as a change.
    ClueEdit(0)->SetTextNoTextChange(clue ? clue->clue : QString(), 0);
    ClueEdit(1)->SetTextNoTextChange(clue ? clue->answer : QString(), 0);
    EnableDisableFirstPreviousNextLast();
  } else if (page == ListPage) {
    if (syncList && mClueList->ListIndex() != mCurrentClue) mClueList->SetListIndex(mCurrentClue);
  } else {
    Globals::Assert(false, QStringLiteral("Unknown Panel type"));
  }
  const QString number = QString::number(mCurrentClue + 1);
  if (mMainWindow) {
    // Without the suppression setText would call CurrentClueField_TextChange, which calls this
    // method again. With no window the handler returns at once, so the other branch needs no
    // guard.
    SuppressedEvents suppressed(*mMainWindow, mCurrentClueField);
    mCurrentClueField->setText(number);
  } else {
    mCurrentClueField->setText(number);
  }
  UpdateDeleteHelpTag();
  UpdateTotalCluesLabel();
}

void CluesTab::CurrentClueChangeUp() {
  // The comparison lets the step reach one past the last clue. With 3 clues, index 2 still moves
  // on to 3, the new-clue place, and from 3 it beeps.
  if (mCurrentClue <= LastIndex()) {
    ++mCurrentClue;
    CurrentClueChanged(true);
  } else {
    Beep();
  }
}

void CluesTab::CurrentClueChangeDown() {
  if (mCurrentClue - 1 >= 0) {
    --mCurrentClue;
    CurrentClueChanged(true);
  } else {
    Beep();
  }
}

void CluesTab::EnableDisableFirstPreviousNextLast() {
  const bool notFirst = mCurrentClue != 0;
  // Being on the last clue is not yet the end: as long as either field holds text, Next and Last
  // stay enabled and lead to the new-clue place. Only with both fields empty is there nowhere
  // further to go.
  const bool atEnd = mCurrentClue >= LastIndex() && ClueEdit(0)->GetText(0).isEmpty() && ClueEdit(1)->GetText(0).isEmpty();
  // A button that turns itself off with the keyboard on it (First at the first clue) hands the
  // keyboard to the clue field, where the user goes on, not to the next control in Tab order.
  const std::pair<QPushButton*, bool> buttons[] = {
      {mFirstButton, notFirst}, {mPreviousButton, notFirst}, {mNextButton, !atEnd}, {mLastButton, !atEnd}};
  for (const auto& [button, enabled] : buttons)
    if (!enabled && button->hasFocus()) ClueEdit(0)->SetFocus();
  for (const auto& [button, enabled] : buttons) button->setEnabled(enabled);
}

void CluesTab::UpdateTotalCluesLabel() {
  mCurrentClueField->setToolTip(QStringLiteral("Total Clues:").toLower() + QLatin1Char(' ') +
                                QString::number(MasterClues().size()));
}

void CluesTab::UpdateDeleteHelpTag() {
  mDeleteButton->setToolTip(
      QStringLiteral("Delete clue <CurrentClue>.").replace(QStringLiteral("<CurrentClue>"), QString::number(mCurrentClue + 1)));
}

void CluesTab::ShowClue(ClueAndAnswer& clue) {
  // The tab is brought to the front before the clue is looked up, so a clue that is not in the
  // list still switches tabs but leaves the current clue alone.
  if (mMainWindow && mMainWindow->EditorPane().SelectedTab() != kCluesTab) mMainWindow->EditorPane().SelectTab(kCluesTab);
  const ::ClueList& master = MasterClues();
  for (size_t i = 0; i < master.size(); ++i) {
    // Compares the objects, not their texts, so of two clues with the same wording the one passed
    // in is found.
    if (master[i].get() == &clue) {
      // With its events on, so the number field's own handler makes the clue current.
      mCurrentClueField->setText(QString::number(i + 1));
      return;
    }
    Threads::Yield();
  }
}

void CluesTab::RightToLeftChanged() {
  for (const auto& clue : MasterClues()) {
    clue->ClearBonusPositions();
    Threads::Yield();
  }
}

// --- The number field

void CluesTab::CurrentClueField_Open() { mCurrentClueField->setText(QString::number(mCurrentClue + 1)); }

void CluesTab::CurrentClueField_TextChange() {
  if (!mMainWindow || mMainWindow->AreEventsSuppressed(mCurrentClueField)) return;
  const QString text = mCurrentClueField->text();
  // An empty field is a moment in typing, not an error, so nothing moves and nothing beeps.
  // CurrentClueField_LostFocus puts the number back if the field is left that way.
  if (text.isEmpty()) return;
  // The field counts from 1 and mCurrentClue from 0, so a typed 7 gives m = 6.
  const int32_t m = Text::TruncateToInt(Text::LeadingReal(text) - 1);
  // m may equal the size, for the new-clue place. With 10 clues the numbers 1 to 11 are taken,
  // while 0 gives -1 and 12 gives 11, and both beep.
  if (m < 0 || m > int32_t(MasterClues().size())) {
    Beep();
    mCurrentClueField->setCursorPosition(5);
    return;
  }
  // CurrentClueChanged rewrites the field, and QLineEdit::setText moves the caret to the end.
  // Saving and restoring it lets the user go on typing in the middle of a number.
  const int caret = mCurrentClueField->cursorPosition();
  if (CurrentPage() == RecordPage) {
    mCurrentClue = m;
    CurrentClueChanged(true);
  } else if (mClueList->ListIndex() != m) {
    mClueList->SetListIndex(m);
  }
  mCurrentClueField->setCursorPosition(caret);
}

bool CluesTab::CurrentClueField_KeyDown(const QString& key) {
  // A true result makes eventFilter swallow the key. Return leaves for the clue field, and the up
  // and down keys run the same steps as the arrow buttons.
  if (key == KeyCodes::KeyString(KeyCodes::Return)) {
    ClueEdit(0)->SetFocus();
    return true;
  }
  if (key == KeyCodes::KeyString(KeyCodes::UpArrow)) {
    CurrentClueChangeUp();
    return true;
  }
  if (key == KeyCodes::KeyString(KeyCodes::DownArrow)) {
    CurrentClueChangeDown();
    return true;
  }
  return false;
}

void CluesTab::CurrentClueField_LostFocus() {
  // Compares values, so a field that is empty or holds a refused number goes back to the current
  // clue's number when the keyboard leaves it.
  if (Text::LeadingReal(mCurrentClueField->text()) != double(mCurrentClue) + 1)
    mCurrentClueField->setText(QString::number(mCurrentClue + 1));
}

bool CluesTab::eventFilter(QObject* watched, QEvent* event) {
  if (watched == mCurrentClueField) {
    if (event->type() == QEvent::ShortcutOverride) {
      // Undo and redo are the document's, as in the clue fields: the field's own undo of its
      // typing would keep the window's shortcuts from them.
      const auto* key = static_cast<QKeyEvent*>(event);
      if (key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo)) {
        // Both parts are needed: returning true keeps the line edit from claiming the key for its
        // own undo, and the ignored event lets Qt go on to the window's shortcut.
        event->ignore();
        return true;
      }
    }
    if (event->type() == QEvent::KeyPress) {
      const auto key = KeyCodes::KeyDownText(*mCurrentClueField, *static_cast<QKeyEvent*>(event));
      if (key && CurrentClueField_KeyDown(*key)) return true;
    }
    // The event is not consumed here, because the line edit needs its own FocusOut, for instance
    // to stop the caret.
    if (event->type() == QEvent::FocusOut) CurrentClueField_LostFocus();
  }
  return QWidget::eventFilter(watched, event);
}

// --- The record view

void CluesTab::UpdateMasterCluesFromRecordView(int32_t which) {
  LineBasedEditField* field = ClueEdit(which);
  if (!field || !mMainWindow) return;
  try {
    ::ClueList& master = MasterClues();
    // Taken before AddNewClue, which raises LastIndex and would make the test false. Submit needs
    // the earlier answer, to know that the entry was appended for this typing.
    const bool newCluePlace = mCurrentClue > LastIndex();
    if (newCluePlace) {
      // An empty field at the new-clue place adds nothing; the first character typed there is what
      // creates the clue.
      if (field->GetText(0).isEmpty()) return;
      AddNewClue();
      mCurrentClue = LastIndex();
    }
    // Holds the clue by its own shared pointer, so it stays alive even when the EntryUnused case
    // below erases it from the list.
    const std::shared_ptr<ClueAndAnswer> clue = master[size_t(mCurrentClue)];
    auto change = std::make_shared<ChangeClueAction>(*mMainWindow, *clue, which, *field, true);
    switch (mTypedChange.Submit(*mMainWindow, change, clue, newCluePlace)) {
      case TypedClueChange::Outcome::Recorded:
        mMainWindow->SetDirtyFlag();
        break;
      case TypedClueChange::Outcome::EntryUnused: {
        // Typing brought the clue appended for it back to empty: the new-clue place again.
        const int index = mMainWindow->GetPuzzleState()->FindClue(*clue, PuzzleState::FindPolicy::SameObject);
        // With 4 clues, typing at index 4 appends a fifth. Deleting it again leaves mCurrentClue
        // at 4, equal to the size, which is the new-clue place once more.
        if (index >= 0) DeleteClue(index, false);
        break;
      }
      case TypedClueChange::Outcome::Declined:
        break;
    }
  } catch (const std::exception& error) {
    // The method runs from a field's signal, and Qt does not support exceptions passing through
    // its event delivery, so they end here.
    ErrorReporting::HandleException(error);
  }
}

void CluesTab::ClueEdit_TextChange(LineBasedEditField* field) {
  UpdateMasterCluesFromRecordView(field == ClueEdit(1) ? 1 : 0);
  // Whether Next and Last are enabled depends on the fields being empty, so each change of text
  // has to check again.
  EnableDisableFirstPreviousNextLast();
}

// Return goes from the clue to the answer and from the answer on through Next, so clues can be
// entered one after another from the keyboard. When Next is disabled click() does nothing, and the
// key is still used up.
bool CluesTab::ClueEdit_KeyDown(LineBasedEditField& field, const QString& key) {
  const bool answer = &field == ClueEdit(1);
  if (key == KeyCodes::KeyString(KeyCodes::Return)) {
    if (answer)
      mNextButton->click();
    else
      ClueEdit(1)->SetFocus();
    return true;
  }
  return false;
}

void CluesTab::ClueEdit_GotFocus(LineBasedEditField* field) {
  if (mMainWindow) mMainWindow->SetCurrentEditField(field);
}

void CluesTab::ClueEdit_StyleChanged(LineBasedEditField*) {
  if (mMainWindow) mMainWindow->RepaintPreview();
}

// --- Switching views

void CluesTab::ListRecordViewButton_Open() {
  // From here on a page switch refreshes the views and moves the focus; Open sets its first page
  // before this for that reason.
  mWindowOpen = true;
  mListRecordViewButton->SelectRightSegment();
}

void CluesTab::ListRecordViewButton_RightSegmentAction() { ShowPage(RecordPage); }

void CluesTab::ListRecordViewButton_LeftSegmentAction() {
  // Must be read before the page is switched. Showing the list gives it the focus, and
  // ClueList_GotFocus then makes the clue field the current one, so an answer being edited would
  // reopen in column 1 instead of 2.
  StyledEditField* remembered = mMainWindow ? mMainWindow->GetCurrentEditField() : nullptr;
  // The list is brought up to date as its page is shown; the clue's row is looked up after that.
  ShowPage(ListPage);
  int row = 0;
  // The row is looked up by the clue itself, since sorting can put the clue with index 4 in
  // another row than 4.
  if (mCurrentClue >= 0 && mCurrentClue <= LastIndex())
    row = mClueList->GetIndexForClue(MasterClues()[size_t(mCurrentClue)].get());
  mClueList->SetListIndex(row);
  int column = 0;
  if (remembered == static_cast<StyledEditField*>(ClueEdit(0))) column = 1;
  if (remembered == static_cast<StyledEditField*>(ClueEdit(1))) column = 2;
  // Column 0 means neither record field was the current one, so the row is selected without
  // opening a cell.
  if (column) mClueList->EditCell(row, column);
}

void CluesTab::CluesPanel_Change(int page) {
  if (!mWindowOpen) return;
  UpdateDataViews();
  // The keyboard follows the user across the switch: the list takes it as a whole, while the
  // record page gives it to the answer if column 2 was the last cell edited, and otherwise to the
  // clue.
  if (page == ListPage)
    mClueList->setFocus(Qt::OtherFocusReason);
  else
    ClueEdit(mClueList->mFocusColumn == 2 ? 1 : 0)->SetFocus();
}

// --- Following the list

void CluesTab::ClueList_Open() {
  // The list box gets its window before its rows, and keeps the very list it is handed, so later
  // edits on either page work on the same clues.
  mClueList->SetMainWindow(mMainWindow);
  mClueList->UpdateList(MasterClues());
}

void CluesTab::ClueList_Change() {
  const int row = mClueList->ListIndex();
  if (row < 0) return;
  // Reads the number shown in the row's first column, because the row's own index follows the sort
  // order. If the top row shows 7, the current clue becomes index 6.
  const int32_t c = Text::TruncateToInt(Text::LeadingReal(mClueList->Cell(row, 0)) - 1);
  if (c < mClueList->ListCount()) {
    mCurrentClue = c;
    CurrentClueChanged(false);
  } else {
    Dialogs::ShowMessage(QStringLiteral("shouldn't happen"), QString(), window());
  }
}

void CluesTab::ClueList_GotFocus() {
  if (mMainWindow) mMainWindow->SetCurrentEditField(ClueEdit(0));
}

// --- Inserting and deleting

void CluesTab::AddNewClue() {
  // Appends directly, without an undo action of its own; UpdateMasterCluesFromRecordView, which
  // calls it, passes the new entry on to mTypedChange.
  MasterClues().push_back(std::make_shared<ClueAndAnswer>(mMainWindow));
  UpdateTotalCluesLabel();
}

int32_t CluesTab::InsertClue(int32_t index, std::shared_ptr<ClueAndAnswer> clue) {
  ::ClueList& master = MasterClues();
  // An index that is negative or past the end means append: with 5 clues, -1 becomes 5. Callers
  // that need the real place must use the returned index.
  if (index < 0 || index > int32_t(master.size())) index = int32_t(master.size());
  master.insert(master.begin() + index, std::move(clue));
  if (mMainWindow) mMainWindow->UpdateGrid(index, 3);
  if (CurrentPage() == RecordPage)
    ClueEdit(0)->SetFocus();
  else
    mClueList->UpdateList(master);
  // mCurrentClue was not set to the new index, so the record page now shows whichever clue has
  // moved to the current number.
  CurrentClueChanged(true);
  return index;
}

void CluesTab::DeleteClue(int32_t index, bool keepPuzzle) {
  ::ClueList& master = MasterClues();
  if (!Globals::Assert(index >= 0 && index < int32_t(master.size()), QStringLiteral("Deleting a clue outside the list")))
    return;
  const std::shared_ptr<ClueAndAnswer> clue = master[size_t(index)];
  // Has to be read before the next line clears the placement, since it decides below whether the
  // grid is set up again.
  const bool wasPlaced = clue->Positioned();
  clue->SetPositioned(false, false);
  master.erase(master.begin() + index);
  if (mMainWindow) {
    // Taking out a clue that stood in the puzzle runs InitGrid and repaints the preview. An
    // unplaced clue, or a caller that asks to keep the puzzle, gets only the update for the
    // removed index.
    if (wasPlaced && !keepPuzzle) {
      mMainWindow->InitGrid();
      mMainWindow->RepaintPreview();
    } else {
      mMainWindow->UpdateGrid(index, 2);
    }
  }
  // The new-clue place moved down with the list.
  if (mCurrentClue > int32_t(master.size())) mCurrentClue = int32_t(master.size());
  // The rows are rebuilt before CurrentClueChanged, which may select a row and would otherwise
  // work on rows from before the deletion.
  if (CurrentPage() == ListPage) mClueList->UpdateList(master);
  CurrentClueChanged(true);
  if (mMainWindow) mMainWindow->SetDirtyFlag();
}

bool CluesTab::ClueExists(int32_t index) const { return index >= 0 && index <= LastIndex(); }

void CluesTab::DeleteClueWithIndex(int32_t index, const QString& description) {
  // At the new-clue place there is nothing to delete, so the call ends silently. An index of -1
  // from a failed search is stopped here too.
  if (!ClueExists(index) || !mMainWindow) return;
  mMainWindow->GetUndoState().DoAction(std::make_shared<DeleteClueAction>(
      *mMainWindow, MasterClues()[size_t(index)], index, description, Action::Warn));
}

// With grow, an index past the end is made valid by lengthening the list: with 2 clues and index 4
// it grows to 5, and slots 2, 3 and 4 get empty clues. This changes the master list directly, with
// no undo step.
bool CluesTab::IsClueIndexValid(int32_t index, bool grow) {
  if (index < 0) return false;
  ::ClueList& master = MasterClues();
  if (index < int32_t(master.size())) return true;
  if (!grow) return false;
  master.resize(size_t(index) + 1);
  for (auto& clue : master) {
    // resize fills the added slots with null pointers, and the rest of the class dereferences
    // entries without a test, so each one gets a clue.
    if (!clue) clue = std::make_shared<ClueAndAnswer>(mMainWindow);
    Threads::Yield();
  }
  return true;
}

::ClueList CluesTab::GetSelectedClues() {
  if (CurrentPage() == ListPage) return mClueList->GetSelectedClues();
  // Returns the list's own object, not a copy of the clue. At the new-clue place the result is
  // empty.
  if (ClueExists(mCurrentClue)) return {MasterClues()[size_t(mCurrentClue)]};
  return {};
}

void CluesTab::UpdateDataViews() {
  if (CurrentPage() == ListPage) mClueList->UpdateList(MasterClues());
  CurrentClueChanged(true);
}

void CluesTab::DeleteButton_Action() {
  // On the list page the way is longer: the list box gathers its selected clues and signals them
  // back to ClueList_DeleteSelectedClues.
  if (CurrentPage() == RecordPage)
    DeleteClueWithIndex(mCurrentClue, QString());
  else
    mClueList->DeleteSelected(QString());
}

void CluesTab::ClueList_DeleteSelectedClues(const ::ClueList& clues, const QString& description) {
  if (!mMainWindow) return;
  for (const auto& clue : clues) {
    // Each clue's index is looked up again, as every deletion shifts those behind it. For clues 1
    // and 3, removing the first moves the other to index 2, so indexes collected beforehand would
    // hit the wrong clue.
    DeleteClueWithIndex(mMainWindow->GetPuzzleState()->FindClue(*clue, PuzzleState::FindPolicy::SameObject),
                        description);
    Threads::Yield();
  }
}

void CluesTab::SetClueTypeButton_Action() {
  if (!mMainWindow) return;
  ::ClueList& master = MasterClues();
  // At the new-clue place the clue is made now but joins the list only when the user confirms,
  // in the same undo step as its type.
  const bool newClue = !ClueExists(mCurrentClue);
  const std::shared_ptr<ClueAndAnswer> clue =
      newClue ? std::make_shared<ClueAndAnswer>(mMainWindow) : master[size_t(mCurrentClue)];
  // The bonus clue is looked up before the sheet opens, so the type change knows which clue held
  // that place until now.
  ClueOptionsWindow window(*mMainWindow, clue, Globals::FindBonusClue(master), newClue);
  // exec returns only once the sheet is closed, so a local object is enough. Its result is not
  // needed, because the sheet submits the change itself.
  window.exec();
}
