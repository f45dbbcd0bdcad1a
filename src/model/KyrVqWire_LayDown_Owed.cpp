// Members of the wire's lay-down on a shell that the lay-down and its simplification call and
// whose work is not written yet.

#include "KyrNotYetBuilt.h"
#include "KyrVqWire.h"

KyrSubdBoolean KyrVqWire::IsAdmissible(KyrVqShell*, KyrSubdArrayArrayEdgePP*, double,
                                       KyrSubdArrayOccurenceP*) {
  KYR_NOT_YET_BUILT("KyrVqWire::IsAdmissible");
}

void KyrVqWire::ProjectionCoupling() { KYR_NOT_YET_BUILT("KyrVqWire::ProjectionCoupling"); }

void KyrVqWire::SecondProjectionCoupling() {
  KYR_NOT_YET_BUILT("KyrVqWire::SecondProjectionCoupling");
}

KyrSubdBoolean KyrVqWire::RetrieveTouchDownCuttings(KyrSubdBoolean, double,
                                                    KyrSubdArrayOccurenceP*,
                                                    KyrSubdArrayTouchDownDataP*) {
  KYR_NOT_YET_BUILT("KyrVqWire::RetrieveTouchDownCuttings");
}

void KyrVqWire::CleanProjectionData(KyrSubdBoolean) {
  KYR_NOT_YET_BUILT("KyrVqWire::CleanProjectionData");
}

KyrVqShell* KyrVqWire::RetrieveLyingOnShell() {
  KYR_NOT_YET_BUILT("KyrVqWire::RetrieveLyingOnShell");
}

KyrVqWire* KyrVqWire::SimplifyOnShell(KyrVqBody*, KyrVqShell*, KyrSubdBoolean&) {
  KYR_NOT_YET_BUILT("KyrVqWire::SimplifyOnShell");
}
