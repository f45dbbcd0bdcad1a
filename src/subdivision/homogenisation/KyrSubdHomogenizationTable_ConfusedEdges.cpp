// The confused edges of a homogenisation table's intervals, made before the table is paired
// with its twin: an interval that stands for no confused edge yet gets one.

#include "KyrNotYetBuilt.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdHomogenizationTable.h"
#include "KyrSubdInternalError.h"

void KyrSubdHomogenizationTable::CreateConfusedEdges(KyrSubdEdge* partner,
                                                     KyrSubdArrayIntersectionVertexP* vertices) {
  (void)partner;
  (void)vertices;
  for (int i = 0; i < Intervals.GetCount(); ++i) {
    KyrSubdHomogenizationInterval* interval = At(i);
    if (interval->Confusion) {
      if (!KyrSubdOccurence::IsLive(interval->Confusion)) KyrSubdBlockThrowInternalError();
      continue;
    }
    KYR_NOT_YET_BUILT(
        "KyrSubdHomogenizationTable::CreateConfusedEdges (a confused edge for an interval "
        "without one)");
  }
}
