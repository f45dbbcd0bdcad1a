// Members that the topology intersection of shells calls and that other steps of the shell
// and of the smart manager build.

#include "KyrNotYetBuilt.h"
#include "KyrSubdSmartManager.h"
#include "KyrVqShell.h"

void KyrVqShell::RelimitGeometricIntersection2(KyrVqShell*, KyrSubdArrayInterFaceFaceP*,
                                               KyrSubdArrayOccurenceP*, KyrSubdSmartManager*) {
  KYR_NOT_YET_BUILT("KyrVqShell::RelimitGeometricIntersection2");
}

void KyrVqShell::RelimitGeometricIntersection(KyrVqShell*, KyrSubdArrayArrayOccurencePP*,
                                              KyrSubdArrayOccurenceP*) {
  KYR_NOT_YET_BUILT("KyrVqShell::RelimitGeometricIntersection");
}

void KyrVqShell::SerializedInterAndRelimit(KyrVqShell*, KyrVqOrientedFaces*, KyrVqOrientedFaces*,
                                           KyrMathTreeDim*, int*, int*, int*,
                                           KyrSubdArrayOccurenceP*) {
  KYR_NOT_YET_BUILT("KyrVqShell::SerializedInterAndRelimit");
}

