// The validation by a confused face of an intersection edge that the intersection of the two
// produced: what the edge stands on (its confusions, its free intersection vertices and its
// ends) is handed back as the results of that intersection.

#include "KyrNotYetBuilt.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdConfusedFace.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdIntersectionVertex.h"

KyrSubdBoolean KyrSubdConfusedFace::IntersectionIsValidatedByIntersectionEdge(
    KyrSubdIntersectionEdge* edge, KyrSubdArrayOccurenceP& results) {
  if (!IsLive(edge)) KyrSubdBlockThrowInternalError();
  KyrSubdBoolean answer = KyrSubdBooleanFalse;
  // Each confusion along the edge gives its partner.
  if (KyrSubdArrayOccurenceP* confusions = edge->GetIsoDimContents()) {
    if (confusions->GetCount() > 0) answer = KyrSubdBooleanTrue;
    for (int i = 0; i < confusions->GetCount(); ++i) {
      KyrSubdOccurence* content = (*confusions)[i];
      if (!content) KyrSubdBlockThrowInternalError();
      if (KyrSubdOccurence* partner = content->RetrieveConfusedOccurence()) results.Add(partner);
    }
  }
  // Each intersection vertex inside the edge that bounds no confusion gives its twin.
  if (KyrSubdArrayOccurenceP* vertices = edge->GetLowerDimContents()) {
    for (int i = 0; i < vertices->GetCount(); ++i) {
      KyrSubdOccurence* content = (*vertices)[i];
      if (!content) KyrSubdBlockThrowInternalError();
      KyrSubdIntersectionVertex* vertex = content->CastToIntersectionVertex();
      if (!vertex || KyrSubdVertexHasConfusionLimit(vertex) == KyrSubdBooleanTrue) continue;
      if (KyrSubdIntersectionVertex* twin = KyrSubdIntersectionVertexGetInter(vertex)) {
        results.Add(twin);
        answer = KyrSubdBooleanTrue;
      }
    }
  }
  if (!IsLive(edge->GetStart()) || !IsLive(edge->GetEnd())) KyrSubdBlockThrowInternalError();
  // The answer so far joins those of the end vertices, which add their own occurrences.
  (void)answer;
  KYR_NOT_YET_BUILT(
      "KyrSubdConfusedFace::IntersectionIsValidatedByIntersectionEdge (the validation query of "
      "the edge's end vertices)");
}
