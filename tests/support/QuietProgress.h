#pragma once

#include <string>
#include <vector>

#include "print/PrintRun.h"

// A print run's progress that shows nothing: the print tests watch the pages.
struct QuietProgress : PrintProgress {
  void Start(const std::string&, const std::string&, const std::vector<std::string>&) override {}
  void Form(int, const std::string&) override {}
  void Step(int) override {}
  void ProcessEvents() override {}
  void Finish() override {}
};
