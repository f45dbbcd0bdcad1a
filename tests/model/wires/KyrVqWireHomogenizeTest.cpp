// The homogenisation of a wire's confusions on one side, on the wire (0,0,0) (1,0,0) (1,1,0)
// (1,1,1) of three edges: a confusion lies along one edge, from an intersection vertex at its
// start to one at its end, and only that edge's model edge comes out touched.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "KyrGeoFactory.h"
#include "KyrPCurve.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdOperation.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestSessionConfiguration.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"
#include "KyrVqWire.h"

namespace {

class KyrVqWireHomogenizeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
    wire_ = brep_.MakeWire();
    for (KyrSubdBoundingEdge* edge = wire_->GetFirstEdge(); edge;) {
      edges_.push_back(edge);
      edge = wire_->GetNextEdgeInDomain(edge);
      if (edge == wire_->GetFirstEdge()) break;
    }
  }
  void TearDown() override {
    for (KyrSubdConfusedEdge* zone : zones_)
      if (KyrSubdOccurence::IsLive(zone)) zone->IsolateAndDelete();
    for (KyrSubdIntersectionVertex* v : vertices_) {
      if (!KyrSubdOccurence::IsLive(v)) continue;
      if (v->GetReport()) v->ClearReportRing();
      if (KyrVqVertex* cell = v->GetVqVertex()) cell->RemoveOccurence(v, 0);
      v->IsolateAndDelete();
    }
    SetFactory(nullptr);
  }

  // A new intersection vertex of the model vertex of `at`, placed at `at`.
  KyrSubdIntersectionVertex* PlaceAt(KyrSubdBoundingVertex* at) {
    KyrSubdIntersectionVertex* v = KyrSubdIntersectionVertex::LinkOnEdge(at, at);
    vertices_.push_back(v);
    return v;
  }
  // A confusion of its model edge along the whole of `on`, with the model edge.
  KyrSubdConfusedEdge* Zone(KyrSubdBoundingEdge* on) {
    KyrSubdIntersectionVertex* start = PlaceAt(on->GetStart());
    KyrSubdIntersectionVertex* end = PlaceAt(on->GetEnd());
    auto* zone = new KyrSubdConfusedEdge();
    zones_.push_back(zone);
    on->LinkIsoDimContent(zone, 0);
    zone->SetOriVsClass(KyrSubdBooleanTrue);
    on->GetVqEdge()->LinkOccurence(zone);
    zone->CreateLimitVertices(on->ReturnPCurve(), start, end, KyrSubdBooleanTrue);
    zone->GetStart()->SetSupportPoint(on->GetStart()->GetPOEC());
    zone->GetEnd()->SetSupportPoint(on->GetEnd()->GetPOEC());
    return zone;
  }
  // Runs `work` in a boolean session with a configuration, under `operation`.
  static void InSession(int operation, const std::function<void()>& work) {
    KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters* parameters) {
      KyrTestModel::SessionConfiguration configuration(parameters);
      parameters->_OperationType = static_cast<KyrSubdOperation>(operation);
      work();
    });
  }
  std::vector<bool> TouchedEdges() {
    std::vector<bool> touched;
    for (KyrSubdBoundingEdge* edge : edges_) touched.push_back(edge->GetVqEdge()->IsTouched());
    return touched;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrVqWire* wire_ = nullptr;
  std::vector<KyrSubdBoundingEdge*> edges_;
  std::vector<KyrSubdConfusedEdge*> zones_;
  std::vector<KyrSubdIntersectionVertex*> vertices_;
};

struct WireRow {
  const char* name;
  int confusedEdge;  // the edge of the wire carrying the confusion, -1 for none
  int operation;     // of the session (8: healing)
  bool occurrences;  // whether an occurrence array is handed over (null otherwise)
};
void PrintTo(const WireRow& row, std::ostream* os) { *os << row.name; }

class KyrVqWireHomogenizeRows : public KyrVqWireHomogenizeTest,
                                public ::testing::WithParamInterface<WireRow> {};

// Every edge of the wire is homogenised on its own: the one carrying a confusion makes a table
// and has its model edge and the wire touched, the others make none and stay untouched; the
// confusion stays in place. Under healing the table is reduced alone, with the same marks.
TEST_P(KyrVqWireHomogenizeRows, OnlyTheEdgeWithAConfusionIsTouched) {
  const WireRow& row = GetParam();
  ASSERT_EQ(edges_.size(), 3u);
  KyrSubdConfusedEdge* zone = row.confusedEdge >= 0 ? Zone(edges_[row.confusedEdge]) : nullptr;
  KyrSubdArrayOccurenceP occurrences;
  ForgetOwedMembersMet();
  InSession(row.operation,
            [&] { wire_->HomogenizeConfusionOnOneSide(row.occurrences ? &occurrences : nullptr); });
  EXPECT_TRUE(NoOwedMemberMet());
  std::vector<bool> expected(3, false);
  if (row.confusedEdge >= 0) expected[row.confusedEdge] = true;
  EXPECT_EQ(TouchedEdges(), expected);
  EXPECT_EQ(wire_->IsTouched(), row.confusedEdge >= 0);
  if (zone) {
    EXPECT_TRUE(KyrSubdOccurence::IsLive(zone));
    EXPECT_EQ(zone->GetContainer(), edges_[row.confusedEdge]);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrVqWireHomogenizeRows,
    ::testing::Values(WireRow{"NoConfusion", -1, 1, true}, WireRow{"OnTheFirstEdge", 0, 1, true},
                      WireRow{"OnTheMiddleEdge", 1, 1, true}, WireRow{"OnTheLastEdge", 2, 1, true},
                      WireRow{"OnTheLastEdgeWithoutOccurrences", 2, 1, false},
                      WireRow{"HealingOnTheLastEdge", 2, 8, true}),
    [](const ::testing::TestParamInfo<WireRow>& info) { return std::string(info.param.name); });

// The edges need the session's configuration: outside a session the wire's first edge raises
// the engine internal error, and an empty wire has nothing to do.
TEST_F(KyrVqWireHomogenizeTest, OutsideASessionTheEdgesRefuse) {
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { wire_->HomogenizeConfusionOnOneSide(nullptr); }),
            0x2000du);
  KyrVqWire* empty = brep_.Body()->CreateWireInContainer();
  InSession(1, [&] { empty->HomogenizeConfusionOnOneSide(nullptr); });
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace

namespace {

// A given occurrence array is the session's array of created occurrences while the wire's edges
// are homogenised, and after the walk the session holds none: an array a caller had left there
// no longer receives what the engine creates afterwards, whether an array is given or not.
TEST_F(KyrVqWireHomogenizeTest, OccurrencesStandForTheCreatedArrayOnlyDuringTheWalk) {
  Zone(edges_[1]);
  for (bool given : {true, false}) {
    SCOPED_TRACE(given ? "an array given" : "no array given");
    KyrSubdArrayOccurenceP stale;
    KyrSubdArrayOccurenceP occurrences;
    KyrSubdArrayOccurenceP* installed = &stale;
    InSession(1, [&] {
      KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
      parameters->_OutputOccurences = &stale;
      wire_->HomogenizeConfusionOnOneSide(given ? &occurrences : nullptr);
      installed = parameters->_OutputOccurences;
    });
    EXPECT_EQ(installed, nullptr);
    EXPECT_EQ(stale.GetCount(), 0);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
