/*
 * Creates the two iterators of a volume, one over what bounds it and one that finds nothing.
 */
#include <memory>

#include "KyrCell.h"
#include "KyrOrxnull.h"
#include "KyrVqDomCellBrdrIter.h"
#include "KyrVqVolume.h"
#include "KyrVqVolumeBnddIter.h"

KyrBoundaryIterator* KyrVqVolume::CreateBoundaryIterator() {
  if (!GetContainer()) {
    KyrOrxnull();
    return nullptr;
  }
  // The unique_ptr frees the iterator if SetVqCell throws; release then hands it to the caller.
  auto iterator = std::make_unique<KyrVqDomCellBrdrIter>();
  iterator->SetVqCell(this);
  return iterator.release();
}

KyrBoundedCellsIterator* KyrVqVolume::CreateBoundedCellsIterator(KyrBody* body) {
  auto* iterator = new KyrVqVolumeBnddIter(static_cast<KyrCell*>(GetInterface()), body);
  if (!iterator) KyrOrxnull();
  return iterator;
}
