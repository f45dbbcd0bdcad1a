// The conversions of side values and position codes into one another and into table indices,
// which the resolution of connectors around an edge reduces crossings with.

#include <gtest/gtest.h>

#include <cstdint>

#include "KyrSubdPositionCodes.h"
#include "KyrTestModel.h"

namespace {

using KyrTestModel::SubdCodeOf;

constexpr unsigned kBadCode = 0x20008;
constexpr int32_t kError = -99;

// The answer of `f`, or kError when it raises the bad-code error.
int32_t AnswerOf(int32_t (*f)(int32_t), int32_t argument) {
  int32_t answer = kError;
  const unsigned code = SubdCodeOf([&] { answer = f(argument); });
  if (code != 0) {
    EXPECT_EQ(code, kBadCode) << argument;
    return kError;
  }
  return answer;
}

TEST(KyrSubdPositionCodesTest, DecodePosition_ByCode) {
  struct Row {
    int32_t code, main, secondary;
  };
  const Row rows[] = {{1, 1, 2},  {2, -1, 1}, {3, -1, -1}, {4, -1, 0},
                      {5, 0, 2},  {6, 2, 2},  {0, 77, 2},  {7, 77, 2}};
  for (const Row& row : rows) {
    int32_t main = 77, secondary = 55;
    KyrSubdDecodePosition(row.code, main, secondary);
    EXPECT_EQ(main, row.main) << row.code;
    EXPECT_EQ(secondary, row.secondary) << row.code;
  }
}

TEST(KyrSubdPositionCodesTest, SignAndIndices_ByArgument) {
  struct Row {
    int32_t argument, sign, sideIndex, codeIndex;
  };
  const Row rows[] = {
      {1, 1, 0, 0},
      {-1, -1, 1, kError},
      {0, 2, 5, kError},
      {2, kError, kError, 1},
      {3, 0, 2, 2},
      {4, 0, 3, 3},
      {5, 0, 4, 4},
      {6, kError, kError, 5},
      {7, kError, kError, kError},
      {-2, kError, kError, kError},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.argument);
    EXPECT_EQ(AnswerOf(KyrSubdPositionToSign, row.argument), row.sign);
    EXPECT_EQ(AnswerOf(KyrSubdPositionToIndex, row.argument), row.sideIndex);
    EXPECT_EQ(AnswerOf(KyrSubdCodeToIndex, row.argument), row.codeIndex);
  }
}

}  // namespace
