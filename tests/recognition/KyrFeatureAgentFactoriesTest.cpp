// The creation functions of the feature agents that hand over to an agent of another area.

#include <gtest/gtest.h>

#include <memory>

#include "KyrDRepNameCarrierAgent.h"
#include "KyrFeatureAgentFactories.h"
#include "KyrTestOwedMembers.h"

TEST(KyrFeatureAgentFactories, NameCarrier_TheByteIsTheStrictFlag) {
  const struct {
    unsigned char flag;
    bool strict;
  } rows[] = {{0, false}, {1, true}, {2, true}, {255, true}};
  for (const auto& row : rows) {
    SCOPED_TRACE(static_cast<int>(row.flag));
    std::unique_ptr<KyrDeclarativeManifoldAgent> agent;
    EXPECT_EQ(OwedMemberMetBy([&] { agent.reset(KyrCreateDRepNameCarrierAgent(row.flag)); }), "");
    auto* carrier = dynamic_cast<KyrDRepNameCarrierAgent*>(agent.get());
    ASSERT_NE(carrier, nullptr);
    EXPECT_EQ(carrier->IsStrict(), row.strict);
    EXPECT_EQ(carrier->GetPriority(), 43);
  }
}
