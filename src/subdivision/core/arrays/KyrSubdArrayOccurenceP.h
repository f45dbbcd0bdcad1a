#pragma once

#include "KyrSubdArrayTemplate.h"

class KyrSubdOccurence;

/// Engine typed array of occurrences (`KyrSubdOccurence*`): 10 inline slots, growth limit 1000.
/// Its sized constructor keeps the size as the capacity from which the first growth starts;
/// copy and assignment raise the engine internal error 0x20002. It does not own what it points to.
class KyrSubdArrayOccurenceP
    : public KyrSubdInlineArray<KyrSubdOccurence*, 10, 1000, KyrSubdArrayOccurenceP,
                                KyrSubdArrayFlavour::kOccurrence> {
  KYR_SUBD_ARRAY_CLASS_MEMBERS(KyrSubdArrayOccurenceP);
  /// The address of the first element (heap buffer if any, else the inline block).
  operator KyrSubdOccurence**() { return Data(); }
  /// The same, read only.
  operator KyrSubdOccurence* const*() const { return Data(); }

  // Defined with the garbage collector of occurrences.
  /// Drops the null elements and those held by the global garbage collector (mark 1), moving
  /// the last element into each hole; deletes nothing.
  void CleanGarbage();
  /// Destroys every live element (its Destroy with `replacements`, which may be null), hands it
  /// to AddInGlobalGarbageCollectorOrDelete, and sets the count to 0.
  void DestroyAll(KyrSubdArrayOccurenceP* replacements);
};
