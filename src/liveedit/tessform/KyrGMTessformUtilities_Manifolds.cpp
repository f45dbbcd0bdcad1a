// Moving between cells, cell manifolds, declarative manifolds and groups of a live body, and
// filtering them by kind.

#include <unordered_set>

#include "KyrBody.h"
#include "KyrBoneChamfer.h"
#include "KyrBoneFillet.h"
#include "KyrCell.h"
#include "KyrCellHashTable.h"
#include "KyrContextualManifold.h"
#include "KyrDraftManifold.h"
#include "KyrEdge.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrGMTessformTableLists.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGMTessformUtilities_Shared.h"
#include "KyrJointFillet.h"
#include "KyrOrxHashTable.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrVqCell.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "live/KyrCellManifold.h"
#include "live/KyrCellManifoldGroupLayer.h"
#include "live/KyrDeclarativeManifold.h"
#include "live/KyrLiveBody.h"
#include "live/KyrManifold.h"
#include "live/KyrManifoldGroups.h"
#include "live/KyrSphereManifold.h"

namespace {
using KyrGMTessformUtilitiesShared::Invalid;
using KyrGMTessformUtilitiesShared::DimensionOf;
}  // namespace

KyrCellManifold* KyrGMTessformUtilities::GetCellManifold(KyrFace* face, KyrLiveBody* liveBody) {
  return face && liveBody ? liveBody->GetCellManifoldFromCell(face) : nullptr;
}

void KyrGMTessformUtilities::GetCellManifoldFaces(KyrFace* face, KyrLiveBody* liveBody,
                                                  KyrListPtrKyrFace& faces) {
  KyrCellManifold* manifold = GetCellManifold(face, liveBody);
  if (!manifold) return;
  faces.RemoveAll();
  KyrListPtrKyrCell cells;
  manifold->GetCells(cells);
  for (KyrCell* cell : cells)
    if (auto* own = DimensionOf(cell) == 2 ? dynamic_cast<KyrFace*>(cell) : nullptr) faces.Append(own);
}

void KyrGMTessformUtilities::GetCellManifolds(const KyrListPtrKyrCell& cells, KyrLiveBody* liveBody,
                                              KyrListPtrKyrCellManifold& manifolds) {
  for (KyrCell* cell : cells)
    if (KyrCellManifold* manifold = cell && liveBody ? liveBody->GetCellManifoldFromCell(cell) : nullptr)
      manifolds.Append(manifold);
  manifolds.RemoveDuplicates();
}

void KyrGMTessformUtilities::GetCellManifolds(const KyrListPtrKyrEdge& edges, KyrLiveBody* liveBody,
                                              KyrListPtrKyrCellManifold& manifolds) {
  for (KyrEdge* edge : edges)
    manifolds.Append(edge && liveBody ? liveBody->GetCellManifoldFromCell(edge) : nullptr);
}

void KyrGMTessformUtilities::GetCellManifolds(const KyrListPtrKyrDeclarativeManifold& declaratives,
                                              KyrListPtrKyrCellManifold& manifolds) {
  for (KyrDeclarativeManifold* declarative : declaratives)
    if (declarative) declarative->GetCellManifolds(manifolds);
}

void KyrGMTessformUtilities::GetCellManifolds(const KyrListPtrKyrManifold& list,
                                              KyrListPtrKyrCellManifold& manifolds) {
  for (KyrManifold* manifold : list)
    if (KyrDeclarativeManifold* declarative = manifold ? manifold->GetAsDeclarativeManifold() : nullptr)
      declarative->GetCellManifolds(manifolds);
  for (KyrManifold* manifold : list)
    if (KyrCellManifoldGroup* group = manifold ? manifold->GetAsCellManifoldGroup() : nullptr)
      group->CollectAllCellManifolds(manifolds);
}

KyrDeclarativeManifold* KyrGMTessformUtilities::GetDeclManifold(KyrFace* face, KyrLiveBody* liveBody) {
  KyrCellManifold* manifold = GetCellManifold(face, liveBody);
  return manifold ? manifold->GetDeclarativeManifold() : nullptr;
}

KyrDeclarativeManifold* KyrGMTessformUtilities::GetDeclarativeManifoldFromCellAndListOfBodies(
    KyrCell* cell, const KyrListPtrKyrBody& bodies) {
  for (KyrBody* body : bodies) {
    KyrLiveBody* liveBody = body ? KyrLiveBody::GetLiveBody(body) : nullptr;
    if (!liveBody) continue;
    if (KyrDeclarativeManifold* found = liveBody->GetDeclarativeManifoldFromCell(cell)) return found;
  }
  return nullptr;
}

void KyrGMTessformUtilities::GetManifolds(const KyrListPtrKyrCellManifold& manifolds,
                                          KyrListPtrKyrManifold& out) {
  for (KyrCellManifold* manifold : manifolds) {
    if (!manifold) Invalid(__LINE__);
    KyrDeclarativeManifold* owner = manifold->GetDeclarativeManifold();
    out.Append(owner ? static_cast<KyrManifold*>(owner) : nullptr);
  }
}

void KyrGMTessformUtilities::GetAllCells(const KyrListPtrKyrCell& cells, KyrListPtrKyrCell& out,
                                         int dimension) {
  out.RemoveAll();
  const bool any = dimension < 0 || dimension == 65535;
  for (int i = cells.Size(); i >= 1; --i) {
    KyrCell* cell = cells[i];
    KyrVqCell* vq = cell ? KyrOrxTopologyImpl::GetImplementVqCell(cell) : nullptr;
    if (!vq) continue;
    if (!any && vq->GetDimension() == dimension) {
      out.Append(cell);
      continue;
    }
    KyrListPtrKyrCell own;
    vq->GetAllCells(own, static_cast<short>(any ? -1 : dimension));
    out.Append(own);
  }
  out.RemoveDuplicates();
}

void KyrGMTessformUtilities::GetAllCellManifolds(const KyrListPtrListPOfKyrCellManifold& lists,
                                                 KyrListPtrKyrCellManifold& out) {
  out.RemoveAll();
  for (KyrListPtrKyrCellManifold* list : lists)
    if (list) out.Append(*list);
  out.RemoveNulls();
  out.RemoveDuplicates();
}

void KyrGMTessformUtilities::GetFilletsManifold(const KyrListPtrKyrContextualManifold& contextuals,
                                                KyrListPtrKyrBoneFillet& fillets) {
  fillets.RemoveAll();
  for (KyrContextualManifold* contextual : contextuals)
    if (KyrBoneFillet* fillet = contextual ? contextual->GetAsBoneFillet() : nullptr)
      fillets.Append(fillet);
}

void KyrGMTessformUtilities::GetJointFillets(const KyrListPtrKyrDeclarativeManifold& manifolds,
                                             KyrListPtrKyrJointFillet& joints) {
  for (KyrDeclarativeManifold* manifold : manifolds)
    if (KyrJointFillet* joint = manifold ? manifold->GetAsJointFillet() : nullptr) joints.Append(joint);
}

void KyrGMTessformUtilities::GetContManifolds(const KyrListPtrKyrCellManifold& manifolds,
                                              KyrListPtrKyrContextualManifold& contextuals) {
  for (KyrCellManifold* manifold : manifolds) {
    KyrDeclarativeManifold* owner = manifold ? manifold->GetDeclarativeManifold() : nullptr;
    if (KyrContextualManifold* contextual = owner ? owner->GetAsContextualManifold() : nullptr)
      contextuals.Append(contextual);
  }
  contextuals.RemoveDuplicates();
}

void KyrGMTessformUtilities::GetContManifolds(const KyrListPtrKyrDeclarativeManifold& manifolds,
                                              KyrListPtrKyrContextualManifold& contextuals) {
  for (KyrDeclarativeManifold* manifold : manifolds)
    if (KyrContextualManifold* contextual = manifold ? manifold->GetAsContextualManifold() : nullptr)
      contextuals.Append(contextual);
  contextuals.RemoveDuplicates();
}

void KyrGMTessformUtilities::GetEdgeManifolds(const KyrListPtrKyrCellManifold& manifolds,
                                              KyrListPtrKyrCellManifold& out) {
  for (KyrCellManifold* manifold : manifolds) {
    if (!manifold) Invalid(__LINE__);
    if (manifold->GetDimension() == 1) out.Append(manifold);
  }
}

void KyrGMTessformUtilities::GetFaceManifolds(const KyrListPtrKyrCellManifold& manifolds,
                                              KyrListPtrKyrCellManifold& out) {
  for (KyrCellManifold* manifold : manifolds) {
    if (!manifold) Invalid(__LINE__);
    if (manifold->GetDimension() == 2) out.Append(manifold);
  }
}

void KyrGMTessformUtilities::SortManifolds(const KyrListPtrKyrManifold& manifolds,
                                           KyrListPtrKyrDeclarativeManifold& declaratives,
                                           KyrListPtrKyrCellManifoldGroup& groups) {
  declaratives.RemoveAll();
  groups.RemoveAll();
  for (KyrManifold* manifold : manifolds) {
    if (!manifold) continue;
    if (KyrDeclarativeManifold* declarative = manifold->GetAsDeclarativeManifold())
      declaratives.Append(declarative);
    else if (KyrCellManifoldGroup* group = manifold->GetAsCellManifoldGroup())
      groups.Append(group);
  }
}

void KyrGMTessformUtilities::GetBodies(const KyrListPtrKyrIOrxObject& objects, KyrListPtrKyrBody& bodies) {
  bodies.RemoveAll();
  for (KyrIOrxObject* object : objects)
    if (auto* body = dynamic_cast<KyrBody*>(object)) bodies.Append(body);
}

KyrSphereManifold* KyrGMTessformUtilities::GetUniqueSphereManifold(
    const KyrListPtrKyrCellManifold& manifolds) {
  KyrSphereManifold* found = nullptr;
  for (KyrCellManifold* manifold : manifolds) {
    if (!manifold) Invalid(__LINE__);
    KyrDeclarativeManifold* owner = manifold->GetDeclarativeManifold();
    KyrSphereManifold* sphere = owner ? owner->GetAsSphereManifold() : nullptr;
    if (!sphere) continue;
    if (found && sphere != found) return nullptr;
    found = sphere;
  }
  return found;
}

bool KyrGMTessformUtilities::HasPattern(KyrBody* body) {
  KyrLiveBody* liveBody = body ? KyrLiveBody::GetLiveBody(body) : nullptr;
  if (!liveBody) return false;
  KyrListPtrKyrCellManifoldGroup groups;
  liveBody->GetCellManifoldGroups(KyrCellManifoldGroupLayerCatalog::GetCellManifoldPatternLayer(),
                                  groups);
  return groups.Size() > 0;
}

void KyrGMTessformUtilities::GetNeutralFaceListFromDraftManifold(const KyrDraftManifold* draft,
                                                                 KyrListPtrKyrFace& faces) {
  if (!draft) return;
  KyrListPtrKyrCellManifold neutrals;
  if (!const_cast<KyrDraftManifold*>(draft)->GetNeutralContexts(neutrals) || neutrals.Size() == 0)
    return;
  faces.RemoveAll();
  GetFaces(neutrals, faces);
}

KyrOrxHashTable* KyrGMTessformUtilities::CreateCMHT(const KyrListPtrKyrCellManifold& manifolds) {
  return KyrNewTableOf(manifolds);
}

KyrOrxHashTable* KyrGMTessformUtilities::CreateDMHT(const KyrListPtrKyrDeclarativeManifold& manifolds) {
  return KyrNewTableOf(manifolds);
}

KyrListPtrKyrCellManifold* KyrGMTessformUtilities::CreateCMList(const KyrOrxHashTable* table) {
  if (!table) Invalid(__LINE__);
  return KyrNewListOf<KyrCellManifold>(*table);
}

KyrListPtrKyrDeclarativeManifold* KyrGMTessformUtilities::CreateDMList(const KyrOrxHashTable* table) {
  if (!table) Invalid(__LINE__);
  return KyrNewListOf<KyrDeclarativeManifold>(*table);
}

bool KyrGMTessformUtilities::LocateDM(KyrDeclarativeManifold* manifold,
                                      const KyrListPtrOf<KyrListPtrKyrDeclarativeManifold>& lists,
                                      int& listIndex, int& position) {
  if (!manifold || lists.Size() == 0) return false;
  for (int i = 1; i <= lists.Size(); ++i) {
    if (!lists[i]) continue;
    if (const int at = lists[i]->Locate(manifold)) {
      listIndex = i;
      position = at;
      return true;
    }
  }
  return false;
}

void KyrGMTessformUtilities::GetCellManifolds(const KyrCellHashTable& cells, KyrLiveBody* liveBody,
                                              KyrListPtrKyrCellManifold& manifolds) {
  if (!liveBody) return;
  for (int i = 0; i < cells.Size(); ++i)
    if (KyrCellManifold* manifold = cells.Get(i) ? liveBody->GetCellManifoldFromCell(cells.Get(i))
                                                 : nullptr)
      manifolds.Append(manifold);
  manifolds.RemoveDuplicates();
}

void KyrGMTessformUtilities::GetCellManifolds(const KyrListPtrKyrJointFillet& joints,
                                              KyrListPtrKyrCellManifold& manifolds) {
  for (KyrJointFillet* joint : joints)
    if (joint) joint->GetCellManifolds(manifolds);
  manifolds.RemoveDuplicates();
}

void KyrGMTessformUtilities::GetDeclManifolds(const KyrCellHashTable& cells, KyrLiveBody* liveBody,
                                              KyrListPtrKyrDeclarativeManifold& declaratives) {
  if (!liveBody) return;
  for (int i = 0; i < cells.Size(); ++i) {
    KyrCellManifold* manifold =
        cells.Get(i) ? liveBody->GetCellManifoldFromCell(cells.Get(i)) : nullptr;
    if (manifold) declaratives.Append(manifold->GetDeclarativeManifold());
  }
  declaratives.RemoveDuplicates();
}

void KyrGMTessformUtilities::GetDeclManifolds(const KyrListPtrKyrCell& cells, KyrLiveBody* liveBody,
                                              KyrListPtrKyrDeclarativeManifold& declaratives) {
  KyrListPtrKyrCellManifold manifolds;
  GetCellManifolds(cells, liveBody, manifolds);
  for (KyrCellManifold* manifold : manifolds)
    declaratives.Append(manifold->GetDeclarativeManifold());
  declaratives.RemoveDuplicates();
}

void KyrGMTessformUtilities::GetDeclManifolds(const KyrListPtrKyrFace& faces, KyrLiveBody* liveBody,
                                              KyrListPtrKyrDeclarativeManifold& declaratives,
                                              bool removeDuplicates) {
  if (!liveBody) return;
  for (KyrFace* face : faces)
    if (KyrCellManifold* manifold = face ? liveBody->GetCellManifoldFromCell(face) : nullptr)
      declaratives.Append(manifold->GetDeclarativeManifold());
  if (removeDuplicates) declaratives.RemoveDuplicates();
}

void KyrGMTessformUtilities::GetDeclManifolds(const KyrListPtrKyrManifold& manifolds,
                                              KyrListPtrKyrDeclarativeManifold& declaratives) {
  declaratives.RemoveAll();
  for (KyrManifold* manifold : manifolds)
    if (KyrDeclarativeManifold* declarative =
            manifold ? manifold->GetAsDeclarativeManifold() : nullptr)
      declaratives.Append(declarative);
}

void KyrGMTessformUtilities::GetFilletsManifold(const KyrListPtrKyrManifold& manifolds,
                                                KyrListPtrKyrContextualManifold& fillets) {
  fillets.RemoveAll();
  for (KyrManifold* manifold : manifolds) {
    KyrDeclarativeManifold* declarative = manifold ? manifold->GetAsDeclarativeManifold() : nullptr;
    if (!declarative) continue;
    if (KyrBoneFillet* bone = declarative->GetAsBoneFillet())
      fillets.Append(bone);
    else if (KyrJointFillet* joint = declarative->GetAsJointFillet())
      fillets.Append(joint);
  }
}

void KyrGMTessformUtilities::GetJointFillets(const KyrListPtrKyrContextualManifold& contextuals,
                                             KyrListPtrKyrJointFillet& joints) {
  joints.RemoveAll();
  for (KyrContextualManifold* contextual : contextuals)
    if (KyrJointFillet* joint = contextual ? contextual->GetAsJointFillet() : nullptr)
      joints.Append(joint);
}
