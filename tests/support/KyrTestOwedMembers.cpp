/*
 * Runs a piece of work and reports how it ended, by combining the exception it throws with the
 * process-wide record of not-yet-built markers. The functions that run work clear that record
 * first, so markers met earlier in the same test are lost to a later NoOwedMemberMet.
 */
#include "KyrTestOwedMembers.h"

#include "KyrError.h"
#include "KyrNotYetBuilt.h"
#include "KyrSubdInternalError.h"

void ForgetOwedMembersMet() { KyrNotYetBuiltHooks::Reset(); }

::testing::AssertionResult NoOwedMemberMet() {
  const long count = KyrNotYetBuiltHooks::Count();
  if (count == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << count << " not-yet-built marker(s) met: " << KyrNotYetBuiltHooks::MembersMet();
}

std::string OwedMemberMetBy(const std::function<void()>& work) {
  ForgetOwedMembersMet();
  try {
    work();
  } catch (const KyrError& error) {
    // The names are copied out before the record is cleared below.
    const std::string met = KyrNotYetBuiltHooks::MembersMet();
    if (met.empty()) ADD_FAILURE() << "unexpected error: " << error.GetText();
    ForgetOwedMembersMet();
    return met;
  }
  return KyrNotYetBuiltHooks::MembersMet();
}

::testing::AssertionResult EndsInTheEngineInternalError(const std::function<void()>& work) {
  ForgetOwedMembersMet();
  try {
    work();
  } catch (const KyrSubdInternalError&) {
    // The right error type is not enough: a marker met on the way, even one swallowed earlier,
    // turns the result into a failure.
    const std::string met = KyrNotYetBuiltHooks::MembersMet();
    ForgetOwedMembersMet();
    if (met.empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "owed members met: " << met;
  } catch (const KyrError& error) {
    ForgetOwedMembersMet();
    return ::testing::AssertionFailure() << "another error: " << error.GetText();
  }
  return ::testing::AssertionFailure() << "no error";
}

std::string RunStopOf(const std::function<void()>& work) {
  ForgetOwedMembersMet();
  std::string stop;
  try {
    work();
  } catch (const KyrError& error) {
    stop = KyrNotYetBuiltHooks::MembersMet();
    // A marker's name wins over the error's own identity, and the class name serves only when the
    // message identifier is empty.
    if (stop.empty()) stop = error.GetMessageId().empty() ? error.ClassName() : error.GetMessageId();
  }
  // Also catches a marker whose error was swallowed inside the work, which then returned normally.
  if (stop.empty()) stop = KyrNotYetBuiltHooks::MembersMet();
  ForgetOwedMembersMet();
  return stop;
}
