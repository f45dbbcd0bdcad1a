/*
 * Checks how nested modelling sessions share one process-wide state: the global level, the current
 * parameters, the TRUE or FALSE kind and the isolate-garbage holder. A session opened with new
 * saves the enclosing state, SubdCleaner puts it back, and delete comes afterwards, normally in
 * reverse order of opening. The Run and RunKeyed wrappers and the key protocol are tested as other
 * ways to open and close a session, including on errors and failed allocations. The last tests
 * cover engine-wide objects that outlive sessions, the position table, the write-side stream table
 * and the position byte codes. The fixture checks that no test leaves a session open for the next
 * one.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>

#include "KyrError.h"
#include "KyrOrxOutput.h"
#include "KyrOrxPool.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrOrxStream.h"
#include "KyrSubdArrayIntersectionVertexP.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdIsolateGarbage.h"
#include "KyrSubdParameters.h"
#include "KyrSubdPositionTable.h"
#include "KyrSubdDebug.h"
#include "KyrSubdSession.h"
#include "KyrSubdStream.h"

namespace {

constexpr KyrSubdBoolean kTrue = KyrSubdBooleanTrue;
constexpr KyrSubdBoolean kFalse = KyrSubdBooleanFalse;

// Counts only records taken from the pool. The static records used by the two outermost levels
// don't show up here, so a change in this number means that a third or deeper session was opened
// or closed.
long LiveHeapParameters() { return KyrOrxPoolStats::Live("KyrSubdParameters"); }

// Every test starts and must end with no session open, the null report counter at 0 and the
// trace output written to a string.
class KyrSubdSessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure here skips the test body, so a test never runs on top of a session left by
    // something else. TearDown still runs after it.
    ASSERT_EQ(KyrSubdSession::GetGlobalLevel(), 0);
    KyrOrxnullHooks::Reset();
    KyrOrxOutput::RedirectStandardToStrings(true);
  }
  void TearDown() override {
    // Remembered before the reset so that the expectation at the end can still fail. It comes last
    // because the output redirection and the throwing mode must be undone even when a session was
    // left open.
    const bool leftOpen = KyrSubdSession::GetGlobalLevel() != 0;
    if (leftOpen) KyrSubdSession::ResetInitialRootParameters(nullptr);
    KyrOrxOutput::RedirectStandardToStrings(false);
    KyrOrxnullHooks::SetThrowOnReport(false);
    EXPECT_FALSE(leftOpen) << "a session was left open";
  }
  // The text accumulates over the whole test, so a test that checks two traces one after the other
  // has to clear it in between.
  static std::string Trace() { return KyrOrxOutput::GetOut().GetText(); }
  static long Reports() { return KyrOrxnullHooks::Count(); }
  // No session: level 0, kind FALSE, no parameters (the query reports, which is undone here).
  static void ExpectNoSession() {
    EXPECT_EQ(KyrSubdSession::GetGlobalLevel(), 0);
    EXPECT_EQ(KyrSubdSession::GetSubdSession(), kFalse);
    EXPECT_EQ(KyrSubdSession::IsOutsideAnySubdSession(), 1);
    // Compared with the count on entry, so the helper also works after earlier reports. Each call
    // leaves the counter one higher, and a later check of the absolute count has to include that.
    const long before = Reports();
    EXPECT_EQ(KyrSubdSession::GetParameters(), nullptr);
    EXPECT_EQ(Reports(), before + 1);
  }
};

// The counter tells the two groups of queries apart: GetParameters takes it to 1, the next three
// calls leave it there, and GetIsolateGarbage takes it to 2.
TEST_F(KyrSubdSessionTest, NoSession_ParametersReportedNullOtherQueriesSilent) {
  EXPECT_EQ(KyrSubdSession::GetParameters(), nullptr);
  EXPECT_EQ(Reports(), 1);
  EXPECT_EQ(KyrSubdSession::SafeGetConfig(), nullptr);
  EXPECT_EQ(KyrSubdSession::IsOutsideAnySubdSession(), 1);
  EXPECT_EQ(KyrSubdSession::GetSubdSession(), kFalse);
  EXPECT_EQ(Reports(), 1);
  EXPECT_EQ(KyrSubdSession::GetIsolateGarbage(), nullptr);
  EXPECT_EQ(Reports(), 2);
}

TEST_F(KyrSubdSessionTest, OneSession_ParametersAndConfigurationReachableInside) {
  KyrSoftwareConfiguration* config = new KyrSoftwareConfiguration(400);
  // The session count belongs to the process and carries over from earlier tests, so it is only
  // compared with its value on entry.
  const int32_t opened = KyrSubdSession::GetNbSession();
  KyrSubdSession* session = new KyrSubdSession(kTrue, 1);
  EXPECT_EQ(session->GetLevel(), 1);
  EXPECT_EQ(session->GetSessionNumber(), opened + 1);
  EXPECT_EQ(KyrSubdSession::GetNbSession(), opened + 1);
  EXPECT_EQ(KyrSubdSession::GetGlobalLevel(), 1);
  EXPECT_EQ(KyrSubdSession::GetSubdSession(), kTrue);
  EXPECT_EQ(KyrSubdSession::IsOutsideAnySubdSession(), 0);
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  ASSERT_NE(parameters, nullptr);
  // The session was opened with the copy flag 1, but at the outermost level there is nothing to
  // copy, so no configuration is set. SafeGetConfig answers null for that without a report, as the
  // count of 0 below confirms.
  EXPECT_EQ(KyrSubdSession::SafeGetConfig(), nullptr);
  parameters->SetConfiguration(config);
  EXPECT_EQ(KyrSubdSession::SafeGetConfig(), config);
  EXPECT_EQ(KyrSubdSession::SafeGetConfig()->GetOrxLevel(""), 400);
  EXPECT_EQ(Reports(), 0);

  // SubdCleaner is the step that lowers the level and restores the enclosing state. The delete
  // after it leaves the level alone and gives the memory back.
  session->SubdCleaner(nullptr);
  delete session;
  ExpectNoSession();
  EXPECT_EQ(config->GetRefCount(), 1u);                   // the parameters were reset at the close
  EXPECT_EQ(KyrSubdSession::GetNbSession(), opened + 1);  // never decreases
  EXPECT_EQ(Trace(), "");
  config->Release();
}

TEST_F(KyrSubdSessionTest, ThreeNestedCopies_StaticStaticHeapThenClosedInReverse) {
  KyrSoftwareConfiguration* config = new KyrSoftwareConfiguration;
  // Taken before any session is opened, because other heap records could be alive in the process;
  // the checks below look at the difference only.
  const long heapBefore = LiveHeapParameters();

  KyrSubdSession* s1 = new KyrSubdSession(kTrue, 1);
  KyrSubdParameters* p1 = KyrSubdSession::GetParameters();
  p1->SetConfiguration(config);
  p1->_OperationType = KyrSubdOperationUnion;
  p1->_MinimalGap = 0.5;

  // The second argument 1 asks for a copy of the enclosing parameters; with 0 the new record
  // starts from defaults.
  KyrSubdSession* s2 = new KyrSubdSession(kTrue, 1);
  KyrSubdParameters* p2 = KyrSubdSession::GetParameters();
  EXPECT_NE(p2, p1);
  EXPECT_EQ(p2->_SoftwareConfiguration, config);
  EXPECT_EQ(p2->_OperationType, KyrSubdOperationUnion);
  EXPECT_EQ(p2->_MinimalGap, 0.5);
  EXPECT_EQ(LiveHeapParameters(), heapBefore);  // levels 0 and 1 use the static records
  // Makes the second record differ from the first (0.75 against 0.5), so that the third session
  // shows which of the two it was copied from.
  p2->_MinimalGap = 0.75;

  KyrSubdSession* s3 = new KyrSubdSession(kTrue, 1);
  KyrSubdParameters* p3 = KyrSubdSession::GetParameters();
  EXPECT_EQ(LiveHeapParameters(), heapBefore + 1);
  EXPECT_EQ(p3->_SoftwareConfiguration, config);
  EXPECT_EQ(p3->_MinimalGap, 0.75);  // a copy of the second, not of the first
  // One reference is the test's own from the constructor and one is held by each of the three
  // parameter records: 1 + 3 = 4. Each close then drops one, giving 3, 2 and 1.
  EXPECT_EQ(config->GetRefCount(), 4u);
  EXPECT_EQ(s3->GetLevel(), 3);
  EXPECT_EQ(KyrSubdSession::GetGlobalLevel(), 3);

  s3->SubdCleaner(nullptr);
  delete s3;
  // The third record is back in the pool, so p3 must not be read from here on. p1 and p2 point to
  // static records and stay readable after their sessions close.
  EXPECT_EQ(LiveHeapParameters(), heapBefore);
  EXPECT_EQ(KyrSubdSession::GetParameters(), p2);
  EXPECT_EQ(KyrSubdSession::GetGlobalLevel(), 2);
  EXPECT_EQ(config->GetRefCount(), 3u);

  s2->SubdCleaner(nullptr);
  delete s2;
  EXPECT_EQ(KyrSubdSession::GetParameters(), p1);
  EXPECT_EQ(p1->_MinimalGap, 0.5);
  // A reset record drops its reference to the configuration and goes back to defaults, which for
  // the minimal gap is -1.0 and not 0.
  EXPECT_EQ(p2->_SoftwareConfiguration, nullptr);  // the level-1 record was reset
  EXPECT_EQ(p2->_MinimalGap, -1.0);
  EXPECT_EQ(config->GetRefCount(), 2u);

  s1->SubdCleaner(nullptr);
  delete s1;
  ExpectNoSession();
  EXPECT_EQ(p1->_SoftwareConfiguration, nullptr);
  EXPECT_EQ(p1->_OperationType, KyrSubdOperationUnset);
  EXPECT_EQ(config->GetRefCount(), 1u);
  EXPECT_EQ(Reports(), 1);  // the one made by ExpectNoSession

  // The next outermost session gets the same static record again, with defaults.
  KyrSubdSession* again = new KyrSubdSession(kFalse, 1);
  EXPECT_EQ(KyrSubdSession::GetParameters(), p1);
  again->SubdCleaner(nullptr);
  delete again;
  config->Release();
}

// With copy flag 0 the configuration and the operation type fall back to defaults, but the garbage
// collector pointer is still handed down, level by level, from the enclosing record.
TEST_F(KyrSubdSessionTest, NestedWithoutCopy_DefaultsButSharesTheGarbageCollector) {
  // A local object that outlives the three sessions; their records only point to it and must not
  // delete it when they are reset or freed.
  KyrSubdGarbageCollector collector;
  KyrSoftwareConfiguration* config = new KyrSoftwareConfiguration;
  KyrSubdSession* s1 = new KyrSubdSession(kTrue, 1);
  KyrSubdParameters* p1 = KyrSubdSession::GetParameters();
  p1->SetConfiguration(config);
  p1->_OperationType = KyrSubdOperationSewing;
  p1->_GarbageCollector = &collector;

  // Level 2 takes the second static record, level 3 a heap record: both start from defaults.
  KyrSubdSession* s2 = new KyrSubdSession(kTrue, 0);
  KyrSubdSession* s3 = new KyrSubdSession(kFalse, 0);
  KyrSubdParameters* p3 = KyrSubdSession::GetParameters();
  EXPECT_EQ(p3->_SoftwareConfiguration, nullptr);
  EXPECT_EQ(p3->_OperationType, KyrSubdOperationUnset);
  EXPECT_EQ(p3->_GarbageCollector, &collector);
  s3->SubdCleaner(nullptr);
  delete s3;
  // GetParameters answers the innermost session's record, so the second one can only be reached
  // after the third session has closed.
  KyrSubdParameters* p2 = KyrSubdSession::GetParameters();
  EXPECT_EQ(p2->_SoftwareConfiguration, nullptr);
  EXPECT_EQ(p2->_OperationType, KyrSubdOperationUnset);
  EXPECT_EQ(p2->_GarbageCollector, &collector);
  s2->SubdCleaner(nullptr);
  delete s2;
  EXPECT_EQ(KyrSubdSession::GetParameters(), p1);
  EXPECT_EQ(p1->_GarbageCollector, &collector);
  s1->SubdCleaner(nullptr);
  delete s1;
  // Only p1 ever took a reference, since the two inner records started without a configuration.
  // Closing s1 therefore brings the count from 2 back to 1.
  EXPECT_EQ(config->GetRefCount(), 1u);
  config->Release();
}

TEST_F(KyrSubdSessionTest, FalseInsideTrue_KindFollowsTheInnermostSession) {
  KyrSubdSession* outer = new KyrSubdSession(kTrue, 1);
  ASSERT_NE(KyrSubdSession::GetIsolateGarbage(), nullptr);
  KyrSubdSession* inner = new KyrSubdSession(kFalse, 1);
  EXPECT_EQ(KyrSubdSession::GetSubdSession(), kFalse);
  EXPECT_EQ(KyrSubdSession::IsOutsideAnySubdSession(), 0);
  // A FALSE session has no isolate garbage, even when a TRUE session encloses it. The request
  // answers null and is reported, which is the single report counted in this test.
  EXPECT_EQ(KyrSubdSession::GetIsolateGarbage(), nullptr);
  EXPECT_EQ(Reports(), 1);
  inner->SubdCleaner(nullptr);
  delete inner;
  EXPECT_EQ(KyrSubdSession::GetSubdSession(), kTrue);
  EXPECT_NE(KyrSubdSession::GetIsolateGarbage(), nullptr);
  EXPECT_EQ(Reports(), 1);
  outer->SubdCleaner(nullptr);
  delete outer;
}

TEST_F(KyrSubdSessionTest, IsolateGarbage_LivesUntilTheSessionOfItsLevelCloses) {
  KyrSubdOccurence* marker = reinterpret_cast<KyrSubdOccurence*>(0x1000);  // only stored
  KyrSubdSession* s1 = new KyrSubdSession(kTrue, 1);
  // The holder is made on the first request and belongs to the level that is current at that
  // moment; later requests answer the same one.
  KyrSubdIsolateGarbage* first = KyrSubdSession::GetIsolateGarbage();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(KyrSubdSession::GetIsolateGarbage(), first);
  // Gives the holder contents to be recognised by. A pointer comparison alone would not prove much
  // after a deletion, since a pool may hand out the same address again.
  first->GetOccurences().Add(marker);

  // Made at level 1: survives the close of a level-2 session.
  KyrSubdSession* s2 = new KyrSubdSession(kTrue, 1);
  // The request comes from level 2 but finds the holder of level 1, so no second one is made and
  // closing s2 has nothing to delete.
  EXPECT_EQ(KyrSubdSession::GetIsolateGarbage(), first);
  s2->SubdCleaner(nullptr);
  delete s2;
  ASSERT_EQ(KyrSubdSession::GetIsolateGarbage(), first);
  EXPECT_EQ(first->GetOccurences().GetCount(), 1);
  s1->SubdCleaner(nullptr);
  delete s1;

  // Made at level 2: deleted when the level-2 session closes.
  s1 = new KyrSubdSession(kTrue, 1);
  s2 = new KyrSubdSession(kTrue, 1);
  KyrSubdIsolateGarbage* second = KyrSubdSession::GetIsolateGarbage();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->GetOccurences().GetCount(), 0);  // the level-1 holder died with s1
  second->GetOccurences().Add(marker);
  s2->SubdCleaner(nullptr);
  delete s2;
  KyrSubdIsolateGarbage* fresh = KyrSubdSession::GetIsolateGarbage();
  ASSERT_NE(fresh, nullptr);
  // Judged by its empty contents and not by its address: the holder with the marker went away with
  // s2, and level 1 now makes its own.
  EXPECT_EQ(fresh->GetOccurences().GetCount(), 0);
  s1->SubdCleaner(nullptr);
  delete s1;
  EXPECT_EQ(Reports(), 0);
}

TEST_F(KyrSubdSessionTest, KeyProtocolOutsideSessions_OpensNothingAndTracesNothing) {
  const int32_t opened = KyrSubdSession::GetNbSession();
  // A start value that the call has to overwrite, so that the 0 below is known to come from
  // GetSubdSession.
  int16_t level = 7;
  EXPECT_EQ(KyrSubdSession::GetSubdSession(level), nullptr);
  EXPECT_EQ(level, 0);
  EXPECT_EQ(KyrSubdSession::GetNbSession(), opened);
  KyrError error("SomeError");
  // Level 0 with a null session means that no key session was opened, so the error is not traced
  // and nothing is closed. The same call with a level above 0 acts quite differently, as a later
  // test shows.
  KyrSubdSession::KeySubdSession(level, nullptr, &error);
  EXPECT_EQ(Trace(), "");
  ExpectNoSession();
}

TEST_F(KyrSubdSessionTest, KeyProtocolInsideSession_FalseDefaultSessionThenRestored) {
  KyrSubdSession* outer = new KyrSubdSession(kTrue, 1);
  KyrSubdParameters* outerParameters = KyrSubdSession::GetParameters();
  outerParameters->_OperationType = KyrSubdOperationHealing;

  int16_t level = 0;
  // The level handed back is the enclosing one, here 1, while the key session itself is at level
  // 2. The caller keeps both and passes them to KeySubdSession, which closes the session.
  KyrSubdSession* key = KyrSubdSession::GetSubdSession(level);
  ASSERT_NE(key, nullptr);
  EXPECT_EQ(level, 1);
  EXPECT_EQ(key->GetLevel(), 2);
  EXPECT_EQ(KyrSubdSession::GetSubdSession(), kFalse);
  EXPECT_EQ(KyrSubdSession::GetParameters()->_OperationType, KyrSubdOperationUnset);
  KyrSubdSession::KeySubdSession(level, key, nullptr);

  EXPECT_EQ(KyrSubdSession::GetGlobalLevel(), 1);
  EXPECT_EQ(KyrSubdSession::GetSubdSession(), kTrue);
  EXPECT_EQ(KyrSubdSession::GetParameters(), outerParameters);
  EXPECT_EQ(outerParameters->_OperationType, KyrSubdOperationHealing);
  outer->SubdCleaner(nullptr);
  delete outer;
  EXPECT_EQ(Reports(), 0);
}

TEST_F(KyrSubdSessionTest, KeyProtocolWithoutSessionObject_ForgetsEverySessionAndTraces) {
  KyrSubdSession* outer = new KyrSubdSession(kTrue, 1);
  KyrSubdSession* inner = new KyrSubdSession(kTrue, 1);
  KyrError error("KeyFailure");
  // A level of 2 without a session object says that sessions were open but the key session could
  // not be had. The error is traced and the global level drops from 2 straight to 0.
  KyrSubdSession::KeySubdSession(2, nullptr, &error);
  EXPECT_EQ(Trace(), "<**KyrSubdSessionError() " + error.GetText() + "\n");
  ExpectNoSession();
  // Both sessions are already forgotten, so they are only freed. SubdCleaner is left out because
  // it would lower a level in which they no longer count.
  delete inner;
  delete outer;
}

TEST_F(KyrSubdSessionTest, CloseOutOfOrder_ReportsAndRestoresThatSessionsState) {
  KyrSubdSession* s1 = new KyrSubdSession(kTrue, 1);
  KyrSubdParameters* p1 = KyrSubdSession::GetParameters();
  KyrSubdSession* s2 = new KyrSubdSession(kFalse, 1);
  KyrSubdSession* s3 = new KyrSubdSession(kTrue, 1);

  // Each session restores the state it saved when it was opened, whatever is current now. Closing
  // s2 first therefore brings back p1 and the kind TRUE, although s3 is still open.
  s2->SubdCleaner(nullptr);  // level 2 closed while level 3 is open
  EXPECT_EQ(Reports(), 1);
  EXPECT_EQ(KyrSubdSession::GetGlobalLevel(), 2);  // lowered by exactly one
  EXPECT_EQ(KyrSubdSession::GetParameters(), p1);  // s2's saved state
  EXPECT_EQ(KyrSubdSession::GetSubdSession(), kTrue);
  delete s2;

  // s3 was opened at level 3 but the global level is now 2, so this close is out of order too and
  // makes the second report. s1 then finds level 1, its own, and adds none.
  s3->SubdCleaner(nullptr);
  delete s3;
  EXPECT_EQ(Reports(), 2);
  EXPECT_EQ(KyrSubdSession::GetGlobalLevel(), 1);
  s1->SubdCleaner(nullptr);
  delete s1;
  EXPECT_EQ(Reports(), 2);
  ExpectNoSession();
}

TEST_F(KyrSubdSessionTest, CloseWithError_WritesTheTraceThenClosesNormally) {
  KyrSubdSession* s1 = new KyrSubdSession(kTrue, 1);
  KyrSubdParameters* p1 = KyrSubdSession::GetParameters();
  KyrSubdSession* s2 = new KyrSubdSession(kTrue, 1);
  KyrSubdInternalError inner(0x2000d);
  // Set before the close because the trace is written from the error's text, which includes the
  // source name.
  inner.SetSource("KyrSubdStep", 12);
  s2->SubdCleaner(&inner);
  delete s2;
  EXPECT_EQ(Trace(), "<**KyrSubdSessionError() " + inner.GetText() + "\n");
  EXPECT_NE(inner.GetText().find("KyrSubdStep"), std::string::npos);
  EXPECT_EQ(KyrSubdSession::GetParameters(), p1);
  EXPECT_EQ(KyrSubdSession::GetGlobalLevel(), 1);

  // The text still holds the inner error's trace; without clearing it the comparison for the outer
  // error would see both.
  KyrOrxOutput::GetOut().ClearText();
  KyrError outer("OuterFailure");
  s1->SubdCleaner(&outer);
  delete s1;
  EXPECT_EQ(Trace(), "<**KyrSubdSessionError() " + outer.GetText() + "\n");
  EXPECT_FALSE(inner.IsFlushed());  // traced, not consumed
  ExpectNoSession();
}

TEST_F(KyrSubdSessionTest, Run_OnSuccess_ClosesAndRestoresTheEnclosingState) {
  KyrSubdParameters* seen = nullptr;
  KyrSubdSession::Run(kTrue, 1, [&](KyrSubdParameters* p) {
    seen = p;
    EXPECT_EQ(KyrSubdSession::GetSubdSession(), kTrue);
    EXPECT_EQ(KyrSubdSession::GetGlobalLevel(), 1);
  });
  EXPECT_NE(seen, nullptr);
  EXPECT_EQ(Trace(), "");
  ExpectNoSession();
}

TEST_F(KyrSubdSessionTest, Run_KyrError_ClosesWithTraceAndThrowsItAgain) {
  KyrSubdSession* outer = new KyrSubdSession(kTrue, 1);
  KyrSubdParameters* outerParameters = KyrSubdSession::GetParameters();
  // Kept outside the callback because the error is local to it, while the expected trace is built
  // after Run has thrown.
  std::string text;
  try {
    KyrSubdSession::Run(kFalse, 1, [&](KyrSubdParameters*) {
      KyrSubdInternalError error(0x20002);
      text = error.GetText();
      throw error;
    });
    ADD_FAILURE() << "the error was not thrown again";
  } catch (const KyrSubdInternalError& error) {
    EXPECT_EQ(error.GetId(), 0x20002u);
  }
  EXPECT_EQ(Trace(), "<**KyrSubdSessionError() " + text + "\n");
  EXPECT_EQ(KyrSubdSession::GetGlobalLevel(), 1);
  EXPECT_EQ(KyrSubdSession::GetParameters(), outerParameters);
  EXPECT_EQ(KyrSubdSession::GetSubdSession(), kTrue);
  outer->SubdCleaner(nullptr);
  delete outer;
}

// An exception of a class that is not the platform's must not leave a stale session behind.
TEST_F(KyrSubdSessionTest, Run_ForeignException_ClosesWithoutTraceAndThrowsItAgain) {
  EXPECT_THROW(KyrSubdSession::Run(kTrue, 1,
                                   [](KyrSubdParameters*) { throw std::runtime_error("foreign"); }),
               std::runtime_error);
  EXPECT_EQ(Trace(), "");
  ExpectNoSession();

  // The null report in its throwing test mode is such an exception too.
  KyrSubdSession* outer = new KyrSubdSession(kTrue, 1);
  KyrOrxnullHooks::SetThrowOnReport(true);
  EXPECT_THROW(KyrSubdSession::Run(kTrue, 1, [](KyrSubdParameters*) { KyrOrxnull(); }),
               KyrOrxNullReported);
  // Must be off before ExpectNoSession, whose GetParameters call makes a report on purpose and
  // would otherwise throw.
  KyrOrxnullHooks::SetThrowOnReport(false);
  EXPECT_EQ(KyrSubdSession::GetGlobalLevel(), 1);
  EXPECT_EQ(KyrSubdSession::GetSubdSession(), kTrue);
  outer->SubdCleaner(nullptr);
  delete outer;
  ExpectNoSession();
}

TEST_F(KyrSubdSessionTest, RunKeyed_InsideASessionClosesItsKeySessionOnEveryExit) {
  bool ran = false;
  KyrSubdSession::RunKeyed([&] {
    ran = true;
    // Outside any session the callback still runs, but at level 0. Inside one, below, it runs in a
    // FALSE session one level deeper.
    EXPECT_EQ(KyrSubdSession::GetGlobalLevel(), 0);  // nothing is opened outside sessions
  });
  EXPECT_TRUE(ran);

  KyrSubdSession* outer = new KyrSubdSession(kTrue, 1);
  KyrSubdSession::RunKeyed([] {
    EXPECT_EQ(KyrSubdSession::GetGlobalLevel(), 2);
    EXPECT_EQ(KyrSubdSession::GetSubdSession(), kFalse);
  });
  EXPECT_EQ(KyrSubdSession::GetGlobalLevel(), 1);
  // An int is no KyrError, so the key session is closed without a trace before the value is thrown
  // on. The KyrError further down takes the same way out but leaves a trace.
  EXPECT_THROW(KyrSubdSession::RunKeyed([] { throw 42; }), int);
  EXPECT_EQ(KyrSubdSession::GetGlobalLevel(), 1);
  EXPECT_EQ(KyrSubdSession::GetSubdSession(), kTrue);
  EXPECT_EQ(Trace(), "");
  KyrError error("KeyedFailure");
  EXPECT_THROW(KyrSubdSession::RunKeyed([&] { throw error; }), KyrError);
  EXPECT_EQ(Trace(), "<**KyrSubdSessionError() " + error.GetText() + "\n");
  EXPECT_EQ(KyrSubdSession::GetGlobalLevel(), 1);
  outer->SubdCleaner(nullptr);
  delete outer;
}

TEST_F(KyrSubdSessionTest, NoMemory_SessionNullOrNothingOpened) {
  // Two sessions use up the static records, so that the sessions opened below need a heap
  // allocation for their parameters as well.
  KyrSubdSession* s1 = new KyrSubdSession(kTrue, 1);
  KyrSubdSession* s2 = new KyrSubdSession(kTrue, 1);
  const int32_t opened = KyrSubdSession::GetNbSession();
  KyrSubdParameters* p2 = KyrSubdSession::GetParameters();

  // The key session itself cannot be had.
  KyrOrxPoolStats::FailNextAllocations(1);
  int16_t level = 0;
  EXPECT_EQ(KyrSubdSession::GetSubdSession(level), nullptr);
  // The level is filled in although no session came back. Null with level 2 is a failed opening,
  // whereas null with level 0 means that no session was open.
  EXPECT_EQ(level, 2);
  // A deep session whose parameters cannot be had opens nothing.
  KyrSubdSession* s3 = new KyrSubdSession(kTrue, 1);
  KyrOrxPoolStats::FailNextAllocations(1);
  // s4 is a local object, so the one failing allocation hits its parameters and not the session
  // itself. The constructor has to throw before it raises the level or the session count.
  EXPECT_THROW(KyrSubdSession s4(kTrue, 1), KyrOrxNoMoreMemory);
  EXPECT_EQ(KyrSubdSession::GetGlobalLevel(), 3);
  // Only s3 was counted; neither the failed key session nor s4 used up a session number.
  EXPECT_EQ(KyrSubdSession::GetNbSession(), opened + 1);
  s3->SubdCleaner(nullptr);
  delete s3;
  EXPECT_EQ(KyrSubdSession::GetParameters(), p2);
  // Run throws when it cannot have its session.
  KyrOrxPoolStats::FailNextAllocations(1);
  EXPECT_THROW(KyrSubdSession::Run(kTrue, 1, [](KyrSubdParameters*) {}), KyrOrxNoMoreMemory);
  EXPECT_EQ(KyrSubdSession::GetGlobalLevel(), 2);
  s2->SubdCleaner(nullptr);
  delete s2;
  s1->SubdCleaner(nullptr);
  delete s1;
}

TEST_F(KyrSubdSessionTest, Sessions_ComeFromTheTempPoolAndCopyOnlyTheirFields) {
  const long live = KyrOrxPoolStats::Live("KyrSubdSession");
  KyrSubdSession* s1 = new KyrSubdSession(kTrue, 1);
  EXPECT_EQ(KyrOrxPoolStats::Live("KyrSubdSession"), live + 1);
  EXPECT_EQ(KyrOrxPoolStats::Family("KyrSubdSession"), kyrorxPoolTEMP);
  EXPECT_EQ(KyrOrxPoolStats::BlockCount("KyrSubdSession"), 20);
  {
    // A copy carries the level and the number but is no session of its own: making it doesn't
    // raise the global level and destroying it doesn't lower it.
    KyrSubdSession copy(*s1);
    EXPECT_EQ(copy.GetLevel(), s1->GetLevel());
    EXPECT_EQ(copy.GetSessionNumber(), s1->GetSessionNumber());
    EXPECT_EQ(KyrSubdSession::GetGlobalLevel(), 1);  // nothing opened
  }
  EXPECT_EQ(KyrSubdSession::GetGlobalLevel(), 1);  // nor closed
  // These two calls together account for the two reports, and s1 still has to be closed in the
  // usual way afterwards.
  s1->Clean();
  KyrSubdSession::NoFlushOrRethrow(nullptr);
  EXPECT_EQ(Reports(), 2);
  s1->SubdCleaner(nullptr);
  delete s1;
  EXPECT_EQ(KyrOrxPoolStats::Live("KyrSubdSession"), live);
}

// The engine's debug objects outlive sessions and die at the final exit, the "Scar" debug
// activation after the debug object.
TEST_F(KyrSubdSessionTest, FinalExit_DeletesTheDebugObjectAndTheScarActivation) {
  // The argument 1 makes the object when there is none and answers the existing one otherwise.
  // With -1 it is only looked up, which is how the null after the final exit can be seen.
  KyrSubdScar* scar = GetSubdScar(1);
  ASSERT_NE(scar, nullptr);
  EXPECT_EQ(GetSubdScar(-1), scar);
  EXPECT_EQ(GetSubdScar(1), scar);
  KyrSubdSession::Run(kTrue, 1, [&](KyrSubdParameters*) { EXPECT_EQ(GetSubdScar(-1), scar); });
  ASSERT_NE(GetSubdDebug(-1), nullptr);
  KyrSubdSession::CleanForFinalExit();
  EXPECT_EQ(GetSubdDebug(-1), nullptr);
  EXPECT_EQ(GetSubdScar(-1), nullptr);
}

TEST_F(KyrSubdSessionTest, EngineWideObjects_SameObjectUntilFinalExit) {
  // Both objects are asked for before any session is opened, and the same pointers are expected
  // inside a session and after it.
  KyrSubdPositionTable* table = KyrSubdSession::GetPositionTable();
  KyrSubdConfusionLimitVertex* unset = KyrSubdSession::GetUnsetCLV();
  ASSERT_NE(table, nullptr);
  ASSERT_NE(unset, nullptr);
  EXPECT_EQ(unset->_Limit, nullptr);
  EXPECT_EQ(unset->_GeometricType, 4);
  EXPECT_EQ(unset->IsCLV(), kTrue);
  EXPECT_EQ(unset->CastToCLV(), unset);
  EXPECT_EQ(unset->GetCollectorMark(), 0);
  KyrSubdSession::Run(kTrue, 1, [&](KyrSubdParameters*) {
    EXPECT_EQ(KyrSubdSession::GetPositionTable(), table);
    EXPECT_EQ(KyrSubdSession::GetUnsetCLV(), unset);
  });
  EXPECT_EQ(KyrSubdSession::GetPositionTable(), table);
  EXPECT_EQ(KyrSubdSession::GetUnsetCLV(), unset);
  EXPECT_EQ(KyrOrxPoolStats::Live("KyrSubdConfusionLimitVertex"), 1);

  // A marker still held by an engine container is refused, and kept.
  unset->SetContainedInSomeDimContents();
  try {
    KyrSubdSession::CleanForFinalExit();
    ADD_FAILURE() << "no error";
  } catch (const KyrSubdInternalError& error) {
    EXPECT_EQ(error.GetId(), 0x2000du);
  }
  EXPECT_EQ(KyrSubdSession::GetUnsetCLV(), unset);
  unset->UnSetContainedInSomeDimContents();
  unset->SetContainedInClassOccurences();
  EXPECT_THROW(KyrSubdSession::CleanForFinalExit(), KyrSubdInternalError);
  // With both flags cleared the final exit goes through and the count of live markers falls to 0.
  unset->UnSetContainedInClassOccurences();

  KyrSubdSession::CleanForFinalExit();
  EXPECT_EQ(KyrOrxPoolStats::Live("KyrSubdConfusionLimitVertex"), 0);
  // Made again on the next request.
  EXPECT_NE(KyrSubdSession::GetUnsetCLV(), nullptr);
  EXPECT_NE(KyrSubdSession::GetPositionTable(), nullptr);
  EXPECT_EQ(KyrOrxPoolStats::Live("KyrSubdConfusionLimitVertex"), 1);
}

TEST_F(KyrSubdSessionTest, PositionTable_CombinesTheTwoSideCodes) {
  // Rows and columns: POSITIVE, NEGATIVE, SAME_DIRECTION, OPPOSITE_DIRECTION, UNKNOWN.
  const int expected[5][5] = {
      {1, 2, 1, 2, 2}, {2, -1, -1, 2, 2}, {2, 2, 2, 2, 2}, {1, -1, 2, 2, 2}, {2, 2, 2, 2, 2}};
  const KyrSubdPositionTable* table = KyrSubdSession::GetPositionTable();
  // The table is not symmetric, so the order of the indices matters: row 0, column 2 gives 1, but
  // row 2, column 0 gives 2. An answer of -1 is a valid entry and not an error.
  for (int row = 0; row < 5; ++row)
    for (int column = 0; column < 5; ++column)
      EXPECT_EQ(table->GetRawPosition(row, column), expected[row][column]) << row << "," << column;
  // One past the end and one below the start for each index, with the other index valid, so that
  // both bounds of both indices are checked.
  const int outside[][2] = {{5, 0}, {0, 5}, {-1, 0}, {0, -1}};
  for (const auto& index : outside)
    EXPECT_THROW(table->GetRawPosition(index[0], index[1]), KyrSubdInternalError)
        << index[0] << "," << index[1];
}

// The table of a lying-on block being written holds the occurrences of the list it is made
// from in order, each once; a null element of the list is refused.
TEST_F(KyrSubdSessionTest, StreamTableToWrite_EachOccurrenceOnceInListOrder) {
  KyrOrxStream stream;
  auto* a = new KyrSubdIntersectionVertex();
  auto* b = new KyrSubdIntersectionVertex();
  auto* e = new KyrSubdIntersectionEdge();
  auto* f = new KyrSubdIntersectionEdge();
  KyrSubdArrayIntersectionVertexP vertices;
  // The list b, a, b must give the table b, a: the first appearance decides the place, and neither
  // the order of creation nor the repeat matters.
  for (KyrSubdIntersectionVertex* v : {b, a, b}) vertices.Add(v);
  KyrSubdStream ofVertex(stream, vertices, nullptr);
  ASSERT_EQ(ofVertex.GetOccurences().GetCount(), 2);
  EXPECT_EQ(ofVertex.GetOccurences()[0], b);
  EXPECT_EQ(ofVertex.GetOccurences()[1], a);
  EXPECT_EQ(&ofVertex.GetStream(), &stream);
  KyrSubdArrayMemEdgeP edges;
  for (KyrSubdEdge* edge : {static_cast<KyrSubdEdge*>(e), static_cast<KyrSubdEdge*>(f),
                            static_cast<KyrSubdEdge*>(e)})
    edges.Add(edge);
  KyrSubdStream ofEdge(stream, edges, nullptr);
  ASSERT_EQ(ofEdge.GetOccurences().GetCount(), 2);
  EXPECT_EQ(ofEdge.GetOccurences()[0], e);
  EXPECT_EQ(ofEdge.GetOccurences()[1], f);
  // Added only now because the two tables above needed lists without a null element.
  vertices.Add(nullptr);
  edges.Add(nullptr);
  // Form 0 builds from the vertex list and form 1 from the edge list, since each has its own
  // constructor that must refuse the null.
  for (int form = 0; form < 2; ++form) {
    SCOPED_TRACE(form);
    try {
      if (form == 0) KyrSubdStream(stream, vertices, nullptr);
      else KyrSubdStream(stream, edges, nullptr);
      ADD_FAILURE() << "a null element is refused";
    } catch (const KyrSubdInternalError& error) {
      EXPECT_EQ(error.GetId(), 0x2000du);
    }
  }
  // The test made these occurrences itself and gives them up through the engine's own function,
  // not with a plain delete.
  for (KyrSubdOccurence* occurrence : {static_cast<KyrSubdOccurence*>(a),
                                       static_cast<KyrSubdOccurence*>(b),
                                       static_cast<KyrSubdOccurence*>(e),
                                       static_cast<KyrSubdOccurence*>(f)})
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
}

TEST_F(KyrSubdSessionTest, StoredPositionBytes_ConvertBothWaysAndRefuseOthers) {
  // The stored byte is the code plus 1, so the codes 0 to 5 become the bytes 1 to 6 and a stored 0
  // is never a valid position.
  for (int code = 0; code <= 5; ++code) {
    EXPECT_EQ(KyrSubdPositionToStoredByte(code), code + 1);
    EXPECT_EQ(KyrSubdStoredByteToPosition(static_cast<unsigned char>(code + 1)), code);
  }
  // The codes just outside the range. Plain addition would turn 6 into 7 and -1 into 0, which are
  // two of the bytes that the reading side refuses below.
  for (int code : {6, -1}) {
    try {
      KyrSubdPositionToStoredByte(code);
      ADD_FAILURE() << code;
    } catch (const KyrSubdInternalError& error) {
      EXPECT_EQ(error.GetId(), 0x20006u);
    }
  }
  for (unsigned char byte : {0, 7, 255}) {
    try {
      KyrSubdStoredByteToPosition(byte);
      ADD_FAILURE() << int{byte};
    } catch (const KyrSubdInternalError& error) {
      EXPECT_EQ(error.GetId(), 0x20006u);
    }
  }
}

}  // namespace
