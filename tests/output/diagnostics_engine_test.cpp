// The audit's line layout, its counts and the run around the checks.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/DiagLines.h"
#include "core/Hooks.h"
#include "core/Overrides.h"
#include "output/Diagnostics.h"
#include "support/CalcFixture.h"

namespace {

std::string Blanks(std::size_t n) { return std::string(n, ' '); }

class DiagnosticEngineTest : public CalcTest {
 protected:
  void SetUp() override {
    CalcTest::SetUp();
    DiagCount = MandatoryCount = ErrorCount = 0;
    // The partnership return is not in the shipped catalogue yet; it holds the
    // one mandatory check.
    std::vector<FormCatEntry> rows(FormCatalog.begin(), FormCatalog.end());
    int number = 700;  // room above for the copies a test adds
    while (FindFormEntry(number) != nullptr) --number;
    rows.push_back(CatalogRow(number, "T5013FIN"));
    SetFormCatalog(std::move(rows));
  }
  void TearDown() override {
    DiagCount = MandatoryCount = ErrorCount = 0;
    CalcTest::TearDown();
  }
  const std::vector<std::string>& Lines(int r) const { return RetData(r)->DiagnosticsList; }
  // A partnership year the program cannot prepare: one mandatory line.
  void MakeMandatory(int r) {
    Put(r, "T5013FIN", 39, "2016-03-31");
    RetData(r)->FormPresent[GetFormNo("T5013FIN")] = true;
  }
};

TEST_F(DiagnosticEngineTest, LineLayout) {
  const std::string sixty = "M-YearEnd Date entered not supported by this program version";
  ASSERT_EQ(sixty.size(), 60u);
  struct Case {
    std::string message, key;
    int element;
    std::string line;
  };
  const Case cases[] = {
      {"E-T3 Name is missing", "T3", 1, "E-T3 Name is missing" + Blanks(40) + "T3" + Blanks(8) + "1" + Blanks(3)},
      // no blank between a full message and the key
      {sixty, "T5013FIN", 39, sixty + "T5013FIN  39  "},
      {"W-x", "S9", 123, "W-x" + Blanks(57) + "S9" + Blanks(8) + "123 "},
      {"  E-trimmed  ", "T3", 5, "E-trimmed" + Blanks(51) + "T3" + Blanks(8) + "5   "},
      // keys and elements wider than their columns are written whole
      {"E-T3Income-Complete Country/Currency section", "T3INCOME#12", 5,
       "E-T3Income-Complete Country/Currency section" + Blanks(16) + "T3INCOME#12" + "5   "},
      {"R-RvMark T3", "T3", 10001, "R-RvMark T3" + Blanks(49) + "T3" + Blanks(8) + "10001"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DiagnosticLine(c.message, c.key, c.element), c.line) << c.message;
    AddDiagnostic(ret, c.key, c.element, c.message);
    EXPECT_EQ(Lines(ret).back(), c.line);
  }
  // The copy-12 line is 75 long and its element starts in column 72.
  const std::string& copy12 = Lines(ret)[4];
  EXPECT_EQ(copy12.size(), 75u);
  EXPECT_EQ(copy12.substr(71), "5   ");
  // A line is never longer than 255.
  EXPECT_EQ(DiagnosticLine("N-Note " + std::string(300, 'x'), "FLDMEM#1", 17).size(), 255u);
}

TEST_F(DiagnosticEngineTest, AddDiagnosticCountsByTheFirstCharacter) {
  for (const char* message : {"M-m", "E-e", "W-w", "R-r", "D-d", "N-n", "e-lower case is no error", ""})
    AddDiagnostic(ret, "T3", 1, message);
  EXPECT_EQ(DiagCount, 8);
  EXPECT_EQ(MandatoryCount, 1);
  EXPECT_EQ(ErrorCount, 1);
  EXPECT_EQ(Lines(ret).size(), 8u);
  EXPECT_EQ(RetData(ret)->MandatoryCount, 1);
  EXPECT_EQ(ReturnErrorCount(ret), 1);

  // A return that is not open gets nothing and counts nothing.
  AddDiagnostic(ret + 3, "T3", 1, "E-nowhere");
  EXPECT_EQ(DiagCount, 8);
  EXPECT_EQ(ErrorCount, 1);
}

TEST_F(DiagnosticEngineTest, ARunWithNoFindingsEmptiesTheList) {
  RetData(ret)->DiagnosticsList = {"E-left over from an earlier run"};
  DiagCount = MandatoryCount = ErrorCount = 7;
  RetData(ret)->MandatoryCount = 3;
  EXPECT_EQ(CountErrors(ret), 0);
  EXPECT_TRUE(Lines(ret).empty());
  EXPECT_EQ(DiagCount, 0);
  EXPECT_EQ(MandatoryCount, 0);
  EXPECT_EQ(ErrorCount, 0);
  EXPECT_EQ(ReturnMandatoryCount(ret), 0);
}

TEST_F(DiagnosticEngineTest, ARunReplacesTheListAndCountsIt) {
  Put("T3", 1, "Doe Family Trust");
  MakeMandatory(ret);
  int first = CountErrors(ret);
  ASSERT_GT(first, 1);
  std::vector<std::string> lines = Lines(ret);
  EXPECT_EQ(CountErrors(ret), first);
  EXPECT_EQ(Lines(ret), lines);
  EXPECT_EQ(DiagCount, first);
  EXPECT_EQ(MandatoryCount, 1);
  EXPECT_EQ(ErrorCount, ReturnErrorCount(ret));
  EXPECT_GT(ErrorCount, 0);
}

TEST_F(DiagnosticEngineTest, NoRunWithoutAnOpenReturn) {
  Put("T3", 1, "Doe Family Trust");
  int lines = CountErrors(ret);
  ASSERT_GT(lines, 0);
  const std::vector<std::string> before = Lines(ret);
  const int counts[] = {DiagCount, MandatoryCount, ErrorCount};
  // Return 0 and a number that is not open leave everything as it was.
  for (int r : {0, ret + 4, -1}) {
    EXPECT_EQ(CountErrors(r), 0) << r;
    EXPECT_EQ(Lines(ret), before);
    EXPECT_EQ(DiagCount, counts[0]);
    EXPECT_EQ(MandatoryCount, counts[1]);
    EXPECT_EQ(ErrorCount, counts[2]);
  }
  ReleaseReturnSlot(ret);
  ASSERT_EQ(OpenReturnCount, 0);
  EXPECT_EQ(CountErrors(ret), 0);
  EXPECT_EQ(DiagCount, counts[0]);
}

TEST_F(DiagnosticEngineTest, MarksTapesAndNotesNeverBlock) {
  SetReviewMark(ret, GetFormNo("T3"), 101);
  Put("FLDMEM#1", 17, "T3");
  Put("FLDMEM#1", 1, "Ask about the dividends");
  RetData(ret)->FormPresent[GetFormNo("FLDMEM#1")] = true;
  EXPECT_EQ(CountErrors(ret), 2);
  EXPECT_EQ(MandatoryCount, 0);
  EXPECT_EQ(ErrorCount, 0);
  EXPECT_EQ(ReturnMandatoryCount(ret), 0);
  EXPECT_EQ(ReturnErrorCount(ret), 0);
}

// The counts of the last run are global; a close reads its own return's.
TEST_F(DiagnosticEngineTest, EachReturnKeepsItsOwnCounts) {
  int other = OpenAnotherReturn();
  MakeMandatory(ret);
  Put(ret, "T3", 2, "T12345678");  // an account without a name: errors
  EXPECT_GT(CountErrors(ret), 0);
  EXPECT_EQ(MandatoryCount, 1);
  const int errors = ErrorCount;
  EXPECT_GT(errors, 0);
  EXPECT_EQ(CountErrors(other), 0);
  EXPECT_EQ(MandatoryCount, 0);
  EXPECT_EQ(ErrorCount, 0);
  EXPECT_EQ(ReturnMandatoryCount(ret), 1);
  EXPECT_EQ(ReturnErrorCount(ret), errors);
  EXPECT_EQ(ReturnMandatoryCount(other), 0);
  EXPECT_EQ(ReturnErrorCount(other), 0);

  // Closing the return with the mandatory line refuses to save it, although
  // the last run (on the other return) found none.
  RetData(ret)->Modified = true;
  RetData(ret)->Recalced = true;
  prompter.answers.push_back(PromptAnswer::Yes);
  EXPECT_FALSE(CloseReturn(ret));
  EXPECT_TRUE(IsRetNoOpen(ret));
  EXPECT_EQ(prompter.shown.back(), "Mandatory items must be cleared before saving the return");

  // And the other way round: the mandatory run last does not stop a clean return.
  EXPECT_GT(CountErrors(ret), 0);
  RetData(other)->Modified = true;
  RetData(other)->Recalced = true;
  bool askedToSave = false;
  ShellHooks.ShowSaveAsDialog = [&](int r) {
    askedToSave = r == other;
    return true;
  };
  prompter.answers.push_back(PromptAnswer::Yes);
  EXPECT_TRUE(CloseReturn(other));
  EXPECT_TRUE(askedToSave);
}

// The form engine and the audit panel read back what the audit wrote.
TEST_F(DiagnosticEngineTest, ReadersFindLongKeysAndTableCells) {
  AddCopy("T3INCOME", 12);
  Put("T3", 1, "Doe Family Trust");
  Put("T3INCOME#12", 9, "250");
  SetReviewMark(ret, GetFormNo("T3"), 30025);
  SetReviewMark(ret, GetFormNo("T3INCOME#12"), 10001);
  CountErrors(ret);

  GetFormDiagnostics(ret, "T3INCOME#12");
  ASSERT_EQ(CellDiagList.size(), 2u);
  EXPECT_EQ(CellDiagList[0], "5   " + PadTrim("E-T3Income-Complete Country/Currency section", 60));
  EXPECT_EQ(CellDiagList[1], "10001 " + PadTrim("R-RvMark T3INCOME#12", 60));
  EXPECT_EQ(FindCellDiagnostic("10001", CellDiagList), 1);

  GetFormDiagnostics(ret, "T3");
  EXPECT_EQ(FindCellDiagnostic("30025", CellDiagList), static_cast<int>(CellDiagList.size()) - 1);
  for (const std::string& line : Lines(ret)) {
    DiagLineParts parts = SplitDiagLine(line);
    EXPECT_GT(GetFormNo(parts.FormKey), 0) << line;
    EXPECT_EQ(DiagnosticLine(parts.Message, parts.FormKey, std::stoi(parts.Element)), line);
  }
}

TEST_F(DiagnosticEngineTest, TheHookRunsTheAudit) {
  EXPECT_FALSE(ReviewHooks.CountErrors);
  InstallReviewHooks();
  ASSERT_TRUE(ReviewHooks.CountErrors);
  Put("T3", 2, "T12345678");
  int lines = ReviewHooks.CountErrors(ret);
  EXPECT_EQ(lines, static_cast<int>(Lines(ret).size()));
  EXPECT_EQ(Lines(ret)[2], DiagnosticLine("E-T3 Name is missing", "T3", 1));
}

}  // namespace
