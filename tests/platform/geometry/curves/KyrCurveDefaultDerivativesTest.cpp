// Second and third derivatives of the curves that give no closed form of their own (a curve of
// a kind of its own, a p-curve that gives its (u, v) first derivative only, a p-line on a surface
// that gives no third derivatives), read directly and through the edge curves and limited curves
// over them, against their exact values.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>

#include "KyrCrvLimits.h"
#include "KyrCrvParam.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "platform/geometry/KyrGeoTestSupport.h"
#include "KyrLimitedCurve.h"
#include "KyrMapX.h"
#include "KyrMathBox.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrPCurve.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrSurLimits.h"
#include "KyrSurParam.h"
#include "KyrSurface.h"
#include "KyrTestBumpedSegment.h"
#include "KyrTestOwedMembers.h"

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// The wave (u, v, sin u cos v) over [-4, 4] x [-4, 4]: a surface with second derivatives and no
// third ones.
class WaveSurface : public KyrSurface {
 public:
  explicit WaveSurface(KyrOrxContainer* container) : KyrSurface(container) {}
  KyrMathPoint EvalPoint(const KyrSurParam& p) const override {
    return KyrMathPoint(p.GetU(), p.GetV(), std::sin(p.GetU()) * std::cos(p.GetV()));
  }
  void EvalFirstDerivatives(const KyrSurParam& p, KyrMathVector& du,
                            KyrMathVector& dv) const override {
    const double u = p.GetU(), v = p.GetV();
    du = KyrMathVector(1, 0, std::cos(u) * std::cos(v));
    dv = KyrMathVector(0, 1, -std::sin(u) * std::sin(v));
  }
  void EvalSecondDerivatives(const KyrSurParam& p, KyrMathVector& duu, KyrMathVector& duv,
                             KyrMathVector& dvv) const override {
    const double u = p.GetU(), v = p.GetV();
    duu = KyrMathVector(0, 0, -std::sin(u) * std::cos(v));
    duv = KyrMathVector(0, 0, -std::cos(u) * std::sin(v));
    dvv = KyrMathVector(0, 0, -std::sin(u) * std::cos(v));
  }
  bool InvertPoint(const KyrMathPoint&, KyrSurParam&) const override { return false; }
  void GetLimits(KyrSurLimits& limits) const override { limits = KyrSurLimits(-4, -4, 4, 4); }
  bool IsClosedU() const override { return false; }
  bool IsClosedV() const override { return false; }
  KyrSurface* GetCanonicalSurface() override { return this; }
  KyrSurface* GetUnderlyingSurface() override { return this; }
  double GetParamTransformationScale() const override { return 1.0; }
  void GetNumberOfPatches(int& u, int& v) const override { u = v = 1; }
  bool GetPatchLimits(int, int, KyrSurLimits&) const override { return false; }
  bool GetPatchBox(int, int, KyrMathBox&) const override { return false; }
  void GetPatchOfParam(const KyrSurParam&, int& i, int& j) const override { i = j = 1; }
  unsigned int GetVolatileType() const override { return 0x6000002; }
  KyrOrxObject* NewSameType(KyrOrxContainer*) const override { return nullptr; }
  int GetStaticMemoryBytes() const override { return sizeof(WaveSurface); }
  int GetType() const override { return 0; }
  void Stream(KyrOrxStream&) const override {}
  void UnStream(KyrOrxStream&, KyrListPtrKyrIOrxObject&) override {}
};

// The circle of radius `radius` about `centre` in the (u, v) plane of `surface`, at the speed of
// its angle: a p-curve that gives its first derivative in (u, v) only.
class ParamCircle : public KyrPCurve {
 public:
  ParamCircle(KyrOrxContainer* container, KyrSurface* surface, const KyrSurParam& centre,
              double radius)
      : KyrPCurve(container, surface), centre_(centre), radius_(radius) {}
  KyrSurParam EvalParam(const KyrCrvParam& param) const override {
    const double t = param.GetParam();
    return KyrSurParam(centre_.GetU() + radius_ * std::cos(t),
                       centre_.GetV() + radius_ * std::sin(t));
  }
  void EvalParamFirstDerivative(const KyrCrvParam& param, double& du, double& dv) const override {
    const double t = param.GetParam();
    du = -radius_ * std::sin(t);
    dv = radius_ * std::cos(t);
  }
  void GetSurLimits(const KyrCrvLimits&, KyrSurLimits& covered) const override {
    covered = KyrSurLimits(centre_.GetU() - radius_, centre_.GetV() - radius_,
                           centre_.GetU() + radius_, centre_.GetV() + radius_);
  }
  void GetLimits(KyrCrvLimits& limits) const override {
    limits = KyrCrvLimits(KyrCrvParam(0), KyrCrvParam(kTwoPi));
  }
  bool GetBoundingBox(const KyrCrvLimits&, KyrMathBox&) const override { return false; }
  unsigned int GetVolatileType() const override { return 0x3700003; }
  KyrOrxObject* NewSameType(KyrOrxContainer*) const override { return nullptr; }
  int GetStaticMemoryBytes() const override { return sizeof(ParamCircle); }
  int GetType() const override { return 0; }
  void Stream(KyrOrxStream&) const override {}
  void UnStream(KyrOrxStream&, KyrListPtrKyrIOrxObject&) override {}

 private:
  KyrSurParam centre_;
  double radius_;
};

// The bumped segment of the rows: from (0, 0, 0) to (1, 2, 0), pushed along (0, 0, 1) by 0.3.
const KyrMathVector kSide(0, 0, 1);
constexpr double kBump = 0.3;
KyrTestBumpedSegment* MakeBumped(KyrGeoFactory& f) {
  return new KyrTestBumpedSegment(&f, KyrMathPoint(0, 0, 0), KyrMathPoint(1, 2, 0), kSide, kBump);
}
KyrMathVector BumpedSecond(double s) {
  return kSide * (-kBump * kTwoPi * kTwoPi * std::sin(kTwoPi * s));
}
KyrMathVector BumpedThird(double s) {
  return kSide * (-kBump * kTwoPi * kTwoPi * kTwoPi * std::cos(kTwoPi * s));
}

// The circle of the rows: radius 0.5 about (1, -1) on the plane through (1, 2, 3) spanned by
// (1, 0, 0) and (0, 0.6, 0.8), whose point is origin + u first + v second.
const KyrMathVector kFirst(1, 0, 0), kSecond(0, 0.6, 0.8);
constexpr double kRadius = 0.5;

// The p-line of the rows on the wave: from (-1, 0.5) with the step (2, -1.5) in (u, v).
constexpr double kU0 = -1, kV0 = 0.5, kA = 2, kB = -1.5;
KyrMathVector WaveThird(double t) {
  const double u = kU0 + kA * t, v = kV0 + kB * t;
  const double cc = std::cos(u) * std::cos(v), ss = std::sin(u) * std::sin(v);
  return KyrMathVector(
      0, 0, -kA * kA * kA * cc + 3 * kA * kA * kB * ss - 3 * kA * kB * kB * cc + kB * kB * kB * ss);
}

struct DerivativeRow {
  const char* name;
  std::function<KyrCurve*(KyrGeoFactory&)> make;
  std::function<KyrMathVector(double)> second;  // null: not checked (exact by construction)
  std::function<KyrMathVector(double)> third;
};
void PrintTo(const DerivativeRow& row, std::ostream* os) { *os << row.name; }

class KyrCurveDefaultDerivativesTest : public ::testing::TestWithParam<DerivativeRow> {};

TEST_P(KyrCurveDefaultDerivativesTest, Derivatives_AreTheExactOnes) {
  KyrGeoFactory factory;
  KyrCurve* curve = GetParam().make(factory);
  ASSERT_NE(curve, nullptr);
  ForgetOwedMembersMet();
  for (double t : {0.0, 0.13, 0.4, 0.77, 1.0}) {
    if (GetParam().second) {
      const KyrMathVector expected = GetParam().second(t);
      ExpectNear(curve->EvalSecondDerivative(KyrCrvParam(t)), expected,
                 1e-7 * (1.0 + expected.Norm()));
    }
    const KyrMathVector expected = GetParam().third(t);
    ExpectNear(curve->EvalThirdDerivative(KyrCrvParam(t)), expected,
               1e-6 * (1.0 + expected.Norm()));
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrCurveDefaultDerivativesTest,
    ::testing::Values(
        DerivativeRow{"CurveOfAKindOfItsOwn",
                      [](KyrGeoFactory& f) -> KyrCurve* { return MakeBumped(f); }, BumpedSecond,
                      BumpedThird},
        // An edge curve reads its reference through the map s = -1.5 t + 0.8.
        DerivativeRow{"EdgeCurveOverIt",
                      [](KyrGeoFactory& f) -> KyrCurve* {
                        return f.CreateEdgeCurve(MakeBumped(f), KyrMapX(-1.5, 0.8));
                      },
                      [](double t) { return BumpedSecond(-1.5 * t + 0.8) * (1.5 * 1.5); },
                      [](double t) { return BumpedThird(-1.5 * t + 0.8) * (-1.5 * 1.5 * 1.5); }},
        DerivativeRow{"LimitedCurveOverIt",
                      [](KyrGeoFactory& f) -> KyrCurve* {
                        return KyrCreateLimitedCurve(
                            &f, MakeBumped(f), KyrCrvLimits(KyrCrvParam(0.1), KyrCrvParam(0.6)));
                      },
                      BumpedSecond, BumpedThird},
        DerivativeRow{
            "ParamCircleOnAPlane",
            [](KyrGeoFactory& f) -> KyrCurve* {
              KyrPlane* plane = f.CreatePlane(KyrMathPoint(1, 2, 3), kFirst, kSecond);
              return new ParamCircle(&f, plane, KyrSurParam(1, -1), kRadius);
            },
            [](double t) { return (kFirst * std::cos(t) + kSecond * std::sin(t)) * -kRadius; },
            [](double t) { return (kFirst * std::sin(t) - kSecond * std::cos(t)) * kRadius; }},
        DerivativeRow{"PLineOnASurfaceWithoutThirdDerivatives",
                      [](KyrGeoFactory& f) -> KyrCurve* {
                        return f.CreatePLine(new WaveSurface(&f), KyrSurParam(kU0, kV0),
                                             KyrSurParam(kU0 + kA, kV0 + kB));
                      },
                      nullptr, WaveThird},
        DerivativeRow{"EdgeCurveOverThatPLine",
                      [](KyrGeoFactory& f) -> KyrCurve* {
                        return f.CreateEdgeCurve(
                            f.CreatePLine(new WaveSurface(&f), KyrSurParam(kU0, kV0),
                                          KyrSurParam(kU0 + kA, kV0 + kB)),
                            KyrMapX(0.5, 0.25));
                      },
                      nullptr, [](double t) { return WaveThird(0.5 * t + 0.25) * 0.125; }}),
    [](const ::testing::TestParamInfo<DerivativeRow>& info) {
      return std::string(info.param.name);
    });

// The (u, v) second derivative that a p-curve without one of its own gets.
TEST(KyrCurveDefaultDerivativesParamTest, ParamSecondDerivative_IsTheExactOne) {
  KyrGeoFactory factory;
  KyrPlane* plane = factory.CreatePlane(KyrMathPoint(), kFirst, kSecond);
  auto* circle = new ParamCircle(&factory, plane, KyrSurParam(3, 4), 2.0);
  ForgetOwedMembersMet();
  for (double t : {0.0, 1.0, 2.5, kTwoPi}) {
    double duu = 0.0, dvv = 0.0;
    circle->EvalParamSecondDerivative(KyrCrvParam(t), duu, dvv);
    EXPECT_NEAR(duu, -2.0 * std::cos(t), 1e-8) << t;
    EXPECT_NEAR(dvv, -2.0 * std::sin(t), 1e-8) << t;
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
