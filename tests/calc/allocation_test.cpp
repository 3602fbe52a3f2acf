#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "calc/CalcFrame.h"
#include "calc/Allocation.h"
#include "calc/IncomeSlips.h"
#include "support/CalcFixture.h"

namespace {

class AllocationTest : public StrictCalcTest {
 protected:

  // The forms filled are given a catalogue row when this build does not ship them.
  void PutAll(const std::string& key, const Cells& cells) {
    ProvideForms({FormBaseName(key)});
    CalcTest::PutAll(key, cells);
  }
  void SetTotal(int position, double value) { RetData(ret)->CalcTotals.IncomeSlipTotals[position] = value; }
  WatchedFigures<70>::Figure Alloc(int position) { return RetData(ret)->CalcTotals.AllocTotals[position]; }
};

using AllocationAvailable = AllocationTest;

// A small trust whose every source is filled, checked to the cent.
TEST_F(AllocationAvailable, SmallAllocationToTheCent) {
  PutAll("T3", {{101, "1000"}, {140, "200"}, {77, "300"}, {103, "1500"}, {126, "5000"}, {116, "300"}});
  SetTotal(IncomeSlipFtcPos(kT3Income8Ftc, 1), 120.50);
  SetTotal(IncomeSlipFtcPos(kT5013Inc6Ftc, 2), 79.50);
  SetTotal(IncomeSlipFtcPos(kT3Income14Ftc, 3), 30);
  SetTotal(IncomeSlipFtcPos(kT5013Inc67Ftc, 1), 5);
  PutAll("S8", {{5, "80"}});
  PutAll("S7", {{22, "10"}, {23, "20"}});
  PutAll("S1", {{118, "400"}, {112, "100"}, {119, "60"}, {126, "40"}, {114, "300"}, {106, "200"}});
  PutAll("S3", {{46, "1234.56"}});
  PutAll("S10", {{20, "15"}});
  PutAll("T2038", {{3, "100"}, {7, "25"}, {142, "-5"}});
  PutAll("FINVSTM", {{94, "7"}, {95, "8"}, {96, "9"}});
  // Deducted, designated and typed amounts.
  PutAll("AVLBLE", {{2, "100.25"}, {57, "50"}, {59, "100"}, {20, "10.10"}, {27, "12.34"}, {38, "99"}, {53, "20"}});
  RetData(ret)->TrustType = 0;

  CalcForm(ret, "AVLBLE");

  ExpectAll("AVLBLE", {{1, "1000.00"},  {3, "849.75"},  {4, ""},         {6, ""},         {7, "500.00"},
                       {9, "400.00"},   {10, "200.00"}, {12, "200.00"},  {13, "80.00"},   {15, "80.00"},
                       {16, "1920.00"}, {18, "1920.00"}, {19, "1000.00"}, {21, "989.90"},
                       {45, "4700.00"}, {46, "110.35"}, {47, "4439.65"}, {64, "150.00"},
                       {31, "250.00"},  {43, "50.00"},  {22, "1234.56"}, {23, "10.00"},  {24, "472.00"},
                       {25, "35.00"},   {26, "24.00"},  {37, "20.00"},   {38, ""},        {33, "15.00"},
                       {34, "52.00"},   {35, "125.00"}, {36, ""},        {29, "1366.06"}, {30, "205.18"},
                       {65, "300.00"},  {49, "849.75"}, {51, "150.00"},  {44, "100.00"}});

  const std::vector<std::pair<int, double>> published = {
      {19, 50},        {20, 250},        {21, 849.75},   {22, 0},       {23, 400},      {24, 200},
      {25, 80},        {26, 1920},       {30, 1234.56},  {31, 10},      {32, 472},      {33, 35},
      {34, 24},        {35, 12.34},      {36, 250},      {37, 0},       {38, 15},       {39, 51.999768},
      {40, 125},       {41, 0},          {42, 0},        {45, 0},       {46, 20},       {47, 0},
      {48, 0},         {49, 989.90},     {50, 1366.062}, {51, 205.179780276}, {52, 300},  {53, 0},
      {56, 50},        {57, 100},        {58, 20},       {59, 0},       {60, 849.75},   {61, 0},
      {62, 0},         {63, 740.736},    {64, 0},        {65, 0},       {66, 98.7648},  {67, 0},
      {68, 1366.062},  {69, 205.179780276}};
  for (const auto& [position, value] : published) EXPECT_NEAR(Alloc(position), value, 1e-6) << "position " << position;
}

// With "Y" on line 48 the amounts that go with the income are the preparer's,
// kept as typed and still published; the income rows are always worked out.
TEST_F(AllocationAvailable, TypedAmountsAreKeptAndPublished) {
  struct Case {
    std::string flag;
    bool typed;
  };
  const std::vector<Case> cases = {{"Y", true}, {"y", true}, {"N", false}, {"", false}};
  for (const Case& c : cases) {
    PutAll("T3", {{140, "100"}, {103, "100"}});
    PutAll("AVLBLE", {{48, c.flag}, {24, "777"}, {38, "99"}, {30, "2"}, {44, "3"}});
    RetData(ret)->TrustType = 0;
    CalcForm(ret, "AVLBLE");
    SCOPED_TRACE("line 48 '" + c.flag + "'");
    EXPECT_EQ(Get("AVLBLE", 9), "100.00");
    EXPECT_EQ(Get("AVLBLE", 24), c.typed ? "777.00" : "118.00");
    EXPECT_EQ(Get("AVLBLE", 38), c.typed ? "99.00" : "");
    EXPECT_EQ(Get("AVLBLE", 44), c.typed ? "3.00" : "");
    EXPECT_DOUBLE_EQ(Alloc(32), c.typed ? 777 : 118);
    EXPECT_DOUBLE_EQ(Alloc(48), c.typed ? 99 : 0);
    EXPECT_DOUBLE_EQ(Alloc(59), c.typed ? 99 : 0);
    EXPECT_DOUBLE_EQ(Alloc(51), c.typed ? 2 : 0);
  }
}

// Line 38 belongs to the trusts of box 39 (type code 5) only.
TEST_F(AllocationAvailable, OnlyATrustOfTypeFiveKeepsLine38) {
  const std::vector<std::pair<int, double>> cases = {{5, 99}, {0, 0}, {4, 0}, {6, 0}, {14, 0}};
  for (const auto& [type, kept] : cases) {
    Put("AVLBLE", 38, "99");
    RetData(ret)->TrustType = static_cast<std::uint8_t>(type);
    CalcForm(ret, "AVLBLE");
    EXPECT_DOUBLE_EQ(Value("AVLBLE", 38), kept) << "type " << type;
    EXPECT_DOUBLE_EQ(Alloc(48), kept) << "type " << type;
    EXPECT_DOUBLE_EQ(Alloc(59), kept) << "type " << type;
  }
}

// Without capital gains on schedule 1 nothing is shared in proportion to them,
// and the positions the calculation does not publish keep their values.
TEST_F(AllocationAvailable, NoCapitalGainsLeaveTheProportionalPositionsAtZero) {
  for (int position = 61; position <= 66; ++position) Alloc(position) = 7;
  for (int position : {27, 28, 43, 44}) Alloc(position) = 5;
  PutAll("S1", {{118, "400"}});
  PutAll("S3", {{46, "1000"}});
  PutAll("AVLBLE", {{51, "10"}, {53, "20"}});
  CalcForm(ret, "AVLBLE");
  for (int position = 61; position <= 66; ++position) EXPECT_EQ(Alloc(position), 0) << "position " << position;
  for (int position : {27, 28, 43, 44}) EXPECT_EQ(Alloc(position), 5) << "position " << position;
  EXPECT_EQ(Get("AVLBLE", 31), "200.00");
}

// A loss of one kind reduces nothing else: it counts as 0 in the income total
// and in other income, and its own remainder stops at 0.
TEST_F(AllocationAvailable, NegativeIncomeCountsAsNothing) {
  PutAll("T3", {{103, "100"}, {140, "300"}, {126, "1000"}});
  PutAll("S7", {{20, "-50"}});
  PutAll("AVLBLE", {{20, "10"}});
  CalcForm(ret, "AVLBLE");
  ExpectAll("AVLBLE", {{4, "-50.00"}, {6, ""},  {7, "300.00"}, {9, "300.00"}, {19, "-200.00"}, {21, ""},
                       {16, "700.00"}, {18, "700.00"}, {45, "1000.00"}, {46, "10.00"}, {47, "1000.00"}});
}

// Other income is reduced by T3 line 116 unless the deemed dispositions say
// the amount is already out of it.
TEST_F(AllocationAvailable, OtherIncomeLessLine116UnlessT1055SaysSo) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"Y", "1050.00"}, {"y", "1050.00"}, {"N", "750.00"}, {"", "750.00"}};
  for (const auto& [flag, otherIncome] : cases) {
    PutAll("T3", {{126, "1000"}, {251, "50"}, {116, "300"}});
    PutAll("T1055", {{37, flag}});
    CalcForm(ret, "AVLBLE");
    EXPECT_EQ(Get("AVLBLE", 16), otherIncome) << "T1055 37 '" << flag << "'";
  }
  PutAll("T3", {{116, "5000"}});
  CalcForm(ret, "AVLBLE");
  EXPECT_EQ(Get("AVLBLE", 16), "") << "never below 0";
}

class PreferredBeneficiary : public AllocationTest {
 protected:
  void SetUp() override {
    AllocationTest::SetUp();
    PutAll("T3", {{17, "2014-12-31"}, {327, "Smith Trust"}});
  }
  // Slip #n in use with its name, preferred-beneficiary flag and amounts.
  void Slip(int n, const std::string& name, const std::string& preferred, const Cells& amounts, bool inUse = true) {
    Cells cells = {{1, name}, {42, preferred}, {26, "SIN" + std::to_string(n)}};
    cells.insert(cells.end(), amounts.begin(), amounts.end());
    BeneficiarySlip(n, cells, inUse);
  }
  static bool HasCopy(int n) { return GetFormNo("PRBNFR#" + std::to_string(n)) > 0; }
};

TEST_F(PreferredBeneficiary, ElectingSlipsFillTheCopiesInCatalogueOrder) {
  Slip(1, "Ann", "Y", {{5, "100"}, {10, "0.40"}});
  Slip(2, "Bob", "Y", {{6, "200.50"}});
  Slip(3, "Cal", "N", {{5, "5000"}});
  Slip(4, "Dee", "Y", {{7, "1000"}, {8, "-1.50"}});
  GeneratePRBNFRForms(ret);
  struct Copy {
    std::string key, elected, id;
  };
  const std::vector<Copy> copies = {{"PRBNFR#1", "100", "SIN1"}, {"PRBNFR#2", "200", "SIN2"}, {"PRBNFR#3", "998", "SIN4"}};
  for (const Copy& c : copies)
    ExpectAll(c.key, {{1, "2014-12-31"}, {2, "2014"}, {3, "1299"}, {4, c.elected}, {5, c.elected},
                      {6, "Smith Trust"}, {8, c.id}});
  EXPECT_FALSE(HasCopy(4));
}

TEST_F(PreferredBeneficiary, OnlyNamedPreferredSlipsInUseElect) {
  Slip(1, "", "Y", {{5, "10"}});
  Slip(2, "Bob", "y", {{5, "20"}});
  Slip(3, "Cal", "N", {{5, "30"}});
  Slip(4, "Dee", "Y", {{5, "40"}}, false);
  GeneratePRBNFRForms(ret);
  ExpectAll("PRBNFR#1", {{3, "20"}, {4, "20"}, {8, "SIN2"}});
  EXPECT_FALSE(HasCopy(2));
}

// Copies beyond the electing slips are left as they were.
TEST_F(PreferredBeneficiary, AfterASlipStopsElectingTheLastCopyKeepsItsContents) {
  Slip(1, "Ann", "Y", {{5, "100"}});
  Slip(2, "Bob", "Y", {{5, "200"}});
  GeneratePRBNFRForms(ret);
  Put("T3SUPL#1", 42, "N");
  GeneratePRBNFRForms(ret);
  ExpectAll("PRBNFR#1", {{3, "200"}, {4, "200"}, {8, "SIN2"}});
  ExpectAll("PRBNFR#2", {{3, "300"}, {4, "200"}, {8, "SIN2"}});
}

// Opening or printing a copy calculates it alone: it stays as the whole
// recalculation filled it, and a copy emptied by hand is filled again.
TEST_F(PreferredBeneficiary, CalculatingACopyAloneKeepsItFilled) {
  Slip(1, "Ann", "Y", {{5, "100"}});
  GeneratePRBNFRForms(ret);
  CalcForm(ret, "PRBNFR#1");
  ExpectAll("PRBNFR#1", {{1, "2014-12-31"}, {2, "2014"}, {3, "100"}, {4, "100"}, {5, "100"}, {8, "SIN1"}});

  for (int element = 1; element <= 8; ++element) Put("PRBNFR#1", element, "");
  CalcForm(ret, "PRBNFR#1");
  ExpectAll("PRBNFR#1", {{1, "2014-12-31"}, {4, "100"}, {8, "SIN1"}});
}

// Whole units: the nearest, halves to the even unit, nothing for zero.
TEST_F(PreferredBeneficiary, ElectedAmountsAreWholeUnits) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"100.40", "100"}, {"100.50", "100"}, {"101.50", "102"}, {"0.40", ""},
      {"", ""},          {"-3.60", "-4"},   {"12345678.90", "12345679"}};
  for (const auto& [amount, text] : cases) {
    Slip(1, "Ann", "Y", {{5, amount}});
    GeneratePRBNFRForms(ret);
    EXPECT_EQ(Get("PRBNFR#1", 4), text) << amount;
    EXPECT_EQ(Get("PRBNFR#1", 3), text) << amount;
  }
}

// No more copies than the catalogue allows, nor than form numbers remain.
TEST_F(PreferredBeneficiary, CopiesStopAtTheCatalogueLimits) {
  std::vector<FormCatEntry> entries(FormCatalog.begin(), FormCatalog.end());
  for (FormCatEntry& entry : entries)
    if (entry.Key() == "PRBNFR#1") entry.FormMxInst = "2";
  SetFormCatalog(entries);
  for (int n = 1; n <= 3; ++n) Slip(n, "Name" + std::to_string(n), "Y", {{5, "10"}});
  GeneratePRBNFRForms(ret);
  EXPECT_TRUE(HasCopy(2));
  EXPECT_FALSE(HasCopy(3));

  entries.clear();
  for (const FormCatEntry& entry : FormCatalog)
    if (entry.Key() != "PRBNFR#2") entries.push_back(entry);
  for (FormCatEntry& entry : entries)
    if (entry.Key() == "PRBNFR#1") entry.FormMxInst = "";
  FormCatEntry last;
  last.FormNo = kMaxCopyFormNo;
  last.FormName = "LASTFORM";
  entries.push_back(last);
  SetFormCatalog(entries);
  GeneratePRBNFRForms(ret);
  EXPECT_FALSE(HasCopy(2)) << "no form number is left for a copy";
  ExpectAll("PRBNFR#1", {{3, "30"}, {8, "SIN1"}});
}

}  // namespace
