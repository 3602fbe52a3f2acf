// printpdf --set: a return printed by a print set as the Print menu prints it,
// in print sequence, each form its copies times, the return file untouched.
#include <gtest/gtest.h>

#include <QProcess>
#include <filesystem>

#include "support/PdfRead.h"
#include "support/TempDir.h"
#include "support/TestFolders.h"

namespace {

struct ToolRun {
  int exitCode;
  std::string error;
};

ToolRun PrintPdf(const std::string& programDir, const std::string& input, const std::string& out,
                 const QStringList& rest) {
  QProcess tool;
  tool.start(QStringLiteral(OSTREL_TOOLS_DIR "/printpdf"),
             QStringList{QString::fromStdString(programDir), QString::fromStdString(input),
                         QString::fromStdString(out)} + rest);
  EXPECT_TRUE(tool.waitForFinished(120000));
  return {tool.exitCode(), tool.readAllStandardError().toStdString()};
}

TEST(PrintPdfSet, PrintsTheSetsFormsInSequenceWithTheirCopiesAndRecordsNothing) {
  namespace fs = std::filesystem;
  TempDir program, work;
  CopyStagedProgram(program.Path());
  WriteBytes(program.File("Oth1Set.d"), "2S8\r\n1T3\r\n9T1135\r\n");  // T1135 holds no data here
  const std::string input = work.File("trust.t14");
  fs::copy_file(OSTREL_FIXTURES_DIR "/returns/eligible_dividends.t14", input);
  const std::string before = ReadBytes(input);

  const std::string t3 = work.File("t3.pdf"), s8 = work.File("s8.pdf"), set = work.File("set.pdf");
  ASSERT_EQ(PrintPdf(program.Path(), input, t3, {"T3"}).exitCode, 0);
  ASSERT_EQ(PrintPdf(program.Path(), input, s8, {"S8"}).exitCode, 0);
  const ToolRun run = PrintPdf(program.Path(), input, set, {"--set", "Oth1Set.d", "--type", "T3"});
  ASSERT_EQ(run.exitCode, 0) << run.error;

  EXPECT_EQ(PdfPageCount(set), PdfPageCount(t3) + 2 * PdfPageCount(s8));
  const std::string text = PdfPageText(set);
  EXPECT_LT(text.find("10,000.00"), text.find("Schedule 8")) << "T3 before S8, as their print sequence";
  EXPECT_EQ(ReadBytes(input), before) << "the tool records no print";

  struct Bad {
    QStringList args;
    const char* says;
  };
  const Bad bad[] = {
      {{"--set", "Nope.d", "--type", "T3"}, "does not exist"},
      {{"--set", "Oth1Set.d", "--type", "PA"}, "has no forms for printing"},
      {{"--set", "Oth1Set.d"}, "usage"},
  };
  for (const Bad& b : bad) {
    const ToolRun r = PrintPdf(program.Path(), input, set, b.args);
    EXPECT_EQ(r.exitCode, 1) << b.says << r.error;
    EXPECT_NE(r.error.find(b.says), std::string::npos) << r.error;
  }
}

}  // namespace
