// Members of other parts of the library that the body builder calls and that are not there yet.

#include "KyrNotYetBuilt.h"
#include "KyrSubdBodyBuilder.h"
#include "KyrSubdBodyBuilderOwed.h"

namespace KyrSubdBodyBuilderOwed {

void SetOrigin(KyrSubdInterSkin*, int, KyrVqShell*, KyrSubdVolume*) {
  KYR_NOT_YET_BUILT("KyrSubdInterSkin::SetOrigin");
}
KyrVqVolume* OriginatingVolumeOf(KyrSubdTrimGarbage*) {
  KYR_NOT_YET_BUILT("KyrSubdInterSkin::GetOriginatingVolume");
}
void PrepareScarEdgeTables(KyrSubdSkinGroup*) {
  KYR_NOT_YET_BUILT("KyrSubdSkinGroup::BuildSimplificationTables");
}
int FindEquivalentVolume(KyrSubdSkinTribe*) {
  KYR_NOT_YET_BUILT("KyrSubdSkinTribe::FindEquivalentVolume");
}
KyrSubdIntersectionSkin* GetBoundarySupport(KyrSubdIntersectionSkin*) {
  KYR_NOT_YET_BUILT("KyrSubdIntersectionSkin::GetBoundarySupport");
}
KyrSubdFace* TwinLink(KyrSubdFace*, int) { KYR_NOT_YET_BUILT("KyrSubdFace::GetTwinLink"); }
void RunDisco3D(KyrSubdBodyBuilder*, int, int) {
  KYR_NOT_YET_BUILT("KyrDisco3DNoVolumicSimplifBuildOp::KyrDisco3DNoVolumicSimplifBuildOp");
}
void FinalizeOutput(KyrTopologicalOperator*, KyrBody*) {
  KYR_NOT_YET_BUILT("KyrTopologicalOperator::FinalizeOutput");
}

bool ActiveDuplicatedInputObjects(KyrSubdContextForFastRunExt*, KyrCellHashTable*&,
                                  KyrCellHashTable*&) {
  KYR_NOT_YET_BUILT("KyrSubdContextForFastRunExt::GetDuplicatedInputObjectsWithAssoc");
}
void CleanModelObjects(KyrSubdMultiVolume*, KyrGeoFactory*) {
  KYR_NOT_YET_BUILT("KyrSubdMultiVolume::CleanModelObjects");
}

}  // namespace KyrSubdBodyBuilderOwed
