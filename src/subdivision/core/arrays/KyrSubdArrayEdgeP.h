#pragma once

#include "KyrSubdArrayTemplate.h"

class KyrSubdArrayOccurenceP;
class KyrSubdEdge;

/// Engine typed array of engine edges (`KyrSubdEdge*`): 10 inline slots, growth limit 100.
/// Copy and assignment raise the array error (0x20009). It does not own what it points to.
class KyrSubdArrayEdgeP : public KyrSubdInlineArray<KyrSubdEdge*, 10, 100, KyrSubdArrayEdgeP> {
  KYR_SUBD_ARRAY_CLASS_MEMBERS(KyrSubdArrayEdgeP);

  // Defined with the garbage collector of occurrences.
  /// Destroys every live element (its Destroy with `replacements`, which may be null), hands it
  /// to AddInGlobalGarbageCollectorOrDelete, and sets the count to 0.
  void DestroyAll(KyrSubdArrayOccurenceP* replacements);
};
