#pragma once

#include "KyrVqClassMacros.h"
#include "KyrVqEdgeDomain.h"

class KyrCloneManager;
class KyrEdge;
class KyrIOrxObject;
class KyrMathVector;
class KyrSubdVolume;
class KyrTransfoManager;
class KyrVertex;
class KyrVqDomainBrdrIter;

/// A wire: a chain of edges in space or inside a volume, open or closed (a domain of dimension
/// 1, high dimension 3). Its uses are those of the edge domain; the wire adds its extremities,
/// inversion, concatenation, the choice of the closure vertex of a closed wire, its border
/// iterator (KyrVqWireBrdrIter) and the record of the engine volume of the volume it lies in.
/// Type code 0x8113005; stream type 502; pooled in the TOPO family. Valid locations: 2 (full),
/// 3 (in 3D space) and 10 (unset, the location of a new wire).
///
/// Errors (KyrTopObjInternalError): 0x2000d for a location Set refuses; 0x20010 for a closure
/// vertex asked of an open wire or of a vertex that starts no use; the invalid upward modelling
/// error 0x20009 for an upward link that is not located. The engine internal error 0x2000d for
/// Concat with an empty or broken other wire. A frozen wire refuses Invert ("WireInvert") and
/// Concat ("KyrVqWire::Concat") through the freeze guard.
class KyrVqWire : public KyrVqEdgeDomain {
  KYR_VQ_DECLARE_META();
  KYR_VQ_DECLARE_CONCRETE();

 public:
  /// Makes an empty wire in `container` (location 10, no body), presenting `KyrWire` through
  /// its tie.
  explicit KyrVqWire(KyrOrxContainer* container);
  /// Clears the engine volume record, then destroys the edge domain part.
  ~KyrVqWire() override;

  // Identity and copies (KyrVqWire.cpp).
  bool _IsStreamable(int level, unsigned char& flag) const override;
  /// Writes the wire's record: the edge domain's (src/persistence/KyrVqWire_Stream.cpp).
  void Stream(KyrOrxStream& stream) const override;
  /// Reads the wire's record: the edge domain's; its errors pass.
  void UnStream(KyrOrxStream& stream, KyrListPtrKyrIOrxObject& linked) override;
  /// 502.
  int GetType() const override;
  /// The size of a wire object.
  int GetStaticMemoryBytes() const override;
  /// 2.
  int GetDependencyDimension() const { return 2; }
  /// -1: a wire is no loop.
  KyrSubdBoolean IsLoop() override { return KyrSubdBooleanFalse; }
  /// 1.
  KyrSubdBoolean IsWire() override { return KyrSubdBooleanTrue; }
  /// Null: a wire lies on no surface.
  KyrSurface* RetrieveSurface() override { return nullptr; }
  /// Null: a wire lies in no face.
  KyrSubdBoundingFace* RetrieveFace() override { return nullptr; }
  // Copies (KyrVqWire_Copy.cpp).
  /// The duplication step of the edge domain, with the done flag set on the result; a null
  /// result is a null report and null.
  KyrVqTopology* duplicate(KyrVqBody* target, KyrVqSmartBodyDuplicator* smart,
                           KyrVqduplicateManager* manager) override;
  /// A copy of the wire in the manager's target factory, placed in the body being cloned with
  /// the wire's location, running through the images of its edges in order with the same
  /// orientations. Null after a null report when the copy, the border iterator or an edge's
  /// image is missing; an error destroys the iterator and passes.
  KyrIOrxObject* Clone(KyrCloneManager& manager) override;
  /// Replaces each use whose edge has another image by that image, at the same position and
  /// with the same orientation (the replaced edge leaves its factory when nothing else uses it),
  /// then runs the wire check. A missing edge or image is a null report and that use stays.
  void Move3D(KyrTransfoManager& manager) override;
  // Comparison (KyrVqWire_Compare.cpp).
  /// Same as another wire with the same cycle of edges (context.CompareEdgeDomains); Error
  /// against a non-wire.
  KyrCompareTopologyOutcome CompareWithTopology(KyrCompareTopoContextImp& context,
                                                KyrVqTopology* other) override;

  // Location and building (KyrVqWire_Edges.cpp).
  /// Accepts the locations 2, 3 and 10 only (any other throws 0x2000d), then the domain's Set.
  void Set(KyrVqBody* body, short location) override;
  /// Appends a use of `cell` with `orientation` at the end of the wire; a cell that is not an
  /// edge is a null report and nothing is added.
  void AddCellImpl(KyrVqCell* cell, short orientation) override;
  /// InsertEdgeImpl with the same arguments and no curve on surface: a use of `edge` with
  /// `orientation` at `position` (from 1), at the end when `append` is not 0.
  void InsertEdge(KyrEdge* edge, unsigned int position, short orientation, int append);
  /// The number of uses (GetNbCellUses).
  int GetNbCells() { return GetNbCellUses(); }
  /// Runs through the same edges in the reverse order, each used the other way. Nothing for an
  /// empty wire; a frozen wire is refused ("WireInvert").
  void Invert() override;
  /// Appends the uses of `other`: with `direction` 1 from its first use forwards with their
  /// orientations, with -1 from its last use backwards with the opposite orientations, with any
  /// other value only its first use with the opposite orientation. A frozen wire is refused
  /// ("KyrVqWire::Concat"); a null `other` is a null report; an empty or broken `other` throws
  /// the engine internal error 0x2000d.
  void Concat(KyrVqWire* other, short direction);
  /// Joins the open wire `other` to this open wire at the extremity they share: this wire's end
  /// meeting `other`'s start or end, `other` follows it (turned over in the second case); its
  /// start meeting `other`'s end or start, `other` comes in front of it (turned over in the
  /// second case). The wire check and the completion of the definition follow. A null or closed
  /// wire, or wires that share no extremity, raise the engine internal error 0x2000d.
  void Append(KyrVqWire* other);
  /// Makes the use that starts at `vertex` the first one of a closed wire, then runs the wire
  /// check. Throws 0x20010 for an open wire or a vertex that starts no use.
  void ChangeClosureVertex(KyrVertex* vertex);
  /// For this wire made by projecting the closed wire `input` (required): puts this wire's
  /// closure vertex on the projection of the input's closure vertex, found through the
  /// confusions of the input's first edge at its start (KyrVqWire_Closure.cpp). TRUE when the
  /// closure vertex was set, FALSE when it was left to the caller. Missing session parameters
  /// or configuration, dead edges or contents raise 0x2000d.
  KyrSubdBoolean StabilizeWireClosureFromProjection(KyrVqWire* input);
  /// The engine's consistency check after a change of the edges: the platform cleaner's
  /// specific check of the wire when the cleaner is active.
  void PerformWireCheck();
  /// Journals the wire's free extremity vertices (those of no other wire) through their
  /// bounding vertices against `vertices` (required); a closed wire raises 0x2000d.
  void LogExtremityVertices(class KyrSubdArrayVqVertexP* vertices);
  /// A new border iterator over the uses in order (the caller destroys it); null when none can
  /// be allocated.
  KyrVqDomainBrdrIter* CreateBrdrIter() override;

  // Vertices (KyrVqWire_Edges.cpp).
  /// The start vertex (rank 0) and, when `tangent` is given, the tangent there.
  KyrVqVertex* GetStartVertex(KyrMathVector* tangent = nullptr);
  /// The end vertex (rank -1) and, when `tangent` is given, the tangent there.
  KyrVqVertex* GetEndVertex(KyrMathVector* tangent = nullptr);
  /// The public interfaces of the start and end vertices and the tangents there, following the
  /// wire's direction (each output may be null). A closed wire gives two null vertices and
  /// leaves the tangents unchanged.
  void GetExtremities(KyrVertex** start, KyrVertex** end, KyrMathVector* startTangent,
                      KyrMathVector* endTangent);

  // Upward links (KyrVqWire_Links.cpp).
  /// The engine volume of the volume the wire lies in, null when none is recorded.
  KyrSubdVolume* GetSubdVolume() const { return subdVolume_; }
  /// The engine volume that federates the wire (the one recorded), null when none.
  KyrSubdVolume* GetFederator() const { return subdVolume_; }
  /// Records `federator` as the engine volume the wire belongs to (null clears the record).
  void SetFederator(KyrSubdVolume* federator) { subdVolume_ = federator; }
  /// Activates the owner entry of `owner` under the located `link` (any other kind throws
  /// 0x20009); an owning volume's engine volume is recorded.
  void AddUpwardLink(KyrVqTopology* owner, KyrVqLinkType link) override;
  /// Deactivates it (same check); an owning volume's record is cleared.
  void RemoveUpwardLink(KyrVqTopology* owner, KyrVqLinkType link) override;
  /// Deactivates every entry; the record is cleared when an owner is a volume.
  void RemoveAllUpwardLink() override;

  // Engine-side operations (KyrVqWire.cpp, KyrVqWire_Box.cpp, KyrVqWire_Check.cpp,
  // KyrVqWire_Gap.cpp).
  /// The engine's self-check of the wire with its printed report: the data check collecting
  /// diagnoses, then the search for a self-intersection, under a heading with the wire's tag (a
  /// session without configuration runs with the default one).
  void SubdCheck() override;
  /// Computes and keeps the wire's 3D box: the union of its edges' boxes on their supports (the
  /// cached box when there is one). A wire without live first edge raises 0x2000d.
  KyrSubdBoundingBox* CalculateBoxOnSupport() override;
  /// A wire whose adjacent vertices are not established (not done) gets a diagnosis (message
  /// 22) and, when the diagnosis stops the check, is checked no further; otherwise the edge
  /// domain's checks run and the wire's extremities are printed (closed on its start vertex, or
  /// open between its start and end vertices). Null parameters raise 0x2000d.
  void _SubdCheck(KyrSubdCheckParameters* parameters) override;
  /// TRUE when the points of the two limits lie `squaredTolerance` apart or more, FALSE when
  /// they meet.
  KyrSubdBoolean CreateGap(const KyrSoftwareConfiguration* configuration, double& squaredTolerance,
                           KyrSubdBoundingVertex* endLimit,
                           KyrSubdBoundingVertex* startLimit) override;
  /// The gaps hand their intersection vertices across their junctions, then each edge's far end
  /// absorbs the duplicates of the next vertex around it.
  void SingleEliminateRedondancy() override;

  // Topology intersections of the wire, run by the multi-volume's intersection stage
  /// Topology intersection of the wire with the wire `other`; occurrences made go to `created`.
  void IntersectTopology(KyrVqWire* other, class KyrSubdArrayOccurenceP* created,
                         int* hasIntersection);
  /// Topology intersection of the wire with the vertex `vertex`.
  void IntersectTopology(class KyrVqVertex* vertex, class KyrSubdArrayOccurenceP* created,
                         int* hasIntersection);
  /// Each bounding edge of the wire, in wire order, homogenises its confusions on one side
  /// (KyrSubdBoundingEdge::HomogenizeConfusionOnOneSide), the tables it makes dropped once it
  /// is done; `occurrences` (may be null) goes to the edges' table rebuilding and, when given,
  /// is the session's array of created occurrences during the walk; after it the session holds
  /// none (KyrVqWire_Homogenize.cpp).
  void HomogenizeConfusionOnOneSide(class KyrSubdArrayOccurenceP* occurrences);
  /// Appends to `partitions` (required) one new edge array per piece of the wire between the
  /// vertices that carry twin data, engine edges in wire order; a closed wire whose start has no
  /// twin data has its last piece joined to its first. `warnedCells` (may be null) receives the
  /// cells with a tangency warning. A wire whose adjacent vertices are not linked, or without
  /// live first edge or limits, raises 0x2000d (KyrVqWire_Partition.cpp).
  void ComputePartition(class KyrSubdArrayArrayEdgePP* partitions,
                        class KyrSubdArrayVqCellP* warnedCells);
  /// Clears the wire's disconnection data (KyrVqWire_CleanDisconnect.cpp).
  void CleanDisconnectInfo();

  // Split at the cuttings (KyrVqWire_SplitOnCuttings.cpp).
  /// Appends to `runs` one new array of bounding edges (domain order) per run of the wire
  /// between two cutting vertices (model vertices with more than two engine vertices). Closed
  /// edges go in the runs when `withClosed` is 1 and are left out (without ending a run)
  /// when it is 0. A wire of one cell, or one without cutting, gives the whole wire as one run
  /// when `whole` is 1 and nothing when it is 0. Answers 1 when runs were appended for
  /// cuttings, else `whole`. A null `runs` is a null report; a wire without first or last edge,
  /// or a wire without cutting holding a closed edge, is the engine internal error.
  unsigned char ComputeSplitOnCuttings(class KyrSubdArrayArrayBndingEdgePP* runs,
                                       unsigned char withClosed, unsigned char whole);

  // Lying edges (KyrVqWire_Lying.cpp).
  /// TRUE when an edge of the wire has a lying engine edge (each such model edge is then
  /// touched in `body`, required), FALSE otherwise (also for a wire without edges). A missing
  /// model edge, a null engine edge, or one that neither lies nor is an edge curve, raises
  /// 0x2000d.
  KyrSubdBoolean HaveLyingEdges(KyrBody* body);
  /// Duplicates on `shell` the wire's edges that lie on it: for each edge whose model edge lies
  /// on an intersection edge of the shell (in one of `acceptedFaces` when given; an edge in
  /// another face counts neither way), a lying-on copy of that intersection edge is made
  /// (with its projection data from the wire's edge when `createProjectionData` is TRUE) and
  /// recorded: the model edge in `lyingInputs`, the copy's model edge in `duplicates`, its face
  /// in `duplicateFaces` (under the self-intersection check and the compatible operations a
  /// model edge met twice keeps one duplicate, the later copy merged into it, and a face is
  /// recorded once); the other model edges go to `notLying`. The intersection vertices on edges
  /// of the shell at the source model vertices of `vertexPairs` are then duplicated onto their
  /// copies as (old, copy) pairs of `duplicatedVertices`. Answers none, partial or total by the
  /// edges counted lying. Missing arguments (all but `acceptedFaces`) and broken engine state
  /// raise 0x2000d; the session's treated shell is the given one for the call.
  KyrTopLyingOnDiagnostic DuplicateLyingEdges(
      KyrVqShell* shell, KyrSubdBoolean createProjectionData,
      class KyrSubdArrayBoundingFaceP* acceptedFaces, class KyrSubdArrayVqVertexP* vertexPairs,
      class KyrSubdArrayIntersectionVertexP* duplicatedVertices,
      class KyrSubdArrayVqEdgeP* notLying, class KyrSubdArrayVqEdgeP* lyingInputs,
      class KyrSubdArrayVqEdgeP* duplicates, class KyrSubdArrayVqFaceP* duplicateFaces);
  // ---- Flattening of a result wire (KyrVqWire_Flatten.cpp) --------------------------------
  /// Cleans the wire after a subdivision: degenerated edges go, flattened pairs collapse and
  /// multi-confused edges absorbed by the flattening of their model edge go.
  void FlattenTreatment();
  /// Removes the degenerated edges of the wire; the other edges go to `kept`, those with a
  /// multi-confused extremity also to `candidates` (both required, else 0x2000d). A wire of one
  /// degenerated edge raises "TopOpInHybOpNullWireComputed_ERR_7562".
  void EliminateDegeneratedBoundaries(class KyrSubdArrayBoundingEdgeP* kept,
                                      class KyrSubdArrayEdgeP* candidates);
  /// Collapses the flattened pairs among `candidates` and takes them out of `kept` (both
  /// required, else 0x2000d): TRUE when a frozen vertex was duplicated for the wire.
  KyrSubdBoolean DetectFlattenedEdges(class KyrSubdArrayEdgeP* candidates,
                                      class KyrSubdArrayBoundingEdgeP* kept);
  /// Removes from `kept` (required, else 0x2000d) the multi-confused edges that the flattening
  /// of their model edge absorbs.
  void EliminateMultiConfused(class KyrSubdArrayBoundingEdgeP* kept);
  /// Gives every engine edge of the model edges of the wire the multi-confusion flag `flag`
  /// (KyrVqWire_MultiConfused.cpp). A null engine edge raises the engine internal error.
  void EnableMultiConfused(KyrSubdBoolean flag);
  /// Disconnects the model edges under the wire's touched bounding edges at their cuttings,
  /// boundaries first, then interiors (KyrVqWire_Disconnect.cpp). A wire without live first
  /// edge, a touched edge without model edge or a touched state other than TRUE or FALSE raise
  /// 0x2000d.
  void Disconnect();
  // Healing (KyrVqWire_Healer.cpp).
  /// Rebuilds the wire's bounding edges into wires of the session's container body (scars
  /// closed, graph flag 1, oriented, `mode` as the dead-end mode); the work arrays are freed on
  /// every path.
  void RecomposeWires(KyrSubdBoolean mode);
  /// Intersects the wire with itself in repair mode (the crossings found become cuttings), with
  /// `smallEdges` as the small-edge regularisation mode. No factory: 0x2000d.
  void HealerIntersectTopology(KyrSubdBoolean smallEdges);
  /// Heals the wire in the running session: a wire that crosses itself is disconnected at its
  /// crossings on a duplicate, recomposed into wires of the session's container body (`mode` the
  /// recomposition's dead-end mode) and the duplicate removed; a clean wire joins the container
  /// body. `healed` receives the container body. No container body or factory: 0x2000d.
  void Healer(KyrVqBody*& healed, KyrSubdBoolean mode, KyrSubdBoolean smallEdges);
  /// Cuts a helix wire at regular parameters so that no edge makes more than half a turn over
  /// the `angle` (radians) the helix spans (KyrVqWire_Helix.cpp): on the wire's first edge, at
  /// the first curve of its edge curve, every half turn over the whole turns of the angle, plus
  /// a cut at the last whole turn and half a turn after it when the angle goes on past them;
  /// nothing for half a turn or less. Inside a session with an engine factory; 0x2000d without.
  /// The relative and period tolerances are the factory's relative-test epsilon.
  void InsertPeriodicCutOnHelix(double angle);
  /// The same cut every half turn (pi of the curve's parameter) from the edge's start, as many
  /// times as half turns fit before its end; a last cut that lands on the end vertex is dropped
  /// from the level Helix_VariableCut on, an internal error before.
  void InsertVariableCutOnHelix();

  // Lay-down of the wire on a shell (KyrVqWire_LayDown.cpp, KyrVqWire_Admissible.cpp,
  // KyrVqWire_SimplifyOnShell.cpp).
  /// TRUE when the wire runs along one of the free-edge `chains` of `shell` within `tolerance`
  /// (filling `occurrences` with the gaps against the shell at the coupling level); FALSE when
  /// no chain is given or none fits.
  KyrSubdBoolean IsAdmissible(class KyrVqShell* shell, class KyrSubdArrayArrayEdgePP* chains,
                              double tolerance, class KyrSubdArrayOccurenceP* occurrences);
  /// TRUE when the wire, followed from its start vertex to its end vertex as a chain of
  /// lay-down intervals, runs along the candidate `chain` within `tolerance`; the intervals of
  /// the chain then make their lay-down occurrences into `occurrences`.
  KyrSubdBoolean _IsAdmissible(class KyrSubdArrayEdgeP* chain, double tolerance,
                               class KyrSubdArrayOccurenceP* occurrences);
  /// Couples the projections of the wire's edges onto the shell at the wire's vertices.
  void ProjectionCoupling();
  /// The second coupling at the vertices, after the shell's projection report.
  void SecondProjectionCoupling();
  /// The touch-down cuttings of the wire into `cuttings` (required) and, in mode TRUE, one
  /// touch-down record per laid-down edge into `records` (then required): FALSE when some edge
  /// could not be laid down completely.
  KyrSubdBoolean RetrieveTouchDownCuttings(KyrSubdBoolean mode, double tolerance,
                                           class KyrSubdArrayOccurenceP* cuttings,
                                           class KyrSubdArrayTouchDownDataP* records);
  /// Removes the projection data of every bounding edge of the wire (TRUE also destroys the
  /// projection results), then clears the wire's touched state (also without edges).
  void CleanProjectionData(KyrSubdBoolean destroyResults);
  /// The shell the wire lies on, null when none.
  class KyrVqShell* RetrieveLyingOnShell();
  /// The wire simplified on `shell` in `result`, `simplified` TRUE; FALSE and null when no
  /// edges merge.
  KyrVqWire* SimplifyOnShell(class KyrVqBody* result, class KyrVqShell* shell,
                             KyrSubdBoolean& simplified);

  // Runs of consecutive edges on one border or one face of a shell
  // (KyrVqWire_ConsecutiveRuns.cpp). Both start at `start` (required, live) and go forward in
  // the wire's order, never past the wire's first bounding edge; each edge of the run must be
  // simplifiable on the same place of `shell` (required), and the run ends after an edge whose
  // end is a stop. TRUE when a run of at least two edges was appended to `edges` and to
  // `intersections` (both required, left untouched on FALSE); `place` is set to null on entry
  // and to the start edge's place on TRUE. A dead edge or place raises 0x2000d.
  /// The run along one border edge of `shell`: the border bounding edges of the run's edges
  /// share one model edge; `border` receives the start edge's border bounding edge.
  KyrSubdBoolean ExtractConsecutiveEdgesOnSameBorder(
      class KyrVqShell* shell, class KyrSubdBoundingEdge* start,
      class KyrSubdArrayBoundingEdgeP* edges, class KyrSubdArrayIntersectionEdgeP* intersections,
      class KyrSubdBoundingEdge** border);
  /// The run inside one face of `shell` (the same face object); `face` receives it.
  KyrSubdBoolean ExtractConsecutiveEdgesOnSameFace(
      class KyrVqShell* shell, class KyrSubdBoundingEdge* start,
      class KyrSubdArrayBoundingEdgeP* edges, class KyrSubdArrayIntersectionEdgeP* intersections,
      class KyrSubdFace** face);

  // ---- Wire limits and positions against a disconnector (KyrVqWire_Positions.cpp) ---------
  /// Appends to `limits` (required) one record per run of bounding edges between two vertices
  /// with twin data, in domain order, each with the position its ends give (a confused edge's
  /// ends become BOUNDARY; two known, different ends INCOMPATIBLE), writing the position into
  /// the twin data of an end that had none. TRUE when a record is neither UNKNOWN nor
  /// BOUNDARY. A missing array, unestablished adjacent vertices, dead edges or limits, or an end
  /// position that cannot combine raise 0x2000d.
  KyrSubdBoolean InitWireLimits(class KyrSubdArrayWireLimitsP* limits);
  /// Gives a position to every UNKNOWN record of `limits`, alternating from the first known one
  /// backwards and forwards; BOUNDARY records keep the alternation as it is.
  void FillPosition(class KyrSubdArrayWireLimitsP* limits);
  /// From record `index` on, each UNKNOWN record takes `position` and the next one its reverse;
  /// BOUNDARY records change nothing; a positioned record restarts the alternation from its own
  /// position (its reverse at the level "GxR8RI3 Orx Level" 127 or later). A null record
  /// raises 0x2000d.
  void FillPositionFromIndex(class KyrSubdArrayWireLimitsP* limits, int index,
                             KyrSubdPosition position);
  /// Computes the wire's limits and fills their positions into the twin data of their ends; the
  /// records are released. A wire with no positioned limit starts IN when its first vertex has
  /// twin data, OUT otherwise.
  void ComputePositions();
  /// Walks the wire from `edge`, leaving it at `vertex`, over adjacent vertices: appends
  /// (`direction` TRUE) or prepends (FALSE) every edge met after `edge` to `edges`, and stops at
  /// the first vertex with twin data (its position goes to `position`), at a free end, or by
  /// `stopMode` (TRUE: back at the wire's start vertex; FALSE: back at the far vertex of `edge`,
  /// `looped` then TRUE). Dead occurrences raise 0x2000d; a direction other than TRUE or FALSE,
  /// or a broken adjacency, 0x20006.
  void PropagateInOneDirection(KyrSubdBoundingEdge* edge, KyrSubdBoundingVertex* vertex,
                               KyrSubdBoolean direction, KyrSubdBoolean stopMode,
                               class KyrSubdArrayEdgeP* edges, KyrSubdPosition& position,
                               KyrSubdBoolean& looped);
  /// The piece of the wire around its bounding edge `edge` (appended to the empty `edges` in
  /// domain order) and that piece's position against the disconnector, from the twin data met
  /// at both ends. A contradiction answers INCOMPATIBLE when `incompatibility` is not TRUE, and
  /// raises 0x20006 otherwise; an edge of another wire or a non-empty array also 0x20006.
  void PropagatePositionVsDisconnector(KyrSubdBoundingEdge* edge, KyrSubdBoolean stopMode,
                                       KyrSubdBoolean incompatibility,
                                       class KyrSubdArrayEdgeP* edges, KyrSubdPosition& position);
  // Cuttings, intersection results and their journal, split of a one-edge wire
  // (KyrVqWire_IntersectionResults.cpp).
  /// Appends the cutting vertices in the interior of the wire's bounding edges, then those on
  /// their boundaries, then their cutting edges (each group in domain order); answers the
  /// number appended.
  int GetCuttings(class KyrSubdArrayOccurenceP& cuttings);
  /// Appends the cutting edges of every bounding edge, in domain order
  /// (KyrSubdEdge::GetCuttingEdges); answers the number appended.
  int GetCuttingEdges(class KyrSubdArrayOccurenceP& cuttings);
  /// Appends the intersection vertices at the ends of every bounding edge that bound no
  /// confusion, in domain order (KyrSubdEdge::GetCuttingVerticesInBoundary); answers the number
  /// appended.
  int GetCuttingVerticesInBoundary(class KyrSubdArrayOccurenceP& cuttings);
  /// Appends the cutting vertices inside every bounding edge that bound no confusion, in domain
  /// order (KyrSubdEdge::GetCuttingVerticesInInterior); answers the number appended.
  int GetCuttingVerticesInInterior(class KyrSubdArrayOccurenceP& cuttings);
  /// The interior cutting vertices, then the boundary ones; answers the sum of both counts.
  int GetCuttingVertices(class KyrSubdArrayOccurenceP& cuttings);
  /// A new body in `factory` around the input edges the wire's edges come from, for an error to
  /// point to: each model edge that is not frozen is replaced by the one other edge `journal`
  /// (may be null) traces it back to, and left out when it comes from several; an edge equal to
  /// the one taken just before is taken once. The cells are wrapped into domains by the
  /// create-domains tool, its result left inactive. Null when no cell remains or without
  /// factory; the tool's errors pass on.
  class KyrBody* BuildBodyForErrorFromOrigin(class KyrOrxJournalList* journal,
                                             class KyrGeoFactory* factory,
                                             class KyrSoftwareConfiguration* configuration);
  /// Appends the intersection results of every bounding edge of the wire, in domain order
  /// (KyrSubdBoundingEdge::RetrieveIntersectionResults).
  void RetrieveIntersectionResults(class KyrSubdArrayOccurenceP* results);
  /// Reports in `journal` one creation item (type 21) per occurrence of `occurrences` that has a
  /// model cell, its parents being the input cells it came from as the reporting tri-states say
  /// (`result` is not used). A null array, journal, occurrence or parent, or more than one
  /// container face where one is expected: 0x2000d.
  void BuildIntersectionJournal(class KyrSubdArrayOccurenceP* occurrences, class KyrVqBody* result,
                                class KyrOrxJournalList* journal, KyrSubdBoolean edgeReporting,
                                KyrSubdBoolean faceReporting);
  /// The wire rebuilt in `body` (required) with fewer edges, when the platform's simplification
  /// of its edge curves on `surface` merges some of them: every edge must lie on `surface` (a
  /// p-curve on it, or an edge curve holding one). With `closure` TRUE a closed wire is not
  /// merged across its closure. Answers the new wire, added to the body's domains, with
  /// `modified` 1, each new edge journalled as absorbing the edges it replaces and an open
  /// wire's ends as modified; null with `modified` -1 when nothing merges (nothing is made). A
  /// touched wire, an edge off the surface or a missing class: 0x2000d.
  KyrVqWire* Simplify(class KyrVqBody* body, class KyrSurface* surface, KyrSubdBoolean closure,
                      KyrSubdBoolean& modified);
  /// Cuts the closed wire of one edge into two edges at the middle parameter of that edge
  /// (`body` holds the wire). Missing body, factory, edge or points, a touched wire or one of
  /// another number of edges: 0x2000d.
  void SplitSingleEdgeWire(class KyrVqBody* body);
  // ---- Choice among the projection solutions (KyrVqWire_Projection*.cpp, _Solution*.cpp)
  /// Selects the wire's cuttings among its projected pieces and deletes the other pieces: the
  /// inner form fills a new cuttings array (one slot per edge use), then DeleteNonCuttings runs
  /// on it whatever happened. `maxDistance` receives the largest projection distance of the
  /// chosen solution (the platform's infinite value when none was measured). A platform error of
  /// the selection is raised again after the clean-up; a wire without edge uses raises 0x2000d.
  void SelectCuttings(int mode, double& maxDistance);
  /// Fills `cuttings` (required; n null slots are appended first) with the confused edges
  /// selected on each edge: from the level of SmartProject_PartialSolution on or in mode 2 by
  /// the enumerated solutions and ChooseCuttings, below it by the older single connected
  /// cutting with its distance check. The solutions made are deleted on every exit.
  void SelectCuttings(class KyrSubdArrayArrayConfusedEdgePP* cuttings, int mode,
                      double& maxDistance);
  /// Keeps on each edge the confused edges of its slot of `cuttings` (required) and removes the
  /// others (all of them for a null slot); each slot array is then deleted and its slot set to
  /// null. From the level of Projection_NoSecondAbsorbantOnExtremityWire on, the selected pieces
  /// are first isolated into model edges of their own.
  void DeleteNonCuttings(class KyrSubdArrayArrayConfusedEdgePP* cuttings);
  /// Appends the projection results of every bounding edge, in wire order, to `results`
  /// (required, else 0x2000d); nothing for a wire without edges.
  void RetrieveProjectionResults(class KyrSubdArrayOccurenceP* results);
  /// Merges, edge by edge, the limits of the projected intervals as they were merged on the
  /// shell (the table's MergeWireLimits); each table is deleted before an error passes on.
  void MergeLimitsAsOnShell();
  /// Writes the header of the wire's projection data dump to `out`.
  void DumpProjectionData(class KyrOrxOutput& out);
  /// Compares solutions `a` and `b` (same non-zero size) slot by slot and rewrites `b` into their
  /// combination when a slot is identical or was joined: 0 when they stay apart, otherwise 1, 2
  /// or 3 (`b` then stands for both).
  int Compare(class KyrSubdArrayArrayConfusedEdgePP* a, class KyrSubdArrayArrayConfusedEdgePP* b);
  /// TRUE when `a` equals `b` on the slots `a` covers (both limits coincide) and `b` covers more.
  KyrSubdBoolean IsNarrowPartial(class KyrSubdArrayArrayConfusedEdgePP* a,
                                 class KyrSubdArrayArrayConfusedEdgePP* b);
  /// Moves the chosen slot arrays into `second` (choice 1 swaps the slot with `first`'s, 2 keeps
  /// `second`'s): 0 when every slot received a non-empty chosen array, 1 otherwise.
  int NewSolution(class KyrSubdArrayArrayConfusedEdgePP* first,
                  class KyrSubdArrayArrayConfusedEdgePP* second, const int* choices);
  /// Reverses `edges` (required and not empty, else 0x2000d) in place.
  void ReverseConfusedEdgeArray(class KyrSubdArrayConfusedEdgeP* edges);
  /// Removes the projected pieces whose degenerated projection is connected.
  void SuppressDegDegConnected();
  /// Enumerates the projection solutions into `count` and `solutions` (owned by the caller).
  void ComputeSolutions(int& count, class KyrSubdArrayArrayConfusedEdgePP**& solutions);
  /// The older single start of the selection: its intersection vertex, edge and index.
  class KyrSubdIntersectionVertex* InitCuttings(KyrSubdBoundingEdge*& edge, int& index);
  /// Grows one connected cutting from `start` on `edge` (index from 1) into `cuttings`.
  void ComputeConnectedCutting(class KyrSubdIntersectionVertex* start, KyrSubdBoundingEdge* edge,
                               class KyrSubdConfusedEdge* forced, int index,
                               class KyrSubdArrayArrayConfusedEdgePP* cuttings, int incomplete);
  /// TRUE when `chain` comes before the wire vertex `vertex` of interleaved rank `rank`, FALSE
  /// after it, UNSET (2) when undecided; `ranks` gives the faces' orders and edges' ranks.
  KyrSubdBoolean IsBeforeForProjectionSolution(class KyrSubdArrayConfusedEdgeP* chain,
                                               KyrVqVertex* vertex, int rank,
                                               KyrOrxHashTableWithAssoc* ranks);
  // Enumeration of the projection solutions and degenerated pieces (_ProjectionSolutions.cpp,
  // _DegeneratedStretches.cpp)
  /// The start of the next solution: the first free interval, on the first edge that holds more
  /// confused edges than the `count` `solutions` so far (or the `covering` arrays, one per slot,
  /// from the level of SmartProjection_FaceOrdering on; may be null) use there. `edge` and
  /// `index` (from 1) receive its edge, `confused` (may be null) its confused edge; null when
  /// every edge is covered.
  class KyrSubdIntersectionVertex* FindFirstCuttings(
      int count, class KyrSubdArrayArrayConfusedEdgePP** solutions,
      class KyrSubdArrayConfusedEdgeP** covering, KyrSubdBoundingEdge*& edge, int& index,
      class KyrSubdConfusedEdge** confused);
  /// The first intersection vertex alone on the start limit of its edge, with that edge and its
  /// index (from 1); null (and 0) when there is none.
  class KyrSubdIntersectionVertex* RetrieveUniqueIV(KyrSubdBoundingEdge*& edge, int& index);
  /// TRUE when the point onto which `confused` (live) projected (live) or a vertex of its report
  /// ring links an edge; from the level of Projection_ProjEdgeEdge on also any intersection
  /// vertex of that point's model vertex.
  KyrSubdBoolean IsConnected(class KyrSubdConfusedEdge* confused);
  /// TRUE when `confused` (live) is degenerated and its degenerated projection is connected; a
  /// projection closed on one model vertex first becomes that vertex's intersection vertex.
  KyrSubdBoolean IsDegDegConnected(class KyrSubdConfusedEdge* confused);

 private:
  /// The lay-down intervals that start at the wire's start vertex along the edges of `chain`,
  /// appended to `intervals`.
  void ComputeIntervals(class KyrSubdArrayEdgeP* chain, double tolerance,
                        class KyrSubdArrayLayDownIntervalP* intervals);
  /// Fills the gaps on the shell at every vertex of the wire (both ends of an open wire).
  void FillGapOnShellForAdmissible(double tolerance, class KyrSubdArrayOccurenceP* occurrences);
  /// The volume's engine volume when `owner` is a volume: it must exist and be alive (else a
  /// null report and null). Null for any other owner.
  static KyrSubdVolume* SubdVolumeOfOwner(KyrVqTopology* owner);

  // ---- Choice among the projection solutions (KyrVqWire_Projection*.cpp, _Solution*.cpp)
  friend class KyrVqWireProjectionChoiceTestPeer;
  /// Appends to `cuttings` (required) the confused edges of the solution chosen among the
  /// `count` `solutions` (ranked by their largest projection distance, merged, set aside when
  /// narrow, far or doubled); `maxDistance` (may be null) receives the chosen distance. An
  /// ambiguous choice raises "TopObInSmartProjEqualSolution_ERR_4520"; mode 1 with a chosen
  /// solution that does not cover every edge "TopObInSmartProjIncompleteSolution_ERR_4522".
  void ChooseCuttings(int count, class KyrSubdArrayArrayConfusedEdgePP** solutions,
                      class KyrSubdArrayArrayConfusedEdgePP* cuttings, int mode,
                      double* maxDistance);
  /// The largest projection distance of `solution` (required), measured at the ends of its
  /// projected run from the level of SmartProjection_ExtremityDistance on; at least 0.
  double ComputeMaxDistance(class KyrSubdArrayArrayConfusedEdgePP* solution);
  /// The limits of `b` that stand for limits of `a` (same model vertex at one wire position),
  /// by position 0 to 2n in a new array `common` owned by the caller: TRUE when any.
  KyrSubdBoolean GetCommonProjectionVertices(class KyrSubdArrayArrayConfusedEdgePP* a,
                                             class KyrSubdArrayArrayConfusedEdgePP* b,
                                             class KyrSubdArrayArrayIntersectionVertexPP*& common);
  /// A new solution `merged` (owned by the caller) made of `a` and `b` around their `common`
  /// projection vertices.
  void BuildMergedSolution(class KyrSubdArrayArrayConfusedEdgePP* a,
                           class KyrSubdArrayArrayConfusedEdgePP* b,
                           class KyrSubdArrayArrayIntersectionVertexPP* common,
                           class KyrSubdArrayArrayConfusedEdgePP*& merged);
  /// TRUE when some slot of `a` and the same slot of `b` hold one same confused edge.
  KyrSubdBoolean FirstHasCommonProjections(class KyrSubdArrayArrayConfusedEdgePP* a,
                                           class KyrSubdArrayArrayConfusedEdgePP* b);
  /// TRUE when `a` lies within `b` on every slot and differs from it somewhere.
  KyrSubdBoolean FirstIsNarrow(class KyrSubdArrayArrayConfusedEdgePP* a,
                               class KyrSubdArrayArrayConfusedEdgePP* b);
  /// TRUE when `a` is narrow against `b` and `b` is no farther from the wire over `a`'s extent.
  KyrSubdBoolean NarrowIsFar(class KyrSubdArrayArrayConfusedEdgePP* a,
                             class KyrSubdArrayArrayConfusedEdgePP* b);
  /// TRUE when every projection result of `solution` is reached from two sources or more.
  KyrSubdBoolean HasDoubleSolution(class KyrSubdArrayArrayConfusedEdgePP* solution);
  /// TRUE when every confused edge of `a` is reached again, from another source, by `b`.
  KyrSubdBoolean IsDoubledIn(class KyrSubdArrayArrayConfusedEdgePP* a,
                             class KyrSubdArrayArrayConfusedEdgePP* b);
  /// TRUE when `solution` has slots and none holds exactly one confused edge.
  KyrSubdBoolean IsClosedSolution(class KyrSubdArrayArrayConfusedEdgePP* solution);
  /// TRUE when every projected slot of `solution` runs from one extremity of its edge to the
  /// other; with `strictness` 1 an empty slot fails, with 0 it is skipped.
  KyrSubdBoolean IsRecovered(class KyrSubdArrayArrayConfusedEdgePP* solution, int strictness);
  /// Relation of slot arrays `a` and `b` on `edge` into `relation` (0 apart or identical, 1 `a`
  /// contains `b`, 2 `b` contains `a`, 3 overlap); TRUE when both limits coincide.
  KyrSubdBoolean CompareSlotLimits(KyrSubdBoundingEdge* edge, class KyrSubdArrayConfusedEdgeP* a,
                                   class KyrSubdArrayConfusedEdgeP* b, int& relation);
  /// Joins the overlapping slot arrays `a` and `b` on `edge` into `out` through their first
  /// shared confused edge: 0 joined, -2 when they share none.
  int MergeOverlappingSlots(KyrSubdBoundingEdge* edge, class KyrSubdArrayConfusedEdgeP* a,
                            class KyrSubdArrayConfusedEdgeP* b,
                            class KyrSubdArrayConfusedEdgeP* out);
  /// 1 when slot array `a` is listed along `edge`, -1 against it, 0 undecided.
  int IsSlotAlongEdge(KyrSubdBoundingEdge* edge, class KyrSubdArrayConfusedEdgeP* a);
  /// Chains the confused edges of every slot of `solution` (required).
  void ChainSolutionSlots(class KyrSubdArrayArrayConfusedEdgePP* solution);
  /// Reorders `slot` (required) so that confused edges that touch stand next to each other.
  void ChainConfusedEdgeSlot(class KyrSubdArrayConfusedEdgeP* slot);

  KyrSubdVolume* subdVolume_ = nullptr;
};

/// Makes the tie that presents `KyrWire` on a `KyrVqWire` (null when allocation fails).
extern "C" KyrBaseUnknown* CreateTIEKyrWireKyrVqWire(void* implementation, void* passThrough);
