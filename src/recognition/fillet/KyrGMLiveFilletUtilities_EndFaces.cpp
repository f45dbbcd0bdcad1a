// The faces of a fillet bone that carry its ends.

#include <vector>

#include "KyrBody.h"
#include "KyrFace.h"
#include "KyrGMLiveFilletUtilities.h"
#include "KyrGMTessformUtilities.h"
#include "KyrIntersectionHVertex.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrVertex.h"
#include "TopologicalBasic.h"
#include "live/KyrCellManifold.h"

namespace {

// Links the ends of a fillet bone to its faces and tells which end faces the foreign side of an
// intersection. GetEndFaces asks GetEndFace for each end in turn, unless both ends are the same
// seam, and GetEndFace narrows the touching faces until exactly one is left. GetReferenceEnd first
// looks for an end that directly touches a foreign context, then walks outward from the ends over
// the allowed faces. The methods reset their outputs first and return 0 only with a definite
// answer.
constexpr long kFailure = static_cast<long>(0x80004005);

// The bone faces that touch the end: those its edges bound, else those around its vertex.
void EndCandidates(KyrBody* body, const KyrListPtrKyrFace& faces, const KyrListPtrKyrEdge& endEdges,
                   KyrVertex* endVertex, KyrListPtrKyrFace& out) {
  // Edges take precedence, and the vertex is used only when there are none. The result holds bone
  // faces only, each once. An end with neither edges nor vertex leaves it empty, which makes
  // GetEndFace fail.
  out.RemoveAll();
  KyrListPtrKyrFace candidates;
  if (endEdges.Size() > 0) {
    TopologicalBasic::GetBnddFaces(endEdges, body, candidates);
  } else if (endVertex != nullptr) {
    KyrListPtrKyrCell edges, around;
    KyrRawCollint sides;
    TopologicalBasic::GetAllBnddCell(endVertex, body, edges, sides, around);
    for (KyrCell* cell : around) candidates.Append(static_cast<KyrFace*>(cell));
  } else {
    KyrOrxnull(__FILE__, __LINE__);
  }
  for (KyrFace* face : candidates)
    if (face != nullptr && faces.Locate(face) != 0 && out.Locate(face) == 0) out.Append(face);
}

}  // namespace

// Succeeds only when a single bone face remains for the end; `face` stays null otherwise. The
// other end's cells are used only to settle a two-face bone.
long KyrGMLiveFilletUtilities::GetEndFace(KyrBody* body, const KyrListPtrKyrFace& faces,
                                          const KyrListPtrKyrEdge& endEdges, KyrVertex* endVertex,
                                          const KyrListPtrKyrEdge& otherEdges,
                                          KyrVertex* otherVertex, KyrFace*& face, bool useOther) {
  face = nullptr;
  KyrListPtrKyrFace touching;
  EndCandidates(body, faces, endEdges, endVertex, touching);
  // Two-face bones are kept out of this branch because each face has at most the other as a bone
  // neighbour, so counting could not separate them. In a chain F1, F2, F3, F2 counts two
  // neighbours and is dropped, while F1 counts one and stays.
  if (touching.Size() >= 2 && faces.Size() != 2 && body != nullptr) {
    // A face connected to two bone faces or more lies inside the chain, not at its end.
    KyrListPtrKyrFace kept;
    for (KyrFace* candidate : touching) {
      KyrListPtrKyrFace single, connected;
      single.Append(candidate);
      KyrGMTessformUtilities::GetConnectedFaces(single, *body, connected);
      int inBone = 0;
      for (KyrFace* neighbour : connected)
        if (neighbour != nullptr && faces.Locate(neighbour) != 0) ++inBone;
      if (inBone < 2) kept.Append(candidate);
    }
    touching = kept;
  } else if (touching.Size() >= 2 && faces.Size() == 2 && useOther) {
    // Both faces of a two-face bone touch this end: the other end's face is not this one's.
    KyrFace* otherFace = nullptr;
    // The ends are swapped and `useOther` is false, which stops the recursion after one level. The
    // return value is not needed: if the other end is ambiguous too, `otherFace` stays null, both
    // candidates remain and the call fails.
    GetEndFace(body, faces, otherEdges, otherVertex, endEdges, endVertex, otherFace, false);
    if (otherFace != nullptr) touching.RemoveValue(otherFace);
  }
  if (touching.Size() != 1) return kFailure;
  face = touching[1];
  return 0;
}

long KyrGMLiveFilletUtilities::GetEndFaces(KyrBody* body, const KyrListPtrKyrFace& faces,
                                           const KyrListPtrKyrEdge& endEdges1,
                                           KyrVertex* endVertex1,
                                           const KyrListPtrKyrEdge& endEdges2,
                                           KyrVertex* endVertex2, KyrFace*& face1, KyrFace*& face2,
                                           bool useOther) {
  face1 = face2 = nullptr;
  KyrSoftwareConfiguration* configuration = GetSoftwareConfiguration();
  const int level = configuration ? configuration->GetOrxLevel("") : 0;
  if (level >= KyrOrxVersionLevel_FilletRecog_VariableFillet_ClosedBone &&
      AreSameEndCells(endEdges1, nullptr, endEdges2, nullptr)) {
    // A closed bone cut at one seam: the two bone faces along the seam carry the two ends.
    KyrListPtrKyrFace along, seamFaces;
    TopologicalBasic::GetBnddFaces(endEdges1, body, along);
    for (KyrFace* face : along)
      if (face != nullptr && faces.Locate(face) != 0) seamFaces.Append(face);
    // The seam must lie between exactly two bone faces. Which one becomes `face1` follows from
    // their order in the list.
    if (seamFaces.Size() != 2) return kFailure;
    face1 = seamFaces[1];
    face2 = seamFaces[2];
    return 0;
  }
  long result =
      GetEndFace(body, faces, endEdges1, endVertex1, endEdges2, endVertex2, face1, useOther);
  if (result != 0) return result;
  // The two ends change places so that the end being searched comes first. If this call fails,
  // `face1` is already set, so callers must check the result before using either face.
  result = GetEndFace(body, faces, endEdges2, endVertex2, endEdges1, endVertex1, face2, useOther);
  if (result != 0) return result;
  return face1 != nullptr && face2 != nullptr ? 0 : kFailure;
}

// Sets `end` to 1 or 2 on success and leaves it 0 on every failure. At least one support list must
// hold a face, and each end must have either edges or a vertex, but not both.
long KyrGMLiveFilletUtilities::GetReferenceEnd(
    KyrBody* body, const KyrListPtrKyrFace& faces, const KyrListPtrKyrFace& supports1,
    const KyrListPtrKyrFace& supports2, const KyrListPtrKyrEdge& endEdges1,
    const KyrListPtrKyrEdge& endEdges2, KyrVertex* endVertex1, KyrVertex* endVertex2,
    const KyrListPtrKyrFace& excluded, const KyrListPtrKyrFace& walkFaces, KyrHVertex* hvertex,
    int& end) {
  end = 0;
  const KyrListPtrKyrEdge* edges[2] = {&endEdges1, &endEdges2};
  KyrVertex* vertices[2] = {endVertex1, endVertex2};
  auto valid = [](const KyrListPtrKyrEdge& list, KyrVertex* vertex) {
    return (list.Size() > 0) != (vertex != nullptr);
  };
  if (faces.Size() == 0 || !hvertex || !valid(endEdges1, endVertex1) ||
      !valid(endEdges2, endVertex2) || (supports1.Size() == 0 && supports2.Size() == 0))
    return kFailure;
  KyrIntersectionHVertex* intersection = hvertex->GetAsIntersectionHVertex();
  if (!intersection || intersection->GetNbContexts() < 1) return kFailure;
  // The foreign contexts: those holding a cell manifold whose faces touch neither support.
  std::vector<KyrListPtrKyrCellManifold> foreign;
  for (int i = 1; i <= intersection->GetNbContexts(); ++i) {
    KyrListPtrKyrCellManifold context;
    intersection->GetContext(i, context);
    for (KyrCellManifold* manifold : context) {
      if (!manifold) continue;
      KyrListPtrKyrFace own;
      KyrGMTessformUtilities::GetFaces(*manifold, own);
      // One manifold clear of both supports is enough to make the whole context foreign. The break
      // keeps the context from being stored twice.
      if (!KyrGMTessformUtilities::HaveCommonElements(own, supports1) &&
          !KyrGMTessformUtilities::HaveCommonElements(own, supports2)) {
        foreign.push_back(context);
        break;
      }
    }
  }
  if (foreign.empty()) return kFailure;
  // Direct contact of an end with a foreign context.
  KyrListPtrKyrFace collected;
  for (const KyrListPtrKyrCellManifold& context : foreign) {
    KyrListPtrKyrFace contextFaces;
    KyrGMTessformUtilities::GetFaces(context, contextFaces);
    KyrListPtrKyrVertex contextVertices;
    KyrGMTessformUtilities::GetVerticesFromFaces(contextFaces, contextVertices);
    for (KyrCellManifold* manifold : context) {
      // The faces are gathered even after an end has been found, hence the test for `end` comes
      // after this line. The walk below compares against this full set when no end touches
      // directly.
      KyrGMTessformUtilities::AppendWithoutDuplicates(collected, contextFaces);
      if (!manifold || end != 0) continue;
      KyrListPtrKyrEdge loop;
      KyrGMTessformUtilities::GetEdgeFromOuterLoop(manifold, loop);
      KyrListPtrKyrVertex loopVertices;
      KyrGMTessformUtilities::GetVerticesFromEdges(loop, loopVertices);
      for (int k = 0; k < 2 && end == 0; ++k) {
        // A vertex end is compared with the vertices of all the faces in the context, an edge end
        // only with the outer loop of the current manifold. End 1 is tried first, so it wins when
        // both ends touch the same manifold.
        if (edges[k]->Size() == 0) {
          if (!vertices[k]) return kFailure;
          if (contextVertices.Locate(vertices[k])) end = k + 1;
          continue;
        }
        KyrListPtrKyrVertex endVertices;
        KyrGMTessformUtilities::GetVerticesFromEdges(*edges[k], endVertices);
        for (KyrVertex* vertex : endVertices)
          if (loopVertices.Locate(vertex)) end = k + 1;
      }
    }
  }
  // Otherwise a walk from each end with edges over the walk faces, until it meets the faces of
  // the foreign contexts.
  for (int k = 0; k < 2 && end == 0; ++k) {
    if (edges[k]->Size() == 0) continue;
    KyrListPtrKyrFace adjacent, zone;
    KyrGMTessformUtilities::GetAdjacentFaces(GetSoftwareConfiguration(), *edges[k], body, adjacent);
    // The walk starts outside the bone, on the walk faces next to the end edges. If there are
    // none, the zone is empty and this end is given up.
    for (KyrFace* face : adjacent)
      if (!faces.Locate(face) && walkFaces.Locate(face)) zone.Append(face);
    // Each round takes the faces around the vertices of the zone, so faces that meet it only at a
    // corner count too. Ten rounds bound the distance, and end 2 is walked only if end 1 reached
    // nothing.
    for (int round = 0; round < 10 && end == 0; ++round) {
      KyrListPtrKyrVertex zoneVertices;
      KyrGMTessformUtilities::GetVerticesFromFaces(zone, zoneVertices);
      KyrListPtrKyrFace next;
      for (KyrVertex* vertex : zoneVertices) {
        if (!vertex) {
          KyrOrxnull(__FILE__, __LINE__);
          return kFailure;
        }
        KyrListPtrKyrFace around;
        KyrGMTessformUtilities::GetAdjacentFaces(GetSoftwareConfiguration(), vertex, body, around);
        for (KyrFace* face : around)
          if (!zone.Locate(face) && !next.Locate(face)) next.Append(face);
      }
      KyrListPtrKyrFace grown, reached;
      for (KyrFace* face : next) {
        // Walk faces extend the zone even if they are also support or excluded faces, since this
        // test comes first. The others are dropped if excluded or on a support, and what is left
        // counts as reached.
        if (walkFaces.Locate(face)) {
          grown.Append(face);
          continue;
        }
        if (excluded.Locate(face) || supports1.Locate(face) || supports2.Locate(face)) continue;
        reached.Append(face);
      }
      if (KyrGMTessformUtilities::HaveCommonElements(reached, collected)) {
        end = k + 1;
        break;
      }
      // With no new walk face the next round would see the same zone, so the walk from this end
      // stops.
      if (grown.Size() == 0) break;
      zone.Append(grown);
    }
  }
  return end == 1 || end == 2 ? 0 : kFailure;
}
