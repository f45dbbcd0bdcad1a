// A confusion shrunk to one model vertex: the confused edge between two vertices of that model
// vertex is reduced to the one vertex that stays (what each vertex holds decides which, and what
// the other hands over), the partner lets go of what only the confusion held, and the table's
// degenerate interval goes.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>

#include "KyrMacroPoint.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayProjectionDataP.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdConfusionZoneFixture.h"
#include "KyrSubdHomogenisationTest.h"
#include "KyrSubdHomogenizationTable.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdOperation.h"
#include "KyrSubdProjectionData.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"

using KyrTestModel::SubdCodeOf;

namespace {

constexpr unsigned kAbort = 0x2000d;

// What a vertex of the degenerate zone holds besides the zone.
enum class Holding { kNothing, kConfusion, kLink, kStrayLimit };

struct ReduceRow {
  const char* name;
  Holding s;
  Holding e;
  bool keepsStart;  // else the end vertex is kept; ignored when `fails`
  bool fails;
};

void PrintTo(const ReduceRow& row, std::ostream* os) { *os << row.name; }

class KyrSubdDegenerateConfusionTest : public ::testing::Test, public KyrSubdConfusionZoneFixture {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetUpEdge();
    other_ = new KyrSubdEdgeCurve(pline_, Point(0.0), Point(1.0));
    other_->GetStart()->SetClass(ModelVertex());
    other_->GetEnd()->SetClass(ModelVertex());
    // The reduction reads the classes of the vertices' containers.
    for (KyrSubdEdge* edge : {static_cast<KyrSubdEdge*>(edge_), static_cast<KyrSubdEdge*>(other_)}) {
      KyrVqEdge* model = ModelEdge();
      model->SetGeometry(curve_, 1);
      model->LinkOccurence(edge);
    }
  }
  void TearDown() override {
    for (KyrSubdEdge* edge : {static_cast<KyrSubdEdge*>(edge_), static_cast<KyrSubdEdge*>(other_)})
      ReleaseZones(edge);
    // A stray limit bounds no edge: whichever vertex holds it lets go of it, and it goes.
    for (KyrSubdConfusionLimitVertex* stray : strays_) {
      stray->SetLimit(nullptr);
      for (KyrSubdIntersectionVertex* v : made_)
        for (int corner = 0; corner < 4; ++corner)
          if (v->GetSetConfusionLimit(corner) == stray) v->SetConfusionLimit(corner, nullptr);
      KyrSubdOccurence* released = stray;
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(released);
    }
    for (KyrSubdIntersectionVertex* v : made_) {
      v->UnlinkBoundingVertices();
      if (KyrVqVertex* model = v->GetVqVertex()) model->RemoveOccurence(v, 0);
    }
    ReleaseVertices();
    for (KyrSubdEdge* edge : {static_cast<KyrSubdEdge*>(edge_), static_cast<KyrSubdEdge*>(other_)})
      if (KyrVqCell* model = edge->GetClass()) model->RemoveOccurence(edge, 0);
    other_->GetStart()->SetClass(nullptr);
    other_->GetEnd()->SetClass(nullptr);
    other_->IsolateAndDelete();
    TearDownEdge();
  }
  // A vertex inside the edge at `t` on a model vertex with a macro point, and a second vertex of
  // the same model vertex at `u`.
  std::pair<KyrSubdIntersectionVertex*, KyrSubdIntersectionVertex*> Pair(double t, double u) {
    KyrSubdIntersectionVertex* s = Linked(t);
    s->GetVqVertex()->SetPoint(factory_.CreateMacroPoint(), 1);
    KyrSubdIntersectionVertex* e = Vertex(edge_, 7, u, s->GetVqVertex());
    return {s, e};
  }
  // Gives `v` (at `tv`) what `holds` says: another zone from `t` ending at it (`atStart`, `v`
  // starts the reduced zone) or starting at it and ending at `t`, a bounding link to `link`, or
  // a live limit in a free corner that bounds no confused edge.
  void Give(KyrSubdIntersectionVertex* v, Holding holds, bool atStart, double tv, double t,
            KyrSubdBoundingVertex* link) {
    switch (holds) {
      case Holding::kNothing:
        break;
      case Holding::kConfusion:
        if (atStart)
          Zone(Linked(t), v, t, tv);
        else
          Zone(v, Linked(t), tv, t);
        break;
      case Holding::kLink:
        v->LinkBoundingVertex(link);
        break;
      case Holding::kStrayLimit:
        for (int corner = 0; corner < 4; ++corner)
          if (!v->GetSetConfusionLimit(corner)) {
            auto* stray = new KyrSubdConfusionLimitVertex(Point(tv));
            stray->SetOriVsEdge(corner < 2 ? KyrSubdBooleanTrue : KyrSubdBooleanFalse);
            v->SetConfusionLimit(corner, stray);
            strays_.push_back(stray);
            break;
          }
        break;
    }
  }
  // Whether a corner of `v` holds `limit`.
  static bool Holds(KyrSubdIntersectionVertex* v, KyrSubdConfusionLimitVertex* limit) {
    for (int corner = 0; corner < 4; ++corner)
      if (v->GetSetConfusionLimit(corner) == limit) return true;
    return false;
  }
  double ParameterOf(KyrSubdIntersectionVertex* v) {
    KyrCrvParam p;
    v->GetCurveParameter(p);
    return p.GetParam();
  }

  KyrSubdEdgeCurve* other_ = nullptr;
  std::vector<KyrSubdConfusionLimitVertex*> strays_;
};

class KyrSubdReduceToOnePointTest : public KyrSubdDegenerateConfusionTest,
                                    public ::testing::WithParamInterface<ReduceRow> {};

}  // namespace

// Two vertices inside the edge at 0.2 and 0.4, no partner: which one stays follows what each
// holds (a bounding link decides the order of the choice, then the vertex bounding more confused
// edges wins, the first on a tie); the dropped one hands over what it holds and the kept one
// moves to the middle, 0.3. A corner limit that bounds no confused edge is neither a link nor a
// confusion, and is refused.
TEST_P(KyrSubdReduceToOnePointTest, KeepsOneVertexAtTheMiddle) {
  const ReduceRow& row = GetParam();
  auto [s, e] = Pair(0.2, 0.4);
  KyrSubdConfusedEdge* zone = Zone(s, e, 0.2, 0.4);
  KyrSubdConfusionLimitVertex* startLimit = zone->GetStart()->CastToCLV();
  KyrSubdConfusionLimitVertex* endLimit = zone->GetEnd()->CastToCLV();
  Give(s, row.s, true, 0.2, 0.1, other_->GetStart());
  Give(e, row.e, false, 0.4, 0.6, other_->GetEnd());
  KyrSubdIntersectionVertex* kept = nullptr;
  if (row.fails) {
    EXPECT_EQ(SubdCodeOf([&] { InSession([&] { kept = zone->ReduceToOnePoint(nullptr, nullptr); }); }),
              kAbort);
    return;
  }
  InSession([&] { kept = zone->ReduceToOnePoint(nullptr, nullptr); });
  EXPECT_TRUE(NoOwedMemberMet());
  KyrSubdIntersectionVertex* expected = row.keepsStart ? s : e;
  KyrSubdIntersectionVertex* dropped = row.keepsStart ? e : s;
  ASSERT_EQ(kept, expected);
  EXPECT_DOUBLE_EQ(ParameterOf(kept), 0.3);
  // The kept vertex lets go of the zone's limit; the dropped one still holds it for the zone's
  // destruction.
  EXPECT_FALSE(Holds(kept, row.keepsStart ? startLimit : endLimit));
  EXPECT_TRUE(Holds(dropped, row.keepsStart ? endLimit : startLimit));
  const Holding handed = row.keepsStart ? row.e : row.s;
  KyrSubdBoundingVertex* link = row.keepsStart ? other_->GetEnd() : other_->GetStart();
  if (handed == Holding::kLink) {
    EXPECT_TRUE(kept->GetBoundingLink(1) == link || kept->GetBoundingLink(-1) == link);
    EXPECT_EQ(dropped->GetBoundingLink(1), nullptr);
    EXPECT_EQ(dropped->GetBoundingLink(-1), nullptr);
  }
  if (handed == Holding::kConfusion) {
    KyrSubdArrayEdgeP edges;
    kept->CollectConfusedEdges(&edges);
    EXPECT_EQ(edges.GetCount(), (row.keepsStart ? row.s : row.e) == Holding::kConfusion ? 2 : 1)
        << "the other zone's limit came over";
    KyrSubdArrayEdgeP left;
    dropped->CollectConfusedEdges(&left);
    EXPECT_EQ(left.GetCount(), 1) << "only the reduced zone stays at the dropped vertex";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Holdings, KyrSubdReduceToOnePointTest,
    ::testing::Values(
        ReduceRow{"NothingNothing_KeepsTheStart", Holding::kNothing, Holding::kNothing, true, false},
        ReduceRow{"NothingConfusion_KeepsTheEnd", Holding::kNothing, Holding::kConfusion, false, false},
        ReduceRow{"NothingLink_KeepsTheEnd", Holding::kNothing, Holding::kLink, false, false},
        ReduceRow{"ConfusionNothing_KeepsTheStart", Holding::kConfusion, Holding::kNothing, true, false},
        ReduceRow{"ConfusionConfusion_TheEndHandsItsZoneOver", Holding::kConfusion,
                  Holding::kConfusion, true, false},
        ReduceRow{"ConfusionLink_TheEndHandsItsLinkOver", Holding::kConfusion, Holding::kLink, true,
                  false},
        ReduceRow{"LinkNothing_KeepsTheStart", Holding::kLink, Holding::kNothing, true, false},
        ReduceRow{"LinkConfusion_KeepsTheEndThatBoundsMore", Holding::kLink, Holding::kConfusion,
                  false, false},
        ReduceRow{"LinkLink_TheEndHandsItsLinkOver", Holding::kLink, Holding::kLink, true, false},
        ReduceRow{"StrayCornerLimit_Refused", Holding::kStrayLimit, Holding::kNothing, true, true}),
    [](const ::testing::TestParamInfo<ReduceRow>& info) { return std::string(info.param.name); });

// Two vertices of one model vertex on the start vertices of two edges whose model vertices
// differ: no vertex can stand for both, so both let go of the zone's limits and nothing is
// recorded; on the start vertices of two edges of one model vertex, the start vertex is kept
// and the table names it in place of the end vertex.
TEST_F(KyrSubdDegenerateConfusionTest, ReduceDegenerateConfusion_KeepsTheStartOnOneModelVertex) {
  for (bool sameClass : {false, true}) {
    SCOPED_TRACE(sameClass ? "one model vertex" : "two model vertices");
    if (sameClass) other_->GetStart()->SetClass(edge_->GetStart()->GetClass()->CastToVertex());
    KyrSubdIntersectionVertex* s = Vertex(edge_, 1, 0.0);
    s->GetVqVertex()->SetPoint(factory_.CreateMacroPoint(), 1);
    KyrSubdIntersectionVertex* e = Vertex(other_, 1, 0.0, s->GetVqVertex());
    KyrSubdConfusedEdge* zone = Zone(s, e, 0.0, 0.0);
    KyrSubdHomogenizationTable table(edge_, 1);
    table.Fill(new KyrSubdHomogenizationInterval(s, e));
    InSession([&] { zone->ReduceDegenerateConfusion(&table, s, e, nullptr, nullptr); });
    EXPECT_TRUE(NoOwedMemberMet());
    KyrSubdHomogenizationInterval* interval = table.GetIntervals()[0];
    if (!sameClass) {
      EXPECT_EQ(s->HasConfusionLimit(), KyrSubdBooleanFalse);
      EXPECT_EQ(e->HasConfusionLimit(), KyrSubdBooleanFalse);
      EXPECT_EQ(zone->GetStart()->CastToCLV()->GetLimit(), nullptr);
      EXPECT_EQ(interval->SupLimit, e);
    } else {
      EXPECT_EQ(s->HasConfusionLimit(), KyrSubdBooleanFalse) << "the kept vertex let go";
      EXPECT_EQ(e->HasConfusionLimit(), KyrSubdBooleanTrue);
      EXPECT_EQ(interval->InfLimit, s);
      EXPECT_EQ(interval->SupLimit, s) << "the table names the kept vertex";
    }
    other_->GetStart()->SetClass(nullptr);
    other_->GetStart()->SetClass(ModelVertex());
  }
}

// The release before a useless confused edge goes: without partner nothing happens; a confused
// partner only loses the link both ways; an intersection partner whose twin has no confusion
// makes the twin's end vertices' reported intersection vertices let go of them.
TEST_F(KyrSubdDegenerateConfusionTest, DestroyUselessIntersectionVertices_ByPartner) {
  auto [s, e] = Pair(0.2, 0.4);
  KyrSubdConfusedEdge* zone = Zone(s, e, 0.2, 0.4);
  InSession([&] { zone->DestroyUselessIntersectionVertices(); });
  EXPECT_EQ(zone->GetConfusedEdge(), nullptr);
  EXPECT_EQ(s->HasConfusionLimit(), KyrSubdBooleanTrue);

  auto [s2, e2] = Pair(0.6, 0.8);
  KyrSubdConfusedEdge* partner = Zone(s2, e2, 0.6, 0.8);
  zone->LinkConfusedEdge(partner, KyrSubdBooleanTrue);
  InSession([&] { zone->DestroyUselessIntersectionVertices(); });
  EXPECT_EQ(zone->GetConfusedEdge(), nullptr);
  EXPECT_EQ(partner->GetConfusedEdge(), nullptr);
  EXPECT_TRUE(KyrSubdOccurence::IsLive(partner));
  EXPECT_EQ(s->HasConfusionLimit(), KyrSubdBooleanTrue);

  auto* inter = new KyrSubdIntersectionEdge(pline_, Point(0.2), Point(0.4));
  auto* twin = new KyrSubdIntersectionEdge(pline_, Point(0.2), Point(0.4));
  inter->SetInter(twin);
  twin->SetInter(inter);
  zone->LinkConfusedEdge(inter, KyrSubdBooleanTrue);
  KyrSubdIntersectionVertex* reported = Linked(0.2);
  KyrSubdIntersectionVertex* alone = Linked(0.4);
  reported->LinkBoundingVertex(twin->GetStart());
  alone->LinkBoundingVertex(twin->GetEnd());
  reported->SetReport(s);
  s->SetReport(reported);
  InSession([&] { zone->DestroyUselessIntersectionVertices(); });
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(reported->GetBoundingLink(1), nullptr) << "a reported vertex lets go of the twin";
  EXPECT_EQ(twin->GetStart()->GetTwinInter(), nullptr);
  EXPECT_EQ(alone->GetBoundingLink(1), twin->GetEnd()) << "a vertex without report keeps it";
  EXPECT_EQ(zone->GetConfusedEdge(), inter) << "the intersection partner goes with the zone";
  alone->UnlinkBoundingVertices();
  s->ClearReportRing();
  zone->UnlinkConfusedEdge();
  inter->SetInter(nullptr);
  twin->SetInter(nullptr);
  inter->IsolateAndDelete();
  twin->IsolateAndDelete();
}

// An intersection partner without twin takes along the confused edges projected onto it, in
// the order of its records: the two ends of each come to stand on one model vertex, the vertices
// there keep the mark of that merge, the edge goes to the garbage and its record is deleted.
// From the useless-vertex level on, an end vertex that nothing holds once its edge is gone goes
// too; one that still holds a link stays. Below the level both end vertices stay.
TEST_F(KyrSubdDegenerateConfusionTest, DestroyUselessIntersectionVertices_ProjectionsOntoThePartner) {
  struct Row {
    const char* name;
    bool belowLevel;
  };
  for (const Row& row : {Row{"from the level", false}, Row{"below the level", true}}) {
    SCOPED_TRACE(row.name);
    ForgetOwedMembersMet();
    if (row.belowLevel)
      configuration_->SetOrxLevel("Orx_Versionning_DestroyUselessIV",
                                  KyrOrxVersionLevel_DestroyUselessIV - 1);
    auto [s, e] = Pair(0.1, 0.15);
    KyrSubdConfusedEdge* zone = Zone(s, e, 0.1, 0.15);
    auto* inter = new KyrSubdIntersectionEdge(pline_, Point(0.1), Point(0.15));
    zone->LinkConfusedEdge(inter, KyrSubdBooleanTrue);
    // Two edges projected onto the partner, each between vertices of model vertices of their
    // own; the end of the second one holds a bounding link.
    KyrSubdIntersectionVertex* ends[2][2];
    KyrSubdConfusedEdge* projected[2];
    KyrVqVertex* startModels[2];
    for (int k = 0; k < 2; ++k) {
      const double t = 0.3 + 0.3 * k;
      ends[k][0] = Linked(t);
      ends[k][1] = Linked(t + 0.1);
      startModels[k] = ends[k][0]->GetVqVertex();
      ASSERT_NE(startModels[k], ends[k][1]->GetVqVertex());
      projected[k] = Zone(ends[k][0], ends[k][1], t, t + 0.1);
      inter->LinkProjectionData(new KyrSubdProjectionData(nullptr, projected[k]));
      ASSERT_EQ(projected[k]->GetProjectionResult(), inter);
    }
    ends[1][1]->LinkBoundingVertex(other_->GetEnd());
    const bool endGoes[2] = {!row.belowLevel, false};

    KyrSubdGarbageCollector garbage;
    InSession([&] {
      KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
      parameters->_GarbageCollector = &garbage;
      EXPECT_EQ(SubdCodeOf([&] { zone->DestroyUselessIntersectionVertices(); }), 0u);
      EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
      KyrSubdArrayProjectionDataP* records = inter->GetProjectionSources();
      EXPECT_EQ(records ? records->GetCount() : 0, 0) << "every record went";
      for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(projected[k]->IsContainedInGlobalGarbageCollector(), KyrSubdBooleanTrue);
        EXPECT_EQ(projected[k]->GetProjectionResult(), nullptr);
        EXPECT_EQ(ends[k][0]->GetCoincidence(), KyrSubdBooleanTrue);
        EXPECT_EQ(ends[k][1]->GetCoincidence(), KyrSubdBooleanTrue);
        EXPECT_EQ(ends[k][0]->IsContainedInGlobalGarbageCollector(), KyrSubdBooleanFalse);
        EXPECT_EQ(ends[k][1]->IsContainedInGlobalGarbageCollector(),
                  endGoes[k] ? KyrSubdBooleanTrue : KyrSubdBooleanFalse);
        EXPECT_EQ(ends[k][0]->GetVqVertex(), startModels[k]);
        if (!endGoes[k]) {
          EXPECT_EQ(ends[k][1]->GetVqVertex(), startModels[k]) << "one model vertex for both ends";
        }
      }
      EXPECT_EQ(zone->GetConfusedEdge(), inter) << "the partner goes with the zone";
      garbage.Flush();
      parameters->_GarbageCollector = nullptr;
    });
    for (int k = 0; k < 2; ++k)
      if (endGoes[k]) Forget(ends[k][1]);
    ends[1][1]->UnlinkBoundingVertices();
    zone->UnlinkConfusedEdge();
    inter->IsolateAndDelete();
  }
}

// A table whose first interval runs from a vertex to another vertex of its model vertex, with a
// zone: the zone is reduced to the first vertex and collected, the interval goes, and the next
// interval starts at the kept vertex.
TEST_F(KyrSubdDegenerateConfusionTest, AbsorbDegenerateIntervals_DropsTheZeroLengthZone) {
  auto [s, e] = Pair(0.2, 0.4);
  KyrSubdIntersectionVertex* f = Linked(0.8);
  KyrSubdConfusedEdge* zone = Zone(s, e, 0.2, 0.4);
  KyrSubdHomogenizationTable table(edge_, 1);
  table.Fill(KyrSubdHomogenizationInterval::CreateForEdge(zone));
  table.Fill(new KyrSubdHomogenizationInterval(e, f));
  ASSERT_EQ(table.GetIntervals().GetCount(), 2);
  KyrSubdGarbageCollector garbage;
  InSession([&] {
    KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
    parameters->_OperationType = KyrSubdOperationUnion;
    parameters->_GarbageCollector = &garbage;
    table.AbsorbDegenerateIntervals(edge_, nullptr);
    parameters->_GarbageCollector = nullptr;
  });
  EXPECT_TRUE(NoOwedMemberMet());
  ASSERT_EQ(table.GetIntervals().GetCount(), 1);
  EXPECT_EQ(table.GetIntervals()[0]->InfLimit, s);
  EXPECT_EQ(table.GetIntervals()[0]->SupLimit, f);
  EXPECT_EQ(table.GetIntervals()[0]->Confusion, nullptr);
  EXPECT_EQ(zone->IsContainedInGlobalGarbageCollector(), KyrSubdBooleanTrue);
  EXPECT_EQ(s->HasConfusionLimit(), KyrSubdBooleanFalse);
  EXPECT_DOUBLE_EQ(ParameterOf(s), 0.3);
}

// A zone held by an intersection edge with a twin: before the zone collapses, the intersection
// edge and its twin leave the session's array of created occurrences, where they were recorded
// when they were made, so that no step reading that array takes them again; the other
// occurrences of the array stay in their order. The edge array of the session is not that
// array: an edge of it stays.
TEST_F(KyrSubdDegenerateConfusionTest, AbsorbDegenerateIntervals_TheZoneContainerLeavesTheCreatedOccurrences) {
  auto [s, e] = Pair(0.2, 0.4);
  KyrSubdIntersectionVertex* f = Linked(0.8);
  KyrSubdConfusedEdge* zone = Zone(s, e, 0.2, 0.4);
  auto* inter = new KyrSubdIntersectionEdge(pline_, Point(0.2), Point(0.4));
  auto* twin = new KyrSubdIntersectionEdge(pline_, Point(0.2), Point(0.4));
  inter->SetInter(twin);
  twin->SetInter(inter);
  KyrVqEdge* interModel = ModelEdge();
  interModel->SetGeometry(curve_, 1);
  interModel->LinkOccurence(inter);
  edge_->UnlinkIsoDimContent(zone, 0);
  inter->LinkIsoDimContent(zone, 0);
  ASSERT_EQ(zone->GetContainer(), inter);
  KyrSubdHomogenizationTable table(edge_, 1);
  table.Fill(KyrSubdHomogenizationInterval::CreateForEdge(zone));
  table.Fill(new KyrSubdHomogenizationInterval(e, f));
  KyrSubdArrayOccurenceP created;
  created.Add(f);
  created.Add(inter);
  created.Add(other_);
  created.Add(twin);
  KyrSubdArrayEdgeP edges;
  edges.Add(other_);
  KyrSubdGarbageCollector garbage;
  InSession([&] {
    KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
    parameters->_OperationType = KyrSubdOperationUnion;
    parameters->_GarbageCollector = &garbage;
    parameters->_OutputOccurences = &created;
    parameters->_Edges = &edges;
    EXPECT_EQ(SubdCodeOf([&] { table.AbsorbDegenerateIntervals(edge_, nullptr); }), 0u);
    parameters->_Edges = nullptr;
    parameters->_OutputOccurences = nullptr;
    parameters->_GarbageCollector = nullptr;
  });
  EXPECT_TRUE(NoOwedMemberMet());
  ASSERT_EQ(table.GetIntervals().GetCount(), 1);
  EXPECT_EQ(zone->IsContainedInGlobalGarbageCollector(), KyrSubdBooleanTrue);
  ASSERT_EQ(created.GetCount(), 2);
  EXPECT_EQ(created[0], f);
  EXPECT_EQ(created[1], other_);
  ASSERT_EQ(edges.GetCount(), 1);
  EXPECT_EQ(edges[0], other_);
  EXPECT_TRUE(KyrSubdOccurence::IsLive(inter)) << "the intersection edge itself stays";
  garbage.Flush();
  interModel->RemoveOccurence(inter, 0);
  inter->SetInter(nullptr);
  twin->SetInter(nullptr);
  inter->IsolateAndDelete();
  twin->IsolateAndDelete();
}

// The same interval without a zone: a zone is made for it along the edge, reduced and dropped
// the same way, and the two vertices leave the array of vertices handed over.
TEST_F(KyrSubdDegenerateConfusionTest, AbsorbDegenerateIntervals_AZoneIsMadeForAnIntervalWithout) {
  auto [s, e] = Pair(0.2, 0.4);
  KyrSubdIntersectionVertex* f = Linked(0.8);
  KyrSubdHomogenizationTable table(edge_, 1);
  table.Fill(new KyrSubdHomogenizationInterval(s, e));
  table.Fill(new KyrSubdHomogenizationInterval(e, f));
  KyrSubdArrayIntersectionVertexP vertices;
  vertices.Add(s);
  vertices.Add(e);
  vertices.Add(f);
  const int contents = edge_->GetIsoDimContentsCount();
  KyrSubdGarbageCollector garbage;
  InSession([&] {
    KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
    parameters->_OperationType = KyrSubdOperationUnion;
    parameters->_GarbageCollector = &garbage;
    table.AbsorbDegenerateIntervals(edge_, &vertices);
    parameters->_GarbageCollector = nullptr;
  });
  EXPECT_TRUE(NoOwedMemberMet());
  ASSERT_EQ(table.GetIntervals().GetCount(), 1);
  EXPECT_EQ(table.GetIntervals()[0]->InfLimit, s);
  EXPECT_EQ(table.GetIntervals()[0]->SupLimit, f);
  ASSERT_EQ(vertices.GetCount(), 1);
  EXPECT_EQ(vertices[0], f);
  EXPECT_EQ(edge_->GetIsoDimContentsCount(), contents) << "the zone made went again";
  EXPECT_EQ(s->HasConfusionLimit(), KyrSubdBooleanFalse);
  EXPECT_EQ(e->HasConfusionLimit(), KyrSubdBooleanFalse);
  EXPECT_DOUBLE_EQ(ParameterOf(s), 0.3);
}

// One vertex on an end vertex of the edge and the other inside it: the one on the end vertex
// is kept, stays there, and takes the point of the other.
TEST_F(KyrSubdDegenerateConfusionTest, ReduceToOnePoint_TheVertexOnAnEndTakesThePointInside) {
  struct Row {
    const char* name;
    bool startOnVertex;
    double ts, te;
  };
  for (const Row& row : {Row{"start on the start vertex", true, 0.0, 0.1},
                         Row{"end on the end vertex", false, 0.9, 1.0}}) {
    SCOPED_TRACE(row.name);
    KyrVqVertex* model = ModelVertex();
    model->SetPoint(factory_.CreateMacroPoint(), 1);
    KyrSubdIntersectionVertex* s = Vertex(edge_, row.startOnVertex ? 1 : 7, row.ts, model);
    KyrSubdIntersectionVertex* e = Vertex(edge_, row.startOnVertex ? 7 : 2, row.te, model);
    KyrSubdConfusedEdge* zone = Zone(s, e, row.ts, row.te);
    KyrSubdIntersectionVertex* onVertex = row.startOnVertex ? s : e;
    KyrSubdOccurence* end = onVertex->GetContainer();
    KyrSubdIntersectionVertex* kept = nullptr;
    InSession([&] { kept = zone->ReduceToOnePoint(nullptr, nullptr); });
    EXPECT_TRUE(NoOwedMemberMet());
    ASSERT_EQ(kept, onVertex);
    EXPECT_EQ(kept->GetContainer(), end);
    EXPECT_DOUBLE_EQ(ParameterOf(kept), row.startOnVertex ? row.te : row.ts);
  }
}
