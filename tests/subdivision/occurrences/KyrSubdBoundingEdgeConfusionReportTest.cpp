// The report of a confused edge onto another occurrence of its model edge, on the unit cube: the
// model edge (0,0,0)-(1,0,0) runs in the faces z = 0 and y = 0, one edge curve in each, with its
// p-line on each face. A confusion along one edge curve is reported onto the other.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "KyrCrvParam.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrPCurve.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdArrayIntersectionVertexP.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdOperation.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdTwinVertexData.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestSessionConfiguration.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqVertex.h"

namespace {

// The faces of the cube holding the model edge: z = 0 (the edge runs with the material) and
// y = 0 (against it).
constexpr int kBottom = 0;
constexpr int kFront = 2;

class KyrSubdConfusionReportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
    cube_ = brep_.MakeClosedCube();
    model_ = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  }
  void TearDown() override {
    // Confused edges first (they leave their limits' vertices), then the vertices.
    for (KyrSubdConfusedEdge* zone : zones_)
      if (KyrSubdOccurence::IsLive(zone)) zone->IsolateAndDelete();
    for (int face : {kBottom, kFront}) {
      KyrSubdEdgeCurve* curve = CurveIn(face);
      for (KyrSubdOccurence* holder : {static_cast<KyrSubdOccurence*>(curve),
                                       static_cast<KyrSubdOccurence*>(curve->GetStart()),
                                       static_cast<KyrSubdOccurence*>(curve->GetEnd())}) {
        KyrSubdArrayOccurenceP* contents =
            holder == curve ? holder->GetLowerDimContents() : holder->GetIsoDimContents();
        for (int i = 0; contents && i < contents->GetCount(); ++i)
          if (KyrSubdIntersectionVertex* v = (*contents)[i]->CastToIntersectionVertex()) Keep(v);
      }
    }
    for (KyrSubdIntersectionVertex* v : vertices_) {
      if (!KyrSubdOccurence::IsLive(v)) continue;
      if (v->GetReport()) v->ClearReportRing();
      v->SetInterLink(nullptr);
      if (KyrVqVertex* cell = v->GetVqVertex()) cell->RemoveOccurence(v, 0);
      v->IsolateAndDelete();
    }
    SetFactory(nullptr);
  }

  // The edge curve of the model edge in face `face` of the cube.
  KyrSubdEdgeCurve* CurveIn(int face) {
    KyrSubdFace* engineFace = cube_.faces[face]->GetSubdFace();
    for (int k = 0; k < model_->GetSubdEdgesCount(); ++k) {
      auto* curve = dynamic_cast<KyrSubdEdgeCurve*>(model_->GetSubdEdges()[k]);
      if (curve && curve->RetrieveFace() == engineFace) return curve;
    }
    ADD_FAILURE() << "no edge curve in face " << face;
    return nullptr;
  }
  // A new intersection vertex of the model vertex of `at`, placed at `at`.
  KyrSubdIntersectionVertex* PlaceAt(KyrSubdBoundingVertex* at) {
    return Keep(KyrSubdIntersectionVertex::LinkOnEdge(at, at));
  }
  // A new intersection vertex inside `edge` at parameter `t` of its edge curve, on the model
  // vertex at (t, 0, 0).
  KyrSubdIntersectionVertex* Inside(KyrSubdEdgeCurve* edge, double t) {
    KyrPointOnEdgeCurve* point = factory_.CreatePointOnEdgeCurve(
        edge->ReturnPCurve(), KyrCrvParam(t), edge->GetStart()->GetPOEC()->GetEdgeCurve());
    KyrSubdIntersectionVertex* v =
        KyrSubdIntersectionVertex::Create(point, edge->ReturnPCurve(), 7);
    v->LinkOnEdgeByKind(edge);
    brep_.Vertex(KyrMathPoint(t, 0, 0))->LinkOccurence(v);
    return Keep(v);
  }
  // Takes `v` into the vertices released at the end, once.
  KyrSubdIntersectionVertex* Keep(KyrSubdIntersectionVertex* v) {
    if (std::find(vertices_.begin(), vertices_.end(), v) == vertices_.end()) vertices_.push_back(v);
    return v;
  }
  // A confusion of the model edge along `on` from `start` to `end`, oriented with the model
  // edge, its corner limits laid for `on`'s material as the report lays them; its limits take
  // the points of `on`'s extremities.
  KyrSubdConfusedEdge* Zone(KyrSubdEdgeCurve* on, KyrSubdIntersectionVertex* start,
                            KyrSubdIntersectionVertex* end) {
    auto* zone = new KyrSubdConfusedEdge();
    zones_.push_back(zone);
    on->LinkIsoDimContent(zone, 0);
    zone->SetOriVsClass(KyrSubdBooleanTrue);
    model_->LinkOccurence(zone);
    zone->CreateLimitVertices(on->ReturnPCurve(), start, end, KyrSubdBooleanTrue);
    const KyrSubdBoolean material = on->RetrieveOriVsMaterial();
    start->ReorderConfusionLimits(material, 1);
    end->ReorderConfusionLimits(material, 1);
    zone->GetStart()->SetSupportPoint(on->GetStart()->GetPOEC());
    zone->GetEnd()->SetSupportPoint(on->GetEnd()->GetPOEC());
    return zone;
  }
  // Runs `work` in a boolean session with a configuration.
  static void InSession(const std::function<void(KyrSubdParameters*)>& work) {
    KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters* parameters) {
      KyrTestModel::SessionConfiguration configuration(parameters);
      work(parameters);
    });
  }
  // Reports `zone` onto `target` in a boolean session of `operation`; the new confused edge
  // and its limits' vertices are released at the end.
  KyrSubdConfusedEdge* Report(KyrSubdEdgeCurve* target, KyrSubdConfusedEdge* zone, int orientation,
                              KyrSubdBoolean mark = KyrSubdBooleanFalse,
                              KyrSubdOperation operation = KyrSubdOperationUnion,
                              KyrSubdArrayIntersectionVertexP* freeVertices = nullptr) {
    KyrSubdConfusedEdge* made = nullptr;
    InSession([&](KyrSubdParameters* parameters) {
      parameters->_OperationType = operation;
      parameters->_FreeIntersectionVertices = freeVertices;
      made = target->ReportConfusion(zone, static_cast<KyrSubdBoolean>(orientation), mark);
      parameters->_FreeIntersectionVertices = nullptr;
    });
    if (!made) return nullptr;
    zones_.push_back(made);
    for (KyrSubdBoundingVertex* limit : {made->GetStart(), made->GetEnd()})
      if (auto* clv = dynamic_cast<KyrSubdConfusionLimitVertex*>(limit))
        if (clv->GetLimit()) Keep(clv->GetLimit());
    return made;
  }
  // The limit vertex of `zone` at its start or end.
  static KyrSubdConfusionLimitVertex* LimitOf(KyrSubdConfusedEdge* zone, bool start) {
    return dynamic_cast<KyrSubdConfusionLimitVertex*>(start ? zone->GetStart() : zone->GetEnd());
  }
  // The corner of `v` holding `limit`, -1 when none.
  static int CornerOf(KyrSubdIntersectionVertex* v, KyrSubdConfusionLimitVertex* limit) {
    for (int corner = 0; corner < 4; ++corner)
      if (v->GetSetConfusionLimit(corner) == limit) return corner;
    return -1;
  }
  // Whether `a` and `b` are in one report ring.
  static bool InOneRing(KyrSubdIntersectionVertex* a, KyrSubdIntersectionVertex* b) {
    int steps = 0;
    for (KyrSubdIntersectionVertex* v = a->GetReport(); v && steps < 20;
         v = v->GetReport(), ++steps)
      if (v == b) return true;
    return false;
  }
  // Whether the model edge lists `edge` among its engine edges.
  bool Lists(KyrSubdEdge* edge) {
    for (int k = 0; k < model_->GetSubdEdgesCount(); ++k)
      if (model_->GetSubdEdges()[k] == edge) return true;
    return false;
  }

  // One row of the report of a healed pair's confused ends, E oriented by `orientation`.
  void ReportConfusedEndsRow(KyrSubdBoolean orientation);

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid cube_;
  KyrVqEdge* model_ = nullptr;
  std::vector<KyrSubdConfusedEdge*> zones_;
  std::vector<KyrSubdIntersectionVertex*> vertices_;
};

// ---- The new confused edge by orientation and material ---------------------------------------

struct OrientationRow {
  const char* name;
  int target;       // the face whose edge curve takes the report
  int orientation;  // of the report
  int startCorner;  // where the new edge's limits sit on their vertices
  int endCorner;
  bool multiConfused;
};
void PrintTo(const OrientationRow& row, std::ostream* os) { *os << row.name; }

class KyrSubdConfusionReportRows : public KyrSubdConfusionReportTest,
                                   public ::testing::WithParamInterface<OrientationRow> {};

// The confusion lies along the other face's edge curve from the start vertex to the end vertex.
// With orientation 1 the new edge runs from the start limit's report to the end limit's; with -1
// it runs from the end limit's report to the start limit's, against the model edge, and takes the
// points crossed. Its limits lie at corners 0 (start) and 3 (end) of its vertices, turned to
// corners 2 and 1 on an edge curve against the material.
TEST_P(KyrSubdConfusionReportRows, TheNewEdgeRunsBetweenTheLimitsReports) {
  const OrientationRow& row = GetParam();
  KyrSubdEdgeCurve* target = CurveIn(row.target);
  KyrSubdEdgeCurve* along = CurveIn(row.target == kBottom ? kFront : kBottom);
  ASSERT_TRUE(target && along);
  KyrSubdIntersectionVertex* is = PlaceAt(along->GetStart());
  KyrSubdIntersectionVertex* ie = PlaceAt(along->GetEnd());
  KyrSubdConfusedEdge* zone = Zone(along, is, ie);
  const int isCorner = CornerOf(is, LimitOf(zone, true));
  if (row.multiConfused)
    InSession([&](KyrSubdParameters*) { zone->SetMultiConfused(KyrSubdBooleanTrue); });

  ForgetOwedMembersMet();
  KyrSubdConfusedEdge* made = Report(target, zone, row.orientation);
  EXPECT_TRUE(NoOwedMemberMet());
  ASSERT_NE(made, nullptr);
  EXPECT_NE(made, zone);

  // Both limits are reported at the vertices of the target facing their own.
  KyrSubdIntersectionVertex* isReport = is->FindReportOnEdge(target);
  KyrSubdIntersectionVertex* ieReport = ie->FindReportOnEdge(target);
  ASSERT_TRUE(isReport && ieReport);
  EXPECT_EQ(isReport->GetContainer(), target->GetStart());
  EXPECT_EQ(ieReport->GetContainer(), target->GetEnd());
  EXPECT_EQ(isReport->GetVqVertex(), is->GetVqVertex());
  EXPECT_EQ(ieReport->GetVqVertex(), ie->GetVqVertex());
  EXPECT_TRUE(InOneRing(is, isReport));
  EXPECT_TRUE(InOneRing(ie, ieReport));
  EXPECT_FALSE(InOneRing(is, ieReport));

  // The new edge lies along the target on its p-line, of the model edge, from s to e.
  const bool along1 = row.orientation == 1;
  KyrSubdIntersectionVertex* s = along1 ? isReport : ieReport;
  KyrSubdIntersectionVertex* e = along1 ? ieReport : isReport;
  EXPECT_EQ(made->GetContainer(), target);
  EXPECT_EQ(target->GetIsoDimContentsCount(), 1);
  EXPECT_EQ(made->GetSupportCurve(), target->ReturnPCurve());
  EXPECT_EQ(made->GetVqEdge(), model_);
  EXPECT_TRUE(Lists(made));
  EXPECT_EQ(made->GetOriVsClass(), row.orientation);
  KyrSubdConfusionLimitVertex* start = LimitOf(made, true);
  KyrSubdConfusionLimitVertex* end = LimitOf(made, false);
  ASSERT_TRUE(start && end);
  EXPECT_EQ(start->GetLimit(), s);
  EXPECT_EQ(end->GetLimit(), e);
  EXPECT_EQ(CornerOf(s, start), row.startCorner);
  EXPECT_EQ(CornerOf(e, end), row.endCorner);
  // The points of the confusion's extremities, crossed for -1.
  EXPECT_EQ(start->GetSupportPoint(),
            (along1 ? LimitOf(zone, true) : LimitOf(zone, false))->GetSupportPoint());
  EXPECT_EQ(end->GetSupportPoint(),
            (along1 ? LimitOf(zone, false) : LimitOf(zone, true))->GetSupportPoint());

  // The confusion is reported and keeps its own limits; the multi-confused state passes on.
  EXPECT_EQ(zone->GetReported(), KyrSubdBooleanTrue);
  EXPECT_EQ(made->GetReported(), KyrSubdBooleanFalse);
  EXPECT_EQ(LimitOf(zone, true)->GetLimit(), is);
  EXPECT_EQ(CornerOf(is, LimitOf(zone, true)), isCorner);
  EXPECT_EQ(made->GetMultiConfused(), row.multiConfused ? KyrSubdBooleanTrue : KyrSubdBooleanFalse);
  // The other edge is untouched and the faces keep their state.
  EXPECT_EQ(along->GetIsoDimContentsCount(), 1);
  EXPECT_EQ(target->RetrieveFace()->GetConfusionReported(), KyrSubdBooleanFalse);
}

INSTANTIATE_TEST_SUITE_P(
    ByFaceAndOrientation, KyrSubdConfusionReportRows,
    ::testing::Values(OrientationRow{"WithTheMaterial", kBottom, 1, 0, 3, false},
                      OrientationRow{"WithTheMaterialCrossed", kBottom, -1, 0, 3, true},
                      OrientationRow{"AgainstTheMaterial", kFront, 1, 2, 1, true},
                      OrientationRow{"AgainstTheMaterialCrossed", kFront, -1, 2, 1, false}),
    [](const ::testing::TestParamInfo<OrientationRow>& info) { return info.param.name; });

// ---- The confusion's intersection edge and its twin ------------------------------------------

struct PartnerRow {
  const char* name;
  bool partner;  // the confusion carries an intersection edge
  bool twin;     // which has a twin
  KyrSubdBoolean mark;
  KyrSubdOperation operation;
  bool faceMarked;  // the target's face records a reported confusion
};
void PrintTo(const PartnerRow& row, std::ostream* os) { *os << row.name; }

class KyrSubdConfusionPartnerRows : public KyrSubdConfusionReportTest,
                                    public ::testing::WithParamInterface<PartnerRow> {};

// An intersection edge carried by the confusion, and its twin, are set Boundary on all four
// sides. Without a twin, a projection marks the target's face as holding a reported confusion.
// With a twin and the mark, the reports and the confusion's limit vertices are reconciled on
// side -1: the new edge lies along the target, so its limits stay on the reports there.
TEST_P(KyrSubdConfusionPartnerRows, TheIntersectionEdgeIsBoundaryAndTheFaceMarkedByProjection) {
  const PartnerRow& row = GetParam();
  KyrSubdEdgeCurve* target = CurveIn(kBottom);
  KyrSubdEdgeCurve* along = CurveIn(kFront);
  KyrSubdIntersectionVertex* is = PlaceAt(along->GetStart());
  KyrSubdIntersectionVertex* ie = PlaceAt(along->GetEnd());
  KyrSubdConfusedEdge* zone = Zone(along, is, ie);
  KyrSubdIntersectionEdge inter, twin;
  for (KyrSubdIntersectionEdge* edge : {&inter, &twin}) edge->SetSidePositions(1, 2, 3, 1);
  if (row.partner) {
    zone->SetConfusedEdge(&inter);
    inter.SetConfusedEdge(zone);
  }
  if (row.twin) {
    inter.SetInter(&twin);
    twin.SetInter(&inter);
  }

  ForgetOwedMembersMet();
  KyrSubdConfusedEdge* made = Report(target, zone, 1, row.mark, row.operation);
  EXPECT_TRUE(NoOwedMemberMet());
  ASSERT_NE(made, nullptr);

  auto positions = [](const KyrSubdIntersectionEdge& edge) {
    return std::vector<int>{edge.GetBeforVsBefor(), edge.GetBeforVsAfter(), edge.GetAfterVsBefor(),
                            edge.GetAfterVsAfter()};
  };
  const std::vector<int> boundary{4, 4, 4, 4};
  const std::vector<int> asGiven{1, 2, 3, 1};
  EXPECT_EQ(positions(inter), row.partner ? boundary : asGiven);
  EXPECT_EQ(positions(twin), row.partner && row.twin ? boundary : asGiven);
  EXPECT_EQ(target->RetrieveFace()->GetConfusionReported(),
            row.faceMarked ? KyrSubdBooleanTrue : KyrSubdBooleanFalse);
  EXPECT_EQ(along->RetrieveFace()->GetConfusionReported(), KyrSubdBooleanFalse);

  // Each confused edge keeps its limits on the vertices of the edge it lies along, with or
  // without the twin and the mark.
  KyrSubdIntersectionVertex* s = is->FindReportOnEdge(target);
  KyrSubdIntersectionVertex* e = ie->FindReportOnEdge(target);
  ASSERT_TRUE(s && e);
  EXPECT_EQ(LimitOf(zone, true)->GetLimit(), is);
  EXPECT_EQ(LimitOf(zone, false)->GetLimit(), ie);
  EXPECT_EQ(LimitOf(made, true)->GetLimit(), s);
  EXPECT_EQ(CornerOf(s, LimitOf(made, true)), 0);
  EXPECT_EQ(LimitOf(made, false)->GetLimit(), e);
  EXPECT_EQ(CornerOf(e, LimitOf(made, false)), 3);
  EXPECT_EQ(ie->GetSetConfusionLimit(3), nullptr);

  if (row.partner) {
    zone->SetConfusedEdge(nullptr);
    inter.SetConfusedEdge(nullptr);
  }
  inter.SetInter(nullptr);
  twin.SetInter(nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    ByPartner, KyrSubdConfusionPartnerRows,
    ::testing::Values(PartnerRow{"NoPartnerUnderProjection", false, false, KyrSubdBooleanTrue,
                                 KyrSubdOperationProjection, false},
                      PartnerRow{"AloneUnderUnion", true, false, KyrSubdBooleanTrue,
                                 KyrSubdOperationUnion, false},
                      PartnerRow{"AloneUnderProjection", true, false, KyrSubdBooleanFalse,
                                 KyrSubdOperationProjection, true},
                      PartnerRow{"AloneUnderSmartProjection", true, false, KyrSubdBooleanFalse,
                                 KyrSubdOperationSmartProjection, true},
                      PartnerRow{"TwinUnderProjection", true, true, KyrSubdBooleanFalse,
                                 KyrSubdOperationProjection, false},
                      PartnerRow{"TwinMarked", true, true, KyrSubdBooleanTrue,
                                 KyrSubdOperationUnion, false}),
    [](const ::testing::TestParamInfo<PartnerRow>& info) { return info.param.name; });

// The one-sided merge of a limit vertex of the confusion (on `along`) with its report on the
// target: a limit that the report holds on the side for a confused edge along `along` passes to
// the vertex there; the limits of the confusions along the target stay on the report; a corner
// of the vertex already holding a limit refuses the move before anything moves.
TEST_F(KyrSubdConfusionReportTest, OneSidedMerge_EachVertexKeepsTheLimitsAlongItsOwnEdge) {
  KyrSubdEdgeCurve* target = CurveIn(kBottom);
  KyrSubdEdgeCurve* along = CurveIn(kFront);
  KyrSubdIntersectionVertex* is = PlaceAt(along->GetStart());
  KyrSubdIntersectionVertex* ie = PlaceAt(along->GetEnd());
  KyrSubdConfusedEdge* zone = Zone(along, is, ie);
  KyrSubdConfusedEdge* made = Report(target, zone, 1);
  ASSERT_NE(made, nullptr);
  KyrSubdIntersectionVertex* e = ie->FindReportOnEdge(target);
  ASSERT_NE(e, nullptr);
  ASSERT_EQ(CornerOf(e, LimitOf(made, false)), 3);
  ASSERT_EQ(CornerOf(ie, LimitOf(zone, false)), 1);

  // A second confusion along `along`, inside it; its end limit held by the report (corner 2).
  KyrSubdIntersectionVertex* a = Inside(along, 0.25);
  KyrSubdIntersectionVertex* b = Inside(along, 0.5);
  KyrSubdConfusedEdge* second = Zone(along, a, b);
  KyrSubdConfusionLimitVertex* stray = LimitOf(second, false);
  KyrSubdConfusionLimitVertex* other = LimitOf(second, true);
  b->ReplaceConfusionLimit(CornerOf(b, stray), nullptr);
  e->SetConfusionLimit(2, stray);

  auto merge = [&] {
    unsigned code = 0;
    InSession([&](KyrSubdParameters*) {
      code = KyrTestModel::SubdCodeOf(
          [&] { KyrSubdIntersectionVertex::MergeEdgeLinksOnSide(ie, e, -1); });
    });
    return code;
  };
  ForgetOwedMembersMet();
  // The corner of the vertex is taken: nothing moves.
  const int otherCorner = CornerOf(a, other);
  a->ReplaceConfusionLimit(otherCorner, nullptr);
  ie->SetConfusionLimit(2, other);
  EXPECT_EQ(merge(), 0x2000du);
  EXPECT_EQ(CornerOf(e, stray), 2);
  EXPECT_EQ(CornerOf(e, LimitOf(made, false)), 3);
  ie->ReplaceConfusionLimit(2, nullptr);
  a->SetConfusionLimit(otherCorner, other);

  // The corner free: the stray limit passes, the target's own confusion stays.
  EXPECT_EQ(merge(), 0u);
  EXPECT_EQ(CornerOf(ie, stray), 2);
  EXPECT_EQ(stray->GetLimit(), ie);
  EXPECT_EQ(e->GetSetConfusionLimit(2), nullptr);
  EXPECT_EQ(CornerOf(e, LimitOf(made, false)), 3);
  EXPECT_EQ(LimitOf(made, false)->GetLimit(), e);
  EXPECT_EQ(CornerOf(ie, LimitOf(zone, false)), 1);
  EXPECT_TRUE(NoOwedMemberMet());
}

// ---- A report already standing on the target ----------------------------------------------

struct StandingRow {
  const char* name;
  bool inside;      // the start limit and its report lie inside their edges, not at vertices
  int otherCorner;  // the corner of the report taken by another confusion along the target,
                    // -1 for none
  bool replaced;    // the new edge starts on a duplicate of the report
  bool crossed;     // reported with orientation -1: the report standing is the end limit's,
                    // where the new edge starts
};
void PrintTo(const StandingRow& row, std::ostream* os) { *os << row.name; }

class KyrSubdConfusionStandingRows : public KyrSubdConfusionReportTest,
                                     public ::testing::WithParamInterface<StandingRow> {};

// The limit where the new edge starts (the start limit, or the end limit reported crossed) is
// already reported on the target (r, in its ring). A free r leaves the
// session's free vertices with its associated vertex and is unlinked from it; an r bounding
// another confusion is no free vertex and keeps its links. When that other confusion starts at
// r (corner 0, the corner the new edge needs), the new edge starts on a duplicate of r on the
// target, of the same model vertex; r keeps the other confusion. A duplicate inside the target
// is reported back onto the edge curve that holds that limit.
TEST_P(KyrSubdConfusionStandingRows, TheReportIsTakenFreedOrDuplicated) {
  const StandingRow& row = GetParam();
  KyrSubdEdgeCurve* target = CurveIn(kBottom);
  KyrSubdEdgeCurve* along = CurveIn(kFront);
  auto limitAt = [&](bool standing, KyrSubdBoundingVertex* end) {
    return standing && row.inside ? Inside(along, 0.5) : PlaceAt(end);
  };
  KyrSubdIntersectionVertex* is = limitAt(!row.crossed, along->GetStart());
  KyrSubdIntersectionVertex* ie = limitAt(row.crossed, along->GetEnd());
  KyrSubdIntersectionVertex* limit = row.crossed ? ie : is;
  KyrSubdBoundingVertex* facing = row.crossed ? target->GetEnd() : target->GetStart();
  KyrSubdIntersectionVertex* r =
      row.inside ? Inside(target, 0.5) : Keep(KyrSubdIntersectionVertex::LinkOnEdge(limit, facing));
  ASSERT_EQ(r->GetVqVertex(), limit->GetVqVertex());
  limit->MergeReportRings(r);
  KyrSubdConfusedEdge* zone = Zone(along, is, ie);
  KyrSubdConfusedEdge* other = nullptr;
  if (row.otherCorner == 0) other = Zone(target, r, Inside(target, 0.8));
  if (row.otherCorner == 3) {
    other = Zone(target, Inside(target, 0.8), r);
    other->SetOriVsClass(KyrSubdBooleanFalse);
  }
  if (other) {
    ASSERT_EQ(CornerOf(r, LimitOf(other, row.otherCorner == 0)), row.otherCorner);
  }
  // r is paired with a vertex of the other operand; both are listed free, with a third vertex.
  KyrSubdIntersectionVertex* associated = Inside(along, 0.3);
  KyrSubdIntersectionVertex* bystander = Inside(along, 0.7);
  r->SetInterLink(associated);
  associated->SetInterLink(r);
  KyrSubdArrayIntersectionVertexP freeVertices;
  for (KyrSubdIntersectionVertex* v : {associated, r, bystander}) freeVertices.Add(v);

  ForgetOwedMembersMet();
  KyrSubdConfusedEdge* made = Report(target, zone, row.crossed ? -1 : 1, KyrSubdBooleanFalse,
                                     KyrSubdOperationUnion, &freeVertices);
  EXPECT_TRUE(NoOwedMemberMet());
  ASSERT_NE(made, nullptr);

  const bool free = row.otherCorner < 0;
  EXPECT_EQ(freeVertices.GetCount(), free ? 1 : 3);
  EXPECT_EQ(freeVertices[free ? 0 : 2], bystander);
  EXPECT_EQ(r->GetInterLink(), free ? nullptr : associated);
  EXPECT_EQ(associated->GetInterLink(), free ? nullptr : r);
  EXPECT_EQ(limit->FindReportOnEdge(target), r) << "no second report of the limit is linked";

  KyrSubdIntersectionVertex* s = LimitOf(made, true)->GetLimit();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s == r, !row.replaced);
  EXPECT_EQ(s->GetVqVertex(), limit->GetVqVertex());
  EXPECT_EQ(s->GetContainer(), row.inside ? static_cast<KyrSubdOccurence*>(target)
                                          : static_cast<KyrSubdOccurence*>(facing));
  EXPECT_EQ(CornerOf(s, LimitOf(made, true)), 0);
  if (other) {
    EXPECT_EQ(LimitOf(other, row.otherCorner == 0)->GetLimit(), r);
    EXPECT_EQ(CornerOf(r, LimitOf(other, row.otherCorner == 0)), row.otherCorner);
  }
  // Reported back from inside: the duplicate's ring holds a new vertex inside the other edge
  // curve, of the same model vertex.
  KyrSubdIntersectionVertex* back = row.replaced ? s->FindReportOnEdge(along) : nullptr;
  if (row.replaced && row.inside) {
    ASSERT_NE(back, nullptr);
    EXPECT_NE(back, limit);
    EXPECT_EQ(back->GetContainer(), along);
    EXPECT_EQ(back->GetVqVertex(), limit->GetVqVertex());
  } else {
    EXPECT_EQ(back, nullptr);
    EXPECT_EQ(along->GetLowerDimContentsCount(), row.inside ? 3 : 2);
  }
}

INSTANTIATE_TEST_SUITE_P(
    ByOtherConfusion, KyrSubdConfusionStandingRows,
    ::testing::Values(StandingRow{"FreeReportAtTheVertex", false, -1, false, false},
                      StandingRow{"ReportEndingAnotherConfusion", false, 3, false, false},
                      StandingRow{"ReportStartingAnotherConfusion", false, 0, true, false},
                      StandingRow{"InsideReportStartingAnotherConfusion", true, 0, true, false},
                      StandingRow{"CrossedReportStartingAnotherConfusion", false, 0, true, true},
                      StandingRow{"CrossedInsideReportStartingAnotherConfusion", true, 0, true,
                                  true}),
    [](const ::testing::TestParamInfo<StandingRow>& info) { return info.param.name; });

// ---- A copy of a confused edge ------------------------------------------------------------------

struct CopyRow {
  const char* name;
  int face;         // the face whose edge curve holds the confusion and takes the copy
  int relative;     // the copy's orientation against the confusion
  bool inside;      // the confusion starts inside its edge curve, at a quarter of it
  int startCorner;  // where the copy's limits sit on their vertices
  int endCorner;
};
void PrintTo(const CopyRow& row, std::ostream* os) { *os << row.name; }

class KyrSubdConfusionCopyRows : public KyrSubdConfusionReportTest,
                                 public ::testing::WithParamInterface<CopyRow> {};

// A confusion is copied onto an edge its limits' vertices touch: here the edge curve it lies on
// (a copy on another edge needs vertices touching that edge too, as a full loop's two uses of
// one edge do). The copy runs between new intersection vertices, copies of the confusion's
// limits' vertices (the same model vertices, at the same vertex or inside), from the copy of
// the start to that of the end, or the other way for -1 with its orientation against the model
// edge turned. It lies on the edge's p-line, once among its contents beside the confusion, is
// listed by the model edge, and its limits stand on their vertices' points in the corners a
// report gives (turned on an edge curve against the material). The confusion keeps its own
// limits.
TEST_P(KyrSubdConfusionCopyRows, TheCopyRunsBetweenCopiesOfTheLimitsVertices) {
  const CopyRow& row = GetParam();
  KyrSubdEdgeCurve* target = CurveIn(row.face);
  KyrSubdEdgeCurve* along = target;
  ASSERT_TRUE(target);
  KyrSubdIntersectionVertex* is = row.inside ? Inside(along, 0.25) : PlaceAt(along->GetStart());
  KyrSubdIntersectionVertex* ie = PlaceAt(along->GetEnd());
  KyrSubdConfusedEdge* zone = Zone(along, is, ie);
  const int isCorner = CornerOf(is, LimitOf(zone, true));
  const int ieCorner = CornerOf(ie, LimitOf(zone, false));

  ForgetOwedMembersMet();
  KyrSubdConfusedEdge* made = nullptr;
  InSession([&](KyrSubdParameters*) {
    made = zone->DuplicateOnEdge(target, static_cast<KyrSubdBoolean>(row.relative));
  });
  EXPECT_TRUE(NoOwedMemberMet());
  ASSERT_NE(made, nullptr);
  zones_.push_back(made);
  EXPECT_NE(made, zone);

  EXPECT_EQ(made->GetContainer(), target);
  ASSERT_EQ(target->GetIsoDimContentsCount(), 2);
  EXPECT_EQ((*target->GetIsoDimContents())[1], made);
  EXPECT_EQ(made->GetSupportCurve(), target->ReturnPCurve());
  EXPECT_EQ(made->GetVqEdge(), model_);
  EXPECT_TRUE(Lists(made));
  EXPECT_EQ(made->GetOriVsClass(), row.relative);

  KyrSubdConfusionLimitVertex* start = LimitOf(made, true);
  KyrSubdConfusionLimitVertex* end = LimitOf(made, false);
  ASSERT_TRUE(start && end);
  KyrSubdIntersectionVertex* s = start->GetLimit();
  KyrSubdIntersectionVertex* e = end->GetLimit();
  ASSERT_TRUE(s && e);
  Keep(s);
  Keep(e);
  const bool along1 = row.relative == 1;
  KyrSubdIntersectionVertex* sSource = along1 ? is : ie;
  KyrSubdIntersectionVertex* eSource = along1 ? ie : is;
  for (KyrSubdIntersectionVertex* copy : {s, e}) {
    EXPECT_NE(copy, is);
    EXPECT_NE(copy, ie);
  }
  EXPECT_EQ(s->GetVqVertex(), sSource->GetVqVertex());
  EXPECT_EQ(e->GetVqVertex(), eSource->GetVqVertex());
  auto placeOf = [&](KyrSubdIntersectionVertex* source) -> KyrSubdOccurence* {
    if (source == ie) return target->GetEnd();
    return row.inside ? static_cast<KyrSubdOccurence*>(target) : target->GetStart();
  };
  EXPECT_EQ(s->GetContainer(), placeOf(sSource));
  EXPECT_EQ(e->GetContainer(), placeOf(eSource));
  EXPECT_EQ(CornerOf(s, start), row.startCorner);
  EXPECT_EQ(CornerOf(e, end), row.endCorner);
  EXPECT_EQ(start->GetSupportPoint(), s->GetSupportPoint());
  EXPECT_EQ(end->GetSupportPoint(), e->GetSupportPoint());

  // The confusion and its limits stay where they were.
  EXPECT_EQ(zone->GetContainer(), along);
  EXPECT_EQ(LimitOf(zone, true)->GetLimit(), is);
  EXPECT_EQ(LimitOf(zone, false)->GetLimit(), ie);
  EXPECT_EQ(CornerOf(is, LimitOf(zone, true)), isCorner);
  EXPECT_EQ(CornerOf(ie, LimitOf(zone, false)), ieCorner);
}

INSTANTIATE_TEST_SUITE_P(
    ByFaceAndOrientation, KyrSubdConfusionCopyRows,
    ::testing::Values(CopyRow{"WithTheMaterial", kBottom, 1, false, 0, 3},
                      CopyRow{"WithTheMaterialReversed", kBottom, -1, false, 0, 3},
                      CopyRow{"AgainstTheMaterial", kFront, 1, false, 2, 1},
                      CopyRow{"AgainstTheMaterialReversed", kFront, -1, false, 2, 1},
                      CopyRow{"FromInside", kBottom, 1, true, 0, 3},
                      CopyRow{"FromInsideReversed", kFront, -1, true, 2, 1}),
    [](const ::testing::TestParamInfo<CopyRow>& info) { return info.param.name; });

// A copy that cannot be made leaves nothing on the target: an orientation other than 1 and -1
// (0x20006), a dead target (0x2000d), a limit that bounds no vertex (0x2000c), an end whose
// vertex does not touch the target (0x2000d).
TEST_F(KyrSubdConfusionReportTest, DuplicateOnEdge_RefusalsMakeNothing) {
  KyrSubdEdgeCurve* target = CurveIn(kBottom);
  KyrSubdEdgeCurve* along = CurveIn(kFront);  // the confusion lies on the other use
  KyrSubdIntersectionVertex* is = PlaceAt(along->GetStart());
  KyrSubdIntersectionVertex* ie = PlaceAt(along->GetEnd());
  KyrSubdConfusedEdge* zone = Zone(along, is, ie);
  auto codeOf = [&](KyrSubdEdge* edge, int relative) {
    unsigned code = 0;
    InSession([&](KyrSubdParameters*) {
      code = KyrTestModel::SubdCodeOf(
          [&] { zone->DuplicateOnEdge(edge, static_cast<KyrSubdBoolean>(relative)); });
    });
    return code;
  };
  ForgetOwedMembersMet();
  EXPECT_EQ(codeOf(target, 2), 0x20006u);
  EXPECT_EQ(codeOf(target, 0), 0x20006u);
  EXPECT_EQ(codeOf(nullptr, 1), 0x2000du);
  KyrSubdConfusionLimitVertex* endLimit = LimitOf(zone, false);
  endLimit->SetLimit(nullptr);
  EXPECT_EQ(codeOf(target, 1), 0x2000cu);
  endLimit->SetLimit(ie);
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(target->GetIsoDimContentsCount(), 0);
  EXPECT_EQ(target->GetStart()->GetIsoDimContentsCount(), 0);
  EXPECT_EQ(target->GetEnd()->GetIsoDimContentsCount(), 0);

  // A confusion of the target whose end's vertex lies inside the other use: its start could be
  // copied, its end not (0x2000d), and no copy of the start is left behind.
  KyrSubdIntersectionVertex* start = PlaceAt(target->GetStart());
  KyrSubdConfusedEdge* across = Zone(target, start, Inside(along, 0.5));
  unsigned code = 0;
  InSession([&](KyrSubdParameters*) {
    code = KyrTestModel::SubdCodeOf([&] { across->DuplicateOnEdge(target, KyrSubdBooleanTrue); });
  });
  EXPECT_EQ(code, 0x2000du);
  EXPECT_EQ(target->GetIsoDimContentsCount(), 1);
  EXPECT_EQ(target->GetStart()->GetIsoDimContentsCount(), 1);
}

// The second use of an edge takes a copy of the first's results: a confusion lying on this edge
// curve is copied onto it, its partner confusion (lying on the other use) onto the other use,
// each copy once among its edge's contents, the two copies confused partners with their limits
// twins pairwise, and both appended to the results.
TEST_F(KyrSubdConfusionReportTest, DuplicateResultOnFULL_CopiesAConfusionAndItsPartner) {
  KyrSubdEdgeCurve* mine = CurveIn(kBottom);
  KyrSubdEdgeCurve* other = CurveIn(kFront);
  ASSERT_TRUE(mine && other && mine->GetNextInEdgeDomain());
  KyrSubdConfusedEdge* r = Zone(mine, PlaceAt(mine->GetStart()), PlaceAt(mine->GetEnd()));
  KyrSubdConfusedEdge* p = Zone(other, PlaceAt(other->GetStart()), PlaceAt(other->GetEnd()));
  r->SetConfusedEdge(p);
  p->SetConfusedEdge(r);
  KyrSubdArrayOccurenceP results;
  results.Add(r);

  ForgetOwedMembersMet();
  InSession([&](KyrSubdParameters*) { mine->DuplicateResultOnFULL(other, &results); });
  EXPECT_TRUE(NoOwedMemberMet());
  ASSERT_EQ(results.GetCount(), 3);
  KyrSubdConfusedEdge* copy = results[1]->CastToConfusedEdge();
  KyrSubdConfusedEdge* partnerCopy = results[2]->CastToConfusedEdge();
  ASSERT_TRUE(copy && partnerCopy);
  zones_.push_back(copy);
  zones_.push_back(partnerCopy);
  for (KyrSubdConfusedEdge* zone : {copy, partnerCopy})
    for (KyrSubdBoundingVertex* limit : {zone->GetStart(), zone->GetEnd()})
      if (auto* clv = dynamic_cast<KyrSubdConfusionLimitVertex*>(limit))
        if (clv->GetLimit()) Keep(clv->GetLimit());
  EXPECT_EQ(copy->GetContainer(), mine);
  EXPECT_EQ(partnerCopy->GetContainer(), other);
  EXPECT_EQ(mine->GetIsoDimContentsCount(), 2);
  EXPECT_EQ(other->GetIsoDimContentsCount(), 2);
  EXPECT_EQ(copy->GetConfusedEdge(), partnerCopy);
  EXPECT_EQ(partnerCopy->GetConfusedEdge(), copy);
  const int product = copy->GetOriVsClass() * partnerCopy->GetOriVsClass();
  KyrSubdBoundingVertex* partnerStart = product == -1 ? partnerCopy->GetEnd() : partnerCopy->GetStart();
  KyrSubdBoundingVertex* partnerEnd = product == -1 ? partnerCopy->GetStart() : partnerCopy->GetEnd();
  ASSERT_TRUE(copy->GetStart()->GetTwinData() && copy->GetEnd()->GetTwinData());
  EXPECT_EQ(copy->GetStart()->GetTwinData()->GetTwin(), partnerStart);
  EXPECT_EQ(copy->GetEnd()->GetTwinData()->GetTwin(), partnerEnd);
  EXPECT_EQ(partnerStart->GetTwinData()->GetTwin(), copy->GetStart());
  // The originals keep their partner link.
  EXPECT_EQ(r->GetConfusedEdge(), p);
  for (KyrSubdConfusedEdge* zone : {r, p, copy, partnerCopy}) zone->SetConfusedEdge(nullptr);
  for (KyrSubdConfusedEdge* zone : {copy, partnerCopy})
    for (KyrSubdBoundingVertex* limit : {zone->GetStart(), zone->GetEnd()})
      limit->GetTwinData()->LinkTwin(nullptr);
}

// ---- Through the report of a whole edge -------------------------------------------------------

// The report of one use of the model edge onto the other carries the confusion along: its limits'
// vertices are reported at the facing vertices, the other use gets one confused edge between
// these reports, and the two confused edges form one ring.
TEST_F(KyrSubdConfusionReportTest, ReportOnPassive_TheConfusionAppearsOnceOnTheOtherUse) {
  KyrSubdEdgeCurve* passive = CurveIn(kBottom);
  KyrSubdEdgeCurve* active = CurveIn(kFront);
  KyrSubdIntersectionVertex* is = PlaceAt(active->GetStart());
  KyrSubdIntersectionVertex* ie = PlaceAt(active->GetEnd());
  KyrSubdConfusedEdge* zone = Zone(active, is, ie);

  ForgetOwedMembersMet();
  InSession([&](KyrSubdParameters* parameters) {
    parameters->_OperationType = KyrSubdOperationUnion;
    active->ReportOnPassive(passive);
  });
  EXPECT_TRUE(NoOwedMemberMet());

  ASSERT_EQ(passive->GetIsoDimContentsCount(), 1);
  KyrSubdConfusedEdge* made = (*passive->GetIsoDimContents())[0]->CastToConfusedEdge();
  ASSERT_NE(made, nullptr);
  zones_.push_back(made);
  EXPECT_EQ(zone->GetReport(), made);
  EXPECT_EQ(made->GetReport(), zone);
  EXPECT_EQ(zone->GetReported(), KyrSubdBooleanTrue);
  KyrSubdIntersectionVertex* s = LimitOf(made, true)->GetLimit();
  KyrSubdIntersectionVertex* e = LimitOf(made, false)->GetLimit();
  ASSERT_TRUE(s && e);
  EXPECT_EQ(s->GetContainer(), passive->GetStart());
  EXPECT_EQ(e->GetContainer(), passive->GetEnd());
  EXPECT_TRUE(InOneRing(is, s));
  EXPECT_TRUE(InOneRing(ie, e));
  // One vertex at each end of the passive use: the report of the extremities is the one the
  // confusion takes.
  EXPECT_EQ(passive->GetStart()->GetIsoDimContentsCount(), 1);
  EXPECT_EQ(passive->GetEnd()->GetIsoDimContentsCount(), 1);
  EXPECT_EQ(made->GetOriVsClass(), KyrSubdBooleanTrue);
}

// ---- The face side of a healed pair moves into the confusion across the shell -----------------

// An intersection edge E of the bottom face, whose linked edge lies in a confusion X along the
// bottom's edge curve, moves into a new confusion reported onto the front's edge curve (the edge
// across the shell): the limits of X join the rings of E's twin vertices that touch the front's
// edge curve, the new confusion runs between them there and becomes the redundancy reference,
// and E leaves its face for it.
TEST_F(KyrSubdConfusionReportTest, ReportConfusedEnds_TheFaceSideMovesIntoTheReportedConfusion) {
  struct Row {
    const char* name;
    KyrSubdBoolean orientation;  // of E against its class; X runs with the model edge
  };
  const Row rows[] = {
      {"E along X: its start's twin faces X's start", KyrSubdBooleanTrue},
      {"E against X: its end's twin faces X's start", KyrSubdBooleanFalse},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ReportConfusedEndsRow(row.orientation);
  }
}

void KyrSubdConfusionReportTest::ReportConfusedEndsRow(KyrSubdBoolean orientation) {
  KyrSubdEdgeCurve* border = CurveIn(kBottom);
  KyrSubdEdgeCurve* across = CurveIn(kFront);
  ASSERT_TRUE(border && across);
  KyrSubdFace* bottom = cube_.faces[kBottom]->GetSubdFace();
  KyrSubdIntersectionVertex* is = PlaceAt(border->GetStart());
  KyrSubdIntersectionVertex* ie = PlaceAt(border->GetEnd());
  KyrSubdConfusedEdge* zone = Zone(border, is, ie);
  zone->SetRedondancyReference(KyrSubdBooleanTrue);
  // E's twin vertices stand at the front's ends, facing the limits of X.
  KyrSubdIntersectionVertex* p = PlaceAt(across->GetStart());
  KyrSubdIntersectionVertex* q = PlaceAt(across->GetEnd());

  auto* edge = new KyrSubdIntersectionEdge();
  auto* linked = new KyrSubdIntersectionEdge();
  KyrSubdBoundingVertex ends[2];
  // The twin vertex of E's start is the one facing X's start when E runs along X.
  const bool along = orientation == KyrSubdBooleanTrue;
  KyrSubdIntersectionVertex* twins[2] = {along ? p : q, along ? q : p};
  for (int i = 0; i < 2; ++i) {
    ends[i].CreateTwinData();
    ends[i].GetTwinData()->SetInter(twins[i]);
  }
  edge->SetStart(&ends[0]);
  edge->SetEnd(&ends[1]);
  edge->SetOriVsClass(orientation);
  model_->LinkOccurence(edge);
  bottom->LinkLowerDimContent(edge, 0);
  linked->SetConfusedEdge(zone);
  linked->SetContainerDimension(0);
  edge->SetInter(linked);
  linked->SetInter(edge);

  ForgetOwedMembersMet();
  InSession([&](KyrSubdParameters* parameters) {
    parameters->_CurrentShell = cube_.shells[0];
    KyrSubdIntersectionEdge::ReportConfusedEnds(edge, linked);
    parameters->_CurrentShell = nullptr;
  });
  EXPECT_TRUE(NoOwedMemberMet());

  // The new confusion lies along the front's edge curve, between the twin vertices there.
  KyrSubdEdge* moved = edge->GetConfusedEdge();
  KyrSubdConfusedEdge* made = moved ? moved->CastToConfusedEdge() : nullptr;
  ASSERT_NE(made, nullptr);
  zones_.push_back(made);
  EXPECT_NE(made, zone);
  EXPECT_EQ(made->GetContainer(), across);
  ASSERT_TRUE(LimitOf(made, true) && LimitOf(made, false));
  EXPECT_EQ(LimitOf(made, true)->GetLimit(), p);
  EXPECT_EQ(LimitOf(made, false)->GetLimit(), q);
  EXPECT_EQ(made->GetRedondancyReference(), KyrSubdBooleanTrue);
  EXPECT_EQ(zone->GetRedondancyReference(), KyrSubdBooleanFalse);
  EXPECT_EQ(zone->GetReported(), KyrSubdBooleanTrue);
  // The limits' rings are cleared once the confusion is reported.
  EXPECT_EQ(is->GetReport(), nullptr);
  EXPECT_EQ(ie->GetReport(), nullptr);
  // E left the bottom face for the confusion.
  bool inFace = false;
  const KyrSubdArrayOccurenceP* contents = bottom->GetLowerDimContents();
  for (int i = 0; contents && i < contents->GetCount(); ++i)
    if ((*contents)[i] == edge) inFace = true;
  EXPECT_FALSE(inFace);
  EXPECT_EQ(edge->GetInitialOrder(), KyrSubdIntersectionEdge::kOrderUnset);

  for (int i = 0; i < 2; ++i) ends[i].GetTwinData()->SetInter(nullptr);
  edge->SetInter(nullptr);
  linked->SetInter(nullptr);
  linked->SetConfusedEdge(nullptr);
  edge->SetStart(nullptr);
  edge->SetEnd(nullptr);
  edge->IsolateAndDelete();
  linked->IsolateAndDelete();
}

}  // namespace
