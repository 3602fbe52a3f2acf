// The benchmarks' start: the staged program folder's catalogue, cell types and
// affected-forms list, with the calculation engine installed, loaded once. The
// catalogue is put back as shipped whenever no return is open, so that the
// copies one benchmark added (500 slips) do not slow down the next.
#pragma once

#include "calc/CalcHooks.h"
#include "core/CellProps.h"
#include "core/GlobalLists.h"
#include "core/Hooks.h"
#include "core/Options.h"
#include "core/FormCatalog.h"
#include "core/ReturnModel.h"

#include <vector>

inline void LoadShippedProgramFolder() {
  static bool loaded = false;
  static std::vector<FormCatEntry> shipped;
  if (loaded) {
    if (OpenReturns.empty() && FormCatalog != shipped) SetFormCatalog(shipped);
    return;
  }
  ProgramDir = OSTREL_PROGRAM_DIR;
  LoadFormCatalog();
  LoadCellProps();
  AffectedList = LoadAffectedLines(ProgramDir);
  LoadCCARates();
  InstallCalcHooks();
  BuildReturnPalette();
  OptionValues.Prp_Name = "Lakeshore Accounting";
  OptionValues.Nfl_Prov = "ON";
  OptionValues.FormZoom = 100;
  shipped = FormCatalog;
  loaded = true;
}
