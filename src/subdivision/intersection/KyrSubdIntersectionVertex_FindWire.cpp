// The wire that an intersection vertex lies on, the routine that the intersections of wires
// and shells record for the engine steps that need it.

#include "KyrSubdEdge.h"
#include "KyrSubdIntersectionVertex.h"

KyrVqWire* KyrSubdIntersectionVertex::FindWire(KyrSubdIntersectionVertex* vertex) {
  if (!KyrSubdOccurence::IsLive(vertex)) return nullptr;
  KyrSubdEdge* carrier = vertex->GetCarrier();
  return KyrSubdOccurence::IsLive(carrier) ? carrier->RetrieveWire() : nullptr;
}
