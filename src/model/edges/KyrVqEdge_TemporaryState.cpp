// The check of a model edge against its engine occurrences that the merge of edges runs before
// and after it changes them.

#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"

void KyrVqEdge::CheckTemporaryState() {
  KyrSubdArrayMemEdgeP& occurrences = GetOccurences();
  for (int i = 0; i < occurrences.GetCount(); ++i) {
    KyrSubdEdge* occurrence = occurrences[i];
    if (!occurrence) KyrSubdBlockThrowInternalError();
    if (!KyrSubdOccurence::IsLive(occurrence)) continue;
    const int orientation = occurrence->GetOriVsClass();
    if (!occurrence->GetSupportCurve() || (orientation != 1 && orientation != -1))
      throw KyrTopObjInternalError(0x20007);
    // An edge curve that is not contained in another occurrence spans the whole edge.
    if (occurrence->IsEC() != KyrSubdBooleanTrue || occurrence->HasContainer()) continue;
    KyrSubdBoundingVertex* first = occurrence->GetStart();
    KyrSubdBoundingVertex* last = occurrence->GetEnd();
    if (!first || !last) continue;
    KyrVqVertex* start = orientation == 1 ? startVertex_ : endVertex_;
    KyrVqVertex* end = orientation == 1 ? endVertex_ : startVertex_;
    if ((first->GetVqVertex() && first->GetVqVertex() != start) ||
        (last->GetVqVertex() && last->GetVqVertex() != end))
      throw KyrTopObjInternalError(0x20007);
  }
}
