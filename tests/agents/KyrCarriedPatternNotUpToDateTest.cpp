// The not-up-to-date analysis of a pattern carried on a live cube: a pattern of two instances
// whose reference is the face x = 0 stepped by 1 along x (instance 1 on the face x = 1). The
// zone that the operation modified comes from the items of the cell-manifolds manager's
// journal.

#include <gtest/gtest.h>

#include <memory>

#include "KyrBody.h"
#include "KyrBoneFollowerPersistentFaceStructure.h"
#include "KyrCellManifoldGroupCarrier.h"
#include "KyrCellManifoldKindGroupCarrierManager.h"
#include "KyrCellManifoldPatternNavigator.h"
#include "KyrCellManifoldsManager.h"
#include "KyrDMAgentContext.h"
#include "KyrGMLiveContextualFeatureFollower.h"
#include "KyrPersistentCellInfra.h"
#include "KyrMathOBBCloud.h"
#include "KyrOrxJournalList.h"
#include "KyrPatternManifoldDefinitionAttribute.h"
#include "KyrTestLiveCubePattern.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrtfoProjectPilot.h"
#include "KyrtfoUpToDatePannier.h"

namespace {
using namespace kyr_test_groups;

// Cube faces: 0 z = 0, 1 z = 1, 2 y = 0, 3 y = 1, 4 x = 0, 5 x = 1.
class KyrCarriedPatternNotUpToDateTest : public LiveCubePattern {
 protected:
  void SetUp() override {
    LiveCubePattern::SetUp();

    KyrListPtrKyrBody inputs;
    inputs.Append(brep_.BodyItf());
    manager_ = std::make_unique<KyrCellManifoldsManager>(&factory_, configuration_, inputs,
                                                         brep_.BodyItf(), &operatorJournal_);
    carrier_ = std::make_unique<KyrCellManifoldGroupCarrier>();
    carrier_->SetCellManifoldsManager(manager_.get());
    // The carriage keeps every cell manifold: the pattern is carried onto itself.
    for (KyrCellManifold* manifold : cms_) {
      KyrListPtrKyrIOrxObject kept;
      kept.Append(manifold);
      journal_.Report(27, kept, kept);
    }
    carrier_->SetCellManifoldJournal(&journal_);
    context_ = std::make_unique<KyrDMAgentContext>(nullptr, brep_.BodyItf());
    patterns_ = std::make_unique<KyrCellManifoldPatternGroupCarrierManager>(carrier_.get(),
                                                                            context_.get(), nullptr);
  }
  void TearDown() override {
    SetTFOProjectToDefaultLevel(kImprovement);
    patterns_.reset();
    carrier_.reset();
    manager_.reset();
    LiveCubePattern::TearDown();
  }
  // An item of `type` of the manager's journal of cell manifolds.
  void Report(int type, std::initializer_list<int> firsts, std::initializer_list<int> lasts) {
    KyrListPtrKyrIOrxObject before, after;
    for (int i : firsts) before.Append(cms_.at(static_cast<size_t>(i)));
    for (int i : lasts) after.Append(cms_.at(static_cast<size_t>(i)));
    manager_->GetCellManifoldJournal()->Report(type, before, after);
  }
  KyrListPtrKyrCellManifold NotUpToDate() const {
    KyrListPtrKyrCellManifold out;
    carrier_->GetUpToDatePannier()->GetNotUpToDateCMList(out);
    return out;
  }

  static constexpr auto kImprovement = static_cast<KyrtfoProjectPilot::ProjectName>(69);
  KyrOrxJournalList operatorJournal_;
  KyrOrxJournalList journal_;
  std::unique_ptr<KyrCellManifoldsManager> manager_;
  std::unique_ptr<KyrCellManifoldGroupCarrier> carrier_;
  std::unique_ptr<KyrDMAgentContext> context_;
  std::unique_ptr<KyrCellManifoldPatternGroupCarrierManager> patterns_;
};

// The zone gathers the cells of the supports that appeared or vanished; the pattern's own
// deletions and a modification onto the same support give none.
TEST_F(KyrCarriedPatternNotUpToDateTest, ModifiedZone_SupportsOnOneSideOnly) {
  KyrCellManifoldPatternNavigator navigator(KyrTopData(configuration_), live_, pattern_);
  Report(21, {}, {0});      // a created face: one box
  Report(26, {4, 1}, {});   // a deletion that touches the pattern: nothing
  Report(23, {2}, {2});     // the same support on both sides: nothing
  Report(23, {3}, {1});     // another support: both faces
  Report(24, {2}, {3});     // a subdivision: nothing
  KyrMathOBBCloud zone;
  patterns_->ComputeModifiedZone(&navigator, zone);
  EXPECT_EQ(zone.GetNbChildren(), 3);
  EXPECT_TRUE(NoOwedMemberMet());
}

// Same representation: an instance whose boxes do not meet the zone stays up to date; one
// whose boxes meet it is not up to date (improvement off), or is asked the clash test (on).
// Treated cell manifolds are skipped at the improvement levels.
TEST_F(KyrCarriedPatternNotUpToDateTest, SameRepresentation_TheBoxesThenTheClash) {
  Report(21, {}, {5});  // far from instance 0 (x = 0), on instance 1
  EXPECT_EQ(patterns_->ComputeNotUpToDateCMs(held0_, held0_), 0);
  EXPECT_EQ(NotUpToDate().Size(), 0);
  EXPECT_TRUE(carrier_->GetUpToDatePannier()->IsAlreadyTreatedCM(cms_[4]));
  EXPECT_TRUE(NoOwedMemberMet());

  Report(21, {}, {0});  // the bottom face meets instance 0
  EXPECT_EQ(patterns_->ComputeNotUpToDateCMs(held0_, held0_), 0) << "treated: skipped";
  EXPECT_TRUE(NoOwedMemberMet());
  // The clash test of instance 1: the manager has no live infrastructure, so the test cannot be
  // made and the instance counts as clashing.
  EXPECT_EQ(patterns_->ComputeNotUpToDateCMs(held1_, held1_), 0);
  EXPECT_TRUE(NoOwedMemberMet());
  KyrListPtrKyrCellManifold marked = NotUpToDate();
  ASSERT_EQ(marked.Size(), 1);
  EXPECT_EQ(marked[1], cms_[5]);

  SetTFOProjectLevel(kImprovement, 0);
  EXPECT_EQ(patterns_->ComputeNotUpToDateCMs(held0_, held0_), 0);
  marked = NotUpToDate();
  ASSERT_EQ(marked.Size(), 2);
  EXPECT_EQ(marked[2], cms_[4]);
  EXPECT_TRUE(NoOwedMemberMet());
}

// A different representation: without followers nothing of the input group is up to date.
TEST_F(KyrCarriedPatternNotUpToDateTest, DifferentRepresentation_NothingRebuiltWithoutFollowers) {
  KyrCellManifoldGroup* other = Group({2});
  EXPECT_EQ(patterns_->ComputeNotUpToDateCMs(held0_, other), 0);
  const KyrListPtrKyrCellManifold marked = NotUpToDate();
  ASSERT_GE(marked.Size(), 1);
  EXPECT_EQ(marked[1], cms_[4]);
  KyrListPtrKyrCellManifold upToDate, collisions;
  carrier_->GetUpToDatePannier()->GetUpToDateCMList(upToDate);
  carrier_->GetUpToDatePannier()->GetCollisionCMList(collisions);
  EXPECT_EQ(upToDate.Size(), 0);
  EXPECT_EQ(collisions.Size(), 0) << "the instances share no edge";
  EXPECT_TRUE(NoOwedMemberMet());
}

// An instance switched off automatically whose boxes meet the zone makes the whole pattern not
// up to date; one far from the zone does not.
TEST_F(KyrCarriedPatternNotUpToDateTest, DeactivatedInstances_ThePatternWhenTheZoneMeetsThem) {
  spec_->AddInactivatedInstance(1);
  Report(21, {}, {4});  // on instance 0 only
  EXPECT_EQ(patterns_->ComputeNotUpToDateCMs(pattern_, pattern_), 0);
  EXPECT_EQ(NotUpToDate().Size(), 0);
  Report(21, {}, {5});  // on the switched-off instance
  EXPECT_EQ(patterns_->ComputeNotUpToDateCMs(pattern_, pattern_), 0);
  EXPECT_EQ(NotUpToDate().Size(), 2);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrCarriedPatternNotUpToDateTest, NullGroups_NothingAndWithoutCarrierRefused) {
  EXPECT_EQ(patterns_->ComputeNotUpToDateCMs(nullptr, held0_), 0);
  EXPECT_EQ(patterns_->ComputeNotUpToDateCMs(held0_, nullptr), 0);
  EXPECT_EQ(NotUpToDate().Size(), 0);
  KyrCellManifoldPatternGroupCarrierManager alone(nullptr, context_.get(), nullptr);
  EXPECT_EQ(InputErrorOf([&] { alone.ComputeNotUpToDateCMs(held0_, held0_); }),
            "TopOpInAllTopo_ERR_7505");
}

// Same representation, the zone meeting instance 1: a fillet redo marks nothing, another run
// marks the instance.
TEST_F(KyrCarriedPatternNotUpToDateTest, SameRepresentation_AFilletRedoMarksNothing) {
  Report(21, {}, {1});  // the top face meets both instances
  SetTFOProjectLevel(kImprovement, 0);
  struct Row {
    const char* name;
    bool redo;
    int marked;
  };
  for (const Row& row : {Row{"fillet redo", true, 0}, Row{"another run", false, 1}}) {
    SCOPED_TRACE(row.name);
    context_->SetIsCalledByRedoFillet(row.redo);
    EXPECT_EQ(patterns_->ComputeNotUpToDateCMs(held1_, held1_), 0);
    EXPECT_EQ(NotUpToDate().Size(), row.marked);
  }
  context_->SetIsCalledByRedoFillet(false);
  EXPECT_TRUE(NoOwedMemberMet());
}

// A contextual follower of no particular kind.
class KyrPlainFollower : public KyrGMLiveContextualFeatureFollower {
 public:
  using KyrGMLiveContextualFeatureFollower::KyrGMLiveContextualFeatureFollower;
  void GetDeclarativeManifoldsInInputBody(KyrListPtrKyrDeclarativeManifold&) const override {}
};

// A different representation with followers of the operation: a sorted list led by a follower
// that is no pattern follower fails the call, and nothing is marked.
TEST_F(KyrCarriedPatternNotUpToDateTest, DifferentRepresentation_AFirstFollowerOfAnotherKindFails) {
  const KyrUnicodeString* noName = nullptr;
  KyrPersistentCellInfra infra(factory_, configuration_, noName);
  KyrBoneFollowerPersistentFaceStructure structure;
  auto* other = new KyrPlainFollower(infra, nullptr);
  other->SetNumOperatorIdForFollowers(manager_->GetNumFatherOperator());
  structure.AddContextualFeatureFollower(other);
  KyrCellManifoldPatternGroupCarrierManager withFollowers(carrier_.get(), context_.get(),
                                                          &structure);
  KyrCellManifoldGroup* image = Group({2});
  EXPECT_EQ(withFollowers.ComputeNotUpToDateCMs(held0_, image), static_cast<long>(0x80004005));
  EXPECT_EQ(NotUpToDate().Size(), 0);
  structure.DeleteBoneFollowers();
  EXPECT_TRUE(NoOwedMemberMet());
}
}  // namespace
