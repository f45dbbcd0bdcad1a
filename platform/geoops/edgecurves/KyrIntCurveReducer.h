#pragma once

#include <vector>

#include "KyrGeoOperator.h"
#include "KyrMathInterval.h"

class KyrGeoFactory;
class KyrIntersectionCurve;
class KyrOrxObject;
class KyrSoftwareConfiguration;

/// Reduction of an intersection curve to sub-segments: for each parameter interval [a, b] of the
/// curve, a new intersection curve that runs along the same place between a and b only, with the
/// parametrisation of the curve it reduces (its point at t is the reduced curve's point at t,
/// for t in [a, b]). One result per interval, in the order of the intervals.
///
/// Each member of the curve (a p-line on its surface, or a 3D line) is cut to the segment between
/// its images of a and b: a new p-line (or line) from the point at a (its parameter 0) to the
/// point at b (its parameter 1), entered in the result with the map that sends a to 0 and b to 1,
/// so that the result keeps the member order, the reference curve and every orientation of the
/// reduced curve. The results are made in the factory, which holds them; a caller that keeps
/// them takes them from there.
///
/// Handled curves: intersection curves whose members are p-lines and lines; a member of another
/// kind raises KyrGeoOperatorsError kUnsupportedOperands when the reducer is made.
///
/// Use: create with KyrCreateIntCurveReducer; Run (0 success; nonzero when an interval is not
/// longer than the factory's resolution on the curve, and nothing is then given); read
/// GetNumberOfResults and GetResult; Remove. Reading before a successful Run raises
/// KyrGeoOperatorsError kNotRun.
class KyrIntCurveReducer : public KyrGeoOperator {
 public:
  /// The reducer of `curve` (not null) on the `count` intervals `intervals` (count at least 1,
  /// intervals not null; else kBadArgument), with the factory, the configuration and the skill.
  /// The intervals are copied.
  KyrIntCurveReducer(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                     const KyrIntersectionCurve* curve, int count, const KyrMathInterval* intervals,
                     int skill);
  ~KyrIntCurveReducer() override;

  /// The work of Run: answers 0 when every interval gave its result, 1 otherwise (everything
  /// made by the run is then removed from the factory).
  int RunOperator() override;

  /// The number of results (the number of intervals after a successful run).
  int GetNumberOfResults() const;
  /// The result of the interval of index `index` (0-based, in the order of the intervals);
  /// kBadArgument outside.
  KyrIntersectionCurve* GetResult(int index) const;

 private:
  KyrIntersectionCurve* Reduce(const KyrMathInterval& interval,
                               std::vector<KyrOrxObject*>& made) const;

  const KyrIntersectionCurve* curve_;
  std::vector<KyrMathInterval> intervals_;
  std::vector<KyrIntersectionCurve*> results_;
};

/// Makes the reducer of `curve` on `count` intervals (see KyrIntCurveReducer) on `factory` with
/// `configuration` and the skill value `skill`; the caller releases it with Remove.
KyrIntCurveReducer* KyrCreateIntCurveReducer(KyrGeoFactory* factory,
                                             KyrSoftwareConfiguration* configuration,
                                             const KyrIntersectionCurve* curve, int count,
                                             const KyrMathInterval* intervals, int skill);
