// The projection distance of a confused edge made by projecting an edge: the larger of its
// stored distance and the distances between each limit vertex's point and the point it
// projects onto.

#include <algorithm>

#include "KyrMathPoint.h"
#include "KyrPoint.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdVertex.h"
#include "KyrVqVertex.h"

double KyrSubdConfusedEdge::ComputeProjectionDistance() {
  double largest = GetDistance();
  KyrSubdBoundingVertex* first = GetStart();
  KyrSubdBoundingVertex* second = GetEnd();
  if (GetOriVsClass() == KyrSubdBooleanFalse) std::swap(first, second);
  for (KyrSubdBoundingVertex* end : {first, second}) {
    KyrSubdConfusionLimitVertex* limit = end ? end->CastToCLV() : nullptr;
    if (!limit) KyrSubdBlockThrowInternalError();
    KyrVqVertex* projected = limit->GetProjectionPoint();
    KyrPoint* image = projected ? projected->GetPoint() : nullptr;
    if (!image) KyrSubdBlockThrowInternalError();
    KyrMathPoint own;
    if (KyrError* error = limit->GetMathPoint(own))
      KyrSubdThrowAnsweredError(error, __FILE__, __LINE__);
    largest = std::max(largest, own.DistanceTo(image->GetMathPoint()));
  }
  return largest;
}
