#pragma once

#include "KyrSubdSettings.h"

class KyrConfusionPropagationCrvCrv;
class KyrCurve;
class KyrGeoFactory;
class KyrPointOnEdgeCurve;
class KyrSubdGapCurve;
class KyrSubdGapEdgeConfusion;

/// How far two gaps run together: the curve/curve confusion propagation between their two gap
/// curves, each from its start k towards its end k (the gap's ends, on their start and end
/// curves; orientation k says whether start k is the start (1) or the end (-1) of gap curve k).
/// A gap curve missing is made and handed back to its caller. When only one gap has a curve (the
/// other's ends too close to be joined), an edge-gap confusion of that curve against the other
/// gap answers instead; with neither, the gaps are confused at their ends.
///
/// Points answered on gap k are the caller's (an end of gap curve k comes back as start k or
/// end k), or new points on gap curve k's edge curve held by the factory. The record is computed
/// when made and freed by deletion; it owns neither gap curve. Errors: as KyrSubdGapEdgeConfusion.
class KyrSubdGapGapConfusion {
 public:
  /// The confusion of the gap from `start1` (on `startCurve1`) to `end1` (on `endCurve1`) with
  /// the gap from `start2` to `end2` within `tolerance`, run at once; `gapCurve1` and
  /// `gapCurve2` are their curves, made and handed back when null (the caller owning them).
  /// Both places may be one (a gap against itself). Needs a subdivision session's
  /// configuration.
  KyrSubdGapGapConfusion(KyrGeoFactory* factory, KyrPointOnEdgeCurve* start1,
                         KyrPointOnEdgeCurve* end1, int orientation1, KyrCurve* startCurve1,
                         KyrCurve* endCurve1, KyrPointOnEdgeCurve* start2,
                         KyrPointOnEdgeCurve* end2, int orientation2, KyrCurve* startCurve2,
                         KyrCurve* endCurve2, const double& tolerance, KyrSubdGapCurve*& gapCurve1,
                         KyrSubdGapCurve*& gapCurve2);
  KyrSubdGapGapConfusion(const KyrSubdGapGapConfusion&) = delete;
  KyrSubdGapGapConfusion& operator=(const KyrSubdGapGapConfusion&) = delete;
  /// Releases the propagation and deletes the fallback records; the gap curves stay.
  virtual ~KyrSubdGapGapConfusion();

  /// The propagation's answer; else the fallback's (the second gap's first); else TRUE.
  KyrSubdBoolean IsConfused() const;
  /// The end of the confusion on the first gap (end 1 when nothing tells).
  KyrPointOnEdgeCurve* GetConfusionEndOnGap1() const;
  /// The end of the confusion on the second gap (end 2 when nothing tells).
  KyrPointOnEdgeCurve* GetConfusionEndOnGap2() const;
  /// The projection end of the confusion on the first gap (end 1 when nothing tells).
  KyrPointOnEdgeCurve* GetProjectedEndOnGap1() const;
  /// The projection end of the confusion on the second gap (end 2 when nothing tells).
  KyrPointOnEdgeCurve* GetProjectedEndOnGap2() const;

 private:
  KyrPointOnEdgeCurve* Mapped(KyrPointOnEdgeCurve* point, int gap) const;
  KyrPointOnEdgeCurve* EndOn(int gap, bool projected) const;

  KyrGeoFactory* factory_ = nullptr;
  KyrPointOnEdgeCurve* start1_ = nullptr;
  KyrPointOnEdgeCurve* end1_ = nullptr;
  KyrCurve* startCurve1_ = nullptr;
  KyrCurve* endCurve1_ = nullptr;
  int orientation1_ = 0;
  KyrPointOnEdgeCurve* start2_ = nullptr;
  KyrPointOnEdgeCurve* end2_ = nullptr;
  KyrCurve* startCurve2_ = nullptr;
  KyrCurve* endCurve2_ = nullptr;
  int orientation2_ = 0;
  KyrSubdGapCurve* gapCurve1_ = nullptr;
  KyrSubdGapCurve* gapCurve2_ = nullptr;
  KyrPointOnEdgeCurve* first1_ = nullptr;
  KyrPointOnEdgeCurve* second1_ = nullptr;
  KyrPointOnEdgeCurve* first2_ = nullptr;
  KyrPointOnEdgeCurve* second2_ = nullptr;
  double tolerance_ = 0.0;
  KyrConfusionPropagationCrvCrv* operator_ = nullptr;
  KyrSubdGapEdgeConfusion* fallback2_ = nullptr;
  KyrSubdGapEdgeConfusion* fallback1_ = nullptr;
};
