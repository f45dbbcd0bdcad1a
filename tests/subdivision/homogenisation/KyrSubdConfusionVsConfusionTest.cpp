// The homogenisation of an edge's confusion zones against each other: each limit of a zone that
// falls strictly inside another zone cuts that zone there.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "KyrSubdConfusionZoneFixture.h"
#include "KyrSubdHomogenisationTest.h"
#include "KyrError.h"
#include "KyrMacroPoint.h"
#include "KyrMathVector2D.h"
#include "KyrPCircle.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdHomogenizationTable.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdProjectionData.h"
#include "KyrVqEdge.h"
#include "KyrSubdOperation.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"

using KyrTestModel::SubdCodeOf;

namespace {

constexpr unsigned kAbort = 0x2000d;

KyrSubdBoolean SameParameter(KyrSubdIntersectionVertex* x, KyrSubdIntersectionVertex* y) {
  KyrCrvParam px, py;
  x->GetCurveParameter(px);
  y->GetCurveParameter(py);
  return px.GetParam() == py.GetParam() ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
}

// An edge curve that answers a face of its own, as a bounding edge of a face does.
class FacedEdge : public KyrSubdEdgeCurve {
 public:
  using KyrSubdEdgeCurve::KyrSubdEdgeCurve;
  KyrSubdBoundingFace* RetrieveFace() override { return face; }
  KyrSubdBoundingFace* face = nullptr;
};

class KyrSubdConfusionVsConfusionTest : public ::testing::Test,
                                        public KyrSubdConfusionZoneFixture {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    KyrSubdHomogenizationTable::SetConfusionTest(&SameParameter);
    SetUpEdge();
  }
  void TearDown() override {
    KyrSubdHomogenizationTable::SetConfusionTest(nullptr);
    ReleaseZones(edge_);
    TearDownEdge();
    EXPECT_TRUE(NoOwedMemberMet());
  }
  // Runs the homogenisation; `collected`, when given, looks at the result while the collector
  // still holds what the run gave it.
  void Run(KyrSubdHomogenizationTable& table, KyrTestBrep& brep,
           const std::function<void()>& collected = nullptr) {
    KyrSubdGarbageCollector garbage;
    InSession([&] {
      KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
      parameters->_OperationType = KyrSubdOperationUnion;
      parameters->_ContainerBody = brep.Body();
      parameters->_GarbageCollector = &garbage;
      edge_->HomogenizeConfusionVsConfusion(&table, KyrSubdBooleanTrue, KyrSubdBooleanFalse);
      if (collected) collected();
      parameters->_GarbageCollector = nullptr;
      parameters->_ContainerBody = nullptr;
    });
  }
};

}  // namespace

// A table of fewer than two intervals, or none, is left alone, even outside any session; with
// two intervals the session's parameters are required.
TEST_F(KyrSubdConfusionVsConfusionTest, FewerThanTwoIntervals_NothingHappens) {
  KyrSubdIntersectionVertex* a = Linked(0.2);
  KyrSubdIntersectionVertex* b = Linked(0.4);
  KyrSubdHomogenizationTable table(edge_, 1);
  edge_->HomogenizeConfusionVsConfusion(nullptr, KyrSubdBooleanTrue, KyrSubdBooleanFalse);
  edge_->HomogenizeConfusionVsConfusion(&table, KyrSubdBooleanTrue, KyrSubdBooleanFalse);
  table.Fill(new KyrSubdHomogenizationInterval(a, b));
  edge_->HomogenizeConfusionVsConfusion(&table, KyrSubdBooleanTrue, KyrSubdBooleanFalse);
  ASSERT_EQ(table.GetIntervals().GetCount(), 1);
  EXPECT_EQ(table.GetIntervals()[0]->InfLimit, a);
  table.Fill(new KyrSubdHomogenizationInterval(Linked(0.6), Linked(0.8)));
  EXPECT_EQ(SubdCodeOf([&] {
              edge_->HomogenizeConfusionVsConfusion(&table, KyrSubdBooleanTrue,
                                                    KyrSubdBooleanFalse);
            }),
            kAbort);
}

// Zones apart or end to end ([0.2, 0.4] [0.4, 0.6] [0.7, 0.9]): no limit lies inside another
// zone, so the table keeps its intervals and limits.
TEST_F(KyrSubdConfusionVsConfusionTest, ZonesApartOrEndToEnd_StayAsTheyAre) {
  KyrTestBrep brep(factory_);
  KyrSubdIntersectionVertex* a = Linked(0.2);
  KyrSubdIntersectionVertex* b = Linked(0.4);
  KyrSubdIntersectionVertex* c = Linked(0.6);
  KyrSubdIntersectionVertex* d = Linked(0.7);
  KyrSubdIntersectionVertex* e = Linked(0.9);
  KyrSubdConfusedEdge* first = Zone(a, b, 0.2, 0.4);
  KyrSubdConfusedEdge* second = Zone(b, c, 0.4, 0.6);
  KyrSubdConfusedEdge* third = Zone(d, e, 0.7, 0.9);
  KyrSubdHomogenizationTable table(edge_, 1);
  table.Fill(KyrSubdHomogenizationInterval::CreateForEdge(first));
  table.Fill(KyrSubdHomogenizationInterval::CreateForEdge(second));
  table.Fill(KyrSubdHomogenizationInterval::CreateForEdge(third));
  Run(table, brep);
  ASSERT_EQ(table.GetIntervals().GetCount(), 3);
  KyrSubdConfusedEdge* zones[] = {first, second, third};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(table.GetIntervals()[i]->Confusion, zones[i]);
    EXPECT_TRUE(KyrSubdOccurence::IsLive(zones[i]));
  }
  EXPECT_EQ(table.GetIntervals()[2]->InfLimit, d);
}

// A zone [0.5, 0.6] inside the zone [0.2, 0.8]: its two limits cut the large zone, whose pieces
// end on the model vertices of the small zone's limits.
TEST_F(KyrSubdConfusionVsConfusionTest, ZoneInsideAZone_CutsItAtBothLimits) {
  KyrTestBrep brep(factory_);
  KyrSubdIntersectionVertex* a = Linked(0.2);
  KyrSubdIntersectionVertex* b = Linked(0.8);
  KyrSubdIntersectionVertex* c = Linked(0.5);
  KyrSubdIntersectionVertex* d = Linked(0.6);
  for (KyrSubdIntersectionVertex* v : {c, d})
    v->GetVqVertex()->SetPoint(factory_.CreateMacroPoint(), 1);
  KyrSubdConfusedEdge* large = Zone(a, b, 0.2, 0.8);
  KyrSubdConfusedEdge* small = Zone(c, d, 0.5, 0.6);
  KyrSubdHomogenizationTable table(edge_, 1);
  table.Fill(KyrSubdHomogenizationInterval::CreateForEdge(large));
  table.Fill(KyrSubdHomogenizationInterval::CreateForEdge(small));
  ASSERT_EQ(table.GetIntervals().GetCount(), 2);
  bool largeCollected = false, smallLive = false;
  Run(table, brep, [&] {
    largeCollected = !KyrSubdOccurence::IsLive(large);
    smallLive = KyrSubdOccurence::IsLive(small);
  });
  EXPECT_TRUE(largeCollected) << "the cut zone went to the collector";
  EXPECT_TRUE(smallLive);
  // The large zone's pieces: [a, c'] [c', d'] [d', b], with c', d' on the small zone's model
  // vertices; the small zone stays as it was.
  int pieces = 0;
  bool fromA = false, toB = false, throughC = false, throughD = false;
  for (int i = 0; i < table.GetIntervals().GetCount(); ++i) {
    KyrSubdHomogenizationInterval* interval = table.GetIntervals()[i];
    if (interval->Confusion == small) continue;
    ++pieces;
    fromA |= interval->InfLimit == a;
    toB |= interval->SupLimit == b;
    throughC |= interval->SupLimit->GetVqVertex() == c->GetVqVertex();
    throughD |= interval->InfLimit->GetVqVertex() == d->GetVqVertex();
  }
  EXPECT_EQ(pieces, 3);
  EXPECT_TRUE(fromA && toB && throughC && throughD);
}

// The second pass of a projection: the projected junction edge of a zone whose two limits are
// on one model vertex, with an end that nothing else holds, goes (and its source zone with it);
// it stays when the zone's limits are on two model vertices, or when its model edge is no
// junction.
TEST_F(KyrSubdConfusionVsConfusionTest, SecondPass_DropsAFreeProjectedEdgeOfAClosedZone) {
  struct Row {
    const char* name;
    bool closed;    // the zone's limits on one model vertex
    bool junction;  // the projected edge's model edge is a junction
    bool goes;
  };
  const Row rows[] = {{"closed zone, free junction edge", true, true, true},
                      {"zone over two model vertices", false, true, false},
                      {"no junction", true, false, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrSubdIntersectionVertex* a = Linked(0.2);
    KyrSubdIntersectionVertex* b =
        row.closed ? Vertex(edge_, 7, 0.8, a->GetVqVertex()) : Linked(0.8);
    KyrSubdConfusedEdge* zone = Zone(a, b, 0.2, 0.8);
    auto* projected = new KyrSubdIntersectionEdge(pline_, Point(0.2), Point(0.8));
    KyrVqEdge* model = ModelEdge();
    model->LinkOccurence(projected);
    model->VqSetJunctionStatus(row.junction ? 1 : 2);
    ModelVertex()->LinkOccurence(projected->GetStart());
    ModelVertex()->LinkOccurence(projected->GetEnd());
    zone->SetProjectionResult(projected);
    projected->LinkProjectionData(new KyrSubdProjectionData(nullptr, zone));
    KyrSubdGarbageCollector garbage;
    const int before = edge_->GetIsoDimContentsCount();
    InSession([&] {
      KyrSubdSession::GetParameters()->_GarbageCollector = &garbage;
      edge_->SecondHomogenizeCuttingsForProjection();
      KyrSubdSession::GetParameters()->_GarbageCollector = nullptr;
    });
    EXPECT_EQ(projected->IsContainedInGlobalGarbageCollector() == KyrSubdBooleanTrue, row.goes);
    EXPECT_EQ(zone->GetProjectionResult() == nullptr, row.goes);
    if (row.goes) {
      EXPECT_EQ(zone->IsContainedInGlobalGarbageCollector(), KyrSubdBooleanTrue);
      EXPECT_EQ(edge_->GetIsoDimContentsCount(), before - 1) << "the zone left the edge";
      continue;  // the collector deletes both
    }
    zone->SetProjectionResult(nullptr);
    projected->UnlinkProjectionData(zone);
    for (KyrSubdBoundingVertex* end : {projected->GetStart(), projected->GetEnd()})
      end->GetVqVertex()->RemoveOccurence(end, 0);
    model->RemoveOccurence(projected, 0);
    projected->IsolateAndDelete();
  }
}

// The healing clean-up of intervals shrunk to one model vertex: one whose limits are on two
// model vertices stays; one between two vertices of one model vertex inside the edge goes, its
// second limit replaced by the first in the table and collected; a zone on such an interval
// loses its confused edge first (the zone lies on the edge, in no multi-confusion).
TEST_F(KyrSubdConfusionVsConfusionTest, HealingCleanUp_DropsIntervalsShrunkToOneModelVertex) {
  // The free vertices of a model vertex mark their face: the edge answers one.
  KyrSubdFaceSurface face;
  edge_->GetStart()->SetClass(nullptr);
  edge_->GetEnd()->SetClass(nullptr);
  edge_->IsolateAndDelete();
  auto* faced = new FacedEdge(pline_, Point(0.0), Point(1.0));
  faced->face = &face;
  edge_ = faced;
  edge_->GetStart()->SetClass(ModelVertex());
  edge_->GetEnd()->SetClass(ModelVertex());
  for (bool zoned : {false, true}) {
    SCOPED_TRACE(zoned ? "a zone" : "a gap");
    KyrSubdIntersectionVertex* a = Linked(0.3);
    KyrSubdIntersectionVertex* a2 = Vertex(edge_, 7, 0.3, a->GetVqVertex());
    KyrSubdIntersectionVertex* c = Linked(0.6);
    KyrSubdIntersectionVertex* d = Linked(0.8);
    KyrSubdHomogenizationTable table(edge_, 1);
    KyrSubdConfusedEdge* zone = zoned ? Zone(a, a2, 0.3, 0.3) : nullptr;
    table.AddInterval(a, a2, 0)->Confusion = zone;
    table.AddInterval(a2, c, 1);
    table.AddInterval(c, d, 2);
    ASSERT_EQ(table.GetIntervals().GetCount(), 3);
    const int contents = edge_->GetIsoDimContentsCount();
    KyrSubdGarbageCollector garbage;
    InSession([&] {
      KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
      parameters->_OperationType = KyrSubdOperationHealing;
      parameters->_GarbageCollector = &garbage;
      table.CleanDegenerateForHealing();
      parameters->_GarbageCollector = nullptr;
    });
    EXPECT_TRUE(NoOwedMemberMet());
    ASSERT_EQ(table.GetIntervals().GetCount(), 2);
    EXPECT_EQ(table.GetIntervals()[0]->InfLimit, a);
    EXPECT_EQ(table.GetIntervals()[0]->SupLimit, c);
    EXPECT_EQ(table.GetIntervals()[1]->InfLimit, c);
    EXPECT_EQ(a2->IsContainedInGlobalGarbageCollector(), KyrSubdBooleanTrue);
    if (zone) {
      EXPECT_EQ(zone->IsContainedInGlobalGarbageCollector(), KyrSubdBooleanTrue);
      EXPECT_EQ(edge_->GetIsoDimContentsCount(), contents - 1) << "the zone left the edge";
      EXPECT_EQ(a->HasConfusionLimit(), KyrSubdBooleanFalse);
    }
    // The collector deletes what it holds: the fixture forgets it.
    if (KyrVqVertex* model = a2->GetVqVertex()) model->RemoveOccurence(a2, 0);
    made_.erase(std::find(made_.begin(), made_.end(), a2));
  }
}

// The healing clean-up of a gap between two vertices of one model vertex inside the edge that
// both hold a confusion limit: they must be redundant with each other; limits that belong to no
// confused edge on their carrier leave them apart, which is refused and leaves the interval.
TEST_F(KyrSubdConfusionVsConfusionTest, HealingCleanUp_BothHoldingLimitsMustBeRedundant) {
  KyrSubdFaceSurface face;
  edge_->GetStart()->SetClass(nullptr);
  edge_->GetEnd()->SetClass(nullptr);
  edge_->IsolateAndDelete();
  auto* faced = new FacedEdge(pline_, Point(0.0), Point(1.0));
  faced->face = &face;
  edge_ = faced;
  edge_->GetStart()->SetClass(ModelVertex());
  edge_->GetEnd()->SetClass(ModelVertex());
  KyrSubdIntersectionVertex* a = Linked(0.3);
  KyrSubdIntersectionVertex* a2 = Vertex(edge_, 7, 0.3, a->GetVqVertex());
  KyrSubdConfusionLimitVertex first, second;
  first.SetOriVsEdge(KyrSubdBooleanTrue);
  second.SetOriVsEdge(KyrSubdBooleanTrue);
  a->SetConfusionLimit(0, &first);
  a2->SetConfusionLimit(1, &second);
  ASSERT_EQ(a->HasConfusionLimit(), KyrSubdBooleanTrue);
  ASSERT_EQ(a2->HasConfusionLimit(), KyrSubdBooleanTrue);
  KyrSubdHomogenizationTable table(edge_, 1);
  table.AddInterval(a, a2, 0);
  unsigned code = 0;
  InSession([&] {
    KyrSubdSession::GetParameters()->_OperationType = KyrSubdOperationHealing;
    code = SubdCodeOf([&] { table.CleanDegenerateForHealing(); });
  });
  EXPECT_EQ(code, kAbort);
  ASSERT_EQ(table.GetIntervals().GetCount(), 1);
  EXPECT_EQ(table.GetIntervals()[0]->SupLimit, a2);
  a->UnlinkConfusionLimit(0);
  a2->UnlinkConfusionLimit(1);
}

// A table left with a lone vertex inside the edge at the edge's start: with nothing at the start
// vertex to take it over, it goes onto that vertex and stays the table's vertex; one inside the
// edge elsewhere stays where it is.
TEST_F(KyrSubdConfusionVsConfusionTest, LoneVertexAtAnEnd_GoesOntoTheEndVertex) {
  struct Row {
    const char* name;
    int location;
    bool moves;
  };
  for (const Row& row : {Row{"at the start", 1, true}, Row{"inside", 7, false}}) {
    SCOPED_TRACE(row.name);
    KyrSubdIntersectionVertex* lone = Linked(0.0);
    // At the start of the edge curve's relimited support, yet inside the edge.
    lone->SetCuttingKind(row.location);
    lone->SetContainerDimension(1);
    KyrSubdHomogenizationTable table(edge_, 1);
    KyrSubdIntersectionVertex* found = nullptr;
    KyrSubdHomogenizationInterval* zone = nullptr;
    KyrSubdBoolean status = KyrSubdBooleanUnset;
    table.InsertLimit(lone, 1, found, zone, status);
    ASSERT_EQ(table.GetSingleton(), lone);
    InSession([&] { table.AbsorbDegenerateIntervals(edge_, nullptr); });
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(table.GetSingleton(), lone);
    EXPECT_EQ(lone->GetContainer(),
              row.moves ? static_cast<KyrSubdOccurence*>(edge_->GetStart()) : edge_);
  }
}

// The absorbing clean-up on a circle closed on its one model vertex: a zone from that vertex to
// itself stands for no length only when its ends stand at one place of the circle; the whole
// turn, from angle 0 round to 2 pi, keeps its interval and its confused edge (taken for a point,
// it was reduced onto one vertex and the circle's confusion was lost).
TEST_F(KyrSubdConfusionVsConfusionTest, AbsorbDegenerate_KeepsAWholeTurnOfACircle) {
  constexpr double kTurn = 2 * 3.14159265358979323846;
  KyrPCircle* circle = factory_.CreatePCircle(plane_, KyrSurParam(0, 0), KyrMathVector2D(1, 0),
                                              KyrMathVector2D(0, 1));
  ASSERT_NE(circle, nullptr);
  KyrEdgeCurve* onCircle = factory_.CreateEdgeCurve(circle);
  const auto at = [&](double t) {
    return factory_.CreatePointOnEdgeCurve(circle, KyrCrvParam(t), onCircle);
  };
  edge_->GetStart()->SetClass(nullptr);
  edge_->GetEnd()->SetClass(nullptr);
  edge_->IsolateAndDelete();
  edge_ = new KyrSubdEdgeCurve(circle, at(0.0), at(kTurn));
  KyrVqVertex* seam = ModelVertex();
  edge_->GetStart()->SetClass(seam);
  edge_->GetEnd()->SetClass(seam);
  struct Row {
    const char* name;
    double end;
    bool kept;
  };
  for (const Row& row : {Row{"the whole turn", kTurn, true}, Row{"no length", 0.0, false}}) {
    SCOPED_TRACE(row.name);
    // A vertex of the seam on the edge's start at the inferior limit; at the superior one the
    // same vertex for the whole turn, another vertex of the seam on the start otherwise.
    KyrSubdIntersectionVertex* x = KyrSubdIntersectionVertex::Create(at(0.0), circle, 1);
    x->LinkOnEdgeByKind(edge_);
    seam->LinkOccurence(x);
    Keep(x);
    KyrSubdIntersectionVertex* y = x;
    if (!row.kept) {
      y = KyrSubdIntersectionVertex::Create(at(0.0), circle, 1);
      y->LinkOnEdgeByKind(edge_);
      seam->LinkOccurence(y);
      Keep(y);
    }
    KyrSubdConfusedEdge* zone = ZoneOn(onCircle, circle, x, y, at(0.0), at(row.end));
    KyrSubdHomogenizationTable table(edge_, 1);
    table.AddInterval(x, y, 0)->Confusion = zone;
    KyrSubdGarbageCollector garbage;
    InSession([&] {
      KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
      parameters->_OperationType = KyrSubdOperationUnion;
      parameters->_GarbageCollector = &garbage;
      table.AbsorbDegenerateIntervals(edge_, nullptr);
      if (row.kept) {
        ASSERT_EQ(table.GetIntervals().GetCount(), 1);
        EXPECT_EQ(table.GetIntervals()[0]->Confusion, zone);
        EXPECT_EQ(zone->IsContainedInGlobalGarbageCollector(), KyrSubdBooleanFalse);
        EXPECT_EQ(x->HasConfusionLimit(), KyrSubdBooleanTrue);
      } else {
        // Reduced onto one vertex, the zone leaves the table and goes to the collector.
        EXPECT_EQ(table.GetIntervals().GetCount(), 0);
        EXPECT_EQ(zone->IsContainedInGlobalGarbageCollector(), KyrSubdBooleanTrue);
      }
      parameters->_GarbageCollector = nullptr;
    });
    EXPECT_TRUE(NoOwedMemberMet());
  }
}
