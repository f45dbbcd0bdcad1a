/*
 * Creates the "KyrTopRelimitByVolume" meta-class at the first call, with that of KyrTopOperator as
 * its base, and then reuses it.
 */
#include "KyrTopRelimitByVolume.h"

#include "KyrObjectModel.h"
#include "KyrTopOperator.h"

const KyrOrxVirtualMetaClass* KyrTopRelimitByVolume::StaticMetaClass() {
  static const KyrOrxVirtualMetaClass* meta = nullptr;
  if (!meta)
    meta = new KyrOrxVirtualMetaClass(
        "KyrTopRelimitByVolume", KyrTopOperator::StaticMetaClass());  // kept until the process ends
  return meta;
}
