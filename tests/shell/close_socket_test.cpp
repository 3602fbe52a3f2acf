// The close socket against a second process: another user is refused, an
// endless line or a crowd of connections cannot grow or stop the program,
// and a server the toolkit closed listens again.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QLocalServer>
#include <cerrno>
#include <cstring>
#include <memory>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "ShellTestSupport.h"
#include "platform/LocalServerName.h"
#include "shell/CloseRequestServer.h"
#include "support/TempDir.h"

namespace {

constexpr uid_t kNobody = 65534;

// A connected socket to the path; -1 when the connection is refused.
int ConnectTo(const std::string& path) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// What the other end does next, within the time: its answer line, "" when
// it closed the connection without one, "?" when it said nothing.
std::string AnswerOf(int fd, int milliseconds) {
  std::string answer;
  pollfd p{fd, POLLIN, 0};
  while (::poll(&p, 1, milliseconds) > 0) {
    char buffer[64];
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n <= 0) return answer;
    answer.append(buffer, static_cast<std::size_t>(n));
    if (answer.find('\n') != std::string::npos) return answer;
  }
  return "?";
}

// Runs the body in a second process while this one serves its events; the
// child's exit code, -1 when it died or ran past the time.
int InSecondProcess(const std::function<int()>& body, int milliseconds = 10000) {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(body());
  int status = 0;
  const bool ended = WaitUntil([&] { return ::waitpid(child, &status, WNOHANG) == child; }, milliseconds);
  if (!ended) {
    ::kill(child, SIGKILL);
    ::waitpid(child, &status, 0);
    return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class CloseSocketTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server = std::make_unique<TCloseRequestServer>(QString::fromStdString(path), [this] {
      ++exits;
      return true;
    });
    ASSERT_TRUE(server->isListening());
  }
  // The answer a second process gets to the bytes it sends, as AnswerOf.
  std::string Ask(const std::string& bytes, uid_t as = ::getuid()) {
    const std::string answerFile = dir.File("answer");
    std::filesystem::remove(answerFile);
    const int code = InSecondProcess([&] {
      ::signal(SIGPIPE, SIG_IGN);
      if (as != ::getuid() && ::setuid(as) != 0) return 10;
      const int fd = ConnectTo(path);
      if (fd < 0) return 11;
      // The program may close the connection part-way: what was written does not matter.
      if (!bytes.empty()) (void)!::write(fd, bytes.data(), bytes.size());
      const std::string answer = AnswerOf(fd, 3000);
      const int out = ::open(answerFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
      if (out < 0 || ::write(out, answer.data(), answer.size()) != static_cast<ssize_t>(answer.size())) return 13;
      ::close(out);
      return 0;
    });
    if (code != 0) return "child failed: " + std::to_string(code);
    return ReadBytes(answerFile);
  }

  TempDir dir;
  std::string path = dir.File("close");
  int exits = 0;
  std::unique_ptr<TCloseRequestServer> server;
};

TEST_F(CloseSocketTest, ThisUsersCloseRequestIsAnsweredAndNothingElseIs) {
  EXPECT_EQ(Ask("close\n"), "ending\n");
  EXPECT_EQ(exits, 1);

  struct Case {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"a line past the cap", std::string(kMaxCloseRequestLine + 10, 'c') + "\n"},
      {"no line end at all", std::string(1 << 20, 'c')},
      {"another request", "open\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Ask(c.bytes), "") << "the connection is closed without an answer";
  }
  EXPECT_EQ(exits, 1);
}

TEST_F(CloseSocketTest, AnotherUsersProcessIsRefusedEvenWhenItReachesTheSocket) {
  if (::geteuid() != 0) GTEST_SKIP() << "running as another user needs root";
  // The folder keeps other users out ...
  EXPECT_EQ(Ask("close\n", kNobody), "child failed: 11");
  // ... and were the folder and the socket open to all, the peer check would.
  ASSERT_EQ(::chmod(dir.Path().c_str(), 0777), 0);
  ASSERT_EQ(::chmod(path.c_str(), 0777), 0);
  EXPECT_EQ(Ask("close\n", kNobody), "");
  EXPECT_EQ(exits, 0);
}

TEST_F(CloseSocketTest, ConnectionsAreCappedAndTheServerStillAnswers) {
  const int crowd = TCloseRequestServer::kMaxConnections + 5;
  // The child holds the crowd open, counts those the program closed, then
  // asks on the first one.
  const int closedCount = InSecondProcess([&] {
    std::vector<int> fds;
    for (int i = 0; i < crowd; ++i) fds.push_back(ConnectTo(path));
    ::usleep(1500 * 1000);
    int closed = 0;
    for (int fd : fds) {
      pollfd p{fd, POLLIN, 0};
      if (fd < 0 || (::poll(&p, 1, 0) > 0 && AnswerOf(fd, 0).empty())) ++closed;
    }
    if (::write(fds[0], "close\n", 6) != 6 || AnswerOf(fds[0], 3000) != "ending\n") return 100;
    return closed;
  });
  EXPECT_EQ(closedCount, crowd - TCloseRequestServer::kMaxConnections);
  EXPECT_EQ(exits, 1);
}

TEST_F(CloseSocketTest, AServerTheToolkitClosedListensAgain) {
  auto* inner = server->findChild<QLocalServer*>();
  ASSERT_NE(inner, nullptr);
  inner->close();  // what the toolkit does after a failed accept
  EXPECT_FALSE(server->isListening());
  EXPECT_TRUE(WaitUntil([&] { return server->isListening(); }, 3 * TCloseRequestServer::kRelistenMs));
  EXPECT_EQ(Ask("close\n"), "ending\n");
}

}  // namespace
