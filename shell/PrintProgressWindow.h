// The progress window behind a print run: its Pause and Abort set the
// engine's flags, which the run reads before each form and page.
#pragma once

#include <string>
#include <vector>

#include "print/PrintRun.h"

class QWidget;
class TProgress;

class WindowPrintProgress : public PrintProgress {
 public:
  explicit WindowPrintProgress(QWidget* parent);
  ~WindowPrintProgress() override;
  WindowPrintProgress(const WindowPrintProgress&) = delete;
  WindowPrintProgress& operator=(const WindowPrintProgress&) = delete;
  void Start(const std::string& title, const std::string& returnName, const std::vector<std::string>& keys) override;
  void Form(int index, const std::string& key) override;
  void Step(int done) override;
  void ProcessEvents() override;
  void Finish() override;
  // True while a run's progress window exists: Esc in a return window then
  // aborts the run.
  static bool Running() { return running_ > 0; }

 private:
  TProgress* window_;
  static int running_;
};
