// The model's check-up on unions whose operands' faces nearly coincide along a line: A =
// [0,10]^3 and B = [5,15] x [0,10] x [0,10] turned about the x axis through (10,5,10) by t. B's
// top edges run within the resolution of A's sides y = 0 and y = 10, so the face decomposition
// meets dead-end chains there; they bound nothing in the union (B goes on inside A or along A's
// side) and must not stay as edges inside faces. Each row unites the boxes in both orders and
// checks a clean check-up (no dangling edge, no vertex off its face), one lump, closed shells,
// no owed member met, the same counts both ways and the volume from the section of the two
// squares clipped in the test.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "KyrBenchBoxes.h"
#include "KyrBody.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrTestCheckedBoolean.h"
#include "KyrTestSolid.h"
#include "KyrTopBooleanOperator.h"
#include "KyrVqBody.h"

namespace {

struct Point2 {
  double y, z;
};

// `p` clipped by the half-plane where the coordinate `k` (0: y, 1: z) is on the side `sign` of
// `bound` (1: at least, -1: at most).
std::vector<Point2> Clip(const std::vector<Point2>& p, int k, double bound, int sign) {
  const auto at = [k](const Point2& q) { return k == 0 ? q.y : q.z; };
  const auto inside = [&](const Point2& q) { return sign * (at(q) - bound) >= 0; };
  std::vector<Point2> out;
  for (size_t i = 0; i < p.size(); ++i) {
    const Point2& a = p[i];
    const Point2& b = p[(i + 1) % p.size()];
    if (inside(a) != inside(b)) {
      const double s = (bound - at(a)) / (at(b) - at(a));
      out.push_back({a.y + s * (b.y - a.y), a.z + s * (b.z - a.z)});
    }
    if (inside(b)) out.push_back(b);
  }
  return out;
}

double Area(const std::vector<Point2>& p) {
  double twice = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    const Point2& a = p[i];
    const Point2& b = p[(i + 1) % p.size()];
    twice += a.y * b.z - b.y * a.z;
  }
  return twice / 2;
}

Point2 Turned(double y, double z, double t) {
  return {5 + (y - 5) * std::cos(t) - (z - 10) * std::sin(t),
          10 + (y - 5) * std::sin(t) + (z - 10) * std::cos(t)};
}

KyrMathVector Turned(const KyrMathVector& v, double t) {
  return KyrMathVector(v.GetX(), v.GetY() * std::cos(t) - v.GetZ() * std::sin(t),
                       v.GetY() * std::sin(t) + v.GetZ() * std::cos(t));
}

// The volume of the union: both boxes less what they hold in common (x in [5,10] times the
// area of B's turned section within A's).
double UnionVolume(double t) {
  std::vector<Point2> section = {Turned(0, 0, t), Turned(10, 0, t), Turned(10, 10, t),
                                 Turned(0, 10, t)};
  section = Clip(section, 0, 0, 1);
  section = Clip(section, 0, 10, -1);
  section = Clip(section, 1, 0, 1);
  section = Clip(section, 1, 10, -1);
  return 2000 - 5 * Area(section);
}

struct TurnRow {
  const char* name;
  double t;
};

void PrintTo(const TurnRow& row, std::ostream* os) { *os << row.name; }

class KyrVqLogCheckUnionTest : public ::testing::TestWithParam<TurnRow> {
 protected:
  KyrBody* Block(const KyrMathPoint& lo, const KyrMathVector& a, const KyrMathVector& b,
                 const KyrMathVector& c) {
    auto* bodyItf = dynamic_cast<KyrBody*>(KyrVqBody::CreationOrx(&factory_));
    KyrVqBody* body = bodyItf ? KyrOrxTopologyImpl::GetImplementVqBody(bodyItf) : nullptr;
    if (!body) return nullptr;
    KyrBench::BoxesBuilder build(factory_, body);
    build.Block(lo, a, b, c);
    body->Freeze();
    return bodyItf;
  }

  KyrGeoFactory factory_;
};

TEST_P(KyrVqLogCheckUnionTest, EdgesAlongNearlySharedSides_LeaveNoDanglingEdge) {
  const double t = GetParam().t;
  const KyrMathPoint axis(10, 5, 10);
  KyrTestSolid solids[2];
  for (int order = 0; order < 2; ++order) {
    SCOPED_TRACE(order == 0 ? "A first" : "B first");
    KyrBody* a = Block(KyrMathPoint(0, 0, 0), KyrMathVector(10, 0, 0), KyrMathVector(0, 10, 0),
                       KyrMathVector(0, 0, 10));
    KyrBody* b = Block(axis + Turned(KyrMathPoint(5, 0, 0) - axis, t), Turned({10, 0, 0}, t),
                       Turned({0, 10, 0}, t), Turned({0, 0, 10}, t));
    KyrTestCheckedBoolean run(factory_);
    KyrVqBody* body = run.Run(&KyrTopologicalOperator::Union, order == 0 ? a : b,
                              order == 0 ? b : a, GetParam().name);
    ASSERT_NE(body, nullptr);
    solids[order] = KyrTestReadSolid(body);
    EXPECT_EQ(solids[order].lumps, 1);
    // B's corners at the ends of the axis stand 5 (1 - cos t) inside A's sides, below the
    // resolution: read on those sides, they move the volume by at most the operands' face area
    // (1200) times that distance.
    EXPECT_NEAR(solids[order].volume, UnionVolume(t), 1200 * 5 * (1 - std::cos(t)) + 1e-9);
  }
  for (int k = 0; k < 4; ++k) EXPECT_EQ(solids[1].cells[k], solids[0].cells[k]) << k;
}

INSTANTIATE_TEST_SUITE_P(TurnedAboutTheTopEdge, KyrVqLogCheckUnionTest,
                         ::testing::Values(TurnRow{"Turn2e3", 2e-3}, TurnRow{"Turn1e3", 1e-3},
                                           TurnRow{"Turn5e4", 5e-4}),
                         [](const ::testing::TestParamInfo<TurnRow>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
