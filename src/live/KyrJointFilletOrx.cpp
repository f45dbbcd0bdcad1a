#include "KyrJointFilletOrx.h"

#include "KyrJointFillet.h"
#include "KyrMetaClass.h"
#include "KyrNotYetBuilt.h"
#include "KyrObjectModel.h"
#include "KyrOrxPlatformInterfaces.h"

const KyrMetaClass* KyrJointFilletOrx::MetaObject() {
  static const KyrMetaClass* meta =
      fct_RetrieveMetaObject("KyrJointFilletOrx", KyrMetaClass::kImplementation,
                             KyrOrxPlatformMetaObject("KyrGeometryOrx"), "KyrNull",
                             "NewTopologicalObjects", sizeof(KyrJointFilletOrx));
  return meta;
}

KyrBaseUnknown* CreateTIEKyrJointFilletKyrJointFilletOrx(void*, void*) {
  KYR_NOT_YET_BUILT("CreateTIEKyrJointFilletKyrJointFilletOrx");
}

namespace {
const KyrFillDictionary sBinding(KyrJointFilletOrx::MetaObject(), KyrJointFillet::MetaObject(),
                                 &CreateTIEKyrJointFilletKyrJointFilletOrx, nullptr, 1);
}  // namespace
