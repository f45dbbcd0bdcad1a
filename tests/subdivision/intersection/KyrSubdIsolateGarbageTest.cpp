// The isolate garbage holder, the code reversals and the deletion of intersection objects
// through the engine's garbage.

#include <gtest/gtest.h>

#include "KyrOrxPool.h"
#include "KyrSubdCodeReversals.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionTest.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdIsolateGarbage.h"
#include "KyrTestOwedMembers.h"

using namespace KyrSubdIntersectionTest;

namespace {

// An intersection vertex that refuses to be modified, as a frozen occurrence does.
class FrozenVertex : public KyrSubdIntersectionVertex {
 public:
  // Answering false is enough to make ReleaseAll treat the slot as faulty and raise kAbort, as the
  // faulty-slot test below shows.
  KyrSubdBoolean IsModifiable() override { return KyrSubdBooleanFalse; }
};

// Takes the pool's live vertex count before each test and compares it afterwards, so a test that
// leaves a vertex undeleted fails in TearDown even if its own body checks nothing about it.
class KyrSubdIsolateGarbageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    vertices_ = KyrOrxPoolStats::Live("KyrSubdIntersectionVertex");
  }
  void TearDown() override {
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(KyrOrxPoolStats::Live("KyrSubdIntersectionVertex"), vertices_);
  }
  long vertices_ = 0;
};

}  // namespace

TEST_F(KyrSubdIsolateGarbageTest, ReleaseAll_OfAnEmptyHolderDoesNothing) {
  KyrSubdIsolateGarbage holder;
  holder.ReleaseAll();
  EXPECT_EQ(holder.GetOccurences().GetCount(), 0);
}

TEST_F(KyrSubdIsolateGarbageTest, ReleaseAll_ReleasesADoubledOccurrenceOnce) {
  // Outside a session the first release deletes it; inside one with a collector it is collected
  // and the second slot finds it so.
  for (bool collector : {false, true}) {
    SCOPED_TRACE(collector ? "collected" : "deleted");
    KyrSubdArrayEdgeP edges;
    KyrSubdArrayIntersectionVertexP vertices;
    KyrSubdGarbageCollector garbage;
    // The vertex must not be touched after ReleaseAll: without a session it has already been
    // deleted there. Only the holder, which is local to the lambda, is read afterwards.
    auto release = [&] {
      KyrSubdIsolateGarbage holder;
      auto* v = new KyrSubdIntersectionVertex;
      holder.GetOccurences().Add(v);
      holder.GetOccurences().Add(v);
      holder.ReleaseAll();
      EXPECT_EQ(holder.GetOccurences().GetCount(), 0);
    };
    if (collector) {
      InSession({false, true, true}, edges, vertices, garbage, [&](KyrSubdParameters*) {
        release();
        // Two slots but one object: a count of 2 would mean the second slot had collected the same
        // vertex again.
        EXPECT_EQ(garbage.GetCount(), 1);
        EXPECT_EQ(vertices.GetCount(), 0);  // it left the session's list when collected
      });
      // A collected vertex waits in the collector, so it has to be flushed before TearDown
      // compares the pool counts.
      garbage.Flush();
    } else {
      release();
    }
  }
}

TEST_F(KyrSubdIsolateGarbageTest, ReleaseAll_EmptiesTheArrayBeforeRaisingForAFaultySlot) {
  struct Row {
    const char* name;
    bool nullSlot;
  };
  for (const Row& row : {Row{"null slot", true}, Row{"frozen occurrence", false}}) {
    SCOPED_TRACE(row.name);
    KyrSubdIsolateGarbage holder;
    auto* before = new KyrSubdIntersectionVertex;
    auto* after = new KyrSubdIntersectionVertex;
    // Lives on the stack, unlike its two neighbours, so the test keeps ownership. It is destroyed
    // before the holder, whose array ReleaseAll has emptied by then.
    FrozenVertex frozen;
    holder.GetOccurences().Add(before);
    // The faulty slot sits between two good ones, so a ReleaseAll that stopped at the fault would
    // leave `after` alive and the pool count one too high.
    holder.GetOccurences().Add(row.nullSlot ? static_cast<KyrSubdOccurence*>(nullptr) : &frozen);
    holder.GetOccurences().Add(after);
    EXPECT_EQ(SubdCodeOf([&] { holder.ReleaseAll(); }), kAbort);
    EXPECT_EQ(holder.GetOccurences().GetCount(), 0);
    // Both good slots were released (deleted at once outside a session): the fixture checks
    // that the pool is back to where it was.
  }
}

TEST_F(KyrSubdIsolateGarbageTest, Remove_TakesTheFirstSlotAndMovesTheOthersDown) {
  // These are stack objects, so the test only calls Remove, which drops a slot, and not
  // ReleaseAll, which deletes what it releases outside a session. The holder is declared last and
  // so goes first, while the pointers it still holds are valid.
  KyrSubdIntersectionVertex a, b, c;
  KyrSubdIsolateGarbage holder;
  for (KyrSubdOccurence* o :
       {static_cast<KyrSubdOccurence*>(&a), static_cast<KyrSubdOccurence*>(&b),
        static_cast<KyrSubdOccurence*>(&a), static_cast<KyrSubdOccurence*>(&c)})
    holder.GetOccurences().Add(o);
  // From a, b, a, c only the first a goes, leaving b, a, c; the duplicate keeps its place in the
  // order.
  holder.Remove(&a);
  ASSERT_EQ(holder.GetOccurences().GetCount(), 3);
  EXPECT_EQ(holder.GetOccurences()[0], &b);
  EXPECT_EQ(holder.GetOccurences()[1], &a);
  EXPECT_EQ(holder.GetOccurences()[2], &c);
  holder.Remove(nullptr);  // not held: nothing
  EXPECT_EQ(holder.GetOccurences().GetCount(), 3);
}

TEST_F(KyrSubdIsolateGarbageTest, SessionHolder_IsMadeOnlyInsideATrueSession) {
  KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters*) {
    KyrSubdIsolateGarbage* holder = KyrSubdSession::GetIsolateGarbage();
    ASSERT_NE(holder, nullptr);
    // A second call must give the same holder, otherwise occurrences added through one call would
    // be missed by a ReleaseAll made through another.
    EXPECT_EQ(KyrSubdSession::GetIsolateGarbage(), holder);
    holder->ReleaseAll();
  });
}

// ---- Code reversals ------------------------------------------------------------------------

TEST(KyrSubdCodeReversals, MappingsOfEveryCode) {
  struct Row {
    int32_t code, swap1234, sideCode, sign, orientation, position, positiveNegative;
  };
  // The first two mappings answer 5 for a code outside their pairs: 1 and 2, 3 and 4 for the swap;
  // -1 and 1, 3 and 4 for the side. The other four return such a code unchanged, for example
  // position code 4 stays 4 while 2 becomes 3.
  const Row rows[] = {
      {-1, 5, 1, 1, 1, -1, -1}, {0, 5, 5, 0, 0, 1, 1}, {1, 2, -1, -1, -1, 0, 0},
      {2, 1, 5, 2, 2, 3, 2},    {3, 4, 4, 3, 3, 2, 3}, {4, 3, 3, 4, 4, 4, 4},
      {5, 5, 5, 5, 5, 5, 5},    {6, 5, 5, 6, 6, 6, 6},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.code);
    EXPECT_EQ(KyrSubdSwapCodes12And34(row.code), row.swap1234);
    EXPECT_EQ(KyrSubdReverseSideCode(row.code), row.sideCode);
    EXPECT_EQ(KyrSubdReverseSign(row.code), row.sign);
    EXPECT_EQ(KyrSubdReverseOrientation(row.code), row.orientation);
    EXPECT_EQ(KyrSubdReversePositionCode(row.code), row.position);
    EXPECT_EQ(KyrSubdSwapPositiveNegative(row.code), row.positiveNegative);
  }
}

TEST(KyrSubdCodeReversals, MergePositionCode) {
  struct Row {
    int32_t stored, incoming, merged, answer;
  };
  // A 4 on either side gives way to the other code: 4 with 1 gives 1, 3 with 4 stays 3. Equal
  // codes stay as they are. Two different codes other than 4 merge to 4, and only then is the
  // answer 1 instead of -1.
  const Row rows[] = {{4, 4, 4, -1}, {4, 1, 1, -1}, {0, 1, 4, 1}, {0, 0, 0, -1},
                      {3, 4, 3, -1}, {2, 3, 4, 1},  {1, 1, 1, -1}};
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.stored) + " <- " + std::to_string(row.incoming));
    // The merge writes its result into its first argument, so it needs a variable of its own; the
    // row is const.
    int32_t stored = row.stored;
    EXPECT_EQ(KyrSubdMergePositionCode(stored, row.incoming), row.answer);
    EXPECT_EQ(stored, row.merged);
  }
  for (int32_t unset : {5}) {
    int32_t stored = unset;
    EXPECT_EQ(SubdCodeOf([&] { KyrSubdMergePositionCode(stored, 1); }), kAbort);
    // Set back to a valid code so that the second call can raise only because of the incoming 5.
    stored = 1;
    EXPECT_EQ(SubdCodeOf([&] { KyrSubdMergePositionCode(stored, unset); }), kAbort);
  }
}

// ---- Deletion through the engine's garbage -------------------------------------------------

TEST_F(KyrSubdIsolateGarbageTest, GarbageDeletion_LeavesNoIntersectionObjectInItsPool) {
  KyrSubdArrayEdgeP edges;
  KyrSubdArrayIntersectionVertexP vertices;
  KyrSubdGarbageCollector garbage;
  // The counts before the test: other tests of the process may have left objects alive.
  const long liveEdges = KyrOrxPoolStats::Live("KyrSubdIntersectionEdge");
  const long liveVertices = KyrOrxPoolStats::Live("KyrSubdIntersectionVertex");
  InSession({true, true, true}, edges, vertices, garbage, [&](KyrSubdParameters*) {
    // A linked pair of edges with a vertex inside one of them, and a free pair of vertices.
    auto* a = new KyrSubdIntersectionEdge;
    auto* b = new KyrSubdIntersectionEdge;
    // The link is set from both sides, since each SetInter call is made on one edge only;
    // releasing has to undo it, as the check on a's partner shows.
    a->SetInter(b);
    b->SetInter(a);
    auto* inside = new KyrSubdIntersectionVertex;
    inside->SetCuttingKind(7);
    inside->LinkOnEdgeByKind(a);
    auto* v = new KyrSubdIntersectionVertex;
    auto* w = new KyrSubdIntersectionVertex;
    v->SetInterLink(w);
    w->SetInterLink(v);
    // Recorded as the two-dimensional check records edges, which a released edge leaves.
    edges.Add(a);
    edges.Add(b);
    // No vertex was added by hand: the three made in this session are already in its list, whereas
    // the edges had to be added above.
    EXPECT_EQ(vertices.GetCount(), 3);
    KyrSubdIsolateGarbage* holder = KyrSubdSession::GetIsolateGarbage();
    // The casts give the braced list a single element type; edge and vertex pointers mixed would
    // not deduce one.
    for (KyrSubdOccurence* o :
         {static_cast<KyrSubdOccurence*>(a), static_cast<KyrSubdOccurence*>(b),
          static_cast<KyrSubdOccurence*>(inside), static_cast<KyrSubdOccurence*>(v),
          static_cast<KyrSubdOccurence*>(w)})
      holder->GetOccurences().Add(o);
    holder->ReleaseAll();
    EXPECT_EQ(garbage.GetCount(), 5);
    EXPECT_EQ(edges.GetCount(), 0);
    EXPECT_EQ(vertices.GetCount(), 0);
    // Collected objects can still be read until the flush, so these checks on cleared links must
    // stay inside the session and before it.
    EXPECT_EQ(a->GetInter(), nullptr);
    EXPECT_EQ(w->GetInterLink(), nullptr);
  });
  garbage.Flush();
  // The fixture compares vertices only, so the edge pool has to be checked here.
  EXPECT_EQ(KyrOrxPoolStats::Live("KyrSubdIntersectionEdge"), liveEdges);
  EXPECT_EQ(KyrOrxPoolStats::Live("KyrSubdIntersectionVertex"), liveVertices);
}
