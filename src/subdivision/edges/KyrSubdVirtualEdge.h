#pragma once

#include <cstddef>
#include <cstdint>

#include "KyrSubdBoundingEdge.h"
#include "KyrSubdPoolTable.h"

class KyrSubdBoundingVertex;
class KyrSubdGapCurve;
class KyrSurface;

/// The gap edge of a hermetised edge domain: a bounding edge without geometry of its own that
/// joins, in the parameter space of the face's surface, the end limit of one edge of the chain to
/// the start limit of the next where the two lie apart. Its start and end are bounding vertices
/// made on the points on edge curve of those limits; the start vertex is adjacent to the
/// previous edge's end limit and the end vertex to the next edge's start limit. It has no
/// support and no class, and runs with the domain (orientation 1).
///
/// State: the gap data of its confusions (a KyrSubdGapCurve: the gap's curve and its two end
/// points; owned, null until the first confusion grown along the gap makes it, deleted with the
/// edge).
///
/// Allocation: the pool "KyrSubdVirtualEdge" (TEMP family, 50 a block). Errors: a set support
/// and a 3D box raise the engine internal error 0x2000d; the edge-curve and p-curve operations
/// raise 0x20002.
class KyrSubdVirtualEdge : public KyrSubdBoundingEdge {
 public:
  KYR_SUBD_DECLARE_POOL();

  /// A gap edge from `start` to `end` (linked as the edge's start and end).
  KyrSubdVirtualEdge(KyrSubdBoundingVertex* start, KyrSubdBoundingVertex* end);
  ~KyrSubdVirtualEdge() override;

  // ---- Identity --------------------------------------------------------------------------

  /// The size of a virtual edge.
  std::size_t GetStaticMemoryBytes() const override;
  /// 0x401.
  uint32_t GetSubdType() const override;
  /// "KyrSubdVirtualEdge".
  const char* IsA() const override;
  /// Writes "VE" (`inLine` TRUE) or "SubdVirtualEdge" into `buffer`; nothing without buffer.
  void GetName(char* buffer, KyrSubdBoolean inLine) override;
  /// 680.
  int GetOrxSubdType() const override;
  /// TRUE.
  KyrSubdBoolean IsVE() const override;
  /// TRUE.
  KyrSubdBoolean IsModifiable() override;
  /// The edge's isolation cleaner; any answer other than FALSE becomes TRUE.
  KyrSubdBoolean IsolateCleaner() override;

  // ---- Geometry --------------------------------------------------------------------------

  /// Null: a gap has no support; a support set on it raises 0x2000d.
  KyrCurve* HasParametricSupport() override;
  /// The surface of the start vertex's adjacent vertex (both live, else 0x2000d).
  KyrSurface* RetrieveSurface() override;
  /// Refused (0x2000d): a gap has no 3D box of its own.
  KyrSubdBoundingBox* Calculate3DEdgeBox() override;
  /// Refused (0x20002).
  KyrEdgeCurve* RetrieveEdgeCurve(short* orientation) override;
  /// Refused (0x20002).
  void AttachPCurve(KyrPCurve* pcurve) override;
  /// Refused (0x20002).
  KyrPCurve* RetrievePCurve() override;
  /// Refused (0x20002).
  void BuildCutVertices(KyrSubdIntersectionVertex* vertex, KyrSubdBoundingVertex*& nextStart,
                        KyrSubdBoundingVertex*& currentEnd) override;

  // ---- Intersection and confusion (the gap edges of touching operands) -------------------

  /// The box held; else, between neighbours on one surface, an S box on the points of the
  /// gap's vertices whose UV interval spans the two ends on the previous edge's surface (kept as
  /// the edge's box); between neighbours on different surfaces the refused 3D box (0x2000d).
  KyrSubdBoundingBox* CalculateBoxOnSupport() override;
  /// `other` (live, else 0x2000d) answers IsIntersectedByVirtualEdge (this gap, `results`).
  void IntersectGeometry(KyrSubdOccurence* other, KyrSubdArrayOccurenceP& results) override;
  /// `edge` (live) against the gap on the gap's surface when the neighbours share it and `edge`
  /// lies on it; nothing when they do not; a neighbour test other than TRUE or FALSE is 0x2000d.
  void IsIntersectedByEdge(KyrSubdEdge* edge, KyrSubdArrayOccurenceP& results) override;
  /// `edge` (live) against the gap when both have their neighbours on one surface, the same.
  void IsIntersectedByVirtualEdge(KyrSubdVirtualEdge* edge,
                                  KyrSubdArrayOccurenceP& results) override;
  /// The confusion with `edge` grown from `vertex`: `edge` computes it against this gap with the
  /// roles exchanged (KyrSubdEdgeCurve_Confusion.cpp).
  KyrSubdBoolean CalculateConfusion(KyrSubdEdge* edge, KyrPointOnEdgeCurve* p1,
                                    KyrPointOnEdgeCurve* q1, KyrPointOnEdgeCurve* p2,
                                    KyrPointOnEdgeCurve* q2, KyrSubdVertex* vertex, int corner,
                                    KyrSubdVertex*& oVertex, KyrPointOnEdgeCurve*& oPoint1,
                                    KyrPointOnEdgeCurve*& oPoint2,
                                    KyrSubdBoolean& oStatus) override;
  /// The confusion of `other` (live) with the gap grown from the gap's point `p1` towards `q1`
  /// and from `other`'s `p2` towards `q2`, the limit type `limitType` giving the senses: the
  /// edge-gap confusion of `other`'s support with the gap's curve (made once and kept). When the
  /// two run together beyond their first points a twin pair is made at the ends of the stretch
  /// (`vertex` on the gap, its twin on `other`, both linked on their edges), `a` and `b` get the
  /// projection ends on `other` and on the gap, and the answer is TRUE; otherwise FALSE. `result`
  /// is FALSE in both cases. A sense of the gap other than 1 or -1 raises 0x20006.
  KyrSubdBoolean ConfusionIsCalculatedOnEdge(KyrSubdEdge* other, KyrPointOnEdgeCurve* p1,
                                             KyrPointOnEdgeCurve* q1, KyrPointOnEdgeCurve* p2,
                                             KyrPointOnEdgeCurve* q2,
                                             KyrSubdIntersectionVertex* limit, int limitType,
                                             KyrSubdIntersectionVertex*& vertex,
                                             KyrPointOnEdgeCurve*& a, KyrPointOnEdgeCurve*& b,
                                             KyrSubdBoolean& result) override;
  /// The same against the gap `other` (its curve made and kept on it when missing), with the
  /// gap/gap confusion; `a` gets the projection end on `other` and `b` the one on this gap.
  KyrSubdBoolean ConfusionIsCalculatedOnVirtualEdge(
      KyrSubdVirtualEdge* other, KyrPointOnEdgeCurve* p1, KyrPointOnEdgeCurve* q1,
      KyrPointOnEdgeCurve* p2, KyrPointOnEdgeCurve* q2, KyrSubdIntersectionVertex* limit,
      int limitType, KyrSubdIntersectionVertex*& vertex, KyrPointOnEdgeCurve*& a,
      KyrPointOnEdgeCurve*& b, KyrSubdBoolean& result) override;
  /// The held occurrence (not null, else 0x2000d) answers its separation by this gap; when it
  /// is cut (2) it is isolated, deleted at once and the holder cleared.
  KyrSubdStatus Separate(KyrSubdOccurence*& treated, KyrSubdArrayOccurenceP& pieces) override;
  /// `other` (live, else 0x2000d) answers its positioning by this gap, written and answered.
  KyrSubdPosition Position(KyrSubdOccurence* other, KyrSubdPosition& position) override;
  /// Whether the edges before and after the gap lie on the same surface.
  KyrSubdBoolean NeighboursOnSameSurface();
  /// `edge` against the gap's segment in the surface's parameter plane once the UV intervals
  /// meet (KyrSubdVirtualEdge_Intersect.cpp); in re-intersection mode not again when an
  /// extremity of `edge` is already known on the gap.
  void IntersectWithEdgeOnSurface(KyrSubdEdge* edge, KyrSubdArrayOccurenceP& results);
  /// Two gaps' segments against each other once their UV intervals meet.
  void IntersectWithVirtualEdgeOnSurface(KyrSubdVirtualEdge* edge, KyrSubdArrayOccurenceP& results);
  /// The redundancy elimination of both extremity vertices.
  void EliminateRedondancy();
  /// The single redundancy elimination of both extremity vertices.
  void SingleEliminateRedondancy();
  /// The bounding edge's dump, then (`inLine` FALSE) the line of the gap data: "(NULL)" while
  /// no confusion along the gap has made it, else its curve's class and tag and its two points'
  /// tags.
  void SubdDumpDebug(KyrSubdBoolean inLine) override;
  /// The model's dump: the description, orientations and support, the two ends and the edge
  /// domain, as a confusion limit edge writes them, then " 1.) EC with ConfusedEdge [ " and the
  /// associated confused edge when there is one.
  void Dump(KyrOrxOutput& out) override;

 private:
  /// The gap data of the confusions grown along the gap (owned), null until made.
  KyrSubdGapCurve* gapData_ = nullptr;
};
