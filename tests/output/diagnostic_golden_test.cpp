// Whole returns through the audit, compared with stored lists: the order of
// the groups and of the lines, and the counts. Each stored line ends in "|" so
// that its trailing blanks stay visible. OSTREL_UPDATE_GOLDEN=1 rewrites the
// stored lists from the run (read them before keeping them).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/DiagLines.h"
#include "core/Options.h"
#include "core/Overrides.h"
#include "output/Diagnostics.h"
#include "support/CalcFixture.h"

namespace {

std::string GoldenPath(const std::string& name) {
  return std::string(OSTREL_FIXTURES_DIR) + "/diagnostics/" + name;
}

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class DiagnosticGoldenTest : public CalcTest {
 protected:
  void SetUp() override {
    CalcTest::SetUp();
    OptionValues.ShowInvoiceWarning = true;
    DiagCount = MandatoryCount = ErrorCount = 0;
  }
  void TearDown() override {
    DiagCount = MandatoryCount = ErrorCount = 0;
    CalcTest::TearDown();
  }

  // Audits the return and compares its list and counts with the stored one.
  void ExpectGolden(const std::string& name) {
    int lines = CountErrors(ret);
    std::string text = "# lines " + std::to_string(lines) + ", mandatory " + std::to_string(MandatoryCount) +
                       ", errors " + std::to_string(ErrorCount) + "\n";
    for (const std::string& line : RetData(ret)->DiagnosticsList) {
      text += line + "|\n";
      // Every line leads back to a cell of the return.
      DiagLineParts parts = SplitDiagLine(line);
      EXPECT_GT(GetFormNo(parts.FormKey), 0) << line;
      EXPECT_EQ(DiagnosticLine(parts.Message, parts.FormKey, std::stoi(parts.Element)), line);
    }
    if (std::getenv("OSTREL_UPDATE_GOLDEN")) {
      std::ofstream(GoldenPath(name), std::ios::binary) << text;
      return;
    }
    EXPECT_EQ(text, ReadText(GoldenPath(name))) << name;
  }
};

TEST_F(DiagnosticGoldenTest, NewReturnWithOnlyAName) {
  Put("T3", 1, "Doe Family Trust");
  RecalcReturn(ret);
  ExpectGolden("name_only.txt");
}

TEST_F(DiagnosticGoldenTest, ReturnWithSlipsAndAFewErrors) {
  const std::vector<std::pair<int, std::string>> jacket = {
      {1, "Doe Family Trust"}, {2, "T12345678"}, {5, "416"}, {6, "5551234"}, {23, "X"}};
  for (const auto& [element, value] : jacket) Put("T3", element, value);
  Put("T3INCOME#1", 8, "120");  // foreign business income, no country

  const std::vector<std::pair<int, std::string>> person = {
      {46, "046454286"}, {4, "1"}, {64, "Jane"}, {26, "Doe"}, {27, "1 Main St"},
      {28, "Toronto"},   {29, "ON"}, {65, "M5V 2T6"}, {3, "O"}};
  for (const auto& [element, value] : person) Put("T3SUPL#1", element, value);
  AddCopy("T3SUPL", 2);
  const std::vector<std::pair<int, std::string>> company = {
      {46, "123456782RC0001"}, {4, "3"}, {64, "Ltd"}, {26, "Doe Holdings"}, {27, "9 Bay St"},
      {28, "Toronto"},         {29, "ON"}, {3, "O"}};
  for (const auto& [element, value] : company) Put("T3SUPL#2", element, value);

  SetReviewMark(ret, GetFormNo("T3"), 101);
  Put("FLDMEM#1", 17, "T3SUPL#2");
  Put("FLDMEM#1", 18, "26");
  Put("FLDMEM#1", 1, "Check the name on the share register");
  RecalcReturn(ret);
  ExpectGolden("slips_and_errors.txt");
}

// Every group finds one thing, on a catalogue that holds all the forms.
TEST_F(DiagnosticGoldenTest, GroupsRunInOrder) {
  ProvideForms({"T5013SUM", "T5013FIN", "T2125#1", "T1235#1", "T3010", "T1236#1", "T5018S", "T5018L#1",
                          "PS141", "PS12"});
  auto present = [&](const char* key) { RetData(ret)->FormPresent[GetFormNo(key)] = true; };

  const std::vector<std::pair<int, std::string>> jacket = {
      {1, "Doe Family Trust"}, {2, "T12345678"}, {5, "416"}, {6, "555-1234"},
      {14, "2014-01-01"},      {17, "2014-12-31"}, {23, "X"}, {246, "75"}};  // expenses not allocated
  for (const auto& [element, value] : jacket) Put("T3", element, value);
  present("T5013FIN");  // with a T3 name: the mixing error
  Put("T3SUPL#1", 46, "123");
  present("T3SUPL#1");
  Put("T2125#1", 12, "54");
  present("T2125#1");
  Put("T1235#1", 1, "Smith");
  present("T1235#1");
  Put("T3010", 1, "2012-06-30");
  present("T3010");
  Put("T1236#1", 5, "10");
  present("T1236#1");
  for (const auto& [element, value] : std::vector<std::pair<int, std::string>>{
           {1, "123456782RZ0001"}, {2, "541211"}, {39, "2016-12-31"}})
    Put("T5013FIN", element, value);
  present("PS12");
  for (const auto& [element, value] : std::vector<std::pair<int, std::string>>{
           {2, "123456782RT0001"}, {9, "K1A 0B1"}, {22, "CAN"}, {14, "Ann"}, {15, "Lee"}, {16, "613"}})
    Put("T5018S", element, value);
  Put("T5018L#1", 2, "0");
  present("T5018L#1");
  Put("T5013SUM", 182, "X");
  Put("PS141", 6, "X");  // the practitioner's connection (32/33) left unanswered
  present("PS141");
  SetReviewMark(ret, GetFormNo("T3010"), 318);
  Put("FLDTAPE#1", 121, "T3");
  present("FLDTAPE#1");
  ExpectGolden("every_group.txt");
  EXPECT_EQ(ReturnMandatoryCount(ret), 1);
}

}  // namespace
