#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "KyrGeoFactory.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamBinder.h"
#include "KyrOrxStreamError.h"
#include "KyrOrxStreamTables.h"
#include "KyrStreamTestNode.h"
#include "KyrTestStreamTagMap.h"

namespace {

// Tags on either side of the vector of a table that expects 10 entries (its reach is 2 * 10 plus
// the margin of 1024): each must be found, refused a second time and kept apart from its
// neighbours.
struct TagRow {
  const char* name;
  int32_t tag;
};

// A row shows as its name (printed as raw bytes, the row's padding would be read).
void PrintTo(const TagRow& row, std::ostream* os) { *os << row.name; }

// Record indices above the 31-bit range come back whole, on either side of the reach.
TEST(KyrOrxStreamTagMapValues, IndicesAboveTheSignedRange_ComeBackWhole) {
  KyrTestStreamTagMap map;
  map.Reset(10);
  const uint32_t large = 3'000'000'000u;
  EXPECT_TRUE(map.Insert(2, large));
  EXPECT_TRUE(map.Insert(1'000'000, large + 1));
  EXPECT_EQ(map.Find(2), int64_t{large});
  EXPECT_EQ(map.Find(1'000'000), int64_t{large} + 1);
  EXPECT_FALSE(map.Insert(3, KyrTestStreamTagMap::kNone)) << "the mark of no value is no value";
  EXPECT_EQ(map.Find(3), -1);
}

// A map that takes room for the tags it expects at its first one: every tag of the expected range
// comes back whatever the order they are inserted in, a tag used twice is refused, and tags past
// the range (up to its reach, and beyond) still go in.
TEST(KyrOrxStreamTagMapValues, ExpectedTags_InAnyOrderAndPastTheRange) {
  constexpr int32_t kExpected = 50;
  struct Order {
    const char* name;
    std::vector<int32_t> tags;
  };
  std::vector<int32_t> rising, falling, scattered;
  for (int32_t t = 1; t <= kExpected; ++t) rising.push_back(t);
  falling.assign(rising.rbegin(), rising.rend());
  for (int32_t t = 1; t <= kExpected; ++t) scattered.push_back((t * 17) % kExpected + 1);
  const Order orders[] = {{"rising", rising}, {"falling", falling}, {"scattered", scattered}};
  for (const Order& order : orders) {
    KyrTestStreamTagMap map;
    map.Reset(kExpected);
    uint32_t value = 0;
    for (int32_t tag : order.tags) EXPECT_TRUE(map.Insert(tag, value++)) << order.name << tag;
    for (int32_t tag : {kExpected + 1, 2 * kExpected + 1024, 2 * kExpected + 1025, 1 << 20}) {
      EXPECT_TRUE(map.Insert(tag, value++)) << order.name << tag;
    }
    value = 0;
    for (int32_t tag : order.tags) {
      EXPECT_EQ(map.Find(tag), int64_t{value++}) << order.name << tag;
      EXPECT_FALSE(map.Insert(tag, 7)) << order.name << tag;
    }
    EXPECT_EQ(map.Find(kExpected + 1), int64_t{kExpected});
    EXPECT_EQ(map.Find(kExpected + 2), -1);
    EXPECT_EQ(map.Highest(), 1 << 20) << order.name;
  }
}

class KyrOrxStreamTagTables : public ::testing::TestWithParam<TagRow> {};

TEST_P(KyrOrxStreamTagTables, TagMapAndSet_FindWhatWasInsertedOnEitherSideOfTheReach) {
  const int32_t tag = GetParam().tag;
  KyrTestStreamTagMap map;
  map.Reset(10);
  EXPECT_EQ(map.Find(tag), -1);
  EXPECT_TRUE(map.Insert(tag, 0));
  EXPECT_FALSE(map.Insert(tag, 9)) << "a tag used twice must be refused";
  EXPECT_EQ(map.Find(tag), 0);
  EXPECT_EQ(map.Find(tag - 1), -1);
  if (tag < std::numeric_limits<int32_t>::max()) {
    EXPECT_EQ(map.Find(tag + 1), -1);
  }
  EXPECT_EQ(map.Highest(), tag);
  EXPECT_TRUE(map.Insert(1, 4));
  EXPECT_EQ(map.Highest(), tag);

  KyrOrxStreamTagSet set;
  set.Reset(10);
  EXPECT_FALSE(set.Contains(tag));
  EXPECT_TRUE(set.Insert(tag));
  EXPECT_FALSE(set.Insert(tag));
  EXPECT_TRUE(set.Contains(tag));
  EXPECT_FALSE(set.Contains(tag - 1));

  // A reset forgets everything, on both sides.
  map.Reset(10);
  set.Reset(10);
  EXPECT_EQ(map.Find(tag), -1);
  EXPECT_EQ(map.Highest(), 0);
  EXPECT_FALSE(set.Contains(tag));
}

INSTANTIATE_TEST_SUITE_P(
    Tags, KyrOrxStreamTagTables,
    ::testing::Values(TagRow{"Dense", 7}, TagRow{"LastOfAWord", 63}, TagRow{"FirstOfAWord", 64},
                      TagRow{"LastOfTheVector", 2 * 10 + 1024},
                      TagRow{"FirstAboveTheVector", 2 * 10 + 1025},
                      TagRow{"HighestInt", std::numeric_limits<int32_t>::max()}),
    [](const ::testing::TestParamInfo<TagRow>& info) { return std::string(info.param.name); });

class KyrOrxStreamObjects : public ::testing::Test {
 protected:
  void SetUp() override { KyrStreamTestNode::Register(); }
};

TEST_F(KyrOrxStreamObjects, ObjectTable_ObjectsOfTwoFactoriesWithOneTagStayApart) {
  KyrGeoFactory home;
  KyrGeoFactory other;
  auto* mine = new KyrStreamTestNode(&home, KyrStreamTestNode::kLeafType);     // tag 1
  auto* theirs = new KyrStreamTestNode(&other, KyrStreamTestNode::kLeafType);  // tag 1 too
  ASSERT_EQ(mine->GetTag(), theirs->GetTag());
  KyrOrxStreamObjectTable table;
  table.Reset(&home, 1);
  table.Set(mine, 3);
  EXPECT_EQ(table.Find(theirs), -1);
  table.Set(theirs, 5);
  EXPECT_EQ(table.Find(mine), 3);
  EXPECT_EQ(table.Find(theirs), 5);
  EXPECT_EQ(table.Size(), 2u);

  table.Set(mine, 0);  // a new value, not a new entry
  EXPECT_EQ(table.Find(mine), 0);
  EXPECT_EQ(table.Size(), 2u);
  table.Erase(mine);
  EXPECT_EQ(table.Find(mine), -1);
  EXPECT_EQ(table.Find(theirs), 5);
  table.Erase(mine);
  EXPECT_EQ(table.Size(), 1u);
  EXPECT_EQ(table.Find(nullptr), -1);
}

TEST_F(KyrOrxStreamObjects, ObjectTable_ObjectWithATagFarAboveTheReachIsFound) {
  KyrGeoFactory home;
  auto* low = new KyrStreamTestNode(&home, KyrStreamTestNode::kLeafType);
  auto* high = new KyrStreamTestNode(&home, KyrStreamTestNode::kLeafType);
  ASSERT_TRUE(home.RestoreTag(high, 1000000));
  KyrOrxStreamObjectTable table;
  table.Reset(&home, 2);
  table.Set(high, 8);
  table.Set(low, 9);
  EXPECT_EQ(table.Find(high), 8);
  EXPECT_EQ(table.Find(low), 9);
  table.Erase(high);
  EXPECT_EQ(table.Find(high), -1);
  EXPECT_EQ(table.Find(low), 9);
}

// Room taken for the tags a reader is about to restore changes no answer: inside the reach, past
// it (ignored), and below what the table holds already.
TEST_F(KyrOrxStreamObjects, ObjectTable_RoomForTagsChangesNoAnswer) {
  KyrGeoFactory home;
  std::vector<KyrStreamTestNode*> nodes;
  for (int i = 0; i < 4; ++i) nodes.push_back(new KyrStreamTestNode(&home, KyrStreamTestNode::kLeafType));
  ASSERT_TRUE(home.RestoreTag(nodes[3], 5000));
  for (int32_t highest : {0, 3, 4, 1030, 5000, 1 << 30}) {
    KyrOrxStreamObjectTable table;
    table.Reset(&home, 4);
    table.Set(nodes[0], 1);
    table.ReserveTags(highest);
    table.ReserveTags(2);
    EXPECT_EQ(table.Size(), 1u) << highest;
    EXPECT_EQ(table.Find(nodes[0]), 1) << highest;
    EXPECT_EQ(table.Find(nodes[1]), -1) << highest;
    table.Set(nodes[1], 2);
    table.Set(nodes[3], 4);
    EXPECT_EQ(table.Find(nodes[1]), 2) << highest;
    EXPECT_EQ(table.Find(nodes[2]), -1) << highest;
    EXPECT_EQ(table.Find(nodes[3]), 4) << highest;
    table.Erase(nodes[3]);
    EXPECT_EQ(table.Find(nodes[3]), -1) << highest;
    EXPECT_EQ(table.Size(), 2u) << highest;
  }
}

// The reading states take a byte per object: values up to the byte's highest are kept, on either
// side of the reach, and a value beyond it changes nothing (it neither enters nor replaces).
TEST_F(KyrOrxStreamObjects, StateTable_KeepsValuesOfItsByteAndRefusesLargerOnes) {
  KyrGeoFactory home;
  auto* low = new KyrStreamTestNode(&home, KyrStreamTestNode::kLeafType);
  auto* high = new KyrStreamTestNode(&home, KyrStreamTestNode::kLeafType);
  ASSERT_TRUE(home.RestoreTag(high, 1000000));
  for (KyrStreamTestNode* node : {low, high}) {
    KyrOrxStreamObjectStates states;
    states.Reset(&home, 2);
    states.Set(node, 128);
    EXPECT_EQ(states.Find(node), -1) << node->GetTag();
    EXPECT_EQ(states.Size(), 0u) << node->GetTag();
    states.Set(node, 127);
    EXPECT_EQ(states.Find(node), 127) << node->GetTag();
    states.Set(node, 300);
    EXPECT_EQ(states.Find(node), 127) << node->GetTag();
    states.Set(node, 2);
    EXPECT_EQ(states.Find(node), 2) << node->GetTag();
    EXPECT_EQ(states.Size(), 1u) << node->GetTag();
  }
}

// The container's table of tags: tags restored far above the number of objects held (kept apart
// from the vector of dense tags) are found, freed and reused like the dense ones.
struct RestoredRow {
  const char* name;
  int tag;
};

void PrintTo(const RestoredRow& row, std::ostream* os) { *os << row.name; }

class KyrOrxContainerTags : public ::testing::TestWithParam<RestoredRow> {
 protected:
  void SetUp() override { KyrStreamTestNode::Register(); }
};

TEST_P(KyrOrxContainerTags, RestoredTag_FoundFreedAndLaterTagsStayAbove) {
  const int tag = GetParam().tag;
  KyrGeoFactory factory;
  auto* a = new KyrStreamTestNode(&factory, KyrStreamTestNode::kLeafType);  // tag 1
  auto* b = new KyrStreamTestNode(&factory, KyrStreamTestNode::kLeafType);  // tag 2
  ASSERT_TRUE(factory.RestoreTag(b, tag));
  EXPECT_EQ(factory.FindObjectFromTag(tag), b);
  EXPECT_EQ(factory.FindObjectFromTag(2), nullptr);
  EXPECT_EQ(factory.FindObjectFromTag(1), a);
  EXPECT_FALSE(factory.RestoreTag(a, tag)) << "the tag is held";

  auto* c = new KyrStreamTestNode(&factory, KyrStreamTestNode::kLeafType);
  EXPECT_EQ(c->GetTag(), tag + 1);
  EXPECT_EQ(factory.FindObjectFromTag(tag + 1), c);

  factory.ReserveTags(3, tag + 4);  // room only: no tag moves
  EXPECT_EQ(factory.FindObjectFromTag(tag), b);
  EXPECT_EQ(factory.Size(), 3);

  EXPECT_TRUE(factory.Remove(b));
  EXPECT_EQ(factory.FindObjectFromTag(tag), nullptr);
  EXPECT_TRUE(factory.RestoreTag(a, tag));
  EXPECT_EQ(factory.FindObjectFromTag(tag), a);
  EXPECT_EQ(factory.FindObjectFromTag(1), nullptr);
  EXPECT_EQ(factory.FindObjectFromTag(0), nullptr);
  EXPECT_EQ(factory.FindObjectFromTag(-5), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Tags, KyrOrxContainerTags,
    ::testing::Values(RestoredRow{"Dense", 5}, RestoredRow{"AboveTheDenseVector", 5000},
                      RestoredRow{"FarAbove", 1 << 30}),
    [](const ::testing::TestParamInfo<RestoredRow>& info) {
      return std::string(info.param.name);
    });

// A round trip of objects whose tags are far apart (most objects of their factory removed), and
// of objects of two factories sharing a tag: the tags come back as written and a second write of
// what was read gives the same bytes.
std::vector<uint8_t> WriteAll(const std::vector<KyrOrxObject*>& roots) {
  KyrOrxStream out;
  out.BeginWrite(1011, 0);
  out.WriteObjects(roots);
  return out.EndWrite();
}

TEST_F(KyrOrxStreamObjects, RoundTrip_SparseTagsComeBackAndRewriteTheSameBytes) {
  KyrGeoFactory source;
  std::vector<KyrStreamTestNode*> kept;
  for (int i = 1; i <= 6000; ++i) {
    auto* leaf = new KyrStreamTestNode(&source, KyrStreamTestNode::kLeafType);
    leaf->value = i;
    if (i % 1500 == 1) {
      kept.push_back(leaf);
    } else {
      source.Remove(leaf);
    }
  }
  auto* node = new KyrStreamTestNode(&source, KyrStreamTestNode::kNodeType);  // tag 6001
  for (KyrStreamTestNode* leaf : kept) node->AddLink(leaf);
  const std::vector<uint8_t> bytes = WriteAll({node});

  KyrGeoFactory target;
  KyrOrxStream in;
  in.BeginRead(bytes);
  const auto roots = in.ReadObjects(target);
  ASSERT_EQ(roots.size(), 1u);
  EXPECT_EQ(target.Size(), 5);
  EXPECT_EQ(roots[0]->GetTag(), 6001);
  for (KyrStreamTestNode* leaf : kept) {
    auto* read = dynamic_cast<KyrStreamTestNode*>(target.FindObjectFromTag(leaf->GetTag()));
    ASSERT_NE(read, nullptr) << leaf->GetTag();
    EXPECT_EQ(read->value, leaf->value);
    EXPECT_EQ(in.GetImpl()->GetObjectState(read), KyrOrxStreamImpl::kStateRead);
  }
  EXPECT_EQ(WriteAll({roots[0]}), bytes);
}

TEST_F(KyrOrxStreamObjects, RoundTrip_ObjectsOfTwoFactoriesSharingATagGetTwoRecords) {
  KyrGeoFactory first;
  KyrGeoFactory second;
  auto* node = new KyrStreamTestNode(&first, KyrStreamTestNode::kNodeType);   // tag 1
  auto* leaf = new KyrStreamTestNode(&second, KyrStreamTestNode::kLeafType);  // tag 1
  auto* near = new KyrStreamTestNode(&first, KyrStreamTestNode::kLeafType);   // tag 2
  leaf->value = 11;
  near->value = 22;
  node->AddLink(leaf);
  node->AddLink(near);
  const std::vector<uint8_t> bytes = WriteAll({node});

  KyrGeoFactory target;
  KyrOrxStream in;
  in.BeginRead(bytes);
  const auto roots = in.ReadObjects(target);
  ASSERT_EQ(roots.size(), 1u);
  EXPECT_EQ(target.Size(), 3);
  auto* read = dynamic_cast<KyrStreamTestNode*>(roots[0]);
  ASSERT_NE(read, nullptr);
  ASSERT_EQ(read->GetLinks().size(), 2u);
  ASSERT_NE(read->GetLinks()[0], nullptr);
  ASSERT_NE(read->GetLinks()[1], nullptr);
  EXPECT_EQ(read->GetLinks()[0]->value, 11);
  EXPECT_EQ(read->GetLinks()[1]->value, 22);
  // Tags held already take the next tag above the block's highest, in the order met: the leaf of
  // the second factory (tag 1, the node's) then the first factory's leaf (tag 2, now the leaf's).
  EXPECT_EQ(read->GetLinks()[0]->GetTag(), 2);
  EXPECT_EQ(read->GetLinks()[1]->GetTag(), 3);
}

// Bytes handed over to the stream are read as a copy of them is, and a damaged stream handed over
// is refused the same way.
TEST_F(KyrOrxStreamObjects, HandedOverBytes_ReadAsACopyAndDamageRefused) {
  KyrGeoFactory source;
  auto* node = new KyrStreamTestNode(&source, KyrStreamTestNode::kNodeType);
  for (int i = 0; i < 3; ++i) {
    auto* leaf = new KyrStreamTestNode(&source, KyrStreamTestNode::kLeafType);
    leaf->value = 10 + i;
    node->AddLink(leaf);
  }
  const std::vector<uint8_t> bytes = WriteAll({node});

  KyrGeoFactory target;
  KyrOrxStream in;
  std::vector<uint8_t> handed = bytes;
  in.BeginRead(std::move(handed));
  EXPECT_TRUE(handed.empty());
  const auto roots = in.ReadObjects(target);
  ASSERT_EQ(roots.size(), 1u);
  EXPECT_EQ(target.Size(), 4);
  auto* read = dynamic_cast<KyrStreamTestNode*>(roots[0]);
  ASSERT_NE(read, nullptr);
  ASSERT_EQ(read->GetLinks().size(), 3u);
  ASSERT_NE(read->GetLinks()[2], nullptr);
  EXPECT_EQ(read->GetLinks()[2]->value, 12);
  EXPECT_EQ(WriteAll({roots[0]}), bytes);

  // Cut inside the last record: the reader refuses it and leaves nothing in the target.
  std::vector<uint8_t> cut(bytes.begin(), bytes.end() - 12);
  KyrGeoFactory refused;
  KyrOrxStream damaged;
  damaged.BeginRead(std::move(cut));
  EXPECT_THROW(damaged.ReadObjects(refused), KyrOrxStreamError);
  EXPECT_EQ(refused.Size(), 0);
  // And a header cut short is refused at the start.
  KyrOrxStream header;
  EXPECT_THROW(header.BeginRead(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 10)),
               KyrOrxStreamError);
}

}  // namespace
