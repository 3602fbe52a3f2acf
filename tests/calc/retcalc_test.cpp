#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/TempDir.h"

extern char** environ;

namespace {

struct RunResult {
  int exitCode = -1;
  std::string out;
  std::string err;
};

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Runs the tool with an argument vector (no shell) and collects its output.
RunResult RunRetcalc(const TempDir& work, const std::vector<std::string>& args) {
  std::string tool = std::string(OSTREL_TOOLS_DIR) + "/retcalc";
  std::vector<std::string> all = {tool};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);

  std::string outPath = work.File("stdout.txt");
  std::string errPath = work.File("stderr.txt");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  RunResult result;
  if (posix_spawn(&pid, tool.c_str(), &actions, nullptr, argv.data(), environ) == 0) {
    int status = 0;
    waitpid(pid, &status, 0);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  posix_spawn_file_actions_destroy(&actions);
  result.out = ReadFile(outPath);
  result.err = ReadFile(errPath);
  return result;
}

// A copy of the staged program folder, so the tool's start-up writes nothing
// into the build tree.
void CopyProgramFolder(const TempDir& to) {
  for (const auto& entry : std::filesystem::directory_iterator(OSTREL_PROGRAM_DIR))
    if (entry.is_regular_file())
      std::filesystem::copy_file(entry.path(), to.Path() + "/" + entry.path().filename().string());
}

TEST(Retcalc, RecalculatesAReturnFileIntoTheOutputPath) {
  TempDir program;
  TempDir work;
  CopyProgramFolder(program);
  std::filesystem::copy_file(std::string(OSTREL_FIXTURES_DIR) + "/small_return.t14", work.File("in.t14"));
  std::string output = work.File("out.t14");
  RunResult run = RunRetcalc(work, {program.Path(), work.File("in.t14"), output});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  std::string bytes = ReadFile(output);
  EXPECT_EQ(bytes.rfind("TAXFORMS\x7F" "2014", 0), 0u);
  // The jacket's defaults were filled by the recalculation.
  EXPECT_NE(bytes.find("D\x7F" "15\x7FX\x7F\r\n"), std::string::npos);
  EXPECT_NE(bytes.find("D\x7F" "17\x7F" "2014-12-31\x7F"), std::string::npos);
  // Then the audit of the return, one diagnostic line each, its review mark last.
  const std::string yearEnd = "E-T3 Year End missing" + std::string(39, ' ') + "T3        14  \n";
  const std::string mark = "R-RvMark T3SUPL#2" + std::string(43, ' ') + "T3SUPL#2  22  \n";
  EXPECT_NE(run.out.find(yearEnd), std::string::npos) << run.out;
  EXPECT_NE(run.out.find(mark), std::string::npos) << run.out;
  EXPECT_LT(run.out.find(yearEnd), run.out.find(mark)) << run.out;
}

TEST(Retcalc, RefusesWhatItCannotRead) {
  TempDir program;
  TempDir work;
  CopyProgramFolder(program);
  {
    std::ofstream(work.File("notes.txt")) << "just some notes\r\n";
  }
  struct Case {
    std::string input;
    std::string message;
  };
  for (const Case& c : std::vector<Case>{{work.File("missing.t14"), "no such file"},
                                         {work.File("notes.txt"), "not a return file"}}) {
    RunResult run = RunRetcalc(work, {program.Path(), c.input, work.File("out.t14")});
    EXPECT_NE(run.exitCode, 0) << c.input;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_FALSE(std::filesystem::exists(work.File("out.t14")));
  }
  RunResult usage = RunRetcalc(work, {program.Path()});
  EXPECT_NE(usage.exitCode, 0);
  EXPECT_NE(usage.err.find("usage"), std::string::npos);
}

}  // namespace
