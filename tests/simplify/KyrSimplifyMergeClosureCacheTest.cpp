// The closure cache: answers computed once and kept on the geometry until Clear.

#include <gtest/gtest.h>

#include "KyrCircle.h"
#include "KyrCylinder.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrLine.h"
#include "KyrMathAxis.h"
#include "KyrMathDirection.h"
#include "KyrOrxRawAttribute.h"
#include "KyrOrxnull.h"
#include "KyrPlane.h"
#include "KyrRawColl.h"
#include "KyrSimplifyClosureCache.h"
#include "KyrTestBumpedSegment.h"

namespace {

class KyrSimplifyMergeClosureCacheTest : public ::testing::Test {
 protected:
  KyrGeoFactory factory_;
  KyrSimplifyClosureCache cache_;
};

TEST_F(KyrSimplifyMergeClosureCacheTest, PlaneAndLine_NeverClosedAndNeverMarked) {
  KyrPlane* plane =
      factory_.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0));
  KyrLine* line = factory_.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  KyrEdgeCurve* curve = factory_.CreateEdgeCurve(line);
  EXPECT_FALSE(cache_.IsClosedInU(plane));
  EXPECT_FALSE(cache_.IsClosedInV(plane));
  EXPECT_FALSE(cache_.IsCurveClosed(line));
  EXPECT_FALSE(cache_.IsCurveClosed(curve));
  EXPECT_EQ(cache_.surfacesMarkedInU, nullptr);
  EXPECT_EQ(cache_.surfacesMarkedInV, nullptr);
  EXPECT_EQ(cache_.curvesMarked, nullptr);
  EXPECT_EQ(cache_.uKey, 0);
  EXPECT_EQ(cache_.curveKey, 0);
}

TEST_F(KyrSimplifyMergeClosureCacheTest, Circle_ClosedCachedUntilClearThenAskedAgain) {
  KyrCircle* circle =
      factory_.CreateCircle(KyrMathPoint(0, 0, 0), KyrMathDirection(KyrMathVector(0, 0, 1)), 2.0);
  ASSERT_NE(circle, nullptr);
  EXPECT_TRUE(cache_.IsCurveClosed(circle));
  ASSERT_NE(cache_.curvesMarked, nullptr);
  EXPECT_EQ(cache_.curvesMarked->Size(), 1);
  const int key = cache_.curveKey;
  ASSERT_NE(key, 0);
  const unsigned char* mark = KyrOrxGetRawAttribute(circle, key);
  ASSERT_NE(mark, nullptr);
  EXPECT_EQ(mark[0], 1);

  // The answer standing on the curve is the one given, and the curve is listed once.
  KyrOrxPutRawAttribute(circle, key, cache_.falseValue, 8);
  EXPECT_FALSE(cache_.IsCurveClosed(circle));
  EXPECT_EQ(cache_.curvesMarked->Size(), 1);

  cache_.Clear();
  EXPECT_EQ(KyrOrxGetRawAttribute(circle, key), nullptr);
  EXPECT_EQ(cache_.curvesMarked, nullptr);
  EXPECT_EQ(cache_.curveKey, 0);
  EXPECT_TRUE(cache_.IsCurveClosed(circle));
  EXPECT_NE(cache_.curveKey, key);
}

TEST_F(KyrSimplifyMergeClosureCacheTest, SetClosed_MarksTheSurfaceOnceWithTheTrueValue) {
  KyrPlane* plane =
      factory_.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0));
  cache_.SetClosedInV(plane);
  cache_.SetClosedInV(plane);
  ASSERT_NE(cache_.surfacesMarkedInV, nullptr);
  EXPECT_EQ(cache_.surfacesMarkedInV->Size(), 1);
  const unsigned char* mark = KyrOrxGetRawAttribute(plane, cache_.vKey);
  ASSERT_NE(mark, nullptr);
  EXPECT_EQ(mark[0], 1);
  EXPECT_EQ(cache_.surfacesMarkedInU, nullptr);
}

TEST_F(KyrSimplifyMergeClosureCacheTest, SurfaceClosedByItself_AnsweredWithoutAMark) {
  KyrMathAxis axis;
  axis.Set(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
           KyrMathVector(0, 0, 1));
  KyrSurface* cylinder = factory_.CreateCylinder(axis, 0.5);
  ASSERT_NE(cylinder, nullptr);
  ASSERT_TRUE(cylinder->IsClosedU());
  EXPECT_TRUE(cache_.IsClosedInU(cylinder));
  EXPECT_EQ(cache_.surfacesMarkedInU, nullptr);
  EXPECT_EQ(cache_.uKey, 0);
  // Along its axis the cylinder does not close by itself: that answer is computed and marked.
  EXPECT_FALSE(cache_.IsClosedInV(cylinder));
  ASSERT_NE(cache_.surfacesMarkedInV, nullptr);
  EXPECT_EQ(cache_.surfacesMarkedInV->Size(), 1);
  const unsigned char* mark = KyrOrxGetRawAttribute(cylinder, cache_.vKey);
  ASSERT_NE(mark, nullptr);
  EXPECT_EQ(mark[0], 0);
}

TEST_F(KyrSimplifyMergeClosureCacheTest, NullGeometry_NullReportAndFalse) {
  const long before = KyrOrxnullHooks::Count();
  EXPECT_FALSE(cache_.IsClosedInU(nullptr));
  EXPECT_FALSE(cache_.IsClosedInV(nullptr));
  EXPECT_FALSE(cache_.IsCurveClosed(nullptr));
  cache_.SetClosedInU(nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count() - before, 4);
}

// A curve is closed when its two ends lie closer than the resolution: ends exactly one
// resolution apart make an open curve (the test is strict), ends closer a closed one. A curve
// of a kind of its own (no line) from the origin along x, not bumped, puts its ends at exactly
// the distance asked.
TEST_F(KyrSimplifyMergeClosureCacheTest, EndsAtTheResolution_OpenJustBelowClosed) {
  const double resolution = factory_.GetResolution();
  struct Row {
    const char* name;
    double gap;
    bool closed;
  };
  for (const Row& row :
       {Row{"AtTheResolution", resolution, false}, Row{"BelowIt", resolution / 2, true},
        Row{"AboveIt", resolution * 2, false}}) {
    SCOPED_TRACE(row.name);
    KyrSimplifyClosureCache cache;
    auto* segment = new KyrTestBumpedSegment(
        &factory_, KyrMathPoint(0, 0, 0), KyrMathPoint(row.gap, 0, 0), KyrMathVector(0, 1, 0), 0);
    EXPECT_EQ(cache.IsCurveClosed(segment), row.closed);
  }
}

}  // namespace
