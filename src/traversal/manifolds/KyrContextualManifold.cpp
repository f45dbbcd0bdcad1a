/*
 * Gives the contextual interface its run-time identity, and supplies the parent meta object that
 * the bone and button interfaces build on.
 */
#include "KyrContextualManifold.h"

#include "KyrMetaClass.h"
#include "KyrObjectModel.h"
#include "KyrOrxPlatformInterfaces.h"

// Constant-initialised, so that it holds its value before any initialiser of the library runs.
const KyrIID IID_KyrContextualManifold = {
    0xE253A10B, 0x8EA8, 0x4C36, {0xA9, 0x87, 0xAF, 0xB4, 0x6E, 0x22, 0x90, 0xF6}};

const KyrMetaClass* KyrContextualManifold::MetaObject() {
  // The parent is fetched from the platform by name. Being a local static, this object is ready
  // even when another source file's initialiser asks for it first.
  static const KyrMetaClass* meta =
      fct_RetrieveInterfaceMetaObject(IID_KyrContextualManifold, "KyrContextualManifold",
                                      KyrOrxPlatformMetaObject("KyrDeclarativeManifold"));
  return meta;
}

const KyrIID& KyrContextualManifold::ClassId() { return MetaObject()->ClassId(); }

const char* KyrContextualManifold::ClassName() { return MetaObject()->ClassName(); }

namespace {
const KyrFillDictionary sRegistration(IID_KyrContextualManifold, CLSID_KyrMetaClass,
                                      KyrContextualManifold::MetaObject(), nullptr);
}  // namespace
