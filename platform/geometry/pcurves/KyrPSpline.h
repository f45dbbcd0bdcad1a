#pragma once

#include "KyrListTypes.h"
#include "KyrPCurve.h"
#include "KyrSplineData.h"

class KyrCloneManager;
class KyrIOrxObject;
class KyrOrxStream;
class KyrTransfoManager;

/// A p-curve that is a B-spline in the (u, v) plane of its surface (type 0x37B0004), rational or
/// not: the spline of KyrSplineData with two coordinates (u, v) per pole. The p-curves of the
/// intersection curves marched in general position are made of these.
///
/// Maximal limits: the domain [kp, kn] of the knots. The (u, v) box of a stretch is the box of
/// the poles that act on it (it holds the stretch, not always the smallest); the 3D box is the
/// surface's box over that (u, v) box on a plane or an elementary surface, else not told.
/// Blank state: no surface, the segment from (0, 0) to (1, 0) of degree 1 on [0, 1].
class KyrPSpline : public KyrPCurve {
 public:
  /// The p-spline on `surface` of the spline `data` (two coordinates per pole) in `container`
  /// (takes a reference on the surface). The constructor trusts its arguments; the factory's
  /// CreatePSpline checks them.
  KyrPSpline(KyrOrxContainer* container, KyrSurface* surface, KyrSplineData data);
  /// A blank p-spline in `container`.
  explicit KyrPSpline(KyrOrxContainer* container);

  /// Meta object of this class ("KyrPSpline"); GetMetaObject answers it.
  static const KyrMetaClass* MetaObject();
  const KyrMetaClass* GetMetaObject() const override;

  /// The spline in (u, v): degree, knots, poles, weights.
  const KyrSplineData& GetData() const { return data_; }

  /// The spline's (u, v) at `param` (de Boor).
  KyrSurParam EvalParam(const KyrCrvParam& param) const override;
  /// The exact derivatives.
  void EvalParamFirstDerivative(const KyrCrvParam& param, double& du, double& dv) const override;
  /// The exact second derivatives.
  void EvalParamSecondDerivative(const KyrCrvParam& param, double& duu, double& dvv) const override;
  /// The box of the poles that act on the stretch between the two limits.
  void GetSurLimits(const KyrCrvLimits& limits, KyrSurLimits& covered) const override;
  /// The domain [kp, kn].
  void GetLimits(KyrCrvLimits& limits) const override;
  /// See the class comment; without surface false after a null report.
  bool GetBoundingBox(const KyrCrvLimits& limits, KyrMathBox& box) const override;
  /// Runs the p-spline the other way in place (as KyrBSplineCurve::Reverse). Raises the freeze
  /// error "PSplineReverse" on a frozen p-spline.
  void Reverse();

  /// 0x37B0004.
  unsigned int GetVolatileType() const override;
  /// A blank p-spline in `container`.
  KyrOrxObject* NewSameType(KyrOrxContainer* container) const override;
  /// Size of the object itself in bytes.
  int GetStaticMemoryBytes() const override { return sizeof(KyrPSpline); }

  // KyrPSpline_Stream.cpp: the record (its layout, type and rank: KyrGeometryStream.h).
  /// The record type, 431.
  int GetType() const override;
  /// The rank of the record, 3: above the objects it refers to.
  int GetStreamPreferedRank() const override;
  /// Writes the record: its surface as linked object; the spline's fields (KyrSplineStream.h)
  /// with the poles "PoleU", "PoleV".
  void Stream(KyrOrxStream& stream) const override;
  /// Reads the record into this object, replacing what it held; a refused record leaves it
  /// unchanged. Throws KyrOrxStreamError kBadReference when the record does not link one
  /// surface, kCountOutOfRange as the B-spline curve's reader.
  void UnStream(KyrOrxStream& stream, KyrListPtrKyrIOrxObject& linked) override;

  // KyrPSpline_Clone.cpp: copies and moves through the managers (see KyrCloneManager).
  /// The p-spline on the image of the surface (ComputeUV), its poles mapped by the (u, v) map
  /// (an affine map of the poles maps the spline); it keeps the parameter. Null after a null
  /// report without target factory, without surface or without image of the surface.
  KyrIOrxObject* Clone(KyrCloneManager& manager) override;
  /// Puts the p-spline on the image of its surface, its poles mapped by the (u, v) map (a null
  /// report and no change without surface or image). Raises the freeze error "PSplineMove3D" on
  /// a frozen p-spline when it changes.
  void Move3D(KyrTransfoManager& manager) override;

 private:
  KyrSplineData data_{2, 1, {0.0, 0.0, 1.0, 1.0}, {0.0, 0.0, 1.0, 0.0}, {}};
};
