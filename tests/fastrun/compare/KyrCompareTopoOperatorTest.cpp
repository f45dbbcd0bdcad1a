// The comparison as an operator: made with its factory, data, objects and context, run like any
// topological operator, answering the context's verdict; its identifier and meta-class; the
// reference it holds on the context; refused creations.

#include <gtest/gtest.h>

#include "KyrCompareTopoContext.h"
#include "KyrCompareTopoFixtures.h"
#include "KyrCompareTopology.h"
#include "KyrCompareTopologyExt.h"
#include "KyrGeoFactory.h"
#include "KyrObjectModel.h"
#include "KyrOrxReplayRecord.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrVqBody.h"

namespace {

// Runs the topological comparison as an operator on cubes built in one factory, and compares what
// the operator answers with the verdict expected of the context. Two cubes are built alike and the
// third is built to compare as different. Tests create operators through KyrCreateCompareTopology
// on one context shared within the test, and release them themselves. That context counts its
// references, so the tests can tell whether an operator took one and gave it back.
class KyrCompareTopoOperatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    first_.MakeClosedCube();
    second_.MakeClosedCube();
    KyrCompareTopoFixtures::MakeCube(third_, {0, 1, 2, 3, 4});
    context_ = KyrCompareTopoContext::Create(&factory_, &configuration_);
  }
  // The context was made with pointers to factory_ and configuration_; it is released here, while
  // both members still exist.
  void TearDown() override { context_->Release(); }
  KyrGeoFactory factory_;
  KyrSoftwareConfiguration configuration_;
  KyrTopData data_{&configuration_};
  KyrTestBrep first_{factory_};
  KyrTestBrep second_{factory_};
  KyrTestBrep third_{factory_};
  KyrCompareTopoContext* context_ = nullptr;
};

TEST_F(KyrCompareTopoOperatorTest, Run_OutcomeOfTheContext) {
  // All three cases share one context, so the last one, a body against itself, also shows that an
  // earlier Outcome_Different does not carry over.
  const struct {
    KyrTestBrep* other;
    KyrCompareTopologyOutcome expected;
  } kCases[] = {{&second_, Outcome_Same}, {&third_, Outcome_Different}, {&first_, Outcome_Same}};
  for (const auto& c : kCases) {
    KyrCompareTopology* op =
        KyrCreateCompareTopology(&factory_, &data_, first_.BodyItf(), c.other->BodyItf(), context_);
    ASSERT_NE(op, nullptr);
    EXPECT_EQ(op->GetOutcome(), Outcome_Unset);
    // Run answers 0 for differing bodies too: the verdict is read from GetOutcome, not from the
    // return code.
    EXPECT_EQ(op->Run(), 0);
    EXPECT_EQ(op->GetOutcome(), c.expected);
    op->Release();
  }
}

// While operators are recorded, the context's comparison runs through the operator: the same
// verdicts as the direct comparison, and no operator left holding the context.
TEST_F(KyrCompareTopoOperatorTest, ContextCompare_WhileRecording_GoesThroughTheOperator) {
  const struct {
    KyrTestBrep* other;
    KyrCompareTopologyOutcome expected;
  } kCases[] = {{&second_, Outcome_Same}, {&third_, Outcome_Different}, {&first_, Outcome_Same}};
  const unsigned long references = context_->GetRefCount();
  ForgetOwedMembersMet();
  KyrOrxReplayRecord::SetRecording(true);
  for (const auto& c : kCases) {
    EXPECT_EQ(context_->Compare(first_.BodyItf(), c.other->BodyItf()), c.expected);
    EXPECT_EQ(context_->GetRefCount(), references);
  }
  // Recording is switched by a static call and would outlast this test. The loop uses EXPECT, not
  // ASSERT, because a fatal failure would return before this line.
  KyrOrxReplayRecord::SetRecording(false);
  EXPECT_TRUE(NoOwedMemberMet());
  for (const auto& c : kCases)
    EXPECT_EQ(context_->Compare(first_.BodyItf(), c.other->BodyItf()), c.expected);
}

TEST_F(KyrCompareTopoOperatorTest, Identity_IdentifierMetaClassAndContextReference) {
  const unsigned long before = context_->GetRefCount();
  KyrCompareTopology* op =
      KyrCreateCompareTopology(&factory_, &data_, first_.BodyItf(), second_.BodyItf(), context_);
  EXPECT_STREQ(op->GetOperatorId(), "KyrCompareTopology");
  EXPECT_EQ(op->GetMetaClass(), KyrCompareTopology::StaticMetaClass());
  EXPECT_EQ(op->GetMetaClass()->GetBase(), KyrTopOperator::StaticMetaClass());
  EXPECT_EQ(context_->GetRefCount(), before + 1);
  auto* extension = static_cast<KyrCompareTopologyExt*>(op->GetTopExtensible(false));
  ASSERT_NE(extension, nullptr);
  EXPECT_EQ(extension->GetOperator(), op);
  EXPECT_EQ(extension->GetContext(), context_);
  // A new operator already has a holder, whose value stays Outcome_Unset until an expectation is
  // given.
  EXPECT_EQ(extension->GetExpectedOutcomeHolder()->value, Outcome_Unset);
  op->Release();
  EXPECT_EQ(context_->GetRefCount(), before);
}

TEST_F(KyrCompareTopoOperatorTest, MissingArgument_NullReportAndNoOperator) {
  const long before = KyrOrxnullHooks::Count();
  EXPECT_EQ(KyrCreateCompareTopology(&factory_, &data_, first_.BodyItf(), nullptr, context_),
            nullptr);
  EXPECT_EQ(KyrCreateCompareTopology(nullptr, &data_, first_.BodyItf(), second_.BodyItf(), nullptr),
            nullptr);
  // Each missing argument is reported by itself: one for the null body in the first call, two for
  // the null factory and null context in the second, so 1 + 2 = 3.
  EXPECT_EQ(KyrOrxnullHooks::Count(), before + 3);
}

}  // namespace
