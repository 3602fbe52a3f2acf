#include "core/UpdateSchedule.h"

#include <algorithm>

#include "core/DatesAndIds.h"
#include "core/Hooks.h"
#include "core/Options.h"
#include "platform/FileSys.h"
#include "platform/TextFile.h"

namespace {

std::string FirstLineOf(const std::string& name) {
  const std::optional<std::string> path = FindFileNoCase(ProgramDir, name);
  if (!path) return {};
  try {
    const std::vector<std::string> lines = ReadTextLines(*path);
    return lines.empty() ? std::string() : lines.front();
  } catch (const FileError&) {
    return {};
  }
}

std::string Trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace

std::string ReadLastUpdCheck() { return FirstLineOf("LastUpdCheck.txt"); }

int ReadUpdateFrequency() {
  if (FindFileNoCase(ProgramDir, "UpdSch.txt")) return StrToIntSafe(Trimmed(FirstLineOf("UpdSch.txt")));
  const std::string option = Trimmed(OptionValues.UpdateFrequency);
  return option.empty() ? 1 : StrToIntSafe(option);
}

bool UpdateCheckDue(std::chrono::year_month_day today) {
  // Without the address of the update information the updater can only say
  // it is not set: no reminder then, and none at a frequency of 0.
  if (Trimmed(OptionValues.UpdateCheckUrl).empty()) return false;
  const int frequency = ReadUpdateFrequency();
  if (frequency <= 0) return false;
  std::string last = ReadLastUpdCheck();
  if (last.empty()) return true;
  std::replace(last.begin(), last.end(), '-', '/');
  return frequency < DaysSinceDate(last, DateToYMDSlash(today));
}

bool UpdateCheckDue() { return UpdateCheckDue(Today()); }

void RecordUpdaterStart(std::chrono::year_month_day today) {
  std::string date = DateToYMDSlash(today);
  std::replace(date.begin(), date.end(), '/', '-');
  WriteTextLines(ResolveFileNoCase(ProgramDir, "LastUpdCheck.txt"), {date});
}
