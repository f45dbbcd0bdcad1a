/*
 * Looks up KyrBody's meta object on first use, under KyrTopology's, and caches it.
 */
#include "KyrBody.h"

#include "KyrMetaClass.h"

const KyrMetaClass* KyrBody::MetaObject() {
  static const KyrMetaClass* meta = fct_RetrieveInterfaceMetaObject(
      KyrGUID::FromName("IID_KyrBody"), "KyrBody", KyrTopology::MetaObject());
  return meta;
}
