// The wire that an intersection edge of a projection was projected from.

#include "KyrSubdArrayProjectionDataP.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdProjectionData.h"

// Each record's confused edge lies on an edge of the projected wire (its container); a record
// without confused edge, or a confused edge on no wire, leaves the edge without a single wire.
KyrVqWire* KyrSubdIntersectionEdge::GetProjectedWire() const {
  KyrSubdArrayProjectionDataP* records = _ProjectionSources;
  if (!records || records->GetCount() == 0) return nullptr;
  KyrVqWire* wire = nullptr;
  for (int i = 0; i < records->GetCount(); ++i) {
    KyrSubdProjectionData* record = (*records)[i];
    if (!record) KyrSubdBlockThrowInternalError();
    KyrSubdOccurence* confused = record->GetConfusedEdge();
    KyrSubdOccurence* container = confused ? confused->GetContainer() : nullptr;
    KyrSubdEdge* edge = container ? container->CastToEdge() : nullptr;
    KyrVqWire* mine = edge ? edge->RetrieveWire() : nullptr;
    if (!mine || (wire && mine != wire)) return nullptr;
    wire = mine;
  }
  return wire;
}
