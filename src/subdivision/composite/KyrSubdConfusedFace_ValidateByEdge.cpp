// The validation by a confused face of an intersection edge that the intersection of the two
// produced: what the edge stands on (its confusions, its free intersection vertices and its
// ends) is handed back as the results of that intersection.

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
  // Each end vertex adds its own intersection results (the twins that are point solutions of
  // the intersection vertices placed at it), once each; an end that has any makes the answer
  // TRUE, also when the array held them already.
  for (KyrSubdBoundingVertex* end : {edge->GetStart(), edge->GetEnd()}) {
    KyrSubdArrayOccurenceP own;
    end->RetrieveIntersectionResults(&own);
    for (int i = 0; i < own.GetCount(); ++i) results.FindOrAdd(own[i]);
    if (own.GetCount() > 0) answer = KyrSubdBooleanTrue;
  }
  return answer;
}
