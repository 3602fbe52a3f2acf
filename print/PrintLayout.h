// The printed page's geometry, without drawing: the scale from form units to
// printer units, the cutting of a form page at its page breaks, and the order
// in which a page's controls reach paper.
#pragma once

#include <string_view>
#include <vector>

#include "core/PageModel.h"

// Printer units per 100 form units, across and down.
struct PrintScale {
  int x = 100;
  int y = 100;
};

// b: the screen's horizontal resolution in percent of 96 per inch; physWidth,
// physHeight: the printer's whole page in its units; pageLength: the page's
// height in form units. Integer arithmetic, truncating toward zero.
PrintScale ComputePrintScale(int b, int physWidth, int physHeight, bool landscape, int pageLength);
// Our form units are never rescaled with the screen: 96 per inch.
inline constexpr int kFormResolutionPercent = 100;

// v x factor div 100.
inline int ScaleBy(int v, int factor) { return v * factor / 100; }

// Where a cut page lands on the sheet. Most printers cannot print the outer
// quarter inch, so the page is drawn inside it, below a band kept for the
// header; the scale shrinks where the page would otherwise reach the margins.
struct PrintPlacement {
  int margin = 0;  // device units left free on every side
  int left = 0;    // where the form's (0, 0) lands
  int top = 0;
  int right = 0;   // where text must end
  int bottom = 0;
  PrintScale scale;
  int X(int v) const { return left + ScaleBy(v, scale.x); }
  int Y(int v) const { return top + ScaleBy(v, scale.y); }
};
// physWidth, physHeight: the sheet in device units at dpi; pageLength: the
// page's height in form units.
PrintPlacement PlacePrintPage(int physWidth, int physHeight, int dpi, bool landscape,
                              const std::vector<PageControl>& page, int pageLength);

// Tops of the page ranges: 0, then the tops of the page-break shapes sorted
// ascending. Without a break: {0, formHeight}.
std::vector<int> PageTops(const PageControl& form, int formHeight);
// The 0-based pages a request prints: page < 1 or 99 all of them, else page
// n - 1 only, nothing when it is past the last page.
std::vector<int> PagesToPrint(int pageCount, int page);
inline int PageCountOf(const std::vector<int>& tops) { return static_cast<int>(tops.size()) - 1; }

// The visible controls of page `index` (top at or below tops[index], above
// tops[index + 1]), moved up by the page's top, in drawing order: labels in
// Wingdings first, then the shapes that are no page break, then the other
// window-less controls, then the controls with a window (cells, rich edits,
// memos, frames); the page's own order within each group.
std::vector<PageControl> CutPage(const PageControl& form, const std::vector<int>& tops, int index);

// The print-engine knows these classes as drawn without a window of their own.
bool IsWindowlessClass(std::string_view className);
