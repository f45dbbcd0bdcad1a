// Two loops of one face that cross, intersected on their face's surface: the edges that cross get
// intersection vertices where they cross, both loops are marked cut; asked only whether they
// meet, the loops answer so and keep nothing of the work.

#include <gtest/gtest.h>

#include <vector>

#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestSessionConfiguration.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"

namespace {

using KyrTestModel::ChainOf;

// The 3D points of the intersection vertices inside `edge`.
std::vector<KyrMathPoint> CuttingsInside(KyrSubdBoundingEdge* edge) {
  std::vector<KyrMathPoint> points;
  KyrSubdArrayOccurenceP* contents = edge->GetLowerDimContents();
  for (int i = 0; contents && i < contents->GetCount(); ++i) {
    KyrSubdIntersectionVertex* iv = (*contents)[i]->CastToIntersectionVertex();
    if (!iv || !KyrSubdOccurence::IsLive(iv)) continue;
    KyrMathPoint point;
    if (iv->GetMathPoint(point) == nullptr) points.push_back(point);
  }
  return points;
}

int CuttingCount(KyrVqLoop* loop) {
  int count = 0;
  for (KyrSubdBoundingEdge* edge : ChainOf(loop))
    count += static_cast<int>(CuttingsInside(edge).size());
  return count;
}

class KyrEdges41LoopCrossingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetFactory(&factory_);
    ForgetOwedMembersMet();
    // The outer square [0, 2]^2 and a second loop [1, 3] x [0.5, 1.5] that crosses its side
    // u = 2 at v = 0.5 and v = 1.5.
    face_ = brep_.MakeFace({0, 0, 0}, {1, 0, 0}, {0, 1, 0},
                           {{{0, 0}, {2, 0}, {2, 2}, {0, 2}},
                            {{1, 0.5}, {1, 1.5}, {3, 1.5}, {3, 0.5}}});
    const std::vector<KyrVqLoop*> loops = KyrTestBrep::Loops(face_);
    ASSERT_EQ(loops.size(), 2u);
    outer_ = loops[0];
    inner_ = loops[1];
    outer_->Hermetise(nullptr);
    inner_->Hermetise(nullptr);
  }
  void TearDown() override { KyrSubdSettingsHooks::Reset(); }

  // The edge of `loop` whose model edge runs between the two positions.
  KyrSubdBoundingEdge* EdgeOf(KyrVqLoop* loop, const KyrMathPoint& a, const KyrMathPoint& b) {
    KyrVqEdge* model = brep_.Edge(a, b);
    for (KyrSubdBoundingEdge* edge : ChainOf(loop))
      if (edge->GetVqEdge() == model) return edge;
    return nullptr;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrVqFace* face_ = nullptr;
  KyrVqLoop* outer_ = nullptr;
  KyrVqLoop* inner_ = nullptr;
};

TEST_F(KyrEdges41LoopCrossingTest, CrossingLoops_GiveIntersectionVerticesWhereTheyCross) {
  KyrSubdBoundingEdge* side = EdgeOf(outer_, {2, 0, 0}, {2, 2, 0});
  KyrSubdBoundingEdge* top = EdgeOf(inner_, {1, 1.5, 0}, {3, 1.5, 0});
  KyrSubdBoundingEdge* bottom = EdgeOf(inner_, {3, 0.5, 0}, {1, 0.5, 0});
  ASSERT_NE(side, nullptr);
  ASSERT_NE(top, nullptr);
  ASSERT_NE(bottom, nullptr);
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    KyrTestModel::SessionConfiguration configured(parameters);
    parameters->_ContainerBody = brep_.Body();  // the new model vertices go there
    outer_->IntersectTopology(inner_, nullptr);
    EXPECT_TRUE(NoOwedMemberMet());

    const std::vector<KyrMathPoint> onSide = CuttingsInside(side);
    ASSERT_EQ(onSide.size(), 2u);
    // One cutting at each crossing (in the order of the edge's curve).
    const bool lowFirst = onSide[0].DistanceTo(KyrMathPoint(2, 0.5, 0)) < 1e-9;
    EXPECT_LT(onSide[lowFirst ? 0 : 1].DistanceTo(KyrMathPoint(2, 0.5, 0)), 1e-9);
    EXPECT_LT(onSide[lowFirst ? 1 : 0].DistanceTo(KyrMathPoint(2, 1.5, 0)), 1e-9);
    const std::vector<KyrMathPoint> onTop = CuttingsInside(top);
    const std::vector<KyrMathPoint> onBottom = CuttingsInside(bottom);
    ASSERT_EQ(onTop.size(), 1u);
    ASSERT_EQ(onBottom.size(), 1u);
    EXPECT_LT(onTop[0].DistanceTo(KyrMathPoint(2, 1.5, 0)), 1e-9);
    EXPECT_LT(onBottom[0].DistanceTo(KyrMathPoint(2, 0.5, 0)), 1e-9);
    EXPECT_EQ(CuttingCount(outer_), 2) << "the other sides of the square are not cut";
    EXPECT_EQ(CuttingCount(inner_), 2);
    EXPECT_TRUE(outer_->IsTouched());
    EXPECT_TRUE(inner_->IsTouched());
  });
}

TEST_F(KyrEdges41LoopCrossingTest, Detection_AnswersThatTheyMeetAndLeavesNothing) {
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    KyrTestModel::SessionConfiguration configured(parameters);
    parameters->_ContainerBody = brep_.Body();  // the new model vertices go there
    int found = -1;
    outer_->IntersectTopology(inner_, &found);
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(found, 1);
    EXPECT_EQ(CuttingCount(outer_), 0);
    EXPECT_EQ(CuttingCount(inner_), 0);
    EXPECT_FALSE(outer_->IsTouched());
    EXPECT_FALSE(inner_->IsTouched());
  });
}

}  // namespace
