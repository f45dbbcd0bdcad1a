// The reader kinds of the environment switches.

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "KyrEnvironment.h"
#include "KyrVqSwitch.h"

namespace {
// The one variable shared by the rows: SetUp sets or unsets it and TearDown removes it, so no row
// sees the value of another.
constexpr const char* kName = "KyrTestSwitchReader";

struct ReaderRow {
  const char* reader;
  const char* value;    // null: the variable is unset
  bool debugAvailable;
  int expected;
  // Kept as a function because kRows is built before SetUp runs; the reader must be called later,
  // in the test body, once the variable is in place.
  std::function<int()> read;
};

void PrintTo(const ReaderRow& row, std::ostream* os) {
  *os << row.reader << "(" << (row.value ? row.value : "unset")
      << (row.debugAvailable ? ", debug" : ", no debug") << ")";
}

// Calls the readers directly in the test process, without a child, since they look at the variable
// at the time of the call.
class KyrVqSwitchTest : public ::testing::TestWithParam<ReaderRow> {
 protected:
  void SetUp() override {
    const ReaderRow& row = GetParam();
    if (row.value)
      ::setenv(kName, row.value, 1);
    else
      ::unsetenv(kName);
    KyrOrxDebugAvailableHooks::Force(row.debugAvailable ? 1 : 0);
  }
  // Runs after a failed expectation too, so the next test does not inherit the variable.
  void TearDown() override {
    ::unsetenv(kName);
    KyrOrxDebugAvailableHooks::Force(-1);
  }
};

// Lets text readers share the integer column of the rows: "7" becomes 1007, a text without a
// number becomes 1000, and null becomes -1000, which no text of the rows can give.
int Text(const char* t) { return t ? std::atoi(t) + 1000 : -1000; }  // text as a number, null apart

// Where a default is passed, it differs from the expected value of a set variable, so the result
// cannot come from the default: FlagWithDefault(1) with "0" expects 0. Note the argument order:
// PlainInteger takes its default last, IntegerWithDefault and FlagWithDefault take it first.
// "12abc" gives 12, as reading stops at the first character that is no digit.
const ReaderRow kRows[] = {
    {"PlainFlag", "0", false, 1, [] { return KyrVqSwitch::PlainFlag(kName); }},
    {"PlainFlag", nullptr, false, 0, [] { return KyrVqSwitch::PlainFlag(kName); }},
    {"PlainText", "7", false, 1007, [] { return Text(KyrVqSwitch::PlainText(kName)); }},
    {"PlainText", nullptr, false, -1000, [] { return Text(KyrVqSwitch::PlainText(kName)); }},
    {"PlainInteger", "12abc", false, 12, [] { return KyrVqSwitch::PlainInteger(kName); }},
    {"PlainInteger", "abc", false, 0, [] { return KyrVqSwitch::PlainInteger(kName); }},
    {"PlainInteger", nullptr, false, -1, [] { return KyrVqSwitch::PlainInteger(kName, -1); }},
    {"ValueInteger", "5", false, 5, [] { return KyrVqSwitch::ValueInteger(kName); }},
    {"ValueInteger", nullptr, false, 0, [] { return KyrVqSwitch::ValueInteger(kName); }},
    {"ProcessFlag", "", false, 1, [] { return KyrVqSwitch::ProcessFlag(kName); }},
    {"ProcessFlag", nullptr, false, 0, [] { return KyrVqSwitch::ProcessFlag(kName); }},
    {"IntegerWithDefault", "3", false, 3, [] { return KyrVqSwitch::IntegerWithDefault(2, kName); }},
    {"IntegerWithDefault", nullptr, false, 2, [] { return KyrVqSwitch::IntegerWithDefault(2, kName); }},
    {"FlagWithDefault", "9", false, 1, [] { return KyrVqSwitch::FlagWithDefault(0, kName); }},
    {"FlagWithDefault", "0", false, 0, [] { return KyrVqSwitch::FlagWithDefault(1, kName); }},
    {"DebugInteger", "4", true, 4, [] { return KyrVqSwitch::DebugInteger(kName); }},
    {"DebugInteger", "4", false, 0, [] { return KyrVqSwitch::DebugInteger(kName); }},
    {"DebugFlagEqualsOne", "1", true, 1, [] { return KyrVqSwitch::DebugFlagEqualsOne(kName); }},
    {"DebugFlagEqualsOne", "2", true, 0, [] { return KyrVqSwitch::DebugFlagEqualsOne(kName); }},
    {"DebugFlagNotZero", "-3", true, 1, [] { return KyrVqSwitch::DebugFlagNotZero(kName); }},
    {"DebugFlagAtLeastOne", "-3", true, 0, [] { return KyrVqSwitch::DebugFlagAtLeastOne(kName); }},
    {"DebugFlagAtLeastOne", "2", true, 1, [] { return KyrVqSwitch::DebugFlagAtLeastOne(kName); }},
    {"DebugFlagAtLeastOne", "2", false, 0, [] { return KyrVqSwitch::DebugFlagAtLeastOne(kName); }},
    {"DebugText", "8", true, 1008, [] { return Text(KyrVqSwitch::DebugText(kName)); }},
    {"DebugText", "8", false, -1000, [] { return Text(KyrVqSwitch::DebugText(kName)); }},
    {"DebugTextPresent", "", true, 1, [] { return KyrVqSwitch::DebugTextPresent(kName); }},
    {"DebugTextPresent", "x", false, 0, [] { return KyrVqSwitch::DebugTextPresent(kName); }},
};
}  // namespace

// SetUp has already set the variable and forced the debug availability when read() is called.
TEST_P(KyrVqSwitchTest, Reader_GivesItsKindsValue) { EXPECT_EQ(GetParam().read(), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(Kinds, KyrVqSwitchTest, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<ReaderRow>& info) {
                           // Reader names repeat among the rows and test names must be unique, so
                           // the row's index is appended: PlainFlag_0, PlainFlag_1, PlainText_2.
                           return std::string(info.param.reader) + "_" +
                                  std::to_string(info.index);
                         });
