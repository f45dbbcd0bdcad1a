// The coupling along two edge curves that the edge-curve search between projected vertices
// runs: coupled at one place within the limits, not coupled apart or outside the limits, the
// stretch two curves share (on one line, on one circle run by two parametrisations) with its
// edge curve, curves that meet twice without sharing what lies between; the refused arguments
// and the reads before a run.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "KyrBSplineCurve.h"
#include "KyrCircle.h"
#include "KyrCouplingProjection.h"
#include "KyrCrvLimits.h"
#include "KyrCrvParam.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrGeoOperatorsError.h"
#include "KyrLine.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSplineData.h"
#include "KyrTestOwedMembers.h"

namespace {

int GeoErrorOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const KyrGeoOperatorsError& error) {
    return error.GetNumber();
  }
  return 0;
}

// A straight edge curve from `from` (parameter 0) to `to` (parameter 1).
struct Segment {
  KyrLine* line = nullptr;
  KyrEdgeCurve* curve = nullptr;
  KyrPointOnEdgeCurve* At(KyrGeoFactory& factory, double t) const {
    return factory.CreatePointOnEdgeCurve(line, KyrCrvParam(t), curve);
  }
};

class KyrCouplingProjectionTest : public ::testing::Test {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override { ForgetOwedMembersMet(); }
  Segment Make(const KyrMathPoint& from, const KyrMathPoint& to) {
    Segment segment;
    segment.line = factory_.CreateLine(from, to);
    segment.curve = factory_.CreateEdgeCurve(segment.line);
    return segment;
  }
  KyrGeoFactory factory_;
};

}  // namespace

// Two edges of a corner, the first along x from the origin, the second from a point of the
// first; each row gives the two input parameters and the limits of the second curve.
TEST_F(KyrCouplingProjectionTest, CoupledOnlyAtOnePlaceInsideTheLimits) {
  struct Row {
    const char* name;
    KyrMathPoint secondFrom, secondTo;
    double t1, t2;                 // the inputs on the first and the second curve
    double secondLow, secondHigh;  // limits of the second curve
    bool coupled;
  } rows[] = {
      {"corner, at the common end", {1, 0, 0}, {1, 0, 1}, 1.0, 0.0, 0.0, 1.0, true},
      {"corner, within the resolution", {1 + 1e-7, 0, 0}, {1, 0, 1}, 1.0, 0.0, 0.0, 1.0, true},
      {"crossing inside both", {0.5, -1, 0}, {0.5, 1, 0}, 0.5, 0.5, 0.0, 1.0, true},
      {"crossing, second input outside its limits",
       {0.5, -1, 0},
       {0.5, 1, 0},
       0.5,
       0.5,
       0.6,
       1.0,
       false},
      {"skew lines, apart", {0, 1, 1}, {1, 1, 1}, 0.5, 0.5, 0.0, 1.0, false},
      {"corner, inputs apart", {1, 0, 0}, {1, 0, 1}, 1.0, 0.5, 0.0, 1.0, false},
  };
  const Segment first = Make({0, 0, 0}, {1, 0, 0});
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const Segment second = Make(row.secondFrom, row.secondTo);
    KyrPointOnEdgeCurve* a = first.At(factory_, row.t1);
    KyrPointOnEdgeCurve* b = second.At(factory_, row.t2);
    KyrCouplingProjection* op = KyrCreateCouplingProjection(
        &factory_, nullptr, first.curve, a, second.curve, b, KyrMathVector(0, 0, 1));
    op->SetLimits(0, first.At(factory_, 0.0), first.At(factory_, 1.0));
    op->SetLimits(1, second.At(factory_, row.secondHigh), second.At(factory_, row.secondLow));
    ASSERT_EQ(op->Run(), 0);
    EXPECT_EQ(op->GetCoupling(), row.coupled);
    EXPECT_EQ(op->GetEdgeCurve(), nullptr);
    EXPECT_EQ(op->GetCouplingPoint(), row.coupled ? a : nullptr);
    EXPECT_EQ(op->GetPOECToProject(), row.coupled ? b : nullptr);
    op->Remove();
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// Without limits the whole curves count; the first input outside the first curve's limits is
// not coupled either.
TEST_F(KyrCouplingProjectionTest, LimitsOfTheFirstCurveBindToo) {
  const Segment first = Make({0, 0, 0}, {2, 0, 0});
  const Segment second = Make({1.5, 0, 0}, {1.5, 0, 1});
  KyrPointOnEdgeCurve* a = first.At(factory_, 0.75);
  KyrPointOnEdgeCurve* b = second.At(factory_, 0.0);
  for (bool limited : {false, true}) {
    SCOPED_TRACE(limited ? "first limited to [0, 0.5]" : "no limits");
    KyrCouplingProjection* op = KyrCreateCouplingProjection(&factory_, nullptr, first.curve, a,
                                                            second.curve, b, KyrMathVector());
    if (limited) op->SetLimits(0, first.At(factory_, 0.5), first.At(factory_, 0.0));
    op->Run();
    EXPECT_EQ(op->GetCoupling(), !limited);
    op->Remove();
  }
}

// An edge curve on `curve` (a point of it at `t` by At).
struct OnCurve {
  KyrCurve* basis = nullptr;
  KyrEdgeCurve* curve = nullptr;
  KyrPointOnEdgeCurve* At(KyrGeoFactory& factory, double t) const {
    return factory.CreatePointOnEdgeCurve(basis, KyrCrvParam(t), curve);
  }
};

// Two inputs apart: coupled when the two curves share the stretch between them. Each row makes
// both curves, the inputs and (optionally) the limits; the shared piece's edge curve runs on the
// first curve from the first input to the second input's place, with the second curve merged
// onto it when their parameters are linked linearly.
TEST_F(KyrCouplingProjectionTest, InputsApart_CoupledWhenTheCurvesShareTheStretch) {
  // The unit circle about z through the circle's own frame, and the same first quarter as a
  // rational quadratic (parameter in [0, 1], not linked linearly to the angle).
  KyrCircle* circle = factory_.CreateCircle(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1), 1.0);
  ASSERT_NE(circle, nullptr);
  const KyrMathPoint u = circle->EvalPoint(KyrCrvParam(0.0));
  const KyrMathPoint v = circle->EvalPoint(KyrCrvParam(std::acos(-1.0) / 2));
  const double w = std::sqrt(0.5);
  KyrBSplineCurve* quarter = factory_.CreateBSplineCurve(
      KyrSplineData(3, 2, {0, 0, 0, 1, 1, 1},
                    {u.GetX(), u.GetY(), u.GetZ(), u.GetX() + v.GetX(), u.GetY() + v.GetY(),
                     u.GetZ() + v.GetZ(), v.GetX(), v.GetY(), v.GetZ()},
                    {1, w, 1}));
  ASSERT_NE(quarter, nullptr);
  const double halfPi = std::acos(-1.0) / 2;
  auto onLine = [&](const KyrMathPoint& from, const KyrMathPoint& to) {
    KyrLine* line = factory_.CreateLine(from, to);
    return OnCurve{line, factory_.CreateEdgeCurve(line)};
  };
  auto on = [&](KyrCurve* basis) { return OnCurve{basis, factory_.CreateEdgeCurve(basis)}; };
  struct Row {
    const char* name;
    OnCurve first, second;
    double t1, t2;
    bool limited;  // limits [0, 1] on both lines (rows on lines only)
    bool coupled;
    int members;             // curves of the shared piece's edge curve
    KyrMathPoint low, high;  // the ends of the shared piece
  };
  const std::vector<Row> rows = {
      {"one line, overlapping segments",
       onLine({0, 0, 0}, {1, 0, 0}),
       onLine({0.5, 0, 0}, {2, 0, 0}),
       1.0,
       0.0,
       true,
       true,
       2,
       {0.5, 0, 0},
       {1, 0, 0}},
      {"one line, segments apart, no limits",
       onLine({0, 0, 0}, {1, 0, 0}),
       onLine({2, 0, 0}, {3, 0, 0}),
       1.0,
       0.0,
       false,
       true,
       2,
       {1, 0, 0},
       {2, 0, 0}},
      {"one line, segments apart within their limits",
       onLine({0, 0, 0}, {1, 0, 0}),
       onLine({2, 0, 0}, {3, 0, 0}),
       1.0,
       0.0,
       true,
       false,
       0,
       {},
       {}},
      {"one line, the second run backwards",
       onLine({0, 0, 0}, {1, 0, 0}),
       onLine({2, 0, 0}, {0.25, 0, 0}),
       0.75,
       1.0,
       true,
       true,
       2,
       {0.25, 0, 0},
       {0.75, 0, 0}},
      {"circle and its quarter as a spline", on(circle), on(quarter), halfPi / 3, 0.75, false, true,
       1, circle->EvalPoint(KyrCrvParam(halfPi / 3)), quarter->EvalPoint(KyrCrvParam(0.75))},
      {"one spline twice", on(quarter), on(quarter), 0.25, 0.5, false, true, 2,
       quarter->EvalPoint(KyrCrvParam(0.25)), quarter->EvalPoint(KyrCrvParam(0.5))},
      // The chord from angle 0 to angle pi/2 meets the circle at both inputs only.
      {"circle and a chord meeting it twice",
       on(circle),
       onLine(u, v),
       0.0,
       1.0,
       false,
       false,
       0,
       {},
       {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ForgetOwedMembersMet();
    KyrPointOnEdgeCurve* a = row.first.At(factory_, row.t1);
    KyrPointOnEdgeCurve* b = row.second.At(factory_, row.t2);
    KyrCouplingProjection* op = KyrCreateCouplingProjection(
        &factory_, nullptr, row.first.curve, a, row.second.curve, b, KyrMathVector(0, 0, 1));
    if (row.limited) {
      op->SetLimits(0, row.first.At(factory_, 0.0), row.first.At(factory_, 1.0));
      op->SetLimits(1, row.second.At(factory_, 0.0), row.second.At(factory_, 1.0));
    }
    ASSERT_EQ(op->Run(), 0);
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(op->GetCoupling(), row.coupled);
    EXPECT_EQ(op->GetCouplingPoint(), row.coupled ? a : nullptr);
    EXPECT_EQ(op->GetPOECToProject(), row.coupled ? b : nullptr);
    KyrEdgeCurve* piece = op->GetEdgeCurve();
    if (!row.coupled) {
      EXPECT_EQ(piece, nullptr);
    } else {
      ASSERT_NE(piece, nullptr);
      EXPECT_EQ(piece->GetNumberOfCurves(), row.members);
      KyrCrvLimits limits;
      piece->GetLimits(limits);
      const KyrMathPoint low = piece->EvalPoint(limits.GetLow());
      const KyrMathPoint high = piece->EvalPoint(limits.GetHigh());
      EXPECT_LT(low.DistanceTo(row.low), 1e-9);
      EXPECT_LT(high.DistanceTo(row.high), 1e-9);
      if (row.members == 2) {
        // The second curve merged onto the piece runs through the same places.
        const KyrMapX map = piece->GetMap(2);
        for (double f : {0.0, 0.3, 1.0}) {
          const double t = limits.GetLow().GetParam() +
                           f * (limits.GetHigh().GetParam() - limits.GetLow().GetParam());
          EXPECT_LT(piece->GetCurve(2)
                        ->EvalPoint(KyrCrvParam(map.Apply(t)))
                        .DistanceTo(piece->EvalPoint(KyrCrvParam(t))),
                    1e-9);
        }
      }
    }
    op->Remove();
  }
}

TEST_F(KyrCouplingProjectionTest, BadArgumentsAndReadsBeforeARunAreRefused) {
  const Segment first = Make({0, 0, 0}, {1, 0, 0});
  const Segment other = Make({0, 1, 0}, {1, 1, 0});
  KyrPointOnEdgeCurve* a = first.At(factory_, 0.0);
  KyrPointOnEdgeCurve* elsewhere = other.At(factory_, 0.0);
  const KyrMathVector up(0, 0, 1);
  const struct {
    const char* name;
    std::function<void()> call;
  } refused[] = {
      {"no factory",
       [&] {
         KyrCreateCouplingProjection(nullptr, nullptr, first.curve, a, other.curve, elsewhere, up);
       }},
      {"no first curve",
       [&] {
         KyrCreateCouplingProjection(&factory_, nullptr, nullptr, a, other.curve, elsewhere, up);
       }},
      {"no second point",
       [&] {
         KyrCreateCouplingProjection(&factory_, nullptr, first.curve, a, other.curve, nullptr, up);
       }},
      {"a point off its curve",
       [&] {
         KyrCreateCouplingProjection(&factory_, nullptr, first.curve, elsewhere, other.curve,
                                     elsewhere, up);
       }},
  };
  for (const auto& row : refused)
    EXPECT_EQ(GeoErrorOf(row.call), KyrGeoOperatorsError::kBadArgument) << row.name;

  KyrCouplingProjection* op =
      KyrCreateCouplingProjection(&factory_, nullptr, first.curve, a, other.curve, elsewhere, up);
  EXPECT_EQ(GeoErrorOf([&] { op->SetLimits(2, a, a); }), KyrGeoOperatorsError::kBadArgument);
  EXPECT_EQ(GeoErrorOf([&] { op->SetLimits(1, a, a); }), KyrGeoOperatorsError::kBadArgument);
  for (const auto& read : {std::function<void()>([&] { op->GetCoupling(); }),
                           std::function<void()>([&] { op->GetEdgeCurve(); }),
                           std::function<void()>([&] { op->GetCouplingPoint(); }),
                           std::function<void()>([&] { op->GetPOECToProject(); })})
    EXPECT_EQ(GeoErrorOf(read), KyrGeoOperatorsError::kNotRun);
  op->Remove();
}
