// The updater's side of the close socket: an answer from a process of
// another user is never believed.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QTest>
#include <cstring>
#include <string>

#include "support/TempDir.h"
#include "updater/MainProgramLink.h"

namespace {

// A second process that listens at the path as the given user and answers
// "ending" to every connection, for a few seconds.
pid_t ImpostorListening(const std::string& path, uid_t as) {
  const pid_t child = ::fork();
  if (child != 0) return child;
  if (::setuid(as) != 0) ::_exit(10);
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 8) != 0) ::_exit(11);
  ::chmod(path.c_str(), 0777);
  ::alarm(8);
  for (;;) {
    const int client = ::accept(fd, nullptr, nullptr);
    if (client < 0) continue;
    (void)!::write(client, "ending\n", 7);
  }
}

TEST(MainProgramLinkTest, AnAnswerFromAnotherUsersProcessIsNeverBelieved) {
  if (::geteuid() != 0) GTEST_SKIP() << "running as another user needs root";
  TempDir dir;
  ASSERT_EQ(::chmod(dir.Path().c_str(), 0777), 0);
  const std::string path = dir.File("close");
  const pid_t impostor = ImpostorListening(path, 65534);
  ASSERT_TRUE(QTest::qWaitFor([&] { return ::access(path.c_str(), F_OK) == 0; }, 3000));
  const QString name = QString::fromStdString(path);
  EXPECT_TRUE(isMainProgramOpen(name)) << "something listens: the program cannot be taken as closed";
  EXPECT_FALSE(closeMainProgram(name, 2, 100)) << "its \"ending\" is not the program's";
  ::kill(impostor, SIGKILL);
  ::waitpid(impostor, nullptr, 0);
  ::unlink(path.c_str());
  EXPECT_TRUE(closeMainProgram(name, 2, 100)) << "nobody listens any more";
}

}  // namespace
