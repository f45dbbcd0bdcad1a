// The self-intersection of a p-curve: a line never passes twice, a circle only over more than
// one turn (a whole turn closing on itself is no crossing); the count is read only after a run;
// a missing p-curve is refused.

#include <gtest/gtest.h>

#include <cmath>

#include "KyrAutoIntersectionPCrv.h"
#include "KyrCrvLimits.h"
#include "KyrCrvParam.h"
#include "KyrGeoFactory.h"
#include "KyrGeoOperatorsError.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrMathVector2D.h"
#include "KyrPCircle.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrSurParam.h"

namespace {

TEST(KyrAutoIntersectionPCrv, CountsTheStretchesRunTwice) {
  KyrGeoFactory factory;
  KyrPlane* plane = factory.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1));
  ASSERT_NE(plane, nullptr);
  KyrPLine* line = factory.CreatePLine(plane, KyrSurParam(0, 0), KyrSurParam(1, 1));
  KyrPCircle* circle =
      factory.CreatePCircle(plane, KyrSurParam(0, 0), KyrMathVector2D(1, 0), KyrMathVector2D(0, 2));
  ASSERT_NE(line, nullptr);
  ASSERT_NE(circle, nullptr);
  struct Case {
    const char* name;
    KyrPCurve* pcurve;
    double low, high;
    int expected;
  };
  const Case cases[] = {
      {"line", line, 0.0, 1.0, 0},
      {"long stretch of a line", line, -5.0, 7.0, 0},
      {"arc", circle, 0.5, 2.0, 0},
      {"whole turn", circle, 0.0, 2 * M_PI, 0},
      {"more than a turn", circle, 0.0, 2 * M_PI + 0.5, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KyrAutoIntersectionPCrv* self = KyrCreateAutoIntersectionPCrv(
        &factory, nullptr, c.pcurve, KyrCrvLimits(KyrCrvParam(c.low), KyrCrvParam(c.high)));
    EXPECT_THROW(self->GetNumberOfSelfIntersection(), KyrGeoOperatorsError);
    self->Run();
    EXPECT_EQ(self->GetNumberOfSelfIntersection(), c.expected);
    self->Remove();
  }
  EXPECT_THROW(KyrCreateAutoIntersectionPCrv(&factory, nullptr, nullptr, KyrCrvLimits()),
               KyrGeoOperatorsError);
  EXPECT_THROW(KyrCreateAutoIntersectionPCrv(nullptr, nullptr, line, KyrCrvLimits()),
               KyrGeoOperatorsError);
}

}  // namespace
