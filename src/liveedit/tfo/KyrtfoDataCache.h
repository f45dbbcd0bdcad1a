#pragma once

#include "KyrListTypes.h"
#include "KyrOrxPool.h"

class KyrBody;
class KyrCellManifold;
class KyrCellManifoldGroup;
class KyrCellManifoldPatternNavigator;
class KyrCellManifoldsManager;
class KyrDrawerCollector;
class KyrEdge;
class KyrFace;
class KyrGeoFactory;
class KyrHashTableWithIntAssoc;
class KyrMathPoint;
class KyrOrxHashTableWithAssoc;
class KyrVertex;

/// The per-operation cache of live editing: it answers the adjacency questions asked about a
/// fixed list of bodies (the faces an edge bounds, the edges ending at a vertex, the body that
/// holds a cell, where a vertex lies) and keeps the auxiliary bodies of pattern editing, so that
/// they are made once per operation.
///
/// Adjacency tables come in two groups, each with its staleness flags: the vertex/edge group
/// (vertex to edges, vertex to body, edge to body) and the face group (edge to faces, edge to
/// outer-loop faces, edge to cell manifolds, vertex to faces, face to body, cell manifold to
/// body). Every change of the body list marks all tables stale; a query recomputes only the
/// group it reads. Per-body vertex and edge lists and vertex points are computed once and kept
/// until destruction, also for bodies later removed.
///
/// The cache owns its tables, lists and points; never the bodies, cells or manifolds.
///
/// Errors: the invalid-internal-data error (file "KyrtfoDataCache") for a null key given to a
/// query, a null element of an input list, a table that should exist and does not, a vertex
/// without point, a navigator without network group, a missing modified body, and an index
/// above the size of an indexed role list. Nothing is rolled back: the next query recomputes.
class KyrtfoDataCache {
 public:
  KYR_DECLARE_POOL();
  /// A cache over `bodies`, every table stale.
  explicit KyrtfoDataCache(const KyrListPtrKyrBody& bodies);
  ~KyrtfoDataCache();
  KyrtfoDataCache(const KyrtfoDataCache&) = delete;
  KyrtfoDataCache& operator=(const KyrtfoDataCache&) = delete;

  // Life of the body list.
  /// When a body of `bodies` is not covered: appends `bodies`, removes duplicates, and marks
  /// every table stale. Otherwise nothing.
  void UpdateBodyList(const KyrListPtrKyrBody& bodies);
  /// When `body` is covered: removes it and marks every table stale.
  void RemoveBody(KyrBody* body);
  /// Removes from `factory` every extrapolated-reference and instance-group body.
  void CleanInstanceBodyList(KyrGeoFactory& factory);
  /// Drops the modified-body table and the modified-body face bodies (the bodies stay).
  void CleanModifiedBody();
  const KyrListPtrKyrBody& GetBodyList() const { return bodies_; }

  // Per-body data, cached on first request.
  /// Replaces `vertices` by the vertices of `body`.
  void GetVertexList(KyrBody& body, KyrListPtrKyrVertex& vertices);
  /// Replaces `edges` by the edges of `body`.
  void GetEdgeList(KyrBody& body, KyrListPtrKyrEdge& edges);
  /// The coordinates of the point of `vertex`.
  void GetMathPoint(KyrVertex& vertex, KyrMathPoint& point);

  // Adjacency.
  /// The covered body that holds the cell or cell manifold, null when none.
  KyrBody* GetBody(KyrVertex* vertex);
  KyrBody* GetBody(KyrEdge* edge);
  KyrBody* GetBody(KyrFace* face);
  KyrBody* GetBody(KyrCellManifold* manifold);
  /// Appends the edges ending at `vertex`.
  void GetEdgeList(KyrVertex* vertex, KyrListPtrKyrEdge& edges);
  /// Replaces `edges` by the edges ending at the vertices, each once.
  void GetEdgeList(const KyrListPtrKyrVertex& vertices, KyrListPtrKyrEdge& edges);
  /// Replaces both lists: `edges` gets each edge ending at a vertex of the list (once per end
  /// after the first two), `inner` the edges whose two ends are in the list.
  void GetEdgeList(const KyrListPtrKyrVertex& vertices, KyrListPtrKyrEdge& edges,
                   KyrListPtrKyrEdge& inner);
  /// Appends the faces that `edge` bounds.
  void GetFaceList(KyrEdge* edge, KyrListPtrKyrFace& faces);
  /// Replaces `faces` by the faces of the edges, each once.
  void GetFaceList(const KyrListPtrKyrEdge& edges, KyrListPtrKyrFace& faces);
  /// The same two over the faces whose outer loop holds the edge.
  void GetFaceListWithoutInternalLoop(KyrEdge* edge, KyrListPtrKyrFace& faces);
  void GetFaceListWithoutInternalLoop(const KyrListPtrKyrEdge& edges, KyrListPtrKyrFace& faces);
  /// Appends the faces of `vertex`.
  void GetFaceList(KyrVertex* vertex, KyrListPtrKyrFace& faces);
  /// Appends the faces of each vertex, then removes duplicates from the whole of `faces`.
  void GetFaceList(const KyrListPtrKyrVertex& vertices, KyrListPtrKyrFace& faces);
  /// Appends the cell manifolds of the faces that `edge` bounds.
  void GetCellManifoldList(KyrEdge* edge, KyrListPtrKyrCellManifold& manifolds);

  // Bodies of pattern editing.
  void SetExtrapolatedRefBody(KyrCellManifoldGroup* networkGroup, KyrBody* body);
  KyrBody* GetExtrapolatedRefBody(KyrCellManifoldGroup* networkGroup) const;
  void SetInstanceGroupBody(KyrCellManifoldGroup* instanceGroup, KyrBody* body);
  KyrBody* GetInstanceGroupBody(KyrCellManifoldGroup* instanceGroup) const;
  /// Records the reference face count of the group; the first count stays.
  void SetRefNbFaces(KyrCellManifoldGroup* networkGroup, int count);
  /// -1 when no count is recorded.
  int GetRefNbFaces(KyrCellManifoldGroup* networkGroup) const;
  void SetRefFaceBody(int index, KyrCellManifoldGroup* networkGroup, KyrBody* body);
  KyrBody* GetRefFaceBody(int index, KyrCellManifoldGroup* networkGroup) const;
  void SetInstanceFaceBody(int index, KyrCellManifoldGroup* networkGroup,
                           KyrCellManifoldGroup* instanceGroup, KyrBody* body);
  KyrBody* GetInstanceFaceBody(int index, KyrCellManifoldGroup* instanceGroup) const;
  void SetModifiedBody(KyrCellManifoldsManager* manager, KyrBody* body);
  KyrBody* GetModifiedBody(KyrCellManifoldsManager* manager) const;
  void SetModifiedBodyFaceBody(int index, KyrCellManifoldsManager* manager, KyrBody* body);
  KyrBody* GetModifiedBodyFaceBody(int index) const;
  void SetWithoutFilletReferenceBody(KyrCellManifoldGroup* group, KyrBody* body);
  KyrBody* GetWithoutFilletReferenceBody(KyrCellManifoldGroup* group) const;
  void SetExplicitType(KyrCellManifoldPatternNavigator* navigator, int type);
  int GetExplicitType(KyrCellManifoldPatternNavigator* navigator) const;
  /// Whether the instances of the navigator's pattern collide, asked once per network group.
  unsigned char IsInCollisionPatternGroup(KyrCellManifoldPatternNavigator* navigator);
  void SetOBBBodyForDebug(KyrBody* body) { obbBody_ = body; }
  KyrBody* GetOBBBodyForDebug() const { return obbBody_; }

 private:
  enum Flag {
    kVertexToEdge, kEdgeToFace, kEdgeToOuterFace, kVertexToBody, kEdgeToBody, kFaceToBody,
    kCellManifoldToBody, kEdgeToCellManifold, kVertexToFace, kFlagCount
  };
  void SetAllFlags();
  void ComputeVertexToEdgeHashTable();
  void ComputeVertexToBodyHashTable();
  void ComputeEdgeToFaceHashTable();
  void SetIndexedBody(KyrOrxHashTableWithAssoc*& table, KyrCellManifoldGroup* key, int count,
                      int index, KyrBody* body);

  KyrOrxHashTableWithAssoc* points_ = nullptr;
  KyrOrxHashTableWithAssoc* vertexLists_ = nullptr;
  KyrOrxHashTableWithAssoc* edgeLists_ = nullptr;
  KyrListPtrKyrBody bodies_;
  unsigned char flags_[kFlagCount] = {};
  KyrDrawerCollector* vertexToEdge_ = nullptr;
  KyrDrawerCollector* edgeToFace_ = nullptr;
  KyrDrawerCollector* edgeToOuterFace_ = nullptr;
  KyrDrawerCollector* edgeToCellManifold_ = nullptr;
  KyrOrxHashTableWithAssoc* vertexToBody_ = nullptr;
  KyrOrxHashTableWithAssoc* edgeToBody_ = nullptr;
  KyrOrxHashTableWithAssoc* faceToBody_ = nullptr;
  KyrOrxHashTableWithAssoc* cellManifoldToBody_ = nullptr;
  KyrDrawerCollector* vertexToFace_ = nullptr;
  KyrOrxHashTableWithAssoc* extrapolatedRef_ = nullptr;
  KyrOrxHashTableWithAssoc* instanceGroup_ = nullptr;
  KyrHashTableWithIntAssoc* explicitType_ = nullptr;
  KyrHashTableWithIntAssoc* refNbFaces_ = nullptr;
  KyrOrxHashTableWithAssoc* instanceFace_ = nullptr;
  KyrOrxHashTableWithAssoc* refFace_ = nullptr;
  KyrOrxHashTableWithAssoc* withoutFillet_ = nullptr;
  KyrOrxHashTableWithAssoc* modifiedBody_ = nullptr;
  KyrListPtrKyrBody* modifiedBodyFaceBodies_ = nullptr;
  KyrHashTableWithIntAssoc* collision_ = nullptr;
  KyrBody* obbBody_ = nullptr;
};
