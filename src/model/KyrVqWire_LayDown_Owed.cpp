// Members of the wire's lay-down on a shell that the lay-down and its simplification call and
// whose work is not written yet.

#include "KyrNotYetBuilt.h"
#include "KyrVqWire.h"

KyrSubdBoolean KyrVqWire::_IsAdmissible(KyrSubdArrayEdgeP*, double, KyrSubdArrayOccurenceP*) {
  KYR_NOT_YET_BUILT("KyrVqWire::_IsAdmissible");
}

KyrVqWire* KyrVqWire::SimplifyOnShell(KyrVqBody*, KyrVqShell*, KyrSubdBoolean&) {
  KYR_NOT_YET_BUILT("KyrVqWire::SimplifyOnShell");
}

void KyrVqWire::ComputeIntervals(KyrSubdArrayEdgeP*, double, KyrSubdArrayLayDownIntervalP*) {
  KYR_NOT_YET_BUILT("KyrVqWire::ComputeIntervals");
}
