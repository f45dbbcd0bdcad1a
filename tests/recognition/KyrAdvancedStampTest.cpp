// Advanced stamps: the stamp described by faces and by cell manifolds (roles, equality within
// the radius tolerance, records, dumps, the group of the advanced-stamp layer); the creator of
// given stamps and the recognitions through the stamp bridge, which does not start again from a
// cell manifold already taken into a stamp.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <memory>
#include <vector>

#include "KyrAdvancedStampManifoldGroupAttribute.h"
#include "KyrCell.h"
#include "KyrCellManifoldsManager.h"
#include "KyrCellManifoldsManagerImpl.h"
#include "KyrDRepAdvancedStampCreator.h"
#include "KyrDRepAdvancedStampGlobalRecognition.h"
#include "KyrDRepAdvancedStampLocalRecognition.h"
#include "KyrFace.h"
#include "KyrFeatureAgentFactories.h"
#include "KyrGMAdvancedStampData.h"
#include "KyrGMAdvancedStampLiveData.h"
#include "KyrGMLocalAdvancedStampRecognizerBridge.h"
#include "KyrGeoFactory.h"
#include "KyrLiveBodyOrx.h"
#include "KyrOrxFunctionRegistry.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamImpl.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTolerance.h"
#include "KyrTopOpInError.h"
#include "KyrVqFace.h"
#include "live/KyrCellManifold.h"
#include "live/KyrCellManifoldGroupLayer.h"
#include "live/KyrLiveBody.h"
#include "live/KyrManifoldGroups.h"

namespace {
// The stand-in stamp bridge: from a start cell manifold listed here, a stamp taking the cell
// manifolds given; from any other, nothing.
std::map<KyrCellManifold*, std::vector<KyrCellManifold*>> gStamps;
std::vector<KyrCellManifold*> gStarts;
KyrLiveBody* gLive = nullptr;

class StandInStampBridge : public KyrGMLocalAdvancedStampRecognizerBridge {
 public:
  explicit StandInStampBridge(KyrCellManifold* start) : start_(start) {}
  void SetInputCellManifold(KyrCellManifold* manifold) override { start_ = manifold; }
  void Run() override {
    gStarts.push_back(start_);
    found_.reset();
    auto stamp = gStamps.find(start_);
    if (stamp == gStamps.end()) return;
    KyrListPtrKyrCellManifold manifolds;
    KyrListValShort roles;
    for (KyrCellManifold* manifold : stamp->second) {
      manifolds.Append(manifold);
      roles.Append(KyrGMAdvancedStampLiveData::kTop);
    }
    found_.reset(new KyrGMAdvancedStampLiveData(gLive, manifolds, roles, true, 1.5));
  }
  KyrGMAdvancedStampLiveData* GetAdvancedStampLiveData() override { return found_.get(); }
  void GetRecognizedCellManifolds(KyrListPtrKyrCellManifold& manifolds) override {
    if (found_) found_->GetAllCellManifolds(manifolds);
  }

 private:
  KyrCellManifold* start_;
  std::unique_ptr<KyrGMAdvancedStampLiveData> found_;
};

KyrGMLocalAdvancedStampRecognizerBridge* MakeStandIn(KyrGeoFactory&, KyrBody&,
                                                     KyrSoftwareConfiguration*,
                                                     KyrCellManifold* start) {
  return new StandInStampBridge(start);
}

class KyrAdvancedStampTest : public ::testing::Test {
 protected:
  // A cube made live: one cell manifold holding faces 0 and 1, one per other face.
  void SetUp() override {
    ForgetOwedMembersMet();
    box_ = brep_.MakeClosedCube();
    gLive = KyrLiveBodyOrx::CreateLiveBody(brep_.BodyItf(), nullptr);
    for (int i = 0; i < 6; ++i) faces_.push_back(Face(i));
    manifolds_.push_back(Manifold({0, 1}));
    for (int i = 2; i < 6; ++i) manifolds_.push_back(Manifold({i}));
    gStamps.clear();
    gStarts.clear();
    manager_.reset(new KyrCellManifoldsManager(&factory_, &configuration_, KyrListPtrKyrBody(),
                                               brep_.BodyItf(), &journal_));
  }
  void TearDown() override {
    manager_.reset();
    EXPECT_TRUE(NoOwedMemberMet());
  }
  KyrFace* Face(int i) const { return dynamic_cast<KyrFace*>(box_.faces[i]->GetInterface()); }
  KyrCellManifold* Manifold(std::initializer_list<int> faces) {
    KyrListPtrKyrCell cells;
    for (int i : faces) cells.Append(dynamic_cast<KyrCell*>(box_.faces[i]->GetInterface()));
    return gLive->CreateCellManifold(cells);
  }
  KyrListPtrKyrFace Faces(std::initializer_list<int> indices) const {
    KyrListPtrKyrFace list;
    for (int i : indices) list.Append(faces_[i]);
    return list;
  }
  template <class Agent>
  Agent* Add(Agent* agent) {
    KyrDeclarativeManifoldAgent* held = agent;
    EXPECT_EQ(manager_->GetCMManagerImpl()->AddAgent(held), 0);
    return agent;
  }
  int StampGroups() {
    KyrListPtrKyrCellManifoldGroup groups;
    gLive->GetCellManifoldGroups(KyrCellManifoldGroupLayerCatalog::GetCellManifoldAdvancedStampLayer(),
                                 groups);
    return groups.Size();
  }

  KyrGeoFactory factory_;
  KyrSoftwareConfiguration configuration_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid box_;
  std::vector<KyrFace*> faces_;
  std::vector<KyrCellManifold*> manifolds_;
  KyrOrxJournalList journal_;
  std::unique_ptr<KyrCellManifoldsManager> manager_;
};

TEST_F(KyrAdvancedStampTest, LiveData_OneEntryPerFaceWithItsRole) {
  const KyrGMAdvancedStampData data(brep_.BodyItf(), Faces({0, 1}), Faces({2}), Faces({3}), true,
                                    2.0);
  std::unique_ptr<KyrGMAdvancedStampLiveData> live(data.ComputeAdvancedStampLiveData(gLive));
  KyrListPtrKyrCellManifold all;
  live->GetAllCellManifolds(all);
  ASSERT_EQ(all.Size(), 4);
  EXPECT_EQ(all[1], manifolds_[0]);
  EXPECT_EQ(all[2], manifolds_[0]) << "one entry per face";
  EXPECT_EQ(all[3], manifolds_[1]);
  EXPECT_EQ(all[4], manifolds_[2]);
  const KyrListValShort& roles = live->GetRoles();
  EXPECT_EQ(std::vector<short>(roles.begin(), roles.end()), (std::vector<short>{1, 1, 3, 2}));
  KyrListPtrKyrCellManifold tops, drafted, filleted;
  live->GetTopCellManifoldList(tops);
  live->GetDraftedCellManifoldList(drafted);
  live->GetFilletedCellManifoldList(filleted);
  EXPECT_EQ(tops.Size(), 2);
  EXPECT_EQ(drafted.Size(), 1);
  EXPECT_EQ(drafted[1], manifolds_[1]);
  EXPECT_EQ(filleted[1], manifolds_[2]);
  EXPECT_EQ(live->GetFilletRadius(), 2.0);
  EXPECT_TRUE(live->GetFiletRepresentation());

  // A live body of another body, or none, is refused.
  KyrTestBrep other(factory_);
  other.MakeClosedCube();
  KyrLiveBody* foreign = KyrLiveBodyOrx::CreateLiveBody(other.BodyItf(), nullptr);
  EXPECT_THROW(data.ComputeAdvancedStampLiveData(foreign), KyrTopOpInError);
  EXPECT_THROW(data.ComputeAdvancedStampLiveData(nullptr), KyrTopOpInError);
}

TEST_F(KyrAdvancedStampTest, Equality_RadiiWithinTheToleranceAndTheSameFlags) {
  // The factory's resolution (0.001) plus the relative precision times the larger radius.
  struct Row {
    const char* name;
    double radius;
    bool representation;
    bool equal;
  };
  const KyrGMAdvancedStampData reference(brep_.BodyItf(), Faces({0, 1}), Faces({2}), Faces({3}),
                                         true, 2.0);
  for (const Row& row : {Row{"Same", 2.0, true, true}, Row{"WithinResolution", 2.0009, true, true},
                         Row{"BeyondResolution", 2.002, true, false},
                         Row{"OtherRepresentation", 2.0, false, false}}) {
    SCOPED_TRACE(row.name);
    const KyrGMAdvancedStampData other(brep_.BodyItf(), Faces({1, 0}), Faces({2}), Faces({3}),
                                       row.representation, row.radius);
    EXPECT_EQ(reference.IsEqual(&other, factory_), row.equal);
  }
  const KyrGMAdvancedStampData swapped(brep_.BodyItf(), Faces({0, 1}), Faces({3}), Faces({2}), true,
                                       2.0);
  EXPECT_FALSE(reference.IsEqual(&swapped, factory_)) << "drafted and filleted faces differ";
  EXPECT_FALSE(reference.IsEqual(nullptr, factory_));
}

TEST_F(KyrAdvancedStampTest, Equality_AToleranceSetWithRefusedSettingsIsReportedFirst) {
  // One null report per comparison of radii on a flagged tolerance set, none on a sound one; the
  // values kept by the set still decide.
  KyrTolerance flaggedTolerance;
  flaggedTolerance.SetResolution(-1.0);
  KyrGeoFactory flagged(flaggedTolerance);
  const KyrGMAdvancedStampData data(brep_.BodyItf(), Faces({0, 1}), Faces({2}), Faces({3}), true,
                                    2.0);
  const KyrGMAdvancedStampData near(brep_.BodyItf(), Faces({0, 1}), Faces({2}), Faces({3}), true,
                                    2.0009);
  std::unique_ptr<KyrGMAdvancedStampLiveData> live(data.ComputeAdvancedStampLiveData(gLive));
  std::unique_ptr<KyrGMAdvancedStampLiveData> nearLive(near.ComputeAdvancedStampLiveData(gLive));
  struct Row {
    const char* name;
    std::function<bool(KyrGeoFactory&)> compare;
  };
  const Row rows[] = {
      {"StampData", [&](KyrGeoFactory& f) { return data.IsEqual(&near, f); }},
      {"LiveData", [&](KyrGeoFactory& f) { return live->IsEqual(nearLive.get(), f); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrOrxnullHooks::Reset();
    EXPECT_TRUE(row.compare(factory_));
    EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
    EXPECT_TRUE(row.compare(flagged));
    EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  }
  KyrOrxnullHooks::Reset();
}

TEST_F(KyrAdvancedStampTest, Records_ReadBackIntoTheirLists) {
  const KyrGMAdvancedStampData data(brep_.BodyItf(), Faces({0, 1}), Faces({2}), Faces({3, 4}),
                                    true, 2.5);
  KyrOrxStream out;
  out.GetImpl()->StartWriting();
  data.Stream(out);
  std::unique_ptr<KyrGMAdvancedStampLiveData> live(data.ComputeAdvancedStampLiveData(gLive));
  live->Stream(out);
  std::vector<uint8_t> bytes = out.GetImpl()->TakeBytes();
  KyrOrxStream in;
  in.GetImpl()->StartReading(bytes.data(), bytes.size());
  std::unique_ptr<KyrGMAdvancedStampData> read(KyrGMAdvancedStampData::UnStream(in, &factory_));
  std::unique_ptr<KyrGMAdvancedStampLiveData> readLive(
      KyrGMAdvancedStampLiveData::UnStream(in, &factory_));
  EXPECT_EQ(in.GetImpl()->GetPosition(), bytes.size());
  ASSERT_NE(read, nullptr);
  EXPECT_TRUE(data.IsEqual(read.get(), factory_));
  KyrListPtrKyrFace drafted, filleted;
  read->GetDraftedFaceList(drafted);
  read->GetFilletedFaceList(filleted);
  EXPECT_EQ(drafted.Size(), 1);
  EXPECT_EQ(filleted.Size(), 2);
  ASSERT_NE(readLive, nullptr);
  EXPECT_TRUE(live->IsEqual(readLive.get(), factory_));

  // The dump of a live data names each role, an unknown one as such.
  KyrListPtrKyrCellManifold two;
  two.Append(manifolds_[0]);
  two.Append(manifolds_[1]);
  KyrListValShort roles;
  roles.Append(3);
  roles.Append(7);
  KyrOrxOutput text;
  KyrGMAdvancedStampLiveData(gLive, two, roles, false, 1.0).Dump(text);
  EXPECT_NE(text.GetText().find(" + Draft\n"), std::string::npos);
  EXPECT_NE(text.GetText().find(" + UnknownType\n"), std::string::npos);
  EXPECT_NE(text.GetText().find("# Fillet Rep   :NO\n"), std::string::npos);
}

TEST_F(KyrAdvancedStampTest, Creator_CopiesItsStampsAndMakesTheirGroups) {
  KyrGMAdvancedStampData first(brep_.BodyItf(), Faces({0, 1}), Faces({2}), Faces({3}), true, 2.0);
  KyrGMAdvancedStampData equal(first);
  auto* creator = static_cast<KyrDRepAdvancedStampCreator*>(KyrCreateDRepAdvancedStampCreator());
  Add(creator);
  EXPECT_EQ(creator->CreateImageManifolds(), 0) << "nothing to make";
  creator->SetAdvancedStampData(&first);
  creator->SetAdvancedStampData(&first);
  EXPECT_EQ(creator->GetAdvancedStampData().Size(), 1) << "one copy per object given";
  creator->SetAdvancedStampData(&equal);
  creator->SetAdvancedStampData(nullptr);
  ASSERT_EQ(creator->GetAdvancedStampData().Size(), 2) << "equal objects are kept apart";
  EXPECT_NE(creator->GetAdvancedStampData()[1], &first) << "a copy";
  std::unique_ptr<KyrDeclarativeManifoldAgent> clone(creator->Clone());
  EXPECT_EQ(static_cast<KyrDRepAdvancedStampCreator*>(clone.get())->GetAdvancedStampData().Size(), 2);
  EXPECT_EQ(creator->GetPriority(), 40);
  EXPECT_FALSE(creator->IsAllowedToWorkOnCellManifoldWithoutAdvancedParentDeclarativeManifold());

  // Two stamps on distinct faces make two groups.
  KyrGMAdvancedStampData second(brep_.BodyItf(), Faces({4}), Faces({}), Faces({5}), true, 2.0);
  manager_.reset(new KyrCellManifoldsManager(&factory_, &configuration_, KyrListPtrKyrBody(),
                                             brep_.BodyItf(), &journal_));
  auto* maker = Add(new KyrDRepAdvancedStampCreator);
  maker->SetAdvancedStampData(&first);
  maker->SetAdvancedStampData(&second);
  EXPECT_EQ(maker->CreateImageManifolds(), 0);
  EXPECT_EQ(StampGroups(), 2);
  KyrListPtrKyrCellManifoldGroup groups;
  gLive->GetCellManifoldGroups(KyrCellManifoldGroupLayerCatalog::GetCellManifoldAdvancedStampLayer(),
                               groups);
  auto* attribute =
      dynamic_cast<KyrAdvancedStampManifoldGroupAttribute*>(groups[1]->GetManifoldAttribute());
  ASSERT_NE(attribute, nullptr);
  EXPECT_EQ(attribute->GetFilletRadius(), 2.0);
  EXPECT_TRUE(attribute->GetFilletRepresentation());
  EXPECT_EQ(maker->CreateDRepAdvancedStamp(nullptr), 0x80004005L);
}

TEST_F(KyrAdvancedStampTest, Recognition_TakenCellManifoldsAreNotStartedFromAgain) {
  // Without the library the first recognition fails (kept first: the function found is kept).
  KyrOrxFunctionRegistry::Register("KyrGMLiveOperator",
                                   "KyrCreateGMLocalAdvancedStampRecognizerAdvBridge", nullptr);
  auto* failing = Add(new KyrDRepAdvancedStampGlobalRecognition);
  EXPECT_THROW(failing->CreateImageManifolds(), KyrTopOpInError);

  KyrOrxFunctionRegistry::Register("KyrGMLiveOperator",
                                   "KyrCreateGMLocalAdvancedStampRecognizerAdvBridge",
                                   reinterpret_cast<void*>(&MakeStandIn));
  // From the second or the third cell manifold, a stamp of both (the live body's order decides
  // which one is met first).
  gStamps[manifolds_[1]] = {manifolds_[1], manifolds_[2]};
  gStamps[manifolds_[2]] = {manifolds_[1], manifolds_[2]};
  gStarts.clear();
  manager_.reset(new KyrCellManifoldsManager(&factory_, &configuration_, KyrListPtrKyrBody(),
                                             brep_.BodyItf(), &journal_));
  auto* global = Add(static_cast<KyrDRepAdvancedStampGlobalRecognition*>(
      KyrCreateDRepAdvancedStampGlobalRecognition()));
  EXPECT_EQ(global->CreateImageManifolds(), 0);
  ASSERT_EQ(gStarts.size(), 4u) << "the second half of the stamp is not started from";
  const std::set<KyrCellManifold*> started(gStarts.begin(), gStarts.end());
  EXPECT_EQ(started.size(), 4u);
  EXPECT_EQ(started.count(manifolds_[1]) + started.count(manifolds_[2]), 1u);
  for (int i : {0, 3, 4}) EXPECT_EQ(started.count(manifolds_[i]), 1u) << i;
  EXPECT_EQ(StampGroups(), 1);
  EXPECT_EQ(global->GetAsDRepAdvancedStampGlobalRecognition(), nullptr);
  EXPECT_EQ(global->GetPriority(), 42);

  // The local recognition starts from the cell manifold of each selected face, one per face: a
  // cell manifold without stamp is tried again when it comes again.
  gStarts.clear();
  manager_.reset(new KyrCellManifoldsManager(&factory_, &configuration_, KyrListPtrKyrBody(),
                                             brep_.BodyItf(), &journal_));
  manager_->SetUserDefinedSelection(Faces({0, 1, 2, 3}));
  auto* local = Add(static_cast<KyrDRepAdvancedStampLocalRecognition*>(
      KyrCreateDRepAdvancedStampLocalRecognition()));
  EXPECT_EQ(local->GetAsDRepAdvancedStampLocalRecognition(), local);
  EXPECT_EQ(local->GetPriority(), 41);
  EXPECT_EQ(local->CreateImageManifolds(), 0);
  EXPECT_EQ(gStarts, (std::vector<KyrCellManifold*>{manifolds_[0], manifolds_[0], manifolds_[1]}));
}

// On an output body that is not live the global recognition finds no cell manifold to start
// from: it does nothing and succeeds; the local one likewise with a selection on that body.
TEST_F(KyrAdvancedStampTest, Recognition_OutputBodyNotLive_NothingAndSuccess) {
  KyrOrxFunctionRegistry::Register("KyrGMLiveOperator",
                                   "KyrCreateGMLocalAdvancedStampRecognizerAdvBridge",
                                   reinterpret_cast<void*>(&MakeStandIn));
  KyrTestBrep other(factory_);
  const KyrTestBrep::Solid otherBox = other.MakeClosedCube();
  KyrListPtrKyrFace selection;
  selection.Append(dynamic_cast<KyrFace*>(otherBox.faces[0]->GetInterface()));
  for (bool global : {true, false}) {
    SCOPED_TRACE(global ? "global" : "local");
    gStarts.clear();
    manager_.reset(new KyrCellManifoldsManager(&factory_, &configuration_, KyrListPtrKyrBody(),
                                               other.BodyItf(), &journal_));
    if (!global) manager_->SetUserDefinedSelection(selection);
    KyrDeclarativeManifoldAgent* agent =
        global ? Add(static_cast<KyrDRepAdvancedStampGlobalRecognition*>(
                     KyrCreateDRepAdvancedStampGlobalRecognition()))
               : static_cast<KyrDeclarativeManifoldAgent*>(
                     Add(static_cast<KyrDRepAdvancedStampLocalRecognition*>(
                         KyrCreateDRepAdvancedStampLocalRecognition())));
    EXPECT_EQ(agent->CreateImageManifolds(), 0);
    EXPECT_TRUE(gStarts.empty());
    EXPECT_EQ(KyrLiveBody::GetLiveBody(other.BodyItf()), nullptr);
  }
  EXPECT_EQ(StampGroups(), 0);
}

}  // namespace
