/*
 * Makes the operator base's meta-class on the first call and returns that same object afterwards.
 */
#include "KyrGeoOperator_MetaClass.h"

#include "KyrObjectModel.h"

const KyrOrxVirtualMetaClass* KyrGeoOperator_MetaClass() {
  static const KyrOrxVirtualMetaClass* meta =
      new KyrOrxVirtualMetaClass("KyrGeoOperator", KyrOrxVirtualMetaClass::OrxVirtual());  // kept
  return meta;
}
