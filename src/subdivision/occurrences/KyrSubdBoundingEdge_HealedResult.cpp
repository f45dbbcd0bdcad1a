// The choice of the edge that keeps the result when two confused edge curves are healed into one:
// the edge whose neighbour across the shell carries the confusion better keeps it.

#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrVqShell.h"

// Answers true when this edge keeps the result and false when `other` does. The tests run in order
// and the first that separates the two edges decides: a missing loop, a missing neighbour across
// the current shell, empty contents on a neighbour, then the confusion criteria at the
// corresponding vertices. Ties go to this edge.
KyrSubdBoolean KyrSubdBoundingEdge::KeepHealedResultOn(KyrSubdBoundingEdge* other,
                                                       KyrSubdBoundingVertex* vertex,
                                                       KyrSubdBoundingVertex* otherVertex) {
  if (!ReturnLoop()) return KyrSubdBooleanTrue;
  KyrSubdParameters* parameters =
      KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::GetParameters();
  KyrVqShell* shell = parameters ? parameters->_CurrentShell : nullptr;
  if (!other || !vertex || !otherVertex || !shell) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdEdge* mine = GetAdjacentEdge(shell, 1);
  if (!mine) return KyrSubdBooleanTrue;
  KyrSubdEdge* theirs = other->GetAdjacentEdge(shell, 1);
  if (!theirs) return KyrSubdBooleanFalse;
  const int myData = mine->GetIsoDimContentsCount();
  const int theirData = theirs->GetIsoDimContentsCount();
  // Only two non-empty neighbours go on to the criteria: counts 0 and 3 give false, 0 and 0 or 2
  // and 0 give true.
  if (myData == 0) return theirData == 0 ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
  if (theirData == 0) return KyrSubdBooleanTrue;
  KyrSubdBoundingEdge* a = mine->CastToBoundingEdge();
  KyrSubdBoundingEdge* b = theirs->CastToBoundingEdge();
  if (!a || !b) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdBoundingVertex* va = vertex->RetrieveCorrespondingVertexOnEdge(this, a);
  KyrSubdBoundingVertex* vb = otherVertex->RetrieveCorrespondingVertexOnEdge(other, b);
  KyrSubdConfusionLimitVertex* limit = nullptr;
  KyrSubdConfusedEdge* ca = a->RetrieveConfusionCriteria(va, limit);
  KyrSubdConfusedEdge* cb = b->RetrieveConfusionCriteria(vb, limit);
  // False needs criteria on the other side alone; `limit` only receives what the calls hand back
  // and is not read.
  return !ca && cb ? KyrSubdBooleanFalse : KyrSubdBooleanTrue;
}
