// An intersection edge absorbed by another standing for the same piece of intersection: the
// merge of the side positions of the two pairs, the absorption of the redundant edge, the match
// of a flattened edge and the release of the absorbed edge.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "KyrGeoFactory.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusionLimitEdge.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionTest.h"
#include "KyrTestModel.h"
#include "KyrVqEdge.h"

namespace {

using KyrSubdIntersectionTest::kAbort;
using KyrSubdIntersectionTest::OwedMembersCheck;
using KyrTestModel::SubdCodeOf;
using Sides = std::array<int32_t, 4>;

Sides SidesOf(const KyrSubdIntersectionEdge& e) {
  return {e.BeforVsBefor, e.BeforVsAfter, e.AfterVsBefor, e.AfterVsAfter};
}
void Put(KyrSubdIntersectionEdge& e, const Sides& s) { e.SetPositions(s[0], s[1], s[2], s[3]); }

void Pair(KyrSubdIntersectionEdge& a, KyrSubdIntersectionEdge& b) {
  a.SetInter(&b);
  b.SetInter(&a);
}

// Two pairs: this edge with its linked edge, the redundant edge with its own.
class KyrSubdIEMergeAbsorbed : public OwedMembersCheck {
 protected:
  void SetUp() override {
    OwedMembersCheck::SetUp();
    Pair(mine_, mineLinked_);
    Pair(redundant_, redundantLinked_);
  }
  void TearDown() override {
    for (KyrSubdIntersectionEdge* e : {&mine_, &mineLinked_, &redundant_, &redundantLinked_})
      e->SetInter(nullptr);
    OwedMembersCheck::TearDown();
  }
  KyrSubdIntersectionEdge mine_, mineLinked_, redundant_, redundantLinked_;
};

// The redundant pair's positions are merged in, position by position (an UNKNOWN takes the
// other code, two known codes that differ become UNKNOWN), read from the other side when the
// two run against each other; the linked edges merge the same way.
TEST_F(KyrSubdIEMergeAbsorbed, AbsorbSidePositions_MergesBothPairs) {
  struct Row {
    const char* name;
    KyrSubdBoolean orientation;
    Sides merged;  // of this edge, from (4, 2, 4, 0) and the redundant (0, 2, 3, 4)
  };
  const Row rows[] = {
      {"along", KyrSubdBooleanTrue, {0, 2, 3, 0}},
      // Read from the other side the redundant codes are (1, 3, 2, 4).
      {"against", KyrSubdBooleanFalse, {1, 4, 2, 0}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Put(mine_, {4, 2, 4, 0});
    Put(redundant_, {0, 2, 3, 4});
    Put(mineLinked_, {4, 4, 4, 4});
    Put(redundantLinked_, {0, 2, 3, 4});
    mine_.AbsorbSidePositions(&redundant_, row.orientation);
    EXPECT_EQ(SidesOf(mine_), row.merged);
    const Sides linked =
        row.orientation == KyrSubdBooleanTrue ? Sides{0, 2, 3, 4} : Sides{1, 3, 2, 4};
    EXPECT_EQ(SidesOf(mineLinked_), linked);
    const Sides untouched{0, 2, 3, 4};
    EXPECT_EQ(SidesOf(redundant_), untouched) << "the redundant edge is only read";
  }
  EXPECT_EQ(SubdCodeOf([&] { mine_.AbsorbSidePositions(&redundant_, KyrSubdBooleanUnset); }),
            kAbort);
  redundant_.SetInter(nullptr);
  EXPECT_EQ(SubdCodeOf([&] { mine_.AbsorbSidePositions(&redundant_, KyrSubdBooleanTrue); }),
            kAbort);
  redundant_.SetInter(&redundantLinked_);
}

// Without initial orders the absorbing pair forgets its positions (all UNKNOWN) instead of
// merging; the redundant pair keeps its own, whether or not the linked edges' limits move too.
TEST_F(KyrSubdIEMergeAbsorbed, AbsorbRedundantEdge_WithoutOrders_ForgetsThePositions) {
  Put(mine_, {0, 1, 0, 1});
  Put(mineLinked_, {1, 0, 1, 0});
  Put(redundant_, {0, 1, 0, 1});
  KyrSubdBoolean orientation = KyrSubdBooleanTrue;
  mine_.AbsorbRedundantEdge(&redundant_, KyrSubdBooleanTrue, orientation);
  EXPECT_EQ(SidesOf(mine_), (Sides{4, 4, 4, 4}));
  EXPECT_EQ(SidesOf(mineLinked_), (Sides{4, 4, 4, 4}));
  EXPECT_EQ(SidesOf(redundant_), (Sides{0, 1, 0, 1}));
  EXPECT_EQ(orientation, KyrSubdBooleanTrue);

  EXPECT_EQ(SubdCodeOf([&] { mine_.AbsorbRedundantEdge(&mine_, KyrSubdBooleanTrue, orientation); }),
            kAbort);
  Put(mine_, {0, 1, 0, 1});
  Put(mineLinked_, {1, 0, 1, 0});
  mine_.AbsorbRedundantEdge(&redundant_, KyrSubdBooleanFalse, orientation);
  EXPECT_EQ(SidesOf(mine_), (Sides{4, 4, 4, 4}));
  EXPECT_EQ(SidesOf(mineLinked_), (Sides{4, 4, 4, 4}));
  EXPECT_EQ(SidesOf(redundant_), (Sides{0, 1, 0, 1}));
}

// With the linked edges, each limit of the redundant edge comes with the limit that the
// redundant edge's linked edge holds at the matching corner (LR and RL swap between the two
// edges of a pair): the first to the corner free on this edge and on its linked edge (its own
// when it is, else the first in the order LL, LR, RL, RR), the second to the matching corner of
// this edge's linked edge. No corner free on both edges leaves the limit nowhere to go.
TEST_F(KyrSubdIEMergeAbsorbed, AbsorbRedundantEdge_WithTheLinkedEdges_TheirLimitsMoveToo) {
  enum Taken { kNone, kHereLR, kLinkedRL, kAllButRR };
  struct Row {
    const char* name;
    Taken taken;  // corners already held by this pair
    int here;     // the corner of this edge the redundant LR limit lands on
  };
  const Row rows[] = {
      {"both corners free", kNone, 1},
      {"this edge's LR held", kHereLR, 0},
      {"the linked edge's RL held", kLinkedRL, 0},
  };
  for (KyrSubdIntersectionEdge* e : {&mine_, &mineLinked_, &redundant_, &redundantLinked_})
    e->SetOriVsClass(KyrSubdBooleanTrue);
  auto newLimit = [] {
    auto* limit = new KyrSubdConfusionLimitEdge();
    limit->SetOriVsClass(KyrSubdBooleanTrue);
    return limit;
  };
  std::vector<KyrSubdConfusionLimitEdge*> made;
  auto clear = [&] {
    for (KyrSubdIntersectionEdge* e : {&mine_, &mineLinked_, &redundant_, &redundantLinked_})
      e->DetachConfusionLimits();
    for (KyrSubdConfusionLimitEdge* limit : made) delete limit;
    made.clear();
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrSubdConfusionLimitEdge* own = newLimit();
    KyrSubdConfusionLimitEdge* paired = newLimit();
    KyrSubdConfusionLimitEdge* held = newLimit();
    made = {own, paired, held};
    redundant_.LinkConfusionLimit(1, own);
    redundantLinked_.LinkConfusionLimit(2, paired);
    if (row.taken == kHereLR) mine_.LinkConfusionLimit(1, held);
    if (row.taken == kLinkedRL) mineLinked_.LinkConfusionLimit(2, held);
    KyrSubdBoolean orientation = KyrSubdBooleanTrue;
    mine_.AbsorbRedundantEdge(&redundant_, KyrSubdBooleanFalse, orientation);
    EXPECT_EQ(mine_.GetConfusionLimit(row.here), own);
    EXPECT_EQ(mineLinked_.GetConfusionLimit(KyrSubdIntersectionEdge::GetLinkedCorner(row.here)),
              paired);
    EXPECT_EQ(redundant_.HasConfusionLimit(), KyrSubdBooleanFalse);
    EXPECT_EQ(redundantLinked_.HasConfusionLimit(), KyrSubdBooleanFalse);
    clear();
  }
  // Every corner of this edge taken but RR, whose match on the linked edge is taken too.
  for (int corner = 0; corner < 3; ++corner) {
    made.push_back(newLimit());
    mine_.LinkConfusionLimit(corner, made.back());
  }
  made.push_back(newLimit());
  mineLinked_.LinkConfusionLimit(3, made.back());
  made.push_back(newLimit());
  redundant_.LinkConfusionLimit(0, made.back());
  KyrSubdBoolean orientation = KyrSubdBooleanTrue;
  EXPECT_EQ(SubdCodeOf([&] {
              mine_.AbsorbRedundantEdge(&redundant_, KyrSubdBooleanFalse, orientation);
            }),
            kAbort);
  clear();
}

// The merge with a stabilised orientation needs a decided relative orientation.
TEST_F(KyrSubdIEMergeAbsorbed, MergeWithStabilizedOrientation_RefusesAnUndecidedOrientation) {
  EXPECT_EQ(SubdCodeOf([&] {
              mine_.MergeWithStabilizedOrientation(&redundant_, KyrSubdBooleanUnset);
            }),
            0x20006u);
  EXPECT_EQ(SubdCodeOf([&] { mine_.MergeWithStabilizedOrientation(&mine_, KyrSubdBooleanTrue); }),
            kAbort);
  mine_.MergeWithStabilizedOrientation(&redundant_, KyrSubdBooleanFalse);
  EXPECT_EQ(SidesOf(mine_), (Sides{4, 4, 4, 4}));
}

// A flattened edge matches itself and an edge of its own model edge in its own container;
// nothing else, and no edge at all.
TEST_F(KyrSubdIEMergeAbsorbed, MatchesFlattenedEdge) {
  KyrGeoFactory factory;
  KyrVqEdge* model = KyrTestModel::Make(factory, &KyrVqEdge::CreationOrx)->CastToEdge();
  KyrVqEdge* another = KyrTestModel::Make(factory, &KyrVqEdge::CreationOrx)->CastToEdge();
  mine_.SetClass(model);
  redundant_.SetClass(model);
  mineLinked_.SetClass(another);
  EXPECT_EQ(mine_.MatchesFlattenedEdge(nullptr), KyrSubdBooleanFalse);
  EXPECT_EQ(mine_.MatchesFlattenedEdge(&mine_), KyrSubdBooleanTrue);
  // Without a container, another edge is never the same cut.
  EXPECT_EQ(mine_.MatchesFlattenedEdge(&redundant_), KyrSubdBooleanFalse);
  for (KyrSubdIntersectionEdge* e : {&mine_, &redundant_, &mineLinked_}) e->SetClass(nullptr);
}

// The absorbed edge is let go when the absorbing one took its limits: every link naming it is
// cut (partner confused edge, linked edge) and the caller collects it (2). An edge still holding
// a limit stays (1), its links untouched.
TEST_F(KyrSubdIEMergeAbsorbed, ReleaseAfterAbsorption) {
  auto* absorbed = new KyrSubdIntersectionEdge(nullptr, nullptr, nullptr);
  KyrSubdIntersectionEdge twin;
  KyrSubdConfusedEdge confused;
  Pair(*absorbed, twin);
  absorbed->SetConfusedEdge(&confused);
  confused.SetConfusedEdge(absorbed);

  KyrSubdConfusionLimitEdge limit;
  absorbed->LL = &limit;
  EXPECT_EQ(absorbed->ReleaseAfterAbsorption(), KyrSubdStatusKept);
  EXPECT_EQ(absorbed->GetInter(), &twin);
  EXPECT_EQ(confused.GetConfusedEdge(), absorbed);
  absorbed->LL = nullptr;

  EXPECT_EQ(absorbed->ReleaseAfterAbsorption(), KyrSubdStatusReplaced);
  EXPECT_EQ(twin.GetInter(), nullptr);
  EXPECT_EQ(absorbed->GetInter(), nullptr);
  EXPECT_EQ(confused.GetConfusedEdge(), nullptr);
  EXPECT_EQ(absorbed->GetConfusedEdge(), nullptr);
  EXPECT_EQ(SubdCodeOf([&] { absorbed->UnlinkBeforeCollection(1); }), kAbort);
  delete absorbed;
}

}  // namespace
