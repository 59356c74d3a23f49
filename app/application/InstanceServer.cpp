#include "application/InstanceServer.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>

#include <memory>
#include <utility>

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>

namespace {

// A request is this tag, then each path ended by a NUL, then one more NUL: a path on Linux may
// hold any character but NUL, line ends included, and is never empty.
const QByteArray kTag = QByteArrayLiteral("wordloom-open\n");
const QByteArray kAnswer = QByteArrayLiteral("wordloom-taken\n");
const QByteArray kConfirmation = QByteArrayLiteral("wordloom-leaving\n");
// Far more than any command line holds; a peer that sends more is no later start of ours.
constexpr qint64 kMaximumRequest = 1 << 20;
constexpr int kWaitMilliseconds = 3000;

// Whether the bytes may end a request: its last path's NUL and the empty path's, or the tag and
// the empty path's alone. Only then is the whole request read, so a peer that trickles its bytes
// costs no more than it sends.
bool MayEndRequest(const QByteArray& bytes) {
  return bytes.endsWith('\0') && (bytes.size() == kTag.size() + 1 || bytes.endsWith(QByteArrayLiteral("\0\0")));
}

// The lock of the name, beside the socket in the same private folder, taken: its descriptor, or
// -1 when another program holds it or it cannot be opened. The system lets it go with the
// program, however the program ends.
int TakeLock(const QString& name) {
  const int lock = ::open(QFile::encodeName(name + QStringLiteral(".lock")).constData(),
                          O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (lock < 0) return -1;
  if (::flock(lock, LOCK_EX | LOCK_NB) == 0) return lock;
  ::close(lock);
  return -1;
}

}  // namespace

bool InstanceServer::IsHeld(const QString& name) {
  const int lock = ::open(QFile::encodeName(name + QStringLiteral(".lock")).constData(),
                          O_RDWR | O_CLOEXEC | O_NOFOLLOW);
  if (lock < 0) return false;
  const bool held = ::flock(lock, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  ::close(lock);
  return held;
}

struct InstanceServer::Connection {
  QByteArray received;
  std::optional<QStringList> paths;  // the request, once it has been read and answered
  bool settled = false;
};

InstanceServer::InstanceServer(Request request, QObject* parent, int idleMilliseconds)
    : QObject(parent),
      mRequest(std::move(request)),
      mServer(new QLocalServer(this)),
      mIdleMilliseconds(idleMilliseconds),
      mAcceptSpan(new QTimer(this)) {
  mAcceptSpan->setSingleShot(true);
  mAcceptSpan->setInterval(kAcceptMilliseconds);
  connect(mAcceptSpan, &QTimer::timeout, this, [this] {
    mTakenInSpan = 0;
    AcceptConnections();
  });
  connect(mServer, &QLocalServer::newConnection, this, [this] { AcceptConnections(); });
}

InstanceServer::~InstanceServer() {
  // The socket goes first, then the lock: a later start that finds the name free finds no
  // socket of this program's left.
  delete mServer;
  if (mLock >= 0) ::close(mLock);
}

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
  if (mLock < 0) mLock = TakeLock(name);
  if (mLock < 0) return false;
  // Someone answering there is a program of another kind, or one started before the lock was
  // kept. (The server would not refuse the name by itself: it makes its socket aside and moves
  // it into place.)
  QLocalSocket probe;
  probe.connectToServer(name);
  bool listening = !probe.waitForConnected(kWaitMilliseconds);
  if (listening) {
    mServer->setSocketOptions(QLocalServer::UserAccessOption);
    listening = mServer->listen(name);
    if (!listening && mServer->serverError() == QAbstractSocket::AddressInUseError) {
      // Nobody answers: a socket left behind by a program that ended without removing it.
      QLocalServer::removeServer(name);
      listening = mServer->listen(name);
    }
  }
  if (!listening) {
    ::close(mLock);
    mLock = -1;
  }
  return listening;
}

InstanceServer::HandOver InstanceServer::Forward(const QString& name, const QStringList& paths, uid_t owner,
                                                 int answerMilliseconds) {
  QLocalSocket socket;
  socket.connectToServer(name);
  if (!socket.waitForConnected(kWaitMilliseconds)) return HandOver::NobodyListens;
  // The paths tell what the user is working on: they go to no other user's program.
  if (PeerUser(socket) != owner) {
    socket.abort();
    return HandOver::Refused;
  }
  socket.write(EncodeRequest(paths));
  if (!socket.waitForBytesWritten(kWaitMilliseconds)) return HandOver::Unanswered;
  // Bytes in the socket's buffer are not yet a file the program has taken: only its answer is.
  QDeadlineTimer deadline(answerMilliseconds);
  QByteArray answer;
  while (answer.size() < kAnswer.size() && kAnswer.startsWith(answer)) {
    if (!socket.bytesAvailable() && !socket.waitForReadyRead(int(deadline.remainingTime()))) break;
    answer += socket.read(kAnswer.size() - answer.size());
  }
  if (answer != kAnswer) {
    socket.abort();
    // Some bytes, but not the answer: no hand-over is spoken there.
    return kAnswer.startsWith(answer) ? HandOver::Unanswered : HandOver::Refused;
  }
  // Sent straight to the system, which tells at once whether the program still reads this
  // connection: only then are the paths left to it.
  const bool confirmed = ::send(int(socket.socketDescriptor()), kConfirmation.constData(), size_t(kConfirmation.size()),
                                MSG_NOSIGNAL) == kConfirmation.size();
  socket.abort();
  return confirmed ? HandOver::Taken : HandOver::Unanswered;
}

QByteArray InstanceServer::EncodeRequest(const QStringList& paths) {
  QByteArray bytes = kTag;
  for (const QString& path : paths) {
    if (!path.isEmpty()) bytes += path.toUtf8() + '\0';
  }
  return bytes + '\0';
}

QByteArray InstanceServer::Answer() { return kAnswer; }

QByteArray InstanceServer::Confirmation() { return kConfirmation; }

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
  while (mTakenInSpan < kMaximumConnections) {
    QLocalSocket* socket = mServer->nextPendingConnection();
    if (!socket) return;
    ++mTakenInSpan;
    if (!mAcceptSpan->isActive()) mAcceptSpan->start();
    Take(socket);
  }
}

void InstanceServer::Take(QLocalSocket* socket) {
  // Whatever the folder's or the socket's mode lets through, only the user's own starts are heard.
  if (PeerUser(*socket) != geteuid()) {
    socket->abort();
    socket->deleteLater();
    return;
  }
  std::erase_if(mConnections, [](const QPointer<QLocalSocket>& open) { return open.isNull(); });
  // The newest connection is the likeliest to be a later start that sends at once.
  if (int(mConnections.size()) >= kMaximumConnections) {
    const QPointer<QLocalSocket> oldest = mConnections.front();
    mConnections.pop_front();
    if (oldest) oldest->abort();
  }
  mConnections.emplace_back(socket);
  auto connection = std::make_shared<Connection>();
  // A later start sends its whole request at once and confirms the answer at once; a connection
  // that has not within the time, however it trickles, is given up.
  auto* deadline = new QTimer(socket);
  deadline->setSingleShot(true);
  connect(deadline, &QTimer::timeout, socket, [this, socket, connection] { Settle(socket, *connection); });
  deadline->start(mIdleMilliseconds);
  connect(socket, &QLocalSocket::readyRead, socket, [this, socket, connection] { Receive(socket, *connection); });
  connect(socket, &QLocalSocket::disconnected, socket, [this, socket, connection] { Settle(socket, *connection); });
  // A connection that waited its turn may have brought its bytes, or gone, meanwhile.
  if (socket->bytesAvailable() > 0) Receive(socket, *connection);
  if (socket->state() == QLocalSocket::UnconnectedState) Settle(socket, *connection);
}

void InstanceServer::Receive(QLocalSocket* socket, Connection& connection) {
  if (connection.settled) return;
  connection.received += socket->readAll();
  if (connection.paths) {
    if (connection.received.size() >= kConfirmation.size() || !kConfirmation.startsWith(connection.received))
      Settle(socket, connection);
    return;
  }
  const bool mayBeRequest = connection.received.startsWith(kTag) || kTag.startsWith(connection.received);
  if (!mayBeRequest || connection.received.size() > kMaximumRequest) return Settle(socket, connection);
  if (!MayEndRequest(connection.received)) return;
  connection.paths = DecodeRequest(connection.received);
  if (!connection.paths) return Settle(socket, connection);
  connection.received.clear();
  // A connection that has sent its request no longer counts against the limit.
  std::erase_if(mConnections, [socket](const QPointer<QLocalSocket>& open) { return open == socket; });
  // Answered before the paths are opened: opening may ask the user questions, and the later
  // start is not to wait for those.
  socket->write(kAnswer);
  socket->flush();
}

void InstanceServer::Settle(QLocalSocket* socket, Connection& connection) {
  if (connection.settled) return;
  connection.settled = true;
  // Nothing sent after this point is accepted: a later start whose confirmation comes too late
  // learns so from its own send and opens its files itself. What did arrive is still read.
  const int descriptor = int(socket->socketDescriptor());
  if (descriptor >= 0) ::shutdown(descriptor, SHUT_RD);
  if (socket->bytesAvailable() > 0) connection.received += socket->readAll();
  char bytes[64];
  for (ssize_t count; descriptor >= 0 && connection.received.size() <= kConfirmation.size() &&
                      (count = ::recv(descriptor, bytes, sizeof bytes, MSG_DONTWAIT)) > 0;) {
    connection.received.append(bytes, count);
  }
  const bool confirmed = connection.paths && connection.received == kConfirmation;
  socket->abort();
  socket->deleteLater();
  if (!confirmed) return;
  QTimer::singleShot(0, this, [this, paths = *connection.paths] {
    if (mRequest) mRequest(paths);
  });
}

InstanceListener::InstanceListener(InstanceServer::Request request, QObject* parent)
    : QObject(parent),
      mServer(new InstanceServer([this, request = std::move(request)](const QStringList& paths) {
        QMetaObject::invokeMethod(this, [request, paths] { request(paths); }, Qt::QueuedConnection);
      })) {
  mServer->moveToThread(&mThread);
  connect(&mThread, &QThread::finished, mServer, &QObject::deleteLater);
  mThread.start();
}

InstanceListener::~InstanceListener() {
  mThread.quit();
  mThread.wait();
}

bool InstanceListener::Listen(const QString& name) {
  bool listening = false;
  QMetaObject::invokeMethod(mServer, [this, &name, &listening] { listening = mServer->Listen(name); },
                            Qt::BlockingQueuedConnection);
  return listening;
}
