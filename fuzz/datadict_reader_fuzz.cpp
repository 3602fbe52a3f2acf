// Arbitrary bytes as the program folder's DataDict.DBF: loading the keyword
// table must give a list of entries within their widths, or nothing.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/FuzzSupport.h"
#include "output/letters/DataDict.h"
#include "platform/FileSys.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string& folder = FuzzModelFolder();
  WriteFuzzFile(JoinPath(folder, kDataDictTable), std::string_view(reinterpret_cast<const char*>(data), size));
  if (!LoadDataDict() && !DataDictList.empty()) __builtin_trap();
  for (const DataDictEntry& entry : DataDictList) {
    if (entry.KeyWord.size() > 40 || entry.FormName.size() > 10 || entry.Is_Amount.size() > 1) __builtin_trap();
    if (!entry.KeyWord.empty()) (void)LookupDataDictKeyword(entry.KeyWord);
  }
  (void)IsTemplateKeyword("Line_126");
  (void)LookupDataDictKeyword("name");
  return 0;
}
