#pragma once

#include "KyrSubdArrayTemplate.h"

class KyrSubdArrayOccurenceP;
class KyrSubdIntersectionVertex;

/// Engine typed array of intersection vertices (`KyrSubdIntersectionVertex*`): 10 inline slots,
/// growth limit 100. Its sized constructor keeps the size as the capacity from which the first
/// growth starts; copy and assignment raise the engine internal error 0x20002. It does not own what
/// it points to.
class KyrSubdArrayIntersectionVertexP
    : public KyrSubdInlineArray<KyrSubdIntersectionVertex*, 10, 100,
                                KyrSubdArrayIntersectionVertexP, KyrSubdArrayFlavour::kOccurrence> {
  KYR_SUBD_ARRAY_CLASS_MEMBERS(KyrSubdArrayIntersectionVertexP);

  // Defined with the garbage collector of occurrences.
  /// Drops the null elements and those held by the global garbage collector (mark 1), moving
  /// the last element into each hole; deletes nothing.
  void CleanGarbage();
  /// Destroys every live element in order (its Destroy with `replacements`, which may be null),
  /// hands it to AddInGlobalGarbageCollectorOrDelete, and sets the count to 0. A Destroy that
  /// raises passes its error on and leaves the count as it was.
  void DestroyAll(KyrSubdArrayOccurenceP* replacements);
};
