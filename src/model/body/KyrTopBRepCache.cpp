#include "KyrTopBRepCache.h"

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrOrxArrayPtrs.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"
#include "KyrVqTopology.h"

KyrTopBRepCache::KyrTopBRepCache(KyrBody* body, KyrCell* cell) : body_(body), cell_(cell) {
  if (!body || !cell) return;
  KyrVqCell* vq = KyrOrxTopologyImpl::GetControlledVqCell(cell);
  if (!vq) {
    KyrOrxnull();
  } else {
    ExtensionAdd(vq, this);
    vq->SetOwnsBRepCache(true);
  }
  if (!KyrOrxTopologyImpl::GetImplementVqBody(body)) KyrOrxnull();
}

KyrTopBRepCache::~KyrTopBRepCache() {
  KyrOrxArrayPtrsDel(neighbours_, count_ > 0 ? static_cast<unsigned>(count_) : 0u);
  neighbours_ = nullptr;
  count_ = -1;
  body_ = nullptr;
  cell_ = nullptr;
}

const KyrTopBRepCache* KyrTopBRepCache::_GetMeta() {
  static const KyrTopBRepCache meta(nullptr, nullptr);
  return &meta;
}

const KyrOrxExclusive* KyrTopBRepCache::GetMeta() const { return _GetMeta(); }

KyrBody* KyrTopBRepCache::GetBody() const {
  KyrOrxObject* link = GetExtensionLink();
  return link && body_ && link->GetInterface() ? body_ : nullptr;
}

KyrCell* KyrTopBRepCache::GetCell() const {
  KyrOrxObject* link = GetExtensionLink();
  if (!link || !body_ || !cell_) return nullptr;
  return dynamic_cast<KyrCell*>(link->GetInterface());
}

void KyrTopBRepCache::AppendNeighbours(KyrListPtrKyrCell& cells) const {
  for (int i = 0; i < count_; ++i) cells.Append(static_cast<KyrCell*>(neighbours_[i]));
}

void KyrTopBRepCache::StoreNeighbours(const KyrListPtrKyrCell& cells) {
  void** block = KyrOrxArrayPtrsNew(static_cast<unsigned>(cells.Size()));
  for (int i = 1; i <= cells.Size(); ++i) block[i - 1] = cells[i];
  KyrOrxArrayPtrsDel(neighbours_, count_ > 0 ? static_cast<unsigned>(count_) : 0u);
  neighbours_ = block;
  count_ = cells.Size();
}

bool KyrTopBRepCache::GetBRepCache(KyrBody* body, KyrCell* cell, KyrTopBRepCache*& cache,
                                   unsigned char create) {
  cache = nullptr;
  if (!body || !cell) return false;
  KyrVqCell* vqCell = KyrOrxTopologyImpl::GetControlledVqCell(cell);
  KyrVqBody* vqBody = KyrOrxTopologyImpl::GetImplementVqBody(body);
  if (!vqCell || vqCell->IsBeingRemoved() || !vqBody || vqBody->IsBeingRemoved()) return false;
  cache = static_cast<KyrTopBRepCache*>(ExtensionSearchByMeta(vqCell, _GetMeta()));
  if (cache && cache->body_ == body) return true;
  if (!vqBody->GetUpwardLinksBody()) vqBody->EnsureInverseCache(vqBody, "GetBRepCache", 1);
  if (vqCell->GetUpwardLinksBody() != vqBody) return false;
  if (cache) return true;
  if (!create) return false;
  // The cell's extension chain holds the cache; the maker's reference is given up.
  cache = new KyrTopBRepCache(body, cell);
  const bool attached = cache->IsValid();
  cache->Release();
  if (!attached) cache = nullptr;
  return cache != nullptr;
}

void KyrTopBRepCache::ReleaseCacheOf(KyrVqTopology* topology) {
  if (!topology || !topology->OwnsBRepCache()) return;
  while (KyrOrxExclusive* cache = ExtensionSearchByMeta(topology, _GetMeta()))
    if (!ExtensionRemove(topology, cache)) break;
  topology->SetOwnsBRepCache(false);
}
