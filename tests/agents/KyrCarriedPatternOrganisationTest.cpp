// The organisation of the images of a pattern carried on a live cube by the pattern followers
// of a live operation: a pattern of two instances whose reference is the face x = 0 (instance 1
// on the face x = 1), followers of instance 0 held by the manager's persistent-face structure.

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <set>
#include <vector>

#include "KyrBoneFillet.h"
#include "KyrBoneFollowerPersistentFaceStructure.h"
#include "KyrCellManifoldGroupCarrier.h"
#include "KyrCellManifoldKindGroupCarrierManager.h"
#include "KyrCellManifoldsManager.h"
#include "KyrDMAgentContext.h"
#include "KyrDRepNavigator.h"
#include "KyrDatumManifold.h"
#include "KyrDeclarativeOperatorsBridge.h"
#include "KyrGMLiveContextualFeatureFollower.h"
#include "KyrGMLivePatternFollower.h"
#include "KyrOrxJournalList.h"
#include "KyrPatternManifoldAttribute.h"
#include "KyrPatternManifoldDefinitionAttribute.h"
#include "KyrPersistentCellInfra.h"
#include "KyrTestLiveCubePattern.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"

namespace {
using namespace kyr_test_groups;

// A contextual follower of no particular kind.
class KyrOtherFollower : public KyrGMLiveContextualFeatureFollower {
 public:
  using KyrGMLiveContextualFeatureFollower::KyrGMLiveContextualFeatureFollower;
  void GetDeclarativeManifoldsInInputBody(KyrListPtrKyrDeclarativeManifold&) const override {}
};

using ManifoldSets = std::vector<std::set<KyrCellManifold*>>;

// Cube faces: 4 x = 0, 5 x = 1.
class KyrCarriedPatternOrganisationTest : public LiveCubePattern {
 protected:
  void SetUp() override {
    LiveCubePattern::SetUp();

    KyrListPtrKyrBody inputs;
    inputs.Append(brep_.BodyItf());
    manager_ = std::make_unique<KyrCellManifoldsManager>(&factory_, configuration_, inputs,
                                                         brep_.BodyItf(), &operatorJournal_);
    carrier_ = std::make_unique<KyrCellManifoldGroupCarrier>();
    carrier_->SetCellManifoldsManager(manager_.get());
    context_ = std::make_unique<KyrDMAgentContext>(nullptr, brep_.BodyItf());
    const KyrUnicodeString* noName = nullptr;
    infra_ = std::make_unique<KyrPersistentCellInfra>(factory_, configuration_, noName);
    structure_ = std::make_unique<KyrBoneFollowerPersistentFaceStructure>();
    patterns_ = std::make_unique<KyrCellManifoldPatternGroupCarrierManager>(
        carrier_.get(), context_.get(), structure_.get());
    ForgetOwedMembersMet();
  }
  void TearDown() override {
    patterns_.reset();
    structure_.reset();
    infra_.reset();
    carrier_.reset();
    manager_.reset();
    LiveCubePattern::TearDown();
  }
  // A follower of instance 0 of the live operation, held by the structure; its edit created
  // the faces `created` for the reference.
  KyrGMLivePatternFollower* Follower(std::initializer_list<int> created, short instance = 0) {
    auto* follower =
        new KyrGMLivePatternFollower(pattern_, instance0_, instance, nullptr, *infra_, 0);
    follower->SetNumOperatorIdForFollowers(manager_->GetNumFatherOperator());
    KyrListPtrKyrCell cells;
    for (int face : created) cells.Append(Face(face));
    if (cells.Size() > 0) follower->SetCMReferenceLinkedWithCreatedCells(cms_[4], cells);
    structure_->AddContextualFeatureFollower(follower);
    return follower;
  }
  static KyrListPtrKyrCellManifoldGroup Groups(std::initializer_list<KyrCellManifoldGroup*> in) {
    KyrListPtrKyrCellManifoldGroup out;
    for (KyrCellManifoldGroup* group : in) out.Append(group);
    return out;
  }
  // The entries of `organised` as sets (the entries are deleted).
  static ManifoldSets Take(KyrListPtrListPOfKyrCellManifold& organised) {
    ManifoldSets out;
    for (KyrListPtrKyrCellManifold* entry : organised) {
      std::set<KyrCellManifold*> one;
      for (KyrCellManifold* manifold : *entry) one.insert(manifold);
      out.push_back(one);
      delete entry;
    }
    organised.RemoveAll();
    return out;
  }
  ManifoldSets Organise(const KyrListPtrKyrCellManifoldGroup& parents) {
    KyrListPtrKyrCellManifold images;
    images.Append(cms_[4]);
    images.Append(cms_[5]);
    return Organise(parents, images);
  }
  ManifoldSets Organise(const KyrListPtrKyrCellManifoldGroup& parents,
                        const KyrListPtrKyrCellManifold& images) {
    KyrListPtrListPOfKyrCellManifold organised;
    patterns_->OrganizeImageByGroup(parents, images, organised);
    return Take(organised);
  }

  KyrOrxJournalList operatorJournal_;
  std::unique_ptr<KyrCellManifoldsManager> manager_;
  std::unique_ptr<KyrCellManifoldGroupCarrier> carrier_;
  std::unique_ptr<KyrDMAgentContext> context_;
  std::unique_ptr<KyrPersistentCellInfra> infra_;
  std::unique_ptr<KyrBoneFollowerPersistentFaceStructure> structure_;
  std::unique_ptr<KyrCellManifoldPatternGroupCarrierManager> patterns_;
};

// Image cell manifolds go by group only under a reference group that followers of the edit
// hold: nothing without parents, under a group that is no reference group, or without follower.
TEST_F(KyrCarriedPatternOrganisationTest, Images_NothingWithoutAFollowedReferenceGroup) {
  EXPECT_TRUE(Organise(Groups({})).empty());
  EXPECT_TRUE(Organise(Groups({instance0_})).empty()) << "an instance group is no reference";
  EXPECT_TRUE(Organise(Groups({held0_})).empty()) << "no follower yet";
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_THROW(Organise(Groups({nullptr})), KyrTopOpInError);
}

// One follower and one new reference: every image in one entry. Several followers: each takes
// the images on the cells it created. Two new references that the follower cannot place on its
// new reference body: the images that no reference covered end in one extra entry.
TEST_F(KyrCarriedPatternOrganisationTest, Images_SplitByFollowerAndNewReference) {
  KyrGMLivePatternFollower* first = Follower({4});
  EXPECT_EQ(Organise(Groups({held0_})), (ManifoldSets{{cms_[4], cms_[5]}}));

  Follower({5});
  EXPECT_EQ(Organise(Groups({held0_})), (ManifoldSets{{cms_[4]}, {cms_[5]}}));
  EXPECT_TRUE(NoOwedMemberMet());

  structure_->DeleteBoneFollowers();
  first = Follower({});
  KyrOrxJournalList journal;
  KyrListPtrKyrIOrxObject before, after;
  before.Append(cms_[4]);
  after.Append(cms_[0]);
  after.Append(cms_[1]);
  journal.Report(24, before, after);
  first->SetOldRefNewRefJournal(&journal);
  EXPECT_EQ(Organise(Groups({held0_})), (ManifoldSets{{cms_[4], cms_[5]}}));
  EXPECT_TRUE(NoOwedMemberMet());
  // The images are matched one by one against each new reference: a null one is refused there,
  // where a single new reference takes the list whole.
  KyrListPtrKyrCellManifold withNull;
  withNull.Append(cms_[4]);
  withNull.Append(static_cast<KyrCellManifold*>(nullptr));
  EXPECT_EQ(InputErrorOf([&] { Organise(Groups({held0_}), withNull); }), "TopOpInAllTopo_ERR_7505");
  structure_->DeleteBoneFollowers();
  Follower({});
  EXPECT_EQ(Organise(Groups({held0_}), withNull).size(), 1u);
}

// Son image groups: all in one entry without followers and when the output group's sub-groups
// mix instances and references; with followers to sort by, the cells they created are read in
// the output persistent body, which a manager not based on persistent cells lacks.
TEST_F(KyrCarriedPatternOrganisationTest, SonImages_OneEntryUnlessFollowersSortThem) {
  const KyrListPtrKyrCellManifoldGroup sons = Groups({instance0_, instance1_});
  KyrListPtrListPOfKyrCellManifoldGroup organised;
  patterns_->OrganizeSonImageByGroup(Groups({}), sons, organised);
  EXPECT_EQ(organised.Size(), 0);
  patterns_->OrganizeSonImageByGroup(Groups({pattern_}), sons, organised);
  ASSERT_EQ(organised.Size(), 1);
  EXPECT_EQ(organised[1]->Size(), 2);

  Follower({4});
  // A group of another layer whose sub-groups are a reference group and an instance group.
  KyrListPtrKyrCellManifold none;
  KyrListPtrKyrCellManifoldGroup both = Groups({held1_, instance0_});
  KyrCellManifoldGroup* mixed = live_->CreateCellManifoldGroup(
      none, both, KyrCellManifoldGroupLayerCatalog::GetCellManifoldOffsetLayer());
  ASSERT_NE(mixed, nullptr);
  patterns_->OrganizeSonImageByGroup(Groups({mixed}), sons, organised);
  ASSERT_EQ(organised.Size(), 2);
  EXPECT_EQ(organised[2]->Size(), 2);
  for (KyrListPtrKyrCellManifoldGroup* entry : organised) delete entry;
  organised.RemoveAll();
  EXPECT_TRUE(NoOwedMemberMet());

  EXPECT_EQ(InputErrorOf(
                [&] { patterns_->OrganizeSonImageByGroup(Groups({pattern_}), sons, organised); }),
            "TopOpInAllTopo_ERR_7505");
  EXPECT_TRUE(NoOwedMemberMet());
  for (KyrListPtrKyrCellManifoldGroup* entry : organised) delete entry;
}

// The new specification attribute is always null, once the structure, the manager and only
// pattern followers are there.
TEST_F(KyrCarriedPatternOrganisationTest, NewSpecification_NullOnceOnlyPatternFollowers) {
  EXPECT_EQ(patterns_->ComputeNewSpecificationAttribute(pattern_, pattern_, manager_.get()),
            nullptr);
  Follower({4});
  EXPECT_EQ(patterns_->ComputeNewSpecificationAttribute(pattern_, pattern_, manager_.get()),
            nullptr);
  EXPECT_TRUE(NoOwedMemberMet());

  EXPECT_EQ(InputErrorOf(
                [&] { patterns_->ComputeNewSpecificationAttribute(pattern_, pattern_, nullptr); }),
            "TopOpInAllTopo_ERR_7505");
  auto* other = new KyrOtherFollower(*infra_, nullptr);
  other->SetNumOperatorIdForFollowers(manager_->GetNumFatherOperator());
  structure_->AddContextualFeatureFollower(other);
  EXPECT_EQ(InputErrorOf([&] {
              patterns_->ComputeNewSpecificationAttribute(pattern_, pattern_, manager_.get());
            }),
            "TopOpInAllTopo_ERR_7505");
  KyrCellManifoldPatternGroupCarrierManager bare(carrier_.get(), context_.get(), nullptr);
  EXPECT_EQ(InputErrorOf(
                [&] { bare.ComputeNewSpecificationAttribute(pattern_, pattern_, manager_.get()); }),
            "TopOpInAllTopo_ERR_7505");
  EXPECT_TRUE(NoOwedMemberMet());
}

// The specific attribute is always null; on the way, a follower of an instance that the image
// groups lack adds its instance group to them, and the follower of an instance group's instance
// gives the pattern its explicit type.
TEST_F(KyrCarriedPatternOrganisationTest, SpecificAttribute_NewInstancesAndCompletedReferences) {
  KyrListPtrOf<KyrDRepNavigator> navigators;
  KyrDRepNavigator drep(KyrTopData(), live_);
  navigators.Append(&drep);
  KyrListPtrKyrCellManifoldGroup images = Groups({instance0_, instance1_});
  KyrCellManifoldPatternGroupCarrierManager bare(carrier_.get(), context_.get(), nullptr);
  EXPECT_EQ(bare.ComputeSpecificAttribute(Groups({pattern_}), images, navigators), nullptr);
  EXPECT_EQ(images.Size(), 2) << "no structure, no follower";

  Follower({0}, 0)->SetExplicitType(6);
  Follower({2}, 2);
  EXPECT_EQ(patterns_->ComputeSpecificAttribute(Groups({nullptr, pattern_}), images, navigators),
            nullptr);
  ASSERT_EQ(images.Size(), 3) << "instances 0 and 1 are there; instance 2 is made";
  auto* made = dynamic_cast<KyrPatternManifoldAttribute*>(images[3]->GetManifoldAttribute());
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GetInstanceNumber(), 2);
  KyrListPtrKyrCellManifold held;
  images[3]->CollectAllCellManifolds(held);
  ASSERT_EQ(held.Size(), 1);
  EXPECT_EQ(held[1], cms_[2]);

  auto* spec = pattern_->GetManifoldAttribute()->GetAsPatternManifoldSpecificationAttribute();
  ASSERT_NE(spec, nullptr);
  int type = 0;
  spec->GetExplicitType(type);
  EXPECT_NE(type, 6);
  EXPECT_EQ(patterns_->ComputeSpecificAttribute(Groups({instance0_}), images, navigators), nullptr);
  spec->GetExplicitType(type);
  EXPECT_EQ(type, 6) << "the follower of instance 0 found through the pattern's navigator";
  EXPECT_EQ(images.Size(), 3) << "the pattern is not edited: no reference group to complete";
  EXPECT_TRUE(NoOwedMemberMet());
}

// Without a bridge of declarative operators, the actions after the groups were made leave the
// pattern as it was: a declarative manifold inside instance 0 is not added to it.
TEST_F(KyrCarriedPatternOrganisationTest, AfterGroupCreation_NothingChangesWithoutBridge) {
  KyrListPtrKyrCellManifold representation;
  representation.Append(cms_[4]);
  live_->CreateDatumManifold()->Init(representation);
  ASSERT_EQ(context_->GetDeclarativeOperatorsBridge(), nullptr);
  const auto contents = [&] {
    std::vector<int> sizes;
    for (KyrCellManifoldGroup* group : {held0_, held1_, instance0_, instance1_, pattern_}) {
      KyrListPtrKyrCellManifold all;
      group->CollectAllCellManifolds(all);
      KyrListPtrKyrCellManifoldGroup sons;
      group->GetSons(sons);
      sizes.push_back(all.Size());
      sizes.push_back(sons.Size());
    }
    KyrListPtrKyrCellManifoldGroup groups;
    live_->GetCellManifoldGroups(Pattern(), groups);
    sizes.push_back(groups.Size());
    return sizes;
  };
  const std::vector<int> before = contents();
  KyrOrxJournalList journal;
  patterns_->AfterGroupCreationActions(&journal);
  EXPECT_EQ(contents(), before);
  EXPECT_TRUE(NoOwedMemberMet());
}

// A bridge that records what it is asked to add to an instance, and answers `answer`.
class KyrRecordingInstanceBridge : public KyrDeclarativeOperatorsBridge {
 public:
  long RemoveReferenceFaces(KyrBody*, const KyrListPtrKyrFace&, KyrBody*&,
                            KyrOrxJournalList*) override {
    return 0x80004005L;
  }
  long RemoveReferenceFacesAlternate(KyrBody*, const KyrListPtrKyrFace&, KyrBody*&,
                                     KyrOrxJournalList*) override {
    return 0x80004005L;
  }
  long AddToPatternInstance(KyrBody* body, KyrCellManifoldGroup* instance,
                            const KyrListPtrKyrCellManifold& manifolds,
                            KyrOrxJournalList*) override {
    bodies.push_back(body);
    instances.push_back(instance);
    added.push_back(std::vector<KyrCellManifold*>(manifolds.begin(), manifolds.end()));
    return answer;
  }
  long AppendNewInstanceGroups(KyrBody*, const KyrListPtrKyrCellManifoldGroup&,
                               const KyrListPtrKyrCellManifoldGroup&,
                               KyrListPtrKyrCellManifoldGroup&) override {
    return 0x80004005L;
  }
  long answer = 0;
  std::vector<KyrBody*> bodies;
  std::vector<KyrCellManifoldGroup*> instances;
  std::vector<std::vector<KyrCellManifold*>> added;
};

// A bone fillet on the cube's faces `own` resting on `side0` and `side1`, made after the
// pattern: the bridge adds its faces to the instance that holds all its contexts.
struct InstanceAdditionRow {
  const char* name;
  std::vector<int> own, side0, side1;
  int instance;  // the instance the bridge is asked to take the fillet into, -1 for none
};
void PrintTo(const InstanceAdditionRow& row, std::ostream* out) { *out << row.name; }

class KyrCarriedPatternInstanceAdditionTest
    : public KyrCarriedPatternOrganisationTest,
      public ::testing::WithParamInterface<InstanceAdditionRow> {
 protected:
  KyrListPtrKyrCellManifold Manifolds(const std::vector<int>& faces) {
    KyrListPtrKyrCellManifold list;
    for (int face : faces) list.Append(cms_[static_cast<size_t>(face)]);
    return list;
  }
  void MakeFillet(const InstanceAdditionRow& row) {
    KyrBoneFillet* bone = live_->CreateBoneFillet();
    ASSERT_NE(bone, nullptr);
    KyrListPtrKyrCellManifold own = Manifolds(row.own);
    KyrListPtrKyrCellManifold contexts[2] = {Manifolds(row.side0), Manifolds(row.side1)};
    bone->Init(own, contexts, 1.0);
    // A declarative manifold that is no contextual one is passed over.
    KyrListPtrKyrCellManifold representation = Manifolds({2});
    live_->CreateDatumManifold()->Init(representation);
  }
};

// The fillet qualifies when every context lies in one instance of the pattern and its own
// faces are in no pattern group: the bridge is asked once with the output body, that instance
// and the fillet's cell manifolds. Contexts in two instances, a context outside the pattern, no
// context at all, or own faces already in the pattern: the bridge is not asked.
TEST_P(KyrCarriedPatternInstanceAdditionTest, AfterGroupCreation_TheBridgeTakesTheFillet) {
  const InstanceAdditionRow& row = GetParam();
  ASSERT_NO_FATAL_FAILURE(MakeFillet(row));
  KyrRecordingInstanceBridge bridge;
  context_->SetDeclarativeOperatorsBridge(&bridge);
  KyrOrxJournalList journal;
  patterns_->AfterGroupCreationActions(&journal);
  context_->SetDeclarativeOperatorsBridge(nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
  if (row.instance < 0) {
    EXPECT_TRUE(bridge.instances.empty());
    return;
  }
  ASSERT_EQ(bridge.instances.size(), 1u);
  EXPECT_EQ(bridge.bodies[0], brep_.BodyItf());
  EXPECT_EQ(bridge.instances[0], row.instance == 0 ? instance0_ : instance1_);
  std::vector<KyrCellManifold*> expected;
  for (int face : row.own) expected.push_back(cms_[static_cast<size_t>(face)]);
  EXPECT_EQ(bridge.added[0], expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrCarriedPatternInstanceAdditionTest,
    ::testing::Values(InstanceAdditionRow{"ContextsInInstance1", {0}, {5}, {}, 1},
                      InstanceAdditionRow{"ContextsInInstance0", {0, 1}, {4}, {4}, 0},
                      InstanceAdditionRow{"ContextsInTwoInstances", {0}, {4}, {5}, -1},
                      InstanceAdditionRow{"AContextOutsideThePattern", {0}, {5}, {3}, -1},
                      InstanceAdditionRow{"NoContext", {0}, {}, {}, -1},
                      InstanceAdditionRow{"OwnFacesInThePattern", {4}, {5}, {}, -1}),
    [](const ::testing::TestParamInfo<InstanceAdditionRow>& info) { return info.param.name; });

// A bridge that cannot take the fillet into its instance is an internal data error.
TEST_F(KyrCarriedPatternOrganisationTest, AfterGroupCreation_ABridgeThatRefusesIsAnError) {
  KyrBoneFillet* bone = live_->CreateBoneFillet();
  ASSERT_NE(bone, nullptr);
  KyrListPtrKyrCellManifold own, contexts[2];
  own.Append(cms_[0]);
  contexts[0].Append(cms_[5]);
  bone->Init(own, contexts, 1.0);
  KyrRecordingInstanceBridge bridge;
  bridge.answer = 0x80004005L;
  context_->SetDeclarativeOperatorsBridge(&bridge);
  KyrOrxJournalList journal;
  EXPECT_EQ(RunStopOf([&] { patterns_->AfterGroupCreationActions(&journal); }),
            "TopOpInAllTopo_ERR_7505");
  context_->SetDeclarativeOperatorsBridge(nullptr);
  EXPECT_EQ(bridge.instances.size(), 1u);
}
}  // namespace
