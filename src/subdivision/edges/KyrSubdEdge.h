#pragma once

#include <cstdint>

#include "KyrCrossingAndSignature.h"
#include "KyrSubdUpperDimContainer.h"

class KyrSubdArrayArrayConfusedEdgePP;
class KyrCloneManager;
class KyrIntersectionEdgeCrvEdgeCrv;
class KyrIntersectionPCrvPCrv;
class KyrTryConfusionCrvCrv;
class KyrCrvLimits;
class KyrCrvParam;
class KyrError;
class KyrGeoFactory;
class KyrSoftwareConfiguration;
class KyrCurve;
class KyrEdgeCurve;
class KyrMathBox;
class KyrMathPoint;
class KyrOrxHashTableWithAssoc;
class KyrPCurve;
class KyrPointOnEdgeCurve;
class KyrSurParam;
class KyrSubdArrayBoundingEdgeP;
class KyrSubdVertex;
class KyrSubdCurveExtremity;
class KyrSubdCheckParameters;
class KyrMapX;
class KyrMathSetOfPointsND;
class KyrMathDirection;
class KyrSubdArrayBoolean;
class KyrSubdArrayMapXP;
class KyrSubdArrayPCurveP;
class KyrPoint;
class KyrSubdArrayConfusedEdgeP;
class KyrSubdArrayEdgeP;
class KyrSubdArrayFaceP;
class KyrBody;
class KyrVqBody;
class KyrOrxJournalList;
class KyrCheckDiagnosis;
class KyrSubdArrayConnectorP;
class KyrSubdArrayBarP;
class KyrOrxObject;
class KyrSubdArrayPointOnEdgeCurveP;
class KyrSubdArrayVqEdgeP;
class KyrSubdArrayIntersectionSkinP;
class KyrSubdArray3DBarP;
class KyrSubdBoundingBox;
class KyrSubdBoundingBoxUV;
class KyrSubdConfusedEdge;
class KyrSubdHomogenizationTable;
class KyrSubdIntersectionEdge;
class KyrSubdIntersectionVertex;
class KyrSubdConfusionLimitVertex;
class KyrSubdParameters;
class KyrVqEdge;
class KyrVqListCells;
class KyrVqLoop;
class KyrVqVertex;
class KyrVqWire;
class KyrVq_CHECKUP;

/// TRUE when the p-curves of `first` and `second` (both required, else 0x2000d) pair up on the
/// same surfaces: `first` has exactly two p-curves, `second` as many, each of `second`'s with a
/// p-curve of `first` on its surface, all of them p-lines.
KyrSubdBoolean KyrSubdHaveSameSurfacePCurvePairs(KyrEdgeCurve* first, KyrEdgeCurve* second);

/// The engine edge: the occurrence of dimension 1, an upper-dimension container whose
/// lower-dimension contents are the vertices lying on it and whose contents of the same dimension
/// are the edges lying on it. The base of bounding edges, edge curves, confused, intersection and
/// confusion-limit edges.
///
/// State: the box on support (owned, computed on demand), a 32-bit flag word of tri-state
/// nibbles and counters, the class (the model edge, one reference held; the edge is also
/// registered as lying weakly on the model edge domain it lies on, when it has one), the support
/// curve (one reference held), the start and end bounding vertices (orientation 1 and -1 on the
/// edge) and the confused partner edge (mutual when set).
///
/// Flag word (default 0x0F222F00): bits 8-11 multi-confused (FALSE), 12-15 orientation against
/// the class (UNSET), 16-19 orientation against the edge domain (UNSET), 20-23 modifiable
/// (UNSET), 24-27 stop propagation (FALSE), 28-29 scar count (0), 30 inserted in domain. A
/// tri-state nibble stores 1 as 0x1, -1 as 0xF, 0 as 0x0 and any other value as 0x2; reading
/// sign-extends it, a positive value other than 1 reading as 2.
///
/// Allocation: the occurrence pool. Errors: broken preconditions raise the engine internal error
/// 0x2000d, a non-mutual confused link 0x2000c, an operation this kind of edge does not offer
/// 0x20002.
class KyrSubdEdge : public KyrSubdUpperDimContainer {
 public:
  /// The flag word of a new edge.
  static constexpr uint32_t kDefaultFlags = 0x0F222F00;

  /// An edge with the default flags and no box, class, support, vertices or partner.
  KyrSubdEdge();
  /// The same on `support` (set through SetSupportCurve when not null), with two new bounding
  /// vertices from their pool on `start` and `end`, bound as start (orientation 1) and end
  /// (orientation -1). A failed allocation raises 0x2000d.
  KyrSubdEdge(KyrCurve* support, KyrPointOnEdgeCurve* start, KyrPointOnEdgeCurve* end);
  /// Deletes the box and clears the class, support, vertex and partner fields without releasing
  /// anything (DeleteFromArrays releases before deletion).
  ~KyrSubdEdge() override;

  // ---- Identity --------------------------------------------------------------------------

  /// 0xFF01.
  uint32_t GetSubdType() const override;
  /// "KyrSubdEdge".
  const char* IsA() const override;
  /// 1.
  int GetDimension() const override;
  /// The class (the model edge), null when none.
  KyrVqCell* GetClass() const override;
  /// The class, as GetClass.
  KyrVqCell* RetrieveClass() override;
  /// The edge itself.
  KyrSubdEdge* CastToEdge() override;

  // ---- Class and support (the model's setters of an engine edge) -------------------------

  /// Makes `edge` (may be null) the class. Nothing when it is the class already. Otherwise the
  /// old class, when set, loses the weak lying-on registration of this edge (when the edge lies
  /// on a model edge domain) and one reference; the new class gains a reference and the
  /// registration.
  void SetClass(KyrVqEdge* edge);
  /// The class as a model edge, null when none.
  KyrVqEdge* GetVqEdge() const { return class_; }
  /// Makes `curve` (may be null) the support curve; nothing when it is the support already. The
  /// reference moves from the old curve to the new one; for an edge curve inserted in its edge
  /// domain the attachment to that domain moves with it.
  void SetSupportCurve(KyrCurve* curve);
  /// The support curve, null when none.
  KyrCurve* GetSupportCurve() const { return support_; }
  /// Sets the inserted-in-domain bit (30); an edge curve with a support and an edge domain
  /// attaches the support to that domain.
  void SetInsertedInDomain();
  /// Clears the bit; an edge curve with a support and an edge domain detaches the support.
  void UnsetInsertedInDomain();
  /// The inserted-in-domain bit as 0 or 1.
  int IsInsertedInDomain() const { return (flags_ >> 30) & 1u; }

  // ---- Flags -----------------------------------------------------------------------------

  /// The raw flag word.
  uint32_t GetFlagWord() const { return flags_; }
  /// The orientation against the class (bits 12-15).
  KyrSubdBoolean GetOriVsClass() override;
  /// Stores the orientation against the class with the tri-state encoding.
  void SetOriVsClass(KyrSubdBoolean orientation);
  /// The multi-confused state (bits 8-11).
  KyrSubdBoolean GetMultiConfused() const;
  /// The stop-propagation state (bits 24-27).
  KyrSubdBoolean GetStopPropagation() const;
  /// Stores the stop-propagation state.
  void SetStopPropagation(KyrSubdBoolean state);
  /// The number of intersection-skin scars that hold the edge (bits 28-29), 0 to 2.
  int GetScarCount() const { return static_cast<int>((flags_ >> 28) & 3u); }
  /// 1 when the scar count is not 0, else 0.
  int IsInScarIntersectionSkin() const { return GetScarCount() != 0 ? 1 : 0; }
  /// Counts one more scar holding the edge (the skin is not stored); 0x2000d at 2 already.
  void PutInScarIS(KyrSubdIntersectionSkin* skin);
  /// Counts one scar less; 0x2000d at 0.
  void TakeOffScarIS(KyrSubdIntersectionSkin* skin);
  /// The "moved onto the border" mark (bit 31, clear on a new edge): set once the artefacts
  /// cleaner has moved the edge onto the border of its face (KyrSubdEdge_MovedOnBorder.cpp).
  void SetMovedOnBorder(bool moved);
  bool IsMovedOnBorder() const;

  // ---- Vertices and partner ----------------------------------------------------------------

  /// The start vertex, null when none.
  KyrSubdBoundingVertex* GetStart() const { return start_; }
  /// The end vertex, null when none.
  KyrSubdBoundingVertex* GetEnd() const { return end_; }
  /// Stores the start vertex, without binding it.
  void SetStart(KyrSubdBoundingVertex* vertex) { start_ = vertex; }
  /// Stores the end vertex, without binding it.
  void SetEnd(KyrSubdBoundingVertex* vertex) { end_ = vertex; }
  /// Stores `vertex` as start; when not null, binds it to this edge (its SetEdge, which first
  /// clears its former edge's link to it) with orientation 1.
  void LinkStart(KyrSubdBoundingVertex* vertex);
  /// The same for the end, with orientation -1.
  void LinkEnd(KyrSubdBoundingVertex* vertex);
  /// The class (model vertex) of the start vertex, null without vertex.
  KyrVqCell* GetStartClass() const;
  /// The class (model vertex) of the end vertex, null without vertex.
  KyrVqCell* GetEndClass() const;
  /// Writes the support curve and the points on edge curve of the start and end vertices (null
  /// where a vertex is missing or rests on no such point).
  void GetGeometry(KyrCurve*& curve, KyrPointOnEdgeCurve*& start, KyrPointOnEdgeCurve*& end);
  /// The confused partner, null when none.
  KyrSubdEdge* GetConfusedEdge() const { return confusedEdge_; }
  /// Stores the confused partner on this side only.
  void SetConfusedEdge(KyrSubdEdge* edge) { confusedEdge_ = edge; }
  /// The confused partner.
  KyrSubdOccurence* RetrieveConfusedOccurence() override;

  // ---- Support geometry ------------------------------------------------------------------

  /// The support, as HasParametricSupport (0x2000d without support).
  KyrCurve* RetrieveCurve();
  /// The support when it is a p-curve (geometric type 0x3700003), else null.
  KyrPCurve* ReturnPCurve() const;
  /// The surface of the support p-curve, null when the support is no p-curve.
  KyrSurface* ReturnSurface() const;

  /// The engine's degenerate-edge detection on this edge: both extremities must be live (else
  /// 0x2000d); when they stand for one model vertex and the edge has a face, that face counts
  /// one more flattened edge.
  void _DetectDegeneratedEdge();

  // ---- Degenerate and flattened edges (KyrSubdEdge_Degenerate.cpp) ------------------------

  /// 2 when the edge is degenerate, 1 when it is kept: two different extremity classes keep it;
  /// one class makes it degenerate from KyrOrxVersionLevel_EliminateDegeneratedEdge_New on
  /// (level of "Orx_Versionning_Projection_DepositPoint"), below it only when its extremity
  /// points are confused on the support within twice the larger of the resolution and the
  /// vertex's gap. Missing classes or configuration raise 0x2000d.
  KyrSubdStatus EliminateDegeneratedEdge();
  /// 2 when the extremity points of two different model vertices are confused on the support
  /// within max(resolution, `tolerance`), 1 otherwise; one model vertex at both ends, or missing
  /// classes, factory or configuration, raise 0x2000d.
  KyrSubdStatus EliminateDegeneratedEdge(double tolerance);
  /// Whether the edge counts as degenerate within `tolerance` (see the eliminations above).
  KyrSubdBoolean IsDegeneratedEdge(double tolerance);
  /// TRUE, with the model vertex in `vertex`, when the twin intersection vertices recorded at
  /// both extremities lie in containers of one class; FALSE (null) otherwise.
  KyrSubdBoolean WillBeDegenerated(KyrVqVertex*& vertex);
  /// Destroys and collects the confused edges lying on this edge whose two limits rest on one
  /// live bounding vertex (the confusion has shrunk to a point); a null content raises 0x2000d.
  void DetectAndRemoveDegeneratedCE();
  /// TRUE when the extremity classes of this edge and `other` (live, else 0x2000d) match
  /// pairwise or crosswise; missing classes raise 0x2000d.
  KyrSubdBoolean DetectLogicalFlatten(KyrSubdEdge* other);
  /// Whether this edge and `other`, which meet at a common vertex, leave it tangentially: TRUE,
  /// FALSE (with, when it is to be dropped, one of the two edges in `drop`), or 0 without common
  /// vertex. `cuttingEdgeTest` looks at the other cuttings at the vertex: where three or more
  /// meet, a dead-end edge whose far vertex has a single cutting edge answers FALSE and is the
  /// one to drop. `mode` is the distance mode of IsTangent (KyrSubdEdge_Tangency.cpp).
  KyrSubdBoolean IsTangentTo(KyrSubdEdge* other, KyrSubdBoolean cuttingEdgeTest,
                             KyrSubdBoolean mode, KyrSubdEdge** drop);
  /// Whether this edge, leaving the common vertex at its point `q` towards its point `r`, and
  /// `other`, leaving it at its point `p`, are tangent there: TRUE when either is a virtual
  /// edge, when (distance mode) the two points lie farther apart than the resolution, when a
  /// tangent is shorter than the resolution, or when the directions deviate by less than twice
  /// the resolution over this edge's parameter range from `q` to `r`.
  KyrSubdBoolean IsTangent(KyrSubdEdge* other, KyrPoint* p, KyrPoint* q, KyrPoint* r,
                           KyrSubdBoolean mode);
  /// The signs and crossings with which the faces `face` (of this edge) and `otherFace` (of
  /// `other`) meet along the model edge the two edges share, from the platform's crossing and
  /// signature of that model edge's curve drawn by the two p-curves: index 0 is read on
  /// `otherFace`'s surface, index 1 on `face`'s. `unused` is not read. Dead arguments, two
  /// model edges, a missing edge curve, configuration, surface or UV box, and a support that is
  /// not a p-curve raise 0x2000d; the platform's errors pass (KyrSubdEdge_Tangency.cpp).
  void GetCrossingAndSignature(KyrSubdFace* face, KyrSubdEdge* other, KyrSubdFace* otherFace,
                               KyrSubdBoolean unused, KyrIntersectionSign signs[2],
                               KyrIntersectionCrossing crossings[2]);
  /// Appends to `out` the intersection vertices put on this edge at the junctions of the chain
  /// of p-curves `pcurves` on `surface`: for each p-curve, the first later one that shares
  /// exactly one extremity with it within the resolution gives a junction, deposited on this
  /// edge on a new model vertex of the session's working body and linked inside the edge.
  /// Missing arguments, body or configuration, two shared extremities, and a deposit that gives
  /// anything but one vertex inside the edge raise 0x2000d (KyrSubdEdge_Tangency.cpp).
  void ComputeCuttingIVs(KyrGeoFactory* factory, KyrSurface* surface,
                         KyrSubdArrayPCurveP* pcurves, KyrSubdArrayIntersectionVertexP* out);
  /// The merged curve of this edge and `other` flattened onto it: their sense from the shared
  /// extremity classes, then CreateFlattenedMergedCurve without restriction. Edges that share
  /// no extremity class, or a degenerate edge, raise 0x2000d.
  KyrEdgeCurve* GeometricalFlatten(KyrSubdEdge* other, KyrSubdBoolean useGaps,
                                   KyrSubdBoolean& diagnostic, KyrSubdArrayVqEdgeP* removed);
  /// Chooses which of the two model edges keeps its place and whether its curve carries both,
  /// then merges through _CreateFlattenedMergedCurve on the kept edge. Two frozen model edges
  /// cannot be merged: 0x2000d.
  KyrEdgeCurve* CreateFlattenedMergedCurve(KyrSubdEdge* other, KyrSubdBoolean relativeOrientation,
                                           KyrSubdBoolean useGaps, KyrSubdBoolean unrestricted,
                                           KyrSubdBoolean& diagnostic,
                                           KyrSubdArrayVqEdgeP* removed);
  /// The merge of `other`'s model edge into this edge's: the edge curve when both have one
  /// model edge already. Without `curve` a merged curve is computed (null, both model edges left
  /// as they are, when none can be made) and becomes the kept model edge's geometry, with new
  /// points at this edge's ends; with `curve` this edge keeps its points. The merged model edge
  /// then hands its modifiable engine edges over (a journal in mode 1 reports the merge) and
  /// leaves its container once it has none. Answers the curve.
  KyrEdgeCurve* _CreateFlattenedMergedCurve(KyrSubdEdge* other, KyrSubdBoolean relativeOrientation,
                                            KyrEdgeCurve* curve, KyrSubdBoolean useGaps,
                                            double tolerance,
                                            KyrSoftwareConfiguration* configuration,
                                            KyrSubdBoolean& diagnostic,
                                            KyrSubdArrayVqEdgeP* removed);

  // ---- Geometry of another edge (KyrSubdEdge_ReplaceGeometry.cpp) --------------------------

  /// Puts this edge on the geometry of `reference`: its support becomes the p-curve of the
  /// reference's edge curve on this edge's surface, its extremities (turned round when the two
  /// run against each other, `relativeOrientation` 1 or -1) take the reference's extremity points
  /// with the vertices lying on them, limits of a confusion move to the corners of their
  /// extremity; with `updateClass` TRUE the model edge takes the reference's edge curve and its
  /// extremity points. Missing edges, vertices, curves, surface or class raise 0x2000d; an
  /// undecided orientation raises 0x2000d (relative) or 0x20006 (against the class).
  void ReplaceGeometry(KyrSubdEdge* reference, KyrSubdBoolean relativeOrientation,
                       KyrSubdBoolean updateClass);
  /// A copy of the edge's support limited to the stretch between its extremity points, in the
  /// support's sense (the caller owns it): the platform's curves keep no limits of their own, so
  /// the copy comes inside a limited curve that holds it. An edge without both extremity points,
  /// without support, or whose points give no parameter on it, raises 0x2000d.
  KyrCurve* CreateRelimitedCurve();

  // ---- Overrides of the occurrence (KyrSubdEdge_Class.cpp, KyrSubdEdge_Defaults.cpp) ----

  /// The box on support: for a p-curve support the parameter box with its UV interval on the
  /// surface, otherwise Calculate3DEdgeBox; computed once and kept. A missing support raises
  /// 0x2000d.
  KyrSubdBoundingBox* CalculateBoxOnSupport() override;
  /// Writes the two shells of the edge's face (both null without face).
  void RetrieveShells(KyrVqShell*& first, KyrVqShell*& second) override;
  /// The shell of the edge's face, null without face.
  KyrVqShell* RetrieveShell() override;
  /// Turns the orientation nibble to agree with the sense in which `cell`'s curve runs along
  /// the support. The edge needs a support and `cell` must be an unfrozen model edge with a
  /// curve (else 0x2000d).
  void AdaptOriVsClass(KyrVqCell* cell) override;
  /// The class's VisuEdge with the implicit debug events switched on meanwhile.
  void Visu(int red, int green, int blue) override;
  /// Copies the flags, the support's clone and the clones of the extremities and the partner
  /// from `source` (an intersection or confused edge, else 0x2000d), and joins the clone of its
  /// class.
  void CopyData(KyrSubdOccurence* source, KyrCloneManager& manager,
                KyrOrxHashTableWithAssoc& map) override;
  /// Each extremity (both live, else 0x2000d) drops its twin data (CleanTwin FALSE).
  void CleanBoundaryTwin(KyrSubdBoolean option) override;
  /// Filters what the intersection of this edge with the intersection edge `edge` made in
  /// `results` when the two edges share an extremity: an intersection vertex or a confused
  /// edge that only repeats the common extremity is destroyed and collected. TRUE when
  /// `results` is not empty afterwards. Dead entries, links or extremities raise 0x2000d
  /// (KyrSubdEdge_Validate.cpp).
  KyrSubdBoolean IntersectionIsValidatedByIntersectionEdge(
      KyrSubdIntersectionEdge* edge, KyrSubdArrayOccurenceP& results) override;
  /// The check of the forced homogenisation of two intersection edges: with exactly one
  /// occurrence in `results` and a common extremity, the occurrence, its limit vertices and
  /// the vertices they rest on must be live (else 0x2000d). Always FALSE; nothing changes
  /// (KyrSubdEdge_Validate.cpp).
  KyrSubdBoolean IntersectionIsValidatedByIntersectionEdgeOreille(KyrSubdIntersectionEdge* edge,
                                                                  KyrSubdArrayOccurenceP* results);
  /// Selection of the homogenisation: `held` (required, else 0x2000d) answers through its
  /// IsHomogenizationSelectedByEdge with this edge, a status starting at 1 and `produced`; that
  /// answer is the result. On status 2 `held` is taken out of the session's pending list (which
  /// then receives `produced`), isolated, handed to the garbage and `held` is cleared.
  KyrSubdBoolean HomogenizationSelect(KyrSubdOccurence*& held,
                                      KyrSubdArrayOccurenceP& produced) override;
  /// TRUE when the edge has contents (of the same or the lower dimension), when the start or end
  /// vertex answers TRUE to IsTouched or when the class is touched; otherwise the end vertex's
  /// answer. Both vertices must be live (else 0x2000d).
  KyrSubdBoolean IsTouched() override;
  /// Whether the operation touched the class, recorded on it (SetTouched): TRUE when this edge
  /// carries cutting vertices or confused edges, or is an edge curve confused with an
  /// intersection edge, or when an extremity answers TRUE (KyrSubdBoundingVertex::
  /// CalculateTouched with `mark`); else TRUE when another occurrence of the class is an edge
  /// curve with such contents; else the end's answer. With `mark` TRUE the class keeps the
  /// answer (its recalculate-done bit) and gives it back the next time. Without class FALSE.
  /// Missing extremities, a null or foreign dead occurrence of the class raise 0x2000d.
  /// `configuration` is not read.
  KyrSubdBoolean CalculateTouched(const KyrSoftwareConfiguration* configuration,
                                  KyrSubdBoolean mark);
  /// Asks `other` (live, else 0x2000d) to intersect this edge: its IsIntersectedByEdge with
  /// this edge and `results` (KyrSubdEdge_Dispatch.cpp).
  void IntersectGeometry(KyrSubdOccurence* other, KyrSubdArrayOccurenceP& results) override;
  /// Intersects `edge` (live, else 0x2000d) with this edge: through their p-curves when both
  /// lie on one surface, in space otherwise, or when two wire edge curves reach both ends of a
  /// closed direction of their surface (from "Orx_Versionning_IntersectWW_SameSurfaceOnClosure"
  /// on). The occurrences made on `edge` are appended to `results` (KyrSubdEdge_Intersect.cpp).
  void IsIntersectedByEdge(KyrSubdEdge* edge, KyrSubdArrayOccurenceP& results) override;
  /// Asks the virtual edge `edge` (live, else 0x2000d) to intersect this edge and appends to
  /// `results`, in creation order, the twin of each occurrence it made on this edge (the twin
  /// vertex, the twin intersection edge or the confused partner). A null or dead occurrence in
  /// its answer raises 0x2000d.
  void IsIntersectedByVirtualEdge(KyrSubdVirtualEdge* edge,
                                  KyrSubdArrayOccurenceP& results) override;
  /// Asks `face`, when given, to intersect this edge and appends to `results`, in creation
  /// order, the twin of each occurrence it made on this edge: the twin of an intersection
  /// vertex, the partner (GetInter) of an intersection edge. A null entry or one of another
  /// kind raises 0x2000d.
  void IsIntersectedByFace(KyrSubdFace* face, KyrSubdArrayOccurenceP& results) override;
  /// The surface of RetrievePCurve's p-curve; a p-curve without surface raises 0x2000d.
  KyrSurface* RetrieveSurface() override;
  /// The clean-up variant of Isolate: leaves the class (and, inside a session, the factory
  /// when the class loses its last occurrence), hands the extremities that it may clean to the
  /// garbage collector and clears the fields and the confused link. FALSE when a vertex or a
  /// one-way partner could not be cleaned.
  KyrSubdBoolean IsolateCleaner() override;
  /// End-of-subdivision check: FALSE when contents of the same or the lower dimension remain
  /// (mode FALSE traces " **** SubdCleaner : Edge [tag] remains n Iso Dim" or " Lower Dim ";
  /// mode TRUE collects them into `collected`, each once, and empties the arrays) or when either
  /// vertex's SubdCleaner answers FALSE. A null content raises 0x2000d.
  KyrSubdBoolean _SubdCleaner(KyrSubdBoolean mode, KyrSubdArrayOccurenceP* collected);

  // ---- Box -------------------------------------------------------------------------------

  /// The box on support as it is, null until computed.
  KyrSubdBoundingBox* GetBox() override;
  /// Deletes the box and clears the field.
  void ResetBoundingBox() override;

  // ---- Class, orientation and confused partner (KyrSubdEdge_Class.cpp) ------------------

  /// Links `other` (live, else 0x2000d) as the confused partner, both ways: first
  /// UpdateClassAndOri(other, relativeOrientation), then the former partners of both edges
  /// lose their back link.
  void LinkConfusedEdge(KyrSubdEdge* other, KyrSubdBoolean relativeOrientation);
  /// Clears the confused link on both sides, when set.
  void UnlinkConfusedEdge();
  /// The product of both edges' orientations against their class (2 when either is 2); a
  /// missing or dead partner raises 0x2000c.
  KyrSubdBoolean RetrieveConfusionRelativeOri();
  /// The confused partner as an intersection edge, null when none or of another kind.
  KyrSubdIntersectionEdge* GetConfusedIE();
  /// Changes the orientation of every modifiable occurrence of the class by the factor
  /// GetOriVsClass x `orientation` (which must be 1 or -1, else 0x20006); without class only
  /// this edge's orientation becomes `orientation`. A null entry in the class's occurrences
  /// raises 0x2000d.
  void ChangeOriVsClass(KyrSubdBoolean orientation);
  /// Puts `other` (live, else 0x2000d) into the class of this edge with the orientation
  /// this orientation x `relativeOrientation`: fixes an unset orientation of this edge to 1
  /// (both unset only, else 0x20006), turns the class of `other` when it differs, joins or
  /// merges the classes and propagates the multi-confusion.
  void UpdateClassAndOri(KyrSubdEdge* other, KyrSubdBoolean relativeOrientation);
  /// The orientation that `other` must take against this edge's class, from the extremity
  /// classes the two edges share. Missing vertices or vertex classes raise 0x2000d.
  KyrSubdBoolean ComputeOri(KyrSubdEdge* other, KyrSubdBoolean relativeOrientation);
  /// For two edges that close a cycle of two, writes the orientation each must take against
  /// its class. Missing vertex classes, a missing class of this edge or two unrelated ends
  /// raise 0x2000d.
  void ComputeCycleOri(KyrSubdEdge* other, KyrSubdBoolean& oriThis, KyrSubdBoolean& oriOther);
  /// (start, end) for orientation 1, (end, start) for -1; anything else raises 0x2000d.
  void RetrieveTopologicalLimits(KyrSubdBoolean orientation, KyrSubdBoundingVertex*& first,
                                 KyrSubdBoundingVertex*& last);
  /// The model vertex of the other extremity than `vertex`; missing vertices or classes, or a
  /// vertex that is neither extremity's class, raise 0x2000d.
  KyrVqVertex* RetrieveOppositeVertex(KyrVqVertex* vertex);
  /// The extremity whose class is `vertex` (start first), null when neither.
  KyrSubdBoundingVertex* GetRepresenter(KyrVqVertex* vertex);
  /// TRUE when both vertices exist and stand for one model vertex, FALSE otherwise.
  KyrSubdBoolean HasCommonExtremities();
  /// Whether the edge's face lies in `shell` (null raises 0x2000d); FALSE without face.
  KyrSubdBoolean BelongsToShell(KyrVqShell* shell);
  /// TRUE when the confused partner is an edge curve; else FALSE when the class has a single
  /// wire, TRUE otherwise (the class and the edge's wire must exist, else 0x2000d).
  KyrSubdBoolean EdgeFromWireIsConfused();
  /// Each extremity's model vertex drops its twin data for `shell`; missing classes raise
  /// 0x2000d.
  void CleanBoundaryClassTwin(KyrVqShell* shell);
  /// Each extremity's model vertex drops its twin data in the context of `wire` (null raises
  /// 0x2000d) and of this edge's class.
  void CleanBoundaryClassTwinInWire(KyrVqWire* wire);
  /// Gives each extremity whose model vertex is frozen a new model vertex; both must be live
  /// with classes (else 0x2000d).
  void ComputeAdequatVertices();
  /// Delegates to the class's own query with the session's current shell and the edge's wire;
  /// a missing class raises 0x2000d.
  KyrSubdBoolean RetrieveBinomialAndMonomialEdges(KyrSubdArrayBoundingEdgeP* boundingEdges,
                                                  KyrSubdArrayEdgeP* first,
                                                  KyrSubdArrayEdgeP* second, KyrSubdBoolean state,
                                                  KyrSubdEdge* edge);

  // ---- Own virtual operations, in table order (KyrSubdEdge_Defaults.cpp) ------------------
  //
  // "Refused" below means the engine internal error 0x20002: this kind of edge does not offer
  // the operation; the derived kinds that do override it.

  /// Whether the chain through the edge may be removed as a dead end: refused.
  virtual void DeadEndCriteria(KyrSubdBoolean& verdict);
  /// The parameter box of the edge between its vertices on the support, computed once and
  /// kept; both vertices must be live with points on edge curve (else 0x2000d).
  virtual KyrSubdBoundingBox* Calculate3DEdgeBox();
  /// The class's edge curve (null without one); classless, the one both points lie on, sense 2.
  virtual KyrEdgeCurve* RetrieveEdgeCurve(short* orientation);
  /// The intersection partner: refused.
  virtual KyrSubdIntersectionEdge* GetInter();
  /// Sets the intersection partner: refused.
  virtual void SetInter(KyrSubdIntersectionEdge* edge);
  /// Nothing at this level (edge curves keep a modifiable mark).
  virtual void SetIsModifiable(KyrSubdBoolean state);
  /// Stores the multi-confused state and passes it to both vertices' SetMultiConfused; both
  /// vertices must be live (else 0x2000d, nothing changed).
  virtual void SetMultiConfused(KyrSubdBoolean state);
  /// The cutting edge: null.
  virtual KyrSubdEdge* RetrieveCuttingEdge();
  /// The intersection edge: null.
  virtual KyrSubdIntersectionEdge* RetrieveIE();
  /// Makes `pcurve` the support of an edge without support (null or a support raise 0x2000d).
  virtual void AttachPCurve(KyrPCurve* pcurve);
  /// The support as a p-curve; a missing support or one that is no p-curve raises 0x2000d.
  virtual KyrPCurve* RetrievePCurve();
  /// The container face: refused.
  virtual KyrSubdFace* RetrieveContainerFace(KyrSubdArrayFaceP* faces);
  /// The edge domain: refused (bounding edges answer it).
  virtual KyrVqEdgeDomain* RetrieveEdgeDomain();
  /// The loop of the edge domain: refused.
  virtual KyrVqLoop* RetrieveLoop();
  /// The edge domain when it is a loop: refused.
  virtual KyrVqLoop* ReturnLoop();
  /// The wire of the edge domain: refused.
  virtual KyrVqWire* RetrieveWire();
  /// The edge domain when it is a wire: refused.
  virtual KyrVqWire* ReturnWire();
  /// The occurrence that classifies the edge: the edge itself.
  virtual KyrSubdOccurence* RetrieveClassifiableOcc();
  /// The edge adjacent across `topology`: null here.
  virtual KyrSubdEdge* GetAdjacentEdge(KyrVqTopology* topology, int mode);
  /// The container face of the intersection: refused.
  virtual KyrSubdFace* RetrieveInterContainerFace();
  /// The skin sharing the edge: refused.
  virtual KyrSubdIntersectionSkin* RetrieveShared();
  /// The border of the edge: refused.
  virtual KyrSubdEdge* RetrieveBorder();
  /// Marks the edge to be simplified: refused.
  virtual void SetToSimplify(KyrSubdBoolean value);
  /// Spreads the to-simplify mark over the class: refused.
  virtual void PropagateIsToSimplify(KyrSubdBoolean value);
  /// The to-simplify mark: refused.
  virtual KyrSubdBoolean IsToSimplify();
  /// Takes the edge out of a multiple confusion: refused.
  virtual KyrSubdIntersectionEdge* IsolateMultiConfused(int mode, KyrSubdIntersectionEdge* keep);
  /// Whether the edge is the reference of its multi-confusion: FALSE.
  virtual KyrSubdBoolean _IsMultiConfusedReference();
  /// Passes a flattened state to the container face: refused.
  virtual void SetFlattenedContainerFace(KyrSubdBoolean state);
  /// Destroys isolated confusion-limit and intersection edges: nothing.
  virtual void DestroyIsolatedCLEAndIE();
  /// Whether the twin data must be cleaned: FALSE.
  virtual KyrSubdBoolean NeedCleanTwin();
  /// Degenerates the face along this edge and `edge`, the other edge of the face, which is
  /// handed to the garbage collector and cleared; answers the intersection edge that stays, or
  /// null: refused.
  virtual KyrSubdIntersectionEdge* DegenerateFace(KyrSubdEdge*& edge);
  /// Sets the orientation against the edge domain: refused.
  virtual void SetOriVsEdgeDomain(KyrSubdBoolean orientation);
  /// The orientation against the edge domain: refused.
  virtual KyrSubdBoolean GetOriVsEdgeDomain();
  /// Writes into `box` a copy of the 3D box of the box on support (either missing raises
  /// 0x2000d).
  void GetMathBox(KyrMathBox& box) override;
  /// A new copy of the 3D box of the box on support, owned by the caller (either missing
  /// raises 0x2000d).
  virtual KyrMathBox* GetMathBox();
  /// Adds the point on edge curve of each extremity to its macro point when the point asks
  /// for it; each extremity's model vertex must exist, not be frozen, and rest on a macro point
  /// (else 0x2000d).
  virtual void UpdateMacroPoints();
  /// Stores the orientation against the class, as SetOriVsClass.
  virtual void UpdateOriVsClass(KyrSubdBoolean orientation);
  /// The two new bounding vertices that stand for the cutting vertex `vertex` (live, else
  /// 0x2000d) between two pieces of this edge: `nextStart` starts the next piece, `currentEnd`
  /// ends the current one. An edge curve outside wires at a plain, not multi-confused solution
  /// point makes them adjacent occurrences of the vertex's model vertex (required, else
  /// 0x2000c) on its support point; otherwise they get twin data, are twins and are tied to
  /// `vertex` with the orientation against the material and its opposite. `vertex` goes to
  /// the session's isolate garbage (required, else 0x2000d) (KyrSubdEdge_CutOccurence.cpp).
  virtual void BuildCutVertices(KyrSubdIntersectionVertex* vertex,
                                KyrSubdBoundingVertex*& nextStart,
                                KyrSubdBoundingVertex*& currentEnd);
  /// The border in a reference face or wire: refused.
  virtual void RetrieveBorderInRef(KyrSubdFace* face, KyrVqWire* wire,
                                   KyrSubdArrayOccurenceP& output);
  /// The confusion of this edge with another: refused.
  virtual KyrSubdBoolean CalculateConfusion();
  /// The confusion of this edge with `edge` grown from `vertex` at the confusion limit type
  /// `corner`, between the points `p1`, `p2` on this edge and `p3`, `p4` on `edge`: -1 when the
  /// edges are not confused from there, 1 when they are, with `oVertex` the vertex at the far
  /// end of the confusion, `oPoint1`, `oPoint2` its points on the two edges and `oStatus` 1 or
  /// -1. Refused here (0x20002).
  virtual KyrSubdBoolean CalculateConfusion(KyrSubdEdge* edge, KyrPointOnEdgeCurve* p1,
                                            KyrPointOnEdgeCurve* p2, KyrPointOnEdgeCurve* p3,
                                            KyrPointOnEdgeCurve* p4, KyrSubdVertex* vertex,
                                            int corner, KyrSubdVertex*& oVertex,
                                            KyrPointOnEdgeCurve*& oPoint1,
                                            KyrPointOnEdgeCurve*& oPoint2, KyrSubdBoolean& oStatus);
  /// Grows the confusion of this edge and `other` from the limit vertex `limit` of limit type
  /// `limitType` (0 to 3), between `p1`, `q1` on this edge and `p2`, `q2` on `other`, and makes
  /// the two confused edges of the overlap; `vertex` receives the vertex at the far end of the
  /// confusion, `a` and `b` its two end points, `result` the answer (TRUE when a confusion was
  /// made). Missing arguments raise 0x2000d (KyrSubdEdge_Validate.cpp).
  virtual KyrSubdBoolean ConfusionIsCalculatedOnEdge(
      KyrSubdEdge* other, KyrPointOnEdgeCurve* p1, KyrPointOnEdgeCurve* q1,
      KyrPointOnEdgeCurve* p2, KyrPointOnEdgeCurve* q2, KyrSubdIntersectionVertex* limit,
      int limitType, KyrSubdIntersectionVertex*& vertex, KyrPointOnEdgeCurve*& a,
      KyrPointOnEdgeCurve*& b, KyrSubdBoolean& result);
  /// The same when the other edge is the virtual edge `other`: it grows the confusion with the
  /// roles exchanged (from the twin of `limit`, with the swapped limit type) and `vertex`
  /// receives the twin of the vertex it found (KyrSubdEdge_Validate.cpp).
  virtual KyrSubdBoolean ConfusionIsCalculatedOnVirtualEdge(
      KyrSubdVirtualEdge* other, KyrPointOnEdgeCurve* p1, KyrPointOnEdgeCurve* q1,
      KyrPointOnEdgeCurve* p2, KyrPointOnEdgeCurve* q2, KyrSubdIntersectionVertex* limit,
      int limitType, KyrSubdIntersectionVertex*& vertex, KyrPointOnEdgeCurve*& a,
      KyrPointOnEdgeCurve*& b, KyrSubdBoolean& result);
  /// The incident scar bars the edge belongs to: null.
  virtual KyrSubdArray3DBarP* BelongsToIncidentScars(KyrSubdArray3DBarP* bars);
  /// The edge curve of this edge whose incident intersection skins are exactly `skins`: null
  /// here; the edge curve answers itself when they match.
  virtual KyrSubdEdgeCurve* BelongsToIncidentISs(KyrSubdArrayIntersectionSkinP* skins);
  /// Gives the extremities the points `start` and `end` taken in the class's direction:
  /// orientation 1 as (start, end), -1 as (end, start) through _UpdatePOECS; any other
  /// orientation raises 0x2000d.
  virtual void NewUpdatePOECS(KyrPointOnEdgeCurve* start, KyrPointOnEdgeCurve* end,
                              KyrSubdBoolean updatePoints);
  /// Whether the edge must not be simplified against `other`: refused.
  virtual KyrSubdBoolean ShallNotBeSimplified(KyrSubdEdge* other);
  /// Homogenises the cuttings of the edge: refused.
  virtual void HomogenizeCuttings();
  /// The parent occurrences of the edge: refused.
  virtual void RetrieveParents(KyrSubdArrayOccurenceP& parents);
  /// Destroys the edge when it ends nowhere: refused.
  virtual void DestroyImpasse(int mode, KyrVqVertex* first, KyrVqVertex* second,
                              KyrSubdBoolean flag);
  /// Removes an edge degenerated to a point: refused.
  virtual void DestroyDegeneratedEdge(KyrVqListCells* removed);
  /// Cuts the edge at its cutting vertices: refused.
  virtual KyrSubdStatus EdgeDisconnectInterior(KyrSubdArrayOccurenceP& pieces,
                                               KyrSubdArrayConfusedEdgeP* confused,
                                               KyrSubdArrayArrayConfusedEdgePP* confusedArrays);
  /// Absorbs a homogenised cutting: refused.
  virtual void AbsorbHomogenizedCutting(int slot, KyrSubdEdge* cutting);
  /// Drops the twin data of the extremities outside a scar: nothing.
  virtual void CleanBoundaryTwinOutOfScar();
  /// The model edge the edge should take: refused.
  virtual KyrVqEdge* ComputeAdequatEdge();
  /// Whether the edge is a dead end: refused.
  virtual int IsADeadEnd();
  /// The self-check of the edge against `edge`, the model edge it stands for
  /// (KyrSubdEdge_CheckUp.cpp): one record in `report` (error value 10, the model edge first
  /// among its objects) per fault, and answers their number, 0 for a sound edge.
  /// "SubdEdge.WithoutModelEdge" (null `edge`) and "SubdEdge.NotOccurenceOfClass" (the edge's
  /// class is another) end the check; then "SubdEdge.NotAmongOccurences" (the model edge does
  /// not list the edge), "SubdEdge.InvalidOrientation" (orientation against the class neither 1
  /// nor -1), and per extremity "SubdEdge.WithoutExtremity", "SubdEdge.ExtremityOfAnotherEdge"
  /// (the bounding vertex names another edge) and "SubdEdge.ExtremityMismatch" (its model vertex
  /// is not the model edge's vertex at that end in the edge's direction, which is given next).
  virtual int CheckUpInternal(KyrVqEdge* edge, KyrVq_CHECKUP& report);
  /// The support; a missing support raises 0x2000d.
  virtual KyrCurve* HasParametricSupport();
  /// Builds the visualisation geometry of the edge (VisuEdgeGeometry) and keeps it in the
  /// display holder of slot 1.
  virtual void VisuEdge(int red, int green, int blue);
  /// The visualisation of the edge's UV box on `face`: FALSE.
  virtual KyrSubdBoolean VisuEdgeBoxUV(KyrSubdOccurence* face, int red, int green, int blue);

  /// The UV box of the box on support, null when it has none.
  KyrSubdBoundingBoxUV* GetBoxUV();

  // ---- Geometric queries (KyrSubdEdge_Geometry.cpp) --------------------------------------

  /// The support when it is a p-curve on `surface`; otherwise the class's p-curve on that
  /// surface (KyrVqEdge::GetGeometryOnSurface), possibly null. A null surface, or a class needed
  /// and missing, raises 0x2000d.
  KyrPCurve* RetrievePCurveOnSurface(KyrSurface* surface);
  /// The first extremity pair of this edge and `other` that stand for one model vertex, tried
  /// (start, start), (start, end), (end, start), (end, end): writes that pair into `mine` and
  /// `theirs` and the two remaining extremities into `myFar` and `theirFar`, and answers the
  /// common model vertex. Null, outputs untouched, without common extremity. `other` and the
  /// four extremities must be live with classes (else 0x2000d).
  KyrVqVertex* HasCommonExtremity(KyrSubdEdge* other, KyrSubdBoundingVertex** mine,
                                  KyrSubdBoundingVertex** theirs, KyrSubdBoundingVertex** myFar,
                                  KyrSubdBoundingVertex** theirFar);
  /// The length of the support between the points of the two extremities, never negative.
  /// Uses the session's configuration, or a default one made for the call. Both extremities
  /// must be live with points on edge curve and the edge must have a support (else 0x2000d).
  double ComputeLength();
  /// The parameter on the support at `ratio` between the parameters of the start (ratio 0) and
  /// the end (ratio 1) points. Both extremities must be live with points (else 0x2000d).
  void EvaluateGeometricalMiddle(double ratio, KyrCrvParam& param);
  /// The 3D point of the support at that parameter.
  void EvaluateGeometricalMiddle(double ratio, KyrMathPoint& point);
  /// The surface parameter of the support p-curve (RetrievePCurve) at that parameter.
  void EvaluateGeometricalMiddle(double ratio, KyrSurParam& param);
  /// TRUE when both supports are p-curves on one surface, FALSE otherwise; `other` must be live
  /// (else 0x2000d).
  KyrSubdBoolean OnSameSurface(KyrSubdEdge* other);
  /// The support (null when none). With `limits`, the parameters of the class model edge's
  /// vertices on its edge curve, carried to the support when it is another curve; under
  /// "Orx_Versionning_Intersection_DualShellMissingGestion" decreasing limits are turned
  /// upward. Limits asked without class raise 0x2000d.
  KyrCurve* GetCurveAndLimits(KyrCrvLimits* limits);
  /// The p-curves of this edge and `other` on `surface`: both supports when they are p-curves
  /// on it (TRUE); otherwise each class curve's p-curve on it, TRUE when both exist (the outputs
  /// keep what was found). `other` must be live, and the classes with curves be present when
  /// asked (else 0x2000d).
  KyrSubdBoolean FindPCurvesOnRefSurface(KyrSubdEdge* other, KyrSurface* surface,
                                         KyrPCurve*& mine, KyrPCurve*& theirs);
  /// The first pair of p-curves, one of each class's edge curve, lying on one surface: the
  /// other class's p-curves in their order, each against this class's in theirs (TRUE); FALSE,
  /// outputs cleared, when there is none. `other` must be live and both classes present (else
  /// 0x2000d).
  KyrSubdBoolean FindPCurvesOnSameSurface(KyrSubdEdge* other, KyrPCurve*& mine,
                                          KyrPCurve*& theirs);
  /// The distance from `point` to the support between the extremities' points, with the
  /// parameter of the nearest point, through the minimum-distance operator of `factory`. Null
  /// on success; a geometric operator's error is answered (a copy the caller owns), not thrown.
  /// Missing points or support raise 0x2000d.
  KyrError* ComputeMinDistanceToPoint(KyrGeoFactory* factory,
                                      KyrSoftwareConfiguration* configuration,
                                      const KyrMathPoint& point, double& distance,
                                      KyrCrvParam& param);
  /// The distance from the point of `vertex` (live, else 0x2000d) to the edge, in the session's
  /// engine factory and configuration (required, else 0x2000d); the operator's errors are
  /// thrown.
  double ComputeMinDistance(KyrSubdVertex* vertex);
  /// Writes on the trace output the line "`label` [tag]  => StartPC = (start), EndPC = (end),
  /// Distance = d" for the extremities' points (null when missing), followed by a warning when
  /// the edge is shorter than the engine factory's resolution.
  void SubdDumpEdge(const char* label);
  /// The same for the given points (both required, else 0x2000d): on a p-curve support they are
  /// evaluated on its surface through their parameters on it.
  void SubdDumpEdge(const char* label, KyrPointOnEdgeCurve* start, KyrPointOnEdgeCurve* end);

  // ---- Results of edge checks and curve checks (KyrSubdEdge_Checks.cpp) -------------------

  /// Reports an unexpected point solution against `other`, as the check parameters ask: in
  /// topological result mode a vertex of the result body on a macro point of `first` and
  /// `second`; in diagnosis mode an edge-edge diagnosis of location 2 + 2 x `onFirst` +
  /// `onSecond` on that vertex, marked to be dumped. Missing parameters, factory, result body
  /// or made object raise 0x2000d.
  void CreateInvalidVertex(KyrSubdCheckParameters* parameters, KyrSubdEdge* other,
                           KyrPoint* first, KyrPoint* second, KyrSubdBoolean onFirst,
                           KyrSubdBoolean onSecond);
  /// Reports an unexpected mixed solution as CreateInvalidVertex does, the four points on one
  /// macro point (start 1, start 2, end 1, end 2), location 6, without the dump mark.
  void CreateInvalidMixedPoint(KyrSubdCheckParameters* parameters, KyrSubdEdge* other,
                               KyrPoint* start1, KyrPoint* start2, KyrPoint* end1,
                               KyrPoint* end2);
  /// Reports an unexpected confusion of two p-curves: in topological result mode a wire of the
  /// result body holding one edge on the merged curve of the two confused stretches (edge curve
  /// 1 itself when both are one edge curve); in diagnosis mode a diagnosis of location 7, or 8,
  /// 9 or 10 when the confusion covers this edge, the other edge or both. `mapping` (may be
  /// null) samples the parameters of the confusion; the caller keeps it.
  void CreateInvalid2dConfusion(KyrSubdCheckParameters* parameters, KyrSubdEdge* other,
                                KyrEdgeCurve* edgeCurve1, KyrPCurve* pcurve1,
                                KyrEdgeCurve* edgeCurve2, KyrPCurve* pcurve2,
                                KyrPointOnEdgeCurve* start1, KyrPointOnEdgeCurve* end1,
                                KyrPointOnEdgeCurve* start2, KyrPointOnEdgeCurve* end2,
                                const KyrMathSetOfPointsND* mapping);
  /// Reports an unexpected confusion of two curves in space: in topological result mode a wire
  /// of the result body holding one edge on the merged curve of `curve1` and `curve2` between
  /// the confusion's points; in diagnosis mode a diagnosis of location 7, marked to be dumped.
  void CreateInvalid3dConfusion(KyrSubdCheckParameters* parameters, KyrSubdEdge* other,
                                KyrCurve* curve1, KyrCurve* curve2, KyrPointOnEdgeCurve* first1,
                                KyrPointOnEdgeCurve* second1, KyrPointOnEdgeCurve* first2,
                                KyrPointOnEdgeCurve* second2);
  /// TRUE when the edge's curve is invalid, reported on the trace output: an edge curve whose
  /// gap exceeds the lay-down tolerance (0.1) as "EC[tag] has an invalid gap (=g)", otherwise a
  /// support the curve checker finds errors on, between the extremities' points, as
  /// "EC[tag], Crv[tag] is invalid" (the label is the edge's kind: EC, IE, CLE or CE; the tag
  /// the class's, 0 without class). A missing edge curve, extremity or support, or a kind
  /// without label, raises 0x2000d.
  KyrSubdBoolean CheckCurve();
  /// TRUE when the confusion from `start` to `end` covers `edge`: each end is the edge's
  /// extremity point, or is confused with it on `curve` within the engine factory's
  /// resolution. With a clone manager the test runs on the images in the manager's factory.
  /// A dead edge or extremity, or a missing factory or configuration, raises 0x2000d.
  static KyrSubdBoolean CheckIncludedConfusion(KyrPoint* start, KyrPoint* end, KyrSubdEdge* edge,
                                               KyrCurve* curve, KyrCloneManager* manager);
  /// Traces the distance between `first` on `curve1` and `second` on `curve2` when it exceeds
  /// the engine factory's resolution. Missing arguments raise 0x2000d.
  void CheckGeometricResult(KyrSubdEdge* other, KyrCurve* curve1, KyrCurve* curve2,
                            KyrPointOnEdgeCurve* first, KyrPointOnEdgeCurve* second);

  // ---- Intersection of two edges (KyrSubdEdge_Intersect.cpp) ------------------------------

  /// The parameter-plane path: the p-curve operator runs only when the UV boxes of the two
  /// supports overlap. Missing boxes or session parameters raise 0x2000d.
  void IsIntersected2DByEdge(KyrSubdEdge* edge, KyrSubdArrayOccurenceP& results);
  /// The p-curve/p-curve intersection of the two supports within `mine` and `theirs` (support
  /// boxes of this edge and of `edge`) and the conversion of its solutions; the objects made on
  /// `edge` are appended to `results`. In the session's re-intersection mode the extremities of
  /// `edge` already known on this edge are not found again. A dead edge, missing boxes,
  /// factory or parameters raise 0x2000d; a platform error releases the operator and passes.
  void Manage2DGeometricIntersection(KyrSubdEdge* edge, KyrSubdBoundingBox* mine,
                                     KyrSubdBoundingBox* theirs, KyrSubdArrayOccurenceP& results);
  /// The space path: the edge-curve operator runs only when the 3D boxes of the two supports
  /// meet within the engine factory's resolution. Missing boxes raise 0x2000d.
  void IsIntersected3DByEdge(KyrSubdEdge* edge, KyrSubdArrayOccurenceP& results);
  /// The edge-curve/edge-curve intersection between the two support boxes and the conversion
  /// of its solutions: each point becomes a pair of twin vertices, each overlap a pair of
  /// confused edges; what is made on `edge` is appended to `results`.
  void Manage3DGeometricIntersection(KyrSubdEdge* edge, KyrSubdBoundingBox* mine,
                                     KyrSubdBoundingBox* theirs, KyrSubdArrayOccurenceP& results);

  // ---- Faces of an edge, graph objects, bodies for errors, visualisation
  // (KyrSubdEdge_Geometry.cpp) ----------------------------------------------------------------

  /// The face that contains an intersection edge of this edge's class and one of `other`'s
  /// (live, else 0x2000d); null when none. Two different such faces, or a null occurrence in a
  /// class, raise 0x2000d.
  KyrSubdFace* RetrieveCommonSupportFace(KyrVqShell* shell, KyrSubdEdge* other);
  /// The number of distinct faces of `shell` (one of the face's two shells, or through its
  /// intersection skin a component of the composite shell bound to `shell`) that the
  /// occurrences of the class bound; each such occurrence, which must be an edge curve, is
  /// appended to `edgeCurves` and its face added to `faces` when given. A null shell raises.
  int GetNbIncidentFacesInShell(KyrVqShell* shell, KyrSubdArrayOccurenceP* edgeCurves,
                                KyrSubdArrayFaceP* faces);
  /// Adds the bar of the class model edge (when it has none) and the connectors of the start and
  /// end vertices to the scar graph; under the compatible operation the connectors are marked
  /// as reached by an intersection edge or by an edge curve.
  void _AddConnectorsAndBars(KyrSubdArrayConnectorP* connectors, KyrSubdArrayBarP* bars);
  /// A new body of the session's factory holding the class model edge in a domain made by the
  /// domain-creation tool (empty without class); a factory that makes no body raises 0x2000d.
  KyrVqBody* ComputeBodyForDiagnosis();
  /// The class model edge's body for an error from its origin (KyrVqEdge::
  /// BuildBodyForErrorFromOrigin, `body` receiving its input body); null without class.
  KyrBody* BuildBodyForErrorFromOrigin(KyrOrxJournalList* journal, KyrGeoFactory* factory,
                                       KyrSoftwareConfiguration* configuration, KyrBody*& body);
  /// The edge-edge intersection diagnosis of this edge and `other` at `location`, located on
  /// `cell` (may be null). `other` must be live and both edges must have an edge domain and a
  /// class (else 0x2000d).
  KyrCheckDiagnosis* CreateEdgeInDomainDiagnosis(KyrSubdEdge* other, int location, KyrVqCell* cell);
  /// The copy of the support (without support, of the class's curve; no class: 0x2000d), made
  /// in the engine factory through an identity transformation manager, handed back as a
  /// KyrLimitedCurve between the parameters of the two extremities (live, with points, else
  /// 0x2000d) and coloured, for visualisation.
  KyrOrxObject* VisuEdgeGeometry(int red, int green, int blue);
  /// A coloured cartesian point of the engine factory at EvaluateGeometricalMiddle(`ratio`), for
  /// visualisation.
  KyrOrxObject* VisuPointOnEdge(double ratio, int red, int green, int blue);

  // ---- Curve extremities (KyrSubdEdge_CurveExtremity.cpp) ---------------------------------
  /// A new extremity of `edge` at `vertex` looking towards `point`, along the curve's own sense
  /// (direction 1) or against it (-1); the caller deletes it. A failed allocation raises the
  /// engine internal error.
  static KyrSubdCurveExtremity* CreateForwardCurveExtremity(KyrSubdEdge* edge,
                                                            KyrSubdVertex* vertex,
                                                            KyrPointOnEdgeCurve* point);
  static KyrSubdCurveExtremity* CreateReverseCurveExtremity(KyrSubdEdge* edge,
                                                            KyrSubdVertex* vertex,
                                                            KyrPointOnEdgeCurve* point);

  // ---- Geometric intersection checks of two edges (KyrSubdEdge_CheckIntersection.cpp) -------
  //
  // `expected` holds pairs of points where the two edges are expected to meet: entry 2k on this
  // edge's curve, 2k + 1 on the other's (an odd count raises 0x2000d; empty: none expected).

  /// TRUE when this edge and `other` (a different edge) meet anywhere but at the expected
  /// pairs: in the parameter plane of `surface` (or of a surface carrying both when `surface`
  /// is null) when both have p-curves on it, otherwise in space (not with a `surface`).
  KyrSubdBoolean CheckGeometricIntersection(KyrSurface* surface, KyrSubdEdge* other,
                                            KyrSubdArrayPointOnEdgeCurveP& expected);
  /// The same check as `parameters` ask: stop at the first unexpected solution unless in
  /// full-check mode, diagnoses, topology of the result body, or repairs whose occurrences on
  /// the other edge go to `occurrences`.
  KyrSubdBoolean CheckGeometricIntersection(KyrSubdCheckParameters* parameters,
                                            KyrSubdEdge* other, KyrSurface* surface,
                                            KyrSubdArrayPointOnEdgeCurveP& expected,
                                            KyrSubdArrayOccurenceP& occurrences);
  /// TRUE when the support boxes of the two edges overlap (in the parameter plane when both
  /// lie on one surface, else in space within `tolerance`, or the resolution of the support's
  /// factory when it is 0); the four points then receive both boxes' ends (each may be null).
  KyrSubdBoolean BoxesOverlap(KyrSubdEdge* other, KyrPointOnEdgeCurve** myStart,
                              KyrPointOnEdgeCurve** myEnd, KyrPointOnEdgeCurve** theirStart,
                              KyrPointOnEdgeCurve** theirEnd, double tolerance);
  /// The check in the parameter plane of the p-curves `mine` and `theirs`: an unexpected point
  /// or any confusion answers TRUE; mixed solutions are not examined.
  KyrSubdBoolean Check2DGeometricIntersection(KyrSubdEdge* other, KyrPCurve* mine,
                                              KyrPCurve* theirs,
                                              KyrSubdArrayPointOnEdgeCurveP& expected);
  /// The same with check parameters. In repair mode with both edges in loops, an edge whose
  /// curve fails its check is recorded in the session and not repaired, and a later check of
  /// a recorded edge answers FALSE at once. With a target factory the check works on copies
  /// made there, at its resolution.
  KyrSubdBoolean Check2DGeometricIntersection(KyrSubdCheckParameters* parameters,
                                              KyrSubdEdge* other, KyrPCurve* mine,
                                              KyrPCurve* theirs,
                                              KyrSubdArrayPointOnEdgeCurveP& expected,
                                              KyrSubdArrayOccurenceP& occurrences);
  /// The check in space of the two edge curves: an unexpected point or any curve solution
  /// answers TRUE. A session configuration is required (else 0x2000d).
  KyrSubdBoolean Check3DGeometricIntersection(KyrSubdEdge* other,
                                              KyrSubdArrayPointOnEdgeCurveP& expected);
  /// The same with check parameters. With a target factory the check works on copies made
  /// there, at its resolution.
  KyrSubdBoolean Check3DGeometricIntersection(KyrSubdCheckParameters* parameters,
                                              KyrSubdEdge* other,
                                              KyrSubdArrayPointOnEdgeCurveP& expected,
                                              KyrSubdArrayOccurenceP& occurrences);
  /// Whether the solution (`p1` on this edge, `p2` on `other`) stands for one of the expected
  /// pairs, each side asked through AdjustOnExtremities; `exactA` and `exactB` keep the exact
  /// answers of the last pair tried.
  bool MatchesExpected(KyrSubdCheckParameters* parameters, KyrSubdEdge* other,
                       KyrSubdArrayPointOnEdgeCurveP& expected, KyrPointOnEdgeCurve* p1,
                       KyrPointOnEdgeCurve* p2, KyrCurve* curveA, KyrCurve* curveB,
                       KyrSubdBoolean& exactA, KyrSubdBoolean& exactB);

  // ---- Solutions of two edges into engine objects, deposits (KyrSubdEdge_Solutions.cpp; the
  // mixed and confusion solutions in KyrSubdEdge_Confusion.cpp) ------------------------------

  /// The extremities of `edge` already known to lie on this edge (re-intersection mode).
  void HasAlreadyIntersection(KyrSubdEdge* edge, KyrPointOnEdgeCurve*& first,
                              KyrPointOnEdgeCurve*& second);
  /// The twin intersection vertices of one point solution of the p-curve operator.
  KyrSubdIntersectionVertex* Create2DCuttingVertex(KyrSubdEdge* edge,
                                                   KyrIntersectionPCrvPCrv* operation,
                                                   KyrPCurve* mine, KyrPCurve* theirs,
                                                   KyrSubdBoundingBox* myBox,
                                                   KyrSubdBoundingBox* theirBox,
                                                   KyrSubdBoolean signMode,
                                                   KyrCloneManager* manager);
  /// The two twin pairs of one mixed solution, their classes merged.
  void Create2DCuttingMixedPoint(KyrSubdEdge* edge, KyrIntersectionPCrvPCrv* operation,
                                 KyrPCurve* mine, KyrPCurve* theirs, KyrSubdBoundingBox* myBox,
                                 KyrSubdBoundingBox* theirBox, KyrSubdBoolean signMode,
                                 KyrSubdIntersectionVertex*& start,
                                 KyrSubdIntersectionVertex*& end, KyrCloneManager* manager);
  /// The two pairs of twin intersection vertices that bound one confusion between this edge
  /// (on `mine`) and `edge` (on `theirs`): `first` at its start and `second` at its end on this
  /// edge (their twins on `edge`), `orientation` the relative sense of the two edges along it
  /// (-1 when the confusion runs downwards on `theirs`). The ends come from `tool` when given,
  /// else from the operator's current confusion (KyrSubdEdge_Confusion.cpp).
  void PackIntersectionVerticesOnSupport(KyrSubdEdge* edge, KyrPCurve* mine, KyrPCurve* theirs,
                                         KyrIntersectionPCrvPCrv* operation,
                                         KyrSubdBoundingBox* myBox, KyrSubdBoundingBox* theirBox,
                                         KyrSubdIntersectionVertex*& first,
                                         KyrSubdIntersectionVertex*& second,
                                         KyrSubdBoolean& orientation, KyrCloneManager* manager,
                                         KyrTryConfusionCrvCrv* tool);
  /// The two confused edges of one confusion solution.
  KyrSubdConfusedEdge* Create2DCuttingConfusion(KyrSubdEdge* edge,
                                                KyrIntersectionPCrvPCrv* operation,
                                                KyrPCurve* mine, KyrPCurve* theirs,
                                                KyrSubdBoundingBox* myBox,
                                                KyrSubdBoundingBox* theirBox,
                                                KyrSubdBoolean signMode,
                                                KyrCloneManager* manager,
                                                KyrTryConfusionCrvCrv* tool);
  /// The twin intersection vertices of one point solution of the edge-curve operator.
  KyrSubdIntersectionVertex* Create3DCuttingVertex(KyrSubdEdge* edge,
                                                   KyrIntersectionEdgeCrvEdgeCrv* operation,
                                                   KyrSubdBoundingBox* myBox,
                                                   KyrSubdBoundingBox* theirBox,
                                                   KyrCloneManager* manager);
  /// The twin intersection vertices on two given points of the two curves.
  KyrSubdIntersectionVertex* Create3DCuttingVertex(KyrSubdEdge* edge, KyrPointOnEdgeCurve* first,
                                                   KyrPointOnEdgeCurve* second, KyrCurve* mine,
                                                   KyrCurve* theirs);
  /// The two confused edges of one curve solution of the edge-curve operator.
  KyrSubdConfusedEdge* Create3DCuttingConfusion(KyrSubdEdge* edge,
                                                KyrIntersectionEdgeCrvEdgeCrv* operation,
                                                KyrSubdBoundingBox* myBox,
                                                KyrSubdBoundingBox* theirBox,
                                                KyrCloneManager* manager);
  /// An intersection vertex at `param` of the support, linked on this edge.
  KyrSubdIntersectionVertex* CreateAndLinkIV(KyrGeoFactory* factory,
                                             KyrSoftwareConfiguration* configuration,
                                             const KyrCrvParam& param);
  /// The intersection vertices where `point` lies on the edge, on `vertex`'s macro point.
  void Deposit(const KyrMathPoint& point, KyrVqVertex* vertex, KyrSubdBoolean keepTolerance,
               double tolerance, KyrSubdBoolean position, KyrSubdArrayOccurenceP& result);
  /// The same for a point, reusing a point of it already on the edge's edge curve.
  void Deposit(KyrPoint* point, KyrVqVertex* vertex, KyrSubdBoolean keepTolerance,
               double tolerance, KyrSubdBoolean position, KyrSubdArrayOccurenceP& result);
  /// An intersection vertex at the point of the edge nearest `point`, on `vertex` within
  /// `tolerance`, on a new model vertex beyond it (FALSE).
  KyrSubdBoolean DepositWithMinDistance(const KyrMathPoint& point, KyrVqVertex* vertex,
                                        double tolerance, KyrSubdIntersectionVertex*& made);
  /// An intersection vertex at the nearest point within the lay-down tolerance, null beyond.
  KyrSubdIntersectionVertex* ForceDeposit(const KyrMathPoint& point, KyrVqVertex* vertex,
                                          KyrSubdBoolean keepTolerance, KyrSubdBoolean position);
  /// Moves the cutting vertices standing for an extremity's model vertex onto that extremity.
  void MoveOn();
  /// Moves the cutting vertices geometrically confused with an extremity onto it.
  void MoveOn_WithGeometricTest(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration);
  /// Whether two points on `curve` stand for one within the check tolerance.
  void AdjustOnExtremities(KyrSubdCheckParameters* check, KyrCurve* curve,
                           KyrPointOnEdgeCurve* first, KyrPointOnEdgeCurve* second,
                           KyrPointOnEdgeCurve* third, KyrSubdBoolean& sameFirst,
                           KyrSubdBoolean& sameSecond);

  // ---- Points on edge curve (KyrSubdEdge_Points.cpp) --------------------------------------

  /// A point on `edgeCurve` placed on `curve` at `param`, made by the session's factory. Null
  /// arguments, a missing factory or a refused point raise 0x2000d.
  static KyrPointOnEdgeCurve* BuildPOEC(KyrEdgeCurve* edgeCurve, KyrCurve* curve,
                                        const KyrCrvParam& param);
  /// A point on `edgeCurve` lying on `first` at `firstParam` and on `second` at `secondParam`
  /// (the factory's two-curve form). The same errors.
  static KyrPointOnEdgeCurve* BuildPOEC(KyrEdgeCurve* edgeCurve, KyrPCurve* first,
                                        const KyrCrvParam& firstParam, KyrPCurve* second,
                                        const KyrCrvParam& secondParam);
  /// Gives the extremities of this edge the points `start` and `end` (null leaves a side as it
  /// is). With `propagate` TRUE, the vertices placed at an extremity that shared its old point
  /// take the new one too. The box is reset when a point changed. A side given for a missing
  /// extremity, or a null vertex placed at it, raises 0x2000d.
  void _UpdatePOECS(KyrPointOnEdgeCurve* start, KyrPointOnEdgeCurve* end,
                    KyrSubdBoolean propagate);
  /// Gives the points of every modifiable occurrence of the class (taken in the class's
  /// direction) through their NewUpdatePOECS; without class, this edge's own NewUpdatePOECS. A
  /// null or dead occurrence of the class raises 0x2000d.
  void NewChangePOECS(KyrPointOnEdgeCurve* first, KyrPointOnEdgeCurve* second,
                      KyrSubdBoolean propagate);
  /// Whether the confusion (`mine` on this edge curve, `theirs` on the intersection edge
  /// `edge`) goes back onto this edge's own curve: neither edge has contents, this class holds
  /// one engine edge and the other's two, both edge curves carry p-curves on the same surfaces,
  /// `edge` and its ends lie in no container, and each confused edge's limits rest on its own
  /// edge's end points.
  bool MergeIsUndone(KyrSubdEdge* edge, KyrEdgeCurve* curve1, KyrEdgeCurve* curve2,
                     class KyrSubdConfusedEdge* mine, class KyrSubdConfusedEdge* theirs);
  /// Sends that confusion back onto this edge's own curve: the merged curve `merged` and the
  /// points of `mine`'s limits leave the factory; `mine` and the intersection edge `edge` take
  /// this edge's geometry, `theirs` and `edge`'s twin with their model edge too (`relative` the
  /// relative orientation of the two confused edges).
  void UndoMerge(KyrSubdEdge* edge, KyrEdgeCurve* merged, class KyrSubdConfusedEdge* mine,
                 class KyrSubdConfusedEdge* theirs, KyrSubdBoolean relative);
  /// Puts the class on `merged` and gives the edge two new points there (`newStart` and `newEnd`,
  /// made from `start` and `end` when both are null on entry, in the class's direction; below
  /// the one-curve level each also stands on every curve of `otherStart` or `otherEnd`); answers
  /// the class. A frozen class keeps its curve: a new model edge of the session's container body
  /// takes the merged curve and absorbs it. A merged curve that does not hold the edge's curve
  /// raises 0x20006.
  KyrVqEdge* CreatePOECOnMergedCurveAndComputeClass(KyrEdgeCurve* merged,
                                                   KyrPointOnEdgeCurve* start,
                                                   KyrPointOnEdgeCurve* end,
                                                   KyrPointOnEdgeCurve* otherStart,
                                                   KyrPointOnEdgeCurve* otherEnd,
                                                   KyrPointOnEdgeCurve*& newStart,
                                                   KyrPointOnEdgeCurve*& newEnd);
  /// The point of the extremity where a propagation in `direction` (1 or -1) leaves the edge:
  /// the end point when the orientation against the material times `direction` is 1, the start
  /// point when it is -1. Dead extremities or an unset orientation raise 0x2000d.
  KyrPointOnEdgeCurve* RetrieveEndOfPropagation(KyrSubdBoolean direction);
  /// Makes `edge` (live, else 0x2000d) the intersection partner of this edge, both ways, after
  /// putting them in one class with this edge's orientation times `relativeOrientation` (an
  /// unset orientation of this edge needs an unset one of `edge` and becomes 1, else 0x20006);
  /// the class that joins takes the points of the other in class direction. A multi-confused
  /// edge passes the state on.
  void LinkInter(KyrSubdIntersectionEdge* edge, KyrSubdBoolean relativeOrientation);
  /// The two intersection edges that stand for one intersection curve on two faces, on
  /// `pcurve1` and `pcurve2` between the points of `edgeCurve` at its parameters 0 and 1,
  /// linked as partners; the first makes the model edge of both, each takes its sign and
  /// crossing with the status -1; the first is answered. Missing curves, configuration or
  /// factory raise 0x2000d.
  static KyrSubdIntersectionEdge* CreateLinkedIntersectionEdges(
      KyrPCurve* pcurve1, KyrPCurve* pcurve2, KyrEdgeCurve* edgeCurve, int sign1, int sign2,
      int crossing1, int crossing2, KyrSubdFace* face1, KyrSubdFace* face2);
  /// Intersection vertices of kind 9 on the edge at each of `points`, located against the
  /// extremities of its box on the support: one beyond them is dropped (an internal error when
  /// `flag` is set), the others join the macro point of `vertex`.
  void FromPOECSToVertices(KyrSubdArrayPointOnEdgeCurveP* points, KyrSubdArrayOccurenceP& vertices,
                           KyrVqVertex* vertex, KyrSubdBoolean position, int flag);
  /// Orders the vertices lying on the edge by their parameters along it. With more than two,
  /// under "Boolean_SortSameVertices" consecutive vertices of one class are put in the order of
  /// their confusion limits and traced. A dead content raises 0x2000d.
  void SortVerticesContents();

  // ---- Cutting of the class (KyrSubdEdge_Cut.cpp) ------------------------------------------
  //
  // Statuses: 1 the occurrence is kept as its own single piece, 2 it is replaced by its pieces.
  // A class without class raises KyrSubdDisconnectIntError 0x20004; occurrences of one class
  // whose counts of cutting vertices differ raise it too, after the trace lines.

  /// Cuts the class (the model edge) of this edge at this edge's cutting vertices: the class
  /// report first when the session parameters ask for it, then CutClass; a contact check of
  /// the session hears of the replacement. Answers the status of CutClass.
  KyrSubdStatus DisconnectClass(KyrSubdBoolean cutKind, KyrSubdArrayOccurenceP* pieces) override;
  /// The older entry: an untouched edge is its own piece (1); a touched one, modifiable, is
  /// disconnected through its model edge. A touched state that is neither TRUE nor FALSE
  /// raises 0x20006.
  KyrSubdStatus _DisconnectClass(KyrSubdArrayOccurenceP* pieces);
  /// Makes n + 1 new model edges in the session's result body for the n cutting vertices of
  /// this edge (none when n is 0), journals them (one subdivision item, or n + 1 creations and
  /// one deletion in the compatible operation), and cuts every occurrence of the class into
  /// n + 1 pieces bound to them; `cutKind` FALSE also cuts the off-shell occurrences and
  /// carries their confused and intersection links over. This edge's pieces go to `pieces`
  /// (required, else 0x2000d), from start to end. Any error releases what the cut replaced and
  /// passes on.
  KyrSubdStatus CutClass(KyrSubdBoolean cutKind, KyrSubdArrayOccurenceP* pieces);
  /// Sorts this occurrence into the pairs of bounding edges adjacent across a shell
  /// (`binomials`, two by two, `reference` first when it is the partner), the unpaired
  /// occurrences (`inShell`) and the occurrences in no shell that are no edge curves
  /// (`offShell`). TRUE when this edge has a confused edge, FALSE otherwise (always FALSE for
  /// an edge in no shell). Missing arrays raise 0x2000d.
  KyrSubdBoolean BinomialOrMonomialEdge(KyrSubdArrayBoundingEdgeP* binomials,
                                        KyrSubdArrayEdgeP* inShell, KyrSubdArrayEdgeP* offShell,
                                        KyrVqShell* shell, KyrVqWire* wire,
                                        KyrSubdEdge* reference);
  /// An uncut edge curve of a frozen class without cutting vertex, whose confused edges all
  /// share its class, gets its class duplicated. A missing class raises 0x2000c.
  void DuplicateClassIfNecessary();

  // ---- Cutting of one occurrence (KyrSubdEdge_CutOccurence.cpp) ---------------------------

  /// Cuts this occurrence of the class of `reference` (live, else 0x2000d) into its pieces
  /// (appended to `pieces`) and binds piece i to `newEdges`[i] in the sense of the model edge
  /// (mirrored for an occurrence reversed against the class); `sharedStatus` carries the status
  /// that every occurrence of the class must reach. A count of pieces other than `count` + 1,
  /// or a status that differs from the shared one, raises KyrSubdDisconnectIntError 0x20004
  /// after the "Disconnect KO Edge" lines. On error the pieces without class are destroyed and
  /// the new model edges leave the factory.
  KyrSubdStatus CutOccurence(KyrSubdEdge* reference, int count, KyrSubdArrayVqEdgeP* newEdges,
                             KyrSubdStatus& sharedStatus, KyrSubdArrayOccurenceP* pieces);
  /// Splits this edge at its cutting vertices into pieces of its own kind (CloneSelf),
  /// appended to `pieces`: 2 with n + 1 pieces; without cutting vertex 1, the edge being its
  /// own piece and absorbing its single confused edge (two or more raise
  /// KyrSubdCuttingIntError 0x20001). Each confused edge is absorbed by the piece that it
  /// covers. On error the edge gets its vertices back and the pieces are collected.
  KyrSubdStatus CutSelfOnVertices(KyrSubdParameters* parameters, KyrSubdArrayOccurenceP* pieces,
                                  KyrSubdBoolean updatePoints);
  /// This piece takes the place of the confused edge `absorbed` (live, else 0x2000d): its class
  /// and confused partner, its points on edge curve (given to the model vertices' macro points
  /// with `updatePoints`). `absorbed` goes to the session's isolate garbage.
  void Absorb(KyrSubdEdge* absorbed, KyrSubdBoolean updatePoints);
  /// Disconnects both extremity vertices (live, else 0x2000d) before the cut; a replaced one
  /// is collected. An untouched extremity stays as it is.
  void CutBoundary();
  /// Removes, one by one, the plain solution points without twin and without report that
  /// stand for the same model vertex as another cutting vertex of this edge.
  void RemoveCuttingRedondancy();

  // ---- Reports and journal (KyrSubdEdge_Report.cpp) ---------------------------------------

  /// Before a class cut: copies the cutting vertices and confusion zones of every other edge
  /// curve of the class onto this edge, sorts them and disconnects the extremities, then
  /// spreads them back (onto every occurrence from level `level` on for an intersection edge).
  /// A missing class raises KyrSubdDisconnectIntError 0x20004.
  void ClassReport(KyrVqShell* shell, short level);
  /// The confused edge standing on this edge for the confusion zone `source` (live, else
  /// 0x2000d) reported with the relative orientation `orientation` (1 or -1, else 0x20006):
  /// with `search` TRUE one already there of its class is answered; otherwise one is made
  /// between the images of its limits (null when the zone carries projection data and is not
  /// to be reported).
  KyrSubdOccurence* ReportIsoDim(KyrSubdConfusedEdge* source, KyrSubdBoolean orientation,
                                 int inShell, KyrSubdBoolean search);
  /// ReportIsoDim for every confused edge on `source` (live, else 0x2000d).
  void ReportIsoDimContents(KyrSubdEdge* source, KyrSubdBoolean orientation, int inShell,
                            KyrSubdBoolean search);
  /// The cutting vertices, then the confusion zones, of `source` reported onto this edge.
  void ReportAllDimContents(KyrSubdEdge* source, KyrSubdBoolean orientation, int inShell,
                            KyrSubdBoolean search);
  /// Each extremity of this edge reports the matching extremity of `source` (live, else
  /// 0x2000d): start to start for orientation 1, crosswise for -1 (else 0x20006).
  void ReportBoundary(KyrSubdEdge* source, KyrSubdBoolean orientation, KyrSubdBoolean mode);
  /// Reports the cutting vertices of `source` onto this edge and its confused partner and
  /// links the two rows of vertices as twins along the partner's sense.
  void DoubleReport(KyrSubdEdge* source, KyrSubdBoolean orientation);
  /// The same for the extremity vertices.
  void DoubleReportBoundary(KyrSubdEdge* source, KyrSubdBoolean orientation);
  /// Reports `cell` (required, else 0x2000d) created from the classes of the parents of this
  /// edge that must be logged, when the session keeps a journal.
  void JournalReport(KyrVqCell* cell);
  /// Reports the model vertices of both extremities created from their journal origins (and
  /// the origin deleted when it is a vertex). A missing journal raises 0x2000d.
  void BuildJournalExtremities(KyrOrxJournalList* journal);

  // ---- Life and dumps --------------------------------------------------------------------

  /// For `dimension` 0 or -1 (nothing otherwise), appends the start then the end vertex, when
  /// present, with TRUE in `flags` when given; with `recursive` TRUE and a configuration level
  /// of "Orx_Versionning_AutoCheck_NoIsoDim" below KyrOrxVersionLevel_AutoCheck_NoCutting, each
  /// vertex's own boundaries follow it (KyrSubdEdge_Geometry.cpp).
  void GetBoundaries(KyrSubdArrayOccurenceP& result, int dimension, KyrSubdBoolean recursive,
                     KyrSubdArrayBoolean* flags = nullptr) override;
  /// Inside a TRUE subdivision session the edge must be modifiable, and its scar count must be 0
  /// (else 0x2000d); then the container's isolation; each extremity bound to this edge is
  /// isolated and handed to the garbage collector (the fields keep their values); a confused
  /// partner that names this edge back loses the link both ways, one that names another edge
  /// raises 0x2000c, one that names nothing is forgotten here.
  void Isolate() override;
  /// Before deletion: a non-zero scar count raises 0x2000d; inside a session the edge leaves the
  /// parameters' edge array; then the box is reset, the support and class released, and the
  /// vertex and partner fields cleared.
  void DeleteFromArrays() override;
  /// Isolate, then the container's PreDeleteClean.
  void PreDeleteClean() override;
  /// The container's dump; the full form (FALSE) adds the lines "  _Class                :  ",
  /// "  _Curve                :  ", "  _Start ==> _End       :  ", "  _ConfusedEdge         :  ",
  /// "  _MultiConfused        :  ", "  _OriVsEdgeDomain      :  " and
  /// "  _IsModifiable         :  " with their values; with a class, the class line names the
  /// model edge's curve, and the model edge's own engine dump follows (a platform error of it
  /// only writes "  **** Dump VqEdge KO ****").
  void SubdDumpDebug(KyrSubdBoolean inLine) override;

  // ---- KyrSubdEdge_Project.cpp: projection of the edge onto faces ---------------------------
  //
  // Missing or dead arguments, curves, classes and configuration raise the engine internal
  // error 0x2000d.

  /// Projection in space onto `target` (live): the target projects itself onto this edge,
  /// appending to `results`; the box is not passed on.
  void ProjectXYZ(KyrSubdOccurence* target, KyrSubdBoundingBox* box, KyrSubdBoolean first,
                  KyrSubdBoolean second, KyrSubdArrayOccurenceP& results) override;
  /// The projection of the edge onto `face` (live) inside a configured session, appended to
  /// `results` as an intersection edge of the face (topological status 5, side positions
  /// UNSET, no partner). An edge whose p-curve already lies on the face's surface is copied on
  /// that p-curve between its own two points, with its own orientation against the class,
  /// without projecting. Otherwise the image of the edge's p-curve (through the map of a
  /// confused face, else projected within the face's box (`box`, or the face's own when null)
  /// grown by the lay-down tolerance) is merged with the edge's curve: the class moves onto the
  /// merged curve, the edge gets its points there, and the new edge runs along the image between
  /// the images of the edge's ends. The merge is tried within the lay-down tolerance, or with
  /// `strict` TRUE within the edge curve's gap and then twice the resolution (a failure is then
  /// written to the trace output); all raised to the resolution. A projection without usable
  /// curve, or a merge that fails, makes nothing, and raises 0x2000d when `strict` and
  /// `required` are both TRUE; `cuttings` (may be null) receives the vertices of a projection in
  /// several pieces. The projection's own errors (a curve it cannot take) come out as they are,
  /// its operators released.
  void IsProjectedXYZOnFace(KyrSubdFace* face, KyrSubdBoundingBox* box, KyrSubdBoolean strict,
                            KyrSubdArrayOccurenceP& results,
                            KyrSubdArrayIntersectionVertexP* cuttings,
                            KyrSubdBoolean required) override;
  /// The projection of the edge's curve between its ends onto `face` (live) along `direction`,
  /// within the face's box grown by the lay-down tolerance: one p-curve, sense (FALSE when the
  /// image runs from the edge's end to its start) and parameter map (of the edge curve onto the
  /// p-curve, a new object the caller deletes) per result curve, appended at the same index of
  /// the three arrays (required). Outside a configured session a configuration is made for the
  /// call. The projection's own errors come out as they are.
  void ProjectOnFace(KyrSubdFace* face, const KyrMathDirection& direction,
                     KyrSubdArrayPCurveP* curves, KyrSubdArrayBoolean* senses,
                     KyrSubdArrayMapXP* mappings);
  /// Carries the cutting vertices of `source` (live), of which this edge is the projection,
  /// through `mapping`: forwards for `walk` TRUE, backwards for FALSE, not at all otherwise.
  /// The platform's report operator runs between the two edges' ends taken in their classes'
  /// order; this edge must be a confused or an intersection edge, the session must hold a
  /// configuration and every end must be live (else 0x2000d). Each reported vertex is an
  /// intersection vertex of kind 7 on this edge's support, linked by its cutting kind, on a new
  /// model vertex. The direction is not used.
  void ReportContentsUsingProjectionMapping(KyrSubdEdge* source, KyrSubdBoolean walk,
                                            KyrMapX* mapping, const KyrMathDirection& direction);
  /// The same along `direction` onto this confused edge.
  void ReportProjectedContents(KyrSubdEdge* source, KyrSubdBoolean walk,
                               const KyrMathDirection& direction);

  // ---- KyrSubdEdge_Homogenize.cpp: homogenisation of the edge's cuttings --------------------

  /// Makes the cuttings of the edge consistent before the cut: the vertices at its extremities,
  /// then its plain cutting vertices against each other, then its confusion intervals against
  /// each other and against the plain vertices. The session parameters and live extremities
  /// are required (else 0x2000d); any error frees what was made and is thrown again.
  void _HomogenizeCuttings();
  /// The table of the edge's confusion intervals in `direction`, owned by the caller; null when
  /// the edge has no confused edge. Under "Boolean_RemoveDuplicationInHomogenisation" the
  /// duplicated confused edges of one class that nothing else holds are collected first.
  KyrSubdHomogenizationTable* InitHomogenizationTable(KyrSubdBoolean direction);
  KyrSubdHomogenizationTable* InitHomogenizationTable();
  /// Sorts `plain` along the edge and merges each vertex into the first earlier one it is
  /// confused with (classes merged, the merged vertex removed from `plain` and collected).
  void HomogenizeVertexVsVertex(KyrSubdArrayIntersectionVertexP* plain);
  /// Takes each plain vertex that falls into an interval of `table` into it.
  void HomogenizeConfusionVsVertex(KyrSubdHomogenizationTable* table,
                                   KyrSubdArrayIntersectionVertexP* plain);
  /// Inserts the limits of each interval of `table` into the other intervals that cover them.
  void HomogenizeConfusionVsConfusion(KyrSubdHomogenizationTable* table, KyrSubdBoolean first,
                                      KyrSubdBoolean second);
  /// Removes the projection results of the edge's confused edges that join two vertices of one
  /// class without being connected to their model edge.
  void SecondHomogenizeCuttingsForProjection();
  /// After a degenerate edge was eliminated, marks for homogenisation the intersection edges
  /// leaving the model vertex that both extremities share.
  void MarkEdgesAdjoiningDegenerateEdgeToHomogenize();
  /// Absorbs the cutting `absorbed` of `face` and removes one of the two paired intersection
  /// edges left behind.
  void AbsorbHomogenizedCuttingAndRemoveInter(KyrSubdFace* face,
                                              KyrSubdIntersectionEdge*& absorbed);
  /// Sorts the cutting vertices of the edge, then those at its extremities and at their
  /// adjacent vertices, into `plain` and `confusion` (the extremities' also use `table` and
  /// `third`). Live extremities are required (else 0x2000d).
  void RetrieveCuttings(KyrSubdHomogenizationTable* table, KyrSubdArrayIntersectionVertexP* plain,
                        KyrSubdArrayIntersectionVertexP* confusion,
                        KyrSubdArrayIntersectionVertexP* third);
  /// Sorts the cutting vertices lying inside the edge: those bounding a confusion (with sorting
  /// mode 1 also the reported ones) into `confusion`, the others into `plain` (under operation
  /// 8 a vertex whose twin is already in `plain` is left out). Both arrays are required and the
  /// sorting mode must be 1 or -1 (else 0x2000d).
  void RetrieveLowerContents(KyrSubdArrayIntersectionVertexP* plain,
                             KyrSubdArrayIntersectionVertexP* confusion);
  /// Appends the cutting vertices that bound no confusion: inside the edge, at its extremities,
  /// or both; each answers how many it appended.
  int GetCuttingVertices(KyrSubdArrayOccurenceP& result);
  int GetCuttingVerticesInInterior(KyrSubdArrayOccurenceP& result);
  int GetCuttingVerticesInBoundary(KyrSubdArrayOccurenceP& result);
  /// Appends the confused partners (or the confused edges) that cut the edge; answers how many.
  int GetCuttingEdges(KyrSubdArrayOccurenceP& result);
  /// Appends the leader edges of the edge's class that are intersection edges.
  void RetrieveCuttingOccurences(KyrSubdArrayIntersectionEdgeP& result);

 protected:
  /// Gives the edge `box` as its box (it takes ownership; the former one is destroyed). For
  /// derived edges that build their box themselves.
  void AdoptBox(KyrSubdBoundingBox* box);
  /// Takes the edge out of its container before a refused lying-on state is reported: out of its
  /// contents of the same dimension or of the lower-dimension contents, by its container
  /// dimension, and the container field cleared.
  void LeaveContainerForLyingOn();
  /// Reads the tri-state nibble at bit `shift` of the flag word.
  KyrSubdBoolean GetNibble(int shift) const;
  /// Writes the tri-state nibble at bit `shift` of the flag word.
  void SetNibble(int shift, KyrSubdBoolean value);

 private:
  KyrSubdBoundingBox* box_ = nullptr;
  uint32_t flags_ = kDefaultFlags;
  KyrVqEdge* class_ = nullptr;
  KyrCurve* support_ = nullptr;
  KyrSubdBoundingVertex* start_ = nullptr;
  KyrSubdBoundingVertex* end_ = nullptr;
  KyrSubdEdge* confusedEdge_ = nullptr;
};

/// Among consecutive live intersection vertices of `solutions` that are both mixed solutions,
/// destroys each pair whose containers (and their twins' containers) stand for one and the same
/// single model vertex, then drops the dead entries. TRUE when solutions remain; nothing is
/// removed from fewer than two (KyrSubdEdge_CutOccurence.cpp).
KyrSubdBoolean KyrSubdEdgeRemoveCoincidentMixedSolutions(KyrSubdArrayOccurenceP& solutions);

/// Whether the two ends of `edge` stand for distinct intersection vertices: FALSE when both ends
/// are set and are tied to one and the same intersection vertex (a confused edge whose limits
/// met), TRUE otherwise (KyrSubdEdge_CutOccurence.cpp).
KyrSubdBoolean KyrSubdEdgeLimitsOnDistinctVertices(KyrSubdEdge* edge);

/// The corner limits of the cutting vertex `v` that bound a confused edge lying on v's container
/// edge: before v, those of side 2 (`first`) and 3 (`second`); after v, those of side 1
/// (`first`) and 0 (`second`). Slots stay null when absent; a corner limit of side 4 or a dead
/// `v` raises 0x2000d (KyrSubdEdge_CutOccurence.cpp).
void KyrSubdVertexRetrieveLimitsBefore(KyrSubdIntersectionVertex* v,
                                       KyrSubdConfusionLimitVertex*& first,
                                       KyrSubdConfusionLimitVertex*& second);
void KyrSubdVertexRetrieveLimitsAfter(KyrSubdIntersectionVertex* v,
                                      KyrSubdConfusionLimitVertex*& first,
                                      KyrSubdConfusionLimitVertex*& second);

/// Whether the vertex `content` lying on an edge is confused with that edge's extremity
/// `extremity`: their points on the extremity edge's support within `tolerance`, raised to the
/// gap of the content's model vertex when that is larger. FALSE when a point, the support or
/// the model vertex is missing (KyrSubdEdge_Solutions.cpp).
KyrSubdBoolean KyrSubdEdgeContentIsConfusedWithVertex(KyrGeoFactory* factory,
                                                      KyrSoftwareConfiguration* configuration,
                                                      KyrSubdVertex* content,
                                                      KyrSubdBoundingVertex* extremity,
                                                      double tolerance);
