// The neighbours through ribbons when a face of the live cube has no cell manifold: it is
// neither a neighbour nor a ribbon face.

#include <gtest/gtest.h>

#include "KyrFace.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrLiveBodyOrx.h"
#include "KyrTestBrep.h"
#include "liveedit/KyrTestFilletCube.h"
#include "KyrTestOwedMembers.h"

namespace {
using kyr_test_fillet_cube::kBack;
using kyr_test_fillet_cube::kBottom;
using kyr_test_fillet_cube::kFront;
using kyr_test_fillet_cube::kLeft;
using kyr_test_fillet_cube::kRight;
using kyr_test_fillet_cube::kTop;

// The right side, adjacent to the bottom, has no cell manifold: from the bottom the top (through
// the fillet), the back and the left are neighbours, the fillet's face the one ribbon face, and
// the right side neither.
TEST(KyrGMTessformRibbonNeighboursNoManifoldTest, FaceWithoutCellManifold_NeitherNeighbourNorRibbon) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  KyrTestBrep::Solid cube = brep.MakeClosedCube();
  KyrLiveBodyOrx* live = kyr_test_fillet_cube::MakeFilletCube(brep, cube, kRight);
  ASSERT_NE(live, nullptr);
  auto face = [&](int i) { return static_cast<KyrFace*>(cube.faces[size_t(i)]->GetInterface()); };
  ForgetOwedMembersMet();

  KyrListPtrKyrFace faces, neighbours, ribbons;
  faces.Append(face(kBottom));
  KyrGMTessformUtilities::GetNeighboorFaceListThrowRibbons(faces, *live, neighbours, ribbons);
  EXPECT_EQ(neighbours.Size(), 3);
  for (int i : {kTop, kBack, kLeft}) {
    EXPECT_NE(neighbours.Locate(face(i)), 0) << i;
  }
  EXPECT_EQ(neighbours.Locate(face(kRight)), 0) << "no cell manifold: no neighbour";
  ASSERT_EQ(ribbons.Size(), 1);
  EXPECT_EQ(ribbons[1], face(kFront));
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
