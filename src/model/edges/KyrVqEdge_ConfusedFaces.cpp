// The confused faces of another body along a model edge: the faces bounded by the confusion
// limits of the intersection edges that the engine left on the edge.

#include "KyrOrxnull.h"
#include "KyrSubdArrayFaceP.h"
#include "KyrSubdFace.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqSubdTools.h"

// Only the hidden occurrences can carry confusions; when the walk meets none, the edge forgets
// that it had some, so that the next callers stop at the flag.
int KyrVqEdge::RetrieveConfusedFaces(KyrVqBody* body, KyrSubdArrayFaceP& faces) {
  if (!HasHiddenOccurrenceFlag()) return 0;
  int answer = 0;
  bool hiddenSeen = false;
  KyrSubdArrayFaceP limitFaces;
  for (int i = 0; i < subdEdges_.GetCount(); ++i) {
    KyrSubdEdge* occurrence = subdEdges_[i];
    if (!occurrence) KyrSubdBlockThrowInternalError();
    if (occurrence->IsHiddenOccurence() != KyrSubdBooleanTrue) continue;
    hiddenSeen = true;
    KyrSubdIntersectionEdge* inter = occurrence->CastToIntersectionEdge();
    if (!inter) continue;
    if (!KyrSubdOccurence::IsLive(inter)) {
      KyrOrxnull(__FILE__, __LINE__);
      return -1;
    }
    inter->CollectConfusedFaces(&limitFaces);
    for (int j = 0; j < limitFaces.GetCount(); ++j) {
      KyrSubdFace* face = limitFaces[j];
      if (!face) KyrSubdBlockThrowInternalError();
      if (KyrSubdOccurenceTestCellFlag(face) != 0) KyrSubdBlockThrowInternalError();
      KyrSubdOccurence* container = face->HasContainer();
      if (!container) KyrSubdBlockThrowInternalError();
      KyrVqCell* cell = container->RetrieveClass();
      if (!cell || !body || !cell->HasUpwardPathToBody(body)) continue;
      faces.FindOrAdd(face);
      answer = 1;
    }
    limitFaces.RemoveAllFrom(0);
  }
  if (!hiddenSeen) ClearHiddenOccurrenceFlag();
  return answer;
}
