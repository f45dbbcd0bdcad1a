// The progress-bar manager: interrupt capability by level, the sticky interruption flag, the
// process-wide 30-millisecond throttle of pure checks, and the simulated interruption step.

#include <gtest/gtest.h>

#include <string>

#include "KyrOrxInterruptError.h"
#include "KyrOrxOutput.h"
#include "KyrOrxProgressBar.h"
#include "KyrOrxVersionLevels.h"
#include "KyrExtGeoOperator.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestOwedMembers.h"
#include "KyrTimeValue.h"
#include "KyrTopData.h"
#include "KyrTopOperator.h"
#include "KyrtfoProgressBarManager.h"
#include "KyrtfoProjectPilot.h"

namespace {

// A bar that counts the reports it receives and answers what the test says.
class CountingBar : public KyrOrxProgressBar {
 public:
  // The base call comes first so that the bar records its position, which later tests read with
  // GetProgress. Its result is dropped: the answer is goOn alone.
  bool SetProgress(double from, double to, int step, const char* text) override {
    KyrOrxProgressBar::SetProgress(from, to, step, text);
    ++calls;
    return goOn;
  }
  int calls = 0;
  bool goOn = true;
};

// The throttle switch, the goal time and the test clock are reached through static hooks, so they
// outlive any one manager. SetUp puts them in a known state: throttle on, goal time zero, clock at
// 1000 s. The first pure check of a test therefore passes.
class KyrtfoProgressBarManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    savedNoMinTime_ = KyrtfoProgressBarManagerHooks::GetNoMinTime();
    KyrtfoProgressBarManagerHooks::SetNoMinTime(false);
    KyrtfoProgressBarManagerHooks::SetGoalTime(KyrTimeValue{});
    KyrTimeValueHooks::SetClock(KyrTimeValue{1000, 0});
    configuration_ = new KyrSoftwareConfiguration();
  }
  void TearDown() override {
    // Managers local to a test body are already destroyed here, so the fixture gives up its
    // reference after they are gone.
    configuration_->Release();
    KyrTimeValueHooks::ClearClock();
    KyrtfoProgressBarManagerHooks::SetNoMinTime(savedNoMinTime_);
    EXPECT_TRUE(NoOwedMemberMet());
  }
  KyrSoftwareConfiguration* configuration_ = nullptr;
  bool savedNoMinTime_ = false;
};

TEST_F(KyrtfoProgressBarManagerTest, BelowTheCapabilityLevel_EveryReportGoesOn) {
  // One below the level that brings the interrupt capability, the nearest value that must still
  // leave it off.
  auto* old = new KyrSoftwareConfiguration(KyrOrxVersionLevel_Thick_InterruptCapabilityLevel1 - 1);
  KyrtfoProgressBarManager manager(old);
  old->Release();
  CountingBar bar;
  // The bar would ask to stop, so an answer of 1 can only come from the manager itself.
  bar.goOn = false;
  manager.SetProgressBar(&bar, "Op");
  EXPECT_EQ(manager.GetInterruptCapability(), 0);
  EXPECT_EQ(manager.SetProgress(10, 100, 0, 1, "f"), 1);
  EXPECT_EQ(bar.calls, 0) << "the bar is not even asked";
  EXPECT_EQ(manager.GetInterruptionRequested(), 0);
}

TEST_F(KyrtfoProgressBarManagerTest, ManagerWithoutOperator_UnknownAndWithoutBar) {
  // The cast selects the constructor that takes an operator, as a manager can also be built from a
  // configuration pointer.
  KyrtfoProgressBarManager manager(static_cast<KyrTopOperator*>(nullptr));
  EXPECT_EQ(manager.GetName(), "Unknown");
  EXPECT_EQ(manager.GetProgressBar(), nullptr);
  EXPECT_EQ(manager.SetProgress(10, 100, 0, 1, "f"), 1);
  EXPECT_EQ(manager.CreateAChildProgressBar(0, 50), nullptr);
  EXPECT_EQ(manager.GetProgress(), 0.0);
}

TEST_F(KyrtfoProgressBarManagerTest, SetProgressBar_OnlyTheFirstBarAndName) {
  KyrtfoProgressBarManager manager(configuration_);
  CountingBar first, second;
  manager.SetProgressBar(&first, "First");
  manager.SetProgressBar(&second, "Second");
  EXPECT_EQ(manager.GetProgressBar(), &first);
  EXPECT_EQ(manager.GetName(), "First");
  KyrtfoProgressBarManager other(configuration_);
  // The difference of 1 holds only while no other manager is created between these two.
  EXPECT_EQ(other.GetIdentifier(), manager.GetIdentifier() + 1) << "identifiers count managers";
}

TEST_F(KyrtfoProgressBarManagerTest, PureChecks_ThrottledToOneEvery30Milliseconds) {
  KyrtfoProgressBarManager manager(configuration_);
  CountingBar bar;
  manager.SetProgressBar(&bar, "Op");
  // A call with 0 and 0 as its first two values is a pure check. With the clock at 1000.000000 s
  // and the goal time at zero it passes, and the goal time moves to 1000.030000 s.
  EXPECT_EQ(manager.SetProgress(0, 0, 0, 1, "f"), 1);
  EXPECT_EQ(bar.calls, 1) << "the first check sets the goal time and passes";
  KyrTimeValueHooks::SetClock(KyrTimeValue{1000, 10000});
  bar.goOn = false;
  EXPECT_EQ(manager.SetProgress(0, 0, 0, 2, "f"), 1) << "10 ms later: answered without the bar";
  EXPECT_EQ(bar.calls, 1);
  // The report reaches the bar 20 ms before the goal time and leaves that time where it was. Had
  // it moved the goal to 1000.040000 s, the check at 1000.030001 s would not reach the bar.
  EXPECT_EQ(manager.SetProgress(5, 100, 0, 3, "f"), 0) << "a report is never throttled";
  EXPECT_EQ(bar.calls, 2);
  EXPECT_EQ(manager.GetInterruptionRequested(), 1);
  KyrTimeValueHooks::SetClock(KyrTimeValue{1000, 30001});
  EXPECT_EQ(manager.SetProgress(0, 0, 0, 4, "f"), 0) << "past the goal time: the bar is asked";
  // The flag was already set by the report, so the count, more than the answer 0, shows that the
  // bar was asked.
  EXPECT_EQ(bar.calls, 3);
}

TEST_F(KyrtfoProgressBarManagerTest, GoalTime_CarriesIntoTheSeconds) {
  KyrtfoProgressBarManagerHooks::SetGoalTime(KyrTimeValue{3, 0});
  // 3.990000 s plus 30000 microseconds is 4.020000 s: the microseconds pass one million, so one
  // second is carried and 20000 remain.
  KyrTimeValueHooks::SetClock(KyrTimeValue{3, 990000});
  EXPECT_TRUE(KyrtfoProgressBarManagerHooks::CheckMinTime());
  const KyrTimeValue goal = KyrtfoProgressBarManagerHooks::GetGoalTime();
  EXPECT_EQ(goal.tv_sec, 4);
  EXPECT_EQ(goal.tv_usec, 20000);
  KyrTimeValueHooks::SetClock(KyrTimeValue{4, 20000});
  EXPECT_FALSE(KyrtfoProgressBarManagerHooks::CheckMinTime()) << "equal is not later";
  // The clock still equals the goal time, so only the switch can make this check pass.
  KyrtfoProgressBarManagerHooks::SetNoMinTime(true);
  EXPECT_TRUE(KyrtfoProgressBarManagerHooks::CheckMinTime());
}

TEST_F(KyrtfoProgressBarManagerTest, SimulatedInterruption_AtTheChosenStage) {
  const auto traces = static_cast<KyrtfoProjectPilot::ProjectName>(11);
  const auto stage = static_cast<KyrtfoProjectPilot::ProjectName>(12);
  // The clock stands still during the loop, so with the throttle on only the first of the five
  // checks would get through and the stage would never reach 5.
  KyrtfoProgressBarManagerHooks::SetNoMinTime(true);
  KyrtfoProgressBarManagerHooks::SetInterruptStage(0);
  SetTFOProjectLevel(traces, 1);
  SetTFOProjectLevel(stage, 5);
  KyrtfoProgressBarManager manager(configuration_);
  // This bar always agrees to go on, so the stop at the fifth check comes from the simulation and
  // not from the bar.
  CountingBar bar;
  manager.SetProgressBar(&bar, "Op");
  KyrOrxOutput::RedirectStandardToStrings(true);
  KyrOrxOutput::GetOut().ClearText();
  unsigned char answers[5];
  for (int i = 0; i < 5; ++i) answers[i] = manager.SetProgress(0, 0, 0, i, "f");
  const std::string said = KyrOrxOutput::GetOut().GetText();
  KyrOrxOutput::RedirectStandardToStrings(false);
  // The levels are set outside the fixture and TearDown does not restore them, so they are put
  // back here, before the results are examined.
  SetTFOProjectToDefaultLevel(traces);
  SetTFOProjectToDefaultLevel(stage);
  EXPECT_EQ(answers[3], 1);
  EXPECT_EQ(answers[4], 0) << "the fifth check stops";
  EXPECT_NE(said.find("\nTFO_InterruptStep=5\n"), std::string::npos) << said;
  EXPECT_EQ(manager.GetInterruptionRequested(), 1) << "and the flag stays set";
  // With the argument 1 a set flag raises the interrupt error, while the call without argument
  // only returns the flag. Clearing the flag is what makes the same call quiet again.
  EXPECT_THROW(manager.GetInterruptionRequested(1), KyrOrxInterruptError);
  manager.SetInterruptionRequested(0);
  EXPECT_NO_THROW(manager.GetInterruptionRequested(1));
}

// A bar whose report raises a platform error, as a user's interruption may.
class ThrowingBar : public KyrOrxProgressBar {
 public:
  bool SetProgress(double, double, int, const char*) override {
    throw KyrInputError("UserStop", "Session");
  }
};

TEST_F(KyrtfoProgressBarManagerTest, ErrorOfTheBar_SetsTheFlagAndGoesOn) {
  KyrtfoProgressBarManager manager(configuration_);
  ThrowingBar bar;
  manager.SetProgressBar(&bar, "Op");
  try {
    manager.SetProgress(10, 100, 0, 1, "f");
    ADD_FAILURE() << "the bar's error was swallowed";
  } catch (const KyrInputError& error) {
    EXPECT_EQ(error.GetMessageId(), "UserStop") << "the error keeps its class";
    // The source line tells which path passed the error on: 252 for the member SetProgress, 342
    // for the static one that is handed a bar.
    EXPECT_EQ(error.GetSourceLine(), 252);
  }
  EXPECT_EQ(manager.GetInterruptionRequested(), 1);
  try {
    KyrtfoProgressBarManager::SetProgress(&bar, 10, 100, 0, 1, "f");
    ADD_FAILURE() << "the bar's error was swallowed";
  } catch (const KyrInputError& error) {
    EXPECT_EQ(error.GetSourceLine(), 342);
  }
  // Without a bar the static call has nobody to ask and answers go on.
  EXPECT_EQ(KyrtfoProgressBarManager::SetProgress(nullptr, 10, 100, 0, 1, "f"), 1);
}

TEST_F(KyrtfoProgressBarManagerTest, ChildBars_ReleasedWithTheManager) {
  // Declared outside the inner scope so that the parent bar outlives both the manager and the
  // child that points to it.
  CountingBar bar;
  {
    KyrtfoProgressBarManager manager(configuration_);
    manager.SetProgressBar(&bar, "Op");
    KyrOrxProgressBar* child = manager.CreateAChildProgressBar(0, 50);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->GetParent(), &bar);
    // The child covers 0 to 50 of its parent, so 100 out of 100 puts the parent at 50.
    EXPECT_TRUE(child->SetProgress(100, 100, 1, nullptr));
    EXPECT_DOUBLE_EQ(bar.GetProgress(), 50);
  }
  // The one call is the child's forwarded report; releasing the child with its manager sends no
  // other.
  EXPECT_EQ(bar.calls, 1);
}

// The child bar that one operator makes for another reports inside the parent's stretch, and
// belongs to the child operator: it goes with the child (a leak under the sanitizers otherwise),
// and the parent's bar stays as it is.
TEST_F(KyrtfoProgressBarManagerTest, ChildOfAnOperator_ReportsInTheStretchAndGoesWithTheChild) {
  CountingBar bar;
  KyrTopOperator parent("Parent", KyrTopData(configuration_));
  parent.RequireExtensible()->SetParentProgressBar(&bar, 0.0, 100.0);
  {
    KyrTopOperator child("Child", KyrTopData(configuration_));
    KyrtfoProgressBarManager::CreateAChildProgressBar(&parent, &child, 20.0, 60.0);
    KyrOrxProgressBar* given = child.RequireExtensible()->GetProgressBar();
    ASSERT_NE(given, nullptr);
    EXPECT_EQ(given->GetParent(), &bar);
    // Half of the child's range lands at 20 + 0.5 * (60 - 20) = 40 on the parent's bar.
    EXPECT_TRUE(given->SetProgress(50, 100, 0, nullptr));
    EXPECT_DOUBLE_EQ(bar.GetProgress(), 40) << "half of [20, 60]";
    // A second child bar for the same operator replaces the first, which is released.
    KyrtfoProgressBarManager::CreateAChildProgressBar(&parent, &child, 60.0, 80.0);
    EXPECT_NE(child.RequireExtensible()->GetProgressBar(), nullptr);
    // The operator's own start reads 0 and not 60, the start of the stretch given to the new child
    // bar.
    EXPECT_DOUBLE_EQ(child.RequireExtensible()->GetProgressStart(), 0.0);
  }
  EXPECT_EQ(parent.RequireExtensible()->GetProgressBar(), &bar);
  // Without a child, or without a bar on the parent, nothing is made.
  KyrtfoProgressBarManager::CreateAChildProgressBar(&parent, nullptr, 0.0, 50.0);
  // This operator was never given a bar, so there is no parent to attach a child to and the other
  // operator stays without one.
  KyrTopOperator lone("Lone", KyrTopData(configuration_));
  KyrTopOperator other("Other", KyrTopData(configuration_));
  KyrtfoProgressBarManager::CreateAChildProgressBar(&lone, &other, 0.0, 50.0);
  EXPECT_EQ(other.RequireExtensible()->GetProgressBar(), nullptr);
}

}  // namespace
