// Whether an intersection element of the engine meets a face: an intersection vertex by the
// point search on the face (its boundary counting), an intersection edge by the split of clones
// of its model edge and the face, tried only when one of its p-curves lies on the face.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "subdivision/interfaceface/KyrSubdPlanarPairTest.h"
#include "KyrCartesianPoint.h"
#include "KyrCrvParam.h"
#include "KyrEdgeCurve.h"
#include "KyrFace.h"
#include "KyrIntersectionCheckUtilities.h"
#include "KyrOrxOutput.h"
#include "KyrPCurve.h"
#include "KyrPlane.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdEdge.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdVertex.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"

namespace {

using Utilities = KyrIntersectionCheckUtilities;

class KyrIntersectionCheckUtilitiesTest : public KyrSubdPlanarPairTest {
 protected:
  void SetUp() override {
    KyrSubdPlanarPairTest::SetUp();
    KyrOrxOutput::RedirectStandardToStrings(true);
  }
  void TearDown() override {
    KyrOrxOutput::RedirectStandardToStrings(false);
    KyrSubdPlanarPairTest::TearDown();
  }
  static KyrFace* FaceOf(KyrSubdFaceSurface* face) {
    return dynamic_cast<KyrFace*>(face->GetVqFace()->GetInterface());
  }
  static std::string Out() { return KyrOrxOutput::GetOut().GetText(); }
  // The tags of the objects of `factory`, in its order.
  static std::vector<int> TagsOf(const KyrGeoFactory& factory) {
    std::vector<int> tags;
    for (KyrOrxObject* object = factory.First(); object; object = factory.Next(object))
      tags.push_back(object->GetTag());
    return tags;
  }
  // The pair of intersection edges of `floor` and `wall` on the edge curve their intersection
  // computes, made by hand, its model edge without vertices: the edge on the wall, or null when a
  // step fails; `curve` is that edge curve and `onFloor` its p-curve on the floor.
  KyrSubdIntersectionEdge* LinkedEdgesOf(KyrSubdFaceSurface* floor, KyrSubdFaceSurface* wall,
                                         KyrEdgeCurve*& curve, KyrPCurve*& onFloor) {
    KyrSubdInterFaceFace* driver = Driver(floor, wall);
    driver->Compute();
    curve = driver->GetEdgeCurves()[1];
    onFloor = nullptr;
    KyrPCurve* onWall = nullptr;
    for (int i = 1; i <= curve->GetNumberOfCurves(); ++i) {
      auto* pcurve = dynamic_cast<KyrPCurve*>(curve->GetCurve(i));
      if (pcurve && pcurve->GetSurface() == floor->GetSupportSurface()) onFloor = pcurve;
      if (pcurve && pcurve->GetSurface() == wall->GetSupportSurface()) onWall = pcurve;
    }
    EXPECT_TRUE(onFloor && onWall);
    if (!onFloor || !onWall) return nullptr;
    return KyrSubdEdge::CreateLinkedIntersectionEdges(onWall, onFloor, curve, -1, 1, 1, 1, wall,
                                                      floor);
  }
  // Those edges, their model edge running from y = 0.1 to y = 0.85 along the floor's p-curve (a
  // straight line): the edge on the wall, or null when a step fails.
  KyrSubdIntersectionEdge* CrossingFromTenthToFarEnd(KyrSubdFaceSurface* floor,
                                                     KyrSubdFaceSurface* wall) {
    KyrEdgeCurve* curve = nullptr;
    KyrPCurve* onFloor = nullptr;
    KyrSubdIntersectionEdge* edge = LinkedEdgesOf(floor, wall, curve, onFloor);
    auto* model = edge ? dynamic_cast<KyrVqEdge*>(edge->GetClass()) : nullptr;
    EXPECT_NE(model, nullptr);
    const double y0 = onFloor->EvalPoint(KyrCrvParam(0)).GetY();
    const double y1 = onFloor->EvalPoint(KyrCrvParam(1)).GetY();
    EXPECT_NE(y0, y1);
    if (!model || y0 == y1) return nullptr;
    double from = (0.1 - y0) / (y1 - y0);
    double to = (0.85 - y0) / (y1 - y0);
    if (from > to) std::swap(from, to);
    model->SetStartVertex(brep_.Vertex(onFloor->EvalPoint(KyrCrvParam(from))), 1);
    model->SetEndVertex(brep_.Vertex(onFloor->EvalPoint(KyrCrvParam(to))), 1);
    model->SetVerticesPointsOnEdgeCurve(
        factory_.CreatePointOnEdgeCurve(onFloor, KyrCrvParam(from), curve),
        factory_.CreatePointOnEdgeCurve(onFloor, KyrCrvParam(to), curve));
    return edge;
  }
  // The split check of `edge` against `face`, which meets no owed member and leaves the factory
  // with the objects it found there; `traced` is what the check writes to the output.
  int CheckSplit(KyrSubdIntersectionEdge* edge, KyrSubdFaceSurface* face, std::string& traced) {
    const std::vector<int> objects = TagsOf(factory_);
    const std::string start = Out();
    int answer = 0;
    EXPECT_EQ(OwedMemberMetBy([&] {
                answer = Utilities::CheckSplitByIntersection(&factory_, configuration_, edge,
                                                             FaceOf(face));
              }),
              "");
    traced = Out().substr(start.size());
    EXPECT_EQ(TagsOf(factory_), objects);
    return answer;
  }
  // A face of the model on the plane of `floor`, in its parameters x and y, bounded by
  // `corners`; null when the floor is not on a plane.
  KyrSubdFaceSurface* OnThePlaneOf(KyrSubdFaceSurface* floor,
                                   const std::vector<std::pair<double, double>>& corners) {
    auto* plane = dynamic_cast<KyrPlane*>(floor->GetSupportSurface());
    EXPECT_NE(plane, nullptr);
    if (!plane) return nullptr;
    return brep_
        .MakeFaceOnPlane(plane, KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                         KyrMathVector(0, 1, 0), {corners})
        ->GetSubdFace();
  }
  // An intersection vertex (with its twin) standing for the model vertex at `position`.
  KyrSubdIntersectionVertex* VertexAt(const KyrMathPoint& position) {
    KyrVqVertex* model = brep_.Vertex(position);
    KyrSubdIntersectionVertex* vertex = KyrSubdVertex::CreateTwinIntersectionVertices(
        factory_.CreateCartesianPoint(position), factory_.CreateCartesianPoint(position), nullptr,
        nullptr, 7, 7);
    model->LinkOccurence(vertex);
    model->LinkOccurence(vertex->GetInterLink());
    return vertex;
  }
};

// A vertex at a corner of the floor meets it (the boundary counts), one above it does not; an
// element that is neither an intersection edge nor vertex, or a missing argument, gives 2.
TEST_F(KyrIntersectionCheckUtilitiesTest, VertexMeetsTheFaceItLiesOn) {
  KyrSubdFaceSurface* floor = Floor();
  KyrFace* face = FaceOf(floor);
  InSession([&](KyrSubdParameters*) {
    struct Case {
      const char* what;
      KyrMathPoint position;
      int answer;
    };
    for (const Case& c :
         {Case{"AtACorner", KyrMathPoint(0, 0, 0), 1}, Case{"Above", KyrMathPoint(0, 0, 1), 2}}) {
      SCOPED_TRACE(c.what);
      KyrSubdIntersectionVertex* vertex = VertexAt(c.position);
      const std::string before = Out();
      EXPECT_EQ(Utilities::CheckSplitByIntersection(&factory_, configuration_, vertex, face),
                c.answer);
      EXPECT_EQ(Out().substr(before.size()), c.answer == 1 ? "SplitVertexInter\n" : "");
    }
    EXPECT_EQ(Utilities::CheckSplitByIntersection(&factory_, configuration_, floor, face), 2);
    EXPECT_EQ(Utilities::CheckSplitByIntersection(nullptr, configuration_, floor, face), 2);
    EXPECT_EQ(Utilities::CheckSplitByIntersection(&factory_, configuration_, floor, nullptr), 2);
  });
  EXPECT_TRUE(NoOwedMemberMet());
}

// An intersection edge of the floor and the wall is split by a face only when its p-curve, or
// its paired edge's, lies on the face's surface: against a third face it gives 2 and traces only
// "SplitEdgeCreated"; against the floor or the wall it goes on to the clones.
TEST_F(KyrIntersectionCheckUtilitiesTest, EdgeTriedOnlyOnTheFacesOfItsPCurves) {
  KyrSubdFaceSurface* floor = Floor();
  KyrSubdFaceSurface* wall = Wall();
  KyrSubdFaceSurface* other = Triangle(KyrMathPoint(0, 0, 5), KyrMathVector(1, 0, 0),
                                       KyrMathVector(0, 1, 0), {{0, 0}, {1, 0}, {0, 1}});
  InSession([&](KyrSubdParameters*) {
    KyrEdgeCurve* curve = nullptr;
    KyrPCurve* onFloor = nullptr;
    KyrSubdIntersectionEdge* edge = LinkedEdgesOf(floor, wall, curve, onFloor);
    ASSERT_NE(edge, nullptr);
    const std::string before = Out();
    EXPECT_EQ(Utilities::CheckSplitByIntersection(&factory_, configuration_, edge, FaceOf(other)),
              2);
    EXPECT_EQ(Out().substr(before.size()), "SplitEdgeCreated\n");
    // Its model edge has no vertices, so the clone of the edge gives no image: the check stops
    // there with 2, and the clones it made of the face and of the p-curve leave the factory.
    for (KyrSubdFaceSurface* face : {floor, wall}) {
      std::string traced;
      EXPECT_EQ(CheckSplit(edge, face, traced), 2);
      EXPECT_EQ(traced, "SplitEdgeCreated\n");
    }
  });
}

// An intersection edge of the floor and the wall whose model edge runs between two vertices,
// from y = 0.1 to y = 0.85 on the line x = 0.5 of the floor: the split of the clones is answered
// by the face. Against the floor and the wall it meets (1, "SplitEdgeInter"); against faces of
// the floor's plane that stop short of the line, it does not (2). Each check leaves the factory
// as it found it, so that a check repeated after the others answers as the first did.
TEST_F(KyrIntersectionCheckUtilitiesTest, EdgeWithVerticesMeetsOnlyTheFacesItCrosses) {
  KyrSubdFaceSurface* floor = Floor();
  KyrSubdFaceSurface* wall = Wall();
  KyrSubdFaceSurface* far = OnThePlaneOf(floor, {{3, 3}, {4, 3}, {3, 4}});
  KyrSubdFaceSurface* beside = OnThePlaneOf(floor, {{0.6, 0}, {2, 0}, {0.6, 2}});
  ASSERT_TRUE(far && beside);
  InSession([&](KyrSubdParameters*) {
    KyrSubdIntersectionEdge* edge = CrossingFromTenthToFarEnd(floor, wall);
    ASSERT_NE(edge, nullptr);
    struct Case {
      const char* what;
      KyrSubdFaceSurface* face;
      int answer;
    };
    for (const Case& c :
         {Case{"TheFloor", floor, 1}, Case{"TheWall", wall, 1}, Case{"FarOnTheFloorPlane", far, 2},
          Case{"BesideTheLine", beside, 2}, Case{"TheFloorAgain", floor, 1}}) {
      SCOPED_TRACE(c.what);
      // The clones leave with all the split made of them, whether it met or not: the engine
      // occurrences of the edge's image and pieces, which hold them, go too.
      std::string traced;
      EXPECT_EQ(CheckSplit(edge, c.face, traced), c.answer);
      // No error is flushed on the way: the split itself answered.
      EXPECT_EQ(traced,
                c.answer == 1 ? "SplitEdgeCreated\nSplitEdgeInter\n" : "SplitEdgeCreated\n");
    }
  });
}

// The same edge of the floor and the wall (x = 0.5, y from 0.1 to 0.85) against a face of the
// floor's plane shaped as a C open towards +x, whose arms the line crosses and whose gap it
// runs through: the split gives several pieces, traced once, and every piece that meets the
// face is traced; the answer is 1; the clones and all the split made of them leave the factory.
TEST_F(KyrIntersectionCheckUtilitiesTest, EdgeSplitIntoSeveralPieces_TracesEveryMeetingPiece) {
  KyrSubdFaceSurface* floor = Floor();
  KyrSubdFaceSurface* wall = Wall();
  KyrSubdFaceSurface* shapeC = OnThePlaneOf(
      floor, {{0, 0}, {1, 0}, {1, 0.3}, {0.2, 0.3}, {0.2, 0.6}, {1, 0.6}, {1, 1}, {0, 1}});
  ASSERT_NE(shapeC, nullptr);
  InSession([&](KyrSubdParameters*) {
    KyrSubdIntersectionEdge* edge = CrossingFromTenthToFarEnd(floor, wall);
    ASSERT_NE(edge, nullptr);
    std::string traced;
    EXPECT_EQ(CheckSplit(edge, shapeC, traced), 1);
    EXPECT_EQ(traced, "SplitEdgeCreated\nPlusieurSplitedEdge\nSplitEdgeInter\nSplitEdgeInter\n");
  });
}

}  // namespace
