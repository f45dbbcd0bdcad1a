// Parameter maps carrying curve limits, and their exchange with the mathematics library's 1D
// transformations.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "KyrCrvLimits.h"
#include "KyrCrvParam.h"
#include "KyrMapX.h"
#include "KyrMathTransformation1D.h"

namespace {

struct LimitsCase {
  const char* name;
  KyrMapX map;
  double low;
  double high;
  double imageLow;
  double imageHigh;
};

void PrintTo(const LimitsCase& c, std::ostream* os) { *os << c.name; }

class KyrMapXLimitsTest : public ::testing::TestWithParam<LimitsCase> {};

TEST_P(KyrMapXLimitsTest, Apply_GivesTheOrderedImageOfTheLimits) {
  const LimitsCase& c = GetParam();
  const KyrCrvLimits image = c.map.Apply(KyrCrvLimits(KyrCrvParam(c.low), KyrCrvParam(c.high)));
  EXPECT_EQ(image.GetLow().GetParam(), c.imageLow);
  EXPECT_EQ(image.GetHigh().GetParam(), c.imageHigh);
  // Every parameter inside the limits has its image inside the image.
  for (double ratio : {0.0, 0.3, 1.0}) {
    const KyrCrvParam inside =
        KyrCrvLimits(KyrCrvParam(c.low), KyrCrvParam(c.high)).GetParamAt(ratio);
    EXPECT_TRUE(image.IsContaining(c.map.Apply(inside), 1e-12)) << ratio;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KyrMapXLimitsTest,
    ::testing::Values(LimitsCase{"Identity", KyrMapX(), -1, 2, -1, 2},
                      LimitsCase{"ScaleAndShift", KyrMapX(2, 1), 0, 3, 1, 7},
                      LimitsCase{"ReversingSwapsTheEnds", KyrMapX(-1, 10), 2, 4, 6, 8},
                      LimitsCase{"SingleParameter", KyrMapX(3, 0), 2, 2, 6, 6},
                      LimitsCase{"DegenerateGivesTheOffset", KyrMapX(0, 5), -3, 3, 5, 5}),
    [](const ::testing::TestParamInfo<LimitsCase>& info) { return std::string(info.param.name); });

TEST(KyrMapXTransformation1D, Exchange_KeepsScaleOffsetAndComposition) {
  const KyrMathTransformation1D t(-2.5, 0.75);
  const KyrMapX map(t);
  EXPECT_EQ(map, KyrMapX(-2.5, 0.75));
  EXPECT_EQ(map.GetTransformation1D(), t);
  const KyrMapX other(4, -1);
  EXPECT_EQ((map * other).GetTransformation1D(), t * other.GetTransformation1D());
  EXPECT_EQ(map.GetOrientation(), -1);
  EXPECT_TRUE(map.GetTransformation1D().IsReversing());
}

}  // namespace

// A composition reads the inner map's first curve and gives the outer map's paired curve; the
// curves are only named, never read.
TEST(KyrMapXCurves, CompositionNamesTheOuterEndsOfItsMaps) {
  int names[3];
  const auto* a = reinterpret_cast<const KyrCurve*>(&names[0]);
  const auto* b = reinterpret_cast<const KyrCurve*>(&names[1]);
  const auto* c = reinterpret_cast<const KyrCurve*>(&names[2]);
  KyrMapX inner(2.0, 1.0);
  inner.SetCurves(a, b);
  KyrMapX outer(3.0, -1.0);
  outer.SetCurves(b, c);
  KyrMapX* made = KyrMapX::CreateComposition(outer, inner);
  EXPECT_EQ(made->Apply(1.0), outer.Apply(inner.Apply(1.0)));
  EXPECT_EQ(made->GetFirstCurve(), a);
  EXPECT_EQ(made->GetPairedCurve(), c);
  EXPECT_EQ(KyrMapX(2.0, 1.0).GetFirstCurve(), nullptr) << "a map of coefficients names none";
  EXPECT_EQ((outer * inner).GetPairedCurve(), nullptr);
  EXPECT_FALSE(*made == KyrMapX(made->GetScale(), made->GetOffset())) << "the curves count";
  delete made;
}
