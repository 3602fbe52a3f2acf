#include "support/ShippedPages.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include "core/Common.h"
#include "core/FileServices.h"
#include "core/PageFile.h"
#include "core/PageModel.h"
#include "core/Udeclare.h"
#include "platform/AsciiCase.h"
#include "support/CalcFixture.h"

namespace {

std::string IdentOf(const PageControl& cell, std::string_view prop) {
  return cell.Publishes(prop) ? cell.Get(prop).text : std::string();
}

ShippedPage ReadShippedPage(const std::string& path, const std::string& file) {
  ShippedPage page;
  page.file = file;
  PageControl root(ScrollBoxClass(), "");
  ReadPageFile(path, root);
  ForEachControl(root, [&](const PageControl& control) {
    if (!IsDataCell(control)) return;
    std::optional<int> element = CellElement(control);
    if (!element) return;
    ShippedCell cell;
    cell.element = *element;
    cell.source = IdentOf(control, "kxDataSource");
    cell.input = IdentOf(control, "kxInputType");
    cell.hidden = control.Publishes("Visible") && !control.Get("Visible").flag;
    cell.upperCase = IdentOf(control, "CharCase") == "ecUpperCase";
    page.elements.insert(cell.element);
    if (IsExtElm(cell.element)) page.tables.insert(TableOfElement(cell.element));
    page.cells.push_back(std::move(cell));
  });
  return page;
}

std::vector<ShippedPage> ReadShippedPages() {
  ShippedCatalog();  // the staged catalogue, cell types and lists
  std::vector<ShippedPage> pages;
  std::vector<std::string> paths = ListFiles(OSTREL_PROGRAM_DIR, "u*.DFM");
  std::sort(paths.begin(), paths.end());
  for (const std::string& path : paths) {
    const std::string file = std::filesystem::path(path).stem().string().substr(1);
    ShippedPage page = ReadShippedPage(path, file);
    for (const FormCatEntry& entry : ShippedCatalog()) {
      const std::string key = entry.Key();
      if (FormBaseName(key) == file) {
        page.key = key;
        break;
      }
    }
    if (!page.key.empty()) pages.push_back(std::move(page));
  }
  return pages;
}

// --- reads the calculation still makes of cells no page has ---
// The calculation still reads these cells; no page carries them yet.
struct NoCellRead {
  std::string_view form;
  int element;  // 0: every element of the form
};
constexpr NoCellRead kReadsOfNoCellStillMade[] = {
    {"T4_1", 35},      // T2121 line 32
    {"T661", 0},       // T661's own page, read whole
    {"T5013SUM", 16},  // T661's identification
    {"T5013SUM", 17},
    {"T5018L", 17},
};

bool ReadNamesShippedCell(std::string_view key, int element) {
  const ShippedPage* page = ShippedPageOf(key);
  return (page && page->HasCell(element)) || IsReadOfNoCellStillMade(key, element);
}

}  // namespace

bool IsReadOfNoCellStillMade(std::string_view key, int element) {
  const std::string base = FormBaseName(key);
  for (const NoCellRead& read : kReadsOfNoCellStillMade)
    if (FormBaseName(read.form) == base && (read.element == 0 || read.element == element)) return true;
  return false;
}

bool ShippedPage::HasCell(int element) const {
  if (IsExtElm(element)) return tables.count(TableOfElement(element)) > 0;
  return elements.count(element) > 0;
}

const std::vector<ShippedPage>& ShippedPages() {
  static const std::vector<ShippedPage> pages = ReadShippedPages();
  return pages;
}

const ShippedPage* ShippedPageOf(std::string_view key) {
  static const std::map<std::string, const ShippedPage*, std::less<>> byFile = [] {
    std::map<std::string, const ShippedPage*, std::less<>> files;
    for (const ShippedPage& page : ShippedPages()) files[UpperAscii(page.file)] = &page;
    return files;
  }();
  const std::string base = UpperAscii(FormBaseName(key));
  auto found = byFile.find(base);
  if (found == byFile.end()) found = byFile.find(FormNameOf(base));
  return found == byFile.end() ? nullptr : found->second;
}

bool IsTypedCell(const ShippedCell& cell) {
  return !cell.hidden && (cell.source.empty() || cell.source == "kxUser" || cell.source == "kxAddingTape");
}

void CheckReadsAgainstShippedPages() {
  ShippedPages();
  UnknownCellReads.clear();
  CheckElementCell = ReadNamesShippedCell;
}
