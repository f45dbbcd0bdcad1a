#include "KyrSphereManifoldOrx.h"

#include "KyrMetaClass.h"
#include "KyrNotYetBuilt.h"
#include "KyrObjectModel.h"
#include "KyrOrxPlatformInterfaces.h"

const KyrMetaClass* KyrSphereManifoldOrx::MetaObject() {
  static const KyrMetaClass* meta =
      fct_RetrieveMetaObject("KyrSphereManifoldOrx", KyrMetaClass::kImplementation,
                             KyrOrxPlatformMetaObject("KyrGeometryOrx"), "KyrNull",
                             "NewTopologicalObjects", sizeof(KyrSphereManifoldOrx));
  return meta;
}

KyrBaseUnknown* CreateTIEKyrSphereManifoldKyrSphereManifoldOrx(void*, void*) {
  KYR_NOT_YET_BUILT("CreateTIEKyrSphereManifoldKyrSphereManifoldOrx");
}

namespace {
const KyrFillDictionary sBinding(KyrSphereManifoldOrx::MetaObject(),
                                 KyrOrxPlatformMetaObject("KyrSphereManifold"),
                                 &CreateTIEKyrSphereManifoldKyrSphereManifoldOrx, nullptr, 1);
}  // namespace
