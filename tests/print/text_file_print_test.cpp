// Text files printed as listing pages, read back from the PDF: the header on
// every page with its page number, 56 lines a page, an empty file one page.
#include <gtest/gtest.h>

#include <QPdfWriter>
#include <string>
#include <vector>

#include "print/TextFilePrint.h"
#include "print/PrintDocument.h"
#include "platform/FileSys.h"
#include "platform/TextFile.h"
#include "support/PdfRead.h"
#include "support/TempDir.h"

namespace {

class TextFilePrint : public ::testing::Test {
 protected:
  // The file of the lines printed to a PDF; the PDF's path.
  std::string Print(const std::vector<std::string>& lines) {
    WriteTextLines(work_.File("fees.txt"), lines);
    std::string path = work_.File("fees.pdf");
    QPdfWriter pdf(QString::fromStdString(path));
    pdf.setPageSize(QPageSize(QPageSize::Letter));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    pdf.setResolution(300);
    PrintDocument doc(pdf);
    EXPECT_TRUE(PrintTextFile(work_.File("fees.txt"), "FEE SCHEDULE", "SUBTITLE-LINE", std::string(20, '='), doc));
    doc.End();
    return path;
  }
  TempDir work_;
};

TEST_F(TextFilePrint, FiftySixLinesAPageUnderTheHeaderOfEachPage) {
  std::vector<std::string> lines;
  for (int i = 1; i <= 100; ++i) lines.push_back("LINE" + std::to_string(i) + "X");
  const std::string pdf = Print(lines);
  ASSERT_EQ(PdfPageCount(pdf), 2);
  const std::string first = PdfPageText(pdf, 1), second = PdfPageText(pdf, 2);
  EXPECT_NE(first.find("FEE SCHEDULE Page: 1"), std::string::npos) << first;
  EXPECT_NE(second.find("FEE SCHEDULE Page: 2"), std::string::npos) << second;
  for (const std::string& page : {first, second}) {
    EXPECT_NE(page.find("SUBTITLE-LINE"), std::string::npos);
    EXPECT_NE(page.find("===================="), std::string::npos);
  }
  EXPECT_NE(first.find("LINE56X"), std::string::npos);
  EXPECT_EQ(first.find("LINE57X"), std::string::npos);
  EXPECT_NE(second.find("LINE57X"), std::string::npos);
  EXPECT_NE(second.find("LINE100X"), std::string::npos);
  EXPECT_LT(first.find("SUBTITLE-LINE"), first.find("LINE1X"));
}

TEST_F(TextFilePrint, AnEmptyFilePrintsItsHeaderAndAMissingOneNothing) {
  const std::string pdf = Print({});
  ASSERT_EQ(PdfPageCount(pdf), 1);
  EXPECT_NE(PdfPageText(pdf, 1).find("FEE SCHEDULE Page: 1"), std::string::npos);

  QPdfWriter missing(QString::fromStdString(work_.File("missing.pdf")));
  PrintDocument doc(missing);
  EXPECT_THROW(PrintTextFile(work_.File("none.txt"), "T", "S", "H", doc), FileError);
  EXPECT_EQ(doc.PagesBegun(), 0);
}

}  // namespace
