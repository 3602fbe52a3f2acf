#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/ClientList.h"
#include "core/ReturnFixture.h"

namespace {

namespace fs = std::filesystem;

class ClientListTest : public ReturnFixture {
 protected:
  void Save(const std::string& file, const std::string& name, const std::string& status = "00") {
    int ret = NewReturn();
    Put(ret, "T3", 1, name);
    Put(ret, "STATUS", 4, status);
    Put(ret, "STATUS", 6, "2014-11-02");
    ASSERT_EQ(SaveReturnFile(ret, data.Path(), file, true, false), 0);
    ReleaseReturnSlot(ret);
  }
  std::vector<std::string> Names(const ClientList& list) const {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < list.RowCount(); ++i) names.push_back(list.Value(i, "CORP_NAME"));
    return names;
  }
};

TEST(StatusDescription, NamesTheStatusOfTheCodesNumber) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"00", "W.I.P."}, {"03", "Printed"}, {"7", "Re-assessed"}, {"", "W.I.P."},
      {"x", "W.I.P."},  {"08", ""},        {"-1", ""},           {" 06", "Finished"}};
  for (const auto& [code, name] : cases) EXPECT_EQ(StatusDescription(code), name) << "\"" << code << "\"";
}

TEST_F(ClientListTest, RowsComeInNameOrderWithoutRegardToCase) {
  Save("b.t14", "smith trust");
  Save("a.t14", "Adams Estate", "03");
  Save("c.t14", "SMALL Holdings");
  Save("d.t14", "Zeta Fund");
  ClientList list;
  list.Open(data.Path());
  EXPECT_EQ(Names(list), (std::vector<std::string>{"Adams Estate", "SMALL Holdings", "smith trust", "Zeta Fund"}));
  EXPECT_EQ(list.Value(0, "FILE_NAME"), "A.T14");
  EXPECT_EQ(list.Value(0, "PRP_STATUS"), "03");
  EXPECT_EQ(list.Value(0, kStatusDescrColumn), "Printed");
  EXPECT_EQ(list.Value(0, "CREATED_DT"), "2014-11-02");  // dates as the program writes them
  EXPECT_EQ(list.Value(0, "NO_SUCH"), "");

  struct Case {
    std::string typed;
    std::size_t row;
  };
  const std::vector<Case> search = {{"SM", 1}, {"sm", 1}, {"SMI", 2}, {"", 0}, {"B", 1}, {"ZZ", 4}, {"ZETA", 3}};
  for (const Case& c : search) EXPECT_EQ(list.FindNearest(c.typed), c.row) << c.typed;
}

TEST_F(ClientListTest, AnUnreadableTableLeavesTheListAsItWas) {
  Save("a.t14", "Adams Estate");
  ClientList list;
  list.Open(data.Path());
  TempDir empty;
  EXPECT_THROW(list.Open(empty.Path()), DbfError);
  EXPECT_EQ(list.Folder(), data.Path());
  EXPECT_EQ(list.RowCount(), 1u);
}

TEST_F(ClientListTest, AnEditGoesToItsRowAndKeepsOtherPreparersRows) {
  Save("a.t14", "Adams Estate");
  Save("b.t14", "Brown Trust");
  ClientList list;
  list.Open(data.Path());
  Save("c.t14", "Clark Trust");  // another preparer saves after the book was opened

  ASSERT_TRUE(list.PostEdit(1, "NOTES", "Call in May"));
  ASSERT_TRUE(list.PostEdit(1, "PRP_STATUS", "06"));
  EXPECT_EQ(list.Value(1, "NOTES"), "Call in May");
  EXPECT_EQ(list.Value(1, kStatusDescrColumn), "Finished");
  ASSERT_TRUE(list.PostEdit(1, "PROVINCE", "ONT"));
  EXPECT_EQ(list.Value(1, "PROVINCE"), "ON");  // as the table holds it

  DbfTable table = DbfTable::Open(data.Path(), "CLIENTS.DBF");
  EXPECT_EQ(table.LiveCount(), 3u);
  ASSERT_TRUE(FindRow(table, "B.T14"));
  EXPECT_EQ(table.GetString("Notes"), "Call in May");
  EXPECT_EQ(table.GetString("PRP_Status"), "06");
  ASSERT_TRUE(FindRow(table, "A.T14"));
  EXPECT_EQ(table.GetString("Notes"), "");

  // A date the field cannot hold changes nothing; neither does the calculated column.
  EXPECT_THROW(list.PostEdit(1, "CREATED_DT", "not a date"), DbfError);
  EXPECT_EQ(list.Value(1, "CREATED_DT"), "2014-11-02");
  EXPECT_FALSE(list.PostEdit(1, kStatusDescrColumn, "Printed"));

  // A row another preparer deleted is not brought back.
  ASSERT_TRUE(DeleteReturn(data.Path(), "a.t14"));
  EXPECT_FALSE(list.PostEdit(0, "NOTES", "lost"));
  EXPECT_EQ(RowCount(data.Path()), 2u);
}

TEST_F(ClientListTest, DeletingARowTakesItsFileEvenWhenTheFileIsAlreadyGone) {
  Save("a.t14", "Adams Estate");
  Save("b.t14", "Brown Trust");
  ClientList list;
  list.Open(data.Path());
  fs::remove(data.File("a.t14"));
  EXPECT_TRUE(list.DeleteRow(0));
  EXPECT_TRUE(list.DeleteRow(0));
  EXPECT_EQ(list.RowCount(), 0u);
  EXPECT_EQ(RowCount(data.Path()), 0u);
  EXPECT_FALSE(FileExists(data.File("b.t14")));
  EXPECT_FALSE(list.DeleteRow(0));
}

}  // namespace
