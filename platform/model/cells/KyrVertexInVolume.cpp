#include "KyrVertexInVolume.h"

#include "KyrMetaClass.h"

const KyrMetaClass* KyrVertexInVolume::MetaObject() {
  static const KyrMetaClass* meta = fct_RetrieveInterfaceMetaObject(
      KyrGUID::FromName("IID_KyrVertexInVolume"), "KyrVertexInVolume", KyrDomain::MetaObject());
  return meta;
}
