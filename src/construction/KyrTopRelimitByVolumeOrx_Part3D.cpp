// The first run's relimitation of the lumps and shells of the body to relimit.

#include "KyrNotYetBuilt.h"
#include "KyrTopRelimitByVolumeOrx.h"

void KyrTopRelimitByVolumeOrx::RelimitPart3D() {
  KYR_NOT_YET_BUILT("KyrTopRelimitByVolumeOrx::RelimitPart3D");
}

void KyrTopRelimitByVolumeOrx::RelimitShellsPart() {
  KYR_NOT_YET_BUILT("KyrTopRelimitByVolumeOrx::RelimitShellsPart");
}

void KyrTopRelimitByVolumeOrx::ReportIntersectionOrigins(KyrSubdArrayOccurenceP*) {
  KYR_NOT_YET_BUILT("KyrTopRelimitByVolumeOrx::ReportIntersectionOrigins");
}
