#pragma once

#include <cstddef>
#include <cstdint>

#include "KyrListTypes.h"
#include "KyrSubdOperation.h"
#include "KyrSubdPoolTable.h"
#include "KyrSubdVertex.h"

class KyrCrvParam;
class KyrSubdParameters;
class KyrSubdArrayVertexP;
class KyrSubdArrayBoundingEdgeP;
class KyrSubdArrayCrvParam;
class KyrCrvLimits;
class KyrSubdConfusionLimitEdge;
class KyrSubdIntersectionEdge;
class KyrVqBody;
class KyrVqEdge;
class KyrCurve;
class KyrMathDirection;
class KyrEdgeCurve;
class KyrGeoFactory;

class KyrSubdArrayEdgeP;
class KyrSubdBoundingEdge;
class KyrSubdConfusedEdge;
class KyrSubdEdgeCurveComputation;
class KyrSubdHomogenizationTable;
class KyrVqCell;
class KyrVqShell;
class KyrVqVertex;
class KyrVqWire;
class KyrVqTopology;
class KyrSubdArrayMissingDataP;
class KyrSubdArrayArrayEdgePP;
class KyrMathPoint;
class KyrPCurve;
class KyrPointOnEdgeCurve;
class KyrSubdArrayFaceP;
class KyrSubdArrayIntersectionEdgeP;
class KyrSubdArrayIntersectionVertexP;
class KyrSubdArrayProjectionDataP;
class KyrSubdArrayVqEdgeP;
class KyrSubdArrayVqVertexP;
class KyrSubdBoundingVertex;
class KyrSubdConfusionLimitVertex;
class KyrSubdEdgeCurveComputation;
class KyrSubdHomogenizationInterval;
class KyrSubdHomogenizationTable;
class KyrSubdPointSolutionData;
class KyrSoftwareConfiguration;
class KyrSurParam;
class KyrSurface;
class KyrVqEdgeDomain;
class KyrRawCollint;
class KyrError;
class KyrSubdArrayMissingToTrackDataP;

/// The engine vertex made by an intersection: a point where an intersection curve meets an edge,
/// where two edges of the operands meet, or where a wire is laid down on a face. An intersection
/// point of two operands is normally two such vertices, one in each operand, joined by their
/// InterLink and sharing one model vertex.
///
/// State: the iso-dimension container (the bounding vertex, edge or face it lies on), two packed
/// flag words (word A: container dimension, MultiConfused, position-merge, Mixed, TopoStatus,
/// origin, Crossing, Sign, BeforeBefore, BeforeAfter; word B: AfterBefore, AfterAfter, location,
/// coincidence, PotentialMissing), four corner confusion limits, the InterLink, the start and end
/// bounding links, the report link (a singly linked ring), an owned point-on-face record, an
/// owned projection data list, the p-curve and the cached curve parameter and 3D point, and the
/// lying-on state. Tri-states are packed in three bits: 1 TRUE, 7 FALSE, 0 zero, 2 unset.
///
/// Life: every construction inside a subdivision session registers the vertex in the list of
/// intersection vertices of the session's parameters (when the list exists); DeleteFromArrays
/// withdraws it. Dead vertices go to the engine's garbage.
///
/// Errors: the engine internal error, 0x2000d unless stated; 0x2000c for a broken mutual link;
/// 0x20005 for a location that does not fit.
///
/// Allocation: the pool "KyrSubdIntersectionVertex" (TOPO family, 150 a block).
class KyrSubdIntersectionVertex : public KyrSubdVertex {
 public:
  KYR_SUBD_DECLARE_POOL();

  /// Flag word A of a vertex made on a model vertex (support point given) and of an empty one.
  static constexpr uint32_t kFlagsAOnModelVertex = 0x2dd92e7f;
  static constexpr uint32_t kFlagsAEmpty = 0x2db52e7f;
  /// Flag word B of every new vertex.
  static constexpr uint32_t kFlagsB = 0x1fa6d;

  // ---- KyrSubdIntersectionVertex.cpp: construction, identity, fields ----------------------

  /// An empty vertex: flag words 0x2db52e7f and 0x1fa6d, the four corners on the session's unset
  /// marker, no link; registered in the session's list of intersection vertices.
  KyrSubdIntersectionVertex();
  /// A vertex on `point` (may be null): flag word A 0x2dd92e7f, otherwise as the empty one.
  explicit KyrSubdIntersectionVertex(KyrPoint* point);
  /// Deletes the point-on-face record and every record of the projection data list (a null
  /// record raises 0x2000d) and the list; clears the links; then the base destructor.
  ~KyrSubdIntersectionVertex() override;

  /// A new vertex on `point` (a point on an edge curve; null raises 0x2000d) with `pcurve` and
  /// the location `location`: cutting data with Crossing 5 and origin FALSE, no InterLink, the
  /// four side positions UNKNOWN (4).
  static KyrSubdIntersectionVertex* Create(KyrPointOnEdgeCurve* point, KyrPCurve* pcurve,
                                           int location);
  /// The same on a plain point, with origin TRUE.
  static KyrSubdIntersectionVertex* CreateOnPoint(KyrPoint* point, KyrPCurve* pcurve, int location);

  /// Size of the object.
  std::size_t GetStaticMemoryBytes() const override;
  /// 0x10000001.
  uint32_t GetSubdType() const override;
  /// "KyrSubdIntersectionVertex".
  const char* IsA() const override;
  /// 666.
  int GetOrxSubdType() const override;
  /// TRUE.
  KyrSubdBoolean IsIV() const override;
  /// The twin vertex.
  KyrSubdOccurence* RetrieveTwinOccurence() override;
  /// The vertex itself.
  KyrSubdIntersectionVertex* CastToIntersectionVertex() override;
  /// TRUE.
  KyrSubdBoolean IsModifiable() override;
  /// Clears the touched marks that the vertex and its twin set on the cells that carry them
  /// (SetCellsTouched with -1 on each).
  void CleanTouched() override;
  /// Writes "IV" (short form, TRUE) or "SubdIntersectionVertex"; nothing into a null buffer.
  void GetName(char* buffer, KyrSubdBoolean inLine) override;

  /// The raw flag words.
  uint32_t GetFlagWordA() const { return flagsA_; }
  uint32_t GetFlagWordB() const { return flagsB_; }

  // ---- Corners ------------------------------------------------------------------------------

  /// The raw content of corner 0 to 3 (null, the unset marker or a limit); another index raises.
  KyrSubdConfusionLimitVertex* GetConfusionLimit(int corner) const;
  /// The limit of a corner, null when it holds null or the unset marker.
  KyrSubdConfusionLimitVertex* GetSetConfusionLimit(int corner) const;
  KyrSubdConfusionLimitVertex* GetConfusionLimit0() const { return GetSetConfusionLimit(0); }
  KyrSubdConfusionLimitVertex* GetConfusionLimit1() const { return GetSetConfusionLimit(1); }
  KyrSubdConfusionLimitVertex* GetConfusionLimit2() const { return GetSetConfusionLimit(2); }
  KyrSubdConfusionLimitVertex* GetConfusionLimit3() const { return GetSetConfusionLimit(3); }
  /// Puts `limit` (may be null) into `corner`: a live limit held there whose back link is still
  /// set raises 0x2000d; the new limit's back link names this vertex and a limit of side 4 takes
  /// the corner as its side.
  void SetConfusionLimit(int corner, KyrSubdConfusionLimitVertex* limit);
  /// Corner 0 (orientation 1) or 1 (-1); from the level "Laydown_VertexOnMissing" on, a live
  /// limit that corner 0 held moves to corner 1 when that is empty or unset. `configuration`
  /// (may be null) gives the level; without one the newest behaviour applies.
  void SetStartConfusionLimits(KyrSubdConfusionLimitVertex* limit, int orientation,
                               KyrSoftwareConfiguration* configuration = nullptr);
  /// Corner 2 (orientation 1) or 3 (-1); corner 3 moves a previous limit to corner 2 the same way.
  void SetEndConfusionLimits(KyrSubdConfusionLimitVertex* limit, int orientation,
                             KyrSoftwareConfiguration* configuration = nullptr);
  /// Replaces the corner without touching back links.
  void ReplaceConfusionLimit(int corner, KyrSubdConfusionLimitVertex* limit);
  /// Clears the limit's back link and the corner; a missing or dead limit raises 0x2000d.
  void UnlinkConfusionLimit(int corner);
  /// Each corner that holds the unset marker becomes null.
  void ClearUnsetConfusionLimits();
  /// The corner holding `limit` (0, 1, 3, 2 tested in that order); none raises 0x2000c.
  int FindConfusionLimitCorner(KyrSubdConfusionLimitVertex* limit) const;
  /// The number of corners holding a live limit.
  int CountConfusionLimits() const;
  /// That number plus the number of set bounding links.
  int CountLinks() const;
  /// TRUE when a corner holds a live limit, else FALSE.
  KyrSubdBoolean HasConfusionLimit() const;
  /// TRUE when the vertex has no corner limit and neither bounding link, else FALSE.
  KyrSubdBoolean IsFree() const;
  /// The vertex's contribution to the twin-class evaluation of the model edge `edge`
  /// (KyrSubdIntersectionVertex_TwinClass.cpp): 0 without model edge, while a corner holds a
  /// limit, or while a bounding link names a vertex on a live intersection or confused edge of
  /// another model edge; otherwise the vertex joins `intersections` (null raises 0x2000d), to be
  /// discarded with the edge, and answers FALSE.
  KyrSubdBoolean AppendIfOnEdgeOfClass(KyrVqEdge* edge,
                                       KyrSubdArrayBoundingVertexP* boundingVertices,
                                       KyrSubdArrayIntersectionVertexP* intersections) override;

  // ---- Flags --------------------------------------------------------------------------------

  /// The MultiConfused tri-state.
  KyrSubdBoolean GetMultiConfused() const;
  /// Writes the MultiConfused tri-state.
  void SetMultiConfused(KyrSubdBoolean state) override;
  /// The MultiConfused tri-state (the vertex-level query).
  KyrSubdBoolean IsMultiConfused() override;
  /// The Mixed tri-state and its writer.
  KyrSubdBoolean GetMixed() const;
  void SetMixed(KyrSubdBoolean state);
  /// The PotentialMissing tri-state and its writer.
  KyrSubdBoolean GetPotentialMissing() const;
  void SetPotentialMissing(KyrSubdBoolean state);
  /// The position-merge tri-state (word A bits 6-8) and its writer.
  KyrSubdBoolean GetPositionMerge() const;
  void SetPositionMerge(KyrSubdBoolean state);
  /// The origin tri-state (word A bits 15-17) and its writer.
  KyrSubdBoolean GetOrigin() const;
  void SetOrigin(KyrSubdBoolean state);
  /// The coincidence tri-state (word B bits 11-13) and its writer.
  KyrSubdBoolean GetCoincidence() const;
  void SetCoincidence(KyrSubdBoolean state);
  /// TopoStatus: -1 not redressed, 1 redressed, 2 unset.
  int GetTopoStatus() const;
  void SetTopoStatus(int status);
  /// The crossing code (1 to 6) and the sign code (1 to 6).
  int GetCrossing() const;
  void SetCrossing(int code);
  int GetSign() const;
  void SetSign(int code);
  /// The location code (LocationVsEdgeRelimitedSupport, a KyrSubdLocationOnSupport).
  int GetCuttingKind() const;
  /// Stores the location code: 1 or 2 set the container dimension to 0, 7 to 1; 9 requires the
  /// dimension to be -1; 8 changes nothing else; any other code raises 0x2000d after the store.
  void SetCuttingKind(int code);
  /// Location 7 with dimension 1 when the support point is not `point`; otherwise orientation 1
  /// gives location 2 and -1 location 1, with dimension 0 (another orientation raises). A null
  /// point raises.
  void SetExtremityKind(KyrPoint* point, int orientation);
  /// TRUE (1) when the location code is `code`, else 0.
  int CheckLocation(int code) const;
  /// The four side positions, one code each (KyrSubdSign, 0 to 5).
  int GetBeforeBefore() const;
  int GetBeforeAfter() const;
  int GetAfterBefore() const;
  int GetAfterAfter() const;
  /// Writes the four side positions.
  void SetPositions(int beforeBefore, int beforeAfter, int afterBefore, int afterAfter);
  /// The position table applied to (BeforeBefore, BeforeAfter); a code still 5 raises.
  KyrSubdPosition GetBeforePosition() const;
  /// The position table applied to (AfterBefore, AfterAfter); a code still 5 raises.
  KyrSubdPosition GetAfterPosition() const;
  /// Every side position still 5 becomes 4.
  void ResolveUnsetPositions();
  /// Sets the support point (none before, `point` given, else 0x2000d), the p-curve, TopoStatus
  /// -1, Crossing, the origin tri-state and the location (with its dimension rule).
  void SetCuttingData(KyrPoint* point, KyrPCurve* pcurve, int crossing, int location,
                      KyrSubdBoolean origin);

  // ---- Links --------------------------------------------------------------------------------

  /// The InterLink.
  KyrSubdVertex* GetInterLink() const { return interLink_; }
  /// The intersection vertex associated with this one (its InterLink when that is an
  /// intersection vertex), null when none.
  KyrSubdIntersectionVertex* GetAssociatedVertex() const;
  /// Makes `vertex` the InterLink; when one is set and `vertex` is given, from the level
  /// "SubdIV_CheckInterLink" on the former partner is first told to clear its own link.
  void SetInterLink(KyrSubdVertex* vertex);
  /// The InterLink (the twin of the vertex).
  KyrSubdVertex* GetTwin() override;
  /// SetInterLink.
  void SetTwin(KyrSubdVertex* twin) override;
  /// The start (side 1) or end (side -1) bounding link; another side answers null.
  KyrSubdVertex* GetBoundingLink(int side) const;
  /// Writes the bounding link of `side` (1 or -1; another side does nothing).
  void SetBoundingLink(int side, KyrSubdVertex* vertex);
  /// Side 1 clears the start bounding link, -1 the end one, other values nothing.
  void ClearBoundingLink(int side);
  /// Gives `vertex` (live) twin data when it has none; when it holds no intersection vertex yet,
  /// puts it into the first free bounding link (unless there already) and makes this vertex its
  /// intersection vertex.
  void LinkBoundingVertex(KyrSubdBoundingVertex* vertex);
  /// Puts the bounding vertex `occurrence` (live) into the first free of the two bounding links,
  /// unless it is there already, and makes this vertex its intersection vertex (twin data given
  /// when it has none) (KyrSubdIntersectionVertex_LinkEdge.cpp). An occurrence that is no
  /// bounding vertex, one that another intersection vertex holds, or no free link raises
  /// 0x2000d, nothing changed.
  void LinkEdge(KyrSubdOccurence* occurrence);
  /// Whichever of InterLink and the two bounding links names `vertex` is cleared, and `vertex`'s
  /// own link too.
  void UnlinkBoundingVertex(KyrSubdVertex* vertex);
  /// With no start link, the start link takes the unset marker (status 1); else, when the start
  /// link's edge is `edge` and there is no end link, the end link takes it (status -1); status 2
  /// otherwise.
  void MarkBoundingLinkUnset(KyrSubdEdge* edge, int& status);
  /// Moves the bounding links of `other` (live) to this vertex (13.133).
  void TakeOverBoundingLinks(KyrSubdIntersectionVertex* other);
  /// Moves the edge links (the two bounding links) of `other` (live, another vertex, else
  /// 0x2000d) onto the same sides of this vertex, whose links there must be free (else 0x2000d,
  /// checked before anything moves); the bounding vertices named take this vertex as their
  /// intersection vertex. Nothing else of either vertex changes.
  void TransferLinks(KyrSubdIntersectionVertex* other);

  /// The next vertex of the report ring, null outside any ring.
  KyrSubdIntersectionVertex* GetReport() const { return report_; }
  /// Writes the report link; the vertex itself raises 0x2000d.
  void SetReport(KyrSubdIntersectionVertex* next);
  /// Walks the ring from the report link, clearing every link (a dead member raises).
  void ClearReportRing();
  /// Joins the rings of this vertex and `other` (both live and distinct, else 0x2000d).
  void MergeReportRings(KyrSubdIntersectionVertex* other);
  /// Takes the vertex out of its ring (a ring of two leaves the other without report).
  void LeaveReportRing();

  /// The projection data list, null when none.
  KyrSubdArrayProjectionDataP* GetProjectionData() const { return projectionData_; }
  /// Makes `records` (owned from now on) the projection data list; the former records and list
  /// are deleted.
  void SetProjectionData(KyrSubdArrayProjectionDataP* records);
  /// The point-on-face record, null when none.
  KyrSubdPointSolutionData* GetPointOnFace() const { return pointOnFace_; }
  /// Makes `record` (owned from now on) the point-on-face record; a former one is deleted.
  void SetPointOnFace(KyrSubdPointSolutionData* record);

  // ---- Lying-on ------------------------------------------------------------------------------

  KyrSubdBoolean IsLyingOn() const override;
  /// The topology the object lies on (see the .cpp), null when none.
  KyrVqTopology* RetrieveVqLyingOn() override;
  /// TRUE: on an edge or an edge's end the vertex lies on the carrier's edge domain (registered
  /// there); in a face it is registered under the face. FALSE withdraws the registration.
  /// Without container, carrier or carrier's edge domain only the mark is set; another value,
  /// or a container dimension other than 0, 1, 2, raises 0x2000d.
  void SetLyingOn(KyrSubdBoolean state) override;
  /// Sets `representation` to TRUE and answers the lying-on state.
  KyrSubdBoolean BelongsToLyingOn(KyrSubdBoolean& representation) override;
  /// The stored lying-on domain.
  KyrVqEdgeDomain* RetrieveLyingOnEdgeDomain() override;
  /// The lying-on domain.
  KyrVqEdgeDomain* GetLyingOnDomain() const { return lyingOnDomain_; }
  /// Makes `domain` the lying-on domain: the vertex's registration (under its class) leaves the
  /// former domain and is made under the new one; a vertex without class writes a line to the
  /// diagnostic output instead. Nothing when `domain` is the stored one.
  void SetLyingOnDomain(KyrVqEdgeDomain* domain);
  /// Stores the index of the edge in the domain and where on that edge (0 the edge, 1 its start,
  /// 2 its end), then sets the domain as above.
  void SetLyingOnDomain(KyrVqEdgeDomain* domain, int edgeIndex, int edgeLocation);
  /// The curve of the edge the vertex lies on, as the restoration after reading recorded it
  /// (one reference held); null when none.
  KyrCurve* GetLyingCurve() const { return lyingCurve_; }
  void SetLyingCurve(KyrCurve* curve);
  /// The same, as the readers of lying-on records name it: the position of the edge lain on
  /// and the end selector (0 the edge, 1 its start, 2 its end), then the domain.
  void SetLyingOnDomainPositionAndSide(KyrVqEdgeDomain* domain, int position, unsigned char side) {
    SetLyingOnDomain(domain, position, side);
  }
  /// After reading: the bounding edge at the stored position of the lying-on domain, or its
  /// start or end vertex by the stored selector, becomes the container with its dimension, and
  /// the vertex is set lying-on. A missing domain, edge or end vertex is an impossible null; a
  /// selector other than 0, 1, 2 raises 0x20006; an edge without curve raises 0x2000d.
  void RestoreLyingOn();
  int GetLyingOnEdgeIndex() const { return lyingOnEdgeIndex_; }
  int GetLyingOnEdgeLocation() const { return lyingOnEdgeLocation_; }
  /// The lying-on domain, else the model face of a face container, else null.
  KyrVqTopology* RetrieveLyingOnCell();
  /// The lying-on identifier: 0 on a new vertex, made unique among the intersection vertices
  /// of a model vertex when the vertex links it; the newer streams name a lying-on vertex by it.
  int16_t GetLyingOnId() const { return lyingOnId_; }
  void SetLyingOnId(int16_t id) { lyingOnId_ = id; }
  /// The stream word.
  uint16_t GetStreamWord() const { return streamWord_; }
  void SetStreamWord(uint16_t word) { streamWord_ = word; }

  // ---- KyrSubdIntersectionVertex_Container.cpp: container, carrier, location ----------------

  /// The container.
  KyrSubdOccurence* GetContainer() const override;
  KyrSubdOccurence* ReturnContainer() override;
  /// When `container` differs: the vertex must not be contained, and `container`'s dimension
  /// must equal a known container dimension; then it becomes the container.
  void SetContainer(KyrSubdOccurence* container) override;
  /// TRUE for dimension 0, FALSE for 1 or 2; an unset dimension raises.
  KyrSubdBoolean GetIsoDimContainer() override;
  /// TRUE for dimension 0, FALSE for 1 or 2, any other an internal error.
  KyrSubdBoolean IsPlacedAtVertex();
  /// Clears the contained flag, dimension -1, container null.
  void ResetContainer() override;
  /// Leaves the container's contents of the vertex's dimension (0 iso, 1 lower, 2 lower-2),
  /// compacts them, then ResetContainer.
  void RemoveFromContainer();
  /// When contained: leaves the container's iso-dimension contents (bounding vertex container)
  /// or lower contents (edge curve container); the contained flag is cleared.
  void RemoveFromContainerContents() override;
  /// When contained: leaves the contents its container dimension names (iso-dimension for 0,
  /// lower-dimension for 1, two below for 2) and the container; another dimension raises
  /// 0x2000d.
  void CleanContainer() override;
  /// When not contained: a vertex container adds it to its iso-dimension contents, another to
  /// its lower contents; sets the contained flag.
  void AddInContainerContents() override;
  /// The signed three-bit container dimension.
  int GetContainerDimension() const override;
  /// When the dimension changes and a container is set (and the new value is not -1), the
  /// container's dimension must equal it.
  void SetContainerDimension(int dimension) override;
  /// Stores the dimension without check.
  void StoreContainerDimension(int dimension);
  /// Container and dimension together (same checks; a contained vertex may not change them).
  void SetContainerAndDimension(KyrSubdOccurence* container, int dimension) override;
  /// Replaces the container: `dimension` must be the vertex's, `oldContainer` the current one,
  /// and the vertex must be contained.
  void ChangeContainerOfContent(KyrSubdOccurence* oldContainer, KyrSubdOccurence* newContainer,
                                int dimension) override;
  /// The container (what the vertex rests on).
  KyrSubdOccurence* GetSupportOccurence() override;
  /// The InterLink.
  KyrSubdOccurence* RetrieveIntersector() override;
  /// Links the vertex on `edge` by its location: 1 on the start vertex, 2 on the end vertex, 7
  /// in the edge; another location raises.
  void LinkOnEdgeByKind(KyrSubdEdge* edge);

  /// The carrier edge: the container edge (dimension 1), or the container bounding vertex's edge.
  KyrSubdEdge* GetCarrier();
  /// The carrier (live), or the edge of the container's adjacent vertex when the carrier is null.
  KyrSubdEdge* GetCarrierEdge();
  /// The container edge or the container vertex's edge and the next edge around it.
  void RetrieveContainer(KyrSubdEdge** first, KyrSubdEdge** second);
  /// The occurrence's own container query stays visible beside the two-edge form.
  using KyrSubdOccurence::RetrieveContainer;
  /// The occurrence of the vertex's container that stands for `cell` (0x20006 for a dimension
  /// other than 0, 1, 2).
  KyrSubdOccurence* FindOccurrenceOfCell(KyrVqCell* cell);
  /// The wire of the carrier, null without carrier.
  KyrVqWire* GetCarrierWire();
  /// The curve the vertex lies on: the p-curve, filled from the carrier when null, or, on a
  /// carrier in space (a wire's edge), that carrier's support curve; a null answer raises
  /// unless the container is a face.
  KyrCurve* GetPCurve();
  /// GetPCurve, which must be a p-curve (else 0x2000d).
  KyrPCurve* GetCheckedPCurve();
  /// Makes `curve` the kept curve when it is a p-curve; any other curve, or null, clears it, so
  /// that it is taken from the carrier again when next needed.
  void ResetCurve(KyrCurve* curve);
  /// The curve on which the support point is measured: the p-curve (GetCheckedPCurve), or, for
  /// a vertex not linked yet and made without p-curve, the edge curve of its support point.
  KyrCurve* CurveOfSupport();
  /// The parameter of the point on the p-curve, computed once and cached.
  void GetCurveParameter(KyrCrvParam& param);
  /// The parameter on `edge`'s curve (see the container rules).
  void GetParameterOnEdge(KyrSubdEdge* edge, KyrCrvParam& param, int flag);
  /// The support point when the dimension is 0 or 1 and it is a point on an edge curve.
  KyrPointOnEdgeCurve* GetPOEC() override;
  /// The support point when it is a plain point (one that rests on no curve); else, in a vertex
  /// in a face, that vertex's point; else null.
  KyrPoint* GetPoint() override;
  /// The 3D point (cached); answers an error object instead of raising.
  KyrError* ComputePoint(KyrMathPoint& point);
  /// ComputePoint.
  KyrError* GetMathPoint(KyrMathPoint& point) override;
  /// Frees the cached parameter and point.
  void ClearCachedGeometry();
  /// Whether the cache holds a point.
  bool HasCachedPoint() const { return cachedPoint_ != nullptr; }
  /// The face of the point (see the container rules).
  KyrSubdBoundingFace* RetrieveFace() override;
  /// Appends the faces cut at the vertex to `faces` and, for each, a new surface parameter of
  /// the vertex on it (owned by the caller) to `parameters`: inside an edge, the edge's face and
  /// that of its adjacent edge in `shell`; in a face, that face. All three must be given; the
  /// faces must be live.
  void RetrieveCuttingFaces(KyrVqShell* shell, KyrSubdArrayFaceP* faces,
                            KyrListPtrKyrSurParam* parameters);
  /// The surface of the face of the point (RetrieveFace, which must be live).
  KyrSurface* RetrieveSurface() override;
  /// The cell that supports the vertex (the face container, the carrier's face, or the carrier).
  KyrSubdOccurence* GetSupportCell();
  /// The vertex's own point on edge curve when `edge` (live) has a parametric support or lacks a
  /// pair of extremity points; otherwise the first extremity point when `orientation` times the
  /// edge's orientation against the material is 1, the second when it is -1 (any other product,
  /// 2 when either is 2, raises 0x2000d).
  KyrPointOnEdgeCurve* GetPointTowards(KyrSubdEdge* edge, int orientation);
  /// The surface the vertex rests on: in a face, the surface of its point on the surface; on a
  /// vertex or in an edge, the surface of its p-curve. None, or another dimension, raises 0x2000d.
  KyrSurface* GetSupportSurface();
  /// 3 for a vertex not on a vertex; -1 at its edge's start limit, 1 at its end limit.
  int GetEndSide();
  /// The bounding vertex at which the vertex cuts: the counterpart, on the twin of the link's
  /// edge, of the start bounding link when it holds an intersection vertex, else of the end one;
  /// of one link alone; a link whose edge has no twin stands for itself. Without link, the
  /// counterpart of the first corner limit that has one (corners 0 to 3); null when none.
  KyrSubdBoundingVertex* GetCuttingVertex();
  // Marks and ordinals the topology intersection stage asks of the vertex
  /// Marks touched (`mode` 1) the model cells that carry the vertex.
  void SetTouchedOnCells(int mode);
  /// The index of the model vertex in `vertices` (added when absent).
  int GetVertexOrdinal(KyrSubdArrayVqVertexP& vertices);
  /// The support point of location 7 or 8 leaves the geometry factory; 1, 2, 9 nothing.
  void RemoveAssociatedGeometry() override;
  /// MultiConfused on the vertex and its InterLink.
  void PropagateMultiConfused(KyrSubdBoolean state) override;
  /// Short print of the cutting ("F(" sign "," crossing ") [" tag and the location mark).
  int SubdDump() override;
  /// Prints the cutting and the point.
  void PrintCutting();
  /// Computes the point (an error is thrown) and prints it after `text` when given.
  void PrintPoint(const char* text);
  /// DumpPoint of the vertex level: writes the point into `point`, and with a label prints it.
  void DumpPoint(KyrMathPoint& point, const char* label) override;
  /// Inside an edge, the container's model edge is marked to be reported again and added to
  /// `edges` (once); on a vertex the container bounding vertex adds its edges. No array, or a
  /// vertex neither on a vertex nor inside an edge, raises 0x2000d.
  void CollectContainerEdges(KyrSubdArrayVqEdgeP* edges);

  // State queries of the edge steps: the container code, the confusion a vertex starts, and
  // whether anything still holds the vertex.
  /// TRUE for container code 0 (on a vertex), FALSE for 1 or 2; another code raises 0x2000d.
  KyrSubdBoolean IsStateCodeZero() const;
  /// 1 when a start corner (0 or 1) holds a limit: the vertex starts a confusion along its
  /// container; -1 otherwise.
  int TestConfusionLimits() const;
  /// TRUE when the vertex has no corner limit, no bounding link, no InterLink, no report and is
  /// held in no contents; FALSE otherwise.
  KyrSubdBoolean IsDetached();

  // ---- KyrSubdIntersectionVertex_Report.cpp: report-ring lookups ----------------------------

  /// The member of the report ring that lies on `edge`, null when none.
  KyrSubdIntersectionVertex* FindReportOnEdge(KyrSubdEdge* edge);
  /// The edge of the pair that the vertex does not lie on, or null.
  KyrSubdEdge* FindReportEdge(KyrSubdEdge* a, KyrSubdEdge* b);
  /// Where the vertex cuts `edge` (or `alternative`): out edge, point and kind.
  void RetrieveCuttingOnEdge(KyrSubdEdge* edge, KyrSubdEdge* alternative, KyrSubdEdge*& outEdge,
                             KyrPointOnEdgeCurve*& outPoint, int& outKind);
  /// `edge` when the vertex touches it, else null.
  KyrSubdEdge* RetrieveContactOn(KyrSubdEdge* edge);
  /// The point on edge curve of the vertex on `edge`, null when none (with `mustExist` 1, raises).
  KyrPointOnEdgeCurve* RetrievePOECOnEdge(KyrSubdEdge* edge, int mustExist);
  /// Makes the two vertices share one point when their carriers have one model edge.
  static void MergePoints(KyrSubdIntersectionVertex* v0, KyrSubdIntersectionVertex* v1);
  /// Destroys the vertex at the report link and the one at the InterLink's report link.
  void DestroyReports();
  /// Marks `v0` and `v1` as potential missing intersections (13.136).
  static void MarkPotentialMissing(KyrSubdIntersectionVertex* v0, KyrSubdIntersectionVertex* v1,
                                   KyrSubdEdge* e, KyrSubdEdge* f,
                                   KyrSubdArrayIntersectionVertexP* list);

  // ---- Life ----------------------------------------------------------------------------------

  /// Inside a session, leaves the session's list of intersection vertices.
  void DeleteFromArrays() override;
  /// Readies a temporary vertex (one made for a computation and never handed on) for its
  /// deletion: it leaves the session's lists, every link and contents that hold it are undone
  /// without raising, and its cached geometry is freed. Its point is left to its owner.
  void ClearForDestruction();
  /// Detaches the vertex from everything (projection records, point-on-face, lying-on, base,
  /// container, corners, InterLink and bounding links, report ring); its own fields stay.
  void Isolate() override;
  /// The same without raising; clears its own fields too; FALSE when a link was inconsistent.
  KyrSubdBoolean IsolateCleaner() override;
  /// The base clean, then the caches, the lying-on domain and the container link.
  void PreDeleteClean() override;
  /// Nothing.
  void CleanTwin(KyrSubdBoolean side) override;
  /// TRUE when the vertex has no corner limit and no bounding link.
  KyrSubdBoolean IsPointSolution() override;
  /// Nothing.
  void AddConnectorsAndBars(KyrSubdBoolean flag, KyrSubdArrayConnectorP& connectors,
                            KyrSubdArrayBarP& bars) override;
  /// Appends the InterLink (both must have the same IsPointSolution answer).
  void GetLinkedToDuplicateWith(KyrSubdArrayOccurenceP& linked) override;
  /// The vertex dump (see the class documentation of the items).
  void Dump(KyrOrxOutput& out) override;

  // ---- KyrSubdIntersectionVertex_Homogenize.cpp: homogenisation and report operations -------

  /// Makes `a` and `b` (both live, else 0x2000d), found at one point, agree: both become
  /// multi-confused with the four side positions UNKNOWN (4), the state spread to the InterLink
  /// or a bounding link; the carrier of `b` (its twin's carrier, else a bounding link's edge) is
  /// flattened unless, under a compatible operation below the level "Compatible_DegeneratedFace
  /// Contact", the carrier and the twin's container stand for one model cell or the carrier's
  /// empty face lies in a loop of location 2; then MergeCellsAfterHomogenization.
  static void HomogenizeVsVertex(KyrSubdIntersectionVertex* a, KyrSubdIntersectionVertex* b);
  /// Merges the model vertices of the bounding vertices that the projections of `a` and `b`
  /// stand on, when their twins lie on different cells that do not share the carrier's model
  /// edge; under a lay-down whose session gap exceeds 100 resolutions, two points more than 100
  /// resolutions apart keep their own vertices. Nothing without both projections and twins.
  static void MergeCellsAfterHomogenization(KyrSubdIntersectionVertex* a,
                                            KyrSubdIntersectionVertex* b);
  /// The multi-confusion of `a`'s model vertex is spread to its cuttings when the twins of the
  /// two projections do not share the carrier's model edge; nothing is merged.
  static void PropagateMultiConfusedIfApart(KyrSubdIntersectionVertex* a,
                                            KyrSubdIntersectionVertex* b);
  /// Sets the homogenise flags of the twin pairs of the confused edges of `confused` whose end
  /// model vertices match an intersection edge of `inters`, when both lie in one face.
  static void MarkConfusedPairsForHomogenization(KyrSubdIntersectionVertex* v,
                                                 KyrSubdArrayEdgeP* confused,
                                                 KyrSubdArrayEdgeP* inters);
  /// Appends to `edges`, once each, the edges of the start and end bounding links and of the
  /// corner limits 2, 3, 1 and 0 of `v`.
  static void CollectLinkedEdges(KyrSubdIntersectionVertex* v, KyrSubdArrayEdgeP* edges);
  /// CollectLinkedEdges for every intersection vertex of `v`'s model vertex (required); a null
  /// occurrence raises 0x2000d.
  static void CollectLinkedEdgesOfModelVertex(KyrSubdIntersectionVertex* v,
                                              KyrSubdArrayEdgeP* edges);
  /// The cutting homogenisation of `v` against the tables `table` and `limits`, followed from
  /// `w`'s side when `v` is kept; answers the confusion interval that the first homogenisation
  /// found (or null) and sets `status` (1 when the probe of `v`'s report cuts `table`, the
  /// report being taken back, -1 otherwise).
  static KyrSubdHomogenizationInterval* HomogenizeWithReport(
      KyrSubdIntersectionVertex* v, KyrSubdEdgeCurveComputation* computation,
      KyrSubdIntersectionVertex* w, KyrSubdHomogenizationTable* table,
      KyrSubdHomogenizationTable* limits, KyrSubdArrayIntersectionVertexP* reports, int& status);
  /// Appends to `chosen` the vertices of `vertices` that the session's selection callback
  /// chooses, and to `values` the shared word's value at each choice.
  static void SelectByCallback(void* context, KyrSubdArrayIntersectionVertexP* vertices,
                               KyrSubdOccurence* occurrence, KyrSubdEdge* edge,
                               KyrSubdArrayIntersectionVertexP* chosen, KyrRawCollint* values);
  /// Appends to `out`, once each, the other intersection vertices of `v`'s model vertex that lie
  /// in no face and touch `e`. A missing model vertex or output raises 0x2000d.
  static void CollectSiblingsTouching(KyrSubdIntersectionVertex* v, KyrSubdEdge* e,
                                      KyrSubdArrayIntersectionVertexP* out);
  /// The pattern of `v`'s live corners: 3 without corner 3, 2 with 3 but not 2, 1 with 3 and 2
  /// but not 1, 0 with 3, 2 and 1 but not 0, 4 with all four.
  static int GetCornerPattern(KyrSubdIntersectionVertex* v);
  /// Deposits `v` on the neighbouring edges of its container edge curve; answers a caught
  /// platform error instead of raising it.
  static KyrError* DepositOnNeighbourEdges(KyrSubdIntersectionVertex* v);
  /// Test hook: the level threshold of HomogenizeVsVertex is read again at its next use.
  static void ForgetHomogenizeLevels();

  // ---- KyrSubdIntersectionVertex_Coupling*.cpp: coupling, coincidence and reports ----------

  // Coupling edges between two vertices (KyrSubdIntersectionVertex_CouplingEdges.cpp).
  /// Builds the confused edge that records the coupling of `a` and `b` found by `record` on the
  /// edge carrying both, or makes their ends one model vertex. `source` is the coupling's source
  /// (an intersection edge or a vertex). 1 under the sewing kind, -1 otherwise and without record.
  static int IntersectWireWire(KyrSubdIntersectionVertex* a, KyrSubdIntersectionVertex* b,
                               KyrSubdEdgeCurveComputation* record, KyrSubdEdge* f, KyrSubdEdge* g,
                               KyrSubdOccurence* source);
  /// Builds between `a` and `b` on `e` (or on `e` and `f`) the intersection edge that carries
  /// their coupling; mode 1 also reports new vertices onto the other edge.
  static KyrSubdIntersectionEdge* BuildCouplingEdge(KyrSubdIntersectionVertex* a,
                                                    KyrSubdIntersectionVertex* b,
                                                    KyrSubdEdgeCurveComputation* record,
                                                    KyrSubdEdge* e, KyrSubdEdge* f, int mode);
  /// IntersectWireWire's confused edge along `carrier` from `rA` to `rB`, with its model edge,
  /// the source's projection record, the touch-down or pending-list step and the journal item.
  static void ConfuseOnCarrier(KyrSubdIntersectionVertex* a, KyrSubdEdgeCurveComputation* record,
                               KyrSubdEdge* f, KyrSubdOccurence* source, KyrSubdEdge* carrier,
                               KyrSubdVertex* rA, KyrSubdVertex* rB, KyrSubdParameters* parameters,
                               int level, int kind);
  /// IntersectWireWire's final journal item: the faces of `f` and `g` and the edges `eA`, `eB`
  /// give the source's model edge.
  static void JournalWireWire(KyrSubdParameters* parameters, bool sourceIsIE, KyrVqCell* sourceCell,
                              KyrSubdEdge* f, KyrSubdEdge* g, KyrSubdEdge* eA, KyrSubdEdge* eB);

  // Coupling criterion (KyrSubdIntersectionVertex_CouplingCriterion.cpp).
  /// 1 when `a` and `b` (may be null) may be coupled between `e` and `f`, -1 when not; `record`
  /// receives the coupling data when a coupling was computed. The session's coupling criterion.
  static int AreCompatibleForCoupling(KyrSubdIntersectionVertex* a, KyrSubdIntersectionVertex* b,
                                      KyrSubdEdge* e, KyrSubdEdge* f,
                                      KyrSubdEdgeCurveComputation*& record);

  // Coincidence tests (KyrSubdIntersectionVertex_CouplingCoincidence.cpp).
  /// 1 when `a` and `b` (or the occurrences `x` and `y` standing for them) coincide between the
  /// edges `occA` and `occB`, -1 when not.
  static int AreCoupledEdgeEdge(KyrSubdIntersectionVertex* a, KyrSubdEdge* occA, KyrSubdEdge* occB,
                                KyrSubdVertex* b, KyrSubdVertex* x, KyrSubdVertex* y, int mode);
  /// 1 when `a` and `b` were coupled along `e` on `surface` (a merged curve recorded in
  /// `record`, or the vertices merged), -1 otherwise.
  static int CoupleEdgeCurveWithSurface(KyrSubdIntersectionVertex* a, KyrSubdIntersectionVertex* b,
                                        KyrSurface* surface, const KyrSurParam& surParamA,
                                        const KyrSurParam& surParamB, KyrSubdEdge* e,
                                        KyrSubdEdge* f, int mode, int tangent,
                                        KyrSubdEdgeCurveComputation*& record);
  /// The edge that `a` and `b` (both live, with live containers) both lie on, or null; a vertex
  /// in a face shares none.
  static KyrSubdEdge* FindCommonEdge(KyrSubdIntersectionVertex* a, KyrSubdIntersectionVertex* b);
  /// The vertex of the two that stands for both, or null.
  static KyrSubdIntersectionVertex* ChooseRepresentative(KyrSubdIntersectionVertex* a,
                                                         KyrSubdIntersectionVertex* b);
  /// TRUE when another intersection vertex of `v`'s model vertex lies on a container of the
  /// model cell of `occurrence`.
  static KyrSubdBoolean HasSiblingOnCell(KyrSubdIntersectionVertex* v,
                                         KyrSubdOccurence* occurrence);
  /// The same, and none of those siblings lies on `occurrence` itself.
  static KyrSubdBoolean HasSiblingOnCellOnly(KyrSubdIntersectionVertex* v,
                                             KyrSubdOccurence* occurrence);

  // Connection with a candidate of the class (KyrSubdIntersectionVertex_CouplingCandidate.cpp).
  /// Whether the vertex needs its connection with a candidate of its class computed.
  static KyrSubdBoolean NeedsConnectionWithCandidateClass(KyrSubdIntersectionVertex* v);
  /// Merges the model vertices of `v` and of the candidate `w` when they connect.
  static void ComputeConnectionWithCandidateClass(KyrSubdIntersectionVertex* v,
                                                  KyrSubdIntersectionVertex* w, void* context);

  // Cutting homogenisation at a vertex (KyrSubdIntersectionVertex_CouplingHomogenize.cpp).
  /// Makes the cuttings of `e` and `e2` agree at the vertex through the tables `t1` and `t2`;
  /// the outputs carry the answers of the insertion into `t2`.
  static void HomogenizeCuttings(KyrSubdIntersectionVertex* v, KyrSubdEdgeCurveComputation* record,
                                 KyrSubdEdge* e, KyrSubdEdge* e2, KyrSubdHomogenizationTable* t1,
                                 KyrSubdHomogenizationTable* t2,
                                 KyrSubdArrayIntersectionVertexP* vertices,
                                 KyrSubdIntersectionVertex*& found,
                                 KyrSubdHomogenizationInterval*& confusion, KyrSubdBoolean& status,
                                 int mode);
  /// After the split of the edge `split` (an intersection edge or a confused edge) at `v` into
  /// `pieces`, connects `v` with the vertex held where the first piece reaches `v`'s model vertex
  /// (ComputeConnectionWithCandidateClass, null context). A confused piece stands for the
  /// intersection edge of its ring. `split` may already be isolated by the cut: it only gives
  /// its kind. Every piece must be of the kind of `split`, have that intersection edge, and
  /// reach the model vertex through its start or end; otherwise 0x2000d.
  /// Nothing is connected when the end reached holds no intersection vertex or holds `v`.
  static void ConnectWithSplitPieces(KyrSubdIntersectionVertex* v, KyrSubdEdge* split,
                                     KyrSubdArrayOccurenceP* pieces);
  /// Appends the intersection edges cut at the vertex on `side` (1 or -1) to `edges`.
  static void RetrieveInterCuttings(KyrSubdIntersectionVertex* v, int side,
                                    KyrSubdArrayIntersectionEdgeP* edges);
  /// Flag setters of the homogenisation around the vertex.
  static void MarkHomogenizationOnFaces(KyrSubdIntersectionVertex* v);
  static void MarkIncidentFlattenedPairs(KyrSubdIntersectionVertex* v);
  static void MarkCommonPairsWith(KyrSubdIntersectionVertex* v, KyrSubdIntersectionVertex* other);
  static void MarkTangentPairsWith(KyrSubdIntersectionVertex* v, KyrSubdIntersectionVertex* other,
                                   int mode);
  /// Test hook: the walls-between-volumes threshold of RetrieveInterCuttings and
  /// MarkHomogenizationOnFaces is read again at its next use.
  static void ForgetInterCuttingsLevels();

  // Reports between vertices (KyrSubdIntersectionVertex_CouplingReports.cpp).
  /// Reports `v0` and `v1`, found at one place, onto the edges `a` and `b` of a pair: one model
  /// vertex, one report ring. Answers the coupling edge built for the pair, else null.
  static KyrSubdIntersectionEdge* ComputeReport(KyrSubdIntersectionVertex* v0,
                                                KyrSubdIntersectionVertex* v1, KyrSubdEdge* a,
                                                KyrSubdEdge* b, KyrSubdEdgeCurveComputation* record,
                                                int option, int flag,
                                                KyrSubdArrayIntersectionVertexP* vertices);
  /// 1 when `v0` and `v1` can be reported onto each other's edges with one side, -1 otherwise.
  static int TestReport(KyrSubdIntersectionVertex* v0, KyrSubdIntersectionVertex* v1,
                        KyrSubdEdge* a, KyrSubdEdge* b, void*& out);
  /// 1; `side` receives 1 or -1.
  static int CompareReportSides(KyrSubdIntersectionVertex* v0, KyrSubdEdge* edge,
                                KyrSubdIntersectionVertex* v1, KyrSubdIntersectionVertex* r0,
                                KyrSubdIntersectionVertex* r1, int& side);
  /// Drops the report of `v` held at the confusion limit `limit` (and the link of `w`).
  static void CleanReportBetween(KyrSubdIntersectionVertex* v, KyrSubdConfusionLimitVertex* limit,
                                 KyrSubdBoundingVertex* w);
  /// 1 when `v0` and `v1` cut one place of their faces, -1 otherwise.
  static int CompareCuttingFaces(KyrSubdIntersectionVertex* v0, KyrSubdEdge* e, KyrSubdEdge* f,
                                 KyrSubdIntersectionVertex* v1, KyrSubdBoundingFace*& face0,
                                 KyrSubdBoundingFace*& face1);

  // The report procedure of the shell healers (KyrSubdIntersectionVertex_HealingReport.cpp).
  /// Reports `vertex` onto `other` during the report step of a healed shell: the two live,
  /// distinct vertices join one report ring (else the engine's internal error).
  static void HealingReport(KyrSubdIntersectionVertex* vertex, KyrSubdIntersectionVertex* other,
                            KyrSubdOccurence* common, void* record);

  // ---- KyrSubdIntersectionVertex_Create.cpp: creation, location, reports ----------------------

  /// A new vertex on the point of `edgeCurve` that `factory` makes at `param` of `support` (its
  /// p-curve when `support` is one), made with location 9 and then located on the edge between
  /// `start` and `end` (mode 1, orientation 1; see SetCuttingKindOnEdge). Every argument must be
  /// given (0x2000d).
  static KyrSubdIntersectionVertex* CreateOnEdgeCurve(KyrGeoFactory* factory, KyrCurve* support,
                                                      const KyrCrvParam& param,
                                                      KyrEdgeCurve* edgeCurve, KyrPoint* start,
                                                      KyrPoint* end);
  /// Locates the vertex on the edge whose extremity points are `start` and `end` (both on one
  /// edge curve, which the support must lie on or be a member of): location 1 or 2 when the
  /// support is an extremity point; otherwise 7 unless `mode` is 1, in which case a support
  /// confused with an extremity (AdoptConfusedPoint with `orientation` as the snap flag) gives 1
  /// or 2, and a parameter outside the extremities' gives 8 (the dimension is left alone).
  void SetCuttingKindOnEdge(int mode, int orientation, KyrPoint* start, KyrPoint* end);
  /// 1 when the support is confused with `point` on the vertex's p-curve within the factory's
  /// resolution (outside a session under a temporary configuration of level 11), else -1. With
  /// `snap` 1 a confused support is replaced by `point`, and the old point leaves the factory.
  int AdoptConfusedPoint(int snap, KyrPoint* point);
  /// A model vertex in the session's container body on a point set of the support point, with
  /// this vertex as its occurrence. A vertex that has one raises 0x2000d, one with an InterLink
  /// 0x2000c.
  void CreateVqVertex();
  /// The same on a point set of `first` and `second`, shared with the InterLink (which must be
  /// set, else 0x2000c).
  void CreateVqVertexOnTwoPoints(KyrPoint* first, KyrPoint* second);
  /// Reports the vertex from whichever of `first` and `second` it lies on onto the other: at an
  /// extremity whose model vertex already holds an intersection vertex, that vertex (rings
  /// joined); otherwise a new vertex on the other edge, in the vertex's ring and model vertex.
  /// Null when `second` is null; a location that fits no link raises 0x2000d.
  KyrSubdIntersectionVertex* ReportOnEdge(KyrSubdEdge* first, KyrSubdEdge* second);
  /// A new vertex at the vertex's point on `edge`, in its model vertex, linked into `edge`.
  KyrSubdIntersectionVertex* DuplicateOnEdge(KyrSubdEdge* edge);
  /// (KyrSubdIntersectionVertex_OnEdgeVsFace.cpp) The four side positions of this vertex, which
  /// lies on `edge` where the edge crosses `face`: the vertex's sign code tells whether the edge,
  /// read along its edge curve, goes to the side of the face's normal (2) or comes from it (1);
  /// with the edge's orientation on that curve, its orientation against the material, the
  /// face's orientation against its surface and against the material, the stretch of the edge
  /// before the vertex is IN and the one after OUT (all four positions POSITIVE, 0) or the reverse
  /// (NEGATIVE, 1). An unknown sign or crossing code, or an orientation that is not 1 or -1, gives
  /// UNKNOWN (4) everywhere. A dead face or edge, or a face without class, raises 0x2000d.
  void PositionOnEdgeVsFace(KyrSubdBoundingFace* face, KyrSubdEdge* edge);
  /// Makes the vertex and `other` one point: twins when neither has an InterLink, else one model
  /// vertex; both are redressed (TopoStatus 1, origin TRUE, unknown sides, no unset corner).
  void PairWith(KyrSubdIntersectionVertex* other);
  /// The gap of the model cell of the container (vertex or edge).
  double ComputeGap();
  /// TRUE when the vertex and `other` (live, else 0x2000d) lie within t of each other, t being
  /// 1.05 times the largest of twice the resolution, the gaps of both model vertices and the
  /// gaps of both containers' model cells; FALSE otherwise. Writes t and the squared distance.
  /// An error of either point query is thrown as it comes (KyrSubdIntersectionVertex_Near.cpp).
  KyrSubdBoolean IsNearVertex(KyrSubdIntersectionVertex* other, double& tolerance,
                              double& squareDistance);
  /// Destroys the vertex its report link names and the one its twin's report link names, each
  /// handed to the garbage; the vertex and its twin stay (KyrSubdIntersectionVertex_Near.cpp).
  void DestroyAttachedData();
  /// TRUE when the vertex and `other` stand at one place: with `mode` 1 their topology decides
  /// first; then their parameters on their common carrier (closer than the length epsilon times
  /// 1e-8), their distance (beyond the resolution: FALSE) and the confusion test on the carrier.
  /// A mode other than 1 or -1 raises 0x2000d.
  int AreConfused(KyrSubdVertex* other, int mode);
  /// With exactly one of `a` and `b` (both live, else 0x2000d) having a twin, whether that twin
  /// and the other vertex are confused: AreConfused in mode 1 when they lie on a common carrier,
  /// FALSE when they share none. FALSE when neither or both have a twin.
  static KyrSubdBoolean IsConfusedThroughTwin(KyrSubdIntersectionVertex* a,
                                              KyrSubdIntersectionVertex* b);
  /// The edge that carries both the vertex and `other`, null when none.
  KyrSubdEdge* FindCommonCarrier(KyrSubdVertex* other);
  /// The confusion test of the vertex and `other` (live, else 0x2000d) on their common support:
  /// 1 when both lie on one model edge within the factory's resolution (enlarged by `extra` when
  /// it is not negative, from the report level on), 0 when they lie apart on it, -1 (undecided)
  /// when they have no common support.
  int ComputeReportDistance(KyrSubdIntersectionVertex* other, double extra);
  /// The largest distance from the vertex's point to eleven samples of `edge` (null: the confused
  /// edge of the first projection record), -1 without sample; recorded on a confused edge.
  void ComputeDistanceToEdge(KyrSubdEdge* edge, double& distance);
  /// Reports the vertex onto the adjacent edge of its carrier in `shell`; `status` -1 when the
  /// adjacent face is in `faces`.
  void ReportMissing(KyrVqShell* shell, KyrListPtrKyrFace* faces, int& status, int mode);
  /// A point solution joins `vertices` (unless its InterLink is there) and answers 0; otherwise
  /// each live corner limit is tested against `occurrence`.
  virtual int CollectConfusionLimits(KyrSubdOccurence* occurrence, KyrSubdArrayOccurenceP* limits,
                                     KyrSubdArrayIntersectionVertexP* vertices);

  // ---- KyrSubdIntersectionVertex_Merge.cpp: merging -------------------------------------------

  /// Moves the corner limits of `other` onto this vertex when all of them lie on this vertex's
  /// carriers and find free corners (2, with its bounding links and MultiConfused); 1 when the
  /// two share a confused edge or a limit must stay (nothing changes).
  int EliminateRedundancy(KyrSoftwareConfiguration* configuration,
                          KyrSubdIntersectionVertex* other);
  /// Absorbs and isolates each vertex of `vertices` that is confused with this one.
  void EliminateRedundancyInList(KyrSubdArrayIntersectionVertexP& vertices);
  /// Merges into this vertex each other vertex of `vertices` (given, live entries) that has a
  /// corner limit or a bounding link and is confused with it: the model vertices merged, the
  /// redundancy eliminated, the other isolated and taken out of the array.
  void MergeConfusedFromArray(KyrSubdArrayIntersectionVertexP* vertices);
  /// Merges `other` into this vertex (or the reverse when only `other` is reported); a discarded
  /// `other` becomes null.
  int MergeInto(KyrSubdIntersectionVertex*& other, KyrSubdHomogenizationTable* table);
  /// Merges `other` found at this vertex's place; `partner` (at `cell`'s place) may be discarded.
  int MergePairOnCell(KyrSubdIntersectionVertex* other, KyrSubdIntersectionVertex* cell,
                      KyrSubdIntersectionVertex*& partner);
  /// Merges two twin pairs standing at one point.
  void MergeTwinPairs(KyrSoftwareConfiguration* configuration, KyrSubdIntersectionVertex* other);
  /// TransferCorners, then `other` is isolated, collected and set to null.
  void AbsorbAndDiscard(KyrSoftwareConfiguration* configuration, KyrSubdIntersectionVertex*& other);
  /// Moves the corners of `other` (order 0, 1, 3, 2) into this vertex's free corners.
  void TransferCorners(KyrSoftwareConfiguration* configuration, KyrSubdIntersectionVertex* other);
  /// The same onto a vertex of a missing intersection; the confused edges take the InterLink's
  /// point.
  void TransferCornersOnMissing(KyrSoftwareConfiguration* configuration,
                                KyrSubdIntersectionVertex* other);
  /// Each unknown (4) side position takes `other`'s; two known different codes become 4 when
  /// `tolerant` is 1, else raise 0x2000d.
  void MergePositions(KyrSubdIntersectionVertex* other, int tolerant);
  /// The positions of the pair selected by the sides `first` and `second` from its codes.
  void ComputePositionsFromCrossing(int first, int second);
  /// Copies known side positions into those the pair's edge ends leave open.
  void SpreadPositionsAcrossInterLink();
  /// Joins the report rings and model vertices (both must exist, else 0x2000c) of `other`.
  void MergeReports(KyrSubdIntersectionVertex* other);

  // ---- KyrSubdIntersectionVertex_Absorb.cpp: absorption of redundant cuttings -------------------

  /// This free vertex absorbs `absorbed` (live, another vertex), which a link keeps from being
  /// free, before `absorbed` is destroyed: its corner limits, its bounding links and its place
  /// in a report ring (when this vertex is in none) pass to this vertex.
  void AbsorbFree(KyrSubdIntersectionVertex* absorbed);
  /// Absorbs the redundant cuttings held in the vertex's own list (the projection mode): the
  /// projection records that name no live confused edge, or the confused edge of an earlier
  /// record, are deleted (no confused edge is touched); an emptied list goes. A record naming
  /// a live occurrence that is no confused edge raises 0x2000d before anything changes.
  void AbsorbRedundantCuttings();
  /// This vertex takes the live corner limits of `absorbed` (live, another vertex) into its own
  /// corners; a corner live on both raises 0x2000d. Nothing under operation code 8.
  void MergeEdgeLinks(KyrSubdIntersectionVertex* absorbed);
  /// Reconciles the limits of `vertex` and `other` (both live, two vertices, else 0x2000d) at
  /// the corners of one side (1: the start corners 0 and 1, -1: the end corners 2 and 3; any
  /// other side raises 0x20006): `vertex` takes the live limits that `other` holds there into
  /// its own corners, a corner live on both raising 0x2000d. Nothing under operation code 8.
  static void MergeEdgeLinksOnSide(KyrSubdIntersectionVertex* vertex,
                                   KyrSubdIntersectionVertex* other, int side);
  /// On a carrier in a wire, this vertex takes the links of `absorbed` (live, another vertex)
  /// that it has room for (`mode` 1, the only mode): the bounding links into its free places
  /// and the InterLink when it has none.
  void MergeCarrierLinks(KyrSubdIntersectionVertex* absorbed, int mode);
  /// Couples the vertex with `other` (live), its counterpart on another use of one model edge:
  /// their report rings are joined (nothing when they share one already), their model vertices
  /// merged when they differ (a missing one raises 0x2000c) and they share one point.
  void CoupleWith(KyrSubdIntersectionVertex* other);
  /// Discards the point solutions of the ring that share a container with a bound member.
  void CleanPointSolutionsInRing();

  // ---- KyrSubdIntersectionVertex_Positions.cpp: side positions, propagation, marks ----------

  /// Both vertices of the pair recompute their positions from their sign and crossing.
  void ComputePositionsFromCrossingPair();
  /// Signs 3 and 4 recompute the positions with the crossing's secondary sign negated; 1, 2 and 5
  /// change nothing; another sign raises 0x2000d.
  void ComputePositionsWithReversedSecondSign();
  /// The positions seen from the other side (`orientation` 1 or -1, else 0x20006 for signs 3, 4).
  void ReversePositions(int orientation);
  /// Each position whose flag is 1 becomes UNKNOWN (4).
  void SetUnknownPositions(int f1, int f2, int f3, int f4);
  /// The positions that the pair's edge ends leave open become UNKNOWN.
  void SetUnknownPositionsAtEnds();
  /// Propagates a confusion from the pair along sides `a` and `b` (status 2, 1, -1 or 0): null
  /// with 1 when an end of propagation is missing or the edges part, null with -1 when a vertex
  /// already bounding the zone is found (it takes the pair's corners and goes to `vertices`),
  /// this vertex with 0 when both ends' edges are parametric, else the far vertex of the zone
  /// that the edge's growth made (with its confused edges) with 0.
  KyrSubdIntersectionVertex* PropagateConfusion(int a, int b,
                                                KyrSubdArrayIntersectionVertexP* vertices,
                                                int& status);
  /// Resolves corner (a, b) and collects the vertex on answer 2; answers the resolution's flag.
  int ResolveCornerLimitAndCollect(int a, int b, KyrSubdArrayIntersectionVertexP* vertices);
  /// Inserts the vertex as a limit of `table`; `out` receives a limit it replaced.
  void InsertInHomogenizationTable(KyrSubdHomogenizationTable* table,
                                   KyrSubdIntersectionVertex*& out);
  /// Marks (flag 1) or unmarks (-1) as touched the model cells around the vertex.
  void SetCellsTouched(int flag);
  /// 1 in a face or on a carrier that belongs to a loop, else 0.
  int IsOnLoopOrFace();
  /// TRUE when exactly one occurrence of the carrier's model edge answers a border.
  KyrSubdBoolean HasSingleBorderOccurrence();
  /// TRUE when an intersection vertex of the projected model vertex has a single border.
  KyrSubdBoolean IsOnIncompleteSolution(KyrSoftwareConfiguration* configuration);
  /// In union, intersection and clash: TRUE without InterLink or when the InterLink lies on a
  /// wire; FALSE for other operations.
  KyrSubdBoolean IsWireContactInBoolean();

  // ---- KyrSubdIntersectionVertex_Link.cpp: linking, moving, unlinking -------------------------

  /// A new vertex of `vertex`'s model vertex on `bounding` (location 1 at an edge start, 2 at an
  /// end; another side raises 0x20006), in the model vertex and the bounding vertex.
  static KyrSubdIntersectionVertex* LinkOnEdge(KyrSubdVertex* vertex,
                                               KyrSubdBoundingVertex* bounding);
  /// Clears both bounding links and the bounding vertices' links back.
  void UnlinkBoundingVertices();
  /// The same for the links whose bounding vertex's edge has `cell` as class.
  void UnlinkBoundingVerticesOfClass(KyrVqCell* cell);
  /// Releases the InterLink (handing it a point-solution record) and both bounding links.
  void UnlinkAll();
  /// Moves the bounding link `bounding` to `other`'s first free link (dropped when none).
  void TransferBoundingLink(KyrSubdIntersectionVertex* other, KyrSubdBoundingVertex* bounding);
  /// Moves the limit of `confused` that this vertex holds to `other`, or reports the vertex onto
  /// `bounding` when the two do not stand on one vertex.
  void TransferConfusionLimit(KyrSubdIntersectionVertex* other, KyrSubdConfusedEdge* confused,
                              KyrPointOnEdgeCurve* point, KyrSubdBoundingEdge* bounding, int flag);
  /// Moves the vertex onto `target` (location from its side); with `updatePoint` TRUE it takes
  /// the target's point and p-curve, and with `updateLimits` TRUE its limits at the old point
  /// follow.
  void MoveOn(KyrSubdBoundingVertex* target, KyrSubdBoolean updatePoint,
              KyrSubdBoolean updateLimits);
  /// Moves the vertices that `record` made for `a` and `b` onto their common model vertex.
  static KyrSubdBoolean MoveOntoCommonVertex(KyrSubdIntersectionVertex* a,
                                             KyrSubdIntersectionVertex* b,
                                             KyrSubdEdgeCurveComputation* record);
  /// TRUE without bounding link, report, InterLink, projection data or corner limit.
  KyrSubdBoolean IsUnlinked();
  /// Isolates and collects the vertex unless it has a report or a corner limit.
  KyrSubdBoolean DestroyIfFree();
  /// FALSE when a bounding link leads to a contained intersection edge (or not in an edge curve).
  KyrSubdBoolean HasFreeIntersectionEdgeLinks();
  /// TRUE when exactly one corner holds a live limit and its confused edge lies on `occurrence`.
  KyrSubdBoolean HasSingleConfusionLimitOn(KyrSubdOccurence* occurrence);
  /// Whether the end limits on the container bound closed model edges.
  KyrSubdBoolean AreCornerLimitsOnClosedEdges();

  // ---- KyrSubdIntersectionVertex_Confusion.cpp: confusion tests ------------------------------

  /// Geometric confusion within the resolution (plus `gap` from the gap-in-shell level on).
  KyrSubdBoolean IsGeometricallyConfused(KyrSubdVertex* other, double gap);
  /// Whether the distance of the two points is below 1.05 times the largest gap (at least twice
  /// the resolution); the tolerance and squared distance are written out.
  KyrSubdBoolean IsWithinVertexGap(KyrSubdVertex* other, double& tolerance, double& squareDistance);
  /// Confusion of the two cuttings on the curve of `first` or of `second` within `tolerance`.
  KyrSubdBoolean IsConfusedOnEdges(KyrSubdVertex* other, KyrSubdEdge* first, KyrSubdEdge* second,
                                   double tolerance);
  /// TRUE, FALSE or 0 (undecided: measure) from the vertices' topology.
  int AreTopologicallyConfused(KyrSubdIntersectionVertex* other);
  /// Whether this vertex (on a vertex) stands at the extremity that `other` is located at.
  KyrSubdBoolean IsOnCuttingExtremityOf(KyrSubdIntersectionVertex* other);
  /// Which of two limits the vertex is confused with (`found`; none when it is one of them).
  KyrSubdBoolean FindConfusedLimit(KyrSubdConfusionLimitVertex* a, KyrSubdConfusionLimitVertex* b,
                                   KyrSubdVertex*& found);
  /// Adds (once each) the confused edges of the corner limits; a null array raises.
  void CollectConfusedEdges(KyrSubdArrayEdgeP* edges);
  /// TRUE when `a` and `b` (live) have a confused edge in common through their corners.
  static KyrSubdBoolean ShareConfusedEdge(KyrSubdIntersectionVertex* a,
                                          KyrSubdIntersectionVertex* b);
  /// ShareConfusedEdge through the one InterLink the two have.
  KyrSubdBoolean ShareConfusedEdgeWithInterLink(KyrSubdIntersectionVertex* other);
  /// TRUE when an incident cutting edge of `other`'s model vertex is one of this one's.
  KyrSubdBoolean CompareIncidentCuttings(KyrSubdOccurence* other);
  /// TRUE on a vertex container, FALSE in an edge or face, else 0x2000d.
  static KyrSubdBoolean IsOnVertexContainer(KyrSubdIntersectionVertex* vertex);
  /// Whether the orientations of the two vertices' bounding links agree.
  KyrSubdBoolean CompareBoundingOrientations(KyrSubdVertex* other);
  /// The edge the support lies along (the carrier, or the container's edge).
  KyrSubdEdge* GetSupportEdge();

  // ---- KyrSubdIntersectionVertex_Corners.cpp: corner confusion limits ------------------------

  /// Clears the still unset corner pairs that the locations of the pair leave outside the edges.
  void DetachFromContainerEnds();
  /// Resolves the corner of orientations (a, b): 1 or 2, with `flag`.
  int ResolveCornerLimit(int a, int b, int& flag);
  /// On a vertex, takes the container's point when it differs (the old point leaves the factory).
  void ShareContainerPoint();
  /// The vertex onto which the single corner limit's confused edge projects, or null.
  KyrSubdIntersectionVertex* GetProjectedVertex();
  /// Moves the vertex that is not on a vertex onto the matching limit of `confused`.
  void MoveOntoConfusedEdge(KyrSubdVertex* other, KyrSubdConfusedEdge* confused, int mode);
  /// The limit of `side` (1: corners 0 and 1; -1: corners 3 and 2); `second` gets the other.
  KyrSubdConfusionLimitVertex* GetConfusionLimitOnSide(
      int side, KyrSubdConfusionLimitVertex** second = nullptr);

  /// The side positions take orientations (a, b) on the vertex and its InterLink: unset ones
  /// become unknown, then the positions are reversed as the product and the signs ask; an
  /// orientation 2 raises 0x2000d.
  void ApplyCornerOrientations(int a, int b);
  /// The limit of old corner i moves to corner KyrSubdLimitSideCombine(i, a, b).
  void ReorderConfusionLimits(int a, int b);
  /// Recomputes the pair's positions by its containers, applies (a, b), reorders the corners of
  /// both and marks both redressed.
  void AlignWithContainer(int a, int b);
  /// The first set limit in corner order; `second` and `third` the next ones (a fourth
  /// overwrites the third).
  KyrSubdConfusionLimitVertex* GetConfusionLimitPair(KyrSubdConfusionLimitVertex*& second,
                                                     KyrSubdConfusionLimitVertex*& third);
  /// Limits whose confused edge lies on the container: side 1 into `first`, 0 into `second`.
  void GetStartLimitsOnContainer(KyrSubdConfusionLimitVertex*& first,
                                 KyrSubdConfusionLimitVertex*& second);
  /// The same with sides 2 and 3.
  void GetEndLimitsOnContainer(KyrSubdConfusionLimitVertex*& first,
                               KyrSubdConfusionLimitVertex*& second);
  /// The projection point that every set limit gives (they must agree), null without limits.
  KyrVqVertex* GetConfusionPoint();
  /// The vertex the confused edge of the side limit projects onto, null when anything is missing.
  KyrSubdIntersectionVertex* GetProjectionResult();
  /// Moves the limits at `corner` of this pair onto `target`'s pair, their confused edges taking
  /// `point` and `partnerPoint`.
  void TransferCornerLimits(KyrSubdIntersectionVertex* target, int corner,
                            KyrPointOnEdgeCurve* point, KyrPointOnEdgeCurve* partnerPoint);
  /// The vertex corresponding to the first limit whose confused edge projects onto an edge.
  KyrSubdIntersectionVertex* GetCornerProjectedVertex();
  /// Whether the vertex's point at `corner` matches `point` on `curve` (counted in `counter`).
  int MatchPointOnCurve(KyrPointOnEdgeCurve* point, KyrCurve* curve, int corner, int& counter,
                        KyrSubdIntersectionVertex*& record);
  /// Positions recomputed against the bounding edges `first` and `second`.
  void AlignWithBoundingEdge(KyrSubdEdge* first, KyrSubdEdge* second);
  /// The projection direction of the first set limit's confused edge.
  KyrMathDirection* GetProjectionDirection();

  // ---- KyrSubdIntersectionVertex_Redress.cpp: face walk and redressing ----------------------

  /// Redresses the vertex and its InterLink (both not yet redressed, else nothing; unequal
  /// statuses raise) from the orientations of their carriers against the material.
  void Redress();

  // ---- KyrSubdIntersectionVertex_Positioning.cpp: positioning and separation answers -------

  /// A point solution (support on the face's surface, no container) against `face`: IN makes it
  /// a content of the face; OUT of a multi-confused vertex drops the model vertex's other point
  /// solutions; BOUNDARY splits it onto the boundary edges. Answers the position.
  KyrSubdPosition PositionOnFaceSurface(KyrSubdFaceSurface* face);
  /// The boundary case of PositionOnFaceSurface (KyrSubdIntersectionVertex_BoundarySplit.cpp):
  /// the vertex moves onto the first of `edges` at the first of `params`, a new vertex of its
  /// model vertex goes onto each further edge (dropped when it lands on the end vertex the
  /// vertex already sits on), and each of `vertices` other than the container takes the vertex.
  /// No edge and no vertex raises 0x2000d.
  void SplitOntoBoundaryEdges(KyrSubdFaceSurface* face, KyrSubdArrayBoundingEdgeP& edges,
                              KyrSubdArrayCrvParam& params, KyrSubdArrayVertexP& vertices);

  // ---- KyrSubdIntersectionVertex_Reduce.cpp: reduction of a degenerate confusion ----------

  /// Adds to `siblings`, once each, the other intersection vertices of `v`'s model vertex that
  /// stand on `edge` (inside it or at one of its ends). Dead `v` or `edge`, or no array, raise
  /// 0x2000d.
  static void CollectSiblingsOnEdge(KyrSubdIntersectionVertex* v, KyrSubdEdge* edge,
                                    KyrSubdArrayIntersectionVertexP* siblings);
  /// Settles `v` on the model cell `cell` through its container: a vertex inside an edge whose
  /// extremity of `cell` stands at its point (within the factory resolution) is moved onto that
  /// extremity; a vertex whose container has that class already, or without such an extremity
  /// at its place, stays. Dead `v` or container, or a null cell, raise 0x2000d.
  static void SettleOnClass(KyrSubdIntersectionVertex* v, KyrVqCell* cell);
  /// What `v` holds around `limit`, the limit vertex of `confused` bound to it: the vertex of
  /// `confused`'s partner that stands at the limit (null without partner), the first bounding
  /// link that is not towards it, the first other confused edge bounded at `v`, and `kind` 1 when
  /// `v` holds no bounding link and no corner limit besides those two, -1 otherwise. Dead
  /// objects, or a limit bound to another vertex, raise 0x2000d.
  static void AnalyseAroundLimit(KyrSubdIntersectionVertex* v, KyrSubdConfusedEdge* confused,
                                 KyrSubdConfusionLimitVertex* limit,
                                 KyrSubdBoundingVertex*& partnerVertex, KyrSubdVertex*& otherLink,
                                 KyrSubdConfusedEdge*& otherConfusion, int& kind);
  /// The vertex to keep of two: the only one lying in a vertex; when both do, `first` when its
  /// container and `second`'s have one class, else null; when neither does, the one bounding
  /// more confused edges, `first` on a tie. Both must be live (else 0x2000d).
  static KyrSubdIntersectionVertex* ChooseVertexToKeep(KyrSubdIntersectionVertex* first,
                                                       KyrSubdIntersectionVertex* second);

  // ---- KyrSubdIntersectionVertex_Destroy.cpp: destruction and link takeover ---------------

  /// Destroys the projection data's confused edges and records; the list stays.
  void DestroyProjectionData();
  /// Takes `other`'s bounding links into the free link places (nothing when both are set).
  void TakeOverLinks(KyrSubdIntersectionVertex* other);
  /// Writes one line describing the cutting (model vertex tag, address, iso-dimension, point
  /// solution, report, tri-states, carrier and point) after `prefix` to the trace output.
  void DumpCutting(const char* prefix);
  /// A copy of a lying-on vertex as an occurrence of the model vertex `reference`: same point
  /// (added to the reference's macro point), same carrier and cutting data, not lying on.
  KyrSubdIntersectionVertex* DuplicateOnReference(KyrVqVertex* reference);

  // ---- KyrSubdIntersectionVertex_Neighbours.cpp: neighbourhood queries --------------------

  /// The bounding vertex at the extremity shared by the carriers of `v` and `w`, or null.
  static KyrSubdBoundingVertex* FindCommonExtremity(KyrSubdIntersectionVertex* v,
                                                    KyrSubdIntersectionVertex* w);
  /// A confusion limit bounding the vertex on `side`, or null.
  KyrSubdConfusionLimitVertex* SelectCuttings(int side, KyrSubdArrayIntersectionVertexP* excluded,
                                              KyrSubdConfusionLimitVertex** second);
  /// Another intersection vertex of the model vertex that shares a carrier with `other`.
  void FindCommonCarrierVertex(KyrSubdIntersectionVertex* other, KyrSubdIntersectionVertex*& out);
  /// 1 when the pair is farther apart than `distance` from its neighbours, else -1.
  int IsFarFromNeighbours(double distance, KyrSubdOccurence* first, KyrSubdOccurence* second);
  /// 1 when a touch-down onto `edge` within `tolerance` is accepted, 2 when refused.
  int ValidateTouchDownOnEdge(KyrSubdEdge* edge, double tolerance);
  /// 1 when an edge of the adjacent face was split at the vertex.
  int SplitContainerEdges(KyrVqShell* shell);
  /// Point solutions of the model vertex's other vertices in `face`; a vertex without
  /// point-on-face record first takes one from `donor` (CreatePointOnFace).
  void CreatePointSolutions(KyrSubdOccurence* face, KyrSubdVertex* donor);
  /// 1 or 2 for the point solutions of the pair in the two faces.
  int ValidatePointSolutions(KyrSubdOccurence* first, KyrSubdOccurence* second);
  /// -1 when `bounding` is one of two taken links or the corner limits disagree with `edge`.
  int CheckBoundingLinks(KyrSubdBoundingVertex* bounding, KyrSubdEdge* edge);

  // ---- KyrSubdIntersectionVertex_Queries.cpp: projection and confusion queries ------------

  /// The intersection edge of a bounding link, else of the corner limits' projections.
  KyrSubdIntersectionEdge* FindLinkedIntersectionEdge();
  /// What replaces this vertex when the limit `limit` of `confused` goes: `bounding` is the
  /// vertex of the projection result of `confused` that stands for `limit` (null without
  /// result); without another live corner, a bounding link that is no longer needed is dropped
  /// in both directions (status 1) or, when it runs on another model edge, answered in `vertex`
  /// (status -1); with another live corner its edge is answered in `edge` (status -1).
  void FindReplacementOnConfusedEdge(KyrSubdConfusedEdge* confused, KyrSubdBoundingVertex* limit,
                                     KyrSubdBoundingVertex*& bounding, KyrSubdVertex*& vertex,
                                     KyrSubdEdge*& edge, int& status);
  /// The projection of the vertex onto `curve` within `limits` along `direction`.
  void ComputeProjectedPoint(KyrSubdEdge* edge, KyrCurve* curve, KyrCrvLimits* limits,
                             KyrPointOnEdgeCurve*& point, KyrMathDirection* direction);
  /// The vertices from which the vertex was projected.
  void CollectProjectionSourceVertices(KyrSubdArrayVertexP* vertices);
  /// Whether the vertex splits intersection edges on its face.
  KyrSubdBoolean IsSplittingIntersectionEdgesOnFace(KyrSoftwareConfiguration* configuration);
  /// The faces of `shell` at the vertex.
  void ExtractFacesInShell(KyrVqShell* shell, KyrSubdArrayFaceP* faces);
  /// Checks the vertices shared with the container's model edge `edge`.
  void CheckSharedVerticesWithContainer(KyrVqEdge* edge);
  /// Whether the projection data are degenerated.
  KyrSubdBoolean AreProjectionDataDegenerated();

  // ---- Engine slots: destruction (_Destroy.cpp), positioning and separation answers
  // (_Positioning.cpp), the face walk (_Redress.cpp); the others are provided by later stages
  // (_Owed.cpp) ----------------------------------------------------------------------------------

  /// Destroys the InterLink with the vertex, releases the bounding vertices (those on no edge
  /// are destroyed), destroys the projection data, then isolates the vertex.
  void Destroy(KyrSubdArrayOccurenceP* occurrences) override;
  KyrSubdOccurence* Clone(KyrCloneManager& manager, KyrOrxHashTableWithAssoc& map) override;
  void CopyData(KyrSubdOccurence* source, KyrCloneManager& manager,
                KyrOrxHashTableWithAssoc& map) override;
  KyrSubdOccurence* CreateSubd(KyrVqduplicateManager* manager) override;
  /// Writes the vertex's lying-on record (KyrSubdWriteIntersectionVertexRecord).
  void Stream(KyrSubdStream& table) override;
  /// Reads the vertex's lying-on record into this new vertex
  /// (KyrSubdReadIntersectionVertexRecord).
  void UnStream(KyrSubdStream& table) override;
  KyrSubdStatus HealingPostTreatment(KyrSubdBoolean mode) override;
  /// 1 when the vertex lies IN or on the BOUNDARY of its relimited support edge (location 7, or
  /// 1 or 2 at its ends), 2 when OUT (location 8: the relimitation then dissolves its partner);
  /// an unset location raises 0x2000d.
  KyrSubdStatus RedressGeomVsTopo() override;
  KyrSubdStatus IsSeparatedByEdgeCurve(KyrSubdEdgeCurve* separator,
                                       KyrSubdArrayOccurenceP& pieces) override;
  KyrSubdStatus IsSeparatedByIntersectionEdge(KyrSubdIntersectionEdge* separator,
                                              KyrSubdArrayOccurenceP& pieces) override;
  KyrSubdStatus IsSeparatedByConfusionLimitEdge(KyrSubdConfusionLimitEdge* separator,
                                                KyrSubdArrayOccurenceP& pieces) override;
  KyrSubdStatus IsSeparatedByConfusedEdge(KyrSubdConfusedEdge* separator,
                                          KyrSubdArrayOccurenceP& pieces) override;
  KyrSubdStatus IsSeparatedByVirtualEdge(KyrSubdVirtualEdge* separator,
                                         KyrSubdArrayOccurenceP& pieces) override;
  KyrSubdStatus IsSeparatedByFaceSurface(KyrSubdFaceSurface* separator,
                                         KyrSubdArrayOccurenceP& pieces) override;
  KyrSubdStatus IsSeparatedByVertex(KyrSubdVertex* separator,
                                    KyrSubdArrayOccurenceP& pieces) override;
  KyrSubdPosition IsPositionnedByEdge(KyrSubdEdge* edge) override;
  KyrSubdPosition IsPositionnedByVertex(KyrSubdVertex* vertex) override;
  KyrSubdPosition IsPositionnedByEdgeCurve(KyrSubdEdgeCurve* edge) override;
  KyrSubdPosition IsPositionnedByIntersectionEdge(KyrSubdIntersectionEdge* edge) override;
  KyrSubdPosition IsPositionnedByConfusionLimitEdge(KyrSubdConfusionLimitEdge* edge) override;
  KyrSubdPosition IsPositionnedByConfusedEdge(KyrSubdConfusedEdge* edge) override;
  KyrSubdPosition IsPositionnedByVirtualEdge(KyrSubdVirtualEdge* edge) override;
  KyrSubdPosition IsPositionnedByFaceSurface(KyrSubdFaceSurface* face) override;
  KyrSubdBoolean IsValidIntersection(KyrSubdOccurence* faceA, KyrSubdOccurence* faceB,
                                     KyrSubdArrayVqVertexP& vertices,
                                     KyrSubdArrayVqEdgeP& edges) override;
  KyrSubdStatus ValidateTouchDown(KyrSubdOccurence* container, double tolerance,
                                  KyrSubdBoolean first, KyrSubdBoolean second) override;
  KyrSubdBoolean GeometricValidationForAutocheck(KyrSubdArrayVqCellP* cells) override;
  void _GetAllContainerFaces(short mode, KyrOrxHashTable& faces, KyrOrxHashTable& visited,
                             unsigned char flag) override;
  void VisuVertex(int red, int green, int blue) override;
  /// The point cell of an isolated point and its journal.
  void BuildWireWirePointJournal(int faceFilter);
  /// The domain of the point cell of a point solution in `body` (required, else 0x2000d): a vertex
  /// in face of the face the point lies in (dropped with `faceFilter` 1 when that face is not a
  /// cell of `body`), else a vertex in volume; null when the point is no point solution, already
  /// has its cell, or is carried by a cut. In the compatible operation the model vertex's twins are
  /// cleaned. The creation is journalled as that of BuildWireWirePointJournal. The journal
  /// information flag is not read (no journal information is attached here).
  class KyrVqDomain* BuildPointCellInFaceOrVolume(class KyrVqBody* body, int infoFlag,
                                                  int faceFilter);
  /// Shows the point in the visualisation garbage with a colour.
  void ShowPoint(int red, int green, int blue);
  /// The twins of the container cells are cleaned.
  void CleanContainerTwins();
  /// The model cell on which the vertex and `other` meet.
  KyrVqCell* RetrieveCommonCell(KyrVqShell* shell, KyrSubdIntersectionVertex* other,
                                KyrSubdIntersectionVertex** mine, KyrSubdIntersectionVertex** its);
  /// The vertex's occurrence on `edge`'s model cell (also in `made`): the vertex itself when a
  /// container of it stands for that cell, else a vertex linked at the end of `edge` whose cell
  /// is the container's; null when neither. A dead edge or no `made` raises 0x2000d.
  KyrSubdOccurence* FindOrLinkOnEdgeOf(KyrSubdEdge* edge, KyrSubdIntersectionVertex** made);
  /// The end of propagation towards `orientation` and its edge.
  void RetrieveEndOfPropagation(int orientation, KyrPointOnEdgeCurve*& end, KyrSubdEdge*& edge);
  /// One face cut at the vertex.
  void RetrieveACuttingFace(int mode, KyrSubdVertex*& vertex, KyrSubdBoundingFace*& face,
                            KyrSurParam*& parameter);
  /// MoveOn onto `target` (which must be a bounding vertex) with the update-point flag
  /// `startMode` and the update-limits flag `endMode` (1 TRUE, -1 FALSE); answers 1 (kept).
  KyrSubdStatus MoveOn(KyrSubdOccurence* target, int startMode, int endMode);
  /// A point-on-face record for this vertex from `other` (live): nothing when the two may not
  /// hand one over or this vertex has one; otherwise, when `other`'s face is a face surface, a
  /// record of that face, `other`'s surface parameter on it and code -1. A vertex `other` that
  /// is no intersection vertex gives the parameter of its point on edge curve on its edge's
  /// p-curve (no edge, p-curve or parameter raises 0x2000d).
  void CreatePointOnFace(KyrSubdVertex* other);

  // ---- KyrSubdIntersectionVertex_Missing.cpp, _Scars.cpp: missing vertices, scar closing --
  /// Inserts the missing vertex `vertex` into the confused edges of `table` (not null, else
  /// 0x2000d) that it cuts on `side`: 1 when the table's query gave a list, -1 when none.
  static int InsertMissing(KyrSubdIntersectionVertex* vertex, KyrSubdHomogenizationTable* table,
                           int side, int forceCut, int leaderMode);
  /// `vertex`'s point-solution data handed on to `twin` (its InterLink), when a vertex that falls
  /// into a confusion goes with its data: the point-solution hand-over of CreatePointOnFace
  /// (`twin` towards `vertex`). Both must be live and distinct (else 0x2000d).
  static void CopyPointSolutionData(KyrSubdIntersectionVertex* twin,
                                    KyrSubdIntersectionVertex* vertex);
  /// Records the candidates the scar ending at `vertex` can be continued to: along its edge on
  /// both sides, or around its vertex. `tracks` must be given (0x2000d).
  static void CloseScarFromIntersect(KyrSubdIntersectionVertex* vertex, int mode,
                                     KyrSubdArrayMissingToTrackDataP* tracks,
                                     KyrSubdArrayMissingToTrackDataP* vertexTracks);
  /// The edge case of CloseScarFromIntersect for `side` 1 or -1.
  static void CloseScarOnEdge(KyrSubdIntersectionVertex* vertex, int side, int mode,
                              KyrSubdArrayMissingToTrackDataP* tracks,
                              KyrSubdArrayMissingToTrackDataP* vertexTracks);
  /// The vertex case of CloseScarFromIntersect.
  static void CloseScarOnVertex(KyrSubdIntersectionVertex* vertex, int mode,
                                KyrSubdArrayMissingToTrackDataP* tracks,
                                KyrSubdArrayMissingToTrackDataP* vertexTracks);
  /// TRUE for a point solution without InterLink whose report (when `withReport` is not 0) is
  /// one too; without report only from the level "Boolean_GarbageUsed" on.
  static KyrSubdBoolean IsUntrackedPointSolution(KyrSubdIntersectionVertex* vertex, int withReport);
  /// FALSE when the four corners and both bounding links are null (a corner holding the unset
  /// marker counts as set), else TRUE.
  static KyrSubdBoolean HasAnyLink(KyrSubdIntersectionVertex* vertex);

  // ---- KyrSubdIntersectionVertex_MissingQueries.cpp: missing vertices of the shell's steps --
  /// TRUE when the shell's comparisons of missing vertices treat this vertex: a plain missing
  /// vertex (PotentialMissing FALSE) that is not reported, or, for the projection operations
  /// (codes 4 to 8 of `operation`) from the level `Projection_ProjEdgeEdge` on, a reported one;
  /// FALSE otherwise. `level` is the configuration's level of
  /// "Orx_Versionning_Projection_ProjEdgeEdge", which the caller reads once per walk.
  KyrSubdBoolean IsMissingCandidate(KyrSubdOperation operation, int level) const;
  /// TRUE when this point solution inside an edge curve is no real missing intersection against
  /// `on`: against a shell (KyrVqShell), when SplitContainerEdges(shell) answers 1 (the edges of
  /// the face across were cut at its point, or the intersection edges of its face cross there);
  /// against a model face or null, when IsSplittingIntersectionEdgesOnFace answers TRUE from the
  /// level "InterShellShell_IVNotMissing" on. FALSE for a vertex not inside an edge curve.
  /// A dead vertex or another kind of cell raises 0x2000d.
  KyrSubdBoolean IsNotMissingOn(KyrVqTopology* on);
  /// Marks for homogenisation the faces around `vertex` (live, inside an edge, else 0x2000d)
  /// once it was inserted into its edge's homogenisation table: the face of its container edge
  /// and the faces of the edges adjacent to it in the session's current shell; the faces' next
  /// homogenisation of cuttings takes the vertex into their intersection edges.
  static void InsertMissingOnFaces(KyrSubdIntersectionVertex* vertex);
  /// The engine edge on which `v` and `w` (both live, `shell` given, else 0x2000d) are to be
  /// compared, null when none: the edge both lie on (`first` = v, `second` = w); else an edge on
  /// which a vertex of v's report ring and one of w's both lie (those two); else an edge carrying
  /// v whose model edge also carries w (v, and w's report on that edge when its ring has one,
  /// else w). Nothing is made.
  /// The missing intersections at the vertex occurrence `vertex` for the projections `own`
  /// (its projection data) against `target` (or none) and its projections `others`: a new
  /// array in `result` (null on entry, else 0x2000d), owned by the caller, of edge triples
  /// (confused edge, the other side's edge that meets it or null, the edge that carries the
  /// missing intersection).
  static void FindMissingOnVertex(KyrSubdOccurence* vertex, KyrSubdArrayProjectionDataP* own,
                                  KyrSubdOccurence* target, KyrSubdArrayProjectionDataP* others,
                                  KyrSubdArrayArrayEdgePP*& result);
  static KyrSubdEdge* FindMissingPairEdge(KyrSubdIntersectionVertex* v, KyrVqShell* shell,
                                          KyrSubdIntersectionVertex* w,
                                          KyrSubdIntersectionVertex*& first,
                                          KyrSubdIntersectionVertex*& second);
  /// Whether this missing vertex and the candidate `other` stand for one point of the cut and
  /// close the scar between them (TRUE) or not (FALSE). The pairs of cutting records (`own` of
  /// this vertex's model vertex, `others` of the candidate's) on one face are tried in turn;
  /// `cell` is the model cell that gives the candidate's carrying edge. `reportMode` (1 or -1)
  /// says whether the closed pair is reported onto the adjacent edge, `couplingMode` is handed to
  /// the coupling of the carrying edge with the face, `checkMode` 1 also accepts a missing vertex
  /// whose single bounding edge ends at the candidate's model vertex; `distance` is not read.
  /// `closingEdge` receives the edge made to close the scar (or null); `status` comes back 1, or
  /// 2 when the two are one point on a common carrier and their model vertices are to be merged.
  KyrSubdBoolean CompareMissing(KyrSubdIntersectionVertex* other, KyrVqCell* cell,
                                KyrSubdArrayMissingDataP* own, KyrSubdArrayMissingDataP* others,
                                int reportMode, int couplingMode, double distance,
                                KyrSubdEdge*& closingEdge, int& status, int checkMode);
  /// The same in projection operations: CloseMissingByProjection (this, `other`, `cell`,
  /// `distance`, `outcome`) answering 1 is TRUE, -1 FALSE.
  KyrSubdBoolean CompareMissingForProjection(KyrSubdIntersectionVertex* other, KyrVqCell* cell,
                                             double distance, int& outcome);
  /// Closes the scar between this missing vertex A and the candidate B by projection of A onto
  /// the edge adjacent to B's occurrence on `cell`: 1 closed, -1 nothing; `status` 1, or 2 when
  /// the two are one point on one carrier. B must be live and `cell` given (0x2000d).
  static int CloseMissingByProjection(KyrSubdIntersectionVertex* a, KyrSubdIntersectionVertex* b,
                                      KyrVqCell* cell, double distance, int& status);

  // ---- KyrSubdIntersectionVertex_EdgeCurveSearch.cpp: a curve piece joining two vertices ----
  /// Whether a piece of edge curve joins `v` (on `e1` or `e2`) and `w` (may be null: the piece is
  /// searched from `v` alone) across the edges `e1` and `e2`. `v`, `e1` and `e2` must be live and
  /// `v` must have a model vertex (0x2000d). `record` is set to null, then receives the record
  /// of the piece found (the caller's) when there is one. The older rule (SplitOnEdgesBefore)
  /// runs below the level "Projection_ProjEdgeEdge" (asked as
  /// "Orx_Versionning_SplitWire_KeepSignOnSmoothEdges"), the newer one (SplitOnEdges) from it on.
  static KyrSubdBoolean SearchEdgeCurve(KyrSubdIntersectionVertex* v, KyrSubdIntersectionVertex* w,
                                        KyrSubdEdge* e1, KyrSubdEdge* e2,
                                        KyrSubdEdgeCurveComputation*& record);
  /// SearchEdgeCurve, handing `extra` to the newer rule (which sets it to null first).
  static KyrSubdBoolean SearchEdgeCurveWithExtraOutput(KyrSubdIntersectionVertex* v,
                                                       KyrSubdIntersectionVertex* w,
                                                       KyrSubdEdge* e1, KyrSubdEdge* e2,
                                                       KyrSubdEdgeCurveComputation*& record,
                                                       void** extra);
  /// The older rule between two vertices: TRUE at once when `v` and `w` (both live) stand
  /// within the tolerance t (the largest of the factory resolution and the gaps of both) or
  /// on one model vertex; without projection data on either side, TRUE exactly when they stand
  /// within t; otherwise each pair of projection records (one of each side, naming two confused
  /// edges) gives the projected vertices of `v` and `w`, and those that share a support are
  /// coupled on the edge curve of `e1` until one couples: `record` then holds `v` and `w`, the
  /// projected vertices as results, the coupling curve and, when the projections lie farther
  /// than the tolerance from `v` and `w` along their cutting edges, the points of the piece's
  /// ends there (the faces of `e1` and `e2` are then marked to be homogenised). FALSE when no
  /// pair couples.
  static KyrSubdBoolean SplitOnEdgesBefore(KyrSubdIntersectionVertex* v,
                                           KyrSubdIntersectionVertex* w, KyrSubdEdge* e1,
                                           KyrSubdEdge* e2, KyrSubdEdgeCurveComputation*& record);
  /// The newer rule: the candidate triples (confused edge, receiving edge, bounding edge) of the
  /// missing intersections at `v` (and `w`, may be null) are coupled in turn until one answers;
  /// FALSE, with `record` left null, when none does. `extra`, when given, is set to null.
  static KyrSubdBoolean SplitOnEdges(KyrSubdIntersectionVertex* v, KyrSubdIntersectionVertex* w,
                                     KyrSubdEdge* e1, KyrSubdEdge* e2,
                                     KyrSubdEdgeCurveComputation*& record, void** extra);
  /// Whether the projected vertices `a` and `b` (live) share a support (one edge, one vertex,
  /// or edges joined at a common vertex): `flag` 1 when the cells received two joining edges
  /// (`edge0`, `edge1`) and, when they exist, their common vertices (`vertex0`, `vertex1`);
  /// -1 and null cells otherwise.
  /// The touch-down validation of `report` (an intersection edge or vertex, live) made by a
  /// projection closing: for the lay-down and sewing kinds, and for the wire projection (kind 5)
  /// when `threshold` is positive, each projection source of the report (a null record raises
  /// 0x2000d) is asked in turn, with its container when that is an edge curve, until one
  /// accepts (1). Answers the last answer (2 refused), 1 for other kinds or without source.
  static int ValidateByProjectionSources(KyrSubdOccurence* report, int kind, double threshold);
  /// For the wire projections (kinds 5 and 6) records the projection distance of `report`: an
  /// intersection edge by its deposit distance, an intersection vertex by its distance to the
  /// confused edge of its first projection record. Other kinds record nothing.
  static void RecordProjectionDistance(KyrSubdOccurence* report, int kind);
  /// Journals the deletion of a refused report's model edge (see CloseMissingByProjection), then
  /// destroys the report and hands it to the garbage.
  static void DiscardRefusedReport(KyrSubdParameters* parameters, KyrSubdOccurence* report,
                                   int level);
  static KyrSubdBoolean FindCommonSupport(KyrSubdIntersectionVertex* a,
                                          KyrSubdIntersectionVertex* b, int& flag,
                                          KyrSubdOccurence*& edge0, KyrSubdOccurence*& edge1,
                                          KyrSubdOccurence*& vertex0, KyrSubdOccurence*& vertex1);

  // ---- KyrSubdIntersectionVertex_AloneMissing.cpp: missing vertices closed across the gap ---
  /// Whether this missing vertex and `other`, both on occurrences of the model edge `cell`, close
  /// each other across the gap of the model with the cutting records `own` and `others` of their
  /// model vertices: CloseMissingPairUsingGap in the session's current shell, 1 TRUE, -1 FALSE.
  KyrSubdBoolean CompareMissingUsingGap(KyrSubdIntersectionVertex* other, KyrVqCell* cell,
                                        KyrSubdArrayMissingDataP* own,
                                        KyrSubdArrayMissingDataP* others);
  /// CloseAloneMissingUsingGap (`vertex`, `shell`): 1 TRUE, -1 FALSE.
  static KyrSubdBoolean SolveAloneMissing(KyrSubdIntersectionVertex* vertex, KyrVqShell* shell);
  /// CloseAloneMissingByProjection (`vertex`, `shell`): 1 TRUE, -1 FALSE; `created` receives the
  /// other vertex of the projection when it is not `vertex`, else null.
  static KyrSubdBoolean SolveAloneMissingForProjection(KyrSubdIntersectionVertex* vertex,
                                                       KyrVqShell* shell,
                                                       KyrSubdIntersectionVertex*& created);
  /// Projects `vertex` along its carrier edge onto the edge adjacent in `shell` (the session's
  /// current shell, else 0x2000d) and keeps the report when the projection sources validate it:
  /// 1 kept, -1 otherwise (at once for a vertex with both bounding links, an edge without loop
  /// or without adjacent edge, and below the level "Projection_ProjEdgeEdge", whose older
  /// search needs two vertices). `other` receives the other input of the projection.
  static int CloseAloneMissingByProjection(KyrSubdIntersectionVertex* vertex, KyrVqShell* shell,
                                           KyrSubdIntersectionVertex*& other);
  /// Couples `vertex`, alone on an edge of `shell` (the session's current shell, else 0x2000d)
  /// whose model edge has a gap above the factory resolution, with the other side of the cut of
  /// its model vertex in the faces of the other shells: 1 coupled, -1 otherwise. Whatever was
  /// made for a failed attempt goes to the garbage; the current shell is always set back.
  static int CloseAloneMissingUsingGap(KyrSubdIntersectionVertex* vertex, KyrVqShell* shell);
  /// Couples the missing vertices `v0` and `v1`, on occurrences of the model edge `edge` in
  /// `shell` (the session's current shell), through the pairs of their cutting records
  /// `records0`, `records1` (owned by the caller) made in one shell on two faces: 1 coupled, -1
  /// otherwise (at once without record of v0). Null or dead arguments raise 0x2000d.
  static int CloseMissingPairUsingGap(KyrSubdIntersectionVertex* v0, KyrSubdIntersectionVertex* v1,
                                      KyrVqEdge* edge, KyrVqShell* shell,
                                      KyrSubdArrayMissingDataP* records0,
                                      KyrSubdArrayMissingDataP* records1);

  // ---- KyrSubdIntersectionVertex_Road.cpp: confusions recorded twice at the vertex's corners --
  /// Runs the limit vertex's 2x2 redundancy elimination on every corner that is not empty, in
  /// the order 0 (TRUE, TRUE), 1 (TRUE, FALSE), 2 (FALSE, TRUE), 3 (FALSE, FALSE); `collected`
  /// gathers the vertices made redundant, for the caller to destroy. A corner that still holds
  /// the unset marker afterwards raises 0x2000d.
  void EliminateCornerRedundancy(KyrSubdArrayIntersectionVertexP& collected);
  /// For a corner (`first`, `second`) that still holds the unset marker: the vertex whose own
  /// decision settles that corner (the vertex itself), `emptied` left as given.
  KyrSubdIntersectionVertex* DecideConfusionRedondancy2x2(
      KyrSubdBoolean first, KyrSubdBoolean second, KyrSubdArrayIntersectionVertexP& collected,
      KyrSubdBoolean& emptied);
  /// ResolveCornerLimit of a corner (a, b) that still holds the unset marker: whether the edges
  /// of the vertex and of its InterLink run together from there, as that member answers.
  int ResolveUnsetCornerLimit(int a, int b, int& flag);
  /// Its step where the vertex's edge grows the confusion with the partner's edge (between
  /// `mineEnd` and `itsEnd`, the ends of propagation) and the far end's corner is resolved.
  int GrowCornerConfusion(int a, int b, int& flag, KyrSubdEdge* mineEdge,
                          KyrPointOnEdgeCurve* mineEnd, KyrSubdEdge* itsEdge,
                          KyrPointOnEdgeCurve* itsEnd);
  /// The search for a vertex standing at the far end of the confusion held at corner `reverse`:
  /// asked of the bounding vertex this vertex lies on when it holds a limit there, else (and
  /// when that finds nothing with `status` still -1) of the one its InterLink lies on with the
  /// swapped corner. 1 with the found pair (`found` on this vertex's side, `foundPartner` its
  /// InterLink), else -1; `status` is the search's answer (1: the corner is bounded already).
  int SearchConfusionAtCorner(int reverse, KyrSubdIntersectionVertex*& found,
                              KyrSubdIntersectionVertex*& foundPartner, int& status);
  /// The corner resolution's step for a found pair (`found`, `foundPartner`) when the vertex
  /// holds the confusion at `reverse`: when the confused edge comes back to the vertex's own
  /// model vertex, the found vertex's model vertex joins the vertex's and the confused edge and
  /// its partner go; else the corners of the vertex and of its InterLink move onto the pair.
  void TakeOverFoundConfusion(int reverse, KyrSubdIntersectionVertex* found,
                              KyrSubdIntersectionVertex* foundPartner);
  /// `corner` of the vertex and the matching corner of its InterLink, when still unset, become
  /// null (ResolveCornerLimit's end when its flag stays -1).
  void SettleUnsetCorner(int corner);
  // Owed by another step, stubbed here
  /// TRUE when the vertex's container is, through containers, contained in `container`.
  KyrSubdBoolean IsTransitivelyContainedIn(KyrSubdOccurence* container);
  /// TRUE when the vertex reaches `container` only through the transitive containment.
  KyrSubdBoolean IsOnlyTransitivelyContainedIn(KyrSubdOccurence* container);

  // The wire of an intersection vertex (KyrSubdIntersectionVertex_FindWire.cpp).
  /// The wire that `vertex` lies on: the wire of its carrier edge, null when it has none (the
  /// session's intersection-vertex callback of the intersections of wires and shells).
  static KyrVqWire* FindWire(KyrSubdIntersectionVertex* vertex);
  // ---- Confusion for a report, single edge curves (KyrSubdIntersectionVertex_SingleEdgeCurve.cpp)
  /// TRUE when the vertex and `other` (live, else 0x2000d) stand at one place within the
  /// factory's resolution, widened by `gap` when it is not negative from the level of
  /// SmartProjection_GapInShell on ("Orx_Versionning_GeodesicParallel_ReportInit"). Two vertices
  /// on faces are compared by their parameters on one surface (FALSE on different surfaces); a
  /// vertex on a face and one that is not are never confused. FALSE otherwise.
  KyrSubdBoolean IsConfusedForReport(KyrSubdIntersectionVertex* other, double gap);
  /// TRUE when an intersection vertex of the same model vertex, met on the vertex's report
  /// ring or (from the level of SmartProject_IncompleteSolution on, read from `configuration`)
  /// as its projection result, is on a single edge curve.
  KyrSubdBoolean HasTwinOnSingleEdgeCurve(KyrSoftwareConfiguration* configuration);
  /// TRUE when the carrier is a live engine edge whose model edge holds exactly one engine edge,
  /// an edge curve; FALSE otherwise (also without carrier or model edge). The session
  /// parameters are required and a null engine edge of the model edge raises 0x2000d.
  KyrSubdBoolean IsOnSingleEdgeCurve();

 private:
  /// The journal of a new point cell (KyrSubdIntersectionVertex_PointCell.cpp).
  void ReportPointCell(class KyrSubdParameters* parameters,
                       class KyrSoftwareConfiguration* configuration,
                       class KyrSubdArrayMemVertexP& engine);
  // The set limits on the container: side `firstSide` into `first`, `secondSide` into `second`.
  void GetSideLimitsOnContainer(int firstSide, int secondSide, KyrSubdConfusionLimitVertex*& first,
                                KyrSubdConfusionLimitVertex*& second);
  // The level that the session's configuration gives under `name`; without a configuration the
  // newest behaviour (a level no threshold exceeds).
  static int LevelOf(const char* name);
  // The parameters of the running subdivision session, null outside any.
  static KyrSubdParameters* ParametersInSession();
  // The InterLink receives the point-solution record, then both InterLinks are cleared.
  void ReleaseInterLink();
  // Places a limit moved from another vertex at `corner`.
  void PlaceMovedLimit(int corner, KyrSubdConfusionLimitVertex* limit,
                       KyrSoftwareConfiguration* configuration);
  // Separation by `edge`: to its start or end vertex by the location, appended to `pieces`.
  KyrSubdStatus SeparateByEdge(KyrSubdEdge* edge, KyrSubdArrayOccurenceP& pieces);
  // The model vertex of the vertex alone or with `partner`, on a set of the given points.
  void CreateVqVertexOnPoints(KyrPoint* first, KyrPoint* second, KyrSubdVertex* partner);
  // Whether a point-solution record may pass between this vertex and `other`.
  bool HandsOverPointSolution(KyrSubdVertex* other);
  // The surface parameter of the support on `face`.
  bool ComputeSurParamOn(KyrSubdOccurence* face, KyrSurParam& param);
  // The side positions from the vertex's own sign and crossing.
  void ComputePositionsFromOwnCodes();
  // The side positions an edge end leaves open become unknown.
  void OpenPositionsAtEnd();
  // The first occurrence of `model` when it is an intersection vertex.
  static KyrSubdIntersectionVertex* FirstIntersectionOccurrence(KyrVqVertex* model);
  // `kept` absorbs `other` (nothing when they are one).
  static void MergeModelVertices(KyrVqVertex* kept, KyrVqVertex* other);
  // The confused edge bounded by `limit` (null when none).
  static KyrSubdConfusedEdge* ConfusedEdgeOf(KyrSubdConfusionLimitVertex* limit);
  // Create and CreateOnPoint, by their origin tri-state.
  static KyrSubdIntersectionVertex* CreateWithOrigin(KyrPoint* point, KyrPCurve* pcurve,
                                                     int location, KyrSubdBoolean origin);
  // Shared by both constructors: corners on the unset marker and registration.
  void Initialise();
  // The copy's location: `original`'s code, an unset one stored as it stands with the container
  // dimension already copied, the others by SetCuttingKind.
  void TakeCuttingKindOf(const KyrSubdIntersectionVertex& original);
  // Reads and writes a packed field of word A or B.
  int GetBits(const uint32_t& word, int shift, int width, bool isSigned) const;
  void SetBits(uint32_t& word, int shift, int width, int value);
  KyrSubdBoolean GetTriState(const uint32_t& word, int shift) const;
  void SetTriState(uint32_t& word, int shift, KyrSubdBoolean value);
  // Writes a start or end corner (corner 0 or 2 for orientation 1, 1 or 3 for -1).
  void SetSideConfusionLimit(int base, KyrSubdConfusionLimitVertex* limit, int orientation,
                             KyrSoftwareConfiguration* configuration);
  // The predecessor of this vertex in its report ring (a broken ring raises).
  KyrSubdIntersectionVertex* FindReportPredecessor() const;
  // Leaves the contents of the container that hold the vertex (nothing when it is not
  // contained); false for a dimension that names no contents.
  bool LeaveContainerContents();
  // The container as a bounding vertex (null when it is another kind).
  KyrSubdBoundingVertex* ContainerVertex() const;

  KyrSubdOccurence* container_ = nullptr;
  uint32_t flagsA_ = kFlagsAEmpty;
  uint32_t flagsB_ = kFlagsB;
  KyrSubdConfusionLimitVertex* corners_[4] = {nullptr, nullptr, nullptr, nullptr};
  KyrSubdVertex* interLink_ = nullptr;
  KyrSubdArrayProjectionDataP* projectionData_ = nullptr;
  KyrSubdVertex* startBounding_ = nullptr;
  KyrSubdVertex* endBounding_ = nullptr;
  KyrSubdIntersectionVertex* report_ = nullptr;
  KyrSubdPointSolutionData* pointOnFace_ = nullptr;
  KyrPCurve* pcurve_ = nullptr;
  KyrCrvParam* cachedParam_ = nullptr;
  double* cachedPoint_ = nullptr;
  KyrSubdBoolean lyingOn_ = KyrSubdBooleanFalse;
  KyrVqEdgeDomain* lyingOnDomain_ = nullptr;
  int32_t lyingOnEdgeIndex_ = -1;
  uint8_t lyingOnEdgeLocation_ = 0;
  int16_t lyingOnId_ = 0;
  uint16_t streamWord_ = 0;
  /// The face the vertex is registered under while it lies in it (container dimension 2).
  KyrVqTopology* lyingOnFace_ = nullptr;
  KyrCurve* lyingCurve_ = nullptr;

  /// Every registration of the vertex is withdrawn and its lying-on state cleared; the
  /// deletion paths call it before the vertex can no longer be reached.
  void WithdrawLyingOn();
};

class KyrSubdBoundingVertex;

// Services of the intersection vertex that the twin data and the bounding vertices call by
// these names; each forwards to the vertex's own member.

/// The bounding vertex that the intersection vertex names on side `side` (1 or -1).
KyrSubdBoundingVertex* KyrSubdIntersectionVertexGetBoundingVertex(KyrSubdIntersectionVertex* iv,
                                                                  int side);
/// Makes `vertex` (may be null) the bounding vertex that the intersection vertex names on
/// side `side` (1 or -1).
void KyrSubdIntersectionVertexSetBoundingVertex(KyrSubdIntersectionVertex* iv, int side,
                                                KyrSubdBoundingVertex* vertex);
/// The position code before the vertex along its edge.
int KyrSubdVertexGetBeforePosition(KyrSubdIntersectionVertex* iv);
/// The position code after the vertex along its edge.
int KyrSubdVertexGetAfterPosition(KyrSubdIntersectionVertex* iv);
/// TRUE (1) when a corner of the vertex holds a confusion limit, else -1.
KyrSubdBoolean KyrSubdVertexHasConfusionLimit(KyrSubdIntersectionVertex* iv);
/// The intersection partner of the vertex (null when it has none or it is not an intersection
/// vertex).
KyrSubdIntersectionVertex* KyrSubdIntersectionVertexGetInter(KyrSubdIntersectionVertex* iv);
/// TRUE when the vertex has no corner confusion limit and neither of its two edge links.
KyrSubdBoolean KyrSubdIntersectionVertexIsFree(KyrSubdIntersectionVertex* iv);
/// The multi-confused state of the vertex (bits 3-5 of its first flag word).
KyrSubdBoolean KyrSubdIntersectionVertexGetMultiConfused(KyrSubdIntersectionVertex* iv);
/// Stores `code` as the container dimension of `iv` (which must be given) without the checks of
/// SetContainerDimension.
void KyrSubdVertexSetStateCode(KyrSubdIntersectionVertex* iv, int code);
/// Merges two model vertices: the one that is not frozen absorbs the other (`first` when both
/// may change). Both must exist; two frozen vertices raise the engine internal error 0x2000d,
/// and a vertex merged with itself is left as it is.
void KyrSubdMergeVertexCells(KyrVqVertex* first, KyrVqVertex* second);

// ---- Records of the lay-down and of scar closing (KyrSubdIntersectionVertex_LayDown.cpp) -----

/// One stretch along which an edge of a laid-down wire runs with an edge of the shell: two ends
/// on the first edge and the two ends paired with them on the second. The interval owns its four
/// vertices and its result until BuildConfusedEdge hands them on; its gap, the larger distance
/// between paired ends, is computed once by the constructor.
class KyrSubdLayDownInterval {
 public:
  /// The four vertices must be live (0x2000d); a point that cannot be computed is thrown on.
  KyrSubdLayDownInterval(KyrSubdIntersectionVertex* firstStart, KyrSubdIntersectionVertex* firstEnd,
                         KyrSubdIntersectionVertex* secondStart,
                         KyrSubdIntersectionVertex* secondEnd, KyrSubdEdge* firstEdge,
                         KyrSubdEdge* secondEdge);
  /// Each vertex still held is isolated and collected; the result still held is deleted.
  virtual ~KyrSubdLayDownInterval();
  KyrSubdLayDownInterval(const KyrSubdLayDownInterval&) = delete;
  KyrSubdLayDownInterval& operator=(const KyrSubdLayDownInterval&) = delete;

  double GetGap() const { return gap_; }
  double GetDistance() const { return distance_; }
  KyrEdgeCurve* GetResult() const { return result_; }
  KyrSubdIntersectionVertex* GetFirstStart() const { return firstStart_; }
  KyrSubdIntersectionVertex* GetFirstEnd() const { return firstEnd_; }
  KyrSubdIntersectionVertex* GetSecondStart() const { return secondStart_; }
  KyrSubdIntersectionVertex* GetSecondEnd() const { return secondEnd_; }
  KyrSubdEdge* GetFirstEdge() const { return firstEdge_; }
  KyrSubdEdge* GetSecondEdge() const { return secondEdge_; }

  /// Sort comparator on two pointers to interval pointers: 1 when the first gap is larger, -1
  /// when the second is, 0 when equal.
  static int CompareGaps(const void* first, const void* second);
  /// 1 when both intervals join the same two edges and each pair of their four vertices is
  /// set and not refused by the geometric confusion test; else 0.
  static int IsSameAs(KyrSubdLayDownInterval* first, KyrSubdLayDownInterval* second);
  /// 1 when both ends on the first (second) edge lie on vertices of one model vertex whose
  /// containers have one model cell, else -1.
  int IsClosedOnFirstEdge();
  int IsClosedOnSecondEdge();
  /// The status of the common-curve computation of the interval; 1 when its first-edge ends
  /// share one model vertex (nothing to compute).
  static int ComputeEdgeCurve(KyrSubdLayDownInterval* interval, double tolerance);
  /// Builds the confused edge of the interval and appends it to `edges`; then the interval
  /// gives up its vertices and its result.
  static void BuildConfusedEdge(KyrSubdLayDownInterval* interval, KyrSubdArrayEdgeP* edges);

  // The lay-down walk's own checks (KyrSubdLayDownInterval_Checks.cpp).

  /// TRUE when the stretch on the first (wire) edge follows the stretch on the second (shell)
  /// edge within `tolerance`: their common curve is computed (the interval's distance and
  /// result); FALSE when there is none. A degenerate first side with a second side of some
  /// length raises 0x2000d; two degenerate sides follow each other.
  KyrSubdBoolean Check(double tolerance);
  /// TRUE when both ends on the first (second) edge are one occurrence, or have one model
  /// vertex and the same container; FALSE otherwise.
  KyrSubdBoolean IsDegeneratedOnWire() const;
  KyrSubdBoolean IsDegeneratedOnShell() const;
  /// Lets go of the first (second) start without isolating it: the interval before it in a walk
  /// holds the same occurrence as its end and destroys it.
  void DetachFirstStart() { firstStart_ = nullptr; }
  void DetachSecondStart() { secondStart_ = nullptr; }

 private:
  static KyrSubdBoolean IsDegeneratedSide(KyrSubdIntersectionVertex* start,
                                          KyrSubdIntersectionVertex* end);
  static int IsClosedOn(KyrSubdIntersectionVertex* start, KyrSubdIntersectionVertex* end);
  void CheckLive() const;
  void GiveUp();

  KyrSubdIntersectionVertex* firstStart_ = nullptr;
  KyrSubdIntersectionVertex* firstEnd_ = nullptr;
  KyrSubdIntersectionVertex* secondStart_ = nullptr;
  KyrSubdIntersectionVertex* secondEnd_ = nullptr;
  KyrSubdEdge* firstEdge_ = nullptr;
  KyrSubdEdge* secondEdge_ = nullptr;
  double gap_ = -1.0;
  double distance_ = -1.0;
  KyrEdgeCurve* result_ = nullptr;
};

/// A candidate that a loose scar end could be continued to: the cell reached, the missing
/// vertex (other cell), who owns each (1 owns), the model edge along which it was found and the
/// distance.
class KyrSubdMissingTrack {
 public:
  KyrSubdMissingTrack() = default;
  /// An owned cell is destroyed and collected; an owned other cell isolated and collected.
  virtual ~KyrSubdMissingTrack();
  KyrSubdMissingTrack(const KyrSubdMissingTrack&) = delete;
  KyrSubdMissingTrack& operator=(const KyrSubdMissingTrack&) = delete;

  /// Stores the cell; an owned cell must be a point solution (0x2000d).
  void SetCell(KyrSubdOccurence* cell);
  /// Stores the ownership flag of the cell, with the same check when it is 1.
  void SetCellOwned(int owned);
  KyrSubdOccurence* GetCell() const { return cell_; }
  int GetCellOwned() const { return cellOwned_; }

  /// Sort comparator on two pointers to track pointers, by increasing distance (1, -1, 0).
  static int CompareDistances(const void* first, const void* second);

  KyrSubdOccurence* otherCell = nullptr;
  int32_t otherCellOwned = -1;
  uint64_t word = 0;
  double distance = -1.0;

 private:
  void CheckOwnedCell() const;

  KyrSubdOccurence* cell_ = nullptr;
  int32_t cellOwned_ = -1;
};
