// The equivalence classes of tolerant simplification: regions and tolerances of supports, and
// the relations between ordered pairs of supports, forgotten when a region grows.

#include <gtest/gtest.h>

#include "KyrGeoFactory.h"
#include "KyrOrxnull.h"
#include "KyrMathPoint.h"
#include "KyrMathTransformation2D.h"
#include "KyrMathVector.h"
#include "KyrPlane.h"
#include "KyrSimplifyEquivalenceClasses.h"
#include "KyrSurLimits.h"
#include "KyrSimplifyMergeTestFixture.h"
#include "KyrTestBrep.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"

namespace {

class KyrSimplifyEquivalenceClassesTest : public ::testing::Test {
 protected:
  KyrGeoFactory factory_;
  KyrPlane* x_ = factory_.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                      KyrMathVector(0, 1, 0));
  KyrPlane* y_ = factory_.CreatePlane(KyrMathPoint(0, 0, 1), KyrMathVector(1, 0, 0),
                                      KyrMathVector(0, 1, 0));
  KyrSimplifyEquivalenceClasses classes_{&factory_, nullptr, 2.0};
};

TEST_F(KyrSimplifyEquivalenceClassesTest, TolerancesOfTheRun) {
  const double resolution = factory_.GetTolerance().GetResolution();
  EXPECT_DOUBLE_EQ(classes_.GetLengthTolerance(), 2.0 * resolution);
  EXPECT_DOUBLE_EQ(classes_.GetTotalTolerance(), 100.0 * resolution);
}

// A second box inside the region keeps the relations of the support, one reaching outside
// forgets them; the relation another support holds about it stays. The tolerance is that of the
// last registration.
TEST_F(KyrSimplifyEquivalenceClassesTest, GrowingRegionForgetsTheSupportsRelations) {
  classes_.RegisterSupport(x_, KyrSurLimits(0, 0, 2, 2), 0.5);
  const KyrMathTransformation2D shift(1, 0, 0, 1, 3, 4);
  classes_.SetRelation(x_, y_, 1, 0.25, &shift);
  classes_.SetRelation(y_, x_, 0, 0.75, nullptr);
  unsigned char accepted = 9;
  double deviation = -1;
  int has = -1;
  KyrMathTransformation2D read;

  classes_.RegisterSupport(x_, KyrSurLimits(0.5, 0.5, 1, 1), 0.125);
  EXPECT_DOUBLE_EQ(classes_.GetSupportTolerance(x_), 0.125);
  ASSERT_TRUE(classes_.GetRelation(x_, y_, accepted, deviation, &read, has));
  EXPECT_EQ(accepted, 1);
  EXPECT_DOUBLE_EQ(deviation, 0.25);
  EXPECT_EQ(has, 1);
  EXPECT_EQ(read, shift);

  classes_.RegisterSupport(x_, KyrSurLimits(1, 1, 3, 3), 0.0625);
  EXPECT_FALSE(classes_.GetRelation(x_, y_, accepted, deviation, &read, has));
  EXPECT_EQ(*classes_.GetRegion(x_), KyrSurLimits(0, 0, 3, 3));
  EXPECT_DOUBLE_EQ(classes_.GetSupportTolerance(x_), 0.0625);
  EXPECT_EQ(classes_.GetRegion(y_), nullptr);
}

// A relation recorded without a map answers has-transformation 0 and leaves the caller's map; a
// second record replaces flag, deviation and map.
TEST_F(KyrSimplifyEquivalenceClassesTest, RecordingAgainReplacesTheRelation) {
  const KyrMathTransformation2D shift(1, 0, 0, 1, 3, 4);
  classes_.SetRelation(x_, y_, 1, 0.25, &shift);
  classes_.SetRelation(x_, y_, 0, 0.5, nullptr);
  unsigned char accepted = 9;
  double deviation = -1;
  int has = -1;
  KyrMathTransformation2D read(2, 0, 0, 2, 0, 0);
  const KyrMathTransformation2D before = read;
  ASSERT_TRUE(classes_.GetRelation(x_, y_, accepted, deviation, &read, has));
  EXPECT_EQ(accepted, 0);
  EXPECT_DOUBLE_EQ(deviation, 0.5);
  EXPECT_EQ(has, 0);
  EXPECT_EQ(read, before);
  EXPECT_FALSE(classes_.GetRelation(y_, x_, accepted, deviation, &read, has));
  // Forgetting y's relations leaves the one x holds about y.
  classes_.RemoveRelations(y_);
  EXPECT_TRUE(classes_.GetRelation(x_, y_, accepted, deviation, nullptr, has));
  classes_.RemoveRelations(x_);
  EXPECT_FALSE(classes_.GetRelation(x_, y_, accepted, deviation, nullptr, has));
}

// Registration by face reads faces only: an edge or a vertex registers nothing and is no null
// report.
TEST_F(KyrSimplifyEquivalenceClassesTest, RegisterFace_CellThatIsNoFaceIgnored) {
  KyrTestBrep brep(factory_);
  KyrVqEdge* edge = brep.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  KyrVqVertex* vertex = brep.Vertex(KyrMathPoint(3, 0, 0));
  const long before = KyrOrxnullHooks::Count();
  classes_.RegisterFace(KyrSimplifyMergeTesting::Itf(edge));
  classes_.RegisterFace(KyrSimplifyMergeTesting::Itf(vertex));
  EXPECT_EQ(KyrOrxnullHooks::Count() - before, 0);
  EXPECT_EQ(classes_.GetRegion(x_), nullptr);
  EXPECT_EQ(classes_.GetRegion(y_), nullptr);
}

}  // namespace
