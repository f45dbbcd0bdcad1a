#pragma once

#include <cstddef>
#include <cstdint>

#include "KyrSubdPoolTable.h"
#include "KyrSubdVertex.h"

class KyrSubdEdge;
class KyrSubdIntersectionVertex;
class KyrSubdTwinVertexData;

/// The engine occurrence of an input vertex at one extremity of one engine edge. Every engine
/// edge owns two: its start vertex (orientation 1 against the edge) and its end vertex
/// (orientation -1). A bounding vertex also knows its adjacent vertex (the bounding vertex of the
/// neighbouring edge of the same edge domain at the same junction; adjacency is mutual) and, once
/// it meets the other operand, its twin data. The base of the confusion-limit vertex.
///
/// State: the edge (not owned; the edge names the vertex back as its start or end), the adjacent
/// vertex (not owned), the orientation against the edge (a KyrSubdBoolean, 2 until bound) and the
/// twin data (owned, null until the vertex meets the other operand). The destructor only clears
/// these links; the twin data is released by the clean-ups that run before deletion.
///
/// Allocation: the pool "KyrSubdBoundingVertex" (TOPO family, 500 a block). Errors: broken
/// preconditions raise the engine internal error 0x2000d; operations that need twin data on a
/// vertex without any raise 0x2000c.
class KyrSubdBoundingVertex : public KyrSubdVertex {
 public:
  KYR_SUBD_DECLARE_POOL();

  /// A vertex on no point: orientation 2, no edge, no adjacent vertex, no twin data.
  KyrSubdBoundingVertex();
  /// The same on `point` (may be null), set as the support point.
  explicit KyrSubdBoundingVertex(KyrPointOnEdgeCurve* point);
  /// Clears the edge, adjacent-vertex and twin-data links without releasing anything.
  ~KyrSubdBoundingVertex() override;

  // ---- Identity --------------------------------------------------------------------------

  /// The size of a bounding vertex.
  std::size_t GetStaticMemoryBytes() const override;
  /// 0x0F000001.
  uint32_t GetSubdType() const override;
  /// "KyrSubdBoundingVertex".
  const char* IsA() const override;
  /// Writes "BV" (`inLine` TRUE) or "SubdBoundingVertex" into `buffer`; nothing without buffer.
  void GetName(char* buffer, KyrSubdBoolean inLine) override;
  /// 668.
  int GetOrxSubdType() const override;
  /// TRUE.
  KyrSubdBoolean IsBV() const override;
  /// The vertex itself.
  KyrSubdBoundingVertex* CastToBoundingVertex() override;

  // ---- Edge and neighbours ----------------------------------------------------------------

  /// The edge whose start or end this vertex is, null until bound.
  KyrSubdEdge* GetEdge() const { return edge_; }
  /// Binds the vertex to `edge` (may be null): when the former edge exists and is another edge,
  /// its start link, or else its end link, is cleared when it names this vertex; then `edge` is
  /// stored. The edge's own start or end link is not set here.
  void SetEdge(KyrSubdEdge* edge);
  /// The orientation against the edge: 1 start, -1 end, 2 unset.
  KyrSubdBoolean GetOriVsEdge() const { return oriVsEdge_; }
  /// Stores the orientation against the edge as given.
  void SetOriVsEdge(KyrSubdBoolean orientation) { oriVsEdge_ = orientation; }
  /// The adjacent vertex, null when none.
  KyrSubdBoundingVertex* GetAdjacentVertex() const { return adjacentVertex_; }
  /// Makes this vertex and `vertex` each other's adjacent vertex; their former partners forget
  /// them. Null clears this vertex's adjacency (and its partner's link back). Two vertices of
  /// different classes (model vertices) raise 0x2000d, nothing changed
  /// (KyrSubdBoundingVertex_Adjacency.cpp).
  void SetAdjacentVertex(KyrSubdBoundingVertex* vertex);
  /// The twin data, null when none.
  KyrSubdTwinVertexData* GetTwinData() const { return twinData_; }
  /// The edge.
  KyrSubdOccurence* GetSupportOccurence() override;

  /// TRUE when intersection vertices are placed at the vertex, else FALSE.
  KyrSubdBoolean IsTouched() override;
  /// The edge's answer; the edge must be live (else 0x2000d).
  KyrSubdBoolean IsModifiable() override;
  /// The vertex part's isolation; the adjacent vertex forgets this one when it names it; the
  /// edge's start (orientation 1) or end (orientation -1) link is cleared when it names this
  /// vertex (another orientation raises 0x2000d); twin data are unlinked and deleted.
  void Isolate() override;

  // ---- Model-side answers -----------------------------------------------------------------

  /// TRUE without edge, else the edge's answer.
  KyrSubdBoolean IsHiddenOccurence() override;
  /// Sets `representation` to -1; answers -1 without edge, else the edge's answer.
  KyrSubdBoolean BelongsToLyingOn(KyrSubdBoolean& representation) override;
  /// The edge's leader, or the class without edge.
  KyrVqTopology* GetVqTopologyLeader() override;
  /// Appends the edge, when there is one, to `linked`.
  void GetLinkedToDuplicateWith(KyrSubdArrayOccurenceP& linked) override;
  /// Duplicates the vertex occurrence into `target`: under a frozen (not modifiable) edge a new
  /// bounding vertex on the same support point stands for it, else the occurrence itself. The
  /// model vertex is duplicated too when full duplication is asked or the edge lies in a wire,
  /// and the answer is linked to the vertex (or its copy). Answers the occurrence that stands
  /// for this one; null after a null report without manager, edge or class. Twin data on a
  /// vertex to copy raises the engine internal error 0x2000d.
  KyrSubdOccurence* duplicate(KyrVqBody* target, KyrVqSmartBodyDuplicator* smart,
                              KyrVqduplicateManager* manager) override;

  // ---- Points and twin data ---------------------------------------------------------------

  /// The support point when it is a point on an edge curve (geometric type 0x4310004), else
  /// null.
  KyrPointOnEdgeCurve* GetPOEC() override;
  /// The intersection vertex of the twin data, null without twin data.
  virtual KyrSubdIntersectionVertex* GetTwinInter();
  /// The intersection vertex of the twin data, null without twin data.
  virtual KyrSubdIntersectionVertex* RetrieveInterVertex();
  /// The twin data's multi-confusion state; FALSE without twin data.
  KyrSubdBoolean IsMultiConfused() override;
  /// Records the state in the twin data; nothing without twin data.
  void SetMultiConfused(KyrSubdBoolean state) override;
  /// Unlinks and deletes the twin data; nothing without twin data.
  void CleanTwin(KyrSubdBoolean side) override;

  // ---- Dump -------------------------------------------------------------------------------

  /// The vertex's dump; the full form (FALSE) adds "  _Edge                 :  " with the
  /// edge's short dump or "(NULL)", "  _OriVsEdge            =  " with the orientation
  /// ("_TRUE_", "_FALSE_", "_UNSET_", "_?????_"), "  _AdjacentVertex       :  " with the
  /// adjacent vertex's short dump or "(NULL)" and "  _TwinData             :  " followed by
  /// "(NULL)" without twin data, each ended by a line end.
  void SubdDumpDebug(KyrSubdBoolean inLine) override;

 protected:
  /// The edge whose start or end this vertex is (not owned).
  KyrSubdEdge* edge_ = nullptr;
  /// The bounding vertex of the neighbouring edge at the same junction (not owned).
  KyrSubdBoundingVertex* adjacentVertex_ = nullptr;
  /// Orientation against the edge: 1, -1, or 2 while unset.
  KyrSubdBoolean oriVsEdge_ = KyrSubdBooleanUnset;
  /// The record of the meeting with the other operand (owned), null when none.
  KyrSubdTwinVertexData* twinData_ = nullptr;
};
