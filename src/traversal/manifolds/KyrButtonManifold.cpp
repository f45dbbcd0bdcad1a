/*
 * Gives the button interface its run-time identity through one meta object, which the identifier,
 * the name and the load-time registration share.
 */
#include "KyrButtonManifold.h"

#include "KyrContextualManifold.h"
#include "KyrMetaClass.h"
#include "KyrObjectModel.h"

// Constant-initialised, so that it holds its value before any initialiser of the library runs.
const KyrIID IID_KyrButtonManifold = {
    0xD03C4630, 0x2309, 0x4090, {0xB7, 0x1D, 0x8B, 0x5A, 0x80, 0xF2, 0x6B, 0x9A}};

const KyrMetaClass* KyrButtonManifold::MetaObject() {
  // The local static is initialised once, even if several threads arrive together, and it requests
  // the parent's meta object first.
  static const KyrMetaClass* meta = fct_RetrieveInterfaceMetaObject(
      IID_KyrButtonManifold, "KyrButtonManifold", KyrContextualManifold::MetaObject());
  return meta;
}

const KyrIID& KyrButtonManifold::ClassId() { return MetaObject()->ClassId(); }

const char* KyrButtonManifold::ClassName() { return MetaObject()->ClassName(); }

namespace {
const KyrFillDictionary sRegistration(IID_KyrButtonManifold, CLSID_KyrMetaClass,
                                      KyrButtonManifold::MetaObject(), nullptr);
}  // namespace
