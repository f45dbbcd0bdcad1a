// What a top operator takes from another after a run: clones of its added agents, never the
// agents themselves.

#include <gtest/gtest.h>

#include "../agents/KyrTestAgent.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrOrxJournalList.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestOperator.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"

namespace {

// Two post-run copies (through the platform base) from the same source give the destination two
// clones of the source's agent.
TEST(KyrTopOperatorPostRunCopy, TwoCopies_TwoClonesOfEachAgentNeverTheAgentItself) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrOrxJournalList journal;
  KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
  KyrTestOperator* source = new KyrTestOperator(&factory, KyrTopData(configuration, &journal));
  KyrTestOperator* target = new KyrTestOperator(&factory, KyrTopData(configuration, &journal));
  KyrDeclarativeManifoldAgent* agent = new KyrTestRunAgent();
  KyrDeclarativeManifoldAgent* own = agent;
  ASSERT_EQ(source->AppendDeclarativeManifoldAgent(agent), 0);
  target->CopyBaseClassDataPostRunFrom(source);
  target->CopyBaseClassDataPostRunFrom(source);
  ASSERT_NE(target->GetAddedAgents(), nullptr);
  const KyrListPtrKyrDeclarativeManifoldAgent& agents = *target->GetAddedAgents();
  ASSERT_EQ(agents.Size(), 2);
  for (int i = 1; i <= agents.Size(); ++i) {
    EXPECT_NE(agents[i], own) << i;
    EXPECT_NE(dynamic_cast<KyrTestRunAgent*>(agents[i]), nullptr) << i;
  }
  EXPECT_NE(agents[1], agents[2]);
  ASSERT_NE(source->GetAddedAgents(), nullptr);
  const KyrListPtrKyrDeclarativeManifoldAgent& kept = *source->GetAddedAgents();
  ASSERT_EQ(kept.Size(), 1);
  EXPECT_EQ(kept[1], own);
  target->Release();
  source->Release();
  configuration->Release();
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
