#pragma once

#include "KyrGeoOperator.h"
#include "KyrSurLimits.h"

class KyrSurface;

/// The maximal offset of a surface within limits: the largest distance by which the surface
/// can be offset there without degenerating, and the check of a given offset. Run options:
/// 1 for offsets towards the concave side, 2 towards the convex side. This platform holds
/// planes only, whose curvature is 0: every offset passes; a surface of another kind is
/// refused at creation (ThrowUnsupportedOperands).
class KyrMaxOffset : public KyrGeoOperator {
 public:
  KyrMaxOffset(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration, KyrSurface* surface,
               const KyrSurLimits& limits);
  ~KyrMaxOffset() override;

  /// Holds the analysis on `limits` (cut to the surface's limits).
  void SetLimits(const KyrSurLimits& limits);
  const KyrSurLimits& GetLimits() const { return limits_; }
  void SetRunOption(int option) { option_ = option; }
  int GetRunOption() const { return option_; }
  int RunOperator() override;
  /// Whether the surface can be offset by `offset` (signed, along the surface normal) within
  /// the held limits.
  bool CheckOffset(double offset) const;
  // KyrMaxOffset_Thresholds.cpp
  /// 2 when the run found a largest offset towards the convex side (the positive threshold),
  /// else 0: a plane has none (it is offset by any distance). A surface of another kind is
  /// refused (ThrowUnsupportedOperands).
  int GetPositiveFlag() const;
  /// The same towards the concave side.
  int GetNegativeFlag() const;
  /// The positive threshold when its flag is 2 (0 otherwise).
  double GetPositiveThreshold() const;
  /// The negative threshold when its flag is 2 (0 otherwise).
  double GetNegativeThreshold() const;

 private:
  KyrSurface* surface_;
  KyrSurLimits limits_;
  int option_ = 2;
};

/// Makes the maximal offset analysis of `surface` within `limits`; refuses a surface that is not
/// a plane. The caller releases it with Remove.
KyrMaxOffset* KyrCreateMaxOffset(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                                 KyrSurface* surface, const KyrSurLimits& limits);
