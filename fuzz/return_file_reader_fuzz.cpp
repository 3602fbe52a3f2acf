// Arbitrary bytes as a return file read into an open return. The reader must
// answer with a result or a conversion error, never crash; and whatever it
// read must write out and read back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/ClientTable.h"
#include "core/Common.h"
#include "core/Hooks.h"
#include "core/Options.h"
#include "core/ReturnFile.h"
#include "core/Udeclare.h"
#include "platform/FileSys.h"
#include "platform/Prompter.h"

namespace {

class SilentPrompter final : public Prompter {
 public:
  void ShowMessage(const std::string&) override {}
  PromptAnswer AskYesNoCancel(const std::string&) override { return PromptAnswer::Cancel; }
  bool AskYesNo(const std::string&) override { return false; }
  bool InputText(const std::string&, const std::string&, std::string&) override { return false; }
  std::string PickList(const std::string&, const std::vector<std::string>&) override { return {}; }
  void TimedMessage(const std::string&, int) override {}
};

struct Environment {
  SilentPrompter prompter;
  std::string folder;
};

Environment& Env() {
  static Environment* env = [] {
    auto* e = new Environment;
    std::string pattern = (std::filesystem::temp_directory_path() / "ostrel-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) __builtin_trap();
    e->folder = pattern;
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(Env().folder, ignored);
    });
    SetUserPrompt(&e->prompter);
    ProgramDir = e->folder;
    OptionValues.Dir_Cur = e->folder;
    return e;
  }();
  return *env;
}

FormCatEntry Row(int formNo, const char* name, const char* inst, const char* rule) {
  FormCatEntry e;
  e.FormNo = formNo;
  e.FormName = name;
  e.FormInst = inst;
  e.DataIndic = rule;
  e.FormFields = 999;
  return e;
}

void FreshModel() {
  while (!OpenReturns.empty()) ReleaseReturnSlot(OpenReturns.front().ReturnNo);
  SetFormCatalog({Row(1, "STATUS", "", "R"), Row(2, "INVOICE", "", "R"), Row(4, "USEDFRM", "", "L"),
                  Row(20, "T3", "", "R"), Row(21, "T3SUM", "", ""), Row(30, "T3SUPL", "#1", "R"),
                  Row(31, "T3SUPL", "#2", "R")});
  BuildReturnPalette();
}

void WriteFile(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The file's bytes as read into a fresh return; false when the reader refused it.
bool ReadBack(const std::string& file, std::string& bytes) {
  int ret = OpenReturnSlot();
  if (ret == 0) __builtin_trap();
  try {
    if (LoadReturnFile(ret, Env().folder, file) != 0) return false;
    bytes = BuildReturnFileBytes(ret);
  } catch (const ConversionError&) {
    return false;
  } catch (const FileError&) {
    return false;  // a value with a lone CR, which no save would write
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Environment& env = Env();
  FreshModel();
  WriteFile(JoinPath(env.folder, "FUZZ.T14"),
            std::string_view(reinterpret_cast<const char*>(data), size));
  std::string first;
  if (!ReadBack("FUZZ.T14", first)) return 0;
  WriteFile(JoinPath(env.folder, "AGAIN.T14"), first);
  std::string second;
  if (!ReadBack("AGAIN.T14", second) || second != first) __builtin_trap();
  return 0;
}
