// The logo data's construction from the logo's faces and the faces it stands on.

#include <gtest/gtest.h>

#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrLogoData.h"
#include "KyrTestBrep.h"
#include "KyrVqFace.h"

namespace {
TEST(KyrLogoData, ThreeFacesAndNoSupport_KeepsTheFacesInOrderAndAnEmptyList) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  KyrTestBrep::Solid solid = brep.MakeClosedCube();
  KyrListPtrKyrFace logo;
  for (int i : {2, 0, 4})
    logo.Append(dynamic_cast<KyrFace*>(solid.faces[static_cast<size_t>(i)]->GetInterface()));
  KyrLogoData data(logo, KyrListPtrKyrFace());
  EXPECT_EQ(data.GetCount(), 3);
  EXPECT_EQ(data.GetLogoFace(0), logo[1]);
  EXPECT_EQ(data.GetLogoFace(1), logo[2]);
  EXPECT_EQ(data.GetLogoFace(2), logo[3]);
  EXPECT_EQ(data.GetLogoFace(3), nullptr);
  EXPECT_EQ(data.GetFaces().Size(), 0);

  KyrListPtrKyrFace support;
  support.Append(logo[2]);
  KyrLogoData empty(KyrListPtrKyrFace(), support);
  EXPECT_EQ(empty.GetCount(), 0);
  EXPECT_EQ(empty.GetLogoFace(0), nullptr);
  ASSERT_EQ(empty.GetFaces().Size(), 1);
  EXPECT_EQ(empty.GetFaces()[1], logo[2]);
}
}  // namespace
