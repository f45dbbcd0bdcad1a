// Comparisons of two parameters on a curve with confusion, and the plain dumps of null cells.

#include <gtest/gtest.h>

#include <string>

#include "KyrCrvParam.h"
#include "KyrMathPoint.h"
#include "KyrOrxOutput.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrTestModel.h"

namespace {

struct CrvRow {
  const char* name;
  double a, b;   // the parameters
  double gapXY;  // distance between their points
  // Largest parameter difference that still counts as confused: with 0.1, 0.5 and 0.55 pass but
  // 0.5 and 0.9 do not, even with points 0.0005 apart. A value of -1 leaves the parameters out, so
  // the points alone decide.
  double maxGap;
  // In each row confused and strictlyLess exclude each other, and lessOrEqual holds exactly when
  // one of them does.
  bool confused, strictlyLess, lessOrEqual;
};
void PrintTo(const CrvRow& row, std::ostream* os) { *os << row.name; }

class CrvParamTest : public ::testing::TestWithParam<CrvRow> {};

TEST_P(CrvParamTest, Answers) {
  const CrvRow& row = GetParam();
  // Lies between the rows' small gaps (0 and 0.0005) and the large one (0.01), so no row sits on
  // the limit.
  const double tolerance = 1e-3;
  const KyrMathPoint p(0, 0, 0);
  const KyrMathPoint q(row.gapXY, 0, 0);
  const KyrCrvParam a(row.a), b(row.b);
  EXPECT_EQ(KyrSubdCrvParamsAreConfused(tolerance, a, b, &p, &q, row.maxGap), row.confused);
  EXPECT_EQ(KyrSubdCrvParamStrictlyLess(tolerance, a, b, &p, &q, row.maxGap), row.strictlyLess);
  EXPECT_EQ(KyrSubdCrvParamLessOrEqual(tolerance, a, b, &p, &q, row.maxGap), row.lessOrEqual);
}

// Confusion wins over order: 0.55 against 0.5 with coincident points is still lessOrEqual, while
// 0.9 against 0.5 with points 0.01 apart fails all three.
INSTANTIATE_TEST_SUITE_P(
    Rows, CrvParamTest,
    ::testing::Values(CrvRow{"EqualWithinTolerance", 0.5, 0.5, 0.0, 0.1, true, false, true},
                      CrvRow{"BelowButConfused", 0.5, 0.55, 0.0005, 0.1, true, false, true},
                      CrvRow{"BelowParameterGapTooLarge", 0.5, 0.9, 0.0005, 0.1, false, true, true},
                      CrvRow{"BelowGapMinusOneSkipsParameters", 0.5, 0.9, 0.0005, -1.0, true, false,
                             true},
                      CrvRow{"BelowPointsApart", 0.5, 0.55, 0.01, -1.0, false, true, true},
                      CrvRow{"AbovePointsApart", 0.9, 0.5, 0.01, -1.0, false, false, false},
                      CrvRow{"AboveButConfused", 0.55, 0.5, 0.0, -1.0, true, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CrvParamTest, MissingPoint_InternalError) {
  const KyrMathPoint p(0, 0, 0);
  const KyrCrvParam a(0.0);
  // Equal parameters do not spare the caller from giving both points.
  EXPECT_EQ(
      KyrTestModel::SubdCodeOf([&] { KyrSubdCrvParamsAreConfused(1, a, a, &p, nullptr, -1); }),
      0x2000du);
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { KyrSubdCrvParamLessOrEqual(1, a, a, nullptr, &p, -1); }),
            0x2000du);
}

TEST(HomeMadeDumpTest, NullBodyAndCell_OneLineEach) {
  KyrOrxOutput::RedirectStandardToStrings(true);
  // The cast selects the overload, since a bare nullptr would fit both pointer types.
  KyrSubdBooleanOperators::HomeMadeDump(static_cast<KyrCell*>(nullptr));
  KyrSubdBooleanOperators::HomeMadeDump(static_cast<KyrBody*>(nullptr));
  // Copied while the redirection is still on; both dumps gather here in call order.
  const std::string text = KyrOrxOutput::GetOut().GetText();
  KyrOrxOutput::RedirectStandardToStrings(false);
  EXPECT_EQ(text, "cell=NULL\nbody=NULL\n");
}

}  // namespace
