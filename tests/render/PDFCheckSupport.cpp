/*
 * Runs command-line PDF programs on a finished file and gathers their verdict, page images and
 * text into one PDFCheck. Each program goes through Run, which blocks until it ends or its time is
 * up. If rendering or text extraction fails, that part of the result simply stays empty.
 */
#include "PDFCheckSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

struct ProgramResult {
  int exitCode = -1;
  QString output;
};

ProgramResult Run(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.start(program, arguments);
  ProgramResult result;
  // A program that cannot start or needs more than 60 seconds keeps the exit code -1, so it never
  // counts as passed.
  if (!process.waitForStarted() || !process.waitForFinished(60000)) {
    result.output = program + QStringLiteral(" did not run: ") + process.errorString();
    return result;
  }
  result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  result.output = QString::fromUtf8(process.readAll());
  return result;
}

}  // namespace

PDFFontServices HalfSizeServices() {
  PDFFontServices services;
  services.metrics = std::make_shared<HalfSizeTextMetrics>();
  return services;
}

PDFCheck CheckPDF(const QString& path) {
  PDFCheck check;
  const ProgramResult qpdf = Run(QStringLiteral("qpdf"), {QStringLiteral("--check"), path});
  check.qpdfPassed = qpdf.exitCode == 0;
  check.qpdfOutput = qpdf.output;

  // The images are loaded before this folder is deleted on return; sorting pdftoppm's numbered
  // names gives page order.
  QTemporaryDir renderings;
  if (Run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("72"),
                                        QStringLiteral("-png"), path,
                                        renderings.filePath(QStringLiteral("page"))})
          .exitCode == 0) {
    const QDir folder(renderings.path());
    for (const QString& name :
         folder.entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name)) {
      check.pages.append(QImage(folder.filePath(name)));
    }
  }

  QTemporaryDir texts;
  const QString textPath = texts.filePath(QStringLiteral("text.txt"));
  if (Run(QStringLiteral("pdftotext"), {path, textPath}).exitCode == 0) {
    QFile file(textPath);
    if (file.open(QIODevice::ReadOnly)) check.text = QString::fromUtf8(file.readAll());
  }
  return check;
}
