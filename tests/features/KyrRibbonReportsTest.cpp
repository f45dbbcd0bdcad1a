// The reports a ribbon creator's utilities make for the ribbons they created: each cell manifold
// of a ribbon is the image of its parents (the contexts of a joint, none for a bone at the
// newest level; the owners of a joint's contexts first; nothing again for what the journal
// already reports; the contexts of a ribbon of one side completed from the journal of persistent
// cells of the followers' infrastructure), and the free border edges of a ribbon are images of
// its faces when no input body tells where they came from.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "KyrBody.h"
#include "KyrBoneFillet.h"
#include "KyrCell.h"
#include "KyrCellManifoldsManager.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrFaceHashTable.h"
#include "KyrGMLiveContextualFeatureFollower.h"
#include "KyrGMLivePersistentCellInformer.h"
#include "KyrGMTopoUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrJointFillet.h"
#include "KyrLiveBodyOrx.h"
#include "KyrMathPoint.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalCellFollower.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPersistentBody.h"
#include "KyrPersistentCell.h"
#include "KyrPersistentCellInfra.h"
#include "KyrPersistentCellsJournal.h"
#include "KyrRawColl.h"
#include "KyrRibbonManifoldCreatorBase.h"
#include "KyrRibbonManifoldCreatorInfraContextUtilities.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopJournalSpy.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "live/KyrCellManifold.h"
#include "live/KyrDRepSeed.h"

namespace {

// A ribbon creator whose ribbons are given by the test, recording the images it is told of.
class RecordingCreator : public KyrRibbonManifoldCreatorBase {
 public:
  RecordingCreator() : KyrRibbonManifoldCreatorBase("RecordingCreator") {}
  long CreateImageManifolds() override { return 0; }
  int GetPriority() override { return 9; }
  bool IsAllowedToWorkOnCellManifoldWithoutAdvancedParentDeclarativeManifold() override {
    return false;
  }
  KyrDeclarativeManifoldAgent* Clone() override { return new RecordingCreator; }
  void GetAllSharedDeclarativeManifolds(KyrListPtrKyrDeclarativeManifold&) override {}
  long SortFacesImplementation(KyrListPtrKyrFace&, KyrListPtrKyrDRepSeed&) override { return 0; }
  long CreateRibbonManifolds(KyrListPtrKyrDeclarativeManifold& created,
                             KyrListPtrKyrDRepSeed&) override {
    created.Append(ribbons);
    return 0;
  }
  void AddCellManifoldImage(KyrListPtrKyrCellManifold& parents, KyrListPtrKyrCellManifold& images,
                            int orderType, bool) override {
    reports.push_back({parents, images, orderType});
  }

  struct Report {
    KyrListPtrKyrCellManifold parents, images;
    int number;
  };
  KyrListPtrKyrDeclarativeManifold ribbons;
  std::vector<Report> reports;
};

// A follower with nothing of its own.
class PlainFollower : public KyrGMLiveContextualFeatureFollower {
 public:
  using KyrGMLiveContextualFeatureFollower::KyrGMLiveContextualFeatureFollower;
  void GetDeclarativeManifoldsInInputBody(KyrListPtrKyrDeclarativeManifold&) const override {}
};

class KyrRibbonReportsTest : public ::testing::Test {
 protected:
  void Make(bool open) {
    if (open) {
      brep_.MakeOpenShell();
    } else {
      brep_.MakeClosedCube();
    }
    live_ = KyrLiveBodyOrx::CreateLiveBody(brep_.BodyItf(), nullptr);
    ASSERT_NE(live_, nullptr);
    KyrListPtrKyrCell faces;
    brep_.BodyItf()->GetAllCells(faces, 2);
    for (KyrCell* face : faces) {
      KyrListPtrKyrCell cells;
      cells.Append(face);
      cms_.push_back(live_->CreateCellManifold(cells));
    }
    configuration_ = new KyrSoftwareConfiguration(kKyrOrxCurrentVersionLevel);
    manager_ =
        std::make_unique<KyrCellManifoldsManager>(&factory_, configuration_, brep_.BodyItf());
    creator_.SetCellManifoldsManager(manager_.get());
    ForgetOwedMembersMet();
  }
  void TearDown() override {
    creator_.SetCellManifoldsManager(nullptr);
    manager_.reset();
    if (configuration_) configuration_->Release();
    KyrOrxnullHooks::Reset();
    EXPECT_TRUE(NoOwedMemberMet());
  }
  KyrListPtrKyrCellManifold Cms(std::initializer_list<int> indices) const {
    KyrListPtrKyrCellManifold list;
    for (int i : indices) list.Append(cms_[static_cast<size_t>(i)]);
    return list;
  }
  KyrBoneFillet* Bone(int i) {
    KyrBoneFillet* bone = live_->CreateBoneFillet();
    KyrListPtrKyrCellManifold rep = Cms({i}), contexts[2];
    bone->Init(rep, contexts, 1.0);
    return bone;
  }
  KyrJointFillet* Joint(int i, std::initializer_list<int> contexts,
                        std::initializer_list<int> sides) {
    KyrJointFillet* joint = live_->CreateJointFillet();
    KyrListPtrKyrCellManifold rep = Cms({i}), list = Cms(contexts);
    KyrRawCollint values;
    for (int side : sides) values.Append(side);
    joint->Init(rep, list, values);
    return joint;
  }
  long Run(KyrListPtrKyrGMLiveContextualFeatureFollower followers = {}) {
    KyrOrxJournalList operatorJournal(configuration_);
    KyrRibbonManifoldCreatorInfraContextUtilities utilities(&creator_, operatorJournal, followers);
    KyrListPtrKyrDeclarativeManifold out;
    return utilities.CreateImageManifolds(out);
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrLiveBody* live_ = nullptr;
  std::vector<KyrCellManifold*> cms_;
  KyrSoftwareConfiguration* configuration_ = nullptr;
  std::unique_ptr<KyrCellManifoldsManager> manager_;
  RecordingCreator creator_;
};

// The joint's contexts are its parents; the bone that owns one of them is reported first; a bone
// has no parent at the newest level.
TEST_F(KyrRibbonReportsTest, CellImages_JointContextsAfterTheirOwners) {
  Make(false);
  KyrJointFillet* joint = Joint(0, {2, 3}, {1, 2});
  Bone(2);
  KyrBoneFillet* bone = Bone(3);
  creator_.ribbons.Append(joint);
  creator_.ribbons.Append(bone);
  ASSERT_EQ(Run(), 0);
  ASSERT_EQ(creator_.reports.size(), 2u);
  EXPECT_EQ(creator_.reports[0].images, Cms({3})) << "the owner of a context first";
  EXPECT_EQ(creator_.reports[0].parents.Size(), 0);
  EXPECT_EQ(creator_.reports[1].images, Cms({0}));
  EXPECT_EQ(creator_.reports[1].parents, Cms({2, 3}));
  EXPECT_EQ(creator_.reports[1].number, 0);
}

// A cell manifold that the journal already reports otherwise than by a creation is left alone.
TEST_F(KyrRibbonReportsTest, CellImages_AlreadyReportedLeftAlone) {
  Make(false);
  KyrJointFillet* joint = Joint(0, {2}, {1});
  creator_.ribbons.Append(joint);
  KyrOrxJournalList journal(configuration_);
  KyrListPtrKyrIOrxObject before, after;
  before.Append(cms_[4]);
  after.Append(cms_[0]);
  journal.Report(KyrOrxJournal::Modification, before, after);
  creator_.SetCellManifoldJournal(&journal);
  ASSERT_EQ(Run(), 0);
  creator_.SetCellManifoldJournal(nullptr);
  EXPECT_EQ(creator_.reports.size(), 0u);
}

// A joint of one side whose cell manifold the journal of persistent cells makes from another
// face: that face's cell manifold joins its contexts.
TEST_F(KyrRibbonReportsTest, CellImages_OneSideCompletedFromThePersistentJournal) {
  Make(false);
  const KyrUnicodeString* noName = nullptr;
  auto* infra = new KyrPersistentCellInfra(factory_, configuration_, noName);
  KyrGMLivePersistentCellInformer informer;
  KyrPersistentBody* body = infra->AppendInputBody(brep_.BodyItf(), informer, true);
  ASSERT_NE(body, nullptr);
  manager_->SetLiveInfra(infra);
  const auto persistent = [&](int i) {
    KyrListPtrKyrCell cells;
    cms_[static_cast<size_t>(i)]->GetCells(cells);
    KyrListPtrKyrPersistentCell found;
    infra->GetListOfPersistentCellsInContainer(cells, found, body);
    return found.Size() == 1 ? found[1] : nullptr;
  };
  ASSERT_TRUE(persistent(0) && persistent(4));
  KyrListPtrKyrPersistentCell parents;
  parents.Append(persistent(4));
  infra->GetPersistentCellsJournal()->ReportCreation(parents, persistent(0), nullptr);
  creator_.ribbons.Append(Joint(0, {2}, {1}));
  PlainFollower follower(*infra, body);
  KyrListPtrKyrGMLiveContextualFeatureFollower followers;
  followers.Append(&follower);
  ASSERT_EQ(Run(followers), 0);
  ASSERT_EQ(creator_.reports.size(), 1u);
  EXPECT_EQ(creator_.reports[0].parents, Cms({2, 4}));
  manager_->SetLiveInfra(nullptr);
  delete infra;
}

// The open box: the four free border edges of the side faces reach the image of their face when
// no follower gives an input body; an edge without cell manifold has nothing to report.
TEST_F(KyrRibbonReportsTest, BorderImages_TheFacesWithoutInputBody) {
  Make(true);
  KyrTopJournalSpy spy(configuration_);
  KyrListPtrKyrBody inputs;
  KyrCellFollower* follower = new KyrOrxJournalCellFollower(configuration_, &factory_, inputs,
                                                            brep_.BodyItf(), nullptr, spy);
  creator_.SetCellFollower(follower);
  // The open side is x = 1: the cell manifold of the free edge of the face y = 0 there.
  auto* free = static_cast<KyrEdge*>(
      brep_.Edge(KyrMathPoint(1, 0, 0), KyrMathPoint(1, 0, 1))->GetInterface());
  KyrListPtrKyrCell edge;
  edge.Append(free);
  KyrCellManifold* top = live_->CreateCellManifold(edge);
  ASSERT_NE(top, nullptr);
  KyrFaceHashTable bounded;
  KyrGMTopoUtilities::GetBoundedCells(free, brep_.BodyItf(), bounded);
  ASSERT_EQ(bounded.Size(), 1);
  KyrCellManifold* front = live_->GetCellManifoldFromCell(bounded.Get(0));
  ASSERT_NE(front, nullptr);
  KyrBoneFillet* bone = live_->CreateBoneFillet();
  KyrListPtrKyrCellManifold rep, contexts[2];
  rep.Append(front);
  bone->Init(rep, contexts, 1.0);
  creator_.ribbons.Append(bone);
  ASSERT_EQ(Run(), 0);
  ASSERT_EQ(creator_.reports.size(), 2u) << "the face's own image, then its border edge";
  KyrListPtrKyrCellManifold one;
  one.Append(top);
  EXPECT_EQ(creator_.reports[1].images, one);
  KyrListPtrKyrCellManifold face;
  face.Append(front);
  EXPECT_EQ(creator_.reports[1].parents, face);
}

}  // namespace
