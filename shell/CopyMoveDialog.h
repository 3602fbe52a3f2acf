// Copies or moves one saved return file to another data folder, where the
// folder's client table gets its row (created when the folder has none).
#pragma once

#include <QDialog>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

class TCopyMoveFrm : public QDialog {
  Q_OBJECT
 public:
  // The return file, the folder holding it and the client's name to show.
  TCopyMoveFrm(const std::string& fileName, const std::string& folder, const std::string& caption,
               QWidget* parent = nullptr);

  QLabel* FileDescrLbl;
  QLineEdit* FromDirBox;
  QPushButton* BrowseFromBtn;
  QLineEdit* ToDirBox;
  QPushButton* BrowseBtn;
  QPushButton* CopyBtn;
  QPushButton* MoveBtn;
  QPushButton* Exit;

  // True only when a Copy or Move of this showing succeeded.
  bool CopyMoveDone = false;
  // What was done ("copied to FOLDER", "moved to FOLDER"); empty before.
  std::string CopyMoveReport;

  void CopyBtnClick();
  void MoveBtnClick();
  void BrowseBtnClick();
  void BrowseFromBtnClick();
  // The destination folder is a full path; false after saying so.
  bool IsValid(const std::string& folder);

 private:
  void Run(const char* mode);
  std::string fileName_;
};

// Shows the dialog for the file. Told to the preparer: what was done, or why
// it could not be (said where it failed); nothing when the dialog was left
// without a copy or move. True when it copied or moved the file.
bool ShowCopyMoveDialog(const std::string& fileName, const std::string& folder, const std::string& caption,
                        QWidget* parent);
