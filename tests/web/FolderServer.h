#pragma once
#include <QByteArray>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QUrl>

// A web server on this machine's loopback address serving one folder, as a web host serves the
// folder a user uploads; it stops with the test.
class FolderServer {
 public:
  explicit FolderServer(const QString& folder) {
    mServer.setProcessChannelMode(QProcess::SeparateChannels);
    mServer.start(QStringLiteral("python3"), {"-u", "-m", "http.server", "0", "--bind", "127.0.0.1", "--directory", folder});
    // It names the free port it was given on its first line.
    static const QRegularExpression port(QStringLiteral("port (\\d+)"));
    QByteArray said;
    while (mServer.waitForReadyRead(10000)) {
      said += mServer.readAllStandardOutput();
      if (const QRegularExpressionMatch match = port.match(QString::fromUtf8(said)); match.hasMatch()) {
        mAddress = QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(match.captured(1)));
        break;
      }
    }
  }
  ~FolderServer() {
    mServer.terminate();
    mServer.waitForFinished(10000);
  }
  FolderServer(const FolderServer&) = delete;
  FolderServer& operator=(const FolderServer&) = delete;
  // Empty when the server did not start.
  QUrl Address(const QString& path) const { return mAddress.isEmpty() ? QUrl() : mAddress.resolved(QUrl(path)); }

 private:
  QProcess mServer;
  QUrl mAddress;
};
