// Plane/plane intersection: the common line clipped to two rectangles of parameters and to a
// search box, the solutions read back as the engine reads them, and the refusals.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>

#include "KyrEdgeCurve.h"
#include "platform/geoops/KyrGeoInterFixture.h"
#include "KyrGeometricTypes.h"
#include "KyrIntersectionSurSur.h"
#include "KyrMathBox.h"
#include "KyrPCurve.h"
#include "KyrPointOnSurface.h"
#include "KyrSurLimits.h"

namespace {

void ExpectAt(const KyrMathPoint& actual, const KyrMathPoint& expected, double tolerance = 1e-9) {
  EXPECT_NEAR(actual.GetX(), expected.GetX(), tolerance);
  EXPECT_NEAR(actual.GetY(), expected.GetY(), tolerance);
  EXPECT_NEAR(actual.GetZ(), expected.GetZ(), tolerance);
}

// Plane 1 is z = 0 limited to x, y in [0, 2]; plane 2 is x = 1 limited to y in [y0, y1] and
// z in [z0, z1]. Their common line is x = 1, z = 0, run along +y (N1 x N2 = z x x = y).
struct ClipRow {
  const char* name;
  double y0, y1, z0, z1;
  bool contacts;  // SetBoundaryContacts
  int curves;
  int points;
  double from, to;  // y of the curve's ends, or of the point (from)
};

void PrintTo(const ClipRow& row, std::ostream* os) { *os << row.name; }

class KyrPlanePlaneClipTest : public ::testing::TestWithParam<ClipRow> {
 protected:
  KyrGeoFactory factory_;
};

TEST_P(KyrPlanePlaneClipTest, Solutions_AreTheLineInsideBothRectangles) {
  const ClipRow& row = GetParam();
  KyrPlane* p1 = MakePlane(factory_, KyrMathPoint(0, 0, 0), KyrMathVector(0, 0, 1));
  KyrPlane* p2 = MakePlane(factory_, KyrMathPoint(1, 0, 0), KyrMathVector(1, 0, 0));
  KyrIntersectionSurSur* op = KyrCreateIntersection(&factory_, nullptr, p1, p2, 1);
  ASSERT_NE(op, nullptr);
  op->SetLimits(p1, LimitsCovering(*p1, {KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 0)}));
  op->SetLimits(
      p2, LimitsCovering(*p2, {KyrMathPoint(1, row.y0, row.z0), KyrMathPoint(1, row.y1, row.z1)}));
  op->SetBoundaryContacts(row.contacts);
  op->Prepare();
  ASSERT_EQ(op->Run(), 0);
  EXPECT_EQ(op->GetNumberOfCurves(), row.curves);
  EXPECT_EQ(op->GetNumberOfPoints(), row.points);
  EXPECT_EQ(op->GetNumberOfSurfaces(), 0);
  EXPECT_FALSE(op->NextSurface());

  int walked = 0;
  while (op->NextCurve()) {
    ++walked;
    KyrEdgeCurve* edge = op->GetEdgeCurve();
    ASSERT_NE(edge, nullptr);
    EXPECT_EQ(edge->GetVolatileType(), KyrGeometricTypes::kIntersectionCurve);
    const KyrMathPoint start(1, row.from, 0);
    const KyrMathPoint end(1, row.to, 0);
    ExpectAt(edge->EvalPoint(KyrCrvParam(0.0)), start);
    ExpectAt(edge->EvalPoint(KyrCrvParam(1.0)), end);
    for (KyrPlane* plane : {p1, p2}) {
      KyrPCurve* pcurve = op->GetPCurve(plane);
      ASSERT_NE(pcurve, nullptr);
      EXPECT_EQ(pcurve->GetSurface(), plane);
      EXPECT_TRUE(edge->HasCurve(pcurve));
      ExpectAt(pcurve->EvalPoint(KyrCrvParam(0.0)), start);
      ExpectAt(pcurve->EvalPoint(KyrCrvParam(1.0)), end);
      EXPECT_EQ(op->GetIntersectionCrossing(plane), 1);
    }
    EXPECT_EQ(op->GetIntersectionSign(p1), -1);
    EXPECT_EQ(op->GetIntersectionSign(p2), 1);
    int s = -1, e = -1;
    op->GetStartingPointsIndex(s, e);
    EXPECT_EQ(s, 0);
    EXPECT_EQ(e, 1);
  }
  EXPECT_EQ(walked, row.curves);
  op->BeginningCurve();
  EXPECT_EQ(op->NextCurve(), row.curves > 0);

  while (op->NextPoint()) {
    for (KyrPlane* plane : {p1, p2}) {
      KyrPointOnSurface* point = op->GetPoint(plane);
      ASSERT_NE(point, nullptr);
      EXPECT_EQ(point->GetSurface(), plane);
      ExpectAt(point->GetMathPoint(), KyrMathPoint(1, row.from, 0), 1e-3);
      EXPECT_EQ(op->GetParam(plane), point->GetSurParam());
    }
  }
  op->Remove();
}

const ClipRow kClipRows[] = {
    {"OverlapAtOneEnd", 1, 3, -1, 1, true, 1, 0, 1, 2},
    {"InsideTheFirst", 0.5, 1.5, -1, 1, true, 1, 0, 0.5, 1.5},
    {"BeyondBothEnds", -5, 5, -1, 1, true, 1, 0, 0, 2},
    {"EndOnTheLine", 0, 2, 0, 1, true, 1, 0, 0, 2},
    {"TouchAtAnEnd", 2, 3, -1, 1, true, 0, 1, 2, 2},
    {"TouchAtAnEndWithoutContacts", 2, 3, -1, 1, false, 0, 0, 0, 0},
    {"TouchAtCorners", 2, 3, 0, 1, true, 0, 1, 2, 2},
    {"TouchWithinResolution", 2.0005, 3, -1, 1, true, 0, 1, 2.00025, 2.00025},
    {"MissBeyondResolution", 2.002, 3, -1, 1, true, 0, 0, 0, 0},
    {"MissAlongTheLine", 2.5, 3, -1, 1, true, 0, 0, 0, 0},
    {"MissAboveTheLine", 0, 2, 0.5, 1, true, 0, 0, 0, 0},
};

INSTANTIATE_TEST_SUITE_P(Rows, KyrPlanePlaneClipTest, ::testing::ValuesIn(kClipRows),
                         [](const auto& info) { return std::string(info.param.name); });

// The ground z = 0 limited to x, y in [0, 2], and the wall x = 1 whose rectangle of limits,
// u in [-1, 1] and v in [0, 1] from (1, 1, 0), is turned about x by `angle`: its lower side
// leaves the ground at (1, 1, 0), rising towards +y. A side that the common line runs along
// within the resolution over the rectangle does not cut the line (it lies on the ground); one
// that leans more cuts it where it crosses.
struct LeanRow {
  const char* name;
  double angle;
  double from, to;  // y of the curve's ends
};

void PrintTo(const LeanRow& row, std::ostream* os) { *os << row.name; }

class KyrPlanePlaneLeanTest : public ::testing::TestWithParam<LeanRow> {
 protected:
  KyrGeoFactory factory_;
};

TEST_P(KyrPlanePlaneLeanTest, Curve_RunsAlongTheSidesItLiesOn) {
  const LeanRow& row = GetParam();
  KyrPlane* ground = MakePlane(factory_, KyrMathPoint(0, 0, 0), KyrMathVector(0, 0, 1));
  const double c = std::cos(row.angle), s = std::sin(row.angle);
  KyrPlane* wall =
      factory_.CreatePlane(KyrMathPoint(1, 1, 0), KyrMathVector(0, c, s), KyrMathVector(0, -s, c));
  ASSERT_NE(wall, nullptr);
  KyrIntersectionSurSur* op = KyrCreateIntersection(&factory_, nullptr, ground, wall, 1);
  ASSERT_NE(op, nullptr);
  op->SetLimits(ground, LimitsCovering(*ground, {KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 0)}));
  op->SetLimits(wall, KyrSurLimits(-1, 0, 1, 1));
  op->Prepare();
  ASSERT_EQ(op->Run(), 0);
  ASSERT_EQ(op->GetNumberOfCurves(), 1);
  ASSERT_TRUE(op->NextCurve());
  KyrEdgeCurve* edge = op->GetEdgeCurve();
  ASSERT_NE(edge, nullptr);
  const double ends[2] = {edge->EvalPoint(KyrCrvParam(0.0)).GetY(),
                          edge->EvalPoint(KyrCrvParam(1.0)).GetY()};
  EXPECT_NEAR(std::min(ends[0], ends[1]), row.from, 1e-6);
  EXPECT_NEAR(std::max(ends[0], ends[1]), row.to, 1e-6);
  op->Remove();
}

// The wall's lower side runs from y = 1 - cos(angle) to 1 + cos(angle); below the resolution
// over the rectangle's diagonal (sqrt 5) the whole of it lies on the ground, beyond it the part
// below the ground (y > 1) is outside the wall; the ground's side y = 0 ends the line first.
const LeanRow kLeanRows[] = {
    {"Flat", 0, 0, 2},
    {"WithinTheResolution", 1e-7, 1 - std::cos(1e-7), 1 + std::cos(1e-7)},
    {"JustWithin", 4e-4, 1 - std::cos(4e-4), 1 + std::cos(4e-4)},
    {"JustBeyond", 5e-4, 0, 1},
    {"BeyondTheResolution", 1e-2, 0, 1},
};

INSTANTIATE_TEST_SUITE_P(Rows, KyrPlanePlaneLeanTest, ::testing::ValuesIn(kLeanRows),
                         [](const auto& info) { return std::string(info.param.name); });

class KyrPlanePlaneTest : public ::testing::Test {
 protected:
  KyrGeoFactory factory_;
  KyrPlane* ground_ = MakePlane(factory_, KyrMathPoint(0, 0, 0), KyrMathVector(0, 0, 1));
};

TEST_F(KyrPlanePlaneTest, SearchBox_CutsTheCurve) {
  KyrPlane* wall = MakePlane(factory_, KyrMathPoint(1, 0, 0), KyrMathVector(1, 0, 0));
  KyrIntersectionSurSur* op = KyrCreateIntersection(&factory_, nullptr, ground_, wall, 1);
  op->SetLimits(ground_, LimitsCovering(*ground_, {KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 0)}));
  op->SetSearchBox(KyrMathBox(KyrMathPoint(0, 1.2, -1), KyrMathPoint(2, 1.4, 1)));
  ASSERT_EQ(op->Run(), 0);
  ASSERT_TRUE(op->NextCurve());
  ExpectAt(op->GetEdgeCurve()->EvalPoint(KyrCrvParam(0.0)), KyrMathPoint(1, 1.2, 0));
  ExpectAt(op->GetEdgeCurve()->EvalPoint(KyrCrvParam(1.0)), KyrMathPoint(1, 1.4, 0));
  EXPECT_FALSE(op->NextCurve());
  op->Remove();
}

TEST_F(KyrPlanePlaneTest, UnboundedPlanes_GiveACurveInsideTheirMaximalLimits) {
  KyrPlane* tilted = MakePlane(factory_, KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 1));
  KyrIntersectionSurSur* op = KyrCreateIntersection(&factory_, nullptr, ground_, tilted, 1);
  ASSERT_EQ(op->Run(), 0);
  ASSERT_EQ(op->GetNumberOfCurves(), 1);
  ASSERT_TRUE(op->NextCurve());
  EXPECT_NE(op->GetEdgeCurve(), nullptr);
  op->Remove();
}

TEST_F(KyrPlanePlaneTest, ParallelPlanes_GiveNothing) {
  for (double height : {0.0, 0.0005, 1.0}) {
    KyrPlane* other = MakePlane(factory_, KyrMathPoint(3, 4, height), KyrMathVector(0, 0, -1));
    KyrIntersectionSurSur* op = KyrCreateIntersection(&factory_, nullptr, ground_, other, 1);
    op->SetBoundaryContacts(true);
    ASSERT_EQ(op->Run(), 0);
    EXPECT_EQ(op->GetNumberOfCurves(), 0) << height;
    EXPECT_EQ(op->GetNumberOfPoints(), 0) << height;
    EXPECT_FALSE(op->NextCurve());
    op->Remove();
  }
}

TEST_F(KyrPlanePlaneTest, Misuse_RaisesTheOperatorError) {
  KyrPlane* wall = MakePlane(factory_, KyrMathPoint(1, 0, 0), KyrMathVector(1, 0, 0));
  KyrPlane* stranger = MakePlane(factory_, KyrMathPoint(0, 1, 0), KyrMathVector(0, 1, 0));
  EXPECT_EQ(GeoOpsErrorOf([&] { KyrCreateIntersection(&factory_, nullptr, ground_, nullptr, 1); }),
            KyrGeoOperatorsError::kBadArgument);
  EXPECT_EQ(GeoOpsErrorOf([&] { KyrCreateIntersection(nullptr, nullptr, ground_, wall, 1); }),
            KyrGeoOperatorsError::kBadArgument);
  KyrIntersectionSurSur* op = KyrCreateIntersection(&factory_, nullptr, ground_, wall, 1);
  EXPECT_EQ(GeoOpsErrorOf([&] { op->GetNumberOfCurves(); }), KyrGeoOperatorsError::kNotRun);
  EXPECT_EQ(GeoOpsErrorOf([&] { op->SetLimits(stranger, KyrSurLimits(0, 0, 1, 1)); }),
            KyrGeoOperatorsError::kBadArgument);
  ASSERT_EQ(op->Run(), 0);
  EXPECT_EQ(GeoOpsErrorOf([&] { op->GetEdgeCurve(); }), KyrGeoOperatorsError::kBadArgument);
  ASSERT_TRUE(op->NextCurve());
  EXPECT_EQ(GeoOpsErrorOf([&] { op->GetPCurve(stranger); }), KyrGeoOperatorsError::kBadArgument);
  EXPECT_FALSE(op->NextCurve());
  EXPECT_EQ(GeoOpsErrorOf([&] { op->GetEdgeCurve(); }), KyrGeoOperatorsError::kBadArgument);
  // A new setting asks for a new run before the results are read again.
  op->SetSearchBox(KyrMathBox(KyrMathPoint(5, 5, 5), KyrMathPoint(6, 6, 6)));
  EXPECT_EQ(GeoOpsErrorOf([&] { op->GetNumberOfCurves(); }), KyrGeoOperatorsError::kNotRun);
  ASSERT_EQ(op->Run(), 0);
  EXPECT_EQ(op->GetNumberOfCurves(), 0);
  op->Remove();
}

}  // namespace

namespace {

// The test seam's regions: read back as given, one after another, only within the amender's
// scope (an inner amender gives way to the outer one at its end); no current region refuses.
TEST(KyrIntersectionSurSurRegionSeam, RegionsAreReadBackInOrderWithinTheirScope) {
  KyrGeoFactory factory;
  KyrPlane* p1 = MakePlane(factory, KyrMathPoint(0, 0, 0), KyrMathVector(0, 0, 1));
  KyrPlane* p2 = MakePlane(factory, KyrMathPoint(0, 0, 0), KyrMathVector(0, 0, 1));
  auto regions = [&](int count) {
    KyrIntersectionSurSur* op = KyrCreateIntersection(&factory, nullptr, p1, p2, 1);
    op->Prepare();
    EXPECT_EQ(op->Run(), 0);
    std::vector<KyrEdgeCurve*> curves;
    std::vector<short> orientations;
    std::vector<int> starts, ends;
    short o1 = 0, o2 = 0;
    auto read = [&] { op->GetSurfaceBoundaries(curves, orientations, o1, o2, starts, ends); };
    EXPECT_EQ(GeoOpsErrorOf(read), KyrGeoOperatorsError::kBadArgument)
        << "no current region before the first";
    EXPECT_EQ(op->GetNumberOfSurfaces(), count);
    for (int i = 0; i < count; ++i) {
      EXPECT_TRUE(op->NextSurface());
      read();
      EXPECT_EQ(curves.size(), static_cast<std::size_t>(i + 1));
      EXPECT_EQ(o1, 1);
      EXPECT_EQ(o2, i == 0 ? 1 : -1);
      EXPECT_EQ(starts, std::vector<int>(i + 1, 7 + i));
    }
    EXPECT_FALSE(op->NextSurface());
    EXPECT_EQ(GeoOpsErrorOf(read), KyrGeoOperatorsError::kBadArgument) << "none after the last";
    op->Remove();
  };
  auto amender = [](int count) {
    return [count](KyrGeoFactory&, KyrSurface*, const KyrSurLimits&, KyrSurface*,
                   const KyrSurLimits&, std::vector<KyrIntersectionSurSurHooks::Region>& out) {
      for (int i = 0; i < count; ++i) {
        KyrIntersectionSurSurHooks::Region region;
        region.curves.assign(i + 1, nullptr);
        region.orientations.assign(i + 1, 1);
        region.orientation[0] = 1;
        region.orientation[1] = static_cast<short>(i == 0 ? 1 : -1);
        region.starts.assign(i + 1, 7 + i);
        region.ends.assign(i + 1, 0);
        out.push_back(region);
      }
    };
  };
  regions(0);
  {
    KyrIntersectionSurSurHooks::ScopedRegionAmender outer(amender(2));
    regions(2);
    {
      KyrIntersectionSurSurHooks::ScopedRegionAmender inner(amender(1));
      regions(1);
    }
    regions(2);
  }
  regions(0);
}

}  // namespace
