// Positions of surface points against a face from its loops: inside, outside, in a hole, on an
// outer or a hole loop, and the caller's tolerance used for every loop.

#include <gtest/gtest.h>

#include <string>

#include "KyrCrvParam.h"
#include "KyrEdge.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdSession.h"
#include "KyrSurParam.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopBooleanOperator.h"
#include "KyrTopData.h"
#include "KyrTopologicalOperator.h"
#include "KyrVolume.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLoop.h"
#include "KyrVqVolume.h"
#include "KyrVqTools.h"

namespace {

// One row: a point in the face's (u, v) plane and the code expected for it. The codes of this form
// are -1 for inside the matter, 1 for outside it or in a hole, and 2 for on a loop.
struct PositionCase {
  const char* name;
  double u;
  double v;
  double tolerance;  // 0: none given
  short expected;
};
// GoogleTest finds this overload through the argument's namespace and prints the row's name when a
// case fails, instead of the raw bytes of the struct.
void PrintTo(const PositionCase& c, std::ostream* os) { *os << c.name; }

// A square [0, 4]^2 with the hole [1, 3]^2 on the plane z = 0.
class PointPositionOnFaceTest : public ::testing::TestWithParam<PositionCase> {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }

  KyrGeoFactory factory_;
  // Built from factory_, so it must stay declared after it: members are constructed in declaration
  // order and destroyed in reverse.
  KyrTestBrep brep_{factory_};
};

TEST_P(PointPositionOnFaceTest, FaceWithHole_CodeFromItsLoops) {
  const PositionCase& c = GetParam();
  KyrVqFace* face =
      brep_.MakeFace({0, 0, 0}, {1, 0, 0}, {0, 1, 0},
                     {{{0, 0}, {4, 0}, {4, 4}, {0, 4}}, {{1, 1}, {1, 3}, {3, 3}, {3, 1}}});
  KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
  KyrTopData data(configuration);
  // The test gives up its own reference as soon as data has been built with the configuration, so
  // it must not use the pointer after this line.
  configuration->Release();
  KyrTopologicalOperator toolbox(&factory_, &data, nullptr, nullptr);
  // The row is const, so a local copy supplies the plain double whose address is passed. A row
  // with tolerance 0 passes null instead, which leaves the choice of tolerance to the operator.
  double tolerance = c.tolerance;
  const short code =
      toolbox.CalculatePosition(static_cast<KyrFace*>(face->GetInterface()), KyrSurParam(c.u, c.v),
                                c.tolerance > 0 ? &tolerance : nullptr);
  EXPECT_EQ(code, c.expected);
}

// The point (2, 1.5) is in the hole, 0.5 from its side v = 1 but 1.5 from the nearest outer side.
// With tolerance 0.6 the code 2 can therefore come only from the hole loop, and without a
// tolerance the same point gives 1. The point (0.5, 2) is 0.5 from both the outer side u = 0 and
// the hole side u = 1.
INSTANTIATE_TEST_SUITE_P(Cases, PointPositionOnFaceTest,
                         ::testing::Values(PositionCase{"Inside", 0.5, 0.5, 0, -1},
                                           PositionCase{"OutsideOuterLoop", 5, 2, 0, 1},
                                           PositionCase{"InHole", 2, 2, 0, 1},
                                           PositionCase{"OnOuterLoop", 0, 2, 0, 2},
                                           PositionCase{"OnHoleLoop", 1, 2, 0, 2},
                                           PositionCase{"NearOuterWithTolerance", 0.5, 2, 0.6, 2},
                                           PositionCase{"NearHoleWithTolerance", 2, 1.5, 0.6, 2},
                                           PositionCase{"NearHoleWithinResolution", 2, 1.5, 0, 1}),
                         [](const ::testing::TestParamInfo<PositionCase>& info) {
                           // The name becomes part of the test's name, so each row needs a unique
                           // one made of letters, digits or underscores.
                           return std::string(info.param.name);
                         });

TEST(PointPositionOnFace, NullFaceOrNoFactory_InternalError) {
  KyrGeoFactory factory;
  KyrTopData data;
  KyrTopologicalOperator toolbox(&factory, &data, nullptr, nullptr);
  // The cast gives the null pointer a type, which selects the face form of this overloaded call. A
  // null face throws here, whereas ReturnPointInside reports it and returns false.
  EXPECT_THROW(toolbox.CalculatePosition(static_cast<KyrFace*>(nullptr), KyrSurParam(0, 0)),
               KyrError);
}

// A face without any boundary loop answers inside; a hole loop located 2 (not a boundary of the
// face's matter) is not examined, so a point in it is inside the outer loop.
TEST(PointPositionOnFaceLoops, NoLoopIsInsideAndALoopLocated2IsNotExamined) {
  // This test has no fixture, so it does itself what SetUp and TearDown do elsewhere. The closing
  // check at the end is not reached if an ASSERT stops the test earlier.
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
  KyrTopData data(configuration);
  configuration->Release();
  KyrTopologicalOperator toolbox(&factory, &data, nullptr, nullptr);
  KyrVqFace* bare = brep.MakeFace({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {});
  EXPECT_EQ(toolbox.CalculatePosition(static_cast<KyrFace*>(bare->GetInterface()),
                                      KyrSurParam(7, 7), nullptr),
            -1);
  KyrVqFace* face =
      brep.MakeFace({0, 0, 10}, {1, 0, 0}, {0, 1, 0},
                    {{{0, 0}, {4, 0}, {4, 4}, {0, 4}}, {{1, 1}, {1, 3}, {3, 3}, {3, 1}}});
  auto* faceItf = static_cast<KyrFace*>(face->GetInterface());
  // Checked before the loop is relocated: the same point must give 1 now, so that the -1 expected
  // at the end can only result from the new location.
  ASSERT_EQ(toolbox.CalculatePosition(faceItf, KyrSurParam(2, 2), nullptr), 1) << "in the hole";
  const std::vector<KyrVqLoop*> loops = KyrTestBrep::Loops(face);
  ASSERT_EQ(loops.size(), 2u);
  KyrVqLocatedDomains* located = face->GetDomains();
  ASSERT_NE(located, nullptr);
  short location = 0;
  ASSERT_GT(located->Locate(loops[1], location), 0);
  // The hole loop starts out located -1, and this is the old location that ChangeLocation is given
  // below.
  ASSERT_EQ(location, -1);
  located->ChangeLocation(loops[1], -1, 2);
  EXPECT_EQ(toolbox.CalculatePosition(faceItf, KyrSurParam(2, 2), nullptr), -1);
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace

namespace {

// The inside point of the engine face and the face-centre estimate that falls back on it.
class PointInsideFaceTest : public ::testing::Test {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }

  // A 4 by 4 square whose middle, (2, 2), lies in the hole [1, 3]^2. The outer loop runs
  // counter-clockwise and the hole loop clockwise, which keeps the matter on the left of both.
  KyrFace* RingFace() {
    KyrVqFace* face =
        brep_.MakeFace({0, 0, 0}, {1, 0, 0}, {0, 1, 0},
                       {{{0, 0}, {4, 0}, {4, 4}, {0, 4}}, {{1, 1}, {1, 3}, {3, 3}, {3, 1}}});
    return static_cast<KyrFace*>(face->GetInterface());
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTopData data_;
};

TEST_F(PointInsideFaceTest, ReturnPointInside_GivesAPointInsideTheLoops) {
  KyrFace* face = RingFace();
  KyrTopBooleanOperator toolbox(&factory_, &data_, nullptr);
  // Starts in the hole, where the code is 1, so the check for -1 below fails if the call returns
  // true without moving the parameter.
  KyrSurParam inside(2, 2);
  ASSERT_TRUE(toolbox.ReturnPointInside(face, inside));
  EXPECT_EQ(toolbox.CalculatePosition(face, inside), -1);
  // The search must leave no subdivision session open behind it.
  EXPECT_EQ(KyrSubdSession::IsOutsideAnySubdSession(), 1);
}

TEST_F(PointInsideFaceTest, ReturnPointInside_NullFaceIsANullReportAndFalse) {
  KyrTopBooleanOperator toolbox(&factory_, &data_, nullptr);
  KyrSurParam parameter(7, 7);
  // This fixture does not reset the report counter, so the test compares with the count taken just
  // before the call.
  const long reports = KyrOrxnullHooks::Count();
  EXPECT_FALSE(toolbox.ReturnPointInside(nullptr, parameter));
  EXPECT_EQ(KyrOrxnullHooks::Count(), reports + 1);
  EXPECT_EQ(parameter.GetU(), 7);
}

// A face without any loop offers no edge to start the search from: no point is found and the
// parameter is left as it was.
TEST_F(PointInsideFaceTest, ReturnPointInside_FaceWithoutLoopsFindsNone) {
  KyrVqFace* bare = brep_.MakeFace({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {});
  KyrTopBooleanOperator toolbox(&factory_, &data_, nullptr);
  KyrSurParam parameter(7, 7);
  EXPECT_FALSE(toolbox.ReturnPointInside(static_cast<KyrFace*>(bare->GetInterface()), parameter));
  EXPECT_EQ(parameter.GetU(), 7);
  EXPECT_EQ(parameter.GetV(), 7);
  EXPECT_EQ(KyrSubdSession::IsOutsideAnySubdSession(), 1);
}

TEST_F(PointInsideFaceTest, EstimateCenterParamOnFace_CentreInAHoleMovesInside) {
  KyrFace* face = RingFace();
  KyrSurParam centre;
  KyrVqTools::EstimateCenterParamOnFace(face, centre);
  KyrTopBooleanOperator toolbox(&factory_, &data_, nullptr);
  // The middle of the ring is in its hole, so a plain centre would give 1 here.
  EXPECT_EQ(toolbox.CalculatePosition(face, centre), -1);
}

TEST_F(PointInsideFaceTest, EstimateCenterParamOnFace_CentreInsideStays) {
  KyrVqFace* square =
      brep_.MakeFace({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {{{0, 0}, {2, 0}, {2, 2}, {0, 2}}});
  KyrFace* face = static_cast<KyrFace*>(square->GetInterface());
  KyrSurParam own;
  face->EstimateCenterParam(own);
  KyrSurParam centre;
  KyrVqTools::EstimateCenterParamOnFace(face, centre);
  // Compared exactly, without tolerance: a centre already inside must come back as the face's own
  // estimate, not as a point recomputed nearby.
  EXPECT_EQ(centre.GetU(), own.GetU());
  EXPECT_EQ(centre.GetV(), own.GetV());
}

}  // namespace

namespace {

// One row for the form that also returns an edge and a curve parameter. Here a boundary point
// gives 0, where the form with a tolerance gives 2.
struct EngineCase {
  const char* name;
  double u;
  double v;
  short expected;
};
void PrintTo(const EngineCase& c, std::ostream* os) { *os << c.name; }

// The square [0, 2]^2 with the hole [0.5, 1.5]^2, asked through its engine face.
class PointPositionThroughEngineTest : public ::testing::TestWithParam<EngineCase> {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTopData data_;
};

TEST_P(PointPositionThroughEngineTest, Codes_InsideOutsideAndBoundaryWithItsEdge) {
  const EngineCase& c = GetParam();
  KyrVqFace* face = brep_.MakeFace(
      {0, 0, 0}, {1, 0, 0}, {0, 1, 0},
      {{{0, 0}, {2, 0}, {2, 2}, {0, 2}}, {{0.5, 0.5}, {0.5, 1.5}, {1.5, 1.5}, {1.5, 0.5}}});
  KyrTopologicalOperator toolbox(&factory_, &data_, nullptr, nullptr);
  KyrEdge* edge = nullptr;
  KyrCrvParam param;
  const short code = toolbox.CalculatePosition(static_cast<KyrFace*>(face->GetInterface()),
                                               KyrSurParam(c.u, c.v), edge, param);
  EXPECT_EQ(code, c.expected);
  // Placed before the early return so that it holds for every row, not just the boundary one.
  EXPECT_EQ(KyrSubdSession::IsOutsideAnySubdSession(), 1);
  // Off the boundary the edge must still be null, and the curve parameter is not examined.
  if (c.expected != 0) {
    EXPECT_EQ(edge, nullptr);
    return;
  }
  // The boundary point is the middle of its edge, whose curve runs from 0 to 1.
  ASSERT_NE(edge, nullptr);
  // The point (0, 1) is halfway between (0, 0) and (0, 2), so 0.5 is right whichever way the curve
  // runs.
  EXPECT_NEAR(param.GetParam(), 0.5, 1e-9);
  // The outer loop goes through this side from (0, 2) to (0, 0), while the lookup names its ends
  // the other way round.
  EXPECT_EQ(brep_.Edge({0, 0, 0}, {0, 2, 0})->GetInterface(), edge);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PointPositionThroughEngineTest,
    ::testing::Values(EngineCase{"Inside", 0.25, 1, -1}, EngineCase{"Outside", 3, 1, 1},
                      EngineCase{"InHole", 1, 1, 1}, EngineCase{"OnOuterEdge", 0, 1, 0}),
    [](const ::testing::TestParamInfo<EngineCase>& info) { return std::string(info.param.name); });

}  // namespace

// The volume form answers through the engine volume, with the codes of the face form: -1
// inside, 1 outside, 0 on the boundary.
TEST(PointPositionInVolumeTest, BoxVolume_CodeFromItsShell) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  KyrTestBrep::Solid box = brep.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
  KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
  KyrTopData data(configuration);
  configuration->Release();
  KyrTopologicalOperator toolbox(&factory, &data, nullptr, nullptr);
  auto* volume = static_cast<KyrVolume*>(box.volumes[0]->GetInterface());
  EXPECT_EQ(toolbox.CalculatePosition(volume, KyrMathPoint(1, 1, 1)), -1);
  EXPECT_EQ(toolbox.CalculatePosition(volume, KyrMathPoint(3, 1, 1)), 1);
  // The point is the middle of the side x = 2, one unit from that side's edges, so the 0 comes
  // from the inside of a face and not from an edge or a corner.
  EXPECT_EQ(toolbox.CalculatePosition(volume, KyrMathPoint(2, 1, 1)), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}
