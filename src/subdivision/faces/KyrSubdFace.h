#pragma once

#include <cstdint>

#include "KyrSubdUpperDimContainer.h"

/// The engine face: an upper-dimension container (its edges and vertices are its contents);
/// the base of bounding faces, face surfaces and confused faces. It allocates through the
/// occurrence pool.
class KyrSubdFace : public KyrSubdUpperDimContainer {
 public:
  /// A face with no contents.
  KyrSubdFace();
  ~KyrSubdFace() override;

  /// 0xF0001.
  uint32_t GetSubdType() const override;
  /// "KyrSubdFace".
  const char* IsA() const override;
  /// TRUE: every engine face answers it.
  KyrSubdBoolean IsFace() const override;
};
