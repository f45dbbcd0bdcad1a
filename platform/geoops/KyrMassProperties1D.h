#pragma once

class KyrCrvParam;
class KyrCurve;
class KyrSoftwareConfiguration;

/// Lengths along a curve: the length between two parameters and the parameter at a length from
/// a start parameter. Lengths are signed: the length from a to b is the opposite of the length
/// from b to a, so a walk keeps the sense of its parameter.
///
/// The length is the integral of |C'(t)|, computed by Gauss-Legendre quadrature of order 5 on
/// parameter pieces halved until two successive estimates of a piece agree within 1e-12 of its
/// length (at most 20 halvings); it is exact up to rounding on lines, circles and p-lines on
/// planes, whose speed is constant.
///
/// Holds a reference on the configuration while it lives; the curve stays the caller's and must
/// outlive the object.
class KyrMassProperties1D {
 public:
  /// The properties of `curve` (not null) with `configuration` (may be null).
  KyrMassProperties1D(KyrSoftwareConfiguration* configuration, const KyrCurve* curve);
  ~KyrMassProperties1D();
  KyrMassProperties1D(const KyrMassProperties1D&) = delete;
  KyrMassProperties1D& operator=(const KyrMassProperties1D&) = delete;

  /// The signed length of the curve from `from` to `to` (negative when `to` is below `from`).
  double GetLengthFromParams(const KyrCrvParam& from, const KyrCrvParam& to) const;
  /// A signed length from `from` to `to` that is quick and never above the true one in
  /// magnitude: the sum of the chords of eight equal parameter pieces.
  double GetRoughLengthFromParams(const KyrCrvParam& from, const KyrCrvParam& to) const;
  /// The parameter t such that the signed length from `from` to t is `length`, found to within
  /// 1e-12 of the parameter range it explores; t may lie beyond the curve's limits for a curve
  /// that extends there. A curve that does not move (null speed) answers `from`.
  KyrCrvParam GetParamFromLength(const KyrCrvParam& from, double length) const;
  /// The same parameter, sought no farther from `from` than `bound` (a parameter on the side of
  /// `length`'s sense that the length is known to reach): the curve is never read beyond `bound`,
  /// where it may be read only by extrapolation (a spline's end spans) or not at all. Where the
  /// unbounded search stays within `bound` the answer is the same to the bit; `bound` itself is
  /// answered when the length there falls short.
  KyrCrvParam GetParamFromLength(const KyrCrvParam& from, double length,
                                 const KyrCrvParam& bound) const;

 private:
  double Speed(double t) const;
  double Integrate(double a, double b) const;
  // The search of GetParamFromLength, its bracket kept within `span` of the parameter from `from`
  // (up to the parameter `far`).
  KyrCrvParam ParamFromLengthWithin(const KyrCrvParam& from, double length, double span,
                                    double far) const;

  KyrSoftwareConfiguration* configuration_;
  const KyrCurve* curve_;
};
