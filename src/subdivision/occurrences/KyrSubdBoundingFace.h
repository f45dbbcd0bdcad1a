#pragma once

#include <cstdint>

#include "KyrSubdFace.h"

class KyrVqShell;

/// The engine face of an input face: it knows the two model shells the face lies on, the left
/// one (orientation +1) and the right one (orientation -1), either of which may be null. It
/// has no pool of its own (it is always part of a face surface) and gives memory back to the
/// occurrence pool.
class KyrSubdBoundingFace : public KyrSubdFace {
 public:
  /// A bounding face on no shell.
  KyrSubdBoundingFace();
  ~KyrSubdBoundingFace() override;

  /// 0x30001.
  uint32_t GetSubdType() const override;
  /// "KyrSubdBoundingFace".
  const char* IsA() const override;
  /// Writes the left and the right shell (each may be null) into `first` and `second`.
  void RetrieveShells(KyrVqShell*& first, KyrVqShell*& second) override;

 protected:
  /// The shell in which the face has orientation +1 (not owned), null when none.
  KyrVqShell* _LeftShell = nullptr;
  /// The shell in which the face has orientation -1 (not owned), null when none.
  KyrVqShell* _RightShell = nullptr;
};
