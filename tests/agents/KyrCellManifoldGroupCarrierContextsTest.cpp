// The common treatment of the context images of a carried group, on a live box whose
// declarative manifolds an agent context keeps: contexts that the operator left alone keep the
// contexts-unchanged flag and lose nothing; a context without image clears the flag, and the
// sign of its type, found on no image, marks the context lost.

#include <gtest/gtest.h>

#include <vector>

#include "KyrCellManifoldGroupCarrier.h"
#include "KyrDMAgentContext.h"
#include "KyrDatumManifold.h"
#include "KyrTestLiveCubeGroups.h"

namespace {
using kyr_test_groups::Extrusion;

class KyrCellManifoldGroupCarrierContextsTest : public kyr_test_groups::LiveCubeGroups {};

TEST_F(KyrCellManifoldGroupCarrierContextsTest, UntouchedContexts_UnchangedAndNothingLost) {
  // Faces 0 to 3 under datum manifolds, which the context keeps; face 4 under none.
  for (int i = 0; i < 4; ++i) {
    KyrListPtrKyrCellManifold one = Cms({i});
    live_->CreateDatumManifold()->Init(one);
  }
  struct Row {
    const char* name;
    std::vector<int> contexts;
    bool unchanged, lost;
    std::vector<int> images;
  };
  const Row rows[] = {
      {"untouched contexts", {1, 2}, true, false, {1, 2}},
      {"a context without image", {3, 4}, false, true, {3}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrListPtrKyrCellManifold own = Cms({0});
    KyrListPtrKyrCellManifold contexts;
    for (int i : row.contexts) contexts.Append(cms_.at(static_cast<size_t>(i)));
    KyrListValShort contextTypes;
    contextTypes.Append(-1);
    contextTypes.Append(2);
    KyrCellManifoldGroup* group =
        live_->CreateCellManifoldGroup(own, nullptr, contexts, &contextTypes, Extrusion());
    ASSERT_NE(group, nullptr);
    KyrListPtrKyrLiveBody inputs;
    inputs.Append(live_);
    KyrDMAgentContext kept(&inputs, brep_.BodyItf());
    ASSERT_TRUE(kept.AllInputDomainsInOutput());
    KyrCellManifoldGroupCarrier carrier;
    carrier.SetAgentContext(&kept);
    KyrListPtrKyrCellManifoldGroup groups;
    groups.Append(group);
    KyrListPtrKyrCellManifold images;
    KyrListValShort types;
    bool usable = true, unchanged = true, lost = false;
    EXPECT_EQ(carrier.ManageContextImages(groups, images, types, usable, unchanged, lost), 0);
    std::vector<KyrCellManifold*> expected;
    for (int i : row.images) expected.push_back(cms_[static_cast<size_t>(i)]);
    EXPECT_EQ(std::vector<KyrCellManifold*>(images.begin(), images.end()), expected);
    EXPECT_TRUE(usable);
    EXPECT_EQ(unchanged, row.unchanged);
    EXPECT_EQ(lost, row.lost);
    live_->Remove(group);
  }
}

}  // namespace
