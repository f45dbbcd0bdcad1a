#pragma once

#include "KyrSurface.h"

class KyrCurve;

/// The generating curve of a tabulated cylinder (the curve that KyrTabulatedCylinder sweeps
/// along its direction). This platform makes no tabulated cylinder: a kernel's tabulated
/// cylinder class offers its curve by deriving from this query as well.
class KyrTabulatedCylinderCurve {
 public:
  virtual ~KyrTabulatedCylinderCurve() = default;
  /// The swept curve; null when the surface has none.
  virtual KyrCurve* GetCurve() const = 0;
};

/// The swept curve of `surface` when it offers one (see KyrTabulatedCylinderCurve); null for a
/// null surface or any other.
inline KyrCurve* KyrGetTabulatedCylinderCurve(KyrSurface* surface) {
  const auto* query = dynamic_cast<const KyrTabulatedCylinderCurve*>(surface);
  return query ? query->GetCurve() : nullptr;
}
