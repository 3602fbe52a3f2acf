// The configuration values read from the options file.
#pragma once

#include <string>

struct TOptionValues {
  std::string Dir_Cur;   // current data folder, at most 70 characters
  std::string Nfl_Prov;  // province code of a new return, at most 2 characters
};

extern TOptionValues OptionValues;
