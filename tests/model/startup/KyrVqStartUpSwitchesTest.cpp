// The environment switches read when the library is loaded. Switches are read once, so every
// configuration runs in a child process of its own: the parent sets the environment, and the
// death-test child (which re-executes the test program) loads the library under it.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

#include "KyrAPTracker.h"
#include "KyrOrxOutput.h"
#include "KyrTopCheckJournalManagement.h"
#include "KyrVqStartUpSwitches.h"

namespace {
using Kind = KyrVqStartUpSwitches::Kind;
using Row = KyrVqStartUpSwitches::Row;

// Sets or unsets every switch of the table and the debug availability, for the next child.
void SetEveryName(const char* value, bool debugAvailable) {
  // The table has more rows than names, so a name with two rows is written twice with the same
  // value.
  for (int i = 0; i < KyrVqStartUpSwitches::Count(); ++i) {
    const char* name = KyrVqStartUpSwitches::At(i).name;
    // Null removes the variable instead of setting it to an empty text, because a variable that is
    // set but empty still counts as present for the flag kinds.
    if (value)
      ::setenv(name, value, 1);
    else
      ::unsetenv(name);
  }
  ::setenv("KyrOrxDebugAvailable", debugAvailable ? "1" : "0", 1);
}

// Changes the parent's own environment, which the child inherits. An instance has to be alive when
// EXPECT_EXIT runs, since that is where the child is started.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* value, bool debugAvailable) { SetEveryName(value, debugAvailable); }
  ~ScopedEnvironment() {
    // SetEveryName also writes the debug variable, so that one can only be removed after this
    // call.
    SetEveryName(nullptr, false);
    ::unsetenv("KyrOrxDebugAvailable");
  }
};

// The kinds that see their switch only while debug is available; the other kinds ignore the
// availability.
bool IsDebug(Kind k) {
  return k == Kind::kDebugInteger || k == Kind::kDebugFlagEqualsOne ||
         k == Kind::kDebugFlagNotZero || k == Kind::kDebugFlagAtLeastOne || k == Kind::kDebugText ||
         k == Kind::kDebugTextPresent || k == Kind::kDebugTextLevel;
}

// What a reader kind stores when every switch holds `value` (null: unset).
struct Expected {
  // A text kind leaves the integer at 0 and the other kinds leave the text null, so both members
  // can be compared for a row of any kind.
  int integer;
  const char* text;
};

// Works out the result from the row's kind alone, without calling the readers. With "3" and debug
// available, kPlainInteger gives 3, kDebugFlagEqualsOne gives 0 and kDebugFlagAtLeastOne gives 1.
Expected ExpectedFor(const Row& row, const char* value, bool debugAvailable) {
  const bool seen = value && (!IsDebug(row.kind) || debugAvailable);
  // A text without leading digits, such as "on", reads as 0. It still counts as seen, so a kind
  // with a default then gives 0 and not the default.
  const int number = value ? std::atoi(value) : 0;
  switch (row.kind) {
    case Kind::kPlainText:
    case Kind::kDebugText:
      return {0, seen ? value : nullptr};
    // Presence alone decides: "0" gives 1 here.
    case Kind::kPlainFlag:
    case Kind::kProcessFlag:
    case Kind::kDebugTextPresent:
      return {seen ? 1 : 0, nullptr};
    case Kind::kPlainInteger:
    case Kind::kIntegerWithDefault:
      return {seen ? number : row.defaultValue, nullptr};
    // The default goes through the same test against 0 as the value, so the result is 0 or 1 even
    // for "-2".
    case Kind::kFlagWithDefault:
      return {(seen ? number : row.defaultValue) != 0, nullptr};
    // These kinds have no default: unset, or hidden by the debug availability, gives 0.
    case Kind::kValueInteger:
    case Kind::kDebugInteger:
    case Kind::kDebugTextLevel:
      return {seen ? number : 0, nullptr};
    case Kind::kDebugFlagEqualsOne:
      return {seen && number == 1, nullptr};
    // "-2" separates this kind from the next one: it is not zero, so 1 here, but below one, so 0
    // there.
    case Kind::kDebugFlagNotZero:
      return {seen && number != 0, nullptr};
    case Kind::kDebugFlagAtLeastOne:
      return {seen && number >= 1, nullptr};
  }
  return {0, nullptr};
}

// In the child: compares every row with its expected value, reports the differences on the
// error output and exits with 0 when there is none.
[[noreturn]] void CheckEveryRowAndExit(const char* value, bool debugAvailable) {
  // Differences are counted and not exited on, so one run reports all the rows that differ.
  int mismatches = 0;
  for (int i = 0; i < KyrVqStartUpSwitches::Count(); ++i) {
    const Row& row = KyrVqStartUpSwitches::At(i);
    // The multi-run switch makes the run count read; the run count has no reader of its own.
    if (row.readBy || std::strcmp(row.name, "KyrOrxReplay_NbRuns") == 0) continue;
    // Not const: the row of the activation switch may be overridden just below. All switches hold
    // the same `value`, so it is also the value of the multi-run switch; "-2" therefore expects an
    // activation of 1.
    Expected e = ExpectedFor(row, value, debugAvailable);
    // Multi-run tracking, on for any value but 0, forces the tracker's activation.
    if (std::strcmp(row.name, "KyrGMAPT_Activation") == 0 && value && std::atoi(value) != 0)
      e.integer = 1;
    const int integer = KyrVqStartUpSwitches::IntegerOf(row);
    const char* text = KyrVqStartUpSwitches::TextOf(row);
    // Null matches only null, which keeps an unset switch apart from an empty text; strcmp is
    // reached only with two real texts.
    const bool sameText = (!text && !e.text) || (text && e.text && std::strcmp(text, e.text) == 0);
    if (integer != e.integer || !sameText) {
      ++mismatches;
      std::fprintf(stderr, "%s (%s): %d/%s, expected %d/%s\n", row.name, row.consumer, integer,
                   text ? text : "null", e.integer, e.text ? e.text : "null");
    }
  }
  // The process has to end here, because EXPECT_EXIT fails when its statement returns.
  std::exit(mismatches == 0 ? 0 : 1);
}

struct Configuration {
  const char* label;
  const char* value;  // null: every switch unset
  bool debugAvailable;
};

void PrintTo(const Configuration& c, std::ostream* os) { *os << c.label; }

class KyrVqStartUpSwitchesTable : public ::testing::TestWithParam<Configuration> {};

// The values are picked to tell the kinds apart: "3" is at least one but not equal to one, "0" is
// present but zero, "-2" is not zero but below one, and "on" is present without being a number.
const Configuration kConfigurations[] = {
    {"UnsetWithDebug", nullptr, true}, {"UnsetWithoutDebug", nullptr, false},
    {"ThreeWithDebug", "3", true},     {"ThreeWithoutDebug", "3", false},
    {"OneWithDebug", "1", true},       {"ZeroWithDebug", "0", true},
    {"MinusTwoWithDebug", "-2", true}, {"TextWithDebug", "on", true},
};
}  // namespace

TEST(KyrVqStartUpSwitches, Table_ListsEverySwitchOncePerConsumingFile) {
  // An assertion that stops the test, since the rest relies on this size: 111 names plus 5 second
  // rows make 116.
  ASSERT_EQ(KyrVqStartUpSwitches::Count(), 116);
  std::set<std::string> names;
  std::set<std::string> twice;
  for (int i = 0; i < KyrVqStartUpSwitches::Count(); ++i) {
    const Row& row = KyrVqStartUpSwitches::At(i);
    // insert reports false for a name already met. As `twice` is a set, it would not show a third
    // row by itself; the two counts rule that out.
    if (!names.insert(row.name).second) twice.insert(row.name);
  }
  EXPECT_EQ(names.size(), 111u);
  EXPECT_EQ(twice,
            (std::set<std::string>{"DebugModeForIsInside", "DumpAdresseImprintAttribute",
                                   "KyrOrxReplay_NoJournalMapping", "KyrTopGetGlobalSharpnessOld",
                                   "KyrVq_PHYSICAL_SHARPNESS"}));
  const Row* edge = KyrVqStartUpSwitches::Find("KyrTopGetGlobalSharpnessOld");
  // The second argument picks among the rows of one name, counted from 0, so index 2 of a name
  // with two rows gives null below.
  const Row* shell = KyrVqStartUpSwitches::Find("KyrTopGetGlobalSharpnessOld", 1);
  ASSERT_TRUE(edge && shell);
  EXPECT_EQ(edge->subsystem, 2);
  EXPECT_EQ(shell->subsystem, 29);
  EXPECT_EQ(KyrVqStartUpSwitches::Find("KyrTopGetGlobalSharpnessOld", 2), nullptr);
  EXPECT_EQ(KyrVqStartUpSwitches::Find("NoSuchSwitch"), nullptr);
  EXPECT_EQ(KyrVqStartUpSwitches::Find(nullptr), nullptr);
}

TEST(KyrVqStartUpSwitches, RowOutOfRange_IsFatal) {
  // The last valid index is 115, so 116 is the first one past the end.
  EXPECT_DEATH(KyrVqStartUpSwitches::At(116), "AssertionFailed");
  EXPECT_DEATH(KyrVqStartUpSwitches::At(-1), "AssertionFailed");
}

TEST_P(KyrVqStartUpSwitchesTable, EveryRow_HoldsItsReaderKindsValue) {
  const Configuration& c = GetParam();
  // Has to come before EXPECT_EXIT, so that the child loads the library under these values.
  ScopedEnvironment environment(c.value, c.debugAvailable);
  EXPECT_EXIT(CheckEveryRowAndExit(c.value, c.debugAvailable), ::testing::ExitedWithCode(0), "");
}

INSTANTIATE_TEST_SUITE_P(Configurations, KyrVqStartUpSwitchesTable,
                         ::testing::ValuesIn(kConfigurations),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(KyrVqStartUpSwitches, ChangeAfterLoad_ChangesNothing) {
  // The child loads the library with the switches unset. Only then does the statement set them to
  // "3", and the rows must still hold their unset values.
  ScopedEnvironment environment(nullptr, true);
  EXPECT_EXIT(
      {
        SetEveryName("3", true);
        CheckEveryRowAndExit(nullptr, true);
      },
      ::testing::ExitedWithCode(0), "");
}

// The check level of journals and the three flags derived from it.
struct QelRow {
  const char* level;  // null: unset
  bool debugAvailable;
  // Compared as they are with the three static members of KyrTopCheckJournalManagement.
  int compliant, compare, comparePerfo;
};

void PrintTo(const QelRow& r, std::ostream* os) {
  *os << (r.level ? r.level : "unset") << (r.debugAvailable ? "" : " without debug");
}

class KyrVqStartUpQelCompliant : public ::testing::TestWithParam<QelRow> {};

TEST_P(KyrVqStartUpQelCompliant, Level_GivesTheThreeFlags) {
  const QelRow& r = GetParam();
  ScopedEnvironment environment(nullptr, r.debugAvailable);
  // Set after the scope is built, because its constructor unsets the switches of the table.
  if (r.level) ::setenv("KyrTCJQelCompliant", r.level, 1);
  EXPECT_EXIT(
      {
        const bool ok =
            KyrTopCheckJournalManagement::_KyrTCJQelCompliant == r.compliant &&
            KyrTopCheckJournalManagement::_KyrTCJQelCompliantCompare == r.compare &&
            KyrTopCheckJournalManagement::_KyrTCJQelCompliantComparePerfo == r.comparePerfo;
        std::exit(ok ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

// Any level from 1 to 5 gives the first flag; levels 2 and 4 add the second, level 3 adds the
// third instead. Without debug, level 2 gives none.
INSTANTIATE_TEST_SUITE_P(Levels, KyrVqStartUpQelCompliant,
                         ::testing::Values(QelRow{nullptr, true, 0, 0, 0},
                                           QelRow{"1", true, 1, 0, 0}, QelRow{"2", true, 1, 1, 0},
                                           QelRow{"3", true, 1, 0, 1}, QelRow{"4", true, 1, 1, 0},
                                           QelRow{"5", true, 1, 0, 0},
                                           QelRow{"2", false, 0, 0, 0}));

// The face-editing trace path: the switch's text when it fits the 500-byte buffer, else
// "console".
struct PathRow {
  const char* label;
  // A std::string cannot be null, so "-" stands for unset and leaves the empty text free for a row
  // of its own.
  std::string value;  // "-": unset
  bool debugAvailable;
  bool taken;  // the path is the value, else "console"
};

void PrintTo(const PathRow& r, std::ostream* os) { *os << r.label; }

class KyrVqStartUpTracePath : public ::testing::TestWithParam<PathRow> {};

TEST_P(KyrVqStartUpTracePath, Value_IsTakenOnlyWhenItFits) {
  const PathRow& r = GetParam();
  ScopedEnvironment environment(nullptr, r.debugAvailable);
  if (r.value != "-") ::setenv("KyrGMTessformOperator_PathNameTrace", r.value.c_str(), 1);
  const std::string expected = r.taken ? r.value : "console";
  EXPECT_EXIT(std::exit(expected == KyrVqStartUpSwitches::TFOTracePathName() ? 0 : 1),
              ::testing::ExitedWithCode(0), "");
}

// 499 characters and the terminating null fill the 500 bytes exactly; 500 characters would need
// 501. An empty text also gives "console".
INSTANTIATE_TEST_SUITE_P(
    Paths, KyrVqStartUpTracePath,
    ::testing::Values(PathRow{"Unset", "-", true, false}, PathRow{"Empty", "", true, false},
                      PathRow{"Short", "/tmp/tfo.txt", true, true},
                      PathRow{"ShortWithoutDebug", "/tmp/tfo.txt", false, false},
                      PathRow{"Longest499", std::string(499, 'p'), true, true},
                      PathRow{"Refused500", std::string(500, 'p'), true, false},
                      PathRow{"Refused800", std::string(800, 'p'), true, false}),
    [](const auto& info) { return std::string(info.param.label); });

// Multi-run tracking of the performance tracker.
struct MultiRunRow {
  const char* label;
  const char* multiRun;  // null: unset
  const char* nbRuns;    // null: unset
  int activation, runs;
  bool started;
};

void PrintTo(const MultiRunRow& r, std::ostream* os) { *os << r.label; }

class KyrVqStartUpMultiRun : public ::testing::TestWithParam<MultiRunRow> {};

// Debug is unavailable in these rows, so they show that multi-run tracking does not depend on it.
TEST_P(KyrVqStartUpMultiRun, Switch_ActivatesTheTrackerAndStartsItsMeasure) {
  const MultiRunRow& r = GetParam();
  ScopedEnvironment environment(nullptr, false);
  if (r.multiRun) ::setenv("KyrGMAPT_Activation_MultiRun", r.multiRun, 1);
  if (r.nbRuns) ::setenv("KyrOrxReplay_NbRuns", r.nbRuns, 1);
  EXPECT_EXIT(
      {
        // The outermost step is level 0; no step open is level -1.
        const char* first = KyrAPTracker::MeasureAt(0);
        const bool started = first && std::strcmp(first, "MultiRunStart") == 0;
        const bool ok = KyrAPTracker::_Activation == r.activation &&
                        KyrAPTracker::_NbRuns == r.runs && started == r.started &&
                        KyrAPTracker::CurrentLevel() == (r.started ? 0 : -1);
        std::exit(ok ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

// With the switch off, the run count stays 0 although "4" is set. With it on, an unset count gives
// 1, "7" still activates as 1, and a count of "0" activates the tracker without starting the
// measure.
INSTANTIATE_TEST_SUITE_P(Runs, KyrVqStartUpMultiRun,
                         ::testing::Values(MultiRunRow{"Off", nullptr, "4", 0, 0, false},
                                           MultiRunRow{"OffWhenZero", "0", "4", 0, 0, false},
                                           MultiRunRow{"OnWithDefaultRuns", "1", nullptr, 1, 1,
                                                       true},
                                           MultiRunRow{"OnWithFourRuns", "7", "4", 1, 4, true},
                                           MultiRunRow{"OnWithoutRuns", "1", "0", 1, 0, false}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(KyrVqStartUpSwitches, SubdPerfOn_WritesOneLineAtLoad) {
  ScopedEnvironment environment(nullptr, false);
  ::setenv("KyrSubdPerfOn", "", 1);
  // Truly hands the child's whole error output to the lambda, which can demand exactly one
  // occurrence where a plain pattern would accept several.
  const auto oneLine = ::testing::Truly([](const std::string& err) {
    int count = 0;
    for (std::size_t at = err.find("KyrSUBD PERF ON!!!\n"); at != std::string::npos;
         at = err.find("KyrSUBD PERF ON!!!\n", at + 1))
      ++count;
    return count == 1;
  });
  // The statement does nothing but exit: the line has to come from loading the library, and an
  // empty value is enough to cause it.
  EXPECT_EXIT(std::exit(0), ::testing::ExitedWithCode(0), oneLine);
}
