// The password prompts and the dialogs that set the program, return and
// master passwords.
#pragma once

#include <QDialog>
#include <QString>
#include <functional>
#include <optional>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

// Text typed in a password box, as the program keeps text. A character the
// program's character set lacks becomes 127, which no settable password
// holds, so it can never match by accident and is refused when setting.
std::string PasswordFromBox(const QLineEdit* edit);
// "at most 64 characters": the limit every password box shows.
QString PasswordLimitText();
// A masked box for a password that shows the limit while empty.
QLineEdit* PasswordBox(QWidget* parent);

// A masked prompt: caption, one label, one box, OK (Enter) and Cancel.
class TPasswordPrompt : public QDialog {
  Q_OBJECT
 public:
  TPasswordPrompt(const QString& caption, const QString& label, QWidget* parent = nullptr);
  std::string Typed() const { return PasswordFromBox(PasswordEdit); }

  QLineEdit* PasswordEdit;
  QPushButton* OKBtn;
  QPushButton* CancelBtn;
};

class TProgramPassword : public TPasswordPrompt {
  Q_OBJECT
 public:
  explicit TProgramPassword(QWidget* parent = nullptr);
};

class TReturnPassword : public TPasswordPrompt {
  Q_OBJECT
 public:
  explicit TReturnPassword(QWidget* parent = nullptr);
};

// Installs the two prompts as the password hooks of core/Users.h.
void InstallPasswordPrompts();

// Two masked boxes, the password and its confirmation; OK stores, and the
// dialog then closes when it sets one thing only (a return's password) or
// stays open for another try; Exit closes it.
class TSetPasswordDialog : public QDialog {
  Q_OBJECT
 public:
  // store: stores the password (empty removes it where allowed).
  TSetPasswordDialog(const QString& banner, const QString& firstLabel, int maxLength, bool mayBeEmpty,
                     std::function<void(const std::string&)> store, QWidget* parent = nullptr);

  void OKBtnClick();

  QLabel* Banner;
  QLineEdit* PasswordEdit;
  QLineEdit* ConfirmEdit;
  QPushButton* OKBtn;
  QPushButton* ExitBtn;

 protected:
  bool closesWhenStored_ = false;

 private:
  int maxLength_;
  bool mayBeEmpty_;
  std::function<void(const std::string&)> store_;
};

// The program password (PgmPsw.txt).
class TSetPgmPsw : public TSetPasswordDialog {
  Q_OBJECT
 public:
  explicit TSetPgmPsw(QWidget* parent = nullptr);
};

// The password of an open return, kept when the return is saved.
class TSetFilePsw : public TSetPasswordDialog {
  Q_OBJECT
 public:
  explicit TSetFilePsw(int ret, QWidget* parent = nullptr);
};

// The master password (MasterPsw.txt): logs on any name.
class TSetMasterPsw : public TSetPasswordDialog {
  Q_OBJECT
 public:
  explicit TSetMasterPsw(QWidget* parent = nullptr);
};

// The commands that reach these dialogs: the options dialog's program
// password buttons and the File menu's return password commands.
void ShowSetProgramPassword(QWidget* parent);
void RemoveProgramPassword();
void ShowSetReturnPassword(int ret, QWidget* parent);
void RemoveReturnPassword(int ret);
