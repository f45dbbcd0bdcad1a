// The follower of an advanced stamp group: its own copy of the stamp navigator, the leaves of
// its group, the advanced-stamp layer, an input shape that a copy does not share and that the
// infrastructure removes with the follower, and the stamp input data: refused without navigator,
// made from the navigator's target values otherwise.

#include <memory>

#include "followers/KyrGMLiveFollowerTestFixture.h"
#include "KyrAdvancedStampManifoldGroupAttribute.h"
#include "KyrAdvancedStampNavigator.h"
#include "KyrGMAdvancedStampFollower.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopOpInError.h"
#include "KyrtfoAdvancedStampInputData.h"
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
// The input data of the target: the input shape and the navigator's values read in edition
// mode, the navigator left in the mode it had.
TEST_F(KyrGMAdvancedStampFollowerTest, TargetInputDataFromTheNavigatorInEditionMode) {
  ForgetOwedMembersMet();
  KyrListPtrKyrCellManifold leaves;
  leaves.Append(ManifoldOfFace(0));
  leaves.Append(ManifoldOfFace(1));
  KyrListValShort roles;
  roles.Append(1);  // top
  roles.Append(2);  // filleted
  KyrCellManifoldGroup* group = live_->CreateCellManifoldGroup(
      leaves, roles, KyrCellManifoldGroupLayerCatalog::GetCellManifoldAdvancedStampLayer());
  ASSERT_NE(group, nullptr);
  group->SetManifoldAttribute(new KyrAdvancedStampManifoldGroupAttribute(1.5, true));
  group->GetManifoldAttribute()->Release();
  KyrGMAdvancedStampFollower follower(group, input_, *infra_);
  KyrAdvancedStampNavigator navigator(live_, group);
  follower.SetAdvancedStampNavigator(&navigator);
  follower.SetNewInputShapePBody(input_);
  for (bool editing : {false, true}) {
    SCOPED_TRACE(editing ? "editing" : "not editing");
    follower.GetAdvancedStampNavigator()->SetEditionMode(editing);
    std::unique_ptr<KyrtfoAdvancedStampInputData> data(
        follower.GenerateTargetAdvancedStampInputData(*infra_, 0));
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(follower.GetAdvancedStampNavigator()->GetEditionMode(), editing);
    EXPECT_EQ(data->GetInputShapePBody(), input_);
    short orientation = 0;
    double radius = 0, angle = -1, height = 0;
    bool fillet = false, trim = false, curve = true;
    KyrMathDirection direction(0, 1, 0);
    int kind = -1;
    data->GetData(orientation, radius, fillet, direction, angle, height, kind, trim, curve);
    EXPECT_EQ(radius, 1.5);
    EXPECT_TRUE(fillet);
    EXPECT_EQ(height, 3.0) << "in edition mode: twice the radius";
    EXPECT_EQ(angle, 0.0) << "no draft manifold";
    EXPECT_EQ(direction.GetX(), 1.0) << "the direction starts along x";
    EXPECT_EQ(kind, follower.GetAdvancedStampNavigator()->GetDimensionType());
    EXPECT_TRUE(trim);
    EXPECT_FALSE(curve);
  }
  follower.SetNewInputShapePBody(nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
}
}  // namespace
