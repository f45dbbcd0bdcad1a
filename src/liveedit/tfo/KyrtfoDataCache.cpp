/*
 * Answers which edges, faces and bodies surround a cell by walking the covered bodies and reading
 * the result back from hash tables. A query first calls the Compute method behind its table, which
 * returns at once when its flags are clear and otherwise refills a whole group of tables. A change
 * of the body list sets the flags, so the next query pays for the rebuild. Beside this, setters
 * and getters keep bodies and numbers by pattern group or manager, in tables that stay null until
 * first needed. There, a group's face count must be recorded before its per-face bodies.
 */
#include "KyrtfoDataCache.h"

#include "KyrCellManifoldPatternNavigator.h"

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDrawerCollector.h"
#include "KyrEdge.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrHashTableWithIntAssoc.h"
#include "KyrMathPoint.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxHashTable.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrPoint.h"
#include "KyrVertex.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "live/KyrCellManifold.h"
#include "live/KyrLiveBody.h"

KYR_DEFINE_POOL(KyrtfoDataCache, kyrorxPoolTEMP, 8)

namespace {
[[noreturn]] void CacheError(int line) {
  KyrThrow(KyrtfoCreateInvalidInternalDataError("KyrtfoDataCache", line), "KyrtfoDataCache",
           line);
}

// Adds `element` to the drawer of `handle` (drawers are sets: an element is held once).
void AddToDrawer(KyrDrawerCollector& drawers, void* handle, void* element) {
  // Nulls are dropped here so that the passes below can hand over a missing edge end or a missing
  // cell manifold without testing it first.
  if (!handle || !element) return;
  // SetDrawer takes a table, so the element is wrapped in a table of one entry.
  KyrOrxHashTable one(1);
  one.Insert(element);
  drawers.SetDrawer(handle, &one);
}

// Appends the drawer of `handle`, in the drawer's order, to `out`.
template <class T>
void AppendDrawer(const KyrDrawerCollector* drawers, void* handle, KyrListPtrOf<T>& out) {
  // A missing collector is an internal error, but a missing drawer just means that the handle has
  // no neighbours and leaves `out` as it was.
  if (!drawers) CacheError(__LINE__);
  const KyrOrxHashTable* drawer = drawers->GetDrawer(handle);
  if (!drawer) return;
  // Drawers are indexed from 0, while the KyrListPtr lists in this code are indexed from 1.
  for (int i = 0; i < drawer->Size(); ++i) out.Append(static_cast<T*>(drawer->Get(i)));
}

// The pointer is taken by reference so that the member itself ends up on the new, empty collector.
void RenewDrawers(KyrDrawerCollector*& drawers) {
  delete drawers;
  drawers = new KyrDrawerCollector;
}

// Frees the lists held as values, not the bodies in them nor the table, which the caller deletes
// afterwards. Null is accepted because the per-face tables exist only once a body has been set.
void DeleteBodyLists(KyrOrxHashTableWithAssoc* table) {
  if (!table) return;
  for (int i = 0; i < table->Size(); ++i) delete static_cast<KyrListPtrKyrBody*>(table->GetAssoc(i));
}

KyrBody* BodyOf(const KyrOrxHashTableWithAssoc* table, void* key) {
  // A null table is an error here, so getters of tables made on demand test for null before they
  // call this.
  if (!table) CacheError(__LINE__);
  return static_cast<KyrBody*>(table->LocateAssoc(key));
}

// The pattern group of `navigator` (null when it gives none).
KyrCellManifoldGroup* NetworkGroupOf(KyrCellManifoldPatternNavigator* navigator) {
  KyrCellManifoldGroup* group = nullptr;
  navigator->GetNetworkGroup(group);
  return group;
}
}  // namespace

// Only the adjacency tables and the per-body caches are allocated here. With every flag set, the
// first query of each group does the walking, and a cache that is never queried costs no pass over
// the bodies.
KyrtfoDataCache::KyrtfoDataCache(const KyrListPtrKyrBody& bodies)
    : points_(new KyrOrxHashTableWithAssoc),
      vertexLists_(new KyrOrxHashTableWithAssoc),
      edgeLists_(new KyrOrxHashTableWithAssoc),
      bodies_(bodies),
      vertexToEdge_(new KyrDrawerCollector),
      edgeToFace_(new KyrDrawerCollector),
      edgeToOuterFace_(new KyrDrawerCollector),
      edgeToCellManifold_(new KyrDrawerCollector),
      vertexToBody_(new KyrOrxHashTableWithAssoc),
      edgeToBody_(new KyrOrxHashTableWithAssoc),
      faceToBody_(new KyrOrxHashTableWithAssoc),
      cellManifoldToBody_(new KyrOrxHashTableWithAssoc),
      vertexToFace_(new KyrDrawerCollector) {
  SetAllFlags();
}

KyrtfoDataCache::~KyrtfoDataCache() {
  // The points and the per-body lists are owned values reachable only through their tables, so
  // they are deleted before the table that leads to them.
  for (int i = 0; i < points_->Size(); ++i) delete static_cast<KyrMathPoint*>(points_->GetAssoc(i));
  delete points_;
  for (int i = 0; i < vertexLists_->Size(); ++i)
    delete static_cast<KyrListPtrKyrVertex*>(vertexLists_->GetAssoc(i));
  delete vertexLists_;
  for (int i = 0; i < edgeLists_->Size(); ++i)
    delete static_cast<KyrListPtrKyrEdge*>(edgeLists_->GetAssoc(i));
  delete edgeLists_;
  bodies_.RemoveAll();
  delete vertexToEdge_;
  delete edgeToFace_;
  delete edgeToOuterFace_;
  delete edgeToCellManifold_;
  delete vertexToBody_;
  delete edgeToBody_;
  delete faceToBody_;
  delete cellManifoldToBody_;
  delete vertexToFace_;
  for (unsigned char& flag : flags_) flag = 0;
  delete extrapolatedRef_;
  delete instanceGroup_;
  delete explicitType_;
  delete refNbFaces_;
  // The two per-face tables hold lists made by SetIndexedBody, which go first. The other role
  // tables map straight to bodies or integers, so deleting the table is enough.
  DeleteBodyLists(instanceFace_);
  delete instanceFace_;
  DeleteBodyLists(refFace_);
  delete refFace_;
  delete withoutFillet_;
  delete modifiedBody_;
  delete modifiedBodyFaceBodies_;
  delete collision_;
  obbBody_ = nullptr;
}

// Marks the tables stale without emptying them. Each Compute method clears its tables before it
// refills them, so old entries are not mixed with new ones.
void KyrtfoDataCache::SetAllFlags() {
  for (unsigned char& flag : flags_) flag = 1;
}

void KyrtfoDataCache::UpdateBodyList(const KyrListPtrKyrBody& bodies) {
  // With A and B covered, a list of B and C gives A, B, C once the second B is removed. A list
  // holding just A returns here and keeps the tables valid.
  if (KyrGMTessformUtilities::AreAllBodiesContainedInList(bodies, bodies_)) return;
  SetAllFlags();
  bodies_.Append(bodies);
  bodies_.RemoveDuplicates();
}

void KyrtfoDataCache::RemoveBody(KyrBody* body) {
  // Locate gives a position counted from 1, so 0 means that the body is not covered. Leaving here
  // avoids a needless rebuild.
  if (!body || bodies_.Locate(body) == 0) return;
  SetAllFlags();
  bodies_.RemoveValue(body);
}

void KyrtfoDataCache::CleanInstanceBodyList(KyrGeoFactory& factory) {
  // Either table may still be null if no body of its kind was set. The factory is given the object
  // behind the body, and a body without one is passed over.
  for (KyrOrxHashTableWithAssoc* table : {extrapolatedRef_, instanceGroup_}) {
    if (!table) continue;
    for (int i = 0; i < table->Size(); ++i)
      if (auto* body = static_cast<KyrBody*>(table->GetAssoc(i)))
        if (KyrOrxObject* impl = body->GetImpl(0)) factory.Remove(impl);
  }
}

// Both go together because the face list was sized from a body of the table. Afterwards
// SetModifiedBody must be called again before SetModifiedBodyFaceBody, which raises an error while
// the table is null.
void KyrtfoDataCache::CleanModifiedBody() {
  delete modifiedBody_;
  modifiedBody_ = nullptr;
  delete modifiedBodyFaceBodies_;
  modifiedBodyFaceBodies_ = nullptr;
}

void KyrtfoDataCache::GetVertexList(KyrBody& body, KyrListPtrKyrVertex& vertices) {
  if (!vertexLists_) CacheError(__LINE__);
  auto* list = static_cast<KyrListPtrKyrVertex*>(vertexLists_->LocateAssoc(&body));
  // The list is stored even when it comes out empty, so a body without vertices is not searched
  // again. Setting the flags does not touch this cache, so a body keeps the list of its first
  // request.
  if (!list) {
    KyrListPtrKyrCell cells;
    body.GetAllCells(cells, 0);
    list = new KyrListPtrKyrVertex;
    KyrGMTessformUtilities::GetVertices(cells, *list);
    vertexLists_->Insert(&body, list);
  }
  // The caller gets a copy and may change it without disturbing the cached list.
  vertices = *list;
}

void KyrtfoDataCache::GetEdgeList(KyrBody& body, KyrListPtrKyrEdge& edges) {
  if (!edgeLists_) CacheError(__LINE__);
  auto* list = static_cast<KyrListPtrKyrEdge*>(edgeLists_->LocateAssoc(&body));
  // Same scheme as for vertices, with cells of dimension 1. The vertex/edge pass reads its edges
  // through this method, so a rebuild after a change of the body list reuses the lists already
  // made.
  if (!list) {
    KyrListPtrKyrCell cells;
    body.GetAllCells(cells, 1);
    list = new KyrListPtrKyrEdge;
    KyrGMTessformUtilities::GetEdges(cells, *list);
    edgeLists_->Insert(&body, list);
  }
  edges = *list;
}

void KyrtfoDataCache::GetMathPoint(KyrVertex& vertex, KyrMathPoint& point) {
  if (!points_) CacheError(__LINE__);
  auto* cached = static_cast<KyrMathPoint*>(points_->LocateAssoc(&vertex));
  if (!cached) {
    KyrPoint* geometric = vertex.GetPoint();
    if (!geometric) CacheError(__LINE__);
    // The coordinates are copied at the first request, so later calls give the same values even if
    // the point of the vertex has changed since.
    cached = new KyrMathPoint(geometric->GetMathPoint());
    points_->Insert(&vertex, cached);
  }
  point = *cached;
}

// One pass over the edges of the covered bodies fills the vertex/edge group. When the bodies
// hold no edge the flags stay set, so that the vertices are then found by the vertex pass.
void KyrtfoDataCache::ComputeVertexToEdgeHashTable() {
  // The three tables come from the same walk, so one stale flag is enough to run it and all three
  // must be clear to skip it.
  if (!flags_[kVertexToEdge] && !flags_[kVertexToBody] && !flags_[kEdgeToBody]) return;
  if (!edgeToBody_ || !vertexToBody_) CacheError(__LINE__);
  RenewDrawers(vertexToEdge_);
  edgeToBody_->RemoveAll();
  // The vertex table may already be valid here: without any edge, the vertex pass fills it and
  // clears its flag while the two edge flags stay set. Emptying it then would lose those entries.
  const bool withVertices = flags_[kVertexToBody] != 0;
  if (withVertices) vertexToBody_->RemoveAll();
  bool metAnEdge = false;
  for (int b = 1; b <= bodies_.Size(); ++b) {
    KyrBody* body = bodies_[b];
    if (!body) continue;
    KyrListPtrKyrEdge edges;
    GetEdgeList(*body, edges);
    for (int i = 1; i <= edges.Size(); ++i) {
      KyrEdge* edge = edges[i];
      if (!edge) continue;
      metAnEdge = true;
      KyrVertex* ends[2] = {nullptr, nullptr};
      // An end that the edge does not supply stays null and is skipped below. If both ends are the
      // same vertex, its drawer still holds the edge once.
      edge->GetVertices(&ends[0], &ends[1]);
      edgeToBody_->Insert(edge, body);
      for (KyrVertex* end : ends) {
        if (!end) continue;
        if (withVertices) vertexToBody_->Insert(end, body);
        AddToDrawer(*vertexToEdge_, end, edge);
      }
    }
  }
  // For a single edge joining v1 and v2, the drawers of v1 and v2 now each hold that edge, and the
  // edge and both vertices map to the body.
  if (metAnEdge) flags_[kVertexToEdge] = flags_[kVertexToBody] = flags_[kEdgeToBody] = 0;
}

void KyrtfoDataCache::ComputeVertexToBodyHashTable() {
  // The flag is still set here only if the edge pass met no edge, as with bodies made of isolated
  // vertices. It must therefore run after that pass, as GetBody does.
  if (!flags_[kVertexToBody]) return;
  if (!vertexToBody_) CacheError(__LINE__);
  vertexToBody_->RemoveAll();
  for (int b = 1; b <= bodies_.Size(); ++b) {
    KyrBody* body = bodies_[b];
    if (!body) continue;
    KyrListPtrKyrVertex vertices;
    GetVertexList(*body, vertices);
    for (int i = 1; i <= vertices.Size(); ++i) vertexToBody_->Insert(vertices[i], body);
  }
  // Only this flag is cleared. The edge flags stay set, so the edge pass runs again at each
  // vertex/edge query, at little cost because the per-body edge lists are cached and empty.
  flags_[kVertexToBody] = 0;
}

// One pass over the faces of the covered bodies fills the face group.
void KyrtfoDataCache::ComputeEdgeToFaceHashTable() {
  // These six flags are set together and cleared together, so the group is either wholly valid or
  // rebuilt in one go.
  if (!flags_[kEdgeToFace] && !flags_[kEdgeToOuterFace] && !flags_[kFaceToBody] &&
      !flags_[kCellManifoldToBody] && !flags_[kEdgeToCellManifold] && !flags_[kVertexToFace])
    return;
  if (!faceToBody_ || !cellManifoldToBody_) CacheError(__LINE__);
  RenewDrawers(edgeToFace_);
  RenewDrawers(edgeToOuterFace_);
  RenewDrawers(edgeToCellManifold_);
  RenewDrawers(vertexToFace_);
  faceToBody_->RemoveAll();
  cellManifoldToBody_->RemoveAll();
  for (int b = 1; b <= bodies_.Size(); ++b) {
    KyrBody* body = bodies_[b];
    if (!body) continue;
    // A body may have no live body, and a face may have no cell manifold. Such faces still enter
    // the face tables but add nothing to the two manifold tables.
    KyrLiveBody* live = KyrLiveBody::GetLiveBody(body);
    KyrListPtrKyrCell cells;
    body->GetAllCells(cells, 2);
    for (int i = 1; i <= cells.Size(); ++i) {
      auto* face = dynamic_cast<KyrFace*>(cells[i]);
      // Cells of dimension 2 are expected to be faces, and anything else stops the pass with the
      // flags still set.
      if (!face) CacheError(__LINE__);
      faceToBody_->Insert(face, body);
      KyrCellManifold* manifold = live ? live->GetCellManifoldFromCell(face) : nullptr;
      if (manifold) cellManifoldToBody_->Insert(manifold, body);
      KyrListPtrKyrEdge borders;
      KyrGMTessformUtilities::GetBorders(face, borders);
      // `borders` feeds the general tables and `outer` only the outer-loop table. For a face with
      // four outer edges and a hole closed by one edge, edgeToFace_ gets five entries and
      // edgeToOuterFace_ four.
      KyrListPtrKyrEdge outer;
      KyrGMTessformUtilities::GetEdgeFromOuterLoop(face, outer);
      for (int e = 1; e <= borders.Size(); ++e) {
        KyrEdge* edge = borders[e];
        if (!edge) CacheError(__LINE__);
        AddToDrawer(*edgeToFace_, edge, face);
        AddToDrawer(*edgeToCellManifold_, edge, manifold);
        KyrVertex* ends[2] = {nullptr, nullptr};
        edge->GetVertices(&ends[0], &ends[1]);
        // Neighbouring border edges share a vertex, so the same face is offered twice for it; the
        // drawer keeps one.
        for (KyrVertex* end : ends) AddToDrawer(*vertexToFace_, end, face);
      }
      for (int e = 1; e <= outer.Size(); ++e) AddToDrawer(*edgeToOuterFace_, outer[e], face);
    }
  }
  // The flags are cleared last, so an error thrown during the pass leaves them set and the next
  // query starts again from emptied tables.
  for (Flag f : {kEdgeToFace, kEdgeToOuterFace, kFaceToBody, kCellManifoldToBody,
                 kEdgeToCellManifold, kVertexToFace})
    flags_[f] = 0;
}

KyrBody* KyrtfoDataCache::GetBody(KyrVertex* vertex) {
  if (!vertex) CacheError(__LINE__);
  // The order matters: the edge pass usually fills the vertex table as well, and the vertex pass
  // then returns at once.
  ComputeVertexToEdgeHashTable();
  ComputeVertexToBodyHashTable();
  return BodyOf(vertexToBody_, vertex);
}

KyrBody* KyrtfoDataCache::GetBody(KyrEdge* edge) {
  if (!edge) CacheError(__LINE__);
  ComputeVertexToEdgeHashTable();
  return BodyOf(edgeToBody_, edge);
}

KyrBody* KyrtfoDataCache::GetBody(KyrFace* face) {
  if (!face) CacheError(__LINE__);
  // Faces and cell manifolds are both mapped to bodies by the face pass, so either query makes the
  // other one ready.
  ComputeEdgeToFaceHashTable();
  return BodyOf(faceToBody_, face);
}

KyrBody* KyrtfoDataCache::GetBody(KyrCellManifold* manifold) {
  if (!manifold) CacheError(__LINE__);
  ComputeEdgeToFaceHashTable();
  return BodyOf(cellManifoldToBody_, manifold);
}

void KyrtfoDataCache::GetEdgeList(KyrVertex* vertex, KyrListPtrKyrEdge& edges) {
  if (!vertex) CacheError(__LINE__);
  ComputeVertexToEdgeHashTable();
  AppendDrawer(vertexToEdge_, vertex, edges);
}

void KyrtfoDataCache::GetEdgeList(const KyrListPtrKyrVertex& vertices, KyrListPtrKyrEdge& edges) {
  edges.RemoveAll();
  ComputeVertexToEdgeHashTable();
  for (int i = 1; i <= vertices.Size(); ++i) {
    if (!vertices[i]) CacheError(__LINE__);
    KyrListPtrKyrEdge ending;
    AppendDrawer(vertexToEdge_, vertices[i], ending);
    // An edge joining two listed vertices is met in both drawers but appended once. The result
    // follows the order of the vertices, and the search is linear in the edges found so far.
    for (int j = 1; j <= ending.Size(); ++j)
      if (edges.Locate(ending[j]) == 0) edges.Append(ending[j]);
  }
}

void KyrtfoDataCache::GetEdgeList(const KyrListPtrKyrVertex& vertices, KyrListPtrKyrEdge& edges,
                                  KyrListPtrKyrEdge& inner) {
  edges.RemoveAll();
  inner.RemoveAll();
  ComputeVertexToEdgeHashTable();
  for (int i = 1; i <= vertices.Size(); ++i) {
    if (!vertices[i]) CacheError(__LINE__);
    KyrListPtrKyrEdge ending;
    AppendDrawer(vertexToEdge_, vertices[i], ending);
    // A first meeting puts the edge in `edges`, a second in `inner`, and further ones in `edges`
    // again. With v1 and v2 listed and e joining them, v1 sends e to `edges` and v2 sends it to
    // `inner`. A drawer gives an edge once, so a closed edge on one vertex stays out of `inner`.
    // The vertices must be distinct, since a repeated one counts as a second end.
    for (int j = 1; j <= ending.Size(); ++j) {
      KyrEdge* edge = ending[j];
      if (edges.Locate(edge) == 0)
        edges.Append(edge);
      else if (inner.Locate(edge) == 0)
        inner.Append(edge);
      else
        edges.Append(edge);
    }
  }
}

void KyrtfoDataCache::GetFaceList(KyrEdge* edge, KyrListPtrKyrFace& faces) {
  if (!edge) CacheError(__LINE__);
  ComputeEdgeToFaceHashTable();
  AppendDrawer(edgeToFace_, edge, faces);
}

void KyrtfoDataCache::GetFaceList(const KyrListPtrKyrEdge& edges, KyrListPtrKyrFace& faces) {
  faces.RemoveAll();
  ComputeEdgeToFaceHashTable();
  for (int i = 1; i <= edges.Size(); ++i) {
    if (!edges[i]) CacheError(__LINE__);
    KyrListPtrKyrFace bounded;
    AppendDrawer(edgeToFace_, edges[i], bounded);
    // If e1 bounds f1 and f2, and e2 bounds f2 and f3, the faces are f1, f2 and f3: the second f2
    // is found by Locate and skipped.
    for (int j = 1; j <= bounded.Size(); ++j)
      if (faces.Locate(bounded[j]) == 0) faces.Append(bounded[j]);
  }
}

void KyrtfoDataCache::GetFaceListWithoutInternalLoop(KyrEdge* edge, KyrListPtrKyrFace& faces) {
  if (!edge) CacheError(__LINE__);
  ComputeEdgeToFaceHashTable();
  // Reads the outer-loop table, so a face that has the edge only on an inner loop is not returned,
  // whereas GetFaceList returns it.
  AppendDrawer(edgeToOuterFace_, edge, faces);
}

void KyrtfoDataCache::GetFaceListWithoutInternalLoop(const KyrListPtrKyrEdge& edges,
                                                     KyrListPtrKyrFace& faces) {
  faces.RemoveAll();
  ComputeEdgeToFaceHashTable();
  for (int i = 1; i <= edges.Size(); ++i) {
    if (!edges[i]) CacheError(__LINE__);
    KyrListPtrKyrFace bounded;
    AppendDrawer(edgeToOuterFace_, edges[i], bounded);
    for (int j = 1; j <= bounded.Size(); ++j)
      if (faces.Locate(bounded[j]) == 0) faces.Append(bounded[j]);
  }
}

void KyrtfoDataCache::GetFaceList(KyrVertex* vertex, KyrListPtrKyrFace& faces) {
  if (!vertex) CacheError(__LINE__);
  ComputeEdgeToFaceHashTable();
  AppendDrawer(vertexToFace_, vertex, faces);
}

void KyrtfoDataCache::GetFaceList(const KyrListPtrKyrVertex& vertices, KyrListPtrKyrFace& faces) {
  ComputeEdgeToFaceHashTable();
  for (int i = 1; i <= vertices.Size(); ++i) {
    if (!vertices[i]) CacheError(__LINE__);
    AppendDrawer(vertexToFace_, vertices[i], faces);
  }
  // Two vertices of one face both bring that face, so duplicates are normal before this step.
  faces.RemoveDuplicates();
}

void KyrtfoDataCache::GetCellManifoldList(KyrEdge* edge, KyrListPtrKyrCellManifold& manifolds) {
  if (!edge) CacheError(__LINE__);
  ComputeEdgeToFaceHashTable();
  AppendDrawer(edgeToCellManifold_, edge, manifolds);
}

void KyrtfoDataCache::SetExtrapolatedRefBody(KyrCellManifoldGroup* group, KyrBody* body) {
  // A null group or body is ignored without error, unlike in the per-face setters, so a getter may
  // later return null for that group.
  if (!group || !body) return;
  if (!extrapolatedRef_) extrapolatedRef_ = new KyrOrxHashTableWithAssoc;
  extrapolatedRef_->Insert(group, body);
}

KyrBody* KyrtfoDataCache::GetExtrapolatedRefBody(KyrCellManifoldGroup* group) const {
  // No table just means that nothing was set. It is tested here because BodyOf would raise an
  // error.
  return extrapolatedRef_ && group ? BodyOf(extrapolatedRef_, group) : nullptr;
}

void KyrtfoDataCache::SetInstanceGroupBody(KyrCellManifoldGroup* group, KyrBody* body) {
  if (!group || !body) return;
  if (!instanceGroup_) instanceGroup_ = new KyrOrxHashTableWithAssoc;
  instanceGroup_->Insert(group, body);
}

KyrBody* KyrtfoDataCache::GetInstanceGroupBody(KyrCellManifoldGroup* group) const {
  return instanceGroup_ && group ? BodyOf(instanceGroup_, group) : nullptr;
}

void KyrtfoDataCache::SetRefNbFaces(KyrCellManifoldGroup* group, int count) {
  if (!group) CacheError(__LINE__);
  // This count fixes the length of the lists that SetRefFaceBody and SetInstanceFaceBody make, so
  // it must be recorded before either is called for the group.
  if (!refNbFaces_) refNbFaces_ = new KyrHashTableWithIntAssoc;
  refNbFaces_->Insert(group, count);
}

int KyrtfoDataCache::GetRefNbFaces(KyrCellManifoldGroup* group) const {
  int32_t count = -1;
  // A negative position means that the group has no entry. A recorded count of 0 is returned as 0
  // and stays distinct from the -1 for no count.
  if (!refNbFaces_ || !group || refNbFaces_->LocateItem(group, &count) < 0) return -1;
  return count;
}

// The list of a key is made on first use with one null entry per counted face; an index
// beyond it is an error, also for a key that has no count (its list is empty).
void KyrtfoDataCache::SetIndexedBody(KyrOrxHashTableWithAssoc*& table, KyrCellManifoldGroup* key,
                                     int count, int index, KyrBody* body) {
  if (!table) table = new KyrOrxHashTableWithAssoc;
  auto* list = static_cast<KyrListPtrKyrBody*>(table->LocateAssoc(key));
  // The count matters only when the list is made, and the list never grows later. With a count of
  // 3 and index 2, the list becomes null, body, null. With a count of -1 the loop does not run and
  // every index is refused below.
  if (!list) {
    list = new KyrListPtrKyrBody;
    for (int i = 0; i < count; ++i) list->Append(nullptr);
    table->Insert(key, list);
  }
  if (index < 1 || index > list->Size()) CacheError(__LINE__);
  (*list)[index] = body;
}

void KyrtfoDataCache::SetRefFaceBody(int index, KyrCellManifoldGroup* group, KyrBody* body) {
  if (!refNbFaces_ || !group || !body) CacheError(__LINE__);
  SetIndexedBody(refFace_, group, GetRefNbFaces(group), index, body);
}

KyrBody* KyrtfoDataCache::GetRefFaceBody(int index, KyrCellManifoldGroup* group) const {
  if (!group) CacheError(__LINE__);
  // Null covers three cases: no table, no list for this group, or a slot that was never filled. An
  // index outside an existing list is an error instead.
  if (!refFace_) return nullptr;
  auto* list = static_cast<KyrListPtrKyrBody*>(refFace_->LocateAssoc(group));
  if (!list) return nullptr;
  if (index < 1 || index > list->Size()) CacheError(__LINE__);
  return (*list)[index];
}

void KyrtfoDataCache::SetInstanceFaceBody(int index, KyrCellManifoldGroup* networkGroup,
                                          KyrCellManifoldGroup* instanceGroup, KyrBody* body) {
  if (!refNbFaces_ || !networkGroup || !instanceGroup || !body) CacheError(__LINE__);
  // The length comes from the network group and the key is the instance group. With 3 faces
  // counted for the network, each of its instances gets its own list of 3 slots.
  SetIndexedBody(instanceFace_, instanceGroup, GetRefNbFaces(networkGroup), index, body);
}

KyrBody* KyrtfoDataCache::GetInstanceFaceBody(int index, KyrCellManifoldGroup* group) const {
  if (!group) CacheError(__LINE__);
  if (!instanceFace_) return nullptr;
  auto* list = static_cast<KyrListPtrKyrBody*>(instanceFace_->LocateAssoc(group));
  if (!list) return nullptr;
  if (index < 1 || index > list->Size()) CacheError(__LINE__);
  return (*list)[index];
}

void KyrtfoDataCache::SetModifiedBody(KyrCellManifoldsManager* manager, KyrBody* body) {
  if (!modifiedBody_) modifiedBody_ = new KyrOrxHashTableWithAssoc;
  if (manager && body) modifiedBody_->Insert(manager, body);
}

KyrBody* KyrtfoDataCache::GetModifiedBody(KyrCellManifoldsManager* manager) const {
  return modifiedBody_ && manager ? BodyOf(modifiedBody_, manager) : nullptr;
}

void KyrtfoDataCache::SetModifiedBodyFaceBody(int index, KyrCellManifoldsManager* manager,
                                              KyrBody* body) {
  if (!manager || !modifiedBody_) CacheError(__LINE__);
  // One list serves the whole cache, not one per manager. The manager's modified body gives the
  // length, one null slot per face, when the list is made, and later calls reuse it until
  // CleanModifiedBody.
  if (!modifiedBodyFaceBodies_) {
    modifiedBodyFaceBodies_ = new KyrListPtrKyrBody;
    KyrBody* modified = BodyOf(modifiedBody_, manager);
    if (!modified) CacheError(__LINE__);
    KyrListPtrKyrCell cells;
    modified->GetAllCells(cells, -1);
    KyrListPtrKyrFace faces;
    KyrGMTessformUtilities::GetFaces(cells, faces);
    for (int i = 1; i <= faces.Size(); ++i) modifiedBodyFaceBodies_->Append(nullptr);
  }
  if (index < 1 || index > modifiedBodyFaceBodies_->Size()) CacheError(__LINE__);
  (*modifiedBodyFaceBodies_)[index] = body;
}

KyrBody* KyrtfoDataCache::GetModifiedBodyFaceBody(int index) const {
  // Null means either that no face body has been set or that this slot is still empty.
  if (!modifiedBodyFaceBodies_) return nullptr;
  if (index < 1 || index > modifiedBodyFaceBodies_->Size()) CacheError(__LINE__);
  return (*modifiedBodyFaceBodies_)[index];
}

void KyrtfoDataCache::SetWithoutFilletReferenceBody(KyrCellManifoldGroup* group, KyrBody* body) {
  if (!withoutFillet_) withoutFillet_ = new KyrOrxHashTableWithAssoc;
  withoutFillet_->Insert(group, body);
}

KyrBody* KyrtfoDataCache::GetWithoutFilletReferenceBody(KyrCellManifoldGroup* group) const {
  return withoutFillet_ ? BodyOf(withoutFillet_, group) : nullptr;
}

void KyrtfoDataCache::SetExplicitType(KyrCellManifoldPatternNavigator* navigator, int type) {
  if (!navigator) return;
  // The type is kept under the network group, so navigators that give the same group share one
  // type.
  KyrCellManifoldGroup* group = NetworkGroupOf(navigator);
  if (!group) return;
  if (!explicitType_) explicitType_ = new KyrHashTableWithIntAssoc;
  explicitType_->Insert(group, type);
}

int KyrtfoDataCache::GetExplicitType(KyrCellManifoldPatternNavigator* navigator) const {
  if (!explicitType_ || !navigator) return 0;
  KyrCellManifoldGroup* group = NetworkGroupOf(navigator);
  int32_t type = 0;
  // An unknown group gives 0, which a caller cannot tell from a stored type of 0.
  if (!group || explicitType_->LocateItem(group, &type) < 0) return 0;
  return type;
}

unsigned char KyrtfoDataCache::IsInCollisionPatternGroup(
    KyrCellManifoldPatternNavigator* navigator) {
  if (!navigator) CacheError(__LINE__);
  KyrCellManifoldGroup* group = NetworkGroupOf(navigator);
  if (!group) CacheError(__LINE__);
  if (!collision_) collision_ = new KyrHashTableWithIntAssoc;
  int32_t known = 0;
  // Both answers are remembered: a group stored with 0 is found here too, so the navigator is not
  // asked again after a negative result.
  if (collision_->LocateItem(group, &known) >= 0) return known == 1 ? 1 : 0;
  const bool colliding = navigator->IsInCollision();
  collision_->Insert(group, colliding ? 1 : 0);
  return colliding ? 1 : 0;
}
