// Errors, the null report, the internal-error report and the fatal error.

#include <gtest/gtest.h>

#include "KyrError.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxFatal.h"
#include "KyrOrxInternalErrorReport.h"
#include "KyrOrxnull.h"
#include "KyrTopObjInternalError.h"

// The error is thrown by its own type but caught by reference to a base, so the class name, source
// position and parameters checked here must survive a catch that knows the base alone.
TEST(KyrErrorTest, Throw_RecordsSourceAndIsCaughtByBaseClass) {
  int line = 0;
  try {
    // This line has to stay directly above the throw: it works out the throw's line number as its
    // own plus one, and a line put between them would break the comparison with GetSourceLine.
    line = __LINE__ + 1;
    KYR_THROW(KyrTopObjInternalError(0x2000d, "Member", "KyrClass"));
  } catch (const KyrInternalError& e) {
    EXPECT_STREQ(e.ClassName(), "KyrTopObjInternalError");
    EXPECT_EQ(e.GetSourceLine(), line);
    EXPECT_NE(std::string(e.GetSourceFile()).find("KyrErrorTest.cpp"), std::string::npos);
    EXPECT_EQ(e.GetParameters(), (std::vector<std::string>{"Member", "KyrClass"}));
    // The id ends in the code written as upper-case hexadecimal, so 0x2000d gives 2000D.
    EXPECT_EQ(e.GetMessageId(), "TopObjInternalError_2000D");
    EXPECT_EQ(e.GetCatalog(), "KyrTopologicalObjects");
    EXPECT_NE(std::string(e.what()).find("TopObjInternalError_2000D"), std::string::npos);
  }
}

TEST(KyrErrorTest, IsAKindOf_FollowsTheHierarchy) {
  struct Row {
    const char* name;
    bool expected;
  };
  KyrTopObjInternalError error(0x20009);
  for (Row r : {Row{"KyrTopObjInternalError", true}, Row{"KyrInternalError", true},
                Row{"KyrError", true}, Row{"KyrInputError", false}, Row{nullptr, false}})
    EXPECT_EQ(error.IsAKindOf(r.name), r.expected) << (r.name ? r.name : "null");
  // The test owns what Clone returns. The assertion on the clone's dynamic type has to come before
  // the static_cast below, which checks nothing itself.
  std::unique_ptr<KyrError> copy(error.Clone());
  ASSERT_TRUE(dynamic_cast<KyrTopObjInternalError*>(copy.get()));
  EXPECT_EQ(static_cast<KyrTopObjInternalError*>(copy.get())->GetCode(), 0x20009);
  EXPECT_TRUE(KyrOrxNoMoreMemory().IsAKindOf("KyrError"));
  EXPECT_FALSE(KyrInputError().IsAKindOf("KyrInternalError"));
}

TEST(KyrErrorTest, NotYetBuilt_ThrowsNotProvidedNamingTheMember) {
  try {
    KYR_NOT_YET_BUILT("KyrVqSomething::Member");
    FAIL();
  } catch (const KyrTopObjInternalError& e) {
    EXPECT_EQ(e.GetCode(), 0x20001);
    ASSERT_EQ(e.GetParameters().size(), 1u);
    EXPECT_EQ(e.GetParameters()[0], "KyrVqSomething::Member");
  }
}

// A marker is counted before its error is thrown, so that a guard that swallows the error still
// leaves the meeting visible; each member is named once, in the order first met.
TEST(KyrErrorTest, NotYetBuilt_CountedEvenWhenSwallowedAndNamedOnce) {
  // The hooks keep their count and names beyond a single test, so the test clears them before and
  // after.
  KyrNotYetBuiltHooks::Reset();
  EXPECT_EQ(KyrNotYetBuiltHooks::Count(), 0);
  EXPECT_STREQ(KyrNotYetBuiltHooks::MembersMet(), "");
  for (const char* member : {"KyrVqA::First", "KyrVqB::Second", "KyrVqA::First", ""}) {
    try {
      KYR_NOT_YET_BUILT(member);
    } catch (const KyrError&) {
      // a guard of the library that catches platform errors
    }
  }
  // Four markers give a count of 4 but three names: the repeated KyrVqA::First is listed once, and
  // the empty name appears as a placeholder.
  EXPECT_EQ(KyrNotYetBuiltHooks::Count(), 4);
  EXPECT_STREQ(KyrNotYetBuiltHooks::MembersMet(),
               "KyrVqA::First, KyrVqB::Second, (unnamed member)");
  KyrNotYetBuiltHooks::Reset();
  EXPECT_EQ(KyrNotYetBuiltHooks::Count(), 0);
  EXPECT_STREQ(KyrNotYetBuiltHooks::MembersMet(), "");
}

TEST(KyrNullReportTest, Report_CountsAndThrowsOnlyWhenAsked) {
  KyrOrxnullHooks::Reset();
  KyrOrxnull();
  KyrOrxnull("file", 12);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 2);
  // From here a report also throws. The third report is counted although it leaves by exception,
  // hence 3 below.
  KyrOrxnullHooks::SetThrowOnReport(true);
  try {
    KyrOrxnull("here", 7);
    FAIL();
  } catch (const KyrOrxNullReported& r) {
    EXPECT_STREQ(r.sourceName, "here");
    EXPECT_EQ(r.line, 7);
  }
  KyrOrxnullHooks::SetThrowOnReport(false);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 3);
  KyrOrxnullHooks::Reset();
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);

  KyrOrxInternalErrorReportHooks::Reset();
  orxier(667);
  EXPECT_EQ(KyrOrxInternalErrorReportHooks::Count(), 1);
  EXPECT_EQ(KyrOrxInternalErrorReportHooks::LastCode(), 667);
}

TEST(KyrFatalErrorDeathTest, Fatal_AbortsWithItsText) {
  // The call runs in a child process, so its abort does not end the test program. The second
  // argument is a pattern matched against the child's error output.
  EXPECT_DEATH(KyrOrxFatalError("AssertionFailed:iPos > 0 && iPos <= _Size"),
               "AssertionFailed:iPos > 0 && iPos <= _Size");
}
