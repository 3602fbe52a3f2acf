#include "platform/Prompter.h"

#include <cstdio>

namespace {

// Used by command-line tools and before the window layer is installed:
// tells on standard error and takes the answer that changes nothing.
class StderrPrompter final : public Prompter {
 public:
  void ShowMessage(const std::string& text) override { std::fprintf(stderr, "%s\n", text.c_str()); }
  PromptAnswer AskYesNoCancel(const std::string& text) override {
    std::fprintf(stderr, "%s [Cancel]\n", text.c_str());
    return PromptAnswer::Cancel;
  }
  bool AskYesNo(const std::string& text) override {
    std::fprintf(stderr, "%s [No]\n", text.c_str());
    return false;
  }
  bool InputText(const std::string&, const std::string&, std::string&) override { return false; }
  std::string PickList(const std::string&, const std::vector<std::string>&) override { return {}; }
  void TimedMessage(const std::string& text, int) override { std::fprintf(stderr, "%s\n", text.c_str()); }
};

StderrPrompter defaultPrompter;
Prompter* installed = &defaultPrompter;

}  // namespace

Prompter& UserPrompt() { return *installed; }

void SetUserPrompt(Prompter* prompter) { installed = prompter ? prompter : &defaultPrompter; }
