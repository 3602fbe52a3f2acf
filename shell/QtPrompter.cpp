#include "shell/QtPrompter.h"

#include <QApplication>
#include <QInputDialog>
#include <QLayout>
#include <QMessageBox>
#include <QStringList>
#include <QTimer>

#include "forms/QtText.h"
#include "forms/PickListDialog.h"

namespace {

QString Title() { return QApplication::applicationDisplayName(); }

// The window a box belongs to: the active one, or, when that was just closed
// (a dialog that tells "Done" as it closes), the visible window it belongs to.
QWidget* Owner() {
  QWidget* window = QApplication::activeWindow();
  while (window && !window->isVisible()) window = window->parentWidget() ? window->parentWidget()->window() : nullptr;
  return window;
}

}  // namespace

void QtPrompter::ShowMessage(const std::string& text) {
  QMessageBox::information(Owner(), Title(), QtText(text));
}

PromptAnswer QtPrompter::AskYesNoCancel(const std::string& text) {
  auto answer = QMessageBox::question(Owner(), Title(), QtText(text),
                                      QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                                      QMessageBox::Yes);
  if (answer == QMessageBox::Yes) return PromptAnswer::Yes;
  if (answer == QMessageBox::No) return PromptAnswer::No;
  return PromptAnswer::Cancel;
}

bool QtPrompter::AskYesNo(const std::string& text) {
  return QMessageBox::question(Owner(), Title(), QtText(text),
                               QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) == QMessageBox::Yes;
}

bool QtPrompter::AskToDiscard(const std::string& text) {
  return QMessageBox::warning(Owner(), Title(), QtText(text),
                              QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

bool QtPrompter::InputText(const std::string& caption, const std::string& prompt, std::string& value) {
  QInputDialog box(Owner());
  box.setWindowTitle(QtText(caption));
  box.setLabelText(QtText(prompt));
  box.setTextValue(QtText(value));
  // One line to type: nothing to resize. (The box builds its layout when first measured.)
  box.sizeHint();
  if (QLayout* layout = box.layout()) layout->setSizeConstraint(QLayout::SetFixedSize);
  if (box.exec() != QDialog::Accepted) return false;
  value = ProgramText(box.textValue());
  return true;
}

std::string QtPrompter::PickList(const std::string& caption, const std::vector<std::string>& items) {
  return ShowPopList(caption, items);
}

void QtPrompter::TimedMessage(const std::string& text, int milliseconds) {
  auto* box = new QMessageBox(QMessageBox::Information, Title(), QtText(text), QMessageBox::NoButton,
                              Owner());
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setModal(false);
  box->show();
  QTimer::singleShot(milliseconds > 0 ? milliseconds : 0, box, &QMessageBox::close);
}
