// The environment switch that forbids the fast run and the comparison of the parameters of two
// runs with its traces. A switch is read once per process, so each case that sets one runs in a
// child process of its own.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "KyrContextForFastRunExt.h"
#include "KyrFastRunAttribute.h"
#include "KyrFastRunParameters.h"
#include "KyrOrxOutput.h"

namespace {

struct NoFastRunRow {
  const char* name;
  const char* value;  // null: unset
  int forbidden;
};

void PrintTo(const NoFastRunRow& row, std::ostream* os) { *os << row.name; }

class KyrNoFastRunSwitchDeathTest : public ::testing::TestWithParam<NoFastRunRow> {};

// An attribute with a filled buffer; the caller holds its one reference.
KyrFastRunAttribute* Filled(KyrFastRunTestOptions options) {
  auto* attribute = new KyrFastRunAttribute;
  attribute->CreateBuffer(512);
  attribute->FillBuffer(&KyrFastRunTestWriteOptions, &options);
  return attribute;
}

// Compares the parameters of `oldOptions` and `newOptions` (the old attribute missing when
// `oldOptions` is null) with the traces on, and writes the verdict and the traces to the
// standard error for the parent to check.
void CompareWithTraces(const KyrFastRunTestOptions* oldOptions, KyrFastRunTestOptions newOptions) {
  ::setenv("FastRun_Topo_Traces", "TRUE", 1);
  KyrOrxOutput::RedirectStandardToStrings(true);
  KyrFastRunAttribute* oldAttribute = oldOptions ? Filled(*oldOptions) : nullptr;
  KyrFastRunAttribute* newAttribute = Filled(newOptions);
  const int same =
      KyrContextForFastRunExt::CompareFastRunAttributes(oldAttribute, newAttribute, nullptr);
  const std::string text = KyrOrxOutput::GetOut().GetText();
  KyrOrxOutput::RedirectStandardToStrings(false);
  std::fprintf(stderr, "same=%d\n%s", same, text.c_str());
  if (oldAttribute) oldAttribute->Release();
  newAttribute->Release();
  std::exit(0);
}

}  // namespace

TEST_P(KyrNoFastRunSwitchDeathTest, OnlyTheValueOne_ForbidsTheFastRun) {
  const NoFastRunRow& row = GetParam();
  EXPECT_EXIT(
      {
        if (row.value) {
          ::setenv("Orx_NOFASTRUN", row.value, 1);
        } else {
          ::unsetenv("Orx_NOFASTRUN");
        }
        const int forbidden = KyrContextForFastRunExt::IsFastRunForbiddenByEnvironment();
        // Later changes of the environment are not seen.
        ::setenv("Orx_NOFASTRUN", forbidden ? "0" : "1", 1);
        const int again = KyrContextForFastRunExt::IsFastRunForbiddenByEnvironment();
        std::exit(forbidden == row.forbidden && again == forbidden ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrNoFastRunSwitchDeathTest,
    ::testing::Values(NoFastRunRow{"Unset", nullptr, 0}, NoFastRunRow{"Zero", "0", 0},
                      NoFastRunRow{"One", "1", 1}, NoFastRunRow{"Two", "2", 0},
                      NoFastRunRow{"OneWithText", "1abc", 1}, NoFastRunRow{"Text", "yes", 0},
                      NoFastRunRow{"Empty", "", 0}),
    [](const ::testing::TestParamInfo<NoFastRunRow>& info) { return info.param.name; });

TEST(KyrFastRunParameterComparisonTest, WithoutTraces_VerdictOnlyAndNothingWritten) {
  KyrFastRunTestOptions changed;
  changed.count = 7;
  KyrFastRunAttribute* a = Filled({});
  KyrFastRunAttribute* same = Filled({});
  KyrFastRunAttribute* different = Filled(changed);
  KyrOrxOutput::RedirectStandardToStrings(true);
  EXPECT_EQ(KyrContextForFastRunExt::CompareFastRunAttributes(a, same, nullptr), 1);
  EXPECT_EQ(KyrContextForFastRunExt::CompareFastRunAttributes(a, different, nullptr), 0);
  EXPECT_EQ(KyrContextForFastRunExt::CompareFastRunAttributes(nullptr, a, nullptr), 0);
  EXPECT_EQ(KyrContextForFastRunExt::CompareFastRunAttributes(a, nullptr, nullptr), 0);
  const std::string text = KyrOrxOutput::GetOut().GetText();
  KyrOrxOutput::RedirectStandardToStrings(false);
  EXPECT_EQ(text, "");
  a->Release();
  same->Release();
  different->Release();
}

TEST(KyrFastRunParameterComparisonDeathTest, SameParametersWithTraces_TrueLine) {
  const KyrFastRunTestOptions options;
  EXPECT_EXIT(CompareWithTraces(&options, options), ::testing::ExitedWithCode(0),
              ::testing::HasSubstr(
                  "same=1\nFast Run: comparison of old/new operation parameters returns TRUE.\n"));
}

// The rank of the first different byte is one more than the bytes in common: the count option
// starts at byte 36 (0-based), so its low byte is the 37-th.
TEST(KyrFastRunParameterComparisonDeathTest, ChangedParameterWithTraces_FalseLineAndRank) {
  const KyrFastRunTestOptions before;
  KyrFastRunTestOptions after;
  after.count = 101;
  EXPECT_EXIT(CompareWithTraces(&before, after), ::testing::ExitedWithCode(0),
              ::testing::HasSubstr(
                  "same=0\nFast Run: comparison of old/new operation parameters returns FALSE, "
                  "because the buffer content of KyrFastRunAttributes is not the same.\n"
                  "The first different byte is the 37-th one.\n"));
}

TEST(KyrFastRunParameterComparisonDeathTest, OldAttributeMissingWithTraces_FirstByteDiffers) {
  EXPECT_EXIT(
      CompareWithTraces(nullptr, {}), ::testing::ExitedWithCode(0),
      ::testing::AllOf(::testing::HasSubstr("same=0\n"),
                       ::testing::HasSubstr("The first different byte is the 1-th one.\n")));
}
