// The sharpness evaluator on planar faces: every edge of the unit cube convex and sharp at a
// right angle for both evaluation kinds, the order flag and the orientations that turn the
// convexity, two coplanar faces smooth, an evaluation that cannot be made, refused operands.

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "KyrCrvParam.h"
#include "KyrCubeEdgeFixture.h"
#include "KyrGeoInterFixture.h"
#include "KyrMathPoint.h"
#include "KyrOrxSharpnessEvaluator.h"
#include "KyrTestBrep.h"
#include "KyrTopSharpness.h"
#include "KyrVqEdge.h"

namespace {

// Creates the sharpness evaluator through its factory function on planar faces and checks the
// class, convexity and angle it reports. A parameterised test takes the fixture's cube edges
// through each row of flags, a second one uses two cubes whose bottoms lie in one plane, and the
// last two hand in a p-curve of another edge and a null p-curve. An evaluator is created, run,
// read and then released with Remove, in that order. Two outcomes are kept apart: operands refused
// at creation, and a run that returns 0 but has no valid result.
constexpr double kPi = 3.14159265358979323846;
// Half a degree in radians, 0.5 * pi / 180. The angles expected below, pi/2 and 0, both lie far
// from it.
constexpr double kHalfDegree = 0.0087266463;

// One set of flags with the convexity it must give. The rows are filled by position, so a field
// added or moved here shifts the values of all rows.
struct EvaluationRow {
  const char* name;
  KyrOrxSharpnessEvaluation kind;
  unsigned char order;
  short edgeOrientation;  // times the edge's own
  // Per face 1, -1 or 2; the tests below name the value 2 "unknown". With {2, 2} the surface
  // orientations alone decide the sign.
  short shell[2];
  short surface[2];
  // 1 for convex, -1 for concave; a smooth edge reports 0.
  short convexity;
};
void PrintTo(const EvaluationRow& row, std::ostream* os) { *os << row.name; }

class KyrOrxSharpnessEvaluatorCubeTest : public KyrCubeEdgeFixture,
                                         public ::testing::WithParamInterface<EvaluationRow> {};

// Side 0 is the face that runs the edge against its curve; the cube's faces point outwards.
TEST_P(KyrOrxSharpnessEvaluatorCubeTest, EveryEdge_SharpAtHalfPiWithTheRowsConvexity) {
  const EvaluationRow& row = GetParam();
  for (const KyrCubeEdge& e : edges_) {
    // Index i must mean the same face in both arrays and in the row's shell and surface pairs,
    // because the evaluator receives them as parallel arrays.
    KyrPCurve* const pcurves[2] = {e.plines[0], e.plines[1]};
    KyrSurface* const surfaces[2] = {e.planes[0], e.planes[1]};
    KyrCrvParam low, high;
    // The limits come from the edge's own end points on its curve, so the test does not depend on
    // how the fixture parameterises the curve.
    ASSERT_TRUE(e.start->GetParam(e.curve, low));
    ASSERT_TRUE(e.end->GetParam(e.curve, high));
    // The row's orientation multiplies the edge's own: an edge with -1 in a row with -1 is passed
    // as 1. The row thus means a reversal relative to the real edge, and one expected convexity
    // holds for the whole cube. The cast is needed because the product of two shorts is an int.
    KyrOrxSharpnessEvaluator* evaluator = KyrOrxSharpnessEvaluator::CreateSharpnessEvaluator(
        row.kind, nullptr, kHalfDegree, nullptr, nullptr, low, high,
        static_cast<short>(row.edgeOrientation * e.orientation), e.curve, pcurves, row.order,
        row.shell, row.surface, surfaces, 1, 1);
    EXPECT_FALSE(evaluator->IsComputed());
    ASSERT_EQ(evaluator->Run(), 0);
    EXPECT_TRUE(evaluator->IsComputed());
    // Checked before the values are read: without a valid evaluation the sharpness is
    // kUndetermined, as the p-curve test below shows.
    ASSERT_TRUE(evaluator->IsValid());
    EXPECT_EQ(evaluator->GetSharpness().sharpness, KyrTopSharpness::kSharp);
    EXPECT_EQ(evaluator->GetSharpness().convexity, row.convexity);
    // The angle is pi/2 in concave rows too; the sign is reported through the convexity alone.
    EXPECT_NEAR(evaluator->GetAngle(), kPi / 2, 1e-12);
    evaluator->Remove();
  }
}

// Reversing one normal (an orientation -1 against 1 on its side) or the tangent, or swapping the
// order, turns a convex edge concave; two reversals cancel.
INSTANTIATE_TEST_SUITE_P(
    Orientations, KyrOrxSharpnessEvaluatorCubeTest,
    ::testing::Values(
        EvaluationRow{"Sampled", KyrOrxSharpnessEvaluation_Sampled, 1, 1, {2, 2}, {1, 1}, 1},
        EvaluationRow{"Middle", KyrOrxSharpnessEvaluation_Middle, 1, 1, {2, 2}, {1, 1}, 1},
        EvaluationRow{
            "UndefinedKindIsSampled", KyrOrxSharpnessEvaluation_Undefined, 1, 1, {2, 2}, {1, 1}, 1},
        EvaluationRow{"OrderSwapped", KyrOrxSharpnessEvaluation_Sampled, 0, 1, {2, 2}, {1, 1}, -1},
        EvaluationRow{
            "EdgeAgainstItsCurve", KyrOrxSharpnessEvaluation_Sampled, 1, -1, {2, 2}, {1, 1}, -1},
        EvaluationRow{"FirstFaceReversedOnItsSurface",
                      KyrOrxSharpnessEvaluation_Sampled,
                      1,
                      1,
                      {2, 2},
                      {-1, 1},
                      -1},
        EvaluationRow{"BothFacesReversedInTheShell",
                      KyrOrxSharpnessEvaluation_Sampled,
                      1,
                      1,
                      {-1, -1},
                      {1, 1},
                      1},
        EvaluationRow{"ShellAndSurfaceReversalsCancel",
                      KyrOrxSharpnessEvaluation_Middle,
                      1,
                      1,
                      {-1, 1},
                      {-1, 1},
                      1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KyrOrxSharpnessEvaluator, TwoCoplanarFaces_SmoothWithoutConvexity) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  const KyrTestBrep::Solid cubes = brep.MakeTwoCubes();
  // The bottoms of the two cubes (z = 0) meet along the edge from (1, 0, 0) to (1, 1, 0).
  KyrVqEdge* edge = brep.Edge(KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 0));
  short orientation = 0;
  KyrEdgeCurve* curve = edge->GetCurve(&orientation);
  // A cube has six faces, so index 6 is the first face of the second cube, the counterpart of
  // index 0.
  KyrVqFace* faces[2] = {cubes.faces[0], cubes.faces[6]};
  // Swapping the order turns convex into concave on the cube; here both orders must give 0, as
  // there is no convexity to turn.
  for (unsigned char order : {0, 1}) {
    KyrPCurve* const pcurves[2] = {KyrTestBrep::PLineOf(edge, faces[0]),
                                   KyrTestBrep::PLineOf(edge, faces[1])};
    KyrSurface* const surfaces[2] = {KyrTestBrep::PlaneOf(faces[0]),
                                     KyrTestBrep::PlaneOf(faces[1])};
    // Stops here if either face has no p-line on the shared edge, before a null operand reaches
    // the evaluator.
    ASSERT_TRUE(pcurves[0] && pcurves[1]);
    const short unknown[2] = {2, 2};
    const short ones[2] = {1, 1};
    KyrOrxSharpnessEvaluator* evaluator = KyrOrxSharpnessEvaluator::CreateSharpnessEvaluator(
        KyrOrxSharpnessEvaluation_Sampled, nullptr, kHalfDegree, nullptr, nullptr, KyrCrvParam(0),
        KyrCrvParam(1), orientation, curve, pcurves, order, unknown, ones, surfaces, 1, 0);
    ASSERT_EQ(evaluator->Run(), 0);
    ASSERT_TRUE(evaluator->IsValid());
    EXPECT_EQ(evaluator->GetSharpness().sharpness, KyrTopSharpness::kSmooth);
    EXPECT_EQ(evaluator->GetSharpness().convexity, 0);
    EXPECT_NEAR(evaluator->GetAngle(), 0.0, 1e-12);
    evaluator->Remove();
  }
}

using KyrOrxSharpnessEvaluatorTest = KyrCubeEdgeFixture;

TEST_F(KyrOrxSharpnessEvaluatorTest, PCurveOffTheEdgeCurve_ComputedButNotValid) {
  const KyrCubeEdge& e = edges_[0];
  const KyrCubeEdge& other = edges_[1];
  // The second p-curve and plane come from another edge, so the p-curve does not follow e.curve
  // and the two faces have no common place to be compared.
  KyrPCurve* const pcurves[2] = {e.plines[0], other.plines[0]};
  KyrSurface* const surfaces[2] = {e.planes[0], other.planes[0]};
  const short unknown[2] = {2, 2};
  const short ones[2] = {1, 1};
  KyrOrxSharpnessEvaluator* evaluator = KyrOrxSharpnessEvaluator::CreateSharpnessEvaluator(
      KyrOrxSharpnessEvaluation_Sampled, nullptr, kHalfDegree, e.start, e.end, KyrCrvParam(0),
      KyrCrvParam(1), e.orientation, e.curve, pcurves, 1, unknown, ones, surfaces, 1, 1);
  // Run still returns 0: the impossible evaluation shows in IsValid and in the sharpness, not in
  // the return code.
  ASSERT_EQ(evaluator->Run(), 0);
  EXPECT_TRUE(evaluator->IsComputed());
  EXPECT_FALSE(evaluator->IsValid());
  EXPECT_EQ(evaluator->GetSharpness().sharpness, KyrTopSharpness::kUndetermined);
  evaluator->Remove();
}

TEST_F(KyrOrxSharpnessEvaluatorTest, MissingOperands_BadArgument) {
  const KyrCubeEdge& e = edges_[0];
  KyrPCurve* const pcurves[2] = {e.plines[0], nullptr};
  KyrSurface* const surfaces[2] = {e.planes[0], e.planes[1]};
  const short ones[2] = {1, 1};
  // The lambda holds nothing but the creation, so the error must come from there and not from a
  // later Run. No evaluator results, hence no Remove.
  EXPECT_EQ(GeoOpsErrorOf([&] {
              KyrOrxSharpnessEvaluator::CreateSharpnessEvaluator(
                  KyrOrxSharpnessEvaluation_Sampled, nullptr, kHalfDegree, nullptr, nullptr,
                  KyrCrvParam(0), KyrCrvParam(1), 1, e.curve, pcurves, 1, ones, ones, surfaces, 1,
                  1);
            }),
            KyrGeoOperatorsError::kBadArgument);
}

}  // namespace
