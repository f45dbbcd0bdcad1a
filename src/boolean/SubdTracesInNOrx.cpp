#include "SubdTracesInNOrx.h"

#include "KyrNotYetBuilt.h"

void SubdTracesBuildWireTrace(KyrVq_NOrx* dumper, KyrListPtrKyrIOrxObject*,
                              KyrSubdArrayOccurenceP* occurrences, const char*, int, int) {
  if (!dumper || !occurrences) return;
  KYR_NOT_YET_BUILT("SubdTracesBuildWireTrace");
}

void SubdTracesStreamWireTraces(KyrVq_NOrx* dumper, KyrListPtrKyrIOrxObject*) {
  if (!dumper) return;
  KYR_NOT_YET_BUILT("SubdTracesStreamWireTraces");
}
