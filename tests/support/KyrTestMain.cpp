#include <gtest/gtest.h>

#include "KyrReadOnce.h"

namespace {
// Every test reads the switches and settings that the library reads once as a new process would,
// whatever the tests before it in the same process changed or read.
class ForgetReadOnceValues : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override { KyrReadOnceHooks::ForgetAll(); }
};
}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Death tests fork; the threadsafe style re-executes the binary, which keeps the
  // process-wide state of the platform (registries, pools) clean in the child.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  ::testing::UnitTest::GetInstance()->listeners().Append(new ForgetReadOnceValues);
  return RUN_ALL_TESTS();
}
