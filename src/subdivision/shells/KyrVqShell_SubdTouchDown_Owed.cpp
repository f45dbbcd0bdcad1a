// Members of the shell's lay-down of a wire that the lay-down of wires calls and whose work is
// not written yet.

#include "KyrNotYetBuilt.h"
#include "KyrVqShell.h"

void KyrVqShell::TouchDownTopology(KyrVqWire*, double, KyrSubdArrayBoundingFaceP*,
                                   KyrSubdArrayVertexP*, KyrSubdArrayIntersectionVertexP*,
                                   KyrSubdArrayOccurenceP*) {
  KYR_NOT_YET_BUILT("KyrVqShell::TouchDownTopology");
}

void KyrVqShell::ProjectionReport(KyrSubdArrayOccurenceP*, KyrSubdBoolean) {
  KYR_NOT_YET_BUILT("KyrVqShell::ProjectionReport");
}
