#pragma once

#include "KyrError.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdOccurence.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqCell.h"

// Private helpers of the cells' ClearSubd (KyrVqVertex_ClearSubd.cpp, KyrVqEdge_ClearSubd.cpp).

/// Takes every content of the same dimension of `occurrence` off its class list when it stands
/// there. Answers how many of them stood in `cell`'s list `list` (of `Occurrence` pointers)
/// before `index`, so that the caller's walk stays on the elements it has not seen.
template <class Occurrence, class List>
int KyrVqUnlistIsoDimContents(KyrVqCell* cell, const List& list, KyrSubdOccurence* occurrence,
                              int index) {
  int before = 0;
  KyrSubdArrayOccurenceP* contents = occurrence->GetIsoDimContents();
  const int count = contents ? contents->GetCount() : 0;
  for (int j = 0; j < count; ++j) {
    KyrSubdOccurence* content = (*contents)[j];
    if (!content) KyrSubdBlockThrowInternalError(0x2000d);
    if (!content->IsContainedInClassOccurences()) continue;
    KyrVqCell* owner = content->GetClass();
    if (!owner) continue;
    if (owner == cell) {
      auto* same = dynamic_cast<Occurrence*>(content);
      const int k = same ? list.Find(same) : -1;
      if (k >= 0 && k < index) ++before;
    }
    owner->RemoveUpwardLink(content);
  }
  return before;
}

/// Whether an error caught while one occurrence is let go is the "operation not provided"
/// error: a gap of the code, thrown on, not a failure of that occurrence to be flushed.
inline bool KyrVqIsNotProvided(const KyrError& error) {
  auto* topError = dynamic_cast<const KyrTopObjInternalError*>(&error);
  return topError && topError->GetCode() == KyrTopObjInternalError::kNotProvided;
}
