#include "framework/Resources.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace Resources {

QString Folder() {
  // An installed program keeps its data in <prefix>/share/wordloom next to <prefix>/bin;
  // a program run from the build tree reads the source tree's resources/ folder.
  static const QString folder = [] {
    const QString override = qEnvironmentVariable("WORDLOOM_RESOURCES");
    if (!override.isEmpty()) return override;
    if (QCoreApplication::instance()) {
      const QString installed =
          QDir(QCoreApplication::applicationDirPath()).filePath("../share/wordloom");
      if (QFileInfo(installed).isDir()) return QDir(installed).canonicalPath();
    }
    return QStringLiteral(WL_SOURCE_RESOURCES_DIR);
  }();
  return folder;
}

QString Path(const QString& fileName) { return QDir(Folder()).filePath(fileName); }

}  // namespace Resources
