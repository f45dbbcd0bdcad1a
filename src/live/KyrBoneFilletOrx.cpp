#include "KyrBoneFilletOrx.h"

#include "KyrBoneFillet.h"
#include "KyrMetaClass.h"
#include "KyrNotYetBuilt.h"
#include "KyrObjectModel.h"
#include "KyrOrxPlatformInterfaces.h"

const KyrMetaClass* KyrBoneFilletOrx::MetaObject() {
  static const KyrMetaClass* meta = fct_RetrieveMetaObject(
      "KyrBoneFilletOrx", KyrMetaClass::kImplementation, KyrOrxPlatformMetaObject("KyrGeometryOrx"),
      "KyrNull", "NewTopologicalObjects", sizeof(KyrBoneFilletOrx));
  return meta;
}

KyrBaseUnknown* CreateTIEKyrBoneFilletKyrBoneFilletOrx(void*, void*) {
  KYR_NOT_YET_BUILT("CreateTIEKyrBoneFilletKyrBoneFilletOrx");
}

namespace {
const KyrFillDictionary sBinding(KyrBoneFilletOrx::MetaObject(), KyrBoneFillet::MetaObject(),
                                 &CreateTIEKyrBoneFilletKyrBoneFilletOrx, nullptr, 1);
}  // namespace
