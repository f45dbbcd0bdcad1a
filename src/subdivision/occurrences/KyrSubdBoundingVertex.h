#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "KyrSubdPoolTable.h"
#include "KyrSubdVertex.h"

class KyrSubdArrayBoundingEdgeP;
class KyrSubdArrayMissingToTrackDataP;
class KyrSubdArrayOccurenceP;
class KyrSubdArrayBoundingFaceP;
class KyrSubdArrayBoundingVertexP;
class KyrSubdArrayConnectorP;
class KyrSubdArrayEdgeP;
class KyrSubdFace;
class KyrSubdArrayFaceP;
class KyrSubdArrayIntersectionVertexP;
class KyrSubdArrayPCurveP;
class KyrSubdArrayVqEdgeP;
class KyrSubdArrayVqVertexP;
class KyrSubdBar;
class KyrSubdBoundingFace;
class KyrSubdCheckParameters;
class KyrSubdConnector;
class KyrSubdEdge;
class KyrSubdEdgeCurve;
class KyrSubdHomogenizationInterval;
class KyrSubdHomogenizationTable;
class KyrSubdIntersectionVertex;
class KyrSoftwareConfiguration;
class KyrSubdTwinVertexData;
class KyrVqDomain;
class KyrVqShell;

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
  // Owed (KyrSubdBoundingVertex_Owed.cpp).
  /// The occurrence that a journal names as the origin of this vertex.
  KyrSubdOccurence* RetrieveJournalOrigin();
  /// Deposits this vertex onto the edge curve of the confused edge of `edge` (a coupling's
  /// merged curve; that edge curve is the confused edge's container) and reports it onto the edge
  /// curve's counterpart across its shell; a vertex already in contact with the edge curve is not
  /// deposited again. Nothing without confused edge; a dead edge or confused edge, a confused edge
  /// held by no live bounding edge, a vertex without model vertex, no session or an edge curve
  /// without shell raise 0x2000d before anything is made
  /// (KyrSubdBoundingVertex_FlattenedReport.cpp).
  void ReportOnFlattenedCurve(class KyrSubdIntersectionEdge* edge);
  /// The faces of `shell` cut at this vertex, each with the vertex's surface parameter on it.
  void RetrieveCuttingFaces(KyrVqShell* shell, KyrSubdArrayFaceP* faces,
                            KyrListPtrKyrSurParam* parameters);
  /// Adds to `edges` the model edges that the vertex bounds.
  void CollectContainerEdges(KyrSubdArrayVqEdgeP* edges);
  /// Cleans the twin data of the vertex.
  void CleanContainerTwins();
  /// Couples the projections of the edges that meet at this vertex: images at one point merge
  /// their model vertices, distinct images are joined by a coupling edge on the target face.
  /// `mode` is 1 (with tolerance) or -1.
  void ProjectionCoupling(int mode);
  /// The second coupling of the projections at the vertex, after the shell's projection report:
  /// the coupling of pairs again (ProjectionCoupling with -1), new images having been reported
  /// (KyrSubdBoundingVertex_ProjectionCoupling.cpp).
  void SecondProjectionCoupling();

  // ---- Coupling of the projections (KyrSubdBoundingVertex_ProjectionCoupling.cpp) ---------
  /// Couples the gathered intersection vertices of group A (placed here) with those of group B
  /// (placed elsewhere); without B, the pairs of A with mode -1. `projections` is in step with
  /// `vertices`.
  void ProjectionCouplingBySides(KyrSubdArrayOccurenceP* vertices,
                                 class KyrSubdArrayVertexP* projections,
                                 const class KyrMathDirection* direction,
                                 KyrSubdBoolean samePlacement);
  /// Couples every pair i < j of the gathered intersection vertices (after the search of
  /// partners of a single one in mode 1), with the partner p-curves from the level of
  /// Project_2EdgesOn2Faces when the projection runs along the normal.
  void ProjectionCouplingOfPairs(KyrSubdArrayOccurenceP* vertices, int mode,
                                 class KyrSubdArrayVertexP* projections,
                                 const class KyrMathDirection* direction,
                                 KyrSubdBoolean samePlacement);
  /// A single gathered intersection vertex takes partners on the next edge around, within
  /// `tolerance`; they are appended with their projections.
  void CompleteSingleProjection(KyrSubdArrayOccurenceP* vertices,
                                class KyrSubdArrayVertexP* projections, double tolerance);
  /// Couples the intersection vertices `a` and `b` whose projections are `pa` and `pb`: nothing
  /// for one class, a common edge or a missing projection; projections of one class merge the
  /// classes of `a` and `b`. Missing vertices, classes, factory or configuration raise 0x2000d.
  void CouplePairOfProjections(class KyrSubdIntersectionVertex* a,
                               class KyrSubdIntersectionVertex* b, KyrSubdVertex* pa,
                               KyrSubdVertex* pb, class KyrPCurve* ca, class KyrPCurve* cb,
                               const class KyrMathDirection* direction,
                               KyrSubdBoolean samePlacement, double gap, int count);
  KYR_SUBD_DECLARE_POOL();

  /// A vertex on no point: orientation 2, no edge, no adjacent vertex, no twin data.
  KyrSubdBoundingVertex();
  /// The same on `point` (may be null), set as the support point.
  explicit KyrSubdBoundingVertex(KyrPointOnEdgeCurve* point);
  /// The default vertex; with `withTwinData` 1 it also receives a new twin data record of its
  /// own.
  explicit KyrSubdBoundingVertex(int withTwinData);
  /// Clears the edge and adjacent-vertex links without releasing them; frees a twin data record
  /// still attached, and lets go of the reference on a model vertex that no longer lists it.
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
  /// The copy of the vertex for a duplication with lying-on data under `manager`: a new bounding
  /// vertex on the same support point with the same orientation against its edge (its edge is
  /// left to the copy of the edge), recorded in the manager, on the copy of its class (the class
  /// itself when the manager records none) whose macro point takes the copy's point. Null after
  /// a null report without manager, for a class recorded without copy, and for a class without
  /// point or whose points on edge curves are still pending.
  KyrSubdOccurence* CreateSubd(KyrVqduplicateManager* manager) override;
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
  KyrSubdIntersectionVertex* GetTwinInter() override;
  /// The twin data's multi-confusion state; FALSE without twin data.
  KyrSubdBoolean IsMultiConfused() override;
  /// Records the state in the vertex's own twin data only (the twin, on the other operand's
  /// edge, keeps its state); nothing without twin data.
  void SetMultiConfused(KyrSubdBoolean state) override;
  /// Unlinks and deletes the twin data; nothing without twin data.
  void CleanTwin(KyrSubdBoolean side) override;
  /// The twin data's intersection vertex; 0x2000c without twin data.
  KyrSubdVertex* GetTwin() override;
  /// Records `twin` (an intersection vertex) in the twin data; 0x2000c without twin data, 0x2000d
  /// for a vertex of another kind.
  void SetTwin(KyrSubdVertex* twin) override;
  /// 0 without edge, when the edge is neither an intersection edge nor a confused edge, or
  /// without model edge; otherwise (the edge live with a class, else 0x2000d) the vertex is
  /// appended to `boundingVertices` (which must be given, else 0x2000d) and -1 answered when the
  /// edge's class is `edge`, 1 when it is not.
  KyrSubdBoolean AppendIfOnEdgeOfClass(KyrVqEdge* edge,
                                       KyrSubdArrayBoundingVertexP* boundingVertices,
                                       KyrSubdArrayIntersectionVertexP* intersections) override;

  // ---- Occurrence and vertex operations of the later steps ------------------------------

  /// The edge's answer; the edge must be live (else 0x2000d).
  KyrVqDomain* GetHighestDomain() override;
  /// The loop of the edge, null without edge.
  KyrVqLoop* ReturnLoop() override;
  /// The twin data's drawing; nothing without twin data.
  void VisuVertex(int red, int green, int blue) override;
  /// The cleaner's isolation of a bounding vertex.
  KyrSubdBoolean IsolateCleaner() override;
  /// The position of the vertex against the 2D disconnector.
  KyrSubdPosition RetrievePositionVs2DDisconnector() override;
  /// The container face of the edge.
  KyrSubdBoundingFace* RetrieveFace() override;
  /// Spreads the multi-confusion state.
  void PropagateMultiConfused(KyrSubdBoolean state) override;
  /// The interior disconnection at the vertex.
  KyrSubdStatus DisconnectInterior(KyrSubdArrayOccurenceP& results) override;
  /// The subdivision check of the vertex.
  void SubdCheck() override;
  /// The self-check of the vertex into `report` (KyrSubdBoundingVertex_CheckUp.cpp): the
  /// engine vertex's, then one record (error value 10, the model vertex first among its
  /// objects when there is one) per fault of the links of a bounding vertex:
  /// "SubdVertex.WithoutEdge", "SubdVertex.DeadEdge", "SubdVertex.InvalidOrientation"
  /// (against the edge, neither 1 nor -1), "SubdVertex.NotExtremityOfEdge" (the edge's start,
  /// for 1, or end, for -1, is another vertex), "SubdVertex.DeadAdjacent",
  /// "SubdVertex.AdjacentNotMutual" (the adjacent vertex names another one),
  /// "SubdVertex.AdjacentOfAnotherClass" (both have model vertices and they differ) and
  /// "SubdVertex.DeadTwin" (a twin or intersection vertex of the twin data that is collected).
  /// When it records a fault, the vertex's line (CheckUpVertex) follows on the dump service.
  void CheckUp(KyrVq_CHECKUP& report) override;
  /// The cleaner of what a subdivision left on the vertex: its twin data, the intersection
  /// vertices placed at it and its class's touched mark. Mode 1 removes them (the released and
  /// placed intersection vertices go to `occurrences` when given, once each), mode -1 writes one
  /// " **** SubdCleaner : Vertex [tag] remains ..." line each; any other mode only reads.
  /// Answers TRUE when nothing was left, FALSE otherwise (also after mode 1 removed it). A null
  /// placed vertex raises 0x2000d.
  KyrSubdBoolean SubdCleaner(int mode, KyrSubdArrayOccurenceP* occurrences) override;
  /// Removes the geometry the vertex made.
  void RemoveAssociatedGeometry() override;
  /// The position of the vertex against `edge`.
  KyrSubdPosition IsPositionnedByEdge(KyrSubdEdge* edge) override;
  /// The wire of the edge (through the twin intersection vertex on an intersection edge when
  /// `flag` is 1).
  KyrVqWire* RetrieveEdgeDomainLink(int flag) override;

  // ---- Own operations, in table order ----------------------------------------------------

  /// Not offered by a plain bounding vertex (0x20002); the confusion-limit vertex implements it.
  virtual void ReservedOperation();
  /// Unlinks the vertex's twin data.
  virtual void UnlinkTwinData();
  /// The container that journals the vertex.
  virtual KyrSubdOccurence* RetrieveContainerForJournal();
  /// The intersection vertex of the twin data, null without twin data.
  virtual KyrSubdIntersectionVertex* RetrieveInterVertex();
  /// The vertex's line of the self-check, through the dump service
  /// (KyrSubdBoundingEdge_Inventory.cpp).
  virtual void CheckUpVertex();
  /// Propagates the position of the vertex.
  virtual void PropagatePosition();
  /// Takes over the one intersection vertex placed at `other` (live): the copies of the first
  /// one's class are dropped first; more than one left raises the disconnection error 0x20005,
  /// none answers null. This vertex's own intersection vertex (which must be of that class) is
  /// the answer, else a new one placed here and bound by the class; a multi-confused source
  /// makes the answer multi-confused.
  virtual KyrSubdIntersectionVertex* TransferIsoDimContents(KyrSubdVertex* other);

  // ---- Walks around the class (KyrSubdBoundingVertex_Navigation.cpp) -------------------
  //
  // The bounding vertices of one model vertex meet in cycles: the ends of touching edges are
  // each other's adjacent vertex, and edges of the other side are reached across the session's
  // current shell (the edge curve facing the edge there). Broken links met on a walk raise
  // 0x2000d; the walks never skip them.

  /// The next bounding vertex around: the adjacent vertex A, or, when A's edge has no parametric
  /// support (a gap or a degenerate edge), the adjacent vertex of that edge's other extremity.
  /// Null without adjacent vertex.
  KyrSubdBoundingVertex* GetNextAround();
  /// The edge of GetNextAround's answer; this vertex's edge must have a parametric support.
  /// Null without adjacent vertex.
  KyrSubdEdge* GetNextEdgeAround();
  /// The other extremity of the edge (its end for orientation 1, its start for -1).
  KyrSubdBoundingVertex* GetOppositeVertex();
  /// The adjacent vertex when set and live; otherwise, on an edge curve, the extremity of the
  /// neighbouring edge of the edge domain at this end; null when there is none.
  KyrSubdBoundingVertex* GetOrRetrieveAdjacentVertex();
  /// The edge and point on edge curve of the bounding vertex adjacent to the far extremity of
  /// the adjacent vertex's edge.
  void RetrieveAdjacentBoundary(KyrSubdEdge*& edge, KyrPointOnEdgeCurve*& point);
  /// The extremity of the confused edge `confused` that stands for this vertex.
  KyrSubdBoundingVertex* RetrieveCorrespondingVertex(KyrSubdEdge* confused);
  /// The orientation of this vertex's class on `edge` (1, -1): this vertex's own on its edge,
  /// else that of the next vertex around (with `walkAcross` 1, following the edges across the
  /// vertex's shell until one lies on no other).
  KyrSubdBoolean RetrieveOnEdge(KyrSubdEdge* edge, unsigned char walkAcross);
  /// Sorts the edges met around the class into those with and those without an edge across
  /// `shell` (under `flag`).
  void SortEdgesAround(KyrVqShell* shell, KyrSubdArrayEdgeP* without, KyrSubdArrayEdgeP* with,
                       int flag);
  /// The faces met around the class, each with a new surface parameter of the vertex on it
  /// (owned by the caller).
  void CollectFacesAround(KyrVqShell* shell, KyrSubdArrayBoundingFaceP* faces,
                          KyrListPtrKyrSurParam* parameters);
  /// The edges around the class that have no edge across `shell`, once each.
  void RetrieveFreeEdges(KyrVqShell* shell, KyrSubdArrayBoundingEdgeP* edges);
  /// The orientation of the vertex against a model shell or wire: 1, -1, 2 or 0.
  int ComputeOriVsCell(KyrVqDomain* domain);
  /// The orientation of the vertex against the bounding face of its loop's face: 1, -1, 2 or 0;
  /// the face is written to `face` when given.
  int ComputeOriVsBoundingFace(KyrSubdBoundingFace** face);
  /// Whether the contacts at the vertex on an intersection edge and its partner are both
  /// cutting (-1) or not (1); on an edge curve, `sign` tells whether the edge has more than
  /// two incident faces in the current shell (with `a` 1).
  int CheckContactsOnIntersectionEdge(int a, int& sign, int b);
  /// Journals the projection of the vertex: one kind-21 report per result vertex found in
  /// `vertices` (which leaves the array), else one kind-26 report.
  void ReportProjectionInJournal(KyrSubdArrayVqVertexP* vertices);
  /// Journals this free extremity of a wire laid on a shell against the cells its confusion
  /// criteria were laid on: the laid vertices found in `vertices` (required) are its images
  /// (kind 21, and they leave the array), else it is journalled as gone (kind 26).
  void LogExtremityVertex(KyrSubdArrayVqVertexP* vertices);
  /// At this vertex of a wire laid on a shell, relinks the lay-down results of the two
  /// incident edges when they lie farther apart than the larger of the factory resolution and
  /// the vertex's gap, adding what it makes to `occurrences`.
  void FillGapOnShell(double tolerance, KyrSubdArrayOccurenceP* occurrences);
  /// The connector of the class in the face graph, made when the class needs one; null when
  /// fewer than three edges of the face meet at the class.
  KyrSubdConnector* GetOrCreateConnector();
  /// Puts `bar` on the connector of the class (made, linked and appended to `connectors` when
  /// the class has none) at its start (orientation 1) or end (-1); the connector's kind follows
  /// its number of bars (2, 3, then 4).
  KyrSubdConnector* AddBarToConnector(KyrSubdBar* bar, KyrSubdArrayConnectorP* connectors);
  /// The edge as an edge curve; null without edge or for another kind of edge.
  KyrSubdEdgeCurve* GetEdgeCurve();
  /// The extremity, of this vertex's class, of the edge facing the vertex's edge curve across
  /// `shell`; null when there is none.
  KyrSubdBoundingVertex* RetrieveVertexAcrossShell(KyrVqShell* shell);
  /// 0 for a null `edge`; TRUE when the vertex's edge's class is `edge`, FALSE otherwise.
  KyrSubdBoolean IsOnEdgeClass(KyrVqEdge* edge);
  /// The walk of SortEdgesAround, CollectFacesAround and RetrieveFreeEdges: `meet` gets each
  /// vertex met with its edge, whether that edge has an edge across `shell`, and whether it ends
  /// a branch (the walk then restarts once).
  void WalkPairsAround(
      KyrVqShell* shell,
      const std::function<void(KyrSubdBoundingVertex*, KyrSubdEdge*, bool, bool)>& meet);
  /// The container faces of the vertex, its edge and the occurrences of its class.
  void _GetAllContainerFaces(short mode, KyrOrxHashTable& faces, KyrOrxHashTable& visited,
                             unsigned char flag) override;

  // ---- Corners (KyrSubdBoundingVertex_Corners.cpp) ---------------------------------------

  /// Gathers the intersection vertices of the corner that this vertex starts, from this vertex
  /// around to `stop`, keeps one of them and merges the model vertices the others stood for into
  /// `source`'s. Runs only when the session projects.
  void ManageCorner(KyrSubdIntersectionVertex* source, KyrSubdBoundingVertex* stop);
  /// Unifies the intersection vertex of the corner with the one at the matching extremity of the
  /// edge across the shell, then runs ManageCorner. `table` (may be null) gives the corner's
  /// intersection vertex when it records one.
  void HomogenizeCorner(KyrSubdHomogenizationTable* table);
  /// The extremity of `second` that stands for this vertex (or for its next vertex around) on
  /// `first`; both edges have the same class.
  KyrSubdBoundingVertex* RetrieveCorrespondingVertexOnEdge(KyrSubdEdge* first, KyrSubdEdge* second);

  // Owed by another step, stubbed here
  /// The extremity of `second` that corresponds to this vertex on `first`: its start when the
  /// product of both edges' orientations against their class and of the vertex's orientation
  /// against its edge is 1, its end when it is -1. Dead edges, an unset orientation or a missing
  /// extremity raise 0x2000d.
  KyrSubdBoundingVertex* ComputeOriVsEdge(KyrSubdEdge* first, KyrSubdEdge* second);
  /// The edge reached from the adjacent vertex's edge across the current shell, as far as the
  /// edges across go; null when the walk comes back to this vertex's edge (from the level of
  /// "Compatible_NoDuplicateForBinomials" on; below it, 0x2000d).
  KyrSubdEdge* RetrieveEdgeAcrossShell();
  /// Appends the intersection vertices placed here that belong to a report ring to `vertices`.
  void CollectReportedIntersectionVertices(KyrSubdArrayIntersectionVertexP* vertices);
  /// Appends the free intersection vertices placed here (no confusion limit, no twin, a cutting
  /// side, no report ring) to `vertices`.
  void CollectFreeIntersectionVertices(KyrSubdArrayIntersectionVertexP* vertices);
  /// The first intersection vertex placed here, null when none.
  KyrSubdIntersectionVertex* GetFirstOfClass();
  /// The first intersection vertex placed here other than `excluded`, null when none.
  KyrSubdIntersectionVertex* GetOtherOfClass(KyrSubdIntersectionVertex* excluded);
  /// GetOtherOfClass here, else at the adjacent vertex.
  KyrSubdIntersectionVertex* GetOtherOfClassAround(KyrSubdIntersectionVertex* excluded);

  // ---- Point, deposit and relimitation (KyrSubdBoundingVertex_Deposit.cpp) --------------
  //
  // Broken preconditions raise the engine internal error 0x2000d.

  /// The p-curve of the vertex's edge (live; a missing p-curve raises).
  KyrCurve* GetCurve() override;
  /// The geometric curve of the vertex's edge (live).
  KyrCurve* RetrieveSupportCurve() override;
  /// The parameter of the vertex's point on edge curve (required) on the edge's curve.
  void GetParamOnCurve(KyrCrvParam& param) override;
  /// The point of the vertex on its edge's curve (on the adjacent vertex's edge for a gap); a
  /// vertex whose support is a plain point, not a point on an edge curve, answers that point.
  /// Answers an error object instead of throwing: an internal error for a missing edge, curve
  /// or point, a KyrGeometricObjectsInputError (kPointNotOnCurve) for a point off the curve.
  KyrError* GetMathPoint(KyrMathPoint& point) override;
  /// The p-curve evaluated at GetParamOnCurve's parameter into `point`; a non-null `label` is
  /// written with the point to the trace output.
  void DumpPoint(KyrMathPoint& point, const char* label) override;
  /// Deposits the vertex's point on `edge` (live) as one intersection vertex of the vertex's
  /// class, written to `made`. 1 when deposited or already in contact (`made` null), -1 when the
  /// point does not fall on the edge; two results raise.
  int DepositOnEdge(KyrSubdEdge* edge, KyrSubdIntersectionVertex*& made);
  /// The deposit of a projection on `edge` within `tolerance`, checked against `other` and the
  /// lay-down interval; `first` on the edge, `second` on this vertex's own edge. 1 or -1.
  int DepositProjectionOnEdge(KyrSubdEdge* edge, KyrSubdIntersectionVertex* other,
                              KyrSubdHomogenizationInterval* interval, double tolerance,
                              KyrSubdIntersectionVertex*& first,
                              KyrSubdIntersectionVertex*& second);
  /// For each index, `first` deposits on firstEdges[i], then `second` (live) on secondEdges[i];
  /// 1 at the first pair that succeeds (a lone first deposit is collected), -1 when none does.
  static int DepositPairOnEdges(KyrSubdBoundingVertex* first, KyrSubdBoundingVertex* second,
                                KyrSubdArrayEdgeP* firstEdges, KyrSubdArrayEdgeP* secondEdges);
  /// Deposits the vertex's point on the placement Z of the confused edge of the edge that
  /// carries `occurrence`'s curve (the occurrence itself when it is an edge, a bounding vertex's
  /// edge, an intersection vertex's carrier edge), on the vertex's model vertex, and reports the
  /// new intersection vertex onto Z's counterpart across Z's shell (that shell current for the
  /// report). A dead occurrence, no carrier, a carrier without live confused edge, a confused
  /// edge without live placement, no model vertex, no session or a placement without shell raise
  /// 0x2000d before anything is made.
  void DepositOnConfusedEdge(KyrSubdOccurence* occurrence);
  /// A new intersection vertex on the vertex's point taken onto `face`'s surface (the point's
  /// inversion there), on the vertex's model vertex, written to `made`, then positioned by the
  /// face: TRUE when the face puts it on its boundary, UNSET otherwise. A dead face, no factory,
  /// no model vertex or a point that does not invert raise 0x2000d before anything is made; the
  /// point's evaluation error is thrown.
  KyrSubdBoolean CreateIntersectionVertexOnFace(KyrSubdFace* face,
                                                KyrSubdIntersectionVertex*& made);
  /// The vertex that relimits this one on a second intersection edge, or null.
  KyrSubdBoundingVertex* RetrieveRelimitationVertex();
  /// The extremity of the confused edge near `target`, and its intersection vertex.
  void RetrieveConfusedExtremity(KyrSubdVertex* target, KyrSubdBoundingVertex*& vertex,
                                 KyrSubdIntersectionVertex*& inter);
  /// The intersection vertex placed here nearest its projection result; null on a tie.
  KyrSubdIntersectionVertex* RetrieveNearestProjectedIntersectionVertex();
  /// The intersection vertex placed here, at the adjacent vertex or beyond a non-parametric
  /// edge next to it (other than `excluded`) whose point at corner `side` is `point` on `curve`
  /// (KyrSubdIntersectionVertex::MatchPointOnCurve): 1 with `candidate` when one matches, else
  /// -1. `answer` is the last vertex's answer; 1 there means the corner is already bounded by a
  /// confusion there: `candidate` is reset and -1 is returned.
  int RetrieveConfusionLimitConnection(int side, KyrPointOnEdgeCurve* point, KyrCurve* curve,
                                       KyrSubdIntersectionVertex* excluded,
                                       KyrSubdIntersectionVertex*& candidate, int& answer);
  /// Starts the lay-down connection at the vertex (its projection coupling).
  void ConnectLayDown();
  /// The intersection vertex found at this vertex or around it, the edges passed appended to
  /// `edges` (may be null); null when the walk comes back.
  KyrSubdIntersectionVertex* RetrieveIntersectionVertexAround(KyrSubdArrayEdgeP* edges);
  /// Appends the missing-track record between `target` and the vertex's edge to `tracks`,
  /// making a new intersection vertex at the far extremity when `create` is 1.
  void CreateMissingTrack(KyrSubdVertex* target, int create, KyrSubdArrayMissingToTrackDataP* tracks,
                          KyrSubdArrayMissingToTrackDataP* created);
  /// Moves the class's macro point (type 0x4200003), when it can be modified, to the vertex's
  /// point on edge curve; a class without geometry or of another point type raises.
  void UpdateMacroPoint();

  // ---- Redundant intersection vertices (KyrSubdBoundingVertex_Redundant.cpp) -------------
  //
  // The duplicates that this vertex and a neighbour at one junction carry for one meeting with
  // the other operand are absorbed into one survivor. Null or dead vertices where live ones are
  // needed, and null array entries, raise 0x2000d.

  /// The adjacent vertex (live) absorbs this vertex's duplicates (twins at report distance) and
  /// takes the rest, their side positions first spread across their InterLinks.
  void EliminateRedundancyWithAdjacent();
  /// The same for wires: duplicates found by the coincidence of the vertices themselves are
  /// merged and go with their twins; the rest moves as it stands.
  void EliminateRedundancyWithAdjacentFromWire();
  /// This vertex's intersection vertices absorb those of `next` whose twins are at report
  /// distance from theirs; one that matched nothing, and each of next's whose twin lies on an
  /// edge or in a face, gets its four side positions UNSET. Nothing without `next`.
  void EliminateRedundancy2x2(KyrSubdBoundingVertex* next);
  /// The same with the wire coincidence test, `next`'s vertices absorbing, without position
  /// reset; nothing without `next` (a wire's free end), a dead `next` raises.
  void EliminateRedundancy2x2FromWire(KyrSubdBoundingVertex* next);
  /// Merges the intersection vertices placed here into one keeper, the merged pairs recorded in
  /// `table` when given.
  void HomogenizeIntersectionVertices(KyrSubdHomogenizationTable* table, void* cuttingContext);
  /// The keeper of HomogenizeIntersectionVertices when no placed vertex is reported: the limit
  /// vertex, placed here or at the adjacent vertex, of the first confused edge held on the
  /// junction's edge (this vertex's, or the adjacent one's when this edge has a counterpart
  /// across the current shell); null when both edges have one or the model edge is not reported.
  KyrSubdIntersectionVertex* RetrieveKeeperThroughEdge();

  // ---- Intersection vertices placed here (KyrSubdBoundingVertex_Placed.cpp) -------------

  /// Appends the intersection vertices placed here and at the adjacent vertex (without adjacent
  /// vertex, at the bounding vertices of the class on wire edges) to `occurrences`.
  void RetrieveAllIV(KyrSubdArrayOccurenceP* occurrences);
  /// The only intersection vertex placed here; null when there are none or several.
  KyrSubdIntersectionVertex* RetrieveUniqueIV();
  // Continuation of a projection across the vertex (KyrSubdBoundingVertex_Connected.cpp)
  /// The intersection vertex placed here that continues `vertex` (live) in `direction` (1 or
  /// -1, else 0x2000d): the vertex itself, one of its model vertex or of its report ring; among
  /// several, from the level of Projection_DegeneratedProjected on, the one of smallest
  /// projection distance (the first on equal distances). None, or several below that level:
  /// null, or with `mode` 1 "TopObInSmartProjIncompleteSolution_ERR_4513".
  KyrSubdIntersectionVertex* RetrieveConnectedIV(KyrSubdIntersectionVertex* vertex,
                                                 KyrSubdBoolean direction, int mode);
  /// The intersection vertex placed here whose distance to its projection (the common point of
  /// its confusion limits) is the smallest by more than the factory resolution; null when none
  /// is projected or when the two smallest lie within the resolution of each other.
  KyrSubdIntersectionVertex* RetrieveNearestIV();
  /// Merges the intersection vertices of this vertex and its adjacent vertex into the first.
  void MergeIntersectionVerticesOfCorner();
  /// Prepares the disconnection at the vertex; 1, or -1 without intersection vertex or when the
  /// only one holds a confusion limit.
  int PrepareDisconnection(KyrSubdArrayOccurenceP* occurrences);
  /// Merges the classes of the first intersection vertices of the occurrences of the class.
  void MergeClassesOfModelVertex();
  /// Joins the report rings of this vertex's and its adjacent vertex's intersection vertex with
  /// their reports at `other` and at its adjacent vertex.
  void MergeReportRingsWith(KyrSubdBoundingVertex* other);
  /// Marks the model edges of the edge curves of the class for report (report state all ones)
  /// and appends them to `edges` once each.
  void MarkModelEdgesForReport(KyrSubdArrayVqEdgeP* edges);
  /// Clears the touched marks of the class (from the level of "SubdBV_ResetTouchedClass" on),
  /// of the model edges of its edge curves (marked for report) and of their edge domains.
  void ResetTouchedClass();
  /// The intersection vertex placed here or at the adjacent vertex that suits `side` for
  /// `object`.
  KyrSubdIntersectionVertex* SelectIntersectionVertexForSide(KyrSubdOccurence* object, int side);
  /// The intersection vertex a touch-down uses at this vertex; `linked` receives its report at
  /// this vertex when it was found across the shell.
  KyrSubdIntersectionVertex* RetrieveIntersectionVertexForTouchDown(
      KyrSubdIntersectionVertex*& linked);
  /// TRUE when an intersection vertex of the class lies on an edge of `face`, FALSE otherwise.
  KyrSubdBoolean IsCarriedByFace(KyrSubdBoundingFace* face);
  /// Appends the twins that are point solutions of the intersection vertices placed here to
  /// `occurrences`, once each.
  void RetrieveIntersectionResults(KyrSubdArrayOccurenceP* occurrences);
  /// Sorts the intersection vertices placed here into `free` and `limited` for the cuttings;
  /// `cuttingContext` is the caller's, passed on to the homogenisation.
  void DistributeCuttings(KyrSubdHomogenizationTable* table, KyrSubdArrayIntersectionVertexP* free,
                          KyrSubdArrayIntersectionVertexP* limited, void* cuttingContext);
  /// For pairs of occurrences placed at one bounding vertex on two different surfaces that know
  /// each other, each gets the other's p-curve; a new array owned by the caller.
  KyrSubdArrayPCurveP* RetrievePartnerPCurves(KyrSubdArrayOccurenceP* occurrences,
                                              KyrSubdArrayPCurveP* pcurves);

  // ---- Check and twin-data accessors (KyrSubdBoundingVertex_Check.cpp) -------------------

  /// Adds the vertex's findings to `parameters` as invalid-topological-data diagnoses, stopping
  /// as soon as the parameters say so.
  void _SubdCheck(KyrSubdCheckParameters* parameters);
  /// The twin data's twin bounding vertex and its setter (0x2000c without twin data).
  KyrSubdBoundingVertex* GetTwinVertex();
  void SetTwinVertex(KyrSubdBoundingVertex* vertex);
  /// The twin data's left and right bounding vertices and their setters (0x2000c without twin
  /// data).
  KyrSubdBoundingVertex* GetTwinLeft();
  void SetTwinLeft(KyrSubdBoundingVertex* vertex);
  KyrSubdBoundingVertex* GetTwinRight();
  void SetTwinRight(KyrSubdBoundingVertex* vertex);
  /// Stores the twin data's position code; nothing without twin data.
  void SetPosiVs2DDisco(int code);
  /// The twin data's LinkTwin (0x2000c without twin data).
  void LinkTwin(KyrSubdBoundingVertex* vertex);
  /// The twin data's SplitTwinInter when it has no twin; null when it has one (0x2000c without
  /// twin data).
  KyrSubdIntersectionVertex* SplitTwinInter(KyrSubdEdge* edge);
  /// The twin data's cleaner evaluation; without twin data `sign` -1 and 1.
  int EvaluateTwinClassForCleaner(KyrVqEdge* context, int& sign);
  /// With twin data, its twin or adjacent vertex; without, the adjacent vertex.
  KyrSubdBoundingVertex* GetAdjacentVertexOrTwin();

  // ---- Cloning ---------------------------------------------------------------------------

  /// A new bounding vertex on this vertex's support point, with its own twin data when this
  /// vertex has some; edge, adjacent vertex and orientation are not copied.
  KyrSubdOccurence* CloneSelf() override;
  /// The clone that `map` associates with this vertex; otherwise a new default bounding vertex,
  /// associated first, then filled by CopyData.
  KyrSubdOccurence* Clone(KyrCloneManager& manager, KyrOrxHashTableWithAssoc& map) override;
  /// Copies a bounding vertex `source` (a null source does nothing; another kind raises 0x2000d):
  /// the vertex part, the clone of its edge (a different edge bound before forgets this vertex),
  /// the clone of its adjacent vertex (this side only) and the orientation.
  void CopyData(KyrSubdOccurence* source, KyrCloneManager& manager,
                KyrOrxHashTableWithAssoc& map) override;

  // ---- Twin data services ----------------------------------------------------------------

  /// Attaches a new twin data record of this vertex when it has none.
  void CreateTwinData();
  /// Destroys what the twin data holds, deletes it and isolates the vertex; 0x2000c without twin
  /// data.
  void Destroy(KyrSubdArrayOccurenceP* occurrences) override;
  /// The twin data's LinkTwinInter; 0x2000c without twin data.
  void LinkTwinInter(KyrSubdIntersectionVertex* vertex, int side);
  /// The twin data's EvaluateTwinClass; without twin data 1 with `sign` -1.
  int EvaluateTwinData(KyrVqEdge* edge, int& sign);
  /// Makes the support point of `vertex` (non-null and live, else 0x2000d) this vertex's.
  void CopySupportPoint(KyrSubdVertex* vertex);
  /// FALSE when another bounding vertex of the class than this one and its twin has twin data
  /// and is kept (position 8) against the 2D disconnector; else TRUE. Without twin data 0x2000c.
  KyrSubdBoolean CheckNoOtherKeptInClass();
  /// Used when a loop is flattened: the twin data of this vertex and of its twin go when the two
  /// edge curves follow each other in the edge domain and the record holds nothing else.
  void CleanTwinWithinDomain();

  // ---- Queries and small services --------------------------------------------------------

  /// Whether the model vertex is touched by the operation: 1 when intersection vertices are
  /// placed at this vertex (the model vertex is then marked touched), else the model vertex's
  /// own computation. Mode 1 caches the answer on the model vertex (its recalculate-done mark
  /// and touched state) and answers from it the next time. Without class 0x2000d.
  int CalculateTouched(int mode);
  /// Isolates and collects the intersection vertices placed at the vertex that hold no
  /// confusion limit.
  void CleanProjectionData();
  /// The cuttings of the vertex for the edge domain's dump.
  void DumpCuttings();

  // ---- Dump -------------------------------------------------------------------------------

  /// The vertex's dump; the full form (FALSE) adds "  _Edge                 :  " with the
  /// edge's short dump or "(NULL)", "  _OriVsEdge            =  " with the orientation
  /// ("_TRUE_", "_FALSE_", "_UNSET_", "_?????_"), "  _AdjacentVertex       :  " with the
  /// adjacent vertex's short dump or "(NULL)" and "  _TwinData             :  " followed by
  /// "(NULL)" without twin data, or by the record's intersection vertex, twin, left and right
  /// (short dumps or "(NULL)"), its multi-confusion state and its position code, one a line.
  void SubdDumpDebug(KyrSubdBoolean inLine) override;
  /// The model's dump: the description and the support point's name (" with Support = ", a new
  /// line; "." and a new line without a point), then " 1) BV " with its edge described
  /// ("of SubdEdge [ ... ]", " NULL SubdEdge" without one), " OriVsEdge=" and its orientation
  /// against the edge, "." and a new line.
  void Dump(KyrOrxOutput& out) override;

  // ---- Model vertices (KyrSubdBoundingVertex_ModelVertex.cpp) ------------------------------

  /// A new intersection vertex on the vertex's point on edge curve (kind 1 at an edge start, 2
  /// at an end; another orientation raises 0x20006), placed here and made an occurrence of
  /// `model`, or of a new model vertex of the session's container body when `model` is null.
  KyrSubdIntersectionVertex* CreateModelVertex(KyrVqVertex* model);
  /// A new model vertex replacing the frozen one of this vertex.
  KyrVqVertex* ComputeNewVertex();
  /// The first of the intersection vertices placed here and at the adjacent vertex, the others'
  /// model vertices merged into its own and the redundant ones collected; null when none.
  KyrSubdIntersectionVertex* UnifyIntersectionVertices();
  /// The intersection vertex of this vertex on `edge` (live, with live ends), for a confusion
  /// made on `edge` (KyrSubdBoundingVertex_Projection.cpp). Without an intersection vertex of
  /// its own: the contact of its model vertex on `edge`, which takes this vertex in a bounding
  /// link. With one placed at a vertex: that one, when the vertex is an end of `edge` or the
  /// next one around an end (else 0x2000d); lying on `edge`: that one; lying elsewhere: 0x2000d
  /// below the forced threshold "Split_ComputeIVByProjection" or when `edge` is no limit edge.
  /// Otherwise the projection of this vertex on `edge`: one new intersection vertex linked on
  /// `edge` by its location, redressed (TopoStatus 1), without unset corners, holding this
  /// vertex (which its former intersection vertex lets go) and an occurrence of the model
  /// vertex. `configuration` (may be null: level 0) gives the level.
  KyrSubdIntersectionVertex* ComputeIntersectionVertexByProjection(
      KyrSubdEdge* edge, KyrSoftwareConfiguration* configuration);
  /// Appends once the face of every vertex of the fan around this vertex in `shell`, except
  /// `skipped`, walking across gaps and turning back when the fan is open.
  void ExtractFacesFromShell(KyrVqShell* shell, KyrSubdFace* skipped, KyrSubdArrayFaceP* faces);

  /// Couples the intersection vertices placed at this corner of a skin (here and at the
  /// adjacent vertex): the first one's report ring takes every later one and its model vertex
  /// absorbs theirs. Those still outside any report ring are missing: each is appended to
  /// `vertices` unless already there. A dead one raises 0x2000d.
  void CoupleCornerVertices(KyrSubdArrayIntersectionVertexP& vertices);

  // ---- KyrSubdBoundingVertex_Road.cpp: homogenisation before an edge is cut ------------------
  /// Homogenises the intersection vertices placed at the vertex before its edge is cut: two or
  /// more are merged into one keeper (HomogenizeIntersectionVertices without table or
  /// context); with fewer there is nothing to homogenise.
  void HomogenizeCuttings();
  /// Reports onto this vertex the intersection vertices placed at `source` (a vertex of another
  /// occurrence of the same class): each one's image here is the intersection vertex of its
  /// model vertex already placed here, else one made here (LinkOnEdge); the image joins the
  /// source vertex's report ring. Answers the image of the last one, null when the source holds
  /// none. `mode` is handed on by the edge's report and changes nothing here.
  KyrSubdIntersectionVertex* ReportFromVertex(KyrSubdBoundingVertex* source, KyrSubdBoolean mode);

  // ---- Distance check of a smart projection (KyrSubdBoundingVertex_CheckDistance.cpp)
  /// Raises "TopObInSmartProjCheckDistance_ERR_4515" when the projections kept at the vertex
  /// (those bounding an edge of `edges`) and the others differ in length by more than the
  /// tolerance threshold.
  void CheckDistance(KyrSubdArrayOccurenceP* edges);
  /// A new body of the session's factory made of the model edges of this vertex's edge and of
  /// the edge of the next vertex around, which locates the diagnoses of the input errors raised
  /// at the vertex. No factory, no session parameters or no body made raise 0x2000d.
  class KyrBody* CreateDiagnosisBody();

  // ---- Choices of a smart projection (KyrSubdBoundingVertex_SmartProjection.cpp) ----------
  /// The intersection vertex of `target`'s class that the projection keeps at this vertex: the
  /// only candidate of that class, else among several the one whose selected cutting has the
  /// smallest confused-edge distance. None, or an ambiguous choice: null, or with `throwFlag` 1
  /// "TopObInSmartProjIncompleteSolution_ERR_4513". `selectionMode` is the side handed to the
  /// candidates' cutting selection. A dead target raises 0x2000d.
  class KyrSubdIntersectionVertex* RetrieveSmartProjectionSolution(KyrSubdOccurence* target,
                                                                   int selectionMode,
                                                                   int throwFlag);
  /// At a wire's vertex laid on a shell: when exactly two of the gathered intersection vertices
  /// have a projection result, they are moved onto the confused extremities their projections
  /// stand for (MoveProjectionsOntoConfusedExtremities). `length` and `context` are the
  /// caller's and are not read.
  void FillGapBetweenProjections(double length, int context);
  /// With exactly two `vertices` A, B and their `projections` PA, PB farther apart than the
  /// larger of the resolution and the model vertex's gap: when the confused extremities of PA
  /// and PB (RetrieveConfusedExtremity) are two distinct vertices of one class, the
  /// intersection vertices found with them are moved onto them. Null arrays raise 0x2000d.
  void MoveProjectionsOntoConfusedExtremities(KyrSubdArrayOccurenceP* vertices,
                                              KyrSubdArrayOccurenceP* projections);

 protected:
  /// Isolation's unlinking from the adjacent vertex and the edge; false for an orientation that
  /// names neither end of the edge.
  bool UnlinkFromNeighbours();

  /// The edge whose start or end this vertex is (not owned).
  KyrSubdEdge* edge_ = nullptr;
  /// The bounding vertex of the neighbouring edge at the same junction (not owned).
  KyrSubdBoundingVertex* adjacentVertex_ = nullptr;
  /// Orientation against the edge: 1, -1, or 2 while unset.
  KyrSubdBoolean oriVsEdge_ = KyrSubdBooleanUnset;
  /// The record of the meeting with the other operand (owned), null when none.
  KyrSubdTwinVertexData* twinData_ = nullptr;
};
