#pragma once

#include "KyrEdgeCurve.h"

/// The edge curve of an intersection of surfaces (type 0x3410004, an edge curve): it carries one
/// p-curve on each surface that meets there, all members sharing one parametrisation (every map
/// is the identity when the factory makes it). Its first p-curve is the reference curve.
///
/// It behaves as any edge curve (members, maps, iterator, conversions, record): a caller may add
/// other curves that run along it (a 3D curve of the intersection), and they are written and
/// read back as members like the p-curves. Blank state: no member.
class KyrIntersectionCurve : public KyrEdgeCurve {
 public:
  /// An intersection curve without member in `container`. The factory's
  /// CreateIntersectionCurve is the way to make one in a model.
  explicit KyrIntersectionCurve(KyrOrxContainer* container);

  /// Meta object of this class ("KyrIntersectionCurve"); GetMetaObject answers it.
  static const KyrMetaClass* MetaObject();
  const KyrMetaClass* GetMetaObject() const override;

  /// 0x3410004.
  unsigned int GetVolatileType() const override;
  /// An intersection curve without member in `container`.
  KyrOrxObject* NewSameType(KyrOrxContainer* container) const override;
  /// Size of the object itself in bytes.
  int GetStaticMemoryBytes() const override { return sizeof(KyrIntersectionCurve); }

  /// The record type, 415 (the record is the edge curve's: KyrGeometryStream.h).
  int GetType() const override;
};
