// The removal of a degenerated edge from its wire: the edge leaves its edge domain and is
// destroyed, then the intersection edges that cut it go with the confused edges that hang on
// them, and finally the intersection vertices their destruction split off.

#include "KyrSubdArrayConfusedEdgeP.h"
#include "KyrSubdArrayIntersectionEdgeP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrVqEdge.h"
#include "KyrVqEdgeDomain.h"

namespace {

void DestroyAndCollect(KyrSubdOccurence* occurrence) {
  occurrence->Destroy(nullptr);
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
}

}  // namespace

void KyrSubdBoundingEdge::DestroyDegeneratedEdgeInWire() {
  KyrVqEdge* model = GetVqEdge();
  if (!model) KyrSubdBlockThrowInternalError();
  // The cuttings are read before the edge goes: its destruction forgets them.
  KyrSubdArrayIntersectionEdgeP cuttings;
  RetrieveCuttingOccurences(cuttings);
  KyrSubdArrayOccurenceP leftovers;

  KyrVqEdgeDomain* domain = RetrieveEdgeDomain();
  if (!domain) KyrSubdBlockThrowInternalError();
  domain->RemoveEdge(this);
  Destroy(nullptr);

  bool multiConfusedDone = false;
  for (int i = 0; i < cuttings.GetCount(); ++i) {
    KyrSubdIntersectionEdge* cutting = cuttings[i];
    if (!cutting) KyrSubdBlockThrowInternalError();
    KyrSubdBoundingVertex* ends[2] = {cutting->GetStart(), cutting->GetEnd()};
    for (KyrSubdBoundingVertex* end : ends) {
      if (!end) KyrSubdBlockThrowInternalError();
      int sign = 0;
      end->EvaluateTwinData(model, sign);
    }
    cutting->DestroyReports();
    if (KyrSubdIntersectionEdge* partner = cutting->GetInter()) partner->DestroyReports();
    if (!multiConfusedDone && cutting->GetMultiConfused() == KyrSubdBooleanTrue) {
      multiConfusedDone = true;
      KyrSubdArrayConfusedEdgeP multi;
      model->RetrieveMultiConfusedEdge(&multi);
      for (int k = 0; k < multi.GetCount(); ++k) {
        if (!multi[k]) KyrSubdBlockThrowInternalError();
        DestroyAndCollect(multi[k]);
      }
    }
    cutting->Destroy(&leftovers);
    KyrSubdOccurence* collected = cutting;
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(collected);
  }

  for (int i = 0; i < leftovers.GetCount(); ++i) {
    KyrSubdOccurence* leftover = leftovers[i];
    if (!leftover) KyrSubdBlockThrowInternalError();
    KyrSubdIntersectionVertex* vertex = leftover->CastToIntersectionVertex();
    if (vertex && vertex->IsFree() != KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError();
    DestroyAndCollect(leftover);
  }
}
