// The memory-accounting service's exit list: routines run once at the end of the process.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "KyrYbnMEM.h"

namespace {
int First() {
  std::fputs("first\n", stderr);
  return 0;
}
int Second() {
  std::fputs("second\n", stderr);
  return 0;
}
}  // namespace

TEST(KyrYbnMEM, Routines_RunOnceAtExitInRegistrationOrder) {
  EXPECT_EXIT(
      {
        KyrYbnMEM_AtExit(&First);
        KyrYbnMEM_AtExit(&Second);
        KyrYbnMEM_AtExit(&First);  // already listed
        KyrYbnMEM_AtExit(nullptr);
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "^first\nsecond\n$");
}

TEST(KyrYbnMEM, RemovedRoutine_NeverRuns) {
  EXPECT_EXIT(
      {
        KyrYbnMEM_AtExit(&First);
        KyrYbnMEM_AtExit(&Second);
        KyrYbnMEM_AtExit_Remove(&First);
        KyrYbnMEM_AtExit_Remove(&First);  // no longer listed: nothing
        std::exit(KyrYbnMEM_AtExit_IsListed(&First) ? 1 : 0);
      },
      ::testing::ExitedWithCode(0), "^second\n$");
}
