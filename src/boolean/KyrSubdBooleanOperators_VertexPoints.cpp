// The points of model vertices as their engine vertices share them: the ends of two engine edges
// on one model vertex made adjacent.

#include <utility>

#include "KyrSubdBooleanOperators.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdInternalError.h"

void KyrSubdBooleanOperators::UpdateAdjacentVertices(KyrSubdEdge* first, KyrSubdEdge* second) {
  if (!first || !second) KyrSubdBlockThrowInternalError();
  KyrSubdBoundingVertex* start1 = first->GetStart();
  KyrSubdBoundingVertex* end1 = first->GetEnd();
  KyrSubdBoundingVertex* start2 = second->GetStart();
  KyrSubdBoundingVertex* end2 = second->GetEnd();
  if (!start1 || !end1 || !start2 || !end2) KyrSubdBlockThrowInternalError();
  // The first pair on one model vertex is linked; the others are not looked at.
  const std::pair<KyrSubdBoundingVertex*, KyrSubdBoundingVertex*> pairs[] = {
      {start1, start2}, {start1, end2}, {end1, end2}, {end1, start2}};
  for (const auto& [a, b] : pairs) {
    if (a->GetClass() != b->GetClass()) continue;
    a->SetAdjacentVertex(b);
    return;
  }
}
