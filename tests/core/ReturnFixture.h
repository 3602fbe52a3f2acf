// A data folder with its client table, a program folder, and a catalogue
// whose forms are present when any of their elements is filled: what the
// return-file and client-table tests save into and read back from.
#pragma once

#include <string>
#include <vector>

#include "core/ClientTable.h"
#include "core/Hooks.h"
#include "core/Options.h"
#include "core/Overrides.h"
#include "core/ReturnFile.h"
#include "platform/DbfTable.h"
#include "platform/FileSys.h"
#include "support/ModelFixture.h"
#include "support/TempDir.h"

// STATUS 1, INVOICE 2, USEDFRM 4, T3 20, T3SUM 21, T3SUPL#1 30, T3SUPL#2 31.
inline std::vector<FormCatEntry> ReturnCatalog() {
  auto row = [](int formNo, const std::string& name, const std::string& inst, const std::string& rule) {
    FormCatEntry e = CatalogRow(formNo, name, inst);
    e.DataIndic = rule;
    e.FormFields = 999;
    return e;
  };
  return {row(1, "STATUS", "", "R"), row(2, "INVOICE", "", "R"), row(4, "USEDFRM", "", "L"),
          row(20, "T3", "", "R"),    row(21, "T3SUM", "", ""),   row(30, "T3SUPL", "#1", "R"),
          row(31, "T3SUPL", "#2", "R")};
}

class ReturnFixture : public ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    ResetModel(ReturnCatalog());
    savedProgramDir_ = ProgramDir;
    savedLoginId_ = LoginId;
    ProgramDir = program.Path();
    LoginId = "ANNA";
    ASSERT_TRUE(CopyClientTable(ProgramDir, data.Path()));
  }
  void TearDown() override {
    WriteReturnFileBytes = ReplaceFileAtomically;
    ProgramDir = savedProgramDir_;
    LoginId = savedLoginId_;
    CurrentRetNo = 0;
    ModelTest::TearDown();
  }

  int NewReturn() {
    int ret = OpenReturnSlot();
    EXPECT_GT(ret, 0);
    return ret;
  }
  static void Put(int ret, const std::string& key, int element, const std::string& value) {
    StoreElmFNo(ret, GetFormNo(key), element, value);
  }
  static std::string Get(int ret, const std::string& key, int element) {
    return element > 9999 ? FetchExtElmByKey(ret, key, element) : Fetch(ret, key, element);
  }

  // Number of live rows of the folder's client table.
  static std::size_t RowCount(const std::string& folder) { return DbfTable::Open(folder, "CLIENTS.DBF").LiveCount(); }
  // The row of the file name (any case), positioned; false when none.
  static bool FindRow(DbfTable& table, const std::string& file) {
    table.SetOrder("FILE_NAME");
    return table.FindKey(file);
  }

  TempDir program;
  TempDir data;

 private:
  std::string savedProgramDir_;
  std::string savedLoginId_;
};
