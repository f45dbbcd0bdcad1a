// Table forms of the connection tests and adjacency searches, the cells bounding a cell in a
// table, the location of a face among lists of representation seeds, and the extremities of an
// edge set with the edge of each.

#include <unordered_map>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCellHashTable.h"
#include "live/KyrDRepSeed.h"
#include "KyrEdge.h"
#include "KyrEdgeHashTable.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrFaceHashTable.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGMTopoUtilities.h"
#include "KyrPrototypeExtrusion.h"
#include "KyrVertex.h"
#include "KyrVertexHashTable.h"
#include "KyrtfoBodyUtil.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "live/KyrCellManifold.h"
#include "live/KyrLiveBody.h"
#include "TopologicalBasic.h"

namespace {
// Does not return, so a caller can go on using the pointer it has just tested. `line` is the
// caller's own `__LINE__`, which tells apart the checks that share one name in the error.
[[noreturn]] void Invalid(int line) {
  KYR_THROW(KyrtfoCreateInvalidInternalDataError("KyrGMTessformUtilities", line));
}

// Tables are indexed from 0, unlike the pointer lists, which start at 1. The cast turns an empty
// or non-edge entry into an error, so the result is never null.
KyrEdge* EdgeAt(const KyrEdgeHashTable& edges, int i) {
  auto* edge = dynamic_cast<KyrEdge*>(edges.Get(i));
  if (!edge) Invalid(__LINE__);
  return edge;
}
}  // namespace

// Looks for either end of the edge among the vertices of the table's edges. With edge A-B and a
// table of B-C and C-D, the vertices are B, C and D, so B gives true. A missing end does not
// count.
bool KyrGMTessformUtilities::AreConnected(KyrEdge& edge, KyrEdgeHashTable& edges) {
  KyrVertexHashTable vertices;
  GetVerticesFromEdges(edges, vertices);
  KyrVertex *start = nullptr, *end = nullptr;
  edge.GetVertices(&start, &end);
  return (start && vertices.Locate(start)) || (end && vertices.Locate(end));
}

// Faces are connected here only through a shared border edge; meeting at a vertex alone gives
// false.
bool KyrGMTessformUtilities::AreConnected(KyrFace& face, const KyrFaceHashTable& faces) {
  KyrEdgeHashTable borders;
  GetBordersHT(faces, borders, nullptr, 0, nullptr);
  KyrListPtrKyrEdge own;
  GetBorders(&face, own);
  for (KyrEdge* edge : own)
    if (edge && borders.Locate(edge)) return true;
  return false;
}

void KyrGMTessformUtilities::GetAdjacentFaces(KyrFaceHashTable& faces, KyrBody& body,
                                              KyrFaceHashTable& out) {
  KyrListPtrKyrFace list;
  faces.ConvertTo(list);
  KyrListPtrKyrFace adjacent;
  GetAdjacentFaces(list, body, adjacent);
  out.Insert(adjacent);
}

// With `aroundVertices` set, takes the faces around both ends of each edge; otherwise only the
// faces that the edge bounds. In both cases an edge without a start vertex adds nothing.
void KyrGMTessformUtilities::GetAdjacentFaces(KyrSoftwareConfiguration* configuration,
                                              KyrEdgeHashTable& edges, KyrBody& body,
                                              KyrFaceHashTable& out,
                                              unsigned char aroundVertices) {
  for (int i = 0; i < edges.Size(); ++i) {
    KyrEdge* edge = EdgeAt(edges, i);
    KyrVertex *start = nullptr, *end = nullptr;
    edge->GetVertices(&start, &end);
    if (!start) continue;
    KyrListPtrKyrFace around;
    GetAdjacentFaces(configuration, start, &body, around);
    if (aroundVertices) {
      out.Insert(around);
      // A closed edge has one vertex at both ends, so a second search would only repeat the first.
      if (end && end != start) {
        GetAdjacentFaces(configuration, end, &body, around);
        out.Insert(around);
      }
      continue;
    }
    // Only the faces around the start vertex that the edge bounds.
    for (KyrFace* face : around) {
      KyrListPtrKyrEdge bounding;
      GetBorders(face, bounding);
      if (bounding.Locate(edge) != 0) out.Insert(face);
    }
  }
}

// `faces` points to the first of two consecutive tables. The test covers the pointer alone, so the
// caller must supply both elements.
void KyrGMTessformUtilities::GetCommonBoundingVertices(KyrFaceHashTable* const faces,
                                                       KyrVertexHashTable& out) {
  if (!faces) Invalid(__LINE__);
  KyrGMTopoUtilities::GetCommonBoundingVertices(faces[0], faces[1], out);
}

// The first list that holds the face wins. `listIndex` counts from 1, includes null lists in the
// count, and is written only when the result is true.
bool KyrGMTessformUtilities::LocateFace(KyrFace* face, const KyrListPtrListPOfKyrDRepSeed& lists,
                                        int& listIndex) {
  if (!face) return false;
  for (int i = 1; i <= lists.Size(); ++i)
    if (lists[i] && KyrDRepSeed::Locate(face, *lists[i])) {
      listIndex = i;
      return true;
    }
  return false;
}

void KyrGMTessformUtilities::GetBorders(KyrCell& cell, KyrCellHashTable& out) {
  KyrListPtrKyrCell cells;
  GetBorders(cell, cells);
  for (KyrCell* border : cells)
    if (border) out.Insert(border);
}

// A vertex met once among the distinct edges' ends is an extremity (with the one edge that has
// it), any other an inner vertex; a closed edge meets its vertex twice.
void KyrGMTessformUtilities::GetExtremities(const KyrListPtrKyrEdge& edges,
                                            KyrListPtrKyrVertex& extremities,
                                            KyrListPtrKyrVertex* inner,
                                            KyrListPtrKyrEdge* extremityEdges) {
  extremities.RemoveAll();
  if (inner) inner->RemoveAll();
  // An edge listed twice would count its ends twice and turn extremities into inner vertices, so
  // duplicates are dropped from a copy of the const input.
  KyrListPtrKyrEdge distinct = edges;
  distinct.RemoveDuplicates();
  // Keeps the vertices in the order they are first met, which the unordered maps cannot give.
  KyrListPtrKyrVertex order;
  std::unordered_map<KyrVertex*, int> uses;
  std::unordered_map<KyrVertex*, KyrEdge*> edgeOf;
  for (KyrEdge* edge : distinct) {
    if (!edge) continue;
    KyrVertex* ends[2] = {nullptr, nullptr};
    edge->GetVertices(&ends[0], &ends[1]);
    for (KyrVertex* vertex : ends) {
      if (!vertex) continue;
      // Only the first meeting records the vertex and its edge. For A-B and B-C the counts end as
      // A 1, B 2, C 1: A goes out with A-B, C with B-C, and B is inner.
      if (uses[vertex]++ == 0) {
        order.Append(vertex);
        edgeOf[vertex] = edge;
      }
    }
  }
  for (KyrVertex* vertex : order) {
    if (uses[vertex] == 1) {
      extremities.Append(vertex);
      // Filled in step with `extremities`; the two lists match index for index when the caller
      // passes this one empty.
      if (extremityEdges) extremityEdges->Append(edgeOf[vertex]);
    } else if (inner) {
      inner->Append(vertex);
    }
  }
}

// Gathers the borders of `faces` once, then tests each candidate's own borders against them. A
// candidate that is itself in `faces` gets no special treatment.
void KyrGMTessformUtilities::GetConnectedFaces(const KyrFaceHashTable& faces,
                                               const KyrFaceHashTable& candidates,
                                               KyrFaceHashTable& out) {
  KyrEdgeHashTable borders;
  GetBordersHT(faces, borders, nullptr, 0, nullptr);
  for (int i = 0; i < candidates.Size(); ++i) {
    auto* candidate = dynamic_cast<KyrFace*>(candidates.Get(i));
    if (!candidate) Invalid(__LINE__);
    KyrEdgeHashTable own;
    GetBordersHT(*candidate, own);
    for (int j = 0; j < own.Size(); ++j)
      if (borders.Locate(own.Get(j))) {
        // One shared edge is enough, so the remaining borders are not tested.
        out.Insert(candidate);
        break;
      }
  }
}

void KyrGMTessformUtilities::GetConnectedFaces(const KyrFaceHashTable& faces, KyrBody& body,
                                               KyrFaceHashTable& out) {
  KyrFaceHashTable all;
  KyrtfoBodyUtil::GetAllFaces(&body, all);
  GetConnectedFaces(faces, all, out);
}

// The propagation works on faces, so seeds and region are turned into faces first and the faces
// reached are mapped back to manifolds of the live body.
void KyrGMTessformUtilities::PropagateCellManifold(KyrSoftwareConfiguration* configuration,
                                                   KyrGeoFactory& factory,
                                                   const KyrListPtrKyrCellManifold& seeds,
                                                   KyrBody& body,
                                                   const KyrListPtrKyrCellManifold& region,
                                                   KyrListPtrKyrCellManifold& out) {
  // Emptied before the seeds and the region are read, so `out` must not be the same list as either
  // of them.
  out.RemoveAll();
  KyrListPtrKyrFace seedFaces, regionFaces, reached;
  GetFaces(seeds, seedFaces);
  GetFaces(region, regionFaces);
  PropagateFacesAmongFaces(configuration, factory, seedFaces, body, regionFaces, reached);
  KyrLiveBody* liveBody = KyrLiveBody::GetLiveBody(&body);
  // Without a live body there are no manifolds to map back to, and the result stays empty without
  // an error.
  if (!liveBody) return;
  for (KyrFace* face : reached)
    if (KyrCellManifold* manifold = face ? liveBody->GetCellManifoldFromCell(face) : nullptr)
      out.Append(manifold);
  // Different faces can lead to the same manifold, which must appear once.
  out.RemoveDuplicates();
}

void KyrGMTessformUtilities::PropagateCellManifold(KyrSoftwareConfiguration* configuration,
                                                   KyrGeoFactory& factory, KyrCellManifold& seed,
                                                   KyrBody& body,
                                                   const KyrListPtrKyrCellManifold& region,
                                                   KyrListPtrKyrCellManifold& out) {
  KyrListPtrKyrCellManifold one;
  one.Append(&seed);
  PropagateCellManifold(configuration, factory, one, body, region, out);
}

void KyrGMTessformUtilities::ComputeImage(KyrCloneManager& manager,
                                          const KyrListPtrKyrPrototypeExtrusion& prototypes,
                                          KyrListPtrKyrPrototypeExtrusion& images) {
  // `images` owns its objects: those of an earlier call are deleted here, so no pointer to them
  // may be used afterwards, and the caller must delete the new ones.
  for (int i = images.Size(); i >= 1; --i) delete images[i];
  images.RemoveAll();
  for (KyrPrototypeExtrusion* prototype : prototypes) {
    auto* image = new KyrPrototypeExtrusion;
    if (!image) {
      for (int i = images.Size(); i >= 1; --i) delete images[i];
      images.RemoveAll();
      Invalid(__LINE__);
    }
    // A null prototype still gets a default image, which keeps image i at the same index as
    // prototype i.
    if (prototype) KyrPrototypeExtrusion::ComputeImage(manager, *prototype, *image);
    images.Append(image);
  }
}
