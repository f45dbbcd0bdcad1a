#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "KyrReadOnce.h"
#include "KyrSubdPoolTable.h"

namespace {
// Every test reads the switches and settings that the library reads once as a new process would,
// whatever the tests before it in the same process changed or read.
class ForgetReadOnceValues : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override { KyrReadOnceHooks::ForgetAll(); }
};
// With KYR_TEST_POOL_REPORT set, every test that ends with more (or fewer) engine objects of a
// pooled class than it began with gets a line "POOLS <test> <class> <difference>" on the error
// output: objects a fixture did not give back, which no leak checker sees while the pools hold
// them. The engine's unset confusion-limit marker, made on first need and kept for the process,
// shows once, in the first test of a process that asks for it.
class PoolReport : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override {
    for (int i = 0; i < kKyrSubdPoolTableSize; ++i)
      before_[i] = KyrOrxPoolStats::Live(kKyrSubdPoolTable[i].className);
  }
  void OnTestEnd(const ::testing::TestInfo& info) override {
    for (int i = 0; i < kKyrSubdPoolTableSize; ++i) {
      const long difference = KyrOrxPoolStats::Live(kKyrSubdPoolTable[i].className) - before_[i];
      if (difference)
        std::fprintf(stderr, "POOLS %s.%s %s %ld\n", info.test_suite_name(), info.name(),
                     kKyrSubdPoolTable[i].className, difference);
    }
  }
  long before_[kKyrSubdPoolTableSize] = {};
};
}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Death tests fork; the threadsafe style re-executes the binary, which keeps the
  // process-wide state of the platform (registries, pools) clean in the child.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  ::testing::UnitTest::GetInstance()->listeners().Append(new ForgetReadOnceValues);
  if (std::getenv("KYR_TEST_POOL_REPORT"))
    ::testing::UnitTest::GetInstance()->listeners().Append(new PoolReport);
  return RUN_ALL_TESTS();
}
