#include "KyrGMLiveHVertexUtilities.h"

#include <algorithm>
#include <cmath>

#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrGetDefaultTolerance.h"
#include "live/KyrHVertex.h"
#include "KyrRatioHVertex.h"
#include "KyrTolerance.h"
#include "KyrToleranceError.h"
#include "KyrtfoCreateInvalidInternalDataError.h"

bool KyrGMLiveHVertexUtilities::HaveSameSpecificParam(KyrHVertex* a, KyrHVertex* b,
                                                      KyrGeoFactory* factory,
                                                      bool acceptReversed) {
  if (!a || !b) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  double p = 0.0, q = 0.0;
  bool sameKind = false;
  KyrRatioHVertex* ratioA = a->GetAsRatioHVertex();
  KyrRatioHVertex* ratioB = b->GetAsRatioHVertex();
  if (ratioA && ratioB) {
    p = ratioA->GetRatio();
    q = ratioB->GetRatio();
    sameKind = true;
  } else if (a->GetAsIntersectionHVertex() && b->GetAsIntersectionHVertex()) {
    // An intersection H-vertex is defined by its context lists alone: it has no parameter along
    // a ribbon and no side, so both read as 0 and two of them are of one kind at one parameter.
    sameKind = true;
  }
  const KyrTolerance& tolerance = factory ? factory->GetTolerance() : KyrGetDefaultTolerance();
  KyrToleranceError(tolerance);
  const double r = KyrGetDefaultTolerance().GetEpsgForRelativeTest();
  const double e = tolerance.GetResolution();
  auto equal = [r, e](double x, double y) {
    return std::fabs(x - y) <= std::max(std::fabs(x), std::fabs(y)) * r + e;
  };
  if (sameKind) return equal(p, q);
  return acceptReversed && equal(1.0 - p, q);
}
