// The assets schedule ASSETSB and the motor-vehicle chart AUTOS: allowance,
// recapture, terminal loss, the vehicle ceilings and the shares each link row
// gives its statement.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/statements/AssetsAutos.h"
#include "core/Presence.h"
#include "support/StatementFixture.h"
#include "support/CalcFixture.h"

namespace {

TEST(VehicleCeilings, EachYearTextFallsInItsBand) {
  struct Case {
    const char* year;
    double listPrice, lease, cost;
  };
  const Case cases[] = {
      {"", 0, 0, 0},
      {"1985", 23529, 600, 20000},
      {"1990", 28235, 650, 24000},
      {"1996", 28235, 650, 24000},
      {"1997", 29412, 550, 25000},
      {"1998", 30588, 650, 26000},
      {"1999", 30588, 650, 26000},
      {"2000", 31765, 700, 27000},
      {"2001", 35294, 800, 30000},
      {"2014", 35294, 800, 30000},
      {"199", 23529, 600, 20000},  // compared as text: "199" sorts before "1990"
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AutoListPriceLimit(c.year), c.listPrice) << c.year;
    EXPECT_EQ(AutoLeaseLimit(c.year), c.lease) << c.year;
    EXPECT_EQ(AutoCostLimit(c.year), c.cost) << c.year;
  }
}

class ScheduleCopiesTest : public StrictCalcTest {
 protected:
  void SetUp() override {
    StrictCalcTest::SetUp();
    ProvideForms({"T2125#1", "T2125#2", "T776#1"});
    LoadShippedCCARates();
  }
  // A fresh return for the next case of a table.
  void ResetOpenReturn() {
    ResetModel(ShippedCatalog());
    InstallCalcHooks();
    ProvideForms({"T2125#1", "T2125#2", "T776#1"});
    ret = OpenReturnSlot();
    ASSERT_GT(ret, 0);
  }
  void Calc(const std::string& key) { CalcForm(ret, key); }
  // A business statement's fiscal period.
  void Period(const std::string& key, const char* start, const char* end) {
    Put(key, 4, start);
    Put(key, 5, end);
  }
};

struct AssetCase {
  const char* name;
  Cells statement1;  // T2125#1: its fiscal period and partner share
  Cells statement2;  // T2125#2
  Cells asset;       // ASSETSB#1
  Cells want;
};

const AssetCase kAssetCases[] = {
    {"class 8, personal use, full year",
     {{4, "2014-01-01"}, {5, "2014-12-31"}},
     {},
     {{1, "Lathe"}, {30, "10000"}, {4, "25"}, {134, "8"}, {215, "T2125#1"}, {216, "100"}},
     {{12, "10000.00"}, {8, "2500.00"}, {158, "7500.00"}, {29, "7500.00"}, {164, "3750.00"}, {167, "3750.00"},
      {170, "20"}, {177, "750.00"}, {173, "750.00"}, {176, "6750.00"}, {218, "750.00"}, {131, "Lathe"},
      {10, "Y"}, {2, "100"}}},
    // 3750 x 20 % x 184 / 365, all of it to the one statement.
    {"half-year statement",
     {{4, "2014-07-01"}, {5, "2014-12-31"}},
     {},
     {{30, "10000"}, {4, "25"}, {134, "8"}, {215, "T2125#1"}, {216, "100"}},
     {{177, "378.08"}, {218, "378.08"}}},
    // The longest period governs; the 184-day statement gets 40 % x 750 x 184 / 365.
    {"two statements of different periods",
     {{4, "2014-01-01"}, {5, "2014-12-31"}},
     {{4, "2014-07-01"}, {5, "2014-12-31"}},
     {{30, "10000"}, {4, "25"}, {134, "8"}, {215, "T2125#1"}, {216, "60"}, {221, "T2125#2"}, {222, "40"}},
     {{177, "750.00"}, {218, "450.00"}, {224, "151.23"}, {2, "100"}}},
    // A date that is no calendar day counts as missing: the year's default.
    {"a period that is no calendar date",
     {{4, "2014-02-30"}, {5, "2014-12-31"}},
     {},
     {{30, "10000"}, {4, "25"}, {134, "8"}, {215, "T2125#1"}, {216, "100"}},
     {{177, "750.00"}, {218, "750.00"}}},
    {"class 52 takes no half-year adjustment",
     {},
     {},
     {{30, "1000"}, {134, "52"}, {215, "T2125#1"}, {216, "100"}},
     {{7, "X"}, {164, ""}, {167, "1000.00"}, {177, "1000.00"}}},
    {"proceeds above the balance are recaptured",
     {},
     {},
     {{191, "1000"}, {15, "2200"}, {134, "8"}, {215, "T2125#1"}, {216, "100"}},
     {{29, "-1200.00"}, {19, "1200.00"}, {177, ""}, {173, ""}, {167, ""}, {170, ""}, {176, ""}}},
    {"the last of the class leaves a terminal loss",
     {},
     {},
     {{191, "5000"}, {15, "1000"}, {6, "X"}, {134, "8"}, {215, "T2125#1"}, {216, "100"}},
     {{29, "4000.00"}, {164, ""}, {16, "4000.00"}, {177, ""}, {173, ""}, {176, ""}, {170, ""}}},
    {"percentages capped and needing a statement",
     {},
     {},
     {{191, "1000"}, {134, "8"}, {215, "T2125#1"}, {216, "150"}, {222, "30"}},
     {{216, "100"}, {222, ""}, {177, "200.00"}, {218, "200.00"}}},
    {"a partner share repeats the percentage",
     {{238, "50"}},
     {},
     {{191, "1000"}, {134, "8"}, {215, "T2125#1"}, {216, "80"}},
     {{219, "80"}, {11, "80"}, {218, "160.00"}}},
    {"the preparer's rate and allowance are kept",
     {},
     {},
     {{191, "1000"}, {134, "8"}, {13, "X"}, {170, "25"}, {206, "X"}, {177, "123"}, {215, "T2125#1"}, {216, "100"}},
     {{170, "25"}, {177, "123.00"}, {173, "123.00"}, {176, "877.00"}, {218, "123.00"}}},
};

TEST_F(ScheduleCopiesTest, AssetsScheduleCases) {
  for (const AssetCase& c : kAssetCases) {
    SCOPED_TRACE(c.name);
    ResetOpenReturn();
    PutAll("T2125#1", c.statement1);
    PutAll("T2125#2", c.statement2);
    PutAll("ASSETSB#1", c.asset);
    Calc("ASSETSB#1");
    ExpectAll("ASSETSB#1", c.want);
  }
}

TEST_F(ScheduleCopiesTest, TheFirstAssetsCopyAnswersForEveryCopy) {
  int third = AddCopy("ASSETSB", 3);
  ASSERT_GT(third, 0);
  Put("ASSETSB#1", 10, "N");
  Put("ASSETSB#3", 10, "Y");
  Calc("ASSETSB#3");
  EXPECT_EQ(Get("ASSETSB#3", 10), "N");
}

TEST_F(ScheduleCopiesTest, CopiesOnlyCalculatedStayOutOfTheReturn) {
  Calc("ASSETSB#1");
  Calc("AUTOS#1");
  RefreshFormsPresent(ret);
  EXPECT_FALSE(FormInUse(ret, GetFormNo("ASSETSB#1")));
  EXPECT_FALSE(FormInUse(ret, GetFormNo("AUTOS#1")));
  Put("ASSETSB#1", 10, "N");
  Put("AUTOS#1", 4, "2");
  RefreshFormsPresent(ret);
  EXPECT_TRUE(FormInUse(ret, GetFormNo("ASSETSB#1"))) << "an answer other than the default is an entry";
  EXPECT_TRUE(FormInUse(ret, GetFormNo("AUTOS#1")));
}

struct AutoCase {
  const char* name;
  Cells vehicle;  // AUTOS#1
  Cells want;
};

const AutoCase kAutoCases[] = {
    // Lease ceilings with 5 % and 8 % taxes: list price 35294 x 1.13 = 39882.22,
    // lease 800 x 1.13 = 904 a month, cost 30000 x 1.13 = 33900.
    {"leased in 2014",
     {{57, "2014-02-01"}, {126, "5"}, {63, "8"}, {75, "40000"}, {72, "365"}, {66, "9000"}, {4, "100"}, {7, "100"}},
     {{78, "34000.00"}, {81, "10998.67"}, {84, "8973.53"}, {99, "8973.53"}, {16, "8973.53"}, {42, "8973.53"},
      {54, "8973.53"}}},
    {"leased in 2013: the cost ceiling with taxes",
     {{57, "2013-05-01"}, {126, "5"}, {63, "8"}, {75, "50000"}, {72, "30"}, {66, "42500"}},
     {{78, "42500.00"}, {84, "33900.00"}, {81, "904.00"}, {99, "904.00"}}},
    // No tax added before 1991: 0.85 x 28235, 650 a month, 24000.
    {"leased in 1990",
     {{57, "1990-06-01"}, {126, "5"}, {63, "8"}, {72, "30"}, {66, "24000"}},
     {{78, "23999.75"}, {81, "650.00"}, {84, "24000.25"}, {99, "650.00"}}},
    {"class 10.1 enters at its fixed ceiling",
     {{134, "10.1"}, {143, "40000"}, {197, "5"}, {200, "8"}, {4, "1"}, {7, "1"}},
     {{149, "40000.00"}, {6, "45200.00"}, {194, "33900.00"}, {158, "33900.00"}, {164, "16950.00"}}},
    {"no kilometres known: all business",
     {{10, "1000"}},
     {{4, "1"}, {7, "1"}, {45, "1000.00"}, {54, "1000.00"}}},
    {"business kilometres above the total",
     {{10, "1000"}, {4, "300"}, {7, "200"}},
     {{7, "300"}, {45, "1000.00"}}},
    // 12000 of 20000 km: 60 % of the expenses and of the allowance.
    {"partly business",
     {{10, "1000"}, {4, "12000"}, {7, "20000"}, {140, "10000"}, {215, "T2125#1"}, {216, "100"}},
     {{45, "600.00"}, {173, "3000.00"}, {93, "1800.00"}, {185, "2400.00"}, {217, "600.00"}, {218, "1800.00"},
      {170, "30"}}},
    {"interest at the daily ceiling",
     {{103, "2000"}, {106, "365"}},
     {{109, "10.00"}, {112, "3650.00"}, {115, "2000.00"}, {19, "2000.00"}}},
    {"interest typed and kept",
     {{103, "2000"}, {106, "100"}, {28, "y"}, {19, "700"}},
     {{115, "1000.00"}, {19, "700.00"}}},
    {"bought in the tax year: nothing open at its start",
     {{137, "2014-03-01"}, {140, "9000"}},
     {{140, ""}, {191, ""}}},
    {"a marked link row carries nothing",
     {{10, "1000"}, {140, "10000"}, {215, "T2125#1"}, {216, "100"}, {220, "X"}},
     {{216, ""}, {217, ""}, {218, ""}, {173, ""}}},
    {"a class 10.1 car disposed of leaves no terminal loss",
     {{134, "10.1"}, {140, "10000"}, {15, "4000"}, {182, "X"}, {215, "T2125#1"}, {216, "100"}},
     {{24, "6000.00"}, {21, ""}, {173, ""}, {176, ""}}},
    {"a class 10 vehicle disposed of leaves one",
     {{134, "10"}, {140, "10000"}, {15, "4000"}, {182, "X"}, {215, "T2125#1"}, {216, "100"}},
     {{24, "6000.00"}, {21, "6000.00"}, {173, ""}}},
    {"a class 10 vehicle sold above its balance is recaptured",
     {{134, "10"}, {140, "1000"}, {15, "4000"}, {215, "T2125#1"}, {216, "100"}},
     {{24, "-3000.00"}, {12, "3000.00"}, {173, ""}, {170, ""}}},
};

TEST_F(ScheduleCopiesTest, MotorVehicleChartCases) {
  for (const AutoCase& c : kAutoCases) {
    SCOPED_TRACE(c.name);
    ResetOpenReturn();
    PutAll("AUTOS#1", c.vehicle);
    Calc("AUTOS#1");
    ExpectAll("AUTOS#1", c.want);
  }
}

TEST_F(ScheduleCopiesTest, ASecondCalculationChangesNothing) {
  PutAll("T2125#1", {{4, "2014-07-01"}, {5, "2014-12-31"}, {238, "50"}});
  PutAll("ASSETSB#1", {{30, "10000"}, {4, "25"}, {134, "8"}, {215, "T2125#1"}, {216, "150"}});
  PutAll("AUTOS#1", {{10, "1000"}, {4, "12000"}, {7, "20000"}, {140, "10000"}, {215, "T2125#1"}, {216, "60"}});
  for (const char* key : {"ASSETSB#1", "AUTOS#1"}) {
    Calc(key);
    std::vector<std::string> first;
    for (int element = 1; element < 240; ++element) first.push_back(Get(key, element));
    Calc(key);
    for (int element = 1; element < 240; ++element)
      EXPECT_EQ(Get(key, element), first[static_cast<std::size_t>(element - 1)]) << key << " " << element;
  }
}

}  // namespace
