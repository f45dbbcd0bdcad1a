// The extremity of another use of an edge's class that stands for a bounding vertex.

#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdInternalError.h"

namespace {

// 1 or -1; an unset orientation raises.
int Sign(KyrSubdBoolean orientation) {
  if (orientation == KyrSubdBooleanTrue) return 1;
  if (orientation == KyrSubdBooleanFalse) return -1;
  KyrSubdBlockThrowInternalError();
}

}  // namespace

KyrSubdBoundingVertex* KyrSubdBoundingVertex::ComputeOriVsEdge(KyrSubdEdge* first,
                                                               KyrSubdEdge* second) {
  if (!IsLive(first) || !IsLive(second)) KyrSubdBlockThrowInternalError();
  // The vertex's end of the first edge, carried over to the second through both edges' senses
  // against their class.
  const int product =
      Sign(first->GetOriVsClass()) * Sign(second->GetOriVsClass()) * Sign(GetOriVsEdge());
  KyrSubdBoundingVertex* answer = product == 1 ? second->GetStart() : second->GetEnd();
  if (!IsLive(answer)) KyrSubdBlockThrowInternalError();
  return answer;
}
