#pragma once

#include "KyrMathBox.h"
#include "KyrOrxPool.h"
#include "KyrSubdBoundingBox.h"

/// A 3D box of the subdivision engine: a copy of a mathematical box. Pooled in the TOPO family
/// ("KyrSubdBoundingBoxXYZ", 100 a block).
class KyrSubdBoundingBoxXYZ : public KyrSubdBoundingBox {
 public:
  /// A box holding a copy of `box` (an empty box stays empty).
  explicit KyrSubdBoundingBoxXYZ(const KyrMathBox& box);
  ~KyrSubdBoundingBoxXYZ() override;
  KYR_DECLARE_POOL();

  /// The mathematical box.
  const KyrMathBox& GetBox() const { return box_; }
  /// A 3D box is its own 3D box.
  KyrSubdBoundingBoxXYZ* GetBoxXYZ() override { return this; }

 private:
  KyrMathBox box_;
};
