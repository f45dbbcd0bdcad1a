#pragma once

#include "HashTableAssocHashTable.h"
#include "KyrEdgeHashTable.h"
#include "KyrListTypes.h"
#include "KyrMathTransformation.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrOrxPool.h"
#include "KyrVertexHashTable.h"

class KyrBody;
class KyrCell;
class KyrEdge;
class KyrFace;
class KyrGeoFactory;
class KyrMathBox;
class KyrSoftwareConfiguration;
class KyrTolerance;
class KyrVertex;
class KyrtfoDataCache;

/// The comparison of a reference body with compared bodies across a transformation T that
/// carries the reference onto them: for a vertex, an edge or a face of the reference body, the
/// cells of the compared bodies at the same place. Answers for vertices and edges (negative
/// ones too) are kept in buffers for the life of the object, so a second question about the same
/// cell reads no geometry. Adjacency is read from a face-editing data cache made on the bodies.
///
/// Every failure raises the invalid-internal-data error: a null cell given to a search or a
/// buffer operation, a null entry in a list read from the data cache or in the compared bodies,
/// a cell whose body the cache does not know, a cell of another kind than vertex, edge or face
/// for the body dimension, no reference body or factory where the tolerance is needed, an edge
/// without curve, an edge missing an end vertex for the sharpness tests, no configuration when
/// a level is read.
class KyrGMComparisonServices {
 public:
  KYR_DECLARE_POOL();

  /// A comparison of `reference` with `compared` (copied) across `transformation`.
  KyrGMComparisonServices(KyrBody* reference, const KyrListPtrKyrBody& compared,
                          const KyrMathTransformation& transformation,
                          KyrSoftwareConfiguration* configuration);
  /// The bodies, transformation, tolerance and configuration of `other`; buffers and caches of
  /// its own. The data cache of `other` is shared only when `other` does not own it.
  KyrGMComparisonServices(const KyrGMComparisonServices& other);
  KyrGMComparisonServices& operator=(const KyrGMComparisonServices& other);
  virtual ~KyrGMComparisonServices();

  /// The given tolerance replaces the factory's resolution.
  void SetTolerance(double tolerance);
  /// The data cache to use (not owned).
  void SetDataCache(KyrtfoDataCache* cache);

  /// Appends the similar vertices of `vertex` and, at the same rank, the body of each.
  void GetSimilarVertices(KyrVertex* vertex, KyrListPtrKyrVertex& vertices,
                          KyrListPtrKyrBody& bodies);
  /// Appends the similar edges of `edge` with their bodies, and the extra edges.
  void GetSimilarEdges(KyrEdge* edge, KyrListPtrKyrEdge& edges, KyrListPtrKyrBody& bodies,
                       KyrListPtrKyrEdge& extra);
  /// The similar edges, and candidates when there is none (`open` written only then).
  void GetSimilarEdgesWithCandidates(KyrEdge* edge, KyrListPtrKyrEdge& edges,
                                     KyrListPtrKyrBody& bodies, KyrListPtrKyrCell& cells,
                                     KyrListPtrKyrFace& faces, KyrListPtrKyrEdge& candidateEdges,
                                     KyrListPtrKyrEdge& extra, unsigned char& open);
  /// Appends at most one similar face of `face` and its body; `allBorders` chooses the border
  /// edges over the outer loop's, `candidates` lets candidate edges and faces stand for missing
  /// similar edges.
  void GetSimilarFaces(KyrFace* face, KyrListPtrKyrFace& faces, KyrListPtrKyrBody& bodies,
                       unsigned char allBorders, unsigned char candidates);

  // Answers that the searches build on; public for their tests.
  double GetTolerance() const;
  double GetSquareTolerance() const;
  double GetEpsilon() const;
  KyrGeoFactory* GetInputFactory() const;
  KyrSoftwareConfiguration* GetSoftwareConfiguration() const { return configuration_; }
  KyrtfoDataCache* GetDataCache();
  int GetBodyDim(KyrCell* cell);
  bool AreConfusedEdges(KyrEdge* a, KyrEdge* b, unsigned char& flag);
  void GetCandidateEdges(KyrEdge* edge, KyrListPtrKyrCell& cells, unsigned char& open);
  void GetCandidateFaceList(KyrEdge* edge, KyrListPtrKyrFace& faces, KyrListPtrKyrEdge& edges);
  void GetCommonBorderFaces(const KyrListPtrKyrCell& cells, KyrListPtrKyrFace& faces);
  bool AllBorderEdgesInInputList(KyrFace* face, const KyrListPtrKyrCell& cells,
                                 unsigned char allBorders);
  void GetSimilarStartAndEndVertex(KyrEdge* edge, KyrVertex*& start, KyrVertex*& end);
  void GetSimilarStartAndEndVertex(KyrEdge* edge, KyrListPtrKyrVertex& start,
                                   KyrListPtrKyrVertex& end);
  bool IsSharpStartVertex(KyrEdge* edge);
  bool IsSharpEndVertex(KyrEdge* edge);

 private:
  void AppendSimilarVertexListToBuffer(KyrVertex* vertex, const KyrListPtrKyrVertex& vertices);
  void AppendNotSimilarVertexToBuffer(KyrVertex* vertex);
  void AppendSimilarEdgeListToBuffer(KyrEdge* edge, const KyrListPtrKyrEdge& similar,
                                     const KyrListPtrKyrEdge& extra);
  void AppendNotSimilarEdgeToBuffer(KyrEdge* edge);
  void GetSimilarVertexListFromBuffer(KyrVertex* vertex, KyrListPtrKyrVertex& vertices,
                                      KyrListPtrKyrBody& bodies);
  void GetSimilarEdgeListFromBuffer(KyrEdge* edge, KyrListPtrKyrEdge& similar,
                                    KyrListPtrKyrBody& bodies, KyrListPtrKyrEdge& extra);
  bool HasNotSimilarVertexFromBuffer(KyrVertex* vertex) const;
  bool HasNotSimilarEdgeFromBuffer(KyrEdge* edge) const;
  /// The sharpness of the edges at `vertex` seen from `edge`.
  bool IsSharpAt(KyrEdge* edge, KyrVertex* vertex);
  /// The face's border edges (`allBorders`) or the edges of its outer loop.
  static void BorderEdges(KyrFace* face, unsigned char allBorders, KyrListPtrKyrEdge& edges);
  const KyrTolerance& Tolerances() const;
  /// The box of `edge` (kept), and that box carried by T or by its inverse (kept).
  const KyrMathBox& EdgeBox(KyrEdge* edge);
  const KyrMathBox& MovedBox(const KyrMathBox& box, bool inverse);
  void FreeBoxes();

  KyrBody* reference_ = nullptr;
  KyrListPtrKyrBody compared_;
  KyrMathTransformation transformation_;
  bool toleranceGiven_ = false;
  double tolerance_ = 0;
  KyrSoftwareConfiguration* configuration_ = nullptr;
  bool ownsDataCache_ = false;
  KyrtfoDataCache* dataCache_ = nullptr;
  HashTableAssocHashTable similarVertices_;
  KyrVertexHashTable notSimilarVertices_;
  HashTableAssocHashTable similarEdges_;
  HashTableAssocHashTable extraEdges_;
  KyrEdgeHashTable notSimilarEdges_;
  KyrOrxHashTableWithAssoc edgeBoxes_;
  KyrOrxHashTableWithAssoc movedBoxes_;
  HashTableAssocHashTable confusedEdges_;
};
