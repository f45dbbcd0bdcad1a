#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "KyrListPtrOf.h"
#include "KyrListTypes.h"

class KyrBody;
class KyrCloneManager;
class KyrOrxObject;
class KyrOrxJournalList;
class KyrSoftwareConfiguration;
class KyrTransfoManager;
class KyrCell;
class KyrEdge;
class KyrFace;
class KyrSurface;
class KyrCellManifold;
class KyrLiveBody;
class KyrVertex;
class KyrDeclarativeManifold;
class KyrOrxHashTableWithAssoc;
class KyrPersistentBody;
class KyrShell;
class KyrMathBox;
class KyrRawCollint;
class KyrMathPlane;
class KyrMathPoint;
class KyrMathVector;
class KyrMathLine;
class KyrCircle;
class KyrSphereManifold;
class KyrCellManifoldHashTable;
class KyrDraftManifold;
struct KyrTopSharpness;
class KyrGeoFactory;
class KyrString;
class KyrOrxHashTable;
class HashTableAssocHashTable;
class KyrCellHashTable;
class KyrCellManifoldGroup;
class KyrVertexHashTable;
class KyrRawColldouble;
class KyrGMLiveContextualFeatureFollower;
class KyrPersistentCellInfra;
class KyrFaceHashTable;
class KyrEdgeHashTable;
class KyrMathOBB;
class KyrMathOBBCloud;
class KyrMathAdvancedBox;
class KyrSurLimits;
class KyrSurParam;
class KyrtfoDataCache;
class KyrtfoPersistentContext;
class KyrIntersectionHVertex;
class KyrBoneFillet;
class KyrBoneChamfer;
class KyrWire;
class KyrVolume;
class KyrDomain;
class KyrGeometry;
class KyrManifold;
class KyrManifoldBaseParameter;
class KyrGMSpecInfra;
class KyrPGMDRepBehavior;
class KyrCDMBaseServices;
class KyrOrxOutput;
template <class T>
class KyrTFOHashTable;

/// The utilities of live editing over cells, cell manifolds, journals and their geometry. Most
/// members are static; an object carries a software configuration (one reference held) for the
/// members that need one.
class KyrGMTessformUtilities {
 public:
  /// Holds `configuration` (a reference taken when not null).
  explicit KyrGMTessformUtilities(KyrSoftwareConfiguration* configuration);
  /// Releases the configuration, when there is one.
  virtual ~KyrGMTessformUtilities();
  KyrGMTessformUtilities(const KyrGMTessformUtilities&) = delete;
  KyrGMTessformUtilities& operator=(const KyrGMTessformUtilities&) = delete;
  /// The configuration held, null when none.
  KyrSoftwareConfiguration* GetSoftwareConfiguration() const { return configuration_; }

  // KyrGMTessformUtilities_Lists.cpp: debug tools, hash tables and lists.
  /// Restarts the debug tag counter of the live pattern utilities.
  static void InitDebugTools();
  /// Writes `text` and a line end into the file `fileName` of the face-editing debug directory;
  /// nothing for a null text.
  static void DumpStringInFile(const KyrString* text, const char* fileName);
  /// Inserts the items of `other` into `table`, in order; a null table raises the
  /// invalid-internal-data error.
  static void Add(KyrOrxHashTable* table, const KyrOrxHashTable* other);
  /// Insert the non-null entries (every cell for the cell table).
  static void AddToHashTable(KyrOrxHashTable& table, const KyrListPtrKyrCellManifoldGroup& groups);
  static void AddToHashTable(KyrOrxHashTable& table, const KyrListPtrKyrFace& faces);
  static void AddToHashTable(KyrCellHashTable& table, const KyrListPtrKyrCell& cells);
  /// Appends the non-null items of `table` (none for a null table), in table order.
  static void AppendHashTable(KyrListPtrKyrFace& faces, const KyrOrxHashTable* table);
  /// A new table (the caller's) of the entries, in list order.
  static KyrOrxHashTable* CreateHT(const KyrListPtrKyrCell& cells);
  static KyrOrxHashTable* CreateFaceHT(const KyrListPtrKyrFace& faces);
  /// A new list (the caller's) of the non-null items, in table order; a null table raises the
  /// invalid-internal-data error.
  static KyrListPtrKyrCell* CreateList(const KyrOrxHashTable* table);
  static KyrListPtrKyrFace* CreateFaceList(const KyrOrxHashTable* table);
  /// A new table (the caller's) of the items of the smaller table (the first at equal counts)
  /// that the other holds, in its order; a null table raises the invalid-internal-data error.
  static KyrOrxHashTable* Intersection(const KyrOrxHashTable* first, const KyrOrxHashTable* second);
  /// Whether an item of the smaller table is in the other; a null table raises the error.
  static bool HaveCommonElements(const KyrOrxHashTable* first, const KyrOrxHashTable* second);
  /// `table` keeps, in order, the items `other` does not hold; a null table raises the error.
  static void Substract(KyrOrxHashTable* table, const KyrOrxHashTable* other);
  /// `cells` becomes its entries not held by `table` (or `others`), each once, in order.
  static void Substract(KyrListPtrKyrCell& cells, const KyrOrxHashTable* table);
  static void Substract(KyrListPtrKyrCell& cells, const KyrListPtrKyrCell& others);
  /// Appends each non-null entry of `others` not yet present.
  static void AppendWithoutDuplicates(KyrListPtrKyrCell& cells, const KyrListPtrKyrCell& others);
  static void AppendWithoutDuplicates(KyrListPtrKyrCellManifoldGroup& groups,
                                      const KyrListPtrKyrCellManifoldGroup& others);
  static void AppendWithoutDuplicates(KyrListPtrKyrFace& faces, const KyrListPtrKyrFace& others);
  /// Whether every non-null entry of the first list is in the second.
  static bool AreAllCellManifoldsContainedInList(const KyrListPtrKyrCellManifold& manifolds,
                                                 const KyrListPtrKyrCellManifold& list);
  static bool AreAllDomainsContainedInList(const KyrListPtrKyrDomain& domains,
                                           const KyrListPtrKyrDomain& list);
  static bool AreAllEdgesContainedInList(const KyrListPtrKyrEdge& edges, const KyrListPtrKyrEdge& list);
  static bool AreAllFacesContainedInList(const KyrListPtrKyrFace& faces, const KyrListPtrKyrFace& list);
  /// Whether each list holds the other's non-null entries.
  static bool AreListsEquivalent(const KyrListPtrKyrEdge& first, const KyrListPtrKyrEdge& second);
  /// Whether `body` groups the edges into exactly one connected group.
  static bool AreAllEdgesConnected(const KyrListPtrKyrEdge& edges, KyrBody& body);
  /// Same length, and every entry of the scanned list (the faces; the second value list) is in
  /// the other; doubles match within max(|a|, |b|) times the default relative factor plus
  /// `tolerance`.
  static bool AreSameLists(const KyrListPtrKyrCell& first, const KyrListPtrKyrCell& second);
  static bool AreSameLists(const KyrListPtrKyrCell& cells, const KyrListPtrKyrFace& faces);
  static bool AreSameLists(const KyrListPtrKyrEdge& first, const KyrListPtrKyrEdge& second);
  static bool AreSameLists(const KyrListPtrKyrDomain& first, const KyrListPtrKyrDomain& second);
  static bool AreSameLists(const KyrListPtrKyrGeometry& first, const KyrListPtrKyrGeometry& second);
  static bool AreSameLists(const KyrListValShort& first, const KyrListValShort& second);
  static bool AreSameLists(const KyrRawCollint& first, const KyrRawCollint& second);
  static bool AreSameLists(const KyrRawColldouble& first, const KyrRawColldouble& second,
                           double tolerance);
  /// Whether the lists share an entry.
  static bool HaveCommonElements(const KyrListPtrKyrCell& first, const KyrListPtrKyrCell& second);
  static bool HaveCommonElements(const KyrListPtrKyrEdge& first, const KyrListPtrKyrEdge& second);
  static bool HaveCommonElements(const KyrListPtrKyrFace& first, const KyrListPtrKyrFace& second);
  static bool HaveCommonElements(const KyrListPtrKyrVertex& first, const KyrListPtrKyrVertex& second);
  /// False when `second` is empty or shorter than `first`; else whether `second` holds every
  /// entry of `first`.
  static bool IsListIncluded(const KyrListPtrKyrFace& first, const KyrListPtrKyrFace& second);
  /// Whether every entry is null (true for an empty list).
  static bool HasOnlyNullElements(const KyrListPtrOf<KyrListPtrKyrCellManifold>& lists);
  /// Empties `faces`, then the faces of every non-null list, each once, no null.
  static void GetAllFaces(const KyrListPtrListPOfKyrFace& lists, KyrListPtrKyrFace& faces);
  /// Remove repeated entries keeping first occurrences; from 11 entries on, nulls go too.
  static void RemoveDuplicates(KyrListPtrKyrCell& cells);
  static void RemoveFaceDuplicates(KyrListPtrKyrFace& faces);
  static void RemoveDMDuplicates(KyrListPtrKyrDeclarativeManifold& manifolds);
  /// Removes the first occurrence of each non-null value.
  static void RemoveValues(KyrListPtrKyrCell& list, const KyrListPtrKyrCell& values);
  static void RemoveValues(KyrListPtrKyrCellManifold& list, const KyrListPtrKyrCellManifold& values);
  static void RemoveValues(KyrListPtrKyrDomain& list, const KyrListPtrKyrDomain& values);
  static void RemoveValues(KyrListPtrKyrEdge& list, const KyrListPtrKyrEdge& values);
  static void RemoveValues(KyrListPtrKyrFace& list, const KyrListPtrKyrFace& values);
  /// Empty the output, then its non-null entries of the wanted kind, each once.
  static void ConvertListOfCellsToListOfEdges(const KyrListPtrKyrCell& cells, KyrListPtrKyrEdge& edges);
  static void ConvertListOfCellsToListOfFaces(const KyrListPtrKyrCell& cells, KyrListPtrKyrFace& faces);
  static void ConvertListOfCellsToListOfVertices(const KyrListPtrKyrCell& cells,
                                                 KyrListPtrKyrVertex& vertices);
  static void ConvertListOfEdgesToListOfCells(const KyrListPtrKyrEdge& edges, KyrListPtrKyrCell& cells);
  static void ConvertListOfFacesToListOfCells(const KyrListPtrKyrFace& faces, KyrListPtrKyrCell& cells);
  static void ConvertListOfVerticesToListOfCells(const KyrListPtrKyrVertex& vertices,
                                                 KyrListPtrKyrCell& cells);

  /// The underlying surface of the surface of `cell` when it is a face (the surface's own
  /// underlying-surface query); null for a null cell, a cell that is not a face, or a face
  /// without surface.
  static KyrSurface* RetrieveUnderlyingSurface(KyrCell* cell);
  /// The same for a face; null for a null face or a face without surface.
  static KyrSurface* RetrieveUnderlyingSurface(KyrFace* face);
  /// Empties `edges` and appends every edge met by the boundary iteration of `face`, in loop
  /// order (an edge met twice, a seam, is appended twice). Nothing for a null face.
  static void GetBorders(KyrFace* face, KyrListPtrKyrEdge& edges);
  /// Empties `cells` and appends every cell of the boundary iteration of `cell`, in order.
  static void GetBorders(KyrCell& cell, KyrListPtrKyrCell& cells);
  /// Empties `faces` and appends the faces among `cells`, in order, duplicates kept.
  static void GetFaces(const KyrListPtrKyrCell& cells, KyrListPtrKyrFace& faces);

  // KyrGMTessformUtilities_Cells.cpp
  /// Empties `vertices`, then appends the vertices among `cells`, in order (repeats kept).
  static void GetVertices(const KyrListPtrKyrCell& cells, KyrListPtrKyrVertex& vertices);
  /// Empties `edges`, then appends the edges among `cells`, in order, each once.
  static void GetEdges(const KyrListPtrKyrCell& cells, KyrListPtrKyrEdge& edges);
  /// Empties `edges`, then appends the edges of the outer loop of `face`, in the loop's order;
  /// a face without outer loop gives none. A null face throws the invalid-internal-data error.
  static void GetEdgeFromOuterLoop(KyrFace* face, KyrListPtrKyrEdge& edges);
  /// Whether every non-null body of `bodies` is in `list` (true for an empty `bodies`).
  static bool AreAllBodiesContainedInList(const KyrListPtrKyrBody& bodies,
                                          const KyrListPtrKyrBody& list);
  /// The face of `body` on the other side of `edge` from `face` into `other`: set only when
  /// exactly two faces of the body are bounded by the edge, `face` is one of them and the other
  /// differs from it; null otherwise (a free border or a non-manifold edge).
  static void GetAdjacentFace(KyrFace& face, KyrEdge& edge, KyrBody& body, KyrFace*& other);

  // KyrGMTessformUtilities_DRep.cpp: the declarative representation through a transformation.
  /// Whether `object` is a body that carries a live body (an attribute of the live-body class).
  static bool HasLiveBody(const KyrOrxObject* object);
  /// Clones, through `manager`, the live body of every body of `objects` that has one; answers
  /// 0. Bodies without live body have nothing to carry.
  static int XScaleDRep(KyrTransfoManager* manager, const std::vector<KyrOrxObject*>& objects);
  /// The same, with the images of the sources (`images`, may be null) known to the clones, under
  /// `configuration`; answers 0.
  static int PropagateDRep(KyrSoftwareConfiguration* configuration, KyrTransfoManager* manager,
                           const std::vector<KyrOrxObject*>& objects,
                           const std::vector<std::pair<KyrOrxObject*, KyrOrxObject*>>* images);

  // KyrGMTessformUtilities_CellManifolds.cpp: faces, surfaces and lists of cell manifolds.
  /// Whether the two lists share a cell manifold (null entries count as cell manifolds).
  static bool HaveCommonElements(const KyrListPtrKyrCellManifold& first,
                                 const KyrListPtrKyrCellManifold& second);
  /// Whether the lists have the same length and every entry of `first` is in `second`.
  static bool AreSameLists(const KyrListPtrKyrCellManifold& first,
                           const KyrListPtrKyrCellManifold& second);
  /// The same for two face lists.
  static bool AreSameLists(const KyrListPtrKyrFace& first, const KyrListPtrKyrFace& second);
  /// The same for two vertex lists.
  static bool AreSameLists(const KyrListPtrKyrVertex& first, const KyrListPtrKyrVertex& second);
  /// Empties `images`, then appends the manager's image of each cell manifold of `manifolds`, in
  /// order: one entry per input, null for a null input or one without image.
  static void ComputeImage(KyrCloneManager& manager, const KyrListPtrKyrCellManifold& manifolds,
                           KyrListPtrKyrCellManifold& images);
  /// Empties `faces`, then appends the faces among the cells of every cell manifold of
  /// `manifolds`, in order (null cell manifolds are skipped), repeats kept.
  static void GetFaces(const KyrListPtrKyrCellManifold& manifolds, KyrListPtrKyrFace& faces);
  /// The surface that every face of `faces` lies on; null for an empty list, a face without
  /// surface, or two faces on different surfaces.
  static KyrSurface* GetSurface(const KyrListPtrKyrFace& faces);
  // KyrGMTessformUtilities_Connectivity.cpp: which cell manifolds touch, through their border
  // edges (GetBorders of a cell manifold) or the cells around them.
  /// Whether some cell manifold's borders meet the borders of those before it (false for fewer
  /// than two). A null cell manifold raises the invalid-internal-data error (so do the next
  /// three).
  static bool AreAtLeastTwoConnected(const KyrListPtrKyrCellManifold& manifolds);
  /// Whether all cell manifolds share one border edge at least (running intersection; false
  /// for an empty list, true for one).
  static bool AreConnectedBySameEdges(const KyrListPtrKyrCellManifold& manifolds);
  /// Whether every cell manifold shares a border edge with another one (false for one).
  static bool EachCMIsConnectedToAnother(const KyrListPtrKyrCellManifold& manifolds);
  /// Appends each cell manifold whose borders meet another one's of a different type (`types`,
  /// one per cell manifold; empty: any other one), with its type when typed; whether `out` holds
  /// anything.
  static bool GetCMConnectedToAnotherWithDifferentType(const KyrListPtrKyrCellManifold& manifolds,
                                                       const KyrListValShort& types,
                                                       KyrListPtrKyrCellManifold& out,
                                                       KyrListValShort& outTypes);
  /// Empties `connected`, then keeps, in order, the non-null cell manifolds of `manifolds` whose
  /// borders meet the borders of `references` taken together.
  static void GetConnectedCellManifolds(const KyrListPtrKyrCellManifold& manifolds,
                                        const KyrListPtrKyrCellManifold& references,
                                        KyrListPtrKyrCellManifold& connected);
  /// Whether the boundary edges of `face` meet the border edges of `manifold` (false for a null
  /// one).
  static bool AreConnected(KyrFace* face, KyrCellManifold* manifold);
  /// Appends the cell manifolds that `liveBody` finds connected to `manifolds` and, before each
  /// bone fillet among them that rests on one of `manifolds`, its other supports; the live
  /// body's code (nothing appended on a failure or when none is connected).
  static long GetConnectedCellManifoldsThroughBoneFillet(KyrLiveBody* liveBody,
                                                         const KyrListPtrKyrCellManifold& manifolds,
                                                         KyrListPtrKyrCellManifold& out);
  /// Appends the cell manifold of each face that touches a vertex of the border edges of
  /// `manifolds` (one entry per face, so repeats), then removes each of `manifolds` once. A
  /// null border edge or live body raises the invalid-internal-data error.
  static void GetConnectedCellManifoldsThroughVertices(KyrLiveBody* liveBody,
                                                       const KyrListPtrKyrCellManifold& manifolds,
                                                       KyrListPtrKyrCellManifold& out);
  /// Empties `out`, then the cell manifolds of the cells around the cells of `manifolds` in the
  /// live body's body (GetCellsNeighbourhood) and, with `throughVertices`, of the faces at the
  /// vertices of their border edges too (those may include `manifolds` themselves).
  static void GetCellManifoldsNeighbourhood(const KyrListPtrKyrCellManifold& manifolds,
                                            KyrLiveBody* liveBody, unsigned char throughVertices,
                                            KyrListPtrKyrCellManifold& out);
  /// Empties `out`, then the neighbours in `body` of the non-null `cells`, none of `cells`
  /// themselves, each once, in order of discovery.
  static void GetCellsNeighbourhood(const KyrListPtrKyrCell& cells, KyrBody* body,
                                    KyrListPtrKyrCell& out);
  /// Appends one new list (the caller's) per connected group of the cells of `manifolds`:
  /// split by shell when asked, and with `mergeByNeighbourhood` the groups that meet a group's
  /// neighbourhood through vertices (of the same shell when split) merged into it. Nothing
  /// without the live body's body.
  static void GetGroupsOfConnexCellManifolds(const KyrListPtrKyrCellManifold& manifolds,
                                             KyrLiveBody* liveBody,
                                             KyrListPtrOf<KyrListPtrKyrCellManifold>& groups,
                                             bool splitByShell, bool mergeByNeighbourhood);
  /// In each of the `count` lists, removes the connected groups (when the list has several)
  /// whose border cells meet those of none of the other lists, as they stand then.
  static void RemoveUnconnected(KyrLiveBody& liveBody, int count,
                                KyrListPtrKyrCellManifold* const lists);
  /// Whether the faces of `manifold` are a free border of `body` (IsFreeBorderFaces).
  static bool IsFreeBorderCellManifold(KyrCellManifold* manifold, KyrBody* body);
  /// Appends one new list (the caller's) per class of equivalent cell manifolds: each is
  /// compared, through face analyzers of the first faces, with the first of each class opened
  /// by this call; the analyzers' confusion test (0) puts it there, else it opens a class.
  static void SortCellManifoldByEquivalenceClasses(const KyrListPtrKyrCellManifold& manifolds,
                                                   KyrListPtrOf<KyrListPtrKyrCellManifold>& classes,
                                                   KyrSoftwareConfiguration* configuration);

  // KyrGMTessformUtilities_Adjacency.cpp: whether cells touch, the cells next to others, the
  // cells several share; vertices, bounding cells and the cells of declarative manifolds.
  /// Whether the edges share an extremity.
  static bool AreConnected(KyrEdge& first, KyrEdge& second);
  /// Whether the faces share a boundary edge.
  static bool AreConnected(KyrFace& first, KyrFace& second);
  /// Whether a boundary edge of `face` is a border edge of `manifold`.
  static bool AreConnected(KyrFace& face, KyrCellManifold& manifold);
  /// Appends each face of `faces` that shares a boundary edge with `face`; whether one did. A
  /// null face of the list raises the invalid-internal-data error.
  static bool AreConnected(KyrFace& face, const KyrListPtrKyrFace& faces, KyrListPtrKyrFace& out);
  /// Whether a boundary edge of `face` is a border edge of the face set.
  static bool AreConnected(KyrFace& face, const KyrListPtrKyrFace& faces);
  /// Whether the two cell sets share a vertex (GetAllVertices of each).
  static bool AreConnected(const KyrListPtrKyrCell& first, const KyrListPtrKyrCell& second);
  /// Whether the two edge sets share an extremity.
  static bool AreConnected(const KyrListPtrKyrEdge& first, const KyrListPtrKyrEdge& second);
  /// Whether the border edges of the two face sets meet.
  static bool AreConnected(const KyrListPtrKyrFace& first, const KyrListPtrKyrFace& second);
  /// The face of `shell` across `edge` from `face` (the first one when `face` is not the first);
  /// a null edge, shell or body is a null report and gives null.
  static KyrFace* GetOtherFace(KyrEdge* edge, KyrFace* face, KyrBody* body, KyrShell* shell);
  /// Appends, for each boundary edge of each face, the face of `body` across it (the edge bounding
  /// exactly two faces); repeats and input faces kept.
  static void GetAdjacentFaces(const KyrListPtrKyrFace& faces, KyrBody& body, KyrListPtrKyrFace& out);
  /// Empties `out`, then the edges of `body` at the start and at the end of `edge`, other than
  /// `edge`, each once.
  static void GetAdjacentEdges(KyrSoftwareConfiguration* configuration, KyrEdge& edge,
                               KyrBody& body, KyrListPtrKyrEdge& out);
  /// Appends each candidate with an extremity among those of `reference`; a null candidate
  /// raises the invalid-internal-data error.
  static void GetAdjacentEdgeList(const KyrListPtrKyrEdge& reference,
                                  const KyrListPtrKyrEdge& candidates, KyrListPtrKyrEdge& out);
  /// Appends the faces next to the first face that share an edge with every other face of the
  /// list (and differ from them); null faces raise the invalid-internal-data error.
  static void GetCommonAdjacentFaces(const KyrListPtrKyrFace& faces, KyrBody& body,
                                     KyrListPtrKyrFace& out);
  /// Empties `out`, then the edges that bound both faces.
  static void GetCommonEdges(KyrFace& first, KyrFace& second, KyrListPtrKyrEdge& out);
  /// Appends the edges bounding every face of the list (nothing for an empty list); a null face
  /// raises the invalid-internal-data error.
  static void GetCommonEdges(const KyrListPtrKyrFace& faces, KyrListPtrKyrEdge& out);
  /// Empties `out`; with two faces or more, the edges bounding every face (none when a face is
  /// null).
  static void GetCommonEdgesFromFaces(const KyrListPtrKyrFace& faces, KyrListPtrKyrEdge& out);
  /// The single edge of GetCommonEdgesFromFaces, null when none; several raise the
  /// invalid-internal-data error.
  static KyrEdge* GetCommonEdgeFromFaces(const KyrListPtrKyrFace& faces);
  /// Empties `out`, then the common edges of every pair of faces, each once.
  static void GetCommonEdgesBetweenTwofaces(const KyrListPtrKyrFace& faces, KyrListPtrKyrEdge& out);
  /// Empties `out`, then the common edges of every face of `first` and every face of `second`
  /// (nulls skipped), each once.
  static void GetCommonBoundingEdges(const KyrListPtrKyrFace& first, const KyrListPtrKyrFace& second,
                                     KyrListPtrKyrEdge& out);
  /// The same with the two faces of each edge at its position in `firstFaces`, `secondFaces`
  /// (three parallel lists, emptied first, repeats kept).
  static void GetCommonBoundingEdges(const KyrListPtrKyrFace& first, const KyrListPtrKyrFace& second,
                                     KyrListPtrKyrEdge& edges, KyrListPtrKyrFace& firstFaces,
                                     KyrListPtrKyrFace& secondFaces);
  /// Empties `out`; with two cell manifolds or more, the border edges of every one (none when
  /// one is null).
  static void GetCommonEdgesFromCellManifolds(const KyrListPtrKyrCellManifold& manifolds,
                                              KyrListPtrKyrEdge& out);
  /// Empties `out`, then the start and then the end of `first` when it is an extremity of
  /// `second`.
  static void GetCommonVertices(KyrEdge& first, KyrEdge& second, KyrListPtrKyrVertex& out);
  /// Emptied first: the vertices common to the faces.
  static void GetCommonVertices(KyrFace& first, KyrFace& second, KyrListPtrKyrVertex& out);
  static void GetCommonVertices(KyrFace& first, KyrFace& second, KyrFace& third,
                                KyrListPtrKyrVertex& out);
  /// Emptied first: the vertices on the boundary edges of every face (appended when any); a
  /// null face or edge raises the invalid-internal-data error.
  static void GetCommonVertices(const KyrListPtrKyrFace& faces, KyrListPtrKyrVertex& out);
  /// Appends the vertices on the border edges of every cell manifold, when any; a null cell
  /// manifold raises the invalid-internal-data error.
  static void GetCommonVertices(const KyrListPtrKyrCellManifold& manifolds, KyrListPtrKyrVertex& out);
  /// Empties `out`; with two edges or more, the extremities met more than once (a closed edge
  /// counts its vertex twice).
  static void GetCommonVerticeFromEdges(const KyrListPtrKyrEdge& edges, KyrListPtrKyrVertex& out);
  /// Emptied first: the common extremities of every pair of edges of the two lists, with the two
  /// edges of each at its position.
  static void GetCommonExtremityVertices(const KyrListPtrKyrEdge& first,
                                         const KyrListPtrKyrEdge& second,
                                         KyrListPtrKyrVertex& vertices,
                                         KyrListPtrKyrEdge& firstEdges,
                                         KyrListPtrKyrEdge& secondEdges);
  /// Emptied first: the vertices of the boundary edges of the faces of `faces[0]` that are also
  /// vertices of those of `faces[1]`, in the order of the first.
  static void GetCommonBoundingVertices(const KyrListPtrKyrFace* const faces,
                                        KyrListPtrKyrVertex& out);
  /// Emptied first: the cells of `dimension` (-1 or 65535: any) that belong to each of the
  /// `count` lists.
  static void GetCommonCells(int count, const KyrListPtrKyrCellManifold* const lists, int dimension,
                             KyrListPtrKyrCell& out);
  /// The first inner list holding `edge` (`face`) and its position there, both from 1; false
  /// (outputs untouched) when none or for a null one.
  static bool LocateEdge(KyrEdge* edge, const KyrListPtrListPOfKyrEdge& lists, int& listIndex,
                         int& position);
  static bool LocateFace(KyrFace* face, const KyrListPtrListPOfKyrFace& lists, int& listIndex,
                         int& position);
  /// Emptied first: the start and end vertices of the edges, each once; a null edge raises the
  /// invalid-internal-data error.
  static void GetVerticesFromEdges(const KyrListPtrKyrEdge& edges, KyrListPtrKyrVertex& vertices);
  /// Emptied first: the vertices of `face`, each once; a null face raises the
  /// invalid-internal-data error.
  static void GetVerticesFromFace(KyrFace* face, KyrListPtrKyrVertex& vertices);
  /// Emptied first: the vertices of every face, each once; a null face raises the error.
  static void GetVerticesFromFaces(const KyrListPtrKyrFace& faces, KyrListPtrKyrVertex& vertices);
  /// Appends the vertices of the faces, the extremities of the edges and the vertices among
  /// `cells`, each once (the list's own entries taking part).
  static void GetAllVertices(const KyrListPtrKyrCell& cells, KyrListPtrKyrVertex& vertices);
  /// Appends the cells of the boundaries of the non-null cells, each once, in order first met.
  static void GetBoundingCells(const KyrListPtrKyrCell& cells, KyrListPtrKyrCell& out);
  /// Emptied first: the non-null cells of the cell manifolds of `manifold`, each once.
  static void GetCells(const KyrDeclarativeManifold& manifold, KyrListPtrKyrCell& cells);
  /// Appends the same for each declarative manifold (a null one raises the error).
  static void GetCells(const KyrListPtrKyrDeclarativeManifold& manifolds, KyrListPtrKyrCell& cells);
  /// Emptied first: the faces of the cell manifolds of `manifold`.
  static void GetFaces(const KyrDeclarativeManifold& manifold, KyrListPtrKyrFace& faces);
  /// Emptied first: the edges of the cell manifolds of `manifold`, each once.
  static void GetEdges(const KyrDeclarativeManifold& manifold, KyrListPtrKyrEdge& edges);
  /// Appends the cells of every inner list; a null one raises the invalid-internal-data error.
  static void GetCellList(const KyrListPtrListPOfKyrCell& lists, KyrListPtrKyrCell& cells);

  // KyrGMTessformUtilities_Propagation.cpp: connected groups and propagations.
  /// Appends each candidate whose boundary edges meet the border of `set`; a null candidate
  /// raises the invalid-internal-data error.
  static void GetConnectedFaces(const KyrListPtrKyrFace& set, const KyrListPtrKyrFace& candidates,
                                KyrListPtrKyrFace& out);
  /// Empties `out`, then the faces around `faces` in `body` (none of them), each once.
  static void GetConnectedFaces(const KyrListPtrKyrFace& faces, KyrBody& body, KyrListPtrKyrFace& out);
  /// Append one new list (the caller's) per connected group that `body` finds.
  static void GetGroupsOfConnexCells(const KyrListPtrKyrCell& cells, KyrBody& body,
                                     KyrListPtrListPOfKyrCell& groups);
  static void GetGroupsOfConnexEdges(const KyrListPtrKyrEdge& edges, KyrBody& body,
                                     KyrListPtrListPOfKyrEdge& groups);
  static void GetGroupsOfConnexFaces(const KyrListPtrKyrFace& faces, KyrBody& body,
                                     KyrListPtrListPOfKyrFace& groups);
  /// GetCellsNeighbourhood, and with `throughVertices` every face at the vertices of the border
  /// of `cells` (input faces included), each once.
  static void GetCellsEntireNBH(const KyrListPtrKyrCell& cells, KyrBody* body, KyrListPtrKyrCell& out,
                                bool throughVertices);
  /// Empties `components`, then one new list (the caller's) per set of faces connected through
  /// shared edges, without a body, in order of their first face; a null cell, or a cell that is
  /// not a face, raises the invalid-internal-data error.
  static void GetConnexeComponents(const KyrListPtrKyrCell& faces,
                                   KyrListPtrListPOfKyrCell& components);
  /// Emptied first: the edges the edge-propagation operator gives from `edge` (type 1, or 0 with
  /// `flag`); a platform error of the run is absorbed.
  static void PropagateEdge(KyrSoftwareConfiguration* configuration, KyrGeoFactory& factory,
                            KyrEdge& edge, KyrBody& body, KyrListPtrKyrEdge& out,
                            unsigned char flag);
  /// The same from each non-null seed not reached yet, each edge once.
  static void PropagateEdge(KyrSoftwareConfiguration* configuration, KyrGeoFactory& factory,
                            const KyrListPtrKyrEdge& seeds, KyrBody& body, KyrListPtrKyrEdge& out,
                            unsigned char flag);
  /// `out` becomes the faces the face-propagation operator gives from `seeds` (stopped by
  /// `limits` when any), the seeds included, each once; a platform error of the run is absorbed.
  static void PropagateFace(KyrSoftwareConfiguration* configuration, KyrGeoFactory& factory,
                            const KyrListPtrKyrFace& seeds, KyrBody& body,
                            const KyrListPtrKyrFace& limits, KyrListPtrKyrFace& out);
  static void PropagateFace(KyrSoftwareConfiguration* configuration, KyrGeoFactory& factory,
                            KyrFace& face, KyrBody& body, const KyrListPtrKyrFace& limits,
                            KyrListPtrKyrFace& out);
  /// PropagateFace from `seeds`, limited by the faces around `region`.
  static void PropagateFacesAmongFaces(KyrSoftwareConfiguration* configuration,
                                       KyrGeoFactory& factory, const KyrListPtrKyrFace& seeds,
                                       KyrBody& body, const KyrListPtrKyrFace& region,
                                       KyrListPtrKyrFace& out);
  /// Appends the seeds, then the candidates reached across boundary edges (not `stops`), smooth
  /// ones only when asked; the factory and the tolerance are not read (the configuration's
  /// sharpness decides).
  static void PropagateFacesAmongFaces(KyrSoftwareConfiguration* configuration,
                                       KyrGeoFactory* factory, KyrBody& body,
                                       const KyrListPtrKyrFace& seeds,
                                       const KyrListPtrKyrFace& candidates,
                                       KyrListPtrKyrFace& result, const KyrListPtrKyrEdge* stops,
                                       unsigned char checkSmoothness, double* tolerance);
  /// Appends the seeds, then the candidates met at their extremities (not `stopVertices`), smooth
  /// junctions only when asked (within `tolerance`, the default angle without one); without
  /// branching, a second candidate accepted at one vertex empties the result.
  static void PropagateEdgesAmongEdges(KyrSoftwareConfiguration* configuration,
                                       KyrGeoFactory& factory, KyrBody& body,
                                       const KyrListPtrKyrEdge& seeds,
                                       const KyrListPtrKyrEdge& candidates,
                                       KyrListPtrKyrEdge& result, unsigned char allowBranching,
                                       const KyrListPtrKyrVertex* stopVertices,
                                       unsigned char checkSmoothness, double* tolerance);
  /// Emptied first: `seed`, then the edges of `faces` reached from it on each side through
  /// smooth junctions at their vertices, each once; the walk stops on a side when nothing new
  /// continues it or when it comes back to the seed.
  static void PropagateEdgeOnFaces(KyrSoftwareConfiguration* configuration, KyrEdge& seed,
                                   const KyrListPtrKyrFace& faces, KyrBody& body,
                                   KyrListPtrKyrEdge& out);
  /// Emptied first: per connected group of `faces`, its border edges walked from the first one
  /// (one step per further border edge) with the face of each; nothing at all unless every group
  /// gives a walk. The lists are the caller's.
  static void GetBorderEdgesInLoopOrder(const KyrListPtrKyrFace& faces, KyrBody& body,
                                        KyrListPtrListPOfKyrEdge& edgeLoops,
                                        KyrListPtrListPOfKyrFace& faceLoops);

  // KyrGMTessformUtilities_Continuity.cpp: continuity of edges and frontiers, sharp and smooth
  /// edges of face sets. The members that are not static use the object's configuration.
  /// The record of `edge` between the faces (TopologicalBasic::GetGlobalSharpness); a null edge
  /// is a null report and the query still runs.
  void GetEdgeGlobalSharpness(KyrEdge* edge, KyrFace* first, KyrFace* second,
                              KyrTopSharpness& record, short* relative, KyrShell* shell) const;
  /// 1 sharp, 2 smooth by the edge's own query between its two faces in `body` (within `angle`,
  /// the default angle without one); 0 unless it bounds exactly two faces.
  static short GetEdgeContinuity(KyrSoftwareConfiguration* configuration, KyrBody* body,
                                 KyrEdge* edge, const double* angle);
  /// Over the edges: with `sharpFirst` the first sharp one answers 1, else 2 when one is smooth;
  /// without it the first smooth one answers 2, else 1 when one is sharp; else 0.
  static short GetEdgeContinuity(KyrSoftwareConfiguration* configuration, KyrBody* body,
                                 const KyrListPtrKyrEdge& edges, bool sharpFirst,
                                 const double* angle);
  /// Appends the non-null edges of continuity `wanted`.
  static void GetEdgesMatchingContinuity(KyrSoftwareConfiguration* configuration, KyrBody* body,
                                         const KyrListPtrKyrEdge& edges, short wanted,
                                         KyrListPtrKyrEdge& out, const double* angle);
  /// The same rule over the edges common to a face of each set, by the edge's own query.
  static short GetFrontierContinuity(KyrSoftwareConfiguration* configuration,
                                     const KyrListPtrKyrFace& first, const KyrListPtrKyrFace& second,
                                     bool sharpFirst, const double* angle);
  /// Emptied first: the sharp (smooth) edges common to two faces of the set, each once.
  void GetInternalSharpEdges(const KyrListPtrKyrFace& faces, KyrListPtrKyrEdge& out) const;
  static void GetInternalSmoothEdges(const KyrListPtrKyrFace& faces, KyrListPtrKyrEdge& out,
                                     KyrSoftwareConfiguration* configuration);
  /// Appends, once each, the sharp edges between a face of the set inside `body` and a face
  /// outside the set.
  void GetSharpBorders(const KyrListPtrKyrFace& faces, KyrBody& body, KyrListPtrKyrEdge& out) const;
  /// Appends, once each, the smooth edges inside `body` between a face of the set and a face
  /// outside it.
  void GetSmoothBorders(const KyrListPtrKyrFace& faces, KyrBody& body, KyrListPtrKyrEdge& out) const;
  /// Appends the faces outside the set met smoothly across its border edges (among `allowed`
  /// when given), each once.
  static void GetSmoothAdjacentFaces(KyrSoftwareConfiguration* configuration,
                                     const KyrListPtrKyrFace& faces, KyrBody& body,
                                     KyrListPtrKyrFace& out, const double* angle,
                                     const KyrListPtrKyrFace* allowed);
  /// Appends, in their order, the candidates that share an edge of `sharpness` with a face of
  /// `faces`; null faces raise the invalid-internal-data error.
  void GetConnectedFacesProvidedSharpness(const KyrListPtrKyrFace& faces,
                                          const KyrListPtrKyrFace& candidates, short sharpness,
                                          KyrListPtrKyrFace& out) const;
  /// Append the faces across the border of the set whose edge with it has `sharpness`
  /// (`convexity`), each once.
  void GetConnectedFacesProvidedSharpness(const KyrListPtrKyrFace& faces, KyrBody& body,
                                          short sharpness, KyrListPtrKyrFace& out) const;
  void GetConnectedFacesProvidedConvexity(const KyrListPtrKyrFace& faces, KyrBody& body,
                                          short convexity, KyrListPtrKyrFace& out) const;
  /// Appends `face` and every face reached from it through edges of `sharpness`; a null face is
  /// a null report.
  void GetAllConnectedFacesProvidedSharpness(KyrFace* face, KyrBody& body, short sharpness,
                                             KyrListPtrKyrFace& out) const;
  /// The number of sharp corners of the first loop of `face`; a null face raises the
  /// invalid-internal-data error.
  static int GetNbSharpVertices(KyrFace* face);
  /// The lists `sides` holds are deleted (their entries set to null); then one new edge list
  /// (the caller's) per smooth side of the border of the first loops of `faces`.
  void GetSmoothSides(const KyrListPtrKyrFace& faces, KyrBody& body,
                      KyrListPtrListPOfKyrEdge& sides) const;
  /// Whether `face` has exactly three smooth sides in `body`; when the three lists are given,
  /// they are emptied and, on three sides, receive one side each (each edge once).
  bool IsThreeSidedFace(KyrFace* face, KyrBody* body, KyrListPtrKyrEdge* const sides[3]) const;

  // KyrGMTessformUtilities_Manifolds.cpp: cells, cell manifolds, declarative manifolds and
  // groups of a live body, and their kinds.
  /// The cell manifold of `face` in `liveBody`, null when none.
  static KyrCellManifold* GetCellManifold(KyrFace* face, KyrLiveBody* liveBody);
  /// When `face` has a cell manifold, `faces` becomes the faces of that cell manifold, in its
  /// order; else `faces` is left as it is.
  static void GetCellManifoldFaces(KyrFace* face, KyrLiveBody* liveBody, KyrListPtrKyrFace& faces);
  /// Appends the cell manifold of each cell that has one, each once.
  static void GetCellManifolds(const KyrListPtrKyrCell& cells, KyrLiveBody* liveBody,
                               KyrListPtrKyrCellManifold& manifolds);
  /// Appends one entry per edge: its cell manifold, null when none.
  static void GetCellManifolds(const KyrListPtrKyrEdge& edges, KyrLiveBody* liveBody,
                               KyrListPtrKyrCellManifold& manifolds);
  /// Appends the cell manifolds of each non-null declarative manifold, repeats kept.
  static void GetCellManifolds(const KyrListPtrKyrDeclarativeManifold& declaratives,
                               KyrListPtrKyrCellManifold& manifolds);
  /// Appends the cell manifolds of the declarative manifolds of the list, then those of its
  /// groups, repeats kept.
  static void GetCellManifolds(const KyrListPtrKyrManifold& list, KyrListPtrKyrCellManifold& manifolds);
  /// Appends the cell manifold of each cell of the table that has one, each once.
  static void GetCellManifolds(const KyrCellHashTable& cells, KyrLiveBody* liveBody,
                               KyrListPtrKyrCellManifold& manifolds);
  /// Emptied first: the elements of the list whose interface is a cell manifold, each once.
  static void GetCellManifolds(const KyrListPtrKyrGeometry& geometries,
                               KyrListPtrKyrCellManifold& manifolds);
  /// Appends the cell manifolds of each non-null joint fillet, then removes duplicates.
  static void GetCellManifolds(const KyrListPtrKyrJointFillet& joints,
                               KyrListPtrKyrCellManifold& manifolds);
  /// Appends the declarative manifold (null possible) of each cell of the table that has a cell
  /// manifold; duplicates removed.
  static void GetDeclManifolds(const KyrCellHashTable& cells, KyrLiveBody* liveBody,
                               KyrListPtrKyrDeclarativeManifold& declaratives);
  /// Appends the declarative manifold (null possible) of each distinct cell manifold of the
  /// cells; duplicates removed.
  static void GetDeclManifolds(const KyrListPtrKyrCell& cells, KyrLiveBody* liveBody,
                               KyrListPtrKyrDeclarativeManifold& declaratives);
  /// Appends the declarative manifold (null possible) of the cell manifold of each face that has
  /// one; duplicates removed only with `removeDuplicates`.
  static void GetDeclManifolds(const KyrListPtrKyrFace& faces, KyrLiveBody* liveBody,
                               KyrListPtrKyrDeclarativeManifold& declaratives,
                               bool removeDuplicates);
  /// Emptied first: the entries of the list that are declarative manifolds.
  static void GetDeclManifolds(const KyrListPtrKyrManifold& manifolds,
                               KyrListPtrKyrDeclarativeManifold& declaratives);
  /// Emptied first: for each declarative manifold of the list its bone-fillet cast, else its
  /// joint-fillet cast; others skipped.
  static void GetFilletsManifold(const KyrListPtrKyrManifold& manifolds,
                                 KyrListPtrKyrContextualManifold& fillets);
  /// Emptied first: the joint fillets among `contextuals`.
  static void GetJointFillets(const KyrListPtrKyrContextualManifold& contextuals,
                              KyrListPtrKyrJointFillet& joints);
  /// The declarative manifold of the cell manifold of `face`, null when either is missing.
  static KyrDeclarativeManifold* GetDeclManifold(KyrFace* face, KyrLiveBody* liveBody);
  /// The first declarative manifold that the live bodies of `bodies` give for `cell`, or null.
  static KyrDeclarativeManifold* GetDeclarativeManifoldFromCellAndListOfBodies(
      KyrCell* cell, const KyrListPtrKyrBody& bodies);
  /// Appends the declarative manifold of each cell manifold, null included.
  static void GetManifolds(const KyrListPtrKyrCellManifold& manifolds, KyrListPtrKyrManifold& out);
  /// Emptied first: from the last cell to the first, a cell of `dimension` itself, another its
  /// own cells of that dimension (all of them for -1); each once.
  static void GetAllCells(const KyrListPtrKyrCell& cells, KyrListPtrKyrCell& out, int dimension);
  /// Emptied first: the cell manifolds of every inner list, no null, each once.
  static void GetAllCellManifolds(const KyrListPtrListPOfKyrCellManifold& lists,
                                  KyrListPtrKyrCellManifold& out);
  /// Emptied first: the bone fillets among `contextuals`.
  static void GetFilletsManifold(const KyrListPtrKyrContextualManifold& contextuals,
                                 KyrListPtrKyrBoneFillet& fillets);
  /// Appends the joint fillets among `manifolds`.
  static void GetJointFillets(const KyrListPtrKyrDeclarativeManifold& manifolds,
                              KyrListPtrKyrJointFillet& joints);
  /// Append the contextual manifolds (of the declarative manifolds of the cell manifolds), each
  /// once.
  static void GetContManifolds(const KyrListPtrKyrCellManifold& manifolds,
                               KyrListPtrKyrContextualManifold& contextuals);
  static void GetContManifolds(const KyrListPtrKyrDeclarativeManifold& manifolds,
                               KyrListPtrKyrContextualManifold& contextuals);
  /// Append the cell manifolds of dimension 1 (2).
  static void GetEdgeManifolds(const KyrListPtrKyrCellManifold& manifolds, KyrListPtrKyrCellManifold& out);
  static void GetFaceManifolds(const KyrListPtrKyrCellManifold& manifolds, KyrListPtrKyrCellManifold& out);
  /// Empties both, then the declarative manifolds into `declaratives` and the groups into
  /// `groups`.
  static void SortManifolds(const KyrListPtrKyrManifold& manifolds,
                            KyrListPtrKyrDeclarativeManifold& declaratives,
                            KyrListPtrKyrCellManifoldGroup& groups);
  /// Emptied first: the bodies among `objects`.
  static void GetBodies(const KyrListPtrKyrIOrxObject& objects, KyrListPtrKyrBody& bodies);
  /// The one sphere manifold that owns cell manifolds of the list; null for none or two.
  static KyrSphereManifold* GetUniqueSphereManifold(const KyrListPtrKyrCellManifold& manifolds);
  /// Whether the live body of `body` has a group in the pattern layer.
  static bool HasPattern(KyrBody* body);
  /// The faces of the neutral cell manifolds of `draft` (emptied first); nothing for a null
  /// draft or one without neutral cell manifolds.
  static void GetNeutralFaceListFromDraftManifold(const KyrDraftManifold* draft,
                                                  KyrListPtrKyrFace& faces);
  /// A new table (the caller's) of the entries.
  static KyrOrxHashTable* CreateCMHT(const KyrListPtrKyrCellManifold& manifolds);
  static KyrOrxHashTable* CreateDMHT(const KyrListPtrKyrDeclarativeManifold& manifolds);
  /// A new list (the caller's) of the non-null items, in table order; a null table raises the
  /// invalid-internal-data error.
  static KyrListPtrKyrCellManifold* CreateCMList(const KyrOrxHashTable* table);
  static KyrListPtrKyrDeclarativeManifold* CreateDMList(const KyrOrxHashTable* table);
  /// The first inner list holding `manifold` and its position there, from 1; false (outputs
  /// untouched) for a null manifold or when none holds it.
  static bool LocateDM(KyrDeclarativeManifold* manifold,
                       const KyrListPtrOf<KyrListPtrKyrDeclarativeManifold>& lists, int& listIndex,
                       int& position);

  // KyrGMTessformUtilities_Measures.cpp: measurements, confusion tests and shape questions.
  /// Same sizes, and every vertex of `first` has one of `second` at its place within
  /// `tolerance` (not one to one); a null vertex of `first`, or one without point, raises the
  /// invalid-internal-data error.
  static bool AreConfusedVertexList(const KyrListPtrKyrVertex& first,
                                    const KyrListPtrKyrVertex& second, double tolerance);
  /// Whether the normals are orthogonal within the default angle.
  static bool AreOrthogonalMathPlanes(const KyrMathPlane& first, const KyrMathPlane& second);
  /// The sum of the values over their count.
  static double Average(const KyrRawColldouble& values);
  /// The positions (from 1) of the smallest and second smallest values, equal values keeping
  /// the earlier; untouched for an empty list.
  static void GetTwoMinIndices(const KyrRawColldouble& values, int& first, int& second);
  /// For one face the mean of its border vertices, else the centre of the box of the faces; a
  /// null face raises the invalid-internal-data error.
  static void ComputeCenter(const KyrListPtrKyrFace& faces, KyrMathPoint& centre);
  /// The distance between the centres of the bodies' boxes; a null body raises the error.
  static void ComputeDistanceBetweenTwoBodies(KyrBody* first, KyrBody* second, double& distance);
  /// The mean of the estimated centres of the body's faces (unchanged without faces or body).
  static void EstimateBodyCenterThroughFaceCenter(KyrBody* body, KyrMathPoint& centre);
  /// The smallest squared distance from `vertex` to those of `vertices` (infinite for none); a
  /// null vertex or point raises the invalid-internal-data error.
  static double GetSquareMinDist(KyrVertex* vertex, const KyrListPtrKyrVertex& vertices);
  /// Whether the surface kind can be closed (elementary, or of the kinds 0x60D0004, 0x60A0004);
  /// a depth above 10 or a null surface raises the invalid-internal-data error.
  static bool IsClosableSurface(KyrSurface* surface, int depth);
  /// Whether every face of the body lies on one and the same plane object (false without faces).
  static bool OnlyOnOnePlaneBody(KyrBody* body);
  /// Whether a non-null cell of the list lies in `body`.
  static bool IsInside(const KyrListPtrKyrCell& cells, KyrBody* body);
  /// Adds the box of every non-null face to `box` (not emptied first).
  static void GetBoundingBoxFromListOfFaces(const KyrListPtrKyrFace& faces, KyrMathBox& box);
  /// Appends the faces of `body` whose boxes meet `box` (tolerance 0).
  static void GetImpactedByBBFaceList(KyrBody* body, const KyrMathBox& box, KyrListPtrKyrFace& faces);

  // KyrGMTessformUtilities_Surfaces.cpp: faces grouped by surface, shape questions.
  /// Into the empty `table` (else 0x80004005), one new face list (the caller's) per surface of
  /// the non-null faces, keyed by the surface; 0.
  static long GroupFacesBySurface(const KyrListPtrKyrFace& faces, KyrOrxHashTableWithAssoc& table);
  /// Appends the non-null faces grouped by surface (groups in the order of their first face)
  /// and the size of each group.
  static void GroupFacesBySurface(const KyrListPtrKyrFace& faces, KyrRawCollint& sizes,
                                  KyrListPtrKyrFace& out);
  /// Emptied first: the faces of `body` on `surface` (none for a null surface).
  static void GetFacesFromSurface(KyrBody* body, KyrSurface* surface, KyrListPtrKyrFace& faces);
  /// Append the surfaces of the faces (of the body), each once, no null.
  static void GetSurfaces(KyrBody* body, KyrListPtrKyrSurface& surfaces);
  static void GetSurfaces(const KyrListPtrKyrFace& faces, KyrListPtrKyrSurface& surfaces);
  /// Whether every face of the body is spherical with one centre and one radius (within the
  /// factory's resolution); false without faces; a null argument raises the
  /// invalid-internal-data error.
  static bool IsSphere(KyrBody* body, KyrSoftwareConfiguration* configuration, KyrGeoFactory* factory);
  /// Whether a cell manifold of the live body is cylindrical or spherical (face analyzers); a
  /// null argument or cell manifold raises the invalid-internal-data error.
  static bool ContainsCylinderOrSphere(KyrLiveBody* liveBody, KyrSoftwareConfiguration* configuration);
  /// For two volumic bodies: whether a face of `secondFaces` and the first face of `firstFaces`
  /// on the same surface object have opposite orientations against their shells.
  static bool ChangeDraftAngleSignIfRequired(KyrBody* first, KyrBody* second,
                                             const KyrListPtrKyrFace& firstFaces,
                                             const KyrListPtrKyrFace& secondFaces);

  // KyrGMTessformUtilities_Borders.cpp: borders of cell sets, free borders, loops.
  /// Emptied first: the border edges of the cells of `manifolds` taken together; with face
  /// cells first, the edges met once by the faces' boundaries; with edge cells first, the edges
  /// themselves, each once. A null first cell, or one of another dimension, raises the
  /// invalid-internal-data error.
  static void GetBorders(const KyrListPtrKyrCellManifold& manifolds, KyrListPtrKyrEdge& edges);
  /// The border edges of the cell manifolds of `manifold`.
  static void GetBorders(const KyrDeclarativeManifold& manifold, KyrListPtrKyrEdge& edges);
  /// Emptied first: every cell met exactly once by the boundaries of the non-null `cells`.
  static void GetBorders(const KyrListPtrKyrCell& cells, KyrListPtrKyrCell& out);
  /// The same over the cells of the non-null cell manifolds.
  static void GetBorders(const KyrListPtrKyrCellManifold& manifolds, KyrListPtrKyrCell& out);
  /// Both emptied first; nothing for a volumic body; each non-null edge bounded by exactly one
  /// face of `body`, with that face at the same position of `faces`.
  static void GetFreeBorderEdges(const KyrListPtrKyrEdge& edges, KyrBody& body,
                                 KyrListPtrKyrEdge& out, KyrListPtrKyrFace& faces);
  /// The same over the boundary edges of the non-null `faces`, each edge once.
  static void GetFreeBorderEdges(const KyrListPtrKyrFace& faces, KyrBody& body,
                                 KyrListPtrKyrEdge& out, KyrListPtrKyrFace& outFaces);
  /// Whether `edge` bounds exactly one face of `body` (0 without body or for a volumic one).
  static unsigned char IsBorderEdge(KyrEdge* edge, KyrBody* body);
  /// Whether a boundary edge of `face` bounds exactly one face of `body` (0 for a volumic body).
  static unsigned char IsFreeBorderFace(KyrFace* face, KyrBody* body);
  /// Whether a border edge of the face set bounds exactly one face of `body` (0 for a volumic
  /// body).
  static unsigned char IsFreeBorderFaces(const KyrListPtrKyrFace& faces, KyrBody& body);
  /// Removes the edges that bound exactly one face of `body` (nothing for a volumic or absent
  /// body); a null edge raises the invalid-internal-data error.
  static void RemoveBorderEdges(KyrListPtrKyrEdge& edges, KyrBody* body);
  /// Appends the edges of the outer loops (location 1) of `faces` that occur in exactly one of
  /// them, the edges already in `out` taking part; a null face ends the walk.
  static void GetEdgesFromOuterLoop(const KyrListPtrKyrFace& faces, KyrListPtrKyrEdge& out);
  /// Appends the edges of every inner loop (location -1) of `faces`, repeats kept; a null face
  /// ends the walk.
  static void GetEdgesFromInnerLoop(const KyrListPtrKyrFace& faces, KyrListPtrKyrEdge& out);
  /// Appends the edges of the first loops of the faces of `manifold` that occur once among
  /// them, and (when given) the face of each into `faces`. A null cell manifold, face or edge
  /// raises the invalid-internal-data error.
  static void GetEdgeFromOuterLoop(KyrCellManifold* manifold, KyrListPtrKyrEdge& out,
                                   KyrListPtrKyrFace* faces = nullptr);
  /// Toggles into `edges` (and `faces`, when given) the boundary edges of the faces of `body`:
  /// an edge met again leaves the lists and does not come back; the lists are not emptied.
  static void GetBorderEdgeList(KyrBody& body, KyrListPtrKyrEdge& edges, KyrListPtrKyrFace* faces);
  /// Emptied first: the edges shared by faces of `faces`; without body, the common edges of each
  /// pair (with a new list of the two faces per edge in `edgeToFaces`); with one, the edges met
  /// more than once, with the faces of `body` on each (two unless `noCheck`, else the
  /// invalid-internal-data error). The lists put in the table are the caller's.
  static void GetInternalEdges(const KyrListPtrKyrFace& faces, KyrListPtrKyrEdge& out,
                               KyrOrxHashTableWithAssoc* edgeToFaces, KyrBody* body,
                               unsigned char noCheck);

  // KyrGMTessformUtilities_Navigation.cpp: borders, extremities and cells of sets.
  /// Empties the lists given; `borders` receives the edges bounding exactly one face of
  /// `faces`, `inner` (when given) those bounding two or more of them, each edge once in the
  /// order first met, and `borderFaces` (when given) the face of each border edge. `flag` is not
  /// read.
  static void GetBorders(const KyrListPtrKyrFace& faces, KyrListPtrKyrEdge& borders,
                         KyrListPtrKyrEdge* inner, unsigned char flag,
                         KyrListPtrKyrFace* borderFaces);
  /// The border edges of `manifold` (GetBorders of a one-entry list; none for null).
  static void GetBorders(KyrCellManifold* manifold, KyrListPtrKyrEdge& edges);
  /// Empties the vertex lists; `extremities` receives the vertices used by exactly one of the
  /// distinct `edges`, `inner` (when given) those used by two or more, in the order first met.
  static void GetExtremities(const KyrListPtrKyrEdge& edges, KyrListPtrKyrVertex& extremities,
                             KyrListPtrKyrVertex* inner);
  /// Empties `cells`, then appends the cells of each non-null cell manifold, in order.
  static void GetCells(const KyrListPtrKyrCellManifold& manifolds, KyrListPtrKyrCell& cells);
  /// Empties `edges`, then appends the edges among the cells of `manifolds`, each once.
  static void GetEdges(const KyrListPtrKyrCellManifold& manifolds, KyrListPtrKyrEdge& edges);
  /// Appends the declarative manifold of each non-null cell manifold, then removes duplicates.
  static void GetDeclManifolds(const KyrListPtrKyrCellManifold& manifolds,
                               KyrListPtrKyrDeclarativeManifold& declaratives);
  /// Empties `edges`, then appends the edges of `body` at `vertex`, each once.
  static void GetAdjacentEdges(KyrSoftwareConfiguration* configuration, KyrVertex* vertex,
                               KyrBody* body, KyrListPtrKyrEdge& edges);

  // KyrGMTessformUtilities_JournalTranslation.cpp: journals of cells, of cell manifolds and of
  // declarative manifolds translated into one another.
  /// Fills `cells` with the items of the journal of cell manifolds `manifolds` on the cells of
  /// its cell manifolds (Subdivision and Absorption become Modification; a cell found on both
  /// sides is reported kept only when `manifolds` holds a Keep item), read on a copy made on
  /// `configuration`.
  static void CreateJournalOfCellsFromJournalOfCellManifolds(KyrSoftwareConfiguration* configuration,
                                                             KyrOrxJournalList* manifolds,
                                                             KyrOrxJournalList* cells);
  /// Fills `manifolds` from the journal of cells `cells` of an operation from the live bodies
  /// `inputs` to `outputs`: new output cell manifolds as Creations (a created cell) or
  /// Modifications, input ones kept whole as Keeps, input ones deleted whole in one Deletion, and
  /// the mark -7 on Subdivisions into connected cell manifolds. 0, or 0x80004005 when a body is
  /// not live (nothing reported then); a null input body raises the invalid-internal-data error.
  /// `configuration` is not read.
  static long CreateJournalOfCellManifoldsFromJournalOfCells(
      KyrSoftwareConfiguration* configuration, KyrOrxJournalList* cells,
      KyrOrxJournalList* manifolds, const KyrListPtrKyrBody& inputs,
      const KyrListPtrKyrBody& outputs);
  /// Fills `declaratives` with the items of `manifolds` on the declarative manifolds of their
  /// cell manifolds; deletions and keeps of declarative manifolds that no creation or
  /// modification took as parent come last. 0, or 0x80004005 when a deletion item names other
  /// than one declarative manifold. The body lists are not read.
  static long CreateJournalOfDeclarativeManifoldsFromJournalOfCellManifolds(
      KyrOrxJournalList* manifolds, KyrOrxJournalList* declaratives, const KyrListPtrKyrBody& inputs,
      const KyrListPtrKyrBody& outputs);
  /// A new journal (the caller's) with the items of `journal` that are not Creations, without
  /// their infos; a null journal raises the invalid-internal-data error.
  static KyrOrxJournalList* DeleteCreationOrder(KyrOrxJournalList* journal);
  /// Rewrites the journal of cells of an operator that worked on copies of `inputs`: each cell
  /// the infrastructure expects of the inputs is reported deleted unless the journal already
  /// says where it went (a creation from it becomes a modification; a keep of it is removed).
  static void ChangeJournalInputBodyToCopyInput(KyrOrxJournalList* journal,
                                                const KyrListPtrKyrPersistentBody& inputs,
                                                KyrPersistentCellInfra* infrastructure);
  static void ChangeJournalInputBodyToCopyInput(KyrOrxJournalList* journal, KyrPersistentBody* input,
                                                KyrPersistentCellInfra* infrastructure);
  /// The same, the creations of the cells of `keep` left as creations.
  static void ChangeJournalInputBodyToCopyInputWithCreatedCellsToKeep(
      KyrOrxJournalList* journal, const KyrListPtrKyrPersistentBody& inputs,
      KyrPersistentCellInfra* infrastructure, const KyrListPtrKyrCell& keep);
  /// The same, keeping as creations the images of same dimension of an expected cell with
  /// several images, except the images of `cells`.
  static void ChangeJournalInputBodyToCopyInputWithSortingCellsInCaseOfMultipleImages(
      KyrOrxJournalList* journal, const KyrListPtrKyrPersistentBody& inputs,
      KyrPersistentCellInfra* infrastructure, const KyrListPtrKyrCell& cells);

  // KyrGMTessformUtilities_PersistentImages.cpp: counterparts through persistent cells.
  /// Empties `out`, then the cell manifold (null or not, repeats kept) in the live body of
  /// `target`'s body of each face of `target` that represents a persistent face of `source`
  /// behind the faces of `manifolds`: 0, or 0x80004005 when `target`'s body is not live.
  static long GetImageCellManifold(const KyrListPtrKyrCellManifold& manifolds,
                                   KyrPersistentCellInfra& infrastructure, KyrPersistentBody* source,
                                   KyrPersistentBody& target, KyrListPtrKyrCellManifold& out);
  /// The same, the persistent faces' parents (all of them with `allParents`, else those they
  /// modified) that are persistent faces represented too; a null parent raises the
  /// invalid-internal-data error.
  static long GetImageAndAncestorCellManifold(const KyrListPtrKyrCellManifold& manifolds,
                                              KyrPersistentCellInfra& infrastructure,
                                              KyrPersistentBody* source, KyrPersistentBody& target,
                                              KyrListPtrKyrCellManifold& out, bool allParents);
  /// Appends the persistent faces created from each non-null face of `faces` under `mode`;
  /// duplicates removed at the end.
  static void GetCreatedPersistentFaceList(const KyrListPtrKyrPersistentFace& faces,
                                           KyrPersistentCellInfra& infrastructure,
                                           KyrListPtrKyrPersistentFace& out, int mode);
  /// Empties `cells`, then the non-null entries of `faces`, in order, repeats kept.
  static void GetPersistentCells(const KyrListPtrKyrPersistentFace& faces,
                                 KyrListPtrKyrPersistentCell& cells);
  /// Empty the output, then the entries of that kind, in order, each once.
  static void GetPersistentEdges(const KyrListPtrKyrPersistentCell& cells,
                                 KyrListPtrKyrPersistentEdge& edges);
  static void GetPersistentFaces(const KyrListPtrKyrPersistentCell& cells,
                                 KyrListPtrKyrPersistentFace& faces);
  static void GetPersistentVertices(const KyrListPtrKyrPersistentCell& cells,
                                    KyrListPtrKyrPersistentVertex& vertices);
  /// Appends the body of each non-null persistent body that has one.
  static void GetBodiesFromPersistentBodies(const KyrListPtrKyrPersistentBody& bodies,
                                            KyrListPtrKyrBody& out,
                                            KyrPersistentCellInfra& infrastructure);

  // KyrGMTessformUtilities_Following.cpp: following objects through journals.
  /// Whether `edge` separates, in `body`, two faces of which exactly one comes (through the
  /// first ancestors in `journal`) from inside a recognised group of the inputs recorded on
  /// `body`: a group of their live bodies, the persistent faces of their persistent-body
  /// attributes. False for a null argument and on a null entry (a null report).
  static bool IsEdgeBoundingDifferentsGroupsThroughJournal(KyrCell* edge, KyrBody* body,
                                                           KyrOrxJournalList* journal);
  /// Whether the first object of the first item (its first parent, or child) is a cell; an
  /// empty nested journal gives true. A null or empty journal, an item without object raise the
  /// invalid-internal-data error.
  static bool IsAJournalOfCells(KyrOrxJournalList* journal);
  /// Empty `out`, then the direct ancestors (images) of `cell`, which must be cells; a null
  /// argument or a journal that is not of cells raises the invalid-internal-data error.
  static void FindFirsts(KyrCell* cell, KyrOrxJournalList* journal, KyrListPtrKyrCell& out);
  static void FindLasts(KyrCell* cell, KyrOrxJournalList* journal, KyrListPtrKyrCell& out);
  /// Appends, for each non-null face, its direct images that are faces other than itself, each
  /// once per face; a null journal raises the invalid-internal-data error.
  static void GetLastFaces(const KyrListPtrKyrFace& faces, KyrOrxJournalList* journal,
                           KyrListPtrKyrFace& out);
  /// Appends the cells of the direct images of `manifold` that are cell manifolds (itself left
  /// out when there are several); null arguments raise the invalid-internal-data error.
  static void GetFirstsCellsFromCellManifold(KyrCellManifold* manifold, KyrOrxJournalList* journal,
                                             KyrListPtrKyrCell& out);
  /// Appends the faces among the children of every item with at most one parent.
  static void GetFacesFromOnlyOneParent(KyrOrxJournalList* journal, KyrListPtrKyrFace& out);
  /// Empties `out`, then the last images of `face` that are faces, each once.
  static void UpdateFaceWithJournal(KyrFace* face, KyrOrxJournalList* journal,
                                    KyrListPtrKyrFace& out);
  static void UpdateFacesWithJournal(const KyrListPtrKyrFace& faces, KyrOrxJournalList* journal,
                                     KyrListPtrKyrFace& out);
  /// Empties `out`, then the edges common to the images of the two faces of `edge` in `body`
  /// (none unless it bounds exactly two).
  static void UpdateEdgeWithJournal(KyrEdge* edge, KyrBody* body, KyrOrxJournalList* journal,
                                    KyrListPtrKyrEdge& out);
  static void UpdateEdgesWithJournal(const KyrListPtrKyrEdge& edges, KyrBody* body,
                                     KyrOrxJournalList* journal, KyrListPtrKyrEdge& out);
  /// False for a volumic body; else whether `edge` bounds fewer than two faces of `body`.
  static bool IsEdgeToBeFollowed(KyrEdge* edge, KyrBody* body);
  /// False for a volumic body; else whether `vertex` has fewer than two edges in `body` (a null
  /// vertex or body raises the invalid-internal-data error).
  static bool IsVertexToBeFollowed(KyrVertex* vertex, KyrBody* body,
                                   KyrSoftwareConfiguration* configuration);
  /// The single image of `manifold` under `request`, null when none; several images, or one that
  /// is not a cell manifold, raise the invalid-internal-data error.
  static KyrCellManifold* GetImageCellManifold(KyrCellManifold* manifold, KyrOrxJournalList* journal,
                                               int request);
  /// Empties `out`, then the images of the same dimension of each non-null cell manifold, each
  /// once (none for a null journal).
  static void GetImageCellManifold(const KyrListPtrKyrCellManifold& manifolds,
                                   KyrOrxJournalList* journal, KyrListPtrKyrCellManifold& out,
                                   int request);
  /// FollowDeclarativeManifoldsList of a one-entry list.
  static void FollowDeclarativeManifolds(KyrDeclarativeManifold* manifold, KyrLiveBody* input,
                                         KyrLiveBody* output, KyrOrxJournalList* journal,
                                         KyrListPtrKyrDeclarativeManifold& out, bool sameType);
  /// Empties `out`, then the given declarative manifolds already in `output`, and the owners of
  /// the last images of the cell manifolds of the others (of the same type with `sameType`),
  /// each once; the same live body on both sides gives the list as it is.
  static void FollowDeclarativeManifoldsList(const KyrListPtrKyrDeclarativeManifold& manifolds,
                                             KyrLiveBody* input, KyrLiveBody* output,
                                             KyrOrxJournalList* journal,
                                             KyrListPtrKyrDeclarativeManifold& out, bool sameType);
  /// Empties `out`, then the given groups already in `output`, and for the others the first
  /// group, from the group of `output` holding each image of their cell manifolds up through its
  /// parents in the group's layer, whose attribute has the same type.
  static void FollowCellManifoldGroups(const KyrListPtrKyrCellManifoldGroup& groups,
                                       KyrLiveBody* input, KyrLiveBody* output,
                                       KyrOrxJournalList* journal,
                                       KyrListPtrKyrCellManifoldGroup& out);
  /// True for the number 0; false for a null follower or one of operator number 0; else
  /// whether the follower's operator number is `number`.
  static bool FromSameOperator(KyrGMLiveContextualFeatureFollower* follower, int32_t number);
  /// Empties `images`, then the manager's image of each face, in order (null for a null one).
  static void ComputeImage(KyrCloneManager& manager, const KyrListPtrKyrFace& faces,
                           KyrListPtrKyrFace& images);
  /// Appends the cell manifolds of each group and of its sub-groups, repeats kept; a null group
  /// raises the invalid-internal-data error.
  static void GetReps(const KyrListPtrKyrCellManifoldGroup& groups,
                      KyrListPtrKyrCellManifold& manifolds);
  /// Empties `manifolds`, then GetReps, each once.
  static void GetAllLeaves(const KyrListPtrKyrCellManifoldGroup& groups,
                           KyrListPtrKyrCellManifold& manifolds);
  /// Appends the son groups of `group` level by level, at most 50 levels, each once.
  static void GetAllSons(KyrCellManifoldGroup* group, KyrListPtrKyrCellManifoldGroup& sons);
  /// Whether the two are one object or of one kind (datum, subdivision, plane, cylinder, sphere,
  /// cone, torus, bone chamfer, bone fillet, joint fillet, draft, button); a null one raises the
  /// invalid-internal-data error.
  static bool HaveDeclarativeManifoldsSameType(KyrDeclarativeManifold* first,
                                               KyrDeclarativeManifold* second);

  // KyrGMTessformUtilities_Frontier.cpp: the contact of two lists of faces.
  /// False as soon as an edge bounding a face of `first` and a face of `second` is not smooth
  /// between them (their global sharpness under `configuration`, a default one when null); true
  /// otherwise.
  static bool HaveSmoothFrontier(const KyrListPtrKyrFace& first, const KyrListPtrKyrFace& second,
                                 KyrSoftwareConfiguration* configuration = nullptr);
  /// The continuity of the frontier between the faces of `first` and those of `second`: 1 as
  /// soon as a common border edge is sharp between them, otherwise 2 when one is smooth,
  /// otherwise 0 (no common edge); under `configuration`, a default one when null.
  static short GetFrontierContinuity(const KyrListPtrKyrCellManifold& first,
                                     const KyrListPtrKyrCellManifold& second,
                                     KyrSoftwareConfiguration* configuration = nullptr);

  // KyrGMTessformUtilities_Journal.cpp: journals of cell manifolds made during a make-live run.
  /// Adds one item of `type` per non-null image (from `parents` to that image) to `journal`,
  /// with a new info of `number` when not 0; a creation item drops the number -7 when the level
  /// "ReportInfoForSubdiv" of the journal's configuration (the newest without one) is at or
  /// above KyrOrxVersionLevel_GMTessform_Jovem_02. Without image, one deletion item of
  /// `parents` (with the info when `number` is not 0). Nothing for a null journal.
  static void AddCellManifoldImage(KyrOrxJournalList* journal,
                                   const KyrListPtrKyrCellManifold& parents,
                                   const KyrListPtrKyrCellManifold& images, int number, int type);
  /// Removes repeated entries of `manifolds` in place, keeping first occurrences; from 11
  /// entries on, nulls go too.
  static void RemoveCMDuplicates(KyrListPtrKyrCellManifold& manifolds);
  /// Appends the cells of `manifolds` of `dimension` (every dimension for 65535 or a negative
  /// dimension).
  static void GetAllReps(const KyrListPtrKyrCellManifold& manifolds, KyrListPtrKyrCell& cells,
                         int dimension);
  /// Appends the cell manifolds that creation items of `journal` report, each once.
  static void GetCreatedCellManifolds(KyrOrxJournalList* journal,
                                      KyrListPtrKyrCellManifold& manifolds);
  /// Appends the direct images (request 1) of each non-null cell, without the cell itself and each
  /// once per cell; a null journal raises the invalid-internal-data error.
  static void FindLastCells(KyrOrxJournalList* journal, const KyrListPtrKyrCell& cells,
                            KyrListPtrKyrCell& lasts);
  /// Appends the cell manifolds of `liveBody` that hold `faces`, each once.
  static void GetCellManifolds(const KyrListPtrKyrFace& faces, KyrLiveBody* liveBody,
                               KyrListPtrKyrCellManifold& manifolds);
  /// Appends the faces of `body` that `edges` bound, each once.
  static void GetAdjacentFaces(KyrSoftwareConfiguration* configuration,
                               const KyrListPtrKyrEdge& edges, KyrBody* body,
                               KyrListPtrKyrFace& faces);
  /// Appends the faces of `body` incident to `vertex`, each once.
  static void GetAdjacentFaces(KyrSoftwareConfiguration* configuration, KyrVertex* vertex,
                               KyrBody* body, KyrListPtrKyrFace& faces);

  // KyrGMTessformUtilities_Groups.cpp: groups and the cells of cell manifolds.
  /// Empties `groups`, then gives the groups of `liveBody` that are no group's son, in the live
  /// body's order. Nothing for a null live body.
  static void GetTopCellManifoldGroups(KyrLiveBody* liveBody,
                                       KyrListPtrKyrCellManifoldGroup& groups);
  /// Empties `cells`, then gives the cells of `dimension` of the cell manifolds (their own cells
  /// of that dimension and the bounding cells of that dimension of the others), without
  /// duplicates; 65535 or a negative dimension gives all cells and their bounding cells.
  static void GetAllCells(const KyrListPtrKyrCellManifold& manifolds, KyrListPtrKyrCell& cells,
                          int dimension);
  /// Empties `out`, then the elements of `first` that are in `second`, in `first`'s order.
  static void Intersection(const KyrListPtrKyrCellManifold& first,
                           const KyrListPtrKyrCellManifold& second, KyrListPtrKyrCellManifold& out);
  static void Intersection(const KyrListPtrKyrCell& first, const KyrListPtrKyrCell& second,
                           KyrListPtrKyrCell& out);
  /// Empties `out`, then propagates from the faces of `seed` through shared edges among the faces
  /// of `allowed` in `body`, and gives the cell manifolds of the live body that the reached faces
  /// belong to (the seed's own included when it is allowed).
  static void PropagateCellManifold(KyrSoftwareConfiguration* configuration, KyrCellManifold* seed,
                                    KyrBody* body, const KyrListPtrKyrCellManifold& allowed,
                                    KyrListPtrKyrCellManifold& out);
  /// Whether the border cells of the two sets (the cells met once by the boundaries of their
  /// cells) meet; with `throughVertices`, two sets whose borders are edges also touch where the
  /// inner vertices of their border edges meet.
  static bool AreConnected(const KyrListPtrKyrCellManifold& first,
                           const KyrListPtrKyrCellManifold& second, bool throughVertices);
  /// For the declarative manifold of each cell manifold of `manifolds`: with `status` -2, marks
  /// it not up to date and sets -2 only when the cell manifold is among `collisions`; with any
  /// other status, sets that status.
  static void SetUpToDateStatus(const KyrListPtrKyrCellManifold& manifolds,
                                const KyrListPtrKyrCellManifold& collisions, int status);
  /// The same with the subset given as a table; a null table raises the invalid-internal-data
  /// error.
  static void SetUpToDateStatus(const KyrListPtrKyrCellManifold& manifolds,
                                const KyrCellManifoldHashTable* collisions, int status);

  // KyrGMTessformUtilities_Boxes.cpp: boxes of faces and cells, faces met by boxes.
  static void GetImpactedByBBFaceHT(KyrBody* body, const KyrMathBox& box, KyrFaceHashTable& out);
  static void GetImpactedByBBFaceHT(const KyrFaceHashTable& faces, const KyrMathBox& box,
                                    KyrFaceHashTable& out);
  static void GetImpactedByOBBCloudFaceList(KyrBody* body, KyrGeoFactory* factory,
                                            const KyrMathOBBCloud& cloud, KyrListPtrKyrFace& out);
  static void ComputeOBBCloudFromCellHT(const KyrCellHashTable& cells, KyrMathOBBCloud& cloud);
  static void GetPlaneLimits(KyrGeoFactory* factory, const KyrMathPlane& plane, const KyrMathBox& box,
                             KyrMathPoint& first, KyrMathPoint& second);
  static void GetVertex2DBoundingBox(KyrFace* face, KyrVertex* vertex, KyrSurLimits& limits);
  static void CreateBox(KyrGeoFactory* factory, const KyrMathAdvancedBox& box, KyrtfoDataCache* cache,
                        double red, double green, double blue);
  static void CreateBox(KyrGeoFactory* factory, const KyrMathOBB& box, KyrtfoDataCache* cache,
                        double red, double green, double blue);

  // KyrGMTessformUtilities_Geometry.cpp: confusion of faces and geometries, lengths, normals.
  /// 1 when every face of the manifolds lies on one geometry (one surface, or confused planes);
  /// a null manifold or a face without surface raises the invalid-internal-data error.
  static unsigned char AllCellsHaveSameGeometry(const KyrListPtrKyrCellManifold& first,
                                                const KyrListPtrKyrCellManifold& second);
  /// 1 when both are cell manifolds of one face each and the faces are confused.
  static unsigned char AreConfusedCMGeoms(KyrGeometry* first, KyrGeometry* second,
                                          KyrGeoFactory* factory,
                                          KyrSoftwareConfiguration* configuration);
  /// 1 when the outer-loop vertices coincide within the factory's resolution and the limited
  /// underlying surfaces are confused; 0 for a null face.
  static unsigned char AreConfusedFaces(KyrFace* first, KyrFace* second, KyrGeoFactory* factory,
                                        KyrSoftwareConfiguration* configuration);
  /// 1 when the lists have one size and each plane of the first is confused with a plane of the
  /// second not matched yet.
  static unsigned char AreSameMathPlaneList(const KyrListPtrOf<KyrMathPlane>& first,
                                            const KyrListPtrOf<KyrMathPlane>& second,
                                            KyrGeoFactory* factory);
  /// The sum of the lengths of the non-null edges (0.0 for a null edge).
  static double ComputeEdgeLength(const KyrListPtrKyrEdge& edges,
                                  KyrSoftwareConfiguration* configuration);
  static double ComputeEdgeLength(KyrEdge* edge, KyrSoftwareConfiguration* configuration);
  /// The depth along `axis` of a temporary body made of the faces (removed afterwards, also when
  /// an error goes up); `out` receives the point where it starts.
  static double CalculateLengthOfFeatureAlongAnAxis(KyrGeoFactory* factory,
                                                    KyrSoftwareConfiguration* configuration,
                                                    const KyrListPtrKyrFace& faces,
                                                    const KyrMathLine& axis, KyrMathPoint& out);
  /// The face's normal at `parameter`, turned outwards by the face's orientation in its shell.
  static void EvalNormal(KyrFace* face, KyrBody* body, const KyrSurParam& parameter,
                         KyrMathVector& out);
  /// A running blend of the outward normals (normalised) and of the centres (halved) of the
  /// faces at their centres; unchanged for no face, a null face raises the error.
  static void EvalAverageNormal(const KyrListPtrKyrFace& faces, KyrBody* body, KyrMathVector& normal,
                                KyrMathPoint& centre);
  /// The angle from `first` to `second` at `vertex`, oriented by the normal of `face`
  /// (0x80004005 and a report when the vertex bounds no end of an edge, or a null argument).
  long GetVertexOrientedAngle(KyrVertex* vertex, KyrEdge* first, KyrEdge* second, KyrFace* face,
                              double* angle) const;
  /// The circle the edge lies on (created 0), the canonical circle of its curve on the face
  /// (created 1), or null.
  static KyrCircle* GetCircle(KyrEdge* edge, KyrFace* face, KyrGeoFactory* factory,
                              unsigned char& created, KyrSoftwareConfiguration* configuration);
  /// Appends, for each pair of groups of the vertex, their common vertices on the fillet's
  /// border.
  static void GetVerticesFromIntersectionHVertex(KyrIntersectionHVertex* vertex,
                                                 KyrBoneFillet* fillet, KyrListPtrKyrVertex& out);

  // KyrGMTessformUtilities_Sorting.cpp: faces chained by adjacency.
  /// The list becomes a chain of adjacent faces (from `start` when given); `closed` tells
  /// whether the chain closes on its first face.
  static long SortFaces(KyrListPtrKyrFace& faces, int& closed,
                        KyrSoftwareConfiguration* configuration, KyrFace* start = nullptr);
  /// Appends one new list (the caller's) per chain of the faces.
  static long SortAndGroupFaces(KyrListPtrKyrFace faces, KyrListPtrListPOfKyrFace& groups,
                                KyrSoftwareConfiguration* configuration);
  static void GetSortedGroupsOfConnexFaces(const KyrListPtrKyrFace& faces, KyrBody& body,
                                           KyrListPtrListPOfKyrFace& groups,
                                           KyrSoftwareConfiguration* configuration);

  // KyrGMTessformUtilities_Extraction.cpp: cells, faces, edges and vertices of containers,
  // typed tables and geometry lists. Outputs are emptied first or appended to as each says;
  // "each once" removes duplicates over the whole output at the end.
  /// Emptied first: the cells of the group's cell manifolds (its sons' included), repeats kept.
  static void GetCells(const KyrCellManifoldGroup& group, KyrListPtrKyrCell& cells);
  /// Emptied first: the elements as cells, each once.
  static void GetCells(const KyrListPtrKyrEdge& edges, KyrListPtrKyrCell& cells);
  static void GetCells(const KyrListPtrKyrFace& faces, KyrListPtrKyrCell& cells);
  static void GetCells(const KyrListPtrKyrVertex& vertices, KyrListPtrKyrCell& cells);
  /// Emptied first: the elements that are cells, each once.
  static void GetCells(const KyrListPtrKyrGeometry& geometries, KyrListPtrKyrCell& cells);
  /// Appends the cells of the cell manifolds of each non-null manifold, repeats kept.
  static void GetCells(const KyrListPtrKyrManifold& manifolds, KyrListPtrKyrCell& cells);
  /// Inserts the cells of the manifold of each modification that has one.
  static void GetCells(const KyrListPtrKyrManifoldModification& modifications,
                       KyrCellHashTable& cells);
  /// Emptied first: the cells of every non-null inner list, in order.
  static void GetCells(const KyrListPtrListPOfKyrCell& lists, KyrListPtrKyrCell& cells);
  /// Emptied first: the cells of the manifold's cell manifolds, repeats kept.
  static void GetCells(const KyrManifold& manifold, KyrListPtrKyrCell& cells);
  /// Emptied first: the faces of every cell manifold of the table, in table order.
  static void GetFaces(KyrCellManifoldHashTable& manifolds, KyrListPtrKyrFace& faces);
  /// Emptied first: the faces of the cell manifold.
  static void GetFaces(const KyrCellManifold& manifold, KyrFaceHashTable& faces);
  static void GetFaces(const KyrCellManifold& manifold, KyrListPtrKyrFace& faces);
  /// Emptied first: the faces of the group's cell manifolds.
  static void GetFaces(const KyrCellManifoldGroup& group, KyrListPtrKyrFace& faces);
  /// Inserts the faces of the cell manifolds of the declarative manifold (table not emptied).
  static void GetFaces(const KyrDeclarativeManifold& manifold, KyrFaceHashTable& faces);
  /// Emptied first: the faces of the cell manifolds (each cell manifold once) of the non-null
  /// elements.
  static void GetFaces(const KyrListPtrKyrBoneFillet& manifolds, KyrListPtrKyrFace& faces);
  static void GetFaces(const KyrListPtrKyrContextualManifold& manifolds, KyrListPtrKyrFace& faces);
  static void GetFaces(const KyrListPtrKyrDeclarativeManifold& manifolds, KyrListPtrKyrFace& faces);
  /// Emptied first: the faces among the cells.
  static void GetFaces(const KyrListPtrKyrCell& cells, KyrFaceHashTable& faces);
  /// Inserts the faces of the non-null cell manifolds (table not emptied).
  static void GetFaces(const KyrListPtrKyrCellManifold& manifolds, KyrFaceHashTable& faces);
  /// Emptied first: the faces of the cell manifolds of the non-null groups, each once.
  static void GetFaces(const KyrListPtrKyrCellManifoldGroup& groups, KyrListPtrKyrFace& faces);
  /// Inserts the faces of the cell manifolds of the non-null elements (table not emptied).
  static void GetFaces(const KyrListPtrKyrContextualManifold& manifolds, KyrFaceHashTable& faces);
  static void GetFaces(const KyrListPtrKyrDeclarativeManifold& manifolds, KyrFaceHashTable& faces);
  /// Emptied first: the elements that are faces (each once in the list).
  static void GetFaces(const KyrListPtrKyrGeometry& geometries, KyrFaceHashTable& faces);
  static void GetFaces(const KyrListPtrKyrGeometry& geometries, KyrListPtrKyrFace& faces);
  /// Inserts the faces of the cell manifolds (each once) of the non-null joint fillets.
  static void GetFaces(const KyrListPtrKyrJointFillet& joints, KyrFaceHashTable& faces);
  /// Emptied first: the faces among the cells of the manifolds.
  static void GetFaces(const KyrListPtrKyrManifold& manifolds, KyrListPtrKyrFace& faces);
  /// Emptied first: the edges among the cells.
  static void GetEdges(const KyrListPtrKyrCell& cells, KyrEdgeHashTable& edges);
  /// Emptied first: the elements that are edges, each once.
  static void GetEdges(const KyrListPtrKyrGeometry& geometries, KyrListPtrKyrEdge& edges);
  /// Emptied first: the edges of every non-null face.
  static void GetEdgesFromFaces(const KyrFaceHashTable& faces, KyrEdgeHashTable& edges);
  static void GetEdgesFromFaces(const KyrListPtrKyrFace& faces, KyrEdgeHashTable& edges);
  /// Inserts the edges of the boundaries of the non-null faces.
  static void GetBoundingEdges(const KyrListPtrKyrFace& faces, KyrEdgeHashTable& edges);
  /// Emptied first: the elements that are vertices, repeats kept.
  static void GetVertices(const KyrListPtrKyrGeometry& geometries, KyrListPtrKyrVertex& vertices);
  /// Inserts the start and end vertex of every edge; a null edge raises the
  /// invalid-internal-data error.
  static void GetVerticesFromEdges(const KyrEdgeHashTable& edges, KyrVertexHashTable& vertices);
  static void GetVerticesFromEdges(const KyrListPtrKyrEdge& edges, KyrVertexHashTable& vertices);
  /// Inserts the vertices of every face; a null face raises the invalid-internal-data error.
  static void GetVerticesFromFaces(const KyrListPtrKyrFace& faces, KyrVertexHashTable& vertices);
  /// Inserts the vertices of the faces, the ends of the edges and the vertices among `cells`.
  static void GetAllVertices(const KyrListPtrKyrCell& cells, KyrVertexHashTable& vertices);
  /// Inserts every cell of the boundaries of the non-null cells.
  static void GetBoundingCells(const KyrCellHashTable& cells, KyrCellHashTable& out);
  static void GetBoundingCells(const KyrListPtrKyrCell& cells, KyrCellHashTable& out);

  // KyrGMTessformUtilities_Tables.cpp: hash-table forms of borders, adjacency and extraction;
  // pseudo-wires, border vertices and closed skins.
  static void GetAdjacenteEdgHT(KyrEdgeHashTable& reference, KyrEdgeHashTable& candidates,
                                KyrEdgeHashTable& out);
  static KyrVertex* GetAVertexSharedByFaceListAndAFace(const KyrListPtrKyrFace& faces,
                                                       const KyrFace& face);
  static void GetLyingOnFacesFromWire(KyrWire& wire, KyrBody& body, KyrListPtrKyrFace& out);
  static void GetBordersHT(KyrFace& face, KyrEdgeHashTable& out);
  static void GetBordersHT(const KyrFaceHashTable& faces, KyrEdgeHashTable& borders,
                           KyrEdgeHashTable* internal, unsigned char firstLoopOnly,
                           KyrFaceHashTable* borderFaces);
  static unsigned char HasFreeBorderEdges(KyrDeclarativeManifold& manifold, KyrBody& body);
  static unsigned char IsBorderVertex(KyrVertex* vertex, KyrBody* body,
                                      KyrSoftwareConfiguration* configuration);
  /// True as soon as one domain's location is 1 (outer).
  static unsigned char AtLeastOneOuterDomain(KyrListPtrKyrDomain& domains);
  static long OrderPseudoWireEdges(KyrListPtrKyrEdge& edges, KyrListPtrKyrEdge& ordered,
                                   KyrVertex** start, KyrVertex** end, KyrRawCollint* orientations);
  static void GetNeighborEdgeInUnorderedPseudoWire(KyrSoftwareConfiguration& configuration,
                                                   KyrBody& body, KyrListPtrKyrEdge& pseudoWire,
                                                   KyrEdge& edge, KyrVertex& vertex,
                                                   KyrEdge*& neighbour);
  static unsigned char IsClosedSkin(KyrPersistentBody* body, KyrtfoPersistentContext& context);
  static unsigned char IsClosedSkinExist(KyrPersistentBody* body, KyrtfoPersistentContext& context);
  static void IntersectionListAndHT(const KyrListPtrKyrFace& faces, const KyrFaceHashTable& table,
                                    KyrListPtrKyrFace& out);
  static void ConvertListOfGeometriesToListOfCells(const KyrListPtrKyrGeometry& geometries,
                                                   KyrListPtrKyrCell& cells);
  static void ConvertListOfGeometriesToListOfFaces(const KyrListPtrKyrGeometry& geometries,
                                                   KyrListPtrKyrFace& faces);

  // KyrGMTessformUtilities_ManifoldKinds.cpp: manifolds and groups by kind, geometry lists,
  // up-to-date status, dependencies and mirrors.
  static void GetChamfersManifold(const KyrListPtrKyrManifold& manifolds,
                                  KyrListPtrOf<KyrBoneChamfer>& chamfers);
  static void GetDraftsManifold(const KyrListPtrKyrDeclarativeManifold& manifolds,
                                KyrListPtrOf<KyrDraftManifold>& drafts);
  static void GetDraftsManifold(const KyrListPtrKyrManifold& manifolds,
                                KyrListPtrOf<KyrDraftManifold>& drafts);
  static void GetAdvancedStampGroups(const KyrListPtrKyrManifold& manifolds,
                                     KyrListPtrKyrCellManifoldGroup& groups);
  static void GetExtrusionGroups(const KyrListPtrKyrManifold& manifolds,
                                 KyrListPtrKyrCellManifoldGroup& groups);
  static void GetLogoGroups(const KyrListPtrKyrManifold& manifolds,
                            KyrListPtrKyrCellManifoldGroup& groups);
  static void GetPatternGroups(const KyrListPtrKyrManifold& manifolds,
                               KyrListPtrKyrCellManifoldGroup& groups);
  static void GetPatternGroups(const KyrListPtrKyrCellManifoldGroup& list,
                               KyrListPtrKyrCellManifoldGroup& groups);
  static void GetUniqueNeutralGeomRepFromDraftManifold(const KyrDraftManifold* draft,
                                                       KyrSurface*& surface);
  static void ConvertListOfHGeometryToListOfGeometry(const KyrListPtrKyrGeometry& list,
                                                     KyrListPtrKyrGeometry& geometries);
  static void ConvertListOfDeclarativeManifoldToListOfGeometry(
      const KyrListPtrKyrDeclarativeManifold& list, KyrListPtrKyrGeometry& geometries);
  static void ConvertListOfCellManifoldGroupToListOfGeometry(
      const KyrListPtrKyrCellManifoldGroup& list, KyrListPtrKyrGeometry& geometries);
  static void ConvertListOfCellManifoldToListOfGeometry(const KyrListPtrKyrCellManifold& list,
                                                        KyrListPtrKyrGeometry& geometries);
  static void ConvertListOfGeometriesToListOfCellManifolds(const KyrListPtrKyrGeometry& geometries,
                                                           KyrListPtrKyrCellManifold& manifolds);
  static void GetNotUpToDateDeclarativeManifolds(KyrOrxJournalList* journal,
                                                 KyrListPtrKyrDeclarativeManifold& manifolds);
  static void GetDependencies(const KyrListPtrKyrCellManifold& manifolds,
                              KyrListPtrKyrContextualManifold& contextuals);
  static void ActivateHGeometryDependencies(KyrSoftwareConfiguration* configuration,
                                            KyrLiveBody* liveBody);
  static void DumpCDMMirror(KyrCDMBaseServices* services, KyrOrxOutput& output);
  static bool IsOffsetOfPreviousDeclarative(const KyrListPtrKyrCellManifold& manifolds,
                                            KyrDeclarativeManifold* manifold, KyrLiveBody* liveBody,
                                            double& offset, KyrListPtrKyrCellManifold& out);
  static void FollowManifoldList(const KyrListPtrKyrManifold& manifolds, KyrLiveBody* input,
                                 KyrLiveBody* output, KyrOrxJournalList* journal,
                                 KyrListPtrKyrManifold& out, unsigned char sameType);

  // KyrGMTessformUtilities_Ribbons.cpp: neighbourhoods and paths through ribbons, common cells
  // through fillets, the test option that forces fillets.
  /// Appends the faces next to `faces` through ribbons (each once) and the ribbon faces crossed.
  static void GetNeighboorFaceListThrowRibbons(const KyrListPtrKyrFace& faces, KyrLiveBody& liveBody,
                                               KyrListPtrKyrFace& neighbours,
                                               KyrListPtrKyrFace& ribbonFaces);
  static void GetNeighboorFaceHTThrowRibbons(KyrFace* face, KyrLiveBody& liveBody,
                                             KyrFaceHashTable& neighbours,
                                             KyrFaceHashTable& ribbonFaces);
  static void GetNeighboorFaceHTThroughRibbons(const KyrFaceHashTable& faces, KyrLiveBody* liveBody,
                                               KyrOrxHashTableWithAssoc& result);
  static void GetPathFaceListThrowRibbons(KyrListPtrKyrFace first, KyrListPtrKyrFace second,
                                          KyrLiveBody& liveBody,
                                          KyrSoftwareConfiguration* configuration,
                                          KyrListPtrKyrFace& path);
  static void GetCommonCellsThroughFillets(int count, const KyrListPtrKyrCellManifold* const sets,
                                           KyrBody* body, int dimension, KyrListPtrKyrCell& cells);
  static void GetCommonJoints(const KyrListPtrKyrBoneFillet& fillets, KyrLiveBody* liveBody,
                              KyrListPtrKyrJointFillet& joints);
  void FindExtremityFaceInRib(const KyrListPtrKyrEdge& edges, const KyrListPtrKyrFace& faces,
                              KyrBody* body, KyrFace*& face) const;
  static void FilterForForceFilletTest(KyrTFOHashTable<KyrCellManifold>& manifolds);
  static void FilterForForceFilletTest(KyrListPtrKyrCellManifold& manifolds);
  static void FilterForForceFilletTest(KyrListPtrKyrFace& faces);
  static void ModifyCuttingEdgeForForceFilletTest(const KyrListPtrKyrCell& cells,
                                                  KyrListPtrKyrEdge& edges);

  // KyrGMTessformUtilities_FeatureDefinitions.cpp: recorded feature specifications and the widening
  // of a face set for a local rebuild.
  static long GetTargetFeatureSpec(KyrDeclarativeManifold* manifold, int number,
                                   KyrGMSpecInfra* store, int& target, unsigned char& flag);
  static long GetAdmissibleTargetFeatureSpec(KyrDeclarativeManifold* manifold, KyrLiveBody& liveBody,
                                             KyrtfoPersistentContext& context, int number,
                                             KyrGMSpecInfra* store, int& admissible,
                                             unsigned char& flag);
  static long ExtractRequiredParameters(KyrDeclarativeManifold* manifold, int type,
                                        KyrListPtrKyrManifoldBaseParameter& parameters);
  static long ExtractSpecChgFromParam(KyrDeclarativeManifold* manifold,
                                      KyrManifoldBaseParameter* parameter,
                                      KyrListPtrKyrOrxAttribute& attributes);
  /// True when some parameter has a type from 7 to 11 (the chamfer parameters).
  static bool IsEditingChamfer(const KyrListPtrKyrManifoldParameter& parameters);
  static void GetAllContexts(const KyrFaceHashTable& faces, KyrLiveBody& liveBody,
                             KyrFaceHashTable& contexts, unsigned char* disconnected);
  static void ExtendTroughDeclarativeManifolds_ForLocalBuild(const KyrFaceHashTable& faces,
                                                             KyrLiveBody& liveBody,
                                                             KyrFaceHashTable& extended,
                                                             bool extendedMode);

  // KyrGMTessformUtilities_BodyConstruction.cpp: new bodies from domains, merges, shells and
  // volumes.
  static long CreateManifoldImage(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                                  const KyrListPtrKyrBody& inputs,
                                  const KyrPGMDRepBehavior* behaviour, KyrBody*& body,
                                  KyrOrxJournalList* journal);
  static KyrBody* CreateNewBodyWithDomainListMain(const KyrListPtrKyrDomain& domains,
                                                  KyrSoftwareConfiguration* configuration,
                                                  KyrGeoFactory* factory, bool makeLive,
                                                  const KyrPGMDRepBehavior* behaviour,
                                                  KyrListPtrKyrBody* inputs);
  static KyrBody* CreateNewBodyWithDomainList(const KyrListPtrKyrDomain& domains,
                                              KyrSoftwareConfiguration* configuration,
                                              KyrGeoFactory* factory, bool makeLive,
                                              const KyrPGMDRepBehavior* behaviour,
                                              KyrListPtrKyrBody* inputs, KyrOrxJournalList* journal);
  static KyrBody* CreateNewBodyWithDomainList(const KyrListPtrKyrDomain& domains,
                                              KyrSoftwareConfiguration* configuration,
                                              KyrGeoFactory* factory, bool makeLive,
                                              const KyrListPtrKyrPersistentBody& inputs,
                                              KyrPersistentCellInfra* infrastructure,
                                              KyrOrxJournalList* journal);
  static KyrBody* CreateNewBodyByMergingBodyList(const KyrListPtrKyrBody& bodies,
                                                 KyrSoftwareConfiguration* configuration,
                                                 bool makeLive, const KyrPGMDRepBehavior* behaviour);
  static KyrPersistentBody* CreateNewPersistentBodyByMergingPersistentBodyList(
      const KyrListPtrKyrPersistentBody& bodies, KyrtfoPersistentContext* context, bool makeLive,
      const KyrPGMDRepBehavior* behaviour);
  static KyrPersistentBody* ExtractVolumicToSurfacic(KyrPersistentBody* body,
                                                     KyrtfoPersistentContext* context, bool makeLive);
  static void FillTheGaps(KyrBody* body, KyrSoftwareConfiguration* configuration,
                          KyrGeoFactory* factory, KyrFaceHashTable& faces);
  /// The shell that owns the first face of `faces`, or null.
  static KyrShell* FindShellThatOwnsAtleastOneOfTheseFaces(const KyrListPtrKyrFace& faces,
                                                           KyrBody* body);
  static void GetFacesFromOuterShell(KyrVolume* volume, KyrListPtrKyrFace& faces);
  static KyrDomain* GetLumpDomainFromVolume(KyrVolume* volume, KyrBody* body);
  static void GetVolumeWithFaces(KyrBody* body, const KyrFaceHashTable& faces,
                                 KyrCellHashTable& volumes);
  static void GetVolumeWithFaces(KyrBody* body, const KyrListPtrKyrFace& faces,
                                 KyrListPtrKyrCell& volumes);
  static void SelectFacesFromBody(KyrBody* body, const KyrFaceHashTable& faces,
                                  KyrFaceHashTable& out);
  static void SelectFacesFromBody(KyrBody* body, const KyrListPtrKyrFace& faces,
                                  KyrListPtrKyrFace& out);

  // KyrGMTessformUtilities_Skins.cpp: smooth runs of edges, smooth skins, convexity of matter.
  /// Appends one new edge list (the caller's) per smooth run of each connected chain of the
  /// edges: a run ends at a vertex where the two edges are not smooth.
  static void GetGroupsOfSmoothConnexEdges(KyrSoftwareConfiguration* configuration, KyrBody* body,
                                           const KyrListPtrKyrEdge& edges,
                                           KyrListPtrListPOfKyrEdge& groups);
  /// Appends one new cell-manifold list (the caller's) per smooth skin of the manifolds' faces:
  /// 0x80004005 for a body that is not live or a face without cell manifold, else 0.
  static long GetSmoothSkins(KyrSoftwareConfiguration* configuration, KyrGeoFactory* factory,
                             const KyrListPtrKyrCellManifold& manifolds, KyrBody* body,
                             KyrListPtrListPOfKyrCellManifold& skins);
  static void GetSmoothSkinsWithAnglePropagation(KyrSoftwareConfiguration* configuration,
                                                 KyrGeoFactory* factory,
                                                 const KyrListPtrKyrFace& faces, KyrBody* body,
                                                 double& angle, KyrListPtrListPOfKyrFace& skins);
  static bool AreSmoothlyConnectedByFillets(KyrBody* body, KyrFace* first, KyrFace* second,
                                            const KyrListPtrKyrFace& fillets);
  static long AnalyseConnexity(KyrEdge* first, KyrEdge* second, KyrVertex*& vertex,
                               int32_t& connected, double tolerance);
  static long AnalyseConnexity(KyrFace* first, KyrFace* second, KyrListPtrKyrEdge& common,
                               int32_t& connected, bool& smooth,
                               KyrSoftwareConfiguration* configuration);
  /// The side of matter of a feature face, 1 or -1: the convexity of a bone fillet or chamfer,
  /// else from the centre of the face's sphere, cylinder or cone; 0 when it cannot be decided
  /// (a plane, a face without surface).
  static int MatterConvexity(KyrDeclarativeManifold* manifold, KyrBody* body, KyrFace* face,
                             KyrSoftwareConfiguration* configuration);

  // KyrGMTessformUtilities_PersistentImagesTyped.cpp: typed images, parents, representations.
  static long GetImageCellManifoldWithType(const KyrListPtrKyrCellManifold& manifolds,
                                           KyrPersistentCellInfra* infrastructure,
                                           KyrPersistentBody* source, KyrPersistentBody* target,
                                           KyrListPtrKyrCellManifold& out, int32_t type);
  static void GetParentCellManifold(KyrCellManifold& manifold, KyrPersistentCellInfra* infrastructure,
                                    KyrPersistentBody* parent, KyrPersistentBody* child,
                                    KyrListPtrKyrCellManifold& out, int32_t type);
  static void GetNewRepresentation(const KyrListPtrKyrFace& faces, KyrPersistentBody* source,
                                   KyrPersistentBody* target, KyrPersistentCellInfra* infrastructure,
                                   KyrListPtrKyrFace& out, bool withCreated);
  static void GetAllDomainLiveBodies(KyrPersistentBody* body, KyrtfoPersistentContext& context,
                                     KyrListPtrKyrPersistentBody& bodies,
                                     KyrListPtrKyrOrxJournalList& journals);

  // Adjacency, borders and body construction
  /// Appends to `out` the free border edges of the faces of `manifold`'s cell manifolds in
  /// `body` (see GetFreeBorderEdges of faces) and answers 1 when there is one, else 0 (`out`
  /// untouched).
  static unsigned char GetFreeBorderEdges(KyrDeclarativeManifold& manifold, KyrBody& body,
                                          KyrListPtrKyrEdge& out);
  /// Whether an extremity of `edge` is an extremity of an edge of `edges` (a null edge there
  /// raises the invalid-internal-data error).
  static bool AreConnected(KyrEdge& edge, KyrEdgeHashTable& edges);
  /// Whether `face` shares a boundary edge with the border of the set `faces` (GetBordersHT).
  static bool AreConnected(KyrFace& face, const KyrFaceHashTable& faces);
  /// Inserts into `out` every face of `body` on the other side of a boundary edge of a face of
  /// `faces` bounded by exactly two faces (the faces themselves when next to one another).
  static void GetAdjacentFaces(KyrFaceHashTable& faces, KyrBody& body, KyrFaceHashTable& out);
  /// Inserts into `out` the faces around the start vertex of each edge of `edges` that the edge
  /// bounds; with `aroundVertices`, every face around its start and its end vertex. A null edge
  /// raises the invalid-internal-data error.
  static void GetAdjacentFaces(KyrSoftwareConfiguration* configuration, KyrEdgeHashTable& edges,
                               KyrBody& body, KyrFaceHashTable& out, unsigned char aroundVertices);
  /// The vertices of the border edges of the first face set that are also vertices of the
  /// border edges of the second (`faces` holds the two tables).
  static void GetCommonBoundingVertices(KyrFaceHashTable* const faces, KyrVertexHashTable& out);
  /// Whether a list of representation seeds holds a seed of `face`: `listIndex` (from 1) names
  /// the first such list (null lists skipped); false, `listIndex` untouched, for none.
  static bool LocateFace(KyrFace* face, const KyrListPtrListPOfKyrDRepSeed& lists, int& listIndex);
  /// Inserts every cell of the boundary of `cell` into `out` (not emptied).
  static void GetBorders(KyrCell& cell, KyrCellHashTable& out);
  /// GetExtremities, with for each extremity the first edge that has it appended to
  /// `extremityEdges` (when given; not emptied). A closed edge gives an inner vertex.
  static void GetExtremities(const KyrListPtrKyrEdge& edges, KyrListPtrKyrVertex& extremities,
                             KyrListPtrKyrVertex* inner, KyrListPtrKyrEdge* extremityEdges);
  /// Inserts into `out` each candidate with a boundary edge on the border of the set `faces`
  /// (GetBordersHT without options).
  static void GetConnectedFaces(const KyrFaceHashTable& faces, const KyrFaceHashTable& candidates,
                                KyrFaceHashTable& out);
  /// The same with every face of `body` as a candidate.
  static void GetConnectedFaces(const KyrFaceHashTable& faces, KyrBody& body,
                                KyrFaceHashTable& out);
  /// Empties `out`, then the cell manifolds of the live body of `body` holding the faces that
  /// the propagation from the faces of `seeds` reaches among the faces of `region`
  /// (PropagateFacesAmongFaces); nothing when `body` is not live.
  static void PropagateCellManifold(KyrSoftwareConfiguration* configuration,
                                    KyrGeoFactory& factory, const KyrListPtrKyrCellManifold& seeds,
                                    KyrBody& body, const KyrListPtrKyrCellManifold& region,
                                    KyrListPtrKyrCellManifold& out);
  /// The same from one cell manifold.
  static void PropagateCellManifold(KyrSoftwareConfiguration* configuration,
                                    KyrGeoFactory& factory, KyrCellManifold& seed, KyrBody& body,
                                    const KyrListPtrKyrCellManifold& region,
                                    KyrListPtrKyrCellManifold& out);
  /// Deletes the prototype extrusions `images` holds (last first) and empties it, then appends
  /// for each of `prototypes` a new one (the caller's) made as its image through `manager`. A
  /// prototype that cannot be allocated empties `images` again (deleting the new ones) and throws
  /// the invalid-internal-data error.
  static void ComputeImage(KyrCloneManager& manager,
                           const KyrListPtrKyrPrototypeExtrusion& prototypes,
                           KyrListPtrKyrPrototypeExtrusion& images);

  // Measurement, confusion and continuity
  /// Under the object's configuration, over the edges common to a face of each set (to a face
  /// among the cells of each cell manifold): 1 as soon as one is sharp, else 2 when one is
  /// smooth, else 0.
  short GetFrontierContinuity(const KyrListPtrKyrFace& first, const KyrListPtrKyrFace& second) const;
  short GetFrontierContinuity(KyrCellManifold* first, KyrCellManifold* second) const;
  /// Inserts into `out` the faces across the border of the table's faces whose edge with them
  /// has `sharpness`.
  void GetConnectedFacesProvidedSharpness(const KyrFaceHashTable& faces, KyrBody& body,
                                          short sharpness, KyrFaceHashTable& out) const;

 private:
  /// A new body of `factory` whose domains are made of the faces (a null report when none is
  /// made; the caller removes it).
  static KyrBody* CreateBodyForCalculatingLength(const KyrListPtrKyrFace& faces,
                                                 KyrSoftwareConfiguration* configuration,
                                                 KyrGeoFactory* factory);
  /// The depth of the body along the axis from the mean point of its vertices (0.0 after a null
  /// report for a vertex without point); `out` receives the point where it starts.
  static double CalculateLengthOfBody(KyrBody* body, KyrSoftwareConfiguration* configuration,
                                      const KyrMathLine& axis, KyrMathPoint& out);

 public:
 private:
  KyrSoftwareConfiguration* configuration_ = nullptr;
  void GetConnectedFacesProvidedContinuityOrConvexity(const KyrListPtrKyrFace& faces, KyrBody& body,
                                                      const KyrTopSharpness& reference,
                                                      KyrListPtrKyrFace& out, int mode) const;
  static void PropagateEdgeOnceOnFaces(KyrSoftwareConfiguration* configuration, KyrEdge& edge,
                                       KyrVertex& vertex, const KyrListPtrKyrEdge& allowed,
                                       KyrBody& body, KyrListPtrKyrEdge& next,
                                       KyrListPtrKyrVertex& far);
  static void ChangeJournalInputBodyToCopyInputMain(KyrOrxJournalList* journal,
                                                    const KyrListPtrKyrPersistentBody& inputs,
                                                    KyrPersistentCellInfra* infrastructure,
                                                    const KyrListPtrKyrCell& keep);
  static bool HaveSmoothFrontierUnder(const KyrListPtrKyrFace& first,
                                      const KyrListPtrKyrFace& second,
                                      KyrSoftwareConfiguration* configuration);
  // Adjacency, borders and body construction
  /// Empties `component`, then the faces reached from `seed` through the edge-to-face `links`,
  /// breadth first, each marked in `visited` (a face visited before is not reached again). A null
  /// argument, cell or linked cell, or a cell without drawer, raises the invalid-internal-data
  /// error.
  static void GetConnexeComponentFromCell(KyrCell* seed, HashTableAssocHashTable* links,
                                          KyrCellHashTable* visited, KyrListPtrKyrCell& component);
};
