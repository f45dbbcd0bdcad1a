#include "KyrShell.h"

#include "KyrMetaClass.h"

const KyrMetaClass* KyrShell::MetaObject() {
  static const KyrMetaClass* meta = fct_RetrieveInterfaceMetaObject(
      KyrGUID::FromName("IID_KyrShell"), "KyrShell", KyrDomain::MetaObject());
  return meta;
}
