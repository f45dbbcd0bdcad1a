// The gap of a shell and the gap of an edge within a shell: only the curves the shell's faces
// use are measured, the out values are only ever raised, and records are kept or deleted.

#include <gtest/gtest.h>

#include "KyrCrvParam.h"
#include "KyrCurve.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxnull.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdArrayEdgeGapDataP.h"
#include "KyrSubdArrayVertexGapDataP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdgeGapData.h"
#include "KyrSubdSettings.h"
#include "KyrSubdVertexGapData.h"
#include "KyrSurParam.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTolerance.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"

namespace {
using KyrTestModel::SubdCodeOf;

class KyrVqShellGapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    ForgetOwedMembersMet();
    SetFactory(&factory_);
  }
  void TearDown() override { KyrSubdSettingsHooks::Reset(); }

  double Resolution() const { return factory_.GetTolerance().GetResolution(); }

  /// Gives the cube's edge (0,0,0)-(1,0,0) a third p-curve, half a resolution above the plane
  /// z = 0, that no face of the cube uses.
  KyrVqEdge* EdgeWithAStrayCurve() {
    KyrVqEdge* edge = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
    KyrPlane* plane = factory_.CreatePlane(KyrMathPoint(0, 0, 0.5 * Resolution()),
                                           KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0));
    const bool forwards = brep_.RunsFrom(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
    KyrPLine* stray = factory_.CreatePLine(plane, KyrSurParam(forwards ? 0 : 1, 0),
                                           KyrSurParam(forwards ? 1 : 0, 0));
    EXPECT_TRUE(edge->GetCurve()->AddCurve(stray));
    return edge;
  }

  /// Moves the start limit of the second edge of `loop`'s chain by `distance` along its curve.
  void MoveSecondJoint(KyrVqLoop* loop, double distance) {
    KyrSubdBoundingEdge* second = loop->GetFirstEdge()->GetNextLink();
    KyrSubdBoundingVertex* start = nullptr;
    KyrSubdBoundingVertex* end = nullptr;
    second->RetrieveLimitsVsEdgeDomain(start, end);
    KyrPointOnEdgeCurve* point = start->GetPOEC();
    KyrCurve* curve = nullptr;
    KyrCrvParam param;
    ASSERT_TRUE(point->GetPair(1, curve, param));
    const double t = param.GetParam();
    start->SetSupportPoint(factory_.CreatePointOnEdgeCurve(
        curve, KyrCrvParam(t < 0.5 ? t - distance : t + distance), point->GetEdgeCurve()));
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
};

TEST_F(KyrVqShellGapTest, EdgeGapInAShell_MeasuresOnlyTheCurvesItsFacesUse) {
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  KyrVqEdge* edge = EdgeWithAStrayCurve();
  EXPECT_NEAR(edge->ComputeGap(0), 0.0, 1e-12)
      << "only the curves of the subdivision edges are measured: the stray one carries none";
  EXPECT_EQ(edge->ComputeGap(cube.shells[0], 0), 0.0) << "the two faces' p-curves agree";
  // A shell that uses none of the edge's curves has nothing to compare.
  KyrVqShell* open = brep_.MakeOpenShell();
  EXPECT_EQ(edge->ComputeGap(open, 0), 0.0);
  EXPECT_EQ(SubdCodeOf([&] { edge->ComputeGap(nullptr, 0); }), 0x2000du);

  // The edge's gap record follows its shell.
  KyrSubdEdgeGapData inShell(edge, cube.shells[0]);
  KyrSubdEdgeGapData anywhere(edge, nullptr);
  EXPECT_EQ(inShell.ComputeGap(0), 0.0);
  EXPECT_NEAR(anywhere.ComputeGap(0), 0.0, 1e-12);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrVqShellGapTest, ShellGap_LargestLoopGapWithOutValuesOnlyRaised) {
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  KyrVqShell* shell = cube.shells[0];
  EdgeWithAStrayCurve();  // not seen from the shell
  double edgeGap = 5.0;
  double vertexGap = 7.0;
  EXPECT_EQ(shell->ComputeGap(edgeGap, vertexGap, nullptr, nullptr, 0), 0.0);
  EXPECT_EQ(edgeGap, 5.0) << "never lowered";
  EXPECT_EQ(vertexGap, 7.0) << "never lowered";

  // Each loop measures its own edges and vertices: four of each per face.
  KyrSubdArrayEdgeGapDataP edgeRecords;
  KyrSubdArrayVertexGapDataP vertexRecords;
  edgeGap = -1.0;
  vertexGap = -1.0;
  MoveSecondJoint(KyrTestBrep::Loops(cube.faces[2])[0], 3 * Resolution());
  const double gap = shell->ComputeGap(edgeGap, vertexGap, &edgeRecords, &vertexRecords, 0);
  EXPECT_NEAR(gap, 3 * Resolution(), 1e-3 * Resolution());
  EXPECT_NEAR(edgeGap, 0.0, 1e-12);
  EXPECT_EQ(vertexGap, gap);
  ASSERT_EQ(edgeRecords.GetCount(), 24);
  ASSERT_EQ(vertexRecords.GetCount(), 24);
  for (int i = 0; i < edgeRecords.GetCount(); ++i) {
    EXPECT_EQ(edgeRecords[i]->GetShell(), shell) << "edge record " << i;
    delete edgeRecords[i];
  }
  for (int i = 0; i < vertexRecords.GetCount(); ++i) delete vertexRecords[i];
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

}  // namespace
