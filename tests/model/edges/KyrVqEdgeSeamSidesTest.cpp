// The seam of a face (an edge the face uses once each way) seen through its uses: the fast
// boundary test answers side 2 unless asked to stop at the first use, side 2 finds the p-curve of
// the use met first from the last occurrence back, and side 0 gives both uses the p-curve and the
// edge its new end points. An edge in a loop that is not closed has no next edge in it.

#include <gtest/gtest.h>

#include "KyrCurve.h"
#include "KyrEdgeCurve.h"
#include "KyrCell.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrLoop.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdEdge.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"

namespace {
class KyrVqEdgeSeamSidesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    ForgetOwedMembersMet();
    face_ = brep_.MakeSeamFace();
    seam_ = brep_.SeamEdge();
    itf_ = static_cast<KyrFace*>(face_->GetInterface());
    first_ = KyrTestBrep::PLineOf(seam_, face_);
    const KyrMathPoint from = seam_->GetStartPointOnEdgeCurve()->GetMathPoint();
    const KyrMathPoint to = seam_->GetEndPointOnEdgeCurve()->GetMathPoint();
    for (KyrPLine*& line : more_) {
      line = factory_.CreatePLine(KyrTestBrep::PlaneOf(face_),
                                  KyrSurParam(from.GetX(), from.GetY()),
                                  KyrSurParam(to.GetX(), to.GetY()));
      ASSERT_TRUE(seam_->GetCurve()->AddCurve(line));
    }
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrVqFace* face_ = nullptr;
  KyrVqEdge* seam_ = nullptr;
  KyrFace* itf_ = nullptr;
  KyrPLine* first_ = nullptr;
  KyrPLine* more_[2] = {nullptr, nullptr};
};

TEST_F(KyrVqEdgeSeamSidesTest, FastBoundaryTest_SideTwoUnlessStoppedAtTheFirstUse) {
  short side = 0;
  KyrPCurve* geometry = nullptr;
  EXPECT_EQ(seam_->FastIsBoundaryOfTopObject(face_, &side, &geometry), 1);
  EXPECT_EQ(side, 2);
  EXPECT_EQ(geometry, first_);
  side = 0;
  EXPECT_EQ(seam_->FastIsBoundaryOfTopObject(face_, &side, nullptr, 1), 1);
  EXPECT_TRUE(side == 1 || side == -1) << side;
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

TEST_F(KyrVqEdgeSeamSidesTest, SideTwo_ThePCurveOfTheUseMetFirstFromTheLast) {
  seam_->SetGeometryOnFace(itf_, 1, more_[0]);
  seam_->SetGeometryOnFace(itf_, -1, more_[1]);
  short lastSide = 0;
  ASSERT_EQ(seam_->FastIsBoundaryOfTopObject(face_, &lastSide, nullptr, 1), 1);
  KyrPCurve* expected = lastSide == 1 ? more_[0] : more_[1];
  EXPECT_EQ(seam_->GetGeometryOnFace(itf_, lastSide), expected);
  EXPECT_EQ(seam_->GetGeometryOnFace(itf_, 2), expected);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

// The new p-line runs along the edge curve as the edge does: the given start point becomes the
// edge's start point and the end point its end point, for both uses.
TEST_F(KyrVqEdgeSeamSidesTest, SideZero_BothUsesTakeThePCurveAndTheEdgeItsPoints) {
  KyrCrvParam startParam, endParam;
  ASSERT_TRUE(seam_->GetStartPointOnEdgeCurve()->GetParam(more_[0], startParam));
  ASSERT_TRUE(seam_->GetEndPointOnEdgeCurve()->GetParam(more_[0], endParam));
  KyrPointOnEdgeCurve* start = factory_.CreatePointOnEdgeCurve(more_[0], startParam, seam_->GetCurve());
  KyrPointOnEdgeCurve* end = factory_.CreatePointOnEdgeCurve(more_[0], endParam, seam_->GetCurve());
  ASSERT_NE(start, nullptr);
  ASSERT_NE(end, nullptr);
  seam_->SetGeometryOnFace(itf_, 0, more_[0], start, end);
  EXPECT_EQ(seam_->GetGeometryOnFace(itf_, 1), more_[0]);
  EXPECT_EQ(seam_->GetGeometryOnFace(itf_, -1), more_[0]);
  EXPECT_EQ(seam_->GetStartPointOnEdgeCurve(), start);
  EXPECT_EQ(seam_->GetEndPointOnEdgeCurve(), end);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

// Two edges chained in a loop that never closes: neither has a next edge in it.
TEST(KyrVqEdgeOpenLoopTest, NextInAnOpenLoop_IsNull) {
  KyrOrxnullHooks::Reset();
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  KyrVqFace* face = brep.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                  KyrMathVector(0, 1, 0), {{{0, 0}, {3, 0}, {3, 3}, {0, 3}}});
  auto* itf = static_cast<KyrFace*>(face->GetInterface());
  KyrLoop* open = brep.Body()->CreateLoop(-1);
  face->AddDomain(open, -1);
  KyrVqEdge* a = brep.Edge(KyrMathPoint(1, 1, 0), KyrMathPoint(2, 1, 0));
  KyrVqEdge* b = brep.Edge(KyrMathPoint(2, 1, 0), KyrMathPoint(2, 2, 0));
  face->AddBoundingCell(static_cast<KyrCell*>(a->GetInterface()), 1, open, nullptr);
  face->AddBoundingCell(static_cast<KyrCell*>(b->GetInterface()), 1, open, nullptr);
  ASSERT_FALSE(KyrOrxTopologyImpl::GetImplementVqLoop(open)->IsClosed());
  for (KyrVqEdge* edge : {a, b}) {
    const short side = edge->GetSideOnFace(itf);
    KyrEdge* next = static_cast<KyrEdge*>(edge->GetInterface());
    short nextSide = 9;
    edge->GetNextInLoop(side, itf, next, &nextSide);
    EXPECT_EQ(next, nullptr);
  }
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}
}  // namespace
