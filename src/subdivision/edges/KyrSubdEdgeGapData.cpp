#include "KyrSubdEdgeGapData.h"

#include "KyrNotYetBuilt.h"
#include "KyrVqEdge.h"

KyrSubdEdgeGapData::KyrSubdEdgeGapData(KyrVqEdge* edge, KyrVqShell* shell)
    : KyrSubdGapData(edge, shell) {}

KyrSubdEdgeGapData::~KyrSubdEdgeGapData() = default;

double KyrSubdEdgeGapData::ComputeGap(int) { KYR_NOT_YET_BUILT("KyrSubdEdgeGapData::ComputeGap"); }
