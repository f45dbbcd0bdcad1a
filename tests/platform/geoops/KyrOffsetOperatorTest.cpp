// The offset operator: made on a surface, run, and read back as the exact offset over the limits
// asked; read before its run or made without a surface or a factory it raises the operators'
// errors, and an offset the geometry refuses comes out of its run as the geometry's input error.

#include <gtest/gtest.h>

#include <cmath>

#include "KyrAnalyticOffset.h"
#include "KyrCone.h"
#include "KyrGeoFactory.h"
#include "KyrGeoOperatorsError.h"
#include "KyrGeometricObjectsInputError.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrOffsetOperator.h"
#include "KyrSurLimits.h"
#include "KyrSurParam.h"

namespace {

// A cone of radius 3 and half angle 0.3 offset by -0.5 towards its axis reaches it at the height
// -(3 - 0.5 cos 0.3) / tan 0.3 = -8.15: over heights from -2 on the offset is made, every point
// the cone's moved by -0.5 along its normal; over the whole cone it is refused.
TEST(KyrOffsetOperatorTest, ConeTowardsItsAxis_MadeOverLimitsClearOfTheApexOnly) {
  KyrGeoFactory factory;
  KyrCone* cone = factory.CreateCone(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1), 3.0, 0.3);
  KyrOffsetOperator* op =
      KyrCreateOffsetOperator(&factory, nullptr, cone, -0.5, KyrSurLimits(0, -2, 6, 4));
  try {
    op->GetResult();
    ADD_FAILURE() << "read before its run";
  } catch (const KyrGeoOperatorsError& error) {
    EXPECT_EQ(error.GetNumber(), KyrGeoOperatorsError::kNotRun);
  }
  op->Run();
  auto* offset = dynamic_cast<KyrAnalyticOffset*>(op->GetResult());
  ASSERT_NE(offset, nullptr);
  EXPECT_EQ(offset->GetReferenceSurface(), cone);
  EXPECT_EQ(offset->GetFactory(), &factory);
  for (const KyrSurParam& uv : {KyrSurParam(0.5, -2.0), KyrSurParam(2.5, 0.0), KyrSurParam(5, 4)}) {
    KyrMathVector normal;
    ASSERT_TRUE(cone->EvalNormal(uv, normal));
    EXPECT_LT(offset->EvalPoint(uv).DistanceTo(cone->EvalPoint(uv) + normal * -0.5), 1e-9);
  }
  op->Remove();

  KyrOffsetOperator* whole = KyrCreateOffsetOperator(&factory, nullptr, cone, -0.5, KyrSurLimits());
  try {
    whole->Run();
    ADD_FAILURE() << "made past the apex";
  } catch (const KyrGeometricObjectsInputError& error) {
    EXPECT_EQ(error.GetNumber(), KyrGeometricObjectsInputError::kOffsetRefused);
  }
  whole->Remove();
}

TEST(KyrOffsetOperatorTest, NoSurfaceOrNoFactory_BadArgument) {
  KyrGeoFactory factory;
  KyrCone* cone = factory.CreateCone(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1), 3.0, 0.3);
  for (auto [f, s] : {std::pair<KyrGeoFactory*, KyrSurface*>(&factory, nullptr),
                      std::pair<KyrGeoFactory*, KyrSurface*>(nullptr, cone)}) {
    try {
      KyrCreateOffsetOperator(f, nullptr, s, 0.5, KyrSurLimits());
      ADD_FAILURE() << "made";
    } catch (const KyrGeoOperatorsError& error) {
      EXPECT_EQ(error.GetNumber(), KyrGeoOperatorsError::kBadArgument);
    }
  }
}

}  // namespace
