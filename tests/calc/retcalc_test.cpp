#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/TempDir.h"
#include "support/TestFolders.h"

namespace {

struct RunResult {
  int exitCode = -1;
  int signal = 0;  // the signal that ended it, 0 when it exited
  std::string out;
  std::string err;
};

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Runs the tool with an argument vector (no shell) and collects its output;
// its writes limited to the file size given.
RunResult RunRetcalc(const TempDir& work, const std::vector<std::string>& args, rlim_t fileSizeLimit = RLIM_INFINITY) {
  std::string tool = std::string(OSTREL_TOOLS_DIR) + "/retcalc";
  std::vector<std::string> all = {tool};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);

  std::string outPath = work.File("stdout.txt");
  std::string errPath = work.File("stderr.txt");
  RunResult result;
  pid_t pid = fork();
  if (pid == 0) {
    int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out < 0 || err < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0) _exit(126);
    rlimit limit{fileSizeLimit, fileSizeLimit};
    if (fileSizeLimit != RLIM_INFINITY && setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(126);
    execv(tool.c_str(), argv.data());
    _exit(127);
  }
  if (pid > 0) {
    int status = 0;
    waitpid(pid, &status, 0);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  }
  result.out = ReadFile(outPath);
  result.err = ReadFile(errPath);
  return result;
}

TEST(Retcalc, RecalculatesAReturnFileIntoTheOutputPath) {
  TempDir program;
  TempDir work;
  CopyStagedProgram(program.Path());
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

TEST(Retcalc, ConvertsAReturnOfLastYear) {
  TempDir program;
  TempDir work;
  CopyStagedProgram(program.Path());
  std::filesystem::copy_file(std::string(OSTREL_FIXTURES_DIR) + "/returns/earlier/cedar13.t13", work.File("in.t13"));
  std::string output = work.File("out.t14");
  RunResult run = RunRetcalc(work, {program.Path(), work.File("in.t13"), output});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  std::string bytes = ReadFile(output);
  EXPECT_EQ(bytes.rfind("TAXFORMS\x7F" "2014", 0), 0u);
  EXPECT_NE(bytes.find("D\x7F" "1\x7F" "CEDAR TRUST\x7F"), std::string::npos) << bytes;
  EXPECT_NE(bytes.find("D\x7F" "17\x7F" "2014-02-28\x7F"), std::string::npos) << bytes;
  EXPECT_EQ(bytes.find("T5013FIN"), std::string::npos);
}

TEST(Retcalc, RefusesWhatItCannotRead) {
  TempDir program;
  TempDir work;
  CopyStagedProgram(program.Path());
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

// A save past the file-size limit fails like any failed write: the tool
// reports it and ends normally, nothing half-written left behind.
TEST(Retcalc, AWritePastTheFileSizeLimitIsAFailedSave) {
  TempDir program;
  TempDir work;
  CopyStagedProgram(program.Path());
  std::string input = ReadFile(std::string(OSTREL_FIXTURES_DIR) + "/small_return.t14");
  input += "F\x7FT3\x7F\x7F\r\n";
  for (int cell = 1; cell <= 120; ++cell)
    input += "D\x7F" "03" + std::string(cell < 10 ? "000" : cell < 100 ? "00" : "0") + std::to_string(cell) +
             "\x7F" + std::string(250, 'w') + "\x7F\r\n";
  {
    std::ofstream(work.File("big.t14"), std::ios::binary) << input;
  }
  // Room for the start-up's files (the forms tree is the largest) and the
  // client table, not for the return.
  RunResult run = RunRetcalc(work, {program.Path(), work.File("big.t14"), work.File("out.t14")}, 16000);
  EXPECT_EQ(run.signal, 0) << "ended by signal " << run.signal;
  EXPECT_EQ(run.exitCode, 1) << run.err;
  EXPECT_NE(run.err.find("Cannot write " + work.File("out.t14")), std::string::npos) << run.err;
  EXPECT_FALSE(std::filesystem::exists(work.File("out.t14")));
  for (const auto& entry : std::filesystem::directory_iterator(work.Path()))
    EXPECT_NE(entry.path().filename().string().front(), '.') << entry.path();
  // Without the limit the same return is saved.
  EXPECT_EQ(RunRetcalc(work, {program.Path(), work.File("big.t14"), work.File("out.t14")}).exitCode, 0);
  EXPECT_GT(std::filesystem::file_size(work.File("out.t14")), 16000u);
}

}  // namespace
