#include <gtest/gtest.h>

#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

#include "core/DatesAndIds.h"
#include "core/Hooks.h"
#include "core/Options.h"
#include "output/letters/DataDict.h"
#include "output/letters/LetterMerge.h"
#include "output/letters/TextLetters.h"
#include "platform/FileSys.h"
#include "platform/TextFile.h"
#include "support/CalcFixture.h"
#include "support/TempDir.h"
#include "support/TestFolders.h"

namespace {

const char* const kTemplates[] = {"PaperFiledLetter.RTF", "PIPEDALetter.RTF", "EngagementLetter.RTF",
                                  "CustInvLetter.RTF",    "T3Letter.RTF",     "T5013Letter.RTF"};

std::string Golden(const std::string& name) {
  return std::string(OSTREL_FIXTURES_DIR) + "/letters/" + name + ".txt";
}

// Today's date stands as <date> in the golden texts.
std::string WithoutToday(std::string text) {
  const std::string today = Cp1252ToUtf8(LongDateText(Today()));
  for (std::size_t at; (at = text.find(today)) != std::string::npos;) text.replace(at, today.size(), "<date>");
  return text;
}

// OSTREL_WRITE_GOLDEN=1 rewrites the golden texts from what the merge gives.
void ExpectGolden(const std::string& name, const std::string& text) {
  if (std::getenv("OSTREL_WRITE_GOLDEN")) WriteBytes(Golden(name), text);
  EXPECT_EQ(text, ReadBytes(Golden(name))) << name;
}

class ShippedLettersTest : public FixtureReturnTest {
 protected:
  void SetUp() override {
    FixtureReturnTest::SetUp();
    Load("testamentary_interest.t14");
    Put("T3", 3, "Jane Doe");
    Put("T3", 4, "12 Lake Road");
    Put("T3", 7, "Kingston");
    Put("T3", 8, "K7L 1A1");
    // The practice's letterhead and the preparer's name come from the options.
    savedOptions_ = OptionValues;
    OptionValues.Prp_Name = "Harbour Tax Services";
    OptionValues.Prp_ContactName = "Pat Quill";
    OptionValues.Prp_Street = "1 Bay Street";
    OptionValues.Prp_City = "Toronto";
    OptionValues.Prp_Prov = "ON";
    OptionValues.Prp_Postal = "M5H 2N2";
    OptionValues.Prp_Area = "416";
    OptionValues.Prp_Tel = "555-0100";
    CalcForm(ret, "STATUS");
    saved_ = ProgramDir;
    ProgramDir = StagedProgram();
  }
  void TearDown() override {
    ProgramDir = saved_;
    OptionValues = savedOptions_;
    DataDictList.clear();
    FixtureReturnTest::TearDown();
  }
  std::string saved_;
  TOptionValues savedOptions_;
};

TEST_F(ShippedLettersTest, EachTemplateReadsBackAsTheSameModel) {
  for (const char* name : kTemplates) {
    SCOPED_TRACE(name);
    RtfDocument doc = ReadRtf(ReadWholeFile(ResolveFileNoCase(ProgramDir, name)));
    EXPECT_GT(doc.Paragraphs.size(), 5u);
    EXPECT_TRUE(ReadRtf(WriteRtf(doc)) == doc);
  }
}

// Every letter the program ships goes out on the practice's letterhead, to
// the client's whole address, signed by the preparer named in the options.
TEST_F(ShippedLettersTest, EveryTemplateHasTheLetterheadTheWholeAddressAndTheSignature) {
  std::vector<std::string> names(std::begin(kTemplates), std::end(kTemplates));
  names.push_back("COVER1.LTR");
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const std::string text = ReadBytes(ResolveFileNoCase(ProgramDir, name));
    for (const char* keyword : {"Practice_Name", "Practice_Street", "Practice_City", "Practice_Province",
                                "Practice_PostalCode", "Practice_Telephone", "Client_City", "Client_Province",
                                "Client_PostalCode", "Preparer_Name"})
      EXPECT_NE(text.find(keyword), std::string::npos) << keyword;
    EXPECT_LT(text.find("Practice_Name"), text.find("Dear")) << "the letterhead heads the letter";
    EXPECT_GT(text.rfind("Preparer_Name"), text.find("Yours truly")) << "the preparer signs it";
  }
}

TEST_F(ShippedLettersTest, EachTemplateMergesWithAWholeReturn) {
  for (const char* name : kTemplates) {
    SCOPED_TRACE(name);
    RtfDocument letter;
    ASSERT_TRUE(MergeLetterTemplate(ret, ResolveFileNoCase(ProgramDir, name), letter));
    ExpectGolden(name, WithoutToday(letter.PlainText()) + "\n");
  }
  EXPECT_TRUE(prompter.shown.empty()) << prompter.shown.front();
}

TEST_F(ShippedLettersTest, TheTextCoverLetterMergesWithAWholeReturn) {
  LoadDataDict();
  std::vector<std::string> lines = ReadTextLines(ResolveFileNoCase(ProgramDir, "COVER1.LTR"));
  MergeLetterLines(lines, 255, ret);
  ExpectGolden("COVER1.LTR", WithoutToday(Cp1252ToUtf8(JoinCrlfLines(lines))));
  EXPECT_TRUE(prompter.shown.empty()) << prompter.shown.front();
}

}  // namespace
