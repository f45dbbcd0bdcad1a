#pragma once

#include "KyrCrvParam.h"
#include "KyrListTypes.h"
#include "KyrPointOnSupport.h"

class KyrCurve;

class KyrCloneManager;
class KyrIOrxObject;
class KyrOrxStream;
class KyrTransfoManager;

/// A point at a parameter of a curve (type 0x4300003); its position is the curve's point there.
/// The point holds a reference on its curve. Blank state: no curve, parameter 0.
class KyrPointOnCurve : public KyrPointOnSupport<KyrCurve, KyrCrvParam> {
 public:
  /// The point of `curve` (may be null for a blank point) at `param` in `container`; takes a
  /// reference on the curve. The factory's CreatePointOnCurve is the way to make one in a model.
  KyrPointOnCurve(KyrOrxContainer* container, KyrCurve* curve = nullptr,
                  const KyrCrvParam& param = KyrCrvParam());

  /// Meta object of this class ("KyrPointOnCurve"); GetMetaObject answers it.
  static const KyrMetaClass* MetaObject();
  const KyrMetaClass* GetMetaObject() const override;

  /// The curve of the point; null for a blank point.
  KyrCurve* GetCurve() const { return support_; }
  /// The parameter of the point on its curve.
  const KyrCrvParam& GetParam() const { return param_; }

  /// 0x4300003.
  unsigned int GetVolatileType() const override;
  /// A blank point on curve in `container`.
  KyrOrxObject* NewSameType(KyrOrxContainer* container) const override;
  /// Size of the object itself in bytes.
  int GetStaticMemoryBytes() const override { return sizeof(KyrPointOnCurve); }

  // KyrPointOnCurve_Stream.cpp: the record (its layout, type and rank: KyrGeometryStream.h).
  /// The record type, 403.
  int GetType() const override;
  /// The rank of the record, 6: above the objects it refers to.
  int GetStreamPreferedRank() const override;
  /// Writes the record: its curve as linked object; Double "Param".
  void Stream(KyrOrxStream& stream) const override;
  /// Reads the record into this object, replacing what it held; a refused record leaves it
  /// unchanged. Throws KyrOrxStreamError kBadReference when the record does not link one curve,
  /// kCountOutOfRange for a parameter that is not finite.
  void UnStream(KyrOrxStream& stream, KyrListPtrKyrIOrxObject& linked) override;

  // KyrPointOnCurve_Clone.cpp: copies and moves through the managers (see KyrCloneManager).
  /// The point on the image of the curve (ComputeW) at the image of the parameter; null after a
  /// null report without target factory, without curve or without image of the curve.
  KyrIOrxObject* Clone(KyrCloneManager& manager) override;
  /// Puts the point on the image of its curve at the image of its parameter (a null report and no
  /// change without curve or image). Raises the freeze error "PointOnCurveMove3D" on a frozen
  /// point when it changes.
  void Move3D(KyrTransfoManager& manager) override;
};
