#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/EfileChecks.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"
#include "support/TestFolders.h"

namespace {

const std::string kReturn = std::string(OSTREL_FIXTURES_DIR) + "/efile/filing_return.t14";

// A copy of the staged program folder with the preparer's settings, minus
// the keys a case leaves out.
void MakeProgramFolder(const TempDir& program, const std::string& without = "") {
  CopyStagedProgram(program.Path());
  const std::vector<std::pair<std::string, std::string>> settings = {
      {"PRP_NAME", "Ledger & Finch Tax Services"}, {"PRP_CONTACTNAME", "Ann O'Neil"},
      {"PRP_STREET", "200 Bay St."},                {"PRP_CITY", "Toronto"},
      {"PRP_PROV", "ON"},                           {"PRP_POSTAL", "M5J 2J2"},
      {"PRP_COUNTR", "CAN"},                        {"PRP_AREA", "416"},
      {"PRP_TEL", "555-0199"},                      {"PRP_EMAIL", "ann@ledgerfinch.ca"},
      {"PRP_TRANSMITTERNO", "555555"},              {"PRP_TRANSMITTERTYPE", "3"}};
  std::string lines;
  for (const auto& [key, value] : settings)
    if (key != without) lines += key + std::string(20 - key.size(), ' ') + value + "\r\n";
  WriteBytes(program.File("Options.txt"), lines);
}

ProgramRun RunEfile(const TempDir& program, const std::string& type, const std::string& out) {
  return RunProgram({std::string(OSTREL_TOOLS_DIR) + "/efile", program.Path(), kReturn, type, out, "14123107"});
}

TEST(EfileTool, WritesTheFileOfALoadedAndRecalculatedReturn) {
  TempDir program;
  TempDir work;
  MakeProgramFolder(program);
  const std::string out = work.File("t3.xml");
  ProgramRun run = RunEfile(program, "T3", out);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, "XML file has been completed and saved as " + out + "\n");
  EXPECT_EQ(ReadBytes(out), ReadBytes(std::string(OSTREL_FIXTURES_DIR) + "/efile/filing_return_t3.xml"));
  EXPECT_EFILE_SOUND(out);
}

TEST(EfileTool, RefusesAsTheDialogDoesAndWritesNothing) {
  struct Case {
    std::string type;
    std::string missingSetting;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"T5018", "", "There are no T5018 Slips prepared to file."},
      {"T3", "PRP_TRANSMITTERNO", "Transmitter number must be 6 numbers"},
      {"T3", "PRP_CONTACTNAME", "Complete Contact Name information"},
      {"T3", "PRP_TRANSMITTERTYPE", "Transmitter type must be chosen (1 to 4)"},
      {"T4", "", "usage"},
  };
  for (const Case& c : cases) {
    TempDir program;
    TempDir work;
    MakeProgramFolder(program, c.missingSetting);
    const std::string out = work.File("out.xml");
    ProgramRun run = c.type == "T4" ? RunProgram({std::string(OSTREL_TOOLS_DIR) + "/efile", program.Path()})
                                    : RunEfile(program, c.type, out);
    EXPECT_NE(run.exitCode, 0) << c.message;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_FALSE(std::filesystem::exists(out)) << c.message;
  }
}

}  // namespace
