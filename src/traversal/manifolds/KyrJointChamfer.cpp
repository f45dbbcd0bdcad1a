/*
 * Gives the interface a single meta object, made on demand and registered under the interface
 * identifier at load time.
 */
#include "KyrJointChamfer.h"

#include "KyrContextualManifold.h"
#include "KyrMetaClass.h"
#include "KyrObjectModel.h"

// Constant-initialised, so that it holds its value before any initialiser of the library runs.
const KyrIID IID_KyrJointChamfer = {
    0x8265CF44, 0xDD69, 0x4892, {0x8F, 0x47, 0xFA, 0x44, 0xD5, 0xEB, 0x34, 0x37}};

const KyrMetaClass* KyrJointChamfer::MetaObject() {
  // The parent passed here skips the C++ base KyrJointManifold, so the chain of meta objects is
  // one level shorter than the chain of classes.
  static const KyrMetaClass* meta = fct_RetrieveInterfaceMetaObject(
      IID_KyrJointChamfer, "KyrJointChamfer", KyrContextualManifold::MetaObject());
  return meta;
}

const KyrIID& KyrJointChamfer::ClassId() { return MetaObject()->ClassId(); }

const char* KyrJointChamfer::ClassName() { return MetaObject()->ClassName(); }

namespace {
const KyrFillDictionary sRegistration(IID_KyrJointChamfer, CLSID_KyrMetaClass,
                                      KyrJointChamfer::MetaObject(), nullptr);
}  // namespace
