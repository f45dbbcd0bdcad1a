#pragma once

/// Marks a member whose behaviour needs a part of the system that is not written yet. It throws
/// the model's "operation not provided" internal error (0x20001) naming the member, so that a call
/// never produces a silent or invented result. `git grep -c KYR_NOT_YET_BUILT` tells what is owed.
///
/// Every marker met is counted before the error is thrown, process-wide, so that a guard that
/// catches and swallows platform errors cannot hide an owed member from a test: a test of a path
/// said to be built ends with KyrNotYetBuiltHooks::Count() at 0.
[[noreturn]] void KyrNotYetBuiltThrow(const char* member, const char* file, int line);

#define KYR_NOT_YET_BUILT(member) ::KyrNotYetBuiltThrow((member), __FILE__, __LINE__)

/// Counts one meeting of the marker of `member` (null counts as an unnamed member). Called by
/// KyrNotYetBuiltThrow before it throws; thread-safe.
void KyrNotYetBuiltCount(const char* member);

/// Test support of the not-yet-built markers.
namespace KyrNotYetBuiltHooks {
/// Number of markers met since the process started or since the last Reset().
long Count();
/// The names of the members whose markers were met since then, each once, in the order they
/// were first met, separated by ", " (empty when none). The text stays valid until the next
/// marker met or Reset().
const char* MembersMet();
/// Sets the count back to 0 and forgets the names.
void Reset();
}  // namespace KyrNotYetBuiltHooks
