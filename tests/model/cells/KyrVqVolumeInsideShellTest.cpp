// A face held on both sides by the shell located inside a volume (a sheet in the matter): the
// volume's removal of that face takes one use out of that shell, the other shell untouched.

#include <gtest/gtest.h>

#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrOrxnull.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVqVolume.h"

namespace {
using KyrTestModel::Make;

TEST(KyrVqVolumeInsideShellTest, FaceOnBothSides_RemovalTakesOneUseOutOfTheInsideShell) {
  KyrOrxnullHooks::Reset();
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  auto* volume = static_cast<KyrVqVolume*>(Make(factory, &KyrVqVolume::CreationOrx));
  KyrVqShell* outer = Make(factory, &KyrVqShell::CreationOrx)->CastToShell();
  KyrVqShell* inside = Make(factory, &KyrVqShell::CreationOrx)->CastToShell();
  outer->SetLocation(1);
  inside->SetLocation(2);
  volume->AddDomain(static_cast<KyrDomain*>(outer->GetInterface()), 0);
  volume->AddDomain(static_cast<KyrDomain*>(inside->GetInterface()), 0);
  auto* sheet = static_cast<KyrVqFace*>(Make(factory, &KyrVqFace::CreationOrx));
  auto* wall = static_cast<KyrVqFace*>(Make(factory, &KyrVqFace::CreationOrx));
  volume->AddBoundingCellImpl(wall, 1, outer, nullptr);
  volume->AddBoundingCellImpl(sheet, 1, inside, nullptr);
  volume->AddBoundingCellImpl(sheet, -1, inside, nullptr);
  ASSERT_EQ(inside->GetNbFaces(), 2);

  volume->RemoveBoundingCellImpl(sheet, -1, 0);
  ASSERT_EQ(inside->GetNbFaces(), 1);
  // The shell takes out the first entry of the face: which of the two uses stays is the
  // shell's list order, not the side asked.
  EXPECT_EQ(inside->GetCellImpl(1), sheet);
  EXPECT_EQ(outer->GetNbFaces(), 1);
  volume->RemoveBoundingCellImpl(sheet, 1, 0);
  EXPECT_EQ(inside->GetNbFaces(), 0);
  EXPECT_EQ(outer->GetNbFaces(), 1);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}
}  // namespace
