#include "KyrPlaneManifoldOrx.h"

#include "KyrMetaClass.h"
#include "KyrNotYetBuilt.h"
#include "KyrObjectModel.h"
#include "KyrOrxPlatformInterfaces.h"

const KyrMetaClass* KyrPlaneManifoldOrx::MetaObject() {
  static const KyrMetaClass* meta =
      fct_RetrieveMetaObject("KyrPlaneManifoldOrx", KyrMetaClass::kImplementation,
                             KyrOrxPlatformMetaObject("KyrGeometryOrx"), "KyrNull",
                             "NewTopologicalObjects", sizeof(KyrPlaneManifoldOrx));
  return meta;
}

KyrBaseUnknown* CreateTIEKyrPlaneManifoldKyrPlaneManifoldOrx(void*, void*) {
  KYR_NOT_YET_BUILT("CreateTIEKyrPlaneManifoldKyrPlaneManifoldOrx");
}

namespace {
const KyrFillDictionary sBinding(KyrPlaneManifoldOrx::MetaObject(),
                                 KyrOrxPlatformMetaObject("KyrPlaneManifold"),
                                 &CreateTIEKyrPlaneManifoldKyrPlaneManifoldOrx, nullptr, 1);
}  // namespace
