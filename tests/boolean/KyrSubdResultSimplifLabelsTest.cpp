// Label propagation and selection growth over an incidence table of items and objects.

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "HashTableAssocIntList.h"
#include "HashTableAssocList.h"
#include "KyrOrxHashTable.h"
#include "KyrRawColl.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdLabelPropagation.h"

namespace {

// A structure of at most eight objects (0..7) and eight items (0..7), named by index.
struct Incidence {
  // The addresses of these elements are the keys handed to the tables, and the integers stay zero
  // and unused here. Two separate arrays keep the key of item 0 distinct from that of object 0.
  // Since the keys point into the struct itself, it must stay in place once Build has run.
  int objects[8] = {};
  int items[8] = {};
  void* O(int i) { return &objects[i]; }
  void* I(int i) { return &items[i]; }

  // `neighbours[i]` lists the objects of item i.
  void Build(const std::vector<std::vector<int>>& neighbours) {
    // Item and object indices must stay within 0..7, as nothing checks them before they become
    // addresses.
    for (std::size_t i = 0; i < neighbours.size(); ++i)
      for (int o : neighbours[i]) {
        // The incidence is stored both ways: table leads from an item to its objects, objectItems
        // from an object back to its items. Propagation takes the first, while growth needs both.
        table.AddAssoc(I(static_cast<int>(i)), O(o));
        objectItems.AddAssoc(O(o), I(static_cast<int>(i)));
      }
  }
  void Label(HashTableAssocIntList& map, const std::map<int, std::vector<int>>& labels) {
    // An object listed with no labels gets no entry at all.
    for (const auto& [o, list] : labels)
      for (int l : list) map.AddInt(O(o), l);
  }
  std::map<int, std::vector<int>> Read(const HashTableAssocIntList& map) {
    std::map<int, std::vector<int>> read;
    for (int o = 0; o < 8; ++o) {
      // Objects without an entry are left out, so comparing the result with an expected map also
      // catches labels given to the wrong object.
      if (!map.IsInside(O(o))) continue;
      KyrRawCollint values;
      map.GetInts(O(o), values);
      for (int k = 1; k <= values.Size(); ++k) read[o].push_back(values[k]);
    }
    return read;
  }
  HashTableAssocList table, objectItems;
};

// items[i] lists the objects of item i. expected is the whole assigned map after the call,
// starting labels included, and is ignored when contradiction is set.
struct PropagationRow {
  const char* name;
  std::vector<std::vector<int>> items;
  std::map<int, std::vector<int>> assigned;
  std::map<int, std::vector<int>> candidates;
  std::map<int, std::vector<int>> expected;
  bool contradiction;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the row
// type.
void PrintTo(const PropagationRow& row, std::ostream* os) { *os << row.name; }

class KyrSubdLabelPropagationTest : public ::testing::TestWithParam<PropagationRow> {};

TEST_P(KyrSubdLabelPropagationTest, Propagate_LabelsHandedOnWhereUnambiguous) {
  const PropagationRow& row = GetParam();
  Incidence s;
  s.Build(row.items);
  HashTableAssocIntList assigned, candidates;
  s.Label(assigned, row.assigned);
  s.Label(candidates, row.candidates);
  if (row.contradiction) {
    EXPECT_THROW(PropagateUniqueLabels(nullptr, nullptr, s.table, candidates, assigned),
                 KyrSubdInternalError);
    return;
  }
  PropagateUniqueLabels(nullptr, nullptr, s.table, candidates, assigned);
  EXPECT_EQ(s.Read(assigned), row.expected);
}

// In the chain, item 0 hands label 0 from object 0 to object 1, which then lets item 1 hand it to
// object 2. In the last row, object 0 offers labels 0 and 1 but its two neighbours can take just
// one apiece, which throws. Names become test names and must be unique.
INSTANTIATE_TEST_SUITE_P(
    Rows, KyrSubdLabelPropagationTest,
    ::testing::Values(
        PropagationRow{"chain_of_two_items", {{0, 1}, {1, 2}}, {{0, {0}}},
                       {{1, {0}}, {2, {0}}}, {{0, {0}}, {1, {0}}, {2, {0}}}, false},
        PropagationRow{"only_labels_the_neighbour_has_as_candidates", {{0, 1}}, {{0, {0, 1}}},
                       {{1, {1, 3}}}, {{0, {0, 1}}, {1, {1}}}, false},
        PropagationRow{"two_labelled_neighbours_give_nothing", {{0, 1, 2}},
                       {{0, {0}}, {1, {0}}}, {{2, {0}}}, {{0, {0}}, {1, {0}}}, false},
        PropagationRow{"no_item_with_a_labelled_neighbour", {{1, 2}}, {{0, {0}}},
                       {{1, {0}}, {2, {0}}}, {{0, {0}}}, false},
        PropagationRow{"label_wanted_by_two_neighbours_stays", {{0, 1, 2}}, {{0, {0}}},
                       {{1, {0}}, {2, {0}}}, {{0, {0}}}, false},
        PropagationRow{"two_neighbours_each_taking_one_label", {{0, 1, 2}}, {{0, {0, 1}}},
                       {{1, {0}}, {2, {1}}}, {}, true}),
    [](const ::testing::TestParamInfo<PropagationRow>& info) { return info.param.name; });

TEST(KyrSubdLabelQueriesTest, Queries_CountsBitsAndUniqueNeighbour) {
  Incidence s;
  s.Build({{0, 1, 2}});
  HashTableAssocIntList map;
  EXPECT_EQ(GetLabelCount(map), 1);
  s.Label(map, {{0, {5}}, {1, {2}}});
  // The highest label is 5, so the count is 5 + 1 = 6, although two labels are in use; an empty
  // map still counts 1.
  EXPECT_EQ(GetLabelCount(map), 6);

  KyrRawCollint bits;
  GetLabelBits(6, s.O(0), map, bits);
  ASSERT_EQ(bits.Size(), 6);
  // Positions start at 1, so label 5 sits at 6. Position 3 stands for label 2, which belongs to
  // object 1 and not to object 0.
  EXPECT_EQ(bits[6], 1);
  EXPECT_EQ(bits[3], 0);

  // Two labelled neighbours: no unique one, and the unlabelled list comes back empty.
  KyrListPtrOf<void> unlabelled;
  EXPECT_EQ(GetUniqueLabelledNeighbour(s.I(0), s.table, map, unlabelled), nullptr);
  EXPECT_EQ(unlabelled.Size(), 0);
  KyrRawCollint labels;
  EXPECT_EQ(FindLabelTransfer(6, s.I(0), s.table, map, map, labels), nullptr);

  // This collection is shorter than the six labels asked for.
  KyrRawCollint counts(2);
  counts.Append(0);
  EXPECT_THROW(CountLabels(6, map, unlabelled, counts), KyrSubdInternalError);
  KyrRawCollint availability;
  // Label 5 of object 0 would need a sixth entry here.
  availability.Append(1);
  EXPECT_THROW(HasAvailableLabel(s.O(0), map, availability), KyrSubdInternalError);
}

// expected lists the whole final selection, starting objects included, in ascending order because
// the test collects it by index.
struct GrowthRow {
  const char* name;
  std::vector<std::vector<int>> items;
  std::map<int, std::vector<int>> labels;
  std::vector<int> selected;
  std::vector<int> expected;
  bool contradiction;
};
void PrintTo(const GrowthRow& row, std::ostream* os) { *os << row.name; }

class KyrSubdSelectionGrowthTest : public ::testing::TestWithParam<GrowthRow> {};

TEST_P(KyrSubdSelectionGrowthTest, Grow_ThroughItemsWithOneSelectedObject) {
  const GrowthRow& row = GetParam();
  Incidence s;
  s.Build(row.items);
  HashTableAssocIntList labels;
  s.Label(labels, row.labels);
  // The set is both input and result: growth adds to it in place.
  KyrOrxHashTable selected;
  for (int o : row.selected) selected.Insert(s.O(o));
  if (row.contradiction) {
    EXPECT_THROW(GrowSelectionByLabels(selected, s.objectItems, s.table, labels),
                 KyrSubdInternalError);
    return;
  }
  GrowSelectionByLabels(selected, s.objectItems, s.table, labels);
  std::vector<int> got;
  for (int o = 0; o < 8; ++o)
    if (selected.Locate(s.O(o))) got.push_back(o);
  EXPECT_EQ(got, row.expected);
}

// In the branch row, object 0 shares label 0 with object 2 but not with object 1, so just 2 joins.
// In the row after it, 1 and 2 join through items 0 and 1; item 2 then holds two selected objects,
// 0 and 2, and object 3 stays out.
INSTANTIATE_TEST_SUITE_P(
    Rows, KyrSubdSelectionGrowthTest,
    ::testing::Values(
        GrowthRow{"empty_selection_selects_nothing", {{0, 1}, {1, 2}},
                  {{0, {0}}, {1, {0}}, {2, {0}}}, {}, {}, false},
        GrowthRow{"chain_sharing_one_label", {{0, 1}, {1, 2}, {2, 3}},
                  {{0, {0}}, {1, {0}}, {2, {0}}, {3, {0}}}, {0}, {0, 1, 2, 3}, false},
        GrowthRow{"branch_follows_the_shared_label", {{0, 1, 2}},
                  {{0, {0}}, {1, {1}}, {2, {0}}}, {0}, {0, 2}, false},
        GrowthRow{"item_reaching_a_second_selected_stops", {{0, 1}, {1, 2}, {0, 2, 3}},
                  {{0, {0}}, {1, {0}}, {2, {0}}, {3, {0}}}, {0}, {0, 1, 2}, false},
        GrowthRow{"lone_candidate_without_shared_label", {{0, 1}},
                  {{0, {0}}, {1, {1}}}, {0}, {}, true}),
    [](const ::testing::TestParamInfo<GrowthRow>& info) { return info.param.name; });

}  // namespace
