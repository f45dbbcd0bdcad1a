#pragma once

#include "KyrGeometry.h"
#include "KyrMathBox.h"
#include "KyrMathPoint.h"

/// The base of the points (type 0x4000002): a geometric object that stands for one position of
/// space.
class KyrPoint : public KyrGeometry {
 public:
  /// Meta object of this class ("KyrPoint"); GetMetaObject answers it.
  static const KyrMetaClass* MetaObject();
  const KyrMetaClass* GetMetaObject() const override;

  /// The position the point stands for. A blank point that lacks its support answers the origin
  /// after a null report.
  virtual KyrMathPoint GetMathPoint() const = 0;
  /// The box of the point: the single position GetMathPoint().
  KyrMathBox GetBoundingBox() const;

 protected:
  /// Makes a point in `container`.
  explicit KyrPoint(KyrOrxContainer* container) : KyrGeometry(container) {}
};
