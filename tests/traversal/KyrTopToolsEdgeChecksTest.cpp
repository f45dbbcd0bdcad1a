// Degenerate edges and edge lengths on the unit cube: strict tolerance comparisons, the bodies
// showing each edge found, and the exact and rough lengths of a straight edge.

#include <gtest/gtest.h>

#include <cmath>

#include "KyrBody.h"
#include "KyrEdge.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestArcEdge.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrTopTools.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"

namespace {

using KyrTestModel::Itf;

class KyrTopToolsEdgeChecksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    ForgetOwedMembersMet();
    configuration_ = new KyrSoftwareConfiguration();
    brep_.MakeClosedCube();
  }
  void TearDown() override {
    EXPECT_TRUE(NoOwedMemberMet());
    configuration_->Release();
  }

  KyrSoftwareConfiguration* configuration_ = nullptr;
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
};

// Every cube edge has chord and length 1: found only under a tolerance strictly above 1.
TEST_F(KyrTopToolsEdgeChecksTest, FindDegenerateEdges_StrictAgainstTheTolerance) {
  const struct {
    double tolerance;
    int found;
  } rows[] = {{0.0, 0}, {0.5, 0}, {1.0, 0}, {1.5, 12}};
  for (const auto& row : rows) {
    KyrTopData data(configuration_);
    KyrListPtrKyrEdge edges;
    const bool any = KyrTopTools::FindDegenerateEdges(nullptr, &data, brep_.BodyItf(),
                                                      row.tolerance, edges, nullptr);
    EXPECT_EQ(edges.Size(), row.found) << row.tolerance;
    EXPECT_EQ(any, row.found > 0) << row.tolerance;
  }
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

TEST_F(KyrTopToolsEdgeChecksTest, FindDegenerateEdges_KeepsWhatTheListHeldAndNullTopology) {
  KyrTopData data(configuration_);
  KyrListPtrKyrEdge edges;
  edges.Append(static_cast<KyrEdge*>(
      Itf(brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0)))));
  EXPECT_TRUE(KyrTopTools::FindDegenerateEdges(nullptr, &data, brep_.BodyItf(), 0.0, edges,
                                               nullptr));
  EXPECT_EQ(edges.Size(), 1);
  EXPECT_FALSE(KyrTopTools::FindDegenerateEdges(nullptr, &data, nullptr, 1.0, edges, nullptr));
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
}

// A circle closed on one vertex has no chord but a length of 2 pi: not degenerate under 1.
TEST_F(KyrTopToolsEdgeChecksTest, FindDegenerateEdges_ClosedEdgeLongerThanTheTolerance) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  MakeArcWire(brep, factory, 1.0, 2.0 * M_PI);
  KyrTopData data(configuration_);
  KyrListPtrKyrEdge edges;
  EXPECT_FALSE(KyrTopTools::FindDegenerateEdges(nullptr, &data, brep.BodyItf(), 1.0, edges,
                                                nullptr));
  EXPECT_TRUE(KyrTopTools::FindDegenerateEdges(nullptr, &data, brep.BodyItf(), 7.0, edges,
                                               nullptr));
  EXPECT_EQ(edges.Size(), 1);
}

TEST_F(KyrTopToolsEdgeChecksTest, CalcLength_ExactAndRoughOnStraightAndCircularEdges) {
  auto* edge = static_cast<KyrEdge*>(Itf(brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0))));
  for (unsigned char exact : {1, 0}) {
    double length = -1;
    KyrTopTools::CalcLength(configuration_, edge, exact, length);
    EXPECT_NEAR(length, 1.0, 1e-12) << int(exact);
  }
  // A half circle of radius 2: exact half its perimeter, rough twice the chord from an end to
  // the middle point.
  auto* arc = static_cast<KyrEdge*>(Itf(MakeArcWire(brep_, factory_, 2.0)));
  const struct {
    unsigned char exact;
    double expected;
  } rows[] = {{1, 2.0 * M_PI}, {0, 2.0 * std::sqrt(8.0)}};
  for (const auto& row : rows) {
    double length = -1;
    KyrTopTools::CalcLength(configuration_, arc, row.exact, length);
    EXPECT_NEAR(length, row.expected, 1e-9) << int(row.exact);
  }
  double untouched = 7;
  KyrTopTools::CalcLength(configuration_, nullptr, 1, untouched);
  EXPECT_EQ(untouched, 7);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
}

}  // namespace
