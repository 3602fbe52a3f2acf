// printpdf --set: a return printed by a print set as the Print menu prints it,
// in print sequence, each form its copies times, the return file untouched;
// the Client set with its covering letter on top, as a preparer mails it.
#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <algorithm>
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

// The whole return of an estate printed by the Client set: the covering
// letter on top, on one sheet of its own, merged as a preparer would mail it.
TEST(PrintPdfSet, TheClientSetPutsTheMergedCoveringLetterOnTop) {
  TempDir program, work;
  CopyStagedProgram(program.Path());
  // The practice and the preparer, as the options dialog writes them.
  WriteBytes(program.File("Options.txt"),
             "PRP_NAME            Harbour Lane Tax Services\r\n"
             "PRP_CONTACTNAME     Anna Kowalski\r\n"
             "PRP_STREET          12 Front Street West\r\n"
             "PRP_CITY            Toronto\r\n"
             "PRP_PROV            ON\r\n"
             "PRP_POSTAL          M5J 2N1\r\n"
             "PRP_AREA            416\r\n"
             "PRP_TEL             555-0123\r\n"
             "USEPROPERNAME       X\r\n");
  // The trust, its trustee and address as the jacket stores them.
  std::string trust = ReadBytes(OSTREL_FIXTURES_DIR "/returns/whole_print_return.t14");
  const std::string name = "D\x7f" "1\x7f" "Linden Family Trust\x7f\r\n";
  ASSERT_NE(trust.find(name), std::string::npos);
  trust.replace(trust.find(name), name.size(),
                "D\x7f" "1\x7f" "ESTATE OF THE LATE JEAN-PIERRE O'NEIL\x7f\r\n"
                "D\x7f" "3\x7f" "MARIE O'NEIL\x7f\r\n"
                "D\x7f" "4\x7f" "200 BAY STREET\x7f\r\n"
                "D\x7f" "7\x7f" "TORONTO\x7f\r\n"
                "D\x7f" "8\x7f" "M5H 2N2\x7f\r\n");
  const std::string input = work.File("estate.t14");
  WriteBytes(input, trust);

  const std::string pdf = work.File("client.pdf");
  const ToolRun run = PrintPdf(program.Path(), input, pdf, {"--set", "ClintSet.d", "--type", "T3"});
  ASSERT_EQ(run.exitCode, 0) << run.error;
  const std::string letter = PdfPageText(pdf, 1);
  for (const char* line : {"Harbour Lane Tax Services", "12 Front Street West, Toronto ON M5J 2N1",
                           "Telephone 416 555-0123", "Marie O'Neil", "Estate Of The Late Jean-Pierre O'Neil",
                           "200 Bay Street", "Toronto ON M5H 2N2", "Dear Marie O'Neil,", "Anna Kowalski"})
    EXPECT_NE(letter.find(line), std::string::npos) << line << " is not in the letter:\n" << letter;
  EXPECT_EQ(letter.find('\\'), std::string::npos) << "a keyword left unmerged:\n" << letter;
  EXPECT_EQ(letter.find("Cover letter"), std::string::npos) << "the page's title printed above the letter";
  EXPECT_LT(letter.find("Harbour Lane Tax Services"), letter.find("Dear")) << "the letterhead heads the letter";
  EXPECT_GT(letter.rfind("Anna Kowalski"), letter.find("Yours truly")) << "signed by the preparer";
  // The letter's lines print without the rules of the page's cells: the
  // sheet is white below its last line.
  double lastLine = 0;
  for (const PdfWord& w : PdfWords(pdf))
    if (w.page == 0) lastLine = std::max(lastLine, w.yMax);
  RunPdfReader(QStringLiteral("pdftoppm"), {"-r", "72", "-gray", "-png", "-f", "1", "-l", "1", "-singlefile",
                                            QString::fromStdString(pdf), QString::fromStdString(work.File("letter"))});
  const QImage sheet(QString::fromStdString(work.File("letter.png")));
  ASSERT_FALSE(sheet.isNull());
  int dark = 0;
  for (int y = static_cast<int>(lastLine) + 4; y < sheet.height(); ++y)
    for (int x = 0; x < sheet.width(); ++x) dark += qGray(sheet.pixel(x, y)) < 128 ? 1 : 0;
  EXPECT_EQ(dark, 0) << "rules printed under the letter's empty lines";
  // The letter's lines all fit its first sheet: the return follows at once.
  EXPECT_NE(PdfPageText(pdf, 2).find("T3 Trust Income Tax and Information Return"), std::string::npos)
      << PdfPageText(pdf, 2);
}

}  // namespace
