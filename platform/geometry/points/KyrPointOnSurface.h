#pragma once

#include "KyrListTypes.h"
#include "KyrPointOnSupport.h"
#include "KyrSurParam.h"

class KyrSurface;

class KyrCloneManager;
class KyrIOrxObject;
class KyrOrxStream;
class KyrTransfoManager;

/// A point at a (u, v) parameter of a surface (type 0x4400003), such as the point of an isolated
/// vertex in a face; its position is the surface's point there. The point holds a reference on
/// its surface. Blank state: no surface, parameter (0, 0).
class KyrPointOnSurface : public KyrPointOnSupport<KyrSurface, KyrSurParam> {
 public:
  /// The point of `surface` (may be null for a blank point) at `param` in `container`; takes a
  /// reference on the surface. The factory's CreatePointOnSurface is the way to make one in a
  /// model.
  KyrPointOnSurface(KyrOrxContainer* container, KyrSurface* surface = nullptr,
                    const KyrSurParam& param = KyrSurParam());

  /// Meta object of this class ("KyrPointOnSurface"); GetMetaObject answers it.
  static const KyrMetaClass* MetaObject();
  const KyrMetaClass* GetMetaObject() const override;

  /// The surface of the point; null for a blank point.
  KyrSurface* GetSurface() const { return support_; }
  /// The (u, v) parameter of the point on its surface.
  const KyrSurParam& GetSurParam() const { return param_; }

  /// 0x4400003.
  unsigned int GetVolatileType() const override;
  /// A blank point on surface in `container`.
  KyrOrxObject* NewSameType(KyrOrxContainer* container) const override;
  /// Size of the object itself in bytes.
  int GetStaticMemoryBytes() const override { return sizeof(KyrPointOnSurface); }

  // KyrPointOnSurface_Stream.cpp: the record (its layout, type and rank: KyrGeometryStream.h).
  /// The record type, 405.
  int GetType() const override;
  /// The rank of the record, 5: above the objects it refers to.
  int GetStreamPreferedRank() const override;
  /// Writes the record: its surface as linked object; Double "U", "V".
  void Stream(KyrOrxStream& stream) const override;
  /// Reads the record into this object, replacing what it held; a refused record leaves it
  /// unchanged. Throws KyrOrxStreamError kBadReference when the record does not link one surface,
  /// kCountOutOfRange for a parameter that is not finite.
  void UnStream(KyrOrxStream& stream, KyrListPtrKyrIOrxObject& linked) override;

  // KyrPointOnSurface_Clone.cpp: copies and moves through the managers (see KyrCloneManager).
  /// The point on the image of the surface (ComputeUV) at the image of the parameter; null after
  /// a null report without target factory, without surface or without image of the surface.
  /// Throws KyrGeometricObjectsInputError number 4 (kPCurveOutsideSupport) when the image of the
  /// parameter lies outside the limits of the image surface (Move3D likewise, before changing
  /// anything).
  KyrIOrxObject* Clone(KyrCloneManager& manager) override;
  /// Puts the point on the image of its surface at the image of its parameter (a null report and
  /// no change without surface or image). Raises the freeze error "PointOnSurfaceMove3D" on a
  /// frozen point when it changes.
  void Move3D(KyrTransfoManager& manager) override;
};
