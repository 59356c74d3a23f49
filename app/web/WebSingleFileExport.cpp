// The web puzzle as one file: the page with its player, its data file and its backdrop picture
// inside it, and the SCORM package a learning platform takes, whose launch file is that page.
#include "web/WebExportContext.h"
#include "web/WebSaveModule.h"

#include "core/FileHelpers.h"
#include "core/XMLToolbox.h"
#include "docwindow/MainWindow.h"
#include "framework/AtomicFile.h"
#include "framework/Dialogs.h"
#include "model/WLMLiveSettings.h"
#include "web/FlashConverter.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QTemporaryDir>

#include <zip.h>

#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace WebSaveModule {
namespace {

// The files of a web folder written aside, read back: the page, the player and the backdrop
// picture when the puzzle has one.
struct WebFolderFiles {
  QByteArray page;
  QByteArray player;
  QString backdropName;
  QByteArray backdrop;
};

std::optional<WebFolderFiles> ExportAside(MainWindow& window, const WLMLiveSettings& settings) {
  QTemporaryDir aside;
  if (!aside.isValid()) return std::nullopt;
  const QString folder = QDir(aside.path()).filePath(QStringLiteral("web"));
  const std::unique_ptr<WebExportResult> results = HandleSave(window, settings, folder);
  if (!FlashExportWorked(results.get())) return std::nullopt;
  WebFolderFiles files;
  const std::optional<QByteArray> page =
      Globals::ReadWholeFile(QDir(folder).filePath(results->value(QStringLiteral("htmlFileName")).toString()));
  const std::optional<QByteArray> player =
      Globals::ReadWholeFile(QDir(folder).filePath(results->value(QStringLiteral("swfFileName")).toString()));
  if (!page || !player) return std::nullopt;
  files.page = *page;
  files.player = *player;
  files.backdropName = results->value(QStringLiteral("backdropFileName")).toString();
  if (!files.backdropName.isEmpty()) {
    if (const std::optional<QByteArray> picture = Globals::ReadWholeFile(QDir(folder).filePath(files.backdropName)))
      files.backdrop = *picture;
  }
  return files;
}

// The page with everything it names inside it. The player stands in a script element, where
// only "</script" could end it early: written "<\/script", which reads the same in its strings.
// The marks on the player's element tell it to ask for nothing and, for a package, to report to
// the platform.
std::optional<QByteArray> SelfContainedPage(const WebFolderFiles& files, bool forPlatform) {
  QByteArray page = files.page;
  const QByteArray scriptTag = "<script src=\"" + kPlayerFileName.toUtf8() + "\"></script>";
  const QByteArray playerElement = "<div id=\"wlm-live\" ";
  if (!page.contains(scriptTag) || !page.contains(playerElement)) return std::nullopt;
  QByteArray player = files.player;
  player.replace("</script", "<\\/script");
  page.replace(scriptTag, "<script>\n" + player + "</script>");

  QByteArray marks = "data-self-contained=\"1\" ";
  if (forPlatform) marks += "data-scorm=\"1\" ";
  if (!files.backdrop.isEmpty()) {
    const QByteArray picture = "data:image/jpeg;base64," + files.backdrop.toBase64();
    marks += "data-backdrop=\"" + picture + "\" ";
    // The page without scripts shows the same picture behind its grid table.
    page.replace("background=\"" + FlashConverter::EncodeText(PathAsURL(files.backdropName)) + "\"",
                 "background=\"" + picture + "\"");
  }
  page.replace(playerElement, playerElement + marks);
  return page;
}

bool WriteExport(MainWindow& window, const QString& path, const QByteArray& bytes) {
  const QFileInfo before(path);
  if (const QString reason = AtomicFile::Replace(path, WriteTarget::UsersFile, bytes); !reason.isEmpty()) {
    Dialogs::ShowModal(SaveFileError(&window, before.fileName(), Globals::WriteFailureReason(before, reason)));
    return false;
  }
  return true;
}

std::optional<QByteArray> PageOf(MainWindow& window, const WLMLiveSettings& settings, bool forPlatform) {
  const std::optional<WebFolderFiles> files = ExportAside(window, settings);
  if (!files) return std::nullopt;
  std::optional<QByteArray> page = SelfContainedPage(*files, forPlatform);
  if (!page) Dialogs::ShowModal(MissingResource(&window, kPlayerFileName));
  return page;
}

const QByteArray kLaunchFileName = "index.html";

// The package's manifest: one organization of one item, the page, a shareable content object
// that reports to the platform.
QByteArray ScormManifest(const QString& title, const QByteArray& page) {
  using XMLToolbox::MakeXMLTagRegion;
  const QByteArray name = FlashConverter::EncodeText(title.isEmpty() ? QStringLiteral("Puzzle") : title);
  const QByteArray identifier =
      "wordloom-" + QCryptographicHash::hash(page, QCryptographicHash::Sha1).toHex().left(16);
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<manifest identifier=\"" + identifier + "\" version=\"1.0\"\n"
         "  xmlns=\"http://www.imsproject.org/xsd/imscp_rootv1p1p2\"\n"
         "  xmlns:adlcp=\"http://www.adlnet.org/xsd/adlcp_rootv1p2\"\n"
         "  xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\n"
         "  xsi:schemaLocation=\"http://www.imsproject.org/xsd/imscp_rootv1p1p2 imscp_rootv1p1p2.xsd "
         "http://www.imsglobal.org/xsd/imsmd_rootv1p2p1 imsmd_rootv1p2p1.xsd "
         "http://www.adlnet.org/xsd/adlcp_rootv1p2 adlcp_rootv1p2.xsd\">\n"
         "  <metadata>\n"
         "    <schema>ADL SCORM</schema>\n"
         "    <schemaversion>1.2</schemaversion>\n"
         "  </metadata>\n"
         "  <organizations default=\"puzzle-organization\">\n"
         "    <organization identifier=\"puzzle-organization\">\n"
         "      " + MakeXMLTagRegion("title", name) + "\n"
         "      <item identifier=\"puzzle-item\" identifierref=\"puzzle-resource\" isvisible=\"true\">\n"
         "        " + MakeXMLTagRegion("title", name) + "\n"
         "      </item>\n"
         "    </organization>\n"
         "  </organizations>\n"
         "  <resources>\n"
         "    <resource identifier=\"puzzle-resource\" type=\"webcontent\" adlcp:scormtype=\"sco\" href=\"" +
         kLaunchFileName + "\">\n"
         "      <file href=\"" + kLaunchFileName + "\"/>\n"
         "    </resource>\n"
         "  </resources>\n"
         "</manifest>\n";
}

// The functions of libzip the archive is made with, from the library opened by its run-time
// name: it is not linked, for it brings the cryptography library it is built with, which would
// take memory from the program's start on.
struct ZipFunctions {
  decltype(&zip_error_init) errorInit = nullptr;
  decltype(&zip_source_buffer_create) sourceBufferCreate = nullptr;
  decltype(&zip_open_from_source) openFromSource = nullptr;
  decltype(&zip_source_free) sourceFree = nullptr;
  decltype(&zip_source_keep) sourceKeep = nullptr;
  decltype(&zip_source_buffer) sourceBuffer = nullptr;
  decltype(&zip_file_add) fileAdd = nullptr;
  decltype(&zip_discard) discard = nullptr;
  decltype(&zip_close) close = nullptr;
  decltype(&zip_source_open) sourceOpen = nullptr;
  decltype(&zip_source_read) sourceRead = nullptr;
  decltype(&zip_source_close) sourceClose = nullptr;
};

// None when the library or one of its functions is missing. The library stays loaded.
std::optional<ZipFunctions> OpenZipLibrary() {
  QLibrary library(QStringLiteral(WL_LIBZIP_SONAME));
  if (!library.load()) return std::nullopt;
  ZipFunctions zip;
  bool complete = true;
  const auto resolve = [&](auto& function, const char* name) {
    function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(library.resolve(name));
    complete = complete && function;
  };
  resolve(zip.errorInit, "zip_error_init");
  resolve(zip.sourceBufferCreate, "zip_source_buffer_create");
  resolve(zip.openFromSource, "zip_open_from_source");
  resolve(zip.sourceFree, "zip_source_free");
  resolve(zip.sourceKeep, "zip_source_keep");
  resolve(zip.sourceBuffer, "zip_source_buffer");
  resolve(zip.fileAdd, "zip_file_add");
  resolve(zip.discard, "zip_discard");
  resolve(zip.close, "zip_close");
  resolve(zip.sourceOpen, "zip_source_open");
  resolve(zip.sourceRead, "zip_source_read");
  resolve(zip.sourceClose, "zip_source_close");
  if (!complete) return std::nullopt;
  return zip;
}

// A zip archive of the named files, made in memory; none when the library fails.
std::optional<QByteArray> ZipArchive(const std::vector<std::pair<QByteArray, QByteArray>>& entries) {
  const std::optional<ZipFunctions> library = OpenZipLibrary();
  if (!library) return std::nullopt;
  const ZipFunctions& z = *library;
  zip_error_t error;
  z.errorInit(&error);
  zip_source_t* archive = z.sourceBufferCreate(nullptr, 0, 0, &error);
  if (!archive) return std::nullopt;
  zip_t* zip = z.openFromSource(archive, ZIP_TRUNCATE, &error);
  if (!zip) {
    z.sourceFree(archive);
    return std::nullopt;
  }
  // The archive's bytes outlive the writer, which closes into them.
  z.sourceKeep(archive);
  for (const auto& [name, bytes] : entries) {
    zip_source_t* source = z.sourceBuffer(zip, bytes.constData(), zip_uint64_t(bytes.size()), 0);
    if (!source || z.fileAdd(zip, name.constData(), source, ZIP_FL_ENC_UTF_8) < 0) {
      if (source) z.sourceFree(source);
      z.discard(zip);
      z.sourceFree(archive);
      return std::nullopt;
    }
  }
  if (z.close(zip) != 0) {
    z.discard(zip);
    z.sourceFree(archive);
    return std::nullopt;
  }
  std::optional<QByteArray> result;
  if (z.sourceOpen(archive) == 0) {
    QByteArray bytes;
    char buffer[65536];
    zip_int64_t n;
    while ((n = z.sourceRead(archive, buffer, sizeof buffer)) > 0) bytes.append(buffer, qsizetype(n));
    z.sourceClose(archive);
    if (n == 0) result = bytes;
  }
  z.sourceFree(archive);
  return result;
}

}  // namespace

bool ExportSelfContainedPage(MainWindow& window, const WLMLiveSettings& settings, const QString& path) {
  const std::optional<QByteArray> page = PageOf(window, settings, false);
  return page && WriteExport(window, path, *page);
}

bool ExportScormPackage(MainWindow& window, const WLMLiveSettings& settings, const QString& path) {
  const std::optional<QByteArray> page = PageOf(window, settings, true);
  if (!page) return false;
  const std::optional<QByteArray> archive = ZipArchive({{"imsmanifest.xml", ScormManifest(settings.mName, *page)},
                                                       {kLaunchFileName, *page}});
  if (!archive) {
    Dialogs::ShowModal(SaveFileError(&window, QFileInfo(path).fileName()));
    return false;
  }
  return WriteExport(window, path, *archive);
}

}  // namespace WebSaveModule
