// The save-as dialog: where a return gets its file name and data folder and
// the preparer records its preparation status and notes before the return
// file and its client row are written.
#pragma once

#include <QDialog>
#include <array>
#include <string>
#include <string_view>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The preparation statuses by code "00" to "07" (also the client book's
// status descriptions).
inline constexpr std::array<std::string_view, 8> kStatusNames = {
    "W.I.P.", "Not Started", "Missing Data", "Printed", "Ready To Print", "Review Stage", "Finished", "Re-assessed"};

// The file name offered for a return: its account number's first 8
// characters (or, without one, its name's first 8 with the blanks removed),
// "." and the year-end's year in two digits; empty for a return without a
// name. A return that has a file name keeps it.
std::string ProposedFileName(int ret);

class TSaveAs : public QDialog {
  Q_OBJECT

 public:
  // The dialog on the open return ret.
  explicit TSaveAs(int ret, QWidget* parent = nullptr);

  QLabel* RetNameLbl;
  QLineEdit* FLNameBox;
  QLineEdit* DataDirBox;
  QPushButton* BrowseBtn;
  QLineEdit* FlDescrBox;
  QGroupBox* StatusGroup;
  QButtonGroup* StatusButtons;  // ids 0 to 7: the status codes
  QLineEdit* Notes;
  QPushButton* ClearBtn;
  QPushButton* SaveBtn;
  QPushButton* CancelBtn;
  QPushButton* HelpBtn;

  // Validates, stamps the STATUS form and writes the return; the dialog
  // closes (accepted) only when the return was saved.
  void SaveBtnClick();
  void CancelBtnClick();
  void ClearBtnClick();
  void BrowseBtnClick();
  void FlDescrBoxChange();
  void HelpBtnClick();

 private:
  void FormCreate();
  int ret_;
};

// Shows the dialog modally on the return; true when the return was saved.
bool ShowSaveAsDialog(int ret);
// Makes ShowSaveAsDialog the shell's save-as hook (closing a changed return
// and the save command reach it there).
void InstallSaveAsDialog();
