// The sampled-point wall methods on planar pairs (distance, parallelism, overlap), and their
// checks of distances, quasi-offset distances, normals and twist, each as a table.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>

#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrMathBox.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSurLimits.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"
#include "KyrWallFacesAnalyzerImpl.h"

namespace {
KyrFace* FaceItf(KyrVqFace* face) { return static_cast<KyrFace*>(face->GetInterface()); }

const std::vector<std::vector<std::pair<double, double>>> kSquare10 = {
    {{0, 0}, {10, 0}, {10, 10}, {0, 10}}};

class KyrWallSampledTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    nullReports_ = KyrOrxnullHooks::Count();
    configuration_ = new KyrSoftwareConfiguration();
    floor_ = FaceItf(brep_.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                    KyrMathVector(0, 1, 0), kSquare10));
  }
  void TearDown() override {
    configuration_->Release();
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(KyrOrxnullHooks::Count(), nullReports_) << "no impossible null was met";
  }
  long nullReports_ = 0;
  // An analyzer of the floor and `other` (its pilot read now, from the configuration).
  std::unique_ptr<KyrWallFacesAnalyzerImpl> Make(KyrFace* other) {
    return std::make_unique<KyrWallFacesAnalyzerImpl>(&factory_, configuration_, floor_, other, 1,
                                                      1, 1, nullptr);
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrSoftwareConfiguration* configuration_ = nullptr;
  KyrFace* floor_ = nullptr;
};

// A sampled face against the floor square [0, 10]^2 of z = 0, and what each method answers.
struct PlanarPairCase {
  const char* name;
  KyrMathPoint origin;
  KyrMathVector u;
  KyrMathVector v;
  int byPoint;       // TestByPointProjection
  int byNormal;      // TestByNormalProjection
  double thickness;  // of a method that answers 0
};

void PrintTo(const PlanarPairCase& c, std::ostream* os) { *os << c.name; }

class KyrWallPlanarPairTest : public KyrWallSampledTest,
                              public ::testing::WithParamInterface<PlanarPairCase> {};

// The five samples of the one-way test on the sampled face, projected on the floor's plane.
TEST_P(KyrWallPlanarPairTest, MethodsOnFiveSamples) {
  const PlanarPairCase& c = GetParam();
  KyrMathVector u = c.u;
  u.Normalize();
  KyrFace* sampled = FaceItf(brep_.MakeFace(c.origin, u, c.v, kSquare10));
  std::unique_ptr<KyrWallFacesAnalyzerImpl> analyzer = Make(sampled);
  const KyrSurLimits* limits = sampled->Get2DBoundingBox();
  ASSERT_NE(limits, nullptr);
  const KyrSurParam samples[5] = {limits->GetParamAt(0.5, 0.5), limits->GetParamAt(0.25, 0.25),
                                  limits->GetParamAt(0.75, 0.75), limits->GetParamAt(0.75, 0.25),
                                  limits->GetParamAt(0.25, 0.75)};
  const double R = factory_.GetTolerance().GetResolution();
  double thickness = -1.0;
  EXPECT_EQ(analyzer->TestByPointProjection(samples, floor_, sampled, R, thickness), c.byPoint);
  if (c.byPoint == 0) {
    EXPECT_NEAR(thickness, c.thickness, 1e-9);
  }
  thickness = -1.0;
  EXPECT_EQ(analyzer->TestByNormalProjection(samples, floor_, sampled, R, thickness), c.byNormal);
  if (c.byNormal == 0) {
    EXPECT_NEAR(thickness, c.thickness, 1e-9);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, KyrWallPlanarPairTest,
    ::testing::Values(
        PlanarPairCase{"ParallelAbove", KyrMathPoint(0, 0, 2), KyrMathVector(1, 0, 0),
                       KyrMathVector(0, 1, 0), 0, 0, 2.0},
        PlanarPairCase{"ParallelBelowReversed", KyrMathPoint(0, 10, -1.5), KyrMathVector(1, 0, 0),
                       KyrMathVector(0, -1, 0), 0, 0, 1.5},
        PlanarPairCase{"HalfOverlap", KyrMathPoint(5, 0, 2), KyrMathVector(1, 0, 0),
                       KyrMathVector(0, 1, 0), 0, 0, 2.0},
        // Distances agree, but no sample pair lies inside both faces; no normal meets the floor.
        PlanarPairCase{"ParallelApart", KyrMathPoint(20, 0, 2), KyrMathVector(1, 0, 0),
                       KyrMathVector(0, 1, 0), 1, 4, 0.0},
        PlanarPairCase{"Tilted", KyrMathPoint(0, 0, 2), KyrMathVector(1, 0, 0.1),
                       KyrMathVector(0, 1, 0), 1, 1, 0.0},
        // Normals parallel to the floor: nothing projects along them.
        PlanarPairCase{"Perpendicular", KyrMathPoint(5, 0, 0), KyrMathVector(0, 1, 0),
                       KyrMathVector(0, 0, 1), 1, 4, 0.0},
        PlanarPairCase{"Coplanar", KyrMathPoint(2, 2, 0), KyrMathVector(1, 0, 0),
                       KyrMathVector(0, 1, 0), 1, 1, 0.0}),
    [](const ::testing::TestParamInfo<PlanarPairCase>& info) { return info.param.name; });

// The distance checks: a row of five sample distances (the first one is d0 of the legacy check).
struct DistancesCase {
  const char* name;
  int mode;
  double d[5];
  int legacy;  // CheckDistancesLegacy
  int check;   // CheckDistances
  unsigned char few;
  double thickness;  // of CheckDistances when it answers 0
};

void PrintTo(const DistancesCase& c, std::ostream* os) { *os << c.name; }

class KyrWallDistancesTest : public KyrWallSampledTest,
                             public ::testing::WithParamInterface<DistancesCase> {};

TEST_P(KyrWallDistancesTest, LegacyAndCurrentChecks) {
  const DistancesCase& c = GetParam();
  std::unique_ptr<KyrWallFacesAnalyzerImpl> analyzer = Make(floor_);
  analyzer->SetMode(c.mode);
  const double R = 0.001;
  double thickness = -1.0;
  EXPECT_EQ(analyzer->CheckDistancesLegacy(R, c.d[0], c.d + 1, thickness), c.legacy);
  if (c.legacy == 0) {
    EXPECT_EQ(thickness, c.d[0]);
  }
  thickness = -1.0;
  unsigned char few = 9;
  EXPECT_EQ(analyzer->CheckDistances(R, c.d, thickness, few), c.check);
  EXPECT_EQ(few, c.few);
  if (c.check == 0) {
    EXPECT_EQ(thickness, c.thickness);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrWallDistancesTest,
    ::testing::Values(DistancesCase{"AllEqual", 1, {2, 2, 2, 2, 2}, 0, 0, 0, 2},
                      DistancesCase{"OneTouching", 1, {2, 0, 2, 2, 2}, 0, 0, 0, 2},
                      DistancesCase{"TwoTouching", 1, {2, 0, 0, 2, 2}, 0, 0, 0, 2},
                      DistancesCase{"ThreeTouching", 1, {2, 0, 0, 0, 2}, 0, 1, 0, 0},
                      DistancesCase{"AllButCentreTouch", 1, {2, 0, 0, 0, 0}, 1, 1, 0, 0},
                      DistancesCase{"TwoDistancesModeZero", 0, {2, 0, 0, 0, 2}, 0, 0, 1, 2},
                      DistancesCase{"ThreeDistancesModeZero", 0, {2, 2, 2, 0, 0}, 0, 0, 1, 2},
                      DistancesCase{"OneDistanceModeZero", 0, {0, 0, 0, 0, 2}, 1, 1, 0, 0},
                      DistancesCase{"CentreTouching", 1, {0, 3, 3, 3, 3}, 1, 0, 0, 3},
                      DistancesCase{"OneDiffers", 1, {2, 2, 2.01, 2, 2}, 1, 1, 0, 0},
                      DistancesCase{"WithinResolution", 1, {2, 2, 2.0005, 2, 2}, 0, 0, 0, 2},
                      DistancesCase{"NoneNonZero", 1, {0, 0, 0, 0, 0}, 1, 1, 0, 0}),
    [](const ::testing::TestParamInfo<DistancesCase>& info) { return info.param.name; });

// The quasi-offset checks, plain and robust, on the newest level and on the oldest level that
// has them (the ratio bound then comes from the angle tolerance).
struct QuasiCase {
  const char* name;
  bool older;
  double d[5];
  double size;
  int plain;
  int robust;
  double thickness;  // of the plain check when it answers 0, else of the robust one
};

void PrintTo(const QuasiCase& c, std::ostream* os) { *os << c.name; }

class KyrWallQuasiTest : public KyrWallSampledTest,
                         public ::testing::WithParamInterface<QuasiCase> {};

TEST_P(KyrWallQuasiTest, SpreadAgainstSize) {
  const QuasiCase& c = GetParam();
  if (c.older)
    configuration_->SetOrxLevel("KyrWallFacesAnalyzerPilot",
                                KyrOrxVersionLevel_WallFacesAnalyzer_QuasiOffset);
  std::unique_ptr<KyrWallFacesAnalyzerImpl> analyzer = Make(floor_);
  const double R = 0.001;
  const double A = factory_.GetTolerance().GetAngleTolerance();
  double thickness = -1.0;
  EXPECT_EQ(analyzer->CheckQuasiOffsetDistances(R, A, c.d, c.size, thickness), c.plain);
  if (c.plain == 0) {
    EXPECT_NEAR(thickness, c.thickness, 1e-12);
  }
  if (c.plain != 0) {
    EXPECT_EQ(thickness, 0.0);
  }
  thickness = -1.0;
  EXPECT_EQ(analyzer->CheckQuasiOffsetDistancesRobust(R, A, c.d, c.size, thickness), c.robust);
  if (c.robust == 0) {
    EXPECT_NEAR(thickness, c.thickness, 1e-12);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrWallQuasiTest,
    ::testing::Values(
        QuasiCase{"SmallSpread", false, {2.00, 2.01, 2.02, 2.00, 2.01}, 100, 0, 0, 2.008},
        QuasiCase{"Equal", false, {3, 3, 3, 3, 3}, 10, 0, 0, 3},
        QuasiCase{"TouchingLeftOutByRobust", false, {2, 0, 2, 2, 2}, 100, 1, 0, 2},
        QuasiCase{"TwoCountedOnly", false, {2, 0, 0, 0, 2}, 100, 1, 1, 0},
        QuasiCase{"SpreadAboveRatio", false, {2, 2.15, 2, 2, 2}, 14.142135623730951, 1, 1, 0},
        QuasiCase{"SpreadAboveRelative", false, {2, 3, 2, 2, 2}, 1000, 1, 1, 0},
        QuasiCase{"ZeroSize", false, {2, 2, 2, 2, 2}, 0, 1, 1, 0},
        // Below the third quasi-offset level the ratio bound is wide: only the relative spread
        // (at most 100 R) holds; the size is that of the second face (the floor's diagonal).
        QuasiCase{"OlderLevelWideRatio", true, {2, 2.15, 2, 2, 2}, 0, 0, 0, 2.03}),
    [](const ::testing::TestParamInfo<QuasiCase>& info) { return info.param.name; });

// Normals at the five samples: parallel or opposite within the tolerance, samples without both
// normals skipped, none compared is no answer.
TEST_F(KyrWallSampledTest, CheckNormals_Table) {
  std::unique_ptr<KyrWallFacesAnalyzerImpl> analyzer = Make(floor_);
  const KyrMathVector z(0, 0, 1);
  KyrMathVector off(0.1, 0, 1);
  off.Normalize();
  struct Row {
    const char* name;
    KyrMathVector f;
    unsigned char okF;
    int expected;
  } rows[] = {{"Parallel", z, 1, 0},
              {"Opposite", -z, 1, 0},
              {"OffByATenth", off, 1, 1},
              {"NoneCompared", off, 0, 1}};
  for (const Row& row : rows) {
    const unsigned char okS[5] = {1, 1, 1, 1, 1};
    const unsigned char okF[5] = {1, 1, row.okF, row.okF, row.okF};
    const KyrMathVector ns[5] = {z, z, z, z, z};
    const KyrMathVector nf[5] = {row.okF ? z : off, z, row.f, row.f, row.f};
    const unsigned char noneS[5] = {0, 0, 0, 0, 0};
    const int got = analyzer->CheckNormals(0.01, row.okF ? okS : noneS, ns, okF, nf);
    EXPECT_EQ(got, row.expected) << row.name;
  }
}

// Twist: two segments from samples to images that cross are twisted at every stabilisation
// level; parallel segments are not; from the second level, a failed projection is skipped.
TEST_F(KyrWallSampledTest, DetectTwist_ByLevel) {
  const KyrMathPoint onS[2] = {KyrMathPoint(0, 0, 0), KyrMathPoint(10, 0, 0)};
  const KyrMathPoint crossed[2] = {KyrMathPoint(10, 0, 2), KyrMathPoint(0, 0, 2)};
  const KyrMathPoint straight[2] = {KyrMathPoint(0, 0, 2), KyrMathPoint(10, 0, 2)};
  const int projected[2] = {0, 0};
  const int oneFailed[2] = {0, 1};
  for (int level : {KyrOrxVersionLevel_WallFacesAnalyzer_TwistDetection,
                    KyrOrxVersionLevel_WallFacesAnalyzer_TwistDetectionStabilization,
                    KyrOrxVersionLevel_WallFacesAnalyzer_TwistDetectionStabilization_Level2,
                    KyrOrxVersionLevel_WallFacesAnalyzer_TwistDetectionStabilization_Level3}) {
    configuration_->SetOrxLevel("KyrWallFacesAnalyzerPilot", level);
    std::unique_ptr<KyrWallFacesAnalyzerImpl> analyzer = Make(floor_);
    const int rank = analyzer->GetPilot().TwistDetectionStabilization();
    EXPECT_TRUE(analyzer->DetectTwist(2, onS, crossed, projected)) << "rank " << rank;
    EXPECT_FALSE(analyzer->DetectTwist(2, onS, straight, projected)) << "rank " << rank;
    EXPECT_EQ(analyzer->DetectTwist(2, onS, crossed, oneFailed), rank < 2) << "rank " << rank;
  }
  KyrWallFacesAnalyzerImpl noFactory(nullptr, configuration_, floor_, floor_, 1, 1, 1, nullptr);
  EXPECT_TRUE(noFactory.DetectTwist(2, onS, straight, projected));
}

// The two projections of one point: to the closest point of a plane, and along a direction that
// must meet the target face's box first.
TEST_F(KyrWallSampledTest, Projections_ClosestAndAlongDirection) {
  std::unique_ptr<KyrWallFacesAnalyzerImpl> analyzer = Make(floor_);
  KyrSurface* plane = floor_->GetSurface();
  double d = -1.0;
  KyrSurParam q;
  unsigned char ok = 0;
  EXPECT_EQ(analyzer->ProjectToClosestPoint(KyrMathPoint(3, 4, 5), plane, d, q, ok), 0);
  EXPECT_EQ(ok, 1);
  EXPECT_DOUBLE_EQ(d, 5.0);
  EXPECT_EQ(analyzer->ProjectToClosestPoint(KyrMathPoint(3, 4, 5), nullptr, d, q, ok), 1);
  EXPECT_EQ(ok, 0);
  EXPECT_EQ(d, 0.0);

  const KyrMathBox* box = floor_->Get3DBoundingBox();
  d = -1.0;
  EXPECT_EQ(analyzer->ProjectAlongDirection(KyrMathPoint(3, 4, 5), plane, box,
                                            KyrMathVector(0, 0.6, -0.8), d, q,
                                            floor_->Get2DBoundingBox()),
            0);
  EXPECT_NEAR(d, 6.25, 1e-12) << "along the slanted direction";
  EXPECT_EQ(analyzer->ProjectAlongDirection(KyrMathPoint(30, 4, 5), plane, box,
                                            KyrMathVector(0, 0, 1), d, q, nullptr),
            1)
      << "the line misses the face's box";
  EXPECT_EQ(analyzer->ProjectAlongDirection(KyrMathPoint(3, 4, 5), plane, box,
                                            KyrMathVector(1, 0, 0), d, q, nullptr),
            1)
      << "parallel to the plane";
}
}  // namespace
