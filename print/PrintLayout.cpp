#include "print/PrintLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/AsciiCase.h"

PrintScale ComputePrintScale(int b, int physWidth, int physHeight, bool landscape, int pageLength) {
  long long w = physWidth;
  if (landscape) w = std::llround(w * 2.0 / 3.0);
  int xExtra = b > 125 ? static_cast<int>(std::trunc(220 - 2.2 * b)) : 0;
  int yExtra = 60;
  if (b >= 125) {
    yExtra = static_cast<int>(std::trunc(930 - 8.7 * b));
    if (landscape)
      yExtra = yExtra * 3 / 4;
    else
      pageLength = std::max(pageLength, 1200);
  }
  long long across = static_cast<long long>(xExtra + 655) * b / 100;
  long long down = static_cast<long long>(pageLength + yExtra) * b / 100;
  PrintScale s;
  s.x = across == 0 ? 0 : static_cast<int>(w * 100 / across);
  s.y = down == 0 ? 0 : static_cast<int>(static_cast<long long>(physHeight) * 100 / down);
  return s;
}

PrintPlacement PlacePrintPage(int physWidth, int physHeight, int dpi, bool landscape,
                              const std::vector<PageControl>& page, int pageLength) {
  PrintPlacement at;
  at.margin = dpi / 4;
  at.left = at.margin;
  at.top = at.margin + dpi * 16 / 72;  // the header's line and its rule
  at.right = physWidth - at.margin;
  at.bottom = physHeight - at.margin;
  at.scale = ComputePrintScale(kFormResolutionPercent, physWidth, physHeight - at.top, landscape, pageLength);
  int contentRight = 0;
  for (const PageControl& c : page) {
    if (IsPageBreak(c) || (c.Publishes("kxIsPrintable") && !c.Flag("kxIsPrintable"))) continue;
    contentRight = std::max(contentRight, c.Left() + c.Width());
  }
  if (contentRight > 0 && at.left + ScaleBy(contentRight, at.scale.x) > at.right)
    at.scale.x = (at.right - at.left) * 100 / contentRight;
  if (pageLength > 0 && at.top + ScaleBy(pageLength, at.scale.y) > at.bottom)
    at.scale.y = (at.bottom - at.top) * 100 / pageLength;
  return at;
}

std::vector<int> PageTops(const PageControl& form, int formHeight) {
  std::vector<int> tops{0};
  for (const PageControl& c : form.Children)
    if (IsPageBreak(c)) tops.push_back(c.Top());
  std::sort(tops.begin() + 1, tops.end());
  if (tops.size() == 1) tops.push_back(formHeight);
  return tops;
}

std::vector<int> PagesToPrint(int pageCount, int page) {
  std::vector<int> pages;
  if (page < 1 || page == 99) {
    for (int i = 0; i < pageCount; ++i) pages.push_back(i);
  } else if (page <= pageCount) {
    pages.push_back(page - 1);
  }
  return pages;
}

bool IsWindowlessClass(std::string_view className) {
  return SameTextNoCase(className, "TkxLabel") || SameTextNoCase(className, "TkxShape") ||
         SameTextNoCase(className, "TLabel") || SameTextNoCase(className, "TImage") ||
         SameTextNoCase(className, "TShape") || SameTextNoCase(className, "TSpeedButton");
}

namespace {

int DrawRank(const PageControl& c) {
  if (c.ClassName() == "TkxLabel" && SameTextNoCase(c.Text("Font.Name"), "Wingdings")) return 0;
  if (c.ClassName() == "TkxShape" && !IsPageBreak(c)) return 1;
  return IsWindowlessClass(c.ClassName()) ? 2 : 3;
}

}  // namespace

std::vector<PageControl> CutPage(const PageControl& form, const std::vector<int>& tops, int index) {
  std::vector<PageControl> page;
  if (index < 0 || index + 1 >= static_cast<int>(tops.size())) return page;
  const int top = tops[index];
  const int bottom = tops[index + 1];
  for (const PageControl& c : form.Children) {
    // What the screen hides never reaches paper.
    if (c.Top() < top || c.Top() >= bottom || !c.Visible()) continue;
    page.push_back(c);
    page.back().SetInt("Top", c.Top() - top);
  }
  std::stable_sort(page.begin(), page.end(),
                   [](const PageControl& a, const PageControl& b) { return DrawRank(a) < DrawRank(b); });
  return page;
}
