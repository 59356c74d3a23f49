#include "application/InstanceServer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <optional>

#include <cerrno>

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A later start spoken by hand, one message at a time; only calls that are safe in a forked
// child.
class RawClient {
 public:
  explicit RawClient(const QByteArray& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (size_t(path.size()) >= sizeof address.sun_path) return;
    std::copy(path.begin(), path.end(), address.sun_path);
    mSocket = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (mSocket >= 0 && ::connect(mSocket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
      ::close(mSocket);
      mSocket = -1;
    }
  }
  ~RawClient() {
    if (mSocket >= 0) ::close(mSocket);
  }
  bool Connected() const { return mSocket >= 0; }
  bool Send(const QByteArray& bytes) const {
    return ::send(mSocket, bytes.constData(), size_t(bytes.size()), MSG_NOSIGNAL) == bytes.size();
  }
  // What has arrived, without waiting; an empty array with ended set once the program has
  // closed the connection.
  QByteArray Take(bool& ended) const {
    char bytes[256];
    const ssize_t count = ::recv(mSocket, bytes, sizeof bytes, MSG_DONTWAIT);
    ended = count == 0 || (count < 0 && errno != EAGAIN && errno != EWOULDBLOCK);
    return count > 0 ? QByteArray(bytes, count) : QByteArray();
  }
  int Descriptor() const { return mSocket; }

 private:
  int mSocket = -1;
};

class InstanceServerTest : public ::testing::Test {
 protected:
  QString Name() const { return folder.filePath("wordloom-test"); }
  // Lets the server take what has arrived, until it holds that many requests.
  bool Delivered(size_t count) {
    return QTest::qWaitFor([&] { return requests.size() >= count; }, 5000);
  }
  // A later start's hand-over, made from another thread as another process would, while this
  // thread's event loop lets the server answer.
  bool Forwarded(const QStringList& paths) {
    std::future<bool> forwarded =
        std::async(std::launch::async, [this, paths] { return InstanceServer::Forward(Name(), paths) == InstanceServer::HandOver::Taken; });
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return forwarded.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }, 10000));
    return forwarded.get();
  }

  QTemporaryDir folder;
  std::vector<QStringList> requests;
  InstanceServer server{[this](const QStringList& paths) { requests.push_back(paths); }};
};

TEST_F(InstanceServerTest, ALaterStartHandsItsPathsOverAndNoneIsAlsoARequest) {
  ASSERT_TRUE(server.Listen(Name()));
  const QStringList paths = {"/tmp/a b.wlz", "/tmp/line\nbreak.wlz", "/tmp/Grüße.wlz"};
  ASSERT_TRUE(Forwarded(paths));
  ASSERT_TRUE(Forwarded({}));
  ASSERT_TRUE(Delivered(2));
  EXPECT_EQ(requests[0], paths);
  EXPECT_TRUE(requests[1].isEmpty());
}

TEST_F(InstanceServerTest, NobodyListeningMeansTheStartRunsItself) {
  EXPECT_EQ(InstanceServer::Forward(Name(), {"/tmp/a.wlz"}), InstanceServer::HandOver::NobodyListens);
}

TEST_F(InstanceServerTest, ASecondProgramDoesNotTakeOverARunningOnesName) {
  EXPECT_FALSE(InstanceServer::IsHeld(Name()));
  {
    InstanceServer first([](const QStringList&) {});
    ASSERT_TRUE(first.Listen(Name()));
    EXPECT_TRUE(InstanceServer::IsHeld(Name()));
    InstanceServer second([](const QStringList&) {});
    EXPECT_FALSE(second.Listen(Name()));
    // Its socket gone but the program alive (as between taking the name and listening): the
    // name is still held, and no second program takes it.
    QLocalServer::removeServer(Name());
    EXPECT_FALSE(second.Listen(Name()));
    EXPECT_TRUE(InstanceServer::IsHeld(Name()));
  }
  // The program gone, the name is free again.
  EXPECT_FALSE(InstanceServer::IsHeld(Name()));
  EXPECT_TRUE(server.Listen(Name()));
}

TEST_F(InstanceServerTest, ASocketLeftBehindIsReplaced) {
  // What a program that ended without cleaning up leaves: the name taken, nobody answering.
  QFile leftover(Name());
  ASSERT_TRUE(leftover.open(QIODevice::WriteOnly));
  leftover.close();
  EXPECT_TRUE(server.Listen(Name()));
  ASSERT_TRUE(Forwarded({"/tmp/x.wlz"}));
  EXPECT_TRUE(Delivered(1));
}

TEST_F(InstanceServerTest, BytesThatAreNoRequestOpenNothing) {
  ASSERT_TRUE(server.Listen(Name()));
  QLocalSocket stranger;
  stranger.connectToServer(Name());
  ASSERT_TRUE(stranger.waitForConnected(3000));
  stranger.write("GET / HTTP/1.0\r\n\r\n");
  stranger.waitForBytesWritten(3000);
  stranger.disconnectFromServer();
  // A request after the stranger's bytes arrives alone.
  ASSERT_TRUE(Forwarded({"/tmp/after.wlz"}));
  ASSERT_TRUE(Delivered(1));
  EXPECT_EQ(requests, std::vector<QStringList>{{"/tmp/after.wlz"}});

  struct Case {
    QByteArray bytes;
    std::optional<QStringList> paths;
  };
  const Case cases[] = {
      {InstanceServer::EncodeRequest({"/a", "/b"}), QStringList{"/a", "/b"}},
      {InstanceServer::EncodeRequest({}), QStringList{}},
      {QByteArray("wordloom-open\n\0", 15), QStringList{}},
      {QByteArray("wordloom-open\n"), std::nullopt},  // not yet ended
      {QByteArray("wordloom-open\n/a"), std::nullopt},  // cut off inside a path
      {QByteArray("wordloom-open\n/a\0", 17), std::nullopt},  // cut off before its end
      {QByteArray("wordloom-open\n/a\0\0/b", 20), std::nullopt},  // more after its end
      {QByteArray("wordloom-opened\n/a"), std::nullopt},
      {QByteArray(), std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(InstanceServer::DecodeRequest(c.bytes), c.paths) << c.bytes.toStdString();
}

TEST_F(InstanceServerTest, PathsGoToNoProgramOfAnotherUser) {
  ASSERT_TRUE(server.Listen(Name()));
  // What a later start sees when the program listening there runs as someone else.
  EXPECT_EQ(InstanceServer::Forward(Name(), {"/tmp/secret.wlz"}, getuid() + 1), InstanceServer::HandOver::Refused);
  ASSERT_TRUE(Forwarded({"/tmp/mine.wlz"}));
  ASSERT_TRUE(Delivered(1));
  EXPECT_EQ(requests, std::vector<QStringList>{{"/tmp/mine.wlz"}});
}

TEST(InstanceServerFolder, OnlyAFolderOfTheUsersOwnThatNobodyElseMayEnterIsPrivate) {
  QTemporaryDir root;
  const auto made = [&](const char* name, mode_t mode) {
    const QString path = root.filePath(name);
    QDir().mkdir(path);
    ::chmod(QFile::encodeName(path).constData(), mode);
    return path;
  };
  const QString closed = made("closed", 0700);
  QFile::link(closed, root.filePath("link"));
  QFile file(root.filePath("file"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  ::chmod(QFile::encodeName(file.fileName()).constData(), 0600);
  struct Case {
    QString folder;
    bool isPrivate;
  };
  const Case cases[] = {
      {closed, true},
      {made("group-readable", 0750), false},
      {made("open-to-all", 0777), false},
      {root.filePath("link"), false},  // a link may be swapped for another folder
      {file.fileName(), false},
      {root.filePath("missing"), false},
  };
  for (const Case& c : cases) EXPECT_EQ(InstanceServer::IsPrivateFolder(c.folder), c.isPrivate) << c.folder.toStdString();
}

TEST(InstanceServerFolder, WithoutARuntimeFolderTheSocketLivesInAFolderOfItsOwn) {
  QTemporaryDir temporary;
  const QByteArray savedTemporary = qgetenv("TMPDIR");
  const QByteArray savedRuntime = qgetenv("XDG_RUNTIME_DIR");
  qputenv("TMPDIR", QFile::encodeName(temporary.path()));
  qunsetenv("XDG_RUNTIME_DIR");
  const QString own = QDir(temporary.path()).filePath(QStringLiteral("wordloom-%1").arg(uint(getuid())));

  const QString name = InstanceServer::DefaultName();
  EXPECT_EQ(name, QDir(own).filePath("socket"));
  EXPECT_TRUE(InstanceServer::IsPrivateFolder(own));

  // Made open by someone else before us: no socket at all.
  ::chmod(QFile::encodeName(own).constData(), 0777);
  EXPECT_TRUE(InstanceServer::DefaultName().isEmpty());
  ::chmod(QFile::encodeName(own).constData(), 0700);
  // A link left where the folder should be.
  QDir(own).removeRecursively();
  QTemporaryDir elsewhere;
  QFile::link(elsewhere.path(), own);
  EXPECT_TRUE(InstanceServer::DefaultName().isEmpty());

  qputenv("TMPDIR", savedTemporary);
  if (!savedRuntime.isEmpty()) qputenv("XDG_RUNTIME_DIR", savedRuntime);
}

TEST_F(InstanceServerTest, SilentConnectionsAreDroppedAndOnlyAFewMayBeOpen) {
  std::vector<QStringList> received;
  InstanceServer quick([&](const QStringList& paths) { received.push_back(paths); }, nullptr, 100);
  ASSERT_TRUE(quick.Listen(Name()));
  QLocalSocket silent;
  silent.connectToServer(Name());
  ASSERT_TRUE(silent.waitForConnected(3000));
  silent.write("wordloom-open\n/tmp/half");  // a request begun and never ended
  EXPECT_TRUE(QTest::qWaitFor([&] { return silent.state() == QLocalSocket::UnconnectedState; }, 5000));

  InstanceServer patient([](const QStringList&) {});
  ASSERT_TRUE(patient.Listen(folder.filePath("patient")));
  std::vector<std::unique_ptr<QLocalSocket>> held;
  for (int i = 0; i <= InstanceServer::kMaximumConnections; ++i) {
    held.push_back(std::make_unique<QLocalSocket>());
    held.back()->connectToServer(folder.filePath("patient"));
    ASSERT_TRUE(held.back()->waitForConnected(3000));
  }
  // The one past the limit closes the oldest; the others stay.
  EXPECT_TRUE(QTest::qWaitFor([&] { return held.front()->state() == QLocalSocket::UnconnectedState; }, 5000));
  for (size_t i = 1; i < held.size(); ++i) EXPECT_EQ(held[i]->state(), QLocalSocket::ConnectedState) << i;
  EXPECT_TRUE(received.empty());
}

TEST_F(InstanceServerTest, SlowConnectionsDoNotCrowdOutALaterStart) {
  ASSERT_TRUE(server.Listen(Name()));
  // As many connections as may be open, each trickling the beginning of a request.
  std::vector<std::unique_ptr<QLocalSocket>> slow;
  for (int i = 0; i < InstanceServer::kMaximumConnections; ++i) {
    slow.push_back(std::make_unique<QLocalSocket>());
    slow.back()->connectToServer(Name());
    ASSERT_TRUE(slow.back()->waitForConnected(3000));
    slow.back()->write("w");
    slow.back()->flush();
  }
  ASSERT_TRUE(Forwarded({"/tmp/real.wlz"}));
  ASSERT_TRUE(Delivered(1));
  EXPECT_EQ(requests, std::vector<QStringList>{{"/tmp/real.wlz"}});
}

TEST_F(InstanceServerTest, AProgramThatNeverAnswersHasNotTakenThePaths) {
  // Listening and taking connections, but reading nothing and answering nothing.
  QLocalServer mute;
  ASSERT_TRUE(mute.listen(Name()));
  EXPECT_EQ(InstanceServer::Forward(Name(), {"/tmp/lost.wlz"}, getuid(), 200), InstanceServer::HandOver::Unanswered);
  // Nor does a peer that answers something else.
  QObject::connect(&mute, &QLocalServer::newConnection, &mute, [&mute] {
    while (QLocalSocket* peer = mute.nextPendingConnection()) {
      peer->write("wordloom-busy\n");
      peer->flush();
    }
  });
  std::future<InstanceServer::HandOver> forwarded = std::async(std::launch::async, [this] {
    return InstanceServer::Forward(Name(), {"/tmp/lost.wlz"}, getuid(), 2000);
  });
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return forwarded.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }, 10000));
  EXPECT_EQ(forwarded.get(), InstanceServer::HandOver::Refused);
}

TEST_F(InstanceServerTest, AHandOverWhoseLaterStartHasGoneOpensNothing) {
  ASSERT_TRUE(server.Listen(Name()));
  // The program takes no turn meanwhile, as one that is stopped: the later start waits in vain
  // and opens its file itself.
  EXPECT_EQ(InstanceServer::Forward(Name(), {"/tmp/gone.wlz"}, getuid(), 200), InstanceServer::HandOver::Unanswered);

  // A later start that has the answer but confirms only once the program gave the connection up
  // is refused, and knows it.
  std::vector<QStringList> received;
  InstanceServer quick([&](const QStringList& paths) { received.push_back(paths); }, nullptr, 300);
  ASSERT_TRUE(quick.Listen(folder.filePath("quick")));
  RawClient late(QFile::encodeName(folder.filePath("quick")));
  ASSERT_TRUE(late.Connected());
  ASSERT_TRUE(late.Send(InstanceServer::EncodeRequest({"/tmp/late.wlz"})));
  QByteArray answer;
  bool ended = false;
  EXPECT_TRUE(QTest::qWaitFor([&] { return (answer += late.Take(ended)) == InstanceServer::Answer(); }, 5000));
  EXPECT_TRUE(QTest::qWaitFor([&] { return late.Take(ended), ended; }, 5000));
  EXPECT_FALSE(late.Send(InstanceServer::Confirmation()));

  // The program that runs again reads the first request, answers nobody and opens nothing; what
  // is handed over after it arrives alone.
  ASSERT_TRUE(Forwarded({"/tmp/later.wlz"}));
  ASSERT_TRUE(Delivered(1));
  QCoreApplication::processEvents();
  EXPECT_EQ(requests, std::vector<QStringList>{{"/tmp/later.wlz"}});
  EXPECT_TRUE(received.empty());
}

TEST_F(InstanceServerTest, AnotherUsersStartIsRefusedWhateverTheModesLetThrough) {
  if (geteuid() != 0) GTEST_SKIP() << "a process of another user can only be made as root";
  ASSERT_TRUE(server.Listen(Name()));
  ::chmod(QFile::encodeName(folder.path()).constData(), 0755);
  ::chmod(QFile::encodeName(Name()).constData(), 0777);
  // Everything the child needs is made before it exists: it only makes system calls.
  const QByteArray path = QFile::encodeName(Name());
  const QByteArray request = InstanceServer::EncodeRequest({"/tmp/theirs.wlz"});
  const QByteArray answer = InstanceServer::Answer();
  const QByteArray confirmation = InstanceServer::Confirmation();
  const uid_t nobody = 65534;
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (::setgid(nobody) != 0 || ::setuid(nobody) != 0) ::_exit(2);
    RawClient stranger(path);
    if (!stranger.Connected() || !stranger.Send(request)) ::_exit(3);
    // Refused: the connection ends without an answer (exit 1); answered: exit 0.
    pollfd wait{stranger.Descriptor(), POLLIN, 0};
    if (::poll(&wait, 1, 5000) != 1) ::_exit(4);
    bool ended = false;
    if (stranger.Take(ended).startsWith(answer.left(8))) {
      stranger.Send(confirmation);
      ::_exit(0);
    }
    ::_exit(ended ? 1 : 5);
  }
  int status = 0;
  ASSERT_TRUE(QTest::qWaitFor([&] { return ::waitpid(child, &status, WNOHANG) == child; }, 10000));
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  QCoreApplication::processEvents();
  EXPECT_TRUE(requests.empty());
  // The user's own starts are still heard.
  ASSERT_TRUE(Forwarded({"/tmp/mine.wlz"}));
  ASSERT_TRUE(Delivered(1));
  EXPECT_EQ(requests, std::vector<QStringList>{{"/tmp/mine.wlz"}});
}

}  // namespace
