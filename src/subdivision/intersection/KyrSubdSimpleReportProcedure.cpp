// The simple report of one intersection vertex onto another: the two are joined in one report
// ring, so that every later step sees them as reports of each other.

#include "KyrSubdSimpleReportProcedure.h"

#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionVertex.h"

void KyrSubdSimpleReportProcedure(KyrSubdIntersectionVertex* vertex,
                                  KyrSubdIntersectionVertex* other, KyrSubdOccurence*, void*) {
  if (!KyrSubdOccurence::IsLive(vertex) || !KyrSubdOccurence::IsLive(other) || vertex == other)
    KyrSubdBlockThrowInternalError();
  vertex->MergeReportRings(other);
}
