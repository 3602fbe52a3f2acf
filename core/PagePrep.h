// What the program derives from the form pages: the developer commands that
// rebuild the cell-type files and the catalogue's page columns from the page
// files and report on them, and the first data cell below a place on a page.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class PageControl;

// What one page gives the catalogue preparation.
struct FormPageFacts {
  std::vector<std::string> MoneyLines;   // OstrelProp.d lines of its money cells
  std::vector<std::string> EntryLines;   // OstrelPropEntry.d lines of the cells a preparer enters
  std::vector<std::string> DynLines;     // OstrelPropDyn.d lines of its table cells
  std::vector<std::string> SectionLines; // LblSect.d lines of its section labels
  std::vector<std::string> YesNoLines;   // YesNoLabels.Txt lines
  int PageBreaks = 0;
  int Bottom = 0;     // lowest bottom edge of a visible cell, label or shape
  int CursorElm = 0;  // the top-most, then left-most, visible cell the preparer types in
};

// Walks the page's controls in order. Throws ConversionError for a cell whose
// name holds no element number.
// A section line of LblSect.d: the title, the key of its page from column 82
// and, after a blank, its position on the page; the blank keeps the key whole
// when a copy number lengthens it.
std::string SectionLineText(std::string_view title, std::string_view pageKey, int position);

FormPageFacts ScanFormPage(std::string_view key, int formNo, const PageControl& page);

// Rebuilds OstrelProp.d, OstrelPropDyn.d, OstrelPropEntry.d, LblSect.d,
// YesNoLabels.Txt and noPageBreak.d in the program folder, and the columns FormFields, CursorPos,
// FormHeight and FormMxPg of OstrelSCR.DBF, from the page files of the first
// copy of every catalogue form. A page file that cannot be read, or a cell
// without an element number, is shown and stops the command before anything
// is written: false. DynPropCells holds the table cells written.
bool PrepareFormCatalog();

// Writes CheckComp.txt in the program folder: the pages scrolled away from
// their top and the controls that are not the program's own. False when a
// page file could not be read (shown; the report holds the pages before it).
bool CheckFormComponents();

// The element of the data cell nearest at or below the vertical position on
// the page of the key's form (of equal tops the last in the file); 0 when
// none or when the form has no page file. Throws ConversionError when that
// cell's name holds no element number.
int FirstElmFromTop(std::string_view key, int position);
