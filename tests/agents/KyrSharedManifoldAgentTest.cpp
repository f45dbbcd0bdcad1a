// The shared manifold agent: the first agent of a make-live run with inputs. It carries the
// declarative manifolds of the input live bodies onto the output live body where their cells
// survived, and refuses those whose cells the operation changed.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCellManifoldsManager.h"
#include "KyrCellManifoldsManagerImpl.h"
#include "KyrDMAgentContext.h"
#include "KyrDeclarativeManifoldAgent.h"
#include "KyrGeoFactory.h"
#include "KyrLiveBodyOrx.h"
#include "KyrMathPoint.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSharedManifoldAgent.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopBooleanOperator.h"
#include "KyrTopData.h"
#include "KyrVqBody.h"
#include "live/KyrCellManifold.h"
#include "live/KyrDeclarativeManifold.h"
#include "live/KyrLiveBody.h"

namespace {
class KyrSharedManifoldAgentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    configuration_ = new KyrSoftwareConfiguration(kKyrOrxCurrentVersionLevel);
  }
  void TearDown() override {
    configuration_->Release();
    ForgetOwedMembersMet();
  }

  // Makes `body` live through the manager's make-live road without inputs, which runs through.
  void MakeLive(KyrBody* body) {
    KyrCellManifoldsManager manager(&factory_, configuration_, body);
    manager.GetCMManagerImpl()->SetCanonicRecognizerMode(false);
    long code = -1;
    EXPECT_EQ(OwedMemberMetBy([&] { code = manager.CreateImageManifolds(nullptr); }), "");
    ASSERT_EQ(code, 0);
    ASSERT_NE(KyrLiveBody::GetLiveBody(body), nullptr);
  }

  // Runs only the shared agent of a manager from `inputs` to `result`: the live body of the
  // result, the agent context and the agent. Answers the agent's code.
  long RunSharedAgent(const KyrListPtrKyrBody& inputs, KyrBody* result,
                      KyrOrxJournalList* operatorJournal, KyrSharedManifoldAgent*& agent,
                      std::unique_ptr<KyrCellManifoldsManager>& manager) {
    manager.reset(
        new KyrCellManifoldsManager(&factory_, configuration_, inputs, result, operatorJournal));
    KyrCellManifoldsManagerImpl* impl = manager->GetCMManagerImpl();
    EXPECT_EQ(impl->AnalyseDomains(), 0);
    KyrDMAgentContext* context = KeptContext(impl);
    agent = new KyrSharedManifoldAgent;
    KyrDeclarativeManifoldAgent* held = agent;
    EXPECT_EQ(impl->AddAgent(held), 0);
    EXPECT_NE(impl->CreateLiveBodyWithDRepOptions(), nullptr);
    agent->SetAgentContext(context);
    return agent->CreateImageManifolds();
  }

  // A new agent context of `impl`. The context is the caller's: the fixture keeps it until the
  // test's managers and agents are gone.
  KyrDMAgentContext* KeptContext(KyrCellManifoldsManagerImpl* impl) {
    contexts_.emplace_back(impl->CreateAgentContext());
    return contexts_.back().get();
  }

  // The declarative manifolds of `live`.
  static std::set<KyrDeclarativeManifold*> DeclarativesOf(KyrLiveBody* live) {
    KyrListPtrKyrDeclarativeManifold list;
    live->GetDeclarativeManifolds(list);
    return std::set<KyrDeclarativeManifold*>(list.begin(), list.end());
  }

  KyrGeoFactory factory_;
  KyrTestBrep a_{factory_};
  KyrTestBrep b_{factory_};
  KyrSoftwareConfiguration* configuration_ = nullptr;
  std::vector<std::unique_ptr<KyrDMAgentContext>> contexts_;
};

TEST_F(KyrSharedManifoldAgentTest, Identity_PriorityCloneAndAgentIdentifier) {
  KyrSharedManifoldAgent agent;
  EXPECT_EQ(agent.GetPriority(), 0);
  EXPECT_FALSE(agent.IsAllowedToWorkOnCellManifoldWithoutAdvancedParentDeclarativeManifold());
  EXPECT_EQ(agent.GetCheckLevel(), 3);
  std::unique_ptr<KyrDeclarativeManifoldAgent> clone(agent.Clone());
  ASSERT_NE(dynamic_cast<KyrSharedManifoldAgent*>(clone.get()), nullptr);
  const KyrOrxAttributeDef* def = KyrSharedManifoldAgent::GetAttributeDef();
  ASSERT_NE(def, nullptr);
  EXPECT_EQ(def->name, "KyrSharedManifoldAgent");
  EXPECT_EQ(def->domain, "Orx_DRep_Agent");
  EXPECT_EQ(def->parent, KyrDeclarativeManifoldAgent::GetAttributeDef());
  // Agent 1 of older operator records.
  std::unique_ptr<KyrDeclarativeManifoldAgent> fromId(
      KyrDeclarativeManifoldAgent::CreateAgentFromId(1));
  EXPECT_NE(dynamic_cast<KyrSharedManifoldAgent*>(fromId.get()), nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrSharedManifoldAgentTest, SetCheckLevel_KeepsOnlyLevelsBelowFour) {
  struct Row {
    short level;
    short kept;
  };
  for (const Row& row : {Row{0, 0}, Row{1, 1}, Row{2, 2}, Row{3, 3}, Row{4, 2}, Row{9, 2}}) {
    SCOPED_TRACE(row.level);
    KyrSharedManifoldAgent agent;
    agent.SetCheckLevel(2);
    agent.SetCheckLevel(row.level);
    EXPECT_EQ(agent.GetCheckLevel(), row.kept);
  }
}

TEST_F(KyrSharedManifoldAgentTest, WithoutOutputLiveBody_Fails) {
  a_.MakeClosedCube();
  KyrListPtrKyrBody none;
  KyrCellManifoldsManager manager(&factory_, configuration_, none, a_.BodyItf(), nullptr);
  KyrSharedManifoldAgent* agent = new KyrSharedManifoldAgent;
  KyrDeclarativeManifoldAgent* held = agent;
  ASSERT_EQ(manager.GetCMManagerImpl()->AddAgent(held), 0);
  EXPECT_EQ(agent->CreateImageManifolds(), static_cast<long>(0x80004005L));
  EXPECT_EQ(KyrLiveBody::GetLiveBody(a_.BodyItf()), nullptr);
}

// The difference of two overlapping boxes: the faces of the first box that the second does not
// reach stay the same cells in the result; their declarative manifolds are carried, those of the
// cut faces are refused, and a declarative manifold listed as not to be shared is never carried.
TEST_F(KyrSharedManifoldAgentTest, Difference_CarriesTheUntouchedFacesOnly) {
  a_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
  b_.MakeClosedBox(KyrMathPoint(1, 1, 1), KyrMathPoint(3, 3, 3));
  a_.Body()->Freeze();
  b_.Body()->Freeze();
  MakeLive(a_.BodyItf());
  MakeLive(b_.BodyItf());
  KyrLiveBody* liveA = KyrLiveBody::GetLiveBody(a_.BodyItf());
  ASSERT_NE(liveA, nullptr);

  KyrOrxJournalList operatorJournal(configuration_);
  KyrTopData data(configuration_, &operatorJournal);
  std::unique_ptr<KyrTopBooleanOperator> op(KyrCreateTopBooleanOperator(&factory_, &data, nullptr));
  KyrBody* result = op->Diff(a_.BodyItf(), b_.BodyItf(), nullptr);
  ASSERT_NE(result, nullptr);
  ForgetOwedMembersMet();

  // Which declarative manifolds of the first box have every cell in the result.
  KyrListPtrKyrCell resultFaces;
  result->GetAllCells(resultFaces, 2);
  const std::set<KyrCell*> inResult(resultFaces.begin(), resultFaces.end());
  KyrListPtrKyrDeclarativeManifold inputs;
  liveA->GetDeclarativeManifolds(inputs);
  ASSERT_EQ(inputs.Size(), 6);
  std::set<KyrDeclarativeManifold*> untouched, cut;
  for (int d = 1; d <= inputs.Size(); ++d) {
    KyrListPtrKyrCellManifold cms;
    inputs[d]->GetCellManifolds(cms);
    bool kept = cms.Size() > 0;
    for (int c = 1; c <= cms.Size(); ++c) {
      KyrListPtrKyrCell cells;
      cms[c]->GetCells(cells);
      for (int k = 1; k <= cells.Size(); ++k) kept = kept && inResult.count(cells[k]) == 1;
    }
    (kept ? untouched : cut).insert(inputs[d]);
  }
  ASSERT_EQ(untouched.size(), 3u) << "the boolean keeps the faces it does not cut";
  ASSERT_EQ(cut.size(), 3u);

  KyrListPtrKyrBody bodies;
  bodies.Append(a_.BodyItf());
  bodies.Append(b_.BodyItf());
  KyrSharedManifoldAgent* agent = nullptr;
  std::unique_ptr<KyrCellManifoldsManager> manager;
  ASSERT_EQ(RunSharedAgent(bodies, result, &operatorJournal, agent, manager), 0);
  EXPECT_TRUE(NoOwedMemberMet());
  KyrLiveBody* live = KyrLiveBody::GetLiveBody(result);
  ASSERT_NE(live, nullptr);
  EXPECT_EQ(DeclarativesOf(live), untouched);
  // Each carried declarative manifold came with its cell manifolds.
  for (KyrDeclarativeManifold* carried : untouched) {
    KyrListPtrKyrCellManifold cms;
    carried->GetCellManifolds(cms);
    for (int c = 1; c <= cms.Size(); ++c) {
      KyrListPtrKyrCell cells;
      cms[c]->GetCells(cells);
      for (int k = 1; k <= cells.Size(); ++k)
        EXPECT_EQ(live->GetCellManifoldFromCell(cells[k]), cms[c]);
    }
  }

  // The same run with one untouched manifold not to be shared.
  KyrBody* again = op->Diff(a_.BodyItf(), b_.BodyItf(), nullptr);
  ASSERT_NE(again, nullptr);
  ForgetOwedMembersMet();
  KyrDeclarativeManifold* excluded = *untouched.begin();
  KyrListPtrKyrDeclarativeManifold notShared;
  notShared.Append(excluded);
  std::unique_ptr<KyrCellManifoldsManager> second;
  KyrSharedManifoldAgent* secondAgent = nullptr;
  second.reset(
      new KyrCellManifoldsManager(&factory_, configuration_, bodies, again, &operatorJournal));
  KyrCellManifoldsManagerImpl* impl = second->GetCMManagerImpl();
  ASSERT_EQ(impl->AnalyseDomains(), 0);
  KyrDMAgentContext* context = KeptContext(impl);
  secondAgent = new KyrSharedManifoldAgent;
  secondAgent->SetDeclarativeManifoldsNotToBeShared(notShared);
  KyrDeclarativeManifoldAgent* held = secondAgent;
  ASSERT_EQ(impl->AddAgent(held), 0);
  ASSERT_NE(impl->CreateLiveBodyWithDRepOptions(), nullptr);
  secondAgent->SetAgentContext(context);
  ASSERT_EQ(secondAgent->CreateImageManifolds(), 0);
  std::set<KyrDeclarativeManifold*> expected = untouched;
  expected.erase(excluded);
  EXPECT_EQ(DeclarativesOf(KyrLiveBody::GetLiveBody(again)), expected);
  EXPECT_TRUE(NoOwedMemberMet());
}
}  // namespace
