// The H-vertices at the ends of a bone: where the support faces of each end meet the faces
// around it, one intersection H-vertex per end with the radius measured there.

#include <vector>

#include "KyrBody.h"
#include "KyrBoneFillet.h"
#include "KyrCell.h"
#include "KyrContextualManifold.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrGMLiveFilletUtilities.h"
#include "KyrGMTessformUtilities.h"
#include "KyrIntersectionHVertex.h"
#include "KyrManifoldLocalRadius.h"
#include "KyrMathPoint.h"
#include "KyrOrxOutput.h"
#include "KyrVertex.h"
#include "TopologicalBasic.h"
#include "live/KyrCellManifold.h"
#include "live/KyrHVertex.h"
#include "live/KyrLiveBody.h"

namespace {
constexpr long kFailure = static_cast<long>(0x80004005);

// When `a` belongs to a contextual manifold with exactly two contexts, one of them `b`, `a`
// becomes the other one.
void Exchange(KyrCellManifold*& a, KyrCellManifold* b) {
  KyrDeclarativeManifold* owner = a ? a->GetDeclarativeManifold() : nullptr;
  KyrContextualManifold* contextual = owner ? owner->GetAsContextualManifold() : nullptr;
  if (!contextual) return;
  KyrListPtrKyrCellManifold contexts;
  contextual->GetContextManifolds(contexts, nullptr);
  // For contexts {b, c}, `a` becomes c. With another count of contexts, or when `b` is not among
  // them, `a` is left as it is.
  if (contexts.Size() != 2 || !contexts.Locate(b)) return;
  a = contexts[1] == b ? contexts[2] : contexts[1];
}

// The second exchange sees the `a` already replaced by the first, so the order of the arguments
// can change the outcome.
void TwinExchange(KyrCellManifold*& a, KyrCellManifold*& b) {
  Exchange(a, b);
  Exchange(b, a);
}

bool Share(const KyrListPtrKyrCellManifold& a, const KyrListPtrKyrCellManifold& b) {
  for (KyrCellManifold* manifold : a)
    if (manifold && b.Locate(manifold)) return true;
  return false;
}

// The faces and edges that `vertex` bounds in `body`.
void Around(KyrVertex* vertex, KyrBody* body, KyrListPtrKyrFace& faces, KyrListPtrKyrEdge& edges) {
  // The lists are added to without repeats. Faces are also reached through the edges at the
  // vertex, so they are found even when the cell query yields edges alone.
  KyrListPtrKyrCell cells;
  TopologicalBasic::GetBnddCells(vertex, body, cells);
  for (KyrCell* cell : cells) {
    if (auto* edge = dynamic_cast<KyrEdge*>(cell)) {
      if (!edges.Locate(edge)) edges.Append(edge);
      KyrListPtrKyrFace bounded;
      TopologicalBasic::GetBnddFaces(edge, body, bounded);
      for (KyrFace* face : bounded)
        if (!faces.Locate(face)) faces.Append(face);
    } else if (auto* face = dynamic_cast<KyrFace*>(cell)) {
      if (!faces.Locate(face)) faces.Append(face);
    }
  }
}
}  // namespace

// For each end of the bone, triples of manifolds are tried, two from one side and one from the
// other, and the end yields an H-vertex only if a single candidate survives. `radii[i]` belongs to
// `hvertices[i]`; 0 there means that no radius could be measured. The method returns 0 even when
// it finds nothing, and fails only without a live body or its body.
long KyrGMLiveFilletUtilities::CompleteHVertex(KyrLiveBody* liveBody,
                                               const KyrListPtrKyrCellManifold& manifolds,
                                               const KyrListPtrKyrCellManifold supports[2],
                                               const KyrListPtrKyrHVertex& given, int radiusType,
                                               KyrListPtrKyrHVertex& hvertices,
                                               KyrRawColldouble& radii) {
  hvertices.RemoveAll();
  radii = KyrRawColldouble();
  KyrBody* body = liveBody ? liveBody->GetBody() : nullptr;
  if (!body) return kFailure;
  // The known H-vertices.
  KyrListPtrKyrHVertex known;
  for (KyrHVertex* vertex : given)
    if (vertex && !known.Locate(vertex)) known.Append(vertex);
  KyrListPtrOf<KyrHGeometry> geometries;
  // The H-vertices already in the live body must be collected before new ones are created: `known`
  // later tells which candidates existed beforehand and must not be removed.
  liveBody->GetHGeometries(geometries);
  for (KyrHGeometry* geometry : geometries) {
    KyrHVertex* vertex = geometry ? geometry->GetAsHVertex() : nullptr;
    if (vertex && !known.Locate(vertex)) known.Append(vertex);
  }
  KyrListPtrKyrFace faces, connected, sharp, sides[2];
  KyrGMTessformUtilities::GetFaces(manifolds, faces);
  KyrGMTessformUtilities::GetConnectedFaces(faces, *body, connected);
  KyrGMTessformUtilities tessform(GetSoftwareConfiguration());
  tessform.GetConnectedFacesProvidedSharpness(faces, *body, 1, sharp);
  KyrGMTessformUtilities::GetFaces(supports[0], sides[0]);
  KyrGMTessformUtilities::GetFaces(supports[1], sides[1]);
  // The end edges: the borders of the bone that are no borders of its supports nor of the body.
  KyrListPtrKyrEdge endEdges, sideBorders[2];
  KyrGMTessformUtilities::GetBorders(faces, endEdges, nullptr, 0, nullptr);
  for (int k = 0; k < 2; ++k) {
    KyrGMTessformUtilities::GetBorders(sides[k], sideBorders[k], nullptr, 0, nullptr);
    // Taking away the support borders drops the edges along which the bone touches its supports,
    // leaving those that cross it.
    for (KyrEdge* edge : sideBorders[k]) endEdges.RemoveValue(edge);
  }
  KyrGMTessformUtilities::RemoveBorderEdges(endEdges, body);
  KyrListPtrKyrVertex endVertices, marked;
  KyrGMTessformUtilities::GetVerticesFromEdges(endEdges, endVertices);
  KyrListPtrListPOfKyrEdge endGroups;
  KyrGMTessformUtilities::GetGroupsOfConnexEdges(endEdges, *body, endGroups);
  KyrListPtrKyrCellManifold sharpManifolds;
  KyrGMTessformUtilities::GetCellManifolds(sharp, liveBody, sharpManifolds);
  KyrListPtrOf<KyrListPtrKyrCellManifold> groups;
  KyrGMTessformUtilities::GetGroupsOfConnexCellManifolds(sharpManifolds, liveBody, groups, true,
                                                         false);
  // The side faces at a vertex: those of `side`, then the sharp neighbours, then the faces
  // neither on the bone nor next to it (those that touch the end at the vertex only).
  auto sideFaces = [&](const KyrListPtrKyrFace& at, const KyrListPtrKyrFace& side) {
    // The order matters, since the pairs below are formed by position. A face both on the side and
    // sharp is listed twice here; the duplicates are removed before the manifolds are looked up.
    KyrListPtrKyrFace list;
    for (KyrFace* face : at)
      if (side.Locate(face)) list.Append(face);
    for (KyrFace* face : at)
      if (sharp.Locate(face)) list.Append(face);
    for (KyrFace* face : at)
      if (!list.Locate(face) && !faces.Locate(face) && !connected.Locate(face)) list.Append(face);
    return list;
  };
  for (KyrVertex* v : endVertices) {
    // Marking keeps an end from being handled a second time when the loop later reaches the vertex
    // already used as its `v2`.
    if (!v || marked.Locate(v)) continue;
    marked.Append(v);
    KyrListPtrKyrHVertex candidates;
    KyrRawColldouble candidateRadii;
    KyrListPtrKyrFace atV;
    KyrListPtrKyrEdge edgesAtV;
    Around(v, body, atV, edgesAtV);
    bool reversed = false;
    KyrListPtrKyrFace first;
    for (KyrFace* face : atV)
      if (sides[0].Locate(face)) first.Append(face);
    // A vertex that touches no face of the first support is taken to lie on the second, so the two
    // support lists swap roles for this end.
    if (first.Size() == 0) reversed = true;
    KyrListPtrKyrFace l0 = sideFaces(atV, sides[reversed ? 1 : 0]);
    KyrListPtrKyrFace boneFaces;
    for (KyrFace* face : atV)
      if (faces.Locate(face)) boneFaces.Append(face);
    KyrListPtrKyrEdge* endGroup = nullptr;
    for (KyrListPtrKyrEdge* group : endGroups)
      for (KyrEdge* edge : *group)
        if (!endGroup && edgesAtV.Locate(edge)) endGroup = group;
    KyrListPtrKyrVertex groupEnds;
    if (endGroup) KyrGMTessformUtilities::GetExtremities(*endGroup, groupEnds, nullptr);
    for (KyrVertex* v2 : groupEnds) {
      // The partner must be another end vertex that has not been used yet. Without one, the vertex
      // produces no candidate.
      if (!v2 || v2 == v || !endVertices.Locate(v2) || marked.Locate(v2)) continue;
      marked.Append(v2);
      KyrListPtrKyrFace atV2;
      KyrListPtrKyrEdge edgesAtV2;
      Around(v2, body, atV2, edgesAtV2);
      // The other side at V2 is the other support list: the end's sense is never swapped
      // there.
      KyrListPtrKyrFace l1 = sideFaces(atV2, sides[reversed ? 0 : 1]);
      // The bone faces at both vertices are pooled, so either measuring point below can use a face
      // found at the other.
      for (KyrFace* face : atV2)
        if (faces.Locate(face) && !boneFaces.Locate(face)) boneFaces.Append(face);
      l0.RemoveDuplicates();
      l1.RemoveDuplicates();
      KyrListPtrKyrCellManifold m[2];
      KyrGMTessformUtilities::GetCellManifolds(l0, liveBody, m[0]);
      KyrGMTessformUtilities::GetCellManifolds(l1, liveBody, m[1]);
      // A triple needs at least three manifolds over the two sides.
      if (m[0].Size() + m[1].Size() < 3) continue;
      // Each side in turn supplies the pair while the other supplies the third. With {A, B} and
      // {C}, the first pass gives A, B, C and the second has no pair; with two on each side, up to
      // four triples are tried.
      for (int k = 0; k < 2; ++k) {
        KyrListPtrKyrCellManifold& mine = m[k];
        KyrListPtrKyrCellManifold& other = m[1 - k];
        for (int i = 1; i <= mine.Size(); ++i)
          for (int j = i + 1; j <= mine.Size(); ++j) {
            // The exchange works on the list entries themselves, so a replacement stays in force
            // for the following pairs and for the pass where the sides swap.
            TwinExchange(mine[i], mine[j]);
            for (int n = 1; n <= other.Size(); ++n) {
              for (int later = n + 1; later <= other.Size(); ++later)
                TwinExchange(other[n], other[later]);
              // The third manifold must differ from both of the pair; an exchange just above may
              // have made them equal.
              if (other[n] == mine[i] || other[n] == mine[j]) continue;
              // A candidate from the three lists, grown by the groups of sharp neighbours.
              KyrListPtrKyrCellManifold lists[3];
              lists[0].Append(mine[i]);
              lists[1].Append(mine[j]);
              lists[2].Append(other[n]);
              bool rejected = false;
              for (KyrListPtrKyrCellManifold* group : groups) {
                if (!group || group->Size() < 2) continue;
                for (int l = 0; l < 3; ++l) {
                  // A list that touches a group of connected sharp neighbours takes in the whole
                  // group. The three lists must stay disjoint: with group {A, X} and lists {A},
                  // {B}, {X}, the first grows to {A, X}, overlaps the third, and the triple is
                  // rejected.
                  if (!Share(lists[l], *group)) continue;
                  for (KyrCellManifold* manifold : *group)
                    if (!lists[l].Locate(manifold)) lists[l].Append(manifold);
                  if (Share(lists[l], lists[(l + 1) % 3]) || Share(lists[l], lists[(l + 2) % 3]))
                    rejected = true;
                }
              }
              if (rejected) continue;
              KyrIntersectionHVertex* made = CreateIntersectionHVertex(liveBody, 3, lists);
              if (!made) continue;
              KyrOrxOutput::GetOut() << "KyrGMLiveFilletUtilities::CompleteHVertex creates IHV"
                                     << made->GetPersistentTag() << "\n";
              made->Dump(KyrOrxOutput::GetOut());
              // The radius and point measured at both ends of the end group.
              double measured[2] = {0.0, 0.0};
              KyrMathPoint points[2];
              bool found[2] = {false, false};
              KyrVertex* xs[2] = {v, v2};
              for (int x = 0; x < 2; ++x) {
                KyrEdge* along = nullptr;
                for (KyrEdge* edge : *endGroup) {
                  KyrVertex *a = nullptr, *b = nullptr;
                  if (edge) edge->GetVertices(&a, &b);
                  // The radius is measured along the first edge of the end group that has this
                  // vertex as one of its ends.
                  if (!along && (a == xs[x] || b == xs[x])) along = edge;
                }
                for (KyrFace* face : boneFaces) {
                  // Bone faces are tried until one gives a radius; ComputeRadius reports success
                  // with 0.
                  if (found[x] || !along) break;
                  if (!face) continue;
                  found[x] =
                      ComputeRadius(xs[x], along, face, radiusType, measured[x], &points[x]) == 0;
                }
              }
              double radius = 0.0;
              bool hasPoint = true;
              KyrMathPoint point;
              // Two measurements are averaged, so radii 4 and 5 give 4.5 at the midpoint of the
              // two points. A single one is used as it is, and with none the radius stays 0 and no
              // position is set.
              if (found[0] && found[1]) {
                radius = (measured[0] + measured[1]) / 2.0;
                point = KyrMathPoint((points[0].GetX() + points[1].GetX()) / 2,
                                     (points[0].GetY() + points[1].GetY()) / 2,
                                     (points[0].GetZ() + points[1].GetZ()) / 2);
              } else if (found[0] || found[1]) {
                radius = measured[found[0] ? 0 : 1];
                point = points[found[0] ? 0 : 1];
              } else {
                hasPoint = false;
              }
              KyrMathPoint existing;
              // The measured point is a fallback, set only when GetPosition returns non-zero; a
              // position that the H-vertex already has is kept.
              if (hasPoint && made->GetPosition(existing) != 0) made->SetPosition(point);
              // Reuse of the same H-vertex.
              bool repeated = false;
              for (KyrHVertex* vertex : hvertices)
                if (vertex && made->IsEquivalent(vertex)) repeated = true;
              for (KyrHVertex* vertex : candidates)
                if (vertex && made->IsEquivalent(vertex)) repeated = true;
              // An H-vertex equivalent to one already output or already a candidate is withdrawn
              // from the live body, and no radius is recorded. Without this, the same H-vertex
              // reached through two triples would count as two candidates and spoil the end.
              if (repeated) {
                liveBody->Remove(made);
                continue;
              }
              KyrHVertex* same = nullptr;
              for (KyrHVertex* vertex : known)
                if (!same && vertex && made->IsEquivalent(vertex)) same = vertex;
              // An equivalent H-vertex that existed before takes the place of the new one, which
              // is removed so that the live body does not hold both.
              if (same) {
                candidates.Append(same);
                liveBody->Remove(made);
              } else {
                candidates.Append(made);
              }
              // One radius is added per candidate, reused or new, which keeps the two lists in
              // step.
              candidateRadii.Append(radius);
            }
          }
      }
    }
    // Several candidates are ambiguous and none is kept. The new ones are removed from the live
    // body, while those in `known` stay because they were there before this call.
    if (candidates.Size() == 1) {
      hvertices.Append(candidates[1]);
      radii.Append(candidateRadii[1]);
    } else {
      for (KyrHVertex* candidate : candidates)
        if (!known.Locate(candidate)) liveBody->Remove(candidate);
    }
  }
  // The groups are owned here. Deleting them leaves the list entries in place, so `groups.Size()`
  // below still gives the number of groups.
  for (KyrListPtrKyrEdge* group : endGroups) delete group;
  for (KyrListPtrKyrCellManifold* group : groups) delete group;
  int outputsAmongAll = 0;
  for (KyrHVertex* vertex : hvertices)
    if (!given.Locate(vertex)) ++outputsAmongAll;
  // The first two tests hold together only when nothing was given and exactly one H-vertex was
  // found. If there is also a single group of sharp neighbours and one manifold per support, that
  // lone result is dropped and the method still returns 0.
  if (given.Size() + hvertices.Size() == 1 && outputsAmongAll == 1 && groups.Size() == 1 &&
      supports[0].Size() == 1 && supports[1].Size() == 1) {
    hvertices.RemoveAll();
    radii = KyrRawColldouble();
  }
  return 0;
}
