/*
 * Gives the chamfer interface its run-time identity: one shared meta object, from which the
 * identifier and name are read, and a dictionary entry made at load.
 */
#include "KyrBoneChamfer.h"

#include "KyrContextualManifold.h"
#include "KyrMetaClass.h"
#include "KyrObjectModel.h"

// Constant-initialised, so that it holds its value before any initialiser of the library runs.
const KyrIID IID_KyrBoneChamfer = {
    0x3E74F7E5, 0x0F8F, 0x4757, {0xB7, 0x4E, 0xB5, 0x24, 0x5C, 0xA1, 0x0F, 0x09}};

const KyrMetaClass* KyrBoneChamfer::MetaObject() {
  // The parent named here is the contextual interface, although the C++ base class is
  // KyrBoneManifold.
  static const KyrMetaClass* meta = fct_RetrieveInterfaceMetaObject(
      IID_KyrBoneChamfer, "KyrBoneChamfer", KyrContextualManifold::MetaObject());
  return meta;
}

const KyrIID& KyrBoneChamfer::ClassId() { return MetaObject()->ClassId(); }

const char* KyrBoneChamfer::ClassName() { return MetaObject()->ClassName(); }

namespace {
const KyrFillDictionary sRegistration(IID_KyrBoneChamfer, CLSID_KyrMetaClass,
                                      KyrBoneChamfer::MetaObject(), nullptr);
}  // namespace
