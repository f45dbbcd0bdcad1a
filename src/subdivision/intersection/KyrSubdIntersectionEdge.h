#pragma once

#include <cstddef>
#include <cstdint>

#include "KyrSubdEdge.h"
#include "KyrSubdPoolTable.h"
#include "KyrSubdTypes.h"

class KyrSubdArrayArrayConfusedEdgePP;
class KyrCurve;
class KyrError;
class KyrSubdArrayVqEdgeP;
class KyrVqVertex;
class KyrVqLoop;
class KyrSubdBoundingFace;
class KyrSubdArrayFaceP;
class KyrEdgeCurve;
class KyrSubdArrayVqVertexP;
class KyrSubdArrayIntersectionVertexP;
class KyrSubdFace;
class KyrSubdVertex;
class KyrVqEdge;
class KyrPointOnEdgeCurve;
class KyrSubdArrayProjectionDataP;
class KyrVqWire;
class KyrSubdConfusedEdge;
class KyrVqListCells;
class KyrSubdConfusionLimitEdge;

/// The engine edge of one piece of the curve along which two faces of the operands cross.
/// Intersection edges are made in linked pairs: one lies on a p-curve of the first face, the
/// other on a p-curve of the second, both between the same two points on the shared edge curve,
/// and each is the other's `_Inter`.
///
/// State (besides the base edge's): the container that holds the edge among its lower-dimension
/// contents and its dimension less one (0 when a confused edge plays that role, 1 a face, 2 a
/// volume, -1 unset); the crossing and sign of the geometric intersection; the topological
/// status; four side positions (KyrSubdSign codes, 5 UNSET); four corner confusion limits (0 LL,
/// 1 LR, 2 RL, 3 RR); the linked edge; the initial order; the flattened confused edge; five
/// KyrSubdBoolean flags; the left and right edges of the pairing of the edge curve; the
/// projection records (owned); the display curve (one reference held).
///
/// The edge owns none of the engine objects it points to; they die through the engine's garbage.
/// Every construction inside a subdivision session registers the edge in the session
/// parameters' edge array, when it exists.
///
/// Errors: the engine internal error, 0x2000d unless stated, 0x2000c for a broken mutual link.
/// Allocation: the pool "KyrSubdIntersectionEdge" (TOPO family, 100 a block).
class KyrSubdIntersectionEdge : public KyrSubdEdge {
 public:
  KYR_SUBD_DECLARE_POOL();

  /// Topological status codes.
  static constexpr int32_t kRedressed = 1;
  static constexpr int32_t kNonRedressed = -1;
  static constexpr int32_t kStatusUnset = 2;
  /// Initial order codes (KyrSubdOrder).
  static constexpr int32_t kOrderBefore = KyrSubdOrderBefore;
  static constexpr int32_t kOrderAfter = KyrSubdOrderAfter;
  static constexpr int32_t kOrderAfterBefore = KyrSubdOrderAfterBefore;
  static constexpr int32_t kOrderUnset = KyrSubdOrderUnset;
  /// The side-position code UNSET.
  static constexpr int32_t kSideUnset = 5;

  // ---- KyrSubdIntersectionEdge.cpp: construction, identity, fields --------------------------

  /// An empty edge with the defaults, registered in the session's edge array.
  KyrSubdIntersectionEdge();
  /// An edge on `curve` (a p-curve of one face) from `start` to `end`, with the defaults,
  /// registered in the session's edge array.
  KyrSubdIntersectionEdge(KyrCurve* curve, KyrPointOnEdgeCurve* start, KyrPointOnEdgeCurve* end);
  /// Clears the left, right, limit, flattened, display-curve and linked fields without touching
  /// what they point to.
  ~KyrSubdIntersectionEdge() override;

  /// Size of the object.
  std::size_t GetStaticMemoryBytes() const override;
  /// 0x2001.
  uint32_t GetSubdType() const override;
  /// "KyrSubdIntersectionEdge".
  const char* IsA() const override;
  /// 676.
  int GetOrxSubdType() const override;
  /// TRUE.
  KyrSubdBoolean IsIE() const override;
  /// The twin intersection edge (_Inter).
  KyrSubdOccurence* RetrieveTwinOccurence() override;
  /// The edge itself.
  KyrSubdIntersectionEdge* CastToIntersectionEdge() override;
  /// The edge itself (the intersection edge of the edge).
  KyrSubdIntersectionEdge* RetrieveIE() override;
  /// The edge itself (the cutting edge of the edge).
  KyrSubdEdge* RetrieveCuttingEdge() override;
  /// TRUE.
  KyrSubdBoolean IsModifiable() override;
  /// Writes "IE" (short form, TRUE) or "SubdIntersectionEdge"; nothing into a null buffer.
  void GetName(char* buffer, KyrSubdBoolean inLine) override;
  /// Writes " F " to the trace output.
  int SubdDump() override;

  // Fields.
  int32_t GetIntersectionCrossing() const { return _IntersectionCrossing; }
  void SetIntersectionCrossing(int32_t crossing) { _IntersectionCrossing = crossing; }
  int32_t GetIntersectionSign() const { return _IntersectionSign; }
  void SetIntersectionSign(int32_t sign) { _IntersectionSign = sign; }
  /// Takes the sign of `other`, which must be set (non-zero), else 0x2000d.
  void CopyIntersectionSign(const KyrSubdIntersectionEdge* other);
  int32_t GetTopoStatus() const { return _TopoStatus; }
  void SetTopoStatus(int32_t status) { _TopoStatus = status; }
  int32_t GetBeforVsBefor() const { return BeforVsBefor; }
  int32_t GetBeforVsAfter() const { return BeforVsAfter; }
  int32_t GetAfterVsBefor() const { return AfterVsBefor; }
  int32_t GetAfterVsAfter() const { return AfterVsAfter; }
  /// Writes the four side positions.
  void SetSidePositions(int32_t beforBefor, int32_t beforAfter, int32_t afterBefor,
                        int32_t afterAfter);
  int32_t GetInitialOrder() const { return _InitialOrder; }
  void SetInitialOrder(int32_t order) { _InitialOrder = order; }
  KyrSubdConfusedEdge* GetFlattenedCE() const { return _FlattenedCE; }
  /// Writes the back link to the confused edge flattened onto this edge (no check).
  void SetFlattenedCE(KyrSubdConfusedEdge* edge) { _FlattenedCE = edge; }
  KyrSubdBoolean GetIsDegeneratedCF() const { return _IsDegeneratedCF; }
  void SetIsDegeneratedCF(KyrSubdBoolean value) { _IsDegeneratedCF = value; }
  KyrSubdBoolean GetHomogenize() const { return _Homogenize; }
  /// Writes the homogenise flag, and the same flag on the confusion limits present.
  void SetHomogenize(KyrSubdBoolean value);
  KyrSubdBoolean GetNonManifold() const { return _NonManifold; }
  void SetNonManifold(KyrSubdBoolean value) { _NonManifold = value; }
  KyrSubdBoolean GetIsCouplingMergedCrv() const { return _IsCouplingMergedCrv; }
  void SetIsCouplingMergedCrv(KyrSubdBoolean value) { _IsCouplingMergedCrv = value; }
  KyrSubdEdge* GetLeft() const { return _Left; }
  void SetLeft(KyrSubdEdge* edge) { _Left = edge; }
  KyrSubdEdge* GetRight() const { return _Right; }
  void SetRight(KyrSubdEdge* edge) { _Right = edge; }
  KyrSubdArrayProjectionDataP* GetProjectionSources() const { return _ProjectionSources; }
  /// Makes `records` (owned from now on) the projection records; the former ones are deleted.
  void SetProjectionSources(KyrSubdArrayProjectionDataP* records);
  KyrCurve* GetVisuCurve() const { return _VisuCurve; }

  /// The confusion limit at `corner` (0 LL, 1 LR, 2 RL, 3 RR); another corner raises 0x2000d.
  KyrSubdConfusionLimitEdge* GetConfusionLimit(int corner) const;
  /// The corner of the linked edge that matches `corner` of this edge: 1 and 2 swap, 0 and 3
  /// stay; another corner raises 0x2000d.
  static int GetLinkedCorner(int corner);
  /// TRUE when a corner holds a confusion limit, else FALSE.
  KyrSubdBoolean HasConfusionLimit() const;
  /// Empties `corner` (0 to 3, else 0x2000d); the limit it held, when any, forgets its limit.
  void DetachConfusionLimit(int corner);

  // KyrSubdIntersectionEdge_Limits.cpp
  /// The corner of `limit`: 0, 1, 3 or 2 for LL, LR, RR, RL, tested in that order; a limit at
  /// no corner raises 0x2000c.
  int GetConfusionLimitCorner(const KyrSubdConfusionLimitEdge* limit) const;
  /// TRUE with the last limit present in the order LL, LR, RL, RR written to `limit` (when
  /// given); FALSE when none.
  KyrSubdBoolean GetAnyConfusionLimit(KyrSubdConfusionLimitEdge** limit) const;
  /// The number of limits present; three or four raise 0x2000d.
  int32_t CountConfusionLimits() const;
  /// `corner` when it is free, else the first free corner in the order 0 to 3, else 4. With
  /// `direction` -1 a corner is free only when the linked edge's matching corner is free too.
  /// A corner outside 0 to 3 or a direction other than 1 and -1 raises 0x2000d.
  int FindFreeCorner(int corner, int direction) const;
  /// Detaches the four corners.
  void DetachConfusionLimits();
  /// Stores `limit` (live) at `corner` (0 to 3) as a limit held by this edge; from the level
  /// "LinlCLEFromType_CleanOldCLE" on, a limit it replaces no longer names this edge.
  void LinkConfusionLimit(int corner, KyrSubdConfusionLimitEdge* limit);
  /// Puts `limit` (live) in step with this edge taken with `orientation`: orientations, the
  /// confused edge's model edge, the multi-confusion. An unset limit orientation raises 0x20006.
  void AdaptConfusionLimit(KyrSubdConfusionLimitEdge* limit, KyrSubdBoolean orientation);
  /// AdaptConfusionLimit, then LinkConfusionLimit.
  void AttachConfusionLimit(int corner, KyrSubdConfusionLimitEdge* limit,
                            KyrSubdBoolean orientation);
  /// Adapts `limit` and stores it at LL (`side` 1) or LR (-1); another side raises 0x2000d.
  void AttachLeftConfusionLimit(KyrSubdConfusionLimitEdge* limit, int side,
                                KyrSubdBoolean orientation);
  /// The same at RL (1) or RR (-1).
  void AttachRightConfusionLimit(KyrSubdConfusionLimitEdge* limit, int side,
                                 KyrSubdBoolean orientation);
  /// The limit whose face (the face of its loop, a confused face in practice) is `face`; with
  /// several, the one at `corner` (which must be one of them, else 0x2000d); null when none.
  KyrSubdConfusionLimitEdge* FindConfusionLimitOnFace(int corner, KyrSubdFace* face) const;
  /// The loop of the last limit present in the order LL, LR, RL, RR; null without limit.
  void RetrieveLimitLoop(KyrVqLoop*& loop) const;
  /// Adds the face of every limit to `faces` (must be given) without repeats.
  void CollectConfusedFaces(KyrSubdArrayFaceP* faces) const;
  /// The intersection edge that stands for this one on `container` (the container of a confused
  /// face): the twin (`_Inter`) when it lies on `container` (or `container` is null). With `mode`
  /// TRUE the twin also answers when a face of its limits lies on `container`, and otherwise the
  /// first other intersection edge of the twin's model edge that lies on `container`. Null
  /// without twin or when none answers.
  KyrSubdIntersectionEdge* GetInterOnFace(KyrSubdOccurence* container, KyrSubdBoolean mode);
  /// TRUE when an intersection edge of the model edge (which must exist) has a limit on `face`
  /// (the face of the limit's loop).
  KyrSubdBoolean ClassHasLimitOnFace(KyrSubdFace* face);
  /// TRUE when both edges have limits and one face carries a limit of each (the faces of the
  /// limits' loops; a limit without face shares none).
  KyrSubdBoolean SharesLimitFace(KyrSubdIntersectionEdge* other) const;
  /// Whether this edge and `other` (live) lie in one shell.
  KyrSubdBoolean HasCommonShell(KyrSubdIntersectionEdge* other);

  // ---- KyrSubdIntersectionEdge_Coupling.cpp: confusion limits taken over and coupling -------

  /// Takes over the confusion limits of `other` (live, else 0x2000d): each limit leaves its
  /// corner of `other` and is attached at the same corner of this edge, or at its first free
  /// corner (none free raises 0x2000d), adapted with `orientation`.
  void AbsorbConfusionLimit(KyrSubdIntersectionEdge* other, KyrSubdBoolean orientation);
  /// The coupling split of this cutting against `other` at the merged curve `merged`: 1 when
  /// split (pieces to `pieces` and `otherPieces`, `status` 2 when this edge was replaced), -1
  /// otherwise; `flattened` tells whether a piece fell onto the merged curve.
  int SplitCoupling(KyrSubdIntersectionEdge* other, KyrSubdIntersectionEdge* merged,
                    KyrSubdBoolean filtered, KyrSubdStatus& status, KyrSubdArrayOccurenceP& pieces,
                    KyrSubdArrayOccurenceP& otherPieces, KyrSubdBoolean& flattened);
  /// Repositions this piece on the coupling carried by `merged`, at the model vertex `far`.
  void RepositionOnCoupling(KyrSubdIntersectionEdge* merged, KyrSubdVertex* far);
  /// Flattens the piece `piece` onto this merged curve.
  void FlattenOnCoupling(KyrSubdIntersectionEdge* piece);

  // ---- KyrSubdIntersectionEdge_ModelEdge.cpp: model edge and end vertices -------------------

  /// The model edge of the pair, made in the session's container body on `curve` with
  /// `orientation`; this edge and its linked edge become its occurrences. An edge that already
  /// has a model edge, or whose linked edge has one, raises 0x2000d; an orientation against the
  /// class other than 1 or -1 raises 0x20006. With the session's journal on, one item of kind
  /// 21 records the model faces of `first` and `second` (each when given) as parents.
  KyrVqEdge* CreateVqEdge(KyrEdgeCurve* curve, short orientation, KyrSubdFace* first,
                          KyrSubdFace* second);
  /// Attaches the start vertices of this edge and of its linked edge to the model vertex at
  /// `startIndex` of `vertices`, and the end vertices to the one at `endIndex`; a model vertex
  /// is made (and stored) where the table holds none, an unfilled index reading none. Then the
  /// model edge takes its end vertices from this edge. Dead or missing edges or vertices, a
  /// vertex that already has a model vertex or a missing table raise 0x2000d.
  void ShareEndVertices(int startIndex, int endIndex, KyrSubdArrayVqVertexP* vertices);
  /// Ties the end of the linked edge at `vertex` (an end of the cutting edge `cutting`) to the
  /// intersection vertex that the cutting holds there: read along the confusion of the
  /// cutting's linked edge when the linked edge lies in the same face, along that confusion's
  /// report when it lies in the face beside, and nothing is done in any other face. The end
  /// (or its twin) takes the end bounding link, the start one when only the end link is taken,
  /// after leaving the vertex that held it; already linked, nothing changes. Both links taken,
  /// dead or missing objects, model vertices that do not match raise 0x2000d; an unset
  /// orientation of the cutting or the confusion raises 0x20006.
  void LinkEndToIntersectionVertex(KyrSubdEdge* cutting, KyrSubdVertex* vertex);
  /// Writes the sign, the topological status and the crossing.
  void SetTopoStatus(int32_t sign, int32_t status, int32_t crossing);
  /// Cuts the edge at `ratio` of its geometric middle by a new intersection vertex; the two
  /// pieces go to `pieces`.
  void CutAtMiddle(double ratio, KyrSubdArrayOccurenceP& pieces);

  // ---- Disconnection (KyrSubdIntersectionEdge_Disconnect.cpp) ---------------------------

  /// Cuts `edge` at its interior vertices after the contents of `reference` (live, else
  /// 0x2000d) were reported onto every edge coinciding with it, and cuts those edges at the
  /// same points: its confused edge (whose pieces become the confused partners of the edge's
  /// pieces, head to tail when they run against each other) and its flattened confused edge.
  /// `self` is TRUE only for the edge itself as opposed to its linked edge. The reference is
  /// the edge itself, its linked edge, or a confusion limit edge that `edge` or its linked edge
  /// holds at a corner: that limit edge is the source of the reports and is cut with the
  /// others, but it, its confused edge and its place at the corner are left to its own caller.
  /// The answer is the status of the edge's cut (1 uncut, 2 with its pieces in `pieces`); a
  /// coincident edge whose cut answers another status or count raises
  /// KyrSubdDisconnectIntError 0x20004.
  static KyrSubdStatus DisconnectInteriorWorker(KyrSubdIntersectionEdge* edge,
                                                KyrSubdEdge* reference,
                                                KyrSubdBoolean self,
                                                KyrSubdArrayOccurenceP* pieces,
                                                KyrSubdArrayConfusedEdgeP* confused,
                                                KyrSubdArrayArrayConfusedEdgePP* confusedArrays);
  /// Reports the end vertices of `reference` (live, else 0x2000d) onto every edge coinciding
  /// with `edge`, then cuts each of them at its boundary.
  static void DisconnectBoundaryWorker(KyrSubdIntersectionEdge* edge,
                                       KyrSubdIntersectionEdge* reference);

  // ---- KyrSubdIntersectionEdge_Sides.cpp: side positions, crossing configuration, redress --

  /// Writes the four side positions and answers the last.
  int32_t SetPositions(int32_t beforBefor, int32_t beforAfter, int32_t afterBefor,
                       int32_t afterAfter);
  /// The session table's position at (AfterVsBefor, AfterVsAfter); an unset one raises 0x2000d.
  KyrSubdPosition GetAfterPosition() const;
  /// The session table's raw entry at (BeforVsBefor, BeforVsAfter); an unset one raises 0x2000d.
  int32_t GetBeforeRawPosition() const;
  /// TRUE when the raw before entry equals the after position or either of them is 2 or 3,
  /// else FALSE.
  KyrSubdBoolean HaveCoherentSides() const;
  /// Fills the unknown (4) and unset (5) side positions: all 4 when none is known, the common
  /// value when the known ones agree; nothing when two known ones differ.
  void HomogenizePositions();
  /// Sets to 4 the side positions of this edge and of `_Inter` (live, else 0x2000d) that face
  /// a confused border, from the sides of both borders.
  void SetUnknownPositionsOnConfusion();
  /// With `_Inter`, exchanges the before and after halves of this edge and the two positions of
  /// each half of `_Inter`; in every case `_InitialOrder` becomes `order`.
  void SwapBeforeAfter(int32_t order);
  /// The side positions of a tangent contact (sign 3 or 4) from its crossing; nothing for the
  /// signs 1, -1 and 5; another sign raises 0x2000d.
  void PositionsFromConfiguration();
  /// The side positions seen from `orientation` (1 or -1, else 0x20006): reversed for the signs
  /// 1, -1 and 5, recomputed from the reversed sign for a tangent contact (3 or 4).
  void PositionsFromConfigurationOriented(int32_t orientation);
  /// The side positions of this edge and of `_Inter` (live) from the sides `mine` and `its` of
  /// their confused borders (5: computed here).
  void PositionsFromSides(int32_t mine, int32_t its);
  /// The side positions of an edge without `_Inter` from its own side, the other side and the
  /// other edge's crossing and sign.
  void PositionsFromSidesAlone(int32_t mine, int32_t its, int32_t itsCrossing, int32_t itsSign);
  /// The side of the edge against the border `border` (or the confused edge's border when null
  /// or dead): 3 when the edge is not iso-dimension contained, else -1 left, 1 right; `mode` 1
  /// takes the orientations into account. An unset factor raises 0x2000d.
  int32_t RetrieveConfusionSide(int32_t mode, KyrSubdEdge* border);
  /// Reverses the sign (1 or -1) of this edge and of `_Inter` when the model edge's curve runs
  /// against `curve`.
  void AdaptSignToCurve(KyrCurve* curve);
  /// Moves every confusion limit to the corner that the orientations `first` and `second` give.
  void ReorderConfusionLimits(KyrSubdBoolean first, KyrSubdBoolean second);
  /// Point solutions on `face` of the multi-confused end vertices that carry an intersection
  /// vertex.
  void CreateEndPointSolutions(KyrSubdOccurence* face);

  // ---- KyrSubdIntersectionEdge_SideTests.cpp: side tests, dead ends, coupling, deposits ----

  /// -1 when the four side positions are UNKNOWN, else 1.
  int HasKnownSidePosition() const;
  /// 1 when the unknown edge is covered by a chain of known neighbours, -1 when it is not or
  /// cannot be, else the adjacent positions' answer; `count` sizes the walk.
  int IsCoveredByAdjacentChain(int count, int argument);
  /// Appends to `adjacent` the intersection edges of this edge's highest domain (other than this
  /// edge and `_Inter`) whose end vertices stand for the model vertex of this edge's ends: both
  /// ends when `vertex` is null or dead, only `vertex` when it is an end, none otherwise;
  /// nothing when `_Inter` is live in the same highest domain. Edges of `exclusions` are left.
  void CollectAdjacentIEs(KyrSubdArrayIntersectionEdgeP& adjacent, KyrSubdBoundingVertex* vertex,
                          KyrSubdArrayIntersectionEdgeP* exclusions);
  /// Settles the side positions of an edge on a model edge shared by several confused edges
  /// from the faces around it (`side` code, face `skip` left out): 1 when set, else -1.
  int32_t ComputeAdjacentPositions(int side, KyrSubdFace* skip);
  /// Recomputes this edge's sign, crossing and side positions against `adjacent` lying in
  /// `adjacentFace`, this edge lying in `face` (`mode` for the crossings, `side` code 1 leaves
  /// faces on one surface alone). Nothing for two faces confused with each other from the
  /// "CheckReportSelectionForVolumic" level on. Dead arguments raise 0x2000d.
  void CheckReportSelection(KyrSubdFace* face, KyrSubdEdge* adjacent, KyrSubdFace* adjacentFace,
                            int32_t mode, int side);
  /// The signs and crossings of this edge and of `_Inter` from the way `face` and
  /// `adjacentFace` meet along the model edge, then their side positions.
  void ComputeCrossingConfiguration(KyrSubdFace* face, KyrSubdEdge* adjacent,
                                    KyrSubdFace* adjacentFace, int32_t mode);
  /// The crossing of `edge`'s linked edge with the plane surface `plane`: the parameter of the
  /// first crossing on the linked edge's curve (left as given without crossing) and the
  /// orientation, the linked edge's orientation against material for a transversal crossing,
  /// else 2 (a touch, several crossings, no crossing or no live linked edge). A dead `edge`
  /// raises 0x2000d.
  static void ComputeCrossingOnPlane(KyrSubdEdge* edge, KyrSurface* plane, double& parameter,
                                     int32_t& orientation);
  /// -1 when all four side positions are Boundary, else 1.
  int IsBoundaryInAllPositions() const;
  /// Recomputes from the faces around its confusion the position of an edge whose four side
  /// positions are UNSET (`sizeHint` sizes the work, `option` 0): -1 when nothing applies.
  int CheckConfusionPosition(int sizeHint, int option);
  /// Cleans the reports of the edge's end vertices at the model vertex `vertex` (through the
  /// ring of its confused edges; `edge`, the model edge of the piece that stays, or null).
  void CleanReportsAtPoint(KyrVqVertex* vertex, KyrVqEdge* edge);
  /// Brings `_InitialOrder` of this edge and of `_Inter` in line with the confusion sides.
  void UpdateInitialOrder(int32_t flag);
  /// The sides of this edge (`mine`) and of `_Inter` (`its`) against the border reached from
  /// `edge`; 5 when there is none.
  void ComputeConfusionSides(int32_t& mine, int32_t& its, KyrSubdEdge* edge, int32_t flag);
  /// 2 when the reports of the dead-end pair's linked edge were destroyed (the model edges
  /// reached from its ends added to `edges`), else 1.
  int PropagateCoupling(KyrSubdArrayVqEdgeP* edges);
  /// The largest distance between this edge and the projected edge `source` (the first
  /// record's source when null), stored in the source too.
  double ComputeDepositDistance(KyrSubdConfusedEdge* source, double& distance);
  /// Appends to `contents` the contents of the container edge strictly between the edge's ends:
  /// 1 done, -1 inconsistent, 2 without edge container.
  int CollectContentsBetweenEnds(KyrSubdArrayOccurenceP* contents);
  /// The first error answered by a deposit of the multi-confused limit vertices, else null.
  KyrError* CheckMultiConfusedLimitVertices();
  /// Appends the regularisation warning on both container faces when the session asks for it.
  void WarnRegularization();

  // ---- KyrSubdIntersectionEdge_Positioning.cpp: positioning and separation against faces ----

  /// The position answered to a confused face: 3, `_ContainerDimension` 0. The edge needs a
  /// live confused edge and `other` must be live.
  KyrSubdPosition IsPositionnedByConfusion(KyrSubdOccurence* other);
  /// IsPositionnedByConfusion.
  KyrSubdPosition IsPositionnedByConfusedFace(KyrSubdConfusedFace* face) override;
  /// IsPositionnedByConfusion: the confused edge that positions an edge lying in a confusion
  /// finds it on its boundary.
  KyrSubdPosition IsPositionnedByConfusedEdge(KyrSubdConfusedEdge* edge) override;
  /// The cutting homogenisation when coupling repositions the edge in `face`: 2 when the edge
  /// was cut or left the face, else 1.
  int HomogenizeInRepositionCoupling(KyrSubdFace* face);
  /// The validity test of one edge of the pair against the model edges `edges`.
  KyrSubdBoolean IsValidIntersectionAlone(KyrSubdArrayVqEdgeP& edges, KyrVqEdge*& found,
                                          int& flag);
  /// Intersects the edge with the occurrence `holder` holds (given, else 0x2000d) and, when that
  /// occurrence validates the intersection, cleans the results against `face`, selects the edge
  /// through `holder` and `selection` and cuts its class into `pieces`: a cut edge (status 2)
  /// leaves the session's edge array, which takes the pieces, and answers 1. FALSE when the
  /// intersection is not validated or leaves nothing. `cleaning` (given) receives the cleaning
  /// result, -1 when none ran.
  KyrSubdBoolean IntersectAndSelect(KyrSubdOccurence*& holder, KyrSubdOccurence* face, int mode,
                                    KyrSubdStatus& status, KyrSubdArrayOccurenceP* pieces,
                                    KyrSubdArrayOccurenceP& selection, KyrSubdBoolean* cleaning);
  /// Removes from `results` the intersections with `other` that do not hold to the ends of
  /// `edge`; TRUE when one was removed.
  KyrSubdBoolean CleanIntersectionResults(KyrSubdOccurence* other, KyrSubdEdge* edge, int mode,
                                          KyrSubdArrayOccurenceP& results);

  // ---- Container ----------------------------------------------------------------------------

  /// Sets `_Container`: the edge must not be registered among a container's contents, and the
  /// new container's dimension less one must equal a set `_ContainerDimension`.
  void SetContainer(KyrSubdOccurence* container) override;
  /// `_Container`.
  KyrSubdOccurence* GetContainer() const override;
  KyrSubdOccurence* ReturnContainer() override;
  /// The occurrence that holds the edge: `_Container` when set or without confused edge;
  /// otherwise, from level "RepportIV_Edge4faces" on (read under the name
  /// "Orx_Versionning_Projection_DepositPoint"), the confused edge itself when it is an edge
  /// curve, and below that level or for another confused edge the confused edge's container.
  KyrSubdOccurence* RetrieveContainer() override;
  /// TRUE without container object but with a confused edge and dimension 0; FALSE with a
  /// container and a dimension of 1 or more; any other combination raises.
  KyrSubdBoolean GetIsoDimContainer() override;
  /// Clears the containment bookkeeping, `_Container` null, `_ContainerDimension` -1.
  void ResetContainer() override;
  /// Leaves the container's lower-dimension contents (compacted), then ResetContainer.
  void RemoveFromContainerContents() override;
  /// When it stands in its container's lower-dimension contents, leaves them and the container
  /// (the recovery after a failed intersection empties the contents before it dissolves).
  void CleanContainer() override;
  int GetContainerDimension() const override;
  /// With a container set, a value other than -1 must equal its dimension less one.
  void SetContainerDimension(int dimension) override;
  /// Both, with the checks of SetContainer.
  void SetContainerAndDimension(KyrSubdOccurence* container, int dimension) override;
  /// The product of the orientations against the class of this edge and of `_Inter` (live,
  /// else 0x2000c); an unset factor or a product other than 1 or -1 raises 0x20006.
  int GetOrientationVsInter();
  /// Puts the sign (1 or -1; any other is left) of this edge and of `_Inter` in step with
  /// `curve` when the model edge (else 0x2000c) lies on another edge curve: both are reversed
  /// when that curve runs against `curve`; curves that cannot be compared raise 0x20006.
  void AlignOrientationVsInter(KyrEdgeCurve* curve);
  /// The vertex of `edge` that corresponds to this edge's end whose model vertex is `vertex`
  /// (start first); another vertex raises 0x2000d.
  KyrSubdVertex* FindVertexOnCurve(KyrVqVertex* vertex, KyrSubdEdge* edge);
  // The end of `_Inter` that lies where `end`, an end of this edge, lies.
  KyrSubdBoundingVertex* CorrespondingEndOnInter(KyrSubdBoundingVertex* end);
  /// Adds to `edges` the container model edges of the intersection vertices at the ends (those
  /// of the twin data of the end vertices, or those held by the confused edge's limits).
  void ApplyToEndVertices(KyrSubdArrayVqEdgeP* edges);
  /// Adds to `faces` the faces cut at the intersection vertices of the ends, or the container
  /// face when an end has none. `marker` and `faces` must be given.
  void RetrieveAdjacentFacesAtEnds(KyrSubdArrayFaceP* marker, KyrSubdArrayFaceP* faces);
  /// The model cell of the container, null without container.
  KyrVqCell* GetContainerClass() const;

  // ---- Links --------------------------------------------------------------------------------

  /// `_Inter`.
  KyrSubdIntersectionEdge* GetInter() override;
  void SetInter(KyrSubdIntersectionEdge* edge) override;
  /// `_Inter`.
  KyrSubdOccurence* RetrieveIntersector() override;
  /// Null.
  KyrSubdBoundingFace* RetrieveFace() override;
  KyrVqEdgeDomain* RetrieveEdgeDomain() override;
  KyrVqLoop* RetrieveLoop() override;
  KyrVqLoop* ReturnLoop() override;
  KyrVqWire* RetrieveWire() override;
  KyrVqWire* ReturnWire() override;
  /// First parent: the container of the confused edge when there is one, else `_Container`;
  /// second: the same for `_Inter` (null without `_Inter`).
  void RetrieveParents(KyrSubdArrayOccurenceP& parents) override;

  KyrSubdBoolean IsLyingOn() const override;
  /// Writes the lying-on state alone, without the lying-on registry.
  void SetLyingOnFlag(KyrSubdBoolean state) { _IsLyingOn = state; }
  /// The topology the object lies on (see the .cpp), null when none.
  KyrVqTopology* RetrieveVqLyingOn() override;
  /// Sets the lying-on state: TRUE registers the edge, under its class, with the topology it
  /// lies on (the class of its container), FALSE withdraws that registration. The same state
  /// changes nothing. Without a topology lain on the edge leaves its container and raises the
  /// engine's internal error 0x2000d; a state other than TRUE or FALSE raises it too.
  void SetLyingOn(KyrSubdBoolean state) override;

  // ---- Life ---------------------------------------------------------------------------------

  /// Releases the display curve; clears a dead container, and a live one unless it is a face
  /// that still lists the edge; clears the linked, left, right, limit and flattened fields;
  /// deletes the projection records (a null record raises); then the base edge's.
  void DeleteFromArrays() override;
  /// Lying-on state first, the base edge's isolation, the container's lower contents, then the
  /// links that point back (checked: 0x2000c or 0x2000d when they do not).
  void Isolate() override;
  /// DeleteFromArrays, then the base edge's pre-delete clean.
  void PreDeleteClean() override;

  // ---- KyrSubdIntersectionEdge_Release.cpp: the twin of a dropped cutting ------------------

  /// Lets the twin on the other face go with this edge: when the twin is set and live, and, from
  /// KyrOrxVersionLevel_Boolean_KeepInter on (level of "Orx_Versionning_Boolean_KeepInter"), it
  /// carries neither a confusion limit nor a confused edge, the twin is unlinked and destroyed
  /// and the model edge of the pair is added to `touched` (once); answers 2. Otherwise the edge
  /// must stay: 1. A null `touched` raises 0x2000d.
  KyrSubdStatus ReleaseInter(KyrSubdArrayVqEdgeP* touched);
  /// The occurrence this edge was projected from: that of its first projection record; null
  /// without record.
  KyrSubdOccurence* RetrieveProjectedOccurence() const;
  /// The wire that every projection record comes from (the wire of each record's confused
  /// edge's container); null without records, or when they come from several wires or from
  /// no wire.
  KyrVqWire* GetProjectedWire() const;
  /// The direction that the edge's side positions give to a chain in which the edge runs with
  /// `orientation`: 1, -1, or 0 when they do not decide.
  int StabilizeOrientationByPosition(KyrSubdBoolean orientation);
  /// Applies `orientation` (1, -1 or 2) to the edge and answers its vote on the direction of
  /// its chain: 0 when it does not decide, else 1, -1 or 2.
  int StabilizeOrientation(KyrSubdBoolean orientation);
  /// Whether two intersection edges lie on one side of their confusions: 1 when their votes
  /// (StabilizeOrientation with 1, else StabilizeOrientationByPosition with 1) agree or when either
  /// edge does not vote, -1 when they differ. Both must be live (else 0x2000d).
  static KyrSubdBoolean StabilizeOrientation(KyrSubdIntersectionEdge* first,
                                             KyrSubdIntersectionEdge* second);
  /// Merges `other`, the edge standing for the same cut as `inter` in another face, into
  /// `inter`; both lie inside faces.
  static void MergeInters(KyrSubdIntersectionEdge* inter, KyrSubdIntersectionEdge* other,
                          KyrSubdBoolean relativeOrientation);
  /// Combines the links of two intersection edges flattened onto one merged curve.
  static void CombineLinks(KyrSubdIntersectionEdge* edge, KyrSubdIntersectionEdge* other);
  /// Shares out the confusion limits of two intersection edges that stand for one confusion.
  static void CombineConfusionLimits(KyrSubdIntersectionEdge* edge,
                                     KyrSubdIntersectionEdge* other);
  /// Merges `other` into this edge with an orientation stabilised against the confusion.
  void MergeWithStabilizedOrientation(KyrSubdIntersectionEdge* other,
                                      KyrSubdBoolean relativeOrientation);
  /// Whether this edge, a confused edge's flattened edge, matches `edge` (may be null): TRUE or
  /// FALSE.
  KyrSubdBoolean MatchesFlattenedEdge(KyrSubdIntersectionEdge* edge);
  /// Lets an absorbed edge go: 2 when the caller must collect it, 1 when it stays.
  KyrSubdStatus ReleaseAfterAbsorption();
  /// Cuts every link that names this edge (partner confused edge, linked edge, left and right,
  /// flattened confused edge, corner limits, projection sources) before it is collected; `mode`
  /// 0 is the only one (another raises 0x2000d).
  void UnlinkBeforeCollection(int mode);
  /// Absorbs `redundant`, an edge standing for the same piece of intersection: with both
  /// initial orders set, below the NoAbsorbSignForEdgeAnd3Faces level or within one highest
  /// domain, the side positions are merged (AbsorbSidePositions); otherwise this edge's and its
  /// linked edge's become UNKNOWN. Then the confusion limits move here: with `ownLimitsOnly`
  /// TRUE those of `redundant` (AbsorbConfusionLimit); otherwise each also takes the limit of
  /// the redundant edge's linked edge at the matching corner to this edge's linked edge, on
  /// corners free on both edges (none left raises 0x2000d).
  void AbsorbRedundantEdge(KyrSubdIntersectionEdge* redundant, KyrSubdBoolean ownLimitsOnly,
                           KyrSubdBoolean& orientation);
  /// Merges the side positions of `redundant` into this edge's and those of its linked edge into
  /// this edge's linked edge, each code reversed first when `orientation` is -1 (another value
  /// raises 0x2000d); the three other edges must be live.
  void AbsorbSidePositions(KyrSubdIntersectionEdge* redundant, KyrSubdBoolean orientation);

  // ---- KyrSubdIntersectionEdge_AbsorbCutting.cpp: a homogenised cutting taken in -----------

  /// Merges the two model vertices of every projected source (each record's source live with
  /// both model vertices, else 0x2000d); with `destroy` TRUE each source is then destroyed and
  /// collected, its record removed with it.
  void MergeProjectedSourceEnds(KyrSubdBoolean destroy);
  /// The projection records of `other` (live; this edge's ends live with model vertices, else
  /// 0x2000d) come to this edge, `relative` being `other`'s orientation against this one;
  /// `moved` (may be null) is set FALSE first and TRUE when a moved source now stands for this
  /// edge's class. On an edge closing on one model vertex no record moves: the sources of both
  /// edges close on their vertex, and `other`'s go.
  void MergeProjectionData(KyrSubdIntersectionEdge* other, KyrSubdBoolean relative,
                           KyrSubdBoolean* moved);
  /// Puts the confusion limit `limit` (live) on this edge's curve: in this edge's container face
  /// it takes this edge's support and end points; from another face its p-curve must be a curve
  /// of this edge's edge curve (a flattened merged curve is made otherwise, `orientation` then
  /// becoming 1). A dead limit, face or end, or an undecided orientation raises 0x2000d.
  void PlaceConfusionLimit(KyrSubdConfusionLimitEdge* limit, KyrSubdBoolean& orientation);
  /// TRUE when a face of this edge's limits (CollectConfusedFaces) is also one of `other`'s
  /// (live, else 0x2000d): the flattened count of each such face, and of the face flattened onto
  /// it, rises by one. In a healing session a face is sought in `other` through its flattened
  /// face, which must be live (else 0x2000d). FALSE when no face is shared.
  KyrSubdBoolean MarkCommonLimitFaces(KyrSubdIntersectionEdge* other);
  /// For every limit face of this edge and every other limit face of `other` (live, else
  /// 0x2000d) held by one face (the containers, when both are set, must be live, else 0x2000d):
  /// the two faces and that face get their homogenise mark.
  void MarkLimitFacesToHomogenize(KyrSubdIntersectionEdge* other);
  // ---- KyrSubdIntersectionEdge_SourceWire.cpp: the wires the projection sources come from ---

  /// The model wire that every projection record's source comes from (the wire of the source's
  /// container): null without records, when a container lies on no wire or when two of them lie
  /// on different wires. A missing record, a dead source or a dead container raises 0x2000d.
  KyrVqWire* RetrieveProjectionWire();
  /// The projection wire when there is one; else, for an edge whose linked edge lies in a
  /// confused edge held by an edge curve, the wire of that edge curve; else null.
  KyrVqWire* RetrieveSourceWire();
  /// Walks the edge domain of `boundingEdge` (live) for an intersection edge equivalent to this
  /// one (along the same reference edge, of the same class or with a merged curve of the two)
  /// and absorbs it: 1 when one was found, -1 when none.
  int AbsorbAlongEdgeDomain(KyrSubdBoundingEdge* boundingEdge);
  // ---- KyrSubdIntersectionEdge_Dump.cpp: dump and self-checks --------------------------------

  /// The base edge's dump; in the long form (`inLine` FALSE) then every field: container and
  /// dimension, linked edge and initial order, left and right, flattened confused edge, the
  /// limits and positions tables, status, flags and projection sources. A missing projection
  /// record raises 0x2000d.
  void SubdDumpDebug(KyrSubdBoolean inLine) override;
  /// FALSE when the linked edge is missing or contained, when either edge has no engine edge
  /// carrying it (its container, else its confused edge's container), or when the ends of the
  /// two edges stand within `tolerance` of each other; otherwise TRUE when the two carriers'
  /// curves share no edge curve within `tolerance`. A missing limit vertex of a confused edge
  /// raises 0x2000c, a dead limit 0x2000d.
  KyrSubdBoolean CheckLinkedCoincidence(double tolerance);
  /// TRUE when `cells` holds the edge's model edge (required, else 0x2000d), or an edge cell all
  /// of whose engine edges both this edge's curve and the linked edge's come within the cell's
  /// gap of; FALSE without cells, without linked edge or when the linked edge has another model
  /// edge. The computations and a configuration made here are released on every path.
  KyrSubdBoolean GeometricValidationForAutocheck(KyrSubdArrayVqCellP* cells) override;
  /// Shows the two end vertices (both live, else 0x2000d) with the settings, hands the point at
  /// the middle of the edge to the display holder of slot 1, and makes the display curve once.
  void VisuEdge(int red, int green, int blue) override;
  /// Draws the parameter boxes of the supports of this edge and of `face` (live, else 0x2000d)
  /// with colour 2, tag 1 and `red`; answers TRUE.
  KyrSubdBoolean VisuEdgeBoxUV(KyrSubdOccurence* face, int red, int green, int blue) override;

  // ---- Operations of later stages ----------------------------------------------------------

  KyrSubdOccurence* CloneSelf() override;
  KyrSubdBoolean IsolateCleaner() override;
  void Destroy(KyrSubdArrayOccurenceP* occurrences) override;
  /// Before a destruction with an array: the intersection vertices that the twin data of the end
  /// vertices hold go into `reports` (once each; with `_Inter`, or, without it, only when the
  /// edge has projection records), and a multi-confused end whose model vertex is left alone
  /// has it cleaned off the model edge (KyrVqVertex::CleanIsolatedVertex).
  void CleanEndVertices(KyrSubdArrayOccurenceP* reports);
  void ChangeContainerOfContent(KyrSubdOccurence* oldContainer, KyrSubdOccurence* newContainer,
                                int dimension) override;
  KyrSubdBoolean RetrieveOriVsMaterial() override;
  void AddConnectorsAndBars(KyrSubdBoolean flag, KyrSubdArrayConnectorP& connectors,
                            KyrSubdArrayBarP& bars) override;
  void PropagateMultiConfused(KyrSubdBoolean state) override;
  KyrSubdBoolean BelongsToLyingOn(KyrSubdBoolean& representation) override;
  KyrSubdOccurence* CreateSubd(KyrVqduplicateManager* manager) override;
  void GetLinkedToDuplicateWith(KyrSubdArrayOccurenceP& linked) override;
  void Dump(KyrOrxOutput& out) override;
  /// Writes the edge's lying-on record (KyrSubdWriteIntersectionEdgeRecord).
  void Stream(KyrSubdStream& table) override;
  /// Reads the edge's lying-on record into this new edge (KyrSubdReadIntersectionEdgeRecord).
  void UnStream(KyrSubdStream& table) override;
  void DisconnectBoundary(KyrSubdBoolean state) override;
  KyrSubdStatus DisconnectInterior(KyrSubdArrayOccurenceP& results) override;
  KyrSubdOccurence* Clone(KyrCloneManager& manager, KyrOrxHashTableWithAssoc& map) override;
  void CopyData(KyrSubdOccurence* source, KyrCloneManager& manager,
                KyrOrxHashTableWithAssoc& map) override;
  KyrSubdStatus RedressGeomVsTopo() override;
  KyrVqWire* ComputeIntersectionBody(KyrVqBody* body, int flag) override;
  KyrSubdStatus DisconnectClass(KyrSubdBoolean cutKind, KyrSubdArrayOccurenceP* pieces) override;
  KyrSubdStatus HealingPostTreatment(KyrSubdBoolean mode) override;
  /// The ends of `edge` (lying in a face) whose linked edge `linked` lies in a confused edge
  /// move into a confused edge of their own on the face's adjacent edge, reported through a new
  /// or the existing confusion.
  static void ReportConfusedEnds(KyrSubdIntersectionEdge* edge, KyrSubdIntersectionEdge* linked);

  // Relations, deposits and merges between intersection edges (KyrSubdIntersectionEdge_Pairs.cpp)
  /// Deposits on this edge the model vertices of the live intersection vertices of `cuttings`
  /// (others passed over), each becoming an engine vertex inside this edge, then reports the
  /// deposited contents onto the other engine edges of the model edge. A null entry raises
  /// 0x2000d; a deposit that gives no single vertex inside the edge the internal error.
  void DepositCuttingVertices(KyrSubdArrayOccurenceP& cuttings);
  /// Merges the model edges of `edges` (at least one entry) with the model edges of the
  /// iso-dimension contents of the first entry's linked container edge that join the same two
  /// model vertices, then links the confused edges of the merged pair.
  static void MergeCoincidentModelEdges(KyrSubdArrayIntersectionEdgeP& edges);
  /// Whether this edge and `other` lie in one container face; TRUE outside the missing-report
  /// step and for multi-confused edges.
  KyrSubdBoolean IsInSameContainerFace(KyrSubdIntersectionEdge* other);
  /// Whether `other` (FALSE when null) lies in this edge's container face, or in its second
  /// container face from the same-face adjacency level on.
  KyrSubdBoolean SharesContainerFace(KyrSubdIntersectionEdge* other);
  /// Couples the end vertices of this edge and `other` (both lying in faces) on the edges of
  /// their faces at their ends, start with start when this edge's orientation times `other`'s
  /// times `orientation` is 1, crossed when it is -1 (otherwise the internal error).
  void MatchEndVertices(KyrSubdIntersectionEdge* other, KyrSubdBoolean orientation);
  /// The intersection edge of this edge's confusion that lies in `face`: `_Inter` for a null
  /// face; with `mode` 1 only an edge that holds a confusion limit.
  KyrSubdIntersectionEdge* RetrieveIEInFace(KyrSubdFace* face, int mode);
  /// The intersection vertices held by the limit vertices of this edge's live confused edge
  /// (start, end); both null when any link is missing or dead.
  void RetrieveConfusedEndVertices(KyrSubdIntersectionVertex*& start,
                                   KyrSubdIntersectionVertex*& end);
  /// Flattens this edge with `other` when the confused edges of `other`'s linked edge and of
  /// `_Inter` lie on containers of different model cells; `other` then gives its limits to
  /// this edge and leaves its pair.
  void FlattenWith(KyrSubdIntersectionEdge* other);
  /// The artefact cleaner's move of this edge, as the support, onto the border of the model edge
  /// `edge` with the merged curve `curve`, points made by `factory`; true when it moved.
  bool MoveOnBorder(KyrGeoFactory* factory, KyrVqEdge* edge, KyrEdgeCurve* curve);
  KyrSubdStatus Separate(KyrSubdOccurence*& treated, KyrSubdArrayOccurenceP& pieces) override;
  KyrSubdStatus IsSeparatedByEdgeCurve(KyrSubdEdgeCurve* separator,
                                       KyrSubdArrayOccurenceP& pieces) override;
  KyrSubdStatus IsSeparatedByFaceSurface(KyrSubdFaceSurface* separator,
                                         KyrSubdArrayOccurenceP& pieces) override;
  KyrSubdPosition Position(KyrSubdOccurence* other, KyrSubdPosition& position) override;
  /// The edge curve that holds this edge's confused edge keeps it, as on its boundary: the
  /// answer is BOUNDARY (3). A dead edge curve, a missing confused edge or one held elsewhere is
  /// the internal error.
  KyrSubdPosition IsPositionnedByEdgeCurve(KyrSubdEdgeCurve* edge) override;
  KyrSubdPosition IsPositionnedByFaceSurface(KyrSubdFaceSurface* face) override;
  KyrSubdBoolean NeedToBePositionned() override;
  /// The edge positioned again by `other`, the face it lies in (a live face surface, else the
  /// internal error), once its partner was cut by the other face: the face cuts it at its
  /// boundary again; uncut, it stays as it is (1); cut, each piece is offered to the face's
  /// selection and the kept pieces, or what replaces the dropped ones, are appended to `pieces`
  /// (2). The edge itself is left to the caller, which dissolves it when it was cut.
  KyrSubdStatus IsRepositionnedBy(KyrSubdOccurence* other, KyrSubdArrayOccurenceP& pieces) override;
  KyrSubdStatus IsSeparatedByConfusedFace(KyrSubdConfusedFace* separator,
                                          KyrSubdArrayOccurenceP& pieces) override;
  KyrSubdBoolean ValidateIntersection(KyrSubdOccurence* other,
                                      KyrSubdArrayOccurenceP& results) override;
  KyrSubdBoolean IsHomogenizationSelectedByConfusedFace(KyrSubdConfusedFace* face,
                                                        KyrSubdStatus& status,
                                                        KyrSubdArrayOccurenceP& pieces) override;
  KyrSubdBoolean IsHomogenizationSelectedByEdge(KyrSubdEdge* edge, KyrSubdStatus& status,
                                                KyrSubdArrayOccurenceP& pieces) override;
  KyrSubdBoolean IsValidIntersection(KyrSubdOccurence* faceA, KyrSubdOccurence* faceB,
                                     KyrSubdArrayVqVertexP& vertices,
                                     KyrSubdArrayVqEdgeP& edges) override;
  void StartCleaning(KyrListPtrKyrVqCell& edges, KyrListPtrKyrVqCell& vertices) override;
  void CleanTouched() override;
  void ActivateCutting(KyrVqBody* body, int mode) override;
  void DesactivateCutting(KyrVqCell* cell) override;
  KyrSubdStatus ValidateTouchDown(KyrSubdOccurence* container, double tolerance,
                                  KyrSubdBoolean first, KyrSubdBoolean second) override;
  /// The touch-down of the edge onto the confused edge `source` of a coupling, within
  /// `distance`, the merged curve taken on `reference` when given: 1 accepted, 2 refused.
  int ValidateTouchDownByCoupling(KyrSubdConfusedEdge* source, double distance,
                                  KyrEdgeCurve* reference, KyrSubdBoolean accept);
  void RetrieveAdjacentContainerFaces(KyrSubdArrayFaceP& first, KyrSubdArrayFaceP& second,
                                      KyrSubdArrayFaceP& third) override;
  KyrVqDomain* GetHighestDomain() override;
  void _GetAllContainerFaces(short mode, KyrOrxHashTable& faces, KyrOrxHashTable& visited,
                             unsigned char flag) override;
  void DeadEndCriteria(KyrSubdBoolean& verdict) override;
  KyrSubdFace* RetrieveContainerFace(KyrSubdArrayFaceP* faces) override;
  KyrSubdFace* RetrieveInterContainerFace() override;
  KyrSubdIntersectionSkin* RetrieveShared() override;
  KyrSubdIntersectionEdge* IsolateMultiConfused(int mode, KyrSubdIntersectionEdge* keep) override;
  KyrSubdBoolean _IsMultiConfusedReference() override;
  void SetFlattenedContainerFace(KyrSubdBoolean state) override;
  void DestroyIsolatedCLEAndIE() override;
  void UpdateOriVsClass(KyrSubdBoolean orientation) override;
  void RetrieveBorderInRef(KyrSubdFace* face, KyrVqWire* wire,
                           KyrSubdArrayOccurenceP& output) override;
  /// The confusion with `edge` grown from `vertex`, as an edge curve computes it
  /// (KyrSubdEdgeCurve_Confusion.cpp).
  KyrSubdBoolean CalculateConfusion(KyrSubdEdge* edge, KyrPointOnEdgeCurve* p1,
                                    KyrPointOnEdgeCurve* q1, KyrPointOnEdgeCurve* p2,
                                    KyrPointOnEdgeCurve* q2, KyrSubdVertex* vertex, int corner,
                                    KyrSubdVertex*& oVertex, KyrPointOnEdgeCurve*& oPoint1,
                                    KyrPointOnEdgeCurve*& oPoint2,
                                    KyrSubdBoolean& oStatus) override;
  void NewUpdatePOECS(KyrPointOnEdgeCurve* start, KyrPointOnEdgeCurve* end,
                      KyrSubdBoolean updatePoints) override;
  void HomogenizeCuttings() override;
  void DestroyDegeneratedEdge(KyrVqListCells* removed) override;
  KyrSubdStatus EdgeDisconnectInterior(KyrSubdArrayOccurenceP& pieces,
                                       KyrSubdArrayConfusedEdgeP* confused,
                                       KyrSubdArrayArrayConfusedEdgePP* confusedArrays) override;
  /// Takes in `cutting`, an intersection edge of this edge's model edge (else 0x2000d) that
  /// repeats it: its confusion limits come here, the side positions of both pairs become
  /// UNKNOWN and non-manifold, both edges and the end model vertices become multi-confused, its
  /// projection records merge here (or both edges' sources close on the one model vertex of a
  /// closed edge); below the keep-inter level this pair parts. The cutting leaves its face, its
  /// end vertices and its link to its twin (the twin stays, for the caller to pair) and is
  /// collected; from the transfer level on, when the twins' confused edges share a container
  /// and the ring vertices pass over, the cutting goes with its twin and its twin confusion's
  /// report edge instead. The two confusion rings are then joined. `slot` is not read.
  void AbsorbHomogenizedCutting(int slot, KyrSubdEdge* cutting) override;
  KyrVqEdge* ComputeAdequatEdge() override;
  int IsADeadEnd() override;

  // The fields, named as the engine's steps name them.

  /// The occurrence that holds the edge among its lower-dimension contents [null].
  KyrSubdOccurence* _Container = nullptr;
  /// The container's dimension less one (0 own dimension, 1 face, 2 volume, -1 unset) [-1].
  int32_t _ContainerDimension = -1;
  /// The crossing kind of the geometric intersection [6].
  int32_t _IntersectionCrossing = 6;
  /// The sign of the geometric intersection, 0 while unset [0].
  int32_t _IntersectionSign = 0;
  /// 1 redressed, -1 not redressed, 2 unset [2].
  int32_t _TopoStatus = kStatusUnset;
  /// The four side positions [5 each].
  int32_t BeforVsBefor = kSideUnset;
  int32_t BeforVsAfter = kSideUnset;
  int32_t AfterVsBefor = kSideUnset;
  int32_t AfterVsAfter = kSideUnset;
  /// The confusion limits at corners 0 to 3 [null].
  KyrSubdConfusionLimitEdge* LL = nullptr;
  KyrSubdConfusionLimitEdge* LR = nullptr;
  KyrSubdConfusionLimitEdge* RL = nullptr;
  KyrSubdConfusionLimitEdge* RR = nullptr;
  /// The other edge of the linked pair [null].
  KyrSubdIntersectionEdge* _Inter = nullptr;
  /// 1 before, -1 after, 3 after-before, 5 unset [5].
  int32_t _InitialOrder = kOrderUnset;
  /// The flattened confused edge, which points back to this edge when set [null].
  KyrSubdConfusedEdge* _FlattenedCE = nullptr;
  /// The flags [FALSE each].
  KyrSubdBoolean _IsDegeneratedCF = KyrSubdBooleanFalse;
  KyrSubdBoolean _IsLyingOn = KyrSubdBooleanFalse;
  KyrSubdBoolean _Homogenize = KyrSubdBooleanFalse;
  KyrSubdBoolean _NonManifold = KyrSubdBooleanFalse;
  KyrSubdBoolean _IsCouplingMergedCrv = KyrSubdBooleanFalse;
  /// The left and right edges of the pairing of the edge curve [null].
  KyrSubdEdge* _Left = nullptr;
  KyrSubdEdge* _Right = nullptr;
  /// The records of the edges projected onto this edge (owned) [null].
  KyrSubdArrayProjectionDataP* _ProjectionSources = nullptr;
  /// The display curve, one reference held [null].
  KyrCurve* _VisuCurve = nullptr;

  // Orientation of the edge against the limit it lies on, propagation of degenerate vertices
  /// The product of the orientations against their class of this edge and of the confused edge
  /// it lies on (UNSET when either is unset); UNSET for an edge inside a face, which lies on no
  /// limit.
  KyrSubdBoolean RetrieveOriVsLimit();
  /// Propagates the degenerate vertices of the edge: an edge whose two ends stand for two
  /// model vertices has none and gives null; an edge whose ends are one model vertex and that
  /// is not longer than the resolution stands for that vertex, so the model vertices of the
  /// vertices cut on it are merged into it (a longer one, a closed curve, has none). Both end
  /// vertices must be live and have a model vertex. Answers the error to report, or null.
  KyrError* PropagateDegenerateVertices();

  /// TRUE when this edge leads the cut of the model edge that `other` (live) stands on beside
  /// the `leaders` (given) already found: not `other` itself, not confused with it or with
  /// an edge of its container's class, not listed, not holding it as a limit, and, with
  /// projection records, only from the double lying-on level on and when `other` is none of
  /// their sources. Marks the edge for homogenisation when `other` is an intersection or a
  /// confused edge.
  KyrSubdBoolean IsLeaderCandidate(KyrSubdEdge* other, KyrSubdArrayEdgeP* leaders);
  /// The tangency test of NeedToBePositionned: whether `linkedEdge`, leaving its end `vertexA`
  /// towards `vertexB`, is tangent to the edge that holds `intersectionVertex`, the vertex met
  /// at `vertexA`. For a vertex on a vertex: the edge of the bounding vertex it stands on, at
  /// that vertex's point, then, when not tangent there, the first live edge curve of that
  /// edge's model edge at the intersection vertex's own point; for a vertex inside an edge:
  /// that edge at the vertex's own point. All four arguments must be live, and so must the
  /// vertex's container; a container dimension other than 0, 1 or 2 is the internal error.
  static KyrSubdBoolean IsTangentAtEnds(KyrSubdIntersectionEdge* linkedEdge,
                                        KyrSubdIntersectionVertex* intersectionVertex,
                                        KyrSubdBoundingVertex* vertexA,
                                        KyrSubdBoundingVertex* vertexB);

  // ---- KyrSubdIntersectionEdge_LyingOn.cpp: copy of a lying-on edge ---------------------------

  /// A new intersection edge duplicating `lyingEdge` (live, lying on, with live ends and a model
  /// edge): its own model edge in the session's container body on the lying edge's edge curve,
  /// model vertices taken from or added to `vertexPairs` (old, copy pairs), the lying edge's
  /// side positions, codes and container dimension, not lying on; the intersection vertices
  /// recorded at its ends are duplicated on the new model vertices into `vertexListPairs` (with
  /// `duplicateMode` 1, a vertex already listed there keeps its copy, and the lying intersection
  /// vertices of the new model vertices are duplicated too). The creation is journalled. A
  /// missing or dead object, a missing list or a copied model vertex being removed raise
  /// 0x2000d.
  static KyrSubdIntersectionEdge* CreateLyingOn(KyrSubdIntersectionEdge* lyingEdge,
                                                int duplicateMode,
                                                KyrSubdArrayVqVertexP* vertexPairs,
                                                KyrSubdArrayIntersectionVertexP* vertexListPairs);
  /// Destroys the edge with its chain of linked edges: the linked edge goes with it (only
  /// unlinked when it holds a limit and its confused edge has reports), the edge's confused
  /// edge is destroyed, and the end intersection vertices that nothing else holds go; the edge
  /// leaves `removed` when given. A live left or right edge raises 0x2000d.
  void DestroyWithLinked(KyrSubdArrayOccurenceP* removed);
  /// The same, except that an edge whose linked edge has a confused edge without reports stays
  /// (1), the linked edge goes only when its own removal answers 2, and the edge's confused
  /// edge is only detached; answers 2 otherwise. `value` is handed on to the recursion.
  KyrSubdStatus RemoveWithLinked(KyrSubdArrayOccurenceP* removed, int value);
  /// Gives the edge the multi-confusion `state`: its sides become unknown (sign and crossing 5,
  /// the four side positions 4), its limits and projected sources take the state, its confused
  /// and flattened confused edges propagate it (without coming back here), and its container
  /// face counts it among its flattened states.
  void MarkMultiConfused(KyrSubdBoolean state);
  /// Unhooks the linked edge, the left and right edges and the flattened confused edge, on both
  /// sides; a back link that does not name this edge raises (0x2000c for the linked and the
  /// flattened edges, 0x2000d for the left and right ones) before anything changes.
  void UnlinkLinkedEdges();
  /// Destroys the multiply confused edges of the model edge of this multi-confused edge (only
  /// while the edge's multi-confusion is TRUE; the model edge must exist).
  void DestroyMultiConfusedEdges();
  /// Takes each confusion limit of the edge out of the edge domain that holds it (the domain
  /// first recomputes the vertices adjacent to the limit, with `edges`) and isolates it; every
  /// limit but `spared` goes to the garbage. The limit fields keep their values.
  void RemoveLimitsFromEdgeDomains(KyrSubdEdge* spared, KyrSubdArrayEdgeP* edges);
  /// Destroys the reports of the edge's confused edge and, from the touch-down level on, of its
  /// projected sources: every other member of their report rings; the edges themselves stay.
  void DestroyReports();

  // Built for the confusion side (composite/KyrSubdConfusedSide_IntersectionEdge.cpp)
  /// Takes the confusion limit `other` of `edge` (live, else 0x2000d; `other` held at no corner
  /// of `edge` raises 0x2000c), or every limit of `edge` when `other` is null, out of its edge
  /// domain (KyrVqEdgeDomain::RemoveEdge, which unlinks its model edge too); a limit in no
  /// domain stays as it is. `removed` is not written.
  static void RemoveFromEdgeDomain(KyrSubdIntersectionEdge* edge, KyrSubdBoundingEdge* other,
                                   KyrVqListCells* removed);

  // The cut of a closed scar (cutting/KyrSubdIntersectionEdge_ClosedScarCut.cpp)
  /// After a scar was closed by this edge's partner (`_Inter`, live, else 0x2000d): the cut
  /// places are the cutting vertices of either edge; a place one of them lacks is deposited on
  /// it (a twin on the same point and model vertex; a point off that edge raises 0x2000d).
  /// Appends this edge's cutting vertices to `vertices` in its order; 1 when there are some,
  /// else -1.
  int FindClosedScarCuts(KyrSubdArrayIntersectionVertexP* vertices);
  /// Makes several cuts at one place one, before the class is cut at them: of consecutive
  /// entries of `vertices` that stand for one model vertex or lie within the resolution, the
  /// first stays; a later one leaves this edge (with the partner's vertex of its model vertex)
  /// and the array, and its model vertex, when another, is merged into the first's.
  void TreatClosedScarCuts(KyrSubdArrayIntersectionVertexP* vertices);

 private:
  // The field of `corner` (0 to 3, else 0x2000d).
  KyrSubdConfusionLimitEdge*& CornerSlot(int corner);
  // Shared by both constructors: registration in the session's array of created occurrences.
  void Register();
  // Deletes the projection records and their list (a null record raises after the list is gone).
  void DeleteProjectionSources();
  // Isolation: each projected source lets go of this edge, the records are deleted and the
  // array is emptied (a null record or a dead source raises).
  void ReleaseProjectionSources();
  // Withdraws the lying-on registration, if any, and clears the lying-on state; the isolation
  // and deletion paths call it so that no registry keeps an edge that is going.
  void WithdrawLyingOn();

  // The topology the edge is registered under while it lies on it; the registration is
  // withdrawn there even when the container has changed in between.
  KyrVqTopology* lyingOnTopology_ = nullptr;
};
