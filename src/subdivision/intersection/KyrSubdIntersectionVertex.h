#pragma once

#include <cstdint>

#include "KyrSubdPoolTable.h"
#include "KyrSubdVertex.h"

/// The engine vertex made by an intersection: it lies on a bounding vertex (a content of the
/// same dimension) or on an edge (a content of the dimension below). Pooled under its own
/// name (TOPO family, 150 a block).
class KyrSubdIntersectionVertex : public KyrSubdVertex {
 public:
  KYR_SUBD_DECLARE_POOL();

  /// An intersection vertex on nothing.
  KyrSubdIntersectionVertex();
  ~KyrSubdIntersectionVertex() override;

  /// 0x10000001.
  uint32_t GetSubdType() const override;
  /// "KyrSubdIntersectionVertex".
  const char* IsA() const override;
  /// 666.
  int GetOrxSubdType() const override;
  /// TRUE.
  KyrSubdBoolean IsIV() const override;
  /// The vertex itself.
  KyrSubdIntersectionVertex* CastToIntersectionVertex() override;
};
