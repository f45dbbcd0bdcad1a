// The points of a p-line: a coordinate the line holds fixed stays exactly that value at every
// parameter, so that a line along a seam or a limit of its surface keeps within the surface's
// limits, and a part of it cut between two of its points is a p-line of the same surface.

#include <gtest/gtest.h>

#include "KyrCrvParam.h"
#include "KyrGeoFactory.h"
#include "KyrMathAxis.h"
#include "KyrMathConstants.h"
#include "KyrPLine.h"
#include "KyrSurLimits.h"
#include "KyrSurParam.h"
#include "KyrTorus.h"

namespace {

struct SegmentCase {
  const char* name;
  KyrSurParam start, end;
};

// Segments on a torus whose parameters run over [0, 2 pi] both ways: along its two seams at
// both ends of the period, and one across (both coordinates moving).
const SegmentCase kSegments[] = {
    {"AlongTheUpperVSeam", KyrSurParam(0, Kyr2PI), KyrSurParam(Kyr2PI, Kyr2PI)},
    {"AlongTheLowerVSeam", KyrSurParam(Kyr2PI, 0), KyrSurParam(0, 0)},
    {"AlongTheUpperUSeam", KyrSurParam(Kyr2PI, 0.3), KyrSurParam(Kyr2PI, Kyr2PI)},
    {"AlongAnInnerParallel", KyrSurParam(0.1, 1.7), KyrSurParam(6.1, 1.7)},
    {"Across", KyrSurParam(0.2, Kyr2PI), KyrSurParam(Kyr2PI, 0.4)},
};

class KyrPLineEvalTest : public ::testing::TestWithParam<SegmentCase> {};

TEST_P(KyrPLineEvalTest, PointsKeepTheFixedCoordinateAndTheLimits) {
  const SegmentCase& c = GetParam();
  KyrGeoFactory factory;
  KyrTorus* torus = factory.CreateTorus(KyrMathAxis(), 4, 1);
  ASSERT_NE(torus, nullptr);
  KyrSurLimits limits;
  torus->GetLimits(limits);
  KyrPLine* line = factory.CreatePLine(torus, c.start, c.end);
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->EvalParam(KyrCrvParam(0)), c.start);
  EXPECT_EQ(line->EvalParam(KyrCrvParam(1)), c.end);
  // Parameters whose rounding of (1 - t) a + t a may leave a (the first: a radian along a whole
  // turn of 2 pi, where a line along the torus's upper v seam left its limits).
  const double ts[] = {0.15915494309189532, 0.1, 0.3, 1.0 / 3, 0.7, 0.9, 0.999};
  for (const double t : ts) {
    const KyrSurParam p = line->EvalParam(KyrCrvParam(t));
    if (c.start.GetU() == c.end.GetU()) { EXPECT_EQ(p.GetU(), c.start.GetU()) << t; }
    if (c.start.GetV() == c.end.GetV()) { EXPECT_EQ(p.GetV(), c.start.GetV()) << t; }
    EXPECT_TRUE(limits.IsContaining(p)) << t;
  }
  // The part between two inner points is a p-line of the torus (refused off its limits).
  KyrPLine* part = factory.CreatePLine(torus, line->EvalParam(KyrCrvParam(ts[0])),
                                       line->EvalParam(KyrCrvParam(1)));
  EXPECT_NE(part, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Segments, KyrPLineEvalTest, ::testing::ValuesIn(kSegments),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
