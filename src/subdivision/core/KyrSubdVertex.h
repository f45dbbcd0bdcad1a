#pragma once

#include <cstdint>

#include "KyrSubdOccurence.h"

/// The engine vertex: the base of bounding, confusion-limit and intersection vertices and of
/// vertices in faces. It allocates through the occurrence pool.
class KyrSubdVertex : public KyrSubdOccurence {
 public:
  /// A vertex with no contents.
  KyrSubdVertex();
  ~KyrSubdVertex() override;

  /// 0xFF000001.
  uint32_t GetSubdType() const override;
  /// "KyrSubdVertex".
  const char* IsA() const override;
};
