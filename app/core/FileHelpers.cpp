#include "core/FileHelpers.h"

#include "core/Assertions.h"
#include "core/FolderItemExtensions.h"
#include "core/SaveDialogs.h"
#include "framework/Desktop.h"
#include "framework/Dialogs.h"
#include "framework/KeyState.h"
#include "framework/Speaker.h"
#include "framework/Text.h"
#include "framework/StoredPath.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextBoundaryFinder>
#include <QWidget>

#include <sys/statvfs.h>
#include <unistd.h>

namespace Globals {

namespace {

// This system's longest file name, in the bytes of its UTF-8 form.
constexpr int kLongestSafeName = 255;
constexpr int kDesktopNameTries = 401;

// The keys of the two shortcuts sit where F and A are on a US keyboard.
constexpr Qt::Key kDesktopSaveKey = Qt::Key_F;
constexpr Qt::Key kPlainDialogKey = Qt::Key_A;

// Characters that file systems of other systems, shared folders and web addresses refuse or
// read as separators or wildcards; a name copied to them keeps working.
const QString kUnsafeCharacters = QStringLiteral("*:\\/<>|\"?");

qsizetype UTF8Length(const QString& text) { return text.toUtf8().size(); }

// The longest start of the text, in whole characters as the user sees them, that takes at most
// so many bytes.
QString LeftBytes(const QString& text, qsizetype bytes) {
  QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
  qsizetype kept = 0;
  for (qsizetype end = characters.toNextBoundary(); end > 0; end = characters.toNextBoundary()) {
    if (UTF8Length(text.left(end)) > bytes) break;
    kept = end;
  }
  return text.left(kept);
}

void TakeFocusAway() {
  if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
}

}  // namespace

QString GetSafeFileName(const QString& name, const QString& ending) {
  static const QRegularExpression whiteSpace(QStringLiteral("\\s+"));
  QString safe = name;
  safe.replace(whiteSpace, QStringLiteral(" "));
  safe.removeIf([](QChar c) {
    return c.category() == QChar::Other_Control || kUnsafeCharacters.contains(c);
  });
  safe = safe.trimmed();

  // A period alone ends no extension. A name must not start as a hidden file or an option does.
  QString extension = FolderItemExtensions::GetExtension(safe);
  if (extension.size() < 2) extension.clear();
  if (ending.size() > extension.size() && safe.size() > ending.size() && safe.endsWith(ending))
    extension = ending;
  QString base = safe.chopped(extension.size());
  while (!base.isEmpty() && (base.front() == '.' || base.front() == '-' || base.front() == ' ')) {
    base.remove(0, 1);
  }
  base = base.trimmed();
  if (base.isEmpty()) base = QStringLiteral("untitled");

  if (UTF8Length(base + extension) <= kLongestSafeName) return base + extension;
  const QString shorter = LeftBytes(base, kLongestSafeName - UTF8Length(extension)).trimmed();
  // An extension that leaves no room for a name is cut with it.
  return shorter.isEmpty() ? LeftBytes(base + extension, kLongestSafeName) : shorter + extension;
}

std::optional<QFileInfo> GetSaveAsFolderItem(QWidget* parent, const QString& fileTypes,
                                             const QString& suggestedName,
                                             const std::optional<QFileInfo>& initialFolder,
                                             const QString& title, const QString& saveCaption,
                                             const QString& cancelCaption) {
  SaveDialogService& dialogs = Seam::Current<SaveDialogService>();
  const QString name = GetSafeFileName(suggestedName);
  if (KeyState::IsKeyDown(kDesktopSaveKey)) {
    TakeFocusAway();
    Speech::Speak("Forcing a save to the desktop", false);
    const QString base = FolderItemExtensions::GetBaseName(name);
    const QString extension = FolderItemExtensions::GetExtension(name);
    const QDir desktop(dialogs.DesktopFolder());
    for (int i = 0; i < kDesktopNameTries; ++i) {
      const QFileInfo item(desktop.filePath(base + QString::number(i) + extension));
      if (!item.exists() && !item.isSymLink()) {
        LaunchHack(QFileInfo(desktop.absolutePath()));
        return item;
      }
    }
  } else if (KeyState::IsKeyDown(kPlainDialogKey)) {
    TakeFocusAway();
    Speech::Speak("Alternate save dialog activated", false);
    SaveDialogRequest request;
    request.Simple = true;
    request.FileTypes = fileTypes;
    request.SuggestedName = name;
    const std::optional<QString> chosen = dialogs.AskWhereToSave(request);
    if (!chosen) return std::nullopt;
    return QFileInfo(*chosen);
  }
  SaveDialogRequest request;
  request.Parent = parent;
  request.FileTypes = fileTypes;
  request.SuggestedName = name;
  if (initialFolder) request.InitialFolder = initialFolder->absoluteFilePath();
  request.Title = title;
  request.SaveCaption = saveCaption;
  request.CancelCaption = cancelCaption;
  const std::optional<QString> chosen = dialogs.AskWhereToSave(request);
  if (!chosen) return std::nullopt;
  return QFileInfo(*chosen);
}

bool WantToReplaceFolderItem(const std::optional<QFileInfo>& item, QWidget* over) {
  if (!Assert(item.has_value(), "FolderItem Nil in WantToReplaceFolderItem")) return false;
  const QString fileType = item->isDir() ? QStringLiteral("folder") : QStringLiteral("file");
  QString question = "The <FileType> <FileName> already exists.\rDo you want to replace it?";
  question.replace("<FileName>", item->fileName()).replace("<FileType>", fileType);
  // Only the root folder has no parent folder. The program has always named the missing parent
  // with the German "dieser Ordner" ("this folder"), the one German text among its messages, and
  // keeps it word for word like the others. An item directly in the root names the root "/".
  QString parentName = QStringLiteral("dieser Ordner");
  if (item->absoluteFilePath() != "/") {
    parentName = item->absolutePath() == "/" ? QStringLiteral("/")
                                             : QFileInfo(item->absolutePath()).fileName();
  }
  QString explanation =
      "A <FileType> with the same name already exists in \"<ParentFolderName>\".  Replacing it "
      "will overwrite its current contents.";
  explanation.replace("<ParentFolderName>", parentName).replace("<FileType>", fileType);

  MessageDialog dialog;
  dialog.Message = question;
  dialog.Explanation = explanation;
  dialog.Icon = MessageIcon::Caution;
  dialog.ActionCaption = QStringLiteral("Replace");
  dialog.CancelCaption = QStringLiteral("Cancel");
  dialog.CancelVisible = true;
  dialog.DefaultButton = std::nullopt;
  dialog.Over = over;
  return Dialogs::ShowModal(dialog) != MessageButton::Cancel;
}

std::optional<QFileInfo> CreateTempSubFolder() {
  QTemporaryDir folder(QDir::temp().filePath(QStringLiteral("WordloomTemp-XXXXXX")));
  if (!folder.isValid()) {
    msgBoxHack("Couldn't create scratch folder");
    return std::nullopt;
  }
  // The folder outlives this call; its user removes it.
  folder.setAutoRemove(false);
  return QFileInfo(folder.path());
}

QString GetAbsolutePathHack(const QFileInfo& file) { return file.absoluteFilePath(); }

std::optional<QFileInfo> GetFolderItemHack(const QString& path) { return StoredPath::Item(path); }

QString GetNameFromAbsolutePath(const QString& path) {
  QStringList parts;
  if (path.contains(':')) {
    parts = path.split(':');
  } else if (path.contains('/')) {
    parts = path.split('/');
  } else {
    return path;
  }
  for (qsizetype i = parts.size() - 1; i >= 0; --i) {
    if (!parts[i].isEmpty()) return parts[i];
  }
  return {};
}

void LaunchHack(const QFileInfo& file) { Desktop::OpenFile(file.absoluteFilePath()); }

std::optional<QByteArray> ReadWholeFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) return std::nullopt;
  return bytes;
}

QString WriteFailureReason(const QFileInfo& named, const QString& systemReason) {
  // A file of the user's behind a link is written where the link leads: that folder's disk is
  // the one that refused.
  const QString linked = named.isSymLink() ? named.canonicalFilePath() : QString();
  const QFileInfo target = linked.isEmpty() ? named : QFileInfo(linked);
  // The file itself when it is there, else the nearest folder on its way that is.
  QString path = target.absoluteFilePath();
  while (!QFileInfo::exists(path) && path != QDir::rootPath()) path = QFileInfo(path).absolutePath();
  const QByteArray existing = QFile::encodeName(path);
  struct statvfs fileSystem {};
  if (statvfs(existing.constData(), &fileSystem) == 0 && (fileSystem.f_flag & ST_RDONLY)) {
    return QStringLiteral(
        "The disk or mount that holds \"%1\" is read-only, so no file can be written there.  Save it on "
        "another disk, or mount this one for writing.")
        .arg(Text::Isolated(QDir::toNativeSeparators(target.absolutePath())));
  }
  const auto tooLong = [&](const QString& what, qsizetype bytes, long limit, const char* limitName,
                           const QString& remedy) {
    return QStringLiteral("The file's %1 is too long for this system: it has %2 bytes, and %1s here may have at most "
                          "%3 bytes (%4).  %5")
        .arg(what)
        .arg(bytes)
        .arg(limit)
        .arg(QLatin1String(limitName), remedy);
  };
  const long longestName = ::pathconf(existing.constData(), _PC_NAME_MAX);
  const qsizetype nameBytes = QFile::encodeName(target.fileName()).size();
  if (longestName > 0 && nameBytes > longestName) {
    return tooLong(QStringLiteral("name"), nameBytes, longestName, "NAME_MAX",
                   QStringLiteral("Save it under a shorter name."));
  }
  // The system's limit counts the zero byte that ends a path.
  const long pathLimit = ::pathconf(existing.constData(), _PC_PATH_MAX);
  const qsizetype pathBytes = QFile::encodeName(target.absoluteFilePath()).size();
  if (pathLimit > 0 && pathBytes >= pathLimit) {
    return tooLong(QStringLiteral("path"), pathBytes, pathLimit - 1, "PATH_MAX",
                   QStringLiteral("Save it in a folder with a shorter path, or under a shorter name."));
  }
  return systemReason;
}

}  // namespace Globals
