#pragma once
// The rows of the clue list box: one per clue of the master list, in list order, carrying its
// clue object and its cell texts (number, clue, answer, position), plus the empty row at the end
// that carries no clue. Sorting reorders the rows, never the clue list.
#include "model/ClueAndAnswer.h"

#include <QAbstractTableModel>
#include <QString>

#include <array>
#include <memory>
#include <vector>

class ClueListModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  enum Column { NumberColumn = 0, ClueColumn = 1, AnswerColumn = 2, PositionColumn = 3, ColumnCount = 4 };

  struct Row {
    std::shared_ptr<ClueAndAnswer> clue;  // none for the empty row
    std::array<QString, ColumnCount> cells;
  };

  explicit ClueListModel(QObject* parent = nullptr);

  // Negative, zero or positive as row a comes before, with or after row b in ascending order by
  // the column; descending tells the comparison which way the list is being sorted, so that the
  // empty row stays last in both orders except by number.
  static int CompareRows(const Row& a, const Row& b, int column, bool descending);

  void ReplaceRows(std::vector<Row> rows);
  void AppendRow(Row row);
  const Row& RowAt(int row) const { return mRows[size_t(row)]; }
  int Count() const { return int(mRows.size()); }
  void SetCellText(int row, int column, const QString& text);
  void SetRowClue(int row, std::shared_ptr<ClueAndAnswer> clue);

  // The column the rows are sorted by, -1 while unsorted, and the direction.
  int SortedColumn() const { return mSortedColumn; }
  Qt::SortOrder SortOrder() const { return mSortOrder; }
  // Sorts again by the current column and direction; nothing while unsorted.
  void Resort();

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  void sort(int column, Qt::SortOrder order) override;
  Qt::DropActions supportedDropActions() const override;

 private:
  std::vector<Row> mRows;
  int mSortedColumn = -1;
  Qt::SortOrder mSortOrder = Qt::AscendingOrder;
};
