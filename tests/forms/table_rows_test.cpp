#include <gtest/gtest.h>

#include "cell_fake_page.h"
#include "forms/TableRows.h"

namespace {

class TableRows : public CellTest {
 protected:
  int Top(const PageControl& page, const std::string& name) {
    const PageControl* c = FindControl(page, name);
    EXPECT_NE(c, nullptr) << name;
    return c ? c->Top() : -1;
  }
  static std::vector<std::string> Names(int table, int first, int last) {
    std::vector<std::string> names;
    for (int k = first; k <= last; ++k) names.push_back(TableCellName(table, k));
    return names;
  }
};

std::vector<std::string> Join(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

}  // namespace

TEST_F(TableRows, AFreshReturnGetsOneBlankRowPerTableAndWhatIsBelowMovesDown) {
  FakePage page(ret, "TESTFRM");
  PageControl& model = page.model;
  int top1 = Top(model, "kxEdit010001"), h1 = FindControl(model, "kxEdit010001")->Height();
  int top2 = Top(model, "kxEdit020001"), h2 = FindControl(model, "kxEdit020001")->Height();
  int below = Top(model, "kxEdit29"), break1 = Top(model, "kxShape1"), break2 = Top(model, "kxShape2");
  int lastTab = 0;
  ForEachControl(model, [&](const PageControl& c) {
    if (c.Publishes("TabOrder")) lastTab = std::max(lastTab, static_cast<int>(c.Int("TabOrder")));
  });

  std::vector<std::string> added = BuildTableRows(ret, "TESTFRM", model);
  EXPECT_EQ(added, Join(Names(1, 13, 24), Names(2, 3, 4)));
  EXPECT_EQ(Top(model, "kxEdit010013"), top1 + h1);
  EXPECT_EQ(Top(model, "kxEdit020001"), top2 + h1);
  EXPECT_EQ(Top(model, "kxEdit020003"), top2 + h1 + h2);
  EXPECT_EQ(Top(model, "kxEdit29"), below + h1 + h2);
  EXPECT_EQ(Top(model, "kxShape1"), break1);  // page breaks never move
  EXPECT_EQ(Top(model, "kxShape2"), break2);

  const PageControl& amount = *FindControl(model, "kxEdit010015");
  const PageControl& amountTemplate = *FindControl(model, "kxEdit010003");
  EXPECT_EQ(amount.Text("kxInputType"), "kxDollar");
  EXPECT_EQ(amount.Left(), amountTemplate.Left());
  EXPECT_EQ(amount.Width(), amountTemplate.Width());
  EXPECT_EQ(amount.Text("Font.Name"), amountTemplate.Text("Font.Name"));
  EXPECT_EQ(amount.Tag(), 10001 + 12);
  EXPECT_EQ(FindControl(model, "kxEdit020003")->Tag(), 20001 + 2);
  // Focus order: after everything on the page, in the order the cells were made.
  for (std::size_t i = 0; i < added.size(); ++i)
    EXPECT_EQ(FindControl(model, added[i])->Int("TabOrder"), lastTab + 1 + static_cast<int>(i)) << added[i];

  const auto& tables = RetData(ret)->PageTables;
  ASSERT_EQ(tables.size(), 7u);
  EXPECT_EQ(tables[1].FirstElm, 10001);
  EXPECT_EQ(tables[1].Columns, 12);
  EXPECT_EQ(tables[2].FirstElm, 20001);
  EXPECT_EQ(tables[2].Columns, 2);

  EXPECT_TRUE(BuildTableRows(ret, "TESTFRM", model).empty());  // built again: nothing twice
  EXPECT_EQ(Top(model, "kxEdit29"), below + h1 + h2);
}

TEST_F(TableRows, FilledRowsAreCountedWhereverTheyLie) {
  struct Case {
    std::vector<int> filledPositions;  // first-column positions of table 2 holding a value
    int lastPosition;                  // the last cell made
  };
  const Case cases[] = {
      {{3, 5}, 8},  // rows 2 and 3 filled: rows 2, 3 and a blank row 4
      {{11}, 6},    // rows 2 to 5 empty, row 6 filled: one filled row, so rows 2 and 3
      {{}, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lastPosition);
    for (int p = 3; p <= 20; ++p) Put("TESTFRM", TableElement(2, p), "");
    for (int p : c.filledPositions) Put("TESTFRM", TableElement(2, p), "9");
    FakePage page(ret, "TESTFRM");
    int h2 = FindControl(page.model, "kxEdit020001")->Height();
    int h1 = FindControl(page.model, "kxEdit010001")->Height();
    int below = Top(page.model, "kxEdit29");
    std::vector<std::string> added = BuildTableRows(ret, "TESTFRM", page.model);
    EXPECT_EQ(std::vector<std::string>(added.begin() + 12, added.end()), Names(2, 3, c.lastPosition));
    EXPECT_EQ(Top(page.model, "kxEdit29"), below + h1 + (c.lastPosition / 2 - 1) * h2);
    for (int p : c.filledPositions) {
      if (p <= c.lastPosition) {
        EXPECT_EQ(FindControl(page.model, TableCellName(2, p))->Text("Text"), "9");
      }
    }
  }
}

TEST_F(TableRows, TypingIntoTheBlankRowsFirstCellAddsOneMoreRow) {
  FakePage page(ret, "TESTFRM");
  page.RebuildTableRows();  // as the opened page has it
  ASSERT_FALSE(PageHasCell(page.model, "kxEdit020005"));
  page.Click(20003);
  page.Type("5");
  page.Leave();
  EXPECT_TRUE(PageHasCell(page.model, "kxEdit020005"));
  EXPECT_TRUE(PageHasCell(page.model, "kxEdit020006"));
  EXPECT_EQ(Get("TESTFRM", 29), "5.00");
  EXPECT_EQ(page.Cell(29).text, "5.00");
  EXPECT_EQ(page.Cell(20003).text, "5.00");

  page.Click(20006);
  page.Type("7");
  page.Leave();
  EXPECT_FALSE(PageHasCell(page.model, "kxEdit020007"));  // only first-column values count
  EXPECT_EQ(Get("TESTFRM", 30), "7.00");
}

TEST_F(TableRows, NoCellIsMadePastPosition400WhereTheReturnKeepsNothing) {
  for (int p = 3; p <= 399; p += 2) Put("TESTFRM", TableElement(2, p), "1");
  FakePage page(ret, "TESTFRM");
  BuildTableRows(ret, "TESTFRM", page.model);
  EXPECT_TRUE(PageHasCell(page.model, "kxEdit020400"));
  EXPECT_FALSE(PageHasCell(page.model, "kxEdit020401"));
  EXPECT_FALSE(PageHasCell(page.model, "kxEdit020402"));
}

TEST_F(TableRows, ThePageAuthorsMistakesAreShownOnceEach) {
  PageControl page(ScrollBoxClass(), "");
  PageControl shortName = PageControl::Make("TkxEdit", "kxEdit10001");
  shortName.SetInt("Tag", 10001);
  PageControl untagged = PageControl::Make("TkxEdit", "kxEdit020001");
  page.Children = {shortName, untagged};
  BuildTableRows(ret, "TESTFRM", page);
  EXPECT_EQ(prompter.shown, (std::vector<std::string>{"Form TESTFRM BoxName kxEdit10001 is incorrect",
                                                      "Form TESTFRM BoxName kxEdit020001 tag is missing"}));
}

TEST_F(TableRows, ClearingARowEmptiesTheRowThatHoldsTheElementAndRecalculates) {
  Put("TESTFRM", 20003, "1");
  Put("TESTFRM", 20004, "2");
  Put("TESTFRM", 20005, "10");
  Put("TESTFRM", 20006, "20");
  FakePage page(ret, "TESTFRM");
  EXPECT_TRUE(ClearTableRow(ret, "TESTFRM", 20004, page.model));
  EXPECT_EQ(Get("TESTFRM", 20003), "");
  EXPECT_EQ(Get("TESTFRM", 20004), "");
  EXPECT_EQ(Get("TESTFRM", 20005), "10");
  EXPECT_EQ(Get("TESTFRM", 20006), "20");
  EXPECT_EQ(Get("TESTFRM", 29), "10.00");
  EXPECT_EQ(Get("TESTFRM", 30), "20.00");
  EXPECT_TRUE(Modified());

  EXPECT_FALSE(ClearTableRow(ret, "TESTFRM", 30001, page.model));  // no table 3 on the page
}

TEST_F(TableRows, ClonePropsCopiesWhatBothPublish) {
  PageControl source = PageControl::Make("TkxEdit", "kxEdit5");
  source.SetText("Font.Name", "Arial");
  source.SetInt("Font.Height", -13);
  source.SetIdent("kxInputType", "kxDollar");
  source.SetInt("Tag", 5);
  PageControl target = PageControl::Make("TkxEdit", "");
  EXPECT_TRUE(CloneProps(source, target, {"Name", "Font", "kxInputType", "NoSuchProperty", "OnClick"}));
  EXPECT_EQ(target.Name, "kxEdit5");
  EXPECT_EQ(target.Text("Font.Name"), "Arial");
  EXPECT_EQ(target.Int("Font.Height"), -13);
  EXPECT_EQ(target.Text("kxInputType"), "kxDollar");
  EXPECT_EQ(target.Tag(), 0);

  PageControl label = PageControl::Make("TkxLabel", "");
  EXPECT_TRUE(CloneProps(source, label, RowCellProps()));
  EXPECT_EQ(label.Text("Font.Name"), "Arial");
}
