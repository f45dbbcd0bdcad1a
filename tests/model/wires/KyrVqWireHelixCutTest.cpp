// The cuts of a helix wire every half turn: on a straight edge whose curve parameter runs over
// a number of turns (2 pi each), the cuts fall at the expected parameters and each gets its
// model vertex.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "KyrCrvParam.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrLine.h"
#include "KyrMacroPoint.h"
#include "KyrMathPoint.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdVertex.h"
#include "KyrTestBrep.h"
#include "KyrTestHelixWire.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"
#include "KyrVqWire.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

struct HelixRow {
  const char* name;
  bool variable;
  double turns;        // the edge's parameter runs over 2 pi turns
  double angleTurns;   // the angle given to the periodic cut, in turns
  std::vector<double> halfTurns;  // the cuts, in half turns from the start
  /// Names the row in the test output.
  friend void PrintTo(const HelixRow& row, std::ostream* os) { *os << row.name; }
};

class KyrVqWireHelixCutTest : public KyrTestHelixWire<::testing::TestWithParam<HelixRow>> {};

TEST_P(KyrVqWireHelixCutTest, CutsEveryHalfTurn) {
  const HelixRow& row = GetParam();
  KyrVqWire* wire = StraightWire(row.turns * 2 * kPi);
  KyrSubdBoundingEdge* first = wire->GetFirstEdge();
  ASSERT_NE(first, nullptr);
  if (row.variable)
    wire->InsertVariableCutOnHelix();
  else
    wire->InsertPeriodicCutOnHelix(row.angleTurns * 2 * kPi);
  EXPECT_TRUE(NoOwedMemberMet());

  std::vector<double> cuts;
  KyrSubdArrayOccurenceP* contents = first->GetLowerDimContents();
  for (int i = 0; contents && i < contents->GetCount(); ++i) {
    auto* vertex = dynamic_cast<KyrSubdVertex*>((*contents)[i]);
    ASSERT_NE(vertex, nullptr);
    KyrPointOnEdgeCurve* point = vertex->GetPOEC();
    KyrCrvParam param;
    ASSERT_TRUE(point && point->GetParam(line_, param));
    cuts.push_back(param.GetParam() / kPi);
    EXPECT_NE(vertex->GetClass(), nullptr) << "each cut has its model vertex";
  }
  std::sort(cuts.begin(), cuts.end());
  ASSERT_EQ(cuts.size(), row.halfTurns.size());
  for (std::size_t i = 0; i < cuts.size(); ++i) EXPECT_NEAR(cuts[i], row.halfTurns[i], 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrVqWireHelixCutTest,
    ::testing::Values(HelixRow{"VariableTwoTurns", true, 2.0, 0, {1, 2, 3}},
                      HelixRow{"VariableTwoAndAHalf", true, 2.5, 0, {1, 2, 3, 4}},
                      HelixRow{"VariableTwoPointSeven", true, 2.7, 0, {1, 2, 3, 4, 5}},
                      HelixRow{"PeriodicSevenTenths", false, 3.0, 0.7, {1}},
                      HelixRow{"PeriodicTwoPointThree", false, 3.0, 2.3, {1, 2, 3, 4}},
                      HelixRow{"PeriodicTwoPointSeven", false, 3.0, 2.7, {1, 2, 3, 4, 5}},
                      HelixRow{"PeriodicHalfATurnOrLess", false, 3.0, 0.5, {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
