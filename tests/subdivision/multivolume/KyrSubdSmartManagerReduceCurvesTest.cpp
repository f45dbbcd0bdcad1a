// The reduction of the intersection curves shared by the smart pairs of faces: an intersection
// edge between the two faces of a pair met by the smart manager has its long intersection curve
// cut down to the piece its model edge uses, and moves onto it; an edge between faces of no pair,
// or a manager without pair set, leaves the curve as it is.

#include <gtest/gtest.h>

#include <string>

#include "KyrCrvParam.h"
#include "KyrGeoFactory.h"
#include "KyrIntersectionCurve.h"
#include "KyrMacroPoint.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrNewHashTable2Entries.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPCurve.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdOverlappingBoxesFixture.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdMultiVolume.h"
#include "KyrSubdParameters.h"
#include "KyrSubdReduceSharedCurves.h"
#include "KyrSubdSession.h"
#include "KyrSubdSmartManager.h"
#include "KyrSubdSurfaceSurface.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqVertex.h"

namespace {

// The intersection curve of the planes z = 0 and y = 0 along the x axis from (-1, 0, 0) to
// (3, 0, 0), as p-lines on each plane.
KyrIntersectionCurve* MakeAxisCurve(KyrGeoFactory& factory) {
  KyrPLine* plines[2] = {};
  const KyrMathVector normals[2] = {KyrMathVector(0, 0, 1), KyrMathVector(0, 1, 0)};
  const KyrMathPoint a(-1, 0, 0), b(3, 0, 0);
  for (int i = 0; i < 2; ++i) {
    KyrPlane* plane = factory.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathDirection(normals[i]));
    KyrSurParam pa, pb;
    plane->InvertPoint(a, pa);
    plane->InvertPoint(b, pb);
    plines[i] = factory.CreatePLine(plane, pa, pb);
  }
  return factory.CreateIntersectionCurve(plines[0], plines[1]);
}

class KyrSubdSmartManagerReduceCurvesTest : public KyrSubdOverlappingBoxesFixture {
 protected:
  KyrTestBrep wires_{factory_};
};

// One intersection edge of a model edge using [0.25, 0.75] of the axis curve, between two faces
// of the operands, as a pair of the manager's pair set made at the manager's level.
TEST_F(KyrSubdSmartManagerReduceCurvesTest, OnlyTheEdgesBetweenTheFacesOfAPairAreReduced) {
  struct Row {
    const char* name;
    int level;
    bool swapped;  // the edge's face and its partner's face the other way round
    bool reduced;
  };
  const int below = KyrOrxVersionLevel_SmartGeometry_Step3 - 1;
  const Row rows[] = {
      {"a pair of the pair set", KyrOrxVersionLevel_SmartGeometry_Step3, false, true},
      {"the faces the other way round", KyrOrxVersionLevel_SmartGeometry_Step3, true, false},
      {"below the level of the pair set", below, false, false},
  };
  int x = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration(row.level);
    KyrSubdFaceSurface* faceA = a_.faces[5]->GetSubdFace();
    KyrSubdFaceSurface* faceB = b_.faces[4]->GetSubdFace();
    KyrIntersectionCurve* curve = MakeAxisCurve(factory_);
    // A model edge of its own for each row, far from the others.
    x += 10;
    KyrVqEdge* edge = wires_.Edge(KyrMathPoint(x, 5, 5), KyrMathPoint(x + 2, 5, 5));
    KyrPointOnEdgeCurve* oldStart =
        factory_.CreatePointOnEdgeCurve(curve, KyrCrvParam(0.25), curve);
    KyrPointOnEdgeCurve* oldEnd = factory_.CreatePointOnEdgeCurve(curve, KyrCrvParam(0.75), curve);
    edge->SetCurve(curve, 1);
    edge->SetVerticesPointsOnEdgeCurve(oldStart, oldEnd);
    KyrVqVertex* startVertex = nullptr;
    KyrVqVertex* endVertex = nullptr;
    edge->GetVerticesImpl(&startVertex, &endVertex);
    static_cast<KyrMacroPoint*>(startVertex->GetPoint())->AddPoint(oldStart);
    static_cast<KyrMacroPoint*>(endVertex->GetPoint())->AddPoint(oldEnd);

    KyrSubdIntersectionEdge inter, partner;
    KyrSubdBoundingVertex start, end;
    inter.LinkStart(&start);
    inter.LinkEnd(&end);
    auto* pcurve = static_cast<KyrPCurve*>(curve->GetCurve(1));
    inter.SetSupportCurve(pcurve);
    edge->LinkOccurence(&inter);
    inter.SetContainer(row.swapped ? faceB : faceA);
    partner.SetContainer(row.swapped ? faceA : faceB);
    inter.SetInter(&partner);
    KyrSubdArrayOccurenceP occurrences;
    occurrences.Add(&inter);
    {
      KyrSubdSmartManager manager(&factory_, configuration);
      manager.AddOperand(&first_, 0, 0);
      manager.AddOperand(&second_, 1, 0);
      manager.GetFaceRecord(a_.faces[5])->AddFace(a_.faces[4]->GetSubdFace(), 0);
      manager.GetPairData(faceA, faceB, nullptr);
      manager.ReduceSharedCurves(&occurrences);
      if (manager.GetPairSet()) {
        EXPECT_EQ(
            KyrSubdReduceSharedCurves(&factory_, configuration, &occurrences, manager.GetPairSet()),
            row.reduced ? 1 : 0)
            << "a reduced curve is reduced again to the same piece";
      }
    }
    short orientation = 0;
    KyrEdgeCurve* now = edge->GetCurve(&orientation);
    if (row.reduced) {
      auto* reduced = dynamic_cast<KyrIntersectionCurve*>(now);
      ASSERT_NE(reduced, nullptr);
      EXPECT_NE(reduced, curve);
      EXPECT_EQ(orientation, 1);
      // The model edge keeps its piece: its ends at their old numbers on the reduced curve.
      KyrCrvParam low, high;
      edge->GetVerticesParamsOnEdgeCurve(&low, &high);
      EXPECT_NEAR(low.GetParam(), 0.25, 1e-12);
      EXPECT_NEAR(high.GetParam(), 0.75, 1e-12);
      // The intersection edge moved onto the reduced curve's p-curve of its surface.
      EXPECT_EQ(inter.GetSupportCurve(), reduced->GetCurve(1));
      EXPECT_EQ(start.GetSupportPoint(), edge->GetStartPointOnEdgeCurve());
      EXPECT_EQ(end.GetSupportPoint(), edge->GetEndPointOnEdgeCurve());
    } else {
      EXPECT_EQ(now, curve);
      EXPECT_EQ(edge->GetStartPointOnEdgeCurve(), oldStart);
      EXPECT_EQ(inter.GetSupportCurve(), pcurve);
      EXPECT_EQ(start.GetSupportPoint(), nullptr);
    }
    edge->RemoveOccurence(&inter, 0);
    inter.SetInter(nullptr);
    inter.SetContainer(nullptr);
    partner.SetContainer(nullptr);
    start.SetSupportPoint(nullptr);
    end.SetSupportPoint(nullptr);
    inter.SetSupportCurve(nullptr);
    inter.SetStart(nullptr);
    inter.SetEnd(nullptr);
    configuration->Release();
  }
}

// A model edge whose piece of the shared curve is a single point: the reducer fails on it, so the
// reduction reports nothing and the curve, the model edge and its engine edge stay as they were.
TEST_F(KyrSubdSmartManagerReduceCurvesTest, AFailedReduction_LeavesTheCurveAndItsEdges) {
  KyrSoftwareConfiguration* configuration =
      new KyrSoftwareConfiguration(KyrOrxVersionLevel_SmartGeometry_Step3);
  KyrSubdFaceSurface* faceA = a_.faces[5]->GetSubdFace();
  KyrSubdFaceSurface* faceB = b_.faces[4]->GetSubdFace();
  KyrIntersectionCurve* curve = MakeAxisCurve(factory_);
  KyrVqEdge* edge = wires_.Edge(KyrMathPoint(10, 5, 5), KyrMathPoint(12, 5, 5));
  KyrPointOnEdgeCurve* oldStart = factory_.CreatePointOnEdgeCurve(curve, KyrCrvParam(0.5), curve);
  KyrPointOnEdgeCurve* oldEnd = factory_.CreatePointOnEdgeCurve(curve, KyrCrvParam(0.5), curve);
  edge->SetCurve(curve, 1);
  edge->SetVerticesPointsOnEdgeCurve(oldStart, oldEnd);

  KyrSubdIntersectionEdge inter, partner;
  KyrSubdBoundingVertex start, end;
  inter.LinkStart(&start);
  inter.LinkEnd(&end);
  auto* pcurve = static_cast<KyrPCurve*>(curve->GetCurve(1));
  inter.SetSupportCurve(pcurve);
  edge->LinkOccurence(&inter);
  inter.SetContainer(faceA);
  partner.SetContainer(faceB);
  inter.SetInter(&partner);
  KyrSubdArrayOccurenceP occurrences;
  occurrences.Add(&inter);
  {
    KyrSubdSmartManager manager(&factory_, configuration);
    manager.AddOperand(&first_, 0, 0);
    manager.AddOperand(&second_, 1, 0);
    manager.GetFaceRecord(a_.faces[5])->AddFace(a_.faces[4]->GetSubdFace(), 0);
    manager.GetPairData(faceA, faceB, nullptr);
    EXPECT_NE(manager.GetPairSet(), nullptr);
    if (manager.GetPairSet()) {
      EXPECT_EQ(KyrSubdReduceSharedCurves(&factory_, configuration, &occurrences,
                                          manager.GetPairSet()),
                0);
    }
  }
  short orientation = 0;
  EXPECT_EQ(edge->GetCurve(&orientation), curve);
  EXPECT_EQ(edge->GetStartPointOnEdgeCurve(), oldStart);
  EXPECT_EQ(edge->GetEndPointOnEdgeCurve(), oldEnd);
  EXPECT_EQ(inter.GetSupportCurve(), pcurve);
  EXPECT_EQ(start.GetSupportPoint(), nullptr);
  edge->RemoveOccurence(&inter, 0);
  inter.SetInter(nullptr);
  inter.SetContainer(nullptr);
  partner.SetContainer(nullptr);
  inter.SetSupportCurve(nullptr);
  inter.SetStart(nullptr);
  inter.SetEnd(nullptr);
  configuration->Release();
}

}  // namespace
