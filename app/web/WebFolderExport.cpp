// The web folder: the data file, the player, the page and the backdrop picture, with their names
// and the result that tells the callers what was written.
#include "web/WebExportContext.h"
#include "framework/AtomicFile.h"
#include "web/WebSaveModule.h"

#include "core/FileHelpers.h"
#include "docwindow/MainWindow.h"
#include "framework/Dialogs.h"
#include "framework/Resources.h"
#include "framework/SystemThread.h"
#include "framework/WorkInTurns.h"
#include "model/PuzzleState.h"
#include "model/WLMLiveSettings.h"
#include "prefs/SettingsGlobals.h"
#include "render/NativeSubGraphics.h"
#include "render/PageRenderer.h"
#include "render/PainterGraphics.h"
#include "web/WebExportSettings.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QRegularExpression>
#include <algorithm>

#include <optional>
#include <vector>

namespace WebSaveModule {

// Why the file could not be written, when the system told, goes with the message, over the
// document exported.
MessageDialog SaveFileError(QWidget* over, const QString& name, const QString& explanation) {
  QString text = QStringLiteral(
      "Error: Couldn't properly save \"%\" Check to see that the volume isn't locked or full, that \"%\" "
      "isn't in use, and that you have sufficient access privileges to write this file.");
  text.replace(QLatin1Char('%'), name);
  MessageDialog dialog;
  dialog.Message = text;
  dialog.Explanation = explanation;
  dialog.Icon = MessageIcon::Stop;
  dialog.Over = over;
  return dialog;
}

MessageDialog MissingResource(QWidget* over, const QString& name) {
  MessageDialog dialog;
  dialog.Message = QStringLiteral("Wordloom couldn't export the web puzzle.");
  dialog.Explanation = QStringLiteral("The web export's file \"") + name +
                       QStringLiteral("\" is missing from the program's resources or can't be read.  "
                                      "Reinstalling Wordloom brings it back.");
  dialog.Icon = MessageIcon::Stop;
  dialog.Over = over;
  return dialog;
}

namespace {

// A resource of the export, read once and kept; none while it cannot be read.
std::optional<QByteArray> BundleResource(const QString& name) {
  static std::map<QString, QByteArray> loaded;
  if (const auto found = loaded.find(name); found != loaded.end()) return found->second;
  QFile file(Resources::Path(QStringLiteral("web/") + name));
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  const QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) return std::nullopt;
  loaded[name] = bytes;
  return bytes;
}

const QString kPageTemplateName = QStringLiteral("template_index.html");

// The settings of the last export and what became of its backdrop, for the HTML that the batch
// mode asks for after it.
std::optional<WLMLiveSettings> gLastSettings;
bool gLastBackdropSaved = false;
bool gLastBackdropFailed = false;

// The last export as its steps saw it, on the module's current window.
WebExportContext LastExport(const WLMLiveSettings& settings) {
  WebExportContext context{Current(), settings, gLastBackdropSaved};
  context.backdropFailed = gLastBackdropFailed;
  return context;
}

// One export into one folder: remembers the files it wrote, so that a failed export takes them
// away again and leaves nothing half made behind.
class FolderExport {
 public:
  FolderExport(MainWindow& window, const WLMLiveSettings& settings, const QString& folder)
      : mContext{window, settings}, mFolder(folder) {}

  WebExportResult Run() {
    WebExportResult results;
    // The largest grid takes seconds to write out: the program answers meanwhile, and what the
    // export has to tell the user comes once it is over, in the order it came up.
    WorkInTurns::Run(&mContext.window,
                     WorkInTurns::WorkOn(QStringLiteral("Exporting"), mFolder.dirName()),
                     [&] { results = Export(); });
    for (const MessageDialog& notice : mNotices) Dialogs::ShowModal(notice);
    return results;
  }

 private:
  WebExportResult Export() {
    WebExportResult results;
    results.insert(QStringLiteral("folder"), mFolder.absolutePath());
    if (!mFolder.exists()) {
      mMadeFolder = QDir().mkpath(mFolder.absolutePath());
    }
    // The picture comes first, so that the data file and the page name it only when it is
    // there, and show the backdrop colour when it could not be written.
    const bool backdropWell = XPortWebBackdrop(results);
    const bool success = XPortFlashPuzzle(results) && XPortFlashSWF(results) && XPortWebHTML(results);
    if (!success) {
      for (const QString& path : mWritten) QFile::remove(path);
      if (mMadeFolder) QDir().rmdir(mFolder.absolutePath());
      results.remove(QStringLiteral("xmlFileName"));
      results.remove(QStringLiteral("swfFileName"));
      results.remove(QStringLiteral("htmlFileName"));
      results.remove(QStringLiteral("backdropFileName"));
    } else if (!backdropWell) {
      results.remove(QStringLiteral("backdropFileName"));
    }
    results.insert(QStringLiteral("success"), success);
    gLastBackdropSaved = mContext.backdropSaved;
    gLastBackdropFailed = mContext.backdropFailed;
    return results;
  }

  // Writes the whole file or nothing: a file that could not be finished is not left behind. The
  // folder's files are the export's own, so a link among them is replaced, never written through.
  bool WriteFile(const QString& name, const QByteArray& bytes) {
    const QString path = mFolder.filePath(name);
    const QFileInfo before(path);
    const bool existed = before.exists() || before.isSymLink();
    if (const QString reason = AtomicFile::Replace(path, WriteTarget::ProgramsName, bytes); !reason.isEmpty()) {
      mNotices.push_back(SaveFileError(&mContext.window, name, Globals::WriteFailureReason(before, reason)));
      return false;
    }
    if (!existed) mWritten << path;
    return true;
  }

  bool XPortFlashPuzzle(WebExportResult& results) {
    const QString name = GetPuzzleFileName(mContext.settings);
    mDataFile = PuzzleDataFile(mContext);
    if (!WriteFile(name, mDataFile)) return false;
    results.insert(QStringLiteral("xmlFileName"), name);
    return true;
  }

  bool XPortFlashSWF(WebExportResult& results) {
    const std::optional<QByteArray> player = BundleResource(kPlayerFileName);
    if (!player) {
      mNotices.push_back(MissingResource(&mContext.window, kPlayerFileName));
      return false;
    }
    if (!WriteFile(kPlayerFileName, *player)) return false;
    results.insert(QStringLiteral("swfFileName"), kPlayerFileName);
    return true;
  }

  bool XPortWebHTML(WebExportResult& results) {
    const std::optional<QByteArray> pageTemplate = BundleResource(kPageTemplateName);
    if (!pageTemplate) {
      mNotices.push_back(MissingResource(&mContext.window, kPageTemplateName));
      return false;
    }
    const QString name = GetHTMLFileName(mContext.settings);
    const QString page = PageFromTemplate(mContext, QString::fromUtf8(*pageTemplate), mDataFile);
    if (!WriteFile(name, SystemThread::Run([&page] { return page.toUtf8(); }))) return false;
    results.insert(QStringLiteral("htmlFileName"), name);
    return true;
  }

  bool XPortWebBackdrop(WebExportResult& results) {
    const QString name = GetBackdropFileName(mContext.settings);
    if (!ShouldSaveBackdrop(mContext.window)) {
      results.insert(QStringLiteral("backdropFileName"), name);
      return true;
    }
    if (!QImageWriter::supportedImageFormats().contains("jpeg")) {
      MessageDialog dialog;
      dialog.Message = QStringLiteral("Wordloom was unable to export your backdrop picture.");
      dialog.Explanation = QStringLiteral(
                               "In order to export the puzzle backdrop, Wordloom needs the JPEG image "
                               "plug-in of Qt.  You can get it here <") +
                           Globals::gGraphicsExporterDownloadAddress + QStringLiteral(">");
      dialog.Over = &mContext.window;
      mNotices.push_back(dialog);
      mContext.backdropFailed = true;
      return false;
    }
    MainWindow& window = mContext.window;
    int width = 0;
    int height = 0;
    GetGridSizeInPixels(window, width, height);
    const int density =
        std::max(width, height) <= kSharpBackdropMostPoints ? kBackdropPixelsPerPoint : 1;
    QImage picture(width * density, height * density, QImage::Format_RGB32);
    if (picture.isNull()) {
      mNotices.push_back(SaveFileError(&mContext.window, name));
      return false;
    }
    picture.setDevicePixelRatio(density);
    picture.fill(Qt::white);
    {
      const std::unique_ptr<PuzzleSettings> settings = GetBackdropPuzzleSettings(window);
      const PuzzleSettings& document = *window.GetPuzzleState()->mPuzzleSettings;
      PainterGraphics context(picture);
      NativeSubGraphics surface(&context);
      if (document.mBackdropHasSolidColorFill) {
        surface.ForeColor(document.mBackdropColor.rgb() & 0xFFFFFF);
        surface.FillRect(0, 0, width, height);
      } else {
        window.GetPageRenderer().DrawBackDropPicture(surface, *settings, 0, 0, 1.0);
      }
      window.GetPageRenderer().MaskBackdropPicture(surface, 0, 0);
    }
    // The writer gives no turns: it works beside the program, on the picture alone.
    const QByteArray jpeg = SystemThread::Run([&picture] {
      QByteArray bytes;
      QBuffer buffer(&bytes);
      buffer.open(QIODevice::WriteOnly);
      QImageWriter writer(&buffer, "jpeg");
      // Three quarters of the scale: the high-quality level.
      writer.setQuality(75);
      return writer.write(picture) ? bytes : QByteArray();
    });
    if (jpeg.isEmpty() || !WriteFile(name, jpeg)) {
      if (jpeg.isEmpty()) mNotices.push_back(SaveFileError(&mContext.window, name));
      MessageDialog fallback;
      fallback.Message = QStringLiteral("The web puzzle shows its backdrop colour instead of the backdrop picture.");
      fallback.Over = &window;
      mNotices.push_back(fallback);
      mContext.backdropFailed = true;
      return false;
    }
    mContext.backdropSaved = true;
    results.insert(QStringLiteral("backdropFileName"), name);
    return true;
  }

  WebExportContext mContext;
  QDir mFolder;
  bool mMadeFolder = false;
  QStringList mWritten;
  QByteArray mDataFile;
  std::vector<MessageDialog> mNotices;
};

}  // namespace

std::unique_ptr<WebExportResult> HandleSave(MainWindow& window, const WLMLiveSettings& settings,
                                            const QString& folder) {
  SetCurrentWindow(window);
  gLastSettings = settings;
  if (folder.isEmpty()) return nullptr;
  return std::make_unique<WebExportResult>(FolderExport(window, settings, folder).Run());
}

bool FlashExportWorked(const WebExportResult* results) {
  return results && results->value(QStringLiteral("success"), false).toBool();
}

QString PrepareNameForFileSystem(const QString& name, bool keepDots, const QString& ending) {
  // Lower case first and the length cut after: some letters grow in lower case ("İ", "Ⱥ").
  QString prepared = Globals::GetSafeFileName(name.toLower(), ending.toLower()).trimmed();
  static const QRegularExpression whiteSpace(QStringLiteral("\\s+"));
  // The first run of white space only, as the names of earlier exports have it.
  const QRegularExpressionMatch run = whiteSpace.match(prepared);
  if (run.hasMatch()) prepared.replace(run.capturedStart(), run.capturedLength(), QStringLiteral("-"));
  if (!keepDots) prepared.replace(QLatin1Char('.'), QLatin1Char('_'));
  return prepared;
}

QString GetPuzzleFileName(const WLMLiveSettings& settings) {
  if (!Globals::gWebURLParamsEnabled) return QStringLiteral("puzzle.xml");
  return PrepareNameForFileSystem(settings.mName + settings.mXMLFileNameSuffix, true, settings.mXMLFileNameSuffix);
}

QString GetHTMLFileName(const WLMLiveSettings& settings) {
  if (!Globals::gWebURLParamsEnabled || settings.mName.isEmpty()) return QStringLiteral("index.html");
  return PrepareNameForFileSystem(settings.mName + settings.mHTMLFileNameSuffix, true, settings.mHTMLFileNameSuffix);
}

QString GetBackdropFileName(const WLMLiveSettings& settings) {
  const QString ending = QStringLiteral("_backdrop.jpg");
  return PrepareNameForFileSystem(settings.mName + ending, true, ending);
}

bool ShouldSaveBackdrop(MainWindow& window) {
  const PuzzleState& state = *window.GetPuzzleState();
  const PuzzleSettings& settings = *state.mPuzzleSettings;
  if (settings.mBackdropHasImageFill && settings.mBackdropImage) return true;
  return settings.mBackdropHasSolidColorFill && !state.mGridMask->IsClear();
}

QString GetPuzzleContentAsHTML() {
  const WLMLiveSettings settings = gLastSettings.value_or(WLMLiveSettings());
  return PuzzleContentAsHTML(LastExport(settings));
}

QString WordGridAsHTML() {
  const WLMLiveSettings settings = gLastSettings.value_or(WLMLiveSettings());
  return GridTableAsHTML(LastExport(settings));
}

std::optional<QString> GetPageHTMLFrom(const QString& filesFolder) {
  const std::optional<QByteArray> pageTemplate = BundleResource(kPageTemplateName);
  if (!pageTemplate) return std::nullopt;
  const WLMLiveSettings settings = gLastSettings.value_or(WLMLiveSettings());
  WebExportContext context = LastExport(settings);
  if (!filesFolder.isEmpty()) context.filesFolder = filesFolder + QLatin1Char('/');
  return PageFromTemplate(context, QString::fromUtf8(*pageTemplate), PuzzleDataFile(context));
}

}  // namespace WebSaveModule
