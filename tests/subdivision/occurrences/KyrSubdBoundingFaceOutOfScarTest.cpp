// A point of a bounding face away from the scars, when every edge of the face is shared by more
// faces than a scar-free edge may be.

#include <gtest/gtest.h>

#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"

// The unit square of z = 0 made three times on the same four edges: each edge lies in three
// loops, so no edge gives a point. Asked with mode -1 the face answers -1 and leaves the point
// as it was; with mode 1 it falls back on a point inside the face beside an edge.
TEST(KyrSubdBoundingFaceOutOfScar, NoEdgeGivesAPoint_MinusOneOrAPointInside) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  SetFactory(&factory);
  {
    KyrTestBrep brep(factory);
    const KyrMathPoint origin(0, 0, 0);
    const KyrMathVector u(1, 0, 0), v(0, 1, 0);
    KyrVqFace* face = nullptr;
    for (int i = 0; i < 3; ++i)
      face = brep.MakeFace(origin, u, v, {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
    KyrSubdBoundingFace* engineFace = face->GetSubdFace();
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters*) {
      KyrMathPoint point(7, 8, 9);
      EXPECT_EQ(engineFace->EvaluateXYZPointOutOfScar(point, KyrSubdBooleanFalse),
                KyrSubdBooleanFalse);
      EXPECT_EQ(point.GetX(), 7);
      EXPECT_EQ(point.GetY(), 8);
      EXPECT_EQ(point.GetZ(), 9);
      EXPECT_EQ(engineFace->EvaluateXYZPointOutOfScar(point, KyrSubdBooleanTrue),
                KyrSubdBooleanTrue);
      EXPECT_NEAR(point.GetZ(), 0, 1e-9);
      EXPECT_GT(point.GetX(), 0);
      EXPECT_LT(point.GetX(), 1);
      EXPECT_GT(point.GetY(), 0);
      EXPECT_LT(point.GetY(), 1);
    });
  }
  KyrSubdSettingsHooks::Reset();
  SetFactory(nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
}
