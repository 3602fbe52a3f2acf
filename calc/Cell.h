// A cell of a form named by the line it prints on: the headers mkpages writes
// from data/forms (generated/cells/<FORM>.h) hold one for every line, so a
// calculation says which printed line it computes (`e[S11::L30]`), and a cell
// no page has does not compile.
#pragma once

#include <string_view>

struct Cell {
  std::string_view form;  // the form's key: "S11"
  int element = 0;        // its element number, as the return file holds it

  // The working array is indexed by element number.
  constexpr operator int() const { return element; }
};

// Another form's cell as a number (its first copy).
double FetchValue(int ret, Cell cell);
