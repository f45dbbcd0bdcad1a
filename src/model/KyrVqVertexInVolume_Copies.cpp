// Duplication, copy and move of a vertex in volume.

#include "KyrCloneManager.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrSubdInternalError.h"
#include "KyrTransfoManager.h"
#include "KyrVqBody.h"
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
      RemoveCellImpl(vertex_, 0);
      AddCellImpl(vertex, 1);
    }
    return this;
  }
  if (vertex) result->AddCellImpl(vertex, 1);
  if (!smart || smart->TransferTouch()) result->SetTouched(IsTouched());
  SetTouched(false);
  if (smart) smart->LogDuplication(this, result);
  manager->AddAssociation(this, result);
  return result;
}

KyrIOrxObject* KyrVqVertexInVolume::Clone(KyrCloneManager& manager) {
  KyrGeoFactory* factory = manager.GetTargetFactory();
  KyrOrxObject* made = factory ? CreateOfSameType(factory) : nullptr;
  KyrVqTopology* topology = made ? made->CastToKyrVqTopology() : nullptr;
  KyrVqVertexInVolume* copy = topology ? topology->CastToVertexInVolume() : nullptr;
  if (!copy) {
    KyrOrxnull();
    return nullptr;
  }
  const short location = GetLocation();
  copy->Set(KyrVqBody::_CloneBody, location);
  copy->SetLocation(location);
  if (vertex_) {
    KyrIOrxObject* image = manager.ComputeImage(vertex_->GetInterface());
    KyrVqVertex* vertex = image ? KyrOrxTopologyImpl::GetImplementVqVertex(image) : nullptr;
    if (!vertex) {
      KyrOrxnull();
      return nullptr;
    }
    copy->AddCellImpl(vertex, 1);
  }
  return copy->GetInterface();
}

void KyrVqVertexInVolume::Move3D(KyrTransfoManager& manager) {
  if (!vertex_) return;
  KyrIOrxObject* image = manager.ComputeImage(vertex_->GetInterface());
  KyrVqVertex* vertex = image ? KyrOrxTopologyImpl::GetImplementVqVertex(image) : nullptr;
  if (vertex && vertex != vertex_) {
    RemoveCellImpl(vertex_, 0);
    AddCellImpl(vertex, 1);
  }
}
