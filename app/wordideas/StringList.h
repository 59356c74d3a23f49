#pragma once
// The alternatives of one result cell (StringList) and the matches of the two pattern words that
// share one character (StringListPair), as the word-ideas search collects them and the result
// list shows them.
#include "framework/Seam.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

// The entries of a popup menu of alternatives, shown at the mouse; the chosen index, or nullopt
// when the menu was closed without a choice. Tests put a scripted chooser in its place.
class AlternativesMenu {
 public:
  virtual ~AlternativesMenu() = default;
  // checked is the index of the entry shown with a check mark (-1 for none).
  virtual std::optional<int> Choose(const QStringList& entries, int checked) = 0;
};

template <>
AlternativesMenu& Seam::RealService<AlternativesMenu>();

class StringList {
 public:
  // Starts empty.
  StringList();
  // Works on the very list it is given: additions through either holder show in both.
  explicit StringList(std::shared_ptr<QStringList> list);

  void AddString(const QString& text);
  // The index of the last entry, -1 when empty.
  int UBound() const { return int(mList->size()) - 1; }
  // Pops the entries up as a menu, check mark at mIndex; the chosen entry becomes mIndex (-1
  // when none was chosen). The chosen entry's text, or nullopt.
  std::optional<QString> ShowMenu();

  std::shared_ptr<QStringList> mList;
  int mIndex = 0;
};

class StringListPair {
 public:
  // Appends the text to the list at the position (a negative position counts as 0), growing
  // the slots as needed; a slot below the highest one used may hold no list.
  void AddString(const QString& text, int position);

  std::vector<std::shared_ptr<StringList>> mStringList;
};
