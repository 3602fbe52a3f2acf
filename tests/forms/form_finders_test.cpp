// The logic under the form finders, the explorer and the outline pickers:
// section gathering from LblSect.d (copies, pages, fixed columns), the finder
// text and the keys read back from lines, the searches, and the outline
// levels and industry codes.
#include <gtest/gtest.h>

#include "core/Common.h"
#include "core/Hooks.h"
#include "core/PagePrep.h"
#include "forms/FormFinders.h"
#include "forms/FormSections.h"
#include "forms/HeaderFrame.h"
#include "platform/TextFile.h"
#include "support/ModelFixture.h"
#include "support/TempDir.h"
#include "support/TestFolders.h"

namespace {

FormCatEntry Offered(int formNo, const std::string& name, const std::string& inst, const std::string& abrev,
                     const std::string& realName = "", const std::string& type = "T3") {
  FormCatEntry e = CatalogRow(formNo, name, inst);
  e.FormAbrev = abrev;
  e.FormRlNm = realName;
  e.FormType = type;
  e.FormShow = true;
  return e;
}

// A section line as the page preparation writes it: blank, title to column
// 81, key in 82-91, a blank, the position.
std::string SectionLine(const std::string& title, const std::string& key, int position) {
  return SectionLineText(title, key, position);
}

class Finders : public ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    saved_ = ProgramDir;
    ProgramDir = dir_.Path();
    std::vector<FormCatEntry> rows = {
        Offered(20, "T3", "", "T3 Return", "T3"),
        Offered(30, "T3SUPL", "#1", "Beneficiary Slip T3"),
        Offered(31, "T3SUPL", "#2", "Beneficiary Slip T3"),
        Offered(32, "T3SUPL", "#10", "Beneficiary Slip T3"),
        Offered(40, "T2125_1", "#1", "Business Income", "T2125"),
        Offered(41, "T2125_2", "#1", "Business Income page 2"),
        Offered(50, "S5", "", "Schedule 5 Capital Gains Deduction", "S05"),
        Offered(51, "S1", "", "Schedule 1 Dispositions", "S01"),
        Offered(60, "DON", "", "Charitable Donations", "", "CH"),
        Offered(61, "ADMIN", "", "Administration form", "", "AD"),
        Offered(62, "ALLOW", "", "Allowed list form", "", "AL"),
        Offered(70, "T3INCOME", "#1", "T3 Slips Received"),
        Offered(71, "T3INCOME", "#10", "T3 Slips Received"),
    };
    rows[4].FormMxPg = 2;
    rows[5].FormMxPg = 2;
    SetFormCatalog(rows);
  }
  void TearDown() override {
    ProgramDir = saved_;
    ModelTest::TearDown();
  }
  void WriteSections(const std::vector<std::string>& lines) { WriteTextLines(dir_.File("LblSect.d"), lines); }

  TempDir dir_;
  std::string saved_;
};

TEST_F(Finders, SectionsAreGatheredUnderCopyOneAndPagesInOrder) {
  WriteSections({"T3",
                 SectionLine("Step 1 - Income", "T3", 120),
                 SectionLine("Step 2 - Deductions", "T3", 980),
                 "T3SUPL#1",
                 SectionLine("Boxes 21 to 26", "T3SUPL#1", 450),
                 "T2125_1#1",
                 SectionLine("Part 1 - Identification", "T2125_1#1", 40),
                 "T2125_2#1",
                 SectionLine("Part 3 - Expenses", "T2125_2#1", 300),
                 "S5"});
  struct Case {
    const char* name;
    const char* key;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"form without copies", "T3",
       {"T3", SectionLine("Step 1 - Income", "T3", 120), SectionLine("Step 2 - Deductions", "T3", 980)}},
      {"copy 1", "T3SUPL#1", {"T3SUPL#1", SectionLine("Boxes 21 to 26", "T3SUPL#1", 450)}},
      {"copy 2 under copy 1's lines", "T3SUPL#2", {"T3SUPL#2", SectionLine("Boxes 21 to 26", "T3SUPL#2", 450)}},
      // A longer suffix takes blanks of its field: the position stays in place.
      {"copy 10 keeps the columns", "T3SUPL#10", {"T3SUPL#10", SectionLine("Boxes 21 to 26", "T3SUPL#10", 450)}},
      {"every page of a paged form", "T2125_1#1",
       {"T2125_1#1", SectionLine("Part 1 - Identification", "T2125_1#1", 40), "T2125_2#1",
        SectionLine("Part 3 - Expenses", "T2125_2#1", 300)}},
      {"heading without sections", "S5", {"S5"}},
      {"no heading line", "T3SUM", {}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> lines;
    GetFormSections(c.key, lines);
    EXPECT_EQ(lines, c.expected) << c.name;
  }
  // What the header strip reads back from the sections of copies whose keys
  // pass ten characters.
  for (const char* copy : {"T3SUPL#10", "T3SUPL#1000", "T3SUPL#10000"}) {
    std::vector<std::string> lines;
    GetFormSections(copy, lines);
    ASSERT_EQ(lines.size(), 2u) << copy;
    EXPECT_EQ(ReadTocChoice(AllTrim(lines[0])).Key, copy);
    const TocChoice section = ReadTocChoice(AllTrim(lines[1]));
    EXPECT_TRUE(section.Section) << copy;
    EXPECT_EQ(section.Key, copy);
    EXPECT_EQ(section.Y, 450) << copy;
  }
}

TEST_F(Finders, ACopySuffixStaysInsideItsFields) {
  // A title with no blank to give, then the key field and the position.
  const std::string full = std::string(78, 'x') + "#1" + " T3SUPL#1  " + "450";
  struct Case {
    std::string line, copy, expected;
  };
  const Case cases[] = {
      {"T3SUPL#1", "#12", "T3SUPL#12"},
      {"T3SUPL#1", "", "T3SUPL"},
      {SectionLine("Slip #1 boxes", "T3SUPL#1", 45), "#3", SectionLine("Slip #3 boxes", "T3SUPL#3", 45)},
      {SectionLine("Boxes", "INVSTM#1", 7), "", SectionLine("Boxes", "INVSTM", 7)},
  };
  for (const Case& c : cases) EXPECT_EQ(PutCopySuffix(c.line, c.copy), c.expected) << c.line << " " << c.copy;
  // A field with no blank to give keeps its length rather than losing text.
  EXPECT_EQ(PutCopySuffix(full, "#10").substr(0, 81), std::string(78, 'x') + "#10");
}

TEST(FinderText, SchedulesOneToNineTakeTheirZero) {
  const std::pair<const char*, const char*> cases[] = {{"s5", "S05"}, {"S1", "S01"}, {"s9", "S09"}, {"s10", "S10"},
                                                       {"S0", "S0"},  {"t3", "T3"},   {"s", "S"},    {"s5a", "S5A"}};
  for (const auto& [typed, searched] : cases) EXPECT_EQ(FinderText(typed), searched) << typed;
}

TEST(FinderTarget, KeysAreReadWholeWithTheirElement) {
  const std::string pad80(80, ' ');
  struct Case {
    std::string line;
    int column;
    const char* key;
    int element;
  };
  const Case cases[] = {
      {pad80 + "T3INCOME#1", 81, "T3INCOME#1", 0},
      {pad80 + "T3INCOME#10", 81, "T3INCOME#10", 0},
      {pad80 + "t3supl#2  120", 81, "T3SUPL#2", 120},
      {"12  " + pad80 + "T3INCOME#10", 85, "T3INCOME#10", 0},
      {pad80, 81, "", 0},
      {"short", 81, "", 0},
  };
  for (const Case& c : cases) {
    FinderTarget t = TargetAtColumn(c.line, c.column);
    EXPECT_EQ(t.Key, c.key) << c.line;
    EXPECT_EQ(t.Element, c.element) << c.line;
  }
}

TEST_F(Finders, FindAFormGoesToANameOrOffersTheLinesHoldingAWord) {
  const std::vector<std::string> lines = RealFormNameLines();
  ASSERT_FALSE(lines.empty());
  // Columns: name 1-10, description 11-80, key from 81.
  for (const std::string& line : lines) {
    EXPECT_GE(line.size(), 81u);
    EXPECT_EQ(GetFormNo(ListLineTarget(line).Key) > 0, true) << line;
  }
  EXPECT_EQ(FindAFormIn("s5", lines).Key, "S5");
  EXPECT_EQ(FindAFormIn("T3", lines).Key, "T3");
  EXPECT_EQ(FindAFormIn("s1", lines).Key, "S1");

  // A word of a description: the pick list of every line holding it, each
  // with the index before it and the whole key at column 85.
  FinderResult word = FindAFormIn("donations", lines);
  EXPECT_TRUE(word.Key.empty());
  ASSERT_EQ(word.Matches.size(), 1u);
  EXPECT_EQ(PickedLineTarget(word.Matches[0]).Key, "DON");
  FinderResult slips = FindAFormIn("slips received", lines);
  ASSERT_EQ(slips.Matches.size(), 2u);
  EXPECT_EQ(PickedLineTarget(slips.Matches[1]).Key, "T3INCOME#10");

  EXPECT_TRUE(FindAFormIn("zzqq", lines).Key.empty());
  EXPECT_TRUE(FindAFormIn("zzqq", lines).Matches.empty());
}

TEST_F(Finders, TheExplorerOffersItsKindsAndFindsByFormName) {
  EXPECT_EQ(ExplorerDescriptions("CH"), (std::vector<std::string>{"Charitable Donations"}));
  for (const ExplorerGroup& g : ExplorerGroups()) {
    EXPECT_STRNE(g.Type, "AD");
    EXPECT_STRNE(g.Type, "AL");
  }
  // Copies share one line.
  const std::vector<std::string> t3 = ExplorerDescriptions("T3");
  EXPECT_EQ(std::count(t3.begin(), t3.end(), "Beneficiary Slip T3"), 1);

  EXPECT_EQ(ExplorerKeyOf("Beneficiary Slip T3"), "T3SUPL#1");
  EXPECT_EQ(ExplorerOpenKey("T3SUPL"), "T3SUPL#1");
  EXPECT_EQ(ExplorerOpenKey("T3"), "T3");
  EXPECT_EQ(ExplorerOpenKey("NOSUCH"), "");

  // The name of a form (before any "_") opens it; a word offers its lines;
  // forms of the hidden kinds are never among them.
  EXPECT_EQ(FindItIn("t2125").Key, "T2125_1#1");
  EXPECT_EQ(FindItIn("t3").Key, "T3");
  FinderResult word = FindItIn("form");
  EXPECT_TRUE(word.Key.empty());
  EXPECT_TRUE(word.Matches.empty()) << word.Matches.front();
  FinderResult business = FindItIn("business");
  ASSERT_EQ(business.Matches.size(), 2u);
  EXPECT_EQ(PickedLineTarget(business.Matches[0]).Key, "T2125_1#1");
}

TEST(ExplorerMarks, ToggleInMarkingOrder) {
  std::vector<std::string> marked;
  for (const char* key : {"S5", "T3", "S1", "T3", "T3SUPL#1"}) ToggleMark(marked, key);
  EXPECT_EQ(marked, (std::vector<std::string>{"S5", "S1", "T3SUPL#1"}));
}

TEST(ExplorerKeys, DescriptionsSharingTheirFirst30CharactersLeadToTheFirstInCatalogueOrder) {
  ResetModel({Offered(3, "FIRST", "", "Statement of foreign property - part A"),
              Offered(5, "LATER", "", "Statement of foreign property - part B")});
  EXPECT_EQ(ExplorerKeyOf("Statement of foreign property - part B"), "FIRST");
  // A description that is the beginning of an earlier one leads to its own form.
  ResetModel({Offered(3, "T1235", "#1", "T1235 Directors worksheet"), Offered(5, "T123", "", "T123")});
  EXPECT_EQ(ExplorerKeyOf("T123"), "T123");
  EXPECT_EQ(ExplorerKeyOf("T1235 Directors worksheet"), "T1235#1");
  ResetModel();
}

TEST(Outline, LevelsFollowTheIndentAndNeverSkipOne) {
  const std::vector<std::string> lines = {"11 Agriculture", " 111 Crop production", "   111110 Soybean farming",
                                          "", "\t1112 Vegetable", "21 Mining  "};
  const std::vector<OutlineEntry> entries = OutlineEntries(lines);
  ASSERT_EQ(entries.size(), 5u);
  const int levels[] = {0, 1, 2, 1, 0};
  for (std::size_t i = 0; i < entries.size(); ++i) EXPECT_EQ(entries[i].Level, levels[i]) << entries[i].Text;
  EXPECT_EQ(entries[2].Text, "111110 Soybean farming");
  EXPECT_EQ(entries[4].Text, "21 Mining");
}

TEST(Outline, OnlyASixCharacterCodeIsAnIndustryCode) {
  const std::pair<const char*, const char*> cases[] = {{"111110 Soybean farming", "111110"},
                                                       {"  541213 Tax preparation services", "541213"},
                                                       {"11111 Soybean farming", ""},
                                                       {"11 Agriculture, forestry", ""},
                                                       {"31-33 Manufacturing", ""},
                                                       {"Agriculture", ""},
                                                       {"", ""}};
  for (const auto& [entry, code] : cases) EXPECT_EQ(IndustryCodeOf(entry), code) << entry;
}

}  // namespace

namespace {

// The shipped outline as the picker's tree reads it: each entry's code one
// digit longer than its parent's and beginning with it (a sector of several
// two-digit codes, such as 31-33, holds the subsectors of each), so the tree
// is the classification's.
TEST(Outline, TheShippedNaicsOutlineNestsItsCodes) {
  const std::vector<OutlineEntry> entries = OutlineEntries(ReadTextLines(StagedProgram() + "/NAICS.D"));
  ASSERT_FALSE(entries.empty());
  std::vector<std::string> parents;
  int codes = 0;
  for (const OutlineEntry& entry : entries) {
    const std::string code = entry.Text.substr(0, entry.Text.find(' '));
    const bool range = entry.Level == 0 && code.size() == 5 && code[2] == '-';
    EXPECT_EQ(code.size(), range ? 5u : static_cast<std::size_t>(entry.Level + 2)) << entry.Text;
    parents.resize(static_cast<std::size_t>(entry.Level));
    if (parents.size() == 1) {
      const std::string& sector = parents.back();
      EXPECT_TRUE(code.substr(0, 2) >= sector.substr(0, 2) && code.substr(0, 2) <= sector.substr(sector.size() - 2))
          << entry.Text;
    } else if (!parents.empty()) {
      EXPECT_EQ(code.rfind(parents.back(), 0), 0u) << entry.Text;
    }
    parents.push_back(code);
    if (!IndustryCodeOf(entry.Text).empty()) ++codes;
    EXPECT_EQ(IndustryCodeOf(entry.Text).empty(), entry.Level != 4) << entry.Text;
  }
  EXPECT_GT(codes, 0);
}

}  // namespace
