#pragma once

#include <cstddef>
#include <cstdint>

#include "KyrSubdBoundingVertex.h"
#include "KyrSubdPoolTable.h"

class KyrSubdArrayBoolean;
class KyrSubdArrayIntersectionVertexP;
class KyrSubdArrayVqEdgeP;
class KyrSubdIntersectionVertex;

/// A confusion limit vertex ("CLV"): the bounding vertex that stands for an intersection vertex
/// at one of its confusion-limit corners, where a zone of confusion along an edge stops.
/// Confused edges begin and end at confusion limit vertices. Its model vertex is always null
/// (its class is that of its limit). The session keeps one empty limit vertex as the marker of
/// "no confusion-limit vertex" (KyrSubdSession::GetUnsetCLV).
///
/// The side code (a KyrSubdConfusionLimitType) says at which end of its edge the vertex stands:
/// at the start (orientation TRUE) 0 or 1, at the end (orientation FALSE) 2 or 3.
///
/// Allocated from the engine pool "KyrSubdConfusionLimitVertex" (TOPO family, 150 a block).
/// Errors: the engine internal error 0x2000d for null or collected objects followed and sides
/// that contradict the orientation, 0x2000c for a limit that does not hold the vertex,
/// KyrSubdDisconnectIntError 0x20005 for more than one content left to reconcile.
class KyrSubdConfusionLimitVertex : public KyrSubdBoundingVertex {
 public:
  KYR_SUBD_DECLARE_POOL();

  /// Side codes: 0 left-left, 1 left-right, 2 right-left, 3 right-right, 4 unset, 5 none.
  static constexpr int32_t kSideUnset = 4;

  /// An empty limit vertex: no model vertex, no limit, side 4 (unset).
  KyrSubdConfusionLimitVertex();
  /// The same on `point` (may be null).
  explicit KyrSubdConfusionLimitVertex(KyrPointOnEdgeCurve* point);
  /// Clears the limit; nothing is released.
  ~KyrSubdConfusionLimitVertex() override;

  // ---- Sides -----------------------------------------------------------------------------

  /// The side code.
  int32_t GetSide() const { return _GeometricType; }
  /// Stores `code`; with a limit, checks it against the orientation on the edge (TRUE refuses
  /// 2 and 3, FALSE refuses 0 and 1, any other orientation refuses every code): a mismatch
  /// raises 0x2000d, the code staying stored.
  void SetSide(int32_t code);
  /// TRUE stores 0, FALSE stores 1; any other value raises 0x2000d and stores nothing.
  void SetStartSide(KyrSubdBoolean orientation);
  /// TRUE stores 3, FALSE stores 2; any other value raises 0x2000d and stores nothing.
  void SetEndSide(KyrSubdBoolean orientation);
  /// Side 1 stores the vertex in `first`, side 0 in `second`; side 4 raises 0x2000d; other
  /// sides leave both unchanged.
  void FillStartSides(KyrSubdConfusionLimitVertex*& first, KyrSubdConfusionLimitVertex*& second);
  /// Side 2 stores the vertex in `first`, side 3 in `second`; side 4 raises 0x2000d; other
  /// sides leave both unchanged.
  void FillEndSides(KyrSubdConfusionLimitVertex*& first, KyrSubdConfusionLimitVertex*& second);

  // ---- Limit -----------------------------------------------------------------------------

  /// The limit, null when none.
  KyrSubdIntersectionVertex* GetLimit() const { return _Limit; }
  /// Stores the limit (the corner entry is the intersection vertex's business).
  void SetLimit(KyrSubdIntersectionVertex* limit) { _Limit = limit; }
  /// The model vertex of the projection of this vertex through its confused edge.
  KyrVqVertex* GetProjectionPoint();
  /// The vertex that corresponds to this one on a partner of its confused edge, or null.
  KyrSubdBoundingVertex* FindCounterpart();
  /// The limit of the end (TRUE) or start (FALSE) topological limit of the vertex's edge; any
  /// other orientation raises 0x2000d and answers null; a missing or collected edge raises
  /// 0x2000d first.
  KyrSubdIntersectionVertex* RetrieveLimitAtEdgeEnd(KyrSubdBoolean orientation);
  /// Walks the chain of confusion from this vertex up to `target`, collecting model edges and
  /// orientations; TRUE when the target is reached.
  KyrSubdBoolean CollectEdgesUpTo(KyrSubdEdge* target, KyrSubdArrayVqEdgeP* edges,
                                  KyrSubdArrayBoolean* orientations);
  /// The point on edge curve of the limit; a null or collected limit raises 0x2000d.
  KyrPointOnEdgeCurve* RetrieveLimitPOEC();
  /// The unlinking step of Isolate alone.
  void UnlinkFromLimit();
  /// The limit's container, null without limit.
  KyrSubdOccurence* RetrieveLimitContainer();
  /// Reduces the iso-dimension contents of `occurrence` to at most one and reconciles their
  /// classes with the limit's; answers the limit, or null without content.
  KyrSubdIntersectionVertex* AbsorbIsoDimContents(KyrSubdOccurence* occurrence);

  // ---- Overrides, in table order ---------------------------------------------------------

  /// The size of the object.
  std::size_t GetStaticMemoryBytes() const override;
  /// 0x1000001.
  uint32_t GetSubdType() const override;
  /// "KyrSubdConfusionLimitVertex".
  const char* IsA() const override;
  /// The bounding vertex's isolation, then the limit's corner holding this vertex is emptied
  /// (corners 0, 1, 3, 2 in that order; 0x2000c when none holds it) and the limit cleared.
  void Isolate() override;
  /// The bounding vertex's IsolateCleaner, then the same unlinking; a limit that does not hold
  /// the vertex answers FALSE; the limit is cleared in every case.
  KyrSubdBoolean IsolateCleaner() override;
  /// A class of its own raises 0x2000d; the live limit's class, else null.
  KyrVqCell* RetrieveClass() override;
  /// The bounding vertex's dump; the full form (FALSE) adds the limit and the side.
  void SubdDumpDebug(KyrSubdBoolean inLine) override;
  /// "CLV" when `inLine` is TRUE, else "SubdConfusionLimitVertex"; nothing without buffer.
  void GetName(char* buffer, KyrSubdBoolean inLine) override;
  /// TRUE.
  KyrSubdBoolean IsHiddenOccurence() override;
  /// 667.
  int GetOrxSubdType() const override;
  /// The model's duplication of the vertex.
  KyrSubdOccurence* CreateSubd(KyrVqduplicateManager* manager) override;
  /// Appends the limit when set, then the bounding vertex's links.
  void GetLinkedToDuplicateWith(KyrSubdArrayOccurenceP& linked) override;
  /// The one-line description of the vertex.
  void Dump(KyrOrxOutput& out) override;
  /// A limit vertex does not split: it appends itself and answers 1, after its one content (if
  /// any) is reconciled and collected; more contents throw KyrSubdDisconnectIntError 0x20005
  /// and append nothing.
  KyrSubdStatus DisconnectInterior(KyrSubdArrayOccurenceP& results) override;
  /// The clone that `map` records, else a new limit vertex recorded first and filled by
  /// CopyData.
  KyrSubdOccurence* Clone(KyrCloneManager& manager, KyrOrxHashTableWithAssoc& map) override;
  /// Copies a confusion limit vertex `source` (another kind raises 0x2000d): the bounding
  /// vertex part, the clone of its limit and its side, then checks the side rule.
  void CopyData(KyrSubdOccurence* source, KyrCloneManager& manager,
                KyrOrxHashTableWithAssoc& map) override;
  /// Not applicable to a limit vertex: 0x20002.
  void TouchDownTopology(KyrSubdOccurence* other, KyrSubdBoolean layDownBody, KyrSubdBoolean side,
                         KyrSubdArrayOccurenceP& results, double tolerance,
                         KyrSubdArrayEdgeP* edges) override;
  /// TRUE.
  KyrSubdBoolean IsCLV() const override;
  /// The vertex itself.
  KyrSubdConfusionLimitVertex* CastToCLV() override;
  /// TRUE.
  KyrSubdBoolean IsModifiable() override;
  /// A null report and null: a limit vertex is not duplicated on its own.
  KyrSubdOccurence* duplicate(KyrVqBody* target, KyrVqSmartBodyDuplicator* smart,
                              KyrVqduplicateManager* manager) override;
  /// The limit.
  KyrSubdIntersectionVertex* GetTwinInter() override;

  // ---- Coupling with other limit vertices (KyrSubdConfusionLimitVertex_Coupling.cpp) -------

  /// Whether this vertex and `other` stand at one place and their limits' model vertices are
  /// one: FALSE when `other` or either limit is missing; TRUE when both limits have one model
  /// vertex; otherwise TRUE when the limits' points lie closer than `tolerance` (from `level`
  /// `KyrOrxVersionLevel_Projection_ToleranceOnHomologueCoupling` on, the squared distance is
  /// compared with the squared tolerance; below it the plain distance is), this limit's model
  /// vertex then taking the other's. An error of a point evaluation is thrown.
  KyrSubdBoolean CoupleWithHomologue(KyrSubdConfusionLimitVertex* other, double tolerance,
                                     int level);
  /// Whether this vertex and `other` are connected, asked by the connection of `vertex` with a
  /// candidate of its class (`second` is the candidate or null): their edges' containers cross
  /// at the limits' bounding vertices, the report distance of the two limits, a report onto the
  /// adjacent edge, or the projection direction (else the normal plane) decides. `direct` is a
  /// link that the report computation hands down (most callers pass null); `tolerance` the
  /// report tolerance. A dead `other`, a missing `vertex` or no session parameters raise 0x2000d.
  KyrSubdBoolean ComputeConnectionWithCandidate(KyrSubdConfusionLimitVertex* other,
                                                KyrSubdIntersectionVertex* vertex,
                                                KyrSubdIntersectionVertex* second, void* direct,
                                                double tolerance);
  /// Whether the limits of this vertex and `other` lie in one plane normal to the edge that
  /// `first` (and else `second`) lies on, at the vertex of that edge at `first`: FALSE unless
  /// both vertices' edges have one container and the stretch of its curve between the two limits
  /// projects onto that plane within the resolution, the limits then lying on one container.
  /// Missing `other`, `first`, `second` or session parameters raise 0x2000d.
  KyrSubdBoolean CheckCouplingByNormalPlane(KyrSubdConfusionLimitVertex* other,
                                            KyrSubdIntersectionVertex* first,
                                            KyrSubdIntersectionVertex* second);

  // ---- Confusion recorded twice around an intersection vertex ------------------------------
  /// Removes, two by two, a confusion that `vertex` and its twin record twice at the corner
  /// (`first`, `second`): on the session's unset marker the vertex decides the corner itself;
  /// on a limit vertex whose edge is confused, the far limit of that edge settles it.
  /// `collected` gathers the intersection vertices made redundant, for the caller to destroy.
  void EliminateConfusionRedondancy2x2(KyrSubdIntersectionVertex* vertex, KyrSubdBoolean first,
                                       KyrSubdBoolean second,
                                       KyrSubdArrayIntersectionVertexP& collected);

  /// The intersection vertex that this vertex stands for (not owned); null at construction.
  KyrSubdIntersectionVertex* _Limit = nullptr;
  /// The side code; 4 (unset) at construction.
  int32_t _GeometricType = kSideUnset;

 private:
  /// Checks the side against the orientation on the edge when there is a limit.
  void CheckSideRule() const;
  /// Empties the limit's corner that holds this vertex and clears the limit. With `raise` a
  /// limit that does not hold it raises 0x2000c; without, the answer is FALSE.
  KyrSubdBoolean Unlink(bool raise);
};
