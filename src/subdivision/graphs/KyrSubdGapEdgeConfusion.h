#pragma once

#include "KyrSubdSettings.h"

class KyrConfusionPropagationCrvCrv;
class KyrCurve;
class KyrEdgeCurve;
class KyrGeoFactory;
class KyrPointOnEdgeCurve;
class KyrSoftwareConfiguration;
class KyrSubdGapCurve;

/// How far an edge's curve and a gap run together: the curve/curve confusion propagation
/// between the edge's curve, from the edge start towards the edge end, and the gap's curve, from
/// the gap start towards the gap end. The gap start and the gap end are the gap's two ends, each
/// on the curve of the edge it touches (the start curve and the end curve); the orientation (1 or
/// -1) says whether the gap start is the start (1) or the end (-1) of the gap's curve, which runs
/// along the gap edge. The gap's curve is the caller's, or made here and handed back.
///
/// The points answered on the gap are the caller's: an end of the gap's curve comes back as the
/// gap start or the gap end it stands for; any other point is a new point on the gap curve's
/// edge curve, held by the factory. Without a gap curve (the ends too close to be joined) there
/// is no propagation: the record says confused, with the gap's ends as its ends.
///
/// The record is computed when made and freed by deletion; it does not own the gap curve.
/// Errors: missing inputs, a missing gap curve where one is needed and a missing session
/// configuration raise 0x2000d; the propagation's own errors pass through.
class KyrSubdGapEdgeConfusion {
 public:
  /// The confusion of `edgeCurve` between `edgeStart` and `edgeEnd` with the gap from
  /// `gapStart` (on `startCurve`) to `gapEnd` (on `endCurve`) within `tolerance`, run at once.
  /// `gapCurve` is the gap's curve: when null, one is made (KyrSubdCreateGapCurve) and handed
  /// back there, the caller owning it. Needs a subdivision session's configuration.
  KyrSubdGapEdgeConfusion(KyrGeoFactory* factory, KyrPointOnEdgeCurve* edgeStart,
                          KyrPointOnEdgeCurve* edgeEnd, KyrCurve* edgeCurve,
                          KyrPointOnEdgeCurve* gapStart, KyrPointOnEdgeCurve* gapEnd,
                          int orientation, KyrCurve* startCurve, KyrCurve* endCurve,
                          const double& tolerance, KyrSubdGapCurve*& gapCurve);
  KyrSubdGapEdgeConfusion(const KyrSubdGapEdgeConfusion&) = delete;
  KyrSubdGapEdgeConfusion& operator=(const KyrSubdGapEdgeConfusion&) = delete;
  /// Releases the propagation; the gap curve stays.
  virtual ~KyrSubdGapEdgeConfusion();

  /// TRUE when the curves are confused at their first points (TRUE without propagation), FALSE
  /// otherwise.
  KyrSubdBoolean IsConfused() const;
  /// The end of the confusion on `edgeCurve` (the edge's or the gap curve's edge curve); the gap
  /// start without propagation.
  KyrPointOnEdgeCurve* GetConfusionEndOnCurve(const KyrEdgeCurve* edgeCurve) const;
  /// The end of the confusion on the gap; the gap end without propagation.
  KyrPointOnEdgeCurve* GetConfusionEndOnGap() const;
  /// The projection end of the confusion on `edgeCurve`. Without propagation, the foot of the
  /// gap end on the edge's curve between the edge start and the edge end, found by the
  /// platform's inclusion within the tolerance (a point on `edgeCurve`, kept for the next
  /// asks), or null when the gap end is not on that stretch.
  KyrPointOnEdgeCurve* GetProjectedEndOnCurve(KyrEdgeCurve* edgeCurve);
  /// The projection end of the confusion on the gap; the gap end without propagation.
  KyrPointOnEdgeCurve* GetProjectedEndOnGap() const;

  /// The gap's curve used (null when there is none).
  KyrSubdGapCurve* GetGapCurve() const { return gapCurve_; }

  /// Where a propagation along `gapCurve` starts for the gap end `point` met from
  /// `orientation` (1: the curve's start, -1: its end): `point` itself when it lies on the gap's
  /// curve already (the end of an earlier confusion inside the gap), else the curve's own point
  /// at that end. Another orientation raises 0x2000d.
  static KyrPointOnEdgeCurve* FirstPointOnGap(KyrSubdGapCurve* gapCurve, KyrPointOnEdgeCurve* point,
                                              int orientation);
  /// The curve's own point at the far end from `orientation` (its end for 1, its start for -1).
  static KyrPointOnEdgeCurve* SecondPointOnGap(KyrSubdGapCurve* gapCurve, int orientation);
  /// The running session's configuration (0x2000d without a session or a configuration).
  static KyrSoftwareConfiguration* SessionConfiguration();

 private:
  KyrPointOnEdgeCurve* Mapped(KyrPointOnEdgeCurve* point) const;
  const KyrEdgeCurve* GapEdgeCurve() const;

  KyrGeoFactory* factory_ = nullptr;
  KyrPointOnEdgeCurve* edgeStart_ = nullptr;
  KyrPointOnEdgeCurve* edgeEnd_ = nullptr;
  KyrPointOnEdgeCurve* gapStart_ = nullptr;
  KyrPointOnEdgeCurve* gapEnd_ = nullptr;
  KyrCurve* edgeCurve_ = nullptr;
  KyrCurve* startCurve_ = nullptr;
  KyrCurve* endCurve_ = nullptr;
  KyrSubdGapCurve* gapCurve_ = nullptr;
  double tolerance_ = 0.0;
  int orientation_ = 0;
  KyrPointOnEdgeCurve* gapFirst_ = nullptr;
  KyrPointOnEdgeCurve* gapSecond_ = nullptr;
  KyrPointOnEdgeCurve* projectedEnd_ = nullptr;
  KyrConfusionPropagationCrvCrv* operator_ = nullptr;
};
