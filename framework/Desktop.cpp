#include "framework/Desktop.h"

#include "framework/Dialogs.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>

namespace {

// A desktop without a browser, a mail program or a file manager refuses quietly; the user is
// told what was to be opened, so that they can open it themselves.
void TellNotOpened(const QUrl& url) {
  MessageDialog dialog;
  const bool file = url.isLocalFile();
  const QString what = file ? QDir::toNativeSeparators(url.toLocalFile()) : url.toString();
  dialog.Message = QStringLiteral("The desktop could not open \"%1\".").arg(what);
  if (file)
    dialog.Explanation = QStringLiteral("No program that opens it is set up on this system.");
  else if (url.scheme() == QLatin1String("mailto"))
    dialog.Explanation = QStringLiteral("No e-mail program could be started.");
  else
    dialog.Explanation = QStringLiteral("No web browser could be started. You can open the address in a browser yourself.");
  dialog.Icon = MessageIcon::Caution;
  Dialogs::ShowModal(dialog);
}

bool OpenOrTell(const QUrl& url) {
  if (QDesktopServices::openUrl(url)) return true;
  TellNotOpened(url);
  return false;
}

}  // namespace

bool FreedesktopService::OpenUrl(const QUrl& url) { return QDesktopServices::openUrl(url); }

void FreedesktopService::RevealInFileManager(const QString& filePath) {
  const QFileInfo file(filePath);
  const QUrl folder = QUrl::fromLocalFile(file.absolutePath());
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) {
    OpenOrTell(folder);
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
                     if (finished->isError()) OpenOrTell(folder);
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

bool OpenUrl(const QUrl& url) {
  if (Seam::Current<DesktopService>().OpenUrl(url)) return true;
  TellNotOpened(url);
  return false;
}

bool OpenFile(const QString& filePath) {
  return OpenUrl(QUrl::fromLocalFile(QFileInfo(filePath).absoluteFilePath()));
}

void RevealInFileManager(const QString& filePath) {
  Seam::Current<DesktopService>().RevealInFileManager(filePath);
}

}  // namespace Desktop
