#include "KyrCylinderManifoldOrx.h"

#include "KyrMetaClass.h"
#include "KyrNotYetBuilt.h"
#include "KyrObjectModel.h"
#include "KyrOrxPlatformInterfaces.h"

const KyrMetaClass* KyrCylinderManifoldOrx::MetaObject() {
  static const KyrMetaClass* meta =
      fct_RetrieveMetaObject("KyrCylinderManifoldOrx", KyrMetaClass::kImplementation,
                             KyrOrxPlatformMetaObject("KyrGeometryOrx"), "KyrNull",
                             "NewTopologicalObjects", sizeof(KyrCylinderManifoldOrx));
  return meta;
}

KyrBaseUnknown* CreateTIEKyrCylinderManifoldKyrCylinderManifoldOrx(void*, void*) {
  KYR_NOT_YET_BUILT("CreateTIEKyrCylinderManifoldKyrCylinderManifoldOrx");
}

namespace {
const KyrFillDictionary sBinding(KyrCylinderManifoldOrx::MetaObject(),
                                 KyrOrxPlatformMetaObject("KyrCylinderManifold"),
                                 &CreateTIEKyrCylinderManifoldKyrCylinderManifoldOrx, nullptr, 1);
}  // namespace
