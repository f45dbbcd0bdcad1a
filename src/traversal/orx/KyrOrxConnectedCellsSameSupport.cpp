/*
 * Groups the edges and faces of a body into connected patches that share a support geometry, then
 * maps each patched cell to its patch. Compute gathers one set per support, splits each set by
 * connexity, and last fills the cell map that GetSetOfCell reads, so it must run before a lookup
 * can find a patch. Ownership of the sets moves along that path: the support table holds them
 * first, then the patch vector, and finally the cell map through their use counts.
 */
#include "KyrOrxConnectedCellsSameSupport.h"

#include <memory>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrError.h"
#include "KyrGeometry.h"
#include "KyrListPtrOf.h"
#include "KyrOrxSetOfCells.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrRawCollKyrLONG32.h"
#include "KyrVqCell.h"

KYR_DEFINE_POOL(KyrHashTableObjectWithSetOfCells, kyrorxPoolTEMP, 10)
KYR_DEFINE_POOL(KyrOrxConnectedCellsSameSupport, kyrorxPoolTEMP, 3)

KyrHashTableObjectWithSetOfCells::KyrHashTableObjectWithSetOfCells(int expectedSize)
    : KyrOrxHashTableWithAssoc(expectedSize) {}

KyrHashTableObjectWithSetOfCells::~KyrHashTableObjectWithSetOfCells() {
  for (int i = 0; i < Size(); ++i) {
    auto* set = static_cast<KyrOrxSetOfCells*>(GetAssoc(i));
    // A patch stored under three cells with a count of 3 is lowered at each of its entries and
    // deleted at the third, so no earlier entry leaves a dangling pointer for a later one.
    if (set && --set->useCount <= 0) delete set;
  }
  RemoveAll();
}

int KyrHashTableObjectWithSetOfCells::InsertSet(void* key, KyrOrxSetOfCells* set) {
  if (!set || LocateAssoc(key)) return 0;
  if (!Insert(key, set)) return 0;
  ++set->useCount;
  return 1;
}

KyrOrxSetOfCells* KyrHashTableObjectWithSetOfCells::LocateSet(void* key) const {
  return static_cast<KyrOrxSetOfCells*>(LocateAssoc(key));
}

KyrOrxConnectedCellsSameSupport::KyrOrxConnectedCellsSameSupport(KyrBody* body) : body_(body) {
  if (body_) body_->AddRef();
}

KyrOrxConnectedCellsSameSupport* KyrOrxConnectedCellsSameSupport::Create(KyrBody* body) {
  if (!body) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  auto* made = new KyrOrxConnectedCellsSameSupport(body);
  if (!made) KYR_THROW(KyrOrxNoMoreMemory());
  return made;
}

KyrOrxConnectedCellsSameSupport::~KyrOrxConnectedCellsSameSupport() {
  if (body_) body_->Release();
  // Once the cell map exists it owns the patches, since each has cells that key it; deleting them
  // through the vector as well would free them twice.
  if (cellMap_) {
    delete cellMap_;  // deletes every set it holds
  } else {
    for (KyrOrxSetOfCells* set : patches_) delete set;
  }
}

int KyrOrxConnectedCellsSameSupport::Compute() {
  if (!body_) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  KyrListPtrKyrCell cells;
  body_->GetAllCells(cells, -1);

  // By support: the edges and faces of each support geometry, in the order met.
  auto bySupport = std::make_unique<KyrHashTableObjectWithSetOfCells>(32);
  std::vector<KyrOrxSetOfCells*> supportSets;
  for (KyrCell* cell : cells) {
    KyrVqCell* vq = cell ? KyrOrxTopologyImpl::GetImplementVqCell(cell) : nullptr;
    if (!vq) {
      KyrOrxnull(__FILE__, __LINE__);
      return 0;
    }
    const short dimension = vq->GetDimension();
    // Tested before the geometry is read, so a cell of another dimension without geometry does not
    // stop the search.
    if (dimension != 1 && dimension != 2) continue;
    KyrGeometry* support = vq->GetGeometry();
    if (!support) {
      KyrOrxnull(__FILE__, __LINE__);
      return 0;
    }
    if (KyrOrxSetOfCells* set = bySupport->LocateSet(support)) {
      set->Add(cell);
    } else {
      auto* made = new KyrOrxSetOfCells(cell);
      bySupport->InsertSet(support, made);
      supportSets.push_back(made);
    }
  }
  // The sets of more than one cell become patches; they leave the support table so that it
  // does not delete them.
  for (KyrOrxSetOfCells* set : supportSets) {
    if (set->Size() > 1) {
      // With a count starting at 0, the table brings it to 1 and this to 2; the table's destructor
      // then leaves 1 and the set survives, while a single-cell set falls to 0 and is deleted.
      ++set->useCount;
      patches_.push_back(set);
    }
  }
  bySupport.reset();
  // The count left over from the step above would keep a patch from reaching 0 when the cell map
  // is destroyed.
  for (KyrOrxSetOfCells* set : patches_) set->useCount = 0;

  // By connexity: a support set made of several connected groups is replaced by its groups of
  // two cells or more.
  std::vector<KyrOrxSetOfCells*> aside;
  for (size_t i = 0; i < patches_.size();) {
    KyrOrxSetOfCells* set = patches_[i];
    KyrListPtrKyrCell members;
    set->ToList(members);
    KyrRawCollKyrLONG32 sizes;
    KyrListPtrKyrCell grouped = body_->GroupCells(&members, sizes);
    if (grouped.Size() != members.Size())
      KYR_THROW(KyrInternalError("KyrOrxConnectedCellsSameSupport"));
    if (sizes.Size() < 2) {
      ++i;
      continue;
    }
    // Positions start at 1 and advance past skipped groups too: sizes 3, 1, 2 start at 1, 4 and 5,
    // so the cells at 1 to 3 and 5 to 6 form patches and the cell at 4 is dropped.
    int position = 1;
    for (int g = 1; g <= sizes.Size(); ++g) {
      const int size = sizes[g];
      if (size >= 2) {
        auto* group = new KyrOrxSetOfCells;
        for (int k = 0; k < size; ++k) {
          KyrCell* cell = grouped[position + k];
          if (!cell) {
            KyrOrxnull(__FILE__, __LINE__);
            delete group;
            // Handing over the groups already made lets the destructor delete them.
            patches_.insert(patches_.end(), aside.begin(), aside.end());
            return 0;
          }
          group->Add(cell);
        }
        aside.push_back(group);
      }
      position += size;
    }
    // The index stays put after the erase because the next set moves into this place.
    delete set;
    patches_.erase(patches_.begin() + static_cast<long>(i));
  }
  patches_.insert(patches_.end(), aside.begin(), aside.end());

  // The map from each cell of a patch to its patch.
  if (!patches_.empty()) {
    cellMap_ = new KyrHashTableObjectWithSetOfCells(32);
    if (!cellMap_) KYR_THROW(KyrOrxNoMoreMemory());
    for (KyrOrxSetOfCells* set : patches_)
      for (int k = 1; k <= set->Size(); ++k) cellMap_->InsertSet(set->Get(k), set);
  }
  return 0;
}

void KyrOrxConnectedCellsSameSupport::GetSetOfCell(KyrCell* cell, KyrOrxSetOfCells& set) const {
  if (!cell) KyrOrxnull(__FILE__, __LINE__);
  if (KyrOrxSetOfCells* stored = cellMap_ && cell ? cellMap_->LocateSet(cell) : nullptr) {
    set = *stored;
    return;
  }
  set = KyrOrxSetOfCells(cell);
}
