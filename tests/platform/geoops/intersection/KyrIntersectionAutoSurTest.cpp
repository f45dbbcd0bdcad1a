// The self-intersection of a surface: a plane meets itself nowhere, within its own limits or
// given ones; the counts are read only after a run; a missing surface is refused.

#include <gtest/gtest.h>

#include "KyrGeoFactory.h"
#include "KyrGeoOperatorsError.h"
#include "KyrIntersectionAutoSurImp.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrPlane.h"
#include "KyrSurLimits.h"

namespace {

TEST(KyrIntersectionAutoSur, PlaneMeetsItselfNowhere) {
  KyrGeoFactory factory;
  KyrPlane* plane = factory.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1));
  ASSERT_NE(plane, nullptr);
  KyrIntersectionAutoSurImp* self = KyrCreateIntersectionAutoSur(&factory, nullptr, plane);
  EXPECT_THROW(self->GetNumberOfPoints(), KyrGeoOperatorsError);
  for (const bool limited : {false, true}) {
    SCOPED_TRACE(limited ? "Limited" : "OwnLimits");
    if (limited) self->SetLimits(KyrSurLimits(0, 0, 2, 2));
    self->Run();
    EXPECT_EQ(self->GetNumberOfPoints(), 0);
    EXPECT_EQ(self->GetNumberOfCurves(), 0);
    EXPECT_EQ(self->GetNumberOfSurfaces(), 0);
  }
  self->Remove();
  EXPECT_THROW(KyrCreateIntersectionAutoSur(&factory, nullptr, nullptr), KyrGeoOperatorsError);
}

}  // namespace
