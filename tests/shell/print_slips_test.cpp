// The Print menu's slip commands on the real main window: the T3 slip dialog
// (its check list, recipient and Print/Close), the menu items shown only when
// their forms are in the catalogue, and the refusals.
#include <QButtonGroup>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionViewItem>

#include "FakePrintDialog.h"
#include "MainFormFixture.h"
#include "shell/PrintSlipsDialog.h"
#include "support/PdfRead.h"

namespace {

class PrintSlips : public MainFormTest {
 protected:
  void TearDown() override {
    SetPrintDialog(nullptr);
    MainFormTest::TearDown();
  }

  // A return with the trust's name typed and beneficiary slips in use.
  int ReturnWithSlips(const std::vector<std::string>& surnames) {
    const int ret = NewReturn();
    Enter("T3", 1, "MAPLE FAMILY TRUST");
    for (std::size_t i = 0; i < surnames.size(); ++i) {
      const std::string key = "T3SUPL#" + std::to_string(i + 1);
      if (GetFormNo(key) == 0) AddFormInstance("T3SUPL", "#" + std::to_string(i + 1));
      const int formNo = GetFormNo(key);
      if (!RetData(ret)->FormLists[formNo].HasLines()) InitFormPage(ret, formNo);
      StoreElmFNo(ret, formNo, 46, "46454100" + std::to_string(i + 1));
      StoreElmFNo(ret, formNo, 26, surnames[i]);
      StoreElmFNo(ret, formNo, 41, "Y");
      RetData(ret)->FormPresent[static_cast<std::size_t>(formNo)] = true;
    }
    return ret;
  }

  // Clicks the check box of a line of the list.
  static void ClickCheck(QListWidget* list, int row) {
    QRect item = list->visualItemRect(list->item(row));
    QStyleOptionViewItem option;
    option.initFrom(list);
    option.rect = item;
    option.features = QStyleOptionViewItem::HasCheckIndicator;
    QRect box = list->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, list);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, box.center());
  }
  static std::vector<bool> Checked(QListWidget* list) {
    std::vector<bool> checked;
    for (int i = 0; i < list->count(); ++i) checked.push_back(list->item(i)->checkState() == Qt::Checked);
    return checked;
  }
  static std::vector<bool> Enabled(QListWidget* list) {
    std::vector<bool> enabled;
    for (int i = 0; i < list->count(); ++i) enabled.push_back(list->item(i)->flags().testFlag(Qt::ItemIsEnabled));
    return enabled;
  }

  TempDir out;
};

TEST_F(PrintSlips, TheSlipDialogPrintsTheCheckedSlipsForTheChosenRecipient) {
  StartProgram();
  ReturnWithSlips({"ALDER", "BIRCH", "CEDAR", "DOGWOOD"});
  FakePrintDialog printer(out.File("slips.pdf"));
  SetPrintDialog(&printer);

  bool shown = false;
  WhenModalShown<TPrintSelectedT3Slips>([&](TPrintSelectedT3Slips* dialog) {
    shown = true;
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("T3 Slips Printing"));
    QListWidget* list = dialog->CheckListBox1;
    ASSERT_EQ(list->count(), 5);
    EXPECT_EQ(list->item(2)->text(), QStringLiteral("T3SUPL#2   BIRCH"));
    EXPECT_EQ(Checked(list), (std::vector<bool>{true, true, true, true, true}));
    EXPECT_EQ(Enabled(list), (std::vector<bool>{true, false, false, false, false}));
    EXPECT_EQ(dialog->selectedT3SlipRecipient->checkedId(), kT3SlipCRA);

    // All four for the agency: two pages.
    QTest::mouseClick(dialog->OKBtn, Qt::LeftButton);
    Settle();
    EXPECT_EQ(printer.asked, 1);
    EXPECT_EQ(PdfPageCount(out.File("slips.pdf")), 2);

    // "Select all" cleared frees the slips; BIRCH alone, for the beneficiary.
    ClickCheck(list, 0);
    EXPECT_EQ(Checked(list), (std::vector<bool>{false, false, false, false, false}));
    EXPECT_EQ(Enabled(list), (std::vector<bool>{true, true, true, true, true}));
    ClickCheck(list, 2);
    EXPECT_EQ(Checked(list), (std::vector<bool>{false, false, true, false, false}));
    QAbstractButton* taxpayer = dialog->selectedT3SlipRecipient->button(kT3SlipTaxpayer);
    QTest::mouseClick(taxpayer, Qt::LeftButton, Qt::NoModifier, QPoint(8, taxpayer->height() / 2));
    QTest::mouseClick(dialog->OKBtn, Qt::LeftButton);
    Settle();
    EXPECT_EQ(printer.asked, 2);
    ASSERT_EQ(PdfPageCount(out.File("slips.pdf")), 1);
    std::string text = PdfPageText(out.File("slips.pdf"), 1);
    EXPECT_EQ(Occurrences(text, "BIRCH"), 2);
    EXPECT_EQ(Occurrences(text, "ALDER"), 0);

    // Nothing checked: refused before the print dialog.
    ClickCheck(list, 2);
    prompter.shown.clear();
    QTest::mouseClick(dialog->OKBtn, Qt::LeftButton);
    EXPECT_EQ(printer.asked, 2);
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0], "No slips where selected for printing.");

    // A cancelled print dialog prints nothing.
    ClickCheck(list, 0);
    std::filesystem::remove(out.File("slips.pdf"));
    printer.cancel = true;
    QTest::mouseClick(dialog->OKBtn, Qt::LeftButton);
    Settle();
    EXPECT_FALSE(std::filesystem::exists(out.File("slips.pdf")));
    QTest::mouseClick(dialog->CancelBtn, Qt::LeftButton);
  });
  Run("T3SupplementarySlips1");
  EXPECT_TRUE(shown);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "Close ends the dialog";
}

TEST_F(PrintSlips, SlipCommandsShowOnlyWithTheirForms) {
  StartProgram();
  struct Item {
    const char* name;
    bool visible;
  };
  // The shipped catalogue holds the T3 slips' print forms and none of the
  // partnership, T5018 or T2202A print forms.
  for (const Item& item : {Item{"T3SupplementarySlips1", true}, Item{"T5013Slips1", false},
                           Item{"T5013PartnersS501", false}, Item{"ContractPaymentsT50181", false},
                           Item{"T5018Summary1", false}, Item{"T5018AllGovermentslips1", false},
                           Item{"T5018AllRecipientslips1", false}, Item{"T2202AEducationSlips1", false}}) {
    QAction* action = form->Action(item.name);
    ASSERT_NE(action, nullptr) << item.name;
    EXPECT_EQ(action->isVisible(), item.visible) << item.name;
  }
  ASSERT_NE(form->Action("NR4Slips1"), nullptr);
  EXPECT_FALSE(form->Action("NR4Slips1")->isEnabled());
}

TEST_F(PrintSlips, TheCommandsNeedAReturnAndSay_WhenThereIsNothingToPrint) {
  StartProgram();
  Run("T3SupplementarySlips1");
  ASSERT_FALSE(prompter.shown.empty());
  EXPECT_EQ(prompter.shown.back(), "You must open a return first");

  NewReturn();
  Enter("T3", 1, "MAPLE FAMILY TRUST");
  prompter.shown.clear();
  Run("T2202AEducationSlips1");
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_EQ(prompter.shown[0], " There are No T2202 slips to print");
  prompter.shown.clear();
  Run("ContractPaymentsT50181");
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_EQ(prompter.shown[0], "Please select a print option below the item you clicked");
}

}  // namespace
