// Table rows on form pages, on the page's model (core/PageModel.h). A page
// file holds only the first row of each table; the page grows by as many rows
// as the return fills, plus one blank row to type into, each a copy of the
// first row one row height lower, and everything below moves down. The window
// then makes widgets for the cells added and follows the moved tops.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class PageControl;

// The properties a row template takes from its first-row cell, in order.
const std::vector<std::string>& RowTemplateProps();
// The properties a new row cell takes from its template: the same without Name and Tag.
const std::vector<std::string>& RowCellProps();

// Copies each named property both controls publish with the same type;
// "Name" copies the name and "Font" every Font property. Event handlers are
// the window's and are not copied. False when a value could not be set (the
// names after it are skipped).
bool CloneProps(const PageControl& source, PageControl& target, const std::vector<std::string>& names);

// Rebuilds the return's PageTables from the page and adds the rows the return
// fills, plus one blank row, to each table; rows already on the page are kept.
// Cells past position 400 are not made: the return keeps nothing there. The
// names of the cells added, in the order they were made (row by row, left to
// right), which is also their focus order after every control already there.
std::vector<std::string> BuildTableRows(int ret, std::string_view formKey, PageControl& page);

// Empties the row of the page's table that holds the element, then
// calculates as after an edit. False, with nothing changed, on a locked
// return (told to the user) or for an element of no table on the page.
bool ClearTableRow(int ret, std::string_view formKey, int element, const PageControl& page);
