// The confused edges of a homogenisation table's intervals, made before the table is paired
// with its twin: an interval that stands for a zone of confusion but for no confused edge yet
// gets one. The gaps that the table added itself between and beside its zones stay gaps: the
// pairing fills and pairs them (two paired gaps leave both tables).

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
    if (!interval) KyrSubdBlockThrowInternalError();
    if (interval->Confusion) {
      if (!KyrSubdOccurence::IsLive(interval->Confusion)) KyrSubdBlockThrowInternalError();
      continue;
    }
    if (interval->ToHomogenize != KyrSubdBooleanTrue) continue;
    KYR_NOT_YET_BUILT(
        "KyrSubdHomogenizationTable::CreateConfusedEdges (a confused edge for a zone "
        "without one)");
  }
}
