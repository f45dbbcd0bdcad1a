// The library's cone, sphere and torus makers: the bodies they make are closed solids of the
// expected cells, volume and area, sound for the model's check-up and the body checker; those
// they cannot make are refused without a body; and the booleans of a box with such a body that
// no face cuts keep the body.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <numbers>
#include <ostream>
#include <string>

#include "KyrBody.h"
#include "KyrBoxesBuilder.h"
#include "KyrCheckerBody.h"
#include "KyrCreateBodyChecker.h"
#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrListTypes.h"
#include "KyrMakeCone.h"
#include "KyrMakeSphere.h"
#include "KyrMakeTorus.h"
#include "KyrMathPoint.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSolidMeasures.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestSolid.h"
#include "KyrTopBooleanOperator.h"
#include "KyrTopData.h"
#include "KyrVqBody.h"
#include "KyrVqExplicitCheckServices.h"
#include "KyrVqLog.h"
#include "KyrVqLump.h"
#include "KyrVqReport.h"
#include "KyrVq_CHECKUP.h"

namespace {

// Table-driven GoogleTest suites run over rows that hold a closure instead of a body, so that a
// test builds its solid in a factory of its own. Cone(), Sphere() and Torus() derive the expected
// cells, volume, area and box from the arguments they pass on to the maker, and two tests read
// those rows: one measures and checks the whole body, the other asks the explicit checks for its
// lump's volume. Refused rows expect null and an empty factory. Boolean rows add a pointer to the
// operation, and their result is measured the same way.
constexpr double kPi = std::numbers::pi;

using Maker = std::function<KyrBody*(KyrGeoFactory&)>;

// A body, its cells and its exact volume, area and box.
struct CurvedRow {
  const char* name;
  // Called with the test's own factory; the row outlives that factory, so it must never keep a
  // body.
  Maker make;
  int vertices, edges, faces;
  double volume, area;
  // Corners of the exact axis-aligned box, in the order x, y, z.
  double low[3], high[3];
};
// GoogleTest finds this overload through the row's namespace and prints the name in its messages
// instead of the row's bytes.
void PrintTo(const CurvedRow& row, std::ostream* os) { *os << row.name; }

// The truncated cone of radii r0 (at the base, at z) and r1 (at the top, h higher) about the
// vertical through (x, y); r1 or r0 may be 0 (an apex).
CurvedRow Cone(const char* name, double x, double y, double z, double r0, double r1, double h) {
  // Counts the flat ends: a zero radius is an apex and has no disc or circle. A pointed cone gives
  // 1, hence 2 edges and 2 faces; a frustum gives 2, hence 3 and 3. With the 2 vertices, V - E + F
  // is 2 either way.
  const int ends = (r0 > 0) + (r1 > 0);
  // The sign of r1 - r0 doesn't matter to hypot, so widening and narrowing cones share the
  // formula. Radii 3 and 1 with height 2 give sqrt(8).
  const double slant = std::hypot(h, r1 - r0);
  // The wider end sets the box in x and y, whichever end it is.
  const double r = std::max(r0, r1);
  // The closure copies its arguments, because it runs long after this function has returned. For
  // radii 3 and 1 and height 2 the volume is pi * 2 * (9 + 3 + 1) / 3 = 26 pi / 3; the area adds
  // the two discs to the lateral face, and an apex adds a disc of zero.
  return {name,
          [=](KyrGeoFactory& f) { return KyrMakeCone(f, KyrMathPoint(x, y, z), r0, r1, h); },
          2,
          1 + ends,
          1 + ends,
          kPi * h * (r0 * r0 + r0 * r1 + r1 * r1) / 3,
          kPi * (r0 + r1) * slant + kPi * (r0 * r0 + r1 * r1),
          {x - r, y - r, z},
          {x + r, y + r, z + h}};
}

// Two vertices, two edges and two faces again give V - E + F = 2, as a closed surface without a
// handle must.
CurvedRow Sphere(const char* name, double x, double y, double z, double r) {
  return {name,
          [=](KyrGeoFactory& f) { return KyrMakeSphere(f, KyrMathPoint(x, y, z), r); },
          2,
          2,
          2,
          4 * kPi * r * r * r / 3,
          4 * kPi * r * r,
          {x - r, y - r, z - r},
          {x + r, y + r, z + r}};
}

// One vertex, two edges and one face give V - E + F = 0, the value for a surface with one handle.
// Volume and area are the tube's disc and circle carried along the path 2 pi big: radii 2 and 1
// give 4 pi^2 and 8 pi^2.
CurvedRow Torus(const char* name, double x, double y, double z, double big, double r) {
  return {name,
          [=](KyrGeoFactory& f) { return KyrMakeTorus(f, KyrMathPoint(x, y, z), big, r); },
          1,
          2,
          1,
          2 * kPi * kPi * big * r * r,
          4 * kPi * kPi * big * r,
          {x - big - r, y - big - r, z - r},
          {x + big + r, y + big + r, z + r}};
}

class KyrMakeCurvedSolidMade : public ::testing::TestWithParam<CurvedRow> {
 protected:
  // Runs before each row, so that the NoOwedMemberMet() closing a test answers for that row alone.
  void SetUp() override { ForgetOwedMembersMet(); }
};

TEST_P(KyrMakeCurvedSolidMade, ClosedSolid_OfItsVolumeAndAreaAndSound) {
  const CurvedRow& row = GetParam();
  KyrGeoFactory factory;
  KyrBody* body = row.make(factory);
  // Must stop the test, as everything below uses the body.
  ASSERT_NE(body, nullptr);
  const KyrSolidMeasures m = KyrMeasureSolid(body);
  EXPECT_EQ(m.vertices, row.vertices);
  EXPECT_EQ(m.edges, row.edges);
  EXPECT_EQ(m.faces, row.faces);
  EXPECT_EQ(m.volumes, 1);
  EXPECT_EQ(m.lumps, 1);
  EXPECT_EQ(m.shells, 1);
  EXPECT_EQ(m.openShells, 0);
  // Relative, since the rows' volumes run from about 0.6 to over 1e8.
  EXPECT_NEAR(m.volume, row.volume, 1e-9 * row.volume);
  // The model's face areas are a quadrature of the fans of its loops, exact on planes and
  // cylinders and within a few parts in 1e5 on the other surfaces.
  EXPECT_NEAR(m.area, row.area, 1e-4 * row.area);
  const double low[3] = {m.low.GetX(), m.low.GetY(), m.low.GetZ()};
  const double high[3] = {m.high.GetX(), m.high.GetY(), m.high.GetZ()};
  for (int k = 0; k < 3; ++k) {
    // The bounds are one-sided on purpose: the measured box may be larger than the exact one by
    // less than the resolution, but smaller by rounding only. At coordinates near 3e5 neighbouring
    // doubles are about 6e-11 apart, so 1e-9 still leaves room.
    EXPECT_LE(low[k], row.low[k] + 1e-9) << k;
    EXPECT_GT(low[k], row.low[k] - factory.GetResolution()) << k;
    EXPECT_GE(high[k], row.high[k] - 1e-9) << k;
    EXPECT_LT(high[k], row.high[k] + factory.GetResolution()) << k;
  }

  KyrListPtrKyrIOrxObject objects;
  objects.Append(body);
  EXPECT_EQ(KyrVqLog::check(&factory, objects, row.name), 0);
  auto* configuration = new KyrSoftwareConfiguration();
  KyrTopData data(configuration, nullptr);
  // Gives up the test's own reference, which is possible only after the data has been constructed
  // from the pointer.
  configuration->Release();
  KyrCheckerBody* checker = KyrCreateBodyChecker(&factory, &data, body, nullptr);
  ASSERT_NE(checker, nullptr);
  EXPECT_EQ(checker->Run(), 0);
  // Run() returning 0 and a logical result of 1 are separate conditions, both required. The result
  // is copied out because the checker must not be used after its Release().
  const bool valid = checker->GetLogicalResult() == 1;
  checker->Release();
  EXPECT_TRUE(valid);
  EXPECT_TRUE(NoOwedMemberMet());
}

// The volume the explicit checks measure of the body's one lump is its exact volume: the
// degenerated-volume check under a minimum above it reports the volume it measured (to seven
// figures, the report's own rounding).
TEST_P(KyrMakeCurvedSolidMade, ExplicitLumpVolume_IsTheExactVolume) {
  const CurvedRow& row = GetParam();
  KyrGeoFactory factory;
  KyrBody* body = row.make(factory);
  ASSERT_NE(body, nullptr);
  KyrVqBody* impl = KyrOrxTopologyImpl::GetImplementVqBody(body);
  // Domains are numbered from 1, so the single lump is GetDomain(1).
  ASSERT_EQ(impl->GetNbDomains(), 1);
  KyrVqLump* lump = KyrOrxTopologyImpl::GetImplementVqLump(impl->GetDomain(1));
  ASSERT_NE(lump, nullptr);
  KyrVq_CHECKUP checkup("curved solid", 0);
  // Twice the exact volume as the minimum makes a correct measure fall below it, which forces the
  // report that carries the number. For the unit sphere the minimum is about 8.378 against a
  // volume of 4.189.
  KyrVqExplicitCheckServices::CheckLump_VolumeDegenerated(lump, checkup, 2 * row.volume, -1, false,
                                                          false, false, -1, false);
  const auto& reports = checkup.GetListOfKyrVqReport();
  ASSERT_EQ(reports.size(), 1u);
  const KyrVqReport* report = reports.front();
  // Guards the index below, which would be -1 for a report without values.
  ASSERT_GE(report->GetNbValues(), 1);
  // The volume is the report's last value, as text. Rounding to seven figures moves it by at most
  // 5e-7 of itself, so the tolerance of 1e-6 covers the rounding and little more.
  EXPECT_NEAR(std::stod(report->GetValue(report->GetNbValues() - 1)), row.volume,
              1e-6 * row.volume);
  EXPECT_TRUE(NoOwedMemberMet());
}

// Each name becomes part of a test's name, so it must be unique in the table and use only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Bodies, KyrMakeCurvedSolidMade,
                         ::testing::Values(Cone("ConeApexUp", 0, 0, 0, 1, 0, 1),
                                           Cone("ConeApexDown", 3, -2, 1, 0, 2, 5),
                                           Cone("FrustumNarrowingUp", -4, 1, -2, 3, 1, 2),
                                           Cone("FrustumWideningUp", 10, 10, 10, 0.5, 4, 0.25),
                                           Cone("ConeFarFromTheOrigin", 2e5, -3e5, 1e5, 2, 0, 7),
                                           Sphere("UnitSphereAtTheOrigin", 0, 0, 0, 1),
                                           Sphere("SphereOffTheOrigin", 7, -3, 12, 2.5),
                                           Sphere("LargeSphere", -1e3, 5e2, 0, 400),
                                           Torus("RingAtTheOrigin", 0, 0, 0, 2, 1),
                                           Torus("ThinRingOffTheOrigin", 5, 5, 10, 3, 0.25),
                                           Torus("FatRing", -2, 7, -1, 1.5, 1.4)),
                         [](const auto& info) { return std::string(info.param.name); });

struct RefusedRow {
  const char* name;
  Maker make;
};
void PrintTo(const RefusedRow& row, std::ostream* os) { *os << row.name; }

class KyrMakeCurvedSolidRefused : public ::testing::TestWithParam<RefusedRow> {};

// The null answer alone would not show a maker that gave up halfway, so the bodies remaining in
// the factory are counted too.
TEST_P(KyrMakeCurvedSolidRefused, NullAndNoBodyLeft) {
  KyrGeoFactory factory;
  EXPECT_EQ(GetParam().make(factory), nullptr);
  EXPECT_EQ(KyrTestBodiesIn(factory), 0);
}

// Every ordered comparison with NaN is false, so a range test that only looks for values beyond a
// limit would let it through.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
const KyrMathPoint kOrigin(0, 0, 0);

// Turns each lambda, which has a type of its own, into the one row type of the table.
RefusedRow Refused(const char* name, Maker make) { return {name, std::move(make)}; }

// Several rows sit on a limit or fail only in combination. The cone based at 9e6 with height 2e6
// has both numbers below 1e7, but its top is at 1.1e7. A torus of radii 1 and 1 has an inner
// radius of 0, whereas 1.5 and 1.4 above leave 0.1 and are made. A top radius of 0 is a valid
// apex, but 0.001 is refused.
INSTANTIATE_TEST_SUITE_P(
    Bodies, KyrMakeCurvedSolidRefused,
    ::testing::Values(
        Refused("ConeOfEqualRadii", [](auto& f) { return KyrMakeCone(f, kOrigin, 1, 1, 1); }),
        Refused("ConeOfTwoApexes", [](auto& f) { return KyrMakeCone(f, kOrigin, 0, 0, 1); }),
        Refused("ConeOfNegativeRadius", [](auto& f) { return KyrMakeCone(f, kOrigin, -1, 0, 1); }),
        Refused("ConeOfRadiusAtTheResolution",
                [](auto& f) { return KyrMakeCone(f, kOrigin, 1, 0.001, 1); }),
        Refused("ConeWithoutHeight", [](auto& f) { return KyrMakeCone(f, kOrigin, 1, 0, 0); }),
        Refused("ConeOfNegativeHeight", [](auto& f) { return KyrMakeCone(f, kOrigin, 1, 0, -1); }),
        Refused("ConeAlmostFlat", [](auto& f) { return KyrMakeCone(f, kOrigin, 1e4, 0, 1e-2); }),
        Refused("ConeTopBeyondTheInfiniteLength",
                [](auto& f) { return KyrMakeCone(f, KyrMathPoint(0, 0, 9e6), 1, 0, 2e6); }),
        Refused("ConeNotANumber",
                [](auto& f) { return KyrMakeCone(f, KyrMathPoint(0, kNaN, 0), 1, 0, 1); }),
        Refused("SphereOfNoRadius", [](auto& f) { return KyrMakeSphere(f, kOrigin, 0); }),
        Refused("SphereOfRadiusAtTheResolution",
                [](auto& f) { return KyrMakeSphere(f, kOrigin, 0.001); }),
        Refused("SphereOfTheInfiniteLength",
                [](auto& f) { return KyrMakeSphere(f, kOrigin, 1e7); }),
        Refused("SphereNotANumber",
                [](auto& f) { return KyrMakeSphere(f, KyrMathPoint(kNaN, 0, 0), 1); }),
        Refused("TorusMeetingItsAxis", [](auto& f) { return KyrMakeTorus(f, kOrigin, 1, 1); }),
        Refused("TorusOfThinTube", [](auto& f) { return KyrMakeTorus(f, kOrigin, 1, 0.001); }),
        Refused("TorusOfTheInfiniteLength",
                [](auto& f) { return KyrMakeTorus(f, kOrigin, 1e7, 1); }),
        Refused("TorusNotANumber",
                [](auto& f) { return KyrMakeTorus(f, KyrMathPoint(0, 0, kNaN), 2, 1); })),
    [](const auto& info) { return std::string(info.param.name); });

// The booleans of the box [0,10]^3 with a curved body that no face of the box cuts, inside it
// or apart from it: the measured volume of each result, its lumps and its closed shells. A
// ball of one face bounded by its seam alone was a skin the booleans removed, so that the ball
// was lost without an error.
struct ApartRow {
  const char* name;
  Maker make;
  // A pointer to a member of the operator's base class, so one test body serves both operations.
  KyrBody* (KyrTopologicalOperator::*operation)(KyrBody*, KyrBody*,
                                                KyrListPtrDynBoolSharedFaceData*);
  // A cavity adds a shell but no lump (1 and 2); a separate body adds one of each (2 and 2).
  int lumps, shells;
  double volume;
};
void PrintTo(const ApartRow& row, std::ostream* os) { *os << row.name; }

class KyrMakeCurvedSolidApart : public ::testing::TestWithParam<ApartRow> {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
};

TEST_P(KyrMakeCurvedSolidApart, BoxAndBody_ExactVolume) {
  const ApartRow& row = GetParam();
  KyrGeoFactory factory;
  KyrBody* box = KyrMakeBox(factory, KyrMathPoint(0, 0, 0), KyrMathPoint(10, 10, 10));
  KyrBody* body = row.make(factory);
  ASSERT_NE(box, nullptr);
  ASSERT_NE(body, nullptr);
  auto* configuration = new KyrSoftwareConfiguration();
  KyrOrxJournalList journal(configuration);
  KyrTopData data(configuration, &journal);
  configuration->Release();
  // Declared after the data, the journal and the factory, so it is destroyed before them.
  std::unique_ptr<KyrTopBooleanOperator> op(KyrCreateTopBooleanOperator(&factory, &data, nullptr));
  // The box comes first because a difference depends on the order: it is the box less the body.
  KyrBody* result = ((*op).*(row.operation))(box, body, nullptr);
  ASSERT_NE(result, nullptr);
  const KyrSolidMeasures m = KyrMeasureSolid(result);
  EXPECT_EQ(m.lumps, row.lumps);
  EXPECT_EQ(m.shells, row.shells);
  EXPECT_EQ(m.openShells, 0);
  // A lost body can't pass: the ball missing from the difference would give 1000 instead of about
  // 966.49, against a tolerance near 1e-6.
  EXPECT_NEAR(m.volume, row.volume, 1e-9 * row.volume);
  EXPECT_TRUE(NoOwedMemberMet());
}

// About 33.51, 59.22 and 12.57 for the three constants, each the formula of its maker's row with
// the radii written in.
constexpr double kBall = 4 * kPi * 8 / 3;        // radius 2
constexpr double kRing = 2 * kPi * kPi * 3 * 1;  // radii 3 and 1
constexpr double kCone = kPi * 4 * 3 / 3;        // radius 2, 3 high

// The inner bodies keep clear of all the box's faces: the ring spans 1 to 9 in x and y and 4 to 6
// in z, and the cone rises from z = 2 to its apex at 5. The separate ones are centred or based at
// 50 along one axis, far beyond the box's 10.
INSTANTIATE_TEST_SUITE_P(
    Booleans, KyrMakeCurvedSolidApart,
    ::testing::Values(
        ApartRow{"BallInsideDiff",
                 [](auto& f) { return KyrMakeSphere(f, KyrMathPoint(5, 5, 5), 2); },
                 &KyrTopologicalOperator::Diff, 1, 2, 1000 - kBall},
        ApartRow{"BallApartUnion",
                 [](auto& f) { return KyrMakeSphere(f, KyrMathPoint(50, 5, 5), 2); },
                 &KyrTopologicalOperator::Union, 2, 2, 1000 + kBall},
        ApartRow{"RingInsideDiff",
                 [](auto& f) { return KyrMakeTorus(f, KyrMathPoint(5, 5, 5), 3, 1); },
                 &KyrTopologicalOperator::Diff, 1, 2, 1000 - kRing},
        ApartRow{"RingApartUnion",
                 [](auto& f) { return KyrMakeTorus(f, KyrMathPoint(5, 50, 5), 3, 1); },
                 &KyrTopologicalOperator::Union, 2, 2, 1000 + kRing},
        ApartRow{"ConeInsideDiff",
                 [](auto& f) { return KyrMakeCone(f, KyrMathPoint(5, 5, 2), 2, 0, 3); },
                 &KyrTopologicalOperator::Diff, 1, 2, 1000 - kCone},
        ApartRow{"ConeApartUnion",
                 [](auto& f) { return KyrMakeCone(f, KyrMathPoint(5, 5, 50), 2, 0, 3); },
                 &KyrTopologicalOperator::Union, 2, 2, 1000 + kCone}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
