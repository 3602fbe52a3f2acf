// Arbitrary bytes as the lines of Options.txt: the key lookup and the loading
// of every field must take whatever a hand-edited or damaged file holds.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/Options.h"
#include "platform/TextFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> lines = SplitTextLines(bytes);

  TOptionValues values = OptionValuesFromLines(lines);
  (void)values;

  // The first line's first 20 characters as a key, as a caller might pass one.
  std::string key = lines.empty() ? std::string() : lines.front().substr(0, 20);
  int found = FindKeyLine(key, lines);
  if (found >= static_cast<int>(lines.size())) __builtin_trap();
  std::string value = GetOption(key, lines);
  if (value.size() > 235) __builtin_trap();
  (void)OptionFlag(value);

  // A key the lines do not hold yet is found on the line appended for it.
  std::vector<std::string> more = lines;
  AddOptionLine("FUZZ_PROBE_KEY", "probe", more);
  if (FindKeyLine("FUZZ_PROBE_KEY", lines) < 0 &&
      (FindKeyLine("FUZZ_PROBE_KEY", more) != static_cast<int>(lines.size()) ||
       GetOption("FUZZ_PROBE_KEY", more) != "probe"))
    __builtin_trap();
  return 0;
}
