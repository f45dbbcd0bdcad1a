// The result cell of an occurrence of a wire/wire intersection.

#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdOccurence.h"

void KyrSubdOccurence::BuildWireWireResult(KyrVqBody* body, KyrSubdBoolean sign) {
  if (!body || !IsLive(this)) KyrSubdBlockThrowInternalError();
  if (KyrSubdIntersectionVertex* vertex = CastToIntersectionVertex()) {
    vertex->BuildWireWirePointJournal(-1);
    return;
  }
  // A confused stretch builds the wire of its chain of confusion (none when an edge of its class
  // already lies in a wire: the chain was built from another of its edges).
  if (CastToConfusedEdge()) {
    ComputeIntersectionBody(body, sign);
    return;
  }
  KyrSubdBlockThrowInternalError();
}
