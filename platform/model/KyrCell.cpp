/*
 * Retrieves the cell interface's meta object on the first call and reuses that pointer afterwards.
 */
#include "KyrCell.h"

#include "KyrMetaClass.h"

const KyrMetaClass* KyrCell::MetaObject() {
  static const KyrMetaClass* meta = fct_RetrieveInterfaceMetaObject(
      KyrGUID::FromName("IID_KyrCell"), "KyrCell", KyrTopology::MetaObject());
  return meta;
}
