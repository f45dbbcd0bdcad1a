#pragma once

class KyrSubdArrayArrayConfusedEdgePP;
class KyrError;

#include <cstddef>
#include <cstdint>

#include "KyrSubdBoundingEdge.h"
#include "KyrSubdPoolTable.h"

class KyrCurve;
class KyrPointOnEdgeCurve;
class KyrSubd3DBar;
class KyrSubdArray3DBarP;
class KyrSubdArrayIntersectionSkinP;
class KyrSubdArrayMemEdgeP;
class KyrSubd3DConnector;
class KyrSubdAdjacentLink;
class KyrSubdArrayEdgeCurveP;
class KyrSubdCheckParameters;
class KyrSubdIntersectionSkin;
class KyrSubdTwinEdgeData;
class KyrVqBody;
class KyrVqFace;
class KyrVqSmartBodyDuplicator;
class KyrVqduplicateManager;

/// The bounding edge that lies on the boundary of an intersection skin: the piece of a face
/// boundary (or wire) of one operand that the subdivision keeps, relimits, duplicates or destroys.
/// Beyond the bounding edge it holds twin data (its twin on the other side of the intersection,
/// the intersection edge that cuts it, its left and right neighbours, its scar skin, its position
/// against the 3D disconnector) and heads a chain of adjacent links to the edge curves that
/// continue it across faces. Every use of a model edge in a loop or a wire is one edge curve.
///
/// State: the twin data (owned, null until created) and the head of the adjacent links (null when
/// none); the modifiable mark is the nibble of bits 20-23 of the edge's flag word.
///
/// Allocation: the pool "KyrSubdEdgeCurve" (TOPO family, 300 a block). Errors: twin-data
/// operations on an edge curve without twin data raise the engine internal error 0x2000c;
/// other broken preconditions 0x2000d.
/// The confusion of `self` with `edge` grown from the intersection vertex `vertex` at limit type
/// `corner` (`p1`, `q1` on `self`, `p2`, `q2` on `edge`), computed by `edge` with the roles
/// exchanged; what edge curves and intersection edges answer (KyrSubdEdgeCurve_Confusion.cpp).
KyrSubdBoolean KyrSubdConfusionByOtherEdge(KyrSubdEdge* self, KyrSubdEdge* edge,
                                           KyrPointOnEdgeCurve* p1, KyrPointOnEdgeCurve* q1,
                                           KyrPointOnEdgeCurve* p2, KyrPointOnEdgeCurve* q2,
                                           KyrSubdVertex* vertex, int corner,
                                           KyrSubdVertex*& oVertex, KyrPointOnEdgeCurve*& oPoint1,
                                           KyrPointOnEdgeCurve*& oPoint2, KyrSubdBoolean& oStatus);

class KyrSubdEdgeCurve : public KyrSubdBoundingEdge {
 public:
  KYR_SUBD_DECLARE_POOL();

  /// An edge curve outside any domain, without twin data or adjacent links.
  KyrSubdEdgeCurve();
  /// The same on a support curve between two points on edge curve (see KyrSubdEdge).
  KyrSubdEdgeCurve(KyrCurve* support, KyrPointOnEdgeCurve* start, KyrPointOnEdgeCurve* end);
  /// Clears the twin-data field without deleting the record, then destroys the bounding edge.
  ~KyrSubdEdgeCurve() override;

  // ---- Identity --------------------------------------------------------------------------

  /// The size of an edge curve.
  std::size_t GetStaticMemoryBytes() const override;
  /// 0x201.
  uint32_t GetSubdType() const override;
  /// "KyrSubdEdgeCurve".
  const char* IsA() const override;
  /// Writes "EC" (`inLine` TRUE) or "SubdEdgeCurve" into `buffer`; nothing without buffer.
  void GetName(char* buffer, KyrSubdBoolean inLine) override;
  /// 679.
  int GetOrxSubdType() const override;
  /// A new edge curve standing where this one stands: made by the twin data when there are
  /// some (KyrSubdTwinEdgeData::CloneSelf); otherwise modifiable, on this edge's support, with
  /// its orientation against the class, its edge domain and its orientation against it.
  KyrSubdOccurence* CloneSelf() override;
  /// The edge curve facing this one across the shell `topology` (null when it is no shell):
  /// the adjacent links first; else, with the session shell set to it for the time of the
  /// search, the other edge-curve occurrences of the class that stand on the shell (side other
  /// than 2) and face nothing there yet, one on the opposite side preferred. On a full loop, an
  /// answer outside the loop is replaced by the loop's other edge of the class. `mode` is not
  /// read: no record is made here. A missing class raises 0x2000d.
  KyrSubdEdge* GetAdjacentEdge(KyrVqTopology* topology, int mode) override;
  /// In a wire only: both vertices must be live with classes and the class present (else
  /// 0x2000d); a touched edge homogenises its cuttings and, with `mode` TRUE, marks the wire and
  /// the class touched and lets both model vertices recompute their touched state; an untouched
  /// one with `mode` TRUE lets the vertices recompute and marks the wire and the class touched
  /// when one of them is. Any other touched answer is 0x2000d. Nothing outside a wire.
  /// (KyrSubdEdgeCurve_Homogenize.cpp)
  virtual void HomogenizeCuttings(KyrSubdBoolean mode);
  using KyrSubdBoundingEdge::HomogenizeCuttings;
  /// FALSE: an edge curve is the model's own use of its edge.
  KyrSubdBoolean IsHiddenOccurence() override;
  /// TRUE.
  KyrSubdBoolean IsEC() const override;
  /// The edge curve itself.
  KyrSubdEdgeCurve* CastToEdgeCurve() override;
  /// The edge domain.
  KyrVqTopology* GetVqTopologyLeader() override;
  /// Appends the start and the end vertex to `linked`.
  void GetLinkedToDuplicateWith(KyrSubdArrayOccurenceP& linked) override;
  /// Duplicates the edge use into `target`: a modifiable edge curve is kept (its extremities go
  /// back to the edge's vertices), a frozen one is replaced by a new modifiable edge curve on the
  /// same support with the same orientation against its edge and duplicated extremities. The
  /// model edge is duplicated too when full duplication is asked or the use lies in a wire.
  /// The new edge curve takes the source's twin data, its place in the scar of its skin and in
  /// the session's edges, its adjacency records and the bars that run along it.
  /// Answers the occurrence that stands for this one; null after a null report without manager
  /// or edge. A live confused partner, missing or dead extremities, or kept extremities that
  /// duplicate into other occurrences raise the engine internal error 0x2000d.
  KyrSubdOccurence* duplicate(KyrVqBody* target, KyrVqSmartBodyDuplicator* smart,
                              KyrVqduplicateManager* manager) override;

  // ---- Modifiability ---------------------------------------------------------------------

  /// The modifiable mark (bits 20-23) as a tri-state.
  KyrSubdBoolean IsModifiable() override;
  /// Writes the modifiable mark (1, -1, 0, any other value as 2). When the mark changes to FALSE
  /// on an edge curve inserted in its domain whose domain is in its plain state, the boundary is
  /// repaired first.
  void SetIsModifiable(KyrSubdBoolean state) override;

  /// Binds the model vertices of the class to this edge's extremities: the class's start and end
  /// vertices are matched with the extremities in the class direction (the orientation against
  /// the class times the class's geometry orientation; -1 swaps them), and each model vertex that
  /// is not yet the class of its extremity takes it as occurrence. A missing class raises 0x2000c.
  /// In mode 1, when both extremities had to take their model vertex, the twin neighbours'
  /// extremities are bound too, and once all four of theirs stand for their model vertices the
  /// orientation against the edge domain turns over (KyrSubdEdgeCurve_Repair.cpp).
  void RepairBoundary(int mode);

  // ---- Twin data -------------------------------------------------------------------------

  /// The twin data, null when none.
  KyrSubdTwinEdgeData* GetTwinData() const { return twinData_; }
  /// Stores `data` as the twin data (may be null); the former record is not released.
  void SetTwinData(KyrSubdTwinEdgeData* data) { twinData_ = data; }
  /// The head of the adjacent links, null when none.
  KyrSubdAdjacentLink* GetAdjacentLinks() const { return adjacentLinks_; }
  /// Sets the head of the adjacent links (the adjacent-link chain keeps it).
  void SetAdjacentLinks(KyrSubdAdjacentLink* head) { adjacentLinks_ = head; }
  /// Gives the edge curve twin data made with `side` when it has none.
  void BecomeTwin(int side);
  /// The twin of the twin data: null without twin data unless `strict` is TRUE (then 0x2000c).
  KyrSubdEdgeCurve* GetTwin(KyrSubdBoolean strict);
  /// The left neighbour of the twin data; 0x2000c without twin data.
  KyrSubdEdgeCurve* GetLeft();
  /// The right neighbour of the twin data; 0x2000c without twin data.
  KyrSubdEdgeCurve* GetRight();
  /// Stores the twin in the twin data (this side only); 0x2000c without twin data.
  void SetTwin(KyrSubdEdgeCurve* twin);
  /// Stores the left neighbour in the twin data; 0x2000c without twin data.
  void SetLeft(KyrSubdEdgeCurve* left);
  /// Stores the right neighbour in the twin data; 0x2000c without twin data.
  void SetRight(KyrSubdEdgeCurve* right);
  /// The intersection edge of the twin data; 0x2000c without twin data.
  KyrSubdIntersectionEdge* GetInter() override;
  /// Sets the intersection edge of the twin data; 0x2000c without twin data.
  void SetInter(KyrSubdIntersectionEdge* edge) override;
  /// With twin data, the scar skin they retrieve (KyrSubdTwinEdgeData::RetrieveScarSkin).
  /// Without: null without edge domain, or when the class is no scar edge (is-scar state other
  /// than 1) and the domain is not full (location 2); otherwise the shared skin of the domain's
  /// face, a face without skin giving null in the compatible operation (11) and 0x2000c
  /// otherwise.
  KyrSubdIntersectionSkin* RetrieveShared() override;
  /// The border edge of an edge curve: itself.
  KyrSubdEdge* RetrieveBorder() override;
  /// The model edge the edge curve stands for, as it is: an edge curve is already the use of
  /// its model edge. Without one, the engine's internal error.
  KyrVqEdge* ComputeAdequatEdge() override;
  /// With twin data, their position against the 3D disconnector; without, from the class (0x2000c
  /// when missing): is-scar state 1 gives 2 (unknown), -1 gives 4 (unset), any other 0x20006.
  KyrSubdPosition RetrievePositionVs3DDisconnector() override;
  /// TRUE for a multi-confused edge curve (its two vertices live on two model vertices), else
  /// TRUE when, with twin data, an intersection edge and a twin, the two curves agree against
  /// the 3D disconnector or either is unknown or on the boundary; FALSE otherwise.
  void DeadEndCriteria(KyrSubdBoolean& verdict) override;
  /// The bar of the class model edge and the connectors of its model vertices, as any engine
  /// edge gives them (KyrSubdEdge::_AddConnectorsAndBars); the flag plays no part.
  void AddConnectorsAndBars(KyrSubdBoolean flag, KyrSubdArrayConnectorP& connectors,
                            KyrSubdArrayBarP& bars) override;
  /// The left edge curve of the twin data with the relative orientation; 0x2000c without.
  KyrSubdBoundingEdge* RetrieveLeft(KyrSubdBoolean& side) override;
  /// The right edge curve of the twin data with the relative orientation; 0x2000c without.
  KyrSubdBoundingEdge* RetrieveRight(KyrSubdBoolean& side) override;
  /// With twin data, their left and right (KyrSubdTwinEdgeData::RetrieveLeftRight); without,
  /// the bounding edge's answer.
  void RetrieveLeftRight(KyrSubdArrayOccurenceP& faces, KyrSubdBoundingEdge*& left,
                         KyrSubdBoundingEdge*& right) override;
  /// The to-simplify state of the twin data, FALSE without twin data.
  KyrSubdBoolean IsToSimplify() override;
  /// Writes the to-simplify state of the twin data; 0x2000c without twin data.
  void SetToSimplify(KyrSubdBoolean value) override;
  /// TRUE when this edge curve and `other` (live, else the internal error) lie on one surface,
  /// or on two surfaces that the identical-surface test finds the same within the boxes of the
  /// two edges' faces (KyrSubdEdgeCurve_Simplify.cpp); FALSE when the surfaces' pre-filter
  /// settles them apart or the test finds them different.
  KyrSubdBoolean ShallNotBeSimplified(KyrSubdEdge* other) override;
  /// Links `twin` as the twin both ways (KyrSubdTwinEdgeData::LinkTwin); 0x2000c without twin
  /// data.
  void LinkTwin(KyrSubdEdgeCurve* twin);
  /// Takes the support links and the side `side` pairing of `edge`
  /// (KyrSubdTwinEdgeData::CopyIntersectionFeatures); 0x2000c without twin data.
  void CopyIntersectionFeatures(KyrSubdIntersectionEdge* edge, int side);
  /// The scar skin recorded in the twin data; 0x2000c without twin data.
  KyrSubdIntersectionSkin* GetShared();
  /// Records the scar skin in the twin data; nothing without twin data.
  void SetShared(KyrSubdIntersectionSkin* skin);
  /// The 3D connector of the twin data; 0x2000c without twin data.
  KyrSubd3DConnector* Get3DConnector();
  /// The 3D connector of the twin data, null without twin data.
  KyrSubd3DConnector* Return3DConnector();
  /// Links the 3D connector through the twin data: every loop use of the model edge records it
  /// and the connector lists this edge curve among its scar edges; 0x2000c without twin data.
  void Link3DConnector(KyrSubd3DConnector* connector);
  /// Records the 3D connector in the twin data; nothing without twin data.
  void Set3DConnector(KyrSubd3DConnector* connector);
  /// Records the position against the 3D disconnector in the twin data; 0x2000c without.
  void SetPositionVs3DDisconnector(KyrSubdPosition position);
  /// The position against the 3D disconnector recorded in the twin data; without twin data
  /// UNKNOWN when the session holds a boolean fast-run context, else the internal error 0x2000d.
  KyrSubdPosition GetPositionVs3DDisconnector();
  /// The 3D disconnector of the twin data (KyrSubdTwinEdgeData::Retrieve3DDisconnector); 0x2000c
  /// without twin data.
  KyrSubdUpperDimContainer* Retrieve3DDisconnector();
  /// The 3D bar of the twin data's scar skin, null without twin data.
  KyrSubd3DBar* Retrieve3DBar();
  /// The non-manifold state of the twin data, FALSE without twin data.
  KyrSubdBoolean RetrieveNonManifold();
  /// The creation flag of the twin data, 0 without twin data.
  int HasARealTwinEdge();
  /// Drops the twin data (unlinked and freed, when there are some) and marks the class as no
  /// longer a scar edge (is-scar FALSE, the field with all its bits set); with `side` TRUE inside a
  /// session with a current shell, the edge adjacent across that shell cleans its own twin data
  /// (side FALSE).
  void CleanTwin(KyrSubdBoolean side) override;
  /// FALSE in a wire (ReturnWire), TRUE otherwise: outside a wire the twin links of the edge's
  /// ends go when it is cut at a free intersection vertex.
  KyrSubdBoolean NeedCleanTwin() override;
  /// Unlinks and frees the twin data, drops the adjacent links, then isolates the bounding edge.
  void Isolate() override;
  /// Isolate; `occurrences` is not read (KyrSubdEdgeCurve_Flatten.cpp).
  void Destroy(KyrSubdArrayOccurenceP* occurrences) override;
  /// Cuts the edge's boundary (CutBoundary) when either extremity holds contents of its own
  /// dimension; `state` is not read.
  void DisconnectBoundary(KyrSubdBoolean state) override;
  /// EdgeDisconnectInterior with no confused-edge arrays (the body it shares with the confused
  /// edge).
  KyrSubdStatus DisconnectInterior(KyrSubdArrayOccurenceP& pieces) override;
  /// Cuts the edge curve along its sorted cuttings, by the class cut or by the interior
  /// disconnection of its cuttings as the session's disconnection mode says. The class is
  /// required, and the edge adjacent across the session's shell must not be its twin.
  KyrSubdStatus EdgeDisconnectInterior(KyrSubdArrayOccurenceP& pieces,
                                       KyrSubdArrayConfusedEdgeP* confused,
                                       KyrSubdArrayArrayConfusedEdgePP* confusedArrays) override;
  /// Throws "TopObInBoolImpossibleCut_ERR_4512" in place of `caught`, its diagnosis located on
  /// a new body holding the edge's model edge (none when that body cannot be made).
  [[noreturn]] void ThrowImpossibleCut(KyrError& caught);
  /// Asks `treated` (required, else 0x2000d) for its separation by this edge curve into
  /// `pieces`; on 2 it is isolated, handed to the garbage collector and cleared.
  KyrSubdStatus Separate(KyrSubdOccurence*& treated, KyrSubdArrayOccurenceP& pieces) override;
  /// Intersects this edge curve's topology with `separator`'s into a local array and
  /// disconnects this edge curve at what was found into `pieces`; answers the disconnection's
  /// status.
  KyrSubdStatus IsSeparatedByEdgeCurve(KyrSubdEdgeCurve* separator,
                                       KyrSubdArrayOccurenceP& pieces) override;
  /// The separation of this edge curve by the face surface `separator` into `pieces`: the face
  /// and both end vertices must be live (else 0x2000d). The face relimits this edge's image on
  /// its own model cells (Duplicate), its loops are dishermetised and, while the parameters'
  /// re-intersection flag is TRUE, their touched state recomputed with FALSE; this edge is
  /// disconnected into `pieces`, and every piece confused with an intersection edge is laid flat
  /// onto it (Flatten, FALSE), the intersection edge collected. Answers the disconnection's
  /// status. When the face's cut of the image fails, the image and what it was made with are
  /// collected before the error passes.
  KyrSubdStatus IsSeparatedByFaceSurface(KyrSubdFaceSurface* separator,
                                         KyrSubdArrayOccurenceP& pieces) override;
  /// Has `other` (live, else 0x2000d) position this edge curve; the answer is also written out.
  KyrSubdPosition Position(KyrSubdOccurence* other, KyrSubdPosition& position) override;
  /// The position of this edge curve against `face` (live, else 0x2000d): the face asks this
  /// edge curve for it (KyrSubdFaceSurface::AskForPosition), starting from UNSET.
  KyrSubdPosition IsPositionnedByFaceSurface(KyrSubdFaceSurface* face) override;
  /// The answer to `face` (live, else 0x2000d): the twin data's when there are some; without,
  /// OUT for an edge curve with no live confused partner, 0x2000c for one with a partner.
  KyrSubdPosition IsAskedForPositionByFaceSurface(KyrSubdFaceSurface* face) override;
  /// An edge curve runs along its own limit: TRUE.
  KyrSubdBoolean RetrieveOriVsLimit() override;
  /// Every edge of `results` (a null one raises 0x2000d) cleans its boundary twins and its twin,
  /// both with FALSE.
  void CleanCompatibleResults(KyrSubdArrayOccurenceP& results, KyrSubdBoolean side) override;
  /// An edge curve still counted in a scar raises 0x2000d; then the bounding edge's clean-up.
  void PreDeleteClean() override;
  /// The bounding edge's removal of the p-curve, only when there are no twin data or the twin
  /// data have no twin (a twin still stands on the same geometry).
  void RemoveAssociatedGeometry() override;
  /// Asks `other` (live, else 0x2000d) to smartify against this edge curve; the outputs are
  /// passed swapped, so `first` receives `other`'s answer about itself second.
  void Smartify(KyrSubdOccurence* other, KyrSubdOccurence*& first,
                KyrSubdOccurence*& second) override;
  /// Destroys the confused partner (live and multi-confused TRUE, else 0x2000d) and hands it to
  /// the garbage collector (KyrSubdEdgeCurve_Flatten.cpp).
  void SimplifyConfusion() override;
  /// An edge curve asked to smartify by another edge curve or by a face surface answers with
  /// the two occurrences unchanged: `first` receives this edge curve, `second` the asker.
  void IsSmartifiedByEdgeCurve(KyrSubdEdgeCurve* edge, KyrSubdOccurence*& first,
                               KyrSubdOccurence*& second) override;
  void IsSmartifiedByFaceSurface(KyrSubdFaceSurface* face, KyrSubdOccurence*& first,
                                 KyrSubdOccurence*& second) override;

  // ---- KyrSubdEdgeCurve_Check.cpp: self-check, cleaner and display by position -----------

  /// The check of the edge curve against its class model edge (class, contents, curves, gap,
  /// length, vertices, orientations, points, curve geometry, twin data), each finding a
  /// diagnosis in `parameters` (required, else 0x2000d); stops where the parameters say so,
  /// except after a gap above 100 resolutions and after the curve-geometry finding.
  void _SubdCheck(KyrSubdCheckParameters* parameters);
  /// The check on fresh parameters of the session factory (required, else 0x2000d), its
  /// findings framed on the trace output when they must be dumped; 0x2000d when they must be
  /// thrown.
  void SubdCheck() override;
  /// The self-check of the edge curve into `report` (KyrSubdEdgeCurve_CheckUp.cpp): the check
  /// against its class model edge (CheckUpInternal), then, inside an edge domain, one record
  /// (error value 10, the model edge first among its objects when there is one) per fault of
  /// its chain on each side: "SubdEdge.DeadNeighbourInDomain" (the next or previous edge is
  /// collected), "SubdEdge.ChainNotMutual" (that edge does not name this one back) and
  /// "SubdEdge.NeighbourInAnotherDomain" (it lies in another edge domain).
  void CheckUp(KyrVq_CHECKUP& report) override;
  /// The end-of-subdivision cleaner: TRUE when nothing of the subdivision remains on the edge
  /// curve and its class (touched mark, report-done state, twin data, the edge's own contents).
  /// Mode FALSE prints a " **** SubdCleaner : Edge [tag] remains ..." line for each, mode TRUE
  /// cleans them (the released carriers go to `collected`), any other mode only answers.
  KyrSubdBoolean SubdCleaner(int mode, KyrSubdArrayOccurenceP* collected) override;
  /// Shows a point at the middle of the edge coloured by `position` (IN green, OUT yellow,
  /// UNKNOWN and UNSET cyan, ERROR red, any other grey) and the edge geometry, both kept in the
  /// display holder of slot 3.
  void VisuScarEdge(KyrSubdPosition position);
  /// The bounding edge's dump; in full (`inLine` FALSE) followed by the twin data, one field a
  /// line, or "(NULL)".
  void SubdDumpDebug(KyrSubdBoolean inLine) override;
  /// The model's dump: "EC:", its class and orientation, its loop or wire with its orientation
  /// (" not federated" without one), its support, its multi-confused and modifiable states, its
  /// ends, its confused edge, the head of its adjacent links, its twin data, and outside the
  /// brief mode the face it bounds with its side there, one item a line.
  void Dump(KyrOrxOutput& out) override;
  /// A circle of radius `index` resolutions across the middle of the edge on its face, for the
  /// positioning of faces around the edge.
  KyrCurve* MakeCircleForPositioning(int index);

  // ---- Scars and the other uses of the class (KyrSubdEdgeCurve_Twin.cpp) ----------------

  /// Puts the edge curve into the scar of `skin` (live, else 0x2000d): twin data (side TRUE)
  /// when missing, the to-simplify mark `toSimplify`, appended to the skin's scar, one more scar
  /// counted.
  void AddInScar(KyrSubdIntersectionSkin* skin, KyrSubdBoolean toSimplify);
  /// Takes the edge curve out of the scar of `skin` (live, else 0x2000d): 0 without twin data or
  /// when the scar does not hold it; else its to-simplify mark is written to `toSimplify`, one
  /// scar less is counted, the shared skin is forgotten, and 1 is answered. A live shared skin
  /// other than `skin` raises 0x2000d.
  int RemoveFromScar(KyrSubdIntersectionSkin* skin, KyrSubdBoolean& toSimplify);
  /// Leaves the scar of `skin` (live, else 0x2000d) for good. With twin data (and a session
  /// configuration, else 0x2000d): out of the skin's scar, the shared skin forgotten, the class
  /// told it is not to simplify when this curve was not; a skin that does not hold the curve or
  /// is not its shared skin is allowed only from "Boolean_AllowMultiFaceBoundarySkins" on (and
  /// never for a curve to simplify). In every case the class's edge curves drop their adjacent
  /// links.
  void CleanScar(KyrSubdIntersectionSkin* skin);
  /// Writes the to-simplify mark of every edge curve of the class that has twin data; a missing
  /// class raises 0x2000c, a null or dead occurrence 0x2000d.
  void PropagateIsToSimplify(KyrSubdBoolean value) override;
  /// The other uses of the class across the session shell: each must be a live edge curve with
  /// twin data outside that shell (else 0x2000d, as without class or session shell); the first
  /// two are written to `first` and `second`; a third clears both and answers FALSE; else TRUE.
  KyrSubdBoolean IsManifold(KyrSubdEdgeCurve*& first, KyrSubdEdgeCurve*& second);
  /// Without twin data both extremity vertices drop their twins; with twin data nothing.
  void CleanBoundaryTwinOutOfScar() override;
  /// Appends to `output` (required, else 0x2000d) the uses of the class other than `first` and
  /// `second` that border the session shell; each must be an edge curve (else 0x2000d). Nothing
  /// without session shell; a missing class raises 0x2000c.
  void RetrieveFutureAdjacent(KyrSubdEdge* first, KyrSubdEdge* second,
                              KyrSubdArrayEdgeCurveP* output);
  /// Every future adjacent edge curve (RetrieveFutureAdjacent) gets twin data (side TRUE) when
  /// it has none and the position UNKNOWN against the 3D disconnector.
  void LinkWithCutting(KyrSubdEdge* first, KyrSubdEdge* second) override;
  /// Appends this edge curve to `output` when its face is `face`, or, without face, when its
  /// wire is `wire`. A live face given with a wire raises 0x2000d.
  void RetrieveBorderInRef(KyrSubdFace* face, KyrVqWire* wire,
                           KyrSubdArrayOccurenceP& output) override;
  /// FALSE when the edge curve faces another use of its class across one of its shells, TRUE
  /// otherwise.
  KyrSubdBoolean MustBeLogged() override;
  /// Enters `visited`; its face, when not yet visited, adds its container faces; then the class
  /// (required, else 0x2000d) enters `visited` and every occurrence of the class not yet visited
  /// adds its own, with the flag clear.
  void _GetAllContainerFaces(short mode, KyrOrxHashTable& faces, KyrOrxHashTable& visited,
                             unsigned char flag) override;
  /// Appends to `output`, once each, the edge curve facing this one across each of its shells;
  /// a shell across which nothing faces it, or something else than an edge curve, raises
  /// 0x2000d.
  void RetrieveAdjacentEdges(KyrSubdArrayEdgeCurveP& output);
  /// The only edge curve RetrieveAdjacentEdges gives, null when it gives none or several.
  KyrSubdEdgeCurve* RetrieveSingleAdjacentEdge();
  /// Appends, once each, the skins that share the edge curves of the class (RetrieveShared); a
  /// missing class raises 0x2000c, a null occurrence 0x2000d.
  void RetrieveIncidentISs(KyrSubdArrayIntersectionSkinP& skins);
  /// This edge curve when the skins incident to its class (RetrieveIncidentISs) are exactly
  /// those of `skins` (required, else 0x2000d), null otherwise.
  KyrSubdEdgeCurve* BelongsToIncidentISs(KyrSubdArrayIntersectionSkinP* skins) override;
  /// Appends, once each, the 3D bars of the skins RetrieveIncidentISs gives.
  void RetrieveIncident3DBars(KyrSubdArray3DBarP& bars);
  /// Writes the multi-confused state (SetMultiConfused), then has the confused partner, when
  /// there is one, spread it over its own confusion with its link back to this edge curve cut
  /// for that time.
  void PropagateMultiConfused(KyrSubdBoolean state) override;

  // ---- Dead ends and degenerate faces (KyrSubdEdgeCurve_Impasse.cpp) --------------------

  /// Takes the edge curve out of its edge domain and isolates it; a confused partner that is an
  /// intersection edge is isolated and collected first. When that partner is multi-confused,
  /// the confusion limits at its four corners (live, else 0x2000d) are instead taken out of
  /// their confusions (their IsolateMultiConfused with `mode` and none kept) and collected, and
  /// the partner is collected. `keep` is not read. Answers null.
  KyrSubdIntersectionEdge* IsolateMultiConfused(int mode, KyrSubdIntersectionEdge* keep) override;
  /// The face along this edge curve and `edge` (a live intersection edge, else 0x2000d)
  /// degenerates: both are taken out of their confusion (IsolateMultiConfused with FALSE), `edge`
  /// is collected and cleared. Answers null.
  KyrSubdIntersectionEdge* DegenerateFace(KyrSubdEdge*& edge) override;
  /// Hands `state` to the flattened container face of the twin data: the carrier intersection
  /// edge that the twin data hold changes its container face's flattened count
  /// (KyrSubdIntersectionEdge::SetFlattenedContainerFace). Without twin data or carrier nothing
  /// changes.
  void SetFlattenedContainerFace(KyrSubdBoolean state) override;
  /// Removes a dead end: the edge curve (start, end, twin data and a live twin required; 0x2000c
  /// without twin data) and its twin are isolated, the twin collected. With `flag` FALSE the
  /// class's intersection edges outside any container go to the session's dropped intersection
  /// edges (required). A multi-confused edge curve with a face on the session shell stops there;
  /// so does any `mode` other than TRUE. Otherwise, without intersection edges on the class,
  /// every edge curve of the class leaves its skin's scar (its face touched) or drops its twin
  /// data, and the model vertices of both ends forget their twins; with several intersection
  /// edges of which one runs against its limit nothing more happens; else the intersection
  /// edges are destroyed (the first one last), the touched state of the model edges at their
  /// ends is recomputed, and the given vertices `first` and `second` that end the first one
  /// forget their twins when their twin data say so.
  /// Removes the edge curve, degenerated to a point, from its edge domain: an intersection
  /// edge partner and its own partner leave their confusion limits' domains first, a confused
  /// partner of another kind than an intersection edge or an edge curve is isolated and
  /// collected; a loop left empty goes, with its face when the face keeps no loop; the two end
  /// vertices become adjacent (KyrSubdEdgeCurve_Degenerate.cpp).
  void DestroyDegeneratedEdge(KyrVqListCells* removed) override;
  void DestroyImpasse(int mode, KyrVqVertex* first, KyrVqVertex* second,
                      KyrSubdBoolean flag) override;
  // ---- Flattening onto an intersection edge (KyrSubdEdgeCurve_Flatten.cpp) --------------

  /// Lays the edge curve onto `edge` (both live, else 0x2000d): twin data (side TRUE) when
  /// missing, both extremities at BOUNDARY against the 2D disconnection, with `mode` FALSE the
  /// support links of `edge` taken over (TRUE takes none; any other mode 0x2000d), `edge`'s
  /// container face told one flattening less, and the twin data moved onto `edge`'s pairing on
  /// this edge's side (IsLeft). `edge` needs a class and this edge both vertices (0x2000d).
  void Flatten(KyrSubdIntersectionEdge* edge, KyrSubdBoolean mode) override;
  /// Gives up the multi-confusion with the confused partner (required, else 0x2000d): a partner
  /// that is no intersection edge is left for its intersection edge, onto which this edge
  /// curve is flattened, and is collected; an intersection edge partner whose confusion-limit
  /// edges are all multi-confused is flattened onto likewise and collected.
  void DestroyMultiConfused() override;
  /// The input face that the model face of the edge curve's face comes from
  /// (KyrSubdFace::RetrieveInputFace); a missing or dead face raises 0x2000c.
  KyrVqFace* RetrieveOriginatingFace();

  /// A point of the edge curve away from the scars: its middle when one or two occurrences of
  /// its class lie in a loop (`found` TRUE), else `found` FALSE.
  KyrSubdBoolean EvaluateXYZPointOutOfScar(KyrMathPoint& point, KyrSubdBoolean& found) override;

  // ---- Faces around the class against the 3D disconnector (KyrSubdEdgeCurve_Propagation.cpp)

  /// The edge curve's step of the propagation of a skin against the 3D disconnector: the faces
  /// of the other uses of its class that lie on `shell` (given, with a live `skin`; else
  /// 0x2000d) join `skin`. An edge curve with twin data or on a scar class adds nothing and
  /// answers 0; a stopped edge curve (stop-propagation TRUE) is released for the next
  /// propagation and answers 0; any other stop state raises 0x20006. Otherwise the answer is the
  /// count of the faces met in the compatible operation (11), else the number of faces of the
  /// class in `shell` (2 with a volume federating the shell below the propagation fix): 1 says
  /// the edge is free in the shell, more than 2 that it is non-manifold there (such edges add
  /// no face from the propagation fix on). A face that already belongs to a skin is not added
  /// again. A wall met at the first face on the shell (WallLimits with `flag`) stops that use.
  KyrSubdBoolean AddAdjacentFacesVs3DDisconnector(KyrSubdIntersectionSkin* skin, KyrVqShell* shell,
                                                  uint8_t flag) override;
  /// Gives twin data at UNKNOWN to the edge curves of `occurrences` (required, else 0x2000d)
  /// that bound one shell together with another (or a full shell): a shell with one edge curve
  /// that is not full is left. A full shell outside an operation that makes a body raises
  /// 0x2000d. The twin data's side is 1 below "Compatible_NoRealTwinForWalls", else 0.
  void AssociateEdgeCurveToShell(KyrSubdArrayMemEdgeP& occurrences);
  /// Whether the class of this edge curve limits an internal wall (a use with two shells beside
  /// uses with one, or uses on shells of different locations); when it does, the edge curves of
  /// the class get twin data at UNKNOWN. `other` (live, else 0x2000d) is the use the caller met;
  /// `flag` asks the location test of the uses with one shell.
  KyrSubdBoolean WallLimits(KyrSubdEdgeCurve* other, uint8_t flag);
  /// Puts the edge curve into the scar of its skin: with twin data, the skin their scar
  /// retrieval names (KyrSubdTwinEdgeData::BuildScar). Without, only in the compatible
  /// operation (11) and on a scar class: the skin of its face (edge domain required, else
  /// 0x2000c; a skin required and live, else 0x2000d). Outside a session, 0x2000d.
  void BuildScar() override;
  /// The confusion with `edge` grown from the intersection vertex `vertex` at limit type
  /// `corner`, `p1`, `q1` on this edge and `p2`, `q2` on `edge`: `edge` computes it with the
  /// roles exchanged (KyrSubdEdgeCurve_Confusion.cpp).
  KyrSubdBoolean CalculateConfusion(KyrSubdEdge* edge, KyrPointOnEdgeCurve* p1,
                                    KyrPointOnEdgeCurve* q1, KyrPointOnEdgeCurve* p2,
                                    KyrPointOnEdgeCurve* q2, KyrSubdVertex* vertex, int corner,
                                    KyrSubdVertex*& oVertex, KyrPointOnEdgeCurve*& oPoint1,
                                    KyrPointOnEdgeCurve*& oPoint2,
                                    KyrSubdBoolean& oStatus) override;

  // ---- KyrSubdEdgeCurve_RestrictedDuplicate.cpp: image of a part of the curve -------------

  /// The intersection-edge image of the part of this edge curve between the intersection
  /// vertices `first` and `second` (both live): a new intersection edge on the support between
  /// their points, on a new model edge of the session body, confused with a new confused edge
  /// lying on this edge curve whose limits sit at the two vertices and are recorded in their
  /// model vertices. A session without body, or a vertex still holding a limit at the corner
  /// the new limit takes, is the internal error; a platform error on the way takes the new
  /// edges to the garbage and passes on.
  KyrSubdIntersectionEdge* RestrictedDuplicate(KyrSubdIntersectionVertex* first,
                                               KyrSubdIntersectionVertex* second);
  /// The intersection-edge image of the part of this edge's support `curve` between the points
  /// `first` and `second` (distinct, in increasing parameter order, each replaced by the edge's
  /// extremity point it is confused with), on new model cells of the session body: a new model
  /// edge on this edge's edge curve carrying the new intersection edge, two new model vertices
  /// on the two ends' points, two intersection vertices inside this edge (location 9, linked on
  /// it by kind) bounding a new confused edge that lies on this edge curve. A missing point,
  /// body, configuration or extremity, a curve other than the support, a point off it, points
  /// confused with each other or in decreasing order are the internal error; a platform error
  /// on the way takes the new engine objects to the garbage and passes on.
  KyrSubdIntersectionEdge* RelimitedDuplicate(KyrPointOnEdgeCurve* first,
                                              KyrPointOnEdgeCurve* second, KyrCurve* curve);

  // ---- KyrSubdEdgeCurve_DuplicateOnCells.cpp: the whole edge onto new model cells ---------

  /// The intersection-edge image of the whole edge on the new model edge `edge` bounded by the
  /// new model vertices `start` and `end` (the edge lying on a face's support surface): an
  /// intersection edge on `edge` from this edge's start point to its end point, with its inter
  /// on this edge's support curve, confused with a new confused edge that lies on this edge and
  /// is limited by two new intersection vertices at its extremities (cutting kinds 1 and 2,
  /// linked into this edge). The start vertex, point and limits go to `start`, the end ones to
  /// `end`. On new cells the image runs with `edge`; on this edge's own model edge it runs
  /// against it as this edge does. Answers the intersection edge on `edge`. A missing argument,
  /// extremity or point is the internal error 0x2000d; on any error the engine objects made go to
  /// the garbage.
  KyrSubdIntersectionEdge* Duplicate(KyrVqEdge* edge, KyrVqVertex* start, KyrVqVertex* end);

 private:
  /// The twin data; 0x2000c without.
  KyrSubdTwinEdgeData* TwinData() const;

  KyrSubdTwinEdgeData* twinData_ = nullptr;
  KyrSubdAdjacentLink* adjacentLinks_ = nullptr;
};
