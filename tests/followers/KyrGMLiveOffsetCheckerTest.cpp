// The offset checker over the offsets of a box's live body: offset groups (in the offset layer)
// whose skins hold reference groups with their offset values, and fillets inside them. The
// total is the sum of the codes of every offset.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KyrError.h"
#include "KyrGMLiveOffsetChecker.h"
#include "KyrGMLiveOffsetGroupsTestFixture.h"
#include "KyrTestOwedMembers.h"

namespace {

class KyrGMLiveOffsetCheckerTest : public KyrGMLiveOffsetGroupsFixture {
 protected:
  int32_t Run() {
    KyrGMLiveOffsetChecker checker(live_, infra_.get());
    checker.SetIsLastRun(true);
    checker.SetIsCalledByLiveOperator(true);
    return checker.Run();
  }
};

TEST_F(KyrGMLiveOffsetCheckerTest, NoOffset_PassesAndMissingInputsAreRefused) {
  EXPECT_EQ(Run(), 0);
  KyrGMLiveOffsetChecker noBody(nullptr, infra_.get());
  EXPECT_THROW(noBody.Run(), KyrError);
  KyrGMLiveOffsetChecker noInfra(live_, nullptr);
  EXPECT_THROW(noInfra.Run(), KyrError);
}

struct RuleRow {
  const char* label;
  std::vector<std::pair<int, double>> skins;
  int fillet;  // the cell manifold of a fillet in the offset (-1: none)
  int radiusType;
  int32_t expected;
};

void PrintTo(const RuleRow& row, std::ostream* os) { *os << row.label; }

class KyrGMLiveOffsetRules : public KyrGMLiveOffsetCheckerTest,
                             public ::testing::WithParamInterface<RuleRow> {};

TEST_P(KyrGMLiveOffsetRules, CodeOfOneOffset) {
  const RuleRow& row = GetParam();
  Offset(row.skins);
  if (row.fillet >= 0) FilletOn(row.fillet, row.radiusType);
  EXPECT_EQ(Rules(), row.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, KyrGMLiveOffsetRules,
    ::testing::Values(
        RuleRow{"TwoDistinctSkinsPass", {{0, 2.0}, {1, 3.0}}, -1, 0, 0},
        RuleRow{"OneSkinIsTen", {{0, 2.0}}, -1, 0, 10},
        RuleRow{"OneSkinIsTenEvenWithABadFillet", {{0, 2.0}}, 0, 1, 10},
        RuleRow{"SameValuesAreTwo", {{0, 2.0}, {1, 2.0}}, -1, 0, 2},
        RuleRow{"ValuesWithinTheToleranceAreTwo", {{0, 2.0}, {1, 2.0 + 1e-13}}, -1, 0, 2},
        RuleRow{"LastTwoOfThreeShareAValue", {{0, 1.0}, {1, 2.0}, {2, 2.0}}, -1, 0, 2},
        RuleRow{"ConstantFilletPasses", {{0, 2.0}, {1, 3.0}}, 1, 0, 0},
        RuleRow{"ChordFilletIsThree", {{0, 2.0}, {1, 3.0}}, 1, 1, 3},
        RuleRow{"SameValuesBeforeTheFilletRule", {{0, 2.0}, {1, 2.0}}, 1, 1, 2}),
    [](const auto& info) { return std::string(info.param.label); });

// Every offset is visited: codes 10 and 3 add up.
TEST_F(KyrGMLiveOffsetCheckerTest, TwoFailingOffsets_AddTheirCodes) {
  Offset({{0, 2.0}});
  Offset({{1, 2.0}, {2, 3.0}});
  FilletOn(2, 1);
  EXPECT_EQ(Rules(), 13);
}

// Run asks the model check of each offset first: an offset whose specification links no
// reference fails it with one inconsistency, which Run answers negated, before any rule.
TEST_F(KyrGMLiveOffsetCheckerTest, Run_AModelCheckFailureComesBeforeTheRules) {
  Offset({{0, 2.0}, {1, 3.0}});
  ForgetOwedMembersMet();
  EXPECT_EQ(Run(), -1);
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
