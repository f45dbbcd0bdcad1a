/*
 * Walks a lump's volumes by position: the iterator keeps a number, not a pointer into the lump's
 * storage, and reads the lump's count again at each step.
 */
#include "KyrVqLumpBrdrIter.h"

#include "KyrCell.h"
#include "KyrOrxnull.h"
#include "KyrVqCell.h"
#include "KyrVqLump.h"

KYR_DEFINE_POOL(KyrVqLumpBrdrIter, kyrorxPoolTEMP, 3)

KyrVqLumpBrdrIter::KyrVqLumpBrdrIter(KyrVqLump* lump) : lump_(lump) {
  if (!lump_) KyrOrxnull();
}

KyrVqLumpBrdrIter::~KyrVqLumpBrdrIter() {
  lump_ = nullptr;
  index_ = 0;
}

KyrVqDomainBrdrIter* KyrVqLumpBrdrIter::Clone() const { return new KyrVqLumpBrdrIter(*this); }

void KyrVqLumpBrdrIter::Reset() { index_ = 0; }

KyrCell* KyrVqLumpBrdrIter::Next(short* orientation) {
  if (!lump_) {
    KyrOrxnull();
    return nullptr;
  }
  if (orientation) *orientation = 2;
  // With 2 volumes, index_ 0 and 1 lead to volumes 1 and 2; at 2 the end is answered and index_
  // stays put.
  if (index_ + 1 > lump_->GetNbVolumes()) return nullptr;
  ++index_;
  KyrVqCell* volume = lump_->GetCellImpl(index_);
  if (orientation) *orientation = 1;
  return volume ? static_cast<KyrCell*>(volume->GetInterface()) : nullptr;
}
