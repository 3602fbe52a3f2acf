// A stand-in for the desktop's mail program, first on PATH while the object
// lives: each run records its arguments and exits with the status set.
#pragma once

#include <sys/stat.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "support/TempDir.h"

class FakeMailProgram {
 public:
  // missing: PATH holds only an empty folder, so there is no mail program.
  explicit FakeMailProgram(bool missing = false) {
    const char* path = std::getenv("PATH");
    savedPath_ = path ? path : "";
    if (missing) {
      setenv("PATH", empty_.Path().c_str(), 1);
      return;
    }
    const std::string script = bin_.File("xdg-email");
    WriteBytes(script,
               "#!/bin/sh\n"
               "dir=$(dirname \"$0\")\n"
               "echo run >> \"$dir/runs\"\n"
               ": > \"$dir/args\"\n"
               "for a in \"$@\"; do printf '%s\\0' \"$a\" >> \"$dir/args\"; done\n"
               "exit $(cat \"$dir/status\" 2>/dev/null || echo 0)\n");
    ::chmod(script.c_str(), 0755);
    setenv("PATH", (bin_.Path() + ":" + savedPath_).c_str(), 1);
  }
  ~FakeMailProgram() { setenv("PATH", savedPath_.c_str(), 1); }
  FakeMailProgram(const FakeMailProgram&) = delete;
  FakeMailProgram& operator=(const FakeMailProgram&) = delete;

  void ExitWith(int status) { WriteBytes(bin_.File("status"), std::to_string(status) + "\n"); }
  int Runs() const {
    const std::string runs = ReadBytes(bin_.File("runs"));
    return static_cast<int>(runs.size() / 4);
  }
  // The arguments of the last run.
  std::vector<std::string> Arguments() const {
    std::vector<std::string> args;
    const std::string bytes = ReadBytes(bin_.File("args"));
    std::size_t start = 0;
    for (std::size_t end; (end = bytes.find('\0', start)) != std::string::npos; start = end + 1)
      args.push_back(bytes.substr(start, end - start));
    return args;
  }

 private:
  std::string savedPath_;
  TempDir bin_;
  TempDir empty_;
};
