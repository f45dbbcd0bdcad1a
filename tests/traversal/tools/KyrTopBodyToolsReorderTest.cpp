// KyrTopBodyTools::ReorderAllShellsOfBody: the shells that are domains of the body are reordered
// (their faces in the reordering's permutation) and marked, or put back in their order.

#include <gtest/gtest.h>

#include <vector>

#include "KyrGeoFactory.h"
#include "KyrOrxTopoVqMODEL.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopBodyTools.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"

namespace {

constexpr long kFailure = static_cast<long>(0x80004005);

std::vector<KyrVqFace*> FacesOf(const KyrVqShell* shell) {
  std::vector<KyrVqFace*> faces;
  for (int i = 1; i <= shell->GetNbFaces(); ++i) faces.push_back(shell->GetFaceImpl(i));
  return faces;
}

TEST(KyrTopBodyToolsReorder, ShellOfTheBody_ReorderedThenPutBack) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrTestBrep brep{factory};
  KyrVqShell* shell = brep.MakeOpenShell();
  const std::vector<KyrVqFace*> before = FacesOf(shell);
  const std::vector<KyrVqFace*> reversed(before.rbegin(), before.rend());

  EXPECT_EQ(KyrTopBodyTools::ReorderAllShellsOfBody(brep.BodyItf(), 0), 0);
  EXPECT_EQ(FacesOf(shell), reversed);
  EXPECT_TRUE(KyrOrxTopoVqMODEL::IsReorderedShell(shell));
  // A reordered shell is not reordered twice.
  EXPECT_EQ(KyrTopBodyTools::ReorderAllShellsOfBody(brep.BodyItf(), 0), 0);
  EXPECT_EQ(FacesOf(shell), reversed);

  EXPECT_EQ(KyrTopBodyTools::ReorderAllShellsOfBody(brep.BodyItf(), 1), 0);
  EXPECT_EQ(FacesOf(shell), before);
  EXPECT_FALSE(KyrOrxTopoVqMODEL::IsReorderedShell(shell));
  EXPECT_TRUE(NoOwedMemberMet());
}

// Only the body's own domains are walked: the shell of a volume of a lump stays as it is.
TEST(KyrTopBodyToolsReorder, ShellOfAVolume_LeftAlone) {
  KyrGeoFactory factory;
  KyrTestBrep brep{factory};
  const KyrTestBrep::Solid cube = brep.MakeClosedCube();
  const std::vector<KyrVqFace*> before = FacesOf(cube.shells[0]);
  EXPECT_EQ(KyrTopBodyTools::ReorderAllShellsOfBody(brep.BodyItf(), 0), 0);
  EXPECT_EQ(FacesOf(cube.shells[0]), before);
  EXPECT_FALSE(KyrOrxTopoVqMODEL::IsReorderedShell(cube.shells[0]));
}

TEST(KyrTopBodyToolsReorder, NullBody_Fails) {
  EXPECT_EQ(KyrTopBodyTools::ReorderAllShellsOfBody(nullptr, 0), kFailure);
}

}  // namespace
