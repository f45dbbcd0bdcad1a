// The ratio H-vertices of one bone re-expressed along one H-edge over the whole bone (older
// levels): each ratio measured on its own piece becomes a ratio of the bone's length from the
// bone's reference end, the H-edge gets the bone's supports, and the intersection H-vertices
// that no longer limit the bone become ratio H-vertices at the end of their face.

#include <cmath>
#include <vector>

#include "KyrBody.h"
#include "KyrBoneFillet.h"
#include "KyrDistanceMinPtSur.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrFilletManifoldCreatorBase.h"
#include "KyrGMLiveFilletRibbonPortion.h"
#include "KyrGMLiveFilletUtilities.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrHEdge.h"
#include "KyrIntersectionHVertex.h"
#include "KyrMathPoint.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrRatioHVertex.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSurParam.h"
#include "KyrSurface.h"
#include "KyrVertex.h"
#include "live/KyrCellManifold.h"
#include "live/KyrDRepSeed.h"
#include "live/KyrHVertex.h"
#include "live/KyrLiveBody.h"

namespace {

constexpr long kFail = static_cast<long>(0x80004005L);

// Used where a failure should also be reported through KyrOrxnull; a bare return of kFail makes no
// report.
long Failed() {
  KyrOrxnull(__FILE__, __LINE__);
  return kFail;
}

bool Share(const KyrListPtrKyrFace& first, const KyrListPtrKyrFace& second) {
  for (KyrFace* face : first)
    if (second.Locate(face) != 0) return true;
  return false;
}

// The parameters of `face` along the fillet at its start and at its far end.
long FaceEndParameters(KyrSoftwareConfiguration* configuration, KyrFace* face, int isopar,
                       KyrListPtrKyrEdge* startEdges, KyrListPtrKyrEdge* farEdges,
                       KyrVertex* startVertex, KyrVertex* farVertex, double& s0, double& s1) {
  // A null edge list is passed on as an empty one, leaving the vertex to describe that end.
  const KyrListPtrKyrEdge none;
  return KyrGMLiveFilletUtilities::GetExtremeIsoParameter(
      configuration, face, isopar, startEdges ? *startEdges : none, farEdges ? *farEdges : none,
      startVertex, farVertex, s0, s1);
}

}  // namespace

// Computes the new ratios first, then edits the cache, builds the sides of one common H-edge and
// moves the ratio H-vertices onto it. The first part only reads, so a failure there leaves the
// cache as it was. The per-face lists must follow the order of ordered.
long KyrFilletManifoldCreatorBase::UpdateCachedRatioHVertices(
    KyrBoneFillet* bone, KyrListPtrKyrHVertex& ratios, KyrListPtrKyrHVertex& intersections,
    KyrHVertex* reference, const KyrListPtrKyrFace& ordered,
    const KyrListPtrListPOfKyrEdge& startEdges, const KyrListPtrListPOfKyrEdge& farEdges,
    const KyrListPtrKyrVertex& startVertices, const KyrListPtrKyrVertex& farVertices,
    const KyrRawCollint& isopars, const KyrRawColldouble& lengths) {
  KyrSoftwareConfiguration* configuration = HaveCellManifoldManager() ? GetConfig() : nullptr;
  const int level = configuration ? configuration->GetOrxLevel("AdvancedFilletRecognizerFix") : 0;
  const bool newer = level >= KyrOrxVersionLevel_FilletRecog_VariableFillet_SheetBody;
  KyrGeoFactory* factory = HaveCellManifoldManager() ? GetFactory() : nullptr;
  KyrBody* body = HaveCellManifoldManager() ? GetOutputBody() : nullptr;
  if (factory == nullptr || reference == nullptr || body == nullptr || bone == nullptr)
    return Failed();
  KyrListPtrKyrCellManifold boneManifolds, contexts, sideManifolds[2];
  bone->GetCellManifolds(boneManifolds);
  KyrRawCollint sides;
  bone->GetContextManifolds(contexts, &sides);
  for (int i = 1; i <= contexts.Size(); ++i)
    sideManifolds[i <= sides.Size() && sides[i] > 0 ? 1 : 0].Append(contexts[i]);
  KyrListPtrKyrFace supports[2];
  KyrGMTessformUtilities::GetFaces(sideManifolds[0], supports[0]);
  KyrGMTessformUtilities::GetFaces(sideManifolds[1], supports[1]);
  if (ordered.Size() < 2) return Failed();
  // The length of the whole bone, the divisor of each new ratio.
  double total = 0.0;
  for (int i = 1; i <= lengths.Size(); ++i) total += lengths[i];

  // 2. The new ratio of each ratio H-vertex, measured along the whole bone.
  std::vector<double> newRatios;
  KyrListPtrKyrHVertex dropped;
  KyrListPtrOf<KyrHEdge> hedges;
  for (KyrHVertex* hvertex : ratios) {
    if (hvertex == nullptr) return Failed();
    KyrRatioHVertex* ratio = hvertex->GetAsRatioHVertex();
    if (ratio == nullptr) continue;
    double rho = ratio->GetRatio();
    KyrHEdge* hedge = ratio->GetHEdge();
    if (hedge == nullptr) return Failed();
    // A ratio H-vertex without a reference serves as its own, and its position then decides the
    // direction.
    KyrHVertex* from = ratio->GetReferenceHVertex() ? ratio->GetReferenceHVertex() : hvertex;
    // Recorded before the face is checked, so the H-edge of a dropped ratio H-vertex is also
    // reused or removed at the end.
    hedges.Append(hedge);
    int rank = 0;
    // The cache lists and the pieces share their rank, so the list holding the H-vertex leads to
    // the piece it was measured on.
    for (int k = 1; k <= _HGeometryHVertexLists.Size() && rank == 0; ++k)
      if (_HGeometryHVertexLists[k] && _HGeometryHVertexLists[k]->Locate(hvertex) != 0) rank = k;
    KyrDRepSeed* seed =
        rank > 0 && rank <= _HGeometryPieces.Size() ? _HGeometryPieces[rank] : nullptr;
    KyrGMLiveFilletRibbonPiece* piece = seed ? seed->GetAsFilletRibbonPiece() : nullptr;
    if (piece == nullptr) return Failed();
    KyrListPtrKyrFace pieceSupports[2], rep;
    piece->GetSupportFaces(pieceSupports[0], pieceSupports[1]);
    seed->GetRep(rep);
    // The ratio is relative to one face, so a piece standing for several cannot be placed along
    // the bone.
    if (rep.Size() != 1 || rep[1] == nullptr) return Failed();
    KyrFace* face = rep[1];
    const int k = ordered.Locate(face);
    // The piece's face is no longer part of the ordered bone. Newer levels drop the H-vertex;
    // older ones give up on the whole update.
    if (k == 0) {
      if (!newer) {
        if (level < KyrOrxVersionLevel_AdvancedFilletRecognizerFix) KyrOrxnull(__FILE__, __LINE__);
        return kFail;
      }
      dropped.Append(hvertex);
      continue;
    }
    const int isopar = k <= isopars.Size() ? isopars[k] : 0;
    if (isopar != 1 && isopar != 2) return Failed();
    double s0 = 0.0, s1 = 0.0;
    if (FaceEndParameters(configuration, face, isopar,
                          k <= startEdges.Size() ? startEdges[k] : nullptr,
                          k <= farEdges.Size() ? farEdges[k] : nullptr,
                          k <= startVertices.Size() ? startVertices[k] : nullptr,
                          k <= farVertices.Size() ? farVertices[k] : nullptr, s0, s1) != 0) {
      // Reported but not fatal, because s0 and s1 are read only when the reference is a ratio
      // H-vertex.
      KyrOrxnull(__FILE__, __LINE__);
      s0 = s1 = 0.0;
    }
    // Turns rho around where needed, so that it counts from the start of the face in bone order.
    // Adding it to the lengths before the face would be wrong otherwise.
    if (MakeRatioFromReferenceHVertex(from, face, pieceSupports[0], pieceSupports[1], s0, s1,
                                      isopar, ordered, rho) != 0)
      return Failed();
    double along = 0.0;
    for (int i = 1; i < k; ++i) {
      if (ordered[i] == nullptr) return Failed();
      along += i <= lengths.Size() ? lengths[i] : 0.0;
    }
    // With lengths 2, 3, 5 and rho 0.5 on the second face, along is 2 + 1.5 = 3.5 and the new
    // ratio is 3.5 / 10 = 0.35. A bone of zero length gives 0.
    along += rho * (k <= lengths.Size() ? lengths[k] : 0.0);
    newRatios.push_back(total != 0.0 ? along / total : 0.0);
  }
  // 3. The ratio H-vertices whose face left the bone leave the cache.
  for (KyrHVertex* hvertex : dropped) {
    ratios.RemoveValue(hvertex);
    for (int k = 1; k <= _HGeometryHVertexLists.Size(); ++k) {
      KyrListPtrKyrHVertex* list = _HGeometryHVertexLists[k];
      const int at = list ? list->Locate(hvertex) : 0;
      if (at == 0) continue;
      // The radius and D lists are parallel to the H-vertex list, so the same position leaves all
      // three. Ranks count from 1, but these two arrays start at 0, hence k - 1.
      list->RemovePosition(at);
      if (_HGeometryRadiusLists && k <= _NbHGeometryRadiusLists &&
          at <= _HGeometryRadiusLists[k - 1].Size())
        _HGeometryRadiusLists[k - 1].RemovePosition(at);
      if (_HGeometryDLists && k <= _NbHGeometryRadiusLists && at <= _HGeometryDLists[k - 1].Size())
        _HGeometryDLists[k - 1].RemovePosition(at);
      KyrLiveBody* live = KyrLiveBody::GetLiveBody(body);
      if (live != nullptr) live->Remove(static_cast<KyrHGeometry*>(hvertex));
      break;
    }
  }
  if (hedges.Size() == 0) return Failed();

  // 5. The pseudo supports and the pool of supports of the bone's H-edge.
  KyrListPtrKyrCellManifold defining, pseudo, pool;
  for (KyrHVertex* hvertex : intersections) {
    KyrIntersectionHVertex* x = hvertex ? hvertex->GetAsIntersectionHVertex() : nullptr;
    if (x == nullptr) return Failed();
    for (int i = 1; i <= x->GetNbIntersectionContexts(); ++i) {
      KyrListPtrKyrCellManifold list;
      x->GetIntersectionContext(i, list);
      for (KyrCellManifold* manifold : list) {
        if (manifold == nullptr) return Failed();
        defining.Append(manifold);
      }
    }
  }
  KyrListPtrKyrCellManifold rest;
  for (KyrCellManifold* manifold : defining) {
    // A manifold named once goes to pseudo, a repeated one to the pool: contexts A, B and B, C
    // give A and C as pseudo supports and B as a support. Newer levels also send a manifold named
    // once to the pool if it already supports the bone.
    int count = 0;
    for (KyrCellManifold* other : defining)
      if (other == manifold) ++count;
    const bool single = count == 1 && (!newer || (sideManifolds[0].Locate(manifold) == 0 &&
                                                  sideManifolds[1].Locate(manifold) == 0));
    (single ? pseudo : rest).Append(manifold);
  }
  // Newer levels also reuse the old H-edges: their supports join the pool, and their limits become
  // pseudo supports unless they belong to the bone or its supports.
  if (newer) {
    for (KyrHEdge* hedge : hedges) {
      if (hedge == nullptr) continue;
      KyrListPtrKyrCellManifold hedgeSupports[2], limits;
      hedge->GetSupports(hedgeSupports);
      pool.Append(hedgeSupports[0]);
      pool.Append(hedgeSupports[1]);
      hedge->GetLimits(limits);
      limits.RemoveDuplicates();
      for (KyrCellManifold* manifold : limits)
        if (boneManifolds.Locate(manifold) == 0 && sideManifolds[0].Locate(manifold) == 0 &&
            sideManifolds[1].Locate(manifold) == 0)
          pseudo.Append(manifold);
    }
  }
  pool.Append(rest);
  pool.RemoveDuplicates();
  pseudo.RemoveDuplicates();

  // 6 and 7. The two sides of the H-edge from the smooth skins of the pool.
  KyrLiveBody* live = KyrLiveBody::GetLiveBody(body);
  if (live == nullptr) return Failed();
  KyrListPtrListPOfKyrCellManifold skins;
  KyrGMTessformUtilities::GetSmoothSkins(configuration, factory, pool, body, skins);
  // The skins are allocated lists, so each return from here to the end of the distribution must
  // free them.
  auto freeSkins = [&skins]() {
    for (KyrListPtrKyrCellManifold* skin : skins) delete skin;
  };
  // The H-edge has two sides, so fewer than two skins cannot define it.
  if (skins.Size() < 2 || skins[1] == nullptr || skins[2] == nullptr) {
    freeSkins();
    return kFail;
  }
  KyrListPtrKyrCellManifold hedgeSides[2];
  // Two skins map directly onto the two sides. In the other cases the first skin opens side 0 and
  // the rest are distributed one by one.
  if (skins.Size() == 2 && newer) {
    hedgeSides[0] = *skins[1];
    hedgeSides[1] = *skins[2];
  } else {
    hedgeSides[0] = *skins[1];
    KyrListPtrKyrFace sideFaces[2];
    KyrGMTessformUtilities::GetFaces(hedgeSides[0], sideFaces[0]);
    for (int i = 2; i <= skins.Size(); ++i) {
      if (skins[i] == nullptr) {
        freeSkins();
        return Failed();
      }
      KyrListPtrKyrFace skinFaces;
      KyrGMTessformUtilities::GetFaces(*skins[i], skinFaces);
      if (newer) {
        // sigma is the bone side whose supports this skin touches while missing the opposite
        // side's; -1 means both or neither, which decides nothing.
        int sigma = -1;
        if (Share(skinFaces, supports[0]) && !Share(skinFaces, supports[1])) sigma = 0;
        if (Share(skinFaces, supports[1]) && !Share(skinFaces, supports[0])) sigma = 1;
        // tau is the H-edge side that alone already touches the same bone supports. If skin 3
        // touches supports[1] and only hedgeSides[1] does so too, tau is 1 and the skin joins that
        // side.
        int tau = -1;
        if (sigma >= 0) {
          if (Share(sideFaces[0], supports[sigma]) && !Share(sideFaces[1], supports[sigma]))
            tau = 0;
          if (Share(sideFaces[1], supports[sigma]) && !Share(sideFaces[0], supports[sigma]))
            tau = 1;
        }
        // A side that also touches the opposite supports is mixed, so the skin is left to the
        // vertex test below.
        if (tau >= 0 && !Share(sideFaces[tau], supports[1 - sigma])) {
          hedgeSides[tau].Append(*skins[i]);
          sideFaces[tau].Append(skinFaces);
          continue;
        }
      }
      // Skins that continue one another along a side are expected to meet in exactly one vertex;
      // no vertex or several count as a different relation.
      auto oneVertex = [&](const KyrListPtrKyrFace& side) {
        const KyrListPtrKyrFace pair[2] = {side, skinFaces};
        KyrListPtrKyrVertex common;
        KyrGMTessformUtilities::GetCommonBoundingVertices(pair, common);
        return common.Size() == 1;
      };
      if (oneVertex(sideFaces[0])) {
        // A skin that meets side 0 in one vertex but cannot be reached by propagating an edge is
        // left out, without failing.
        if (CanPropagateEdgeBetweenFaceGroups(body, sideFaces[0], skinFaces)) {
          hedgeSides[0].Append(*skins[i]);
          sideFaces[0].Append(skinFaces);
        }
      } else if (sideFaces[1].Size() == 0) {
        hedgeSides[1].Append(*skins[i]);
        sideFaces[1].Append(skinFaces);
      } else if (oneVertex(sideFaces[1])) {
        // On side 1 a failed propagation ends the update, unlike on side 0.
        if (!CanPropagateEdgeBetweenFaceGroups(body, sideFaces[1], skinFaces)) {
          freeSkins();
          return kFail;
        }
        hedgeSides[1].Append(*skins[i]);
        sideFaces[1].Append(skinFaces);
      }
    }
  }
  freeSkins();

  // 8 to 10. The kept H-edge, the ratio H-vertices on it, and the H-edges no longer used.
  KyrHEdge* kept = hedges[1];
  if (kept == nullptr) return Failed();
  kept->SetContexts(hedgeSides, pseudo);
  for (int i = 1; i <= ratios.Size(); ++i) {
    KyrHVertex* hvertex = ratios[i];
    if (hvertex == nullptr) return Failed();
    KyrRatioHVertex* ratio = hvertex->GetAsRatioHVertex();
    // An H-vertex found in none of the cache lists keeps its old parameters.
    bool held = false;
    for (KyrListPtrKyrHVertex* list : _HGeometryHVertexLists)
      if (list && list->Locate(hvertex) != 0) held = true;
    if (ratio == nullptr || !held || static_cast<size_t>(i) > newRatios.size()) continue;
    // The ratios count from the bone's reference H-vertex, which itself gets null so that it does
    // not refer to itself.
    ratio->SetParameters(kept, newRatios[static_cast<size_t>(i - 1)], 1,
                         hvertex == reference ? nullptr : reference);
  }
  // Several ratio H-vertices can share an H-edge; without this it would be removed more than once.
  // Removal waits until the H-vertices have moved to kept.
  hedges.RemoveDuplicates();
  for (KyrHEdge* hedge : hedges) {
    if (hedge == nullptr) return Failed();
    if (hedge != kept) live->Remove(static_cast<KyrHGeometry*>(hedge));
  }
  return 0;
}

// Decides whether the ratio counts from the start or from the far end of the face, and in the
// second case replaces it by 1 - ratio: 0.3 becomes 0.7. On failure ratio is left unchanged.
long KyrFilletManifoldCreatorBase::MakeRatioFromReferenceHVertex(
    KyrHVertex* reference, KyrFace* face, const KyrListPtrKyrFace& side0,
    const KyrListPtrKyrFace& side1, double s0, double s1, int isopar,
    const KyrListPtrKyrFace& ordered, double& ratio) {
  KyrBody* body = HaveCellManifoldManager() ? GetOutputBody() : nullptr;
  KyrGeoFactory* factory = HaveCellManifoldManager() ? GetFactory() : nullptr;
  KyrSoftwareConfiguration* configuration = HaveCellManifoldManager() ? GetConfig() : nullptr;
  if (reference == nullptr || face == nullptr || (isopar != 1 && isopar != 2) || body == nullptr ||
      factory == nullptr || configuration == nullptr)
    return Failed();
  bool reverse = false;
  if (KyrIntersectionHVertex* x = reference->GetAsIntersectionHVertex()) {
    const int p = ordered.Locate(face);
    const bool inner = ordered.Size() > 0 && face != ordered[1] && face != ordered[ordered.Size()];
    if (inner) {
      // An inner face has one before it; a rank of 0 means the face is not in the bone at all.
      if (p < 2 || ordered[p - 1] == nullptr) return Failed();
      KyrListPtrKyrEdge previous;
      KyrGMTessformUtilities::GetBorders(ordered[p - 1], previous);
      bool found = false;
      for (int i = 1; i <= x->GetNbIntersectionContexts() && !found; ++i) {
        KyrListPtrKyrCellManifold list;
        x->GetIntersectionContext(i, list);
        KyrListPtrKyrFace faces;
        KyrGMTessformUtilities::GetFaces(list, faces);
        // Supports run along the bone, so contact with them does not tell which end the reference
        // is at.
        if (Share(faces, side0) || Share(faces, side1)) continue;
        KyrListPtrKyrEdge borders;
        KyrGMTessformUtilities::GetBorders(list, borders);
        for (KyrEdge* edge : borders)
          if (previous.Locate(edge) != 0) found = true;
      }
      // A remaining context bordering the previous face puts the reference at the start, so the
      // ratio stands; otherwise it counts from the far end.
      reverse = !found;
    } else {
      // Starts by assuming the reference lies towards the inside of the bone: the far end of the
      // first face, which reverses, or the start of the last one, which does not.
      reverse = ordered.Size() > 0 && face == ordered[1];
      KyrListPtrKyrFace single;
      single.Append(face);
      bool decided = false;
      for (int i = 1; i <= x->GetNbIntersectionContexts() && !decided; ++i) {
        KyrListPtrKyrCellManifold list;
        x->GetIntersectionContext(i, list);
        KyrListPtrKyrFace faces;
        KyrGMTessformUtilities::GetFaces(list, faces);
        // A context without a smooth frontier to the face marks the outer end, so the assumption
        // is flipped, once at most. On the first face reverse goes from true to false.
        if (!KyrGMTessformUtilities::HaveSmoothFrontier(faces, single, configuration)) {
          reverse = !reverse;
          decided = true;
        }
      }
      // If each frontier is smooth, a context sharing no vertex with the bone is taken as the same
      // sign.
      if (!decided) {
        KyrListPtrKyrVertex boneVertices;
        KyrGMTessformUtilities::GetVerticesFromFaces(ordered, boneVertices);
        for (int i = 1; i <= x->GetNbIntersectionContexts() && !decided; ++i) {
          KyrListPtrKyrCellManifold list;
          x->GetIntersectionContext(i, list);
          KyrListPtrKyrFace faces;
          KyrGMTessformUtilities::GetFaces(list, faces);
          KyrListPtrKyrVertex vertices;
          KyrGMTessformUtilities::GetVerticesFromFaces(faces, vertices);
          bool shares = false;
          for (KyrVertex* vertex : vertices)
            if (boneVertices.Locate(vertex) != 0) shares = true;
          if (!shares) {
            reverse = !reverse;
            decided = true;
          }
        }
      }
    }
  } else if (reference->GetAsRatioHVertex() != nullptr) {
    KyrMathPoint position;
    // A ratio H-vertex has no contexts to compare, so its position is projected on the surface and
    // the nearer end parameter decides.
    if (reference->GetPosition(position) != 0) return Failed();
    KyrSurface* surface = face->GetSurface();
    if (surface == nullptr) return Failed();
    KyrDistanceMinPtSur* distance =
        KyrCreateDistanceMin(factory, configuration, position, surface, 1, 1);
    if (distance == nullptr) return Failed();
    distance->Run();
    // The parameter is taken before the distance object is removed.
    const KyrSurParam nearest = distance->GetSurParam();
    distance->Remove();
    // Isopar 1 is followed along V, isopar 2 along U.
    const double t = isopar == 1 ? nearest.GetV() : nearest.GetU();
    // With s0 = 0, s1 = 10 and t = 8, the far end is nearer (2 against 8) and the ratio is
    // reversed. A tie also reverses.
    reverse = std::fabs(t - s1) <= std::fabs(t - s0);
  } else {
    return Failed();
  }
  if (reverse) ratio = 1.0 - ratio;
  return 0;
}

// True as soon as an edge propagated from a border of group A over the faces of both groups
// arrives at a border of group B. An empty group gives false. Borders are gathered face by face,
// so edges between two faces of one group are included.
bool KyrFilletManifoldCreatorBase::CanPropagateEdgeBetweenFaceGroups(
    KyrBody* body, const KyrListPtrKyrFace& groupA, const KyrListPtrKyrFace& groupB) {
  if (body == nullptr || groupA.Size() == 0) return false;
  KyrSoftwareConfiguration* configuration = HaveCellManifoldManager() ? GetConfig() : nullptr;
  KyrListPtrKyrEdge bordersA, bordersB;
  for (KyrFace* face : groupA) {
    KyrListPtrKyrEdge own;
    KyrGMTessformUtilities::GetBorders(face, own);
    bordersA.Append(own);
  }
  for (KyrFace* face : groupB) {
    KyrListPtrKyrEdge own;
    KyrGMTessformUtilities::GetBorders(face, own);
    bordersB.Append(own);
  }
  KyrListPtrKyrFace both = groupA;
  both.Append(groupB);
  for (KyrEdge* edge : bordersA) {
    if (edge == nullptr) continue;
    KyrListPtrKyrEdge propagated;
    KyrGMTessformUtilities::PropagateEdgeOnFaces(configuration, *edge, both, *body, propagated);
    for (KyrEdge* other : propagated)
      if (bordersB.Locate(other) != 0) return true;
  }
  return false;
}

// First makes a ratio H-vertex for each unlimited one, then swaps them into the cache. A failure
// while making them removes the new ones and leaves the cache untouched. On success unlimited ends
// up empty.
long KyrFilletManifoldCreatorBase::ReplaceUnlimitedIntersectionHVertices(
    KyrListPtrKyrHVertex& unlimited, KyrHVertex* reference, KyrHEdge* hedge,
    const KyrListPtrKyrFace& ordered, const KyrListPtrKyrFace& side0,
    const KyrListPtrKyrFace& side1, const KyrRawColldouble& lengths) {
  if (unlimited.Size() == 0) return 0;
  KyrBody* body = HaveCellManifoldManager() ? GetOutputBody() : nullptr;
  KyrLiveBody* live = body ? KyrLiveBody::GetLiveBody(body) : nullptr;
  KyrGeoFactory* factory = HaveCellManifoldManager() ? GetFactory() : nullptr;
  if (reference == nullptr || hedge == nullptr || live == nullptr || factory == nullptr)
    return kFail;
  // Parallel to unlimited; a null entry there gets a null here so that the indexes keep matching.
  KyrListPtrKyrHVertex made;
  auto fail = [&]() {
    for (KyrHVertex* hvertex : made)
      if (hvertex != nullptr) live->Remove(static_cast<KyrHGeometry*>(hvertex));
    return kFail;
  };
  KyrListPtrKyrFace pool;
  KyrFace* first = ordered.Size() > 0 ? ordered[1] : nullptr;
  KyrFace* last = ordered.Size() > 0 ? ordered[ordered.Size()] : nullptr;
  for (KyrHVertex* hvertex : unlimited) {
    if (hvertex == nullptr) {
      made.Append(nullptr);
      continue;
    }
    KyrIntersectionHVertex* x = hvertex->GetAsIntersectionHVertex();
    if (x == nullptr) return fail();
    KyrFace* at = nullptr;
    for (int i = 1; i <= x->GetNbIntersectionContexts() && at == nullptr; ++i) {
      KyrListPtrKyrCellManifold list;
      x->GetIntersectionContext(i, list);
      KyrListPtrKyrFace faces, kept;
      KyrGMTessformUtilities::GetFaces(list, faces);
      // Support faces run along the bone and do not show where the limit is, so they are left out.
      for (KyrFace* face : faces)
        if (side0.Locate(face) == 0 && side1.Locate(face) == 0) kept.Append(face);
      pool.Append(kept);
      for (KyrFace* face : ordered)
        if (kept.Locate(face) != 0) at = face;
    }
    pool.RemoveDuplicates();
    double t = 0.0;
    // No face before the last one holds the limit, so t is an extremity: 0 if a gathered face
    // shares a vertex with the first bone face, else 1 if it shares one with the last. The first
    // face is asked first.
    if (last != nullptr && (at == nullptr || at == last)) {
      bool decided = false;
      for (KyrFace* face : pool) {
        if (face == nullptr) continue;
        KyrListPtrKyrVertex common;
        if (first != nullptr) KyrGMTessformUtilities::GetCommonVertices(*face, *first, common);
        if (common.Size() > 0) {
          t = 0.0;
          decided = true;
          break;
        }
        KyrGMTessformUtilities::GetCommonVertices(*face, *last, common);
        if (common.Size() > 0) {
          t = 1.0;
          decided = true;
          break;
        }
      }
      if (!decided) return fail();
    } else {
      if (at == nullptr) return fail();
      const int p = ordered.Locate(at);
      double before = 0.0, total = 0.0;
      for (int i = 1; i <= ordered.Size(); ++i) {
        const double length = i <= lengths.Size() ? lengths[i] : 0.0;
        // Includes the length of the face itself, placing the H-vertex at its far end: lengths 2,
        // 3, 5 and the second face give 5 / 10 = 0.5.
        if (i <= p) before += length;
        total += length;
      }
      if (total == 0.0) return fail();
      t = before / total;
    }
    KyrRatioHVertex* ratio =
        KyrGMLiveFilletUtilities::CreateRatioHVertex(live, hedge, t, 1, reference);
    if (ratio == nullptr) return fail();
    // Appended before the position is read, so that fail also removes this one.
    made.Append(ratio);
    KyrMathPoint position;
    if (hvertex->GetPosition(position) != 0) return fail();
    // Takes over the old position, so the replacement stays at the same point.
    ratio->SetPosition(position);
  }
  // The new H-vertices take the places of the old ones in the cache, in every rank that holds
  // one (the cache lets two ranks hold one H-vertex, and its query then reads it twice); each old
  // one is removed once, after the last rank let go of it.
  const KyrListPtrKyrHVertex replaced = unlimited;
  std::vector<bool> placed(static_cast<size_t>(replaced.Size()) + 1, false);
  for (KyrListPtrKyrHVertex* list : _HGeometryHVertexLists) {
    if (list == nullptr) continue;
    for (int j = 1; j <= list->Size(); ++j) {
      // Replacing in place keeps the position within the list, on which the radius and D lists
      // depend.
      KyrHVertex* old = (*list)[j];
      const int i = old ? replaced.Locate(old) : 0;
      if (i == 0 || made[i] == nullptr) continue;
      (*list)[j] = made[i];
      placed[static_cast<size_t>(i)] = true;
    }
  }
  for (int i = 1; i <= replaced.Size(); ++i) {
    // An H-vertex found in no cache list stays in unlimited, and its replacement stays in made for
    // removal.
    if (!placed[static_cast<size_t>(i)]) continue;
    live->Remove(static_cast<KyrHGeometry*>(replaced[i]));
    unlimited[i] = nullptr;
    // The cache now holds this one, so the cleanup below must not remove it.
    made[i] = nullptr;
  }
  unlimited.RemoveNulls();
  made.RemoveNulls();
  // Success requires that each one was placed. Otherwise the unplaced replacements are removed and
  // the call fails, while the swaps already done remain.
  if (unlimited.Size() == 0 && made.Size() == 0) return 0;
  for (KyrHVertex* hvertex : made) live->Remove(static_cast<KyrHGeometry*>(hvertex));
  return kFail;
}
