#include "KyrConeManifoldOrx.h"

#include "KyrMetaClass.h"
#include "KyrNotYetBuilt.h"
#include "KyrObjectModel.h"
#include "KyrOrxPlatformInterfaces.h"

const KyrMetaClass* KyrConeManifoldOrx::MetaObject() {
  static const KyrMetaClass* meta =
      fct_RetrieveMetaObject("KyrConeManifoldOrx", KyrMetaClass::kImplementation,
                             KyrOrxPlatformMetaObject("KyrGeometryOrx"), "KyrNull",
                             "NewTopologicalObjects", sizeof(KyrConeManifoldOrx));
  return meta;
}

KyrBaseUnknown* CreateTIEKyrConeManifoldKyrConeManifoldOrx(void*, void*) {
  KYR_NOT_YET_BUILT("CreateTIEKyrConeManifoldKyrConeManifoldOrx");
}

namespace {
const KyrFillDictionary sBinding(KyrConeManifoldOrx::MetaObject(),
                                 KyrOrxPlatformMetaObject("KyrConeManifold"),
                                 &CreateTIEKyrConeManifoldKyrConeManifoldOrx, nullptr, 1);
}  // namespace
