#pragma once

#include "KyrCloneManager.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrOrxObject.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrTransfoManager.h"
#include "KyrVqBody.h"
#include "KyrVqTopology.h"
#include "KyrVqVertex.h"

// Private helpers of the copies and moves of the domains (KyrVqLump_Copies.cpp,
// KyrVqVertexInFace_Copies.cpp, KyrVqVertexInVolume_Copies.cpp).

/// The first step of the Clone of a domain: a new object of the class of `source` in the
/// manager's target factory, seen through `cast` (the cast of a topology to that class), set in
/// the body being cloned at the location of `source`. Null after a null report without target
/// factory or when no such object can be made.
template <class Domain>
Domain* KyrVqCloneDomainCreate(const Domain& source, KyrCloneManager& manager,
                               Domain* (KyrVqTopology::*cast)() const) {
  KyrGeoFactory* factory = manager.GetTargetFactory();
  KyrOrxObject* made = factory ? source.CreateOfSameType(factory) : nullptr;
  KyrVqTopology* topology = made ? made->CastToKyrVqTopology() : nullptr;
  Domain* copy = topology ? (topology->*cast)() : nullptr;
  if (!copy) {
    KyrOrxnull();
    return nullptr;
  }
  const short location = source.GetLocation();
  copy->Set(KyrVqBody::_CloneBody, location);
  copy->SetLocation(location);
  return copy;
}

/// The image of the non-null `vertex` under the manager (computed on its public interface); null
/// when there is none or it is not a vertex of the model.
inline KyrVqVertex* KyrVqImageOfVertex(KyrCloneManager& manager, KyrVqVertex* vertex) {
  KyrIOrxObject* image = manager.ComputeImage(vertex->GetInterface());
  return image ? KyrOrxTopologyImpl::GetImplementVqVertex(image) : nullptr;
}

/// The vertex step of the Clone of a point domain (a vertex in face or in volume): `copy` holds
/// the manager's image of the vertex of `source`. Nothing when `source` holds no vertex; false
/// after a null report when the vertex has no image.
template <class PointDomain>
bool KyrVqCloneHeldVertex(const PointDomain& source, PointDomain& copy, KyrCloneManager& manager) {
  KyrVqVertex* held = source.GetVertex();
  if (!held) return true;
  KyrVqVertex* vertex = KyrVqImageOfVertex(manager, held);
  if (!vertex) {
    KyrOrxnull();
    return false;
  }
  copy.AddCellImpl(vertex, 1);
  return true;
}

/// The vertex step of the Move3D of a point domain: its vertex is replaced by its image under
/// the manager when there is one that differs. Nothing when the domain holds no vertex.
template <class PointDomain>
void KyrVqMoveHeldVertex(PointDomain& domain, KyrTransfoManager& manager) {
  KyrVqVertex* held = domain.GetVertex();
  if (!held) return;
  KyrVqVertex* vertex = KyrVqImageOfVertex(manager, held);
  if (vertex && vertex != held) {
    domain.RemoveCellImpl(held, 0);
    domain.AddCellImpl(vertex, 1);
  }
}
