#include "KyrVolume.h"

#include "KyrMetaClass.h"

const KyrMetaClass* KyrVolume::MetaObject() {
  static const KyrMetaClass* meta = fct_RetrieveInterfaceMetaObject(
      KyrGUID::FromName("IID_KyrVolume"), "KyrVolume", KyrCell::MetaObject());
  return meta;
}
