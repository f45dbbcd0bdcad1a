// Orientation of a face in a closed set of faces by ray parity, on the closed unit cube.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "KyrGeoFactory.h"
#include "KyrMathBox.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdLBConfusionTreatment.h"
#include "KyrSubdSettings.h"
#include "KyrSurParam.h"
#include "KyrSurface.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdgeDomain.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqFace.h"

namespace {

class RayParity : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
    cube_ = brep_.MakeClosedCube();
    for (KyrVqFace* face : cube_.faces) faces_.push_back(face->GetSubdFace());
    box_.AddInside(KyrMathPoint(0, 0, 0));
    box_.AddInside(KyrMathPoint(1, 1, 1));
  }
  void TearDown() override {
    SetFactory(nullptr);
    EXPECT_TRUE(NoOwedMemberMet());
  }
  int Result(KyrSubdBoundingFace* tested, int sign) {
    KyrSubdLBConfusionTreatment treatment(&factory_, box_, faces_.data(),
                                          static_cast<int>(faces_.size()), tested, sign,
                                          factory_.GetResolution(), nullptr);
    EXPECT_EQ(treatment.GetResult(), -2);
    treatment.Run();
    return treatment.GetResult();
  }
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid cube_;
  std::vector<KyrSubdBoundingFace*> faces_;
  KyrMathBox box_;
};

// A ray along the outward side leaves the cube without crossing (even: -1); along the inward
// side it crosses the opposite face once (odd: 1). The outward side of face z = 0 is -z.
TEST_F(RayParity, CubeFace_OutwardEvenInwardOdd) {
  KyrSubdFaceSurface* bottom = cube_.faces[0]->GetSubdFace();
  KyrMathVector normal;
  ASSERT_TRUE(bottom->GetSupportSurface()->EvalNormal(KyrSurParam(0.5, 0.5), normal));
  const int outwardSign = normal.GetZ() < 0 ? 1 : -1;
  EXPECT_EQ(Result(bottom, outwardSign), -1);
  EXPECT_EQ(Result(bottom, -outwardSign), 1);
}

TEST_F(RayParity, EmptySet_EvenForAnyRay) {
  KyrSubdLBConfusionTreatment treatment(&factory_, box_, nullptr, 0, faces_[0], 1,
                                        factory_.GetResolution(), nullptr);
  EXPECT_EQ(treatment.TestSegment(KyrMathPoint(0.5, 0.5, 0.5), KyrMathPoint(5, 5, 5)), -1);
  EXPECT_EQ(treatment.TestSegment(KyrMathPoint(-1, 0.5, 0.5), KyrMathPoint(2, 0.5, 0.5)), -1);
}

// Rays through the cube: two crossings, one, and one through an edge of the cube (boundary).
TEST_F(RayParity, Segment_CountsCrossingsAndStopsAtBoundaries) {
  KyrSubdLBConfusionTreatment treatment(&factory_, box_, faces_.data(),
                                        static_cast<int>(faces_.size()), faces_[0], 1,
                                        factory_.GetResolution(), nullptr);
  struct Row {
    const char* name;
    KyrMathPoint start, end;
    int expected;
  };
  const Row rows[] = {
      {"ThroughTwoFaces", KyrMathPoint(-1, 0.4, 0.3), KyrMathPoint(2, 0.45, 0.35), -1},
      {"FromInsideOut", KyrMathPoint(0.5, 0.4, 0.3), KyrMathPoint(2, 0.45, 0.35), 1},
      {"ThroughAnEdge", KyrMathPoint(-1, -1, 0.5), KyrMathPoint(2, 2, 0.5), 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(treatment.TestSegment(row.start, row.end), row.expected);
  }
}

// The first ray grazes a face of the set (it meets a boundary edge: 0); the second direction is
// shot instead and its answer stands. The grazing face is a square below the cube, placed so
// that the first ray from the bottom face's first inner point, outwards, crosses the middle of
// one of its edges.
TEST_F(RayParity, GrazingFirstRay_SecondDirectionDecides) {
  KyrSubdFaceSurface* bottom = cube_.faces[0]->GetSubdFace();
  KyrSurface* surface = bottom->GetSupportSurface();
  // The start point of the first ray, found as the treatment finds it.
  KyrVqLocatedDomains* domains = bottom->GetDomains();
  ASSERT_NE(domains, nullptr);
  KyrVqEdgeDomain* loop = (*domains)[0]->CastToEdgeDomain();
  ASSERT_NE(loop, nullptr);
  KyrSurParam param;
  ASSERT_EQ(bottom->ComputePointInside(loop->GetFirstEdgeNoExpand(), 1 / 3.0, param), 1);
  const KyrMathPoint start = surface->EvalPoint(param);
  KyrMathVector normal;
  ASSERT_TRUE(surface->EvalNormal(param, normal));
  const int outwardSign = normal.GetZ() < 0 ? 1 : -1;
  auto direction = [&](double weight, KyrMathVector skew) {
    skew = skew * (1.0 / skew.Norm());
    KyrMathVector d = normal + skew * weight;
    return d * (1.0 / d.Norm());
  };
  const double reach = outwardSign * 3.0;  // the extents of the unit box, summed
  const KyrMathPoint end1 = start + direction(0.25, KyrMathVector(1, 2, 3)) * reach;
  const KyrMathPoint end2 = start + direction(0.33, KyrMathVector(3, 7, -2)) * reach;
  // The first ray's middle lies on the edge from `corner` along x of the square below.
  const KyrMathPoint middle = start + (end1 - start) * 0.5;
  ASSERT_LT(middle.GetZ(), 0.0);
  const KyrMathPoint corner = middle - KyrMathVector(0.5, 0, 0);
  KyrVqFace* square = brep_.MakeFace(corner, {1, 0, 0}, {0, 1, 0}, {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
  faces_.push_back(square->GetSubdFace());

  KyrSubdLBConfusionTreatment probe(&factory_, box_, faces_.data(), static_cast<int>(faces_.size()),
                                    bottom, outwardSign, factory_.GetResolution(), nullptr);
  ASSERT_EQ(probe.TestSegment(start, end1), 0) << "the first ray grazes the square";
  const int second = probe.TestSegment(start, end2);
  EXPECT_NE(second, 0);
  EXPECT_EQ(Result(bottom, outwardSign), second);
}

}  // namespace
