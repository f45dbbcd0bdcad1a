// The pattern navigator over a box's live body: a pattern group whose children are reference
// groups (the collision cell manifolds) and, in one case, an instance group. The group kinds are
// told by their attributes' identifiers; the attributes here answer the identifiers of the
// pattern kinds without their data (no specification to read).

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "KyrCellManifoldHashTable.h"
#include "KyrCellManifoldPatternNavigator.h"
#include "KyrDRepNavigator.h"
#include "KyrDeclarativeIdOnlyAttributes.h"
#include "features/KyrFeatureNavigatorTestSupport.h"
#include "KyrMathTransformation.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrPatternManifoldAttribute.h"
#include "KyrPatternManifoldDefinitionAttribute.h"
#include "KyrPatternReferenceManifoldAttribute.h"
#include "KyrTopData.h"

namespace {

// An attribute that answers the identifier of `Kind`.
template <class Kind>
class KyrKindOnlyAttribute : public KyrManifoldAttribute {
 public:
  KyrKindOnlyAttribute() : KyrManifoldAttribute("KindOnly") {}
  const KyrOrxAttrId& GetOrxAttrId() const override { return Kind::GetId(); }
};
using SpecAttribute = KyrKindOnlyAttribute<KyrPatternManifoldSpecificationAttribute>;
using InstanceAttribute = KyrKindOnlyAttribute<KyrPatternManifoldAttribute>;
using ReferenceAttribute = KyrKindOnlyAttribute<KyrPatternReferenceManifoldAttribute>;

// Cell manifolds 0 and 1 are the references (reference groups R0, R1 under the pattern group
// P); 2 is in a foreign group; 3 and 4 in no group.
class KyrCellManifoldPatternNavigatorTest : public KyrFeatureNavigatorFixture {
 protected:
  void SetUp() override {
    KyrFeatureNavigatorFixture::SetUp();
    KyrCellManifoldGroupLayer* layer =
        KyrCellManifoldGroupLayerCatalog::GetCellManifoldPatternLayer();
    r0_ = Group({0}, new ReferenceAttribute, layer);
    r1_ = Group({1}, new ReferenceAttribute, layer);
    foreign_ = Group({2}, new KyrForeignFeatureAttribute, layer);
    pattern_ = Parent({r0_, r1_}, new SpecAttribute);
    data_ = std::make_unique<KyrTopData>(configuration_);
  }
  KyrCellManifoldGroup *r0_ = nullptr, *r1_ = nullptr, *foreign_ = nullptr, *pattern_ = nullptr;
  std::unique_ptr<KyrTopData> data_;
};

TEST_F(KyrCellManifoldPatternNavigatorTest, Construction_AndTheAnswersWithoutSpecification) {
  KyrCellManifoldPatternNavigator navigator(*data_, live_, pattern_);
  KyrCellManifoldGroup* group = nullptr;
  EXPECT_EQ(navigator.GetNetworkGroup(group), 0);
  EXPECT_EQ(group, pattern_);
  EXPECT_EQ(navigator.GetLiveBody(), live_);
  EXPECT_TRUE(navigator.GetEditionMode()) << "edition mode after the main constructors";
  EXPECT_TRUE(navigator.IsEditable());
  EXPECT_NE(navigator.GetDataCache(), nullptr);
  EXPECT_FALSE(KyrCellManifoldPatternNavigator().GetEditionMode());
  // The group's attribute gives no specification to read.
  EXPECT_EQ(navigator.GetSpecification(), nullptr);
  EXPECT_EQ(navigator.GetExplicitType(), 3);
  short type = 7;
  EXPECT_EQ(navigator.GetPatternType(type), kNavigatorFailure);
  EXPECT_EQ(type, 0);
  KyrCellManifoldPatternNavigator::PatternType own = KyrCellManifoldPatternNavigator::kRotation;
  EXPECT_EQ(navigator.GetPatternType(own), kNavigatorFailure);
  EXPECT_EQ(own, KyrCellManifoldPatternNavigator::kGeneral);
  short count = 5;
  EXPECT_EQ(navigator.GetNumberOfInstances(count), kNavigatorFailure);
  EXPECT_EQ(navigator.CreateReferenceLiveBody(), nullptr);
  EXPECT_EQ(RunStopOf([&] { navigator.GetExtendMode(); }), "TopOpInAllTopo_ERR_7505");
  KyrMathTransformation moved(KyrMathVector(0, 1, 0), KyrMathVector(1, 0, 0),
                              KyrMathVector(0, 0, 1), KyrMathVector(1, 2, 3));
  EXPECT_EQ(navigator.GetInstanceTransformation(0, moved), kNavigatorFailure);
  EXPECT_TRUE(moved.IsIdentity());
  navigator.CleanDataForMultiRun();

  // A copy navigates the same group; no group, or a group without attribute, cannot be
  // navigated.
  KyrCellManifoldPatternNavigator copy(&navigator);
  copy.GetNetworkGroup(group);
  EXPECT_EQ(group, pattern_);
  KyrCellManifoldGroup* bare = Group({3}, nullptr);
  const std::vector<std::function<void()>> refused = {
      [&] { KyrCellManifoldPatternNavigator(*data_, live_, nullptr); },
      [&] { KyrCellManifoldPatternNavigator(*data_, live_, bare); },
      [&] {
        KyrCellManifoldPatternNavigator(static_cast<KyrCellManifoldPatternNavigator*>(nullptr));
      },
      [&] { KyrCellManifoldPatternNavigator(static_cast<KyrDRepNavigator*>(nullptr), pattern_); },
  };
  for (size_t i = 0; i < refused.size(); ++i)
    EXPECT_EQ(RunStopOf(refused[i]), "TopOpInAllTopo_ERR_7505") << i;
}

TEST_F(KyrCellManifoldPatternNavigatorTest, Structure_LocateFatherAndReferenceGroups) {
  KyrCellManifoldPatternNavigator navigator(*data_, live_, pattern_);
  struct Case {
    KyrCellManifoldGroup* group;
    bool located;
    KyrCellManifoldGroup* father;
  };
  const std::vector<Case> cases = {{pattern_, true, nullptr},
                                   {r0_, true, pattern_},
                                   {r1_, true, pattern_},
                                   {foreign_, false, nullptr}};
  for (const Case& c : cases) {
    EXPECT_EQ(navigator.Locate(c.group), c.located);
    KyrCellManifoldGroup* father = foreign_;
    EXPECT_EQ(navigator.GetFather(c.group, father), 0);
    EXPECT_EQ(father, c.father);
  }
  EXPECT_FALSE(navigator.Locate(nullptr));
  KyrCellManifoldGroup* father = nullptr;
  EXPECT_EQ(navigator.GetFather(nullptr, father), kNavigatorFailure);

  KyrListPtrKyrCellManifold manifolds;
  EXPECT_EQ(navigator.GetCollisionCM(manifolds), 0);
  EXPECT_EQ(manifolds, Cms({0, 1}));
  KyrListPtrKyrCellManifoldGroup groups;
  navigator.GetCollisionCMGroups(groups);
  ASSERT_EQ(groups.Size(), 2);
  EXPECT_EQ(groups[2], r1_);
  EXPECT_EQ(navigator.GetAllCellManifolds(manifolds), 0);
  EXPECT_EQ(manifolds.Size(), 2);
  KyrListPtrKyrCell cells;
  navigator.GetAllCells(cells);
  EXPECT_EQ(cells.Size(), 3) << "cell manifold 0 holds two faces";
  KyrCellManifoldGroup* reference = nullptr;
  navigator.GetRefGroup(cms_[1], reference);
  EXPECT_EQ(reference, r1_);
  navigator.GetRefGroup(cms_[3], reference);
  EXPECT_EQ(reference, nullptr);
  KyrCellManifoldGroup* instance = foreign_;
  EXPECT_EQ(navigator.GetInstanceGroup(-1, instance), 0);
  EXPECT_EQ(instance, r0_) << "the first group the enumeration numbers -1";
}

TEST_F(KyrCellManifoldPatternNavigatorTest, Membership_OfReferencesAndTheirCells) {
  KyrCellManifoldPatternNavigator navigator(*data_, live_, pattern_);
  struct Case {
    int manifold;
    bool belongs;
    short instance;
  };
  for (const Case& c :
       std::vector<Case>{{0, true, -1}, {1, true, -1}, {2, false, -2}, {3, false, -2}}) {
    short instance = 9;
    EXPECT_EQ(navigator.BelongsToPattern(cms_[static_cast<size_t>(c.manifold)], instance),
              c.belongs)
        << c.manifold;
    EXPECT_EQ(instance, c.instance) << c.manifold;
  }
  // A face of a reference is a collision cell: -1 with the collision cells, none without.
  short instance = 9;
  EXPECT_TRUE(navigator.BelongsToPattern(Face(1), instance));
  EXPECT_EQ(instance, -1);
  EXPECT_FALSE(navigator.BelongsToPattern(Face(1), instance, false));
  EXPECT_EQ(instance, -2);
  EXPECT_FALSE(navigator.BelongsToPattern(Face(4), instance));
  EXPECT_FALSE(navigator.BelongsToPattern(static_cast<KyrCell*>(nullptr), instance));

  // Covered: a list holding every cell manifold of one group of the pattern (the second
  // reference group here, though both reference groups are numbered -1).
  EXPECT_TRUE(navigator.IsFullyCoveredByCells(Cms({3, 1})));
  EXPECT_FALSE(navigator.IsFullyCoveredByCells(Cms({2, 3})));
  EXPECT_FALSE(navigator.IsFullyCoveredByCells(Cms({})));
}

// An instance group gives the table each child's reference cell manifold with the child's
// pattern reference attribute; a group that is no instance, or an instance with a child that
// is no reference group, fails and leaves the table as it was.
TEST_F(KyrCellManifoldPatternNavigatorTest, InstanceReferences_FillTheTableFromACompleteInstance) {
  auto* first = new KyrPatternReferenceManifoldAttribute(cms_[0]);
  auto* second = new KyrPatternReferenceManifoldAttribute(cms_[1]);
  KyrCellManifoldGroup* a = Group({3}, first);
  KyrCellManifoldGroup* b = Group({4}, second);
  KyrCellManifoldGroup* instance = Parent({a, b}, new KyrPatternManifoldAttribute(1));
  KyrCellManifoldHashTableWithAttributeAssoc table;
  EXPECT_EQ(KyrCellManifoldPatternNavigator::GetInstanceReferenceAndAttributs(instance, nullptr),
            0);
  EXPECT_EQ(KyrCellManifoldPatternNavigator::GetInstanceReferenceAndAttributs(instance, &table), 0);
  ASSERT_EQ(table.Size(), 2);
  EXPECT_EQ(table.LocateAssoc(cms_[0]), first);
  EXPECT_EQ(table.LocateAssoc(cms_[1]), second);
  EXPECT_EQ(table.LocateAssoc(cms_[3]), nullptr) << "the child's own cell manifold is not a key";

  auto* third = new KyrPatternReferenceManifoldAttribute(cms_[4]);
  KyrCellManifoldGroup* c = Group({3}, third);
  KyrCellManifoldGroup* broken = Parent({c, foreign_}, new KyrPatternManifoldAttribute(2));
  KyrCellManifoldHashTableWithAttributeAssoc untouched;
  for (KyrCellManifoldGroup* group :
       {broken, pattern_, r0_, static_cast<KyrCellManifoldGroup*>(nullptr)}) {
    EXPECT_EQ(KyrCellManifoldPatternNavigator::GetInstanceReferenceAndAttributs(group, &untouched),
              kNavigatorFailure);
  }
  EXPECT_EQ(untouched.Size(), 0);
}

TEST_F(KyrCellManifoldPatternNavigatorTest, InstanceGroups_StopAtTheirNumber) {
  KyrCellManifoldGroup* imageRef =
      Group({3}, new ReferenceAttribute,
            KyrCellManifoldGroupLayerCatalog::GetCellManifoldPairingGroupLayer());
  KyrListPtrKyrCellManifoldGroup sons;
  sons.Append(imageRef);
  KyrListPtrKyrCellManifold none;
  KyrCellManifoldGroup* instanceGroup = live_->CreateCellManifoldGroup(
      none, sons, KyrCellManifoldGroupLayerCatalog::GetCellManifoldPairingGroupLayer());
  ASSERT_NE(instanceGroup, nullptr);
  instanceGroup->SetManifoldAttribute(new KyrPatternManifoldAttribute(1));
  instanceGroup->GetManifoldAttribute()->Release();
  KyrListPtrKyrCellManifoldGroup children;
  children.Append(instanceGroup);
  KyrCellManifoldGroup* pattern = live_->CreateCellManifoldGroup(
      none, children, KyrCellManifoldGroupLayerCatalog::GetCellManifoldPairingGroupLayer());
  ASSERT_NE(pattern, nullptr);
  pattern->SetManifoldAttribute(new SpecAttribute);
  pattern->GetManifoldAttribute()->Release();
  KyrCellManifoldPatternNavigator navigator(*data_, live_, pattern);
  EXPECT_TRUE(navigator.Locate(imageRef));
  short instance = -2;
  EXPECT_TRUE(navigator.BelongsToPattern(cms_[3], instance));
  EXPECT_EQ(instance, 1) << "the instance group's pattern number";
}

// A pattern of patterns: the inner pattern group has a parent in the pattern layer and gets no
// navigator of its own; the outer one does.
TEST_F(KyrCellManifoldPatternNavigatorTest, ThroughTheRepresentationNavigator_OnlyTopPatterns) {
  KyrCellManifoldGroup* outer = Parent({pattern_}, new SpecAttribute);
  ASSERT_NE(outer, nullptr);
  KyrDRepNavigator drep(*data_, live_);
  KyrListPtrKyrCellManifoldPatternNavigator patterns;
  drep.GetCellManifoldPatternNavigators(patterns);
  ASSERT_EQ(patterns.Size(), 1) << "the inner pattern has a parent in the layer";
  KyrCellManifoldGroup* group = nullptr;
  EXPECT_EQ(patterns[1]->GetNetworkGroup(group), 0);
  EXPECT_EQ(group, outer);
}

// Through the representation navigator: one pattern navigator per top pattern group.
TEST_F(KyrCellManifoldPatternNavigatorTest, ThroughTheRepresentationNavigator) {
  KyrDRepNavigator drep(*data_, live_);
  EXPECT_TRUE(drep.LiveBodyHasPatterns());
  KyrListPtrKyrCellManifoldPatternNavigator patterns;
  drep.GetCellManifoldPatternNavigators(patterns);
  ASSERT_EQ(patterns.Size(), 1) << "the reference groups have a parent in the layer";

  drep.SetCellManifold(cms_[1], nullptr);
  KyrCellManifoldGroup* group = nullptr;
  KyrCellManifoldGroup* instanceGroup = nullptr;
  short instance = -2;
  KyrMathTransformation transformation;
  ASSERT_TRUE(drep.BelongsToCellManifoldPattern(group, instanceGroup, instance, &transformation));
  EXPECT_EQ(group, pattern_);
  EXPECT_EQ(instance, -1);
  EXPECT_EQ(instanceGroup, r0_);
  KyrCellManifoldPatternNavigator* copy = nullptr;
  ASSERT_TRUE(drep.BelongsToCellManifoldPattern(copy, instance));
  EXPECT_NE(copy, patterns[1]) << "a copy, the caller's";
  delete copy;
  KyrCellManifoldGroup* network = nullptr;
  EXPECT_TRUE(drep.BelongsToInstanceGroup(network));
  EXPECT_EQ(network, pattern_);
  KyrListPtrOf<KyrCellManifoldGroupLayer> layers;
  layers.Append(KyrCellManifoldGroupLayerCatalog::GetCellManifoldPatternLayer());
  KyrListPtrKyrCellManifoldGroup groups;
  drep.GetCellManifoldGroupsFromCellManifold(layers, groups);
  ASSERT_EQ(groups.Size(), 1);
  EXPECT_EQ(groups[1], pattern_);

  KyrCellManifoldPatternNavigator* located = nullptr;
  EXPECT_TRUE(drep.LocatePatternGroup(r1_, &located));
  ASSERT_NE(located, nullptr);
  delete located;
  EXPECT_FALSE(drep.LocatePatternGroup(foreign_));
  EXPECT_TRUE(drep.IsGroupEditable(pattern_));
  EXPECT_TRUE(drep.IsGroupFullyCoveredByCells(pattern_, Cms({0})));
  EXPECT_EQ(drep.CreateReferenceLiveBody(nullptr), nullptr);
  drep.CleanDataForMultiRun();

  drep.SetCellManifold(cms_[3], nullptr);
  EXPECT_FALSE(drep.BelongsToCellManifoldPattern());
}

// The live body's dumps name the pattern through its navigator: its group in the header line
// and in the patterns' section; counts it cannot read (no specification) are left out.
TEST_F(KyrCellManifoldPatternNavigatorTest, LiveBodyDumps_NameThePattern) {
  const std::string tag = std::to_string(pattern_->GetImpl()->GetTag());
  KyrOrxOutput out;
  live_->Dump(out);
  const std::string text = out.GetText();
  EXPECT_NE(text.find(" *  1 pattern : " + tag + "\n"), std::string::npos) << text;
  EXPECT_NE(text.find(" Patterns : \n - ManifoldGroup#" + tag + " \n"), std::string::npos);
  EXPECT_EQ(text.find("instances"), std::string::npos);
  KyrOrxOutput synthesis;
  live_->SynthesisDump(synthesis);
  EXPECT_NE(synthesis.GetText().find("  1 Pattern(s) \n  0 Instances 0\n"), std::string::npos)
      << synthesis.GetText();
}

// Without a specification to read, the building type of the pattern cannot be told.
TEST_F(KyrCellManifoldPatternNavigatorTest, BuildingType_RaisedWithoutSpecification) {
  KyrCellManifoldPatternNavigator navigator(*data_, live_, pattern_);
  ASSERT_EQ(navigator.GetSpecification(), nullptr);
  EXPECT_EQ(RunStopOf([&] { navigator.GetPatternBuildingType(); }), "TopOpInAllTopo_ERR_7505");
}
}  // namespace
