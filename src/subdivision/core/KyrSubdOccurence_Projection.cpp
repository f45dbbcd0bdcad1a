// The projection records that intersection vertices and intersection edges keep of the
// confused edges projected onto them.

#include "KyrNotYetBuilt.h"
#include "KyrSubdArrayProjectionDataP.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdOccurence.h"
#include "KyrSubdProjectionData.h"

namespace {
KyrSubdConfusedEdge* LiveConfusedEdge(KyrSubdOccurence* edge) {
  if (!KyrSubdOccurence::IsLive(edge)) KyrSubdBlockThrowInternalError();
  KyrSubdConfusedEdge* confused = edge->CastToConfusedEdge();
  if (!confused) KyrSubdBlockThrowInternalError();
  return confused;
}
}  // namespace

KyrSubdArrayProjectionDataP* KyrSubdOccurence::GetProjectionSources() {
  if (IsIV() == KyrSubdBooleanTrue && CastToIntersectionVertex())
    return CastToIntersectionVertex()->GetProjectionData();
  if (IsIE() == KyrSubdBooleanTrue && CastToIntersectionEdge())
    return CastToIntersectionEdge()->GetProjectionSources();
  KyrSubdBlockThrowInternalError();
}

void KyrSubdOccurence::SetProjectionSources(KyrSubdArrayProjectionDataP* records) {
  if (IsIV() == KyrSubdBooleanTrue && CastToIntersectionVertex())
    return CastToIntersectionVertex()->SetProjectionData(records);
  if (IsIE() == KyrSubdBooleanTrue && CastToIntersectionEdge())
    return CastToIntersectionEdge()->SetProjectionSources(records);
  KyrSubdBlockThrowInternalError();
}

void KyrSubdOccurence::LinkProjectionData(KyrSubdProjectionData* record) {
  if (!record) KyrSubdBlockThrowInternalError();
  KyrSubdConfusedEdge* confused = LiveConfusedEdge(record->GetConfusedEdge());
  KyrSubdArrayProjectionDataP* sources = GetProjectionSources();
  if (!sources) {
    sources = new KyrSubdArrayProjectionDataP(2);
    if (!sources) KyrSubdBlockThrowInternalError();
    SetProjectionSources(sources);
  }
  sources->Add(record);
  confused->SetProjectionResult(this);
}

void KyrSubdOccurence::UnlinkProjectionData(KyrSubdConfusedEdge* edge) {
  LiveConfusedEdge(edge);
  KyrSubdArrayProjectionDataP* sources = GetProjectionSources();
  if (!sources) KyrSubdBlockThrowInternalError();
  bool found = false;
  for (int i = 0; i < sources->GetCount(); ++i) {
    KyrSubdProjectionData* record = (*sources)[i];
    if (!record || record->GetConfusedEdge() != edge) continue;
    edge->SetProjectionResult(nullptr);
    sources->RemoveByIndex(i);
    delete record;
    found = true;
    break;
  }
  // An empty array goes (the setter deletes the array it replaces, now without records).
  if (sources->GetCount() == 0) SetProjectionSources(nullptr);
  if (!found) KyrSubdBlockThrowInternalError();
}

// The merge compares the limits and containers of the confused edges, merges model cells,
// composes the curve mappings and sets the edges' orientations: the confused edge does not
// offer its orientation and mapping to this code yet, and the cell merge is the model's own
// step.
void KyrSubdOccurence::_MergeProjectionData(KyrSubdOccurence* other, KyrSubdBoolean,
                                            KyrSubdBoolean* moved) {
  if (!IsLive(other) || !moved) KyrSubdBlockThrowInternalError();
  *moved = KyrSubdBooleanFalse;
  GetProjectionSources();
  KyrSubdArrayProjectionDataP* incoming = other->GetProjectionSources();
  if (!incoming || incoming->GetCount() == 0) return;
  KYR_NOT_YET_BUILT("KyrSubdOccurence::_MergeProjectionData");
}
