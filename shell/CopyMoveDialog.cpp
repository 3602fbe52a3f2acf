#include "shell/CopyMoveDialog.h"

#include <QApplication>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/ClientTable.h"
#include "core/Common.h"
#include "forms/QtText.h"
#include "platform/Prompter.h"

TCopyMoveFrm::TCopyMoveFrm(const std::string& fileName, const std::string& folder, const std::string& caption,
                           QWidget* parent)
    : QDialog(parent), fileName_(fileName) {
  setObjectName(QStringLiteral("CopyMoveFrm"));
  setWindowTitle(QStringLiteral("Copy"));
  auto* column = new QVBoxLayout(this);
  auto* heading = new QLabel(QStringLiteral("Copy or Move Return"), this);
  QFont big = heading->font();
  big.setBold(true);
  big.setPointSize(big.pointSize() + 4);
  heading->setFont(big);
  column->addWidget(heading);
  FileDescrLbl = new QLabel(QtText(caption), this);
  FileDescrLbl->setObjectName(QStringLiteral("FileDescrLbl"));
  column->addWidget(FileDescrLbl);

  auto* grid = new QGridLayout;
  auto folderRow = [this, grid](int row, const QString& label, const QString& name, QLineEdit*& box,
                                QPushButton*& browse, const QString& browseName) {
    grid->addWidget(new QLabel(label, this), row, 0);
    box = new QLineEdit(this);
    box->setObjectName(name);
    box->setMinimumWidth(360);
    grid->addWidget(box, row, 1);
    browse = new QPushButton(QStringLiteral("Browse..."), this);
    browse->setObjectName(browseName);
    browse->setToolTip(QStringLiteral("Click if directory already exists"));
    browse->setAutoDefault(false);
    grid->addWidget(browse, row, 2);
  };
  folderRow(0, QStringLiteral("From folder"), QStringLiteral("FromDirBox"), FromDirBox, BrowseFromBtn,
            QStringLiteral("BrowseFromBtn"));
  folderRow(1, QStringLiteral("To folder"), QStringLiteral("ToDirBox"), ToDirBox, BrowseBtn,
            QStringLiteral("BrowseBtn"));
  column->addLayout(grid);

  auto* buttons = new QHBoxLayout;
  CopyBtn = new QPushButton(QStringLiteral("Copy"), this);
  CopyBtn->setObjectName(QStringLiteral("CopyBtn"));
  MoveBtn = new QPushButton(QStringLiteral("Move"), this);
  MoveBtn->setObjectName(QStringLiteral("MoveBtn"));
  Exit = new QPushButton(QStringLiteral("Exit"), this);
  Exit->setObjectName(QStringLiteral("Exit"));
  for (QPushButton* button : {CopyBtn, MoveBtn, Exit}) {
    button->setAutoDefault(false);
    buttons->addWidget(button);
  }
  column->addLayout(buttons);

  auto* notes = new QLabel(
      QStringLiteral("<b>Notes:</b><br>'Copy' creates a duplicate copy on the destination folder.<br>"
                     "'Move' creates a copy on the destination folder and removes the return from the original "
                     "folder.<br>In both cases:<br>a Client Data Base will also be created (or updated) on the "
                     "destination folder so returns can be directly accessed by the program via the destination "
                     "folder"),
      this);
  notes->setWordWrap(true);
  column->addWidget(notes);

  connect(CopyBtn, &QPushButton::clicked, this, [this] { CopyBtnClick(); });
  connect(MoveBtn, &QPushButton::clicked, this, [this] { MoveBtnClick(); });
  connect(BrowseBtn, &QPushButton::clicked, this, [this] { BrowseBtnClick(); });
  connect(BrowseFromBtn, &QPushButton::clicked, this, [this] { BrowseFromBtnClick(); });
  connect(Exit, &QPushButton::clicked, this, &QDialog::reject);

  // The destination starts empty: the preparer names it.
  FromDirBox->setText(QtText(folder));
  ToDirBox->setFocus();
}

bool TCopyMoveFrm::IsValid(const std::string& folder) {
  if (IsFullFolderPath(AllTrim(folder))) return true;
  ShowMessage("Enter the full path of the destination folder, such as /home/user/TaxData");
  ToDirBox->setFocus();
  return false;
}

void TCopyMoveFrm::Run(const char* mode) {
  const std::string to = AllTrim(ProgramText(ToDirBox->text()));
  if (!IsValid(to)) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  CopyMoveDone = CopyReturnToDir(mode, AllTrim(ProgramText(FromDirBox->text())), to, fileName_);
  QApplication::restoreOverrideCursor();
  if (CopyMoveDone) CopyMoveReport = std::string(mode[0] == 'M' ? "moved to " : "copied to ") + to;
  accept();
}

void TCopyMoveFrm::CopyBtnClick() { Run("C"); }

void TCopyMoveFrm::MoveBtnClick() { Run("M"); }

void TCopyMoveFrm::BrowseBtnClick() {
  const QString chosen = QFileDialog::getExistingDirectory(this, QStringLiteral("Select a folder:"), ToDirBox->text());
  if (!chosen.isEmpty()) ToDirBox->setText(chosen);
}

void TCopyMoveFrm::BrowseFromBtnClick() {
  const QString chosen =
      QFileDialog::getExistingDirectory(this, QStringLiteral("Select a folder:"), FromDirBox->text());
  if (!chosen.isEmpty()) FromDirBox->setText(chosen);
}

bool ShowCopyMoveDialog(const std::string& fileName, const std::string& folder, const std::string& caption,
                        QWidget* parent) {
  TCopyMoveFrm dialog(LeftStr(fileName, 60), folder, LeftStr(caption, 60), parent);
  dialog.exec();
  // A failure was told, with its reason, where it happened.
  if (dialog.CopyMoveDone) ShowMessage("File " + fileName + " was " + dialog.CopyMoveReport);
  return dialog.CopyMoveDone;
}
