// H-geometries of fillets on the closed unit cube: H-edges made once per definition, and the
// point of a ratio H-vertex on an edge used against its curve at the older position rule.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "KyrBody.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrFace.h"
#include "KyrGMLiveFilletUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrHEdge.h"
#include "KyrLiveBodyOrx.h"
#include "KyrMathPoint.h"
#include "KyrOrxVersionLevels.h"
#include "KyrRatioHVertex.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "recognition/KyrTestLetteredCube.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "live/KyrCellManifold.h"

namespace {

// The cube's faces by letter: b z = 0, t z = 1, f y = 0, k y = 1, l x = 0, r x = 1, each with
// its cell manifold in the live body.
using KyrGMLiveFilletHGeometryCasesTest = kyr_test::LetteredCubeTest;

TEST_F(KyrGMLiveFilletHGeometryCasesTest, CreateHEdge_OncePerSupportsCellsAndOrientation) {
  KyrListPtrKyrCellManifold supports[2] = {Ms("b"), Ms("f")}, limits = Ms("lr");
  KyrHEdge* first = KyrGMLiveFilletUtilities::CreateHEdge(live_, supports, limits, 1);
  ASSERT_NE(first, nullptr);
  KyrListPtrKyrCellManifold again[2] = {Ms("b"), Ms("f")}, againLimits = Ms("lr");
  EXPECT_EQ(KyrGMLiveFilletUtilities::CreateHEdge(live_, again, againLimits, 1), first);
  KyrHEdge* reversed = KyrGMLiveFilletUtilities::CreateHEdge(live_, again, againLimits, -1);
  ASSERT_NE(reversed, nullptr);
  EXPECT_NE(reversed, first);
  EXPECT_EQ(KyrGMLiveFilletUtilities::CreateHEdge(live_, again, againLimits, -1), reversed);
  // Other cells make another H-edge.
  KyrListPtrKyrCellManifold otherLimits = Ms("l");
  KyrHEdge* other = KyrGMLiveFilletUtilities::CreateHEdge(live_, again, otherLimits, 1);
  EXPECT_NE(other, first);
  EXPECT_NE(other, reversed);
}

// The H-vertex at a quarter of the H-edge of b and f, solved on their edge y = z = 0 used
// against its curve: the newest rule places it at the parameter found; below its level the
// point is taken at 1 - t, the mirror image between the edge's ends. With the edge along its
// curve both rules agree.
TEST_F(KyrGMLiveFilletHGeometryCasesTest, SolveHVertexOnEdges_OlderRuleMirrorsAReversedCurve) {
  KyrEdge* edge = static_cast<KyrEdge*>(
      brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0))->GetInterface());
  KyrListPtrKyrEdge edges;
  edges.Append(edge);
  KyrListPtrKyrCellManifold supports[2] = {Ms("b"), Ms("f")}, limits = Ms("lr");
  KyrHEdge* hedge = KyrGMLiveFilletUtilities::CreateHEdge(live_, supports, limits, 1);
  ASSERT_NE(hedge, nullptr);
  KyrRatioHVertex* quarter =
      KyrGMLiveFilletUtilities::CreateRatioHVertex(live_, hedge, 0.25, 1, nullptr);
  ASSERT_NE(quarter, nullptr);

  auto solve = [&](int level, KyrMathPoint& point) {
    auto* configuration = new KyrSoftwareConfiguration();
    configuration->SetOrxLevel("LiveFillet_HVxPosition", level);
    KyrGMLiveFilletUtilities utilities(configuration);
    KyrCell* cell = nullptr;
    double parameter = -1.0;
    const bool found =
        utilities.SolveHVertexOnEdges(quarter, brep_.BodyItf(), edges, cell, parameter);
    EXPECT_EQ(cell, static_cast<KyrCell*>(edge));
    EXPECT_EQ(quarter->GetPosition(point), 0);
    configuration->Release();
    return found;
  };
  const int older = KyrOrxVersionLevel_GMTessform_Lozh_05 - 1;
  const int newest = KyrOrxVersionLevel_GMTessform_Lozh_05;
  KyrMathPoint atNewest, atOlder;
  ASSERT_TRUE(solve(newest, atNewest));
  ASSERT_TRUE(solve(older, atOlder));
  EXPECT_LT(atNewest.DistanceTo(atOlder), 1e-9) << "along its curve";

  short orientation = 1;
  KyrEdgeCurve* curve = edge->GetCurve(&orientation);
  ASSERT_NE(curve, nullptr);
  edge->SetCurve(curve, static_cast<short>(-orientation));
  ASSERT_TRUE(solve(newest, atNewest));
  ASSERT_TRUE(solve(older, atOlder));
  // Mirrored about the edge's middle (0.5, 0, 0), and a quarter from one end.
  EXPECT_NEAR(atNewest.GetX() + atOlder.GetX(), 1.0, 1e-9);
  EXPECT_NEAR(atNewest.GetY(), 0.0, 1e-9);
  EXPECT_NEAR(atOlder.GetY(), 0.0, 1e-9);
  EXPECT_NEAR(std::min(atNewest.GetX(), atOlder.GetX()), 0.25, 1e-9);
}

}  // namespace
