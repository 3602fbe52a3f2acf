// A return of the shipped program folder (its catalogue, cell types and list
// files, as the build staged them) with the calculation engine installed: what
// the calculation tests fill, recalculate and read back.
#pragma once

#include <string>

#include "calc/CalcHooks.h"
#include "calc/Ucalc.h"
#include "calc/Ucalc_Orders.h"
#include "core/Common.h"
#include "core/Udeclare.h"
#include "support/ModelFixture.h"

// The shipped catalogue; loaded once per test program with the cell types and
// lists, and put back whole before every test (calculations add copies).
const std::vector<FormCatEntry>& ShippedCatalog();

class CalcTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Element of the form with that key in the test's return (ret unless given).
  void Put(const std::string& key, int element, const std::string& value) { Put(ret, key, element, value); }
  static void Put(int r, const std::string& key, int element, const std::string& value);
  std::string Get(const std::string& key, int element) const { return Get(ret, key, element); }
  static std::string Get(int r, const std::string& key, int element);
  double Value(const std::string& key, int element) const { return StrToReal(Get(key, element)); }
  // A second open return, for tests that calculate two returns in turn.
  int OpenAnotherReturn();
  // Adds copy "#n" of a copied form to the catalogue and gives its number.
  static int AddCopy(const std::string& name, int copy);

  int ret = 0;
  FakePrompter prompter;
};
