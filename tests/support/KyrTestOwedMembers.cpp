#include "KyrTestOwedMembers.h"

#include "KyrNotYetBuilt.h"

void ForgetOwedMembersMet() { KyrNotYetBuiltHooks::Reset(); }

::testing::AssertionResult NoOwedMemberMet() {
  const long count = KyrNotYetBuiltHooks::Count();
  if (count == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << count << " not-yet-built marker(s) met: " << KyrNotYetBuiltHooks::MembersMet();
}
