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
  if (startVertex && start && start->GetClass() != startVertex) startVertex->LinkOccurence(start);
  if (endVertex && end && end->GetClass() != endVertex) endVertex->LinkOccurence(end);
  if (mode == 1) KYR_NOT_YET_BUILT("KyrSubdEdgeCurve::RepairBoundary of the neighbours");
}
