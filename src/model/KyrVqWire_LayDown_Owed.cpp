// Members of the wire's lay-down on a shell that the lay-down calls and whose work is not
// written yet.

#include "KyrNotYetBuilt.h"
#include "KyrVqWire.h"

KyrSubdBoolean KyrVqWire::_IsAdmissible(KyrSubdArrayEdgeP*, double, KyrSubdArrayOccurenceP*) {
  KYR_NOT_YET_BUILT("KyrVqWire::_IsAdmissible");
}

void KyrVqWire::ComputeIntervals(KyrSubdArrayEdgeP*, double, KyrSubdArrayLayDownIntervalP*) {
  KYR_NOT_YET_BUILT("KyrVqWire::ComputeIntervals");
}
