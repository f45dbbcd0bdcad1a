#pragma once

#include <memory>

#include "KyrCrvParam.h"
#include "KyrGeoOperator.h"

class KyrGeoFactory;
class KyrGeoLoopPolygon;
class KyrPCurve;
class KyrSoftwareConfiguration;
class KyrSurface;

/// Turning sense of a loop of p-curves in the (u, v) plane, each run from its start to its end
/// parameter (gaps closed by straight joins): GetOrientation answers 1 counterclockwise, -1
/// clockwise, 0 when the enclosed area is not above the square of the factory's resolution. On a
/// surface closed along u or v, a p-curve that starts a whole period away from where the one
/// before it ends (the same point of the surface, drawn across its seam) is moved by that period,
/// and so is every p-curve after it up to the next gap: the loop is read in one piece of the
/// parameter plane. The walk starts after a gap, whose straight join is kept as it is; a join at a
/// pole or an apex, where the surface does not move along the closing direction, is such a gap
/// (any angle there is the same point, and says nothing of the period to take).
/// Use: create; Run; GetOrientation; Remove. Reading before a successful Run raises
/// KyrGeoOperatorsError kNotRun.
class KyrOrientationLoop : public KyrGeoOperator {
 public:
  /// The orientation of the `count` p-curves `pcurves` running from `starts`[i] to `ends`[i];
  /// a null factory, a negative count or null arrays or p-curves raise KyrGeoOperatorsError
  /// kBadArgument.
  KyrOrientationLoop(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration, int count,
                     KyrPCurve* const* pcurves, const KyrCrvParam* starts, const KyrCrvParam* ends);
  ~KyrOrientationLoop() override;

  /// The work of Run: answers 0.
  int RunOperator() override;
  /// 1, -1 or 0 (see the class comment).
  int GetOrientation() const;

 private:
  std::unique_ptr<KyrGeoLoopPolygon> polygon_;
  const KyrSurface* surface_ = nullptr;
  int orientation_ = 0;
};
