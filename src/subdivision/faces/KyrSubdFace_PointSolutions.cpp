// Point solutions met on the loops of a face: intersection vertices through which no cutting
// passes, which would be lost when the face is cut unless they are joined to its cuttings.

#include <vector>

#include "KyrNotYetBuilt.h"
#include "KyrSubdArrayIntersectionEdgeP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdFace.h"
#include "KyrSubdFaceWalk.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrVqEdge.h"

namespace {

// Appends to `points` the point solutions of `contents` not there yet; answers how many were
// met.
int AddPointSolutions(KyrSubdArrayOccurenceP* contents, int count, KyrSubdArrayOccurenceP& points) {
  int met = 0;
  for (int k = 0; k < count; ++k) {
    KyrSubdOccurence* content = (*contents)[k];
    if (!content) KyrSubdBlockThrowInternalError();
    if (content->IsPointSolution() != KyrSubdBooleanTrue) continue;
    ++met;
    if (points.Find(content) < 0) points.Add(content);
  }
  return met;
}

int AddLowerPointSolutions(KyrSubdOccurence* occurrence, KyrSubdArrayOccurenceP& points) {
  const int n = occurrence->GetLowerDimContentsCount();
  return n > 0 ? AddPointSolutions(occurrence->GetLowerDimContents(), n, points) : 0;
}

int AddIsoPointSolutions(KyrSubdOccurence* occurrence, KyrSubdArrayOccurenceP& points) {
  if (!occurrence) return 0;
  const int n = occurrence->GetIsoDimContentsCount();
  return n > 0 ? AddPointSolutions(occurrence->GetIsoDimContents(), n, points) : 0;
}

}  // namespace

// Along each loop, an edge's own cutting vertices come first, then what lies on its start and
// on its end vertex.
int KyrSubdFace::GetPointSolutionsOnLoops(KyrSubdArrayOccurenceP& points) {
  int met = 0;
  KyrSubdFaceWalk::ForEachBoundaryEdge(_FaceDomains, [&](KyrSubdBoundingEdge* edge) {
    met += AddLowerPointSolutions(edge, points);
    met += AddIsoPointSolutions(edge->GetStart(), points);
    met += AddIsoPointSolutions(edge->GetEnd(), points);
    return false;
  });
  return met;
}

void KyrSubdFace::JoinPointSolutionsToEdges(KyrSoftwareConfiguration*, KyrSubdArrayOccurenceP*,
                                            KyrSubdArrayIntersectionEdgeP*) {
  KYR_NOT_YET_BUILT("KyrSubdFace::JoinPointSolutionsToEdges");
}

// A touched cutting splits its model edge; the other cuttings of that model edge in the array
// are then cut with it and leave the array, so that no model edge is disconnected twice.
void KyrSubdFace::DisconnectTouchedEdges(KyrSubdArrayIntersectionEdgeP* edges,
                                         KyrSubdArrayOccurenceP* created) {
  if (!edges) KyrSubdBlockThrowInternalError();
  for (int i = 0; i < edges->GetCount(); ++i) {
    KyrSubdIntersectionEdge* edge = (*edges)[i];
    if (!KyrSubdOccurence::IsLive(edge)) KyrSubdBlockThrowInternalError();
    if (edge->IsTouched() != KyrSubdBooleanTrue) continue;
    KyrVqEdge* model = edge->GetVqEdge();
    if (!model) KyrSubdBlockThrowInternalError();

    // The other entries of the same model edge, after the edge's first place in the array.
    const int first = edges->Find(edge);
    std::vector<int> chain;
    for (int k = first + 1; k < edges->GetCount(); ++k) {
      KyrSubdIntersectionEdge* other = (*edges)[k];
      if (other && other != edge && other->GetVqEdge() == model) chain.push_back(k);
    }

    KyrSubdArrayOccurenceP pieces(3);
    const KyrSubdStatus status = edge->_DisconnectClass(&pieces);
    for (int k = 0; k < pieces.GetCount(); ++k) {
      KyrSubdOccurence* piece = pieces[k];
      if (!piece) KyrSubdBlockThrowInternalError();
      KyrSubdEdge* asEdge = piece->CastToEdge();
      KyrSubdEdge* confused = asEdge ? asEdge->GetConfusedEdge() : nullptr;
      if (!confused || confused->IsIE() != KyrSubdBooleanTrue) continue;
      if (confused->GetConfusedEdge() != asEdge) KyrSubdBlockThrowInternalError();
      confused->SetConfusedEdge(nullptr);
      asEdge->SetConfusedEdge(nullptr);
    }
    if (status != KyrSubdStatusReplaced) continue;
    if (created) created->Concat(pieces);
    for (auto k = chain.rbegin(); k != chain.rend(); ++k) edges->RemoveByIndex(*k);
    KyrSubdOccurence* replaced = edge;
    replaced->Isolate();
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(replaced);
  }
}
