#include "core/OptionsCheck.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/ClientTable.h"
#include "core/Hooks.h"
#include "core/Options.h"
#include "platform/FileSys.h"
#include "platform/TextFile.h"
#include "support/FakePrompter.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

class OptionsCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = ProgramDir;
    ProgramDir = program.Path();
    WriteTextLines(program.File("Options.txt"), {"Prp_Name            Ledger & Co", "UseFormSearch       X",
                                                 "FirstReturnColor    16777155", "Prp_Elect           X"});
    fs::create_directories(data.File("cur"));
    fs::create_directories(data.File("backup"));
    ASSERT_TRUE(CopyClientTable(ProgramDir, data.File("cur")));
  }
  void TearDown() override { ProgramDir = saved_; }

  // The dialog's values as they open on the file, with the folders set to usable ones.
  OptionsForm Form() {
    OptionsForm form = OptionsFormFromLines(ReadTextLines(program.File("Options.txt")), 100, data.File("backup"));
    form["Dir_Cur"] = data.File("cur");
    form["Dir_Deflt"] = data.File("cur");
    form["Nfl_Prov"] = "ON";
    return form;
  }

  TempDir program;
  TempDir data;
  FakePrompter prompter;
  std::string saved_;
};

TEST_F(OptionsCheckTest, ASaveKeepsTheKeysTheDialogDoesNotWriteAndRepeatsByteForByte) {
  OptionsForm form = Form();
  form["Prp_Name"] = "Ledger & Sons";
  SaveOptionsToFile(form);
  const std::string first = ReadBytes(program.File("Options.txt"));
  SaveOptionsToFile(OptionsFormFromLines(ReadTextLines(program.File("Options.txt")), 100, data.File("backup")));
  EXPECT_EQ(ReadBytes(program.File("Options.txt")), first) << "a second save without changes is identical";

  std::vector<std::string> lines = ReadTextLines(program.File("Options.txt"));
  ASSERT_GE(lines.size(), OptionsDialogKeys().size());
  EXPECT_EQ(lines[0].substr(0, 20), "Dir_Cur             ") << "keys in the dialog's order, padded to 20";
  EXPECT_EQ(lines[9].substr(0, 20), "PRP_TransmitterType ");
  EXPECT_EQ(OptionValues.Prp_Name, "Ledger & Sons") << "the options were reloaded";
  EXPECT_TRUE(OptionValues.UseFormSearch) << "a key the dialog does not show survives";
  EXPECT_TRUE(OptionValues.Prp_Elect);
  EXPECT_EQ(OptionValues.FirstReturnColor, "16777155");
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.starts_with("Prp_Name "); }), 1)
      << "the dialog's own key is written once";
  EXPECT_EQ(ReadTextLines(program.File("DIRS.d")), (std::vector<std::string>{data.File("cur"), ""}));
}

TEST_F(OptionsCheckTest, ChecksStopAtTheFirstBadValueAndNameItsControl) {
  struct Case {
    const char* key;
    const char* value;
    const char* message;  // empty: passes
  } cases[] = {
      {"Opr_GstHst", "100", ""},
      {"Opr_GstHst", "100.5", "Please enter a valid percentage"},
      {"Opr_GstHst", "5%", "Please enter a valid percentage"},
      {"Prp_Postal", "", ""},
      {"Prp_Postal", "M5V 2T6", ""},
      {"Prp_Postal", "123456", "Please enter a valid Postal Code (Preparer Section)"},
      {"Prp_Postal", "90210", "Please enter a valid Postal Code (Preparer Section)"},
      {"Prp_Tel", "5550199", ""},
      {"Prp_Tel", "555 0199", "Telephone must be entered in format 999-9999 (Preparer Section)"},
      {"Prp_Fax", "555-019", "Fax must be entered in format 999-9999 (Preparer Section)"},
      {"Reviewer_Tel", "5550199x", "Reviewer Telephone must be entered in format 999-9999 (Preparer Section)"},
      {"Prp_Email", "anna@ledger.ca", ""},
      {"Prp_Email", "anna", "Please enter a valid EMail (Preparer Section)"},
      {"Reviewer_EMail", "rev@", "Please enter a valid Reviewer EMail (Preparer Section)"},
      {"Prp_VSFee", " 30", "Please enter a valid amount"},
      {"Prp_Hour", "60.50", ""},
      {"Prp_Hour", "60$", "Please enter a valid amount"},
      {"UpdateFrequency", "7", ""},
      {"UpdateFrequency", "x", "Please enter a valid number"},
      {"UpdateCheckUrl", "", ""},
      {"UpdateCheckUrl", "https://updates.example.com/kxVersions.xml", ""},
      {"UpdateCheckUrl", "http://updates.example.com/kxVersions.xml", "Please enter the https address of the update information"},
      {"UpdateCheckUrl", "file:///tmp/kxVersions.xml", "Please enter the https address of the update information"},
      // A new return's province: one of the fourteen jurisdictions, never none.
      {"Nfl_Prov", "NU", ""},
      {"Nfl_Prov", "zz", ""},
      {"Nfl_Prov", "", "Please choose the Default Province of new returns from the list (Defaults)"},
      {"Nfl_Prov", "  ", "Please choose the Default Province of new returns from the list (Defaults)"},
      {"Nfl_Prov", "XX", "Please choose the Default Province of new returns from the list (Defaults)"},
      {"Nfl_Prov", "QUE", "Please choose the Default Province of new returns from the list (Defaults)"},
  };
  for (const Case& c : cases) {
    OptionsForm form = Form();
    form[c.key] = c.value;
    prompter.shown.clear();
    OptionsCheckResult result = ValidateOptions(form);
    EXPECT_EQ(result.ok, *c.message == '\0') << c.key << "=" << c.value;
    if (*c.message) {
      EXPECT_EQ(result.focusKey, c.key);
      ASSERT_FALSE(prompter.shown.empty());
      EXPECT_EQ(prompter.shown.back(), c.message);
    }
  }
  OptionsForm form = Form();
  form["Prp_TransmitterNo"] = "12345";
  prompter.shown.clear();
  EXPECT_TRUE(ValidateOptions(form).ok) << "the transmitter number only warns";
  EXPECT_EQ(prompter.shown, std::vector<std::string>{"Ttransmitter Number must be entered or enter 555555 (Preparer Section)"});
}

// The preparer's codes are saved in the shape the filing file takes them.
TEST_F(OptionsCheckTest, PostalTelephoneAndTransmitterNumbersAreSavedInTheirStoredShape) {
  OptionsForm form = Form();
  form["Prp_Postal"] = "m5h2n2";
  form["Prp_Tel"] = "5550199";
  form["Prp_Fax"] = "";
  form["Reviewer_Tel"] = "555-0100";
  form["Prp_TransmitterNo"] = "MM123456";  // pasted whole: the digits stay
  ASSERT_TRUE(ValidateOptions(form).ok);
  EXPECT_TRUE(prompter.shown.empty()) << prompter.shown.front();
  SaveOptionsToFile(form);
  EXPECT_EQ(OptionValues.Prp_Postal, "M5H 2N2");
  EXPECT_EQ(OptionValues.Prp_Tel, "555-0199");
  EXPECT_EQ(OptionValues.Prp_Fax, "");
  EXPECT_EQ(OptionValues.Prp_TransmitterNo, "123456");

  OptionsForm abroad = Form();
  abroad["Prp_countr"] = "USA";
  abroad["Prp_Postal"] = "90210";
  EXPECT_TRUE(ValidateOptions(abroad).ok) << "a code abroad is kept as typed";
  EXPECT_EQ(abroad["Prp_Postal"], "90210");
}

TEST_F(OptionsCheckTest, TheProgramFolderIsRefusedUnderAnyNameOfIt) {
  fs::create_directory_symlink(program.Path(), data.File("link"));
  for (const std::string& path :
       {program.Path(), program.Path() + "/.", program.Path() + "/../" + fs::path(program.Path()).filename().string(),
        data.File("link")}) {
    for (const char* key : {"Dir_Cur", "Dir_Deflt", "Dir_LastYr", "BackupDir"}) {
      OptionsForm form = Form();
      form[key] = path;
      prompter.shown.clear();
      OptionsCheckResult result = ValidateOptions(form);
      EXPECT_FALSE(result.ok) << key << " = " << path;
      EXPECT_EQ(result.focusKey, key);
      ASSERT_FALSE(prompter.shown.empty());
      EXPECT_TRUE(prompter.shown.back().starts_with("You cannot use the Program Directory ")) << prompter.shown.back();
    }
  }
}

TEST_F(OptionsCheckTest, AFolderThatCannotBeMadeKeepsTheDialogOpenWhileADeclinedOneSkipsTheRest) {
  WriteBytes(data.File("plain"), "a file, not a folder");
  OptionsForm form = Form();
  form["Dir_Deflt"] = data.File("plain") + "/sub";
  prompter.answers = {PromptAnswer::Yes};
  OptionsCheckResult result = ValidateOptions(form);
  EXPECT_FALSE(result.ok) << "a file-system failure is not a saved folder";
  EXPECT_EQ(result.focusKey, "Dir_Deflt");
  ASSERT_FALSE(prompter.shown.empty());
  EXPECT_TRUE(prompter.shown.back().starts_with("Directory: " + data.File("plain") + "/sub\n cannot be created"));

  // No to creating Dir_Deflt: the later folders go unchecked, the rest still runs.
  form = Form();
  form["Dir_Deflt"] = data.File("new");
  form["Dir_LastYr"] = data.File("also-missing");
  form["Prp_Email"] = "bad";
  prompter.shown.clear();
  prompter.answers = {PromptAnswer::No};
  result = ValidateOptions(form);
  EXPECT_EQ(prompter.shown, (std::vector<std::string>{"Directory: " + data.File("new") + " does not exist. Create?",
                                                      "Please enter a valid EMail (Preparer Section)"}));
  form["Prp_Email"] = "";
  prompter.answers = {PromptAnswer::No};
  EXPECT_TRUE(ValidateOptions(form).ok);
  EXPECT_FALSE(fs::exists(data.File("new")));

  // Yes creates it and gives it the client table.
  prompter.answers = {PromptAnswer::Yes, PromptAnswer::Yes};
  EXPECT_TRUE(ValidateOptions(form).ok);
  EXPECT_TRUE(FindFileNoCase(data.File("new"), "Clients.DBF"));
}

}  // namespace

namespace {

TEST_F(OptionsCheckTest, AFailedWriteChangesNeitherTheOptionsNorDirs) {
  LoadOptions();
  const std::string nameBefore = OptionValues.Prp_Name;
  WriteTextLines(program.File("DIRS.d"), {"/old/current", "/old/last"});
  OptionsForm form = Form();
  form["Prp_Name"] = "Never written";
  // A folder where the file should be: the write cannot happen.
  fs::remove(program.File("Options.txt"));
  fs::create_directory(program.File("Options.txt"));
  EXPECT_THROW(SaveOptionsToFile(form), std::exception);
  EXPECT_EQ(OptionValues.Prp_Name, nameBefore);
  EXPECT_EQ(ReadTextLines(program.File("DIRS.d")), (std::vector<std::string>{"/old/current", "/old/last"}));
}

}  // namespace
