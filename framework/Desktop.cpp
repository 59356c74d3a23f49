#include "framework/Desktop.h"

#include "framework/DesktopRecentFiles.h"
#include "framework/Dialogs.h"
#include "framework/SystemLog.h"
#include "framework/Text.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <utility>

namespace {

// A desktop without a browser, a mail program or a file manager refuses quietly; the user is
// told what was to be opened, so that they can open it themselves.
void TellNotOpened(const QUrl& url) {
  MessageDialog dialog;
  const bool file = url.isLocalFile();
  const QString what = file ? QDir::toNativeSeparators(url.toLocalFile()) : url.toString();
  dialog.Message = QStringLiteral("The desktop could not open \"%1\".").arg(Text::Isolated(what));
  if (file)
    dialog.Explanation = QStringLiteral("No program that opens it is set up on this system.");
  else if (url.scheme() == QLatin1String("mailto"))
    dialog.Explanation = QStringLiteral("No e-mail program could be started.");
  else
    dialog.Explanation = QStringLiteral("No web browser could be started. You can open the address in a browser yourself.");
  dialog.Icon = MessageIcon::Caution;
  Dialogs::ShowModal(dialog);
}

// What the user is told when the desktop's program did not open the address.
DesktopService::OpenDone TellIfNotOpened(const QUrl& url) {
  return [url](bool opened) {
    if (!opened) TellNotOpened(url);
  };
}

}  // namespace

FreedesktopService::FreedesktopService(QString opener, QString mailOpener)
    : mOpener(std::move(opener)), mMailOpener(std::move(mailOpener)) {
  mRecentFilesWriter.setMaxThreadCount(1);
}

FreedesktopService::~FreedesktopService() { FinishRecentFiles(); }

void FreedesktopService::OpenUrl(const QUrl& url, OpenDone done) {
  // The opener may wait for the program it starts (a browser run in the foreground), so its
  // end is awaited without blocking. The process object owns itself until then; one still
  // running when the program quits is left to the system, with the program it started.
  auto* opener = new QProcess;
  const bool mail = url.scheme() == QLatin1String("mailto");
  opener->setProgram(mail ? mMailOpener : mOpener);
  opener->setArguments({url.isLocalFile() ? url.toLocalFile() : url.toString(QUrl::FullyEncoded)});
  // Its messages ("no method available") go where the program's own go.
  opener->setProcessChannelMode(QProcess::ForwardedChannels);
  opener->setStandardInputFile(QProcess::nullDevice());
  const auto failedToStart = [](QProcess::ProcessError error) { return error == QProcess::FailedToStart; };
  QObject::connect(opener, &QProcess::errorOccurred, opener, [opener, failedToStart](QProcess::ProcessError error) {
    if (failedToStart(error)) opener->deleteLater();
  });
  QObject::connect(opener, &QProcess::finished, opener, &QObject::deleteLater);
  // The answer goes through the request's listener, so that it is never given once the
  // listener is gone. Queued, so that it never arrives inside the request, even for an opener
  // that cannot be started at all.
  auto* listener = new QObject(&mListeners);
  QObject::connect(opener, &QProcess::errorOccurred, listener,
                   [listener, done, failedToStart](QProcess::ProcessError error) {
                     if (!failedToStart(error)) return;
                     listener->deleteLater();
                     done(false);
                   }, Qt::QueuedConnection);
  QObject::connect(opener, &QProcess::finished, listener,
                   [listener, done](int exitCode, QProcess::ExitStatus status) {
                     listener->deleteLater();
                     done(status == QProcess::NormalExit && exitCode == 0);
                   }, Qt::QueuedConnection);
  opener->start();
}

void FreedesktopService::RevealInFileManager(const QString& filePath) {
  const QFileInfo file(filePath);
  const QUrl folder = QUrl::fromLocalFile(file.absolutePath());
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) {
    OpenUrl(folder, TellIfNotOpened(folder));
    return;
  }
  QDBusMessage call = QDBusMessage::createMethodCall(
      QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
      QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
  call << QStringList{QUrl::fromLocalFile(file.absoluteFilePath()).toString()} << QString();
  // Asynchronous: starting a file manager may take a while, and the window must not freeze.
  auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call));
  QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher, &QObject::deleteLater);
  auto* listener = new QObject(&mListeners);
  QObject::connect(watcher, &QDBusPendingCallWatcher::finished, listener,
                   [this, listener, folder](QDBusPendingCallWatcher* finished) {
                     listener->deleteLater();
                     if (finished->isError()) OpenUrl(folder, TellIfNotOpened(folder));
                   });
}

void FreedesktopService::LeaveRequestsToThemselves() {
  // Each listener takes its connections with it; the openers and calls finish on their own.
  const QObjectList listeners = mListeners.children();
  qDeleteAll(listeners);
}

void FreedesktopService::AddRecentFile(const QString& filePath, const QString& mimeType) {
  // Used when asked, however long the thread takes to come to it.
  const QDateTime now = QDateTime::currentDateTimeUtc();
  mRecentFilesWriter.start([filePath, mimeType, now] {
    const QString problem = DesktopRecentFiles::Add(filePath, mimeType, now);
    if (problem.isEmpty()) return;
    const auto tell = [problem] {
      SystemLog::Write(SystemLogLevel::Warning,
                       QStringLiteral("The desktop's list of recent files was not written: ") + problem);
    };
    // The log's stand-ins belong to the main thread; a program already ending writes it here.
    if (QCoreApplication* app = QCoreApplication::instance())
      QMetaObject::invokeMethod(app, tell, Qt::QueuedConnection);
    else
      tell();
  });
}

void FreedesktopService::FinishRecentFiles() { mRecentFilesWriter.waitForDone(); }

void RecordingDesktop::OpenUrl(const QUrl& url, OpenDone done) {
  mOpened.push_back(url);
  done(mOpenSucceeds);
}

void RecordingDesktop::RevealInFileManager(const QString& filePath) { mRevealed.append(filePath); }

template <>
DesktopService& Seam::RealService<DesktopService>() {
  static FreedesktopService service;
  return service;
}

namespace Desktop {

void OpenUrl(const QUrl& url) { Seam::Current<DesktopService>().OpenUrl(url, TellIfNotOpened(url)); }

void OpenFile(const QString& filePath) {
  OpenUrl(QUrl::fromLocalFile(QFileInfo(filePath).absoluteFilePath()));
}

void RevealInFileManager(const QString& filePath) {
  Seam::Current<DesktopService>().RevealInFileManager(filePath);
}

void LeaveRequestsToThemselves() { Seam::Current<DesktopService>().LeaveRequestsToThemselves(); }

void AddRecentFile(const QString& filePath, const QString& mimeType) {
  Seam::Current<DesktopService>().AddRecentFile(filePath, mimeType);
}

}  // namespace Desktop
