// Which feature attributes the group carrier asks for their share of the carriage: the advanced
// stamp and pairing attributes are group attributes, so the carrier finds them and hands over to
// them (they keep the carrier's own treatment); the bend, wall and logo attributes are plain
// feature attributes, which the carrier passes by for the next group attribute of the carried
// groups.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "KyrAdvancedStampManifoldGroupAttribute.h"
#include "KyrBendManifoldAttribute.h"
#include "KyrCellManifoldGroupCarrier.h"
#include "KyrCellManifoldGroupUtilities.h"
#include "KyrCellManifoldKindGroupCarrierManager.h"
#include "KyrCellManifoldsManager.h"
#include "KyrFeatureNavigatorTestSupport.h"
#include "KyrLogoManifoldAttribute.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxStream.h"
#include "KyrPairingManifoldAttribute.h"
#include "KyrPatternManifoldAttribute.h"
#include "KyrPatternManifoldDefinitionAttribute.h"
#include "KyrPatternReferenceManifoldAttribute.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestOwedMembers.h"
#include "KyrWallManifoldAttribute.h"
#include "live/KyrManifoldGroupAttribute.h"

namespace {

struct KindRow {
  const char* name;
  // A new attribute of the kind (the fixture's configuration for the kinds that keep one).
  std::function<KyrManifoldAttribute*(KyrSoftwareConfiguration*)> make;
  bool groupAttribute;  // the kind takes part in the carriage of its group
};
void PrintTo(const KindRow& row, std::ostream* out) { *out << row.name; }

// A group of the row's kind on cell manifold 0, beside a pattern (a specification over a
// reference group on cell manifold 1 and an instance group on cell manifold 2), whose reference
// hands the image organisation over to the pattern's carrier manager and whose instance hands
// over the son images.
class KyrFeatureGroupBaseCarriageTest : public KyrFeatureNavigatorFixture,
                                        public ::testing::WithParamInterface<KindRow> {
 protected:
  void SetUp() override {
    KyrFeatureNavigatorFixture::SetUp();
    KyrCellManifoldGroupLayer* patterns =
        KyrCellManifoldGroupLayerCatalog::GetCellManifoldPatternLayer();
    attribute_ = GetParam().make(configuration_);
    feature_ = Group({0}, attribute_);
    reference_ = Group({1}, new KyrPatternReferenceManifoldAttribute(cms_[1]), patterns);
    instance_ = Group({2}, new KyrPatternManifoldAttribute(1), patterns);
    KyrListPtrKyrCellManifoldGroup sons;
    sons.Append(reference_);
    sons.Append(instance_);
    KyrListPtrKyrCellManifold none;
    pattern_ = live_->CreateCellManifoldGroup(none, sons, patterns);
    ASSERT_NE(pattern_, nullptr);
    auto* specification = new KyrPatternManifoldSpecificationAttribute();
    pattern_->SetManifoldAttribute(specification);
    specification->Release();

    KyrListPtrKyrBody inputs;
    inputs.Append(brep_.BodyItf());
    manager_ = std::make_unique<KyrCellManifoldsManager>(&factory_, configuration_, inputs,
                                                         brep_.BodyItf(), &operatorJournal_);
    carrier_ = std::make_unique<KyrCellManifoldGroupCarrier>();
    carrier_->SetCellManifoldsManager(manager_.get());
    carrier_->SetCellManifoldJournal(&journal_);
  }
  void TearDown() override {
    carrier_.reset();
    manager_.reset();
    KyrFeatureNavigatorFixture::TearDown();
  }
  // The carried groups: the row's feature first, then `next`.
  KyrListPtrKyrCellManifoldGroup FeatureThen(KyrCellManifoldGroup* next) const {
    KyrListPtrKyrCellManifoldGroup groups;
    groups.Append(feature_);
    groups.Append(next);
    return groups;
  }

  KyrManifoldAttribute* attribute_ = nullptr;  // owned by its group
  KyrCellManifoldGroup *feature_ = nullptr, *reference_ = nullptr, *instance_ = nullptr;
  KyrCellManifoldGroup* pattern_ = nullptr;
  KyrOrxJournalList operatorJournal_;
  KyrOrxJournalList journal_;
  std::unique_ptr<KyrCellManifoldsManager> manager_;
  std::unique_ptr<KyrCellManifoldGroupCarrier> carrier_;
};

// The carrier's lookup answers the feature itself for the group kinds, and for the plain kinds
// nothing on their own group and the pattern's attribute when they come first in a carriage.
TEST_P(KyrFeatureGroupBaseCarriageTest, Lookup_FindsTheGroupKindsOnly) {
  const KindRow& row = GetParam();
  ASSERT_NE(feature_, nullptr);
  ASSERT_EQ(feature_->GetManifoldAttribute(), attribute_);
  KyrManifoldAttribute* own = KyrCellManifoldGroupUtilities::GetManifoldGroupAttribute(feature_);
  EXPECT_EQ(own, row.groupAttribute ? attribute_ : nullptr);
  KyrManifoldAttribute* first =
      KyrCellManifoldGroupUtilities::GetManifoldGroupAttribute(FeatureThen(reference_));
  EXPECT_EQ(first, row.groupAttribute ? attribute_ : reference_->GetManifoldAttribute());
}

// Carrying many images of the feature and a pattern reference, the carrier asks the feature to
// place them: a group kind keeps them for the carrier's own sort, so no pattern manager is made;
// past a plain kind the pattern reference is asked and hands over to the pattern's manager.
TEST_P(KyrFeatureGroupBaseCarriageTest, ManyImages_TheFirstGroupKindPlacesThem) {
  const KindRow& row = GetParam();
  ForgetOwedMembersMet();
  KyrListPtrKyrCellManifold images = Cms({3, 4});
  KyrListPtrKyrCellManifoldGroup sons;
  KyrListPtrListPOfKyrCellManifold organised;
  KyrListPtrListPOfShort types;
  KyrListPtrListPOfKyrCellManifoldGroup organisedSons;
  EXPECT_EQ(carrier_->OrganizeImageByGroup(FeatureThen(reference_), images, nullptr, sons,
                                           organised, types, organisedSons,
                                           KyrCellManifoldGroupLayerCatalog::GetLayer(1)),
            0);
  const KyrListPtrOf<KyrCellManifoldSpecificGroupCarrierManager>& managers =
      carrier_->GetSpecificManagers();
  ASSERT_EQ(managers.Size(), row.groupAttribute ? 0 : 1);
  if (!row.groupAttribute) {
    EXPECT_NE(managers[1]->GetAsCellManifoldPatternGroupCarrierManager(), nullptr);
  }
  EXPECT_TRUE(NoOwedMemberMet());
  for (KyrListPtrKyrCellManifoldGroup* list : organisedSons) delete list;
  for (KyrListPtrKyrCellManifold* list : organised) delete list;
  for (KyrListValShort* list : types) delete list;
}

// Carrying two son images of the feature and a pattern instance, the carrier asks the feature to
// split them: a group kind makes no output group of its own (the carrier's answer without a
// feature treatment); past a plain kind the pattern instance hands them to the pattern's
// manager, which keeps both sons in one output group.
TEST_P(KyrFeatureGroupBaseCarriageTest, SonImages_TheFirstGroupKindSplitsThem) {
  const KindRow& row = GetParam();
  ForgetOwedMembersMet();
  KyrListPtrKyrCellManifold images = Cms({3});
  KyrListPtrKyrCellManifoldGroup sons;
  sons.Append(reference_);
  sons.Append(instance_);
  KyrListPtrListPOfKyrCellManifold organised;
  KyrListPtrListPOfShort types;
  KyrListPtrListPOfKyrCellManifoldGroup organisedSons;
  EXPECT_EQ(carrier_->OrganizeImageByGroup(FeatureThen(instance_), images, nullptr, sons, organised,
                                           types, organisedSons,
                                           KyrCellManifoldGroupLayerCatalog::GetLayer(1)),
            0);
  EXPECT_EQ(carrier_->GetSpecificManagers().Size(), row.groupAttribute ? 0 : 1);
  ASSERT_EQ(organisedSons.Size(), row.groupAttribute ? 0 : 1);
  ASSERT_EQ(organised.Size(), organisedSons.Size());
  for (int i = 1; i <= organisedSons.Size(); ++i) EXPECT_EQ(organisedSons[i]->Size(), 2);
  EXPECT_TRUE(NoOwedMemberMet());
  for (KyrListPtrKyrCellManifoldGroup* list : organisedSons) delete list;
  for (KyrListPtrKyrCellManifold* list : organised) delete list;
  for (KyrListValShort* list : types) delete list;
}

// The hand-overs of a group kind, asked directly with the carrier, leave the carriage to the
// carrier: the context images go to its common treatment, the organisations add no list, the
// analysis succeeds, the treatment adds no image group and no navigator is handed out; none of
// them makes a carrier manager.
class KyrFeatureGroupKindHandOverTest : public KyrFeatureGroupBaseCarriageTest {};
TEST_P(KyrFeatureGroupKindHandOverTest, HandOversLeaveTheCarriageToTheCarrier) {
  KyrManifoldGroupAttribute* attribute =
      KyrCellManifoldGroupUtilities::GetManifoldGroupAttribute(feature_);
  ASSERT_NE(attribute, nullptr);
  ForgetOwedMembersMet();
  KyrListPtrKyrCellManifoldGroup groups;
  groups.Append(feature_);
  KyrListPtrKyrCellManifold contexts = Cms({3});
  KyrListValShort contextTypes;
  bool usable = true, unchanged = true;
  EXPECT_EQ(attribute->ManageContextImages(groups, carrier_.get(), contexts, contextTypes, usable,
                                           unchanged),
            KYR_E_FAIL);
  EXPECT_EQ(contexts.Size(), 1);
  KyrListPtrListPOfKyrCellManifold organised;
  KyrListPtrOf<KyrListValShort> organisedTypes;
  EXPECT_EQ(attribute->OrganizeImageByGroup(groups, Cms({3, 4}), nullptr, carrier_.get(), nullptr,
                                            organised, organisedTypes),
            0);
  KyrListPtrListPOfKyrCellManifoldGroup organisedSons;
  attribute->OrganizeSonImageByGroup(groups, groups, carrier_.get(), organisedSons);
  EXPECT_EQ(organised.Size() + organisedTypes.Size() + organisedSons.Size(), 0);
  EXPECT_EQ(attribute->ComputeNotUpToDateCMs(feature_, feature_, carrier_.get()), 0);
  KyrListPtrKyrCellManifoldGroup sonImages;
  attribute->ComputeSpecificTreatment(feature_, carrier_.get(), sonImages);
  EXPECT_EQ(sonImages.Size(), 0);
  attribute->AfterGroupCreationActions(&journal_, carrier_.get());
  KyrListPtrKyrCellManifoldGroupNavigator navigators;
  attribute->GetSpecificNavigators(live_, carrier_.get(), navigators);
  EXPECT_EQ(navigators.Size(), 0);
  EXPECT_EQ(carrier_->GetSpecificManagers().Size(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

// The pairing record stays the class's own over the group base: the stream header around the
// version, the count and per pairing the two tags and the distance.
class KyrPairingGroupRecordTest : public KyrFeatureNavigatorFixture {};
TEST_F(KyrPairingGroupRecordTest, Record_TheGroupBaseAddsNothing) {
  KyrHeldAttribute<KyrPairingManifoldAttribute> pairing(new KyrPairingManifoldAttribute);
  ASSERT_EQ(pairing->AppendPairingCellManifolds(cms_[1], cms_[2], 1.5), 0);
  ASSERT_EQ(pairing->AppendPairingCellManifolds(cms_[3], cms_[1], 0.25), 1);
  auto tag = [](KyrCellManifold* manifold) {
    return static_cast<uint32_t>(manifold->GetImpl()->GetTag());
  };
  std::vector<uint8_t> expected = Record([&](KyrOrxStream& out) {
    out.OpenWriteStreamHeader(1);
    out.WriteShort(1, "_PairingStreamVersion");
    out.WriteLong(2, "");
    out.WriteULong(tag(cms_[1]), "");
    out.WriteULong(tag(cms_[2]), "");
    out.WriteDouble(1.5, "");
    out.WriteULong(tag(cms_[3]), "");
    out.WriteULong(tag(cms_[1]), "");
    out.WriteDouble(0.25, "");
    out.CloseWriteStreamHeader();
  });
  EXPECT_EQ(Record([&](KyrOrxStream& out) { pairing->Stream(out); }), expected);
}

const KindRow kAdvancedStamp{"AdvancedStamp",
                             [](KyrSoftwareConfiguration*) -> KyrManifoldAttribute* {
                               return new KyrAdvancedStampManifoldGroupAttribute(2.5, true);
                             },
                             true};
const KindRow kPairing{"Pairing",
                       [](KyrSoftwareConfiguration*) -> KyrManifoldAttribute* {
                         return new KyrPairingManifoldAttribute;
                       },
                       true};
const KindRow kBend{
    "Bend",
    [](KyrSoftwareConfiguration*) -> KyrManifoldAttribute* { return new KyrBendManifoldAttribute; },
    false};
const KindRow kWall{
    "Wall",
    [](KyrSoftwareConfiguration*) -> KyrManifoldAttribute* { return new KyrWallManifoldAttribute; },
    false};
const KindRow kLogo{"Logo",
                    [](KyrSoftwareConfiguration* configuration) -> KyrManifoldAttribute* {
                      KyrListPtrKyrCellManifold none;
                      return new KyrLogoManifoldAttribute(configuration, none, none);
                    },
                    false};
std::string RowName(const ::testing::TestParamInfo<KindRow>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Kinds, KyrFeatureGroupBaseCarriageTest,
                         ::testing::Values(kAdvancedStamp, kPairing, kBend, kWall, kLogo), RowName);
INSTANTIATE_TEST_SUITE_P(GroupKinds, KyrFeatureGroupKindHandOverTest,
                         ::testing::Values(kAdvancedStamp, kPairing), RowName);

}  // namespace
