#pragma once

#include "KyrListTypes.h"

class KyrBody;
class KyrCell;
class KyrCellHashTable;
class KyrCellHashTableOrx;
class KyrEdge;
class KyrEdgeHashTable;
class KyrFace;
class KyrFaceHashTable;
class KyrGeoFactory;
class KyrMathPoint;
class KyrMathVector;
class KyrOrxHashTableWithAssoc;
class KyrPersistentBody;
class KyrPersistentCellInfra;
class KyrSoftwareConfiguration;
class KyrVertex;
class KyrVertexHashTable;

/// Static topology of live editing over cell hash tables used as ordered sets: the edges that
/// border a set of faces (an edge met exactly once among the boundaries of the set; shared edges
/// and seams are internal), boundary and bounded cells, the cells two sets share, extremities,
/// and extractions by type. Outputs are appended to (without repeats) unless a member says that
/// it empties them; null entries of the inputs are skipped. Never instantiated.
///
/// Errors: the invalid-internal-data error "TopOpInAllTopo_ERR_7505" for tables of different
/// dimensions in GetCommonBorderCells, a null entry in the tables of GetVertices and
/// GetBoundedCells, an edge without both vertices in GetPreviousAndNextEdge, a null configuration
/// in GetCommonSmoothEdges and a null face in EvalAverageNormal. The smoothness and convexity
/// members flush the model errors of the sharpness, neighbour and propagation queries they make
/// (never a not-yet-built one) and go on with what is known.
class KyrGMTopoUtilities {
 public:
  KyrGMTopoUtilities() = delete;

  // Borders and boundaries.
  /// The border edges of `faces`, in the order first met; the internal ones, the face on which
  /// each border edge was first met, and the edge-to-face pairs (only with the border faces).
  static void GetBorderEdges(const KyrFaceHashTable& faces, KyrEdgeHashTable& borders,
                             KyrEdgeHashTable* internal = nullptr,
                             KyrFaceHashTable* borderFaces = nullptr,
                             KyrOrxHashTableWithAssoc* edgeToFace = nullptr);
  /// The border rule in the dimension of the first non-null cell.
  static void GetBorders(const KyrCellHashTable& cells, KyrCellHashTable& borders);
  /// A new table (the caller's) of the boundary cells of `cells`, typed one dimension below;
  /// null for vertices or other dimensions.
  static KyrCellHashTableOrx* GetBoundaryCells(const KyrCellHashTableOrx& cells);
  static void GetBoundaryCells(const KyrCellHashTable& cells, KyrCellHashTable& boundary);
  static void GetBoundaryCells(const KyrFaceHashTable& faces, KyrEdgeHashTable& edges);
  static void GetBoundaryCells(KyrCell* cell, KyrCellHashTable& boundary);
  static void GetBoundaryCells(KyrFace* face, KyrEdgeHashTable& edges);
  /// The cells of `body` that `cells` bound; a null entry throws.
  static void GetBoundedCells(const KyrCellHashTable& cells, KyrBody* body,
                              KyrCellHashTable& bounded);
  static void GetBoundedCells(KyrCell* cell, KyrBody* body, KyrCellHashTable& bounded);
  static void GetBoundedCells(KyrEdge* edge, KyrBody* body, KyrFaceHashTable& faces);
  static void GetBoundedCells(KyrVertex* vertex, KyrBody* body, KyrEdgeHashTable& edges);
  /// The vertices of the free edges of a surfacic body.
  static void GetSkinBorderVertices(KyrBody* body, KyrVertexHashTable& vertices);
  /// The edges of the inner (outer) loops of the faces; a null face ends the collection.
  static void GetEdgesFromInnerLoop(const KyrFaceHashTable& faces, KyrEdgeHashTable& edges);
  static void GetEdgesFromOuterLoop(const KyrFaceHashTable& faces, KyrEdgeHashTable& edges);
  /// The edges of the first loop of `face`.
  static void GetEdgesFromOuterLoop(KyrFace* face, KyrEdgeHashTable& edges);
  /// `extremities` (emptied) receives the vertices met once among the edges' ends, `inner`
  /// (emptied) the others; `extremityEdges` the edge of each extremity.
  static void GetExtremities(const KyrEdgeHashTable& edges, KyrVertexHashTable& extremities,
                             KyrVertexHashTable* inner = nullptr,
                             KyrEdgeHashTable* extremityEdges = nullptr);
  /// Whether an edge of `face` bounds exactly one face of `body`.
  static bool HasFreeBorderEdge(KyrFace* face, KyrBody* body);
  /// Among `candidates`, the edge at the start vertex of `edge` (previous) and the one at its
  /// end vertex (next); with `unique`, whether each was the only one (the last found is kept).
  static void GetPreviousAndNextEdge(KyrEdge* edge, const KyrCellHashTable& candidates,
                                     KyrCell*& previous, KyrCell*& next,
                                     unsigned char* unique = nullptr);

  // Common cells.
  /// The cells bounding both tables: common vertices of edge tables; for other dimensions the
  /// common boundary cells, going one dimension lower while none is found and `depth` allows.
  static void GetCommonBorderCells(const KyrCellHashTableOrx& a, const KyrCellHashTableOrx& b,
                                   unsigned int depth, KyrCellHashTable& common);
  /// The vertices common to the border edges of the two sets.
  static void GetCommonBorderVertices(const KyrFaceHashTable& a, const KyrFaceHashTable& b,
                                      KyrVertexHashTable& common);
  static void GetCommonBoundingVertices(const KyrFaceHashTable& a, const KyrFaceHashTable& b,
                                        KyrVertexHashTable& common);
  static void GetCommonEdges(const KyrFaceHashTable& a, const KyrFaceHashTable& b,
                             KyrEdgeHashTable& common);
  /// The edges common to every face of `faces` (a null face empties the running set).
  static void GetCommonEdges(const KyrFaceHashTable& faces, KyrEdgeHashTable& common);
  static void GetCommonEdges(KyrFace* a, KyrFace* b, KyrEdgeHashTable& common);
  /// The vertices met by two cells or more of the table (by all of them with `all`).
  static void GetCommonVertices(const KyrEdgeHashTable& edges, bool all,
                                KyrVertexHashTable& common);
  static void GetCommonVertices(const KyrFaceHashTable& faces, bool all,
                                KyrVertexHashTable& common);
  static void GetCommonVertices(KyrFace* a, KyrFace* b, KyrVertexHashTable& common);
  /// The cells in both tables, in the order of the larger (of `b` at equal sizes).
  static void IntersectionBetweenCellHashTables(const KyrCellHashTable& a,
                                                const KyrCellHashTable& b,
                                                KyrCellHashTable& common);

  // Adjacency, connection, groups and edge ordering.
  /// The edges sharing a vertex with `edge` in `body`, the edge itself excluded.
  static void GetAdjacentEdges(KyrSoftwareConfiguration* configuration, KyrEdge* edge,
                               KyrBody* body, KyrEdgeHashTable& edges);
  /// The faces of `body` bounded by `edges`; a null edge throws.
  static void GetAdjacentFaces(KyrSoftwareConfiguration* configuration, KyrBody* body,
                               const KyrEdgeHashTable& edges, KyrFaceHashTable& faces);
  /// The candidate faces containing an edge of `edges` (touching one of its vertices with
  /// `byVertex`); null entries throw.
  static void GetAdjacentFaceHT(const KyrEdgeHashTable& edges, const KyrFaceHashTable& candidates,
                                KyrFaceHashTable& faces, bool byVertex);
  static void GetAdjacentFaceHT(KyrEdge* edge, const KyrFaceHashTable& candidates,
                                KyrFaceHashTable& faces, bool byVertex);
  /// Whether the border edges of the two sets share an edge (false for two empty sets).
  static bool AreConnected(const KyrFaceHashTable& a, const KyrFaceHashTable& b);
  /// Whether the faces form one set connected through their edges (true when empty).
  static bool AreConnected(const KyrFaceHashTable& faces);
  /// A new array (the caller's, array delete) of `count` face tables: the groups of faces
  /// connected through their edges, in the order closed; at most 1000 growth steps in all.
  static void GetGroupsOfConnectedFaces(const KyrFaceHashTable& faces, KyrFaceHashTable*& groups,
                                        unsigned int& count);
  /// Groups of cells sharing vertices, groups merged when a cell links them (inner lists are the
  /// caller's); a null cell throws.
  static void GetGroupsOfMultiDimConnexCells(const KyrListPtrKyrCell& cells,
                                             KyrListPtrListPOfKyrCell& groups);
  /// The edges and faces around `vertex` in `body` (its radial walk).
  static void GetAdjacentCells(KyrSoftwareConfiguration* configuration, KyrVertex* vertex,
                               KyrBody* body, KyrEdgeHashTable& edges, KyrFaceHashTable& faces);
  static void GetAdjacentEdges(KyrSoftwareConfiguration* configuration,
                               const KyrVertexHashTable& vertices, KyrBody* body,
                               KyrEdgeHashTable& edges);
  static void GetAdjacentFaces(KyrSoftwareConfiguration* configuration, KyrVertex* vertex,
                               KyrBody* body, KyrFaceHashTable& faces);
  /// The candidate faces whose own border edges meet `edges` (or touch their vertices).
  static void GetConnectedFaceHT(const KyrFaceHashTable& candidates, const KyrEdgeHashTable& edges,
                                 KyrFaceHashTable& faces, bool byVertex);
  static void GetConnectedFaceHT(const KyrFaceHashTable& candidates, KyrEdge* edge,
                                 KyrFaceHashTable& faces);
  /// The faces next to `faces` in `body` (through vertices, and grown by tangency), the input
  /// faces removed.
  static void FindAdjacentFacesToFaces(KyrSoftwareConfiguration* configuration, KyrBody* body,
                                       const KyrFaceHashTable& faces, KyrFaceHashTable& adjacent,
                                       bool byVertex, bool tangency);
  /// The groups the body makes of the faces (edges).
  static void GetGroupsOfConnectedFaces(KyrBody* body, const KyrFaceHashTable& faces,
                                        KyrFaceHashTable*& groups, unsigned int& count);
  static void GetGroupsOfConnectedEdges(KyrBody* body, const KyrEdgeHashTable& edges,
                                        KyrEdgeHashTable*& groups, unsigned int& count);
  /// Reorders `edges` into one chain from `start` (the first edge when null): 0, or 0x80004005
  /// when they do not form one unbranched chain (the table then keeps the edges not taken).
  static long FastEdgeOrdering(KyrCellHashTable& edges, KyrCell* start);

  // Extraction by type.
  static void GetEdges(const KyrCellHashTable& cells, KyrEdgeHashTable& edges);
  static void GetEdges(const KyrListPtrKyrCell& cells, KyrEdgeHashTable& edges);
  static void GetFaces(const KyrCellHashTable& cells, KyrFaceHashTable& faces);
  static void GetFaces(const KyrListPtrKyrCell& cells, KyrFaceHashTable& faces);
  static void GetFaces(const KyrListPtrKyrGeometry& objects, KyrFaceHashTable& faces);
  static void GetVertices(const KyrListPtrKyrCell& cells, KyrVertexHashTable& vertices);
  /// The ends of every edge of the face's boundary.
  static void GetVertices(KyrFace& face, KyrVertexHashTable& vertices);
  /// The ends of every edge; a null edge throws.
  static void GetVertices(const KyrEdgeHashTable& edges, KyrVertexHashTable& vertices);
  /// The ends of every edge of every face; a null face throws.
  static void GetVertices(const KyrFaceHashTable& faces, KyrVertexHashTable& vertices);

  // KyrGMTopoUtilities_Smooth.cpp: smooth and convex edges, smooth skins, average normal and
  // persistent cells.
  /// `smooth` (emptied) receives every edge common to a face of `a` and a face of `b` that is
  /// smooth between them; a null configuration throws.
  static void GetCommonSmoothEdges(KyrSoftwareConfiguration* configuration,
                                   const KyrFaceHashTable& a, const KyrFaceHashTable& b,
                                   KyrEdgeHashTable& smooth);
  /// `smooth` (emptied) receives the edges smooth between two faces of `faces`; each new one is
  /// associated in `edgeToFaces` (not emptied) with a new face table (the caller's) holding the
  /// first pair of faces found for it.
  static void GetInternalSmoothEdges(const KyrFaceHashTable& faces, KyrEdgeHashTable& smooth,
                                     KyrOrxHashTableWithAssoc& edgeToFaces,
                                     KyrSoftwareConfiguration* configuration);
  /// The faces of `body` across the border edges of `faces` (one neighbour per edge, non-manifold
  /// edges skipped) that meet the set with `convexity` (-1 concave, 1 convex), in the reverse
  /// order of the border edges.
  static void GetConnectedFacesProvidedConvexity(KyrSoftwareConfiguration& configuration,
                                                 const KyrFaceHashTable& faces, KyrBody& body,
                                                 short& convexity, KyrFaceHashTable& connected);
  /// Splits `faces` into skins grown by the face propagation of `body` from the first remaining
  /// face; `groups` receives a new array (the caller's, array delete). Answers the number of
  /// groups; 0 with nothing allocated for an empty table or a null input.
  static unsigned int GetSmoothSkinGroups(KyrSoftwareConfiguration* configuration,
                                          KyrGeoFactory* factory, KyrBody* body,
                                          const KyrFaceHashTable& faces,
                                          KyrFaceHashTable*& groups);
  /// A running blend of the normals (oriented by each face's shell in `body`) and centres of
  /// `faces`; the first face sets them, each next one takes the unit sum and the midpoint. An
  /// empty table leaves them as given; a null face throws.
  static void EvalAverageNormal(const KyrFaceHashTable& faces, KyrBody* body,
                                KyrMathVector& normal, KyrMathPoint& point);
  /// Appends to `out` the persistent cells of `persistentBody` that stand for `wanted` among
  /// `all`: from half of all cells on, every persistent cell of their dimension but those of the
  /// complement; below, the infrastructure's look-up of each wanted cell.
  static void GetPersistentCells(const KyrCellHashTable& wanted, const KyrCellHashTable& all,
                                 KyrPersistentBody* persistentBody,
                                 KyrPersistentCellInfra* infrastructure,
                                 KyrListPtrKyrPersistentCell& out);
};
