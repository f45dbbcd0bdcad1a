#pragma once

#include "KyrMathAxis.h"
#include "KyrSurface.h"

/// A surface of revolution (type 0x60A0004): a profile curve swept about the third direction of
/// an axis system. This platform makes none: the class holds the query that users of such
/// surfaces rely on, for the geometry kernels that make them.
class KyrRevolutionSurface : public KyrSurface {
 public:
  /// Gives the axis system of the revolution: the origin on the axis, the first and second
  /// reference directions and the third direction, the axis.
  virtual void GetAxisSystem(KyrMathAxis& axis) const = 0;
  /// The type code 0x60A0004.
  unsigned int GetVolatileType() const override { return 0x60A0004; }

 protected:
  explicit KyrRevolutionSurface(KyrOrxContainer* container) : KyrSurface(container) {}
};
