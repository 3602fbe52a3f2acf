// The class-rate table of the staged program folder, for the tests of the
// capital cost schedules (the shipped catalogue fixture loads no rates).
#pragma once

#include <string>

#include "core/GlobalLists.h"
#include "core/Hooks.h"
#include "support/TestFolders.h"

inline void LoadShippedCCARates() {
  std::string saved = ProgramDir;
  ProgramDir = StagedProgram();
  LoadCCARates();
  ProgramDir = saved;
}
