// Twin data given to the edge curves of a model edge that bound one shell together.

#include <gtest/gtest.h>

#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqShell.h"
#include "subdivision/core/KyrSubdTestTwoBoxes.h"

using KyrTestModel::SubdCodeOf;

// The edge from (0, 0, 0) to (1, 0, 0) of the closed cube is bounded by two edge curves, one in
// the face z = 0 and one in the face y = 0, both in the cube's outer shell: both get twin data
// with the position UNKNOWN, the one that had twin data already keeping them. The same edge
// curves in a full shell (location 2) are refused while the operation makes no body.
TEST(KyrSubdEdgeCurveAssociateShell, TwoEdgeCurvesOfOneShellBecomeTwinsAtUnknown) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  SetFactory(&factory);
  {
    KyrTestBrep brep(factory);
    KyrTestBrep::Solid cube = brep.MakeClosedCube();
    const KyrMathPoint from(0, 0, 0), to(1, 0, 0);
    KyrSubdEdgeCurve* bottom =
        KyrSubdTwoBoxes::EdgeBetween(cube.faces[0], from, to)->CastToEdgeCurve();
    KyrSubdEdgeCurve* front =
        KyrSubdTwoBoxes::EdgeBetween(cube.faces[2], from, to)->CastToEdgeCurve();
    ASSERT_NE(bottom, nullptr);
    ASSERT_NE(front, nullptr);
    ASSERT_EQ(bottom->GetVqEdge(), front->GetVqEdge());
    KyrSubdArrayMemEdgeP& occurrences = bottom->GetVqEdge()->GetSubdEdges();
    KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters*) {
      front->BecomeTwin(1);
      KyrSubdTwinEdgeData* kept = front->GetTwinData();
      front->SetPositionVs3DDisconnector(KyrSubdPositionIn);
      ASSERT_EQ(bottom->GetTwinData(), nullptr);
      bottom->AssociateEdgeCurveToShell(occurrences);
      ASSERT_NE(bottom->GetTwinData(), nullptr);
      EXPECT_EQ(bottom->GetPositionVs3DDisconnector(), KyrSubdPositionUnknown);
      EXPECT_EQ(front->GetTwinData(), kept);
      EXPECT_EQ(front->GetPositionVs3DDisconnector(), KyrSubdPositionUnknown);
      bottom->CleanTwin(KyrSubdBooleanTrue);
      front->CleanTwin(KyrSubdBooleanTrue);

      KyrVqShell* shell = cube.shells[0];
      const short location = shell->GetLocation();
      shell->SetLocation(2);
      EXPECT_EQ(SubdCodeOf([&] { bottom->AssociateEdgeCurveToShell(occurrences); }), 0x2000du);
      shell->SetLocation(location);
    });
  }
  KyrSubdSettingsHooks::Reset();
  SetFactory(nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
}
