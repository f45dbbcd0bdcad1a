// The pattern groups that the persistent-face structure makes in an output live body from the
// pattern followers of a live edit: new instance groups and the completed reference groups of
// an edited pattern, on a cube whose faces are one cell manifold each.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "KyrBoneFollowerPersistentFaceStructure.h"
#include "KyrCell.h"
#include "KyrCellManifoldHashTable.h"
#include "KyrCellManifoldPatternNavigator.h"
#include "KyrGMLiveParameterChange.h"
#include "KyrGMLivePatternFollower.h"
#include "KyrGeoFactory.h"
#include "KyrLiveBodyOrx.h"
#include "KyrMathTransformation.h"
#include "KyrMathVector.h"
#include "KyrOrxObject.h"
#include "KyrOrxnull.h"
#include "KyrPatternManifoldAttribute.h"
#include "KyrPatternManifoldDefinitionAttribute.h"
#include "KyrPatternReferenceManifoldAttribute.h"
#include "KyrPersistentCellInfra.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrTopOpInError.h"
#include "KyrVqFace.h"
#include "live/KyrCellManifold.h"
#include "live/KyrCellManifoldGroupLayer.h"
#include "live/KyrManifoldGroups.h"
#include "live/KyrManifoldIntValue.h"

namespace {

KyrCellManifoldGroupLayer* PatternLayer() {
  return KyrCellManifoldGroupLayerCatalog::GetCellManifoldPatternLayer();
}

// The pattern P of network group: instance 0 holds the reference group H0 over the cell
// manifold of face 0, which stands for itself.
class KyrBoneFollowerPatternGroupsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    KyrOrxnullHooks::Reset();
    solid_ = brep_.MakeClosedCube();
    live_ = dynamic_cast<KyrLiveBodyOrx*>(KyrLiveBodyOrx::CreateLiveBody(brep_.BodyItf(), nullptr));
    ASSERT_NE(live_, nullptr);
    for (int i = 0; i < 6; ++i) {
      KyrListPtrKyrCell cells;
      cells.Append(Face(i));
      cms_.push_back(live_->CreateCellManifold(cells));
    }
    const KyrUnicodeString* noName = nullptr;
    infra_ = std::make_unique<KyrPersistentCellInfra>(factory_, configuration_, noName);
    h0_ = Leaves({0}, new KyrPatternReferenceManifoldAttribute(cms_[0]));
    i0_ = Sons({h0_}, new KyrPatternManifoldAttribute(0));
    KyrListPtrKyrIOrxObject links;
    links.Append(cms_[0]);
    spec_ = new KyrPatternManifoldSpecificationAttribute(
        3, KyrMathTransformation::Translation(KyrMathVector(1, 0, 0)), nullptr, nullptr, nullptr,
        nullptr, links, 0);
    pattern_ = Sons({i0_}, spec_);
  }
  void TearDown() override {
    structure_.reset();
    infra_.reset();
    for (KyrManifoldParameter* value : values_) value->Release();
    EXPECT_TRUE(NoOwedMemberMet());
    configuration_->Release();
  }
  KyrCell* Face(int i) const {
    return dynamic_cast<KyrCell*>(solid_.faces[static_cast<size_t>(i)]->GetInterface());
  }
  static void Attach(KyrCellManifoldGroup* group, KyrManifoldAttribute* attribute) {
    ASSERT_NE(group, nullptr);
    group->SetManifoldAttribute(attribute);
    attribute->Release();
  }
  KyrCellManifoldGroup* Leaves(std::initializer_list<int> faces, KyrManifoldAttribute* attribute) {
    KyrListPtrKyrCellManifold leaves;
    for (int i : faces) leaves.Append(cms_.at(static_cast<size_t>(i)));
    KyrCellManifoldGroup* group = live_->CreateCellManifoldGroup(leaves, PatternLayer());
    if (attribute) Attach(group, attribute);
    return group;
  }
  KyrCellManifoldGroup* Sons(std::initializer_list<KyrCellManifoldGroup*> sons,
                             KyrManifoldAttribute* attribute) {
    KyrListPtrKyrCellManifoldGroup list;
    for (KyrCellManifoldGroup* son : sons) list.Append(son);
    KyrListPtrKyrCellManifold none;
    KyrCellManifoldGroup* group = live_->CreateCellManifoldGroup(none, list, PatternLayer());
    Attach(group, attribute);
    return group;
  }
  // A pattern follower of instance `instance` of `network` from operator `operatorNumber`,
  // whose edit created the faces `created` for the reference cell manifold of face 0.
  KyrGMLivePatternFollower* Follower(KyrCellManifoldGroup* network, short instance,
                                     int operatorNumber, std::initializer_list<int> created,
                                     int explicitType = 0) {
    auto* follower =
        new KyrGMLivePatternFollower(network, i0_, instance, nullptr, *infra_, explicitType);
    follower->SetNumOperatorIdForFollowers(operatorNumber);
    KyrListPtrKyrCell cells;
    for (int face : created) cells.Append(Face(face));
    if (cells.Size() > 0) follower->SetCMReferenceLinkedWithCreatedCells(cms_[0], cells);
    structure_->AddContextualFeatureFollower(follower);
    return follower;
  }
  // Puts the pattern in an editor context: an edited number of instances on its group.
  void EditPattern() {
    auto* value = new KyrManifoldIntValue(pattern_, 12, 4, 0, true, true);
    values_.push_back(value);
    auto* change = new KyrGMLiveSpecChg(value);
    pattern_->GetImpl()->AddAttribute(change);
    change->Release();
  }
  std::set<KyrCellManifold*> AllOf(KyrCellManifoldGroup* group) {
    KyrListPtrKyrCellManifold all;
    group->CollectAllCellManifolds(all);
    return std::set<KyrCellManifold*>(all.begin(), all.end());
  }
  std::set<KyrCellManifold*> Cms(std::initializer_list<int> faces) {
    std::set<KyrCellManifold*> out;
    for (int i : faces) out.insert(cms_[static_cast<size_t>(i)]);
    return out;
  }
  bool Linked(KyrCellManifoldGroup* group) {
    KyrListPtrKyrCellManifoldGroup groups;
    live_->GetCellManifoldGroups(PatternLayer(), groups);
    return groups.Locate(group) != 0;
  }

  KyrGeoFactory factory_;
  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration();
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid solid_;
  KyrLiveBodyOrx* live_ = nullptr;
  std::vector<KyrCellManifold*> cms_;
  std::unique_ptr<KyrPersistentCellInfra> infra_;
  std::unique_ptr<KyrBoneFollowerPersistentFaceStructure> structure_ =
      std::make_unique<KyrBoneFollowerPersistentFaceStructure>();
  KyrCellManifoldGroup *h0_ = nullptr, *i0_ = nullptr, *pattern_ = nullptr;
  KyrPatternManifoldSpecificationAttribute* spec_ = nullptr;
  std::vector<KyrManifoldParameter*> values_;
};

// Only the followers of the pattern, of the operator asked (0: any) and of an instance that no
// listed group carries make an instance group; its reference group reuses the attribute of the
// listed instance's reference group. Each recorded collision gives a reference group of its
// origin.
TEST_F(KyrBoneFollowerPatternGroupsTest, NewInstances_OnePerUnlistedInstanceOfTheOperator) {
  KyrCellManifoldGroup* other = Leaves({5}, nullptr);
  Follower(pattern_, 0, 7, {2});  // instance 0 is listed already
  Follower(pattern_, 1, 7, {1});  // the one to make
  Follower(other, 2, 7, {3});     // another pattern
  Follower(pattern_, 2, 8, {4});  // another operator
  KyrListPtrKyrCellManifoldGroup groups;
  groups.Append(i0_);
  structure_->CreateNewInstanceGroups(pattern_, live_, groups, 7);
  ASSERT_EQ(groups.Size(), 2);
  auto* made = dynamic_cast<KyrPatternManifoldAttribute*>(groups[2]->GetManifoldAttribute());
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GetInstanceNumber(), 1);
  KyrListPtrKyrCellManifoldGroup sons;
  groups[2]->GetSons(sons);
  ASSERT_EQ(sons.Size(), 1);
  EXPECT_EQ(AllOf(sons[1]), Cms({1}));
  EXPECT_EQ(sons[1]->GetManifoldAttribute(), h0_->GetManifoldAttribute())
      << "the reference attribute of instance 0's reference group";

  // Operator 0 takes every operator: instance 2 of the other operator now; a collision of the
  // face 3 gives a reference group standing for face 0.
  structure_->SetCMInCollision(cms_[3], cms_[0]);
  structure_->SetCMInCollisionOrigin(cms_[0]);
  structure_->CreateNewInstanceGroups(pattern_, live_, groups, 0);
  ASSERT_EQ(groups.Size(), 4);
  auto* second = dynamic_cast<KyrPatternManifoldAttribute*>(groups[3]->GetManifoldAttribute());
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->GetInstanceNumber(), 2);
  auto* collision =
      dynamic_cast<KyrPatternReferenceManifoldAttribute*>(groups[4]->GetManifoldAttribute());
  ASSERT_NE(collision, nullptr);
  EXPECT_EQ(collision->GetReferenceCellManifold(), cms_[0]);
  EXPECT_EQ(AllOf(groups[4]), Cms({3}));
  EXPECT_TRUE(NoOwedMemberMet());

  // Collision lists out of step are invalid data.
  structure_->SetCMInCollisionOrigin(cms_[1]);
  EXPECT_THROW(structure_->CreateNewInstanceGroups(pattern_, live_, groups, 0), KyrTopOpInError);
}

// Completing the reference groups of instance 1 of the edited pattern, whose follower created
// the faces 3 and 4 for the reference.
struct CompletionRow {
  const char* name;
  std::vector<std::vector<int>> listed;  // the groups of the list, by faces (a third one apart)
  bool edited;
  size_t size;             // the list's size after the call
  std::vector<int> first;  // the faces of the first group after the call
};
void PrintTo(const CompletionRow& row, std::ostream* out) { *out << row.name; }

class KyrBoneFollowerCompletionRows : public KyrBoneFollowerPatternGroupsTest,
                                      public ::testing::WithParamInterface<CompletionRow> {};

TEST_P(KyrBoneFollowerCompletionRows, CompleteReferenceGroups) {
  const CompletionRow& row = GetParam();
  Follower(pattern_, 1, 7, {3, 4}, 5);
  if (row.edited) EditPattern();
  KyrListPtrKyrCellManifoldGroup groups;
  std::vector<KyrCellManifoldGroup*> before;
  for (const std::vector<int>& faces : row.listed) {
    KyrListPtrKyrCellManifold leaves;
    for (int i : faces) leaves.Append(cms_.at(static_cast<size_t>(i)));
    groups.Append(live_->CreateCellManifoldGroup(leaves, PatternLayer()));
    before.push_back(groups[groups.Size()]);
  }
  KyrCellManifoldPatternNavigator navigator(KyrTopData(), live_, pattern_);
  auto* instance = new KyrPatternManifoldAttribute(1);
  structure_->CompleteReferenceGroups(instance, &navigator, live_, groups);
  instance->Release();

  int type = 0;
  spec_->GetExplicitType(type);
  EXPECT_EQ(type, 5) << "the follower's explicit type, edited or not";
  ASSERT_EQ(static_cast<size_t>(groups.Size()), row.size);
  std::set<KyrCellManifold*> first;
  for (int i : row.first) first.insert(cms_[static_cast<size_t>(i)]);
  EXPECT_EQ(AllOf(groups[1]), first);
  const bool replaced = groups.Size() > 0 && (before.empty() || groups[1] != before[0]);
  if (replaced) {
    auto* reference =
        dynamic_cast<KyrPatternReferenceManifoldAttribute*>(groups[1]->GetManifoldAttribute());
    ASSERT_NE(reference, nullptr);
    EXPECT_EQ(reference->GetReferenceCellManifold(), cms_[0]);
    EXPECT_EQ(structure_->GetAssocAttr(cms_[0]), reference) << "recorded for the reference";
    for (KyrCellManifoldGroup* old : before)
      if (groups.Locate(old) == 0) {
        EXPECT_FALSE(Linked(old)) << "absorbed groups leave the body";
      }
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrBoneFollowerCompletionRows,
    ::testing::Values(CompletionRow{"NotEdited_NothingMade", {{3}, {4}}, false, 2, {3}},
                      CompletionRow{
                          "OneGroupHoldsTheInstance_Unchanged", {{3, 4}, {5}}, true, 2, {3, 4}},
                      CompletionRow{"NoGroupTouchesIt_Appended", {{5}}, true, 2, {5}},
                      CompletionRow{"TwoPartsMergeInPlace", {{3}, {4}, {5}}, true, 2, {3, 4}},
                      CompletionRow{"OnePartGrows", {{1}, {4}}, true, 2, {1}}),
    [](const ::testing::TestParamInfo<CompletionRow>& info) { return info.param.name; });

// Without attribute or live body the completion reports a null and changes nothing; a follower
// of another instance, or of another pattern than the navigator's, is not the one completed.
TEST_F(KyrBoneFollowerPatternGroupsTest, Completion_NeedsTheFollowerOfTheInstance) {
  Follower(pattern_, 2, 7, {3, 4});
  EditPattern();
  KyrListPtrKyrCellManifoldGroup groups;
  KyrCellManifoldPatternNavigator navigator(KyrTopData(), live_, pattern_);
  auto* instance = new KyrPatternManifoldAttribute(1);
  structure_->CompleteReferenceGroups(nullptr, &navigator, live_, groups);
  structure_->CompleteReferenceGroups(instance, &navigator, nullptr, groups);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 2);
  structure_->CompleteReferenceGroups(instance, &navigator, live_, groups);
  EXPECT_EQ(groups.Size(), 0) << "no follower of instance 1";
  instance->Release();

  auto* two = new KyrPatternManifoldAttribute(2);
  structure_->CompleteReferenceGroups(two, &navigator, live_, groups);
  ASSERT_EQ(groups.Size(), 1);
  EXPECT_EQ(AllOf(groups[1]), Cms({3, 4}));
  two->Release();
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
