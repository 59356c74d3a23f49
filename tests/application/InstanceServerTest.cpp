#include "application/InstanceServer.h"

#include <QCoreApplication>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

namespace {

class InstanceServerTest : public ::testing::Test {
 protected:
  QString Name() const { return folder.filePath("wordloom-test"); }
  // Lets the server take what has arrived, until it holds that many requests.
  bool Delivered(size_t count) {
    return QTest::qWaitFor([&] { return requests.size() >= count; }, 5000);
  }

  QTemporaryDir folder;
  std::vector<QStringList> requests;
  InstanceServer server{[this](const QStringList& paths) { requests.push_back(paths); }};
};

TEST_F(InstanceServerTest, ALaterStartHandsItsPathsOverAndNoneIsAlsoARequest) {
  ASSERT_TRUE(server.Listen(Name()));
  const QStringList paths = {"/tmp/a b.wlz", "/tmp/line\nbreak.wlz", "/tmp/Grüße.wlz"};
  ASSERT_TRUE(InstanceServer::Forward(Name(), paths));
  ASSERT_TRUE(InstanceServer::Forward(Name(), {}));
  ASSERT_TRUE(Delivered(2));
  EXPECT_EQ(requests[0], paths);
  EXPECT_TRUE(requests[1].isEmpty());
}

TEST_F(InstanceServerTest, NobodyListeningMeansTheStartRunsItself) {
  EXPECT_FALSE(InstanceServer::Forward(Name(), {"/tmp/a.wlz"}));
}

TEST_F(InstanceServerTest, ASecondProgramDoesNotTakeOverARunningOnesName) {
  ASSERT_TRUE(server.Listen(Name()));
  InstanceServer second([](const QStringList&) {});
  EXPECT_FALSE(second.Listen(Name()));
}

TEST_F(InstanceServerTest, ASocketLeftBehindIsReplaced) {
  // What a program that ended without cleaning up leaves: the name taken, nobody answering.
  QFile leftover(Name());
  ASSERT_TRUE(leftover.open(QIODevice::WriteOnly));
  leftover.close();
  EXPECT_TRUE(server.Listen(Name()));
  ASSERT_TRUE(InstanceServer::Forward(Name(), {"/tmp/x.wlz"}));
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
  ASSERT_TRUE(InstanceServer::Forward(Name(), {"/tmp/after.wlz"}));
  ASSERT_TRUE(Delivered(1));
  EXPECT_EQ(requests, std::vector<QStringList>{{"/tmp/after.wlz"}});

  struct Case {
    QByteArray bytes;
    std::optional<QStringList> paths;
  };
  const Case cases[] = {
      {InstanceServer::EncodeRequest({"/a", "/b"}), QStringList{"/a", "/b"}},
      {QByteArray("wordloom-open\n"), QStringList{}},
      {QByteArray("wordloom-open\n/a"), std::nullopt},  // cut off inside a path
      {QByteArray("wordloom-opened\n/a"), std::nullopt},
      {QByteArray(), std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(InstanceServer::DecodeRequest(c.bytes), c.paths) << c.bytes.toStdString();
}

}  // namespace
