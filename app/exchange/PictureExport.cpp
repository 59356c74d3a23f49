// The export dialog's Image page: the puzzle drawn onto a picture at 72 dots per inch and saved
// in a picture format the user chooses.
#include "exchange/ExportDialog.h"

#include "core/FileHelpers.h"
#include "core/FolderItemExtensions.h"
#include "docwindow/MainWindow.h"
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

namespace {

constexpr int kJPEGQuality = 75;
constexpr int kScreenDPI = 72;
// 72 dots per inch.
constexpr int kDotsPerMeter = 2835;
const QByteArray kFallbackFormat = QByteArrayLiteral("png");

// The formats the writer offers, PNG and JPEG first; "jpg" and "jpeg" are one format.
QList<QByteArray> WritableFormats() {
  QList<QByteArray> formats = {kFallbackFormat, QByteArrayLiteral("jpg")};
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

// The puzzle drawn as the picture shows it, with dpi pixels an inch (72 a point); a null picture
// when there is no memory for it.
QImage PuzzlePicture(MainWindow& window, int32_t layout, bool answersShown, int dpi = kScreenDPI) {
  // The drawing works in points: a picture of more pixels an inch scales it.
  const qreal scale = qreal(dpi) / kScreenDPI;
  int width = 0;
  int height = 0;
  int pages = 1;
  std::unique_ptr<PuzzleSettings> settings;
  const PageSetup& page = window.GetPageSetup();
  if (layout == 1) {
    WebSaveModule::GetGridSizeInPixels(window, width, height);
    settings = WebSaveModule::GetBackdropPuzzleSettings(window);
  } else {
    // The page routines lay a picture's pages one below the other, each the printable area
    // of the document's page setup (which every window has, while its printer setup may lack
    // a paper size); the picture then puts each of them on a whole page, at its margins.
    pages = window.LayoutResults().mPuzzlePageCount;
    width = page.mWidth;
    height = page.mHeight * pages;
    settings = WebSaveModule::GetWholePuzzleSettings(window);
  }
  settings->mAnswersVisible = answersShown;

  QImage picture(int(width * scale), int(height * scale), QImage::Format_ARGB32);
  if (picture.isNull()) return picture;
  picture.setDevicePixelRatio(scale);
  picture.fill(Qt::white);
  {
    PainterGraphics context(picture);
    NativeSubGraphics surface(&context);
    PageRenderer& renderer = window.GetPageRenderer();
    ClueList& clues = window.GetPuzzleState()->mMasterClues;
    if (layout == 1) {
      renderer.DrawBackDropPicture(surface, *settings, 0, 0, 1.0);
      renderer.DrawGrid(clues, surface, *settings, 0, 0);
    } else {
      renderer.DrawCluesAndGrid(clues, &surface, settings.get());
    }
  }
  if (layout == 1) return picture;
  QImage paper(int(page.PageWidth() * scale), int(page.PageHeight() * pages * scale), QImage::Format_ARGB32);
  if (paper.isNull()) return paper;
  paper.setDevicePixelRatio(scale);
  paper.fill(Qt::white);
  QPainter painter(&paper);
  for (int n = 0; n < pages; ++n)
    painter.drawImage(QRectF(page.LeftMargin(), n * page.PageHeight() + page.TopMargin(), page.mWidth, page.mHeight),
                      picture, QRectF(0, n * page.mHeight * scale, page.mWidth * scale, page.mHeight * scale));
  painter.end();
  return paper;
}

}  // namespace

void ExportDialog::XPortBitmap(int32_t layout, bool answersShown) {
  MainWindow& window = *mMainWindow;
  try {
    QImage picture;
    // The largest grid takes seconds to draw: the program answers meanwhile.
    WorkInTurns::Run(&window, QStringLiteral("Exporting the puzzle picture\u2026"),
                     [&] { picture = PuzzlePicture(window, layout, answersShown); });
    if (picture.isNull()) return;
    picture.setDotsPerMeterX(kDotsPerMeter);
    picture.setDotsPerMeterY(kDotsPerMeter);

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
    WritePicture(window, picture, *file, format);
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
    WritePicture(window, picture, *file, kFallbackFormat);
  } catch (...) {
    window.HandleException(std::current_exception());
  }
}

bool ExportDialog::WritePictureFile(MainWindow& window, const QFileInfo& file, const QByteArray& format,
                                    int32_t layout, bool answersShown, int dpi) {
  QImage picture;
  WorkInTurns::Run(&window, QStringLiteral("Exporting the puzzle picture\u2026"),
                   [&] { picture = PuzzlePicture(window, layout, answersShown, dpi); });
  if (picture.isNull()) {
    ImportExportModule::ReportExportFailure(
        window, file, QStringLiteral("The picture \"%1\" could not be written.").arg(Text::Isolated(file.fileName())),
        QStringLiteral("There is not enough memory for a picture of that size."));
    return false;
  }
  const int dotsPerMeter = int(dpi / 0.0254 + 0.5);
  picture.setDotsPerMeterX(dotsPerMeter);
  picture.setDotsPerMeterY(dotsPerMeter);
  return WritePicture(window, picture, file, format);
}

bool ExportDialog::WritePicture(MainWindow& window, const QImage& picture, const QFileInfo& file,
                                const QByteArray& format) {
  QString reason;
  WorkInTurns::Run(&window, WorkInTurns::WorkOn(QStringLiteral("Exporting"), file.fileName()), [&] {
    // Made in memory first: some formats' writers go back and forth in the file. The writers
    // give no turns, so they work beside the program, on the picture that nothing else touches
    // until they are done.
    QByteArray bytes;
    reason = SystemThread::Run([&] {
      QBuffer buffer(&bytes);
      buffer.open(QIODevice::WriteOnly);
      QImageWriter writer(&buffer, format);
      if (format == "jpg") writer.setQuality(kJPEGQuality);
      // JPEG has no transparency; the picture is opaque white where nothing was drawn anyway.
      const QImage opaque = picture.convertToFormat(QImage::Format_RGB32);
      return writer.write(opaque) ? QString() : writer.errorString();
    });
    if (reason.isEmpty()) reason = AtomicFile::Replace(file.absoluteFilePath(), WriteTarget::UsersFile, bytes);
  });
  if (reason.isEmpty()) return true;
  ImportExportModule::ReportExportFailure(
      window, file, QStringLiteral("The picture \"%1\" could not be written.").arg(Text::Isolated(file.fileName())),
      reason);
  return false;
}
