#pragma once
// The Clues tab of the editor pane: the document's master clue list in a list view (the clue
// list box) or a record view (one clue at a time in two line-based fields with First, Previous,
// Next and Last), the current-clue number field with its arrows, the Set Clue Type and Delete
// buttons and the list/record switch. It holds the pane's clue operations, which the undo
// actions call to insert, delete and show clues; the editor pane puts the tab in its "Clues" tab
// and forwards those operations here.
#include "cluelist/TypedClueChange.h"
#include "model/ClueAndAnswer.h"

#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>

class ClueListbox;
class ClueListWindow;
class LineBasedEditField;
class ListRecordViewButtonClass;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QToolButton;

// The up and down arrows beside the number field; they never take the focus.
class UpDownArrows : public QWidget {
  Q_OBJECT

 public:
  explicit UpDownArrows(QWidget* parent = nullptr);
  QToolButton* UpButton() const { return mUp; }
  QToolButton* DownButton() const { return mDown; }

 signals:
  void Up();
  void Down();

 private:
  QToolButton* mUp;
  QToolButton* mDown;
};

class CluesTab : public QWidget {
  Q_OBJECT

 public:
  // The pages of CluesPanel.
  enum Page { ListPage = 0, RecordPage = 1 };

  explicit CluesTab(QWidget* parent = nullptr);

  // The tab's opening, once the window holds the pane: the record view is shown with its switch
  // segment, the current clue is 0 and the clue list is filled from the master clue list.
  void Open(ClueListWindow& window);

  // --- Controls
  QLineEdit* CurrentClueField() const { return mCurrentClueField; }
  UpDownArrows* CurrentClueChanger() const { return mCurrentClueChanger; }
  QToolButton* SetClueTypeButton() const { return mSetClueTypeButton; }
  QToolButton* DeleteButton() const { return mDeleteButton; }
  ListRecordViewButtonClass* ListRecordViewButton() const { return mListRecordViewButton; }
  QStackedWidget* CluesPanel() const { return mCluesPanel; }
  ClueListbox* ClueList() const { return mClueList; }
  // 0 the clue, 1 the answer; their styles are the document's clue and answer text styles.
  LineBasedEditField* ClueEdit(int32_t index) const;
  QPushButton* FirstButton() const { return mFirstButton; }
  QPushButton* PreviousButton() const { return mPreviousButton; }
  QPushButton* NextButton() const { return mNextButton; }
  QPushButton* LastButton() const { return mLastButton; }

  // The current clue: an index of the master list, or its length for the new-clue place.
  int32_t CurrentClue() const { return mCurrentClue; }
  void SetCurrentClue(int32_t index) { mCurrentClue = index; }

  // --- The current clue and the record view
  // Shows the current clue in the record view (or, with syncList, selects its row in the list
  // view), in the number field and in the help tags.
  void CurrentClueChanged(bool syncList);
  // Step to the next (at most the new-clue place) or previous clue; beep at either end.
  void CurrentClueChangeUp();
  void CurrentClueChangeDown();
  void EnableDisableFirstPreviousNextLast();
  // Brings the Clues tab forward and makes the clue (found by identity) current.
  void ShowClue(ClueAndAnswer& clue);
  void UpdateTotalCluesLabel();
  void UpdateDeleteHelpTag();
  // Clears every clue's bonus positions, for a change of the text direction.
  void RightToLeftChanged();
  // For a change of the document's language; the fields keep their fonts.
  void SetFontClueAnswerEditfields() {}

  // --- Inserting, deleting and selecting clues
  // Appends one new empty clue, outside undo.
  void AddNewClue();
  // Inserts the entry itself at the index (outside 0 to N appends); returns the index used.
  int32_t InsertClue(int32_t index, std::shared_ptr<ClueAndAnswer> clue);
  // Removes the entry at the index; a placed one blanks the puzzle unless keepPuzzle.
  void DeleteClue(int32_t index, bool keepPuzzle);
  // Submits the deletion of the clue at the index as an undo step; nothing outside the list.
  void DeleteClueWithIndex(int32_t index, const QString& description);
  // Whether the index names a clue; with grow an index past the end first gets empty clues.
  bool IsClueIndexValid(int32_t index, bool grow);
  // The list view's selected clues, or the record view's current clue.
  ::ClueList GetSelectedClues();
  // Refills the shown view from the master clue list.
  void UpdateDataViews();

  // The alert sound; tests listen to it.
  std::function<void()> Beep;

 private:
  ::ClueList& MasterClues() const;
  int32_t LastIndex() const { return int32_t(MasterClues().size()) - 1; }
  int CurrentPage() const;
  void ShowPage(int page);
  bool ClueExists(int32_t index) const;
  void UpdateMasterCluesFromRecordView(int32_t which);
  bool eventFilter(QObject* watched, QEvent* event) override;

  // --- Handlers
  void CurrentClueField_Open();
  void CurrentClueField_TextChange();
  bool CurrentClueField_KeyDown(const QString& key);
  void CurrentClueField_LostFocus();
  void ClueEdit_TextChange(LineBasedEditField* field);
  bool ClueEdit_KeyDown(LineBasedEditField& field, const QString& key);
  void ClueEdit_GotFocus(LineBasedEditField* field);
  void ClueEdit_StyleChanged(LineBasedEditField* field);
  void CluesPanel_Change(int page);
  void ListRecordViewButton_Open();
  void ListRecordViewButton_LeftSegmentAction();
  void ListRecordViewButton_RightSegmentAction();
  void ClueList_Open();
  void ClueList_Change();
  void ClueList_GotFocus();
  void ClueList_DeleteSelectedClues(const ::ClueList& clues, const QString& description);
  void DeleteButton_Action();
  void SetClueTypeButton_Action();

  QLineEdit* mCurrentClueField;
  UpDownArrows* mCurrentClueChanger;
  QToolButton* mSetClueTypeButton;
  QToolButton* mDeleteButton;
  ListRecordViewButtonClass* mListRecordViewButton;
  QStackedWidget* mCluesPanel;
  ClueListbox* mClueList;
  LineBasedEditField* mClueEdit[2];
  QLabel* mAnswerLabel;
  QPushButton* mFirstButton;
  QPushButton* mPreviousButton;
  QPushButton* mNextButton;
  QPushButton* mLastButton;

  int32_t mCurrentClue = 0;
  bool mWindowOpen = false;
  ClueListWindow* mMainWindow = nullptr;
  TypedClueChange mTypedChange;
};
