// The debug setting of the connected cells: read once, and only in a test-output run with the
// platform's debugging available.

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>

#include "KyrEnvironment.h"
#include "KyrOrxIsUnderNox.h"
#include "KyrReadOnce.h"
#include "KyrVqConnectedCells.h"

namespace {

struct DebugRow {
  const char* name;
  bool output;     // a test-output stem is set
  bool debugging;  // the platform's debugging is available
  const char* value;
  int expected;
};
void PrintTo(const DebugRow& row, std::ostream* os) { *os << row.name; }

class KyrVqConnectedCellsDebugTest : public ::testing::TestWithParam<DebugRow> {
 protected:
  void TearDown() override {
    ::unsetenv("KyrVq_BREP");
    KyrOrxIsUnderNox::SetOutput(nullptr);
    KyrOrxDebugAvailableHooks::Force(-1);
    KyrReadOnceHooks::ForgetAll();
  }
};

TEST_P(KyrVqConnectedCellsDebugTest, IsDebugOn_OnlyInATestOutputRunWithDebugging) {
  const DebugRow& row = GetParam();
  if (row.value)
    ::setenv("KyrVq_BREP", row.value, 1);
  else
    ::unsetenv("KyrVq_BREP");
  KyrOrxIsUnderNox::SetOutput(row.output ? "/tmp/KyrVqConnectedCellsDebugTest" : nullptr);
  KyrOrxDebugAvailableHooks::Force(row.debugging ? 1 : 0);
  KyrReadOnceHooks::ForgetAll();
  EXPECT_EQ(KyrVqConnectedCells::IsDebugOn(), row.expected);
  // Read once: a later change of the setting is not seen.
  ::setenv("KyrVq_BREP", row.expected ? "0" : "1", 1);
  EXPECT_EQ(KyrVqConnectedCells::IsDebugOn(), row.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrVqConnectedCellsDebugTest,
    ::testing::Values(DebugRow{"AllThere", true, true, "1", 1},
                      DebugRow{"SetToZero", true, true, "0", 0},
                      DebugRow{"Unset", true, true, nullptr, 0},
                      DebugRow{"NoTestOutput", false, true, "1", 0},
                      DebugRow{"NoDebugging", true, false, "1", 0}),
    [](const ::testing::TestParamInfo<DebugRow>& info) { return std::string(info.param.name); });

}  // namespace
