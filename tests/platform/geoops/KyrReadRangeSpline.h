#pragma once

#include <algorithm>
#include <limits>

#include "KyrBSplineCurve.h"
#include "KyrCrvParam.h"
#include "KyrGeoFactory.h"
#include "KyrSplineData.h"

// A B-spline curve that remembers the lowest and highest parameters at which it was read (its
// point or its derivatives), so that a test can tell whether an operator read it beyond the
// part it was given. Made in the factory like any curve; the factory owns it.
class KyrReadRangeSpline : public KyrBSplineCurve {
 public:
  KyrReadRangeSpline(KyrGeoFactory& factory, const KyrSplineData& data)
      : KyrBSplineCurve(&factory, data) {}

  KyrMathPoint EvalPoint(const KyrCrvParam& param) const override {
    Note(param);
    return KyrBSplineCurve::EvalPoint(param);
  }
  KyrMathVector EvalFirstDerivative(const KyrCrvParam& param) const override {
    Note(param);
    return KyrBSplineCurve::EvalFirstDerivative(param);
  }
  KyrMathVector EvalSecondDerivative(const KyrCrvParam& param) const override {
    Note(param);
    return KyrBSplineCurve::EvalSecondDerivative(param);
  }

  double LowestRead() const { return lowest_; }
  double HighestRead() const { return highest_; }
  void Forget() {
    lowest_ = std::numeric_limits<double>::infinity();
    highest_ = -std::numeric_limits<double>::infinity();
  }

 private:
  void Note(const KyrCrvParam& param) const {
    lowest_ = std::min(lowest_, param.GetParam());
    highest_ = std::max(highest_, param.GetParam());
  }
  mutable double lowest_ = std::numeric_limits<double>::infinity();
  mutable double highest_ = -std::numeric_limits<double>::infinity();
};

// The cubic running along the x axis from the origin to (2, 0, 0) on [0, 1] (Bezier poles at
// x = 0, 1, 1.7, 2), its speed falling from 3 to 0.9: a length's parameter guessed from the
// speed at the start falls short, and a search that steps out from there passes the far end.
inline KyrSplineData SlowingStraightCubic() {
  return KyrSplineData(3, 3, {0, 0, 0, 0, 1, 1, 1, 1}, {0, 0, 0, 1, 0, 0, 1.7, 0, 0, 2, 0, 0}, {});
}
