#include "KyrButtonManifoldOrx.h"

#include "KyrButtonManifold.h"
#include "KyrMetaClass.h"
#include "KyrNotYetBuilt.h"
#include "KyrObjectModel.h"
#include "KyrOrxPlatformInterfaces.h"

const KyrMetaClass* KyrButtonManifoldOrx::MetaObject() {
  static const KyrMetaClass* meta =
      fct_RetrieveMetaObject("KyrButtonManifoldOrx", KyrMetaClass::kImplementation,
                             KyrOrxPlatformMetaObject("KyrGeometryOrx"), "KyrNull",
                             "NewTopologicalObjects", sizeof(KyrButtonManifoldOrx));
  return meta;
}

KyrBaseUnknown* CreateTIEKyrButtonManifoldKyrButtonManifoldOrx(void*, void*) {
  KYR_NOT_YET_BUILT("CreateTIEKyrButtonManifoldKyrButtonManifoldOrx");
}

namespace {
const KyrFillDictionary sBinding(KyrButtonManifoldOrx::MetaObject(),
                                 KyrButtonManifold::MetaObject(),
                                 &CreateTIEKyrButtonManifoldKyrButtonManifoldOrx, nullptr, 1);
}  // namespace
