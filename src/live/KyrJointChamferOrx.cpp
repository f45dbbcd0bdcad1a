#include "KyrJointChamferOrx.h"

#include "KyrJointChamfer.h"
#include "KyrMetaClass.h"
#include "KyrNotYetBuilt.h"
#include "KyrObjectModel.h"
#include "KyrOrxPlatformInterfaces.h"

const KyrMetaClass* KyrJointChamferOrx::MetaObject() {
  static const KyrMetaClass* meta =
      fct_RetrieveMetaObject("KyrJointChamferOrx", KyrMetaClass::kImplementation,
                             KyrOrxPlatformMetaObject("KyrGeometryOrx"), "KyrNull",
                             "NewTopologicalObjects", sizeof(KyrJointChamferOrx));
  return meta;
}

KyrBaseUnknown* CreateTIEKyrJointChamferKyrJointChamferOrx(void*, void*) {
  KYR_NOT_YET_BUILT("CreateTIEKyrJointChamferKyrJointChamferOrx");
}

namespace {
const KyrFillDictionary sBinding(KyrJointChamferOrx::MetaObject(), KyrJointChamfer::MetaObject(),
                                 &CreateTIEKyrJointChamferKyrJointChamferOrx, nullptr, 1);
}  // namespace
