/*
 * Makes stream factories for the object model and hands each one out through an untyped pointer.
 */
#include "KyrVqStreamFactoryCreate.h"

#include <new>

#include "KyrMetaClass.h"
#include "KyrOrxPlatformInterfaces.h"
#include "KyrVqStreamFactory.h"

const KyrMetaClass* KyrVqStreamFactoryCreate::MetaObject() {
  static const KyrMetaClass* meta = fct_RetrieveMetaObject(
      "KyrVqStreamFactoryCreate", 3, KyrOrxPlatformMetaObject("KyrBaseUnknown"),
      "KyrVqStreamFactory", "NewTopologicalObjects", sizeof(KyrVqStreamFactoryCreate));
  return meta;
}

KyrVqStreamFactoryCreate* KyrVqStreamFactoryCreate::CreateItself() {
  return new (std::nothrow) KyrVqStreamFactoryCreate();
}

long KyrVqStreamFactoryCreate::CreateInstance(void** out) {
  if (!out) return KYR_E_FAIL;
  // The conversion to KyrExtOrxReplay* comes before the one to void*, so a caller must read the
  // result back as that type. A failed allocation still answers KYR_S_OK, so only the pointer
  // tells success.
  KyrVqStreamFactory* factory = new (std::nothrow) KyrVqStreamFactory();
  *out = factory ? static_cast<KyrExtOrxReplay*>(factory) : nullptr;
  return KYR_S_OK;
}
