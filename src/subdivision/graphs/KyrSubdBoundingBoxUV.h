#pragma once

#include "KyrOrxPool.h"
#include "KyrSubdBoundingBox.h"
#include "KyrSurLimits.h"

class KyrSubdBoundingBoxXYZ;
class KyrSurParam;
class KyrSurface;

/// The cached box of a loop in the parameter plane of its surface: a copy of the limits, the
/// surface they were computed on (with the surface's tag at that time, so that a holder can tell
/// that the box still belongs to the surface), an owned 3D box (empty slot at first) and a mode
/// value (0 at first; 1 when the 3D box was computed from the whole loop rather than from its
/// limits) and an inflation flag (0 at first; a loop's box sets it, so that the 3D box computed
/// from the limits is enlarged by a tenth of the surface's resolution). Pooled in the TOPO family
/// ("KyrSubdBoundingBoxUV", 300 a block).
class KyrSubdBoundingBoxUV : public KyrSubdBoundingBox {
 public:
  /// A box holding a copy of `limits` on `surface` (may be null), without 3D box, mode 0.
  KyrSubdBoundingBoxUV(const KyrSurLimits& limits, KyrSurface* surface);
  /// Destroys the owned 3D box.
  ~KyrSubdBoundingBoxUV() override;
  KYR_DECLARE_POOL();

  /// A box without surface whose limits are marked empty.
  KyrSubdBoundingBoxUV();

  /// This box.
  KyrSubdBoundingBoxUV* CastToBoxUV() override { return this; }
  /// This box.
  KyrSubdBoundingBoxUV* GetBoxUV() override { return this; }
  /// TRUE when the limits are marked empty, FALSE otherwise.
  KyrSubdBoolean IsEmpty() const;
  /// Widens the limits by `margin` on every side; the cached 3D box is destroyed.
  void Inflate(double margin);
  /// TRUE when the limits contain `param` within `tolerance`, FALSE otherwise.
  KyrSubdBoolean IsContaining(const KyrSurParam& param, double tolerance) const;
  /// Whether the two boxes meet: TRUE when their limits meet within ten times the engine's
  /// resolution, else the surface test at the 3D resolution. A null `other` is a null report
  /// and 2.
  KyrSubdBoolean IsIntersecting(const KyrSubdBoundingBoxUV* other) const;
  /// FALSE when the limits do not meet within `tolerance`, else the surface test at the 3D
  /// resolution. A null `other` is a null report and 2.
  KyrSubdBoolean IsIntersectingWithTolerance(const KyrSubdBoundingBoxUV* other,
                                             double tolerance) const;
  /// The UV tolerances and flags of the four corners (low-low, high-low, low-high, high-high)
  /// for the engine's 3D resolution (KyrComputeUVTolerance): a flag of 1 says that the corner's
  /// u (flagsA) or v (flagsB) parameter is degenerate there, and its tolerance is not to be
  /// trusted. A missing configuration raises the internal error; a box without surface is a
  /// null report and leaves every corner at the resolution with both flags 1.
  void GetCornerTolerances(double tolerances[4], int flagsA[4], int flagsB[4]) const;
  /// Draws the box into the visualisation garbage of `slot`; nothing for an empty box. With
  /// mode 1, first a plane through the 3D point of each of the corners (low, low) and
  /// (high, high), across the surface's normal there; then each side of the parameter rectangle
  /// longer than the engine's resolution, as a p-line on the surface (low v, high u, high v,
  /// low u, in that order). No engine factory, no holder or no surface raises the null report
  /// and draws nothing. The tag is not used.
  void Visu(int slot, int mode, int tag) const;
  /// The owned 3D box, null when none was set.
  KyrSubdBoundingBoxXYZ* GetBoxXYZ() override { return boxXYZ_; }
  /// Gives the box the 3D box `box` (it takes ownership; the former one is destroyed; null
  /// empties the slot).
  void SetBoxXYZ(KyrSubdBoundingBoxXYZ* box);

  /// The limits on the surface.
  const KyrSurLimits& GetLimits() const { return limits_; }
  /// Replaces the limits (the 3D box, when there is one, is kept as it is).
  void SetLimits(const KyrSurLimits& limits) { limits_ = limits; }
  /// The surface the limits were computed on, null when none.
  KyrSurface* GetSurface() const { return surface_; }
  /// The tag the surface had when the box was made (0 without surface).
  int GetSurfaceTag() const { return surfaceTag_; }
  /// Whether the box was made on `surface` and the surface still carries the tag recorded then.
  bool IsMadeFor(const KyrSurface* surface) const;

  /// The mode value (0 or 1).
  int GetMode() const { return mode_; }
  /// Sets the mode value.
  void SetMode(int mode) { mode_ = mode; }

  /// The inflation flag (0 or 1).
  int GetInflation() const { return inflation_; }
  /// Sets the inflation flag.
  void SetInflation(int inflation) { inflation_ = inflation ? 1 : 0; }
  /// Whether the 3D box is computed (or was set).
  bool HasBoxXYZ() const { return boxXYZ_ != nullptr; }
  /// The 3D box, computed once from the limits when missing and kept (KyrSubdBoundingBoxUV.cpp).
  /// On a plane it is the box of the images of the four corners of the limits (exact: a plane
  /// maps the rectangle onto a parallelogram), enlarged by a tenth of the plane's resolution when
  /// the inflation flag is set; on an elementary surface it is the surface's exact box over the
  /// limits; on any other surface it is the union of the boxes of the surface's patches that meet
  /// the limits (it encloses the surface there). The inflation flag enlarges it by a tenth of the
  /// surface's resolution. Empty limits or a box without surface give an empty box.
  KyrSubdBoundingBoxXYZ* ComputeBoxXYZ();

  /// The owned 3D box's size when there is one.
  int GetDynamicMemoryBytes() const override;

 private:
  KyrSurLimits limits_;
  KyrSurface* surface_ = nullptr;
  int surfaceTag_ = 0;
  KyrSubdBoundingBoxXYZ* boxXYZ_ = nullptr;
  int mode_ = 0;
  int inflation_ = 0;
};
