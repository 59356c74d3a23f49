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

QString Path(const QString& fileName) {
  const QString path = QDir(Folder()).filePath(fileName);
#ifdef WL_GENERATED_RESOURCES_DIR
  // Generated files stay out of the source tree; a program run from the build tree reads them
  // from there.
  if (!QFileInfo::exists(path)) {
    const QString generated = QDir(QStringLiteral(WL_GENERATED_RESOURCES_DIR)).filePath(fileName);
    if (QFileInfo::exists(generated)) return generated;
  }
#endif
  return path;
}

}  // namespace Resources
