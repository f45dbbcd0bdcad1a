// The intersections of surfaces that lie on a host (a rolling-ball fillet on its cylinder, a
// drafted cylinder on its cone) with planes and cylinders, solved on the host's closed forms:
// every curve solution's p-curves lie on the operands themselves, never on the host, and every
// point of the curve lies on both operands.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <ostream>
#include <string>

#include "KyrAnalyticDraft.h"
#include "KyrCrvParam.h"
#include "KyrCylinder.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrIntersectionSurSur.h"
#include "KyrMathAxis.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrPCurve.h"
#include "KyrPlane.h"
#include "KyrRollingBallFillet.h"
#include "KyrSurLimits.h"
#include "KyrSurParam.h"
#include "KyrSurface.h"

namespace {

// Builds one hosted surface and one partner per table row, intersects them in both argument
// orders, and checks the solutions against the two operands. The row fixes the expected number of
// curves, which must not depend on the order. Each curve is then sampled, and every sample is
// measured back to both surfaces through Gap, so a curve computed on the host still has to fit the
// operands to 1e-9.
constexpr double kPi = std::numbers::pi;

enum class Hosted { kFillet, kDraft };
enum class Other {
  kParallelCylinder,
  kPlaneAlongTheAxis,
  kPlaneThroughTheAxis,
  kPlaneSquareToTheAxis,
  kSlantedPlane
};

struct OnHostRow {
  const char* name;
  Hosted hosted;
  Other other;
  int curves;
};
// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of OnHostRow; without it a failure would print the row's raw bytes.
void PrintTo(const OnHostRow& row, std::ostream* os) { *os << row.name; }

class KyrIntersectionOnHostTest : public ::testing::TestWithParam<OnHostRow> {
 protected:
  KyrGeoFactory factory_;
};

// The distance from `p` to `surface`, through its inversion.
double Gap(KyrSurface* surface, const KyrMathPoint& p) {
  KyrSurParam param;
  // A failed inversion returns a distance that no tolerance accepts, so the caller's EXPECT_LE
  // fails instead of comparing an unset parameter.
  if (!surface->InvertPoint(p, param)) return 1e300;
  return surface->EvalPoint(param).DistanceTo(p);
}

TEST_P(KyrIntersectionOnHostTest, CurvesLieOnTheOperands) {
  const OnHostRow& row = GetParam();
  const KyrMathVector x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
  // The round of radius 2 between x = 10 and y = 10 about the line x = y = 8, or the cylinder of
  // radius 2 about the z axis drafted by 10 degrees along z.
  KyrSurface* hosted = nullptr;
  KyrMathPoint centre;
  if (row.hosted == Hosted::kFillet) {
    KyrPlane* xa = factory_.CreatePlane(KyrMathPoint(10, 0, 0), y, z);
    KyrPlane* yb = factory_.CreatePlane(KyrMathPoint(0, 10, 0), z, x);
    // The planes' directions give normals y × z = x and z × x = y; the two -1 sides put the ball
    // against them, its centre at 10 - 2 = 8 in x and in y.
    hosted = KyrRollingBallFillet::MakeBetweenPlanes(factory_, xa, yb, 2, -1, -1);
    centre = KyrMathPoint(8, 8, 5);
  } else {
    KyrMathAxis axis;
    axis.Set(KyrMathPoint(0, 0, 0), x, y, z);
    hosted = KyrAnalyticDraft::Make(factory_, factory_.CreateCylinder(axis, 2), z,
                                    KyrMathPoint(2, 0, 0), 10);
    // One unit above the draft's fixed point the radius differs from 2 by tan 10° = 0.176, so a
    // section taken on the undrafted cylinder would fail the gap check.
    centre = KyrMathPoint(0, 0, 1);
  }
  ASSERT_NE(hosted, nullptr);
  KyrSurface* other = nullptr;
  switch (row.other) {
    case Other::kParallelCylinder: {
      KyrMathAxis axis;
      // On the fillet the axes are sqrt 2 = 1.41 apart, between 2 - 1 and 2 + 1, so the circles
      // cross twice and give two lines.
      axis.Set(centre + x + y, x, y, z);
      other = factory_.CreateCylinder(axis, 1);
      break;
    }
    case Other::kPlaneAlongTheAxis:
      // On the fillet this is x = 9, which cuts the circle about (8, 8) at y = 8 ± sqrt 3: two
      // lines.
      other = factory_.CreatePlane(centre + x, y, z);
      break;
    case Other::kPlaneThroughTheAxis:
      other = factory_.CreatePlane(centre, z, x);
      break;
    case Other::kPlaneSquareToTheAxis:
      other = factory_.CreatePlane(centre, x, y);
      break;
    case Other::kSlantedPlane:
      // The factor brings y + z to unit length. The plane stands at 45 degrees to the axis, so on
      // the fillet its ellipse spans z = 5 ± 2 and closes as one curve inside the limits set
      // below.
      other = factory_.CreatePlane(centre, x, (y + z) * (1 / std::sqrt(2.0)));
      break;
  }
  ASSERT_NE(other, nullptr);
  for (int order = 0; order < 2; ++order) {
    SCOPED_TRACE(order ? "hosted second" : "hosted first");
    KyrSurface* s1 = order ? other : hosted;
    KyrSurface* s2 = order ? hosted : other;
    KyrIntersectionSurSur* op = KyrCreateIntersection(&factory_, nullptr, s1, s2, 1);
    KyrSurLimits limits;
    hosted->GetLimits(limits);
    double uLow = 0, vLow = 0, uHigh = 0, vHigh = 0;
    limits.GetExtremities(uLow, vLow, uHigh, vHigh);
    // Keeps the surface's own u range and cuts only v, to at most [-3, 13], so that lines along
    // the axis have finite ends.
    op->SetLimits(hosted, KyrSurLimits(uLow, std::max(vLow, -3.0), uHigh, std::min(vHigh, 13.0)));
    if (row.other == Other::kParallelCylinder)
      op->SetLimits(other, KyrSurLimits(0, -3, 2 * kPi, 13));
    ASSERT_EQ(op->Run(), 0);
    EXPECT_EQ(op->GetNumberOfCurves(), row.curves);
    while (op->NextCurve()) {
      for (KyrSurface* s : {s1, s2}) {
        ASSERT_NE(op->GetPCurve(s), nullptr);
        // Compares pointers: a p-curve left on the host would fail here even if its points were
        // right.
        EXPECT_EQ(op->GetPCurve(s)->GetSurface(), s);
      }
      for (int k = 0; k <= 8; ++k) {
        // Nine samples from 0 to 1, both ends included, where a badly trimmed curve would show.
        const KyrMathPoint p = op->GetEdgeCurve()->EvalPoint(KyrCrvParam(k / 8.0));
        EXPECT_LE(Gap(hosted, p), 1e-9) << k;
        EXPECT_LE(Gap(other, p), 1e-9) << k;
      }
    }
    op->Remove();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrIntersectionOnHostTest,
    ::testing::ValuesIn({
        OnHostRow{"FilletAndAParallelCylinder", Hosted::kFillet, Other::kParallelCylinder, 2},
        OnHostRow{"FilletAndAPlaneAlongItsSpine", Hosted::kFillet, Other::kPlaneAlongTheAxis, 2},
        OnHostRow{"FilletAndAPlaneSquareToItsSpine", Hosted::kFillet, Other::kPlaneSquareToTheAxis,
                  1},
        OnHostRow{"FilletAndASlantedPlane", Hosted::kFillet, Other::kSlantedPlane, 1},
        OnHostRow{"DraftAndAPlaneThroughItsAxis", Hosted::kDraft, Other::kPlaneThroughTheAxis, 2},
        OnHostRow{"FilletAndAPlaneThroughItsSpine", Hosted::kFillet, Other::kPlaneThroughTheAxis,
                  2},
        OnHostRow{"DraftAndAPlaneSquareToItsAxis", Hosted::kDraft, Other::kPlaneSquareToTheAxis, 1},
    }),
    [](const ::testing::TestParamInfo<OnHostRow>& info) { return std::string(info.param.name); });

}  // namespace
