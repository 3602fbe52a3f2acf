#include "shell/UpdateLauncher.h"

#include <QApplication>

#include "core/DatesAndIds.h"
#include "core/Hooks.h"
#include "core/Options.h"
#include "core/UpdateSchedule.h"
#include "platform/FileSys.h"
#include "platform/Prompter.h"
#include "shell/Logon.h"
#include "shell/ShellOpen.h"

ProgramStarter UpdaterStarter = [](const std::string& program, const std::vector<std::string>& arguments) {
  return StartProgram(program, arguments);
};

std::vector<std::string> UpdaterArguments(const std::string& appTitle, const std::string& versionsUrl) {
  std::string folder = ProgramDir;
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return {appTitle, kReleaseDate, "1.0", "c:\\Downloads", folder, versionsUrl};
}

void RunUpdater(QWidget* owner, const std::string& appTitle) {
  if (OptionValues.UpdateCheckUrl.empty()) {
    ShowMessage("The address of the update information is not set.\n"
                "Enter the https address your vendor gave you under Options, \"Internet Updates\".");
    return;
  }
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const bool started =
      UpdaterStarter(JoinPath(ProgramDir, "kxUpdater"), UpdaterArguments(appTitle, OptionValues.UpdateCheckUrl));
  QApplication::restoreOverrideCursor();
  if (!started) {
    ShowMessage("The Updater program cannot be found.\rDid you download the kxUpdater.EXE program\r"
                "and unzipped into the program folder?");
    return;
  }
  try {
    RecordUpdaterStart(Today());
  } catch (const FileError& e) {
    ShowMessage(e.what());
  }
}
