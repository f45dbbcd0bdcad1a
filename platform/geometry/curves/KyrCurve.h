#pragma once

#include "KyrCrvLimits.h"
#include "KyrCrvParam.h"
#include "KyrGeometry.h"
#include "KyrMathBox.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"

class KyrOrxQueryManager;

/// The base of the curves (type 0x3000002): a map from an interval of parameters to space.
///
/// Limits: GetLimits answers the maximal limits of the curve. An unbounded curve (a line) is
/// limited where it reaches the infinite length of its tolerances (KyrTolerance::
/// GetInfiniteLength, 1.0e7 by default) from its origin.
///
/// Parameters are compared within a relative parametric epsilon (IsEqualForCrvParam):
/// |a - b| <= kRelativeParamEpsilon * max(1, |a|, |b|). The value 1.0e-10 is this platform's
/// choice: far below any length the model tells apart on curves of the model's size, far above
/// the rounding of one evaluation.
class KyrCurve : public KyrGeometry {
 public:
  /// The relative parametric epsilon of IsEqualForCrvParam.
  static constexpr double kRelativeParamEpsilon = 1.0e-10;

  /// Meta object of this class ("KyrCurve"); GetMetaObject answers it.
  static const KyrMetaClass* MetaObject();
  const KyrMetaClass* GetMetaObject() const override;

  /// The point of the curve at `param`. A blank curve that lacks its support answers the origin
  /// after a null report.
  virtual KyrMathPoint EvalPoint(const KyrCrvParam& param) const = 0;
  /// The first derivative of the curve at `param` (d point / d parameter). A blank curve that
  /// lacks its support answers the null vector after a null report.
  virtual KyrMathVector EvalFirstDerivative(const KyrCrvParam& param) const = 0;
  /// The second derivative of the curve at `param` (KyrCurve_SecondDerivative.cpp). A class
  /// that gives no closed form of its own gets the derivative of its first derivative, central
  /// differences extrapolated to a null step (KyrCrvNumericDerivative.h: within about 1e-9
  /// relative for a smooth curve; the curve is evaluated a little beyond `param` on either side).
  virtual KyrMathVector EvalSecondDerivative(const KyrCrvParam& param) const;
  /// The third derivative of the curve at `param` (KyrCurve_ThirdDerivative.cpp): exact for
  /// lines and for p-lines on planes (null vectors), for circles and for p-lines on elementary
  /// surfaces; edge curves and limited curves answer their reference curve's or basis's; other
  /// curves (p-lines on other surfaces among them) get the derivative of their second derivative
  /// as the second derivative above does of the first.
  virtual KyrMathVector EvalThirdDerivative(const KyrCrvParam& param) const;
  /// Gives the maximal limits of the curve (see the class comment).
  virtual void GetLimits(KyrCrvLimits& limits) const = 0;
  /// Gives in `box` the 3D box of the curve between `limits` and answers true; answers false and
  /// leaves `box` unchanged when the curve cannot tell it (a blank curve).
  virtual bool GetBoundingBox(const KyrCrvLimits& limits, KyrMathBox& box) const = 0;

  /// Whether `first` and `second` are the same parameter of this curve within the relative
  /// parametric epsilon (see the class comment).
  bool IsEqualForCrvParam(const KyrCrvParam& first, const KyrCrvParam& second) const;

  // KyrCurve_PropagateQuery.cpp
  /// Passes the query of `manager`, come from `from`, on to what the curve depends on within
  /// `limits` (the useful-limits query of the model's edges and loops): an edge curve offers each
  /// direct member the stretch read through the member's map, a limited curve offers its basis
  /// the stretch itself, and each curve that the manager accepts (AcceptLimits) goes on in turn.
  /// Lines, circles and p-curves depend on no other curve. Only a useful-limits query goes on; a
  /// null manager is a null report.
  void PropagateQuery(KyrIOrxObject* from, KyrOrxQueryManager* manager, const KyrCrvLimits& limits);

  // KyrCurve_Direction.cpp
  /// Whether `other` runs in the same direction as this curve where the two run along each
  /// other: 1 same direction, -1 opposite. Answered, in this order:
  /// - 1 for the curve itself;
  /// - the orientation of the one in the other when one is an edge curve holding the other;
  /// - for two straight curves (lines, p-lines on planes, edge curves whose reference curve is
  ///   straight), the sign of the dot product of their tangents; 0 when they are orthogonal
  ///   within the angle tolerance (they do not run along each other); p-lines along a ruling of
  ///   a cylinder or of a cone are straight too;
  /// - for two circles (circles, p-lines along a parallel of an elementary surface or along a
  ///   meridian of a sphere or of a torus, edge curves over them), the sign of the dot product
  ///   of their normals turned by their senses (C' x C''), when they turn about one axis (within
  ///   the resolution and the angle tolerance); 0 otherwise, and 0 for a straight curve against
  ///   a circle: such curves do not run along each other;
  /// - for two p-lines of one surface (or edge curves over them), the sign of the dot product of
  ///   their steps in (u, v) turned by the edge curves' maps, 0 when they are orthogonal.
  /// - a limited curve answers as its basis;
  /// - any other pair, where they run along each other: the sign of the dot product of the
  ///   tangents at the quarter, the middle and the three quarters of the limits of the curve of
  ///   smaller extent and at the points of the other nearest to them (the nearest of 65 samples
  ///   over its limits, refined by a golden-section search); 0 when one of these points is
  ///   farther than the resolution, the tangents are orthogonal within the angle tolerance at
  ///   one of them, or their signs disagree.
  /// 0 and a null report for a null `other`.
  short IsSameDirection(const KyrCurve* other) const;

 protected:
  /// Makes a curve in `container`.
  explicit KyrCurve(KyrOrxContainer* container) : KyrGeometry(container) {}
};
