#include "panes/FontsPaneControl.h"

#include "framework/AccessibleControls.h"
#include "framework/ControlFit.h"
#include "framework/KeyCodes.h"
#include "framework/CooperativeThread.h"
#include "framework/DocumentFonts.h"
#include "framework/Text.h"
#include "framework/ThemeColours.h"
#include "panes/ColorCanvas.h"
#include "panes/EditorPaneWindow.h"
#include "panes/PaneFonts.h"
#include "panes/PaneWidgets.h"
#include "prefs/SettingsGlobals.h"
#include "undo/SettingsActions.h"
#include "undo/StyledEditField.h"
#include "undo/UndoState.h"

#include <QCheckBox>
#include <QEvent>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QPersistentModelIndex>
#include <QScopedValueRollback>
#include <QSet>
#include <QStyledItemDelegate>
#include <QTimer>

#include <algorithm>
#include <deque>
#include <memory>

namespace {

constexpr QSize kDesignSize(427, 160);
constexpr int L = PaneLayout::Left;
constexpr int T = PaneLayout::Top;
constexpr int R = PaneLayout::Right;
constexpr int B = PaneLayout::Bottom;

const QStringList kSizes = {"9", "10", "11", "12", "13", "14", "18", "24", "36"};

// A list whose own keyboard search is off: the pane's type-ahead chooses the rows. When focus
// reaches a list without a current row, Qt makes the first row current: no choice of the
// user's, so the pane asks whether the list is taking focus before it publishes a row.
class PaneListBox : public QListWidget {
 public:
  using QListWidget::QListWidget;
  void keyboardSearch(const QString&) override {}
  bool TakingFocus() const { return mTakingFocus; }
 protected:
  void focusInEvent(QFocusEvent* event) override {
    const QScopedValueRollback<bool> taking(mTakingFocus, true);
    QListWidget::focusInEvent(event);
  }

 private:
  bool mTakingFocus = false;
};

bool TakingFocus(const QListWidget* list) {
  const auto* box = dynamic_cast<const PaneListBox*>(list);
  return box && box->TakingFocus();
}

// The font list, each family shown in its own font once that font is loaded. Loading a font
// takes long (fontconfig's match, the face read), and a list drew every row it shows in its own
// font in one paint: a new window's first paint waited for a screenful of fonts. A row whose
// font is not loaded yet is drawn in the list's font and asks for it; a framework thread loads
// the fonts asked for in turns after the paint and draws each row again once its font is there.
// Only the rows a paint shows ask, so the list never loads the fonts of rows nobody looked at.
class FontListBox : public PaneListBox {
 public:
  using PaneListBox::PaneListBox;
  ~FontListBox() override {
    // A loader still waiting for its turn ends there, touching nothing of the list.
    if (mLoader) mLoader->RequestStop();
  }
  bool Loaded(const QString& family) const { return mLoaded.contains(family); }
  void Ask(const QModelIndex& index) {
    if (mAskedFamilies.contains(index.data().toString())) return;
    mAskedFamilies.insert(index.data().toString());
    mAsked.push_back(QPersistentModelIndex(index));
    if (!mLoader)
      mLoader = std::make_shared<CooperativeThread>([this] {
        try {
          LoadAsked();
        } catch (const Threads::StopRequested&) {
        }
      });
    mLoader->Run();
  }

 private:
  void LoadAsked() {
    for (;;) {
      Threads::Yield();
      if (mAsked.empty()) return;
      const QPersistentModelIndex index = mAsked.front();
      mAsked.pop_front();
      if (!index.isValid()) continue;
      const QString family = index.data().toString();
      if (mLoaded.contains(family)) continue;
      mLoaded.insert(family);
      DrawRowAside(index);
      viewport()->update(visualRect(index));
    }
  }
  // Draws the row as the list draws it, on a picture that is not shown, so that its font and
  // letters are loaded before the list's paint needs them.
  void DrawRowAside(const QModelIndex& index) const {
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.rect = QRect(0, 0, std::max(1, width()), std::max(1, sizeHintForRow(index.row())));
    QImage aside(option.rect.size(), QImage::Format_RGB32);
    QPainter painter(&aside);
    itemDelegate()->paint(&painter, option, index);
  }

  QSet<QString> mLoaded;
  QSet<QString> mAskedFamilies;
  std::deque<QPersistentModelIndex> mAsked;
  std::shared_ptr<CooperativeThread> mLoader;
};

// Marks the font list's row of a family this machine lacks, which a stand-in draws.
constexpr int kNotInstalledRole = Qt::UserRole + 1;

// Draws a row's text grey while the pane is disabled and, for the font list with the
// WYSIWYG setting on, in the font that the row names; the setting is read at every paint.
class RowDelegate : public QStyledItemDelegate {
 public:
  // The font list's delegate is given the list; the size list's none.
  RowDelegate(QWidget* pane, FontListBox* fontList) : QStyledItemDelegate(pane), mPane(pane), mFontList(fontList) {}

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    if (!mPane->isEnabled())
      option->palette.setColor(QPalette::Text,
                               ThemeColours::ReadableOn(QColor(100, 100, 100), option->palette.color(QPalette::Base)));
    const QString family = index.data().toString();
    if (mFontList && Globals::gWYSIWYGFonts && !DocumentFonts::IsSymbolFamily(family) &&
        (mSizing || mFontList->Loaded(family))) {
      QFont font(family);
      font.setPointSize(option->font.pointSize());
      option->font = font;
    }
    // Drawn in a stand-in, the row would look like the font itself: it says it is missing.
    if (index.data(kNotInstalledRole).toBool()) {
      option->text = QStringLiteral("%1 (not installed)").arg(family);
      option->font.setItalic(true);
    }
  }
  // The rows' height (the first row's, as every row is as high) is that of the row in its own
  // font, whether or not that font is loaded for drawing yet.
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const QScopedValueRollback<bool> sizing(mSizing, true);
    return QStyledItemDelegate::sizeHint(option, index);
  }
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyledItemDelegate::paint(painter, option, index);
    const QString family = index.data().toString();
    if (mFontList && Globals::gWYSIWYGFonts && !DocumentFonts::IsSymbolFamily(family) && !mFontList->Loaded(family))
      mFontList->Ask(index);
  }

 private:
  QWidget* mPane;
  FontListBox* mFontList;
  mutable bool mSizing = false;
};

int AdjustedFirstCode(const QString& name) {
  const int code = name.isEmpty() ? 0 : int(name.at(0).unicode());
  return code < 65 ? 123 : code;
}

QString SizeText(double size) { return Text::FormatDecimals(size, 6); }

}  // namespace

FontsPaneControl::FontsPaneControl(EditorPaneWindow& window, QWidget* parent, PaneTimerFactory timers)
    : QWidget(parent), mWindow(window), mLayout(kDesignSize) {
  resize(ControlFit::Scaled(kDesignSize));
  CreateControls();
  mSizeChangeBroadcastTimer = timers();
  mTypeAheadTimer = timers();
  mLayout.Apply(size());
  ConnectEvents();
  // The type-ahead timer runs from creation; its first firing sets up the burst period.
  mTypeAheadTimer->StartSingleShot(mTypeAheadTimerPeriod);
}

FontsPaneControl::~FontsPaneControl() {
  // Handlers that still run while the controls go find no window and publish nothing.
  mMainWindow = nullptr;
  mPublishChanges = false;
  mSizeChangeBroadcastTimer->Stop();
  mTypeAheadTimer->Stop();
  qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
}

void FontsPaneControl::CreateControls() {
  auto label = [&](int index, const char* text, QRect rect, int locks) {
    auto* made = new QLabel(QString::fromLatin1(text), this);
    mFontLabels[size_t(index)] = made;
    mLayout.Add(made, rect, locks, QPoint());
  };
  label(0, "Font:", QRect(17, 9, 100, 20), 0);

  auto* fontList = new FontListBox(this);
  mFontList = fontList;
  mFontList->setObjectName("FontList");
  mFontList->setFont(PaneFonts::Named("System", 18));
  mFontList->setSelectionMode(QAbstractItemView::SingleSelection);
  mFontList->setUniformItemSizes(true);
  mFontList->setItemDelegate(new RowDelegate(this, fontList));
  mFontList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  mLayout.Add(mFontList, QRect(17, 33, 232, 127), L | T | R | B, QPoint());
  AccessibleControls::NameByLabel(*mFontLabels[0], *mFontList);

  label(1, "Size:", QRect(257, 9, 46, 20), R);
  mSizeEdit = new QLineEdit("12", this);
  mSizeEdit->setObjectName("SizeEdit");
  mSizeEdit->setAlignment(Qt::AlignHCenter);
  mLayout.Add(mSizeEdit, QRect(257, 33, 46, 22), R, QPoint());
  AccessibleControls::NameByLabel(*mFontLabels[1], *mSizeEdit);

  mSizeList = new PaneListBox(this);
  mSizeList->setObjectName("SizeList");
  // Under the size field, which its label names.
  mSizeList->setAccessibleName(QStringLiteral("Sizes"));
  mSizeList->setSelectionMode(QAbstractItemView::SingleSelection);
  mSizeList->addItems(kSizes);
  mSizeList->setItemDelegate(new RowDelegate(this, nullptr));
  mSizeList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  mLayout.Add(mSizeList, QRect(257, 61, 46, 99), T | R | B, QPoint());

  label(2, "Style:", QRect(315, 9, 85, 21), R);
  const struct {
    const char* caption;
    QRect rect;
  } styles[] = {{"Bold", QRect(315, 33, 80, 20)}, {"Italic", QRect(315, 59, 80, 20)}, {"Underline", QRect(315, 85, 109, 20)}};
  for (size_t i = 0; i < 3; ++i) {
    mStyleCheck[i] = new QCheckBox(QString::fromLatin1(styles[i].caption), this);
    mStyleCheck[i]->setObjectName("StyleCheck");
    mLayout.Add(mStyleCheck[i], styles[i].rect, R, QPoint());
  }

  mTextColorCanvas = new ColorCanvas(this);
  mTextColorCanvas->setObjectName("TextColorCanvas");
  mTextColorCanvas->setFocusPolicy(Qt::StrongFocus);
  mTextColorCanvas->setAccessibleName(QStringLiteral("Color"));
  mLayout.Add(mTextColorCanvas, QRect(317, 114, 14, 14), R, QPoint());
  mLabel4TextColorCanvas = new ClickLabel("Color", this);
  mLabel4TextColorCanvas->setObjectName("Label4TextColorCanvas");
  mLayout.Add(mLabel4TextColorCanvas, QRect(335, 111, 63, 20), R, QPoint());

  mPlainButton = new QPushButton("Plain Text", this);
  mPlainButton->setObjectName("PlainButton");
  mPlainButton->setAutoDefault(false);
  mLayout.Add(mPlainButton, QRect(317, 138, 90, 22), R, QPoint());
}

void FontsPaneControl::ConnectEvents() {
  mFontList->installEventFilter(this);
  mSizeList->installEventFilter(this);
  mSizeEdit->installEventFilter(this);
  connect(mFontList, &QListWidget::currentRowChanged, this, [this] { FontList_Change(); });
  connect(mSizeEdit, &QLineEdit::textChanged, this, [this] { SizeEdit_TextChange(); });
  connect(mSizeList, &QListWidget::currentRowChanged, this, [this] { SizeList_Change(); });
  for (int i = 0; i < 3; ++i)
    connect(mStyleCheck[size_t(i)], &QCheckBox::toggled, this, [this, i] { StyleCheck_Action(i); });
  connect(mTextColorCanvas, &ColorCanvas::ColorChanged, this,
          [this](const QColor& colour) { TextColorCanvas_ColorChanged(colour); });
  connect(mLabel4TextColorCanvas, &ClickLabel::MouseUp, this, [this] { Label4TextColorCanvas_MouseUp(); });
  connect(mPlainButton, &QPushButton::clicked, this, [this] { PlainButton_Action(); });
  mSizeChangeBroadcastTimer->SetAction([this] { SizeChangeBroadcastTimer_Action(); });
  mTypeAheadTimer->SetAction([this] { TypeAheadTimer_Action(); });
}

void FontsPaneControl::Open() {
  FontList_Open();
  Event_Open();
}

void FontsPaneControl::Event_Open() { mMainWindow = &mWindow; }

// --- Helpers

bool FontsPaneControl::FontNameLess(const QString& a, const QString& b) {
  const int codeA = AdjustedFirstCode(a);
  const int codeB = AdjustedFirstCode(b);
  if (codeA != codeB) return codeA < codeB;
  return Text::Compare(a, b) < 0;
}

int32_t FontsPaneControl::FindInList(const QListWidget& list, const QString& text) {
  for (int row = 0; row < list.count(); ++row) {
    if (Text::Equal(list.item(row)->text(), text)) return row;
    Threads::Yield();
  }
  return -1;
}

bool FontsPaneControl::IsValidSize(double size) { return size > 0 && size <= 300; }

StyledEditField* FontsPaneControl::GetCurrentEditField() const {
  return mMainWindow ? mMainWindow->GetCurrentEditField() : nullptr;
}

StyledEditField* FontsPaneControl::PublishingField() const {
  if (!mPublishChanges || !mMainWindow) return nullptr;
  return GetCurrentEditField();
}

void FontsPaneControl::Submit(StyledEditField& field, const UberStyleRun& style) {
  mMainWindow->GetUndoState().DoAction(std::make_shared<ChangeTextStyleAction>(*mMainWindow, field, style));
}

void FontsPaneControl::SetSizeTextUnpublished(const QString& text) {
  const bool publish = mPublishChanges;
  mPublishChanges = false;
  mSizeEdit->setText(text);
  mPublishChanges = publish;
}

// --- Loading

void FontsPaneControl::UpdateFontPane(StyledEditField* field) {
  if (!field) return;
  const UberStyleRun style = field->GetEditStyle();
  mPublishChanges = false;
  setEnabled(true);
  mFontList->setCurrentRow(FontRow(style.Font));
  mSizeEdit->setText(SizeText(style.textSize()));
  mSizeList->setCurrentRow(FindInList(*mSizeList, mSizeEdit->text()));
  mStyleCheck[0]->setChecked(style.Bold);
  mStyleCheck[1]->setChecked(style.Italic);
  mStyleCheck[2]->setChecked(style.Underline);
  mTextColorCanvas->SetColor(style.TextColor);
  if (mMainWindow) mMainWindow->LoadSpecialChars(true);
  mPublishChanges = true;
}

// --- Font list

QStringList FontsPaneControl::ListedFamilies() {
  QStringList families = DocumentFonts::InstalledFamilies();
  // The families documents name are listed wherever a twin draws them, so a field in one
  // shows it and the user can choose it as the document's platform names it.
  for (const QString& named : DocumentFonts::NamedFamilies()) {
    if (DocumentFonts::InstalledTwin(named).compare(named, Qt::CaseInsensitive) != 0) families << named;
  }
  families = DocumentFonts::FamiliesOnce(families);
  std::stable_sort(families.begin(), families.end(), FontNameLess);
  return families;
}

void FontsPaneControl::FontList_Open() {
  mPublishChanges = true;
  for (const QString& family : ListedFamilies()) {
    mFontList->addItem(family);
    Threads::Yield();
  }
}

// A field's font that the list lacks (a family of another machine, drawn here in a stand-in)
// gets a row of its own in its sorted place, so the list always shows what the field holds.
int32_t FontsPaneControl::FontRow(const QString& family) {
  const int32_t found = FindInList(*mFontList, family);
  if (found >= 0 || family.isEmpty()) return found;
  int32_t row = 0;
  while (row < mFontList->count() && !FontNameLess(family, mFontList->item(row)->text())) ++row;
  auto* missing = new QListWidgetItem(family);
  missing->setData(kNotInstalledRole, true);
  missing->setData(Qt::AccessibleTextRole, QStringLiteral("%1, not installed").arg(family));
  missing->setToolTip(QStringLiteral("\u201C%1\u201D is not installed on this computer: another font stands in "
                                     "for it here.")
                          .arg(family));
  mFontList->insertItem(row, missing);
  return row;
}

void FontsPaneControl::FontList_KeyDown(const QString& key) {
  mTypeAheadString += key;
  mTypeAheadTimerPeriod += kTypeAheadStep;
  mTypeAheadTimer->StartSingleShot(mTypeAheadTimerPeriod);
  const QByteArray prefix = mTypeAheadString.toUtf8();
  for (int row = 0; row < mFontList->count(); ++row) {
    const QByteArray start = mFontList->item(row)->text().toUtf8().left(prefix.size());
    if (Text::Equal(QString::fromUtf8(start), mTypeAheadString)) {
      mFontList->setCurrentRow(row);
      return;
    }
    Threads::Yield();
  }
}

void FontsPaneControl::TypeAheadTimer_Action() {
  mTypeAheadString.clear();
  mTypeAheadTimerPeriod = kTypeAheadPeriod;
}

void FontsPaneControl::FontList_Change() {
  StyledEditField* field = PublishingField();
  const int row = mFontList->currentRow();
  if (!field || TakingFocus(mFontList) || row < 0 || row >= mFontList->count()) return;
  UberStyleRun style = field->GetEditStyle();
  style.Font = mFontList->item(row)->text();
  Submit(*field, style);
  mMainWindow->LoadSpecialChars(true);
}

void FontsPaneControl::RepaintAroundPane() {
  if (QWidget* parent = parentWidget()) parent->update(geometry().adjusted(-10, -10, 10, 10));
}

// --- Size

void FontsPaneControl::SizeEdit_GotFocus() {
  // After the field has handled the focus itself, which would otherwise place the caret anew.
  QTimer::singleShot(0, mSizeEdit, [edit = mSizeEdit] { edit->setSelection(0, std::min<int>(10, int(edit->text().size()))); });
}

void FontsPaneControl::SizeEdit_TextChange() {
  // Only the user's typing arms the delay: a size written while a field loads, even one that
  // is not valid, must not change the document by itself two seconds later.
  if (mPublishChanges && GetCurrentEditField()) mSizeChangeBroadcastTimer->StartSingleShot(kSizeDelay);
}

// Leaving the field applies the typed size at once, validated and as one undo step.
void FontsPaneControl::SizeEdit_LostFocus() { FireSizeTimer(); }

void FontsPaneControl::FireSizeTimer() { mSizeChangeBroadcastTimer->FireIfArmed(); }

void FontsPaneControl::SizeChangeBroadcastTimer_Action() {
  StyledEditField* field = GetCurrentEditField();
  if (!field || !mMainWindow) return;
  double size = Text::LeadingReal(mSizeEdit->text());
  if (!IsValidSize(size)) {
    SetSizeTextUnpublished("12");
    size = 12;
  }
  UberStyleRun style = field->GetEditStyle();
  style.setTextSize(size);
  Submit(*field, style);
}

void FontsPaneControl::SizeList_Change() {
  if (TakingFocus(mSizeList)) return;
  const int row = mSizeList->currentRow();
  if (row >= 0 && row < mSizeList->count()) SetSizeTextUnpublished(mSizeList->item(row)->text());
  StyledEditField* field = PublishingField();
  if (!field) return;
  UberStyleRun style = field->GetEditStyle();
  style.setTextSize(Text::LeadingReal(mSizeEdit->text()));
  Submit(*field, style);
}

// --- Styles, colour, plain text

void FontsPaneControl::StyleCheck_Action(int32_t index) {
  StyledEditField* field = PublishingField();
  if (!field) return;
  UberStyleRun style = field->GetEditStyle();
  const bool value = mStyleCheck[size_t(index)]->isChecked();
  if (index == 0) style.Bold = value;
  if (index == 1) style.Italic = value;
  if (index == 2) style.Underline = value;
  Submit(*field, style);
}

void FontsPaneControl::TextColorCanvas_ColorChanged(const QColor& colour) {
  if (StyledEditField* field = PublishingField()) {
    UberStyleRun style = field->GetEditStyle();
    style.TextColor = colour;
    Submit(*field, style);
  }
  mTextColorCanvas->update();
}

void FontsPaneControl::Label4TextColorCanvas_MouseUp() { mTextColorCanvas->ShowColorDialog(); }

void FontsPaneControl::PlainButton_Action() { MakeTextPlain(); }

void FontsPaneControl::MakeTextPlain() {
  StyledEditField* field = PublishingField();
  if (!field) return;
  UberStyleRun style = field->GetEditStyle();
  style.Bold = false;
  style.Italic = false;
  style.Underline = false;
  style.TextColor = QColor(0, 0, 0);
  Submit(*field, style);
}

// --- Events

bool FontsPaneControl::eventFilter(QObject* watched, QEvent* event) {
  if (watched == mFontList && event->type() == QEvent::KeyPress) {
    // The key goes on to the list as well, which moves the selection for arrow keys.
    if (const auto key = KeyCodes::KeyDownText(*mFontList, *static_cast<QKeyEvent*>(event))) FontList_KeyDown(*key);
  } else if (watched == mSizeEdit && event->type() == QEvent::FocusIn) {
    SizeEdit_GotFocus();
  } else if (watched == mSizeEdit && event->type() == QEvent::FocusOut) {
    SizeEdit_LostFocus();
  } else if ((watched == mFontList || watched == mSizeList) && event->type() == QEvent::FocusOut) {
    RepaintAroundPane();
  }
  return QWidget::eventFilter(watched, event);
}

void FontsPaneControl::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  mLayout.Apply(size());
}
