#include "shell/QtPrompter.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QStringList>
#include <QTimer>

#include "platform/TextFile.h"

namespace {

QString FromProgram(const std::string& text) { return QString::fromStdString(Cp1252ToUtf8(text)); }
std::string ToProgram(const QString& text) { return Utf8ToCp1252(text.toStdString()); }
QString Title() { return QApplication::applicationDisplayName(); }

}  // namespace

void QtPrompter::ShowMessage(const std::string& text) {
  QMessageBox::information(QApplication::activeWindow(), Title(), FromProgram(text));
}

PromptAnswer QtPrompter::AskYesNoCancel(const std::string& text) {
  auto answer = QMessageBox::question(QApplication::activeWindow(), Title(), FromProgram(text),
                                      QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                                      QMessageBox::Yes);
  if (answer == QMessageBox::Yes) return PromptAnswer::Yes;
  if (answer == QMessageBox::No) return PromptAnswer::No;
  return PromptAnswer::Cancel;
}

bool QtPrompter::AskYesNo(const std::string& text) {
  return QMessageBox::question(QApplication::activeWindow(), Title(), FromProgram(text),
                               QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) == QMessageBox::Yes;
}

bool QtPrompter::InputText(const std::string& caption, const std::string& prompt, std::string& value) {
  bool ok = false;
  QString typed = QInputDialog::getText(QApplication::activeWindow(), FromProgram(caption), FromProgram(prompt),
                                        QLineEdit::Normal, FromProgram(value), &ok);
  if (ok) value = ToProgram(typed);
  return ok;
}

std::string QtPrompter::PickList(const std::string& caption, const std::vector<std::string>& items) {
  if (items.empty()) return {};
  QStringList lines;
  for (const std::string& item : items) lines << FromProgram(item);
  bool ok = false;
  QString chosen = QInputDialog::getItem(QApplication::activeWindow(), FromProgram(caption), QString(), lines, 0,
                                         false, &ok);
  return ok ? ToProgram(chosen) : std::string();
}

void QtPrompter::TimedMessage(const std::string& text, int milliseconds) {
  auto* box = new QMessageBox(QMessageBox::Information, Title(), FromProgram(text), QMessageBox::NoButton,
                              QApplication::activeWindow());
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setModal(false);
  box->show();
  QTimer::singleShot(milliseconds > 0 ? milliseconds : 0, box, &QMessageBox::close);
}
