// The position code functions: the spreading of a configuration kind over four quadrants, the
// check of a kind against a sign, and the combination of two side codes into quadrant selectors.

#include <gtest/gtest.h>

#include <array>

#include "KyrSubdTestOccurrence.h"
#include "KyrSubdUtilities.h"

using KyrSubdTest::CodeOf;

namespace {

// All three suites compare the result of CodeOf on a refused call with this one value, so a
// refusal that ends with a different code fails the row as well.
constexpr unsigned kAbort = 0x2000d;
// Only expected[0] is compared with this marker, so it must stay outside the outputs a row can
// really expect, which run from -1 to 4 in these tables.
constexpr int kRefused = 99;  // no output expected: the call raises the internal error

struct SpreadRow {
  const char* name;
  int kind, firstSign, secondSign;
  // Writing {kRefused} sets the first element and leaves the other three at 0; those zeros are
  // never compared, because the test returns before the array comparison.
  std::array<int, 4> expected;  // {kRefused, ...} when the combination is refused
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SpreadRow; without it a failing row would be printed as raw bytes.
void PrintTo(const SpreadRow& row, std::ostream* os) { *os << row.name; }

class KyrSubdPositionCodesSpread : public ::testing::TestWithParam<SpreadRow> {};

TEST_P(KyrSubdPositionCodesSpread, Spread_FollowsTheTable) {
  const SpreadRow& row = GetParam();
  // No row expects -7, so an output the call leaves unwritten shows up. Starting from 0 would hide
  // that in KindZero_AllZero.
  std::array<int, 4> q = {-7, -7, -7, -7};
  // Wrapping the call lets a refused row go through CodeOf while an accepted row runs directly;
  // the capture by reference is what brings the outputs back into q.
  auto run = [&] {
    KyrSubdPositionsFromConfiguration(row.kind, row.firstSign, row.secondSign, q[0], q[1], q[2],
                                      q[3]);
  };
  if (row.expected[0] == kRefused) {
    EXPECT_EQ(CodeOf(run), kAbort);
    return;
  }
  run();
  EXPECT_EQ(q, row.expected);
}

// Kinds 0 and 1 need a first sign of 1. Kinds 2 and 3 fill all four outputs with the kind unless
// the first sign is -1 and the second is 1 or -1; then they split into halves of 1 and 0, in
// opposite order: signs (-1, 1) give {1, 1, 0, 0} for kind 2 and {0, 0, 1, 1} for kind 3. Kind 4
// ignores the signs, even 7 and 9.
INSTANTIATE_TEST_SUITE_P(
    Rows, KyrSubdPositionCodesSpread,
    ::testing::Values(SpreadRow{"KindZero_AllZero", 0, 1, -1, {0, 0, 0, 0}},
                      SpreadRow{"KindZeroWithSignZero_Refused", 0, 0, 1, {kRefused}},
                      SpreadRow{"KindZeroWithSignMinusOne_Refused", 0, -1, 1, {kRefused}},
                      SpreadRow{"KindOne_AllOne", 1, 1, 0, {1, 1, 1, 1}},
                      SpreadRow{"KindOneWithSignMinusOne_Refused", 1, -1, 0, {kRefused}},
                      SpreadRow{"KindTwoSignZero_AllTwo", 2, 0, -1, {2, 2, 2, 2}},
                      SpreadRow{"KindTwoSignOne_AllTwo", 2, 1, 1, {2, 2, 2, 2}},
                      SpreadRow{"KindTwoMinusOneZero_AllTwo", 2, -1, 0, {2, 2, 2, 2}},
                      SpreadRow{"KindTwoMinusOneOne_FirstHalf", 2, -1, 1, {1, 1, 0, 0}},
                      SpreadRow{"KindTwoMinusOneMinusOne_SecondHalf", 2, -1, -1, {0, 0, 1, 1}},
                      SpreadRow{"KindTwoMinusOneThree_Refused", 2, -1, 3, {kRefused}},
                      SpreadRow{"KindTwoSignFive_Refused", 2, 5, 1, {kRefused}},
                      SpreadRow{"KindThreeSignOne_AllThree", 3, 1, -1, {3, 3, 3, 3}},
                      SpreadRow{"KindThreeMinusOneZero_AllThree", 3, -1, 0, {3, 3, 3, 3}},
                      SpreadRow{"KindThreeMinusOneOne_SecondHalf", 3, -1, 1, {0, 0, 1, 1}},
                      SpreadRow{"KindThreeMinusOneMinusOne_FirstHalf", 3, -1, -1, {1, 1, 0, 0}},
                      SpreadRow{"KindFourAnySigns_AllFour", 4, -1, -1, {4, 4, 4, 4}},
                      SpreadRow{"KindFourOddSigns_AllFour", 4, 7, 9, {4, 4, 4, 4}},
                      SpreadRow{"KindFive_Refused", 5, 1, 1, {kRefused}},
                      SpreadRow{"KindMinusOne_Refused", -1, 1, 1, {kRefused}}),
    [](const ::testing::TestParamInfo<SpreadRow>& info) { return info.param.name; });

struct CheckRow {
  const char* name;
  int kind, sign;
  bool allowed;
};

void PrintTo(const CheckRow& row, std::ostream* os) { *os << row.name; }

class KyrSubdPositionCodesCheck : public ::testing::TestWithParam<CheckRow> {};

TEST_P(KyrSubdPositionCodesCheck, Check_CopiesOnlyAllowedPairs) {
  const CheckRow& row = GetParam();
  // The value is neither a kind in the table nor a default, so it can prove both outcomes:
  // overwritten by the kind on success, untouched after a refusal.
  int checked = -7;
  auto run = [&] { KyrSubdCheckConfigurationKind(row.kind, row.sign, checked); };
  if (!row.allowed) {
    EXPECT_EQ(CodeOf(run), kAbort);
    // A refusal must come before the output is written; the spreading test makes no such demand on
    // its outputs.
    EXPECT_EQ(checked, -7);
    return;
  }
  run();
  EXPECT_EQ(checked, row.kind);
}

// Kinds 0 and 1 pass with sign 1, kinds 2 and 3 with sign 0, and kind 4 with either. This is
// stricter than the spreading, which accepts kind 2 with a first sign of 1.
INSTANTIATE_TEST_SUITE_P(Rows, KyrSubdPositionCodesCheck,
                         ::testing::Values(CheckRow{"ZeroWithOne_Allowed", 0, 1, true},
                                           CheckRow{"ZeroWithZero_Refused", 0, 0, false},
                                           CheckRow{"OneWithOne_Allowed", 1, 1, true},
                                           CheckRow{"OneWithMinusOne_Refused", 1, -1, false},
                                           CheckRow{"TwoWithZero_Allowed", 2, 0, true},
                                           CheckRow{"TwoWithOne_Refused", 2, 1, false},
                                           CheckRow{"ThreeWithZero_Allowed", 3, 0, true},
                                           CheckRow{"ThreeWithOne_Refused", 3, 1, false},
                                           CheckRow{"FourWithZero_Allowed", 4, 0, true},
                                           CheckRow{"FourWithOne_Allowed", 4, 1, true},
                                           CheckRow{"FourWithMinusOne_Refused", 4, -1, false},
                                           CheckRow{"FiveWithOne_Refused", 5, 1, false}),
                         [](const ::testing::TestParamInfo<CheckRow>& info) {
                           return info.param.name;
                         });

struct CombineRow {
  const char* name;
  int first, second;
  std::array<int, 4> expected;
};

void PrintTo(const CombineRow& row, std::ostream* os) { *os << row.name; }

class KyrSubdPositionCodesCombine : public ::testing::TestWithParam<CombineRow> {};

TEST_P(KyrSubdPositionCodesCombine, Combine_SelectsTheQuadrantsOfBothCodes) {
  const CombineRow& row = GetParam();
  // Accepted rows expect only 1 or -1, so a selector still at 0 was not written.
  std::array<int, 4> s = {0, 0, 0, 0};
  auto run = [&] { KyrSubdCombineSidePositions(row.first, row.second, s[0], s[1], s[2], s[3]); };
  if (row.expected[0] == kRefused) {
    EXPECT_EQ(CodeOf(run), kAbort);
    return;
  }
  run();
  EXPECT_EQ(s, row.expected);
}

// The first code picks a pair of outputs: 1 the first two, -1 the last two, 3 both. The second
// picks within each pair: 1 the first, -1 the second, 3 both. An output is 1 where both codes pick
// it and -1 elsewhere: codes 1 and -1 pick positions {0, 1} and {1, 3}, which share only position
// 1, hence {-1, 1, -1, -1}.
INSTANTIATE_TEST_SUITE_P(
    Rows, KyrSubdPositionCodesCombine,
    ::testing::Values(CombineRow{"BothBoth_All", 3, 3, {1, 1, 1, 1}},
                      CombineRow{"BothOne", 3, 1, {1, -1, 1, -1}},
                      CombineRow{"BothMinusOne", 3, -1, {-1, 1, -1, 1}},
                      CombineRow{"OneBoth", 1, 3, {1, 1, -1, -1}},
                      CombineRow{"OneOne_FirstQuadrantOnly", 1, 1, {1, -1, -1, -1}},
                      CombineRow{"OneMinusOne", 1, -1, {-1, 1, -1, -1}},
                      CombineRow{"MinusOneBoth", -1, 3, {-1, -1, 1, 1}},
                      CombineRow{"MinusOneOne", -1, 1, {-1, -1, 1, -1}},
                      CombineRow{"MinusOneMinusOne", -1, -1, {-1, -1, -1, 1}},
                      CombineRow{"FirstZero_Refused", 0, 1, {kRefused}},
                      CombineRow{"SecondTwo_Refused", 1, 2, {kRefused}}),
    [](const ::testing::TestParamInfo<CombineRow>& info) { return info.param.name; });

}  // namespace
