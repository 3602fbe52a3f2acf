#include "shell/BackupRestoreDialogs.h"

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cstdlib>
#include <filesystem>

#include "core/ReturnFile.h"
#include "core/ClientTable.h"
#include "core/DataBackup.h"
#include "core/Options.h"
#include "forms/QtText.h"
#include "platform/Prompter.h"
#include "shell/FileRunProgress.h"

namespace {

QLabel* Heading(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  QFont font = label->font();
  font.setBold(true);
  font.setPointSize(font.pointSize() + 4);
  label->setFont(font);
  label->setStyleSheet(QStringLiteral("color: navy;"));
  return label;
}

QLineEdit* Box(const char* name, bool readOnly, QWidget* parent) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(QLatin1String(name));
  box->setReadOnly(readOnly);
  box->setMinimumWidth(420);
  return box;
}

QPushButton* Button(const char* name, const QString& caption, QWidget* parent) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(QLatin1String(name));
  return button;
}

// The rows shared by both dialogs; the last two return the new box and the buttons' row.
void Layout(QDialog* dialog, const QString& heading, QLineEdit* last, QLabel* takenOn, QLineEdit* taken,
            const QString& newCaption, QLineEdit* target, QWidget* note, QPushButton* ok, QPushButton* exit) {
  auto* column = new QVBoxLayout(dialog);
  column->addWidget(Heading(heading, dialog));
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("Last backup"), last);
  form->addRow(takenOn, taken);
  form->addRow(newCaption, target);
  column->addLayout(form);
  if (note) column->addWidget(note);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(ok);
  buttons->addWidget(exit);
  column->addLayout(buttons);
  column->setSizeConstraint(QLayout::SetFixedSize);
  // The date of the last backup is not offered.
  takenOn->setVisible(false);
  taken->setVisible(false);
  QObject::connect(exit, &QPushButton::clicked, dialog, &QDialog::reject);
}

}  // namespace

std::string TypedFolder(const QString& text) {
  std::string folder = ProgramText(text.trimmed());
  if (folder == "~" || folder.starts_with("~/")) {
    const char* home = std::getenv("HOME");
    if (home && *home) folder = std::string(home) + folder.substr(1);
  }
  if (folder.empty() || !std::filesystem::path(folder).is_absolute()) {
    ShowMessage("Enter the full path of a folder, such as " + DefaultBackupDir() + "/Backup01");
    return {};
  }
  return folder;
}

// --- backup -----------------------------------------------------------------------

TBackupFrm::TBackupFrm(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("BackupFrm"));
  setWindowTitle(QStringLiteral("Backup"));
  LastBackupDirBox = Box("LastBackupDirBox", true, this);
  TakenOnLbl = new QLabel(QStringLiteral("Taken on"), this);
  LastDateTakenBox = Box("LastDateTakenBox", true, this);
  NewBackupDirBox = Box("NewBackupDirBox", false, this);
  auto* note = new QLabel(
      QStringLiteral("<b>Note:</b><br>You can override the New Folder if you like and re-use an existing backup folder "
                     "(recycle) <br>For example, you can specify Backup01 if you are prompted for Backup05 as a new "
                     "backup. <br>It is recommended that you keep at least 3 backup folders (01, 02, 03). Then "
                     "recycle them."),
      this);
  note->setWordWrap(true);
  OkBtn = Button("OkBtn", QStringLiteral("OK"), this);
  OkBtn->setDefault(true);
  Exit = Button("Exit", QStringLiteral("Exit"), this);
  Layout(this, QStringLiteral("Data Backup"), LastBackupDirBox, TakenOnLbl, LastDateTakenBox,
         QStringLiteral("New Backup"), NewBackupDirBox, note, OkBtn, Exit);
  connect(OkBtn, &QPushButton::clicked, this, [this] { OkBtnClick(); });
  FormCreate();
  NewBackupDirBox->setFocus();
}

void TBackupFrm::FormCreate() {
  LastBackupDirBox->setText(QtText(OptionValues.LastBackUpDir));
  NewBackupDirBox->setText(QtText(ProposedBackupDir(OptionValues.BackUpDir, OptionValues.LastBackUpDir)));
  LastDateTakenBox->setText(QtText(FolderDateText(OptionValues.LastBackUpDir)));
}

void TBackupFrm::OkBtnClick() {
  const std::string target = TypedFolder(NewBackupDirBox->text());
  if (target.empty()) return;
  if (RefuseProgramFolder(target, "The backup cannot be written there")) return;
  FolderCopyResult result;
  {
    RunButtonsOff busy({OkBtn, Exit});
    FileRunProgress progress(this, "Backup", "Backing up " + OptionValues.Dir_Cur);
    result = CopyFolderFiles(OptionValues.Dir_Cur, target, progress.Step());
  }
  if (!result.ok) {
    ShowMessage(result.cancelled ? "Backup stopped: nothing was written to " + target
                                 : "Backup failed!\n" + result.error);
    return;
  }
  SetOption("LastBackUpDir", target);
  LoadOptions();
  ShowMessage("Backup was successfully created as " + target);
  accept();
}

// --- restore ----------------------------------------------------------------------

TRestoreFrm::TRestoreFrm(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("RestoreFrm"));
  setWindowTitle(QStringLiteral("Restore from Backup"));
  LastBackupDirBox = Box("LastBackupDirBox", true, this);
  TakenOnLbl = new QLabel(QStringLiteral("Taken on"), this);
  LastDateTakenBox = Box("LastDateTakenBox", true, this);
  RestoreToDirBox = Box("RestoreToDirBox", false, this);
  OkBtn = Button("OkBtn", QStringLiteral("OK"), this);
  Exit = Button("Exit", QStringLiteral("Exit"), this);
  Layout(this, QStringLiteral("Restore from Backup"), LastBackupDirBox, TakenOnLbl, LastDateTakenBox,
         QStringLiteral("Restore the last back up into your current directory"), RestoreToDirBox, nullptr, OkBtn,
         Exit);
  connect(OkBtn, &QPushButton::clicked, this, [this] { OkBtnClick(); });
  FormCreate();
  RestoreToDirBox->setFocus();
}

void TRestoreFrm::FormCreate() {
  LastBackupDirBox->setText(QtText(OptionValues.LastBackUpDir));
  LastDateTakenBox->setText(QtText(FolderDateText(OptionValues.LastBackUpDir)));
  RestoreToDirBox->setText(QtText(OptionValues.Dir_Cur));
}

void TRestoreFrm::OkBtnClick() {
  const std::string backup = ProgramText(LastBackupDirBox->text());
  if (backup.empty()) {
    ShowMessage("No backup has been taken yet\nRestore failed!");
    return;
  }
  const std::string target = TypedFolder(RestoreToDirBox->text());
  if (target.empty()) return;
  if (RefuseProgramFolder(target, "The backup cannot be restored there")) return;
  // Restoring replaces files: the preparer sees what before anything happens.
  std::vector<std::string> replaced = FilesReplacedByCopy(backup, target);
  // A return open here or in another copy would be saved over what is restored:
  // it is left as it is, and named.
  std::vector<std::string> open;
  std::string openNames;
  std::erase_if(replaced, [&](const std::string& name) {
    if (!ReturnOpenElsewhere(target, name)) return false;
    open.push_back(name);
    openNames += (openNames.empty() ? "" : ", ") + name;
    return true;
  });
  std::string question = "Restore the backup " + backup + "\ninto the folder " + target + "?";
  if (!replaced.empty()) {
    question += "\n\nThese files there will be replaced by the backup's copies:";
    for (std::size_t i = 0; i < replaced.size() && i < 12; ++i) question += "\n  " + replaced[i];
    if (replaced.size() > 12) question += "\n  ... and " + std::to_string(replaced.size() - 12) + " more";
  }
  if (!open.empty())
    question += "\n\nThese returns are open (here or in another copy of the program) and will be left as they are: " +
                openNames;
  if (!UserPrompt().AskYesNo(question)) return;
  FolderCopyResult result;
  {
    RunButtonsOff busy({OkBtn, Exit});
    FileRunProgress progress(this, "Restore", "Restoring " + backup);
    result = CopyFolderFiles(backup, target, progress.Step(), open);
  }
  if (!result.ok) {
    if (result.pending)
      ShowMessage("Restore failed!\n" + result.error +
                  "\nThe restore will be finished before a return is next opened or saved in " + target +
                  ", by the next backup or restore, or when the program starts again.");
    else
      ShowMessage(result.cancelled ? "Restore stopped: nothing was changed in " + target
                                   : "Restore failed!\n" + result.error + "\nNothing was changed in " + target);
    return;
  }
  std::string keptNames;
  for (const std::string& name : result.kept) keptNames += (keptNames.empty() ? "" : ", ") + name;
  std::string done = open.empty() ? "Data has been successfully restored from " + backup
                                  : "Data has been restored from " + backup + ", except the open returns " +
                                        openNames + ", which were left as they were";
  if (!keptNames.empty())
    done += "\nThese files were saved in " + target + " while the restore ran and were kept as they are: " + keptNames;
  ShowMessage(done);
  accept();
}
