/*
 * Resolves the face's meta object on first call, with KyrCell's as parent.
 */
#include "KyrFace.h"

#include "KyrMetaClass.h"

const KyrMetaClass* KyrFace::MetaObject() {
  static const KyrMetaClass* meta = fct_RetrieveInterfaceMetaObject(
      KyrGUID::FromName("IID_KyrFace"), "KyrFace", KyrCell::MetaObject());
  return meta;
}
