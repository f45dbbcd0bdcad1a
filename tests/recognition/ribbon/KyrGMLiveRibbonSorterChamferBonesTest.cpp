// The ribbon sorter's chamfer bones on the closed unit cube: chamfer pieces on its faces between
// two of their neighbours, sorted by convexity at a level where right angles are chamfer corners
// and grouped pairwise (the chains of the newer grouping validate pieces by their geometry).
// The components of a group, the siding of crossed pieces, the labels, the chord of the bones,
// and the side edges of a piece.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KyrBoneChamfer.h"
#include "KyrChamferBoneData.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrGMLiveChamferRibbonPortion.h"
#include "KyrGMLiveRibbonSorter.h"
#include "KyrGeoFactory.h"
#include "KyrLiveBodyOrx.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "recognition/KyrTestRibbonSorterStrip.h"
#include "KyrVqFace.h"
#include "live/KyrCellManifold.h"

namespace {

// Faces of the cube: 0 z = 0, 1 z = 1, 2 y = 0, 3 y = 1, 4 x = 0, 5 x = 1.
class KyrGMLiveRibbonSorterChamferBonesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    solid_ = brep_.MakeClosedCube();
    configuration_->SetOrxLevel("SortChamferPiecesByConvexity",
                                KyrOrxVersionLevel_ChamferRecognizer_PlaneManagement - 1);
    configuration_->SetOrxLevel("GroupChamferPiecesByParameters",
                                KyrOrxVersionLevel_ChamferRecognizer_GeoCheckOptimisation - 1);
    live_ = dynamic_cast<KyrLiveBodyOrx*>(KyrLiveBodyOrx::CreateLiveBody(brep_.BodyItf(), nullptr));
    ASSERT_NE(live_, nullptr);
    for (int i = 0; i < 6; ++i) {
      KyrListPtrKyrCell cells;
      cells.Append(Face(i));
      manifolds_.Append(live_->CreateCellManifold(cells));
    }
    ForgetOwedMembersMet();
  }
  void TearDown() override {
    for (KyrChamferBoneData* bone : bones_) delete bone;
    for (KyrDRepSeed* seed : owned_) delete seed;
    configuration_->Release();
  }
  KyrFace* Face(int i) const { return Itf(solid_.faces[static_cast<size_t>(i)]); }
  // A chamfer piece d1d2 (`first`, 1) on `face` between `support1` and `support2`.
  KyrGMLiveChamferRibbonPiece* Piece(int face, int support1, int support2, double first = 1.0,
                                     const double* chord = nullptr) {
    auto* piece = new KyrGMLiveChamferRibbonPiece(
        configuration_, Faces({Face(face)}), KyrLiveTypeChamferd1d2, first, 1.0,
        Faces({Face(support1)}), Faces({Face(support2)}), 0, chord, false, 0);
    owned_.push_back(piece);
    return piece;
  }
  // The chamfer bones of `seeds`; the step meets no owed member.
  void Bones(KyrListPtrKyrDRepSeed& seeds) {
    KyrGMLiveRibbonSorter sorter(configuration_, &factory_, brep_.BodyItf(), nullptr, manifolds_,
                                 seeds, live_);
    EXPECT_EQ(OwedMemberMetBy([&] { sorter.GetChamferBoneSkins(seeds, bones_); }), "");
  }
  // The first face of each support side of `piece`, as "i/j".
  std::string Sides(KyrGMLiveChamferRibbonPiece* piece) const {
    KyrListPtrKyrFace a, b;
    piece->GetSupports(a, b);
    auto index = [&](const KyrListPtrKyrFace& side) {
      for (int i = 0; i < 6; ++i)
        if (side.Size() > 0 && side[1] == Face(i)) return std::to_string(i);
      return std::string("?");
    };
    return index(a) + "/" + index(b);
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid solid_;
  KyrLiveBodyOrx* live_ = nullptr;
  KyrListPtrKyrCellManifold manifolds_;
  std::vector<KyrDRepSeed*> owned_;
  KyrListPtrKyrChamferBoneData bones_;
  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration();
};

TEST_F(KyrGMLiveRibbonSorterChamferBonesTest, EmptySeedListGivesNoBone) {
  KyrListPtrKyrDRepSeed seeds;
  Bones(seeds);
  EXPECT_EQ(bones_.Size(), 0);
}

// The top and the bottom, both between y = 0 and y = 1 with equal parameters, are one group of
// two components: one bone each, both with the values of the group's first piece.
TEST_F(KyrGMLiveRibbonSorterChamferBonesTest, TwoComponentsOfOneGroupMakeTwoBones) {
  KyrListPtrKyrDRepSeed seeds;
  seeds.Append(Piece(1, 2, 3, 1.0));
  seeds.Append(Piece(0, 2, 3, 1.0));
  Bones(seeds);
  ASSERT_EQ(bones_.Size(), 2);
  std::vector<KyrFace*> faces;
  for (KyrChamferBoneData* bone : bones_) {
    KyrListPtrKyrFace own;
    bone->GetFaces(own);
    ASSERT_EQ(own.Size(), 1);
    faces.push_back(own[1]);
    ASSERT_NE(bone->ChamferType(), nullptr);
    EXPECT_EQ(*bone->ChamferType(), KyrLiveTypeChamferd1d2);
    EXPECT_DOUBLE_EQ(*bone->FirstValue(), 1.0);
    EXPECT_DOUBLE_EQ(*bone->SecondValue(), 1.0);
    ASSERT_NE(bone->ShortTag(), nullptr);
    EXPECT_EQ(*bone->ShortTag(), 1) << "convex";
  }
  EXPECT_NE(faces[0], faces[1]);
}

// The chord of the pieces reaches the bone from the plane management on; below it no bone gets
// a chord.
TEST_F(KyrGMLiveRibbonSorterChamferBonesTest, ChordOnlyFromThePlaneManagement) {
  const double chord = 0.75;
  for (bool older : {false, true}) {
    SCOPED_TRACE(older ? "BelowPlaneManagement" : "Newest");
    if (older) {
      configuration_->SetOrxLevel("GetChamferBoneSkins",
                                  KyrOrxVersionLevel_ChamferRecognizer_PlaneManagement - 1);
    }
    KyrListPtrKyrDRepSeed seeds;
    seeds.Append(Piece(1, 2, 3, 1.0, &chord));
    Bones(seeds);
    ASSERT_EQ(bones_.Size(), 1);
    double value = 0.0;
    EXPECT_EQ(bones_[1]->GetChord(value), !older);
    if (!older) {
      EXPECT_DOUBLE_EQ(value, chord);
    }
    delete bones_[1];
    bones_.RemoveAll();
  }
}

// The top between y = 0 and y = 1, then the face x = 0 between y = 1 and y = 0: the second
// piece's first support lies on the first side's opposite, so it is crossed.
struct CrossedRow {
  const char* name;
  bool belowChamferOnChamfer;  // between the plane management and the chamfer on chamfer
  bool firstReversible, secondReversible;
  const char* first;   // the sides of the first piece afterwards
  const char* second;  // the sides of the second piece afterwards
};
void PrintTo(const CrossedRow& row, std::ostream* out) { *out << row.name; }

class KyrGMLiveRibbonSorterCrossedTest : public KyrGMLiveRibbonSorterChamferBonesTest,
                                         public ::testing::WithParamInterface<CrossedRow> {};

TEST_P(KyrGMLiveRibbonSorterCrossedTest, CrossedPieceSiding) {
  const CrossedRow& row = GetParam();
  ASSERT_LT(KyrOrxVersionLevel_ChamferRecognizer_PlaneManagement,
            KyrOrxVersionLevel_ChamferRecognizer_ChamferOnChamfer);
  if (row.belowChamferOnChamfer) {
    configuration_->SetOrxLevel("GetChamferBoneSkins",
                                KyrOrxVersionLevel_ChamferRecognizer_ChamferOnChamfer - 1);
  }
  KyrGMLiveChamferRibbonPiece* first = Piece(1, 2, 3);
  KyrGMLiveChamferRibbonPiece* second = Piece(4, 3, 2);
  if (row.firstReversible) first->SetReversible();
  if (row.secondReversible) second->SetReversible();
  KyrListPtrKyrDRepSeed seeds;
  seeds.Append(first);
  seeds.Append(second);
  Bones(seeds);
  EXPECT_EQ(Sides(first), row.first);
  EXPECT_EQ(Sides(second), row.second);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrGMLiveRibbonSorterCrossedTest,
    ::testing::Values(
        CrossedRow{"ReversibleLaterPieceSwapped", false, false, true, "2/3", "2/3"},
        CrossedRow{"ReversibleEarlierPiecesSwappedInstead", false, true, false, "3/2", "3/2"},
        CrossedRow{"NothingReversibleNothingSwapped", false, false, false, "2/3", "3/2"},
        CrossedRow{"OlderReversibleLaterPieceSwapped", true, false, true, "2/3", "2/3"},
        CrossedRow{"OlderNeverSwapsEarlierPieces", true, true, false, "2/3", "3/2"}),
    [](const ::testing::TestParamInfo<CrossedRow>& info) { return info.param.name; });

// The top with its first side over y = 0 and x = 0, two skins: it makes a bone only while its
// component (one face, one smooth skin) has a side of one skin.
TEST_F(KyrGMLiveRibbonSorterChamferBonesTest, SidesOverTwoSkinsMakeNoBoneUnlessOneSideIsOneSkin) {
  for (bool secondSideOneSkin : {true, false}) {
    SCOPED_TRACE(secondSideOneSkin ? "SecondSideOneSkin" : "BothSidesTwoSkins");
    KyrListPtrKyrFace second = Faces({Face(3)});
    if (!secondSideOneSkin) second.Append(Face(5));
    auto* piece = new KyrGMLiveChamferRibbonPiece(
        configuration_, Faces({Face(1)}), KyrLiveTypeChamferd1d2, 1.0, 1.0,
        Faces({Face(2), Face(4)}), second, 0, nullptr, false, 0);
    owned_.push_back(piece);
    KyrListPtrKyrDRepSeed seeds;
    seeds.Append(piece);
    KyrListPtrKyrDRepSeed convexities[2];
    KyrGMLiveRibbonSorter::SortChamferPiecesByConvexity(seeds, brep_.BodyItf(), convexities,
                                                        configuration_);
    ASSERT_EQ(convexities[0].Size(), 1) << "a convex piece either way";
    Bones(seeds);
    EXPECT_EQ(bones_.Size(), secondSideOneSkin ? 1 : 0);
    for (KyrChamferBoneData* bone : bones_) delete bone;
    bones_.RemoveAll();
  }
}

// Side edges of the top between y = 0 and x = 0: its two free edges (y = 1 and x = 1) meet at a
// corner, so the connexity puts both on one side and the other side stays empty; an untwisted
// piece takes one free edge for each side without asking.
TEST_F(KyrGMLiveRibbonSorterChamferBonesTest, SideEdges_UntwistedPieceTakesOneFreeEdgeEachSide) {
  for (bool untwist : {false, true}) {
    SCOPED_TRACE(untwist ? "Untwisted" : "Plain");
    auto* piece = new KyrGMLiveChamferRibbonPiece(
        configuration_, Faces({Face(1)}), KyrLiveTypeChamferd1d2, 1.0, 1.0, Faces({Face(2)}),
        Faces({Face(4)}), 0, nullptr, untwist, 0);
    owned_.push_back(piece);
    KyrListPtrKyrEdge first, second;
    KyrGMLiveRibbonSorter::ComputeChamferSideEdges(configuration_, piece, first, second);
    EXPECT_EQ(first.Size(), untwist ? 1 : 2);
    EXPECT_EQ(second.Size(), untwist ? 1 : 0);
    if (untwist && first.Size() == 1 && second.Size() == 1) {
      EXPECT_NE(first[1], second[1]);
    }
  }
}

}  // namespace
