#pragma once

#include "KyrListTypes.h"
#include "KyrMathVector2D.h"
#include "KyrPCurve.h"

class KyrCloneManager;
class KyrIOrxObject;
class KyrOrxStream;
class KyrTransfoManager;

/// A p-curve that is a circle in (u, v) (type 0x3710004), made from its centre and two axes:
/// (u, v)(t) = centre + first cos t + second sin t, t an angle. The axes are orthogonal and of
/// one length for a circle of the (u, v) plane; any two axes that are not parallel are taken,
/// so that the image of a circle of space on a plane whose parameters run at two scales (an
/// ellipse of (u, v)) keeps the circle's angle as its parameter.
///
/// Maximal limits: [0, 2 pi], one turn (as a circle's). The 3D box is exact on a plane (the
/// p-circle is then a circle or an ellipse of space); on other surfaces it is not told (false).
/// Blank state: no surface, centre (0, 0), axes (1, 0) and (0, 1).
class KyrPCircle : public KyrPCurve {
 public:
  /// The p-circle on `surface` about `centre` with the axes `first` and `second` in `container`
  /// (takes a reference on the surface). The axes must not be parallel; the factory's
  /// CreatePCircle checks it and is the way to make a p-circle in a model.
  KyrPCircle(KyrOrxContainer* container, KyrSurface* surface, const KyrSurParam& centre,
             const KyrMathVector2D& first, const KyrMathVector2D& second);
  /// A blank p-circle in `container`.
  explicit KyrPCircle(KyrOrxContainer* container);

  /// Meta object of this class ("KyrPCircle"); GetMetaObject answers it.
  static const KyrMetaClass* MetaObject();
  const KyrMetaClass* GetMetaObject() const override;

  /// The centre in (u, v).
  const KyrSurParam& GetCentre() const { return centre_; }
  /// The axis at the angle 0.
  const KyrMathVector2D& GetFirstAxis() const { return first_; }
  /// The axis at the angle pi / 2.
  const KyrMathVector2D& GetSecondAxis() const { return second_; }

  /// centre + first cos t + second sin t.
  KyrSurParam EvalParam(const KyrCrvParam& param) const override;
  /// second cos t - first sin t.
  void EvalParamFirstDerivative(const KyrCrvParam& param, double& du, double& dv) const override;
  /// -(first cos t + second sin t).
  void EvalParamSecondDerivative(const KyrCrvParam& param, double& duu, double& dvv) const override;
  /// On a plane Su u''' + Sv v''' (the plane's second derivatives are null); on another surface
  /// the derivative of the second derivative (KyrCurve::EvalThirdDerivative). Without surface,
  /// null after a null report.
  KyrMathVector EvalThirdDerivative(const KyrCrvParam& param) const override;
  /// The (u, v) box of the arc between the two limits (its ends and the points where u or v is
  /// extreme along it).
  void GetSurLimits(const KyrCrvLimits& limits, KyrSurLimits& covered) const override;
  /// [0, 2 pi].
  void GetLimits(KyrCrvLimits& limits) const override;
  /// On a plane, the exact box of the arc between the two limits (true). Without surface, false
  /// after a null report; on another surface false, `box` unchanged.
  bool GetBoundingBox(const KyrCrvLimits& limits, KyrMathBox& box) const override;

  /// 0x3710004.
  unsigned int GetVolatileType() const override;
  /// A blank p-circle in `container`.
  KyrOrxObject* NewSameType(KyrOrxContainer* container) const override;
  /// Size of the object itself in bytes.
  int GetStaticMemoryBytes() const override { return sizeof(KyrPCircle); }

  // KyrPCircle_Stream.cpp: the record (its layout, type and rank: KyrGeometryStream.h).
  /// The record type, 417.
  int GetType() const override;
  /// The rank of the record, 3: above the objects it refers to.
  int GetStreamPreferedRank() const override;
  /// Writes the record: its surface as linked object; Double "CentreU", "CentreV", "FirstU",
  /// "FirstV", "SecondU", "SecondV".
  void Stream(KyrOrxStream& stream) const override;
  /// Reads the record into this object, replacing what it held; a refused record leaves it
  /// unchanged. Throws KyrOrxStreamError kBadReference when the record does not link one surface,
  /// kCountOutOfRange for a value that is not finite or parallel axes.
  void UnStream(KyrOrxStream& stream, KyrListPtrKyrIOrxObject& linked) override;

  // KyrPCircle_Clone.cpp: copies and moves through the managers (see KyrCloneManager).
  /// The p-circle on the image of the surface (ComputeUV) about the image of its centre, with the
  /// images of its axes by the (u, v) map; it keeps the parameter. Null after a null report
  /// without target factory, without surface or without image of the surface. Throws
  /// KyrGeometricObjectsInputError number 4 (kPCurveOutsideSupport) when the image of its centre
  /// lies outside the limits of the image surface (Move3D likewise, before changing anything).
  KyrIOrxObject* Clone(KyrCloneManager& manager) override;
  /// Puts the p-circle on the image of its surface, about the image of its centre with the
  /// images of its axes (a null report and no change without surface or image). Raises the
  /// freeze error "PCircleMove3D" on a frozen p-circle when it changes.
  void Move3D(KyrTransfoManager& manager) override;

 private:
  KyrSurParam centre_;
  KyrMathVector2D first_{1.0, 0.0};
  KyrMathVector2D second_{0.0, 1.0};
};
