// A composite shell's component shell made from a 3D bar: the side of the bar against its skin
// becomes the component's orientation, the skin and the composite shell both take the
// component, and the composite shell is read through its components from then on.

#include <gtest/gtest.h>

#include <string>

#include "KyrOrxPool.h"
#include "KyrSubd3DBar.h"
#include "KyrSubdComponentShell.h"
#include "KyrSubdCompositeShell.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"

namespace {

using KyrTestModel::SubdCodeOf;

constexpr unsigned kLink = 0x2000c;
constexpr KyrSubdBoolean T = KyrSubdBooleanTrue;
constexpr KyrSubdBoolean F = KyrSubdBooleanFalse;

class KyrSubdCompositeShellBarTest : public ::testing::Test {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }
};

struct AddRow {
  KyrSubdBoolean recordedSide;  // the side the skin records for its bar
  bool useOpposite;             // the component is made from the opposite bar
  KyrSubdBoolean orientation;   // the component's orientation
};
// Printed by its fields: the padding of the row is never read.
void PrintTo(const AddRow& row, std::ostream* os) {
  *os << "side " << row.recordedSide << (row.useOpposite ? ", opposite bar" : "")
      << ", orientation " << row.orientation;
}

class KyrSubdCompositeShellAddBarTest : public KyrSubdCompositeShellBarTest,
                                        public ::testing::WithParamInterface<AddRow> {};

TEST_P(KyrSubdCompositeShellAddBarTest, AddComponentShell_TakesTheBarsSideAndReadsComponents) {
  const AddRow& row = GetParam();
  KyrSubdIntersectionSkin skin;
  KyrSubdIntersectionSkin otherSkin;
  auto* bar = new KyrSubd3DBar();
  skin.Set3DBar(bar, row.recordedSide);
  KyrSubd3DBar* opposite = bar->CreateOppositeBar();
  KyrSubd3DBar otherBar;
  otherSkin.Set3DBar(&otherBar, T);

  KyrSubdCompositeShell composite;
  EXPECT_EQ(composite.GetFaceSource(), 1);
  EXPECT_EQ(composite.AddComponentShell(&otherBar), 0);
  EXPECT_EQ(composite.GetFaceSource(), -1);
  const int slot = composite.AddComponentShell(row.useOpposite ? opposite : bar);
  EXPECT_EQ(slot, 1);
  ASSERT_EQ(composite.GetNbComponentShells(), 2);
  KyrSubdComponentShell* component = composite.GetComponents()[slot];
  ASSERT_NE(component, nullptr);
  EXPECT_EQ(component->GetSkin(), &skin);
  EXPECT_EQ(component->GetOwner(), &composite);
  EXPECT_EQ(component->GetOrientation(), row.orientation);
  ASSERT_EQ(skin.GetSharings().GetCount(), 1);
  EXPECT_EQ(skin.GetSharings()[0], component);
  EXPECT_EQ(otherSkin.GetSharings().GetCount(), 1);

  // The bars go while their skins are still used, so that their skins stay.
  delete opposite;
  delete bar;
  otherSkin.Unset3DBar(&otherBar);
  EXPECT_EQ(composite.RemoveComponentsOnSkin(&skin), 1);
  EXPECT_EQ(composite.RemoveComponentsOnSkin(&otherSkin), 1);
}

INSTANTIATE_TEST_SUITE_P(Rows, KyrSubdCompositeShellAddBarTest,
                         ::testing::Values(AddRow{T, false, T}, AddRow{T, true, F},
                                           AddRow{F, false, T}, AddRow{F, true, F}),
                         [](const auto& info) { return "Row" + std::to_string(info.index); });

TEST_F(KyrSubdCompositeShellBarTest, AddComponentShell_RefusesABarWithoutUsableSkin) {
  KyrSubdCompositeShell composite;
  KyrSubd3DBar loose;
  KyrSubdIntersectionSkin skin;
  KyrSubd3DBar recorded;
  skin.Set3DBar(&recorded, T);
  // A bar that names the skin while the skin records another bar.
  KyrSubd3DBar foreign;
  foreign.SetSkin(&skin);
  KyrSubdIntersectionSkin collected;
  KyrSubd3DBar onCollected;
  collected.Set3DBar(&onCollected, T);
  collected.SetCollectorMark(KyrSubdOccurence::kCollectedMark);

  EXPECT_EQ(SubdCodeOf([&] { composite.AddComponentShell(nullptr); }), kLink);
  EXPECT_EQ(SubdCodeOf([&] { composite.AddComponentShell(&loose); }), kLink);
  EXPECT_EQ(SubdCodeOf([&] { composite.AddComponentShell(&foreign); }), kLink);
  EXPECT_EQ(SubdCodeOf([&] { composite.AddComponentShell(&onCollected); }), kLink);
  // Nothing was added anywhere and the composite shell is still read through its shell.
  EXPECT_EQ(composite.GetNbComponentShells(), 0);
  EXPECT_EQ(composite.GetFaceSource(), 1);
  EXPECT_EQ(skin.GetSharings().GetCount(), 0);
  EXPECT_EQ(collected.GetSharings().GetCount(), 0);
  collected.SetCollectorMark(KyrSubdOccurence::kLiveMark);
  foreign.SetSkin(nullptr);
  // Skins without sharing would go with their bars: the bars let go of them first.
  skin.Unset3DBar(&recorded);
  collected.Unset3DBar(&onCollected);
}

TEST_F(KyrSubdCompositeShellBarTest, AddComponentShell_FailedAllocationAddsNothing) {
  KyrSubdCompositeShell composite;
  KyrSubdIntersectionSkin skin;
  KyrSubd3DBar bar;
  skin.Set3DBar(&bar, T);
  KyrOrxPoolStats::FailNextAllocations(1);
  EXPECT_NE(SubdCodeOf([&] { composite.AddComponentShell(&bar); }), 0u);
  KyrOrxPoolStats::FailNextAllocations(0);
  EXPECT_EQ(composite.GetNbComponentShells(), 0);
  EXPECT_EQ(composite.GetFaceSource(), 1);
  EXPECT_EQ(skin.GetSharings().GetCount(), 0);
  skin.Unset3DBar(&bar);
}

}  // namespace
