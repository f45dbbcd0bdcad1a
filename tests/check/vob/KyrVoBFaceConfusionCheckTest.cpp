// The face-confusion check of the volume-of-body check: its early answers (missing inputs, faces
// sharing only vertices, an element that is no intersection edge), and its pieces on the unit
// cube: the joining curve along an edge, the geometry of an edge for the boundary loop, the
// p-curves of an edge on the two faces and the walk along the common edges.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "subdivision/interfaceface/KyrSubdPlanarPairTest.h"
#include "KyrCell.h"
#include "KyrCellHashTable.h"
#include "KyrCrvLimits.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxOutput.h"
#include "KyrPCurve.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayVqCellP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdVertex.h"
#include "KyrSubdArrayVqVertexP.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdSettings.h"
#include "KyrSurface.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVoBCheckValidationUtilities.h"
#include "KyrVoBFaceConfusionCheckUtilities.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqVertex.h"
#include "KyrVqWire.h"

namespace {

using Utilities = KyrVoBFaceConfusionCheckUtilities;

class KyrVoBFaceConfusionCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    ::SetFactory(&factory_);
    cube_ = brep_.MakeClosedCube();
    KyrOrxOutput::RedirectStandardToStrings(true);
  }
  void TearDown() override {
    KyrOrxOutput::RedirectStandardToStrings(false);
    ::SetFactory(nullptr);
    configuration_->Release();
    EXPECT_TRUE(NoOwedMemberMet());
  }

  // The edge curve of `face` on the model edge from `p` to `q`.
  KyrSubdEdgeCurve* CurveOn(KyrVqFace* face, const KyrMathPoint& p, const KyrMathPoint& q) {
    KyrVqEdge* edge = brep_.Edge(p, q);
    KyrSubdBoundingEdge* first = KyrTestBrep::Loops(face).at(0)->GetFirstEdge();
    KyrSubdBoundingEdge* e = first;
    do {
      if (e->GetVqEdge() == edge) return e->CastToEdgeCurve();
      e = e->GetNextInEdgeDomain();
    } while (e && e != first);
    return nullptr;
  }
  static KyrCell* CellOf(KyrVqTopology* impl) {
    return dynamic_cast<KyrCell*>(impl->GetInterface());
  }
  static std::string Out() { return KyrOrxOutput::GetOut().GetText(); }

  KyrGeoFactory factory_;
  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration();
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid cube_;
  // Faces of the cube: z = 0, z = 1, y = 0, y = 1, x = 0, x = 1.
  KyrVqFace* Bottom() { return cube_.faces[0]; }
  KyrVqFace* Front() { return cube_.faces[2]; }
};

// The answers given before any boundary is built: missing inputs accept; faces that share only a
// vertex accept with "CommunVertexDetected"; an element that is neither an intersection edge nor
// a confused face builds nothing and accepts; every call starts with "CallConfusionSurSur".
TEST_F(KyrVoBFaceConfusionCheckTest, EarlyAnswersAcceptTheElement) {
  KyrSubdFaceSurface* a = Bottom()->GetSubdFace();
  KyrSubdFaceSurface* b = Front()->GetSubdFace();
  KyrSubdEdgeCurve* element = CurveOn(Bottom(), KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  ASSERT_NE(element, nullptr);
  KyrSubdArrayVqCellP vertexOnly(2);
  vertexOnly.Add(brep_.Vertex(KyrMathPoint(0, 0, 0)));
  KyrSubdArrayVqCellP edgeShared(2);
  edgeShared.Add(brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0)));
  KyrCellHashTable* confused = nullptr;
  struct Case {
    const char* what;
    KyrGeoFactory* factory;
    KyrSubdOccurence* other;
    KyrSubdArrayVqCellP* common;
    const char* trace;  // the second word written, null when none
  };
  const Case cases[] = {
      {"NoFactory", nullptr, b, &edgeShared, nullptr},
      {"NoOtherFace", &factory_, nullptr, &edgeShared, nullptr},
      {"NoCommonCells", &factory_, b, nullptr, nullptr},
      {"VertexOnly", &factory_, b, &vertexOnly, "CommunVertexDetected"},
      {"EdgeCurveElement", &factory_, b, &edgeShared, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string before = Out();
    EXPECT_EQ(Utilities::CheckConfusionOfAdjacentFaces(c.factory, configuration_, a, c.other,
                                                       c.common, element, 1e-3, &confused),
              1);
    const std::string written = Out().substr(before.size());
    EXPECT_EQ(written, std::string("CallConfusionSurSur\n") +
                           (c.trace ? std::string(c.trace) + "\n" : std::string()));
  }
  EXPECT_EQ(confused, nullptr);
}

// The joining curve along the edge y = z = 0 between the bottom and the front faces: from one
// end to the other it is computed over both p-curves; a stretch not longer than the tolerance
// (but longer than the resolution) is computed and gives no curve; from one end to itself
// nothing is computed; a missing vertex is the engine internal error.
TEST_F(KyrVoBFaceConfusionCheckTest, JoiningCurveAlongACommonEdge) {
  const KyrMathPoint p(0, 0, 0), q(1, 0, 0);
  KyrSubdEdgeCurve* onBottom = CurveOn(Bottom(), p, q);
  KyrSubdEdgeCurve* onFront = CurveOn(Front(), p, q);
  ASSERT_TRUE(onBottom && onFront);
  KyrSurface* bottom = Bottom()->GetSurface();
  KyrSurface* front = Front()->GetSurface();
  KyrSubdBoundingVertex* start = onBottom->GetStart();
  KyrSubdBoundingVertex* end = onBottom->GetEnd();
  struct Case {
    const char* what;
    KyrSubdVertex* from;
    KyrSubdVertex* to;
    double tolerance;
    int answer;
    bool curve;
  };
  const Case cases[] = {
      {"WholeEdge", start, end, 1e-3, 1, true},
      {"NotLongerThanTheTolerance", start, end, 2.0, 1, false},
      {"OneEnd", start, start, 1e-3, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KyrEdgeCurve* curve = nullptr;
    KyrPCurve* p1 = nullptr;
    KyrPCurve* p2 = nullptr;
    EXPECT_EQ(Utilities::ComputeJoiningCurve(&factory_, configuration_, bottom, front, onBottom,
                                             onFront, c.from, c.from, c.to, c.to, c.tolerance,
                                             curve, p1, p2),
              c.answer);
    EXPECT_EQ(curve != nullptr, c.curve);
    EXPECT_EQ(p1, onBottom->ReturnPCurve());
    EXPECT_EQ(p2, onFront->ReturnPCurve());
    if (curve) {
      EXPECT_TRUE(curve->HasCurve(p1));
      EXPECT_TRUE(curve->HasCurve(p2));
    }
  }
  KyrEdgeCurve* curve = nullptr;
  KyrPCurve* p1 = nullptr;
  KyrPCurve* p2 = nullptr;
  EXPECT_THROW(Utilities::ComputeJoiningCurve(&factory_, configuration_, bottom, front, onBottom,
                                              onFront, start, start, nullptr, end, 1e-3, curve,
                                              p1, p2),
               KyrSubdInternalError);
}

// The geometry of an edge for the loop: its model edge's curve, the limits between its two
// vertices and its p-curves on the two faces (the bottom face's on A, the front face's on B,
// whichever face the engine edge lies in); nothing for an edge not longer than the tolerance;
// surfaces that the edge does not lie on give its curve and limits but no p-curve.
TEST_F(KyrVoBFaceConfusionCheckTest, EdgeGeometryForTheLoop) {
  const KyrMathPoint p(0, 0, 0), q(1, 0, 0);
  KyrSurface* bottom = Bottom()->GetSurface();
  KyrSurface* front = Front()->GetSurface();
  KyrSurface* top = cube_.faces[1]->GetSurface();
  KyrSubdEdgeCurve* onBottom = CurveOn(Bottom(), p, q);
  KyrSubdEdgeCurve* onFront = CurveOn(Front(), p, q);
  ASSERT_TRUE(onBottom && onFront);
  struct Case {
    const char* what;
    KyrSubdEdge* edge;
    KyrSurface* other;
    double tolerance;
    int pieces, pcurves;
  };
  const Case cases[] = {
      {"InTheBottomFace", onBottom, front, 1e-3, 1, 1},
      {"InTheFrontFace", onFront, front, 1e-3, 1, 1},
      {"NotLongerThanTheTolerance", onBottom, front, 1.0, 0, 0},
      {"OtherSurfaces", onBottom, top, 1e-3, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KyrListPtrKyrEdgeCurve curves;
    KyrListPtrKyrCrvLimits limits;
    KyrListPtrKyrPCurve onA, onB;
    KyrSubdArrayEdgeP edges(2);
    edges.Add(c.edge);
    Utilities::ExtractEdgesGeometry(configuration_, edges, bottom, c.other, curves, limits, onA,
                                    onB, c.tolerance);
    ASSERT_EQ(curves.Size(), c.pieces);
    ASSERT_EQ(limits.Size(), c.pieces);
    ASSERT_EQ(onA.Size(), c.pcurves);
    ASSERT_EQ(onB.Size(), c.pcurves);
    if (c.pieces) {
      EXPECT_EQ(curves[1], c.edge->GetVqEdge()->GetCurve());
      const double low = limits[1]->GetLow().GetParam();
      const double high = limits[1]->GetHigh().GetParam();
      EXPECT_NEAR(curves[1]->EvalPoint(KyrCrvParam(low)).DistanceTo(
                      curves[1]->EvalPoint(KyrCrvParam(high))),
                  1.0, 1e-9);
    }
    if (c.pcurves) {
      EXPECT_EQ(onA[1], onBottom->ReturnPCurve());
      EXPECT_EQ(onB[1], onFront->ReturnPCurve());
    }
    for (KyrCrvLimits* limit : limits) delete limit;
  }
  KyrSubdArrayEdgeP withNull(2);
  withNull.Add(nullptr);
  KyrListPtrKyrEdgeCurve curves;
  KyrListPtrKyrCrvLimits limits;
  KyrListPtrKyrPCurve onA, onB;
  EXPECT_THROW(Utilities::ExtractEdgesGeometry(configuration_, withNull, bottom, front, curves,
                                               limits, onA, onB, 1e-3),
               KyrSubdInternalError);
}

// The walk along the common edges of the bottom face's loop: from the edge y = 0 by its far end
// to the edge y = 1 it passes the edge x = 1 between them; without the edge x = 1 among the
// common edges it stops; a target that is no common edge is never reached.
TEST_F(KyrVoBFaceConfusionCheckTest, WalkAlongTheCommonEdges) {
  const KyrMathPoint o(0, 0, 0), x(1, 0, 0), xy(1, 1, 0), y(0, 1, 0);
  KyrSubdEdgeCurve* first = CurveOn(Bottom(), o, x);
  KyrSubdEdgeCurve* middle = CurveOn(Bottom(), x, xy);
  KyrSubdEdgeCurve* target = CurveOn(Bottom(), xy, y);
  ASSERT_TRUE(first && middle && target);
  // The end of the first edge at (1, 0, 0), from which the walk goes on.
  KyrSubdBoundingVertex* far = first->GetStart();
  KyrMathPoint at;
  ASSERT_EQ(far->ComputeMathPoint(at), nullptr);
  if (at.DistanceTo(x) > 1e-9) far = first->GetEnd();
  struct Case {
    const char* what;
    std::vector<KyrSubdEdge*> common;
    bool reached;
    int walked;
  };
  const Case cases[] = {
      {"AlongTheLoop", {first, middle, target}, true, 1},
      {"GapInTheCommonEdges", {first, target}, false, 0},
      {"TargetNotCommon", {first, middle}, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KyrCellHashTable common(4);
    for (KyrSubdEdge* edge : c.common) common.Insert(CellOf(edge->GetVqEdge()));
    KyrSubdArrayEdgeP walked(2);
    KyrSubdBoundingVertex* startVertex = nullptr;
    KyrSubdBoundingVertex* endVertex = nullptr;
    const bool reached =
        Utilities::WalkCommonEdges(&common, first, target, &startVertex, &endVertex, walked);
    EXPECT_EQ(reached, c.reached);
    if (!reached) continue;
    ASSERT_EQ(walked.GetCount(), c.walked);
    EXPECT_EQ(walked[0]->GetVqEdge(), middle->GetVqEdge());
    EXPECT_EQ(startVertex, far) << "the end of the first edge the walk left by";
    ASSERT_NE(endVertex, nullptr);
    EXPECT_EQ(endVertex->GetEdge()->GetVqEdge(), target->GetVqEdge());
  }
}

// ---- The walk along a chain of intersection edges ----------------------------------------------

// Two linked pairs of intersection edges of the floor and the wall, the second ending where the
// first starts, so that the chain goes on from the first to the second.
class KyrVoBIntersectionChainTest : public KyrSubdPlanarPairTest {
 protected:
  KyrSubdIntersectionEdge* NewPair(KyrSubdInterFaceFace* driver, KyrSubdFaceSurface* floor,
                                   KyrSubdFaceSurface* wall) {
    KyrEdgeCurve* curve = driver->GetEdgeCurves()[1];
    KyrPCurve* onFloor = nullptr;
    KyrPCurve* onWall = nullptr;
    for (int i = 1; i <= curve->GetNumberOfCurves(); ++i) {
      auto* pcurve = dynamic_cast<KyrPCurve*>(curve->GetCurve(i));
      if (pcurve && pcurve->GetSurface() == floor->GetSupportSurface()) onFloor = pcurve;
      if (pcurve && pcurve->GetSurface() == wall->GetSupportSurface()) onWall = pcurve;
    }
    return KyrSubdEdge::CreateLinkedIntersectionEdges(onWall, onFloor, curve, -1, 1, 1, 1, wall,
                                                     floor);
  }
};

// From the first edge by its start the walk passes to the second edge (noting the first's model
// edge in the confused-edge table, made then) and stops at the second's far end: with nothing
// there it cannot go on (0); with an intersection vertex on an edge curve it ends there, 1 when
// that edge curve is no common edge, 3 with the edge curve and the vertex as its end when it is.
// An edge already in the confused-edge table is not passed again.
TEST_F(KyrVoBIntersectionChainTest, WalkPassesTheChainAndEndsAtTheVertexFound) {
  KyrSubdFaceSurface* floor = Floor();
  KyrSubdFaceSurface* wall = Wall();
  InSession([&](KyrSubdParameters*) {
    KyrSubdInterFaceFace* driver = Driver(floor, wall);
    driver->Compute();
    KyrSubdIntersectionEdge* first = NewPair(driver, floor, wall);
    KyrSubdIntersectionEdge* second = NewPair(driver, floor, wall);
    KyrSubdArrayVqVertexP table;
    first->ShareEndVertices(1, 0, &table);
    second->ShareEndVertices(2, 1, &table);
    ASSERT_EQ(first->GetStart()->GetClass(), second->GetEnd()->GetClass());
    auto* far = dynamic_cast<KyrVqVertex*>(second->GetStart()->GetClass());
    ASSERT_NE(far, nullptr);
    KyrCell* firstModel = dynamic_cast<KyrCell*>(first->GetClass()->GetInterface());
    KyrCell* secondModel = dynamic_cast<KyrCell*>(second->GetClass()->GetInterface());
    // An edge curve of the floor for the vertex to lie on.
    KyrSubdEdge* curve = KyrTestBrep::Loops(floor->GetVqFace()).at(0)->GetFirstEdge();
    KyrCell* curveModel = dynamic_cast<KyrCell*>(curve->GetClass()->GetInterface());

    struct Case {
      const char* what;
      bool vertex;      // an intersection vertex at the far end, on the edge curve
      bool curveCommon;  // the edge curve among the common edges
      int answer;
    };
    const Case cases[] = {
        {"NothingAtTheEnd", false, false, 0},
        {"VertexOnAnotherEdge", true, false, 1},
        {"VertexOnACommonEdge", true, true, 3},
    };
    KyrSubdIntersectionVertex* vertex = nullptr;
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      if (c.vertex && !vertex) {
        vertex = KyrSubdVertex::CreateTwinIntersectionVertices(
            second->GetStart()->GetPOEC(), second->GetStart()->GetPOEC(), nullptr, nullptr, 7, 7);
        vertex->SetContainerAndDimension(curve, 1);
        far->LinkOccurence(vertex);
      }
      KyrCellHashTable common(2);
      if (c.curveCommon) common.Insert(curveModel);
      KyrCellHashTable* confused = nullptr;
      KyrSubdArrayEdgeP chain(2);
      KyrSubdIntersectionVertex *noted1 = nullptr, *noted2 = nullptr, *endInter = nullptr;
      KyrSubdEdge* endEdge = nullptr;
      KyrSubdBoundingVertex *endVertex = nullptr, *doubly = nullptr;
      EXPECT_EQ(Utilities::WalkIntersectionChain(first, first->GetStart(), &common, noted1,
                                                 noted2, endEdge, endInter, endVertex, doubly,
                                                 &chain, &confused),
                c.answer);
      ASSERT_EQ(chain.GetCount(), 1);
      EXPECT_EQ(chain[0], second);
      ASSERT_NE(confused, nullptr);
      EXPECT_NE(confused->Locate(firstModel), nullptr);
      EXPECT_EQ(noted1, c.vertex ? vertex : nullptr);
      EXPECT_EQ(endEdge, c.answer == 3 ? curve : nullptr);
      EXPECT_EQ(endInter, c.answer == 3 ? vertex : nullptr);

      // The second edge already passed: the walk stops before it.
      confused->Insert(secondModel);
      KyrSubdArrayEdgeP again(2);
      EXPECT_EQ(Utilities::WalkIntersectionChain(first, first->GetStart(), &common, noted1,
                                                 noted2, endEdge, endInter, endVertex, doubly,
                                                 &again, &confused),
                0);
      EXPECT_EQ(again.GetCount(), 0);
      delete confused;
    }
    EXPECT_TRUE(NoOwedMemberMet());
  });
}

}  // namespace

// ---- The acceptance of intersection elements by the option bits ----------------------------

namespace {

using ValidationOfTheChain = KyrVoBIntersectionChainTest;

// An intersection edge of the floor and the wall: accepted when it does not cross under 0x40;
// under 0x10 also when a side has no container; otherwise left unset (a collision).
TEST_F(ValidationOfTheChain, ValidateCollision_IntersectionEdgeByItsCrossingAndContainers) {
  KyrSubdFaceSurface* floor = Floor();
  KyrSubdFaceSurface* wall = Wall();
  KyrOrxOutput::RedirectStandardToStrings(true);
  InSession([&](KyrSubdParameters*) {
    KyrSubdInterFaceFace* driver = Driver(floor, wall);
    driver->Compute();
    KyrSubdIntersectionEdge* edge = NewPair(driver, floor, wall);
    KyrSubdIntersectionEdge* partner = edge->GetInter();
    ASSERT_NE(partner, nullptr);
    struct Row {
      const char* what;
      unsigned word;
      int crossing;
      bool held;  // both sides in a container
      KyrSubdBoolean answer;
      const char* trace;
    };
    const Row rows[] = {
        {"no bit, not crossing", 0, 0, false, KyrSubdBooleanUnset, ""},
        {"0x40, not crossing", 0x40, 0, false, KyrSubdBooleanTrue, "NotCrossingIEFound\n"},
        {"0x40, crossing", 0x40, 1, false, KyrSubdBooleanUnset, ""},
        {"0x10, crossing, a side without container", 0x50, 1, false, KyrSubdBooleanTrue,
         "OneConfusedIEFound\n"},
        {"0x10, crossing, both sides held", 0x50, 1, true, KyrSubdBooleanUnset, ""},
        {"0x10, not crossing, both sides held", 0x50, 0, true, KyrSubdBooleanTrue,
         "NotCrossingIEFound\n"},
    };
    for (const Row& row : rows) {
      SCOPED_TRACE(row.what);
      if (row.held && !edge->HasContainer()) {
        edge->SetContainerAndDimension(wall, 1);
        partner->SetContainerAndDimension(floor, 1);
      }
      ASSERT_EQ(edge->HasContainer() != nullptr && partner->HasContainer() != nullptr, row.held);
      edge->SetIntersectionCrossing(row.crossing);
      KyrOrxOutput::GetOut().ClearText();
      EXPECT_EQ(KyrVoBCheckValidationUtilities::ValidateCollision(edge, floor, wall, &row.word),
                row.answer);
      EXPECT_EQ(KyrOrxOutput::GetOut().GetText(), row.trace);
    }
    EXPECT_TRUE(NoOwedMemberMet());
  });
  KyrOrxOutput::RedirectStandardToStrings(false);
}

// A pair of twin intersection vertices, containers chosen: without 0x20 nothing is settled;
// with it a missing container accepts, an edge curve against a face accepts, two edge curves of
// one face are accepted only under 0x1000, of two faces always, two edge curves of a wire never
// (a collision whatever 0x1000 says), and two faces write "IVCollisionFound" and accept.
TEST_F(ValidationOfTheChain, ValidateCollision_IntersectionVertexByItsContainers) {
  KyrSubdFaceSurface* floor = Floor();
  KyrSubdFaceSurface* wall = Wall();
  InSession([&](KyrSubdParameters*) {
    KyrSubdInterFaceFace* driver = Driver(floor, wall);
    driver->Compute();
    KyrSubdIntersectionEdge* edge = NewPair(driver, floor, wall);
    KyrPoint* point = edge->GetStart()->GetPOEC();
    std::vector<KyrSubdEdge*> floorEdges, wallEdges;
    for (KyrSubdBoundingEdge* e = KyrTestBrep::Loops(floor->GetVqFace()).at(0)->GetFirstEdge();
         e && floorEdges.size() < 2; e = e->GetNextInEdgeDomainBis())
      floorEdges.push_back(e);
    wallEdges.push_back(KyrTestBrep::Loops(wall->GetVqFace()).at(0)->GetFirstEdge());
    ASSERT_EQ(floorEdges.size(), 2u);
    ASSERT_NE(floorEdges[0], floorEdges[1]);
    // Two edges of a wire of the fixture's body, apart from the floor and the wall.
    KyrTestBrep wires(factory_);
    KyrVqWire* wire = wires.MakeWire();
    KyrSubdBoundingEdge* wireEdges[2] = {wire->GetFirstEdge(), nullptr};
    ASSERT_NE(wireEdges[0], nullptr);
    wireEdges[1] = wireEdges[0]->GetNextInEdgeDomainBis();
    ASSERT_NE(wireEdges[1], nullptr);
    KyrOrxOutput::RedirectStandardToStrings(true);
    struct Row {
      const char* what;
      unsigned word;
      KyrSubdOccurence* a;
      int dimA;
      KyrSubdOccurence* b;
      int dimB;
      KyrSubdBoolean answer;
      bool collisionTrace;
    };
    const Row rows[] = {
        {"no 0x20, no containers", 0x10, nullptr, 0, nullptr, 0, KyrSubdBooleanUnset, false},
        {"no container on one side", 0x20, floorEdges[0], 1, nullptr, 0, KyrSubdBooleanTrue,
         false},
        {"an edge curve against a face", 0x20, floorEdges[0], 1, wall, 2, KyrSubdBooleanTrue,
         false},
        {"a face against an edge curve", 0x20, wall, 2, floorEdges[0], 1, KyrSubdBooleanTrue,
         false},
        {"two edge curves of one face", 0x20, floorEdges[0], 1, floorEdges[1], 1,
         KyrSubdBooleanFalse, false},
        {"two edge curves of one face, 0x1000", 0x1020, floorEdges[0], 1, floorEdges[1], 1,
         KyrSubdBooleanTrue, false},
        {"edge curves of two faces", 0x20, floorEdges[0], 1, wallEdges[0], 1, KyrSubdBooleanTrue,
         false},
        {"two faces", 0x20, floor, 2, wall, 2, KyrSubdBooleanTrue, true},
        {"two edge curves of a wire, 0x1000", 0x1020, wireEdges[0], 1, wireEdges[1], 1,
         KyrSubdBooleanFalse, false},
    };
    for (const Row& row : rows) {
      SCOPED_TRACE(row.what);
      KyrSubdIntersectionVertex* vertex =
          KyrSubdVertex::CreateTwinIntersectionVertices(point, point, nullptr, nullptr, 7, 7);
      ASSERT_NE(vertex, nullptr);
      auto* link = dynamic_cast<KyrSubdIntersectionVertex*>(vertex->GetInterLink());
      ASSERT_NE(link, nullptr);
      if (row.a) vertex->SetContainerAndDimension(row.a, row.dimA);
      if (row.b) link->SetContainerAndDimension(row.b, row.dimB);
      KyrOrxOutput::GetOut().ClearText();
      EXPECT_EQ(KyrVoBCheckValidationUtilities::ValidateCollision(vertex, floor, wall, &row.word),
                row.answer);
      EXPECT_EQ(KyrOrxOutput::GetOut().GetText() == "IVCollisionFound\n", row.collisionTrace);
    }
    KyrOrxOutput::RedirectStandardToStrings(false);
    EXPECT_TRUE(NoOwedMemberMet());
  });
}

}  // namespace
