/*
 * Holds the rows behind the clue list box and sorts them without touching the clue list. Rows come
 * in through ReplaceRows and AppendRow, and the current sort column is remembered but not applied
 * to them until Resort. Sorting builds a new order first and then swaps the rows in between the
 * two layout signals, so that selection and open editors follow their rows.
 */
#include "cluelist/ClueListModel.h"

#include "framework/Text.h"

#include <QFont>

#include <algorithm>
#include <numeric>

namespace {

int Sign(long long value) { return value < 0 ? -1 : value > 0 ? 1 : 0; }

// Unplaced clues first; placed ones by direction, then by number.
int ComparePositions(const ClueAndAnswer& a, const ClueAndAnswer& b) {
  if (a.Positioned() != b.Positioned()) return a.Positioned() ? 1 : -1;
  if (!a.Positioned()) return 0;
  if (a.mDirection != b.mDirection) return Sign(a.mDirection - b.mDirection);
  return Sign(a.number - b.number);
}

}  // namespace

ClueListModel::ClueListModel(QObject* parent) : QAbstractTableModel(parent) {}

int ClueListModel::CompareRows(const Row& a, const Row& b, int column, bool descending) {
  // Numbers are compared by value, so "9" comes before "10". The empty row takes part like the
  // others here: having the highest number, it comes first in descending order.
  if (column == NumberColumn)
    return Sign(qint64(Text::LeadingReal(a.cells[NumberColumn])) - qint64(Text::LeadingReal(b.cells[NumberColumn])));
  // sort() reads the result the other way round when descending, so the sign is turned as well: an
  // empty row a gives -1 then, which is not above 0, and it stays behind.
  const int s = descending ? -1 : 1;
  if (!a.clue && !b.clue) return 0;
  if (!a.clue) return s;
  if (!b.clue) return -s;
  if (column == PositionColumn) return ComparePositions(*a.clue, *b.clue);
  return Sign(Text::Compare(a.cells[size_t(column)], b.cells[size_t(column)]));
}

// A reset drops selection and persistent indexes; the caller has to restore what it wants to keep.
void ClueListModel::ReplaceRows(std::vector<Row> rows) {
  beginResetModel();
  mRows = std::move(rows);
  endResetModel();
}

void ClueListModel::AppendRow(Row row) {
  beginInsertRows(QModelIndex(), Count(), Count());
  mRows.push_back(std::move(row));
  endInsertRows();
}

void ClueListModel::SetCellText(int row, int column, const QString& text) {
  if (row < 0 || row >= Count() || column < 0 || column >= ColumnCount) return;
  // An unchanged text sends no signal, so writing back what is already there causes no repaint.
  if (mRows[size_t(row)].cells[size_t(column)] == text) return;
  mRows[size_t(row)].cells[size_t(column)] = text;
  emit dataChanged(index(row, column), index(row, column));
}

void ClueListModel::SetRowClue(int row, std::shared_ptr<ClueAndAnswer> clue) {
  if (row >= 0 && row < Count()) mRows[size_t(row)].clue = std::move(clue);
}

void ClueListModel::Resort() {
  if (mSortedColumn >= 0) sort(mSortedColumn, mSortOrder);
}

int ClueListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : Count(); }

int ClueListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant ClueListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= Count()) return {};
  const int column = index.column();
  switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: return mRows[size_t(index.row())].cells[size_t(column)];
    case Qt::TextAlignmentRole:
      if (column == NumberColumn || column == PositionColumn) return int(Qt::AlignRight | Qt::AlignVCenter);
      return {};
    case Qt::FontRole:
      if (column == PositionColumn) return QFont(QStringLiteral("Monaco"));
      return {};
    default: return {};
  }
}

QVariant ClueListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return QAbstractTableModel::headerData(section, orientation, role);
  static const char* const kHeadings[ColumnCount] = {"#", "Clue", "Answer", "Pos"};
  return section >= 0 && section < ColumnCount ? QString::fromLatin1(kHeadings[section]) : QVariant();
}

Qt::ItemFlags ClueListModel::flags(const QModelIndex& index) const {
  // The space below the rows takes drops too.
  if (!index.isValid()) return Qt::ItemIsDropEnabled;
  Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDropEnabled;
  if (mRows[size_t(index.row())].clue) flags |= Qt::ItemIsDragEnabled;
  if (index.column() == ClueColumn || index.column() == AnswerColumn) flags |= Qt::ItemIsEditable;
  return flags;
}

void ClueListModel::sort(int column, Qt::SortOrder order) {
  // A column out of range, such as the header's -1, means unsorted: the rows stay in the order
  // they have.
  mSortedColumn = column >= 0 && column < ColumnCount ? column : -1;
  mSortOrder = order;
  if (mSortedColumn < 0) return;
  const bool descending = order == Qt::DescendingOrder;
  std::vector<int> order_(mRows.size());
  std::iota(order_.begin(), order_.end(), 0);
  std::stable_sort(order_.begin(), order_.end(), [&](int a, int b) {
    const int compared = CompareRows(mRows[size_t(a)], mRows[size_t(b)], mSortedColumn, descending);
    // Descending tests for above 0 instead of reversing the result, so rows that compare equal
    // keep their present order both ways.
    return descending ? compared > 0 : compared < 0;
  });
  // Views store their selection as persistent indexes on this signal, so it must come before the
  // list of them is read below.
  emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
  std::vector<int> newRowOf(mRows.size());
  std::vector<Row> sorted;
  sorted.reserve(mRows.size());
  for (size_t i = 0; i < order_.size(); ++i) {
    // The inverse of order_: with order_ {2, 0, 1}, old row 2 is now row 0, old row 0 is row 1 and
    // old row 1 is row 2.
    newRowOf[size_t(order_[i])] = int(i);
    sorted.push_back(std::move(mRows[size_t(order_[i])]));
  }
  mRows = std::move(sorted);
  const QModelIndexList before = persistentIndexList();
  QModelIndexList after;
  for (const QModelIndex& old : before) after << index(newRowOf[size_t(old.row())], old.column());
  changePersistentIndexList(before, after);
  emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

Qt::DropActions ClueListModel::supportedDropActions() const { return Qt::MoveAction | Qt::CopyAction; }
