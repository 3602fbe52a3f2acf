#include "shell/UsersDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFont>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <exception>

#include "core/Common.h"
#include "core/Hooks.h"
#include "platform/Prompter.h"
#include "forms/QtText.h"
#include "shell/UsersPasswords.h"

namespace {


QLineEdit* TextEdit(QWidget* parent, const std::string& value, int maxLength) {
  auto* edit = new QLineEdit(QtText(value), parent);
  edit->setMaxLength(maxLength);
  return edit;
}


const char* const kRightNames[8] = {"Create profiles", "Create returns", "Print returns", "Print reports",
                                    "Print invoices",  "Make appointments", "Take payments", "Upload"};

std::array<bool*, 8> RightsOf(TUserRecord& u) {
  return {&u.Cr_Profile, &u.Cr_Return, &u.Pr_Return, &u.Pr_Report,
          &u.Pr_Invoice, &u.Mk_Appoint, &u.Mk_Pay,   &u.Upload};
}

}  // namespace

TUserEdit::TUserEdit(Mode mode, const TUserRecord& user, QWidget* parent)
    : QDialog(parent), mode_(mode), user_(user) {
  setModal(true);
  setWindowTitle(mode == Mode::FirstAdministrator ? "First administrator"
                 : mode == Mode::NewUser          ? "New user"
                                                  : "User");
  if (mode == Mode::FirstAdministrator)
    for (bool* right : RightsOf(user_)) *right = true;

  auto* layout = new QVBoxLayout(this);
  // Sized to its contents, not resizable: no empty room, no resize grip.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  Banner = new QLabel(this);
  Banner->setWordWrap(true);
  if (mode == Mode::FirstAdministrator)
    Banner->setText("No users are set up yet. Enter the administrator who will log on to this program, "
                    "and a password to remember.");
  else if (mode == Mode::EditUser)
    Banner->setText("Leave the password boxes empty to keep the present password.");
  layout->addWidget(Banner);

  auto* form = new QFormLayout;
  LoginIdEdit = TextEdit(this, user_.Login_Id, kLoginIdWidth);
  LoginIdEdit->setReadOnly(mode == Mode::EditUser);
  PrepNameEdit = TextEdit(this, user_.Prep_Name, 20);
  IntlsEdit = TextEdit(this, user_.Prep_Intls, 2);
  AuthLevelEdit = TextEdit(this, user_.Auth_Level, 2);
  OfficeEdit = TextEdit(this, user_.M_Office, 4);
  BranchEdit = TextEdit(this, user_.Branch, 2);
  InvNoEdit = TextEdit(this, user_.Inv_No ? std::to_string(user_.Inv_No) : std::string(), 9);
  InvNoEdit->setValidator(new QIntValidator(0, 999999999, InvNoEdit));
  TaxDirEdit = TextEdit(this, user_.Tax_dir, 40);
  PasswordEdit = PasswordBox(this);
  ConfirmEdit = PasswordBox(this);
  form->addRow("Login name", LoginIdEdit);
  form->addRow("Preparer's name", PrepNameEdit);
  form->addRow("Initials", IntlsEdit);
  form->addRow("Authority level", AuthLevelEdit);
  form->addRow("Main office", OfficeEdit);
  form->addRow("Branch", BranchEdit);
  form->addRow("Starting invoice number", InvNoEdit);
  form->addRow("Returns directory", TaxDirEdit);
  form->addRow("Password", PasswordEdit);
  form->addRow("Confirm (enter again)", ConfirmEdit);
  layout->addLayout(form);

  auto* rights = new QGridLayout;
  std::array<bool*, 8> flags = RightsOf(user_);
  for (int i = 0; i < 8; ++i) {
    Rights[static_cast<std::size_t>(i)] = new QCheckBox(kRightNames[i], this);
    Rights[static_cast<std::size_t>(i)]->setChecked(*flags[static_cast<std::size_t>(i)]);
    rights->addWidget(Rights[static_cast<std::size_t>(i)], i / 2, i % 2);
  }
  layout->addLayout(rights);
  AdminBox = new QCheckBox("Administrator (users, passwords, configuration import, editors)", this);
  AdminBox->setObjectName("AdminBox");
  AdminBox->setChecked(user_.Admin || mode == Mode::FirstAdministrator);
  AdminBox->setEnabled(mode != Mode::FirstAdministrator);
  layout->addWidget(AdminBox);

  auto* buttons = new QDialogButtonBox(this);
  OKBtn = buttons->addButton(QDialogButtonBox::Ok);
  CancelBtn = buttons->addButton(QDialogButtonBox::Cancel);
  OKBtn->setDefault(true);
  connect(OKBtn, &QPushButton::clicked, this, &TUserEdit::OKBtnClick);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  layout->addWidget(buttons);
  (mode == Mode::EditUser ? PrepNameEdit : LoginIdEdit)->setFocus();
}

TUserRecord TUserEdit::Row() const {
  TUserRecord u = user_;
  u.Login_Id = ProgramText(LoginIdEdit->text());
  u.Prep_Name = AllTrim(ProgramText(PrepNameEdit->text()));
  u.Prep_Intls = AllTrim(ProgramText(IntlsEdit->text()));
  u.Auth_Level = AllTrim(ProgramText(AuthLevelEdit->text()));
  u.M_Office = AllTrim(ProgramText(OfficeEdit->text()));
  u.Branch = AllTrim(ProgramText(BranchEdit->text()));
  u.Inv_No = InvNoEdit->text().toInt();
  u.Tax_dir = AllTrim(ProgramText(TaxDirEdit->text()));
  std::array<bool*, 8> flags = RightsOf(u);
  for (std::size_t i = 0; i < 8; ++i) *flags[i] = Rights[i]->isChecked();
  u.Admin = AdminBox->isChecked();
  return u;
}

void TUserEdit::OKBtnClick() {
  const std::string password = PasswordFromBox(PasswordEdit);
  if (password != PasswordFromBox(ConfirmEdit)) {
    UserPrompt().TimedMessage("The confirmation is invalid", 1000);
    return;
  }
  std::string problem;
  try {
    problem = mode_ == Mode::FirstAdministrator ? CreateFirstAdministrator(Row(), password) : [&] {
      if (mode_ == Mode::NewUser && FindUser(Row().Login_Id))
        return "There is already a user " + NormalLoginId(Row().Login_Id);
      return SaveUser(Row(), password);
    }();
  } catch (const std::exception& e) {
    problem = e.what();
  }
  if (!problem.empty()) {
    ShowMessage(problem);
    return;
  }
  accept();
}

TUsersDialog::TUsersDialog(QWidget* parent) : QDialog(parent) {
  setModal(true);
  setWindowTitle("Users");
  auto* layout = new QHBoxLayout(this);
  UsersGrid = new QTableWidget(0, 4, this);
  UsersGrid->setHorizontalHeaderLabels({"Login name", "Preparer's name", "Level", "Administrator"});
  UsersGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
  UsersGrid->setSelectionMode(QAbstractItemView::SingleSelection);
  UsersGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  UsersGrid->verticalHeader()->hide();
  UsersGrid->horizontalHeader()->setStretchLastSection(true);
  layout->addWidget(UsersGrid);
  auto* column = new QVBoxLayout;
  AddBtn = new QPushButton("Add...", this);
  EditBtn = new QPushButton("Edit...", this);
  RemoveBtn = new QPushButton("Remove", this);
  MasterBtn = new QPushButton("Master Password...", this);
  CloseBtn = new QPushButton("Close", this);
  for (QPushButton* b : {AddBtn, EditBtn, RemoveBtn, MasterBtn}) column->addWidget(b);
  column->addStretch();
  column->addWidget(CloseBtn);
  layout->addLayout(column);
  connect(AddBtn, &QPushButton::clicked, this, &TUsersDialog::AddBtnClick);
  connect(EditBtn, &QPushButton::clicked, this, &TUsersDialog::EditBtnClick);
  connect(UsersGrid, &QTableWidget::cellDoubleClicked, this, &TUsersDialog::EditBtnClick);
  connect(RemoveBtn, &QPushButton::clicked, this, &TUsersDialog::RemoveBtnClick);
  connect(MasterBtn, &QPushButton::clicked, this, &TUsersDialog::MasterBtnClick);
  connect(CloseBtn, &QPushButton::clicked, this, &QDialog::accept);
  resize(520, 300);
  Reload();
}

void TUsersDialog::Reload() {
  std::vector<TUserRecord> users;
  try {
    users = ReadUsers();
  } catch (const std::exception& e) {
    ShowMessage(e.what());
  }
  UsersGrid->setRowCount(static_cast<int>(users.size()));
  for (int row = 0; row < static_cast<int>(users.size()); ++row) {
    const TUserRecord& u = users[static_cast<std::size_t>(row)];
    UsersGrid->setItem(row, 0, new QTableWidgetItem(QtText(u.Login_Id)));
    UsersGrid->setItem(row, 1, new QTableWidgetItem(QtText(u.Prep_Name)));
    UsersGrid->setItem(row, 2, new QTableWidgetItem(QtText(u.Auth_Level)));
    UsersGrid->setItem(row, 3, new QTableWidgetItem(u.Admin ? "Yes" : ""));
  }
  if (!users.empty()) UsersGrid->selectRow(0);
}

std::string TUsersDialog::SelectedLoginId() const {
  int row = UsersGrid->currentRow();
  if (row < 0 || !UsersGrid->item(row, 0)) return {};
  return ProgramText(UsersGrid->item(row, 0)->text());
}

void TUsersDialog::AddBtnClick() {
  TUserEdit edit(TUserEdit::Mode::NewUser, {}, this);
  if (edit.exec() == QDialog::Accepted) Reload();
}

void TUsersDialog::EditBtnClick() {
  std::string id = SelectedLoginId();
  if (id.empty()) return;
  std::optional<TUserRecord> user;
  try {
    user = FindUser(id);
  } catch (const std::exception& e) {
    ShowMessage(e.what());
    return;
  }
  if (!user) return;
  TUserEdit edit(TUserEdit::Mode::EditUser, *user, this);
  if (edit.exec() == QDialog::Accepted) Reload();
}

void TUsersDialog::RemoveBtnClick() {
  std::string id = SelectedLoginId();
  if (id.empty() || !UserPrompt().AskYesNo("Remove the user " + id + "?")) return;
  std::string problem;
  try {
    problem = DeleteUser(id);
  } catch (const std::exception& e) {
    problem = e.what();
  }
  if (!problem.empty()) ShowMessage(problem);
  Reload();
}

void TUsersDialog::MasterBtnClick() {
  TSetMasterPsw dialog(this);
  dialog.exec();
}

TChangePassword::TChangePassword(QWidget* parent) : QDialog(parent) {
  setModal(true);
  setWindowTitle("Change your password");
  auto* layout = new QVBoxLayout(this);
  // Sized to its contents, not resizable: no empty room, no resize grip.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  auto* form = new QFormLayout;
  CurrentEdit = PasswordBox(this);
  NewEdit = PasswordBox(this);
  ConfirmEdit = PasswordBox(this);
  form->addRow("Present password", CurrentEdit);
  form->addRow("New password", NewEdit);
  form->addRow("Confirm (enter again)", ConfirmEdit);
  layout->addLayout(form);
  auto* buttons = new QDialogButtonBox(this);
  OKBtn = buttons->addButton(QDialogButtonBox::Ok);
  CancelBtn = buttons->addButton(QDialogButtonBox::Cancel);
  OKBtn->setDefault(true);
  connect(OKBtn, &QPushButton::clicked, this, &TChangePassword::OKBtnClick);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  layout->addWidget(buttons);
}

void TChangePassword::OKBtnClick() {
  try {
    if (LoginId.empty() || !CheckUserPassword(LoginId, PasswordFromBox(CurrentEdit))) {
      UserPrompt().TimedMessage("Invalid password", 1200);
      return;
    }
    const std::string password = PasswordFromBox(NewEdit);
    if (password != PasswordFromBox(ConfirmEdit)) {
      UserPrompt().TimedMessage("The confirmation is invalid", 1000);
      return;
    }
    // An empty new password would keep the old one without a word.
    std::string problem = PasswordProblem(password, kPasswordWidth, false);
    if (problem.empty()) {
      std::optional<TUserRecord> user = FindUser(LoginId);
      problem = user ? SaveUser(*user, password) : "There is no user " + LoginId;
    }
    if (!problem.empty()) {
      ShowMessage(problem);
      return;
    }
  } catch (const std::exception& e) {
    ShowMessage(e.what());
    return;
  }
  UserPrompt().TimedMessage("Done", 1000);
  accept();
}
