#include <gtest/gtest.h>

#include <array>

#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSurLimits.h"
#include "KyrSurParam.h"
#include "KyrTestBrep.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"

namespace {

// The cube's edge from (0,0,0) to (1,0,0) bounds the faces z = 0 and y = 0, not the face z = 1.
class KyrVqEdgeOnFaceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    KyrNotYetBuiltHooks::Reset();
    faces_ = brep_.MakeUnitCube();
    edge_ = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  }
  KyrFace* Itf(int index) const { return static_cast<KyrFace*>(faces_[index]->GetInterface()); }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  std::array<KyrVqFace*, 6> faces_{};
  KyrVqEdge* edge_ = nullptr;
};

}  // namespace

TEST_F(KyrVqEdgeOnFaceTest, Occurrence_IsTheEdgesOnEachFaceItBoundsAndNoneElsewhere) {
  for (int index : {0, 2}) {
    KyrSubdBoundingEdge* occurrence = edge_->GetSubdEdge(Itf(index), 2);
    ASSERT_NE(occurrence, nullptr) << "face " << index;
    EXPECT_EQ(occurrence->GetClass(), edge_);
  }
  EXPECT_NE(edge_->GetSubdEdge(Itf(0), 2), edge_->GetSubdEdge(Itf(2), 2));
  EXPECT_EQ(edge_->GetSubdEdge(Itf(1), 2), nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  EXPECT_EQ(edge_->GetSubdEdge(nullptr, 2), nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  EXPECT_EQ(KyrNotYetBuiltHooks::Count(), 0);
}

// The 2D box of the edge on a face is the box of its p-curve: a side of the face's unit square.
TEST_F(KyrVqEdgeOnFaceTest, Box2D_IsASideOfTheSquareOnTheFaceAndNullOffIt) {
  for (int index : {0, 2}) {
    const KyrSurLimits* limits = edge_->Get2DBoundingBox(Itf(index));
    ASSERT_NE(limits, nullptr) << "face " << index;
    const KyrSurParam low = limits->GetLow();
    const KyrSurParam high = limits->GetHigh();
    const double du = high.GetU() - low.GetU();
    const double dv = high.GetV() - low.GetV();
    EXPECT_NEAR(du + dv, 1.0, 1e-9) << "one direction spans the side, the other is flat";
    EXPECT_NEAR(du * dv, 0.0, 1e-9);
    EXPECT_GE(low.GetU(), -1e-9);
    EXPECT_GE(low.GetV(), -1e-9);
    EXPECT_LE(high.GetU(), 1.0 + 1e-9);
    EXPECT_LE(high.GetV(), 1.0 + 1e-9);
    EXPECT_EQ(edge_->Get2DBoundingBox(Itf(index)), limits) << "the box is kept";
  }
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  EXPECT_EQ(edge_->Get2DBoundingBox(Itf(1)), nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  EXPECT_EQ(KyrNotYetBuiltHooks::Count(), 0);
}

// Setting the side of the edge on a face is found again by that side; off the face it is a null
// report and changes nothing.
TEST_F(KyrVqEdgeOnFaceTest, SetSide_IsFoundAgainBySideAndOffTheFaceIsANullReport) {
  KyrSubdBoundingEdge* occurrence = edge_->GetSubdEdge(Itf(0), 2);
  ASSERT_NE(occurrence, nullptr);
  const short side = occurrence->GetSubdSide(nullptr, 0);
  ASSERT_TRUE(side == 1 || side == -1) << side;
  edge_->SetSideOnFace(Itf(0), side);
  EXPECT_EQ(occurrence->GetSubdSide(nullptr, 0), side);
  EXPECT_EQ(edge_->GetSubdEdge(Itf(0), side), occurrence);
  EXPECT_EQ(edge_->GetSubdEdge(Itf(0), static_cast<short>(-side)), occurrence)
      << "the one occurrence on another side is the answer";
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  edge_->SetSideOnFace(Itf(1), side);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  EXPECT_EQ(KyrNotYetBuiltHooks::Count(), 0);
}

// Around the closed square loop of a face, four steps forwards come back to the edge, each step
// backwards undoes one forwards, and every edge met bounds the face.
TEST_F(KyrVqEdgeOnFaceTest, NextAndPreviousInLoop_WalkTheSquareBothWays) {
  for (int index : {0, 2}) {
    KyrEdge* start = static_cast<KyrEdge*>(edge_->GetInterface());
    KyrEdge* current = start;
    short side = edge_->GetSubdEdge(Itf(index), 2)->GetSubdSide(nullptr, 0);
    for (int step = 0; step < 4; ++step) {
      KyrVqEdge* vq = KyrOrxTopologyImpl::GetImplementVqEdge(current);
      ASSERT_NE(vq, nullptr);
      KyrEdge* next = nullptr;
      short nextSide = 9;
      vq->GetNextInLoop(side, Itf(index), next, &nextSide);
      ASSERT_NE(next, nullptr) << "face " << index << " step " << step;
      EXPECT_NE(next, current);
      EXPECT_TRUE(nextSide == 1 || nextSide == -1) << nextSide;
      KyrVqEdge* nextVq = KyrOrxTopologyImpl::GetImplementVqEdge(next);
      ASSERT_NE(nextVq->GetSubdEdge(Itf(index), nextSide), nullptr);
      KyrEdge* back = nullptr;
      short backSide = 9;
      nextVq->GetPreviousInLoop(nextSide, Itf(index), back, &backSide);
      EXPECT_EQ(back, current);
      EXPECT_EQ(backSide, side);
      current = next;
      side = nextSide;
    }
    EXPECT_EQ(current, start) << "face " << index;
  }
  KyrEdge* untouched = static_cast<KyrEdge*>(edge_->GetInterface());
  edge_->GetNextInLoop(1, Itf(1), untouched);
  EXPECT_EQ(untouched, edge_->GetInterface()) << "off the face the output is left as it was";
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  EXPECT_EQ(KyrNotYetBuiltHooks::Count(), 0);
}
