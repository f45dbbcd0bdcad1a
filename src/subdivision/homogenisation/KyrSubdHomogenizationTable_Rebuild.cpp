// The table rebuilt from the live confused edges of its reference edge, the joins of duplicate
// confusions of one zone, and the model vertices of the table's limits.

#include "KyrNotYetBuilt.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayVqVertexP.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdEdge.h"
#include "KyrSubdHomogenizationTable.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrVqVertex.h"

namespace {

KyrVqVertex* LimitModelVertex(KyrSubdIntersectionVertex* limit) {
  if (!KyrSubdOccurence::IsLive(limit)) KyrSubdBlockThrowInternalError();
  KyrVqVertex* model = limit->GetVqVertex();
  if (!model) KyrSubdBlockThrowInternalError();
  return model;
}

}  // namespace

void KyrSubdHomogenizationTable::Rebuild() {
  // The confusions the table stands for, and the intervals whose confusion is already gone.
  KyrSubdArrayOccurenceP listed;
  KyrSubdArrayIntervalP apart;
  for (int i = 0; i < Intervals.GetCount(); ++i) {
    KyrSubdHomogenizationInterval* interval = At(i);
    KyrSubdConfusedEdge* confusion = interval->Confusion;
    if (!confusion) continue;
    listed.Add(confusion);
    if (confusion->IsContainedInGlobalGarbageCollector() == KyrSubdBooleanTrue)
      apart.Add(interval);
  }
  if (apart.GetCount() == 0) return;
  for (int i = 0; i < apart.GetCount(); ++i) RemoveInterval(apart[i]);

  // The confused edges that lie on the reference edge and that no interval stands for yet. A
  // content the garbage collector holds stands for nothing any more: it gets no interval.
  if (!KyrSubdOccurence::IsLive(ReferenceEdge)) KyrSubdBlockThrowInternalError();
  KyrSubdArrayOccurenceP* contents = ReferenceEdge->GetIsoDimContents();
  if (!contents) return;
  for (int i = 0; i < contents->GetCount(); ++i) {
    KyrSubdOccurence* content = (*contents)[i];
    if (!content) KyrSubdBlockThrowInternalError();
    if (content->IsCE() != KyrSubdBooleanTrue || !KyrSubdOccurence::IsLive(content)) continue;
    if (listed.Find(content) >= 0) continue;
    listed.Add(content);
    Fill(KyrSubdHomogenizationInterval::CreateForEdge(content->CastToConfusedEdge()));
  }
}

void KyrSubdHomogenizationTable::ReduceDuplicateConfusions(KyrSubdArrayOccurenceP*,
                                                           KyrSubdArrayIntersectionVertexP*) {
  KYR_NOT_YET_BUILT("KyrSubdHomogenizationTable::ReduceDuplicateConfusions");
}

void KyrSubdHomogenizationTable::JoinConfusions() {
  KYR_NOT_YET_BUILT("KyrSubdHomogenizationTable::JoinConfusions");
}

void KyrSubdHomogenizationTable::JoinLayDownConfusions() {
  KYR_NOT_YET_BUILT("KyrSubdHomogenizationTable::JoinLayDownConfusions");
}

void KyrSubdHomogenizationTable::CollectLimitVertices(KyrSubdArrayVqVertexP* vertices) {
  if (!vertices) KyrSubdBlockThrowInternalError();
  for (int i = 0; i < Intervals.GetCount(); ++i) {
    KyrSubdHomogenizationInterval* interval = At(i);
    KyrVqVertex* inf = LimitModelVertex(interval->InfLimit);
    KyrVqVertex* sup = LimitModelVertex(interval->SupLimit);
    if (inf == sup) continue;
    if (vertices->Find(inf) < 0) vertices->Add(inf);
    if (vertices->Find(sup) < 0) vertices->Add(sup);
  }
}
