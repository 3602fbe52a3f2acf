// The kinds of form the catalogue's FormType names.
#pragma once

#include <string_view>

// The forms that go with a trust return: the jacket and its schedules ("T3"),
// allocations ("TA"), provincial tax ("TP"), the office's pages ("MI") and
// the other forms filed beside it ("EL"); not the partnership's ("PA"), the
// charity's ("CH") nor the hidden ones.
inline bool IsTrustReturnFormType(std::string_view formType) {
  return formType == "T3" || formType == "TA" || formType == "TP" || formType == "MI" || formType == "EL";
}
