// Curve evaluation commands and the local values they ask a curve for.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "KyrCrvEvalCommand.h"
#include "KyrCrvEvalLocal.h"
#include "KyrCrvParam.h"
#include "KyrGeoFactory.h"
#include "platform/geometry/KyrGeoTestSupport.h"
#include "KyrLine.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"

namespace {

// Checks how an evaluation command states which of point, first and second derivative it asks for,
// and how a local evaluation obeys it. A CommandCase row pairs a command with the answers its
// queries should give, and one parameterized test compares the two. Two plain tests follow: one
// joins commands with | and compares the results with the named ones, the other runs several
// commands through a single KyrCrvEvalLocal on a line, so that a value left over from an earlier
// evaluation would show.
struct CommandCase {
  const char* name;
  KyrCrvEvalCommand command;
  bool point;
  bool first;
  bool second;
  // Order of the highest request: 0 for the point, 1 or 2 for a derivative, and -1 when nothing is
  // asked, which keeps an empty command apart from a point-only one.
  int highestOrder;
};

// GoogleTest finds this by argument-dependent lookup, so a failing row prints its name and not its
// raw bytes.
void PrintTo(const CommandCase& c, std::ostream* os) { *os << c.name; }

class KyrCrvEvalCommandTest : public ::testing::TestWithParam<CommandCase> {};

TEST_P(KyrCrvEvalCommandTest, Requests_MatchTheRow) {
  const CommandCase& c = GetParam();
  EXPECT_EQ(c.command.AsksPoint(), c.point);
  EXPECT_EQ(c.command.AsksFirstDerivative(), c.first);
  EXPECT_EQ(c.command.AsksSecondDerivative(), c.second);
  EXPECT_EQ(c.command.GetHighestOrder(), c.highestOrder);
  EXPECT_EQ(c.command.IsEmpty(), !c.point && !c.first && !c.second);
  // This direction would fail if a bit beyond the three requests stayed in the command, as could
  // happen in the row built from 0xF8.
  EXPECT_TRUE(KyrCrvEvalCommand::EvalUpToSecondDerivative.Includes(c.command));
  EXPECT_TRUE(c.command.Includes(KyrCrvEvalCommand()));
}

// PointAndSecondCombined skips the first derivative and still reports order 2: the highest order
// does not imply that the lower ones were asked for.
INSTANTIATE_TEST_SUITE_P(
    Named, KyrCrvEvalCommandTest,
    ::testing::Values(
        CommandCase{"Nothing", KyrCrvEvalCommand(), false, false, false, -1},
        CommandCase{"EvalPoint", KyrCrvEvalCommand::EvalPoint, true, false, false, 0},
        CommandCase{"EvalFirstDerivative", KyrCrvEvalCommand::EvalFirstDerivative, false, true,
                    false, 1},
        CommandCase{"EvalSecondDerivative", KyrCrvEvalCommand::EvalSecondDerivative, false, false,
                    true, 2},
        CommandCase{"EvalUpToFirstDerivative", KyrCrvEvalCommand::EvalUpToFirstDerivative, true,
                    true, false, 1},
        CommandCase{"EvalUpToSecondDerivative", KyrCrvEvalCommand::EvalUpToSecondDerivative, true,
                    true, true, 2},
        CommandCase{"PointAndSecondCombined",
                    KyrCrvEvalCommand::EvalPoint | KyrCrvEvalCommand::EvalSecondDerivative, true,
                    false, true, 2},
        CommandCase{"UnknownBitsDropped", KyrCrvEvalCommand(0xF8u | KyrCrvEvalCommand::kPoint),
                    true, false, false, 0}),
    [](const ::testing::TestParamInfo<CommandCase>& info) { return std::string(info.param.name); });

TEST(KyrCrvEvalCommand, Combinations_EqualTheNamedCommands) {
  EXPECT_EQ(KyrCrvEvalCommand::EvalPoint | KyrCrvEvalCommand::EvalFirstDerivative,
            KyrCrvEvalCommand::EvalUpToFirstDerivative);
  EXPECT_EQ(KyrCrvEvalCommand::EvalUpToFirstDerivative | KyrCrvEvalCommand::EvalSecondDerivative,
            KyrCrvEvalCommand::EvalUpToSecondDerivative);
  EXPECT_FALSE(KyrCrvEvalCommand::EvalPoint.Includes(KyrCrvEvalCommand::EvalUpToFirstDerivative));
}

TEST(KyrCrvEvalLocal, Eval_GivesWhatTheCommandAsksAndLeavesTheRestNull) {
  KyrGeoFactory factory;
  // Both ends have y = 2, so no point of this line is the origin and an evaluated point cannot be
  // mistaken for a null one.
  const KyrLine* line = factory.CreateLine(KyrMathPoint(1, 2, 3), KyrMathPoint(3, 2, -1));
  ASSERT_NE(line, nullptr);
  const KyrCrvParam t(0.75);
  const KyrCrvEvalCommand commands[] = {
      KyrCrvEvalCommand::EvalPoint, KyrCrvEvalCommand::EvalFirstDerivative,
      KyrCrvEvalCommand::EvalUpToFirstDerivative, KyrCrvEvalCommand::EvalUpToSecondDerivative};
  // Shared by all the passes on purpose: EvalFirstDerivative comes right after EvalPoint, so the
  // point of the first pass must be gone in the second.
  KyrCrvEvalLocal local;
  for (const KyrCrvEvalCommand& command : commands) {
    SCOPED_TRACE(command.GetMask());
    local.Eval(*line, t, command);
    EXPECT_EQ(local.GetDone(), command);
    EXPECT_EQ(local.GetParam(), t);
    if (command.AsksPoint())
      ExpectNear(local.GetPoint(), line->EvalPoint(t));
    else
      EXPECT_EQ(local.GetPoint(), KyrMathPoint());
    if (command.AsksFirstDerivative())
      ExpectNear(local.GetFirstDerivative(), line->EvalFirstDerivative(t));
    else
      EXPECT_EQ(local.GetFirstDerivative(), KyrMathVector());
    // A line has no curvature: its second derivative is null whether asked for or not.
    EXPECT_EQ(local.GetSecondDerivative(), KyrMathVector());
  }
  // The first derivative is not null on a line, so a later evaluation that does not ask for it
  // must clear the earlier value.
  local.Eval(*line, t, KyrCrvEvalCommand::EvalUpToFirstDerivative);
  // Without a value proven to be there, the last check could pass with nothing to clear.
  ASSERT_NE(local.GetFirstDerivative(), KyrMathVector());
  local.Eval(*line, t, KyrCrvEvalCommand::EvalPoint);
  EXPECT_EQ(local.GetFirstDerivative(), KyrMathVector());
}

}  // namespace
