#pragma once

#include <cstdint>

#include "KyrSubdUpperDimContainer.h"

/// The engine edge: an upper-dimension container whose lower-dimension contents are its
/// vertices; the base of bounding edges, edge curves, confused and intersection edges. It
/// allocates through the occurrence pool.
class KyrSubdEdge : public KyrSubdUpperDimContainer {
 public:
  /// An edge with no contents.
  KyrSubdEdge();
  ~KyrSubdEdge() override;

  /// 0xFF01.
  uint32_t GetSubdType() const override;
  /// "KyrSubdEdge".
  const char* IsA() const override;
  /// The edge itself.
  KyrSubdEdge* CastToEdge() override;
};
