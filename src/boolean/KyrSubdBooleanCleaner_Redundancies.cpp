// Redundant cuttings left on model edges and vertices, an intersection vertex moved onto an edge
// end, and the face choices of trims and fast runs.

#include "KyrNotYetBuilt.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdOccurence.h"

// The arguments are checked before the macro is reached, so a null edge or shell shows up as an
// internal error.
void KyrSubdBooleanOperators::EliminateCuttingRedondancies(KyrEdge* edge, KyrShell* shell) {
  if (!edge || !shell) KyrSubdBlockThrowInternalError();
  KYR_NOT_YET_BUILT("KyrSubdBooleanOperators::EliminateCuttingRedondancies");
}

void KyrSubdBooleanOperators::EliminateCuttingRedondancies(KyrVertex* vertex) {
  if (!vertex) KyrSubdBlockThrowInternalError();
  KYR_NOT_YET_BUILT("KyrSubdBooleanOperators::EliminateCuttingRedondancies of a vertex");
}

// Looks for the end of `edge` whose class is the cell `model`, compared by address, and moves
// `vertex` onto it. The answer is false, with the vertex left where it was, when neither end
// matches.
bool KyrSubdBooleanOperators::EnsureIVOnEdgeExtremity(KyrSubdIntersectionVertex* vertex,
                                                      KyrSubdEdge* edge, KyrVqCell* model) {
  // The lines below use the pointers without further tests and so rely on this call not returning.
  if (!vertex || !edge) KyrSubdBlockThrowInternalError();
  KyrSubdBoundingVertex* start = edge->GetStart();
  KyrSubdBoundingVertex* end = edge->GetEnd();
  // Both ends must be live, even though one match is enough for the move.
  if (!KyrSubdOccurence::IsLive(start) || !KyrSubdOccurence::IsLive(end))
    KyrSubdBlockThrowInternalError();
  KyrSubdBoundingVertex* target = nullptr;
  // The start is tried first, so it wins when both ends belong to `model`, as on a closed edge
  // with a single model vertex.
  if (start->GetClass() == model)
    target = start;
  else if (end->GetClass() == model)
    target = end;
  if (!target) return false;
  vertex->MoveOn(target, KyrSubdBooleanTrue, KyrSubdBooleanTrue);
  return true;
}

KyrSubdOccurence* KyrSubdBooleanOperators::RetrieveFaceForKeepRemove(KyrCell* cell,
                                                                     KyrTopData* data,
                                                                     KyrSubdArrayVqShellP* shells) {
  // A null cell is a valid question with a null answer, unlike in the neighbouring procedures,
  // where null is an internal error.
  if (!cell) return nullptr;
  (void)data;
  (void)shells;
  KYR_NOT_YET_BUILT("KyrSubdBooleanOperators::RetrieveFaceForKeepRemove");
}

void KyrSubdBooleanOperators::SeparateAlternatedFaces(KyrVqShell* shell, KyrListPtrKyrFace& first,
                                                      KyrListPtrKyrFace& second) {
  (void)first;
  (void)second;
  if (!shell) KyrSubdBlockThrowInternalError();
  KYR_NOT_YET_BUILT("KyrSubdBooleanOperators::SeparateAlternatedFaces");
}
