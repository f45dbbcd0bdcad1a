// The list form of the neighbours through ribbons, on a live cube whose front face is a fillet
// between the bottom and the top: from the bottom, the top is a neighbour through the fillet and
// the fillet's face is a ribbon face, never a neighbour; the plain sides are neighbours.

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

TEST(KyrGMTessformRibbonNeighboursTest, ListForm_NeighbourThroughTheFilletAndItsRibbonFace) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  KyrTestBrep::Solid cube = brep.MakeClosedCube();
  KyrLiveBodyOrx* live = kyr_test_fillet_cube::MakeFilletCube(brep, cube);
  ASSERT_NE(live, nullptr);
  auto face = [&](int i) { return static_cast<KyrFace*>(cube.faces[size_t(i)]->GetInterface()); };
  ForgetOwedMembersMet();

  KyrListPtrKyrFace faces, neighbours, ribbons;
  faces.Append(face(kBottom));
  KyrGMTessformUtilities::GetNeighboorFaceListThrowRibbons(faces, *live, neighbours, ribbons);
  for (int i : {kTop, kBack, kLeft, kRight}) EXPECT_NE(neighbours.Locate(face(i)), 0) << i;
  EXPECT_EQ(neighbours.Locate(face(kFront)), 0) << "the fillet face is no neighbour";
  EXPECT_EQ(neighbours.Locate(face(kBottom)), 0);
  ASSERT_EQ(ribbons.Size(), 1);
  EXPECT_EQ(ribbons[1], face(kFront));
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
