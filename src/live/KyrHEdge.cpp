#include "KyrHEdge.h"

#include "KyrMetaClass.h"
#include "KyrObjectModel.h"
#include "KyrOrxPlatformInterfaces.h"

// Constant-initialised, so that it holds its value before any initialiser of the library runs.
const KyrIID IID_KyrHEdge = {
    0x0C4B3587, 0x4D4E, 0x4F0B, {0x9E, 0x81, 0x05, 0xE3, 0x7A, 0x4B, 0x8E, 0x82}};

const KyrMetaClass* KyrHEdge::MetaObject() {
  static const KyrMetaClass* meta = fct_RetrieveInterfaceMetaObject(
      IID_KyrHEdge, "KyrHEdge", KyrOrxPlatformMetaObject("KyrHGeometry"));
  return meta;
}

namespace {
const KyrFillDictionary sRegistration(IID_KyrHEdge, CLSID_KyrMetaClass, KyrHEdge::MetaObject(),
                                      nullptr);
}  // namespace
