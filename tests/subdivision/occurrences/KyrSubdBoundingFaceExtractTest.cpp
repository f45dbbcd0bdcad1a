// The gathering of the faces of a shell around a bounding face: without recursion the face
// alone, once however often it is asked; a missing shell or array is an internal error.

#include <gtest/gtest.h>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrSubdArrayFaceP.h"
#include "KyrSubdFaceSurface.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"

using KyrSubdTest::CodeOf;

TEST(KyrSubdBoundingFaceExtract, WithoutRecursion_TheFaceAloneOnce) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  KyrTestBrep::Solid cube = brep.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 1, 1));
  KyrSubdBoundingFace* face = cube.faces[0]->GetSubdFace();
  ASSERT_NE(face, nullptr);
  KyrSubdArrayFaceP faces;
  for (int i = 0; i < 2; ++i)
    face->ExtractFacesFromShell(cube.shells[0], KyrSubdBooleanFalse, &faces);
  ASSERT_EQ(faces.GetCount(), 1);
  EXPECT_EQ(faces[0], face);
  EXPECT_EQ(CodeOf([&] { face->ExtractFacesFromShell(nullptr, KyrSubdBooleanFalse, &faces); }),
            0x2000du);
  EXPECT_EQ(CodeOf([&] {
              face->ExtractFacesFromShell(cube.shells[0], KyrSubdBooleanFalse, nullptr);
            }),
            0x2000du);
  EXPECT_TRUE(NoOwedMemberMet());
}
