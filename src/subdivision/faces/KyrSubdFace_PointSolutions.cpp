// Point solutions met on the loops of a face: intersection vertices through which no cutting
// passes, which would be lost when the face is cut unless they are joined to its cuttings.

#include "KyrNotYetBuilt.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdFace.h"
#include "KyrSubdFaceWalk.h"
#include "KyrSubdInternalError.h"

namespace {

// Appends to `points` the point solutions of `contents` not there yet; answers how many were
// met.
int AddPointSolutions(KyrSubdArrayOccurenceP* contents, int count,
                      KyrSubdArrayOccurenceP& points) {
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

void KyrSubdFace::DisconnectTouchedEdges(KyrSubdArrayIntersectionEdgeP*, KyrSubdArrayOccurenceP*) {
  KYR_NOT_YET_BUILT("KyrSubdFace::DisconnectTouchedEdges");
}
