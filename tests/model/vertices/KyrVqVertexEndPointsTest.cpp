// The vertex at the ends of an edge of the closed cube: side 2 gives the point of the end where
// the vertex stands, setting the point the edge already holds changes nothing even when the edge
// is frozen; a new vertex holds no engine vertex and no sharpness record; the averaged barycentre
// of a macro point of two points is their midpoint.

#include <gtest/gtest.h>

#include "KyrCartesianPoint.h"
#include "KyrEdge.h"
#include "KyrGeoFactory.h"
#include "KyrMacroPoint.h"
#include "KyrMathPoint.h"
#include "KyrOrxObject.h"
#include "KyrOrxnull.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"
#include "KyrVq_FREEZE.h"
#include "KyrVq_MEMORY.h"

namespace {
using KyrTestModel::CodeOf;

class KyrVqVertexEndPointsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    ForgetOwedMembersMet();
    brep_.MakeClosedCube();
    edge_ = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
    edge_->GetVerticesImpl(&start_, &end_);
    edge_->GetVerticesPointsOnEdgeCurve(&startPoint_, &endPoint_);
    ASSERT_NE(start_, end_);
    ASSERT_NE(startPoint_, nullptr);
    ASSERT_NE(endPoint_, nullptr);
  }
  KyrEdge* EdgeItf() const { return static_cast<KyrEdge*>(edge_->GetInterface()); }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrVqEdge* edge_ = nullptr;
  KyrVqVertex* start_ = nullptr;
  KyrVqVertex* end_ = nullptr;
  KyrPointOnEdgeCurve* startPoint_ = nullptr;
  KyrPointOnEdgeCurve* endPoint_ = nullptr;
};

TEST_F(KyrVqVertexEndPointsTest, SideTwoOnAnOpenEdge_GivesThePointOfTheVertexEnd) {
  short side = 2;
  EXPECT_EQ(start_->GetGeometryOnEdge(EdgeItf(), side), startPoint_);
  side = 2;
  EXPECT_EQ(end_->GetGeometryOnEdge(EdgeItf(), side), endPoint_);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

// The held point again is no change, so the frozen edge does not refuse it; another point is a
// change, which the frozen edge refuses before it is made.
TEST_F(KyrVqVertexEndPointsTest, HeldPointOnAFrozenEdge_NothingHappens) {
  edge_->SetStateBits(KyrOrxObject::kFrozen2);
  short side = 1;
  EXPECT_EQ(CodeOf([&] { start_->SetGeometryOnEdge(EdgeItf(), side, startPoint_); }), 0);
  side = -1;
  EXPECT_EQ(CodeOf([&] { end_->SetGeometryOnEdge(EdgeItf(), side, endPoint_); }), 0);
  KyrPointOnEdgeCurve* start = nullptr;
  KyrPointOnEdgeCurve* end = nullptr;
  edge_->GetVerticesPointsOnEdgeCurve(&start, &end);
  EXPECT_EQ(start, startPoint_);
  EXPECT_EQ(end, endPoint_);

  side = 1;
  bool refused = false;
  try {
    start_->SetGeometryOnEdge(EdgeItf(), side, endPoint_);
  } catch (KyrOrxFrozenObjectError&) {
    refused = true;
  }
  EXPECT_TRUE(refused);
  edge_->GetVerticesPointsOnEdgeCurve(&start, nullptr);
  EXPECT_EQ(start, startPoint_);
  edge_->ClearStateBits(KyrOrxObject::kFrozen2);
}

TEST(KyrVqVertexNewTest, NewVertex_NoEngineVertexNoSharpnessRecord) {
  KyrGeoFactory factory;
  auto* vertex = static_cast<KyrVqVertex*>(KyrTestModel::Make(factory, &KyrVqVertex::CreationOrx));
  EXPECT_EQ(vertex->GetSubdVerticesCount(), 0);
  KyrSubdArrayOccurenceP occurrences;
  EXPECT_TRUE(vertex->GetOccurences(occurrences));
  EXPECT_EQ(occurrences.GetCount(), 0);
  EXPECT_EQ(vertex->HasSharpnessData(), nullptr);
}

// With the memory switch off, the barycentre is the vertex's centre (its macro point's point);
// with it on, the average of the macro point's points.
TEST(KyrVqVertexNewTest, BaryCenterOfTwoPoints_MidpointWhenTheSwitchAsksForTheAverage) {
  KyrGeoFactory factory;
  auto* vertex = static_cast<KyrVqVertex*>(KyrTestModel::Make(factory, &KyrVqVertex::CreationOrx));
  KyrMacroPoint* macro = factory.CreateMacroPoint();
  ASSERT_TRUE(macro->AddPoint(factory.CreateCartesianPoint(KyrMathPoint(1, 0, 2))));
  ASSERT_TRUE(macro->AddPoint(factory.CreateCartesianPoint(KyrMathPoint(3, 4, 2))));
  vertex->SetPoint(macro, 1);

  const bool before = KyrVq_MEMORY::_ReOrder()[3] != 0;
  KyrVq_MEMORY::SetReOrderForTest(3, false);
  KyrMathPoint center(-9, -9, -9);
  vertex->EstimateBaryCenter(center, nullptr);
  KyrMathPoint expected(-7, -7, -7);
  vertex->EstimateCenter(expected);
  EXPECT_EQ(center.DistanceTo(expected), 0.0);

  KyrVq_MEMORY::SetReOrderForTest(3, true);
  vertex->EstimateBaryCenter(center, nullptr);
  KyrVq_MEMORY::SetReOrderForTest(3, before);
  EXPECT_NEAR(center.GetX(), 2.0, 1e-12);
  EXPECT_NEAR(center.GetY(), 2.0, 1e-12);
  EXPECT_NEAR(center.GetZ(), 2.0, 1e-12);
}
}  // namespace
