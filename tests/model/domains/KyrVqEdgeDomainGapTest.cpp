// Hermetisation of edge domains: gap edges chained where two limits of one model vertex lie
// apart (the loop's criterion on its plane, the wire's in space), their removal, the gap counts
// and walks, the errors of a domain without first edge, and the largest gap of a domain.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "KyrCrvParam.h"
#include "KyrCurve.h"
#include "KyrGeoFactory.h"
#include "KyrLocation.h"
#include "KyrMacroPoint.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrOrxnull.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdArrayEdgeGapDataP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayVertexGapDataP.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdArrayVqVertexP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdgeGapData.h"
#include "KyrCartesianPoint.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdParameters.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdVertexGapData.h"
#include "KyrTestBrep.h"
#include "KyrTestEdgeDomainChain.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTolerance.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrVqWire.h"

namespace {

using KyrTestEdgeDomainChain::EndLimit;
using KyrTestEdgeDomainChain::MoveLimit;
using KyrTestEdgeDomainChain::StartLimit;
using KyrTestEdgeDomainChain::StoredChain;
using KyrTestModel::SubdCodeOf;

class KyrVqEdgeDomainGapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    SetFactory(&factory_);
  }
  void TearDown() override { KyrSubdSettingsHooks::Reset(); }

  double Resolution() const { return factory_.GetTolerance().GetResolution(); }

  /// The loop of the unit square of the plane z = 0.
  KyrVqLoop* UnitSquareLoop() {
    KyrVqFace* face = brep_.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                     KyrMathVector(0, 1, 0), {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
    return KyrTestBrep::Loops(face)[0];
  }

  // Moves `limit` by `distance` along its curve, out of its edge.
  void Move(KyrSubdBoundingVertex* limit, double distance) {
    MoveLimit(factory_, limit, distance);
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
};

struct MoveRow {
  const char* name;
  double resolutions;  // how far the second edge's start limit is moved
  int gaps;
};
void PrintTo(const MoveRow& row, std::ostream* os) { *os << row.name; }
class KyrVqLoopHermetiseTest : public KyrVqEdgeDomainGapTest,
                               public ::testing::WithParamInterface<MoveRow> {};

}  // namespace

INSTANTIATE_TEST_SUITE_P(Moves, KyrVqLoopHermetiseTest,
                         ::testing::Values(MoveRow{"MeetingCorners", 0, 0},
                                           MoveRow{"HalfAResolution", 0.5, 0},
                                           MoveRow{"JustBelowOneResolution", 0.999, 0},
                                           MoveRow{"OneResolution", 1, 1},
                                           MoveRow{"ThreeResolutions", 3, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(KyrVqLoopHermetiseTest, Hermetise_ChainsAGapWhereTheLimitsLieApartAndDishermetiseUndoesIt) {
  KyrVqLoop* loop = UnitSquareLoop();
  const std::vector<KyrSubdBoundingEdge*> before = StoredChain(loop);
  ASSERT_EQ(before.size(), 4u);
  KyrSubdBoundingEdge* previous = before[0];
  KyrSubdBoundingEdge* next = before[1];
  KyrSubdBoundingVertex* endLimit = EndLimit(previous);
  KyrSubdBoundingVertex* startLimit = StartLimit(next);
  Move(startLimit, GetParam().resolutions * Resolution());
  ASSERT_EQ(endLimit->GetAdjacentVertex(), startLimit);

  loop->Hermetise(nullptr);
  EXPECT_EQ(loop->IsHermetic(), KyrSubdBooleanTrue);
  EXPECT_EQ(loop->IsFrozenAndNaturalyHermetic(), KyrSubdBooleanFalse);
  EXPECT_EQ(loop->GetNbGaps(), GetParam().gaps);
  EXPECT_EQ(loop->GetNbEdges(), 4) << "gap edges are not counted";
  const std::vector<KyrSubdBoundingEdge*> hermetic = StoredChain(loop);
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
    EXPECT_EQ(gap->GetStart()->GetPOEC(), endLimit->GetPOEC());
    EXPECT_EQ(gap->GetEnd()->GetPOEC(), startLimit->GetPOEC());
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
    KyrSubdBoundingVertex* start = StartLimit(before[(i + 1) % before.size()]);
    EXPECT_EQ(end->GetAdjacentVertex(), start) << "joint " << i;
    EXPECT_EQ(start->GetAdjacentVertex(), end) << "joint " << i;
  }
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

TEST_F(KyrVqEdgeDomainGapTest, Hermetise_OfAFrozenLoopWithoutGapMakesItFrozenAndNaturallyHermetic) {
  KyrVqLoop* loop = UnitSquareLoop();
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
  Move(StartLimit(chain[2]), Resolution());
  wire->Hermetise(nullptr);
  EXPECT_EQ(wire->GetNbGaps(), 1);
  EXPECT_EQ(wire->GetNbEdges(), 3);
  EXPECT_EQ(StoredChain(wire)[2]->GetSubdType(), 0x401u);
  wire->Dishermetise();
  EXPECT_EQ(StoredChain(wire), chain);
}

TEST_F(KyrVqEdgeDomainGapTest, CleanerDishermetise_CleansEachGapEdgeAndRestoresTheChain) {
  KyrVqLoop* loop = UnitSquareLoop();
  const std::vector<KyrSubdBoundingEdge*> before = StoredChain(loop);
  Move(StartLimit(before[1]), 2 * Resolution());
  loop->Hermetise(nullptr);
  ASSERT_EQ(loop->GetNbGaps(), 1);
  KyrSubdBoundingEdge* gap = StoredChain(loop)[1];
  // The gap's end carries a twin record, which the cleaner must take away.
  gap->GetEnd()->CreateTwinData();
  ForgetOwedMembersMet();

  KyrSubdArrayOccurenceP collected;
  loop->CleanerDishermetise(KyrSubdBooleanTrue, &collected);
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(loop->IsHermetic(), KyrSubdBooleanFalse);
  EXPECT_EQ(StoredChain(loop), before);
  KyrSubdBoundingVertex* end = EndLimit(before[0]);
  KyrSubdBoundingVertex* start = StartLimit(before[1]);
  EXPECT_EQ(end->GetAdjacentVertex(), start);
  EXPECT_EQ(start->GetAdjacentVertex(), end);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

namespace {
struct EmptyDomainRow {
  const char* name;
  bool markedHermetic;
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
        EmptyDomainRow{"DishermetiseNotHermetic", false, [](KyrVqLoop* l) { l->Dishermetise(); },
                       0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(KyrVqLoopWithoutEdgeTest, Step_OnALoopWithoutFirstEdgeRaisesItsCode) {
  KyrVqLoop* loop = brep_.Body()->CreateLoopInContainer(1);
  if (GetParam().markedHermetic) loop->SetIsHermetic();
  EXPECT_EQ(SubdCodeOf([&] { GetParam().step(loop); }), GetParam().code);
}

TEST_F(KyrVqEdgeDomainGapTest, BuildEdgeDomainHashTable_GivesTheOneBasedIndexOfEachCell) {
  KyrVqLoop* loop = UnitSquareLoop();
  KyrOrxHashTableWithAssoc* table = nullptr;
  loop->BuildEdgeDomainHashTable(table);
  ASSERT_NE(table, nullptr);
  for (int i = 1; i <= loop->GetNbCellUses(); ++i)
    EXPECT_EQ(reinterpret_cast<intptr_t>(table->LocateAssoc(loop->GetCellImpl(i, nullptr))), i);
  delete table;

  KyrVqLoop* empty = brep_.Body()->CreateLoopInContainer(1);
  KyrOrxHashTableWithAssoc* none = reinterpret_cast<KyrOrxHashTableWithAssoc*>(&factory_);
  empty->BuildEdgeDomainHashTable(none);
  EXPECT_EQ(none, nullptr);
  empty->SetTouched(true);
  empty->CalculateTouched(nullptr, KyrSubdBooleanTrue);
  EXPECT_FALSE(empty->IsTouched()) << "a domain without edge is not touched";
}

namespace {

/// The model edges of the loop, in chain order.
std::vector<KyrVqEdge*> ModelEdges(KyrVqEdgeDomain* domain) {
  std::vector<KyrVqEdge*> edges;
  KyrSubdBoundingEdge* first = domain->GetFirstEdge();
  for (KyrSubdBoundingEdge* e = first; e && edges.size() < 100;) {
    edges.push_back(e->GetVqEdge());
    e = domain->GetNextEdgeInDomain(e);
    if (e == first) break;
  }
  return edges;
}

TEST_F(KyrVqEdgeDomainGapTest, ComputeGap_MeasuresEachEdgeAndVertexOnceAndKeepsTheRecords) {
  KyrVqLoop* loop = UnitSquareLoop();
  const std::vector<KyrSubdBoundingEdge*> chain = StoredChain(loop);
  ASSERT_EQ(chain.size(), 4u);
  // The joint between the first two edges lies three resolutions apart.
  Move(StartLimit(chain[1]), 3 * Resolution());

  KyrSubdArrayVqEdgeP measuredEdges;
  KyrSubdArrayVqVertexP measuredVertices;
  KyrSubdArrayEdgeGapDataP edgeRecords;
  KyrSubdArrayVertexGapDataP vertexRecords;
  double edgeGap = -1;
  double vertexGap = -1;
  const double gap = loop->ComputeGap(nullptr, &measuredEdges, &measuredVertices, edgeGap,
                                      vertexGap, &edgeRecords, &vertexRecords, 0);
  EXPECT_EQ(measuredEdges.GetCount(), 4);
  EXPECT_EQ(measuredVertices.GetCount(), 4);
  ASSERT_EQ(edgeRecords.GetCount(), 4);
  ASSERT_EQ(vertexRecords.GetCount(), 4);
  const std::vector<KyrVqEdge*> models = ModelEdges(loop);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(edgeRecords[i]->GetCell(), models[static_cast<size_t>(i)]) << "edge " << i;
    EXPECT_EQ(edgeRecords[i]->GetGap(), 0.0) << "straight edges on their plane";
  }
  EXPECT_EQ(edgeGap, 0.0);
  EXPECT_NEAR(vertexGap, 3 * Resolution(), 1e-3 * Resolution());
  EXPECT_EQ(gap, vertexGap);
  EXPECT_EQ(vertexRecords[1]->GetGap(), vertexGap) << "the vertex ending the first edge";

  // A second pass over the same arrays measures nothing again.
  const double again = loop->ComputeGap(nullptr, &measuredEdges, &measuredVertices, edgeGap,
                                        vertexGap, &edgeRecords, &vertexRecords, 0);
  EXPECT_EQ(again, 0.0);
  EXPECT_EQ(edgeGap, 0.0);
  EXPECT_EQ(vertexGap, 0.0);
  EXPECT_EQ(edgeRecords.GetCount(), 4);
  EXPECT_EQ(vertexRecords.GetCount(), 4);
  for (int i = 0; i < edgeRecords.GetCount(); ++i) delete edgeRecords[i];
  for (int i = 0; i < vertexRecords.GetCount(); ++i) delete vertexRecords[i];
}

TEST_F(KyrVqEdgeDomainGapTest, ComputeGap_MeasuresAVertexMetFirstAsAStartWithinTheShellOnly) {
  KyrVqLoop* loop = UnitSquareLoop();
  const std::vector<KyrSubdBoundingEdge*> chain = StoredChain(loop);
  ASSERT_EQ(chain.size(), 4u);
  // The first vertex of the loop (start of the first edge) five resolutions apart, the second
  // (end of the first edge) three.
  Move(StartLimit(chain[0]), 5 * Resolution());
  Move(StartLimit(chain[1]), 3 * Resolution());
  // The shell holds none of the loop's edges: within it the first vertex has no gap.
  KyrVqShell* shell = brep_.MakeOpenShell();
  KyrSubdArrayVqEdgeP measuredEdges;
  for (KyrVqEdge* edge : ModelEdges(loop)) measuredEdges.Add(edge);
  KyrSubdArrayVertexGapDataP vertexRecords;
  double edgeGap = -1;
  double vertexGap = -1;
  loop->ComputeGap(shell, &measuredEdges, nullptr, edgeGap, vertexGap, nullptr, &vertexRecords, 0);
  EXPECT_EQ(edgeGap, 0.0) << "every edge was measured already";
  EXPECT_NEAR(vertexGap, 3 * Resolution(), 1e-3 * Resolution());
  ASSERT_EQ(vertexRecords.GetCount(), 4);
  EXPECT_EQ(vertexRecords[0]->GetShell(), shell);
  EXPECT_EQ(vertexRecords[0]->GetGap(), 0.0);
  for (int i = 1; i < 4; ++i) EXPECT_EQ(vertexRecords[i]->GetShell(), nullptr) << "vertex " << i;
  for (int i = 0; i < vertexRecords.GetCount(); ++i) delete vertexRecords[i];

  // Without a shell the first vertex counts over all its edges.
  const double gap =
      loop->ComputeGap(nullptr, nullptr, nullptr, edgeGap, vertexGap, nullptr, nullptr, 0);
  EXPECT_NEAR(vertexGap, 5 * Resolution(), 1e-3 * Resolution());
  EXPECT_EQ(gap, vertexGap);
}

TEST_F(KyrVqEdgeDomainGapTest, ComputeGap_OfALoopWithoutEdgesIsZero) {
  KyrVqLoop* loop = brep_.Body()->CreateLoopInContainer(KyrLocationUnknown);
  KyrSubdArrayVertexGapDataP vertexRecords;
  double edgeGap = -1;
  double vertexGap = -1;
  EXPECT_EQ(
      loop->ComputeGap(nullptr, nullptr, nullptr, edgeGap, vertexGap, nullptr, &vertexRecords, 0),
      0.0);
  EXPECT_EQ(edgeGap, 0.0);
  EXPECT_EQ(vertexGap, 0.0);
  EXPECT_EQ(vertexRecords.GetCount(), 0);
}

// The single elimination of a domain empties its gaps across their junctions: an intersection
// vertex placed at a gap's start goes to the limit adjacent to it. A loop's gaps take the
// elimination of edge domains, which first spreads the vertex's side positions across its
// InterLink (the gap's start: its after-after code fills its two before codes); a wire's take
// the wire's own, which leaves them. Along the wire, a vertex at the same point at the limit
// across the gap's end then absorbs the moved one, which goes with its twin, and its model vertex
// absorbs the moved one's with the session's configuration: a session without one makes the
// null report of the merge and merges no model vertex. Outside a session the loop's elimination
// makes the null report and does the same work.
TEST_F(KyrVqEdgeDomainGapTest, SingleEliminateRedondancy_TheGapsHandTheirVerticesAcross) {
  struct Row {
    const char* name;
    bool wire;
    bool keeperAcross;
    int mine[4], its[4];
    bool inSession;
    bool configured;  // the session's parameters hold a software configuration
    int reports;      // null reports made
  };
  const Row rows[] = {
      {"loop", false, false, {3, 3, 2, 3}, {3, 1, 3, 3}, true, false, 0},
      {"wire", true, false, {0, 1, 2, 3}, {0, 1, 2, 3}, true, false, 0},
      {"wire, a vertex across the gap", true, true, {}, {}, true, true, 0},
      {"wire, a vertex across the gap, a session without configuration", true, true, {}, {},
       true, false, 1},
      {"loop, outside a session", false, false, {3, 3, 2, 3}, {3, 1, 3, 3}, false, false, 1},
  };
  KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
  int serial = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrVqEdgeDomain* domain = nullptr;
    if (row.wire) {
      KyrVqWire* wire = brep_.MakeWire();
      Move(StartLimit(StoredChain(wire)[2]), 2 * Resolution());
      domain = wire;
    } else {
      KyrVqLoop* loop = UnitSquareLoop();
      Move(StartLimit(StoredChain(loop)[1]), 2 * Resolution());
      domain = loop;
    }
    domain->Hermetise(nullptr);
    ASSERT_EQ(domain->GetNbGaps(), 1);
    KyrSubdBoundingEdge* gap = domain->GetFirstGap();
    KyrSubdBoundingVertex* gapStart = gap->GetStart();
    KyrSubdBoundingVertex* across = gapStart->GetAdjacentVertex();
    KyrSubdBoundingVertex* beyond = gap->GetEnd()->GetAdjacentVertex();
    ASSERT_NE(across, nullptr);
    ASSERT_NE(beyond, nullptr);
    KyrMathPoint joint;
    ASSERT_EQ(across->GetMathPoint(joint), nullptr);
    // Intersection vertices at the joint's point, each of a model vertex of its own.
    auto make = [&] {
      auto* v = new KyrSubdIntersectionVertex(factory_.CreateCartesianPoint(joint));
      brep_.Vertex(KyrMathPoint(5, 5, ++serial))->LinkOccurence(v);
      v->SetPositions(0, 1, 2, 3);
      return v;
    };
    KyrSubdIntersectionVertex* placed = make();
    KyrSubdIntersectionVertex* twin = make();
    placed->SetInterLink(twin);
    twin->SetInterLink(placed);
    gapStart->LinkIsoDimContent(placed, 0);
    // The twin lies inside an edge of the domain, as a crossing of the other operand would.
    twin->SetCuttingKind(7);
    twin->LinkOnEdgeByKind(StoredChain(domain)[0]);
    KyrSubdIntersectionVertex* keeper = nullptr;
    // The model vertex of the moved vertex, held so that it can be looked at after a merge.
    KyrVqVertex* placedModel = placed->GetVqVertex();
    placedModel->GetInterface()->AddRef();
    if (row.keeperAcross) {
      keeper = make();
      beyond->LinkIsoDimContent(keeper, 0);
    }
    KyrVqVertex* keeperModel = keeper ? keeper->GetVqVertex() : nullptr;
    ForgetOwedMembersMet();
    KyrOrxnullHooks::Reset();
    KyrSubdGarbageCollector garbage;
    if (row.inSession) {
      KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
        if (row.configured) parameters->SetConfiguration(configuration);
        parameters->_GarbageCollector = &garbage;
        domain->SingleEliminateRedondancy();
        parameters->_GarbageCollector = nullptr;
      });
    } else {
      EXPECT_EQ(SubdCodeOf([&] { domain->SingleEliminateRedondancy(); }), 0u);
    }
    EXPECT_EQ(KyrOrxnullHooks::Count(), row.reports);
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(gapStart->GetIsoDimContentsCount(), 0);
    if (keeper) {
      EXPECT_FALSE(KyrSubdOccurence::IsLive(placed));
      EXPECT_FALSE(KyrSubdOccurence::IsLive(twin));
      EXPECT_EQ(across->GetIsoDimContentsCount(), 0);
      EXPECT_EQ(keeper->GetContainer(), beyond);
      // The model vertices merge with the session's configuration: the keeper's takes the moved
      // vertex's point. Without a configuration the merge makes the null report and merges at
      // the default levels all the same.
      EXPECT_EQ(keeper->GetVqVertex(), keeperModel);
      EXPECT_EQ(placedModel->GetSubdVerticesCount(), 0);
      EXPECT_EQ(static_cast<KyrMacroPoint*>(keeperModel->GetPoint())->GetNumberOfPoints(), 1);
      keeper->IsolateAndDelete();
    } else {
      EXPECT_EQ(placed->GetContainer(), across);
      const int mine[4] = {placed->GetBeforeBefore(), placed->GetBeforeAfter(),
                           placed->GetAfterBefore(), placed->GetAfterAfter()};
      const int its[4] = {twin->GetBeforeBefore(), twin->GetBeforeAfter(),
                          twin->GetAfterBefore(), twin->GetAfterAfter()};
      EXPECT_EQ(std::vector<int>(mine, mine + 4), std::vector<int>(row.mine, row.mine + 4));
      EXPECT_EQ(std::vector<int>(its, its + 4), std::vector<int>(row.its, row.its + 4));
      placed->SetInterLink(nullptr);
      twin->SetInterLink(nullptr);
      placed->IsolateAndDelete();
      twin->IsolateAndDelete();
    }
    domain->Dishermetise();
    placedModel->GetInterface()->Release();
  }
  configuration->Release();
}

}  // namespace

namespace {

// Gaps after the last edge of the loop, over two joints in a row: the step from the last real
// edge lands on the first one. The same loop marked frozen and naturally hermetic steps to the
// stored next, the gap.
TEST_F(KyrVqEdgeDomainGapTest, StepFromTheLastEdge_OverTheGapsUnlessNaturallyHermetic) {
  KyrVqLoop* loop = UnitSquareLoop();
  const std::vector<KyrSubdBoundingEdge*> edges = StoredChain(loop);
  ASSERT_EQ(edges.size(), 4u);
  Move(StartLimit(edges[0]), 2 * Resolution());
  loop->Hermetise(nullptr);
  ASSERT_EQ(loop->GetNbGaps(), 1);
  KyrSubdBoundingEdge* last = edges[3];
  KyrSubdBoundingEdge* gap = last->GetNextLink();
  ASSERT_NE(gap, edges[0]);
  ASSERT_EQ(gap->IsVE(), KyrSubdBooleanTrue);
  EXPECT_EQ(last->GetNextInEdgeDomain(), edges[0]);
  EXPECT_EQ(loop->GetNextEdgeInDomain(last), edges[0]);

  loop->SetIsFrozenAndNaturalyHermetic();
  EXPECT_EQ(last->GetNextInEdgeDomain(), gap);
  EXPECT_EQ(loop->GetNextEdgeInDomain(last), gap);
  loop->UnSetIsFrozenAndNaturalyHermetic();
  loop->Dishermetise();
  EXPECT_EQ(StoredChain(loop), edges);
}

}  // namespace
