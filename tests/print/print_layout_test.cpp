#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "print/PrintLayout.h"

namespace {

struct ScaleCase {
  const char* name;
  int b, width, height;
  bool landscape;
  int pageLength;
  int scaleX, scaleY;
};

// Letter at 600 per inch: 5100 x 6600 units upright, 6600 x 5100 on its side.
// Worked by hand, e.g. b 125 upright: x = 5100 x 100 div (655 x 125 div 100 = 818)
// = 623; the length is raised to 1200 and yExtra = Trunc(930 - 1087.5) = -157,
// so y = 6600 x 100 div (1043 x 125 div 100 = 1303) = 506.
const ScaleCase kScaleCases[] = {
    {"b100_portrait_1050", 100, 5100, 6600, false, 1050, 778, 594},   // 655 and 1110 units
    {"b100_portrait_1400", 100, 5100, 6600, false, 1400, 778, 452},   // 1460 units down
    {"b125_portrait_short", 125, 5100, 6600, false, 1050, 623, 506},  // raised to 1200, yExtra -157
    {"b125_portrait_long", 125, 5100, 6600, false, 1300, 623, 462},   // 1143 x 125 div 100 = 1428
    {"b126_portrait", 126, 5100, 6600, false, 1050, 677, 506},        // xExtra Trunc(-57.2) = -57
    {"b150_portrait_short", 150, 5100, 6600, false, 900, 624, 533},   // xExtra -110, yExtra -375
    {"b150_portrait_long", 150, 5100, 6600, false, 1400, 624, 429},
    {"b100_landscape", 100, 6600, 5100, true, 700, 671, 671},  // width 6600 x 2 / 3 = 4400
    {"b125_landscape", 125, 6600, 5100, true, 700, 537, 700},  // yExtra -157 x 3 div 4 = -117, length kept
    {"b126_landscape", 126, 6600, 5100, true, 700, 584, 703},
    {"b150_landscape_long", 150, 6600, 5100, true, 1400, 538, 303},
};

class PrintScaleTest : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(PrintScaleTest, MatchesTheWorkedFigures) {
  const ScaleCase& c = GetParam();
  PrintScale s = ComputePrintScale(c.b, c.width, c.height, c.landscape, c.pageLength);
  EXPECT_EQ(s.x, c.scaleX);
  EXPECT_EQ(s.y, c.scaleY);
}

INSTANTIATE_TEST_SUITE_P(Cases, PrintScaleTest, ::testing::ValuesIn(kScaleCases),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST(PrintScale, ScalingTruncatesTowardZero) {
  EXPECT_EQ(ScaleBy(10, 778), 77);
  EXPECT_EQ(ScaleBy(-7, 778), -54);
  EXPECT_EQ(ScaleBy(0, 778), 0);
}

// --- cutting a page ---------------------------------------------------------

PageControl Control(const char* cls, const std::string& name, int top) {
  PageControl c = PageControl::Make(cls, name);
  c.SetInt("Top", top);
  c.SetInt("Height", 10);
  return c;
}

PageControl Break(const std::string& name, int top) {
  PageControl c = Control("TkxShape", name, top);
  c.SetFlag("kxPageBreak", true);
  return c;
}

std::vector<std::string> Names(const std::vector<PageControl>& page) {
  std::vector<std::string> names;
  for (const PageControl& c : page) names.push_back(c.Name + "@" + std::to_string(c.Top()));
  return names;
}

// Breaks at 900 and 400 listed out of order; controls on either side of and
// exactly at the breaks, and below the last one.
PageControl TwoPageForm() {
  PageControl form(PrintFormClass(), "PrintForm");
  form.Children = {Control("TkxEdit", "kxEdit1", 10),   Break("Break2", 900),          Control("TkxEdit", "kxEdit2", 399),
                   Break("Break1", 400),                Control("TkxEdit", "kxEdit3", 400), Control("TkxEdit", "kxEdit4", 899),
                   Control("TkxEdit", "kxEdit5", 900), Control("TkxLabel", "Below", 1200)};
  return form;
}

TEST(PageCutting, BreaksAreSortedAndTheLastEndsTheForm) {
  PageControl form = TwoPageForm();
  std::vector<int> tops = PageTops(form, 1050);
  EXPECT_EQ(tops, (std::vector<int>{0, 400, 900}));
  EXPECT_EQ(PageCountOf(tops), 2);

  // A control exactly at a break starts the next page; the break shape itself
  // is at the top of its page; nothing at or below the last break is on a page.
  EXPECT_EQ(Names(CutPage(form, tops, 0)), (std::vector<std::string>{"kxEdit1@10", "kxEdit2@399"}));
  EXPECT_EQ(Names(CutPage(form, tops, 1)), (std::vector<std::string>{"Break1@0", "kxEdit3@0", "kxEdit4@499"}));
  EXPECT_TRUE(CutPage(form, tops, 2).empty());
}

TEST(PageCutting, AFormWithoutBreaksIsOnePageOfItsHeight) {
  PageControl form(PrintFormClass(), "PrintForm");
  form.Children = {Control("TkxEdit", "kxEdit1", 10), Control("TkxEdit", "kxEdit2", 1049),
                   Control("TkxEdit", "kxEdit3", 1050)};
  std::vector<int> tops = PageTops(form, 1050);
  EXPECT_EQ(tops, (std::vector<int>{0, 1050}));
  EXPECT_EQ(Names(CutPage(form, tops, 0)), (std::vector<std::string>{"kxEdit1@10", "kxEdit2@1049"}));
}

TEST(PageCutting, PagesARequestPrints) {
  struct Case {
    int pageCount, page;
    std::vector<int> pages;
  } cases[] = {
      {2, 0, {0, 1}}, {2, 99, {0, 1}}, {2, -1, {0, 1}}, {2, 1, {0}}, {2, 2, {1}}, {2, 3, {}}, {1, 0, {0}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PagesToPrint(c.pageCount, c.page), c.pages) << c.pageCount << " pages, page " << c.page;
}

TEST(PageCutting, DrawOrderPutsSymbolsAndShapesBehind) {
  PageControl form(PrintFormClass(), "PrintForm");
  PageControl tick = Control("TkxLabel", "Tick", 30);
  tick.SetText("Font.Name", "Wingdings");
  form.Children = {Control("TkxEdit", "kxEdit1", 10), Control("TkxLabel", "Label1", 20), tick,
                   Control("TkxShape", "Box", 40),     Break("Break1", 500),               Control("TkxLabel", "Label2", 60)};
  std::vector<int> tops = PageTops(form, 1050);
  EXPECT_EQ(Names(CutPage(form, tops, 0)),
            (std::vector<std::string>{"Tick@30", "Box@40", "Label1@20", "Label2@60", "kxEdit1@10"}));
}

}  // namespace
