// The working data that a disconnection leaves on a free wire, cleared once the wire's pieces
// are settled: the twin data of its edges, the twins of their model vertices in the wire, and
// the confusions of its edges.

#include "KyrSubdBoundingEdge.h"
#include "KyrSubdEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdOccurence.h"
#include "KyrVqWire.h"

void KyrVqWire::CleanDisconnectInfo() {
  if (GetDone() == 0) KyrSubdBlockThrowInternalError();
  KyrSubdBoundingEdge* first = GetFirstEdge();
  for (KyrSubdBoundingEdge* edge = first; edge;) {
    if (!KyrSubdOccurence::IsLive(edge)) KyrSubdBlockThrowInternalError();
    edge->CleanTwin(KyrSubdBooleanFalse);
    edge->CleanBoundaryClassTwinInWire(this);
    if (KyrSubdEdge* confused = edge->GetConfusedEdge()) {
      if (confused->IsIE() == KyrSubdBooleanTrue) {
        // A cutting left on the wire's edge belongs to no result: it goes with the data.
        confused->Isolate();
        KyrSubdOccurence* held = confused;
        KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(held);
      } else {
        edge->UnlinkConfusedEdge();
      }
    }
    edge = GetNextEdgeInDomain(edge);
    if (edge == first) break;
  }
  UnsetAdjacentVertexEtablished();
}
