/*
 * Indexes a list of bodies once, at construction, then answers questions about their cells from
 * the tables alone. Init fills one upward-link table per body, one for all the bodies together,
 * and a map from each cell to the bodies that hold it. A free-edge query goes from the edge to its
 * owners through that map, then to each owner's own table. Nothing here rebuilds the tables after
 * a body changes.
 */
#include "KyrTopUpwardLinksManager.h"

#include "CellHashTableAssocList.h"
#include "HashTableAssocList.h"
#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"

KyrTopUpwardLinksManager::KyrTopUpwardLinksManager(const KyrListPtrKyrBody& bodies) {
  // Keeping a repeated body once gives one table per key, which GetBodyAssocList and the
  // destructor count on when they read entry 1 only.
  for (int i = 1; i <= bodies.Size(); ++i)
    if (bodies[i] && !bodies_.Locate(bodies[i])) bodies_.Append(bodies[i]);
  Init();
}

KyrTopUpwardLinksManager::~KyrTopUpwardLinksManager() {
  delete all_;
  delete cellToBodies_;
  if (bodyToList_) {
    for (int i = 0; i < bodyToList_->Size(); ++i) {
      // The map holds the per-body tables as untyped pointers, so each is cast back and deleted
      // before the map that leads to it.
      KyrListPtrOrxVoid* list = bodyToList_->LocateAssoc(bodyToList_->Get(i));
      if (list && list->Size() > 0) delete static_cast<CellHashTableAssocList*>((*list)[1]);
    }
    delete bodyToList_;
  }
}

void KyrTopUpwardLinksManager::Init() {
  bodyToList_ = new HashTableAssocList(bodies_.Size());
  KyrListPtrKyrTopology tops;
  for (int i = 1; i <= bodies_.Size(); ++i) {
    KyrBody* body = bodies_[i];
    CellHashTableAssocList* own =
        CellHashTableAssocList::CreateFromTopology(body, true, true, true, true, false);
    bodyToList_->AddAssoc(body, own);
    tops.Append(body);
  }
  all_ = CellHashTableAssocList::CreateFromTopology(tops, true, true, true, true, false);
  cellToBodies_ = new HashTableAssocList(all_->Size());
  for (int i = 1; i <= bodies_.Size(); ++i) {
    KyrBody* body = bodies_[i];
    // A cell shared by two bodies is added once for each, so its list names both.
    for (short dimension = 0; dimension <= 3; ++dimension) {
      KyrListPtrKyrCell cells;
      body->GetAllCells(cells, dimension);
      for (int j = 1; j <= cells.Size(); ++j) cellToBodies_->AddAssoc(cells[j], body);
    }
  }
}

const CellHashTableAssocList* KyrTopUpwardLinksManager::GetBodyAssocList(KyrBody* body) const {
  if (!body || !bodyToList_) return nullptr;
  KyrListPtrOrxVoid* list = bodyToList_->LocateAssoc(body);
  return list && list->Size() > 0 ? static_cast<CellHashTableAssocList*>((*list)[1]) : nullptr;
}

bool KyrTopUpwardLinksManager::IsCellInSideBody(KyrCell* cell, KyrBody* body) const {
  if (!cell || !body || !cellToBodies_) return false;
  KyrListPtrOrxVoid* owners = cellToBodies_->LocateAssoc(cell);
  return owners && owners->Locate(body) != 0;
}

// The association lists hold each upper cell once: a seam edge, which its only face uses twice
// (once each way), would otherwise count as free.
bool KyrTopUpwardLinksManager::IsUsedTwiceByItsFace(KyrCell* edge,
                                                    const CellHashTableAssocList& own) {
  KyrListPtrKyrCell uppers;
  own.GetAllAssocCells(edge, uppers);
  if (uppers.Size() != 1 || !uppers[1]) return false;
  KyrVqEdge* vq = KyrOrxTopologyImpl::GetImplementVqEdge(edge);
  KyrVqTopology* upper = KyrOrxTopologyImpl::GetImplementVqTopology(uppers[1]);
  if (!vq || !upper || !upper->CastToFace()) return false;
  return vq->IsBoundaryOfTopObject(uppers[1], nullptr, 0, nullptr, nullptr, 0) >= 2;
}

bool KyrTopUpwardLinksManager::IsFreeEdge(KyrCell* edge, KyrListPtrKyrBody* freeIn) const {
  if (!cellToBodies_ || !bodyToList_) {
    KyrOrxnull();
    return false;
  }
  if (!edge) return false;
  KyrListPtrOrxVoid* owners = cellToBodies_->LocateAssoc(edge);
  if (!owners) return false;
  bool free = false;
  for (int i = 1; i <= owners->Size(); ++i) {
    auto* body = static_cast<KyrBody*>((*owners)[i]);
    const CellHashTableAssocList* own = GetBodyAssocList(body);
    if (!own) {
      KyrOrxnull();
      continue;
    }
    // An edge between two faces of this body has 2 entries and is skipped. An edge with one face
    // in each of two bodies has 1 in either body's own table, so it is free in both.
    if (own->GetNbAssoc(edge) != 1 || IsUsedTwiceByItsFace(edge, *own)) continue;
    free = true;
    if (freeIn) freeIn->Append(body);
  }
  return free;
}
