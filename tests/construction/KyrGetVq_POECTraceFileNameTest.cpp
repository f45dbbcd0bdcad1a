// The name of the trace file of points on edge curves, decided once per process: each case runs in
// a child process of its own, in an empty directory, so that the first call is the case's own.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>

#include "KyrEnvironment.h"
#include "KyrGetVq_POECTraceFileName.h"
#include "KyrOrxIsUnderNox.h"

namespace {
constexpr const char* kExpectedName = "NEXT.KyrVq_POEC";

// Runs `body` in a new empty directory, removed afterwards with the trace file; answers the
// body's answer, 10 when no directory could be made.
template <class F>
int InEmptyDirectory(F body) {
  char pattern[] = "/tmp/KyrPOECTestXXXXXX";
  const char* dir = ::mkdtemp(pattern);
  if (!dir || ::chdir(dir) != 0) return 10;
  const int answer = body();
  std::remove(kExpectedName);
  if (::chdir("/tmp") == 0) ::rmdir(pattern);
  return answer;
}

bool FileExists(const char* name) { return std::ifstream(name).good(); }

std::string FileText(const char* name) {
  std::ifstream in(name);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteFile(const char* name, const char* text) { std::ofstream(name) << text; }

struct SwitchRow {
  const char* name;
  bool debugAvailable;
  const char* value;  // null: the variable is unset
  bool traced;
  const char* output = nullptr;    // the test scenario's output stem; null: none
  const char* expected = kExpectedName;  // the trace file's name when traced
};
void PrintTo(const SwitchRow& row, std::ostream* os) { *os << row.name; }

// Exit codes of the child: 0 passed, else the number of the failed check.
int RunFirstCall(const SwitchRow& row) {
  // A file left by an earlier run must be emptied when the trace is on and kept otherwise.
  WriteFile(row.expected, "old");
  KyrOrxIsUnderNox::SetOutput(row.output);
  if (row.value)
    ::setenv("KyrVq_POEC", row.value, 1);
  else
    ::unsetenv("KyrVq_POEC");
  KyrOrxDebugAvailableHooks::Force(row.debugAvailable ? 1 : 0);
  const char* name = KyrGetVq_POECTraceFileName();
  const bool made = FileExists(row.expected);
  const std::string text = FileText(row.expected);
  std::remove(row.expected);
  if (!row.traced) {
    if (name) return 1;
    return text == "old" ? 0 : 2;
  }
  if (!name || std::strcmp(name, row.expected) != 0) return 3;
  if (!made) return 4;
  return text.empty() ? 0 : 5;
}

class KyrGetVq_POECTraceFileNameTest : public ::testing::TestWithParam<SwitchRow> {};

TEST_P(KyrGetVq_POECTraceFileNameTest, FirstCall_DecidesTheName) {
  const SwitchRow row = GetParam();
  EXPECT_EXIT(std::_Exit(InEmptyDirectory([&] { return RunFirstCall(row); })),
              ::testing::ExitedWithCode(0), "");
}

INSTANTIATE_TEST_SUITE_P(Switches, KyrGetVq_POECTraceFileNameTest,
                         ::testing::Values(SwitchRow{"DebugAndVariable", true, "1", true},
                                           SwitchRow{"DebugAndEmptyValue", true, "", true},
                                           SwitchRow{"VariableWithoutDebug", false, "1", false},
                                           SwitchRow{"DebugWithoutVariable", true, nullptr, false},
                                           // The test scenario's output stem comes first.
                                           SwitchRow{"ScenarioOutput", true, "1", true,
                                                     "ScenarioOut_", "ScenarioOut_KyrVq_POEC"}),
                         [](const auto& info) { return std::string(info.param.name); });

int RunSecondCall() {
  ::setenv("KyrVq_POEC", "1", 1);
  KyrOrxDebugAvailableHooks::Force(1);
  const char* first = KyrGetVq_POECTraceFileName();
  if (!first) return 1;
  WriteFile(kExpectedName, "traced");
  // Neither the environment nor the debug answer is read again, and the file is left as it is.
  ::unsetenv("KyrVq_POEC");
  KyrOrxDebugAvailableHooks::Force(0);
  const char* second = KyrGetVq_POECTraceFileName();
  if (second != first || std::strcmp(second, kExpectedName) != 0) return 2;
  return FileText(kExpectedName) == "traced" ? 0 : 3;
}

TEST(KyrGetVq_POECTraceFileNameOnce, SecondCall_KeepsTheNameAndTheFile) {
  EXPECT_EXIT(std::_Exit(InEmptyDirectory(RunSecondCall)), ::testing::ExitedWithCode(0), "");
}

int RunSecondCallOff() {
  ::unsetenv("KyrVq_POEC");
  KyrOrxDebugAvailableHooks::Force(1);
  if (KyrGetVq_POECTraceFileName()) return 1;
  ::setenv("KyrVq_POEC", "1", 1);
  if (KyrGetVq_POECTraceFileName()) return 2;
  return FileExists(kExpectedName) ? 3 : 0;
}

TEST(KyrGetVq_POECTraceFileNameOnce, OffAtTheFirstCall_StaysOff) {
  EXPECT_EXIT(std::_Exit(InEmptyDirectory(RunSecondCallOff)), ::testing::ExitedWithCode(0), "");
}

}  // namespace
