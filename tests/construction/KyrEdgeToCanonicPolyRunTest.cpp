// The edge-to-canonic operator on polyhedral edges (edges on polylines): the underlying curve is
// recognised between the vertices' parameters on it; without one, a polyline whose inner points
// lie on the chord of its ends is a line from the edge's start to its end; a bend beyond the
// tolerance (the factory's, or the client's) or a request for another kind gives no result, and
// every run succeeds.

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrCartesianPoint.h"
#include "KyrCircle.h"
#include "KyrEdge.h"
#include "KyrEdgeToCanonic.h"
#include "KyrEdgeToCanonicExt.h"
#include "KyrGeoFactory.h"
#include "KyrLine.h"
#include "KyrMathCircle.h"
#include "KyrMathDirection.h"
#include "KyrMathLine.h"
#include "KyrMathPlane.h"
#include "KyrMathPoint.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrPolyhedralEdgeCurve.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopTools.h"
#include "KyrVertex.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr unsigned kAny = 1;
constexpr unsigned kLine = 0x3500003;
constexpr unsigned kCircle = 0x3310004;

enum class Underlying { kNone, kQuarterCircle, kLine };

struct PolyRow {
  std::string name;
  std::vector<KyrMathPoint> points;
  Underlying underlying;
  short orientation;
  unsigned requested;
  double tolerance;  // -1: none given
  bool linear;
  bool circular;
};
void PrintTo(const PolyRow& row, std::ostream* os) { *os << row.name; }

std::vector<KyrMathPoint> QuarterCircle() {
  std::vector<KyrMathPoint> points;
  for (int k = 0; k <= 4; ++k)
    points.emplace_back(std::cos(k * kPi / 8), std::sin(k * kPi / 8), 0.0);
  points.back() = KyrMathPoint(0, 1, 0);
  return points;
}

class KyrEdgeToCanonicPolyRunTest : public ::testing::TestWithParam<PolyRow> {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }

  // An edge of a new body on the polyline through `points` (held with `orientation`), its
  // vertices at the polyline's ends in the edge's sense.
  KyrEdge* PolyEdge(const std::vector<KyrMathPoint>& points, KyrCurve* underlying,
                    short orientation) {
    auto* body = dynamic_cast<KyrBody*>(KyrVqBody::CreationOrx(&factory_));
    KyrVqBody* impl = KyrOrxTopologyImpl::GetImplementVqBody(body);
    KyrPolyhedralEdgeCurve* curve = KyrPolyhedralEdgeCurve::Create(&factory_, points, underlying);
    if (!curve) return nullptr;
    KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(impl->CreateEdge());
    edge->SetCurve(curve, orientation);
    const KyrMathPoint& first = orientation == 1 ? points.front() : points.back();
    const KyrMathPoint& last = orientation == 1 ? points.back() : points.front();
    KyrVqVertex* start = KyrOrxTopologyImpl::GetImplementVqVertex(impl->CreateVertex());
    KyrVqVertex* end = KyrOrxTopologyImpl::GetImplementVqVertex(impl->CreateVertex());
    start->SetPoint(factory_.CreateCartesianPoint(first), 1);
    end->SetPoint(factory_.CreateCartesianPoint(last), 1);
    edge->SetStartVertex(start, 1);
    edge->SetEndVertex(end, 1);
    return static_cast<KyrEdge*>(edge->GetInterface());
  }

  KyrGeoFactory factory_;
};

TEST_P(KyrEdgeToCanonicPolyRunTest, Run_TheUnderlyingCurveOrTheChordOfThePolyline) {
  const PolyRow& row = GetParam();
  KyrCurve* underlying = nullptr;
  if (row.underlying == Underlying::kQuarterCircle)
    underlying = factory_.CreateCircle(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1), 1);
  if (row.underlying == Underlying::kLine)
    underlying = factory_.CreateLine(row.points.front(), row.points.back());
  KyrEdge* edge = PolyEdge(row.points, underlying, row.orientation);
  ASSERT_NE(edge, nullptr);
  ASSERT_TRUE(KyrTopTools::IsAOrxPolyhedralTopology(edge));
  KyrEdgeToCanonic* op = KyrCreateEdgeToCanonic(&factory_, nullptr, edge, 1);
  ASSERT_NE(op, nullptr);
  if (row.requested != kAny) op->SetRequestedType(row.requested);
  if (row.tolerance >= 0) op->SetTolerance(row.tolerance);
  EXPECT_EQ(op->Run(), 0);
  EXPECT_EQ(op->GetExtension().GetStatus(), 0) << "a run that finds nothing still succeeds";
  EXPECT_EQ(op->IsLinear(), row.linear);
  EXPECT_EQ(op->IsCircular(), row.circular);
  if (row.linear) {
    // From the edge's start vertex to its end vertex.
    const KyrMathPoint& from = row.orientation == 1 ? row.points.front() : row.points.back();
    const KyrMathPoint& to = row.orientation == 1 ? row.points.back() : row.points.front();
    KyrMathPoint start, end;
    ASSERT_TRUE(op->IsLinear(start, end));
    EXPECT_EQ(start, from);
    EXPECT_EQ(end, to);
  }
  if (row.circular) {
    KyrMathCircle circle;
    ASSERT_TRUE(op->IsCircular(circle));
    EXPECT_NEAR(circle.GetRadius(), 1.0, 1e-12);
    EXPECT_LT(circle.GetCentre().DistanceTo(KyrMathPoint(0, 0, 0)), 1e-12);
    // The edge covers a quarter of its underlying circle: its end vertex, at neither end of the
    // circle's limits, is projected onto it.
    KyrMathPlane plane;
    double radius = 0, startAngle = 0, endAngle = 0;
    ASSERT_TRUE(op->IsCircular(plane, radius, startAngle, endAngle));
    EXPECT_NEAR(endAngle - startAngle, kPi / 2, 1e-9);
  }
  KyrOrxOutput out;
  EXPECT_EQ(op->GetExtension().CheckOutputExt(out), 0);
  op->Release();
}

const std::vector<KyrMathPoint> kStraight = {{0, 0, 0}, {1, 1, 0}, {1.5, 1.5, 0}, {3, 3, 0}};
const std::vector<KyrMathPoint> kBent = {{0, 0, 0}, {1, 0.5, 0}, {2, 0, 0}};
// Bent by 1e-4 at its middle, below the factory's resolution 1e-3.
const std::vector<KyrMathPoint> kSlightlyBent = {{0, 0, 0}, {1, 1e-4, 0}, {2, 0, 0}};

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrEdgeToCanonicPolyRunTest,
    ::testing::Values(
        PolyRow{"Straight_Line", kStraight, Underlying::kNone, 1, kAny, -1, true, false},
        PolyRow{"StraightTurnedOver_LineFromTheEdgesStart", kStraight, Underlying::kNone, -1, kAny,
                -1, true, false},
        PolyRow{"StraightLineRequested_Line", kStraight, Underlying::kNone, 1, kLine, -1, true,
                false},
        PolyRow{
            "TwoPoints_Line", {{0, 0, 1}, {0, 2, 1}}, Underlying::kNone, 1, kAny, -1, true, false},
        PolyRow{"Bent_None", kBent, Underlying::kNone, 1, kAny, -1, false, false},
        PolyRow{"BentWithinTheResolution_Line", kSlightlyBent, Underlying::kNone, 1, kAny, -1, true,
                false},
        PolyRow{"SlightBendBeyondTheClientTolerance_None", kSlightlyBent, Underlying::kNone, 1,
                kAny, 1e-5, false, false},
        PolyRow{"StraightCircleRequested_None", kStraight, Underlying::kNone, 1, kCircle, -1, false,
                false},
        PolyRow{"OnAQuarterCircle_Circle", QuarterCircle(), Underlying::kQuarterCircle, 1, kAny, -1,
                false, true},
        PolyRow{"OnALineCircleRequested_NoneAndNoChord", kStraight, Underlying::kLine, 1, kCircle,
                -1, false, false}),
    [](const ::testing::TestParamInfo<PolyRow>& info) { return info.param.name; });
}  // namespace
