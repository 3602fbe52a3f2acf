#include "core/ElementAccess.h"

#include "core/Common.h"
#include "core/FormCatalog.h"
#include "core/OpenReturns.h"
#include "platform/Prompter.h"

ElementCellCheck CheckElementCell = nullptr;
std::vector<std::string> UnknownCellReads;

namespace {

void NoteUnknownRead(std::string_view key, int element) {
  if (CheckElementCell(key, element)) return;
  std::string read = std::string(key) + " " + std::to_string(element);
  for (const std::string& known : UnknownCellReads)
    if (known == read) return;
  UnknownCellReads.push_back(std::move(read));
}

// The last access, kept as its parts: the text is only needed when something
// is shown, and building it on every access would cost more than the access.
struct AccessTrace {
  bool byKey = false;
  int ret = 0;
  std::string key;
  int formNo = 0;
  int element = 0;
} lastAccess;

std::string Cut255(std::string_view text) { return std::string(text.substr(0, kMaxText)); }

// The page of a form of an open return; null for a closed return, a number
// outside 1 to 800 or a page never prepared.
ElementList* PageOf(int ret, int formNo) {
  ARetData* record = RetData(ret);
  if (!record || !record->HoldsForm(formNo)) return nullptr;
  ElementList& page = record->FormLists[formNo];
  return page.HasLines() ? &page : nullptr;
}

// The table list and line a table element addresses; null when it addresses no cell.
ElementList* TableCellOf(int ret, int formNo, int element, int& cell) {
  ARetData* record = RetData(ret);
  if (!record || !record->HoldsForm(formNo) || element <= 0) return nullptr;
  int table = element / 10000;
  cell = element % 10000;
  if (table < 1 || table > kTableCount || cell < 1 || cell >= kTableLines) return nullptr;
  ElementList& list = record->TableLists[formNo][table];
  return list.HasLine(cell) ? &list : nullptr;
}

void ShowAccessProblem() { ShowMessage("Maybe a problem in " + ElmTraceText()); }

void TraceFNo(int ret, int formNo, int element) {
  lastAccess.byKey = false;
  lastAccess.ret = ret;
  lastAccess.formNo = formNo;
  lastAccess.element = element;
}

std::string ReadLine(int ret, int formNo, int element) {
  ElementList* page = PageOf(ret, formNo);
  if (!page) return {};
  if (IsExtElm(element)) return FetchExtElm(ret, formNo, element);
  if (!page->HasLine(element)) {
    ShowAccessProblem();
    return {};
  }
  return Cut255(page->Get(element));
}

}  // namespace

std::string ElmTraceText() {
  const AccessTrace& t = lastAccess;
  if (t.byKey)
    return Cut255("Fetch RetNo " + std::to_string(t.ret) + "  Form " + t.key + "  Elm :" + std::to_string(t.element));
  return Cut255("FetchElmFNo RetNo " + std::to_string(t.ret) + "  FNo " + std::to_string(t.formNo) +
                "  Elm :" + std::to_string(t.element));
}

std::string Fetch(int ret, std::string_view key, int element) {
  lastAccess.byKey = true;
  lastAccess.ret = ret;
  lastAccess.key.assign(key);
  lastAccess.element = element;
  if (ret < 1 || ret > kMaxReturns) return {};
  if (CheckElementCell) NoteUnknownRead(key, element);
  return ReadLine(ret, GetFormNo(key), element);
}

std::string FetchElmFNo(int ret, int formNo, int element) {
  TraceFNo(ret, formNo, element);
  if (CheckElementCell && formNo > 0) NoteUnknownRead(GetFormKey(formNo), element);
  return ReadLine(ret, formNo, element);
}

const std::string& PageElementText(int ret, int formNo, int element) {
  static const std::string none;
  if (CheckElementCell && formNo > 0) NoteUnknownRead(GetFormKey(formNo), element);
  const ElementList* page = PageOf(ret, formNo);
  return page && !IsExtElm(element) ? page->Get(element) : none;
}

void StoreElmFNo(int ret, int formNo, int element, std::string_view value) {
  if (ret == 0) return;
  TraceFNo(ret, formNo, element);
  ElementList* page = PageOf(ret, formNo);
  if (!page) return;
  if (IsExtElm(element)) {
    StoreExtElm(ret, formNo, element, value);
    return;
  }
  if (!page->HasLine(element)) {
    ShowAccessProblem();
    return;
  }
  StoreLine(*page, element, value);
}

void StoreLine(ElementList& page, int element, std::string_view value) {
  // The text as kept: cut to 255, then trimmed. A line that already holds it
  // is left alone, without building a string (the orders rewrite whole forms
  // with the values they hold).
  std::string_view kept = value.substr(0, kMaxText);
  if (!kept.empty() && (kept.front() == ' ' || kept.back() == ' ')) {
    const std::size_t first = kept.find_first_not_of(' ');
    kept = first == std::string_view::npos ? std::string_view()
                                           : kept.substr(first, kept.find_last_not_of(' ') - first + 1);
  }
  if (page.Text(element) == kept) return;  // a write's own look, no read of the line
  page.Set(element, std::string(kept));
}

void ClearElmRange(int ret, int formNo, int firstElement, int lastElement) {
  // A range of the page's own lines is emptied at once: the orders clear
  // whole pages of hundreds of copies on every pass.
  ElementList* page = ret == 0 ? nullptr : PageOf(ret, formNo);
  if (page && firstElement <= lastElement && page->HasLine(firstElement) && page->HasLine(lastElement) &&
      !IsExtElm(firstElement) && !IsExtElm(lastElement)) {
    TraceFNo(ret, formNo, lastElement);
    page->ClearLines(firstElement, lastElement);
    return;
  }
  for (int element = firstElement; element <= lastElement; ++element) StoreElmFNo(ret, formNo, element, "");
}

// More than four characters written out: 10000 and above (and -1000 and below).
bool IsExtElm(int element) { return element >= 10000 || element <= -1000; }

std::string FetchExtElm(int ret, int formNo, int element) {
  int cell = 0;
  ElementList* table = TableCellOf(ret, formNo, element, cell);
  return table ? Cut255(table->Get(cell)) : std::string();
}

std::string FetchExtElmByKey(int ret, std::string_view key, int element) {
  int formNo = GetFormNo(key);
  return formNo > 0 ? FetchExtElm(ret, formNo, element) : std::string();
}

void StoreExtElm(int ret, int formNo, int element, std::string_view value) {
  int cell = 0;
  if (ElementList* table = TableCellOf(ret, formNo, element, cell)) table->Set(cell, AllTrim(Cut255(value)));
}

void InitFormPage(int ret, int formNo) {
  ARetData* record = RetData(ret);
  if (!record || formNo < 1 || formNo > kMaxCopyFormNo) return;
  record->GrowForms(formNo);
  ElementList& page = record->FormLists[formNo];
  page.GrowTo(kPageLines);
  page.ClearValues();
  for (int table = 1; table <= kTableCount; ++table) record->TableLists[formNo][table].GrowTo(kTableLines);
}

double SumElmAllInst(int ret, std::string_view formName, int element) {
  double sum = 0;
  for (int formNo : FormNumbersNamed(formName)) sum += StrToReal(FetchElmFNo(ret, formNo, element));
  return sum;
}
