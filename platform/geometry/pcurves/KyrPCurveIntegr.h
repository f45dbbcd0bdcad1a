#pragma once

#include "KyrCrvParam.h"
#include "KyrSurParam.h"

class KyrPCurve;
class KyrSurface;

/// The signed area swept on a surface by a p-curve between two of its parameters, measured from
/// a reference (u, v) parameter: the area, in the metric of the surface, of the fan of segments
/// of the (u, v) plane joining the reference to the points of the p-curve. It is positive when
/// the p-curve turns clockwise around the reference in the (u, v) plane (from v towards u) and
/// negative when it turns counter-clockwise. The areas of the pieces of a closed chain of
/// p-curves add up to the signed area that the chain encloses, whatever the reference: minus the
/// enclosed area for a counter-clockwise chain. A loop negates the sum of its pieces, so that
/// the outer loop of a face, which runs counter-clockwise on the surface, measures the face's
/// area and a hole, which runs clockwise, measures minus its own.
///
/// Computation: Gauss-Legendre quadrature of the fan (5 points across the fan, 5 points on each
/// of n equal pieces of the parameter interval), n doubled from 1 until two successive values
/// differ by at most the square of the tolerance (or n reaches kMaxPieces). The metric is the
/// norm of the cross product of the surface's first derivatives; the (u, v) points and their
/// derivatives are the p-curve's. The quadrature is exact for a p-line on a plane.
class KyrPCurveIntegr {
 public:
  /// Largest number of pieces of the parameter interval.
  static constexpr int kMaxPieces = 256;

  /// The integral of `pcurve` between `start` and `end` (from `start` to `end`: the sign changes
  /// when they are swapped), measured from `reference`, in the metric of `surface`, with the
  /// length tolerance `tolerance` (a value that is not positive means the default resolution,
  /// KyrTolerance::kDefaultResolution). The p-curve's (u, v) points are read as parameters of
  /// `surface`.
  KyrPCurveIntegr(KyrSurface* surface, const KyrSurParam& reference, KyrPCurve* pcurve,
                  const KyrCrvParam& start, const KyrCrvParam& end, double tolerance);

  /// The signed area (see the class comment); 0 after a null report without surface or p-curve.
  double Area() const;

 private:
  double Quadrature(int pieces) const;

  KyrSurface* surface_;
  KyrSurParam reference_;
  KyrPCurve* pcurve_;
  KyrCrvParam start_;
  KyrCrvParam end_;
  double tolerance_;
};
