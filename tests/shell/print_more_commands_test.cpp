// The Print menu's whole-return question and the developer's "Print All
// Forms", on the real main window with a PDF file as the chosen target.
#include "FakePrintDialog.h"
#include "MainFormFixture.h"
#include "support/PdfRead.h"

namespace {

class PrintMoreCommands : public MainFormTest {
 protected:
  void TearDown() override {
    SetPrintDialog(nullptr);
    MainFormTest::TearDown();
  }
  TempDir out;
};

TEST_F(PrintMoreCommands, ATrustYearBegunIn2013AsksAboutDividendsReceivedIn2013) {
  StartProgram();
  const int ret = NewReturn();
  Enter("T3", 1, "MAPLE FAMILY TRUST");
  StoreElmFNo(ret, GetFormNo("T3"), 14, "2013-06-01");
  StoreElmFNo(ret, GetFormNo("T3"), 17, "2014-05-31");
  StoreElmFNo(ret, GetFormNo("INVSTM#1"), 2, "1000.00");  // S8 line 1A
  FakePrintDialog dialog(out.File("return.pdf"));
  SetPrintDialog(&dialog);

  // Yes: S8 opens at line 1B and nothing prints.
  prompter.answers = {PromptAnswer::Yes};
  Run("TrustReturn1");
  ASSERT_FALSE(prompter.shown.empty());
  EXPECT_EQ(prompter.shown.front(),
            "Any of the non-eligible dividends in Line 1A of S8 received in 2013?\r(If yes, please enter them on line "
            "1B of S8)");
  EXPECT_EQ(CurrentFormKey, "S8");
  EXPECT_EQ(dialog.asked, 0);

  // No: the return prints by its set.
  prompter.shown.clear();
  prompter.answers = {PromptAnswer::No};
  prompter.inputs = {"CRA"};
  Run("TrustReturn1");
  EXPECT_EQ(dialog.asked, 1);
  EXPECT_GT(PdfPageCount(out.File("return.pdf")), 1);

  // A calendar year asks nothing.
  StoreElmFNo(ret, GetFormNo("T3"), 14, "2014-01-01");
  StoreElmFNo(ret, GetFormNo("T3"), 17, "2014-12-31");
  prompter.shown.clear();
  prompter.inputs = {"CRA"};
  Run("TrustReturn1");
  EXPECT_EQ(dialog.asked, 2);
  for (const std::string& text : prompter.shown) EXPECT_EQ(text.find("non-eligible dividends"), std::string::npos);
}

TEST_F(PrintMoreCommands, PrintAllFormsPrintsEachFormOnceWithFieldNumbersWhichStayOn) {
  StartProgram();
  NewReturn();
  Enter("T3", 1, "MAPLE FAMILY TRUST");
  FakePrintDialog dialog(out.File("all.pdf"));
  SetPrintDialog(&dialog);
  Run("PrintAllForms1");
  EXPECT_TRUE(ShowCellNumbers);
  EXPECT_TRUE(form->ShowCellNumbers1->isChecked());
  const std::string text = PdfPageText(out.File("all.pdf"));
  EXPECT_NE(text.find("[1]"), std::string::npos);  // T3 element 1 shows its number, not its name
  EXPECT_EQ(text.find("MAPLE FAMILY TRUST"), std::string::npos);
  // Forms with copies print their first copy only: one T3 slip, not two.
  EXPECT_GT(PdfPageCount(out.File("all.pdf")), 20);
  EXPECT_EQ(Occurrences(text, "T3SUPL#2"), 0);
  EXPECT_GE(Occurrences(text, "T3SUPL#1"), 1);
}

TEST_F(PrintMoreCommands, KindsOfReturnAndLettersWithoutTheirFormsAreNotOffered) {
  StartProgram();
  for (const char* hidden : {"CharityReturn1", "T3coveringletter1",
                             "Partnershipcoveringletter1", "EmailTheReturn"}) {
    ASSERT_NE(form->Action(hidden), nullptr) << hidden;
    EXPECT_FALSE(form->Action(hidden)->isVisible()) << hidden;
  }
  EXPECT_TRUE(form->Action("PrintTemplates1")->isVisible());
  EXPECT_TRUE(form->Action("EmailCurrentForm")->isVisible());
}

}  // namespace
