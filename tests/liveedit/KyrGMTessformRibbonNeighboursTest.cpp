// The list form of the neighbours through ribbons, on a live cube whose front face is a fillet
// between the bottom and the top: from the bottom, the top is a neighbour through the fillet and
// the fillet's face is a ribbon face, never a neighbour; the plain sides are neighbours.

#include <gtest/gtest.h>

#include "KyrBoneFillet.h"
#include "KyrDatumManifold.h"
#include "KyrFace.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrLiveBodyOrx.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"
#include "live/KyrCellManifold.h"

namespace {
constexpr int kBottom = 0, kTop = 1, kFront = 2, kBack = 3, kLeft = 4, kRight = 5;

TEST(KyrGMTessformRibbonNeighboursTest, ListForm_NeighbourThroughTheFilletAndItsRibbonFace) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  KyrTestBrep::Solid cube = brep.MakeClosedCube();
  auto* live =
      dynamic_cast<KyrLiveBodyOrx*>(KyrLiveBodyOrx::CreateLiveBody(brep.BodyItf(), nullptr));
  ASSERT_NE(live, nullptr);
  auto face = [&](int i) { return static_cast<KyrFace*>(cube.faces[size_t(i)]->GetInterface()); };
  KyrCellManifold* manifolds[6] = {};
  for (int i = 0; i < 6; ++i) {
    KyrListPtrKyrCell cells;
    cells.Append(face(i));
    manifolds[i] = live->CreateCellManifold(cells);
  }
  for (int i : {kBottom, kTop, kBack, kLeft, kRight}) {
    KyrListPtrKyrCellManifold own;
    own.Append(manifolds[i]);
    live->CreateDatumManifold()->Init(own);
  }
  KyrBoneFillet* fillet = live->CreateBoneFillet();
  KyrListPtrKyrCellManifold own, supports[2];
  own.Append(manifolds[kFront]);
  supports[0].Append(manifolds[kBottom]);
  supports[1].Append(manifolds[kTop]);
  fillet->Init(own, supports, 0.25);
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
