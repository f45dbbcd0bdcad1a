#include "KyrTopology.h"

#include "KyrMetaClass.h"

const KyrMetaClass* KyrTopology::MetaObject() {
  static const KyrMetaClass* meta =
      fct_RetrieveInterfaceMetaObject(KyrGUID::FromName("IID_KyrTopology"), "KyrTopology", nullptr);
  return meta;
}
