// The split engine's modes on a body of two lumps, of which a bounded skin crosses only one: the
// automatic mode keeps the first attempt in mode 0 when it removes volumes and runs the plane
// mode alone otherwise; a splitting plane surface is an unlimited plane (no extrapolation, the
// list of uncut volumes left alone); a splitter turned over by the extrapolation swaps the sides.

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrError.h"
#include "KyrExtTopOperator.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMacroPoint.h"
#include "KyrMathPoint.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPlane.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSplitTools.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestSolid.h"
#include "KyrTopData.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"

namespace {

// What the extrapolation tool of the test does: its result and whether it says it turned the
// splitter over.
struct ToolPlan {
  int created = 0;
  KyrBody* result = nullptr;
  unsigned char reversed = 0;
};
ToolPlan gPlan;

class PlannedToolExt : public KyrExtTopOperator {
 public:
  int RunOperator() override {
    SetResult(gPlan.result);
    return 0;
  }
};

class PlannedTool : public KyrExtrapolationToolsForSplit {
 public:
  PlannedTool(KyrGeoFactory* factory, const KyrTopData* data)
      : KyrExtrapolationToolsForSplit(factory, data, new PlannedToolExt) {}
  void ReservedOperation() override {}
  void SetExtrapolationService(void*) override {}
  unsigned char IsReversed() override { return gPlan.reversed; }
};

KyrExtrapolationToolsForSplit* CreatePlannedTool(KyrGeoFactory* factory, KyrTopData* data, KyrBody*,
                                                 KyrBody*, KyrDynExtrapolationMode,
                                                 KyrDynExtrapolationLimit) {
  ++gPlan.created;
  auto* tool = new PlannedTool(factory, data);
  tool->SetFreezeMode(KyrBodyFreezeMode_Off);
  return tool;
}

/// The unit cube A and the cube B = [3, 4] x [0, 1]^2 as two lumps of one body, and the square
/// [-1, 2]^2 of the plane z = 0.5 as the one face of a skin: the skin crosses A and misses B.
class KyrSplitToolsModesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    gPlan = ToolPlan();
    KyrOrxnullHooks::Reset();
    // The volume-of-body check of the cut is not attached: the cut runs as far as it goes.
    configuration_->SetOrxLevel("Orx_Versionning_WarningMode_UseVoB",
                                KyrOrxVersionLevel_WarningMode_UseVoB - 1);
    configuration_->Release();  // the journal holds its reference
    box_.MakeClosedCube();
    box_.MakeClosedBox(KyrMathPoint(3, 0, 0), KyrMathPoint(4, 1, 1));
    MakeSkin(skin_, 0.5);
  }
  void TearDown() override {
    EXPECT_TRUE(NoOwedMemberMet());
    KyrOrxnullHooks::Reset();
  }

  static void MakeSkin(KyrTestBrep& brep, double z) {
    KyrVqFace* face = brep.MakeFace(KyrMathPoint(0, 0, z), KyrMathVector(1, 0, 0),
                                    KyrMathVector(0, 1, 0), {{{-1, -1}, {2, -1}, {2, 2}, {-1, 2}}});
    KyrVqShell* shell = brep.Body()->CreateShellInContainer(3);
    shell->AddCellImpl(face, 1);
    brep.Body()->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
    brep.Body()->Completed(1, "test", nullptr);
  }

  KyrBody* Split(short mode, short side, KyrBody* splitter, KyrSurface* surface,
                 KyrDynExtrapolationMode extrapolation, unsigned char* removed,
                 KyrListPtrKyrCell* uncut) {
    return KyrSplitTools::SplitEngine(mode, side, &factory_, configuration_, box_.BodyItf(),
                                      splitter, surface, &journal_, nullptr, extrapolation, 0,
                                      CreatePlannedTool, removed, uncut, nullptr);
  }

  static KyrTestSolid Read(KyrBody* body) {
    return KyrTestReadSolid(KyrOrxTopologyImpl::GetImplementVqBody(body));
  }

  int JournalItems() const {
    std::vector<KyrOrxJournalItem*> items;
    journal_.CollectItems(items);
    return static_cast<int>(items.size());
  }

  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration();
  KyrOrxJournalList journal_{configuration_};
  KyrGeoFactory factory_;
  KyrTestBrep box_{factory_};
  KyrTestBrep skin_{factory_};
};

// The bounded skin cuts A and removes its upper half in mode 0, B untouched and kept: the
// automatic mode keeps that result, with B listed as uncut.
TEST_F(KyrSplitToolsModesTest, Automatic_AttemptThatRemovesVolumesIsKept) {
  unsigned char removed = 0;
  KyrListPtrKyrCell uncut;
  KyrBody* result =
      Split(-1, 1, skin_.BodyItf(), nullptr, KyrDynExtrapolationMode_None, &removed, &uncut);
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(removed, 1);
  KyrTestExpectSolid(Read(result), {{16, 24, 12, 2}, 2, 1.5, {0, 0, 0}, {4, 1, 1}});
  EXPECT_EQ(uncut.Size(), 1);
  EXPECT_GT(JournalItems(), 0);
}

// Keeping both sides removes nothing: the attempt is undone and the plane mode alone runs, the
// unlimited plane cutting B too; the journal holds the items of that split only (as many as the
// plane mode run by itself on the same inputs) and nothing is listed as uncut.
TEST_F(KyrSplitToolsModesTest, Automatic_AttemptThatRemovesNothingGivesThePlaneModeSplit) {
  int planeItems = 0;
  {
    KyrGeoFactory factory;
    KyrTestBrep box(factory);
    box.MakeClosedCube();
    box.MakeClosedBox(KyrMathPoint(3, 0, 0), KyrMathPoint(4, 1, 1));
    KyrTestBrep skin(factory);
    MakeSkin(skin, 0.5);
    KyrOrxJournalList journal(configuration_);
    KyrBody* result = KyrSplitTools::SplitEngine(
        2, 2, &factory, configuration_, box.BodyItf(), skin.BodyItf(), nullptr, &journal, nullptr,
        KyrDynExtrapolationMode_None, 0, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(result, nullptr);
    KyrTestExpectSolid(Read(result), {{24, 40, 22, 4}, 2, 2.0, {0, 0, 0}, {4, 1, 1}});
    std::vector<KyrOrxJournalItem*> items;
    journal.CollectItems(items);
    planeItems = static_cast<int>(items.size());
  }
  unsigned char removed = 7;
  KyrListPtrKyrCell uncut;
  KyrBody* result =
      Split(-1, 2, skin_.BodyItf(), nullptr, KyrDynExtrapolationMode_None, &removed, &uncut);
  ASSERT_NE(result, nullptr);
  KyrTestExpectSolid(Read(result), {{24, 40, 22, 4}, 2, 2.0, {0, 0, 0}, {4, 1, 1}});
  EXPECT_EQ(removed, 0);
  EXPECT_EQ(uncut.Size(), 0);
  EXPECT_EQ(JournalItems(), planeItems);
}

// A splitting surface on a plane is an unlimited plane: asked for, the extrapolation does not
// run, both cubes are cut, and the caller's list of uncut volumes keeps what it held.
TEST_F(KyrSplitToolsModesTest, PlaneSurface_NoExtrapolationAndUncutListUntouched) {
  KyrPlane* plane =
      factory_.CreatePlane(KyrMathPoint(0, 0, 0.5), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0));
  KyrListPtrKyrCell uncut;
  KyrCell* held = static_cast<KyrCell*>(box_.Faces()[0]->GetInterface());
  uncut.Append(held);
  KyrBody* result = Split(2, 1, nullptr, plane, KyrDynExtrapolationMode_First, nullptr, &uncut);
  EXPECT_EQ(gPlan.created, 0);
  ASSERT_NE(result, nullptr);
  KyrTestExpectSolid(Read(result), {{16, 24, 12, 2}, 2, 1.0, {0, 0, 0}, {4, 1, 0.5}});
  ASSERT_EQ(uncut.Size(), 1);
  EXPECT_EQ(uncut[1], held);
}

struct SideCase {
  const char* name;
  short side;
  unsigned char reversed;
  double lowZ;  // the kept half of A lies between lowZ and lowZ + 0.5
};

void PrintTo(const SideCase& c, std::ostream* os) { *os << c.name; }

/// The range in z of the vertices of `body` on the side x < 2 (those of the cube A).
void ZRangeOfA(KyrBody* body, double& lo, double& hi) {
  KyrListPtrKyrCell vertices;
  KyrOrxTopologyImpl::GetImplementVqBody(body)->GetAllCells(vertices, 0);
  lo = 1e9;
  hi = -1e9;
  for (int i = 1; i <= vertices.Size(); ++i) {
    auto* vertex = dynamic_cast<KyrVqVertex*>(KyrOrxTopologyImpl::GetImplementVqCell(vertices[i]));
    ASSERT_NE(vertex, nullptr);
    const KyrMathPoint p = vertex->GetPoint()->GetMathPoint();
    if (p.GetX() > 2) continue;
    lo = std::min(lo, p.GetZ());
    hi = std::max(hi, p.GetZ());
  }
}

class KyrSplitToolsSideTest : public KyrSplitToolsModesTest,
                              public ::testing::WithParamInterface<SideCase> {};

// The extrapolation's splitter (here a copy of the skin, handed back by the tool) may run against
// the given one: the tool says so, and the engine swaps the side it keeps. Not turned over,
// side 1 keeps the half of A below the skin (z from 0 to 0.5), side -1 the half above.
TEST_P(KyrSplitToolsSideTest, ReversedByTheExtrapolation_SidesSwapped) {
  const SideCase& c = GetParam();
  KyrTestBrep extrapolated(factory_);
  MakeSkin(extrapolated, 0.5);
  gPlan.result = extrapolated.BodyItf();
  gPlan.reversed = c.reversed;
  KyrBody* result =
      Split(0, c.side, skin_.BodyItf(), nullptr, KyrDynExtrapolationMode_First, nullptr, nullptr);
  EXPECT_EQ(gPlan.created, 1);
  ASSERT_NE(result, nullptr);
  KyrTestExpectSolid(Read(result), {{16, 24, 12, 2}, 2, 1.5, {0, 0, 0}, {4, 1, 1}});
  double lo = 0, hi = 0;
  ZRangeOfA(result, lo, hi);
  EXPECT_NEAR(lo, c.lowZ, 1e-9);
  EXPECT_NEAR(hi, c.lowZ + 0.5, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Sides, KyrSplitToolsSideTest,
                         ::testing::Values(SideCase{"OverNotReversed", 1, 0, 0.0},
                                           SideCase{"UnderNotReversed", -1, 0, 0.5},
                                           SideCase{"OverReversed", 1, 1, 0.5},
                                           SideCase{"UnderReversed", -1, 1, 0.0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
