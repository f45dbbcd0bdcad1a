// The intervals of a table that a missing intersection vertex splits, the insertion that works
// on them, the shared-vertex test of an edge curve and the refusals of the coupling edge.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "subdivision/homogenisation/KyrSubdHomogenisationTest.h"
#include "KyrMacroPoint.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSubdArrayIntervalP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayProjectionDataP.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdEdgeCurveComputation.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdHomogenizationTable.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionTest.h"
#include "KyrSubdOperation.h"
#include "KyrSubdProjectionData.h"
#include "KyrSubdSession.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"

using namespace KyrSubdIntersectionTest;

namespace {

// Two limits stand for one place only when they lie at one parameter.
KyrSubdBoolean SameParameter(KyrSubdIntersectionVertex* x, KyrSubdIntersectionVertex* y) {
  KyrCrvParam px, py;
  x->GetCurveParameter(px);
  y->GetCurveParameter(py);
  return px.GetParam() == py.GetParam() ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
}

class KyrSubdIVMissingInsertionTest : public ::testing::Test, public KyrSubdLinkedVertexFixture {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    KyrSubdHomogenizationTable::SetConfusionTest(&SameParameter);
    SetUpEdge();
  }
  void TearDown() override {
    KyrSubdHomogenizationTable::SetConfusionTest(nullptr);
    TearDownEdge();
    EXPECT_TRUE(NoOwedMemberMet());
  }
  // Runs `f` in a subdivision session of operation `kind`.
  template <typename F>
  void InKind(KyrSubdOperation kind, F f) {
    InSession([&] {
      KyrSubdSession::GetParameters()->_OperationType = kind;
      f();
    });
  }
  // Inside a running session, the wire/wire step from `a` to `b` along the fixture's edge, with
  // the body of `brep` as the result body.
  int WireWire(KyrTestBrep& brep, KyrSubdIntersectionVertex* a, KyrSubdIntersectionVertex* b,
               KyrSubdEdgeCurveComputation& record) {
    KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
    parameters->_ContainerBody = brep.Body();
    const int answer =
        KyrSubdIntersectionVertex::IntersectWireWire(a, b, &record, edge_, nullptr, a);
    parameters->_ContainerBody = nullptr;
    return answer;
  }
  // The last confused edge among the iso-dimension contents of the fixture's edge from
  // `first` on, if any.
  KyrSubdConfusedEdge* LastConfusionFrom(int first) {
    KyrSubdConfusedEdge* confused = nullptr;
    for (int i = first; i < edge_->GetIsoDimContentsCount(); ++i)
      if (KyrSubdConfusedEdge* c = edge_->GetIsoDimContents()->Data()[i]->CastToConfusedEdge())
        confused = c;
    return confused;
  }
  // A second edge on the fixture's curve, of the model edge `model`, along it.
  KyrSubdEdgeCurve* NewTwin(KyrVqEdge* model) {
    auto* twin = new KyrSubdEdgeCurve(pline_, Point(0.0), Point(1.0));
    twin->SetClass(model);
    twin->SetOriVsClass(KyrSubdBooleanTrue);
    return twin;
  }
  // The intersection vertices lying inside `edge` go, out of their rings and model vertices.
  static void DropReportsOn(KyrSubdEdge* edge) {
    KyrSubdArrayOccurenceP* contents = edge->GetLowerDimContents();
    std::vector<KyrSubdIntersectionVertex*> reports;
    for (int i = 0; contents && i < contents->GetCount(); ++i)
      if (KyrSubdIntersectionVertex* v = (*contents)[i]->CastToIntersectionVertex())
        reports.push_back(v);
    for (KyrSubdIntersectionVertex* v : reports) {
      if (KyrVqCell* model = v->GetClass()) model->RemoveOccurence(v, 0);
      v->IsolateAndDelete();
    }
  }
  // The two ends of a coupling on the fixture's edge, at 0.3 and 0.6, their model vertices
  // resting on macro points.
  void CouplingEnds(KyrSubdIntersectionVertex*& a, KyrSubdIntersectionVertex*& b) {
    b = Linked(0.6);
    a = Linked(0.3);
    for (KyrSubdIntersectionVertex* v : {a, b})
      v->GetVqVertex()->SetPoint(factory_.CreateMacroPoint(), 1);
  }
  // The record of a coupling from `a` to `b` along the fixture's edge curve, at 0.3 and 0.6.
  void CouplingOnTheEdge(KyrSubdEdgeCurveComputation& record, KyrSubdIntersectionVertex* a,
                         KyrSubdIntersectionVertex* b) {
    OnTheEdge(record, a, b);
    record.SetFirstGeometry(Point(0.3));
    record.SetSecondGeometry(Point(0.6));
    record.SetComputedEdgeCurve(curve_);
  }
  // A confused edge made with `source` as its projection source goes, before the vertices it
  // is limited by.
  static void DropConfusion(KyrSubdIntersectionVertex* source, KyrSubdConfusedEdge* confused) {
    source->UnlinkProjectionData(confused);
    confused->GetClass()->RemoveOccurence(confused, 0);
    confused->IsolateAndDelete();
  }
  // A coupling edge between `a` and `b` goes with its joins and its confused edge, before the
  // vertices it is limited by.
  static void DropCoupling(KyrSubdIntersectionEdge* coupling, KyrSubdIntersectionVertex* a,
                           KyrSubdIntersectionVertex* b) {
    std::vector<KyrSubdConfusedEdge*> joins;
    if (KyrSubdArrayProjectionDataP* sources = coupling->GetProjectionSources())
      for (int i = 0; i < sources->GetCount(); ++i)
        joins.push_back(sources->Data()[i]->GetConfusedEdge()->CastToConfusedEdge());
    for (KyrSubdConfusedEdge* joined : joins) {
      coupling->UnlinkProjectionData(joined);
      joined->GetClass()->RemoveOccurence(joined, 0);
      joined->IsolateAndDelete();
    }
    KyrSubdConfusedEdge* confused = coupling->GetConfusedEdge()->CastToConfusedEdge();
    KyrVqCell* model = coupling->GetClass();
    coupling->UnlinkConfusedEdge();
    model->RemoveOccurence(confused, 0);
    confused->IsolateAndDelete();
    model->RemoveOccurence(coupling, 0);
    for (KyrSubdBoundingVertex* end : {coupling->GetStart(), coupling->GetEnd()}) {
      a->UnlinkBoundingVertex(end);
      b->UnlinkBoundingVertex(end);
      end->GetVqVertex()->RemoveOccurence(end, 0);
    }
    coupling->IsolateAndDelete();
  }
};

}  // namespace

// Table [0.2, 0.4] [0.6, 0.8]: a vertex strictly inside one zone splits it alone; a vertex that
// is a limit, that stands at a limit's place or that lies in no zone splits nothing.
TEST_F(KyrSubdIVMissingInsertionTest, MatchMissingVertex_ListsTheZonesTheVertexFallsInside) {
  struct Row {
    const char* name;
    double at;         // where the missing vertex lies (-1: the second limit itself)
    int split;         // the interval it splits, -1 for none
    bool sharesLimit;  // it ends on the model vertex of the limit at its place
  };
  const Row rows[] = {{"inside the first zone", 0.3, 0, false},
                      {"inside the second zone", 0.7, 1, false},
                      {"between the zones", 0.5, -1, false},
                      {"at the place of a limit", 0.6, -1, true},
                      {"the limit itself", -1, -1, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrSubdIntersectionVertex* a = Linked(0.2);
    KyrSubdIntersectionVertex* b = Linked(0.4);
    KyrSubdIntersectionVertex* c = Linked(0.6);
    KyrSubdIntersectionVertex* d = Linked(0.8);
    KyrSubdHomogenizationTable table(edge_, 1);
    table.Fill(new KyrSubdHomogenizationInterval(a, b));
    table.Fill(new KyrSubdHomogenizationInterval(c, d));
    KyrSubdIntersectionVertex* missing = row.at < 0 ? b : Linked(row.at);
    std::unique_ptr<KyrSubdArrayIntervalP> split;
    InKind(KyrSubdOperationUnion, [&] { split.reset(table.MatchMissingVertex(missing, -1)); });
    if (row.split < 0) {
      EXPECT_EQ(split, nullptr);
    } else {
      ASSERT_NE(split, nullptr);
      ASSERT_EQ(split->GetCount(), 1);
      EXPECT_EQ((*split)[0], table.GetIntervals()[row.split]);
    }
    EXPECT_EQ(missing->GetVqVertex() == c->GetVqVertex(), row.sharesLimit || missing == c);
    ASSERT_EQ(table.GetIntervals().GetCount(), 2) << "the table keeps its intervals";
    EXPECT_EQ(table.GetIntervals()[1]->InfLimit, c);
  }
}

// A vertex of a limit's model vertex never splits the zone of that limit, and under interior
// healing it never takes the limit's place either.
TEST_F(KyrSubdIVMissingInsertionTest, MatchMissingVertex_ALimitsModelVertexSplitsNothing) {
  struct Row {
    KyrSubdOperation kind;
    int mode;
  };
  for (const Row& row : {Row{KyrSubdOperationUnion, -1}, Row{KyrSubdOperationHealing, 1}}) {
    SCOPED_TRACE(row.kind);
    KyrSubdIntersectionVertex* a = Linked(0.2);
    KyrSubdIntersectionVertex* b = Linked(0.8);
    KyrSubdHomogenizationTable table(edge_, 1);
    table.Fill(new KyrSubdHomogenizationInterval(a, b));
    KyrSubdIntersectionVertex* missing = Vertex(edge_, 7, 0.5, a->GetVqVertex());
    std::unique_ptr<KyrSubdArrayIntervalP> split;
    InKind(row.kind, [&] { split.reset(table.MatchMissingVertex(missing, row.mode)); });
    EXPECT_EQ(split, nullptr);
    EXPECT_EQ(table.GetIntervals()[0]->InfLimit, a);
  }
}

// The insertion answers -1 and changes nothing when the vertex splits no zone of the table; a
// null table is refused.
TEST_F(KyrSubdIVMissingInsertionTest, InsertMissing_NoZoneSplitLeavesEverythingAsItWas) {
  KyrSubdIntersectionVertex* a = Linked(0.2);
  KyrSubdIntersectionVertex* b = Linked(0.4);
  KyrSubdHomogenizationTable table(edge_, 1);
  table.Fill(new KyrSubdHomogenizationInterval(a, b));
  KyrSubdIntersectionVertex* missing = Linked(0.7);
  KyrVqVertex* model = missing->GetVqVertex();
  for (int side : {1, -1}) {
    int answer = 0;
    InKind(KyrSubdOperationUnion, [&] {
      answer = KyrSubdIntersectionVertex::InsertMissing(missing, &table, side, side, 1);
    });
    EXPECT_EQ(answer, -1);
  }
  EXPECT_EQ(missing->GetVqVertex(), model);
  EXPECT_EQ(missing->GetContainer(), edge_);
  ASSERT_EQ(table.GetIntervals().GetCount(), 1);
  EXPECT_EQ(table.GetIntervals()[0]->InfLimit, a);
  EXPECT_EQ(table.GetIntervals()[0]->SupLimit, b);
  EXPECT_EQ(
      SubdCodeOf([&] { KyrSubdIntersectionVertex::InsertMissing(missing, nullptr, 1, 1, -1); }),
      kAbort);
}

// The edge curve and a model edge share the vertex only when its model vertex ends both.
TEST_F(KyrSubdIVMissingInsertionTest, EdgesShareVertices_WhenTheVertexEndsBothEdges) {
  KyrVqEdge* carrier = ModelEdge();
  KyrVqEdge* other = ModelEdge();
  KyrVqVertex* shared = edge_->GetStart()->GetVqVertex();
  KyrVqVertex* alone = edge_->GetEnd()->GetVqVertex();
  carrier->SetStartVertex(shared, 0);
  carrier->SetEndVertex(alone, 0);
  other->SetStartVertex(ModelVertex(), 0);
  other->SetEndVertex(shared, 0);
  edge_->SetClass(carrier);
  struct Row {
    const char* name;
    KyrVqVertex* model;
    KyrSubdBoolean answer;
  };
  const Row rows[] = {{"ends both", shared, KyrSubdBooleanTrue},
                      {"ends the carrier only", alone, KyrSubdBooleanFalse},
                      {"ends neither", ModelVertex(), KyrSubdBooleanFalse},
                      {"no model vertex", nullptr, KyrSubdBooleanFalse}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrSubdIntersectionVertex* v = Vertex(edge_, 7, 0.5, row.model);
    if (!row.model) v->SetClass(nullptr);
    EXPECT_EQ(KyrSubdBooleanOperators::EdgesShareVertices(v, edge_, other), row.answer);
    v->CheckSharedVerticesWithContainer(other);
  }
  KyrSubdIntersectionVertex* v = Vertex(edge_, 7, 0.5, shared);
  EXPECT_EQ(SubdCodeOf([&] { KyrSubdBooleanOperators::EdgesShareVertices(v, edge_, nullptr); }),
            kAbort);
  edge_->SetClass(nullptr);
  EXPECT_EQ(SubdCodeOf([&] { KyrSubdBooleanOperators::EdgesShareVertices(v, edge_, other); }),
            kAbort);
}

// The coupling edge needs a record, a live second vertex and an edge; without a second edge the
// given edge must carry both vertices. The journal it sets aside is given back on a refusal.
TEST_F(KyrSubdIVMissingInsertionTest, BuildCouplingEdge_RefusesAndGivesTheJournalBack) {
  KyrSubdIntersectionVertex* a = Linked(0.2);
  KyrSubdIntersectionVertex* b = Linked(0.6);
  auto* elsewhere = new KyrSubdEdgeCurve(pline_, Point(0.0), Point(1.0));
  KyrSubdEdgeCurveComputation record(a, b);
  KyrOrxJournalList journal;
  struct Row {
    const char* name;
    KyrSubdIntersectionVertex* second;
    KyrSubdEdgeCurveComputation* record;
    KyrSubdEdge* edge;
  };
  const Row rows[] = {{"no record", b, nullptr, edge_},
                      {"no second vertex", nullptr, &record, edge_},
                      {"no edge", b, &record, nullptr},
                      {"an edge that carries neither", b, &record, elsewhere}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    unsigned code = 0;
    KyrOrxJournalList* after = nullptr;
    InSession([&] {
      KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
      parameters->_Journal = &journal;
      code = SubdCodeOf([&] {
        KyrSubdIntersectionVertex::BuildCouplingEdge(a, row.second, row.record, row.edge, nullptr,
                                                     1);
      });
      after = parameters->_Journal;
      parameters->_Journal = nullptr;
    });
    EXPECT_EQ(code, kAbort);
    EXPECT_EQ(after, &journal);
  }
  elsewhere->IsolateAndDelete();
}

// Two result vertices on the one recorded edge are joined by a confused edge along it, whatever
// the operation; the vertex source records the projection, in the sense of its own vertex.
TEST_F(KyrSubdIVMissingInsertionTest, IntersectWireWire_OneCarryingEdgeGivesAConfusedEdge) {
  KyrTestBrep brep(factory_);
  edge_->SetClass(ModelEdge());
  edge_->SetOriVsClass(KyrSubdBooleanTrue);
  struct Row {
    const char* name;
    KyrSubdOperation kind;
    int answer;
    double atA, atB;  // where the two ends lie along the edge
  };
  const Row rows[] = {{"union", KyrSubdOperationUnion, -1, 0.3, 0.6},
                      {"sewing", KyrSubdOperationSewing, 1, 0.3, 0.6},
                      {"projection", KyrSubdOperationProjection, -1, 0.3, 0.6},
                      {"union, the first end further along", KyrSubdOperationUnion, -1, 0.6, 0.3}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrSubdIntersectionVertex* a = Linked(row.atA);
    KyrSubdIntersectionVertex* b = Linked(row.atB);
    const bool forwards = row.atA < row.atB;
    KyrSubdEdgeCurveComputation record(a, b);
    OnTheEdge(record, a, b);
    const int before = edge_->GetIsoDimContentsCount();
    int answer = 0;
    ForgetOwedMembersMet();
    InKind(row.kind, [&] { answer = WireWire(brep, a, b, record); });
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(answer, row.answer);
    ASSERT_EQ(edge_->GetIsoDimContentsCount(), before + 1);
    KyrSubdOccurence* made = edge_->GetIsoDimContents()->Data()[before];
    KyrSubdConfusedEdge* confused = made ? made->CastToConfusedEdge() : nullptr;
    ASSERT_NE(confused, nullptr);
    EXPECT_EQ(confused->GetExtremityLimit(1), forwards ? a : b) << "limits along the edge";
    EXPECT_EQ(confused->GetExtremityLimit(-1), forwards ? b : a);
    EXPECT_EQ(confused->GetThisVsProjection(), KyrSubdBooleanTrue) << "the source is A itself";
    EXPECT_NE(confused->GetClass(), nullptr) << "a model edge of its own";
    EXPECT_NE(confused->GetClass(), edge_->GetClass());
    ASSERT_NE(a->GetProjectionData(), nullptr);
    EXPECT_EQ(a->GetProjectionData()->Data()[0]->GetConfusedEdge(), confused);
    EXPECT_NE(a->GetVqVertex(), b->GetVqVertex()) << "the ends stay two vertices";
    // The confused edge goes before the vertices it is limited by.
    DropConfusion(a, confused);
    Release(record);
  }
  edge_->SetClass(nullptr);
}

// The report of two point solutions that an edge-curve computation joins builds their coupling
// edge after taking both out of the session's pending list; what else the list holds stays.
TEST_F(KyrSubdIVMissingInsertionTest, ComputeReport_TheJoinedPointSolutionsLeaveThePendingList) {
  KyrTestBrep brep(factory_);
  KyrVqEdge* model = ModelEdge();
  edge_->SetClass(model);
  edge_->SetOriVsClass(KyrSubdBooleanTrue);
  KyrSubdEdgeCurve* twin = NewTwin(model);
  KyrSubdIntersectionVertex *a = nullptr, *b = nullptr;
  CouplingEnds(a, b);
  KyrSubdIntersectionVertex* other = Linked(0.9);
  ASSERT_EQ(a->IsPointSolution(), KyrSubdBooleanTrue);
  ASSERT_EQ(b->IsPointSolution(), KyrSubdBooleanTrue);
  KyrSubdEdgeCurveComputation record(a, b);
  CouplingOnTheEdge(record, a, b);
  KyrSubdArrayOccurenceP pending;
  pending.Add(a);
  pending.Add(other);
  pending.Add(b);
  KyrSubdIntersectionEdge* coupling = nullptr;
  InKind(KyrSubdOperationUnion, [&] {
    KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
    parameters->_ContainerBody = brep.Body();
    parameters->_CurrentOccurences = &pending;
    coupling = KyrSubdIntersectionVertex::ComputeReport(a, b, twin, edge_, &record, 0, 0, nullptr);
    parameters->_CurrentOccurences = nullptr;
    parameters->_ContainerBody = nullptr;
  });
  ASSERT_NE(coupling, nullptr);
  EXPECT_LT(pending.Find(a), 0);
  EXPECT_LT(pending.Find(b), 0);
  EXPECT_GE(pending.Find(other), 0);

  DropCoupling(coupling, a, b);
  Release(record);
  DropReportsOn(twin);
  twin->SetClass(nullptr);
  twin->IsolateAndDelete();
  edge_->SetClass(nullptr);
}

// Two vertices on one edge, a computed edge curve and no second curve: the coupling edge runs
// from the first to the second along the edge, confused with a new confused edge there, on a
// model edge of its own that is a coupling merged curve; each end's model vertex takes its
// point and the edge's end, and the wire/wire step joins the ends along the same edge.
TEST_F(KyrSubdIVMissingInsertionTest, BuildCouplingEdge_OnOneEdgeWithoutSecondCurve) {
  KyrTestBrep brep(factory_);
  edge_->SetClass(ModelEdge());
  edge_->SetOriVsClass(KyrSubdBooleanTrue);
  KyrSubdIntersectionVertex *a = nullptr, *b = nullptr;
  CouplingEnds(a, b);
  KyrSubdEdgeCurveComputation record(a, b);
  CouplingOnTheEdge(record, a, b);
  KyrPointOnEdgeCurve* pA = record.GetGeometryFor(a);
  KyrPointOnEdgeCurve* pB = record.GetGeometryFor(b);
  const int before = edge_->GetIsoDimContentsCount();
  KyrSubdIntersectionEdge* coupling = nullptr;
  InKind(KyrSubdOperationUnion, [&] {
    KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
    parameters->_ContainerBody = brep.Body();
    coupling = KyrSubdIntersectionVertex::BuildCouplingEdge(b, a, &record, edge_, nullptr, 1);
    parameters->_ContainerBody = nullptr;
  });
  ASSERT_NE(coupling, nullptr);
  EXPECT_EQ(coupling->GetIntersectionSign(), 5);
  EXPECT_EQ(coupling->GetTopoStatus(), 1);
  EXPECT_EQ(coupling->GetBeforVsBefor(), 4);
  EXPECT_EQ(coupling->GetAfterVsBefor(), 4);
  EXPECT_EQ(coupling->GetStart()->GetPOEC(), pA) << "the ends in the edge's order";
  EXPECT_EQ(coupling->GetEnd()->GetPOEC(), pB);
  EXPECT_EQ(coupling->GetStart()->GetVqVertex(), a->GetVqVertex());
  EXPECT_EQ(coupling->GetEnd()->GetVqVertex(), b->GetVqVertex());
  auto* model = dynamic_cast<KyrVqEdge*>(coupling->GetClass());
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->GetJunctionStatus(), 1) << "a coupling merged curve";
  KyrSubdConfusedEdge* confused =
      coupling->GetConfusedEdge() ? coupling->GetConfusedEdge()->CastToConfusedEdge() : nullptr;
  ASSERT_NE(confused, nullptr);
  EXPECT_EQ(confused->GetExtremityLimit(1), a);
  EXPECT_EQ(confused->GetExtremityLimit(-1), b);
  EXPECT_EQ(confused->GetClass(), model);
  ASSERT_EQ(edge_->GetIsoDimContentsCount(), before + 2) << "the coupling's and the join's";
  EXPECT_EQ(edge_->GetIsoDimContents()->Data()[before], confused);
  auto* macro = dynamic_cast<KyrMacroPoint*>(a->GetVqVertex()->GetPoint());
  ASSERT_NE(macro, nullptr);
  EXPECT_EQ(macro->GetPoints().Size(), 1);
  // The join of the wire/wire step is the coupling edge's projection.
  ASSERT_NE(coupling->GetProjectionSources(), nullptr);
  KyrSubdOccurence* join = coupling->GetProjectionSources()->Data()[0]->GetConfusedEdge();
  EXPECT_EQ(join, edge_->GetIsoDimContents()->Data()[before + 1]);

  DropCoupling(coupling, a, b);
  Release(record);
  edge_->SetClass(nullptr);
}

// An end whose corners hold the session's unset marker holds no confusion there: it bounds the
// coupling edge itself, while another corner holds a live limit; no copy is made on the edge.
TEST_F(KyrSubdIVMissingInsertionTest, BuildCouplingEdge_AnUnsetCornerKeepsTheEnd) {
  KyrTestBrep brep(factory_);
  edge_->SetClass(ModelEdge());
  edge_->SetOriVsClass(KyrSubdBooleanTrue);
  KyrSubdIntersectionVertex *a = nullptr, *b = nullptr;
  CouplingEnds(a, b);
  KyrSubdEdgeCurveComputation record(a, b);
  CouplingOnTheEdge(record, a, b);
  // The marker at corner 0 and a live limit at corner 1; the fixture's edge runs along its
  // material, so the corners keep their places when they are turned to it.
  auto* held = new KyrSubdConfusionLimitVertex();
  held->SetOriVsEdge(KyrSubdBooleanTrue);
  KyrSubdConfusionLimitVertex* unset = nullptr;
  KyrSubdIntersectionEdge* coupling = nullptr;
  InKind(KyrSubdOperationUnion, [&] {
    KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
    parameters->_ContainerBody = brep.Body();
    unset = KyrSubdSession::GetUnsetCLV();
    ASSERT_EQ(edge_->RetrieveOriVsMaterial(), 1);
    a->SetConfusionLimit(0, unset);
    a->SetConfusionLimit(1, held);
    coupling = KyrSubdIntersectionVertex::BuildCouplingEdge(b, a, &record, edge_, nullptr, 1);
    parameters->_ContainerBody = nullptr;
  });
  ASSERT_NE(coupling, nullptr);
  KyrSubdConfusedEdge* confused =
      coupling->GetConfusedEdge() ? coupling->GetConfusedEdge()->CastToConfusedEdge() : nullptr;
  ASSERT_NE(confused, nullptr);
  EXPECT_EQ(confused->GetExtremityLimit(1), a) << "the end itself, not a copy on the edge";
  EXPECT_EQ(confused->GetExtremityLimit(-1), b);
  EXPECT_EQ(coupling->GetStart()->GetTwinInter(), a);

  held->SetLimit(nullptr);
  for (int corner = 0; corner < 4; ++corner) {
    KyrSubdConfusionLimitVertex* limit = a->GetConfusionLimit(corner);
    if (limit == held || limit == unset) a->SetConfusionLimit(corner, nullptr);
  }
  KyrSubdOccurence* gone = held;
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(gone);
  DropCoupling(coupling, a, b);
  Release(record);
  edge_->SetClass(nullptr);
}

// A vertex found by the intersection of an intersection edge stays when it was redressed or when
// the model edge it lies on ends at an end vertex of the reference edge; otherwise it is an
// artefact: it leaves the results and dies, and the answer says something was removed.
TEST_F(KyrSubdIVMissingInsertionTest, CleanIntersectionResults_VertexAwayFromTheEndsGoes) {
  KyrVqVertex* m1 = edge_->GetStart()->GetVqVertex();
  struct Row {
    const char* name;
    int topoStatus;
    bool carrierEndsAtM1;
    bool removed;
  };
  const Row rows[] = {{"redressed", 1, false, false},
                      {"on an edge of the reference's end", -1, true, false},
                      {"away from the ends", -1, false, true}};
  auto* intersection = new KyrSubdIntersectionEdge();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    auto* carrier = new KyrSubdEdgeCurve(pline_, Point(0.0), Point(1.0));
    KyrVqEdge* model = ModelEdge();
    model->SetStartVertex(row.carrierEndsAtM1 ? m1 : ModelVertex(), 0);
    model->SetEndVertex(ModelVertex(), 0);
    carrier->SetClass(model);
    KyrSubdIntersectionVertex* v = KyrSubdIntersectionVertex::Create(Point(0.0), pline_, 1);
    v->LinkOnEdgeByKind(carrier);
    v->SetTopoStatus(row.topoStatus);
    KyrSubdArrayOccurenceP results;
    results.Add(v);
    KyrSubdBoolean answer = KyrSubdBooleanUnset;
    InSession(
        [&] { answer = intersection->CleanIntersectionResults(carrier, edge_, -1, results); });
    EXPECT_EQ(answer, row.removed ? KyrSubdBooleanTrue : KyrSubdBooleanFalse);
    EXPECT_EQ(results.GetCount(), row.removed ? 0 : 1);
    if (!row.removed) {
      v->RemoveFromContainer();
      KyrSubdOccurence* dead = v;
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dead);
    }
    carrier->SetClass(nullptr);
    carrier->IsolateAndDelete();
  }
  // A result that is neither a confusion nor a vertex, and a missing occurrence, are refused.
  KyrSubdArrayOccurenceP odd;
  odd.Add(edge_);
  EXPECT_EQ(SubdCodeOf([&] { intersection->CleanIntersectionResults(edge_, edge_, -1, odd); }),
            kAbort);
  EXPECT_EQ(SubdCodeOf([&] { intersection->CleanIntersectionResults(nullptr, edge_, -1, odd); }),
            kAbort);
  intersection->IsolateAndDelete();
}

// A confusion found along the intersection edge whose four vertices (its limits' vertices and
// the vertices these report to) all stand away from the reference edge's ends leaves the results
// and its vertices no longer report to each other; when the end's companion stands at an end
// vertex it stays; a confusion from one end vertex to the other is refused.
TEST_F(KyrSubdIVMissingInsertionTest, CleanIntersectionResults_ConfusionAwayFromTheEndsGoes) {
  KyrVqVertex* m1 = edge_->GetStart()->GetVqVertex();
  KyrVqVertex* m2 = edge_->GetEnd()->GetVqVertex();
  struct Row {
    const char* name;
    KyrVqVertex* startModel;  // null: a model vertex of its own
    KyrVqVertex* endModel;
    KyrVqVertex* endCompanion;
    bool removed;
    bool refused;
  };
  const Row rows[] = {{"away from the ends", nullptr, nullptr, nullptr, true, false},
                      {"its end's companion at an end", nullptr, nullptr, m1, false, false},
                      {"from end to end", m1, m2, nullptr, false, true}};
  auto* intersection = new KyrSubdIntersectionEdge();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrSubdIntersectionVertex* s = Vertex(edge_, 7, 0.3, row.startModel);
    KyrSubdIntersectionVertex* t = Vertex(edge_, 7, 0.6, row.endModel);
    KyrSubdIntersectionVertex* s2 = Vertex(edge_, 7, 0.3);
    KyrSubdIntersectionVertex* t2 = Vertex(edge_, 7, 0.6, row.endCompanion);
    s->MergeReportRings(s2);
    t->MergeReportRings(t2);
    auto* confused = new KyrSubdConfusedEdge();
    confused->CreateLimitVertices(pline_, s, t, KyrSubdBooleanTrue);
    KyrSubdArrayOccurenceP results;
    results.Add(confused);
    KyrSubdBoolean answer = KyrSubdBooleanUnset;
    unsigned code = 0;
    InSession([&] {
      code = SubdCodeOf(
          [&] { answer = intersection->CleanIntersectionResults(edge_, edge_, -1, results); });
    });
    EXPECT_EQ(code, row.refused ? kAbort : 0u);
    if (row.refused) {
      confused->IsolateAndDelete();
      continue;
    }
    EXPECT_EQ(answer, row.removed ? KyrSubdBooleanTrue : KyrSubdBooleanFalse);
    EXPECT_EQ(results.GetCount(), row.removed ? 0 : 1);
    EXPECT_EQ(s->GetReport() == s2, !row.removed) << "the start pair's report link";
    EXPECT_EQ(t->GetReport() == t2, !row.removed) << "the end pair's report link";
    if (!row.removed) confused->IsolateAndDelete();
  }
  intersection->IsolateAndDelete();
}

// A first end that already starts an older confusion on the side of the new one is replaced by
// a fresh vertex at its point and in its model vertex, and the new confusion keeps the older
// one's distance; an end without a limit on that side stays itself.
TEST_F(KyrSubdIVMissingInsertionTest, IntersectWireWire_AnEndBoundingAnOlderConfusionIsRenewed) {
  KyrTestBrep brep(factory_);
  edge_->SetClass(ModelEdge());
  edge_->SetOriVsClass(KyrSubdBooleanTrue);
  KyrSubdIntersectionVertex* a = Linked(0.3);
  KyrSubdIntersectionVertex* b = Linked(0.6);
  KyrSubdIntersectionVertex* x = Linked(0.8);
  auto* older = new KyrSubdConfusedEdge();
  older->CreateLimitVertices(pline_, a, x, KyrSubdBooleanTrue);
  older->SetDistance(0.5);
  ASSERT_NE(a->GetConfusionLimit(0), nullptr);
  KyrSubdEdgeCurveComputation record(a, b);
  OnTheEdge(record, a, b);
  const int before = edge_->GetIsoDimContentsCount();
  InKind(KyrSubdOperationUnion, [&] { WireWire(brep, a, b, record); });
  ASSERT_GE(edge_->GetIsoDimContentsCount(), before + 1);
  KyrSubdConfusedEdge* confused = LastConfusionFrom(before);
  ASSERT_NE(confused, nullptr);
  KyrSubdIntersectionVertex* start = confused->GetExtremityLimit(1);
  ASSERT_NE(start, nullptr);
  EXPECT_NE(start, a) << "a fresh vertex stands for the first end";
  EXPECT_EQ(start->GetVqVertex(), a->GetVqVertex());
  EXPECT_EQ(start->RetrievePOEC(), a->RetrievePOEC());
  EXPECT_EQ(confused->GetExtremityLimit(-1), b);
  EXPECT_EQ(confused->GetDistance(), 0.5);
  EXPECT_EQ(a->GetConfusionLimit(0)->GetEdge(), older) << "the older confusion keeps its end";

  DropConfusion(a, confused);
  older->IsolateAndDelete();
  Keep(start);
  Release(record);
  edge_->SetClass(nullptr);
}

// A first end with no limit in the corner on the side of the new confusion (its corner holding
// the session's unset marker, as every new vertex's corners do) looks, from the projection's
// round-trip level on, at its other corner: an older confusion ending there renews the end
// unless that confusion runs along its projection. Below the level the end stays itself.
TEST_F(KyrSubdIVMissingInsertionTest, IntersectWireWire_AnEndWithoutALimitOnItsSideLooksAtItsOtherCorner) {
  KyrTestBrep brep(factory_);
  edge_->SetClass(ModelEdge());
  edge_->SetOriVsClass(KyrSubdBooleanTrue);
  struct Row {
    const char* name;
    int level;
    KyrSubdBoolean olderAlongProjection;
    bool renewed;
  };
  const Row rows[] = {
      {"from the level on", KyrOrxVersionLevel_SmartProject_AllerRetour, KyrSubdBooleanFalse, true},
      {"below the level", KyrOrxVersionLevel_SmartProject_AllerRetour - 1, KyrSubdBooleanFalse,
       false},
      {"an older confusion along its projection", KyrOrxVersionLevel_SmartProject_AllerRetour,
       KyrSubdBooleanTrue, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    configuration_->SetOrxLevel("Orx_Versionning_IntersectWW_PointJournal", row.level);
    KyrSubdIntersectionVertex* a = Linked(0.3);
    KyrSubdIntersectionVertex* b = Linked(0.6);
    auto* older = new KyrSubdConfusedEdge();
    older->CreateLimitVertices(pline_, Linked(0.1), a, KyrSubdBooleanTrue);
    older->SetDistance(0.5);
    older->SetThisVsProjection(row.olderAlongProjection);
    ASSERT_NE(a->GetSetConfusionLimit(3), nullptr);
    ASSERT_EQ(a->GetSetConfusionLimit(0), nullptr);
    KyrSubdEdgeCurveComputation record(a, b);
    OnTheEdge(record, a, b);
    const int before = edge_->GetIsoDimContentsCount();
    InKind(KyrSubdOperationUnion, [&] {
      // The corner on the new confusion's side holds the session's unset marker.
      a->ReplaceConfusionLimit(0, KyrSubdSession::GetUnsetCLV());
      ASSERT_NE(a->GetConfusionLimit(0), nullptr);
      WireWire(brep, a, b, record);
    });
    KyrSubdConfusedEdge* confused = LastConfusionFrom(before);
    ASSERT_NE(confused, nullptr);
    KyrSubdIntersectionVertex* start = confused->GetExtremityLimit(1);
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start != a, row.renewed);
    EXPECT_EQ(confused->GetExtremityLimit(-1), b);
    if (row.renewed) {
      EXPECT_EQ(start->GetVqVertex(), a->GetVqVertex());
      EXPECT_EQ(confused->GetDistance(), 0.5);
    }
    DropConfusion(a, confused);
    older->IsolateAndDelete();
    if (start != a) Keep(start);
    Release(record);
  }
  edge_->SetClass(nullptr);
}

// The new confusion keeps the nearer of the distances of the older confusions its ends bound,
// a distance of 0 on the first end's side counting as none; without any older confusion the
// ends are not renewed and no distance is given.
TEST_F(KyrSubdIVMissingInsertionTest, IntersectWireWire_TheDistanceOfTheOlderConfusions) {
  KyrTestBrep brep(factory_);
  edge_->SetClass(ModelEdge());
  edge_->SetOriVsClass(KyrSubdBooleanTrue);
  const double kNone = -1.0;
  const double kUnset = KyrSubdConfusedEdge().GetDistance();
  struct Row {
    const char* name;
    double first, second;  // the older confusions' distances at A and at B (kNone: no confusion)
    double distance;       // the new confusion's
  };
  const Row rows[] = {{"no older confusion", kNone, kNone, kUnset},
                      {"at the first end only", 0.5, kNone, 0.5},
                      {"at the second end only", kNone, 0.4, 0.4},
                      {"the second nearer", 0.5, 0.3, 0.3},
                      {"the first nearer", 0.3, 0.5, 0.3},
                      {"0 at the first end is none", 0.0, 0.4, 0.4},
                      {"0 at the first end alone", 0.0, kNone, kUnset}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrSubdIntersectionVertex* a = Linked(0.3);
    KyrSubdIntersectionVertex* b = Linked(0.6);
    KyrSubdConfusedEdge* olderA = nullptr;
    KyrSubdConfusedEdge* olderB = nullptr;
    if (row.first != kNone) {
      olderA = new KyrSubdConfusedEdge();
      olderA->CreateLimitVertices(pline_, a, Linked(0.8), KyrSubdBooleanTrue);
      olderA->SetDistance(row.first);
    }
    if (row.second != kNone) {
      olderB = new KyrSubdConfusedEdge();
      olderB->CreateLimitVertices(pline_, Linked(0.1), b, KyrSubdBooleanTrue);
      olderB->SetDistance(row.second);
      ASSERT_NE(b->GetConfusionLimit(3), nullptr);
    }
    KyrSubdEdgeCurveComputation record(a, b);
    OnTheEdge(record, a, b);
    const int before = edge_->GetIsoDimContentsCount();
    InKind(KyrSubdOperationUnion, [&] { WireWire(brep, a, b, record); });
    KyrSubdConfusedEdge* confused = LastConfusionFrom(before);
    ASSERT_NE(confused, nullptr);
    EXPECT_EQ(confused->GetDistance(), row.distance);
    KyrSubdIntersectionVertex* start = confused->GetExtremityLimit(1);
    KyrSubdIntersectionVertex* end = confused->GetExtremityLimit(-1);
    EXPECT_EQ(start == a, !olderA) << "the first end is renewed only beside an older confusion";
    EXPECT_EQ(end == b, !olderB);
    DropConfusion(a, confused);
    if (olderA) olderA->IsolateAndDelete();
    if (olderB) olderB->IsolateAndDelete();
    if (start != a) Keep(start);
    if (end != b) Keep(end);
    Release(record);
  }
  edge_->SetClass(nullptr);
}

// A source that is no intersection edge takes the projection record without a p-curve, and the
// confusion made for it is neither journalled nor left pending, whatever the operation.
TEST_F(KyrSubdIVMissingInsertionTest, IntersectWireWire_AVertexSourceIsNeitherJournalledNorPending) {
  KyrTestBrep brep(factory_);
  edge_->SetClass(ModelEdge());
  edge_->SetOriVsClass(KyrSubdBooleanTrue);
  for (KyrSubdOperation kind :
       {KyrSubdOperationPosage, KyrSubdOperationProjection, KyrSubdOperationSmartProjection,
        KyrSubdOperationUnion}) {
    SCOPED_TRACE(kind);
    KyrSubdIntersectionVertex* a = Linked(0.3);
    KyrSubdIntersectionVertex* b = Linked(0.6);
    KyrSubdEdgeCurveComputation record(a, b);
    OnTheEdge(record, a, b);
    KyrOrxJournalList journal;
    KyrSubdArrayOccurenceP pending;
    InKind(kind, [&] {
      KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
      parameters->_ContainerBody = brep.Body();
      parameters->_Journal = &journal;
      parameters->_JournalMode = 1;
      parameters->_CurrentOccurences = &pending;
      KyrSubdIntersectionVertex::IntersectWireWire(a, b, &record, edge_, nullptr, a);
      parameters->_CurrentOccurences = nullptr;
      parameters->_Journal = nullptr;
      parameters->_ContainerBody = nullptr;
    });
    EXPECT_EQ(journal.GetNumberOfChildren(), 0);
    EXPECT_EQ(pending.GetCount(), 0);
    ASSERT_NE(a->GetProjectionData(), nullptr);
    ASSERT_EQ(a->GetProjectionData()->GetCount(), 1);
    KyrSubdProjectionData* data = a->GetProjectionData()->Data()[0];
    EXPECT_EQ(data->GetSource(), nullptr);
    auto* confused = data->GetConfusedEdge()->CastToConfusedEdge();
    ASSERT_NE(confused, nullptr);
    DropConfusion(a, confused);
    Release(record);
  }
  edge_->SetClass(nullptr);
}

// Without a second curve the wire/wire step answers 1 under sewing only, so only then does the
// coupling edge look at the first live pending entry: the edge is appended when that entry's
// face lies in the treated shell alone, and nothing is when it does not (no inter-linked edge
// exists to take its place). Other operations leave the list to the wire/wire step, which keeps
// the source pending for the projections and lay-downs.
TEST_F(KyrSubdIVMissingInsertionTest, BuildCouplingEdge_WithoutSecondCurveThePendingListUnderSewingOnly) {
  KyrTestBrep brep(factory_);
  KyrVqEdge* carrierModel = ModelEdge();
  carrierModel->SetGeometry(curve_, 1);  // the touch-down of sewing reads it
  edge_->SetClass(carrierModel);
  edge_->SetOriVsClass(KyrSubdBooleanTrue);
  KyrVqShell* treated = brep.MakeOpenShell();
  KyrVqShell* another = brep.MakeOpenShell();
  struct Row {
    const char* name;
    KyrSubdOperation kind;
    bool leadingNull;  // a null entry before the face's vertex
    bool withFace;     // the face's vertex is pending
    KyrVqShell* shell; // the shell of the face
    bool appended;     // the coupling edge is appended
  };
  const Row rows[] = {
      {"union", KyrSubdOperationUnion, true, false, nullptr, false},
      {"projection", KyrSubdOperationProjection, true, false, nullptr, true},
      {"sewing, a face of the treated shell", KyrSubdOperationSewing, false, true, treated, true},
      {"sewing, behind a null entry", KyrSubdOperationSewing, true, true, treated, true},
      {"sewing, a face of another shell", KyrSubdOperationSewing, false, true, another, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrSubdIntersectionVertex *a = nullptr, *b = nullptr;
    CouplingEnds(a, b);
    KyrSubdEdgeCurveComputation record(a, b);
    CouplingOnTheEdge(record, a, b);
    auto* face = new KyrSubdBoundingFace();
    if (row.shell) face->GetUpwardTopology().Append(row.shell, 0);
    auto* onFace = new KyrSubdIntersectionVertex();
    onFace->SetContainer(face);
    onFace->SetContainerDimension(2);
    KyrSubdArrayOccurenceP pending;
    if (row.leadingNull) pending.Add(nullptr);
    if (row.withFace) pending.Add(onFace);
    const int entries = pending.GetCount();
    KyrSubdIntersectionEdge* coupling = nullptr;
    unsigned code = 0;
    InKind(row.kind, [&] {
      KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
      parameters->_ContainerBody = brep.Body();
      parameters->_CurrentOccurences = &pending;
      parameters->_CurrentShell = treated;
      code = SubdCodeOf([&] {
        coupling = KyrSubdIntersectionVertex::BuildCouplingEdge(a, b, &record, edge_, nullptr, 1);
      });
      parameters->_CurrentShell = nullptr;
      parameters->_CurrentOccurences = nullptr;
      parameters->_ContainerBody = nullptr;
    });
    ASSERT_EQ(code, 0u);
    ASSERT_NE(coupling, nullptr);
    EXPECT_EQ(coupling->GetInter(), nullptr);
    int found = 0;
    for (int i = 0; i < pending.GetCount(); ++i) found += pending[i] == coupling ? 1 : 0;
    EXPECT_EQ(found, row.appended ? 1 : 0);
    const int dropped = row.kind == KyrSubdOperationSewing && row.leadingNull ? 1 : 0;
    EXPECT_EQ(pending.GetCount(), entries - dropped + (row.appended ? 1 : 0));

    DropCoupling(coupling, a, b);
    Release(record);
    onFace->SetContainer(nullptr);
    delete onFace;
    delete face;
  }
  edge_->SetClass(nullptr);
}
