/*
 * Writes a PDF through the export module and then judges it by the file on disk, since an export
 * that reports success is not taken as proof. The same check, and the search for files that are
 * missing, also work on paths written elsewhere.
 */
#include "batch/BatchOutput.h"

#include "exchange/ImportExportModule.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace BatchOutput {

namespace {

// The end-of-file marker may be followed by a line end and some white space, no more.
constexpr qint64 kTailLength = 64;

}  // namespace

QString WritePDF(MainWindow& window, const QString& path, int exportLayout, bool answersShown) {
  if (!ImportExportModule::XPortPDF(window, QFileInfo(path), exportLayout, answersShown))
    return QStringLiteral("the PDF export failed");
  return PDFProblem(path);
}

QString PDFProblem(const QString& path) {
  QFile file(path);
  if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) return QStringLiteral("the file is missing");
  const bool header = file.read(5) == "%PDF-";
  const qint64 size = file.size();
  // Only the last 64 bytes are read for the end marker; the clamp to 0 lets a 20-byte file be read
  // from its start instead of seeking to -44.
  file.seek(std::max<qint64>(0, size - kTailLength));
  const bool trailer = file.readAll().trimmed().endsWith("%%EOF");
  if (!header || !trailer) return QStringLiteral("the file is no whole PDF file");
  return QString();
}

QStringList Missing(const QStringList& paths) {
  QStringList missing;
  for (const QString& path : paths) {
    if (!QFileInfo(path).isFile()) missing << path;
  }
  return missing;
}

}  // namespace BatchOutput
