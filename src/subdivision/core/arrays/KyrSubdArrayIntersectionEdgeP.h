#pragma once

#include "KyrSubdArrayTemplate.h"

class KyrSubdArrayOccurenceP;
class KyrSubdIntersectionEdge;

/// Engine typed array of intersection edges (`KyrSubdIntersectionEdge*`): 10 inline slots, growth
/// limit 100. Copy and assignment raise the array error (0x20009). It does not own what it points
/// to.
class KyrSubdArrayIntersectionEdgeP
    : public KyrSubdInlineArray<KyrSubdIntersectionEdge*, 10, 100, KyrSubdArrayIntersectionEdgeP> {
  KYR_SUBD_ARRAY_CLASS_MEMBERS(KyrSubdArrayIntersectionEdgeP);

  // Defined with the garbage collector of occurrences.
  /// Drops the null elements and those held by the global garbage collector (mark 1), moving
  /// the last element into each hole; deletes nothing.
  void CleanGarbage();
  /// Destroys every live element in order (its Destroy with `replacements`, which may be null),
  /// hands it to AddInGlobalGarbageCollectorOrDelete, and sets the count to 0. A Destroy that
  /// raises passes its error on and leaves the count as it was.
  void DestroyAll(KyrSubdArrayOccurenceP* replacements);
};
