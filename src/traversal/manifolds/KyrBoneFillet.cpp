/*
 * Gives the fillet interface its run-time identity, with a single meta object behind both the
 * identifier and the name.
 */
#include "KyrBoneFillet.h"

#include "KyrContextualManifold.h"
#include "KyrMetaClass.h"
#include "KyrObjectModel.h"

// Constant-initialised, so that it holds its value before any initialiser of the library runs.
const KyrIID IID_KyrBoneFillet = {
    0x885AF477, 0x1028, 0x4DAB, {0xB3, 0xED, 0x45, 0x48, 0xFA, 0xC0, 0x96, 0x5D}};

const KyrMetaClass* KyrBoneFillet::MetaObject() {
  static const KyrMetaClass* meta = fct_RetrieveInterfaceMetaObject(
      IID_KyrBoneFillet, "KyrBoneFillet", KyrContextualManifold::MetaObject());
  return meta;
}

const KyrIID& KyrBoneFillet::ClassId() { return MetaObject()->ClassId(); }

const char* KyrBoneFillet::ClassName() { return MetaObject()->ClassName(); }

namespace {
// This initialiser calls MetaObject while the library loads, so the meta object normally exists
// before other code asks for it.
const KyrFillDictionary sRegistration(IID_KyrBoneFillet, CLSID_KyrMetaClass,
                                      KyrBoneFillet::MetaObject(), nullptr);
}  // namespace
