#pragma once
// One running Wordloom per user: the first start listens on a local socket of its user, and a
// later start hands its documents to it and ends, so that "wordloom FILE" opens the file in the
// program already running. Only the user's own processes can reach the socket.
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QLocalServer;

class InstanceServer : public QObject {
  Q_OBJECT

 public:
  // Receives the absolute paths one later start asked to open; empty when it named none.
  using Request = std::function<void(const QStringList& paths)>;

  explicit InstanceServer(Request request, QObject* parent = nullptr);
  ~InstanceServer() override;

  // The socket of the running user, in the user's runtime folder.
  static QString DefaultName();

  // Starts listening under the name; a socket left behind by a program that ended without
  // removing it is replaced. False when another program answers there, or the socket cannot
  // be made.
  bool Listen(const QString& name);

  // Hands the paths to the program listening under the name and waits until it has them; false
  // when none listens there.
  static bool Forward(const QString& name, const QStringList& paths);

  // What one request sends, and back: none when the bytes are no request.
  static QByteArray EncodeRequest(const QStringList& paths);
  static std::optional<QStringList> DecodeRequest(const QByteArray& bytes);

 private:
  void AcceptConnections();

  Request mRequest;
  QLocalServer* mServer;
};
