#pragma once

#include "KyrSubdArrayTemplate.h"

class KyrSubdFace;

/// Engine typed array of engine faces (`KyrSubdFace*`): 10 inline slots, growth limit 100.
/// Copy and assignment raise the array error (0x20009). It does not own what it points to.
class KyrSubdArrayFaceP : public KyrSubdInlineArray<KyrSubdFace*, 10, 100, KyrSubdArrayFaceP> {
  KYR_SUBD_ARRAY_CLASS_MEMBERS(KyrSubdArrayFaceP);

  // Defined with the garbage collector of occurrences.
  /// Drops the null elements and those held by the global garbage collector (mark 1), moving
  /// the last element into each hole; deletes nothing.
  void CleanGarbage();
};
