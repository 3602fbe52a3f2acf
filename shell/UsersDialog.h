// Keeping the users table: the list of users, one user's row, the first
// administrator of a new installation and a user's own password change.
// Passwords are stored hashed, so the table can only be filled here.
#pragma once

#include <QDialog>
#include <array>
#include <string>

#include "core/Users.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

// One user's row. A new user (and the first administrator) needs a
// password; an existing user keeps the stored one while the boxes stay empty.
class TUserEdit : public QDialog {
  Q_OBJECT
 public:
  enum class Mode { NewUser, EditUser, FirstAdministrator };
  TUserEdit(Mode mode, const TUserRecord& user = {}, QWidget* parent = nullptr);

  void OKBtnClick();
  // The row as the boxes hold it (Pswd untouched).
  TUserRecord Row() const;

  QLabel* Banner;
  QLineEdit* LoginIdEdit;
  QLineEdit* PrepNameEdit;
  QLineEdit* IntlsEdit;
  QLineEdit* AuthLevelEdit;
  QLineEdit* OfficeEdit;
  QLineEdit* BranchEdit;
  QLineEdit* InvNoEdit;
  QLineEdit* TaxDirEdit;
  QLineEdit* PasswordEdit;
  QLineEdit* ConfirmEdit;
  std::array<QCheckBox*, 8> Rights{};
  QCheckBox* AdminBox;
  QPushButton* OKBtn;
  QPushButton* CancelBtn;

 private:
  Mode mode_;
  TUserRecord user_;
};

// The users in login-name order with Add, Edit, Remove and the master
// password.
class TUsersDialog : public QDialog {
  Q_OBJECT
 public:
  explicit TUsersDialog(QWidget* parent = nullptr);

  void Reload();
  void AddBtnClick();
  void EditBtnClick();
  void RemoveBtnClick();
  void MasterBtnClick();
  // The login id of the selected row; empty when none.
  std::string SelectedLoginId() const;

  QTableWidget* UsersGrid;
  QPushButton* AddBtn;
  QPushButton* EditBtn;
  QPushButton* RemoveBtn;
  QPushButton* MasterBtn;
  QPushButton* CloseBtn;
};

// The logged-on user's own password: the current one, then the new one twice.
class TChangePassword : public QDialog {
  Q_OBJECT
 public:
  explicit TChangePassword(QWidget* parent = nullptr);

  void OKBtnClick();

  QLineEdit* CurrentEdit;
  QLineEdit* NewEdit;
  QLineEdit* ConfirmEdit;
  QPushButton* OKBtn;
  QPushButton* CancelBtn;
};
