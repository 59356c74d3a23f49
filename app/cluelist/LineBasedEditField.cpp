#include "cluelist/LineBasedEditField.h"

#include "cluelist/ClueListWindow.h"
#include "framework/KeyCodes.h"
#include "framework/AlertSound.h"
#include "framework/CooperativeThread.h"
#include "model/InputLimits.h"
#include "undo/UndoState.h"

#include <QAbstractTextDocumentLayout>
#include <QKeyEvent>
#include <QMimeData>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTabWidget>
#include <QTextBlock>
#include <QTimer>

#include <algorithm>

namespace {

constexpr QChar kCarriageReturn = u'\r';

// The document holds its lines as paragraphs; the field's text separates them by carriage
// returns. Shift-Return makes a line separator, which is a line break all the same.
QString FieldTextFromDocument(QString raw) {
  raw.replace(QChar::ParagraphSeparator, kCarriageReturn);
  raw.replace(QChar::LineSeparator, kCarriageReturn);
  raw.replace(u'\n', kCarriageReturn);
  return raw;
}

QString DocumentTextFromField(QString text) {
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(kCarriageReturn, u'\n');
  return text;
}

Qt::Alignment QtAlignment(int32_t alignment) {
  switch (alignment) {
    case 2: return Qt::AlignHCenter;
    case 3: return Qt::AlignRight;
    default: return Qt::AlignLeft;
  }
}

}  // namespace

LineBasedEditField::EditScope::EditScope(LineBasedEditField& field) : mField(field) { mField.BeginEdit(); }

LineBasedEditField::EditScope::~EditScope() { mField.EndEdit(); }

LineBasedEditField::LineBasedEditField(QWidget* parent) : QTextEdit(parent) {
  setAcceptRichText(false);
  // Undo belongs to the document's undo state, not to the field.
  setUndoRedoEnabled(false);
  setTabChangesFocus(true);
  setLineWrapMode(QTextEdit::WidgetWidth);
  mFontName = font().family();
  mTextSize = float(font().pointSizeF());
  connect(this, &QTextEdit::textChanged, this, &LineBasedEditField::Event_TextChange);
  connect(this, &QTextEdit::selectionChanged, this, &LineBasedEditField::Event_SelChange);
  connect(this, &QTextEdit::cursorPositionChanged, this, &LineBasedEditField::Event_SelChange);
}

// --- Text

QString LineBasedEditField::GetText(int32_t) const { return FieldTextFromDocument(document()->toRawText()); }

void LineBasedEditField::ApplyPlainText(const QString& text) {
  // The document's default alignment stays with a new text, so the text is laid out once: a
  // long word broken across lines costs far more than its length.
  setPlainText(DocumentTextFromField(text));
}

void LineBasedEditField::SetText(const QString& text, int, bool) {
  if (text == GetText(int32_t(0))) return;
  ApplyPlainText(text);
}

void LineBasedEditField::SetTextNoTextChange(const QString& text, int which) {
  mSuppressTextChange = true;
  SetText(text, which, false);
  mSuppressTextChange = false;
}

void LineBasedEditField::Event_TextChange() {
  if (mSuppressTextChange) return;
  emit TextChange(this);
  if (ClueListWindow* window = FindMainWindow()) window->SpellingTextChanged();
}

// --- Selection

int32_t LineBasedEditField::SelStart() const {
  const QTextCursor cursor = textCursor();
  return std::min(cursor.anchor(), cursor.position());
}

int32_t LineBasedEditField::SelLength() const {
  const QTextCursor cursor = textCursor();
  return std::abs(cursor.position() - cursor.anchor());
}

void LineBasedEditField::SetSelStart(int32_t start) {
  QTextCursor cursor = textCursor();
  const int end = document()->characterCount() - 1;
  cursor.setPosition(std::clamp(start, 0, std::max(end, 0)));
  setTextCursor(cursor);
}

void LineBasedEditField::SetSelLength(int32_t length) {
  QTextCursor cursor = textCursor();
  const int start = SelStart();
  const int end = document()->characterCount() - 1;
  cursor.setPosition(start);
  cursor.setPosition(std::clamp(start + std::max(length, 0), 0, std::max(end, 0)), QTextCursor::KeepAnchor);
  setTextCursor(cursor);
}

void LineBasedEditField::SetSelection(int32_t start, int32_t length) {
  SetPreviousSelection(start, length);
  SetSelStart(start);
  SetSelLength(length);
}

void LineBasedEditField::SetSelText(const QString& text) {
  EditScope edit(*this);
  insertPlainText(text);
}

void LineBasedEditField::SetPreviousSelection(int32_t start, int32_t length) {
  if (mPreviousSelStart == SelStart() && mPreviousSelLength == SelLength()) return;
  mPreviousSelStart = start;
  mPreviousSelLength = length;
}

void LineBasedEditField::Event_SelChange() {
  if (mEditDepth > 0) return;
  SetPreviousSelection(SelStart(), SelLength());
}

void LineBasedEditField::BeginEdit() {
  if (mEditDepth++ > 0) return;
  mPreviousSelStart = SelStart();
  mPreviousSelLength = SelLength();
}

void LineBasedEditField::EndEdit() {
  if (--mEditDepth > 0) return;
  // The selection change the edit caused is handled now, after its text change.
  Event_SelChange();
}

// --- Style

void LineBasedEditField::ApplyFont(const QFont& newFont) {
  // Changing the font relays the document out, which is no text change.
  const bool wasSuppressed = mSuppressTextChange;
  mSuppressTextChange = true;
  setFont(newFont);
  document()->setDefaultFont(newFont);
  mSuppressTextChange = wasSuppressed;
}

void LineBasedEditField::SetEditFont(const QString& fontName, bool notify) {
  mFontName = fontName;
  QFont newFont = font();
  newFont.setFamily(fontName);
  ApplyFont(newFont);
  if (notify) emit StyleChanged(this);
}

void LineBasedEditField::SetEditSize(double size, bool notify) {
  mTextSize = float(size);
  // The size is taken as given; only a size the toolkit cannot draw leaves the drawn size alone.
  if (mTextSize > 0) {
    QFont newFont = font();
    newFont.setPointSizeF(mTextSize);
    ApplyFont(newFont);
  }
  if (notify) emit StyleChanged(this);
}

void LineBasedEditField::SetEditBold(bool value, bool notify) {
  QFont newFont = font();
  newFont.setBold(value);
  ApplyFont(newFont);
  if (notify) emit StyleChanged(this);
}

void LineBasedEditField::SetEditItalic(bool value, bool notify) {
  QFont newFont = font();
  newFont.setItalic(value);
  ApplyFont(newFont);
  if (notify) emit StyleChanged(this);
}

void LineBasedEditField::SetEditUnderline(bool value, bool notify) {
  QFont newFont = font();
  newFont.setUnderline(value);
  ApplyFont(newFont);
  if (notify) emit StyleChanged(this);
}

void LineBasedEditField::SetEditColor(const QColor& colour, bool notify) {
  mTextColor = colour;
  QPalette colours = palette();
  colours.setColor(QPalette::Text, colour);
  // The text shows in the colour it is printed in, so it stands on the page's white and not on
  // the theme's field colour, which a dark theme makes as dark as the text.
  colours.setColor(QPalette::Base, Qt::white);
  setPalette(colours);
  if (notify) emit StyleChanged(this);
}

void LineBasedEditField::SetEditStyle(const UberStyleRun& style, bool notify) {
  SetEditFont(style.Font, false);
  SetEditSize(style.textSize(), false);
  SetEditBold(style.Bold, false);
  SetEditItalic(style.Italic, false);
  SetEditUnderline(style.Underline, false);
  SetEditColor(style.TextColor, false);
  if (notify) emit StyleChanged(this);
}

UberStyleRun LineBasedEditField::GetEditStyle() const {
  UberStyleRun style;
  style.Font = mFontName;
  style.setTextSize(mTextSize);
  style.Bold = font().bold();
  style.Italic = font().italic();
  style.Underline = font().underline();
  style.TextColor = mTextColor;
  return style;
}

void LineBasedEditField::SetAlignment(int32_t alignment) {
  mAlignment = alignment;
  QTextOption option = document()->defaultTextOption();
  // Setting the option lays the whole text out again, even when nothing changes.
  if (option.alignment() == QtAlignment(alignment)) return;
  option.setAlignment(QtAlignment(alignment));
  const bool wasSuppressed = mSuppressTextChange;
  mSuppressTextChange = true;
  document()->setDefaultTextOption(option);
  mSuppressTextChange = wasSuppressed;
}

void LineBasedEditField::Refresh() { viewport()->update(); }

void LineBasedEditField::SetFocus() { setFocus(Qt::OtherFocusReason); }

// --- Window and undo merging

ClueListWindow* LineBasedEditField::FindMainWindow() {
  if (mMainWindow) return mMainWindow;
  for (QWidget* up = parentWidget(); up; up = up->parentWidget()) {
    if (auto* window = dynamic_cast<ClueListWindow*>(up)) return window;
    Threads::Yield();
  }
  return nullptr;
}

void LineBasedEditField::Event_Open() {
  mOpened = true;
  mMainWindow = FindMainWindow();
  emit CustomOpen(this);
}

void LineBasedEditField::CloseUndoMerge() {
  if (ClueListWindow* window = FindMainWindow()) window->GetUndoState().LastActionNoMoreCombines();
}

// --- Framework events

bool LineBasedEditField::event(QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    // Tab moves the focus before a key press handler would see it; the owner hears of it first.
    auto* key = static_cast<QKeyEvent*>(event);
    if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) && RaiseKeyDown(*key)) return true;
  }
  if (event->type() == QEvent::ShortcutOverride) {
    // Undo and redo are the document's: the window's shortcuts must reach them.
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo)) {
      event->ignore();
      return false;
    }
  }
  return QTextEdit::event(event);
}

void LineBasedEditField::showEvent(QShowEvent* event) {
  QTextEdit::showEvent(event);
  if (!mOpened) Event_Open();
}

void LineBasedEditField::mousePressEvent(QMouseEvent* event) {
  CloseUndoMerge();
  const QPoint where = event->position().toPoint();
  if (CustomMouseDown && CustomMouseDown(*this, where.x(), where.y())) {
    event->accept();
    return;
  }
  QTextEdit::mousePressEvent(event);
}

bool LineBasedEditField::RaiseKeyDown(QKeyEvent& event) {
  const auto key = KeyCodes::KeyDownText(*this, event);
  if (!key) return false;
  mKeyModifiers = event.modifiers();
  if (event.key() == Qt::Key_Backtab) mKeyModifiers |= Qt::ShiftModifier;
  if (KeyCodes::EndsUndoMerge(*key)) CloseUndoMerge();
  if (!KeyDown || !KeyDown(*this, *key)) return false;
  event.accept();
  return true;
}

int LineBasedEditField::Room() const {
  const int length = document()->characterCount() - 1;
  const QTextCursor cursor = textCursor();
  return mMaxLength - (length - (cursor.selectionEnd() - cursor.selectionStart()));
}

void LineBasedEditField::keyPressEvent(QKeyEvent* event) {
  if (event->key() != Qt::Key_Tab && event->key() != Qt::Key_Backtab && RaiseKeyDown(*event)) return;
  const QString typed = event->text();
  if (mMaxLength > 0 && !typed.isEmpty() && typed.at(0).isPrint() && !event->matches(QKeySequence::Paste) &&
      Room() < typed.size()) {
    Alert::Beep();
    event->accept();
    return;
  }
  EditScope edit(*this);
  QTextEdit::keyPressEvent(event);
}

void LineBasedEditField::inputMethodEvent(QInputMethodEvent* event) {
  EditScope edit(*this);
  // The field reports a change of its document even where the input method changed none of its
  // text: text being composed is shown but is no text yet, and the Wayland input method sends an
  // event committing nothing each time the keyboard comes or goes. Only a changed text is an edit.
  const QString before = document()->toRawText();
  {
    const QScopedValueRollback quiet(mSuppressTextChange, true);
    QTextEdit::inputMethodEvent(event);
  }
  if (document()->toRawText() != before) Event_TextChange();
}

void LineBasedEditField::insertFromMimeData(const QMimeData* source) {
  EditScope edit(*this);
  const QString text = source->text();
  const int room = std::max(0, Room());
  if (mMaxLength <= 0 || text.size() <= room) {
    QTextEdit::insertFromMimeData(source);
    return;
  }
  QStringList shortened;
  insertPlainText(InputLimits::Limited(text, room, QStringLiteral("The text put into the field"), shortened));
  InputLimits::ShowShortened(shortened, QStringLiteral("what was pasted or dropped"), window());
}

QMimeData* LineBasedEditField::createMimeDataFromSelection() const {
  // A cut asks for the selection's data and then removes it; the removal cannot be wrapped
  // from here, so the remembered selection is held until the event has been handled.
  auto* self = const_cast<LineBasedEditField*>(this);
  self->BeginEdit();
  QTimer::singleShot(0, self, [self] { self->EndEdit(); });
  QMimeData* data = QTextEdit::createMimeDataFromSelection();
  // The copied text uses the field's own line ends.
  data->setText(FieldTextFromDocument(data->text()));
  return data;
}

void LineBasedEditField::focusInEvent(QFocusEvent* event) {
  QTextEdit::focusInEvent(event);
  emit GotFocus(this);
}

void LineBasedEditField::focusOutEvent(QFocusEvent* event) {
  QTextEdit::focusOutEvent(event);
  emit CustomLostFocus(this);
  if (mMainWindow) mMainWindow->GetUndoState().LastActionNoMoreCombines();
}

// --- Spell checker

void LineBasedEditField::ShowWordContext(const QString& word, int position, int) {
  for (QWidget* up = parentWidget(); up; up = up->parentWidget()) {
    if (auto* tabs = qobject_cast<QTabWidget*>(up)) {
      for (int page = 0; page < tabs->count(); ++page) {
        if (tabs->widget(page) && tabs->widget(page)->isAncestorOf(this) && tabs->currentIndex() != page) {
          tabs->setCurrentIndex(page);
          tabs->update();
        }
      }
      break;
    }
    Threads::Yield();
  }
  const int length = int(word.size());
  SetSelStart(position - length - 1);
  SetSelLength(length);
  SetFocus();
  QScrollBar* bar = verticalScrollBar();
  const QTextBlock line = document()->findBlock(SelStart());
  if (bar && line.isValid()) {
    const QRectF lineRect = document()->documentLayout()->blockBoundingRect(line);
    bar->setValue(int(lineRect.top()));
  }
}
