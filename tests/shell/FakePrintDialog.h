// A print dialog for the shell tests: prints to a PDF file of the test's
// folder instead of asking, or cancels.
#pragma once

#include <QPdfWriter>
#include <memory>
#include <string>

#include "shell/PrintDialog.h"

class FakePrintDialog : public PrintTargetDialog {
 public:
  explicit FakePrintDialog(std::string path) : path_(std::move(path)) {}
  bool cancel = false;
  int asked = 0;
  std::unique_ptr<QPagedPaintDevice> Choose(const std::string&) override {
    ++asked;
    if (cancel) return nullptr;
    auto pdf = std::make_unique<QPdfWriter>(QString::fromStdString(path_));
    pdf->setPageSize(QPageSize(QPageSize::Letter));
    pdf->setPageMargins(QMarginsF(0, 0, 0, 0));
    pdf->setResolution(300);
    return pdf;
  }

 private:
  std::string path_;
};
