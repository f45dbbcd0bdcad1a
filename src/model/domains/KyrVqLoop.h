#pragma once

#include <cstdint>

#include "KyrVqClassMacros.h"
#include "KyrVqEdgeDomain.h"

class KyrCloneManager;
class KyrEdge;
class KyrMathBox;
class KyrOrxLimitsRequest;
class KyrOrxQueryManager;
class KyrPCurve;
class KyrSurLimits;
class KyrSurface;
class KyrVqEdge;
class KyrIOrxObject;
class KyrSubdArrayBarP;
class KyrSubdBar;
class KyrSubdFace;
class KyrSubdGraph;
class KyrSubdPath;
class KyrCrvParam;
class KyrMathPoint;
class KyrSubdArrayBoundingEdgeP;
class KyrSubdArrayEdgeP;
class KyrSubdArrayIntersectionVertexP;
class KyrSubdArrayOccurenceP;
class KyrSubdArrayCrvParam;
class KyrSubdEdge;
class KyrSurParam;
class KyrSubdIntersectionSkin;
class KyrVqShell;
class KyrTransfoManager;
class KyrVqDomainBrdrIter;

/// A loop: a closed chain of edges bounding a face (a domain of dimension 1, high dimension 2).
/// Its uses are the edge domain's chain of engine edge curves, each carrying the p-curve of its
/// edge on the face's surface. The loop adds its sense in the face, the making of the edge curve
/// of each edge it receives, insertion at a position counted in its direction on the surface,
/// the signed area, inversion, the face and surface it lies on, its upward links to its face and
/// its border iterator (KyrVqLoopBrdrIter). Type code 0x8112005; stream type 521; pooled in the
/// TOPO family. Locations: -1 inner, 1 outer, 2 full, 10 unset (a new loop).
///
/// Sense in the face: 0 for a full loop; otherwise -1 when the reversed-in-face flag (edge
/// domain flag bit 5) is set, +1 when clear. The chain runs backwards on the surface when the
/// sense (0 counting as +1) times the geometry orientation of the owning face is -1.
///
/// Errors: the model internal error 0x20010 for an insertion position out of range (and for
/// p-curves of one loop on different surfaces in CalcArea), 0x2000c for a use orientation
/// other than 1 and -1 in CalcArea, 0x20012 for a border iterator without loop; the invalid
/// upward modelling error 0x20009 for an upward link that is not located, or located elsewhere
/// than -1, 1 or 2. The engine internal error 0x2000e when RetrieveSurface finds neither face
/// nor first edge; 0x2000d (0x20006 for the orientation) when AddEdge is given a dead edge or an
/// orientation other than 1 and -1.
class KyrVqLoop : public KyrVqEdgeDomain {
  KYR_VQ_DECLARE_META();
  KYR_VQ_DECLARE_CONCRETE();

 public:
  /// Makes an empty loop in `container` (location 10, no body, no owning face), presenting
  /// `KyrLoop` through its tie.
  explicit KyrVqLoop(KyrOrxContainer* container);
  /// Clears the owning face, then destroys the edge domain part. A hermetic loop destroyed while
  /// a subdivision session runs is a null report (a destructor cannot raise the engine's error).
  ~KyrVqLoop() override;

  // Identity and copies (KyrVqLoop.cpp).
  bool _IsStreamable(int level, unsigned char& flag) const override;
  /// Writes the loop's record: the edge domain's (src/persistence/KyrVqLoop_Stream.cpp).
  void Stream(KyrOrxStream& stream) const override;
  /// Reads the loop's record: the edge domain's; its errors pass.
  void UnStream(KyrOrxStream& stream, KyrListPtrKyrIOrxObject& linked) override;
  /// 521.
  int GetType() const override;
  /// The size of a loop object.
  int GetStaticMemoryBytes() const override;
  /// 2.
  int GetDependencyDimension() const { return 2; }
  /// The stream-repair hook: nothing to repair on a loop.
  void ExceptionalRattrap() {}
  /// 176.
  int GetLimitsManagement() const override { return 176; }
  /// 1.
  KyrSubdBoolean IsLoop() override { return KyrSubdBooleanTrue; }
  /// -1: a loop is no wire.
  KyrSubdBoolean IsWire() override { return KyrSubdBooleanFalse; }
  /// -1: a plain loop is no loop of confused edges.
  KyrSubdBoolean IsConfusedLoop() override { return KyrSubdBooleanFalse; }
  /// Null: a plain loop has no loop of confused edges.
  KyrVqLoop* GetConfusedLoop() override { return nullptr; }
  // Copies and moves (KyrVqLoop_Copy.cpp). The levels are those of the manager's software
  // configuration (its general level); without configuration the newest behaviour runs.
  /// A copy of the loop in the manager's target factory, placed in the body being cloned with
  /// the loop's location: one use per use of the source (two for a full loop) on the image of
  /// its edge, the image of its p-curve as support (a frozen edge that is its own image keeps
  /// its p-curve). For the face being cloned, the copy lies on that face with the source's
  /// sense. Null after a null report when the copy, the iterator, an image or a new use is
  /// missing (the copy stays in its factory); an error destroys the iterator and passes.
  KyrIOrxObject* Clone(KyrCloneManager& manager) override;
  /// The same copy on the transformed images, each use turned to run with its transformed
  /// p-curve. With the identity, from KyrOrxVersionLevel_LoopClone_KeepEdgeOrder, a source that
  /// runs backwards keeps its chain order in the copy, which is marked reversed in its face.
  /// Null after a null report when the source has no face. A cached box on the surface follows
  /// a pure translation (made on the image surface, its 3D box shifted). From
  /// KyrOrxVersionLevel_KyrVqLoop_CloneAndMoveOBBs, for a manager that copies only bodies, an
  /// oriented box held by the source needs its copy, not built yet (0x20001,
  /// KyrVqLoop::CloneAndMove3D).
  KyrIOrxObject* CloneAndMove3D(KyrTransfoManager& manager) override;
  /// Moves the loop in place: each use's p-curve becomes its image; when some edge has another
  /// image, the loop is rebuilt on its face (each edge taken out of the face and its image put
  /// back with the use's side and the image of its p-curve); the definition is then completed.
  /// A missing face, edge or image is a null report and the move goes on. During a subdivision
  /// the scar of the face's intersection skin follows: an edge taken out of it has its image's
  /// engine edge put back. An oriented box held by the loop needs its move, not built yet
  /// (0x20001, KyrVqLoop::Move3D).
  void Move3D(KyrTransfoManager& manager) override;
  // Comparison (KyrVqLoop_Compare.cpp).
  /// Same as another loop with the same orientation against its face (0 full, -1 reversed, +1)
  /// and the same cycle of edges (context.CompareEdgeDomains); Error against a non-loop.
  KyrCompareTopologyOutcome CompareWithTopology(KyrCompareTopoContextImp& context,
                                                KyrVqTopology* other) override;

  // Sense and edges (KyrVqLoop_Edges.cpp).
  /// 0 for a full loop, -1 when reversed in its face, +1 otherwise.
  short GetSense() const;
  /// Whether a walk of the chain backwards runs in the loop's direction on the surface: the
  /// sense (0 as +1) times the geometry orientation of the owning face (+1 without face) is -1.
  bool RunsBackwards();
  /// Toggles the reversed-in-face flag; clears it for a full loop.
  void Invert() override;
  /// Appends a use of `cell` (an edge) with `orientation` through AddEdgeImpl. A null cell, or a
  /// cell that is not an edge, is a null report and nothing is added.
  void AddCellImpl(KyrVqCell* cell, short orientation) override;
  /// Makes the engine edge curve of a use of `edge` with `orientation` (1 or -1) in the loop,
  /// with its two bounding vertices on the edge's vertices and points, appends it at the end of
  /// the chain and answers it. An edge curve of the edge that belongs to no loop is given to the
  /// garbage collector. A null edge is a null report and null.
  KyrSubdEdgeCurve* AddEdgeImpl(KyrVqEdge* edge, short orientation);
  /// Inserts a use of `edge` with `orientation` at `position`, counted from 1 in the loop's
  /// direction on its surface. An empty loop accepts only position 1; in a loop of n uses,
  /// position n + 1 (and 0) appends at the end and position 1 makes the new use the first one;
  /// any other position above n + 1 throws 0x20010. The first use stays first otherwise. A null
  /// edge, or one that is not an edge of this model, is a null report.
  void InsertEdge(KyrEdge* edge, unsigned int position, short orientation);
  /// A new border iterator (the caller destroys it); null after a null report when none can be
  /// allocated.
  KyrVqDomainBrdrIter* CreateBrdrIter() override;

  // Area (KyrVqLoop_Area.cpp).
  /// The signed area enclosed on the surface: the sum of the areas swept by the p-curves of the
  /// uses, negated, except for a loop reversed in its face. It is positive for a loop that runs
  /// counter-clockwise on the surface in its sense (an outer loop), negative for one that runs
  /// clockwise (a hole), KyrPCurveIntegr counting clockwise positive. 0 for a loop not closed and
  /// for a full loop; 0 after a null report when a use lacks its p-curve, a bounding vertex or a
  /// support point.
  double CalcArea();

  // Position and orientation by geometry (KyrVqLoop_Position.cpp).
  /// The turning sense of the loop on its surface from the loop-orientation operator on the
  /// p-curves of its edges: 1, -1, or 0 when the operator cannot tell. The engine's factory is
  /// used for a confused loop, the loop's own otherwise (0x2000d when missing); a loop without
  /// edges or whose edges lack p-curves or vertex parameters raises 0x2000d.
  KyrSubdBoolean MathematicalCalculateOrientation(const KyrSoftwareConfiguration* configuration);
  /// TRUE for an outer loop turning positively and an inner loop turning negatively, the turning
  /// sense taken against the reversed bit; a full loop is correct when its first edge's adjacent
  /// edge across the session's current shell is its next edge; FALSE otherwise.
  KyrSubdBoolean CheckOrientation(const KyrSoftwareConfiguration* configuration);
  /// The position of a surface point against the loop, with the boundary edges met and the
  /// point's parameters on them.
  KyrSubdPosition MathematicalCalculatePosition(const KyrSurParam& point, KyrSubdBoolean mode,
                                                double tolerance,
                                                KyrSubdArrayBoundingEdgeP* boundaryEdges,
                                                KyrSubdArrayCrvParam* boundaryParams,
                                                KyrPCurve*** pcurvesCache,
                                                KyrCrvParam** paramsCache, KyrSubdBoolean* inGap);
  /// The position of an engine edge against the loop from ten samples along it.
  KyrSubdPosition MathematicalCalculatePosition(KyrSubdEdge* edge, KyrSubdBoolean* inGap,
                                                KyrPCurve*** pcurvesCache,
                                                KyrCrvParam** paramsCache,
                                                KyrSubdBoundingEdge** singleBoundaryEdge);
  /// The position of another loop against this one: its edges in walk order, or the samples of
  /// its first edge when it is full; Out against a full loop.
  KyrSubdPosition MathematicalCalculatePosition(KyrVqLoop* other);
  /// The loop's position from the positions of its vertices against the 2D disconnector.
  KyrSubdPosition RetrievePositionVs2DDisconnector();
  /// Checks the curve of each edge, stopping after the first TRUE.
  KyrSubdBoolean CheckCurve();
  /// A 3D point of one of the loop's edges out of any scar.
  void EvaluateXYZPointOutOfScar(KyrMathPoint& point, KyrSubdBoolean& found);

  // Orientation against the face (KyrVqLoop_Life.cpp).
  /// 0 for a loop located KyrLocationFull; otherwise FALSE when the loop runs against its face
  /// (the reversed bit set), TRUE when not.
  KyrSubdBoolean GetOriVsFace() const;
  /// A full loop only clears the reversed bit. A boundary loop takes FALSE as the reversed bit
  /// set and TRUE as clear; any other value is a null report and changes nothing.
  void SetOriVsFace(KyrSubdBoolean orientation);
  /// The loop's engine face (RetrieveFace).
  KyrSubdBoundingFace* GetFace() { return RetrieveFace(); }

  // Face and surface (KyrVqLoop_Face.cpp).
  /// The engine face of the face that owns the loop, null when none or not a unique one.
  KyrSubdFace* GetOwningSubdFace() const { return owningSubdFace_; }
  /// Stores `face` as the owning engine face when it differs from the one held.
  void SetFace(KyrSubdFace* face);
  /// The owning engine face; without one, the engine face of the exclusive owning cell when it
  /// is a face and the loop is used; null otherwise.
  KyrSubdBoundingFace* RetrieveFace() override;
  /// The support surface of RetrieveFace; without face, the surface of the p-curve of the first
  /// use. Throws the engine internal error 0x2000e when there is neither face nor live first use.
  KyrSurface* RetrieveSurface() override;
  /// Recomputes the owning engine face from the owner entries: the engine face of the only
  /// owner when it is a face; with several owners, of the only face among them in the loop's
  /// upward context; null otherwise.
  void UpdateOwningSubdFace();
  /// Activates the owner entry of the face `owner` under `link`, which must be located at -1, 1
  /// or 2 (else 0x20009), and makes the face's engine face the loop's face. A null owner, or one
  /// that is no face with a live engine face, is a null report.
  void AddUpwardLink(KyrVqTopology* owner, KyrVqLinkType link) override;
  /// Deactivates it; the loop's face moves to another owning face of the same upward context, or
  /// to none.
  void RemoveUpwardLink(KyrVqTopology* owner, KyrVqLinkType link) override;
  /// Deactivates every entry and forgets the face.
  void RemoveAllUpwardLink() override;

  // Stream (src/persistence/KyrVqLoop_Stream.cpp; Stream and UnStream forward to the edge
  // domain's record).
  /// Replaces the cached box by a new box on `surface` with a copy of `limits`, owning a 3D box
  /// that copies `box`, with `mode` (0 or 1).
  void DefineBoxFromStream(const KyrSurLimits& limits, KyrSurface* surface, int mode,
                           const KyrMathBox& box);
  /// Recovers the p-curve of a use of `edge` that a record lacks: when exactly one p-curve
  /// carries both end points of the edge on its edge curve it becomes `curve`, and the error
  /// output is told either way. Nothing when `curve` is already set or the edge lacks its curve
  /// or end points; a use still without p-curve is a null report.
  void UnStream_OldRattrap(KyrOrxStream& stream, KyrVqEdge* edge, KyrPCurve*& curve);
  /// Whether the loop holds a cached box on its surface that can be written: a box on the
  /// loop's current surface (made for it and still matching its tag) that owns a 3D box. Fills
  /// the limits, the surface, the mode and the 3D box when it answers true. False without
  /// cached box, without definition (neither compact block nor chain) or for a stale box.
  bool HasStreamableBox(KyrSurLimits& limits, KyrSurface*& surface, int& mode, KyrMathBox& box);
  /// Answers a limits request (KyrVqLoop_LimitsRequest.cpp): for a request of kind 2 the loop
  /// reads whether its cached box could be written and the box's mode; it changes nothing, for
  /// any kind.
  void DoLimitsRequest(KyrOrxLimitsRequest& request, KyrOrxQueryManager* manager);

  // Advanced boxes (KyrVqLoop_AdvancedBox.cpp): the oriented box (type 1) and the cloud of
  // oriented boxes (type 2) of the loop on its support surface, cached on the edge domain.
  /// True for types 1 and 2; for any other type, the topology's answer.
  bool IsAdvancedBoundingBoxTypeAvailable(int type) const override;
  /// Request 0 (whether the loop keeps a cache of `boxType`): true for types 0, 1 and 2.
  /// Request 1 (whether a value is cached): for type 0 the cached box on the surface, for type 1
  /// the oriented box cache, for type 2 the cloud cache; false for other types and requests.
  bool IsAdvancedBoundingBoxCache(int boxType, int request) const override;
  /// The advanced box of the loop: a cached oriented box or cloud when one is asked and kept;
  /// -1 when the loop has no surface or no limits on it. A box of type 0 (the only type this
  /// platform makes) is the loop's plain box, as for any topology.
  int GetAdvancedBoundingBox(KyrMathAdvancedBox& box) override;

  // Engine-side operations (KyrVqLoop.cpp).
  /// The cached box on the surface, null when not computed.
  KyrSubdBoundingBox* HasAlreadyBox() override { return GetCachedBox(); }
  /// The engine's self-check of the loop in a session of its own: the loop's checks
  /// (_SubdCheck), then its self-intersection test. When the diagnoses must be dumped or the
  /// loop crosses itself, prints between two lines of 47 'X' the heading "   Check of Loop
  /// <tag>:", the diagnoses and, for a crossing, "         ***** AUTO-INTERSECTING *****".
  /// Diagnoses that must be thrown raise 0x2000d; so do a missing factory, session
  /// parameters or container body. An engine error closes the session and is thrown again.
  void SubdCheck() override;
  // Life cycle, edge walks and touched state (KyrVqLoop_Life.cpp). Each walk expands a compact
  // definition, starts at the first edge and takes the next edge before it treats the current
  // one; a loop without first edge does nothing unless said otherwise.
  /// Takes every edge out of the chain and unlinks the loop from its face. An edge of this loop
  /// must be modifiable; it is isolated, its model edge forgets it and it goes to the garbage
  /// collector. An edge that already left its domain is only unlinked from the chain; one of
  /// another domain raises 0x2000d, as does a hermetic loop.
  void Isolate() override;
  /// Refuses a hermetic loop (0x2000d); otherwise nothing (`occurrences` is not used).
  void Destroy(KyrSubdArrayOccurenceP& occurrences) override;
  /// Each edge cleans its boundary twin with `option` (a dead first edge raises 0x2000d).
  void CleanBoundaryTwin(KyrSubdBoolean option);
  /// Each edge cleans its twin with `option`, then its boundary twin with FALSE (a dead first
  /// edge raises 0x2000d).
  void CleanTwin(KyrSubdBoolean option);
  /// Each edge cleans its scar on `skin`.
  void CleanScar(KyrSubdIntersectionSkin* skin);
  /// Each edge updates its macro points.
  void UpdateMacroPoints();
  /// Each edge's model edge (required, else 0x2000d) updates its vertex references.
  void UpdateRefToVertices();
  /// Each edge propagates its multi-confusion state `state`.
  void PropagateMultiConfused(KyrSubdBoolean state);
  /// Marks the loop touched when one of its edges is touched or, with `side` 1, when an end
  /// vertex of an untouched edge carries a cut (an engine bounding vertex of its model vertex
  /// with iso-dimension contents); untouched otherwise (also without edges). The model edges
  /// met up to the first touched edge get report done FALSE. A touched state outside 1 and -1
  /// raises 0x20006.
  void UpdateTouched(KyrSubdBoolean side);
  /// From each touched edge, marks touched the faces of `shell` (and their loops) that meet the
  /// edge's cut end vertices through an uncut use of the same model vertex. Below the level
  /// "Orx_Versionning_Fillet_DuplicateWithUpdateTouched2" the end limit is looked at only when
  /// the start limit is cut.
  void PropagateTouch(KyrVqShell* shell);
  /// Marks every model edge of the loop untouched with report done FALSE.
  void ResetTouchedAndReportDone();
  // Box on the surface (KyrVqLoop_Box.cpp).
  /// The loop's box on its surface, computed once and kept (a second call answers the same
  /// object): a KyrSubdBoundingBoxUV on the loop's surface (RetrieveSurface) with the limits of
  /// CalculateBoxOnSupportFromSubd (of CalculateBoxOnSupportFromCompactDefinition for a compact
  /// loop, which stays compact) and the inflation flag set. Engine internal error 0x2000d
  /// without surface (0x2000e when the loop has neither face nor first use).
  KyrSubdBoundingBox* CalculateBoxOnSupport() override;
  /// The loop's limits on its surface from its bounding edges (expanding a compact definition):
  /// the union of the boxes that each edge's p-curve covers between its vertices' parameters,
  /// a thin box widened across by 50 resolutions on each side when its metric width (width
  /// times the surface's largest first derivative across) lies between 0.4 and 5 resolutions,
  /// is smaller than its metric length and the factor lies between 0.1 and 10. An edge whose
  /// p-curve covers no limits adds nothing; without any box the four outputs stay 0. The surface
  /// is locked during the walk. Engine internal error 0x2000d without factory or surface, for a
  /// dead edge, or an edge without p-curve or vertex parameters on it.
  void CalculateBoxOnSupportFromSubd(double& lowU, double& highU, double& lowV, double& highV);
  /// The same limits read from a compact definition without expanding it (a loop that is not
  /// compact is a null report and the computation goes on); a use without edge, p-curve or
  /// vertex parameters is a null report and adds nothing.
  void CalculateBoxOnSupportFromCompactDefinition(double& lowU, double& highU, double& lowV,
                                                  double& highV);
  /// The loop's own check, then the edge domain's: with a current shell in the session, each
  /// edge and the edge facing it across that shell must lie on opposite sides of their model
  /// edge, else an invalid-topological-data diagnosis "Unsatisfied Euler criterium" (message 21)
  /// on the model edge; the check stops when the parameters say so. Outside any session a null
  /// report; null parameters, a missing or dead first edge, or a model edge missing where a
  /// diagnosis is due raise 0x2000d.
  void _SubdCheck(KyrSubdCheckParameters* parameters) override;
  /// Whether a gap lies between `endLimit` and `startLimit`: TRUE when their parameters stay
  /// apart by `squaredTolerance` (on a closed surface the end limit is first read across the
  /// seam, in u then in v) or, when the parameters meet, their points do not; FALSE otherwise.
  KyrSubdBoolean CreateGap(const KyrSoftwareConfiguration* configuration, double& squaredTolerance,
                           KyrSubdBoundingVertex* endLimit,
                           KyrSubdBoundingVertex* startLimit) override;
  /// Closes the chain (CloseBoundary); a loop without live first edge raises 0x2000e.
  void Close() override;
  /// A confused copy of the loop standing for `side` (1 or -1, else 0x20006) of a confusion:
  /// one confusion limit edge per loop edge, in chain order and with the loop edges'
  /// orientations, each tied to the loop edge by an intersection edge, a confused edge and one
  /// intersection vertex per corner. When the model cells are copied, the new model vertices and
  /// edges are looked up in, or appended to, the correspondence arrays (`oldVertices` and
  /// `newVertices`, `oldEdges` and `newEdges`, all required, else 0x2000d). Outside a
  /// subdivision session a null report and null. An engine error takes the partial copy down
  /// and passes on (KyrVqLoop_Duplicate.cpp).
  class KyrSubdConfusedLoop* Duplicate(KyrSubdBoolean side, KyrSubdArrayVqVertexP* oldVertices,
                                       KyrSubdArrayVqVertexP* newVertices,
                                       KyrSubdArrayVqEdgeP* oldEdges,
                                       KyrSubdArrayVqEdgeP* newEdges);
  /// Shows every edge of the loop in the colour (`red`, `green`, `blue`).
  void VisuLoop(int red, int green, int blue);

  // Boolean steps on the loop's edges: appending (KyrVqLoop_SubdEdit.cpp), topology
  // intersection inside the face (KyrVqLoop_SubdIntersect.cpp), disconnection at the cuttings
  // and propagation against the 3D disconnector (KyrVqLoop_SubdDisconnect.cpp).
  /// Appends the bounding edge `edge` (LinkBoundary) with `orientation` (1 or -1) taken against
  /// the surface: its orientation in the loop is the model edge's geometry orientation times the
  /// face's, the loop's orientation against its face (OriVsFace), `orientation` and the edge's
  /// orientation against its class; 2 when that last one or a factor is unset; a full loop keeps
  /// `orientation`. On a loop that runs against its surface (face geometry orientation times
  /// OriVsFace -1) the edge becomes the first one, so that edges added one by one follow the
  /// surface's direction. A dead edge or one without model edge raises 0x2000d, another
  /// orientation or a model edge without geometry orientation 0x20006.
  void AddEdge(KyrSubdBoundingEdge* edge, short orientation);
  /// Intersects this hermetic loop with the hermetic loop `other` of the same face: each pair of
  /// an edge or gap of this loop with an edge or gap of `other` whose boxes on the surface meet
  /// is intersected (KyrSubdOccurence::IntersectTopology), pairs chosen through a box tree on
  /// `other`'s edges and gaps. Found vertices mark both loops touched and end with the
  /// elimination of redundant cuttings (EliminateRedondancy). With `found`, only whether they
  /// meet is asked: `found` is 0 at entry, 1 at the first vertex, and nothing made is kept (no
  /// journal, no touched mark). Loops whose boxes do not meet are left at once. A missing or
  /// non-hermetic loop, a missing box on the surface or an answer of the box test other than
  /// -1 and 1 raise 0x2000d; on any error the session's list and journal are given back first.
  void IntersectTopology(KyrVqLoop* other, int* found);
  /// The same with the engine edge `edge` (live): every edge, then (when nothing was found) every
  /// gap of the loop is intersected with it. From KyrOrxVersionLevel_Compatible_FatEdge of
  /// "CutModelisableAndCuttingEdges" a full loop intersects its first edge only and copies the
  /// result onto its second; a third edge raises 0x2000d. Found vertices end with
  /// SingleEliminateRedondancy.
  void IntersectTopology(KyrSubdEdge* edge, int* found);
  /// Removes redundant intersection vertices of the loop: at both limits of each gap, at the
  /// end of each edge, then, when the session's journal mode (the parameters' first integer) is
  /// 1, those that the confusions along each edge make redundant. Outside a TRUE subdivision
  /// session a null report, then the same work without the confusion pass.
  void SingleEliminateRedondancy() override;
  /// Builds the reports of the loop's edges whose model edge needs one and has not reported yet
  /// (report done FALSE), into `vertices`, `occurrences` and `edges`, and looks for potential
  /// overlaps of their cuttings in the session's current shell (not for the operation codes 4,
  /// 5, 6 and 8). A missing configuration, dead first edge or missing model edge raise 0x2000d.
  void VerticesCoupling(KyrSubdArrayIntersectionVertexP* vertices,
                        KyrSubdArrayOccurenceP* occurrences, KyrSubdArrayEdgeP* edges);
  /// Cuts the touched edges of the loop at their cuttings, each through its own disconnection:
  /// boundaries first, then interiors; an edge cut into pieces is replaced by them and
  /// collected. From KyrOrxVersionLevel_Boolean_MoveToBoundary of "CutModelisableAndCuttingEdges"
  /// the linked intersection vertices of an edge that stand for its own end vertices and hold no
  /// corner confusion limit are dropped before its interior is cut. An untouched edge gets report
  /// done FALSE and is checked for degeneracy. A full loop has its interior cut on its first edge
  /// only. A hermetic loop or missing session parameters raise 0x2000d, a touched state other
  /// than 1 and -1 0x20006.
  void Disconnect();
  /// The same, each touched edge cut through its model edge together with its leader edges; the
  /// walk ends when the next edge is null, the first edge or the edge itself.
  void DisconnectClass();
  /// The same for a touched loop of the session's current shell, each touched edge cut together
  /// with its adjacent edge across that shell after their cuttings were made to agree. A frozen
  /// loop is left alone. Outside a TRUE session, or without parameters or current shell, 0x2000d.
  /// An error met on the way collects the current edge when it already left the loop, and
  /// passes.
  void AdjacentDisconnect();
  /// The loop's share of the propagation over the faces of an intersection skin against its 3D
  /// disconnector: TRUE when its edges give its face contradictory positions (the skin is then
  /// marked as holding incompatible positions); a first side found is kept in the record of the
  /// face's intersection skin.
  KyrSubdBoolean AddAdjacentFacesVs3DDisconnector(KyrSubdIntersectionSkin* skin,
                                                  KyrVqShell* shell, uint8_t flag);

  // Graph of the face decomposition (KyrVqLoop_Graph.cpp).
  /// Makes the loop's bars and connectors in the face decomposition graph `graph` (a loop of
  /// location 1 also gets a path registered in the graph; locations other than 1 and -1 raise
  /// 0x20007).
  void CreateGraphObjects(KyrSubdGraph& graph);
  /// The same for a loop of location 2 (another location, or a loop without live first and
  /// previous edges, raises 0x20007): each edge and its twin on the same model edge (across the
  /// session's current shell, or for a loop of confused edges the next confusion-limit edge on
  /// the same model cell) give two opposite bars; the new connectors are the graph's dangling
  /// ones. A model edge with more than two other edge curves becomes a scar.
  void CreateGraphObjectsFlatLoop(KyrSubdGraph& graph);
  /// Lays the loop's bars again from `start` after its flattened model edges lost theirs: one
  /// bar per run of edges between connectors (KyrSubdGraph::AddFlattenedBar), chained in `path`
  /// or appended to `bars` (exactly one is given). A null `start` does nothing.
  void ComputeFlattenedBars(KyrSubdGraph& graph, KyrSubdArrayVqEdgeP& flattenedEdges,
                            KyrSubdBoundingEdge* start, KyrSubdPath* path, KyrSubdArrayBarP* bars);
  /// Links into the loop a new modifiable edge curve for each edge of `bar`, on the edge's
  /// p-curve between the points of its vertices, with the edge's orientation in the bar. A null
  /// bar, or a bar with both or neither of a single edge and an edge list, raises 0x2000d.
  void BuildBarEdges(KyrSubdBar* bar);
  /// Moves each edge of `bar` into the loop with its orientation in the bar (ExportEdgeInLoop);
  /// the same bar shapes raise 0x2000d.
  void ExportBarEdges(KyrSubdBar* bar);
  /// Moves `edge` (live, else 0x2000d) out of the edge domain that holds it and links it into
  /// the loop with `orientation`; the state bit 0x100000 of its model cell is kept aside meanwhile.
  void ExportEdgeInLoop(KyrSubdEdge* edge, KyrSubdBoolean orientation);

  // Flattening of squeezed faces (KyrVqLoop_Flatten.cpp).
  /// Before the flattening, raises by one the flattened count of each face that carries an
  /// unlinked intersection vertex (or the unlinked report of one) of a touched edge of the loop.
  /// A frozen loop is left alone. Needs a session of kind TRUE whose parameters hold a current
  /// shell and a configuration; a hermetic loop, or any of these missing, raises 0x2000d; a
  /// touched state other than 1 and -1 raises 0x20006.
  void DetectFlattenedFaces();
  /// Lays every edge of the loop that is confused with an intersection edge onto it (with its
  /// adjacent edge across the current shell), and removes the confused edge that joined them;
  /// clears the flattened links of confusion-limit edges left without confused edge.
  /// `configuration` gives the level of the simplification stabilisation; `face` is the face
  /// under treatment. Missing or collected objects raise 0x2000d (0x2000c for an adjacent edge
  /// without edge domain); nothing is undone on error.
  void Flatten(const KyrSoftwareConfiguration* configuration, KyrSubdFace* face);

  /// The factory the positionings work in: the engine's for a confused loop, the loop's own
  /// otherwise (0x2000d when missing).
  KyrGeoFactory* PositioningFactory();

 private:
  // KyrVqLoop_Copy.cpp
  void CopyCachedBoxInto(KyrVqLoop& copy, KyrCloneManager& manager, const double* translation);
  /// The cloud of oriented boxes of the loop, patch by patch of `surface` within `limits`:
  /// 0 on success, -1 when refused (no surface or limits, a box not of type 2, limits within
  /// one patch).
  int GetAdvancedBoundingBoxPatches(KyrMathAdvancedBox& box, KyrSurface* surface,
                                    const KyrSurLimits* limits);

  KyrSubdFace* owningSubdFace_ = nullptr;

 private:
  /// What the ten samples of an edge give against the loop.
  struct SampledPosition {
    KyrSubdPosition position = KyrSubdPositionUnknown;
    bool decided = false;  ///< a sample was In or Out
    KyrSubdBoundingEdge* single = nullptr;  ///< the one boundary edge of every boundary sample
    KyrSubdBoolean allInGap = KyrSubdBooleanTrue;  ///< every boundary sample was in a gap
  };
  SampledPosition PositionSamples(KyrSubdEdge* edge, KyrPCurve*** pcurvesCache,
                                  KyrCrvParam** paramsCache);
};

/// Makes the tie that presents `KyrLoop` on a `KyrVqLoop` (null when allocation fails).
extern "C" KyrBaseUnknown* CreateTIEKyrLoopKyrVqLoop(void* implementation, void* passThrough);
