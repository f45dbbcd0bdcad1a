// The p-curves of an edge used twice by one face: each side keeps its own.

#include <gtest/gtest.h>

#include "KyrEdgeCurve.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxnull.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSurParam.h"
#include "KyrTestBrep.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"

namespace {

// The slit edge of the seam face, with two more p-lines on the face's plane that run along it
// as its first p-line does.
class KyrVqEdgeSeamGeometryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    KyrNotYetBuiltHooks::Reset();
    face_ = brep_.MakeSeamFace();
    seam_ = brep_.SeamEdge();
    itf_ = static_cast<KyrFace*>(face_->GetInterface());
    first_ = KyrTestBrep::PLineOf(seam_, face_);
    const KyrMathPoint from = seam_->GetStartPointOnEdgeCurve()->GetMathPoint();
    const KyrMathPoint to = seam_->GetEndPointOnEdgeCurve()->GetMathPoint();
    for (KyrPLine*& line : more_) {
      line = factory_.CreatePLine(KyrTestBrep::PlaneOf(face_), KyrSurParam(from.GetX(), from.GetY()),
                                  KyrSurParam(to.GetX(), to.GetY()));
      seam_->GetCurve()->AddCurve(line);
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

TEST_F(KyrVqEdgeSeamGeometryTest, EachSideKeepsItsPCurve) {
  ASSERT_NE(first_, nullptr);
  seam_->SetGeometryOnFace(itf_, 1, more_[0]);
  EXPECT_EQ(seam_->GetGeometryOnFace(itf_, 1), more_[0]);
  EXPECT_EQ(seam_->GetGeometryOnFace(itf_, -1), first_);
  seam_->SetGeometryOnFace(itf_, -1, more_[1]);
  EXPECT_EQ(seam_->GetGeometryOnFace(itf_, 1), more_[0]);
  EXPECT_EQ(seam_->GetGeometryOnFace(itf_, -1), more_[1]);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  EXPECT_EQ(KyrNotYetBuiltHooks::Count(), 0);
}

// Side 0 stands for both uses of an edge inside the face: both take the p-line.
TEST_F(KyrVqEdgeSeamGeometryTest, SideZeroSetsBothUses) {
  ASSERT_NE(first_, nullptr);
  seam_->SetGeometryOnFace(itf_, 0, more_[0]);
  EXPECT_EQ(seam_->GetGeometryOnFace(itf_, 1), more_[0]);
  EXPECT_EQ(seam_->GetGeometryOnFace(itf_, -1), more_[0]);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  EXPECT_EQ(KyrNotYetBuiltHooks::Count(), 0);
}

}  // namespace
