// The progress-bar debug companion: its switches, the steps it records and the interruptions
// it forces, its dumps (exact text on test clocks), its output, and the progress manager
// driven by it in debug mode. Files are written only in a folder of the test's own.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "KyrEnvironment.h"
#include "KyrOrxOutput.h"
#include "KyrOrxProgressBar.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestOwedMembers.h"
#include "KyrTimeValue.h"
#include "KyrtfoProgressBarDebug.h"
#include "KyrtfoProgressBarManager.h"

namespace {

long gCpuNow = 0;
long gWallNow = 0;
long TestCpu() { return gCpuNow; }
long TestWall() { return gWallNow; }

const char* const kSwitches[] = {
    "KyrtfoProgressBar_ForceProgressBarCreation", "KyrtfoProgressBar_ActivateTraces",
    "KyrtfoProgressBar_ForceInterruptFctCall",    "KyrtfoProgressBar_ForceInterruptId",
    "KyrtfoProgressBar_FilteredIds",              "KyrtfoProgressBar_KeptIds",
    "KyrtfoProgressBar_ForceInterruptCPUTime",    "KyrtfoProgressBar_TraceOutputPath"};

class KyrtfoProgressBarDebugTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    for (const char* name : kSwitches) ::unsetenv(name);
    KyrOrxDebugAvailableHooks::Force(1);
    KyrtfoProgressBarDebugHooks::SetClocks(&TestCpu, &TestWall);
    gCpuNow = 100;
    gWallNow = 5000;
    KyrtfoProgressBarDebug::Kill();
  }
  void TearDown() override {
    KyrtfoProgressBarDebug::Kill();
    for (const char* name : kSwitches) ::unsetenv(name);
    KyrtfoProgressBarDebugHooks::SetClocks(nullptr, nullptr);
    KyrOrxDebugAvailableHooks::Force(-1);
    EXPECT_TRUE(NoOwedMemberMet());
  }
  // A new instance on the switches as they are now.
  KyrtfoProgressBarDebug* Fresh() {
    KyrtfoProgressBarDebug::Kill();
    return KyrtfoProgressBarDebug::GetInstance();
  }
  static std::string DumpOf(void (KyrtfoProgressBarDebug::*dump)(KyrOrxOutput*) const,
                            const KyrtfoProgressBarDebug* d) {
    std::ostringstream text;
    KyrOrxOutput out(text);
    (d->*dump)(&out);
    return text.str();
  }
};

TEST_F(KyrtfoProgressBarDebugTest, Switches_ReadWhenTheInstanceIsMade) {
  const struct {
    const char* forced;
    int id;
    int passes;
  } cases[] = {{"12003,3", 12003, 3}, {"abc,3", -1, 1}, {"44", 44, 1}, {nullptr, -1, 1}};
  for (const auto& c : cases) {
    if (c.forced)
      ::setenv("KyrtfoProgressBar_ForceInterruptId", c.forced, 1);
    else
      ::unsetenv("KyrtfoProgressBar_ForceInterruptId");
    KyrtfoProgressBarDebug* d = Fresh();
    EXPECT_EQ(d->GetForceInterruptId(), c.id) << (c.forced ? c.forced : "unset");
    EXPECT_EQ(d->GetForceInterruptIdNumPass(), c.passes) << (c.forced ? c.forced : "unset");
  }
  ::setenv("KyrtfoProgressBar_FilteredIds", "4,x,6", 1);
  KyrtfoProgressBarDebug* d = Fresh();
  EXPECT_EQ(d->IsInterruptIdFiltered(4), 1);
  EXPECT_EQ(d->IsInterruptIdFiltered(5), 0);
  EXPECT_EQ(d->IsInterruptIdFiltered(6), 1);
  ::setenv("KyrtfoProgressBar_KeptIds", "5,7", 1);
  d = Fresh();
  EXPECT_EQ(d->IsInterruptIdFiltered(6), 1);
  EXPECT_EQ(d->IsInterruptIdFiltered(4), 1) << "not kept";
  EXPECT_EQ(d->IsInterruptIdFiltered(5), 0) << "kept: the filtered ones are ignored";
  ::setenv("KyrtfoProgressBar_ForceProgressBarCreation", "1", 1);
  ::setenv("KyrtfoProgressBar_ForceInterruptCPUTime", "250", 1);
  d = Fresh();
  EXPECT_EQ(d->GetForceProgressBarCreation(), 1);
  EXPECT_EQ(d->GetForceInterruptCPUTime(), 250u);
  KyrOrxDebugAvailableHooks::Force(0);
  d = Fresh();
  EXPECT_EQ(d->GetForceProgressBarCreation(), 0) << "unset without debugging";
  EXPECT_EQ(d->GetForceInterruptCPUTime(), 0xFFFFFFFFu);
  EXPECT_EQ(d->IsInterruptIdFiltered(6), 0);
}

// The forced identifier interrupts on its n-th pass; identifier 0 never does; the request
// stays until cleared.
TEST_F(KyrtfoProgressBarDebugTest, ForcedInterruption_OnTheNthPassOfTheIdentifier) {
  KyrtfoProgressBarDebug* d = Fresh();
  d->SetForceInterruptId(12003, 3);
  d->Inform(12003, "a.cpp");
  d->Inform(12004, "a.cpp");
  d->Inform(12003, "a.cpp");
  EXPECT_EQ(KyrtfoProgressBarDebug::InterruptFunction(0, 0), 0);
  gCpuNow = 130;
  d->Inform(12003, "a.cpp");
  EXPECT_EQ(d->GetForceInterrupt(), 1);
  EXPECT_EQ(KyrtfoProgressBarDebug::InterruptFunction(0, 0), 1);
  EXPECT_EQ(d->GetInterruptionRequested(), 1);
  EXPECT_EQ(d->GetCPUDetectionTime(), 30u);
  d->SetForceInterrupt(0);
  EXPECT_EQ(KyrtfoProgressBarDebug::InterruptFunction(0, 0), 1) << "sticky";
  d->SetInterruptionRequested(0, 0);
  EXPECT_EQ(KyrtfoProgressBarDebug::InterruptFunction(0, 0), 0);

  d->SetForceInterruptId(0, 1);
  d->Inform(0, "b.cpp");
  EXPECT_EQ(d->GetForceInterrupt(), 0) << "identifier 0 never forces";
  // A CPU time reached interrupts too, detected at that time.
  d->SetForceInterruptCPUTime(50);
  gCpuNow = 160;
  EXPECT_EQ(KyrtfoProgressBarDebug::InterruptFunction(0, 0), 1);
  EXPECT_EQ(d->GetCPUDetectionTime(), 50u);
}

TEST_F(KyrtfoProgressBarDebugTest, Dumps_SourceFilesStepsAndTimes) {
  KyrtfoProgressBarDebug* d = Fresh();
  d->Inform(4001, "first.cpp");
  EXPECT_EQ(DumpOf(&KyrtfoProgressBarDebug::DumpElapsedTimes, d),
            "                PgId(n)   PgId(n+1) ElapsedTime\n")
      << "one step: the header only";
  gCpuNow = 112;
  gWallNow = 5020;
  d->Inform(4002, "second.cpp");
  gCpuNow = 140;
  gWallNow = 5100;
  d->Inform(-3, "third.cpp");
  EXPECT_EQ(DumpOf(&KyrtfoProgressBarDebug::DumpSourceFiles, d),
            "FileId \tFileName\n"
            "     4 \tfirst.cpp\n"
            "    -1 \tUnknown\n");
  EXPECT_EQ(DumpOf(&KyrtfoProgressBarDebug::DumpProgressSteps, d),
            " ProgressId     CPUTime        Diff ElapsedTime\n"
            "       4001           0                       0  first.cpp\n"
            "       4002          12          12          20  first.cpp\n"
            "         -3          40          28         100  Unknown\n");
  EXPECT_EQ(DumpOf(&KyrtfoProgressBarDebug::DumpElapsedTimes, d),
            "                PgId(n)   PgId(n+1) ElapsedTime\n"
            "          0        4001        4002          12 \n"
            "          1        4002          -3          28 \n");
  d->AppendIdToFilter(4002);
  EXPECT_EQ(DumpOf(&KyrtfoProgressBarDebug::DumpElapsedTimes, d),
            "                PgId(n)   PgId(n+1) ElapsedTime\n");
  EXPECT_EQ(DumpOf(&KyrtfoProgressBarDebug::DumpProgressSteps, d),
            " ProgressId     CPUTime        Diff ElapsedTime\n"
            "       4001           0                       0  first.cpp\n"
            "         -3          40          28         100  Unknown\n")
      << "the difference is to the previous step, shown or not";
}

// Without traces the dumps at the end are lost; with them they go to the file the switch
// names, after a header.
TEST_F(KyrtfoProgressBarDebugTest, Output_LostWithoutTracesElseInTheNamedFile) {
  KyrOrxOutput::RedirectStandardToStrings(true);
  KyrtfoProgressBarDebug* d = Fresh();
  d->Inform(7001, "a.cpp");
  d->GetOutput() << "lost";
  KyrtfoProgressBarDebug::Kill();
  const std::string standard = KyrOrxOutput::GetOut().GetText();
  KyrOrxOutput::RedirectStandardToStrings(false);
  EXPECT_EQ(standard, "");

  char pattern[] = "/tmp/pbdebugXXXXXX";
  const std::string folder = ::mkdtemp(pattern);
  const std::string path = folder + "/steps.txt";
  ::setenv("KyrtfoProgressBar_ActivateTraces", "1", 1);
  ::setenv("KyrtfoProgressBar_TraceOutputPath", (path + ",0").c_str(), 1);
  ::setenv("KyrtfoProgressBar_ForceInterruptId", "7001,2", 1);
  d = Fresh();
  d->Inform(7001, "a.cpp");
  gCpuNow = 105;
  d->Inform(7002, "b.cpp");
  KyrtfoProgressBarDebug::Kill();
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  const std::string file = text.str();
  const std::string head = "\n==================== KyrtfoProgressBarDebug ==================== ";
  ASSERT_EQ(file.compare(0, head.size(), head), 0) << file;
  const std::string rest = file.substr(file.find("\n\n", head.size()) + 2);
  EXPECT_EQ(rest,
            "Interrupt Id   : 7001 ( NumPass : 2 )\n"
            "Interrupt Time : XXXX ms\n\n"
            "\nFileId \tFileName\n"
            "     7 \ta.cpp\n"
            "\n\n"
            "                PgId(n)   PgId(n+1) ElapsedTime\n"
            "          0        7001        7002           5 \n");
  std::remove(path.c_str());
  ::rmdir(folder.c_str());
}

// In debug mode the manager tells the companion every report, makes the bar it forces and lets
// the companion interrupt through that bar.
TEST_F(KyrtfoProgressBarDebugTest, Manager_DrivenByTheCompanionInDebugMode) {
  const unsigned char saved = KyrtfoProgressBarDebug::_DebugMode;
  KyrtfoProgressBarDebug::_DebugMode = 1;
  ::setenv("KyrtfoProgressBar_ForceProgressBarCreation", "1", 1);
  ::setenv("KyrtfoProgressBar_ForceInterruptId", "9001,2", 1);
  Fresh();
  KyrTimeValueHooks::SetClock(KyrTimeValue{1000, 0});
  auto* configuration = new KyrSoftwareConfiguration();
  {
    KyrtfoProgressBarManager manager(configuration);
    ASSERT_NE(manager.GetProgressBar(), nullptr) << "the forced bar";
    EXPECT_EQ(manager.SetProgress(10.0, 20.0, 0, 9001, "op.cpp"), 1);
    EXPECT_EQ(manager.SetProgress(20.0, 30.0, 0, 9001, "op.cpp"), 0) << "second pass";
    EXPECT_EQ(KyrtfoProgressBarDebug::GetInstance()->GetInterruptionRequested(), 1);
  }
  configuration->Release();
  KyrTimeValueHooks::ClearClock();
  KyrtfoProgressBarDebug::_DebugMode = saved;
}

}  // namespace
