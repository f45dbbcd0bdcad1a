// The library's cylinder maker and the measures of bodies on cylinders: the cylinders it makes
// are closed solids of the expected cells, volume and area, sound for the model's check-up and
// the body checker; those it cannot make are refused without a body; and the volume the
// measures find for the booleans of a box and a cylinder is the exact one.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <numbers>
#include <ostream>

#include "KyrBody.h"
#include "KyrBoxesBuilder.h"
#include "KyrCheckerBody.h"
#include "KyrCreateBodyChecker.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrListTypes.h"
#include "KyrMakeCylinder.h"
#include "KyrMathPoint.h"
#include "KyrOrxJournalList.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSolidMeasures.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestSolid.h"
#include "KyrTopBooleanOperator.h"
#include "KyrTopData.h"
#include "KyrVqLog.h"

namespace {

constexpr double kPi = std::numbers::pi;

// Shared by the cylinders that must be made and those that must be refused. The base is the centre
// of the lower disc and the axis runs along +Z, as the expected box shows: base z 3 and height 40
// give z from 3 to 43.
struct CylinderRow {
  const char* name;
  double base[3];
  double radius, height;
};
void PrintTo(const CylinderRow& row, std::ostream* os) { *os << row.name; }

class KyrMakeCylinderMade : public ::testing::TestWithParam<CylinderRow> {
 protected:
  // Clears the record that NoOwedMemberMet reads at the end of the test, so that an earlier test
  // cannot make this one fail.
  void SetUp() override { ForgetOwedMembersMet(); }
};

TEST_P(KyrMakeCylinderMade, ClosedSolid_OfItsVolumeAndAreaAndSound) {
  const CylinderRow& row = GetParam();
  KyrGeoFactory factory;
  KyrBody* body = KyrMakeCylinder(factory, KyrMathPoint(row.base[0], row.base[1], row.base[2]),
                                  row.radius, row.height);
  ASSERT_NE(body, nullptr);
  const KyrSolidMeasures m = KyrMeasureSolid(body);
  // Two circles, each closed on a single vertex, and one seam joining them bound two discs and one
  // side face: 2 - 3 + 3 = 2, as Euler's formula asks of a closed surface without handles.
  EXPECT_EQ(m.vertices, 2);
  EXPECT_EQ(m.edges, 3);
  EXPECT_EQ(m.faces, 3);
  EXPECT_EQ(m.volumes, 1);
  EXPECT_EQ(m.lumps, 1);
  EXPECT_EQ(m.shells, 1);
  EXPECT_EQ(m.openShells, 0);
  const double r = row.radius, h = row.height;
  // The tolerances are relative because the rows differ widely in size: the thin cylinder has
  // volume 2.5 pi, about 7.85, the flat one 1250 pi, about 3927.
  EXPECT_NEAR(m.volume, kPi * r * r * h, 1e-9 * kPi * r * r * h);
  EXPECT_NEAR(m.area, 2 * kPi * r * (r + h), 1e-9 * 2 * kPi * r * (r + h));
  const double low[3] = {m.low.GetX(), m.low.GetY(), m.low.GetZ()};
  const double high[3] = {m.high.GetX(), m.high.GetY(), m.high.GetZ()};
  const double lo[3] = {row.base[0] - r, row.base[1] - r, row.base[2]};
  const double hi[3] = {row.base[0] + r, row.base[1] + r, row.base[2] + h};
  for (int k = 0; k < 3; ++k) {
    // The measured box may be larger than the exact one by less than the factory's resolution on
    // each side, but may cut into it by rounding only, at most 1e-9.
    EXPECT_LE(low[k], lo[k] + 1e-9) << k;
    EXPECT_GT(low[k], lo[k] - factory.GetResolution()) << k;
    EXPECT_GE(high[k], hi[k] - 1e-9) << k;
    EXPECT_LT(high[k], hi[k] + factory.GetResolution()) << k;
  }

  KyrListPtrKyrIOrxObject objects;
  objects.Append(body);
  EXPECT_EQ(KyrVqLog::check(&factory, objects, "cylinder"), 0);
  auto* configuration = new KyrSoftwareConfiguration();
  KyrTopData data(configuration, nullptr);
  // Only the test's own reference is given up here; data is still used by the checker below, so it
  // must be what keeps the configuration alive.
  configuration->Release();
  KyrCheckerBody* checker = KyrCreateBodyChecker(&factory, &data, body, nullptr);
  ASSERT_NE(checker, nullptr);
  EXPECT_EQ(checker->Run(), 0);
  EXPECT_EQ(checker->GetLogicalResult(), 1);
  checker->Release();
  EXPECT_TRUE(NoOwedMemberMet());
}

// GoogleTest builds each test's name from the row's name, so the names must be unique within the
// suite and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cylinders, KyrMakeCylinderMade,
    ::testing::Values(CylinderRow{"UnitAtTheOrigin", {0, 0, 0}, 1, 1},
                      CylinderRow{"TallAndThinOffTheAxis", {10, -7, 3}, 0.25, 40},
                      CylinderRow{"FlatAndWideBelowTheOrigin", {-3, 2, -5}, 50, 0.5},
                      CylinderRow{"FarFromTheOrigin", {2e5, 3e5, -1e5}, 3, 7}),
    [](const auto& info) { return std::string(info.param.name); });

class KyrMakeCylinderRefused : public ::testing::TestWithParam<CylinderRow> {};

TEST_P(KyrMakeCylinderRefused, NullAndNoBodyLeft) {
  const CylinderRow& row = GetParam();
  KyrGeoFactory factory;
  EXPECT_EQ(KyrMakeCylinder(factory, KyrMathPoint(row.base[0], row.base[1], row.base[2]),
                            row.radius, row.height),
            nullptr);
  // A null return alone would not show a body left half built in the factory, hence the count.
  EXPECT_EQ(KyrTestBodiesIn(factory), 0);
}

// Every ordered comparison with NaN is false, so a check of the form x > limit lets it through;
// the row puts it in the base, which checks on radius and height do not cover.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The last row needs a check of the sum: base z 9e6 and height 2e6 are each below the 1e7 refused
// as a radius, but the top lies at 1.1e7.
INSTANTIATE_TEST_SUITE_P(
    Cylinders, KyrMakeCylinderRefused,
    ::testing::Values(CylinderRow{"NegativeRadius", {0, 0, 0}, -1, 1},
                      CylinderRow{"RadiusAtTheResolution", {0, 0, 0}, 0.001, 1},
                      CylinderRow{"NoHeight", {0, 0, 0}, 1, 0},
                      CylinderRow{"NegativeHeight", {0, 0, 0}, 1, -2},
                      CylinderRow{"NotANumber", {kNaN, 0, 0}, 1, 1},
                      CylinderRow{"RadiusOfTheInfiniteLength", {0, 0, 0}, 1e7, 1},
                      CylinderRow{"TopBeyondTheInfiniteLength", {0, 0, 9e6}, 1, 2e6}),
    [](const auto& info) { return std::string(info.param.name); });

// The booleans of the box [0,4]^3 with a cylinder: the measured volume of each result.
struct BooleanRow {
  const char* name;
  double base[3];
  double radius, height;
  KyrBody* (KyrTopologicalOperator::*operation)(KyrBody*, KyrBody*,
                                                 KyrListPtrDynBoolSharedFaceData*);
  double volume;
};
void PrintTo(const BooleanRow& row, std::ostream* os) { *os << row.name; }

class KyrMeasureSolidOfBooleans : public ::testing::TestWithParam<BooleanRow> {};

TEST_P(KyrMeasureSolidOfBooleans, BoxAndCylinder_ExactVolume) {
  const BooleanRow& row = GetParam();
  KyrGeoFactory factory;
  KyrBody* box = KyrMakeBox(factory, KyrMathPoint(0, 0, 0), KyrMathPoint(4, 4, 4));
  KyrBody* cylinder = KyrMakeCylinder(
      factory, KyrMathPoint(row.base[0], row.base[1], row.base[2]), row.radius, row.height);
  ASSERT_NE(box, nullptr);
  ASSERT_NE(cylinder, nullptr);
  auto* configuration = new KyrSoftwareConfiguration();
  KyrOrxJournalList journal(configuration);
  KyrTopData data(configuration, &journal);
  configuration->Release();
  // Declared after the factory, the journal and data, so it is destroyed before them.
  std::unique_ptr<KyrTopBooleanOperator> op(KyrCreateTopBooleanOperator(&factory, &data, nullptr));
  KyrBody* result = ((*op).*(row.operation))(box, cylinder, nullptr);
  ASSERT_NE(result, nullptr);
  const KyrSolidMeasures m = KyrMeasureSolid(result);
  EXPECT_EQ(m.lumps, 1);
  EXPECT_EQ(m.openShells, 0);
  EXPECT_NEAR(m.volume, row.volume, 1e-9 * row.volume);
}

// Through: the cylinder spans z from -1 to 5, volume 6 pi, of which 4 pi lies in the box, so the
// union is 64 + 6 pi - 4 pi. Corner: the axis runs along the box edge x = y = 4 and on above it,
// from z = 2 to 6, so a quarter of the disc over a height of 2 is inside, pi / 4 * 2 = pi / 2, out
// of a whole of 4 pi.
INSTANTIATE_TEST_SUITE_P(
    Booleans, KyrMeasureSolidOfBooleans,
    ::testing::Values(
        BooleanRow{"ThroughUnion", {2, 2, -1}, 1, 6, &KyrTopologicalOperator::Union, 64 + 2 * kPi},
        BooleanRow{"ThroughInter", {2, 2, -1}, 1, 6, &KyrTopologicalOperator::Inter, 4 * kPi},
        BooleanRow{"ThroughDiff", {2, 2, -1}, 1, 6, &KyrTopologicalOperator::Diff, 64 - 4 * kPi},
        BooleanRow{"CornerUnion", {4, 4, 2}, 1, 4, &KyrTopologicalOperator::Union,
                   64 + 4 * kPi - kPi / 2},
        BooleanRow{"CornerInter", {4, 4, 2}, 1, 4, &KyrTopologicalOperator::Inter, kPi / 2},
        BooleanRow{"CornerDiff", {4, 4, 2}, 1, 4, &KyrTopologicalOperator::Diff, 64 - kPi / 2}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
