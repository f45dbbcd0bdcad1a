// The faces of a fillet bone that carry its ends.

#include "KyrBody.h"
#include "KyrFace.h"
#include "KyrGMLiveFilletUtilities.h"
#include "KyrGMTessformUtilities.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "TopologicalBasic.h"

namespace {

constexpr long kFailure = static_cast<long>(0x80004005);

// The bone faces that touch the end: those its edges bound, else those around its vertex.
void EndCandidates(KyrBody* body, const KyrListPtrKyrFace& faces, const KyrListPtrKyrEdge& endEdges,
                   KyrVertex* endVertex, KyrListPtrKyrFace& out) {
  out.RemoveAll();
  KyrListPtrKyrFace candidates;
  // Edges take precedence: the vertex is used only for an end that has no edges.
  if (endEdges.Size() > 0) {
    TopologicalBasic::GetBnddFaces(endEdges, body, candidates);
  } else if (endVertex != nullptr) {
    KyrListPtrKyrCell edges, around;
    KyrRawCollint sides;
    TopologicalBasic::GetAllBnddCell(endVertex, body, edges, sides, around);
    // The third list holds the cells two dimensions up from the vertex, its faces, which is what
    // the cast relies on.
    for (KyrCell* cell : around) candidates.Append(static_cast<KyrFace*>(cell));
  } else {
    KyrOrxnull(__FILE__, __LINE__);
  }
  // Keeps bone faces only, each once. An end made of several edges can report the same face
  // repeatedly, and the callers decide by the number of entries.
  for (KyrFace* face : candidates)
    if (face != nullptr && faces.Locate(face) != 0 && out.Locate(face) == 0) out.Append(face);
}

}  // namespace

// Finds the single bone face that carries one end. It starts from the faces touching the end and,
// when there are several, eliminates by chain position or by the other end. Anything but exactly
// one survivor is a failure, with `face` left null.
long KyrGMLiveFilletUtilities::GetEndFace(KyrBody* body, const KyrListPtrKyrFace& faces,
                                          const KyrListPtrKyrEdge& endEdges, KyrVertex* endVertex,
                                          const KyrListPtrKyrEdge& otherEdges,
                                          KyrVertex* otherVertex, KyrFace*& face, bool useOther) {
  face = nullptr;
  KyrListPtrKyrFace touching;
  EndCandidates(body, faces, endEdges, endVertex, touching);
  // The neighbour count cannot separate the faces of a two-face bone, where each has at most one
  // neighbour in the bone; that case goes to the branch below.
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
      // In a chain A-B-C whose end touches A and B, B has two bone neighbours and is dropped,
      // while A has one and is kept.
      if (inBone < 2) kept.Append(candidate);
    }
    touching = kept;
  } else if (touching.Size() >= 2 && faces.Size() == 2 && useOther) {
    // Both faces of a two-face bone touch this end: the other end's face is not this one's.
    KyrFace* otherFace = nullptr;
    // The two ends trade places in this call, and `useOther` is false so that it cannot call back
    // again. If this end touches A and B and the other touches only B, B is removed and A remains.
    // If the other end also touches both, it yields no face and this end fails too.
    GetEndFace(body, faces, otherEdges, otherVertex, endEdges, endVertex, otherFace, false);
    if (otherFace != nullptr) touching.RemoveValue(otherFace);
  }
  if (touching.Size() != 1) return kFailure;
  face = touching[1];
  return 0;
}

// Finds the faces of both ends. The outputs are meaningful only when 0 is returned: a failure at
// the second end leaves face1 set.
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
    // The seam must lie between exactly two bone faces. Which of them becomes face1 follows the
    // order GetBnddFaces gave, as the two ends share the same edges.
    if (seamFaces.Size() != 2) return kFailure;
    face1 = seamFaces[1];
    face2 = seamFaces[2];
    return 0;
  }
  long result =
      GetEndFace(body, faces, endEdges1, endVertex1, endEdges2, endVertex2, face1, useOther);
  if (result != 0) return result;
  // Same search with the ends exchanged, so each end can rule out the other's face.
  result = GetEndFace(body, faces, endEdges2, endVertex2, endEdges1, endVertex1, face2, useOther);
  if (result != 0) return result;
  return face1 != nullptr && face2 != nullptr ? 0 : kFailure;
}

long KyrGMLiveFilletUtilities::GetReferenceEnd(KyrBody*, const KyrListPtrKyrFace&,
                                               const KyrListPtrKyrFace&, const KyrListPtrKyrFace&,
                                               const KyrListPtrKyrEdge&, const KyrListPtrKyrEdge&,
                                               KyrVertex*, KyrVertex*, const KyrListPtrKyrFace&,
                                               const KyrListPtrKyrFace&, KyrHVertex*, int& end) {
  end = 0;
  KYR_NOT_YET_BUILT("KyrGMLiveFilletUtilities::GetReferenceEnd");
}
