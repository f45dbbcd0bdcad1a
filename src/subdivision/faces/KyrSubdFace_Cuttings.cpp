// The cuttings of a face and their homogenise flags.

#include "KyrNotYetBuilt.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdFace.h"

int KyrSubdFace::GetCuttingVertices(KyrSubdArrayOccurenceP&) {
  KYR_NOT_YET_BUILT("KyrSubdFace::GetCuttingVertices");
}

int KyrSubdFace::GetCuttingConfusedEdges(KyrSubdArrayOccurenceP&) {
  KYR_NOT_YET_BUILT("KyrSubdFace::GetCuttingConfusedEdges");
}

int KyrSubdFace::GetCuttingEdgesThroughConfusion(KyrSubdArrayOccurenceP&) {
  KYR_NOT_YET_BUILT("KyrSubdFace::GetCuttingEdgesThroughConfusion");
}

void KyrSubdFace::GetAllIntersectionEdges(KyrSubdArrayOccurenceP&) {
  KYR_NOT_YET_BUILT("KyrSubdFace::GetAllIntersectionEdges");
}

void KyrSubdFace::HomogenizeConfusedCuttings() {
  KYR_NOT_YET_BUILT("KyrSubdFace::HomogenizeConfusedCuttings");
}

void KyrSubdFace::HomogenizeTangentCuttingsAtVertex(KyrVqVertex*) {
  KYR_NOT_YET_BUILT("KyrSubdFace::HomogenizeTangentCuttingsAtVertex");
}

int KyrSubdFace::GetPointSolutionsOnLoops(KyrSubdArrayOccurenceP&) {
  KYR_NOT_YET_BUILT("KyrSubdFace::GetPointSolutionsOnLoops");
}

int KyrSubdFace::GetCuttingEdges(KyrSubdArrayIntersectionEdgeP&) {
  KYR_NOT_YET_BUILT("KyrSubdFace::GetCuttingEdges");
}

void KyrSubdFace::GetCuttingsAtVertex(KyrSubdFace*, KyrVqVertex*, KyrVqVertex*,
                                      KyrSubdArrayIntersectionEdgeP*,
                                      KyrSubdArrayIntersectionEdgeP*) {
  KYR_NOT_YET_BUILT("KyrSubdFace::GetCuttingsAtVertex");
}

int KyrSubdFace::GetCuttingFaces(KyrSubdArrayOccurenceP& occurrences) {
  const int count = GetIsoDimContentsCount();
  KyrSubdArrayOccurenceP* contents = count > 0 ? GetIsoDimContents() : nullptr;
  for (int i = 0; i < count; ++i) {
    KyrSubdOccurence* content = (*contents)[i];
    if (occurrences.Find(content) < 0) occurrences.Add(content);
  }
  return count;
}

KyrSubdConfusedFace* KyrSubdFace::GetConfusedCF() {
  return _ConfusedFace ? _ConfusedFace->CastToConfusedFace() : nullptr;
}
