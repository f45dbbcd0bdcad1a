// The query manager: shared objects are walked once, limits are recorded each time they are given.

#include <gtest/gtest.h>

#include "KyrGeoFactory.h"
#include "KyrGeoTestSupport.h"
#include "KyrIOrxObject.h"
#include "KyrOrxObject.h"
#include "KyrOrxQueryManager.h"
#include "KyrPlane.h"

namespace {
// Two distinct public objects are enough: the manager only compares addresses.
struct TwoObjects {
  KyrGeoFactory factory;
  KyrIOrxUnknown* first;
  KyrIOrxUnknown* second;
  TwoObjects() {
    first = factory.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                KyrMathVector(0, 1, 0))->GetInterface();
    second = factory.CreatePlane(KyrMathPoint(0, 0, 1), KyrMathVector(1, 0, 0),
                                 KyrMathVector(0, 1, 0))->GetInterface();
  }
};
}  // namespace

TEST(KyrOrxQueryManagerTest, Propagation_AdmitsEachObjectOnce) {
  TwoObjects o;
  KyrOrxQueryManager q(KyrOrxQueryManager::kUsefulDependencies);
  EXPECT_TRUE(q.AcceptPropagation(nullptr, o.first));
  EXPECT_TRUE(q.AcceptPropagation(o.first, o.second));
  EXPECT_FALSE(q.AcceptPropagation(o.second, o.first));
  EXPECT_FALSE(q.AcceptPropagation(o.first, nullptr));
  ASSERT_EQ(q.GetReached().size(), 2u);
  EXPECT_EQ(q.GetReached()[0], o.first);
  EXPECT_EQ(q.GetReached()[1], o.second);
}

TEST(KyrOrxQueryManagerTest, Limits_RecordedEachTimeAndObjectReachedOnce) {
  TwoObjects o;
  KyrOrxQueryManager q(KyrOrxQueryManager::kUsefulLimits);
  EXPECT_EQ(q.GetRequestKind(), 1);
  EXPECT_TRUE(q.AcceptLimits(o.first, KyrSurLimits(0, 0, 1, 1)));
  EXPECT_TRUE(q.AcceptLimits(o.first, KyrSurLimits(0, 0, 2, 2)));
  EXPECT_FALSE(q.AcceptLimits(nullptr, KyrSurLimits(0, 0, 1, 1)));
  EXPECT_EQ(q.GetLimits().size(), 2u);
  EXPECT_EQ(q.GetReached().size(), 1u);
  EXPECT_FALSE(q.AcceptPropagation(nullptr, o.first));
}
