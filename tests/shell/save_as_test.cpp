#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <string>
#include <vector>

#include "core/ClientTable.h"
#include "core/DatesAndIds.h"
#include "core/Options.h"
#include "core/ReturnFile.h"
#include "platform/DbfTable.h"
#include "platform/FileSys.h"
#include "platform/TextFile.h"
#include "shell/SaveAsDialog.h"
#include "shell/ShellTestSupport.h"
#include "support/CalcFixture.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

bool HasClientRow(const std::string& folder, const std::string& file) {
  if (!FindFileNoCase(folder, kClientTableName)) return false;
  DbfTable table = DbfTable::Open(folder, kClientTableName);
  table.SetOrder(kClientFileTag);
  std::string key = file;
  for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return table.FindKey(key);
}

class SaveAsTest : public CalcTest {
 protected:
  void SetUp() override {
    CalcTest::SetUp();
    savedLogin_ = LoginId;
    LoginId = "ANNA";
    OptionValues.Dir_Cur = data.Path();
    Put("T3", 1, "Smith Family Trust");
    Put("T3", 2, "12345678");
    Put("T3", 17, "2014-12-31");
    RetData(ret)->Modified = true;
  }
  void TearDown() override {
    LoginId = savedLogin_;
    CalcTest::TearDown();
  }

  // A dialog on the test's return, shown as the save command shows it.
  std::unique_ptr<TSaveAs> Open() {
    auto dialog = std::make_unique<TSaveAs>(ret);
    dialog->show();
    return dialog;
  }
  static void Type(QLineEdit* box, const std::string& text) {
    box->clear();
    QTest::keyClicks(box, QString::fromStdString(text));
  }
  std::string Status(int element) const { return Get("STATUS", element); }

  TempProgramDir program;
  TempDir data;

 private:
  std::string savedLogin_;
};

// The offer itself is decided below the window (core/SaveAs); the dialog shows it.
TEST_F(SaveAsTest, TheDialogShowsTheOfferAndTheDescription) {
  RetData(ret)->FileName.clear();
  Put("T3", 1, "Smith Family Trust");
  Put("T3", 2, "12345678");
  auto dialog = Open();
  EXPECT_EQ(dialog->windowTitle(), "Save as...");
  EXPECT_EQ(dialog->FLNameBox->text(), "12345678.14");
  EXPECT_EQ(dialog->DataDirBox->text().toStdString(), data.Path());
  EXPECT_EQ(dialog->RetNameLbl->text(), "Smith Family Trust");
  EXPECT_EQ(dialog->StatusButtons->checkedButton()->text(), "W.I.P.") << "a return never saved";
  Type(dialog->FlDescrBox, "Smith trust, 2014");
  EXPECT_EQ(dialog->RetNameLbl->text(), "Smith trust, 2014");
}

TEST_F(SaveAsTest, SaveWritesTheFileItsRowAndTheStatusStamp) {
  const std::string folder = data.File("new folder");  // no client table yet
  fs::create_directory(folder);
  auto dialog = Open();
  Type(dialog->FLNameBox, "smith.t14");
  Type(dialog->DataDirBox, folder);
  dialog->StatusButtons->button(5)->click();  // Review Stage
  Type(dialog->Notes, "Call in May");
  QTest::mouseClick(dialog->SaveBtn, Qt::LeftButton);

  EXPECT_EQ(dialog->result(), QDialog::Accepted);
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_TRUE(prompter.shown.empty()) << prompter.shown.front();
  EXPECT_TRUE(FileExists(JoinPath(folder, "smith.t14")));
  EXPECT_TRUE(HasClientRow(folder, "smith.t14"));
  EXPECT_EQ(Status(4), "05");
  EXPECT_EQ(Status(11), "ANNA");
  EXPECT_EQ(Status(12), DateToYMDSlash(Today()).replace(4, 1, "-").replace(7, 1, "-"));
  EXPECT_EQ(Status(13).size(), 8u);
  EXPECT_EQ(Status(14), "Call in May");
  const ARetData* record = RetData(ret);
  EXPECT_EQ(record->DataDir, folder);
  EXPECT_EQ(record->FileName, "smith.t14");
  EXPECT_FALSE(record->Modified);
  const std::vector<std::string> recent = ReadTextLines(program.File("Recent.txt"));
  ASSERT_EQ(recent.size(), 1u);
  EXPECT_NE(recent[0].find("smith.t14"), std::string::npos);

  // The next save offers what was chosen, not what was loaded.
  auto again = Open();
  EXPECT_EQ(again->FLNameBox->text(), "smith.t14");
  EXPECT_EQ(again->DataDirBox->text().toStdString(), folder);
  EXPECT_EQ(again->StatusButtons->checkedId(), 5);
  EXPECT_EQ(again->Notes->text(), "Call in May");
}

TEST_F(SaveAsTest, NamesThatAreNotPlainFileNamesAreRefused) {
  const std::string folder = data.File("returns");
  for (const std::string& name : {std::string("../smith.t14"), std::string("sub/smith.t14"), std::string(".."),
                                  std::string("..\\smith.t14"), std::string("/tmp/smith.t14")}) {
    prompter.shown.clear();
    auto dialog = Open();
    Type(dialog->FLNameBox, name);
    Type(dialog->DataDirBox, folder);
    QTest::mouseClick(dialog->SaveBtn, Qt::LeftButton);
    EXPECT_NE(dialog->result(), QDialog::Accepted) << name;
    EXPECT_TRUE(dialog->isVisible()) << name;
    ASSERT_EQ(prompter.shown.size(), 1u) << name;
    EXPECT_EQ(prompter.shown[0], "File Name cannot contain \"/\" or \"\\\" and cannot be \".\" or \"..\"");
    EXPECT_EQ(dialog->focusWidget(), dialog->FLNameBox) << name;
  }
  EXPECT_FALSE(fs::exists(folder)) << "nothing was written for a refused name";
  EXPECT_FALSE(fs::exists(data.File("smith.t14")));
  EXPECT_EQ(Status(4), "") << "the STATUS form is not stamped";
  EXPECT_TRUE(RetData(ret)->Modified);
}

TEST_F(SaveAsTest, RefusalsKeepTheDialogOpenAndTheReturnUntouched) {
  const std::string fifty(50, 'a');
  const struct {
    std::string name, folder;
    bool locked;
    std::string message;
  } cases[] = {
      {"smith.t14", data.Path(), true, "Return is locked and cannot be saved. Unlock it or Close it"},
      {"", data.Path(), false, "You must specify a File Name"},
      {"   ", data.Path(), false, "You must specify a File Name"},
      {fifty + "b", data.Path(), false, "File Name cannot exceed 50 characters"},
      {"smith.t14", "", false, "Directory does not exist"},
      {"smith.t14", data.File("mistyped"), false, "Directory does not exist"},
  };
  for (const auto& c : cases) {
    prompter.shown.clear();
    RetData(ret)->Locked = c.locked;
    auto dialog = Open();
    Type(dialog->FLNameBox, c.name);
    Type(dialog->DataDirBox, c.folder);
    QTest::mouseClick(dialog->SaveBtn, Qt::LeftButton);
    EXPECT_TRUE(dialog->isVisible()) << c.message;
    EXPECT_EQ(prompter.shown, std::vector<std::string>{c.message});
    EXPECT_EQ(Status(4), "") << c.message;
    if (c.message == "Directory does not exist") {
      EXPECT_EQ(dialog->focusWidget(), dialog->DataDirBox);
    }
  }
  EXPECT_FALSE(fs::exists(data.File("mistyped"))) << "a missing folder is not created";
  RetData(ret)->Locked = false;
  EXPECT_FALSE(FindFileNoCase(data.Path(), kClientTableName));

  // Fifty characters is the widest name there is.
  prompter.shown.clear();
  auto dialog = Open();
  Type(dialog->FLNameBox, fifty);
  QTest::mouseClick(dialog->SaveBtn, Qt::LeftButton);
  EXPECT_EQ(dialog->result(), QDialog::Accepted);
  EXPECT_TRUE(FileExists(data.File(fifty)));
}

TEST_F(SaveAsTest, DecliningToOverwriteKeepsTheDialogOpenWithTheStampInMemory) {
  ASSERT_TRUE(CopyClientTable(ProgramDir, data.Path()));
  WriteBytes(data.File("smith.t14"), "older\r\n");
  prompter.answers = {PromptAnswer::No};
  auto dialog = Open();
  Type(dialog->FLNameBox, "smith.t14");
  QTest::mouseClick(dialog->SaveBtn, Qt::LeftButton);
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(prompter.shown,
            (std::vector<std::string>{"File exists. Override?", "Return was not saved... Press any key"}));
  EXPECT_EQ(ReadBytes(data.File("smith.t14")), "older\r\n");
  EXPECT_EQ(Status(4), "00");
  EXPECT_EQ(Status(11), "ANNA");
  EXPECT_TRUE(RetData(ret)->Modified);
  EXPECT_EQ(RetData(ret)->FileName, "");
}

TEST_F(SaveAsTest, CancelWhileClosingKeepsTheReturnOpenAndUnsaved) {
  InstallSaveAsDialog();
  prompter.answers = {PromptAnswer::Yes};  // "Save data?"
  bool sawDialog = false;
  WhenModalShown<TSaveAs>([&](TSaveAs* dialog) {
    sawDialog = true;
    Type(dialog->FLNameBox, "smith.t14");
    QTest::mouseClick(dialog->CancelBtn, Qt::LeftButton);
  });
  EXPECT_FALSE(CloseReturn(ret));
  EXPECT_TRUE(sawDialog);
  EXPECT_TRUE(IsRetNoOpen(ret));
  EXPECT_TRUE(RetData(ret)->Modified);
  EXPECT_EQ(Get("T3", 2), "12345678");
  EXPECT_FALSE(FileExists(data.File("smith.t14")));
  EXPECT_EQ(prompter.shown, std::vector<std::string>{"Save data?"});

  // Saved from the same question, the return closes.
  prompter.answers = {PromptAnswer::Yes};
  WhenModalShown<TSaveAs>([&](TSaveAs* dialog) {
    Type(dialog->FLNameBox, "smith.t14");
    QTest::mouseClick(dialog->SaveBtn, Qt::LeftButton);
  });
  EXPECT_TRUE(CloseReturn(ret));
  EXPECT_FALSE(IsRetNoOpen(ret));
  EXPECT_TRUE(FileExists(data.File("smith.t14")));
  EXPECT_TRUE(HasClientRow(data.Path(), "smith.t14"));
}

TEST_F(SaveAsTest, Screenshot) {
  RetData(ret)->Notes = "Waiting for the T3 slips of the Gagnon trust";
  auto dialog = Open();
  dialog->StatusButtons->button(2)->click();
  ExpectShows(dialog.get(), {dialog->RetNameLbl, dialog->FLNameBox, dialog->DataDirBox, dialog->BrowseBtn,
                             dialog->FlDescrBox, dialog->StatusGroup, dialog->StatusButtons->button(0),
                             dialog->StatusButtons->button(7), dialog->Notes, dialog->ClearBtn, dialog->SaveBtn,
                             dialog->CancelBtn, dialog->HelpBtn});
  SaveShot(dialog.get(), "save_as");
}

}  // namespace
