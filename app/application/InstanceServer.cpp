#include "application/InstanceServer.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>

#include <memory>

#include <sys/socket.h>
#include <sys/stat.h>

namespace {

// A request is this tag, then each path ended by a NUL: a path on Linux may hold any
// character but NUL, line ends included.
const QByteArray kTag = QByteArrayLiteral("wordloom-open\n");
// Far more than any command line holds; a peer that sends more is no later start of ours.
constexpr qint64 kMaximumRequest = 1 << 20;
constexpr int kWaitMilliseconds = 3000;

}  // namespace

InstanceServer::InstanceServer(Request request, QObject* parent, int idleMilliseconds)
    : QObject(parent),
      mRequest(std::move(request)),
      mServer(new QLocalServer(this)),
      mIdleMilliseconds(idleMilliseconds) {
  connect(mServer, &QLocalServer::newConnection, this, [this] { AcceptConnections(); });
}

InstanceServer::~InstanceServer() = default;

QString InstanceServer::DefaultName() {
  const QString name = QStringLiteral("wordloom-%1").arg(uint(getuid()));
  const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
  if (!runtime.isEmpty() && IsPrivateFolder(runtime)) return QDir(runtime).filePath(name);
  // The temporary folder is open to every user: a folder there is ours only if the check
  // after making it says so, since another user may have made it first, or left a link.
  const QString own = QDir(QDir::tempPath()).filePath(name);
  ::mkdir(QFile::encodeName(own).constData(), 0700);
  if (IsPrivateFolder(own)) return QDir(own).filePath(QStringLiteral("socket"));
  return {};
}

bool InstanceServer::IsPrivateFolder(const QString& folder) {
  struct stat status {};
  if (::lstat(QFile::encodeName(folder).constData(), &status) != 0) return false;
  return S_ISDIR(status.st_mode) && status.st_uid == geteuid() && (status.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

std::optional<uid_t> InstanceServer::PeerUser(const QLocalSocket& socket) {
  struct ucred credentials {};
  socklen_t size = sizeof credentials;
  if (::getsockopt(int(socket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0) {
    return std::nullopt;
  }
  return credentials.uid;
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

bool InstanceServer::Forward(const QString& name, const QStringList& paths, uid_t owner) {
  QLocalSocket socket;
  socket.connectToServer(name);
  if (!socket.waitForConnected(kWaitMilliseconds)) return false;
  // The paths tell what the user is working on: they go to no other user's program.
  if (PeerUser(socket) != owner) {
    socket.abort();
    return false;
  }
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
    if (mOpenConnections >= kMaximumConnections) {
      socket->abort();
      socket->deleteLater();
      continue;
    }
    ++mOpenConnections;
    connect(socket, &QObject::destroyed, this, [this] { --mOpenConnections; });
    // A later start sends its request at once; a connection that stays silent is dropped
    // with whatever it sent.
    struct Connection {
      QByteArray received;
      bool dropped = false;
    };
    auto connection = std::make_shared<Connection>();
    auto* idle = new QTimer(socket);
    idle->setSingleShot(true);
    idle->setInterval(mIdleMilliseconds);
    const auto drop = [socket, connection] {
      connection->dropped = true;
      socket->abort();
      socket->deleteLater();
    };
    connect(idle, &QTimer::timeout, socket, drop);
    idle->start();
    connect(socket, &QLocalSocket::readyRead, socket, [socket, connection, idle, drop] {
      connection->received += socket->readAll();
      if (connection->received.size() > kMaximumRequest) return drop();
      idle->start();
    });
    connect(socket, &QLocalSocket::disconnected, this, [this, socket, connection] {
      socket->deleteLater();
      if (connection->dropped) return;
      connection->received += socket->readAll();
      const std::optional<QStringList> paths =
          connection->received.size() <= kMaximumRequest ? DecodeRequest(connection->received) : std::nullopt;
      if (paths && mRequest) mRequest(*paths);
    });
  }
}
