// The button recognizers: the bridge of the live-operator library fed one cell manifold at a
// time, equivalent buttons kept once, the top cell manifolds' declarative manifolds replaced by
// one button manifold per button; a bridge error drops only that cell manifold, and without the
// library the recognition fails with the invalid-internal-data error.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>

#include "KyrButtonManifold.h"
#include "KyrButtonManifoldGlobalRecognizer.h"
#include "KyrButtonManifoldRecognizer.h"
#include "KyrCell.h"
#include "KyrCellManifoldsManager.h"
#include "KyrCellManifoldsManagerImpl.h"
#include "KyrDatumManifold.h"
#include "KyrFeatureAgentFactories.h"
#include "KyrGMTessformButtonData.h"
#include "KyrGMTessformButtonRecognizerBridge.h"
#include "KyrGeoFactory.h"
#include "KyrLiveBodyOrx.h"
#include "KyrMathPlane.h"
#include "KyrOrxFunctionRegistry.h"
#include "KyrOrxJournalList.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrOrxAttrId.h"
#include "KyrTopOpInError.h"
#include "KyrVqFace.h"
#include "live/KyrCellManifold.h"
#include "live/KyrDeclarativeManifold.h"
#include "live/KyrLiveBody.h"

namespace {
// What the stand-in bridge answers, by start cell manifold: a button (its top and support cell
// manifolds) or an error of its run.
struct Answer {
  // Top and support are borrowed from the live body. GetButtonData appends them in this order, and
  // the roles it builds follow the same order.
  KyrCellManifold* top = nullptr;
  KyrCellManifold* support = nullptr;
  bool raises = false;
};
// A start cell manifold that is absent from this map means "no button here": GetButtonData then
// leaves its result null.
std::map<KyrCellManifold*, Answer> gAnswers;
KyrLiveBody* gLive = nullptr;
int gBridges = 0;
std::vector<KyrCellManifold*> gStarts;

// One object serves many starts: SetInputCellManifold chooses the start, Run records it and may
// raise, and GetButtonData looks up the answer for that same start. Called before any start is
// set, it would look up null.
class StandInBridge : public KyrGMTessformButtonRecognizerBridge {
 public:
  void SetInputCellManifold(KyrCellManifold* manifold) override { start_ = manifold; }
  void Run() override {
    // Recorded before the possible throw; otherwise the failing start would look as if it had
    // never been tried.
    gStarts.push_back(start_);
    auto found = gAnswers.find(start_);
    if (found != gAnswers.end() && found->second.raises)
      KYR_THROW(KyrTopOpInError("TopOpIntInvalidInput", "KyrTopologicalOperators"));
  }
  void GetButtonData(KyrGMTessformButtonData*& data) override {
    // Cleared first, so that the early return for an unknown or raising start hands back null and
    // not the caller's old pointer.
    data = nullptr;
    auto found = gAnswers.find(start_);
    if (found == gAnswers.end() || found->second.raises) return;
    KyrListPtrKyrCellManifold manifolds;
    // Manifolds and roles are parallel lists: the first manifold is the button's top and the
    // second its bottom.
    manifolds.Append(found->second.top);
    manifolds.Append(found->second.support);
    KyrRawCollint roles;
    roles.Append(KyrGMTessformButtonTop);
    roles.Append(KyrGMTessformButtonBottom);
    KyrMathPlane plane(KyrMathPoint(0.5, 0.5, 1), KyrMathDirection(0, 0, 1));
    // The caller receives a new object. The radii 0.3 and 0.2 come back in the global run test as
    // the button's sphere radius and edge radius.
    data = new KyrGMTessformButtonData(gLive, manifolds, roles, KyrGMTessformCircularButton,
                                       KyrGMTessformOuterButtonSide, KyrMathPoint(0.5, 0.5, 0.8),
                                       0.3, KyrMathPoint(0.5, 0.5, 1), 0.2, plane);
  }

 private:
  KyrCellManifold* start_ = nullptr;
};

// The registry stores this function as a void pointer, so the compiler cannot compare its
// signature with the one the recognizer calls; a change here has to follow the real creation
// function by hand.
KyrGMTessformButtonRecognizerBridge* MakeStandIn(KyrGeoFactory*, KyrBody*,
                                                 KyrSoftwareConfiguration*) {
  ++gBridges;
  return new StandInBridge;
}

class KyrButtonManifoldRecognizerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Resets the record of owed members so that the check in TearDown speaks of this test alone.
    ForgetOwedMembersMet();
    box_ = brep_.MakeClosedCube();
    gLive = KyrLiveBodyOrx::CreateLiveBody(brep_.BodyItf(), nullptr);
    // Each of the six cube faces gets a cell manifold of its own with a datum manifold on it. That
    // makes manifolds_[i] the manifold of face i, and 6 the number of declarative manifolds the
    // tests start from.
    for (KyrVqFace* face : box_.faces) {
      KyrListPtrKyrCell cells;
      cells.Append(dynamic_cast<KyrCell*>(face->GetInterface()));
      KyrCellManifold* manifold = gLive->CreateCellManifold(cells);
      KyrListPtrKyrCellManifold one;
      one.Append(manifold);
      gLive->CreateDatumManifold()->Init(one);
      manifolds_.push_back(manifold);
    }
    // These globals outlive the fixture object, so answers and counts of an earlier test would
    // leak into this one.
    gAnswers.clear();
    gStarts.clear();
    gBridges = 0;
    // Made after the live body exists, on the same body; it keeps working with members of this
    // fixture, which is why TearDown drops it explicitly.
    manager_.reset(new KyrCellManifoldsManager(&factory_, &configuration_, KyrListPtrKyrBody(),
                                               brep_.BodyItf(), &journal_));
  }
  void TearDown() override {
    // Dropped before the owed-member check, so that whatever its destruction runs into is checked
    // too.
    manager_.reset();
    gAnswers.clear();
    EXPECT_TRUE(NoOwedMemberMet());
  }
  KyrButtonManifoldRecognizerBase* Add(KyrButtonManifoldRecognizerBase* agent) {
    // AddAgent gets a variable of its own, of the base type, so `agent` stays usable whatever the
    // call does to `held`. The tests do not delete an agent they have added.
    KyrDeclarativeManifoldAgent* held = agent;
    EXPECT_EQ(manager_->GetCMManagerImpl()->AddAgent(held), 0);
    return agent;
  }
  // Registering null under the library and function names stands for a library that cannot be
  // found.
  static void RegisterBridge(bool on) {
    KyrOrxFunctionRegistry::Register("KyrGMLiveOperator",
                                     "KyrCreateGMTessformButtonRecognizerAdvBridge",
                                     on ? reinterpret_cast<void*>(&MakeStandIn) : nullptr);
  }

  KyrGeoFactory factory_;
  KyrSoftwareConfiguration configuration_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid box_;
  std::vector<KyrCellManifold*> manifolds_;
  KyrOrxJournalList journal_;
  // Declared last, so even without TearDown it would be destroyed before the factory, the
  // configuration and the journal it was given.
  std::unique_ptr<KyrCellManifoldsManager> manager_;
};

// Kept first: the bridge's creation function, once found, is kept for the process.
TEST_F(KyrButtonManifoldRecognizerTest, WithoutTheLibrary_TheFirstRecognitionFails) {
  RegisterBridge(false);
  KyrButtonManifoldRecognizerBase* agent = Add(new KyrButtonManifoldGlobalRecognizer);
  EXPECT_THROW(agent->CreateImageManifolds(), KyrTopOpInError);
  EXPECT_EQ(gLive->GetNbDeclarativeManifolds(), 6) << "nothing was changed";
}

TEST_F(KyrButtonManifoldRecognizerTest, GlobalRun_OneButtonManifoldPerDistinctButton) {
  RegisterBridge(true);
  // The top face's cell manifold and its support, found from either of them; the run from the
  // third cell manifold raises an error.
  gAnswers[manifolds_[1]] = {manifolds_[1], manifolds_[2], false};
  // Starting from the support gives the same pair as starting from the top, which produces the
  // duplicate that has to be dropped.
  gAnswers[manifolds_[2]] = {manifolds_[1], manifolds_[2], false};
  gAnswers[manifolds_[3]] = {nullptr, nullptr, true};
  // Taken before the run, because the top's datum manifold is replaced by it and the comparison
  // below needs the old pointer.
  KyrDeclarativeManifold* topDatum = manifolds_[1]->GetDeclarativeManifold();
  KyrDeclarativeManifold* supportDatum = manifolds_[2]->GetDeclarativeManifold();
  ASSERT_NE(topDatum, nullptr);

  KyrButtonManifoldRecognizerBase* agent = Add(new KyrButtonManifoldGlobalRecognizer);
  EXPECT_EQ(agent->CreateImageManifolds(), 0);
  EXPECT_EQ(gBridges, 1) << "one bridge serves every cell manifold";
  // Compared as sets, so the order in which the live body is walked is left open.
  EXPECT_EQ(std::set<KyrCellManifold*>(gStarts.begin(), gStarts.end()),
            std::set<KyrCellManifold*>(manifolds_.begin(), manifolds_.end()))
      << "every cell manifold of the live body was tried, the failing one did not stop the walk";
  EXPECT_EQ(agent->GetButtonData().Size(), 1) << "the equivalent second answer was dropped";

  KyrDeclarativeManifold* made = manifolds_[1]->GetDeclarativeManifold();
  ASSERT_NE(made, nullptr);
  EXPECT_NE(made, topDatum) << "the top's datum manifold was removed";
  KyrButtonManifold* button = made->GetAsButtonManifold();
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(manifolds_[2]->GetDeclarativeManifold(), supportDatum) << "supports keep theirs";
  EXPECT_NEAR(button->GetSphereRadius(), 0.3, 1e-12);
  EXPECT_NEAR(button->GetEdgeRadius(), 0.2, 1e-12);
  EXPECT_EQ(button->GetButtonSide(), KyrGMTessformOuterButtonSide);
  // Six datum manifolds, minus the one of the top, plus one button manifold: still 6.
  EXPECT_EQ(gLive->GetNbDeclarativeManifolds(), 6);
}

TEST_F(KyrButtonManifoldRecognizerTest, Frame_PrioritiesCastsCloneAndCreation) {
  // Held by a smart pointer because this agent is not added to a manager.
  std::unique_ptr<KyrDeclarativeManifoldAgent> global(KyrCreateButtonManifoldGlobalRecognizer());
  KyrButtonManifoldRecognizer local;
  ASSERT_NE(global, nullptr);
  EXPECT_EQ(global->GetPriority(), 39);
  EXPECT_EQ(local.GetPriority(), 38);
  EXPECT_EQ(global->GetAsButtonManifoldGlobalRecognizer(), global.get());
  EXPECT_EQ(global->GetAsButtonManifoldRecognizer(), nullptr);
  EXPECT_EQ(local.GetAsButtonManifoldRecognizer(), &local);
  for (KyrDeclarativeManifoldAgent* agent : {global.get(), static_cast<KyrDeclarativeManifoldAgent*>(&local)}) {
    EXPECT_TRUE(agent->HasLicenseToKillDeclarativeManifold());
    EXPECT_TRUE(agent->IsAllowedToWorkOnCellManifoldWithoutAdvancedParentDeclarativeManifold());
    ASSERT_NE(agent->GetAttributeDefinition(), nullptr);
    EXPECT_EQ(agent->GetAttributeDefinition()->name,
              agent == global.get() ? "KyrButtonManifoldGlobalRecognizer"
                                    : "KyrButtonManifoldRecognizer");
    std::unique_ptr<KyrDeclarativeManifoldAgent> clone(agent->Clone());
    EXPECT_EQ(clone->GetPriority(), agent->GetPriority());
    // A clone takes over the priority but starts without button data.
    EXPECT_EQ(static_cast<KyrButtonManifoldRecognizerBase*>(clone.get())->GetButtonData().Size(), 0);
  }
}

// An output body whose live body holds no cell manifold: no bridge is made, no button manifold,
// and the run succeeds. An output body that is not live has no input either, and the run then
// fails looking for its live body.
TEST_F(KyrButtonManifoldRecognizerTest, NoInputCellManifolds_NoBridgeOrAFailureWithoutLiveBody) {
  RegisterBridge(true);
  for (bool live : {true, false}) {
    SCOPED_TRACE(live ? "live, empty" : "not live");
    gBridges = 0;
    gStarts.clear();
    KyrTestBrep other(factory_);
    other.MakeClosedCube();
    // Stays null in the case that is not live; the branch that dereferences it runs for the live
    // case alone.
    KyrLiveBody* empty = live ? KyrLiveBodyOrx::CreateLiveBody(other.BodyItf(), nullptr) : nullptr;
    KyrOrxJournalList journal;
    std::unique_ptr<KyrCellManifoldsManager> manager(new KyrCellManifoldsManager(
        &factory_, &configuration_, KyrListPtrKyrBody(), other.BodyItf(), &journal));
    KyrDeclarativeManifoldAgent* held = new KyrButtonManifoldGlobalRecognizer;
    KyrDeclarativeManifoldAgent* agent = held;
    ASSERT_EQ(manager->GetCMManagerImpl()->AddAgent(held), 0);
    if (live) {
      EXPECT_EQ(agent->CreateImageManifolds(), 0);
      EXPECT_EQ(empty->GetNbDeclarativeManifolds(), 0);
    } else {
      EXPECT_THROW(agent->CreateImageManifolds(), KyrTopOpInError);
    }
    EXPECT_EQ(gBridges, 0);
    EXPECT_TRUE(gStarts.empty());
    // Dropped while the journal, the body and its live body still exist.
    manager.reset();
    // The body is asked again for its live body. A null answer passes through dynamic_cast as
    // null, so a body without one skips the removal.
    if (auto* made = dynamic_cast<KyrLiveBodyOrx*>(KyrLiveBody::GetLiveBody(other.BodyItf())))
      made->RemoveLiveBody();
  }
  EXPECT_EQ(gLive->GetNbDeclarativeManifolds(), 6) << "the fixture's live body is untouched";
}

}  // namespace
