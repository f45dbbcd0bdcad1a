// Members of other parts of the library that the body builder calls and that are not there yet.

#include "KyrNotYetBuilt.h"
#include "KyrSubdBodyBuilder.h"
#include "KyrSubdBodyBuilderOwed.h"
#include "KyrSubdContextForFastRunExt.h"
#include "KyrSubdMultiVolume.h"

namespace KyrSubdBodyBuilderOwed {

void RunDisco3D(KyrSubdBodyBuilder*, int, int) {
  KYR_NOT_YET_BUILT("KyrDisco3DNoVolumicSimplifBuildOp::KyrDisco3DNoVolumicSimplifBuildOp");
}

bool ActiveDuplicatedInputObjects(KyrSubdContextForFastRunExt* context,
                                  KyrOrxHashTableWithAssoc*& first,
                                  KyrOrxHashTableWithAssoc*& second) {
  if (!context || context->GetStatus() != KyrFastRunPossible) return false;
  first = context->GetDuplicatedInputObjectsWithAssoc(1);
  second = context->GetDuplicatedInputObjectsWithAssoc(2);
  return true;
}
void CleanModelObjects(KyrSubdMultiVolume* multiVolume, KyrGeoFactory* factory) {
  if (multiVolume) multiVolume->CleanModelObjects(factory);
}

}  // namespace KyrSubdBodyBuilderOwed
