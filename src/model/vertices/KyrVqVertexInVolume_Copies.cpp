// Duplication, copy and move of a vertex in volume.

#include "KyrCloneManager.h"
#include "KyrIOrxObject.h"
#include "KyrOrxnull.h"
#include "KyrSubdInternalError.h"
#include "KyrTransfoManager.h"
#include "KyrVqBody.h"
#include "KyrVqCopiesShared.h"
#include "KyrVqSmartBodyDuplicator.h"
#include "KyrVqVertex.h"
#include "KyrVqVertexInVolume.h"
#include "KyrVqduplicateManager.h"

KyrVqTopology* KyrVqVertexInVolume::duplicate(KyrVqBody* target, KyrVqSmartBodyDuplicator* smart,
                                              KyrVqduplicateManager* manager) {
  if (!target || !manager) {
    KyrOrxnull();
    return nullptr;
  }
  // An unfrozen domain is updated in place and returned itself; a frozen one keeps its vertex
  // while a new domain is made in target.
  KyrVqVertexInVolume* result = this;
  if (IsFrozen()) {
    result = target->CreateVertexInVolumeInContainer();
    if (!result) KyrSubdBlockThrowInternalError(0x2000d);
  }
  KyrVqVertex* vertex = vertex_;
  if (vertex_) {
    KyrVqTopology* duplicated = vertex_->duplicate(target, smart, manager);
    vertex = duplicated ? duplicated->CastToVertex() : nullptr;
    if (!vertex) {
      KyrOrxnull();
      return nullptr;
    }
  }
  if (result == this) {
    if (vertex != vertex_) {
      // The old vertex must go first, as AddCellImpl raises an error while vertex_ is set.
      RemoveCellImpl(vertex_, 0);
      AddCellImpl(vertex, 1);
    }
    return this;
  }
  if (vertex) result->AddCellImpl(vertex, 1);
  // The touched mark is copied before the next statement clears it here; without a smart
  // duplicator it is always carried over.
  if (!smart || smart->TransferTouch()) result->SetTouched(IsTouched());
  SetTouched(false);
  if (smart) smart->LogDuplication(this, result);
  manager->AddAssociation(this, result);
  return result;
}

KyrIOrxObject* KyrVqVertexInVolume::Clone(KyrCloneManager& manager) {
  KyrVqVertexInVolume* copy =
      KyrVqCloneDomainCreate(*this, manager, &KyrVqTopology::CastToVertexInVolume);
  if (!copy) return nullptr;
  // The copy is handed out only once the vertex step has succeeded; a failure there gives null,
  // just as a failed creation does.
  if (!KyrVqCloneHeldVertex(*this, *copy, manager)) return nullptr;
  return copy->GetInterface();
}

void KyrVqVertexInVolume::Move3D(KyrTransfoManager& manager) {
  KyrVqMoveHeldVertex(*this, manager);
}
