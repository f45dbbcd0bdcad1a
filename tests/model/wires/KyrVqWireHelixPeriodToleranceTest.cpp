// The half-turn margins of the periodic cut of a helix: from the level of the period tolerance
// on, an angle must pass half a turn by the factory's period tolerance to be cut at all, and from
// the level of the helix-cutting tolerance on, the last half turn must pass half a turn by it to
// get its own cut. A tolerance object with a refused setting is raised before it is read.

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "KyrCrvParam.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdVertex.h"
#include "KyrTestHelixWire.h"
#include "KyrTolerance.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
// A period tolerance far above the relative one, so that the two cannot be taken for each other.
constexpr double kPeriodTolerance = 0.05;

struct PeriodRow {
  const char* name;
  double angleTurns;              // the angle given to the cut, in turns
  int level;                      // the level of "Orx_Versionning_ToleranceForHelixCutting"
  bool refusedSetting;            // the factory's tolerance refused a setting
  std::vector<double> halfTurns;  // the cuts, in half turns from the start
  /// Names the row in the test output.
  friend void PrintTo(const PeriodRow& row, std::ostream* os) { *os << row.name; }
};

KyrTolerance ToleranceOf(const PeriodRow& row) {
  KyrTolerance tolerance;
  tolerance.SetParametricMargin(kPeriodTolerance);
  if (row.refusedSetting) tolerance.SetResolution(-1.0);
  return tolerance;
}

class KyrVqWireHelixPeriodToleranceTest
    : public KyrTestHelixWire<::testing::TestWithParam<PeriodRow>> {
 protected:
  KyrVqWireHelixPeriodToleranceTest() : KyrTestHelixWire(ToleranceOf(GetParam())) {}
};

TEST_P(KyrVqWireHelixPeriodToleranceTest, CutsOnlyPastHalfTurnsByThePeriodTolerance) {
  const PeriodRow& row = GetParam();
  configuration_->SetOrxLevel("Orx_Versionning_ToleranceForHelixCutting", row.level);
  KyrVqWire* wire = StraightWire(3.0 * 2 * kPi);
  KyrSubdBoundingEdge* first = wire->GetFirstEdge();
  ASSERT_NE(first, nullptr);
  KyrOrxnullHooks::Reset();
  wire->InsertPeriodicCutOnHelix(row.angleTurns * 2 * kPi);
  EXPECT_EQ(KyrOrxnullHooks::Count(), row.refusedSetting ? 1 : 0)
      << "a refused setting of the tolerance is raised once, before its values are read";
  KyrOrxnullHooks::Reset();
  EXPECT_TRUE(NoOwedMemberMet());

  std::vector<double> cuts;
  KyrSubdArrayOccurenceP* contents = first->GetLowerDimContents();
  for (int i = 0; contents && i < contents->GetCount(); ++i) {
    auto* vertex = dynamic_cast<KyrSubdVertex*>((*contents)[i]);
    ASSERT_NE(vertex, nullptr);
    KyrCrvParam param;
    ASSERT_TRUE(vertex->GetPOEC() && vertex->GetPOEC()->GetParam(line_, param));
    cuts.push_back(param.GetParam() / kPi);
  }
  std::sort(cuts.begin(), cuts.end());
  ASSERT_EQ(cuts.size(), row.halfTurns.size());
  for (std::size_t i = 0; i < cuts.size(); ++i) EXPECT_NEAR(cuts[i], row.halfTurns[i], 1e-9);
}

// 0.53 turn lies within the period tolerance of half a turn, 1.53 turns within it of one turn
// and a half: the margins decide whether the half turn past them is cut.
INSTANTIATE_TEST_SUITE_P(
    Rows, KyrVqWireHelixPeriodToleranceTest,
    ::testing::Values(
        PeriodRow{"NearHalfTurn_BelowThePeriodLevel_Cut", 0.53,
                  KyrOrxVersionLevel_Helix_PeriodTolerance - 1, false, {1}},
        PeriodRow{"NearHalfTurn_AtThePeriodLevel_Uncut", 0.53,
                  KyrOrxVersionLevel_Helix_PeriodTolerance, false, {}},
        PeriodRow{"PastOneTurn_BelowTheCuttingLevel_SecondCut", 1.53,
                  KyrOrxVersionLevel_ToleranceForHelixCutting - 1, false, {1, 2, 3}},
        PeriodRow{"PastOneTurn_AtTheCuttingLevel_NoSecondCut", 1.53,
                  KyrOrxVersionLevel_ToleranceForHelixCutting, false, {1, 2}},
        PeriodRow{"RefusedSetting_RaisedThenCut", 1.53,
                  KyrOrxVersionLevel_ToleranceForHelixCutting, true, {1, 2}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
