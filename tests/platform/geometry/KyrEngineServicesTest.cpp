// The platform services that the engine calls around its geometry: the lock of a surface held
// by its users, the interruption check of long runs, and the fat-edge test of a configuration.

#include <gtest/gtest.h>

#include "KyrExtGeoOperator.h"
#include "KyrFatEdgeFixed.h"
#include "KyrGeoFactory.h"
#include "KyrGeoTestSupport.h"
#include "KyrLockSurface.h"
#include "KyrMathDirection.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPlane.h"
#include "KyrSoftwareConfiguration.h"

namespace {

TEST(KyrLockSurfaceTest, LocksNest_AndAnUnlockTooManyIsAReportedNoOp) {
  KyrGeoFactory factory;
  KyrPlane* plane = factory.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1));
  NullReportCounter reports;
  int owner = 0;
  KyrLockSurface(plane, &owner);
  KyrLockSurface(plane);
  EXPECT_EQ(plane->GetLockCount(), 2);
  KyrUnlockSurface(plane, &owner);
  KyrUnlockSurface(plane);
  EXPECT_EQ(plane->GetLockCount(), 0);
  EXPECT_EQ(reports.Count(), 0);
  KyrUnlockSurface(plane);
  EXPECT_EQ(plane->GetLockCount(), 0);
  KyrLockSurface(nullptr);
  KyrUnlockSurface(nullptr);
  EXPECT_EQ(reports.Count(), 3);
}

TEST(KyrEngineServicesTest, InterruptionCheck_NeverInterrupts) {
  EXPECT_FALSE(KyrExtGeoOperator::S_MustInterruptExecution());
  EXPECT_FALSE(KyrExtGeoOperator::S_MustInterruptExecution(90, 100));
}

TEST(KyrEngineServicesTest, FatEdgeFixed_FollowsTheLevelOfTheConfiguration) {
  auto* newest = new KyrSoftwareConfiguration();
  auto* older = new KyrSoftwareConfiguration(KyrOrxVersionLevel_Compatible_FatEdge - 1);
  EXPECT_TRUE(KyrFatEdgeFixed(newest, 1));
  EXPECT_FALSE(KyrFatEdgeFixed(older, 1));
  older->SetOrxLevel("Orx_Versionning_Compatible_FatEdge", KyrOrxVersionLevel_Compatible_FatEdge);
  EXPECT_TRUE(KyrFatEdgeFixed(older, 1));
  EXPECT_FALSE(KyrFatEdgeFixed(nullptr, 1));
  newest->Release();
  older->Release();
}

}  // namespace
