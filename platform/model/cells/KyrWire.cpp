#include "KyrWire.h"

#include "KyrMetaClass.h"

const KyrMetaClass* KyrWire::MetaObject() {
  static const KyrMetaClass* meta = fct_RetrieveInterfaceMetaObject(
      KyrGUID::FromName("IID_KyrWire"), "KyrWire", KyrDomain::MetaObject());
  return meta;
}
