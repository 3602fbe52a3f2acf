// printpdf's --set: a whole return printed by a print set as the Print menu
// prints it (the forms of the set holding data, in print sequence, each its
// copies times), without the progress window and without recording the print
// in the return.
#pragma once

#include <string>
#include <vector>

#include "print/PrintRun.h"
#include "print/PrintSets.h"

namespace printpdf {

class QuietProgress : public PrintProgress {
 public:
  void Start(const std::string&, const std::string&, const std::vector<std::string>&) override {}
  void Form(int, const std::string&) override {}
  void Step(int) override {}
  void ProcessEvents() override {}
  void Finish() override {}
};

// False, with the reason, when the set has no file or no form to print.
inline bool PrintBySet(int ret, const std::string& setFile, const std::string& returnType, PrintDocument& doc,
                       std::string& error) {
  BuildCoverLetterForSet(ret, setFile, returnType);  // as the Print command does: a set naming the letter has it on top
  std::optional<std::vector<std::string>> list = GetFormsToPrint(ret, setFile, returnType);
  if (!list) {
    error = "print set " + setFile + " does not exist";
    return false;
  }
  if (list->empty()) {
    error = "print set " + setFile + " has no forms for printing";
    return false;
  }
  QuietProgress progress;
  return PrintListForms(ret, *list, doc, progress);
}

}  // namespace printpdf
