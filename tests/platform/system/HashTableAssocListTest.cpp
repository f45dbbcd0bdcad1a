// The association table from keys to lists: key presence, the duplicate switch, removal by the
// last key and independent copies.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HashTableAssocList.h"

namespace {
// Keys and values are addresses of this array.
int slots[8];
void* P(int i) { return &slots[i]; }

std::string Keys(const HashTableAssocList& table) {
  std::string text;
  for (int i = 0; i < table.Size(); ++i)
    text += std::to_string(static_cast<int*>(table.Get(i)) - slots);
  return text;
}

struct AddRow {
  const char* name;
  int duplicates;
  std::vector<std::pair<int, int>> adds;  // (key, value), -1 for null
  std::vector<int> answers;
  int listSizeOfKey0;
};

void PrintTo(const AddRow& row, std::ostream* os) { *os << row.name; }

class HashTableAssocListAddTest : public ::testing::TestWithParam<AddRow> {};

TEST_P(HashTableAssocListAddTest, AddAssoc_AnswersWhetherTheTableChanged) {
  const AddRow& row = GetParam();
  HashTableAssocList table;
  table.SetDuplicataAutorized(row.duplicates);
  std::vector<int> answers;
  for (auto [key, value] : row.adds)
    answers.push_back(table.AddAssoc(key < 0 ? nullptr : P(key), value < 0 ? nullptr : P(value)));
  EXPECT_EQ(answers, row.answers);
  EXPECT_EQ(table.GetNbAssoc(P(0)), row.listSizeOfKey0);
}

INSTANTIATE_TEST_SUITE_P(
    HashTableAssocList, HashTableAssocListAddTest,
    ::testing::Values(AddRow{"KeyOnlyThenValue", 0, {{0, -1}, {0, -1}, {0, 1}}, {1, 0, 1}, 1},
                      AddRow{"DuplicateRefused", 0, {{0, 1}, {0, 1}, {0, 2}}, {1, 0, 1}, 2},
                      AddRow{"DuplicateAuthorized", 1, {{0, 1}, {0, 1}}, {1, 1}, 2},
                      AddRow{"NullKeyRefused", 0, {{-1, 1}}, {0}, 0},
                      AddRow{"KeyMayListItself", 0, {{0, 0}}, {1}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HashTableAssocList, LocateAssoc_ListFromOneOrNullWhenAbsent) {
  HashTableAssocList table(2);
  table.AddAssoc(P(0), P(3));
  table.AddAssoc(P(0), P(4));
  table.AddAssoc(P(1), nullptr);
  const KyrListPtrOrxVoid* list = table.LocateAssoc(P(0));
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->Size(), 2);
  EXPECT_EQ((*list)[1], P(3));
  EXPECT_EQ((*list)[2], P(4));
  ASSERT_NE(table.LocateAssoc(P(1)), nullptr);
  EXPECT_EQ(table.LocateAssoc(P(1))->Size(), 0);
  EXPECT_EQ(table.GetAllAssocElems(P(0)), list);
  EXPECT_EQ(table.LocateAssoc(P(2)), nullptr);
  EXPECT_EQ(table.GetNbAssoc(P(2)), 0);
  EXPECT_EQ(table.IsInside(P(1)), 1);
  EXPECT_EQ(table.IsInside(nullptr), 0);
}

TEST(HashTableAssocList, Remove_PutsTheLastKeyInTheFreedPosition) {
  HashTableAssocList table;
  for (int i = 0; i < 5; ++i) table.AddAssoc(P(i), P(7));
  EXPECT_EQ(table.Remove(P(1)), 1);
  EXPECT_EQ(Keys(table), "0423");
  EXPECT_EQ(table.Remove(P(1)), 0);
  EXPECT_EQ(table.Remove(P(3)), 1);  // the last one
  EXPECT_EQ(Keys(table), "042");
  EXPECT_EQ(table.GetNbAssoc(P(4)), 1);
  table.ReplaceByLastElement(7);  // out of range: nothing
  EXPECT_EQ(table.Size(), 3);
  EXPECT_EQ(table.Get(3), nullptr);
  EXPECT_EQ(table.Get(-1), nullptr);
  EXPECT_EQ(table.GetItem(0), P(0));
}

TEST(HashTableAssocList, RemoveAssoc_TakesOneEntryOff) {
  HashTableAssocList table;
  table.SetDuplicataAutorized(1);
  table.AddAssoc(P(0), P(1));
  table.AddAssoc(P(0), P(1));
  EXPECT_EQ(table.RemoveAssoc(P(0), P(1)), 1);
  EXPECT_EQ(table.GetNbAssoc(P(0)), 1);
  EXPECT_EQ(table.RemoveAssoc(P(0), P(2)), 0);
  EXPECT_EQ(table.RemoveAssoc(P(5), P(1)), 0);
}

TEST(HashTableAssocList, Copy_IsIndependentAndKeepsTheSwitch) {
  HashTableAssocList table;
  table.SetDuplicataAutorized(1);
  table.AddAssoc(P(0), P(1));
  table.AddAssoc(P(2), P(3));
  HashTableAssocList copy(table);
  table.AddAssoc(P(0), P(4));
  table.Remove(P(2));
  EXPECT_EQ(Keys(copy), "02");
  EXPECT_EQ(copy.GetNbAssoc(P(0)), 1);
  EXPECT_EQ(copy.GetDuplicataAutorized(), 1);
  HashTableAssocList assigned;
  assigned.AddAssoc(P(6), nullptr);
  assigned = table;
  EXPECT_EQ(Keys(assigned), "0");
  EXPECT_EQ(assigned.GetNbAssoc(P(0)), 2);
  assigned = assigned;
  EXPECT_EQ(assigned.GetNbAssoc(P(0)), 2);
}

TEST(HashTableAssocList, ResetAndCreateEmpty_EmptyTheTable) {
  HashTableAssocList table;
  table.AddAssoc(P(0), P(1));
  table.ResetTables();
  EXPECT_EQ(table.Size(), 0);
  EXPECT_EQ(table.LocateAssoc(P(0)), nullptr);
  table.AddAssoc(P(0), P(1));
  table.Reallocate(100);
  EXPECT_EQ(table.GetNbAssoc(P(0)), 1);
  table.CreateEmptyTables(10);
  EXPECT_EQ(table.Size(), 0);
  table.AddAssoc(P(0), P(1));
  table.RemoveAll();
  EXPECT_EQ(table.Size(), 0);
}
}  // namespace
