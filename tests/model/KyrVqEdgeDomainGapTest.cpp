// Hermetisation of edge domains: gap edges chained where two limits of one model vertex lie
// apart (the loop's criterion on its plane, the wire's in space), their removal, the gap counts
// and walks, and the errors of a domain without first edge.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "KyrCrvParam.h"
#include "KyrCurve.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrOrxnull.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTolerance.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqWire.h"

namespace {
using KyrTestModel::SubdCodeOf;

// The tests on this fixture take a square loop or a wire, pull limits out of place with Move,
// hermetise the domain and read its chain back with StoredChain. Move changes only where a limit
// lies, while the links between edges and limits stay, so what Hermetise then does depends on
// distance alone.
class KyrVqEdgeDomainGapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The null reports are counted in global hooks, so without this reset a report from an earlier
    // test would spoil the expected count of 0.
    KyrOrxnullHooks::Reset();
    SetFactory(&factory_);
  }
  void TearDown() override { KyrSubdSettingsHooks::Reset(); }

  // Distances are written as multiples of this value, so the rows keep their meaning whatever the
  // tolerance of the factory is.
  double Resolution() const { return factory_.GetTolerance().GetResolution(); }

  /// The loop of the unit square of the plane z = 0.
  KyrVqLoop* UnitSquareLoop() {
    KyrVqFace* face = brep_.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                     KyrMathVector(0, 1, 0), {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
    return KyrTestBrep::Loops(face)[0];
  }

  /// The stored chain from the first edge, gap edges included.
  static std::vector<KyrSubdBoundingEdge*> StoredChain(KyrVqEdgeDomain* domain) {
    std::vector<KyrSubdBoundingEdge*> chain;
    KyrSubdBoundingEdge* first = domain->GetFirstEdge();
    // A closed loop stops at the break when the links return to the first edge, an open chain
    // stops on a null link. The bound of 100 ends the walk when damaged links run in a circle that
    // misses the first edge.
    for (KyrSubdBoundingEdge* e = first; e && chain.size() < 100;) {
      chain.push_back(e);
      e = e->GetNextLink();
      if (e == first) break;
    }
    return chain;
  }

  // The limits are asked for relative to the domain, so this is the one where the domain's walk
  // leaves the edge, whichever way the edge itself runs. Its partner at a joint is the StartLimit
  // of the following edge.
  static KyrSubdBoundingVertex* EndLimit(KyrSubdBoundingEdge* edge) {
    KyrSubdBoundingVertex* start = nullptr;
    KyrSubdBoundingVertex* end = nullptr;
    edge->RetrieveLimitsVsEdgeDomain(start, end);
    return end;
  }
  static KyrSubdBoundingVertex* StartLimit(KyrSubdBoundingEdge* edge) {
    KyrSubdBoundingVertex* start = nullptr;
    KyrSubdBoundingVertex* end = nullptr;
    edge->RetrieveLimitsVsEdgeDomain(start, end);
    return start;
  }

  /// Moves `limit` by `distance` along its curve, out of its edge, onto a new point on edge curve.
  void Move(KyrSubdBoundingVertex* limit, double distance) {
    KyrPointOnEdgeCurve* point = limit->GetPOEC();
    KyrCurve* curve = nullptr;
    KyrCrvParam param;
    // A failed ASSERT returns from Move only, not from the calling test, which then goes on with
    // the limit unmoved.
    ASSERT_TRUE(point->GetPair(1, curve, param));
    const double t = param.GetParam();
    // The sign takes the limit away from the middle: t = 0 moved by 3r gives -3r, t = 1 gives 1 +
    // 3r. The shift is added to the parameter, so it equals a distance only on a curve
    // parametrised by length.
    const double moved = t < 0.5 ? t - distance : t + distance;
    // The limit receives a new point on the same curve and edge curve. The old point is not
    // altered, so another limit resting on it does not move along.
    limit->SetSupportPoint(
        factory_.CreatePointOnEdgeCurve(curve, KyrCrvParam(moved), point->GetEdgeCurve()));
  }

  KyrGeoFactory factory_;
  // Built from factory_ and therefore declared after it: members are constructed in this order and
  // destroyed in the reverse one.
  KyrTestBrep brep_{factory_};
};

struct MoveRow {
  const char* name;
  double resolutions;  // how far the second edge's start limit is moved
  // Expected gaps, which is also the growth of the stored chain: 4 edges become 4 + gaps links.
  int gaps;
};
// GoogleTest finds this overload by the row's namespace and prints the name in its messages
// instead of the raw bytes.
void PrintTo(const MoveRow& row, std::ostream* os) { *os << row.name; }
class KyrVqLoopHermetiseTest : public KyrVqEdgeDomainGapTest,
                               public ::testing::WithParamInterface<MoveRow> {};

}  // namespace

// The rows close in on the threshold: 0.999 of a resolution is still a meeting joint, exactly 1 is
// already a gap, so the comparison includes the resolution itself.
INSTANTIATE_TEST_SUITE_P(
    Moves, KyrVqLoopHermetiseTest,
    ::testing::Values(MoveRow{"MeetingCorners", 0, 0}, MoveRow{"HalfAResolution", 0.5, 0},
                      MoveRow{"JustBelowOneResolution", 0.999, 0},
                      MoveRow{"OneResolution", 1, 1}, MoveRow{"ThreeResolutions", 3, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(KyrVqLoopHermetiseTest, Hermetise_ChainsAGapWhereTheLimitsLieApartAndDishermetiseUndoesIt) {
  KyrVqLoop* loop = UnitSquareLoop();
  // The edge pointers are kept so that the end of the test can demand the very same edges in the
  // same order, not just four of them.
  const std::vector<KyrSubdBoundingEdge*> before = StoredChain(loop);
  ASSERT_EQ(before.size(), 4u);
  KyrSubdBoundingEdge* previous = before[0];
  KyrSubdBoundingEdge* next = before[1];
  KyrSubdBoundingVertex* endLimit = EndLimit(previous);
  KyrSubdBoundingVertex* startLimit = StartLimit(next);
  Move(startLimit, GetParam().resolutions * Resolution());
  // Moving the limit has left the adjacency intact, so the two limits are still partners although
  // their points may lie apart.
  ASSERT_EQ(endLimit->GetAdjacentVertex(), startLimit);

  loop->Hermetise(nullptr);
  EXPECT_EQ(loop->IsHermetic(), KyrSubdBooleanTrue);
  // The loop is not frozen, so this stays false even in the rows without a gap.
  EXPECT_EQ(loop->IsFrozenAndNaturalyHermetic(), KyrSubdBooleanFalse);
  EXPECT_EQ(loop->GetNbGaps(), GetParam().gaps);
  EXPECT_EQ(loop->GetNbEdges(), 4) << "gap edges are not counted";
  const std::vector<KyrSubdBoundingEdge*> hermetic = StoredChain(loop);
  // An ASSERT, because hermetic[1] is read below. The moved joint is the one between edges 0 and
  // 1, so the gap must sit at index 1.
  ASSERT_EQ(hermetic.size(), 4u + GetParam().gaps);
  // The walk of the domain steps over the gap.
  EXPECT_EQ(loop->GetNextEdgeInDomain(previous), next);
  if (GetParam().gaps == 1) {
    KyrSubdBoundingEdge* gap = hermetic[1];
    EXPECT_EQ(loop->GetFirstGap(), gap);
    EXPECT_EQ(gap->GetSubdType(), 0x401u);
    EXPECT_STREQ(gap->IsA(), "KyrSubdVirtualEdge");
    EXPECT_EQ(gap->IsVE(), KyrSubdBooleanTrue);
    EXPECT_EQ(gap->HasParametricSupport(), nullptr);
    EXPECT_EQ(gap->GetOriVsEdgeDomain(), KyrSubdBooleanTrue);
    EXPECT_EQ(gap->ReturnEdgeDomain(), loop);
    EXPECT_EQ(gap->GetNextLink(), next);
    ASSERT_NE(gap->GetStart(), nullptr);
    ASSERT_NE(gap->GetEnd(), nullptr);
    // The gap spans the joint exactly: it begins on the point where the previous edge ends and
    // finishes on the moved point where the next one begins.
    EXPECT_EQ(gap->GetStart()->GetPOEC(), endLimit->GetPOEC());
    EXPECT_EQ(gap->GetEnd()->GetPOEC(), startLimit->GetPOEC());
    // The direct partnership of the two limits is replaced by two pairs, endLimit with the gap's
    // start and the gap's end with startLimit.
    EXPECT_EQ(endLimit->GetAdjacentVertex(), gap->GetStart());
    EXPECT_EQ(startLimit->GetAdjacentVertex(), gap->GetEnd());
    EXPECT_EQ(gap->GetStart()->GetClass(), endLimit->GetClass());
  } else {
    EXPECT_EQ(loop->GetFirstGap(), nullptr);
    EXPECT_EQ(endLimit->GetAdjacentVertex(), startLimit);
  }

  loop->Dishermetise();
  EXPECT_EQ(loop->IsHermetic(), KyrSubdBooleanFalse);
  EXPECT_EQ(loop->GetNbGaps(), 0);
  EXPECT_EQ(StoredChain(loop), before);
  for (std::size_t i = 0; i < before.size(); ++i) {
    KyrSubdBoundingVertex* end = EndLimit(before[i]);
    // The modulo closes the circle: for i = 3 the partner is the start limit of edge 0.
    KyrSubdBoundingVertex* start = StartLimit(before[(i + 1) % before.size()]);
    EXPECT_EQ(end->GetAdjacentVertex(), start) << "joint " << i;
    EXPECT_EQ(start->GetAdjacentVertex(), end) << "joint " << i;
  }
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

TEST_F(KyrVqEdgeDomainGapTest, Hermetise_OfAFrozenLoopWithoutGapMakesItFrozenAndNaturallyHermetic) {
  KyrVqLoop* loop = UnitSquareLoop();
  // The frozen bit is what separates this case from the gapless rows above, where the same call
  // leaves the natural bit clear.
  loop->SetStateBits(KyrOrxObject::kFrozen1);
  loop->Hermetise(nullptr);
  EXPECT_EQ(loop->IsHermetic(), KyrSubdBooleanTrue);
  EXPECT_EQ(loop->IsFrozenAndNaturalyHermetic(), KyrSubdBooleanTrue);
  loop->Dishermetise();
  EXPECT_EQ(loop->IsHermetic(), KyrSubdBooleanFalse);
  EXPECT_EQ(loop->IsFrozenAndNaturalyHermetic(), KyrSubdBooleanTrue) << "kept for good";
  // A later hermetisation only sets the hermetic bit: even a new gap is not looked for.
  Move(StartLimit(StoredChain(loop)[1]), 5 * Resolution());
  loop->Hermetise(nullptr);
  EXPECT_EQ(loop->IsHermetic(), KyrSubdBooleanTrue);
  EXPECT_EQ(StoredChain(loop).size(), 4u);
}

TEST_F(KyrVqEdgeDomainGapTest, Hermetise_OfAFrozenLoopWithAGapLeavesTheNaturalBitClear) {
  KyrVqLoop* loop = UnitSquareLoop();
  loop->SetStateBits(KyrOrxObject::kFrozen1);
  Move(StartLimit(StoredChain(loop)[2]), 2 * Resolution());
  loop->Hermetise(nullptr);
  EXPECT_EQ(loop->GetNbGaps(), 1);
  EXPECT_EQ(loop->IsFrozenAndNaturalyHermetic(), KyrSubdBooleanFalse);
}

TEST_F(KyrVqEdgeDomainGapTest, Hermetise_TwiceMakesNoSecondGap) {
  KyrVqLoop* loop = UnitSquareLoop();
  // Both indices are looked up before Hermetise, while the chain holds plain edges only. The
  // joints before edges 1 and 3 open, which makes 4 + 2 = 6 links.
  Move(StartLimit(StoredChain(loop)[1]), 2 * Resolution());
  Move(StartLimit(StoredChain(loop)[3]), 2 * Resolution());
  loop->Hermetise(nullptr);
  loop->Hermetise(nullptr);
  EXPECT_EQ(loop->GetNbGaps(), 2);
  EXPECT_EQ(StoredChain(loop).size(), 6u);
  loop->Dishermetise();
  EXPECT_EQ(StoredChain(loop).size(), 4u);
}

TEST_F(KyrVqEdgeDomainGapTest, WireHermetise_GivesNoGapAtTheFreeEndsAndOneWhereAJointLiesApart) {
  KyrVqWire* wire = brep_.MakeWire();
  wire->Hermetise(nullptr);
  EXPECT_EQ(wire->IsHermetic(), KyrSubdBooleanTrue);
  EXPECT_EQ(wire->GetNbGaps(), 0) << "the free ends stand for different vertices";
  wire->Dishermetise();

  const std::vector<KyrSubdBoundingEdge*> chain = StoredChain(wire);
  ASSERT_EQ(chain.size(), 3u);
  // One resolution is enough here too. The opened joint lies between edges 1 and 2, so the gap
  // takes index 2 and the old edge 2 shifts to index 3.
  Move(StartLimit(chain[2]), Resolution());
  wire->Hermetise(nullptr);
  EXPECT_EQ(wire->GetNbGaps(), 1);
  EXPECT_EQ(wire->GetNbEdges(), 3);
  EXPECT_EQ(StoredChain(wire)[2]->GetSubdType(), 0x401u);
  wire->Dishermetise();
  EXPECT_EQ(StoredChain(wire), chain);
}

namespace {
struct EmptyDomainRow {
  const char* name;
  bool markedHermetic;
  // A plain function pointer, which the lambdas of the table convert to because they capture
  // nothing.
  void (*step)(KyrVqLoop*);
  unsigned code;
};
void PrintTo(const EmptyDomainRow& row, std::ostream* os) { *os << row.name; }
class KyrVqLoopWithoutEdgeTest : public KyrVqEdgeDomainGapTest,
                                 public ::testing::WithParamInterface<EmptyDomainRow> {};
}  // namespace

INSTANTIATE_TEST_SUITE_P(
    Steps, KyrVqLoopWithoutEdgeTest,
    ::testing::Values(
        EmptyDomainRow{"Hermetise", false, [](KyrVqLoop* l) { l->Hermetise(nullptr); }, 0x20006},
        EmptyDomainRow{"Dishermetise", true, [](KyrVqLoop* l) { l->Dishermetise(); }, 0x20006},
        EmptyDomainRow{"GetFirstGap", true, [](KyrVqLoop* l) { l->GetFirstGap(); }, 0x2000e},
        EmptyDomainRow{"GetNbGaps", true, [](KyrVqLoop* l) { l->GetNbGaps(); }, 0x2000e},
        EmptyDomainRow{"GetNbGapsNotHermetic", false, [](KyrVqLoop* l) { l->GetNbGaps(); }, 0},
        EmptyDomainRow{"DishermetiseNotHermetic", false,
                       [](KyrVqLoop* l) { l->Dishermetise(); }, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(KyrVqLoopWithoutEdgeTest, Step_OnALoopWithoutFirstEdgeRaisesItsCode) {
  KyrVqLoop* loop = brep_.Body()->CreateLoopInContainer(1);
  // The bit is set directly because Hermetise itself raises an error on a loop without edges and
  // could not bring it into this state.
  if (GetParam().markedHermetic) loop->SetIsHermetic();
  EXPECT_EQ(SubdCodeOf([&] { GetParam().step(loop); }), GetParam().code);
}

TEST_F(KyrVqEdgeDomainGapTest, BuildEdgeDomainHashTable_GivesTheOneBasedIndexOfEachCell) {
  KyrVqLoop* loop = UnitSquareLoop();
  KyrOrxHashTableWithAssoc* table = nullptr;
  loop->BuildEdgeDomainHashTable(table);
  ASSERT_NE(table, nullptr);
  // The index is stored in the association pointer itself, not behind it, hence the cast back to
  // an integer. Cells count from 1.
  for (int i = 1; i <= loop->GetNbCellUses(); ++i)
    EXPECT_EQ(reinterpret_cast<intptr_t>(table->LocateAssoc(loop->GetCellImpl(i, nullptr))), i);
  // The table is handed over to the caller, who deletes it.
  delete table;

  KyrVqLoop* empty = brep_.Body()->CreateLoopInContainer(1);
  // Any non-null address will do: it shows that the method overwrites the pointer with null rather
  // than leaving it alone.
  KyrOrxHashTableWithAssoc* none = reinterpret_cast<KyrOrxHashTableWithAssoc*>(&factory_);
  empty->BuildEdgeDomainHashTable(none);
  EXPECT_EQ(none, nullptr);
  // Touched beforehand, so that the false below proves CalculateTouched cleared the mark.
  empty->SetTouched(true);
  empty->CalculateTouched(nullptr, KyrSubdBooleanTrue);
  EXPECT_FALSE(empty->IsTouched()) << "a domain without edge is not touched";
}
