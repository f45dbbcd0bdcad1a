// The triangulated surface: its refusals, its piecewise affine map and derivatives checked
// against the exact affine maps of its triangles, point inversion to the closest point, its box,
// area, limits and patch, its type, its carried surfaces and that it is not recorded.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "KyrGeoFactory.h"
#include "KyrMathBox.h"
#include "KyrMathPoint2D.h"
#include "KyrPlane.h"
#include "KyrPolyhedralSurface.h"
#include "KyrSurLimits.h"
#include "platform/geometry/KyrGeoTestSupport.h"

namespace {
using Triangles = std::vector<std::array<int, 3>>;

// A roof: two triangles meeting along the ridge from (0, 0, 0) to (0, 2, 0), one rising to
// (1, 0, 1) ... (1, 2, 1), the other going down flat to (-1, 0, 0), (-1, 2, 0); parameters are
// (x, y) of the points, so both parameter triangles meet along the ridge u = 0.
struct Roof {
  std::vector<KyrMathPoint> points = {{0, 0, 0}, {0, 2, 0}, {1, 0, 1}, {-1, 2, 0}};
  std::vector<KyrMathPoint2D> params = {{0, 0}, {0, 2}, {1, 0}, {-1, 2}};
  Triangles triangles = {{0, 2, 1}, {0, 1, 3}};
};

struct RefusalRow {
  std::string name;
  bool withFactory;
  std::vector<KyrMathPoint> points;
  std::vector<KyrMathPoint2D> params;
  Triangles triangles;
};
void PrintTo(const RefusalRow& row, std::ostream* os) { *os << row.name; }

class KyrPolyhedralSurfaceRefusalTest : public ::testing::TestWithParam<RefusalRow> {};

TEST_P(KyrPolyhedralSurfaceRefusalTest, Create_Null) {
  const RefusalRow& row = GetParam();
  KyrGeoFactory factory;
  EXPECT_EQ(KyrPolyhedralSurface::Create(row.withFactory ? &factory : nullptr, row.points,
                                         row.params, row.triangles),
            nullptr);
}

const std::vector<KyrMathPoint> kThree = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
const std::vector<KyrMathPoint2D> kThreeUV = {{0, 0}, {1, 0}, {0, 1}};

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrPolyhedralSurfaceRefusalTest,
    ::testing::Values(
        RefusalRow{"NoFactory", false, kThree, kThreeUV, {{0, 1, 2}}},
        RefusalRow{"NoTriangle", true, kThree, kThreeUV, {}},
        RefusalRow{"ParamsOfAnotherCount", true, kThree, {{0, 0}, {1, 0}}, {{0, 1, 2}}},
        RefusalRow{"IndexPastTheEnd", true, kThree, kThreeUV, {{0, 1, 3}}},
        RefusalRow{"NegativeIndex", true, kThree, kThreeUV, {{-1, 1, 2}}},
        RefusalRow{"FlatParameterTriangle", true, kThree, {{0, 0}, {1, 1}, {2, 2}}, {{0, 1, 2}}},
        RefusalRow{
            "FlatSpaceTriangle", true, {{0, 0, 0}, {1, 1, 1}, {3, 3, 3}}, kThreeUV, {{0, 1, 2}}}),
    [](const ::testing::TestParamInfo<RefusalRow>& info) { return info.param.name; });

// Each triangle's map is affine: at every parameter of its parameter triangle the point is the
// barycentric mean of its corners and the derivatives the triangle's constant ones. The ridge
// point belongs to both; a parameter beyond every triangle extends the nearest one.
TEST(KyrPolyhedralSurfaceTest, EvalOnARoof_TheAffineMapOfEachTriangle) {
  KyrGeoFactory factory;
  Roof roof;
  KyrPolyhedralSurface* mesh =
      KyrPolyhedralSurface::Create(&factory, roof.points, roof.params, roof.triangles);
  ASSERT_NE(mesh, nullptr);
  // On the rising triangle z = x; on the flat one z = 0; both have P(u, v) = (u, v, z).
  struct Probe {
    double u, v;
    KyrMathPoint point;
    KyrMathVector du, dv;
  } probes[] = {
      {0.25, 0.5, {0.25, 0.5, 0.25}, {1, 0, 1}, {0, 1, 0}},
      {0.5, 0.25, {0.5, 0.25, 0.5}, {1, 0, 1}, {0, 1, 0}},
      {-0.25, 1.5, {-0.25, 1.5, 0}, {1, 0, 0}, {0, 1, 0}},
      {-0.5, 1.75, {-0.5, 1.75, 0}, {1, 0, 0}, {0, 1, 0}},
      {0.0, 1.0, {0, 1, 0}, {}, {}},
      {2.0, -1.0, {2, -1, 2}, {1, 0, 1}, {0, 1, 0}},
  };
  for (const Probe& p : probes) {
    SCOPED_TRACE(::testing::Message() << p.u << ", " << p.v);
    ExpectNear(mesh->EvalPoint(KyrSurParam(p.u, p.v)), p.point);
    if (p.du.SquareNorm() == 0.0) continue;
    KyrMathVector du, dv, duu, duv, dvv;
    mesh->EvalFirstDerivatives(KyrSurParam(p.u, p.v), du, dv);
    ExpectNear(du, p.du);
    ExpectNear(dv, p.dv);
    mesh->EvalSecondDerivatives(KyrSurParam(p.u, p.v), duu, duv, dvv);
    EXPECT_EQ(duu.SquareNorm() + duv.SquareNorm() + dvv.SquareNorm(), 0.0);
  }
}

// Parameters not by length: a triangle stretched in space (u runs 3 units of x per unit) gives
// derivatives of the stretch, and inversion gives the parameter back.
TEST(KyrPolyhedralSurfaceTest, StretchedTriangle_DerivativesOfTheMapAndInversionBack) {
  KyrGeoFactory factory;
  KyrPolyhedralSurface* mesh = KyrPolyhedralSurface::Create(
      &factory, {{1, 1, 1}, {4, 1, 1}, {1, 1, 3}}, {{0, 0}, {1, 0}, {0, 1}}, {{0, 1, 2}});
  ASSERT_NE(mesh, nullptr);
  KyrMathVector du, dv;
  mesh->EvalFirstDerivatives(KyrSurParam(0.2, 0.2), du, dv);
  ExpectNear(du, KyrMathVector(3, 0, 0));
  ExpectNear(dv, KyrMathVector(0, 0, 2));
  for (const KyrSurParam& uv : {KyrSurParam(0.1, 0.1), KyrSurParam(0.5, 0.25), KyrSurParam(0, 1)}) {
    KyrSurParam back(9, 9);
    ASSERT_TRUE(mesh->InvertPoint(mesh->EvalPoint(uv), back));
    EXPECT_NEAR(back.GetU(), uv.GetU(), 1e-12);
    EXPECT_NEAR(back.GetV(), uv.GetV(), 1e-12);
  }
}

// Inversion is the closest point: above the rising face it drops along the face's normal;
// beyond every triangle it stops at the nearest edge or corner.
TEST(KyrPolyhedralSurfaceTest, InvertPoint_TheClosestPointOnTheTriangles) {
  KyrGeoFactory factory;
  Roof roof;
  KyrPolyhedralSurface* mesh =
      KyrPolyhedralSurface::Create(&factory, roof.points, roof.params, roof.triangles);
  ASSERT_NE(mesh, nullptr);
  struct Row {
    KyrMathPoint from;
    KyrMathPoint closest;
  } rows[] = {
      // (0.25, 0.5, 0.25) plus the rising face's normal (-1, 0, 1)/sqrt 2 times 0.1.
      {{0.25 - 0.1 / std::sqrt(2.0), 0.5, 0.25 + 0.1 / std::sqrt(2.0)}, {0.25, 0.5, 0.25}},
      {{-0.3, 1.8, -5}, {-0.3, 1.8, 0}},
      {{0, -3, 0}, {0, 0, 0}},
      {{-2, 3, 0}, {-1, 2, 0}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::PrintToString(row.from));
    KyrSurParam uv;
    ASSERT_TRUE(mesh->InvertPoint(row.from, uv));
    ExpectNear(mesh->EvalPoint(uv), row.closest);
  }
}

// The box of the vertices, the sum of the areas, the limits of the parameters as one patch, the
// element count, the polyhedral type (not a surface of the exact family) and its record type.
TEST(KyrPolyhedralSurfaceTest, Queries_BoxAreaLimitsPatchTypeAndRecord) {
  KyrGeoFactory factory;
  Roof roof;
  KyrPolyhedralSurface* mesh =
      KyrPolyhedralSurface::Create(&factory, roof.points, roof.params, roof.triangles);
  ASSERT_NE(mesh, nullptr);
  EXPECT_EQ(mesh->GetNbElements(), 2);
  EXPECT_EQ(mesh->GetNbVertices(), 4);
  KyrMathBox box;
  mesh->GetBox(box);
  ExpectNear(box.GetLow(), KyrMathPoint(-1, 0, 0));
  ExpectNear(box.GetHigh(), KyrMathPoint(1, 2, 1));
  // The rising triangle has legs 2 and sqrt 2 at a right angle; the flat one legs 1 and 2.
  EXPECT_NEAR(mesh->GetArea(), std::sqrt(2.0) + 1.0, 1e-12);
  KyrSurLimits limits;
  mesh->GetLimits(limits);
  double lowU, lowV, highU, highV;
  limits.GetExtremities(lowU, lowV, highU, highV);
  EXPECT_EQ(lowU, -1.0);
  EXPECT_EQ(lowV, 0.0);
  EXPECT_EQ(highU, 1.0);
  EXPECT_EQ(highV, 2.0);
  int countU = 0, countV = 0;
  mesh->GetNumberOfPatches(countU, countV);
  EXPECT_EQ(countU * 10 + countV, 11);
  KyrMathBox patchBox;
  EXPECT_TRUE(mesh->GetPatchBox(1, 1, patchBox));
  EXPECT_TRUE(patchBox == box);
  EXPECT_FALSE(mesh->GetPatchBox(1, 2, patchBox));
  EXPECT_EQ(mesh->IsATypeOf(0x9200003), 1);
  EXPECT_EQ(mesh->IsATypeOf(0x9000002), 1) << "the polyhedral family";
  EXPECT_EQ(mesh->IsATypeOf(0x6000002), 0) << "not an exact surface";
  EXPECT_EQ(mesh->GetUnderlyingSurface(), nullptr);
  EXPECT_EQ(mesh->GetCanonicalSurface(), mesh);
  unsigned char flag = 0;
  EXPECT_TRUE(mesh->_IsStreamable(0, flag));
  EXPECT_EQ(flag, 1);
  EXPECT_EQ(mesh->GetType(), 433);
}

// The carried surfaces in order, each with its reference; a null surface is a null report.
TEST(KyrPolyhedralSurfaceTest, CarriedSurfaces_FirstAndReferencesInOrder) {
  KyrGeoFactory factory;
  Roof roof;
  KyrPolyhedralSurface* mesh =
      KyrPolyhedralSurface::Create(&factory, roof.points, roof.params, roof.triangles);
  ASSERT_NE(mesh, nullptr);
  EXPECT_EQ(mesh->GetFirstSurface(), nullptr);
  KyrPlane* flat =
      factory.CreatePlane(KyrMathPoint(), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0));
  KyrPlane* rising =
      factory.CreatePlane(KyrMathPoint(), KyrMathVector(1, 0, 1), KyrMathVector(0, 1, 0));
  KyrPlane* design =
      factory.CreatePlane(KyrMathPoint(), KyrMathVector(1, 0, 1), KyrMathVector(0, 1, 0));
  mesh->AddSurface(rising, design);
  mesh->AddSurface(flat);
  {
    NullReportCounter reports;
    mesh->AddSurface(nullptr);
    EXPECT_EQ(reports.Count(), 1);
  }
  EXPECT_EQ(mesh->GetNbSurfaces(), 2);
  EXPECT_EQ(mesh->GetFirstSurface(), rising);
  EXPECT_EQ(mesh->GetReferenceSurface(1), design);
  EXPECT_EQ(mesh->GetSurface(2), flat);
  EXPECT_EQ(mesh->GetReferenceSurface(2), nullptr);
  EXPECT_EQ(mesh->GetSurface(3), nullptr);
  EXPECT_EQ(mesh->GetReferenceSurface(0), nullptr);
}
}  // namespace
