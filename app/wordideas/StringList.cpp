/*
 * Collects alternative strings and lets the user pick one from a popup menu. StringList hands its
 * entries and index to the current AlternativesMenu service, by default a QMenu at the mouse, and
 * keeps the answer as the entry checked next time. StringListPair holds one such list per
 * position, made when its first text arrives.
 */
#include "wordideas/StringList.h"

#include "framework/CooperativeThread.h"

#include <QAction>
#include <QCursor>
#include <QMenu>

namespace {

class PopupAlternativesMenu : public AlternativesMenu {
 public:
  std::optional<int> Choose(const QStringList& entries, int checked) override {
    QMenu menu;
    QList<QAction*> items;
    for (int i = 0; i < entries.size(); ++i) {
      QAction* item = menu.addAction(entries[i]);
      item->setCheckable(true);
      item->setChecked(i == checked);
      items << item;
      Threads::Yield();
    }
    QAction* chosen = menu.exec(QCursor::pos());
    const int index = int(items.indexOf(chosen));
    if (chosen == nullptr || index < 0) return std::nullopt;
    return index;
  }
};

}  // namespace

template <>
AlternativesMenu& Seam::RealService<AlternativesMenu>() {
  static PopupAlternativesMenu menu;
  return menu;
}

StringList::StringList() : mList(std::make_shared<QStringList>()) {}

StringList::StringList(std::shared_ptr<QStringList> list) : mList(std::move(list)) {
  if (!mList) mList = std::make_shared<QStringList>();
}

void StringList::AddString(const QString& text) { mList->append(text); }

std::optional<QString> StringList::ShowMenu() {
  const std::optional<int> chosen = Seam::Current<AlternativesMenu>().Choose(*mList, mIndex);
  // An empty list has a UBound of -1, so no index passes and at() is not reached.
  if (!chosen || *chosen < 0 || *chosen > UBound()) {
    mIndex = -1;
    return std::nullopt;
  }
  mIndex = *chosen;
  return mList->at(*chosen);
}

void StringListPair::AddString(const QString& text, int position) {
  const size_t slot = size_t(std::max(position, 0));
  // Position 3 on an empty vector makes four slots, of which 0 to 2 stay null.
  if (mStringList.size() <= slot) mStringList.resize(slot + 1);
  if (!mStringList[slot]) mStringList[slot] = std::make_shared<StringList>();
  mStringList[slot]->AddString(text);
}
