#include "application/RecentItemMenu.h"

#include <QCoreApplication>
#include <QMenu>
#include <QPointer>
#include <algorithm>
#include <memory>
#include <vector>

#include "core/FolderItemExtensions.h"
#include "framework/Dialogs.h"
#include "framework/Text.h"

#include <QFile>

#include <sys/stat.h>

#include <cerrno>

namespace {

constexpr int kMaximumEntries = 10;
constexpr QChar kSeparator = QChar(0);

// The remembered documents, newest first; the same entries are the submenu's items.
std::vector<std::unique_ptr<RecentItemMenu>>& RecentItemMenus() {
  static std::vector<std::unique_ptr<RecentItemMenu>> list;
  // Menu items must go while the application object still exists.
  static const bool clearedAtExit = [] {
    qAddPostRoutine([] { RecentItemMenus().clear(); });
    return true;
  }();
  (void)clearedAtExit;
  return list;
}

std::vector<QPointer<QMenu>>& RecentMenus() {
  static std::vector<QPointer<QMenu>> menus;
  return menus;
}

RecentItemMenu::OpenHandler& Opener() {
  static RecentItemMenu::OpenHandler open;
  return open;
}

// Whether a file may be at the path. Asked of the system itself: a file in a folder the user may
// not search is there all the same, and opening it says why it cannot be reached. Only a path
// that leads to nothing has gone.
bool MayBeThere(const QString& path) {
  struct stat status {};
  return ::stat(QFile::encodeName(path).constData(), &status) == 0 || (errno != ENOENT && errno != ENOTDIR);
}

std::optional<QFileInfo> ResolvePath(const QString& path) {
  if (path.isEmpty()) return std::nullopt;
  QFileInfo file(path);
  if (!file.isAbsolute() || !MayBeThere(path)) return std::nullopt;
  return file;
}

}  // namespace

RecentItemMenu::RecentItemMenu(const std::optional<QFileInfo>& file) : mFolderItem(file) {
  setObjectName(QStringLiteral("RecentItemMenu"));
  if (file && MayBeThere(file->absoluteFilePath())) {
    // A menu caption shows "&&" as one ampersand; a single one would mark an access key.
    setText(FolderItemExtensions::GetBaseName(file->fileName().replace('&', QStringLiteral("&&"))));
    mIsValid = true;
  }
  connect(this, &QAction::triggered, this, [this] { Event_Action(); });
}

RecentItemMenu::RecentItemMenu(const QString& path) : RecentItemMenu(ResolvePath(path)) {}

void RecentItemMenu::AddMenu(QMenu* menu) {
  RecentMenus().emplace_back(menu);
  UpdateMenus();
}

void RecentItemMenu::SetOpenHandler(OpenHandler open) { Opener() = std::move(open); }

void RecentItemMenu::AddItem(const QFileInfo& file) {
  auto entry = std::make_unique<RecentItemMenu>(std::optional<QFileInfo>(file));
  if (!entry->IsValid()) return;
  auto& list = RecentItemMenus();
  const RecentItemMenu& added = *entry;
  list.insert(list.begin(), std::move(entry));
  for (size_t index = list.size() - 1; index >= 1; --index) {
    if (list[index]->Equals(added)) list.erase(list.begin() + index);
  }
  if (list.size() > size_t(kMaximumEntries)) list.resize(kMaximumEntries);
  UpdateMenus();
}

QString RecentItemMenu::ItemsToString() {
  QStringList paths;
  for (const auto& entry : RecentItemMenus()) paths << entry->ToString();
  return paths.join(kSeparator);
}

void RecentItemMenu::ItemsFromString(const QString& text) {
  auto& list = RecentItemMenus();
  list.clear();
  for (const QString& path : text.split(kSeparator)) {
    auto entry = std::make_unique<RecentItemMenu>(path);
    if (entry->IsValid()) list.push_back(std::move(entry));
  }
  UpdateMenus();
}

void RecentItemMenu::ClearItems() {
  RecentItemMenus().clear();
  UpdateMenus();
}

std::optional<QFileInfo> RecentItemMenu::GetFolderItem(int index) {
  const auto& list = RecentItemMenus();
  if (index < 0 || index >= int(list.size())) return std::nullopt;
  return list[size_t(index)]->mFolderItem;
}

int RecentItemMenu::Count() { return int(RecentItemMenus().size()); }

QString RecentItemMenu::ToString() const {
  return mFolderItem ? mFolderItem->absoluteFilePath() : QString();
}

bool RecentItemMenu::Equals(const RecentItemMenu& other) const {
  return mFolderItem && FolderItemExtensions::Equals(*mFolderItem, other.mFolderItem);
}

void RecentItemMenu::RemoveSelf() {
  auto& list = RecentItemMenus();
  auto found = std::find_if(list.begin(), list.end(),
                            [this](const auto& entry) { return entry.get() == this; });
  if (found == list.end()) return;
  // The entry is running its own action: let the event loop delete it afterwards.
  found->release()->deleteLater();
  list.erase(found);
  UpdateMenus();
}

void RecentItemMenu::Event_Action() {
  if (mFolderItem && MayBeThere(mFolderItem->absoluteFilePath())) {
    if (Opener()) Opener()(mFolderItem);
    return;
  }
  const QString name = mFolderItem ? mFolderItem->fileName() : QString();
  mIsValid = false;
  const OpenHandler open = Opener();
  RemoveSelf();
  MessageDialog question;
  question.Message =
      QStringLiteral("Wordloom couldn't find \"%1\".  Would you like to search for it?").arg(Text::Isolated(name));
  question.ActionCaption = QStringLiteral("Search");
  question.CancelVisible = true;
  question.CancelCaption = QStringLiteral("Don't Search");
  if (Dialogs::ShowModal(question) == MessageButton::Action && open) open(std::nullopt);
}

void RecentItemMenu::UpdateMenus() {
  auto& menus = RecentMenus();
  std::erase_if(menus, [](const QPointer<QMenu>& menu) { return menu.isNull(); });
  for (QMenu* menu : menus) {
    // The entries belong to the list; clearing the menu deletes only its own items.
    for (QAction* item : menu->actions()) {
      menu->removeAction(item);
      if (!qobject_cast<RecentItemMenu*>(item)) item->deleteLater();
    }
    for (const auto& entry : RecentItemMenus()) menu->addAction(entry.get());
    if (!RecentItemMenus().empty()) {
      menu->addSeparator();
      QAction* clear = menu->addAction(QStringLiteral("Clear Menu"));
      clear->setObjectName(QStringLiteral("ClearRecentItemsMenu"));
      connect(clear, &QAction::triggered, clear, [] { ClearItems(); });
    }
  }
}
