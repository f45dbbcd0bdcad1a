// The ribbon sorter's track edges of a bone: a side face split in two along the bone, both parts
// on one plane, makes the second part join the side, and its edge with the bone a track edge;
// a face on another surface never joins; and the border analyzer cached on a bone.

#include <gtest/gtest.h>

#include <memory>

#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrFilletBoneData.h"
#include "KyrGMFilletBorderAnalyzer.h"
#include "KyrGMLiveRibbonSorter.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxObject.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "recognition/KyrTestRibbonSorterStrip.h"
#include "KyrVertex.h"
#include "KyrVqFace.h"

namespace {

using KyrGMLiveRibbonSorterBoneBordersTest = KyrTestRibbonSorterStrip;

// The bone B = [1, 2] x [0, 1] between the side A1 = [0, 1] x [0, 0.5] and the side C =
// [2, 3] x [0, 1]; A2 = [0, 1] x [0.5, 1] lies beside A1 and B, on A1's plane object or on a
// plane of its own in the same place.
class KyrGMLiveRibbonSorterSplitSideTest : public KyrTestRibbonSorterStrip,
                                           public ::testing::WithParamInterface<bool> {};

TEST_P(KyrGMLiveRibbonSorterSplitSideTest, SplitSideJoinsAndGivesATrackEdge) {
  const bool sharedPlane = GetParam();
  KyrGeoFactory factory;
  KyrTestBrep split(factory);
  const KyrMathVector u(1, 0, 0), v(0, 1, 0);
  KyrFace* bone = Itf(
      split.MakeFace(KyrMathPoint(1, 0, 0), u, v, {{{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0.5}}}));
  KyrVqFace* first =
      split.MakeFace(KyrMathPoint(0, 0, 0), u, v, {{{0, 0}, {1, 0}, {1, 0.5}, {0, 0.5}}});
  const std::vector<std::vector<std::pair<double, double>>> upper = {
      {{0, 0.5}, {1, 0.5}, {1, 1}, {0, 1}}};
  KyrFace* second = Itf(sharedPlane ? split.MakeFaceOnPlane(KyrTestBrep::PlaneOf(first),
                                                            KyrMathPoint(0, 0, 0), u, v, upper)
                                    : split.MakeFace(KyrMathPoint(0, 0, 0), u, v, upper));
  KyrFace* other =
      Itf(split.MakeFace(KyrMathPoint(2, 0, 0), u, v, {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}}));
  KyrListPtrKyrDRepSeed seeds;
  KyrListPtrKyrCellManifold inputs;
  KyrGMLiveRibbonSorter sorter(configuration_, &factory, split.BodyItf(), nullptr, inputs, seeds,
                               nullptr);
  KyrListPtrKyrFace side1 = Faces({Itf(first)}), side2 = Faces({other});
  KyrListPtrKyrVertex vertices1, vertices2;
  KyrListPtrKyrEdge tracks1, tracks2;
  int status = -1;
  EXPECT_EQ(OwedMemberMetBy([&] {
              status = sorter.ComputeBoneTrackEdges(Faces({bone}), side1, side2, vertices1,
                                                    vertices2, tracks1, tracks2);
            }),
            "");
  EXPECT_EQ(status, 0);
  ASSERT_EQ(side1.Size(), 2);
  EXPECT_EQ(side1[2], second);
  EXPECT_EQ(tracks1.Size(), 2);
  EXPECT_EQ(vertices1.Size(), 3);
  EXPECT_EQ(side2.Size(), 1);
  EXPECT_EQ(tracks2.Size(), 1);
  EXPECT_EQ(vertices2.Size(), 2);
}

INSTANTIATE_TEST_SUITE_P(Planes, KyrGMLiveRibbonSorterSplitSideTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "OnePlaneObject" : "TwoPlanesInOnePlace";
                         });

// The top of the closed unit cube between its sides y = 0 and y = 1: the faces x = 0 and x = 1
// touch both the bone and the sides but lie on other planes, so the sides stay as given.
TEST_F(KyrGMLiveRibbonSorterBoneBordersTest, FaceOnAnotherSurfaceNeverJoins) {
  KyrGeoFactory factory;
  KyrTestBrep cube(factory);
  KyrTestBrep::Solid solid = cube.MakeClosedCube();
  auto face = [&](int i) { return Itf(solid.faces[static_cast<size_t>(i)]); };
  KyrListPtrKyrDRepSeed seeds;
  KyrListPtrKyrCellManifold inputs;
  KyrGMLiveRibbonSorter sorter(configuration_, &factory, cube.BodyItf(), nullptr, inputs, seeds,
                               nullptr);
  KyrListPtrKyrFace side1 = Faces({face(2)}), side2 = Faces({face(3)});
  KyrListPtrKyrVertex vertices1, vertices2;
  KyrListPtrKyrEdge tracks1, tracks2;
  EXPECT_EQ(OwedMemberMetBy([&] {
              sorter.ComputeBoneTrackEdges(Faces({face(1)}), side1, side2, vertices1, vertices2,
                                           tracks1, tracks2);
            }),
            "");
  EXPECT_EQ(side1.Size(), 1);
  EXPECT_EQ(side2.Size(), 1);
  EXPECT_EQ(tracks1.Size(), 1);
  EXPECT_EQ(tracks2.Size(), 1);
}

// The analyzer cached on a bone answers again, also for a debug tag no bone face carries; the
// debug tag of a bone face has it built anew.
TEST_F(KyrGMLiveRibbonSorterBoneBordersTest, CachedAnalyzerRebuiltOnlyForADebuggedFace) {
  KyrListPtrKyrDRepSeed seeds;
  KyrGMLiveRibbonSorter* sorter = Sorter(seeds);
  KyrFilletBoneData bone(Faces({B()}), Faces({A()}), Faces({C()}));
  KyrGMFilletBorderAnalyzer* first = nullptr;
  EXPECT_EQ(OwedMemberMetBy([&] {
              sorter->GetBoneBorderAnalyzer(&bone, first, nullptr, nullptr, nullptr, nullptr, 0);
            }),
            "");
  ASSERT_NE(first, nullptr);
  KyrGMFilletBorderAnalyzer* again = nullptr;
  sorter->GetBoneBorderAnalyzer(&bone, again, nullptr, nullptr, nullptr, nullptr, 5462);
  EXPECT_EQ(again, first) << "no face of the bone carries the tag";
  B()->GetImpl()->SetPersistentTag(5462);
  KyrListPtrKyrEdge tracks1, tracks2;
  sorter->GetBoneBorderAnalyzer(&bone, again, &tracks1, &tracks2, nullptr, nullptr, 5462);
  ASSERT_NE(again, nullptr);
  EXPECT_NE(again, first) << "the debugged face has its bone analysed again";
  EXPECT_EQ(tracks1.Size(), 1);
  EXPECT_EQ(tracks2.Size(), 1);
  KyrGMFilletBorderAnalyzer* kept = nullptr;
  KyrListPtrKyrEdge cachedTracks[2];
  KyrListPtrKyrVertex cachedVertices[2];
  bone.GetBorderAnalyzer(kept, cachedTracks, cachedVertices);
  EXPECT_EQ(kept, again);
  B()->GetImpl()->SetPersistentTag(0);
}

}  // namespace
