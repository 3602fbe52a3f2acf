// The pick-list dialog on its real widgets: the first line starts chosen, OK,
// Enter and a double click choose, Cancel and a close by the frame choose
// nothing; its size and place.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include "forms/PickLists.h"
#include "forms/PickListDialog.h"

namespace {

const std::vector<std::string> kTypes = {"1 Individual", "2 Joint account", "  3 Corporation  ",
                                         "4 Association,trust,club,partnership", "5 Government and others"};

// Runs the action once the dialog shows, then shows it modally.
std::string PickWith(const std::function<void(TPopList&)>& action) {
  TPopList dialog("Valid entries", kTypes);
  QTimer::singleShot(0, &dialog, [&] { action(dialog); });
  // A step that did not close the dialog fails the case instead of holding the test.
  QTimer::singleShot(3000, &dialog, [&] { dialog.done(-1); });
  if (dialog.exec() == -1) return "still open";
  return dialog.PopResult();
}

QPoint RowCentre(QListWidget* list, int row) { return list->visualItemRect(list->item(row)).center(); }

TEST(PopList, TheFirstLineIsChosenUntilAnotherIs) {
  EXPECT_EQ(PickWith([](TPopList& d) { QTest::mouseClick(d.OKBtn, Qt::LeftButton); }), "1 Individual");
  EXPECT_EQ(PickWith([](TPopList& d) { QTest::keyClick(d.lineList, Qt::Key_Return); }), "1 Individual");
}

TEST(PopList, KeysAndMouseChooseTheLineTrimmed) {
  const std::string byKeys = PickWith([](TPopList& d) {
    QTest::keyClick(d.lineList, Qt::Key_Down);
    QTest::keyClick(d.lineList, Qt::Key_Down);
    QTest::keyClick(d.lineList, Qt::Key_Enter);
  });
  EXPECT_EQ(byKeys, "3 Corporation");
  const std::string byMouse = PickWith([](TPopList& d) {
    const QPoint at = RowCentre(d.lineList, 4);
    QTest::mouseClick(d.lineList->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(d.lineList->viewport(), Qt::LeftButton, Qt::NoModifier, at);
  });
  EXPECT_EQ(byMouse, "5 Government and others");
  const std::string clickThenOk = PickWith([](TPopList& d) {
    QTest::mouseClick(d.lineList->viewport(), Qt::LeftButton, Qt::NoModifier, RowCentre(d.lineList, 1));
    QTest::mouseClick(d.OKBtn, Qt::LeftButton);
  });
  EXPECT_EQ(clickThenOk, "2 Joint account");
}

TEST(PopList, CancelEscapeAndTheFrameChooseNothing) {
  EXPECT_EQ(PickWith([](TPopList& d) { QTest::mouseClick(d.CancelBtn, Qt::LeftButton); }), "");
  EXPECT_EQ(PickWith([](TPopList& d) { QTest::keyClick(d.lineList, Qt::Key_Escape); }), "");
  EXPECT_EQ(PickWith([](TPopList& d) { d.close(); }), "");
}

// The cell's key starts the search and the keys typed in the list go on
// with it; a search that lands on no line is named with the list and Enter
// takes nothing until Backspace corrects it.
TEST(PopList, TypedKeysSearchTheListAndAMissIsRefusedWithTheListsName) {
  const std::vector<std::string> states = {"AB Alberta", "CA California", "NY New York", "QC Quebec"};
  auto pick = [&](const std::string& opening, const std::function<void(TPopList&)>& action) {
    TPopList dialog("Valid entries", states, nullptr, opening, "State.d");
    QTimer::singleShot(0, &dialog, [&] { action(dialog); });
    QTimer::singleShot(3000, &dialog, [&] { dialog.done(-1); });
    return dialog.exec() == -1 ? std::string("still open") : dialog.PopResult();
  };
  EXPECT_EQ(pick("Q", [](TPopList& d) {
              QTest::keyClicks(d.lineList, "C");
              QTest::keyClick(d.lineList, Qt::Key_Return);
            }),
            "QC Quebec");
  EXPECT_EQ(pick("c", [](TPopList& d) { QTest::keyClick(d.lineList, Qt::Key_Return); }), "CA California");
  std::string shown;
  EXPECT_EQ(pick("X", [&](TPopList& d) {
              QTest::keyClicks(d.lineList, "YZ");
              QTest::keyClick(d.lineList, Qt::Key_Return);
              QTest::mouseClick(d.OKBtn, Qt::LeftButton);
              shown = d.SearchLabel->text().toStdString();
              EXPECT_TRUE(d.isVisible());
              QTest::keyClick(d.lineList, Qt::Key_Escape);
            }),
            "");
  EXPECT_NE(shown.find("XYZ"), std::string::npos) << shown;
  EXPECT_NE(shown.find("State.d"), std::string::npos) << shown;
  EXPECT_EQ(pick("N", [](TPopList& d) {
              QTest::keyClicks(d.lineList, "X");
              QTest::keyClick(d.lineList, Qt::Key_Backspace);
              QTest::keyClick(d.lineList, Qt::Key_Return);
            }),
            "NY New York");
}

TEST(PopList, AnEmptyListChoosesNothing) {
  TPopList dialog("Valid entries", {});
  QTimer::singleShot(0, &dialog, [&] { QTest::mouseClick(dialog.OKBtn, Qt::LeftButton); });
  EXPECT_EQ(dialog.exec(), QDialog::Accepted);
  EXPECT_EQ(dialog.PopResult(), "");
}

TEST(PopList, IsSizedByItsLinesAndCentredOnTheScreen) {
  TPopList dialog("Valid entries", kTypes);
  const QRect area = QApplication::primaryScreen()->availableGeometry();
  const DialogSize size = PopListDialogSize(kTypes, "Valid entries", area.height());
  EXPECT_EQ(dialog.size(), QSize(size.Width, size.Height));
  EXPECT_LE(std::abs(dialog.geometry().center().x() - area.center().x()), 1);
  EXPECT_LE(std::abs(dialog.geometry().center().y() - area.center().y()), 1);
  EXPECT_EQ(dialog.windowTitle(), "Valid entries");
  EXPECT_FALSE(dialog.SortBox->isVisibleTo(&dialog));
  EXPECT_EQ(dialog.BottomPanel->height(), 42);
}

}  // namespace
