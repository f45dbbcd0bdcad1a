// The orientation of a table's confusions on a free border, and the join of duplicate
// confusions that projections or lay-downs made along one edge.

#include "KyrSubdArrayProjectionDataP.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdEdge.h"
#include "KyrSubdHomogenizationTable.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdOperation.h"
#include "KyrSubdParameters.h"
#include "KyrSubdProjectionData.h"
#include "KyrSubdSession.h"

namespace {

KyrVqVertex* ModelVertexOf(KyrSubdIntersectionVertex* limit) {
  if (!KyrSubdOccurence::IsLive(limit)) KyrSubdBlockThrowInternalError();
  KyrVqVertex* model = limit->GetVqVertex();
  if (!model) KyrSubdBlockThrowInternalError();
  return model;
}

int SessionOperationKind() {
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  return parameters ? static_cast<int>(parameters->_OperationType) : KyrSubdOperationUnset;
}

// The record among `result`'s projection sources whose confused edge is `edge`, or null.
KyrSubdProjectionData* RecordOf(KyrSubdOccurence* result, KyrSubdConfusedEdge* edge) {
  KyrSubdArrayProjectionDataP* records = result->GetProjectionSources();
  if (!records) return nullptr;
  for (int i = 0; i < records->GetCount(); ++i) {
    KyrSubdProjectionData* record = (*records)[i];
    if (record && record->GetConfusedEdge() == edge) return record;
  }
  return nullptr;
}

// `keeper` takes the intersection edge flattened on `gone` (the back link follows); one that
// `keeper` held before loses its back link.
void TakeFlattenedEdge(KyrSubdConfusedEdge* keeper, KyrSubdConfusedEdge* gone) {
  KyrSubdIntersectionEdge* taken = gone->GetFlattenedIE();
  KyrSubdIntersectionEdge* held = keeper->GetFlattenedIE();
  if (taken && taken->GetFlattenedCE() != gone) KyrSubdBlockThrowInternalError(0x2000c);
  if (held && held != taken && held->GetFlattenedCE() == keeper) held->SetFlattenedCE(nullptr);
  gone->SetFlattenedIE(nullptr);
  keeper->SetFlattenedIE(taken);
  if (taken) taken->SetFlattenedCE(keeper);
}

}  // namespace

void KyrSubdHomogenizationTable::OrientIntervals() {
  if (!KyrSubdOccurence::IsLive(ReferenceEdge)) KyrSubdBlockThrowInternalError();
  const KyrSubdBoolean reference = ReferenceEdge->GetOriVsClass();
  if (reference != KyrSubdBooleanTrue && reference != KyrSubdBooleanFalse) return;
  KyrVqCell* cell = ReferenceEdge->GetClass();
  const KyrSubdBoolean along = static_cast<KyrSubdBoolean>(Direction == -1 ? -reference : reference);
  for (int i = 0; i < Intervals.GetCount(); ++i) {
    KyrSubdHomogenizationInterval* interval = At(i);
    KyrSubdConfusedEdge* confusion = interval->Confusion;
    if (!confusion) continue;
    if (!KyrSubdOccurence::IsLive(confusion)) KyrSubdBlockThrowInternalError();
    // The interval runs from its inferior limit to its superior one along the table's
    // direction on the reference edge; a confusion of the edge's own class that has no
    // orientation yet takes that one. A set orientation, or another class, is left as it is.
    if (!cell || confusion->GetClass() != cell) continue;
    const KyrSubdBoolean own = confusion->GetOriVsClass();
    if (own == KyrSubdBooleanTrue || own == KyrSubdBooleanFalse) continue;
    confusion->SetOriVsClass(along);
  }
}

void KyrSubdHomogenizationTable::JoinLayDownConfusions() {
  const int kind = SessionOperationKind();
  for (int i = 0; i < Intervals.GetCount(); ++i) {
    for (int j = i + 1; j < Intervals.GetCount(); ++j) {
      KyrSubdHomogenizationInterval* first = At(i);
      KyrSubdHomogenizationInterval* second = At(j);
      KyrSubdConfusedEdge* ci = first->Confusion;
      KyrSubdConfusedEdge* cj = second->Confusion;
      if (!KyrSubdOccurence::IsLive(ci) || !KyrSubdOccurence::IsLive(cj)) continue;
      if (ModelVertexOf(first->InfLimit) != ModelVertexOf(second->InfLimit) ||
          ModelVertexOf(first->SupLimit) != ModelVertexOf(second->SupLimit))
        continue;
      KyrSubdIntersectionEdge* pi = ci->GetProjectionResultEdge();
      KyrSubdIntersectionEdge* pj = cj->GetProjectionResultEdge();
      if (!pj) continue;
      if (!KyrSubdOccurence::IsLive(pj)) KyrSubdBlockThrowInternalError();
      if (pi && pi->GetVqEdge() != pj->GetVqEdge()) {
        // Two projections onto different model edges join only when the confusions agree.
        const KyrSubdBoolean compatible = ci->IsCompatibleWith(cj);
        if (compatible == KyrSubdBooleanFalse && kind == KyrSubdOperationPosage)
          KyrSubdBlockThrowInternalError();
        if (compatible != KyrSubdBooleanTrue) continue;
      }
      // The record that makes Cj a projection onto Pj; Ci takes Cj's place there.
      KyrSubdProjectionData* record = RecordOf(pj, cj);
      if (!record) KyrSubdBlockThrowInternalError();
      if (!pi) {
        // Ci was the projection onto a vertex: that vertex drops its records of Ci.
        if (KyrSubdIntersectionVertex* source = ci->GetProjectionResultVertex()) {
          if (!KyrSubdOccurence::IsLive(source)) KyrSubdBlockThrowInternalError();
          while (RecordOf(source, ci)) source->UnlinkProjectionData(ci);
        }
      } else if (pi != pj) {
        // Ci now projects onto Pj: Pi's record of it would outlive it.
        if (!KyrSubdOccurence::IsLive(pi)) KyrSubdBlockThrowInternalError();
        if (RecordOf(pi, ci)) pi->UnlinkProjectionData(ci);
      }
      TakeFlattenedEdge(ci, cj);
      if (pi != pj) pj->LinkProjectionData(new KyrSubdProjectionData(record->GetSource(), ci));
      pj->PropagateMultiConfused(KyrSubdBooleanTrue);
      RemoveInterval(second);
      cj->Destroy(nullptr);
      KyrSubdOccurence* dead = cj;
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dead);
      --j;
    }
  }
}
