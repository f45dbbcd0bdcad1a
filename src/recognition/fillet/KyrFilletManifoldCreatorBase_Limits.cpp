// The faces and cell manifolds that limit a fillet at one of its ends, and the pseudo support
// of an H-edge side that has none. They read the body and the lists given and create nothing.

#include "KyrBody.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrFilletManifoldCreatorBase.h"
#include "KyrGMLiveFilletRibbonPortion.h"
#include "KyrGMTessformUtilities.h"
#include "KyrIntersectionHVertex.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrVertex.h"
#include "live/KyrCellManifold.h"
#include "live/KyrDRepSeed.h"
#include "live/KyrDeclarativeManifold.h"
#include "live/KyrLiveBody.h"

namespace {

// Finds what stops a fillet in two stages: GetPseudoLimitingFaces lists the direct neighbours at
// an end, and GetLimitingFaces turns such a list into the faces that really limit, which one
// GetLimitingCellManifolds maps to connected groups. The other overload reads the contexts of
// existing H-vertices, and GetHEdgePseudoSupport looks across the fillet from a known support. A
// return of 0 can come with an empty output list, so callers have to check both.
constexpr long kFail = static_cast<long>(0x80004005L);

bool InAny(KyrFace* face, std::initializer_list<const KyrListPtrKyrFace*> lists) {
  for (const KyrListPtrKyrFace* list : lists)
    if (list->Locate(face) != 0) return true;
  return false;
}

// One common face is enough. A list without faces intersects nothing, so the test in the second
// GetLimitingCellManifolds lets its context through.
bool Intersect(const KyrListPtrKyrFace& first, const KyrListPtrKyrFace& second) {
  for (KyrFace* face : first)
    if (second.Locate(face) != 0) return true;
  return false;
}

}  // namespace

long KyrFilletManifoldCreatorBase::GetPseudoLimitingFaces(
    KyrBody* body, const KyrListPtrKyrFace& fillet, const KyrListPtrKyrFace& side0,
    const KyrListPtrKyrFace& side1, const KyrListPtrKyrEdge& endEdges, KyrVertex* endVertex,
    KyrListPtrKyrFace& faces) {
  // The end must come in exactly one form. Two edges with a null vertex make the two comparisons
  // differ and the call goes on; both forms or neither make them equal and it fails, with faces
  // still as the caller passed it.
  if ((endEdges.Size() > 0) == (endVertex != nullptr)) {
    KyrOrxnull(__FILE__, __LINE__);
    return kFail;
  }
  faces.RemoveAll(1);
  if (body == nullptr) {
    KyrOrxnull(__FILE__, __LINE__);
    return kFail;
  }
  KyrSoftwareConfiguration* configuration = HaveCellManifoldManager() ? GetConfig() : nullptr;
  if (endVertex != nullptr) {
    KyrListPtrKyrFace around;
    // A vertex end has no edge to compare, so every face around the vertex counts except the
    // fillet and its sides.
    KyrGMTessformUtilities::GetAdjacentFaces(configuration, endVertex, body, around);
    for (KyrFace* face : around)
      if (face != nullptr && !InAny(face, {&fillet, &side0, &side1})) faces.Append(face);
  } else {
    KyrListPtrKyrFace connected;
    KyrGMTessformUtilities::GetConnectedFaces(fillet, *body, connected);
    for (KyrFace* face : connected) {
      if (face == nullptr || InAny(face, {&fillet, &side0, &side1})) continue;
      KyrListPtrKyrEdge shared;
      // The edges are gathered over all fillet faces, because a neighbour may touch several of
      // them. It is kept only if one of these edges belongs to the end, so a face that meets the
      // fillet elsewhere is dropped.
      for (KyrFace* own : fillet) {
        if (own == nullptr) {
          KyrOrxnull(__FILE__, __LINE__);
          return kFail;
        }
        KyrListPtrKyrEdge common;
        KyrGMTessformUtilities::GetCommonEdges(*face, *own, common);
        shared.Append(common);
      }
      shared.RemoveDuplicates();
      for (KyrEdge* edge : shared)
        if (endEdges.Locate(edge) != 0) {
          faces.Append(face);
          break;
        }
    }
  }
  faces.RemoveDuplicates();
  faces.RemoveNulls();
  return 0;
}

// Three searches run in a fixed order and the first that finds a face ends the method: supports of
// a neighbouring fillet, faces around a joint, faces at the shared end vertices. An empty result
// of the first two leads on to the next search, while in the last it is a failure. An empty fillet
// or pseudoLimiting gives 0 with no faces.
long KyrFilletManifoldCreatorBase::GetLimitingFaces(
    KyrBody*, const KyrListPtrKyrFace& fillet, const KyrListPtrKyrFace& side0,
    const KyrListPtrKyrFace& side1, const KyrListPtrKyrFace& pseudoLimiting,
    const KyrListPtrKyrFace& boneFaces, const KyrListPtrKyrFace& jointFaces,
    const KyrListPtrKyrDRepSeed& seeds, KyrListPtrKyrFace& faces) {
  faces.RemoveAll();
  if (fillet.Size() == 0 || pseudoLimiting.Size() == 0) return 0;
  KyrBody* output = HaveCellManifoldManager() ? GetOutputBody() : nullptr;
  KyrLiveBody* live = output ? KyrLiveBody::GetLiveBody(output) : nullptr;
  if (live == nullptr || pseudoLimiting[1] == nullptr) {
    KyrOrxnull(__FILE__, __LINE__);
    return kFail;
  }
  KyrSoftwareConfiguration* configuration = HaveCellManifoldManager() ? GetConfig() : nullptr;
  KyrListPtrKyrFace onBones, onJoints;
  for (KyrFace* face : pseudoLimiting) {
    if (boneFaces.Locate(face) != 0) onBones.Append(face);
    if (jointFaces.Locate(face) != 0) onJoints.Append(face);
  }

  // 1. A neighbouring fillet bone: the supports of its piece that touch the fillet.
  if (onBones.Size() > 0) {
    KyrDRepSeed* seed = nullptr;
    // The first bone face that has a seed decides which neighbouring piece is used. If none has
    // one, the method fails at once and the joint and end searches are not tried.
    for (KyrFace* face : onBones)
      if ((seed = face ? KyrDRepSeed::Locate(face, seeds) : nullptr) != nullptr) break;
    if (seed == nullptr) return kFail;
    KyrGMLiveFilletRibbonPiece* piece = seed->GetAsFilletRibbonPiece();
    if (piece == nullptr) {
      KyrOrxnull(__FILE__, __LINE__);
      return kFail;
    }
    KyrListPtrKyrFace sides[2];
    piece->GetSupportFaces(sides[0], sides[1]);
    for (int side = 0; side < 2; ++side) {
      for (KyrFace* support : sides[side]) {
        for (KyrFace* own : fillet) {
          if (support == nullptr || own == nullptr) {
            KyrOrxnull(__FILE__, __LINE__);
            return kFail;
          }
          KyrListPtrKyrVertex common;
          KyrGMTessformUtilities::GetCommonVertices(*support, *own, common);
          // A common vertex is enough here; no common edge is needed.
          if (common.Size() > 0) faces.Append(support);
        }
      }
    }
  }
  KyrListPtrKyrFace kept;
  // A support that both fillets share borders this one from the side and does not end it, so side0
  // and side1 are taken out. If nothing remains, the joint search takes over.
  for (KyrFace* face : faces)
    if (!InAny(face, {&side0, &side1})) kept.Append(face);
  faces = kept;
  if (faces.Size() > 0) return 0;

  // 2. A joint: the faces around the joint's declarative manifolds.
  KyrListPtrKyrDeclarativeManifold joints;
  KyrGMTessformUtilities::GetDeclManifolds(onJoints, live, joints, true);
  KyrListPtrKyrFace jointManifoldFaces;
  for (KyrDeclarativeManifold* joint : joints) {
    if (joint == nullptr) continue;
    KyrListPtrKyrCellManifold cells;
    joint->GetCellManifolds(cells);
    KyrListPtrKyrFace own;
    KyrGMTessformUtilities::GetFaces(cells, own);
    jointManifoldFaces.Append(own);
  }
  KyrListPtrKyrVertex vertices;
  KyrGMTessformUtilities::GetVerticesFromFaces(jointManifoldFaces, vertices);
  KyrListPtrKyrFace around;
  // The search widens by one ring: the joint manifolds give their vertices, and the faces at these
  // vertices are the candidates. A null vertex or face is a failure here, whereas the last search
  // skips it.
  for (KyrVertex* vertex : vertices) {
    if (vertex == nullptr) {
      KyrOrxnull(__FILE__, __LINE__);
      return kFail;
    }
    KyrListPtrKyrFace adjacent;
    KyrGMTessformUtilities::GetAdjacentFaces(configuration, vertex, output, adjacent);
    for (KyrFace* face : adjacent) {
      if (face == nullptr) {
        KyrOrxnull(__FILE__, __LINE__);
        return kFail;
      }
      around.Append(face);
    }
  }
  around.RemoveDuplicates();
  // Excluding all the bone and joint faces given keeps another bone or joint from being returned
  // as the limit.
  for (KyrFace* face : around)
    if (!InAny(face, {&jointManifoldFaces, &fillet, &side0, &side1, &boneFaces, &jointFaces}))
      faces.Append(face);
  if (faces.Size() > 0) return 0;

  // 3. Around the end: the faces at the vertices the fillet and the pseudo-limiting faces share
  // that touch the fillet by no edge.
  const KyrListPtrKyrFace pair[2] = {fillet, pseudoLimiting};
  KyrListPtrKyrVertex shared;
  KyrGMTessformUtilities::GetCommonBoundingVertices(pair, shared);
  KyrListPtrKyrFace candidates;
  for (KyrVertex* vertex : shared) {
    if (vertex == nullptr) continue;
    KyrListPtrKyrFace atVertex;
    KyrGMTessformUtilities::GetAdjacentFaces(configuration, vertex, output, atVertex);
    candidates.Append(atVertex);
  }
  candidates.RemoveDuplicates();
  for (KyrFace* face : candidates) {
    if (face == nullptr || InAny(face, {&fillet, &pseudoLimiting, &side0, &side1})) continue;
    KyrListPtrKyrFace one;
    one.Append(face);
    KyrListPtrKyrEdge edges;
    // Suppose the fillet, the pseudo-limiting face, one support and two further faces meet at a
    // shared vertex. If the first of the two further faces has an edge in common with the fillet,
    // only the second is returned.
    KyrGMTessformUtilities::GetCommonBoundingEdges(one, fillet, edges);
    if (edges.Size() == 0) faces.Append(face);
  }
  // No search is left after this one; FixHGeometryLimitations answers the failure by adding the
  // H-vertex to unfixed.
  return faces.Size() > 0 ? 0 : kFail;
}

// The lists that the grouping puts into groups are for the caller to delete, as
// FixHGeometryLimitations does after the same call. When the face search fails, groups is left as
// it came in.
long KyrFilletManifoldCreatorBase::GetLimitingCellManifolds(
    KyrBody* body, const KyrListPtrKyrFace& fillet, const KyrListPtrKyrFace& side0,
    const KyrListPtrKyrFace& side1, const KyrListPtrKyrFace& pseudoLimiting,
    const KyrListPtrKyrFace& boneFaces, const KyrListPtrKyrFace& jointFaces,
    const KyrListPtrKyrDRepSeed& seeds, KyrListPtrListPOfKyrCellManifold& groups) {
  KyrLiveBody* live = body ? KyrLiveBody::GetLiveBody(body) : nullptr;
  if (live == nullptr) {
    KyrOrxnull(__FILE__, __LINE__);
    return kFail;
  }
  KyrListPtrKyrFace limiting;
  const long result = GetLimitingFaces(body, fillet, side0, side1, pseudoLimiting, boneFaces,
                                       jointFaces, seeds, limiting);
  if (result != 0) return result;
  KyrListPtrKyrCell cells;
  for (KyrFace* face : limiting) cells.Append(face);
  KyrListPtrKyrCellManifold manifolds;
  KyrGMTessformUtilities::GetCellManifolds(cells, live, manifolds);
  KyrGMTessformUtilities::GetGroupsOfConnexCellManifolds(manifolds, live, groups, false, false);
  return result;
}

long KyrFilletManifoldCreatorBase::GetLimitingCellManifolds(const KyrListPtrKyrFace& fillet,
                                                            const KyrListPtrKyrFace& side0,
                                                            const KyrListPtrKyrFace& side1,
                                                            KyrIntersectionHVertex* first,
                                                            KyrIntersectionHVertex* second,
                                                            KyrListPtrKyrCellManifold& manifolds) {
  KyrSoftwareConfiguration* configuration = HaveCellManifoldManager() ? GetConfig() : nullptr;
  const int level = configuration ? configuration->GetOrxLevel("") : 0;
  manifolds.RemoveAll();
  // Below this level both H-vertices are mandatory. From it on a null one is skipped, and two
  // nulls give an empty list and 0.
  const bool bothRequired = level < KyrOrxVersionLevel_FilletRecog_VariableFillet_SheetBody;
  if (bothRequired && (first == nullptr || second == nullptr)) {
    KyrOrxnull(__FILE__, __LINE__);
    return kFail;
  }
  for (KyrIntersectionHVertex* hvertex : {first, second}) {
    if (hvertex == nullptr) continue;
    for (int i = 1; i <= hvertex->GetNbIntersectionContexts(); ++i) {
      KyrListPtrKyrCellManifold list;
      hvertex->GetIntersectionContext(i, list);
      KyrListPtrKyrFace faces;
      KyrGMTessformUtilities::GetFaces(list, faces);
      // A context is taken or left as a whole: one face in a side or in the fillet drops all its
      // manifolds. Nothing removes duplicates, so a manifold found at both H-vertices is appended
      // twice.
      if (!Intersect(faces, side0) && !Intersect(faces, side1) && !Intersect(faces, fillet))
        manifolds.Append(list);
    }
  }
  return 0;
}

// Relies on a fillet with four borders: one along the support, two ends that start from it and one
// opposite. The faces beyond the opposite border give the pseudo support. If the borders do not
// come out this way, pseudo stays empty and the result is still 0.
long KyrFilletManifoldCreatorBase::GetHEdgePseudoSupport(const KyrListPtrKyrFace& fillet,
                                                         const KyrListPtrKyrCellManifold& support,
                                                         KyrListPtrKyrCellManifold& pseudo) {
  pseudo.RemoveAll();
  KyrBody* body = HaveCellManifoldManager() ? GetOutputBody() : nullptr;
  KyrLiveBody* live = body ? KyrLiveBody::GetLiveBody(body) : nullptr;
  KyrSoftwareConfiguration* configuration = HaveCellManifoldManager() ? GetConfig() : nullptr;
  if (live == nullptr || configuration == nullptr) {
    KyrOrxnull(__FILE__, __LINE__);
    return kFail;
  }
  if (fillet.Size() == 0 || support.Size() == 0) return 0;
  KyrListPtrKyrFace supportFaces, neighbours, others;
  KyrGMTessformUtilities::GetFaces(support, supportFaces);
  KyrGMTessformUtilities::GetAdjacentFaces(fillet, *body, neighbours);
  neighbours.RemoveDuplicates();
  for (KyrFace* face : neighbours)
    if (supportFaces.Locate(face) == 0) others.Append(face);
  KyrListPtrKyrEdge edges;
  KyrGMTessformUtilities::GetCommonBoundingEdges(fillet, others, edges);
  edges.RemoveDuplicates();
  // The edges in chains along the fillet faces.
  KyrListPtrListPOfKyrEdge chains;
  KyrListPtrKyrEdge taken;
  for (KyrEdge* edge : edges) {
    // An edge that an earlier chain already covers must not start another one, or the count of
    // chains tested below would be too high.
    if (edge == nullptr || taken.Locate(edge) != 0) continue;
    auto* chain = new KyrListPtrKyrEdge;
    KyrGMTessformUtilities::PropagateEdgeOnFaces(configuration, *edge, fillet, *body, *chain);
    if (chain->Size() == 0) {
      delete chain;
      continue;
    }
    taken.Append(*chain);
    chains.Append(chain);
  }
  long result = 0;
  // The support's own border was left out above, so three chains stand for the two ends and the
  // opposite border. With any other count no chain is picked.
  if (chains.Size() == 3) {
    KyrListPtrKyrEdge supportEdges;
    KyrGMTessformUtilities::GetCommonBoundingEdges(fillet, supportFaces, supportEdges);
    KyrListPtrKyrVertex supportVertices;
    for (KyrEdge* edge : supportEdges) {
      if (edge == nullptr) continue;
      KyrVertex* a = nullptr;
      KyrVertex* b = nullptr;
      edge->GetVertices(&a, &b);
      supportVertices.Append(a);
      supportVertices.Append(b);
    }
    KyrListPtrKyrEdge* picked = nullptr;
    for (KyrListPtrKyrEdge* chain : chains) {
      if (chain == nullptr) {
        KyrOrxnull(__FILE__, __LINE__);
        // The error leaves the loop and not the method, so that the chains are still deleted at
        // the end.
        result = kFail;
        break;
      }
      bool apart = true;
      for (KyrEdge* edge : *chain) {
        KyrVertex* a = nullptr;
        KyrVertex* b = nullptr;
        if (edge != nullptr) edge->GetVertices(&a, &b);
        // One edge that ends on a vertex of the support border rules the whole chain out, as
        // happens with the two end chains. The null tests come first because supportVertices may
        // itself hold null entries.
        if ((a && supportVertices.Locate(a) != 0) || (b && supportVertices.Locate(b) != 0))
          apart = false;
      }
      if (apart) {
        picked = chain;
        break;
      }
    }
    if (picked != nullptr) {
      for (KyrFace* face : others) {
        KyrListPtrKyrEdge loop;
        KyrGMTessformUtilities::GetEdgeFromOuterLoop(face, loop);
        bool touches = false;
        for (KyrEdge* edge : loop)
          if (picked->Locate(edge) != 0) touches = true;
        // A face counts when its outer loop contains an edge of the picked chain. Several such
        // faces can lie in one manifold, hence the Locate test before it is appended.
        KyrCellManifold* manifold = touches ? live->GetCellManifoldFromCell(face) : nullptr;
        if (manifold != nullptr && pseudo.Locate(manifold) == 0) pseudo.Append(manifold);
      }
    }
  }
  // This method owns the chains, so every path after their creation has to pass here.
  for (KyrListPtrKyrEdge* chain : chains) delete chain;
  return result;
}
