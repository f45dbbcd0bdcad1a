// The wall-faces analyzer on planar faces: the walls of a box and of a thin slab, the options and
// the errors, the mode 0 retry with relaxed samples, the mode 2 retry with shifted samples, the
// quasi-offset query and the fillet queries' answers on planes, and the pilot's switches.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>

#include "KyrEnvironment.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrReadOnce.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"
#include "KyrWallFacesAnalyzer.h"
#include "KyrWallFacesAnalyzerImpl.h"
#include "KyrWallFacesAnalyzerPilot.h"

namespace {
constexpr long kOk = 0;
constexpr long kFalse = 1;
constexpr long kFail = static_cast<long>(0x80004005L);

KyrFace* FaceItf(KyrVqFace* face) { return static_cast<KyrFace*>(face->GetInterface()); }

const std::vector<std::vector<std::pair<double, double>>> kSquare10 = {
    {{0, 0}, {10, 0}, {10, 10}, {0, 10}}};

class KyrWallFacesAnalyzerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    nullReports_ = KyrOrxnullHooks::Count();
    configuration_ = new KyrSoftwareConfiguration();
  }
  void TearDown() override {
    configuration_->Release();
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(KyrOrxnullHooks::Count(), nullReports_) << "no impossible null was met";
  }
  long nullReports_ = 0;
  std::unique_ptr<KyrWallFacesAnalyzer> Make(KyrFace* a, KyrFace* b, unsigned char logical = 1,
                                             unsigned char point = 1, unsigned char normal = 1,
                                             KyrBody* body = nullptr) {
    return std::unique_ptr<KyrWallFacesAnalyzer>(
        KyrCreateWallFacesAnalyzer(&factory_, configuration_, a, b, logical, point, normal, body));
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrSoftwareConfiguration* configuration_ = nullptr;
};

// One pair of faces of a closed box and what the analyzer answers for it.
struct BoxPairCase {
  const char* name;
  KyrMathPoint hi;  // the box runs from the origin to `hi`
  int first;        // face indices: z = 0, z = hi, y = 0, y = hi, x = 0, x = hi
  int second;
  long expected;
  double thickness;
};

void PrintTo(const BoxPairCase& c, std::ostream* os) { *os << c.name; }

class KyrWallFacesBoxTest : public KyrWallFacesAnalyzerTest,
                            public ::testing::WithParamInterface<BoxPairCase> {};

// Opposite faces of a box (and the two large faces of a thin slab) are walls of the box's size
// across them; faces that meet at an edge are not. Both orders, both forms of IsWall, with and
// without the body, through the creation entry of the platform.
TEST_P(KyrWallFacesBoxTest, OppositeFacesAreWalls_AdjacentFacesNot) {
  const BoxPairCase& c = GetParam();
  KyrTestBrep::Solid box = brep_.MakeClosedBox(KyrMathPoint(0, 0, 0), c.hi);
  KyrFace* a = FaceItf(box.faces[c.first]);
  KyrFace* b = FaceItf(box.faces[c.second]);
  for (KyrBody* body : {static_cast<KyrBody*>(nullptr), brep_.BodyItf()}) {
    for (int order = 0; order < 2; ++order) {
      std::unique_ptr<KyrWallFacesAnalyzer> analyzer =
          order == 0 ? Make(a, b, 1, 1, 1, body) : Make(b, a, 1, 1, 1, body);
      ASSERT_NE(analyzer, nullptr) << "the library installs the creation entry at start-up";
      double thickness = -1.0;
      EXPECT_EQ(analyzer->IsWall(thickness), c.expected) << "order " << order;
      EXPECT_NEAR(thickness, c.thickness, 1e-9);
      EXPECT_EQ(analyzer->IsWall(), c.expected) << "the two forms agree";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, KyrWallFacesBoxTest,
    ::testing::Values(BoxPairCase{"BoxBottomTop", KyrMathPoint(10, 8, 4), 0, 1, kOk, 4.0},
                      BoxPairCase{"BoxFrontBack", KyrMathPoint(10, 8, 4), 2, 3, kOk, 8.0},
                      BoxPairCase{"BoxLeftRight", KyrMathPoint(10, 8, 4), 4, 5, kOk, 10.0},
                      BoxPairCase{"BoxBottomFront", KyrMathPoint(10, 8, 4), 0, 2, kFalse, 0.0},
                      BoxPairCase{"BoxTopRight", KyrMathPoint(10, 8, 4), 1, 5, kFalse, 0.0},
                      BoxPairCase{"SlabFaces", KyrMathPoint(10, 10, 0.5), 0, 1, kOk, 0.5},
                      BoxPairCase{"SlabBottomSide", KyrMathPoint(10, 10, 0.5), 0, 4, kFalse, 0.0},
                      BoxPairCase{"SlabThinSides", KyrMathPoint(10, 10, 0.5), 2, 3, kOk, 10.0}),
    [](const ::testing::TestParamInfo<BoxPairCase>& info) { return info.param.name; });

// Missing inputs answer E_FAIL with a zero thickness; with every option off nothing is a wall;
// older levels of the pilot (the legacy distance check, no normal checks, no fillet filter)
// still find the slab's wall.
TEST_F(KyrWallFacesAnalyzerTest, ErrorsOptionsAndOlderLevels) {
  KyrTestBrep::Solid slab = brep_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(10, 10, 0.5));
  KyrFace* bottom = FaceItf(slab.faces[0]);
  KyrFace* top = FaceItf(slab.faces[1]);
  double thickness = 7.0;
  KyrWallFacesAnalyzerImpl noConfiguration(&factory_, nullptr, bottom, top, 1, 1, 1, nullptr);
  EXPECT_EQ(noConfiguration.IsWall(thickness), kFail);
  EXPECT_EQ(thickness, 0.0);
  thickness = 7.0;
  EXPECT_EQ(noConfiguration.IsQuasiOffsetWall(thickness), kFail);
  EXPECT_EQ(thickness, 0.0);
  EXPECT_EQ(Make(bottom, nullptr)->IsWall(thickness), kFail);
  EXPECT_EQ(Make(nullptr, top)->IsWall(), kFail);
  KyrWallFacesAnalyzerImpl noFactory(nullptr, configuration_, bottom, top, 1, 1, 1, nullptr);
  EXPECT_EQ(noFactory.IsWall(thickness), kFalse) << "the one-way tests answer no wall";

  EXPECT_EQ(Make(bottom, top, 0, 0, 0)->IsWall(thickness), kFalse);
  EXPECT_EQ(Make(bottom, top, 1, 0, 0)->IsWall(thickness), kFalse)
      << "planes are no offset surfaces: the logical phase finds nothing";
  EXPECT_EQ(Make(bottom, top, 0, 1, 0)->IsWall(thickness), kOk);
  EXPECT_DOUBLE_EQ(thickness, 0.5);
  EXPECT_EQ(Make(bottom, top, 0, 0, 1)->IsWall(thickness), kOk);
  EXPECT_DOUBLE_EQ(thickness, 0.5);

  for (int level : {0, KyrOrxVersionLevel_WallFacesAnalyzer_1,
                    KyrOrxVersionLevel_WallFacesAnalyzer_GeometricCase_Projection,
                    KyrOrxVersionLevel_WallFacesAnalyzer_InnerPointsCheck}) {
    configuration_->SetOrxLevel("KyrWallFacesAnalyzerPilot", level);
    for (int options = 0; options < 2; ++options) {
      std::unique_ptr<KyrWallFacesAnalyzer> analyzer =
          options == 0 ? Make(bottom, top, 0, 1, 0) : Make(bottom, top, 0, 0, 1);
      thickness = 0.0;
      EXPECT_EQ(analyzer->IsWall(thickness), kOk) << "level " << level << " options " << options;
      EXPECT_DOUBLE_EQ(thickness, 0.5);
    }
  }
}

// Mode, and its default; mode 2 makes the one-way test retry samples shifted round the centre
// when the first samples fall outside the faces: a ring face over a full square is a wall only
// in mode 2 (its centre samples lie in the hole).
TEST_F(KyrWallFacesAnalyzerTest, ShiftedSamplesInModeTwo_FindTheRing) {
  KyrFace* square = FaceItf(brep_.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                           KyrMathVector(0, 1, 0), kSquare10));
  KyrFace* ring = FaceItf(brep_.MakeFace(
      KyrMathPoint(0, 0, 3), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
      {{{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {{1.5, 1.5}, {1.5, 8.5}, {8.5, 8.5}, {8.5, 1.5}}}));
  std::unique_ptr<KyrWallFacesAnalyzer> analyzer = Make(ring, square);
  int mode = -1;
  EXPECT_EQ(analyzer->GetMode(mode), kOk);
  EXPECT_EQ(mode, 1);
  double thickness = 0.0;
  EXPECT_EQ(analyzer->IsWall(thickness), kFalse) << "no sample pair lies inside both faces";
  EXPECT_EQ(analyzer->SetMode(2), kOk);
  EXPECT_EQ(analyzer->GetMode(mode), kOk);
  EXPECT_EQ(mode, 2);
  EXPECT_EQ(analyzer->IsWall(thickness), kOk);
  EXPECT_DOUBLE_EQ(thickness, 3.0);

  // The same through the one-way test alone: samples on the ring, compared with the square.
  auto* impl = static_cast<KyrWallFacesAnalyzerImpl*>(analyzer.get());
  unsigned char relaxed = 0;
  EXPECT_EQ(impl->TestWallOneWay(square, ring, thickness, relaxed), 0);
  impl->SetMode(1);
  EXPECT_EQ(impl->TestWallOneWay(square, ring, thickness, relaxed), 1);
}

// Mode 0: when both directions are undecided (no sample projects along the normals) the relaxed
// samples are tried, then the answer is E_FAIL; another mode answers S_FALSE at once.
TEST_F(KyrWallFacesAnalyzerTest, UndecidedInModeZero_Fails) {
  KyrFace* floor = FaceItf(brep_.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                          KyrMathVector(0, 1, 0), kSquare10));
  KyrFace* far = FaceItf(brep_.MakeFace(KyrMathPoint(30, 0, 2), KyrMathVector(1, 0, 0),
                                        KyrMathVector(0, 1, 0), kSquare10));
  std::unique_ptr<KyrWallFacesAnalyzer> analyzer = Make(floor, far, 0, 0, 1);
  auto* impl = static_cast<KyrWallFacesAnalyzerImpl*>(analyzer.get());
  double thickness = 0.0;
  unsigned char relaxed = 0;
  EXPECT_EQ(impl->TestWallOneWay(floor, far, thickness, relaxed), 2) << "undecided";
  relaxed = 1;
  EXPECT_EQ(impl->TestWallOneWay(floor, far, thickness, relaxed), 2) << "relaxed: undecided";
  EXPECT_EQ(analyzer->IsWall(thickness), kFalse);
  analyzer->SetMode(0);
  EXPECT_EQ(analyzer->IsWall(thickness), kFail);
  EXPECT_EQ(thickness, 0.0);
}

// The quasi-offset query: parallel planes are a quasi-offset wall of their distance; a plane
// tilted by 0.0001 over 100 is not a plain wall (its samples differ by 0.0025) but is a
// quasi-offset one, and once the analyzer is in quasi-offset mode its IsWall accepts it too. A
// steep plane is neither.
TEST_F(KyrWallFacesAnalyzerTest, QuasiOffset_AcceptsSmallVariation_AndStays) {
  const std::vector<std::vector<std::pair<double, double>>> square100 = {
      {{0, 0}, {100, 0}, {100, 100}, {0, 100}}};
  KyrFace* floor = FaceItf(brep_.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                          KyrMathVector(0, 1, 0), square100));
  KyrFace* parallel = FaceItf(brep_.MakeFace(KyrMathPoint(0, 0, 3), KyrMathVector(1, 0, 0),
                                             KyrMathVector(0, 1, 0), square100));
  double thickness = 0.0;
  EXPECT_EQ(Make(floor, parallel)->IsQuasiOffsetWall(thickness), kOk);
  EXPECT_NEAR(thickness, 3.0, 1e-12);

  KyrMathVector u(1, 0, 0.0001);
  u.Normalize();
  KyrFace* tilted =
      FaceItf(brep_.MakeFace(KyrMathPoint(0, 0, 2), u, KyrMathVector(0, 1, 0), square100));
  std::unique_ptr<KyrWallFacesAnalyzer> analyzer = Make(floor, tilted);
  EXPECT_EQ(analyzer->IsWall(thickness), kFalse);
  EXPECT_FALSE(static_cast<KyrWallFacesAnalyzerImpl*>(analyzer.get())->IsInQuasiOffsetMode());
  EXPECT_EQ(analyzer->IsQuasiOffsetWall(thickness), kOk);
  EXPECT_NEAR(thickness, 2.005, 1e-6) << "the mean of the distances at x = 50, 10, 90, 90, 10";
  EXPECT_TRUE(static_cast<KyrWallFacesAnalyzerImpl*>(analyzer.get())->IsInQuasiOffsetMode());
  EXPECT_EQ(analyzer->IsWall(thickness), kOk) << "the quasi-offset mode stays";
  EXPECT_NEAR(thickness, 2.005, 1e-3);

  KyrMathVector steep(1, 0, 0.1);
  steep.Normalize();
  KyrFace* crossing =
      FaceItf(brep_.MakeFace(KyrMathPoint(0, 0, 2), steep, KyrMathVector(0, 1, 0), kSquare10));
  EXPECT_EQ(Make(floor, crossing)->IsQuasiOffsetWall(thickness), kFalse);
  EXPECT_EQ(thickness, 0.0);
}

// The first attempt samples the second face and fails when those samples miss the first face;
// the second attempt then samples the first face: the square [80, 90] x [45, 55] under the
// plane of slope 0.0001 that covers [0, 100]^2, 2 above the origin. Sampled on the square, the
// mean distance is 2 + 0.0001 * 85; sampled on the large face it would be 2 + 0.0001 * 50.
TEST_F(KyrWallFacesAnalyzerTest, QuasiOffset_SecondAttemptGivesItsThickness) {
  KyrFace* small = FaceItf(brep_.MakeFace(KyrMathPoint(80, 45, 0), KyrMathVector(1, 0, 0),
                                          KyrMathVector(0, 1, 0), kSquare10));
  KyrMathVector u(1, 0, 0.0001);
  u.Normalize();
  KyrFace* large = FaceItf(brep_.MakeFace(KyrMathPoint(0, 0, 2), u, KyrMathVector(0, 1, 0),
                                          {{{0, 0}, {100, 0}, {100, 100}, {0, 100}}}));
  for (const bool smallFirst : {true, false}) {
    SCOPED_TRACE(smallFirst ? "the square first" : "the large face first");
    double thickness = 0.0;
    std::unique_ptr<KyrWallFacesAnalyzer> analyzer =
        smallFirst ? Make(small, large) : Make(large, small);
    EXPECT_EQ(analyzer->IsQuasiOffsetWall(thickness), kOk);
    EXPECT_NEAR(thickness, 2.0085, 1e-5);
  }
}

// On planes no face is a fillet: the fillet pair query fails without looking further, and the
// fillet filter lets walls of planes through.
TEST_F(KyrWallFacesAnalyzerTest, FilletQueriesOnPlanes) {
  KyrTestBrep::Solid slab = brep_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(10, 10, 0.5));
  KyrFace* bottom = FaceItf(slab.faces[0]);
  KyrFace* top = FaceItf(slab.faces[1]);
  std::unique_ptr<KyrWallFacesAnalyzer> analyzer = Make(bottom, top, 1, 1, 1, brep_.BodyItf());
  EXPECT_EQ(analyzer->IsFilletPair(), kFail);
  auto* impl = static_cast<KyrWallFacesAnalyzerImpl*>(analyzer.get());
  KyrFace* pair[2] = {bottom, top};
  for (unsigned char option : {0, 1}) {
    EXPECT_EQ(impl->FilterFillets(option, bottom, top, 0.5), 0);
    EXPECT_EQ(impl->FilterFilletsSymmetric(option, pair, 0.5), 0);
  }
  KyrFace* missing[2] = {bottom, nullptr};
  EXPECT_EQ(impl->FilterFilletsSymmetric(0, missing, 0.5), 1);
  EXPECT_EQ(impl->AreFilletPairCandidates(bottom, top), 1) << "planes are candidates";
  EXPECT_EQ(impl->AreFilletPairCandidates(bottom, nullptr), 0);
  // The supports of two "fillets" made of the slab's faces pair crosswise as walls.
  KyrFace* sides[2] = {FaceItf(slab.faces[2]), FaceItf(slab.faces[3])};
  KyrFace* flats[2] = {top, bottom};
  EXPECT_TRUE(impl->PairSupportFaces(pair, flats)) << "bottom-bottom and top-top fail; crosswise";
  EXPECT_FALSE(impl->PairSupportFaces(pair, sides));
}

// The pilot's switches from the level (ranks over their ordered constants, yes/no at one
// constant) and from the environment when debugging is available.
TEST_F(KyrWallFacesAnalyzerTest, PilotSwitches_FromLevelAndEnvironment) {
  {
    KyrWallFacesAnalyzerPilot pilot(configuration_);
    EXPECT_EQ(pilot.Robustness(), 4);
    EXPECT_EQ(pilot.TwistDetection(), 1);
    EXPECT_EQ(pilot.TwistDetectionStabilization(), 3);
    EXPECT_EQ(pilot.FilletFilter(), 5);
    EXPECT_EQ(pilot.NormalVectorsCheck(), 5);
    EXPECT_EQ(pilot.QuasiOffsetRobustness(), 3);
    EXPECT_EQ(pilot.ExtendedProjections(), 1);
    EXPECT_EQ(pilot.QuasiOffset(), 4);
    EXPECT_EQ(pilot.LogicalOffset(), 1);
    EXPECT_EQ(pilot.NoBorderFaces(), 0);
    EXPECT_EQ(pilot.FilletedWall(), 0);
  }
  {
    KyrWallFacesAnalyzerPilot pilot(nullptr);
    EXPECT_EQ(pilot.GetLevel(), 0);
    EXPECT_EQ(pilot.Robustness(), 0);
    EXPECT_EQ(pilot.FilletFilter(), 0);
    EXPECT_EQ(pilot.QuasiOffset(), 0);
  }
  configuration_->SetOrxLevel("KyrWallFacesAnalyzerPilot",
                              KyrOrxVersionLevel_WallFacesAnalyzer_InnerPointsCheck);
  {
    KyrWallFacesAnalyzerPilot pilot(configuration_);
    EXPECT_EQ(pilot.Robustness(), 3);
    EXPECT_EQ(pilot.FilletFilter(), 5) << "the last constant of the list is an older level";
    EXPECT_EQ(pilot.NormalVectorsCheck(), 0);
    EXPECT_EQ(pilot.TwistDetection(), 0);
    EXPECT_EQ(pilot.ExtendedProjections(), 1);
    pilot.Clear();
    EXPECT_EQ(pilot.GetLevel(), 0);
  }

  setenv("KyrWallFacesAnalyzer_Robustness", "7", 1);
  setenv("KyrWallFacesAnalyzer_NoBorderFaces", "1", 1);
  KyrReadOnceHooks::ForgetAll();
  {
    KyrOrxDebugAvailableHooks::Force(0);
    KyrWallFacesAnalyzerPilot pilot(configuration_);
    EXPECT_EQ(pilot.Robustness(), 3) << "without debugging the environment is not read";
    EXPECT_EQ(pilot.NoBorderFaces(), 0);
  }
  KyrReadOnceHooks::ForgetAll();
  KyrOrxDebugAvailableHooks::Force(1);
  {
    KyrWallFacesAnalyzerPilot pilot(configuration_);
    EXPECT_EQ(pilot.Robustness(), 7);
    EXPECT_EQ(pilot.NoBorderFaces(), 1);
    // Faces that share an edge are no wall before any geometry: in mode 0 the normal
    // projection alone would leave the pair undecided (E_FAIL).
    KyrTestBrep::Solid box = brep_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 1, 1));
    std::unique_ptr<KyrWallFacesAnalyzer> analyzer =
        Make(FaceItf(box.faces[0]), FaceItf(box.faces[2]), 0, 0, 1);
    analyzer->SetMode(0);
    double thickness = 3.0;
    EXPECT_EQ(analyzer->IsWall(thickness), kFalse);
    EXPECT_EQ(thickness, 0.0);
    EXPECT_EQ(analyzer->IsQuasiOffsetWall(thickness), kFalse);
  }
  KyrReadOnceHooks::ForgetAll();
  {
    KyrTestBrep brep(factory_);
    KyrTestBrep::Solid box = brep.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 1, 1));
    std::unique_ptr<KyrWallFacesAnalyzer> analyzer =
        Make(FaceItf(box.faces[0]), FaceItf(box.faces[2]), 0, 0, 1);
    analyzer->SetMode(0);
    unsetenv("KyrWallFacesAnalyzer_NoBorderFaces");
    KyrReadOnceHooks::ForgetAll();
    EXPECT_EQ(analyzer->IsWall(), kFail) << "the same pair without the switch";
  }
  unsetenv("KyrWallFacesAnalyzer_Robustness");
  unsetenv("KyrWallFacesAnalyzer_NoBorderFaces");
  KyrOrxDebugAvailableHooks::Force(-1);
  KyrReadOnceHooks::ForgetAll();
}
}  // namespace
