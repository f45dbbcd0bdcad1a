#include "KyrBoneChamferOrx.h"

#include "KyrBoneChamfer.h"
#include "KyrMetaClass.h"
#include "KyrNotYetBuilt.h"
#include "KyrObjectModel.h"
#include "KyrOrxPlatformInterfaces.h"

const KyrMetaClass* KyrBoneChamferOrx::MetaObject() {
  static const KyrMetaClass* meta =
      fct_RetrieveMetaObject("KyrBoneChamferOrx", KyrMetaClass::kImplementation,
                             KyrOrxPlatformMetaObject("KyrGeometryOrx"), "KyrNull",
                             "NewTopologicalObjects", sizeof(KyrBoneChamferOrx));
  return meta;
}

KyrBaseUnknown* CreateTIEKyrBoneChamferKyrBoneChamferOrx(void*, void*) {
  KYR_NOT_YET_BUILT("CreateTIEKyrBoneChamferKyrBoneChamferOrx");
}

namespace {
const KyrFillDictionary sBinding(KyrBoneChamferOrx::MetaObject(), KyrBoneChamfer::MetaObject(),
                                 &CreateTIEKyrBoneChamferKyrBoneChamferOrx, nullptr, 1);
}  // namespace
