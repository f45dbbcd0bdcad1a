#include "KyrConcatenateEdgeCurves.h"

#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrGeoStraightCurve.h"
#include "KyrGetDefaultTolerance.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxnull.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrTolerance.h"

int KyrConcatenateEdgeCurves::IsConcatenable(KyrEdgeCurve* first, KyrPointOnEdgeCurve* firstFar,
                                             KyrPointOnEdgeCurve* firstShared, KyrEdgeCurve* second,
                                             KyrPointOnEdgeCurve* secondShared,
                                             KyrPointOnEdgeCurve* secondFar,
                                             KyrSoftwareConfiguration*, KyrListPtrKyrCurve* curves,
                                             int& nbSubCrv) {
  nbSubCrv = 0;
  if (!first || !second || !firstFar || !firstShared || !secondShared || !secondFar) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  if (curves) KYR_NOT_YET_BUILT("KyrConcatenateEdgeCurves::IsConcatenable");
  KyrGeoStraightCurve lines[2];
  if (!KyrGeoStraightCurve::Of(first, lines[0]) || !KyrGeoStraightCurve::Of(second, lines[1]))
    KYR_NOT_YET_BUILT("KyrConcatenateEdgeCurves::IsConcatenable");

  const KyrGeoFactory* factory = first->GetFactory();
  const double resolution =
      (factory ? factory->GetTolerance() : KyrGetDefaultTolerance()).GetResolution();
  const KyrMathPoint f1 = firstFar->GetMathPoint();
  const KyrMathPoint s1 = firstShared->GetMathPoint();
  const KyrMathPoint s2 = secondShared->GetMathPoint();
  const KyrMathPoint f2 = secondFar->GetMathPoint();
  if ((s2 - s1).Norm() > resolution) return 0;
  if (lines[1].DistanceTo(f1) > resolution || lines[0].DistanceTo(f2) > resolution) return 0;
  // The far points on either side of the shared point: the second goes on where the first ends.
  if ((s1 - f1).Dot(f2 - s2) <= 0.0) return 0;
  nbSubCrv = 2;
  return 1;
}
