// The network groups of a list holding a pattern nested in another: a pattern listed after the
// pattern it is a sub-group of is left out, one listed before it stays; and the follower of an
// instance that two followers follow.

#include <vector>

#include "KyrGMLiveFollowerTestFixture.h"
#include "KyrGMLivePatternFollower.h"
#include "KyrGMLivePatternUtilities.h"
#include "KyrMathTransformation.h"
#include "KyrMathVector.h"
#include "KyrPatternManifoldDefinitionAttribute.h"

namespace {

class KyrGMLivePatternNetworkGroupsTest : public KyrGMLiveFollowerTest {
 protected:
  // A group of `sons` (or of the cell manifold of face 0 when there are none) in the pattern
  // layer, carrying a pattern specification of two instances.
  KyrCellManifoldGroup* PatternOf(const std::vector<KyrCellManifoldGroup*>& sons) {
    KyrListPtrKyrCellManifold leaves;
    KyrListPtrKyrCellManifoldGroup groups;
    for (KyrCellManifoldGroup* son : sons) groups.Append(son);
    if (sons.empty()) leaves.Append(ManifoldOfFace(0));
    KyrCellManifoldGroup* group = live_->CreateCellManifoldGroup(
        leaves, groups, KyrCellManifoldGroupLayerCatalog::GetCellManifoldPatternLayer());
    EXPECT_NE(group, nullptr);
    auto* spec = new KyrPatternManifoldSpecificationAttribute(
        2, KyrMathTransformation::Translation(KyrMathVector(1, 0, 0)), 0);
    group->SetManifoldAttribute(spec);
    spec->Release();
    return group;
  }
  static KyrListPtrKyrCellManifoldGroup ListOf(std::vector<KyrCellManifoldGroup*> groups) {
    KyrListPtrKyrCellManifoldGroup list;
    for (KyrCellManifoldGroup* group : groups) list.Append(group);
    return list;
  }
};

TEST_F(KyrGMLivePatternNetworkGroupsTest, NestedPatterns_LaterSubGroupLeftOut) {
  KyrCellManifoldGroup* inner = PatternOf({});
  KyrCellManifoldGroup* outer = PatternOf({inner});
  KyrListPtrKyrCellManifoldGroup networks;
  networks.Append(inner);  // emptied first
  EXPECT_EQ(KyrGMLivePatternUtilities::GetNetworkGroups(ListOf({outer, inner}), networks), 0);
  ASSERT_EQ(networks.Size(), 1);
  EXPECT_EQ(networks[1], outer);
  EXPECT_EQ(KyrGMLivePatternUtilities::GetNetworkGroups(ListOf({inner, outer}), networks), 0);
  ASSERT_EQ(networks.Size(), 2);
  EXPECT_EQ(networks[1], inner);
  EXPECT_EQ(networks[2], outer);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrGMLivePatternNetworkGroupsTest, InstanceFollower_TheFirstOfTwo) {
  KyrCellManifoldGroup* pattern = PatternOf({});
  KyrGMLivePatternFollower first(pattern, pattern, 1, input_, *infra_, 0);
  KyrGMLivePatternFollower second(pattern, pattern, 1, input_, *infra_, 0);
  KyrListPtrOf<KyrGMLivePatternFollower> followers;
  followers.Append(&first);
  followers.Append(&second);
  EXPECT_EQ(KyrGMLivePatternUtilities::GetInstancePatternFollower(followers, 1), &first);
}

}  // namespace
