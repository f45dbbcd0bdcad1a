// Shell steps that the multi-volume topology intersection calls and that other steps build.

#include "KyrNotYetBuilt.h"
#include "KyrVqShell.h"

void KyrVqShell::IntersectTopology(KyrVqShell*, KyrListPtrKyrFace*, KyrListPtrKyrFace*,
                                   KyrSubdArrayOccurenceP*, KyrSubdSmartManager*, int*, int*, int*,
                                   int, int) {
  KYR_NOT_YET_BUILT("KyrVqShell::IntersectTopology");
}

void KyrVqShell::IntersectTopology(KyrVqWire*, KyrSubdArrayOccurenceP*, int*) {
  KYR_NOT_YET_BUILT("KyrVqShell::IntersectTopology");
}

void KyrVqShell::IntersectTopology(KyrVqVertex*, KyrSubdArrayOccurenceP*, int*) {
  KYR_NOT_YET_BUILT("KyrVqShell::IntersectTopology");
}

void KyrVqShell::ReportAndMissing(KyrSubdArrayOccurenceP*, KyrListPtrKyrFace*, unsigned char*) {
  KYR_NOT_YET_BUILT("KyrVqShell::ReportAndMissing");
}

KyrSubdBoolean KyrVqShell::SubdCleaner(KyrSubdBoolean, KyrSubdArrayOccurenceP*) {
  KYR_NOT_YET_BUILT("KyrVqShell::SubdCleaner");
}

void KyrVqShell::SetHomogenize() { KYR_NOT_YET_BUILT("KyrVqShell::SetHomogenize"); }

void KyrVqShell::SimplifyIS() { KYR_NOT_YET_BUILT("KyrVqShell::SimplifyIS"); }

void KyrVqShell::SubdCheck() { KYR_NOT_YET_BUILT("KyrVqShell::SubdCheck"); }
