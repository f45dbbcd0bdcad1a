// The faces of the unit cube through their public interface: the normal of each face points out
// of the cube with the face's orientation, the centre parameter lies in the face, the limits
// and the 3D box are the face's square, and a face turned against its plane turns its normal.

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrMathAdvancedBox.h"
#include "KyrMathBox.h"
#include "KyrMathOBB.h"
#include "KyrMathOBBCloud.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxnull.h"
#include "KyrPlane.h"
#include "KyrSurLimits.h"
#include "KyrSurParam.h"
#include "KyrTestBrep.h"
#include "KyrTolerance.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqVertex.h"
#include "support/KyrTestOwedMembers.h"

namespace {

struct CubeFaceRow {
  const char* name;
  int index;  // in the order of KyrTestBrep::MakeUnitCube
  KyrMathVector outwards;
  KyrMathPoint low;
  KyrMathPoint high;
};
void PrintTo(const CubeFaceRow& row, std::ostream* os) { *os << row.name; }

void ExpectNear(const KyrMathVector& actual, const KyrMathVector& expected) {
  EXPECT_NEAR(actual.GetX(), expected.GetX(), 1e-12);
  EXPECT_NEAR(actual.GetY(), expected.GetY(), 1e-12);
  EXPECT_NEAR(actual.GetZ(), expected.GetZ(), 1e-12);
}
void ExpectNear(const KyrMathPoint& actual, const KyrMathPoint& expected, double tolerance) {
  EXPECT_NEAR(actual.GetX(), expected.GetX(), tolerance);
  EXPECT_NEAR(actual.GetY(), expected.GetY(), tolerance);
  EXPECT_NEAR(actual.GetZ(), expected.GetZ(), tolerance);
}

class KyrVqFaceCubeTest : public ::testing::TestWithParam<CubeFaceRow> {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    face_ = brep_.MakeClosedCube().faces[GetParam().index];
    itf_ = static_cast<KyrFace*>(face_->GetInterface());
    ASSERT_NE(itf_, nullptr);
  }
  void TearDown() override { EXPECT_EQ(KyrOrxnullHooks::Count(), 0); }
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrVqFace* face_ = nullptr;
  KyrFace* itf_ = nullptr;
};

}  // namespace

INSTANTIATE_TEST_SUITE_P(
    Cube, KyrVqFaceCubeTest,
    ::testing::Values(CubeFaceRow{"Bottom", 0, {0, 0, -1}, {0, 0, 0}, {1, 1, 0}},
                      CubeFaceRow{"Top", 1, {0, 0, 1}, {0, 0, 1}, {1, 1, 1}},
                      CubeFaceRow{"Front", 2, {0, -1, 0}, {0, 0, 0}, {1, 0, 1}},
                      CubeFaceRow{"Back", 3, {0, 1, 0}, {0, 1, 0}, {1, 1, 1}},
                      CubeFaceRow{"Left", 4, {-1, 0, 0}, {0, 0, 0}, {0, 1, 1}},
                      CubeFaceRow{"Right", 5, {1, 0, 0}, {1, 0, 0}, {1, 1, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(KyrVqFaceCubeTest, Normal_PointsOutOfTheCubeAtTheCentreAndAtACorner) {
  KyrSurParam centre(-1, -1);
  itf_->EstimateCenterParam(centre);
  KyrMathVector normal;
  EXPECT_TRUE(itf_->EvalNormal(centre, normal, 1));
  ExpectNear(normal, GetParam().outwards);

  // At a corner the parameter comes from the vertex's points on the edge curves, which carry
  // the p-lines of the face.
  KyrVqVertex* corner = brep_.Vertex(GetParam().low);
  unsigned char found = 7;
  KyrMathVector atCorner;
  EXPECT_EQ(face_->EvalNormal(corner, atCorner, found), 1);
  EXPECT_EQ(found, 1);
  ExpectNear(atCorner, GetParam().outwards);
}

TEST_P(KyrVqFaceCubeTest, Centre_IsTheMiddleOfTheSquare) {
  KyrSurParam centre(-1, -1);
  itf_->EstimateCenterParam(centre);
  EXPECT_NEAR(centre.GetU(), 0.5, 1e-12);
  EXPECT_NEAR(centre.GetV(), 0.5, 1e-12);
  const KyrSurLimits* limits = itf_->Get2DBoundingBox();
  ASSERT_NE(limits, nullptr);
  EXPECT_TRUE(limits->IsContaining(centre));

  const KyrMathPoint middle = GetParam().low + (GetParam().high - GetParam().low) * 0.5;
  ExpectNear(KyrTestBrep::PlaneOf(face_)->EvalPoint(centre), middle, 1e-12);
  KyrMathPoint estimated(-9, -9, -9);
  face_->EstimateCenter(estimated);
  ExpectNear(estimated, middle, 1e-12);
}

TEST_P(KyrVqFaceCubeTest, Boxes_AreTheSquareOfTheFace) {
  const KyrSurLimits* limits = itf_->Get2DBoundingBox();
  ASSERT_NE(limits, nullptr);
  EXPECT_EQ(*limits, KyrSurLimits(0, 0, 1, 1));

  // The 3D box of a loop is enlarged by a tenth of the resolution.
  const double margin = 0.1 * factory_.GetTolerance().GetResolution();
  const KyrMathBox* box = itf_->Get3DBoundingBox();
  ASSERT_NE(box, nullptr);
  ExpectNear(box->GetLow(), GetParam().low, margin * 1.0001);
  ExpectNear(box->GetHigh(), GetParam().high, margin * 1.0001);
  EXPECT_TRUE(box->IsContaining(GetParam().low, 0.0));
  EXPECT_TRUE(box->IsContaining(GetParam().high, 0.0));
  EXPECT_EQ(itf_->Get3DBoundingBox(), box) << "the box is computed once";

  KyrMathBox copy;
  face_->_GetBoundingBox(copy);
  EXPECT_EQ(copy, *box);
  KyrMathAdvancedBox advanced;
  EXPECT_EQ(face_->GetAdvancedBoundingBox(advanced), 0);
  EXPECT_TRUE(face_->IsAdvancedBoundingBoxCache(0, 1));
}

// The oriented box of a face's outer loop is the flat square of the face, along the face's plane
// with no thickness across it; the cloud holds that one box (a plane has a single patch). Both
// are kept on the loop, answered again from the cache, and dropped when the loop's boxes are
// reset.
TEST_P(KyrVqFaceCubeTest, LoopOrientedBoxes_TheFlatSquareKeptOnTheLoop) {
  ForgetOwedMembersMet();
  KyrVqLoop* loop = KyrTestBrep::Loops(face_)[0];
  KyrMathAdvancedBox oriented = KyrMathAdvancedBox::OfType(KyrMathAdvancedBox::kOrientedBox);
  ASSERT_EQ(loop->GetAdvancedBoundingBox(oriented), 0);
  const KyrMathOBB& box = oriented.GetOrientedBox();
  ASSERT_TRUE(box.IsDefined());
  const KyrMathPoint middle = GetParam().low + (GetParam().high - GetParam().low) * 0.5;
  ExpectNear(box.GetCentre(), middle, 1e-12);
  EXPECT_NEAR(box.GetHalfSize(0), 0.5, 1e-12);
  EXPECT_NEAR(box.GetHalfSize(1), 0.5, 1e-12);
  EXPECT_EQ(box.GetHalfSize(2), 0.0);
  EXPECT_NEAR(std::fabs(box.GetAxis(2).Dot(GetParam().outwards)), 1.0, 1e-12);
  const KyrMathBox aligned = box.GetAxisAlignedBox();
  ExpectNear(aligned.GetLow(), GetParam().low, 1e-12);
  ExpectNear(aligned.GetHigh(), GetParam().high, 1e-12);
  EXPECT_TRUE(loop->IsAdvancedBoundingBoxCache(1, 1));
  EXPECT_FALSE(loop->IsAdvancedBoundingBoxCache(2, 1));

  KyrMathAdvancedBox cloud = KyrMathAdvancedBox::OfType(KyrMathAdvancedBox::kOrientedBoxCloud);
  ASSERT_EQ(loop->GetAdvancedBoundingBox(cloud), 0);
  ASSERT_EQ(cloud.GetCloud().GetNbChildren(), 1);
  EXPECT_EQ(cloud.GetCloud().GetChildren()[0], box);
  EXPECT_TRUE(loop->IsAdvancedBoundingBoxCache(2, 1));

  // Again, through the face: the kept boxes.
  KyrMathAdvancedBox again = KyrMathAdvancedBox::OfType(KyrMathAdvancedBox::kOrientedBox);
  ASSERT_EQ(face_->GetAdvancedBoundingBox(again), 0);
  EXPECT_EQ(again, oriented);
  loop->ResetBoundingBox();
  EXPECT_FALSE(loop->IsAdvancedBoundingBoxCache(1, 1));
  EXPECT_FALSE(loop->IsAdvancedBoundingBoxCache(2, 1));
  EXPECT_TRUE(NoOwedMemberMet());
}

namespace {

class KyrVqFaceCubeSingleTest : public ::testing::Test {
 protected:
  void SetUp() override { KyrOrxnullHooks::Reset(); }
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
};

}  // namespace

TEST_F(KyrVqFaceCubeSingleTest, TurnedFace_TurnsItsNormalAndKeepsItsBoxes) {
  // The square of the plane z = 0 with (u, v) along (x, y), turned against the plane.
  KyrVqFace* face = brep_.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                   KyrMathVector(0, 1, 0), {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}}, -1);
  auto* itf = static_cast<KyrFace*>(face->GetInterface());
  KyrMathVector normal;
  EXPECT_TRUE(itf->EvalNormal(KyrSurParam(0.5, 0.5), normal, 1));
  ExpectNear(normal, KyrMathVector(0, 0, -1));
  EXPECT_NEAR(normal.Norm(), 1.0, 1e-12);
  ASSERT_NE(itf->Get2DBoundingBox(), nullptr);
  EXPECT_EQ(*itf->Get2DBoundingBox(), KyrSurLimits(0, 0, 1, 1));
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

TEST_F(KyrVqFaceCubeSingleTest, ResetBoundingBox_DropsTheOuterLoopBoxWhichIsComputedAgain) {
  KyrVqFace* face = brep_.MakeUnitCube()[1];
  KyrVqLoop* loop = KyrTestBrep::Loops(face)[0];
  EXPECT_FALSE(face->IsAdvancedBoundingBoxCache(0, 1));
  ASSERT_NE(face->Get3DBoundingBox(), nullptr);
  EXPECT_NE(loop->HasAlreadyBox(), nullptr);
  EXPECT_TRUE(face->IsAdvancedBoundingBoxCache(0, 1));

  face->ResetBoundingBox();
  EXPECT_EQ(loop->HasAlreadyBox(), nullptr);
  EXPECT_FALSE(face->IsAdvancedBoundingBoxCache(0, 1));
  ASSERT_NE(face->Get2DBoundingBox(), nullptr);
  EXPECT_EQ(*face->Get2DBoundingBox(), KyrSurLimits(0, 0, 1, 1));
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

TEST_F(KyrVqFaceCubeSingleTest, FaceWithHole_BoxIsItsOuterLoop) {
  KyrVqFace* face = brep_.MakeFaceWithHole();
  ASSERT_NE(face->Get2DBoundingBox(), nullptr);
  EXPECT_EQ(*face->Get2DBoundingBox(), KyrSurLimits(0, 0, 3, 3));
  KyrMathPoint centre;
  face->EstimateCenter(centre);
  EXPECT_NEAR(centre.GetX(), 1.5, 1e-12);
  EXPECT_NEAR(centre.GetY(), 1.5, 1e-12);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

// The outer loop of a face keeps the plain box, the oriented box and the cloud of oriented boxes
// among its advanced boxes, and answers whether each is cached; the plain box it gives is the
// loop's own box, through the face too.
TEST_F(KyrVqFaceCubeSingleTest, LoopAdvancedBoxes_KindsKeptAndCached) {
  KyrVqFace* face = brep_.MakeUnitCube()[1];
  KyrVqLoop* loop = KyrTestBrep::Loops(face)[0];
  for (int type : {0, 1, 2}) {
    SCOPED_TRACE(type);
    EXPECT_TRUE(loop->IsAdvancedBoundingBoxCache(type, 0));
    EXPECT_FALSE(loop->IsAdvancedBoundingBoxCache(type, 1));
    EXPECT_FALSE(loop->IsAdvancedBoundingBoxCache(type, 2));
    EXPECT_TRUE(loop->IsAdvancedBoundingBoxTypeAvailable(type));
    EXPECT_TRUE(face->IsAdvancedBoundingBoxTypeAvailable(type));
  }
  EXPECT_FALSE(loop->IsAdvancedBoundingBoxCache(3, 0));
  EXPECT_FALSE(loop->IsAdvancedBoundingBoxTypeAvailable(3));

  ForgetOwedMembersMet();
  KyrMathAdvancedBox advanced;
  EXPECT_EQ(loop->GetAdvancedBoundingBox(advanced), 0);
  KyrMathBox plain;
  loop->_GetBoundingBox(plain);
  EXPECT_EQ(advanced.GetBox(), plain);
  EXPECT_TRUE(loop->IsAdvancedBoundingBoxCache(0, 1)) << "the plain box is cached on the loop";
  KyrMathAdvancedBox throughFace;
  EXPECT_EQ(face->GetAdvancedBoundingBox(throughFace), 0);
  EXPECT_EQ(throughFace, advanced);
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}
