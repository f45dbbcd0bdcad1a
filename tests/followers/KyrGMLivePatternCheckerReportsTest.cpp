// The pattern checker's reports: a pattern that breaks two rules is queued once and removed
// once, and with the no-throw flag the model check's report of a broken pattern goes to the
// trace output.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "KyrGMLivePatternChecker.h"
#include "KyrGMLivePatternGroupsTestFixture.h"
#include "KyrtfoProjectPilot.h"

namespace {

class KyrGMLivePatternCheckerReportsTest : public KyrGMLivePatternGroupsFixture {};

// Five quarter turns on the last run with the collision rule on: the instances collide (rule 2)
// and turn more than once (rule 8). The pattern is queued once and leaves the body whole.
TEST_F(KyrGMLivePatternCheckerReportsTest, TwoRulesBroken_QueuedAndRemovedOnce) {
  const auto project = static_cast<KyrtfoProjectPilot::ProjectName>(55);
  SetTFOProjectStatus(project, 1);
  KyrCellManifoldGroup* pattern = Pattern(5, Quarter(), {0, 1, 2, 3, 4}, false);
  KyrGMLivePatternChecker checker(live_, configuration_);
  checker.SetIsLastRun(true);
  EXPECT_EQ(checker.Run(), 0);
  SetTFOProjectToDefaultLevel(project);
  EXPECT_EQ(checker.GetPatternsToDelete().Size(), 1);
  EXPECT_FALSE(Holds(pattern));
  KyrListPtrKyrCellManifoldGroup left;
  live_->GetCellManifoldGroups(Layer(), left);
  EXPECT_EQ(left.Size(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

// A reference group that stands for a cell manifold the specification does not link fails the
// model check: its code is the negated diagnosis either way, and only with the no-throw flag is
// the model check's report written out.
TEST_F(KyrGMLivePatternCheckerReportsTest, NoThrow_ModelCheckReportOnTheTraceOutput) {
  KyrCellManifoldGroup* pattern = Pattern(4, Quarter(), {0, 1, 2, 3}, true);
  for (bool noThrow : {false, true}) {
    SCOPED_TRACE(noThrow);
    KyrGMLivePatternChecker checker(live_, configuration_);
    checker.SetIsLastRun(true);
    checker.SetNoThrow(noThrow);
    testing::internal::CaptureStdout();
    const int32_t total = checker.Run();
    const std::string trace = testing::internal::GetCapturedStdout();
    EXPECT_LT(total, 0);
    EXPECT_EQ(trace.find("Erreur dans la KyrCellManifoldGroup#") != std::string::npos, noThrow)
        << trace;
    EXPECT_TRUE(Holds(pattern)) << "a failed model check is no report";
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
