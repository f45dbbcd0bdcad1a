// The gap filling at a vertex of a wire laid on a shell: the lay-down points that the wire's
// two edges meeting here received must stand at one place, within the larger of the factory's
// resolution and the vertex's own gap.

#include <algorithm>
#include <vector>

#include "KyrError.h"
#include "KyrMathPoint.h"
#include "KyrNotYetBuilt.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdSettings.h"
#include "KyrSubdVertex.h"
#include "KyrVqVertex.h"

void KyrSubdBoundingVertex::FillGapOnShell(double tolerance, KyrSubdArrayOccurenceP* occurrences) {
  if (!occurrences) KyrSubdBlockThrowInternalError();
  // Two projections that fell on the two ends of one confusion are moved onto its extremities
  // first; what still stands apart afterwards needs the relinking.
  FillGapBetweenProjections(tolerance, 0);
  KyrSubdArrayOccurenceP placed;
  RetrieveAllIV(&placed);
  std::vector<KyrMathPoint> points;
  for (int i = 0; i < placed.GetCount(); ++i) {
    KyrSubdIntersectionVertex* vertex = placed[i] ? placed[i]->CastToIntersectionVertex() : nullptr;
    if (!KyrSubdOccurence::IsLive(vertex)) continue;
    KyrMathPoint point;
    if (KyrError* error = vertex->GetMathPoint(point))
      KyrSubdThrowAnsweredError(error, __FILE__, __LINE__);
    points.push_back(point);
  }
  KyrVqVertex* model = GetVqVertex();
  const double reach = std::max(GetFactoryResolution(), model ? model->ComputeGap() : 0.0);
  for (size_t i = 0; i < points.size(); ++i)
    for (size_t j = i + 1; j < points.size(); ++j)
      if (points[i].DistanceTo(points[j]) > reach)
        KYR_NOT_YET_BUILT(
            "KyrSubdBoundingVertex::FillGapOnShell (relinking lay-down points that do not meet)");
}
