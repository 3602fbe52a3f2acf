// Another copy of the program, for tests of what two copies on one data
// folder do: a child process that runs a piece of work, reports its result
// and keeps what it holds (open returns, locks) until it is killed.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

// Runs `open` in the child, reports its result (one byte) and then keeps what
// it opened until it is killed (or 20 s have passed).
class OtherCopy {
 public:
  explicit OtherCopy(const std::function<int()>& open) {
    int up[2];
    if (::pipe(up) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      ::close(up[0]);
      ::alarm(20);  // never outlives a test that went wrong
      const signed char code = static_cast<signed char>(open());
      (void)!::write(up[1], &code, 1);
      for (;;) ::pause();
    }
    ::close(up[1]);
    signed char code = 0;
    if (pid_ > 0 && ::read(up[0], &code, 1) == 1) result_ = code;
    ::close(up[0]);
  }
  ~OtherCopy() { Kill(); }
  OtherCopy(const OtherCopy&) = delete;
  OtherCopy& operator=(const OtherCopy&) = delete;

  int Result() const { return result_; }
  // Ends it as a power cut or a crash would: nothing of it runs on.
  void Kill() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  int result_ = -100;
};

// Runs the work in a child process, which the work may end with SIGKILL where
// a test wants it cut short; true when the child ran to its end.
inline bool RunUntilKilled(const std::function<void()>& work) {
  pid_t child = fork();
  if (child == 0) {
    ::alarm(20);
    work();
    _exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
