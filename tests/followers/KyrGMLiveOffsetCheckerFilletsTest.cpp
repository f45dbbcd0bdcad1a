// The offset checker's fillet rule for fillets that carry local radii or a section of their own,
// and the model check that stands before the rules in Run.

#include <gtest/gtest.h>

#include <string>

#include "KyrBoneFillet.h"
#include "KyrGMLiveOffsetChecker.h"
#include "KyrGMLiveOffsetGroupsTestFixture.h"
#include "KyrIntersectionHVertex.h"
#include "KyrTestOwedMembers.h"

namespace {

class KyrGMLiveOffsetCheckerFilletsTest : public KyrGMLiveOffsetGroupsFixture {};

// A fillet of one local radius with the plain radius and section kinds passes; two local radii
// (a variable fillet) or a section of its own fail with 3.
struct FilletRow {
  const char* label;
  int localRadii;
  KyrFilletSectionType section;
  int32_t expected;
};

void PrintTo(const FilletRow& row, std::ostream* os) { *os << row.label; }

class KyrGMLiveOffsetFilletRule : public KyrGMLiveOffsetCheckerFilletsTest,
                                  public ::testing::WithParamInterface<FilletRow> {};

TEST_P(KyrGMLiveOffsetFilletRule, LocalRadiiAndSection) {
  const FilletRow& row = GetParam();
  Offset({{0, 2.0}, {1, 3.0}});
  KyrBoneFillet* bone = FilletOn(1);
  for (int i = 0; i < row.localRadii; ++i) {
    double angle = 0.0;
    ASSERT_NE(bone->CreateLocalRadius(live_->CreateIntersectionHVertex(), 1.0 + i, &angle, 0),
              nullptr);
  }
  bone->SetSectionType(row.section);
  EXPECT_EQ(Rules(), row.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Fillets, KyrGMLiveOffsetFilletRule,
    ::testing::Values(FilletRow{"OneLocalRadius", 1, KyrFilletSectionUnknown, 0},
                      FilletRow{"TwoLocalRadii", 2, KyrFilletSectionUnknown, 3},
                      FilletRow{"ConicSection", 0, KyrFilletSectionConic, 3}),
    [](const auto& info) { return std::string(info.param.label); });

// In Run the model check comes first: an offset that fails it gives its negated diagnosis even
// when a rule would fail too (one skin, code 10).
TEST_F(KyrGMLiveOffsetCheckerFilletsTest, Run_ModelCheckFailureHidesTheRules) {
  Offset({{0, 2.0}});
  EXPECT_EQ(Rules(), 10);
  ForgetOwedMembersMet();
  KyrGMLiveOffsetChecker checker(live_, infra_.get());
  EXPECT_EQ(checker.Run(), -1);
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
