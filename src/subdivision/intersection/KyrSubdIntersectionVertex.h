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
  /// The twin intersection vertex.
  KyrSubdVertex* GetTwin() override;
  /// Records the twin intersection vertex.
  void SetTwin(KyrSubdVertex* twin) override;
  /// The occurrence the vertex lies on: a bounding vertex, an edge or a face.
  KyrSubdOccurence* GetSupportOccurence() override;
  /// Moves the vertex onto `target`, relinking its iso-dimension content and its point on the
  /// edge curve; `startMode` and `endMode` are -1, -1 or 1, 1.
  KyrSubdStatus MoveOn(KyrSubdOccurence* target, int startMode, int endMode);
};

class KyrSubdBoundingVertex;

// Services of the intersection vertex that the twin data and the bounding vertices call; the
// intersection vertex's own completion provides them (until then they raise the not-yet-built
// error under their names).

/// The bounding vertex that the intersection vertex names on side `side` (1 or -1).
KyrSubdBoundingVertex* KyrSubdIntersectionVertexGetBoundingVertex(KyrSubdIntersectionVertex* iv,
                                                                  int side);
/// Makes `vertex` (may be null) the bounding vertex that the intersection vertex names on
/// side `side` (1 or -1).
void KyrSubdIntersectionVertexSetBoundingVertex(KyrSubdIntersectionVertex* iv, int side,
                                                KyrSubdBoundingVertex* vertex);
/// The position code before the vertex along its edge.
int KyrSubdVertexGetBeforePosition(KyrSubdIntersectionVertex* iv);
/// The position code after the vertex along its edge.
int KyrSubdVertexGetAfterPosition(KyrSubdIntersectionVertex* iv);
/// TRUE (1) when a corner of the vertex holds a confusion limit, else -1.
KyrSubdBoolean KyrSubdVertexHasConfusionLimit(KyrSubdIntersectionVertex* iv);
/// The intersection partner of the vertex (null when it has none).
KyrSubdIntersectionVertex* KyrSubdIntersectionVertexGetInter(KyrSubdIntersectionVertex* iv);
/// TRUE when the vertex has no corner confusion limit and neither of its two edge links.
KyrSubdBoolean KyrSubdIntersectionVertexIsFree(KyrSubdIntersectionVertex* iv);
/// The multi-confused state of the vertex (bits 3-5 of its first flag word).
KyrSubdBoolean KyrSubdIntersectionVertexGetMultiConfused(KyrSubdIntersectionVertex* iv);
