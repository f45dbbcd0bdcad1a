// Body utilities at their borders: a body of two lumps, and factory scales on either side of the
// relative tolerance of their comparison.

#include <gtest/gtest.h>

#include "KyrBody.h"
#include "KyrGeoFactory.h"
#include "KyrGetDefaultTolerance.h"
#include "KyrMathPoint.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTolerance.h"
#include "KyrtfoBodyUtil.h"

namespace {

// Two boxes apart in one body are two lumps of dimension 3: volumic, closed, not mixed.
TEST(KyrtfoBodyUtilCases, TwoLumps_Volumic) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  brep.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 1, 1));
  brep.MakeClosedBox(KyrMathPoint(3, 0, 0), KyrMathPoint(4, 1, 1));
  KyrBody* body = brep.BodyItf();
  ASSERT_EQ(body->GetNbDomains(), 2);
  EXPECT_TRUE(KyrtfoBodyUtil::IsVolumic(body));
  EXPECT_FALSE(KyrtfoBodyUtil::IsMixedDimension(body));
  EXPECT_TRUE(KyrtfoBodyUtil::IsClosed(body));
  EXPECT_FALSE(KyrtfoBodyUtil::IsNonManifoldVolumic(body));
  EXPECT_TRUE(NoOwedMemberMet());
}

// Scales 1 and 1 + k ε, with e = (1 + k ε + 1) ε: within for k a little under 2, outside for k a
// little over.
TEST(KyrtfoBodyUtilCases, SameFactoryScale_AtTheToleranceOfTheComparison) {
  const double epsilon = KyrGetDefaultTolerance().GetEpsgForRelativeTest();
  auto factoryOfScale = [](double scale) {
    KyrTolerance tolerance;
    tolerance.SetResolution(scale * KyrTolerance::kDefaultResolution);
    return tolerance;
  };
  KyrGeoFactory unit(factoryOfScale(1.0));
  const struct {
    double k;
    bool same;
  } rows[] = {{0.0, true}, {1.9, true}, {-1.9, true}, {2.1, false}, {-2.1, false}};
  for (const auto& row : rows) {
    KyrGeoFactory other(factoryOfScale(1.0 + row.k * epsilon));
    EXPECT_EQ(KyrtfoBodyUtil::SameFactoryScale(&unit, &other), row.same) << row.k;
    EXPECT_EQ(KyrtfoBodyUtil::SameFactoryScale(&other, &unit), row.same) << row.k;
  }
}

}  // namespace
