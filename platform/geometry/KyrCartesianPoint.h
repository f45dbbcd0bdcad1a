#pragma once

#include "KyrPoint.h"

/// A point given by its coordinates (type 0x4100003). Blank state: the origin.
class KyrCartesianPoint : public KyrPoint {
 public:
  /// A point at `position` in `container`. The factory's CreateCartesianPoint is the way to make
  /// one in a model.
  explicit KyrCartesianPoint(KyrOrxContainer* container,
                             const KyrMathPoint& position = KyrMathPoint());

  /// Meta object of this class ("KyrCartesianPoint"); GetMetaObject answers it.
  static const KyrMetaClass* MetaObject();
  const KyrMetaClass* GetMetaObject() const override;

  /// The coordinates of the point.
  KyrMathPoint GetMathPoint() const override { return position_; }

  /// 0x4100003.
  unsigned int GetVolatileType() const override;
  /// A cartesian point at the origin in `container`.
  KyrOrxObject* NewSameType(KyrOrxContainer* container) const override;
  /// Size of the object itself in bytes.
  int GetStaticMemoryBytes() const override { return sizeof(KyrCartesianPoint); }

 private:
  KyrMathPoint position_;
};
