/*
 * Hands the base operator its fixed freeze mode and name, and answers every meta-class request
 * with one shared object made on first use.
 */
#include "KyrTopRelimitByVolume.h"

#include "KyrBodyFreezeMode.h"
#include "KyrObjectModel.h"

KyrTopRelimitByVolume::KyrTopRelimitByVolume(KyrGeoFactory* factory, const KyrTopData* data,
                                             KyrExtTopOperator* extension)
    : KyrTopOperator(factory, data, KyrBodyFreezeMode_On, extension, "KyrTopRelimitByVolume") {}

const KyrOrxVirtualMetaClass* KyrTopRelimitByVolume::StaticMetaClass() {
  static const KyrOrxVirtualMetaClass* meta = nullptr;
  // The base meta-class is fetched as a constructor argument, so it exists before this one is
  // built on it.
  if (!meta)
    meta = new KyrOrxVirtualMetaClass(
        "KyrTopRelimitByVolume", KyrTopOperator::StaticMetaClass());  // kept until the process ends
  return meta;
}

const KyrOrxVirtualMetaClass* KyrTopRelimitByVolume::KyrTopRelimitByVolume_MetaClass() {
  return StaticMetaClass();
}

const KyrOrxVirtualMetaClass* KyrTopRelimitByVolume::GetMetaClass() const {
  return StaticMetaClass();
}
