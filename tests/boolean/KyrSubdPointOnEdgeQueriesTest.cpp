// Queries on points of edges: the order of two points on a curve with confusion and the normal
// of a face at a point of one of its edges.

#include <gtest/gtest.h>

#include <cmath>

#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrLine.h"
#include "KyrMathVector.h"
#include "KyrOrxnull.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrShell.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTopologicalOperator.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"

namespace {

// Checks point, edge and face queries of the boolean and topological operators on small models
// whose answers can be worked out by hand. The fixture builds a closed cube for each of its tests,
// which look up an edge by its two end points, take the points on curve at its ends and hand them
// to the query. The tests outside the fixture build their own factory and model. Rejected
// arguments run through SubdCodeOf, so that the engine's error comes back as a code to compare
// with 0x2000d.
class PointOnEdgeQueriesTest : public ::testing::Test {
 protected:
  PointOnEdgeQueriesTest() { brep_.MakeClosedCube(); }
  KyrEdge* EdgeItf(const KyrMathPoint& a, const KyrMathPoint& b) {
    return dynamic_cast<KyrEdge*>(KyrTestModel::Itf(brep_.Edge(a, b)));
  }

  KyrGeoFactory factory_;
  // Must stay declared after factory_: members are built in declaration order, and this one is
  // constructed from the factory.
  KyrTestBrep brep_{factory_};
};

TEST_F(PointOnEdgeQueriesTest, IsPOECBeforeOrConfused_OrderThenConfusion) {
  KyrEdge* edge = EdgeItf({0, 0, 0}, {1, 0, 0});
  KyrPointOnEdgeCurve *start = nullptr, *end = nullptr;
  edge->GetVerticesPointsOnEdgeCurve(&start, &end);
  ASSERT_NE(start, nullptr);
  ASSERT_NE(end, nullptr);
  KyrCurve* curve = edge->GetCurve();
  EXPECT_TRUE(KyrSubdBooleanOperators::IsPOECBeforeOrConfused(1e-3, curve, start, end, -1));
  EXPECT_FALSE(KyrSubdBooleanOperators::IsPOECBeforeOrConfused(1e-3, curve, end, start, -1));
  // A point does not come before itself, so the true answer here rests on confusion alone.
  EXPECT_TRUE(KyrSubdBooleanOperators::IsPOECBeforeOrConfused(1e-3, curve, start, start, 0));
  // Points one unit apart are one place only with a tolerance above that unit.
  EXPECT_TRUE(KyrSubdBooleanOperators::IsPOECBeforeOrConfused(2.0, curve, end, start, -1));
  // Same reversed pair and same 2.0 as above, but 0.5 instead of -1 as last argument turns the
  // answer to false.
  EXPECT_FALSE(KyrSubdBooleanOperators::IsPOECBeforeOrConfused(2.0, curve, end, start, 0.5));
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] {
              KyrSubdBooleanOperators::IsPOECBeforeOrConfused(1e-3, nullptr, start, end, -1);
            }),
            0x2000du);
}

TEST_F(PointOnEdgeQueriesTest, GetNormalToFaceOnPOEC_FoundOnlyOnTheFacesOfTheEdge) {
  auto* bottom = dynamic_cast<KyrFace*>(KyrTestModel::Itf(brep_.Faces()[0]));  // z = 0
  KyrEdge* onBottom = EdgeItf({0, 0, 0}, {1, 0, 0});
  KyrEdge* onTop = EdgeItf({0, 0, 1}, {1, 0, 1});
  KyrPointOnEdgeCurve *start = nullptr, *end = nullptr;
  onBottom->GetVerticesPointsOnEdgeCurve(&start, &end);
  KyrMathVector normal;
  // -1 is neither of the expected answers, so the check fails if the call leaves the flag
  // unwritten.
  int found = -1;
  KyrSubdBooleanOperators::GetNormalToFaceOnPOEC(start, onBottom, bottom, normal, found);
  EXPECT_EQ(found, 1);
  // The absolute value accepts a normal along +z or -z; only its direction line is fixed by the
  // plane z = 0.
  EXPECT_NEAR(std::fabs(normal.GetZ()), 1.0, 1e-12);
  EXPECT_NEAR(normal.GetX(), 0.0, 1e-12);
  // Both pointers now hold the points of the top edge, so point and edge agree and only the face
  // does not belong to them.
  onTop->GetVerticesPointsOnEdgeCurve(&start, &end);
  found = -1;
  KyrSubdBooleanOperators::GetNormalToFaceOnPOEC(start, onTop, bottom, normal, found);
  EXPECT_EQ(found, 0);
  // The counter is compared with its value just before the call, so earlier reports do not matter:
  // a null point adds exactly one.
  const long reports = KyrOrxnullHooks::Count();
  KyrSubdBooleanOperators::GetNormalToFaceOnPOEC(nullptr, onTop, bottom, normal, found);
  EXPECT_EQ(found, 0);
  EXPECT_EQ(KyrOrxnullHooks::Count(), reports + 1);
}

}  // namespace

namespace {

TEST(PointCurveDistanceTest, DistanceAndNearestParameterOnALine) {
  KyrGeoFactory factory;
  KyrLine* line = factory.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(10, 0, 0));
  ASSERT_NE(line, nullptr);
  KyrCrvParam param;
  // The point (3, 4, 0) projects to (3, 0, 0): the distance is 4 and the parameter 3 / 10 = 0.3, a
  // fraction of the length.
  const double d = KyrSubdBooleanOperators::GetPointCurveDistance(
      &factory, nullptr, KyrMathPoint(3, 4, 0), line, param);
  EXPECT_NEAR(d, 4.0, 1e-9);
  EXPECT_NEAR(param.GetParam(), 0.3, 1e-9);
}

}  // namespace

namespace {

TEST(IsCuttingTest, MissingShellOrCell_InternalError) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  KyrVqShell* shell = brep.MakeOpenShell();
  auto* shellItf = dynamic_cast<KyrShell*>(KyrTestModel::Itf(shell));
  ASSERT_NE(shellItf, nullptr);
  // The shell is given and the cell is null; the second call below swaps the two.
  EXPECT_EQ(KyrTestModel::SubdCodeOf(
                [&] { KyrTopologicalOperator::IsCutting(nullptr, shellItf, nullptr); }),
            0x2000du);
  auto* face = dynamic_cast<KyrCell*>(KyrTestModel::Itf(brep.Faces()[0]));
  EXPECT_EQ(
      KyrTestModel::SubdCodeOf([&] { KyrTopologicalOperator::IsCutting(nullptr, nullptr, face); }),
      0x2000du);
}

}  // namespace

namespace {

// On a loop of the cube, exactly one of the two ends of each engine edge comes before the other
// along its support.
TEST(IsVertexBeforeOtherEndTest, EndsOfTheEdgesOfALoop) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  brep.MakeClosedCube();
  KyrVqLoop* loop = KyrTestBrep::Loops(brep.Faces()[0]).front();
  KyrSubdBoundingEdge* first = loop->GetFirstEdge();
  KyrSubdBoundingEdge* edge = first;
  int count = 0;
  // The walk ends on returning to the first edge, so the test comes after the step. The limit of
  // 10 stops a ring that never closes.
  do {
    ASSERT_NE(edge, nullptr);
    const int start = KyrSubdBooleanOperators::IsVertexBeforeOtherEnd(1e-3, edge->GetStart());
    const int end = KyrSubdBooleanOperators::IsVertexBeforeOtherEnd(1e-3, edge->GetEnd());
    // The sum holds whichever way the edge runs along its support: one end answers 1, the other 0.
    EXPECT_EQ(start + end, 1);
    ++count;
    edge = edge->GetNextInEdgeDomainBis();
  } while (edge != first && count < 10);
  EXPECT_EQ(count, 4);
  // A tolerance of 2.0 exceeds the unit length of the edge, so its two ends are confused and have
  // no order.
  EXPECT_EQ(KyrTestModel::SubdCodeOf(
                [&] { KyrSubdBooleanOperators::IsVertexBeforeOtherEnd(2.0, first->GetStart()); }),
            0x2000du);
  EXPECT_EQ(KyrTestModel::SubdCodeOf(
                [&] { KyrSubdBooleanOperators::IsVertexBeforeOtherEnd(1e-3, nullptr); }),
            0x2000du);
}

}  // namespace
