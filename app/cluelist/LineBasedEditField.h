#pragma once
// The multi-line field the titles, the clue and the answer are typed in. One text style applies
// to its whole text; its lines are the parts of its text between carriage returns. It remembers
// the selection from before the latest edit (the undo actions record it with each typed change),
// closes the merging of typed changes on a click, an arrow key, forward delete or focus loss, and
// lets the spell checker read, rewrite and show its words.
#include "model/TextObject.h"
#include "undo/StyledEditField.h"

#include <QTextEdit>

#include <cstdint>
#include <functional>
#include <utility>

class ClueListWindow;

class LineBasedEditField : public QTextEdit, public StyledEditField, public TextObject {
  Q_OBJECT

 public:
  explicit LineBasedEditField(QWidget* parent = nullptr);

  // Storage for the owner; the field never reads or writes them.
  int32_t mIntStorage = 0;
  QString mStringStorage;

  // The owner's Boolean events; a missing handler yields false. True consumes the mouse press
  // or the key.
  std::function<bool(LineBasedEditField& field, int x, int y)> CustomMouseDown;
  std::function<bool(LineBasedEditField& field, const QString& key)> KeyDown;

  // Each sets one attribute for the whole text; with notify, StyleChanged follows.
  void SetEditFont(const QString& font, bool notify);
  void SetEditSize(double size, bool notify);
  void SetEditBold(bool value, bool notify);
  void SetEditItalic(bool value, bool notify);
  void SetEditUnderline(bool value, bool notify);
  void SetEditColor(const QColor& colour, bool notify);
  // 1 left, 2 centred, 3 right.
  void SetAlignment(int32_t alignment);

  // The longest text the field takes, in characters (0: any length): a key that would type past
  // it beeps, and a longer paste or drop is cut to the room left and the user told.
  void SetMaxLength(int length) { mMaxLength = length; }

  // Remembers the selection about to be set, then sets it.
  void SetSelection(int32_t start, int32_t length);
  // Replaces the selected text (nothing selected: inserts at the insertion point), as typing
  // it would.
  void SetSelText(const QString& text);

  // The modifier keys of the key KeyDown is being raised for (Shift-Tab counts as Shift).
  Qt::KeyboardModifiers KeyModifiers() const { return mKeyModifiers; }

  // The document window holding the field, found when the field opens; null before.
  ClueListWindow* MainWindow() const { return mMainWindow; }

  // StyledEditField
  QString GetText(int32_t part) const override;
  int32_t SelStart() const override;
  int32_t SelLength() const override;
  void SetSelStart(int32_t start) override;
  void SetSelLength(int32_t length) override;
  int32_t GetPreviousSelStart() const override { return mPreviousSelStart; }
  int32_t GetPreviousSelLength() const override { return mPreviousSelLength; }
  int32_t Alignment() const override { return mAlignment; }
  QString StringStorage() const override { return mStringStorage; }
  UberStyleRun GetEditStyle() const override;
  void SetEditStyle(const UberStyleRun& style, bool notify) override;
  void Refresh() override;
  void SetFocus() override;

  // TextObject; the field has one text, so which is ignored.
  QString GetText(int which) override { return std::as_const(*this).GetText(int32_t(which)); }
  // Replaces the text when it differs (letter case counts), which raises TextChange.
  void SetText(const QString& text, int which, bool flag) override;
  // Selects the word ending just before the 1-based position, brings its tab forward, focuses
  // the field and scrolls the word's line to the top.
  void ShowWordContext(const QString& word, int position, int which) override;
  // Sets the text without TextChange reaching the owner or the spell checker.
  void SetTextNoTextChange(const QString& text, int which) override;

 signals:
  void CustomOpen(LineBasedEditField* field);
  void StyleChanged(LineBasedEditField* field);
  void TextChange(LineBasedEditField* field);
  void GotFocus(LineBasedEditField* field);
  void CustomLostFocus(LineBasedEditField* field);

 protected:
  bool event(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void insertFromMimeData(const QMimeData* source) override;
  QMimeData* createMimeDataFromSelection() const override;

 private:
  // Holds the remembered selection at the selection from before an edit while the edit runs:
  // the field's own selection moves before its text change is reported, and the owner's
  // TextChange handler must still see the old selection.
  class EditScope {
   public:
    explicit EditScope(LineBasedEditField& field);
    ~EditScope();
    EditScope(const EditScope&) = delete;
    EditScope& operator=(const EditScope&) = delete;

   private:
    LineBasedEditField& mField;
  };

  void Event_Open();
  void Event_TextChange();
  void Event_SelChange();
  void BeginEdit();
  void EndEdit();
  void SetPreviousSelection(int32_t start, int32_t length);
  void CloseUndoMerge();
  // Closes the undo merge for the keys that close it, then asks the owner; true when consumed.
  bool RaiseKeyDown(QKeyEvent& event);
  // The window, looked up now when the field has not opened yet.
  ClueListWindow* FindMainWindow();
  void ApplyFont(const QFont& newFont);
  void ApplyPlainText(const QString& text);
  // How many more characters the field takes in place of its selection.
  int Room() const;

  bool mSuppressTextChange = false;
  int32_t mPreviousSelStart = 0;
  int32_t mPreviousSelLength = 0;
  ClueListWindow* mMainWindow = nullptr;
  int mEditDepth = 0;
  bool mOpened = false;
  QString mFontName;
  float mTextSize = 0.0f;
  QColor mTextColor = Qt::black;
  int32_t mAlignment = 1;
  Qt::KeyboardModifiers mKeyModifiers;
  int mMaxLength = 0;
};
