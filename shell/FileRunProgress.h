// The progress window of a run over the files of a folder (backup, restore,
// rebuild, merge): the file being worked on, a gauge, and Abort, which stops
// the run before its next file. Events pass between two files, so the window
// repaints and Abort is heard.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "core/DataBackup.h"

class QPushButton;
class QWidget;
class TProgress;

class FileRunProgress {
 public:
  FileRunProgress(QWidget* parent, const std::string& caption, const std::string& what);
  ~FileRunProgress();
  FileRunProgress(const FileRunProgress&) = delete;
  FileRunProgress& operator=(const FileRunProgress&) = delete;

  // The step a run calls before each file; `also` is told first (the
  // dialog's own list and label).
  RunStep Step(RunStep also = {});
  TProgress* Window() const { return window_; }

 private:
  TProgress* window_;
};

// A dialog's buttons off and the wait cursor while its run works; the
// progress window's Abort stays live.
class RunButtonsOff {
 public:
  explicit RunButtonsOff(std::initializer_list<QPushButton*> buttons);
  ~RunButtonsOff();
  RunButtonsOff(const RunButtonsOff&) = delete;
  RunButtonsOff& operator=(const RunButtonsOff&) = delete;

 private:
  std::vector<QPushButton*> buttons_;
};
