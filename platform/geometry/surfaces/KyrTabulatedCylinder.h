#pragma once

#include "KyrMathVector.h"
#include "KyrSurface.h"

/// A tabulated cylinder (type 0x60D0004): a curve swept along one direction. This platform makes
/// none: the class holds the query that users of such surfaces rely on, for the geometry kernels
/// that make them.
class KyrTabulatedCylinder : public KyrSurface {
 public:
  /// Gives the direction of the sweep (not necessarily unit).
  virtual void GetDirection(KyrMathVector& direction) const = 0;
  /// The type code 0x60D0004.
  unsigned int GetVolatileType() const override { return 0x60D0004; }

 protected:
  explicit KyrTabulatedCylinder(KyrOrxContainer* container) : KyrSurface(container) {}
};
