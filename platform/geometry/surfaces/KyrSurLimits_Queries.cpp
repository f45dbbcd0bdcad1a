#include <cmath>

#include "KyrMathTransformation2D.h"
#include "KyrOrxnull.h"
#include "KyrSurLimits.h"

namespace {
// Whether [low, high] fits in [boxLow - tolerance, boxHigh + tolerance] once moved by some whole
// number of `period` (no move when the period is not positive). The candidate moves are the
// whole numbers of periods nearest to the one that aligns the two low ends.
bool FitsModulo(double low, double high, double boxLow, double boxHigh, double period,
                double tolerance) {
  const auto fits = [&](double shift) {
    return low + shift >= boxLow - tolerance && high + shift <= boxHigh + tolerance;
  };
  if (!(period > 0.0)) return fits(0.0);
  const double turns = std::round((boxLow - low) / period);
  return fits(turns * period) || fits((turns - 1.0) * period) || fits((turns + 1.0) * period);
}

// `value` moved by the whole number of `period` that brings it into
// [reference - period / 2, reference + period / 2).
double NearestEquivalent(double value, double reference, double period) {
  if (!(period > 0.0)) return value;
  const double turns = std::floor((value - reference) / period + 0.5);
  return value - turns * period;
}
}  // namespace

void KyrSurLimits::SetExtremities(double lowU, double lowV, double highU, double highV) {
  *this = KyrSurLimits(lowU, lowV, highU, highV);
}

KyrMathBox2D KyrSurLimits::Get2DBox() const {
  if (empty_) return KyrMathBox2D();
  return KyrMathBox2D(lowU_, lowV_, highU_, highV_);
}

bool KyrSurLimits::IsIntersecting(const KyrSurLimits& other, double tolerance) const {
  return Get2DBox().Intersects(other.Get2DBox(), tolerance);
}

bool KyrSurLimits::IsContaining(const KyrSurParam& param, double marginU, double marginV) const {
  if (empty_) return false;
  return param.GetU() >= lowU_ - marginU && param.GetU() <= highU_ + marginU &&
         param.GetV() >= lowV_ - marginV && param.GetV() <= highV_ + marginV;
}

bool KyrSurLimits::IsContaining(const KyrSurLimits& other,
                                const KyrMathTransformation2D& transformation, double periodU,
                                double periodV, double tolerance) const {
  if (other.empty_) return true;
  if (empty_) return false;
  KyrSurLimits image = other;
  image.ApplyTransformation2D(transformation);
  return FitsModulo(image.lowU_, image.highU_, lowU_, highU_, periodU, tolerance) &&
         FitsModulo(image.lowV_, image.highV_, lowV_, highV_, periodV, tolerance);
}

KyrSurParam KyrSurLimits::GetEquivalentParam(const KyrSurParam& param, int isoParameter,
                                             const KyrSurParam& reference) const {
  if (empty_) {
    KyrOrxnull(__FILE__, __LINE__);
    return param;
  }
  const bool inU = isoParameter == 1 || isoParameter == 3;
  const bool inV = isoParameter == 2 || isoParameter == 3;
  const double u =
      inU ? NearestEquivalent(param.GetU(), reference.GetU(), highU_ - lowU_) : param.GetU();
  const double v =
      inV ? NearestEquivalent(param.GetV(), reference.GetV(), highV_ - lowV_) : param.GetV();
  return KyrSurParam(u, v);
}
