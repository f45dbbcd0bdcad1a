/*
 * Builds one meta object for the interface on first request and enters it in the object model's
 * dictionary while the library loads; the identifier and the class name are both read back from
 * it.
 */
#include "KyrDatumManifold.h"

#include "KyrMetaClass.h"
#include "KyrObjectModel.h"
#include "KyrOrxPlatformInterfaces.h"

// Constant-initialised, so that it holds its value before any initialiser of the library runs.
const KyrIID IID_KyrDatumManifold = {
    0x959633BC, 0xF17B, 0x4494, {0xAD, 0x42, 0x42, 0x06, 0xB8, 0x6F, 0xA6, 0xDD}};

const KyrMetaClass* KyrDatumManifold::MetaObject() {
  // The parent is looked up by its class name, so this string must stay equal to the name the
  // platform knows.
  static const KyrMetaClass* meta = fct_RetrieveInterfaceMetaObject(
      IID_KyrDatumManifold, "KyrDatumManifold", KyrOrxPlatformMetaObject("KyrDeclarativeManifold"));
  return meta;
}

const KyrIID& KyrDatumManifold::ClassId() { return MetaObject()->ClassId(); }

const char* KyrDatumManifold::ClassName() { return MetaObject()->ClassName(); }

namespace {
const KyrFillDictionary sRegistration(IID_KyrDatumManifold, CLSID_KyrMetaClass,
                                      KyrDatumManifold::MetaObject(), nullptr);
}  // namespace
