// The containers of the face-editing layer: the generic list and its list of cell manifolds
// (with the cells of a dimension on the unit cube), the queue and its walk, the up-to-date
// basket.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "KyrCell.h"
#include "KyrCellHashTable.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrLiveBodyOrx.h"
#include "KyrMathBox.h"
#include "KyrMathPoint.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopOpInError.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrtfoList.h"
#include "KyrtfoQueue.h"
#include "KyrtfoUpToDatePannier.h"
#include "live/KyrCellManifold.h"

namespace {

// A cell manifold of given cells, as the tests need it.
class CellsManifold : public KyrCellManifold {
 public:
  // The vector is moved in, but the cells stay borrowed: nothing here deletes them, so they must
  // outlive the manifold.
  explicit CellsManifold(std::vector<KyrCell*> cells) : cells_(std::move(cells)) {}
  bool Contains(KyrCell* cell) override {
    for (KyrCell* c : cells_)
      if (c == cell) return true;
    return false;
  }
  // Adds to the given list without emptying it, so one list can gather the cells of several
  // manifolds in turn.
  void GetCells(KyrListPtrKyrCell& cells) override {
    for (KyrCell* c : cells_) cells.Append(c);
  }
  // From here down the overrides give fixed neutral answers. Only Contains and GetCells depend on
  // the given cells, so a test that needs another dimension or a real implementation must extend
  // this class.
  KyrDeclarativeManifold* GetDeclarativeManifold() override { return nullptr; }
  int GetDimension() override { return 2; }
  int IsATypeOf(unsigned int) override { return 0; }
  KyrOrxObject* GetImplementation() override { return nullptr; }
  bool IsUnfrozen() override { return true; }
  unsigned long GetUseCount(int) override { return 1; }
  int GetPersistentTag() override { return 0; }
  KyrOrxObject* GetImpl(int) const override { return nullptr; }
  KyrOrxObject* GetBoundImplementation() const override { return nullptr; }
  int IsImplementationOfType(unsigned int) const override { return 0; }
  KyrOrxObject* GetImplementationForType(unsigned int) const override { return nullptr; }
  bool HasRemovalMark() override { return false; }
  KyrOrxObject* CastToImplementation(unsigned int) override { return nullptr; }
  KyrMathBox GetBoundingBox() override { return KyrMathBox(); }
  void GetBoundingBox(KyrMathBox&) override {}
  long Check() override { return 0; }

 private:
  std::vector<KyrCell*> cells_;
};

// Makes distinct non-null addresses with no object behind them, such as 0x1010 for 1 and 0x1020
// for 2. They may be stored and compared, never dereferenced.
KyrCellManifold* Fake(int i) { return reinterpret_cast<KyrCellManifold*>(0x1000 + 16 * i); }

// The typed list's protected base, reached for its generic appends.
class PointerList : public KyrtfoList {
 public:
  PointerList() : KyrtfoList(2) {}
  using KyrtfoList::Append;
  using KyrtfoList::Get;
};

TEST(KyrtfoListTest, AppendOfAList_CountsAndPositions) {
  PointerList list, other;
  // Only the addresses of these ints matter; their values are never set or read.
  int v[5];
  list.Append(&v[0]);
  list.Append(&v[1]);
  other.Append(&v[2]);
  other.Append(nullptr);
  other.Append(&v[4]);
  // The list already holds two entries, so the three of the other list land at positions 3, 4 and
  // 5, with the null at 4.
  list.Append(other);
  EXPECT_EQ(list.Size(), 5);
  EXPECT_EQ(list.Get(5), &v[4]) << "the third appended element";
  EXPECT_EQ(list.Get(4), nullptr) << "null entries are kept";
  // Positions count from 1, so with five entries 0 and 6 are the nearest invalid ones on either
  // side.
  for (int pos : {0, 6}) {
    // A try block instead of EXPECT_THROW, because the message id of the caught error is checked
    // as well. The failure line is reached only if Get returns.
    try {
      list.Get(pos);
      ADD_FAILURE() << "position " << pos << " answered";
    } catch (const KyrTopOpInError& error) {
      EXPECT_EQ(error.GetMessageId(), "TopOpInAllTopo_ERR_7505") << pos;
    }
  }
  list.RemoveAll();
  EXPECT_EQ(list.Size(), 0) << "emptied, count included";
  EXPECT_THROW(list.Get(1), KyrTopOpInError);
}

TEST(KyrtfoListTest, CellsOfADimension_OnTwoAdjacentFacesOfTheCube) {
  // Paired with the NoOwedMemberMet check at the end, and called before any other work so that the
  // check speaks for this test.
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  KyrTestBrep::Solid cube = brep.MakeClosedCube();
  auto itf = [](KyrVqFace* f) { return static_cast<KyrCell*>(f->GetInterface()); };
  CellsManifold bottom({itf(cube.faces[0])});  // z = 0
  CellsManifold front({itf(cube.faces[2])});   // y = 0, along the x axis from bottom
  KyrListPtrKyrCellManifold given;
  given.Append(&bottom);
  // The null sits between the two manifolds on purpose: it counts in Size, yet GetAllCell and
  // GetFaces must pass over it and still reach the front face.
  given.Append(nullptr);
  given.Append(&front);
  KyrtfoListOfKyrCellManifold list(given);
  EXPECT_EQ(list.Size(), 3);
  KyrCellHashTable* edges = list.GetAllCell(1);
  ASSERT_NE(edges, nullptr);
  // 4 + 4 - 1 = 7: the edge from (0,0,0) to (1,0,0) bounds both faces and must be entered once.
  EXPECT_EQ(edges->Size(), 7) << "four edges each, the common one once";
  KyrEdge* common = static_cast<KyrEdge*>(
      brep.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0))->GetInterface());
  EXPECT_NE(edges->Locate(common), nullptr);
  // The table belongs to the caller, who has to delete it.
  delete edges;
  KyrListPtrKyrFace faces;
  list.GetFaces(faces);
  ASSERT_EQ(faces.Size(), 2);
  // The faces come in the order of the manifolds, so the bottom one is at position 1.
  EXPECT_EQ(static_cast<KyrCell*>(faces[1]), itf(cube.faces[0]));
  EXPECT_TRUE(NoOwedMemberMet());
}

// The queue's reusing flush and push, reached for the test.
class ReusingQueue : public KyrtfoQueue {
 public:
  using KyrtfoQueue::Flush;
  using KyrtfoQueue::Push_new;
};

TEST(KyrtfoQueueTest, NextWalksOneStepPerCall) {
  KyrtfoQueue queue;
  int a = 0, b = 0, c = 0;
  EXPECT_EQ(queue.Next(nullptr), nullptr) << "empty";
  for (int* v : {&a, &b, &c}) EXPECT_TRUE(queue.Push(v));
  // Each row is one call: null asks for the first value, and the last value leads to null. The
  // rows jump about, for instance from a straight to c, so the answer has to follow from the given
  // value and not from the call before.
  const struct {
    const void* given;
    const void* expected;
  } steps[] = {{nullptr, &a}, {&a, &b}, {&c, nullptr}, {nullptr, &a}, {&b, &c}, {&c, nullptr}};
  for (const auto& step : steps) EXPECT_EQ(queue.Next(step.given), step.expected);
  int absent = 0;
  // An unknown value gives null just as the last one does; Find is what tells the two cases apart.
  EXPECT_EQ(queue.Next(&absent), nullptr);
  EXPECT_TRUE(queue.Find(&c));
  EXPECT_FALSE(queue.Find(&absent));

  KyrtfoQueue copy(queue);
  // Popping from the original after the copy was made shows whether the two share nodes: the copy
  // must still hold all three values and start with a.
  EXPECT_EQ(queue.Pop(), &a);
  EXPECT_EQ(copy.Size(), 3u) << "the copy has nodes of its own";
  EXPECT_EQ(copy.Pop(), &a);
  KyrtfoQueue assigned;
  // This earlier value must vanish in the assignment. The source then holds b and c, so the first
  // Pop has to give b; the source giving b as well shows that its nodes were not taken over.
  assigned.Push(&c);
  assigned = queue;
  EXPECT_EQ(assigned.Pop(), &b);
  EXPECT_EQ(queue.Pop(), &b);
  EXPECT_TRUE(queue.Clear());
  EXPECT_EQ(queue.Pop(), nullptr);
}

TEST(KyrtfoQueueTest, FlushWithReuse_PushNewReusesTheNodes) {
  ReusingQueue queue;
  int a = 0, b = 0, c = 0, d = 0, e = 0;
  queue.Push(&a);
  queue.Push(&b);
  queue.Push(&c);
  // Mode 1 sets the count to zero but keeps the three nodes and their values. The two reusing
  // pushes then overwrite the first two nodes, leaving d, e and the spare c with a size of 2.
  queue.Flush(1);
  EXPECT_EQ(queue.Size(), 0u);
  EXPECT_FALSE(queue.Find(&a)) << "an empty queue finds nothing";
  EXPECT_TRUE(queue.Push_new(&d));
  EXPECT_TRUE(queue.Push_new(&e));
  EXPECT_EQ(queue.Size(), 2u);
  EXPECT_TRUE(queue.Find(&c)) << "the spare third node keeps its old value";
  EXPECT_FALSE(queue.Find(&a)) << "the first two nodes were reused";
  EXPECT_EQ(queue.Pop(), &d);
  EXPECT_EQ(queue.Pop(), &e);
  EXPECT_EQ(queue.Size(), 0u);
  // The other mode, called while a spare node may remain: the next reusing push must still work
  // and give back its own value.
  queue.Flush(0);
  EXPECT_TRUE(queue.Push_new(&a));
  EXPECT_EQ(queue.Pop(), &a);
}

// A queue left with spare nodes and no queued value (a reusing flush, or pops down to nothing
// after reusing pushes) must give back only what is pushed afterwards, in order: the spare
// nodes' old values were flushed or popped already.
struct SpareNodesRow {
  // Also becomes the suffix of the test name, so it must be unique among the rows and made of
  // letters and digits.
  const char* name;
  // Must leave the queue with size 0, which the test asserts before it goes on. The queue stores
  // addresses of the vector's elements, so the function must not resize the vector.
  std::function<void(ReusingQueue&, std::vector<int>&)> emptyWithSpares;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// row type. Without it, failures would print the raw bytes of the row.
void PrintTo(const SpareNodesRow& row, std::ostream* os) { *os << row.name; }

class KyrtfoQueueSpareNodesTest : public ::testing::TestWithParam<SpareNodesRow> {};

TEST_P(KyrtfoQueueSpareNodesTest, PushAfterwards_GivesBackOnlyTheNewValues) {
  std::vector<int> old(3, 0);
  ReusingQueue queue;
  GetParam().emptyWithSpares(queue, old);
  ASSERT_EQ(queue.Size(), 0u);
  int d = 0, e = 0, f = 0;
  // Both kinds of push are mixed, since each has to cope with spare nodes left by the row.
  EXPECT_TRUE(queue.Push(&d));
  EXPECT_TRUE(queue.Push_new(&e));
  EXPECT_TRUE(queue.Push(&f));
  EXPECT_EQ(queue.Size(), 3u);
  // The walk comes before the pops because Next leaves the values in place while Pop removes them.
  EXPECT_EQ(queue.Next(nullptr), &d);
  EXPECT_EQ(queue.Next(&d), &e);
  EXPECT_EQ(queue.Next(&e), &f);
  EXPECT_EQ(queue.Pop(), &d);
  EXPECT_EQ(queue.Pop(), &e);
  EXPECT_EQ(queue.Pop(), &f);
  // One Pop more than there were pushes: an old value still held in a spare node would show up
  // here.
  EXPECT_EQ(queue.Pop(), nullptr);
  EXPECT_EQ(queue.Size(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrtfoQueueSpareNodesTest,
    ::testing::Values(
        SpareNodesRow{"ReusingFlush",
                      [](ReusingQueue& q, std::vector<int>& old) {
                        for (int& v : old) q.Push(&v);
                        q.Flush(1);
                      }},
        SpareNodesRow{"PoppedAfterReusingPushes",
                      [](ReusingQueue& q, std::vector<int>& old) {
                        for (int& v : old) q.Push(&v);
                        q.Flush(1);
                        q.Push_new(&old[0]);
                        q.Pop();
                      }},
        SpareNodesRow{"ReusingFlushOfOneValue",
                      [](ReusingQueue& q, std::vector<int>& old) {
                        // One spare node for three later pushes, so the spares run out midway and
                        // new nodes are needed.
                        q.Push(&old[2]);
                        q.Flush(1);
                      }}),
    [](const ::testing::TestParamInfo<SpareNodesRow>& info) { return info.param.name; });

TEST(KyrtfoUpToDatePannierTest, ListsWithoutRepeatsOrNulls) {
  KyrtfoUpToDatePannier basket;
  basket.AppendNotUpToDateCellManifold(Fake(1));
  basket.AppendNotUpToDateCellManifold(Fake(1));
  basket.AppendNotUpToDateCellManifold(nullptr);
  KyrListPtrKyrCellManifold list;
  list.Append(Fake(2));
  list.Append(nullptr);
  list.Append(Fake(2));
  basket.AppendUpToDateCellManifoldList(list);
  basket.AppendInCollisionCellManifold(Fake(3));
  basket.AppendAlreadyTreatedCMList(list);
  KyrListPtrKyrCellManifold out;
  // A leftover entry that must be gone after the call, which shows that the output list is
  // replaced and not extended.
  out.Append(Fake(9));
  basket.GetImpactedCMList(out);
  // One entry for 1, given twice, and one for 2, given twice with a null between. The manifold in
  // collision, 3, is not among them.
  ASSERT_EQ(out.Size(), 2) << "replaced: not up to date, then up to date";
  EXPECT_EQ(out[1], Fake(1));
  EXPECT_EQ(out[2], Fake(2));
  basket.GetUpToDateCMList(out);
  EXPECT_EQ(out.Size(), 1);
  EXPECT_TRUE(basket.IsInCollision(Fake(3)));
  EXPECT_FALSE(basket.IsInCollision(Fake(1)));
  EXPECT_FALSE(basket.IsInCollision(nullptr));
  EXPECT_TRUE(basket.IsAlreadyTreatedCM(Fake(2)));
  // The treated list was given with a null in it, and null must still not count as treated.
  EXPECT_FALSE(basket.IsAlreadyTreatedCM(nullptr));
}

TEST(KyrtfoListOfKyrDRepNavigatorTest, NullLiveBodyGivesANullEntry) {
  ForgetOwedMembersMet();
  KyrtfoListOfKyrDRepNavigator navigators;
  // The cast gives the null a type, so that the overload taking a live body is chosen.
  navigators.Append(static_cast<KyrLiveBody*>(nullptr));
  EXPECT_EQ(navigators.Size(), 1);
  EXPECT_EQ(navigators.BelongsToCellManifoldPattern(nullptr), 0);
  navigators.RemoveAll();
  EXPECT_EQ(navigators.Size(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace

namespace {

// Start at 1: an index of 0 would yield a null pointer. As with the other made-up addresses,
// nothing may dereference the result.
KyrTopData* TopData(int i) { return reinterpret_cast<KyrTopData*>(0x10 * i); }
KyrDeclarativeManifoldAgent* Agent(int i) {
  return reinterpret_cast<KyrDeclarativeManifoldAgent*>(0x10 * i);
}

TEST(KyrtfoTypedListsTest, RemoveNullsKeepsTheOrderOfTheOthers) {
  struct Row {
    std::vector<int> entries;  // 0 stands for a null entry
    int removed;
    std::vector<int> kept;
  };
  // No entries, only nulls, nulls alone and side by side among others, and no nulls. In the third
  // row 1, 2 and 3 close up to positions 1 to 3, and the adjacent nulls would expose a removal
  // that skips the entry after each one removed.
  const std::vector<Row> rows = {
      {{}, 0, {}},
      {{0, 0, 0, 0, 0}, 5, {}},
      {{1, 0, 2, 0, 0, 3}, 3, {1, 2, 3}},
      {{4, 5}, 0, {4, 5}},
  };
  for (std::size_t r = 0; r < rows.size(); ++r) {
    SCOPED_TRACE("row " + std::to_string(r));
    KyrListPtrKyrDeclarativeManifoldAgent agents;
    for (int i : rows[r].entries) agents.Append(i ? Agent(i) : nullptr);
    EXPECT_EQ(agents.RemoveNulls(), rows[r].removed);
    // An assertion, because the loop below reads every position up to this size.
    ASSERT_EQ(agents.Size(), static_cast<int>(rows[r].kept.size()));
    for (std::size_t i = 0; i < rows[r].kept.size(); ++i)
      EXPECT_EQ(agents[static_cast<int>(i) + 1], Agent(rows[r].kept[i]));
  }
}

TEST(KyrtfoTypedListsTest, RemoveAllReleasesTheStorageOnlyWithMode1) {
  // The argument reserves room; the 40 appends below go well past it and force the list to grow.
  KyrListPtrKyrTopData data(3);
  EXPECT_GE(data.Capacity(), 3);
  for (int i = 1; i <= 40; ++i) data.Append(TopData(i));
  const int grown = data.Capacity();
  EXPECT_GE(grown, 40);
  data.RemoveAll();
  EXPECT_EQ(data.Size(), 0);
  EXPECT_EQ(data.Capacity(), grown) << "the room stays for later appends";
  data.Append(TopData(1));
  data.RemoveAll(1);
  EXPECT_EQ(data.Size(), 0);
  // Compared with the grown capacity and not with zero, so the list may keep some room. The append
  // that follows must work on the reduced storage.
  EXPECT_LT(data.Capacity(), grown) << "the storage is given back";
  data.Append(TopData(2));
  EXPECT_EQ(data[1], TopData(2));
  data.RemovePosition(1);
  EXPECT_EQ(data.Size(), 0);
}

}  // namespace
namespace {

// A live body gets a navigator of its own, which the list deletes; a box without patterns
// holds no pattern group.
TEST(KyrtfoListOfKyrDRepNavigatorTest, LiveBodyGivesANavigator) {
  // Declared before the brep built from it, so it is destroyed after it.
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  brep.MakeClosedCube();
  KyrLiveBody* liveBody = KyrLiveBodyOrx::CreateLiveBody(brep.BodyItf(), nullptr);
  ASSERT_NE(liveBody, nullptr);
  // Called only once the live body exists, so the final check covers the work of the navigator
  // list and not the building of the cube.
  ForgetOwedMembersMet();
  KyrtfoListOfKyrDRepNavigator navigators;
  navigators.Append(liveBody);
  navigators.Append(static_cast<KyrLiveBody*>(nullptr));
  ASSERT_EQ(navigators.Size(), 2);
  EXPECT_EQ(navigators.BelongsToCellManifoldPattern(nullptr), 0);
  navigators.RemoveAll();
  EXPECT_EQ(navigators.Size(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
