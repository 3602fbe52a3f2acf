#include <gtest/gtest.h>

#include <filesystem>

#include "cell_fake_page.h"
#include "forms/TableRows.h"

namespace {

using CellEntry = CellTest;

const char* const kLocked = "Changes not allowed. Return is locked";
const char* const kLockedDelete = "Changes not allowed. Return is locked (To unlock click File | Unlock)";
const char* const kProtected = "Protected or Calculated field";
const char* const kBadDate = "Invalid Date or out of range";

}  // namespace

// --- the road of one edit -------------------------------------------------------

TEST_F(CellEntry, TypingStoresNothingLeavingStoresCalculatesMarksModifiedAndShowsThePage) {
  FakePage page(ret, "T3");
  page.Click(114);
  page.Type("1234.5");
  EXPECT_EQ(Get("T3", 114), "");
  EXPECT_FALSE(Modified());

  page.Leave();
  EXPECT_EQ(Get("T3", 114), "1234.50");
  EXPECT_EQ(Get("T3", 125), "1234.50");  // total income: the T3 was calculated
  EXPECT_TRUE(Modified());
  EXPECT_TRUE(RetData(ret)->Recalced);
  EXPECT_EQ(page.Cell(114).text, "1,234.50");
  EXPECT_EQ(page.Cell(125).text, "1,234.50");
  EXPECT_EQ(page.refreshes, 1);
  EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(CellEntry, WithoutAutoCalcTheFormIsCalculatedAndTheReturnLeftUncalculated) {
  AutoCalc = false;
  RetData(ret)->Recalced = true;
  FakePage page(ret, "T3");
  page.Click(114);
  page.Type("10");
  page.Leave();
  EXPECT_EQ(Get("T3", 125), "10.00");
  EXPECT_FALSE(RetData(ret)->Recalced);
}

TEST_F(CellEntry, AnUnchangedValueIsNeitherStoredNorCalculated) {
  Put("T3", 114, "100");
  FakePage page(ret, "T3");
  page.Click(114);
  page.Cell(114).SelectAll();
  page.Type("100");
  page.Leave();
  EXPECT_FALSE(Modified());
  EXPECT_EQ(page.refreshes, 0);
}

TEST_F(CellEntry, EnterRefusesABadDateKeepingTheFocusAndStoresTheRewrittenDate) {
  FakePage page(ret, "T3");
  page.Click(14);
  page.Type("2014-13-01");
  page.Press(kKeyEnter);
  EXPECT_EQ(prompter.shown, std::vector<std::string>{kBadDate});
  EXPECT_EQ(page.Focused(), &page.Cell(14));
  EXPECT_EQ(page.Cell(14).text, "2014-13-01");
  EXPECT_EQ(Get("T3", 14), "");

  page.Cell(14).SelectAll();
  page.Type("20140115");
  page.Press(kKeyEnter);
  EXPECT_EQ(Get("T3", 14), "2014-01-15");
  EXPECT_EQ(page.Focused(), &page.Cell(17));
  EXPECT_EQ(page.Cell(14).text, "2014-01-15");
}

TEST_F(CellEntry, LeavingARefusedTextByMouseKeepsTheFocusAndTheTextAndStoresNothing) {
  FakePage page(ret, "T3");
  page.Click(14);
  page.Type("2016-01-01");
  page.Click(17);
  EXPECT_EQ(prompter.shown, std::vector<std::string>{kBadDate});
  EXPECT_EQ(page.Focused(), &page.Cell(14));
  EXPECT_EQ(page.Cell(14).text, "2016-01-01");
  EXPECT_EQ(Get("T3", 14), "");
  EXPECT_FALSE(Modified());
  EXPECT_EQ(EditedCell(), &page.Cell(14));
}

TEST_F(CellEntry, AValueArrivingWholeIsValidatedStoredAndCalculated) {
  FakePage page(ret, "T3");
  EXPECT_TRUE(StoreCellValue(page, page.Cell(114), "75"));
  EXPECT_EQ(Get("T3", 125), "75.00");
  EXPECT_EQ(page.Cell(114).text, "75.00");
  std::string yearEnd = Get("T3", 17);
  EXPECT_FALSE(StoreCellValue(page, page.Cell(17), "2099-01-01"));
  EXPECT_EQ(Get("T3", 17), yearEnd);
  EXPECT_EQ(prompter.shown, std::vector<std::string>{kBadDate});
  EXPECT_FALSE(StoreCellAndCalc(page, page.Cell(114), ""));
  EXPECT_EQ(Get("T3", 114), "75.00");
}

// --- what each kind of cell takes ------------------------------------------------

TEST_F(CellEntry, KeysACellTakesByItsKind) {
  struct Case {
    int element;
    std::string typed;
    const char* text;
  };
  const Case cases[] = {
      {5, "\x16\x03", ""},         // the clipboard shortcuts as typed keys
      {5, "a1,2.5-x", "12.5-"},    // money: digits, "." and "-"
      {3, "\x16", ""},
      {3, "1a2-.", "12-"},         // number: digits and "-"
      {8, "12-3a4", "1234"},       // SIN: digits only
      {2, "Ab 1.-", "Ab 1.-"},     // text: anything
      {15, "7.5%", "7.5%"},        // percent: as text
  };
  FakePage page(ret, "TESTFRM");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.element) + " '" + c.typed + "'");
    page.Click(c.element);
    page.Type(c.typed);
    EXPECT_EQ(page.Cell(c.element).text, c.text);
    page.Leave();
  }
  EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(CellEntry, ACalculatedCellTakesNoKey) {
  FakePage page(ret, "TESTFRM");
  page.Click(1);
  page.Type("5");
  page.Press(kKeyBack);
  page.Press(kKeyDelete);
  EXPECT_EQ(page.Cell(1).text, "");
  // Told once while the cell is edited, not once a key; again after entering anew.
  EXPECT_EQ(prompter.shown, (std::vector<std::string>{kProtected}));
  page.Click(2);
  page.Click(1);
  page.Type("7");
  EXPECT_EQ(prompter.shown, (std::vector<std::string>{kProtected, kProtected}));
  page.Leave();
  EXPECT_FALSE(Modified());
}

TEST_F(CellEntry, ALinkedCellOpensItsFormAndTakesNoKey) {
  FakePage page(ret, "TESTFRM");
  page.linkTarget = true;
  page.Click(16);
  page.Type("5");
  EXPECT_EQ(page.linkedOpened, "kxEdit16");
  EXPECT_EQ(page.Cell(16).text, "");
  page.linkTarget = false;
  page.Type("6");
  EXPECT_EQ(page.Cell(16).text, "");
  page.Leave();
  EXPECT_FALSE(Modified());
}

TEST_F(CellEntry, ACheckBoxTicksAndClearsByKeyAndIsStoredAtOnce) {
  struct Case {
    const char* before;
    char key;
    const char* after;
  };
  const Case cases[] = {{"", 'X', "X"}, {"X", 'x', ""}, {"", 'y', "X"}, {"X", 'N', ""},
                        {"", ' ', "X"}, {"X", 'Q', "X"}, {"", 'n', ""},  {"", 'Q', ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("'") + c.before + "' + '" + c.key + "'");
    Put("TESTFRM", 13, c.before);
    RetData(ret)->Modified = false;
    FakePage page(ret, "TESTFRM");
    page.Click(13);
    page.Type(std::string(1, c.key));
    EXPECT_EQ(Get("TESTFRM", 13), c.after);
    EXPECT_EQ(page.Cell(13).text, c.after);
    EXPECT_EQ(Modified(), std::string(c.before) != c.after);
    EXPECT_NE(page.Focused(), &page.Cell(13));  // on to the next cell
  }
}

TEST_F(CellEntry, TickingOneBoxOfARadioGroupBlanksTheOthers) {
  WriteList("RadioGrp.d", {"TESTFRM   19,20"});
  Put("TESTFRM", 20, "X");
  FakePage page(ret, "TESTFRM");
  page.Click(19);
  page.Type("x");
  EXPECT_EQ(Get("TESTFRM", 19), "X");
  EXPECT_EQ(Get("TESTFRM", 20), "");
  EXPECT_EQ(page.Cell(20).text, "");
}

TEST_F(CellEntry, AYesNoCellTakesYOrNInCapitals) {
  FakePage page(ret, "TESTFRM");
  page.Click(14);
  page.Type("y");
  EXPECT_EQ(Get("TESTFRM", 14), "Y");
  EXPECT_NE(page.Focused(), &page.Cell(14));
  page.Click(14);
  page.Type("n");
  EXPECT_EQ(Get("TESTFRM", 14), "N");
  page.Click(14);
  page.Type("q");
  EXPECT_EQ(Get("TESTFRM", 14), "N");
}

TEST_F(CellEntry, PredictiveTypingCompletesFromItsList) {
  WriteList("Predict.d", {"TESTFRM   002 002 000 NAMES.D"});
  WriteList("NAMES.D", {"SMITH", "SMALL"});
  FakePage page(ret, "TESTFRM");
  page.Click(2);
  page.Type("S");
  EXPECT_EQ(page.Cell(2).text, "SMITH");
  page.Type("MA");
  EXPECT_EQ(page.Cell(2).text, "SMALL");
  EXPECT_EQ(page.Cell(2).caret, 3);
  page.Type("x");
  EXPECT_EQ(page.Cell(2).text, "SMAx");
  page.Leave();
  EXPECT_EQ(Get("TESTFRM", 2), "SMAx");
}

TEST_F(CellEntry, APickListCellCompletesOrPicksAndClosingTheListStoresNothing) {
  WriteList("PopList.d", {"TESTFRM   012 012 000 PROV.D"});
  WriteList("PROV.D", {"ONTARIO", "QUEBEC"});
  Put("TESTFRM", 12, "ALBERTA");
  FakePage page(ret, "TESTFRM");

  page.Click(12);
  page.Type("Z");  // no match: the list opens and is closed without a choice
  EXPECT_EQ(prompter.shown, std::vector<std::string>{"Pick kxEdit12"});
  EXPECT_EQ(page.Cell(12).text, "ALBERTA");
  page.Leave();
  EXPECT_EQ(Get("TESTFRM", 12), "ALBERTA");
  EXPECT_FALSE(Modified());

  prompter.inputs = {"QUEBEC"};
  page.Click(12);
  page.Type("Z");
  EXPECT_EQ(page.pickTyped, "Z") << "the key that found nothing starts the list's search";
  EXPECT_EQ(Get("TESTFRM", 12), "QUEBEC");
  EXPECT_NE(page.Focused(), &page.Cell(12));

  page.Click(12);
  page.Type("o");
  EXPECT_EQ(page.Cell(12).text, "ONTARIO");
  page.Leave();
  EXPECT_EQ(Get("TESTFRM", 12), "ONTARIO");

  page.Click(12);
  page.Press(kKeyDelete);
  EXPECT_EQ(page.Cell(12).text, "");
  page.Leave();
  EXPECT_EQ(Get("TESTFRM", 12), "");
}

TEST_F(CellEntry, APopupCellWithoutAListNameOpensThePickList) {
  Put("TESTFRM", 12, "ALBERTA");
  FakePage page(ret, "TESTFRM");
  page.Click(12);
  page.Type("Z");
  EXPECT_EQ(prompter.shown, std::vector<std::string>{"Pick kxEdit12"});
  EXPECT_EQ(page.pickTyped, "Z") << "the key that opens the list is the first key of its search";
  EXPECT_EQ(Get("TESTFRM", 12), "ALBERTA");
  prompter.inputs = {"MANITOBA"};
  page.Type("Z");
  EXPECT_EQ(Get("TESTFRM", 12), "MANITOBA");
}

TEST_F(CellEntry, NaicsCells) {
  struct Case {
    const char* key;
    int element;
    bool naics;
  };
  const Case cases[] = {{"T2125#1", 12, true},  {"T2125", 13, false}, {"T2032_1", 15, true},
                        {"T2032_2", 15, false}, {"T2121", 11, true},  {"T2042#3", 17, true},
                        {"NISAA_1", 34, true},  {"T1273_1", 34, true}, {"T5011", 2, true},
                        {"T5011", 3, false}, {"T5013FIN", 2, true}, {"T5013FIN", 3, false}};
  for (const Case& c : cases) EXPECT_EQ(IsNaicsCell(c.key, c.element), c.naics) << c.key << " " << c.element;
}

// An industry cell of each shipped form keeps a six-digit code of the
// outline, typed or picked: digits go into the cell, any other key opens the
// picker, and leaving checks the code against the program's NAICS.D.
TEST_F(CellEntry, AnIndustryCellKeepsACodeOfTheOutlineTypedOrPickedAndRefusesAnyOther) {
  WriteBytes(lists.File("NAICS.D"), ReadBytes(StagedProgram() + "/NAICS.D"));
  const std::pair<const char*, int> cells[] = {{"T2125#1", 12}, {"T2121#1", 11}, {"T2042#1", 17}, {"T5011", 2},
                                               {"T5013FIN", 2}};
  const std::string notInOutline = " is not an industry code of the NAICS Canada 2012 outline (NAICS.D): type one of "
                                   "its six-digit codes, or double-click the cell to choose one";
  for (const auto& [key, element] : cells) {
    SCOPED_TRACE(key);
    FakePage page(ret, key);
    page.Click(element);
    page.Type("541110");
    EXPECT_EQ(page.Cell(element).text, "541110") << "digits are typed, not a key that opens the picker";
    page.Leave();
    EXPECT_EQ(Get(key, element), "541110");
    EXPECT_TRUE(prompter.shown.empty());

    // Codes the outline does not give back: a 2017 code, a heading, a partial code.
    for (const char* typed : {"211110", "54111", "5411", "1111100"}) {
      prompter.shown.clear();
      page.Click(element);
      page.Cell(element).SelectAll();
      page.Type(typed);
      page.Leave();
      EXPECT_EQ(prompter.shown, std::vector<std::string>{typed + notInOutline}) << typed;
      EXPECT_EQ(page.Focused(), &page.Cell(element)) << typed << ": the cell keeps the focus";
      EXPECT_EQ(Get(key, element), "541110") << typed;
      page.Cell(element).SetText("541110");
      page.Leave();
    }

    // A letter opens the picker; its code is kept. Emptied, the cell keeps nothing.
    prompter.shown.clear();
    page.industryCode = "441110";
    page.Click(element);
    page.Type("r");
    EXPECT_EQ(Get(key, element), "441110");
    page.Click(element);
    page.Cell(element).SetText("");
    page.Leave();
    EXPECT_EQ(Get(key, element), "");
    EXPECT_TRUE(prompter.shown.empty());
  }

  // Without the outline no code can be checked, so none is kept.
  std::filesystem::remove(lists.File("NAICS.D"));
  FakePage page(ret, "T2125#1");
  page.Click(12);
  page.Type("541110");
  page.Leave();
  EXPECT_EQ(prompter.shown, std::vector<std::string>{"The industry-code outline NAICS.D is missing from the program "
                                                     "folder: no industry code can be kept"});
  EXPECT_EQ(Get("T2125#1", 12), "");
}

// --- a locked return -------------------------------------------------------------

TEST_F(CellEntry, ALockedReturnTakesNoValueByAnyPathAndIsNotMarkedModified) {
  WriteList("PopList.d", {"TESTFRM   012 012 000 PROV.D"});
  WriteList("PROV.D", {"ONTARIO"});
  Put("T3", 114, "100");
  Put("TESTFRM", 12, "ALBERTA");
  Put("TESTFRM", 10003, "5");
  LockReturn(ret);
  prompter.inputs = {"QUEBEC", "QUEBEC"};
  {
    FakePage page(ret, "T3");
    page.Click(114);
    page.Type("5");
    page.Press(kKeyBack);
    page.Press(kKeyDelete);
    page.Paste("999");
    EXPECT_EQ(page.Cell(114).text, "100");
    // Whatever reaches the cell, the return keeps its value.
    page.Cell(114).SetText("777");
    CellChanged = true;
    page.Leave();
    EXPECT_EQ(page.Cell(114).text, "100.00");
  }
  FakePage form(ret, "TESTFRM");
  form.Click(12);
  form.Type("Z");
  form.Click(13);
  form.Type("X");
  EXPECT_FALSE(StoreCellValue(form, form.Cell(2), "typed"));
  EXPECT_FALSE(ClearTableRow(ret, "TESTFRM", 10003, form.model));
  form.Leave();

  EXPECT_EQ(Get("T3", 114), "100");
  EXPECT_EQ(Get("TESTFRM", 12), "ALBERTA");
  EXPECT_EQ(Get("TESTFRM", 13), "");
  EXPECT_EQ(Get("TESTFRM", 2), "");
  EXPECT_EQ(Get("TESTFRM", 10003), "5");
  EXPECT_FALSE(Modified());
  EXPECT_EQ(prompter.inputs.size(), 2u);  // no pick list was opened
  EXPECT_EQ(prompter.shown, (std::vector<std::string>{kLocked, kLocked, kLockedDelete, kLocked, kLocked, kLocked,
                                                      kLocked}));
}

// --- the cell stores where it was typed ---------------------------------------------

TEST_F(CellEntry, ACellStoresIntoItsOwnReturnWhateverReturnIsCurrentWhenItIsLeft) {
  int other = OpenAnotherReturn();
  FakePage mine(ret, "T3");
  mine.Click(114);
  mine.Type("250");
  CurrentRetNo = other;  // the other return's window became the active one
  FakePage theirs(other, "T3");
  mine.Leave();
  EXPECT_EQ(Get(ret, "T3", 114), "250.00");
  EXPECT_EQ(Get(other, "T3", 114), "");
  EXPECT_FALSE(RetData(other)->Modified);
}

TEST_F(CellEntry, ACellStoresIntoItsWholeFormKeyNeverAKeyCutToTenCharacters) {
  int tenth = AddCopy("T3INCOME", 10);
  ASSERT_GT(tenth, 0);
  ASSERT_GT(GetFormNo("T3INCOME#1"), 0);
  FakePage page(ret, "T3INCOME#10");
  prompter.inputs = {"4", "2"};
  page.Click(5);
  page.Type("x");
  EXPECT_EQ(prompter.shown, (std::vector<std::string>{"Pick kxEdit5", "Acceptable values: 1,2,3"}));
  EXPECT_EQ(page.Focused(), &page.Cell(5));
  page.Cell(5).SelectAll();
  page.Type("x");
  EXPECT_EQ(Get("T3INCOME#10", 5), "2");
  EXPECT_EQ(Get("T3INCOME#1", 5), "");
}

// --- commands, closing pages --------------------------------------------------------

TEST_F(CellEntry, ACommandActsOnlyAfterTheTypedTextReachedTheReturn) {
  FakePage page(ret, "T3");
  page.Click(114);
  page.Type("250");
  KeyAction save = page.Press(kKeyF3);
  EXPECT_EQ(save.Command, FormCommand::SaveAs);
  EXPECT_EQ(Get("T3", 114), "250.00");
  EXPECT_EQ(Get("T3", 125), "250.00");
  EXPECT_EQ(page.Focused(), &page.Cell(114));
  EXPECT_EQ(page.Cell(114).text, "250.00");  // still in entry form: typing on stays sound

  page.Click(17);
  page.Type("2099-01-01");
  EXPECT_EQ(page.Press(kKeyF7).Command, FormCommand::None);
  EXPECT_FALSE(CommitFocusedCell());
  EXPECT_EQ(page.Focused(), &page.Cell(17));
  EXPECT_EQ(prompter.shown, (std::vector<std::string>{kBadDate, kBadDate}));
  // Esc on the refused text puts back the stored value and does nothing else.
  EXPECT_EQ(page.Press(kKeyEscape).Command, FormCommand::None);
  EXPECT_EQ(page.Cell(17).text, Get("T3", 17));
  EXPECT_EQ(prompter.shown.size(), 2u);
  EXPECT_TRUE(CommitFocusedCell());
  // A refused text changed since is committed by Esc as any command does.
  page.Type("2014-06-30");
  EXPECT_EQ(page.Press(kKeyEscape).Command, FormCommand::CloseFormAndGoBack);
  EXPECT_EQ(Get("T3", 17), "2014-06-30");
}

TEST_F(CellEntry, NothingTypedIsLostWhenThePageCloses) {
  {
    FakePage page(ret, "T3");
    page.Click(114);
    page.Type("42");
    page.Close();
  }
  EXPECT_EQ(Get("T3", 114), "42.00");
  EXPECT_EQ(EditedCell(), nullptr);
}

// --- the key table --------------------------------------------------------------------

TEST_F(CellEntry, FunctionAndShortcutKeys) {
  struct Case {
    int key;
    KeyMods mods;
    FormCommand command;
    const char* form;
  };
  const KeyMods none, ctrl{false, true, false}, alt{false, false, true}, ctrlShift{true, true, false},
      ctrlAlt{false, true, true};
  const Case cases[] = {
      {kKeyF3, none, FormCommand::SaveAs, ""},
      {kKeyF4, none, FormCommand::None, ""},
      {kKeyF5, none, FormCommand::ToggleAuditPanel, ""},
      {kKeyF7, none, FormCommand::PreviousForm, ""},
      {kKeyF8, none, FormCommand::SwapReturnsButton, ""},
      {'1', ctrl, FormCommand::OpenForm, "S1"},
      {'7', ctrl, FormCommand::OpenForm, "S7"},
      {'8', ctrl, FormCommand::OpenForm, "S8#1"},
      {'9', ctrl, FormCommand::OpenForm, "S9"},
      {'Y', ctrl, FormCommand::None, ""},
      {'S', alt, FormCommand::SwapReturns, ""},
      {'X', alt, FormCommand::CloseReturn, ""},
      {'1', ctrlShift, FormCommand::None, ""},
      {'Y', ctrlAlt, FormCommand::None, ""},
      {'S', ctrl, FormCommand::None, ""},
      {'1', none, FormCommand::None, ""},
  };
  for (const Case& c : cases) {
    KeyAction action = Keys(c.key, c.mods);
    EXPECT_EQ(action.Command, c.command) << c.key;
    EXPECT_EQ(action.FormKey, c.form) << c.key;
    EXPECT_EQ(action.Dropped, c.command != FormCommand::None) << c.key;
  }
}

TEST_F(CellEntry, PageKeysScrollThenTurnToTheNextOrPreviousCopy) {
  FakePage page(ret, "T3");
  page.viewHeight = 1000;
  page.scrollRange = 3000;
  page.Click(114);
  page.Type("5");
  KeyAction down = page.Press(kKeyPageDown);
  EXPECT_EQ(page.scrollPos, 1000);
  EXPECT_EQ(down.Command, FormCommand::None);
  EXPECT_EQ(Get("T3", 114), "5.00");  // stored before the move

  page.scrollPos = 1999;
  EXPECT_EQ(page.Press(kKeyPageDown).Command, FormCommand::NextInstanceAtEnd);
  EXPECT_EQ(page.Press(kKeyPageDown).FormKey, "T3");
  page.scrollPos = 1500;
  page.Press(kKeyPageUp);
  EXPECT_EQ(page.scrollPos, 500);
  page.scrollPos = 0;
  EXPECT_EQ(page.Press(kKeyPageUp).Command, FormCommand::PrevInstanceAtTop);
  EXPECT_EQ(page.Press(kKeyPageDown, {false, true, false}).Command, FormCommand::NextOpenForm);
  EXPECT_EQ(page.Press(kKeyPageUp, {false, true, false}).Command, FormCommand::PrevOpenForm);
  EXPECT_EQ(page.scrollPos, 0);
  EXPECT_EQ(page.Press(kKeyEscape).Command, FormCommand::CloseFormAndGoBack);
}

TEST_F(CellEntry, ArrowsAndEnterMoveTheFocusAfterStoring) {
  FakePage page(ret, "T3");
  EXPECT_EQ(FormKeyDown(page, nullptr, kKeyDown, {}).Command, FormCommand::FocusNextControl);
  EXPECT_EQ(FormKeyDown(page, nullptr, kKeyEnter, {true, false, false}).Command, FormCommand::FocusPrevControl);

  page.Click(14);
  page.Press(kKeyDown);
  EXPECT_EQ(page.Focused(), &page.Cell(17));
  page.Press(kKeyUp);
  EXPECT_EQ(page.Focused(), &page.Cell(14));
  page.Press(kKeyEnter);
  EXPECT_EQ(page.Focused(), &page.Cell(17));
  page.Press(kKeyEnter, {true, false, false});
  EXPECT_EQ(page.Focused(), &page.Cell(14));
  page.Type("1");
  page.Press(kKeyDown);
  EXPECT_EQ(page.Focused(), &page.Cell(14));  // "1" is no date
  EXPECT_EQ(prompter.shown, std::vector<std::string>{kBadDate});
}

// --- what the preparer met on screen ---------------------------------------------------

TEST_F(CellEntry, APeriodMayNotEndBeforeItStarts) {
  const char* const kReversed = "The period ends before it starts";
  FakePage page(ret, "T3");
  struct Step {
    int element;
    const char* typed;
    const char* stored14;  // after Enter
    const char* stored17;
    const char* message;   // empty when accepted
  };
  const Step steps[] = {
      {14, "2014-06-01", "2014-06-01", "", ""},
      {17, "2014-05-31", "2014-06-01", "", kReversed},
      {17, "2014-06-01", "2014-06-01", "2014-06-01", ""},  // a one-day period
      {14, "20140602", "2014-06-01", "2014-06-01", kReversed},
      {14, "2014-03-01", "2014-03-01", "2014-06-01", ""},
      {17, "2014-13-01", "2014-03-01", "2014-06-01", kBadDate},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(std::to_string(s.element) + " " + s.typed);
    prompter.shown.clear();
    page.Click(s.element);
    page.Cell(s.element).SelectAll();
    page.Type(s.typed);
    page.Press(kKeyEnter);
    EXPECT_EQ(Get("T3", 14), s.stored14);
    EXPECT_EQ(Get("T3", 17), s.stored17);
    EXPECT_EQ(prompter.shown, *s.message ? std::vector<std::string>{s.message} : std::vector<std::string>{});
    if (*s.message) {
      EXPECT_EQ(page.Focused(), &page.Cell(s.element));
      page.Press(kKeyEscape);  // puts the stored value back
    }
  }
}

TEST_F(CellEntry, CtrlASelectsTheWholeAmountSoTypingReplacesIt) {
  Put("T3", 114, "1111");
  FakePage page(ret, "T3");
  page.Click(114);
  page.Cell(114).SetCaretPos(0);  // a click placed the caret
  page.Type("\x01" "4000");
  page.Leave();
  EXPECT_EQ(Get("T3", 114), "4000.00");
  EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(CellEntry, AnUpperCaseCellStoresAccentedCapitals) {
  FakePage page(ret, "TESTFRM");
  page.Cell(2).upper = true;
  page.Click(2);
  page.Type("b\xe9langer \xff\xf7");
  page.Leave();
  EXPECT_EQ(Get("TESTFRM", 2), "B\xc9LANGER \x9f\xf7");
}
