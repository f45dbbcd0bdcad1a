/*
 * Checks KyrXBoolean, a boolean held in one byte, and its variants that start at 1 and at 0. A
 * table runs the bytes 0, 1, 2 and 255 through conversion, negation, comparison and logic, using a
 * derived class to store values the variants do not start with. The single tests then cover
 * switching, assignment and heap use. The rule behind them is that the byte is kept as given:
 * logic takes any non-zero byte as true, while comparison looks at the byte itself.
 */
#include <gtest/gtest.h>

#include <utility>

#include "KyrXBooleanFalse.h"
#include "KyrXBooleanTrue.h"

namespace {

// A derived class that stores any byte, as the protected members allow.
class AnyByte : public KyrXBoolean {
 public:
  explicit AnyByte(unsigned char value) : KyrXBoolean(value) {}
  void Store(unsigned char value) { SetValue(value); }
};

struct ByteRow {
  const char* name;
  unsigned char byte;
  int asInt;
  unsigned char negation;
  // Byte 2 gives 0 here but 1 in andOne: it is true, yet not equal to the true object.
  unsigned char equalsOne;  // == against an object holding 1
  unsigned char andOne;     // && with an object holding 1
  unsigned char orZero;     // || with an object holding 0
};

void PrintTo(const ByteRow& row, std::ostream* os) { *os << row.name; }

class KyrXBooleanBytes : public ::testing::TestWithParam<ByteRow> {};

TEST_P(KyrXBooleanBytes, Operators_TruthForLogicByteForComparison) {
  const ByteRow& row = GetParam();
  AnyByte value(row.byte);
  KyrXBooleanTrue one;
  KyrXBooleanFalse zero;
  EXPECT_EQ(value.GetValue(), row.byte);
  EXPECT_EQ(static_cast<int>(value), row.asInt);
  EXPECT_EQ(!value, row.negation);
  EXPECT_EQ(value == one, row.equalsOne);
  // Inequality has to be the exact complement of equality, also for bytes above 1.
  EXPECT_EQ(value != one, row.equalsOne ? 0 : 1);
  EXPECT_EQ(value && one, row.andOne);
  EXPECT_EQ(value || zero, row.orZero);
  EXPECT_EQ(one.GetValue(), 1) << "operands are not changed";
  EXPECT_EQ(zero.GetValue(), 0);
}

INSTANTIATE_TEST_SUITE_P(Bytes, KyrXBooleanBytes,
                         ::testing::Values(ByteRow{"Zero", 0, 0, 1, 0, 0, 0},
                                           ByteRow{"One", 1, 1, 0, 1, 1, 1},
                                           ByteRow{"Two", 2, 2, 0, 0, 1, 1},
                                           ByteRow{"Max", 255, 255, 0, 0, 1, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(KyrXBoolean, True_StartsTrueAndSwitchesToFalse) {
  KyrXBooleanTrue flag;
  EXPECT_EQ(flag.GetValue(), 1);
  EXPECT_EQ(static_cast<int>(flag), 1);
  EXPECT_EQ(!flag, 0);
  flag.SetFalse();
  EXPECT_EQ(flag.GetValue(), 0);
  EXPECT_EQ(static_cast<int>(flag), 0);
  EXPECT_EQ(!flag, 1);
}

TEST(KyrXBoolean, False_StartsFalseAndSwitchesToTrue) {
  KyrXBooleanFalse flag;
  KyrXBooleanTrue other;
  EXPECT_EQ(flag == other, 0);
  EXPECT_EQ(flag != other, 1);
  EXPECT_EQ(flag && other, 0);
  EXPECT_EQ(flag || other, 1);
  flag.SetTrue();
  EXPECT_EQ(flag == other, 1);
  EXPECT_EQ(static_cast<int>(flag), 1);
}

TEST(KyrXBoolean, Assignment_CopiesTheByteEitherWay) {
  KyrXBooleanTrue lowered;
  lowered.SetFalse();
  KyrXBooleanTrue target;
  target = lowered;
  EXPECT_EQ(target.GetValue(), 0);
  target = KyrXBooleanTrue();
  EXPECT_EQ(target.GetValue(), 1);
  KyrXBooleanTrue& self = target;
  target = self;
  EXPECT_EQ(target.GetValue(), 1);
  AnyByte two(2);
  AnyByte copy(0);
  // The byte arrives as 2 and is not reduced to 1, so assignment keeps a value that compares
  // unequal to true.
  copy = std::move(two);
  EXPECT_EQ(copy.GetValue(), 2);
}

TEST(KyrXBoolean, HeapObjects_UseTheClassAllocation) {
  KyrXBooleanFalse* flag = new KyrXBooleanFalse();
  flag->SetTrue();
  EXPECT_EQ(flag->GetValue(), 1);
  delete flag;
}

}  // namespace
