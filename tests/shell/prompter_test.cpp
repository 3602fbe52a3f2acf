#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTest>

#include "shell/QtPrompter.h"

namespace {

QMessageBox* OpenMessageBox() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) return box;
  return nullptr;
}

TEST(QtPrompter, TimedMessageReturnsAtOnceAndClosesItself) {
  QtPrompter prompter;
  QElapsedTimer clock;
  clock.start();
  prompter.TimedMessage("Return saved", 50);
  EXPECT_LT(clock.elapsed(), 1000) << "the caller is not held while the notice shows";
  QMessageBox* box = OpenMessageBox();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->text(), "Return saved");
  QTRY_VERIFY_WITH_TIMEOUT(OpenMessageBox() == nullptr, 2000);
}

TEST(QtPrompter, TextsCrossIntoTheWindowsAsUtf8) {
  QtPrompter prompter;
  prompter.TimedMessage("Soci\xE9t\xE9", 10);  // Windows-1252 bytes inside the program
  QMessageBox* box = OpenMessageBox();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->text(), QString::fromUtf8("Soci\xC3\xA9t\xC3\xA9"));
  QTRY_VERIFY_WITH_TIMEOUT(OpenMessageBox() == nullptr, 2000);
}

}  // namespace
