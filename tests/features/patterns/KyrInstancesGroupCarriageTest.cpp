// The carriage of the groups of the features of instances (patterns and offsets): every
// attribute of the family is a group attribute, so the group carrier finds it and hands the
// feature's share of the carriage over to it, and each kind passes on to the carrier manager of
// its feature exactly the operations it takes part in.

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <set>
#include <string>

#include "KyrBaseUnknown.h"
#include "KyrBody.h"
#include "KyrCellManifoldGroupCarrier.h"
#include "KyrCellManifoldGroupUtilities.h"
#include "KyrCellManifoldKindGroupCarrierManager.h"
#include "KyrCellManifoldsManager.h"
#include "features/KyrFeatureNavigatorTestSupport.h"
#include "KyrOffsetManifoldAttribute.h"
#include "KyrOffsetManifoldDefinitionAttribute.h"
#include "KyrOffsetReferenceManifoldAttribute.h"
#include "KyrOrxJournalList.h"
#include "KyrPatternManifoldAttribute.h"
#include "KyrPatternManifoldDefinitionAttribute.h"
#include "KyrPatternReferenceManifoldAttribute.h"
#include "live/KyrCellManifoldGroupNavigator.h"
#include "live/KyrManifoldGroupAttribute.h"

namespace {

// The operations of a group attribute that the group carrier calls.
enum class Hook {
  kManageContextImages,
  kOrganizeImageByGroup,
  kOrganizeSonImageByGroup,
  kComputeNotUpToDateCMs,
  kComputeSpecificTreatment,
  kAfterGroupCreationActions,
  kGetSpecificNavigators,
};
constexpr Hook kHooks[] = {Hook::kManageContextImages,      Hook::kOrganizeImageByGroup,
                           Hook::kOrganizeSonImageByGroup,  Hook::kComputeNotUpToDateCMs,
                           Hook::kComputeSpecificTreatment, Hook::kAfterGroupCreationActions,
                           Hook::kGetSpecificNavigators};
const char* NameOf(Hook hook) {
  switch (hook) {
    case Hook::kManageContextImages:
      return "ManageContextImages";
    case Hook::kOrganizeImageByGroup:
      return "OrganizeImageByGroup";
    case Hook::kOrganizeSonImageByGroup:
      return "OrganizeSonImageByGroup";
    case Hook::kComputeNotUpToDateCMs:
      return "ComputeNotUpToDateCMs";
    case Hook::kComputeSpecificTreatment:
      return "ComputeSpecificTreatment";
    case Hook::kAfterGroupCreationActions:
      return "AfterGroupCreationActions";
    case Hook::kGetSpecificNavigators:
      return "GetSpecificNavigators";
  }
  return "?";
}

// The groups of the cube: an offset (specification, one skin, one reference under it) and a
// pattern (specification over one reference group and one instance group).
enum class Which {
  kPatternSpecification,
  kPatternInstance,
  kPatternReference,
  kOffsetSpecification,
  kOffsetSkin,
  kOffsetReference,
};
enum class Kind { kPattern, kOffset };

struct CarriageRow {
  const char* name;
  Which group;
  Kind kind;
  std::set<Hook> handedOver;       // the operations that reach the feature's carrier manager
  long notUpToDateWithoutCarrier;  // ComputeNotUpToDateCMs without carrier
  int sonLists;                    // lists the carrier makes of two son images of the group
};
void PrintTo(const CarriageRow& row, std::ostream* out) { *out << row.name; }

class KyrInstancesGroupCarriageTest : public KyrFeatureNavigatorFixture,
                                      public ::testing::WithParamInterface<CarriageRow> {
 protected:
  void SetUp() override {
    KyrFeatureNavigatorFixture::SetUp();
    KyrCellManifoldGroupLayer* offsets =
        KyrCellManifoldGroupLayerCatalog::GetCellManifoldOffsetLayer();
    KyrCellManifoldGroupLayer* patterns =
        KyrCellManifoldGroupLayerCatalog::GetCellManifoldPatternLayer();
    offsetReference_ =
        Group({0}, new KyrOffsetReferenceManifoldAttribute(Cms({4}), false, 2.0), offsets);
    skin_ = Parent({offsetReference_}, new KyrOffsetManifoldAttribute(1), offsets);
    offset_ = Parent({skin_}, new KyrOffsetManifoldSpecificationAttribute(1), offsets);
    patternReference_ = Group({1}, new KyrPatternReferenceManifoldAttribute(cms_[1]), patterns);
    instance_ = Group({2}, new KyrPatternManifoldAttribute(1), patterns);
    pattern_ = Parent({patternReference_, instance_},
                      new KyrPatternManifoldSpecificationAttribute(), patterns);
  }
  void TearDown() override {
    carrier_.reset();
    manager_.reset();
    KyrFeatureNavigatorFixture::TearDown();
  }
  static KyrCellManifoldGroupLayer* Layer(Kind kind) {
    return kind == Kind::kPattern ? KyrCellManifoldGroupLayerCatalog::GetCellManifoldPatternLayer()
                                  : KyrCellManifoldGroupLayerCatalog::GetCellManifoldOffsetLayer();
  }
  KyrCellManifoldGroup* GroupOf(Which which) const {
    switch (which) {
      case Which::kPatternSpecification:
        return pattern_;
      case Which::kPatternInstance:
        return instance_;
      case Which::kPatternReference:
        return patternReference_;
      case Which::kOffsetSpecification:
        return offset_;
      case Which::kOffsetSkin:
        return skin_;
      case Which::kOffsetReference:
        return offsetReference_;
    }
    return nullptr;
  }
  // A new carrier of a run from the cube to itself, without any manager of a feature kind yet.
  KyrCellManifoldGroupCarrier& NewCarrier() {
    carrier_.reset();
    KyrListPtrKyrBody inputs;
    inputs.Append(brep_.BodyItf());
    manager_ = std::make_unique<KyrCellManifoldsManager>(&factory_, configuration_, inputs,
                                                         brep_.BodyItf(), &operatorJournal_);
    carrier_ = std::make_unique<KyrCellManifoldGroupCarrier>();
    carrier_->SetCellManifoldsManager(manager_.get());
    carrier_->SetCellManifoldJournal(&journal_);
    return *carrier_;
  }
  // Runs `hook` of `attribute` on `group` with `carrier` (may be null); answers the status of
  // the operations that give one (0 for the others), the navigators it handed out and the
  // outputs it made (organised lists, added son images, changed context images).
  long Run(Hook hook, KyrManifoldGroupAttribute& attribute, KyrCellManifoldGroup* group,
           KyrCellManifoldGroupCarrier* carrier, int& navigatorCount, int& listCount) {
    KyrListPtrKyrCellManifoldGroup groups;
    groups.Append(group);
    KyrListPtrKyrCellManifold images = Cms({3});
    navigatorCount = listCount = 0;
    switch (hook) {
      case Hook::kManageContextImages: {
        KyrListValShort types;
        bool usable = true, unchanged = true;
        const long status =
            attribute.ManageContextImages(groups, carrier, images, types, usable, unchanged);
        listCount = images.Size() == 1 ? 0 : 1;  // the context images stay as given
        return status;
      }
      case Hook::kOrganizeImageByGroup: {
        KyrListPtrListPOfKyrCellManifold organised;
        KyrListPtrOf<KyrListValShort> types;
        const long status = attribute.OrganizeImageByGroup(groups, images, nullptr, carrier,
                                                           nullptr, organised, types);
        listCount = organised.Size() + types.Size();
        for (KyrListPtrKyrCellManifold* list : organised) delete list;
        for (KyrListValShort* list : types) delete list;
        return status;
      }
      case Hook::kOrganizeSonImageByGroup: {
        KyrListPtrListPOfKyrCellManifoldGroup organised;
        attribute.OrganizeSonImageByGroup(groups, groups, carrier, organised);
        listCount = organised.Size();
        for (KyrListPtrKyrCellManifoldGroup* list : organised) delete list;
        return 0;
      }
      case Hook::kComputeNotUpToDateCMs:
        return attribute.ComputeNotUpToDateCMs(group, group, carrier);
      case Hook::kComputeSpecificTreatment: {
        KyrListPtrKyrCellManifoldGroup sonImages;
        attribute.ComputeSpecificTreatment(group, carrier, sonImages);
        listCount = sonImages.Size();
        return 0;
      }
      case Hook::kAfterGroupCreationActions:
        attribute.AfterGroupCreationActions(&journal_, carrier);
        return 0;
      case Hook::kGetSpecificNavigators: {
        KyrListPtrKyrCellManifoldGroupNavigator navigators;
        attribute.GetSpecificNavigators(live_, carrier, navigators);
        navigatorCount = navigators.Size();
        for (KyrCellManifoldGroupNavigator* navigator : navigators) delete navigator;
        return 0;
      }
    }
    return 0;
  }

  KyrCellManifoldGroup *offsetReference_ = nullptr, *skin_ = nullptr, *offset_ = nullptr;
  KyrCellManifoldGroup *patternReference_ = nullptr, *instance_ = nullptr, *pattern_ = nullptr;
  KyrOrxJournalList operatorJournal_;
  KyrOrxJournalList journal_;
  std::unique_ptr<KyrCellManifoldsManager> manager_;
  std::unique_ptr<KyrCellManifoldGroupCarrier> carrier_;
};

// The carrier finds the group's attribute as a group attribute, and each of its operations
// reaches the carrier manager of the feature's kind exactly when the kind hands it over: that
// manager is made on demand, the others are not, and a handed-over navigator query answers the
// one navigator of the feature the cube holds.
TEST_P(KyrInstancesGroupCarriageTest, HandOvers_ReachTheManagerOfTheFeatureKind) {
  const CarriageRow& row = GetParam();
  KyrCellManifoldGroup* group = GroupOf(row.group);
  ASSERT_NE(group, nullptr);
  KyrManifoldGroupAttribute* attribute =
      KyrCellManifoldGroupUtilities::GetManifoldGroupAttribute(group);
  ASSERT_NE(attribute, nullptr) << "the carrier finds no group attribute";
  EXPECT_EQ(static_cast<KyrManifoldAttribute*>(attribute), group->GetManifoldAttribute());
  for (Hook hook : kHooks) {
    SCOPED_TRACE(NameOf(hook));
    const bool handedOver = row.handedOver.count(hook) != 0;
    KyrCellManifoldGroupCarrier& carrier = NewCarrier();
    int navigators = 0, lists = 0;
    const long status = Run(hook, *attribute, group, &carrier, navigators, lists);
    const KyrListPtrOf<KyrCellManifoldSpecificGroupCarrierManager>& managers =
        carrier.GetSpecificManagers();
    ASSERT_EQ(managers.Size(), handedOver ? 1 : 0);
    if (handedOver) {
      KyrCellManifoldSpecificGroupCarrierManager* manager = managers[1];
      EXPECT_EQ(manager->GetAsCellManifoldPatternGroupCarrierManager() != nullptr,
                row.kind == Kind::kPattern);
      EXPECT_EQ(manager->GetAsCellManifoldOffsetGroupCarrierManager() != nullptr,
                row.kind == Kind::kOffset);
    }
    EXPECT_EQ(status, hook == Hook::kManageContextImages ? KYR_E_FAIL : 0)
        << "the carrier's own treatment of the contexts runs; the other steps succeed";
    EXPECT_EQ(navigators, hook == Hook::kGetSpecificNavigators && handedOver ? 1 : 0);
    if (hook == Hook::kOrganizeSonImageByGroup)
      EXPECT_EQ(lists, handedOver ? 1 : 0) << "the manager's one list of all son images";
    else
      EXPECT_EQ(lists, 0);
  }
}

// Without carrier every operation leaves its outputs alone; the kinds that hand the
// not-up-to-date analysis over then fail it, the others answer the group attribute's success.
TEST_P(KyrInstancesGroupCarriageTest, WithoutCarrier_NothingIsHandedOver) {
  const CarriageRow& row = GetParam();
  KyrCellManifoldGroup* group = GroupOf(row.group);
  ASSERT_NE(group, nullptr);
  KyrManifoldGroupAttribute* attribute =
      KyrCellManifoldGroupUtilities::GetManifoldGroupAttribute(group);
  ASSERT_NE(attribute, nullptr);
  for (Hook hook : kHooks) {
    if (hook == Hook::kManageContextImages) continue;  // always the carrier's own treatment
    SCOPED_TRACE(NameOf(hook));
    int navigators = 0, lists = 0;
    const long status = Run(hook, *attribute, group, nullptr, navigators, lists);
    EXPECT_EQ(status, hook == Hook::kComputeNotUpToDateCMs ? row.notUpToDateWithoutCarrier : 0);
    EXPECT_EQ(navigators, 0);
    EXPECT_EQ(lists, 0);
  }
}

// The carrier's split of a group without images but with two son images goes through the
// feature: the kinds that hand the son images over get one output group holding both sons (and
// the images), the references keep the group attribute's answer, which makes no output group.
TEST_P(KyrInstancesGroupCarriageTest, SonImages_TheCarrierSplitsThemThroughTheFeature) {
  const CarriageRow& row = GetParam();
  KyrCellManifoldGroup* group = GroupOf(row.group);
  ASSERT_NE(group, nullptr);
  KyrCellManifoldGroupCarrier& carrier = NewCarrier();
  KyrListPtrKyrCellManifoldGroup groups, sons;
  groups.Append(group);
  sons.Append(offsetReference_);
  sons.Append(patternReference_);
  KyrListPtrKyrCellManifold images = Cms({3});
  KyrListPtrListPOfKyrCellManifold organised;
  KyrListPtrListPOfShort types;
  KyrListPtrListPOfKyrCellManifoldGroup organisedSons;
  EXPECT_EQ(carrier.OrganizeImageByGroup(groups, images, nullptr, sons, organised, types,
                                         organisedSons, Layer(row.kind)),
            0);
  ASSERT_EQ(organisedSons.Size(), row.sonLists);
  ASSERT_EQ(organised.Size(), row.sonLists);
  for (int i = 1; i <= organisedSons.Size(); ++i) {
    EXPECT_EQ(organisedSons[i]->Size(), 2);
    EXPECT_EQ(organised[i]->Size(), 1);
  }
  for (KyrListPtrKyrCellManifoldGroup* list : organisedSons) delete list;
  for (KyrListPtrKyrCellManifold* list : organised) delete list;
  for (KyrListValShort* list : types) delete list;
}

using H = Hook;
INSTANTIATE_TEST_SUITE_P(
    Kinds, KyrInstancesGroupCarriageTest,
    ::testing::Values(CarriageRow{"PatternSpecification",
                                  Which::kPatternSpecification,
                                  Kind::kPattern,
                                  {H::kOrganizeSonImageByGroup, H::kComputeNotUpToDateCMs,
                                   H::kComputeSpecificTreatment, H::kAfterGroupCreationActions,
                                   H::kGetSpecificNavigators},
                                  KYR_E_FAIL,
                                  1},
                      CarriageRow{"PatternInstance",
                                  Which::kPatternInstance,
                                  Kind::kPattern,
                                  {H::kOrganizeSonImageByGroup, H::kComputeSpecificTreatment,
                                   H::kGetSpecificNavigators},
                                  0,
                                  1},
                      CarriageRow{"PatternReference",
                                  Which::kPatternReference,
                                  Kind::kPattern,
                                  {H::kOrganizeImageByGroup, H::kComputeNotUpToDateCMs,
                                   H::kGetSpecificNavigators},
                                  KYR_E_FAIL,
                                  0},
                      CarriageRow{"OffsetSpecification",
                                  Which::kOffsetSpecification,
                                  Kind::kOffset,
                                  {H::kOrganizeSonImageByGroup, H::kGetSpecificNavigators},
                                  0,
                                  1},
                      CarriageRow{"OffsetSkin",
                                  Which::kOffsetSkin,
                                  Kind::kOffset,
                                  {H::kOrganizeSonImageByGroup, H::kComputeSpecificTreatment,
                                   H::kGetSpecificNavigators},
                                  0,
                                  1},
                      CarriageRow{"OffsetReference",
                                  Which::kOffsetReference,
                                  Kind::kOffset,
                                  {H::kGetSpecificNavigators},
                                  0,
                                  0}),
    [](const ::testing::TestParamInfo<CarriageRow>& info) { return std::string(info.param.name); });

}  // namespace
