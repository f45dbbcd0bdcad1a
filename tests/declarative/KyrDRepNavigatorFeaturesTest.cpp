// The representation navigator over a box's live body that holds feature groups: an extrusion
// (a hole), a logo, an advanced stamp and an offset of two skins. Which group each cell
// manifold belongs to, the copies handed out, the group navigators and the per-group queries.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "features/KyrFeatureNavigatorTestSupport.h"
#include "KyrAdvancedStampManifoldGroupAttribute.h"
#include "KyrAdvancedStampNavigator.h"
#include "KyrCellManifoldExtrusionNavigator.h"
#include "KyrCellManifoldLogoNavigator.h"
#include "KyrCellManifoldOffsetNavigator.h"
#include "KyrDRepNavigator.h"
#include "KyrHoleManifoldAttribute.h"
#include "KyrLogoManifoldAttribute.h"
#include "KyrOffsetManifoldAttribute.h"
#include "KyrOffsetManifoldDefinitionAttribute.h"
#include "KyrOffsetReferenceManifoldAttribute.h"
#include "KyrMathTransformation.h"
#include "KyrTopData.h"

namespace {

using Catalog = KyrCellManifoldGroupLayerCatalog;

// Cell manifolds 0..4: 0 the hole (extrusion layer), 1 the logo, 2 the stamp, 3 and 4 the two
// skins of the offset (one reference group each, under a skin group, under the specification).
class KyrDRepNavigatorFeaturesTest : public KyrFeatureNavigatorFixture {
 protected:
  void SetUp() override {
    KyrFeatureNavigatorFixture::SetUp();
    hole_ = Group({0}, new KyrHoleManifoldAttribute, Catalog::GetCellManifoldExtrusionLayer());
    logo_ = Group({1}, new KyrLogoManifoldAttribute, Catalog::GetCellManifoldLogoLayer());
    stamp_ = Group({2}, new KyrAdvancedStampManifoldGroupAttribute(1.0, true),
                   Catalog::GetCellManifoldAdvancedStampLayer());
    KyrCellManifoldGroupLayer* offsetLayer = Catalog::GetCellManifoldOffsetLayer();
    refA_ = Group({3}, new KyrOffsetReferenceManifoldAttribute(Cms({3}), false, 1.0), offsetLayer);
    refB_ = Group({4}, new KyrOffsetReferenceManifoldAttribute(Cms({3}), false, 2.0), offsetLayer);
    skin1_ = Parent({refA_}, new KyrOffsetManifoldAttribute(1));
    skin2_ = Parent({refB_}, new KyrOffsetManifoldAttribute(2));
    offset_ = Parent({skin1_, skin2_}, new KyrOffsetManifoldSpecificationAttribute(2));
    ASSERT_NE(offset_, nullptr);
    data_ = std::make_unique<KyrTopData>(configuration_);
    navigator_ = std::make_unique<KyrDRepNavigator>(*data_, live_);
  }
  void TearDown() override {
    navigator_.reset();
    KyrFeatureNavigatorFixture::TearDown();
  }
  KyrCellManifoldGroup* Parent(std::initializer_list<KyrCellManifoldGroup*> sons,
                               KyrManifoldAttribute* attribute) {
    return KyrFeatureNavigatorFixture::Parent(sons, attribute,
                                              Catalog::GetCellManifoldOffsetLayer());
  }
  KyrListPtrOf<KyrCellManifoldGroupLayer> AllLayers() const {
    KyrListPtrOf<KyrCellManifoldGroupLayer> layers;
    for (int i = 1; i <= Catalog::GetNumberOfLayer(); ++i) layers.Append(Catalog::GetLayer(i));
    return layers;
  }

  KyrCellManifoldGroup *hole_ = nullptr, *logo_ = nullptr, *stamp_ = nullptr;
  KyrCellManifoldGroup *refA_ = nullptr, *refB_ = nullptr, *skin1_ = nullptr, *skin2_ = nullptr;
  KyrCellManifoldGroup* offset_ = nullptr;
  std::unique_ptr<KyrTopData> data_;
  std::unique_ptr<KyrDRepNavigator> navigator_;
};

TEST_F(KyrDRepNavigatorFeaturesTest, Lists_OneNavigatorPerFeatureGroup) {
  KyrListPtrKyrCellManifoldExtrusionNavigator extrusions;
  ASSERT_EQ(navigator_->GetCellManifoldExtrusionNavigators(extrusions), 0);
  ASSERT_EQ(extrusions.Size(), 1);
  KyrCellManifoldGroup* group = nullptr;
  extrusions[1]->GetNetworkGroup(group);
  EXPECT_EQ(group, hole_);
  KyrListPtrKyrCellManifoldOffsetNavigator offsets;
  navigator_->GetCellManifoldOffsetNavigators(offsets);
  ASSERT_EQ(offsets.Size(), 1) << "the offset layer's specification group only";
  offsets[1]->GetNetworkGroup(group);
  EXPECT_EQ(group, offset_);
  KyrListPtrKyrAdvancedStampNavigator stamps;
  navigator_->GetAdvancedStampNavigators(stamps);
  ASSERT_EQ(stamps.Size(), 1);
  // Built once: a second call hands out the same navigators.
  KyrListPtrKyrCellManifoldExtrusionNavigator again;
  navigator_->GetCellManifoldExtrusionNavigators(again);
  EXPECT_EQ(again[1], extrusions[1]);
  // The public builders make the caller's own navigators.
  KyrListPtrKyrCellManifoldLogoNavigator logos;
  ASSERT_EQ(navigator_->CreateCellManifoldLogoNavigators(logos), 0);
  ASSERT_EQ(logos.Size(), 1);
  EXPECT_TRUE(logos[1]->BelongsToLogo(cms_[1]));
  delete logos[1];
}

// Which feature group each cell manifold belongs to, by kind, through the membership queries
// and through the groups-of-a-cell-manifold query.
struct MembershipCase {
  int manifold;
  bool extrusion, logo, stamp, offset;
  short skin;
};

TEST_F(KyrDRepNavigatorFeaturesTest, Membership_ByCellManifold) {
  const std::vector<MembershipCase> cases = {
      {0, true, false, false, false, -2}, {1, false, true, false, false, -2},
      {2, false, false, true, false, -2}, {3, false, false, false, true, 1},
      {4, false, false, false, true, 2},
  };
  for (const MembershipCase& c : cases) {
    SCOPED_TRACE(c.manifold);
    navigator_->SetCellManifold(cms_[static_cast<size_t>(c.manifold)], nullptr);
    KyrCellManifoldExtrusionNavigator* extrusion = nullptr;
    EXPECT_EQ(navigator_->BelongsToExtrusionGroup(extrusion), c.extrusion);
    KyrCellManifoldLogoNavigator* logo = nullptr;
    EXPECT_EQ(navigator_->BelongsToLogoGroup(logo), c.logo);
    KyrAdvancedStampNavigator* stamp = nullptr;
    EXPECT_EQ(navigator_->BelongsToAdvancedStampGroup(stamp), c.stamp);
    KyrCellManifoldOffsetNavigator* offset = nullptr;
    short skin = 9;
    EXPECT_EQ(navigator_->BelongsToOffsetGroup(offset, skin), c.offset);
    EXPECT_EQ(skin, c.skin);
    EXPECT_EQ(navigator_->BelongsToOffsetGroup(), c.offset);

    // The copies are the caller's, and navigate the matching group.
    KyrCellManifoldGroup* group = nullptr;
    KyrListPtrKyrCellManifoldExtrusionNavigator owned;
    navigator_->GetCellManifoldExtrusionNavigators(owned);
    if (extrusion) {
      EXPECT_NE(extrusion, owned[1]);
      extrusion->GetNetworkGroup(group);
      EXPECT_EQ(group, hole_);
    }
    if (offset) {
      offset->GetNetworkGroup(group);
      EXPECT_EQ(group, offset_);
    }
    delete extrusion;
    delete logo;
    delete stamp;
    delete offset;

    KyrCellManifoldGroup* expected = c.extrusion ? hole_
                                     : c.logo    ? logo_
                                     : c.stamp   ? stamp_
                                                 : offset_;
    KyrListPtrKyrCellManifoldGroup groups;
    navigator_->GetCellManifoldGroupsFromCellManifold(AllLayers(), groups);
    ASSERT_EQ(groups.Size(), 1);
    EXPECT_EQ(groups[1], expected);
    KyrCellManifoldGroup* network = nullptr;
    EXPECT_EQ(navigator_->BelongsToInstanceGroup(network), c.offset);
    EXPECT_EQ(network, c.offset ? offset_ : nullptr);
  }
}

TEST_F(KyrDRepNavigatorFeaturesTest, Membership_OfACell_GoesThroughItsCellManifold) {
  navigator_->SetCell(Face(1));  // face 1 lies in cell manifold 0, the hole's
  KyrCellManifoldExtrusionNavigator* extrusion = nullptr;
  EXPECT_TRUE(navigator_->BelongsToExtrusionGroup(extrusion));
  delete extrusion;
  navigator_->SetCell(Face(5));  // cell manifold 4, the second skin
  KyrCellManifoldOffsetNavigator* offset = nullptr;
  short skin = -2;
  EXPECT_TRUE(navigator_->BelongsToOffsetGroup(offset, skin));
  EXPECT_EQ(skin, 2);
  delete offset;
}

TEST_F(KyrDRepNavigatorFeaturesTest, Membership_PointerRules) {
  // The extrusion search keeps a former navigator when nothing matches.
  navigator_->SetCellManifold(cms_[1], nullptr);
  auto* former = new KyrCellManifoldExtrusionNavigator(live_, hole_);
  KyrCellManifoldExtrusionNavigator* extrusion = former;
  EXPECT_TRUE(navigator_->BelongsToExtrusionGroup(extrusion));
  EXPECT_EQ(extrusion, former);
  delete former;
  // The offset search deletes a former navigator even when nothing matches.
  KyrCellManifoldOffsetNavigator* offset = new KyrCellManifoldOffsetNavigator(data_.get(), live_, offset_);
  short skin = 5;
  EXPECT_FALSE(navigator_->BelongsToOffsetGroup(offset, skin));
  EXPECT_EQ(offset, nullptr);
  EXPECT_EQ(skin, -2);
}

TEST_F(KyrDRepNavigatorFeaturesTest, InstanceGroups_OfAnOffsetSkin) {
  KyrCellManifoldGroup *reference = nullptr, *instance = nullptr, *network = nullptr;
  KyrCellManifoldGroupNavigator* owner = nullptr;
  ASSERT_TRUE(navigator_->BelongsToInstanceGroup(cms_[4], reference, instance, network, owner));
  EXPECT_EQ(reference, refB_);
  EXPECT_EQ(instance, skin2_);
  EXPECT_EQ(network, offset_);
  KyrListPtrKyrCellManifoldOffsetNavigator offsets;
  navigator_->GetCellManifoldOffsetNavigators(offsets);
  EXPECT_EQ(owner, offsets[1]) << "the owned navigator, not a copy";
  reference = instance = network = nullptr;
  EXPECT_FALSE(navigator_->BelongsToInstanceGroup(cms_[0], reference, instance, network, owner));
  EXPECT_EQ(network, nullptr);
}

TEST_F(KyrDRepNavigatorFeaturesTest, GroupQueries_ThroughTheGroupsNavigator) {
  struct Case {
    KyrCellManifoldGroup* group;
    bool editable;
  };
  // The offset and stamp navigators may be edited; the extrusion and logo ones not; the skins,
  // references and null have no navigator.
  const std::vector<Case> cases = {{offset_, true}, {stamp_, true}, {hole_, false},
                                   {logo_, false},  {skin1_, false}, {refA_, false},
                                   {nullptr, false}};
  for (const Case& c : cases) EXPECT_EQ(navigator_->IsGroupEditable(c.group), c.editable);
  EXPECT_FALSE(navigator_->IsGroupFullyCoveredByCells(offset_, Cms({3, 4})));

  KyrAdvancedStampNavigator* stamp = nullptr;
  EXPECT_FALSE(navigator_->LocateAdvancedStampGroup(hole_, &stamp));
  EXPECT_EQ(stamp, nullptr);
  EXPECT_TRUE(navigator_->LocateAdvancedStampGroup(stamp_, &stamp));
  ASSERT_NE(stamp, nullptr);
  KyrCellManifoldGroup* group = nullptr;
  stamp->GetNetworkGroup(group);
  EXPECT_EQ(group, stamp_);
  delete stamp;
}

// The group navigators are those the layers make for the live body's features: one per
// feature group (the offset's skins and references have none of their own).
TEST_F(KyrDRepNavigatorFeaturesTest, GroupNavigators_AndTheGroupsOfACellManifold) {
  KyrListPtrKyrCellManifoldGroupNavigator navigators;
  ASSERT_EQ(navigator_->GetGroupNavigators(navigators), 0);
  std::vector<KyrCellManifoldGroup*> networks;
  for (KyrCellManifoldGroupNavigator* each : navigators) {
    KyrCellManifoldGroup* group = nullptr;
    ASSERT_NE(each, nullptr);
    each->GetNetworkGroup(group);
    networks.push_back(group);
  }
  EXPECT_EQ(networks.size(), 4u);
  for (KyrCellManifoldGroup* group : {hole_, logo_, stamp_, offset_})
    EXPECT_NE(std::find(networks.begin(), networks.end(), group), networks.end());
  const std::vector<std::pair<int, KyrCellManifoldGroup*>> cases = {
      {0, hole_}, {1, logo_}, {2, stamp_}, {4, offset_}};
  for (const auto& [manifold, group] : cases) {
    KyrListPtrKyrCellManifoldGroup groups;
    navigator_->GetCellManifoldGroupsFromCellManifold(cms_[static_cast<size_t>(manifold)], groups);
    ASSERT_EQ(groups.Size(), 1) << manifold;
    EXPECT_EQ(groups[1], group) << manifold;
  }
}

// An element that belongs to no pattern: false, and every output at its "none" value; a group
// that no pattern navigator locates answers the extend mode true.
TEST_F(KyrDRepNavigatorFeaturesTest, Pattern_NoPattern_OutputsAtNone) {
  for (int manifold : {0, 1, 2, 4}) {
    SCOPED_TRACE(manifold);
    navigator_->SetCellManifold(cms_[static_cast<size_t>(manifold)], nullptr);
    KyrCellManifoldGroup* pattern = hole_;
    KyrCellManifoldGroup* instance = logo_;
    short index = 7;
    KyrMathTransformation transformation;
    unsigned char complete = 5;
    EXPECT_FALSE(navigator_->BelongsToCellManifoldPattern(pattern, instance, index,
                                                          &transformation, &complete));
    EXPECT_EQ(pattern, nullptr);
    EXPECT_EQ(instance, nullptr);
    EXPECT_EQ(index, -2);
    EXPECT_TRUE(transformation.IsIdentity());
    EXPECT_EQ(complete, 0);
    EXPECT_FALSE(navigator_->BelongsToCellManifoldPattern());
  }
  for (KyrCellManifoldGroup* group : {hole_, logo_, stamp_, offset_, skin1_})
    EXPECT_TRUE(navigator_->GetCellManifoldGroupExtendMode(group));
}

// With the logo layer alone, only the logo's group can answer, and at most once.
TEST_F(KyrDRepNavigatorFeaturesTest, GroupsOfACellManifold_LogoLayerOnly) {
  KyrListPtrOf<KyrCellManifoldGroupLayer> logoOnly;
  logoOnly.Append(Catalog::GetCellManifoldLogoLayer());
  for (int manifold : {0, 1, 2, 3, 4}) {
    SCOPED_TRACE(manifold);
    navigator_->SetCellManifold(cms_[static_cast<size_t>(manifold)], nullptr);
    KyrListPtrKyrCellManifoldGroup groups;
    navigator_->GetCellManifoldGroupsFromCellManifold(logoOnly, groups);
    ASSERT_EQ(groups.Size(), manifold == 1 ? 1 : 0);
    if (manifold == 1) {
      EXPECT_EQ(groups[1], logo_);
    }
  }
}

}  // namespace
