#include "KyrVertex.h"

#include "KyrMetaClass.h"

const KyrMetaClass* KyrVertex::MetaObject() {
  static const KyrMetaClass* meta = fct_RetrieveInterfaceMetaObject(
      KyrGUID::FromName("IID_KyrVertex"), "KyrVertex", KyrCell::MetaObject());
  return meta;
}
