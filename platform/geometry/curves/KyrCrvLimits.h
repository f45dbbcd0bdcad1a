#pragma once

#include "KyrCrvParam.h"

class KyrSurLimits;

/// An interval of parameters of a curve, [low, high] with low <= high. Limits of a single
/// parameter (low equal to high) are allowed; limits are never empty.
class KyrCrvLimits {
 public:
  /// No check: the two parameters are ordered.
  static constexpr int kNoVerification = 0;
  /// The first parameter must not be above the second: a reversed pair makes a null report
  /// (KyrOrxnull) before the two are ordered.
  static constexpr int kVerifyOrder = 1;

  /// The limits [0, 0].
  KyrCrvLimits() = default;
  /// The limits between `first` and `second`, ordered; with `verification` kVerifyOrder a first
  /// parameter above the second is reported (see kVerifyOrder). Other verification values act as
  /// kNoVerification.
  KyrCrvLimits(const KyrCrvParam& first, const KyrCrvParam& second,
               int verification = kNoVerification);

  /// The lowest parameter.
  const KyrCrvParam& GetLow() const { return low_; }
  /// The highest parameter.
  const KyrCrvParam& GetHigh() const { return high_; }
  /// Gives the lowest and the highest parameters.
  void GetExtremities(KyrCrvParam& low, KyrCrvParam& high) const {
    low = low_;
    high = high_;
  }
  /// Replaces the limits by those between `first` and `second`, ordered (no report).
  void SetExtremities(const KyrCrvParam& first, const KyrCrvParam& second) {
    *this = KyrCrvLimits(first, second);
  }
  /// The parameter at `ratio` of the way from the low to the high end (0 the low end, 1 the high
  /// end exactly; see KyrCrvParam::SetParam).
  KyrCrvParam GetParamAt(double ratio) const {
    KyrCrvParam param;
    param.SetParam(ratio, low_, high_);
    return param;
  }
  /// The length of the interval in parameter units (high - low, never negative).
  double GetParamLength() const { return high_.GetParam() - low_.GetParam(); }
  /// Whether `param` lies in the limits widened by `tolerance` (parameter units) at both ends.
  bool IsContaining(const KyrCrvParam& param, double tolerance = 0.0) const;

  /// The part of these limits, taken as the limits of an iso-parametric curve of a surface,
  /// that runs over the face limits `faceLimits` kept within the surface limits
  /// `surfaceLimits`: the curve's parameter is the surface parameter that the curve does not
  /// fix (the first for `isoKind` 1, the second fixed; the second for `isoKind` 2). The face's
  /// range in that parameter is cut to the surface's (empty surface limits cut nothing), then
  /// to these limits, and written to `equivalent`. Answers false, `equivalent` untouched, when
  /// the face limits are empty, `isoKind` is neither 1 nor 2, or nothing is left.
  bool GetEquivalentLimits(const KyrSurLimits& faceLimits, const KyrSurLimits& surfaceLimits,
                           int isoKind, KyrCrvLimits& equivalent) const;

  /// Exact equality of both ends.
  bool operator==(const KyrCrvLimits& other) const = default;

 private:
  KyrCrvParam low_;
  KyrCrvParam high_;
};
