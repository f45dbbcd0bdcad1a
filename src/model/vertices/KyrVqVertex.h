#pragma once

#include <cstdint>
#include <memory>
#include <variant>

#include "KyrListTypes.h"
#include "KyrOrxLinkType.h"
#include "KyrSubdArrayMemVertexP.h"
#include "KyrVqCell.h"
#include "KyrVqClassMacros.h"

class KyrRawCollKyrULONGPTR;
class KyrSubdCheckParameters;
class KyrOrxVisuData;
class KyrCloneManager;
class KyrCrvParam;
class KyrEdge;
class KyrEdgeCurve;
class KyrFace;
class KyrPCurve;
class KyrOrxHashTable;
class KyrOrxSharpnessData;
class KyrOrxStream;
class KyrVqSmartBodyDuplicator;
class KyrOrxStreamImpl;
class KyrPoint;
class KyrMacroPoint;
class KyrTrace;
class KyrCurve;
class KyrPointOnEdgeCurve;
class KyrRawCollint;
class KyrTransfoManager;
class KyrSubdArrayVqEdgeP;
class KyrSubdArrayBoundingEdgeP;
class KyrSubdArrayConnectorP;
class KyrSubdIntersectionSkin;
class KyrSubdArrayBoundingVertexP;
class KyrSubdArrayConfusedEdgeP;
class KyrSubdArrayFaceP;
class KyrSubdArrayIntersectionEdgeP;
class KyrSubdArrayIntersectionVertexP;
class KyrSubdArrayMissingDataP;
class KyrSubdArrayEdgeCurveP;
class KyrSubdEdgeCurve;
class KyrSubdArrayVqVertexP;
class KyrSubdArrayProjectionDataP;
class KyrSubdArrayVqShellP;
class KyrSubdArrayVqWireP;
class KyrSubdEdge;
class KyrSubdBar;
class KyrSubdFace;
class KyrSubdOccurence;
class KyrSubdVertex;
class KyrSurParam;
class KyrOrxJournalList;
class KyrVqFace;
class KyrTopData;
class KyrVertexIterator;
class KyrVqWire;
class KyrVqEdge;
class KyrSubdGraphObject;
class KyrSubdIntersectionVertex;
class KyrVqShell;
class KyrTopOpInError;
class KyrError;
class KyrVqVertexInVolume;

/// A vertex of the model: a cell of dimension 0 on a point.
/// Dimension 0, high dimension 0; type code 0x8010005; pooled in the TOPO family.
///
/// Upward links (the edges the vertex bounds, tagged 0 at the edge's start and 1 at its end, and
/// the vertex-in-face or vertex-in-volume domain that holds an isolated vertex, tagged 2) sit in
/// three inline entries, then in a heap array whose capacity grows to the old capacity plus the
/// count asked, and come back inline when the count falls to 3 or less. Their number and five
/// flag bits share the state word.
class KyrVq_CHECKUP;

class KyrVqVertex : public KyrVqCell {
  KYR_VQ_DECLARE_META();
  KYR_VQ_DECLARE_CONCRETE();

 public:
  // Self-check (KyrVqVertex_SelfCheck.cpp).
  /// The self-check of the vertex into `report`, answering the number of faults recorded; not
  /// written yet: raises the "operation not provided" error.
  virtual int CheckUp(KyrVq_CHECKUP& report);

  // Display data (KyrVqCell_VisuData.cpp).
  /// Fills `data` for `body` as `request` asks (adjacent cells 0x01, continuity 0x02,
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

  /// Makes the object in `container`, inactive, presenting `KyrVertex` through its tie.
  explicit KyrVqVertex(KyrOrxContainer* container);
  ~KyrVqVertex() override;

  /// Whether the wires through this vertex decompose correctly at it (a vertex joins at most
  /// two ends of one wire, and only a closed wire twice): 1 valid, 0 invalid (a wire
  /// intersection for the body's wire check) (KyrVqVertex_Wire.cpp). The wires are those of the
  /// edges of its engine vertices, once per engine vertex: valid with fewer than two, with two
  /// equal ones, or, among more than two, when every distinct wire comes once, or twice and is
  /// closed. A null engine vertex raises KyrSubdInternalError 0x2000d.
  unsigned char CheckWireDecomposition();
  /// The same question with check parameters (may be null): TRUE valid, FALSE invalid. A bad
  /// decomposition is reported, in the parameters' diagnosis mode, by a vertex-decomposition
  /// diagnosis on this vertex and the offending wire (the first of two different wires; among
  /// more, each distinct wire from the first bad one on); without parameters, by a null report
  /// (and, among more than two wires, at once).
  KyrSubdBoolean CheckWireDecomposition(KyrSubdCheckParameters* parameters);

  bool _IsStreamable(int level, unsigned char& flag) const override;
  /// Writes the vertex record (KyrVqVertex_Stream.cpp): its point by reference (never a pending
  /// list), then below level 1010 the count of its lying-on data, from 1010 the flag byte
  /// "BigFlag" (0x04 lying-on data, 0x08 sharpness data). Below level 1013 the lying-on block
  /// (its count first) and the sharpness block follow the flag; from 1013 they are registered
  /// for their own model-level records.
  void Stream(KyrOrxStream& stream) const override;
  /// Reads the vertex record: the point (a record without linked object is a null report and
  /// leaves no point), then the fields of its level: below 1013 the lying-on and sharpness
  /// blocks the flag announces; from 1013 the lying-on data are registered for their own
  /// record. A lying-on count above the bytes left raises the stream's count error.
  void UnStream(KyrOrxStream& stream, KyrListPtrKyrIOrxObject& linked) override;
  int GetType() const override;
  int GetStaticMemoryBytes() const override;
  /// 0.
  int GetDependencyDimension() const { return 0; }
  /// The topology's dynamic bytes, plus 8 bytes per entry of capacity of the upward links when
  /// they are on the heap, plus 8 per entry of capacity of the subdivision-vertex array when its
  /// buffer is allocated, plus the estimate of the chain of sharpness data when there is one.
  int GetDynamicMemoryBytes() const override;
  int GetNumberOfDownwardLinks(short dimension) override;
  void GetDownwardLink(int index, KyrVqTopology*& topology, KyrVqLinkType& link) override;
  int GetNumberOfUpwardLinks(short dimension) override;
  void GetUpwardLink(int index, KyrVqTopology*& topology, KyrVqLinkType& link) override;
  void PropagateQuery(KyrIOrxObject* caller, KyrOrxQueryManager* manager) override;
  // Comparison (KyrVqVertex_Compare.cpp).
  /// Same as another vertex whose point is found the same; with useless points ignored, the
  /// points of the macro point that take part each find a point of the other's macro point.
  /// Error against a non-vertex or when a macro point is missing.
  KyrCompareTopologyOutcome CompareWithTopology(KyrCompareTopoContextImp& context,
                                                KyrVqTopology* other) override;
  void _GetBoundingBox(KyrMathBox& box) override;
  int DOWNWARD(KyrVqDOWN_DATA& record) override;
  int UPWARD(KyrVqUP_DATA& record) override;
  void AddUpwardLink(KyrVqTopology* owner, KyrVqLinkType link) override;
  void RemoveUpwardLink(KyrVqTopology* owner, KyrVqLinkType link) override;
  void RemoveAllUpwardLink() override;

  /// Drops every link before removal: the heap array of upward links (count 0, flags kept), the
  /// point (detached), then the topology part.
  void Clear() override;

  // Point (KyrVqVertex_Point.cpp).
  /// The vertex's point, null when none (or while points on edge curves wait for it).
  KyrPoint* GetPoint() const;
  /// Sets the vertex's macro point (null clears it): the old one is detached, the new one
  /// attached. A frozen vertex raises the freeze error "VertexSetPoint"; a point that is not a
  /// macro point the freeze error "VertexSetMacroPoint" (with no object). `flag` has no effect.
  /// While points on edge curves are pending (HasPendingPoints), a macro point first receives
  /// every pending point it does not hold yet, then the pending list is deleted and the
  /// pending-POEC flag cleared; a null point leaves the pending list waiting.
  void SetPoint(KyrPoint* point, int flag);
  /// The smallest distance between a point of this vertex's macro point and a point of
  /// `other`'s (KyrVqVertex_Merge.cpp). A null `other`, a vertex without macro point, an empty
  /// macro point or a null member raises the engine's internal error 0x2000d.
  double MinDistanceTo(const KyrVqVertex* other) const;

  // Merging, gaps and occurrence upkeep of a boolean (KyrVqVertex_Merge.cpp).
  /// Merges this free vertex with `other` when their macro points come within the factory
  /// resolution (a distance of exactly one resolution merges): a vertex that is not frozen
  /// takes the other's points and is answered; this vertex frozen and `other` free, `other`
  /// takes this one's; both frozen, a new vertex of the session's container body, held by a
  /// new vertex-in-volume there, takes both point sets. Null, and neither vertex touched, when
  /// they are farther apart. A null `other`, a vertex without macro point, or no factory or
  /// container body raises the engine's internal error 0x2000d.
  KyrVqVertex* IntersectTopology(KyrVqVertex* other);
  // Removal of a point that no longer serves (KyrVqVertex_RemovePoint.cpp).
  /// Takes `point` out of the vertex's macro point when nothing uses it any more: no engine
  /// vertex rests on it, no edge of the vertex has it as its start or end point on the edge
  /// curve, no vertex-in-volume of the vertex has it as its point. FALSE and no change for a
  /// frozen vertex, a vertex that an object other than its upper topologies (and its own engine
  /// vertices) refers to, a point
  /// in use, the macro point's last point, a removal the macro point refuses, and (inside a
  /// session whose best-point mode is 1) its best point. UNSET after a null report for a null
  /// point or a vertex without macro point. An upward link to an edge tagged neither start nor
  /// end raises the invalid upward modelling error; a point in use that no topology links to,
  /// or a session best-point mode with no best point, the engine's internal error 0x2000d.
  KyrSubdBoolean RemovePointIfUnused(KyrPoint* point);
  /// The same with the platform's release-reference mode set to `mode` for the time of the
  /// removal; the former mode comes back whether the removal answers or raises.
  KyrSubdBoolean RemovePointIfUnused(KyrPoint* point, KyrOrxObject::KyrOrxWhenRemoved mode);

  // A macro point of its own (KyrVqVertex_MacroPoint.cpp).
  /// Gives the vertex a copy of its macro point (the same points, in order) when another object
  /// uses that macro point too, or always inside a healing session. A vertex without container
  /// or point (pending points count as none) is a null report; a shared point that is not a
  /// macro point is the engine's internal error.
  void DuplicateMacroPointIfShared();
  /// The pairs of a point on an edge curve of this vertex's macro point and one of `other`'s on
  /// the same edge curve whose parameters there go the way `side` asks: 1 when the other's is
  /// not below this one's, -1 when not above, 2 whatever they are, any other side never. Answers
  /// how many pairs were accepted; the last one gives `own`, `theirs` and `curve` (each
  /// optional, null when none). A missing `other`, a point of either that is missing or not a
  /// macro point, or pending points on `other`, is a null report and 0.
  int GetPOECsOnSameEdgeCurve(KyrVqVertex* other, short side, KyrPointOnEdgeCurve** own = nullptr,
                              KyrPointOnEdgeCurve** theirs = nullptr,
                              KyrCurve** curve = nullptr);
  /// Asks each distinct model edge of the edge curves that carry the vertex's live bounding
  /// vertices, in the order first met, to duplicate itself when necessary
  /// (KyrVqEdge::DuplicateIfNecessary; KyrVqEdge_DuplicateIfNecessary.cpp).
  void DuplicateIncidentEdgesIfNecessary();

  // Built in src/subdivision/multivolume/KyrVqVertex_SubdCheck.cpp
  /// The engine's self-check of the vertex with its printed report.
  void SubdCheck();
  /// The largest distance between the 3D points of the occurrences; 0 with fewer than two. A
  /// null or collected occurrence raises 0x2000d; an error answered by a point evaluation is
  /// thrown.
  double ComputeGap();
  /// The gap over the bounding occurrences whose edge's class is `edge` (required).
  double ComputeGap(KyrVqEdge* edge);
  /// The gap over the bounding occurrences whose edge belongs to `shell` (required).
  double ComputeGap(KyrVqShell* shell);
  /// Re-synchronises the vertex's point on the edge curve of `edge` (required) after its curves
  /// were simplified (KyrVqVertex_Simplify.cpp): its bounding occurrences on the engine edge
  /// curves of `edge` share one point on edge curve; when, for every pair, the parameter on one
  /// occurrence's p-curve carried through the edge curve meets the other's within the
  /// resolution but not the other way round, a new point keeps the parameters that agree, and
  /// the occurrences, the edge's end and the vertex's macro point take it. Otherwise nothing
  /// changes. Pairs that disagree on that, an occurrence not on an engine edge curve, points
  /// not shared, no macro point, or a vertex at neither end of `edge` raise 0x2000d.
  void Simplify(KyrVqEdge* edge);
  /// Moves the intersection vertices lying on an input edge onto that edge's extremity when
  /// exactly one extremity's vertex is already the support of another intersection vertex of
  /// this vertex; a vertex holding a confusion limit stays. 1 when one moved, else 0.
  unsigned char MoveOn();
  /// Gives twin data to every bounding occurrence that has none.
  void BecomeTwin();
  /// When `edge` (required) is the only cutting edge at the vertex, collects the occurrences
  /// that are intersection vertices without partner and free; another single cutting edge
  /// raises 0x2000d.
  void CleanIsolatedVertex(KyrVqEdge* edge);
  /// Drops the twin data of the vertex's engine vertices once (KyrVqVertex_CleanTwin.cpp):
  /// nothing when the twin-cleaned mark is set; without `shell` every engine vertex drops it and
  /// the mark is set; with `shell` only those whose edge has `shell` on one side, the mark set
  /// when none was left out.
  void CleanTwin(KyrVqShell* shell);
  /// Drops the twin data of the engine vertices on edges of `wire` or of a full wire, and of
  /// those on edges in no wire that stand for `edge`; the twin-cleaned mark is not touched.
  void CleanTwinInWireContext(KyrVqWire* wire, KyrVqEdge* edge);
  /// Closes the scar at this vertex after the intersection of `first` and `second`: TRUE when
  /// something was closed; `end` receives the vertex where the new piece of scar ends, `edge`
  /// the new intersection edge when one was made, `vertices` (when given) and `models` the
  /// intersection vertices and model vertices the closure used, `reached` 1 when the scar
  /// reached an existing vertex without an edge.
  KyrSubdBoolean CloseScarFromIntersect(KyrVqShell* first, KyrVqShell* second, KyrVqVertex*& end,
                                        class KyrSubdIntersectionEdge*& edge,
                                        class KyrSubdArrayIntersectionVertexP* vertices,
                                        class KyrSubdArrayVqVertexP* models, int& reached);
  /// Collects the intersection vertices without corner confusion limit, then releases one
  /// reference on the vertex.
  void EndCleaning();
  /// Adds to `edges` (required) the class of every occurrence's edge that is an intersection
  /// edge, once each; an intersection edge without class raises 0x2000d.
  void RetrieveIncidentCuttingEdges(KyrSubdArrayVqEdgeP* edges);
  /// Marks the vertex not touched, then asks the edge of each subdivision vertex that has one
  /// whether it is touched: the first TRUE marks the vertex touched and is answered. Otherwise
  /// the last answer, FALSE when no occurrence has an edge. A null occurrence raises 0x2000d,
  /// an answer other than TRUE or FALSE 0x20006.
  KyrSubdBoolean CalculateTouched();

  // Boolean steps on the vertex. Every walk goes over the occurrences in order; a null
  // occurrence, a missing required argument or a collected occurrence where a live one is
  // needed raises the engine's internal error 0x2000d.
  //
  // Incident queries and boundary tests (KyrVqVertex_SubdIncident.cpp). "Adds" skips a value
  // already present, "appends" keeps duplicates.
  /// Appends every occurrence's edge that is an intersection edge.
  void RetrieveIncidentIE(KyrSubdArrayIntersectionEdgeP* edges);
  /// Adds the class of every occurrence's edge whose extremities have different classes and that
  /// is an intersection edge or an edge curve with twin data.
  void RetrieveIncidentCuttingOrTwinEdges(KyrSubdArrayVqEdgeP* edges);
  /// Appends every occurrence's edge that is an edge curve or a confusion-limit edge on `face`.
  void RetrieveIncidentEdgesInFace(KyrSubdFace* face, KyrSubdArrayBoundingEdgeP* edges);
  /// Adds the face of every occurrence's edge curve that has one.
  void RetrieveIncidentFaces(KyrSubdArrayFaceP* faces);
  /// Appends the wire of every occurrence's edge curve that has one, `excluded` left out.
  void RetrieveIncidentWires(KyrSubdArrayVqWireP* wires, KyrVqWire* excluded);
  /// Adds the shells met at the vertex: a bounding vertex's shell, and through an intersection
  /// vertex the shells of its support (a vertex, an edge or a face).
  void RetrieveShells(KyrSubdArrayVqShellP* shells);
  /// The first occurrence's edge curve of `shell` whose other extremity's class is `other`;
  /// null when none. An orientation other than 1 or -1 raises 0x2000d.
  KyrSubdEdge* RetrieveCommonEdge(KyrVqShell* shell, KyrVqVertex* other);
  /// Appends the edges on `first` (`second`) that have no adjacent edge in the session's current
  /// shell to `firstEdges` (`secondEdges`).
  void RetrieveFreeEdges(KyrSubdFace* first, KyrSubdFace* second,
                         KyrSubdArrayBoundingEdgeP* firstEdges,
                         KyrSubdArrayBoundingEdgeP* secondEdges);
  /// Adds the free edges of the shells that the live intersection vertices lie on.
  void RetrieveFreeEdgesContainers(KyrSubdArrayBoundingEdgeP* edges);
  /// For every live bounding vertex whose edge has exactly one shell: appends it and the shell
  /// in step, and adds the shell to `distinct`.
  void ComputeUsedShells(KyrSubdArrayBoundingVertexP* vertices, KyrSubdArrayVqShellP* shells,
                         KyrSubdArrayVqShellP* distinct);
  /// Adds every live occurrence that is an intersection vertex.
  void GetIVOccurrences(KyrSubdArrayIntersectionVertexP* vertices);
  /// Appends once each the containers of the engine vertices that lie in one; an engine vertex
  /// lying on data that has gone is collected instead. `flag` is not read.
  void RetrieveContainers(KyrSubdArrayOccurenceP* containers, int flag) override;
  /// The container of the vertex's subdivision vertices, restricted to containers that concern
  /// `cell` when given: an intersection vertex on its carrier (dimension gap 0 or 1), two
  /// competing containers arbitrated by the cutting's higher-cutting rule, or a subdivision
  /// vertex in a face (gap 2). This vertex among `exclusions` is the engine internal error. With
  /// `count`, the number of containers found, and null when more than one; without, a second
  /// one in a face is the engine internal error.
  KyrSubdOccurence* RetrieveContainer(KyrVqCell* cell, int* count,
                                      KyrSubdArrayVqCellP* exclusions) override;
  /// Appends the edges of the corner confusion limits of the intersection vertices, corners in
  /// the order 1, 0, 2, 3.
  void GetAllSubdConfusedEdge(KyrSubdArrayConfusedEdgeP* edges);
  /// Adds the classes of the edges of the bounding vertices, and of the links and corner limits
  /// of the intersection vertices.
  void GetBoundedEdges(KyrSubdArrayVqEdgeP* edges);
  /// TRUE when a live intersection vertex has a live container whose class is `cell`.
  KyrSubdBoolean HasContainer(KyrVqCell* cell) override;
  /// TRUE when some occurrence's edge has a class other than `edge`.
  KyrSubdBoolean IsConnectedToOther(KyrVqEdge* edge);
  /// TRUE when the vertex can close a scar on `face`: `occurrence` receives the engine vertex
  /// to connect to and `bar` the graph bar to split (null when there is none); FALSE leaves both
  /// untouched (KyrVqVertex_SubdScarValidity.cpp).
  KyrSubdBoolean IsValidForClosingScar(KyrSubdFace* face, KyrSubdVertex*& occurrence,
                                       KyrSubdBar*& bar);
  /// The edge curves that could close the scar of `skin` at this vertex with a far end already
  /// in the graph: edge curves of the skin's faces, in no scar yet, that end at an occurrence of
  /// the vertex and whose far model vertex has a graph object; each is appended to `edges` and
  /// its far vertex to `ends` at the same index, each model edge once (KyrVqVertex_CloseScar.cpp).
  void FindPotentialClosingEdges(KyrSubdIntersectionSkin* skin, KyrSubdArrayEdgeCurveP* edges,
                                 KyrSubdArrayVqVertexP* ends);
  /// The first such edge curve whose far end is in no graph and which projects onto exactly one
  /// occurrence of a face of `records`: the edge curve, its far vertex and the class of that
  /// occurrence; the three are left untouched when there is none.
  void FindPotentialClosingEdgesByExtremityProjection(KyrSubdIntersectionSkin* skin,
                                                      KyrSubdArrayMissingDataP* records,
                                                      KyrSubdEdgeCurve*& edge, KyrVqVertex*& end,
                                                      KyrVqVertex*& named);
  /// Appends the classes of the edge curves that the intersection vertices lie on or at; nothing
  /// without an array.
  void IsCuttingOnEdge(KyrSubdArrayVqEdgeP* edges);
  /// TRUE when `edge` is a live intersection edge with at least two projection records.
  KyrSubdBoolean IsResultOfCusp(KyrSubdEdge* edge);
  /// TRUE when the edge of some live bounding vertex has `wire`.
  KyrSubdBoolean IsUsedBy(KyrVqWire* wire);
  /// FALSE when the edge of some live bounding vertex has another wire than `wire`.
  KyrSubdBoolean OnlyUsedBy(KyrVqWire* wire);
  /// TRUE when the vertex lies on a free edge of a shell.
  KyrSubdBoolean IsOnBoundaryShell();
  /// TRUE when the vertex is the image of a free end of a projected wire.
  KyrSubdBoolean IsProjectionOfExtremityWire();
  /// Debug display of the vertex's point in the colour (red, green, blue).
  void Visu(int red, int green, int blue);

  // Dump (KyrVqVertex_SubdDump.cpp).
  /// The vertex's dump: " Point   : " and the point's name; the lying-on intersection vertices;
  /// " Information de vivicite : " with the live sharpness records; then, unless `out` is brief,
  /// "Number Of Upward topological Links" with each link labelled "Left ", "Right " or
  /// "NoAmbiguity " by its tag (another tag raises the invalid upward modelling error),
  /// "Number Of SubdVertices " with each occurrence's dump, and "Vertex Gap = "; the cell part's
  /// dump ends it.
  void Dump(KyrOrxOutput& out) const override;
  /// Writes one line per occurrence and the summary lines to the standard trace output; with
  /// `detail` non-zero, the macro point too. 1 when an inconsistency was printed, else 0; never
  /// raises on an inconsistency.
  int SubdDump(int detail);

  // Reports, multi-confusion and local repairs (KyrVqVertex_SubdReports.cpp).
  /// Merges the classes of the intersection vertices found at the vertex when two or more shells
  /// (or, in a compatible operation, wires) meet there.
  void NonManifoldReport();
  /// Unifies the intersection vertices on each pair of adjacent bounding vertices and merges
  /// their classes and report rings.
  void ReportOnVertex();
  /// Sets the multi-confusion of the intersection vertices to `state`.
  void PropagateMultiConfusedOnCutting(KyrSubdBoolean state);
  /// Records `state` as the multi-confusion of the bounding vertices' twin data.
  void PropagateMultiConfusedOnTwin(KyrSubdBoolean state);
  /// Cuts the edge curves leaving the vertex that are no incident cutting edge, with
  /// intersection vertices of `other`.
  void CreateCuttingOnIncidentEdgeCurves(KyrVqVertex* other);
  /// Duplicates onto `other` the intersection vertices lying on this vertex in the working shell;
  /// each original and its copy are appended to `pairs`, and one already there is skipped.
  void DuplicateLyingIVs(KyrVqVertex* other, KyrSubdArrayIntersectionVertexP* pairs);
  /// Marks multi-confused the intersection vertices whose carrier lies on `face`.
  void FlattenFace(KyrVqFace* face);
  /// Touches the frozen edges of the vertex on the session's container body.
  void TouchAround();

  // Duplication of the intersection vertices of one face (KyrVqVertex_DuplicateIV.cpp).
  /// Duplicates onto `vertex` (required) the intersection vertices of this vertex that lie on a
  /// vertex or an edge of `face` and carry no confusion limit: each copy stands at the same point
  /// on the same carrier and joins `vertex`'s occurrences. Those inside a face are skipped. A
  /// null occurrence, a collected intersection vertex, an iso-dimension other than 0, 1 or 2, or
  /// a missing or collected face of a vertex on a vertex or edge raises 0x2000d.
  void DuplicateIVOnReference(KyrSubdFace* face, KyrVqVertex* vertex);

  // Local duplication and journal items (KyrVqVertex_SubdLocalDup.cpp).
  /// Duplicates `wire` into the container body when a frozen edge curve meets the vertex; TRUE
  /// when such an edge belongs to `wire`.
  KyrSubdBoolean LocalDuplication(KyrVqWire* wire);
  /// Duplicates the frozen cells around the vertex into the container body; TRUE when `face`'s
  /// class is among them. With `mode` TRUE the duplicator is handed out through `smartOut`.
  KyrSubdBoolean LocalDuplication(KyrSubdFace* face, KyrSubdBoolean mode,
                                  KyrVqSmartBodyDuplicator** smartOut);
  /// Journals the vertex as created from the faces and projected cells of its intersection
  /// edges.
  void LogExtremityVerticesImmersedInFace();
  /// Journals the vertex as created from its edges when exactly one carries position code 8.
  void SetCreationOrderOnNewExtremity(KyrOrxJournalList* journal);

  // Cutting faces, cutting data and contacts (KyrVqVertex_SubdCutting.cpp).
  /// Appends one cutting record per face of a single shell not in `excluded` met at the vertex.
  void RetrieveCuttingFaces(KyrSubdArrayVqShellP* excluded, KyrSubdArrayMissingDataP* records);
  /// The same with one shell left out.
  void RetrieveCuttingFaces(KyrVqShell* excluded, KyrSubdArrayMissingDataP* records);
  /// TRUE when `other` has a cutting face outside `shell` that this vertex lacks.
  KyrSubdBoolean TestIfNewCuttingFaces(KyrVqVertex* other, KyrVqShell* shell);
  /// Appends a record for every bounding vertex on a face of one shell other than `shell`.
  void RetrieveCuttingData(KyrVqShell* shell, KyrSubdArrayMissingDataP* records);
  /// The first occurrence on a face of one shell other than `shell`, its face and parameter.
  void RetrieveACuttingFace(KyrVqShell* shell, KyrSubdOccurence*& occurrence, KyrSubdFace*& face,
                            KyrSurParam& parameter);
  /// Adds the faces of `shell` cut at the vertex.
  void ExtractCuttingFaces(KyrVqShell* shell, KyrSubdArrayFaceP* faces);
  /// The intersection vertex of the vertex that touches `edge`, or null.
  KyrSubdIntersectionVertex* RetrieveContactOn(KyrSubdEdge* edge);
  /// The intersection vertex of the vertex whose carrier lies on `face`, or null.
  KyrSubdIntersectionVertex* RetrieveContactOn(KyrSubdFace* face);
  /// The intersection vertex of the vertex that lies in `face`, or null.
  KyrSubdIntersectionVertex* RetrieveIn(KyrSubdFace* face);
  /// Appends the projection records of the intersection edges of the vertex on `face`.
  void RetrieveDataOnWire(KyrSubdFace* face, KyrSubdArrayProjectionDataP* records);
  /// Appends in step the intersection vertices not on `shell` and the one shell they lie on.
  void RetrieveMissings(KyrVqShell* shell, KyrSubdArrayIntersectionVertexP* vertices,
                        KyrSubdArrayVqShellP* shells);
  /// Splits the intersection vertices between those whose carrier is on `first` and on `second`.
  void RetrieveMissingsOnShells(KyrVqShell* first, KyrVqShell* second,
                                KyrSubdArrayIntersectionVertexP* onFirst,
                                KyrSubdArrayIntersectionVertexP* onSecond);
  /// Appends the projected confused edges of the intersection vertices' projection records.
  void RetrieveProjectionSources(KyrSubdArrayConfusedEdgeP* edges);

  // Pending points on edge curves and the stream services (KyrVqVertex_PendingPoints.cpp).
  /// Whether the point field holds the pending list of points on edge curves (the pending-POEC
  /// flag), rather than the macro point.
  bool HasPendingPoints() const { return std::holds_alternative<PendingPoints>(point_); }
  /// The pending points on edge curves (public interfaces, in the order given), null when none
  /// are pending.
  const KyrListPtrKyrIOrxObject* GetPendingPoints() const;
  /// Gives the vertex a point on an edge curve read from a stream: a vertex without point
  /// starts a pending list (and sets the pending-POEC flag); a vertex with pending points
  /// appends it to them; otherwise it is added to the vertex's macro point. A null point, or a
  /// point field that is not a macro point, is a null report. `stream` is not used.
  void UnstreamAppendPOEC(KyrPointOnEdgeCurve* point, KyrOrxStream* stream);
  /// Empties `links` and lists the vertex's point when it has one (never a pending list);
  /// `ranks`, when given, is emptied and receives 1 for the point; `names`, when given, is
  /// emptied and receives "Point". `linkType` is not used.
  void GetLinksOrx(KyrListPtrKyrIOrxObject& links, KyrOrxLinkType linkType,
                   KyrRawCollint* ranks = nullptr, KyrListValKyrString* names = nullptr);
  /// Reads the number of linked objects of a vertex record from `stream` into `count` (the
  /// reading counterpart of the vertex writer's count): compact from level 1130 when the
  /// stream's compact option 5 is active, plain otherwise; from level 1668 the read is preceded
  /// by a null report. A null stream is a null report and leaves `count` unchanged. Errors of
  /// the stream pass on.
  void GetNumberOfLinkedObjects(KyrOrxStreamImpl* stream, unsigned int& count);
  /// Before an incremental save: when intersection vertices lie on the vertex and its container's
  /// incremental stream is started, every model edge at whose end one of the vertex's engine
  /// vertices stands, written by an earlier save (its dynamic object tracks its differences) and
  /// holding lying-on intersection or confused edges, is listed among the save's modified linked
  /// objects, so that its lying-on links are written again. A null engine vertex raises the
  /// engine's internal error 0x2000d. Always 0 (KyrVqVertex_LinkedObjects.cpp).
  int SetLinkedObjectsForIS();
  /// The point, with orientation 1.
  KyrGeometry* GetGeometry(short* orientation = nullptr) override;
  /// SetPoint with `geometry` and flag 1. Throws 0x20010 for a geometry that is not a point.
  void SetGeometry(KyrGeometry* geometry, short orientation) override;
  /// 1.
  short GetGeometryOrientation() override { return 1; }
  /// The 3D point of the macro point's best point; no point is a null report.
  void EstimateCenter(KyrMathPoint& center) override;
  /// An estimate of the vertex's position into `center`, which starts at the origin: while the
  /// shell-faces reorder switch of the memory settings is off, EstimateCenter; on, the average of
  /// the points of the macro point (the origin without macro point or points). `configuration`
  /// is not used (KyrVqVertex_Point.cpp).
  void EstimateBaryCenter(KyrMathPoint& center, KyrSoftwareConfiguration* configuration);
  /// Not available for a vertex: throws 0x20001.
  void AddDomain(KyrDomain* domain, short location) override;
  /// Not available for a vertex either: throws 0x20001.
  void RemoveDomain(KyrDomain* domain, unsigned char removeFromFactory) override;
  /// Not offered by a vertex: 0x20001.
  void ApplyTransformation(const KyrMathTransformation& transformation) override;
  /// Not offered by a vertex: a null cell or one of dimension above 2 raises 0x20010, a vertex
  /// without point 0x20005, and otherwise 0x20001.
  void SetLyingOn(KyrCell* cell, KyrGeometry* geometry) override;
  /// Not offered by a vertex: 0x20001.
  void UnsetLyingOn(KyrCell* cell) override;
  /// Not available for a vertex: throws 0x20001.
  void AddBoundingCellImpl(KyrVqCell* cell, short orientation, KyrVqDomain* domain,
                           KyrGeometry* geometry) override;
  /// Not available for a vertex: throws 0x20001.
  void RemoveBoundingCellImpl(KyrVqCell* cell, short side, unsigned char flag) override;

  // Upward-link storage (KyrVqVertex_Links.cpp).
  /// One upward link: the upper topology's address with its tag in the three low bits.
  using LinkEntry = uintptr_t;
  static constexpr unsigned kTagStart = 0;   ///< the vertex starts the edge
  static constexpr unsigned kTagEnd = 1;     ///< the vertex ends the edge
  static constexpr unsigned kTagDomain = 2;  ///< the domain holding an isolated vertex
  static constexpr unsigned kTagUnset = 3;   ///< a default entry
  static constexpr uint32_t kFlagTwinCleaned = 1u << 0;
  static constexpr uint32_t kFlagLinksOnHeap = 1u << 1;
  static constexpr uint32_t kFlagHiddenOccurrence = 1u << 2;
  static constexpr uint32_t kFlagRecalculateDone = 1u << 3;
  static constexpr uint32_t kFlagPendingPoints = 1u << 4;
  static constexpr int kInlineLinks = 3;

  /// Makes room for exactly `count` links and sets the count; the caller fills the entries. A
  /// count of 0xFFFFFF or more is a null report and changes nothing. Answers the entries.
  LinkEntry* AllocateUpwardVertex(uint32_t count);
  /// The current entries; `capacity` (may be null) receives 3 while they are inline.
  LinkEntry* GetUpwardVertex(uint32_t* capacity = nullptr);
  /// The flag bits 0 to 4 of the state word.
  uint32_t GetVertexFlags() const { return state_ & 0x1Fu; }
  /// 1 when the twin cleaning of a boolean marked the vertex, -1 otherwise.
  int GetCleanedTwin() const { return (state_ & kFlagTwinCleaned) ? 1 : -1; }
  /// Marks the vertex as cleaned by the twin cleaning.
  void SetCleanedTwinTrue() { state_ |= kFlagTwinCleaned; }
  /// Clears the twin-cleaned mark.
  void SetCleanedTwinFalse() { state_ &= ~kFlagTwinCleaned; }
  /// 1 when the recalculation was done, -1 otherwise.
  int GetRecalculateDone() const { return (state_ & kFlagRecalculateDone) ? 1 : -1; }
  /// Stores bit 0 of `done` as the recalculate-done mark.
  void SetRecalculateDone(int done) {
    state_ = (done & 1) ? (state_ | kFlagRecalculateDone) : (state_ & ~kFlagRecalculateDone);
  }
  /// The distinct edges among the upward links, in link order; the caller owns the list.
  KyrListPtrKyrVqCell* GetBoundedCells() const;

  /// The point on the edge curve of `edge` at the end where this vertex stands: `side` 1 the
  /// start, -1 the end, 2 whichever end it is. Throws 0x20009 when the vertex is not at the asked
  /// end (or at neither), 0x20006 for side 2 on a closed edge of this vertex. A null or foreign
  /// edge is a null report and null.
  KyrPointOnEdgeCurve* GetGeometryOnEdge(KyrEdge* edge, short& side);
  /// Sets the point on the edge curve of `edge` at this vertex's end `side` (1 start, -1 end):
  /// nothing when the edge holds it already; a frozen edge raises the freeze error
  /// "VertexSetStartGeometryOnEdge" or "VertexSetEndGeometryOnEdge". Throws 0x20009 when the
  /// vertex is not at that end.
  void SetGeometryOnEdge(KyrEdge* edge, short& side, KyrPointOnEdgeCurve* point);
  /// GetGeometryOnEdge on `cell`, which must be an edge (0x20002); `orientation` is not set.
  /// Null after a null report for a null cell.
  KyrGeometry* GetGeometryOnCell(KyrCell* cell, short side, short* orientation = nullptr);
  /// SetGeometryOnEdge on `cell`, which must be an edge (0x20002), with `geometry`, which must
  /// be a point on an edge curve (0x20009). A null cell or geometry is a null report.
  void SetGeometryOnCell(KyrCell* cell, short side, KyrGeometry* geometry);
  /// The edge curve of `edge` into `curve` and the parameter on it of the point that carries
  /// this vertex at `side` (GetGeometryOnEdge) into `param`. `curve` is null after a null report
  /// for a null edge or an edge without that point.
  void GetParamOnEdgeCurve(KyrEdge* edge, KyrEdgeCurve*& curve, KyrCrvParam& param, short& side);
  /// The p-curve of the use of `edge` on `face` into `pcurve` and the parameter on it of the
  /// support point of the use's end that stands for this vertex into `param`; `pcurve` stays
  /// null when the edge has no use on the face or no end of it stands for this vertex on a
  /// support point.
  void GetGeometryOnEdgeAndFace(KyrEdge* edge, KyrFace* face, KyrPCurve*& pcurve,
                                KyrCrvParam& param);

  // Occurrences (KyrVqVertex_Occurrences.cpp).
  /// Makes this vertex the class of the subdivision vertex `occurrence` (taking it from its old
  /// class) and keeps it once; a hidden occurrence sets the hidden-occurrence flag, and the
  /// twin-cleaned flag is cleared. A newly kept intersection vertex takes the lying-on
  /// identifier m + 1, m the greatest one before the call, unless its own is greater already.
  /// A null, dead or non-vertex occurrence is a null report.
  void LinkOccurence(KyrSubdOccurence* occurrence) override;
  /// Takes `occurrence` off the vertex and clears its class. Its class must be this vertex
  /// (else the invalid upward model error); `check` non-zero requires it in the list (else the
  /// engine's internal error). Answers 2 when the list is now empty and the vertex not frozen,
  /// else 1; 1 after a null report for a null or dead occurrence.
  KyrSubdStatus RemoveOccurence(KyrSubdOccurence* occurrence, int check) override;
  /// Takes the subdivision vertex `occurrence` off the list, its class untouched. A null, dead or
  /// non-vertex occurrence is a null report; an occurrence found in the list whose
  /// contained-in-class mark is clear raises the engine's internal error 0x2000d.
  void RemoveUpwardLink(KyrSubdOccurence* occurrence) override;
  /// Takes the modifiable occurrences, the edge ends, the isolated-vertex domains, the points
  /// on edge curves and the decomposition-graph object of the vertex `absorbed`, which then
  /// leaves its factory unless it is frozen (KyrVqVertex_Merge.cpp). `mode` 1 (confusion-limit
  /// merging) lets no occurrence of a frozen edge move; mode 0 lets them move inside a TRUE
  /// session. This vertex frozen, `absorbed` not a vertex, or a point of this vertex that is not
  /// a macro point raises 0x20009.
  void BasicMerge(KyrVqCell* absorbed, KyrSoftwareConfiguration* configuration,
                  uint16_t mode) override;
  /// Drops, from the last to the first, the occurrences whose edge occurrence exists, is no
  /// edge curve and does not lie on: what a boolean leaves of intersection edges that ended as
  /// no result (KyrVqVertex_Merge.cpp).
  void KyrSubdBooleanCleaner();
  /// Cleans the vertex after a merge: of two of its intersection vertices that share their
  /// container, the later one is redundant; the earlier one takes its corner limits
  /// (KyrSubdIntersectionVertex::EliminateRedundancy with the session's configuration, which
  /// must answer 2), and it is isolated and handed to the engine's garbage collector. A dead
  /// occurrence, or an elimination that answers otherwise, raises the engine's internal error
  /// 0x2000d (KyrVqVertex_Occurrences.cpp).
  void EliminateRedondancies();
  /// The subdivision vertices of the vertex, in link order.
  KyrSubdArrayMemVertexP& GetSubdVertices() { return subdVertices_; }
  /// Empties `vertices` and appends the engine vertices of the vertex: a copy that stays valid
  /// while the vertex's own list changes (KyrVqCell_SubdCopies.cpp).
  void GetCopySubdVertices(KyrSubdArrayMemVertexP& vertices) const;
  /// Appends the subdivision vertices to `occurrences`; true.
  bool GetOccurences(KyrSubdArrayOccurenceP& occurrences) override;
  /// Appends to `vertices` every subdivision vertex of the vertex that bounds an edge curve lying
  /// in a loop of `face`: whose loop's engine face has as class the model face behind `face`.
  /// Nothing for a null face or one with no model face (KyrVqVertex_LinkedObjects.cpp).
  void GetSubdVertices(KyrFace* face, KyrSubdArrayOccurenceP& vertices);
  /// Number of subdivision vertices.
  int GetSubdVerticesCount() const { return subdVertices_.GetCount(); }
  /// Empties the list of subdivision vertices at the end of an engine run, from the last to the
  /// first. A bounding vertex (one that has an edge) stays alive, being part of its edge; every
  /// other occurrence first takes its contents of the same dimension off their class lists and
  /// is then isolated and deleted. A null or destroyed element is a null report; a null content
  /// raises KyrSubdInternalError 0x2000d, which, like any KyrError met on one element, is flushed
  /// and the walk goes on; an error of another kind, or an operation not provided (0x20001), is
  /// thrown on with the list as it is.
  void ClearSubd();
  /// 10: vertices are written first.
  int GetStreamPreferedRank() const override { return 10; }

  // Lying-on intersection vertices (KyrVqVertex_LyingOn.cpp): the subdivision vertices of the
  // vertex that lie on it, numbered from 0 in list order. Each walk raises the engine internal
  // error 0x2000d on a null element of the list.
  /// The `index`-th lying-on intersection vertex, null when there are not that many.
  KyrSubdIntersectionVertex* GetIV(int index) const;
  /// The number of `iv` among the lying-on intersection vertices, -1 when it is not one.
  int GetIVNumber(const KyrSubdIntersectionVertex* iv) const;
  /// The first lying-on intersection vertex whose lying-on identifier is `id`, null when none.
  KyrSubdIntersectionVertex* GetIVByLyingOnId(int16_t id) const;
  /// The lying-on identifier of `iv` when it is a lying-on intersection vertex of this vertex,
  /// else 0.
  int16_t GetIVLyingOnId(const KyrSubdIntersectionVertex* iv) const;
  /// The greatest lying-on identifier among the intersection vertices of the vertex, lying on
  /// or not; 0 when there is none (or all are below 0).
  int16_t GetMaxIVLyingOnId() const;

  // Duplication (KyrVqVertex_Duplicate.cpp).
  /// What stands for this vertex in `target`: the copy already made by `smart` when there is
  /// one; the vertex itself when it is untouched, or touched and not frozen (its touched mark is
  /// then cleared when `smart` does not transfer touches); its lying-on occurrences then go to
  /// the manager as linked occurrences when it is not frozen. A touched frozen vertex is copied
  /// into a new vertex of `target`, which shares the source's point (a frozen macro point is
  /// copied into a new macro point of the same points) and takes its modifiable hidden
  /// occurrences (lying-on ones through the manager); the source then loses its touched mark and
  /// the pair is recorded in `smart` and `manager`. A null target or manager, or a copy that
  /// cannot be made, is a null report and null. A null entry of the occurrence list raises the
  /// engine internal error 0x2000d.
  KyrVqTopology* duplicate(KyrVqBody* target, KyrVqSmartBodyDuplicator* smart,
                           KyrVqduplicateManager* manager) override;
  /// Clears the hidden-occurrence flag.
  void ClearHiddenOccurrenceFlag() { state_ &= ~kFlagHiddenOccurrence; }

  // Copies and moves (KyrVqVertex_Copy.cpp). The copy with a transformation is the topology
  // base's (this Clone through the transformation manager).
  /// A copy of the vertex in the manager's target factory on the image of its point; the copy
  /// joins the body being cloned and its clonable attributes go to the extended manager. Null
  /// after a null report when the copy cannot be made. At the configuration's level
  /// "KyrVqEdge::Move3D" of at least KyrOrxVersionLevel_Transfo_PCurveOutsideSupportError, a point
  /// that cannot be transformed because a p-curve leaves its support (KyrGeometricObjectsInputError
  /// 4) gives the transformation error of the vertex (CreateTransformError), thrown once the
  /// caught error is flushed; other errors pass.
  KyrIOrxObject* Clone(KyrCloneManager& manager) override;
  /// The error a clone throws when the image of the vertex's point cannot be made: a new input
  /// error of the operators, "TopOpInTransform_ERR_8800", whose diagnosis shows the vertex in a
  /// new body of `factory` (in a vertex domain). The caller owns it; null without a factory or
  /// when the body or its domain cannot be made. The manager and the caught error are not used.
  KyrTopOpInError* CreateTransformError(KyrCloneManager& manager, KyrGeoFactory* factory,
                                        const KyrError& caught);
  /// Moves the vertex: its point becomes the manager's image of it when that differs.
  void Move3D(KyrTransfoManager& manager) override;

  // Sharpness (KyrVqVertex_Sharpness.cpp): records of the junction of two of the vertex's
  // edges, in the given order of the edges.
  /// Puts `record` at the head of the main list, replacing the first record of the same
  /// context. Null: a null report; already the head, or of another main object: 0x20010.
  virtual void LinkSharpnessDataAsMain(KyrOrxSharpnessData* record);
  /// Takes `record` out of the main list (a record not there changes nothing).
  virtual void UnlinkSharpnessDataAsMain(KyrOrxSharpnessData* record);
  /// Makes and links the record (edge 1, edge 2, continuity, angle); null edges are null
  /// reports; edges of another factory raise 0x20010.
  void CreateAndStoreSharpnessData(KyrEdge* edge1, KyrEdge* edge2, short continuity, double angle);
  /// Null `pattern`: the head of the main list (null when the vertex has no record); else its
  /// first record of the same context.
  KyrOrxSharpnessData* HasSharpnessData(const KyrOrxSharpnessData* pattern = nullptr) const;
  /// The stored continuity of the ordered pair (`edge1`, `edge2`). Missing arguments: 0x2000a.
  bool GetStoredSharpness(KyrEdge* edge1, KyrEdge* edge2, short* continuity) const;
  /// Deletes the main list.
  void DeleteAllSharpnessData();
  /// Deletes the records naming the edge `edge`; another kind of object raises 0x20010.
  void DeleteSharpnessDataWithEdgeForVertex(KyrOrxObject* edge);
  /// Dump of the main list (with `flag`, the count line first).
  void DumpAllSharpnessData(KyrOrxOutput& out, int flag) const;
  /// The continuity of the junction of `edge1` and `edge2` at the vertex within `tolerance`
  /// (radians), the angle between their tangents, the chaining (1 when one ends where the
  /// other starts, -1 otherwise) and whether the answer came from a stored record (asked with
  /// `useStored`). A vertex that bounds neither end of an edge raises 0x20007.
  virtual void EvalSharpness(KyrEdge* edge1, KyrEdge* edge2, short& continuity, double* angle,
                             int* chaining, unsigned char* isStatic, double tolerance,
                             unsigned char useStored);
  /// Stores the continuity of (`edge1`, `edge2`) for `angle`: nothing in a model saved below
  /// stream version 1010; an edge not bounded by the vertex raises 0x20007.
  virtual void SetSharpness(KyrEdge* edge1, KyrEdge* edge2, short continuity, double angle);
  /// Drops from the vertex's macro point `point`, or (null) every point nothing uses any more,
  /// for the event `event`; `remove` 1 also takes them out of their container
  /// (KyrVqVertex_UselessGeometry.cpp). A frozen vertex raises the freeze error, except for the
  /// events 2, 512 and 8192; nothing is done on a vertex whose point is not a macro point, on a
  /// macro point that cannot change, or while the trace "KyrUselessPOEC" is active (except for
  /// the events 0x80000000 and 8192). When every point goes, or the best one, a cartesian point
  /// at the macro point's position is added first so that the macro point keeps one.
  virtual void UnlinkUselessGeometry(KyrPoint* point, unsigned char remove, int event);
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
  /// Copies the records onto `vertex`, their edges replaced by their duplicates in `duplicator`.
  void DuplicateSharpnessData(KyrVqVertex* vertex, KyrVqSmartBodyDuplicator* duplicator);
  /// Registers the vertex with `manager` for the cloning of its records (once per clone run).
  void AddToCloneManagerList(KyrCloneManager& manager);
  /// The records of the clone `target`, the edge `edge` standing as `targetEdge` there.
  void CloneSharpnessData(KyrCloneManager& manager, KyrVqVertex* target, KyrVqEdge* edge,
                          KyrVqEdge* targetEdge) const;

  /// For an edge, its GetVertexSide of this vertex (1 start, -1 end, 2 other); 0 for any other
  /// cell; a null cell is a null report and 0.
  short GetSide(KyrVqCell* cell) const;
  /// Turns the tag of this vertex's single link to `edge` over when the link's side equals
  /// `side`; nothing for no link, and for the two links of a closed edge (whose sides must
  /// differ). More than two links, equal sides or a bad tag: the invalid upward model error.
  void InvertSide(KyrVqEdge* edge, short side);
  /// The first vertex-in-volume domain among the upward links, null when none; with `body`, its
  /// inverse cache is made current first.
  KyrVqVertexInVolume* GetVertexInVolume(KyrVqBody* body);

  /// Empties `cells` and answers 0: a vertex has no cell neighbours.
  long CellNeighbours(KyrBody* body, KyrListPtrKyrCell& cells) override;
  /// Nothing: two vertices have no common border.
  void GetCommonBorderCellsImpl(KyrVqCell*, short, KyrListPtrKyrCell&, short) override {}
  /// The vertex's own cutting work, which comes with its lying-on data.
  void ActivateCutting(KyrVqBody* body, int flag) override;
  void DesactivateCutting() override;
  void DestroyCutting(KyrVqBody* body) override;

  // Non-trivial connectivity (KyrVqVertex_Connectivity.cpp).
  /// Non-trivial when more than 2 wires end at the vertex, when an internal face is met
  /// around it, or when its faces make more than one fan (the groups sorted by the persistent
  /// tags of their objects, then by address, since untagged objects all have tag 0); the
  /// record gathers the groups (edge, wire) and (edge, loop, face) of those cases with the
  /// roles MultipleWires, InternalFace and VertexNonConnexFaces. Needs at least 3 groups. A
  /// null use of the vertex raises KyrSubdInternalError 0x2000d; a malformed face group or a
  /// context body without interface is a null report and false.
  bool _HasNonTrivialConnectivity(unsigned char detectionOnly,
                                  KyrechAttribute*& attribute) override;

  // Iterators (KyrVqVertex_Iterators.cpp).
  /// A new boundary iterator on the vertex; it yields nothing.
  KyrBoundaryIterator* CreateBoundaryIterator() override;
  /// A new iterator, set on the vertex and `body`, over the edges it bounds (with its side in
  /// each) and the faces or volumes that hold it isolated.
  KyrBoundedCellsIterator* CreateBoundedCellsIterator(KyrBody* body) override;
  /// A radial iterator around this vertex in `body`, with the levels of `data`'s configuration
  /// (src/traversal/KyrVqVertexIter.cpp); owned by the caller. An error of SetVertex deletes it
  /// and goes on.
  KyrVertexIterator* CreateRadialIterator(KyrBody* body, const KyrTopData& data);

  // Decomposition-graph record (KyrVqVertex_GraphObject.cpp).
  /// Records `object` (a connector) as the vertex's graph object with `orientation` against it (1,
  /// -1 and 0 kept, anything else stored as 2), making the dynamic object when needed, then calls
  /// the object's SetCell with the vertex. A null object goes to the null report.
  void LinkGraphObject(KyrSubdGraphObject* object, int orientation);
  /// The recorded graph object, null when none.
  KyrSubdGraphObject* GetGraphObject() const;
  /// The recorded orientation: 1, -1 or 0 as recorded, 2 without record.
  int GetOriVsGraphObject() const;
  /// Drops the record: the recorded object forgets the vertex (SetCell null), the orientation
  /// goes back to 2 and a useless dynamic object is freed; then `object`, when given, forgets
  /// the vertex too.
  void UnlinkGraphObject(KyrSubdGraphObject* object);

  // Scar connection (KyrVqVertex_Scar.cpp).
  /// TRUE when an engine vertex of the vertex ends an intersection edge, or an edge curve with
  /// twin data, whose model edge holds no face-graph object; FALSE otherwise.
  KyrSubdBoolean IsConnectedToScar();
  /// Closes the scar of `skin` at this open vertex by one edge curve of the skin that leads to
  /// another model vertex, written to `other` (the caller sets it null first): TRUE when the
  /// scar was closed here, FALSE when it stays open (KyrVqVertex_CloseScar.cpp). The session
  /// parameters with their configuration and current shell are required; `connectors` is the
  /// graph of the scar being closed.
  KyrSubdBoolean CloseScar(KyrSubdIntersectionSkin* skin, KyrSubdArrayConnectorP* connectors,
                           KyrVqVertex*& other);

  // Lying-on links (KyrVqVertex_LyingOn.cpp).
  /// Appends to `result` the valid intersection vertices lying on the vertex. `mode`: 0 query,
  /// 1 stream (stream filter), 2 strict check; rejected vertices go to `bad` in modes 0 and 2 and
  /// are isolated and deleted in the other modes.
  void GetLyingOnIV(KyrSubdArrayIntersectionVertexP& result, int mode,
                    KyrSubdArrayMemVertexP* bad = nullptr, KyrOrxStream* stream = nullptr);
  /// The same into an array of subdivision vertices, without stream; a null `result` is a null
  /// report.
  void GetLyingOnIV(KyrSubdArrayMemVertexP* result, int mode, KyrSubdArrayMemVertexP* bad);
  void GetLyingOn(KyrListPtrKyrCell& cells, KyrBody* body) override;
  KyrGeometry* GetLyingGeometryOn(KyrCell* cell) override;
  unsigned char IsLyingOn(KyrTopology* topology, KyrListPtrKyrCell* cells,
                          KyrListPtrKyrGeometry* geometries) override;
  void GetLyingGeometriesOn(KyrCell* cell, KyrListPtrKyrGeometry& geometries) override;
  void GetFederatorsLyingOn(KyrBody* body, KyrListPtrKyrTopology& federators) override;
  void GetSubdLyingOns(KyrListPtrKyrSubdOccurence& occurrences) override;
  /// Takes a hidden intersection vertex out of its container's contents.
  void FromCuttingToLyingOn(KyrSubdVertex* occurrence);
  /// Puts a lying-on intersection vertex back among its container's contents for `body`.
  void FromLyingOnToCutting(KyrVqBody* body, KyrSubdVertex* occurrence);
  /// Writes the links of a collected list (GetLyingOnIV) to `out`.
  void DumpLyingOn(const KyrSubdArrayIntersectionVertexP& list, KyrOrxOutput& out);

  // Useless points of a macro point (KyrVqVertex_UselessGeometry.cpp).
  /// Lists into `useless` the points of `macroPoint` that nothing needs for the event `event`
  /// (no topological link, no support with links or plane support, no keep flag of the event,
  /// not the best point for the events 256, 512 and 2); `count` receives the number of its
  /// points and `bestFound` 1 when the best point is listed.
  static void FindUselessPoints(KyrMacroPoint* macroPoint, int event, KyrListPtrKyrPoint& useless,
                                int& count, unsigned char& bestFound);
  /// The trace channel "KyrUselessPOEC" (off when made) that stops the removal of useless points.
  static KyrTrace& UselessPOECTrace();

 private:
  /// The vertex's work when a completion scan reaches it: its hidden occurrences are checked to
  /// be lying-on data, and its point gets the completed mark.
  void CompleteForScan();
  /// Number of upward links (bits 5 to 31 of the state word).
  uint32_t LinkCount() const { return state_ >> 5; }
  void SetLinkCount(uint32_t count) { state_ = (state_ & 0x1Fu) | (count << 5); }
  static KyrVqTopology* TargetOf(LinkEntry entry) {
    return reinterpret_cast<KyrVqTopology*>(entry & ~static_cast<LinkEntry>(7));
  }
  static unsigned TagOf(LinkEntry entry) { return static_cast<unsigned>(entry & 7u); }

  /// The owned list of points on edge curves that wait for the vertex's macro point.
  using PendingPoints = std::unique_ptr<KyrListPtrKyrIOrxObject>;
  /// Drops the pending list and clears the pending-POEC flag (nothing when none is pending).
  void DropPendingPoints();

  /// The point field: the macro point (or null), or the pending list while the pending-POEC
  /// flag is set. The two meanings never share one pointer.
  std::variant<KyrPoint*, PendingPoints> point_{static_cast<KyrPoint*>(nullptr)};
  uint32_t state_ = 0;
  union {
    LinkEntry inline_[kInlineLinks];
    struct {
      LinkEntry* entries;
      uint32_t capacity;
    } heap_;
  } links_ = {};
  KyrSubdArrayMemVertexP subdVertices_;
  KyrOrxSharpnessData* sharpness_ = nullptr;
};

/// Makes the tie that presents `KyrVertex` on a `KyrVqVertex` (null when allocation fails).
extern "C" KyrBaseUnknown* CreateTIEKyrVertexKyrVqVertex(void* implementation, void* passThrough);
