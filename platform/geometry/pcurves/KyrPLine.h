#pragma once

#include "KyrListTypes.h"
#include "KyrPCurve.h"

class KyrCloneManager;
class KyrIOrxObject;
class KyrOrxStream;
class KyrTransfoManager;

/// A p-curve that is a line of the (u, v) plane (type 0x3740004), made from two (u, v) points:
/// (u, v)(t) = start + t (end - start), so t = 0 at the start and t = 1 at the end.
///
/// Maximal limits: [-R, R], R = max(1, L / s), s the (u, v) length from start to end and L the
/// infinite length of the p-line's tolerances (a p-line reaches at least its end). The 3D box is
/// exact on a plane (the p-line is then a 3D segment); on an elementary surface it is the
/// surface's box over the thin rectangle of a p-line along one parameter, else the box of its
/// ends and of the points where a coordinate is stationary; on other surfaces, the union of the
/// boxes of the patches the p-line crosses.
/// Blank state: no surface, from (0, 0) to (1, 0).
class KyrPLine : public KyrPCurve {
 public:
  /// The p-line on `surface` from `start` to `end` in `container` (takes a reference on the
  /// surface). The two must differ; the factory's CreatePLine checks it and is the way to make a
  /// p-line in a model.
  KyrPLine(KyrOrxContainer* container, KyrSurface* surface, const KyrSurParam& start,
           const KyrSurParam& end);
  /// A blank p-line in `container`.
  explicit KyrPLine(KyrOrxContainer* container);

  /// Meta object of this class ("KyrPLine"); GetMetaObject answers it.
  static const KyrMetaClass* MetaObject();
  const KyrMetaClass* GetMetaObject() const override;

  /// The (u, v) point at t = 0.
  const KyrSurParam& GetStartParam() const { return start_; }
  /// The (u, v) point at t = 1.
  const KyrSurParam& GetEndParam() const { return end_; }

  /// (1 - t) start + t end.
  KyrSurParam EvalParam(const KyrCrvParam& param) const override;
  /// end - start.
  void EvalParamFirstDerivative(const KyrCrvParam& param, double& du, double& dv) const override;
  /// 0 and 0: a straight line of the (u, v) plane (KyrPLine_SecondDerivative.cpp).
  void EvalParamSecondDerivative(const KyrCrvParam& param, double& duu, double& dvv) const override;
  /// The null vector on a plane, where the p-line is a straight segment; on an elementary
  /// surface the chain rule of its third derivatives; on any other surface, which gives no third
  /// derivatives, the derivative of its second derivative (KyrCurve::EvalThirdDerivative,
  /// KyrCurve_ThirdDerivative.cpp). Without surface, null after a null report.
  KyrMathVector EvalThirdDerivative(const KyrCrvParam& param) const override;
  /// The (u, v) box of the segment between the two limits.
  void GetSurLimits(const KyrCrvLimits& limits, KyrSurLimits& covered) const override;
  /// [-L / s, L / s] (see the class comment).
  void GetLimits(KyrCrvLimits& limits) const override;
  /// On a plane, the box of the segment between the two limits (true); on an elementary surface,
  /// when the p-line follows one parameter (an arc of a parallel or of a meridian), the exact
  /// box of that arc (true); across both parameters of an elementary surface, the box of its ends
  /// and of the points where a coordinate is stationary along it, found within the rounding of
  /// the parameter (true; a p-line turning more than about a thousand times around answers the
  /// surface's box over the rectangle of parameters it crosses, which holds it). Without surface,
  /// false after a null report. On another surface, the union of the boxes of the surface's
  /// patches that the rectangle of parameters the p-line crosses meets (it holds the p-line, not
  /// tightly); false, `box` unchanged, when the surface gives no box for one of them.
  bool GetBoundingBox(const KyrCrvLimits& limits, KyrMathBox& box) const override;

  /// 0x3740004.
  unsigned int GetVolatileType() const override;
  /// A blank p-line in `container`.
  KyrOrxObject* NewSameType(KyrOrxContainer* container) const override;
  /// Size of the object itself in bytes.
  int GetStaticMemoryBytes() const override { return sizeof(KyrPLine); }

  // KyrPLine_Stream.cpp: the record (its layout, type and rank: KyrGeometryStream.h).
  /// The record type, 412.
  int GetType() const override;
  /// The rank of the record, 3: above the objects it refers to.
  int GetStreamPreferedRank() const override;
  /// Writes the record: its surface as linked object; Double "StartU", "StartV", "EndU", "EndV".
  void Stream(KyrOrxStream& stream) const override;
  /// Reads the record into this object, replacing what it held; a refused record leaves it
  /// unchanged. Throws KyrOrxStreamError kBadReference when the record does not link one surface,
  /// kCountOutOfRange for a value that is not finite or equal ends.
  void UnStream(KyrOrxStream& stream, KyrListPtrKyrIOrxObject& linked) override;

  // KyrPLine_Clone.cpp: copies and moves through the managers (see KyrCloneManager).
  /// The p-line on the image of the surface (ComputeUV) between the images of its two (u, v)
  /// points; it keeps the parameter (its map is the identity). Null after a null report without
  /// target factory, without surface or without image of the surface. Throws
  /// KyrGeometricObjectsInputError number 4 (kPCurveOutsideSupport) when the image of a (u, v)
  /// point lies outside the limits of the image surface (Move3D likewise, before changing
  /// anything).
  KyrIOrxObject* Clone(KyrCloneManager& manager) override;
  /// Puts the p-line on the image of its surface between the images of its two (u, v) points (a
  /// null report and no change without surface or image). Raises the freeze error
  /// "PLineMove3D" on a frozen p-line when it changes.
  void Move3D(KyrTransfoManager& manager) override;

 private:
  KyrSurParam start_;
  KyrSurParam end_{1.0, 0.0};
};
