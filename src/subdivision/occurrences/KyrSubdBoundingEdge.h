#pragma once

#include <cstdint>

#include "KyrSubdEdge.h"

class KyrCurve;
class KyrPointOnEdgeCurve;
class KyrVqEdgeDomain;

/// The engine occurrence of one use of an input edge in an edge domain (a loop of a face or a
/// wire). The bounding edges of one edge domain form a circular chain through their previous and
/// next links; the domain records its first edge. The base of the edge curve, the virtual edge
/// (a gap of a hermetised domain: subdivision type 0x401, no support) and the confusion-limit
/// edge. It is always made as one of them.
///
/// State: the edge domain (not owned, null outside any domain), the previous and next edges of
/// the chain (not owned), and, in the engine edge's flag word, the orientation against the edge
/// domain (bits 16-19: 1, -1, 0 none or 2 unset) and the inserted-in-domain bit.
///
/// Invariant: inside a domain the chain is circular and every neighbour is live; a walk that
/// meets a null or collected neighbour raises the engine internal error 0x2000d.
///
/// Allocation: the occurrence pool. Errors: 0x2000d for broken links and missing class or face,
/// 0x20006 for a side or orientation outside the accepted values, 0x20002 for the operations
/// that only the subclasses offer.
class KyrSubdBoundingEdge : public KyrSubdEdge {
 public:
  /// A bounding edge outside any domain.
  KyrSubdBoundingEdge();
  /// The same on a support curve between two points on edge curve (see KyrSubdEdge).
  KyrSubdBoundingEdge(KyrCurve* support, KyrPointOnEdgeCurve* start, KyrPointOnEdgeCurve* end);
  /// Clears the previous and next links (not the domain), then destroys the edge part.
  ~KyrSubdBoundingEdge() override;

  // ---- Identity --------------------------------------------------------------------------

  /// 0xF01.
  uint32_t GetSubdType() const override;
  /// "KyrSubdBoundingEdge".
  const char* IsA() const override;
  /// The edge itself.
  KyrSubdBoundingEdge* CastToBoundingEdge() override;

  // ---- Edge domain and chain -------------------------------------------------------------

  /// The edge domain, null when none.
  KyrVqEdgeDomain* RetrieveEdgeDomain() override;
  /// The edge domain, null when none.
  KyrVqEdgeDomain* ReturnEdgeDomain() const { return edgeDomain_; }
  /// Stores `domain` (nothing when unchanged). For an edge curve inserted in its domain with a
  /// support, the support's attachment moves from the old domain to the new one.
  void SetEdgeDomain(KyrVqEdgeDomain* domain);
  /// The next edge of the chain, gaps skipped as GetNextInEdgeDomainBis does; the stored next
  /// edge directly when it is set and the edge has no domain or the next edge is no gap.
  KyrSubdBoundingEdge* GetNextInEdgeDomain() const;
  /// The next edge of the chain: from this edge, while the current edge's domain is hermetic (and
  /// not frozen and naturally hermetic), gaps (type 0x401) are stepped over; null when a null
  /// link is met after the first step. A null or collected next link raises 0x2000d.
  KyrSubdBoundingEdge* GetNextInEdgeDomainBis() const;
  /// The same walk backwards on the previous links.
  KyrSubdBoundingEdge* GetPreviousInEdgeDomain() const;
  /// The stored next edge.
  KyrSubdBoundingEdge* GetNextLink() const { return nextInEdgeDomain_; }
  /// The stored previous edge.
  KyrSubdBoundingEdge* GetPreviousLink() const { return previousInEdgeDomain_; }
  /// Stores the next edge unchanged.
  void SetNextInEdgeDomain(KyrSubdBoundingEdge* edge) { nextInEdgeDomain_ = edge; }
  /// Stores the previous edge unchanged.
  void SetPreviousInEdgeDomain(KyrSubdBoundingEdge* edge) { previousInEdgeDomain_ = edge; }

  /// The edge domain when it is a loop, else null.
  KyrVqLoop* ReturnLoop() override;
  /// The edge domain when it is a wire, else null.
  KyrVqWire* ReturnWire() override;
  /// Null without domain; the domain when the edge is inserted in it and it is a loop; any
  /// other case raises 0x2000d.
  KyrVqLoop* RetrieveLoop() override;
  /// The same for a wire.
  KyrVqWire* RetrieveWire() override;
  /// The face of the edge domain's loop; null without domain or for a wire.
  KyrSubdBoundingFace* RetrieveFace() override;
  /// The container face: null when the edge is not on a loop, else the loop's face (the walks
  /// around the edge that fill `faces` need the edge curves' adjacency).
  KyrSubdFace* RetrieveContainerFace(KyrSubdArrayFaceP* faces) override;

  // ---- Orientations and sides ------------------------------------------------------------

  /// The orientation against the edge domain (bits 16-19): 1 and -1 as stored, 0 as 0, any
  /// other value as 2.
  KyrSubdBoolean GetOriVsEdgeDomain() override;
  /// Stores 1 as 1, -1 as -1, 0 as 0 and any other value as 2.
  void SetOriVsEdgeDomain(KyrSubdBoolean orientation) override;
  /// The orientation against the material: 1 without domain; for a wire the orientation against
  /// the domain; for a loop located 2, 2 when that orientation is 2, else its opposite; for
  /// another loop it is combined with the loop's orientation against its face.
  KyrSubdBoolean RetrieveOriVsMaterial() override;
  /// Records the orientation against the edge domain from a side (1 or -1, else 0x20006) on
  /// the edge's face, through the loop, the face's and the class's orientations.
  void SetSide(short side);
  /// The side (1, -1, 2, or -2) of the edge on its face, against `shell` when given (mode 0 reads
  /// the face's upward entries, another mode its left and right shells). An orientation against
  /// the material outside 1, -1, 0 raises 0x20006; a missing class raises 0x2000d.
  short GetSubdSide(KyrVqShell* shell, int mode);

  /// Writes the start and end bounding vertices in the direction of the edge domain (swapped
  /// when the edge runs against it, orientation -1). A dead or missing extremity raises 0x2000d.
  void RetrieveLimitsVsEdgeDomain(KyrSubdBoundingVertex*& start, KyrSubdBoundingVertex*& end);
  /// Runs the engine's degenerate-edge detection on the previous edge of the domain, then on
  /// this edge. A missing previous edge raises 0x2000d.
  void DetectDegeneratedEdge();

  // ---- Life and dumps --------------------------------------------------------------------

  /// SetEdgeDomain(null), previous and next cleared, then the edge's DeleteFromArrays.
  void DeleteFromArrays() override;
  /// The edge's isolation; an edge still in a domain afterwards raises 0x2000d.
  void Isolate() override;
  /// Gives back the bounding vertices the edge still owns (isolated, then collected or
  /// deleted), then DeleteFromArrays (the virtual one) and the edge's PreDeleteClean.
  void PreDeleteClean() override;
  /// Makes the model cells forget the edge: each extremity bound to this edge leaves its class,
  /// the edge leaves its class, and an edge curve drops its adjacent links.
  void RemoveBackwardLinks() override;
  /// The edge's dump; the full form (FALSE) adds "  _EdgeDomain           :  ",
  /// "  _PreviousInEdgeDomain :  " and "  _NextInEdgeDomain     :  " lines ("(NULL)" for a
  /// missing link, else the neighbour's short dump).
  void SubdDumpDebug(KyrSubdBoolean inLine) override;

 private:
  /// The walk of GetNextInEdgeDomainBis and GetPreviousInEdgeDomain.
  KyrSubdBoundingEdge* Walk(bool forward) const;

  KyrVqEdgeDomain* edgeDomain_ = nullptr;
  KyrSubdBoundingEdge* previousInEdgeDomain_ = nullptr;
  KyrSubdBoundingEdge* nextInEdgeDomain_ = nullptr;
};
