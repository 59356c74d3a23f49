/*
 * This code supplies the fixed font services for the tests and runs command-line PDF programs on a
 * written file. A shared helper starts each program and reports an exit code with the printed
 * output, and the callers turn that into images, text or messages. Rendered and extracted files go
 * to temporary folders that vanish when the function returns, so they are read into memory first.
 */
#include "PDFTestSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

struct ProgramResult {
  int exitCode = -1;
  QString output;
};

// An exit code of -1 covers a program that could not start, ran longer than 60 seconds or crashed.
// Callers need only compare with 0.
ProgramResult Run(const QString& program, const QStringList& arguments) {
  QProcess process;
  // Error output is merged in, so complaints reach the caller together with normal output.
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.start(program, arguments);
  ProgramResult result;
  if (!process.waitForStarted() || !process.waitForFinished(60000)) {
    result.output = program + QStringLiteral(" did not run: ") + process.errorString();
    return result;
  }
  // After a crash the exit code of the process has no meaning, so it is replaced by -1.
  result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  result.output = QString::fromUtf8(process.readAll());
  return result;
}

}  // namespace

// Without a lookup, each call gets an empty one of its own, so no face is ever found through it.
PDFFontServices FixedServices(std::shared_ptr<const FontFaceLookup> lookup) {
  PDFFontServices services;
  services.metrics = std::make_shared<FixedTextMetrics>();
  services.lookup = lookup ? std::move(lookup) : std::make_shared<FakeFaceLookup>();
  return services;
}

OutsideCheck CheckWithOutsidePrograms(const QString& path) {
  OutsideCheck check;
  const ProgramResult qpdf = Run(QStringLiteral("qpdf"), {QStringLiteral("--check"), path});
  check.qpdfPassed = qpdf.exitCode == 0;
  check.qpdfOutput = qpdf.output;

  check.pages = RenderPages(path, 72, &check.readerMessages);
  check.renderedPages = int(check.pages.size());

  // The text goes to a file, which keeps the printed output free for messages alone.
  QTemporaryDir texts;
  const QString textPath = texts.filePath(QStringLiteral("text.txt"));
  const ProgramResult text =
      Run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, textPath});
  check.readerMessages += text.output;
  // After a failure the text stays empty, just as for a file without text; the messages tell the
  // two apart.
  if (text.exitCode == 0) check.extractedText = QString::fromUtf8(ReadFile(textPath));

  const ProgramResult fonts = Run(QStringLiteral("pdffonts"), {path});
  if (fonts.exitCode == 0) {
    check.fontList = fonts.output;
  } else {
    check.readerMessages += fonts.output;
  }
  return check;
}

QList<QImage> RenderPages(const QString& path, int dotsPerInch, QString* messages, Rasteriser rasteriser) {
  QTemporaryDir renderings;
  const ProgramResult render =
      Run(rasteriser == Rasteriser::Cairo ? QStringLiteral("pdftocairo") : QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dotsPerInch), QStringLiteral("-png"),
                                       path, renderings.filePath(QStringLiteral("page"))});
  if (messages) *messages += render.output;
  QList<QImage> pages;
  if (render.exitCode != 0) return pages;
  const QDir folder(renderings.path());
  // The program pads page numbers with zeros to equal length, so sorting by name gives page order.
  for (const QString& name : folder.entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name)) {
    pages.append(QImage(folder.filePath(name)));
  }
  return pages;
}

QList<QImage> ExtractImages(const QString& path) {
  QTemporaryDir folder;
  QList<QImage> images;
  if (Run(QStringLiteral("pdfimages"),
          {QStringLiteral("-png"), path, folder.filePath(QStringLiteral("image"))})
          .exitCode != 0) {
    // A failed run and a file without pictures both give an empty list.
    return images;
  }
  const QDir dir(folder.path());
  for (const QString& name : dir.entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name)) {
    images.append(QImage(dir.filePath(name)));
  }
  return images;
}

QByteArray ReadFile(const QString& path) {
  QFile file(path);
  // A file that cannot be opened reads as empty, without an error.
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}
