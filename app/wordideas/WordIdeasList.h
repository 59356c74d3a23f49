#pragma once
// The result list of a word-ideas window: one word a row with its length, or one word pair a
// row under the character the two words share. A pair cell holds all the words that fit there;
// it shows one, a small triangle marks a cell with more, and a click pops up the others to pick
// from. Odd rows are striped, and Copy puts the words of the selected rows on the clipboard.
#include "wordideas/StringList.h"

#include <QPixmap>
#include <QStringList>
#include <QTableWidget>

#include <memory>

class WordIdeasList : public QTableWidget {
  Q_OBJECT

 public:
  explicit WordIdeasList(QWidget* parent = nullptr);

  // Columns by their widths ("80%" of the list's width, "*" shares what is left) and headings.
  void SetColumns(const QStringList& widths, const QStringList& headings);
  // Deletes every row; no column sorts.
  void DeleteAllRows();
  // Appends a row of plain texts.
  void AddRow(const QStringList& texts);

  // A row with text in column 0 and the alternatives of columns 1 and 2 (each at least one).
  void AddListRow(const QString& text, std::shared_ptr<QStringList> column1,
                  std::shared_ptr<QStringList> column2);
  // The cell shows the first alternative and keeps them all (the very list, not a copy).
  void AddCellList(int row, int column, std::shared_ptr<QStringList> alternatives);
  // The cell's alternatives; null outside the list or for a cell without them.
  StringList* GetStringList(int row, int column) const;
  bool AreRowAndColumnValid(int row, int column) const;

  // A click on a cell with alternatives offers them; the chosen one goes into the cell. False:
  // the click selects the row as any click does.
  bool Event_CellClick(int row, int column);
  // Edit > Copy: the words of the selected rows, one a line. With no row selected the
  // clipboard is left as it is. True: the command is handled.
  bool _EditCopy_Action();

  // The triangle drawn in cells with alternatives.
  const QPixmap& TriangleImage() const { return mTriangleImage; }
  // The colours of the cell backgrounds.
  static QColor StripeColor() { return QColor(0xF1, 0xF5, 0xFA); }
  // The stripe as painted: the design's colour where the list's text reads on it.
  QColor Stripe() const;
  static QColor SeparatorColor() { return QColor(0xD9, 0xD9, 0xD9); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void Event_Open();
  void ApplyColumnWidths();

  QPixmap mTriangleImage;
  QStringList mColumnWidths;
};
