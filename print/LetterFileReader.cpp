#include "print/LetterFileReader.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTextEdit>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>

#include "core/Hooks.h"
#include "platform/AsciiCase.h"
#include "platform/FileSys.h"
#include "platform/Prompter.h"
#include "platform/TextFile.h"

std::string RtfFormSelectedFile;

TRTFForm::TRTFForm(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("RTFForm"));
  setWindowTitle(QStringLiteral("File Reader (TXT, DOC, RTF, LTR)"));
  resize(900, 640);
  auto* root = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  root->addLayout(top);
  FolderBox = new QLineEdit(QString::fromStdString(ProgramDir), this);
  FolderBox->setObjectName(QStringLiteral("FolderBox"));
  connect(FolderBox, &QLineEdit::editingFinished, this, [this] { ShowFiles(); });
  top->addWidget(FolderBox, 1);
  auto* browse = new QPushButton(QStringLiteral("Select folder..."), this);
  connect(browse, &QPushButton::clicked, this, [this] { SelectFolderClick(); });
  top->addWidget(browse);
  ExtensionBox = new QComboBox(this);
  ExtensionBox->setObjectName(QStringLiteral("ExtensionBox"));
  ExtensionBox->addItems({QStringLiteral("TXT"), QStringLiteral("RTF"), QStringLiteral("DOC"), QStringLiteral("LTR")});
  connect(ExtensionBox, &QComboBox::currentIndexChanged, this, [this](int) { ShowFiles(); });
  top->addWidget(ExtensionBox);

  auto* body = new QHBoxLayout;
  root->addLayout(body, 1);
  auto* left = new QVBoxLayout;
  body->addLayout(left);
  FileList = new QListWidget(this);
  FileList->setObjectName(QStringLiteral("FileList"));
  connect(FileList, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { FileClick(FileList->row(item)); });
  connect(FileList, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem*) { OpenClick(); });
  left->addWidget(FileList, 1);
  left->addWidget(new QLabel(QStringLiteral("Selected File:"), this));
  SelectedLbl = new QLabel(RtfFormSelectedFile.empty() ? QStringLiteral("(None)") : QString::fromStdString(RtfFormSelectedFile), this);
  SelectedLbl->setObjectName(QStringLiteral("SelectedLbl"));
  SelectedLbl->setWordWrap(true);
  left->addWidget(SelectedLbl);
  auto* open = new QPushButton(QStringLiteral("Open"), this);
  open->setObjectName(QStringLiteral("OpenBtn"));
  connect(open, &QPushButton::clicked, this, [this] { OpenClick(); });
  left->addWidget(open);
  auto* right = new QVBoxLayout;
  body->addLayout(right, 1);
  auto* note = new QLabel(QStringLiteral("Text files (TXT, LTR) open below: select the text you want, copy it (Ctrl+C) "
                                         "and paste it into your letter. Other files open in their own program."),
                          this);
  note->setWordWrap(true);
  right->addWidget(note);
  Reader = new QTextEdit(this);
  Reader->setObjectName(QStringLiteral("Reader"));
  right->addWidget(Reader, 1);
  ShowFiles();
}

void TRTFForm::ShowFiles() {
  const std::string folder = FolderBox->text().toStdString();
  const std::string ext = "." + ExtensionBox->currentText().toStdString();
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    std::string name = entry.path().filename().string();
    if (entry.is_regular_file(ec) && name.size() > ext.size() && SameTextNoCase(name.substr(name.size() - ext.size()), ext))
      names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  FileList->clear();
  for (const std::string& n : names) FileList->addItem(QString::fromStdString(n));
  if (!names.empty()) FileList->setCurrentRow(0);
}

void TRTFForm::SelectFolderClick() {
  QFileDialog dialog(this, QStringLiteral("Select a folder:"), FolderBox->text());
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setOption(QFileDialog::ShowDirsOnly);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  FolderBox->setText(dialog.selectedFiles().first());
  ShowFiles();
}

void TRTFForm::FileClick(int row) {
  if (row < 0 || row >= FileList->count()) return;
  RtfFormSelectedFile = JoinPath(FolderBox->text().toStdString(), FileList->item(row)->text().toStdString());
  SelectedLbl->setText(QString::fromStdString(RtfFormSelectedFile));
}

void TRTFForm::OpenClick() {
  FileClick(FileList->currentRow());
  if (RtfFormSelectedFile.empty()) return;
  const std::string ext = UpperAscii(std::filesystem::path(RtfFormSelectedFile).extension().string());
  if (ext == ".LTR" || ext == ".TXT") {
    try {
      Reader->setPlainText(QString::fromStdString(Cp1252ToUtf8(ReadWholeFile(RtfFormSelectedFile))));
    } catch (const std::exception& e) {
      ShowMessage(e.what());
    }
    return;
  }
  if (!QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(RtfFormSelectedFile))))
    ShowMessage("File open failed");
}
