// The export dialog's Image page: the puzzle drawn onto a picture at the resolution the page
// chooses and saved in a picture format the user chooses.
#include "exchange/ExportDialog.h"

#include "core/FileHelpers.h"
#include "core/FolderItemExtensions.h"
#include "docwindow/MainWindow.h"
#include "exchange/PuzzlePictures.h"
#include "framework/AtomicFile.h"
#include "framework/SystemThread.h"
#include "framework/Text.h"
#include "framework/WorkInTurns.h"
#include "model/PuzzleState.h"
#include "render/NativeSubGraphics.h"
#include "render/PageRenderer.h"
#include "render/PageSetup.h"
#include "render/PainterGraphics.h"
#include "web/WebSaveModule.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QStringList>
#include <QSvgGenerator>

namespace {

constexpr int kJPEGQuality = 75;
constexpr double kInchesPerMeter = 1 / 0.0254;
constexpr double kPointsPerInch = 72;
const QByteArray kFallbackFormat = QByteArrayLiteral("png");
// Drawn as vector drawing through the page routines, not as a picture.
const QByteArray kVectorFormat = QByteArrayLiteral("svg");

// The formats the writer offers, PNG and JPEG first, then the vector drawing; "jpg" and "jpeg"
// are one format.
QList<QByteArray> WritableFormats() {
  QList<QByteArray> formats = {kFallbackFormat, QByteArrayLiteral("jpg"), kVectorFormat};
  for (const QByteArray& format : QImageWriter::supportedImageFormats()) {
    if (format != "jpeg" && !formats.contains(format)) formats.append(format);
  }
  return formats;
}

QString DialogFilter(const QList<QByteArray>& formats) {
  QStringList entries;
  for (const QByteArray& format : formats) {
    QString patterns = QStringLiteral("*.") + QString::fromLatin1(format);
    if (format == "jpg") patterns += QStringLiteral(" *.jpeg");
    entries << QStringLiteral("%1 (%2)").arg(QString::fromLatin1(format).toUpper(), patterns);
  }
  return entries.join(QStringLiteral(";;"));
}

}  // namespace

namespace {

// What a picture of the puzzle holds: the drawing's size in points, its page count and the
// settings it is drawn with.
struct PuzzleDrawing {
  int width = 0;
  int height = 0;
  int pages = 1;
  std::unique_ptr<PuzzleSettings> settings;
};

PuzzleDrawing PrepareDrawing(MainWindow& window, const PictureOptions& options) {
  PuzzleDrawing drawing;
  const PageSetup& page = window.GetPageSetup();
  if (options.layout == 1) {
    WebSaveModule::GetGridSizeInPixels(window, drawing.width, drawing.height);
    drawing.settings = WebSaveModule::GetBackdropPuzzleSettings(window);
  } else {
    // The page routines lay a picture's pages one below the other, each the printable area
    // of the document's page setup (which every window has, while its printer setup may lack
    // a paper size); the picture then puts each of them on a whole page, at its margins.
    drawing.pages = window.LayoutResults().mPuzzlePageCount;
    drawing.width = page.mWidth;
    drawing.height = page.mHeight * drawing.pages;
    drawing.settings = WebSaveModule::GetWholePuzzleSettings(window);
  }
  drawing.settings->mAnswersVisible = options.answersShown;
  return drawing;
}

void Draw(MainWindow& window, const PictureOptions& options, PuzzleSettings& settings, SubGraphics& surface) {
  PageRenderer& renderer = window.GetPageRenderer();
  ClueList& clues = window.GetPuzzleState()->mMasterClues;
  if (options.layout == 1) {
    renderer.DrawBackDropPicture(surface, settings, 0, 0, 1.0);
    renderer.DrawGrid(clues, surface, settings, 0, 0);
  } else {
    renderer.DrawCluesAndGrid(clues, &surface, &settings);
  }
}

}  // namespace

QImage PuzzlePicture(MainWindow& window, const PictureOptions& options) {
  const int32_t layout = options.layout;
  PuzzleDrawing drawing = PrepareDrawing(window, options);
  const int pages = drawing.pages;
  const PageSetup& page = window.GetPageSetup();

  // Drawn in points on a picture of that many dots a point, as a screen of a higher pixel ratio
  // draws the preview.
  const double ratio = options.dotsPerInch / kPointsPerInch;
  const auto sized = [ratio](int w, int h) {
    QImage image(qRound(w * ratio), qRound(h * ratio), QImage::Format_ARGB32);
    if (image.isNull()) return image;
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    return image;
  };
  QImage picture = sized(drawing.width, drawing.height);
  if (picture.isNull()) return picture;
  {
    PainterGraphics context(picture);
    NativeSubGraphics surface(&context);
    Draw(window, options, *drawing.settings, surface);
  }
  QImage result = picture;
  if (layout != 1) {
    result = sized(page.PageWidth(), page.PageHeight() * pages);
    if (result.isNull()) return result;
    QPainter painter(&result);
    for (int n = 0; n < pages; ++n)
      painter.drawImage(QRectF(page.LeftMargin(), n * page.PageHeight() + page.TopMargin(), page.mWidth, page.mHeight),
                        picture, QRectF(0, n * page.mHeight * ratio, page.mWidth * ratio, page.mHeight * ratio));
    painter.end();
  }
  result.setDevicePixelRatio(1);
  const int dotsPerMeter = qRound(options.dotsPerInch * kInchesPerMeter);
  result.setDotsPerMeterX(dotsPerMeter);
  result.setDotsPerMeterY(dotsPerMeter);
  return result;
}

QString EncodePicture(const QImage& picture, const QByteArray& format, QByteArray& bytes) {
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, format);
  if (format == "jpg") writer.setQuality(kJPEGQuality);
  // JPEG has no transparency; the picture is opaque white where nothing was drawn anyway.
  const QImage opaque = picture.convertToFormat(QImage::Format_RGB32);
  return writer.write(opaque) ? QString() : writer.errorString();
}

QByteArray PuzzleDrawingAsSVG(MainWindow& window, const PictureOptions& options) {
  PuzzleDrawing drawing = PrepareDrawing(window, options);
  const PageSetup& page = window.GetPageSetup();
  const bool onPaper = options.layout != 1;
  // A page's drawing stands at its margins; the pages after it follow on below it.
  const QSize size = onPaper ? QSize(page.PageWidth(), page.PageHeight() - page.mHeight + drawing.height)
                             : QSize(drawing.width, drawing.height);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QSvgGenerator svg;
  svg.setOutputDevice(&buffer);
  svg.setSize(size);
  svg.setViewBox(QRect(QPoint(0, 0), size));
  // One unit a point, as the page routines draw.
  svg.setResolution(int(kPointsPerInch));
  svg.setTitle(window.WindowName());
  {
    PainterGraphics context(svg);
    context.DrawTextAsText(true);
    context.Painter().fillRect(QRect(QPoint(0, 0), size), Qt::white);
    if (onPaper) context.Painter().translate(page.LeftMargin(), page.TopMargin());
    NativeSubGraphics surface(&context);
    Draw(window, options, *drawing.settings, surface);
    context.End();
  }
  return bytes;
}

QString WritePuzzlePicture(MainWindow& window, const PictureOptions& options, const QString& path) {
  QByteArray format = QFileInfo(path).suffix().toLower().toLatin1();
  if (format == "jpeg") format = "jpg";
  if (!WritableFormats().contains(format)) format = kFallbackFormat;
  return WritePuzzlePicture(window, options, path, format);
}

QString WritePuzzlePicture(MainWindow& window, const PictureOptions& options, const QString& path,
                           const QByteArray& format) {
  QByteArray bytes;
  if (format == kVectorFormat) {
    bytes = PuzzleDrawingAsSVG(window, options);
  } else {
    const QImage picture = PuzzlePicture(window, options);
    if (picture.isNull()) return QStringLiteral("There is not enough memory for the picture.");
    const QString reason = EncodePicture(picture, format, bytes);
    if (!reason.isEmpty()) return reason;
  }
  return AtomicFile::Replace(path, WriteTarget::UsersFile, bytes);
}

void ExportDialog::XPortBitmap(int32_t layout, bool answersShown, int dotsPerInch) {
  MainWindow& window = *mMainWindow;
  try {
    QImage picture;
    // The largest grid takes seconds to draw: the program answers meanwhile.
    WorkInTurns::Run(&window, QStringLiteral("Exporting the puzzle picture\u2026"),
                     [&] { picture = PuzzlePicture(window, {layout, answersShown, dotsPerInch}); });
    if (picture.isNull()) return;

    if (!Globals::gQuicktimeImageInstalled) {
      XPortGridNoQuicktime(picture, answersShown);
      return;
    }
    // The writer's dialog: the format follows the name's extension, PNG when it names none.
    const QList<QByteArray> formats = WritableFormats();
    std::optional<QFileInfo> file = Globals::GetSaveAsFolderItem(
        nullptr, DialogFilter(formats),
        ImportExportModule::SuggestXPortFileName(window, answersShown) + QStringLiteral(".png"),
        std::nullopt, QStringLiteral("Export Puzzle Image"), QStringLiteral("Export"),
        QStringLiteral("Cancel"));
    if (!file) return;
    QByteArray format = FolderItemExtensions::GetExtension(*file).mid(1).toLower().toLatin1();
    if (format == "jpeg") format = "jpg";
    if (!formats.contains(format)) {
      format = kFallbackFormat;
      file = FolderItemExtensions::GetFolderItemWithExtension(file, QStringLiteral(".png"));
      if (!file) return;
    }
    if (format == kVectorFormat) {
      WritePictureFile(window, *file, format, layout, answersShown, dotsPerInch);
      return;
    }
    WritePicture(picture, *file, format);
  } catch (...) {
    window.HandleException(std::current_exception());
  }
}

void ExportDialog::XPortGridNoQuicktime(const QImage& picture, bool answersShown) {
  MainWindow& window = *mMainWindow;
  try {
    // Without the platform's writer the picture is saved as PNG, which every build can write.
    const QString name = ImportExportModule::SuggestXPortFileName(window, answersShown) +
                         QStringLiteral(" (Grid)") + QStringLiteral(".png");
    std::optional<QFileInfo> file = Globals::GetSaveAsFolderItem(
        nullptr, DialogFilter({kFallbackFormat}), name, std::nullopt,
        QStringLiteral("Export Puzzle Grid"), QStringLiteral("Export"), QStringLiteral("Cancel"));
    if (!file) return;
    file = FolderItemExtensions::GetFolderItemWithExtension(file, QStringLiteral(".png"));
    if (!file) return;
    WritePicture(picture, *file, kFallbackFormat);
  } catch (...) {
    window.HandleException(std::current_exception());
  }
}

bool ExportDialog::WritePicture(const QImage& picture, const QFileInfo& file,
                                const QByteArray& format) {
  QString reason;
  WorkInTurns::Run(mMainWindow, WorkInTurns::WorkOn(QStringLiteral("Exporting"), file.fileName()), [&] {
    // Made in memory first: some formats' writers go back and forth in the file. The writers
    // give no turns, so they work beside the program, on the picture that nothing else touches
    // until they are done.
    QByteArray bytes;
    reason = SystemThread::Run([&] { return EncodePicture(picture, format, bytes); });
    if (reason.isEmpty()) reason = AtomicFile::Replace(file.absoluteFilePath(), WriteTarget::UsersFile, bytes);
  });
  if (reason.isEmpty()) return true;
  ImportExportModule::ReportExportFailure(
      *mMainWindow, file, QStringLiteral("The picture \"%1\" could not be written.").arg(Text::Isolated(file.fileName())),
      reason);
  return false;
}

bool ExportDialog::WritePictureFile(MainWindow& window, const QFileInfo& file, const QByteArray& format,
                                    int32_t layout, bool answersShown, int dpi) {
  QString reason;
  WorkInTurns::Run(&window, WorkInTurns::WorkOn(QStringLiteral("Exporting"), file.fileName()), [&] {
    reason = WritePuzzlePicture(window, {layout, answersShown, dpi}, file.absoluteFilePath(), format);
  });
  if (reason.isEmpty()) return true;
  ImportExportModule::ReportExportFailure(
      window, file, QStringLiteral("The picture \"%1\" could not be written.").arg(Text::Isolated(file.fileName())),
      reason);
  return false;
}
