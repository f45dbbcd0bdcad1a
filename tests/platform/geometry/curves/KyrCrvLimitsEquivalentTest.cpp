// The part of an iso-parametric curve's limits that runs over a face within its surface.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "KyrCrvLimits.h"
#include "KyrCrvParam.h"
#include "KyrSurLimits.h"

namespace {

// Checks how a curve's limits are cut to the part that lies over a face and its surface. A row
// gives the curve's own limits, the face and surface limits and the kind of iso-parametric curve,
// with the expected answer. The single test calls GetEquivalentLimits once per row, then compares
// either the resulting range or, on failure, the unchanged output.
struct EquivalentRow {
  const char* name;
  double curveLow, curveHigh;
  KyrSurLimits face, surface;
  int isoKind;
  bool found;
  double low, high;
};

void PrintTo(const EquivalentRow& row, std::ostream* os) { *os << row.name; }

class KyrCrvLimitsEquivalentTest : public ::testing::TestWithParam<EquivalentRow> {};

// The running parameter is the first surface parameter for kind 1 and the second for kind 2;
// the face's range is cut to the surface's, then to the curve's own limits.
TEST_P(KyrCrvLimitsEquivalentTest, FaceRangeWithinSurfaceAndCurve) {
  const EquivalentRow& row = GetParam();
  const KyrCrvLimits curve(KyrCrvParam(row.curveLow), KyrCrvParam(row.curveHigh));
  // Lies below every range in the rows, so any write to the output on a failure would be noticed.
  const KyrCrvLimits before(KyrCrvParam(-7.0), KyrCrvParam(-6.0));
  KyrCrvLimits equivalent = before;
  EXPECT_EQ(curve.GetEquivalentLimits(row.face, row.surface, row.isoKind, equivalent), row.found);
  if (row.found) {
    // Exact comparison is right here: each expected end is a copy of one of the input ends, the
    // largest low and the smallest high, with no arithmetic on them.
    EXPECT_EQ(equivalent.GetLow().GetParam(), row.low);
    EXPECT_EQ(equivalent.GetHigh().GetParam(), row.high);
  } else {
    EXPECT_EQ(equivalent, before) << "a failure leaves the output untouched";
  }
}

// Plays two parts in the rows: as the surface it sets no bound, as the face it makes the query
// fail.
const KyrSurLimits kEmpty;

// KyrSurLimits takes both lows, then both highs. In SecondParameterForKindTwo the second ranges
// are 6 to 9 and 0 to 7.5 and the curve has 0 to 10, which leaves 6 to 7.5. A range of one
// parameter still counts as found (5 to 5), while a low of 6 above a high of 5 does not.
INSTANTIATE_TEST_SUITE_P(
    Cases, KyrCrvLimitsEquivalentTest,
    ::testing::Values(EquivalentRow{"FaceInsideEverything", 0, 10, KyrSurLimits(2, 0, 5, 1),
                                    KyrSurLimits(0, 0, 10, 1), 1, true, 2, 5},
                      EquivalentRow{"SurfaceCutsTheFace", 0, 10, KyrSurLimits(-3, 0, 4, 1),
                                    KyrSurLimits(1, 0, 10, 1), 1, true, 1, 4},
                      EquivalentRow{"CurveCutsTheFace", 3, 10, KyrSurLimits(0, 0, 8, 1),
                                    KyrSurLimits(0, 0, 10, 1), 1, true, 3, 8},
                      EquivalentRow{"SecondParameterForKindTwo", 0, 10, KyrSurLimits(0, 6, 8, 9),
                                    KyrSurLimits(0, 0, 10, 7.5), 2, true, 6, 7.5},
                      EquivalentRow{"EmptySurfaceCutsNothing", 0, 10, KyrSurLimits(2, 0, 5, 1),
                                    kEmpty, 1, true, 2, 5},
                      EquivalentRow{"OneParameterLeft", 0, 10, KyrSurLimits(5, 0, 8, 1),
                                    KyrSurLimits(0, 0, 5, 1), 1, true, 5, 5},
                      EquivalentRow{"NothingLeft", 0, 10, KyrSurLimits(6, 0, 8, 1),
                                    KyrSurLimits(0, 0, 5, 1), 1, false, 0, 0},
                      EquivalentRow{"EmptyFace", 0, 10, kEmpty, KyrSurLimits(0, 0, 5, 1), 1, false,
                                    0, 0},
                      EquivalentRow{"UnknownKind", 0, 10, KyrSurLimits(2, 0, 5, 1),
                                    KyrSurLimits(0, 0, 10, 1), 3, false, 0, 0}),
    [](const ::testing::TestParamInfo<EquivalentRow>& info) {
      return std::string(info.param.name);
    });

}  // namespace
