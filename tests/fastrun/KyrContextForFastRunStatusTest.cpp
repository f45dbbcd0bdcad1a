// Statuses of the fast-run context, their reason texts, and the switches read before the run.
// A switch is read once per process, so each case that sets one runs in a child process.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "KyrContextForFastRunExt.h"
#include "KyrContextForFastRunFixtures.h"
#include "KyrEnvironment.h"
#include "KyrError.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxFunctionRegistry.h"
#include "KyrOrxPool.h"
#include "KyrOrxStream.h"
#include "KyrOrxnull.h"
#include "KyrSubdInternalError.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestTopoDebug.h"
#include "KyrTopoDebug.h"

namespace {

// The expected values are the state straight after construction: both statuses Unset, no reason
// text, a reference count of 1 and the generic solution. GetExtensible answers the very object the
// holder keeps, so the pointers are compared, not the contents.
TEST(KyrContextForFastRunStatusTest, NewContext_BothStatusesUnsetAndIdentifiersIncrease) {
  KyrContextHolder a(new KyrTestPlainContext);
  KyrContextHolder b(new KyrTestPlainContext);
  EXPECT_EQ(a->GetStatus(), KyrFastRunUnset);
  EXPECT_EQ(a->GetSmartificationStatus(), KyrSmartificationUnset);
  EXPECT_EQ(a->GetInfoOnFastRunImpossible(), KyrString(""));
  // Identifiers go up by exactly one per construction, so a and b must be created back to back.
  // Another context built between them would make the difference 2.
  EXPECT_EQ(b->GetId(), a->GetId() + 1);
  EXPECT_EQ(a->GetRefCount(), 1u);
  EXPECT_EQ(a->GetFastRunSolution(), KyrFastRunSolutionGeneric);
  EXPECT_EQ(a->GetExtensible(), a.context);
  EXPECT_EQ(KyrOrxPoolStats::Family("KyrContextForFastRunExt"), kyrorxPoolTEMP);
}

// The separator " - " goes between two reasons and never before the first.
// SetFastRunStatusImpossible and SetSmartificationStatusImpossible each add to their own text,
// while SetStatusImpossible adds the same reason to both. After "first", "second", "smart" and
// "both", the fast-run text holds three parts and the smartification text two.
TEST(KyrContextForFastRunStatusTest, TwoReasons_JoinedByDashAndEachStatusKeepsItsOwn) {
  KyrContextHolder context(new KyrTestPlainContext);
  context->SetFastRunStatusImpossible("first");
  context->SetFastRunStatusImpossible("second");
  context->SetSmartificationStatusImpossible("smart");
  EXPECT_EQ(context->GetStatus(), KyrFastRunImpossible);
  EXPECT_EQ(context->GetInfoOnFastRunImpossible(), KyrString("first - second"));
  EXPECT_EQ(context->GetInfoOnSmartificationImpossible(), KyrString("smart"));
  context->SetStatusImpossible("both");
  EXPECT_EQ(context->GetInfoOnFastRunImpossible(), KyrString("first - second - both"));
  EXPECT_EQ(context->GetInfoOnSmartificationImpossible(), KyrString("smart - both"));
  EXPECT_EQ(context->GetSmartificationStatus(), KyrSmartificationImpossible);
}

TEST(KyrContextForFastRunStatusTest, SetSmartificationDone_StoresTheCountAndTheStatus) {
  KyrContextHolder context(new KyrTestPlainContext);
  context->SetSmartificationDone(4);
  EXPECT_EQ(context->GetSmartificationStatus(), KyrSmartificationDone);
  EXPECT_EQ(context->GetNbOldJournalElementsRetrievedBySmartification(), 4);
}

// The setter returns the value it replaces, which lets a caller restore it later. A new context
// starts at 0, so the calls with 1 and then 0 answer 0 and then 1.
TEST(KyrContextForFastRunStatusTest, IgnoreAttributeManagement_AnswersThePreviousValue) {
  KyrContextHolder context(new KyrTestPlainContext);
  EXPECT_EQ(context->SetIgnoreAttributeManagement(1), 0);
  EXPECT_EQ(context->SetIgnoreAttributeManagement(0), 1);
  EXPECT_EQ(context->GetIgnoreAttributeManagement(), 0);
}

TEST(KyrContextForFastRunStatusTest, LevelToExecuteWithoutOperator_NullReportAndMinusOne) {
  KyrContextHolder context(new KyrTestPlainContext);
  // The hook counter is shared by the whole process, so the test compares against a starting
  // value. The two getters below must report one null each, which gives before + 2.
  const long before = KyrOrxnullHooks::Count();
  EXPECT_EQ(context->GetLevelToExecute(), -1);
  EXPECT_EQ(context->GetSoftwareConfiguration(), nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), before + 2);
}

TEST(KyrContextForFastRunStatusTest, GenericContextWithoutManagement_DefaultsThrowInternalError) {
  KyrContextHolder context(new KyrTestPlainContext);
  EXPECT_EQ(context->IsAttributeManagementActive(), 0);
  EXPECT_EQ(context->CheckForbiddenOptions(), 1);
  EXPECT_EQ(context->AreTheyEqualInputParameters(0.1, 0.1), 1);
  // The comparison is exact and has no tolerance. std::nextafter gives the closest double above
  // 0.1, so even the smallest possible difference must answer 0.
  EXPECT_EQ(context->AreTheyEqualInputParameters(0.1, std::nextafter(0.1, 1.0)), 0);
  KyrOrxStream stream;
  // A try block is used here because the identifier of the error matters as well as its type. If
  // the call returns normally, ADD_FAILURE reports it; otherwise the test would pass without
  // checking anything.
  try {
    context->FillFastRunBuffer(stream);
    ADD_FAILURE() << "FillFastRunBuffer must throw";
  } catch (const KyrSubdInternalError& error) {
    // The literal is hexadecimal 2000d with an unsigned suffix u; the d is a digit.
    // KyrThrowingContext throws the same identifier.
    EXPECT_EQ(error.GetId(), 0x2000du);
  }
  EXPECT_THROW(context->TransferFastRunAttributeToResult(), KyrSubdInternalError);
}

// A context whose option check throws: a platform error turns into an Impossible status, and
// the run goes on; anything else is not the context's business.
class KyrThrowingContext : public KyrTestPlainContext {
 public:
  bool platformError = true;
  // Tested before platformError, so it wins although platformError stays true by default.
  bool owedMember = false;
  unsigned char CheckForbiddenOptions() override {
    if (owedMember) KYR_NOT_YET_BUILT("KyrThrowingContext::CheckForbiddenOptions");
    if (platformError) KYR_THROW(KyrSubdInternalError(0x2000d));
    // A plain int lies outside the platform's error classes, so it stands for an error that
    // BeforeRun_ContextFR must let through.
    throw 7;
  }
};

// The same context is used for both halves. The second call starts with the status already
// Impossible, yet must still reach CheckForbiddenOptions, otherwise the int would never be thrown.
TEST(KyrContextForFastRunStatusTest, PlatformErrorInBeforeRun_BecomesImpossibleOtherErrorsPass) {
  KyrContextHolder context(new KyrThrowingContext);
  context->BeforeRun_ContextFR();
  EXPECT_EQ(context->GetStatus(), KyrFastRunImpossible);
  EXPECT_EQ(context->GetSmartificationStatus(), KyrSmartificationImpossible);
  EXPECT_EQ(context->GetInfoOnFastRunImpossible(),
            KyrString("Error thrown during KyrContextForFastRunExt::BeforeRun_ContextFR"));
  context->platformError = false;
  EXPECT_THROW(context->BeforeRun_ContextFR(), int);
}

// A check that meets a member not built yet is no failing check: the caller hears of it, and
// the status is left as it was.
TEST(KyrContextForFastRunStatusTest, OwedMemberInBeforeRun_GoesOnToTheCaller) {
  // The flag is set through the raw pointer before the holder takes the object over; the holder
  // then drives the same object.
  auto* throwing = new KyrThrowingContext;
  throwing->owedMember = true;
  KyrContextHolder context(throwing);
  // OwedMemberMetBy runs the call and answers the name of the unbuilt member it met. The expected
  // text must match the one given to KYR_NOT_YET_BUILT in the override, so a rename has to change
  // both.
  EXPECT_EQ(OwedMemberMetBy([&] { context->BeforeRun_ContextFR(); }),
            "KyrThrowingContext::CheckForbiddenOptions");
  EXPECT_EQ(context->GetStatus(), KyrFastRunUnset);
}

// With attribute management off, the parameter comparison does not run: an old result without
// attribute does not make the fast run impossible.
TEST_F(KyrFastRunContextFixture, GenericBeforeRun_RunsNeitherComparisonNorInputCheck) {
  KyrContextHolder context(new KyrTestPlainContext);
  // Journal completion is on by default and can itself set the status to Impossible, so it is
  // switched off to keep the last step from hiding what this test looks at.
  context->SetDoJournalCompletion(0);
  context->AddInput(First(), Second());
  // The null argument is the missing attribute: the old result has a shape but nothing to compare
  // parameters with.
  context->SetOldResult(First(), nullptr, 1);
  context->BeforeRun_ContextFR();
  EXPECT_NE(context->GetStatus(), KyrFastRunImpossible) << context->GetInfoOnFastRunImpossible();
  EXPECT_EQ(context->GetFastRunAttribute(), nullptr);
}

// The last step before the run completes the old journal, when the flag asks for it; a
// multi-result context cannot be completed and says so.
TEST(KyrContextForFastRunStatusTest, BeforeRun_JournalCompletionOnlyWhenAsked) {
  // Both rounds use two old results. With the flag at 0 these alone leave the status Unset; with 1
  // the completion step refuses and gives its reason.
  for (const unsigned char doIt : {0, 1}) {
    KyrContextHolder context(new KyrTestPlainContext);
    context->SetNbOldResults(2);
    context->SetDoJournalCompletion(doIt);
    context->BeforeRun_ContextFR();
    if (doIt) {
      EXPECT_EQ(context->GetInfoOnFastRunImpossible(),
                KyrString("Fast run forbidden because we're not able yet to do journal completion "
                          "on a multi-result context."));
    } else {
      EXPECT_EQ(context->GetStatus(), KyrFastRunUnset);
    }
  }
}

// ---- switches, each in a child process --------------------------------------------------------

struct SwitchRow {
  // Becomes the last part of the test name, so it must be unique within a suite and use only
  // characters googletest accepts there.
  const char* name;
  const char* value;  // null: unset
  // The expected outcome. In the two suites that look at creation it stands for both statuses, not
  // just the fast run.
  bool fastRunForbidden;
};

// Without this overload googletest would print the raw bytes of the row, pointers included, which
// can differ from run to run. It must stay in the namespace of SwitchRow to be found.
void PrintTo(const SwitchRow& row, std::ostream* os) { *os << row.name; }

// The ending DeathTest makes googletest run the suite ahead of ordinary ones. This matters because
// a forked child inherits the parent's memory: a switch already read in the parent would keep its
// old value in the child, whatever setenv does there.
class KyrContextNoFastRunSwitchDeathTest : public ::testing::TestWithParam<SwitchRow> {};

// "Orx_NOFASTRUN" is tested by the before-run step of the context itself: only 1 forbids, and it
// forbids the fast run only (the smartification stays as it was).
TEST_P(KyrContextNoFastRunSwitchDeathTest, BeforeRun_OnlyOneForbidsTheFastRun) {
  // Failed expectations inside the child would not reach the parent, so the child gathers its
  // checks in one bool and reports them as exit code 0 or 1. The environment change ends with the
  // child.
  const SwitchRow& row = GetParam();
  EXPECT_EXIT(
      {
        if (row.value) {
          ::setenv("Orx_NOFASTRUN", row.value, 1);
        } else {
          ::unsetenv("Orx_NOFASTRUN");
        }
        auto* context = new KyrTestPlainContext;
        context->SetDoJournalCompletion(0);
        context->BeforeRun_ContextFR();
        const bool impossible = context->GetStatus() == KyrFastRunImpossible;
        const std::string reason = context->GetInfoOnFastRunImpossible().CastToCharPtr();
        const bool smartUnset = context->GetSmartificationStatus() == KyrSmartificationUnset;
        context->Release();
        const bool ok =
            impossible == row.fastRunForbidden && smartUnset &&
            reason == (row.fastRunForbidden
                           ? "Fast Run forbidden because of environment flag Orx_NOFASTRUN=1"
                           : "");
        std::exit(ok ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

// The row "2" shows that a non-zero value is not enough: the status must not become Impossible and
// the reason must stay empty. Its test name ends in /Two.
INSTANTIATE_TEST_SUITE_P(
    Rows, KyrContextNoFastRunSwitchDeathTest,
    ::testing::Values(SwitchRow{"Unset", nullptr, false}, SwitchRow{"Zero", "0", false},
                      SwitchRow{"One", "1", true}, SwitchRow{"Two", "2", false}),
    [](const ::testing::TestParamInfo<SwitchRow>& info) { return info.param.name; });

class KyrContextStatusImpossibleSwitchDeathTest : public ::testing::TestWithParam<SwitchRow> {};

TEST_P(KyrContextStatusImpossibleSwitchDeathTest, Creation_OnlyOneMakesBothStatusesImpossible) {
  // This switch acts in the constructor, so the environment is set before the first new, and
  // BeforeRun_ContextFR is not called at all.
  const SwitchRow& row = GetParam();
  EXPECT_EXIT(
      {
        if (row.value) {
          ::setenv("FASTUPDATE_STATUSIMPOSSIBLE", row.value, 1);
        } else {
          ::unsetenv("FASTUPDATE_STATUSIMPOSSIBLE");
        }
        const char* expected =
            "FastRun/Smartification status set to Impossible at context creation, because of "
            "environment flag FASTUPDATE_STATUSIMPOSSIBLE=1";
        bool ok = true;
        for (int i = 0; i < 2; ++i) {  // every new context, not only the first
          auto* context = new KyrTestPlainContext;
          const bool impossible = context->GetStatus() == KyrFastRunImpossible &&
                                  context->GetSmartificationStatus() == KyrSmartificationImpossible;
          // Both texts are copied into std::string before Release, so the comparison does not read
          // memory that belongs to the context.
          const std::string fast = context->GetInfoOnFastRunImpossible().CastToCharPtr();
          const std::string smart = context->GetInfoOnSmartificationImpossible().CastToCharPtr();
          context->Release();
          // The running ok keeps a failure of the first round from being covered by a good second
          // one. Comparing smart with fast checks the second text against the same expectation.
          ok = ok && impossible == row.fastRunForbidden &&
               fast == (row.fastRunForbidden ? expected : "") && smart == fast;
        }
        std::exit(ok ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

INSTANTIATE_TEST_SUITE_P(Rows, KyrContextStatusImpossibleSwitchDeathTest,
                         ::testing::Values(SwitchRow{"Unset", nullptr, false},
                                           SwitchRow{"One", "1", true},
                                           SwitchRow{"Two", "2", false}),
                         [](const ::testing::TestParamInfo<SwitchRow>& info) {
                           return info.param.name;
                         });

// A debug tool whose dynamic flag "FU_StatusImpossible" has a chosen value.
class StatusFlagDebugTool : public KyrTestTopoDebug {
 public:
  // Entry takes no arguments, so the chosen value reaches the tool through this static. Null means
  // the flag is not set.
  static inline const char* value = nullptr;
  static void Entry() { _Debug = new StatusFlagDebugTool; }
  const char* GetDynamicFlag(const char* name) override {
    // The name is compared by content, not by pointer. Other flags answer null, so they count as
    // unset.
    return std::string(name) == "FU_StatusImpossible" ? value : nullptr;
  }
};

class KyrContextStatusImpossibleFlagDeathTest : public ::testing::TestWithParam<SwitchRow> {};

// With the debug tool present, its dynamic flag at 1 (and only at 1) makes both statuses of
// every new context Impossible, with the flag's reason.
TEST_P(KyrContextStatusImpossibleFlagDeathTest, Creation_DebugToolFlagOneMakesBothImpossible) {
  // The environment switch is removed first, as it could make the statuses Impossible for another
  // reason. The tool's entry must be registered before IsActive is asked. Exit code 2 means the
  // tool did not become active, which keeps a broken setup apart from a wrong status, code 1.
  const SwitchRow& row = GetParam();
  EXPECT_EXIT(
      {
        ::unsetenv("FASTUPDATE_STATUSIMPOSSIBLE");
        KyrOrxDebugAvailableHooks::Force(1);
        KyrOrxFunctionRegistry::Register(KyrTopoDebug::kDebugLibrary, KyrTopoDebug::kDebugEntry,
                                         reinterpret_cast<void*>(&StatusFlagDebugTool::Entry));
        if (!KyrTopoDebug::IsActive()) std::exit(2);
        StatusFlagDebugTool::value = row.value;
        const char* expected =
            "FastRun/Smartification status set to Impossible at context creation, because "
            "dynamic flag FU_StatusImpossible=1";
        bool ok = true;
        for (int i = 0; i < 2; ++i) {
          auto* context = new KyrTestPlainContext;
          const bool impossible = context->GetStatus() == KyrFastRunImpossible &&
                                  context->GetSmartificationStatus() == KyrSmartificationImpossible;
          const std::string fast = context->GetInfoOnFastRunImpossible().CastToCharPtr();
          const std::string smart = context->GetInfoOnSmartificationImpossible().CastToCharPtr();
          context->Release();
          ok = ok && impossible == row.fastRunForbidden &&
               fast == (row.fastRunForbidden ? expected : "") && smart == fast;
        }
        std::exit(ok ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

// The row "11" begins with the accepted character, so it catches a check that looks at the first
// character alone.
INSTANTIATE_TEST_SUITE_P(
    Rows, KyrContextStatusImpossibleFlagDeathTest,
    ::testing::Values(SwitchRow{"Unset", nullptr, false}, SwitchRow{"One", "1", true},
                      SwitchRow{"Zero", "0", false}, SwitchRow{"Eleven", "11", false}),
    [](const ::testing::TestParamInfo<SwitchRow>& info) { return info.param.name; });

// The identifier as text of n characters is padded with zeros, and never cut.
TEST_F(KyrFastRunContextFixture, IdAsStringOfNCharacters_ZeroPaddedNeverCut) {
  KyrContextHolder context(new KyrTestPlainContext);
  // For an identifier of 42, the widths 0 and 1 give "42", 4 gives "0042" and 9 gives "000000042".
  const std::string digits = std::to_string(context->GetId());
  for (int n : {0, 1, 4, 9}) {
    // The size is cast to int for the comparison, and the subtraction happens only when n is
    // larger. It is unsigned, so a width of 1 with two digits would otherwise wrap round to a huge
    // count of zeros.
    const std::string expected =
        std::string(n > static_cast<int>(digits.size()) ? n - digits.size() : 0u, '0') + digits;
    EXPECT_EQ(std::string(context->GetIdAsStringOfNCharacters(n).CastToCharPtr()), expected) << n;
  }
}

struct CompletionRow {
  const char* name;
  const char* value;
  int expected;
};

void PrintTo(const CompletionRow& row, std::ostream* os) { *os << row.name; }

class KyrContextJournalCompletionSwitchDeathTest : public ::testing::TestWithParam<CompletionRow> {
};

// The constructor takes the switch over into the context's flag, so the variable is set before new
// and the flag is read without any run.
TEST_P(KyrContextJournalCompletionSwitchDeathTest, NewContext_TakesTheSwitch) {
  const CompletionRow& row = GetParam();
  EXPECT_EXIT(
      {
        if (row.value) {
          ::setenv("DoJournalCompletionBeforeRun", row.value, 1);
        } else {
          ::unsetenv("DoJournalCompletionBeforeRun");
        }
        auto* context = new KyrTestPlainContext;
        const int flag = context->GetDoJournalCompletion();
        context->Release();
        std::exit(flag == row.expected ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

// Unset gives the same 1 as an explicit "1": completion is on unless switched off. Tests that do
// not want it therefore call SetDoJournalCompletion(0).
INSTANTIATE_TEST_SUITE_P(Rows, KyrContextJournalCompletionSwitchDeathTest,
                         ::testing::Values(CompletionRow{"Unset", nullptr, 1},
                                           CompletionRow{"One", "1", 1},
                                           CompletionRow{"Zero", "0", 0}),
                         [](const ::testing::TestParamInfo<CompletionRow>& info) {
                           return info.param.name;
                         });

}  // namespace
