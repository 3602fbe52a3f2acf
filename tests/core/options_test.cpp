#include "core/Options.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/ClientTable.h"
#include "core/Hooks.h"
#include "platform/DbfTable.h"
#include "platform/FileSys.h"
#include "platform/TextFile.h"
#include "support/FakePrompter.h"
#include "support/TempDir.h"

namespace {

// A fresh program folder, with the record and the screen width put back afterwards.
class OptionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedDir_ = ProgramDir;
    savedValues_ = OptionValues;
    savedWidth_ = ScreenWidth;
    ProgramDir = dir.Path();
    OptionValues = {};
    ScreenWidth = 0;
  }
  void TearDown() override {
    ProgramDir = savedDir_;
    OptionValues = savedValues_;
    ScreenWidth = savedWidth_;
  }
  std::string OptionsBytes() const { return ReadBytes(dir.File("Options.txt")); }

  TempDir dir;
  FakePrompter prompter;

 private:
  std::string savedDir_;
  TOptionValues savedValues_;
  int savedWidth_ = 0;
};

TEST_F(OptionsTest, SetOptionWritesTheKeyInCapitalsInColumnsOneToTwenty) {
  SetOption("Prp_Name", "Acme Tax Services");
  SetOption("DataInBold", "");
  SetOption("ShowInvoiceEfCharge", "X");  // 19 characters: one blank left before the value
  EXPECT_EQ(OptionsBytes(),
            "PRP_NAME            Acme Tax Services\r\n"
            "DATAINBOLD          \r\n"
            "SHOWINVOICEEFCHARGE X\r\n");
}

TEST_F(OptionsTest, SetOptionReplacesOneLineAndKeepsEveryOtherByteForByte) {
  const std::string before =
      "Dir_Cur             /srv/tax/Data  \r\n"
      "Prp_Name            Old Name\r\n"
      "   free text the dialog never wrote\r\n"
      "Nfl_Prov            ON\r\n";
  WriteBytes(dir.File("Options.txt"), before);

  SetOption("PRP_NAME", "New Name Ltd");
  EXPECT_EQ(OptionsBytes(),
            "Dir_Cur             /srv/tax/Data  \r\n"
            "Prp_Name            New Name Ltd\r\n"  // the key keeps its own spelling
            "   free text the dialog never wrote\r\n"
            "Nfl_Prov            ON\r\n");

  SetOption("SkipLogin", "X");
  EXPECT_EQ(SplitTextLines(OptionsBytes()).back(), "SKIPLOGIN           X");
  EXPECT_EQ(SplitTextLines(OptionsBytes()).size(), 5u);
}

TEST_F(OptionsTest, SetOptionKeepsTheValueInColumnTwentyOneOnAShortKeyLine) {
  WriteBytes(dir.File("Options.txt"), "Nfl_Prov\r\n");
  SetOption("Nfl_Prov", "BC");
  EXPECT_EQ(OptionsBytes(), "Nfl_Prov            BC\r\n");
  EXPECT_EQ(GetOption("Nfl_Prov", ReadTextLines(dir.File("Options.txt"))), "BC");
}

TEST_F(OptionsTest, KeysThatCouldNotBeReadBackAreRefusedAndTheFileIsUntouched) {
  WriteBytes(dir.File("Options.txt"), "NFL_PROV            ON\r\n");
  struct Case {
    const char* what;
    std::string key;
    std::string value;
  };
  const std::vector<Case> refused = {
      {"21-character key", "ThisKeyIsTooLongByOne", "X"},
      {"line feed in the value", "Dir_Cur", "/tmp/a\nSKIPLOGIN           X"},
      {"carriage return in the value", "Dir_Cur", "/tmp/a\r"},
      {"line feed in the key", "Dir\nCur", "x"},
  };
  for (const Case& c : refused) {
    EXPECT_THROW(SetOption(c.key, c.value), std::invalid_argument) << c.what;
    std::vector<std::string> lines;
    EXPECT_THROW(AddOptionLine(c.key, c.value, lines), std::invalid_argument) << c.what;
    EXPECT_TRUE(lines.empty()) << c.what;
  }
  EXPECT_EQ(OptionsBytes(), "NFL_PROV            ON\r\n");

  // Twenty characters still leave the value in column 21.
  SetOption("TwentyCharacterKeyAb", "v");
  EXPECT_EQ(GetOption("TwentyCharacterKeyAb", ReadTextLines(dir.File("Options.txt"))), "v");
}

TEST_F(OptionsTest, LookupIsByCaseFreePrefixOfTheTrimmedLine) {
  const std::vector<std::string> lines = {
      "SKIPLOGINX          first",
      "   Prp_Name            Acme",  // shifted three columns right
      "SkipLogin           X",
  };
  struct Case {
    const char* key;
    int line;
    std::string value;
  };
  const std::vector<Case> cases = {
      {"SkipLogin", 0, "first"},  // the longer key that comes first wins
      {"prp_name", 1, "   Acme"},  // leading blanks ignored; the value still starts in column 21
      {"  PRP_NAME  ", 1, "   Acme"},
      {"", 0, "first"},
      {"Dir_Cur", -1, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FindKeyLine(c.key, lines), c.line) << c.key;
    EXPECT_EQ(GetOption(c.key, lines), c.value) << c.key;
  }
  EXPECT_EQ(FindKeyLine("", {}), -1);
}

TEST_F(OptionsTest, AValueIsReadFromALineOfAtMost255Characters) {
  const std::vector<std::string> lines = {"PRP_NAME            " + std::string(300, 'a')};
  EXPECT_EQ(GetOption("Prp_Name", lines), std::string(235, 'a'));
}

TEST_F(OptionsTest, FlagsAreOnForAnXInEitherCaseOnly) {
  struct Case {
    const char* value;
    bool on;
  };
  for (const Case& c : std::vector<Case>{
           {"X", true}, {"x", true}, {"X ", false}, {" X", false}, {"Y", false}, {"1", false}, {"", false}}) {
    EXPECT_EQ(OptionFlag(c.value), c.on) << '"' << c.value << '"';
  }
  EXPECT_EQ(BoolToX(true), "X");
  EXPECT_EQ(BoolToX(false), "");
  EXPECT_EQ(YToX("y"), "X");
  EXPECT_EQ(YToX("Y "), "");
  EXPECT_EQ(YToX("N"), "");
}

TEST_F(OptionsTest, LoadingCutsTextsReadsNumbersLenientlyAndLeavesAbsentKeysEmpty) {
  std::vector<std::string> lines;
  AddOptionLine("Nfl_Prov", "ONT", lines);
  AddOptionLine("Prp_VSFee", "abc", lines);
  AddOptionLine("Prp_SFee", "45", lines);
  AddOptionLine("Prp_Hour", "62.5", lines);
  AddOptionLine("Opr_GstHst", "13", lines);
  AddOptionLine("DataInBold", "x", lines);
  AddOptionLine("SkipLogin", "Y", lines);
  AddOptionLine("SingleLoginId", "ABCDEFGHIJKLMN", lines);
  AddOptionLine("Prp_BusNo", " 12345 ", lines);
  AddOptionLine("Dir_Sample", "/never/read", lines);
  WriteTextLines(dir.File("options.TXT"), lines);  // found without regard to case

  LoadOptions();
  const TOptionValues& v = OptionValues;
  EXPECT_EQ(v.Nfl_Prov, "ON");
  EXPECT_EQ(v.Prp_VSFee, 0);
  EXPECT_EQ(v.Prp_SFee, 45);
  EXPECT_DOUBLE_EQ(v.Prp_Hour, 62.5);
  EXPECT_DOUBLE_EQ(v.Opr_GstHst, 13);
  EXPECT_TRUE(v.DataInBold);
  EXPECT_FALSE(v.SkipLogin);
  EXPECT_EQ(v.SingleLoginId, "ABCDEFGHIJ");
  EXPECT_EQ(v.Prp_BusNo, " 12345 ");  // values are not trimmed
  EXPECT_EQ(v.Dir_Sample, "");        // no key fills it
  EXPECT_EQ(v.Dir_Cur, "");
  EXPECT_EQ(v.FormZoom, 0);
  EXPECT_FALSE(v.ShowUsedForms);
}

TEST_F(OptionsTest, LoadingAMissingFileThrows) { EXPECT_THROW(LoadOptions(), FileError); }

TEST_F(OptionsTest, EveryTextFieldIsCutToItsWidthButFoldersStayWhole) {
  std::vector<std::string> lines;
  for (const OptionFieldInfo& field : OptionFields()) AddOptionLine(field.key, std::string(200, '7'), lines);
  TOptionValues v = OptionValuesFromLines(lines);
  EXPECT_EQ(v.Dir_Cur.size(), 200u);  // a folder cut short names another folder
  EXPECT_EQ(v.Prp_EMail.size(), 60u);
  EXPECT_EQ(v.Prp_GSTNo.size(), 17u);
  EXPECT_EQ(v.Prn_Disclm.size(), 80u);
  EXPECT_EQ(v.InvFoot5.size(), 100u);
  EXPECT_EQ(v.Prp_TransmitterType.size(), 1u);
  EXPECT_EQ(v.Capitalization.size(), 20u);
  EXPECT_EQ(v.WebSiteAddress.size(), 100u);
  EXPECT_EQ(v.PrevYearProgram.size(), 200u);  // a program's path, kept whole like a folder
  EXPECT_EQ(v.UpdateCheckUrl.size(), 200u);  // an address kept whole like a folder
  EXPECT_EQ(v.SupportEMail.size(), 60u);
  EXPECT_EQ(OptionFields().size(), 79u);  // every field of the record but Dir_Sample
}

TEST_F(OptionsTest, AFreshProgramFolderGetsTheDataFolderAndTheDefaultFile) {
  ScreenWidth = 1024;
  InitOptions();

  EXPECT_TRUE(std::filesystem::is_directory(DefaultDataFolder()));
  EXPECT_FALSE(std::filesystem::exists(dir.File("Data"))) << "nothing is made in the program folder";
  std::vector<std::string> lines = ReadTextLines(dir.File("Options.txt"));
  ASSERT_EQ(lines.size(), 48u);
  EXPECT_EQ(lines[0], "DIR_CUR             " + DefaultDataFolder());
  EXPECT_EQ(lines[1], "DIR_DEFLT           " + DefaultDataFolder());
  const std::vector<std::string> expected = {
      "OPR_GSTHST          5",        "PRP_BILL            2",      "PRP_VSFEE           30",
      "PRP_SFEE            50",       "PRP_AFEE            70",     "PRP_CFEE            100",
      "PRP_VCFEE           150",      "PRP_HOUR            60",     "FORMZOOM            128",
      "ACTIVEBOXCOLOR      8421631",  "FIRSTRETURNCOLOR    16777155", "USEFORMSEARCH       X",
      "OTHERSLIPSBUTTONS   X",        "OPR_CLOSE           X",      "PRN_NAMEH           X",
      "PRN_SINH            X",        "PRN_DATEH           X",      "PRN_LMARGIN         1.0",
      "PRN_RMARGIN         0.75",     "PRN_FONTINCR        1",      "DATAINBOLD          ",
      "HIDEMOSTRECENT      ",         "SHOWUSEDFORMS       X",      "OPENATLASTFORM      X",
      "T1013AUTHORLEVEL    2",        "CVSETTING           2",      "SHOWFINWARNING      ",
      "SHOWCONSULTANTONINV ",         "USEFASTPRINT        ",       "USEPROPERNAME       X",
      "USECONDOMINIUMLINE  X",        "NOTYPEAHEAD         ",       "ROLLOVERT4T5        X",
      "SHOWINVOICEWARNING  X",        "SHOWINVOICEEFCHARGE X",      "SHOWSALUTEWARNING   X",
      "UPDATEFREQUENCY     7",        "NFL_PROV            ON",     "NFL_CITY            TORONTO",
      "PRP_ELECT           X",        "PRP_EFREPR          X",      "NFL_DISCED          1",
      "CAPITALIZATION      UpperCase", "AUTOSENIORDISCOUNT  ",      "DISCOUNTFORSENIORS  0",
      "ROLLOVERPROGRAM     Dalvenor",
  };
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 2, lines.end()), expected);

  EXPECT_EQ(OptionValues.Dir_Cur, DefaultDataFolder());
  EXPECT_DOUBLE_EQ(OptionValues.Opr_GstHst, 5);
  EXPECT_DOUBLE_EQ(OptionValues.Prp_Hour, 60);
  EXPECT_EQ(OptionValues.UpdateFrequency, "7");
  EXPECT_EQ(OptionValues.Nfl_Prov, "ON");
  EXPECT_EQ(OptionValues.Capitalization, "UpperCase");
  EXPECT_EQ(OptionValues.FormZoom, 128);
  EXPECT_TRUE(OptionValues.ShowUsedForms);
  EXPECT_FALSE(OptionValues.DataInBold);
}

TEST_F(OptionsTest, AnEmptyFileLeftByACutShortFirstWritingGetsTheDefaults) {
  WriteBytes(dir.File("Options.txt"), "");
  InitOptions();
  EXPECT_EQ(ReadTextLines(dir.File("Options.txt")).size(), 48u);
  EXPECT_EQ(OptionValues.Dir_Cur, DefaultDataFolder());
  EXPECT_EQ(OptionValues.Nfl_Prov, "ON");
}

TEST_F(OptionsTest, AnExistingFileIsLoadedNotRewritten) {
  WriteBytes(dir.File("OPTIONS.TXT"), "NFL_PROV            QC\r\n");
  InitOptions();
  EXPECT_EQ(OptionValues.Nfl_Prov, "QC");
  EXPECT_EQ(ReadBytes(dir.File("OPTIONS.TXT")), "NFL_PROV            QC\r\n");
  EXPECT_FALSE(std::filesystem::exists(dir.File("Options.txt")));
  EXPECT_FALSE(std::filesystem::exists(DefaultDataFolder()));
}

TEST_F(OptionsTest, DefaultZoomFollowsTheOptionOrTheScreenWidth) {
  struct Case {
    int option;
    int width;
    int zoom;
  };
  const std::vector<Case> cases = {
      {150, 1024, 150}, {50, 1920, 50},  {200, 640, 200},  {0, 1024, 128}, {0, 800, 100},
      {0, 640, 100},    {0, 1920, 240},  {49, 1024, 128},  {201, 0, 100},  {0, 804, 100},  // 100.5 to the even 100
      {0, 812, 102},  // 101.5 to the even 102
      {0, 1366, 171},
  };
  for (const Case& c : cases) {
    OptionValues.FormZoom = c.option;
    EXPECT_EQ(DefaultFormZoom(c.width), c.zoom) << c.option << " / " << c.width;
  }
}

TEST_F(OptionsTest, LegacyAmountsHaveNoLeadingZeroNorTrailingZeros) {
  struct Case {
    double value;
    const char* text;
  };
  for (const Case& c : std::vector<Case>{{0, ""},
                                         {0.5, ".5"},
                                         {60, "60"},
                                         {62.25, "62.25"},
                                         {0.285, ".29"},
                                         {12.345, "12.35"},
                                         {99.995, "100"},
                                         {0.004, ""},
                                         {0.005, ".01"},
                                         {-5.5, "-5.5"},
                                         {1234567.891, "1234567.89"}}) {
    EXPECT_EQ(FormatLegacyAmount(c.value), c.text) << c.value;
  }
}

// An older configuration's option table with one row.
DbfTable MakeLegacyTable(const std::string& folder, bool withPrpKstrk = true) {
  std::vector<DbfField> fields;
  auto text = [&](const char* name, int width) { fields.push_back({name, 'C', width, 0}); };
  auto number = [&](const char* name, int width, int decimals) { fields.push_back({name, 'N', width, decimals}); };
  auto logical = [&](const char* name) { fields.push_back({name, 'L', 1, 0}); };
  for (const char* name : {"Dir_Cur", "Dir_Deflt", "Dir_LastYr", "Dir_PrvLYr", "Dir_Train", "Dir_Sample"})
    text(name, 40);
  for (const char* name : {"Prp_Name", "Prp_Street", "Prp_City", "Prp_Prov", "Prp_Postal", "Prp_Countr", "Prp_Area",
                           "Prp_Tel", "Prp_FxArea", "Prp_Fax", "Prp_DiscNo", "Prp_DiscNm", "Prp_GstNo"})
    text(name, 30);
  for (const char* name : {"Prp_VSFee", "Prp_SFee", "Prp_AFee", "Prp_CFee", "Prp_VCFee"}) number(name, 5, 0);
  if (withPrpKstrk) number("Prp_Kstrk", 8, 2);
  number("Prp_Hour", 8, 2);
  text("Prp_Bill", 1);
  for (const char* name : {"Prp_Elect", "Prp_EfRepr", "Prp_Dates"}) logical(name);
  text("Nfl_Prov", 2);
  text("Nfl_City", 20);
  for (const char* name : {"Prn_Shade", "Prn_Head", "Prn_NameH", "Prn_SinH", "Prn_DateH"}) logical(name);
  text("Prn_Disclm", 80);
  for (const char* name : {"Prn_Logo", "Opr_Recalc", "Opr_Close"}) logical(name);
  number("Opr_FPres", 3, 0);
  number("Opr_GSTHst", 6, 2);

  DbfTable table = DbfTable::Create(folder, "OstrelCfg.Dbf", fields);
  table.Append();
  table.SetString("Dir_Cur", "C:\\OLD\\DATA");
  table.SetString("Prp_Name", "Acme Tax");
  table.SetString("Prp_Prov", "ON");
  table.SetString("Prp_GstNo", "R123");
  table.SetInt("Prp_VSFee", 25);
  table.SetInt("Prp_VCFee", 140);
  if (withPrpKstrk) table.SetDouble("Prp_Kstrk", 0.5);
  table.SetDouble("Prp_Hour", 0);
  table.SetString("Prp_Bill", "3");
  table.SetBool("Prp_Elect", true);
  table.SetBool("Prn_DateH", true);
  table.SetString("Nfl_City", "OTTAWA");
  table.SetInt("Opr_FPres", 2);
  table.SetDouble("Opr_GSTHst", 13);
  table.Post();
  table.First();
  return table;
}

TEST_F(OptionsTest, LegacyConversionRebuildsTheFileFromTheTableAndTheOlderListFiles) {
  TempDir old;
  DbfTable table = MakeLegacyTable(old.Path());
  WriteBytes(dir.File("OTHOPT.D"),
             "first line is not read\r\nY\r\nn\r\ny\r\nY \r\n\r\nY\r\nY\r\nY\r\nN\r\nY\r\n3\r\n1\r\n");
  WriteBytes(dir.File("UpdSch.txt"), "14\r\n2015-01-01\r\n");
  WriteBytes(dir.File("InvFoot.d"), "Thank you\r\nPayable in 30 days\r\n");

  ConvertLegacyOptions(table);

  const std::vector<std::string> expected = {
      "Dir_Cur             C:\\OLD\\DATA",
      "Dir_Deflt           ",
      "Dir_LastYr          ",
      "Dir_PrvLYr          ",
      "Dir_Train           ",
      "Dir_Sample          ",
      "Prp_Name            Acme Tax",
      "Prp_Street          ",
      "Prp_City            ",
      "Prp_Prov            ON",
      "Prp_Postal          ",
      "Prp_Countr          ",
      "Prp_Area            ",
      "Prp_Tel             ",
      "Prp_FxArea          ",
      "Prp_Fax             ",
      "Prp_DiscNo          ",
      "Prp_DiscNm          ",
      "Prp_GSTNo           R123",
      "Prp_VSFee           25",
      "Prp_SFee            0",
      "Prp_AFee            0",
      "Prp_CFee            0",
      "Prp_VCFee           140",
      "Prp_Kstrk           .5",
      "Prp_Hour            ",
      "Prp_Bill            3",
      "Prp_Elect           X",
      "Prp_EfRepr          ",
      "Prp_Dates           ",
      "Nfl_Prov            ",
      "Nfl_City            OTTAWA",
      "Prn_Shade           ",
      "Prn_Head            ",
      "Prn_NameH           ",
      "Prn_SinH            ",
      "Prn_DateH           X",
      "Prn_Disclm          ",
      "Prn_Logo            ",
      "Opr_Recalc          ",
      "Opr_Close           ",
      "Opr_FPres           2",
      "Opr_GSTHst          13",
      "ShowFinWarning      X",
      "ShowConsultantOnInv ",
      "UseFastPrint        X",  // line 4 feeds both keys
      "UseProperName       X",
      "UseFormSearch       ",   // "Y " is not "Y"
      "OtherSlipsButtons   ",
      "UseBusUseOfHome     ",
      "RolloverT4T5        X",
      "ShowVisitedForms    X",
      "ShowInvoiceWarning  X",
      "ShowInvoiceEfCharge ",
      "ShowSaluteWarning   X",
      "CVSetting           3",
      "T1013AuthorLevel    1",
      "UpdateFrequency     14",
      "InvFoot1            Thank you",
      "InvFoot2            Payable in 30 days",
      "InvFoot3            ",
      "InvFoot4            ",
      "InvFoot5            ",
  };
  EXPECT_EQ(ReadTextLines(dir.File("Options.txt")), expected);

  LoadOptions();
  EXPECT_DOUBLE_EQ(OptionValues.Prp_Hour, 0);
  EXPECT_DOUBLE_EQ(OptionValues.Opr_GstHst, 13);
  EXPECT_TRUE(OptionValues.UseProperName);
  EXPECT_EQ(OptionValues.Prp_GSTNo, "R123");
}

TEST_F(OptionsTest, LegacyConversionWithoutListFilesAndAShortListFile) {
  TempDir old;
  DbfTable table = MakeLegacyTable(old.Path());
  WriteBytes(dir.File("OthOpt.d"), "x\r\nY\r\n");  // lines 3 to 13 missing read as empty
  ConvertLegacyOptions(table);
  std::vector<std::string> lines = ReadTextLines(dir.File("Options.txt"));
  ASSERT_EQ(lines.size(), 43u + 14u);
  EXPECT_EQ(lines[43], "ShowFinWarning      X");
  EXPECT_EQ(lines.back(), "T1013AuthorLevel    ");
}

TEST_F(OptionsTest, ALegacyTableLackingAFieldLeavesTheOldFileAsItWas) {
  TempDir old;
  DbfTable table = MakeLegacyTable(old.Path(), false);
  WriteBytes(dir.File("Options.txt"), "NFL_PROV            ON\r\n");
  EXPECT_THROW(ConvertLegacyOptions(table), DbfError);
  EXPECT_EQ(OptionsBytes(), "NFL_PROV            ON\r\n");
}

}  // namespace
