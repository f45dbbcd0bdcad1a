#include "KyrIntersectionHVertex.h"

#include "KyrMetaClass.h"
#include "KyrObjectModel.h"
#include "KyrOrxPlatformInterfaces.h"

// Constant-initialised, so that it holds its value before any initialiser of the library runs.
const KyrIID IID_KyrIntersectionHVertex = {
    0xC595563A, 0x8F98, 0x4361, {0xB4, 0x19, 0xF3, 0x22, 0xAE, 0x6B, 0xD6, 0x17}};

const KyrMetaClass* KyrIntersectionHVertex::MetaObject() {
  static const KyrMetaClass* meta = fct_RetrieveInterfaceMetaObject(
      IID_KyrIntersectionHVertex, "KyrIntersectionHVertex", KyrOrxPlatformMetaObject("KyrHVertex"));
  return meta;
}

namespace {
const KyrFillDictionary sRegistration(IID_KyrIntersectionHVertex, CLSID_KyrMetaClass,
                                      KyrIntersectionHVertex::MetaObject(), nullptr);
}  // namespace
