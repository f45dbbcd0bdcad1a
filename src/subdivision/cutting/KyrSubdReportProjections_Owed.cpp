// The journal procedures of laid-down wires that the lay-down calls and whose work is not
// written yet.

#include "KyrNotYetBuilt.h"
#include "KyrSubdReportProjections.h"

void KyrSubdReportProjectedEdges(KyrSubdArrayOccurenceP*, KyrBody*, KyrOrxJournalList*, int) {
  KYR_NOT_YET_BUILT("KyrSubdReportProjectedEdges");
}

void KyrSubdReportWireProjections(KyrOrxJournalList*, KyrSubdArrayVqWireP*,
                                  KyrSubdArrayArrayEdgePP*, KyrSubdArrayVqVertexP*,
                                  KyrSubdArrayVqVertexP*) {
  KYR_NOT_YET_BUILT("KyrSubdReportWireProjections");
}
