// The group utilities on a live cube: the group attribute of a group and of a list, the colour,
// the mean point of cells, the validity of contexts, the group operator run for one group and
// the update of an existing group's content.

#include "KyrCellManifoldGroupUtilities.h"

#include "KyrCellManifoldGroupOperator.h"
#include "KyrCellManifoldsManager.h"
#include "KyrCellManifoldsManagerImpl.h"
#include "KyrtfoAgentInputDataCarrier.h"
#include "KyrTestLiveCubeGroups.h"
#include "KyrTopData.h"

namespace {
using namespace kyr_test_groups;

// Adds nothing to the shared cube fixture. In the tests below, numbers in braces such as {0, 1}
// are indices into cms_, the one-face cell manifolds of the cube.
class KyrCellManifoldGroupUtilitiesTest : public LiveCubeGroups {};

// The list is built so that three entries must be passed over before an answer: a null, a group
// without attribute, and a group whose attribute is a PlainFeature. The last group also has a
// GroupFeature, so the check fails if the search runs on to the end instead of stopping at the
// first match.
TEST_F(KyrCellManifoldGroupUtilitiesTest, GroupAttribute_FirstGroupAttributeOfTheList) {
  KyrCellManifoldGroup* bare = Group({0});
  KyrCellManifoldGroup* plain = Group({1});
  KyrCellManifoldGroup* featured = Group({2});
  KyrCellManifoldGroup* second = Group({3});
  auto* plainFeature = new PlainFeature;
  auto* groupFeature = new GroupFeature;
  auto* other = new GroupFeature;
  plain->SetManifoldAttribute(plainFeature);
  featured->SetManifoldAttribute(groupFeature);
  second->SetManifoldAttribute(other);
  EXPECT_EQ(KyrCellManifoldGroupUtilities::GetManifoldGroupAttribute(nullptr), nullptr);
  EXPECT_EQ(KyrCellManifoldGroupUtilities::GetManifoldGroupAttribute(bare), nullptr);
  EXPECT_EQ(KyrCellManifoldGroupUtilities::GetManifoldGroupAttribute(plain), nullptr);
  KyrListPtrKyrCellManifoldGroup groups;
  groups.Append(nullptr);
  groups.Append(bare);
  groups.Append(plain);
  groups.Append(featured);
  groups.Append(second);
  EXPECT_EQ(KyrCellManifoldGroupUtilities::GetManifoldGroupAttribute(groups), groupFeature);

  // Start at 0 so that the sum of 21 can come only from the call: GetColor writes its default
  // colour even when it returns KYR_E_FAIL.
  int red = 0, green = 0, blue = 0;
  EXPECT_EQ(KyrCellManifoldGroupUtilities::GetColor(bare, red, green, blue), KYR_E_FAIL);
  EXPECT_EQ(red + green + blue, 21) << "7, 7, 7 without attribute";
  EXPECT_EQ(KyrCellManifoldGroupUtilities::GetColor(featured, red, green, blue), 0);
  EXPECT_EQ(red, 3);
  EXPECT_EQ(blue, 3);
  // These pair with the three news above and come after the last use of the pointers.
  plainFeature->Release();
  groupFeature->Release();
  other->Release();
}

TEST_F(KyrCellManifoldGroupUtilitiesTest, Coord_MeanOfTheCellBoxCentres) {
  // Start at 1 so that the zeros show the call writing its outputs for an empty list, where there
  // is no count to divide by.
  float x = 1, y = 1, z = 1;
  KyrCellManifoldGroupUtilities::GetCoord(KyrListPtrKyrCell(), x, y, z);
  EXPECT_EQ(x, 0.f);
  EXPECT_EQ(y, 0.f);
  EXPECT_EQ(z, 0.f);
  KyrListPtrKyrCell faces;
  faces.Append(Face(0));  // z = 0
  faces.Append(Face(1));  // z = 1
  // The box centres are (0.5, 0.5, 0) and (0.5, 0.5, 1), so z is (0 + 1) / 2 = 0.5.
  KyrCellManifoldGroupUtilities::GetCoord(faces, x, y, z);
  EXPECT_FLOAT_EQ(x, 0.5f);
  EXPECT_FLOAT_EQ(y, 0.5f);
  EXPECT_FLOAT_EQ(z, 0.5f);
  // The same variables are reused: x has to go from 0.5 back to 0, which fails if a call adds to
  // what its outputs already hold.
  KyrListPtrKyrCell one;
  one.Append(Face(4));  // x = 0
  KyrCellManifoldGroupUtilities::GetCoord(one, x, y, z);
  EXPECT_FLOAT_EQ(x, 0.f);
  EXPECT_FLOAT_EQ(y, 0.5f);
}

TEST_F(KyrCellManifoldGroupUtilitiesTest, ValidContexts_TrueCasesWithoutManager) {
  KyrCellManifoldGroup* withContexts = GroupWithContexts({0}, {1});
  KyrCellManifoldGroup* without = Group({2});
  KyrCellManifoldGroup* contextGroupWithout = Group({3});
  KyrListPtrKyrCellManifoldGroup none, nullFirst, emptyFirst;
  nullFirst.Append(nullptr);
  emptyFirst.Append(contextGroupWithout);
  // A group with contexts of its own is valid even though the first group of the list has none.
  EXPECT_TRUE(KyrCellManifoldGroupUtilities::IsValidContexts(emptyFirst, withContexts, nullptr));
  // For a group without contexts, the list asks for nothing when it is empty, starts with a null,
  // or starts with a group that has no contexts either.
  EXPECT_TRUE(KyrCellManifoldGroupUtilities::IsValidContexts(none, without, nullptr));
  EXPECT_TRUE(KyrCellManifoldGroupUtilities::IsValidContexts(nullFirst, without, nullptr));
  EXPECT_TRUE(KyrCellManifoldGroupUtilities::IsValidContexts(emptyFirst, without, nullptr));
  KyrListPtrKyrCellManifoldGroup contextual;
  contextual.Append(withContexts);
  EXPECT_FALSE(KyrCellManifoldGroupUtilities::IsValidContexts(contextual, without, nullptr))
      << "no allowed dangling cell manifold without agent input data";
  // The agent input data of the run may let the contexts lose their image.
  struct Row {
    const char* name;
    std::initializer_list<int> dangling;
    bool valid;
  };
  // The context in question is face 1, from withContexts. Allowing face 4 alone to dangle does not
  // help; allowing 4 and 1 covers the context and turns the answer to true.
  for (const Row& row : {Row{"another one dangles", {4}, false}, Row{"a context dangles", {4, 1}, true}}) {
    SCOPED_TRACE(row.name);
    // A new manager for each row keeps the allowed list of one row out of the next.
    KyrCellManifoldsManager manager(&factory_, configuration_, brep_.BodyItf());
    KyrtfoAgentInputDataCarrier carrier;
    carrier.SetAllowedDanglingCMList(Cms(row.dangling));
    manager.GetCMManagerImpl()->SetAgentInputDataCarrier(&carrier);
    EXPECT_EQ(KyrCellManifoldGroupUtilities::IsValidContexts(contextual, without, &manager),
              row.valid);
  }
}

TEST_F(KyrCellManifoldGroupUtilitiesTest, RunForOneGroup_TheGroupMade_TwoGroupsRaise) {
  KyrTopData data(configuration_);
  KyrCellManifoldGroupUtilities utilities(configuration_);
  // One operator serves all the runs below, so each check starts from the state the earlier ones
  // left. Reordering them changes what is tested.
  KyrCellManifoldGroupOperator* op =
      KyrCreateCellManifoldGroupOperator(&factory_, &data, brep_.BodyItf(), Extrusion());
  op->InputLiveBodyIsModifiable();
  KyrCellManifoldGroup* group = Group({0, 1});
  op->AddElementToGroup(group, cms_[2]);
  KyrCellManifoldGroup* made = nullptr;
  EXPECT_EQ(utilities.RunGroupOperatorForOneGroup(op, made), 0);
  ASSERT_NE(made, nullptr);
  // Three leaves are the two faces the group was created with plus face 2, added through the
  // operator.
  KyrListPtrKyrCellManifold leaves;
  made->GetLeaves(leaves);
  EXPECT_EQ(leaves.Size(), 3);

  // Two groups asked for in one run cannot be answered through the single `made` output, so the
  // call raises instead of picking one.
  op->AddGroup(Cms({3}), nullptr);
  op->AddGroup(Cms({4}), nullptr);
  EXPECT_EQ(InputErrorOf([&] { utilities.RunGroupOperatorForOneGroup(op, made); }),
            "TopOpInAllTopo_ERR_7505");
  op->AddGroup(Cms({3}), nullptr);  // already grouped: the run fails
  EXPECT_EQ(InputErrorOf([&] { utilities.RunGroupOperatorForOneGroup(op, made); }),
            "TopOpInAllTopo_ERR_7505");
  EXPECT_EQ(InputErrorOf([&] { utilities.RunGroupOperatorForOneGroup(nullptr, made); }),
            "TopOpInAllTopo_ERR_7505");
  op->Release();
}

// Only a single image lying in a group of the layer leads to that group's update.
TEST_F(KyrCellManifoldGroupUtilitiesTest, UpdateExistingGroup_OnlyWithASingleGroupedImage) {
  // Face 0 lies in `first` and face 1 in a group of its own, whose pointer is not needed. Faces 3
  // and 4 stay ungrouped.
  KyrCellManifoldGroup* first = Group({0});
  Group({1});
  KyrListValShort contextTypes;
  contextTypes.Append(2);
  KyrListPtrKyrCellManifold contexts = Cms({5});
  struct Row {
    const char* name;
    std::vector<int> images;
    bool updated;
  };
  // Grouped images are counted, not distinct groups: {0, 0} meets `first` twice and is refused
  // like {0, 1}. The updating row must stay last, because it takes `first` from one leaf to two
  // and the other rows rely on the starting content.
  for (const Row& row : {Row{"two grouped images", {0, 1}, false},
                         Row{"one group met twice", {0, 0}, false},
                         Row{"no grouped image", {3, 4}, false},
                         Row{"one grouped image", {0, 3}, true}}) {
    SCOPED_TRACE(row.name);
    KyrListPtrKyrCellManifold images;
    for (int i : row.images) images.Append(cms_.at(static_cast<size_t>(i)));
    // Starting from false shows that the refused rows set the flag. The updating row cannot show a
    // clearing this way; the block after the loop does, by starting from true.
    bool flag = false;
    KyrCellManifoldGroup* answer = KyrCellManifoldGroupUtilities::UpdateExistingGroupContext(
        live_, nullptr, images, nullptr, contexts, contextTypes, Extrusion(), nullptr, flag);
    EXPECT_EQ(answer, row.updated ? first : nullptr);
    EXPECT_EQ(flag, !row.updated);
    if (!row.updated) continue;
    KyrListPtrKyrCellManifold leaves, readContexts;
    KyrListValShort readTypes;
    first->GetLeaves(leaves);
    first->GetContexts(readContexts, readTypes);
    EXPECT_EQ(leaves.Size(), 2);
    ASSERT_EQ(readContexts.Size(), 1);
    // These lists count from 1, so this is the sole context, the one passed in.
    EXPECT_EQ(readContexts[1], cms_[5]);
  }
  // A given group that no input data of a live operation move leaves the flag clear.
  {
    bool flag = true;
    EXPECT_EQ(KyrCellManifoldGroupUtilities::UpdateExistingGroupContext(
                  live_, first, Cms({0, 3}), nullptr, contexts, contextTypes, Extrusion(),
                  nullptr, flag),
              first);
    EXPECT_FALSE(flag);
  }
  // A null image raises the input error; it is not skipped as an ungrouped image would be.
  KyrListPtrKyrCellManifold withNull;
  withNull.Append(nullptr);
  bool flag = false;
  EXPECT_EQ(InputErrorOf([&] {
              KyrCellManifoldGroupUtilities::UpdateExistingGroupContext(
                  live_, nullptr, withNull, nullptr, contexts, contextTypes, Extrusion(), nullptr,
                  flag);
            }),
            "TopOpInAllTopo_ERR_7505");
}
}  // namespace
