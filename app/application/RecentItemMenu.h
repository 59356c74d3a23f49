#pragma once
// The File menu's Open Recent submenu: the documents opened or saved last, newest first, at most
// ten after each addition, kept from run to run as one text in the preferences. Each entry is at
// the same time an item of the submenu; choosing one opens its document again, or, when the file
// has gone, drops the entry and offers the Open dialog.
#include <QAction>
#include <QFileInfo>
#include <QString>
#include <functional>
#include <optional>

class QMenu;

class RecentItemMenu : public QAction {
  Q_OBJECT

 public:
  // Opens a document as the application's Open does; none asks the user for the file.
  using OpenHandler = std::function<void(const std::optional<QFileInfo>& file)>;

  // An entry for the file; it is valid only when the file exists.
  explicit RecentItemMenu(const std::optional<QFileInfo>& file);
  // An entry for one path of a recent-items text.
  explicit RecentItemMenu(const QString& path);

  // A submenu the list is shown in (every window's menu bar has one; a submenu that is
  // destroyed drops out), and what choosing an entry calls.
  static void AddMenu(QMenu* menu);
  static void SetOpenHandler(OpenHandler open);

  // Puts the file first in the list, drops older entries for the same file and keeps ten.
  // A file that does not exist changes nothing.
  static void AddItem(const QFileInfo& file);
  // The paths of the list, newest first, separated by one NUL character.
  static QString ItemsToString();
  // Replaces the list by the paths of such a text that name existing files.
  static void ItemsFromString(const QString& text);
  static void ClearItems();
  // The file of the entry at index (0 the newest); none outside the list.
  static std::optional<QFileInfo> GetFolderItem(int index);
  static int Count();

 private:
  bool IsValid() const { return mIsValid; }
  QString ToString() const;
  bool Equals(const RecentItemMenu& other) const;
  void RemoveSelf();
  void Event_Action();

  static void UpdateMenus();

  std::optional<QFileInfo> mFolderItem;
  bool mIsValid = false;
};
