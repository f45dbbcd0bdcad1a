#pragma once

#include <memory>
#include <vector>

#include "KyrCrvParam.h"
#include "KyrGeoOperator.h"
#include "KyrSurLimits.h"
#include "KyrSurParam.h"

class KyrGeoFactory;
class KyrGeoLoopPolygon;
class KyrPCurve;
class KyrSoftwareConfiguration;

/// Position of a (u, v) point against a loop of p-curves of one surface, each run from its
/// start to its end parameter. Lengths are measured in the (u, v) plane.
/// - GetResult: 1 inside the region the loop encloses (any nonzero winding number), -1
///   outside, 0 on the frontier: within the tolerance of a p-curve, or of a gap (the straight
///   join from the end of a p-curve to the start of the next one, longer than the tolerance).
/// - With a box set by SetBoxUV, a point outside the box widened by the tolerance is outside.
/// - On the frontier, the simple hit is the nearest p-curve (the lowest index among equals),
///   with the parameter of the point's foot on it; for a point in a gap it is the p-curve whose
///   end is nearer, at that end, marked as a gap crossing (IsInGap answers true). The simple hit
///   is never empty after an answer 0.
/// - GetAllHits gives every p-curve within a tolerance of the point, in increasing order.
///
/// Use: create (KyrCreatePositionPtLoop or `new`); SetBoxUV
/// (optional); Run; GetResult and the hit queries; SetSurParam and Run again for another point;
/// Remove. Reading before a successful Run raises KyrGeoOperatorsError kNotRun.
class KyrPositionPtLoop : public KyrGeoOperator {
 public:
  /// Positions `point` against the `count` p-curves `pcurves` running from `starts`[i] to
  /// `ends`[i], on `factory` with `configuration`, with the frontier tolerance `tolerance`
  /// (not positive: the factory's resolution). `keepLoop` nonzero tells that the operator will
  /// be run for many points: the loop is sampled once and kept (it always is; the flag is kept
  /// for the callers that give it). The arrays are copied. A null factory, a negative count or
  /// null arrays or p-curves raise KyrGeoOperatorsError kBadArgument.
  KyrPositionPtLoop(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                    const KyrSurParam& point, int count, KyrPCurve* const* pcurves,
                    const KyrCrvParam* starts, const KyrCrvParam* ends, double tolerance,
                    int keepLoop);
  ~KyrPositionPtLoop() override;

  /// Limits the positioning to `box` (the loop's (u, v) box; empty: no limit).
  void SetBoxUV(const KyrSurLimits& box);
  /// Moves the point to position.
  void SetSurParam(const KyrSurParam& point);
  /// Accepted for the callers that ask for it: the loop is sampled once in any case.
  void SetMultiRunOptimization(bool on);

  /// The work of Run: answers 0.
  int RunOperator() override;

  /// 1 inside, -1 outside, 0 on the frontier (see the class comment).
  int GetResult() const;
  /// The simple hit after an answer 0: the index of the p-curve in `index` and the point's
  /// parameter on it in `param`; answers whether the hit is a gap crossing. After another
  /// answer, `index` is -1 and it answers false.
  bool GetSimpleHit(int& index, KyrCrvParam& param) const;
  /// Every p-curve within `tolerance` of the point (not positive: the operator's tolerance), in
  /// increasing order of index, with the point's parameter on each; answers their number.
  int GetAllHits(double tolerance, std::vector<int>& indices,
                 std::vector<KyrCrvParam>& params) const;
  /// Whether the point lies in a gap of the loop (then the answer is 0).
  bool IsInGap() const;
  /// Number of gaps of the loop, joins longer than the tolerance.
  int GetNumberOfGaps() const;

 private:
  /// Distance from the point to curve `i` and the point's parameter there.
  double DistanceToCurve(int i, double& param) const;

  std::unique_ptr<KyrGeoLoopPolygon> polygon_;
  // The polygon refined about the point of the last run: the winding number is read on it.
  std::unique_ptr<KyrGeoLoopPolygon> near_;
  KyrSurParam point_;
  KyrSurLimits box_;
  double tolerance_;
  int result_ = -1;
  int hitIndex_ = -1;
  double hitParam_ = 0.0;
  bool inGap_ = false;
};

/// Makes the positioning of `point` against a loop, with
/// the arguments of the KyrPositionPtLoop constructor; the caller releases it with Remove.
KyrPositionPtLoop* KyrCreatePositionPtLoop(KyrGeoFactory* factory,
                                           KyrSoftwareConfiguration* configuration,
                                           const KyrSurParam& point, int count,
                                           KyrPCurve* const* pcurves, const KyrCrvParam* starts,
                                           const KyrCrvParam* ends, double tolerance,
                                           int keepLoop);
