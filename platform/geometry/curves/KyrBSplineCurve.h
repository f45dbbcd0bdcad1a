#pragma once

#include <vector>

#include "KyrCurve.h"
#include "KyrListTypes.h"
#include "KyrSplineData.h"

class KyrCloneManager;
class KyrIOrxObject;
class KyrOrxStream;
class KyrTransfoManager;

/// A B-spline curve of space (type 0x3600003), rational or not: the spline of KyrSplineData with
/// three coordinates per pole,
///   C(t) = sum Ni,p(t) wi Pi / sum Ni,p(t) wi.
/// The curve's own evaluation (de Boor), with the exact first, second and third derivatives; the
/// intersection curves marched in general position are made of these.
///
/// Maximal limits: the domain [kp, kn] of the knots. The curve is closed when its two ends meet
/// (nothing else is told of closure).
/// Blank state: the segment from (0, 0, 0) to (1, 0, 0) of degree 1 on [0, 1].
class KyrBSplineCurve : public KyrCurve {
 public:
  /// The curve of the spline `data` (three coordinates per pole) in `container`. The constructor
  /// trusts its argument; the factory's CreateBSplineCurve checks it.
  KyrBSplineCurve(KyrOrxContainer* container, KyrSplineData data);
  /// The blank curve in `container`.
  explicit KyrBSplineCurve(KyrOrxContainer* container);

  /// Meta object of this class ("KyrBSplineCurve"); GetMetaObject answers it.
  static const KyrMetaClass* MetaObject();
  const KyrMetaClass* GetMetaObject() const override;

  /// The spline: degree, knots, poles, weights.
  const KyrSplineData& GetData() const { return data_; }
  /// The pole `index` (0-based).
  KyrMathPoint GetPole(int index) const;

  /// C(t) (de Boor).
  KyrMathPoint EvalPoint(const KyrCrvParam& param) const override;
  /// C'(t), exact.
  KyrMathVector EvalFirstDerivative(const KyrCrvParam& param) const override;
  /// C''(t), exact.
  KyrMathVector EvalSecondDerivative(const KyrCrvParam& param) const override;
  /// C'''(t), exact.
  KyrMathVector EvalThirdDerivative(const KyrCrvParam& param) const override;
  /// The domain [kp, kn].
  void GetLimits(KyrCrvLimits& limits) const override;
  /// The box of the poles that act on the stretch between the two limits (it holds the stretch:
  /// the curve lies in the convex hull of these poles, its weights being positive); always true.
  bool GetBoundingBox(const KyrCrvLimits& limits, KyrMathBox& box) const override;
  /// The parameter in the domain of the point of the curve closest to `point`: the nearest of
  /// eight samples per span of the knots, refined by Newton's steps on (C(t) - point).C'(t) = 0
  /// kept inside the domain (a local nearest point: of two at the same distance, the one the
  /// samples meet first).
  KyrCrvParam InvertPoint(const KyrMathPoint& point) const;
  /// Runs the curve the other way in place: C(kp + kn - t) (the knots mirrored about the middle
  /// of the domain, which it keeps). Raises the freeze error "BSplineCurveReverse" on a frozen
  /// curve.
  void Reverse();

  /// 0x3600003.
  unsigned int GetVolatileType() const override;
  /// The blank curve in `container`.
  KyrOrxObject* NewSameType(KyrOrxContainer* container) const override;
  /// Size of the object itself in bytes.
  int GetStaticMemoryBytes() const override { return sizeof(KyrBSplineCurve); }

  // KyrBSplineCurve_Stream.cpp: the record (its layout, type and rank: KyrGeometryStream.h).
  /// The record type, 430.
  int GetType() const override;
  /// The rank of the record, 2: above the objects it refers to.
  int GetStreamPreferedRank() const override;
  /// Writes the record: no linked object; Long "Degree", "NbPoles", "Rational" (0 or 1); the
  /// knots (Double "Knot", n + p + 1 of them), the poles (Double "PoleX", "PoleY", "PoleZ" each)
  /// and, when rational, the weights (Double "Weight").
  void Stream(KyrOrxStream& stream) const override;
  /// Reads the record into this object, replacing what it held; a refused record leaves it
  /// unchanged. Throws KyrOrxStreamError kCountOutOfRange for a count out of range or larger
  /// than the record, a value that is not finite, or data that make no spline
  /// (KyrSplineData::IsValid).
  void UnStream(KyrOrxStream& stream, KyrListPtrKyrIOrxObject& linked) override;

  // KyrBSplineCurve_Clone.cpp: copies and moves through the managers (see KyrCloneManager).
  /// The same curve in the target factory; null after a null report without target factory.
  KyrIOrxObject* Clone(KyrCloneManager& manager) override;
  /// The curve of the images of the poles (the same knots and weights: an affine map of the
  /// poles maps the curve) in the target factory, marked modified; it keeps the parameter. Null
  /// after a null report without target factory.
  KyrIOrxObject* CloneAndMove3D(KyrTransfoManager& manager) override;
  /// Replaces the poles by their images as CloneAndMove3D makes them. Raises the freeze error
  /// "BSplineCurveMove3D" on a frozen curve.
  void Move3D(KyrTransfoManager& manager) override;

 private:
  // The derivatives of order 0 .. `order` at t, as vectors (the point from the origin first).
  void Derivatives(double t, int order, KyrMathVector* out) const;

  KyrSplineData data_;
};
