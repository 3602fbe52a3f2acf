#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "calc/Ucalc_Slips.h"
#include "core/Options.h"
#include "output/efile/InternetFiling.h"
#include "output/efile/udataGen.h"
#include "output/efile/udataGen_Text.h"
#include "platform/FileSys.h"
#include "support/CalcFixture.h"
#include "support/EfileChecks.h"
#include "support/TempDir.h"

namespace {

const std::string kGoldenDir = std::string(OSTREL_FIXTURES_DIR) + "/efile/";

// A golden file compared byte for byte; OSTREL_UPDATE_GOLDENS=1 rewrites it
// (then read the difference before committing it).
void ExpectGolden(const std::string& written, const std::string& name) {
  const std::string golden = kGoldenDir + name;
  if (std::getenv("OSTREL_UPDATE_GOLDENS")) WriteBytes(golden, ReadBytes(written));
  EXPECT_EQ(ReadBytes(written), ReadBytes(golden)) << name;
}

struct Entry {
  int element;
  std::string value;
};

class EfileTest : public CalcTest {
 protected:
  void SetUp() override {
    CalcTest::SetUp();
    savedOptions = OptionValues;
    TOptionValues& o = OptionValues;
    o.Prp_Name = "Ledger & Finch Tax Services Inc. of Ontario";  // cut at 30, then periods go
    o.Prp_ContactName = "Ann O'Neil";
    o.Prp_Street = "200 Bay St. Suite 1400";
    o.Prp_City = "Toronto";
    o.Prp_Prov = "ON";
    o.Prp_Postal = "M5J-2J2";
    o.Prp_Countr = "CAN";
    o.Prp_Area = "416";
    o.Prp_Tel = "555-0199";
    o.Prp_Fax = "";
    o.Prp_EMail = "  filing&tax@ledgerfinch.ca ";  // one "&" once broke the file
    o.Prp_TransmitterNo = "555555";
    o.Prp_TransmitterType = "3";
  }
  void TearDown() override {
    OptionValues = savedOptions;
    CalcTest::TearDown();
  }

  // A slip copy holding the entries; present in the return when asked.
  int Slip(const std::string& name, int copy, bool present, const std::vector<Entry>& entries) {
    int formNo = GetFormNo(name + "#" + std::to_string(copy));
    if (formNo == 0) formNo = AddCopy(name, copy);
    for (const Entry& e : entries) Put(name + "#" + std::to_string(copy), e.element, e.value);
    RetData(ret)->FormPresent[formNo] = present;
    return formNo;
  }

  void FillT3Summary(const std::string& province) {
    Put("T3", 1, "The H\xE9" "bert Family Trust Fund &Co. Holdings");
    Put("T3", 3, "Marie H\xE9" "bert");
    Put("T3", 4, "100 King St. W.");
    Put("T3", 7, "Qu\xE9" "bec");
    Put("T3", 8, "G1R 4P5");
    Put("T3", 9, province);
    Put("T3SUM", 3, "Marie H\xE9" "bert");
    Put("T3SUM", 4, "418");
    Put("T3SUM", 5, "555-0142");
    Put("T3SUM", 9, "2014-01-01");
    Put("T3SUM", 12, "2014-12-31");
  }

  // The edge cases of the filing format and our mends, in one return: catalogue order
  // (#1, #3, #2, ...) unlike the copy numbers.
  void FillT3Slips() {
    // An individual with a name holding & ' " < and a period, é, an initial,
    // an amount of the full width and a code "3A".
    Slip("T3SUPL", 1, true,
         {{46, "046454286"}, {1, "046454286"}, {4, "1"}, {41, "Y"},
          {26, "O'Hara & \"Kid\" <Jr.>"}, {64, "Ren\xE9" "e"}, {63, "M"},
          {27, "12 Rue St. Jean"}, {28, "Montr\xE9" "al"}, {29, "QC"}, {66, "CAN"}, {65, "H2X 1Y4"},
          {2, "12345678"}, {67, "3A"},
          {5, "12345678.90"}, {7, "200"}, {14, "290.00"}, {21, "26.10"}, {56, "100.00"}, {55, "145.00"},
          {54, "23.73"}, {18, "12.50"}, {22, "3.00"}})
        ;
    // A corporation whose name puts "&" at the 30th character; code "3a" is no code.
    Slip("T3SUPL", 3, true,
         {{46, "123456789RC0001"}, {1, "123456789RC0001"}, {4, "3"}, {41, "y"},
          {26, "Great Lakes Marine Supply Co & Sons Ltd."}, {27, "1 Harbour Rd"}, {28, "Kingston"},
          {29, "ON"}, {66, "CAN"}, {65, "K7L 1A1"}, {2, "12345678"}, {67, "3a"},
          {5, "500.00"}, {10, "-15.00"}, {8, "40.00"}})
        ;
    // A trust recipient identified by its account, typed with a lower-case "t".
    Slip("T3SUPL", 2, true,
         {{46, "t87654321"}, {1, "t87654321"}, {4, "4"}, {41, "Y"}, {26, "Second Generation Trust"},
          {27, "9 Elm St"}, {28, "Ottawa"}, {29, "ON"}, {66, "CAN"}, {65, "K1A0B1"}, {2, "12345678"},
          {10, "10.00"}, {67, "07"}});
    // A government body: default identifiers whatever element 1 holds.
    Slip("T3SUPL", 4, true,
         {{46, "GOVT"}, {1, "GOVT"}, {4, "5"}, {41, "Y"}, {26, "Town of Smiths Falls"}, {27, "77 Beckwith St N"},
          {28, "Smiths Falls"}, {29, "ON"}, {66, "CAN"}, {65, "K7A 2B8"}, {2, "12345678"}, {10, "0.00"}});
    // Not filed and not totalled: a non-resident, a present copy without a
    // name, and a copy not present.
    Slip("T3SUPL", 5, true,
         {{46, "000000000"}, {1, "000000000"}, {4, "1"}, {41, "N"}, {26, "Abroad"}, {2, "12345678"},
          {5, "9999.00"}, {10, "777.00"}});
    Slip("T3SUPL", 6, true, {{4, "1"}, {41, "Y"}, {26, "No Identification"}, {2, "12345678"}, {5, "88.00"}});
    Slip("T3SUPL", 7, false,
         {{46, "046454286"}, {1, "046454286"}, {4, "1"}, {41, "Y"}, {26, "Not Present"}, {5, "66.00"}});
  }

  void FillT5018() {
    ProvideForms({"T5018S", "T5018L#3", "T5018L#1", "T5018L#2", "T5018L#4"});
    Put("T5018S", 1, "2014-12-31");
    Put("T5018S", 2, "123456789RZ0001");
    Put("T5018S", 3, "Northern Builders & Renovation Contractors Limited Partnership No. 2");
    Put("T5018S", 5, "45 Industrial Pkwy.");
    Put("T5018S", 7, "Sudbury");
    Put("T5018S", 8, "ON");
    Put("T5018S", 9, "P3A 4R7");
    Put("T5018S", 14, "Jos\xE9");
    Put("T5018S", 15, "Tremblay");
    Put("T5018S", 16, "705");
    Put("T5018S", 17, "555 0110");
    Put("T5018S", 21, "3 Ready for Efile");
    Put("T5018S", 22, "CAN");
    // A SIN and a filer identification: an individual.
    for (auto [key, entries] : std::vector<std::pair<std::string, std::vector<Entry>>>{
             {"T5018L#1", {{2, "15000"}, {4, "046454286"}, {5, "RZ1234567"}, {6, "Luc"}, {7, "Gagn\xE9"},
                           {8, "P"}, {10, "3 Pine St."}, {12, "Timmins"}, {13, "ON"}, {14, "P4N 1B1"}, {15, "CAN"}}},
             {"T5018L#2", {{2, "2500.50"}, {5, "PF7654321"}, {9, "Roof & Wall Partners"}, {10, "8 Ridge Rd"},
                           {11, "Unit 4"}, {12, "Barrie"}, {13, "ON"}, {14, "L4M 3A1"}, {15, "CAN"}}},
             {"T5018L#3", {{2, "999.99"}, {3, "888777666RT0001"}, {9, "Concrete <Forms> Inc."}, {10, "1 Main"},
                           {12, "Espa\xF1ola"}, {13, "ON"}, {14, "P5E1A1"}, {15, "CAN"}}},
             {"T5018L#4", {{2, "0"}, {4, "046454286"}, {7, "Zero"}}}})
      for (const Entry& e : entries) Put(key, e.element, e.value);
  }

  TOptionValues savedOptions;
  TempDir dir;
};

TEST_F(EfileTest, T3FileMatchesItsGoldenAndSchema) {
  FillT3Summary("QUEBEC");
  FillT3Slips();
  // The slips filed are the ones the count takes: #1, #3, #2 and #4.
  EXPECT_EQ(CountT3SlipsToFile(ret), 4);
  const std::string path = dir.File("t3.xml");
  EfilePrepareResult result = PrepareEfile(ret, EfileSlipType::T3, "O", "14123107", path);
  ASSERT_TRUE(result.written) << result.message;
  EXPECT_EQ(result.message, "XML file has been completed and saved as " + path);
  ExpectGolden(path, "t3_slips.xml");
  EXPECT_EFILE_SOUND(path);
}

TEST_F(EfileTest, T5018FileMatchesItsGoldenAndSchema) {
  FillT5018();
  const std::string path = dir.File("t5018.xml");
  EfilePrepareResult result = PrepareEfile(ret, EfileSlipType::T5018, "O", "14123107", path);
  ASSERT_TRUE(result.written) << result.message;
  ExpectGolden(path, "t5018_slips.xml");
  EXPECT_EFILE_SOUND(path);
}

TEST_F(EfileTest, AT5018SummaryNotReadyForEfileIsOpenedAtItsStatus) {
  FillT5018();
  Put("T5018S", 21, "1 WIP");
  const std::string path = dir.File("t5018.xml");
  EfilePrepareResult result = PrepareEfile(ret, EfileSlipType::T5018, "O", "14123107", path);
  EXPECT_FALSE(result.written);
  EXPECT_EQ(result.message, "Please Exit and first set the status of the T5018 Summary to 'Ready for Efile'");
  EXPECT_TRUE(result.openSummaryStatus);
  EXPECT_TRUE(result.closeDialog);
  EXPECT_FALSE(FileExists(path));
}

TEST_F(EfileTest, SummaryAddressTakesCityAndAKnownProvince) {
  struct Case {
    std::string province;
    std::vector<std::string> lines;  // TRE_ADDR's children after addr_l1_txt
  };
  const std::vector<Case> cases = {
      {"ONTARIO", {"<cty_nm>Qu\xC3\xA9" "bec</cty_nm>", "<prov_cd>ON</prov_cd>", "<cntry_cd>CAN</cntry_cd>"}},
      {"Ontario", {"<cty_nm>Qu\xC3\xA9" "bec</cty_nm>"}},
      {"NON RESIDENT", {"<cty_nm>Qu\xC3\xA9" "bec</cty_nm>"}},
      {"", {"<cty_nm>Qu\xC3\xA9" "bec</cty_nm>"}},
  };
  FillT3Slips();
  for (const Case& c : cases) {
    FillT3Summary(c.province);
    XmlLines list;
    BuildT3Xml(ret, "O", "14123107", list);
    auto start = std::find(list.begin(), list.end(), std::string(12, ' ') + "<TRE_ADDR>");
    ASSERT_NE(start, list.end());
    std::vector<std::string> children;
    for (auto it = start + 2; it != list.end() && it->find("pstl_cd") == std::string::npos; ++it)
      children.push_back(it->substr(15));
    EXPECT_EQ(children, c.lines) << c.province;
  }
}

TEST_F(EfileTest, TooWideAnAmountStopsThePreparationAndKeepsTheOldFile) {
  FillT3Summary("QUEBEC");
  FillT3Slips();
  Put("T3SUPL#3", 5, "123456789.00");  // 12 characters; the slip's amounts have 11
  const std::string path = dir.File("t3.xml");
  WriteBytes(path, "the file of an earlier filing");
  EfilePrepareResult result = PrepareEfile(ret, EfileSlipType::T3, "O", "14123107", path);
  EXPECT_FALSE(result.written);
  EXPECT_FALSE(result.closeDialog);
  EXPECT_NE(result.message.find("T3SUPL#3, element 5"), std::string::npos) << result.message;
  EXPECT_NE(result.message.find("123456789.00"), std::string::npos) << result.message;
  EXPECT_EQ(ReadBytes(path), "the file of an earlier filing");
  EXPECT_EQ(std::filesystem::directory_iterator(dir.Path())->path(), path) << "no temporary file is left";
}

TEST_F(EfileTest, T3RecipientTypeDecidesTheIdentifiers) {
  struct Case {
    std::string type, id, id46;
    std::string sin, bn, trustAccount;
  };
  const std::vector<Case> cases = {
      {"2", "046454286", "", "046454286", "000000000RC0000", "T00000000"},
      {"3", "   ", "", "000000000", "000000000RP0000", "T00000000"},  // a blank business number
      {"3", "123456789RC0001", "", "000000000", "123456789RC0001", "T00000000"},
      {"4", "T87654321", "", "000000000", "000000000RC0000", "T87654321"},
      {"4", "046454286", "130692544", "130692544", "000000000RC0000", "T00000000"},
      {"5", "046454286", "130692544", "000000000", "000000000RC0000", "T00000000"},
      {"5", "t87654321", "", "000000000", "000000000RC0000", "t87654321"},
  };
  for (const Case& c : cases) {
    Slip("T3SUPL", 1, true, {{4, c.type}, {1, c.id}, {46, c.id46}, {2, "12345678"}});
    T3SlipRecord slip = LoadT3Slip(ret, "T3SUPL#1");
    EXPECT_EQ(slip.Sin, c.sin) << c.type << " " << c.id;
    EXPECT_EQ(slip.Bn, c.bn) << c.type << " " << c.id;
    EXPECT_EQ(slip.BnfyTrAcct, c.trustAccount) << c.type << " " << c.id;
    EXPECT_EQ(slip.TrAcct, "T12345678");
  }
}

TEST(EfileWriter, TotalsAreCheckedForTheirWidthToo) {
  T3SlipRecord slip;
  slip.SlipKey = "T3SUPL#1";
  slip.RecipientType = "1";
  slip.Amounts[5] = 9999999999;  // 99999999.99: fits the slip
  std::vector<T3SlipRecord> slips(101, slip);
  XmlLines list;
  try {
    WriteT3Return(list, slips, T3SummaryRecord{}, "O");
    FAIL() << "a total of 14 characters was written";
  } catch (const EfileError& e) {
    EXPECT_NE(std::string(e.what()).find("T3 summary, tot_cgamt"), std::string::npos) << e.what();
  }
  T5018SlipRecord big;
  big.SlipKey = "T5018L#1";
  big.RecipientType = "3";
  big.Amount = 100000000000;  // 1000000000.00: 13 characters, the slip has 12
  EXPECT_THROW(WriteT5018Return(list, {big}, T5018SummaryRecord{}, "O"), EfileError);
}

TEST(EfileWriter, AmountsAreTheirValueInOnePattern) {
  struct Case {
    std::string held;
    std::string written;
  };
  for (const Case& c : std::vector<Case>{{"0", "0.00"},
                                         {"-5", "-5.00"},
                                         {"-0.05", "-0.05"},
                                         {"1234.5", "1234.50"},
                                         {"123456789.00", "123456789.00"},
                                         {"0.005", "0.01"}})
    EXPECT_EQ(CentsText(CentsOf(c.held)), c.written) << c.held;
}

TEST(EfileWriter, EscapingAndStripping) {
  struct Case {
    std::string text;
    std::string escaped;
  };
  for (const Case& c : std::vector<Case>{
           {"Smith & Sons' Co.", "Smith &amp; Sons&apos; Co"},
           {"A &amp; B", "A &amp;amp; B"},
           {"<\"x\">", "&lt;&quot;x&quot;&gt;"},
           {std::string(300, 'a'), std::string(255, 'a')},
           {std::string(253, 'a') + "&b", std::string(253, 'a')},  // never half an entity
       })
    EXPECT_EQ(XmlEscape(c.text), c.escaped) << c.text;
  EXPECT_EQ(StripSpacesAndDashes(" K1A - 0B1 "), "K1A0B1");
  EXPECT_EQ(FilingText("a\tb\r\nc\x01" "d\x7F"), "abcd\x7F");
}

TEST(EfileWriter, SubmissionTagModes) {
  FakePrompter prompter;
  XmlLines list;
  WriteSubmissionTag("begin", list);
  WriteSubmissionTag("End", list);
  WriteSubmissionTag("middle", list);
  EXPECT_EQ(list, (XmlLines{"<?xml version=\"1.0\" encoding=\"UTF-8\"?>",
                            "<Submission xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"",
                            "xsi:noNamespaceSchemaLocation=\"layout-topologie.xsd\">", "</Submission>"}));
  EXPECT_EQ(prompter.shown, std::vector<std::string>{"Submission tag error"});
}

}  // namespace
