#include <gtest/gtest.h>

#include <filesystem>

#include "core/Hooks.h"
#include "platform/DbfTable.h"
#include "support/ModelFixture.h"
#include "support/TempDir.h"
#include "support/TestFolders.h"

namespace {

class CatalogTest : public ModelTest {};

TEST_F(CatalogTest, KeysSplitIntoBaseNameCopyAndPage) {
  struct Case {
    const char* key;
    const char* base;
    const char* copy;
    const char* formName;
  } cases[] = {
      {"T3SUPL#1", "T3SUPL", "#1", "T3SUPL#1"},
      {"T3", "T3", "", "T3"},
      {"T2125_1", "T2125_1", "", "T2125"},
      {"LETR_2#3", "LETR_2", "#3", "LETR"},
      {"", "", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(FormBaseName(c.key), c.base);
    EXPECT_EQ(FormInstPart(c.key), c.copy);
    EXPECT_EQ(FormNameOf(c.key), c.formName);
    EXPECT_EQ(IsInstanceKey(c.key), std::string(c.copy).size() > 0);
  }
  EXPECT_TRUE(IsPageName("T2125_1"));
  EXPECT_FALSE(IsPageName("T3"));
}

TEST_F(CatalogTest, FormNumbersByKeyIgnoreCaseOnlyOfTheKeyGiven) {
  EXPECT_EQ(GetFormNo("T3SUPL#2"), 31);
  EXPECT_EQ(GetFormNo("t3supl#2"), 31);
  EXPECT_EQ(GetFormNo("T3SUPL"), 0);  // only the copies are in the catalogue
  EXPECT_EQ(GetFormNo("NOSUCH"), 0);
  EXPECT_EQ(GetFormKey(30), "T3SUPL#1");
  EXPECT_EQ(GetFormKey(99), "");
  EXPECT_EQ(FirstInstFormNo("T3SUPL#2", 31), 30);
  EXPECT_EQ(FirstInstFormNo("T3", 20), 20);
}

TEST_F(CatalogTest, AShortcutToAFirstCopyFindsAFormKeptOnce) {
  const int t3 = GetFormNo("T3");
  ASSERT_GT(t3, 0);
  struct Case {
    const char* key;
    int formNo;
  } cases[] = {
      {"T3", t3},       {"T3#1", t3},       // a form without copies, named as its first copy
      {"T3#2", 0},      {"T3SUPL#1", 30},   // only the first copy stands for the form
      {"T3SUPL", 0},    {"NOSUCH#1", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(ShortcutFormNo(c.key), c.formNo) << c.key;
}

TEST_F(CatalogTest, LookupsReturnTheFirstOrLastMatchAsAWalkWould) {
  auto rows = SmallCatalog();
  FormCatEntry a = CatalogRow(40, "DUP");
  a.ShowHdr = false;
  a.PrnSeq = "5";
  a.FormRlNm = "FIRST";
  FormCatEntry b = CatalogRow(41, "DUP");
  b.ShowHdr = true;
  b.PrnSeq = "7";
  b.FormRlNm = "";
  rows.push_back(a);
  rows.push_back(b);
  ResetModel(rows);

  EXPECT_EQ(GetFormNo("DUP"), 40);              // first by key
  EXPECT_TRUE(FormShowHdr("DUP"));              // last by key
  EXPECT_EQ(GetPrnSeq("DUP#9"), "5  ");         // first by base name, padded
  EXPECT_EQ(GetFormRlNm("DUP"), "");            // last by name, even when empty
  EXPECT_EQ(GetFormRlNm("NOSUCH  "), "NOSUCH");  // the name itself when none
  EXPECT_EQ(GetPrnSeq("NOSUCH"), "999");
}

TEST_F(CatalogTest, HeightsTitlesAndLandscape) {
  auto rows = SmallCatalog();
  rows[1].FormHeight = 500;
  rows[2].FormHeight = 900;
  rows[2].LandScape = "y";
  rows[3].FormAbrev = "T3 Slip";
  ResetModel(rows);
  EXPECT_EQ(GetFormHeight("T3"), 700);
  EXPECT_EQ(GetFormHeight("T3SUM"), 900);
  EXPECT_EQ(GetFormHeight("NOSUCH"), 1050);
  EXPECT_TRUE(FormIsLandscape("T3SUM"));
  EXPECT_FALSE(FormIsLandscape("T3"));
  EXPECT_EQ(GetFormTitle(30), "T3 Slip #1");
  EXPECT_EQ(GetFormTitle(20), "T3 ");  // an empty abbreviation shows the form name
  EXPECT_EQ(GetFormTitle(999), "");
  EXPECT_EQ(FormKeyByAbrev("T3 S  "), "T3SUPL#1");
  EXPECT_EQ(FormKeyByAbrev("T3"), "T3");  // the first entry in catalogue order
  EXPECT_EQ(FormKeyByAbrev("ZZZ"), "");
  EXPECT_TRUE(FormHasInstances("T3SUPL"));
  EXPECT_FALSE(FormHasInstances("T3"));
}

TEST_F(CatalogTest, AddFormInstanceCopiesTheFirstCopysSettings) {
  auto rows = SmallCatalog();
  rows[3].FormFields = 120;
  rows[3].Fee = "12345678901234";
  rows[3].FormShow = true;
  rows[3].IsSlip = true;
  ResetModel(rows);

  ASSERT_TRUE(AddFormInstance("T3SUPL", "#3"));
  int number = GetFormNo("T3SUPL#3");
  EXPECT_EQ(number, 32);
  const FormCatEntry* added = FindFormEntry(number);
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(added->FormFields, 120);
  EXPECT_EQ(added->Fee, "1234567890");
  EXPECT_FALSE(added->FormShow);
  EXPECT_FALSE(added->IsSlip);

  std::size_t size = FormCatalog.size();
  EXPECT_TRUE(AddFormInstance("T3SUPL", "#3"));  // already there
  EXPECT_EQ(FormCatalog.size(), size);
  EXPECT_FALSE(AddFormInstance("T3", "#2"));  // no first copy
  EXPECT_EQ(SumElmAllInst(0, "T3SUPL", 1), 0.0);
  EXPECT_EQ(FormNumbersNamed("T3SUPL"), (std::vector<int>{30, 31, 32}));
}

TEST_F(CatalogTest, AddFormInstanceWorksWhenTheFirstCopyIsTheFirstEntry) {
  ResetModel({CatalogRow(1, "NPAD", "#1"), CatalogRow(2, "T3")});
  EXPECT_TRUE(AddFormInstance("NPAD", "#2"));
  EXPECT_EQ(GetFormNo("NPAD#2"), 3);
}

// The shipped rows end at 800; copies go on past it, and every open return
// gets room for them, up to the largest 16-bit form number.
TEST_F(CatalogTest, CopiesTakeNumbersPast800UpToTheLimit) {
  ResetModel({CatalogRow(1, "NPAD", "#1"), CatalogRow(799, "T3")});
  int ret = OpenReturnSlot();
  EXPECT_TRUE(AddFormInstance("NPAD", "#2"));
  EXPECT_TRUE(AddFormInstance("NPAD", "#3"));
  EXPECT_TRUE(AddFormInstance("NPAD", "#1000"));
  EXPECT_EQ(GetFormNo("NPAD#2"), 800);
  EXPECT_EQ(GetFormNo("NPAD#3"), 801);
  EXPECT_EQ(GetFormNo("NPAD#1000"), 802);
  ASSERT_TRUE(RetData(ret)->HoldsForm(802));
  InitFormPage(ret, 802);
  StoreElmFNo(ret, 802, 5, "kept");
  EXPECT_EQ(Fetch(ret, "NPAD#1000", 5), "kept");

  ResetModel({CatalogRow(1, "NPAD", "#1"), CatalogRow(kMaxCopyFormNo - 1, "T3")});
  EXPECT_TRUE(AddFormInstance("NPAD", "#2"));
  EXPECT_EQ(GetFormNo("NPAD#2"), kMaxCopyFormNo);
  EXPECT_FALSE(AddFormInstance("NPAD", "#3"));
  EXPECT_EQ(GetFormNo("NPAD#3"), 0);
}

TEST_F(CatalogTest, LoadsTheTableInFormNumberOrderWithItsRules) {
  TempDir dir;
  DbfTable table = DbfTable::Create(dir.Path(), "OSTRELSCR.DBF", FormCatalogTableFields());
  auto add = [&](int no, const char* name, const char* inst, int fields, const char* abrev) {
    table.Append();
    table.SetInt("FormNo", no);
    table.SetString("FormName", name);
    table.SetString("FormInst", inst);
    table.SetInt("FormFields", fields);
    table.SetString("FormAbrev", abrev);
    table.Post();
  };
  add(20, " t3 ", "", 0, "");
  add(1, "STATUS", "", 50, "Status");
  add(30, "T3SUPL", " #1", 100, "Slip");

  std::string saved = ProgramDir;
  ProgramDir = dir.Path();
  ASSERT_TRUE(LoadFormCatalog());  // found under another case of the name
  ProgramDir = saved;

  ASSERT_EQ(FormCatalog.size(), 3u);
  EXPECT_EQ(FormCatalog[0].FormName, "STATUS");
  EXPECT_EQ(FormCatalog[1].FormName, "T3");
  EXPECT_EQ(FormCatalog[1].FormFields, 999);
  EXPECT_EQ(FormCatalog[1].FormAbrev, "T3");
  EXPECT_EQ(GetFormNo("T3SUPL#1"), 30);

  AddFormInstance("T3SUPL", "#2");
  ProgramDir = dir.Path();
  LoadFormCatalog();
  ProgramDir = saved;
  EXPECT_EQ(GetFormNo("T3SUPL#2"), 0);  // copies added while running are gone
}

TEST_F(CatalogTest, TheShippedCatalogueLoads) {
  TempDir dir;
  std::filesystem::copy_file(StagedProgram() + "/OstrelSCR.DBF", dir.File("OstrelSCR.DBF"));
  std::string saved = ProgramDir;
  ProgramDir = dir.Path();
  ASSERT_TRUE(LoadFormCatalog());
  ProgramDir = saved;
  for (const char* key : {"STATUS", "INVOICE", "INVFORMS", "USEDFRM", "FLDMEM#1", "FLDTAPE#1", "NPAD#1", "NPADC#1",
                          "PRIVAT#1", "ADDINFO", "TESTFRM", "T3", "T3SUPL#1", "T3SUM"}) {
    EXPECT_GT(GetFormNo(key), 0) << key;
  }
}

}  // namespace
