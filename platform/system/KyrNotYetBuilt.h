#pragma once

/// Marks a member whose behaviour needs a part of the system that is not written yet. It throws
/// the model's "operation not provided" internal error (0x20001) naming the member, so that a call
/// never produces a silent or invented result. `git grep -c KYR_NOT_YET_BUILT` tells what is owed.
[[noreturn]] void KyrNotYetBuiltThrow(const char* member, const char* file, int line);

#define KYR_NOT_YET_BUILT(member) ::KyrNotYetBuiltThrow((member), __FILE__, __LINE__)
