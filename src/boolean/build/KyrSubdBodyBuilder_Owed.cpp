// Members of other parts of the library that the body builder calls and that are not there yet.

#include "KyrSubdBodyBuilder.h"
#include "KyrSubdBodyBuilderOwed.h"
#include "KyrSubdContextForFastRunExt.h"
#include "KyrSubdMultiVolume.h"

namespace KyrSubdBodyBuilderOwed {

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
