/*
 * Supplies the interface's run-time identity from one lazily made meta object and registers that
 * object during library load.
 */
#include "KyrJointFillet.h"

#include "KyrContextualManifold.h"
#include "KyrMetaClass.h"
#include "KyrObjectModel.h"

// Constant-initialised, so that it holds its value before any initialiser of the library runs.
const KyrIID IID_KyrJointFillet = {
    0x852E4561, 0xAD32, 0x42A1, {0x8C, 0x59, 0x04, 0x57, 0xC9, 0xDC, 0x1B, 0x01}};

const KyrMetaClass* KyrJointFillet::MetaObject() {
  static const KyrMetaClass* meta = fct_RetrieveInterfaceMetaObject(
      IID_KyrJointFillet, "KyrJointFillet", KyrContextualManifold::MetaObject());
  return meta;
}

const KyrIID& KyrJointFillet::ClassId() { return MetaObject()->ClassId(); }

const char* KyrJointFillet::ClassName() { return MetaObject()->ClassName(); }

namespace {
// Evaluating the arguments calls MetaObject, so the meta object is complete before the dictionary
// entry that refers to it is constructed.
const KyrFillDictionary sRegistration(IID_KyrJointFillet, CLSID_KyrMetaClass,
                                      KyrJointFillet::MetaObject(), nullptr);
}  // namespace
