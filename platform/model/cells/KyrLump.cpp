#include "KyrLump.h"

#include "KyrMetaClass.h"

const KyrMetaClass* KyrLump::MetaObject() {
  static const KyrMetaClass* meta = fct_RetrieveInterfaceMetaObject(
      KyrGUID::FromName("IID_KyrLump"), "KyrLump", KyrDomain::MetaObject());
  return meta;
}
