// The bar that a skin makes for a volume graph, and the connector of a skin without usable
// scar: a whole closed shell gets one connector, an open one is a failure of the disconnection.

#include <gtest/gtest.h>

#include <string>

#include "KyrGeoFactory.h"
#include "KyrSubd3DBar.h"
#include "KyrSubd3DConnector.h"
#include "KyrSubdArray3DConnectorP.h"
#include "KyrSubdComponentShell.h"
#include "KyrSubdCompositeShell.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqShell.h"

namespace {

using KyrTestModel::SubdCodeOf;

constexpr unsigned kOpenShell = 0x20001;
constexpr KyrSubdBoolean T = KyrSubdBooleanTrue;
constexpr KyrSubdBoolean F = KyrSubdBooleanFalse;

class KyrSubdSkinVolumeGraphBarTest : public ::testing::Test {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override {
    for (int i = 0; i < connectors_.GetCount(); ++i) delete connectors_[i];
    connectors_.Reset();
    delete skin_.Get3DBar();
    composite_.RemoveComponentsOnSkin(&skin_);
    composite_.ClearShellBinding();
    EXPECT_TRUE(NoOwedMemberMet());
  }
  // The skin as the only component of a composite shell bound to `shell`.
  void Share(KyrVqShell* shell) {
    auto* component = new KyrSubdComponentShell();
    skin_.AddComponentShell(component);
    composite_.AppendComponent(component, T);
    composite_.SetShell(shell);
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrSubdCompositeShell composite_;
  KyrSubdIntersectionSkin skin_;
  KyrSubdArray3DConnectorP connectors_;
};

TEST_F(KyrSubdSkinVolumeGraphBarTest, EmptyScarOnAClosedShell_GivesOneConnectorOnTheNewBar) {
  Share(brep_.MakeClosedCube().shells[0]);
  skin_.BuildVolumeGraphBar(&connectors_);
  KyrSubd3DBar* bar = skin_.Get3DBar();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(skin_.Get3DBarOrientation(), T);
  EXPECT_EQ(bar->GetSkin(), &skin_);
  EXPECT_EQ(bar->GetFirstSide(), F);
  EXPECT_EQ(bar->GetSecondSide(), F);
  EXPECT_EQ(bar->GetThirdSide(), F);
  ASSERT_EQ(connectors_.GetCount(), 1);
  KyrSubd3DConnector* connector = connectors_[0];
  EXPECT_EQ(connector->HasCutting3DBar(bar), 1);
  EXPECT_EQ(connector->GetIsBoundary(), T);
  EXPECT_EQ(connector->GetScarEdges().GetCount(), 0);
  ASSERT_EQ(bar->GetConnectors().GetCount(), 1);
  EXPECT_EQ(bar->GetConnectors()[0], connector);
}

TEST_F(KyrSubdSkinVolumeGraphBarTest, EmptyScarOnAnOpenShell_IsADisconnectionFailure) {
  Share(brep_.MakeOpenShell());
  EXPECT_EQ(SubdCodeOf([&] { skin_.BuildVolumeGraphBar(&connectors_); }), kOpenShell);
  EXPECT_EQ(connectors_.GetCount(), 0);
}

TEST_F(KyrSubdSkinVolumeGraphBarTest, RefusesNoArrayASecondBarOrASkinWithoutWholeShell) {
  EXPECT_NE(SubdCodeOf([&] { skin_.BuildVolumeGraphBar(nullptr); }), 0u);
  EXPECT_EQ(skin_.Get3DBar(), nullptr);
  // Without sharing the skin cannot be a whole shell.
  EXPECT_NE(SubdCodeOf([&] { skin_.BuildVolumeGraphBar(&connectors_); }), 0u);
  // It made its bar before it found out; a second call refuses to make another.
  KyrSubd3DBar* bar = skin_.Get3DBar();
  ASSERT_NE(bar, nullptr);
  EXPECT_NE(SubdCodeOf([&] { skin_.BuildVolumeGraphBar(&connectors_); }), 0u);
  EXPECT_EQ(skin_.Get3DBar(), bar);
  EXPECT_EQ(connectors_.GetCount(), 0);
}

TEST_F(KyrSubdSkinVolumeGraphBarTest, RefusesAShellOfSeveralComponents) {
  Share(brep_.MakeClosedCube().shells[0]);
  KyrSubdIntersectionSkin other;
  auto* second = new KyrSubdComponentShell();
  other.AddComponentShell(second);
  composite_.AppendComponent(second, T);
  EXPECT_NE(SubdCodeOf([&] { skin_.BuildVolumeGraphBar(&connectors_); }), 0u);
  EXPECT_EQ(connectors_.GetCount(), 0);
  composite_.RemoveComponentsOnSkin(&other);
}

}  // namespace
