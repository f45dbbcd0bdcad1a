#pragma once

#include <cstddef>
#include <cstdint>

#include "KyrSubdPoolTable.h"
#include "KyrSubdVertex.h"

class KyrSubdArrayBoolean;
class KyrSubdArrayOccurenceP;
class KyrSubdIntersectionVertex;

/// A confusion limit vertex ("CLV"): the vertex that stands for an intersection vertex at one of
/// its confusion-limit corners, where a zone of confusion along an edge stops. Its model vertex
/// is always null (its class is that of its limit). The session keeps one empty limit vertex as
/// the marker of "no confusion-limit vertex" (KyrSubdSession::GetUnsetCLV).
///
/// Allocated from the engine pool "KyrSubdConfusionLimitVertex" (TOPO family, 150 a block).
class KyrSubdConfusionLimitVertex : public KyrSubdVertex {
 public:
  KYR_SUBD_DECLARE_POOL();

  /// Side codes: 0 left-left, 1 left-right, 2 right-left, 3 right-right, 4 unset, 5 none.
  static constexpr int32_t kSideUnset = 4;

  /// An empty limit vertex: no model vertex, no limit, no projection data, side 4 (unset).
  KyrSubdConfusionLimitVertex();
  /// Clears the limit; nothing is released.
  ~KyrSubdConfusionLimitVertex() override;

  /// 0x1000001.
  uint32_t GetSubdType() const override;
  /// "KyrSubdConfusionLimitVertex".
  const char* IsA() const override;
  /// 667.
  int GetOrxSubdType() const override;
  /// TRUE.
  KyrSubdBoolean IsHiddenOccurence() override;
  /// TRUE: a confusion limit vertex is a bounding vertex too.
  KyrSubdBoolean IsBV() const override;
  /// TRUE.
  KyrSubdBoolean IsCLV() const override;
  /// The vertex itself.
  KyrSubdConfusionLimitVertex* CastToCLV() override;
  /// The boundary occurrences of the vertex.
  void GetBoundaries(KyrSubdArrayOccurenceP& result, int dimension, KyrSubdBoolean recursive,
                     KyrSubdArrayBoolean* flags = nullptr) override;

  /// The intersection vertex that this vertex stands for (not owned); null at construction.
  KyrSubdIntersectionVertex* _Limit = nullptr;
  /// The side code; 4 (unset) at construction.
  int32_t _GeometricType = kSideUnset;
};
