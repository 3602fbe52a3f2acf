#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "core/Common.h"
#include "core/Presence.h"
#include "core/ReturnFixture.h"
#include "platform/TextFile.h"

namespace {

const std::string kSep(1, '\x7F');

std::string Record(const std::vector<std::string>& fields) {
  std::string line;
  for (std::size_t i = 0; i < fields.size(); ++i) line += (i ? kSep : "") + fields[i];
  return line;
}

std::string Header(const std::string& year = "2014") { return Record({"TAXFORMS", year, "1.0", "a"}); }

class ReturnFileTest : public ReturnFixture {
 protected:
  // The return of the golden file: ordinary elements, a Windows-1252 value,
  // table cells, two slip copies, overrides (one on a table cell) and a review mark.
  int SmallReturn() {
    int ret = NewReturn();
    Put(ret, "STATUS", 4, "03");
    Put(ret, "STATUS", 6, "2014-11-02");
    Put(ret, "STATUS", 12, "2015-03-01");
    Put(ret, "STATUS", 14, "  Reviewed");
    Put(ret, "T3", 1, "Soci\xE9t\xE9 Trust");
    Put(ret, "T3", 2, "12345678");
    Put(ret, "T3", 17, "2014-12-31");
    Put(ret, "T3", 30025, "Table cell");
    Put(ret, "T3SUPL#1", 22, "1500.25");
    Put(ret, "T3SUPL#2", 22, "10");
    Put(ret, "T3SUPL#2", 10001, "Other information");
    SetOverrideValue(ret, GetFormNo("T3"), 50, "1234.00");
    SetOverrideValue(ret, GetFormNo("T3SUPL#1"), 22, "Locked");
    SetReviewMark(ret, GetFormNo("T3SUPL#2"), 22);
    RetData(ret)->Modified = true;
    return ret;
  }

  std::string Golden() const { return ReadBytes(std::string(OSTREL_FIXTURES_DIR) + "/small_return.t14"); }

  void WriteReturn(const std::string& file, const std::vector<std::string>& lines) {
    WriteBytes(data.File(file), JoinCrlfLines(lines));
  }

  int Load(const std::string& file) {
    int ret = NewReturn();
    EXPECT_EQ(LoadReturnFile(ret, data.Path(), file), 0);
    return ret;
  }
};

TEST_F(ReturnFileTest, SavedBytesMatchTheGoldenFile) {
  int ret = SmallReturn();
  ASSERT_EQ(SaveReturnFile(ret, data.Path(), "small.t14", true, false), 0);
  EXPECT_EQ(ReadBytes(data.File("small.t14")), Golden());
  EXPECT_FALSE(RetData(ret)->Modified);
}

TEST_F(ReturnFileTest, AReturnSavedAndLoadedBackIsIdentical) {
  int first = SmallReturn();
  ASSERT_EQ(SaveReturnFile(first, data.Path(), "small.t14", true, false), 0);
  int second = Load("small.t14");

  for (const FormCatEntry& entry : FormCatalog) {
    const ARetData& a = *RetData(first);
    const ARetData& b = *RetData(second);
    EXPECT_EQ(a.FormPresent[entry.FormNo], b.FormPresent[entry.FormNo]) << entry.Key();
    EXPECT_EQ(a.FormLists[entry.FormNo].Filled(), b.FormLists[entry.FormNo].Filled()) << entry.Key();
    for (int table = 1; table <= kTableCount; ++table)
      EXPECT_EQ(a.TableLists[entry.FormNo][table].Filled(), b.TableLists[entry.FormNo][table].Filled())
          << entry.Key() << " table " << table;
  }
  EXPECT_EQ(Get(second, "STATUS", 14), "Reviewed");
  EXPECT_EQ(Get(second, "T3", 30025), "Table cell");
  EXPECT_TRUE(IsOverridden(second, GetFormNo("T3"), 50));
  EXPECT_TRUE(IsReviewMarked(second, GetFormNo("T3SUPL#2"), 22));
  std::vector<OverrideEntry> loaded;
  for (const auto& e : FieldOverrides)
    if (e.ReturnNo == second) loaded.push_back(e);
  ASSERT_EQ(loaded.size(), 2u);
  EXPECT_EQ(loaded[0].Text, "1234.00");
  EXPECT_EQ(loaded[1].Text, "Locked");
  EXPECT_EQ(loaded[1].Active, 1);
  EXPECT_EQ(RetData(second)->FileName, "small.t14");
  EXPECT_EQ(RetData(second)->DataDir, data.Path());
  EXPECT_EQ(RetData(second)->StatusCode, "03");
  EXPECT_EQ(RetData(second)->Notes, "Reviewed");

  // Saved again, the loaded return writes the same bytes.
  ASSERT_EQ(SaveReturnFile(second, data.Path(), "again.t14", true, false), 0);
  EXPECT_EQ(ReadBytes(data.File("again.t14")), Golden());
}

// Files written while the account cell kept its "T" read as its digits.
TEST_F(ReturnFileTest, AnAccountWrittenWithItsTIsReadAsItsDigits) {
  for (const char* held : {"T12345678", "t12345678", "12345678"}) {
    WriteReturn("held.t14", {"TAXFORMS\x7F" "2014\x7F" "1.0\x7F" "a", "F\x7FT3\x7F\x7F",
                             std::string("D\x7F" "2\x7F") + held + "\x7F"});
    EXPECT_EQ(Get(Load("held.t14"), "T3", 2), "12345678") << held;
  }
}

TEST_F(ReturnFileTest, RecordsLaidOutAsTheFileHoldsThem) {
  int ret = NewReturn();
  // No form present: only the header.
  ASSERT_EQ(SaveReturnFile(ret, data.Path(), "empty.t14", true, false), 0);
  EXPECT_EQ(ReadBytes(data.File("empty.t14")), Header() + "\r\n");

  // A blank-only text (never stored trimmed by the store, but possible in a
  // list) is written empty; leading blanks go; cell 25 of table 3 is 030025;
  // cell 0 of a table is never written.
  ARetData& record = *RetData(ret);
  int t3 = GetFormNo("T3");
  record.FormLists[t3].Set(3, "   ");
  record.FormLists[t3].Set(4, "  lead");
  record.TableLists[t3][3].Set(25, "x");
  record.TableLists[t3][3].Set(0, "never");
  std::string bytes = BuildReturnFileBytes(ret);  // presence as it stands: nothing
  EXPECT_EQ(bytes, Header() + "\r\n");
  RefreshFormsPresent(ret);
  EXPECT_EQ(BuildReturnFileBytes(ret), JoinCrlfLines({Header(), Record({"F", "T3", "", ""}),
                                                      Record({"D", "3", "", ""}), Record({"D", "4", "lead", ""}),
                                                      Record({"D", "030025", "x", ""})}));
  ASSERT_EQ(SaveReturnFile(ret, data.Path(), "edge.t14", true, false), 0);
  int back = Load("edge.t14");
  EXPECT_EQ(Get(back, "T3", 3), "");
  EXPECT_EQ(Get(back, "T3", 4), "lead");
  EXPECT_EQ(Get(back, "T3", 30025), "x");
}

TEST_F(ReturnFileTest, ValuesComeBackWhole) {
  // Near 255 characters behind a record prefix the line is longer than 255:
  // the reader takes whole lines. Windows-1252 bytes pass unchanged.
  int ret = NewReturn();
  std::string longText(255, 'x');
  longText[0] = '\xE9';
  longText[254] = 'Z';
  Put(ret, "T3SUPL#1", 70400, longText);
  Put(ret, "T3SUPL#1", 998, longText);
  std::string overrideText = "a" + kSep + "b" + kSep;  // the override's text is the last field
  SetOverrideValue(ret, GetFormNo("T3SUPL#1"), 70400, overrideText);
  ASSERT_EQ(SaveReturnFile(ret, data.Path(), "long.t14", true, false), 0);
  int back = Load("long.t14");
  EXPECT_EQ(Get(back, "T3SUPL#1", 70400), longText);
  EXPECT_EQ(Get(back, "T3SUPL#1", 998), longText);
  ASSERT_EQ(FieldOverrides.back().ReturnNo, back);
  EXPECT_EQ(FieldOverrides.back().ElmNo, 70400);
  EXPECT_EQ(FieldOverrides.back().Text, overrideText);
}

TEST_F(ReturnFileTest, AValueThatWouldBreakTheFileIsRefusedAndNothingIsWritten) {
  struct Case {
    const char* what;
    std::string value;
    bool inOverride;
  };
  const std::vector<Case> cases = {{"separator in an element", "a\x7F" "b", false},
                                   {"CR in an element", "a\rb", false},
                                   {"LF in an element", "a\nb", false},
                                   {"LF in an override", "a\nb", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetModel(ReturnCatalog());
    int ret = SmallReturn();
    ASSERT_EQ(SaveReturnFile(ret, data.Path(), "small.t14", true, false), 0);
    auto rowBefore = ReadBytes(data.File("Clients.DBF"));
    Put(ret, "T3", 1, "New name");
    if (c.inOverride) SetOverrideValue(ret, GetFormNo("T3"), 5, c.value);
    else RetData(ret)->FormLists[GetFormNo("T3")].Set(2, c.value);
    RetData(ret)->Modified = true;
    EXPECT_THROW(SaveReturnFile(ret, data.Path(), "small.t14", true, false), FileError);
    EXPECT_EQ(ReadBytes(data.File("small.t14")), Golden());
    EXPECT_EQ(ReadBytes(data.File("Clients.DBF")), rowBefore);
    EXPECT_TRUE(RetData(ret)->Modified);
  }
}

TEST_F(ReturnFileTest, AnInterruptedSaveLeavesThePreviousFileAndRowAsTheyWere) {
  int ret = SmallReturn();
  ASSERT_EQ(SaveReturnFile(ret, data.Path(), "small.t14", true, false), 0);
  const std::string tableBefore = ReadBytes(data.File("Clients.DBF"));
  Put(ret, "T3", 1, "Changed Trust");
  RetData(ret)->Modified = true;

  // The file write fails (as a full disk or a folder that cannot be written would).
  WriteReturnFileBytes = [](const std::string& path, std::string_view) {
    throw FileError("Cannot write " + path + ": No space left on device");
  };
  EXPECT_THROW(SaveReturnFile(ret, data.Path(), "small.t14", true, false), FileError);
  EXPECT_EQ(ReadBytes(data.File("small.t14")), Golden());
  EXPECT_EQ(ReadBytes(data.File("Clients.DBF")), tableBefore);
  EXPECT_TRUE(RetData(ret)->Modified);
  // A new file fails the same way: no file, no row.
  EXPECT_THROW(SaveReturnFile(ret, data.Path(), "new.t14", true, false), FileError);
  EXPECT_FALSE(FileExists(data.File("new.t14")));
  WriteReturnFileBytes = ReplaceFileAtomically;

  // The file is written but its row cannot be: the previous file comes back.
  WriteBytes(data.File("Clients.DBF"), "damaged table");
  EXPECT_THROW(SaveReturnFile(ret, data.Path(), "small.t14", true, false), DbfError);
  EXPECT_EQ(ReadBytes(data.File("small.t14")), Golden());
  EXPECT_EQ(ReadBytes(data.File("Clients.DBF")), "damaged table");
  EXPECT_TRUE(RetData(ret)->Modified);
  EXPECT_THROW(SaveReturnFile(ret, data.Path(), "new.t14", true, false), DbfError);
  EXPECT_FALSE(FileExists(data.File("new.t14")));

  // A folder without a client table is no data folder: nothing is written.
  TempDir bare;
  EXPECT_THROW(SaveReturnFile(ret, bare.Path(), "small.t14", true, false), DbfError);
  EXPECT_FALSE(FileExists(bare.File("small.t14")));
  // No temporary file is left behind by any of these.
  for (const auto& entry : std::filesystem::directory_iterator(data.Path()))
    EXPECT_NE(entry.path().filename().string().front(), '.') << entry.path();
}

TEST_F(ReturnFileTest, OverwritePromptAndNameChecks) {
  int ret = SmallReturn();
  ASSERT_EQ(SaveReturnFile(ret, data.Path(), "small.t14", true, false), 0);
  const std::string tableBefore = ReadBytes(data.File("Clients.DBF"));
  Put(ret, "T3", 1, "Changed Trust");
  RetData(ret)->Modified = true;

  prompter.answers = {PromptAnswer::No, PromptAnswer::Cancel};
  EXPECT_EQ(SaveReturnFile(ret, data.Path(), "SMALL.T14", false, false), kReturnDeclined);
  EXPECT_EQ(SaveReturnFile(ret, data.Path(), "small.t14", false, false), kReturnCancelled);
  EXPECT_EQ(prompter.shown, (std::vector<std::string>{"File exists. Override?", "File exists. Override?"}));
  EXPECT_EQ(ReadBytes(data.File("small.t14")), Golden());
  EXPECT_EQ(ReadBytes(data.File("Clients.DBF")), tableBefore);
  EXPECT_TRUE(RetData(ret)->Modified);

  prompter.shown.clear();
  EXPECT_EQ(SaveReturnFile(ret, data.Path(), "", true, false), kReturnNoName);
  EXPECT_EQ(prompter.shown, std::vector<std::string>{"Account is required"});
  for (const std::string& bad : {std::string("../small.t14"), std::string("sub/small.t14"), std::string("/tmp/x.t14"),
                                 std::string(".."), std::string(51, 'a')}) {
    SCOPED_TRACE(bad);
    prompter.shown.clear();
    EXPECT_EQ(SaveReturnFile(ret, data.Path(), bad, true, false), kReturnBadName);
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_NE(prompter.shown[0].find("cannot be used"), std::string::npos);
    int other = NewReturn();
    EXPECT_EQ(OpenReturnByName(other, data.Path(), bad), kReturnBadName);
    ReleaseReturnSlot(other);
  }

  // Yes: a name that differs only in case replaces the file, one file and one row.
  prompter.answers = {PromptAnswer::Yes};
  EXPECT_EQ(SaveReturnFile(ret, data.Path(), "SMALL.T14", false, false), 0);
  EXPECT_TRUE(FileExists(data.File("small.t14")));
  EXPECT_FALSE(FileExists(data.File("SMALL.T14")));
  EXPECT_EQ(RowCount(data.Path()), 1u);
  EXPECT_NE(ReadBytes(data.File("small.t14")).find("Changed Trust"), std::string::npos);
}

TEST_F(ReturnFileTest, SaveUpdatesTheRecentListWhenAsked) {
  int calls = 0;
  ShellHooks.ShowMostRecentReturns = [&] { ++calls; };
  int ret = SmallReturn();
  ASSERT_EQ(SaveReturnFile(ret, data.Path(), "small.t14", true, false), 0);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(FileExists(program.File("Recent.txt")));
  ASSERT_EQ(SaveReturnFile(ret, data.Path(), "small.t14", true, true), 0);
  EXPECT_EQ(calls, 3);
  auto recent = ReadTextLines(program.File("Recent.txt"));
  ASSERT_EQ(recent.size(), 1u);
  EXPECT_NE(recent[0].find("small.t14"), std::string::npos);
}

TEST_F(ReturnFileTest, ReadingMergesBlocksAddsMissingCopiesAndLocksFinishedReturns) {
  WriteReturn("blocks.t14",
              {Header(), Record({"F", "STATUS", "", ""}), Record({"D", "4", "03", ""}), Record({"D", "5", "ANNA", ""}),
               Record({"D", "8", "OLD", ""}), Record({"F", "T3SUPL#7", "", ""}), Record({"D", "22", "77", ""}),
               Record({"F", "NOSUCH", "", ""}), Record({"D", "1", "skipped", ""}),
               Record({"F", "NOSUCH#2", "", ""}), Record({"D", "1", "skipped too", ""}),
               Record({"X", "whatever", "", ""}),
               // The block printing appends: later values win, others stay.
               Record({"F", "STATUS", "", ""}), Record({"D", "4", "06", ""}), Record({"D", "8", "NEW", ""})});
  ASSERT_EQ(GetFormNo("T3SUPL#7"), 0);
  int ret = Load("blocks.t14");
  int copy = GetFormNo("T3SUPL#7");
  ASSERT_GT(copy, 0);
  EXPECT_TRUE(RetData(ret)->FormPresent[copy]);
  EXPECT_EQ(Get(ret, "T3SUPL#7", 22), "77");
  EXPECT_EQ(Get(ret, "STATUS", 5), "ANNA");
  EXPECT_EQ(Get(ret, "STATUS", 8), "NEW");
  EXPECT_EQ(RetData(ret)->StatusCode, "06");
  EXPECT_TRUE(IsReturnLocked(ret));
  EXPECT_TRUE(prompter.shown.empty());

  // Read again while the program runs: the copy is found, not added twice.
  std::size_t entries = FormCatalog.size();
  int again = Load("blocks.t14");
  EXPECT_EQ(FormCatalog.size(), entries);
  EXPECT_EQ(Get(again, "T3SUPL#7", 22), "77");
}

TEST_F(ReturnFileTest, DamagedFilesGiveClearAnswers) {
  int ret = NewReturn();
  WriteBytes(data.File("empty.t14"), "");
  WriteReturn("letter.t14", {"Dear client,", Header()});
  WriteReturn("badnumber.t14", {Header(), Record({"F", "T3", "", ""}), Record({"D", "1x", "v", ""})});
  WriteReturn("nocell.t14", {Header(), Record({"F", "T3", "", ""}), Record({"D", "5000", "v", ""}),
                             Record({"D", "-3", "v", ""}), Record({"D", "2", "kept", ""}), "F",
                             Record({"D", "3", "after a bare F: no form", ""})});

  EXPECT_EQ(LoadReturnFile(ret, data.Path(), "empty.t14"), kReturnNotATaxReturn);
  EXPECT_EQ(LoadReturnFile(ret, data.Path(), "letter.t14"), kReturnNotATaxReturn);
  try {
    LoadReturnFile(ret, data.Path(), "badnumber.t14");
    FAIL() << "no error";
  } catch (const ConversionError& e) {
    EXPECT_NE(std::string(e.what()).find("badnumber.t14, line 3"), std::string::npos) << e.what();
  }
  ResetModel(ReturnCatalog());
  ret = NewReturn();
  EXPECT_EQ(LoadReturnFile(ret, data.Path(), "nocell.t14"), 0);
  EXPECT_EQ(Get(ret, "T3", 2), "kept");
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_EQ(prompter.shown[0], "File nocell.t14: 2 element line(s) name no cell of their form and were skipped");

  EXPECT_EQ(OpenReturnByName(0, data.Path(), "nocell.t14"), kReturnCancelled);
  EXPECT_EQ(OpenReturnByName(ret, data.Path(), "missing.t14"), kReturnDeclined);
  EXPECT_EQ(OpenReturnByName(ret, data.Path(), "NOCELL.T14"), 0);
}

TEST_F(ReturnFileTest, ReadingCalculatesThenAudits) {
  std::vector<std::string> calls;
  CalcHooks.CalcForm = [&](int, const std::string& key) { calls.push_back("CalcForm " + key); };
  CalcHooks.RecalcReturn = [&](int) { calls.push_back("RecalcReturn"); };
  ShellHooks.AuditOpenBtnClick = [&] { calls.push_back("Audit"); };
  WriteBytes(data.File("small.t14"), Golden());
  Load("small.t14");
  EXPECT_EQ(calls, (std::vector<std::string>{"CalcForm T3", "RecalcReturn", "Audit"}));
}

TEST_F(ReturnFileTest, EarlierYearsGoThroughTheConversion) {
  std::vector<std::string> calls;
  CalcHooks.ResetRolloverTotals = [&] { calls.push_back("reset"); };
  CalcHooks.TranslateOldFormKey = [&](const std::string& key) {
    calls.push_back("translate " + key);
    return key == "PAGE_3" ? std::string("T3") : key;
  };
  CalcHooks.RemapOldElmNo = [&](const std::string& fileKey, int element, const std::vector<std::string>& incr) {
    calls.push_back("remap " + fileKey + " " + std::to_string(element) + " " + std::to_string(incr.size()));
    return element + 1;
  };
  CalcHooks.StoreRolloverElm = [&](int ret, const std::string& key, int formNo, const std::string& value, int element) {
    calls.push_back("store " + key + " " + std::to_string(element));
    StoreElmFNo(ret, formNo, element, value);
  };
  CalcHooks.FinishRollover = [&](int) { calls.push_back("finish"); };
  OptionValues.Dir_Cur = "/data/2014";
  WriteBytes(program.File("IncrElm.d"), " T3       5\r\n");
  const std::vector<std::string> body = {Record({"F", "PAGE_3", "", ""}), Record({"D", "1", "Trust", ""}),
                                         Record({"O", "T3", "1", "9"}), Record({"R", "T3", "1", "1"})};
  auto withHeader = [&](const std::string& year) {
    std::vector<std::string> lines{Header(year)};
    lines.insert(lines.end(), body.begin(), body.end());
    return lines;
  };

  WriteReturn("y2013.t14", withHeader("2013"));
  int ret = Load("y2013.t14");
  EXPECT_EQ(calls, (std::vector<std::string>{"reset", "finish"}));  // PAGE_3 is no form of 2013
  EXPECT_EQ(prompter.shown.at(0),
            "Converting from previous year\n \nALWAYS SAVE ON THE 2014 DATA DIRECTORY\nPress any key");
  EXPECT_EQ(RetData(ret)->DataDir, "/data/2014");
  EXPECT_FALSE(IsOverridden(ret, GetFormNo("T3"), 1));
  EXPECT_FALSE(IsReviewMarked(ret, GetFormNo("T3"), 1));

  calls.clear();
  WriteReturn("y2011.t14", withHeader("2011"));
  ret = Load("y2011.t14");
  EXPECT_EQ(calls, (std::vector<std::string>{"reset", "translate PAGE_3", "remap PAGE_3 1 1", "store T3 2", "finish"}));
  EXPECT_EQ(Get(ret, "T3", 2), "Trust");

  calls.clear();
  prompter.shown.clear();
  WriteReturn("y2015.t14", withHeader("2015"));
  Load("y2015.t14");
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(ReturnFileTest, EarlierYearsAreRefusedByNameWhileNoConversionIsInstalled) {
  const std::vector<std::string> body = {Record({"F", "T3", "", ""}), Record({"D", "1", "Maple Trust", ""}),
                                         Record({"F", "STATUS", "", ""}), Record({"D", "25", "hash", ""})};
  struct Case {
    const char* year;
    const char* shown;
  };
  for (const Case& c : {Case{"2013", "holds a return of 2013."}, Case{"2011", "holds a return of 2011."},
                        Case{"", "holds a return of an earlier year."}}) {
    std::vector<std::string> lines{Header(c.year)};
    lines.insert(lines.end(), body.begin(), body.end());
    WriteReturn("old.t13", lines);
    prompter.shown.clear();
    int ret = NewReturn();
    EXPECT_EQ(OpenReturnByName(ret, data.Path(), "old.t13"), kReturnEarlierYear) << c.year;
    // Told once, naming the file, before any password is asked; nothing is read.
    EXPECT_EQ(prompter.shown, std::vector<std::string>{"File old.t13 " + std::string(c.shown) +
                                                       "\nReturns of earlier years cannot be opened by this "
                                                       "program yet."});
    EXPECT_EQ(Get(ret, "T3", 1), "") << c.year;
    EXPECT_FALSE(RetData(ret)->FormPresent[GetFormNo("T3")]) << c.year;
  }
}

TEST_F(ReturnFileTest, FetchElmsFromLinesReadsOneFormWithoutLoading) {
  const std::vector<std::string> lines = {
      Header(),
      Record({"F", "STATUS", "", ""}), Record({"D", "25", "secret", ""}), Record({"D", "4", "03", ""}),
      Record({"F", "T3", "", ""}), Record({"D", "25", "not this", ""}),
      Record({"F", "STATUS", "", ""}), Record({"D", "4", "0612345", ""})};
  FetchedElms got = FetchElmsFromLines(lines, "STATUS", 25, 3, 4, 2);
  EXPECT_EQ(got.A, "sec");
  EXPECT_EQ(got.B, "06");  // the later block wins, and the last line is read
  got = FetchElmsFromLines(lines, "status", 25, 10, 4, 10);
  EXPECT_EQ(got.A, "");
  EXPECT_EQ(got.B, "");
  got = FetchElmsFromLines({Header()}, "STATUS", 25, 10, 4, 10);
  EXPECT_EQ(got.A, "");
}

TEST_F(ReturnFileTest, CopyAndClearForms) {
  int source = SmallReturn();
  Put(source, "T3", 999, "last line");
  int target = NewReturn();
  Put(target, "T3", 5, "target's own");
  Put(target, "T3", 10007, "target's row");
  EXPECT_TRUE(CopyFormToReturn(source, "T3", target));
  EXPECT_EQ(Get(target, "T3", 1), Get(source, "T3", 1));
  EXPECT_EQ(Get(target, "T3", 999), "last line");
  EXPECT_EQ(Get(target, "T3", 5), "");
  EXPECT_EQ(Get(target, "T3", 30025), "Table cell");  // table rows come too
  EXPECT_EQ(Get(target, "T3", 10007), "");             // and replace the target's
  // Refused, changing nothing: a key the catalogue lacks, and the same return
  // (whose page would be emptied before it is read).
  EXPECT_FALSE(CopyFormToReturn(source, "t3", target));
  EXPECT_EQ(Get(target, "T3", 999), "last line");
  EXPECT_FALSE(CopyFormToReturn(source, "T3", source));
  EXPECT_EQ(Get(source, "T3", 999), "last line");
  EXPECT_EQ(Get(source, "T3", 30025), "Table cell");

  std::vector<std::string> calls;
  CalcHooks.CalcForm = [&](int, const std::string& key) { calls.push_back("CalcForm " + key); };
  CalcHooks.RecalcReturn = [&](int) { calls.push_back("RecalcReturn"); };
  ARetData& record = *RetData(source);
  record.FormLists[GetFormNo("T3")].Set(0, "line zero");
  ClearFormAndRecalc(source, "T3");
  EXPECT_EQ(Get(source, "T3", 1), "");
  EXPECT_EQ(Get(source, "T3", 999), "");
  EXPECT_EQ(Get(source, "T3", 0), "line zero");
  EXPECT_EQ(Get(source, "T3", 30025), "Table cell");
  EXPECT_EQ(calls, (std::vector<std::string>{"CalcForm T3", "RecalcReturn"}));
  calls.clear();
  ClearFormAndRecalc(source, "NOSUCH");
  EXPECT_TRUE(calls.empty());
}

TEST_F(ReturnFileTest, StatusDefaultsUseOneFixedDateAndTimeForm) {
  int ret = NewReturn();
  int status = GetFormNo("STATUS");
  SetStatusDefaults(ret, status);
  EXPECT_EQ(Get(ret, "STATUS", 4), "00");
  EXPECT_EQ(Get(ret, "STATUS", 5), "ANNA");
  EXPECT_EQ(Get(ret, "STATUS", 11), "ANNA");
  const std::regex date(R"(\d{4}-\d{2}-\d{2})");
  const std::regex time(R"(\d{2}:\d{2}:\d{2})");
  EXPECT_TRUE(std::regex_match(Get(ret, "STATUS", 6), date)) << Get(ret, "STATUS", 6);
  EXPECT_EQ(Get(ret, "STATUS", 12), Get(ret, "STATUS", 6));
  EXPECT_TRUE(std::regex_match(Get(ret, "STATUS", 7), time)) << Get(ret, "STATUS", 7);
  // The client table's date columns take them as they are.
  ASSERT_EQ(SaveReturnFile(ret, data.Path(), "status.t14", true, false), 0);
  DbfTable table = DbfTable::Open(data.Path(), "CLIENTS.DBF");
  ASSERT_TRUE(FindRow(table, "status.t14"));
  EXPECT_EQ(table.GetDate("Created_dt"), Get(ret, "STATUS", 6));
}

TEST_F(ReturnFileTest, ReopenUsedFormsOpensTheListedFormsThenTheLastOne) {
  std::vector<std::string> calls;
  ShellHooks.OpenFormFNo = [&](int, int formNo, int element) {
    calls.push_back(GetFormKey(formNo) + "/" + std::to_string(element));
  };
  ShellHooks.SetMainWindowUpdates = [&](bool suspend) { calls.push_back(suspend ? "suspend" : "resume"); };
  int ret = NewReturn();
  Put(ret, "USEDFRM", 1, "T3SUPL#2");
  Put(ret, "USEDFRM", 2, "NOSUCH");
  Put(ret, "USEDFRM", 15, "STATUS");
  Put(ret, "USEDFRM", 31, "T3SUPL#1");

  ReopenUsedForms(ret);
  EXPECT_TRUE(calls.empty());
  OptionValues.ShowUsedForms = true;
  ReopenUsedForms(ret);
  EXPECT_EQ(calls, (std::vector<std::string>{"suspend", "T3SUPL#2/0", "STATUS/0", "T3/0", "resume"}));
  calls.clear();
  OptionValues.OpenAtLastForm = true;
  ReopenUsedForms(ret);
  EXPECT_EQ(calls, (std::vector<std::string>{"suspend", "T3SUPL#2/0", "STATUS/0", "T3SUPL#1/0", "resume"}));
}

}  // namespace

namespace {

// A return file of slip copies #1 to #count, each with its copy number in
// element 22, as the writer lays it out.
std::vector<std::string> SlipFile(int count) {
  std::vector<std::string> lines = {Header()};
  for (int copy = 1; copy <= count; ++copy) {
    lines.push_back(Record({"F", "T3SUPL#" + std::to_string(copy), "", ""}));
    lines.push_back(Record({"D", "22", std::to_string(copy), ""}));
  }
  return lines;
}

// A thousand beneficiary slips, and as many copies as ten thousand contract
// slips take: every copy past the shipped numbers is held and saved.
TEST_F(ReturnFileTest, ThousandsOfCopiesLoadAndSaveWhole) {
  for (int count : {999, 13400}) {
    SCOPED_TRACE(count);
    ResetModel(ReturnCatalog());
    const std::string last = "T3SUPL#" + std::to_string(count);
    WriteReturn("slips.t14", SlipFile(count));
    int ret = Load("slips.t14");
    EXPECT_EQ(CountFormInst(ret, "T3SUPL"), count);
    EXPECT_EQ(Get(ret, last, 22), std::to_string(count));
    EXPECT_GT(GetFormNo(last), kMaxFormNo);
    EXPECT_TRUE(prompter.shown.empty());
    ASSERT_EQ(SaveReturnFile(ret, data.Path(), "slips.t14", true, false), 0);
    EXPECT_EQ(ReadBytes(data.File("slips.t14")), JoinCrlfLines(SlipFile(count)));
  }
}

TEST_F(ReturnFileTest, CopiesPastTheLastFormNumberAreNamedAndTheFileIsNotSavedOver) {
  // Room for two more copies (#3 and #4) below the largest form number.
  std::vector<FormCatEntry> rows = ReturnCatalog();
  rows.push_back(CatalogRow(kMaxCopyFormNo - 2, "LAST"));
  ResetModel(rows);
  WriteReturn("full.t14", SlipFile(6));
  const std::string before = ReadBytes(data.File("full.t14"));
  int ret = Load("full.t14");
  EXPECT_EQ(Get(ret, "T3SUPL#4", 22), "4");
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_NE(prompter.shown[0].find("2 form copies could not be held"), std::string::npos) << prompter.shown[0];
  EXPECT_NE(prompter.shown[0].find("T3SUPL#5, T3SUPL#6"), std::string::npos) << prompter.shown[0];

  prompter.shown.clear();
  EXPECT_EQ(SaveReturnFile(ret, data.Path(), "FULL.T14", true, false), kReturnIncomplete);
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_NE(prompter.shown[0].find("cannot be saved over FULL.T14"), std::string::npos) << prompter.shown[0];
  EXPECT_EQ(ReadBytes(data.File("full.t14")), before);
  EXPECT_EQ(RowCount(data.Path()), 0u);
  // Under another name the file read stays whole beside it.
  EXPECT_EQ(SaveReturnFile(ret, data.Path(), "part.t14", true, false), 0);
  EXPECT_EQ(ReadBytes(data.File("full.t14")), before);
}

// Overrides and marks of forms that hold no data keep their own form's key:
// two slips' overrides of one element stay two after a save, a load in a fresh
// run (no copies added yet) and another save.
TEST_F(ReturnFileTest, OverridesOfFormsNotWrittenKeepTheirForms) {
  int ret = NewReturn();
  int third = AddFormInstance("T3SUPL", "#3") ? GetFormNo("T3SUPL#3") : 0;
  int fourth = AddFormInstance("T3SUPL", "#4") ? GetFormNo("T3SUPL#4") : 0;
  ASSERT_GT(third, 0);
  ASSERT_GT(fourth, 0);
  SetOverrideValue(ret, third, 22, "three");
  SetOverrideValue(ret, fourth, 22, "four");
  SetReviewMark(ret, fourth, 22);
  SetOverrideValue(ret, 0, 22, "no form");  // names no form: not written
  ASSERT_EQ(SaveReturnFile(ret, data.Path(), "marks.t14", true, false), 0);
  const std::string first = ReadBytes(data.File("marks.t14"));
  EXPECT_EQ(first, JoinCrlfLines({Header(), Record({"O", "T3SUPL#3", "22", "three"}),
                                  Record({"O", "T3SUPL#4", "22", "four"}), Record({"R", "T3SUPL#4", "22", "1"})}));

  ResetModel(ReturnCatalog());
  int back = Load("marks.t14");
  EXPECT_TRUE(IsOverridden(back, GetFormNo("T3SUPL#3"), 22));
  EXPECT_TRUE(IsReviewMarked(back, GetFormNo("T3SUPL#4"), 22));
  ASSERT_EQ(SaveReturnFile(back, data.Path(), "again.t14", true, false), 0);
  EXPECT_EQ(ReadBytes(data.File("again.t14")), first);

  // Records naming no form are dropped, never filed under form 0.
  WriteReturn("unknown.t14", {Header(), Record({"O", "", "22", "a"}), Record({"O", "NOSUCH", "22", "b"}),
                              Record({"R", "NOSUCH#2", "22", "1"})});
  int unknown = Load("unknown.t14");
  for (const OverrideEntry& e : FieldOverrides) EXPECT_NE(e.FormNo, 0) << e.Text;
  EXPECT_FALSE(IsReviewMarked(unknown, 0, 22));
}

}  // namespace
