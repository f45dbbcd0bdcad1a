#pragma once

#include <unordered_map>
#include <vector>

#include "KyrListTypes.h"
#include "KyrSubdTypes.h"

class KyrAdaptiveHashTable;
class KyrExtTopOperator;
class KyrRawCollint;
class KyrTopology;
class KyrTopOperator;
class KyrNewHashTable2Entries;
class KyrPCurve;
class KyrSubdEdgeCurve;
class KyrVqFace;
class KyrVqLoop;
class KyrVqVertex;
class KyrVqEdge;
class KyrHashTableWithIntAssoc;
class HashTableAssocList;
class KyrCloneManager;
class KyrVqBody;
class KyrBody;
class KyrCell;
class KyrGeoFactory;
class KyrOrxJournalList;
class KyrTopCellTrackerByOrxAttrId;
class KyrCurve;
class KyrEdge;
class KyrFace;
class KyrLoop;
class KyrMathVector;
class KyrPointOnEdgeCurve;
class KyrShell;
class KyrSubdBoundingVertex;
class KyrSoftwareConfiguration;
class KyrVertex;
class KyrSubdArrayEdgeP;
class KyrSubdArrayFaceP;
class KyrSubdArrayOccurenceP;
class KyrSubdParameters;
class KyrSubdEdge;
class KyrSubdIntersectionVertex;
class KyrSurLimits;
class KyrSurface;
class KyrTopOpInError;
class KyrCrvParam;
class KyrMathPoint;
class KyrTopology;

// Comparisons of two parameters on one curve, with confusion: the parameters are one place when
// their 3D points lie within `tolerance` and, unless `maxGap` is -1, the parameters differ by at
// most `maxGap`. Both points must be given (engine internal error 0x2000d otherwise).

/// Whether the two parameters are one place (see above).
bool KyrSubdCrvParamsAreConfused(double tolerance, const KyrCrvParam& first,
                                 const KyrCrvParam& second, const KyrMathPoint* firstPoint,
                                 const KyrMathPoint* secondPoint, double maxGap);
/// Whether `first` is below `second` and the two are not one place.
bool KyrSubdCrvParamStrictlyLess(double tolerance, const KyrCrvParam& first,
                                 const KyrCrvParam& second, const KyrMathPoint* firstPoint,
                                 const KyrMathPoint* secondPoint, double maxGap);
/// Whether `first` is below `second`, or the two are one place.
bool KyrSubdCrvParamLessOrEqual(double tolerance, const KyrCrvParam& first,
                                const KyrCrvParam& second, const KyrMathPoint* firstPoint,
                                const KyrMathPoint* secondPoint, double maxGap);

/// The support procedures of the boolean driver.
namespace KyrSubdBooleanOperators {

// KyrSubdBooleanOperators_Bodies.cpp: bodies made of given topologies. Every body is made in a
// factory (body creation mode 1) and belongs to it; domains enter it with location 3 and cells
// enter their domains with orientation 1. Null entries of the lists are skipped.

/// A new body of `factory` holding `topologies`: a domain is added whole (its location set to
/// 3), a vertex gets a vertex-in-volume domain of its own, and the faces, then the edges, then
/// the volumes are grouped into domains by the create-domains tool (CreateDomainsFromCells).
/// Internal error 0x2000d for a null factory, a body or domain that cannot be made, or a
/// topology of another kind.
KyrBody* CreateBodyFromTopologies(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                                  const KyrListPtrKyrTopology& topologies);
/// CreateBodyFromTopologies on the one-element list [topology].
KyrBody* CreateBodyFromTopology(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                                KyrTopology* topology);
/// Runs the create-domains tool on `cells` in `body` (the orientation list [1], topological data
/// of `configuration` without journal); the domains stay in the body. Internal error 0x2000d
/// when the tool cannot be made.
void CreateDomainsFromCells(KyrSoftwareConfiguration* configuration, KyrBody* body,
                            const KyrListPtrKyrCell& cells);
/// For each input body holding cells of `tableA`: a body of those cells goes to `errorBodiesA`
/// and the input body to `erroneousInputs` (same index); when `tableB` is given, a body of the
/// input's cells of `tableB` goes to `errorBodiesB` when there are any (a missing `errorBodiesB`
/// then is a null report). Input bodies without cells of `tableA` add nothing.
void CreateBodiesForError(const KyrListPtrKyrBody& inputs, KyrGeoFactory* factory,
                          KyrSoftwareConfiguration* configuration,
                          KyrListPtrKyrBody& erroneousInputs, const KyrAdaptiveHashTable& tableA,
                          KyrListPtrKyrBody& errorBodiesA, const KyrAdaptiveHashTable* tableB,
                          KyrListPtrKyrBody* errorBodiesB);
/// A new error of `messageKey` in `catalogue` whose one diagnosis is located on a body made of
/// `topologies` (in the factory of the first one); answered, not thrown (the caller owns it).
/// Null for an empty list or when no body could be made. Internal error 0x2000d for a null
/// first topology or one without factory.
KyrTopOpInError* ThrowTopOpInError(KyrSoftwareConfiguration* configuration,
                                   const KyrListPtrKyrTopology& topologies, const char* messageKey,
                                   const char* catalogue);
/// Gives each cell of `topologies` a domain of its own (a shell for a face, a wire for an edge,
/// a vertex-in-volume for a vertex, a lump for a volume) in `body`, made in `factory` at the
/// first cell when `body` is null. Topologies that are not cells are ignored. Internal error
/// 0x2000d when the body or a domain cannot be made.
void AddCellsInOwnDomains(KyrBody*& body, KyrGeoFactory* factory,
                          const KyrListPtrKyrTopology& topologies);
/// A new body of `body`'s factory sharing its domains (same objects, same locations), marked
/// completed; with the journal type 41 (no copy) its reporting cells are reported kept in
/// `journal`, with 40 (copy) nothing is reported. `configuration` and `flag` are not used.
KyrBody* DuplicateOnlyBody(KyrBody& body, KyrSoftwareConfiguration& configuration,
                           KyrOrxJournalList* journal, int type, unsigned char flag);
/// A cell tracker following the imprint attributes from `inputs` to `result` through `journal`,
/// owned by the caller; null when the imprint attributes are not active in `factory`.
KyrTopCellTrackerByOrxAttrId* CreateCellTrackerOnImprints(KyrGeoFactory* factory,
                                                          KyrSoftwareConfiguration* configuration,
                                                          KyrBody* result,
                                                          KyrOrxJournalList* journal,
                                                          const KyrListPtrKyrBody& inputs);

/// Whether the point A lies before the point B on `curve` or at the same place: true when A's
/// parameter is below B's, else when their positions lie within `tolerance` and, unless `maxGap`
/// is -1, their parameters differ by at most `maxGap`. Internal error 0x2000d for a missing curve
/// or point, or a point that gives no parameter on the curve.
bool IsPOECBeforeOrConfused(double tolerance, KyrCurve* curve, KyrPointOnEdgeCurve* a,
                            KyrPointOnEdgeCurve* b, double maxGap);
/// 1 when the engine vertex `vertex` comes before the other end of its edge along the edge's
/// support, 0 when it comes after. Internal error 0x2000d for a dead vertex, edge or other end, a
/// vertex that is no end of its edge, ends without points on edge curve or parameters on the
/// support, or two ends one place (within `tolerance`, or at equal parameters).
int IsVertexBeforeOtherEnd(double tolerance, KyrSubdBoundingVertex* vertex);
/// The normal of `face` at the point `point` of `edge`: found through the first curve of the
/// edge's edge curve that is a p-curve on the face's surface, written in `normal`; `found` says
/// whether one was (0 when none). A missing input is a null report and leaves `found` at 0.
void GetNormalToFaceOnPOEC(KyrPointOnEdgeCurve* point, KyrEdge* edge, KyrFace* face,
                           KyrMathVector& normal, int& found);

/// The minimum distance from `point` to `curve` (the platform's minimum-distance operator on
/// `factory` and `configuration`, skill 0); `param` receives the parameter of the nearest point.
/// Internal error 0x2000d when the operator cannot be made.
double GetPointCurveDistance(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                             const KyrMathPoint& point, KyrCurve* curve, KyrCrvParam& param);

/// Writes a plain dump of `body` on the standard output; a null body writes "body=NULL" and a
/// line feed. Internal error 0x2000d for a body without implementation.
void HomeMadeDump(KyrBody* body);
/// Writes a plain dump of `cell` on the standard output; a null cell writes "cell=NULL" and a
/// line feed. Internal error 0x2000d for a cell without implementation.
void HomeMadeDump(KyrCell* cell);
/// 1 when `cell` cuts `shell`: one of its supports (GetAllCellSupports) is a face whose engine
/// face separates the shell, or an edge one of whose engine edges separates it on either side;
/// else 0. With `body` given, the shell's inverse-link cache is first made that of `body`.
/// Internal error 0x2000d for a missing shell or cell, or a support of another dimension; a
/// platform error met meanwhile has its text written on the standard output and goes on.
int IsCutting(KyrBody* body, KyrShell* shell, KyrCell* cell);
/// Appends to `supports` the public cells that support `cell` (the classes of the containers of
/// a vertex or an edge, `mode` passed on for an edge; for a face, the class of the container of
/// the occurrence its engine face links; nothing for a volume), then drops duplicates. Internal
/// error 0x2000d for a null cell.
void GetAllCellSupports(KyrCell* cell, KyrListPtrKyrCell& supports, int mode);
/// The tolerance of discretisation of `factory`'s resolution r: with n and P the exponent and
/// power of ten of 1.1 r, `tolerance` = P 5e-6 and the answer n - 5 when `flag` is 1, else
/// P 5e-7 and n - 6. A null factory is a null report and answers 0 with `tolerance` 0.
int GetDiscretizationTolerance(KyrGeoFactory* factory, double& tolerance, int flag);

// KyrSubdBooleanOperators_Report.cpp: the journal of the cuttings made by an intersection.
// Items name the public cells of the model cells (classes) of the occurrences.

/// Journals each live cutting of `occurrences` in `journal` by the cells it comes from:
/// intersection edges (ReportEdgeByCuttings, extremities with the session's report mode 1),
/// confused faces through the edges of their loops or their own journal, intersection vertices
/// (report mode 1 and the report-always level) and confused edges (report-always level). Does
/// nothing for a null or empty array or a null journal. Reads the innermost session's
/// parameters: internal error 0x2000d outside a session or for a null entry.
void ReportByCuttings(KyrSubdArrayOccurenceP* occurrences, KyrOrxJournalList* journal,
                      unsigned char asModification);
/// Journals the engine edge `edge` (and its live intersection partner) as created from the
/// model cells of its containers: the container face, or the faces on which the edge curve of
/// its confused edge was reported. With `asModification` and every parent found on confused
/// edges without more than one face, the item is a modification (one parent) or an absorption
/// (several). Internal error 0x2000d for a missing configuration, edge or journal, a dead edge, a
/// cutting without class or an inconsistent container and confused edge.
void ReportEdgeByCuttings(KyrSoftwareConfiguration* configuration, KyrSubdEdge* edge,
                          KyrOrxJournalList* journal, bool extremities, bool asModification);
/// TRUE when the model vertex of `vertex` is an end vertex both of `edge`'s model edge and of
/// `modelEdge`, so that the two edges meet at the vertex; FALSE otherwise. A dead or missing
/// vertex or edge curve, or a missing model edge, raises the engine internal error 0x2000d.
KyrSubdBoolean EdgesShareVertices(KyrSubdIntersectionVertex* vertex, KyrSubdEdgeCurve* edge,
                                  KyrVqEdge* modelEdge);
/// Journals the intersection vertex `vertex` as created from the model cells of its container
/// and of its partner's; `flag` is not used. Internal error 0x2000d for a missing or dead vertex,
/// a null journal or a vertex without class.
void ReportVertexByCuttings(KyrSubdIntersectionVertex* vertex, KyrOrxJournalList* journal,
                            unsigned char flag);
/// Appends to `faces` the face of the engine edge `edge` and its neighbours' faces across the
/// face's shells. Internal error 0x2000d for a dead edge.
void RetrieveBorderFaces(KyrSubdEdge* edge, KyrSubdArrayFaceP& faces);

// KyrSubdBooleanOperators_Limits.cpp
/// Widens `limits` outward to values on a grid of powers of ten fitted to the resolution of
/// `surface`'s factory: with `flag` not 1 by outward margins, with 1 on an even grid in the
/// directions where the surface is not closed. A limit is never moved inward, and a new value
/// that would reach or pass the surface's maximal limits is not taken (the old value stays). A
/// surface without factory is a null report and leaves the limits as they are.
void DiscretizeSurLimitsRespectingMaxLimits(KyrSurface& surface, KyrSurLimits& limits,
                                            unsigned char flag);

// KyrSubdBooleanOperators_Orders.cpp
/// Journals the cuttings of the wires of `cuttingBody` after a trim of `first` by `second`: each
/// wire edge carried by a pair of paired intersection edges is reported by its cuttings, and the
/// two ends of an open wire are reported created from the cells that carry their intersection
/// vertices. Nothing for a null cutting body; otherwise internal error 0x2000d for a null
/// configuration or operand, or a domain of the cutting body that is not a wire.
void CreateOrdersFromCuttingBody(KyrSoftwareConfiguration* configuration, KyrBody* first,
                                 KyrBody* second, KyrBody* cuttingBody, KyrOrxJournalList& journal,
                                 unsigned char asModification);
/// Reports `vertex` in `journal` as created from the classes of the containers of its
/// intersection vertices (each once); nothing when it has none. Internal error 0x2000d for a
/// null engine occurrence.
void CreateReportOfWireEnd(KyrVertex* vertex, KyrOrxJournalList& journal);
/// A new body of `factory` holding one vertex, in a vertex-in-volume domain, at a point strictly
/// inside `face` near an edge of its last loop; the vertex is also given in `vertex` when asked.
/// Internal error 0x2000d for a missing factory, configuration or face, or missing engine data.
KyrBody* CreatePointInsideFace(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                               KyrFace* face, KyrVertex** vertex = nullptr);
/// Appends to the four lists, in the order of the loop, each edge of `loop`, its p-curve, the
/// limits of the p-curve between its ends (new, owned by the caller) and its orientation in the
/// loop (1, or -1 for any other value). `configuration` is not used. Internal error 0x2000d for a
/// loop without implementation, a broken ring or an edge without p-curve, vertices or points
/// on edge curve.
void DismantleLoop(KyrSoftwareConfiguration& configuration, KyrLoop& loop, KyrListPtrKyrEdge& edges,
                   KyrListPtrKyrPCurve& pcurves, KyrListPtrKyrCrvLimits& limits,
                   KyrListValShort& orientations);

/// Inserts into `pairs` (a table of pairs of cells) the pairs of cells of `body` that the body
/// checker finds intersecting, each as (first cell, second cell). A missing body or
/// configuration is a null report.
void FindSelfIntersectionPairs(KyrSoftwareConfiguration* configuration, KyrBody* body,
                               KyrNewHashTable2Entries& pairs);
/// Whether `topology` has an implementation whose inverse-link cache is set.
bool IsInverseCacheSet(KyrTopology* topology);

// Full duplication, body split by side and cell collections
// (KyrSubdBooleanOperators_Duplication.cpp). Null entries and failed creations raise the engine
// internal error 0x2000d.
/// Copies the topologies of `topologies` (null entries skipped) with every cell of each into
/// `factory` through one clone manager, appending each copy to `copies` in list order. With
/// `manager`, the clone manager is handed to the caller (who deletes it); otherwise deleted.
void FullTopologyDuplicationOfList(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                                   const KyrListPtrKyrTopology& topologies,
                                   KyrListPtrKyrTopology& copies,
                                   KyrCloneManager** manager = nullptr);
/// The copy of `topology` made as FullTopologyDuplicationOfList does; internal error when the
/// copy is not exactly one.
KyrTopology* FullTopologyDuplication(KyrGeoFactory* factory,
                                     KyrSoftwareConfiguration* configuration, KyrTopology* topology,
                                     KyrCloneManager** manager = nullptr);
/// Empties `body` domain by domain: the volumes of side 1 are rebuilt into `body`, those of side
/// -1 into a new body of `factory` given in `second`. A side other than 1 or -1: 0x20006.
void FillBodiesBySide(KyrGeoFactory* factory, KyrVqBody* body, KyrBody** second);
/// Propagates the manifolds of each of `occurrences` (multi-volumes or engine volumes, the whole
/// array as the others) into `body`, in a session of its own (kind FALSE) whose parameters name
/// `body`. A null entry is the engine internal error; an error of the platform closes the session
/// and goes on.
void PropagateManifoldsInSession(KyrVqBody* body, KyrSubdArrayOccurenceP& occurrences);
/// Inserts into `objects` the public interface of every touched object of `factory`, in the
/// factory's order; nothing for a null factory.
void GetAllTouchedObjectsInFactory(KyrGeoFactory* factory, KyrAdaptiveHashTable& objects);
/// Inserts into `federators` the topologies lying on the cells of `topology` (and on itself when
/// it is a cell); nothing for null.
void CollectCellsOfTopologies(KyrTopology* topology, KyrAdaptiveHashTable& federators);
/// Appends to `common` the entries of `first` that `second` holds too, in `first`'s order.
void GetCommonOccurrences(KyrSubdArrayOccurenceP& first, KyrSubdArrayOccurenceP& second,
                          KyrSubdArrayOccurenceP& common);
/// 1 when `cell` has a border cell in common with some cell of `cells`, else 0. An entry of
/// another dimension than `cell`'s raises the model's internal error 0x20002.
int IsAdjacentToCells(KyrCell* cell, const KyrListPtrKyrCell& cells);
/// Cleans the engine data of every occurrence of `occurrences` and of all their contents.
void RecursiveDestroyOccurrences(KyrSubdArrayOccurenceP& occurrences);

}  // namespace KyrSubdBooleanOperators

class KyrOrxHashTableWithAssoc;
class KyrIOrxUnknown;
class KyrVqDomain;
class KyrSubdArrayArrayOccurencePP;
class KyrSubdArrayArrayCurvePP;
class KyrSubdArrayArrayVqEdgePP;
class KyrSubdOccurence;
class KyrOrxHashTable;
class KyrVqBody;
class KyrVqCell;

namespace KyrSubdBooleanOperators {

// KyrSubdBooleanCleaner.cpp: cleaning of bodies and of the intersection's results.

/// Cleans the domains and all cells of `body` (KyrSubdCleanIsoAndLowerDimContents on each, a
/// platform error of one cell flushed). With `withoutInactivate` 0 the body's upward links are
/// made its own before and after, and the body is inactivated; otherwise its activation is left
/// as it is. Nothing for null.
void SubdCleanBodyContents(KyrVqBody* body, int withoutInactivate);
/// The cleaning at the end of a topology intersection: pairs of cutting vertices moved onto
/// edge-curve extremities, confused faces examined, degenerate confused faces erased and the
/// artefact cleaner run, each from its level on. Engine internal error for a null factory or
/// configuration, or when the pair table cannot be made.
void CleanAfterIntersection(KyrSubdArrayOccurenceP* occurrences, KyrGeoFactory* factory,
                            KyrSoftwareConfiguration* configuration);
// Gap vertices at the end of the topology intersection (KyrSubdBooleanOperators_Road.cpp)
/// Connects the extremities of the intersection edges of `occurrences` to the bounding edges
/// met in existing model vertices: at each model vertex ending an intersection edge, two ends
/// of one shell that arrive from two different faces are linked through the intersection
/// vertex of one of them, or through a gap vertex laid for the gap of the model vertex. Engine
/// internal error 0x2000d for a null entry or broken engine data.
void TreatGapVertices(KyrSoftwareConfiguration* configuration, KyrSubdArrayOccurenceP* occurrences);
/// The light removal of dead ends among the cuttings of `occurrences`, with the session's
/// `parameters` (owed).
void RemoveDeadEndsLight(KyrSubdParameters* parameters, KyrSubdArrayOccurenceP* occurrences);
// The repair of intersection curves (KyrSubdBooleanOperators_FixInvalidCurves.cpp).
/// Repairs the invalid curves of the live intersection edges of `occurrences`: the curve of an
/// edge's model edge that walks one of its leaf curves in both orientations folds back over
/// itself, and its two vertices are merged (they must lie within 100 resolutions, else engine
/// internal error 0x2000d). Edges without model edge are left as they are.
void FixInvalidCurves(KyrSubdArrayOccurenceP* occurrences);
/// The intersection vertex that lies on the face of the end `occurrence` of an intersection
/// edge: the one its twin data holds, else the first of its model vertex's occurrences whose
/// container lies on that face; null when none. Engine internal error 0x2000d when
/// `occurrence` is no bounding vertex of an intersection edge inside a face surface, or when
/// the held vertex lies on another face.
KyrSubdIntersectionVertex* FindIVOnSameFace(KyrSubdOccurence* occurrence);
/// Reports the intersection vertex `vertex` onto the single adjacent edge of its carrier (an
/// edge curve whose model edge `table` holds) and links the bounding vertex `end` to the
/// reported vertex, which is answered; null when the carrier has no single adjacent edge or the
/// report gives nothing (KyrSubdBooleanOperators_GapVertex.cpp). Engine internal error 0x2000d
/// without carrier, or when its model edge is not in `table`.
KyrSubdIntersectionVertex* ReportGapVertexOnAdjacentEdge(KyrSubdOccurence* end,
                                                         KyrSubdIntersectionVertex* vertex,
                                                         KyrOrxHashTable& table);
/// Lays a vertex for the end `end` of an intersection edge on the nearest bounding edge of the
/// edge's face whose model edge `table` holds, within `tolerance` of the end's point: the new
/// intersection vertex joins the end's model vertex (point and occurrences) and is linked to the
/// end. Null when no such edge lies within the tolerance. Engine internal error 0x2000d when the
/// end lies on no intersection edge inside a face surface, or its model vertex is missing,
/// waiting for its points or without macro point; the errors answered by the point and the
/// distance queries are raised (KyrSubdBooleanOperators_GapVertex.cpp).
KyrSubdIntersectionVertex* TryToLayGapVertexOnNearestEdge(KyrGeoFactory* factory,
                                                          KyrSubdOccurence* end,
                                                          KyrOrxHashTable& table,
                                                          KyrSoftwareConfiguration* configuration,
                                                          double tolerance);
/// Destroys (once each) the engine edges of the model edges of the closed intersection edges of
/// `occurrences` whose edge and vertex are not frozen, then drops the array's garbage. Engine
/// internal error 0x2000d for a null array entry or a null engine edge.
void RemoveClosedIntersectionEdges(KyrSubdArrayOccurenceP& occurrences);
/// Writes "******* ERROR in Boolean Operation : case is not supported yet" and a line end to the
/// error output when `body` has no upward-link context. Throws nothing, except the engine
/// internal error for a null body.
void TraceCaseNotSupported(KyrVqBody* body);

// KyrSubdCleanTemporary.cpp: cleaning of the temporary data a boolean leaves.

/// Removes the composite data and the engine contents of `body` in a session of its own (with a
/// garbage collector of its own, flushed at the end, when the session had none); the body is
/// left active when `withoutActivate` is non-zero. Nothing for null.
void CleanTemporaryBoolean(KyrBody* body, int withoutActivate);
/// Cancels the composite data of every volume of `body`, then the composite shell of every
/// domain of it.
void CancelCompositesOfBody(KyrVqBody* body);
/// Cancels the composite volume of `cell` and the composite shells of its engine volume's
/// shells; nothing for a cell that is no volume or has no engine volume.
void CancelCompositeDataOfVolume(KyrVqCell* cell);
/// Releases the composite shell of `domain` (a shell; nothing for other domains), clears its
/// link and its touched mark.
void CancelCompositeShell(KyrVqDomain* domain);
/// Destroys the contents of `occurrences` (iso-dimension, lower-dimension and second contents,
/// with the paired intersection edges of confused edges, the edge curves of bounding vertices
/// and the intersection edges of edge curves; twin data cleaned first when `cleanTwins` is 1),
/// each once, then empties the occurrences' content lists. Engine internal error 0x2000d for a
/// null entry.
void CleanEngineDataOfCells(KyrSubdArrayOccurenceP& occurrences, int cleanTwins);
/// The number of newer unused objects removed from a body (platform clean-up mode 0, or -1 with
/// `any`); 0 for null, for any object that is not a body, and for a body being removed.
int CleanNewerUnusedObjects(KyrIOrxUnknown* object, int any);
/// The same for a factory: mode 5, or -1 with `any`; 0 for null.
int CleanNewerUnusedObjects(KyrGeoFactory* factory, int any);
/// Empties every array held by `arrays`, gives each back to its pool and sets the count to 0;
/// nothing for null. Engine internal error 0x2000d for a null entry.
void ClearArraysOfOccurenceArrays(KyrSubdArrayArrayOccurencePP* arrays);
/// Empties every model-edge array held by `arrays`, frees it and sets the count to 0. Engine
/// internal error 0x2000d for a null `arrays` or a null entry.
void CleanArraysOfEdgeArrays(KyrSubdArrayArrayVqEdgePP* arrays);
/// The same for arrays of curves (the candidate leaf curves of merged edges).
void CleanArraysOfLeafCurveArrays(KyrSubdArrayArrayCurvePP* arrays);
/// Destroys the live engine edges of `edges` that a scar chain left as dead ends, each with its
/// live intersection companion, and hands them to the garbage collector; the caller cleans the
/// garbage of `results` afterwards. Nothing for a null array.
void DestroyDeadEndEdges(KyrSoftwareConfiguration* configuration, KyrSubdArrayEdgeP* edges,
                         KyrSubdArrayOccurenceP* results);

}  // namespace KyrSubdBooleanOperators

/// Empties and deletes every cell list associated in `table`, then empties the table; nothing
/// for null.
void KyrSubdClearHashTableOfCellLists(KyrOrxHashTableWithAssoc* table);

class KyrOrxHashTable;

namespace KyrSubdBooleanOperators {

// KyrSubdBooleanCleaner_CuttingPairs.cpp: pairs and collections of the cleaning after an
// intersection.

/// Inserts into `table` the model edges that bound both the model face of `first` and that of
/// `second`. Engine internal error when a model face has no live engine face, or a loop holds a
/// dead bounding edge or one without model edge.
void RetrieveCommonEdges(KyrSubdOccurence* first, KyrSubdOccurence* second, KyrOrxHashTable& table);
/// The sum of the counts of the arrays held by `arrays`; 0 for null. Engine internal error
/// 0x2000d for a null inner array.
int RetrieveTotalSize(const KyrSubdArrayArrayOccurencePP* arrays);

}  // namespace KyrSubdBooleanOperators

class KyrIOrxObject;
class KyrSubdIntersectionVertex;
class KyrSubdBoundingFace;

namespace KyrSubdBooleanOperators {

// KyrSubdBooleanCleaner_OccurrenceWalks.cpp: walks from occurrences to the faces they touch.

/// Inserts into `faces` the model faces that the occurrences of `occurrences` touch: from level
/// KyrOrxVersionLevel_GetTouchingFaces_Fix on through each occurrence's container-faces query,
/// below it through GetTouchingFaces. Engine internal error for a null entry.
void GetTouchingFacesOfOccurrences(int level, const KyrSubdArrayOccurenceP& occurrences,
                                   KyrOrxHashTable& faces);
/// Inserts into `faces` the public interfaces of the model faces reached from `occurrence`
/// through its links (each occurrence once; `visited` may be null). Nothing for null.
void GetTouchingFaces(int level, KyrSubdOccurence* occurrence, KyrOrxHashTable& faces,
                      KyrOrxHashTable* visited);
/// The public interface of the model face of a face occurrence; null for any other occurrence
/// and for null.
KyrIOrxObject* GetAttachedSubdData(KyrSubdOccurence* occurrence);
/// Whether the container of `vertex` is not a face surface and lies on `face`; false without
/// container.
bool IsIVContainerOnFace(KyrSubdIntersectionVertex* vertex, KyrSubdBoundingFace* face);

}  // namespace KyrSubdBooleanOperators

class KyrNewHashTable2Entries;
class KyrSubdArrayEdgeP;
class KyrVqCell;

namespace KyrSubdBooleanOperators {

// KyrSubdBooleanCleaner_VertexPairs.cpp: pairs of cutting vertices and their moves.

/// Model vertices associated both ways; each partner once, in the order associated.
class PairedModelVertices {
 public:
  explicit PairedModelVertices(int pairs) { map_.reserve(static_cast<std::size_t>(2 * pairs)); }
  void Associate(KyrVqCell* a, KyrVqCell* b);
  /// The model vertices associated with `cell`, null when none.
  const std::vector<KyrVqCell*>* Find(KyrVqCell* cell) const;

 private:
  void Add(KyrVqCell* key, KyrVqCell* value);
  std::unordered_map<KyrVqCell*, std::vector<KyrVqCell*>> map_;
};

/// Appends to `edges` the edges coincident with an intersection edge (its live partner, then the
/// edge of each projection source) or a confused edge (its live linked confused edge, then its
/// projection result edge); nothing for any other occurrence.
void RetrieveCoincidentEdges(KyrSubdOccurence* occurrence, KyrSubdArrayEdgeP& edges);
/// Appends the pairs of coincident edges of `occurrence` to the parallel arrays; from level
/// KyrOrxVersionLevel_InterTopo_StretchingForCuttings2 on, the linked confused edges pair too.
void RetrieveCuttingPairs(KyrSubdOccurence* occurrence, KyrSubdArrayEdgeP& first,
                          KyrSubdArrayEdgeP& second, int level);
/// Pairs the confusion-limit edges of the confused face `face` with those of the face it lies in
/// that stand for the same model edge: (the lying face's edge, the confused face's edge) are
/// appended to (`first`, `second`). Nothing when the face it lies in is gone.
void RetrievePairsOfConfusionLimitEdges(KyrSubdOccurence* face, KyrSubdArrayEdgeP& first,
                                        KyrSubdArrayEdgeP& second);
/// Inserts into `pairs` the corresponding vertices of `occurrence`: an intersection vertex with
/// its live InterLink, else the twin intersection vertices of the extremities, sharing a model
/// vertex, of each cutting pair.
void RetrieveCuttingVertexPairs(KyrSubdOccurence* occurrence, KyrNewHashTable2Entries& pairs,
                                int level);
/// A new table of the cutting vertex pairs of `occurrences`, owned by the caller. Engine
/// internal error 0x2000d for a null entry (the table is then freed).
KyrNewHashTable2Entries* CreateCuttingVertexPairsTable(KyrSubdArrayOccurenceP* occurrences,
                                                       KyrSoftwareConfiguration* configuration);
/// Moves the member of the pair that rests on an edge curve onto the end of that curve whose
/// model vertex `table` associates with that of the other member's bounding vertex; 1 when it
/// moved, else 0.
int EnsureIVOnEdgeCurveExtremity(KyrSubdOccurence* first, KyrSubdOccurence* second,
                                 const PairedModelVertices& table);
/// EnsureIVOnEdgeCurveExtremity on every pair, the model vertices of pairs resting both on
/// bounding vertices associated first; 1 when any vertex moved.
int MovePairedIVsOnEdgeCurveExtremities(const KyrNewHashTable2Entries& pairs);

}  // namespace KyrSubdBooleanOperators

class KyrSubdBoundingEdge;
class KyrSubdConfusedEdge;
class KyrSubdFace;

namespace KyrSubdBooleanOperators {

// KyrSubdBooleanCleaner_ConfusedFaces.cpp: seam confusions and degenerate confused faces.

/// Another live edge curve of the model edge of `edge` lying in a loop of the same model face;
/// null when none (and for null). Engine internal error 0x2000d for a null piece of the edge.
KyrSubdBoundingEdge* RetrieveAnotherECOnSameFace(KyrSubdBoundingEdge* edge);
/// Moves `confused` from its container onto `edge` (live, of the same model edge), and each of
/// its limits from the old container onto `edge` or from a bounding vertex onto the end of
/// `edge` on the same model vertex. Engine internal error on any mismatch.
void ChangeContainerWithLimits(KyrSubdConfusedEdge* confused, KyrSubdEdge* edge);
/// TRUE when it moved the confused edge of `edge`'s partner onto the other side of a seam: a
/// neighbour of `edge` off the seam runs, in its own loop, into the seam's other edge curve, and
/// neither limit of the confused edge holds confusion limits in two corners or more.
KyrSubdBoolean TreatSeamConfusion(KyrSubdBoundingEdge* edge);
/// Treats, pass after pass, the confusion limits of the confused loops of `face` whose partner
/// lies on a seam, until a pass treats none. Nothing for a null or dead face.
void _EliminateSeamRedundancies(KyrSubdFace* face);
/// The seam treatment on every confused face of `occurrences` and on its paired confused face.
/// Engine internal error 0x2000d for a null entry.
void ExamineConfusedFaces(KyrSubdArrayOccurenceP& occurrences);
/// 1 when a two-edge loop of `face` is bounded by the confusion limits of an edge and of a face
/// whose edge `cells` holds; 0 for a null face and without `cells`.
int CheckLoopOnEdgeAndFace(KyrSubdFace* face, KyrOrxHashTable* cells);
/// Destroys the confused faces of `occurrences` for which, and for whose paired face, the loop
/// test holds; the array then drops its dead entries.
void EraseDegeneratedConfusedFaces(KyrSubdArrayOccurenceP& occurrences);

}  // namespace KyrSubdBooleanOperators

class KyrTopData;
class KyrSubdArrayVqShellP;
class KyrVqShell;

namespace KyrSubdBooleanOperators {

// KyrSubdBooleanCleaner_Redundancies.cpp: redundant cuttings and face choices.

/// Removes the plain engine edges of `edge` that duplicate the cuttings of `shell` and
/// homogenizes the confusions of its intersection edges.
void EliminateCuttingRedondancies(KyrEdge* edge, KyrShell* shell);
/// Merges the redundant engine occurrences of `vertex` that share a container.
void EliminateCuttingRedondancies(KyrVertex* vertex);
/// Moves `vertex` onto the end of `edge` lying on the model vertex `model`; false (nothing
/// moved) when neither end does. Engine internal error for a missing or dead end.
bool EnsureIVOnEdgeExtremity(KyrSubdIntersectionVertex* vertex, KyrSubdEdge* edge,
                             KyrVqCell* model);
/// The engine face that stands for the keep/remove `cell` of a trim; null for a null cell. A
/// face gives its engine face, a volume the engine face of the first face of its first shell, an
/// edge or a vertex the face of its first occurrence. A vertex without occurrence, or whose
/// occurrence is an intersection vertex on a face of another body than the session's, is placed
/// against `shells` (required then): the first face bounded by the first shell that holds its
/// centre inside or on its boundary. No face found: the input error
/// "TopOpInHybOpInvalidKeepRemoveAmbiguous_ERR_6608" ("KyrTopologicalOperators"), whose
/// diagnosis is located on a new body of the engine's factory holding the cell alone. Missing or
/// dead engine data (a volume's shell without face, an intersection vertex without session body)
/// is the engine internal error.
KyrSubdOccurence* RetrieveFaceForKeepRemove(KyrCell* cell, KyrTopData* data,
                                            KyrSubdArrayVqShellP* shells);
/// Splits the faces of `shell` into two alternating groups (KyrSubdBooleanOperators_Layers.cpp):
/// layers of faces grown from the shell's free edges, each layer across the edges of the one
/// before, go alternately to `first` (label 1) and `second` (-1), in the shell's face order. A
/// face that no layer reaches is the engine internal error.
void SeparateAlternatedFaces(KyrVqShell* shell, KyrListPtrKyrFace& first,
                             KyrListPtrKyrFace& second);

// KyrSubdBooleanOperators_Layers.cpp: activation of a body and alternating labels.
/// Makes `body` the context of its own upward links ("ActivateBody") unless it already is.
/// Engine internal error for a null body or one without model body.
void ActivateBody(KyrBody* body);
/// Labels cells in alternating layers: from the cells of `seeds`, every cell that `forward`
/// associates with one of the current layer and has no label (or 0) in `labels` takes `label`;
/// the next layer is what `backward` associates with the cells so labelled, less the cells
/// already walked, and the label changes sign for it. A cell is never labelled twice.
void AddCellsInAlternateLayers(const HashTableAssocList& forward,
                               const HashTableAssocList& backward,
                               const KyrAdaptiveHashTable& seeds, int label,
                               KyrHashTableWithIntAssoc& labels);
/// Moves the edges of the loop `owner` on `source` into `created`, a new loop of `target`: walked
/// from the loop's first edge (or, given `start`, from the first edge that leaves `start`) once
/// round, each edge is added with its orientation in the walk and its p-curve on `source` goes
/// to `target` on the same side. Missing inputs are a null report and nothing moves.
void AddCellsFromFaceLoop(KyrVqFace* source, KyrVqFace* target, KyrVqLoop* owner,
                          KyrVqLoop* created, KyrVqVertex* start);
/// A new engine edge curve of `edge` in `loop`, on the p-curve `curve`, with `orientation`
/// (2: undetermined) combined with those of the curve, the edge, the loop and the face: their
/// product is the edge curve's orientation in the loop (2 when one of them is 0 or undetermined).
/// The edge curve's ends join the edge's vertices, resting on their points on the edge's curve,
/// and are made adjacent to those of its neighbours in the loop. Engine internal error for a
/// missing input, an edge without curve or vertex points, a loop without model face, or `curve`
/// off the edge's curve.
KyrSubdEdgeCurve* AddBoundingEdgeInLoop(KyrVqEdge* edge, KyrVqLoop* loop, KyrPCurve* curve,
                                        short orientation);

// KyrSubdBooleanOperators_VertexPoints.cpp: engine vertices on the points of model vertices.
/// Makes adjacent the ends of `first` and `second` that stand for one model vertex: the first
/// such pair of (start, start), (start, end), (end, end), (end, start); nothing when none. A
/// missing edge or end is the engine internal error.
void UpdateAdjacentVertices(KyrSubdEdge* first, KyrSubdEdge* second);
/// Moves every engine vertex of `edge` at its end `side` (1 start, -1 end, read through the
/// edge's geometry orientation and each engine edge's orientation against the edge) from
/// `oldPoint` onto `newPoint`, resets the engine edges' boxes, and drops `oldPoint` from the
/// model vertex there when nothing uses it any more. An edge without engine edges only drops the
/// point from its own vertex at that end. A missing edge or vertex, another side, a dead engine
/// edge or end, or an end not on `oldPoint` is the engine internal error.
void ReplacePOECAtEdgeExtremity(KyrVqEdge* edge, int side, KyrPointOnEdgeCurve* newPoint,
                                KyrPointOnEdgeCurve* oldPoint);
/// Moves the engine vertices of `merged` (required) onto the points of `kept` before the merge
/// of the two model vertices. For each engine vertex of `kept` on a point p of an edge curve
/// (with a live carrier edge): the engine vertices of `merged` on one other point q of that edge
/// curve move onto p (from level MergeVertices_PoecOnClosedEcrv on, only when q lies within the
/// carrier's extent widened by a tenth of its length each side, inside the curve's limits); p
/// takes q's parameters on the curves it has none for, and q leaves its factory. A second point
/// of `merged` on that curve ends the pass for p, q kept. For each engine vertex of `kept` on a
/// point s of a surface, the engine vertices of `merged` on another point of the same surface
/// move onto s; they must all rest on one point (internal error otherwise). A null entry is
/// 0x2000d, a dead one the internal error.
void ReplaceVertexSupportsForMerge(KyrVqVertex* kept, KyrVqVertex* merged,
                                   KyrSoftwareConfiguration* configuration);
/// Heals the gaps at the two-edge vertices of `body`: a vertex whose points on its two edges lie
/// farther apart than the resolution, when one point projects onto the other edge's curve nearer
/// than the gap, gets a new point there instead, in a copy of the body made by a clone manager
/// (the journal, when given, reports each face, edge and vertex of fewer than two edges that has
/// an image). Answers the copy, or `body` when nothing changed or an input is missing.
KyrBody* RemoveBodyVertexGaps(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                              KyrBody* body, KyrOrxJournalList* journal);

}  // namespace KyrSubdBooleanOperators

// The volume boolean's process-wide state (KyrSubdBooleanEntry.cpp).
/// 1 while a volume boolean runs between its set-up and its clean-up, 0 otherwise; the
/// multi-volume preparation copies it into every multi-volume it builds. Not guarded for threads.
extern int VolumeBooleanRunning;

// The activation core of the operand bodies (KyrSubdBooleanActivation.cpp).
class KyrBooleanFaceEqualityManager;
class KyrDomain;
class KyrSmartBodyDuplicator;
class KyrTopOperator;
class KyrVqBody;
class KyrVqDomain;
/// Makes `v1` (of `b1`) and `v2` active together for operator `op`. When the second's activation
/// leaves the first without upward links (they share cells), `b1` and `v1` are replaced by a
/// full smart duplicate (reporting into `journal`), `d1` and `w1` (both or neither) by the image
/// of `d1`, the face attributes of keys `keyA` and `keyB` (0: none) follow the faces, and the
/// session's fast-run, filtering and filling-edge data are told. With a `holder`, a face
/// equality manager over the shared cells is made instead of a duplicate. With `freeze` both
/// operands end completed and frozen for `op`. `duplicator` receives the duplicator (the caller
/// deletes it). Answers 1 when `b1` was replaced or a manager was made, else 0; 0 with a null
/// report for a missing operator, `v1` or `v2`, or no cell to look at. A duplication that yields
/// no new body, duplicator or image raises the engine internal error 0x2000d, as does an
/// activation still impossible after it.
int KyrTopOperator_ActivateBodies(KyrTopOperator* op, KyrBody*& b1, KyrVqBody*& v1, KyrVqBody* v2,
                                  KyrOrxJournalList* journal, int keyA, int keyB, int freeze,
                                  KyrDomain** d1, KyrVqDomain** w1, KyrVqDomain* w2,
                                  KyrSmartBodyDuplicator** duplicator,
                                  KyrBooleanFaceEqualityManager** holder, int volumeJournalling);

// Simplification of a boolean's result (src/boolean/simplify/): the cells it may merge, the
// new cells it hands to the simplification operator, the simplified curves of merged edges,
// the completion of a web selection and the intersection edges around a cell.
class CellHashTableAssocList;
class KyrCellHashTable;
class KyrEdgeCurve;
class KyrSubdArrayArrayVqEdgePP;
class KyrSubdArrayCurveP;
class KyrSubdArrayVqEdgeP;
class KyrSubdVertex;
class KyrVqEdge;
class KyrVqTopology;
class HashTableAssocList;
class HashTableAssocIntList;

/// The per-edge results of the simplified curves of merged edges, in step: the edge to update,
/// its new edge curve, its orientation, its start and end points on the new curve and the two
/// curve arrays of the update (owned here until the update deletes them).
struct KyrSubdSimplifiedCurves;

namespace KyrSubdBooleanOperators {

// KyrSubdBooleanOperators_CellsToSimplify.cpp
/// The cells of `candidates` that the simplification after a boolean may remove: without the
/// ones descending from an imprinted cell (unless imprint simplification is forced) or bounding
/// different groups; from KyrOrxVersionLevel_Boolean_DontSimplifyNonScarEdges on (with inputs,
/// journal and the result's inverse cache), an edge whose two faces come from two faces of one
/// input body gives its two vertices instead. A new table (owned by the caller), null for a
/// null or empty candidate set.
KyrCellHashTable* GetCellsToSimplify(KyrSoftwareConfiguration* configuration, KyrBody* result,
                                     KyrCellHashTable* candidates, const KyrListPtrKyrBody& inputs,
                                     KyrOrxJournalList* journal);
/// Whether the two faces along `edge` in `result` come from two faces of one input body:
/// `faceInputs` maps each input face to its body, `origins` each result cell to the cells it
/// comes from. False when the edge is not in the result; a result without inverse cache is a
/// null report (and false).
bool IsEdgeOfOneInputBody(KyrCell* edge, KyrBody* result, const HashTableAssocList& faceInputs,
                          const CellHashTableAssocList& origins);
/// Adds to `output` the edges of the groups of the web (`web`, each group required) and of the
/// selection (`selection`, groups may be null) that the label propagation (from
/// KyrOrxVersionLevel_SSBW_CompleteSelectionInsideWeb_NewVersion on, candidate labels
/// `labels`) leaves unlabelled, or that the selection growth (below it) leaves unselected.
void GetEdgesToCompleteWebSelection(KyrSoftwareConfiguration* configuration,
                                    const KyrListPtrOf<KyrListPtrKyrCell>& web,
                                    const KyrListPtrOf<KyrListPtrKyrCell>& selection,
                                    KyrCellHashTable& output, const HashTableAssocIntList& labels);
/// Appends to `edges` the model edge of every intersection edge lying on a face of `shell`,
/// face after face. Internal error for a null shell, a cell that is no face, a face without
/// engine face or an intersection edge whose cell is no edge.
void GetIntersectionEdgesOnShell(KyrShell* shell, KyrListPtrKyrEdge& edges);
/// Inserts into `edges` the model edges of the live intersection edges arriving at the model
/// vertex of `vertex` (through its bounding vertices).
void GetIntersectionEdgesOnVertex(KyrSubdVertex* vertex, KyrCellHashTable& edges);
/// The number of edges GetIntersectionEdgesOnVertex gives.
int GetNbIntersectionEdgesOnVertex(KyrSubdVertex* vertex);
/// 1 when one end of `edge` has exactly one intersection edge and the other at least three:
/// `end` is the first and `others` a new table (owned by the caller) of the second's
/// intersection edges; else -1 and nothing made.
int GetEdgeEndWithSingleIntersection(KyrSubdEdge* edge, KyrSubdVertex*& end,
                                     KyrCellHashTable*& others);
/// Whether `edge` is an intersection edge without partner on a face surface, one of whose ends
/// has a single intersection edge, and whose model edge has a live confused edge.
bool IsConfusedDanglingIntersectionEdge(KyrSubdEdge* edge);

// KyrSubdBooleanOperators_NewCells.cpp
/// Simplifies the new vertices of `result` (in none of `inputs`) whose faces all come from one
/// input body, through the simplification operator reporting into `journal`. Nothing without
/// result, journal or inputs; internal error without factory or configuration.
void SimplifyNewerMonoBody(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                           const KyrListPtrKyrBody& inputs, KyrBody* result,
                           KyrOrxJournalList* journal);
/// The model edges ending at `vertex` and, when asked, the faces along them, in the order met
/// (either list may be null).
void VertexNeighbourEdgesAndFaces(KyrVertex* vertex, KyrListPtrKyrEdge* edges,
                                  KyrListPtrKyrFace* faces);
/// Runs the simplification operator of the running session's body on `cells` (nothing when it
/// is empty); internal error outside a session or without body.
void SimplifyGivenCells(KyrCellHashTable* cells);
/// MergedCurvesSimplifyCore with the running session's body and journal.
KyrVqBody* MergedCurvesSimplifyInSession(KyrVqTopology* object, KyrSubdArrayVqEdgeP& edges,
                                         KyrCellHashTable* cells, int option);

// KyrSubdBooleanOperators_MergedCurves.cpp
/// Replaces the curves of the edges of `edges` that lie on merged edge curves by simpler ones,
/// in a session of its own; answers the result body (a new one when `body` is frozen).
KyrBody* MergedCurvesSimplify(KyrBody* body, const KyrListPtrKyrCell& edges,
                              KyrOrxJournalList* journal, KyrSoftwareConfiguration* configuration,
                              int option);
/// The core of MergedCurvesSimplify in the running session: frozen cells are protected by a
/// smart duplication (of the body into itself, or into a new body when the body is frozen),
/// `cells` follows the copies, and every edge gets its simplified curve. Answers the result.
KyrVqBody* MergedCurvesSimplifyCore(KyrVqBody* body, KyrOrxJournalList* journal,
                                    KyrSubdArrayVqEdgeP& edges, KyrCellHashTable* cells,
                                    KyrVqTopology* object, int option);
/// Appends to `runs` one array per run of consecutive edges of `edges` (model edges, each with
/// exactly one engine edge) in their edge domains, in ring order.
void GetSequencesOfEdges(KyrCellHashTable& edges, KyrSubdArrayArrayVqEdgePP& runs);
/// Adds to `target` every curve of `source` it does not hold, then removes `source` from the
/// engine's factory. Internal error for a missing or equal pair, or without factory.
void MergeMergedCurves(KyrEdgeCurve* target, KyrEdgeCurve* source);

// KyrSubdBooleanOperators_SimplifiedCurves.cpp
/// Sorts `edges` into the edges used only by loops on p-curves (`loopEdges`) and the runs of
/// consecutive edges used only by one wire on an edge curve (`runs`); others are left out.
void ClassifyMergedEdges(KyrSubdArrayVqEdgeP& edges, KyrSubdArrayVqEdgeP& loopEdges,
                         KyrSubdArrayArrayVqEdgePP& runs);
/// The simplified curve of each edge of `edges` on its own, appended to `results`.
void CalculateSimplifiedCurves(KyrSubdArrayVqEdgeP& edges, KyrSubdSimplifiedCurves& results,
                               int option);
/// The simplified curves of the edges of each run, from one leaf curve per edge.
void CreateSimplifiedCurves(KyrSubdArrayArrayVqEdgePP& runs, KyrSubdSimplifiedCurves& results,
                            int option);
/// The edge curve of each edge of `run` and the leaf curve chosen for it, so that consecutive
/// edges keep to one leaf curve where they can.
void ChooseLeafCurvesOfEdges(KyrSubdArrayVqEdgeP& run, KyrSubdArrayCurveP& edgeCurves,
                             KyrSubdArrayCurveP& leaves);

}  // namespace KyrSubdBooleanOperators

class KyrSubdMultiVolume;
class KyrSubdOccurence;
class KyrSubdVolume;
class KyrTopologicalOperator;
class KyrVqVolume;

namespace KyrSubdBooleanOperators {

// The compatible of a cut (KyrSubdBooleanOperators_CuttingCompatible.cpp).
/// Simplifies the intersection skins of the multi-volumes of `c`, then `a`, then `b` when the
/// session runs the compatible fusion (operation code 11), then propagates the manifolds of
/// every entry in the same order. Three empty arrays, a null entry or no session parameters
/// raise the engine internal error 0x2000d.
void SimplifyIntersectionSkins(KyrSubdArrayOccurenceP& a, KyrSubdArrayOccurenceP& b,
                               KyrSubdArrayOccurenceP& c);
/// Runs the simplified compatible of `*first` with `*second` (the two multi-volumes of a cut)
/// and appends to `x`, `y` and `z` the model cells of the volumes of its three kinds of pieces,
/// in order, then hands every piece to the garbage collector. `*first` is collected and nulled
/// when the compatible consumed it. On failure the session parameters' error flag is set, both
/// multi-volumes are dissolved, collected and nulled, and the error goes on. A null piece or a
/// volume without class: engine internal error 0x2000d.
void CompatibleOfCuttingMultiVolumes(KyrSubdMultiVolume*& first, KyrSubdMultiVolume*& second,
                                     KyrListPtrKyrCell& x, KyrListPtrKyrCell& y,
                                     KyrListPtrKyrCell& z);

// Volume marks (KyrSubdBooleanOperators_VolumeMarks.cpp).
/// Sets the selection marks of the volumes of `a`, `b` and `c` for the boolean `operation`:
/// 2 (difference) marks `b` and `c` kept; 3 (delta) marks `b` kept, `a` removed and toggles
/// `c`; 1 (union) marks `a` removed. Another code, a null toolbox or a cell without live engine
/// occurrence: engine internal error 0x2000d.
void AssignVolumeMarks(KyrTopologicalOperator* op, KyrListPtrKyrCell& a, KyrListPtrKyrCell& b,
                       KyrListPtrKyrCell& c, int operation);
/// Takes out of `lump` (a domain of `body`) the volumes its marks remove: with `side` 1 those
/// marked 1, otherwise those marked -1. Each volume taken out loses its composite data, its
/// volume-of-body contacts and its place in the lump, and leaves its factory when it is
/// modifiable; the kept volumes rebuild the lump (`nonManifold`, `edges`, `cells` and
/// `noVolumicSimplification` are passed to that rebuild). A lump left without volume is
/// removed from `body` and from its factory. A lump of cells below dimension 3 is left alone.
/// A null lump or a volume without live engine volume: 0x2000d; a mark other than 1 and -1:
/// 0x20006. Runs in an open session.
void ApplyVolumeMarksToLump(KyrVqBody* body, KyrVqDomain* lump, KyrSubdArrayVqEdgeP* nonManifold,
                            KyrSubdArrayVqEdgeP* edges, KyrCellHashTable* cells, int side,
                            int noVolumicSimplification);

// Removal of volumes from a trimmed result (KyrSubdBooleanOperators_BodyTrim.cpp).
/// Removes the engine volume `volume` from the trimmed `body`: its composite data go; a frozen
/// volume stays in its factory and only its faces that lost their upward path to `body` are
/// reported deleted in the session's journal; a modifiable one leaves its container, its faces
/// that no other shell keeps reported deleted first when nothing else uses it. A dead volume,
/// no body or a class that is no volume: 0x2000d or 0x20006.
void RemoveOccIfModifiableForBodyTrim(KyrSubdOccurence* volume, KyrVqBody* body);
/// Drops the volume-of-body contact groups that only concerned the removed volume `volume`;
/// nothing for null or when the session holds no active contact check.
void RemoveVoBContactsOfDeletedVolume(KyrVqVolume* volume);

// Removal of a volume dropped by a selection (KyrSubdBooleanOperators_Selection.cpp).
/// Removes the engine volume `volume` that a selection drops: its composite data go; a frozen
/// volume stays in its factory and only its faces whose shells are absent or federated by the
/// volume itself are reported deleted in the session's journal (a face without engine face is
/// a null report and passed over); a modifiable one leaves its container, its faces that no
/// other shell keeps reported deleted first when nothing else uses it. A dead volume, a class
/// that is no volume or a modifiability neither TRUE nor FALSE: 0x2000d or 0x20006.
void RemoveOccIfModifiableForSelection(KyrSubdOccurence* volume);

}  // namespace KyrSubdBooleanOperators

class KyrTopology;
class KyrShell;
class KyrSoftwareConfiguration;
class KyrVqLocatedDomains;
class KyrTopData;
class KyrTopOperator;

namespace KyrSubdBooleanOperators {

// Full cells of faces (KyrSubdBooleanOperators_FullCells.cpp).
/// 1 when `topology` (a model topology) holds no vertex domain lying in a face and none of its
/// edge domains lying in faces is full (location 2); else 0. A null topology, or a null domain
/// met, is a null report and 0.
int IsBodyWithoutFull(KyrTopology* topology);

// Relimitation through a toolbox of its own (KyrSubdBooleanOperators_RelimitBody.cpp).
/// KyrTopBooleanOperator::RelimitBodyInternal(`body`, `relimiting`, `mode`), the arguments in
/// their order, run by a new boolean toolbox on `factory` and `data` without creation body, with
/// the no-simplification option when `noSimplification` is set and `caller` as its calling
/// operator. The toolbox is released on every road; a platform error is thrown again with this
/// source position. A toolbox that cannot be made raises the engine internal error 0x2000d.
KyrBody* RelimitBody(KyrGeoFactory* factory, KyrTopData* data, KyrBody* body, KyrBody* relimiting,
                     KyrTopOperator* caller, int mode, unsigned char noSimplification);

// Merging of full wires into linked loops (KyrSubdBooleanOperators_MergeFullCells.cpp).
/// The full wires of a face that link two of its other loops: for each located domain of
/// `domains` located full (2), in order, whose vertices (in their order) meet exactly two other
/// non-full domains at one vertex each, one record of parallel entries: the first loop met, the
/// wire, the second loop, and the wire's vertex on each. A wire that meets one loop twice, or
/// three loops, links nothing. Nothing for null domains.
void GetFullWiresLinkingLoops(KyrVqLocatedDomains* domains, KyrListPtrKyrDomain& firstLoops,
                              KyrListPtrKyrDomain& wires, KyrListPtrKyrDomain& secondLoops,
                              KyrListPtrKyrCell& firstVertices, KyrListPtrKyrCell& secondVertices);
/// Rebuilds each face of `shell` that holds a full loop linking two loops
/// (GetFullWiresLinkingLoops): per record, a new face of `body` on the face's surface and
/// orientation takes the face's outer loop (unless linked) and a new loop made of the first
/// linked loop from its link vertex, the wire edge, the second linked loop from its link vertex
/// and the wire edge back (the outer loop walked first when it is linked), the edges' p-curves
/// going to the new face; the face's other domains follow it (before the level of
/// "Orx_Versionning_Extrude_FullCellsTreatmentCorrected", only the one at the face's position).
/// The shell takes the last new face in the old one's place, the old face leaves the factory and
/// `journal` (may be null) reports the old face modified into it. A missing body, shell,
/// factory, engine face, link or loop, or a wire edge that does not join its two link vertices,
/// raises KyrSubdInternalError 0x2000d.
void MergeFullCellsIntoLinkedDomains(KyrBody* body, KyrShell* shell,
                                     KyrSoftwareConfiguration* configuration,
                                     KyrOrxJournalList* journal);
/// Appends to `fullCells`, without repeats, the single cell of every full edge domain lying in
/// a face and of every vertex domain lying in a face under `object`. `freeCells` (may be null)
/// receives those of them that bound nothing in `body` but their full domains: an edge that
/// bounds one cell, or only cells of full domains, and a vertex in face that bounds nothing.
/// Answers the size of `fullCells`; a null object, or a domain not made of exactly one cell
/// use, is a null report and 0.
int RetrieveFullCells(KyrBody* body, KyrTopology* object, KyrListPtrKyrCell& fullCells,
                      KyrListPtrKyrCell* freeCells);

}  // namespace KyrSubdBooleanOperators

class KyrPointOnEdgeCurve;
class KyrTopOperator;
class KyrSubdArrayIntersectionSkinP;
class KyrTopOpInError;

namespace KyrSubdBooleanOperators {

// Points on edge curves of merged edges (KyrSubdBooleanOperators_MergePoints.cpp).
/// `kept` takes the parameters of `old` on the curves it has no parameter on yet, and `old`
/// leaves its factory. Nothing when both are one point; a missing point is the engine internal
/// error 0x2000d.
void AbsorbPOEC(KyrPointOnEdgeCurve* kept, KyrPointOnEdgeCurve* old);
/// Re-points every engine edge of `edge` at its end `end` (1 start, -1 end) from `old` to
/// `point` and drops `old` from the model vertex there when nothing uses it any more (as
/// ReplacePOECAtEdgeExtremity).
void ReplacePOECOnEdge(KyrVqEdge* edge, int end, KyrPointOnEdgeCurve* old,
                       KyrPointOnEdgeCurve* point);

// Sewing check (KyrSubdBooleanOperators_CheckSewing.cpp).
/// The diagnosis of a sewing once the multi-volume is disconnected: every volume of the pieces
/// `multiVolumes` (KyrSubdMultiVolume entries) that lies on the side of a sewn skin of `skins`
/// that is not kept inverts its mark (side 1 keeps the first side of the skins, -1 the second);
/// from the level SewSkinIntersection_BadOrientation on, a kept volume (mark 1) with an outer
/// shell turned inwards or an inner shell turned outwards makes the sewing impossible. Answers
/// a new input error "TopObInBoolImpossibleSewing_ERR_4505" (catalogue
/// "KyrTopologicalObjects"), owned by the caller, or null. The pieces go to the garbage
/// collector and the array is emptied whatever the answer. The operator is not read. Missing
/// arrays, configuration or composite data, a side other than 1 or -1 for a volume next to a
/// skin, and a piece that still holds free shells raise the engine internal error.
KyrTopOpInError* CheckImpossibleSewing(KyrTopOperator* ignored,
                                       KyrSubdArrayOccurenceP* multiVolumes, int side,
                                       KyrSubdArrayIntersectionSkinP* skins);

}  // namespace KyrSubdBooleanOperators

class KyrPlane;
class KyrSubdIntersectionEdge;

namespace KyrSubdBooleanOperators {

// Sides of volumes against the skins that cut them (KyrSubdBooleanOperators_VolumeMarks.cpp).
/// Inverts the marks of the volume cells of `cells` that lie on the wrong side of the cutting
/// skins `skins` for `side` (1 or -1; 2 dissolves their composite volumes on side -1 instead),
/// deciding a volume next to no skin by the side of `plane` (`planeSide` 1 or -1) it lies on, or
/// appending it to `unclassified` without plane; `inverted` is set when a mark was inverted.
/// From the level SplitByPlane_SideVsShell on, `planeSide` -1 turns the plane's normal round.
void CheckPlaneSideOfVolumes(KyrTopologicalOperator* op, KyrListPtrKyrCell& cells, int side,
                             KyrSubdArrayIntersectionSkinP* skins, bool* inverted,
                             KyrListPtrKyrCell* unclassified, KyrPlane* plane, int planeSide);

// Faces and edges the fast run builds again (KyrSubdBooleanOperators_Construction.cpp).
/// A shell of faces of `body` on `surface`, bounded and cut by `edges`: the one-face shell of
/// CreateOneFaceShellCutByEdges (null when an input is missing or `edges` is empty).
KyrShell* CreateShellOnSurface(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                               KyrSurface* surface, KyrListPtrKyrEdge& edges, KyrBody* body);
/// Splits the faces of `shell` into two alternating classes appended to `first` and `second`,
/// as SeparateAlternatedFaces splits them (the faces against the shell's free edges go to
/// `second`). A shell without implementation, or a face no layer reaches, is the engine internal
/// error.
void SplitFacesInAlternateClasses(KyrShell* shell, KyrListPtrKyrCell& first,
                                  KyrListPtrKyrCell& second);
/// A new engine intersection edge on `face` along `pcurve` between the vertices of `edge`,
/// linked to that edge and its vertices: CreateOrderedIntersectionEdge (whose failures are the
/// engine internal error).
KyrSubdIntersectionEdge* CreateIntersectionEdgeFromEdge(KyrVqEdge* edge, KyrSubdBoundingFace* face,
                                                        KyrPCurve* pcurve);

// Procedures used by other subsystems (KyrSubdBooleanOperators_Procedures.cpp).
/// Inserts into `cells` the faces of the shells, the edges of the wires and the vertices of the
/// vertex domains of `object`, the faces of a lump's volumes in place of the volumes: never a
/// volume, never a cell that only bounds one of those. A null object or domain is a null report.
void RetrieveFirstLevelCellsNoVolumes(KyrAdaptiveHashTable& cells, KyrTopology* object);
/// The faces containing the intersection edges of `edge`, and the side of each, appended to
/// `faces` and `sides`; a null edge is a null report.
void RetrieveContainerFacesFromCuttingEdge(KyrEdge* edge, KyrListPtrKyrFace& faces,
                                           KyrRawCollint& sides);
/// Appends to `cells`, once each, the model cells that contain the intersection vertices of
/// `vertex` (nothing for a null vertex); duplicates already in `cells` are removed too.
void RetrieveContainersFromCuttingVertex(KyrVertex* vertex, KyrListPtrKyrCell& cells);
/// Moves the warnings of `from` to `to` (each given as an operator or as its extension); nothing
/// when either has no extension. The source has no warning afterwards.
void TransferWarning(KyrExtTopOperator* from, KyrExtTopOperator* to);
void TransferWarning(KyrExtTopOperator* from, KyrTopOperator* to);
void TransferWarning(KyrTopOperator* from, KyrTopOperator* to);
void TransferWarning(KyrTopOperator* from, KyrExtTopOperator* to);
/// Compacts the tags of the objects of `factory` (KyrOrxContainer::CompactTags) when `limit` is
/// 0 or the factory's current tag count has reached `limit`; nothing for a null factory or one
/// whose container is not ready.
void TassTagsForWuz(KyrGeoFactory* factory, unsigned int limit);

}  // namespace KyrSubdBooleanOperators

// Two faces of one shell that are one piece of surface
// (KyrSubdBooleanOperators_CoincidentFaces.cpp).
namespace KyrSubdBooleanOperators {

/// 1 when `body` is one shell of exactly two faces, each of one loop, that share their whole
/// border edge for edge and whose surfaces coincide inside it within `tolerance` (the surface
/// confusion test fed with the p-curves of the shared edges on both faces); 1 at once when the
/// two faces have the same loop; 0 otherwise. Missing arguments, surfaces, boxes or vertices are
/// null reports (answer 0); a dead or untyped engine face or bounding edge is engine internal
/// error 0x2000d.
unsigned char FacesHaveCommonBorderAndAreCoincident(KyrGeoFactory* factory,
                                                    KyrSoftwareConfiguration* configuration,
                                                    KyrBody* body, double tolerance);

}  // namespace KyrSubdBooleanOperators

class KyrAdaptiveHashTable;
class KyrCloneManager;
class KyrGeoFactory;
class KyrOrxJournalList;
class KyrSoftwareConfiguration;
class KyrSubdArrayEdgeP;
class KyrSubdArrayOccurenceP;
class KyrSubdEdge;
class KyrSubdParameters;

namespace KyrSubdBooleanOperators {

// Artefact edges of compatible operations (KyrSubdBooleanOperators_Artefacts.cpp).
/// Removes the artefact edges `artefacts` (intersection edges, edge curves of a twin pair,
/// confused edges) with the engine objects that only they held: the twin data of an edge curve,
/// the paired intersection edge, the leader and multi-confused edges of their model edge, and
/// the intersection vertices set free, whose vertex twin data are evaluated again. An artefact
/// removed without intersection edge leaves `allEdges` (may be null) too. From the level
/// "IntersectionSS_UselessIEForDeadEnd" on, the intersection and confused edges left on the
/// model edge of a removed intersection edge go with it. Nothing for a null `artefacts`; an
/// inconsistency (null entry, missing class, dead end vertex, missing twin data, an edge of
/// another kind, an unexpected evaluation sign, a freed vertex still linked) is the engine
/// internal error 0x2000d. Runs in the caller's session.
void CheckCompatibleArtefacts(KyrSoftwareConfiguration* configuration, KyrSubdArrayEdgeP* artefacts,
                              KyrSubdArrayOccurenceP* allEdges);

// Artefact intersections of compatible operations
// (KyrSubdBooleanOperators_ArtifactIntersections.cpp).
/// Removes, from the occurrences `edges` of a topology intersection (may be null: nothing), the
/// live intersection edges that are artefacts of the compatible operation (dangling confused
/// intersection edges; from KyrOrxVersionLevel_Boolean_RemoveArtifactIntersection on, also those
/// IsCompatibleArtifact accepts, for the edge or its partner), once two candidates sharing one
/// model edge are dropped. Null `parameters` or a null entry: engine internal error 0x2000d; no
/// configuration: the generic internal error.
void RemoveArtifactIntersections(KyrSubdParameters* parameters, KyrSubdArrayOccurenceP* edges);
/// Removes from `edges` every edge whose model edge occurs more than once in it, the others
/// keeping their order; an intersection edge and its partner on the same model edge count once
/// (the partner listed later leaves, its removal going with the edge's). A null entry: engine
/// internal error 0x2000d.
void RemoveArtifactCandidatesSharingEdge(KyrSubdArrayEdgeP& edges);
/// TRUE (1) when the intersection edge `edge` is an artefact of the compatible operation: a
/// dangling piece whose partner runs along an edge curve, ending where an edge of one operand
/// meets an internal wall or a face of the other (the tests depend on the levels of the
/// compatible artefacts); FALSE (0) otherwise, also without model edge or live partner. A null
/// or dead `edge`: engine internal error 0x2000d.
unsigned char IsCompatibleArtifact(KyrSubdEdge* edge);

// Crossing of two wires on a shell (KyrSubdBooleanOperators_WiresCrossing.cpp).
/// TRUE (1) when the wire bodies `first` and `second`, lying on the shell body `shell`, cross
/// each other on it rather than only touch: the shell is split by both wires and a vertex of the
/// split where two pieces of each wire meet has the second wire's pieces on both sides of the
/// first's. A null argument or a wire body without exactly one domain writes a line on the
/// output and raises the generic internal error; the split's body never stays in `factory`.
unsigned char TwoWiresAreCrossingOnShell(KyrGeoFactory* factory,
                                         KyrSoftwareConfiguration* configuration, KyrBody* shell,
                                         KyrBody* first, KyrBody* second);

// Journal reports of clone images (KyrSubdBooleanOperators_CloneReports.cpp).
/// When `dimension` is below 3, reports in `journal` a Modification item (cell before, image
/// after) for every cell of `cells` of dimension `dimension` or more whose image in `manager`
/// is another cell, in list order. Nothing without journal or manager.
void ReportGeometriesInJournal(KyrOrxJournalList* journal, int dimension,
                               const KyrListPtrKyrCell& cells, KyrCloneManager* manager);
/// The same for the cells of the table `cells` (model cells), in table order.
void ReportGeometriesInJournal(KyrOrxJournalList* journal, int dimension,
                               const KyrAdaptiveHashTable& cells, KyrCloneManager* manager);

}  // namespace KyrSubdBooleanOperators
