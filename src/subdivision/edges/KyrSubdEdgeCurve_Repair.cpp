// Binding the model vertices of an edge curve's class to its extremities.
#include "KyrNotYetBuilt.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdInternalError.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"

void KyrSubdEdgeCurve::RepairBoundary(int mode) {
  KyrVqEdge* edge = GetVqEdge();
  if (!edge) KyrSubdBlockThrowInternalError(0x2000c);
  KyrVqVertex* startVertex = nullptr;
  KyrVqVertex* endVertex = nullptr;
  edge->GetVerticesImpl(&startVertex, &endVertex);
  const bool swapped = GetOriVsClass() * edge->GetGeometryOrientation() == -1;
  KyrSubdBoundingVertex* start = swapped ? GetEnd() : GetStart();
  KyrSubdBoundingVertex* end = swapped ? GetStart() : GetEnd();
  const bool startLinked = startVertex && start && start->GetClass() != startVertex;
  const bool endLinked = endVertex && end && end->GetClass() != endVertex;
  if (startLinked) startVertex->LinkOccurence(start);
  if (endLinked) endVertex->LinkOccurence(end);
  // Binding the neighbours' extremities too concerns only an edge curve whose two extremities
  // were both unbound.
  if (mode == 1 && startLinked && endLinked)
    KYR_NOT_YET_BUILT("KyrSubdEdgeCurve::RepairBoundary of the neighbours");
}
