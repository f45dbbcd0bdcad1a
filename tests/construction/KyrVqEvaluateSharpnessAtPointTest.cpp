// Sharpness of an edge at a point: the kind and convexity from the normals of the two faces,
// the signed angle and its sign convention, the selector and orientations that turn the normals
// or the tangent over, the degenerate tangent, and the edges of the unit cube and two coplanar
// faces of a model.

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <vector>

#include "KyrCrvParam.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrLine.h"
#include "KyrMapX.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxnull.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrTestBrep.h"
#include "KyrTopSharpness.h"
#include "KyrVqEdge.h"
#include "KyrVqEvaluateSharpnessAtPoint.h"
#include "KyrVqFace.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDegree = kPi / 180.0;
constexpr double kHalfDegree = 0.0087266463;

/// Two half-planes hinged on the x axis from (0, 0, 0) to (1, 0, 0): plane i has the directions
/// x and (0, cos ai, sin ai), so its normal is (0, -sin ai, cos ai). The edge curve runs on the
/// axis line with one p-line on each plane; `scale` is the scale of the maps from the edge
/// curve's parameter to its curves' (a tiny scale makes the tangent null).
struct Hinge {
  Hinge(KyrGeoFactory& factory, double a0, double a1, double scale = 1.0) {
    const KyrMathPoint origin(0, 0, 0);
    line = factory.CreateLine(origin, KyrMathPoint(1, 0, 0));
    planes[0] = factory.CreatePlane(origin, KyrMathVector(1, 0, 0),
                                    KyrMathVector(0, std::cos(a0), std::sin(a0)));
    planes[1] = factory.CreatePlane(origin, KyrMathVector(1, 0, 0),
                                    KyrMathVector(0, std::cos(a1), std::sin(a1)));
    const KyrMapX map(scale, 0.0);
    curve = factory.CreateEdgeCurve(line, map);
    for (int i = 0; i < 2; ++i) {
      plines[i] = factory.CreatePLine(planes[i], KyrSurParam(0, 0), KyrSurParam(1, 0));
      added[i] = curve != nullptr && curve->AddCurve(plines[i], map);
    }
  }
  KyrLine* line = nullptr;
  KyrPlane* planes[2] = {};
  KyrPLine* plines[2] = {};
  KyrEdgeCurve* curve = nullptr;
  bool added[2] = {};
};

struct SharpnessCase {
  const char* name;
  double a1;  // angle of the second plane, the first lying at 0 (normal z)
  unsigned char selector;
  short edgeOrientation;
  short first[2];
  short second[2];
  short kind;
  short convexity;
  double angle;
};

void PrintTo(const SharpnessCase& c, std::ostream* os) { *os << c.name; }

class KyrVqEvaluateSharpnessTableTest : public ::testing::TestWithParam<SharpnessCase> {};

// With A the normal z and B = (0, -sin a1, cos a1): (A x B).T = sin a1 along T = x.
const SharpnessCase kSharpnessCases[] = {
    {"SameNormal_Smooth", 0.0, 1, 1, {1, 1}, {1, 1}, 2, 0, 0.0},
    {"QuarterDegree_SmoothUnderTolerance",
     0.25 * kDegree,
     1,
     1,
     {1, 1},
     {1, 1},
     2,
     0,
     0.25 * kDegree},
    {"OneDegreePositive_SharpConcave", 1.0 * kDegree, 1, 1, {1, 1}, {1, 1}, 1, -1, 1.0 * kDegree},
    {"OneDegreeNegative_SharpConvexAngleMadePositive",
     -1.0 * kDegree,
     1,
     1,
     {1, 1},
     {1, 1},
     1,
     1,
     1.0 * kDegree},
    {"SelectorSwapsTheNormals_ConvexityTurns",
     1.0 * kDegree,
     0,
     1,
     {1, 1},
     {1, 1},
     1,
     1,
     1.0 * kDegree},
    {"EdgeAgainstItsCurve_ConvexityTurns",
     1.0 * kDegree,
     1,
     -1,
     {1, 1},
     {1, 1},
     1,
     1,
     1.0 * kDegree},
    {"QuarterTurnPositive_ConcaveAtHalfPi", 90.0 * kDegree, 1, 1, {1, 1}, {1, 1}, 1, -1, kPi / 2},
    {"QuarterTurnNegative_ConvexAtHalfPi", -90.0 * kDegree, 1, 1, {1, 1}, {1, 1}, 1, 1, kPi / 2},
    {"NearlyOppositeNormals_SharpThoughTheAngleIsSmall",
     179.8 * kDegree,
     1,
     1,
     {1, 1},
     {1, 1},
     1,
     -1,
     0.2 * kDegree},
    {"OneOrientationReversesSideZero_OppositeNormalsSharp", 0.0, 1, 1, {-1, 1}, {1, 1}, 1, 0, 0.0},
    {"SecondPairReversesSideOne_OppositeNormalsSharp", 0.0, 1, 1, {1, 1}, {1, -1}, 1, 0, 0.0},
    {"TwoReversalsOnOneSide_CancelOut",
     1.0 * kDegree,
     1,
     1,
     {-1, 1},
     {-1, 1},
     1,
     -1,
     1.0 * kDegree},
};

TEST_P(KyrVqEvaluateSharpnessTableTest, Evaluate_GivesKindConvexityAndAngle) {
  const SharpnessCase& c = GetParam();
  KyrGeoFactory factory;
  Hinge hinge(factory, 0.0, c.a1);
  ASSERT_TRUE(hinge.added[0] && hinge.added[1]);
  KyrTopSharpness sharpness;
  double angle = -1.0;
  KyrOrxnullHooks::SetThrowOnReport(true);
  KyrVqEvaluateSharpnessAtPoint(kHalfDegree, KyrCrvParam(0.5), c.edgeOrientation, hinge.curve,
                                hinge.plines[0], hinge.plines[1], c.selector, c.first, c.second,
                                hinge.planes[0], hinge.planes[1], sharpness, angle);
  KyrOrxnullHooks::SetThrowOnReport(false);
  EXPECT_EQ(sharpness.sharpness, c.kind);
  EXPECT_EQ(sharpness.convexity, c.convexity);
  EXPECT_NEAR(angle, c.angle, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Hinges, KyrVqEvaluateSharpnessTableTest,
                         ::testing::ValuesIn(kSharpnessCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct DegenerateCase {
  const char* name;
  double a1;
  short kind;
};

void PrintTo(const DegenerateCase& c, std::ostream* os) { *os << c.name; }

class KyrVqEvaluateSharpnessDegenerateTest : public ::testing::TestWithParam<DegenerateCase> {};

// The edge curve's parameter runs a million times slower than its curves': its derivative is far
// below the resolution, so the angle is the plain angle between the normals and the convexity is
// never decided.
TEST_P(KyrVqEvaluateSharpnessDegenerateTest, NullTangent_AngleFromTheCosineAndNoConvexity) {
  const DegenerateCase& c = GetParam();
  KyrGeoFactory factory;
  Hinge hinge(factory, 0.0, c.a1, 1.0e-6);
  ASSERT_TRUE(hinge.added[0] && hinge.added[1]);
  const short ones[2] = {1, 1};
  KyrTopSharpness sharpness;
  double angle = 0.0;
  KyrVqEvaluateSharpnessAtPoint(kHalfDegree, KyrCrvParam(0.5e6), 1, hinge.curve, hinge.plines[0],
                                hinge.plines[1], 1, ones, ones, hinge.planes[0], hinge.planes[1],
                                sharpness, angle);
  EXPECT_EQ(sharpness.sharpness, c.kind);
  EXPECT_EQ(sharpness.convexity, 0);
  EXPECT_NEAR(angle, std::fabs(c.a1), 1e-7);
}

INSTANTIATE_TEST_SUITE_P(
    Hinges, KyrVqEvaluateSharpnessDegenerateTest,
    ::testing::Values(DegenerateCase{"UnderTolerance_Smooth", 0.25 * kDegree, 2},
                      DegenerateCase{"OneDegree_Sharp", 1.0 * kDegree, 1},
                      DegenerateCase{"NegativeOneDegree_SharpWithPositiveAngle", -1.0 * kDegree, 1},
                      DegenerateCase{"QuarterTurn_Sharp", 90.0 * kDegree, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KyrVqEvaluateSharpnessAtPoint, MissingGeometry_NullReportAndUndetermined) {
  KyrGeoFactory factory;
  Hinge hinge(factory, 0.0, kPi / 2);
  const short ones[2] = {1, 1};
  KyrPCurve* pcurves[2] = {hinge.plines[0], nullptr};
  KyrTopSharpness sharpness;
  sharpness.sharpness = 1;
  sharpness.convexity = 1;
  double angle = 5.0;
  KyrOrxnullHooks::Reset();
  KyrVqEvaluateSharpnessAtPoint(kHalfDegree, KyrCrvParam(0.5), 1, hinge.curve, pcurves[0],
                                pcurves[1], 1, ones, ones, hinge.planes[0], hinge.planes[1],
                                sharpness, angle);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  EXPECT_EQ(sharpness.sharpness, 0);
  EXPECT_EQ(sharpness.convexity, 0);
  EXPECT_EQ(angle, 0.0);
}

TEST(KyrVqEvaluateSharpnessAtPoint, PCurveOutsideTheEdgeCurve_NullReportAndUndetermined) {
  KyrGeoFactory factory;
  Hinge hinge(factory, 0.0, kPi / 2);
  KyrPLine* stranger = factory.CreatePLine(hinge.planes[1], KyrSurParam(0, 0), KyrSurParam(0, 1));
  const short ones[2] = {1, 1};
  KyrTopSharpness sharpness;
  double angle = 5.0;
  KyrOrxnullHooks::Reset();
  KyrVqEvaluateSharpnessAtPoint(kHalfDegree, KyrCrvParam(0.5), 1, hinge.curve, hinge.plines[0],
                                stranger, 1, ones, ones, hinge.planes[0], hinge.planes[1],
                                sharpness, angle);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  EXPECT_EQ(sharpness.sharpness, 0);
  EXPECT_EQ(angle, 0.0);
}

/// The evaluation of `edge` between `face0` and `face1` of a model made by the fixture, with
/// their planes and the p-lines the fixture gave the edge on them, at the middle of the edge.
KyrTopSharpness EvaluateOnFaces(KyrVqEdge* edge, KyrVqFace* face0, KyrVqFace* face1,
                                double& angle) {
  const short ones[2] = {1, 1};
  KyrTopSharpness sharpness;
  short orientation = 0;
  KyrEdgeCurve* curve = edge->GetCurve(&orientation);
  KyrVqEvaluateSharpnessAtPoint(
      kHalfDegree, KyrCrvParam(0.5), orientation, curve, KyrTestBrep::PLineOf(edge, face0),
      KyrTestBrep::PLineOf(edge, face1), 1, ones, ones, KyrTestBrep::PlaneOf(face0),
      KyrTestBrep::PlaneOf(face1), sharpness, angle);
  return sharpness;
}

// Each edge of the closed unit cube, taken with side 0 the face whose loop runs the edge against
// its curve (the faces' normals point outwards): convex, sharp, at a right angle; the other way
// round, concave at the same angle.
TEST(KyrVqEvaluateSharpnessAtPoint, EveryEdgeOfTheUnitCube_ConvexSharpAtHalfPi) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  const KyrTestBrep::Solid cube = brep.MakeClosedCube();
  int edges = 0;
  const double corners[8][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0},
                                {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};
  for (int i = 0; i < 8; ++i) {
    for (int j = i + 1; j < 8; ++j) {
      const KyrMathPoint p(corners[i][0], corners[i][1], corners[i][2]);
      const KyrMathPoint q(corners[j][0], corners[j][1], corners[j][2]);
      if (p.DistanceTo(q) != 1.0) continue;
      KyrVqEdge* edge = brep.Edge(p, q);
      std::vector<KyrVqFace*> faces;
      for (KyrVqFace* face : cube.faces) {
        if (KyrTestBrep::PLineOf(edge, face)) faces.push_back(face);
      }
      ASSERT_EQ(faces.size(), 2u);
      short side0 = 0;
      short side1 = 0;
      ASSERT_EQ(edge->FastIsBoundaryOfTopObject(faces[0], &side0), 1);
      ASSERT_EQ(edge->FastIsBoundaryOfTopObject(faces[1], &side1), 1);
      ASSERT_EQ(side0, -side1);
      KyrVqFace* against = side0 == -1 ? faces[0] : faces[1];
      KyrVqFace* along = side0 == -1 ? faces[1] : faces[0];
      double angle = 0.0;
      KyrTopSharpness sharpness = EvaluateOnFaces(edge, against, along, angle);
      EXPECT_EQ(sharpness.sharpness, KyrTopSharpness::kSharp);
      EXPECT_EQ(sharpness.convexity, KyrTopSharpness::kConvex);
      EXPECT_NEAR(angle, kPi / 2, 1e-12);
      sharpness = EvaluateOnFaces(edge, along, against, angle);
      EXPECT_EQ(sharpness.convexity, KyrTopSharpness::kConcave);
      EXPECT_NEAR(angle, kPi / 2, 1e-12);
      ++edges;
    }
  }
  EXPECT_EQ(edges, 12);
}

TEST(KyrVqEvaluateSharpnessAtPoint, TwoCoplanarFacesOfAModel_Smooth) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  const KyrTestBrep::Solid cubes = brep.MakeTwoCubes();
  // The bottoms of the two cubes (z = 0) meet along the edge from (1, 0, 0) to (1, 1, 0).
  KyrVqEdge* edge = brep.Edge(KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 0));
  ASSERT_NE(KyrTestBrep::PLineOf(edge, cubes.faces[0]), nullptr);
  ASSERT_NE(KyrTestBrep::PLineOf(edge, cubes.faces[6]), nullptr);
  for (int swap = 0; swap < 2; ++swap) {
    double angle = 1.0;
    const KyrTopSharpness sharpness = EvaluateOnFaces(edge, cubes.faces[swap == 0 ? 0 : 6],
                                                      cubes.faces[swap == 0 ? 6 : 0], angle);
    EXPECT_EQ(sharpness.sharpness, KyrTopSharpness::kSmooth);
    EXPECT_EQ(sharpness.convexity, 0);
    EXPECT_NEAR(angle, 0.0, 1e-12);
  }
}

}  // namespace
