#pragma once

#include <cstdint>

class KyrCurve;
class KyrRawCollPV;
class KyrSurface;

/// The closure answers of the simplification: whether a surface is closed in U or in V and
/// whether a curve is closed, each computed once and cached on the geometry as an attribute until
/// Clear. A plain value embedded in its owner (the domain simplifier); a null geometry is a null
/// report and answers false.
struct KyrSimplifyClosureCache {
  KyrSimplifyClosureCache() = default;
  /// Clear.
  ~KyrSimplifyClosureCache();
  KyrSimplifyClosureCache(const KyrSimplifyClosureCache&) = delete;
  KyrSimplifyClosureCache& operator=(const KyrSimplifyClosureCache&) = delete;

  // Closure queries (KyrSimplifyClosureCache.cpp). Each cached answer is a raw attribute of 8
  // bytes (the true or false value) under the key of its list; a marked geometry is listed
  // once, with a reference held until Clear.
  /// Sets every field to its initial value.
  void Init();
  /// Whether `surface` is closed along its first parameter: its own answer when it says so; a
  /// plane (by its underlying surface) is never closed and never marked; otherwise the cached
  /// answer of a surface closure in U. A surface without factory: the engine's internal error.
  bool IsClosedInU(KyrSurface* surface);
  /// Whether `surface` is closed along its second parameter.
  bool IsClosedInV(KyrSurface* surface);
  /// Whether `curve` is closed: a line (an edge curve by its reference curve) never is and is
  /// never marked; otherwise its two ends at its limits lie strictly closer than the factory's
  /// resolution (cached). A curve without factory: the engine's internal error.
  bool IsCurveClosed(KyrCurve* curve);
  /// Records the answer "closed in U" for `surface`.
  void SetClosedInU(KyrSurface* surface);
  /// Records the answer "closed in V" for `surface`.
  void SetClosedInV(KyrSurface* surface);
  /// Removes the cached attribute from every listed geometry and forgets the lists and keys.
  void Clear();

  KyrRawCollPV* surfacesMarkedInU = nullptr;
  KyrRawCollPV* surfacesMarkedInV = nullptr;
  KyrRawCollPV* curvesMarked = nullptr;
  double squaredResolution = 0.0;
  int32_t uKey = 0;
  int32_t vKey = 0;
  int32_t curveKey = 0;
  unsigned char trueValue[8] = {1, 0, 0, 0, 0, 0, 0, 0};
  unsigned char falseValue[8] = {0, 0, 0, 0, 0, 0, 0, 0};
};
