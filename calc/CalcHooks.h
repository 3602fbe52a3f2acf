// Installs the calculation engine into the hooks the return model calls
// (the return-file reader recalculates what it loaded).
#pragma once

void InstallCalcHooks();
