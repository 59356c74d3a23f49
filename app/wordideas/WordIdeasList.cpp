/*
 * Shows search results as a striped table whose cells can carry a list of alternative words.
 * SetColumns decides between the two-column form for single words and the three-column form for
 * pairs, and has to come before rows are added, since cells beyond the last column are dropped.
 * The alternatives live in the cell's own data: the delegate reads them to draw the triangle, a
 * click offers them in a menu, and the chosen word becomes the cell's text, which is what Copy
 * takes.
 */
#include "wordideas/WordIdeasList.h"

#include "framework/CooperativeThread.h"
#include "framework/MenuItemNames.h"
#include "framework/Menus.h"
#include "framework/ThemeColours.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QPolygon>
#include <QStyledItemDelegate>

// Lets a QVariant hold the shared pointer; the macro specialises a Qt template and so has to stand
// outside any namespace.
Q_DECLARE_METATYPE(std::shared_ptr<StringList>)

namespace {

// Apart from the role of the shown text, so choosing another word leaves the alternatives as they
// are.
constexpr int kAlternativesRole = Qt::UserRole + 1;

// Paints a cell's background: the stripe of odd rows unless selected, the separator at its right
// edge and the triangle of a cell with alternatives; the text is drawn as usual on top.
class ResultCellDelegate : public QStyledItemDelegate {
 public:
  // The list is also the parent and so deletes the delegate; setItemDelegate does not take
  // ownership.
  explicit ResultCellDelegate(WordIdeasList& list) : QStyledItemDelegate(&list), mList(list) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const bool selected = option.state.testFlag(QStyle::State_Selected);
    // A selected row gets no stripe, so that its highlight shows.
    if (index.row() % 2 == 1 && !selected) painter->fillRect(option.rect, mList.Stripe());
    QStyledItemDelegate::paint(painter, option, index);
    // The painter goes on to the next cells, so the pen set here must be undone. The separator and
    // the triangle are drawn after the text and lie over it.
    painter->save();
    painter->setPen(WordIdeasList::SeparatorColor());
    painter->drawLine(option.rect.right(), option.rect.top(), option.rect.right(), option.rect.bottom());
    const StringList* alternatives = mList.GetStringList(index.row(), index.column());
    // A bound of 0 is a single word, which leaves nothing to choose. In a cell 120 pixels wide the
    // triangle starts 100 pixels from its left edge.
    if (alternatives && alternatives->UBound() > 0)
      painter->drawPixmap(option.rect.left() + option.rect.width() - 20, option.rect.top() + 5,
                          mList.TriangleImage());
    painter->restore();
  }

 private:
  WordIdeasList& mList;
};

}  // namespace

QColor WordIdeasList::Stripe() const { return ThemeColours::StripeUnder(StripeColor(), palette()); }

WordIdeasList::WordIdeasList(QWidget* parent) : QTableWidget(parent) {
  setItemDelegate(new ResultCellDelegate(*this));
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setDragEnabled(false);
  setShowGrid(false);
  // Must stay off while rows are added: sorting could move a row between the filling of its cells,
  // which are addressed by row number.
  setSortingEnabled(false);
  setWordWrap(false);
  verticalHeader()->hide();
  horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  horizontalHeader()->setStretchLastSection(true);
  horizontalHeader()->setSortIndicatorShown(false);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  connect(this, &QTableWidget::cellClicked, this, [this](int row, int column) { Event_CellClick(row, column); });
  MenuHandlers::Of(this).Add(MenuItemNames::kEditCopy, [this] { return _EditCopy_Action(); });
  Event_Open();
}

void WordIdeasList::Event_Open() {
  // A small downward triangle on a transparent ground.
  QPixmap triangle(9, 6);
  triangle.fill(Qt::transparent);
  QPainter painter(&triangle);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0x40, 0x40, 0x40));
  painter.drawPolygon(QPolygon({QPoint(0, 0), QPoint(9, 0), QPoint(4, 6)}));
  // The drawing has to be finished before the pixmap is copied into the member.
  painter.end();
  mTriangleImage = triangle;
}

void WordIdeasList::SetColumns(const QStringList& widths, const QStringList& headings) {
  // The columns must exist before they are labelled, as labels for missing columns are ignored.
  setColumnCount(int(headings.size()));
  setHorizontalHeaderLabels(headings);
  mColumnWidths = widths;
  ApplyColumnWidths();
}

// Takes the percentages first and divides what is left among the "*" columns. With "15%", "*", "*"
// and 400 pixels, fixed is 60 and each share (400 - 60) / 2 = 170. Pixels lost in rounding go to
// the last column, which stretches.
void WordIdeasList::ApplyColumnWidths() {
  const int total = viewport()->width();
  int fixed = 0;
  int shares = 0;
  for (const QString& width : mColumnWidths) {
    if (width.endsWith('%'))
      fixed += total * width.chopped(1).toInt() / 100;
    else
      ++shares;
  }
  // Without a "*" column nothing is divided, and percentages above 100 in total give a share of 0,
  // not a negative width.
  const int share = shares > 0 ? std::max(0, total - fixed) / shares : 0;
  for (int column = 0; column < columnCount() && column < mColumnWidths.size(); ++column) {
    const QString& width = mColumnWidths[column];
    setColumnWidth(column, width.endsWith('%') ? total * width.chopped(1).toInt() / 100 : share);
  }
}

void WordIdeasList::resizeEvent(QResizeEvent* event) {
  QTableWidget::resizeEvent(event);
  // Replaces widths the user has dragged with the computed ones.
  ApplyColumnWidths();
}

void WordIdeasList::DeleteAllRows() {
  setRowCount(0);
  horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
}

void WordIdeasList::AddRow(const QStringList& texts) {
  const int row = rowCount();
  insertRow(row);
  // Texts beyond the last column are dropped, and columns without a text have no item, so item()
  // gives null there.
  for (int column = 0; column < texts.size() && column < columnCount(); ++column)
    setItem(row, column, new QTableWidgetItem(texts[column]));
}

void WordIdeasList::AddListRow(const QString& text, std::shared_ptr<QStringList> column1,
                               std::shared_ptr<QStringList> column2) {
  AddRow({text});
  // The row just appended is the last one; its other two cells get their items from AddCellList.
  const int row = rowCount() - 1;
  AddCellList(row, 1, std::move(column1));
  AddCellList(row, 2, std::move(column2));
}

void WordIdeasList::AddCellList(int row, int column, std::shared_ptr<QStringList> alternatives) {
  // The cell stays without an item when there is nothing to show.
  if (!AreRowAndColumnValid(row, column) || !alternatives || alternatives->isEmpty()) return;
  // The first word has to be read here, as the next line moves the pointer away.
  auto* cell = new QTableWidgetItem(alternatives->first());
  cell->setData(kAlternativesRole, QVariant::fromValue(std::make_shared<StringList>(std::move(alternatives))));
  setItem(row, column, cell);
}

StringList* WordIdeasList::GetStringList(int row, int column) const {
  if (!AreRowAndColumnValid(row, column)) return nullptr;
  const QTableWidgetItem* cell = item(row, column);
  if (cell == nullptr) return nullptr;
  const QVariant tag = cell->data(kAlternativesRole);
  // The cell's data still holds the shared pointer after these temporaries are gone, so the
  // returned pointer is good as long as the cell keeps that data.
  return tag.canConvert<std::shared_ptr<StringList>>() ? tag.value<std::shared_ptr<StringList>>().get() : nullptr;
}

bool WordIdeasList::AreRowAndColumnValid(int row, int column) const {
  return row >= 0 && row < rowCount() && column >= 0 && column < columnCount();
}

bool WordIdeasList::Event_CellClick(int row, int column) {
  if (StringList* alternatives = GetStringList(row, column)) {
    // No value means the menu was left without a choice, and the cell keeps its word.
    if (const std::optional<QString> chosen = alternatives->ShowMenu()) item(row, column)->setText(*chosen);
  }
  return false;
}

bool WordIdeasList::_EditCopy_Action() {
  const auto cellText = [this](int row, int column) {
    const QTableWidgetItem* cell = item(row, column);
    return cell ? cell->text() : QString();
  };
  QString text;
  bool anySelected = false;
  const QItemSelectionModel* selection = selectionModel();
  // Goes from top to bottom, so the words are copied in list order, whatever order the rows were
  // selected in.
  for (int row = 0; row < rowCount(); ++row) {
    Threads::Yield();
    if (!selection->isRowSelected(row, QModelIndex())) continue;
    anySelected = true;
    if (!text.isEmpty()) text += QLatin1Char('\n');
    // Two columns hold a word and its length, of which only the word is copied. Otherwise both
    // words of the pair are taken: the rows "b", "cab", "bar" and "t", "cat", "tar" give "cab",
    // "bar", "cat" and "tar" on four lines.
    if (columnCount() == 2)
      text += cellText(row, 0);
    else
      text += cellText(row, 1) + QLatin1Char('\n') + cellText(row, 2);
  }
  // Nothing chosen to copy: what the clipboard holds is still wanted.
  if (anySelected) QGuiApplication::clipboard()->setText(text);
  return true;
}

void WordIdeasList::keyPressEvent(QKeyEvent* event) {
  // Caught before the base class, whose own copy takes only the current cell.
  if (event->matches(QKeySequence::Copy)) {
    _EditCopy_Action();
    event->accept();
    return;
  }
  QTableWidget::keyPressEvent(event);
}

void WordIdeasList::paintEvent(QPaintEvent* event) {
  QTableWidget::paintEvent(event);
  // The empty part below the last row is striped in the same rhythm, with the separators.
  const int rowHeight = verticalHeader()->defaultSectionSize();
  // Where the next row would begin: three unscrolled rows of 24 pixels give 72. Numbering goes on
  // from there, so row 3 is striped as a real one would be.
  int top = rowCount() > 0 ? rowViewportPosition(rowCount() - 1) + rowHeight : 0;
  // A row height of 0 would keep the loop below from ever ending.
  if (rowHeight <= 0 || top >= viewport()->height()) return;
  QPainter painter(viewport());
  for (int row = rowCount(); top < viewport()->height(); ++row, top += rowHeight) {
    if (row % 2 == 1) painter.fillRect(QRect(0, top, viewport()->width(), rowHeight), Stripe());
    painter.setPen(SeparatorColor());
    for (int column = 0; column < columnCount(); ++column) {
      // The last pixel inside the column, where the delegate draws its separator too.
      const int right = columnViewportPosition(column) + columnWidth(column) - 1;
      painter.drawLine(right, top, right, top + rowHeight - 1);
    }
  }
}
