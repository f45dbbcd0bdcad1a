// The ribbon sorter's single pass of bone and joint recognition: where a piece leaning on another
// piece, a piece left undecided, and a piece sharing a cell manifold with a joint piece end; and
// the classification of a piece whose support lies on a bone fillet of the live body.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "KyrBody.h"
#include "KyrBoneFillet.h"
#include "KyrFace.h"
#include "KyrGMLiveFilletRibbonPortion.h"
#include "KyrGMLiveRibbonSorter.h"
#include "KyrGeoFactory.h"
#include "KyrLiveBodyOrx.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxVersionLevels.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "recognition/KyrTestRibbonSorterStrip.h"
#include "live/KyrCellManifold.h"
#include "live/KyrGMLiveFilletPortion.h"

namespace {

using KyrGMLiveRibbonSorterRecognitionTest = KyrTestRibbonSorterStrip;

// The five lists of one single pass, each as the names of its seeds among `named`.
struct Recognized {
  std::string constant, variable, joints, chamfers, skeletons;
};

std::string NamesOf(const KyrListPtrKyrDRepSeed& list,
                    const std::vector<std::pair<const char*, KyrDRepSeed*>>& named) {
  std::string text;
  for (KyrDRepSeed* seed : list)
    for (const auto& [name, candidate] : named)
      if (candidate == seed) text += (text.empty() ? "" : " ") + std::string(name);
  return text;
}

Recognized Recognize(KyrGMLiveRibbonSorter* sorter, const KyrListPtrKyrDRepSeed& working,
                     const std::vector<std::pair<const char*, KyrDRepSeed*>>& named) {
  KyrListPtrKyrDRepSeed constant, variable, joints, chamfers, skeletons;
  EXPECT_EQ(OwedMemberMetBy([&] {
              sorter->RecognizeBonesAndJoints(working, constant, variable, joints, chamfers,
                                              skeletons);
            }),
            "");
  return {NamesOf(constant, named), NamesOf(variable, named), NamesOf(joints, named),
          NamesOf(chamfers, named), NamesOf(skeletons, named)};
}

// P on A leans on B, which Q holds with the same radius; Q leans on D, which no seed holds. A
// piece of fillet type 2 is joined there; another type is undecided and, with no bone to cross,
// ends as a bone.
struct LeaningRow {
  const char* name;
  int pieceType;
  bool variable;
  const char* constant;
  const char* variableBones;
  const char* joints;
};
void PrintTo(const LeaningRow& row, std::ostream* out) { *out << row.name; }

class KyrGMLiveRibbonSorterLeaningTest : public KyrTestRibbonSorterStrip,
                                         public ::testing::WithParamInterface<LeaningRow> {};

TEST_P(KyrGMLiveRibbonSorterLeaningTest, PieceLeaningOnAnEqualPiece) {
  const LeaningRow& row = GetParam();
  KyrGMLiveFilletRibbonPiece* piece =
      Ribbon(Faces({A()}), Faces({B()}), none_, 1.0, 1, row.variable ? 0.5 : -1.0);
  piece->SetFilletType(row.pieceType);
  KyrGMLiveFilletRibbonPiece* neighbour = Ribbon(Faces({B()}), Faces({D()}), none_, 1.0);
  KyrListPtrKyrDRepSeed seeds;
  seeds.Append(piece);
  seeds.Append(neighbour);
  KyrGMLiveRibbonSorter* sorter = Sorter(seeds);
  sorter->SetVariableFilletAuthorized(row.variable);
  const Recognized lists = Recognize(sorter, seeds, {{"P", piece}, {"Q", neighbour}});
  EXPECT_EQ(lists.constant, row.constant);
  EXPECT_EQ(lists.variable, row.variableBones);
  EXPECT_EQ(lists.joints, row.joints);
  EXPECT_EQ(lists.chamfers + lists.skeletons, "");
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrGMLiveRibbonSorterLeaningTest,
    ::testing::Values(LeaningRow{"TypeTwoIsAJointPiece", 2, false, "Q", "", "P"},
                      LeaningRow{"UndecidedConstantEndsAsABone", 6, false, "Q P", "", ""},
                      LeaningRow{"UndecidedVariableEndsAsAVariableBone", 6, true, "Q", "P", ""}),
    [](const ::testing::TestParamInfo<LeaningRow>& info) { return info.param.name; });

// The bottom and the top of an open box in one cell manifold: a free constant piece on the first, a
// plain fillet piece (always joined) on the second. From the radius-rounding level the shared cell
// manifold makes the free piece a joint piece; below it the piece stays a bone.
class KyrGMLiveRibbonSorterSharedManifoldTest : public KyrTestRibbonSorterStrip,
                                                public ::testing::WithParamInterface<bool> {};

TEST_P(KyrGMLiveRibbonSorterSharedManifoldTest, FreePieceBesideAJointPieceInOneManifold) {
  const bool below = GetParam();
  if (below) {
    configuration_->SetOrxLevel("", KyrOrxVersionLevel_FilletRecog_RadiusRoundingPrecision - 1);
  }
  KyrGeoFactory factory;
  KyrTestBrep box(factory);
  SharedManifold made;
  ASSERT_NO_FATAL_FAILURE(SortInOneManifold(factory, box, 1.0, made));
  const Recognized lists =
      Recognize(sorter_.get(), made.seeds, {{"free", made.constant}, {"joint", made.joint}});
  EXPECT_EQ(lists.joints, below ? "joint" : "joint free");
  EXPECT_EQ(lists.constant, below ? "free" : "");
  sorter_.reset();
}

INSTANTIATE_TEST_SUITE_P(Levels, KyrGMLiveRibbonSorterSharedManifoldTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "BelowRadiusRounding" : "Newest";
                         });

// P on B leans on C, on which the live body holds a bone fillet Y (supports D and nothing).
struct OnBoneRow {
  const char* name;
  double boneRadius;         // P's radius is 1
  bool pieceOnBoneSupports;  // Y's first support is B instead of D
  bool ignored;              // Y is among the bone manifolds to ignore
  const char* category;
  int bonesMet;
};
void PrintTo(const OnBoneRow& row, std::ostream* out) { *out << row.name; }

class KyrGMLiveRibbonSorterOnBoneTest : public KyrTestRibbonSorterStrip,
                                        public ::testing::WithParamInterface<OnBoneRow> {};

TEST_P(KyrGMLiveRibbonSorterOnBoneTest, SupportOnABoneFillet) {
  const OnBoneRow& row = GetParam();
  KyrBoneFillet* bone = live_->CreateBoneFillet();
  ASSERT_NE(bone, nullptr);
  KyrListPtrKyrCellManifold cells, contexts[2];
  cells.Append(manifolds_[3]);
  contexts[0].Append(manifolds_[row.pieceOnBoneSupports ? 2 : 4]);
  bone->Init(cells, contexts, row.boneRadius);
  KyrGMLiveFilletRibbonPiece* piece = Ribbon(Faces({B()}), Faces({C()}), none_, 1.0);
  piece->SetFilletType(2);
  KyrListPtrKyrDRepSeed seeds;
  seeds.Append(piece);
  KyrGMLiveRibbonSorter* sorter = Sorter(seeds);
  KyrListPtrKyrDRepSeed freeConstant, freeVariable, joined, undecided, skeletons, chamfers;
  KyrListPtrKyrBoneFillet ignored, bonesMet;
  if (row.ignored) ignored.Append(bone);
  KyrListPtrKyrJointFillet jointsMet;
  EXPECT_EQ(OwedMemberMetBy([&] {
              sorter->ClassifyPiecesBySupports(seeds, 0, 0, 0, ignored, freeConstant, freeVariable,
                                               joined, undecided, skeletons, chamfers, bonesMet,
                                               jointsMet);
            }),
            "");
  const std::string category = freeConstant.Size() ? "free"
                               : joined.Size()     ? "joined"
                               : undecided.Size()  ? "undecided"
                                                   : "none";
  EXPECT_EQ(category, row.category);
  ASSERT_EQ(bonesMet.Size(), row.bonesMet);
  if (row.bonesMet > 0) {
    EXPECT_EQ(bonesMet[1], bone);
  }
  KyrListPtrKyrFace context;
  piece->GetCrossingFaces(context);
  EXPECT_EQ(context.Size(), std::string(row.category) == "joined" ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrGMLiveRibbonSorterOnBoneTest,
    ::testing::Values(
        OnBoneRow{"EqualRadiusJoins", 1.0, false, false, "joined", 0},
        OnBoneRow{"OtherRadiusIsUndecidedAndRecorded", 3.0, false, false, "undecided", 1},
        OnBoneRow{"PieceOnTheBoneSupportsIsUndecided", 1.0, true, false, "undecided", 1},
        OnBoneRow{"IgnoredBoneHasNoInfluence", 3.0, false, true, "free", 0}),
    [](const ::testing::TestParamInfo<OnBoneRow>& info) { return info.param.name; });

}  // namespace
