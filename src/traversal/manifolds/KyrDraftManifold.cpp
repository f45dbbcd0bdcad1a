/*
 * Ties the interface's identifier and name to one shared meta object, which the registration
 * object at the end requests while the library loads.
 */
#include "KyrDraftManifold.h"

#include "KyrContextualManifold.h"
#include "KyrMetaClass.h"
#include "KyrObjectModel.h"

// Constant-initialised, so that it holds its value before any initialiser of the library runs.
const KyrIID IID_KyrDraftManifold = {
    0x284398B8, 0x23FD, 0x4406, {0x80, 0x29, 0x71, 0x2D, 0xED, 0xEE, 0x72, 0x23}};

const KyrMetaClass* KyrDraftManifold::MetaObject() {
  // Set on the first call only, so an initialiser elsewhere that calls before the registration
  // below has run gets the same object.
  static const KyrMetaClass* meta = fct_RetrieveInterfaceMetaObject(
      IID_KyrDraftManifold, "KyrDraftManifold", KyrContextualManifold::MetaObject());
  return meta;
}

const KyrIID& KyrDraftManifold::ClassId() { return MetaObject()->ClassId(); }

const char* KyrDraftManifold::ClassName() { return MetaObject()->ClassName(); }

namespace {
const KyrFillDictionary sRegistration(IID_KyrDraftManifold, CLSID_KyrMetaClass,
                                      KyrDraftManifold::MetaObject(), nullptr);
}  // namespace
