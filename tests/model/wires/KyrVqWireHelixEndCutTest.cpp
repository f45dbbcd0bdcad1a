// The last variable cut of a helix whose turn count passes two and a half by a hair: the fifth
// cut lands on the end vertex. From the level of the variable cut it is dropped and handed to the
// collector; before it, cutting on the end vertex is an internal error.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "KyrCrvParam.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdVertex.h"
#include "KyrTestHelixWire.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

struct EndCutRow {
  const char* name;
  int level;          // the level of "Orx_Versionning_ToleranceForHelixCutting"
  unsigned error;     // the internal error expected, 0 for none
  int cuts;           // the cuts left on the edge when the run ends normally
  /// Names the row in the test output.
  friend void PrintTo(const EndCutRow& row, std::ostream* os) { *os << row.name; }
};

class KyrVqWireHelixEndCutTest : public KyrTestHelixWire<::testing::TestWithParam<EndCutRow>> {};

TEST_P(KyrVqWireHelixEndCutTest, FifthCutOnTheEndVertex) {
  const EndCutRow& row = GetParam();
  configuration_->SetOrxLevel("Orx_Versionning_ToleranceForHelixCutting", row.level);
  // 2.5 turns and 1.2 resolutions of turn: the fifth cut is due (more than half a turn and the
  // resolution past the whole turns) and lies 0.1 * 2 pi * 0.0012 (below the resolution) from
  // the end point, the line covering a tenth of a length unit per unit of parameter.
  const double r = factory_.GetResolution();
  KyrVqWire* wire = StraightWire((2.5 + 1.2 * r) * 2 * kPi, 0.1);
  KyrSubdBoundingEdge* first = wire->GetFirstEdge();
  ASSERT_NE(first, nullptr);
  unsigned error = 0;
  try {
    wire->InsertVariableCutOnHelix();
  } catch (const KyrSubdInternalError& e) {
    error = e.GetId();
  }
  EXPECT_EQ(error, row.error);
  EXPECT_TRUE(NoOwedMemberMet());
  if (row.error == 0) {
    KyrSubdArrayOccurenceP* contents = first->GetLowerDimContents();
    ASSERT_NE(contents, nullptr);
    ASSERT_EQ(contents->GetCount(), row.cuts);
    for (int i = 0; i < contents->GetCount(); ++i) {
      auto* vertex = dynamic_cast<KyrSubdVertex*>((*contents)[i]);
      ASSERT_NE(vertex, nullptr);
      KyrCrvParam param;
      ASSERT_TRUE(vertex->GetPOEC() && vertex->GetPOEC()->GetParam(line_, param));
      EXPECT_LT(param.GetParam(), 4.5 * kPi) << "no cut kept past the fourth half turn";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrVqWireHelixEndCutTest,
    ::testing::Values(EndCutRow{"AtTheLevel_Dropped", KyrOrxVersionLevel_Helix_VariableCut, 0, 4},
                      EndCutRow{"BelowTheLevel_InternalError",
                                KyrOrxVersionLevel_Helix_VariableCut - 1, 0x2000d, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
