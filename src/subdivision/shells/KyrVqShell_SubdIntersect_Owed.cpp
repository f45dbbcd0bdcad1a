// Members that the topology intersection of shells calls and that other steps of the shell
// and of the smart manager build.

#include "KyrNotYetBuilt.h"
#include "KyrSubdSmartManager.h"
#include "KyrVqShell.h"

int KyrVqShell::Aside(const KyrMathBox&) { KYR_NOT_YET_BUILT("KyrVqShell::Aside"); }

void KyrVqShell::SelectFacesForFastRun(KyrContextForFastRunExt*, unsigned char, int, int,
                                       const KyrVqOrientedFaces&, const KyrMathBox&,
                                       KyrVqOrientedFaces&) {
  KYR_NOT_YET_BUILT("KyrVqShell::SelectFacesForFastRun");
}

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

void KyrSubdSmartManager::BeforeSurfaceIntersections() {
  KYR_NOT_YET_BUILT("KyrSubdSmartManager::BeforeSurfaceIntersections");
}
void KyrSubdSmartManager::AfterSurfaceIntersections() {
  KYR_NOT_YET_BUILT("KyrSubdSmartManager::AfterSurfaceIntersections");
}
void KyrSubdSmartManager::EndSurfaceIntersections() {
  KYR_NOT_YET_BUILT("KyrSubdSmartManager::EndSurfaceIntersections");
}
int KyrSubdSmartManager::GetPairData(KyrSubdInterFaceFace*) {
  KYR_NOT_YET_BUILT("KyrSubdSmartManager::GetPairData");
}
