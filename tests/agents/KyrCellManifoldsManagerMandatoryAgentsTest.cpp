// The agents that the cell-manifolds manager adds by itself before a make-live run: which of
// them a run gets, by its inputs, its journal, its lists, a global transformation and a merger
// already in the list.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KyrCellManifoldMerger.h"
#include "KyrCellManifoldsManagerFixture.h"
#include "KyrDRepNameCarrierAgent.h"
#include "KyrDeclarativeManifoldCarrierBase.h"
#include "KyrMathTransformation.h"
#include "KyrOrxAttrId.h"
#include "KyrSharedManifoldAgent.h"

namespace {

// The class names of the agents of the manager's list, in list order.
std::vector<std::string> AgentNames(KyrCellManifoldsManager& manager) {
  KyrListPtrKyrDeclarativeManifoldAgent agents;
  manager.GetDeclarativeManifoldAgents(agents);
  std::vector<std::string> names;
  for (int i = 1; i <= agents.Size(); ++i) {
    // The name carrier answers the identifier of its base class.
    if (dynamic_cast<KyrDRepNameCarrierAgent*>(agents[i])) {
      names.push_back("KyrDRepNameCarrierAgent");
    } else {
      names.push_back(agents[i]->GetOrxAttrId().GetDefinition()->name);
    }
  }
  return names;
}

class KyrCellManifoldsManagerMandatoryAgentsTest : public KyrCellManifoldsManagerTest {
 protected:
  // A datum manifold of the input's live body, for the lists of declarative manifolds.
  KyrListPtrKyrDeclarativeManifold InputDatum() {
    KyrLiveBody* live = KyrLiveBody::GetLiveBody(input_.BodyItf());
    KyrListPtrKyrCell cells;
    cells.Append(dynamic_cast<KyrCell*>(inputSolid_.faces[0]->GetInterface()));
    KyrListPtrKyrCellManifold representation;
    representation.Append(live->CreateCellManifold(cells));
    EXPECT_NE(representation[1], nullptr);
    live->CreateDatumManifold()->Init(representation);
    KyrListPtrKyrDeclarativeManifold list;
    list.Append(representation[1]->GetDeclarativeManifold());
    return list;
  }
};

// A run whose output has only volume domains, all of them from the inputs, with no journal, no
// merger, no canonic recognizer and empty lists only copies: it gets the shared agent and the
// group agents, and no creator, carrier, canonic recognizer or datum creator.
TEST_F(KyrCellManifoldsManagerMandatoryAgentsTest, CopyOnly_SharedAgentThenTheGroupAgents) {
  KyrTestBrep empty(factory_);
  manager_.reset(new KyrCellManifoldsManager(&factory_, &configuration_, LiveInput(),
                                             empty.BodyItf(), &operatorJournal_));
  ASSERT_EQ(Impl()->AnalyseDomains(), 0);
  ASSERT_TRUE(Impl()->AllDomainsFromOutputBodyAreInInputBodies());
  EXPECT_EQ(Impl()->CreateMandatoryAgents(nullptr, nullptr), 0);
  EXPECT_EQ(AgentNames(*manager_),
            (std::vector<std::string>{"KyrSharedManifoldAgent", "KyrCellManifoldGroupCarrier",
                                      "KyrDRepNameCarrierAgent"}));
  // With one input body, the shared agent checks at level 1.
  KyrListPtrKyrDeclarativeManifoldAgent agents;
  manager_->GetDeclarativeManifoldAgents(agents);
  auto* shared = dynamic_cast<KyrSharedManifoldAgent*>(agents[1]);
  ASSERT_NE(shared, nullptr);
  EXPECT_EQ(shared->GetCheckLevel(), 1);

  // A journal makes the same run a full one.
  manager_.reset(new KyrCellManifoldsManager(&factory_, &configuration_, LiveInput(),
                                             empty.BodyItf(), &operatorJournal_));
  ASSERT_EQ(Impl()->AnalyseDomains(), 0);
  KyrOrxJournalList journal;
  EXPECT_EQ(Impl()->CreateMandatoryAgents(&journal, nullptr), 0);
  EXPECT_EQ(
      AgentNames(*manager_),
      (std::vector<std::string>{
          "KyrSharedManifoldAgent", "KyrCellManifoldCreator", "KyrDeclarativeManifoldCarrier",
          "KyrDeclarativeManifoldDuplicationCarrier", "KyrCanonicAdvancedRecognizer",
          "KyrDatumManifoldCreator", "KyrCellManifoldGroupCarrier", "KyrDRepNameCarrierAgent"}));
}

// A global transformation in the agent input data replaces the creator by the transformation
// creator, and the datum, declarative manifold and duplication carriers by the transformation
// carrier.
TEST_F(KyrCellManifoldsManagerMandatoryAgentsTest,
       GlobalTransformation_ReplacesCreatorAndCarriers) {
  struct Row {
    const char* name;
    bool transformation;
    std::vector<std::string> agents;
  };
  const Row rows[] = {
      {"without transformation",
       false,
       {"KyrSharedManifoldAgent", "KyrCellManifoldCreator", "KyrDeclarativeManifoldCarrier",
        "KyrDeclarativeManifoldDuplicationCarrier", "KyrDatumManifoldCarrier",
        "KyrDatumManifoldCreator", "KyrCellManifoldGroupCarrier", "KyrDRepNameCarrierAgent"}},
      {"with transformation",
       true,
       {"KyrSharedManifoldAgent", "KyrCellManifoldCreatorTransfoContext",
        "KyrDeclarativeManifoldCarrierTransfoContext", "KyrDatumManifoldCreator",
        "KyrCellManifoldGroupCarrier", "KyrDRepNameCarrierAgent"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    MakeManager(LiveInput());
    // A type-change list calls for the datum carrier; the canonic recognizer is left out.
    manager_->SetTypeChangeAllowedDeclarativeManifolds(InputDatum());
    Impl()->SetCanonicRecognizerMode(false);
    if (row.transformation)
      Impl()->SetGlobalTransformation(
          KyrMathTransformation::Translation(KyrMathVector(1.0, 0.0, 0.0)));
    ASSERT_EQ(Impl()->AnalyseDomains(), 0);
    KyrOrxJournalList journal;
    EXPECT_EQ(Impl()->CreateMandatoryAgents(&journal, nullptr), 0);
    EXPECT_EQ(AgentNames(*manager_), row.agents);
    manager_.reset();
    // The next row makes the input live again, with a datum manifold of its own.
    dynamic_cast<KyrLiveBodyOrx*>(KyrLiveBody::GetLiveBody(input_.BodyItf()))->RemoveLiveBody();
  }
}

// A merger already in the list: no shared agent, no creator and no datum creator; the carriers
// made search the parents of their images.
TEST_F(KyrCellManifoldsManagerMandatoryAgentsTest, Merger_NoSharedAgentCreatorOrDatumCreator) {
  MakeManager(LiveInput());
  Impl()->SetCanonicRecognizerMode(false);
  KyrDeclarativeManifoldAgent* merger = new KyrCellManifoldMerger;
  ASSERT_EQ(Impl()->AddAgent(merger), 0);
  ASSERT_EQ(Impl()->AnalyseDomains(), 0);
  KyrOrxJournalList journal;
  EXPECT_EQ(Impl()->CreateMandatoryAgents(&journal, nullptr), 0);
  EXPECT_EQ(AgentNames(*manager_),
            (std::vector<std::string>{"KyrCellManifoldMerger", "KyrDeclarativeManifoldCarrier",
                                      "KyrDeclarativeManifoldDuplicationCarrier",
                                      "KyrCellManifoldGroupCarrier", "KyrDRepNameCarrierAgent"}));
  KyrListPtrKyrDeclarativeManifoldAgent agents;
  manager_->GetDeclarativeManifoldAgents(agents);
  for (int i = 2; i <= 3; ++i) {
    auto* carrier = dynamic_cast<KyrDeclarativeManifoldCarrierBase*>(agents[i]);
    ASSERT_NE(carrier, nullptr) << i;
    EXPECT_TRUE(carrier->IsParentSearchForced()) << i;
  }
  // Without a merger the same carriers do not.
  MakeManager(LiveInput());
  Impl()->SetCanonicRecognizerMode(false);
  ASSERT_EQ(Impl()->AnalyseDomains(), 0);
  EXPECT_EQ(Impl()->CreateMandatoryAgents(&journal, nullptr), 0);
  manager_->GetDeclarativeManifoldAgents(agents);
  int carriers = 0;
  for (int i = 1; i <= agents.Size(); ++i) {
    if (auto* carrier = dynamic_cast<KyrDeclarativeManifoldCarrierBase*>(agents[i])) {
      ++carriers;
      EXPECT_FALSE(carrier->IsParentSearchForced()) << i;
    }
  }
  EXPECT_EQ(carriers, 2);
}

}  // namespace
