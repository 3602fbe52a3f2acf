#include "shell/PrintDialog.h"

#include <QApplication>
#include <QPrintDialog>
#include <QPrinter>

#include "forms/PageWidgets.h"
#include "shell/ShellOpen.h"

namespace {

class QtPrintTargetDialog : public PrintTargetDialog {
 public:
  std::unique_ptr<QPagedPaintDevice> Choose(const std::string& jobTitle) override {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setDocName(QtText(jobTitle));
    printer->setPageSize(QPageSize(QPageSize::Letter));
    // The printer last chosen (by Printer Setup or a print) is offered first.
    if (!lastPrinter_.isEmpty()) printer->setPrinterName(lastPrinter_);
    QPrintDialog dialog(printer.get(), QApplication::activeWindow());
    dialog.setWindowTitle(QStringLiteral("Print"));
    if (dialog.exec() != QDialog::Accepted) return nullptr;
    lastPrinter_ = printer->printerName();
    printer->setFullPage(true);
    return printer;
  }

 private:
  QString lastPrinter_;
};

PrintTargetDialog* installed = nullptr;

}  // namespace

PrintTargetDialog& PrintDialogItem() {
  static QtPrintTargetDialog qtDialog;
  return installed ? *installed : qtDialog;
}

void SetPrintDialog(PrintTargetDialog* dialog) { installed = dialog; }

void OpenPrintSystemJobs() { OpenUrl("http://localhost:631/jobs/"); }
