// Step timing: exact lines with an injected clock, nothing at all while timing is off, and
// the load-time reading of the process flag (checked in a child process).

#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "KyrOrxOutput.h"
#include "KyrSubdPerfo.h"

namespace {

using KyrSubdPerfoHooks::Time;

// A clock that answers the readings it is given, in order, and counts the readings.
std::vector<Time> readings;
// Also counts readings past the end of the script, so it can exceed the size of readings; 0 proves
// that the clock was not touched.
std::size_t nextReading = 0;

// Once the script is used up, the last reading is repeated, or zero if there was none, so time
// stands still and further steps measure 0.
Time ScriptedClock() {
  if (nextReading < readings.size()) return readings[nextReading++];
  ++nextReading;
  return readings.empty() ? Time{0, 0} : readings.back();
}

class KyrSubdPerfoTest : public ::testing::Test {
 protected:
  // The hooks and the output redirection outlive a single test, so TearDown undoes these settings
  // in reverse order.
  void SetUp() override {
    KyrOrxOutput::RedirectStandardToStrings(true);
    KyrSubdPerfoHooks::Reset();
    KyrSubdPerfoHooks::SetClock(&ScriptedClock);
    KyrSubdPerfoHooks::ForceOn(1);
    readings.clear();
    nextReading = 0;
  }
  void TearDown() override {
    KyrSubdPerfoHooks::ForceOn(-1);
    KyrSubdPerfoHooks::SetClock(nullptr);
    KyrSubdPerfoHooks::Reset();
    KyrOrxOutput::RedirectStandardToStrings(false);
  }
  static std::string Out() { return KyrOrxOutput::GetOut().GetText(); }
};

TEST_F(KyrSubdPerfoTest, Off_WritesNothingAndReadsNoClock) {
  KyrSubdPerfoHooks::ForceOn(0);
  EXPECT_FALSE(KyrSubdPerfoIsOn());
  KyrSubdPerfoMeasureStart("Step");
  KyrSubdPerfoMeasureStop();
  KyrSubdPerfoCumulMeasureInit(0, "Measure");
  KyrSubdPerfoCumulMeasureStart(0);
  KyrSubdPerfoCumulMeasureStop(0);
  KyrSubdPerfoCumulMeasureFinish(1, 0);
  EXPECT_EQ(Out(), "");
  EXPECT_EQ(KyrOrxOutput::GetErr().GetText(), "");
  EXPECT_EQ(nextReading, 0u);
}

// From 10 s 500 ms to 11 s 250 ms is 0.750 s. The name is padded to 30 characters and the seconds
// to three digits.
TEST_F(KyrSubdPerfoTest, Step_PrintsNameAndSecondsSinceItsStart) {
  readings = {{10, 500}, {11, 250}};
  KyrSubdPerfoMeasureStart("IntersectTopology");
  KyrSubdPerfoMeasureStop();
  EXPECT_EQ(Out(), "IntersectTopology              - 000.750   \n");
}

// A stop closes the latest open step: Inner runs from 1.000 to 3.500, giving 2.500, and Outer from
// 0 to 12.345.
TEST_F(KyrSubdPerfoTest, NestedSteps_PrintInnermostFirst) {
  readings = {{0, 0}, {1, 0}, {3, 500}, {12, 345}};
  KyrSubdPerfoMeasureStart("Outer");
  KyrSubdPerfoMeasureStart("Inner");
  KyrSubdPerfoMeasureStop();
  KyrSubdPerfoMeasureStop();
  EXPECT_EQ(Out(),
            "Inner                          - 002.500   \n"
            "Outer                          - 012.345   \n");
}

// Each of the three pairs lasts 1 ms, and the second, 5.999 to 6.000, crosses a full second.
// Finishing prints the total and the number of stops without clearing them, so the second call
// repeats them, indented by two blanks per level. A new Init on the same slot clears both.
TEST_F(KyrSubdPerfoTest, CumulatedMeasure_PrintsTotalAndStops) {
  readings = {{5, 998}, {5, 999}, {5, 999}, {6, 0}, {6, 1}, {6, 2}};
  KyrSubdPerfoCumulMeasureInit(7, "Relimit");
  for (int i = 0; i < 3; ++i) {
    KyrSubdPerfoCumulMeasureStart(7);
    KyrSubdPerfoCumulMeasureStop(7);
  }
  KyrSubdPerfoCumulMeasureFinish(0, 7);
  KyrSubdPerfoCumulMeasureFinish(2, 7);
  EXPECT_EQ(Out(),
            ". Relimit                        - 000.003 [     3]\n"
            "    . Relimit                        - 000.003 [     3]\n");
  KyrSubdPerfoCumulMeasureInit(7, "Again");
  KyrSubdPerfoCumulMeasureFinish(0, 7);
  EXPECT_EQ(Out().substr(Out().rfind(". Again")),
            ". Again                          - 000.000 [     0]\n");
}

// Level 100 would ask for 200 blanks at two per level; the indentation is cut at 131.
TEST_F(KyrSubdPerfoTest, Indentation_StopsAt131Blanks) {
  KyrSubdPerfoCumulMeasureInit(0, "Deep");
  KyrSubdPerfoCumulMeasureFinish(100, 0);
  EXPECT_EQ(Out(), std::string(131, ' ') + ". Deep                           - 000.000 [     0]\n");
}

TEST_F(KyrSubdPerfoTest, OutsideTheContract_CallsAreIgnored) {
  // One reading is enough: the ignored calls must not consume it, and the nested steps further
  // down all get it repeated.
  readings = {{1, 0}};
  KyrSubdPerfoMeasureStop();
  KyrSubdPerfoCumulMeasureInit(100, "Out");
  KyrSubdPerfoCumulMeasureStart(-1);
  KyrSubdPerfoCumulMeasureStop(100);
  KyrSubdPerfoCumulMeasureFinish(0, 100);
  EXPECT_EQ(Out(), "");
  EXPECT_EQ(nextReading, 0u);

  // 101 nested steps: the one past the stack's room prints nothing, the 100 others do.
  for (int i = 0; i < 101; ++i) KyrSubdPerfoMeasureStart("Nested");
  for (int i = 0; i < 101; ++i) KyrSubdPerfoMeasureStop();
  int lines = 0;
  for (char c : Out()) lines += (c == '\n');
  EXPECT_EQ(lines, 100);
  KyrOrxOutput::GetOut().ClearText();
  // The steps are all closed by now, so one more stop finds nothing to print.
  KyrSubdPerfoMeasureStop();
  EXPECT_EQ(Out(), "");
}

// The flag is read when the library loads, so its two states are checked in child processes
// started with and without the variable.
std::string SelfPath() {
  // readlink writes no terminating zero, so one byte is kept free for it.
  char path[PATH_MAX];
  const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return {};
  path[n] = '\0';
  return path;
}

// Runs the child test with `environment` prefixed; answers its standard error and exit status.
std::string RunChild(const std::string& environment, int& status) {
  // The prefix may be an assignment or an env command, since both accept the further assignment
  // that follows. The order of redirections matters: standard error is sent to the pipe first,
  // then standard output is discarded; swapped, both would be lost.
  const std::string command = environment + " KYR_PERFO_CHILD=1 '" + SelfPath() +
                              "' --gtest_filter=KyrSubdPerfoLoadTest.Child_SeesTheFlag"
                              " 2>&1 1>/dev/null";
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) {
    status = -1;
    return output;
  }
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
  status = pclose(pipe);
  return output;
}

// Skipped in a normal run. In the child, a failed expectation gives a non-zero exit status, which
// the parent checks.
TEST(KyrSubdPerfoLoadTest, Child_SeesTheFlag) {
  if (!std::getenv("KYR_PERFO_CHILD")) GTEST_SKIP() << "run by the load test in a child";
  EXPECT_EQ(KyrSubdPerfoIsOn(), std::getenv("KyrSubdPerfOn") != nullptr);
}

TEST(KyrSubdPerfoLoadTest, FlagSetAtLoad_TurnsTimingOnAndSaysSo) {
  ASSERT_FALSE(SelfPath().empty());
  int status = 0;
  // The variable is set but empty, so its presence alone turns timing on. The second run removes
  // it even if the parent has it.
  EXPECT_EQ(RunChild("KyrSubdPerfOn=", status), "KyrSUBD PERF ON!!!\n");
  EXPECT_EQ(status, 0);
  EXPECT_EQ(RunChild("env -u KyrSubdPerfOn", status), "");
  EXPECT_EQ(status, 0);
}

}  // namespace
