// The reports a ribbon creator's utilities make for the ribbons they created: each cell manifold
// of a ribbon is the image of its parents (the contexts of a joint, none for a bone at the
// newest level; the owners of a joint's contexts first; nothing again for what the journal
// already reports; the contexts of a ribbon of one side completed from the journal of persistent
// cells of the followers' infrastructure), and the free border edges of a ribbon are images of
// its faces when no input body tells where they came from.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "KyrBody.h"
#include "KyrBoneFillet.h"
#include "KyrCell.h"
#include "KyrCellManifoldsManager.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrFaceHashTable.h"
#include "KyrFilletManifoldCreatorInfraContext.h"
#include "KyrGMLiveBoneFollower.h"
#include "KyrGMLiveContextualFeatureFollower.h"
#include "KyrGMLivePersistentCellInformer.h"
#include "KyrGMTopoUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrJointFillet.h"
#include "KyrLiveBodyOrx.h"
#include "KyrMathPoint.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalCellFollower.h"
#include "KyrOrxJournalItem.h"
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

// A cell follower that gives each cell of the output the parent cells it is told of, all in
// one body.
class GivenParentsFollower : public KyrCellFollower {
 public:
  GivenParentsFollower(KyrSoftwareConfiguration* configuration, KyrGeoFactory* factory,
                       KyrBody* body)
      : KyrCellFollower(configuration, factory, KyrListPtrKyrBody(), body), body_(body) {}
  void GetImageCells(const KyrListPtrKyrCell&, KyrListPtrKyrCell&) override {}
  void GetImageCellsByCreation(const KyrListPtrKyrCell&, KyrListPtrKyrCell&) override {}
  void GetParentCells(KyrCell* cell, KyrListPtrKyrCell& parents, KyrListPtrKyrBody& bodies,
                      unsigned char& hasInfo, int& info) override {
    hasInfo = 0;
    info = 0;
    for (const auto& pair : parents_)
      if (pair.first == cell) {
        parents.Append(pair.second);
        bodies.Append(body_);
      }
  }
  void GetRelatedInputCells(KyrCell*, KyrBody*, KyrListPtrKyrCell&) override {}
  void GetCellsRepresentationsInOutputBody(const KyrListPtrKyrCell&, KyrListPtrKyrCell&) override {}
  void GetCreatedCells(KyrListPtrKyrCell&) override {}
  void GetSharedAndModifiedCells(KyrListPtrKyrCell&) override {}
  KyrCellFollower* Clone() override { return new GivenParentsFollower(*this); }
  int GetCuttingCellsFromSubDivJournalItem(KyrListPtrKyrEdge&, KyrListPtrKyrVertex&) override {
    return 0;
  }

  std::vector<std::pair<KyrCell*, KyrCell*>> parents_;

 private:
  KyrBody* body_;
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
    for (int i : indices) list.Append(cms_.at(static_cast<size_t>(i)));
    return list;
  }
  // A bone fillet of radius 1 on the cell manifold `i`, with the cell manifold `context` on its
  // side 0 when one is given.
  KyrBoneFillet* Bone(int i, int context = -1) {
    KyrBoneFillet* bone = live_->CreateBoneFillet();
    KyrListPtrKyrCellManifold rep = Cms({i}), contexts[2];
    if (context >= 0) contexts[0] = Cms({context});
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

// Below the level of fewer modifications a new bone that matches one original bone of the bone
// followers (the bone fillet a face of the follower's bone came from) is reported as a
// modification of that bone: the journal's earlier reports of its cell manifold are
// deactivated, unless the creator made that cell manifold. Of several original bones, those of
// the followers that fillet the new bone's faces are kept.
class KyrRibbonFollowerMatchingTest : public KyrRibbonReportsTest {
 protected:
  void SetUp() override {
    Make(false);
    const int older = std::min(KyrOrxVersionLevel_GMTessform_LessModification,
                               KyrOrxVersionLevel_GMTessform_FollowerCells) -
                      1;
    configuration_->SetOrxLevel("LessModificationInJournal", older);
    configuration_->SetOrxLevel("DoNotCallGetParentCellsWithWrongInputs", older);
    const KyrUnicodeString* noName = nullptr;
    infra_ = new KyrPersistentCellInfra(factory_, configuration_, noName);
    KyrGMLivePersistentCellInformer informer;
    body_ = infra_->AppendInputBody(brep_.BodyItf(), informer, true);
    ASSERT_NE(body_, nullptr);
    manager_->SetLiveInfra(infra_);
    cellFollower_ = new GivenParentsFollower(configuration_, &factory_, brep_.BodyItf());
    KyrCellFollower* given = cellFollower_;
    creator_.SetCellFollower(given);
    creator_.SetCellManifoldJournal(&journal_);
  }
  void TearDown() override {
    creator_.SetCellManifoldJournal(nullptr);
    if (manager_) manager_->SetLiveInfra(nullptr);
    KyrRibbonReportsTest::TearDown();
    for (KyrGMLiveBoneFollower* follower : followers_) delete follower;
    delete infra_;
  }
  KyrCell* FaceOf(int i) const {
    KyrListPtrKyrCell cells;
    cms_[static_cast<size_t>(i)]->GetCells(cells);
    return cells[1];
  }
  // A bone follower of `bone` whose faces come from the cells of `original` and which fillets
  // the faces of the cell manifolds `filleted`.
  void Follow(KyrBoneFillet* bone, int original, std::initializer_list<int> filleted) {
    KyrListPtrKyrCell cells;
    bone->GetCellManifolds(boneCells_);
    for (KyrCellManifold* manifold : boneCells_) manifold->GetCells(cells);
    for (KyrCell* cell : cells) cellFollower_->parents_.push_back({cell, FaceOf(original)});
    KyrListPtrKyrPersistentEdge none;
    auto* follower = new KyrGMLiveBoneFollower(bone, body_, *infra_, none, body_);
    for (int i : filleted) {
      KyrListPtrKyrCell face;
      face.Append(FaceOf(i));
      KyrListPtrKyrPersistentCell found;
      infra_->GetListOfPersistentCellsInContainer(face, found, body_);
      ASSERT_EQ(found.Size(), 1);
      follower->AppendFilletedPFaces(dynamic_cast<KyrPersistentFace*>(found[1]));
    }
    followers_.push_back(follower);
  }
  long RunFollowers() {
    KyrListPtrKyrGMLiveContextualFeatureFollower followers;
    for (KyrGMLiveBoneFollower* follower : followers_) followers.Append(follower);
    return Run(followers);
  }
  // The active journal items whose last objects hold `manifold`.
  std::vector<KyrOrxJournalItem*> ReportsOf(KyrCellManifold* manifold) {
    std::vector<KyrOrxJournalItem*> items, kept;
    journal_.SearchReportsAbout(manifold, &items);
    for (KyrOrxJournalItem* item : items)
      if (item->HasLast(manifold)) kept.push_back(item);
    return kept;
  }
  void ReportCreationOf(int i) {
    KyrListPtrKyrIOrxObject none, made;
    made.Append(cms_.at(static_cast<size_t>(i)));
    journal_.Report(KyrOrxJournal::Creation, none, made);
  }

  KyrPersistentCellInfra* infra_ = nullptr;
  KyrPersistentBody* body_ = nullptr;
  GivenParentsFollower* cellFollower_ = nullptr;
  KyrOrxJournalList journal_{nullptr};
  std::vector<KyrGMLiveBoneFollower*> followers_;
  KyrListPtrKyrCellManifold boneCells_;
};

TEST_F(KyrRibbonFollowerMatchingTest, OneOriginalBoneMakesAModificationReport) {
  KyrBoneFillet* original = Bone(1, 2);
  KyrBoneFillet* newer = Bone(0, 3);
  Follow(original, 1, {});
  creator_.ribbons.Append(newer);
  ReportCreationOf(0);
  ASSERT_EQ(RunFollowers(), 0);
  EXPECT_EQ(creator_.reports.size(), 0u) << "the matched bone is no image of its contexts";
  const std::vector<KyrOrxJournalItem*> reports = ReportsOf(cms_[0]);
  ASSERT_EQ(reports.size(), 1u) << "the creation report was deactivated";
  EXPECT_EQ(reports[0]->GetType(), 23);
  ASSERT_EQ(reports[0]->GetFirstObjs().Size(), 1);
  EXPECT_EQ(reports[0]->GetFirstObjs()[1], static_cast<KyrIOrxObject*>(cms_[1]));
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrRibbonFollowerMatchingTest, ACellManifoldTheCreatorMadeKeepsItsReports) {
  KyrBoneFillet* original = Bone(1, 2);
  creator_.ribbons.Append(Bone(0, 3));
  Follow(original, 1, {});
  ReportCreationOf(0);
  creator_.AddCreatedCellManifold(Cms({0}));
  const std::vector<KyrOrxJournalItem*> before = ReportsOf(cms_[0]);
  ASSERT_FALSE(before.empty());
  ASSERT_EQ(RunFollowers(), 0);
  const std::vector<KyrOrxJournalItem*> after = ReportsOf(cms_[0]);
  for (KyrOrxJournalItem* item : before)
    EXPECT_NE(std::find(after.begin(), after.end(), item), after.end()) << "still active";
  ASSERT_GT(after.size(), before.size());
  EXPECT_EQ(after.back()->GetType(), 23) << "the modification joins them";
}

TEST_F(KyrRibbonFollowerMatchingTest, OfSeveralOriginalBonesTheFilletingFollowersOnes) {
  KyrBoneFillet* first = Bone(1, 2);
  KyrBoneFillet* second = Bone(4, 2);
  Follow(first, 1, {3});   // fillets another face
  Follow(second, 4, {0});  // fillets the new bone's face
  creator_.ribbons.Append(Bone(0, 3));
  ASSERT_EQ(RunFollowers(), 0);
  const std::vector<KyrOrxJournalItem*> reports = ReportsOf(cms_[0]);
  ASSERT_EQ(reports.size(), 1u);
  ASSERT_EQ(reports[0]->GetFirstObjs().Size(), 1);
  EXPECT_EQ(reports[0]->GetFirstObjs()[1], static_cast<KyrIOrxObject*>(cms_[4]));
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrRibbonFollowerMatchingTest, WithoutAFilletingFollowerSeveralBonesStayUnmatched) {
  Follow(Bone(1, 2), 1, {});
  Follow(Bone(4, 2), 4, {});
  creator_.ribbons.Append(Bone(0, 3));
  ASSERT_EQ(RunFollowers(), 0);
  EXPECT_EQ(ReportsOf(cms_[0]).size(), 0u) << "no modification";
  ASSERT_EQ(creator_.reports.size(), 1u) << "reported as the image of its parents instead";
  EXPECT_EQ(creator_.reports[0].images, Cms({0}));
}

// A fillet context that finds no original fillet for a new bone whose context was made from
// another cell manifold takes its parents from the one bone follower that fillets the bone's
// faces: the cell manifolds of that follower's bone in the input body. Without such a follower,
// or with two, the contexts stay the parents.
class RecordingFilletContext : public KyrFilletManifoldCreatorInfraContext {
 public:
  long SortFacesImplementation(KyrListPtrKyrFace&, KyrListPtrKyrDRepSeed&) override { return 0; }
  long CreateRibbonManifolds(KyrListPtrKyrDeclarativeManifold& created,
                             KyrListPtrKyrDRepSeed&) override {
    created.Append(ribbons);
    return 0;
  }
  void AddCellManifoldImage(KyrListPtrKyrCellManifold& parents, KyrListPtrKyrCellManifold& images,
                            int, bool) override {
    reports.push_back({parents, images});
  }
  struct Report {
    KyrListPtrKyrCellManifold parents, images;
  };
  KyrListPtrKyrDeclarativeManifold ribbons;
  std::vector<Report> reports;
};

struct FilletingRow {
  const char* name;
  std::vector<int> followersFilletingTheBone;  // per follower: 1 fillets face 0, 0 another
  std::vector<int> parents;                    // cell manifolds expected as parents
};

void PrintTo(const FilletingRow& row, std::ostream* os) { *os << row.name; }

class KyrRibbonFilletingFollowerTest : public KyrRibbonReportsTest,
                                       public ::testing::WithParamInterface<FilletingRow> {
 protected:
  void SetUp() override {
    Make(false);
    configuration_->SetOrxLevel("LessModificationInJournal",
                                KyrOrxVersionLevel_GMTessform_LessModification - 1);
    // The given parents of the test's cell follower are those of the older parent query.
    configuration_->SetOrxLevel("DoNotCallGetParentCellsWithWrongInputs",
                                KyrOrxVersionLevel_GMTessform_FollowerCells - 1);
    const KyrUnicodeString* noName = nullptr;
    infra_ = new KyrPersistentCellInfra(factory_, configuration_, noName);
    KyrGMLivePersistentCellInformer informer;
    body_ = infra_->AppendInputBody(brep_.BodyItf(), informer, true);
    ASSERT_NE(body_, nullptr);
    KyrListPtrKyrBody inputs;
    inputs.Append(brep_.BodyItf());
    withInputs_ = std::make_unique<KyrCellManifoldsManager>(&factory_, configuration_, inputs,
                                                            brep_.BodyItf(), &operatorJournal_);
    withInputs_->SetLiveInfra(infra_);
    fillet_.SetCellManifoldsManager(withInputs_.get());
    KyrCellFollower* given = new GivenParentsFollower(configuration_, &factory_, brep_.BodyItf());
    fillet_.SetCellFollower(given);
    fillet_.SetCellManifoldJournal(&journal_);
  }
  void TearDown() override {
    fillet_.SetCellManifoldJournal(nullptr);
    fillet_.SetCellManifoldsManager(nullptr);
    withInputs_->SetLiveInfra(nullptr);
    withInputs_.reset();
    for (KyrGMLiveBoneFollower* follower : followers_) delete follower;
    KyrRibbonReportsTest::TearDown();
    delete infra_;
  }
  KyrPersistentFace* PersistentFaceOf(int i) {
    KyrListPtrKyrCell cells;
    cms_[static_cast<size_t>(i)]->GetCells(cells);
    KyrListPtrKyrPersistentCell found;
    infra_->GetListOfPersistentCellsInContainer(cells, found, body_);
    return found.Size() == 1 ? dynamic_cast<KyrPersistentFace*>(found[1]) : nullptr;
  }

  KyrPersistentCellInfra* infra_ = nullptr;
  KyrPersistentBody* body_ = nullptr;
  KyrOrxJournalList operatorJournal_{nullptr};
  KyrOrxJournalList journal_{nullptr};
  std::unique_ptr<KyrCellManifoldsManager> withInputs_;
  RecordingFilletContext fillet_;
  std::vector<KyrGMLiveBoneFollower*> followers_;
};

TEST_P(KyrRibbonFilletingFollowerTest, ParentsOfABoneWithoutOriginalFillet) {
  const FilletingRow& row = GetParam();
  // The new bone on cell manifold 0 against cell manifold 3, which was made from 5.
  fillet_.ribbons.Append(Bone(0, 3));
  KyrListPtrKyrIOrxObject from, made;
  from.Append(cms_[5]);
  made.Append(cms_[3]);
  journal_.Report(KyrOrxJournal::Creation, from, made);
  // Each follower follows a bone of the input body: the first on cell manifold 1, the next on 2.
  int on = 1;
  for (int fillets : row.followersFilletingTheBone) {
    KyrListPtrKyrPersistentEdge none;
    auto* follower = new KyrGMLiveBoneFollower(Bone(on++, 4), body_, *infra_, none, body_);
    KyrPersistentFace* face = PersistentFaceOf(fillets ? 0 : 4);
    ASSERT_NE(face, nullptr);
    follower->AppendFilletedPFaces(face);
    followers_.push_back(follower);
  }
  KyrListPtrKyrGMLiveContextualFeatureFollower followers;
  for (KyrGMLiveBoneFollower* follower : followers_) followers.Append(follower);
  KyrOrxJournalList operatorJournal(configuration_);
  KyrRibbonManifoldCreatorInfraContextUtilities utilities(&fillet_, operatorJournal, followers);
  KyrListPtrKyrDeclarativeManifold out;
  ASSERT_EQ(utilities.CreateImageManifolds(out), 0);
  const RecordingFilletContext::Report* report = nullptr;
  for (const auto& one : fillet_.reports)
    if (one.images == Cms({0})) report = &one;
  ASSERT_NE(report, nullptr);
  KyrListPtrKyrCellManifold expected;
  for (int i : row.parents) expected.Append(cms_.at(static_cast<size_t>(i)));
  EXPECT_EQ(report->parents, expected);
  EXPECT_TRUE(NoOwedMemberMet());
}

INSTANTIATE_TEST_SUITE_P(
    Followers, KyrRibbonFilletingFollowerTest,
    ::testing::Values(FilletingRow{"OneFilletingFollowerGivesItsBone", {0, 1}, {2}},
                      FilletingRow{"TwoFilletingFollowersGiveNone", {1, 1}, {3}},
                      FilletingRow{"NoFilletingFollowerLeavesTheContexts", {0}, {3}}),
    [](const ::testing::TestParamInfo<FilletingRow>& info) { return info.param.name; });

}  // namespace
