/*
 * Fetches the edge's meta object once and chains it under KyrCell's.
 */
#include "KyrEdge.h"

#include "KyrMetaClass.h"

const KyrMetaClass* KyrEdge::MetaObject() {
  static const KyrMetaClass* meta = fct_RetrieveInterfaceMetaObject(
      KyrGUID::FromName("IID_KyrEdge"), "KyrEdge", KyrCell::MetaObject());
  return meta;
}
