// The cuttings of a face and their homogenise flags.

#include "KyrNotYetBuilt.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdFace.h"
#include "KyrSubdFaceWalk.h"
#include "KyrSubdInternalError.h"

int KyrSubdFace::GetCuttingVertices(KyrSubdArrayOccurenceP& occurrences) {
  const int inFace = GetVerticesInFace(occurrences);
  return inFace + GetPointSolutionsOnLoops(occurrences);
}

// The confused partner of a boundary edge counts each time it is met; the confused edges lying
// on the boundary edges are appended once.
int KyrSubdFace::GetCuttingConfusedEdges(KyrSubdArrayOccurenceP& occurrences) {
  int count = 0;
  KyrSubdFaceWalk::ForEachBoundaryEdge(_FaceDomains, [&](KyrSubdBoundingEdge* edge) {
    if (KyrSubdEdge* confused = edge->GetConfusedEdge()) {
      ++count;
      if (occurrences.Find(confused) < 0) occurrences.Add(confused);
    }
    const int n = edge->GetIsoDimContentsCount();
    KyrSubdArrayOccurenceP* contents = n > 0 ? edge->GetIsoDimContents() : nullptr;
    for (int i = 0; i < n; ++i) {
      KyrSubdOccurence* content = (*contents)[i];
      if (!content) KyrSubdBlockThrowInternalError(0x2000d);
      if (content->IsCE() == KyrSubdBooleanTrue && occurrences.Find(content) < 0)
        occurrences.Add(content);
    }
    return false;
  });
  return count;
}

// The face's own cuttings whole, then the intersection edges confused with the edges lying on
// its boundary edges; duplicates are kept.
void KyrSubdFace::GetAllIntersectionEdges(KyrSubdArrayOccurenceP& occurrences) {
  if (GetLowerDimContentsCount() > 0) occurrences.Concat(*GetLowerDimContents());
  KyrSubdFaceWalk::ForEachBoundaryEdge(_FaceDomains, [&](KyrSubdBoundingEdge* edge) {
    const int n = edge->GetIsoDimContentsCount();
    KyrSubdArrayOccurenceP* contents = n > 0 ? edge->GetIsoDimContents() : nullptr;
    for (int i = 0; i < n; ++i) {
      KyrSubdOccurence* content = (*contents)[i];
      if (!content) KyrSubdBlockThrowInternalError(0x2000d);
      KyrSubdEdge* lying = content->CastToEdge();
      KyrSubdEdge* confused = lying ? lying->GetConfusedEdge() : nullptr;
      if (!confused) continue;
      if (!IsLive(confused) || confused->IsIE() != KyrSubdBooleanTrue)
        KyrSubdBlockThrowInternalError(0x2000d);
      occurrences.Add(confused);
    }
    return false;
  });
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
