#pragma once

#include "KyrSubdArrayTemplate.h"

class KyrSubdArrayBoundingFaceP;
class KyrSubdBoundingFace;
class KyrVqShell;

/// Engine typed array of arrays of bounding faces (`KyrSubdArrayBoundingFaceP*`): 8 inline slots,
/// growth limit 100. Copy and assignment raise the array error (0x20009). It does not own what it
/// points to.
class KyrSubdArrayArrayBoundingFaceP : public KyrSubdInlineArray<KyrSubdArrayBoundingFaceP*, 8, 100,
                                                                 KyrSubdArrayArrayBoundingFaceP> {
  KYR_SUBD_ARRAY_CLASS_MEMBERS(KyrSubdArrayArrayBoundingFaceP);
  /// The address of the first element (heap buffer if any, else the inline block).
  operator KyrSubdArrayBoundingFaceP**() { return Data(); }
  /// The same, read only.
  operator KyrSubdArrayBoundingFaceP* const*() const { return Data(); }

  /// Whether one of the inner arrays holds `face`, searched in order, each over its count,
  /// stopping at the first match. A null inner array raises the engine internal error 0x2000d.
  bool ContainsBoundingFace(const KyrSubdBoundingFace* face) const;

  // Defined with the contents of occurrences.
  /// Whether a bounding face held by one of the inner arrays lies on `shell`, as the face's
  /// RetrieveShells tells. A null inner array or a null face raises the engine internal error
  /// 0x2000d.
  bool ContainsFaceLyingOnShell(KyrVqShell* shell) const;
};
