#pragma once

#include <cstdint>

#include "KyrListTypes.h"
#include "KyrOrxLinkType.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrVqCell.h"
#include "KyrVqClassMacros.h"

class KyrRawCollKyrLONG32;
class KyrRawCollKyrULONGPTR;
class KyrOrxVisuData;
class KyrBody;
class KyrGeoFactory;
class KyrOrxJournalList;
class KyrSubdArrayConfusedEdgeP;
class KyrSubdArrayEdgeCurveP;
class KyrSubdArrayIntersectionEdgeP;
class KyrSubdArrayOccurenceP;
class KyrSubdArrayVqEdgeP;
class KyrSubdArrayVqShellP;
class KyrSubdArrayVqVolumeP;
class KyrSubdCheckParameters;
class KyrSubdConfusedEdge;
class KyrCurve;
class KyrSubdFace;
class KyrSubdIntersectionEdge;
class KyrVqLoop;
class KyrCloneManager;
class KyrCrvLimits;
class KyrCrvParam;
class KyrEdge;
class KyrEdgeCurve;
class KyrFace;
class KyrMathAdvancedBox;
class KyrMathBox;
class KyrMathPoint;
class KyrMathVector;
class KyrOrxOutput;
class KyrOrxQueryManager;
class KyrOrxHashTable;
class KyrOrxSharpnessData;
class KyrOrxStream;
class KyrShell;
class KyrSoftwareConfiguration;
struct KyrTopSharpness;
class KyrPCurve;
class KyrPointOnEdgeCurve;
class KyrRawCollint;
class KyrSubdArrayCurveP;
class KyrSubdBoundingEdge;
class KyrSubdEdge;
class KyrSubdArrayBoundingEdgeP;
class KyrSubdArrayEdgeP;
class KyrVqWire;
class KyrSubdGraphObject;
class KyrSubdEdgeCurve;
class KyrSurLimits;
class KyrSurface;
class KyrVqShell;
class KyrTopData;
class KyrTransfoManager;
class KyrVertex;
class KyrVqEdgeDomain;
class KyrVq_CHECKUP;
class KyrVqFace;
class KyrVqVertex;

/// An edge of the model: a cell of dimension 1 on an edge curve between two vertices.
/// Dimension 1, high dimension 0; type code 0x8011005; pooled in the TOPO family.
///
/// The edge holds its start and end vertices (equal for a closed edge), the points of its edge
/// curve that carry them, the edge curve with the edge's orientation against it, a flag word and
/// the engine occurrences (subdivision edges) made for it while a boolean runs. The curve and the
/// points are attached to the edge as its supports; each vertex is linked under the edge with the
/// vertex-of-edge link (+1 start, -1 end).
///
/// Flag word, from bit 0: 0-2 orientation (signed: 1, -1, 2 undetermined), 3-5 report-done state,
/// 6-8 scar state (engine booleans, -1 at construction), 9-10 junction status (0 undefined, 1
/// junction, 2 not a junction), 11 lying-on data, 12 recalculate-done mark, 13-31 topology-usage
/// count. A new edge has the word 505.
///
/// Errors (KyrTopObjInternalError): 0x2000b for an orientation outside 1, -1, 2; 0x20013 for end
/// parameters asked without a curve; 0x20001 for the operations an edge does not provide; the
/// invalid upward modelling error 0x20009 for a downward link index out of range. A null entry of
/// the subdivision-edge array raises the engine internal error 0x2000d. Setters of a frozen edge
/// raise the freeze error with the operation's name.
class KyrVqEdge : public KyrVqCell {
  KYR_VQ_DECLARE_META();
  KYR_VQ_DECLARE_CONCRETE();

 public:
  // Display data (KyrVqCell_VisuData.cpp).
  /// Fills `data` for `body` as `request` asks (adjacent cells 0x01, continuity 0x02, evaluation kind 3 and forced 0x10,
  /// hidden seam 0x20, forced evaluation 0x8000) with `angle` the tolerance of the continuity
  /// (half a degree when null): 0 when something was computed, 1 when all came from the kept
  /// record or an answer could not be given, 0x80004005 for a null or foreign body or no data.
  long ComputeOrxVisuData(KyrBody* body, KyrOrxVisuData* data, unsigned int request,
                          double* angle) override;
  /// The work of ComputeOrxVisuData: true when something was computed and every answer asked
  /// could be given. The record stays on the cell when `keep` is set and both the cell and the
  /// body are frozen. `multiple` evaluates more than two adjacent cells pair by pair.
  bool GetOrxVisuData(KyrVqBody* body, KyrOrxVisuData* data, unsigned int request, double angle,
                      unsigned char multiple, unsigned char keep);

  /// The flag word of a new edge.
  static constexpr uint32_t kNewEdgeFlags = 505;
  /// Bit of the flag word set when a hidden occurrence is listed.
  static constexpr uint32_t kFlagHiddenOccurrence = 1u << 11;
  static constexpr uint32_t kFlagRecalculateDone = 1u << 12;

  /// Makes the object in `container`, inactive, presenting `KyrEdge` through its tie.
  explicit KyrVqEdge(KyrOrxContainer* container);
  /// Detaches the subdivision edges that stand for this edge and clears the edge when any link
  /// is set (KyrVqEdge.cpp). A platform error met meanwhile is survived: it is counted
  /// (GetDeleteFailureCount), "*** KyrVqEdge::~KyrVqEdge KyrVqEdgeDeleteKO" and the edge's tag
  /// go to the standard output, and the platform's safe interruption mode is switched on.
  ~KyrVqEdge() override;
  /// Number of edge destructions that met a platform error, over the process.
  static long GetDeleteFailureCount();

  // Stream record (KyrVqEdge_Stream.cpp).
  /// By the junction status: 0 streamable at every level (`flag` 1, true); 1 or 2 streamable
  /// from level 1009 (`flag` 1 from 1009, 0 below; true); 3 never (`flag` 0, false).
  bool _IsStreamable(int level, unsigned char& flag) const override;
  /// Writes the edge record: its curve (left out under the stream option 0x200), its vertices
  /// and its points on the curve by reference, then by level the orientation, the lying-on
  /// count and the junction status, or the flag byte "OriLyOSharpJuncFlag".
  void Stream(KyrOrxStream& stream) const override;
  /// Reads the edge record. A linked-object count other than 5 (4 under the option 0x200) raises
  /// the model error 0x20009, except in an incremental save, where nothing is read; linked
  /// objects of another type are taken as absent.
  void UnStream(KyrOrxStream& stream, KyrListPtrKyrIOrxObject& linked) override;
  /// The old-format writer: the edge curve alone when the edge is used or lacks a vertex or a
  /// point, else the curve, the vertices and the points; then the orientation. An edge without
  /// curve raises the model error 0x20009; an `object` that is no edge is a null report.
  static void StreamV2R0(KyrOrxObject& object, KyrOrxStream& stream);
  /// The old-format reader: the curve and orientation, with 5 linked objects the vertices and
  /// points; the wire occurrences of the edge take the curve as their support and every
  /// occurrence drops its backward links; the junction status becomes 0. An `object` that is no
  /// edge is a null report.
  static void UnStreamV2R0(KyrOrxObject& object, KyrListPtrKyrIOrxObject& linked,
                           KyrOrxStream& stream);
  /// 511.
  int GetType() const override;
  int GetStaticMemoryBytes() const override;
  /// 1.
  int GetDependencyDimension() const { return 1; }
  /// The platform object's dynamic bytes, plus 8 per slot of the subdivision-edge list while it
  /// is on the heap, 16 when the edge keeps display data, and the estimate of its sharpness
  /// data when it has some.
  int GetDynamicMemoryBytes() const override;
  /// 13: edges are written after vertices, before loops and wires.
  int GetStreamPreferedRank() const override { return 13; }
  /// Before an incremental save an edge lists no linked object of its own (its vertices list the
  /// edge when their lying-on links change): 0.
  int SetLinkedObjectsForIS() { return 0; }
  /// Removes the vertices (end links), detaches the points and the curve, then clears the
  /// topology part (KyrVqEdge.cpp).
  void Clear() override;

  /// An edge holds no domains: throws 0x20001.
  void AddDomain(KyrDomain* domain, short location) override;
  /// Not offered by an edge: 0x20001.
  void ApplyTransformation(const KyrMathTransformation& transformation) override;
  /// Makes the edge lie on `cell` along `geometry`, a curve on a surface
  /// (KyrVqEdge_SetLyingOn.cpp): on a face, an intersection edge of the edge in the face's subdivision face; on an edge, an
  /// intersection edge and a confused edge with each subdivision edge of the other edge that
  /// lies in a loop, the first one linked to the intersection edge. A null cell is a null
  /// report; an edge without edge curve, or a geometry that is not a curve on a surface, raises
  /// 0x20005; a cell of another dimension 0x20010.
  void SetLyingOn(KyrCell* cell, KyrGeometry* geometry) override;
  /// Not offered by an edge: 0x20001.
  void UnsetLyingOn(KyrCell* cell) override;
  /// A confused edge of this edge on `other`, a subdivision edge of another edge in a loop,
  /// paired with the intersection edge `ie` of this edge.
  KyrSubdConfusedEdge* CreateConfusedEdge(KyrSubdEdge* other, KyrSubdEdge* ie);
  /// An edge holds no domains: throws 0x20001.
  void RemoveDomain(KyrDomain* domain, unsigned char removeFromFactory) override;

  // Links (KyrVqEdge_Links.cpp).
  /// Number of present end vertices (0 to 2); the argument is not used.
  int GetNumberOfDownwardLinks(short dimension) override;
  /// Index 0: the start vertex when present, else the end vertex (link +1 or -1); index 1: the
  /// end vertex when the start is present. Any other index throws the invalid upward modelling
  /// error.
  void GetDownwardLink(int index, KyrVqTopology*& topology, KyrVqLinkType& link) override;
  /// Number of upward links: the subdivision edges that are edge curves inserted in an edge
  /// domain; a non-zero `dimension` answers 1 at the first one found.
  int GetNumberOfUpwardLinks(short dimension) override;
  /// The `index`-th upward link counted from the last subdivision edge: the edge domain and the
  /// edge-curve link. None found throws the invalid upward modelling error.
  void GetUpwardLink(int index, KyrVqTopology*& topology, KyrVqLinkType& link) override;
  /// The number of distinct faces that the edge bounds through the loops of its upward links
  /// (walked from the last subdivision edge; a loop's owners whose upward link is active and
  /// whose upward context is the edge's), only
  /// the faces whose upward topology holds `shell` when it is given. The first `capacity` of
  /// them are written to `faces` (which may be null when `capacity` is 0); the answer may exceed
  /// `capacity`. A null or dead subdivision edge is a null report and answers 0.
  int GetBnddFacesOnShell(KyrVqShell* shell, KyrFace** faces, int capacity);
  /// Downward step: the start vertex, then the end vertex, each with its vertex-of-edge link.
  int DOWNWARD(KyrVqDOWN_DATA& record) override;
  /// Upward step over the upward links, from the last to the first.
  int UPWARD(KyrVqUP_DATA& record) override;

  // Evaluation on the curve (KyrVqEdge_Evaluation.cpp). The edge's arc is the curve interval
  // between the parameters of its start and end points; orientation 1 puts the start parameter
  // at its low end, -1 at its high end.
  /// The length of the arc, positive: 0 after a null report when a vertex, a point or the curve
  /// is missing, 0 when the end parameters agree within the curve's relative parametric
  /// threshold scaled by the larger magnitude of its limits (at least 1). End parameters in the
  /// wrong order for the orientation throw the model error 0x20009.
  double CalcLength();
  /// The point of the curve halfway in parameter between the start and end parameters. A
  /// missing vertex, point or curve is a null report and leaves `center` as it is.
  void EstimateCenter(KyrMathPoint& center) override;
  /// The curve's first derivative at `param`, negated for orientation -1, into `tangent`, unit
  /// when `normalise` is not 0. False, with the vector as computed, when its norm does not exceed
  /// the curve's length-test epsilon; true otherwise. Without curve throws the model error
  /// 0x2000a.
  bool EvalTangent(const KyrCrvParam& param, KyrMathVector& tangent, int normalise);

  // Boxes (KyrVqEdge_Boxes.cpp).
  /// The parameter-space box, on the surface of `face`, of the edge's occurrence on that face;
  /// null when there is none or it has no box (a missing or destroyed occurrence is a null
  /// report). The limits belong to the occurrence's box.
  KyrSurLimits* Get2DBoundingBox(KyrFace* face);
  /// The curve's box over the arc in `box` when the box's type is available for the curve (the
  /// plain box, type 0): 0. -1 for another type, or after a null report for a missing point or
  /// curve.
  int GetAdvancedBoundingBox(KyrMathAdvancedBox& box) override;
  /// With a curve, whether the curve gives boxes of `type` (the plain box only); without, the
  /// topology's answer.
  bool IsAdvancedBoundingBoxTypeAvailable(int type) const override;
  /// The curve's 3D box over the arc into `box` (replaced). A missing point or curve is a null
  /// report and leaves `box` as it is.
  void _GetBoundingBox(KyrMathBox& box) override;

  // Links, queries and dump (KyrVqEdge_Query.cpp).
  /// Empties `links` and lists, each when it exists: the curve ("Support"), the start vertex
  /// ("Start"), the end vertex ("End"), the start point ("StartPOEC"), the end point
  /// ("EndPOEC"); `names`, when given, is emptied and receives those names; `ranks`, when
  /// given, is emptied and receives one 0 per link. `linkType` is not used.
  void GetLinksOrx(KyrListPtrKyrIOrxObject& links, KyrOrxLinkType linkType,
                   KyrRawCollint* ranks = nullptr, KyrListValKyrString* names = nullptr);
  /// Hands `manager` on to the start and end vertices when it accepts the steps; a dependency
  /// query then records the edge on its curve (kind 1, flag 1) and each vertex on its point
  /// (kind 0, flag 0); a limits query walks the points it accepts and gives the curve the arc's
  /// limits. A null manager or an edge without interface is a null report. For a dependency
  /// query the links lying on the edge count too: a manager that does not follow lying-on
  /// links is told of the edge and the query stops there; one that does records the edge on
  /// each link's support curve (kind 1, flag 0).
  void PropagateQuery(KyrIOrxObject* caller, KyrOrxQueryManager* manager) override;
  /// The self-check of the edge as a fat edge of `body` (its edge curve carrying supports that
  /// the body does not use; KyrVqFatEdges.h): 1 with the fault's line and one repressive error
  /// of `report` when it is one, else 0 (also for a null body).
  virtual int CheckFatVsBody(KyrBody* body, KyrVq_CHECKUP& report);
  // Comparison (KyrVqEdge_Compare.cpp).
  /// Same as another edge with the same orientation against its curve, the same points at its
  /// ends, the same vertices and a curve found the same; a difference is recorded in diagnosis
  /// mode (kind 0). Error against a non-edge or when a vertex is missing.
  KyrCompareTopologyOutcome CompareWithTopology(KyrCompareTopoContextImp& context,
                                                KyrVqTopology* other) override;
  /// After the cell's dump: the tags of the vertices, of the points and of the curve, the
  /// orientation (KyrDumpOrientation), the junction status, the sharpness information; out of
  /// brief mode the display-data line, the subdivision edges and the edge's gap (ComputeGap with
  /// 0). The links lying on the edge are dumped after the curve's orientation.
  void Dump(KyrOrxOutput& out) const override;

  // Gap, merged curve and containment (KyrVqEdge_Gap.cpp). The curves of the subdivision edges
  // are taken once each (by identity), with the end points on the edge curve of the first edge
  // used, in the sense of the class; a null subdivision edge, one without both vertices or with
  // an unset orientation against the class raises 0x2000d.
  /// The gap over all subdivision edges: KyrEdgeCurveQuality's global maximum gap between the
  /// edge curve and their curves, on the edge's factory (the engine's without one), with the
  /// session's configuration from its general level KyrOrxVersionLevel_AllOrx_DeploySoftware-
  /// ConfigurationV4 on. 0 with fewer than two distinct curves. `mode` 1 answers a second pass
  /// searched to within twice the first gap.
  double ComputeGap(int mode);
  /// The same over the subdivision edges that belong to `shell`, on the engine's factory.
  double ComputeGap(KyrVqShell* shell, int mode);
  /// The gap over `curves` between `start` and `end` (all must be given, else 0x2000d); one pass.
  double ComputeGap(KyrSubdArrayCurveP* curves, KyrPointOnEdgeCurve* start,
                    KyrPointOnEdgeCurve* end);
  /// Appends to `curves` the curves of the subdivision edges in `shell` not yet there, and sets
  /// `*start` and `*end` from the first edge used, each only while it is still null.
  void RetrieveUsedPCurves(KyrVqShell* shell, KyrSubdArrayCurveP* curves,
                           KyrPointOnEdgeCurve** start, KyrPointOnEdgeCurve** end);
  /// The merged curve of this edge and `other` flattened onto it (the first subdivision edges'
  /// _CreateFlattenedMergedCurve), `orientation` (1 or -1, else 0x2000d) turning the relative
  /// orientation of the edges on their curves. Missing edges or subdivision edges: 0x2000d.
  KyrEdgeCurve* ComputeMergedCurve(KyrVqEdge* other, KyrSubdBoolean orientation, double tolerance,
                                   KyrSoftwareConfiguration* configuration);
  /// TRUE when the edge curve covers, between the ends of the first subdivision edge, every
  /// support curve of `other`'s subdivision edges and of their confusion limits (each once, with
  /// the first edge using it) other than `excluded`; FALSE at the first refusal of the edge
  /// curve's ContainsCurve.
  KyrSubdBoolean GeometricallyContains(KyrVqEdge* other, KyrCurve* excluded);
  /// Gives the edge the junction status 1 through data on the session's configuration (which
  /// must exist, else 0x2000d) and journal.
  void SetIsCouplingMergedCurve();

  // Disconnection at cuttings (KyrVqEdge_SubdDisconnect.cpp). Needs a subdivision session of
  // kind TRUE; every impossible state raises 0x2000d.
  /// RetrieveLeaderEdges (-1, -1), DisconnectBoundary and DisconnectInterior on `edge`: the
  /// status of the last (2 when cut, the pieces appended to `pieces`; 4 when nothing was done).
  KyrSubdStatus Disconnect(KyrSubdEdge* edge, KyrSubdArrayOccurenceP* pieces);
  /// Appends to `leaders`, in the order of the subdivision edges, those that must be cut with
  /// `edge`; `wireOption` and `confusionOption` are 1 or -1.
  void RetrieveLeaderEdges(KyrSubdEdge* edge, KyrSubdBoolean wireOption,
                           KyrSubdBoolean confusionOption, KyrSubdArrayEdgeP* leaders);
  /// Gives every leader the boundary of `edge`, then lets `edge` and each leader disconnect
  /// their boundary.
  void DisconnectBoundary(KyrSubdEdge* edge, KyrSubdArrayEdgeP* leaders);
  /// Reports the leaders' cuttings onto `edge`, cuts it and every leader, gives each piece of
  /// `edge` the class of the matching leader piece (in reverse order for an opposed leader),
  /// replaces cut leaders by their pieces in the session's homogenisation array, rebuilds the
  /// report rings of the cut confused edges and merges the model vertices of degenerated
  /// pieces. Outside a session of kind TRUE: 4 after a null report.
  KyrSubdStatus DisconnectInterior(KyrSubdEdge* edge, KyrSubdArrayEdgeP* leaders,
                                   KyrSubdArrayOccurenceP* pieces);

  // Reports and report rings (KyrVqEdge_SubdReport.cpp). Every impossible state raises 0x2000d.
  /// Reports the cuttings of the edge curves in `shell` onto their adjacent and passive edge
  /// curves; records `shell` as the session's current shell. Outside a session: 0x2000d after
  /// the null report.
  void ReportOnEdge(KyrVqShell* shell);
  /// TRUE at the first edge curve held by a loop that needs a report; otherwise the last
  /// answer, FALSE without such edge curve.
  KyrSubdBoolean NeedReport();
  /// Mode -1: writes "****************** WARNING MULTIPLE CYCLE ******************" and raises
  /// 0x2000d when the confused edges form two rings or more. Mode 1: marks loose confused edges
  /// multi-confused and joins the rings. Another mode: 0x2000d.
  void CheckReportCycle(KyrSubdBoolean mode);
  /// Joins into the first one's ring the confused edges whose container's edge is reported.
  void UpdateReportCycle();
  /// Gives the edge curves in `shell` and their extremities twin data and the disconnector
  /// position 2.
  void AddInScar(KyrVqShell* shell);

  // Queries over the subdivision edges (KyrVqEdge_SubdQueries.cpp). A null element raises
  // 0x2000d, as does a missing array argument.
  /// The one set confusion limit of the only intersection edge (without one of its own)
  /// confused with an edge of `loop`; null when none; a second such edge raises 0x2000d.
  KyrSubdBoundingEdge* AlreadyDuplicated(KyrVqLoop* loop);
  /// Appends each edge curve with exactly one side shell and that shell (parallel), and the
  /// shell once to `distinct`.
  void ComputeUsedShells(KyrSubdArrayEdgeCurveP* edgeCurves, KyrSubdArrayVqShellP* shells,
                         KyrSubdArrayVqShellP* distinct);
  /// The subdivision edge held by `wire`, null when none; two of them raise 0x2000d.
  KyrSubdEdge* GetEdgeInWire(KyrVqWire* wire);
  /// The number of edge curves outside `shell`, appended to `edgeCurves` when given.
  int GetNbIncidentFacesNotInShell(KyrVqShell* shell, KyrSubdArrayEdgeCurveP* edgeCurves);
  /// TRUE when an intersection edge lies in a container of class `cell`.
  KyrSubdBoolean HasContainer(KyrVqCell* cell) override;
  /// Whether a bounding edge of the edge lies in `domain` (null: a null report).
  bool HasOccurenceInDomain(KyrVqEdgeDomain* domain);
  /// Whether an edge curve of the edge has a face.
  bool IsBoundaryOfSomeFace();
  /// TRUE when a side shell around a subdivision edge lies full in its container; a confused
  /// edge, which has no face, gives none.
  KyrSubdBoolean IsBoundingFullShell();
  /// Whether a wire of the edge is federated by one of `volumes`.
  bool IsFullInSomeOfThoseVols(KyrSubdArrayVqVolumeP* volumes);
  /// Whether a wire of the edge lies full in its federating volume.
  bool IsFullInSomeVolume();
  /// TRUE, with the intersection edge in `found`, when the edge lies on a face of `shell`.
  KyrSubdBoolean IsLyingOn(KyrVqShell* shell, KyrSubdIntersectionEdge** found);
  /// FALSE when an edge curve is shared by an intersection skin outside `skins`.
  KyrSubdBoolean IsToSimplify(KyrSubdArrayOccurenceP* skins);
  /// The wire of the first edge curve held by a wire, null when none.
  KyrVqWire* RetrieveAWire();
  /// The first confused edge contained in `border`; null when none or `border` is null.
  KyrSubdConfusedEdge* RetrieveCEOnBorder(KyrSubdBoundingEdge* border);
  /// Appends once each model edge of the edge curves that contain confused edges.
  void RetrieveContainerEdges(KyrSubdArrayVqEdgeP* edges);
  /// Appends once each the containers of the engine edges that lie in one (with `flag` 0, each
  /// container's face first); the engine edges whose lying-on data has gone are collected.
  void RetrieveContainers(KyrSubdArrayOccurenceP* containers, int flag) override;
  /// Appends once each the container faces of the edge's engine edges; the engine edges whose
  /// lying-on data has gone are collected.
  void RetrieveContainerFaces(class KyrSubdArrayFaceP* faces);
  /// The container face of the edge's occurrences that lie in one, restricted to faces whose
  /// class is `cell` when given (this edge among `exclusions`: the engine internal error; a
  /// container face that is not live: a null report and null). With `count`, the number of
  /// further containers, and null when more than one was found; without, a second one is the
  /// engine internal error.
  KyrSubdOccurence* RetrieveContainer(KyrVqCell* cell, int* count,
                                      KyrSubdArrayVqCellP* exclusions) override;
  /// The orientation of `curve` against the edge's edge curve: TRUE in the same sense, FALSE in
  /// the opposite one; internal error without edge curve, 0x20006 for a curve not on it.
  void CalculateOriVsClass(KyrCurve* curve, KyrSubdBoolean& orientation) const;
  /// The edge's points on its edge curve and its vertices, in the order of `direction`, a sense
  /// on the edge curve: start then end when it is the edge's orientation against its curve, end
  /// then start when it is the opposite. A direction or an edge orientation other than 1 and -1
  /// raises the engine's internal error 0x20006.
  void GetOrientedPoecsAndVertices(KyrSubdBoolean direction, KyrPointOnEdgeCurve* points[2],
                                   KyrVqVertex* vertices[2]) const;
  /// An intersection edge of this edge on `curve` (orientation 0: computed), its side positions
  /// `s1`..`s4`, linked to the edge and its two vertices; with `face`, it lies in the face; an
  /// `order` other than 5 (unset) becomes its initial order. Null after a null report when a
  /// vertex is missing (the new edge stays linked to this one).
  KyrSubdIntersectionEdge* CreateIntersectionEdge(KyrSubdFace* face, KyrCurve* curve,
                                                  KyrSubdBoolean orientation, int order, int s1,
                                                  int s2, int s3, int s4);
  /// The faces of the intersection edges' containers, with their sides.
  void RetrieveContainerFacesFromIE(KyrListPtrKyrFace* faces, KyrRawCollint* sides);
  /// The cuttings that `border` receives from the faces of the edge curves (emptied when one
  /// of those faces has no contents at all and no confused edge lies on `border`).
  void RetrieveCuttingsInIncident(KyrSubdBoundingEdge* border,
                                  KyrSubdArrayIntersectionEdgeP* cuttings);
  /// Appends every edge curve that has a face.
  void RetrieveFaceBoundaries(KyrSubdArrayEdgeCurveP* edgeCurves);
  /// The intersection edge of the edge in `face` (mode -1 also through its listed container
  /// faces); with `limitOption` 1 the first one with a confusion limit, else the last match.
  KyrSubdIntersectionEdge* RetrieveIEInFace(KyrSubdFace* face, int mode, int limitOption);
  /// The first intersection edge whose container face is `face` or `second`.
  KyrSubdIntersectionEdge* RetrieveIEInFaces(KyrSubdFace* face, KyrSubdFace* second);
  /// Appends every intersection edge.
  void RetrieveIEs(KyrSubdArrayIntersectionEdgeP* edges);
  /// Appends every intersection edge whose container face is a side of `shell`.
  void RetrieveIEsOnShell(KyrVqShell* shell, KyrSubdArrayIntersectionEdgeP* edges);
  /// The first subdivision edge held by a loop or a wire, null when none.
  KyrSubdEdge* RetrieveLeaderEdge();
  /// In `face`: the first intersection edge, else the first confused edge, else null.
  KyrSubdEdge* RetrieveLeaderEdgeInFace(KyrSubdFace* face);
  /// Appends the free multi-confused confused edges; without any multi-confused subdivision
  /// edge raises 0x2000d.
  void RetrieveMultiConfusedEdge(KyrSubdArrayConfusedEdgeP* edges);
  /// Appends once each shell of the edge curves.
  void RetrieveShells(KyrSubdArrayVqShellP* shells);
  /// Sets the redundancy reference of every confused edge to -1.
  void ResetRedondancyReference();

  // Dump, coherence and error body (KyrVqEdge_SubdDump.cpp).
  /// Writes one line per subdivision edge with its links, checks the report rings
  /// (CheckReportCycle -1: "ReportCycle KO") and the stored gap ("Wrong Gap Stored" when the
  /// computed gap exceeds it by more than a hundredth of the resolution; "No Curve Under VqEdge"
  /// without edge curve), the edge curve's dump between "+" lines when `withCurve` is not 0,
  /// then "VqEdge[tag] => n Edges" and " OK " or " ***** KO ***** ". Answers 1 for KO, else 0.
  int SubdDump(int withCurve);
  /// Runs _CheckCoherence on parameters of its own and prints the diagnoses.
  void CheckCoherence();
  /// Diagnoses an edge without both vertices and subdivision edges whose extremities stand for
  /// other vertices than the edge's in their sense; `parameters` must be given (0x2000d).
  void _CheckCoherence(KyrSubdCheckParameters* parameters);
  /// A new body in `factory` around the input edge an error points to, or null; `inputBody`
  /// receives the input body holding that edge in a session.
  KyrBody* BuildBodyForErrorFromOrigin(KyrOrxJournalList* journal, KyrGeoFactory* factory,
                                       KyrSoftwareConfiguration* configuration,
                                       KyrBody** inputBody);

  // End of cleaning and marks on intersection edges (KyrVqEdge_SubdCleaning.cpp). A null
  // subdivision edge raises 0x2000d.
  /// Destroys the leaders of the first subdivision edge, the other multi-confused confused
  /// edges when it is multi-confused, and the first edge unless it is an edge curve; then
  /// releases one reference on the edge.
  void EndCleaning();
  /// Each face listed n times by the confusion limits of the intersection edges changes its
  /// flattened count by n - 1 in the sense of `mode` (1 raises, -1 lowers).
  void DetectFlattenedConfusedFaces(KyrSubdBoolean mode);
  /// Marks for homogenisation the pairs of `edges` whose intersection edges may overlap in one
  /// face, and that face.
  void DetectPotentialOverlap(KyrSubdArrayIntersectionEdgeP* edges);
  /// Sets every side position of the intersection edges to 4 (boundary).
  void DegenerateSigns();

 private:
  void CollectUsedCurves(KyrVqShell* shell, bool inShellOnly, KyrSubdArrayCurveP& curves,
                         KyrPointOnEdgeCurve*& start, KyrPointOnEdgeCurve*& end);
  double MeasureCurvesGap(KyrGeoFactory* factory, KyrSubdArrayCurveP& curves,
                          KyrPointOnEdgeCurve* start, KyrPointOnEdgeCurve* end, int mode);

 public:
  // Faces, upward links and completion (KyrVqEdge_Faces.cpp).
  /// Keeps the use behind `link` (an edge-curve link, else the invalid upward modelling error;
  /// its use must be live, else a null report, and inserted in its domain, else the invalid
  /// upward modelling error) among the edge's upward links, and gives the bounding vertices
  /// that the use owns to their vertices. `owner` must be an edge domain (else a null report).
  void AddUpwardLink(KyrVqTopology* owner, KyrVqLinkType link) override;
  /// Makes the edge and its vertices forget the use behind `link` (same checks, the inserted
  /// flag not required).
  void RemoveUpwardLink(KyrVqTopology* owner, KyrVqLinkType link) override;
  /// Forgets every use that is an upward link, and the bounding vertices those uses own.
  void RemoveAllUpwardLink() override;
  /// Whether the edge bounds `face` (1) or not (0), from the edge's uses in the loops of faces;
  /// `side` (may be null) receives the side of the first use found (from the last use back),
  /// 2 for an edge used twice on the face unless `stopAtFirst`; `geometry` (may be null) its
  /// p-curve. A null face, or one outside any body context, answers 0; a null or dead use is a
  /// null report and answers 1.
  int FastIsBoundaryOfTopObject(KyrVqFace* face, short* side = nullptr,
                                KyrPCurve** geometry = nullptr, int stopAtFirst = 0);
  /// Turns the use `use` over (nothing for null): its two bounding vertices are exchanged and
  /// its orientations against the edge and in its edge domain negated (2 stays 2).
  static void InvertSubdEdge(KyrSubdBoundingEdge* use);
  /// Deletes the uses that carry the edge on a support curve outside any edge domain.
  void ClearGeometryOnSupport();
  // Simplified curve of a merged edge curve (KyrVqEdge_SimplifiedCurve.cpp).
  /// The simplified curve of the edge from the p-curves its uses need (FindUsefulPCurves then
  /// CreateSimplifiedCurve); nothing is output when a use is not an edge curve.
  void CalculateSimplifiedCurve(KyrEdgeCurve*& curve, short& orientation,
                                KyrPointOnEdgeCurve*& start, KyrPointOnEdgeCurve*& end,
                                KyrSubdArrayCurveP* firstConfused,
                                KyrSubdArrayCurveP* secondConfused, int mode);
  /// The p-curves the edge's occurrences use, each once, into `useful`: 1, or -1 (every array
  /// emptied) when an occurrence is not an edge curve. In fat-edge mode with both confused
  /// arrays, a p-curve confused in parameter space with one listed goes to `firstConfused` and
  /// the listed one to `secondConfused`. Exactly one confused array is the internal error.
  int FindUsefulPCurves(KyrSubdArrayCurveP& useful, KyrSubdArrayCurveP* firstConfused,
                        KyrSubdArrayCurveP* secondConfused);
  /// A new edge curve of the edge holding only the `useful` curves, with its orientation and the
  /// edge's end points on it; all three null when the edge needs none (too few curves, already
  /// simple, nothing simplifiable). The edge's sharpness data follow the result, or the old
  /// curve. With `mode` 1, a surface of a useful p-curve without a preferred one among them
  /// first gives the edge curve's preferred p-curve there, and without any preferred p-curve
  /// the edge curve's preferred circle is kept too (KyrCurvePreference.h).
  void CreateSimplifiedCurve(KyrSubdArrayCurveP* useful, KyrEdgeCurve*& curve,
                             short& orientation, KyrPointOnEdgeCurve*& start,
                             KyrPointOnEdgeCurve*& end, int mode);

  /// Gives the edge the simplified curve `curve` with `orientation` and its points there; the
  /// uses whose support is an entry of `firstConfused` take the entry of `secondConfused` at the
  /// same place; the leader of the edge's confusion class renews its macro points, and the old
  /// curve leaves its factory unless `keepOldCurve`. The edge's own curve, or none, is a null
  /// report, as is a missing leader when the old curve goes; a frozen edge, a use that is dead,
  /// not on an edge curve or without support is the engine's internal error.
  void UpdateSimplifiedCurve(KyrEdgeCurve* curve, short orientation, KyrPointOnEdgeCurve* start,
                             KyrPointOnEdgeCurve* end, int keepOldCurve,
                             KyrSubdArrayCurveP* firstConfused = nullptr,
                             KyrSubdArrayCurveP* secondConfused = nullptr);
  /// The edge's side on `face` (1 along the face's sense, -1 against, 0 inside, 2 unknown): from
  /// its first use on the face when the face is active in a body, else from one use asked of
  /// the topology base (none: 0x20010).
  short GetSideOnFace(KyrFace* face);
  /// The p-curve of the edge on `face` at `side` (2: any), with its orientation and the
  /// parameters of the edge's ends on it; null when none.
  KyrPCurve* GetGeometryOnFace(KyrFace* face, short side, short* orientation = nullptr,
                               KyrCrvParam* start = nullptr, KyrCrvParam* end = nullptr);
  /// GetGeometryOnFace on `cell`, which must be a face (0x20002); null after a null report for a
  /// null cell.
  KyrGeometry* GetGeometryOnCell(KyrCell* cell, short side, short* orientation = nullptr);
  /// The first p-curve of the edge curve on `surface`, with its orientation in the edge curve
  /// times the edge's against its curve; null (the orientation untouched) when none.
  KyrPCurve* GetGeometryOnSurface(KyrSurface* surface, short* orientation = nullptr);
  /// Gives the use of the edge on `face` at `side` the p-curve `curve` (and the points).
  void SetGeometryOnFace(KyrFace* face, short side, KyrPCurve* curve,
                         KyrPointOnEdgeCurve* start = nullptr, KyrPointOnEdgeCurve* end = nullptr);
  /// SetGeometryOnFace for a face and a p-curve; 0x20002 otherwise.
  void SetGeometryOnCell(KyrCell* cell, short side, KyrGeometry* geometry);
  /// Gives the use of the edge on `face` at `side` that side.
  void SetSideOnFace(KyrFace* face, short side);
  /// The engine occurrence of the edge on `face` for `side` (1, -1, or 2 for any): within the
  /// face's body an edge curve of the edge in a loop of the face, elsewhere a bounding edge of
  /// the edge in the face's loops; the last one on another side when none is on `side`; null
  /// when none. A face without model implementation is a null report and null; a null entry
  /// of the edge's occurrences raises 0x2000d.
  KyrSubdBoundingEdge* GetSubdEdge(KyrFace* face, short side);
  /// Defines the edge on the support curve `curve` outside any loop.
  void SetGeometryOnSupport(KyrPCurve* curve, short orientation, KyrPointOnEdgeCurve* start,
                            KyrPointOnEdgeCurve* end);
  /// The edge after (GetNextInLoop) or before (GetPreviousInLoop) this one in its loop on `face`
  /// at `side`, with its side there.
  void GetNextInLoop(short side, KyrFace* face, KyrEdge*& edge, short* nextSide = nullptr);
  void GetPreviousInLoop(short side, KyrFace* face, KyrEdge*& edge, short* previousSide = nullptr);

  // Neighbours (KyrVqEdge_Neighbours.cpp).
  /// CellNeighbours_Private.
  long CellNeighbours(KyrBody* body, KyrListPtrKyrCell& cells) override;
  // Cutting work on the edge's hidden occurrences (KyrVqCell_Cutting.cpp).
  /// Turns the edge's hidden occurrences that concern `body` into cuttings (lying-on ones are
  /// converted, the intersection edges activate their confusion limits), drops those of other
  /// owners when `mode` is not 0, then does the same on its start and end vertices. A frozen
  /// edge is refused ("EdgeActivateCutting").
  void ActivateCutting(KyrVqBody* body, int mode) override;
  /// Turns the edge's hidden cuttings back into lying-on data, then its vertices'.
  void DesactivateCutting() override;
  /// Drops the edge's hidden occurrences of `body` (of any owner without a body) and those whose
  /// lying-on data is gone, then its vertices' when no incident edge still carries cuttings.
  void DestroyCutting(KyrVqBody* body) override;
  /// The cells met at the edge's vertices in `body` (the other edges ending there, the cells of
  /// the isolated-vertex domains there), each once, from the start vertex's last upward link to
  /// the end vertex's first, into `cells` (emptied first). The generic scan of the cell base
  /// answers when the switch "FaceCellNeighbours" is 0. Answers 0; 0x80004005 after a null
  /// report for a null body, a missing interface or a vertex domain without one owner. An edge
  /// outside the body answers 0 with no cell.
  long CellNeighbours_Private(KyrBody* body, KyrListPtrKyrCell& cells) override;
  /// The faces of `body` that the edge borders, into `faces`, with one side per face into
  /// `sides`: the topology tools' query (KyrTopTools::GetBorderedFaces) on the edge's interface
  /// with mode 1. Answers its status (negative on failure).
  long GetBorderedFaces(KyrBody* body, KyrListPtrKyrCell& faces, KyrRawCollKyrLONG32& sides);
  /// Appends the vertices that this edge shares with the edge `other` (its own vertices when
  /// `other` is this edge): each vertex of this edge once per end of `other` it is; nothing
  /// unless `depth` is at least 1 and `dimension` is 0 or -1. A cell that is no edge is a null
  /// report.
  void GetCommonBorderCellsImpl(KyrVqCell* other, short depth, KyrListPtrKyrCell& cells,
                                short dimension) override;

  // Geometry (KyrVqEdge_Geometry.cpp). The getters never check the frozen state.
  /// The edge curve, null when unset; `orientation`, when given, receives the orientation.
  KyrEdgeCurve* GetCurve(short* orientation = nullptr) const;
  /// Recomputes the touched state of the edge after one of its engine edges was destroyed: the
  /// mark is cleared, then set again when one of its edge-curve occurrences is touched (an
  /// answer other than TRUE or FALSE raises 0x20006) (KyrVqEdge_EngineCut.cpp).
  void CalculateTouched();
  /// The orientation of the edge against its curve: 1, -1 or 2.
  short GetGeometryOrientation() override;
  /// The edge curve as the cell's geometry, with the orientation when asked.
  KyrGeometry* GetGeometry(short* orientation = nullptr) override;
  /// SetCurve with `geometry`; a geometry that is not an edge curve is a null report and changes
  /// nothing.
  void SetGeometry(KyrGeometry* geometry, short orientation) override;
  /// Sets the curve and the orientation. A new curve replaces the old one as a support (freeze
  /// error "EdgeSetCurve" on a frozen edge) and the wire occurrences take it as their support;
  /// the same curve only changes the orientation. Errors of SetGeometryOrientation.
  void SetCurve(KyrEdgeCurve* curve, short orientation);
  /// Sets the orientation: nothing when unchanged; 0x2000b outside 1, -1, 2; the freeze error
  /// "EdgeSetGeometryOrientation" on a frozen edge; a flip between 1 and -1 negates the
  /// orientation of every subdivision edge against this edge.
  void SetGeometryOrientation(short orientation) override;
  /// The start and end points on the edge curve (each output may be null).
  void GetVerticesPointsOnEdgeCurve(KyrPointOnEdgeCurve** start, KyrPointOnEdgeCurve** end) const;
  /// The parameters of the start and end points on the edge's curve. Throws 0x20013 without a
  /// curve; a missing point is a null report and its parameter is left unset.
  void GetVerticesParamsOnEdgeCurve(KyrCrvParam* start, KyrCrvParam* end) const;
  /// Sets the start point (null clears it). `check` non-zero reports a null pointer when the
  /// edge has no start vertex (the call goes on). Freeze error "SetStartPointOnEdgeCurve". The
  /// old point is detached and the new one attached; the edge's sharpness records survive a new
  /// point only when it stands at the old point's parameters on the curves they share (a new
  /// point on no curve, or an old one on none, drops them); the subdivision edges take it as
  /// the support point of their vertex at that end. `notification` is kept for the point
  /// traces.
  void SetStartPointOnEdgeCurve(KyrPointOnEdgeCurve* point, int check, int notification);
  /// The same at the end (freeze error "SetEndPointOnEdgeCurve").
  void SetEndPointOnEdgeCurve(KyrPointOnEdgeCurve* point, int check, int notification);
  /// Both points, with check 1 and notification 1.
  void SetVerticesPointsOnEdgeCurve(KyrPointOnEdgeCurve* start, KyrPointOnEdgeCurve* end);

  // Vertices (KyrVqEdge_Vertices.cpp).
  /// The public interfaces of the start and end vertices (each output may be null; null for an
  /// unset vertex).
  void GetVertices(KyrVertex** start, KyrVertex** end) const;
  /// The start and end vertices themselves.
  void GetVerticesImpl(KyrVqVertex** start, KyrVqVertex** end) const;
  /// 1 when `vertex` is the start vertex (also for a closed edge), -1 when it is only the end
  /// vertex, 2 otherwise.
  short GetVertexSide(const KyrVqVertex* vertex) const;
  /// Makes `vertex` (or null) the start vertex: nothing when unchanged; the freeze error
  /// "SetStartVertex" on a frozen edge; the subdivision vertices at that end move to the new
  /// vertex; the old vertex is removed from the edge and the new one added into it (link +1).
  void SetStartVertex(KyrVqVertex* vertex, int notification);
  /// The same at the end ("SetEndVertex", link -1).
  void SetEndVertex(KyrVqVertex* vertex, int notification);
  /// Makes the edge's end vertices and end points those of the engine edge `subdEdge` (live,
  /// with live end vertices that have model vertices, else 0x2000d), in the edge's direction
  /// (the engine edge's orientation against this edge: TRUE or FALSE, else 0x20009). Nothing
  /// changes, even on a frozen edge, when they are already the edge's; otherwise a frozen edge
  /// raises the freeze error "EdgeUpdateRefToVertices".
  void UpdateRefToVertices(KyrSubdEdge* subdEdge);
  /// Inside a subdivision session (with parameters and a result body: null reports otherwise),
  /// replaces this frozen edge by a modifiable copy made in the result body's container: the copy
  /// takes the edge curve with the same orientation, this edge's links and occurrences (Merge),
  /// both three-valued states (this edge's become -1), its vertices from the first occurrence
  /// whose two ends have a class, and the sharpness data; this edge is left untouched. No new edge
  /// or no such occurrence raises 0x2000d (KyrVqEdge_EngineCut.cpp).
  void DuplicateAndGetMerged();
  /// A frozen edge whose engine uses lie in modifiable loops is replaced by a modifiable copy
  /// (DuplicateAndGetMerged), unless a use carries cuttings inside it or holds a content of
  /// another class, or the session's face-equality manager keeps the edge whole. An unfrozen edge
  /// is left; outside a subdivision session a null report. A null use raises 0x2000d, a use whose
  /// contents word holds no contents 0x2000c (KyrVqEdge_DuplicateIfNecessary.cpp).
  void DuplicateIfNecessary();
  /// Makes the vertex `cell` (or none, with a null cell) the start (`side` 1) or end (-1)
  /// vertex, with the point on the edge curve `geometry` when it is one (it must lie on this
  /// edge's curve: 0x20009); other sides do nothing. A cell that is not a vertex raises 0x20002;
  /// a domain is ignored after a self-check line. Freeze error "EdgeAddBoundingCell".
  void AddBoundingCellImpl(KyrVqCell* cell, short side, KyrVqDomain* domain,
                           KyrGeometry* geometry) override;
  /// Flips the orientation against the edge curve (1 and -1 only, else the engine's internal
  /// error) and exchanges the start and end vertices and points, the vertices of an edge active
  /// in a body turning their upward links over first. Freeze error "EdgeInvert".
  void Invert();
  /// Clears the start (`side` 1) or end (-1) vertex whatever `cell` is; any other side clears
  /// the end that is `cell`. The points stay. Freeze error "EdgeAddBoundingCell".
  void RemoveBoundingCellImpl(KyrVqCell* cell, short side, unsigned char flag) override;

  // Flag word (KyrVqEdge_Geometry.cpp).
  /// The whole flag word.
  uint32_t GetFlagWord() const { return flags_; }
  /// The junction bits as stored (0, 1, 2 or 3).
  short GetJunctionStatus() const { return static_cast<short>((flags_ >> 9) & 3u); }
  /// Stores the low two bits of `status` as the junction status, unconditionally.
  void VqSetJunctionStatus(int status);
  /// Stores the junction status (its low two bits) only when `data`'s software configuration
  /// exists, gives "Orx_Versionning_Junction_Edges" at least KyrOrxVersionLevel_Junction_Edges,
  /// and the saved-part stream version is at least 1009. Freeze error "SetJunctionStatus" first.
  void SetJunctionStatus(const KyrTopData* data, int status);
  /// The topology-usage count (bits 13-31).
  int GetTopologyUsage() const { return static_cast<int>(flags_ >> 13); }
  /// One more use by an upper object.
  void AddTopologyUsage();
  /// One use fewer (a null report at 0).
  void RemoveTopologyUsage();
  /// Compares `count` (-1: recounted from the subdivision edges inserted in an edge domain) with
  /// the topology-usage count; answers 1 when they agree. Changes nothing.
  int CheckTopologyUsage(int count) const;

  // Non-trivial connectivity (KyrVqEdge_Connectivity.cpp). A use of the edge counts when it is
  // a live edge curve inserted in an edge domain; uses are walked from the last to the first.
  /// Non-trivial when the edge is used twice by one face, by two different wires, or by a third
  /// domain; the record's groups are (domain, face) pairs of the first two uses and of every
  /// non-trivial use, with the roles InternalFace (a face of those groups lies between two
  /// shells), MultipleWires (2 wire uses or more) and MoreThanTwoLoops (3 loop uses or more).
  /// A context body without public interface is a null report and false.
  bool _HasNonTrivialConnectivity(unsigned char detectionOnly,
                                  KyrechAttribute*& attribute) override;
  /// True for an edge of fewer than 2 upward links; otherwise whether every counted use in a
  /// loop leads to an internal face.
  bool IsInternalCell(KyrBody* body) override;
  /// The internal faces reached through the counted uses (edges of 2 upward links or more).
  bool HasBoundedInternalCells(KyrBody* body, KyrListPtrKyrCell& cells) override;

  // Iterators (KyrVqEdge_Iterators.cpp).
  /// A new iterator over the start vertex (side 1) and the end vertex (side -1).
  KyrBoundaryIterator* CreateBoundaryIterator() override;
  /// A new iterator, set on this edge and `body`, over the cells this edge bounds in `body`.
  KyrBoundedCellsIterator* CreateBoundedCellsIterator(KyrBody* body) override;

  // Subdivision occurrences (KyrVqEdge_Occurences.cpp).
  /// The subdivision edges that stand for this edge.
  KyrSubdArrayMemEdgeP& GetOccurences() { return subdEdges_; }
  /// Appends the subdivision edges to `occurrences`; true.
  bool GetOccurences(KyrSubdArrayOccurenceP& occurrences) override;

  // Lying-on links (KyrVqEdge_LyingOn.cpp).
  /// Appends to `result` the valid intersection and confused edges lying on the edge. `mode`:
  /// 0 query, 1 stream (stream filter; bad links are reported), 2 strict check; any other value
  /// collects as 0 and reports as 1. Rejected links go to `bad` in modes 0 and 2, else one line
  /// " Bad LyingOn link on Edge_<tag>" each on the platform output.
  void GetLyingOnIEandCE(KyrSubdArrayMemEdgeP& result, int mode, KyrSubdArrayMemEdgeP* bad = nullptr,
                         KyrOrxStream* stream = nullptr);
  void GetLyingOn(KyrListPtrKyrCell& cells, KyrBody* body) override;
  KyrGeometry* GetLyingGeometryOn(KyrCell* cell) override;
  unsigned char IsLyingOn(KyrTopology* topology, KyrListPtrKyrCell* cells,
                          KyrListPtrKyrGeometry* geometries) override;
  void GetLyingGeometriesOn(KyrCell* cell, KyrListPtrKyrGeometry& geometries) override;
  void GetFederatorsLyingOn(KyrBody* body, KyrListPtrKyrTopology& federators) override;
  void GetSubdLyingOns(KyrListPtrKyrSubdOccurence& occurrences) override;
  /// Takes a hidden occurrence out of its container's contents: it stays lying on the edge
  /// without cutting its container.
  void FromCuttingToLyingOn(KyrSubdEdge* occurrence);
  /// Puts a lying-on occurrence back among its container's contents, cutting it for `body`.
  void FromLyingOnToCutting(KyrVqBody* body, KyrSubdEdge* occurrence, int flag);
  /// Writes the links of a collected list (GetLyingOnIEandCE) to `out`.
  void DumpLyingOn(const KyrSubdArrayMemEdgeP& list, KyrOrxOutput& out);
  /// Empties the list of subdivision edges at the end of an engine run. First each live
  /// occurrence forgets its confused edge when that edge has the same class; then the list is
  /// walked from the last to the first: an edge curve inserted in its edge domain stays alive,
  /// being part of that domain; every other occurrence drops its backward links, takes its
  /// contents of the same dimension off their class lists and is isolated and deleted. A null or
  /// destroyed element is a null report; a null content raises KyrSubdInternalError 0x2000d,
  /// which, like any KyrError met on one element, is flushed and the walk goes on; an error of
  /// another kind, or an operation not provided (0x20001), is thrown on with the list as it is.
  void ClearSubd();

  // Cut of the edge by the engine (KyrVqEdge_EngineCut.cpp).
  /// Sorts the subdivision edges of this edge, in list order, by their BinomialOrMonomialEdge
  /// into `binomials`, `inShell` and `offShell` for `shell` and `wire`, giving `reference` only
  /// when the edge has exactly two subdivision edges. With `check` TRUE, a subdivision edge
  /// whose count of cutting vertices differs from the first one's writes the two "Nb vertices
  /// coupants" lines on the trace output and raises KyrSubdDisconnectIntError 0x20004. Answers
  /// the last sort's answer, FALSE without subdivision edges. A null entry raises 0x2000d.
  KyrSubdBoolean RetrieveBinomialAndMonomialEdges(KyrSubdArrayBoundingEdgeP* binomials,
                                                  KyrSubdArrayEdgeP* inShell,
                                                  KyrSubdArrayEdgeP* offShell, KyrVqShell* shell,
                                                  KyrVqWire* wire, KyrSubdBoolean check,
                                                  KyrSubdEdge* reference);
  /// Makes this edge the class of the subdivision edge `occurrence`, taking it from its old
  /// class. An edge curve inserted in its edge domain is not listed: the edge is added into that
  /// domain through it (a non-modifiable one raises 0x20009). Any other occurrence is listed once;
  /// a hidden one sets the hidden-occurrence flag. A null, dead or non-edge occurrence is a null
  /// report.
  void LinkOccurence(KyrSubdOccurence* occurrence) override;
  /// Takes `occurrence` off the edge and clears its class. Its class must be this edge (else
  /// 0x20009); `check` non-zero requires it in the list (else the engine's internal error).
  /// Answers 2 when the list is now empty, no edge domain chains the edge any more (an inactive
  /// domain's uses are off the list) and the edge is not frozen, else 1; 1 after a null report
  /// for a null or dead occurrence.
  KyrSubdStatus RemoveOccurence(KyrSubdOccurence* occurrence, int check) override;
  /// Takes `occurrence` off the list, its class untouched. A null, dead or non-edge occurrence is
  /// a null report; one found whose contained-in-class mark is clear raises 0x2000d.
  void RemoveUpwardLink(KyrSubdOccurence* occurrence) override;
  /// Takes the modifiable occurrences, the decomposition-graph object and the junction status
  /// of the edge `absorbed`, which then leaves its factory unless it is frozen
  /// (KyrVqEdge_Merge.cpp). The lying-on occurrences of a frozen `absorbed` stay with it from
  /// the level "KeepFrozenLyingOn" on. `mode` is not used.
  void BasicMerge(KyrVqCell* absorbed, KyrSoftwareConfiguration* configuration,
                  uint16_t mode) override;
  /// The first edge curve among the subdivision edges that belongs to no edge domain, null when
  /// none (KyrVqEdge_Federation.cpp). A null entry raises the engine internal error 0x2000d.
  KyrSubdEdgeCurve* RetrieveNotFederatedEdge();
  /// The wire of the edge curves among the subdivision edges when they all have the same one,
  /// null when two differ or when there is no edge curve (KyrVqEdge_Federation.cpp). A null
  /// entry, or an edge curve in no wire, raises the engine internal error 0x2000d.
  KyrVqWire* RetrieveOnlyWire();
  /// Whether the edge has been given a hidden occurrence since the flag was last cleared.
  bool HasHiddenOccurrenceFlag() const { return (flags_ & kFlagHiddenOccurrence) != 0; }

  // Duplication (KyrVqEdge_Duplicate.cpp).
  /// What stands for this edge in `target`: the copy already made by `smart` when there is one;
  /// the edge itself when it is untouched (its lying-on occurrences then go to the manager as
  /// linked occurrences) or touched and not frozen (updated in place with its vertices'
  /// duplicates; its touched mark is cleared when `smart` does not transfer touches); a new edge
  /// of `target` when it is touched and frozen, on the same curve and points, with the
  /// duplicates of its vertices, its junction status and its report-done state (the source's
  /// becomes FALSE), its modifiable hidden occurrences (lying-on ones through the manager); the
  /// source then loses its touched mark and the pair is recorded in `smart` and `manager`. A
  /// null target or manager, or a copy that cannot be made, is a null report and null. A null
  /// entry of the occurrence list raises the engine internal error 0x2000d.
  KyrVqTopology* duplicate(KyrVqBody* target, KyrVqSmartBodyDuplicator* smart,
                           KyrVqduplicateManager* manager) override;
  /// The report-done state (bits 3-5 of the flag word, signed): 1, -1, 0 or 2.
  short GetReportDone() const;
  /// Stores the report-done state: 1, -1 and 0 as given, any other value as 2.
  void SetReportDone(short state);
  /// The is-scar state (bits 6-8 of the flag word, signed): 1, -1, 0 or 2.
  short GetIsScar() const;
  /// Stores the is-scar state: 1, -1 and 0 as given, any other value as 2.
  void SetIsScar(short state);
  /// The recalculate-done bit (bit 12): 1 set, -1 clear.
  int GetRecalculateDone() const { return (flags_ & kFlagRecalculateDone) ? 1 : -1; }
  /// Stores bit 0 of `done` as the recalculate-done bit.
  void SetRecalculateDone(unsigned done) {
    flags_ = (done & 1u) ? (flags_ | kFlagRecalculateDone) : (flags_ & ~kFlagRecalculateDone);
  }
  /// The engine edges that stand for this edge.
  KyrSubdArrayMemEdgeP& GetSubdEdges() { return subdEdges_; }
  /// Empties `edges` and appends the engine edges of the edge: a copy that stays valid while
  /// the edge's own list changes (KyrVqCell_SubdCopies.cpp).
  void GetCopySubdEdges(KyrSubdArrayMemEdgeP& edges) const;
  /// Their number.
  int GetSubdEdgesCount() const { return subdEdges_.GetCount(); }
  /// The stored start point on the edge curve, null when none.
  KyrPointOnEdgeCurve* GetStartPointOnEdgeCurve() const { return startPoint_; }
  /// The stored end point on the edge curve, null when none.
  KyrPointOnEdgeCurve* GetEndPointOnEdgeCurve() const { return endPoint_; }
  /// Clears the hidden-occurrence flag.
  void ClearHiddenOccurrenceFlag() { flags_ &= ~kFlagHiddenOccurrence; }

  // Copies and moves (KyrVqEdge_Copy.cpp).
  /// A copy of the edge in the manager's target factory: the image of its curve with the same
  /// orientation, its junction status, the images of its vertices (shared vertices are copied
  /// once) with the images of their points on the edge. The copy joins the body being cloned;
  /// clonable attributes go to the extended manager. Null after a null report when the copy
  /// cannot be made or a vertex, its image or the image's implementation is missing (the copy
  /// stays in the target factory). The sharpness data of the edge, and the vertex records that
  /// name it, follow the copy onto the images.
  KyrIOrxObject* Clone(KyrCloneManager& manager) override;
  /// The same copy with the manager's transformation: a curve image that runs the other way
  /// (a parameter map of negative scale) gives the copy the opposite orientation; the copy is
  /// marked modified.
  KyrIOrxObject* CloneAndMove3D(KyrTransfoManager& manager) override;
  /// Moves the edge: the curve and the vertices become their images (a vertex replaced by a
  /// different image is dropped for it), the points on the edge at each end the images of the
  /// points; a curve image that runs the other way turns the orientation over. Missing vertices
  /// or images are null reports and leave that end as it is. At the configuration's level
  /// "KyrVqEdge::Move3D" of at least KyrOrxVersionLevel_EdgeMove3D, the lying-on intersection
  /// and confused edges follow their support curves (each takes its support's image when it
  /// has another). The sharpness data are kept aside during the move and come back on the
  /// images.
  void Move3D(KyrTransfoManager& manager) override;

  // Sharpness (KyrVqEdge_Sharpness.cpp). Edge records key the junction of the edge's two faces
  // on the edge's p-curves there, in canonical order (ComputeSharpnessOrientations); the edge
  // also keeps the vertex records that name it (its bounded list).
  /// Puts `record` at the head of the main list, replacing the first record of the same
  /// context. Null: a null report; already the head, or of another main object: 0x20010.
  virtual void LinkSharpnessDataAsMain(KyrOrxSharpnessData* record);
  /// Takes `record` out of the main list (a record not there changes nothing).
  virtual void UnlinkSharpnessDataAsMain(KyrOrxSharpnessData* record);
  /// Puts the vertex record `record` at the head of the bounded list when the edge is one of
  /// its bounded objects (already the head: nothing).
  virtual void LinkSharpnessDataAsBounded(KyrOrxSharpnessData* record);
  /// Takes the vertex record `record` out of the bounded list.
  virtual void UnlinkSharpnessDataAsBounded(KyrOrxSharpnessData* record);
  /// Makes and links the record (p-curve 1, p-curve 2, sides, continuity, convexity, angle):
  /// null p-curves are null reports; objects of another factory raise 0x20010.
  void CreateAndStoreSharpnessData(KyrPCurve* pcurve1, KyrPCurve* pcurve2, short sides,
                                   short continuity, short convexity, double angle);
  /// Null `pattern`: the head of the main list; else its first record of the same context.
  KyrOrxSharpnessData* HasSharpnessData(const KyrOrxSharpnessData* pattern = nullptr) const;
  /// The same over the bounded list.
  KyrOrxSharpnessData* HasSharpnessDataAsBounded(const KyrOrxSharpnessData* pattern = nullptr) const;
  /// The stored result for the ordered pair (`pcurve1`, `pcurve2`) with `sides`; through the
  /// reversed pair the convexity is the opposite. Missing arguments: 0x2000a.
  bool GetStoredSharpness(KyrPCurve* pcurve1, KyrPCurve* pcurve2, short sides,
                          short* continuity, short* convexity) const;
  /// Deletes the main list / the bounded list.
  void DeleteAllSharpnessData();
  void DeleteAllSharpnessDataAsBounded();
  /// Deletes the records naming the p-curve `curve`; another kind of object raises 0x20010.
  void DeleteSharpnessDataWithCurveForEdge(KyrOrxObject* curve);
  /// Dumps of the main list (with `flag`, the count line first) and of the bounded list.
  void DumpAllSharpnessData(KyrOrxOutput& out, int flag) const;
  void DumpAllSharpnessDataAsBounded(KyrOrxOutput& out, int flag) const;
  /// The canonical order of `face1` and `face2` across the edge and the orientations the
  /// evaluation and the stored records are keyed on: `canonical` 1 when face 1 comes first
  /// (the face on which the edge runs with side 1, times its orientation in `shell` when one is
  /// given), the p-curves and supports of the faces, their orientations in the shell (in/out,
  /// 2 unknown), the relative orientation, the faces' orientations against their surfaces and
  /// the sides code. False after a null report. A shell without both faces raises 0x20010; a
  /// side 0 raises 0x20007.
  bool ComputeSharpnessOrientations(KyrTopData* data, KyrFace* face1, KyrFace* face2,
                                    KyrShell* shell, unsigned char& canonical,
                                    KyrPCurve* pcurves[2], KyrSurface* surfaces[2],
                                    short shellOrientations[2], short& relative,
                                    short surfaceOrientations[2], short& sides);
  /// Steps after the orientations of GetGlobalSharpness: the stored answer unless `force`, then
  /// the evaluator's.
  void ComputeGlobalSharpness(KyrTopData* data, KyrSurface* surfaces[2], KyrPCurve* pcurves[2],
                              short surfaceOrientations[2], short shellOrientations[2],
                              unsigned char canonical, short sides, unsigned char option,
                              unsigned char force, double tolerance, KyrTopSharpness& result,
                              unsigned char* isStatic);
  /// The continuity and convexity of the junction of `face1` and `face2` along the edge within
  /// `tolerance` (radians). Missing faces: (1, 1) and a message on the error output; no edge
  /// curve: 0x2000a; an evaluation without result: 0x20007.
  void GetGlobalSharpness(KyrTopData* data, KyrFace* face1, KyrFace* face2,
                          KyrTopSharpness& result, short* relative, KyrShell* shell,
                          unsigned char option, unsigned char force, unsigned char* isStatic,
                          double tolerance);
  /// GetGlobalSharpness with no configuration, option 1, and the stored answers unless
  /// `useStored` is 0.
  void EvalGlobalSharpness(double tolerance, KyrFace* face1, KyrFace* face2,
                           KyrTopSharpness& result, short* relative, KyrShell* shell,
                           unsigned char* isStatic, unsigned char useStored);
  /// EvalGlobalSharpness with tolerance 0.5 degree and the stored answers.
  void EvalGlobalSharpness(KyrFace* face1, KyrFace* face2, KyrTopSharpness& result,
                           short* relative, KyrShell* shell, unsigned char* isStatic);
  /// Stores the sharpness (continuity, convexity) for `angle` between `face1` and `face2`;
  /// with `check`, only when the evaluation agrees. The edge must border both faces (0x20009).
  bool SetGlobalSharpness(KyrTopData* data, KyrFace* face1, KyrFace* face2, short continuity,
                          short convexity, KyrShell* shell, double angle, unsigned char check,
                          unsigned char force);
  /// SetGlobalSharpness with no configuration, no check and no force.
  void SetSharpness(KyrFace* face1, KyrFace* face2, short continuity, short convexity,
                    KyrShell* shell, double angle);
  /// The sharpness at the point of parameter `param`; answers the angle there.
  double GetLocalSharpness(KyrTopData* data, const KyrCrvParam& param, KyrFace* face1,
                           KyrFace* face2, KyrTopSharpness& result, short* relative,
                           KyrShell* shell, double tolerance);
  /// GetLocalSharpness with no configuration and tolerance 0.5 degree.
  double EvalSharpness(const KyrCrvParam& param, KyrFace* face1, KyrFace* face2,
                       KyrTopSharpness& result, short* relative, KyrShell* shell);
  /// Writes the records as a list: "NbData" with the number of records whose objects this
  /// stream writes, then (below level 1013, in a header block) their fields. Answers 0.
  int StreamSharpnessData(KyrOrxStream& stream) const;
  /// Reads a list written by StreamSharpnessData; records already read in a transaction
  /// (`table`, keyed by stream position) are skipped. Answers the number of records whose
  /// objects did not resolve.
  int UnStreamSharpnessData(KyrOrxStream& stream, KyrOrxHashTable** table,
                            unsigned char transaction);
  /// Registers the cell for the model-level sharpness block of the stream.
  void RegisterSharpnessData(KyrOrxStream& stream) const;
  /// The tagged form of the cell's lying-on block: fills `tags` (emptied first; may be null)
  /// with the persistent tags its lying-on objects refer to and, with a stream, writes the count
  /// and the block.
  void StreamLyingOnForLightBrepMode(KyrRawCollKyrULONGPTR* tags, KyrOrxStream* stream);
  /// Reads the cell's lying-on block of `count` objects.
  void UnStreamLyingOn(unsigned int count, KyrOrxStream& stream, unsigned char transaction);
  /// Copies of the records on `edge` (sharp ones left out with `smoothOnly`).
  void DuplicateSharpnessData(KyrVqEdge* edge, unsigned char smoothOnly);
  /// Copies, at the end vertices of `edge`, the vertex records that name this edge.
  void DuplicateSharpnessDataForBoundingVertices(KyrVqEdge* edge);
  /// The records of the clone `target` of this edge in `manager`.
  void CloneSharpnessData(KyrCloneManager& manager, KyrVqEdge* target) const;
  /// Clones the vertex records that name this edge, at the vertices `vertex1` and `vertex2`.
  void CloneSharpnessDataForBoundingVertices(KyrCloneManager& manager, KyrVqEdge* target,
                                             KyrVqVertex* vertex1, KyrVqVertex* vertex2) const;

 private:
  /// The continuity alone of the junction of `face1` and `face2`, without a shell: the stored
  /// answer for the pair in face order unless `force`, else the evaluator's of `kind` (0: by
  /// the level of "Edge_GlobalSharpnessNew").
  void GetGlobalContinuity(int kind, KyrTopData* data, KyrFace* face1, KyrFace* face2,
                           short& continuity, unsigned char* isStatic, double tolerance,
                           unsigned char force);
  /// Detached copies of the records, chained by next-of-main (the first is the last record's).
  KyrOrxSharpnessData* CopySharpnessData();
  /// Rebuilds the records from the chain `copies` on the images of their p-curves in `manager`.
  void RestoreSharpnessData(KyrOrxSharpnessData* copies, KyrCloneManager& manager);
  /// Re-keys the records on the p-curves of the new edge curve `curve` on `faces`.
  void ReplaceSharpnessDataForNewEdgeCurve(KyrSoftwareConfiguration* configuration,
                                           KyrEdgeCurve* curve, KyrListPtrKyrFace& faces,
                                           KyrListPtrKyrCurve* curves);
  /// Whether the pair (a1, a2) lies on the same supports as (b1, b2).
  bool CompareSupportSurfacesForSharpness(KyrSoftwareConfiguration* configuration,
                                          KyrOrxObject* a1, KyrOrxObject* a2, KyrOrxObject* b1,
                                          KyrOrxObject* b2);

 public:

  // Decomposition-graph record (KyrVqEdge_GraphObject.cpp).
  /// Records `object` (a bar) as the edge's graph object with `orientation` against it (1, -1
  /// and 0 kept, anything else stored as 2), making the dynamic object when needed, then calls
  /// the object's SetCell with the edge. A null object goes to the null report.
  void LinkGraphObject(KyrSubdGraphObject* object, int orientation);
  /// The recorded graph object, null when none.
  KyrSubdGraphObject* GetGraphObject() const;
  /// The recorded orientation: 1, -1 or 0 as recorded, 2 without record.
  int GetOriVsGraphObject() const;
  /// Drops the record: the recorded object forgets the edge (SetCell null), the orientation
  /// goes back to 2 and a useless dynamic object is freed; then `object`, when given, forgets
  /// the edge too.
  void UnlinkGraphObject(KyrSubdGraphObject* object);

  // Temporary-state check of the edge before and after a merge (KyrVqEdge_TemporaryState.cpp).
  /// Checks the edge against its engine occurrences: each must be set (else the engine internal
  /// error 0x2000d); each live one must have a support curve and an orientation against the
  /// edge of 1 or -1, and a live edge curve over the whole edge must end on the edge's vertices
  /// in that orientation. A mismatch raises the model's internal error 0x20007. Nothing changes.
  void CheckTemporaryState();

  // Confused faces along the edge (KyrVqEdge_ConfusedFaces.cpp).
  /// Appends once each to `faces` the confused faces of `body` that lie along the edge: the
  /// faces of the confusion limits of the edge's hidden intersection edges whose container's
  /// model cell lies in `body`. Answers 1 when a face was found, 0 when none, -1 when a
  /// destroyed intersection edge stopped the walk (a null report). Without hidden occurrence
  /// the answer is 0 at once; when none is met any more, the hidden-occurrence flag is
  /// cleared. A null entry of the occurrence list raises KyrSubdInternalError 0x2000d; a face
  /// on gone lying-on data, or without container, the engine internal error.
  int RetrieveConfusedFaces(KyrVqBody* body, class KyrSubdArrayFaceP& faces);

 private:
  /// The limits of the edge's arc from the parameters of its points (both must exist, and the
  /// curve): the start parameter first for orientation 1, the end parameter first for -1, each
  /// pair in the platform's order-verifying mode (a pair in the wrong order is a null report);
  /// an undetermined orientation (2) orders the pair unchecked (KyrVqEdge_Boxes.cpp).
  void GetArcLimits(KyrCrvLimits& limits) const;
  /// The copy of Clone and CloneAndMove3D (`transformed` for the latter).
  KyrIOrxObject* CopyInto(KyrCloneManager& manager, bool transformed);
  /// The completion work of the completion scans (125, 127) before the vertices are walked:
  /// completed marks on the points and the curve, and the junction status 2 of an undefined edge
  /// when the record's configuration reaches the junction-edges level and the saved-part stream
  /// version is at least 1009.
  void CompleteForScan(const KyrVqDOWN_DATA& record);
  /// The side on `face` of the use `use` in `domain` (1, -1, 0 in a full loop, 2 when it
  /// cannot be told).
  short GetSideVsFace(KyrSubdEdge* use, KyrVqEdgeDomain* domain, KyrVqFace* face);
  void SetVertexAtEnd(KyrVqVertex* vertex, short end, const char* method, int notification);
  void LinkPairedVertices(KyrSubdEdge* subdEdge);
  void SetPointAtEnd(KyrPointOnEdgeCurve* point, short end, int check, const char* method,
                     int notification);
  void StoreFlagField(unsigned shift, unsigned width, uint32_t value);

  KyrVqVertex* startVertex_ = nullptr;
  KyrVqVertex* endVertex_ = nullptr;
  KyrPointOnEdgeCurve* startPoint_ = nullptr;
  KyrPointOnEdgeCurve* endPoint_ = nullptr;
  KyrEdgeCurve* curve_ = nullptr;
  uint32_t flags_ = kNewEdgeFlags;
  KyrSubdArrayMemEdgeP subdEdges_;
  KyrOrxSharpnessData* sharpness_ = nullptr;
  KyrOrxSharpnessData* sharpnessAsBounded_ = nullptr;
};

/// Makes the tie that presents `KyrEdge` on a `KyrVqEdge` (null when allocation fails).
extern "C" KyrBaseUnknown* CreateTIEKyrEdgeKyrVqEdge(void* implementation, void* passThrough);
