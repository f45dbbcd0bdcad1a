#include "KyrLoop.h"

#include "KyrMetaClass.h"

const KyrMetaClass* KyrLoop::MetaObject() {
  static const KyrMetaClass* meta = fct_RetrieveInterfaceMetaObject(
      KyrGUID::FromName("IID_KyrLoop"), "KyrLoop", KyrDomain::MetaObject());
  return meta;
}
