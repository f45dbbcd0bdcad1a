// The chamfer between two planes: the band's plane meets the first support at the first
// distance from their edge line and the second at the second distance (a distance and an angle,
// or the band's width and an angle, give them by the triangle of the three lines), on the sides
// where the material lies, its normal towards the edge line. In every layout the band's lines are
// the points computed by hand, the section reads back as given, moves keep it and scaled copies
// scale its distances only; supports that do not meet, codes that are not a chamfer's and values
// that leave no band make nothing.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <ostream>
#include <string>

#include "KyrAnalyticChamfer.h"
#include "KyrGeoFactory.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrMathTransformation.h"
#include "KyrMathVector.h"
#include "KyrPlane.h"
#include "KyrSurParam.h"
#include "KyrTransfoManager.h"

namespace {

constexpr double kTol = 1e-9;
constexpr double kPi = std::numbers::pi;

struct Supports {
  KyrMathPoint origin0;
  KyrMathDirection normal0;
  KyrMathPoint origin1;
  KyrMathDirection normal1;
  int side0, side1;
};

// The box edge at x = 3, y = 2 (material at x < 3, y < 2), the first support x = 3.
const Supports kBoxEdge{KyrMathPoint(3, 0, 0),
                        KyrMathDirection(1, 0, 0),
                        KyrMathPoint(0, 2, 0),
                        KyrMathDirection(0, 1, 0),
                        -1,
                        -1};
// The edge along x between z = 0 (material below, its face at y < 0) and the plane through the
// x axis whose face runs along (0, 1/2, -sqrt(3)/2): the faces open by 120 degrees.
const Supports kObtuseEdge{KyrMathPoint(0, 0, 0),
                           KyrMathDirection(0, 0, 1),
                           KyrMathPoint(0, 0, 0),
                           KyrMathDirection(0, std::sqrt(3.0) / 2, 0.5),
                           -1,
                           -1};

struct ChamferRow {
  const char* name;
  Supports supports;
  int code;
  double first, second;
  // The band's line on the first support and on the second, at x = 0 or z = 0 of their edge.
  KyrMathPoint a, b;
};
void PrintTo(const ChamferRow& row, std::ostream* os) { *os << row.name; }

const ChamferRow kRows[] = {
    {"BoxEdgeTwoDistances", kBoxEdge, 3, 0.5, 0.7, KyrMathPoint(3, 1.5, 0),
     KyrMathPoint(2.3, 2, 0)},
    // A quarter turn between the faces and 45 degrees to the first: an even band.
    {"BoxEdgeDistanceAndAngle", kBoxEdge, 4, 0.5, kPi / 4, KyrMathPoint(3, 1.5, 0),
     KyrMathPoint(2.5, 2, 0)},
    // A band 0.5 wide at 30 degrees to the first support: 0.5 cos 30 along it, 0.5 sin 30
    // along the second.
    {"BoxEdgeWidthAndAngle", kBoxEdge, 7, 0.5, kPi / 6,
     KyrMathPoint(3, 2 - 0.5 * std::cos(kPi / 6), 0), KyrMathPoint(2.75, 2, 0)},
    // 120 degrees between the faces, a band 0.3 sqrt 3 wide at 30 degrees: 0.3 along each.
    {"ObtuseEdgeWidthAndAngle", kObtuseEdge, 7, 0.3 * std::sqrt(3.0), kPi / 6,
     KyrMathPoint(0, -0.3, 0), KyrMathPoint(0, 0.15, -0.15 * std::sqrt(3.0))},
    {"MaterialOnTheNormalsSide",
     {KyrMathPoint(0, 0, 0), KyrMathDirection(1, 0, 0), KyrMathPoint(0, 0, 0),
      KyrMathDirection(0, 1, 0), 1, 1},
     3,
     0.4,
     0.6,
     KyrMathPoint(0, 0.4, 0),
     KyrMathPoint(0.6, 0, 0)},
    {"ObtuseEdgeTwoDistances", kObtuseEdge, 3, 0.3, 0.3, KyrMathPoint(0, -0.3, 0),
     KyrMathPoint(0, 0.15, -0.15 * std::sqrt(3.0))},
    // 120 degrees between the faces: an even band makes 30 degrees with each.
    {"ObtuseEdgeDistanceAndAngle", kObtuseEdge, 4, 0.3, kPi / 6, KyrMathPoint(0, -0.3, 0),
     KyrMathPoint(0, 0.15, -0.15 * std::sqrt(3.0))},
};

class KyrAnalyticChamferTest : public ::testing::TestWithParam<ChamferRow> {
 protected:
  KyrAnalyticChamfer* Make(const ChamferRow& row) {
    const Supports& s = row.supports;
    support0_ = factory_.CreatePlane(s.origin0, s.normal0);
    support1_ = factory_.CreatePlane(s.origin1, s.normal1);
    return KyrAnalyticChamfer::MakeBetweenPlanes(factory_, support0_, support1_, s.side0, s.side1,
                                                 row.code, row.first, row.second);
  }
  // The section of `chamfer` is `code` with `first` and `second`.
  static void ExpectSection(const KyrAnalyticChamfer& chamfer, int code, double first,
                            double second) {
    int c = 0;
    double f = 0, g = 0;
    ASSERT_TRUE(chamfer.GetSection(c, f, g));
    EXPECT_EQ(c, code);
    EXPECT_NEAR(f, first, kTol);
    EXPECT_NEAR(g, second, kTol);
  }
  KyrGeoFactory factory_;
  KyrPlane* support0_ = nullptr;
  KyrPlane* support1_ = nullptr;
};

TEST_P(KyrAnalyticChamferTest, Layout_TheBandBetweenTheLinesAtItsDistances) {
  const ChamferRow& row = GetParam();
  KyrAnalyticChamfer* chamfer = Make(row);
  ASSERT_NE(chamfer, nullptr);
  EXPECT_EQ(chamfer->GetVolatileType(), 0x6010004u);
  EXPECT_TRUE(chamfer->IsATypeOf(0x6010004u));
  EXPECT_EQ(chamfer->GetSupportSurface(0), support0_);
  EXPECT_EQ(chamfer->GetSupportSurface(1), support1_);
  EXPECT_EQ(chamfer->GetSupportSurface(2), nullptr);
  auto* host = dynamic_cast<KyrPlane*>(chamfer->GetHostSurface());
  ASSERT_NE(host, nullptr);
  EXPECT_EQ(chamfer->GetCanonicalSurface(), host);
  ExpectSection(*chamfer, row.code, row.first, row.second);
  // Both lines lie on the band, v = 0 on the first support's.
  const KyrMathVector along = support0_->GetNormal().Cross(support1_->GetNormal());
  for (double t : {-2.0, 0.0, 3.5}) {
    const KyrMathPoint a = row.a + along * t;
    const KyrMathPoint b = row.b + along * t;
    KyrSurParam at, bt;
    ASSERT_TRUE(chamfer->InvertPoint(a, at));
    ASSERT_TRUE(chamfer->InvertPoint(b, bt));
    EXPECT_NEAR(chamfer->EvalPoint(at).DistanceTo(a), 0.0, kTol);
    EXPECT_NEAR(chamfer->EvalPoint(bt).DistanceTo(b), 0.0, kTol);
    EXPECT_NEAR(at.GetV(), 0.0, kTol);
    EXPECT_NEAR(bt.GetV(), row.a.DistanceTo(row.b), kTol);
  }
  // The normal points out of the material, against the sides of the supports' normals where
  // the material lies.
  const KyrMathPoint middle = row.a + (row.b - row.a) * 0.5;
  KyrSurParam at;
  ASSERT_TRUE(chamfer->InvertPoint(middle, at));
  KyrMathVector normal;
  ASSERT_TRUE(chamfer->EvalNormal(at, normal));
  EXPECT_GT(normal.Dot(support0_->GetNormal() * -row.supports.side0 +
                       support1_->GetNormal() * -row.supports.side1),
            0.0);
}

// A turn in place keeps the section; a scaled copy scales the distances and keeps the angles;
// a mirror keeps both.
TEST_P(KyrAnalyticChamferTest, MovedOrScaled_KeepsItsSection) {
  const ChamferRow& row = GetParam();
  KyrAnalyticChamfer* chamfer = Make(row);
  ASSERT_NE(chamfer, nullptr);
  {
    const KyrMathTransformation turn =
        KyrMathTransformation::Rotation(KyrMathPoint(1, -2, 0.5), KyrMathDirection(1, 2, 2), 0.7);
    KyrTransfoManager move(turn, nullptr, KyrTransfoManager::kMoveType, nullptr);
    EXPECT_EQ(move.ComputeImage(static_cast<KyrOrxObject*>(chamfer)), chamfer);
  }
  ExpectSection(*chamfer, row.code, row.first, row.second);
  struct Copy {
    const char* name;
    KyrMathTransformation transformation;
    double ratio;
  };
  const Copy copies[] = {
      {"scale",
       KyrMathTransformation(KyrMathVector(2.5, 0, 0), KyrMathVector(0, 2.5, 0),
                             KyrMathVector(0, 0, 2.5), KyrMathVector(1, 1, 1)),
       2.5},
      {"mirror",
       KyrMathTransformation(KyrMathVector(1, 0, 0), KyrMathVector(0, -1, 0),
                             KyrMathVector(0, 0, 1), KyrMathVector(0, 3, 0)),
       1.0},
  };
  for (const Copy& c : copies) {
    SCOPED_TRACE(c.name);
    KyrGeoFactory target;
    KyrTransfoManager copy(c.transformation, &target, KyrTransfoManager::kCopyType, nullptr);
    auto* image =
        dynamic_cast<KyrAnalyticChamfer*>(copy.ComputeImage(static_cast<KyrOrxObject*>(chamfer)));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetFactory(), &target);
    ExpectSection(*image, row.code, c.ratio * row.first,
                  row.code == 3 ? c.ratio * row.second : row.second);
  }
}

INSTANTIATE_TEST_SUITE_P(Layouts, KyrAnalyticChamferTest, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<ChamferRow>& info) {
                           return std::string(info.param.name);
                         });

struct RefusedChamferRow {
  const char* name;
  Supports supports;
  int code;
  double first, second;
};
void PrintTo(const RefusedChamferRow& row, std::ostream* os) { *os << row.name; }

class KyrAnalyticChamferRefusal : public ::testing::TestWithParam<RefusedChamferRow> {};

TEST_P(KyrAnalyticChamferRefusal, NoBand_MakesNothing) {
  const RefusedChamferRow& row = GetParam();
  KyrGeoFactory f;
  const Supports& s = row.supports;
  KyrPlane* p0 = f.CreatePlane(s.origin0, s.normal0);
  KyrPlane* p1 = f.CreatePlane(s.origin1, s.normal1);
  EXPECT_EQ(KyrAnalyticChamfer::MakeBetweenPlanes(f, p0, p1, s.side0, s.side1, row.code, row.first,
                                                  row.second),
            nullptr);
}

const RefusedChamferRow kRefused[] = {
    {"ParallelSupports",
     {KyrMathPoint(0, 0, 0), KyrMathDirection(1, 0, 0), KyrMathPoint(2, 0, 0),
      KyrMathDirection(-1, 0, 0), -1, -1},
     3,
     0.5,
     0.5},
    {"RoundCode", kBoxEdge, 0, 0.5, 0.5},
    {"ApproximateCode", kBoxEdge, 31, 0.5, 0.5},
    {"NoFirstDistance", kBoxEdge, 3, 0.0, 0.5},
    {"NegativeSecondDistance", kBoxEdge, 3, 0.5, -0.5},
    // At 90 degrees to the first support of a box edge the band never meets the second.
    {"AngleAlongTheSecondSupport", kBoxEdge, 4, 0.5, kPi / 2},
    {"NoAngle", kBoxEdge, 7, 0.5, 0.0},
};

INSTANTIATE_TEST_SUITE_P(Layouts, KyrAnalyticChamferRefusal, ::testing::ValuesIn(kRefused),
                         [](const ::testing::TestParamInfo<RefusedChamferRow>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
