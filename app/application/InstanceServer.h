#pragma once
// One running Wordloom per user: the first start listens on a local socket of its user, and a
// later start hands its documents to it and ends, so that "wordloom FILE" opens the file in the
// program already running. The program holds a lock beside the socket for as long as it lives,
// so that two starts at once cannot both take the name, and a later start knows the program
// lives while it is slow to answer. The socket lives only in a folder that the user owns and nobody else
// may enter; each side checks that the other runs as the same user.
//
// A hand-over takes three messages: the later start's request, the program's answer, and the
// later start's confirmation that it is leaving the paths to the program. The program opens the
// paths only once it has the confirmation; a later start that had no answer in time sends none
// and asks again. The program stops reading a connection before it gives it up, so a
// confirmation either reaches it or is refused to its sender, who then asks again: the paths
// are opened by one program, never by both.
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QThread>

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
  // How long a later start waits for the running program to say it has taken the paths, before
  // it asks again.
  static constexpr int kAnswerMilliseconds = 3000;
  // How long a later start pauses before it asks again a program that lives but does not listen
  // yet.
  static constexpr int kAskAgainMilliseconds = 100;

  // How a hand-over ended: the paths taken; nobody listening under the name (the start is the
  // first); a program there that is not the user's, or speaks no hand-over; or the user's program
  // there gave no answer in time, or gave the connection up before the confirmation came, so that
  // it has not taken the paths yet.
  enum class HandOver { Taken, NobodyListens, Refused, Unanswered };

  // Takes the name's lock and starts listening under the name; a socket left behind by a
  // program that ended without removing it is replaced. False when another program holds the
  // name or answers there, or the socket cannot be made.
  bool Listen(const QString& name);

  // Whether a living program holds the name's lock.
  static bool IsHeld(const QString& name);

  // Hands the paths to the program listening under the name: waits for its answer and confirms
  // it. The program there must run as the user `owner`.
  static HandOver Forward(const QString& name, const QStringList& paths, uid_t owner = getuid(),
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
  // The name's lock, held while listening; -1 without.
  int mLock = -1;
};

// The server on a thread of its own, so that a later start is answered at once whatever the
// program's GUI thread is doing (a dialog listing a slow folder, a long step); each request is
// then queued to the thread that made the listener, and opened when that thread is free.
class InstanceListener : public QObject {
 public:
  InstanceListener(InstanceServer::Request request, QObject* parent = nullptr);
  ~InstanceListener() override;

  // As InstanceServer::Listen, on the listener's thread.
  bool Listen(const QString& name);

 private:
  QThread mThread;
  InstanceServer* mServer;  // lives on mThread, and goes with it
};
