// The separation of an edge curve by a face surface: the edge curve's image on its own model
// cells is cut and judged by the face, then the edge curve is disconnected. The face is the top
// face (z = 2) of the box [0, 2]^3; the edge curves lie in its plane or on its boundary.

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "../core/KyrSubdTestOccurrence.h"
#include "KyrGeoFactory.h"
#include "KyrGeoOperatorsError.h"
#include "KyrSubdInternalError.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxPool.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdIntersectionEdge.h"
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

  // The first edge curve of a rectangle in the plane z = 2 whose first side runs along x from
  // (x0, y0) over four units.
  KyrSubdEdgeCurve* SideInThePlane(double x0, double y0) {
    KyrVqFace* face = others_.MakeFace(KyrMathPoint(x0, y0, 2), KyrMathVector(1, 0, 0),
                                       KyrMathVector(0, 1, 0), {{{0, 0}, {4, 0}, {4, 1}, {0, 1}}});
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
  KyrSubdStatus Separate(KyrSubdEdgeCurve* curve, KyrSubdArrayOccurenceP& pieces,
                         KyrSubdBoolean reIntersection = KyrSubdBooleanFalse) {
    KyrSubdStatus status = KyrSubdStatusUnset;
    RunInConfiguredSession([&] {
      KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
      parameters->_ContainerBody = boxes_.Body();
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

// What an edge curve's separation by the face ends in, by where the edge curve lies: apart from
// the face in its plane, the face cuts nothing and dissolves the whole image, and the edge curve
// is its own one piece. Crossing the face's interior, the face's loops cut the image but not its
// inter, which lies on the edge curve, and the image's disconnection refuses (0x20004); on the
// face's boundary, the edge/edge intersection of the image with the loop edge on the same line
// fails in the geometry. A failure passes and the image leaves nothing behind: no engine object
// of it, no occurrence on the edge curve's model edge, no content on the edge curve.
TEST_F(KyrSubdEdgeCurveSeparateByFaceTest, ByWhereTheEdgeCurveLies_ItsPieceOrAFailureWithoutLeftovers) {
  const struct {
    std::string name;
    std::function<KyrSubdEdgeCurve*()> curve;
    std::string outcome;
  } rows[] = {
      {"apart, in the face's plane", [&] { return SideInThePlane(5, 0.5); }, "kept"},
      {"crossing the face's interior", [&] { return SideInThePlane(-1, 0.5); }, "0x20004"},
      {"on the face's boundary", [&] { return OnTheBoundary(); }, "geometry"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    KyrSubdEdgeCurve* curve = row.curve();
    ASSERT_NE(curve, nullptr);
    const int uses = OccurrencesOf(curve->GetVqEdge());
    const Census before;
    KyrSubdArrayOccurenceP pieces(2);
    std::string outcome;
    try {
      outcome = Separate(curve, pieces) == KyrSubdStatusKept ? "kept" : "other status";
    } catch (const KyrSubdInternalError& error) {
      char code[16];
      std::snprintf(code, sizeof code, "0x%x", error.GetId());
      outcome = code;
    } catch (const KyrGeoOperatorsError&) {
      outcome = "geometry";
    }
    EXPECT_EQ(outcome, row.outcome);
    if (outcome == "kept") {
      ASSERT_EQ(pieces.GetCount(), 1);
      EXPECT_EQ(pieces[0], curve);
    } else {
      EXPECT_EQ(pieces.GetCount(), 0);
    }
    const Census after;
    EXPECT_EQ(after.edges, before.edges);
    EXPECT_EQ(after.confused, before.confused);
    EXPECT_EQ(after.vertices, before.vertices);
    EXPECT_EQ(OccurrencesOf(curve->GetVqEdge()), uses);
    EXPECT_EQ(curve->GetLowerDimContentsCount(), 0);
    EXPECT_EQ(curve->GetIsoDimContentsCount(), 0);
    EXPECT_EQ(top_->GetLowerDimContentsCount(), 0);
  }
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
