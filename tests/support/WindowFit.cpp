#include "tests/support/WindowFit.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSizeGrip>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTextDocument>
#include <QToolBar>

#include <algorithm>
#include <cmath>

namespace WindowFit {
namespace {

QString Shown(QString text) {
  text.replace(QLatin1Char('\n'), QLatin1String("\\n"));
  return text.size() > 40 ? text.left(40) + QStringLiteral("...") : text;
}

// The widget as a failure message names it: its class, its name and the start of its text.
QString Describe(const QWidget& widget) {
  QString text;
  if (const auto* label = qobject_cast<const QLabel*>(&widget))
    text = label->text();
  else if (const auto* button = qobject_cast<const QAbstractButton*>(&widget))
    text = button->text();
  else if (const auto* box = qobject_cast<const QGroupBox*>(&widget))
    text = box->title();
  else if (const auto* edit = qobject_cast<const QLineEdit*>(&widget))
    text = edit->text();
  else if (const auto* combo = qobject_cast<const QComboBox*>(&widget))
    text = combo->currentText();
  else if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(&widget))
    text = spin->text();
  QString name = QString::fromLatin1(widget.metaObject()->className());
  if (!widget.objectName().isEmpty()) name += QLatin1Char(' ') + widget.objectName();
  if (!text.isEmpty()) name += QStringLiteral(" \"") + Shown(text) + QLatin1Char('"');
  return name;
}

QString SizeText(const QSize& size) { return QStringLiteral("%1x%2").arg(size.width()).arg(size.height()); }

void NeedsMore(QStringList& problems, const QWidget& widget, const QSize& needs, const QSize& has) {
  if (needs.width() <= has.width() && needs.height() <= has.height()) return;
  problems << QStringLiteral("%1: its text needs %2, it shows %3").arg(Describe(widget), SizeText(needs), SizeText(has));
}

// A label draws its text in its contents less its margin and, on the side it is aligned to, its
// indent; it clips what does not fit.
void CheckLabel(QStringList& problems, const QLabel& label) {
  if (label.text().isEmpty() || !label.pixmap().isNull()) return;
  QRect room = label.contentsRect().adjusted(label.margin(), label.margin(), -label.margin(), -label.margin());
  const QFontMetrics metrics(label.font());
  int indent = label.indent();
  if (indent < 0) indent = label.frameWidth() > 0 ? metrics.horizontalAdvance(QLatin1Char('x')) / 2 : 0;
  const Qt::Alignment alignment = label.alignment();
  if (alignment & (Qt::AlignLeft | Qt::AlignRight)) room.setWidth(room.width() - indent);
  if (alignment & (Qt::AlignTop | Qt::AlignBottom)) room.setHeight(room.height() - indent);

  const bool rich = label.textFormat() == Qt::RichText ||
                    (label.textFormat() == Qt::AutoText && Qt::mightBeRichText(label.text()));
  QSize needs;
  if (rich) {
    QTextDocument document;
    document.setDefaultFont(label.font());
    document.setDocumentMargin(0);
    document.setHtml(label.text());
    if (label.wordWrap()) document.setTextWidth(room.width());
    needs = QSize(int(std::ceil(document.idealWidth())), int(std::ceil(document.size().height())));
  } else {
    // Measured from the top left, as the label measures itself: centred in a room far larger than
    // the label's, a line's fraction of a pixel rounds up to a whole pixel the label never draws.
    int flags = int(alignment & ~(Qt::AlignVCenter | Qt::AlignHCenter));
    if (label.wordWrap()) flags |= Qt::TextWordWrap;
    if (label.buddy()) flags |= Qt::TextShowMnemonic;
    const int width = label.wordWrap() ? room.width() : 1 << 20;
    // Empty lines at the end draw nothing: clipping them loses nothing.
    QString drawn = label.text();
    while (drawn.endsWith(QLatin1Char('\n'))) drawn.chop(1);
    needs = metrics.boundingRect(QRect(0, 0, width, 1 << 20), flags, drawn).size();
  }
  NeedsMore(problems, label, needs, room.size());
}

// A one-line text field draws its line in the middle of its text room and clips what lies
// outside it: the room must be as high as a line of its font.
void NeedsLineHeight(QStringList& problems, const QWidget& widget, const QFont& font, const QRect& room) {
  const int needs = QFontMetrics(font).height();
  if (room.height() >= needs) return;
  problems << QStringLiteral("%1: its text needs %2 high, it shows %3").arg(Describe(widget)).arg(needs).arg(room.height());
}

// The room a line edit gives its text: inside its frame, less its text margins.
QRect LineEditTextRoom(const QLineEdit& edit) {
  QStyleOptionFrame option;
  option.initFrom(&edit);
  option.rect = edit.contentsRect();
  option.lineWidth = edit.hasFrame() ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit) : 0;
  option.midLineWidth = 0;
  option.state |= QStyle::State_Sunken;
  if (edit.isReadOnly()) option.state |= QStyle::State_ReadOnly;
  option.features = QStyleOptionFrame::None;
  return edit.style()->subElementRect(QStyle::SE_LineEditContents, &option, &edit).marginsRemoved(edit.textMargins());
}

// A combo box shows its text, or the line edit it holds, in the style's edit field.
void CheckComboBox(QStringList& problems, const QComboBox& combo) {
  QStyleOptionComboBox option;
  option.initFrom(&combo);
  option.editable = combo.isEditable();
  option.frame = combo.hasFrame();
  option.currentText = combo.currentText();
  option.iconSize = combo.iconSize();
  option.subControls = QStyle::SC_All;
  QRect room = combo.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &combo);
  if (const QLineEdit* edit = combo.lineEdit()) room = LineEditTextRoom(*edit).translated(edit->pos());
  NeedsLineHeight(problems, combo, combo.font(), room);
}

// A spin box shows its value in the line edit it lays into its edit field.
void CheckSpinBox(QStringList& problems, const QAbstractSpinBox& spin) {
  if (const auto* edit = spin.findChild<const QLineEdit*>(QString(), Qt::FindDirectChildrenOnly))
    NeedsLineHeight(problems, spin, edit->font(), LineEditTextRoom(*edit));
}

// A push button draws its caption (and icon) inside the style's contents area of the button.
void CheckPushButton(QStringList& problems, const QPushButton& button) {
  if (button.text().isEmpty()) return;
  QStyleOptionButton option;
  option.initFrom(&button);
  option.text = button.text();
  option.icon = button.icon();
  option.iconSize = button.iconSize();
  if (button.isDefault()) option.features |= QStyleOptionButton::DefaultButton;
  if (button.autoDefault()) option.features |= QStyleOptionButton::AutoDefaultButton;
  if (button.isFlat()) option.features |= QStyleOptionButton::Flat;
  const QRect room = button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button);
  QSize needs = button.fontMetrics().size(Qt::TextShowMnemonic, button.text());
  if (!button.icon().isNull()) {
    needs.rwidth() += button.iconSize().width() + 4;
    needs.setHeight(std::max(needs.height(), button.iconSize().height()));
  }
  NeedsMore(problems, button, needs, room.size());
}

// A check box or radio button needs exactly its size hint: the indicator, the gap and the caption.
void CheckIndicatorButton(QStringList& problems, const QAbstractButton& button) {
  if (button.text().isEmpty()) return;
  NeedsMore(problems, button, button.sizeHint(), button.size());
}

void CheckGroupBox(QStringList& problems, const QGroupBox& box) {
  if (box.title().isEmpty()) return;
  NeedsMore(problems, box, QSize(box.minimumSizeHint().width(), 0), box.size());
}

// A tab bar too narrow for its tabs hides some of them behind scroll buttons.
void CheckTabBar(QStringList& problems, const QTabBar& bar) {
  if (bar.count() == 0) return;
  NeedsMore(problems, bar, QSize(bar.sizeHint().width(), 0), bar.size());
}

void CheckHeader(QStringList& problems, const QHeaderView& header, const QString& table) {
  if (header.isHidden() || header.model() == nullptr) return;
  const QFontMetrics metrics(header.font());
  const int margin = header.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header);
  for (int section = 0; section < header.count(); ++section) {
    if (header.isSectionHidden(section)) continue;
    const QString text = header.model()->headerData(section, header.orientation(), Qt::DisplayRole).toString();
    if (text.isEmpty()) continue;
    const int needs = metrics.horizontalAdvance(text) + 2 * margin;
    const int has = header.sectionSize(section);
    if (has < needs)
      problems << QStringLiteral("%1: column \"%2\" is %3 wide, its heading needs %4").arg(table, text).arg(has).arg(needs);
  }
}

// Every row shown must be as high as its cells' texts need.
void CheckRows(QStringList& problems, const QTableView& view, const QString& table) {
  const QAbstractItemModel* model = view.model();
  if (model == nullptr) return;
  const int rows = std::min(model->rowCount(view.rootIndex()), 100);
  for (int row = 0; row < rows; ++row) {
    if (view.isRowHidden(row)) continue;
    for (int column = 0; column < model->columnCount(view.rootIndex()); ++column) {
      if (view.isColumnHidden(column)) continue;
      const QModelIndex index = model->index(row, column, view.rootIndex());
      QStyleOptionViewItem option;
      option.initFrom(view.viewport());
      option.font = view.font();
      option.rect = view.visualRect(index);
      const int needs = view.itemDelegateForIndex(index)->sizeHint(option, index).height();
      if (view.rowHeight(row) < needs) {
        problems << QStringLiteral("%1: row %2 is %3 high, its cells need %4").arg(table).arg(row).arg(view.rowHeight(row)).arg(needs);
        return;
      }
    }
  }
}

void CheckTexts(QStringList& problems, QWidget& widget) {
  if (const auto* label = qobject_cast<const QLabel*>(&widget))
    CheckLabel(problems, *label);
  else if (const auto* push = qobject_cast<const QPushButton*>(&widget))
    CheckPushButton(problems, *push);
  else if (qobject_cast<const QCheckBox*>(&widget) || qobject_cast<const QRadioButton*>(&widget))
    CheckIndicatorButton(problems, static_cast<const QAbstractButton&>(widget));
  else if (const auto* box = qobject_cast<const QGroupBox*>(&widget))
    CheckGroupBox(problems, *box);
  else if (const auto* edit = qobject_cast<const QLineEdit*>(&widget))
    NeedsLineHeight(problems, *edit, edit->font(), LineEditTextRoom(*edit));
  else if (const auto* combo = qobject_cast<const QComboBox*>(&widget))
    CheckComboBox(problems, *combo);
  else if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(&widget))
    CheckSpinBox(problems, *spin);
  else if (const auto* bar = qobject_cast<const QTabBar*>(&widget))
    CheckTabBar(problems, *bar);
  else if (const auto* table = qobject_cast<const QTableView*>(&widget)) {
    CheckHeader(problems, *table->horizontalHeader(), Describe(widget));
    CheckRows(problems, *table, Describe(widget));
  }
}

// Qt's own compound controls lay out their inner parts themselves; only our containers' children
// are checked for their places (a label may carry children of ours, as the About box's link).
bool IsContainer(const QWidget& widget) {
  return !(qobject_cast<const QAbstractButton*>(&widget) ||
           qobject_cast<const QLineEdit*>(&widget) || qobject_cast<const QComboBox*>(&widget) ||
           qobject_cast<const QAbstractSpinBox*>(&widget) || qobject_cast<const QAbstractSlider*>(&widget) ||
           qobject_cast<const QAbstractScrollArea*>(&widget) || qobject_cast<const QTabBar*>(&widget) ||
           qobject_cast<const QTabWidget*>(&widget) || qobject_cast<const QToolBar*>(&widget) ||
           qobject_cast<const QMenuBar*>(&widget) || qobject_cast<const QStatusBar*>(&widget) ||
           qobject_cast<const QProgressBar*>(&widget));
}

QList<QWidget*> ShownChildren(const QWidget& parent) {
  QList<QWidget*> shown;
  for (QWidget* child : parent.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
    if (!child->isWindow() && child->isVisible()) shown << child;
  }
  return shown;
}

void CheckWidget(QStringList& problems, QWidget& widget, const QStringList& overlays);

// The children of one container: inside it, apart from each other, and each fitting.
bool IsOverlay(const QWidget& widget, const QStringList& overlays) {
  return qobject_cast<const QSizeGrip*>(&widget) != nullptr ||
         (!widget.objectName().isEmpty() && overlays.contains(widget.objectName()));
}

void CheckChildren(QStringList& problems, QWidget& parent, const QStringList& overlays) {
  const QList<QWidget*> children = ShownChildren(parent);
  const bool placedByDesign = IsOverlay(parent, overlays);
  for (qsizetype i = 0; i < children.size(); ++i) {
    QWidget& child = *children[i];
    if (placedByDesign) {
      CheckWidget(problems, child, overlays);
      continue;
    }
    if (!parent.rect().contains(child.geometry())) {
      problems << QStringLiteral("%1 at %2,%3 %4 lies outside %5 (%6)")
                      .arg(Describe(child))
                      .arg(child.x())
                      .arg(child.y())
                      .arg(SizeText(child.size()), Describe(parent), SizeText(parent.size()));
    }
    for (qsizetype j = i + 1; j < children.size(); ++j) {
      if (IsOverlay(child, overlays) || IsOverlay(*children[j], overlays)) continue;
      if (child.geometry().intersects(children[j]->geometry()))
        problems << QStringLiteral("%1 overlaps %2").arg(Describe(child), Describe(*children[j]));
    }
    CheckWidget(problems, child, overlays);
  }
}

void CheckWidget(QStringList& problems, QWidget& widget, const QStringList& overlays) {
  CheckTexts(problems, widget);
  if (auto* tabs = qobject_cast<QTabWidget*>(&widget)) {
    CheckTexts(problems, *tabs->tabBar());
    const int current = tabs->currentIndex();
    for (int page = 0; page < tabs->count(); ++page) {
      tabs->setCurrentIndex(page);
      QApplication::processEvents();
      CheckChildren(problems, *tabs->widget(page), overlays);
    }
    tabs->setCurrentIndex(current);
    QApplication::processEvents();
  } else if (auto* scroll = qobject_cast<QScrollArea*>(&widget)) {
    if (QWidget* contents = scroll->widget(); contents && contents->isVisible()) {
      // The contents may be larger than the view: that is what the scroll bars are for.
      CheckTexts(problems, *contents);
      CheckChildren(problems, *contents, overlays);
    }
  } else if (IsContainer(widget)) {
    CheckChildren(problems, widget, overlays);
  }
}

}  // namespace

QStringList Problems(QWidget& window, const QStringList& overlays) {
  QStringList problems;
  CheckChildren(problems, window, overlays);
  return problems;
}

}  // namespace WindowFit
