// The codes of the confusion objects: the corner codes of confusion limits (swap, reverse,
// combine), the corner index of a pair of orientations and back, and the reversal of a side
// position code.

#include <gtest/gtest.h>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrSubdCodeReversals.h"
#include "KyrSubdConfusedLoop.h"
#include "KyrSubdConfusionLimitEdge.h"
#include "KyrTestOwedMembers.h"

using KyrSubdTest::CodeOf;

namespace {

// The status CodeOf must report for a call that refuses its arguments.
constexpr unsigned kAbort = 0x2000d;
constexpr KyrSubdBoolean T = KyrSubdBooleanTrue;
constexpr KyrSubdBoolean F = KyrSubdBooleanFalse;

}  // namespace

TEST(KyrSubdConfusionCodes, SwapAndReverse_ExchangeTheSidesAndLeaveOtherCodes) {
  // The three arrays are read by the same index. Swap exchanges 1 and 2, reverse sends a code c
  // from 0 to 3 to 3 - c, so 1 becomes 2 and 0 becomes 3; 4, 5, 6 and -1 come back unchanged from
  // both.
  const int swapped[] = {0, 2, 1, 3, 4, 5, 6, -1};
  const int reversed[] = {3, 2, 1, 0, 4, 5, 6, -1};
  const int codes[] = {0, 1, 2, 3, 4, 5, 6, -1};
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(KyrSubdLimitSideSwap(codes[i]), swapped[i]) << codes[i];
    EXPECT_EQ(KyrSubdLimitSideReverse(codes[i]), reversed[i]) << codes[i];
  }
}

TEST(KyrSubdConfusionCodes, Combine_FlipsEachSideGivenFalse) {
  // Rows: code; columns: (1, 1), (1, -1), (-1, 1), (-1, -1).
  const int table[4][4] = {{0, 1, 2, 3}, {1, 0, 3, 2}, {2, 3, 0, 1}, {3, 2, 1, 0}};
  // The order must match the table's columns. Reading the code as two bits, a false first side
  // flips the high bit and a false second side the low one: code 1 with (F, T) sits in column 2
  // and gives 3.
  const KyrSubdBoolean pairs[4][2] = {{T, T}, {T, F}, {F, T}, {F, F}};
  for (int code = 0; code < 4; ++code)
    for (int column = 0; column < 4; ++column)
      EXPECT_EQ(KyrSubdLimitSideCombine(code, pairs[column][0], pairs[column][1]),
                table[code][column])
          << "code " << code << " column " << column;
}

TEST(KyrSubdConfusionCodes, Combine_RefusesCodesAndSidesOutOfRange) {
  // Clears the record first, so that the check at the end speaks for the calls of this test alone.
  ForgetOwedMembersMet();
  // An unset side and a raw 0 are refused, in the first place as in the second.
  EXPECT_EQ(CodeOf([] { KyrSubdLimitSideCombine(1, KyrSubdBooleanUnset, T); }), kAbort);
  EXPECT_EQ(CodeOf([] { KyrSubdLimitSideCombine(1, T, static_cast<KyrSubdBoolean>(0)); }), kAbort);
  // 4 and -1 lie just outside the accepted codes 0 to 3.
  EXPECT_EQ(CodeOf([] { KyrSubdLimitSideCombine(4, T, T); }), kAbort);
  EXPECT_EQ(CodeOf([] { KyrSubdLimitSideCombine(-1, F, F); }), kAbort);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST(KyrSubdConfusionCodes, OrientationPairs_MapToCornersAndBack) {
  const KyrSubdBoolean pairs[4][2] = {{T, T}, {T, F}, {F, T}, {F, F}};
  for (int corner = 0; corner < 4; ++corner) {
    EXPECT_EQ(KyrSubdOrientationPairToCorner(pairs[corner][0], pairs[corner][1]), corner);
    // Both start unset, so a value left unwritten by the call would show.
    KyrSubdBoolean first = KyrSubdBooleanUnset;
    KyrSubdBoolean second = KyrSubdBooleanUnset;
    KyrSubdCornerToOrientationPair(corner, first, second);
    EXPECT_EQ(first, pairs[corner][0]) << corner;
    EXPECT_EQ(second, pairs[corner][1]) << corner;
  }
  EXPECT_EQ(CodeOf([] { KyrSubdOrientationPairToCorner(static_cast<KyrSubdBoolean>(0), T); }),
            kAbort);
  EXPECT_EQ(CodeOf([] { KyrSubdOrientationPairToCorner(T, KyrSubdBooleanUnset); }), kAbort);
  KyrSubdBoolean first = KyrSubdBooleanUnset;
  KyrSubdBoolean second = KyrSubdBooleanUnset;
  // A refused corner must leave the two outputs as they were.
  EXPECT_EQ(CodeOf([&] { KyrSubdCornerToOrientationPair(4, first, second); }), kAbort);
  EXPECT_EQ(first, KyrSubdBooleanUnset);
  EXPECT_EQ(second, KyrSubdBooleanUnset);
}

TEST(KyrSubdConfusionCodes, ReversePositionCode_SwapsSignsAndDirections) {
  // 0 pairs with 1 and 2 with 3; 4, 5 and -1 are their own reverse.
  const int codes[] = {0, 1, 2, 3, 4, 5, -1};
  const int reversed[] = {1, 0, 3, 2, 4, 5, -1};
  for (int i = 0; i < 7; ++i)
    EXPECT_EQ(KyrSubdReversePositionCode(codes[i]), reversed[i]) << codes[i];
}
