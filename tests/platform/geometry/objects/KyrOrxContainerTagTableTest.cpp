// The table of tags of a container whose objects come and go: every object held is found by its
// tag and no other tag finds one, in each way the tags can outrun the objects held (made and
// removed by the thousand, restored far above, restored into a part emptied before), and the
// objects newer than a tag, the compaction and the close still take them in the order of their
// tags.

#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "KyrCartesianPoint.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxObject.h"

namespace {

struct Row {
  const char* name;
  int rounds;         // rounds of 3,000 points made, all removed but one in `keepEvery`
  int keepEvery;
  int farTag;         // a point restored to this tag after the rounds (0: none)
  int refill;         // points restored into tags emptied by the rounds (0: none)
  int madeAfter;      // points made at the end
};

void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }

class KyrOrxContainerTagTable : public ::testing::TestWithParam<Row> {
 protected:
  KyrCartesianPoint* Make() { return factory_.CreateCartesianPoint(KyrMathPoint(0, 0, 0)); }

  // Each object held is found by its tag; the tags from 1 to the tag count find exactly them.
  void ExpectEveryTagFindsItsObject() {
    std::set<const KyrOrxObject*> held;
    for (KyrOrxObject* o = factory_.First(); o; o = factory_.Next(o)) {
      held.insert(o);
      EXPECT_EQ(factory_.FindObjectFromTag(o->GetTag()), o) << "tag " << o->GetTag();
    }
    ASSERT_EQ(static_cast<int>(held.size()), factory_.Size());
    int found = 0;
    for (int tag = 1; tag < factory_.GetTagCount(); ++tag) {
      if (const KyrOrxObject* o = factory_.FindObjectFromTag(tag)) {
        ++found;
        EXPECT_EQ(held.count(o), 1u) << "tag " << tag;
      }
    }
    EXPECT_EQ(found, factory_.Size());
  }

  KyrGeoFactory factory_;
};

TEST_P(KyrOrxContainerTagTable, ObjectsComeAndGo_EachTagFindsItsObjectOnly) {
  const Row& row = GetParam();
  std::vector<int> emptied;
  for (int round = 0; round < row.rounds; ++round) {
    std::vector<KyrCartesianPoint*> made;
    for (int i = 0; i < 3000; ++i) made.push_back(Make());
    for (int i = 0; i < 3000; ++i) {
      if (i % row.keepEvery == 0) continue;
      if (emptied.size() < 600) emptied.push_back(made[static_cast<std::size_t>(i)]->GetTag());
      ASSERT_TRUE(factory_.Remove(made[static_cast<std::size_t>(i)]));
    }
  }
  ExpectEveryTagFindsItsObject();
  if (row.farTag > 0) {
    KyrCartesianPoint* far = Make();
    ASSERT_TRUE(factory_.RestoreTag(far, row.farTag));
    EXPECT_EQ(factory_.FindObjectFromTag(row.farTag), far);
  }
  for (int i = 0; i < row.refill && i < static_cast<int>(emptied.size()); ++i) {
    KyrCartesianPoint* point = Make();
    ASSERT_TRUE(factory_.RestoreTag(point, emptied[static_cast<std::size_t>(i)]));
  }
  const int mark = factory_.GetTagCount() - 1;
  std::vector<KyrOrxObject*> newest;
  for (int i = 0; i < row.madeAfter; ++i) newest.push_back(Make());
  ExpectEveryTagFindsItsObject();

  // The unused objects above the mark are the ones just made, and go.
  EXPECT_EQ(factory_.RemoveUnusedAfter(mark), row.madeAfter);
  for (KyrOrxObject* o = factory_.First(); o; o = factory_.Next(o)) EXPECT_LE(o->GetTag(), mark);
  ExpectEveryTagFindsItsObject();

  // The compaction keeps the order of the tags and makes them dense.
  std::vector<int> before;
  for (KyrOrxObject* o = factory_.First(); o; o = factory_.Next(o)) before.push_back(o->GetTag());
  std::vector<KyrOrxObject*> byOldTag;
  for (int tag = 1; tag < factory_.GetTagCount(); ++tag)
    if (KyrOrxObject* o = factory_.FindObjectFromTag(tag)) byOldTag.push_back(o);
  factory_.CompactTags();
  for (std::size_t i = 0; i < byOldTag.size(); ++i)
    EXPECT_EQ(byOldTag[i]->GetTag(), static_cast<int>(i) + 1);
  EXPECT_EQ(factory_.GetTagCount(), factory_.Size() + 1);
  ExpectEveryTagFindsItsObject();
  factory_.Close();
  EXPECT_EQ(factory_.Size(), 0);
  EXPECT_EQ(factory_.FindObjectFromTag(1), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrOrxContainerTagTable,
    ::testing::Values(Row{"MadeAndRemovedByTheThousand", 40, 500, 0, 0, 700},
                      Row{"RestoredFarAbove", 3, 100, 3000000, 0, 300},
                      Row{"RestoredIntoEmptiedTags", 5, 7, 0, 600, 10},
                      Row{"AllKept", 2, 1, 0, 0, 0},
                      Row{"FarAboveThenRefilled", 20, 1000, 2000000, 300, 2000}),
    [](const ::testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

}  // namespace
