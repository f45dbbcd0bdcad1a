// The ribbon sorter's fillet bone building: a variable bone of constant chord takes no radius and
// still goes to the two-radius output with two radius values; a variable tri-tangent piece makes
// a tri-tangent ribbon, whose bone goes to the bones output.

#include <gtest/gtest.h>

#include "KyrFilletBoneData.h"
#include "KyrGMLiveFilletRibbonPortion.h"
#include "KyrGMLiveRibbonSorter.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestRibbonSorterStrip.h"

namespace {

class KyrGMLiveRibbonSorterNoRadiusTest : public KyrTestRibbonSorterStrip,
                                          public ::testing::WithParamInterface<bool> {};

TEST_P(KyrGMLiveRibbonSorterNoRadiusTest, VariableBoneWithoutRadius) {
  const bool triTangent = GetParam();
  KyrGMLiveFilletRibbonPiece* piece = Ribbon(Faces({D()}), Faces({C()}), Faces({E()}), 3.0, 1, 2.0);
  if (triTangent) {
    piece->FlagAsTriTangent();
  } else {
    piece->SetChordLength(1.5);
  }
  KyrListPtrKyrDRepSeed seeds;
  seeds.Append(piece);
  KyrGMLiveRibbonSorter* sorter = Sorter(seeds);
  sorter->SetVariableFilletAuthorized(true);
  KyrListPtrKyrFilletBoneData bones, twoRadius, mixed;
  int status = -1;
  EXPECT_EQ(OwedMemberMetBy([&] {
              status = sorter->BuildFilletBones(seeds, KyrListPtrKyrDRepSeed(), bones, twoRadius,
                                                &mixed, true, true, false);
            }),
            "");
  EXPECT_EQ(status, 0);
  ASSERT_EQ(bones.Size() + twoRadius.Size(), 1);
  KyrFilletBoneData* bone = triTangent ? bones[1] : twoRadius[1];
  ASSERT_NE(bone, nullptr);
  EXPECT_EQ(bone->IsTriTangent(), triTangent);
  double one = 0.0, two = 0.0;
  EXPECT_FALSE(bone->GetTwoRadii(one, two)) << "no radius was taken";
  if (!triTangent) {
    EXPECT_EQ(bone->GetRadiusCount(), 2);
    EXPECT_TRUE(bone->IsChordal());
  }
  DeleteAll(bones);
  DeleteAll(twoRadius);
}

INSTANTIATE_TEST_SUITE_P(Kinds, KyrGMLiveRibbonSorterNoRadiusTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "TriTangent" : "ConstantChord";
                         });

}  // namespace
