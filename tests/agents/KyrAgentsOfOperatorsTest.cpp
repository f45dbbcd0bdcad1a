// The agents a caller adds to a topological operator: a copy of the operator's data clones
// them, the operator's dump lets each dump itself.

#include <gtest/gtest.h>

#include <string>

#include "KyrOrxOutput.h"
#include "KyrTestAgent.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrTopOperator.h"

namespace {
TEST(KyrAgentsOfOperators, CopyAfterRun_ClonesTheAddedAgents_DumpShowsEach) {
  ForgetOwedMembersMet();
  auto* source = new KyrTopOperator("Source", KyrTopData());
  auto* target = new KyrTopOperator("Target", KyrTopData());
  auto* agent = new KyrTestRunAgent;
  KyrDeclarativeManifoldAgent* added = agent;
  ASSERT_EQ(source->AppendDeclarativeManifoldAgent(added), 0);
  target->CopyBaseClassDataPostRunFrom(source);
  const KyrListPtrKyrDeclarativeManifoldAgent* copied = target->GetAddedAgents();
  ASSERT_NE(copied, nullptr);
  ASSERT_EQ(copied->Size(), 1);
  EXPECT_NE((*copied)[1], agent) << "a clone, not the source's agent";
  EXPECT_NE(dynamic_cast<KyrTestRunAgent*>((*copied)[1]), nullptr);

  KyrOrxOutput out;
  target->Dump(out);
  const std::string text = out.GetText();
  EXPECT_NE(text.find("1 User added KyrDeclarativeManifoldAgent :"), std::string::npos) << text;
  EXPECT_NE(text.find("Attribute KyrTestRunAgent"), std::string::npos) << text;
  EXPECT_EQ(text.find("NULL agent"), std::string::npos) << text;
  source->Release();
  target->Release();
  EXPECT_TRUE(NoOwedMemberMet());
}

// The operator gives up only its own reference to an added agent: an agent that someone else
// also holds outlives the operator, and the last release destroys it.
TEST(KyrAgentsOfOperators, Destruction_ReleasesTheAddedAgents_AHeldAgentOutlivesTheOperator) {
  auto* op = new KyrTopOperator("Holder", KyrTopData());
  auto* held = new KyrTestRunAgent;
  held->AddRef();  // the caller's own reference, kept after the operator is gone
  KyrDeclarativeManifoldAgent* added = held;
  ASSERT_EQ(op->AppendDeclarativeManifoldAgent(added), 0);
  op->Release();
  EXPECT_EQ(held->GetPriority(), 7) << "the agent is still alive";
  EXPECT_EQ(held->Release(), 0u);
}
}  // namespace
