// The library's box maker: the boxes it makes are closed solids of the expected cells, volume and
// corners, sound for the model's check-up and the body checker; the boxes it cannot make are
// refused without leaving a body behind.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>

#include "KyrBody.h"
#include "KyrBoxesBuilder.h"
#include "KyrCheckerBody.h"
#include "KyrCreateBodyChecker.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrListTypes.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSolidMeasures.h"
#include "KyrSubdArrayVqShellP.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestSolid.h"
#include "KyrTopData.h"
#include "KyrVqBody.h"
#include "KyrVqLog.h"
#include "KyrVqShell.h"

namespace {

// Two opposite corners. The made boxes need each `lo` below its `hi`; the refused ones break this
// on purpose, or fail on size or on a value that is not finite.
struct BoxRow {
  const char* name;
  double lo[3], hi[3];
};
void PrintTo(const BoxRow& row, std::ostream* os) { *os << row.name; }

class KyrMakeBoxMade : public ::testing::TestWithParam<BoxRow> {
 protected:
  // Cleared before each case, so the check that closes the test speaks only of calls made by this
  // box.
  void SetUp() override { ForgetOwedMembersMet(); }
};

TEST_P(KyrMakeBoxMade, ClosedSolid_OfItsVolumeAndCornersAndSound) {
  const BoxRow& row = GetParam();
  KyrGeoFactory factory;
  KyrBody* body = KyrMakeBox(factory, KyrMathPoint(row.lo[0], row.lo[1], row.lo[2]),
                             KyrMathPoint(row.hi[0], row.hi[1], row.hi[2]));
  ASSERT_NE(body, nullptr);
  KyrVqBody* impl = KyrOrxTopologyImpl::GetImplementVqBody(body);
  const double volume = (row.hi[0] - row.lo[0]) * (row.hi[1] - row.lo[1]) * (row.hi[2] - row.lo[2]);
  // The counts are vertices, edges, faces and volumes. The tolerance is relative above a volume of
  // 1 and absolute below: FarAndLarge has 1000 * 10 * 1 = 10000 and gets 1e-5, while
  // TwiceTheResolution has 0.012 and gets 1e-9.
  KyrTestExpectSolid(KyrTestReadSolid(impl),
                     {{8, 12, 6, 1},
                      1,
                      volume,
                      {row.lo[0], row.lo[1], row.lo[2]},
                      {row.hi[0], row.hi[1], row.hi[2]}},
                     1e-9 * std::fmax(1.0, volume));
  const double a = row.hi[0] - row.lo[0], b = row.hi[1] - row.lo[1], c = row.hi[2] - row.lo[2];
  // The library's own measures are checked against the same numbers as the test's reading of the
  // solid, so an error in one of them shows.
  const KyrSolidMeasures m = KyrMeasureSolid(body);
  EXPECT_EQ(m.vertices, 8);
  EXPECT_EQ(m.edges, 12);
  EXPECT_EQ(m.faces, 6);
  EXPECT_EQ(m.volumes, 1);
  EXPECT_EQ(m.lumps, 1);
  EXPECT_EQ(m.shells, 1);
  EXPECT_EQ(m.openShells, 0);
  EXPECT_NEAR(m.volume, volume, 1e-9 * std::fmax(1.0, volume));
  // For FlatBelowTheOrigin the sides are 2, 5 and 0.75, so the area is 2 * (10 + 3.75 + 1.5) =
  // 30.5.
  const double area = 2 * (a * b + b * c + c * a);
  EXPECT_NEAR(m.area, area, 1e-12 * area);
  // The model's box holds the cells with less than the resolution to spare.
  const double low[3] = {m.low.GetX(), m.low.GetY(), m.low.GetZ()};
  const double high[3] = {m.high.GetX(), m.high.GetY(), m.high.GetZ()};
  // The bounds may touch the corners but not reach a full resolution beyond them. With 0.001, the
  // unit cube's low values lie above -0.001 and up to 0, its high values from 1 to below 1.001.
  for (int k = 0; k < 3; ++k) {
    EXPECT_LE(low[k], row.lo[k]) << k;
    EXPECT_GT(low[k], row.lo[k] - factory.GetResolution()) << k;
    EXPECT_GE(high[k], row.hi[k]) << k;
    EXPECT_LT(high[k], row.hi[k] + factory.GetResolution()) << k;
  }

  KyrSubdArrayVqShellP shells;
  impl->GetShellDomains(shells);
  // Asserted because the next lines read the first entry; this array counts from 0, unlike the
  // lists.
  ASSERT_EQ(shells.GetCount(), 1);
  EXPECT_TRUE(shells[0]->IsClosed());
  EXPECT_EQ(shells[0]->GetNbCellUses(), 6);

  KyrListPtrKyrIOrxObject objects;
  objects.Append(body);
  EXPECT_EQ(KyrVqLog::check(&factory, objects, "box"), 0);
  auto* configuration = new KyrSoftwareConfiguration();
  KyrTopData data(configuration, nullptr);
  configuration->Release();
  KyrCheckerBody* checker = KyrCreateBodyChecker(&factory, &data, body, nullptr);
  ASSERT_NE(checker, nullptr);
  // The status only says that the checker ran; its verdict on the body is the separate logical
  // result.
  EXPECT_EQ(checker->Run(), 0);
  EXPECT_EQ(checker->GetLogicalResult(), 1);
  checker->Release();
  EXPECT_TRUE(NoOwedMemberMet());
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, KyrMakeBoxMade,
    ::testing::Values(BoxRow{"UnitCube", {0, 0, 0}, {1, 1, 1}},
                      BoxRow{"FlatBelowTheOrigin", {-3, -1, -0.5}, {-1, 4, 0.25}},
                      BoxRow{"TwiceTheResolution", {0, 0, 0}, {0.002, 2, 3}},
                      BoxRow{"FarAndLarge", {1e6, -2e6, 5e5}, {1e6 + 1000, -2e6 + 10, 5e5 + 1}},
                      BoxRow{"SideBelowTheInfiniteLength", {-4.5e6, 0, 0}, {4.5e6, 1, 1}},
                      BoxRow{"OffTheGrid", {0.1, 0.2, 0.3}, {1.7, 2.9, 0.8}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KyrMeasureSolid, NullBody_AllZero) {
  const KyrSolidMeasures m = KyrMeasureSolid(nullptr);
  EXPECT_EQ(m.vertices + m.edges + m.faces + m.volumes + m.lumps + m.shells + m.openShells, 0);
  EXPECT_EQ(m.area, 0);
  EXPECT_EQ(m.volume, 0);
}

class KyrMakeBoxRefused : public ::testing::TestWithParam<BoxRow> {};

TEST_P(KyrMakeBoxRefused, NullAndNoBodyLeft) {
  const BoxRow& row = GetParam();
  KyrGeoFactory factory;
  EXPECT_EQ(KyrMakeBox(factory, KyrMathPoint(row.lo[0], row.lo[1], row.lo[2]),
                       KyrMathPoint(row.hi[0], row.hi[1], row.hi[2])),
            nullptr);
  // The factory is new in each case, so a single body found in it would come from the refused
  // call.
  EXPECT_EQ(KyrTestBodiesIn(factory), 0);
}

// Ordered comparisons with NaN are false, so a test that only refuses a side at or below the limit
// would let this value through.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Both limits are themselves refused: a side of exactly 0.001 and one of exactly 1e7. The last row
// has both corners within 1e7 of the origin, but its side is 5e6 + 5e6 = 1e7, so the side itself
// must be checked and not just the coordinates.
INSTANTIATE_TEST_SUITE_P(
    Boxes, KyrMakeBoxRefused,
    ::testing::Values(BoxRow{"InvertedX", {1, 0, 0}, {0, 1, 1}},
                      BoxRow{"InvertedZ", {0, 0, 1}, {1, 1, 0}},
                      BoxRow{"FlatY", {0, 2, 0}, {1, 2, 1}},
                      BoxRow{"AtTheResolution", {0, 0, 0}, {1, 1, 0.001}},
                      BoxRow{"BelowTheResolution", {0, 0, 0}, {1, 1, 0.0005}},
                      BoxRow{"NotANumber", {0, kNaN, 0}, {1, 1, 1}},
                      BoxRow{"Infinite", {0, 0, 0}, {kInfinity, 1, 1}},
                      BoxRow{"AtTheInfiniteLength", {0, 0, 0}, {1, 1e7, 1}},
                      BoxRow{"BeyondTheInfiniteLength", {-2e7, 0, 0}, {1, 1, 1}},
                      BoxRow{"SideOfTheInfiniteLength", {-5e6, 0, 0}, {5e6, 1, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
