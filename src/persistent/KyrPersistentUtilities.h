#pragma once

#include "KyrListTypes.h"
#include "KyrOrxPool.h"
#include "KyrTopRibObject.h"

class KyrBody;
class KyrCell;
class KyrEdge;
class KyrFace;
class KyrVertex;
class KyrCellHashTable;
class KyrGeoFactory;
class KyrMathPoint;
class KyrOrxJournalList;
class KyrPersistentBody;
class KyrPersistentCellInfra;
class KyrRawCollint;
class KyrSoftwareConfiguration;
class KyrSurface;
class KyrVertex;

/// Topological services that the live operators need around persistent bodies, on one geometry
/// factory and software configuration (neither owned).
class KyrPersistentUtilities : public KyrTopRibTraceObject {
 public:
  /// Utilities on `factory` with `configuration` (both may be null).
  KyrPersistentUtilities(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration)
      : factory_(factory), configuration_(configuration) {}
  /// Utilities on the factory and configuration of `other`.
  KyrPersistentUtilities(const KyrPersistentUtilities& other) = default;
  KyrPersistentUtilities& operator=(const KyrPersistentUtilities&) = delete;
  ~KyrPersistentUtilities() override;
  /// "KyrPersistentUtilities".
  const char* GetClassNameW() const override;

  /// A new body of the kind of the first cell in the factory, holding the domains that the
  /// domain-creation tool builds from `cells` with `orientations` (none: the tool decides);
  /// `domains` (when given) receives them. Null after a null report without factory or body; a
  /// failed build removes the new body and answers null (platform errors are flushed).
  KyrBody* CreateBodyFromCellPack(const KyrListPtrKyrCell& cells,
                                  const KyrRawCollint* orientations = nullptr,
                                  KyrListPtrKyrDomain* domains = nullptr);

  /// Empties `edges`, then appends the non-null edges that bound both `face1` and `face2` (the
  /// first face's common border cells one dimension down with the second). Null faces give an
  /// empty list after a null report.
  static void GetCommonEdges(KyrCell* face1, KyrCell* face2, KyrListPtrKyrCell& edges);

  // KyrPersistentUtilities_Edges.cpp.
  /// Chains the non-null `edges` end to end from the first non-null one (inserting before or
  /// appending after as they connect) into `ordered`, with the orientation of each (+1 along
  /// the chain, -1 against it) into `orientations`; both are emptied first. `start` and `end`
  /// (when given) receive the ends of the chain, both null when it closes. False when there is
  /// no edge or some edge cannot be chained (the outputs then hold the part chained so far).
  bool OrientListOfEdges(const KyrListPtrKyrEdge& edges, KyrListPtrKyrEdge& ordered,
                         KyrRawCollint& orientations, KyrVertex** start = nullptr,
                         KyrVertex** end = nullptr) const;
  // Orientations between cells (KyrPersistentUtilities_Orientation.cpp).
  /// The chaining above over the edges among `edges` (other cells are left out).
  bool OrientListOfEdges(const KyrListPtrKyrCell& edges, KyrListPtrKyrCell& ordered,
                         KyrRawCollint& orientations, KyrVertex** start = nullptr,
                         KyrVertex** end = nullptr) const;
  /// The orientation of each of `edges` relative to `edge`, in list order (`orientations`
  /// emptied first): by their curve when all lie on the curve of `edge`, else by the chain they
  /// make. False when it cannot be told.
  bool FindOrientationBetweenEdgeAndListOfEdges(KyrEdge* edge, const KyrListPtrKyrCell& edges,
                                                KyrRawCollint& orientations);
  /// The relative orientation (1 or -1) of two twin edges, by their shared extremities or else
  /// by the directions between them; false (orientation 0) when it cannot be told.
  bool FindOrientationBetweenTwinEdges(KyrEdge* first, KyrEdge* second, int& orientation);
  /// The relative orientation of two twin faces by their orientations on their surfaces; false
  /// (orientation 0) when it cannot be told. From the level
  /// KyrOrxVersionLevel_PersistentFaceOrientationLevel1, faces on two surfaces answer 1 when a
  /// surface is missing, or when the faces are not the two sides of a wall (the wall-faces
  /// analyzer with the logical-offset check only) and their surfaces do not coincide (the
  /// identical-surface test, which raises the geometric operators' error on kinds it does not
  /// handle); a null configuration or a null face is a null report.
  bool FindOrientationBetweenTwinFaces(KyrFace* first, KyrFace* second, int& orientation);

  /// The vertices that end the chain of `edges` (met an odd number of times), each edge taken
  /// from its start to its end, swapped for orientation -1 in `orientations` (when given);
  /// `sides` (0 start, 1 end) and `endEdges` (when given) receive each one's side and edge.
  static void FindSetOfEdgesBoundingVertices(const KyrListPtrKyrCell& edges,
                                             KyrListPtrKyrVertex& vertices,
                                             const KyrRawCollint* orientations = nullptr,
                                             KyrRawCollint* sides = nullptr,
                                             KyrListPtrKyrCell* endEdges = nullptr);
  /// The start and end of `edges` taken as one chain (null for a closed chain); true for two
  /// ends or none, false otherwise (all outputs null).
  static bool FindPseudoWireExtremities(const KyrListPtrKyrCell& edges, KyrVertex*& start,
                                        KyrVertex*& end, const KyrRawCollint* orientations = nullptr,
                                        KyrCell** startEdge = nullptr, KyrCell** endEdge = nullptr);

  /// Whether some start or end of `edges` (swapped for orientation -1) is one of `vertices`;
  /// `inner` is set (never cleared) when a given vertex is met a second time.
  static bool PseudoWireContainsVertices(const KyrListPtrKyrCell& edges,
                                         const KyrListPtrKyrVertex& vertices, bool& inner,
                                         const KyrRawCollint* orientations = nullptr);

  // Bodies, journals, neighbours and images (KyrPersistentUtilities_Bodies.cpp).
  /// A full copy of `body` in which `vertices` get a point made from the ends of their edges;
  /// null after a null report for a missing or polyhedral body.
  KyrBody* CleanFatVertices(KyrBody* body, const KyrListPtrKyrVertex& vertices,
                            KyrOrxJournalList* journal);
  /// A new body of the faces of `body`'s domains of dimensions 2 to 3 that are not in `cells`,
  /// with their orientations unless `ignoreOrientations`; null for an empty `cells`.
  KyrBody* RemoveFaces(KyrBody* body, const KyrListPtrKyrCell& cells, bool ignoreOrientations);
  /// The journal (the caller's) of an extraction of `extracted` from `inputs` into `result`:
  /// the minimal valid journal, with the created edges and vertices made from the input faces
  /// and edges they bound that were not extracted. Null without cells or inputs.
  KyrOrxJournalList* CreateOrxJournalFromExtract(const KyrListPtrKyrPersistentBody& inputs,
                                                 KyrCellHashTable& extracted, KyrBody* result,
                                                 KyrPersistentCellInfra* infra);
  /// Fills `journal` with the deletions of the input cells not in `result` and the creations
  /// (without parents) of the result cells not in the inputs, then packs it.
  static void CreateMinimalValidJournal(const KyrListPtrKyrPersistentBody& inputs, KyrBody* result,
                                        KyrPersistentCellInfra* infra, KyrOrxJournalList& journal);
  /// Empties `faces`, then appends the faces around `vertex` in `body`.
  static void GetAdjacentFaces(KyrSoftwareConfiguration* configuration, KyrVertex* vertex,
                               KyrBody* body, KyrListPtrKyrFace& faces);
  /// Empties `edges`, then appends the edges shared by a face of `first` and one of `second`,
  /// once each.
  static void GetCommonBoundingEdges(const KyrListPtrKyrFace& first,
                                     const KyrListPtrKyrFace& second, KyrListPtrKyrEdge& edges);
  /// For each end of the pseudo-wire `edges` (0 start, 1 end), the faces around its vertex not
  /// bounded by its end edge; false when the wire has no two ends or none.
  static bool GetLimitingFaces(KyrSoftwareConfiguration* configuration,
                               const KyrListPtrKyrCell& edges, KyrBody* body,
                               KyrListPtrKyrFace faces[2]);
  /// The cells of `target` that represent the persistent cells of `cell` in `source`.
  static void GetImageEdgesThroughPersistentEdges(KyrCell* cell, KyrPersistentBody* source,
                                                  KyrPersistentCellInfra* infra,
                                                  KyrPersistentBody* target,
                                                  KyrListPtrKyrCell& out);
  static void GetImageFacesThroughPersistentFaces(KyrCell* cell, KyrPersistentBody* source,
                                                  KyrPersistentCellInfra* infra,
                                                  KyrPersistentBody* target,
                                                  KyrListPtrKyrCell& out);
  static void GetImageVertexsThroughPersistentVertexs(KyrCell* cell, KyrPersistentBody* source,
                                                      KyrPersistentCellInfra* infra,
                                                      KyrPersistentBody* target,
                                                      KyrListPtrKyrCell& out);
  /// The coordinates of the point of `vertex` (a null report for a vertex without point).
  void GetVertexMathPoint(KyrVertex* vertex, KyrMathPoint& point);

  KYR_DECLARE_POOL();

 private:
  /// The point of `vertex` becomes a macro point of the ends of its edges in `body`.
  void CleanFatVertex(KyrGeoFactory* factory, KyrVertex* vertex, KyrBody* body);
  bool FindOrientationBetweenExtremityVertices(KyrVertex* firstStart, KyrVertex* firstEnd,
                                               KyrVertex* secondStart, KyrVertex* secondEnd,
                                               int& orientation);
  /// Whether `first` and `second` are one surface within their own limits.
  bool SurfacesCoincide(KyrSurface* first, KyrSurface* second) const;

  KyrGeoFactory* factory_;
  KyrSoftwareConfiguration* configuration_;
};
