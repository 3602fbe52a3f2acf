#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "calc/AffectedChains.h"
#include "calc/RecalcOrders.h"
#include "core/GlobalLists.h"
#include "core/Hooks.h"
#include "core/Options.h"
#include "core/ReturnFile.h"
#include "support/CalcFixture.h"

namespace {

// Affected.D lines are read column by column: the changed form in 1-10, the
// targets in 11-19, 21-29, ... 81-89.
std::string AffectedLine(const std::string& form, const std::vector<std::string>& targets) {
  std::string line = form;
  line.resize(10, ' ');
  for (const std::string& target : targets) {
    std::string field = target;
    field.resize(10, ' ');
    line += field;
  }
  return line;
}

class AffectedForms : public CalcTest {
 protected:
  void SetUp() override {
    CalcTest::SetUp();
    saved_ = AffectedList;
    npadc2 = AddCopy("NPADC", 2);
    InitFormPage(ret, npadc2);
    Put("NPADC#2", 6, "10");           // NPADC totals its even lines into 29 and 31
    Put("TESTFRM", 10003, "25");      // TESTFRM totals table 1's amounts into 1
  }
  void TearDown() override {
    AffectedList = saved_;
    CalcTest::TearDown();
  }
  bool NpadcCalculated() { return Get("NPADC#2", 31) == "10.00"; }
  bool TestfrmCalculated() { return Get("TESTFRM", 1) == "25.00"; }

  int npadc2 = 0;
  std::vector<std::string> saved_;
};

TEST_F(AffectedForms, ABareTargetHeldOnlyAsCopiesFollowsTheChangedCopy) {
  AffectedList = {AffectedLine("FLDMEM", {"NPADC"})};
  CalcAffectedForms(ret, "FLDMEM#2");
  EXPECT_TRUE(NpadcCalculated());
}

TEST_F(AffectedForms, ACopyPast999FollowsItsWholeCopyNumber) {
  AddCopy("NPADC", 100);
  int copy = AddCopy("NPADC", 1002);
  InitFormPage(ret, copy);
  Put("NPADC#1002", 6, "10");
  AffectedList = {AffectedLine("FLDMEM", {"NPADC"})};
  CalcAffectedForms(ret, "FLDMEM#1002");
  EXPECT_EQ(Get("NPADC#1002", 31), "10.00");
}

TEST_F(AffectedForms, ABareTargetInTheCatalogueIsCalculatedWhateverCopyChanged) {
  AffectedList = {AffectedLine("FLDMEM", {"TESTFRM"})};
  CalcAffectedForms(ret, "FLDMEM#2");
  EXPECT_TRUE(TestfrmCalculated());
}

TEST_F(AffectedForms, EveryMatchingLineAndFieldIsRunBlanksSkipped) {
  AffectedList = {AffectedLine("STATUS", {"", "TESTFRM"}), AffectedLine("OTHER", {"NPADC#2"}),
                  AffectedLine("STATUS", {"NPADC#2"})};
  CalcAffectedForms(ret, "STATUS");
  EXPECT_TRUE(TestfrmCalculated()) << "a blank field does not end the line";
  EXPECT_TRUE(NpadcCalculated()) << "the second line naming the form counts too";
}

TEST_F(AffectedForms, NamesCompareCaseSensitivelyOnTheirFirstTenCharacters) {
  AffectedList = {AffectedLine("status", {"TESTFRM"})};
  CalcAffectedForms(ret, "STATUS");
  EXPECT_FALSE(TestfrmCalculated());

  AffectedList = {AffectedLine("ABCDEFGHIJ", {"TESTFRM"})};
  CalcAffectedForms(ret, "ABCDEFGHIJKL#1");
  EXPECT_TRUE(TestfrmCalculated());
}

TEST_F(AffectedForms, ColumnsPastEightyNineAreNotRead) {
  std::string line = AffectedLine("STATUS", {"", "", "", "", "", "", "", ""});
  line += "TESTFRM";
  AffectedList = {line};
  CalcAffectedForms(ret, "STATUS");
  EXPECT_FALSE(TestfrmCalculated());
}

TEST_F(AffectedForms, TheShippedListNamesOnlyFormsTheCatalogueKnows) {
  for (const std::string& line : AffectedList) {
    std::string name = AllTrim(line.substr(0, 10));
    EXPECT_FALSE(FormNumbersNamed(name).empty()) << "Affected.D names " << name;
  }
}

class RecalcOrders : public CalcTest {
 protected:
  void SetUp() override {
    CalcTest::SetUp();
    OptionValues.Prp_Name = "Lakeshore Accounting";
  }
};

TEST_F(RecalcOrders, AReturnWithoutANameSkipsTheT3OrderButCountsAsCalculated) {
  RecalcReturn(ret);
  EXPECT_TRUE(RetData(ret)->Recalced);
  EXPECT_EQ(Get("T3", 14), "");
  EXPECT_EQ(Get("STATUS", 15), "");
}

TEST_F(RecalcOrders, ANamedReturnRunsTheT3OrderThroughToStatus) {
  Put("T3", 1, "Maple Family Trust");
  RecalcReturn(ret);
  EXPECT_TRUE(RetData(ret)->Recalced);
  EXPECT_EQ(Get("T3", 14), "2014-01-01");
  EXPECT_EQ(Get("T3", 17), "2014-12-31");
  EXPECT_EQ(Get("STATUS", 15), "Lakeshore Accounting");
  EXPECT_EQ(RetData(ret)->TaxYearIdx, 0);
}

// Two open returns of different tax years are each calculated on their own
// year, whichever was recalculated last: also a schedule calculated alone
// afterwards, as an edit in its window runs it.
TEST_F(RecalcOrders, TwoReturnsOfDifferentYearsAreEachCalculatedOnTheirOwnYear) {
  const int later = OpenAnotherReturn();
  for (int r : {ret, later}) {
    Put(r, "T3", 1, "Maple Family Trust");
    Put(r, "T3", 114, "60000");
  }
  Put(later, "T3", 14, "2014-07-01");
  Put(later, "T3", 17, "2015-06-30");

  for (auto [first, second] : {std::pair{ret, later}, std::pair{later, ret}}) {
    SCOPED_TRACE(first == ret ? "2014 return first" : "2015 return first");
    RecalcReturn(first);
    RecalcReturn(second);
    EXPECT_EQ(RetData(ret)->TaxYearIdx, 0);
    EXPECT_EQ(RetData(later)->TaxYearIdx, 1);
    // A later year is taxed on the 2014 figures: 6 593 + 22 % of (60 000 - 43 953).
    EXPECT_EQ(Get(ret, "S11", 112), "10123.34");
    EXPECT_EQ(Get(later, "S11", 112), "10123.34");
    // Schedule 9 copies line 130 to line 133 for the 2014 figures only.
    for (int r : {first, second}) {
      Put(r, "S9", 133, "12.34");
      CalcForm(r, "S9");
    }
    EXPECT_EQ(Get(ret, "S9", 133), "");
    EXPECT_EQ(Get(later, "S9", 133), "12.34");
  }
}

TEST_F(RecalcOrders, AnInterVivosTrustLosesItsTestamentaryBoxes) {
  Put("T3", 1, "Maple Family Trust");
  Put("T3", 23, "X");
  Put("T3", 31, "X");  // an inter vivos box: the last ticked box decides
  RecalcReturn(ret);
  EXPECT_EQ(Get("T3", 23), "");
  EXPECT_EQ(Get("T3", 31), "X");
}

TEST_F(RecalcOrders, OneRecalculationLeavesTheReturnSettled) {
  Put("T3", 1, "Maple Family Trust");
  Put("T3", 2, "T12345678");
  Put("T3", 114, "1500");
  RecalcReturn(ret);
  std::string once = BuildReturnFileBytes(ret);
  RecalcReturn(ret);
  EXPECT_EQ(BuildReturnFileBytes(ret), once);
  EXPECT_TRUE(prompter.shown.empty()) << prompter.shown.front();
}

// The partnership return counts its partners among the forms in use, and the
// recalculation leaves the flags of what its order filled as the presence
// rules give them: a partner page typed on and emptied again (the window
// marks a form in use on any change) is no partner once the return is
// recalculated, and a second recalculation changes nothing.
TEST_F(RecalcOrders, APartnershipReturnSettlesOnThePartnersItKeeps) {
  struct Case {
    const char* partner;  // PS50#1 element 11, the partner's name, as left by the preparer
    const char* slips;    // T5013FIN 45, the number of slips prepared
  };
  for (const Case& c : {Case{"Dana Partner", "1"}, Case{"", "0"}}) {
    SCOPED_TRACE(*c.partner ? "a partner named" : "a partner page emptied");
    ResetModel(ShippedCatalog());
    ret = OpenReturnSlot();
    Put("T5013FIN", 1, "123456789RZ0001");
    Put("PS50#1", 11, "Dana Partner");
    Put("PS50#1", 11, c.partner);
    for (const char* key : {"T5013FIN", "PS50#1"}) RetData(ret)->FormPresent[static_cast<std::size_t>(GetFormNo(key))] = true;
    RecalcReturn(ret);
    EXPECT_EQ(Get("T5013FIN", 45), c.slips);
    const std::string once = BuildReturnFileBytes(ret);
    RecalcReturn(ret);
    EXPECT_EQ(BuildReturnFileBytes(ret), once) << "a second recalculation changed the return";
    EXPECT_TRUE(LastRecalcErrors().empty()) << LastRecalcErrors().front();
  }
}

// An order whose figures still change after its last pass is named among the
// recalculation's errors instead of being taken as settled. The sequence
// below counts down T3 line 2 and writes line 1 from it: only the pass after
// the count reaches 0 changes nothing.
int passesRun = 0;
void CountDownPass(int ret) {
  ++passesRun;
  const int t3 = GetFormNo("T3");
  const int left = std::atoi(FetchElmFNo(ret, t3, 2).c_str());
  if (left <= 0) return;
  StoreElmFNo(ret, t3, 2, std::to_string(left - 1));
  StoreElmFNo(ret, t3, 1, "Pass " + std::to_string(left));
}

// A pass that empties a line and fills it again as it was changes nothing.
void RefillPass(int ret) {
  ++passesRun;
  const int t3 = GetFormNo("T3");
  const std::string name = FetchElmFNo(ret, t3, 1);
  ClearElmRange(ret, t3, 1, 1);
  StoreElmFNo(ret, t3, 1, "");
  StoreElmFNo(ret, t3, 1, name);
}

TEST_F(RecalcOrders, AnOrderStillChangingAfterItsLastPassIsNamed) {
  const std::string unsettled =
      "T3 order: the figures were still changing after 4 passes; recalculate and check them";
  struct Case {
    int changes;
    int passes;
    bool settles;
  };
  for (const Case& c : {Case{0, 1, true}, Case{1, 2, true}, Case{kMaxSettlePasses - 1, kMaxSettlePasses, true},
                        Case{kMaxSettlePasses, kMaxSettlePasses, false}, Case{1000, kMaxSettlePasses, false}}) {
    SCOPED_TRACE(c.changes);
    RecalcReturn(ret);  // empties the last recalculation's errors
    StoreElmFNo(ret, GetFormNo("T3"), 2, std::to_string(c.changes));
    passesRun = 0;
    RunUntilSettled(ret, "T3 order", CountDownPass);
    EXPECT_EQ(passesRun, c.passes);
    if (c.settles) EXPECT_TRUE(LastRecalcErrors().empty()) << LastRecalcErrors().front();
    else EXPECT_EQ(LastRecalcErrors(), std::vector<std::string>{unsettled});
  }
  SCOPED_TRACE("a line emptied and filled again");
  StoreElmFNo(ret, GetFormNo("T3"), 2, "");
  RecalcReturn(ret);
  passesRun = 0;
  RunUntilSettled(ret, "T3 order", RefillPass);
  EXPECT_EQ(passesRun, 1);
  EXPECT_TRUE(LastRecalcErrors().empty()) << LastRecalcErrors().front();
}

// A pass that reads only what it wrote itself leaves the return settled
// whatever it changed: another pass would read and write the same.
void WriteThenReadPass(int ret) {
  ++passesRun;
  const int t3 = GetFormNo("T3");
  StoreElmFNo(ret, t3, 2, "7");
  StoreElmFNo(ret, t3, 1, "Count " + FetchElmFNo(ret, t3, 2));
}

TEST_F(RecalcOrders, APassThatReadsOnlyWhatItWroteIsNotRunAgain) {
  RecalcReturn(ret);
  StoreElmFNo(ret, GetFormNo("T3"), 2, "3");
  passesRun = 0;
  RunUntilSettled(ret, "T3 order", WriteThenReadPass);
  EXPECT_EQ(passesRun, 1);
  EXPECT_EQ(Get("T3", 1), "Count 7");
  EXPECT_TRUE(LastRecalcErrors().empty()) << LastRecalcErrors().front();
}

// The edits a preparer makes all day on a trust that allocates its income to
// its beneficiaries: the whole order takes each in one pass (its calculations
// run after what they read), and the return it leaves is settled.
TEST_F(RecalcOrders, AnEditOfAnAmountIsTakenInOnePass) {
  Put("T3", 1, "Maple Family Trust");
  Put("T3", 2, "T12345678");
  Put("T3", 23, "X");
  Put("S8", 10, "12000");  // other investment income
  Put("S1", 4, "5000");    // shares sold: proceeds and cost
  Put("S1", 5, "1000");
  for (int copy = 1; copy <= 5; ++copy)
    BeneficiarySlip(copy, {{46, std::to_string(100000000 + copy)}, {26, "Beneficiary " + std::to_string(copy)}, {41, "Y"}});
  for (const char* key : {"T3", "S8", "S1"}) RetData(ret)->FormPresent[static_cast<std::size_t>(GetFormNo(key))] = true;
  RecalcReturn(ret);
  ASSERT_TRUE(LastRecalcErrors().empty()) << LastRecalcErrors().front();
  struct Edit {
    const char* key;
    int element;
    const char* value;
  };
  for (const Edit& edit : {Edit{"S8", 10, "12001.00"}, Edit{"S8", 10, "30000.00"}, Edit{"S1", 4, "7000.00"},
                           Edit{"S1", 5, "1500.00"}, Edit{"S8", 10, "12000.00"}}) {
    SCOPED_TRACE(std::string(edit.key) + " " + std::to_string(edit.element) + " " + edit.value);
    const std::string before = BuildReturnFileBytes(ret);
    Put(edit.key, edit.element, edit.value);
    RecalcAfterChange(ret, edit.key, true);
    EXPECT_EQ(LastRecalcPasses(), 1);
    const std::string edited = BuildReturnFileBytes(ret);
    EXPECT_NE(edited, before) << "the edit changed nothing";
    RecalcReturn(ret);
    EXPECT_EQ(BuildReturnFileBytes(ret), edited) << "a further recalculation changed the return";
    EXPECT_TRUE(LastRecalcErrors().empty()) << LastRecalcErrors().front();
  }
}

TEST_F(RecalcOrders, LoadingAReturnFileRecalculatesIt) {
  std::string saved = ProgramDir;
  ProgramDir = OSTREL_FIXTURES_DIR;
  ASSERT_EQ(LoadReturnFile(ret, OSTREL_FIXTURES_DIR, "small_return.t14"), 0);
  ProgramDir = saved;
  EXPECT_TRUE(RetData(ret)->Recalced);
  EXPECT_EQ(Get("T3", 14), "") << "one date entered: the other stays empty";
  EXPECT_EQ(Get("T3", 15), "X");
  EXPECT_EQ(RetData(ret)->TaxYear, "2014");
}

}  // namespace
