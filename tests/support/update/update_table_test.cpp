#include "support/update/update_table.h"

#include <gtest/gtest.h>

#include "support/error.h"

namespace vantrel {
namespace {

UpdateRecord Record(std::optional<int> id, std::string sort_key, std::string name = "") {
  UpdateRecord record;
  record.fID = id;
  record.fFVersion = std::move(sort_key);
  record.fName = std::move(name);
  return record;
}

// The record numbers in the table's order, walking it with the cursor.
std::vector<int> Walk(UpdateTable& table) {
  std::vector<int> numbers;
  for (table.First(); !table.Eof(); table.Next()) numbers.push_back(table.Current().RecID);
  return numbers;
}

TEST(UpdateTable, KeepsRecordsInSortOrderWithEqualKeysInAppendOrder) {
  UpdateTable table;
  table.Open();
  EXPECT_EQ(table.Append(Record(30, "0002")).RecID, 1);
  EXPECT_EQ(table.Append(Record(10, "0003")).RecID, 2);
  EXPECT_EQ(table.Current().RecID, 2);  // appending moves to the new record
  table.Append(Record(std::nullopt, "0001"));  // no identifier: before every number
  table.Append(Record(30, "0001"));
  table.Append(Record(10, "0002"));
  EXPECT_EQ(table.Count(), 5U);
  EXPECT_EQ(Walk(table), std::vector<int>({3, 2, 5, 1, 4}));

  table.SetSortField(UpdateSortField::fFVersion);
  EXPECT_EQ(table.Current().RecID, 3);  // on the first record of the new order
  EXPECT_EQ(Walk(table), std::vector<int>({3, 4, 1, 5, 2}));
  // Ties keep the append order even after sorting by the other field and back.
  table.SetSortField(UpdateSortField::fID);
  table.SetSortField(UpdateSortField::fFVersion);
  EXPECT_EQ(Walk(table), std::vector<int>({3, 4, 1, 5, 2}));
  table.Append(Record(1, "0002"));
  EXPECT_EQ(Walk(table), std::vector<int>({3, 4, 1, 5, 6, 2}));
}

TEST(UpdateTable, CutsTextsToTheirFieldLengths) {
  UpdateTable table;
  table.Open();
  UpdateRecord record;
  record.fName = std::string(101, 'n');
  record.fVersion = std::string(21, 'v');
  record.fURL = std::string(150, 'u') + "tail";
  record.fChanges = std::string(5000, 'c');
  record.fFVersion = std::string(26, 'f');
  const UpdateRecord& stored = table.Append(record);
  EXPECT_EQ(stored.fName, std::string(100, 'n'));
  EXPECT_EQ(stored.fVersion, std::string(20, 'v'));
  EXPECT_EQ(stored.fURL, std::string(150, 'u'));
  EXPECT_EQ(stored.fChanges, std::string(4096, 'c'));
  EXPECT_EQ(stored.fFVersion, std::string(25, 'f'));
  // Texts within their lengths stay as they are.
  EXPECT_EQ(table.Append(Record(1, "k", std::string(100, 'x'))).fName, std::string(100, 'x'));
}

TEST(UpdateTable, CursorAndDeletion) {
  UpdateTable table;
  table.Open();
  table.First();
  EXPECT_TRUE(table.Eof());
  EXPECT_THROW(table.Current(), VantrelError);
  EXPECT_THROW(table.Delete(), VantrelError);
  for (int id : {1, 2, 3}) table.Append(Record(id, ""));
  table.First();
  table.Next();
  table.Next();
  EXPECT_FALSE(table.Eof());
  table.Next();  // past the last one: Eof, still on the last record
  EXPECT_TRUE(table.Eof());
  EXPECT_EQ(table.Current().RecID, 3);

  table.First();
  table.Delete();  // on to the record that followed
  EXPECT_EQ(table.Current().RecID, 2);
  table.Next();
  table.Delete();  // the last one: back to the new last
  EXPECT_EQ(table.Current().RecID, 2);
  EXPECT_EQ(table.Count(), 1U);
  table.Delete();
  EXPECT_TRUE(table.Eof());
  EXPECT_EQ(table.Count(), 0U);
}

TEST(UpdateTable, ClosedTableHoldsNothingAndRefusesUse) {
  UpdateTable table;
  EXPECT_FALSE(table.Active());
  EXPECT_THROW(table.Count(), VantrelError);
  EXPECT_THROW(table.Append(UpdateRecord{}), VantrelError);
  EXPECT_THROW(table.First(), VantrelError);
  table.Open();
  table.Append(UpdateRecord{});
  table.Append(UpdateRecord{});
  table.Open();  // already open: nothing changes
  EXPECT_EQ(table.Count(), 2U);
  table.Close();
  table.Open();  // records gone, numbers from 1 again
  EXPECT_EQ(table.Count(), 0U);
  EXPECT_EQ(table.Append(UpdateRecord{}).RecID, 1);
}

TEST(ClearMemData, LeavesTheTableOpenAndEmpty) {
  for (const bool detach : {false, true}) {
    UpdateTable closed;
    ClearMemData(closed, detach);
    EXPECT_TRUE(closed.Active());
    EXPECT_EQ(closed.Count(), 0U);
    EXPECT_TRUE(closed.Eof());

    UpdateTable filled;
    filled.Open();
    for (int id : {3, 1, 2}) filled.Append(Record(id, ""));
    filled.Next();  // standing anywhere
    ClearMemData(filled, detach);
    EXPECT_TRUE(filled.Active());
    EXPECT_EQ(filled.Count(), 0U);
    EXPECT_TRUE(filled.Eof());
    // Record numbers keep counting while the table stays open.
    EXPECT_EQ(filled.Append(UpdateRecord{}).RecID, 4);
  }
}

}  // namespace
}  // namespace vantrel
