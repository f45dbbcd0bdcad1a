#pragma once

#include <cstddef>
#include <cstdint>

#include "KyrSubdEdge.h"
#include "KyrSubdPoolTable.h"

class KyrSubdArrayArrayConfusedEdgePP;
class KyrOrxJournalList;

class KyrMapX;
class KyrMathDirection;
class KyrMathSetOfPointsND;
class KyrVqDomain;
class KyrVqEdgeDomain;
class KyrEdgeCurve;
class KyrPointOnEdgeCurve;
class KyrSubdArrayOccurenceP;
class KyrSubdFace;
class KyrSubdHomogenizationTable;
class KyrSubdIntersectionEdge;
class KyrSubdIntersectionVertex;
class KyrVqEdge;

/// A confused edge ("CE"): the engine edge that stands for a confusion along an edge, a stretch
/// where an edge of one operand coincides within tolerance with an edge, an edge curve or the
/// projection of an edge of the other operand. It lies along a container occurrence between two
/// confusion limit vertices (start bound with orientation 1, end with -1), each bound to an
/// intersection vertex that holds it at one of its corners. Its partner (the confused-edge link
/// of the base edge) is the confused edge of the other operand or the intersection edge made
/// for the same stretch.
///
/// Report ring: every confused edge that stands for one and the same confusion, each in its own
/// container, is chained into a circular singly linked list through `_Report`; a member never
/// names itself, and an edge alone has no successor.
///
/// Owned: the projection mapping, the projection direction, the merge mapping while it is held,
/// and the point on edge curve when `_IsPOECOwned` is TRUE.
///
/// Allocation: the pool "KyrSubdConfusedEdge" (TOPO family, 50 a block). Errors: the engine
/// internal error 0x2000d for null or collected objects, 0x2000c for missing limits, missing
/// containers on cloning and an inconsistent flattened back link.
class KyrSubdConfusedEdge : public KyrSubdEdge {
 public:
  /// The projection direction a degenerate projection result recorded here (null when none).
  KyrMathDirection* GetProjectionDirection() const { return _ProjectionDirection; }
  /// Whether this confused edge and `other` may stand for one confusion: TRUE outside the class
  /// cut (disconnection mode not TRUE), when either is multi-confused, or when their ends' model
  /// vertices are the same pair in either order; FALSE otherwise (an end without class makes no
  /// match). Both must be live (else 0x2000d) and have both limits bound.
  KyrSubdBoolean IsCompatibleWith(KyrSubdConfusedEdge* other);
  KYR_SUBD_DECLARE_POOL();

  /// An empty confused edge (no curve, no limits); inside a subdivision session it is appended
  /// to the parameters' array of confusion occurrences when they hold one.
  KyrSubdConfusedEdge();
  /// The edge on `curve` between two points on edge curve: two new confusion limit vertices and
  /// two new intersection vertices on those points, the start limit in the start corners of the
  /// start intersection vertex with `orientation`, the end limit in the end corners of the end
  /// one with the opposite orientation (2 stays 2). Registered as the empty edge, before the
  /// limits are bound.
  KyrSubdConfusedEdge(KyrCurve* curve, KyrPointOnEdgeCurve* startPoint,
                      KyrPointOnEdgeCurve* endPoint, KyrSubdBoolean orientation);
  /// Deletes the mappings and the direction when held and clears the links.
  ~KyrSubdConfusedEdge() override;

  // ---- Accessors -------------------------------------------------------------------------

  /// The intersection vertex bound to the start (side 1) or end (side -1) limit vertex; any
  /// other side or a missing limit vertex raises 0x2000c.
  KyrSubdIntersectionVertex* GetExtremityLimit(int side);
  /// The projection result when it is an intersection edge, else null.
  KyrSubdIntersectionEdge* GetProjectionResultEdge();
  /// The projection result when it is an intersection vertex, else null.
  KyrSubdIntersectionVertex* GetProjectionResultVertex();
  /// The distance of the confusion.
  double GetDistance() const { return _Distance; }
  /// Stores the distance of the confusion.
  void SetDistance(double distance) { _Distance = distance; }
  /// Stores the projection direction (owned from now on).
  void SetProjectionDirection(KyrMathDirection* direction) { _ProjectionDirection = direction; }
  /// Stores the projection mapping (owned from now on).
  void SetProjectionMapping(KyrMapX* mapping) { _ProjectionMapping = mapping; }
  /// The projection mapping, null when none.
  KyrMapX* GetProjectionMapping() const { return _ProjectionMapping; }
  /// Stores the projection result.
  void SetProjectionResult(KyrSubdOccurence* result) { _ProjectionResult = result; }
  /// The projection result, null when none.
  KyrSubdOccurence* GetProjectionResult() const { return _ProjectionResult; }
  /// The intersection edge flattened onto this edge, null when none; when set, its flattened
  /// confused edge is this edge.
  KyrSubdIntersectionEdge* GetFlattenedIE() const { return _FlattenedIE; }
  /// Stores the flattened intersection edge (the link back is the intersection edge's).
  void SetFlattenedIE(KyrSubdIntersectionEdge* edge) { _FlattenedIE = edge; }
  /// The parameter correspondence handed to the merge of this edge with its partner, null when
  /// none.
  KyrMathSetOfPointsND* GetMergeMapping() const { return _MergeMapping; }
  /// Stores the correspondence; the edge and its partner hold the same one while a merge runs,
  /// and after the merge (or its failure) only the partner holds it.
  void SetMergeMapping(KyrMathSetOfPointsND* mapping) { _MergeMapping = mapping; }
  /// The point on edge curve held, null when none.
  KyrPointOnEdgeCurve* GetPOEC() const { return _POEC; }
  /// Whether the edge owns its point on edge curve.
  KyrSubdBoolean GetPOECOwned() const { return _IsPOECOwned; }
  /// Holds `point`; an owned point of another identity is removed through the engine's factory
  /// first.
  void SetPOEC(KyrPointOnEdgeCurve* point);
  /// Stores whether the edge owns its point.
  void SetPOECOwned(KyrSubdBoolean owned) { _IsPOECOwned = owned; }
  /// Removes an owned point through the engine's factory (0x2000d when none is held), then
  /// holds `point`, owning it when it differs from `reference`.
  void SetOwnedPOEC(KyrPointOnEdgeCurve* reference, KyrPointOnEdgeCurve* point);
  /// Writes the model vertices of the two bound intersection vertices (each output optional);
  /// both limit vertices and their intersection vertices must exist (else 0x2000d).
  void GetExtremityClasses(KyrVqCell** start, KyrVqCell** end);
  /// The partner's container's support curve when it is parametric, else null.
  KyrCurve* GetParametricCurve();
  /// The largest distance of the confusion and of the limits' projections.
  double ComputeProjectionDistance();
  /// FALSE when both limit vertices are bound to one intersection vertex, else TRUE.
  KyrSubdBoolean IsClosedOnOneVertex();
  /// Whether the projection of the edge degenerated.
  KyrSubdBoolean IsDegeneratedProjection();

  // ---- Merged curves, cuts and copies (KyrSubdConfusedEdge_Owed.cpp until built) -----------

  /// One new model edge for this confused edge and its partner on the merged curve of `curveA`
  /// and `curveB` (`merged` when given); null when the confusion turned out degenerate, which
  /// `degenerate` (may be null) then tells when `degenerateAllowed` lets it.
  KyrVqEdge* CreateMergedCurve(KyrEdgeCurve* curveA, short orientationA, KyrEdgeCurve* curveB,
                               short orientationB, KyrEdgeCurve* merged,
                               KyrSubdBoolean* degenerate, int degenerateAllowed);
  /// The merged curve of `curveA` and `curveB` with the four limit vertices moved onto it, or
  /// null.
  KyrEdgeCurve* BuildMergedCurveAndPOECS(KyrEdgeCurve* curveA, KyrEdgeCurve* curveB,
                                         KyrSubdBoolean* degenerate, int degenerateAllowed);
  /// A point of `merged` carrying every (curve, parameter) pair of `pointA`, then of `pointB`.
  static KyrPointOnEdgeCurve* MergeCurveParams(KyrEdgeCurve* merged, KyrPointOnEdgeCurve* pointA,
                                               KyrPointOnEdgeCurve* pointB);
  /// A copy of this confused edge lying on `container` with `orientation`.
  KyrSubdConfusedEdge* DuplicateOnContainer(KyrSubdOccurence* container, short orientation);

  // ---- Homogenisation of confusions (KyrSubdConfusedEdge_Owed.cpp until built) --------------

  /// Makes this confused edge and `other`, two edges of one confusion, share one class and one
  /// report ring.
  void HomogenizeConfusions(KyrSubdEdge* other, KyrSubdHomogenizationTable* table);
  /// Absorbs one of two coincident confused edges into the other: 2 when this edge must be
  /// dropped by the caller, 1 otherwise; `otherStatus` becomes 2 when `other` was destroyed.
  int AbsorbCoincidentConfusedEdge(KyrSubdConfusedEdge*& other, KyrSubdArrayOccurenceP* cuttings,
                                   int& otherStatus);
  /// Moves the other edge's report ring into this edge's class, or flattens both onto one
  /// merged curve; TRUE when either was multi-confused (or `keep` is TRUE).
  KyrSubdBoolean MergeIntoClass(KyrSubdConfusedEdge* other, KyrSubdBoolean relativeOrientation,
                                KyrSubdBoolean keep);
  /// The intersection edge of the ring's reference member, that member in `reference`.
  KyrSubdIntersectionEdge* FindRedondancyReference(KyrSubdConfusedEdge*& reference);
  /// Merges the projection edges of two confused edges; TRUE or FALSE.
  KyrSubdBoolean MergeProjectedConfusions(KyrSubdConfusedEdge* other,
                                          KyrSubdBoolean relativeOrientation);
  /// Flattens two intersection edges onto one merged curve; the remaining partner edge becomes
  /// this edge's flattened edge.
  void FlattenIntersectionEdges(KyrSubdIntersectionEdge* edge, KyrSubdIntersectionEdge* other,
                                KyrSubdBoolean relativeOrientation,
                                KyrSubdArrayOccurenceP* cuttings);
  /// Hands this edge's partner's inter link and confusion limits to `edge`.
  void TransferInter(KyrSubdIntersectionEdge* edge);
  /// The two absorption kernels: `absorbed` into `kept`, for references with intersection
  /// edges (`table` the homogenisation's), or by their intersection edges.
  static void AbsorbConfusedEdge(KyrSubdConfusedEdge* kept, KyrSubdConfusedEdge* absorbed,
                                 KyrSubdIntersectionEdge* keptEdge,
                                 KyrSubdIntersectionEdge*& absorbedEdge,
                                 KyrSubdBoolean& relativeOrientation,
                                 KyrSubdHomogenizationTable* table);
  static void AbsorbIntoConfusedEdge(KyrSubdConfusedEdge* kept, KyrSubdConfusedEdge* absorbed,
                                     KyrSubdIntersectionEdge* keptEdge,
                                     KyrSubdIntersectionEdge* absorbedEdge,
                                     KyrSubdBoolean& relativeOrientation,
                                     KyrSubdBoolean& degenerate);
  /// Whether the partner's inter edge's confused edge lies on an edge curve of `face`;
  /// `byDefault` without such a confused edge.
  KyrSubdBoolean IsReportedOnFace(KyrSubdFace* face, KyrSubdBoolean byDefault);
  /// TRUE when the redundancy criteria of this edge and `other` belong to one class.
  KyrSubdBoolean HasSameRedondancyCriteria(KyrSubdConfusedEdge* other);
  /// Moves the intersection-vertex links of this report ring onto the ring of `other`; TRUE
  /// when done.
  KyrSubdBoolean TransferRingVertexLinks(KyrSubdConfusedEdge* other);
  // KyrSubdConfusedEdge_Degenerate.cpp
  /// Before the homogenisation destroys this useless edge: a confused partner only loses the
  /// link both ways; an intersection partner leaves its edge domain, and so does its twin, whose
  /// ring of confusions lets go of the reported vertices and is destroyed (a twin without
  /// confusion makes its end vertices' reported intersection vertices let go of them). Dead
  /// objects and impossible states raise 0x2000d; nothing is undone on error.
  void DestroyUselessIntersectionVertices();
  /// Reduces this degenerate edge, between `start` and `end` (the vertices bound to its limits,
  /// live), to one of them (ReduceToOnePoint with `edge` and `extra`): without one, both limits
  /// let go of their vertices; otherwise `table` (when given) names the kept vertex in place of
  /// the dropped one, and the kept vertex shares its point with, or joins the report ring of,
  /// the dropped one's report on `edge`.
  void ReduceDegenerateConfusion(KyrSubdHomogenizationTable* table,
                                 KyrSubdIntersectionVertex* start, KyrSubdIntersectionVertex* end,
                                 KyrSubdEdge* edge, void* extra);
  /// The intersection vertex kept when the edge is reduced to one point, or null: chosen by a
  /// third vertex of the model vertex on `edge`, else by what each vertex holds besides this
  /// confusion; the dropped one hands over its other link or confusion, and the kept one takes
  /// the place that stands for both (the other's point, or the middle of the two inside the
  /// container). Dead objects, missing classes and a vertex holding a limit that bounds no
  /// confused edge raise 0x2000d.
  KyrSubdIntersectionVertex* ReduceToOnePoint(KyrSubdEdge* edge, void* extra);
  /// `start` when its container has the class of `witness`'s container, else `end` when its
  /// container has, else null.
  static KyrSubdIntersectionVertex* ChooseVertexByContainerClass(
      KyrSubdIntersectionVertex* start, KyrSubdIntersectionVertex* end,
      KyrSubdIntersectionVertex* witness);
  /// The orientation of this edge against its projection.
  KyrSubdBoolean GetThisVsProjection() const { return _ThisVsProjection; }
  void SetThisVsProjection(KyrSubdBoolean sense) { _ThisVsProjection = sense; }
  /// TRUE on the ring member that stays the reference when redundant confusions merge.
  KyrSubdBoolean GetRedondancyReference() const { return _RedondancyReference; }
  /// TRUE once the edge was reported onto another occurrence of its class [FALSE].
  KyrSubdBoolean GetReported() const { return _Reported; }
  void SetReported(KyrSubdBoolean state) { _Reported = state; }
  /// The two states the homogenisation table writes on the confused edges of a confusion that
  /// lies on a boundary (KyrSubdHomogenizationTable::SetConfusionEdgesOnBoundary): the flattened
  /// state (1 once marked) and the second state (0 once marked); both are 0 on a new edge and
  /// are not copied by the duplications.
  int GetFlattenedState() const { return _FlattenedState; }
  void SetFlattenedState(int state) { _FlattenedState = state; }
  int GetSecondState() const { return _SecondState; }
  void SetSecondState(int state) { _SecondState = state; }
  /// The support points of `target`'s start and end limit vertices become those of `source`'s
  /// start and end with `orientation` 1, its end and start with -1; both edges must be live
  /// with live limits (else 0x2000d), any other orientation raises 0x20006 and changes nothing.
  static void CopyLimitPoints(KyrSubdConfusedEdge* source, KyrSubdConfusedEdge* target,
                              KyrSubdBoolean orientation);
  void SetRedondancyReference(KyrSubdBoolean reference) { _RedondancyReference = reference; }

  // ---- Limit vertices (KyrSubdConfusedEdge_Limits.cpp) ------------------------------------

  /// Sets `curve` (the edge must have none yet, else 0x2000d) and makes two new limit vertices
  /// the start and the end; `start` (when given) takes the start limit in its start corners with
  /// `orientation`, `end` (when given) the end limit in its end corners with the opposite
  /// orientation (2 stays 2), with the session's configuration when a session runs.
  void CreateLimitVertices(KyrCurve* curve, KyrSubdIntersectionVertex* start,
                           KyrSubdIntersectionVertex* end, KyrSubdBoolean orientation);
  /// Sets `curve` (none yet, else 0x2000d) and the orientation against the class
  /// `orientation` (1 or -1), and makes two new limit vertices, the start one held in corner
  /// `startSide` of `start` and the end one in corner `endSide` of `end`, each taking its corner
  /// as its side (0 to 3). `relativeOrientation` is the orientation of the partner against this
  /// edge (1, -1 or 2 when unknown), which the caller hands to the class update. Dead vertices,
  /// sides outside 0 to 3 or another orientation raise 0x2000d.
  void CreateLimitVerticesWithSides(KyrCurve* curve, KyrSubdIntersectionVertex* start,
                                    KyrSubdIntersectionVertex* end, int startSide, int endSide,
                                    KyrSubdBoolean orientation,
                                    KyrSubdBoolean relativeOrientation);
  /// Sets `curve` (none yet, else 0x2000d), then SetLimitVerticesAtCorners.
  void CreateLimitVerticesAtCorners(KyrCurve* curve, KyrSubdIntersectionVertex* a,
                                    KyrSubdIntersectionVertex* b, int cornerA, int cornerB,
                                    KyrSubdBoolean orientation, KyrSubdBoolean side);
  /// Two new limit vertices become the start and the end, with the start and end side codes of
  /// `side`; with `orientation` 1 the start one goes into `cornerA` of `a` and the end one into
  /// `cornerB` of `b`, with -1 crosswise; any other orientation binds nothing. `a` and `b` must
  /// be live (else 0x2000d).
  void SetLimitVerticesAtCorners(KyrSubdIntersectionVertex* a, KyrSubdIntersectionVertex* b,
                                 int cornerA, int cornerB, KyrSubdBoolean orientation,
                                 KyrSubdBoolean side);
  /// The start and end limit vertices take the points on edge curve of `edge`'s start and end
  /// vertices (orientation 1) or of its end and start (-1); another orientation raises 0x20006.
  /// Every vertex involved must be live (else 0x2000d).
  void TakeExtremityPoints(KyrSubdEdge* edge, KyrSubdBoolean orientation);

  // ---- Coincident confusions (KyrSubdConfusedEdge_Coincident.cpp) -------------------------

  /// The confused edge set aside with this one, null when none.
  KyrSubdConfusedEdge* GetPotentiallyRemoved() const { return _PotentiallyRemoved; }
  /// Stores the set-aside confused edge.
  void SetPotentiallyRemoved(KyrSubdConfusedEdge* edge) { _PotentiallyRemoved = edge; }
  /// FALSE when the next ring member or its partner is missing or collected, or the partner is
  /// no intersection edge; else that edge's HasConfusionLimit.
  KyrSubdBoolean NextReportHasConfusionLimit();
  /// When the partner is a confused edge, it and every member of its ring are isolated and
  /// collected.
  void ReleasePartnerRing();
  /// Merges the set-aside edges of this edge and `other` (live, else 0x2000d): one alone is
  /// dropped from its field; with both, `other`'s is destroyed (and this one's too when they
  /// lie in different containers), both collected and both fields cleared.
  void MergePotentiallyRemoved(KyrSubdConfusedEdge* other);
  /// The face that holds the confusion: the container face of the partner's linked
  /// intersection edge when the partner's last limit lies on a confused face contained in it;
  /// else null.
  KyrSubdFace* GetConfusionFace();

  // ---- Report ring -----------------------------------------------------------------------

  /// Joins the rings of `a` and `b` (both live and distinct, else 0x2000d): two lone edges
  /// make a ring of two; a lone edge goes right after the member of the other ring; two rings
  /// are merged member by member right after `a`. Two members of one ring stay as they are.
  static void MergeConfusionRings(KyrSubdConfusedEdge* a, KyrSubdConfusedEdge* b);
  /// The next member of the ring, null when the edge is alone.
  KyrSubdConfusedEdge* GetReport() const { return _Report; }
  /// Stores the next member; the edge itself raises 0x2000d.
  void SetReport(KyrSubdConfusedEdge* next);
  /// The ring member (this edge excluded) whose container is `support`, or null; a collected
  /// member raises 0x2000d.
  KyrSubdConfusedEdge* FindInRingBySupport(KyrSubdOccurence* support);
  /// The partner, an intersection edge, of the first ring member whose container has the class
  /// of this edge's container and which has a partner.
  KyrSubdIntersectionEdge* FindIntersectionEdgeInRing();
  /// The projection result edge of this edge or of the first ring member that has one.
  KyrSubdIntersectionEdge* FindProjectionEdgeInRing();
  /// TRUE when `other` is this edge or a member of its ring.
  KyrSubdBoolean IsInReportRing(KyrSubdConfusedEdge* other);
  /// Merges the rings that the partner's intersection and the multi-confusion call for.
  void CheckReportCycle();
  /// Takes the edge out of its ring: its predecessor takes its successor (nothing in a ring of
  /// two); a collected member met on the walk raises 0x2000d.
  void LeaveReportRing();

  // ---- New virtual operation -------------------------------------------------------------

  /// Writes the trace of a projected edge.
  virtual void DumpProjection();

  // ---- Identity --------------------------------------------------------------------------

  /// The size of the object.
  std::size_t GetStaticMemoryBytes() const override;
  /// 4097 (0x1001).
  uint32_t GetSubdType() const override;
  /// "KyrSubdConfusedEdge".
  const char* IsA() const override;
  /// "CE" for the short form (TRUE), "SubdConfusedEdge" otherwise; nothing without buffer.
  void GetName(char* buffer, KyrSubdBoolean inLine) override;
  /// 677.
  int GetOrxSubdType() const override;
  /// TRUE.
  KyrSubdBoolean IsCE() const override;
  /// The confused partner.
  KyrSubdOccurence* RetrieveTwinOccurence() override;
  /// The edge itself.
  KyrSubdConfusedEdge* CastToConfusedEdge() override;
  /// TRUE.
  KyrSubdBoolean GetIsoDimContainer() override;
  /// TRUE.
  KyrSubdBoolean IsModifiable() override;

  // ---- Occurrence and edge overrides, in table order -------------------------------------

  /// Resets the lying-on domain, deletes the mappings and the direction, leaves the container,
  /// clears the links, then the edge's DeleteFromArrays.
  void DeleteFromArrays() override;
  /// A new empty confused edge with this edge's support, orientation, container and copied
  /// projection data.
  KyrSubdOccurence* CloneSelf() override;
  /// The edge's isolation with its partners, container, flattened link, owned point,
  /// projection link and ring.
  void Isolate() override;
  /// The clean-up variant: FALSE when the base clean-up or the flattened link disagreed.
  KyrSubdBoolean IsolateCleaner() override;
  /// Destroys the partner, isolates the edge and collects the bound intersection vertices that
  /// are left free.
  void Destroy(KyrSubdArrayOccurenceP* occurrences) override;
  /// Stores the container when it differs; an edge still flagged as contained raises 0x2000d.
  void SetContainer(KyrSubdOccurence* container) override;
  /// The container.
  KyrSubdOccurence* GetContainer() const override;
  /// The container.
  KyrSubdOccurence* ReturnContainer() override;
  /// Clears the contained flag and the container.
  void ResetContainer() override;
  /// Leaves the container's iso-dimension contents and resets the container.
  void RemoveFromContainerContents() override;
  /// Leaves the container's contents; the same call on the two bound intersection vertices.
  void RemoveInContainerContents();
  /// Joins the container's contents; the same call on the two bound intersection vertices.
  void AddInContainerContents() override;
  /// 0 (same dimension); -1 without container.
  int GetContainerDimension() const override;
  /// Accepts 0 and -1; anything else raises 0x2000d.
  void SetContainerDimension(int dimension) override;
  /// Checks the dimension, then SetContainer.
  void SetContainerAndDimension(KyrSubdOccurence* container, int dimension) override;
  /// With `dimension` 0, `oldContainer` the container and the contained flag set (else
  /// 0x2000d): the container becomes `newContainer`, which must be live.
  void ChangeContainerOfContent(KyrSubdOccurence* oldContainer, KyrSubdOccurence* newContainer,
                                int dimension) override;
  /// The partner.
  KyrSubdOccurence* RetrieveConfusedOccurence() override;
  /// The partner of the pair: the paired confused edge.
  KyrSubdOccurence* RetrieveIntersector() override;
  /// TRUE without container, else the container's answer.
  KyrSubdBoolean RetrieveOriVsMaterial() override;
  /// The one-line print of the edge.
  void SubdPrint();
  /// The edge's dump; the full form (FALSE) adds one line per link and tri-state.
  void SubdDumpDebug(KyrSubdBoolean inLine) override;
  /// The connectors and bars of the edge.
  void AddConnectorsAndBars(KyrSubdBoolean flag, KyrSubdArrayConnectorP& connectors,
                            KyrSubdArrayBarP& bars) override;
  /// SetMultiConfused on this edge, then on every other member of the ring.
  void PropagateMultiConfused(KyrSubdBoolean state) override;
  /// The healed result of the confusion.
  KyrSubdStatus ComputeHealedResult(KyrSubdOccurence* edge, KyrSubdOccurence* otherEdge,
                                    int mode) override;
  /// Redresses the geometry against the topology.
  KyrSubdStatus RedressGeomVsTopo() override;
  /// The intersection body of the edge.
  KyrVqWire* ComputeIntersectionBody(KyrVqBody* body, int flag) override;
  /// The separation of `treated` by this edge.
  KyrSubdStatus Separate(KyrSubdOccurence*& treated, KyrSubdArrayOccurenceP& pieces) override;
  /// The position of `other` against this edge.
  KyrSubdPosition Position(KyrSubdOccurence* other, KyrSubdPosition& position) override;
  /// The separation by an edge of any of the four kinds: the limits' intersection vertices
  /// that start or end the edge join the matching end vertex of `edge`, and the edge stays
  /// whole in `pieces` (1). Cutting kinds that do not fit raise 0x20005.
  KyrSubdStatus IsSeparatedByEdge(KyrSubdEdge* edge, KyrSubdArrayOccurenceP& pieces);
  KyrSubdStatus IsSeparatedByEdgeCurve(KyrSubdEdgeCurve* separator,
                                       KyrSubdArrayOccurenceP& pieces) override;
  KyrSubdStatus IsSeparatedByIntersectionEdge(KyrSubdIntersectionEdge* separator,
                                              KyrSubdArrayOccurenceP& pieces) override;
  KyrSubdStatus IsSeparatedByConfusionLimitEdge(KyrSubdConfusionLimitEdge* separator,
                                                KyrSubdArrayOccurenceP& pieces) override;
  KyrSubdStatus IsSeparatedByConfusedEdge(KyrSubdConfusedEdge* separator,
                                          KyrSubdArrayOccurenceP& pieces) override;
  /// The same for a virtual edge, stricter on the cutting kinds.
  KyrSubdStatus IsSeparatedByVirtualEdge(KyrSubdVirtualEdge* separator,
                                         KyrSubdArrayOccurenceP& pieces) override;
  /// In: the limits' intersection vertices without container and the edge itself become
  /// contents of `edge`.
  KyrSubdPosition IsPositionnedByEdge(KyrSubdEdge* edge) override;
  KyrSubdPosition IsPositionnedByEdgeCurve(KyrSubdEdgeCurve* edge) override;
  KyrSubdPosition IsPositionnedByIntersectionEdge(KyrSubdIntersectionEdge* edge) override;
  KyrSubdPosition IsPositionnedByConfusionLimitEdge(KyrSubdConfusionLimitEdge* edge) override;
  KyrSubdPosition IsPositionnedByConfusedEdge(KyrSubdConfusedEdge* edge) override;
  /// In, as IsPositionnedByEdge without making the edge a content.
  KyrSubdPosition IsPositionnedByVirtualEdge(KyrSubdVirtualEdge* edge) override;
  /// The boundary disconnection.
  void DisconnectBoundary(KyrSubdBoolean state) override;
  /// The interior disconnection.
  KyrSubdStatus DisconnectInterior(KyrSubdArrayOccurenceP& results) override;
  /// The disconnection of the class.
  KyrSubdStatus DisconnectClass(KyrSubdBoolean cutKind, KyrSubdArrayOccurenceP* pieces) override;
  /// Removes the edge degenerated to a point.
  void DestroyDegeneratedEdge(KyrVqListCells* removed) override;
  /// Cuts the edge at its cutting vertices.
  KyrSubdStatus EdgeDisconnectInterior(KyrSubdArrayOccurenceP& pieces,
                                       KyrSubdArrayConfusedEdgeP* confused,
                                       KyrSubdArrayArrayConfusedEdgePP* confusedArrays) override;
  /// Cuts the edge at `vertex`.
  void BuildCutVertices(KyrSubdIntersectionVertex* vertex, KyrSubdBoundingVertex*& nextStart,
                        KyrSubdBoundingVertex*& currentEnd) override;
  /// Absorbs a homogenised cutting, an intersection edge of this edge's model edge (else
  /// 0x2000d), made multi-confused (KyrSubdConfusedEdge_AbsorbCutting.cpp): in a ring, the
  /// partners of the members facing the container (an edge curve) across the current shell, or
  /// from the level that leaves it across both of the container's shells, take its confusion
  /// limits and projection records; its linked edge and the pairs along the ring forget their
  /// sides and first order; the ring of the linked edge's confusion joins this ring; the cutting
  /// leaves the session's pending cuttings and is collected. `slot` is not read.
  void AbsorbHomogenizedCutting(int slot, KyrSubdEdge* cutting) override;
  /// Whether the edge is a dead end.
  int IsADeadEnd() override;
  /// Nothing: a confused edge that joined a model edge stands on its container, which is a
  /// use of the class of its own and answers for the border there. A live face given with a
  /// wire is the engine internal error.
  void RetrieveBorderInRef(KyrSubdFace* face, KyrVqWire* wire,
                           KyrSubdArrayOccurenceP& output) override;
  /// The multi-confused state of the edge.
  void SetMultiConfused(KyrSubdBoolean state) override;
  /// The bounding edge's clean-up before deletion.
  void PreDeleteClean() override;
  /// The clone recorded in `map`; otherwise (the edge must be lying on, else 0x2000d) a new
  /// empty edge recorded first and filled by CopyData.
  KyrSubdOccurence* Clone(KyrCloneManager& manager, KyrOrxHashTableWithAssoc& map) override;
  /// Copies a confused edge `source` (another kind raises 0x2000d).
  void CopyData(KyrSubdOccurence* source, KyrCloneManager& manager,
                KyrOrxHashTableWithAssoc& map) override;
  /// The container faces reached through the container, the ring and the partner.
  void _GetAllContainerFaces(short mode, KyrOrxHashTable& faces, KyrOrxHashTable& visited,
                             unsigned char flag) override;
  /// The container's container face.
  KyrSubdFace* RetrieveContainerFace(KyrSubdArrayFaceP* faces) override;
  /// The border of the confused edge: the border of the edge it lies along (its container); null
  /// without container or when the container is no engine edge.
  KyrSubdEdge* RetrieveBorder() override;
  /// The container and the partner's container (the partner must be live).
  void GetContainerPair(KyrSubdOccurence*& container, KyrSubdOccurence*& partnerContainer);
  /// The macro points of the limits.
  void UpdateMacroPoints() override;
  /// The model edge; none raises 0x2000d.
  KyrVqEdge* ComputeAdequatEdge() override;
  /// Shows the two bound intersection vertices: the start one with colour (0, 15, 0), the end
  /// one with (15, 0, 0); the given colour is not used. Both limit vertices and their
  /// intersection vertices must be live (else 0x2000d).
  void VisuEdge(int red, int green, int blue) override;
  /// The lying-on mark.
  KyrSubdBoolean IsLyingOn() const override;
  /// The topology the object lies on (see the .cpp), null when none.
  KyrVqTopology* RetrieveVqLyingOn() override;
  /// Sets the lying-on mark and the lying-on domain. TRUE needs a container of dimension 1 with
  /// an edge domain, which becomes the lying-on domain (else the edge leaves its container and
  /// 0x2000d is raised); FALSE resets the domain; any other value raises 0x2000d. An associated
  /// intersection edge takes the new mark (without registration).
  void SetLyingOn(KyrSubdBoolean state) override;
  /// The stored lying-on edge domain.
  KyrVqEdgeDomain* RetrieveLyingOnEdgeDomain() override;
  /// Stores `domain` as the lying-on domain: the former one withdraws the edge's registration
  /// under its class, the new one registers it (an edge without class writes a message line).
  void SetLyingOnDomain(KyrVqEdgeDomain* domain);
  /// Stores the position of the bounding edge lain on in `domain`, then the domain.
  void SetLyingOnDomainAndPosition(KyrVqEdgeDomain* domain, int position);
  /// The position of the bounding edge lain on in the lying-on domain (-1 when none).
  int GetLyingOnPosition() const { return _LyingOnRank; }
  /// After reading: the bounding edge at the stored position of the lying-on domain becomes the
  /// container and the edge is set lying-on. Without domain, an impossible null.
  void RestoreLyingOn();
  /// The model's answer for a confused edge.
  KyrSubdBoolean BelongsToLyingOn(KyrSubdBoolean& representation) override;
  /// The model's duplication of the edge.
  KyrSubdOccurence* CreateSubd(KyrVqduplicateManager* manager) override;
  /// The objects linked to the edge's duplication.
  void GetLinkedToDuplicateWith(KyrSubdArrayOccurenceP& linked) override;
  /// The one-line description of the edge.
  void Dump(KyrOrxOutput& out) override;
  /// Writes the edge's lying-on record (KyrSubdWriteConfusedEdgeRecord).
  void Stream(KyrSubdStream& table) override;
  /// Reads the edge's lying-on record into this new, empty edge (KyrSubdReadConfusedEdgeRecord).
  void UnStream(KyrSubdStream& table) override;

  /// A copy of this confused edge on `edge` (KyrSubdConfusedEdge_DuplicateOnEdge.cpp), between
  /// copies of its ends' intersection vertices on `edge`, `relative` giving the copy's
  /// orientation against this one (-1 reverses it and its orientation against the class); the
  /// copy is an iso-dimension content of `edge` and an occurrence of the model edge. A dead
  /// edge or a missing model edge or support raises 0x2000d, a limit bounding nothing 0x2000c,
  /// a `relative` other than 1 and -1 0x20006.
  KyrSubdConfusedEdge* DuplicateOnEdge(KyrSubdEdge* edge, KyrSubdBoolean relative);

 public:
  // ---- Journal (KyrSubdConfusedEdge_Journal.cpp) -----------------------------------------
  /// Reports the model cell of the edge, when it has one, created from the model cells of its
  /// container and of its linked confused edge's container; with `full`, the extremities of
  /// both edges are journaled too. A missing journal raises 0x2000d.
  void BuildJournal(KyrOrxJournalList* journal, bool full);

 private:
  /// Appends the edge to the session's array of confusion occurrences, when there is one.
  void Register();
  /// Frees the owned mappings and direction and clears the links to other objects.
  void FreeOwnedAndClearLinks();
  /// The homogenisation of two references that both carry an intersection edge: their cuts
  /// flattened onto one merged curve when they lie on opposite sides, else one reference
  /// absorbing the other.
  void HomogenizeIntersections(KyrSubdConfusedEdge* refA, KyrSubdConfusedEdge* refB,
                               KyrSubdIntersectionEdge* ieA, KyrSubdIntersectionEdge* ieB,
                               KyrSubdBoolean redA, KyrSubdBoolean redB, KyrSubdBoolean rel,
                               int lucarne, KyrSubdHomogenizationTable* table);
  /// Drops the merge mapping when the partner holds the same one (the partner deletes it).
  void LeaveSharedMergeMapping();

  KyrSubdOccurence* _Container = nullptr;
  KyrSubdConfusedEdge* _Report = nullptr;
  KyrSubdConfusedEdge* _PotentiallyRemoved = nullptr;
  KyrSubdOccurence* _RedondancyCriteria = nullptr;
  KyrSubdIntersectionEdge* _FlattenedIE = nullptr;
  KyrSubdOccurence* _ProjectionResult = nullptr;
  KyrSubdBoolean _RedondancyReference = KyrSubdBooleanFalse;
  KyrSubdBoolean _ThisVsProjection = static_cast<KyrSubdBoolean>(0);
  KyrPointOnEdgeCurve* _POEC = nullptr;
  KyrSubdBoolean _IsPOECOwned = KyrSubdBooleanFalse;
  KyrMathSetOfPointsND* _MergeMapping = nullptr;
  KyrMapX* _ProjectionMapping = nullptr;
  double _Distance = 0.0;
  KyrMathDirection* _ProjectionDirection = nullptr;
  KyrSubdBoolean _IsLyingOn = KyrSubdBooleanFalse;
  KyrSubdBoolean _Reported = KyrSubdBooleanFalse;
  KyrVqDomain* _LyingOnDomain = nullptr;
  int32_t _LyingOnRank = -1;
  int _FlattenedState = 0;
  int _SecondState = 0;
};
