// The association table from keys to lists: key presence, the duplicate switch, removal by the
// last key and independent copies.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <random>
#include <string>
#include <thread>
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
// Tables made, changed and dropped together, each checked after every step against a plain model
// (keys in order, the list of each key): lists of keys that left one table come back to the next
// keys empty, whatever they held (more entries than a list kept for later, too), in the same
// thread or after the tables went to another one.
struct Model {
  std::vector<int> keys;
  std::map<int, std::vector<int>> lists;
  bool duplicates = false;
};

void ExpectSame(const HashTableAssocList& table, const Model& model, int step) {
  ASSERT_EQ(table.Size(), static_cast<int>(model.keys.size())) << "step " << step;
  for (int i = 0; i < table.Size(); ++i) {
    const int key = model.keys[i];
    ASSERT_EQ(table.Get(i), P(key)) << "step " << step;
    const KyrListPtrOrxVoid* list = table.LocateAssoc(P(key));
    ASSERT_NE(list, nullptr) << "step " << step;
    const std::vector<int>& expected = model.lists.at(key);
    ASSERT_EQ(list->Size(), static_cast<int>(expected.size())) << "step " << step;
    for (int j = 0; j < list->Size(); ++j)
      ASSERT_EQ((*list)[j + 1], P(expected[j])) << "step " << step;
  }
}

void RunTables(unsigned seed, std::vector<std::unique_ptr<HashTableAssocList>>& tables,
               std::vector<Model>& models, int steps) {
  std::mt19937 random(seed);
  for (int step = 0; step < steps; ++step) {
    const int t = static_cast<int>(random() % tables.size());
    HashTableAssocList& table = *tables[t];
    Model& model = models[t];
    const int key = static_cast<int>(random() % 8);
    const int what = static_cast<int>(random() % 20);
    if (what < 12) {
      // Mostly one entry, sometimes a long run (a list longer than the spares keep).
      const int count = what == 0 ? 70 : 1;
      for (int n = 0; n < count; ++n) {
        const int value = static_cast<int>(random() % 8);
        table.AddAssoc(P(key), P(value));
        if (model.lists.count(key) == 0) model.keys.push_back(key);
        std::vector<int>& list = model.lists[key];
        bool there = false;
        for (int v : list) there = there || v == value;
        if (model.duplicates || !there) list.push_back(value);
      }
    } else if (what < 15) {
      table.Remove(P(key));
      for (std::size_t i = 0; i < model.keys.size(); ++i) {
        if (model.keys[i] != key) continue;
        model.keys[i] = model.keys.back();
        model.keys.pop_back();
        model.lists.erase(key);
        break;
      }
    } else if (what < 17) {
      const int value = static_cast<int>(random() % 8);
      table.RemoveAssoc(P(key), P(value));
      auto found = model.lists.find(key);
      if (found != model.lists.end()) {
        std::vector<int>& list = found->second;
        for (std::size_t i = 0; i < list.size(); ++i) {
          if (list[i] != value) continue;
          list.erase(list.begin() + static_cast<long>(i));
          break;
        }
      }
    } else if (what == 17) {
      table.ResetTables();
      model.keys.clear();
      model.lists.clear();
    } else if (what == 18) {
      // A copy replaces another table, which gives its lists back first.
      const int other = static_cast<int>(random() % tables.size());
      *tables[other] = table;
      models[other] = model;
    } else {
      // The table goes and a new one takes its place.
      tables[t] = std::make_unique<HashTableAssocList>(static_cast<int>(random() % 4));
      const bool duplicates = random() % 2 == 0;
      tables[t]->SetDuplicataAutorized(duplicates ? 1 : 0);
      models[t] = Model{};
      models[t].duplicates = duplicates;
    }
    for (std::size_t i = 0; i < tables.size(); ++i) ExpectSame(*tables[i], models[i], step);
    if (::testing::Test::HasFatalFailure()) return;
  }
}

TEST(HashTableAssocList, TablesMadeAndDroppedTogether_ListsComeBackEmpty) {
  std::vector<std::unique_ptr<HashTableAssocList>> tables;
  std::vector<Model> models(4);
  for (int i = 0; i < 4; ++i) tables.push_back(std::make_unique<HashTableAssocList>());
  for (unsigned seed : {1u, 2u, 3u}) {
    RunTables(seed, tables, models, 600);
    if (HasFatalFailure()) return;
  }
  // The tables go on in another thread (lists made here are dropped there and the other way
  // round), and come back to this one after that thread has ended.
  std::thread other([&] { RunTables(7u, tables, models, 600); });
  other.join();
  if (HasFatalFailure()) return;
  RunTables(8u, tables, models, 600);
}
}  // namespace
