// The ribbon sorter's run seen from its results: the reference-radius filter, the gate of the
// pairing detection, the bones kept without supports, and the bone accessor.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <utility>

#include "KyrEnvironment.h"
#include "KyrFace.h"
#include "KyrFilletBoneData.h"
#include "KyrGMLiveChamferRibbonPortion.h"
#include "KyrGMLiveFilletRibbonPortion.h"
#include "KyrGMLiveRibbonSorter.h"
#include "KyrGeoFactory.h"
#include "KyrLiveBodyOrx.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxFunctionRegistry.h"
#include "KyrOrxVersionLevels.h"
#include "KyrRawColl.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "recognition/KyrTestRibbonSorterStrip.h"
#include "live/KyrCellManifold.h"
#include "live/KyrGMLiveFilletPortion.h"

namespace {

using KyrGMLiveRibbonSorterRunStepsTest = KyrTestRibbonSorterStrip;

// Whether `face` ends in a bone or a joint of `sorter`'s run.
bool Sorted(KyrGMLiveRibbonSorter* sorter, KyrFace* face) {
  KyrListPtrKyrFace boneFaces, jointFaces;
  sorter->GetBoneAndJointFaces(boneFaces, jointFaces);
  return boneFaces.Locate(face) || jointFaces.Locate(face);
}

// Runs `sorter`, keeping the bones without supports; the run meets no owed member and succeeds.
void RunKeepingAll(KyrGMLiveRibbonSorter* sorter) {
  sorter->SetKeepBonesWithoutSupports(true);
  int status = -1;
  EXPECT_EQ(OwedMemberMetBy([&] { status = sorter->Run(); }), "");
  EXPECT_EQ(status, 0);
}

// ---------------------------------------------------------------------------------------------
// The reference-radius filter: the piece on A (radius 5) has one smooth neighbour, B.

struct FilterRow {
  const char* name;
  double neighbour;  // radius of the fillet ribbon piece on B; < 0: B is held by a chamfer
                     // piece; 0: B is in no seed
  bool pieceStays;
};
void PrintTo(const FilterRow& row, std::ostream* out) { *out << row.name; }

class KyrGMLiveRibbonSorterFilterTest : public KyrTestRibbonSorterStrip,
                                        public ::testing::WithParamInterface<FilterRow> {};

TEST_P(KyrGMLiveRibbonSorterFilterTest, PieceFarAboveItsNeighboursIsDropped) {
  const FilterRow& row = GetParam();
  KyrListPtrKyrDRepSeed seeds;
  seeds.Append(Fillet(Faces({A()}), 5.0));
  if (row.neighbour > 0.0) {
    seeds.Append(Fillet(Faces({B()}), row.neighbour));
  } else if (row.neighbour < 0.0) {
    seeds.Append(Chamfer(Faces({B()})));
  }
  KyrGMLiveRibbonSorter* sorter = Sorter(seeds);
  RunKeepingAll(sorter);
  EXPECT_EQ(Sorted(sorter, A()), row.pieceStays);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrGMLiveRibbonSorterFilterTest,
    ::testing::Values(FilterRow{"TenTimesAboveIsDropped", 0.4, false},
                      FilterRow{"ExactlyTenTimesStays", 0.5, true},
                      FilterRow{"NeighbourInNoSeedStays", 0.0, true},
                      FilterRow{"NeighboursOfNoFilletRibbonDrop", -1.0, false}),
    [](const ::testing::TestParamInfo<FilterRow>& info) { return info.param.name; });

// Seeds of which none is a fillet ribbon piece all reach the sorting: the plain fillet pieces on
// B and on D end in joints.
TEST_F(KyrGMLiveRibbonSorterRunStepsTest, Filter_SeedsWithoutFilletRibbonsAreAllKept) {
  KyrListPtrKyrDRepSeed seeds;
  for (KyrFace* face : {B(), D()}) {
    auto* piece = new KyrGMLiveFilletPiece(Faces({face}));
    owned_.push_back(piece);
    seeds.Append(piece);
  }
  KyrGMLiveRibbonSorter* sorter = Sorter(seeds);
  RunKeepingAll(sorter);
  KyrListPtrKyrFace boneFaces, jointFaces;
  sorter->GetBoneAndJointFaces(boneFaces, jointFaces);
  EXPECT_EQ(boneFaces.Size(), 0);
  EXPECT_TRUE(jointFaces.Locate(B()));
  EXPECT_TRUE(jointFaces.Locate(D()));
}

// Two squares side by side, each the other's only smooth neighbour: the large fillet on the first
// is dropped, and the small one on the second then finds its neighbour in no seed and stays.
TEST_F(KyrGMLiveRibbonSorterRunStepsTest, Filter_DroppedSeedHoldsNothingForTheNext) {
  KyrGeoFactory factory;
  KyrTestBrep pair(factory);
  KyrFace* first = Itf(pair.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                     KyrMathVector(0, 1, 0), {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}}));
  KyrFace* second = Itf(pair.MakeFace(KyrMathPoint(1, 0, 0), KyrMathVector(1, 0, 0),
                                      KyrMathVector(0, 1, 0), {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}}));
  auto* live =
      dynamic_cast<KyrLiveBodyOrx*>(KyrLiveBodyOrx::CreateLiveBody(pair.BodyItf(), nullptr));
  ASSERT_NE(live, nullptr);
  KyrListPtrKyrCellManifold inputs;
  for (KyrFace* face : {first, second}) {
    KyrListPtrKyrCell cells;
    cells.Append(face);
    KyrCellManifold* manifold = live->CreateCellManifold(cells);
    ASSERT_NE(manifold, nullptr);
    inputs.Append(manifold);
  }
  KyrListPtrKyrDRepSeed seeds;
  for (const auto& [face, radius] : {std::pair{first, 5.0}, std::pair{second, 0.4}}) {
    KyrGMLiveFilletRibbonPiece* piece = Fillet(Faces({face}), radius);
    piece->SetConvexity(1, pair.BodyItf());
    seeds.Append(piece);
  }
  sorter_ = std::make_unique<KyrGMLiveRibbonSorter>(configuration_, &factory, pair.BodyItf(),
                                                    nullptr, inputs, seeds, live);
  RunKeepingAll(sorter_.get());
  EXPECT_FALSE(Sorted(sorter_.get(), first));
  EXPECT_TRUE(Sorted(sorter_.get(), second));
  sorter_.reset();
}

// ---------------------------------------------------------------------------------------------
// The gate of the pairing detection: the filter must be enabled, then the debug switch or the
// level lets the detection run.

int gPairingCalls = 0;

long CountingPairing(KyrGeoFactory*, KyrTopData*, KyrBody*, double, const KyrListPtrKyrFace&, bool,
                     KyrListPtrKyrFace&, KyrListPtrKyrFace&, KyrRawColldouble&) {
  ++gPairingCalls;
  return 0;
}

struct PairingGateRow {
  const char* name;
  bool enabled;  // EnablePairingFilletFilter called
  bool debugSwitch;
  bool belowLevel;  // the level of the empty name below FilletRecog_EnablePairingDetection
  int calls;
};
void PrintTo(const PairingGateRow& row, std::ostream* out) { *out << row.name; }

class KyrGMLiveRibbonSorterPairingGateTest : public KyrTestRibbonSorterStrip,
                                             public ::testing::WithParamInterface<PairingGateRow> {
 protected:
  void SetUp() override {
    KyrTestRibbonSorterStrip::SetUp();
    gPairingCalls = 0;
    KyrOrxFunctionRegistry::Register("KyrTopologicalOperators", "KyrRunPairingRecognition",
                                     reinterpret_cast<void*>(&CountingPairing));
  }
  void TearDown() override {
    KyrOrxFunctionRegistry::Register("KyrTopologicalOperators", "KyrRunPairingRecognition",
                                     nullptr);
    unsetenv("FilletRecog_EnablePairingDetection");
    KyrOrxDebugAvailableHooks::Force(-1);
    KyrTestRibbonSorterStrip::TearDown();
  }
};

TEST_P(KyrGMLiveRibbonSorterPairingGateTest, DetectionRunsOnlyWhenEnabled) {
  const PairingGateRow& row = GetParam();
  if (row.belowLevel) {
    configuration_->SetOrxLevel("", KyrOrxVersionLevel_FilletRecog_EnablePairingDetection - 1);
  }
  if (row.debugSwitch) {
    setenv("FilletRecog_EnablePairingDetection", "1", 1);
    KyrOrxDebugAvailableHooks::Force(1);
  }
  KyrListPtrKyrDRepSeed seeds;
  seeds.Append(Ribbon(Faces({B()}), Faces({A()}), Faces({C()}), 2.0));
  KyrGMLiveRibbonSorter* sorter = Sorter(seeds);
  if (row.enabled) sorter->EnablePairingFilletFilter(0.5);
  RunKeepingAll(sorter);
  EXPECT_EQ(gPairingCalls, row.calls);
  KyrListPtrKyrFace first, second;
  KyrRawColldouble values;
  sorter->GetPairings(first, second, values);
  EXPECT_EQ(first.Size() + second.Size() + values.Size(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrGMLiveRibbonSorterPairingGateTest,
    ::testing::Values(PairingGateRow{"NotEnabledAtTheNewestLevel", false, false, false, 0},
                      PairingGateRow{"NotEnabledWithTheSwitch", false, true, true, 0},
                      PairingGateRow{"EnabledAtTheNewestLevel", true, false, false, 1},
                      PairingGateRow{"EnabledBelowTheLevel", true, false, true, 0},
                      PairingGateRow{"EnabledBelowTheLevelWithTheSwitch", true, true, true, 1}),
    [](const ::testing::TestParamInfo<PairingGateRow>& info) { return info.param.name; });

// ---------------------------------------------------------------------------------------------
// Bones without supports: deleted unless kept, or tri-tangent for the application kind 6 at the
// level of the logical tri-tangent robustness.

struct SupportlessRow {
  const char* name;
  bool triTangent;
  int application;
  bool belowLevel;  // below FilletRecog_LogicalTritangentRobustness
  int bones;
};
void PrintTo(const SupportlessRow& row, std::ostream* out) { *out << row.name; }

class KyrGMLiveRibbonSorterSupportlessTest : public KyrTestRibbonSorterStrip,
                                             public ::testing::WithParamInterface<SupportlessRow> {
};

TEST_P(KyrGMLiveRibbonSorterSupportlessTest, BonesWithoutSupports) {
  const SupportlessRow& row = GetParam();
  if (row.belowLevel) {
    configuration_->SetOrxLevel("", KyrOrxVersionLevel_FilletRecog_LogicalTritangentRobustness - 1);
  }
  KyrGMLiveFilletRibbonPiece* piece = Fillet(Faces({B()}), 2.0);
  if (row.triTangent) piece->FlagAsTriTangent();
  KyrListPtrKyrDRepSeed seeds;
  seeds.Append(piece);
  KyrGMLiveRibbonSorter* sorter = Sorter(seeds);
  sorter->SetDeclarativeApplication(row.application);
  int status = -1;
  EXPECT_EQ(OwedMemberMetBy([&] { status = sorter->Run(); }), "");
  EXPECT_EQ(status, 0);
  EXPECT_EQ(sorter->GetNbBones(), row.bones);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrGMLiveRibbonSorterSupportlessTest,
    ::testing::Values(SupportlessRow{"PlainBoneDeleted", false, 6, false, 0},
                      SupportlessRow{"TriTangentForKindSixKept", true, 6, false, 1},
                      SupportlessRow{"TriTangentForAnotherKindDeleted", true, 5, false, 0},
                      SupportlessRow{"TriTangentBelowTheLevelDeleted", true, 6, true, 0}),
    [](const ::testing::TestParamInfo<SupportlessRow>& info) { return info.param.name; });

}  // namespace
