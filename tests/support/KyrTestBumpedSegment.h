#pragma once

#include <cmath>
#include <numbers>

#include "KyrCrvLimits.h"
#include "KyrCrvParam.h"
#include "KyrCurve.h"
#include "KyrMathBox.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"

// A straight segment from `a` to `b` pushed aside along `side` by `bump` sin(2 pi t): it meets
// the segment at its ends and its middle, and strays `bump` from it at its quarters. A curve of
// a kind of its own: neither a line nor a circle nor a p-curve.
class KyrTestBumpedSegment : public KyrCurve {
 public:
  KyrTestBumpedSegment(KyrOrxContainer* container, const KyrMathPoint& a, const KyrMathPoint& b,
                       const KyrMathVector& side, double bump)
      : KyrCurve(container), a_(a), b_(b), side_(side), bump_(bump) {}
  KyrMathPoint EvalPoint(const KyrCrvParam& param) const override {
    const double t = param.GetParam();
    return a_ + (b_ - a_) * t + side_ * (bump_ * std::sin(2 * std::numbers::pi * t));
  }
  KyrMathVector EvalFirstDerivative(const KyrCrvParam& param) const override {
    const double t = param.GetParam();
    return (b_ - a_) + side_ * (bump_ * 2 * std::numbers::pi * std::cos(2 * std::numbers::pi * t));
  }
  void GetLimits(KyrCrvLimits& limits) const override {
    limits = KyrCrvLimits(KyrCrvParam(0), KyrCrvParam(1));
  }
  bool GetBoundingBox(const KyrCrvLimits&, KyrMathBox& box) const override {
    box = KyrMathBox(a_, b_);
    return true;
  }
  unsigned int GetVolatileType() const override { return 0x3000002; }
  KyrOrxObject* NewSameType(KyrOrxContainer* container) const override {
    return new KyrTestBumpedSegment(container, a_, b_, side_, 0);
  }
  int GetStaticMemoryBytes() const override { return sizeof(KyrTestBumpedSegment); }
  // Never written: the fixture saves nothing.
  int GetType() const override { return 0; }
  void Stream(KyrOrxStream&) const override {}
  void UnStream(KyrOrxStream&, KyrListPtrKyrIOrxObject&) override {}

 private:
  KyrMathPoint a_, b_;
  KyrMathVector side_;
  double bump_;
};
