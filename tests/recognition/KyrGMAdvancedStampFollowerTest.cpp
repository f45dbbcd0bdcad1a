// The follower of an advanced stamp group: its own copy of the stamp navigator, the leaves of
// its group, the advanced-stamp layer, an input shape that a copy does not share and that the
// infrastructure removes with the follower, and the stamp input data refused without navigator.

#include "../followers/KyrGMLiveFollowerTestFixture.h"

#include "KyrAdvancedStampNavigator.h"
#include "KyrGMAdvancedStampFollower.h"
#include "KyrTopOpInError.h"
#include "live/KyrManifoldGroups.h"

namespace {
using KyrGMAdvancedStampFollowerTest = KyrGMLiveFollowerTest;

TEST_F(KyrGMAdvancedStampFollowerTest, NavigatorLeavesLayerAndInputShape) {
  KyrListPtrKyrCellManifold leaves;
  leaves.Append(ManifoldOfFace(0));
  leaves.Append(ManifoldOfFace(1));
  KyrCellManifoldGroup* group = live_->CreateCellManifoldGroup(
      leaves, KyrCellManifoldGroupLayerCatalog::GetCellManifoldAdvancedStampLayer());
  ASSERT_NE(group, nullptr);

  KyrGMAdvancedStampFollower follower(group, input_, *infra_);
  EXPECT_EQ(follower.GetLayer(),
            KyrCellManifoldGroupLayerCatalog::GetCellManifoldAdvancedStampLayer());
  KyrListPtrKyrCellManifold inInput;
  follower.GetCellManifoldsInInputBody(inInput);
  EXPECT_EQ(inInput.Size(), 2);
  EXPECT_EQ(follower.UnStreamKyrCellManifoldNavigator(in_, nullptr), nullptr);

  // Without navigator there is no stamp to describe.
  EXPECT_EQ(follower.GetAdvancedStampNavigator(), nullptr);
  EXPECT_THROW(follower.GenerateTargetAdvancedStampInputData(*infra_, 0), KyrTopOpInError);
  // The follower holds its own copy of the navigator given.
  KyrAdvancedStampNavigator navigator(live_, group);
  follower.SetAdvancedStampNavigator(&navigator);
  ASSERT_NE(follower.GetAdvancedStampNavigator(), nullptr);
  EXPECT_NE(follower.GetAdvancedStampNavigator(), &navigator);
  EXPECT_TRUE(follower.OwnsNavigator());

  // A copy starts without input shape.
  follower.SetNewInputShapePBody(input_);
  KyrGMAdvancedStampFollower copy(follower);
  EXPECT_EQ(copy.GetInputShape(), nullptr);
  EXPECT_EQ(follower.GetInputShape(), input_);
  KyrGMAdvancedStampFollower assigned(*infra_);
  assigned = follower;
  EXPECT_EQ(assigned.GetInputShape(), nullptr) << "two followers never hold one input shape";
  follower.SetNewInputShapePBody(nullptr);
  KyrGMAdvancedStampFollower empty(*infra_);
  KyrListPtrKyrCellManifold none;
  empty.GetCellManifoldsInInputBody(none);
  EXPECT_EQ(none.Size(), 0);
}
}  // namespace
