// The call stack of the first differing write: a buffer given room for exactly the bytes two
// parameter blocks share grows when the writer writes the first byte that differs, and the armed
// one-time trace prints that growth once.

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

#include "KyrFastRunParameters.h"
#include "KyrMathStreamStackReallocate.h"
#include "KyrOrxOutput.h"
#include "KyrStreamTool.h"

namespace {

// The search moves on by one character after each match, so overlapping matches count too.
int Count(const std::string& text, const std::string& part) {
  int count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
    ++count;
  return count;
}

// One changed option and the offset just past the field that holds it.
struct ChangedField {
  const char* name;
  void (*change)(KyrFastRunTestOptions&);
  // Counts the kind byte and the whole value: mode has its kind byte at 32 and its value at 33 and
  // 34, so its field ends at 35.
  uint32_t fieldEnd;
};
void PrintTo(const ChangedField& row, std::ostream* os) { *os << row.name; }

class KyrStreamToolGrowthTraceTest : public ::testing::TestWithParam<ChangedField> {
 protected:
  void SetUp() override { KyrMathStreamStackReallocate::SetOutput(&out_); }
  // The trace switch and its output are static and outlive the test. Both are put back before out_
  // is destroyed, also when the ASSERT leaves the test early, so that no later growth writes to a
  // dead object.
  void TearDown() override {
    KyrMathStreamStackReallocate::DeactivateStackReallocateDump();
    KyrMathStreamStackReallocate::SetOutput(nullptr);
  }
  KyrOrxOutput out_;
};

TEST_P(KyrStreamToolGrowthTraceTest, RoomForTheEqualBytes_GrowsOnceAtTheFirstDifferentField) {
  const ChangedField& row = GetParam();
  KyrFastRunTestOptions oldOptions;
  KyrFastRunTestOptions newOptions;
  row.change(newOptions);
  KyrStreamTool oldTool;
  KyrStreamTool newTool;
  KyrFastRunTestFill(oldTool, oldOptions);
  KyrFastRunTestFill(newTool, newOptions);
  const uint32_t equal = KyrStreamTool::GetNumberOfStartingEqualBytes(oldTool, newTool);
  ASSERT_LT(equal, row.fieldEnd);
  EXPECT_EQ(out_.GetText(), "");

  KyrStreamTool probe;
  probe.CreateBufferForWriteAndRead(equal);
  // Armed only once both tools are filled and the probe has its buffer, so the single print is
  // left for the write under test.
  KyrMathStreamStackReallocate::ActivateStackReallocateDumpForOneTime();
  probe.FillBuffer(&KyrFastRunTestWriteOptions, &newOptions);

  const std::string growth = "Stream buffer growth from " + std::to_string(equal) + " to " +
                             std::to_string(row.fieldEnd) + " bytes";
  EXPECT_EQ(Count(out_.GetText(), growth), 1) << out_.GetText();
  // With mode changed the block still runs on from 35 to 51 bytes, yet the later fields must add
  // no second line.
  EXPECT_EQ(Count(out_.GetText(), "Stream buffer growth"), 1) << out_.GetText();
  EXPECT_TRUE(KyrStreamTool::BuffersAreIdentical(probe, newTool));
}

// Changing count from 100 to 101 makes byte 36 the first difference; its 4-byte value ends at 40,
// so the trace reads "from 36 to 40 bytes".
INSTANTIATE_TEST_SUITE_P(
    Fields, KyrStreamToolGrowthTraceTest,
    ::testing::Values(ChangedField{"Mode", [](KyrFastRunTestOptions& o) { o.mode = 4; }, 35},
                      ChangedField{"Count", [](KyrFastRunTestOptions& o) { o.count = 101; }, 40},
                      ChangedField{"Tolerance",
                                   [](KyrFastRunTestOptions& o) { o.tolerance = 2e-3; }, 49},
                      ChangedField{"Flag", [](KyrFastRunTestOptions& o) { o.flag = 0; },
                                   kKyrFastRunTestBlockLength}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KyrStreamToolGrowthTrace, SameParameters_NoGrowthWithinTheBlock) {
  KyrOrxOutput out;
  KyrMathStreamStackReallocate::SetOutput(&out);
  KyrStreamTool probe;
  probe.CreateBufferForWriteAndRead(kKyrFastRunTestBlockLength);
  KyrMathStreamStackReallocate::ActivateStackReallocateDumpForOneTime();
  KyrFastRunTestOptions options;
  probe.FillBuffer(&KyrFastRunTestWriteOptions, &options);
  EXPECT_EQ(probe.GetLength(), kKyrFastRunTestBlockLength);
  EXPECT_EQ(out.GetText(), "");
  // An exact fit does not use up the one-time trace, so it is switched off by hand here, as no
  // fixture does it.
  EXPECT_TRUE(KyrMathStreamStackReallocate::IsStackReallocateDumpActive());
  KyrMathStreamStackReallocate::DeactivateStackReallocateDump();
  KyrMathStreamStackReallocate::SetOutput(nullptr);
}

}  // namespace
