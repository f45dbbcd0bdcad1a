#pragma once

#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrTopData.h"
#include "KyrTopologicalOperator.h"

/// The cleaning operator of a skin or wire extension, made once into `slot` on a copy of the
/// extension's `topData` without its journal: the merges and removals it makes are the built
/// body's own cooking, journalled by the extension as a whole. Throws KyrOrxNoMoreMemory, from
/// the caller's `file` and `line`, when it cannot be made. Only the extensions of this folder
/// use it.
inline KyrTopologicalOperator* KyrOperatorExtCleaner(KyrTopologicalOperator*& slot,
                                                     const KyrTopData& topData,
                                                     KyrGeoFactory* factory, const char* file,
                                                     int line) {
  if (!slot) {
    KyrTopData data(topData);
    data.SetJournal(nullptr);
    slot = KyrCreateTopologicalOperator(factory, &data, nullptr, nullptr);
    if (!slot) ::KyrThrow(KyrOrxNoMoreMemory(), file, line);
  }
  return slot;
}
