/*
 * Fetches the domain's meta object once, on first call, with KyrTopology's as parent.
 */
#include "KyrDomain.h"

#include "KyrMetaClass.h"

const KyrMetaClass* KyrDomain::MetaObject() {
  static const KyrMetaClass* meta = fct_RetrieveInterfaceMetaObject(
      KyrGUID::FromName("IID_KyrDomain"), "KyrDomain", KyrTopology::MetaObject());
  return meta;
}
