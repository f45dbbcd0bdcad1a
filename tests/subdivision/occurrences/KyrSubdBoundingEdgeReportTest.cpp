// Reports of intersection vertices onto bounding edges, the absorption entry and the dump of an
// edge's cuttings.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrCartesianPoint.h"
#include "KyrCrvParam.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrOrxOutput.h"
#include "KyrOrxPool.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdArrayBoundingVertexP.h"
#include "KyrSubdArrayConfusedEdgeP.h"
#include "KyrSubdArrayIntersectionVertexP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSurParam.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"

using KyrSubdTest::CodeOf;
using KyrSubdTest::NotYetBuiltMember;

namespace {

constexpr unsigned kAbort = 0x2000d;
constexpr unsigned kBadOrientation = 0x20006;

// An edge curve with its two bounding vertices; the edge is given a model edge by the fixture.
struct Edge {
  KyrSubdEdgeCurve edge;
  KyrSubdBoundingVertex start, end;
  Edge() {
    edge.LinkStart(&start);
    edge.LinkEnd(&end);
  }
  ~Edge() {
    edge.SetStart(nullptr);
    edge.SetEnd(nullptr);
  }
};

class KyrSubdBoundingEdgeReportTest : public ::testing::Test {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override {
    for (KyrSubdIntersectionVertex* iv : made_) {
      iv->Isolate();
      iv->SetClass(nullptr);
      delete iv;
    }
    for (Edge* e : {&mine_, &other_})
      if (KyrVqEdge* cell = e->edge.GetVqEdge()) cell->RemoveOccurence(&e->edge, 0);
  }
  // A new intersection vertex of class `model` placed at `at`, freed by the fixture.
  KyrSubdIntersectionVertex* Place(KyrSubdBoundingVertex& at, KyrVqVertex* model) {
    auto* iv = new KyrSubdIntersectionVertex;
    iv->SetClass(model);
    at.LinkIsoDimContent(iv, 0);
    made_.push_back(iv);
    return iv;
  }
  KyrVqVertex* Vertex() {
    return KyrTestModel::Make(factory_, &KyrVqVertex::CreationOrx)->CastToVertex();
  }

  KyrGeoFactory factory_;
  Edge mine_, other_;
  KyrSubdBoundingVertex spare_[2];
  std::vector<KyrSubdIntersectionVertex*> made_;
};

}  // namespace

// ---- Reports -------------------------------------------------------------------------------

TEST_F(KyrSubdBoundingEdgeReportTest, ReportOnEdgeCurve_AVertexAlreadyReportedIsFoundNotMadeAgain) {
  KyrVqVertex* cell = Vertex();
  KyrSubdIntersectionVertex* v = Place(other_.end, cell);
  KyrSubdIntersectionVertex* r = Place(mine_.start, cell);
  v->MergeReportRings(r);
  KyrSubdArrayIntersectionVertexP vertices;
  for (KyrSubdIntersectionVertex* candidate :
       {static_cast<KyrSubdIntersectionVertex*>(nullptr), v}) {
    KyrSubdBoolean created = KyrSubdBooleanUnset;
    EXPECT_EQ(mine_.edge.ReportOnEdgeCurve(v, candidate, &other_.edge, &vertices, created), r);
    EXPECT_EQ(created, KyrSubdBooleanFalse);
    // The ring is left as it was: two members, nothing added on either edge.
    EXPECT_EQ(v->GetReport(), r);
    EXPECT_EQ(r->GetReport(), v);
    EXPECT_EQ(mine_.start.GetIsoDimContentsCount(), 1);
    EXPECT_EQ(mine_.end.GetIsoDimContentsCount(), 0);
    EXPECT_EQ(mine_.edge.GetLowerDimContentsCount(), 0);
  }
  EXPECT_TRUE(NoOwedMemberMet());

  KyrSubdBoolean created = KyrSubdBooleanUnset;
  EXPECT_EQ(CodeOf([&] { mine_.edge.ReportOnEdgeCurve(v, nullptr, nullptr, nullptr, created); }),
            kAbort);
  EXPECT_EQ(CodeOf([&] {
              mine_.edge.ReportOnEdgeCurve(nullptr, nullptr, &other_.edge, nullptr, created);
            }),
            kAbort);
  EXPECT_EQ(created, KyrSubdBooleanUnset);
}

TEST_F(KyrSubdBoundingEdgeReportTest, ReportOnEdgeCurve_ShortFormJoinsTheVertexAlreadyAtTheCorner) {
  // v ends `other`; the start of this edge faces it and already carries r.
  KyrVqVertex* cell = Vertex();
  KyrSubdIntersectionVertex* v = Place(other_.end, cell);
  KyrSubdIntersectionVertex* r = Place(mine_.start, cell);
  other_.end.SetAdjacentVertex(&mine_.start);
  mine_.start.SetAdjacentVertex(&other_.end);
  KyrVqShell* shell = KyrTestModel::Make(factory_, &KyrVqShell::CreationOrx)->CastToShell();
  // The walk asks each edge curve for the edge across the shell, which needs its model edge.
  for (Edge* e : {&mine_, &other_})
    KyrTestModel::Make(factory_, &KyrVqEdge::CreationOrx)->CastToEdge()->LinkOccurence(&e->edge);
  // The walk needs the shell the session works on.
  EXPECT_EQ(CodeOf([&] { mine_.edge.ReportOnEdgeCurve(v, &other_.edge); }), kAbort);
  KyrSubdSession::Run(KyrSubdBooleanFalse, 0, [&](KyrSubdParameters* parameters) {
    parameters->_CurrentShell = shell;
    for (int round = 0; round < 2; ++round) {
      SCOPED_TRACE(round);
      EXPECT_EQ(mine_.edge.ReportOnEdgeCurve(v, &other_.edge), r);
      // One ring of the two vertices; the second report finds r in it.
      EXPECT_EQ(v->GetReport(), r);
      EXPECT_EQ(r->GetReport(), v);
      EXPECT_EQ(mine_.start.GetIsoDimContentsCount(), 1);
    }
    EXPECT_EQ(CodeOf([&] { mine_.edge.ReportOnEdgeCurve(nullptr, &other_.edge); }), kAbort);
    EXPECT_EQ(CodeOf([&] { mine_.edge.ReportOnEdgeCurve(v, nullptr); }), kAbort);
    parameters->_CurrentShell = nullptr;
  });
  other_.end.SetAdjacentVertex(nullptr);
  mine_.start.SetAdjacentVertex(nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrSubdBoundingEdgeReportTest, NeedReport_LooksAtTheAdjacentVerticesOfAnUntouchedEdge) {
  ASSERT_EQ(mine_.edge.IsTouched(), KyrSubdBooleanFalse);
  // Without adjacent vertices the untouched edge cannot look further.
  EXPECT_EQ(CodeOf([&] { mine_.edge.NeedReport(); }), kAbort);
  KyrSubdBoundingVertex& beforeStart = spare_[0];
  KyrSubdBoundingVertex& afterEnd = spare_[1];
  mine_.start.SetAdjacentVertex(&beforeStart);
  mine_.end.SetAdjacentVertex(&afterEnd);
  EXPECT_EQ(mine_.edge.NeedReport(), KyrSubdBooleanFalse);
  // An intersection vertex at the adjacent vertex of the start or of the end asks for a report.
  for (KyrSubdBoundingVertex* at : {&afterEnd, &beforeStart}) {
    KyrSubdIntersectionVertex* placed = Place(*at, Vertex());
    EXPECT_EQ(mine_.edge.NeedReport(), KyrSubdBooleanTrue);
    placed->RemoveFromContainer();
    EXPECT_EQ(mine_.edge.NeedReport(), KyrSubdBooleanFalse);
  }
  // A touched edge answers at once.
  KyrSubdIntersectionVertex* cut = Place(mine_.start, Vertex());
  mine_.start.SetAdjacentVertex(nullptr);
  mine_.end.SetAdjacentVertex(nullptr);
  EXPECT_EQ(mine_.edge.NeedReport(), KyrSubdBooleanTrue);
  cut->RemoveFromContainer();
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrSubdBoundingEdgeReportTest, ConfusionCriteria_TheLimitsLyingAtTheVertexsClass) {
  KyrVqVertex* here = Vertex();
  KyrVqVertex* elsewhere = Vertex();
  KyrSubdBoundingVertex& at = spare_[0];  // the vertex asked about
  KyrSubdBoundingVertex& atStart = other_.start;
  KyrSubdBoundingVertex& atEnd = other_.end;
  at.SetClass(here);
  auto* confused = new KyrSubdConfusedEdge;
  KyrSubdConfusionLimitVertex start, end;
  confused->LinkStart(&start);
  confused->LinkEnd(&end);
  start.SetLimit(Place(atStart, Vertex()));
  end.SetLimit(Place(atEnd, Vertex()));
  mine_.edge.LinkIsoDimContent(confused, 0);

  struct Row {
    const char* name;
    KyrVqVertex* startClass;
    KyrVqVertex* endClass;
    KyrSubdBoundingVertex* found;                // RetrieveConfusionCriteria's limit
    std::vector<KyrSubdBoundingVertex*> listed;  // RetrieveConfusionCriterias' limits
  };
  const Row rows[] = {
      {"None", elsewhere, elsewhere, nullptr, {}},
      {"Start", here, elsewhere, &start, {&start}},
      {"End", elsewhere, here, &end, {&end}},
      {"BothListTheEdgeTwice", here, here, &start, {&start, &end}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    atStart.SetClass(row.startClass);
    atEnd.SetClass(row.endClass);
    KyrSubdConfusionLimitVertex* limit = nullptr;
    EXPECT_EQ(mine_.edge.RetrieveConfusionCriteria(&at, limit), row.found ? confused : nullptr);
    EXPECT_EQ(limit, row.found);
    KyrSubdArrayConfusedEdgeP edges;
    KyrSubdArrayBoundingVertexP limits;
    mine_.edge.RetrieveConfusionCriterias(&at, &edges, &limits);
    ASSERT_EQ(limits.GetCount(), static_cast<int>(row.listed.size()));
    ASSERT_EQ(edges.GetCount(), limits.GetCount());
    for (int i = 0; i < limits.GetCount(); ++i) {
      EXPECT_EQ(edges[i], confused);
      EXPECT_EQ(limits[i], row.listed[i]);
    }
  }
  // A limit that records no intersection vertex makes the confused edge no criterion.
  KyrSubdIntersectionVertex* recorded = end.GetLimit();
  end.SetLimit(nullptr);
  KyrSubdConfusionLimitVertex* limit = nullptr;
  EXPECT_EQ(mine_.edge.RetrieveConfusionCriteria(&at, limit), nullptr);
  end.SetLimit(recorded);
  EXPECT_TRUE(NoOwedMemberMet());
  // The vertex asked about must be live and have a class; the two outputs must be given.
  KyrSubdArrayConfusedEdgeP edges;
  KyrSubdArrayBoundingVertexP limits;
  EXPECT_EQ(CodeOf([&] { mine_.edge.RetrieveConfusionCriteria(nullptr, limit); }), kAbort);
  EXPECT_EQ(CodeOf([&] { mine_.edge.RetrieveConfusionCriterias(&at, nullptr, &limits); }), kAbort);
  EXPECT_EQ(CodeOf([&] { mine_.edge.RetrieveConfusionCriterias(&at, &edges, nullptr); }), kAbort);
  at.SetClass(nullptr);
  EXPECT_EQ(CodeOf([&] { mine_.edge.RetrieveConfusionCriteria(&at, limit); }), kAbort);

  for (KyrSubdBoundingVertex* v : {&atStart, &atEnd}) v->SetClass(nullptr);
  start.SetLimit(nullptr);
  end.SetLimit(nullptr);
  mine_.edge.UnlinkIsoDimContent(confused, 0);
  confused->SetStart(nullptr);
  confused->SetEnd(nullptr);
  KyrSubdOccurence* dead = confused;
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dead);
}

// An edge curve on a loop given by the test.
class LoopEdge : public KyrSubdEdgeCurve {
 public:
  KyrVqLoop* RetrieveLoop() override { return loop_; }
  KyrVqLoop* loop_ = nullptr;
};

TEST_F(KyrSubdBoundingEdgeReportTest, ReportOnPassive_ThePassiveLoopTakesTheTouchedState) {
  KyrVqEdge* model = KyrTestModel::Make(factory_, &KyrVqEdge::CreationOrx)->CastToEdge();
  LoopEdge active, passive;
  KyrSubdBoundingVertex ends[4], adjacent[4];
  active.LinkStart(&ends[0]);
  active.LinkEnd(&ends[1]);
  passive.LinkStart(&ends[2]);
  passive.LinkEnd(&ends[3]);
  for (int i = 0; i < 4; ++i) ends[i].SetAdjacentVertex(&adjacent[i]);
  for (LoopEdge* e : {&active, &passive}) {
    e->SetClass(model);
    e->SetOriVsClass(KyrSubdBooleanTrue);
  }
  KyrVqLoop* mine = KyrTestModel::Make(factory_, &KyrVqLoop::CreationOrx)->CastToLoop();
  KyrVqLoop* its = KyrTestModel::Make(factory_, &KyrVqLoop::CreationOrx)->CastToLoop();
  // Both edges must be on loops.
  EXPECT_EQ(CodeOf([&] { active.ReportOnPassive(&passive); }), kAbort);
  active.loop_ = mine;
  passive.loop_ = its;
  for (bool touched : {true, false}) {
    mine->SetTouched(touched);
    its->SetTouched(!touched);
    active.ReportOnPassive(&passive);
    EXPECT_EQ(its->IsTouched(), touched);
  }
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(CodeOf([&] { active.ReportOnPassive(nullptr); }), kAbort);
  // The extremities are matched through the orientations against the class.
  passive.SetOriVsClass(KyrSubdBooleanUnset);
  EXPECT_EQ(CodeOf([&] { active.ReportOnPassive(&passive); }), kAbort);
  for (LoopEdge* e : {&active, &passive}) {
    e->SetClass(nullptr);
    e->SetStart(nullptr);
    e->SetEnd(nullptr);
  }
}

// A p-line of the plane z = 0 along x from 0 to 1 carrying `edge`, whose extremities are the
// line's points at 0 and 1.
struct Line {
  KyrGeoFactory& factory;
  KyrPLine* pline = nullptr;
  KyrEdgeCurve* curve = nullptr;
  Line(KyrGeoFactory& f, Edge& e) : factory(f) {
    KyrPlane* plane = factory.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1));
    pline = factory.CreatePLine(plane, KyrSurParam(0, 0), KyrSurParam(1, 0));
    curve = factory.CreateEdgeCurve(pline);
    e.edge.SetSupportCurve(pline);
    e.start.SetSupportPoint(At(0.0));
    e.end.SetSupportPoint(At(1.0));
  }
  KyrPointOnEdgeCurve* At(double t) {
    return factory.CreatePointOnEdgeCurve(pline, KyrCrvParam(t), curve);
  }
};

TEST_F(KyrSubdBoundingEdgeReportTest, BuildIVFromPOEC_APointOffTheEdgeLeavesNothing) {
  Line line(factory_, mine_);
  KyrTestBrep brep(factory_);
  for (KyrSubdBoolean orientation : {KyrSubdBooleanTrue, KyrSubdBooleanFalse}) {
    SCOPED_TRACE(orientation);
    mine_.edge.SetOriVsClass(orientation);
    // A point beyond either end is of kind 8: the vertex made for it is deleted, not leaked.
    const long live = KyrOrxPoolStats::Live("KyrSubdIntersectionVertex");
    for (double t : {1.5, -0.5}) EXPECT_EQ(mine_.edge.BuildIVFromPOEC(line.At(t)), nullptr);
    EXPECT_EQ(KyrOrxPoolStats::Live("KyrSubdIntersectionVertex"), live);
    EXPECT_EQ(mine_.edge.GetLowerDimContentsCount(), 0);
    EXPECT_EQ(mine_.start.GetIsoDimContentsCount(), 0);
    EXPECT_EQ(mine_.end.GetIsoDimContentsCount(), 0);
  }
  // A point inside the edge becomes a cut of the edge with a model vertex of its own.
  mine_.edge.SetOriVsClass(KyrSubdBooleanTrue);
  KyrSubdIntersectionVertex* inside = nullptr;
  // Without the session's body or the engine's factory no model vertex can be made: the new
  // vertex is not left on the edge.
  EXPECT_EQ(CodeOf([&] { mine_.edge.BuildIVFromPOEC(line.At(0.5)); }), kAbort);
  EXPECT_EQ(mine_.edge.GetLowerDimContentsCount(), 0);
  SetFactory(&factory_);
  // The cut is linked to its new model vertex as that vertex's first intersection vertex.
  ForgetOwedMembersMet();
  KyrSubdSession::Run(KyrSubdBooleanFalse, 0, [&](KyrSubdParameters* parameters) {
    parameters->_ContainerBody = brep.Body();
    mine_.edge.BuildIVFromPOEC(line.At(0.5));
  });
  EXPECT_TRUE(NoOwedMemberMet());
  ASSERT_EQ(mine_.edge.GetLowerDimContentsCount(), 1);
  inside = (*mine_.edge.GetLowerDimContents())[0]->CastToIntersectionVertex();
  ASSERT_NE(inside, nullptr);
  made_.push_back(inside);
  ASSERT_NE(inside->GetVqVertex(), nullptr);
  EXPECT_EQ(inside->GetLyingOnId(), 1);
  EXPECT_EQ(inside->GetVqVertex()->GetMaxIVLyingOnId(), 1);
  EXPECT_EQ(inside->GetCuttingKind(), 7);
  EXPECT_EQ(inside->GetContainer(), &mine_.edge);
  // A point on edge curve is required; an orientation against the class must be 1 or -1.
  EXPECT_EQ(CodeOf([&] { mine_.edge.BuildIVFromPOEC(nullptr); }), kAbort);
  mine_.edge.SetOriVsClass(KyrSubdBooleanUnset);
  EXPECT_EQ(CodeOf([&] { mine_.edge.BuildIVFromPOEC(line.At(0.25)); }), kAbort);
  EXPECT_EQ(mine_.edge.GetLowerDimContentsCount(), 1) << "the refused vertex is not left behind";
  SetFactory(nullptr);
  // The cut leaves its model vertex's occurrences before that vertex goes with the body.
  inside->GetVqVertex()->RemoveOccurence(inside, 1);
  EXPECT_EQ(inside->GetVqVertex(), nullptr);
  mine_.start.SetSupportPoint(nullptr);
  mine_.end.SetSupportPoint(nullptr);
}

TEST_F(KyrSubdBoundingEdgeReportTest, RetrieveLimitsVsEdgeDomain_ByOrientationAgainstTheDomain) {
  struct Row {
    KyrSubdBoolean orientation;
    KyrSubdBoundingVertex* start;
    KyrSubdBoundingVertex* end;
    unsigned code;
  };
  const Row rows[] = {
      {KyrSubdBooleanTrue, &mine_.start, &mine_.end, 0},
      {KyrSubdBooleanFalse, &mine_.end, &mine_.start, 0},
      {KyrSubdBooleanUnset, nullptr, nullptr, kBadOrientation},
      {static_cast<KyrSubdBoolean>(0), nullptr, nullptr, kBadOrientation},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.orientation);
    mine_.edge.SetOriVsEdgeDomain(row.orientation);
    KyrSubdBoundingVertex* start = nullptr;
    KyrSubdBoundingVertex* end = nullptr;
    EXPECT_EQ(CodeOf([&] { mine_.edge.RetrieveLimitsVsEdgeDomain(start, end); }), row.code);
    EXPECT_EQ(start, row.start);
    EXPECT_EQ(end, row.end);
  }
  mine_.edge.SetOriVsEdgeDomain(KyrSubdBooleanTrue);
  mine_.edge.SetEnd(nullptr);
  KyrSubdBoundingVertex* start = nullptr;
  KyrSubdBoundingVertex* end = nullptr;
  EXPECT_EQ(CodeOf([&] { mine_.edge.RetrieveLimitsVsEdgeDomain(start, end); }), kAbort);
  mine_.edge.LinkEnd(&mine_.end);
}

// ---- Absorption and dump ----------------------------------------------------------------------

TEST_F(KyrSubdBoundingEdgeReportTest, AbsorbRedondantCutting_RefusesAMissingOrFilledOutput) {
  KyrSubdIntersectionVertex* placed = Place(mine_.start, Vertex());
  KyrSubdArrayIntersectionVertexP filled;
  filled.Add(placed);
  // In a session, where an empty output goes through, so that only the output is refused.
  KyrSubdSession::Run(KyrSubdBooleanFalse, 0, [&](KyrSubdParameters*) {
    KyrSubdArrayIntersectionVertexP empty;
    EXPECT_EQ(CodeOf([&] { mine_.edge.AbsorbRedondantCutting(nullptr, &empty, nullptr); }), 0u);
    EXPECT_EQ(CodeOf([&] { mine_.edge.AbsorbRedondantCutting(nullptr, &filled, nullptr); }),
              kAbort);
    EXPECT_EQ(filled.GetCount(), 1);
    EXPECT_EQ(filled[0], placed) << "the output is refused before anything is done";
    EXPECT_EQ(CodeOf([&] { mine_.edge.AbsorbRedondantCutting(nullptr, nullptr, nullptr); }),
              kAbort);
  });
  EXPECT_EQ(mine_.start.GetIsoDimContentsCount(), 1);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrSubdBoundingEdgeReportTest, DumpCuttings_AnEdgeWithoutCuttingsWritesOneNewline) {
  KyrOrxOutput::RedirectStandardToStrings(true);
  mine_.edge.DumpCuttings();
  const std::string trace = KyrOrxOutput::GetOut().GetText();
  KyrOrxOutput::RedirectStandardToStrings(false);
  EXPECT_EQ(trace, "\n");
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrSubdBoundingEdgeReportTest, EliminateIntersectionRedondancy_RefusesAnUnsetOrientation) {
  mine_.edge.SetOriVsEdgeDomain(KyrSubdBooleanUnset);
  EXPECT_EQ(CodeOf([&] { mine_.edge.EliminateIntersectionRedondancy2x2(); }), kBadOrientation);
  EXPECT_EQ(CodeOf([&] { mine_.edge.EliminateIntersectionRedondancy2x2FromWire(); }),
            kBadOrientation);
  EXPECT_TRUE(NoOwedMemberMet());
}

// ---- Report of a confused edge ---------------------------------------------------------------

// A confused edge along `other_` whose two limits record intersection vertices placed at the
// extremities of `other_`; the tested edge is `mine_`.
TEST_F(KyrSubdBoundingEdgeReportTest, ReportConfusion_RefusesBeforeMakingAnything) {
  KyrVqEdge* model = KyrTestModel::Make(factory_, &KyrVqEdge::CreationOrx)->CastToEdge();
  auto* confused = new KyrSubdConfusedEdge;
  KyrSubdConfusionLimitVertex start, end;
  KyrSubdIntersectionVertex* is = Place(other_.start, Vertex());
  KyrSubdIntersectionVertex* ie = Place(other_.end, Vertex());
  KyrSubdIntersectionVertex* inside = new KyrSubdIntersectionVertex;
  inside->SetClass(Vertex());
  other_.edge.LinkLowerDimContent(inside, 0);
  made_.push_back(inside);
  other_.edge.LinkIsoDimContent(confused, 0);
  confused->SetClass(model);
  confused->SetOriVsClass(KyrSubdBooleanTrue);

  // Each row sets the confused edge up, then reports it with `orientation`.
  struct Row {
    const char* name;
    bool given, startLimit, endLimit;
    KyrSubdIntersectionVertex* startVertex;
    KyrSubdIntersectionVertex* endVertex;
    int orientation;
    unsigned code;
  };
  const Row rows[] = {
      {"NoConfusedEdge", false, true, true, is, ie, 1, kAbort},
      {"UnsetOrientation", true, true, true, is, ie, 2, kBadOrientation},
      {"ZeroOrientation", true, true, true, is, ie, 0, kBadOrientation},
      {"NoStartLimit", true, false, true, is, ie, 1, kAbort},
      {"NoEndLimit", true, true, false, is, ie, -1, kAbort},
      {"StartLimitWithoutVertex", true, true, true, nullptr, ie, 1, kAbort},
      {"EndLimitWithoutVertex", true, true, true, is, nullptr, -1, kAbort},
      // Not reported on this edge and not at a vertex: no vertex of this edge can take it.
      {"UnreportedLimitInsideTheEdge", true, true, true, inside, ie, 1, kAbort},
      // At a vertex of the edge along, but this edge has no vertex facing it.
      {"NoCorrespondingVertex", true, true, true, is, ie, 1, kAbort},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ForgetOwedMembersMet();
    confused->SetStart(nullptr);
    confused->SetEnd(nullptr);
    if (row.startLimit) confused->LinkStart(&start);
    if (row.endLimit) confused->LinkEnd(&end);
    start.SetLimit(row.startVertex);
    end.SetLimit(row.endVertex);
    EXPECT_EQ(CodeOf([&] {
                mine_.edge.ReportConfusion(row.given ? confused : nullptr,
                                           static_cast<KyrSubdBoolean>(row.orientation),
                                           KyrSubdBooleanFalse);
              }),
              row.code);
    EXPECT_TRUE(NoOwedMemberMet());
    // Nothing is made, nothing is linked on this edge, and the confused edge is not reported.
    EXPECT_EQ(mine_.edge.GetIsoDimContentsCount(), 0);
    EXPECT_EQ(mine_.start.GetIsoDimContentsCount() + mine_.end.GetIsoDimContentsCount(), 0);
    EXPECT_EQ(is->GetReport(), nullptr);
    EXPECT_EQ(confused->GetReported(), KyrSubdBooleanFalse);
  }

  start.SetLimit(nullptr);
  end.SetLimit(nullptr);
  confused->SetStart(nullptr);
  confused->SetEnd(nullptr);
  confused->SetClass(nullptr);
  other_.edge.UnlinkIsoDimContent(confused, 0);
  KyrSubdOccurence* dead = confused;
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dead);
}

TEST_F(KyrSubdBoundingEdgeReportTest, CopyLimitPoints_ByOrientation) {
  KyrPoint* a = factory_.CreateCartesianPoint(KyrMathPoint(0, 0, 0));
  KyrPoint* b = factory_.CreateCartesianPoint(KyrMathPoint(1, 0, 0));
  KyrSubdConfusedEdge source, target;
  KyrSubdConfusionLimitVertex limits[4];
  source.LinkStart(&limits[0]);
  source.LinkEnd(&limits[1]);
  target.LinkStart(&limits[2]);
  target.LinkEnd(&limits[3]);
  limits[0].SetSupportPoint(a);
  limits[1].SetSupportPoint(b);
  struct Row {
    int orientation;
    KyrPoint* start;  // null with `code` set: the target is left as it was
    KyrPoint* end;
    unsigned code;
  };
  const Row rows[] = {
      {1, a, b, 0},
      {-1, b, a, 0},
      {2, nullptr, nullptr, kBadOrientation},
      {0, nullptr, nullptr, kBadOrientation},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.orientation);
    limits[2].SetSupportPoint(nullptr);
    limits[3].SetSupportPoint(nullptr);
    EXPECT_EQ(CodeOf([&] {
                KyrSubdConfusedEdge::CopyLimitPoints(&source, &target,
                                                     static_cast<KyrSubdBoolean>(row.orientation));
              }),
              row.code);
    EXPECT_EQ(limits[2].GetSupportPoint(), row.start);
    EXPECT_EQ(limits[3].GetSupportPoint(), row.end);
  }
  // Both edges need both limits.
  target.SetEnd(nullptr);
  EXPECT_EQ(CodeOf([&] {
              KyrSubdConfusedEdge::CopyLimitPoints(&source, &target, KyrSubdBooleanTrue);
            }),
            kAbort);
  EXPECT_EQ(limits[2].GetSupportPoint(), nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
  for (KyrSubdConfusionLimitVertex& limit : limits) limit.SetSupportPoint(nullptr);
  source.SetStart(nullptr);
  source.SetEnd(nullptr);
  target.SetStart(nullptr);
}

TEST_F(KyrSubdBoundingEdgeReportTest, AssociatedVertexAndOneSidedLimitMerge) {
  KyrSubdIntersectionVertex* a = Place(mine_.start, Vertex());
  KyrSubdIntersectionVertex* b = Place(other_.end, Vertex());
  EXPECT_EQ(a->GetAssociatedVertex(), nullptr);
  a->SetInterLink(b);
  EXPECT_EQ(a->GetAssociatedVertex(), b);
  a->SetInterLink(nullptr);
  // Without limits on either side nothing moves; a side is 1 or -1, the two vertices two.
  struct Row {
    KyrSubdIntersectionVertex* other;
    int side;
    unsigned code;
  };
  const Row rows[] = {{b, 1, 0}, {b, -1, 0}, {b, 0, kBadOrientation}, {b, 2, kBadOrientation},
                      {a, 1, kAbort}, {nullptr, -1, kAbort}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.side);
    EXPECT_EQ(CodeOf([&] { KyrSubdIntersectionVertex::MergeEdgeLinksOnSide(a, row.other, row.side); }),
              row.code);
    EXPECT_EQ(a->HasConfusionLimit(), KyrSubdBooleanFalse);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

namespace {
// An edge whose touched state is undecided.
class UndecidedEdge : public KyrSubdEdgeCurve {
 public:
  KyrSubdBoolean IsTouched() override { return KyrSubdBooleanUnset; }
};
}  // namespace

// An undecided touched state is the answer as it stands: the vertices are not looked at (this
// edge has none, which would be refused).
TEST(KyrSubdBoundingEdgeNeedReport, UndecidedTouchedState_IsAnsweredWithoutTheVertices) {
  UndecidedEdge edge;
  EXPECT_EQ(edge.NeedReport(), KyrSubdBooleanUnset);
}
