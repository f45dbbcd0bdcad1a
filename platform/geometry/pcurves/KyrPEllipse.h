#pragma once

#include "KyrListTypes.h"
#include "KyrMathVector2D.h"
#include "KyrPCurve.h"

class KyrCloneManager;
class KyrIOrxObject;
class KyrOrxStream;
class KyrTransfoManager;

/// A p-curve that runs along a sweep while it turns (type 0x3720004):
///   (u, v)(t) = centre + sweep t + first cos t + second sin t, t an angle.
/// With a null sweep it is an ellipse of (u, v), as a p-circle; with the sweep (1, 0) and axes
/// along v it goes once round a cylinder in u while its height swings, which is the plane
/// section of a cylinder at an angle to its axis (an ellipse of space): u = u0 + t,
/// v = v0 + a cos t + b sin t. The form is kept by every affine map of (u, v), so that moves and
/// copies onto a surface whose parameters are mapped keep it.
///
/// Maximal limits: [0, 2 pi], one turn. The 3D box is exact on a plane and on an elementary
/// surface when the sweep is (+-1, 0) and the axes run along v (a plane section of a cylinder,
/// an ellipse of space); elsewhere it is not told (false).
/// Blank state: no surface, centre (0, 0), sweep (1, 0), axes (0, 1) and (0, 0).
class KyrPEllipse : public KyrPCurve {
 public:
  /// The p-ellipse on `surface` about `centre` with `sweep` and the axes `first` and `second`
  /// in `container` (takes a reference on the surface). The factory's CreatePEllipse checks its
  /// arguments and is the way to make one in a model.
  KyrPEllipse(KyrOrxContainer* container, KyrSurface* surface, const KyrSurParam& centre,
              const KyrMathVector2D& sweep, const KyrMathVector2D& first,
              const KyrMathVector2D& second);
  /// A blank p-ellipse in `container`.
  explicit KyrPEllipse(KyrOrxContainer* container);

  /// Meta object of this class ("KyrPEllipse"); GetMetaObject answers it.
  static const KyrMetaClass* MetaObject();
  const KyrMetaClass* GetMetaObject() const override;

  /// The centre in (u, v) (the point at t = 0 less the first axis).
  const KyrSurParam& GetCentre() const { return centre_; }
  /// The move of the centre per radian of t.
  const KyrMathVector2D& GetSweep() const { return sweep_; }
  /// The axis at the angle 0.
  const KyrMathVector2D& GetFirstAxis() const { return first_; }
  /// The axis at the angle pi / 2.
  const KyrMathVector2D& GetSecondAxis() const { return second_; }

  /// centre + sweep t + first cos t + second sin t.
  KyrSurParam EvalParam(const KyrCrvParam& param) const override;
  /// sweep + second cos t - first sin t.
  void EvalParamFirstDerivative(const KyrCrvParam& param, double& du, double& dv) const override;
  /// -(first cos t + second sin t).
  void EvalParamSecondDerivative(const KyrCrvParam& param, double& duu, double& dvv) const override;
  /// The (u, v) box of the stretch between the two limits (its ends and the points where u or v
  /// is extreme along it).
  void GetSurLimits(const KyrCrvLimits& limits, KyrSurLimits& covered) const override;
  /// [0, 2 pi].
  void GetLimits(KyrCrvLimits& limits) const override;
  /// The exact box of the stretch between the two limits where it is told (see the class
  /// comment; true); without surface false after a null report; elsewhere false, `box`
  /// unchanged.
  bool GetBoundingBox(const KyrCrvLimits& limits, KyrMathBox& box) const override;

  /// 0x3720004.
  unsigned int GetVolatileType() const override;
  /// A blank p-ellipse in `container`.
  KyrOrxObject* NewSameType(KyrOrxContainer* container) const override;
  /// Size of the object itself in bytes.
  int GetStaticMemoryBytes() const override { return sizeof(KyrPEllipse); }

  // KyrPEllipse_Stream.cpp: the record (its layout, type and rank: KyrGeometryStream.h).
  /// The record type, 419.
  int GetType() const override;
  /// The rank of the record, 3: above the objects it refers to.
  int GetStreamPreferedRank() const override;
  /// Writes the record: its surface as linked object; Double "CentreU", "CentreV", "SweepU",
  /// "SweepV", "FirstU", "FirstV", "SecondU", "SecondV".
  void Stream(KyrOrxStream& stream) const override;
  /// Reads the record into this object, replacing what it held; a refused record leaves it
  /// unchanged. Throws KyrOrxStreamError kBadReference when the record does not link one surface,
  /// kCountOutOfRange for a value that is not finite or a curve that does not move (a null sweep
  /// with parallel axes).
  void UnStream(KyrOrxStream& stream, KyrListPtrKyrIOrxObject& linked) override;

  // KyrPEllipse_Clone.cpp: copies and moves through the managers (see KyrCloneManager).
  /// The p-ellipse on the image of the surface (ComputeUV) about the image of its centre, with the
  /// images of its sweep and axes by the (u, v) map; it keeps the parameter. Null after a null
  /// report without target factory, without surface or without image of the surface. Throws
  /// KyrGeometricObjectsInputError number 4 (kPCurveOutsideSupport) when the image of its centre
  /// lies outside the limits of the image surface (Move3D likewise, before changing anything).
  KyrIOrxObject* Clone(KyrCloneManager& manager) override;
  /// Puts the p-ellipse on the image of its surface, about the image of its centre with the
  /// images of its sweep and axes (a null report and no change without surface or image).
  /// Raises the freeze error "PEllipseMove3D" on a frozen p-ellipse when it changes.
  void Move3D(KyrTransfoManager& manager) override;

 private:
  KyrSurParam centre_;
  KyrMathVector2D sweep_{1.0, 0.0};
  KyrMathVector2D first_{0.0, 1.0};
  KyrMathVector2D second_{0.0, 0.0};
};
