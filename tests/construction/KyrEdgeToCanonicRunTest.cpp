// The edge-to-canonic operator on exact edges: every edge of the unit cube is linear between its
// vertices with its mathematical line, an edge on a circle is circular, the requested type and
// the tolerance reach the recognition, the output check and dump of a result, and the
// ownership of the result (taken by the caller, or removed with the operator).

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "KyrCircle.h"
#include "KyrCrvLimits.h"
#include "KyrCurve.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrEdgeToCanonic.h"
#include "KyrEdgeToCanonicExt.h"
#include "KyrGeoFactory.h"
#include "KyrMathCircle.h"
#include "KyrMathDirection.h"
#include "KyrMathLine.h"
#include "KyrMathPlane.h"
#include "KyrMathPoint.h"
#include "KyrOrxOutput.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrTestBrep.h"
#include "KyrVqEdge.h"

namespace {

// Builds edges with brep_ inside factory_, hands their interfaces to the operator and checks what
// it recognises. A last creation argument of 0 runs the operator at once, while 1 leaves it idle
// so that a requested type and a tolerance can be set before Run. The circle fixture swaps a
// straight edge's curve for a quarter circle, and the request fixture shortens that arc further
// before each parameterised run. Results live in the same factory as the edges, so the factory's
// size shows who owns them. Each operator is ended with Release.
constexpr double kPi = 3.14159265358979323846;
constexpr unsigned kLine = 0x3500003;
constexpr unsigned kCircle = 0x3310004;

KyrEdge* Itf(KyrVqEdge* edge) { return static_cast<KyrEdge*>(edge->GetInterface()); }

class KyrEdgeToCanonicRunTest : public ::testing::Test {
 protected:
  // Declared before brep_ because members are constructed in declaration order and brep_ is
  // initialised with this factory; destruction in reverse order also ends brep_ first.
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
};

TEST_F(KyrEdgeToCanonicRunTest, EveryCubeEdge_LinearBetweenItsVertices) {
  brep_.MakeClosedCube();
  const double corners[8][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0},
                                {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};
  int edges = 0;
  for (int i = 0; i < 8; ++i) {
    for (int j = i + 1; j < 8; ++j) {
      KyrMathPoint p(corners[i][0], corners[i][1], corners[i][2]);
      KyrMathPoint q(corners[j][0], corners[j][1], corners[j][2]);
      // Corner coordinates are 0 or 1, so distances are exactly 1, the square root of 2 or that of
      // 3, and the exact comparison keeps just the cube's edges among the 28 pairs.
      if (p.DistanceTo(q) != 1.0) continue;
      // Puts p at the start of the stored edge. Without the swap, an edge running from q to p
      // would fail the origin and direction checks below.
      if (!brep_.RunsFrom(p, q)) std::swap(p, q);
      ++edges;
      KyrEdgeToCanonic* op = KyrCreateEdgeToCanonic(&factory_, nullptr, Itf(brep_.Edge(p, q)), 0);
      ASSERT_NE(op, nullptr);
      EXPECT_EQ(op->GetExtension().GetStatus(), 0);
      EXPECT_TRUE(op->IsLinear());
      KyrMathLine line;
      ASSERT_TRUE(op->IsLinear(line));
      EXPECT_LT(line.GetOrigin().DistanceTo(p), 1e-12);
      // The filter above leaves q - p with length 1, so it compares with a unit direction without
      // being normalised.
      EXPECT_LT((line.GetDirection().GetVector() - (q - p)).Norm(), 1e-12);
      KyrMathPoint start, end;
      ASSERT_TRUE(op->IsLinear(start, end));
      EXPECT_LT(start.DistanceTo(p), 1e-12);
      EXPECT_LT(end.DistanceTo(q), 1e-12);
      KyrMathCircle circle;
      KyrMathPlane plane;
      double radius = 0, low = 0, high = 0;
      EXPECT_FALSE(op->IsCircular());
      EXPECT_FALSE(op->IsCircular(circle));
      EXPECT_FALSE(op->IsCircular(plane, radius, low, high));
      KyrOrxOutput out;
      EXPECT_EQ(op->GetExtension().CheckOutputExt(out), 0);
      op->Release();
    }
  }
  // Guards the loop itself: if the filter matched no pair, none of the checks above would have run
  // and the test would still pass.
  EXPECT_EQ(edges, 12);
}

TEST_F(KyrEdgeToCanonicRunTest, LinearResult_DumpTellsTheCurveAndItsEnds) {
  KyrEdge* edge = Itf(brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 0, 0)));
  KyrEdgeToCanonic* op = KyrCreateEdgeToCanonic(&factory_, nullptr, edge, 0);
  KyrCrvLimits limits;
  KyrCurve* result = op->GetExtension().GetResult(limits);
  ASSERT_NE(result, nullptr);
  KyrOrxOutput out;
  op->GetExtension().DumpOutputExt(out);
  // The tag is read from the result because the factory assigns it. The edge is 2 long yet its
  // limits are 0 and 1, so the dump gives curve parameters, not lengths.
  EXPECT_EQ(out.GetText(), "Result Curve is a KyrLine  " + std::to_string(result->GetTag()) +
                               "\nCurve low  = 0\nCurve high = 1\n"
                               "Linear curve, Start Point = (0, 0, 0), End Point = (2, 0, 0)\n");
  op->Release();
}

// The edge from (1, 0, 0) to (0, 1, 0) on a quarter of the unit circle about the z axis.
class KyrEdgeToCanonicCircleTest : public KyrEdgeToCanonicRunTest {
 protected:
  // The edge is first made between the two points, then given the circle's edge curve. The points
  // on the curve come last because they are created on that new curve: parameter 0 is (1, 0, 0)
  // and pi / 2 is (0, 1, 0).
  void SetUp() override {
    KyrVqEdge* edge = brep_.Edge(KyrMathPoint(1, 0, 0), KyrMathPoint(0, 1, 0));
    KyrCircle* circle = factory_.CreateCircle(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1), 1);
    KyrEdgeCurve* curve = factory_.CreateEdgeCurve(circle);
    edge->SetCurve(curve, 1);
    edge->SetVerticesPointsOnEdgeCurve(
        factory_.CreatePointOnEdgeCurve(circle, KyrCrvParam(0), curve),
        factory_.CreatePointOnEdgeCurve(circle, KyrCrvParam(kPi / 2), curve));
    edge_ = Itf(edge);
  }
  KyrEdge* edge_ = nullptr;
};

TEST_F(KyrEdgeToCanonicCircleTest, QuarterCircle_CircularWithItsPlaneRadiusAndAngles) {
  KyrEdgeToCanonic* op = KyrCreateEdgeToCanonic(&factory_, nullptr, edge_, 0);
  EXPECT_FALSE(op->IsLinear());
  KyrMathLine line;
  EXPECT_FALSE(op->IsLinear(line));
  ASSERT_TRUE(op->IsCircular());
  KyrMathCircle circle;
  ASSERT_TRUE(op->IsCircular(circle));
  EXPECT_EQ(circle.GetRadius(), 1.0);
  // The centre and radius alone would not show where angles are counted from; evaluating at pi / 2
  // also fixes the circle's axes and its sense.
  EXPECT_LT(circle.EvalPoint(kPi / 2).DistanceTo(KyrMathPoint(0, 1, 0)), 1e-12);
  KyrMathPlane plane;
  double radius = 0, low = 0, high = 0;
  ASSERT_TRUE(op->IsCircular(plane, radius, low, high));
  EXPECT_EQ(plane.GetOrigin(), KyrMathPoint(0, 0, 0));
  EXPECT_LT((plane.GetNormal().GetVector() - KyrMathVector(0, 0, 1)).Norm(), 1e-15);
  EXPECT_EQ(radius, 1.0);
  EXPECT_NEAR(low, 0.0, 1e-12);
  EXPECT_NEAR(high, kPi / 2, 1e-12);
  KyrOrxOutput out;
  EXPECT_EQ(op->GetExtension().CheckOutputExt(out), 0);
  op->Release();
}

// One request and the kind of result it must give. Both flags false means that the run succeeds
// without a result, which also turns on the check of the dump text.
struct RequestRow {
  const char* name;
  unsigned requested;
  double tolerance;  // negative: none given
  bool linear;
  bool circular;
};
void PrintTo(const RequestRow& row, std::ostream* os) { *os << row.name; }

// Takes the parameter through WithParamInterface because the circle fixture already derives from
// Test; TestWithParam would bring in a second Test base.
class KyrEdgeToCanonicRequestTest : public KyrEdgeToCanonicCircleTest,
                                    public ::testing::WithParamInterface<RequestRow> {};

// A tiny arc of the circle: the edge from angle 0 to 0.1, which strays 1.25e-3 from its chord.
TEST_P(KyrEdgeToCanonicRequestTest, RequestedTypeAndTolerance_ReachTheRecognition) {
  const RequestRow& row = GetParam();
  short orientation = 0;
  KyrEdgeCurve* curve = edge_->GetCurve(&orientation);
  KyrPointOnEdgeCurve* start = nullptr;
  KyrPointOnEdgeCurve* end = nullptr;
  edge_->GetVerticesPointsOnEdgeCurve(&start, &end);
  // Keeps the start point at parameter 0 and replaces just the end point, moving it from pi / 2 to
  // 0.1 on the same reference circle.
  static_cast<KyrVqEdge*>(edge_->GetImpl())
      ->SetVerticesPointsOnEdgeCurve(
          start,
          factory_.CreatePointOnEdgeCurve(curve->GetReferenceCurve(), KyrCrvParam(0.1), curve));
  KyrEdgeToCanonic* op = KyrCreateEdgeToCanonic(&factory_, nullptr, edge_, 1);
  // Type and tolerance must be set before Run, which is why the operator was created with 1.
  op->SetRequestedType(row.requested);
  if (row.tolerance >= 0) op->SetTolerance(row.tolerance);
  EXPECT_EQ(op->Run(), 0);
  EXPECT_EQ(op->GetExtension().GetStatus(), 0);
  EXPECT_EQ(op->IsLinear(), row.linear);
  EXPECT_EQ(op->IsCircular(), row.circular);
  KyrOrxOutput out;
  EXPECT_EQ(op->GetExtension().CheckOutputExt(out), 0);
  if (!row.linear && !row.circular) {
    op->GetExtension().DumpOutputExt(out);
    EXPECT_EQ(out.GetText(), "No Canonic has been detected \n");
  }
  op->Release();
}

INSTANTIATE_TEST_SUITE_P(
    Requests, KyrEdgeToCanonicRequestTest,
    ::testing::Values(RequestRow{"AnyType_Circle", 1, -1, false, true},
                      RequestRow{"WideTolerance_Line", 1, 0.002, true, false},
                      RequestRow{"LineRequested_None", kLine, -1, false, false},
                      RequestRow{"LineRequestedWideTolerance_Line", kLine, 0.002, true, false},
                      RequestRow{"CircleRequestedWideTolerance_None", kCircle, 0.002, false,
                                 false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KyrEdgeToCanonicRunTest, Result_TakenSurvivesTheOperatorAndLeftIsRemoved) {
  KyrEdge* edge = Itf(brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(0, 0, 3)));
  // Counted after the edge is built, so that later differences come from the operator's results
  // alone.
  const int before = factory_.Size();
  KyrEdgeToCanonic* left = KyrCreateEdgeToCanonic(&factory_, nullptr, edge, 0);
  ASSERT_TRUE(left->IsLinear());
  EXPECT_EQ(factory_.Size(), before + 1);
  left->Release();
  EXPECT_EQ(factory_.Size(), before);

  KyrEdgeToCanonic* taken = KyrCreateEdgeToCanonic(&factory_, nullptr, edge, 0);
  // Calling GetResult on the operator passes the curve to the caller, so neither SetEdge nor
  // Release removes it afterwards.
  KyrCurve* result = taken->GetResult();
  ASSERT_NE(result, nullptr);
  taken->SetEdge(edge);  // drops the result it no longer owns, and can run again
  EXPECT_EQ(taken->Run(), 0);
  taken->Release();
  EXPECT_EQ(result->GetContainer(), &factory_);
  // The second run made a line of its own that nobody took, so it went with the operator; the one
  // extra object is the curve taken from the first run.
  EXPECT_EQ(factory_.Size(), before + 1);
}

// The recognition refuses end points that are not on the edge's curve: the platform's error is
// swallowed and the run fails; an edge without end points fails before any recognition.
TEST_F(KyrEdgeToCanonicRunTest, EndPointsOffTheCurve_RunFailsWithoutResult) {
  KyrVqEdge* edge = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  KyrVqEdge* other = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(0, 1, 0));
  KyrPointOnEdgeCurve* start = nullptr;
  KyrPointOnEdgeCurve* end = nullptr;
  // These points belong to the edge along y. The end, (0, 1, 0), lies at distance 1 from the x
  // axis that carries the edge under test.
  other->GetVerticesPointsOnEdgeCurve(&start, &end);
  for (bool withPoints : {true, false}) {
    edge->SetVerticesPointsOnEdgeCurve(withPoints ? start : nullptr, withPoints ? end : nullptr);
    KyrEdgeToCanonic* op = KyrCreateEdgeToCanonic(&factory_, nullptr, Itf(edge), 1);
    // A failed run returns 1, unlike a run that recognises nothing, which returns 0. The output
    // check separates them in the same way, with 2 here and 0 there.
    EXPECT_EQ(op->Run(), 1);
    EXPECT_EQ(op->GetExtension().GetStatus(), KyrEdgeToCanonicExt::kFailure);
    EXPECT_FALSE(op->IsLinear());
    EXPECT_EQ(op->GetResult(), nullptr);
    KyrOrxOutput out;
    EXPECT_EQ(op->GetExtension().CheckOutputExt(out), 2);
    op->Release();
  }
}

}  // namespace
