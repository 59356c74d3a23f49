#include "application/InstanceServer.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>

#include <memory>

#include <sys/socket.h>
#include <sys/stat.h>

namespace {

// A request is this tag, then each path ended by a NUL, then one more NUL: a path on Linux may
// hold any character but NUL, line ends included, and is never empty.
const QByteArray kTag = QByteArrayLiteral("wordloom-open\n");
const QByteArray kAnswer = QByteArrayLiteral("wordloom-taken\n");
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

bool InstanceServer::Forward(const QString& name, const QStringList& paths, uid_t owner, int answerMilliseconds) {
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
  // Bytes in the socket's buffer are not yet a file the program has taken: only its answer is.
  QDeadlineTimer deadline(answerMilliseconds);
  QByteArray answer;
  while (answer.size() < kAnswer.size() && kAnswer.startsWith(answer)) {
    if (!socket.bytesAvailable() && !socket.waitForReadyRead(int(deadline.remainingTime()))) break;
    answer += socket.read(kAnswer.size() - answer.size());
  }
  socket.abort();
  return answer == kAnswer;
}

QByteArray InstanceServer::EncodeRequest(const QStringList& paths) {
  QByteArray bytes = kTag;
  for (const QString& path : paths) {
    if (!path.isEmpty()) bytes += path.toUtf8() + '\0';
  }
  return bytes + '\0';
}

QByteArray InstanceServer::Answer() { return kAnswer; }

std::optional<QStringList> InstanceServer::DecodeRequest(const QByteArray& bytes) {
  if (!bytes.startsWith(kTag)) return std::nullopt;
  QStringList paths;
  qsizetype start = kTag.size();
  while (true) {
    const qsizetype end = bytes.indexOf('\0', start);
    if (end < 0) return std::nullopt;
    // The empty path ends the request, and nothing may follow it.
    if (end == start) return end + 1 == bytes.size() ? std::optional(paths) : std::nullopt;
    paths << QString::fromUtf8(bytes.mid(start, end - start));
    start = end + 1;
  }
}

void InstanceServer::AcceptConnections() {
  while (QLocalSocket* socket = mServer->nextPendingConnection()) {
    std::erase_if(mConnections, [](const QPointer<QLocalSocket>& open) { return open.isNull(); });
    // The newest connection is the likeliest to be a later start that sends at once.
    if (int(mConnections.size()) >= kMaximumConnections) {
      QPointer<QLocalSocket> oldest = mConnections.front();
      mConnections.pop_front();
      if (oldest) {
        oldest->abort();
        oldest->deleteLater();
      }
    }
    mConnections.emplace_back(socket);
    // A later start sends its whole request at once; a connection that has not within the
    // time, however it trickles, is dropped with whatever it sent.
    auto received = std::make_shared<QByteArray>();
    const auto drop = [socket] {
      socket->abort();
      socket->deleteLater();
    };
    auto* deadline = new QTimer(socket);
    deadline->setSingleShot(true);
    connect(deadline, &QTimer::timeout, socket, drop);
    deadline->start(mIdleMilliseconds);
    connect(socket, &QLocalSocket::readyRead, socket, [this, socket, received, deadline, drop] {
      *received += socket->readAll();
      const bool mayBeRequest = received->startsWith(kTag) || kTag.startsWith(*received);
      if (!mayBeRequest || received->size() > kMaximumRequest) return drop();
      const std::optional<QStringList> paths = DecodeRequest(*received);
      if (!paths) return;
      deadline->stop();
      // A connection that has sent its request no longer counts against the limit.
      std::erase_if(mConnections, [socket](const QPointer<QLocalSocket>& open) { return open == socket; });
      // Answered before the paths are opened: opening may ask the user questions, and the
      // later start is not to wait for those.
      socket->write(kAnswer);
      socket->flush();
      socket->disconnectFromServer();
      QTimer::singleShot(0, this, [this, paths = *paths] {
        if (mRequest) mRequest(paths);
      });
    });
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
  }
}
