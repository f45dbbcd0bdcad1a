#pragma once

#include <cstdint>

#include "KyrSubdEdge.h"

#include "KyrListTypes.h"

class KyrCurve;
class KyrSubdBoundingVertex;
class KyrVqVertex;
class KyrSubdIntersectionVertex;
class KyrSubdArrayOccurenceP;
class KyrSubdArrayEdgeP;
class KyrMathPoint;
class KyrPointOnEdgeCurve;
class KyrSoftwareConfiguration;
class KyrSubdArrayBoundingVertexP;
class KyrSubdArrayIntersectionVertexP;
class KyrSubdArrayConfusedEdgeP;
class KyrSubdHomogenizationTable;
class KyrSubdConfusionLimitVertex;
class KyrSubdConfusedEdge;
class KyrSubdArrayVqShellP;
class KyrSubdArrayBoundingEdgeP;
class KyrSubdFace;
class KyrVqDomain;
class KyrVqEdgeDomain;
class KyrVqWire;
class KyrVqShell;
class KyrSubdLayDownInterval;

/// The engine occurrence of one use of an input edge in an edge domain (a loop of a face or a
/// wire). The bounding edges of one edge domain form a circular chain through their previous and
/// next links; the domain records its first edge. The base of the edge curve, the virtual edge
/// (a gap of a hermetised domain: subdivision type 0x401, no support) and the confusion-limit
/// edge. It is always made as one of them.
///
/// State: the edge domain (not owned, null outside any domain), the previous and next edges of
/// the chain (not owned), and, in the engine edge's flag word, the orientation against the edge
/// domain (bits 16-19: 1, -1, 0 none or 2 unset) and the inserted-in-domain bit.
///
/// Invariant: inside a domain the chain is circular and every neighbour is live; a walk that
/// meets a null or collected neighbour raises the engine internal error 0x2000d.
///
/// Allocation: the occurrence pool. Errors: 0x2000d for broken links and missing class or face,
/// 0x20006 for a side or orientation outside the accepted values, 0x20002 for the operations
/// that only the subclasses offer.
class KyrSubdBoundingEdge : public KyrSubdEdge {
 public:
  /// A bounding edge outside any domain.
  KyrSubdBoundingEdge();
  /// The same on a support curve between two points on edge curve (see KyrSubdEdge).
  KyrSubdBoundingEdge(KyrCurve* support, KyrPointOnEdgeCurve* start, KyrPointOnEdgeCurve* end);
  /// Clears the previous and next links (not the domain), then destroys the edge part.
  ~KyrSubdBoundingEdge() override;

  // ---- Identity --------------------------------------------------------------------------

  /// 0xF01.
  uint32_t GetSubdType() const override;
  /// "KyrSubdBoundingEdge".
  const char* IsA() const override;
  /// The edge itself.
  KyrSubdBoundingEdge* CastToBoundingEdge() override;

  // ---- Edge domain and chain -------------------------------------------------------------

  /// The edge domain, null when none.
  KyrVqEdgeDomain* RetrieveEdgeDomain() override;
  /// The edge domain, null when none.
  KyrVqEdgeDomain* ReturnEdgeDomain() const { return edgeDomain_; }
  /// Stores `domain` (nothing when unchanged). For an edge curve inserted in its domain with a
  /// support, the support's attachment moves from the old domain to the new one.
  void SetEdgeDomain(KyrVqEdgeDomain* domain);
  /// The next edge of the chain, gaps skipped as GetNextInEdgeDomainBis does; the stored next
  /// edge directly when it is set and the edge has no domain or the next edge is no gap.
  KyrSubdBoundingEdge* GetNextInEdgeDomain() const;
  /// The next edge of the chain: from this edge, while the current edge's domain is hermetic (and
  /// not frozen and naturally hermetic), gaps (type 0x401) are stepped over; null when a null
  /// link is met after the first step. A null or collected next link raises 0x2000d.
  KyrSubdBoundingEdge* GetNextInEdgeDomainBis() const;
  /// The same walk backwards on the previous links.
  KyrSubdBoundingEdge* GetPreviousInEdgeDomain() const;
  /// The nearest gap after this edge (the first edge without parametric support), null when
  /// the walk meets a null link or comes back to this edge. A null or collected next link
  /// raises 0x2000d.
  KyrSubdBoundingEdge* GetNextGapInEdgeDomain() const;
  /// The same walk backwards on the previous links.
  KyrSubdBoundingEdge* GetPreviousGapInEdgeDomain() const;
  /// The stored next edge.
  KyrSubdBoundingEdge* GetNextLink() const { return nextInEdgeDomain_; }
  /// The stored previous edge.
  KyrSubdBoundingEdge* GetPreviousLink() const { return previousInEdgeDomain_; }
  /// Stores the next edge unchanged.
  void SetNextInEdgeDomain(KyrSubdBoundingEdge* edge) { nextInEdgeDomain_ = edge; }
  /// Stores the previous edge unchanged.
  void SetPreviousInEdgeDomain(KyrSubdBoundingEdge* edge) { previousInEdgeDomain_ = edge; }

  /// The edge domain when it is a loop, else null.
  KyrVqLoop* ReturnLoop() override;
  /// The edge domain when it is a wire, else null.
  KyrVqWire* ReturnWire() override;
  /// Null without domain; the domain when the edge is inserted in it and it is a loop; any
  /// other case raises 0x2000d.
  KyrVqLoop* RetrieveLoop() override;
  /// The same for a wire.
  KyrVqWire* RetrieveWire() override;
  /// The face of the edge domain's loop; null without domain or for a wire.
  KyrSubdBoundingFace* RetrieveFace() override;
  /// The engine face of the edge domain's loop whatever its kind: its bounding face, else the
  /// loop's owning engine face (the confused face that holds a confused loop); null without
  /// domain or for a wire.
  KyrSubdFace* RetrieveLoopFace();
  /// The container face: null when the edge is not on a loop, else the loop's engine face, a
  /// bounding face or the confused face of a confused loop (live, else 0x2000d). With `faces`
  /// and a bounding face, the faces met around the edge through its adjacent edges from the
  /// face's shells are appended to it.
  KyrSubdFace* RetrieveContainerFace(KyrSubdArrayFaceP* faces) override;

  // ---- Orientations and sides ------------------------------------------------------------

  /// The orientation against the edge domain (bits 16-19): 1 and -1 as stored, 0 as 0, any
  /// other value as 2.
  KyrSubdBoolean GetOriVsEdgeDomain() override;
  /// Stores 1 as 1, -1 as -1, 0 as 0 and any other value as 2.
  void SetOriVsEdgeDomain(KyrSubdBoolean orientation) override;
  /// The orientation against the material: 1 without domain; for a wire the orientation against
  /// the domain; for a loop located 2, 2 when that orientation is 2, else its opposite; for
  /// another loop it is combined with the loop's orientation against its face.
  KyrSubdBoolean RetrieveOriVsMaterial() override;
  /// Records the orientation against the edge domain from a side (1 or -1, else 0x20006) on
  /// the edge's face, through the loop, the face's and the class's orientations.
  void SetSide(short side);
  /// The side (1, -1, 2, or -2) of the edge on its face, against `shell` when given (mode 0 reads
  /// the face's upward entries, another mode its left and right shells; a shell on neither
  /// side answers 2). An orientation against the material outside 1, -1, 0 raises 0x20006; a
  /// missing class raises 0x2000d.
  short GetSubdSide(KyrVqShell* shell, int mode);
  /// The orientation of the class in the edge domain: 1 negated once for each of the class's
  /// geometry orientation, the orientation against the class and the one against the edge
  /// domain that is -1. A missing class goes to the null report.
  short GetOriClassInItsEdgeDomain();
  /// The side of the edge against the material of its face combined with the orientation
  /// against the class; 2 when any of them is unset.
  KyrSubdBoolean IsLeft();
  /// TRUE when the edge's face has both a left and a right shell.
  KyrSubdBoolean IsWallLimit();
  /// The orientation of the class against the intersection skin: the product of the
  /// orientation against the material, the face's orientation and the orientation against the
  /// class (2 when any is 2). The loop and its live face must exist (else 0x2000d).
  KyrSubdBoolean RetrieveOriClassVsIS();
  /// The occurrences of the same class that lie on `faces`: none, one (left) or two (left then
  /// right); more, a null class or a null occurrence raise 0x2000d.
  void _RetrieveLeftRight(KyrSubdArrayOccurenceP& faces, KyrSubdBoundingEdge*& left,
                          KyrSubdBoundingEdge*& right);
  /// The face's only shell when the face has exactly one upward entry, else null; without face
  /// the edge's wire.
  KyrVqDomain* RetrieveSingleTopLevelDomain();
  /// The edge's DisconnectBoundary (FALSE).
  void AdjacentDisconnectBoundary();
  /// The edge's DisconnectInterior.
  KyrSubdStatus AdjacentDisconnectInterior(KyrSubdArrayOccurenceP& results);

  /// Runs the engine's degenerate-edge detection on the previous edge of the domain, then on
  /// this edge. A missing previous edge raises 0x2000d.
  void DetectDegeneratedEdge();
  /// Takes a degenerated edge out of its wire: the edge leaves its domain and is destroyed,
  /// then its cutting occurrences and what their destruction leaves behind.
  void DestroyDegeneratedEdgeInWire();
  /// Creates the confusion between this edge and `other` that the intersection of faces
  /// missed (KyrSubdBoundingEdge_MissedConfusion.cpp); `created` receives the new confused edge
  /// or null. The ends of `other` are brought onto this edge
  /// (ComputeIntersectionVertexByProjection); on this edge and apart, a confused edge is made
  /// between them (an end already holding the corner it needs is duplicated), on a new model
  /// edge of the session's container body on this edge's edge curve, an iso-dimension content
  /// of this edge, and `other` is flattened onto it: then the two are confused partners
  /// (relative 1 when `other`'s start comes first along this edge), an intersection edge
  /// `other` loses its container dimension (-1), and the model vertices of its ends become
  /// twins; a flattening without curve destroys the new edge (status 2 when it reported 1).
  /// Status 1; 2 when the two ends stand at one place, or when they lie on another edge that is
  /// no gap edge (an internal error below the level "AbusiveErrorOnEdgeConfusion"). Without
  /// configuration, container body, `other`'s extremities or their model vertices: 0x2000d
  /// before anything is made. From the contact-error level on, an error becomes the inaccurate
  /// contact 4526 on this edge's model edges when there are some.
  KyrSubdStatus CreateMissedConfusion(KyrSubdEdge* other, KyrSubdConfusedEdge*& created);
  /// The projection datum of this whole edge onto the intersection edge `target`: a confused
  /// edge along this edge between its extremities' points, as oriented against its class as this
  /// edge, with (mode FALSE) a model edge on this edge's edge curve and two model vertices of its
  /// own in the session's container body, its ends placed on this edge by their location,
  /// recorded by `target` among its projection sources with the target's p-curve, and a creation
  /// item in the session's journal when it keeps one (KyrSubdBoundingEdge_ProjectionData.cpp).
  /// With mode TRUE the datum joins instead the target's class, its ends the model vertices of
  /// the target's start and end (the two edges' orientations against their classes agreeing) or
  /// end and start (disagreeing), and takes the class's gap as its distance. No target,
  /// extremity, factory, container body, support or edge curve, a mode other than TRUE and
  /// FALSE, and with mode TRUE an unset orientation or a target without class or model
  /// vertices, raise 0x2000d before anything is made.
  KyrSubdConfusedEdge* CreateProjectionData(class KyrSubdIntersectionEdge* target,
                                            KyrSubdBoolean mode);
  /// The projection datum of this edge onto the intersection edge `target`, which lies on
  /// `pcurve` and `targetCurve` from `targetStart` to `targetEnd`, the edge's parameter carried
  /// onto the target's by `mapping` (copied onto the datum, with `direction` when given): a
  /// confused edge along this edge between the points equivalent to the target's two (in that
  /// order for `orientation` 1, the other for -1), with a model edge and two model vertices of
  /// its own in the session's container body, recorded by `target` with `pcurve`, and a
  /// creation item in the session's journal when it keeps one
  /// (KyrSubdBoundingEdge_ProjectionData.cpp). A missing argument, extremity, factory, container
  /// body or equivalent point, an orientation against the class other than 1 and -1, and an
  /// `orientation` other than 1 and -1 raise 0x2000d.
  KyrSubdConfusedEdge* CreateProjectionDataViaMapping(
      class KyrSubdIntersectionEdge* target, class KyrPCurve* pcurve,
      class KyrEdgeCurve* targetCurve, class KyrPointOnEdgeCurve* targetStart,
      class KyrPointOnEdgeCurve* targetEnd, const class KyrMapX* mapping,
      const class KyrMathDirection* direction, short orientation);
  /// The projection datum of a part of this edge (over `limits` of its curve, the whole edge
  /// when null) that projects onto the intersection vertex `vertex`: a degenerated confused
  /// edge along this edge (KyrSubdBoundingEdge_ProjectionData.cpp), with a model edge and two
  /// model vertices of its own in the session's container body, its ends placed on this edge by
  /// their location, recorded by `vertex` among its projection sources, `direction` copied onto
  /// it when given, and a creation item in the session's journal when it keeps one. No vertex,
  /// factory, container body, extremity, support or edge curve raises 0x2000d.
  KyrSubdConfusedEdge* CreateDegenerateProjectionResultData(class KyrSubdIntersectionVertex* vertex,
                                                            const class KyrMathDirection* direction,
                                                            class KyrCrvLimits* limits);

  // ---- Overrides and added operations (KyrSubdBoundingEdge_Sides.cpp) ----------------------

  /// Removes the p-curve support from the engine's geometry factory (a missing factory or
  /// support raises 0x2000d).
  void RemoveAssociatedGeometry() override;
  /// Nothing for a bounding edge.
  void TouchDownTopology(KyrSubdOccurence* other, KyrSubdBoolean layDownBody, KyrSubdBoolean side,
                         KyrSubdArrayOccurenceP& results, double tolerance,
                         KyrSubdArrayEdgeP* edges) override;

  // ---- Touch-down on candidate faces (KyrSubdBoundingEdge_TouchDown.cpp) -------------------

  /// Lays the edge down on `faces` (required) within `tolerance`, `flag` handed to each face's
  /// touch-down, the occurrences kept appended to `results` (required): the older road below
  /// the level of ChooseTouchDownSolution, the newer one from it on. TRUE when the edge is
  /// covered.
  KyrSubdBoolean TouchDownTopology(class KyrSubdArrayBoundingFaceP* faces, double tolerance,
                                   KyrSubdBoolean flag, KyrSubdArrayOccurenceP* results);
  /// Tries the sorted faces in groups until the projection data made since the last kept group
  /// cover the edge; keeps the group of the smallest distance (the first one among equals),
  /// cleans the data of the others and gives their faces back their former cutting state. TRUE
  /// when some group covered the edge; otherwise every face tried gives its results, FALSE.
  KyrSubdBoolean TouchDownTopologyNew(class KyrSubdArrayBoundingFaceP* faces, double tolerance,
                                      KyrSubdBoolean flag, KyrSubdArrayOccurenceP* results);
  /// Tries the sorted faces one after the other, keeping every face's results, until the edge's
  /// data cover it: TRUE then, else the last coverage verdict (FALSE when none was made).
  KyrSubdBoolean TouchDownTopologyOld(class KyrSubdArrayBoundingFaceP* faces, double tolerance,
                                      KyrSubdBoolean flag, KyrSubdArrayOccurenceP* results);
  /// Appends to `records` (required) one touch-down record per face of `faces` (required) whose
  /// box meets the edge's box: the larger distance of the edge's two end points to the face
  /// (1.0 at most), indexed in the order of `faces` at the sort level (else all 0); the whole
  /// array is then sorted nearest first.
  void SortTouchDownFaces(class KyrSubdArrayBoundingFaceP* faces,
                          class KyrSubdArrayTouchDownDataP* records);
  /// Appends to `cuttingFaces` (required) the faces of `shell` cut at the confusion points of the
  /// vertices on the edge and of the contents of `vertex` (an extremity of this edge); with
  /// `faces` given, only the faces among them stay.
  void PropagateTouchDownTopology(KyrVqShell* shell, KyrSubdBoundingVertex* vertex,
                                  class KyrSubdArrayBoundingFaceP* faces,
                                  class KyrSubdArrayFaceP* cuttingFaces);
  /// Removes the edge's projection data (their results forget them; with `destroyResults` TRUE
  /// the results go too), the vertices on the edge (none may carry a confusion limit) and the
  /// projection data of both extremities.
  void CleanProjectionData(KyrSubdBoolean destroyResults);
  /// The highest domain of the loop's face, null for a loop without face, the wire without
  /// loop; otherwise 0x20002.
  KyrVqDomain* GetHighestDomain() override;

  /// The occurrences on the left and right of the edge among `faces`: refused (0x20002).
  virtual void RetrieveLeftRight(KyrSubdArrayOccurenceP& faces, KyrSubdBoundingEdge*& left,
                                 KyrSubdBoundingEdge*& right);
  /// The orientation against the limit: refused (0x20002).
  virtual KyrSubdBoolean RetrieveOriVsLimit();
  /// The dump of the scar edges: refused (0x20002).
  virtual void DumpScarEdges();
  /// The edge on the left: refused (0x20002).
  virtual KyrSubdBoundingEdge* RetrieveLeft(KyrSubdBoolean& side);
  /// The edge on the right: refused (0x20002).
  virtual KyrSubdBoundingEdge* RetrieveRight(KyrSubdBoolean& side);
  /// Nothing for a plain bounding edge.
  virtual void SetMultiConfusedOnHomologue(KyrSubdBoolean flag);
  /// Destroys the multi-confusion: refused (0x20002).
  virtual void DestroyMultiConfused();
  /// The flattened edge: null (a confusion-limit edge answers its own).
  virtual KyrSubdEdge* GetFlattened();
  /// The self-check inventory line of the edge (KyrSubdBoundingEdge_Inventory.cpp).
  virtual void Inventory(int level, char* text);
  /// Flattens the edge onto an intersection edge: refused (0x20002).
  virtual void Flatten(KyrSubdIntersectionEdge* edge, KyrSubdBoolean flag);
  /// Adds the faces around the edge to a skin against the 3D disconnector: refused (0x20002).
  virtual KyrSubdBoolean AddAdjacentFacesVs3DDisconnector(KyrSubdIntersectionSkin* skin,
                                                          KyrVqShell* shell, uint8_t flag);
  /// A point of the edge out of any scar: refused (0x20002).
  virtual KyrSubdBoolean EvaluateXYZPointOutOfScar(KyrMathPoint& point, KyrSubdBoolean& found);
  /// Builds the scar of the edge: refused (0x20002).
  virtual void BuildScar();
  /// Links the edge with its cutting: nothing for a plain bounding edge.
  virtual void LinkWithCutting(KyrSubdEdge* first, KyrSubdEdge* second);

  // ---- Lay-down continuation (KyrSubdBoundingEdge_Admissibility.cpp) ----------------------

  /// The lay-down interval that continues `interval` past its leading end, seen in `direction`
  /// (TRUE: this edge is the interval's first edge; FALSE: its second), onto this edge and
  /// `other`, towards `limit` (a vertex of this edge): a bridge from the leading end to where
  /// `other`'s vertex lands on this edge, or an extension of both stretches up to the far end.
  /// Null when the edges part beyond `tolerance`; the caller owns the answer. Missing arguments,
  /// a direction other than TRUE or FALSE and inconsistent ends raise 0x2000d.
  KyrSubdLayDownInterval* ComputeAdmissibility(KyrSubdBoolean direction, KyrSubdEdge* other,
                                               KyrSubdBoundingVertex* limit,
                                               KyrSubdLayDownInterval* interval, double tolerance);

  // ---- Scar position report along a confusion border (KyrSubdBoundingEdge_ScarReport.cpp) --
  //
  // A confused face walks its confusion limits; consecutive limits whose supports face the same
  // face (or continuing faces) across `shell` make a scar. When a scar ends and none of its
  // intersection edges has a position other than Boundary, one of them is positioned from the
  // confusion border. The walk's state lives in the caller's variables.

  /// Grows the scar with the limit `start` that this edge supports, `inter` being the edge
  /// whose positions tell whether the scar is already positioned. Nothing happens when this
  /// edge faces no live edge across `shell`. A null shell or a dead `inter` raises 0x2000d.
  void ConstructScarForPositionReport(KyrVqShell* shell, KyrSubdIntersectionEdge* inter,
                                      KyrSubdBoolean& ended, KyrSubdBoolean& closed,
                                      int& closeIndex, int& count, int& firstIndex,
                                      KyrSubdBoundingEdge*& previous, KyrSubdFace*& face,
                                      KyrSubdBoundingEdge*& next, KyrSubdBoundingEdge*& first,
                                      KyrSubdBoundingEdge* start);
  /// When the scar has ended (`ended` TRUE) and none of its edges is positioned, positions the
  /// first one that the confusion border can position (the limits' `_Inter` under `twin`),
  /// then starts the next scar at this edge when the last one was closed by it, or clears it.
  /// `ended` is TRUE on return. A null shell or a dead edge of the scar raises 0x2000d.
  void CheckScarPositionReport(KyrVqShell* shell, KyrSubdBoolean& ended, KyrSubdBoolean& closed,
                               int& closeIndex, int& firstIndex, int& count,
                               KyrSubdBoundingEdge*& first, KyrSubdBoundingEdge*& previous,
                               KyrSubdFace*& face, KyrSubdBoundingEdge*& next,
                               KyrSubdBoolean twin);

  // ---- Neighbourhood queries (KyrSubdBoundingEdge_Neighbourhood.cpp) ----------------------
  //
  // Short walks over the links of the edge and of the model; none changes anything but its
  // outputs. Missing mandatory arguments, null entries of class lists and dead edges met in walks
  // raise the engine internal error 0x2000d.

  /// The shell that the faces of this edge and `other` (required) share: null when either has no
  /// bounding face or they share none; the one they share; the session's current shell (may be
  /// null) when they share several.
  KyrVqShell* RetrieveCommonShell(KyrSubdBoundingEdge* other);
  /// The single shell of the edge: the first or second shell when only one is set; with both,
  /// `shell` when it is one of them, else null from KyrOrxVersionLevel_Compatible_NonManifoldCase
  /// on (0x2000d below it); neither raises 0x2000d.
  KyrVqShell* RetrieveMonomeShell(KyrVqShell* shell);
  /// The edge common to the pairs (this, `b`) and (`c`, `d`): this edge when it is `c` or `d`,
  /// else `b` when it is, else null. A missing argument raises 0x2000d.
  KyrSubdBoundingEdge* RetrieveCommonEdgeInBinomial(KyrSubdBoundingEdge* b, KyrSubdBoundingEdge* c,
                                                    KyrSubdBoundingEdge* d);
  /// Adds once to `faces` the edge's face and the face of the edge adjacent across `shell`; with
  /// `flag` TRUE also the faces around both extremities in the shell.
  void ExtractFacesFromShell(KyrVqShell* shell, KyrSubdBoolean flag, KyrSubdArrayFaceP* faces);
  /// For a frozen class only: appends once the shell of each edge-curve occurrence of the class
  /// that lies on an unfrozen loop of a face of a shell, and, for an occurrence with as many
  /// lower-dimension contents as this edge, its extremity whose class is `vertex` (else its end).
  void FindShellsAndBV(KyrVqVertex* vertex, KyrSubdArrayBoundingVertexP* vertices,
                       KyrSubdArrayVqShellP* shells);
  /// The next edge of the domain, from this one on, that has this edge's class; null when the
  /// walk ends or comes back to this edge.
  KyrSubdBoundingEdge* FindEdgeInSameEdgeDomainAndSameClass();
  /// Appends the edge to `edges` when its face is in `faces` (both required).
  void IsFaceInReference(KyrSubdArrayFaceP* faces, KyrSubdArrayBoundingEdgeP* edges);
  /// The model edges whose uses share the p-curve of the edge curve `edge` in its originating
  /// face, appended to `list`; nothing for another kind or without p-curve. `configuration` is
  /// not read.
  static void GetOriginalEdges(KyrSubdEdge* edge, KyrSoftwareConfiguration* configuration,
                               KyrListPtrKyrTopology& list);
  /// FALSE without confused edge, else its _IsMultiConfusedReference.
  KyrSubdBoolean IsMultiConfusedReference();
  /// Whether the parameter of `vertex` (required, live) lies within an interval of the edge's
  /// homogenisation table whose two limits are set; false without table.
  bool IsParametricallyInsideAConfusedEdge(KyrSubdIntersectionVertex* vertex);

  // ---- Reports of intersection vertices (KyrSubdBoundingEdge_Reports.cpp) -----------------
  //
  // Carrying a cut from one occurrence of the edge's class to this one. Dead or missing
  // occurrences where live ones are needed raise 0x2000d; orientations outside 1 and -1 raise
  // 0x20006 where named.

  /// The edge's IsTouched when it is not FALSE; otherwise the IsTouched of the start's adjacent
  /// vertex unless FALSE, then that of the end's (both extremities and adjacent vertices needed).
  KyrSubdBoolean NeedReport();
  /// The intersection vertex standing for `v` (cut on `other`, of this edge's class) on this
  /// edge: the report already in v's ring (`created` FALSE), the candidate when it is confused
  /// with the new report or placed at the matching vertex (FALSE), or a new one (TRUE); the
  /// rings of v and the answer are joined. `vertices` is kept for the corner treatment.
  KyrSubdIntersectionVertex* ReportOnEdgeCurve(KyrSubdIntersectionVertex* v,
                                               KyrSubdIntersectionVertex* candidate,
                                               KyrSubdBoundingEdge* other,
                                               KyrSubdArrayIntersectionVertexP* vertices,
                                               KyrSubdBoolean& created);
  /// The short form used when the twin edge is known: the report already in v's ring; else,
  /// for a vertex not placed at a vertex, a new report on this edge joined to v's ring; else the
  /// walk around the corner of v's bounding vertex, where every vertex at its point across the
  /// current shell stands for v (the one placed there or a new one).
  KyrSubdIntersectionVertex* ReportOnEdgeCurve(KyrSubdIntersectionVertex* v,
                                               KyrSubdBoundingEdge* other);
  /// Reports every cut of this edge onto `passive`, another occurrence of the class.
  void ReportOnPassive(KyrSubdBoundingEdge* passive);
  /// A new confused edge along this edge with the limits of `confused` (orientation -1 crosses
  /// them).
  KyrSubdConfusedEdge* ReportConfusion(KyrSubdConfusedEdge* confused, KyrSubdBoolean orientation,
                                       KyrSubdBoolean markLimits);
  /// Gathers the binomial and monomial edges around the edge and reports between them.
  KyrSubdBoolean BuildReport(KyrSubdArrayIntersectionVertexP* vertices,
                             KyrSubdArrayOccurenceP* occurrences, KyrSubdArrayEdgeP* edges,
                             KyrSubdBoolean self);
  /// A new intersection vertex on `point`, linked into the edge by its kind and given a new model
  /// vertex of the session's container body; null, and nothing left, when the point is not on
  /// the edge (kind 8).
  KyrSubdIntersectionVertex* BuildIVFromPOEC(KyrPointOnEdgeCurve* point);
  /// Appends the inner intersection vertices, then those of the start and of the end vertex.
  void RetrieveAllIV(KyrSubdArrayOccurenceP* occurrences);
  /// The first confused edge along this edge whose start (else end) limit lies at b's class,
  /// that limit written to `limit`; null when none.
  KyrSubdConfusedEdge* RetrieveConfusionCriteria(KyrSubdBoundingVertex* b,
                                                 KyrSubdConfusionLimitVertex*& limit);
  /// Every (confused edge, limit) pair whose limit lies at b's class; one edge twice when both
  /// its limits do.
  void RetrieveConfusionCriterias(KyrSubdBoundingVertex* b,
                                  KyrSubdArrayConfusedEdgeP* confusedEdges,
                                  KyrSubdArrayBoundingVertexP* limits);
  /// The limit intersection vertex, placed at b or its adjacent vertex, of the first confused
  /// edge along this edge that matches `confused` and is not reported from `other`.
  KyrSubdIntersectionVertex* RetrieveConfusionLimit(KyrSubdConfusedEdge* confused,
                                                    KyrSubdBoundingVertex* b,
                                                    KyrSubdBoundingEdge* other);
  /// Writes the start and end bounding vertices in the direction of the edge domain (swapped
  /// for orientation -1); another orientation raises 0x20006, a dead extremity 0x2000d.
  void RetrieveLimitsVsEdgeDomain(KyrSubdBoundingVertex*& start, KyrSubdBoundingVertex*& end);

  // ---- Absorption of redundant cuttings (KyrSubdBoundingEdge_Absorb.cpp) -----------------

  /// Absorbs the confused free cuttings into one another, then into the confused limited ones.
  /// `free` must be given and empty (0x2000d); it holds the surviving free cuttings after.
  void AbsorbRedondantCutting(KyrSubdHomogenizationTable* table, KyrSubdArrayIntersectionVertexP* free,
                              KyrSubdArrayIntersectionVertexP* vertices);
  /// The lighter absorption run before the second report.
  void AbsorbRedondantCuttingForSecondReport();
  /// Removes duplicate inner vertices of one class that carry no track (and their report on
  /// `other`).
  void SuppressNoTrackIV(KyrSubdBoundingEdge* other);
  /// Destroys the cuttings that the confusions along the edge make redundant.
  void EliminateConfusionRedondancy2x2(KyrVqEdgeDomain* domain);
  /// Eliminates the redundancy at the end of the edge in the direction of its domain.
  void EliminateIntersectionRedondancy2x2();
  /// The same for an edge of a wire.
  void EliminateIntersectionRedondancy2x2FromWire();
  /// Writes the edge's cuttings (a newline alone when it has none) to the output stream.
  void DumpCuttings();

  // ---- Coupling and confusion homogenisation (KyrSubdBoundingEdge_Coupling.cpp) ------------
  //
  // Two occurrences of one model edge end cut alike; a free border agrees with itself. Tables
  // passed by address are outputs that these operations may create, replace, delete and null;
  // the caller deletes what is left. "Must" failures raise the engine internal error 0x2000d.

  /// The guarded report between this edge and `other` (live): HomogenizeConfusion, then
  /// HomogenizeVertices, with two local working arrays. An engine failure deletes and nulls
  /// both tables, writes ">>>>>>>>>>>>>> REPORT SUR BORD[tag] KO <<<<<<<<<<<<" and throws a
  /// KyrTopOpInError "TopObInBoolImpossibleReport_ERR_4506" located on a new body holding the
  /// model edge. Answers the homogenisation's result.
  KyrSubdBoolean AdjacentVerticesCoupling(KyrSubdBoundingEdge* other,
                                          KyrSubdArrayOccurenceP* occurrences,
                                          KyrSubdArrayIntersectionVertexP* vertices,
                                          KyrSubdHomogenizationTable** table,
                                          KyrSubdHomogenizationTable** otherTable);
  /// The guarded homogenisation of a free border; a failure throws the same input error with
  /// the trace ">>>>>>>>>>>>>> REPORT SUR BORD LIBRE[" (the table is left as it is).
  void VerticesCouplingOnOneSide(KyrSubdArrayOccurenceP* occurrences,
                                 KyrSubdArrayIntersectionVertexP* vertices,
                                 KyrSubdHomogenizationTable** table);
  /// Homogenises the confusions of this edge and `other` (live; both on loops): each gets its
  /// table, its redundant cuttings absorbed into `work` / `otherWork`, and the tables are paired
  /// or reported one onto the other. FALSE unless both tables existed (then the pairing's
  /// answer). An error deletes and nulls both tables and passes on.
  KyrSubdBoolean HomogenizeConfusion(KyrSubdBoundingEdge* other,
                                     KyrSubdArrayOccurenceP* occurrences,
                                     KyrSubdHomogenizationTable** table,
                                     KyrSubdHomogenizationTable** otherTable,
                                     KyrSubdArrayIntersectionVertexP* vertices,
                                     KyrSubdArrayIntersectionVertexP* work,
                                     KyrSubdArrayIntersectionVertexP* otherWork);
  /// The same for an edge without partner (free border, wire); `work` is required. Free
  /// cuttings standing for a confusion limit of their class on a common edge are collected.
  void HomogenizeConfusionOnOneSide(KyrSubdArrayOccurenceP* occurrences,
                                    KyrSubdHomogenizationTable** table,
                                    KyrSubdArrayIntersectionVertexP* vertices,
                                    KyrSubdArrayIntersectionVertexP* work);
  /// The second pass after HomogenizeConfusion: the working vertices of both edges are coupled
  /// between them; when a coupling was made, the tables are remade.
  void HomogenizeVertices(KyrSubdBoundingEdge* other, KyrSubdArrayOccurenceP* occurrences,
                          KyrSubdArrayIntersectionVertexP* vertices,
                          KyrSubdArrayIntersectionVertexP* work,
                          KyrSubdArrayIntersectionVertexP* otherWork,
                          KyrSubdHomogenizationTable** table,
                          KyrSubdHomogenizationTable** otherTable);
  /// The report between two non-manifold uses of the edge: classes merged at the extremities,
  /// tables paired, and (unless the session delays it) the inner vertices coupled in order
  /// (reversed for orientation -1). Unequal inner counts raise 0x2000d.
  void NonManifoldReport(KyrSubdBoundingEdge* other, KyrSubdHomogenizationTable* table,
                         KyrSubdHomogenizationTable* otherTable,
                         KyrSubdArrayOccurenceP* occurrences,
                         KyrSubdArrayIntersectionVertexP* vertices);
  /// Self-check of a coupled pair on loops: equal inner counts and the same class at each
  /// rank; a mismatch writes its "CheckVerticesCoupling ..." line and raises 0x2000d.
  void CheckVerticesCoupling(KyrSubdBoundingEdge* other, KyrSubdBoolean orientation);
  /// The edge's initial table with its confusions homogenised against each other, or null.
  KyrSubdHomogenizationTable* CreateHomogenizationTable(KyrSubdArrayOccurenceP* occurrences,
                                                        KyrSubdArrayIntersectionVertexP* vertices);
  /// A table in `direction` with one interval per confused edge of `confusedEdges` (required);
  /// null for an empty array.
  KyrSubdHomogenizationTable* CreatePartHomogenizationTable(KyrSubdBoolean direction,
                                                            KyrSubdArrayOccurenceP* confusedEdges);
  /// The first limit along the confused edges: the first interval's start for direction 1, its
  /// end for -1, null otherwise. A missing array raises 0x20002, no interval 0x2000d.
  KyrSubdIntersectionVertex* GetLimitFrom(KyrSubdArrayConfusedEdgeP* confusedEdges,
                                          KyrSubdBoolean direction);

  // ---- Support curves and simplification (KyrSubdBoundingEdge_Support.cpp) ---------------

  /// Makes `curve` (required) the support. A curve running the same way as the support in the
  /// edge curve replaces it; one running the other way replaces it only with `allowReversal`
  /// TRUE, the orientations against the class and the edge domain then negated and the
  /// extremities swapped. A curve or support that the edge curve does not hold, or a missing
  /// edge curve, raises 0x2000d.
  void ChangeGeometricalSupport(KyrCurve* curve, KyrSubdBoolean allowReversal);
  /// Both edges take the p-curves that FindPCurvesOnSameSurface finds on one surface, each when it
  /// runs the same way as its support; `other` is required.
  void OptimizeGeometricalSupport(KyrSubdBoundingEdge* other);
  /// The edge takes the class's p-curve on the surface of `face` (required) when it runs the same
  /// way as its support.
  void OptimizeGeometricalSupport(KyrSubdBoundingFace* face);
  /// Takes over the support, orientation against the class and extremities of `other` (live),
  /// through the confusion orientation when the edge has a confused partner (which must be
  /// `other`): vertices are made when the edge has none, their points replaced when it has
  /// both; one vertex only raises 0x2000d, a relative orientation other than 1 or -1 0x20006.
  /// On a platform error the vertices made here are collected before it passes.
  void CopySupportLinks(KyrSubdEdge* other);
  /// Whether the edge can be simplified in a face of `shell`: the class's first intersection edge
  /// on the shell and its face go out, and whether its end limit is carried by that face.
  KyrSubdBoolean IsSimplifiableInFace(KyrVqShell* shell, KyrSubdIntersectionEdge*& edge,
                                      KyrSubdFace*& face, int& flag);
  /// Whether the edge can be simplified on a border of `shell`: the class's first confused
  /// intersection edge on the shell and the bounding edge of its confused edge go out, with 1
  /// when the corresponding intersection vertex is held by a vertex, -1 by an edge.
  KyrSubdBoolean IsSimplifiableOnBorder(KyrVqShell* shell, KyrSubdIntersectionEdge*& edge,
                                        KyrSubdBoundingEdge*& border, int& flag);
  /// Merges this edge and the consecutive edge `other` across their common `vertex`, in every
  /// occurrence of the class: each occurrence takes the far vertex of its neighbour, the
  /// neighbours of the other occurrences and the vertices between are collected, and `vertex`
  /// is set to null. FALSE, nothing changed, when the supports differ or either edge is confused
  /// in its wire. Missing arguments or links raise 0x2000d.
  KyrSubdBoolean SimplifyOn(KyrSubdBoundingEdge* other, KyrSubdBoundingVertex*& vertex);

  // ---- Life and dumps --------------------------------------------------------------------

  /// SetEdgeDomain(null), previous and next cleared, then the edge's DeleteFromArrays.
  void DeleteFromArrays() override;
  /// The edge's isolation; an edge still in a domain afterwards raises 0x2000d.
  void Isolate() override;
  /// Gives back the bounding vertices the edge still owns (isolated, then collected or
  /// deleted), then DeleteFromArrays (the virtual one) and the edge's PreDeleteClean.
  void PreDeleteClean() override;
  /// Makes the model cells forget the edge: each extremity bound to this edge leaves its class,
  /// the edge leaves its class, and an edge curve drops its adjacent links.
  void RemoveBackwardLinks() override;
  /// The edge's dump; the full form (FALSE) adds "  _EdgeDomain           :  ",
  /// "  _PreviousInEdgeDomain :  " and "  _NextInEdgeDomain     :  " lines ("(NULL)" for a
  /// missing link, else the neighbour's short dump).
  void SubdDumpDebug(KyrSubdBoolean inLine) override;

  // ---- KyrSubdBoundingEdge_Projection.cpp: selection of projection solutions -------------

  /// Walks from `start` through the chain of projection data of this edge, in `direction` (1:
  /// from the domain's second extremity towards its first, -1 the other way), to select a
  /// consistent solution. `preferred` (may be null) wins on the first step; `end` receives the
  /// last vertex reached; `visited` keeps the data already walked across calls (created when
  /// null, then left to the caller; deleted and set to null again when the walk raises). Mode 1
  /// refuses any incomplete walk, another mode accepts a partial one. A walk reaching neither
  /// extremity raises "TopObInSmartProjIncompleteSolution_ERR_4513"; a walk that ended on the
  /// goal reverses `direction`. Inconsistencies raise 0x2000d (0x20006 for orientations).
  void SelectCuttings(KyrSubdBoolean& direction, KyrSubdIntersectionVertex* start,
                      KyrSubdConfusedEdge* preferred, KyrSubdIntersectionVertex** end,
                      KyrSubdArrayConfusedEdgeP** visited, int mode);
  /// Appends, once each, the projection result edge of every projection datum (and, at the
  /// stabilised level, its result vertex) to `results` (required).
  void RetrieveProjectionResults(KyrSubdArrayOccurenceP* results);
  /// Appends, once each, the associated intersection edges of data confused with intersection
  /// edges, the free twins of the inner vertices and the results of both extremities.
  void RetrieveIntersectionResults(KyrSubdArrayOccurenceP* results);
  /// Copies every result of `results` (confused edges and intersection vertices) onto this edge
  /// and its partner's onto `other`, linking the copies pairwise; the copies are appended to
  /// `results`. Both arguments are required.
  void DuplicateResultOnFULL(KyrSubdEdge* other, KyrSubdArrayOccurenceP* results);
  /// The confused edges of this edge among the projection records of each occurrence of
  /// `results`, appended to `solutions` (required).
  void ChangeResultToSolution(const KyrSubdArrayOccurenceP* results,
                              KyrSubdArrayOccurenceP* solutions);
  /// Cleans every projection datum not in `keep` (null: cleans them all).
  void DeleteNonCuttings(KyrSubdArrayConfusedEdgeP* keep);

  // ---- Projection distances, isolation of selected pieces (_ProjectionDistance.cpp)
  /// The largest projection distance of the data `data` (required): 0 for an empty array; a
  /// null entry raises 0x2000d.
  double GetProjectionDistance(KyrSubdArrayConfusedEdgeP* data);
  /// The largest distance between the edge and its projection over the stretch of the edge
  /// between the limits `start` and `end` (live, else 0x2000d): a datum lying wholly in the
  /// stretch counts with its distance, one that crosses an end of it by the distance at each of
  /// its own limits inside. 0 for a null or empty array or without overlap.
  double GetProjectionDistanceBetween(KyrSubdArrayConfusedEdgeP* data,
                                      KyrSubdIntersectionVertex* start,
                                      KyrSubdIntersectionVertex* end);
  /// Checks the projection distances of the selected `data` at both extremities of the edge,
  /// in the direction of its edge domain (0x20006 for an orientation that is neither 1 nor -1).
  void CheckDistance(KyrSubdArrayConfusedEdgeP* data);
  /// Gives each selected projected piece of `selected` whose result is an intersection edge
  /// confused with others in its model edge a model edge of its own, shared with the edges of
  /// its confusion ring.
  void SelectedIsolation(const KyrSubdArrayConfusedEdgeP* selected);

  // ---- Flattening of multi-confused classes (KyrSubdBoundingEdge_FlattenClass.cpp) --------

  /// Reduces the stack of multi-confused border edges of the class in the reference (`face`,
  /// else `wire`; either may be null): one edge of each opposite pair, or the single odd one,
  /// stays, the confusion links pass to the kept edges and the other edges are removed from
  /// `edges` (required) and collected. The face's flattened count goes down. Answers 1, or 2
  /// when this edge itself is to go (it is then left in `edges` for the caller). Inconsistent
  /// stacks raise 0x2000d; from KyrOrxVersionLevel_FlattenEdgeError on, a platform error inside
  /// becomes "TopObInTopoInaccurateContact_ERR_4526" when the edge's model edges are known.
  KyrSubdStatus FlattenClass(KyrSubdFace* face, KyrVqWire* wire, KyrSubdArrayBoundingEdgeP* edges);
  /// The inaccurate-contact error "TopObInTopoInaccurateContact_ERR_4526" located on a body of
  /// the original model edges behind `edge`; null when there are none or no body can be built.
  /// The error is answered, not raised.
  static class KyrTopOpInError* CreateError4526(KyrSubdEdge* edge,
                                                KyrSoftwareConfiguration* configuration);
  /// Raises `caught` again as "TopObInTopoInaccurateContact_ERR_4526" located on the model edges
  /// behind `edge` (CreateError4526); a not-yet-built error, or an edge without such model edges,
  /// raises `caught` as it is.
  [[noreturn]] static void RaiseAsInaccurateContact(class KyrError& caught, KyrSubdEdge* edge,
                                                    KyrSoftwareConfiguration* configuration);

 protected:
  /// Removes the projection datum `datum` (required) with what only it was holding: its
  /// intersection edge result and that edge's confused edges, or its result vertex (whose
  /// corner limits and connections move to a copy on its carrier first).
  void _CleanConfusedEdge(KyrSubdConfusedEdge* datum);

 public:
  // Owed, stubbed in src/subdivision/shells/KyrVqShell_SubdMissing_Owed.cpp
  /// Walks the touch-down data of the edge from its start (`direction` TRUE) or its end (FALSE)
  /// on `side`; `distance` receives the largest distance walked (-1.0 on FALSE), `propagated`
  /// whether a missing piece was built. TRUE when the walk went through.
  KyrSubdBoolean ComputeTouchDownCuttings(KyrSubdBoolean direction, KyrSubdBoolean side,
                                          KyrSubdBoolean collect, double tolerance,
                                          KyrSubdArrayOccurenceP* results, double& distance,
                                          KyrSubdBoolean& propagated);

  // KyrSubdBoundingEdge_ProjectionImage.cpp
  /// Whether a cut of this edge's wire at `vertex` falls on the image of the projection datum
  /// `datum` (may be null): the point of the vertex's projection result, deposited on the
  /// datum's result edge, lies within the tolerance of the result's model vertex. FALSE without
  /// datum, without result edge, when the deposit fails, or when the edge is not found in its
  /// wire's chain. A dead vertex, a missing wire or session, or a result without model vertex
  /// raises 0x2000d; so does a dead projection result below the safe-check level (FALSE from it
  /// on).
  KyrSubdBoolean CheckCutOnProjectionImage(KyrSubdIntersectionVertex* vertex,
                                           KyrSubdConfusedEdge* datum);

  // Choice of the healed edge (KyrSubdBoundingEdge_HealedResult.cpp)
  /// Whether the result of healing this edge and `other` (confused edge curves) stays on this
  /// edge (TRUE) or on `other` (FALSE): TRUE outside a loop; otherwise by the edges adjacent to
  /// each across the session's shell (none beside this edge: TRUE; none beside the other:
  /// FALSE), then by whether they hold projection data, then by the confusion criteria at the
  /// extremities corresponding to `vertex` (of this edge) and `otherVertex` (of `other`). A
  /// missing argument or session shell raises 0x2000d.
  KyrSubdBoolean KeepHealedResultOn(KyrSubdBoundingEdge* other, KyrSubdBoundingVertex* vertex,
                                    KyrSubdBoundingVertex* otherVertex);

  // Missed projections (KyrSubdBoundingEdge_MissedProjection.cpp)
  /// Fills the gap between two consecutive projections of this edge ended by `first`
  /// (required) and `second`: the missing piece is created on the target edge found from the
  /// two ends, appended to `results` (may be null), `distance` raised to its projection
  /// distance, `status` (may be null) set to the kind of the ends, `created` to the first vertex
  /// made (null on FALSE). TRUE when a missing piece was created.
  KyrSubdBoolean PropagateMissedProjection(KyrSubdIntersectionVertex* first,
                                           KyrSubdIntersectionVertex* second,
                                           KyrSubdBoundingVertex* vertex, double tolerance,
                                           KyrSubdArrayOccurenceP* results, double& distance,
                                           int* status, KyrSubdIntersectionVertex*& created);
  /// The candidate of `candidates` (edges of another class than `skipped`) onto which both ends
  /// of a missing piece of `edge` propagate within `tolerance`: `startOnEdge`, `startOnTarget`,
  /// `endOnEdge`, `endOnTarget` receive the propagated pairs, `firstDone` and `secondDone` 1 for
  /// each end propagated, `created` the first vertex made; `firstModel` and `secondModel` are
  /// the model vertices of the gap's ends, `excluded` the one that no candidate may start from,
  /// `level` the configuration's level. The last candidate that propagated one end only, or
  /// null.
  KyrSubdEdge* FindEdgeForMissedProjection(
      KyrSubdArrayEdgeP* candidates, KyrSubdEdge* edge, KyrSubdEdge* skipped,
      KyrVqVertex* firstModel, KyrVqVertex* secondModel, KyrVqVertex* excluded, double tolerance,
      int level, KyrSubdIntersectionVertex*& startOnEdge,
      KyrSubdIntersectionVertex*& startOnTarget, KyrSubdIntersectionVertex*& endOnEdge,
      KyrSubdIntersectionVertex*& endOnTarget, int& firstDone, int& secondDone,
      KyrSubdIntersectionVertex*& created);

  // Touch-down display (KyrSubdBoundingEdge_TouchDownDisplay.cpp)
  /// Debug display of a touch-down distance: a point at the middle of the edge in the
  /// visualisation garbage 5 with the label "E[<tag of the model edge>]=" followed by "KO" for
  /// `distance` -1.0, else the distance and " mm", as a text of the group "BOO". The engine
  /// factory must exist (else 0x2000d).
  void VisuTouchDownInfo(double distance);

 private:
  /// The walk of GetNextInEdgeDomainBis and GetPreviousInEdgeDomain.
  KyrSubdBoundingEdge* Walk(bool forward) const;

  KyrVqEdgeDomain* edgeDomain_ = nullptr;
  KyrSubdBoundingEdge* previousInEdgeDomain_ = nullptr;
  KyrSubdBoundingEdge* nextInEdgeDomain_ = nullptr;
  int mark_ = 0;

 public:
  /// The mark of the edge: 1 on the edges of loops carried onto confused faces, 0 otherwise.
  int GetMark() const { return mark_; }
  void SetMark(int mark) { mark_ = mark; }
};
