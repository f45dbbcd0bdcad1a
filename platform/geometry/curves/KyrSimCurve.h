#pragma once

#include "KyrEdgeCurve.h"

/// A simple edge curve (type 0x3420004, an edge curve): the edge curve that an edge gets over
/// one curve, possibly with its twins (the p-curves of the same edge on the faces around it),
/// all with the reference curve's own parameter. It is made by KyrGeoFactoryProtected::
/// CreateSimCurve and behaves as any edge curve. Blank state: no member.
class KyrSimCurve : public KyrEdgeCurve {
 public:
  /// A simple edge curve without member in `container`.
  explicit KyrSimCurve(KyrOrxContainer* container);

  /// Meta object of this class ("KyrSimCurve"); GetMetaObject answers it.
  static const KyrMetaClass* MetaObject();
  const KyrMetaClass* GetMetaObject() const override;

  /// 0x3420004.
  unsigned int GetVolatileType() const override;
  /// A simple edge curve without member in `container`.
  KyrOrxObject* NewSameType(KyrOrxContainer* container) const override;
  /// Size of the object itself in bytes.
  int GetStaticMemoryBytes() const override { return sizeof(KyrSimCurve); }

  /// The record type, 416 (the record is the edge curve's: KyrGeometryStream.h).
  int GetType() const override;
};
