// The ribbon sorter's fillet bone building: a variable bone of constant chord takes no radius and
// still goes to the two-radius output with two radius values; a variable tri-tangent piece makes
// a tri-tangent ribbon, whose bone goes to the bones output. And the ribbons of the propagation
// of fillet pieces, the radius breaks of the older ribbons, and the radii of a one-face variable
// bone.

#include <gtest/gtest.h>

#include <utility>

#include "KyrFilletBoneData.h"
#include "KyrGMLiveFilletRibbonPortion.h"
#include "KyrGMLiveRibbonSorter.h"
#include "KyrListPtrOf.h"
#include "KyrRawColl.h"
#include "KyrTestOwedMembers.h"
#include "recognition/KyrTestRibbonSorterStrip.h"

namespace {

using KyrGMLiveRibbonSorterBoneBuildingTest = KyrTestRibbonSorterStrip;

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

// Ribbons of pieces on B and C (radius 2.0 each) by propagation: the number of ribbons made.
struct RibbonRow {
  const char* name;
  bool undeterminedFirst;  // the piece on B, listed first, has no convexity
  bool undeterminedLast;   // the piece on B, listed after C's, has no convexity
  bool restOnEachOther;    // each piece has the other's face among its supports
  bool strict;
  bool convexityCheck;
  int ribbons;
};
void PrintTo(const RibbonRow& row, std::ostream* out) { *out << row.name; }

class KyrGMLiveRibbonSorterRibbonTest : public KyrTestRibbonSorterStrip,
                                        public ::testing::WithParamInterface<RibbonRow> {};

TEST_P(KyrGMLiveRibbonSorterRibbonTest, PropagateFilletPieces) {
  const RibbonRow& row = GetParam();
  KyrGMLiveFilletRibbonPiece* onB =
      Ribbon(Faces({B()}), row.restOnEachOther ? Faces({C()}) : none_, none_, 2.0);
  KyrGMLiveFilletRibbonPiece* onC =
      Ribbon(Faces({C()}), row.restOnEachOther ? Faces({B()}) : none_, none_, 2.0);
  if (row.undeterminedFirst || row.undeterminedLast) onB->SetConvexity(0, brep_.BodyItf());
  KyrListPtrKyrDRepSeed seeds;
  if (row.undeterminedLast) {
    seeds.Append(onC);
    seeds.Append(onB);
  } else {
    seeds.Append(onB);
    seeds.Append(onC);
  }
  KyrGMLiveRibbonSorter* sorter = Sorter(seeds);
  KyrListPtrListPOfKyrFace faces;
  KyrRawCollint types;
  EXPECT_EQ(OwedMemberMetBy([&] {
              sorter->PropagateFilletPieces(seeds, faces, row.strict, row.convexityCheck, true,
                                            nullptr, nullptr, &types, false);
            }),
            "");
  EXPECT_EQ(faces.Size(), row.ribbons);
  for (KyrListPtrKyrFace* list : faces) delete list;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrGMLiveRibbonSorterRibbonTest,
    ::testing::Values(
        RibbonRow{"NeighboursJoin", false, false, false, true, true, 1},
        RibbonRow{"RestingOnEachOtherStrictStayApart", false, false, true, true, true, 2},
        RibbonRow{"RestingOnEachOtherNotStrictJoin", false, false, true, false, true, 1},
        RibbonRow{"UndeterminedIsNeverPropagatedFrom", true, false, false, true, false, 2},
        RibbonRow{"UndeterminedReachedWithoutTheConvexityCheck", false, true, false, true, false,
                  1},
        RibbonRow{"UndeterminedNotReachedWithTheConvexityCheck", false, true, false, true, true,
                  2}),
    [](const ::testing::TestParamInfo<RibbonRow>& info) { return info.param.name; });

// Older ribbons: two constant pieces whose radii differ by exactly the tolerance (a binary-exact
// 0.25) make no break edge; twice the tolerance does.
TEST_F(KyrGMLiveRibbonSorterBoneBuildingTest, RadiusBreaks_ExactlyTheToleranceIsNoBreak) {
  const double tolerance = 0.25;
  for (const auto& [step, skins] : {std::pair{tolerance, 1}, std::pair{2.0 * tolerance, 2}}) {
    SCOPED_TRACE(step);
    KyrListPtrKyrDRepSeed seeds;
    seeds.Append(Fillet(Faces({B()}), 2.0));
    seeds.Append(Fillet(Faces({C()}), 2.0 + step));
    KyrGMLiveRibbonSorter* sorter = Sorter(seeds);
    KyrListPtrListPOfKyrFace input, split;
    input.Append(new KyrListPtrKyrFace(Faces({B(), C()})));
    int status = -1;
    EXPECT_EQ(OwedMemberMetBy([&] {
                status = sorter->SplitSkinsAtRadiusBreaks(seeds, input, tolerance, split);
              }),
              "");
    EXPECT_EQ(status, 0);
    EXPECT_EQ(split.Size(), skins);
    for (KyrListPtrListPOfKyrFace* lists : {&input, &split})
      for (KyrListPtrKyrFace* skin : *lists) delete skin;
  }
}

// Variable radii of a one-face bone: the extreme samples of its piece, as they stand, also when
// they are equal (no mean is taken).
TEST_F(KyrGMLiveRibbonSorterBoneBuildingTest, VariableRadii_OneFaceBoneKeepsEqualEndSamples) {
  KyrGMLiveFilletRibbonPiece* piece = Ribbon(Faces({B()}), Faces({A()}), Faces({C()}), 4.0, 1, 4.0);
  ASSERT_TRUE(piece->IsVariable());
  KyrListPtrKyrDRepSeed pieces;
  pieces.Append(piece);
  KyrGMLiveRibbonSorter* sorter = Sorter(pieces);
  KyrFilletBoneData bone(Faces({B()}), Faces({A()}), Faces({C()}));
  int status = -1;
  EXPECT_EQ(OwedMemberMetBy([&] { status = sorter->ComputeVariableBoneRadii(pieces, &bone); }), "");
  EXPECT_EQ(status, 0);
  EXPECT_EQ(bone.GetRadiusCount(), 2);
  double first = 0.0, second = 0.0;
  ASSERT_TRUE(bone.GetTwoRadii(first, second));
  EXPECT_DOUBLE_EQ(first, 4.0);
  EXPECT_DOUBLE_EQ(second, 4.0);
}

}  // namespace
