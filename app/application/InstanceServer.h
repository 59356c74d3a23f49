#pragma once
// One running Wordloom per user: the first start listens on a local socket of its user, and a
// later start hands its documents to it and ends, so that "wordloom FILE" opens the file in the
// program already running. The socket lives only in a folder that the user owns and nobody else
// may enter; each side checks that the other runs as the same user.
//
// A hand-over takes three messages: the later start's request, the program's answer, and the
// later start's confirmation that it is leaving the paths to the program. The program opens the
// paths only once it has the confirmation; a later start that had no answer in time sends none
// and opens its files itself. The program stops reading a connection before it gives it up, so
// a confirmation either reaches it or is refused to its sender, who then opens the files: the
// paths are opened by one program, never by both.
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <optional>

#include <sys/types.h>
#include <unistd.h>

class QLocalServer;
class QLocalSocket;
class QTimer;

class InstanceServer : public QObject {
  Q_OBJECT

 public:
  // Receives the absolute paths one later start asked to open; empty when it named none.
  using Request = std::function<void(const QStringList& paths)>;

  explicit InstanceServer(Request request, QObject* parent = nullptr,
                          int idleMilliseconds = kIdleMilliseconds);
  ~InstanceServer() override;

  // The socket of the running user, in the user's runtime folder or, without one, in a folder
  // of the program's own under the temporary folder; empty when neither is safe, and the
  // program then runs alone.
  static QString DefaultName();

  // The folder, when it is a real folder (no link) that the user owns and that no one else may
  // read, write or enter.
  static bool IsPrivateFolder(const QString& folder);

  // How long a connection may take to send its whole request and its confirmation, and how
  // many may be open at once: a peer that holds connections open cannot use up the program's
  // file descriptors, and a new connection past the limit closes the oldest, so that idle or
  // slow ones cannot keep a later start out.
  static constexpr int kIdleMilliseconds = 5000;
  static constexpr int kMaximumConnections = 8;
  // At most kMaximumConnections new connections are taken in each such span; more wait in the
  // system's queue. Peers that connect again and again cannot keep the program from its user.
  static constexpr int kAcceptMilliseconds = 100;
  // How long a later start waits for the running program to say it has taken the paths.
  static constexpr int kAnswerMilliseconds = 3000;

  // Starts listening under the name; a socket left behind by a program that ended without
  // removing it is replaced. False when another program answers there, or the socket cannot
  // be made.
  bool Listen(const QString& name);

  // Hands the paths to the program listening under the name: waits for its answer and confirms
  // it. False when none listens there, when the program there does not run as the user `owner`,
  // when it gives no answer in time, or when it no longer takes the confirmation: the start then
  // opens its files itself.
  static bool Forward(const QString& name, const QStringList& paths, uid_t owner = getuid(),
                      int answerMilliseconds = kAnswerMilliseconds);

  // The user the process at the other end of a connected local socket runs as, if the system
  // tells.
  static std::optional<uid_t> PeerUser(const QLocalSocket& socket);

  // What one request sends, and back: none when the bytes are no whole request.
  static QByteArray EncodeRequest(const QStringList& paths);
  static std::optional<QStringList> DecodeRequest(const QByteArray& bytes);
  // What the running program answers once it has read a request, and what the later start
  // sends back to leave the paths to it.
  static QByteArray Answer();
  static QByteArray Confirmation();

 private:
  struct Connection;

  void AcceptConnections();
  void Take(QLocalSocket* socket);
  void Receive(QLocalSocket* socket, Connection& connection);
  void Settle(QLocalSocket* socket, Connection& connection);

  Request mRequest;
  QLocalServer* mServer;
  int mIdleMilliseconds;
  // The connections still sending their requests, oldest first.
  std::deque<QPointer<QLocalSocket>> mConnections;
  // How many connections were taken in the current span, which the timer ends.
  int mTakenInSpan = 0;
  QTimer* mAcceptSpan;
};
