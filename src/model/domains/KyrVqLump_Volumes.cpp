// The lump's volumes: the inline slot and the heap block, additions, removals, reads, clearing and
// the border iterator.

#include "KyrIOrxObject.h"
#include "KyrOrxArrayPtrs.h"
#include "KyrOrxContainer.h"
#include "KyrOrxnull.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqLump.h"
#include "KyrVqLumpBrdrIter.h"
#include "KyrVqSelfCheck.h"
#include "KyrVqThrowModelError.h"
#include "KyrVqVolume.h"

// One volume lives in the inline slot; more live in a block of exactly as many entries, so that
// the block always matches the count after an addition.
void KyrVqLump::Reserve(int needed) {
  if (needed <= capacity_) return;
  if (needed == 1) {
    volumes_ = &inline_;
    return;
  }
  auto** block = reinterpret_cast<KyrVqVolume**>(KyrOrxArrayPtrsNew(static_cast<unsigned>(needed)));
  if (!block) KYR_VQ_THROW_MODEL_ERROR(0x20008);
  for (int i = 0; i < count_; ++i) block[i] = volumes_[i];
  if (capacity_ != 0)
    KyrOrxArrayPtrsDel(reinterpret_cast<void**>(volumes_), static_cast<unsigned>(capacity_));
  inline_ = nullptr;
  volumes_ = block;
  capacity_ = needed;
}

void KyrVqLump::ReleaseBlock() {
  if (capacity_ == 0) return;
  KyrVqVolume* left = count_ == 1 ? volumes_[0] : nullptr;
  KyrOrxArrayPtrsDel(reinterpret_cast<void**>(volumes_), static_cast<unsigned>(capacity_));
  capacity_ = 0;
  inline_ = left;
  volumes_ = &inline_;
}

void KyrVqLump::AddCellImpl(KyrVqCell* cell, short) {
  if (!cell) {
    KyrOrxnull();
    return;
  }
  if (cell->GetDimension() != 3) KYR_VQ_THROW_MODEL_ERROR(KyrTopObjInternalError::kWrongDimension);
  Reserve(count_ + 1);
  if (!volumes_) KYR_VQ_THROW_MODEL_ERROR(0x20008);
  volumes_[count_] = cell->GetHighDimension() == 0 ? cell->CastToVolume() : nullptr;
  ++count_;
  cell->AddedInto(this, KyrVqLinkType::Plain());
}

void KyrVqLump::RemoveCellImpl(KyrVqCell* cell, unsigned char removeFromFactory) {
  if (!cell) {
    KyrOrxnull();
    return;
  }
  if (cell->GetDimension() != 3) {
    KyrVqSelfCheck::Error("KyrVqLump::RemoveTopCellImpl", "Wrong cell type", "ABORT");
    return;
  }
  int position = -1;
  for (int i = 0; i < count_ && position < 0; ++i)
    if (volumes_[i] == cell) position = i;
  if (position < 0) return;
  for (int i = position + 1; i < count_; ++i) volumes_[i - 1] = volumes_[i];
  --count_;
  if (count_ <= 1) ReleaseBlock();

  // A volume that only this lump holds leaves its factory with it; the extra reference keeps it
  // alive until the factory has removed it.
  KyrIOrxObject* itf = cell->GetInterface();
  KyrOrxContainer* container = cell->GetContainer();
  if (removeFromFactory == 1 && cell->GetUseCount() == 1 && itf && container &&
      cell->GetFactory()) {
    itf->AddRef();
    if (cell->HasStateBits(KyrOrxObject::kReleaseGuard))
      cell->ClearStateBits(KyrOrxObject::kReleaseGuard);
    cell->RemovedFrom(this, KyrVqLinkType::Plain(), KyrIOrxContainer::kKeepDependancies);
    container->Remove(cell);
    itf->Release();
    return;
  }
  cell->RemovedFrom(this, KyrVqLinkType::Plain(), KyrIOrxContainer::kKeepDependancies);
}

KyrVqCell* KyrVqLump::GetCellImpl(int index, short* orientation) {
  if (orientation) *orientation = 1;
  if (index < 1 || index > count_)
    KYR_VQ_THROW_MODEL_ERROR(KyrTopObjInternalError::kPositionOutOfRange);
  return volumes_[index - 1];
}

void KyrVqLump::Clear() {
  while (count_ > 0) {
    --count_;
    KyrVqVolume* volume = volumes_[count_];
    if (!volume) {
      KyrOrxnull();
      continue;
    }
    volume->RemovedFrom(this, KyrVqLinkType::Plain(), KyrIOrxContainer::kKeepDependancies);
  }
  ReleaseBlock();
  inline_ = nullptr;
  KyrVqDomain::Clear();
}

KyrVqDomainBrdrIter* KyrVqLump::CreateBrdrIter() { return new KyrVqLumpBrdrIter(this); }
