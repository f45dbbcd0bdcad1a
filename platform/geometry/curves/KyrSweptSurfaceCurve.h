#pragma once

#include "KyrSurface.h"

class KyrCurve;

/// The defining curve of a swept surface: the profile of a surface of revolution, the curve a
/// tabulated cylinder sweeps. A mixin of the surface classes of the geometry kernels that make
/// such surfaces (this platform makes none).
class KyrSweptSurfaceCurve {
 public:
  virtual ~KyrSweptSurfaceCurve() = default;
  /// The curve the surface is swept from; null when it has none.
  virtual KyrCurve* GetDefiningCurve() const = 0;
};

/// The defining curve of `surface` when it is a swept surface that gives one; null otherwise.
inline KyrCurve* KyrGetDefiningCurve(KyrSurface* surface) {
  auto* swept = dynamic_cast<KyrSweptSurfaceCurve*>(surface);
  return swept ? swept->GetDefiningCurve() : nullptr;
}
