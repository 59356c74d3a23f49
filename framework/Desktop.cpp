#include "framework/Desktop.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDesktopServices>
#include <QFileInfo>

bool FreedesktopService::OpenUrl(const QUrl& url) { return QDesktopServices::openUrl(url); }

void FreedesktopService::RevealInFileManager(const QString& filePath) {
  const QFileInfo file(filePath);
  const QUrl folder = QUrl::fromLocalFile(file.absolutePath());
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) {
    QDesktopServices::openUrl(folder);
    return;
  }
  QDBusMessage call = QDBusMessage::createMethodCall(
      QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
      QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
  call << QStringList{QUrl::fromLocalFile(file.absoluteFilePath()).toString()} << QString();
  // Asynchronous: starting a file manager may take a while, and the window must not freeze.
  auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call));
  QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                   [folder](QDBusPendingCallWatcher* finished) {
                     if (finished->isError()) QDesktopServices::openUrl(folder);
                     finished->deleteLater();
                   });
}

bool RecordingDesktop::OpenUrl(const QUrl& url) {
  mOpened.push_back(url);
  return mOpenSucceeds;
}

void RecordingDesktop::RevealInFileManager(const QString& filePath) { mRevealed.append(filePath); }

template <>
DesktopService& Seam::RealService<DesktopService>() {
  static FreedesktopService service;
  return service;
}

namespace Desktop {

bool OpenUrl(const QUrl& url) { return Seam::Current<DesktopService>().OpenUrl(url); }

bool OpenFile(const QString& filePath) {
  return OpenUrl(QUrl::fromLocalFile(QFileInfo(filePath).absoluteFilePath()));
}

void RevealInFileManager(const QString& filePath) {
  Seam::Current<DesktopService>().RevealInFileManager(filePath);
}

}  // namespace Desktop
