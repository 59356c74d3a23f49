#include "application/InstanceServer.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

#include <memory>

#include <unistd.h>

namespace {

// A request is this tag, then each path ended by a NUL: a path on Linux may hold any
// character but NUL, line ends included.
const QByteArray kTag = QByteArrayLiteral("wordloom-open\n");
// Far more than any command line holds; a peer that sends more is no later start of ours.
constexpr qint64 kMaximumRequest = 1 << 20;
constexpr int kWaitMilliseconds = 3000;

}  // namespace

InstanceServer::InstanceServer(Request request, QObject* parent)
    : QObject(parent), mRequest(std::move(request)), mServer(new QLocalServer(this)) {
  connect(mServer, &QLocalServer::newConnection, this, [this] { AcceptConnections(); });
}

InstanceServer::~InstanceServer() = default;

QString InstanceServer::DefaultName() {
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  const QString name = QStringLiteral("wordloom-%1").arg(uint(getuid()));
  return folder.isEmpty() ? name : QDir(folder).filePath(name);
}

bool InstanceServer::Listen(const QString& name) {
  // Someone answering there is a running program. (The server would not refuse the name by
  // itself: it makes its socket aside and moves it into place.)
  QLocalSocket probe;
  probe.connectToServer(name);
  if (probe.waitForConnected(kWaitMilliseconds)) return false;
  mServer->setSocketOptions(QLocalServer::UserAccessOption);
  if (mServer->listen(name)) return true;
  if (mServer->serverError() != QAbstractSocket::AddressInUseError) return false;
  // Nobody answers: a socket left behind by a program that ended without removing it.
  QLocalServer::removeServer(name);
  return mServer->listen(name);
}

bool InstanceServer::Forward(const QString& name, const QStringList& paths) {
  QLocalSocket socket;
  socket.connectToServer(name);
  if (!socket.waitForConnected(kWaitMilliseconds)) return false;
  socket.write(EncodeRequest(paths));
  if (!socket.waitForBytesWritten(kWaitMilliseconds)) return false;
  socket.disconnectFromServer();
  return socket.state() == QLocalSocket::UnconnectedState ||
         socket.waitForDisconnected(kWaitMilliseconds);
}

QByteArray InstanceServer::EncodeRequest(const QStringList& paths) {
  QByteArray bytes = kTag;
  for (const QString& path : paths) bytes += path.toUtf8() + '\0';
  return bytes;
}

std::optional<QStringList> InstanceServer::DecodeRequest(const QByteArray& bytes) {
  if (!bytes.startsWith(kTag)) return std::nullopt;
  const QByteArray body = bytes.mid(kTag.size());
  if (!body.isEmpty() && !body.endsWith('\0')) return std::nullopt;
  QStringList paths;
  for (const QByteArray& path : body.split('\0')) {
    if (path.isEmpty()) continue;
    paths << QString::fromUtf8(path);
  }
  return paths;
}

void InstanceServer::AcceptConnections() {
  while (QLocalSocket* socket = mServer->nextPendingConnection()) {
    // Gone with the socket's connections, whichever way the socket ends.
    auto received = std::make_shared<QByteArray>();
    connect(socket, &QLocalSocket::readyRead, socket, [socket, received] {
      *received += socket->readAll();
      if (received->size() > kMaximumRequest) socket->abort();
    });
    connect(socket, &QLocalSocket::disconnected, this, [this, socket, received] {
      *received += socket->readAll();
      const std::optional<QStringList> paths =
          received->size() <= kMaximumRequest ? DecodeRequest(*received) : std::nullopt;
      socket->deleteLater();
      if (paths && mRequest) mRequest(*paths);
    });
  }
}
