/*
 * Decides from a single sample, the middle of `b` measured against `a`, so swapping the arguments
 * can change the answer.
 */
#include "KyrSubdCuttingsRunApart.h"

#include <algorithm>

#include "KyrCrvParam.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdSession.h"
#include "KyrSubdSurfaceSurface.h"
#include "KyrSubdSettings.h"

bool KyrSubdCuttingsRunApart(KyrSubdIntersectionEdge* a, KyrSubdIntersectionEdge* b) {
  // Both edges are checked before either is dereferenced below.
  for (KyrSubdIntersectionEdge* edge : {a, b})
    if (!edge || !edge->GetSupportCurve() || !edge->GetStart() || !edge->GetStart()->GetPOEC() ||
        !edge->GetEnd() || !edge->GetEnd()->GetPOEC())
      return false;
  KyrGeoFactory* factory = GetFactory();
  KyrSoftwareConfiguration* configuration = KyrSubdSession::SafeGetConfig();
  if (!factory || !configuration) return false;
  KyrMathPoint middle;
  b->EvaluateGeometricalMiddle(0.5, middle);
  double distance = 0.0;
  KyrCrvParam param;
  if (KyrError* error =
          a->ComputeMinDistanceToPoint(factory, configuration, middle, distance, param)) {
    // A distance the geometric operator cannot give tells nothing: the pair is left as it was.
    error->Flush();
    delete error;
    return false;
  }
  // Strict comparison: with a lay-down tolerance of 0.01 and a resolution of 0.001, the limit is
  // max(0.01, 0.1) = 0.1, so a distance of exactly 0.1 answers false.
  return distance > std::max(KyrSubdGetLayDownTolerance(), 100 * GetFactoryResolution());
}
