// The repair of the cached ratio H-vertices of one bone (older levels): the H-vertex at each end
// of the bone is found, from the end cells recorded on it or from the topology around the end,
// the bone's faces are ordered from the reference end and its ratio H-vertices re-expressed
// along one H-edge over the whole bone.

#include <vector>

#include "KyrBody.h"
#include "KyrBoneFillet.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrFilletManifoldCreatorBase.h"
#include "KyrGMLiveFilletUtilities.h"
#include "KyrGMTessformUtilities.h"
#include "KyrHEdge.h"
#include "KyrIntersectionHVertex.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrRatioHVertex.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrVertex.h"
#include "live/KyrCellManifold.h"
#include "live/KyrHVertex.h"
#include "live/KyrLiveBody.h"

namespace {

constexpr long kFail = static_cast<long>(0x80004005L);

// Index 0 and index 1 describe the two ends: ends[i] and vertices[i] belong together. Later code
// reads the vertex as the end itself when the edge list is empty.
long BoneEnds(KyrSoftwareConfiguration* configuration, KyrBody* body,
              const KyrListPtrKyrFace& faces, const KyrListPtrKyrFace& supports0,
              const KyrListPtrKyrFace& supports1, KyrListPtrKyrEdge ends[2],
              KyrVertex* vertices[2]) {
  KyrGMLiveFilletUtilities utilities(configuration);
  return utilities.GetEndCells(body, faces, supports0, supports1, ends[0], ends[1], vertices[0],
                               vertices[1], false);
}

bool SimilarEnds(const KyrListPtrKyrEdge& edges1, KyrVertex* vertex1,
                 const KyrListPtrKyrEdge& edges2, KyrVertex* vertex2) {
  return KyrGMLiveFilletUtilities::AreSimilarEndCells(edges1, vertex1, edges2, vertex2);
}

// The bone face at the end (E, V), the other end settling a two-face bone; null when none.
KyrFace* EndFace(KyrSoftwareConfiguration* configuration, KyrBody* body,
                 const KyrListPtrKyrFace& faces, const KyrListPtrKyrEdge& endEdges,
                 KyrVertex* endVertex, const KyrListPtrKyrEdge& otherEdges,
                 KyrVertex* otherVertex) {
  KyrGMLiveFilletUtilities utilities(configuration);
  KyrFace* face = nullptr;
  if (utilities.GetEndFace(body, faces, endEdges, endVertex, otherEdges, otherVertex, face, true) !=
      0)
    return nullptr;
  return face;
}

// Orders the bone faces from the start end towards the far end. The inner edge lists of
// startEdgesPerFace and farEdgesPerFace pass to the caller, which must delete them; the per-face
// lists run parallel to ordered.
long OrderedBone(KyrSoftwareConfiguration* configuration, KyrBody* body,
                 const KyrListPtrKyrFace& faces, const KyrListPtrKyrFace& supports0,
                 const KyrListPtrKyrFace& supports1, const KyrListPtrKyrEdge& startEdges,
                 KyrVertex* startVertex, const KyrListPtrKyrEdge& farEdges, KyrVertex* farVertex,
                 KyrListPtrKyrFace& ordered, KyrListPtrListPOfKyrEdge& startEdgesPerFace,
                 KyrListPtrListPOfKyrEdge& farEdgesPerFace, KyrListPtrKyrVertex& startVertices,
                 KyrListPtrKyrVertex& farVertices) {
  KyrGMLiveFilletUtilities utilities(configuration);
  int side = 0;
  return utilities.OrderBoneCells(body, faces, supports0, supports1, startEdges, startVertex,
                                  farEdges, farVertex, ordered, startEdgesPerFace, farEdgesPerFace,
                                  startVertices, farVertices, side);
}

// The edge, vertex and isopar lists must follow the order of ordered, and lengths[i] is later read
// as the length of ordered[i].
long FaceLengths(KyrSoftwareConfiguration* configuration, const KyrListPtrKyrFace& ordered,
                 const KyrListPtrListPOfKyrEdge& startEdges,
                 const KyrListPtrListPOfKyrEdge& farEdges, const KyrListPtrKyrVertex& startVertices,
                 const KyrListPtrKyrVertex& farVertices, const KyrRawCollint& isopars,
                 KyrRawColldouble& lengths) {
  KyrGMLiveFilletUtilities utilities(configuration);
  return utilities.ComputeFilletLengths(ordered, startEdges, farEdges, startVertices, farVertices,
                                        isopars, lengths);
}

// Adds each vertex once, also against what the list already holds: edges p-q and q-r give p, q, r,
// and a closed edge gives one vertex.
void EndpointsOf(const KyrListPtrKyrEdge& edges, KyrListPtrKyrVertex& vertices) {
  for (KyrEdge* edge : edges) {
    if (edge == nullptr) continue;
    KyrVertex* a = nullptr;
    KyrVertex* b = nullptr;
    edge->GetVertices(&a, &b);
    if (a && vertices.Locate(a) == 0) vertices.Append(a);
    if (b && vertices.Locate(b) == 0) vertices.Append(b);
  }
}

// Compares faces by pointer; an empty list shares nothing.
bool Share(const KyrListPtrKyrFace& first, const KyrListPtrKyrFace& second) {
  for (KyrFace* face : first)
    if (second.Locate(face) != 0) return true;
  return false;
}

}  // namespace

// Finds an H-vertex for each end, orders the faces from the reference end, measures them, lets
// UpdateCachedRatioHVertices rewrite the ratios, and then replaces the unlimited intersection
// H-vertices of this bone. It returns 0 without touching anything when there is nothing to join,
// no ratio H-vertex, or no reference end.
long KyrFilletManifoldCreatorBase::FixCachedRatioHVertices(KyrBoneFillet* bone,
                                                           KyrListPtrKyrHVertex& unlimited,
                                                           const KyrListPtrKyrFace& jointFaces) {
  KyrSoftwareConfiguration* configuration = HaveCellManifoldManager() ? GetConfig() : nullptr;
  const int level = configuration ? configuration->GetOrxLevel("") : 0;
  // From this level recorded end cells are tried first, and a ratio H-vertex may hold an end that
  // has no intersection H-vertex.
  const bool sheet = level >= KyrOrxVersionLevel_FilletRecog_VariableFillet_SheetBody;
  KyrBody* body = HaveCellManifoldManager() ? GetOutputBody() : nullptr;
  KyrLiveBody* live = body ? KyrLiveBody::GetLiveBody(body) : nullptr;
  if (bone == nullptr || live == nullptr) {
    KyrOrxnull(__FILE__, __LINE__);
    return kFail;
  }
  KyrListPtrKyrCellManifold manifolds;
  bone->GetCellManifolds(manifolds);
  KyrListPtrKyrFace faces;
  KyrGMTessformUtilities::GetFaces(manifolds, faces);
  // A bone of one face has no pieces to join, so its ratios need no new base.
  if (faces.Size() < 2) return 0;
  KyrListPtrKyrHVertex intersections, ratios;
  if (GetBoneHVertices(faces, intersections, ratios) != 0) return kFail;
  if (ratios.Size() == 0) return 0;
  KyrListPtrKyrCellManifold contexts;
  KyrRawCollint sides;
  bone->GetContextManifolds(contexts, &sides);
  KyrListPtrKyrCellManifold supportManifolds[2];
  // A positive side goes to list 1, and zero, negative or missing sides go to list 0: sides 1, 0,
  // 1 put contexts 1 and 3 in list 1 and context 2 in list 0.
  for (int i = 1; i <= contexts.Size(); ++i)
    supportManifolds[i <= sides.Size() && sides[i] > 0 ? 1 : 0].Append(contexts[i]);
  KyrListPtrKyrFace supports[2];
  KyrGMTessformUtilities::GetFaces(supportManifolds[0], supports[0]);
  KyrGMTessformUtilities::GetFaces(supportManifolds[1], supports[1]);

  KyrListPtrKyrEdge ends[2];
  KyrVertex* endVertices[2] = {nullptr, nullptr};
  if (BoneEnds(configuration, body, faces, supports[0], supports[1], ends, endVertices) != 0)
    return kFail;
  int k = 1;
  // An undecided reference end is not an error; the bone keeps its ratios as they are.
  if (GetBoneReferenceEnd(ends[0], ends[1], endVertices[0], endVertices[1], k) != 0) return 0;
  // The reference end is counted from 1 while the arrays start at 0: k = 2 gives r = 1, and 1 - r
  // is then the far end.
  int r = k - 1;
  KyrIntersectionHVertex* atEnd[2] = {nullptr, nullptr};
  KyrRatioHVertex* ratioAtEnd[2] = {nullptr, nullptr};
  for (int j = 0; j < 2; ++j) {
    const int o = 1 - j;
    // A match on the recorded cells settles this end. A missing or ambiguous match falls through
    // to the search by topology.
    if (sheet && GetReferenceHVertexFromEndCells(intersections, ratios, ends[j], endVertices[j],
                                                 atEnd[j], ratioAtEnd[j]) == 0)
      continue;
    const long found = GetBoneReferenceIntersectionHVertex(
        intersections, ends[j], endVertices[j], supports[0], supports[1], jointFaces, atEnd[j]);
    // Older levels need an intersection H-vertex at both ends and otherwise leave the bone
    // unchanged.
    if (!sheet && found != 0) return 0;
    if (sheet && atEnd[j] == nullptr && ratioAtEnd[j] == nullptr)
      GetBoneReferenceRatioHVertex(ratios, ends[j], endVertices[j], ends[o], endVertices[o],
                                   supports[0], supports[1], *bone, ratioAtEnd[j]);
  }
  // An intersection H-vertex is preferred as the reference. If end 0 was chosen but only end 1 has
  // one, r becomes 1. This must come before the ordering, which starts from ends[r].
  if (sheet && atEnd[r] == nullptr && atEnd[1 - r] != nullptr) r = 1 - r;
  KyrHVertex* reference =
      atEnd[r] ? static_cast<KyrHVertex*>(atEnd[r]) : static_cast<KyrHVertex*>(ratioAtEnd[r]);
  KyrHVertex* other = atEnd[1 - r] ? static_cast<KyrHVertex*>(atEnd[1 - r])
                                   : static_cast<KyrHVertex*>(ratioAtEnd[1 - r]);
  // Both ends must be held, even though the far one is used only to find the limits of a new
  // H-edge.
  if (reference == nullptr || other == nullptr) return kFail;

  KyrListPtrKyrFace ordered;
  KyrListPtrListPOfKyrEdge startEdges, farEdges;
  KyrListPtrKyrVertex startVertices, farVertices;
  // The inner lists are owned here from the ordering on, so each later way out, exceptions
  // included, has to run this once.
  auto release = [&]() {
    for (KyrListPtrKyrEdge* list : startEdges) delete list;
    for (KyrListPtrKyrEdge* list : farEdges) delete list;
  };
  long result = 0;
  try {
    if (OrderedBone(configuration, body, faces, supports[0], supports[1], ends[r], endVertices[r],
                    ends[1 - r], endVertices[1 - r], ordered, startEdges, farEdges, startVertices,
                    farVertices) != 0 ||
        ordered.Size() == 0) {
      release();
      return kFail;
    }
    KyrRawCollint isopars;
    GetTracksIsopars(ordered, isopars);
    // The ordering can keep fewer faces than the bone has, so the one-face case is tested again.
    if (ordered.Size() == 1) {
      release();
      return 0;
    }
    KyrRawColldouble lengths;
    // From here on a failure is noted in result instead of returning; the later steps check it,
    // and release runs at the common end.
    if (FaceLengths(configuration, ordered, startEdges, farEdges, startVertices, farVertices,
                    isopars, lengths) != 0) {
      KyrOrxnull(__FILE__, __LINE__);
      result = kFail;
    }
    if (result == 0 &&
        UpdateCachedRatioHVertices(bone, ratios, intersections, reference, ordered, startEdges,
                                   farEdges, startVertices, farVertices, isopars, lengths) != 0)
      result = kFail;
    KyrListPtrKyrHVertex orderedIntersections, orderedRatios;
    // The cache is read again because the update may have dropped ratio H-vertices and has moved
    // the others to one H-edge.
    if (result == 0 && GetBoneHVertices(ordered, orderedIntersections, orderedRatios) != 0) {
      KyrOrxnull(__FILE__, __LINE__);
      result = kFail;
    }
    // The caller's list is narrowed to the H-vertices found on this bone, each taken once.
    KyrListPtrKyrHVertex unfixed;
    for (KyrHVertex* hvertex : unlimited)
      if (orderedIntersections.Locate(hvertex) != 0 && unfixed.Locate(hvertex) == 0)
        unfixed.Append(hvertex);
    if (result == 0 && unfixed.Size() > 0) {
      KyrHEdge* hedge = nullptr;
      // Stops at the first ratio H-vertex with an H-edge. After the update they share one, so the
      // first is enough; hedge stays null when there is none.
      for (KyrHVertex* hvertex : orderedRatios) {
        KyrRatioHVertex* ratio = hvertex ? hvertex->GetAsRatioHVertex() : nullptr;
        if (ratio != nullptr && (hedge = ratio->GetHEdge()) != nullptr) break;
      }
      // Without an H-edge to reuse, one is built from the manifolds of the support faces, each
      // manifold entered once per side.
      if (hedge == nullptr) {
        KyrListPtrKyrCellManifold sideManifolds[2], limits;
        for (int side = 0; side < 2; ++side)
          for (KyrFace* face : supports[side]) {
            KyrCellManifold* manifold = face ? live->GetCellManifoldFromCell(face) : nullptr;
            if (manifold && sideManifolds[side].Locate(manifold) == 0)
              sideManifolds[side].Append(manifold);
          }
        // An end held by a ratio H-vertex gives null here instead of an intersection H-vertex.
        GetLimitingCellManifolds(ordered, supports[0], supports[1],
                                 reference->GetAsIntersectionHVertex(),
                                 other->GetAsIntersectionHVertex(), limits);
        // An H-edge needs supports on both sides, so an empty side gets a pseudo support derived
        // from the opposite one. Side 0 is filled before side 1 is looked at.
        if ((sideManifolds[0].Size() == 0 &&
             GetHEdgePseudoSupport(ordered, sideManifolds[1], sideManifolds[0]) != 0) ||
            (sideManifolds[1].Size() == 0 &&
             GetHEdgePseudoSupport(ordered, sideManifolds[0], sideManifolds[1]) != 0)) {
          KyrOrxnull(__FILE__, __LINE__);
          result = kFail;
        } else {
          hedge = KyrGMLiveFilletUtilities::CreateHEdge(live, sideManifolds, limits, 1);
        }
      }
      // A null hedge is turned down inside this call, so CreateHEdge needs no check of its own.
      if (result == 0 &&
          ReplaceUnlimitedIntersectionHVertices(unfixed, reference, hedge, ordered, supports[0],
                                                supports[1], lengths) != 0) {
        KyrOrxnull(__FILE__, __LINE__);
        result = kFail;
      }
    }
  } catch (...) {
    release();
    throw;
  }
  release();
  return result;
}

// Intersection H-vertices take precedence: ratio H-vertices are searched only when none of the
// former matches. On success one of the two outputs is set; on failure both stay null.
long KyrFilletManifoldCreatorBase::GetReferenceHVertexFromEndCells(
    const KyrListPtrKyrHVertex& intersections, const KyrListPtrKyrHVertex& ratios,
    const KyrListPtrKyrEdge& endEdges, KyrVertex* endVertex, KyrIntersectionHVertex*& intersection,
    KyrRatioHVertex*& ratio) {
  intersection = nullptr;
  ratio = nullptr;
  // The one H-vertex of `candidates` with a recorded end similar to this one; null and false
  // when none, the last match and true (ambiguous) when several.
  auto search = [&](const KyrListPtrKyrHVertex& candidates, KyrHVertex*& match) {
    // The search counts on past the first match, because more than one match makes the end
    // ambiguous.
    int matches = 0;
    match = nullptr;
    for (KyrHVertex* hvertex : candidates) {
      if (hvertex == nullptr) continue;
      KyrListPtrListPOfKyrEdge edges;
      KyrListPtrKyrVertex vertices;
      GetEndCellListFromHVertex(hvertex, edges, vertices);
      bool similar = false;
      // Stops at the first similar end, so an H-vertex with several recorded ends counts once. The
      // vertex list may be shorter than the edge list; a missing vertex is passed as null.
      for (int e = 1; e <= edges.Size() && !similar; ++e)
        if (edges[e] != nullptr &&
            SimilarEnds(*edges[e], e <= vertices.Size() ? vertices[e] : nullptr, endEdges,
                        endVertex))
          similar = true;
      // The lists belong to this loop and are deleted before the candidate can be skipped.
      for (KyrListPtrKyrEdge* list : edges) delete list;
      if (!similar) continue;
      ++matches;
      match = hvertex;
    }
    return matches;
  };
  KyrHVertex* match = nullptr;
  const int found = search(intersections, match);
  if (found > 0) {
    // Two matching intersection H-vertices fail at once; the ratio H-vertices are not used to
    // break the tie.
    if (found > 1) return kFail;
    intersection = match->GetAsIntersectionHVertex();
    return 0;
  }
  if (search(ratios, match) != 1) return kFail;
  ratio = match->GetAsRatioHVertex();
  return 0;
}

// Returns the first intersection H-vertex whose contexts meet the end in enough manifolds. The
// candidates' order matters, since later ones are not compared.
long KyrFilletManifoldCreatorBase::GetBoneReferenceIntersectionHVertex(
    const KyrListPtrKyrHVertex& intersections, const KyrListPtrKyrEdge& endEdges,
    KyrVertex* endVertex, const KyrListPtrKyrFace& side0, const KyrListPtrKyrFace& side1,
    const KyrListPtrKyrFace& jointFaces, KyrIntersectionHVertex*& reference) {
  reference = nullptr;
  KyrBody* body = HaveCellManifoldManager() ? GetOutputBody() : nullptr;
  if (body == nullptr) return kFail;
  KyrSoftwareConfiguration* configuration = GetConfig();
  // Whether an end edge bounds a joint face.
  bool jointContact = false;
  // An end that is a single vertex has no edges, so jointContact stays false and the weaker rule
  // for two manifolds cannot apply to it.
  for (KyrEdge* edge : endEdges) {
    if (edge == nullptr) {
      KyrOrxnull(__FILE__, __LINE__);
      return kFail;
    }
    KyrListPtrKyrEdge one;
    one.Append(edge);
    KyrListPtrKyrFace bounded;
    KyrGMTessformUtilities::GetAdjacentFaces(configuration, one, body, bounded);
    if (Share(bounded, jointFaces)) jointContact = true;
  }
  KyrListPtrKyrVertex endPoints;
  // The vertex counts only when the end has no edges.
  if (endEdges.Size() > 0)
    EndpointsOf(endEdges, endPoints);
  else if (endVertex != nullptr)
    endPoints.Append(endVertex);
  for (KyrHVertex* hvertex : intersections) {
    if (hvertex == nullptr) {
      KyrOrxnull(__FILE__, __LINE__);
      return kFail;
    }
    KyrIntersectionHVertex* candidate = hvertex->GetAsIntersectionHVertex();
    if (candidate == nullptr) continue;
    KyrListPtrKyrCellManifold meeting;
    bool off = false;
    for (int i = 1; i <= candidate->GetNbIntersectionContexts(); ++i) {
      KyrListPtrKyrCellManifold list;
      candidate->GetIntersectionContext(i, list);
      KyrListPtrKyrEdge borders;
      KyrGMTessformUtilities::GetBorders(list, borders);
      KyrListPtrKyrVertex listPoints;
      EndpointsOf(borders, listPoints);
      // A context touches the end when one of its border edges starts or stops at an end point;
      // vertices are compared by pointer.
      bool touches = false;
      for (KyrVertex* vertex : listPoints)
        if (endPoints.Locate(vertex) != 0) touches = true;
      if (touches) {
        meeting.Append(list);
        continue;
      }
      KyrListPtrKyrFace faces;
      KyrGMTessformUtilities::GetFaces(list, faces);
      // Marks a context that neither reaches this end nor shares a face with the bone's supports,
      // so it lies elsewhere.
      if (!Share(faces, side0) && !Share(faces, side1)) off = true;
    }
    meeting.RemoveDuplicates();
    // Three manifolds at the end are enough. Two are accepted only if the end borders a joint face
    // and another context lies off the bone. A manifold listed in two contexts was reduced to one
    // beforehand.
    if (meeting.Size() > 2 || (meeting.Size() == 2 && jointContact && off)) {
      reference = candidate;
      return 0;
    }
  }
  return kFail;
}

// Looks for the ratio H-vertex at an extremity of the one H-edge whose supports surround the face
// at this end. The supports are read from the H-edge, not from the two unnamed parameters.
long KyrFilletManifoldCreatorBase::GetBoneReferenceRatioHVertex(
    const KyrListPtrKyrHVertex& ratios, const KyrListPtrKyrEdge& endEdges, KyrVertex* endVertex,
    const KyrListPtrKyrEdge& otherEndEdges, KyrVertex* otherEndVertex, const KyrListPtrKyrFace&,
    const KyrListPtrKyrFace&, KyrBoneFillet& bone, KyrRatioHVertex*& reference) {
  reference = nullptr;
  KyrBody* body = HaveCellManifoldManager() ? GetOutputBody() : nullptr;
  if (body == nullptr) return kFail;
  KyrListPtrKyrCellManifold manifolds;
  bone.GetCellManifolds(manifolds);
  KyrListPtrKyrFace faces;
  KyrGMTessformUtilities::GetFaces(manifolds, faces);
  KyrFace* endFace =
      EndFace(GetConfig(), body, faces, endEdges, endVertex, otherEndEdges, otherEndVertex);
  // Without a face at this end there is nothing to compare the H-edge supports with.
  if (endFace == nullptr) return kFail;
  KyrListPtrKyrFace single, around;
  single.Append(endFace);
  KyrGMTessformUtilities::GetConnectedFaces(single, *body, around);
  KyrHEdge* chosen = nullptr;
  KyrListPtrKyrHVertex kept;
  for (KyrHVertex* hvertex : ratios) {
    KyrRatioHVertex* ratio = hvertex ? hvertex->GetAsRatioHVertex() : nullptr;
    KyrHEdge* hedge = ratio ? ratio->GetHEdge() : nullptr;
    if (hedge == nullptr) continue;
    KyrListPtrKyrCellManifold supports[2];
    hedge->GetSupports(supports);
    // Every support face of both sides must lie around the end face (GetFaces empties its
    // output, so each side is gathered on its own).
    bool atEnd = true;
    for (int side = 0; side < 2; ++side) {
      KyrListPtrKyrFace supportFaces;
      KyrGMTessformUtilities::GetFaces(supports[side], supportFaces);
      for (KyrFace* face : supportFaces)
        if (around.Locate(face) == 0) atEnd = false;
    }
    if (!atEnd) continue;
    if (chosen == nullptr) chosen = hedge;
    // The kept ratio H-vertices must share one H-edge; a second one makes the choice ambiguous.
    if (hedge != chosen) return kFail;
    kept.Append(hvertex);
  }
  long result = kFail;
  for (KyrHVertex* hvertex : kept) {
    KyrRatioHVertex* ratio = hvertex->GetAsRatioHVertex();
    const double value = ratio->GetRatio();
    // The comparison is exact: 0 and 1 are the extremities of the H-edge, and a value such as
    // 0.999 is passed over.
    if (value != 0.0 && value != 1.0) continue;
    // If the H-edge carries both a 0 and a 1, the end cannot be told apart and the search fails.
    if (reference != nullptr) return kFail;
    reference = ratio;
    result = 0;
  }
  return result;
}
