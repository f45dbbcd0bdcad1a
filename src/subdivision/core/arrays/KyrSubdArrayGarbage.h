#pragma once

// The members of the engine's typed arrays that deal with occurrences dropped into the global
// garbage collector, written once for every array class that has them (private to this folder).

#include "KyrSubdOccurence.h"

class KyrSubdArrayOccurenceP;

namespace KyrSubdArrayGarbage {

/// Drops the null elements and the elements whose collector mark is 1: the last element moves
/// into each hole, which is examined again. Linear in the count; the order of the remaining
/// elements is not kept and nothing is deleted.
template <class Array>
void CleanGarbage(Array& array) {
  int count = array.GetCount();
  if (count < 1) return;
  auto* data = array.Data();
  int i = 0;
  while (i < count) {
    KyrSubdOccurence* element = data[i];
    if (!element || element->GetCollectorMark() == KyrSubdOccurence::kCollectedMark) {
      data[i] = data[count - 1];
      --count;
      array.RemoveAllFrom(count);
    } else {
      ++i;
    }
  }
}

/// Destroys every live element (its Destroy with `replacements`), hands a copy of its pointer
/// to AddInGlobalGarbageCollectorOrDelete, then sets the count to 0; the slots keep their
/// pointers. Null and collected elements are skipped. When a Destroy raises, the error passes
/// and the array keeps its count.
template <class Array>
void DestroyAll(Array& array, KyrSubdArrayOccurenceP* replacements) {
  const int count = array.GetCount();
  if (count == 0) return;
  for (int i = 0; i < count; ++i) {
    KyrSubdOccurence* element = array[i];
    if (!KyrSubdOccurence::IsLive(element)) continue;
    element->Destroy(replacements);
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(element);
  }
  array.RemoveAllFrom(0);
}

}  // namespace KyrSubdArrayGarbage
