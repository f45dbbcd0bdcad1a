// The extrapolation managers of topological operators: made only under their trace, numbered,
// nested, and ending their part of the run once.

#include <gtest/gtest.h>

#include <memory>

#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrOrxExtrapolations.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrTopOperator.h"
#include "KyrTrace.h"

namespace {

class PlainOperator : public KyrTopOperator {
 public:
  PlainOperator(KyrGeoFactory* factory, const KyrTopData& data)
      : KyrTopOperator(factory, &data, KyrBodyFreezeMode_On, nullptr, "Plain") {}
};

class KyrOrxExtrapolationsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    ForgetOwedMembersMet();
    configuration_ = new KyrSoftwareConfiguration();
    op_ = std::make_unique<PlainOperator>(&factory_, KyrTopData(configuration_, &journal_));
  }
  void TearDown() override {
    KyrOrxExtrapolations::Trace().SetActive(0);
    op_.reset();
    configuration_->Release();
  }
  KyrGeoFactory factory_;
  KyrOrxJournalList journal_;
  KyrSoftwareConfiguration* configuration_ = nullptr;
  std::unique_ptr<PlainOperator> op_;
};

// With the trace off nothing is made and neither counter moves.
TEST_F(KyrOrxExtrapolationsTest, TraceOff_NoManager) {
  KyrOrxExtrapolations::Trace().SetActive(0);
  const unsigned int made = KyrOrxExtrapolations::GetCreationCount();
  const unsigned short depth = KyrOrxExtrapolations::GetDepthCount();
  EXPECT_EQ(KyrOrxExtrapolations::Create(*op_), nullptr);
  EXPECT_EQ(KyrOrxExtrapolations::GetCreationCount(), made);
  EXPECT_EQ(KyrOrxExtrapolations::GetDepthCount(), depth);
}

// Two managers in a row are numbered one after the other and nest; the inner one ends first,
// each at its own depth without a null report. A null error writes nothing; an error writes
// its message between double quotes, and a manager ends its part once.
TEST_F(KyrOrxExtrapolationsTest, NestedManagersEndAtTheirDepth) {
  KyrOrxExtrapolations::Trace().SetActive(1);
  const unsigned int made = KyrOrxExtrapolations::GetCreationCount();
  const unsigned short depth = KyrOrxExtrapolations::GetDepthCount();
  std::unique_ptr<KyrOrxExtrapolations> outer(KyrOrxExtrapolations::Create(*op_));
  std::unique_ptr<KyrOrxExtrapolations> inner(KyrOrxExtrapolations::Create(*op_));
  ASSERT_NE(outer, nullptr);
  ASSERT_NE(inner, nullptr);
  EXPECT_EQ(KyrOrxExtrapolations::GetCreationCount(), made + 2);
  EXPECT_EQ(KyrOrxExtrapolations::GetDepthCount(), depth + 2);
  KyrOrxOutput::RedirectStandardToStrings(true);
  inner->Error(nullptr);
  EXPECT_EQ(KyrOrxExtrapolations::GetDepthCount(), depth + 1);
  EXPECT_EQ(KyrOrxOutput::GetOut().GetText(), "");
  const KyrError error("SomeMessage", "KyrTopologicalOperators");
  outer->Error(&error);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  // Once ended, the manager is no longer at the running depth (a null report); the record is
  // gone and the depth stays.
  outer->Error(&error);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  EXPECT_EQ(KyrOrxExtrapolations::GetDepthCount(), depth);
  EXPECT_EQ(KyrOrxOutput::GetOut().GetText(),
            "<**KyrOrxExtrapolations(Error) \"SomeMessage\"\n"
            "<**KyrOrxExtrapolations(Error) \"SomeMessage\"\n");
  KyrOrxOutput::GetOut().ClearText();
  const KyrError silent("", "");
  std::unique_ptr<KyrOrxExtrapolations> third(KyrOrxExtrapolations::Create(*op_));
  third->Error(&silent);
  EXPECT_EQ(KyrOrxOutput::GetOut().GetText(), "<**KyrOrxExtrapolations(Error) \"\"\n");
  KyrOrxOutput::RedirectStandardToStrings(false);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
}

// Without a topology implementation to make the useful-limits query, the end of a run reports
// the missing query, leaves that step and still ends the manager's part.
TEST_F(KyrOrxExtrapolationsTest, End_WithoutTheQueryLeavesThatStep) {
  KyrOrxExtrapolations::Trace().SetActive(1);
  const unsigned short depth = KyrOrxExtrapolations::GetDepthCount();
  std::unique_ptr<KyrOrxExtrapolations> manager(KyrOrxExtrapolations::Create(*op_));
  KyrListPtrKyrIOrxObject objects;
  KyrOrxOutput::RedirectStandardToStrings(true);
  const int reports = KyrOrxnullHooks::Count();
  EXPECT_EQ(OwedMemberMetBy([&] { manager->End(objects); }), "");
  KyrOrxOutput::RedirectStandardToStrings(false);
  EXPECT_EQ(KyrOrxnullHooks::Count(), reports + 1);
  EXPECT_EQ(KyrOrxExtrapolations::GetDepthCount(), depth);
  ForgetOwedMembersMet();
}

}  // namespace
