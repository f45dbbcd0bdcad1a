// The group carrier managers on a live cube holding an offset feature (an offset group, one
// skin, one reference group under it): the specific navigators they make, the groups that must
// change whatever the journal says, and the DRep navigators over the input and output bodies.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "KyrBody.h"
#include "KyrBoneFollowerPersistentFaceStructure.h"
#include "KyrCellManifoldGroupCarrier.h"
#include "KyrCellManifoldKindGroupCarrierManager.h"
#include "KyrCellManifoldOffsetNavigator.h"
#include "KyrCellManifoldPatternNavigator.h"
#include "KyrCellManifoldsManager.h"
#include "KyrDMAgentContext.h"
#include "KyrDRepNavigator.h"
#include "KyrGMLiveBoneFollower.h"
#include "KyrGMLiveOffsetFollower.h"
#include "KyrGMLiveParameterChange.h"
#include "KyrGMLivePersistentCellInformer.h"
#include "KyrOffsetManifoldAttribute.h"
#include "KyrOffsetManifoldDefinitionAttribute.h"
#include "KyrOffsetReferenceManifoldAttribute.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalList.h"
#include "KyrPatternManifoldAttribute.h"
#include "KyrPatternManifoldDefinitionAttribute.h"
#include "KyrPersistentBody.h"
#include "KyrPersistentCellInfra.h"
#include "KyrTestLiveCubeGroups.h"
#include "KyrTopData.h"
#include "live/KyrCellManifoldGroupNavigator.h"
#include "live/KyrManifoldValue.h"

namespace {
using namespace kyr_test_groups;

// The offset manager with its protected navigators opened to the test.
class OpenOffsetManager : public KyrCellManifoldOffsetGroupCarrierManager {
 public:
  using KyrCellManifoldOffsetGroupCarrierManager::KyrCellManifoldOffsetGroupCarrierManager;
  using KyrCellManifoldSpecificGroupCarrierManager::GetInputBdDrepNav;
  using KyrCellManifoldSpecificGroupCarrierManager::GetOutputBdDrepNav;
  using KyrCellManifoldSpecificGroupCarrierManager::UpdateOutputBdDrepNav;
};

class KyrGroupCarrierManagersTest : public LiveCubeGroups {
 protected:
  void SetUp() override {
    LiveCubeGroups::SetUp();
    reference_ = Group({0}, Offset());
    SetAttribute(reference_, new KyrOffsetReferenceManifoldAttribute(Cms({4}), false, 2.0));
    skin_ = Parent({reference_}, new KyrOffsetManifoldAttribute(1));
    offset_ = Parent({skin_}, new KyrOffsetManifoldSpecificationAttribute(1));
  }
  void TearDown() override {
    carrier_.reset();
    manager_.reset();
    LiveCubeGroups::TearDown();
  }
  static KyrCellManifoldGroupLayer* Offset() {
    return KyrCellManifoldGroupLayerCatalog::GetCellManifoldOffsetLayer();
  }
  static void SetAttribute(KyrCellManifoldGroup* group, KyrManifoldAttribute* attribute) {
    if (group) group->SetManifoldAttribute(attribute);
    attribute->Release();
  }
  KyrCellManifoldGroup* Parent(std::initializer_list<KyrCellManifoldGroup*> sons,
                               KyrManifoldAttribute* attribute) {
    KyrListPtrKyrCellManifoldGroup list;
    for (KyrCellManifoldGroup* son : sons) list.Append(son);
    KyrListPtrKyrCellManifold none;
    KyrCellManifoldGroup* group = live_->CreateCellManifoldGroup(none, list, Offset());
    EXPECT_NE(group, nullptr);
    SetAttribute(group, attribute);
    return group;
  }
  // A carrier of a run from the cube to `output` (the cube itself when null), reading the
  // journal of cell manifolds `journal_`.
  KyrCellManifoldGroupCarrier& Carrier(KyrBody* output = nullptr) {
    KyrListPtrKyrBody inputs;
    inputs.Append(brep_.BodyItf());
    manager_ = std::make_unique<KyrCellManifoldsManager>(
        &factory_, configuration_, inputs, output ? output : brep_.BodyItf(), &operatorJournal_);
    carrier_ = std::make_unique<KyrCellManifoldGroupCarrier>();
    carrier_->SetCellManifoldsManager(manager_.get());
    carrier_->SetCellManifoldJournal(&journal_);
    return *carrier_;
  }
  static int OffsetNavigatorCount(KyrDRepNavigator* navigator) {
    KyrListPtrKyrCellManifoldOffsetNavigator offsets;
    navigator->GetCellManifoldOffsetNavigators(offsets);
    return offsets.Size();
  }

  KyrCellManifoldGroup *reference_ = nullptr, *skin_ = nullptr, *offset_ = nullptr;
  KyrOrxJournalList operatorJournal_;
  KyrOrxJournalList journal_;
  std::unique_ptr<KyrCellManifoldsManager> manager_;
  std::unique_ptr<KyrCellManifoldGroupCarrier> carrier_;
};

// Each kind answers new navigators of its own kind over the given live body, which the caller
// owns and which outlive the DRep navigator they were found by; a null live body is refused.
TEST_F(KyrGroupCarrierManagersTest, SpecificNavigators_CopiesOfTheLiveBodysOwnKind) {
  KyrCellManifoldGroupCarrier& carrier = Carrier();
  KyrCellManifoldSpecificGroupCarrierManager* offsets = carrier.CreateOffsetGroupCarrierManager();
  KyrCellManifoldSpecificGroupCarrierManager* patterns = carrier.CreatePatternGroupCarrierManager();

  KyrListPtrKyrCellManifoldGroupNavigator navigators;
  offsets->GetCellManifoldSpecificNavigators(live_, navigators);
  ASSERT_EQ(navigators.Size(), 1);
  KyrCellManifoldGroup* network = nullptr;
  EXPECT_EQ(navigators[1]->GetNetworkGroup(network), 0);
  EXPECT_EQ(network, offset_);
  auto* offset = dynamic_cast<KyrCellManifoldOffsetNavigator*>(navigators[1]);
  ASSERT_NE(offset, nullptr);
  EXPECT_EQ(offset->GetNumberOfSkins(), 1);
  EXPECT_DOUBLE_EQ(offset->GetOffsetValue(1), 2.0);
  delete navigators[1];

  KyrListPtrKyrCellManifoldGroupNavigator none;
  patterns->GetCellManifoldSpecificNavigators(live_, none);
  EXPECT_EQ(none.Size(), 0) << "the cube holds no pattern";

  for (KyrCellManifoldSpecificGroupCarrierManager* manager : {offsets, patterns}) {
    KyrListPtrKyrCellManifoldGroupNavigator refused;
    EXPECT_EQ(InputErrorOf([&] { manager->GetCellManifoldSpecificNavigators(nullptr, refused); }),
              "TopOpInAllTopo_ERR_7505");
  }
}

// The pattern navigators handed out stand on their own: they outlive the DRep navigator that
// found them and read nothing of it.
TEST_F(KyrGroupCarrierManagersTest, SpecificNavigators_PatternCopiesOutliveTheirFinder) {
  KyrCellManifoldGroup* pattern = Group({3, 4}, Pattern());
  ASSERT_NE(pattern, nullptr);
  SetAttribute(pattern, new KyrPatternManifoldSpecificationAttribute());
  KyrCellManifoldSpecificGroupCarrierManager* patterns =
      Carrier().CreatePatternGroupCarrierManager();
  KyrListPtrKyrCellManifoldGroupNavigator navigators;
  patterns->GetCellManifoldSpecificNavigators(live_, navigators);
  ASSERT_EQ(navigators.Size(), 1);
  auto* copy = dynamic_cast<KyrCellManifoldPatternNavigator*>(navigators[1]);
  ASSERT_NE(copy, nullptr);
  KyrCellManifoldGroup* network = nullptr;
  EXPECT_EQ(copy->GetNetworkGroup(network), 0);
  EXPECT_EQ(network, pattern);
  EXPECT_EQ(copy->GetLiveBody(), live_);
  EXPECT_EQ(copy->GetSoftwareConfiguration(), nullptr);
  delete copy;
}

// A feature whose cell manifolds are their own images needs no change; one whose cell manifold
// went elsewhere hands its groups two levels down (the references under its skin). The list
// is computed once: a later change of the journal does not reach it.
TEST_F(KyrGroupCarrierManagersTest, GroupsToChange_OnlyWhenTheFeatureMovedAndComputedOnce) {
  KyrCellManifoldSpecificGroupCarrierManager* unchanged =
      Carrier().CreateOffsetGroupCarrierManager();
  journal_.ReportKeeping(cms_[0]);
  KyrListPtrKyrCellManifoldGroup groups;
  unchanged->ComputeGroupsToInevitablyChange(groups);
  EXPECT_EQ(groups.Size(), 0);

  journal_.ClearFrom(journal_.Next());
  KyrListPtrKyrIOrxObject before, after;
  before.Append(cms_[0]);
  after.Append(cms_[5]);
  journal_.Report(KyrOrxJournal::Modification, before, after);
  unchanged->ComputeGroupsToInevitablyChange(groups);
  EXPECT_EQ(groups.Size(), 0) << "the first answer is kept";

  KyrCellManifoldSpecificGroupCarrierManager* moved = Carrier().CreateOffsetGroupCarrierManager();
  moved->ComputeGroupsToInevitablyChange(groups);
  ASSERT_EQ(groups.Size(), 1);
  EXPECT_EQ(groups[1], reference_);
  journal_.ClearFrom(journal_.Next());
  moved->ComputeGroupsToInevitablyChange(groups);
  ASSERT_EQ(groups.Size(), 1) << "the first answer is kept";
  EXPECT_EQ(groups[1], reference_);
}

// The carrier asks the same of every group navigator of its input live bodies, once: the
// offset moved, so its references must change.
TEST_F(KyrGroupCarrierManagersTest, GroupsToChange_OfTheCarrierFromEveryGroupNavigator) {
  KyrListPtrKyrIOrxObject before, after;
  before.Append(cms_[0]);
  after.Append(cms_[5]);
  journal_.Report(KyrOrxJournal::Modification, before, after);
  KyrCellManifoldGroupCarrier& carrier = Carrier();
  KyrListPtrKyrCellManifoldGroup groups;
  carrier.New_ComputeGroupsToInevitablyChange(groups);
  ASSERT_EQ(groups.Size(), 1);
  EXPECT_EQ(groups[1], reference_);
  EXPECT_TRUE(carrier.CMGNeedsToBeUpdated(reference_));
  EXPECT_FALSE(carrier.CMGNeedsToBeUpdated(skin_));
  journal_.ClearFrom(journal_.Next());
  carrier.New_ComputeGroupsToInevitablyChange(groups);
  EXPECT_EQ(groups.Size(), 1) << "computed once";
}

// The input navigator runs over the first input body's live body with the manager's
// configuration; the output one over the output's live body with no configuration, made once
// until it is made again, when it sees the groups created in between.
TEST_F(KyrGroupCarrierManagersTest, DRepNavigators_InputOutputAndTheRemadeOutput) {
  KyrTestBrep other(factory_);
  other.MakeClosedCube();
  KyrLiveBody* otherLive = KyrLiveBodyOrx::CreateLiveBody(other.BodyItf(), nullptr);
  ASSERT_NE(otherLive, nullptr);
  KyrCellManifoldGroupCarrier& carrier = Carrier(other.BodyItf());
  OpenOffsetManager manager(&carrier, nullptr, nullptr);

  KyrDRepNavigator* input = manager.GetInputBdDrepNav();
  ASSERT_NE(input, nullptr);
  EXPECT_EQ(manager.GetInputBdDrepNav(), input);
  EXPECT_EQ(input->GetLiveBody(), live_);
  EXPECT_EQ(input->GetTopData().GetSoftwareConfiguration(), configuration_);
  EXPECT_EQ(OffsetNavigatorCount(input), 1);

  KyrDRepNavigator* output = manager.GetOutputBdDrepNav();
  ASSERT_NE(output, nullptr);
  EXPECT_EQ(manager.GetOutputBdDrepNav(), output);
  EXPECT_EQ(output->GetLiveBody(), otherLive);
  EXPECT_EQ(output->GetTopData().GetSoftwareConfiguration(), nullptr);
  EXPECT_EQ(OffsetNavigatorCount(output), 0);

  KyrListPtrKyrCell cells;
  KyrListPtrKyrCell faces;
  other.BodyItf()->GetAllCells(faces, 2);
  cells.Append(faces[1]);
  KyrListPtrKyrCellManifold leaves;
  leaves.Append(otherLive->CreateCellManifold(cells));
  KyrCellManifoldGroup* made = otherLive->CreateCellManifoldGroup(leaves, Offset());
  SetAttribute(made, new KyrOffsetManifoldSpecificationAttribute(0));
  EXPECT_EQ(OffsetNavigatorCount(manager.GetOutputBdDrepNav()), 0) << "built once";
  KyrDRepNavigator* remade = manager.UpdateOutputBdDrepNav();
  ASSERT_NE(remade, nullptr);
  EXPECT_EQ(manager.GetOutputBdDrepNav(), remade);
  EXPECT_EQ(OffsetNavigatorCount(remade), 1);
  // The manager deletes both navigators with itself (the leak check of the memory runs).
}

// Without the structure of the offset followers of a live operation, the offsets carried keep
// their attributes and a reference's offset value stays; the update needs the manager's
// journal, output live body and factory.
TEST_F(KyrGroupCarrierManagersTest, OffsetUpdate_NothingChangesWithoutFollowers) {
  KyrCellManifoldGroupCarrier& carrier = Carrier();
  auto* offsets = carrier.CreateOffsetGroupCarrierManager()->GetAsCellManifoldOffsetGroupCarrierManager();
  ASSERT_NE(offsets, nullptr);
  KyrManifoldAttribute* before = reference_->GetManifoldAttribute();
  offsets->UpdateAttributes();
  EXPECT_EQ(reference_->GetManifoldAttribute(), before);
  KyrListPtrKyrCellManifoldGroup parents;
  parents.Append(reference_);
  double value = 2.5;
  bool nullFlag = false;
  offsets->GetNewOffsetValue(parents, reference_, value, nullFlag);
  EXPECT_EQ(value, 2.5);
  EXPECT_FALSE(nullFlag);

  carrier.SetCellManifoldJournal(nullptr);
  EXPECT_EQ(InputErrorOf([&] { offsets->UpdateAttributes(); }), "TopOpInAllTopo_ERR_7505");
  KyrCellManifoldGroupCarrier alone;
  KyrCellManifoldOffsetGroupCarrierManager orphan(&alone, nullptr, nullptr);
  EXPECT_EQ(InputErrorOf([&] { orphan.GetNewOffsetValue(parents, reference_, value, nullFlag); }),
            "TopOpInAllTopo_ERR_7505");
}

// The followers of a live operation come from the specific structure: without one, no new
// reference group is made, no reference has a new cell manifold and no new reference body
// exists; with one, the followers are asked for.
TEST_F(KyrGroupCarrierManagersTest, Followers_NothingWithoutTheirStructure) {
  KyrCellManifoldGroupCarrier& carrier = Carrier();
  KyrCellManifoldSpecificGroupCarrierManager* manager = carrier.CreateOffsetGroupCarrierManager();
  KyrListPtrKyrCellManifoldGroup parents, images;
  parents.Append(reference_);
  images.Append(skin_);
  manager->CreateNewReferencesGroupsAccordingToFollowers(parents, images);
  EXPECT_EQ(images.Size(), 1);
  EXPECT_EQ(manager->GetNewReferenceCellManifold(parents, cms_[4], reference_), nullptr);
  EXPECT_EQ(manager->GetNewRefLiveBody(offset_), nullptr);
  EXPECT_EQ(InputErrorOf([&] { manager->GetNewReferenceCellManifold(parents, nullptr, reference_); }),
            "TopOpInAllTopo_ERR_7505");

  // A structure without followers for the operation: nothing either, and no owed member met.
  KyrBoneFollowerPersistentFaceStructure structure;
  KyrCellManifoldOffsetGroupCarrierManager withFollowers(&carrier, nullptr, &structure);
  withFollowers.CreateNewReferencesGroupsAccordingToFollowers(parents, images);
  EXPECT_EQ(images.Size(), 1);
  EXPECT_EQ(withFollowers.GetNewReferenceCellManifold(parents, cms_[4], reference_), nullptr);
  EXPECT_EQ(withFollowers.GetNewRefLiveBody(offset_), nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
}

// The specification of an image pattern group is the pattern utilities' edited specification,
// through the specific structure when there is one (its pattern followers of the image) and
// directly without; the failed lookup of the new group's pattern follower goes to the return
// manager of the construction, which raises it to the caller. Without context or a group: none.
TEST_F(KyrGroupCarrierManagersTest, Patterns_OneAttributeIsTheEditedSpecification) {
  KyrCellManifoldGroup* pattern = Group({3}, Pattern());
  KyrCellManifoldGroup* image = Group({4}, Pattern());
  ASSERT_NE(pattern, nullptr);
  ASSERT_NE(image, nullptr);
  SetAttribute(pattern, new KyrPatternManifoldSpecificationAttribute());
  KyrCellManifoldGroupCarrier& carrier = Carrier();
  KyrDMAgentContext context(nullptr, brep_.BodyItf());
  KyrBoneFollowerPersistentFaceStructure structure;
  KyrCellManifoldPatternGroupCarrierManager withStructure(&carrier, &context, &structure);
  KyrCellManifoldPatternGroupCarrierManager without(&carrier, &context, nullptr);
  for (KyrCellManifoldPatternGroupCarrierManager* manager : {&withStructure, &without}) {
    // The lookup's error, kept by the return manager of the construction, reaches the caller.
    EXPECT_EQ(RunStopOf([&] { manager->UpdateOneAttribute(pattern, image); }),
              "TopOpInAllTopo_ERR_7505");
    EXPECT_EQ(manager->UpdateOneAttribute(pattern, nullptr), nullptr);
  }
  KyrCellManifoldPatternGroupCarrierManager noContext(&carrier, nullptr, nullptr);
  EXPECT_EQ(noContext.UpdateOneAttribute(pattern, image), nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
}

// Each pattern of the input live bodies gets a new specification on its image pattern group:
// a pattern without image through the journal is left alone, an image is given the edited
// specification, whose construction here fails on the lookup of the follower: the update's return
// manager raises that error. Without cell-manifolds manager: refused.
TEST_F(KyrGroupCarrierManagersTest, Patterns_UpdateAttributesOfTheImagePatterns) {
  KyrCellManifoldGroup* pattern = Group({3}, Pattern());
  KyrCellManifoldGroup* image = Group({4}, Pattern());
  SetAttribute(pattern, new KyrPatternManifoldSpecificationAttribute());
  auto* imageSpec = new KyrPatternManifoldSpecificationAttribute();
  SetAttribute(image, imageSpec);
  KyrCellManifoldGroupCarrier& carrier = Carrier();
  KyrDMAgentContext context(nullptr, brep_.BodyItf());
  KyrCellManifoldPatternGroupCarrierManager manager(&carrier, &context, nullptr);
  ForgetOwedMembersMet();
  manager.UpdateAttributes();
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(image->GetManifoldAttribute(), imageSpec) << "no journal item: no image";

  KyrListPtrKyrIOrxObject firsts, lasts;
  firsts.Append(Cms({3})[1]);
  lasts.Append(Cms({4})[1]);
  journal_.Report(23, firsts, lasts);
  // The lookup's error ends the update through its return manager; the image keeps the
  // intermediate specification that the construction gave it before the lookup.
  EXPECT_EQ(RunStopOf([&] { manager.UpdateAttributes(); }), "TopOpInAllTopo_ERR_7505");
  ASSERT_NE(image->GetManifoldAttribute(), nullptr);
  EXPECT_NE(image->GetManifoldAttribute()->GetAsPatternManifoldSpecificationAttribute(), nullptr);
  EXPECT_TRUE(NoOwedMemberMet());

  KyrCellManifoldGroupCarrier alone;
  KyrCellManifoldPatternGroupCarrierManager withoutManager(&alone, &context, nullptr);
  EXPECT_EQ(InputErrorOf([&] { withoutManager.UpdateAttributes(); }), "TopOpInAllTopo_ERR_7505");
}

// Without manager the navigators cannot be made.
TEST_F(KyrGroupCarrierManagersTest, DRepNavigators_WithoutManagerRefused) {
  KyrCellManifoldGroupCarrier carrier;
  OpenOffsetManager manager(&carrier, nullptr, nullptr);
  EXPECT_EQ(InputErrorOf([&] { manager.GetInputBdDrepNav(); }), "TopOpInAllTopo_ERR_7505");
  EXPECT_EQ(InputErrorOf([&] { manager.UpdateOutputBdDrepNav(); }), "TopOpInAllTopo_ERR_7505");
}
}  // namespace

namespace {
// The specific treatment of a pattern instance: the pattern manager's new reference groups
// (none without followers), then its specific attribute over the input DRep navigators; no son
// image is added.
TEST_F(KyrGroupCarrierManagersTest, PatternInstanceTreatment_DelegatesToThePatternManager) {
  KyrCellManifoldGroup* instance = Group({3}, Pattern());
  ASSERT_NE(instance, nullptr);
  auto* attribute = new KyrPatternManifoldAttribute(1);
  instance->SetManifoldAttribute(attribute);
  KyrListPtrKyrCellManifoldGroup out;
  attribute->ComputeSpecificTreatment(instance, nullptr, out);
  ForgetOwedMembersMet();
  attribute->ComputeSpecificTreatment(instance, &Carrier(), out);
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(out.Size(), 0);
  attribute->Release();
}
}  // namespace

namespace {
// The new value of an image reference group comes from the offset followers of the live
// operation whose skin holds the parents: a follower of another skin is passed over; a follower
// whose created values reach no cell of the output group leaves the value; a follower that is
// no offset follower is refused.
TEST_F(KyrGroupCarrierManagersTest, OffsetValue_FromTheOffsetFollowersOfTheParents) {
  KyrCellManifoldGroupCarrier& carrier = Carrier();
  const KyrUnicodeString* noName = nullptr;
  KyrPersistentCellInfra infra(factory_, configuration_, noName);
  KyrBoneFollowerPersistentFaceStructure structure;
  auto* ofOffset = new KyrGMLiveOffsetFollower(offset_, offset_, 1, nullptr, infra);
  auto* ofSkin = new KyrGMLiveOffsetFollower(offset_, skin_, 1, nullptr, infra);
  ofSkin->SetListOfCreatedOffsetValue(7.0);
  structure.AddContextualFeatureFollower(ofOffset);
  structure.AddContextualFeatureFollower(ofSkin);
  KyrCellManifoldOffsetGroupCarrierManager manager(&carrier, nullptr, &structure);
  KyrListPtrKyrCellManifoldGroup parents;
  parents.Append(reference_);
  double value = 2.5;
  bool nullFlag = false;
  ForgetOwedMembersMet();
  manager.GetNewOffsetValue(parents, reference_, value, nullFlag);
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(value, 2.5) << "no created cells of the output group";
  EXPECT_FALSE(nullFlag);

  KyrBoneFollowerPersistentFaceStructure foreign;
  foreign.AddContextualFeatureFollower(new KyrGMLiveBoneFollower(infra));
  KyrCellManifoldOffsetGroupCarrierManager refusing(&carrier, nullptr, &foreign);
  EXPECT_EQ(InputErrorOf([&] { refusing.GetNewOffsetValue(parents, reference_, value, nullFlag); }),
            "TopOpInAllTopo_ERR_7505");
  structure.DeleteBoneFollowers();
  foreign.DeleteBoneFollowers();
}
}  // namespace

namespace {
// An offset carried onto another offset of the cube (the journal takes the cell manifold of
// `reference_` to the first image reference): the offset follower of the operation gives the
// image its new reference body (the cube itself) and the new value of its skin (a changed
// parameter 29); each image reference takes its references' images through the follower's
// journal (one without image is dropped) and a value by the sign rule below.
class KyrOffsetCarriedUpdateTest : public KyrGroupCarrierManagersTest {
 protected:
  void SetUp() override {
    KyrGroupCarrierManagersTest::SetUp();
    const KyrUnicodeString* noName = nullptr;
    infra_ = std::make_unique<KyrPersistentCellInfra>(factory_, configuration_, noName);
    persistent_ = infra_->AppendInputBody(brep_.BodyItf(), informer_, true);
    ASSERT_NE(persistent_, nullptr);
    // The image offset: one skin over four references on the cells 1, 2, 3 and 5, each referring
    // to the cell manifolds 4 and 0, with the values of the table below.
    KyrListPtrKyrCellManifold refersTo = Cms({4, 0});
    for (size_t i = 0; i < kCases.size(); ++i) {
      KyrCellManifoldGroup* group = Group({kCases[i].leaf}, Offset());
      SetAttribute(group, new KyrOffsetReferenceManifoldAttribute(refersTo, i == 1, kCases[i].old));
      imageReferences_.push_back(group);
    }
    imageSkin_ =
        Parent({imageReferences_[0], imageReferences_[1], imageReferences_[2], imageReferences_[3]},
               new KyrOffsetManifoldAttribute(1));
    imageOffset_ = Parent({imageSkin_}, new KyrOffsetManifoldSpecificationAttribute(1));
  }
  void TearDown() override {
    structure_.DeleteBoneFollowers();
    for (KyrManifoldValue* value : values_) delete value;
    infra_.reset();
    KyrGroupCarrierManagersTest::TearDown();
  }
  // The follower of skin 1 of `offset_` for the operation of the carrier's manager.
  KyrGMLiveOffsetFollower* Follower(KyrCellManifoldsManager& manager) {
    auto* follower = new KyrGMLiveOffsetFollower(offset_, skin_, 1, persistent_, *infra_);
    follower->SetPersistentNewReferenceBody(persistent_);
    follower->SetNumOperatorIdForFollowers(manager.GetNumFatherOperator());
    structure_.AddContextualFeatureFollower(follower);
    return follower;
  }
  // A changed value of parameter 29 on `owner`.
  void Changed(KyrManifold* owner, double value) {
    auto* parameter = new KyrManifoldValue(owner, 29, value, 1, true, true);
    values_.push_back(parameter);
    auto* change = new KyrGMLiveSpecChg(parameter);
    owner->GetImpl()->AddAttribute(change);
    change->Release();
  }
  KyrOffsetReferenceManifoldAttribute* ReferenceOf(size_t i) const {
    KyrManifoldAttribute* attribute = imageReferences_[i]->GetManifoldAttribute();
    return attribute ? attribute->GetAsOffsetReferenceManifoldAttribute() : nullptr;
  }
  void ReportImage() {
    KyrListPtrKyrIOrxObject firsts, lasts;
    firsts.Append(cms_[0]);
    lasts.Append(cms_[1]);
    journal_.Report(KyrOrxJournal::Modification, firsts, lasts);
  }

  struct Case {
    int leaf;
    double old;      // the value before the update
    double carried;  // with the new value 3 of the skin
  };
  // A value of exactly 0 stays; at or above the length tolerance it takes the new value, below
  // it (a tiny positive value included) its negation.
  static inline const std::vector<Case> kCases = {
      {1, 2.0, 3.0}, {2, 0.0, 0.0}, {3, -1.0, -3.0}, {5, 1e-12, -3.0}};

  std::unique_ptr<KyrPersistentCellInfra> infra_;
  KyrGMLivePersistentCellInformer informer_;
  KyrPersistentBody* persistent_ = nullptr;
  KyrBoneFollowerPersistentFaceStructure structure_;
  std::vector<KyrManifoldValue*> values_;
  std::vector<KyrCellManifoldGroup*> imageReferences_;
  KyrCellManifoldGroup *imageSkin_ = nullptr, *imageOffset_ = nullptr;
};

TEST_F(KyrOffsetCarriedUpdateTest, TheFollowerCarriesItsBodyAndValueIntoTheImage) {
  KyrCellManifoldGroupCarrier& carrier = Carrier();
  KyrGMLiveOffsetFollower* follower = Follower(*manager_);
  KyrOrxJournalList references(configuration_);
  KyrListPtrKyrIOrxObject olds, news;
  olds.Append(cms_[4]);
  news.Append(cms_[2]);
  news.Append(cms_[3]);
  references.Report(KyrOrxJournal::Modification, olds, news);
  follower->SetOldRefNewRefJournal(&references);
  Changed(skin_, 3.0);
  KyrCellManifoldOffsetGroupCarrierManager manager(&carrier, nullptr, &structure_);
  KyrManifoldAttribute* specification = imageOffset_->GetManifoldAttribute();

  // No image through the journal: the image offset is left alone.
  manager.UpdateAttributes();
  EXPECT_EQ(imageOffset_->GetManifoldAttribute(), specification);
  EXPECT_DOUBLE_EQ(ReferenceOf(0)->GetOffsetValue(), 2.0);

  ReportImage();
  manager.UpdateAttributes();
  EXPECT_TRUE(NoOwedMemberMet());
  KyrManifoldAttribute* renewed = imageOffset_->GetManifoldAttribute();
  ASSERT_NE(renewed, nullptr);
  EXPECT_NE(renewed, specification) << "a new specification";
  KyrOffsetManifoldSpecificationAttribute* made =
      renewed->GetAsOffsetManifoldSpecificationAttribute();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GetNumberOfSkins(), 1);
  EXPECT_TRUE(made->GetLinks().Locate(cms_[5])) << "linked to the cube, the new reference body";
  EXPECT_EQ(offset_->GetManifoldAttribute()
                ->GetAsOffsetManifoldSpecificationAttribute()
                ->GetLinks()
                .Size(),
            0)
      << "the carried offset keeps its own";
  for (size_t i = 0; i < kCases.size(); ++i) {
    SCOPED_TRACE(kCases[i].old);
    KyrOffsetReferenceManifoldAttribute* reference = ReferenceOf(i);
    ASSERT_NE(reference, nullptr);
    EXPECT_DOUBLE_EQ(reference->GetOffsetValue(), kCases[i].carried);
    EXPECT_EQ(reference->IsNullOffset(), i == 1) << "the flag stays";
    KyrListPtrKyrCellManifold refersTo;
    reference->GetReferenceCellManifolds(refersTo);
    EXPECT_EQ(refersTo, Cms({2, 3})) << "the images of 4; 0 has none and is dropped";
  }
  EXPECT_DOUBLE_EQ(
      reference_->GetManifoldAttribute()->GetAsOffsetReferenceManifoldAttribute()->GetOffsetValue(),
      2.0);
}

// Without a changed skin parameter the new value stays -1: every value is kept, while the
// references still take their images; a follower without new reference body leaves the
// specification. A follower of another operation (with a new body) counts for nothing.
TEST_F(KyrOffsetCarriedUpdateTest, WithoutNewValueOrBodyTheValuesAndSpecificationStay) {
  KyrCellManifoldGroupCarrier& carrier = Carrier();
  auto* follower = new KyrGMLiveOffsetFollower(offset_, skin_, 1, nullptr, *infra_);
  follower->SetNumOperatorIdForFollowers(manager_->GetNumFatherOperator());
  structure_.AddContextualFeatureFollower(follower);
  KyrOrxJournalList references(configuration_);
  KyrListPtrKyrIOrxObject olds, news;
  olds.Append(cms_[0]);
  news.Append(cms_[5]);
  references.Report(KyrOrxJournal::Modification, olds, news);
  follower->SetOldRefNewRefJournal(&references);
  // Another operation's follower with a new body and a changed value.
  auto* foreign = new KyrGMLiveOffsetFollower(offset_, skin_, 1, persistent_, *infra_);
  foreign->SetPersistentNewReferenceBody(persistent_);
  foreign->SetNumOperatorIdForFollowers(manager_->GetNumFatherOperator() + 1);
  structure_.AddContextualFeatureFollower(foreign);
  KyrCellManifoldOffsetGroupCarrierManager manager(&carrier, nullptr, &structure_);
  KyrManifoldAttribute* specification = imageOffset_->GetManifoldAttribute();
  ReportImage();
  manager.UpdateAttributes();
  EXPECT_EQ(imageOffset_->GetManifoldAttribute(), specification);
  for (size_t i = 0; i < kCases.size(); ++i) {
    KyrListPtrKyrCellManifold refersTo;
    ReferenceOf(i)->GetReferenceCellManifolds(refersTo);
    EXPECT_EQ(refersTo, Cms({5})) << "4 has no image and is dropped";
    EXPECT_EQ(ReferenceOf(i)->GetOffsetValue(), kCases[i].old);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}
}  // namespace

namespace {
// An image reference without attribute is invalid data: the error ends the whole update and
// reaches the caller; the references before it are already carried, those after it are not.
TEST_F(KyrOffsetCarriedUpdateTest, AnErrorOnOneReferenceEndsTheUpdate) {
  KyrCellManifoldGroupCarrier& carrier = Carrier();
  KyrGMLiveOffsetFollower* follower = Follower(*manager_);
  KyrOrxJournalList references(configuration_);
  follower->SetOldRefNewRefJournal(&references);
  Changed(skin_, 3.0);
  imageReferences_[2]->SetManifoldAttribute(nullptr);
  KyrCellManifoldOffsetGroupCarrierManager manager(&carrier, nullptr, &structure_);
  ReportImage();
  EXPECT_EQ(InputErrorOf([&] { manager.UpdateAttributes(); }), "TopOpInAllTopo_ERR_7505");
  EXPECT_EQ(ReferenceOf(0)->GetOffsetValue(), 3.0);
  EXPECT_EQ(ReferenceOf(1)->GetOffsetValue(), 0.0);
  EXPECT_EQ(ReferenceOf(3)->GetOffsetValue(), 1e-12) << "not reached";
  EXPECT_TRUE(NoOwedMemberMet());
}
}  // namespace

namespace {
// Of two followers of the carried offset, the later one's journal gives the references their
// images; a follower of the operation that follows no offset is passed over.
TEST_F(KyrOffsetCarriedUpdateTest, TheLaterFollowerOverridesAndOthersArePassedOver) {
  KyrCellManifoldGroupCarrier& carrier = Carrier();
  auto* bone = new KyrGMLiveBoneFollower(*infra_);
  bone->SetNumOperatorIdForFollowers(manager_->GetNumFatherOperator());
  structure_.AddContextualFeatureFollower(bone);
  KyrOrxJournalList toTwo(configuration_), toThree(configuration_);
  KyrListPtrKyrIOrxObject olds, two, three;
  olds.Append(cms_[4]);
  two.Append(cms_[2]);
  three.Append(cms_[3]);
  toTwo.Report(KyrOrxJournal::Modification, olds, two);
  toThree.Report(KyrOrxJournal::Modification, olds, three);
  Follower(*manager_)->SetOldRefNewRefJournal(&toTwo);
  Follower(*manager_)->SetOldRefNewRefJournal(&toThree);
  KyrCellManifoldOffsetGroupCarrierManager manager(&carrier, nullptr, &structure_);
  ReportImage();
  manager.UpdateAttributes();
  for (size_t i = 0; i < kCases.size(); ++i) {
    KyrListPtrKyrCellManifold refersTo;
    ReferenceOf(i)->GetReferenceCellManifolds(refersTo);
    EXPECT_EQ(refersTo, Cms({3}));
    EXPECT_EQ(ReferenceOf(i)->GetOffsetValue(), kCases[i].old) << "no changed skin value";
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// What a reference became for the follower of the operation: where the follower's created cells
// meet the output group, one image of the reference is the answer and a reference split in two
// takes the follower's own reference at that position; where they do not, the check without
// created cells gives the single image, and refuses a split reference.
TEST_F(KyrOffsetCarriedUpdateTest, NewReferenceCellManifold_SplitTakesTheFollowersOwn) {
  KyrCellManifoldGroupCarrier& carrier = Carrier();
  KyrGMLiveOffsetFollower* follower = Follower(*manager_);
  KyrOrxJournalList references(configuration_);
  KyrListPtrKyrIOrxObject olds, news;
  olds.Append(cms_[4]);
  news.Append(cms_[2]);
  news.Append(cms_[3]);
  references.Report(KyrOrxJournal::Modification, olds, news);
  olds.RemoveAll();
  news.RemoveAll();
  olds.Append(cms_[0]);
  news.Append(cms_[2]);
  references.Report(KyrOrxJournal::Modification, olds, news);
  follower->SetOldRefNewRefJournal(&references);
  KyrListPtrKyrCell created;
  created.Append(Face(1));
  follower->SetCMReferenceLinkedWithCreatedCells(cms_[5], created);
  KyrCellManifoldOffsetGroupCarrierManager manager(&carrier, nullptr, &structure_);
  KyrListPtrKyrCellManifoldGroup parents;  // a son of the follower's main group, the skin
  parents.Append(reference_);
  struct Row {
    const char* name;
    int reference;
    size_t output;  // the image reference group; its leaf is cell 1, 2, 3 or 5
    int expected;   // -1: refused
  };
  for (const Row& row : {Row{"split, created cells in the output", 4, 0, 5},
                         Row{"one image, created cells in the output", 0, 0, 2},
                         Row{"one image, created cells elsewhere", 0, 1, 2},
                         Row{"split, created cells elsewhere", 4, 1, -1}}) {
    SCOPED_TRACE(row.name);
    KyrCellManifold* reference = cms_[static_cast<size_t>(row.reference)];
    if (row.expected < 0) {
      EXPECT_EQ(InputErrorOf([&] {
                  manager.GetNewReferenceCellManifold(parents, reference,
                                                      imageReferences_[row.output]);
                }),
                "TopOpInAllTopo_ERR_7505");
      continue;
    }
    EXPECT_EQ(manager.GetNewReferenceCellManifold(parents, reference, imageReferences_[row.output]),
              cms_[static_cast<size_t>(row.expected)]);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// The new value of an image reference from the follower of its offset: a changed offset value
// on the skin gives its size to a current value that is not zero, with the current sign, and
// leaves a zero one; without it, the value the follower created for the output group's cells
// is taken, and a zero one sets the null flag.
struct NewValueRow {
  const char* name;
  bool changed;    // the skin's offset value changed to 3
  double created;  // else the follower created this value for the cells of face 0
  double current;
  double expected;
  bool nullFlag;
};
void PrintTo(const NewValueRow& row, std::ostream* out) { *out << row.name; }

class KyrOffsetNewValueTest : public KyrOffsetCarriedUpdateTest,
                              public ::testing::WithParamInterface<NewValueRow> {};

TEST_P(KyrOffsetNewValueTest, GetNewOffsetValue) {
  const NewValueRow& row = GetParam();
  KyrCellManifoldGroupCarrier& carrier = Carrier();
  KyrGMLiveOffsetFollower* follower = Follower(*manager_);
  if (row.changed) {
    Changed(skin_, 3.0);
  } else {
    KyrListPtrKyrCell created;
    created.Append(Face(0));
    follower->SetCMReferenceLinkedWithCreatedCells(cms_[4], created);
    follower->SetListOfCreatedOffsetValue(row.created);
  }
  KyrCellManifoldOffsetGroupCarrierManager manager(&carrier, nullptr, &structure_);
  KyrListPtrKyrCellManifoldGroup parents;
  parents.Append(reference_);
  double value = row.current;
  bool nullFlag = false;
  manager.GetNewOffsetValue(parents, reference_, value, nullFlag);
  EXPECT_EQ(value, row.expected);
  EXPECT_EQ(nullFlag, row.nullFlag);
  EXPECT_TRUE(NoOwedMemberMet());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrOffsetNewValueTest,
    ::testing::Values(NewValueRow{"ChangedCurrentZeroStays", true, 0, 0.0, 0.0, false},
                      NewValueRow{"ChangedCurrentBelowTheToleranceStays", true, 0, 1e-12, 1e-12,
                                  false},
                      NewValueRow{"ChangedCurrentPositive", true, 0, 2.0, 3.0, false},
                      NewValueRow{"ChangedCurrentNegative", true, 0, -1.0, -3.0, false},
                      NewValueRow{"CreatedZeroSetsTheNullFlag", false, 0.0, 2.5, 0.0, true},
                      NewValueRow{"CreatedValue", false, 7.0, 2.5, 7.0, false}),
    [](const ::testing::TestParamInfo<NewValueRow>& info) { return info.param.name; });
}  // namespace
