#pragma once

#include <vector>

#include "KyrCurve.h"
#include "KyrSurface.h"

/// The geometry an engine step keeps held while it runs: each surface by its lock counter
/// (KyrSurface::Lock), each curve by one reference (a curve has no lock counter). Everything
/// held is let go when the holder dies, surfaces first and then curves, each list in the order
/// it was held; so the release happens on every path out of the step, errors included.
class KyrSubdHeldGeometry {
 public:
  KyrSubdHeldGeometry() = default;
  KyrSubdHeldGeometry(const KyrSubdHeldGeometry&) = delete;
  KyrSubdHeldGeometry& operator=(const KyrSubdHeldGeometry&) = delete;
  ~KyrSubdHeldGeometry() {
    for (KyrSurface* surface : surfaces_) surface->Unlock();
    for (KyrCurve* curve : curves_) curve->Release();
  }

  /// Holds `curve` (null holds nothing).
  void HoldCurve(KyrCurve* curve) {
    if (!curve) return;
    curve->AddRef();
    curves_.push_back(curve);
  }
  /// Holds `surface` (null holds nothing).
  void HoldSurface(KyrSurface* surface) {
    if (!surface) return;
    surface->Lock();
    surfaces_.push_back(surface);
  }
  /// Whether `surface` is held already.
  bool HoldsSurface(const KyrSurface* surface) const {
    for (const KyrSurface* held : surfaces_)
      if (held == surface) return true;
    return false;
  }

 private:
  std::vector<KyrSurface*> surfaces_;
  std::vector<KyrCurve*> curves_;
};
