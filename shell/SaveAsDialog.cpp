#include "shell/SaveAsDialog.h"

#include <QApplication>
#include <QButtonGroup>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "calc/Ucalc_Housekeeping.h"
#include "core/ClientTable.h"
#include "core/Common.h"
#include "core/Common2.h"
#include "core/Hooks.h"
#include "core/Options.h"
#include "core/Presence.h"
#include "core/ReturnFile.h"
#include "core/Udeclare.h"
#include "platform/FileSys.h"
#include "platform/Prompter.h"
#include "platform/TextFile.h"
#include "shell/HelpWindow.h"
#include "forms/PageWidgets.h"

namespace {

constexpr int kMaxNotes = 80;

QString FromProgram(std::string_view text) { return QString::fromStdString(Cp1252ToUtf8(text)); }
std::string ToProgram(const QString& text) { return Utf8ToCp1252(text.toStdString()); }

int StatusIndex(std::string_view code) {
  const int index = StrToIntSafe(code);
  return index >= 0 && index < static_cast<int>(kStatusNames.size()) && code.size() == 2 ? index : 0;
}

}  // namespace

std::string ProposedFileName(int ret) {
  const ARetData* record = RetData(ret);
  if (record && !record->FileName.empty()) return record->FileName;
  if (!ReturnHasName(ret)) return {};
  std::string stem = LeftStr(GetReturnAccount(ret), 8);
  if (stem.empty()) stem = RemoveSpaces(LeftStr(GetReturnName(ret), 8));
  return stem + "." + MidStr(GetReturnYearEnd(ret), 3, 2);
}

TSaveAs::TSaveAs(int ret, QWidget* parent) : QDialog(parent), ret_(ret) {
  setObjectName("SaveAs");
  setWindowTitle("Save as...");
  setModal(true);

  RetNameLbl = new QLabel(this);
  RetNameLbl->setObjectName("RetNameLbl");
  RetNameLbl->setAutoFillBackground(true);
  RetNameLbl->setMargin(4);
  QFont bold = RetNameLbl->font();
  bold.setBold(true);
  RetNameLbl->setFont(bold);

  FLNameBox = new QLineEdit(this);
  FLNameBox->setObjectName("FLNameBox");
  DataDirBox = new QLineEdit(this);
  DataDirBox->setObjectName("DataDirBox");
  BrowseBtn = new QPushButton("Browse...", this);
  BrowseBtn->setToolTip("Click if directory already exists");
  BrowseBtn->setAutoDefault(false);
  FlDescrBox = new QLineEdit(this);
  FlDescrBox->setObjectName("FlDescrBox");

  auto* fields = new QGridLayout;
  fields->addWidget(new QLabel("Current Return:", this), 0, 0);
  fields->addWidget(RetNameLbl, 0, 1, 1, 2);
  fields->addWidget(new QLabel("File Name:", this), 1, 0);
  fields->addWidget(FLNameBox, 1, 1);
  fields->addWidget(new QLabel("(Use file format xxxxxxxxx.xx)", this), 1, 2);
  fields->addWidget(new QLabel("Directory", this), 2, 0);
  fields->addWidget(DataDirBox, 2, 1);
  fields->addWidget(BrowseBtn, 2, 2);
  fields->addWidget(new QLabel("File Description:", this), 3, 0);
  fields->addWidget(FlDescrBox, 3, 1, 1, 2);
  fields->setColumnStretch(1, 1);

  StatusGroup = new QGroupBox("  Preparation Status  ", this);
  StatusGroup->setObjectName("StatusGroup");
  StatusButtons = new QButtonGroup(this);
  auto* statusGrid = new QGridLayout(StatusGroup);
  const int perColumn = static_cast<int>(kStatusNames.size() + 1) / 2;
  for (int i = 0; i < static_cast<int>(kStatusNames.size()); ++i) {
    auto* button = new QRadioButton(FromProgram(kStatusNames[static_cast<std::size_t>(i)]), StatusGroup);
    StatusButtons->addButton(button, i);
    // Two columns, filled down the first one first.
    statusGrid->addWidget(button, i % perColumn, i / perColumn);
  }

  Notes = new QLineEdit(this);
  Notes->setObjectName("Notes");
  Notes->setMaxLength(kMaxNotes);
  QFont notesFont = Notes->font();
  notesFont.setBold(true);
  Notes->setFont(notesFont);
  QPalette red = Notes->palette();
  red.setColor(QPalette::Text, Qt::red);
  Notes->setPalette(red);
  ClearBtn = new QPushButton("Clear Notes", this);
  ClearBtn->setAutoDefault(false);

  auto* indicators = new QGroupBox("Status Indicators", this);
  auto* indicatorLayout = new QVBoxLayout(indicators);
  indicatorLayout->addWidget(StatusGroup);
  auto* notesRow = new QHBoxLayout;
  notesRow->addWidget(new QLabel("Preparer's Notes:", indicators));
  notesRow->addWidget(Notes, 1);
  notesRow->addWidget(ClearBtn);
  indicatorLayout->addLayout(notesRow);

  SaveBtn = new QPushButton("Save", this);
  SaveBtn->setDefault(true);
  CancelBtn = new QPushButton("Cancel", this);
  CancelBtn->setAutoDefault(false);
  HelpBtn = new QPushButton("Help", this);
  HelpBtn->setAutoDefault(false);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(SaveBtn);
  buttons->addWidget(CancelBtn);
  buttons->addWidget(HelpBtn);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addWidget(indicators);
  layout->addLayout(buttons);

  connect(SaveBtn, &QPushButton::clicked, this, [this] { SaveBtnClick(); });
  connect(CancelBtn, &QPushButton::clicked, this, [this] { CancelBtnClick(); });
  connect(ClearBtn, &QPushButton::clicked, this, [this] { ClearBtnClick(); });
  connect(BrowseBtn, &QPushButton::clicked, this, [this] { BrowseBtnClick(); });
  connect(HelpBtn, &QPushButton::clicked, this, [this] { HelpBtnClick(); });
  connect(FlDescrBox, &QLineEdit::textChanged, this, [this] { FlDescrBoxChange(); });

  FormCreate();
  resize(560, sizeHint().height());
}

void TSaveAs::FormCreate() {
  ARetData* record = RetData(ret_);
  const std::string name = GetReturnName(ret_);
  RetNameLbl->setText(FromProgram(name));
  QPalette colours = RetNameLbl->palette();
  colours.setColor(QPalette::Window, Bgr(ReturnColor(ret_)));
  RetNameLbl->setPalette(colours);

  FLNameBox->setText(FromProgram(ProposedFileName(ret_)));
  FlDescrBox->setText(FromProgram(name));
  const std::string folder = record && !record->DataDir.empty() ? record->DataDir : OptionValues.Dir_Cur;
  DataDirBox->setText(FromProgram(folder));
  if (record) {
    Notes->setText(FromProgram(record->Notes));
    if (record->StatusCode.empty()) record->StatusCode = "00";
  }
  const int status = record ? StatusIndex(record->StatusCode) : 0;
  StatusButtons->button(status)->setChecked(true);
}

void TSaveAs::SaveBtnClick() {
  ARetData* record = RetData(ret_);
  if (!record) return;
  if (record->Locked) {
    ShowMessage("Return is locked and cannot be saved. Unlock it or Close it");
    return;
  }
  const std::string file = AllTrim(ToProgram(FLNameBox->text()));
  if (file.empty()) {
    ShowMessage("You must specify a File Name");
    FLNameBox->setFocus();
    return;
  }
  if (file.size() > kMaxReturnFileName) {
    ShowMessage("File Name cannot exceed 50 characters");
    FLNameBox->setFocus();
    return;
  }
  // The name becomes a file of the folder: it must not reach outside it.
  if (!IsPlainFileName(file)) {
    ShowMessage("File Name cannot contain \"/\" or \"\\\" and cannot be \".\" or \"..\"");
    FLNameBox->setFocus();
    return;
  }
  const std::string folder = AllTrim(ToProgram(DataDirBox->text()));
  if (folder.empty()) {
    ShowMessage("Directory does not exist");
    DataDirBox->setFocus();
    return;
  }
  if (!FindFileNoCase(folder, kClientTemplateName) && !CopyClientTable(ProgramDir, folder)) {
    ShowMessage("The empty client table could not be copied into " + folder);
    DataDirBox->setFocus();
    return;
  }
  std::error_code error;
  if (!std::filesystem::is_directory(folder, error)) {
    ShowMessage("Directory does not exist");
    DataDirBox->setFocus();
    return;
  }
  if (!FindFileNoCase(folder, kClientTableName)) {
    ShowMessage("Directory was not initialized for tax returns");
    DataDirBox->setFocus();
    return;
  }

  const int statusFormNo = GetFormNo("STATUS");
  if (statusFormNo > 0) {
    if (!record->FormLists[static_cast<std::size_t>(statusFormNo)].HasLines()) {
      InitFormPage(ret_, statusFormNo);
      SetStatusDefaults(ret_, statusFormNo);
    }
    const int status = std::max(StatusButtons->checkedId(), 0);
    char code[3];
    std::snprintf(code, sizeof code, "%02d", status);
    const std::string notes = ToProgram(Notes->text());
    StoreElmFNo(ret_, statusFormNo, 14, notes);
    StoreElmFNo(ret_, statusFormNo, 4, code);
    StoreElmFNo(ret_, statusFormNo, 11, LoginId);
    StoreElmFNo(ret_, statusFormNo, 12, TodayText());
    StoreElmFNo(ret_, statusFormNo, 13, NowTimeText());
    // The record follows its STATUS form, so the next save offers what was
    // chosen now rather than what was loaded.
    record->StatusCode = code;
    record->Notes = LeftStr(notes, kMaxNotes);
  }
  SaveOpenTabsToUsedForms(ret_);

  int result = 0;
  try {
    result = SaveReturnFile(ret_, folder, file, false, true);
  } catch (const std::exception& e) {
    ShowMessage(std::string(e.what()) + "\nReturn was not saved... Press any key");
    return;
  }
  if (result != 0) {
    ShowMessage("Return was not saved... Press any key");
    return;
  }
  // The folder is kept whole: a cut folder would send the next save elsewhere.
  record->DataDir = folder;
  record->FileName = file;
  accept();
}

void TSaveAs::CancelBtnClick() { reject(); }

void TSaveAs::ClearBtnClick() { Notes->clear(); }

void TSaveAs::BrowseBtnClick() {
  const QString chosen = QFileDialog::getExistingDirectory(this, "Select a folder:", DataDirBox->text());
  if (!chosen.isEmpty()) DataDirBox->setText(chosen);
}

void TSaveAs::FlDescrBoxChange() {
  if (!FlDescrBox->text().isEmpty()) RetNameLbl->setText(FlDescrBox->text());
}

void TSaveAs::HelpBtnClick() { ShowHelpTopic("OstrelHelp", "Save_a_return"); }

bool ShowSaveAsDialog(int ret) {
  if (!RetData(ret)) return false;
  TSaveAs dialog(ret, QApplication::activeWindow());
  return dialog.exec() == QDialog::Accepted;
}

void InstallSaveAsDialog() { ShellHooks.ShowSaveAsDialog = ShowSaveAsDialog; }
