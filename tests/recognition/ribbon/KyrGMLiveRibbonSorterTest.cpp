// The ribbon sorter: construction and results, the reference-radius filter, the pairing
// detection, where its run stops, and the face attribute registry.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <cstddef>
#include <vector>

#include "analysis/KyrTestSurfaceOnPlane.h"
#include "KyrBoneChamfer.h"
#include "KyrBoneFillet.h"
#include "KyrCell.h"
#include "KyrChamferBoneData.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrEnvironment.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrFilletBoneData.h"
#include "KyrFilletJointData.h"
#include "KyrFilletSurface.h"
#include "KyrGMFilletBorderAnalyzer.h"
#include "KyrGMLiveChamferRibbonPortion.h"
#include "KyrGMLiveFilletCompleteSkeletonPortion.h"
#include "KyrGMLiveFilletRadiusData.h"
#include "KyrGMLiveFilletRibbonPortion.h"
#include "KyrGMLiveRibbonSorter.h"
#include "KyrGMLiveSubExtrusionPrimitive.h"
#include "KyrGeoFactory.h"
#include "KyrIsoParameter.h"
#include "KyrJointFillet.h"
#include "KyrListValOf.h"
#include "KyrLiveBodyOrx.h"
#include "KyrLoop.h"
#include "KyrMathBox.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxAttrId.h"
#include "KyrOrxFunctionRegistry.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPLine.h"
#include "KyrPoint.h"
#include "KyrPlane.h"
#include "KyrRawColl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSurLimits.h"
#include "KyrSurParam.h"
#include "KyrTestBrep.h"
#include "recognition/KyrTestFaceOnParameterRectangle.h"
#include "KyrTestOwedMembers.h"
#include "recognition/KyrTestRibbonSorterStrip.h"
#include "KyrTolerance.h"
#include "KyrVertex.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqVertex.h"
#include "live/KyrCellManifold.h"
#include "live/KyrGMLiveExtrusionPrimitive.h"
#include "live/KyrRecognizerContext.h"
#include "live/KyrRecognizerParams.h"

namespace {

using RibbonSorterFixture = KyrTestRibbonSorterStrip;

// ---------------------------------------------------------------------------------------------
// Construction and results.

using KyrGMLiveRibbonSorterTest = RibbonSorterFixture;

TEST_F(KyrGMLiveRibbonSorterTest, Results_EmptySorterGivesNothingAndRefusesIndices) {
  KyrListPtrKyrDRepSeed seeds;
  KyrGMLiveRibbonSorter* sorter = Sorter(seeds);
  KyrListPtrKyrCellManifold bone, supports1, supports2;
  bone.Append(manifolds_[1]);
  bool twoRadius = true;
  sorter->GetBoneCellManifolds(1, bone, supports1, supports2, twoRadius);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  EXPECT_EQ(bone.Size(), 1) << "an index out of range fills nothing";
  double value = 5.0;
  bool logical = true;
  sorter->GetChamferBoneCellManifolds(0, bone, supports1, supports2, value, logical);
  bool chordal = true;
  double chord = 3.0;
  sorter->IsConstantChordalBone(1, chordal, chord);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 3);

  KyrListPtrKyrFace boneFaces = Faces({A()}), jointFaces = Faces({B()});
  sorter->GetBoneAndJointFaces(boneFaces, jointFaces);
  EXPECT_EQ(boneFaces.Size(), 0);
  EXPECT_EQ(jointFaces.Size(), 0);
  KyrListPtrListPOfKyrCellManifold lists;
  sorter->GetBoneAndJointCellManifolds(lists);
  EXPECT_EQ(lists.Size(), 0);
  KyrListPtrKyrDRepSeed pieces;
  pieces.Append(Fillet(Faces({A()}), 1.0));
  EXPECT_EQ(sorter->GetConstantPiecesOnVariableBones(pieces), 0);
  EXPECT_EQ(pieces.Size(), 1);
  sorter->GetCreatedChamferPieces(pieces);
  EXPECT_EQ(pieces.Size(), 0) << "the output is emptied first";
  KyrListPtrKyrFace first = Faces({C()}), second;
  KyrRawColldouble values;
  sorter->GetPairings(first, second, values);
  EXPECT_EQ(first.Size(), 1) << "the pairings are appended";
  EXPECT_EQ(second.Size(), 0);
  EXPECT_EQ(values.Size(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

// ---------------------------------------------------------------------------------------------
// Reference radius of a piece's tangent neighbourhood.

struct ReferenceRow {
  const char* name;
  double neighbourRadius;  // radius of the fillet ribbon piece on B; < 0: B is in no seed
  bool neighbourIsRibbon;  // false: B is held by a spherical fillet piece
  bool obtained;
  double reference;
};
void PrintTo(const ReferenceRow& row, std::ostream* out) { *out << row.name; }

class KyrGMLiveRibbonSorterReferenceTest : public RibbonSorterFixture,
                                           public ::testing::WithParamInterface<ReferenceRow> {};

// The piece on A (radius 5) has one smooth neighbour, B.
TEST_P(KyrGMLiveRibbonSorterReferenceTest, ReferenceRadiusOfTheNeighbourhood) {
  const ReferenceRow& row = GetParam();
  KyrGMLiveFilletRibbonPiece* piece = Fillet(Faces({A()}), 5.0);
  KyrListPtrKyrDRepSeed seeds;
  seeds.Append(piece);
  if (row.neighbourRadius >= 0.0) {
    if (row.neighbourIsRibbon) {
      seeds.Append(Fillet(Faces({B()}), row.neighbourRadius));
    } else {
      auto* sphere = new KyrGMLiveFilletSphericalPiece(Faces({B()}), row.neighbourRadius);
      owned_.push_back(sphere);
      seeds.Append(sphere);
    }
  }
  KyrGMLiveRibbonSorter* sorter = Sorter(seeds);
  double reference = -1.0;
  EXPECT_EQ(sorter->ComputeReferenceRadius(piece, seeds, reference), row.obtained);
  if (row.obtained) {
    EXPECT_DOUBLE_EQ(reference, row.reference);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrGMLiveRibbonSorterReferenceTest,
    ::testing::Values(ReferenceRow{"RibbonNeighbour", 0.4, true, true, 0.4},
                      ReferenceRow{"NeighbourInNoSeed", -1.0, true, false, 0.0},
                      ReferenceRow{"NeighbourNotARibbon", 0.4, false, true, 0.0}),
    [](const ::testing::TestParamInfo<ReferenceRow>& info) { return info.param.name; });

TEST_F(KyrGMLiveRibbonSorterTest,
       ReferenceRadius_LargestOfTheNeighboursAndDroppedSeedsHoldNothing) {
  // B sits between A (radius 0.5) and C (radius 0.7): both are smooth neighbours.
  KyrGMLiveFilletRibbonPiece* onA = Fillet(Faces({A()}), 0.5);
  KyrGMLiveFilletRibbonPiece* onB = Fillet(Faces({B()}), 5.0);
  KyrGMLiveFilletRibbonPiece* onC = Fillet(Faces({C()}), 0.7);
  KyrListPtrKyrDRepSeed seeds;
  seeds.Append(onA);
  seeds.Append(onB);
  seeds.Append(onC);
  KyrGMLiveRibbonSorter* sorter = Sorter(seeds);
  double reference = 0.0;
  ASSERT_TRUE(sorter->ComputeReferenceRadius(onB, seeds, reference));
  EXPECT_DOUBLE_EQ(reference, 0.7);
  // A seed dropped by the filter (a null entry) holds nothing: B then has a neighbour in no seed.
  KyrListPtrKyrDRepSeed working(seeds);
  working[3] = nullptr;
  EXPECT_FALSE(sorter->ComputeReferenceRadius(onB, working, reference));
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrGMLiveRibbonSorterTest, ReferenceRadius_OlderLevelsUseTheDefaultAngle) {
  configuration_->SetOrxLevel("", KyrOrxVersionLevel_FilletRecog_AdvancedSphereTreatment - 1);
  KyrGMLiveFilletRibbonPiece* piece = Fillet(Faces({A()}), 5.0);
  KyrListPtrKyrDRepSeed seeds;
  seeds.Append(piece);
  seeds.Append(Fillet(Faces({B()}), 0.4));
  KyrGMLiveRibbonSorter* sorter = Sorter(seeds);
  double reference = 0.0;
  EXPECT_TRUE(sorter->ComputeReferenceRadius(piece, seeds, reference));
  EXPECT_DOUBLE_EQ(reference, 0.4);
  EXPECT_TRUE(NoOwedMemberMet());
}

// ---------------------------------------------------------------------------------------------
// Pairing detection.

struct PairingCall {
  int calls = 0;
  KyrGeoFactory* factory = nullptr;
  KyrBody* body = nullptr;
  double value = 0.0;
  bool flag = false;
  int faces = 0;
  bool raise = false;
};
PairingCall gPairing;

long FakePairing(KyrGeoFactory* factory, KyrTopData*, KyrBody* body, double value,
                 const KyrListPtrKyrFace& faces, bool flag, KyrListPtrKyrFace& first,
                 KyrListPtrKyrFace& second, KyrRawColldouble& values) {
  ++gPairing.calls;
  gPairing.factory = factory;
  gPairing.body = body;
  gPairing.value = value;
  gPairing.flag = flag;
  gPairing.faces = faces.Size();
  if (gPairing.raise) throw KyrError("TestPairingError");
  if (faces.Size() >= 2) {
    first.Append(faces[1]);
    second.Append(faces[2]);
    values.Append(value);
  }
  return 0;
}

class KyrGMLiveRibbonSorterPairingTest : public RibbonSorterFixture {
 protected:
  void SetUp() override {
    RibbonSorterFixture::SetUp();
    gPairing = PairingCall();
  }
  void TearDown() override {
    KyrOrxFunctionRegistry::Register("KyrTopologicalOperators", "KyrRunPairingRecognition",
                                     nullptr);
    RibbonSorterFixture::TearDown();
  }
  void RegisterFake() {
    KyrOrxFunctionRegistry::Register("KyrTopologicalOperators", "KyrRunPairingRecognition",
                                     reinterpret_cast<void*>(&FakePairing));
  }
};

TEST_F(KyrGMLiveRibbonSorterPairingTest, Detection_FilletFacesGoToTheLookedUpFunction) {
  KyrListPtrKyrDRepSeed seeds;
  KyrGMLiveFilletRibbonPiece* onA = Fillet(Faces({A()}), 1.0);
  KyrGMLiveFilletRibbonPiece* onB = Fillet(Faces({B()}), 1.0);
  KyrGMLiveChamferRibbonPiece* onC = Chamfer(Faces({C()}));
  seeds.Append(onA);
  seeds.Append(onC);
  seeds.Append(onB);
  KyrGMLiveRibbonSorter* sorter = Sorter(seeds);
  sorter->EnablePairingFilletFilter(0.25);
  sorter->DetectPairings(seeds);
  EXPECT_EQ(gPairing.calls, 0) << "no function registered: the detection is skipped";

  RegisterFake();
  sorter->DetectPairings(seeds);
  EXPECT_EQ(gPairing.calls, 1);
  EXPECT_EQ(gPairing.factory, &factory_);
  EXPECT_EQ(gPairing.body, brep_.BodyItf());
  EXPECT_DOUBLE_EQ(gPairing.value, 0.25);
  EXPECT_TRUE(gPairing.flag);
  EXPECT_EQ(gPairing.faces, 2) << "only the faces of fillet pieces";
  KyrListPtrKyrFace first, second;
  KyrRawColldouble values;
  sorter->GetPairings(first, second, values);
  ASSERT_EQ(first.Size(), 1);
  EXPECT_EQ(first[1], A());
  EXPECT_EQ(second[1], B());
  ASSERT_EQ(values.Size(), 1);
  EXPECT_DOUBLE_EQ(values[1], 0.25);

  EXPECT_TRUE(sorter->IsPairedPiece(onA));
  EXPECT_TRUE(sorter->IsPairedPiece(onB));
  EXPECT_FALSE(sorter->IsPairedPiece(onC)) << "a chamfer piece is no live fillet piece";
  EXPECT_FALSE(sorter->IsPairedPiece(Fillet(Faces({D()}), 1.0)));
  EXPECT_FALSE(sorter->IsPairedPiece(nullptr));
  EXPECT_TRUE(sorter->IsPairedFace(A()));
  EXPECT_TRUE(sorter->IsPairedFace(B()));
  EXPECT_FALSE(sorter->IsPairedFace(C()));
  EXPECT_FALSE(sorter->IsPairedFace(nullptr));
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrGMLiveRibbonSorterPairingTest, Detection_PlatformErrorIsFlushed) {
  KyrListPtrKyrDRepSeed seeds;
  seeds.Append(Fillet(Faces({A()}), 1.0));
  KyrGMLiveRibbonSorter* sorter = Sorter(seeds);
  RegisterFake();
  gPairing.raise = true;
  EXPECT_NO_THROW(sorter->DetectPairings(seeds));
  EXPECT_EQ(gPairing.calls, 1);
  EXPECT_TRUE(NoOwedMemberMet());
}

// ---------------------------------------------------------------------------------------------
// The run on the strip: B is a fillet rolling between A and C, D a fillet of another radius
// leaning on C and E.

struct RunRow {
  const char* name;
  int level;  // the level of the empty name; 0 keeps the newest
  bool keepWithoutSupports;
  int bones;         // bones handed out
  const char* stop;  // the marker the run meets, "" for none
};
void PrintTo(const RunRow& row, std::ostream* out) { *out << row.name; }

class KyrGMLiveRibbonSorterRunTest : public RibbonSorterFixture,
                                     public ::testing::WithParamInterface<RunRow> {};

// The fillet pieces lie on planar stand-ins of fillet faces: the platform makes no cylinder, so
// the support sider, which reads the circular direction of the fillet surfaces, sides no
// support, and the bones keep their faces, radius and convexity only.
TEST_P(KyrGMLiveRibbonSorterRunTest, RunBuildsOneBonePerRibbon) {
  const RunRow& row = GetParam();
  if (row.level != 0) configuration_->SetOrxLevel("", row.level);
  KyrListPtrKyrDRepSeed seeds;
  seeds.Append(Ribbon(Faces({B()}), Faces({A()}), Faces({C()}), 2.0));
  seeds.Append(Ribbon(Faces({D()}), Faces({C()}), Faces({E()}), 3.0));
  KyrGMLiveRibbonSorter* sorter = Sorter(seeds);
  sorter->SetKeepBonesWithoutSupports(row.keepWithoutSupports);
  int status = -1;
  EXPECT_EQ(OwedMemberMetBy([&] { status = sorter->Run(); }), row.stop);
  if (std::string(row.stop).empty()) {
    EXPECT_EQ(status, 0);
  }
  ASSERT_EQ(sorter->GetNbBones(), row.bones);
  EXPECT_EQ(sorter->GetNbJoints(), 0);
  EXPECT_EQ(sorter->GetNbChamferBones(), 0);
  const double radii[2] = {2.0, 3.0};
  KyrFace* faces[2] = {B(), D()};
  for (int i = 1; i <= row.bones; ++i) {
    KyrListPtrKyrCellManifold bone, supports1, supports2;
    bool twoRadius = true;
    sorter->GetBoneCellManifolds(i, bone, supports1, supports2, twoRadius);
    ASSERT_EQ(bone.Size(), 1);
    EXPECT_EQ(bone[1], live_->GetCellManifoldFromCell(faces[i - 1]));
    EXPECT_FALSE(twoRadius);
  }
  KyrListPtrKyrFace boneFaces, jointFaces;
  sorter->GetBoneAndJointFaces(boneFaces, jointFaces);
  EXPECT_EQ(boneFaces.Size(), row.bones);
  (void)radii;
}

// The debug display of the run colours the edges between two faces of the body along the
// bones by their sharpness: the smooth edges of the strip green, the sharp edge of B with a wall
// across it red; the edges of one face only, and those away from the bones, stay as they are.
class KyrGMLiveRibbonSorterWalledTest : public RibbonSorterFixture {
 protected:
  // A wall on the plane y = 0 across the edge of B from x = 1 to x = 2, then the strip.
  void SetUp() override {
    brep_.MakeFace(KyrMathPoint(1, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 0, 1),
                   {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
    RibbonSorterFixture::SetUp();
  }
};

TEST_F(KyrGMLiveRibbonSorterWalledTest, DebugEdgeSharpness_ColoursTheEdgesAlongTheBones) {
  auto colourOf = [&](const KyrMathPoint& a, const KyrMathPoint& b) {
    int red = -1, green = -1, blue = -1;
    if (!brep_.Edge(a, b)->GetColor(red, green, blue)) return std::string("none");
    return std::to_string(red) + "," + std::to_string(green) + "," + std::to_string(blue);
  };
  KyrListPtrKyrDRepSeed seeds;
  seeds.Append(Ribbon(Faces({B()}), Faces({A()}), Faces({C()}), 2.0));
  seeds.Append(Ribbon(Faces({D()}), Faces({C()}), Faces({E()}), 3.0));
  setenv("FilletRecog_DebugEdgeSharpness", "1", 1);
  KyrOrxDebugAvailableHooks::Force(1);
  int status = -1;
  KyrGMLiveRibbonSorter* sorter = Sorter(seeds);
  sorter->SetKeepBonesWithoutSupports(true);
  EXPECT_EQ(OwedMemberMetBy([&] { status = sorter->Run(); }), "");
  KyrOrxDebugAvailableHooks::Force(-1);
  unsetenv("FilletRecog_DebugEdgeSharpness");
  EXPECT_EQ(status, 0);
  ASSERT_EQ(sorter->GetNbBones(), 2);
  EXPECT_EQ(colourOf(KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 0)), "0,15,0");  // A | B
  EXPECT_EQ(colourOf(KyrMathPoint(2, 0, 0), KyrMathPoint(2, 1, 0)), "0,15,0");  // B | C
  EXPECT_EQ(colourOf(KyrMathPoint(4, 0, 0), KyrMathPoint(4, 1, 0)), "0,15,0");  // D | E
  EXPECT_EQ(colourOf(KyrMathPoint(1, 0, 0), KyrMathPoint(2, 0, 0)), "15,0,0");  // B | wall
  EXPECT_EQ(colourOf(KyrMathPoint(5, 0, 0), KyrMathPoint(5, 1, 0)), "none");    // E | F
  EXPECT_EQ(colourOf(KyrMathPoint(1, 1, 0), KyrMathPoint(2, 1, 0)), "none");    // B only
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrGMLiveRibbonSorterRunTest,
    ::testing::Values(
        // The stepping-bone sort asks which of two preliminary bones was made last: they do
        // not cross, so no step is sorted.
        RunRow{"Newest", 0, true, 2, ""},
        RunRow{"BelowSteppingSort", KyrOrxVersionLevel_FilletRecog_SteppingBoneSorting - 1, true, 2,
               ""},
        RunRow{"BonesWithoutSupportsDropped",
               KyrOrxVersionLevel_FilletRecog_SteppingBoneSorting - 1, false, 0, ""},
        RunRow{"BelowMultiStep", KyrOrxVersionLevel_FilletRecog_RemoveMultipleSteppingFillets - 1,
               true, 2, ""},
        // The older bone and joint recognition, iterated.
        RunRow{"OlderRecognition", KyrOrxVersionLevel_FilletRecog_NewBoneVSJointRecognition - 1,
               true, 2, ""}),
    [](const ::testing::TestParamInfo<RunRow>& info) { return info.param.name; });

// ---------------------------------------------------------------------------------------------
// Radius split: P on B between Q1 on A and Q2 on C, each leaning on P.

// The names of the seeds of `list` among `named`, in list order, separated by spaces.
std::string Names(const KyrListPtrKyrDRepSeed& list,
                  const std::vector<std::pair<const char*, KyrDRepSeed*>>& named) {
  std::string text;
  for (KyrDRepSeed* seed : list)
    for (const auto& [name, candidate] : named)
      if (candidate == seed) text += (text.empty() ? "" : " ") + std::string(name);
  return text;
}

struct SplitRow {
  const char* name;
  double piece, first, second;  // largest radii of P, Q1, Q2
  double smallest;              // < 0: constant pieces; else P's smallest, Q's is twice it
  short firstConvexity;
  bool excludePiece;
  bool plainSupportBesideQ1;  // P's first side also holds E, which no seed holds
  bool olderRadiusLevel;      // "RibbonSorter_GetRadius" below GMTessform_Level03
  const char* setAside;
  const char* rest;
};
void PrintTo(const SplitRow& row, std::ostream* out) { *out << row.name; }

class KyrGMLiveRibbonSorterSplitTest : public RibbonSorterFixture,
                                       public ::testing::WithParamInterface<SplitRow> {};

TEST_P(KyrGMLiveRibbonSorterSplitTest, SplitByNeighbourRadius) {
  const SplitRow& row = GetParam();
  if (row.olderRadiusLevel)
    configuration_->SetOrxLevel("RibbonSorter_GetRadius",
                                KyrOrxVersionLevel_GMTessform_Level03 - 1);
  const double smallest = row.smallest;
  KyrListPtrKyrFace pieceSide1 = Faces({A()});
  if (row.plainSupportBesideQ1) pieceSide1.Append(E());
  KyrGMLiveFilletRibbonPiece* piece =
      Ribbon(Faces({B()}), pieceSide1, Faces({C()}), row.piece, 1, smallest);
  KyrGMLiveFilletRibbonPiece* first = Ribbon(Faces({A()}), Faces({B()}), Faces({F()}), row.first, 1,
                                             smallest < 0 ? -1.0 : 2 * smallest);
  KyrGMLiveFilletRibbonPiece* second = Ribbon(Faces({C()}), Faces({B()}), Faces({D()}), row.second,
                                              1, smallest < 0 ? -1.0 : 2 * smallest);
  first->SetConvexity(row.firstConvexity, brep_.BodyItf());
  KyrListPtrKyrDRepSeed seeds, excluded, setAside, rest;
  seeds.Append(piece);
  seeds.Append(first);
  seeds.Append(second);
  if (row.excludePiece) excluded.Append(piece);
  KyrGMLiveRibbonSorter* sorter = Sorter(seeds);
  sorter->SetVariableFilletAuthorized(smallest >= 0.0);
  sorter->SplitPiecesByNeighbourRadius(seeds, excluded, setAside, rest);
  const std::vector<std::pair<const char*, KyrDRepSeed*>> named = {
      {"P", piece}, {"Q1", first}, {"Q2", second}};
  EXPECT_EQ(Names(setAside, named), row.setAside);
  EXPECT_EQ(Names(rest, named), row.rest);
  EXPECT_TRUE(NoOwedMemberMet());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrGMLiveRibbonSorterSplitTest,
    ::testing::Values(
        SplitRow{"SmallBridgeKeepsItsPlace", 2, 5, 5, -1, 1, false, false, false, "Q1 Q2", "P"},
        SplitRow{"OneSmallerNeighbourSetsThePieceAside", 2, 1, 5, -1, 1, false, false, false, "P",
                 "Q1 Q2"},
        SplitRow{"EqualRadiiDoNotCount", 5, 5, 5, -1, 1, false, false, false, "", "P Q1 Q2"},
        SplitRow{"OtherConvexityDoesNotCount", 2, 5, 5, -1, -1, false, false, false, "", "P Q1 Q2"},
        SplitRow{"ExcludedPieceIsSetAside", 2, 5, 5, -1, 1, true, false, false, "P", "Q1 Q2"},
        SplitRow{"SideCountsOnlyWhenEverySupportQualifies", 2, 5, 5, -1, 1, false, true, false, "",
                 "P Q1 Q2"},
        SplitRow{"OlderLevelCountsOneQualifyingSupport", 2, 5, 5, -1, 1, false, true, true, "Q1 Q2",
                 "P"},
        SplitRow{"VariablePiecesToldApartBySmallestRadii", 5, 5, 5, 1, 1, false, false, false,
                 "Q1 Q2", "P"}),
    [](const ::testing::TestParamInfo<SplitRow>& info) { return info.param.name; });

// ---------------------------------------------------------------------------------------------
// Classification by supports: P on A with its first side on B (or on G, which has no cell
// manifold); Q on B tagged under one of the three keys.

struct ClassifyRow {
  const char* name;
  int pieceType;                // fillet type of P
  double neighbourRadius;       // P's radius is 1
  char key;                     // 'A', 'B', 'C' or 0 (Q untagged)
  bool neighbourOnPiece;        // Q's first side is A (P crosses Q)
  bool supportWithoutManifold;  // P's side is G (Q on G) instead of B
  int level;                    // level of the empty name, 0 for the newest
  const char* category;         // where P goes
  int contextFaces;             // faces recorded at crossings on P
  int crossedFaces;             // faces of other pieces recorded on P
};
void PrintTo(const ClassifyRow& row, std::ostream* out) { *out << row.name; }

class KyrGMLiveRibbonSorterClassifyTest : public RibbonSorterFixture,
                                          public ::testing::WithParamInterface<ClassifyRow> {};

TEST_P(KyrGMLiveRibbonSorterClassifyTest, ClassifyByWhatLiesOnTheSupports) {
  const ClassifyRow& row = GetParam();
  if (row.level != 0) configuration_->SetOrxLevel("", row.level);
  KyrFace* support = row.supportWithoutManifold ? G() : B();
  KyrGMLiveFilletRibbonPiece* piece = Ribbon(Faces({A()}), Faces({support}), none_, 1.0);
  piece->SetFilletType(row.pieceType);
  KyrGMLiveFilletRibbonPiece* neighbour =
      Ribbon(Faces({support}), row.neighbourOnPiece ? Faces({A()}) : Faces({D()}), none_,
             row.neighbourRadius);
  KyrListPtrKyrDRepSeed seeds, tagged;
  seeds.Append(piece);
  seeds.Append(neighbour);
  tagged.Append(neighbour);
  KyrGMLiveRibbonSorter* sorter = Sorter(seeds);
  const int keyA = KyrGiveUniqueAttributeKey(), keyB = KyrGiveUniqueAttributeKey(),
            keyC = KyrGiveUniqueAttributeKey();
  if (row.key != 0)
    sorter->AssignFaceToPieceAttribute(row.key == 'A'   ? keyA
                                       : row.key == 'B' ? keyB
                                                        : keyC,
                                       tagged);
  KyrListPtrKyrDRepSeed pieces, freeConstant, freeVariable, joined, undecided, skeletons, chamfers;
  pieces.Append(piece);
  KyrListPtrKyrBoneFillet ignored, bonesMet;
  KyrListPtrKyrJointFillet jointsMet;
  sorter->ClassifyPiecesBySupports(pieces, keyA, keyB, keyC, ignored, freeConstant, freeVariable,
                                   joined, undecided, skeletons, chamfers, bonesMet, jointsMet);
  const std::string category = freeConstant.Size()   ? "free"
                               : freeVariable.Size() ? "variable"
                               : joined.Size()       ? "joined"
                               : undecided.Size()    ? "undecided"
                                                     : "none";
  EXPECT_EQ(category, row.category);
  KyrListPtrKyrFace context, crossed;
  piece->GetCrossingFaces(context);
  piece->GetJoinedFaces(crossed);
  EXPECT_EQ(context.Size(), row.contextFaces);
  EXPECT_EQ(crossed.Size(), row.crossedFaces);
  EXPECT_EQ(skeletons.Size() + chamfers.Size() + bonesMet.Size() + jointsMet.Size(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

const int kBelowDrop2AndPairing = std::min(KyrOrxVersionLevel_FilletRecog_ComplexJointSplit_Drop2,
                                           KyrOrxVersionLevel_FilletRecog_UseFacePairing) -
                                  1;

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrGMLiveRibbonSorterClassifyTest,
    ::testing::Values(
        ClassifyRow{"MatchingNeighbourJoinsASphericalType", 2, 1.0, 'A', false, false, 0, "joined",
                    1, 0},
        ClassifyRow{"SecondKeyServesWithoutTheFirst", 2, 1.0, 'B', false, false, 0, "joined", 1, 0},
        ClassifyRow{"OtherTypeIsUndecided", 6, 1.0, 'A', false, false, 0, "undecided", 0, 0},
        ClassifyRow{"OtherRadiusIsUndecided", 2, 3.0, 'A', false, false, 0, "undecided", 0, 0},
        ClassifyRow{"CrossingPieceIsFree", 2, 1.0, 'C', true, false, 0, "free", 0, 0},
        ClassifyRow{"NotCrossingRecordsTheCrossedFaces", 2, 1.0, 'C', false, false, 0, "free", 0,
                    1},
        ClassifyRow{"NotCrossingJoinsAtOlderLevels", 2, 1.0, 'C', false, false,
                    kBelowDrop2AndPairing, "joined", 0, 0},
        ClassifyRow{"UntaggedSupportIsFree", 2, 1.0, 0, false, false, 0, "free", 0, 0},
        ClassifyRow{"SupportWithoutCellManifoldHasNoInfluence", 2, 1.0, 'A', false, true, 0, "free",
                    0, 0}),
    [](const ::testing::TestParamInfo<ClassifyRow>& info) { return info.param.name; });

TEST_F(KyrGMLiveRibbonSorterTest, Classify_PieceKindsOtherThanRibbons) {
  auto* sphere = new KyrGMLiveFilletSphericalPiece(Faces({A()}), 1.0);
  auto* skeleton = new KyrGMLiveFilletCompleteSkeletonPiece(Faces({B()}));
  auto* plain = new KyrDRepSeed(Faces({C()}));
  owned_.push_back(sphere);
  owned_.push_back(skeleton);
  owned_.push_back(plain);
  KyrGMLiveChamferRibbonPiece* chamfer = Chamfer(Faces({D()}));
  KyrGMLiveFilletRibbonPiece* variable = Ribbon(Faces({E()}), none_, none_, 2.0, 1, 1.0);
  KyrListPtrKyrDRepSeed seeds;
  for (KyrDRepSeed* seed : std::vector<KyrDRepSeed*>{sphere, skeleton, plain, chamfer, variable})
    seeds.Append(seed);
  seeds.Append(nullptr);
  KyrGMLiveRibbonSorter* sorter = Sorter(seeds);
  KyrListPtrKyrDRepSeed freeConstant, freeVariable, joined, undecided, skeletons, chamfers;
  KyrListPtrKyrBoneFillet ignored, bonesMet;
  KyrListPtrKyrJointFillet jointsMet;
  sorter->ClassifyPiecesBySupports(seeds, 0, 0, 0, ignored, freeConstant, freeVariable, joined,
                                   undecided, skeletons, chamfers, bonesMet, jointsMet);
  const std::vector<std::pair<const char*, KyrDRepSeed*>> named = {{"sphere", sphere},
                                                                   {"skeleton", skeleton},
                                                                   {"plain", plain},
                                                                   {"chamfer", chamfer},
                                                                   {"variable", variable}};
  EXPECT_EQ(Names(joined, named), "sphere");
  EXPECT_EQ(Names(undecided, named), "skeleton");
  EXPECT_EQ(Names(skeletons, named), "skeleton");
  EXPECT_EQ(Names(chamfers, named), "chamfer");
  EXPECT_EQ(Names(freeVariable, named), "variable");
  EXPECT_EQ(freeConstant.Size(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrGMLiveRibbonSorterTest, BoneDataFromBoneManifolds_NullGivesNothing) {
  KyrListPtrKyrDRepSeed seeds;
  KyrGMLiveRibbonSorter* sorter = Sorter(seeds);
  KyrListPtrKyrBoneFillet manifolds;
  manifolds.Append(nullptr);
  KyrListPtrKyrFilletBoneData bones;
  sorter->CreateBoneDataFromBoneFillets(manifolds, bones);
  EXPECT_EQ(bones.Size(), 0);
  KyrFilletBoneData* bone = nullptr;
  sorter->CreateBoneDataFromBoneFillet(nullptr, bone);
  EXPECT_EQ(bone, nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
}

// A bone fillet on B with the supports A and C gives a bone record on B's face with those two
// support sides, nothing radius-related set yet; the caller owns the records.
TEST_F(KyrGMLiveRibbonSorterTest, BoneDataFromBoneManifolds_FacesAndSupportsOfTheManifold) {
  KyrListPtrKyrDRepSeed seeds;
  KyrGMLiveRibbonSorter* sorter = Sorter(seeds);
  KyrBoneFillet* manifold = live_->CreateBoneFillet();
  ASSERT_NE(manifold, nullptr);
  KyrListPtrKyrCellManifold rep, contexts[2];
  rep.Append(manifolds_[2]);  // the cell manifold of B (the list counts from 1)
  contexts[0].Append(manifolds_[1]);
  contexts[1].Append(manifolds_[3]);
  manifold->Init(rep, contexts, 2.0);
  KyrListPtrKyrBoneFillet manifoldList;
  manifoldList.Append(manifold);
  manifoldList.Append(nullptr);
  manifoldList.Append(manifold);
  KyrListPtrKyrFilletBoneData bones;
  sorter->CreateBoneDataFromBoneFillets(manifoldList, bones);
  ASSERT_EQ(bones.Size(), 2) << "one record per non-null manifold";
  EXPECT_NE(bones[1], bones[2]);
  for (KyrFilletBoneData* bone : bones) {
    KyrListPtrKyrFace faces, side0, side1;
    bone->GetBoneFaces(faces);
    bone->GetSupportFaces(side0, side1);
    EXPECT_EQ(faces.Size(), 1);
    EXPECT_EQ(faces.Locate(B()), 1);
    EXPECT_EQ(side0.Size(), 1);
    EXPECT_EQ(side0.Locate(A()), 1);
    EXPECT_EQ(side1.Size(), 1);
    EXPECT_EQ(side1.Locate(C()), 1);
    EXPECT_EQ(bone->GetRadiusCount(), 0);
    delete bone;
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// ---------------------------------------------------------------------------------------------
// Edge crossing test.

struct ThroughRow {
  const char* name;
  std::vector<std::pair<int, int>> group;  // vertices of the group at (x, y, 0)
  std::pair<int, int> end1, end2;
  std::vector<std::pair<int, int>> side1, side2;
  bool older;  // level below FilletRecog_NewBoneVSJointRecognition
  bool kept;
};
void PrintTo(const ThroughRow& row, std::ostream* out) { *out << row.name; }

class KyrGMLiveRibbonSorterThroughTest : public RibbonSorterFixture,
                                         public ::testing::WithParamInterface<ThroughRow> {
 protected:
  KyrVertex* V(std::pair<int, int> at) {
    return static_cast<KyrVertex*>(
        brep_.Vertex(KyrMathPoint(at.first, at.second, 0))->GetInterface());
  }
  KyrListPtrKyrVertex Vs(const std::vector<std::pair<int, int>>& points) {
    KyrListPtrKyrVertex list;
    for (const auto& at : points) list.Append(V(at));
    return list;
  }
};

// The pieces are A and B (common vertices (1, 0) and (1, 1)); the bone is C.
TEST_P(KyrGMLiveRibbonSorterThroughTest, CrossingThroughSides) {
  const ThroughRow& row = GetParam();
  if (row.older)
    configuration_->SetOrxLevel("", KyrOrxVersionLevel_FilletRecog_NewBoneVSJointRecognition - 1);
  KyrListPtrKyrDRepSeed seeds;
  KyrGMLiveRibbonSorter* sorter = Sorter(seeds);
  EXPECT_EQ(sorter->IsCrossingThroughSides(V(row.end1), V(row.end2), Vs(row.group), Vs(row.side1),
                                           Vs(row.side2), Faces({C()}), Faces({A(), B()})),
            row.kept);
  EXPECT_TRUE(NoOwedMemberMet());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrGMLiveRibbonSorterThroughTest,
    ::testing::Values(
        ThroughRow{
            "EndsOnBothSides", {{2, 0}, {2, 1}}, {2, 0}, {2, 1}, {{2, 0}}, {{2, 1}}, true, true},
        ThroughRow{"EndsOnBothSidesNewest",
                   {{2, 0}, {2, 1}},
                   {2, 0},
                   {2, 1},
                   {{2, 0}},
                   {{2, 1}},
                   false,
                   true},
        ThroughRow{"BothEndsOnOneSideOlderLevel",
                   {{2, 0}, {3, 0}, {3, 1}},
                   {2, 0},
                   {3, 0},
                   {{2, 0}, {3, 0}},
                   {{3, 1}, {4, 1}},
                   true,
                   false},
        ThroughRow{"BothEndsOnOneSideWithAnExtraVertex",
                   {{2, 0}, {3, 0}, {3, 1}},
                   {2, 0},
                   {3, 0},
                   {{2, 0}, {3, 0}},
                   {{3, 1}, {4, 1}},
                   false,
                   true},
        ThroughRow{"ExtraVertexCommonToThePiecesDoesNotCount",
                   {{2, 0}, {1, 0}, {3, 0}},
                   {2, 0},
                   {3, 0},
                   {{2, 0}, {3, 0}},
                   {{1, 0}, {4, 1}},
                   false,
                   false},
        ThroughRow{"WholeOtherSideInTheGroup",
                   {{2, 1}, {2, 0}, {3, 0}, {3, 1}},
                   {2, 1},
                   {3, 1},
                   {{2, 0}, {3, 0}},
                   {{2, 1}, {3, 1}},
                   false,
                   true},
        ThroughRow{"NoRelationWithTheOtherSide",
                   {{2, 0}, {3, 0}},
                   {2, 0},
                   {3, 0},
                   {{2, 0}, {3, 0}},
                   {{4, 1}, {5, 1}},
                   false,
                   false}),
    [](const ::testing::TestParamInfo<ThroughRow>& info) { return info.param.name; });

class KyrGMLiveRibbonSorterCrossingTest : public RibbonSorterFixture {
 protected:
  KyrEdge* Edge(int x1, int y1, int x2, int y2) {
    return static_cast<KyrEdge*>(
        brep_.Edge(KyrMathPoint(x1, y1, 0), KyrMathPoint(x2, y2, 0))->GetInterface());
  }
  KyrVertex* V(int x, int y) {
    return static_cast<KyrVertex*>(brep_.Vertex(KyrMathPoint(x, y, 0))->GetInterface());
  }
  // Whether `group` is kept on the bone C with the side vertices `sides`.
  std::pair<bool, bool> Kept(const KyrListPtrKyrEdge& group, KyrListPtrKyrVertex sides[2]) {
    KyrListPtrKyrDRepSeed seeds;
    KyrGMLiveRibbonSorter* sorter = Sorter(seeds);
    KyrListPtrKyrVertex none[2];
    KyrListPtrKyrEdge noEdges[2], tracks;
    bool kept = true, extra = true;
    sorter->IsCrossingKept(KyrListPtrKyrFilletBoneData(), group, Faces({C()}), Faces({B()}), sides,
                           none, none, tracks, noEdges, noEdges, kept, extra);
    return {kept, extra};
  }
};

struct CrossingRow {
  const char* name;
  int level;  // 0: the newest
  std::vector<std::pair<std::pair<int, int>, std::pair<int, int>>> edges;
  std::vector<std::pair<int, int>> sides[2];
  std::pair<bool, bool> kept;  // kept, extra
  const char* why;
};
void PrintTo(const CrossingRow& row, std::ostream* out) { *out << row.name; }

class KyrGMLiveRibbonSorterCrossingKeptTest : public KyrGMLiveRibbonSorterCrossingTest,
                                              public ::testing::WithParamInterface<CrossingRow> {
};

TEST_P(KyrGMLiveRibbonSorterCrossingKeptTest, CrossingKept) {
  const CrossingRow& row = GetParam();
  if (row.level) configuration_->SetOrxLevel("", row.level);
  KyrListPtrKyrEdge group;
  for (const auto& [from, to] : row.edges)
    group.Append(Edge(from.first, from.second, to.first, to.second));
  KyrListPtrKyrVertex sides[2];
  for (int s = 0; s < 2; ++s)
    for (const auto& [x, y] : row.sides[s]) sides[s].Append(V(x, y));
  EXPECT_EQ(Kept(group, sides), row.kept) << row.why;
  EXPECT_TRUE(NoOwedMemberMet());
}

// The closed chain runs on the whole border of the bone C. Past the micro-crossing test (an
// edge of the unit grid is no micro crossing), a crossing whose ends meet no group of side edges
// holding a track edge is not kept.
INSTANTIATE_TEST_SUITE_P(
    Rows, KyrGMLiveRibbonSorterCrossingKeptTest,
    ::testing::Values(
        CrossingRow{"Kept_ClosedChainOnTheWholeBorderOfTheBone",
                    0,
                    {{{2, 0}, {3, 0}}, {{3, 0}, {3, 1}}, {{3, 1}, {2, 1}}, {{2, 1}, {2, 0}}},
                    {{{2, 0}}, {{3, 1}}},
                    {true, false},
                    ""},
        CrossingRow{"NotKept_ClosedChainOnTheWholeBorderAtOlderLevels",
                    KyrOrxVersionLevel_FilletRecog_NewBoneVSJointRecognition - 1,
                    {{{2, 0}, {3, 0}}, {{3, 0}, {3, 1}}, {{3, 1}, {2, 1}}, {{2, 1}, {2, 0}}},
                    {{{2, 0}}, {{3, 1}}},
                    {false, false},
                    "older levels keep no group without two ends"},
        CrossingRow{
            "Kept_ChainFromSideToSide", 0, {{{2, 0}, {2, 1}}}, {{{2, 0}}, {{2, 1}}}, {true, false},
            ""},
        CrossingRow{"NotKept_OlderLevelsStopOnASideWithoutVertex",
                    std::min(KyrOrxVersionLevel_FilletRecog_KeepEdgeCrossing,
                             KyrOrxVersionLevel_FilletRecog_KeepEdgeCrossing_SmoothOnly) -
                        1,
                    {{{2, 0}, {3, 0}}},
                    {{{2, 0}, {3, 0}}, {}},
                    {false, false},
                    ""},
        CrossingRow{"NotKept_WithoutASideGroupAtItsEnds",
                    0,
                    {{{2, 0}, {3, 0}}},
                    {{{2, 0}, {3, 0}}, {{2, 1}}},
                    {false, false},
                    ""}),
    [](const ::testing::TestParamInfo<CrossingRow>& info) { return info.param.name; });

TEST_F(KyrGMLiveRibbonSorterCrossingTest, KeepEdgeCrossing_RefusesBadIndicesAndNullBones) {
  KyrListPtrKyrDRepSeed seeds, reported;
  KyrGMLiveRibbonSorter* sorter = Sorter(seeds);
  KyrListPtrKyrFilletBoneData bones;
  bones.Append(nullptr);
  for (int i : {0, 1, 2})
    EXPECT_FALSE(
        sorter->KeepEdgeCrossing(i, bones, none_, seeds, reported, nullptr, 0, 0, true, false));
  EXPECT_EQ(reported.Size(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

// ---------------------------------------------------------------------------------------------
// Crossing edge groups and the faces across a crossing. Edges of the strip are named by their
// ends: "v2" runs from (2, 0) to (2, 1) between B and C, "b23" from (2, 0) to (3, 0), "t23" from
// (2, 1) to (3, 1).

class KyrGMLiveRibbonSorterEdgesFixture : public RibbonSorterFixture {
 protected:
  KyrEdge* Named(const std::string& name) {
    const int a = name[1] - '0';
    KyrMathPoint from, to;
    if (name[0] == 'v') {
      from = KyrMathPoint(a, 0, 0);
      to = KyrMathPoint(a, 1, 0);
    } else {
      const int y = name[0] == 'b' ? 0 : 1;
      from = KyrMathPoint(a, y, 0);
      to = KyrMathPoint(name[2] - '0', y, 0);
    }
    return static_cast<KyrEdge*>(brep_.Edge(from, to)->GetInterface());
  }
  KyrListPtrKyrEdge Edges(const std::vector<std::string>& names) {
    KyrListPtrKyrEdge edges;
    for (const std::string& name : names) edges.Append(Named(name));
    return edges;
  }
  KyrListPtrKyrVertex At(std::initializer_list<int> xs) {
    KyrListPtrKyrVertex vertices;
    for (int x : xs)
      vertices.Append(static_cast<KyrVertex*>(brep_.Vertex(KyrMathPoint(x, 0, 0))->GetInterface()));
    return vertices;
  }
  // "[v2 b23] [v4]": the groups with the names of their edges among `names`, in order.
  std::string Text(const KyrListPtrListPOfKyrEdge& groups, const std::vector<std::string>& names) {
    std::string text;
    for (KyrListPtrKyrEdge* group : groups) {
      std::string one;
      for (KyrEdge* edge : *group)
        for (const std::string& name : names)
          if (Named(name) == edge) one += (one.empty() ? "" : " ") + name;
      text += (text.empty() ? "[" : " [") + one + "]";
    }
    return text;
  }
  std::string FaceNames(const KyrListPtrKyrFace& faces) {
    std::string text;
    for (KyrFace* face : faces)
      for (int i = 0; i < 7; ++i)
        if (faces_[static_cast<size_t>(i)] == face)
          text += (text.empty() ? "" : " ") + std::string(1, static_cast<char>('A' + i));
    return text;
  }
};

struct GroupRow {
  const char* name;
  std::vector<std::string> crossing, sharp, track1;
  bool stopAtFirstVertex;  // (2, 0) lies on both sides
  const char* groups;
};
void PrintTo(const GroupRow& row, std::ostream* out) { *out << row.name; }

class KyrGMLiveRibbonSorterGroupTest : public KyrGMLiveRibbonSorterEdgesFixture,
                                       public ::testing::WithParamInterface<GroupRow> {};

TEST_P(KyrGMLiveRibbonSorterGroupTest, GroupCrossingEdges) {
  const GroupRow& row = GetParam();
  KyrListPtrKyrDRepSeed seeds;
  KyrGMLiveRibbonSorter* sorter = Sorter(seeds);
  const KyrListPtrKyrEdge tracks[2] = {Edges(row.track1), KyrListPtrKyrEdge()};
  KyrListPtrKyrVertex trackVertices[2], unknownVertices[2];
  if (row.stopAtFirstVertex) {
    trackVertices[0] = At({2});
    unknownVertices[1] = At({2});
  }
  KyrListPtrListPOfKyrEdge groups;
  sorter->GroupCrossingEdges(nullptr, Edges(row.crossing), Edges(row.sharp), tracks,
                             KyrListPtrKyrEdge(), trackVertices, unknownVertices, groups);
  EXPECT_EQ(Text(groups, {"v2", "v4", "b23", "t23", "t34"}), row.groups);
  for (KyrListPtrKyrEdge* group : groups) delete group;
  EXPECT_TRUE(NoOwedMemberMet());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrGMLiveRibbonSorterGroupTest,
    ::testing::Values(
        GroupRow{"CrossingEdgeAlone", {"v2"}, {}, {}, false, "[v2]"},
        GroupRow{"SharpEdgesAloneAreDropped", {}, {"v2"}, {}, false, ""},
        GroupRow{
            "SharpContinuationIsCutAway", {"v2", "v4"}, {"t23", "t34"}, {}, false, "[v2] [v4]"},
        GroupRow{"ExtendedAlongTheTrackEdges", {"v2", "b23"}, {}, {"b23"}, false, "[v2 b23]"},
        GroupRow{"StoppedAtAVertexOnBothSides", {"v2", "b23"}, {}, {"b23"}, true, "[v2] [b23]"}),
    [](const ::testing::TestParamInfo<GroupRow>& info) { return info.param.name; });

struct SplitFacesRow {
  const char* name;
  std::vector<std::string> group, transversal, unknown, track;
  bool twoPieceFaces;  // the pieces are B and D (else B alone)
  bool keptByExtraVertices;
  const char* pieceSide;
  const char* boneSide;
};
void PrintTo(const SplitFacesRow& row, std::ostream* out) { *out << row.name; }

class KyrGMLiveRibbonSorterSplitFacesTest : public KyrGMLiveRibbonSorterEdgesFixture,
                                            public ::testing::WithParamInterface<SplitFacesRow> {};

// The bone is C.
TEST_P(KyrGMLiveRibbonSorterSplitFacesTest, SplitCrossedFaces) {
  const SplitFacesRow& row = GetParam();
  KyrListPtrKyrDRepSeed seeds, reported;
  KyrGMLiveRibbonSorter* sorter = Sorter(seeds);
  const KyrListPtrKyrEdge tracks[2] = {Edges(row.track), KyrListPtrKyrEdge()};
  const KyrListPtrKyrEdge unknowns[2] = {Edges(row.unknown), KyrListPtrKyrEdge()};
  const KyrListPtrKyrVertex none[2];
  KyrListPtrKyrFace pieceSide, boneSide;
  KyrListPtrListPOfKyrDRepSeed lists;
  sorter->SplitCrossedFaces(Edges(row.group), row.keptByExtraVertices, Faces({C()}),
                            row.twoPieceFaces ? Faces({B(), D()}) : Faces({B()}), reported, tracks,
                            Edges(row.transversal), unknowns, none, none, pieceSide, boneSide,
                            lists);
  EXPECT_EQ(FaceNames(pieceSide), row.pieceSide);
  EXPECT_EQ(FaceNames(boneSide), row.boneSide);
  EXPECT_EQ(lists.Size(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrGMLiveRibbonSorterSplitFacesTest,
    ::testing::Values(
        SplitFacesRow{"TransversalPairsDirectly", {"v2"}, {"v2"}, {}, {}, false, false, "B", "C"},
        SplitFacesRow{"UnknownJoinsTheTransversalsWithoutTrackFaces",
                      {"v2"},
                      {},
                      {"v2"},
                      {},
                      false,
                      false,
                      "B",
                      "C"},
        SplitFacesRow{"UnknownGoesToTheTrackWhenKeptByExtraVertices",
                      {"v2"},
                      {},
                      {"v2"},
                      {},
                      false,
                      true,
                      "",
                      ""},
        SplitFacesRow{"UnknownApartFromTheTransversalsGoesToTheTrack",
                      {"v2", "v3"},
                      {"v2"},
                      {"v3"},
                      {},
                      true,
                      false,
                      "B",
                      "C"},
        SplitFacesRow{"TrackFacesGiveNothing", {"v2"}, {}, {}, {"v2"}, false, false, "", ""}),
    [](const ::testing::TestParamInfo<SplitFacesRow>& info) { return info.param.name; });

TEST_F(KyrGMLiveRibbonSorterEdgesFixture, SplitCrossedFaces_PieceEndsAndTheOlderSplit) {
  KyrGMLiveFilletRibbonPiece* onB = Fillet(Faces({B()}), 1.0);
  KyrListPtrKyrDRepSeed seeds, touching;
  touching.Append(onB);
  KyrGMLiveRibbonSorter* sorter = Sorter(seeds);
  const KyrListPtrKyrEdge tracks[2] = {Edges({"v2"}), KyrListPtrKyrEdge()};
  const KyrListPtrKyrEdge unknowns[2];
  KyrListPtrKyrVertex trackVertices[2], unknownVertices[2];
  trackVertices[0] = At({2});
  unknownVertices[1] = At({2});
  KyrListPtrKyrFace pieceSide, boneSide;
  KyrListPtrListPOfKyrDRepSeed lists;
  // An end of the group on both sides of the bone asks the touching piece's own sides: a piece
  // without supports has none, so it records no context face; a track-class face gives no pair.
  EXPECT_EQ(OwedMemberMetBy([&] {
              sorter->SplitCrossedFaces(Edges({"v2"}), false, Faces({C()}), Faces({B()}), touching,
                                        tracks, KyrListPtrKyrEdge(), unknowns, trackVertices,
                                        unknownVertices, pieceSide, boneSide, lists);
            }),
            "");
  KyrListPtrKyrFace context;
  onB->GetCrossingFaces(context);
  EXPECT_EQ(context.Size(), 0);
  EXPECT_EQ(pieceSide.Size(), 0);
  KyrGMFilletBorderAnalyzer* analyzer = nullptr;
  sorter->GetBorderAnalyzer(onB, true, analyzer, 0);
  EXPECT_NE(analyzer, nullptr);
  EXPECT_EQ(analyzer, onB->GetBorderAnalyzer()) << "the run-side analyzer stays cached";
  // The older split asks the direction of each edge across a piece face: a planar face has no
  // circular direction, so the edge cuts across the piece and its two faces are split.
  pieceSide.RemoveAll();
  boneSide.RemoveAll();
  EXPECT_EQ(OwedMemberMetBy([&] {
              sorter->SplitCrossedFacesByDirection(KyrListPtrKyrFilletBoneData(), Edges({"v2"}),
                                                   Faces({C()}), Faces({B()}), touching,
                                                   Edges({"b23"}), pieceSide, boneSide);
            }),
            "");
  ASSERT_EQ(pieceSide.Size(), 1);
  EXPECT_EQ(pieceSide[1], B());
  ASSERT_EQ(boneSide.Size(), 1);
  EXPECT_EQ(boneSide[1], C());
  pieceSide.RemoveAll();
  sorter->SplitCrossedFacesByDirection(KyrListPtrKyrFilletBoneData(), Edges({"v4"}), Faces({C()}),
                                       Faces({B()}), touching, Edges({"b23"}), pieceSide, boneSide);
  EXPECT_EQ(pieceSide.Size(), 0) << "an edge away from the piece faces gives nothing";
  EXPECT_TRUE(NoOwedMemberMet());
}

// ---------------------------------------------------------------------------------------------
// Precomplete joint groups and skeleton, while the bone records are owed.

TEST_F(KyrGMLiveRibbonSorterTest, PreComplete_NothingWithoutBonesOrSortedCellManifolds) {
  KyrListPtrKyrDRepSeed seeds, created, trueJoints, absorbed;
  seeds.Append(Fillet(Faces({A()}), 1.0));
  KyrGMLiveRibbonSorter* sorter = Sorter(seeds);
  sorter->ComputePreCompleteSkeleton(seeds, created, trueJoints, absorbed);
  sorter->RegisterCellManifold(manifolds_);
  sorter->ComputePreCompleteSkeleton(seeds, created, trueJoints, absorbed);
  EXPECT_EQ(created.Size() + trueJoints.Size() + absorbed.Size(), 0);

  KyrListPtrKyrFilletBoneData bones;
  bones.Append(nullptr);
  KyrListPtrListPOfKyrFace jointFaces;
  KyrListPtrListPOfKyrFilletBoneData jointBones;
  KyrListPtrListPOfKyrEdge jointEdges;
  sorter->ComputePreCompleteJointGroups(bones, Faces({A(), B()}), jointFaces, jointBones,
                                        jointEdges);
  EXPECT_EQ(jointFaces.Size() + jointBones.Size() + jointEdges.Size(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrGMLiveRibbonSorterTest, PreComplete_EndEdgesOfABone) {
  KyrListPtrKyrDRepSeed seeds;
  seeds.Append(Ribbon(Faces({C()}), Faces({B()}), Faces({D()}), 1.0));
  KyrGMLiveRibbonSorter* sorter = Sorter(seeds);
  KyrFilletBoneData bone(Faces({C()}), Faces({B()}), Faces({D()}));
  bone.AddObjectList(seeds);
  KyrListPtrKyrFilletBoneData bones;
  bones.Append(&bone);
  KyrListPtrKyrFace candidates;
  KyrListPtrListPOfKyrFilletBoneData candidateBones;
  KyrListPtrListPOfKyrEdge candidateEdges;
  // The end edges of C (across the strip) span the bone from side B to side D; none of them is
  // a negligible crossing, and the search goes through.
  sorter->ComputePreCompleteJointFaces(bones, Faces({A()}), true, candidates, candidateBones,
                                       candidateEdges);
  EXPECT_TRUE(NoOwedMemberMet());
  KyrGMFilletBorderAnalyzer* analyzer = nullptr;
  KyrListPtrKyrEdge tracks[2];
  KyrListPtrKyrVertex vertices[2];
  bone.GetBorderAnalyzer(analyzer, tracks, vertices);
  ASSERT_NE(analyzer, nullptr) << "the bone keeps the analyzer built for it";
  EXPECT_EQ(tracks[0].Size(), 1) << "the edge C shares with B";
  EXPECT_EQ(tracks[1].Size(), 1) << "the edge C shares with D";
  EXPECT_EQ(vertices[0].Size(), 2);
  // A bone whose analyzer is cached is not analysed again.
  KyrGMFilletBorderAnalyzer* again = nullptr;
  sorter->GetBoneBorderAnalyzer(&bone, again, nullptr, nullptr, nullptr, nullptr, 0);
  EXPECT_EQ(again, analyzer);
  for (KyrListPtrKyrFilletBoneData* list : candidateBones) delete list;
  for (KyrListPtrKyrEdge* list : candidateEdges) delete list;
}

TEST_F(KyrGMLiveRibbonSorterTest, TwoFaceGap_NoGapOnAFlatStripAndUnevenListsRefused) {
  KyrListPtrKyrDRepSeed seeds;
  KyrGMLiveRibbonSorter* sorter = Sorter(seeds);
  KyrListPtrKyrVertex sides[2];
  KyrListPtrKyrFace own = Faces({F()});
  KyrListPtrListPOfKyrEdge ownEdges;
  sorter->AddTwoFaceGapJointFaces(B(), D(), Faces({A()}), Faces({A()}), sides, none_, own,
                                  ownEdges);
  EXPECT_EQ(own.Size(), 1) << "the bone's candidates and edge lists must be as many";
  own.RemoveAll();
  sorter->AddTwoFaceGapJointFaces(B(), D(), Faces({A()}), Faces({A()}), sides, none_, own,
                                  ownEdges);
  EXPECT_EQ(own.Size(), 0);
  EXPECT_EQ(ownEdges.Size(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

// ---------------------------------------------------------------------------------------------
// Joint context faces of the pieces on B; H is a face standing on the bottom edge of B (a sharp
// neighbour).

struct ContextRow {
  const char* name;
  bool skeleton;             // the piece on B is a complete-skeleton piece (context faces A)
  bool secondSideOnC;        // the ribbon's supports are (A, C), else (A)
  bool trackAlongC;          // its track edges hold the edge between B and C
  bool contextC;             // C is among its context faces
  bool neighbourCrossesB;    // the ribbon on C records B among its crossed faces
  bool neighbourRestsOnB;    // the ribbon on C has B among its supports
  int level;                 // 0 for the newest
  const char* contextFaces;  // sorted names
  const char* supportFaces;
};
void PrintTo(const ContextRow& row, std::ostream* out) { *out << row.name; }

class KyrGMLiveRibbonSorterContextTest : public KyrGMLiveRibbonSorterEdgesFixture,
                                         public ::testing::WithParamInterface<ContextRow> {};

TEST_P(KyrGMLiveRibbonSorterContextTest, JointContextFaces) {
  const ContextRow& row = GetParam();
  if (row.level != 0) configuration_->SetOrxLevel("", row.level);
  KyrFace* h = Itf(brep_.MakeFace(KyrMathPoint(1, 0, 0), KyrMathVector(1, 0, 0),
                                  KyrMathVector(0, 0, 1), {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}}));
  KyrDRepSeed* piece = nullptr;
  if (row.skeleton) {
    auto* skeleton = new KyrGMLiveFilletCompleteSkeletonPiece(Faces({B()}));
    skeleton->AddFace(A());
    owned_.push_back(skeleton);
    piece = skeleton;
  } else {
    KyrGMLiveFilletRibbonPiece* ribbon =
        Ribbon(Faces({B()}), Faces({A()}), row.secondSideOnC ? Faces({C()}) : none_, 1.0);
    if (row.trackAlongC) ribbon->SetTrackEdges(Edges({"v2"}), KyrListPtrKyrEdge());
    if (row.contextC) ribbon->AddCrossingFace(C());
    piece = ribbon;
  }
  KyrGMLiveFilletRibbonPiece* onC =
      Ribbon(Faces({C()}), row.neighbourRestsOnB ? Faces({B()}) : Faces({D()}), none_, 1.0);
  if (row.neighbourCrossesB) onC->AddJoinedFaces(Faces({B()}));
  KyrListPtrKyrDRepSeed seeds, pieces;
  seeds.Append(piece);
  seeds.Append(onC);
  pieces.Append(piece);
  KyrGMLiveRibbonSorter* sorter = Sorter(seeds);
  KyrListPtrKyrFace context, supports;
  sorter->GetJointContextFaces(pieces, context, supports);
  auto sorted = [&](const KyrListPtrKyrFace& faces) {
    std::string names;
    for (KyrFace* face : faces) names += face == h ? 'H' : FaceNames(Faces({face}))[0];
    std::sort(names.begin(), names.end());
    return names;
  };
  EXPECT_EQ(sorted(context), row.contextFaces);
  EXPECT_EQ(sorted(supports), row.supportFaces);
  EXPECT_TRUE(NoOwedMemberMet());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrGMLiveRibbonSorterContextTest,
    ::testing::Values(
        ContextRow{"SupportsWithoutTrackAreSupports", false, true, false, false, false, false, 0,
                   "", "AC"},
        ContextRow{"TrackEdgeMakesAContextFace", false, true, true, false, false, false, 0, "C",
                   "A"},
        ContextRow{"NoSupportIsAContextFace", false, false, false, false, false, false, 0, "C",
                   "A"},
        ContextRow{"ContextFaceOfThePiece", false, true, false, true, false, false, 0, "C", "A"},
        ContextRow{"OverlappingNeighbourIsLeftOut", false, false, false, false, true, false, 0, "",
                   "A"},
        ContextRow{"SharpNeighbourSortedAtOlderLevels", false, true, false, false, false, false,
                   KyrOrxVersionLevel_FilletRecog_NoSharplyConnectedContextsForJoints - 1, "H",
                   "AC"},
        ContextRow{"SkeletonContextAndRestingNeighbour", true, false, false, false, false, true, 0,
                   "A", ""}),
    [](const ::testing::TestParamInfo<ContextRow>& info) { return info.param.name; });

// ---------------------------------------------------------------------------------------------
// Sub-extrusion primitive.

TEST_F(KyrGMLiveRibbonSorterTest, SubExtrusion_KeepsItsParentAndAnswersItself) {
  KyrGMLiveExtrusionPrimitive parent(KyrMathVector(0, 0, 1), Faces({A(), B()}));
  auto* part = new KyrGMLiveSubExtrusionPrimitive(KyrMathVector(0, 0, 2), Faces({A()}), &parent);
  EXPECT_EQ(part->GetParentPrimitive(), &parent);
  EXPECT_EQ(part->GetAsSubExtrusionPrimitive(), part);
  EXPECT_EQ(part->GetAsExtrusionPrimitive(), part);
  EXPECT_EQ(part->GetAsFilletPiece(), nullptr);
  EXPECT_DOUBLE_EQ(part->GetPrimitiveVector().GetZ(), 2.0);
  KyrListPtrKyrFace faces;
  part->GetRep(faces);
  EXPECT_EQ(faces.Size(), 1);
  KyrDRepSeed* asSeed = part;
  delete asSeed;  // through the seed's virtual destructor
  parent.GetRep(faces);
  EXPECT_EQ(faces.Size(), 3) << "the parent is left untouched";
  KyrGMLiveSubExtrusionPrimitive orphan(KyrMathVector(1, 0, 0), Faces({C()}), nullptr);
  EXPECT_EQ(orphan.GetParentPrimitive(), nullptr);
}

// ---------------------------------------------------------------------------------------------
// Chamfer convexity sort, on the closed unit cube: a piece on the top face between its side
// faces y = 0 and y = 1 (two convex right angles, no chamfer corner), and a piece whose
// supports do not touch it (undetermined convexity).

class KyrGMLiveRibbonSorterChamferConvexityTest : public ::testing::Test {
 protected:
  void SetUp() override {
    solid_ = brep_.MakeClosedCube();
    ForgetOwedMembersMet();
  }
  void TearDown() override {
    for (KyrDRepSeed* seed : owned_) delete seed;
    configuration_->Release();
  }
  KyrFace* Face(int i) const { return Itf(solid_.faces[static_cast<size_t>(i)]); }
  KyrGMLiveChamferRibbonPiece* Piece(int face, int support1, int support2) {
    auto* piece = new KyrGMLiveChamferRibbonPiece(configuration_, Faces({Face(face)}), 0, 1.0, 1.0,
                                                  Faces({Face(support1)}), Faces({Face(support2)}),
                                                  0, nullptr, false, 0);
    owned_.push_back(piece);
    return piece;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid solid_;
  std::vector<KyrDRepSeed*> owned_;
  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration();
};

TEST_F(KyrGMLiveRibbonSorterChamferConvexityTest, RightAnglesAreNoChamferAtCurrentLevels) {
  KyrGMLiveChamferRibbonPiece* top = Piece(1, 2, 3);
  KyrListPtrKyrDRepSeed seeds;
  seeds.Append(top);
  seeds.Append(nullptr);
  KyrListPtrKyrDRepSeed lists[2];
  EXPECT_EQ(KyrGMLiveRibbonSorter::SortChamferPiecesByConvexity(seeds, brep_.BodyItf(), lists,
                                                                configuration_),
            0);
  EXPECT_EQ(top->GetConvexity(brep_.BodyItf()), 1);
  EXPECT_EQ(lists[0].Size() + lists[1].Size(), 0);
  EXPECT_FALSE(top->IsActive());
  EXPECT_TRUE(NoOwedMemberMet());
}

// A procedural fillet surface laid on a plane that reports a chamfer section: the tool type and
// the two values given.
class SectionedChamfer : public KyrTestOnPlane<KyrProceduralFilletSurface> {
 public:
  SectionedChamfer(KyrOrxContainer* container, KyrSurface* plane, int code, double first,
                   double second)
      : KyrTestOnPlane(container, plane), code_(code), first_(first), second_(second) {}
  bool GetSection(int& code, double& first, double& second) const override {
    code = code_;
    first = first_;
    second = second_;
    return true;
  }
  KyrSurface* GetCanonicalSurface() override { return nullptr; }

 private:
  int code_;
  double first_, second_;
};

struct SectionRow {
  const char* name;
  int code;  // the tool type the surface reports
  double first, second;
  int boneLevel;  // the level of "GetChamferBoneSkins"; 0 keeps the newest
  int kind;       // the bone's chamfer type
  double boneFirst, boneSecond;
};
void PrintTo(const SectionRow& row, std::ostream* out) { *out << row.name; }

class KyrGMLiveRibbonSorterChamferSectionTest : public KyrGMLiveRibbonSorterChamferConvexityTest,
                                                public ::testing::WithParamInterface<SectionRow> {};

// The top face of the cube, a chamfer piece of type d1d2 (1, 1) between its sides y = 0 and
// y = 1, lies on a chamfer surface: the bone takes the surface's chamfer data. The convexity sort
// runs at an older level, where right angles are still chamfer corners.
TEST_P(KyrGMLiveRibbonSorterChamferSectionTest, BoneValuesFromTheChamferSurface) {
  const SectionRow& row = GetParam();
  configuration_->SetOrxLevel("SortChamferPiecesByConvexity",
                              KyrOrxVersionLevel_ChamferRecognizer_PlaneManagement - 1);
  if (row.boneLevel != 0) configuration_->SetOrxLevel("GetChamferBoneSkins", row.boneLevel);
  KyrVqFace* top = solid_.faces[1];
  short orientation = 1;
  KyrSurface* plane = top->GetSurface(&orientation);
  top->SetSurface(new SectionedChamfer(&factory_, plane, row.code, row.first, row.second),
                  orientation);
  auto* live =
      dynamic_cast<KyrLiveBodyOrx*>(KyrLiveBodyOrx::CreateLiveBody(brep_.BodyItf(), nullptr));
  ASSERT_NE(live, nullptr);
  KyrListPtrKyrCellManifold manifolds;
  for (int i = 0; i < 6; ++i) {
    KyrListPtrKyrCell cells;
    cells.Append(Face(i));
    manifolds.Append(live->CreateCellManifold(cells));
  }
  KyrListPtrKyrDRepSeed seeds;
  seeds.Append(Piece(1, 2, 3));
  KyrGMLiveRibbonSorter sorter(configuration_, &factory_, brep_.BodyItf(), nullptr, manifolds,
                               seeds, live);
  KyrListPtrKyrChamferBoneData bones;
  EXPECT_EQ(OwedMemberMetBy([&] { sorter.GetChamferBoneSkins(seeds, bones); }), "");
  ASSERT_EQ(bones.Size(), 1);
  ASSERT_NE(bones[1]->ChamferType(), nullptr);
  EXPECT_EQ(*bones[1]->ChamferType(), row.kind);
  EXPECT_DOUBLE_EQ(*bones[1]->FirstValue(), row.boneFirst);
  EXPECT_DOUBLE_EQ(*bones[1]->SecondValue(), row.boneSecond);
  for (KyrChamferBoneData* bone : bones) delete bone;
}

INSTANTIATE_TEST_SUITE_P(
    Sections, KyrGMLiveRibbonSorterChamferSectionTest,
    ::testing::Values(
        // Tool types below 3 are taken as they stand.
        SectionRow{"LowToolTypeAsItStands", 2, 0.2, 0.3, 0, 2, 0.2, 0.3},
        // Two distances (tool type 3) become the live type 0.
        SectionRow{"TwoDistancesAdapted", 3, 0.2, 0.3, 0, 0, 0.2, 0.3},
        // A distance and an angle (tool type 4) become the live type 2, the angle in degrees.
        SectionRow{"DistanceAndAngleAdapted", 4, 0.2, 0.5 * 3.14159265358979323846, 0, 2, 0.2,
                   90.0},
        // Before the plane management the surface is not read.
        SectionRow{"OlderLevelKeepsThePiece", 3, 0.2, 0.3,
                   KyrOrxVersionLevel_ChamferRecognizer_PlaneManagement - 1, 0, 1.0, 1.0},
        // A tool type that cannot be adapted leaves the piece's own values.
        SectionRow{"UnknownToolTypeKeepsThePiece", 9, 0.2, 0.3, 0, 0, 1.0, 1.0},
        // Values that are not positive are no chamfer data.
        SectionRow{"NoPositiveValuesKeepsThePiece", 3, 0.0, 0.3, 0, 0, 1.0, 1.0}),
    [](const ::testing::TestParamInfo<SectionRow>& info) { return std::string(info.param.name); });

TEST_F(KyrGMLiveRibbonSorterChamferConvexityTest, OlderLevelsIgnoreTheSolidAngles) {
  configuration_->SetOrxLevel("SortChamferPiecesByConvexity",
                              KyrOrxVersionLevel_ChamferRecognizer_PlaneManagement - 1);
  KyrGMLiveChamferRibbonPiece* top = Piece(1, 2, 3);
  KyrGMLiveChamferRibbonPiece* apart = Piece(1, 0, 0);
  KyrListPtrKyrDRepSeed seeds;
  seeds.Append(apart);
  seeds.Append(top);
  KyrListPtrKyrDRepSeed lists[2];
  KyrGMLiveRibbonSorter::SortChamferPiecesByConvexity(seeds, brep_.BodyItf(), lists,
                                                      configuration_);
  ASSERT_EQ(lists[0].Size(), 1);
  EXPECT_EQ(lists[0][1], top);
  EXPECT_TRUE(top->IsActive());
  EXPECT_EQ(lists[1].Size(), 0);
  EXPECT_FALSE(apart->IsActive()) << "an undetermined convexity is dropped at every level";
  EXPECT_TRUE(NoOwedMemberMet());
}

// ---------------------------------------------------------------------------------------------
// Chamfer support skins: a chamfer face c above two support faces on one plane that touch each
// other only at a vertex (two smooth skins), each meeting c along one edge.

class KyrGMLiveRibbonSorterSupportSkinsTest : public RibbonSorterFixture {
 protected:
  // The chamfer face and its two supports at height `y0`; with `bent`, c's second bottom edge
  // turns up at the common vertex.
  void MakeGap(double y0, bool bent) {
    const double rise = bent ? 0.5 : 0.0;
    chamfer_ = Itf(
        brep_.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
                       {{{0, y0 + 1}, {1, y0 + 1}, {2, y0 + 1 + rise}, {2, y0 + 2}, {0, y0 + 2}}}));
    KyrVqFace* first =
        brep_.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
                       {{{0, y0}, {1, y0}, {1, y0 + 1}, {0, y0 + 1}}});
    first_ = Itf(first);
    second_ = Itf(brep_.MakeFaceOnPlane(KyrTestBrep::PlaneOf(first), KyrMathPoint(0, 0, 0),
                                        KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
                                        {{{1.2, y0}, {2, y0}, {2, y0 + 1 + rise}, {1, y0 + 1}}}));
  }
  int Skins(KyrListPtrKyrFace side, KyrDRepSeed* piece, bool& ok) {
    KyrListPtrKyrDRepSeed seeds, pieces;
    pieces.Append(piece);
    KyrGMLiveRibbonSorter* sorter = Sorter(seeds);
    KyrListPtrListPOfKyrFace skins;
    ok = sorter->GetChamferSupportSkins(side, pieces, skins);
    const int count = skins.Size();
    if (count > 0) last_ = *skins[count];
    for (KyrListPtrKyrFace* skin : skins) delete skin;
    return count;
  }
  KyrGMLiveChamferRibbonPiece* OnChamfer(KyrListPtrKyrFace supports1) {
    auto* piece = new KyrGMLiveChamferRibbonPiece(configuration_, Faces({chamfer_}), 0, 1.0, 1.0,
                                                  supports1, none_, 0, nullptr, false, 0);
    owned_.push_back(piece);
    return piece;
  }

  KyrFace* chamfer_ = nullptr;
  KyrFace* first_ = nullptr;
  KyrFace* second_ = nullptr;
  KyrListPtrKyrFace last_;
};

TEST_F(KyrGMLiveRibbonSorterSupportSkinsTest, TangentEdgesMergeTheTwoSkins) {
  MakeGap(10, false);
  bool ok = false;
  EXPECT_EQ(Skins(Faces({first_, second_}), OnChamfer(Faces({first_, second_})), ok), 1);
  EXPECT_TRUE(ok);
  EXPECT_EQ(last_.Size(), 2);
  EXPECT_TRUE(NoOwedMemberMet());
}

// The merged skin goes to the end of the table, after the skin of a face no piece touches.
TEST_F(KyrGMLiveRibbonSorterSupportSkinsTest, MergedSkinComesAfterTheUntouchedSkins) {
  MakeGap(50, false);
  bool ok = false;
  EXPECT_EQ(Skins(Faces({first_, second_, A()}), OnChamfer(Faces({first_, second_})), ok), 2);
  EXPECT_TRUE(ok);
  ASSERT_EQ(last_.Size(), 2);
  EXPECT_TRUE(last_.Locate(first_) && last_.Locate(second_));
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrGMLiveRibbonSorterSupportSkinsTest, BentEdgesOrOneSupportKeepTwoSkins) {
  MakeGap(20, true);
  bool ok = false;
  EXPECT_EQ(Skins(Faces({first_, second_}), OnChamfer(Faces({first_, second_})), ok), 2);
  EXPECT_TRUE(ok);
  MakeGap(30, false);
  EXPECT_EQ(Skins(Faces({first_, second_}), OnChamfer(Faces({first_})), ok), 2)
      << "a support list of one face never merges";
  EXPECT_TRUE(ok);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrGMLiveRibbonSorterSupportSkinsTest, OneSmoothSkinOrANonChamferSeed) {
  bool ok = false;
  EXPECT_EQ(Skins(Faces({A()}), Fillet(Faces({C()}), 1.0), ok), 1)
      << "one smooth skin is the answer whatever the pieces";
  EXPECT_TRUE(ok);
  MakeGap(40, false);
  EXPECT_EQ(Skins(Faces({first_, second_}), Fillet(Faces({chamfer_}), 1.0), ok), 0);
  EXPECT_FALSE(ok);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  EXPECT_TRUE(NoOwedMemberMet());
}

// ---------------------------------------------------------------------------------------------
// Radius grouping of fillet pieces, with a merge tolerance of 0.1 from the recognizer context.

struct RadiusGroupRow {
  const char* name;
  std::vector<double> radii;  // one piece per radius, on the faces A, B, ... in order
  int variableIndex;          // 0: none; else the piece (from 1) made variable, ends r and r + 0.3
  int triTangentIndex;        // 0: none; else the piece (from 1) flagged tri-tangent
  bool authorised;
  const char* groups;  // "1 2 3|4": the pieces of each group
  std::vector<double> groupRadii;
  std::vector<int> types;
};
void PrintTo(const RadiusGroupRow& row, std::ostream* out) { *out << row.name; }

class KyrGMLiveRibbonSorterRadiusGroupTest : public RibbonSorterFixture,
                                             public ::testing::WithParamInterface<RadiusGroupRow> {
};

TEST_P(KyrGMLiveRibbonSorterRadiusGroupTest, GroupPiecesByRadius) {
  const RadiusGroupRow& row = GetParam();
  KyrListPtrKyrDRepSeed seeds;
  for (size_t i = 0; i < row.radii.size(); ++i) {
    const int index = static_cast<int>(i) + 1;
    KyrGMLiveFilletRibbonPiece* piece =
        index == row.variableIndex
            ? Ribbon(Faces({faces_[i]}), none_, none_, row.radii[i], 1, row.radii[i] + 0.3)
            : Fillet(Faces({faces_[i]}), row.radii[i]);
    if (index == row.triTangentIndex) piece->FlagAsTriTangent();
    seeds.Append(piece);
  }
  KyrRecognizerParams params(configuration_, &factory_);
  params.SetMergeTol(0.1);
  KyrRecognizerContext context(configuration_, params);
  KyrGMLiveRibbonSorter* sorter = Sorter(seeds);
  sorter->SetRecognizerContext(&context);
  sorter->SetVariableFilletAuthorized(row.authorised);
  KyrListPtrListPOfKyrDRepSeed groups;
  KyrRawColldouble radii;
  KyrRawCollint types;
  EXPECT_EQ(sorter->GroupPiecesByRadius(seeds, 5.0, groups, radii, types), 0);
  std::string text;
  for (KyrListPtrKyrDRepSeed* group : groups) {
    if (!text.empty()) text += "|";
    std::string one;
    for (KyrDRepSeed* member : *group)
      one += (one.empty() ? "" : " ") + std::to_string(seeds.Locate(member));
    text += one;
    delete group;
  }
  EXPECT_EQ(text, row.groups);
  ASSERT_EQ(radii.Size(), static_cast<int>(row.groupRadii.size()));
  for (int k = 1; k <= radii.Size(); ++k)
    EXPECT_NEAR(radii[k], row.groupRadii[static_cast<size_t>(k - 1)], 1e-12) << k;
  ASSERT_EQ(types.Size(), static_cast<int>(row.types.size()));
  for (int k = 1; k <= types.Size(); ++k)
    EXPECT_EQ(types[k], row.types[static_cast<size_t>(k - 1)]);
  EXPECT_TRUE(NoOwedMemberMet());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrGMLiveRibbonSorterRadiusGroupTest,
    ::testing::Values(
        RadiusGroupRow{"MembershipFromTheSmallestRadius",
                       {1.2, 1.09, 1.0, 1.05},
                       0,
                       0,
                       false,
                       "3 4 2|1",
                       {1.045, 1.2},
                       {1, 1}},
        RadiusGroupRow{"AuthorisedGroupRadiusIsItsSmallest",
                       {1.2, 1.09, 1.0, 1.05},
                       0,
                       0,
                       true,
                       "3 4 2|1",
                       {1.0, 1.2},
                       {1, 1}},
        RadiusGroupRow{
            "TriTangentPiecesFirst", {1.0, 2.0}, 0, 2, false, "2|1", {-1.0, 1.0}, {3, 1}},
        RadiusGroupRow{"VariablePiecesLastWhenNotAuthorised",
                       {1.0, 1.05},
                       2,
                       0,
                       false,
                       "1|2",
                       {1.025, 0.0},
                       {1, 2}},
        RadiusGroupRow{"VariablePieceAtBothEndsWhenAuthorised",
                       {1.0, 1.05},
                       2,
                       0,
                       true,
                       "1 2|2",
                       {1.0, 1.35},
                       {2, 2}}),
    [](const ::testing::TestParamInfo<RadiusGroupRow>& info) { return info.param.name; });

TEST_F(KyrGMLiveRibbonSorterTest, RadiusGroups_ConvexityAndSkins) {
  KyrGMLiveFilletRibbonPiece* convex = Fillet(Faces({A()}), 1.0);
  KyrGMLiveFilletRibbonPiece* concave = Fillet(Faces({C()}), 1.0);
  concave->SetConvexity(-1, brep_.BodyItf());
  KyrGMLiveFilletRibbonPiece* undetermined = Fillet(Faces({E()}), 1.0);
  undetermined->SetConvexity(0, brep_.BodyItf());
  KyrListPtrKyrDRepSeed seeds;
  seeds.Append(convex);
  seeds.Append(concave);
  seeds.Append(undetermined);
  KyrGMLiveRibbonSorter* sorter = Sorter(seeds);
  KyrListPtrKyrDRepSeed first, second;
  EXPECT_EQ(sorter->SplitPiecesByConvexity(seeds, brep_.BodyItf(), first, second),
            static_cast<int>(0x80004005));
  ASSERT_EQ(first.Size(), 1);
  EXPECT_EQ(first[1], convex);
  ASSERT_EQ(second.Size(), 1);
  EXPECT_EQ(second[1], concave);

  // The convex and the concave pieces of one radius fall in groups of their own.
  KyrListPtrListPOfKyrDRepSeed groups;
  KyrRawColldouble radii;
  EXPECT_EQ(sorter->GroupPiecesByRadiusAndSkin(seeds, configuration_, brep_.BodyItf(), 0.1, groups,
                                               radii),
            0);
  ASSERT_EQ(groups.Size(), 2);
  EXPECT_EQ((*groups[1])[1], convex);
  EXPECT_EQ((*groups[2])[1], concave);
  for (KyrListPtrKyrDRepSeed* group : groups) delete group;
  groups.RemoveAll();
  EXPECT_EQ(sorter->GroupPiecesSharingRadius(seeds, configuration_, brep_.BodyItf(), 0.1, groups),
            0);
  EXPECT_EQ(groups.Size(), 3) << "every seed has an output group, its own when it is in none";
  for (KyrListPtrKyrDRepSeed* group : groups) delete group;
  EXPECT_TRUE(NoOwedMemberMet());
}

// ---------------------------------------------------------------------------------------------
// Face attribute registry.

class KyrGMLiveRibbonSorterAttributeTest : public RibbonSorterFixture {
 protected:
  void SetUp() override {
    RibbonSorterFixture::SetUp();
    KyrOrxOutput::RedirectStandardToStrings(true);
  }
  void TearDown() override {
    KyrOrxOutput::RedirectStandardToStrings(false);
    EXPECT_TRUE(NoOwedMemberMet());
    RibbonSorterFixture::TearDown();
  }
  std::string Output() const { return KyrOrxOutput::GetOut().GetText(); }
};

TEST_F(KyrGMLiveRibbonSorterAttributeTest, PieceTags_AddressOnEachFaceAndKeyOnlyOnce) {
  KyrListPtrKyrDRepSeed seeds, others;
  KyrGMLiveFilletRibbonPiece* onAB = Fillet(Faces({A(), B()}), 1.0);
  seeds.Append(onAB);
  seeds.Append(nullptr);
  others.Append(Fillet(Faces({C()}), 1.0));
  KyrGMLiveRibbonSorter* sorter = Sorter(seeds);
  const int key = KyrGiveUniqueAttributeKey();
  sorter->AssignFaceToPieceAttribute(key, seeds);
  EXPECT_EQ(TaggedObject(A(), key), onAB);
  EXPECT_EQ(TaggedObject(B(), key), onAB);
  EXPECT_EQ(Output(), "");
  sorter->AssignFaceToPieceAttribute(key, others);
  EXPECT_EQ(Output(), "KyrGMLiveRibbonSorter::AssignFaceToPieceAttribute pb detected.\n");
  EXPECT_EQ(TaggedObject(C(), key), nullptr) << "a registered key is refused";
  sorter->RemoveFaceAttributes(key, nullptr);
  EXPECT_EQ(TaggedObject(A(), key), nullptr);
  EXPECT_EQ(TaggedObject(B(), key), nullptr);
}

// Bone and joint records tag each of their faces with their address; a null record is passed
// over, and the tags the step left behind go with the sorter.
TEST_F(KyrGMLiveRibbonSorterAttributeTest, RecordTags_BoneAndJointFacesCarryTheirRecord) {
  KyrFilletBoneData bone(Faces({A(), B()}), Faces({C()}), Faces({D()}));
  KyrFilletJointData joint(Faces({E(), F()}));
  KyrListPtrKyrFilletBoneData bones;
  bones.Append(nullptr);
  bones.Append(&bone);
  KyrListPtrKyrFilletJointData joints;
  joints.Append(&joint);
  joints.Append(nullptr);
  const int boneKey = KyrGiveUniqueAttributeKey(), jointKey = KyrGiveUniqueAttributeKey();
  {
    KyrListPtrKyrDRepSeed seeds;
    KyrGMLiveRibbonSorter* sorter = Sorter(seeds);
    sorter->AssignFaceToBoneDataAttribute(boneKey, bones);
    sorter->AssignFaceToJointDataAttribute(jointKey, joints);
    EXPECT_EQ(TaggedObject(A(), boneKey), &bone);
    EXPECT_EQ(TaggedObject(B(), boneKey), &bone);
    EXPECT_EQ(TaggedObject(C(), boneKey), nullptr) << "supports are no bone faces";
    EXPECT_EQ(TaggedObject(E(), jointKey), &joint);
    EXPECT_EQ(TaggedObject(F(), jointKey), &joint);
    EXPECT_EQ(TaggedObject(A(), jointKey), nullptr);
    sorter->RemoveFaceAttributes(boneKey, nullptr);
    EXPECT_EQ(TaggedObject(A(), boneKey), nullptr);
    EXPECT_EQ(TaggedObject(E(), jointKey), &joint) << "only the named key is removed";
    sorter_.reset();
  }
  EXPECT_EQ(TaggedObject(E(), jointKey), nullptr);
  EXPECT_EQ(TaggedObject(F(), jointKey), nullptr);
  EXPECT_EQ(Output(), "");
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrGMLiveRibbonSorterAttributeTest, ObjectAssigners_EmptyListRegistersTheKeyUntilRemoved) {
  KyrListPtrKyrDRepSeed seeds, empty, onC;
  onC.Append(Fillet(Faces({C()}), 1.0));
  KyrGMLiveRibbonSorter* sorter = Sorter(seeds);
  const int pieceKey = KyrGiveUniqueAttributeKey();
  sorter->AssignFaceToPieceAttribute(pieceKey, empty);
  sorter->AssignFaceToPieceAttribute(pieceKey, onC);
  EXPECT_EQ(TaggedObject(C(), pieceKey), nullptr);
  sorter->RemoveFaceAttributes(pieceKey, nullptr);
  sorter->AssignFaceToPieceAttribute(pieceKey, onC);
  EXPECT_EQ(TaggedObject(C(), pieceKey), onC[1]) << "the removed key is free again";

  const int boneKey = KyrGiveUniqueAttributeKey(), jointKey = KyrGiveUniqueAttributeKey();
  sorter->AssignFaceToBoneDataAttribute(boneKey, KyrListPtrKyrFilletBoneData());
  sorter->AssignFaceToBoneDataAttribute(boneKey, KyrListPtrKyrFilletBoneData());
  sorter->AssignFaceToJointDataAttribute(jointKey, KyrListPtrKyrFilletJointData());
  sorter->AssignFaceToJointDataAttribute(jointKey, KyrListPtrKyrFilletJointData());
  EXPECT_EQ(Output(),
            "KyrGMLiveRibbonSorter::AssignFaceToPieceAttribute pb detected.\n"
            "KyrGMLiveRibbonSorter::AssignFaceToBoneDataAttribute pb detected.\n"
            "KyrGMLiveRibbonSorter::AssignFaceToJointDataAttribute pb detected.\n");
}

TEST_F(KyrGMLiveRibbonSorterAttributeTest, IntTags_FirstValueKeptAndRepeatReported) {
  KyrListPtrKyrDRepSeed seeds;
  KyrGMLiveRibbonSorter* sorter = Sorter(seeds);
  const int key = KyrGiveUniqueAttributeKey();
  sorter->AssignFaceToIntAttribute(key, Faces({A(), nullptr, B()}), 4);
  sorter->AssignFaceToIntAttribute(key, C(), 9);
  sorter->AssignFaceToIntAttribute(key, nullptr, 9);
  EXPECT_EQ(Output(), "");
  sorter->AssignFaceToIntAttribute(key, A(), 7);
  EXPECT_EQ(Output(), "KyrGMLiveRibbonSorter::AssignFaceToIntAttribute pb detected.\n");
  EXPECT_EQ(TaggedInt(A(), key), 4);
  EXPECT_EQ(TaggedInt(B(), key), 4);
  EXPECT_EQ(TaggedInt(C(), key), 9);
  sorter->RemoveFaceAttributes(key, nullptr);
  EXPECT_EQ(TaggedInt(A(), key), -1);
  EXPECT_EQ(TaggedInt(C(), key), -1);
}

TEST_F(KyrGMLiveRibbonSorterAttributeTest, Removal_PartialListsKeysAndKeyZero) {
  KyrListPtrKyrDRepSeed seeds;
  KyrGMLiveRibbonSorter* sorter = Sorter(seeds);
  const int first = KyrGiveUniqueAttributeKey(), second = KyrGiveUniqueAttributeKey();
  sorter->AssignFaceToIntAttribute(first, Faces({A(), B(), C()}), 1);
  sorter->AssignFaceToIntAttribute(second, Faces({A()}), 2);
  sorter->AssignFaceToIntAttribute(0, D(), 3);

  // A partial face list leaves the other faces tagged and the key registered.
  const KyrListPtrKyrFace onlyB = Faces({B()});
  sorter->RemoveFaceAttributes(first, &onlyB);
  EXPECT_EQ(TaggedInt(A(), first), 1);
  EXPECT_EQ(TaggedInt(B(), first), -1);
  EXPECT_EQ(TaggedInt(C(), first), 1);
  KyrListPtrKyrDRepSeed onB;
  onB.Append(Fillet(Faces({B()}), 1.0));
  sorter->AssignFaceToPieceAttribute(first, onB);
  EXPECT_EQ(Output(), "KyrGMLiveRibbonSorter::AssignFaceToPieceAttribute pb detected.\n");

  // A face tagged under two keys keeps the second when the first goes.
  sorter->RemoveFaceAttributes(first, nullptr);
  EXPECT_EQ(TaggedInt(A(), first), -1);
  EXPECT_EQ(TaggedInt(A(), second), 2);

  // Key 0 names every key, and the registry never removes tags of key 0.
  sorter->RemoveFaceAttributes(0, nullptr);
  EXPECT_EQ(TaggedInt(A(), second), -1);
  EXPECT_EQ(TaggedInt(D(), 0), 3);
  D()->DeleteAttribute(0);
}

TEST_F(KyrGMLiveRibbonSorterAttributeTest, Destruction_RemovesEveryTagLeft) {
  const int intKey = KyrGiveUniqueAttributeKey(), pieceKey = KyrGiveUniqueAttributeKey();
  KyrListPtrKyrDRepSeed seeds;
  seeds.Append(Fillet(Faces({C(), D()}), 1.0));
  {
    KyrGMLiveRibbonSorter sorter(configuration_, &factory_, brep_.BodyItf(), nullptr, manifolds_,
                                 seeds, live_);
    sorter.AssignFaceToIntAttribute(intKey, Faces({A(), B()}), 5);
    sorter.AssignFaceToPieceAttribute(pieceKey, seeds);
    ASSERT_EQ(TaggedInt(B(), intKey), 5);
    ASSERT_EQ(TaggedObject(D(), pieceKey), seeds[1]);
  }
  for (KyrFace* face : faces_) {
    EXPECT_EQ(face->GetAttribute(intKey), nullptr);
    EXPECT_EQ(face->GetAttribute(pieceKey), nullptr);
  }
}

// ---------------------------------------------------------------------------------------------
// Fillet bone building: ribbons of pieces on the strip.

struct BoneRow {
  const char* name;
  int level;           // 0 keeps the newest
  double radiusC;      // the radius of the piece on C (B's is 2.0)
  short convexityC;    // the convexity of the piece on C
  bool bLeansOnC;      // B has C among its supports
  bool cLeansOnB;      // C has B among its supports
  bool excludeC;       // C is in the exclusion list
  int bones;           // bones built
  int firstBoneFaces;  // faces of the bone on B
  double firstRadius;  // its radius
};
void PrintTo(const BoneRow& row, std::ostream* out) { *out << row.name; }

class KyrGMLiveRibbonSorterBoneTest : public RibbonSorterFixture,
                                      public ::testing::WithParamInterface<BoneRow> {};

TEST_P(KyrGMLiveRibbonSorterBoneTest, BuildFilletBones) {
  const BoneRow& row = GetParam();
  if (row.level != 0) configuration_->SetOrxLevel("", row.level);
  KyrGMLiveFilletRibbonPiece* pieceB =
      Ribbon(Faces({B()}), Faces({A()}), row.bLeansOnC ? Faces({C()}) : Faces({}), 2.0);
  KyrGMLiveFilletRibbonPiece* onC =
      Ribbon(Faces({C()}), row.cLeansOnB ? Faces({B()}) : Faces({}), Faces({D()}), row.radiusC);
  onC->SetConvexity(row.convexityC, brep_.BodyItf());
  KyrListPtrKyrDRepSeed seeds, excluded;
  seeds.Append(pieceB);
  seeds.Append(onC);
  if (row.excludeC) excluded.Append(onC);
  KyrGMLiveRibbonSorter* sorter = Sorter(seeds);
  KyrListPtrKyrFilletBoneData bones, twoRadius, mixed;
  int status = -1;
  EXPECT_EQ(OwedMemberMetBy([&] {
              status = sorter->BuildFilletBones(seeds, excluded, bones, twoRadius, &mixed, true,
                                                true, false);
            }),
            "");
  EXPECT_EQ(status, 0);
  EXPECT_EQ(twoRadius.Size(), 0);
  EXPECT_EQ(mixed.Size(), 0);
  ASSERT_EQ(bones.Size(), row.bones);
  const int onB = KyrFilletBoneData::FindBoneOfFace(B(), bones);
  ASSERT_NE(onB, 0);
  KyrListPtrKyrFace faces;
  bones[onB]->GetBoneFaces(faces);
  EXPECT_EQ(faces.Size(), row.firstBoneFaces);
  double radius = 0.0;
  EXPECT_TRUE(bones[onB]->GetConstantRadius(radius));
  EXPECT_DOUBLE_EQ(radius, row.firstRadius);
  short convexity = 0;
  EXPECT_TRUE(bones[onB]->GetOptionalValue(convexity));
  EXPECT_EQ(convexity, 1);
  KyrListPtrKyrDRepSeed objects;
  bones[onB]->GetObjectList(objects);
  EXPECT_EQ(objects.Size(), row.firstBoneFaces) << "the pieces are kept on request";
  for (KyrFilletBoneData* bone : bones) delete bone;
}

// The level the radius mean starts at.
const int kVariableRobustness = KyrOrxVersionLevel_FilletRecog_VariableRobustness1;

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrGMLiveRibbonSorterBoneTest,
    ::testing::Values(
        BoneRow{"EqualRadiiMakeOneBone", 0, 2.0, 1, false, false, false, 1, 2, 2.0},
        BoneRow{"OtherRadiusMakesTwoBones", 0, 3.0, 1, false, false, false, 2, 1, 2.0},
        BoneRow{"OtherConvexityMakesTwoBones", 0, 2.0, -1, false, false, false, 2, 1, 2.0},
        BoneRow{"UndeterminedConvexityGivesNoBone", 0, 2.0, 0, false, false, false, 1, 1, 2.0},
        BoneRow{"LeaningOnEachOtherStaysApart", 0, 2.0, 1, true, true, false, 2, 1, 2.0},
        BoneRow{"LeaningOneWayStaysApart", 0, 2.0, 1, true, false, false, 2, 1, 2.0},
        BoneRow{"ExcludedSeedInNoBone", 0, 2.0, 1, false, false, true, 1, 1, 2.0},
        // Between the rounding-precision and the variable-robustness levels the newer ribbon
        // step gives no radius: the bone still takes its pieces' mean radius.
        BoneRow{"RoundingLevelsKeepTheRadius", kVariableRobustness - 100, 2.0, 1, false, false,
                false, 1, 2, 2.0}),
    [](const ::testing::TestParamInfo<BoneRow>& info) { return info.param.name; });

TEST_F(KyrGMLiveRibbonSorterTest, Bones_ChordLengthsWithinToleranceMakeAConstantChordBone) {
  struct ChordCase {
    std::vector<double> chords;
    bool chordal;
    double length;
  };
  const std::vector<ChordCase> cases = {
      {{10.0, 10.0}, true, 10.0}, {{10.0, 10.0, 10.5}, false, 0.0}, {{10.0, -1.0}, false, 0.0}};
  for (const ChordCase& c : cases) {
    KyrListPtrKyrDRepSeed seeds;
    KyrFace* faces[3] = {B(), C(), D()};
    for (size_t k = 0; k < c.chords.size(); ++k) {
      KyrGMLiveFilletRibbonPiece* piece = Fillet(Faces({faces[k]}), 2.0);
      if (c.chords[k] >= 0.0) piece->SetChordLength(c.chords[k]);
      seeds.Append(piece);
    }
    KyrGMLiveRibbonSorter* sorter = Sorter(seeds);
    KyrListPtrKyrFilletBoneData bones, twoRadius;
    sorter->BuildFilletBones(seeds, KyrListPtrKyrDRepSeed(), bones, twoRadius, nullptr, false, true,
                             false);
    ASSERT_EQ(bones.Size(), 1);
    EXPECT_EQ(bones[1]->IsChordal(), c.chordal) << c.chords.size() << " pieces";
    if (c.chordal) {
      EXPECT_DOUBLE_EQ(bones[1]->GetChordLength(), c.length);
    }
    KyrListPtrKyrDRepSeed objects;
    bones[1]->GetObjectList(objects);
    EXPECT_EQ(objects.Size(), 0) << "pieces are kept only on request";
    for (KyrFilletBoneData* bone : bones) delete bone;
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrGMLiveRibbonSorterTest, Bones_SphericalTypeAndVariableRibbons) {
  // A ribbon of pieces of fillet type 2 only gives no bone.
  KyrGMLiveFilletRibbonPiece* sphere = Fillet(Faces({B()}), 2.0);
  sphere->SetFilletType(2);
  KyrListPtrKyrDRepSeed seeds;
  seeds.Append(sphere);
  KyrGMLiveRibbonSorter* sorter = Sorter(seeds);
  KyrListPtrKyrFilletBoneData bones, twoRadius, mixed;
  EXPECT_EQ(sorter->BuildFilletBones(seeds, KyrListPtrKyrDRepSeed(), bones, twoRadius, &mixed, true,
                                     true, false),
            0);
  EXPECT_EQ(bones.Size() + twoRadius.Size(), 0);
  EXPECT_TRUE(NoOwedMemberMet());

  // A variable ribbon without the permission gives no bone.
  KyrListPtrKyrDRepSeed variable;
  variable.Append(Ribbon(Faces({D()}), Faces({C()}), Faces({E()}), 3.0, 1, 2.0));
  sorter = Sorter(variable);
  EXPECT_EQ(sorter->BuildFilletBones(variable, KyrListPtrKyrDRepSeed(), bones, twoRadius, &mixed,
                                     true, true, false),
            0);
  EXPECT_EQ(bones.Size() + twoRadius.Size() + mixed.Size(), 0);
  EXPECT_TRUE(NoOwedMemberMet());

  // With the permission the bone's closure and patchwork are asked: this open one-face bone
  // is neither and goes on to its end radii.
  sorter->SetVariableFilletAuthorized(true);
  EXPECT_EQ(OwedMemberMetBy([&] {
              sorter->BuildFilletBones(variable, KyrListPtrKyrDRepSeed(), bones, twoRadius, &mixed,
                                       true, true, false);
            }),
            "");
  EXPECT_EQ(bones.Size() + mixed.Size(), 0);
  EXPECT_EQ(twoRadius.Size(), 1);
  DeleteAll(bones);
  DeleteAll(twoRadius);
}

// Below the rounding level the older ribbon step groups the pieces by radius: the bone takes
// its group's radius.
struct OlderRow {
  const char* name;
  int level;
  double radiusC;  // B has 2.0
  int bones;
  const char* stop;
};
void PrintTo(const OlderRow& row, std::ostream* out) { *out << row.name; }

class KyrGMLiveRibbonSorterOlderTest : public RibbonSorterFixture,
                                       public ::testing::WithParamInterface<OlderRow> {};

TEST_P(KyrGMLiveRibbonSorterOlderTest, OlderRibbons) {
  const OlderRow& row = GetParam();
  configuration_->SetOrxLevel("", row.level);
  KyrListPtrKyrDRepSeed seeds;
  seeds.Append(Fillet(Faces({B()}), 2.0));
  seeds.Append(Fillet(Faces({D()}), row.radiusC));
  KyrGMLiveRibbonSorter* sorter = Sorter(seeds);
  KyrListPtrKyrFilletBoneData bones, twoRadius;
  int status = -1;
  EXPECT_EQ(OwedMemberMetBy([&] {
              status = sorter->BuildFilletBones(seeds, KyrListPtrKyrDRepSeed(), bones, twoRadius,
                                                nullptr, true, true, false);
            }),
            row.stop);
  if (std::string(row.stop).empty()) {
    EXPECT_EQ(status, 0);
    ASSERT_EQ(bones.Size(), row.bones);
    const int onB = KyrFilletBoneData::FindBoneOfFace(B(), bones);
    ASSERT_NE(onB, 0);
    double radius = 0.0;
    EXPECT_TRUE(bones[onB]->GetConstantRadius(radius));
    EXPECT_DOUBLE_EQ(radius, 2.0);
  }
  DeleteAll(bones);
  DeleteAll(twoRadius);
  EXPECT_EQ(sorter->BuildFilletBones(KyrListPtrKyrDRepSeed(), seeds, bones, twoRadius, nullptr,
                                     true, true, false),
            0)
      << "no seed: nothing to do at any level";
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrGMLiveRibbonSorterOlderTest,
    ::testing::Values(
        // Propagated ribbons (from the casted-robustness level on).
        OlderRow{"Propagated", KyrOrxVersionLevel_FilletRecog_RadiusRoundingPrecision - 1, 3.0, 2,
                 ""},
        // Smooth skins of each radius group.
        OlderRow{"SmoothSkins", KyrOrxVersionLevel_FilletRecog_DefeaturingCastedRobustness1 - 1,
                 3.0, 2, ""}),
    [](const ::testing::TestParamInfo<OlderRow>& info) { return info.param.name; });

TEST_F(KyrGMLiveRibbonSorterTest, OlderRibbons_BreaksOfTheConstantRadius) {
  const double tolerance = 0.01;
  KyrListPtrKyrDRepSeed seeds;
  seeds.Append(Fillet(Faces({B()}), 2.0));
  seeds.Append(Fillet(Faces({C()}), 2.0 + tolerance / 2.0));
  seeds.Append(Fillet(Faces({D()}), 2.0 + 2.0 * tolerance));
  KyrGMLiveRibbonSorter* sorter = Sorter(seeds);
  KyrListPtrListPOfKyrFace skins, split;
  skins.Append(new KyrListPtrKyrFace(Faces({B(), C()})));
  skins.Append(new KyrListPtrKyrFace(Faces({E()})));
  EXPECT_EQ(sorter->SplitSkinsAtRadiusBreaks(seeds, skins, tolerance, split), 0);
  ASSERT_EQ(split.Size(), 2) << "radii within the tolerance make no break; one face never splits";
  EXPECT_EQ(split[1]->Size(), 2);
  EXPECT_EQ(split[2]->Size(), 1);
  EXPECT_TRUE(NoOwedMemberMet());
  // C and D differ by more than the tolerance: the skin is cut along their common edge, a chain
  // from border to border.
  KyrListPtrListPOfKyrFace broken;
  broken.Append(new KyrListPtrKyrFace(Faces({C(), D()})));
  EXPECT_EQ(sorter->SplitSkinsAtRadiusBreaks(seeds, broken, tolerance, split), 0);
  ASSERT_EQ(split.Size(), 2);
  EXPECT_EQ(split[1]->Size(), 1);
  EXPECT_EQ(split[2]->Size(), 1);
  EXPECT_NE((*split[1])[1], (*split[2])[1]);
  EXPECT_TRUE(NoOwedMemberMet());
  // A face held by no seed is refused.
  KyrListPtrListPOfKyrFace orphan;
  orphan.Append(new KyrListPtrKyrFace(Faces({E(), F()})));
  EXPECT_EQ(sorter->SplitSkinsAtRadiusBreaks(seeds, orphan, tolerance, split),
            static_cast<int>(0x80004005));
  for (KyrListPtrListPOfKyrFace* lists : {&skins, &split, &broken, &orphan})
    for (KyrListPtrKyrFace* skin : *lists) delete skin;
}

// Breaks across one skin of faces in a row, each face's radius 2t above its neighbour's (B | C
// | D, then B | C | D | E): each chain's two sides refine the parts found so far, so the skin
// comes out as one part per face, every face in exactly one part.
TEST_F(KyrGMLiveRibbonSorterTest, OlderRibbons_BreaksInARowCutTheSkinIntoOnePartPerFace) {
  const double tolerance = 0.01;
  for (const std::vector<KyrFace*>& row :
       {std::vector<KyrFace*>{B(), C(), D()}, std::vector<KyrFace*>{B(), C(), D(), E()}}) {
    SCOPED_TRACE(row.size());
    KyrListPtrKyrDRepSeed seeds;
    KyrListPtrKyrFace skin;
    for (std::size_t i = 0; i < row.size(); ++i) {
      seeds.Append(Fillet(Faces({row[i]}), 2.0 + 2.0 * tolerance * static_cast<double>(i)));
      skin.Append(row[i]);
    }
    KyrGMLiveRibbonSorter* sorter = Sorter(seeds);
    KyrListPtrListPOfKyrFace skins, split;
    skins.Append(new KyrListPtrKyrFace(skin));
    EXPECT_EQ(sorter->SplitSkinsAtRadiusBreaks(seeds, skins, tolerance, split), 0);
    EXPECT_EQ(split.Size(), static_cast<int>(row.size()));
    for (KyrFace* face : row) {
      int holders = 0;
      for (KyrListPtrKyrFace* part : split) {
        if (part->Locate(face)) {
          ++holders;
          EXPECT_EQ(part->Size(), 1);
        }
      }
      EXPECT_EQ(holders, 1);
    }
    EXPECT_TRUE(NoOwedMemberMet());
    for (KyrListPtrListPOfKyrFace* lists : {&skins, &split})
      for (KyrListPtrKyrFace* part : *lists) delete part;
  }
}

// ---------------------------------------------------------------------------------------------
// Variable end radii of a one-face bone.

TEST_F(KyrGMLiveRibbonSorterTest, VariableRadii_OneFaceBoneTakesTheEndSamples) {
  KyrGMLiveFilletRibbonPiece* piece = Ribbon(Faces({B()}), Faces({A()}), Faces({C()}), 5.0, 1, 3.0);
  KyrGMLiveFilletRibbonPiece* constant = Fillet(Faces({C()}), 5.0);
  KyrListPtrKyrDRepSeed pieces;
  pieces.Append(piece);
  pieces.Append(constant);
  KyrGMLiveRibbonSorter* sorter = Sorter(pieces);
  KyrFilletBoneData bone(Faces({B()}), Faces({A()}), Faces({C()}));
  EXPECT_EQ(sorter->ComputeVariableBoneRadii(pieces, &bone), 0);
  double first = 0.0, second = 0.0;
  ASSERT_TRUE(bone.GetTwoRadii(first, second));
  EXPECT_DOUBLE_EQ(first, 5.0);
  EXPECT_DOUBLE_EQ(second, 3.0);
  EXPECT_TRUE(bone.GetTwoDValues(first, second));

  KyrFilletBoneData empty(Faces({}), Faces({}), Faces({}));
  EXPECT_EQ(sorter->ComputeVariableBoneRadii(pieces, &empty), 0);
  EXPECT_EQ(empty.GetRadiusCount(), 0) << "no face: nothing set";
  EXPECT_EQ(sorter->ComputeVariableBoneRadii(pieces, nullptr), static_cast<int>(0x80004005));
  KyrFilletBoneData orphan(Faces({E()}), Faces({}), Faces({}));
  EXPECT_EQ(sorter->ComputeVariableBoneRadii(pieces, &orphan), static_cast<int>(0x80004005));
  EXPECT_EQ(KyrOrxnullHooks::Count(), 2);
  EXPECT_TRUE(NoOwedMemberMet());
  // A constant face, or several faces, need the bone's end cells: this bone without supports
  // ends where its contact chains meet, which needs them ordered.
  KyrFilletBoneData onConstant(Faces({C()}), Faces({}), Faces({}));
  int constantResult = -1;
  EXPECT_EQ(OwedMemberMetBy(
                [&] { constantResult = sorter->ComputeVariableBoneRadii(pieces, &onConstant); }),
            "");
  // Ordered, the chains of a bone without supports give no end sample: the bone fails and
  // keeps no radius.
  EXPECT_EQ(constantResult, static_cast<int>(0x80004005));
  EXPECT_EQ(onConstant.GetRadiusCount(), 0);
}

// A bone of two faces on one plane, u running along it, between a support on each side: each
// end takes the radius of the end sample farther from the face next to its end face.
TEST_F(KyrGMLiveRibbonSorterTest, VariableRadii_TwoFaceBoneReadsEachEndFace) {
  const KyrMathPoint origin(10, 0, 0);
  const KyrMathVector u(1, 0, 0), v(0, 1, 0);
  KyrPlane* plane = factory_.CreatePlane(origin, u, v);
  auto face = [&](const std::vector<std::pair<double, double>>& corners) {
    return Itf(brep_.MakeFaceOnPlane(plane, origin, u, v, {corners}));
  };
  KyrFace* first = face({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  KyrFace* second = face({{1, 0}, {2, 0}, {2, 1}, {1, 1}});
  KyrFace* below = face({{0, -1}, {2, -1}, {2, 0}, {1, 0}, {0, 0}});
  KyrFace* above = face({{0, 1}, {1, 1}, {2, 1}, {2, 2}, {0, 2}});
  // Samples at u = 0 (radius 5) and u = 1 (radius 3). The first face's neighbour starts at
  // u = 1, on the side of the second sample: it takes the first sample's radius; the second
  // face's neighbour starts at u = 0: the second sample's.
  ExpectEndRadiiFiveAndThree(first, second, below, above);
}

// A plane described only by its points, as a surface of another kernel: neither the platform's
// plane nor one of its elementary surfaces.
class OpaquePlane : public KyrTestSurfaceStub<KyrSurface> {
 public:
  OpaquePlane(KyrOrxContainer* container, const KyrMathPoint& origin, const KyrMathVector& u,
              const KyrMathVector& v)
      : KyrTestSurfaceStub(container), origin_(origin), u_(u), v_(v) {}
  KyrMathPoint EvalPoint(const KyrSurParam& p) const override {
    return origin_ + u_ * p.GetU() + v_ * p.GetV();
  }
  void EvalFirstDerivatives(const KyrSurParam&, KyrMathVector& du,
                            KyrMathVector& dv) const override {
    du = u_;
    dv = v_;
  }
  void EvalSecondDerivatives(const KyrSurParam&, KyrMathVector& duu, KyrMathVector& duv,
                             KyrMathVector& dvv) const override {
    duu = duv = dvv = KyrMathVector();
  }
  bool InvertPoint(const KyrMathPoint&, KyrSurParam&) const override { return false; }
  void GetLimits(KyrSurLimits& limits) const override { limits = KyrSurLimits(-10, -10, 10, 10); }
  KyrSurface* GetCanonicalSurface() override { return nullptr; }
  unsigned int GetVolatileType() const override { return 0x6000002; }

 private:
  KyrMathPoint origin_;
  KyrMathVector u_, v_;
};

// The bone of the next test with its second face on a surface of another kernel (the same
// plane): the end samples are measured to it by search, with the same answer.
TEST_F(KyrGMLiveRibbonSorterTest, VariableRadii_EndSamplesMeasuredToASurfaceOfAnotherKind) {
  const KyrMathPoint origin(10, 0, 0);
  const KyrMathVector u(1, 0, 0), v(0, 1, 0);
  KyrPlane* plane = factory_.CreatePlane(origin, u, v);
  auto* opaque = new OpaquePlane(&factory_, origin, u, v);
  auto face = [&](const std::vector<std::pair<double, double>>& corners) {
    return Itf(brep_.MakeFaceOnPlane(plane, origin, u, v, {corners}));
  };
  KyrFace* first = face({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  KyrFace* below = face({{0, -1}, {2, -1}, {2, 0}, {1, 0}, {0, 0}});
  KyrFace* above = face({{0, 1}, {1, 1}, {2, 1}, {2, 2}, {0, 2}});
  // The second face, [1, 2] x [0, 1], on the opaque plane, bounded by p-lines of it.
  KyrVqFace* made = kyr_test::FaceOnParameterRectangle(factory_, brep_, opaque, 1,
                                                       KyrSurParam(1, 0), KyrSurParam(2, 1));
  KyrFace* second = Itf(made);
  ASSERT_NE(second->Get2DBoundingBox(), nullptr);
  ExpectEndRadiiFiveAndThree(first, second, below, above);
}

// The same bone with each face on a plane object of its own (one plane all the same): each end
// measures its two end samples against the neighbour face within its limits. The first face's
// neighbour covers u in [1, 2]: the sample at u = 0 is farther and gives its radius (5); the
// second face's neighbour covers u in [0, 1], which holds both samples: the second one's (3).
TEST_F(KyrGMLiveRibbonSorterTest, VariableRadii_EndSamplesMeasuredToAnotherSurface) {
  const KyrMathPoint origin(10, 0, 0);
  const KyrMathVector u(1, 0, 0), v(0, 1, 0);
  KyrPlane* plane = factory_.CreatePlane(origin, u, v);
  KyrPlane* other = factory_.CreatePlane(origin, u, v);
  auto face = [&](KyrPlane* on, const std::vector<std::pair<double, double>>& corners) {
    return Itf(brep_.MakeFaceOnPlane(on, origin, u, v, {corners}));
  };
  KyrFace* first = face(plane, {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  KyrFace* second = face(other, {{1, 0}, {2, 0}, {2, 1}, {1, 1}});
  KyrFace* below = face(plane, {{0, -1}, {2, -1}, {2, 0}, {1, 0}, {0, 0}});
  KyrFace* above = face(plane, {{0, 1}, {1, 1}, {2, 1}, {2, 2}, {0, 2}});
  ExpectEndRadiiFiveAndThree(first, second, below, above);
}

// ---------------------------------------------------------------------------------------------
// Logical multi-step fillets: a chain of four bones A - B - C - D, each leaning on the next.

class KyrGMLiveRibbonSorterStepTest : public RibbonSorterFixture {
 protected:
  // Bone k on faces_[k] with the previous and next faces as its two sides, of `convexity`, its
  // piece of `signature`.
  void MakeChain(const std::vector<short>& convexities, const std::vector<int>& signatures) {
    const int n = static_cast<int>(convexities.size());
    for (int k = 0; k < n; ++k) {
      KyrListPtrKyrFace before = k > 0 ? Faces({faces_[k - 1]}) : Faces({});
      KyrListPtrKyrFace after = k + 1 < n ? Faces({faces_[k + 1]}) : Faces({});
      auto* bone = new KyrFilletBoneData(Faces({faces_[k]}), before, after);
      bone->SetOptionalValue(convexities[k]);
      bone->SetConstantRadius(1.0);
      KyrListPtrKyrDRepSeed objects;
      objects.Append(Fillet(Faces({faces_[k]}), 1.0, signatures[k]));
      bone->AddObjectList(objects);
      bones_.Append(bone);
    }
  }
  void TearDown() override {
    DeleteAll(bones_);
    for (KyrListPtrKyrRawCollint* table : {&n1_, &n2_, &clusters_, &around_})
      for (KyrRawCollint* list : *table) delete list;
    RibbonSorterFixture::TearDown();
  }
  KyrListPtrKyrFilletBoneData bones_;
  KyrListPtrKyrRawCollint n1_, n2_, clusters_, around_;
};

TEST_F(KyrGMLiveRibbonSorterStepTest, NeighboursClustersAndTheOlderSelection) {
  MakeChain({1, -1, -1, 1}, {3, 1, 1, 3});
  KyrGMLiveRibbonSorter* sorter = Sorter(KyrListPtrKyrDRepSeed());
  bool branching = true;
  int changes = 0;
  sorter->ComputeBoneNeighbours(bones_, n1_, n2_, branching, changes);
  ASSERT_EQ(n1_.Size(), 4);
  EXPECT_FALSE(branching);
  EXPECT_EQ(changes, 4) << "every pair of bones of different convexity counts";
  EXPECT_EQ(n1_[1]->Size(), 0);
  ASSERT_EQ(n2_[1]->Size(), 1);
  EXPECT_EQ((*n2_[1])[1], 2);
  ASSERT_EQ(n1_[3]->Size(), 1);
  EXPECT_EQ((*n1_[3])[1], 2);

  KyrRawCollint convexities;
  sorter->ComputeConvexityClusters(bones_, n1_, n2_, clusters_, convexities, around_);
  ASSERT_EQ(clusters_.Size(), 3);
  EXPECT_EQ(clusters_[2]->Size(), 2) << "the two concave bones make one cluster";
  EXPECT_EQ(convexities[2], -1);
  EXPECT_EQ(around_[2]->Size(), 2);
  EXPECT_EQ(around_[1]->Size(), 1);

  // The concave middle run between two runs of signature-3 pieces is the step to remove.
  KyrListPtrKyrDRepSeed selected;
  sorter->SelectStepSegments(bones_, n1_, n2_, changes, branching, selected);
  ASSERT_EQ(selected.Size(), 2);
  KyrListPtrKyrDRepSeed middle;
  bones_[2]->GetObjectList(middle);
  EXPECT_EQ(selected[1], middle[1]);
  // An odd count of changes, or a branching chain, selects nothing.
  KyrListPtrKyrDRepSeed none;
  sorter->SelectStepSegments(bones_, n1_, n2_, 3, false, none);
  sorter->SelectStepSegments(bones_, n1_, n2_, 4, true, none);
  EXPECT_EQ(none.Size(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrGMLiveRibbonSorterStepTest, ABoneTouchedTwiceOnOneSideBranches) {
  MakeChain({1, 1, 1}, {1, 1, 1});
  // A fourth bone on D, which B's second side holds next to C.
  auto* extra = new KyrFilletBoneData(Faces({D()}), Faces({B()}), Faces({}));
  extra->SetOptionalValue(1);
  bones_.Append(extra);
  bones_[2]->Reset(Faces({B()}), Faces({A()}), Faces({C(), D()}));
  KyrGMLiveRibbonSorter* sorter = Sorter(KyrListPtrKyrDRepSeed());
  bool branching = false;
  int changes = -1;
  sorter->ComputeBoneNeighbours(bones_, n1_, n2_, branching, changes);
  EXPECT_TRUE(branching) << "B's second side meets C and D";
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(n2_[2]->Size(), 2);
}

// Staircases of pieces: groups of fewer than three seeds remove nothing.
TEST_F(KyrGMLiveRibbonSorterTest, MultiStep_SmallGroupsRemoveNothing) {
  KyrListPtrKyrDRepSeed working;
  working.Append(Ribbon(Faces({B()}), Faces({A()}), Faces({C()}), 1.0));
  working.Append(Ribbon(Faces({C()}), Faces({B()}), Faces({D()}), 1.0));
  working.Append(Fillet(Faces({E()}), 1.0));
  KyrGMLiveRibbonSorter* sorter = Sorter(working);
  KyrListPtrKyrDRepSeed kept(working);
  sorter->RemoveLogicalMultiStepFillets(kept);
  EXPECT_EQ(kept.Size(), 3);
  for (KyrFace* face : {B(), C(), E()})
    for (int key = 1; key < 64; ++key) ASSERT_EQ(TaggedInt(face, key), -1) << "no tag is left";
  EXPECT_TRUE(NoOwedMemberMet());
}

// ---------------------------------------------------------------------------------------------
// Older siding of support skins.

struct SidingRow {
  const char* name;
  int level;
  int skins;          // skins given: {A}, {C}, {E} in that order
  const char* side1;  // the faces expected, by name
  const char* side2;
  int status;
};
void PrintTo(const SidingRow& row, std::ostream* out) { *out << row.name; }

class KyrGMLiveRibbonSorterSidingTest : public RibbonSorterFixture,
                                        public ::testing::WithParamInterface<SidingRow> {};

TEST_P(KyrGMLiveRibbonSorterSidingTest, AssignSkinsToSides) {
  const SidingRow& row = GetParam();
  configuration_->SetOrxLevel("", row.level);
  KyrListPtrKyrDRepSeed pieces;
  pieces.Append(Ribbon(Faces({B()}), Faces({A()}), Faces({C()}), 1.0));
  KyrGMLiveRibbonSorter* sorter = Sorter(pieces);
  KyrListPtrListPOfKyrFace skins;
  KyrFace* order[3] = {A(), C(), E()};
  for (int k = 0; k < row.skins; ++k) skins.Append(new KyrListPtrKyrFace(Faces({order[k]})));
  KyrListPtrKyrFace side1, side2;
  side1.Append(F());
  EXPECT_EQ(sorter->AssignSkinsToSides(pieces, skins, side1, side2), row.status);
  auto names = [&](const KyrListPtrKyrFace& faces) {
    std::string text;
    for (KyrFace* face : faces)
      for (auto [name, candidate] :
           {std::pair<const char*, KyrFace*>{"A", A()}, {"C", C()}, {"E", E()}, {"F", F()}})
        if (candidate == face) text += name;
    return text;
  };
  EXPECT_EQ(names(side1), row.side1);
  EXPECT_EQ(names(side2), row.side2);
  for (KyrListPtrKyrFace* skin : skins) delete skin;
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(TaggedInt(A(), 1), -1);
}

// Just below the sheet-body level of variable fillets.
const int kBelowSheetBody = KyrOrxVersionLevel_FilletRecog_VariableFillet_SheetBody - 1;

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrGMLiveRibbonSorterSidingTest,
    ::testing::Values(SidingRow{"OneSkin", kBelowSheetBody, 1, "A", "", 0},
                      SidingRow{"TwoSkinsInOrder", kBelowSheetBody, 2, "A", "C", 0},
                      // E faces neither A nor C across a piece: it joins the first skin.
                      SidingRow{"ThirdSkinJoinsTheFirst", kBelowSheetBody, 3, "AE", "C", 0}),
    [](const ::testing::TestParamInfo<SidingRow>& info) { return info.param.name; });

// ---------------------------------------------------------------------------------------------
// Bone merging through a joint: on a grid of three by three unit squares at y >= 10, bone 1 on
// the middle-left square between the squares below and above it, bone 2 on the middle-right
// square likewise, the joint on the centre square.

struct MergeRow {
  const char* name;
  double radius2;    // bone 1 has 2.0
  short convexity2;  // bone 1 has 1
  bool triTangent;   // both bones tri-tangent
  int level;         // 0 keeps the newest
  bool merges;
};
void PrintTo(const MergeRow& row, std::ostream* out) { *out << row.name; }

class KyrGMLiveRibbonSorterMergeTest : public RibbonSorterFixture,
                                       public ::testing::WithParamInterface<MergeRow> {
 protected:
  KyrFace* Cell(int i, int j) {
    if (grid_[i][j] == nullptr)
      grid_[i][j] = Itf(brep_.MakeFace(KyrMathPoint(i, 10 + j, 0), KyrMathVector(1, 0, 0),
                                       KyrMathVector(0, 1, 0), {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}}));
    return grid_[i][j];
  }
  void SetUp() override {
    RibbonSorterFixture::SetUp();
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) Cell(i, j);
  }
  KyrFace* grid_[3][3] = {};
};

TEST_P(KyrGMLiveRibbonSorterMergeTest, CanMergeBonesThroughJoint) {
  const MergeRow& row = GetParam();
  if (row.level != 0) configuration_->SetOrxLevel("", row.level);
  KyrFilletBoneData first(Faces({Cell(0, 1)}), Faces({Cell(0, 0)}), Faces({Cell(0, 2)}));
  KyrFilletBoneData second(Faces({Cell(2, 1)}), Faces({Cell(2, 0)}), Faces({Cell(2, 2)}));
  first.SetConstantRadius(2.0);
  second.SetConstantRadius(row.radius2);
  first.SetOptionalValue(1);
  second.SetOptionalValue(row.convexity2);
  first.SetTriTangent(row.triTangent);
  second.SetTriTangent(row.triTangent);
  KyrGMLiveRibbonSorter* sorter = Sorter(KyrListPtrKyrDRepSeed());
  KyrListPtrKyrFace merged, side0, side1;
  EXPECT_EQ(
      sorter->CanMergeBonesThroughJoint(&first, &second, Faces({Cell(1, 1)}), merged, side0, side1),
      row.merges);
  EXPECT_TRUE(NoOwedMemberMet());
  if (!row.merges) {
    EXPECT_EQ(merged.Size() + side0.Size() + side1.Size(), 0) << "outputs only on success";
    return;
  }
  EXPECT_EQ(merged.Size(), 3);
  // The square below the joint reaches both lower supports: they make one side with it.
  for (KyrFace* face : {Cell(0, 0), Cell(2, 0), Cell(1, 0)}) EXPECT_TRUE(side0.Locate(face));
  for (KyrFace* face : {Cell(0, 2), Cell(2, 2), Cell(1, 2)}) EXPECT_TRUE(side1.Locate(face));
  EXPECT_EQ(side0.Size(), 3);
  EXPECT_EQ(side1.Size(), 3);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrGMLiveRibbonSorterMergeTest,
    ::testing::Values(MergeRow{"SameRadiusAndConvexity", 2.0, 1, false, 0, true},
                      MergeRow{"OtherRadius", 3.0, 1, false, 0, false},
                      MergeRow{"OtherConvexity", 2.0, -1, false, 0, false},
                      MergeRow{"UndeterminedConvexityNeverMerges", 2.0, 0, false, 0, false},
                      MergeRow{"TriTangentBonesIgnoreRadii", 3.0, 1, true, 0, true},
                      MergeRow{"OlderTriTangentBonesKeepRadii", 3.0, 1, true,
                               KyrOrxVersionLevel_FilletRecog_MergeTritangentBones - 1, false},
                      // Below the rounding level radii within the length tolerance match.
                      MergeRow{"OlderLevelsWithinTolerance", 2.0, 1, false,
                               KyrOrxVersionLevel_FilletRecog_RadiusRoundingPrecision - 1, true},
                      // Half the resolution (the length tolerance) apart, and twice it.
                      MergeRow{"OlderLevelsRadiiApartWithinTolerance", 2.0005, 1, false,
                               KyrOrxVersionLevel_FilletRecog_RadiusRoundingPrecision - 1, true},
                      MergeRow{"OlderLevelsRadiiApartBeyondTolerance", 2.002, 1, false,
                               KyrOrxVersionLevel_FilletRecog_RadiusRoundingPrecision - 1, false}),
    [](const ::testing::TestParamInfo<MergeRow>& info) { return info.param.name; });

TEST_F(KyrGMLiveRibbonSorterTest, Merge_ClosedBoneAndSmoothness) {
  KyrGMLiveRibbonSorter* sorter = Sorter(KyrListPtrKyrDRepSeed());
  // A bone on B and D around a joint on C: it meets the joint in two separate groups.
  KyrFilletBoneData around(Faces({B(), D()}), Faces({}), Faces({}));
  EXPECT_TRUE(sorter->IsBoneClosedOnJoint(&around, Faces({C()})));
  KyrFilletBoneData oneEnd(Faces({B()}), Faces({}), Faces({}));
  EXPECT_FALSE(sorter->IsBoneClosedOnJoint(&oneEnd, Faces({C()})));
  KyrFilletBoneData onSupport(Faces({B(), D()}), Faces({C()}), Faces({}));
  EXPECT_FALSE(sorter->IsBoneClosedOnJoint(&onSupport, Faces({C()})))
      << "a joint on the bone's supports is no end of it";
  EXPECT_TRUE(sorter->IsBoneSmoothToFaces(&oneEnd, Faces({C()})));
  EXPECT_FALSE(sorter->IsBoneSmoothToFaces(&oneEnd, Faces({E()}))) << "no common edge";
  EXPECT_TRUE(NoOwedMemberMet());
  // The consistency pass of merged bones reports each joint face it cannot account for: C lies
  // next to B and shares an edge with it but has no circular direction (a plane); F is next to
  // neither bone.
  KyrFilletBoneData other(Faces({D()}), Faces({}), Faces({}));
  KyrOrxnullHooks::Reset();
  sorter->CheckMergedBoneRadii(&oneEnd, &other, Faces({C()}), Faces({A()}), Faces({E()}));
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  sorter->CheckMergedBoneRadii(&oneEnd, &other, Faces({F()}), Faces({A()}), Faces({E()}));
  EXPECT_EQ(KyrOrxnullHooks::Count(), 2);
  EXPECT_TRUE(NoOwedMemberMet());
}

// ---------------------------------------------------------------------------------------------
// Joint step types, joint queries and joints of the run.

TEST_F(KyrGMLiveRibbonSorterTest, StepTypes_WithoutPiecesEveryFaceIsOfTheFirstStep) {
  KyrGMLiveRibbonSorter* sorter = Sorter(KyrListPtrKyrDRepSeed());
  KyrRawCollint types;
  types.Append(7);
  sorter->ComputeStepTypes(Faces({C()}), Faces({B(), D()}), types);
  ASSERT_EQ(types.Size(), 2);
  EXPECT_EQ(types[1], 1);
  EXPECT_EQ(types[2], 1);
  // A joint index out of range is refused and gives nothing.
  KyrListPtrKyrCellManifold joint, context, supports;
  joint.Append(manifolds_[1]);
  sorter->GetJointCellManifoldTypes(1, manifolds_, types);
  sorter->GetJointCellManifolds(0, joint, context, supports);
  EXPECT_EQ(types.Size(), 0);
  EXPECT_EQ(joint.Size(), 0);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 2);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrGMLiveRibbonSorterTest, JointFillet_NullJointFilletFails) {
  KyrGMLiveRibbonSorter* sorter = Sorter(KyrListPtrKyrDRepSeed());
  KyrListPtrKyrFilletBoneData bones;
  EXPECT_EQ(sorter->CreateBonesOfJointFillet(nullptr, bones, false), static_cast<int>(0x80004005));
  EXPECT_EQ(bones.Size(), 0);
}

// A joint fillet on C: the bones of its contexts of side 2 give its ribbons, its faces left are
// recognised again (a plane is no fillet).
struct JointFilletRow {
  const char* name;
  int side;      // the side of the context on B
  bool boneOnB;  // whether B carries a bone fillet (without supports)
  int status;
};
void PrintTo(const JointFilletRow& row, std::ostream* out) { *out << row.name; }

class KyrGMLiveRibbonSorterJointFilletTest : public RibbonSorterFixture,
                                             public ::testing::WithParamInterface<JointFilletRow> {
};

TEST_P(KyrGMLiveRibbonSorterJointFilletTest, BonesOfAJointFillet) {
  const JointFilletRow& row = GetParam();
  KyrGMLiveRibbonSorter* sorter = Sorter(KyrListPtrKyrDRepSeed());
  if (row.boneOnB) {
    KyrBoneFillet* bone = live_->CreateBoneFillet();
    KyrListPtrKyrCellManifold rep, contexts[2];
    rep.Append(manifolds_[2]);
    bone->Init(rep, contexts, 1.0);
  }
  KyrJointFillet* joint = live_->CreateJointFillet();
  KyrListPtrKyrCellManifold rep, contexts;
  rep.Append(manifolds_[3]);
  contexts.Append(manifolds_[2]);
  KyrRawCollint sides;
  sides.Append(row.side);
  joint->Init(rep, contexts, sides);
  KyrListPtrKyrFilletBoneData bones;
  EXPECT_EQ(sorter->CreateBonesOfJointFillet(joint, bones, true), row.status);
  EXPECT_EQ(bones.Size(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

INSTANTIATE_TEST_SUITE_P(Rows, KyrGMLiveRibbonSorterJointFilletTest,
                         ::testing::Values(JointFilletRow{"NoConnectedBone", 1, true, 0},
                                           JointFilletRow{"ContextWithoutBone", 2, false, 0},
                                           JointFilletRow{"ConnectedBoneWithoutSupports", 2, true,
                                                          static_cast<int>(0x80004005)}),
                         [](const ::testing::TestParamInfo<JointFilletRow>& info) {
                           return info.param.name;
                         });

// Joint building: B and C are two joint pieces without supports, meeting smoothly.
struct JointRow {
  const char* name;
  int level;
  int joints;
  int faces;  // faces in all joints
};
void PrintTo(const JointRow& row, std::ostream* out) { *out << row.name; }

class KyrGMLiveRibbonSorterJointTest : public RibbonSorterFixture,
                                       public ::testing::WithParamInterface<JointRow> {};

TEST_P(KyrGMLiveRibbonSorterJointTest, BuildJoints) {
  const JointRow& row = GetParam();
  configuration_->SetOrxLevel("", row.level);
  KyrListPtrKyrDRepSeed seeds;
  seeds.Append(Fillet(Faces({B()}), 1.0));
  seeds.Append(Fillet(Faces({C()}), 1.0));
  KyrGMLiveRibbonSorter* sorter = Sorter(seeds);
  KyrListPtrKyrFilletJointData joints;
  EXPECT_EQ(sorter->BuildJoints(Faces({B(), C(), E()}), joints, false, false), 0);
  EXPECT_EQ(joints.Size(), row.joints);
  KyrListPtrKyrFace all;
  KyrFilletJointData::GetAllJointFaces(joints, all);
  EXPECT_EQ(all.Size(), row.faces);
  for (KyrFilletJointData* joint : joints) delete joint;
  EXPECT_TRUE(NoOwedMemberMet());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrGMLiveRibbonSorterJointTest,
    ::testing::Values(
        // A skin holding an unsupported piece stays whole below the Drop2 level.
        JointRow{"ComplexSplitUnsupportedSkinStaysWhole",
                 KyrOrxVersionLevel_FilletRecog_ComplexJointSplit, 2, 3},
        // From Drop2 on, the pieces share no border edge and support nothing: one joint each;
        // E, in no piece and no joint fillet, is in no group.
        JointRow{"Drop2OneJointPerPiece", KyrOrxVersionLevel_FilletRecog_ComplexJointSplit_Drop2, 2,
                 2}),
    [](const ::testing::TestParamInfo<JointRow>& info) { return info.param.name; });

// A face left between two bones whose cell manifold is not an input one is sorted: the
// precomplete search looks across the bones' end edges, first asking whether each is a
// negligible crossing.
TEST_F(KyrGMLiveRibbonSorterTest, Run_FreeFacesBetweenBonesAreSearchedForJoints) {
  configuration_->SetOrxLevel("", KyrOrxVersionLevel_FilletRecog_SteppingBoneSorting - 1);
  SorterOverTwoBonesWithOneInput()->Run();
  EXPECT_TRUE(NoOwedMemberMet());
}

// ---------------------------------------------------------------------------------------------
// Chamfer parameter groups.

class KyrGMLiveRibbonSorterChamferGroupTest : public KyrGMLiveRibbonSorterEdgesFixture {
 protected:
  KyrGMLiveChamferRibbonPiece* On(KyrFace* face, short kind, double first, double second,
                                  KyrListPtrKyrFace supports1, KyrListPtrKyrFace supports2,
                                  bool untwist = false) {
    auto* piece =
        new KyrGMLiveChamferRibbonPiece(configuration_, Faces({face}), kind, first, second,
                                        supports1, supports2, 0, nullptr, untwist, 0);
    owned_.push_back(piece);
    return piece;
  }
};

// Below the chain level, pieces of equal kind and values share a group wherever they lie.
TEST_F(KyrGMLiveRibbonSorterChamferGroupTest, Pairwise_EqualParametersShareAGroup) {
  configuration_->SetOrxLevel("GroupChamferPiecesByParameters",
                              KyrOrxVersionLevel_ChamferRecognizer_GeoCheckOptimisation - 1);
  KyrListPtrKyrDRepSeed seeds;
  seeds.Append(On(A(), KyrLiveTypeChamferd1d2, 1.0, 2.0, Faces({}), Faces({})));
  seeds.Append(On(C(), KyrLiveTypeChamferd1d2, 1.5, 2.0, Faces({}), Faces({})));
  seeds.Append(On(F(), KyrLiveTypeChamferd1d2, 1.0, 2.0, Faces({}), Faces({})));
  KyrListPtrListPOfKyrDRepSeed groups;
  KyrListPtrKyrDRepSeed created;
  EXPECT_EQ(KyrGMLiveRibbonSorter::GroupChamferPiecesByParameters(
                seeds, 0.01, groups, configuration_, brep_.BodyItf(), nullptr, created),
            0);
  ASSERT_EQ(groups.Size(), 2);
  ASSERT_EQ(groups[1]->Size(), 2) << "A and F, far apart";
  EXPECT_EQ((*groups[1])[2], seeds[3]);
  EXPECT_EQ(groups[2]->Size(), 1);
  for (KyrListPtrKyrDRepSeed* group : groups) delete group;
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrGMLiveRibbonSorterChamferGroupTest, Pairwise_TheSameGeometryTwiceKeepsOnePiece) {
  configuration_->SetOrxLevel("GroupChamferPiecesByParameters",
                              KyrOrxVersionLevel_ChamferRecognizer_GeoCheckOptimisation - 1);
  KyrListPtrKyrDRepSeed seeds;
  KyrGMLiveChamferRibbonPiece* first =
      On(B(), KyrLiveTypeChamferd1d2, 1.0, 2.0, Faces({A()}), Faces({C()}));
  KyrGMLiveChamferRibbonPiece* again =
      On(B(), KyrLiveTypeChamferd1d2, 1.0, 2.0, Faces({A()}), Faces({C()}));
  seeds.Append(first);
  seeds.Append(again);
  KyrListPtrListPOfKyrDRepSeed groups;
  KyrListPtrKyrDRepSeed created;
  KyrGMLiveRibbonSorter::GroupChamferPiecesByParameters(seeds, 0.01, groups, configuration_,
                                                        brep_.BodyItf(), nullptr, created);
  EXPECT_EQ(seeds[2], nullptr) << "the repeat leaves the input";
  EXPECT_FALSE(again->IsActive());
  EXPECT_TRUE(first->IsActive());
  ASSERT_EQ(groups.Size(), 1);
  EXPECT_EQ(groups[1]->Size(), 1);
  for (KyrListPtrKyrDRepSeed* group : groups) delete group;
}

struct SidesRow {
  const char* name;
  // Supports of q, by face name among A..F, for its two sides; r has {A} and {C}.
  const char* q1;
  const char* q2;
  bool found;
  bool crossed;
};
void PrintTo(const SidesRow& row, std::ostream* out) { *out << row.name; }

class KyrGMLiveRibbonSorterSidesTest : public KyrGMLiveRibbonSorterChamferGroupTest,
                                       public ::testing::WithParamInterface<SidesRow> {
 protected:
  KyrListPtrKyrFace ByName(const char* names) {
    KyrListPtrKyrFace faces;
    for (const char* c = names; *c; ++c) faces.Append(faces_[*c - 'A']);
    return faces;
  }
};

TEST_P(KyrGMLiveRibbonSorterSidesTest, CompareChamferSupportSides) {
  const SidesRow& row = GetParam();
  KyrGMLiveChamferRibbonPiece* r =
      On(B(), KyrLiveTypeChamferd1d2, 1.0, 1.0, Faces({A()}), Faces({C()}));
  KyrGMLiveChamferRibbonPiece* q =
      On(E(), KyrLiveTypeChamferd1d2, 1.0, 1.0, ByName(row.q1), ByName(row.q2));
  bool found = !row.found;
  EXPECT_EQ(KyrGMLiveRibbonSorter::CompareChamferSupportSides(configuration_, r, q, found),
            row.crossed);
  EXPECT_EQ(found, row.found);
  EXPECT_FALSE(
      KyrGMLiveRibbonSorter::CompareChamferSupportSides(configuration_, nullptr, q, found));
  EXPECT_FALSE(found);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrGMLiveRibbonSorterSidesTest,
    ::testing::Values(SidesRow{"SameSides", "A", "C", true, false},
                      SidesRow{"SwappedSides", "C", "A", true, true},
                      // D touches C (r's second side): on q's first side, crossed.
                      SidesRow{"AdjacentToTheOtherSide", "D", "", true, true},
                      SidesRow{"AdjacentOnTheSecondSide", "", "D", true, false},
                      SidesRow{"FarAway", "F", "", false, false}),
    [](const ::testing::TestParamInfo<SidesRow>& info) { return info.param.name; });

TEST_F(KyrGMLiveRibbonSorterChamferGroupTest, SideEdgesAndEdgeLists) {
  // B between its supports A and C: its free edges are its bottom and top edges.
  KyrGMLiveChamferRibbonPiece* piece =
      On(B(), KyrLiveTypeChamferd1d2, 1.0, 1.0, Faces({A()}), Faces({C()}));
  KyrListPtrKyrEdge first, second;
  KyrGMLiveRibbonSorter::ComputeChamferSideEdges(configuration_, piece, first, second);
  ASSERT_EQ(first.Size(), 1);
  ASSERT_EQ(second.Size(), 1);
  EXPECT_TRUE((first[1] == Named("b12") && second[1] == Named("t12")) ||
              (first[1] == Named("t12") && second[1] == Named("b12")));
  // Without supports no edge is removed: nothing to side.
  KyrGMLiveChamferRibbonPiece* bare =
      On(D(), KyrLiveTypeChamferd1d2, 1.0, 1.0, Faces({}), Faces({}));
  KyrGMLiveRibbonSorter::ComputeChamferSideEdges(configuration_, bare, first, second);
  EXPECT_EQ(first.Size() + second.Size(), 0);

  EXPECT_TRUE(KyrGMLiveRibbonSorter::HaveConnectedEdges(Edges({"b12"}), Edges({"v2"})));
  EXPECT_FALSE(KyrGMLiveRibbonSorter::HaveConnectedEdges(Edges({"b12"}), Edges({"v4"})));
  EXPECT_FALSE(KyrGMLiveRibbonSorter::HaveConnectedEdges(Edges({}), Edges({"v4"})));
  EXPECT_TRUE(KyrGMLiveRibbonSorter::ShareEdgeList(Edges({"v1"}), Edges({"v2", "v3"}),
                                                   Edges({"v3", "v2"}), Edges({"v4"})));
  EXPECT_FALSE(KyrGMLiveRibbonSorter::ShareEdgeList(Edges({"v1"}), Edges({"v2", "v3"}),
                                                    Edges({"v2"}), Edges({"v4"})));
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrGMLiveRibbonSorterChamferGroupTest, DriveAndValidate) {
  KyrGMLiveChamferRibbonPiece* reference =
      On(B(), KyrLiveTypeChamfera1a2, 1.0, 1.0, Faces({A()}), Faces({C()}));
  KyrGMLiveChamferRibbonPiece* piece =
      On(D(), KyrLiveTypeChamferd1d2, 1.0, 1.0, Faces({C()}), Faces({E()}));
  KyrListPtrKyrDRepSeed created;
  EXPECT_EQ(KyrGMLiveRibbonSorter::DriveChamferPiece(configuration_, brep_.BodyItf(), reference,
                                                     piece, created, nullptr, false),
            0x80004005L)
      << "two angles make no chamfer tool";
  EXPECT_EQ(KyrGMLiveRibbonSorter::DriveChamferPiece(nullptr, brep_.BodyItf(), piece, piece,
                                                     created, nullptr, false),
            0x80004005L);
  EXPECT_EQ(created.Size(), 0);
  KyrGMLiveChamferRibbonPiece* angle =
      On(D(), KyrLiveTypeChamferd1a1, 1.0, 45.0, Faces({C()}), Faces({E()}));
  EXPECT_TRUE(
      KyrGMLiveRibbonSorter::ValidateChamferPiece(configuration_, brep_.BodyItf(), angle, nullptr));
  EXPECT_FALSE(KyrGMLiveRibbonSorter::ValidateChamferPiece(configuration_, brep_.BodyItf(),
                                                           reference, nullptr));
  KyrGMLiveChamferRibbonPiece* empty =
      new KyrGMLiveChamferRibbonPiece(configuration_, Faces({}), KyrLiveTypeChamferd1a1, 1.0, 45.0,
                                      none_, none_, 0, nullptr, false, 0);
  owned_.push_back(empty);
  EXPECT_FALSE(
      KyrGMLiveRibbonSorter::ValidateChamferPiece(configuration_, brep_.BodyItf(), empty, nullptr));
  EXPECT_TRUE(NoOwedMemberMet());
}

// Chamfer pieces on the flat strip have no convexity: they make no chamfer bone.
TEST_F(KyrGMLiveRibbonSorterChamferGroupTest, ChamferBones_NoConvexityNoBone) {
  KyrListPtrKyrDRepSeed seeds;
  seeds.Append(On(B(), KyrLiveTypeChamferd1d2, 1.0, 1.0, Faces({A()}), Faces({C()})));
  KyrGMLiveRibbonSorter* sorter = Sorter(seeds);
  KyrListPtrKyrChamferBoneData bones;
  sorter->GetChamferBoneSkins(seeds, bones);
  EXPECT_EQ(bones.Size(), 0);
  KyrListPtrKyrDRepSeed created;
  sorter->GetCreatedChamferPieces(created);
  EXPECT_EQ(created.Size(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrGMLiveRibbonSorterEdgesFixture, OlderRibbons_ChainWithoutTJunction) {
  KyrGMLiveRibbonSorter* sorter = Sorter(KyrListPtrKyrDRepSeed());
  KyrListPtrKyrEdge resolved;
  resolved.Append(Named("v1"));
  EXPECT_EQ(sorter->ResolveTJunctionChain(Edges({"b12", "b23"}), Edges({"b12"}), resolved), 1);
  EXPECT_EQ(resolved.Size(), 0);
  // Three chain edges at the vertex (2, 0): the bottom run continues tangentially through it, the
  // vertical edge carries the break.
  EXPECT_EQ(sorter->ResolveTJunctionChain(Edges({"b12", "b23", "v2"}), Edges({"v2"}), resolved), 0);
  EXPECT_EQ(resolved.Size(), 2);
  EXPECT_TRUE(resolved.Locate(Named("v2")));
  EXPECT_TRUE(NoOwedMemberMet());
}

struct TJunctionRow {
  const char* name;
  std::vector<std::string> chain, breaks;
  int status;                         // 1: no T-vertex, 0: resolved, -1: E_FAIL
  std::vector<std::string> resolved;  // in order
};
void PrintTo(const TJunctionRow& row, std::ostream* out) { *out << row.name; }

// Chains on the strip, with "d<x>" the edge from (x, 0) down to (x, -1): a chain whose vertex
// (2, 0) holds four of its edges crosses itself there.
class KyrGMLiveRibbonSorterTJunctionTest : public KyrGMLiveRibbonSorterEdgesFixture,
                                           public ::testing::WithParamInterface<TJunctionRow> {
 protected:
  KyrEdge* ChainEdge(const std::string& name) {
    if (name[0] != 'd') return Named(name);
    const int x = name[1] - '0';
    return static_cast<KyrEdge*>(
        brep_.Edge(KyrMathPoint(x, 0, 0), KyrMathPoint(x, -1, 0))->GetInterface());
  }
  KyrListPtrKyrEdge ChainEdges(const std::vector<std::string>& names) {
    KyrListPtrKyrEdge edges;
    for (const std::string& name : names) edges.Append(ChainEdge(name));
    return edges;
  }
};

TEST_P(KyrGMLiveRibbonSorterTJunctionTest, ResolveTJunctionChain_KeepsTheTangentBranchAndTheBreak) {
  const TJunctionRow& row = GetParam();
  KyrGMLiveRibbonSorter* sorter = Sorter(KyrListPtrKyrDRepSeed());
  const KyrListPtrKyrEdge chain = ChainEdges(row.chain);
  KyrListPtrKyrEdge resolved;
  resolved.Append(Named("t12"));
  const int status = sorter->ResolveTJunctionChain(chain, ChainEdges(row.breaks), resolved);
  EXPECT_EQ(status, row.status < 0 ? static_cast<int>(0x80004005) : row.status);
  std::vector<std::string> names;
  for (KyrEdge* edge : resolved) {
    std::string found = "?";
    for (const std::string& name : row.chain)
      if (ChainEdge(name) == edge) found = name;
    names.push_back(found);
  }
  EXPECT_EQ(names, row.resolved);
  EXPECT_TRUE(NoOwedMemberMet());
}

INSTANTIATE_TEST_SUITE_P(
    Chains, KyrGMLiveRibbonSorterTJunctionTest,
    ::testing::Values(
        TJunctionRow{"RunWithoutT", {"b12", "b23"}, {"b12"}, 1, {}},
        // Four chain edges at one vertex and none with three: handed back as it is.
        TJunctionRow{"CrossWithoutT", {"b12", "b23", "v2", "d2"}, {"v2", "d2"}, 1, {}},
        TJunctionRow{"CrossBesideAT", {"b12", "b23", "b34", "v2", "d2", "v3"}, {"v3"}, -1, {}},
        TJunctionRow{"TwoTs", {"b12", "b23", "b34", "v2", "v3"}, {"v2"}, -1, {}},
        // At (2, 0) the bottom run goes on tangentially; b34 follows b23, t23 follows v2.
        TJunctionRow{"LongBranches", {"b12", "b23", "b34", "v2", "t23"}, {"v2"}, 0,
                     {"b12", "v2", "t23"}},
        TJunctionRow{"BothBranchesBreak", {"b12", "b23", "v2"}, {"b23", "v2"}, -1, {}},
        TJunctionRow{"NoBranchBreaks", {"b12", "b23", "v2"}, {"b12"}, -1, {}}),
    [](const ::testing::TestParamInfo<TJunctionRow>& info) { return info.param.name; });

// The single pass of the bone and joint recognition on pieces that lean on nothing.
TEST_F(KyrGMLiveRibbonSorterTest, Recognition_FreeConstantPiecesAreBones) {
  KyrGMLiveFilletRibbonPiece* onB = Fillet(Faces({B()}), 2.0);
  KyrGMLiveFilletRibbonPiece* onD = Fillet(Faces({D()}), 2.0);
  KyrListPtrKyrDRepSeed working;
  working.Append(onB);
  working.Append(onD);
  KyrGMLiveRibbonSorter* sorter = Sorter(working);
  KyrListPtrKyrDRepSeed constant, variable, joints, chamfers, skeletons;
  EXPECT_EQ(OwedMemberMetBy([&] {
              sorter->RecognizeBonesAndJoints(working, constant, variable, joints, chamfers,
                                              skeletons);
            }),
            "");
  EXPECT_EQ(constant.Size(), 2);
  EXPECT_TRUE(constant.Locate(onB));
  EXPECT_TRUE(constant.Locate(onD));
  EXPECT_EQ(variable.Size() + joints.Size() + chamfers.Size() + skeletons.Size(), 0);
  for (int key = 1; key < 64; ++key) ASSERT_EQ(TaggedObject(B(), key), nullptr) << "no tag left";
  // Nothing to sort, nothing sorted.
  sorter->RecognizeBonesAndJoints(KyrListPtrKyrDRepSeed(), constant, variable, joints, chamfers,
                                  skeletons);
  EXPECT_EQ(constant.Size(), 2);
}

// Two bones whose faces share one cell manifold end as one joint at the end of the run: the
// bottom and the top of an open box (one shell) make one cell manifold.
TEST_F(KyrGMLiveRibbonSorterTest, Run_BonesSharingACellManifoldBecomeOneJoint) {
  configuration_->SetOrxLevel("", KyrOrxVersionLevel_FilletRecog_SteppingBoneSorting - 1);
  KyrGeoFactory factory;
  KyrTestBrep box(factory);
  box.MakeOpenShell();
  KyrBody* body = box.BodyItf();
  auto* live = dynamic_cast<KyrLiveBodyOrx*>(KyrLiveBodyOrx::CreateLiveBody(body, nullptr));
  ASSERT_NE(live, nullptr);
  KyrFace* bottom = Itf(box.Faces()[0]);
  KyrFace* top = Itf(box.Faces()[1]);
  KyrFace* front = Itf(box.Faces()[2]);
  KyrListPtrKyrCell pair, single;
  pair.Append(bottom);
  pair.Append(top);
  single.Append(front);
  KyrCellManifold* shared = live->CreateCellManifold(pair);
  KyrCellManifold* onFront = live->CreateCellManifold(single);
  ASSERT_NE(shared, nullptr);
  ASSERT_NE(onFront, nullptr);
  KyrListPtrKyrCellManifold inputs;
  inputs.Append(shared);
  inputs.Append(onFront);
  KyrListPtrKyrDRepSeed seeds;
  const std::pair<KyrFace*, double> pieces[3] = {{bottom, 2.0}, {top, 3.0}, {front, 1.0}};
  for (const auto& [face, radius] : pieces) {
    KyrGMLiveFilletRibbonPiece* piece = Fillet(Faces({face}), radius);
    piece->SetConvexity(1, body);
    seeds.Append(piece);
  }
  sorter_ = std::make_unique<KyrGMLiveRibbonSorter>(configuration_, &factory, body, nullptr, inputs,
                                                    seeds, live);
  sorter_->SetKeepBonesWithoutSupports(true);
  int status = -1;
  EXPECT_EQ(OwedMemberMetBy([&] { status = sorter_->Run(); }), "");
  EXPECT_EQ(status, 0);
  EXPECT_EQ(sorter_->GetNbBones(), 1) << "the bone on the front stays";
  ASSERT_EQ(sorter_->GetNbJoints(), 1);
  KyrListPtrKyrFace boneFaces, jointFaces;
  sorter_->GetBoneAndJointFaces(boneFaces, jointFaces);
  EXPECT_EQ(jointFaces.Size(), 2);
  EXPECT_TRUE(jointFaces.Locate(bottom) && jointFaces.Locate(top));
  KyrListPtrKyrCellManifold joint, context, supports;
  sorter_->GetJointCellManifolds(1, joint, context, supports);
  ASSERT_EQ(joint.Size(), 1);
  EXPECT_EQ(joint[1], shared);
  KyrRawCollint types;
  sorter_->GetJointCellManifoldTypes(1, inputs, types);
  EXPECT_EQ(types.Size(), inputs.Size());
  sorter_.reset();
}

// Without a declarative context no radius bound applies: a planar face fails only from the
// level where a plane recognised as no fillet is no joint face.
TEST_F(KyrGMLiveRibbonSorterTest, RadiusRange_PlanarFacesWithoutBounds) {
  KyrGMLiveRibbonSorter* sorter = Sorter(KyrListPtrKyrDRepSeed());
  EXPECT_FALSE(sorter->IsFaceWithinFilletRadiusRange(B()));
  configuration_->SetOrxLevel(
      "", KyrOrxVersionLevel_FilletRecog_CompleteSkeletonRadiusValidity_Drop1 - 1);
  EXPECT_TRUE(sorter->IsFaceWithinFilletRadiusRange(B()));
  EXPECT_TRUE(NoOwedMemberMet());
}

// Piece propagation: the kind of a ribbon and the tests across a smooth edge (B then C).
struct PropagationRow {
  const char* name;
  bool variableC;    // the piece on C is variable (samples 3.0 and 2.0)
  bool triTangentB;  // B is tri-tangent
  bool triTangentC;
  double radiusC;  // the constant radius of C (B has 2.0)
  bool radiusCheck;
  int ribbons;
  int firstType;  // the type of the ribbon started by B
};
void PrintTo(const PropagationRow& row, std::ostream* out) { *out << row.name; }

class KyrGMLiveRibbonSorterPropagationTest : public RibbonSorterFixture,
                                             public ::testing::WithParamInterface<PropagationRow> {
};

TEST_P(KyrGMLiveRibbonSorterPropagationTest, PropagateFilletPieces) {
  const PropagationRow& row = GetParam();
  KyrGMLiveFilletRibbonPiece* onB = Fillet(Faces({B()}), 2.0);
  KyrGMLiveFilletRibbonPiece* onC = row.variableC ? Ribbon(Faces({C()}), none_, none_, 3.0, 1, 2.0)
                                                  : Fillet(Faces({C()}), row.radiusC);
  if (row.triTangentB) onB->FlagAsTriTangent();
  if (row.triTangentC) onC->FlagAsTriTangent();
  KyrListPtrKyrDRepSeed seeds;
  seeds.Append(onB);
  seeds.Append(onC);
  seeds.Append(Chamfer(Faces({E()})));
  KyrGMLiveRibbonSorter* sorter = Sorter(seeds);
  KyrListPtrListPOfKyrFace faces;
  KyrListPtrListPOfKyrDRepSeed pieces;
  KyrRawCollint convexities, types;
  sorter->PropagateFilletPieces(seeds, faces, true, true, row.radiusCheck, &pieces, &convexities,
                                &types, false);
  EXPECT_EQ(faces.Size(), row.ribbons) << "the chamfer piece makes no ribbon";
  ASSERT_EQ(types.Size(), row.ribbons);
  EXPECT_EQ(pieces.Size(), row.ribbons);
  EXPECT_EQ(convexities.Size(), row.ribbons);
  EXPECT_EQ(types[1], row.firstType);
  EXPECT_EQ(convexities[1], 1);
  for (KyrListPtrKyrFace* list : faces) delete list;
  for (KyrListPtrKyrDRepSeed* list : pieces) delete list;
  EXPECT_TRUE(NoOwedMemberMet());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrGMLiveRibbonSorterPropagationTest,
    ::testing::Values(
        PropagationRow{"EqualConstantRadii", false, false, false, 2.0, true, 1, 1},
        PropagationRow{"OtherRadius", false, false, false, 3.0, true, 2, 1},
        PropagationRow{"OtherRadiusWithoutTheCheck", false, false, false, 3.0, false, 1, 1},
        // Meeting a variable neighbour turns the ribbon variable, joined or not.
        PropagationRow{"VariableNeighbourNotJoined", true, false, false, 0.0, true, 2, 2},
        PropagationRow{"TriTangentRibbonsIgnoreRadii", false, true, true, 3.0, true, 1, 3},
        PropagationRow{"TriTangentAndOtherKindStayApart", false, true, false, 2.0, true, 2, 3}),
    [](const ::testing::TestParamInfo<PropagationRow>& info) { return info.param.name; });

// Along chains (current levels), a lone piece survives when it is valid: a distance-angle piece
// always, a two-distance piece on a plane only when its faces are a distance-angle chamfer too.
TEST_F(KyrGMLiveRibbonSorterChamferGroupTest, Chains_LonePiecesAreValidated) {
  KyrGMLiveChamferRibbonPiece* angle =
      On(B(), KyrLiveTypeChamferd1a1, 1.0, 45.0, Faces({A()}), Faces({C()}));
  KyrGMLiveChamferRibbonPiece* distances =
      On(E(), KyrLiveTypeChamferd1d2, 1.0, 2.0, Faces({D()}), Faces({F()}));
  KyrListPtrKyrDRepSeed seeds;
  seeds.Append(angle);
  seeds.Append(distances);
  KyrListPtrListPOfKyrDRepSeed groups;
  KyrListPtrKyrDRepSeed created;
  EXPECT_EQ(OwedMemberMetBy([&] {
              KyrGMLiveRibbonSorter::GroupChamferPiecesByParameters(
                  seeds, 0.01, groups, configuration_, brep_.BodyItf(), nullptr, created);
            }),
            "");
  ASSERT_EQ(groups.Size(), 1);
  ASSERT_EQ(groups[1]->Size(), 1);
  EXPECT_EQ((*groups[1])[1], angle);
  EXPECT_EQ(seeds[2], nullptr) << "the invalid piece leaves the input";
  EXPECT_FALSE(distances->IsActive());
  EXPECT_TRUE(angle->IsActive());
  for (KyrListPtrKyrDRepSeed* group : groups) delete group;
}

// Bone supports by the older siding: a support that is a face of the ribbon is no support.
TEST_F(KyrGMLiveRibbonSorterTest, BoneSupports_RibbonFacesAreNoSupports) {
  configuration_->SetOrxLevel("", KyrOrxVersionLevel_FilletRecog_BoneSupportSiding - 1);
  KyrListPtrKyrDRepSeed pieces;
  pieces.Append(Ribbon(Faces({B()}), Faces({A()}), Faces({C()}), 1.0));
  pieces.Append(Ribbon(Faces({C()}), Faces({B()}), Faces({D()}), 1.0));
  KyrGMLiveRibbonSorter* sorter = Sorter(pieces);
  KyrListPtrKyrFace side1, side2;
  EXPECT_EQ(sorter->ComputeBoneSupports(pieces, side1, side2), 0);
  ASSERT_EQ(side1.Size(), 1);
  ASSERT_EQ(side2.Size(), 1);
  EXPECT_EQ(side1[1], A());
  EXPECT_EQ(side2[1], D());
  EXPECT_TRUE(NoOwedMemberMet());
}

// The crossing test refuses a bone that only complete-skeleton pieces touch, unless asked to
// accept them; nothing is recorded on the pieces then.
TEST_F(KyrGMLiveRibbonSorterTest, Crossing_OnlySkeletonPiecesTouch) {
  auto* skeleton = new KyrGMLiveFilletCompleteSkeletonPiece(Faces({D()}));
  owned_.push_back(skeleton);
  KyrListPtrKyrDRepSeed pieces;
  pieces.Append(skeleton);
  KyrGMLiveRibbonSorter* sorter = Sorter(pieces);
  KyrFilletBoneData bone(Faces({C()}), Faces({B()}), Faces({D()}));
  KyrListPtrKyrFilletBoneData bones;
  bones.Append(&bone);
  KyrListPtrKyrDRepSeed reported;
  EXPECT_FALSE(
      sorter->KeepEdgeCrossing(1, bones, Faces({}), pieces, reported, nullptr, 0, 0, true, false));
  EXPECT_EQ(reported.Size(), 0);
  KyrListPtrKyrFace context;
  skeleton->GetFaces(context);
  EXPECT_EQ(context.Size(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
  // Accepted, the crossing between C and D is examined through to its end: its chain along the
  // whole side of the bone is no negligible crossing.
  sorter->KeepEdgeCrossing(1, bones, Faces({}), pieces, reported, nullptr, 0, 0, true, true);
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace

namespace {
// Below the setback-joint level the faces around the ends of each bone are its joint
// candidates: the face left between the two bones, smooth against neither, makes no joint, and
// the older search meets no unbuilt step.
TEST_F(KyrGMLiveRibbonSorterTest, Run_OlderJointSearchTakesTheFacesAroundTheBoneEnds) {
  configuration_->SetOrxLevel("", KyrOrxVersionLevel_FilletRecog_MultiFaceSetbackJoint - 1);
  KyrGMLiveRibbonSorter* sorter = SorterOverTwoBonesWithOneInput();
  ForgetOwedMembersMet();
  sorter->Run();
  EXPECT_TRUE(NoOwedMemberMet());
}
}  // namespace

namespace {

// The edges of `brep`'s body with a vertex at `at` (exactly), or with no vertex within 0.5 of
// it when `near` is false.
KyrListPtrKyrEdge EdgesAt(KyrTestBrep& brep, const KyrMathPoint& at, bool near) {
  KyrListPtrKyrCell cells;
  brep.BodyItf()->GetAllCells(cells, 1);
  KyrListPtrKyrEdge edges;
  for (KyrCell* cell : cells) {
    auto* edge = dynamic_cast<KyrEdge*>(cell);
    if (edge == nullptr) continue;
    KyrVertex* ends[2] = {nullptr, nullptr};
    edge->GetVertices(&ends[0], &ends[1]);
    double closest = 1.0e30;
    for (KyrVertex* end : ends)
      closest = std::min(closest, (end->GetPoint()->GetMathPoint() - at).Norm());
    if (near ? closest == 0.0 : closest > 0.5) edges.Append(edge);
  }
  return edges;
}

// Side lists of two bodies whose nearest corners are 0.005 apart: closer than the resolution of
// the coarse factory (0.01), farther than that of the fine one (0.001). Every pair is judged
// with the tolerance of the first list's first edge, whichever list the edges of the pair
// come from.
TEST(KyrGMLiveRibbonSorterConnexity, SideListsOfTwoFactories_JudgedByTheFirstEdgesTolerance) {
  KyrTolerance coarseTolerance;
  coarseTolerance.SetResolution(0.01);
  KyrGeoFactory coarse(coarseTolerance);
  KyrGeoFactory fine;
  KyrTestBrep coarseBrep{coarse};
  KyrTestBrep fineBrep{fine};
  coarseBrep.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 1, 1));
  fineBrep.MakeClosedBox(KyrMathPoint(1.005, 0, 0), KyrMathPoint(2, 1, 1));
  const KyrListPtrKyrEdge coarseFar = EdgesAt(coarseBrep, KyrMathPoint(1, 0, 0), false);
  const KyrListPtrKyrEdge coarseNear = EdgesAt(coarseBrep, KyrMathPoint(1, 0, 0), true);
  const KyrListPtrKyrEdge fineNear = EdgesAt(fineBrep, KyrMathPoint(1.005, 0, 0), true);
  ASSERT_GT(coarseFar.Size(), 0);
  ASSERT_EQ(coarseNear.Size(), 3);
  ASSERT_EQ(fineNear.Size(), 3);
  struct Row {
    const char* what;
    std::vector<KyrEdge*> first, second;
    bool connected;
  };
  const Row rows[] = {
      {"coarse first edge: the near corners meet", {coarseFar[1], fineNear[1]}, {coarseNear[1]},
       true},
      {"fine first edge: they do not", {fineNear[1], coarseFar[1]}, {coarseNear[1]}, false},
      {"coarse alone meets fine", {coarseNear[1]}, {fineNear[1]}, true},
      {"fine alone misses coarse", {fineNear[1]}, {coarseNear[1]}, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    KyrListPtrKyrEdge first, second;
    for (KyrEdge* edge : row.first) first.Append(edge);
    for (KyrEdge* edge : row.second) second.Append(edge);
    EXPECT_EQ(KyrGMLiveRibbonSorter::HaveConnectedEdges(first, second), row.connected);
  }
}

}  // namespace
