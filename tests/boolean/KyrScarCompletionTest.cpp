// The scar completion of a volume boolean: A = [0,10]^3 and B = [5,15] x [0,10] x [0,10] turned
// about the x axis through (10,5,10) by a small angle t. B's top face crosses A's top face along
// that axis, so the scars of both shells end at vertices whose continuation was not computed;
// with the completion on whatever the report asked for, the closing of scars runs at them. Each
// row checks that it did, and that the result is the body expected: volume from the section of
// the two squares clipped in the test, closed shells, the model's check-up, no owed member met, and
// the same counts in both orders of the operands.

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
#include "KyrReadOnce.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestCheckedBoolean.h"
#include "KyrTestSolid.h"
#include "KyrTopBooleanOperator.h"
#include "KyrVqBody.h"
#include "KyrVqCloseScarFromIntersect.h"

namespace {

// B's corners at the ends of the axis stand 5 (1 - cos t) inside A's sides y = 0 and y = 10,
// below the resolution: the result may read them on those sides. The volume is then right
// within the operands' face area (1200) times that distance.
double VolumeTolerance(double t) { return 1200 * 5 * (1 - std::cos(t)) + 1e-9; }

enum class Op { kUnion, kInter, kAMinusB, kBMinusA };

struct TurnRow {
  const char* name;
  double t;
  Op op;
};

void PrintTo(const TurnRow& row, std::ostream* os) { *os << row.name; }

struct Point2 {
  double y, z;
};

// The area of the polygon `p` (counter-clockwise positive).
double Area(const std::vector<Point2>& p) {
  double twice = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    const Point2& a = p[i];
    const Point2& b = p[(i + 1) % p.size()];
    twice += a.y * b.z - b.y * a.z;
  }
  return twice / 2;
}

// `p` clipped by the half-plane where the coordinate `k` (0: y, 1: z) is on the side `sign` of
// `bound` (sign 1: at least, -1: at most).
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

// (y, z) turned by t about (5, 10).
Point2 Turned(double y, double z, double t) {
  return {5 + (y - 5) * std::cos(t) - (z - 10) * std::sin(t),
          10 + (y - 5) * std::sin(t) + (z - 10) * std::cos(t)};
}

// The volume of A and B in common: x in [5,10] times the area of B's turned section within A's.
double CommonVolume(double t) {
  std::vector<Point2> section = {Turned(0, 0, t), Turned(10, 0, t), Turned(10, 10, t),
                                 Turned(0, 10, t)};
  section = Clip(section, 0, 0, 1);
  section = Clip(section, 0, 10, -1);
  section = Clip(section, 1, 0, 1);
  section = Clip(section, 1, 10, -1);
  return 5 * Area(section);
}

double ExpectedVolume(const TurnRow& row) {
  const double common = CommonVolume(row.t);
  switch (row.op) {
    case Op::kUnion:
      return 2000 - common;
    case Op::kInter:
      return common;
    default:
      return 1000 - common;
  }
}

KyrMathVector Turned(const KyrMathVector& v, double t) {
  return KyrMathVector(v.GetX(), v.GetY() * std::cos(t) - v.GetZ() * std::sin(t),
                       v.GetY() * std::sin(t) + v.GetZ() * std::cos(t));
}

class KyrScarCompletionTest : public ::testing::TestWithParam<TurnRow> {
 protected:
  void SetUp() override {
    KyrOrxVersionningHooks::Force("Intersection_MultiVolumeScarComplete", 0);
    KyrReadOnceHooks::ForgetAll();
  }
  void TearDown() override {
    KyrOrxVersionningHooks::Unforce("Intersection_MultiVolumeScarComplete");
    KyrReadOnceHooks::ForgetAll();
  }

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
  KyrBody* A() {
    return Block(KyrMathPoint(0, 0, 0), KyrMathVector(10, 0, 0), KyrMathVector(0, 10, 0),
                 KyrMathVector(0, 0, 10));
  }
  KyrBody* B(double t) {
    const KyrMathPoint axis(10, 5, 10);
    return Block(axis + Turned(KyrMathPoint(5, 0, 0) - axis, t), Turned({10, 0, 0}, t),
                 Turned({0, 10, 0}, t), Turned({0, 0, 10}, t));
  }

  // The result of the row's operation with B first when `swapped` (B - A is A - B swapped).
  KyrTestSolid Run(const TurnRow& row, bool swapped) {
    KyrBody* a = A();
    KyrBody* b = B(row.t);
    const bool bFirst = swapped != (row.op == Op::kBMinusA);
    KyrTestBooleanEntry entry = row.op == Op::kUnion   ? &KyrTopologicalOperator::Union
                                : row.op == Op::kInter ? &KyrTopologicalOperator::Inter
                                                       : &KyrTopologicalOperator::Diff;
    KyrTestCheckedBoolean run(factory_);
    KyrVqBody* body = run.Run(entry, bFirst ? b : a, bFirst ? a : b, row.name);
    return body ? KyrTestReadSolid(body) : KyrTestSolid{};
  }

  KyrGeoFactory factory_;
};

TEST_P(KyrScarCompletionTest, OpenScarEnds_ReachTheClosingAndTheBodyIsExact) {
  const TurnRow& row = GetParam();
  KyrVqCloseScarHooks::ResetCalls();
  const KyrTestSolid got = Run(row, false);
  EXPECT_GT(KyrVqCloseScarHooks::Calls(), 0) << "no scar end reached the closing";
  EXPECT_EQ(got.lumps, 1);
  EXPECT_NEAR(got.volume, ExpectedVolume(row), VolumeTolerance(row.t));
  if (row.op == Op::kUnion || row.op == Op::kInter) {
    const KyrTestSolid swapped = Run(row, true);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(swapped.cells[k], got.cells[k]) << k;
    EXPECT_NEAR(swapped.volume, ExpectedVolume(row), VolumeTolerance(row.t));
  }
}

INSTANTIATE_TEST_SUITE_P(TurnedAboutTheTopEdge, KyrScarCompletionTest,
                         ::testing::Values(TurnRow{"Union_2e3", 2e-3, Op::kUnion},
                                           TurnRow{"Inter_2e3", 2e-3, Op::kInter},
                                           TurnRow{"AMinusB_2e3", 2e-3, Op::kAMinusB},
                                           TurnRow{"BMinusA_2e3", 2e-3, Op::kBMinusA},
                                           TurnRow{"Union_1e3", 1e-3, Op::kUnion},
                                           TurnRow{"Inter_1e3", 1e-3, Op::kInter},
                                           TurnRow{"AMinusB_1e3", 1e-3, Op::kAMinusB},
                                           TurnRow{"BMinusA_1e3", 1e-3, Op::kBMinusA}),
                         [](const ::testing::TestParamInfo<TurnRow>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
