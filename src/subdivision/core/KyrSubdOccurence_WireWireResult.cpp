// The result cell of an occurrence of a wire/wire intersection.

#include "KyrNotYetBuilt.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdOccurence.h"

void KyrSubdOccurence::BuildWireWireResult(KyrVqBody* body, KyrSubdBoolean) {
  if (!body || !IsLive(this)) KyrSubdBlockThrowInternalError();
  if (KyrSubdIntersectionVertex* vertex = CastToIntersectionVertex()) {
    vertex->BuildWireWirePointJournal(-1);
    return;
  }
  if (CastToConfusedEdge()) {
    KYR_NOT_YET_BUILT("KyrSubdOccurence::BuildWireWireResult (the edge of a confused stretch)");
  }
  KyrSubdBlockThrowInternalError();
}
