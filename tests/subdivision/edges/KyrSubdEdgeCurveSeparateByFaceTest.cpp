// The separation of an edge curve by a face surface: the edge curve's image on its own model
// cells is cut and judged by the face, then the edge curve is disconnected. The face is the top
// face (z = 2) of the box [0, 2]^3; the edge curves lie in its plane or on its boundary.

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrGeoFactory.h"
#include "KyrGeoOperatorsError.h"
#include "KyrSubdInternalError.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxPool.h"
#include "KyrPlane.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdTwinEdgeData.h"
#include "KyrError.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdEdgeTestSession.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqVertex.h"

namespace {

// The live engine objects of the kinds an image is made of.
struct Census {
  long edges = KyrOrxPoolStats::Live("KyrSubdIntersectionEdge");
  long confused = KyrOrxPoolStats::Live("KyrSubdConfusedEdge");
  long vertices = KyrOrxPoolStats::Live("KyrSubdIntersectionVertex");
};

int OccurrencesOf(KyrVqEdge* edge) {
  KyrSubdArrayOccurenceP found;
  edge->GetOccurences(found);
  return found.GetCount();
}

class KyrSubdEdgeCurveSeparateByFaceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
    box_ = boxes_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
    top_ = box_.faces[1]->GetSubdFace();
  }

  // The first edge curve of a rectangle on the top face's plane whose first side runs along x
  // from (x0, y0) over four units. Its p-curves lie on the top face's surface, in the face's
  // own parameters, as the face's positioning of an edge reads them.
  KyrSubdEdgeCurve* SideInThePlane(double x0, double y0) {
    auto* plane = dynamic_cast<KyrPlane*>(box_.faces[1]->GetGeometry());
    if (!plane) return nullptr;
    KyrVqFace* face = boxes_.MakeFaceOnPlane(
        plane, KyrMathPoint(0, 0, 2), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
        {{{x0, y0}, {x0 + 4, y0}, {x0 + 4, y0 + 1}, {x0, y0 + 1}}});
    return KyrTestBrep::Loops(face).front()->GetFirstEdge()->CastToEdgeCurve();
  }
  // The box's own edge curve of the side face y = 0 on the top face's side y = 0: the other
  // use of one of the top face's model edges.
  KyrSubdEdgeCurve* OnTheBoundary() {
    std::set<KyrVqCell*> topEdges;
    for (KyrSubdBoundingEdge* edge : EdgesOf(box_.faces[1])) topEdges.insert(edge->GetClass());
    for (KyrSubdBoundingEdge* edge : EdgesOf(box_.faces[2]))
      if (topEdges.count(edge->GetClass())) return edge->CastToEdgeCurve();
    return nullptr;
  }
  // The box's own edge curve of the bottom face (z = 0) on its side y = 0: below the face and
  // off its plane.
  KyrSubdEdgeCurve* BelowTheFace() {
    for (KyrSubdBoundingEdge* edge : EdgesOf(box_.faces[0])) {
      KyrSubdBoundingVertex* start = edge->GetStart();
      KyrSubdBoundingVertex* end = edge->GetEnd();
      if (start && end && start->GetPOEC()->GetMathPoint().GetY() == 0 &&
          end->GetPOEC()->GetMathPoint().GetY() == 0)
        return edge->CastToEdgeCurve();
    }
    return nullptr;
  }
  // The cuts on the top face's loop edges.
  int CutsOnTheLoop() {
    int count = 0;
    for (KyrSubdBoundingEdge* edge : EdgesOf(box_.faces[1]))
      count += edge->GetLowerDimContentsCount();
    return count;
  }
  static std::vector<KyrSubdBoundingEdge*> EdgesOf(KyrVqFace* face) {
    std::vector<KyrSubdBoundingEdge*> edges;
    KyrVqLoop* loop = KyrTestBrep::Loops(face).front();
    KyrSubdBoundingEdge* first = loop->GetFirstEdge();
    for (KyrSubdBoundingEdge* edge = first; edge;) {
      edges.push_back(edge);
      edge = loop->GetNextEdgeInDomain(edge);
      if (edge == first) break;
    }
    return edges;
  }

  // Runs the separation in a session that makes its model cells in the box's body.
  // Without `container`, the session has no body to make model cells in.
  KyrSubdStatus Separate(KyrSubdEdgeCurve* curve, KyrSubdArrayOccurenceP& pieces,
                         KyrSubdBoolean reIntersection = KyrSubdBooleanFalse,
                         bool container = true) {
    KyrSubdStatus status = KyrSubdStatusUnset;
    RunInConfiguredSession([&] {
      KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
      parameters->_ContainerBody = container ? boxes_.Body() : nullptr;
      parameters->_ReIntersectionMode = reIntersection;
      status = curve->IsSeparatedByFaceSurface(top_, pieces);
    });
    return status;
  }

  KyrGeoFactory factory_;
  KyrTestBrep boxes_{factory_};
  KyrTestBrep others_{factory_};
  KyrTestBrep::Solid box_;
  KyrSubdFaceSurface* top_ = nullptr;
};

// Where an edge curve lies against the face, and what its separation gives: its status and
// pieces (the edge curve itself when kept, then with its uses on its model edge); the pieces
// whose twin data name an intersection edge (the image's piece they were laid flat with), and
// whether the face holds that edge as a cutting; the cuts left on the face's loop edges; the
// engine objects that stay (the cutting, its vertices on the loop), nothing else.
struct WhereRow {
  const char* name;
  enum Where { kApart, kCrossing, kOnTheBoundary, kBelowTheFace } where;
  KyrSubdStatus status;
  int pieces;
  int twinned;  // pieces standing for an image's piece
  bool cuttingInTheFace;
  int cutsOnTheLoop;
  long edges, confused, vertices;  // engine objects more than before
  int newUses;                     // uses of a kept edge curve's model edge more than before
};

void PrintTo(const WhereRow& row, std::ostream* os) { *os << row.name; }

class KyrSubdEdgeCurveSeparateByFaceWhere : public KyrSubdEdgeCurveSeparateByFaceTest,
                                            public ::testing::WithParamInterface<WhereRow> {
 protected:
  KyrSubdEdgeCurve* CurveOf(WhereRow::Where where) {
    switch (where) {
      case WhereRow::kApart: return SideInThePlane(5, 0.5);
      case WhereRow::kCrossing: return SideInThePlane(-1, 0.5);
      case WhereRow::kOnTheBoundary: return OnTheBoundary();
      case WhereRow::kBelowTheFace: return BelowTheFace();
    }
    return nullptr;
  }
};

// Apart from the face in its plane, the face dissolves the whole image and the edge curve is
// its own piece. Crossing it, the edge curve is cut where it crosses the face's boundary: three
// pieces, the inner one laid flat with the image's piece that the face keeps as its cutting,
// which ends at the two cuts of the loop. On the face's boundary, the image overlaps the loop
// edge of its own model edge: it is kept on the boundary as a use of that model edge, not in
// the face, and the edge curve stays whole, laid flat with it. Below the face and off its plane, the image is out of the face: nothing stays.
TEST_P(KyrSubdEdgeCurveSeparateByFaceWhere, StatusPiecesAndWhatTheFaceKeeps) {
  const WhereRow& row = GetParam();
  KyrSubdEdgeCurve* curve = CurveOf(row.where);
  ASSERT_NE(curve, nullptr);
  const int uses = OccurrencesOf(curve->GetVqEdge());
  const Census before;
  KyrSubdArrayOccurenceP pieces(2);
  KyrSubdStatus status = KyrSubdStatusUnset;
  try {
    status = Separate(curve, pieces);
  } catch (const KyrError& error) {
    FAIL() << "the separation failed: " << error.GetMessageId();
  }
  EXPECT_EQ(status, row.status);
  ASSERT_EQ(pieces.GetCount(), row.pieces);
  if (row.status == KyrSubdStatusKept) {
    EXPECT_EQ(pieces[0], curve);
    EXPECT_EQ(OccurrencesOf(curve->GetVqEdge()) - uses, row.newUses);
  }
  int twinned = 0;
  for (int i = 0; i < pieces.GetCount(); ++i) {
    SCOPED_TRACE(i);
    KyrSubdEdgeCurve* piece = pieces[i] ? pieces[i]->CastToEdgeCurve() : nullptr;
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->GetConfusedEdge(), nullptr);
    EXPECT_EQ(piece->GetLowerDimContentsCount(), 0);
    EXPECT_EQ(piece->GetIsoDimContentsCount(), 0);
    KyrSubdIntersectionEdge* image =
        piece->GetTwinData() ? piece->GetTwinData()->GetInter() : nullptr;
    if (!image) continue;
    ++twinned;
    ASSERT_TRUE(KyrSubdOccurence::IsLive(image));
    EXPECT_EQ(image->GetContainer(), row.cuttingInTheFace ? top_ : nullptr);
  }
  EXPECT_EQ(twinned, row.twinned);
  EXPECT_EQ(top_->GetLowerDimContentsCount(), row.cuttingInTheFace ? 1 : 0);
  EXPECT_EQ(CutsOnTheLoop(), row.cutsOnTheLoop);
  const Census after;
  EXPECT_EQ(after.edges - before.edges, row.edges);
  EXPECT_EQ(after.confused - before.confused, row.confused);
  EXPECT_EQ(after.vertices - before.vertices, row.vertices);
  EXPECT_TRUE(NoOwedMemberMet());
  // An edge curve replaced by its pieces is its caller's to release.
  if (status == KyrSubdStatusReplaced && KyrSubdOccurence::IsLive(curve)) curve->IsolateAndDelete();
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrSubdEdgeCurveSeparateByFaceWhere,
    ::testing::Values(
        WhereRow{"Apart", WhereRow::kApart, KyrSubdStatusKept, 1, 0, false, 0, 0, 0, 0, 0},
        WhereRow{"Crossing", WhereRow::kCrossing, KyrSubdStatusReplaced, 3, 1, true, 2, 1, 0, 2,
                 0},
        // The intersection vertex that stays lies at an end vertex of the face's loop edge.
        WhereRow{"OnTheBoundary", WhereRow::kOnTheBoundary, KyrSubdStatusKept, 1, 1, false, 0, 1,
                 0, 1, 1},
        WhereRow{"BelowTheFace", WhereRow::kBelowTheFace, KyrSubdStatusKept, 1, 0, false, 0, 0, 0,
                 0, 0}),
    [](const ::testing::TestParamInfo<WhereRow>& info) { return std::string(info.param.name); });

// A failure inside the face's relimitation of the image passes, and the image leaves nothing
// behind: no engine object of it, no use of the edge curve's model edge, no content on the edge
// curve or in the face; the face's loop edges keep the cuts the interrupted step laid on them,
// as the loops do after any failed separation. Here the image crosses the face and its cut
// finds no body to make the pieces' model edges in.
TEST_F(KyrSubdEdgeCurveSeparateByFaceTest, AFailedRelimitation_PassesAndLeavesNothingOfTheImage) {
  KyrSubdEdgeCurve* curve = SideInThePlane(-1, 0.5);
  ASSERT_NE(curve, nullptr);
  const int uses = OccurrencesOf(curve->GetVqEdge());
  const Census before;
  KyrSubdArrayOccurenceP pieces(2);
  EXPECT_THROW(Separate(curve, pieces, KyrSubdBooleanFalse, false), KyrError);
  EXPECT_EQ(pieces.GetCount(), 0);
  const Census after;
  EXPECT_EQ(after.edges, before.edges);
  EXPECT_EQ(after.confused, before.confused);
  EXPECT_EQ(after.vertices - before.vertices, CutsOnTheLoop());
  EXPECT_EQ(OccurrencesOf(curve->GetVqEdge()), uses);
  EXPECT_EQ(curve->GetLowerDimContentsCount(), 0);
  EXPECT_EQ(curve->GetIsoDimContentsCount(), 0);
  EXPECT_EQ(top_->GetLowerDimContentsCount(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

// The face's loops are recomputed from their edges only while a re-intersection runs: a loop
// marked touched before stays so otherwise.
TEST_F(KyrSubdEdgeCurveSeparateByFaceTest, TheLoopsTouchedStateIsRecomputedDuringAReIntersection) {
  const struct {
    KyrSubdBoolean reIntersection;
    bool touchedAfter;
  } rows[] = {{KyrSubdBooleanFalse, true}, {KyrSubdBooleanTrue, false}};
  for (const auto& row : rows) {
    SCOPED_TRACE(static_cast<int>(row.reIntersection));
    KyrVqLoop* loop = KyrTestBrep::Loops(box_.faces[1]).front();
    loop->SetTouched(true);
    KyrSubdArrayOccurenceP pieces(2);
    EXPECT_EQ(Separate(SideInThePlane(5, 0.5), pieces, row.reIntersection), KyrSubdStatusKept);
    EXPECT_EQ(loop->IsTouched(), row.touchedAfter);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// The image on the edge curve's own model edge runs as the edge curve does against it, also
// when the edge curve runs against its model edge.
TEST_F(KyrSubdEdgeCurveSeparateByFaceTest, TheImageOnTheOwnClass_RunsAsTheEdgeCurveAgainstIt) {
  for (KyrSubdBoolean orientation : {KyrSubdBooleanTrue, KyrSubdBooleanFalse}) {
    SCOPED_TRACE(static_cast<int>(orientation));
    KyrSubdEdgeCurve* curve = SideInThePlane(5, 0.5);
    curve->SetOriVsClass(orientation);
    RunInConfiguredSession([&] {
      KyrSubdSession::GetParameters()->_ContainerBody = others_.Body();
      KyrSubdIntersectionEdge* image = curve->Duplicate(
          curve->GetVqEdge(), curve->GetStart()->GetVqVertex(), curve->GetEnd()->GetVqVertex());
      ASSERT_TRUE(KyrSubdOccurence::IsLive(image));
      EXPECT_EQ(image->GetClass(), curve->GetClass());
      EXPECT_EQ(image->GetOriVsClass(), orientation);
    });
    curve->SetOriVsClass(KyrSubdBooleanTrue);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// A piece confused with an intersection edge is laid flat onto it, and the intersection edge
// goes: apart from the face, the edge curve is its own piece, here confused with an intersection
// edge on its support; it takes the intersection edge's pairing (twin data, its ends on the
// boundary of the 2D disconnection) and the intersection edge is collected.
TEST_F(KyrSubdEdgeCurveSeparateByFaceTest, APieceConfusedWithAnIntersectionEdge_IsLaidFlatOntoIt) {
  KyrSubdEdgeCurve* curve = SideInThePlane(5, 0.5);
  auto* partner = new KyrSubdIntersectionEdge(curve->RetrieveCurve(), curve->GetStart()->RetrievePOEC(),
                                              curve->GetEnd()->RetrievePOEC());
  curve->GetVqEdge()->LinkOccurence(partner);
  partner->SetOriVsClass(KyrSubdBooleanTrue);
  partner->SetContainerAndDimension(top_, 1);
  partner->SetSidePositions(-1, -1, 1, 1);
  curve->LinkConfusedEdge(partner, KyrSubdBooleanTrue);
  ASSERT_EQ(curve->GetConfusedEdge(), partner);
  // As the intersection that made it would, each end of the partner meets the edge curve at an
  // intersection vertex placed at the edge curve's end and linked to the partner's end.
  for (const int kind : {1, 2}) {
    KyrSubdBoundingVertex* at = kind == 1 ? curve->GetStart() : curve->GetEnd();
    auto* meeting = new KyrSubdIntersectionVertex(at->RetrievePOEC());
    at->GetVqVertex()->LinkOccurence(meeting);
    meeting->SetCuttingKind(kind);
    meeting->LinkOnEdgeByKind(curve);
    meeting->LinkBoundingVertex(kind == 1 ? partner->GetStart() : partner->GetEnd());
  }
  const long edges = KyrOrxPoolStats::Live("KyrSubdIntersectionEdge");
  KyrSubdArrayOccurenceP pieces(2);
  EXPECT_EQ(Separate(curve, pieces), KyrSubdStatusKept);
  ASSERT_EQ(pieces.GetCount(), 1);
  EXPECT_EQ(pieces[0], curve);
  EXPECT_EQ(curve->GetConfusedEdge(), nullptr);
  EXPECT_NE(curve->GetTwinData(), nullptr);
  EXPECT_EQ(curve->GetStart()->RetrievePositionVs2DDisconnector(), 3);
  EXPECT_EQ(curve->GetEnd()->RetrievePositionVs2DDisconnector(), 3);
  EXPECT_EQ(KyrOrxPoolStats::Live("KyrSubdIntersectionEdge"), edges - 1);
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
