// Running a program to its end: the arguments reach it exactly as given, its
// exit status is the result, a missing program gives -1.
#include <gtest/gtest.h>

#include "platform/ProcessRun.h"

namespace {

TEST(RunProgramAndWait, ExitStatusArgumentsAsGivenAndAMissingProgram) {
  struct Case {
    const char* what;
    std::string program;
    std::vector<std::string> args;
    int expected;
  };
  const Case cases[] = {
      {"exit status", "sh", {"-c", "exit 3"}, 3},
      // One argument with blanks and shell signs arrives whole and is never run.
      {"argument kept whole", "sh", {"-c", "test \"$1\" = 'a b; exit 9' && test $# -eq 1", "sh", "a b; exit 9"}, 0},
      {"ended by a signal", "sh", {"-c", "kill -TERM $$"}, 128 + 15},
      {"not found", "no-such-program-here", {}, kProgramNotStarted},
      {"no program", "", {}, kProgramNotStarted},
  };
  for (const Case& c : cases) EXPECT_EQ(RunProgramAndWait(c.program, c.args), c.expected) << c.what;
}

TEST(RunProgramAndWait, TheWaitingHookRunsWhileTheProgramDoes) {
  int calls = 0;
  static int* counter = nullptr;
  counter = &calls;
  WhileProgramRuns = [] { ++*counter; };
  EXPECT_EQ(RunProgramAndWait("sh", {"-c", "sleep 0.2"}), 0);
  WhileProgramRuns = nullptr;
  EXPECT_GT(calls, 2);
}

}  // namespace
