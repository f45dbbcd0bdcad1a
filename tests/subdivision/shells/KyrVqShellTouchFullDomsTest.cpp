// The touching of a shell's faces that carry a full (outer) loop, for the construction tools.

#include <gtest/gtest.h>

#include "KyrGeoFactory.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"

namespace {

// Only a face holding a full loop (location 2) is touched, and then its shell too; faces whose
// loops are outer (1), as the cube's are, are left as they were, and so is a shell without any
// touched face.
TEST(KyrVqShellTouchFullDoms, FacesWithAFullLoopAndTheirShellAreTouched) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  SetFactory(&factory);
  KyrTestBrep brep(factory);
  KyrTestBrep::Solid cube = brep.MakeClosedCube();
  KyrVqShell* shell = cube.shells[0];
  auto untouch = [&] {
    for (KyrVqFace* face : cube.faces) face->SetTouched(false);
    shell->SetTouched(false);
  };
  untouch();
  ASSERT_EQ(KyrTestBrep::Loops(cube.faces[0])[0]->GetLocation(), 1);
  shell->TouchFacesWithFullDoms();
  for (KyrVqFace* face : cube.faces) EXPECT_FALSE(face->IsTouched());
  EXPECT_FALSE(shell->IsTouched());

  KyrTestBrep::Loops(cube.faces[2])[0]->SetLocation(2);
  untouch();
  shell->TouchFacesWithFullDoms();
  EXPECT_TRUE(NoOwedMemberMet());
  for (int i = 0; i < static_cast<int>(cube.faces.size()); ++i)
    EXPECT_EQ(cube.faces[i]->IsTouched(), i == 2) << i;
  EXPECT_TRUE(shell->IsTouched());
  SetFactory(nullptr);
}

}  // namespace
