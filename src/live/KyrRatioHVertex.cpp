#include "KyrRatioHVertex.h"

#include "KyrMetaClass.h"
#include "KyrObjectModel.h"
#include "KyrOrxPlatformInterfaces.h"

// Constant-initialised, so that it holds its value before any initialiser of the library runs.
const KyrIID IID_KyrRatioHVertex = {
    0x22A8D3CC, 0x5259, 0x4FD3, {0x9D, 0xA5, 0x59, 0x36, 0x49, 0xB8, 0xCB, 0xCA}};

const KyrMetaClass* KyrRatioHVertex::MetaObject() {
  static const KyrMetaClass* meta = fct_RetrieveInterfaceMetaObject(
      IID_KyrRatioHVertex, "KyrRatioHVertex", KyrOrxPlatformMetaObject("KyrHVertex"));
  return meta;
}

namespace {
const KyrFillDictionary sRegistration(IID_KyrRatioHVertex, CLSID_KyrMetaClass,
                                      KyrRatioHVertex::MetaObject(), nullptr);
}  // namespace
