// A face positioned against a volume by samples beside its edges, when no edge gives a sample.

#include <gtest/gtest.h>

#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdVolume.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"
#include "KyrVqVolume.h"

// A square inside the box [0, 4]^3 whose loop runs clockwise in its plane: beside every edge
// the step towards the material leaves the square, so no edge gives a sample point; the face is
// on the boundary and the out flag stays -1. The same square run anticlockwise is IN.
TEST(VolumeFaceSamples, NoSamplePoint_IsBoundaryWithTheFlagLeftUnset) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  SetFactory(&factory);
  {
    KyrTestBrep boxBrep(factory);
    KyrTestBrep::Solid box = boxBrep.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(4, 4, 4));
    KyrSubdVolume* volume = box.volumes[0]->GetSubdVolume();
    ASSERT_NE(volume, nullptr);
    KyrTestBrep squares(factory);
    const KyrMathVector u(1, 0, 0), v(0, 1, 0);
    KyrVqFace* clockwise = squares.MakeFace(KyrMathPoint(0, 0, 2), u, v,
                                            {{{1, 1}, {1, 3}, {3, 3}, {3, 1}}});
    KyrVqFace* anticlockwise = squares.MakeFace(KyrMathPoint(0, 0, 1), u, v,
                                                {{{1, 1}, {3, 1}, {3, 3}, {1, 3}}});
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters*) {
      int found = 0;
      EXPECT_EQ(volume->CalculatePositionOfFaceBySamples(clockwise->GetSubdFace(), found, 0),
                KyrSubdPositionBoundary);
      EXPECT_EQ(found, -1);
      found = 0;
      EXPECT_EQ(volume->CalculatePositionOfFaceBySamples(anticlockwise->GetSubdFace(), found, 0),
                KyrSubdPositionIn);
      EXPECT_EQ(found, 1);
    });
  }
  KyrSubdSettingsHooks::Reset();
  EXPECT_TRUE(NoOwedMemberMet());
}
