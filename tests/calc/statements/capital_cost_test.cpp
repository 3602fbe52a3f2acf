// The class-rate table and the rule for one class row of a CCA schedule.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/statements/CapitalCost.h"
#include "core/GlobalLists.h"
#include "support/CalcFixture.h"
#include "support/StatementFixture.h"

namespace {

struct RowCase {
  const char* name;
  const char* cls;
  double opening, additions, adjustments, proceeds;
  const char* halfYear;
  const char* terminal;
  const char* rate;
  int days;
  CCAClassRowResult want;  // Ucc, HalfYear, Base, Recapture, TerminalLoss, Cca, Closing
};

const RowCase kRowCases[] = {
    {"half-year rule, full year", "8", 10000, 2000, 0, 0, "h", "", "20", 365, {12000, 1000, 11000, 0, 0, 2200, 9800}},
    // 20 % x 11000 x 182 / 365 = 1096.99
    {"short period prorates", "8", 10000, 2000, 0, 0, "H", "", "20", 182, {12000, 1000, 11000, 0, 0, 1097, 10903}},
    {"a period above a year counts a year", "8", 10000, 2000, 0, 0, "H", "", "20", 400,
     {12000, 1000, 11000, 0, 0, 2200, 9800}},
    // Halves go to the even dollar: 1002.5 -> 1002, 1003.5 -> 1004.
    {"half-year 1002.5 to even", "8", 0, 2005, 0, 0, "H", "", "0", 365, {2005, 1002, 1003, 0, 0, 0, 2005}},
    {"half-year 1003.5 to even", "8", 0, 2007, 0, 0, "H", "", "0", 365, {2007, 1004, 1003, 0, 0, 0, 2007}},
    {"proceeds above additions: no negative adjustment", "8", 5000, 1000, 0, 3000, "H", "", "20", 365,
     {3000, 0, 3000, 0, 0, 600, 2400}},
    {"terminal with a positive base", "8", 3500, 0, 0, 0, "", "t", "20", 365, {3500, 0, 3500, 0, 3500, 0, 0}},
    {"terminal with a negative base is recaptured", "8", 0, 0, 0, 200, "", "T", "20", 365,
     {-200, 0, -200, 200, 0, 0, 0}},
    {"negative base recaptured", "8", 1000, 0, 0, 1500, "", "", "20", 365, {-500, 0, -500, 500, 0, 0, 0}},
    // A car of class 10.1 has no recapture, and no allowance from a negative base.
    {"class 10.1 negative base", "10.1", -500, 0, 0, 0, "", "", "30", 365, {-500, 0, -500, 0, 0, 0, 0}},
    {"class 10.1 disposed of: half a year on the opening", "10.1", 20000, 0, 0, 15000, "", "", "30", 365,
     {0, 0, 0, 0, 0, 3000, 0}},
    // Additions of 30 000 and proceeds of 10 000: the half-year adjustment
    // of 10 000 stays beside the disposal year's allowance.
    {"class 10.1 disposed of keeps its half-year adjustment", "10.1", 20000, 30000, 0, 10000, "H", "", "30", 365,
     {0, 10000, 0, 0, 0, 3000, 0}},
    {"class 13 without a rate takes a fifth", "13", 10000, 0, 0, 0, "", "", "", 365, {10000, 0, 10000, 0, 0, 2000, 8000}},
    {"13 with a blank is not class 13", "13 ", 10000, 0, 0, 0, "", "", "", 365, {10000, 0, 10000, 0, 0, 0, 10000}},
    {"an empty class zeroes everything", "", 10000, 2000, 300, 50, "H", "T", "20", 365, {0, 0, 0, 0, 0, 0, 0}},
};

TEST(CCAClassRow, TableOfCases) {
  for (const RowCase& c : kRowCases) {
    CCAClassRowResult got =
        CalcCCAClassRow(c.cls, c.opening, c.additions, c.adjustments, c.proceeds, c.halfYear, c.terminal, c.rate, c.days);
    SCOPED_TRACE(c.name);
    EXPECT_DOUBLE_EQ(got.Ucc, c.want.Ucc);
    EXPECT_DOUBLE_EQ(got.HalfYear, c.want.HalfYear);
    EXPECT_DOUBLE_EQ(got.Base, c.want.Base);
    EXPECT_DOUBLE_EQ(got.Recapture, c.want.Recapture);
    EXPECT_DOUBLE_EQ(got.TerminalLoss, c.want.TerminalLoss);
    EXPECT_DOUBLE_EQ(got.Cca, c.want.Cca);
    EXPECT_DOUBLE_EQ(got.Closing, c.want.Closing);
  }
}

class CCARatesTest : public CalcTest {
 protected:
  // The table is kept as the shared set-up leaves it, which loads the shipped
  // rates the first time a calculation test runs: kept any earlier, an empty
  // table would be put back, and every later test would claim no allowance.
  void SetUp() override {
    CalcTest::SetUp();
    saved = CCARateTable;
    LoadShippedCCARates();
  }
  void TearDown() override {
    CCARateTable = saved;
    CalcTest::TearDown();
  }
  std::array<CCARateEntry, kCCARateEntries> saved{};
};

TEST_F(CCARatesTest, TheShippedTableHoldsTheYearsClasses) {
  for (auto [cls, rate] : std::vector<std::pair<const char*, const char*>>{{"1", "4"},
                                                                            {"3", "5"},
                                                                            {"6", "10"},
                                                                            {"8", "20"},
                                                                            {"10", "30"},
                                                                            {"10.1", "30"},
                                                                            {"12", "100"},
                                                                            {"43", "30"},
                                                                            {"50", "55"},
                                                                            {"52", "100"},
                                                                            {"13", ""},
                                                                            {"14", ""},
                                                                            {"29", ""},
                                                                            {"99", ""}})
    EXPECT_EQ(CCARateOfClass(cls), rate) << cls;
}

TEST_F(CCARatesTest, ClassesMatchExactlyAndOnlyTheFirstFiftyLinesCount) {
  std::vector<std::string> lines = {"8    20  Machinery", "10.1 30", " 7   15", "13"};
  for (int i = 0; i < 56; ++i) lines.push_back(std::to_string(100 + i) + "  5");
  CCARateTable = ParseCCARateLines(lines);
  EXPECT_EQ(CCARateOfClass("8 "), "20") << "trailing blanks of the class asked are removed";
  EXPECT_EQ(CCARateOfClass(" 8"), "") << "leading ones are not";
  EXPECT_EQ(CCARateOfClass("7"), "15") << "the table's class is trimmed on both sides";
  EXPECT_EQ(CCARateOfClass("13"), "") << "a short line has no rate";
  EXPECT_EQ(CCARateOfClass("145"), "5") << "line 50 is read";
  EXPECT_EQ(CCARateOfClass("146"), "") << "line 51 is not read";
}

}  // namespace
