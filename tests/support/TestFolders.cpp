#include "support/TestFolders.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "support/TempDir.h"

namespace fs = std::filesystem;

void EnterScratchFolder() {
  static TempDir scratch;
  if (chdir(scratch.Path().c_str()) != 0) throw std::runtime_error("cannot enter " + scratch.Path());
  // The program's own data (the default data folder, the filing folder) goes
  // into the scratch folder, never into the home folder of whoever runs the tests.
  setenv("XDG_DATA_HOME", (fs::path(scratch.Path()) / "data-home").c_str(), 1);
}

void CopyStagedProgram(const std::string& folder) {
  for (const auto& entry : fs::directory_iterator(OSTREL_STAGED_PROGRAM_DIR)) {
    const std::string name = entry.path().filename().string();
    if (name == "ostrel2014" || name == "kxUpdater" || name == "Options.txt" || name == "Data") continue;
    fs::copy(entry.path(), fs::path(folder) / name, fs::copy_options::recursive);
  }
}

const std::string& StagedProgram() {
  static const TempDir copy;
  static const bool filled = (CopyStagedProgram(copy.Path()), true);
  (void)filled;
  return copy.Path();
}
