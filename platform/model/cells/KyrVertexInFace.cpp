#include "KyrVertexInFace.h"

#include "KyrMetaClass.h"

const KyrMetaClass* KyrVertexInFace::MetaObject() {
  static const KyrMetaClass* meta = fct_RetrieveInterfaceMetaObject(
      KyrGUID::FromName("IID_KyrVertexInFace"), "KyrVertexInFace", KyrDomain::MetaObject());
  return meta;
}
