#include "DebugKyr3DTopology.h"

#include "KyrNotYetBuilt.h"
#include "KyrSubdDebug.h"

void DebugKyr3DTopology::InitializeKyrSubdDebug() { GetSubdDebug(1); }

// The gap operator (KyrCreateComputeGap) is not part of the library yet.
int DebugKyr3DTopology::ComputeGapsInBody(KyrGeoFactory*, KyrBody*, KyrTopData*, int, int, int,
                                          double, double&, double&) {
  KYR_NOT_YET_BUILT("DebugKyr3DTopology::ComputeGapsInBody");
}
