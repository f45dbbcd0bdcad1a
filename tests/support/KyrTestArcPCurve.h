#pragma once

// A circular arc drawn on a surface's (u, v) parameters, for the tests that need a p-curve no
// p-line can be: a half circle that the projection onto a plane cannot take, a whole circle
// that closes a cutting on its own.

#include <cmath>
#include <numbers>

#include "KyrCrvLimits.h"
#include "KyrCrvParam.h"
#include "KyrGeometricTypes.h"
#include "KyrListTypes.h"
#include "KyrMathBox.h"
#include "KyrPCurve.h"
#include "KyrSurLimits.h"
#include "KyrSurParam.h"

class KyrOrxContainer;
class KyrOrxStream;
class KyrSurface;

/// The arc about `centre` with radius `radius` from angle 0 to `sweep` (at most 2 pi). Its box
/// of parameters covers the half above the centre's v up to a sweep of pi, the whole circle
/// beyond; its box in space is the one of its points at angles 0 and pi. Never written.
class KyrTestArcPCurve : public KyrPCurve {
 public:
  KyrTestArcPCurve(KyrOrxContainer* container, KyrSurface* surface, const KyrSurParam& centre,
                   double radius, double sweep)
      : KyrPCurve(container, surface), centre_(centre), radius_(radius), sweep_(sweep) {}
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
    const double below = sweep_ > std::numbers::pi ? radius_ : 0.0;
    covered = KyrSurLimits(KyrSurParam(centre_.GetU() - radius_, centre_.GetV() - below),
                           KyrSurParam(centre_.GetU() + radius_, centre_.GetV() + radius_));
  }
  void GetLimits(KyrCrvLimits& limits) const override {
    limits = KyrCrvLimits(KyrCrvParam(0), KyrCrvParam(sweep_));
  }
  bool GetBoundingBox(const KyrCrvLimits&, KyrMathBox& box) const override {
    box = KyrMathBox(EvalPoint(KyrCrvParam(0)), EvalPoint(KyrCrvParam(std::numbers::pi)));
    return true;
  }
  unsigned int GetVolatileType() const override { return KyrGeometricTypes::kPCurve; }
  KyrOrxObject* NewSameType(KyrOrxContainer* container) const override {
    return new KyrTestArcPCurve(container, nullptr, KyrSurParam(0, 0), 1, sweep_);
  }
  int GetStaticMemoryBytes() const override { return sizeof(KyrTestArcPCurve); }
  int GetType() const override { return 0; }
  void Stream(KyrOrxStream&) const override {}
  void UnStream(KyrOrxStream&, KyrListPtrKyrIOrxObject&) override {}

 private:
  KyrSurParam centre_;
  double radius_;
  double sweep_;
};
